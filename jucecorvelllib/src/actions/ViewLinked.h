#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class IPresetManager;

/** Keeps a set of parameters moving together while the editor is open: a change of one linked
    parameter (by the user, the host or undo) is written into the others, as the same value
    ("notified"), or so that the list stays in increasing order ("increasing",
    "discrete-increasing", by state index).
    @code
    <view_linked title="lnk" mode="increasing" link-affinity="min" rst-on-unlink="1">
      <multiple_params param="Attack1"/><multiple_params param="Attack2"/>
    </view_linked>
    @endcode
    Slots: "CheckLink"(index, linked), "Parameter_NotifyIdx"(index, selected),
    "ToggleLinkedViewActive"(value); signal "IsLinkedAlready"(condition index).
    Nothing of the link is stored. GUI thread only. */
class ViewLinked : public DeclarativeUI::ISmartComponentListener,
                   public DeclarativeUI::IViewControlled,
                   public DeclarativeUI::Slots,
                   public DeclarativeUI::Signals
{
public:
    enum Mode : std::int32_t
    {
        kNotified = 0,
        kIncreasing = 1,
        kDiscreteIncreasing = 2,
    };

    /** What switching the link on or off does to the linked values. */
    enum Affinity : std::int32_t
    {
        kMin = 0,
        kMax = 1,
        kReset = 2,
        kNone = 3,
    };

    /** The creator of "view_linked". */
    static std::unique_ptr<DeclarativeUI::ISmartComponentListener> Create(const DeclarativeUI::ActionCreation& creation);

    /** Reads the element's link attributes and builds the link over `paramIds` (a
        ViewLinkedControlled when `controlled`, whose last id is then the control parameter).
        Every configuration fault throws; a null element is a programming error. */
    static std::unique_ptr<ViewLinked> CreateVL(const XmlNode* element, const std::string& title,
                                                IPresetManager* presetManager, DeclarativeUI::SShared& shared,
                                                const std::vector<std::int32_t>& paramIds, bool controlled);

    /** "notified", "increasing" or "discrete-increasing" (absent: notified); other texts throw. */
    static Mode GetSynchronousModeFromXml(const XmlNode& element);

    /** Binds `linkedIds` with every entry selected and registers the signal and the slots. */
    ViewLinked(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
               const std::vector<std::int32_t>& linkedIds, IPresetManager* presetManager, Mode mode);
    ~ViewLinked() override;

    /** Switches the link on (value > 0) or off. Entering a state runs the affinity step;
        leaving the active state first resets the resettable parameters. */
    void SetLinkActive(std::int32_t value);

    /** The propagation step for a changed bound parameter. */
    void UpdateViewFromModel(std::int32_t paramId) override;

    void SetAffinity(Affinity affinity) noexcept { mAffinity = affinity; }
    /** One flag per linked parameter: reset to its default when the link is switched off. */
    void SetResettableFlags(std::vector<std::uint8_t> flags) { mResettable = std::move(flags); }
    void SetUpdatesCondition(bool ignoreUpdatesCondition, std::int32_t conditionIndex) noexcept
    {
        mIgnoreUpdatesCondition = ignoreUpdatesCondition;
        mConditionIndex = conditionIndex;
    }

    bool IsLinkActive() const noexcept { return mActive; }
    Mode GetMode() const noexcept { return mMode; }
    Affinity GetAffinity() const noexcept { return mAffinity; }
    const std::vector<std::int32_t>& GetLinkedIds() const noexcept { return mLinkedIds; }
    const std::vector<std::uint8_t>& GetResettableFlags() const noexcept { return mResettable; }

protected:
    /** The link's own propagation, without the controlled variant's handling of its control. */
    void Propagate(std::int32_t changedId);
    bool IsUpdating() const noexcept { return mUpdating; }
    IPresetManager* GetPresetManager() const noexcept { return mPresetManager; }
    /** Drops the control parameter from the linked ids (it stays bound as the last entry). */
    void RemoveFromLinkedIds(std::int32_t paramId);
    /** Takes the state without running a transition. */
    void SetActiveQuietly(bool active) noexcept { mActive = active; }

private:
    bool IsPresetLoading() const;
    /** The controller of bound entry `index`, null when unbound. */
    DeclarativeUI::IParameterController* ControllerAt(std::size_t index) const;
    void ApplyAffinity();
    /** Writes the linked parameters to their defaults; `notify` as for SetParamValueById. */
    void ResetToDefaults(bool onlyResettable, bool notify);

    bool mUpdating = false;
    std::vector<std::int32_t> mLinkedIds;
    Affinity mAffinity = kNone;
    std::vector<std::uint8_t> mResettable;
    IPresetManager* mPresetManager = nullptr;
    Mode mMode = kNotified;
    bool mActive = true;
    bool mIgnoreUpdatesCondition = false;
    bool mConditionMet = false;
    std::int32_t mConditionIndex = 0;
    boost::signals2::signal<void(int)> mIsLinkedAlready;
};

/** A ViewLinked switched on and off by a control parameter (value above 0: linked), bound as
    the last entry after the linked parameters.
    @code
    <view_linked_controlled title="lnk" param="LinkSwitch" link-affinity="max">
      <multiple_params param="Level1"/><multiple_params param="Level2"/>
    </view_linked_controlled>
    @endcode */
class ViewLinkedControlled : public ViewLinked
{
public:
    /** The creator of "view_linked_controlled"; without "param" it throws. */
    static std::unique_ptr<DeclarativeUI::ISmartComponentListener> Create(const DeclarativeUI::ActionCreation& creation);

    using ViewLinked::ViewLinked;

    /** Sets the control parameter and takes the link state it stands for. */
    void SetControlParamId(std::int32_t paramId);
    std::int32_t GetControlParamId() const noexcept { return mControlParamId; }

    void UpdateViewFromModel(std::int32_t paramId) override;

private:
    std::int32_t mControlParamId = -1;
};

} // namespace Corvell::JuceCorvellLib
