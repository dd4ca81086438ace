/*
 * Maps each pad tag to the function that creates its component and hands the table out as a span.
 * Four tags go through the generic CreateFromElement; the step sequencer has its own creator
 * because it also takes the builder's MIDI assignment manager.
 */
#include "jucecorvelllib/src/widgets/pads/PadComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"
#include "jucecorvelllib/src/widgets/pads/XYPad.h"
#include "jucecorvelllib/src/widgets/pads/VocalFilterComponentXY.h"
#include "jucecorvelllib/src/widgets/pads/XYParameterPin.h"
#include "jucecorvelllib/src/widgets/pads/PartialSelector.h"
#include "jucecorvelllib/src/widgets/pads/StepSequencer.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

// The steps' learn records show the assignments of the builder's MIDI configuration.
std::unique_ptr<DeclarativeUI::SmartComponent> CreateStepSequencer(const ComponentCreation& creation)
{
    return StepSequencer::Create(creation.mElement, creation.mTitle, creation.mShared,
                                 creation.mBuilder.GetMidiAssignmentManager());
}

// The array deduces its size, so a further tag needs just one more entry here.
constexpr std::array kPadTags {
    ComponentTag { "xypad", &CreateFromElement<XYPad> },
    ComponentTag { "xyparameterpin", &CreateFromElement<XYParameterPin> },
    ComponentTag { "vocalfilter", &CreateFromElement<VocalFilterComponentXY> },
    ComponentTag { "partialselector", &CreateFromElement<PartialSelector> },
    ComponentTag { "step-sequencer", &CreateStepSequencer },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> PadComponentTags()
{
    // The array has static storage duration, so the returned span stays valid for the whole run.
    return kPadTags;
}

} // namespace Corvell::JuceCorvellLib
