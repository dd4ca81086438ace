#pragma once

#include <cstdint>

namespace Corvell::JuceCorvellLib
{

/** The message-thread end of an engine feedback stream: the samples queued since the last read
    and the rate they were produced at. The engine's ring (FeedbackStream) lives on the plug-in
    side, so the editor widgets read it through this interface.
    @code
    std::uint32_t got = reader.Read(buffer.data(), static_cast<std::uint32_t>(buffer.size()));
    @endcode */
class IFeedbackStreamReader
{
public:
    virtual ~IFeedbackStreamReader() = default;

    /** Copies at most `count` queued samples; the number copied. Never waits. */
    virtual std::uint32_t Read(float* destination, std::uint32_t count) noexcept = 0;
    virtual float GetSampleRate() const noexcept = 0;
};

/** The face of a stream data parameter's controller: the stream its value names. */
class IStreamDataController
{
public:
    virtual ~IStreamDataController() = default;

    /** Null while the parameter holds no stream. */
    virtual IFeedbackStreamReader* GetFeedbackStream() const = 0;
};

/** Any ring with Read and GetSampleRate (the engine's FeedbackStream) seen as a reader.
    @code
    FeedbackStreamReader<FeedbackStream> reader(stream);
    @endcode */
template <class Stream>
class FeedbackStreamReader final : public IFeedbackStreamReader
{
public:
    explicit FeedbackStreamReader(Stream& stream) noexcept : mStream(stream) {}

    std::uint32_t Read(float* destination, std::uint32_t count) noexcept override
    {
        return mStream.Read(destination, count);
    }
    float GetSampleRate() const noexcept override { return mStream.GetSampleRate(); }

private:
    Stream& mStream;
};

} // namespace Corvell::JuceCorvellLib
