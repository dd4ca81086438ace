/*
 * Drives a reader that mixes a streamed MP3 into the output, mostly on one thread, with calls to
 * Render standing in for audio blocks. SetPlaying opens a source and raises a start or stop flag,
 * the next render takes the flag and moves the gain, and CleanUp releases what the audio side has
 * let go. Prepare has to come before a start. Since the MP3 used is silent, the checks look at
 * flags, gain and the untouched output level, not at sound.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/SilentMp3.h"
#include "tests/support/TestEnvironment.h"
#include "wrapperlib/src/CorvellProcessor/StreamingAudioReader.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using Corvell::WrapperLib::StreamingAudioReader;
using KeystrandTest::WriteSilentMp3;

constexpr int kBlock = 64;

/** Two output channels that start at a known level, so any write shows. */
struct Output
{
    explicit Output(float level = 0.25f)
    {
        // Two blocks long, so that a render of twice the prepared length still stays inside the
        // buffers. The default level is not 0 because silence written over it would then go
        // unseen.
        left.assign(kBlock * 2, level);
        right.assign(kBlock * 2, level);
        pointers = { left.data(), right.data() };
    }
    std::vector<float> left, right;
    std::array<float*, 2> pointers {};
    bool Untouched(float level = 0.25f) const
    {
        for (size_t i = 0; i < left.size(); ++i)
            if (left[i] != level || right[i] != level)
                return false;
        return true;
    }
};

class StreamingAudioReaderTest : public ::testing::Test
{
protected:
    StreamingAudioReaderTest() : mFolder(KeystrandTest::MakeTempFolder("streaming")) {}

    void Render(int samples = kBlock) { mReader.RenderStreamingAudio(mOutput.pointers.data(), 2, samples); }

    std::filesystem::path mFolder;
    StreamingAudioReader mReader;
    Output mOutput;
};

TEST_F(StreamingAudioReaderTest, StopWhileIdleOnlyRaisesTheStopFlag)
{
    mReader.Prepare(44100.0, kBlock);
    mReader.SetPlaying(false);
    EXPECT_TRUE(mReader.IsStopRequested());
    EXPECT_FALSE(mReader.IsStartRequested());

    // The render consumes the stop flag; with nothing playing it does not count as finished, and
    // CleanUp has nothing to wait for.
    Render();
    EXPECT_FALSE(mReader.IsStopRequested());
    EXPECT_FALSE(mReader.IsPlaying());
    EXPECT_FALSE(mReader.IsFinished());
    EXPECT_TRUE(mOutput.Untouched());
    EXPECT_TRUE(mReader.CleanUp());
}

