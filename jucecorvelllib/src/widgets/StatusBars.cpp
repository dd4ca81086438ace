/*
 * Shows progress in three ways from a weakly held value: through JUCE's own bar, as a horizontal
 * fill, or as an arc. SetStatus starts a display and EndStatus ends it. The self-painting bars
 * share a polling base that notices changes, sets the text and asks for a repaint, while painting
 * reads the source afresh. A value outside 0 to 1 counts as indeterminate, and a source whose
 * owner has gone reads as empty.
 */
#include "jucecorvelllib/src/widgets/StatusBars.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{
// A foreground equal to this leaves the toolkit bar its default colour.
constexpr std::uint32_t kNoForeground = 0x00FFFFFF;
constexpr int kToolkitBarHz = 30;
constexpr std::int64_t kSlidePeriodMs = 2000;
// In widths per millisecond: over 2000 ms the block's front edge travels 1.4 widths, which is the
// full width plus the block's 0.4, so the block leaves completely before the next pass.
constexpr double kSlideSpeed = 0.0007;
constexpr double kSlideLength = 0.4;

// Holds the number the toolkit bar reads by reference; a base so it exists before that bar.
struct ShownValue
{
    double mShown = 0.0;
};
} // namespace

// The toolkit bar keeps a reference to a double; it gets one of its own, refreshed from the
// weakly held source, so it never reads the caller's memory.
class StatusBar::SourcedBar : private ShownValue, public juce::ProgressBar
{
public:
    explicit SourcedBar(StatusValueSource source)
        : juce::ProgressBar(mShown), mSource(std::move(source)), mRefresh(*this)
    {
        // Loads the value at once, so the bar need not wait for the first tick.
        Refresh();
        mRefresh.startTimerHz(kToolkitBarHz);
    }

    void Refresh()
    {
        // When the source has gone, the last number stays shown.
        if (const auto value = mSource.lock())
            mShown = value->load();
    }

private:
    // A timer of its own, because juce::ProgressBar already uses its private Timer base for its
    // animation.
    struct RefreshTimer : juce::Timer
    {
        explicit RefreshTimer(SourcedBar& bar) : mBar(bar) {}
        void timerCallback() override { mBar.Refresh(); }
        SourcedBar& mBar;
    };

    StatusValueSource mSource;
    // Declared last, so it is destroyed first and no tick can meet a destroyed source.
    RefreshTimer mRefresh;
};

StatusBar::StatusBar(const std::string& name)
    : IStatusBar(name)
{
}

// Defined here because the unique_ptr needs the complete SourcedBar to delete it.
StatusBar::~StatusBar() = default;

juce::ProgressBar* StatusBar::GetToolkitBar() const noexcept
{
    return mToolkitBar.get();
}

void StatusBar::EndStatus()
{
    IStatusBar::EndStatus();
    if (mToolkitBar != nullptr)
    {
        removeChildComponent(mToolkitBar.get());
        mToolkitBar.reset();
    }
}

void StatusBar::SetStatus(StatusValueSource source, bool showPercentage, const std::string& text)
{
    if (mToolkitBar != nullptr)
    {
        // An end still pending from the earlier status would otherwise close the new one.
        stopTimer(kEndTimer);
        removeChildComponent(mToolkitBar.get());
        mToolkitBar.reset();
    }
    mToolkitBar = std::make_unique<SourcedBar>(std::move(source));
    const juce::Colour foreground = GetCurrentDrawable().GetForeground().GetColour();
    if (foreground.getARGB() != kNoForeground)
        mToolkitBar->setColour(juce::ProgressBar::foregroundColourId, foreground);
    // Without a text of its own the JUCE bar writes the percentage itself, so the given text is
    // used only when the percentage is off.
    if (!showPercentage)
        mToolkitBar->setTextToDisplay(juce::String(text));
    // Taken from the present size: a 200 by 12 bar gives a child at (0, 1) of 199 by 10.
    mToolkitBar->setBounds(0, 1, getWidth() - 1, getHeight() - 2);
    addAndMakeVisible(*mToolkitBar);
}

IPollingStatusBar::IPollingStatusBar(const std::string& name)
    : IStatusBar(name)
{
}

IPollingStatusBar::~IPollingStatusBar() = default;

void IPollingStatusBar::EndStatus()
{
    IStatusBar::EndStatus();
    // Cleared before the repaint, so the paint methods no longer read the source.
    mActive = false;
    SetOwnValue(0.0);
    stopTimer(kPollTimer);
    repaint();
}

std::optional<double> IPollingStatusBar::ReadSource() const
{
    if (const auto value = mSource.lock())
        return value->load();
    return std::nullopt;
}

