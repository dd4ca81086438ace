/*
 * Follows a shared progress value on a timer and turns it into text and repaints. SetStatus takes
 * the source and shows its value at once; Poll then picks up changes until EndStatus. Hiding the
 * bar stops the poll timer, and showing it restarts the timer as long as a status is active.
 */
#include "jucecorvelllib/src/widgets/meters/IPollingStatusBar.h"

#include <cmath>
#include <utility>

namespace Corvell::JuceCorvellLib
{

IPollingStatusBar::IPollingStatusBar(const std::string& name)
    : IStatusBar(name)
{
}

IPollingStatusBar::~IPollingStatusBar() = default;

void IPollingStatusBar::EndStatus()
{
    IStatusBar::EndStatus();
    // Cleared so that visibilityChanged doesn't start polling again for a finished status.
    mActive = false;
    SetOwnValue(0.0);
    stopTimer(kPollTimer);
    repaint();
}

std::optional<double> IPollingStatusBar::ReadSource() const
{
    // The lock keeps the value alive during the read, even if its owner lets go meanwhile.
    if (const auto value = mSource.lock())
        return value->load();
    return std::nullopt;
}

std::string IPollingStatusBar::PercentText(double value)
{
    return std::to_string(std::lround(value * 100.0)) + "%";
}

void IPollingStatusBar::SetStatus(StatusValueSource source, bool showPercentage, const std::string& text)
{
    stopTimer(kEndTimer);
    stopTimer(kPollTimer);
    mSource = std::move(source);
    mActive = true;
    mLastValue = ReadSource().value_or(0.0);
    mShowPercentage = showPercentage;
    if (showPercentage)
    {
        const std::string prefix = mConcatenate && !text.empty() ? text + ": " : std::string();
        SetText(InRange(mLastValue) ? prefix + PercentText(mLastValue) : prefix);
    }
    else
        SetText(text);
    // A hidden bar needs no timer yet: mActive is already set, so visibilityChanged starts polling
    // once the bar is shown.
    if (!isVisible())
        return;
    // SetProgress passes through here for each new own value, so that source needs no polling
    // while in range. An indeterminate value does, because Poll's repaints animate it.
    if (!IsOwnValue(mSource) || !InRange(mLastValue))
        startTimer(kPollTimer, mPollingPeriodMs);
    repaint();
}

void IPollingStatusBar::Poll()
{
    const std::optional<double> value = ReadSource();
    // A source that has gone leaves the last value and text in place.
    if (value && *value != mLastValue)
    {
        mLastValue = *value;
        // Unlike SetStatus, the stored status text is joined even when it is empty.
        if (mShowPercentage && InRange(mLastValue))
            SetText((mConcatenate ? mStatusText + ": " : std::string()) + PercentText(mLastValue));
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
    if (isVisible() && mActive)
        startTimer(kPollTimer, mPollingPeriodMs);
    else
        stopTimer(kPollTimer);
}

} // namespace Corvell::JuceCorvellLib
