/*
 * Paints a horizontal bar whose value is fetched at paint time. PaintComponent draws the
 * background, asks ReadSource for a value, lets FilledSpan turn it into a pixel span, fills that
 * span and puts the text on top. The clock matters only for a value that InRange rejects, which
 * shows as a sliding block.
 */
#include "jucecorvelllib/src/widgets/meters/ProgressBar.h"

#include <algorithm>
#include <chrono>

namespace Corvell::JuceCorvellLib
{

namespace
{
// The indeterminate block: its period, its speed in widths per millisecond, and its length.
constexpr std::int64_t kSlidePeriodMs = 2000;
// In one 2000 ms period the block's front travels 1.4 widths: the bar plus the block's own 0.4.
// The block has therefore left on the right when the period restarts, so change the three
// constants together.
constexpr double kSlideSpeed = 0.0007;
constexpr double kSlideLength = 0.4;
} // namespace

ProgressBar::ProgressBar(const std::string& name)
    : IPollingStatusBar(name)
{
}

ProgressBar::~ProgressBar() = default;

std::int64_t ProgressBar::NowMs() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

juce::Range<float> ProgressBar::FilledSpan(double value, float width, std::int64_t periodMs)
{
    if (InRange(value))
        return { 0.0f, std::min(width, width * static_cast<float>(value)) };
    const double a = static_cast<double>(periodMs % kSlidePeriodMs) * kSlideSpeed;
    // Both ends are clamped to the bar. At 1000 ms a is 0.7, so a bar 200 wide fills 60 to 140; at
    // 200 ms a is 0.14 and it fills 0 to 28.
    const float start = std::max(static_cast<float>((a - kSlideLength) * width), 0.0f);
    return { std::min(start, width), std::min(width, static_cast<float>(width * a)) };
}

void ProgressBar::PaintComponent(juce::Graphics& g)
{
    if (mFullHide && !mActive)
        return;
    ADrawable& drawable = GetCurrentDrawable();
    drawable.PaintBackground(g);
    const std::optional<double> value = mActive ? ReadSource() : std::nullopt;
    if (value)
    {
        const juce::Range<float> span = FilledSpan(*value, static_cast<float>(getWidth()), NowMs());
        // Limits the rounded clip to this block, so the text below is painted without it.
        juce::Graphics::ScopedSaveState saved(g);
        if (drawable.GetRoundedCorners() != 0 && drawable.GetRoundedCornersSize() > 0.0f)
            g.reduceClipRegion(drawable.BuildShape().ToPath());
        g.setColour(drawable.GetForeground().GetColour());
        g.fillRect(juce::Rectangle<float>(span.getStart(), 0.0f, span.getLength(), static_cast<float>(getHeight())));
    }
    drawable.PaintText(g);
}

} // namespace Corvell::JuceCorvellLib
