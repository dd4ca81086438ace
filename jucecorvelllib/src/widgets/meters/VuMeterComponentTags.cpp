/*
 * Ties the XML tags of the meters to the functions that create their widgets and hands the table
 * out as a span. The table is a constant, so nothing has to run before the tags can be read.
 */
#include "jucecorvelllib/src/widgets/meters/VuMeterComponentTags.h"

#include "jucecorvelllib/src/widgets/meters/VuMeter.h"
#include "jucecorvelllib/src/widgets/meters/SoftVuMeter.h"
#include "jucecorvelllib/src/widgets/meters/ImageVuMeter.h"
#include "jucecorvelllib/src/widgets/meters/VuMeterClip.h"
#include "jucecorvelllib/src/widgets/meters/VuMeterPeakDisplay.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

// The soft meter reads its zone children itself.
constexpr std::array kVuMeterTags {
    ComponentTag { "vumeter", &CreateFromElement<VuMeter> },
    ComponentTag { "softvumeter", &CreateFromElement<SoftVuMeter>, false },
    ComponentTag { "imagevumeter", &CreateFromElement<ImageVuMeter> },
    ComponentTag { "vumeterclip", &CreateFromElement<VuMeterClip> },
    ComponentTag { "vumeterpeak", &CreateFromElement<VuMeterPeakDisplay> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> VuMeterComponentTags()
{
    // The span only views the array; it stays valid for the whole run because the array has static
    // storage.
    return kVuMeterTags;
}

} // namespace Corvell::JuceCorvellLib
