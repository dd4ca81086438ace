#include "wrapperlib/src/VST3/JuceRuntime.h"

#include "basictools/log/CLog.h"
#include "platform/x11/WindowManagerAtoms.h"
#include "wrapperlib/src/VST3/LinuxMessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <mutex>

// The C++ ABI's registration of exit handlers, and this module's handle for it.
extern "C" int __cxa_atexit(void (*handler)(void*), void* argument, void* module) noexcept;
extern "C" void* __dso_handle;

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
    // Made before JUCE and kept while it runs: its display may have no window manager.
    Platform::WindowManagerAtoms* windowAtoms = nullptr;
};

// Never destroyed: nothing of JUCE's is torn down by the module's static destructors.
RuntimeState& State()
{
    static RuntimeState* state = new RuntimeState();
    return *state;
}

/** A deleted-at-shutdown object of no use but to be made once. */
struct ShutdownListAnchor final : juce::DeletedAtShutdown
{
};

/** Makes the statics of JUCE that its shutdown and its threads use before the exit handler is
    registered, so that they are destroyed after it has run: the list of deleted-at-shutdown
    objects and the record of the current thread. */
void ConstructJuceStaticsUsedAtExit()
{
    delete new ShutdownListAnchor();
    juce::Thread::getCurrentThread();
}

/** JUCE goes, then the connection that kept the window manager's atoms for it. */
void ShutDownJuce(RuntimeState& state)
{
    delete state.initialiser;
    state.initialiser = nullptr;
    delete state.windowAtoms;
    state.windowAtoms = nullptr;
}

void AtProcessExit(void*) noexcept
{
    // A message still running would be torn down under: JUCE is then left as it is.
    if (!LinuxMessageLoop::StopForProcessExit())
        return;
    RuntimeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.initialiser == nullptr)
        return;
    // Instances are still open: nothing dispatches any more, and JUCE's own threads (its timer
    // thread) must end before the statics they use are destroyed.
    try
    {
        ShutDownJuce(state);
    }
    catch (...)
    {
        state.initialiser = nullptr;
    }
}

} // namespace

JuceRuntime::Hold::Hold()
{
    RuntimeState& state = State();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        ++state.holds;
        if (state.initialiser != nullptr || LinuxMessageLoop::IsProcessExiting())
            return;
        state.windowAtoms = new Platform::WindowManagerAtoms();
        state.initialiser = new juce::ScopedJuceInitialiser_GUI();
        ConstructJuceStaticsUsedAtExit();
    }
    WatchProcessExit();
}

JuceRuntime::Hold::~Hold()
{
    RuntimeState& state = State();
    std::unique_lock<std::mutex> lock(state.mutex);
    if (--state.holds > 0 || LinuxMessageLoop::IsProcessExiting())
        return;
    // A message thread stopped from one of its own messages may still be inside JUCE's queue;
    // JUCE goes only after that message. Waited for unlocked: the message may take a hold itself.
    lock.unlock();
    (void) LinuxMessageLoop::WaitUntilStopped(std::chrono::seconds(10));
    lock.lock();
    if (state.holds > 0 || state.initialiser == nullptr || LinuxMessageLoop::IsProcessExiting())
        return;
    ShutDownJuce(state);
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

void JuceRuntime::WatchProcessExit() noexcept
{
    // Registered for this module as its static destructors are, so that dlclose runs it too and
    // never leaves it pointing into an unmapped module (a plain atexit may be taken as the
    // program's own, as the thread sanitizer's is).
    if (__cxa_atexit(&AtProcessExit, nullptr, &__dso_handle) != 0)
        CLog::Log("internal", kLogError, "cannot watch for the end of the process\n");
}

} // namespace Corvell::WrapperLib
