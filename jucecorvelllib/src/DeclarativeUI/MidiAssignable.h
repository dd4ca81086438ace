#pragma once

#include <cstdint>

namespace juce
{
class Component;
}

namespace Corvell::JuceCorvellLib
{
class MidiConfigManager;
}

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

class IParameterController;
class IViewControlled;

/** The MIDI learn state of one bound parameter on one widget: whether learn applies to it and
    which controller number it shows. The binding keeps one per bound parameter; the host's
    GUI parameter controller keeps the mode flags current. GUI thread only.
*/
class MidiAssignable
{
public:
    virtual ~MidiAssignable() = default;

    /** Attaches the records of the view's bound entries to `manager` and `component`, then
        refreshes them; throws "Cannot have a parent null" without component when an entry is
        bound. */
    static void Init(IViewControlled& view, MidiConfigManager* manager, juce::Component* component);

    /** Re-reads the capabilities and the shown assignment from `controller` (none: unbound),
        and makes `controller` point back at this record. */
    void UpdateAssignment(IParameterController* controller);

    /** True while mouse clicks on the widget assign instead of editing. */
    bool IsInAssignmentState() const noexcept;

    bool mAssignable = false;
    bool mSecondaryAssignable = false;
    bool mMappable = false;
    bool mMappingTarget = false;
    bool mMapped = false;
    bool mThirdAssignable = false;
    bool mThirdTarget = false;
    /** Not owned. */
    MidiConfigManager* manager = nullptr;
    /** The widget; not owned. */
    juce::Component* component = nullptr;
    bool mLearnTarget = false;
    bool mLearnActive = false;
    bool mMappingModeA = false;
    bool mMappingModeB = false;
    bool mThirdModeActive = false;
    std::int32_t mCc = -1;
    std::int32_t mChannel = -1;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
