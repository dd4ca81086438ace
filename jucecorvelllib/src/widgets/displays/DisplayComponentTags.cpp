/*
 * Table that ties each display widget's tag string to the function that creates the widget from
 * its element. Each entry pairs the tag with an instance of the CreateFromElement template, and
 * DisplayComponentTags hands the whole table out as a read-only span.
 */
#include "jucecorvelllib/src/widgets/displays/DisplayComponentTags.h"

#include "jucecorvelllib/src/widgets/displays/CircularBandsViewer.h"
#include "jucecorvelllib/src/widgets/displays/FeedbackTracer.h"
#include "jucecorvelllib/src/widgets/displays/Glower.h"
#include "jucecorvelllib/src/widgets/displays/HighlightContainer.h"
#include "jucecorvelllib/src/widgets/displays/HighlightMenu.h"
#include "jucecorvelllib/src/widgets/displays/HighlightOverlay.h"
#include "jucecorvelllib/src/widgets/displays/Oscilloscope.h"
#include "jucecorvelllib/src/widgets/displays/ParamLabel.h"
#include "jucecorvelllib/src/widgets/displays/ParamTextDisplay.h"
#include "jucecorvelllib/src/widgets/displays/Shadower.h"
#include "jucecorvelllib/src/widgets/displays/Spinner.h"
#include "jucecorvelllib/src/widgets/displays/StreamFeedbackTracer.h"
#include "jucecorvelllib/src/widgets/displays/WaveformDisplay.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

// The array takes its length from the entries, so a new widget needs one more line here and its
// header included above. Each entry names ComponentTag because the deduction needs elements of one
// type. Underscores and hyphens are part of a tag: "highlight_overlay" and "param-label" are
// spelled as they must be matched.
constexpr std::array kDisplayTags {
    ComponentTag { "shadower", &CreateFromElement<Shadower> },
    ComponentTag { "glower", &CreateFromElement<Glower> },
    ComponentTag { "paramtext", &CreateFromElement<ParamTextDisplay> },
    ComponentTag { "streamfeedbacktracer", &CreateFromElement<StreamFeedbackTracer> },
    ComponentTag { "circular-bands-view", &CreateFromElement<CircularBandsViewer> },
    ComponentTag { "highlightmenu", &CreateFromElement<HighlightMenu> },
    ComponentTag { "highlightcontainer", &CreateFromElement<HighlightContainer> },
    ComponentTag { "highlight_overlay", &CreateFromElement<HighlightOverlay> },
    // The small parameter displays.
    ComponentTag { "waveformdisplay", &CreateFromElement<WaveformDisplay> },
    ComponentTag { "param-label", &CreateFromElement<ParamLabel> },
    // Scopes, tracers and the spinner
    ComponentTag { "oscilloscope", &CreateFromElement<Oscilloscope> },
    ComponentTag { "feedbacktracer", &CreateFromElement<FeedbackTracer> },
    ComponentTag { "spinner", &CreateFromElement<Spinner> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> DisplayComponentTags()
{
    // The span points into a constant with static storage, so it stays valid for the whole run and
    // callers neither copy nor free it.
    return kDisplayTags;
}

} // namespace Corvell::JuceCorvellLib
