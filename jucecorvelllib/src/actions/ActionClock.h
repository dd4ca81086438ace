#pragma once

#include <chrono>
#include <cstdint>

namespace Corvell::JuceCorvellLib
{

/** The time source of paced actions (slides, animators, generators): the steady clock, unless a
    test put a ScopedOverride in place so the motion can be stepped deterministically.
    @code
    ActionClock::ScopedOverride clock(1000); // the clock reads 1000 ms
    animation.Start();
    clock.AdvanceMs(250);
    animation.timerCallback();                // sees 250 ms elapsed
    @endcode
    Message thread only (the override is not guarded). */
class ActionClock
{
public:
    class ScopedOverride;

    /** Milliseconds on the steady clock (or the override). */
    static std::int64_t Now() noexcept { return NowNs() / 1000000; }

    /** Nanoseconds on the steady clock (or the override). */
    static std::int64_t NowNs() noexcept;

    /** While it lives, the clock reads its own time, which only moves when told to. Overrides
        nest: the innermost one counts, and the previous one comes back when it goes. */
    class ScopedOverride
    {
    public:
        explicit ScopedOverride(std::int64_t startMs = 0) noexcept : mNs(startMs * 1000000), mPrevious(sCurrent)
        {
            sCurrent = this;
        }
        ~ScopedOverride() { sCurrent = mPrevious; }
        ScopedOverride(const ScopedOverride&) = delete;
        ScopedOverride& operator=(const ScopedOverride&) = delete;

        void SetMs(std::int64_t ms) noexcept { mNs = ms * 1000000; }
        void SetNs(std::int64_t ns) noexcept { mNs = ns; }
        void AdvanceMs(std::int64_t ms) noexcept { mNs += ms * 1000000; }
        void AdvanceNs(std::int64_t ns) noexcept { mNs += ns; }
        std::int64_t GetNs() const noexcept { return mNs; }

    private:
        friend class ActionClock;
        std::int64_t mNs;
        ScopedOverride* mPrevious;
    };

private:
    static inline ScopedOverride* sCurrent = nullptr;
};

inline std::int64_t ActionClock::NowNs() noexcept
{
    if (sCurrent != nullptr)
        return sCurrent->mNs;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace Corvell::JuceCorvellLib
