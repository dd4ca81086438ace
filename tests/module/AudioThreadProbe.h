#pragma once

/** Counts what a thread does inside the host's process call that a real-time thread must not:
    heap allocations, heap frees and waits on a mutex, read-write lock or condition variable.

    The test program replaces malloc and its relatives, operator new and delete and the pthread
    lock calls; a loaded module reaches them through its PLT, so its own code, libstdc++ and the
    engine library are all seen. Only threads inside a ProcessScope are counted. The first event
    keeps its call stack (addresses only, captured without allocating) for the failure message.
    @code
    AudioThreadProbe::Reset();
    { AudioThreadProbe::ProcessScope inside; processor.process(data); }
    EXPECT_EQ(AudioThreadProbe::Events(), 0u) << AudioThreadProbe::FirstEventReport();
    @endcode
    Under the address or thread sanitizer the sanitizer owns the allocator: nothing is replaced
    and Available() is false.
*/

#include <cstdint>
#include <string>

namespace KeystrandTest::AudioThreadProbe
{

enum class EventKind : int
{
    kAllocation = 0,
    kFree,
    kLockWait,
    kNumKinds
};

/** Whether the hooks are installed in this build. */
bool Available() noexcept;

/** Forgets every count and the first event's stack. */
void Reset() noexcept;

/** Events of one kind, or of every kind, since the last Reset. */
uint64_t Count(EventKind kind) noexcept;
uint64_t Events() noexcept;

/** The kind and the symbolized call stack of the first event since Reset; empty when none. */
std::string FirstEventReport();

/** Marks the current thread as inside process for its lifetime. Allocation-free. */
class ProcessScope
{
public:
    ProcessScope() noexcept;
    ~ProcessScope();
    ProcessScope(const ProcessScope&) = delete;
    ProcessScope& operator=(const ProcessScope&) = delete;
};

} // namespace KeystrandTest::AudioThreadProbe
