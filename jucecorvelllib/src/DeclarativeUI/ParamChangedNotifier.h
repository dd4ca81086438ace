#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/Signals.h"

#include <juce_events/juce_events.h>

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** Turns changes of its parameters into a throttled signal "oneParamChanged": the first change
    of a burst emits at once; the next emission needs a change after one whole interval
    without changes. GUI thread only. */
class ParamChangedNotifier : public IViewControlled,
                             public ISmartComponentListener,
                             public Signals,
                             public juce::Timer
{
public:
    ParamChangedNotifier(const std::string& name, IParameterControllerGenerator* generator,
                         const std::vector<std::int32_t>& paramIds, std::int32_t intervalMs);
    ~ParamChangedNotifier() override;

    void UpdateViewFromModel(std::int32_t paramId) override;
    void timerCallback() override;

    bool IsPending() const noexcept { return mPending; }
    std::int32_t GetIntervalMs() const noexcept { return mIntervalMs; }
    const std::string& GetName() const noexcept { return mName; }

private:
    std::string mName;
    bool mPending = false;
    std::int32_t mIntervalMs;
    boost::signals2::signal<void()> mOneParamChanged;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
