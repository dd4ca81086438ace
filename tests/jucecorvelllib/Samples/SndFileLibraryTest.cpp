/*
 * Checks the run-time binding of libsndfile and the two readers built on it: SampleFile, which
 * splits a file into channels, and ReadWavetableFile, which reads whole cycles. The binding tests
 * make their own SndFileLibrary objects wherever loading fails or goes wrong, so the shared
 * instance keeps its entry points for the others. The reader tests write audio files with known
 * sample values, read them back and compare frame by frame. Several outputs start with marker
 * values, which show whether a call wrote them or left them alone.
 */
#include "jucecorvelllib/src/Samples/SndFileLibrary.h"

#include "tests/jucecorvelllib/Samples/AudioFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

namespace
{
class SampleFileTest : public ::testing::Test
{
protected:
    // This uses EXPECT_TRUE because the ASSERT macros return without a value and do not compile in
    // a function that returns one. A failed write is reported here, and the test still goes on
    // with the path.
    std::filesystem::path Fixture(const char* name, int format, int channels, int64_t frames, int rate = 44100)
    {
        const auto path = mFolder / name;
        EXPECT_TRUE(WriteAudioFixture(path, format, channels, frames, rate)) << path;
        return path;
    }

    std::filesystem::path mFolder = MakeTempFolder("sample-file");
};
} // namespace

TEST(SndFileLibrary, BindsTheSystemLibraryBySoname)
{
    SndFileLibrary& library = SndFileLibrary::Instance();
    EXPECT_TRUE(library.IsLoaded());
    EXPECT_EQ(&library, &SndFileLibrary::Instance()) << "one table per process";
    // An entry point that was not found stays empty and converts to false, so this loop proves
    // that each one listed was bound.
    for (const bool bound : { bool(library.sf_open), bool(library.sf_close), bool(library.sf_readf_float),
                              bool(library.sf_seek), bool(library.sf_strerror), bool(library.sf_write_sync),
                              bool(library.sf_writef_float), bool(library.sf_get_chunk_iterator),
                              bool(library.sf_get_chunk_size), bool(library.sf_get_chunk_data),
                              bool(library.sf_open_virtual), bool(library.sf_command), bool(library.sf_readf_short) })
        EXPECT_TRUE(bound);
    EXPECT_FALSE(library.sf_wchar_open) << "the Linux library has no wide-character open";
}

TEST(SndFileLibrary, MissingLibraryThrowsWithPathAndReasonThenLoadsOnceInPlace)
{
    SndFileLibrary library;
    const std::string missing = (MakeTempFolder("no-sndfile") / "libsndfile.so.1").string();
    try
    {
        library.Load(missing);
        FAIL() << "loaded a library that does not exist";
    }
    catch (const std::runtime_error& e)
    {
        const std::string prefix = "ERROR : unable to load libsndfile at " + missing + ": ";
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(std::string(e.what()).rfind(prefix, 0), 0u) << e.what();
        EXPECT_GT(std::string(e.what()).size(), prefix.size()) << "the reason follows";
    }
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_FALSE(library.sf_open);

    // The same object must still be usable after the failed attempt. Without an argument, Load
    // picks the library itself.
    library.Load();
    EXPECT_TRUE(library.IsLoaded());
    EXPECT_TRUE(library.sf_open);
}

TEST(SndFileLibrary, MissingEntryPointsStayEmptyAndFailOnlyWhenCalled)
{
    SndFileLibrary library;
    library.Load("libm.so.6"); // loads, but exports none of the entry points
    // Being loaded says only that a library was opened, not that it had the expected functions.
    // Code that calls an entry point cannot rely on IsLoaded alone.
    EXPECT_TRUE(library.IsLoaded());
    EXPECT_FALSE(library.sf_open);
    // Calling an empty std::function throws before anything is run, so the null handle is never
    // used.
    EXPECT_THROW(library.sf_close(nullptr), std::bad_function_call);
    library.Unload();
    EXPECT_FALSE(library.IsLoaded());
}

TEST(SampleFile, WithoutAUsableLibraryAnswersCannotReadAndLogs)
{
    const auto folder = MakeTempFolder("sample-file-nolib");
    const auto wav = folder / "a.wav";
    ASSERT_TRUE(WriteAudioFixture(wav, kWavFloat, 1, 100));

    SndFileLibrary unloaded;
    SndFileLibrary withoutEntries;
    withoutEntries.Load("libm.so.6");
    // Two kinds of unusable library: one never loaded, and one loaded without the entry points.
    // SampleFile has to turn both into a plain failure, without letting an exception out.
    for (SndFileLibrary* library : { &unloaded, &withoutEntries })
    {
        LogCapture log({ "audio_engine debug" });
        SampleFile file(*library);
        EXPECT_FALSE(file.Open(wav.string()));
        EXPECT_FALSE(file.IsOpen());
        std::vector<float> left, right;
        EXPECT_FALSE(file.ReadChannels(left, right, 0));
        float buffer[4];
        EXPECT_EQ(file.ReadFrames(buffer, 4), 0);
        // One error line is expected for the open and both reads together, so the reads on a file
        // that is not open add none.
        EXPECT_EQ(log.Count("| audio_engine | error"), 1u) << log.AllLines();
    }
}

