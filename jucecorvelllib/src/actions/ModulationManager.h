#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <boost/signals2/signal.hpp>

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class ButtonControlled;
class ModulationManagerDest;
class SignalDispatcher;

/** One set of components that stand for a modulation source on the page. */
struct SourceEntry
{
    std::int32_t mIndex = 0;
    ButtonControlled* mSelectButton = nullptr;
    DeclarativeUI::SmartComponent* mAmountComponent = nullptr;
    DeclarativeUI::IViewControlled* mAmount = nullptr;
    DeclarativeUI::IViewControlled* mSidechainAmount = nullptr;
    DeclarativeUI::IViewControlled* mSidechain = nullptr;
    DeclarativeUI::IViewControlled* mActivated = nullptr;
    std::int32_t mGroup = 0;
    /** The slot of the sidechain-amount component that follows the shown destination. */
    std::int32_t mScAmountParamIndex = 0;
};

/** A widget that shows the amount of the focused source on its destination. */
struct DestTitleEntry
{
    std::int32_t mIndex = 0;
    DeclarativeUI::SmartComponent* mComponent = nullptr;
    DeclarativeUI::IViewControlled* mView = nullptr;
    ModulationManagerDest* mDest = nullptr;
    bool mOnlyOneSrc = false;
    std::array<std::int32_t, 3> mGroups {0, 0, 0};
};

/** What the "modulationmanager" element declares. */
struct ModulationManagerAttributes
{
    static constexpr std::uint32_t kUnsetColour = 0x00FFFFFF;

    bool mHoverOnSrc = false;
    bool mSignalAssignedToDst = false;
    bool mAllowRmPopup = false;
    /** In declaration order; entries never move (the destination table points at them). */
    std::deque<DestTitleEntry> mDestTitles;
    std::vector<std::pair<DeclarativeUI::SmartComponent*, std::int32_t>> mDestSelects;
    std::vector<SourceEntry> mSources;
    /** Per source, the destination groups it may be assigned to. */
    std::map<std::int32_t, std::vector<std::int32_t>> mGroupRestrictions;
    std::vector<std::pair<std::int32_t, DeclarativeUI::SmartComponent*>> mMiscEntries;
    /** Per destination, the title entry that stands for it; null without one. */
    std::vector<DestTitleEntry*> mDestItems;
    std::uint32_t mNbDest = 0;
    std::uint32_t mNbSrc = 0;
    std::uint32_t mSrcColourAssigned = kUnsetColour;
    std::uint32_t mSrcColourDefault = kUnsetColour;
    bool mUseColours = false;

    const DestTitleEntry* FindTitle(const DeclarativeUI::SmartComponent* component) const;
    /** The destination of a select component; -1 when it is none. */
    std::int32_t FindSelect(const DeclarativeUI::SmartComponent* component) const;
};

/** Ties a modulation matrix held in parameters to the widgets of a page.

    Every (source, destination) pair has an amount parameter, and optionally an activated,
    a sidechain and a sidechain-amount parameter; each kind is a block of ids, destination
    major: first + d x nb-src + s. The manager keeps a focused source, whose amounts every
    destination title widget shows, and a shown destination, whose amounts every source-side
    component shows. Both follow the current-source and current-destination parameters, or
    a hovered widget for a while (50 ms later, so that a burst of pointer moves costs one
    refresh).
    @code
    <modulationmanager title="mm" hover-on-src="1" src-color-assigned="FFE88723">
      <multiple_params param="ModAmount1" title="first-amount"/>
      <multiple_params param="CurrentModSrc" title="current-mod-src"/>
      <dest title="Cutoff;CutoffFader" group="1"/>
      <src title="Lfo1Button" amount="Lfo1Amount"/>
      <slot title="SetSrcColor" transfer-to-group="1" slot="SetColor" type="string"/>
    </modulationmanager>
    @endcode
    Signals "FocusedSrc"(int), "HoveredDest"(int) and, with "signal-assigned-to-dst",
    "SrcAssignedToCurrentDst"(int, int) and "AtLeastOneSrcAssignedToCurrentDst"(int); slots
    "NotifyFocusedSrc", "UnselectModSrc", "SrcAmountChanged", "SrcSCAmountChanged",
    "SrcSCChanged", "LockSrc" and "SetCurrentSrcHovered". Message thread only. */
