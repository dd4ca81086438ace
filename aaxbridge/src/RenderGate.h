#pragma once

/** Keeps the render callback away from an instance while its state is replaced.

    The render thread enters before it touches the instance and skips the instance when an
    exclusion is held; a non-real-time thread that takes an exclusion waits until every render
    call that already entered has left. Entering costs two atomic operations and never waits.
    @code
    if (gate.EnterRender()) { Render(); gate.LeaveRender(); }   // render thread
    { RenderGate::Exclusion exclusive(gate); ReplaceState(); }  // UI thread
    @endcode
*/

#include <atomic>
#include <chrono>
#include <thread>

namespace AAXBridge
{

class RenderGate
{
public:
    /** Render thread: true when the instance may be rendered now (then call LeaveRender). */
    bool EnterRender() noexcept
    {
        mRendering.fetch_add(1, std::memory_order_seq_cst);
        if (mExclusions.load(std::memory_order_seq_cst) != 0)
        {
            mRendering.fetch_sub(1, std::memory_order_release);
            return false;
        }
        return true;
    }

    void LeaveRender() noexcept { mRendering.fetch_sub(1, std::memory_order_release); }

    /** Whether an exclusion is held now. */
    bool IsExcluded() const noexcept { return mExclusions.load(std::memory_order_acquire) != 0; }

    class Exclusion
    {
    public:
        explicit Exclusion(RenderGate& gate) noexcept : mGate(gate)
        {
            mGate.mExclusions.fetch_add(1, std::memory_order_seq_cst);
            while (mGate.mRendering.load(std::memory_order_seq_cst) != 0)
                std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
        ~Exclusion() { mGate.mExclusions.fetch_sub(1, std::memory_order_release); }

        Exclusion(const Exclusion&) = delete;
        Exclusion& operator=(const Exclusion&) = delete;

    private:
        RenderGate& mGate;
    };

private:
    std::atomic<int> mRendering { 0 };
    std::atomic<int> mExclusions { 0 };
};

} // namespace AAXBridge
