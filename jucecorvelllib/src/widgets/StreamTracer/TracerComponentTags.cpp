/*
 * Ties the XML tags of the stream tracer and the circular bands view to their creator functions.
 * Callers get a span over the table, not a copy.
 */
#include "jucecorvelllib/src/widgets/StreamTracer/TracerComponentTags.h"

#include "jucecorvelllib/src/widgets/CircularBands/CircularBandsViewer.h"
#include "jucecorvelllib/src/widgets/StreamTracer/StreamFeedbackTracer.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

// Static storage, so the span stays valid for the whole run.
constexpr std::array kTracerTags {
    ComponentTag { "streamfeedbacktracer", &CreateFromElement<StreamFeedbackTracer> },
    ComponentTag { "circular-bands-view", &CreateFromElement<CircularBandsViewer> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> TracerComponentTags()
{
    return kTracerTags;
}

} // namespace Corvell::JuceCorvellLib
