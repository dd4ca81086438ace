/*
 * Holds a bar's own progress value and hands it to the virtual SetStatus as if it were an outside
 * source. The end timer leads to the virtual EndStatus, so derived bars take down their own
 * display.
 */
#include "jucecorvelllib/src/widgets/meters/IStatusBar.h"

#include "jucecorvelllib/src/widgets/meters/MeterWidgetNames.h"

#include <functional>

namespace Corvell::JuceCorvellLib
{

IStatusBar::IStatusBar(const std::string& name)
    : SmartComponent(name)
{
}

IStatusBar::~IStatusBar()
{
    stopTimer(kEndTimer);
    stopTimer(kPollTimer);
}

void IStatusBar::EndStatus()
{
    stopTimer(kEndTimer);
}

void IStatusBar::SetProgress(double value, bool showPercentage)
{
    SetOwnValue(value);
    SetStatus(mValue, showPercentage, {});
}

bool IStatusBar::IsOwnValue(const StatusValueSource& source) const noexcept
{
    // Neither owner ordering before the other means both share one control block. This compares
    // ownership without locking, so equal numbers in different objects don't match.
    const StatusValueSource own = mValue;
    return !source.owner_before(own) && !own.owner_before(source);
}

bool IStatusBar::CreateSlot(const std::string& name)
{
    if (name != StatusBarNames::kSetProgress)
        return SmartComponent::CreateSlot(name);
    RegisterSlot<void(double)>(name, std::function<void(double)>([this](double value) { SetProgress(value, true); }));
    return true;
}

void IStatusBar::timerCallback(int timerId)
{
    if (timerId == kEndTimer)
        EndStatus();
}

} // namespace Corvell::JuceCorvellLib
