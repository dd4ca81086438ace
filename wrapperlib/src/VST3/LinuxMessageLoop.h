#pragma once

#include "pluginterfaces/base/funknown.h"

#include <chrono>
#include <memory>

namespace Steinberg::Linux
{
class IRunLoop;
}

namespace Corvell::WrapperLib
{

/** The process-wide JUCE message loop of the module on Linux.

    A Linux host gives a plug-in no message thread of its own. While no instance knows the
    host's run loop, a thread of ours runs JUCE's dispatch loop, so posted messages
    (MessageManager::callAsync), juce::Timers and deferred clean-up run even in a headless host
    without an editor. Once a host run loop is attached (from the editor's plug frame, or from
    the host context), that thread stops and JUCE's file descriptors and a dispatch timer are
    registered with the host's loop instead: JUCE then runs on the host's UI thread. Detaching
    the last host loop starts our thread again.

    The loop is held by instances: the first hold creates the message manager if nobody has
    and starts the thread; the last release stops the thread, detaches every host loop and
    makes the releasing thread the message thread again. The message manager itself belongs to
    whoever initialised JUCE (JuceRuntime), who must release the loop before shutting JUCE down.

    A host may end the process with instances open. Whenever our thread or a host loop starts
    serving JUCE, JuceRuntime's exit handler is registered again; it stops our thread before the
    module's static destructors run and marks the process as ending, so that nothing dispatches
    or starts again afterwards.

    @code
    // in initialize:  mLoopHold.Acquire();  LinuxMessageLoop::AttachHostRunLoop (context);
    // in terminate:   LinuxMessageLoop::DetachHostRunLoop (context);  mLoopHold.Release();
    @endcode

    Every function is for the host's main thread (initialize, terminate, editor attach and
    remove) and never throws.
*/
class LinuxMessageLoop
{
public:
    /** One instance's share of the loop: holds at most one count, however often Acquire runs,
        and releases it on destruction. */
    class Hold
    {
    public:
        Hold() = default;
        ~Hold() { Release(); }

        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

        /** Takes this hold's count unless it has it; true when the loop runs afterwards. */
        bool Acquire() noexcept;
        /** Gives the count back if this hold has it. */
        void Release() noexcept;
        bool IsHeld() const noexcept { return mHeld; }

    private:
        bool mHeld = false;
    };

    /** Adds one count; the first starts the loop. True when the loop runs afterwards. */
    static bool Acquire() noexcept;
    /** Removes one count; the last stops the loop (detaching any host run loop). Extra releases
        are ignored. */
    static void Release() noexcept;
    /** The counts held now. */
    static int GetAcquireCount() noexcept;

    /** Serves JUCE from runLoop (null is ignored). Attaching the same loop again counts again;
        each attach wants its detach. */
    static void AttachHostRunLoop(Steinberg::Linux::IRunLoop* runLoop) noexcept;
    /** Finds IRunLoop on a host context or plug frame (queryInterface) and attaches it;
        false when it offers none. */
    static bool AttachHostRunLoop(Steinberg::FUnknown* hostObject) noexcept;
    /** Undoes one attach of runLoop. */
    static void DetachHostRunLoop(Steinberg::Linux::IRunLoop* runLoop) noexcept;
    /** Undoes one AttachHostRunLoop (hostObject). */
    static void DetachHostRunLoop(Steinberg::FUnknown* hostObject) noexcept;

    /** True while JUCE's messages are served: by our thread, or by an attached host loop. */
    static bool IsRunning() noexcept;
    /** True while our own thread is the message thread. */
    static bool IsOwnThreadRunning() noexcept;
    /** True while a host run loop serves JUCE. */
    static bool IsServedByHost() noexcept;

    /** True once the process is ending (exit, or the module unloaded by dlclose) after our
        thread ran: the thread is stopped, no thread starts again, no host loop is served, and
        nothing is torn down any more (instances still open keep what they use). */
    static bool IsProcessExiting() noexcept;

    /** For the exit handler (JuceRuntime): marks the process as ending and stops our thread,
        waiting a little for its current message. False when a thread of ours is still inside a
        message (it is left running). */
    static bool StopForProcessExit() noexcept;

    /** Waits, up to limit, until no thread of ours dispatches any more (a thread stopped from
        one of its own messages finishes that message first). False when our thread is meant to
        run (a count is held without a host loop) or did not finish in time. For tests and for
        a host about to unload the module. */
    static bool WaitUntilStopped(std::chrono::milliseconds limit) noexcept;

    /** Runs every message already posted, on the calling thread, when that thread is the
        message thread; returns how many ran. For a host loop's callbacks and for tests. */
    static int DispatchPendingMessages() noexcept;

    /** Lets a host thread act as the message thread for the length of one call.

        A headless host calls the edit controller on its own thread while our thread is the
        message thread; the controller's parameters and records would then be written from
        both. While this object lives on such a thread it holds JUCE's message manager lock:
        the message thread is parked between two messages and the calling thread counts as the
        message thread, so edits are applied at once instead of posted. It does nothing on the
        message thread itself, while a host run loop serves JUCE (hosts call from that loop's
        thread) and without a message manager. Never for the audio thread: it waits for the
        message thread to finish its current message.

        When our thread is between two messages, the access takes that thread's dispatch gate
        and marks the caller as holding JUCE's lock at once, instead of posting a lock message
        and waiting for the thread to wake up and run it. */
    class ScopedHostThreadAccess
    {
    public:
        ScopedHostThreadAccess() noexcept;
        ~ScopedHostThreadAccess();

        ScopedHostThreadAccess(const ScopedHostThreadAccess&) = delete;
        ScopedHostThreadAccess& operator=(const ScopedHostThreadAccess&) = delete;

        /** True when this object holds the lock. */
        bool IsHolding() const noexcept { return mLock != nullptr || mGate != nullptr; }

        /** The lock and its place on the list of released locks the message thread frees. */
        struct HeldLock;
        /** The idle thread's gate, held instead of a lock message. */
        struct HeldGate;

    private:
        // Freed by the message thread once released: see the destructor.
        HeldLock* mLock = nullptr;
        HeldGate* mGate = nullptr;
    };

    /** On (the default): an access takes an idle thread's gate where it can. Off: every access
        posts JUCE's lock message and waits for it, for tests that compare the two. */
    static void SetGateAccess(bool enabled) noexcept;
    /** How many accesses took the gate so far. */
    static int GetGateAccessCount() noexcept;

    /** How often the host loop's timer dispatches JUCE's queue. */
    static constexpr Steinberg::uint64 kHostTimerIntervalMs = 10;
};

} // namespace Corvell::WrapperLib
