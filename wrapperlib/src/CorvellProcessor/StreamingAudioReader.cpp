/*
 * Mixes a buffered MP3 stream into the output while the message thread and the audio thread
 * exchange sources without a lock. A start opens the address, builds a source on the thread that
 * does not serve the current one and offers it through mHandOver; the next render swaps it in. A
 * stop is a flag that the render turns into a fade to zero, after which the source moves to
 * mFinishedSource. The render deletes no source: replaced and faded-out ones wait for the message
 * thread. Prepare has to come before a start.
 */
#include "wrapperlib/src/CorvellProcessor/StreamingAudioReader.h"

#include "basictools/log/CLog.h"

#include <thread>

namespace Corvell::WrapperLib
{

namespace
{
constexpr int kConnectionTimeoutMs = 5000;
constexpr int kMaxRedirects = 5;
constexpr int kSamplesToBuffer = 100000;
constexpr int kStreamChannels = 2;

bool StartsWithIgnoringCase(const std::string& text, const char* prefix)
{
    return juce::String(text).startsWithIgnoreCase(prefix);
}
} // namespace

StreamingAudioReader::StreamingAudioReader()
{
    mThreads[0] = std::make_unique<juce::TimeSliceThread>("Streaming Thread");
    mThreads[1] = std::make_unique<juce::TimeSliceThread>("Streaming Temp Thread");
}

StreamingAudioReader::~StreamingAudioReader()
{
    // Sources first: each one leaves its thread before the threads are stopped.
    mFinishedSource.reset();
    mPending.reset();
    mCurrent.reset();
    for (auto& thread : mThreads)
        thread->stopThread(-1);
}

void StreamingAudioReader::Prepare(double sampleRate, int maxBlockSize, int gainRampBlocks)
{
    mSampleRate = sampleRate > 0.0 ? sampleRate : 0.0;
    mBlockSize = maxBlockSize > 0 ? maxBlockSize : 0;
    mScratch.setSize(kStreamChannels, mBlockSize);
    mScratch.clear();
    // The ramp counts blocks because the render takes one gain step per block: with 4, a start
    // from silence plays at 0.25, 0.5, 0.75 and then 1. With 0 a new target applies at once.
    mGain.reset(gainRampBlocks > 0 ? gainRampBlocks : 0);
}

bool StreamingAudioReader::IsAcceptedUrl(const std::string& url)
{
    if (StartsWithIgnoringCase(url, "https://"))
        return juce::URL(url).isWellFormed();
    if (StartsWithIgnoringCase(url, "file://"))
        return true;
    return !url.empty() && juce::File::isAbsolutePath(url);
}

std::unique_ptr<juce::InputStream> StreamingAudioReader::OpenStream(int& statusCode) const
{
    if (StartsWithIgnoringCase(mUrl, "https://"))
    {
        const auto options = juce::URL::InputStreamOptions(juce::URL::ParameterHandling::inAddress)
                                 .withConnectionTimeoutMs(kConnectionTimeoutMs)
                                 .withStatusCode(&statusCode)
                                 .withNumRedirectsToFollow(kMaxRedirects);
        return juce::URL(mUrl).createInputStream(options);
    }

    const juce::File file = StartsWithIgnoringCase(mUrl, "file://") ? juce::URL(mUrl).getLocalFile()
                                                                     : juce::File(juce::String(mUrl));
    if (!file.existsAsFile())
        return nullptr;
    auto stream = std::make_unique<juce::FileInputStream>(file);
    return stream->openedOk() ? std::move(stream) : nullptr;
}

// On return the state is kIdle in each case: the offer was withdrawn, none stood, or a swap has
// finished. The acquire load then lets the message thread see the swapped pointers and indices.
void StreamingAudioReader::TakeBackOffer() noexcept
{
    int expected = kOffered;
    if (mHandOver.compare_exchange_strong(expected, kIdle, std::memory_order_acq_rel))
        return;
    // The audio thread is swapping at this very moment: that takes a few instructions.
    while (mHandOver.load(std::memory_order_acquire) == kSwapping)
        std::this_thread::yield();
}

void StreamingAudioReader::SetPlaying(bool play)
{
    if (!play)
    {
        RequestStop();
        return;
    }
    if (!IsAcceptedUrl(mUrl))
    {
        CLog::LogError("web", "Refused audio stream url (only https and local files are read): ", mUrl);
        RequestStop();
        return;
    }
    if (mBlockSize <= 0 || mSampleRate <= 0.0)
    {
        CLog::LogError("web", "Audio stream not started: the streaming reader has not been prepared");
        RequestStop();
        return;
    }

    // Stays -1 for a local file, since only the https branch of OpenStream passes it on.
    int statusCode = -1;
    std::unique_ptr<juce::InputStream> stream = OpenStream(statusCode);
    if (stream == nullptr)
    {
        RequestStop();
        return;
    }
    // The format deletes the stream itself when it cannot make a reader of it.
    juce::AudioFormatReader* reader = mFormat.createReaderFor(stream.release(), true);
    if (reader == nullptr)
    {
        CLog::LogError("web", "Cannot read audio stream from url ", mUrl, " | Error code: ", statusCode);
        RequestStop();
        return;
    }

    TakeBackOffer();
    // From here on the audio thread leaves the pending slot and the thread indices alone.
    mPending.reset();
    // The current source keeps its thread while the new one is prepared: if it runs on 0, the new
    // one gets 1.
    const int preparing = 1 - mCurrentThread;
    juce::TimeSliceThread& thread = *mThreads[static_cast<size_t>(preparing)];
    thread.startThread();

    // Ownership nests: the buffering source owns this one, which owns the reader and its stream,
    // so deleting the outermost releases them all.
    auto readerSource = std::make_unique<juce::AudioFormatReaderSource>(reader, true);
    readerSource->setNextReadPosition(0);
    readerSource->setLooping(false);
    // No prefill: waiting for a slow server here would block the message thread.
    auto source = std::make_unique<juce::BufferingAudioSource>(readerSource.release(), thread, true, kSamplesToBuffer,
                                                               kStreamChannels, false);
    source->prepareToPlay(mBlockSize, mSampleRate);
    mPending = std::move(source);
    mPendingThread = preparing;
    // Has to come last: the release store publishes the source and its index, and an earlier offer
    // would let the render swap in an unfinished one.
    mHandOver.store(kOffered, std::memory_order_release);
}

void StreamingAudioReader::RenderStreamingAudio(float* const* outputs, int numChannels, int numSamples) noexcept
{
    int expected = kOffered;
    // A single attempt without waiting: if no offer stands, or it was just taken back, the block
    // goes on with the current source.
    if (mHandOver.compare_exchange_strong(expected, kSwapping, std::memory_order_acq_rel))
    {
        // The retired source waits in the pending slot for the clean-up.
        std::swap(mCurrent, mPending);
        std::swap(mCurrentThread, mPendingThread);
        mGain.setTargetValue(1.0f);
        mPlaying.exchange(true);
        mHandOver.store(kIdle, std::memory_order_release);
    }
    // The exchange consumes the request, so one stop lowers the target once and a later start can
    // raise it again.
    if (mStopRequested.exchange(false))
        mGain.setTargetValue(0.0f);

    if (mCurrent != nullptr)
    {
        mPlaying.exchange(true);
        // Advances even when the block does not fit, so a fade still reaches its end.
        const float gain = mGain.getNextValue();
        const bool fits = outputs != nullptr && numChannels > 0 && numSamples > 0 &&
                          numSamples <= mScratch.getNumSamples() && mScratch.getNumChannels() >= kStreamChannels;
        if (fits)
        {
            mCurrent->getNextAudioBlock(juce::AudioSourceChannelInfo(&mScratch, 0, numSamples));
            const float* left = mScratch.getReadPointer(0);
            const float* right = mScratch.getReadPointer(1);
            if (numChannels >= 2)
            {
                if (outputs[0] != nullptr)
                    juce::FloatVectorOperations::addWithMultiply(outputs[0], left, gain, numSamples);
                if (outputs[1] != nullptr)
                    juce::FloatVectorOperations::addWithMultiply(outputs[1], right, gain, numSamples);
            }
            else if (outputs[0] != nullptr)
            {
                // The sum is halved to give the average: 0.8 and 0.4 at gain 1 add 0.6.
                for (int i = 0; i < numSamples; ++i)
                    outputs[0][i] += (left[i] + right[i]) * gain * 0.5f;
            }
        }
    }

    // Comparing with exactly zero works because the last ramp step assigns the target itself. A
    // source just swapped in is not taken for a finished one, as its first gain step has already
    // left zero.
    if (mPlaying.load(std::memory_order_acquire) && mGain.getCurrentValue() == 0.0f)
    {
        // The faded-out source leaves the audio thread here, so the clean-up can delete it.
        // While an earlier one still waits for the clean-up, this one waits in place.
        if (mCurrent != nullptr && !mFinished.load(std::memory_order_acquire) && mFinishedSource == nullptr)
            mFinishedSource = std::move(mCurrent);
        if (mCurrent == nullptr)
        {
            // Set before mPlaying is cleared: in the other order CleanUp could find both flags
            // false and report that nothing is left while a source still waits for deletion.
            mFinished.exchange(true);
            mPlaying.exchange(false);
        }
    }
}

bool StreamingAudioReader::CleanUp()
{
    // In the other states the pending slot may be in the audio thread's hands, so it is left for a
    // later call.
    if (mHandOver.load(std::memory_order_acquire) == kIdle && mPending != nullptr)
    {
        mPending.reset();
        StopIdleThreads();
    }
    if (mFinished.load(std::memory_order_acquire))
    {
        mFinishedSource.reset();
        StopIdleThreads();
        // Cleared last: while it is set the render keeps away from mFinishedSource and cannot move
        // another source in during the deletion.
        mFinished.exchange(false);
    }
    return mHandOver.load(std::memory_order_acquire) == kIdle && mPending == nullptr && !IsPlaying() &&
           !IsFinished();
}

void StreamingAudioReader::StopIdleThreads()
{
    for (auto& thread : mThreads)
        if (thread->getNumClients() == 0 && thread->isThreadRunning())
            thread->stopThread(-1);
}

} // namespace Corvell::WrapperLib
