/*
 * Maps the XML tags of the meter widgets to the functions that create them. Rows either use
 * CreateFromElement with the widget type or, for the status bars and the log view, go through
 * small adapters that unpack ComponentCreation into the arguments those creators take.
 * MeterComponentTags hands out the finished table as a view.
 */
#include "jucecorvelllib/src/widgets/meters/MeterComponentTags.h"

#include "jucecorvelllib/src/widgets/meters/VuMeter.h"
#include "jucecorvelllib/src/widgets/meters/SoftVuMeter.h"
#include "jucecorvelllib/src/widgets/meters/ImageVuMeter.h"
#include "jucecorvelllib/src/widgets/meters/VuMeterClip.h"
#include "jucecorvelllib/src/widgets/meters/VuMeterPeakDisplay.h"

#include "jucecorvelllib/src/widgets/meters/CpuMeter.h"
#include "jucecorvelllib/src/widgets/meters/LoggerOutputView.h"
#include "jucecorvelllib/src/widgets/meters/StatusBarControlled.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;
using DeclarativeUI::SmartComponent;

// One creator for the three kinds: it reads the element name.
std::unique_ptr<SmartComponent> CreateBar(const ComponentCreation& creation)
{
    // CreateStatusBar treats a tag other than progressbar or circularstatusbar as the plain status
    // bar, so a new kind routed through here needs its own branch there.
    return CreateStatusBar(creation.mElement, creation.mTag, creation.mTitle, creation.mShared);
}

std::unique_ptr<SmartComponent> CreateLoggerOutput(const ComponentCreation& creation)
{
    // Only the title reaches the log view; the element and the shared state are not forwarded.
    return LoggerOutputView::Create(creation.mTitle);
}

// The soft meter reads its zone children itself.
constexpr std::array kMeterTags {
    ComponentTag { "vumeter", &CreateFromElement<VuMeter> },
    ComponentTag { "softvumeter", &CreateFromElement<SoftVuMeter>, false },
    ComponentTag { "imagevumeter", &CreateFromElement<ImageVuMeter> },
    ComponentTag { "vumeterclip", &CreateFromElement<VuMeterClip> },
    ComponentTag { "vumeterpeak", &CreateFromElement<VuMeterPeakDisplay> },
    ComponentTag { "statusbar", &CreateBar },
    ComponentTag { "progressbar", &CreateBar },
    ComponentTag { "circularstatusbar", &CreateBar },
    ComponentTag { "logger_output", &CreateLoggerOutput },
    // The percentage read-out.
    ComponentTag { CpuMeter::kTag, &CreateFromElement<CpuMeter> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> MeterComponentTags()
{
    // The span points into a constexpr array with static storage, so it stays valid after the call
    // without copying the rows.
    return kMeterTags;
}

} // namespace Corvell::JuceCorvellLib
