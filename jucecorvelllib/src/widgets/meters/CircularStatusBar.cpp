/*
 * Paints a polled value as an arc around the centre of the component, over the drawable's
 * background. An inactive bar or a missing value leaves just the background, and a value out of
 * range shows the drawable's text instead.
 */
#include "jucecorvelllib/src/widgets/meters/CircularStatusBar.h"

namespace Corvell::JuceCorvellLib
{

CircularStatusBar::CircularStatusBar(const std::string& name)
    : IPollingStatusBar(name)
{
}

CircularStatusBar::~CircularStatusBar() = default;

void CircularStatusBar::PaintComponent(juce::Graphics& g)
{
    ADrawable& drawable = GetCurrentDrawable();
    drawable.PaintBackground(g);
    const std::optional<double> value = mActive ? ReadSource() : std::nullopt;
    if (!value)
        return;
    if (!InRange(*value))
    {
        drawable.PaintText(g);
        return;
    }
    const float scale = GetScaleFactor();
    const float radius = scale * mRadius;
    juce::Path arc;
    // JUCE measures these angles clockwise from the top, so 0.25 ends at three o'clock.
    arc.addCentredArc(static_cast<float>(getWidth()) * 0.5f, static_cast<float>(getHeight()) * 0.5f, radius, radius,
                      0.0f, 0.0f, static_cast<float>(*value * juce::MathConstants<double>::twoPi), true);
    g.setColour(drawable.GetForeground().GetColour());
    g.strokePath(arc, juce::PathStrokeType(scale * mThickness, juce::PathStrokeType::mitered,
                                           juce::PathStrokeType::butt));
}

} // namespace Corvell::JuceCorvellLib
