#include "wrapperlib/src/VST3/JuceRuntime.h"

#include "wrapperlib/src/VST3/LinuxMessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <mutex>

namespace Corvell::WrapperLib
{

namespace
{

struct RuntimeState
{
    std::mutex mutex;
    int holds = 0;
    // JUCE's own scoped initialiser, so other JUCE users of the process share its count.
    juce::ScopedJuceInitialiser_GUI* initialiser = nullptr;
};

// Never destroyed: nothing of JUCE's is torn down by the module's static destructors.
RuntimeState& State()
{
    static RuntimeState* state = new RuntimeState();
    return *state;
}

} // namespace

JuceRuntime::Hold::Hold()
{
    RuntimeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.holds == 0 && state.initialiser == nullptr)
        state.initialiser = new juce::ScopedJuceInitialiser_GUI();
    ++state.holds;
}

JuceRuntime::Hold::~Hold()
{
    RuntimeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (--state.holds > 0 || LinuxMessageLoop::IsProcessExiting())
        return;
    delete state.initialiser;
    state.initialiser = nullptr;
}

int JuceRuntime::GetHoldCount() noexcept
{
    RuntimeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.holds;
}

bool JuceRuntime::IsInitialised() noexcept
{
    RuntimeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.initialiser != nullptr;
}

} // namespace Corvell::WrapperLib
