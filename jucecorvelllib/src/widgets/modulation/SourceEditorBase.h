#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/widgets/modulation/IModulationEditor.h"
#include "jucecorvelllib/src/widgets/modulation/ModulationMatrixParamController.h"
#include "jucecorvelllib/src/widgets/modulation/ModulationRouting.h"
#include "jucecorvelllib/src/widgets/modulation/ModulationSlotsParamController.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class ModulationDragDest;
class SoftKnob;

/** The look of a source editor, read at construction. */
struct SourceEditorAttributes
{
    /** "knob-size", unscaled pixels. */
    std::int32_t mKnobSize = 60;
    /** "space-between-knobs": the gap between knobs and around them. */
    std::int32_t mSpaceBetweenKnobs = 0;
    /** "max-knob-per-row", at least 1. */
    std::uint8_t mMaxKnobPerRow = 5;
    /** "bg-margin": 0 when there is no background child. */
    std::int32_t mBgMargin = 15;
    /** "margin": inside the grid. */
    std::int32_t mMargin = 10;
    /** "src-colors": one per source. */
    std::vector<juce::Colour> mSrcColors;
    /** "src-tooltips": none, or one per source. */
    std::vector<std::string> mSrcTooltips;
    /** "src-displayed": the sources the matrix editor lists, in that order. */
    std::vector<std::uint8_t> mSrcDisplayed;
    /** "src-bipolar". */
    std::vector<std::uint8_t> mSrcBipolar;
    /** From the background's drawable once the children are loaded. */
    float mBorderThickness = 0.0f;
    float mCornerSize = 0.0f;

    SourceEditorAttributes() = default;
    /** Throws CException on a bad list or a "max-knob-per-row" of 0. */
    SourceEditorAttributes(const XmlNode& element, const std::string& name, const DeclarativeUI::SShared& shared,
                           std::uint32_t nbSrc);
};

