#pragma once

#include <juce_events/juce_events.h>

namespace Corvell::WrapperLib
{

class JucedViewComp;

/** The timer that lets the editor's root view follow the size its built GUI takes: the GUI
    resizes its own view (resolution choice, resizer buttons) and the root, and through it the
    host's window, follows on the next tick. Message thread only. */
class SizeUpdater : public juce::Timer
{
public:
    static constexpr int kIntervalMs = 100;

    explicit SizeUpdater(JucedViewComp& root) : mRoot(root) {}
    ~SizeUpdater() override { stopTimer(); }

    void timerCallback() override;

private:
    JucedViewComp& mRoot;
};

} // namespace Corvell::WrapperLib
