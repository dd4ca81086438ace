#include "jucecorvelllib/src/SampleBrowser/ListDrawnStyle.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

ListDrawnStyle ReadListDrawnStyle(const DeclarativeUI::SmartComponent& list)
{
    ListDrawnStyle style;
    const auto& text = list.GetTextPart();
    style.justification = list.GetTextDisplay() ? text.GetJustification() : 36;
    // A text drawable without a colour answers a transparent one: rows keep their default.
    if (const juce::Colour colour = text.GetColour(); !colour.isTransparent())
        style.textColour = colour.getARGB();
    if (list.isColourSpecified(juce::ResizableWindow::backgroundColourId))
        style.backgroundColour = list.findColour(juce::ResizableWindow::backgroundColourId).getARGB();
    if (list.GetBackground().HasOwnColour())
        style.fillColour = list.GetBackground().GetColour().getARGB();
    style.borderColour = list.GetBorderPart().GetColour().getARGB();
    style.font = text.GetFont();
    style.textOffset = static_cast<int>(text.GetBounds().getX());
    // A visible border is never thinner than a tenth of a pixel.
    const float thickness = list.GetBorder() ? list.GetBorderPart().GetThickness() * list.GetScaleFactor() : 0.0f;
    style.borderThickness = thickness > 0.0f ? std::max(thickness, 0.1f) : 0.0f;
    style.cornerSize = list.GetRoundedCornersSize() * list.GetScaleFactor();
    return style;
}

} // namespace Corvell::JuceCorvellLib
