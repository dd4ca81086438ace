#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <memory>
#include <string>

namespace Corvell::WrapperLib
{

/** Plays an MP3 stream, from a local file or an https address, on top of the instrument's
    output: a preview the editor starts and stops.

    Reading and decoding run on two background time-slice threads; the audio thread only pulls
    samples that are already buffered and adds them, with a gain, to the output.
    @code
    reader.Prepare(sampleRate, maxBlockSize);       // before the first render
    reader.SetUrl("https://example.org/demo.mp3");
    reader.SetPlaying(true);                        // message thread
    reader.RenderStreamingAudio(outputs, 2, n);     // audio thread, every block
    if (reader.CleanUp()) stopTimer();              // message thread, every 50 ms
    @endcode
    The message thread offers a prepared source, only the audio thread takes it, and a source
    is deleted only once the audio thread has let go of it.
*/
class StreamingAudioReader
{
public:
    /** Creates both threads without starting them. */
    StreamingAudioReader();
    /** The audio thread must not be rendering any more. */
    ~StreamingAudioReader();

    StreamingAudioReader(const StreamingAudioReader&) = delete;
    StreamingAudioReader& operator=(const StreamingAudioReader&) = delete;

    /** Block size and sample rate for the sources, a two-channel scratch buffer of
        `maxBlockSize` samples and the number of blocks a fade takes (0: none). Message
        thread, while the audio thread does not render; nothing plays before it. */
    void Prepare(double sampleRate, int maxBlockSize, int gainRampBlocks = 0);

    const std::string& GetUrl() const noexcept { return mUrl; }
    /** Stores the address the next start reads. */
    void SetUrl(const std::string& url) { mUrl = url; }

    /** Message thread. true opens the address and offers a new source to the audio thread;
        false, or a start that fails, fades out what plays. */
    void SetPlaying(bool play);

    /** Audio thread, once per block: adds the stream to the first two output channels (or
        their average to a single one). A block longer than prepared is left untouched.
        Never locks on its own, never allocates. */
    void RenderStreamingAudio(float* const* outputs, int numChannels, int numSamples) noexcept;

    /** Message thread: deletes the sources the audio thread has let go of and stops the
        threads that serve none. True once nothing plays or waits, so the timer may stop. */
    bool CleanUp();

    /** Whether an address is one the reader opens: an https address or a local file. */
    static bool IsAcceptedUrl(const std::string& url);

    bool IsPlaying() const noexcept { return mPlaying.load(std::memory_order_acquire); }
    bool IsStartRequested() const noexcept { return mHandOver.load(std::memory_order_acquire) != kIdle; }
    bool IsStopRequested() const noexcept { return mStopRequested.load(std::memory_order_acquire); }
    bool IsFinished() const noexcept { return mFinished.load(std::memory_order_acquire); }
    /** Message thread, while no start is offered. */
    bool HasPendingSource() const noexcept { return mPending != nullptr; }
    /** The gain of the last rendered block. */
    float GetGain() const noexcept { return mGain.getCurrentValue(); }

private:
    // Hand-over of the pending source: only the message thread offers or takes it back, only
    // the audio thread takes it, and neither touches the other's slot in between.
    enum HandOver : int
    {
        kIdle = 0,
        kOffered = 1,
        kSwapping = 2
    };

    std::unique_ptr<juce::InputStream> OpenStream(int& statusCode) const;
    void TakeBackOffer() noexcept;
    void StopIdleThreads();
    void RequestStop() noexcept { mStopRequested.exchange(true); }

    std::array<std::unique_ptr<juce::TimeSliceThread>, 2> mThreads;
    std::unique_ptr<juce::BufferingAudioSource> mCurrent;  ///< audio thread's
    std::unique_ptr<juce::BufferingAudioSource> mPending;  ///< message thread's while idle
    std::unique_ptr<juce::BufferingAudioSource> mFinishedSource; ///< let go by the audio thread
    int mCurrentThread = 0;  ///< index of the thread serving mCurrent; read while idle
    int mPendingThread = 1;  ///< index of the thread serving mPending
    std::atomic<int> mHandOver { kIdle };
    std::atomic<bool> mPlaying { false };
    std::atomic<bool> mStopRequested { false };
    std::atomic<bool> mFinished { false };
    juce::AudioBuffer<float> mScratch;
    juce::MP3AudioFormat mFormat;
    std::string mUrl;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> mGain;
    int mBlockSize = 0;
    double mSampleRate = 0.0;
};

} // namespace Corvell::WrapperLib
