// keystrand_host: a headless VST3 host. Loads a bundle, lists its classes and parameters, plays
// a phrase or a MIDI file through the instrument and writes the audio to a WAV file, or draws
// the instrument's editor into a PNG file.

#include "tools/keystrand_host/HostSession.h"
#include "tools/keystrand_host/NoteSchedule.h"
#include "tools/modulehost/ModuleLoader.h"

#include "platform/vst3/IEditorSnapshot.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include <unistd.h>

namespace
{

// What the command line asks for. A set editorPng selects the drawing mode, in which midi, out and
// render are parsed but not used. scalePercent stays empty unless given, so that --scale without
// --editor-png can be refused.
struct Options
{
    std::filesystem::path bundle;
    std::optional<std::filesystem::path> midi;
    std::optional<std::filesystem::path> preset;
    std::filesystem::path out = "keystrand.wav";
    Corvell::Tools::RenderSettings render;
    std::optional<std::filesystem::path> editorPng;
    std::optional<int> scalePercent;
};

// KEYSTRAND_DEFAULT_BUNDLE has to be a string literal, since it is joined to its neighbours here.
// The defaults and the scale range are typed out in this text, so a change to RenderSettings,
// Options or IEditorSnapshot has to be repeated here.
constexpr const char* kUsage =
    "usage: keystrand_host [BUNDLE] [--preset FILE] [--midi FILE] [--out FILE] [--rate HZ] [--block SAMPLES] [--seconds TAIL]\n"
    "                      [--hold SECONDS]\n"
    "       keystrand_host [BUNDLE] [--preset FILE] --editor-png FILE [--scale PERCENT]\n"
    "  BUNDLE     a .vst3 bundle folder or the module file"
#ifdef KEYSTRAND_DEFAULT_BUNDLE
    " (default: " KEYSTRAND_DEFAULT_BUNDLE ")"
#endif
    "\n"
    "  --preset   load this preset file before playing\n"
    "  --midi     play this standard MIDI file instead of the built-in phrase\n"
    "  --out      the WAV file to write (default: keystrand.wav)\n"
    "  --rate     sample rate (default 44100)\n"
    "  --block    block size in samples (default 512)\n"
    "  --seconds  time rendered after the last note (default 2)\n"
    "  --hold     then keep the instance processing in real time for this long, for the\n"
    "             console (KEYSTRAND_CONSOLE=1); not written to the WAV file (default 0)\n"
    "  --editor-png  draw the editor in software into this PNG file instead of playing;\n"
    "             no display is needed\n"
    "  --scale    the picture's size in percent of the editor's (10 to 400, default 100)\n"
    "  --help, -h this text\n";

// A mistake in the command line, which main answers with the usage text. It derives from
// std::runtime_error, so its handler has to stand before the one for std::exception.
class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

double ParseNumber(const std::string& option, const char* text, double low, double high)
{
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // end == text means no number was found, and a character left at end means trailing text, as
    // in 48k. The range test is written as a negation so that nan, which strtod accepts, fails it
    // too.
    if (end == text || *end != 0 || !(value >= low && value <= high))
        throw UsageError(option + " takes a number from " + std::to_string(low) + " to " + std::to_string(high));
    return value;
}

int ParseInteger(const std::string& option, const char* text, int low, int high)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // The range is checked while the value is still a long, before the cast to int could change
    // it. strtol clamps a number too big for long to the type's limit.
    if (end == text || *end != 0 || value < low || value > high)
        throw UsageError(option + " takes a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    return static_cast<int>(value);
}

Options ParseOptions(int argc, char** argv)
{
    Options options;
    for (int index = 1; index < argc; ++index)
    {
        const std::string argument = argv[index];
        // Takes the next argument and moves index past it, so the loop doesn't read it as an
        // option. A value may start with a dash: --seconds -1 gets as far as ParseNumber and fails
        // the range there.
        auto value = [&]() -> const char* {
            if (index + 1 >= argc)
                throw UsageError(argument + " needs a value");
            return argv[++index];
        };
        if (argument == "--help" || argument == "-h")
        {
            std::cout << kUsage;
            std::exit(0);
        }
        else if (argument == "--preset")
            options.preset = value();
        else if (argument == "--midi")
            options.midi = value();
        else if (argument == "--out")
            options.out = value();
        else if (argument == "--rate")
            options.render.sampleRate = ParseNumber(argument, value(), 8000, 384000);
        else if (argument == "--block")
            options.render.blockSize = static_cast<int>(ParseNumber(argument, value(), 1, 8192));
        else if (argument == "--seconds")
            options.render.tailSeconds = ParseNumber(argument, value(), 0, 60);
        else if (argument == "--hold")
            options.render.holdSeconds = ParseNumber(argument, value(), 0, 86400);
        else if (argument == "--editor-png")
            options.editorPng = value();
        else if (argument == "--scale")
            options.scalePercent = ParseInteger(argument, value(), Corvell::IEditorSnapshot::kMinScalePercent,
                                                Corvell::IEditorSnapshot::kMaxScalePercent);
        else if (!argument.empty() && argument[0] == '-')
            throw UsageError("unknown option " + argument);
        else if (options.bundle.empty())
            options.bundle = argument;
        else
            throw UsageError("only one bundle can be played");
    }
#ifdef KEYSTRAND_DEFAULT_BUNDLE
    // Filled in only after the loop, so a bundle named on the command line isn't counted as a
    // second one.
    if (options.bundle.empty())
        options.bundle = KEYSTRAND_DEFAULT_BUNDLE;
#endif
    // Checked after the loop so that the two options may come in either order.
    if (options.scalePercent && !options.editorPng)
        throw UsageError("--scale needs --editor-png");
    if (options.bundle.empty())
        throw UsageError("no bundle given");
    return options;
}

void WriteWav(const Corvell::Tools::RenderedAudio& audio, const std::filesystem::path& path)
{
    const juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile(
        juce::String::fromUTF8(path.string().c_str()));
    if (!file.getParentDirectory().createDirectory())
        throw std::runtime_error("cannot create the folder of " + path.string());
    // FileOutputStream appends to a file that exists, so an old recording has to go first.
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    if (!stream->openedOk())
        throw std::runtime_error("cannot write " + path.string());

    juce::WavAudioFormat wav;
    const int channels = static_cast<int>(audio.channels.size());
    // On success the writer takes over the stream; on failure it stays with the unique_ptr. Hence
    // get() here and release() only after the null check: releasing sooner would leak the stream
    // on failure, and not releasing would delete it twice.
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(stream.get(), audio.sampleRate, static_cast<unsigned>(channels), 24, {}, 0));
    if (writer == nullptr)
        throw std::runtime_error("cannot write a WAV file with " + std::to_string(channels) + " channels");
    stream.release(); // the writer owns the stream now