class ModulationManager : public ModulationManagerAttributes,
                          public DeclarativeUI::ISmartComponentListener,
                          public DeclarativeUI::IViewControlledWithParamList,
                          public DeclarativeUI::Signals,
                          public DeclarativeUI::Slots,
                          public juce::MultiTimer
{
public:
    enum Role : std::size_t
    {
        kFirstAmount = 0,
        kCurrentSrc,
        kCurrentDest,
        kFirstActivated,
        kFirstDest,
        kFirstSidechain,
        kFirstSidechainAmount,
        kRoleCount
    };

    enum TimerId : int
    {
        kSourceTimer = 0,
        kDestTimer = 1,
        kAmountHoverTimer = 2
    };

    static constexpr int kHoverDelayMs = 50;

    /** The declared parameter names, in list order. */
    static const std::vector<std::string>& RoleNames();

    /** The creator of "modulationmanager"; every configuration error throws CException. */
    static std::unique_ptr<DeclarativeUI::ISmartComponentListener> Create(const DeclarativeUI::ActionCreation& creation);

    ModulationManager(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                      const DeclarativeUI::ParamListDeclaration& parameters, ModulationManagerAttributes attributes);
    ~ModulationManager() override;

    // --- readers of the declaration's children ---
    /** Reads a "dest" element for destination `index`. */
    static void ParseDestNode(ModulationManagerAttributes& attributes, const XmlNode& element, std::int32_t index,
                              const std::string& name, DeclarativeUI::SShared& shared);
    /** Reads a "src" element for source `index`. */
    static void ParseModSrcNode(ModulationManagerAttributes& attributes, const XmlNode& element, std::int32_t index,
                                const std::string& name, DeclarativeUI::SShared& shared);
    /** "slot" element: a manager slot forwarded to every member of some groups. */
    void ParseSlotNode(const XmlNode& element, DeclarativeUI::SShared& shared);
    /** "signal" element: a manager signal that combines an int signal of some groups' members. */
    void ParseSignalNode(const XmlNode& element, DeclarativeUI::SShared& shared);

    /** The id of block `first` for (s, d); -1 for an absent block or an index outside the matrix
        (logged). */
    std::int32_t MatrixParamId(std::int32_t first, std::int32_t source, std::int32_t dest) const;
    std::int32_t AmountId(std::int32_t s, std::int32_t d) const { return MatrixParamId(mFirstAmount, s, d); }

    /** The members of the listed groups, in member order. */
    std::vector<DeclarativeUI::SmartComponent*> CollectGroupMembers(const std::vector<std::int32_t>& groups) const;

    /** Rebinds every title widget of destinations matching `filter` (-1: all) to source s. */
    void BindAmountComponents(std::int32_t source, std::int32_t filter);
    bool IsSourceAllowedForDest(std::int32_t source, const DestTitleEntry& entry);
    /** Shows destination d (-1: none) on the source-side components. */
    void ShowDestination(std::int32_t dest);
    /** Which sources modulate destination `dest` (a non-neutral amount or a sidechain). */
    std::vector<bool> AssignedSources(std::int32_t dest, float neutral);
    void UpdateAssignedSources(std::int32_t dest, float neutral);
    /** Tells destination `dest` whether any source modulates it. */
    void RefreshHasModulation(std::int32_t dest);
    void SrcAmountChanged(std::int32_t paramId, float value);
    void SrcSCChanged(std::int32_t paramId, float value);
    void SrcSCAmountChanged(std::int32_t paramId, float value);
    void LockSrc(std::int32_t source, std::int32_t locked);
    void SetCurrentSrcHovered(std::int32_t source);

    /** The right-click menu of destination d as it opens now. */
    juce::PopupMenu BuildDestinationMenu(std::int32_t dest, std::vector<std::int32_t>& assigned);
    /** Opens that menu at `component` through the menu seam. */
    void ShowDestinationMenu(std::int32_t dest, DeclarativeUI::SmartComponent* component);
    /** A choice of the menu: an item id, 0 or less when dismissed. */
    void HandleDestinationMenuResult(std::int32_t dest, const std::vector<std::int32_t>& assigned, int result);
    /** Writes no modulation of s on d into every block. */
    void RemoveSource(std::int32_t source, std::int32_t dest, float neutral);

    // --- ISmartComponentListener ---
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseExit(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;

    // --- juce::MultiTimer ---
    void timerCallback(int timerId) override;

    std::int64_t GetCurrentSrc() const noexcept { return mCurrentSrc; }
    std::int64_t GetCurrentDest() const noexcept { return mCurrentDest; }
    std::int64_t GetHoveredSrc() const noexcept { return mHoveredSrc; }
    std::int64_t GetHoveredDest() const noexcept { return mHoveredDest; }
    bool IsLocked(std::int32_t source) const noexcept
    {
        return source >= 0 && static_cast<std::size_t>(source) < mLocks.size() && mLocks[static_cast<std::size_t>(source)] != 0;
    }
    std::size_t GetDispatcherCount() const noexcept { return mDispatchers.size(); }

private:
    /** The neutral amount of destination d: its representative's, 0.5 without one. */
    float NeutralOf(std::int32_t dest) const;
    /** Rebinds slot k of a view to P and refreshes it. */
    static void Rebind(DeclarativeUI::IViewControlled& view, std::int32_t index, std::int32_t paramId);
    /** The value of P through own slot k; none for -1. */
    std::optional<float> Read(std::size_t slot, std::int32_t paramId);
    std::optional<std::int32_t> ReadDiscreteIndex(std::size_t slot, std::int32_t paramId);
    std::optional<float> ReadPlain(std::size_t slot, std::int32_t paramId);
    void Write(std::size_t slot, std::int32_t paramId, float value);
    /** Writes a discrete index into own parameter `role`, notifying. */
    void WriteDiscreteIndex(std::size_t role, std::int32_t index);
    std::int32_t DiscreteIndexOf(std::size_t role) const;
    bool IsRoleBound(std::size_t role) const noexcept { return mRoleIds[role] != -1; }
    void SetButtonColour(ButtonControlled& button, std::uint32_t colour);
    /** Decodes id against a block into (s, d); false outside it. */
    bool Decode(std::int32_t first, std::int32_t paramId, std::int32_t& s, std::int32_t& d) const;
    void EmitFocusedSrc(std::int64_t focused) { mFocusedSrc(static_cast<int>(focused + 1)); }
    void Listen(DeclarativeUI::SmartComponent* component);

    /** The ids declared at construction: own slots 0, 3, 5 and 6 are rebound as scratch. */
    std::array<std::int32_t, kRoleCount> mRoleIds {};
    std::int32_t mFirstAmount = -1;
    std::int32_t mFirstActivated = -1;
    std::int32_t mFirstSidechain = -1;
    std::int32_t mFirstSidechainAmount = -1;

    std::int64_t mHoveredSrc = -1;
    std::int64_t mExternalHoveredSrc = -1;
    std::int64_t mHoveredDest = -1;
    std::int64_t mCurrentSrc = -1;
    std::int64_t mCurrentDest = -1;

    std::vector<std::uint8_t> mLocks;
    bool mRestrictionsInUse = false;

    std::vector<std::unique_ptr<SignalDispatcher>> mDispatchers;
    std::map<std::string, std::unique_ptr<boost::signals2::signal<void(int)>>> mGroupSignals;

    boost::signals2::signal<void(int)> mFocusedSrc;
    boost::signals2::signal<void(int)> mHoveredDestSignal;
    boost::signals2::signal<void(int, int)> mSrcAssignedToCurrentDst;
    boost::signals2::signal<void(int)> mAtLeastOneSrcAssignedToCurrentDst;
    /** A menu answer that comes after the manager is gone is dropped. */
    std::shared_ptr<ModulationManager*> mAlive;
};

} // namespace Corvell::JuceCorvellLib
