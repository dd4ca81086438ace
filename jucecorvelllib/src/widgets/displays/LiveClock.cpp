/*
 * Draws a parameter as a clock hand with a fading trail behind it. A parameter change reaches
 * UpdateViewFromModel, which turns the value into an angle, puts it at the front of mAngles and
 * asks for a repaint; PaintComponent then works from mAngles and does not read the parameter. For
 * values from 0 to 1, no entry of mAngles is larger than the one before it, so two neighbours
 * always bound a clockwise wedge.
 */
#include "jucecorvelllib/src/widgets/displays/LiveClock.h"

#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr double kTurn = 6.2831855;
/** Thickness of the mark and the hand, and the trail's inset, in widths. */
constexpr float kStrokeRatio = 0.11f;
constexpr float kInsetRatio = 0.1f;

juce::Colour Darkened(juce::Colour colour)
{
    // The product is cut to a whole number, so a channel of 48 becomes 34. Alpha is passed on
    // unscaled, which leaves the mark as translucent as the dial.
    const auto scale = [](std::uint8_t channel) {
        return static_cast<std::uint8_t>(static_cast<float>(channel) * 0.71428573f);
    };
    return juce::Colour(scale(colour.getRed()), scale(colour.getGreen()), scale(colour.getBlue()), colour.getAlpha());
}

void StrokeLine(juce::Graphics& g, juce::Point<float> from, juce::Point<float> to, float thickness, juce::Colour colour)
{
    juce::Path path;
    path.startNewSubPath(from);
    path.lineTo(to);
    g.setColour(colour);
    g.strokePath(path, juce::PathStrokeType(thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
} // namespace

LiveClock::LiveClock(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                     std::int32_t paramId)
    : SmartComponent(name), IViewControlled(generator, paramId, this)
{
}

LiveClock::~LiveClock()
{
    EndSlotLifetime();
}

std::unique_ptr<LiveClock> LiveClock::Create(const XmlNode& element, const std::string& title,
                                             DeclarativeUI::SShared& shared)
{
    const auto parameters = DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    auto clock = std::make_unique<LiveClock>(title, parameters.mGenerator, parameters.mId);
    DeclarativeUI::BindParametersAttributes(element, title, shared, parameters, *clock, false);
    DeclarativeUI::ApplyParametersAttributes(*clock, *clock, shared.mParamTooltipManager, parameters);
    return clock;
}

const DeclarativeUI::AttributesTable& LiveClock::GetAttributesTable() const
{
    // Built by the first call and then shared by every LiveClock, so nothing in it may depend on a
    // single instance.
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName("liveclock");
        return t;
    }();
    return table;
}

void LiveClock::UpdateViewFromModel(std::int32_t)
{
    const BoundParameters& bound = GetBoundParameters();
    if (bound.empty() || bound.front().mController == nullptr)
        return;
    // A value of 0.95 followed by 0.05 gives 5.969 and then 0.314; the older angle is lowered to
    // -0.314, so the wedge between them spans a tenth of a turn across 12 o'clock.
    const double angle = static_cast<double>(bound.front().mController->GetValue()) * kTurn;
    mAngles.push_front(angle);
    if (mAngles.size() > kMaxAngles)
        mAngles.pop_back();
    // A phase that wrapped round continues below the new angle instead of jumping a turn.
    if (mAngles.size() >= 2 && mAngles[1] > mAngles[0])
        for (std::size_t i = 1; i < mAngles.size(); ++i)
            mAngles[i] -= kTurn;
    repaint();
}

void LiveClock::PaintComponent(juce::Graphics& g)
{
    const float W = static_cast<float>(getWidth());
    const float H = static_cast<float>(getHeight());
    const float cx = W / 2.0f;
    const float cy = H / 2.0f;
    const float C = W * kInsetRatio;
    const float thickness = W * kStrokeRatio;
    ADrawable& drawable = GetCurrentDrawable();
    const juce::Colour background = drawable.GetBackground().GetColour();
    const juce::Colour foreground = drawable.GetForeground().GetColour();

    g.setColour(background);
    g.fillEllipse(0.0f, 0.0f, W, H);
    StrokeLine(g, {cx, 1.0f}, {cx, cy}, thickness, Darkened(background));

    const std::size_t n = mAngles.size();
    // Goes from the oldest pair to the newest, so newer wedges cover older ones: with 16 angles, i
    // = 1 joins mAngles[15] to mAngles[14]. Fewer than two angles give no wedge.
    for (std::size_t i = 1; i < n; ++i)
    {
        juce::Path segment;
        segment.addPieSegment(C, C, W - 2.0f * C, H - 2.0f * C, static_cast<float>(mAngles[n - i]),
                              static_cast<float>(mAngles[n - 1 - i]), 0.0f);
        // With an opaque foreground and 16 angles, alpha climbs from 16 at i = 1 to 239 at i = 15;
        // only the hand gets the full colour.
        const float alpha = std::round(static_cast<float>(foreground.getAlpha()) * static_cast<float>(i)
                                       / static_cast<float>(n));
        g.setColour(foreground.withAlpha(static_cast<std::uint8_t>(std::min(alpha, 255.0f))));
        g.fillPath(segment);
    }
    if (n > 0)
    {
        // Angles count clockwise from the top while y grows downwards, hence sine for x and minus
        // cosine for y.
        const float theta = static_cast<float>(mAngles.front());
        StrokeLine(g, {cx, cy}, {cx + std::sin(theta) * (cx - C), cy - std::cos(theta) * (cy - C)}, thickness, foreground);
    }
}

} // namespace Corvell::JuceCorvellLib
