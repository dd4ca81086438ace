#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** Links parameters in numbered groups that the user forms at run time: every listed parameter
    carries a group number (0: no group), set through "ChangeGroupValue"(index, group). When a
    member changes, the others of its group take the same value ("copy") or move by the same
    amount ("offset", which remembers unclamped positions, so a member pushed against 0 or 1
    comes back to its distance). "SuspendLinks"(1), or holding the "suspend-link" key, stops it.
    @code
    <view_linked_group title="g" mode="offset" suspend-link="shift">
      <multiple_params param="Pan1"/><multiple_params param="Pan2"/><multiple_params param="Pan3"/>
    </view_linked_group>
    @endcode
    GUI thread only. */
class ViewLinkedGroup : public DeclarativeUI::ISmartComponentListener,
                        public DeclarativeUI::IViewControlled,
                        public DeclarativeUI::Slots
{
public:
    enum Mode : std::int32_t
    {
        kCopy = 0,
        kOffset = 1,
    };

    enum SuspendKey : std::int32_t
    {
        kNoKey = 0,
        kAlt = 1,
        kCtrlCmd = 2,
        kShift = 3,
    };

    /** The creator of "view_linked_group". */
    static std::unique_ptr<DeclarativeUI::ISmartComponentListener> Create(const DeclarativeUI::ActionCreation& creation);

    /** Binds the members, every one in group 0. */
    ViewLinkedGroup(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                    const std::vector<std::int32_t>& paramIds);
    ~ViewLinkedGroup() override;

    /** Offset mode also records every member's current value as its position (once, at creation). */
    void SetMode(Mode mode);
    void SetSuspendKey(SuspendKey key) noexcept { mSuspendKey = key; }
    /** Member `index` joins `group` (0: none); an index outside the list does nothing. */
    void ChangeGroupValue(std::int32_t index, std::int32_t group);
    void SuspendLinks(bool suspended) noexcept { mSuspended = suspended; }

    /** The propagation step for a changed member. */
    void UpdateViewFromModel(std::int32_t paramId) override;

    Mode GetMode() const noexcept { return mMode; }
    SuspendKey GetSuspendKey() const noexcept { return mSuspendKey; }
    const std::vector<std::pair<std::int32_t, std::int32_t>>& GetMembers() const noexcept { return mMembers; }
    /** The unclamped position of `paramId` in offset mode; none when it has none. */
    const float* FindLastValue(std::int32_t paramId) const;

private:
    DeclarativeUI::IParameterController* FindController(std::int32_t paramId) const;
    float* FindLastValueOf(std::int32_t paramId);
    bool IsSuspendKeyHeld() const;

    Mode mMode = kCopy;
    /** (parameter id, group number), in list order. */
    std::vector<std::pair<std::int32_t, std::int32_t>> mMembers;
    /** (parameter id, position at the last propagation), offset mode only; not clamped. */
    std::vector<std::pair<std::int32_t, float>> mLastValues;
    bool mUpdating = false;
    SuspendKey mSuspendKey = kNoKey;
    bool mSuspended = false;
};

} // namespace Corvell::JuceCorvellLib
