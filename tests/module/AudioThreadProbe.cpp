/*
 * Counts allocations, frees and blocking lock calls made by a thread while a ProcessScope is alive
 * on it, and keeps the call stack of the first one. The C allocation functions, several pthread
 * and semaphore calls and the global operator new and delete are replaced here; they lead to
 * Record and then to the C library. Record checks two thread-local flags, raises a counter shared
 * by all threads and lets a single caller store raw addresses. FirstEventReport turns these into
 * names later, and Reset prepares the next run. In sanitizer builds the replacements are left out
 * and Available returns false.
 */
#include "tests/module/AudioThreadProbe.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Sanitizers replace malloc and the lock functions themselves, so two sets of replacements would
// compete. These macros cover one way a compiler announces them, __has_feature the other.
#define KEYSTRAND_PROBE_HOOKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define KEYSTRAND_PROBE_HOOKS 0
#endif
#endif
#ifndef KEYSTRAND_PROBE_HOOKS
#define KEYSTRAND_PROBE_HOOKS 1
#endif

#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>
#include <semaphore.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <sstream>
#include <vector>

namespace KeystrandTest::AudioThreadProbe
{
namespace
{

// Deeper stacks are cut off here, which loses the outermost callers and keeps those nearest the
// event.
constexpr int kMaxFrames = 64;

// The counters take every event, the stack just the first. The frames, depth and kind are plain
// fields: one thread writes them after winning claimed, and readers may look at them only once
// captured is true.
struct ProbeState
{
    std::array<std::atomic<uint64_t>, static_cast<size_t>(EventKind::kNumKinds)> counts {};
    // Set by the thread that wins the right to write the stack; captured follows when the stack is
    // complete.
    std::atomic<bool> claimed { false };
    std::atomic<bool> captured { false };
    std::array<void*, kMaxFrames> frames {};
    int depth = 0;
    EventKind kind = EventKind::kAllocation;
};

// Constant-initialised: the hooks run before any constructor of this file.
constinit ProbeState gState;
// Thread-local, so that another thread's allocations during a block are not charged to the audio
// thread.
constinit thread_local bool tInsideProcess = false;
// Set while Record works, so that an allocation or lock made by backtrace is not counted and can't
// recurse.
constinit thread_local bool tInHook = false;

const char* KindName(EventKind kind)
{
    switch (kind)
    {
    case EventKind::kAllocation: return "allocation";
    case EventKind::kFree: return "free";
    case EventKind::kLockWait: return "lock wait";
    default: return "?";
    }
}

// Counts one event if the calling thread is inside a scope. It has no callers when the hooks are
// compiled out, hence the attribute.
[[maybe_unused]] void Record(EventKind kind) noexcept
{
    if (!tInsideProcess || tInHook)
        return;
    tInHook = true;
    gState.counts[static_cast<size_t>(kind)].fetch_add(1, std::memory_order_relaxed);
    bool expected = false;
    // The exchange succeeds for one thread until the next Reset, so later events raise their
    // counter but leave the first stack alone.
    if (gState.claimed.compare_exchange_strong(expected, true, std::memory_order_acq_rel))
    {
        // Addresses only; symbolizing allocates and waits for the report.
        gState.depth = backtrace(gState.frames.data(), kMaxFrames);
        gState.kind = kind;
        // The release store publishes depth, kind and frames to a reader that sees true through an
        // acquire load.
        gState.captured.store(true, std::memory_order_release);
    }
    tInHook = false;
}

/** One line per frame from the loader's symbol table, for frames addr2line cannot name. */
std::vector<std::string> LoaderSymbols(void* const* frames, int depth)
{
    std::vector<std::string> lines;
    // backtrace_symbols_fd writes to a descriptor, and an anonymous memory file takes that text
    // without leaving anything on disk.
    const int fd = memfd_create("probe-stack", 0);
    if (fd < 0)
        return lines;
    backtrace_symbols_fd(frames, depth, fd);
    std::string text;
    // Writing moved the shared file offset to the end, so reading without this seek would return
    // nothing.
    lseek(fd, 0, SEEK_SET);
    char buffer[4096];
    for (ssize_t got = 0; (got = read(fd, buffer, sizeof(buffer))) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    close(fd);
    std::istringstream in(text);
    // One line is written per frame, so a line's position in the result equals its frame number.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

/** "function at file:line" from the debug information of the frame's object, or empty. */
std::map<size_t, std::string> DebugSymbols(void* const* frames, int depth)
{
    // Frames grouped by object so each object is read once.
    std::map<std::string, std::vector<std::pair<size_t, uintptr_t>>> byObject;
    for (int index = 0; index < depth; ++index)
    {
        Dl_info info {};
        // Addresses that belong to no loaded object are skipped; the report falls back to another
        // source for them.
        if (dladdr(frames[index], &info) == 0 || info.dli_fname == nullptr || info.dli_fbase == nullptr)
            continue;
        // A return address points after its call; step back into the call for the line.
        uintptr_t offset = reinterpret_cast<uintptr_t>(frames[index]) - reinterpret_cast<uintptr_t>(info.dli_fbase);
        // A return address of 0x1240 is looked up as 0x123f, which still lies within the call
        // instruction. Without this, a call at the end of a function could be given the name of
        // the next one.
        if (index > 0 && offset > 0)
            --offset;
        // The frame number travels with the offset, because grouping by object breaks up the stack
        // order.
        byObject[info.dli_fname].emplace_back(static_cast<size_t>(index), offset);
    }

    std::map<size_t, std::string> names;
    for (const auto& [object, entries] : byObject)
    {
        std::ostringstream command;
        // The debug information sits in .dwo files beside the objects, which only
        // llvm-symbolizer reads; addr2line names what it can without them.
        std::ostringstream addresses;
        for (const auto& entry : entries)
            addresses << " 0x" << std::hex << entry.second;
        // Both tools must print exactly one line per address, in the order given, since the loop
        // below matches lines to frames by position. Expanding inlined calls would add lines and
        // shift the names.
        command << "if command -v llvm-symbolizer >/dev/null; then llvm-symbolizer --output-style=GNU"
                << " --no-inlines -C -f -p -e '" << object << "'" << addresses.str()
                << "; else addr2line -C -f -p -e '" << object << "'" << addresses.str() << "; fi 2>/dev/null";
        FILE* pipe = popen(command.str().c_str(), "r");
        if (pipe == nullptr)
            continue;
        std::string output;
        char buffer[4096];
        for (size_t got = 0; (got = fread(buffer, 1, sizeof(buffer), pipe)) > 0;)
            output.append(buffer, got);
        pclose(pipe);
        std::istringstream in(output);
        size_t position = 0;
        for (std::string line; position < entries.size() && std::getline(in, line); ++position)
            if (line.rfind("??", 0) != 0)
                names[entries[position].first] = line;
    }
    return names;
}

} // namespace

bool Available() noexcept
{
    return KEYSTRAND_PROBE_HOOKS != 0;
}

// Belongs between runs, when no thread is inside a scope or reading a report. claimed is released
// last, so a thread that claims the stack next also sees the cleared captured and depth.
void Reset() noexcept
{
    for (auto& count : gState.counts)
        count.store(0, std::memory_order_relaxed);
    gState.captured.store(false, std::memory_order_relaxed);
    gState.depth = 0;
    gState.claimed.store(false, std::memory_order_release);
}

uint64_t Count(EventKind kind) noexcept
{
    return gState.counts[static_cast<size_t>(kind)].load(std::memory_order_relaxed);
}

// The counters are read one after another, so the sum is exact only when no scope is active.
uint64_t Events() noexcept
{
    uint64_t total = 0;
    for (const auto& count : gState.counts)
        total += count.load(std::memory_order_relaxed);
    return total;
}

// Builds its text with strings, maps and a child process, so a call inside a scope would count its
// own work. Returns an empty string if no event was captured.
std::string FirstEventReport()
{
    if (!gState.captured.load(std::memory_order_acquire))
        return {};
    std::ostringstream report;
    report << "first " << KindName(gState.kind) << " inside process; " << Count(EventKind::kAllocation)
           << " allocations, " << Count(EventKind::kFree) << " frees, " << Count(EventKind::kLockWait)
           << " lock waits in all. Call stack:\n";
    const std::vector<std::string> loader = LoaderSymbols(gState.frames.data(), gState.depth);
    const std::map<size_t, std::string> debug = DebugSymbols(gState.frames.data(), gState.depth);
    for (int index = 0; index < gState.depth; ++index)
    {
        const size_t frame = static_cast<size_t>(index);
        report << "  #" << index << ' ';
        // Prefers the name from debug information, then the loader's line, then the bare address,
        // so each frame prints something.
        if (const auto found = debug.find(frame); found != debug.end())
            report << found->second;
        else if (frame < loader.size())
            report << loader[frame];
        else
            report << gState.frames[frame];
        report << '\n';
    }
    return report.str();
}

// Sets a flag, not a depth, so scopes on one thread must not nest: the end of the inner one would
// also end the outer. It must be destroyed on the thread that created it.
ProcessScope::ProcessScope() noexcept
{
    tInsideProcess = true;
}

ProcessScope::~ProcessScope()
{
    tInsideProcess = false;
}

} // namespace KeystrandTest::AudioThreadProbe

#if KEYSTRAND_PROBE_HOOKS
//==============================================================================
// The replacements. glibc's own entry points do the work; the loader binds every object's
// calls (the modules', libstdc++'s, libc's internal ones) to these definitions first.

using KeystrandTest::AudioThreadProbe::EventKind;
using KeystrandTest::AudioThreadProbe::Record;

// C linkage gives the definitions the exact names the loader looks up. The __libc_ entry points
// are called directly, because finding the real malloc through dlsym could itself allocate.
extern "C"
{
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void __libc_free(void* pointer);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);

// The event is recorded before the attempt, so a failed allocation counts as well.
void* malloc(size_t size)
{
    Record(EventKind::kAllocation);
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size)
{
    Record(EventKind::kAllocation);
    return __libc_calloc(count, size);
}

// Counts as one allocation even if the block shrinks or stays in place, and never as a free.
void* realloc(void* pointer, size_t size)
{
    Record(EventKind::kAllocation);
    return __libc_realloc(pointer, size);
}

void* reallocarray(void* pointer, size_t count, size_t size)
{
    size_t bytes = 0;
    // Rejects a product that does not fit: 2^60 elements of 16 bytes would wrap to 0 on a 64-bit
    // system. The old block stays valid, and nothing is counted because realloc is not reached.
    if (__builtin_mul_overflow(count, size, &bytes))
    {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(pointer, bytes);
}

void free(void* pointer)
{
    // Freeing null does no work, so it is no event.
    if (pointer != nullptr)
        Record(EventKind::kFree);
    __libc_free(pointer);
}

void* memalign(size_t alignment, size_t size)
{
    Record(EventKind::kAllocation);
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size)
{
    // Goes through the memalign replacement, which does the counting; a Record here would count
    // the call twice.
    return memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size)
{
    // An alignment of 24 passes the first test on a 64-bit system but not the second, as 24 & 23
    // is 16, so it is no power of two. The error is returned, errno is not set, and the output
    // pointer stays untouched.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* pointer = memalign(alignment, size);
    if (pointer == nullptr)
        return ENOMEM;
    *out = pointer;
    return 0;
}

void* valloc(size_t size)
{
    Record(EventKind::kAllocation);
    return __libc_valloc(size);
}

void* pvalloc(size_t size)
{
    Record(EventKind::kAllocation);
    return __libc_pvalloc(size);
}

} // extern "C"

namespace
{

// Finds the definition that follows this one in the loader's search order. The version picks one
// implementation where the C library keeps several under one name; if it is not found, the
// unversioned lookup is tried. With neither there is nothing to forward to, so the program aborts.
template <typename Function>
Function NextDefinition(const char* name, const char* version)
{
    void* found = version != nullptr ? dlvsym(RTLD_NEXT, name, version) : nullptr;
    if (found == nullptr)
        found = dlsym(RTLD_NEXT, name);
    if (found == nullptr)
        std::abort();
    return reinterpret_cast<Function>(found);
}

// Resolved on first use: the loader may call a lock before this file's constructors run.
#define KEYSTRAND_NEXT(name, version)                                                                  \
    static const auto next = NextDefinition<decltype(&::name)>(#name, version)

} // namespace

extern "C"
{

// Recorded whether or not the mutex is free. The try-lock functions have no replacement here, so
// they pass uncounted.
int pthread_mutex_lock(pthread_mutex_t* mutex)
{
    KEYSTRAND_NEXT(pthread_mutex_lock, "GLIBC_2.2.5");
    Record(EventKind::kLockWait);
    return next(mutex);
}

int pthread_rwlock_rdlock(pthread_rwlock_t* lock)
{
    KEYSTRAND_NEXT(pthread_rwlock_rdlock, "GLIBC_2.34");
    Record(EventKind::kLockWait);
    return next(lock);
}

int pthread_rwlock_wrlock(pthread_rwlock_t* lock)
{
    KEYSTRAND_NEXT(pthread_rwlock_wrlock, "GLIBC_2.34");
    Record(EventKind::kLockWait);
    return next(lock);
}

int pthread_cond_wait(pthread_cond_t* condition, pthread_mutex_t* mutex)
{
    KEYSTRAND_NEXT(pthread_cond_wait, "GLIBC_2.3.2");
    Record(EventKind::kLockWait);
    return next(condition, mutex);
}

// Counts as a wait even when the deadline has already passed.
int pthread_cond_timedwait(pthread_cond_t* condition, pthread_mutex_t* mutex, const struct timespec* until)
{
    KEYSTRAND_NEXT(pthread_cond_timedwait, "GLIBC_2.3.2");
    Record(EventKind::kLockWait);
    return next(condition, mutex, until);
}

// The wait with a chosen clock, which libstdc++ can use for steady-clock waits on a condition
// variable; without this hook those would go unseen.
int pthread_cond_clockwait(pthread_cond_t* condition, pthread_mutex_t* mutex, clockid_t clock, const struct timespec* until)
{
    KEYSTRAND_NEXT(pthread_cond_clockwait, "GLIBC_2.34");
    Record(EventKind::kLockWait);
    return next(condition, mutex, clock, until);
}

// Counted even if the semaphore is positive and the call returns at once.
int sem_wait(sem_t* semaphore)
{
    KEYSTRAND_NEXT(sem_wait, "GLIBC_2.34");
    Record(EventKind::kLockWait);
    return next(semaphore);
}

} // extern "C"

#undef KEYSTRAND_NEXT

//==============================================================================
// operator new and delete in every form, over the hooked malloc and free.

void* operator new(size_t size)
{
    // A request for zero bytes must still give a non-null pointer, so it asks for one byte. The
    // malloc replacement records the event, so nothing is recorded here.
    if (void* pointer = malloc(size == 0 ? 1 : size))
        return pointer;
    throw std::bad_alloc();
}

void* operator new[](size_t size)
{
    return operator new(size);
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return malloc(size == 0 ? 1 : size);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return malloc(size == 0 ? 1 : size);
}

void* operator new(size_t size, std::align_val_t alignment)
{
    // Memory from memalign may be handed to free, which is why the aligned delete forms below can
    // ignore their alignment.
    if (void* pointer = memalign(static_cast<size_t>(alignment), size == 0 ? 1 : size))
        return pointer;
    throw std::bad_alloc();
}

void* operator new[](size_t size, std::align_val_t alignment)
{
    return operator new(size, alignment);
}

void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return memalign(static_cast<size_t>(alignment), size == 0 ? 1 : size);
}

void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return memalign(static_cast<size_t>(alignment), size == 0 ? 1 : size);
}

// All the delete forms end in the free replacement: one event for a real pointer, none for null.
// The size and alignment arguments are not needed, because the allocator knows its own blocks.
void operator delete(void* pointer) noexcept { free(pointer); }
void operator delete[](void* pointer) noexcept { free(pointer); }
void operator delete(void* pointer, size_t) noexcept { free(pointer); }
void operator delete[](void* pointer, size_t) noexcept { free(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { free(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { free(pointer); }
void operator delete(void* pointer, std::align_val_t) noexcept { free(pointer); }
void operator delete[](void* pointer, std::align_val_t) noexcept { free(pointer); }
void operator delete(void* pointer, size_t, std::align_val_t) noexcept { free(pointer); }
void operator delete[](void* pointer, size_t, std::align_val_t) noexcept { free(pointer); }
void operator delete(void* pointer, std::align_val_t, const std::nothrow_t&) noexcept { free(pointer); }
void operator delete[](void* pointer, std::align_val_t, const std::nothrow_t&) noexcept { free(pointer); }

namespace
{
// backtrace loads the unwinder on its first call; do that before anything is counted.
[[maybe_unused]] const int gUnwinderLoaded = [] {
    void* frame = nullptr;
    // One frame is enough to make the unwinder load, and this runs during static initialization,
    // outside any scope.
    return backtrace(&frame, 1);
}();
} // namespace

#endif
