#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace Corvell::JuceCorvellLib
{

/** The time of the database's Status marks: whole seconds since 1970 on the system clock, the
    form every instance sharing the file writes and compares. A test moves it forward with a
    ScopedOffset instead of waiting for a claim to age.
    @code
    StatusClock::ScopedOffset later(121); // marks written now read as 121 s old
    controller.timerCallback(0);
    @endcode
    Any thread may read it (the population writes marks on its own). */
class StatusClock
{
public:
    class ScopedOffset;

    static std::int64_t NowSeconds() noexcept
    {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count() + sOffset.load();
    }

    /** While it lives, the clock runs `seconds` ahead; offsets add up. */
    class ScopedOffset
    {
    public:
        explicit ScopedOffset(std::int64_t seconds = 0) noexcept : mSeconds(seconds) { sOffset += seconds; }
        ~ScopedOffset() { sOffset -= mSeconds; }
        ScopedOffset(const ScopedOffset&) = delete;
        ScopedOffset& operator=(const ScopedOffset&) = delete;

        void Advance(std::int64_t seconds) noexcept
        {
            mSeconds += seconds;
            sOffset += seconds;
        }

    private:
        std::int64_t mSeconds;
    };

private:
    static inline std::atomic<std::int64_t> sOffset { 0 };
};

} // namespace Corvell::JuceCorvellLib
