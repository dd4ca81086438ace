/*
 * Refreshes one MIDI learn record from a controller and answers whether clicks on its widget
 * assign. UpdateAssignment takes the capability flags from the controller and the shown number and
 * channel from the manager, while IsInAssignmentState combines those capabilities with the mode
 * flags, which this code only reads. A change of controller needs a new refresh, or the answer
 * rests on the old capabilities.
 */
#include "jucecorvelllib/src/DeclarativeUI/MidiAssignable.h"

#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvelllib/src/Midi/MidiConfigManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

void MidiAssignable::UpdateAssignment(IParameterController* controller)
{
    mAssignable = component != nullptr && controller != nullptr && controller->IsMidiAssignable();
    if (controller != nullptr)
        controller->SetMidiAssignable(this);
    if (manager != nullptr && controller != nullptr)
    {
        const std::int32_t paramId = controller->GetParamId();
        const auto all = manager->FindAssignmentsOfParam(paramId, false, false);
        if (all.empty())
            mCc = mChannel = -1;
        else
        {
            // Pairs found by this second query count as non-exclusive and are passed over: with
            // all = {(7, 1), (74, 1)} and shared = {(7, 1)}, the record shows 74 and channel 1.
            const auto shared = manager->FindAssignmentsOfParam(paramId, false, true);
            // The first exclusive assignment is the one shown; all non-exclusive keeps the old pair.
            const auto shown = shared.empty() ? all.begin()
                                              : std::find_if(all.begin(), all.end(), [&](const auto& pair) {
                                                    return std::find(shared.begin(), shared.end(), pair) == shared.end();
                                                });
            if (shown != all.end())
            {
                mCc = shown->first;
                mChannel = shown->second;
            }
        }
    }
    if (mAssignable && component != nullptr)
        component->repaint();
    mSecondaryAssignable = controller != nullptr && controller->IsSecondaryAssignable();
    mMappable = controller != nullptr && controller->IsMappable();
    mThirdAssignable = controller != nullptr && controller->IsThirdAssignable();
    mMappingTarget = false;
    mLearnTarget = false;
}

bool MidiAssignable::IsInAssignmentState() const noexcept
{
    // A mode counts only together with its own capability: mLearnActive without mAssignable gives
    // false.
    return (mAssignable && mLearnActive) || (mMappable && (mMappingModeA || mMappingModeB))
           || (mThirdAssignable && mThirdModeActive);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