/** The pop-up beside a modulation destination listing the sources that modulate it: one
    amount knob per assignment, coloured by source, in a grid centred on the destination,
    with an optional sidechain knob stacked on each. The knobs are the editor's children
    "<name> Amount <i>" and "<name> Sidechain <i>" (i from 1), rebound at every Refresh.
    @code
    <source-editor-with-slots title="SrcEd" nb-src="4" nb-dest="8" src-limit="3" max-knob-per-row="3"
                              src-colors="ffff0000,ff00ff00,ff0000ff,ffffff00"> ...
      <softknob title="SrcEd Amount 1"/> <softknob title="SrcEd Amount 2"/> ...
    </source-editor-with-slots>
    @endcode
    Concrete editors answer the routing questions from their parameter layout. GUI thread only.
*/
class SourceEditorBase : public IModulationEditor,
                         public SourceEditorAttributes,
                         public DeclarativeUI::ISmartComponentListener
{
public:
    /** One knob on screen. */
    struct ShownAssignment
    {
        std::int32_t mAmountParamId = -1;
        std::optional<std::int32_t> mSecondParamId;
        std::optional<ModulationAssignment::Sidechain> mSidechain;
        std::uint8_t mSource = 0;
        juce::Colour mSourceColour;
        juce::Colour mSidechainColour;
        bool mPending = false;
    };

    /** Told the destination a source was dropped on. */
    using DropObserver = std::function<void(std::int32_t dest)>;

    enum SourceTimerId
    {
        kNotifyHoverTimer = 2,
        kEndHoverTimer = 3,
        kShowOnOwnerTimer = 4
    };
    static constexpr int kSourceHoverDelayMs = 100;
    static constexpr int kReturnToOwnerDelayMs = 50;
    /** Alpha of the knobs that are neither the tentative nor an active assignment. */
    static constexpr std::uint8_t kDimmedAlpha = 51;
    /** Sidechain knob colour when its source has no colour. */
    static constexpr std::uint32_t kFallbackSidechainColour = 0xff0000ff;

    SourceEditorBase(const XmlNode& element, const std::string& name, const DeclarativeUI::SShared& shared);
    ~SourceEditorBase() override;

    // --- routing, answered by the parameter layout ---
    virtual std::vector<ModulationAssignment> GetSourcesOfDest(std::int32_t dest) = 0;
    virtual bool IsAssignmentActive(std::int32_t source, std::int32_t dest);
    /** Assigns source to dest; the new amount id, nothing when it could not be assigned. */
    virtual std::optional<std::int32_t> AssignSource(std::int32_t source, std::int32_t dest) = 0;
    virtual void RemoveAssignment(std::int32_t amountParamId) = 0;
    /** Shows `assignment` on the owner's own widgets when the owner is a drop destination. */
    virtual void ShowModulationOnOwner(const ShownAssignment& assignment);
    virtual void HideModulationOnOwner();

    void setVisible(bool visible) override;
    void UpdateAfterChildrenLoading() override;
    void Refresh() override;
    void timerCallback(int timerId) override;
    void MouseEnteredGroup(const juce::MouseEvent& event) override;
    void MouseExitedGroup(const juce::MouseEvent& event) override;
    void onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseExit(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    /** A knob going before the editor is forgotten. */
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    bool CreateSlot(const std::string& name) override;
    bool CreateSignal(const std::string& name) override;

    /** Rebuilds the shown assignments of the owner's destination without laying them out. */
    void RefreshAssignments();
    const std::vector<ShownAssignment>& GetShownAssignments() const noexcept { return mShownAssignments; }

    /** The tentative assignment of a drag over the owner. */
    const std::optional<std::int32_t>& GetPendingAssignment() const noexcept { return mPendingAssignment; }
    void SetPendingAssignment(std::optional<std::int32_t> amountParamId) noexcept { mPendingAssignment = amountParamId; }

    /** The drop destinations of a destination index, registered by them once the GUI is built. */
    void AddDropDestination(std::int32_t dest, ModulationDragDest* target);
    void RemoveDropDestination(ModulationDragDest* target) noexcept;
    const std::vector<ModulationDragDest*>* GetDropDestinations(std::int32_t dest) const;

    /** Source `source` was dropped on destination `dest`: its observer, when set, is told. */
    void NotifyDrop(std::int32_t source, std::int32_t dest) const;
    void SetDropObserver(std::int32_t source, DropObserver observer);

    /** Shows source s through amount id on every drop destination of d. */
    void ShowSourceOnDest(std::int32_t dest, std::int32_t source, std::int32_t amountParamId);
    void HideSourceOnDest(std::int32_t dest);

    bool IsSourceBipolar(std::int32_t source) const noexcept;
    bool IsSelectionLocked() const noexcept { return mSelectionLock; }
    const std::vector<SoftKnob*>& GetAmountKnobs() const noexcept { return mAmountKnobs; }
    const std::vector<SoftKnob*>& GetSidechainKnobs() const noexcept { return mSidechainKnobs; }

protected:
    /** The colour of source s; opaque black outside the colours. */
    juce::Colour SourceColour(std::int32_t source) const noexcept;
    void PlaceKnob(std::size_t index, int x, int y);
    /** "SrcAssignedToCurrentDst" for every slot, then "OneAmountIsHovered"(1). */
    void NotifyHoveredSource();
    void SetSelectionLock(bool locked) noexcept { mSelectionLock = locked; }

private:
    juce::Colour DimmedIfInactive(juce::Colour colour, const ShownAssignment& assignment);
    /** "knob-size" times the scale, in whole pixels within the layout limit. */
    int ScaledKnobSize() const;

    std::vector<SoftKnob*> mAmountKnobs;
    std::vector<SoftKnob*> mSidechainKnobs;
    /** The colour last given to each amount knob, so an unchanged one is not re-applied. */
    std::vector<std::optional<juce::Colour>> mAppliedColours;
    DeclarativeUI::SmartComponent* mBackground = nullptr;
    std::vector<ShownAssignment> mShownAssignments;
    std::optional<std::int32_t> mPendingAssignment;
    std::optional<std::uint8_t> mHoveredKnob;
    std::uint8_t mHoveredSource = 0;
    std::unordered_map<std::int32_t, std::vector<ModulationDragDest*>, ModulationIndexHash> mDropDestinations;
    std::vector<DropObserver> mDropObservers;
    std::vector<bool> mBipolar;
    bool mSelectionLock = false;

    std::unique_ptr<boost::signals2::signal<void(int, int)>> mSrcAssignedToCurrentDst;
    std::unique_ptr<boost::signals2::signal<void(int)>> mOneAmountIsHovered;
    std::unique_ptr<boost::signals2::signal<void(int, int)>> mSrcIsEdited;
    std::unique_ptr<boost::signals2::signal<void(int, int)>> mEditedModAmountId;
    std::unique_ptr<boost::signals2::signal<void(int, int)>> mEditedModAmountDestId;
    std::unique_ptr<boost::signals2::signal<void(int)>> mEditedModAmountSrc;
};

/** The source editor over the slot layout. */
class SourceEditorWithSlots : public SourceEditorBase, public ModulationSlotsParamController
{
public:
    SourceEditorWithSlots(const XmlNode& element, const std::string& name, DeclarativeUI::SShared& shared,
                          const DeclarativeUI::ParamListDeclaration& declared);

    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& element, const std::string& name,
                                                                 DeclarativeUI::SShared& shared);

    std::vector<ModulationAssignment> GetSourcesOfDest(std::int32_t dest) override;
    std::optional<std::int32_t> AssignSource(std::int32_t source, std::int32_t dest) override;
    void RemoveAssignment(std::int32_t amountParamId) override;
};

/** The source editor over the matrix layout. It stays closed while a modulation source or
    destination is selected on the page ("current-mod-src" or "current-mod-dest" above 0). */
class SourceEditorWithMatrix : public SourceEditorBase, public SourceEditorMatrixParamList
{
public:
    SourceEditorWithMatrix(const XmlNode& element, const std::string& name, DeclarativeUI::SShared& shared,
                           const DeclarativeUI::ParamListDeclaration& declaration);

    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& element, const std::string& name,
                                                                 DeclarativeUI::SShared& shared);

    std::vector<ModulationAssignment> GetSourcesOfDest(std::int32_t dest) override;
    bool IsAssignmentActive(std::int32_t source, std::int32_t dest) override;
    std::optional<std::int32_t> AssignSource(std::int32_t source, std::int32_t dest) override;
    void RemoveAssignment(std::int32_t amountParamId) override;
    void UpdateViewFromModel(std::int32_t paramId) override;
};

} // namespace Corvell::JuceCorvellLib