TEST_F(StreamingAudioReaderTest, AcceptsOnlyHttpsAndLocalFiles)
{
    // The scheme is matched without regard to case, and a plain path has to be absolute: demo.mp3
    // alone and the empty string are refused.
    struct Case
    {
        std::string url;
        bool accepted;
    };
    const Case cases[] = {
        { "https://example.org/demo.mp3", true },
        { "HTTPS://example.org/demo.mp3", true },
        { "file:///tmp/demo.mp3", true },
        { "/tmp/demo.mp3", true },
        { "http://example.org/demo.mp3", false },
        { "ftp://example.org/demo.mp3", false },
        { "smb://server/share/demo.mp3", false },
        { "demo.mp3", false },
        { "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(StreamingAudioReader::IsAcceptedUrl(c.url), c.accepted) << c.url;
}

TEST_F(StreamingAudioReaderTest, RefusedOrFailedStartsStopPlaybackAndPrepareNothing)
{
    std::ofstream(mFolder / "notes.txt") << "not an mp3 stream at all";
    struct Case
    {
        std::string url;
        const char* logged; // empty: the failure is silent
    };
    // Refused schemes and a file that is not MP3 are logged, while a connection or file that
    // cannot be opened fails silently.
    const Case cases[] = {
        { "http://example.org/demo.mp3", "Refused audio stream url (only https and local files are read): http://" },
        { "ftp://example.org/demo.mp3", "Refused audio stream url" },
        { "https://127.0.0.1:1/unreachable.mp3", "" },
        { (mFolder / "missing.mp3").string(), "" },
        { (mFolder / "notes.txt").string(),
          "Cannot read audio stream from url " },
    };
    mReader.Prepare(44100.0, kBlock);
    for (const auto& c : cases)
    {
        KeystrandTest::LogCapture log({ "web error" });
        mReader.SetUrl(c.url);
        mReader.SetPlaying(true);
        // The checks come before any render, so the source is opened inside SetPlaying, and a
        // failure there raises the stop flag in place of the start flag.
        EXPECT_TRUE(mReader.IsStopRequested()) << c.url;
        EXPECT_FALSE(mReader.IsStartRequested()) << c.url;
        EXPECT_FALSE(mReader.HasPendingSource()) << c.url;
        if (*c.logged != '\0')
            EXPECT_TRUE(log.HasLine("web", "error", c.logged)) << c.url << "\n" << log.AllLines();
        else
            EXPECT_EQ(log.Count("| web"), 0u) << c.url << "\n" << log.AllLines();
        // Takes the stop flag, so that the next case can pass only through a flag of its own.
        Render();
        EXPECT_FALSE(mReader.IsPlaying());
    }
    EXPECT_TRUE(mOutput.Untouched());
}

TEST_F(StreamingAudioReaderTest, NonMp3StreamErrorCarriesTheStatusCode)
{
    std::ofstream(mFolder / "notes.txt") << "plain text";
    KeystrandTest::LogCapture log({ "web error" });
    mReader.Prepare(44100.0, kBlock);
    mReader.SetUrl((mFolder / "notes.txt").string());
    mReader.SetPlaying(true);
    EXPECT_TRUE(log.HasLine("web", "error", " | Error code: -1")) << log.AllLines();
}

TEST_F(StreamingAudioReaderTest, UnpreparedReaderRefusesToStart)
{
    KeystrandTest::LogCapture log({ "web error" });
    // The file is a proper MP3, so the missing Prepare is the only reason left for the refusal.
    mReader.SetUrl(WriteSilentMp3(mFolder));
    mReader.SetPlaying(true);
    EXPECT_TRUE(mReader.IsStopRequested());
    EXPECT_FALSE(mReader.HasPendingSource());
    EXPECT_TRUE(log.HasLine("web", "error", "has not been prepared")) << log.AllLines();
}

TEST_F(StreamingAudioReaderTest, RenderWithoutSourceLeavesTheOutputAlone)
{
    mReader.Prepare(44100.0, kBlock);
    Render();
    mReader.RenderStreamingAudio(nullptr, 0, kBlock);
    EXPECT_TRUE(mOutput.Untouched());
    EXPECT_FALSE(mReader.IsPlaying());
}

TEST_F(StreamingAudioReaderTest, ChangingTheUrlOnlyStoresIt)
{
    mReader.Prepare(44100.0, kBlock);
    mReader.SetUrl("https://example.org/other.mp3");
    EXPECT_EQ(mReader.GetUrl(), "https://example.org/other.mp3");
    EXPECT_FALSE(mReader.IsStartRequested());
    EXPECT_FALSE(mReader.HasPendingSource());
}

//==============================================================================
// A local MP3 of silence drives the whole state machine; it shows no sound, only states.

TEST_F(StreamingAudioReaderTest, WithoutRampAStartPlaysAtOnceAndAStopEndsInTheNextBlock)
{
    mReader.Prepare(44100.0, kBlock);
    mReader.SetUrl(WriteSilentMp3(mFolder));
    mReader.SetPlaying(true);
    ASSERT_TRUE(mReader.IsStartRequested());
    ASSERT_TRUE(mReader.HasPendingSource());

    // With no ramp given, one render takes the start and reaches full gain, and one more after the
    // stop brings it to 0.
    Render();
    EXPECT_FALSE(mReader.IsStartRequested());
    EXPECT_TRUE(mReader.IsPlaying());
    EXPECT_FLOAT_EQ(mReader.GetGain(), 1.0f);
    EXPECT_TRUE(mOutput.Untouched()) << "silence is added, nothing is overwritten";
    EXPECT_FALSE(mReader.CleanUp()) << "still playing";

    mReader.SetPlaying(false);
    Render();
    EXPECT_FLOAT_EQ(mReader.GetGain(), 0.0f);
    EXPECT_TRUE(mReader.IsFinished());
    EXPECT_FALSE(mReader.IsPlaying());

    // CleanUp answers true once playback has ended and also clears the finished state, so the next
    // render starts from idle.
    EXPECT_TRUE(mReader.CleanUp());
    EXPECT_FALSE(mReader.IsFinished());
    Render();
    EXPECT_FALSE(mReader.IsPlaying()) << "the source is gone";
}

TEST_F(StreamingAudioReaderTest, GainRampsOneStepPerBlock)
{
    // A ramp of 4 blocks moves the gain by 1/4 per render, up to 1 and back to 0. Quarters are
    // exact in float, so the lists can be compared for equality.
    mReader.Prepare(44100.0, kBlock, 4);
    mReader.SetUrl(WriteSilentMp3(mFolder));
    mReader.SetPlaying(true);

    std::vector<float> gains;
    for (int block = 0; block < 5; ++block)
    {
        Render();
        gains.push_back(mReader.GetGain());
    }
    EXPECT_EQ(gains, (std::vector<float> { 0.25f, 0.5f, 0.75f, 1.0f, 1.0f }));

    mReader.SetPlaying(false);
    gains.clear();
    for (int block = 0; block < 4; ++block)
    {
        EXPECT_FALSE(mReader.IsFinished());
        Render();
        gains.push_back(mReader.GetGain());
    }
    EXPECT_EQ(gains, (std::vector<float> { 0.75f, 0.5f, 0.25f, 0.0f }));
    EXPECT_TRUE(mReader.IsFinished());
    EXPECT_TRUE(mReader.CleanUp());
}

TEST_F(StreamingAudioReaderTest, RestartRetiresThePlayingSourceForTheCleanUp)
{
    mReader.Prepare(44100.0, kBlock);
    mReader.SetUrl(WriteSilentMp3(mFolder));
    mReader.SetPlaying(true);
    Render();

    mReader.SetPlaying(true); // a new address, for instance
    mReader.SetPlaying(true); // replaced again before the audio thread took it
    // The render takes the waiting source and leaves the one it was playing in the same place,
    // which is why HasPendingSource is still true. CleanUp then releases it but answers false
    // because playback goes on.
    Render();
    EXPECT_TRUE(mReader.IsPlaying());
    EXPECT_TRUE(mReader.HasPendingSource()) << "the retired source waits for the clean-up";
    EXPECT_FALSE(mReader.CleanUp());
    EXPECT_FALSE(mReader.HasPendingSource());
    EXPECT_FLOAT_EQ(mReader.GetGain(), 1.0f) << "a restart does not fade";
}

TEST_F(StreamingAudioReaderTest, BlockLongerThanPreparedRendersNothing)
{
    mReader.Prepare(44100.0, kBlock);
    mReader.SetUrl(WriteSilentMp3(mFolder));
    mReader.SetPlaying(true);
    // 128 samples exceed the prepared 64: the start is still taken but no audio is mixed.
    Render(kBlock * 2);
    EXPECT_TRUE(mReader.IsPlaying()) << "the state still moves on";
    EXPECT_TRUE(mOutput.Untouched());

    float mono[kBlock] = {};
    // Just one pointer exists, so a reader that assumed a second channel would read past the
    // array.
    float* one[] = { mono };
    mReader.RenderStreamingAudio(one, 1, kBlock);
    for (float sample : mono)
        EXPECT_FLOAT_EQ(sample, 0.0f);
}

TEST_F(StreamingAudioReaderTest, StartsAndStopsWhileTheAudioThreadRenders)
{
    mReader.Prepare(44100.0, kBlock, 2);
    mReader.SetUrl(WriteSilentMp3(mFolder, 8));

    std::atomic<bool> running { true };
    std::thread audio([&] {
        Output output(0.0f);
        while (running.load())
            mReader.RenderStreamingAudio(output.pointers.data(), 2, kBlock);
    });
    for (int cycle = 0; cycle < 100; ++cycle)
    {
        // The second start replaces a source the audio thread may or may not have taken, and the
        // stop can cut into the fade, so the cycles hit the hand-over in different states.
        mReader.SetPlaying(true);
        mReader.SetPlaying(true);
        mReader.CleanUp();
        mReader.SetPlaying(false);
        mReader.CleanUp();
    }
    running = false;
    audio.join();

    // Single-threaded from here: let the fade end and everything be released.
    mReader.SetPlaying(false);
    // The fade takes 2 blocks, so 4 renders end it from any gain and also take a flag still
    // waiting.
    for (int block = 0; block < 4; ++block)
        Render();
    mReader.CleanUp();
    EXPECT_TRUE(mReader.CleanUp());
    EXPECT_FALSE(mReader.IsPlaying());
    EXPECT_FALSE(mReader.HasPendingSource());
}

} // namespace
