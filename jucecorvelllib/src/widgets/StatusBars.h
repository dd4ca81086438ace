#pragma once

#include "jucecorvelllib/src/widgets/IStatusBar.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** A status bar drawn by the toolkit's own progress bar, which exists only while a status is
    shown. @code <statusbar title="Load" x="0" y="0" w="200" h="12"/> @endcode */
class StatusBar : public IStatusBar
{
public:
    explicit StatusBar(const std::string& name = {});
    ~StatusBar() override;

    void EndStatus() override;
    bool IsShowingStatus() const override { return mToolkitBar != nullptr; }
    /** Replaces the toolkit bar by a new one reading `source`. */
    void SetStatus(StatusValueSource source, bool showPercentage, const std::string& text) override;

    juce::ProgressBar* GetToolkitBar() const noexcept;

private:
    class SourcedBar;
    std::unique_ptr<SourcedBar> mToolkitBar;
};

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

/** A horizontal bar filled from the left; an indeterminate value slides a block across it
    every 2 s. With "full-hide" an inactive bar paints nothing, not even its background.
    @code <progressbar title="Load" full-hide="1" concatenate-percent-and-status="1" x="0" y="0" w="200" h="8"/> @endcode */
class ProgressBar : public IPollingStatusBar
{
public:
    explicit ProgressBar(const std::string& name = {});
    ~ProgressBar() override;

    void PaintComponent(juce::Graphics& g) override;

    void SetFullHide(bool fullHide) noexcept { mFullHide = fullHide; }
    bool GetFullHide() const noexcept { return mFullHide; }

    /** The filled span [start, end) for `value` over `width`; `periodMs` is the time within
        the current 2-second period (indeterminate values only). */
    static juce::Range<float> FilledSpan(double value, float width, std::int64_t periodMs);

protected:
    /** Milliseconds of the system clock. */
    virtual std::int64_t NowMs() const;

private:
    bool mFullHide = false;
};

/** An arc from the top, clockwise, over the value's share of the circle.
    @code <circularstatusbar title="Busy" radius="10" thickness="2" x="0" y="0" w="24" h="24"/> @endcode */
class CircularStatusBar : public IPollingStatusBar
{
public:
    explicit CircularStatusBar(const std::string& name = {});
    ~CircularStatusBar() override;

    void PaintComponent(juce::Graphics& g) override;

    void SetRadius(float radius) noexcept { mRadius = radius; }
    float GetRadius() const noexcept { return mRadius; }
    void SetThickness(float thickness) noexcept { mThickness = thickness; }
    float GetThickness() const noexcept { return mThickness; }

private:
    float mRadius = 0.0f;
    float mThickness = 1.0f;
};

} // namespace Corvell::JuceCorvellLib