std::string IPollingStatusBar::PercentText(double value)
{
    // For example 0.125 gives 12.5, which rounds to "13%".
    return std::to_string(std::lround(value * 100.0)) + "%";
}

void IPollingStatusBar::SetStatus(StatusValueSource source, bool showPercentage, const std::string& text)
{
    // Both timers belong to the previous status; a late end tick must not close this one.
    stopTimer(kEndTimer);
    stopTimer(kPollTimer);
    mSource = std::move(source);
    mActive = true;
    mLastValue = ReadSource().value_or(0.0);
    mShowPercentage = showPercentage;
    if (showPercentage)
    {
        // With concatenation on, "Load" at 0.5 becomes "Load: 50%"; an indeterminate value leaves
        // just "Load: ".
        const std::string prefix = mConcatenate && !text.empty() ? text + ": " : std::string();
        SetText(InRange(mLastValue) ? prefix + PercentText(mLastValue) : prefix);
    }
    else
        SetText(text);
    // A hidden bar does not poll; visibilityChanged starts the timer when it is shown, since
    // mActive is already set.
    if (!isVisible())
        return;
    // The bar's own value needs polling here only while indeterminate, to keep the animation
    // moving.
    if (!IsOwnValue(mSource) || !InRange(mLastValue))
        startTimer(kPollTimer, mPollingPeriodMs);
    repaint();
}

void IPollingStatusBar::Poll()
{
    const std::optional<double> value = ReadSource();
    // An expired source gives no value here, so mLastValue and the text stay as they were.
    if (value && *value != mLastValue)
    {
        mLastValue = *value;
        // The same rule as SetStatus: no separator before an empty status text.
        if (mShowPercentage && InRange(mLastValue))
            SetText((mConcatenate && !mStatusText.empty() ? mStatusText + ": " : std::string())
                    + PercentText(mLastValue));
        repaint();
    }
    else if (!InRange(mLastValue))
        repaint();
}

void IPollingStatusBar::timerCallback(int timerId)
{
    if (timerId == kPollTimer)
        Poll();
    else
        IStatusBar::timerCallback(timerId);
}

void IPollingStatusBar::visibilityChanged()
{
    IStatusBar::visibilityChanged();
    // Becoming visible resumes polling only for an active status, whichever source it has.
    if (isVisible() && mActive)
        startTimer(kPollTimer, mPollingPeriodMs);
    else
        stopTimer(kPollTimer);
}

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
    // 0.25 over a width of 200 fills 0 to 50.
    if (InRange(value))
        return { 0.0f, std::min(width, width * static_cast<float>(value)) };
    // The remainder is taken here, so a full clock time may be passed. At 1000 ms and width 200, a
    // is 0.7 and the block spans 60 to 140. At 400 ms its start is clamped to 0 and it ends at 56;
    // at 1800 ms it runs from 172 to the clamped 200.
    const double a = static_cast<double>(periodMs % kSlidePeriodMs) * kSlideSpeed;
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
        // Limits the rounded clip to the fill; the text below is painted without it.
        juce::Graphics::ScopedSaveState saved(g);
        if (drawable.GetRoundedCorners() != 0 && drawable.GetRoundedCornersSize() > 0.0f)
            g.reduceClipRegion(drawable.BuildShape().ToPath());
        g.setColour(drawable.GetForeground().GetColour());
        g.fillRect(juce::Rectangle<float>(span.getStart(), 0.0f, span.getLength(), static_cast<float>(getHeight())));
    }
    drawable.PaintText(g);
}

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
    // An indeterminate value has no arc to draw, so the text stands in for it.
    if (!InRange(*value))
    {
        drawable.PaintText(g);
        return;
    }
    const float scale = GetScaleFactor();
    const float radius = scale * mRadius;
    juce::Path arc;
    // Angles run clockwise from the top: 0.25 sweeps a quarter turn, ending at three o'clock. The
    // stroke straddles the radius, so radius 10 and thickness 2 cover 9 to 11 at scale 1.
    arc.addCentredArc(static_cast<float>(getWidth()) * 0.5f, static_cast<float>(getHeight()) * 0.5f, radius, radius,
                      0.0f, 0.0f, static_cast<float>(*value * juce::MathConstants<double>::twoPi), true);
    g.setColour(drawable.GetForeground().GetColour());
    g.strokePath(arc, juce::PathStrokeType(scale * mThickness, juce::PathStrokeType::mitered,
                                           juce::PathStrokeType::butt));
}

} // namespace Corvell::JuceCorvellLib