    std::vector<const float*> pointers;
    for (const auto& channel : audio.channels)
        pointers.push_back(channel.data());
    // The first channel sets the frame count, so the others must be at least as long.
    const int frames = audio.channels.empty() ? 0 : static_cast<int>(audio.channels[0].size());
    if (!writer->writeFromFloatArrays(pointers.data(), channels, frames))
        throw std::runtime_error("writing " + path.string() + " failed");
}

/** Text needs fonts: without any, JUCE draws none and says nothing. This process's JUCE looks
    where the module's does (JUCE_FONT_PATH, then the system's font folders). */
void WarnWithoutFonts()
{
    if (juce::Font::findAllTypefaceNames().isEmpty())
        std::cerr << "keystrand_host: warning: no fonts found (install fonts-dejavu-core, or point JUCE_FONT_PATH "
                     "at a folder of fonts): the picture shows no text\n";
}

// module is declared before session, so session is destroyed first, while the module its instance
// came from is still there. A failing step leaves as an exception, which main turns into an exit
// code.
int DrawEditor(const Options& options)
{
    Corvell::Tools::ModuleLoader module(options.bundle);
    Corvell::Tools::HostSession::PrintClasses(module, std::cout);
    Corvell::Tools::HostSession session(module);
    if (options.preset)
        session.LoadPreset(*options.preset, std::cout);
    WarnWithoutFonts();
    const Corvell::Tools::PictureSize size = session.WriteEditorPng(*options.editorPng, options.scalePercent.value_or(100));
    std::cout << "wrote " << std::filesystem::absolute(*options.editorPng).string() << " (" << size.width << " x "
              << size.height << " pixels)\n";
    return 0;
}

} // namespace

