/*
 * Starts the headless host tool through the shell and judges it by its exit code, its printed text
 * and the WAV file it leaves. The parameterized tests play the built-in phrase and a small MIDI
 * file built in memory through the bundle under test. The plain tests cover runs that must fail
 * and, where a module bundle is configured, a preset that must lower the peak level. Output goes
 * to temporary folders, and the printed text is attached to the expectations on a run, so that a
 * failure shows what the host said.
 */
#include "tests/module/ModuleTestSupport.h"

#ifdef KEYSTRAND_HOST_TOOL

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace KeystrandTest
{
namespace
{

// The arguments reach the shell as they stand, so a caller passes paths through Quoted; "one
// note.mid" would otherwise split at its space.
CommandRun RunHost(const std::string& arguments)
{
    return RunCommand(ShellQuoted(KEYSTRAND_HOST_TOOL) + " " + arguments);
}

std::string Quoted(const std::filesystem::path& path)
{
    return ShellQuoted(path.string());
}

std::string ReadFile(const std::filesystem::path& path)
{
    // Binary mode keeps the byte count exact, which the size checks rely on. A file that cannot be
    // opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/** Format 0, 480 ticks a quarter at the default 120 bpm: middle C for one quarter (0.5 s). */
std::string OneNoteMidiFile()
{
    // The note's length is the delta time 0x83 0x60: 3 × 128 + 96 = 480 ticks, one quarter. The
    // track length 13 is the sum of the three events below it, 4 + 5 + 4 bytes, and must follow
    // any change to them.
    const unsigned char bytes[] = { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,
                                    'M', 'T', 'r', 'k', 0, 0, 0, 13,
                                    0x00, 0x90, 0x3C, 0x64,
                                    0x83, 0x60, 0x80, 0x3C, 0x40,
                                    0x00, 0xFF, 0x2F, 0x00 };
    // The explicit length matters: the data holds zero bytes, at which a plain C string would end.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof(bytes));
}

class HeadlessHostTest : public ModuleTest
{
protected:
    std::filesystem::path mFolder = MakeTempFolder("headless-host");
};

TEST_P(HeadlessHostTest, PlaysThePhraseIntoAWavFile)
{
    const auto wav = mFolder / "phrase.wav";
    const CommandRun run = RunHost(Quoted(GetParam().bundle) + " --out " + Quoted(wav));
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_NE(run.output.find("class   0: \"Audio Module Class\" Keystrand"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("class   1: \"Plugin Compatibility Class\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("parameters: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("rendering 100%"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("wrote " + wav.string()), std::string::npos) << run.output;

    const std::string file = ReadFile(wav);
    // Stops the test here on a short file, since substr(8, 4) throws when there are fewer than 8
    // bytes.
    ASSERT_GT(file.size(), 44u);
    EXPECT_EQ(file.substr(0, 4), "RIFF");
    EXPECT_EQ(file.substr(8, 4), "WAVE");
}

TEST_P(HeadlessHostTest, PlaysAMidiFileForItsLengthAndTail)
{
    const auto midi = mFolder / "one note.mid";
    std::ofstream(midi, std::ios::binary) << OneNoteMidiFile();
    const auto wav = mFolder / "one note.wav";
    const CommandRun run = RunHost(Quoted(GetParam().bundle) + " --midi " + Quoted(midi) + " --seconds 0.5 --out " +
                                Quoted(wav) + " --block 256");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // 0.5 s of note and 0.5 s of tail, stereo, 24-bit: 1 s × 44100 × 6 bytes and a header.
    const size_t size = ReadFile(wav).size();
    // The upper bound adds 256 bytes of room for the header and 256 frames × 6 bytes = 1536 for a
    // last block that runs past the end.
    EXPECT_GE(size, 264600u);
    EXPECT_LT(size, 264600u + 256u + 1536u) << "one block more at most";
}

TEST(HeadlessHost, FailuresExitWithAMessage)
{
    const auto folder = MakeTempFolder("headless-host-failures");
    const auto notMidi = folder / "not.mid";
    std::ofstream(notMidi) << "this is text";
    struct Case
    {
        const char* name;
        std::string arguments;
        int exitCode;
        const char* message;
    };
    // Problems with files exit with 1, problems with the command line with 2. The two MIDI cases
    // also name a missing bundle, so their messages show that the MIDI file is examined before the
    // bundle.
    const Case cases[] = {
        { "missing bundle", Quoted(folder / "missing.vst3"), 1, "no module library" },
        { "MIDI file that is not one", Quoted(folder / "missing.vst3") + " --midi " + Quoted(notMidi), 1,
          "not a standard MIDI file" },
        { "missing MIDI file", Quoted(folder / "missing.vst3") + " --midi " + Quoted(folder / "none.mid"), 1, "MIDI file not found" },
        { "unknown option", "--loud", 2, "unknown option --loud" },
        { "option without value", "--out", 2, "--out needs a value" },
        { "block size out of range", "--block 0", 2, "--block takes a number" },
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.name);
        const CommandRun run = RunHost(item.arguments);
        EXPECT_EQ(run.exitCode, item.exitCode) << run.output;
        EXPECT_NE(run.output.find(item.message), std::string::npos) << run.output;
    }
}

#ifdef KEYSTRAND_MODULE_BUNDLE
/** The "peak -8.0 dBFS" figure of a run's last line. */
double PeakOf(const std::string& output)
{
    // Searches from the end to get the last figure and skips the five characters of "peak ".
    // Without a figure the result is 0.0.
    const size_t at = output.rfind("peak ");
    return at == std::string::npos ? 0.0 : std::strtod(output.c_str() + at + 5, nullptr);
}

TEST(HeadlessHost, APresetLoadedBeforePlayingChangesTheSound)
{
    const auto folder = MakeTempFolder("headless-host-preset");
    const std::string bundle = Quoted(KEYSTRAND_MODULE_BUNDLE);
    const std::filesystem::path preset = std::filesystem::path(KEYSTRAND_SOURCE_DIR) / "resources" / "presets" / "Factory" / "Soft Bell";
    const CommandRun plain = RunHost(bundle + " --seconds 0.5 --out " + Quoted(folder / "plain.wav"));
    const CommandRun soft = RunHost(bundle + " --seconds 0.5 --preset " + Quoted(preset) + " --out " + Quoted(folder / "soft.wav"));
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    ASSERT_EQ(soft.exitCode, 0) << soft.output;
    // The leading ": " keeps a count such as "10 parameter values changed" from matching.
    EXPECT_EQ(soft.output.find(": 0 parameter values changed"), std::string::npos) << soft.output;
    // The preset's volume is half the default's: well over 3 dB quieter.
    EXPECT_LT(PeakOf(soft.output), PeakOf(plain.output) - 3.0) << plain.output << soft.output;

    const CommandRun missing = RunHost(bundle + " --preset " + Quoted(folder / "none") + " --out " + Quoted(folder / "x.wav"));
    EXPECT_EQ(missing.exitCode, 1) << missing.output;
    EXPECT_NE(missing.output.find("cannot read the preset"), std::string::npos) << missing.output;
}
#endif

KEYSTRAND_INSTANTIATE_MODULE_TEST(HeadlessHostTest);

} // namespace
} // namespace KeystrandTest

#endif // KEYSTRAND_HOST_TOOL
