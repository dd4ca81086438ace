/*
 * Signals the first of a burst of parameter changes, then stays silent until no change has come
 * for the whole interval.
 */
#include "jucecorvelllib/src/DeclarativeUI/ParamChangedNotifier.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

ParamChangedNotifier::ParamChangedNotifier(const std::string& name, IParameterControllerGenerator* generator,
                                           const std::vector<std::int32_t>& paramIds, std::int32_t intervalMs)
    : IViewControlled(generator, paramIds, nullptr), mName(name), mIntervalMs(intervalMs)
{
    RegisterSignal<void()>("oneParamChanged", &mOneParamChanged);
}

ParamChangedNotifier::~ParamChangedNotifier()
{
    stopTimer();
}

void ParamChangedNotifier::UpdateViewFromModel(std::int32_t)
{
    if (!mPending)
        mOneParamChanged();
    mPending = true;
    // Restarting pushes the end back: at 100 ms, changes at 0, 60 and 120 emit once, and the pause
    // ends at 220.
    stopTimer();
    startTimer(std::max(mIntervalMs, 1));
}

void ParamChangedNotifier::timerCallback()
{
    mPending = false;
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
