#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace Corvell::WrapperLib
{

/** One feedback channel's ring of 200 ms of samples, written by the audio thread and read by
    the editor (one writer, one reader).
    @code
    stream.SetSampleRate(48000.0f);                 // message thread
    stream.Write(block, 64);                        // audio thread
    const uint32_t got = stream.Read(history, 960); // editor
    stream.DropQueued();                            // editor: skip what came while hidden
    @endcode
    The two ends never wait and never keep each other out: each marks only its own side busy.
    Reallocation waits until neither side is busy; while it runs, either end gives up its call
    (the audio thread skips a block rather than wait). */
class FeedbackStream
{
public:
    FeedbackStream() noexcept = default;
    ~FeedbackStream();

    FeedbackStream(const FeedbackStream&) = delete;
    FeedbackStream& operator=(const FeedbackStream&) = delete;

    /** Message thread: a new ring of rate x 0.2 + 1 samples when the rate changes. */
    void SetSampleRate(float sampleRate);
    /** Audio thread: appends at most the free space; the number written. */
    uint32_t Write(const float* samples, uint32_t count) noexcept;
    /** Reader: copies at most the available samples; the number read. */
    uint32_t Read(float* destination, uint32_t count) noexcept;
    /** Reader: forgets every queued sample; the number dropped. */
    uint32_t DropQueued() noexcept;

    float GetSampleRate() const noexcept { return mSampleRate.load(std::memory_order_acquire); }
    uint32_t GetCapacity() const noexcept { return mCapacity; }
    uint32_t GetFreeSpace() const noexcept;
    /** Reader: the number of samples waiting. */
    uint32_t GetAvailable() const noexcept;

private:
    static constexpr uint32_t kWriterBusy = 1;
    static constexpr uint32_t kReaderBusy = 2;
    static constexpr uint32_t kResizing = 4;

    /** Marks one side busy unless a reallocation runs. */
    bool Enter(uint32_t side) noexcept;
    void Leave(uint32_t side) noexcept { mUsers.fetch_and(~side, std::memory_order_release); }
    /** Waits until neither side is busy, then keeps both out. */
    void BeginResize() noexcept;
    void EndResize() noexcept { mUsers.fetch_and(~kResizing, std::memory_order_release); }
    uint32_t Used() const noexcept;

    std::atomic<uint32_t> mUsers {0};
    std::atomic<float> mSampleRate {0.0f};
    uint32_t mCapacity = 0;
    std::unique_ptr<float[]> mSamples;
    std::atomic<uint32_t> mWritePosition {0};
    std::atomic<uint32_t> mReadPosition {0};
};

} // namespace Corvell::WrapperLib