TEST_F(SampleFileTest, EmptyPathOpensNothingAndSucceeds)
{
    SampleFile file;
    // An empty path counts as success although nothing is open, so callers must ask IsOpen before
    // they rely on a file.
    EXPECT_TRUE(file.Open(""));
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(SampleFileTest, OpenLogsThePathAndFailuresLeaveNothingOpen)
{
    const auto wav = Fixture("Kick é.wav", kWavFloat, 1, 10);
    const auto garbage = mFolder / "garbage.wav";
    WriteBytes(garbage, "RIFF\x10\x00\x00\x00WAVEfmt "); // header cut inside the format chunk

    LogCapture log({ "audio_engine notice" });
    SampleFile file;
    ASSERT_TRUE(file.Open(wav.string())) << "UTF-8 path";
    EXPECT_TRUE(log.HasLine("audio_engine", "notice", "libsndfile: Opened sample file " + wav.string()))
        << log.AllLines();
    EXPECT_EQ(file.info.frames, 10);
    EXPECT_EQ(file.info.channels, 1);

    // The first pass starts with the good file still open. The last path is a folder, which must
    // fail like a missing file.
    for (const auto& bad : { garbage, mFolder / "missing.wav", mFolder })
    {
        EXPECT_FALSE(file.Open(bad.string())) << bad;
        EXPECT_FALSE(file.IsOpen()) << "the earlier file is closed first";
    }
}

TEST_F(SampleFileTest, ReadChannelsHonoursTheTimeLimit)
{
    struct Case
    {
        const char* name;
        int format;
        int channels;
        int64_t frames;
        // Zero means no limit.
        uint64_t maxMilliseconds;
        size_t expected;
    };
    // The limit becomes frames through the sample rate: 10 ms at 44100 Hz is 441 frames, and 1000
    // ms is 44100. A limit beyond the end gives the whole file, as with 700 frames. In the last
    // row the largest 64-bit value times the rate does not fit into 64 bits, and a wrapped product
    // could cut the file short.
    const Case cases[] = {
        { "stereo-3s.wav", kWavFloat, 2, 3 * 44100, 1000, 44100 },
        { "stereo-3s-all.wav", kWavFloat, 2, 3 * 44100, 0, 3 * 44100 },
        { "stereo-short.aiff", kAiffFloat, 2, 700, 1000, 700 },
        { "mono.wav", kWavFloat, 1, 5000, 0, 5000 },
        { "mono-cut.aiff", kAiffFloat, 1, 5000, 10, 441 },
        { "stereo-odd.wav", kWavFloat, 2, 1025, 0, 1025 }, // a partial last chunk of 512
        { "overflowing-limit.wav", kWavFloat, 2, 700, UINT64_MAX, 700 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SampleFile file;
        ASSERT_TRUE(file.Open(Fixture(c.name, c.format, c.channels, c.frames).string()));
        // The marker in the right channel shows whether a mono read touches it.
        std::vector<float> left, right{ 42.0f };
        ASSERT_TRUE(file.ReadChannels(left, right, c.maxMilliseconds));
        ASSERT_EQ(left.size(), c.expected);
        EXPECT_EQ(left.front(), FixtureSample(0, 0));
        EXPECT_EQ(left.back(), FixtureSample(static_cast<int64_t>(c.expected) - 1, 0));
        if (c.channels == 2)
        {
            ASSERT_EQ(right.size(), c.expected);
            EXPECT_EQ(right[c.expected / 2], FixtureSample(static_cast<int64_t>(c.expected / 2), 1));
        }
        else
        {
            EXPECT_EQ(right, std::vector<float>{ 42.0f }) << "mono leaves the right channel alone";
        }
    }
}

TEST_F(SampleFileTest, ReadChannelsHoldsTheFramesAFileHasNotTheCountItsHeaderClaims)
{
    // A FLAC stream's frame count is a number in its header: a file of a few hundred bytes
    // may claim minutes of audio.
    constexpr int64_t kClaimedFrames = int64_t(1) << 26;
    constexpr int64_t kRealFrames = 1000;
    for (const int channels : { 1, 2 })
    {
        SCOPED_TRACE(channels);
        const auto path = Fixture(channels == 1 ? "claims-mono.flac" : "claims-stereo.flac",
                                  SF_FORMAT_FLAC | SF_FORMAT_PCM_16, channels, kRealFrames);
        std::string bytes;
        {
            std::ifstream in(path, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        // "fLaC", the block header, then the stream information: the total is the low 36 bits
        // of its bytes 10 to 17.
        ASSERT_GT(bytes.size(), 26u);
        ASSERT_EQ(bytes.substr(0, 4), "fLaC");
        uint64_t field = 0;
        // The stream information starts at byte 8, after the four letters and a block header of
        // four bytes, so its bytes 13 to 17 are bytes 21 to 25 of the file. These five bytes make
        // 40 bits, with the most significant first.
        for (size_t i = 21; i < 26; ++i)
            field = (field << 8) | static_cast<unsigned char>(bytes[i]);
        // Only the low 36 bits are replaced. The upper four belong to another header field and
        // must stay, or the file would describe a different format.
        field = (field & ~((uint64_t(1) << 36) - 1)) | static_cast<uint64_t>(kClaimedFrames);
        // Writes the bytes back from 25 down to 21, lowest first. The test compares before it
        // decrements, so the body sees 25 at first and stops after 21.
        for (size_t i = 26; i-- > 21; field >>= 8)
            bytes[i] = static_cast<char>(field & 0xFF);
        WriteBytes(path, bytes);

        SampleFile file;
        ASSERT_TRUE(file.Open(path.string()));
        // If the library did not take over the claimed count, the checks below would prove
        // nothing.
        ASSERT_EQ(file.info.frames, kClaimedFrames);
        std::vector<float> left, right;
        // The read returns false, yet the 1000 frames that were there are kept in the vectors.
        EXPECT_FALSE(file.ReadChannels(left, right, 0)) << "a short read";
        EXPECT_EQ(left.size(), static_cast<size_t>(kRealFrames));
        // The claim is 67108864 frames. Reserving memory for it up front would far exceed this
        // bound of 8388608 floats, so the buffers have to grow with what is really read.
        EXPECT_LT(left.capacity(), static_cast<size_t>(kClaimedFrames / 8));
        EXPECT_LT(right.capacity(), static_cast<size_t>(kClaimedFrames / 8));
        EXPECT_EQ(right.size(), channels == 2 ? static_cast<size_t>(kRealFrames) : 0u);
    }
}

TEST_F(SampleFileTest, ReadChannelsRefusesOtherChannelCountsAndClosedFiles)
{
    SampleFile file;
    std::vector<float> left{ 1.0f }, right{ 2.0f };
    EXPECT_FALSE(file.ReadChannels(left, right, 0)) << "nothing open";
    ASSERT_TRUE(file.Open(Fixture("three.wav", kWavFloat, 3, 100).string()));
    EXPECT_FALSE(file.ReadChannels(left, right, 0));
    // A refused read leaves both vectors as they were, for a closed file as for three channels.
    EXPECT_EQ(left, std::vector<float>{ 1.0f });
    EXPECT_EQ(right, std::vector<float>{ 2.0f });
}

TEST_F(SampleFileTest, WavetableReadsWholeCyclesOfTheLeftChannel)
{
    struct Case
    {
        const char* name;
        int channels;
        int64_t frames;
        bool result;
        int cycles;
    };
    // A cycle is 2048 frames and only whole ones count: 5000 frames give 2 cycles and drop 904.
    // 600000 frames would give 292, but the count is capped at 256. 2047 frames do not fill one
    // cycle, so the call fails.
    const Case cases[] = {
        { "short.wav", 1, 2047, false, 0 },     { "two.wav", 1, 5000, true, 2 },
        { "many.wav", 1, 600000, true, 256 },   { "stereo.wav", 2, 4100, true, 2 },
        { "three-ch.wav", 3, 4096, true, 2 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto path = Fixture(c.name, kWavFloat, c.channels, c.frames);
        // Callers hand a fixed 256-byte buffer: the path ends at its first NUL.
        std::string buffer = path.string();
        // The path has to be shorter than 256 characters, because a longer one would be cut here
        // and lose its ending NUL.
        buffer.resize(256, '\0');
        std::vector<float> samples{ 9.0f, 9.0f };
        // The marker shows that a file which opens but is too short sets the count to 0. A file
        // that cannot be opened leaves it alone, as the next test checks.
        int cycles = -7;
        EXPECT_EQ(ReadWavetableFile(buffer, samples, cycles), c.result);
        EXPECT_EQ(cycles, c.cycles);
        if (!c.result)
            continue;
        ASSERT_EQ(samples.size(), static_cast<size_t>(c.cycles) * 2048);
        // Three channels still give success and a buffer of full size, but it is filled with
        // zeros; the 9.0 markers must be gone.
        if (c.channels == 3)
        {
            EXPECT_EQ(std::count(samples.begin(), samples.end(), 0.0f), static_cast<long>(samples.size()))
                << "other channel counts read nothing";
            continue;
        }
        // Sample i has to equal frame i of channel 0. For the stereo file this fails if
        // interleaved values are copied without skipping the right channel.
        for (const size_t i : { size_t(0), size_t(1), samples.size() / 2, samples.size() - 1 })
            EXPECT_EQ(samples[i], FixtureSample(static_cast<int64_t>(i), 0)) << i;
    }
}

TEST_F(SampleFileTest, WavetableThatCannotBeOpenedLeavesTheCountAlone)
{
    std::vector<float> samples;
    int cycles = 5;
    EXPECT_FALSE(ReadWavetableFile((mFolder / "none.wav").string(), samples, cycles));
    EXPECT_EQ(cycles, 5);
}