// Exit codes: 0 for success or --help, 1 for a failure at run time, 2 for a wrong command line, 3
// when the audio is silent.
int main(int argc, char** argv)
{
    try
    {
        const Options options = ParseOptions(argc, argv);
        if (options.editorPng)
            return DrawEditor(options);
        // Read before the bundle is loaded, so a bad MIDI file ends the run without starting the
        // plug-in.
        const Corvell::Tools::NoteSchedule schedule =
            options.midi ? Corvell::Tools::ReadMidiFile(*options.midi) : Corvell::Tools::MakeDefaultPhrase();

        Corvell::Tools::ModuleLoader module(options.bundle);
        Corvell::Tools::HostSession::PrintClasses(module, std::cout);

        // Declared outside the block so the samples outlast the session, which is taken down
        // before the WAV file is written.
        Corvell::Tools::RenderedAudio audio;
        {
            Corvell::Tools::HostSession session(module);
            session.PrintParameters(std::cout, 32);
            if (options.preset)
                session.LoadPreset(*options.preset, std::cout);

            // One line redrawn on a terminal; a line per quarter when the output is kept.
            const bool terminal = isatty(STDOUT_FILENO) != 0;
            const int step = terminal ? 5 : 25;
            // Starting one step below zero lets the first call print even at 0%: 0 - (-5) is not
            // less than 5.
            int shownPercent = -step;
            // For the built-in phrase and the default tail this is 3.5 + 2.0 = 5.5 s; the hold
            // time isn't part of it.
            const juce::String total(schedule.length + options.render.tailSeconds, 1);
            audio = session.Render(schedule, options.render, [&](double done) {
                const int percent = static_cast<int>(done * 100.0);
                // With a step of 25, once 25% is shown, 26 to 49 print nothing and 50 does. 100%
                // is let through whatever the distance.
                if (percent - shownPercent < step && percent < 100)
                    return;
                shownPercent = percent;
                std::cout << (terminal ? "\r" : "") << "rendering " << percent << "% of " << total << " s"
                          << (terminal ? "" : "\n") << std::flush;
                // Announced from inside the callback because Render returns only when the hold is
                // over.
                if (percent >= 100 && options.render.holdSeconds > 0)
                    std::cout << (terminal ? "\n" : "") << "holding for " << juce::String(options.render.holdSeconds, 1)
                              << " s in real time" << (terminal ? "" : "\n") << std::flush;
            });
            if (terminal)
                std::cout << "\n";
        }

        WriteWav(audio, options.out);
        const double seconds = audio.channels.empty() ? 0.0 : audio.channels[0].size() / audio.sampleRate;
        // A peak of 0.5 gives about -6.0 dBFS. Zero is handled apart, as it has no finite
        // logarithm.
        const double peakDb = audio.peak > 0.0f ? 20.0 * std::log10(audio.peak) : -INFINITY;
        std::cout << "wrote " << std::filesystem::absolute(options.out).string() << " (" << juce::String(seconds, 2)
                  << " s, " << audio.channels.size() << " channels, peak " << juce::String(peakDb, 1) << " dBFS)\n";
        // The WAV file is already written at this point, so a silent result still leaves a file
        // behind.
        if (audio.peak <= 0.0f)
        {
            std::cerr << "keystrand_host: error: the plug-in rendered only silence\n";
            return 3;
        }
        return 0;
    }
    catch (const UsageError& error)
    {
        std::cerr << "keystrand_host: " << error.what() << "\n" << kUsage;
        return 2;
    }
    catch (const std::exception& error)
    {
        std::cerr << "keystrand_host: error: " << error.what() << "\n";
        return 1;
    }
}
