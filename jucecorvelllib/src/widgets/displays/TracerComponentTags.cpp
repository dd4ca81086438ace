/*
 * Holds the table that ties five XML tag names to the functions creating their components, and
 * hands it out as a read-only span.
 */
#include "jucecorvelllib/src/widgets/displays/TracerComponentTags.h"

#include "jucecorvelllib/src/widgets/displays/CircularBandsViewer.h"
#include "jucecorvelllib/src/widgets/displays/HighlightContainer.h"
#include "jucecorvelllib/src/widgets/displays/HighlightMenu.h"
#include "jucecorvelllib/src/widgets/displays/HighlightOverlay.h"
#include "jucecorvelllib/src/widgets/displays/StreamFeedbackTracer.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

// The array size is deduced from the entries, so adding a tag takes one more line here plus the
// header of its class.
constexpr std::array kTracerTags {
    ComponentTag { "streamfeedbacktracer", &CreateFromElement<StreamFeedbackTracer> },
    ComponentTag { "circular-bands-view", &CreateFromElement<CircularBandsViewer> },
    ComponentTag { "highlightmenu", &CreateFromElement<HighlightMenu> },
    ComponentTag { "highlightcontainer", &CreateFromElement<HighlightContainer> },
    ComponentTag { "highlight_overlay", &CreateFromElement<HighlightOverlay> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> TracerComponentTags()
{
    // The span points into a namespace-scope constant, so callers may keep it.
    return kTracerTags;
}

} // namespace Corvell::JuceCorvellLib
