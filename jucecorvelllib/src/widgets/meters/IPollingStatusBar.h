#pragma once

#include "jucecorvelllib/src/widgets/meters/IStatusBar.h"

#include <optional>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The base of the bars that paint themselves: re-reads its value source every polling
    period while it is active and visible, and rebuilds its text from the value. */
class IPollingStatusBar : public IStatusBar
{
public:
    static constexpr int kPollingPeriodMs = 100;

    explicit IPollingStatusBar(const std::string& name = {});
    ~IPollingStatusBar() override;

    void EndStatus() override;
    bool IsShowingStatus() const override { return mActive; }
    void SetStatus(StatusValueSource source, bool showPercentage, const std::string& text) override;

    void timerCallback(int timerId) override;
    void visibilityChanged() override;

    void SetConcatenatePercentAndStatus(bool concatenate) noexcept { mConcatenate = concatenate; }
    bool GetConcatenatePercentAndStatus() const noexcept { return mConcatenate; }
    bool IsActive() const noexcept { return mActive; }
    double GetLastValue() const noexcept { return mLastValue; }
    /** The source's value; empty when there is none or its owner has gone. */
    std::optional<double> ReadSource() const;

    /** 0 ≤ value ≤ 1; anything else shows as indeterminate. */
    static bool InRange(double value) noexcept { return value >= 0.0 && value <= 1.0; }
    /** The percentage text: "50%" for 0.5 (halves rounded away from zero). */
    static std::string PercentText(double value);

protected:
    /** One poll: follows a changed value, and keeps an indeterminate bar animating. */
    void Poll();

    StatusValueSource mSource;
    double mLastValue = 0.0;
    bool mActive = false;
    bool mShowPercentage = false;
    bool mConcatenate = false;
    int mPollingPeriodMs = kPollingPeriodMs;
};

} // namespace Corvell::JuceCorvellLib
