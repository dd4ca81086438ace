#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** A progress value that its owner shares with the bars showing it. Bars hold it weakly, so
    an owner that goes away leaves a bar without a source instead of reading freed memory.
    @code
    auto progress = std::make_shared<StatusValue>(0.0);
    bar.SetStatus(progress, true, "Loading");
    progress->store(0.5); // the bar shows it at its next poll
    @endcode */
using StatusValue = std::atomic<double>;
using StatusValueSource = std::weak_ptr<const StatusValue>;

/** The base of the status bars: a task's progress (0 to 1, anything else is indeterminate),
    optionally with a percentage and a status text, ended a while after the task ends.
    Timer 0 ends the display (EndStatus); the polling bars use timer 1.
    The slot "SetProgress"(double) calls SetProgress(value, true). Message thread only. */
class IStatusBar : public DeclarativeUI::SmartComponent, public juce::MultiTimer
{
public:
    static constexpr int kEndTimer = 0;
    static constexpr int kPollTimer = 1;

    explicit IStatusBar(const std::string& name = {});
    ~IStatusBar() override;

    /** Stops the end timer; the kinds also take down what they show. */
    virtual void EndStatus();
    virtual bool IsShowingStatus() const = 0;
    /** Shows the value read through `source`, with its percentage or with `text`. */
    virtual void SetStatus(StatusValueSource source, bool showPercentage, const std::string& text) = 0;

    /** Stores `value` as the bar's own value and shows it, without a status text. */
    void SetProgress(double value, bool showPercentage);

    double GetValue() const noexcept { return mValue->load(); }
    /** The bar's own value, as a source for SetStatus. */
    StatusValueSource GetOwnValueSource() const noexcept { return mValue; }
    bool IsOwnValue(const StatusValueSource& source) const noexcept;
    const std::string& GetStatusText() const noexcept { return mStatusText; }

    // --- SmartComponent ---
    bool CreateSlot(const std::string& name) override;

    // --- juce::MultiTimer ---
    /** Timer 0 ends the display. */
    void timerCallback(int timerId) override;

protected:
    void SetOwnValue(double value) noexcept { mValue->store(value); }

    std::shared_ptr<StatusValue> mValue = std::make_shared<StatusValue>(0.0);
    std::string mStatusText;
};

} // namespace Corvell::JuceCorvellLib
