/*
 * Maps the XML tag names of the pad-like widgets to the functions that create them, and hands the
 * table out as a read-only span. Each entry instantiates CreateFromElement for one widget class,
 * so a new tag needs that class's header included here.
 */
#include "jucecorvelllib/src/widgets/Pads/PadComponentTags.h"

#include "jucecorvelllib/src/widgets/Pads/XYPad.h"
#include "jucecorvelllib/src/widgets/Pads/XYParameterPin.h"
#include "jucecorvelllib/src/widgets/PartialSelector/PartialSelector.h"
#include "jucecorvelllib/src/widgets/StepSequencer/StepSequencer.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

// Static storage keeps the returned span valid after the call.
constexpr std::array kPadTags {
    ComponentTag { "xypad", &CreateFromElement<XYPad> },
    ComponentTag { "xyparameterpin", &CreateFromElement<XYParameterPin> },
    ComponentTag { "vocalfilter", &CreateFromElement<VocalFilterComponentXY> },
    ComponentTag { "partialselector", &CreateFromElement<PartialSelector> },
    ComponentTag { "step-sequencer", &CreateFromElement<StepSequencer> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> PadComponentTags()
{
    return kPadTags;
}

} // namespace Corvell::JuceCorvellLib
