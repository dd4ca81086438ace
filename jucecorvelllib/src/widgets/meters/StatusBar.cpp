#include "jucecorvelllib/src/widgets/meters/StatusBar.h"

#include <cstdint>
#include <utility>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr std::uint32_t kNoForeground = 0x00FFFFFF;
constexpr int kToolkitBarHz = 30;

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
        Refresh();
        mRefresh.startTimerHz(kToolkitBarHz);
    }

    void Refresh()
    {
        if (const auto value = mSource.lock())
            mShown = value->load();
    }

private:
    struct RefreshTimer : juce::Timer
    {
        explicit RefreshTimer(SourcedBar& bar) : mBar(bar) {}
        void timerCallback() override { mBar.Refresh(); }
        SourcedBar& mBar;
    };

    StatusValueSource mSource;
    RefreshTimer mRefresh;
};

StatusBar::StatusBar(const std::string& name)
    : IStatusBar(name)
{
}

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
        stopTimer(kEndTimer);
        removeChildComponent(mToolkitBar.get());
        mToolkitBar.reset();
    }
    mToolkitBar = std::make_unique<SourcedBar>(std::move(source));
    const juce::Colour foreground = GetCurrentDrawable().GetForeground().GetColour();
    if (foreground.getARGB() != kNoForeground)
        mToolkitBar->setColour(juce::ProgressBar::foregroundColourId, foreground);
    if (!showPercentage)
        mToolkitBar->setTextToDisplay(juce::String(text));
    mToolkitBar->setBounds(0, 1, getWidth() - 1, getHeight() - 2);
    addAndMakeVisible(*mToolkitBar);
}

} // namespace Corvell::JuceCorvellLib
