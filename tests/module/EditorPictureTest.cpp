// keystrand_host --editor-png: the product's editor, opened as a host opens it and drawn in
// software into a PNG file, without a display. The probes sit where the editor's background,
// title, labels, a knob and the Waveform slider are; a picture that only has the right size
// fails them.

#include "tests/module/ModuleTestSupport.h"
#include "tests/module/PluginInstance.h"
#include "tests/module/ToolProcess.h"

#include "platform/vst3/IEditorSnapshot.h"

#include "pluginterfaces/gui/iplugview.h"

#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#ifdef KEYSTRAND_HOST_TOOL

namespace KeystrandTest
{
namespace
{

using namespace Steinberg;

/** A decoded PNG file, one 0xAARRGGBB word per pixel. */
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }

    /** Pixels of the rectangle whose red, green and blue are all above `level`. */
    int CountLight(int x, int y, int w, int h, int level) const
    {
        int count = 0;
        for (int row = y; row < y + h; ++row)
            for (int column = x; column < x + w; ++column)
            {
                const std::uint32_t p = At(column, row);
                if (static_cast<int>((p >> 16) & 0xFF) > level && static_cast<int>((p >> 8) & 0xFF) > level
                    && static_cast<int>(p & 0xFF) > level)
                    ++count;
            }
        return count;
    }

    /** Pixels of the rectangle whose red exceeds their blue by more than `margin`: the amber of
        the value texts, and its blends with the dark boxes below them, which are bluish. */
    int CountWarm(int x, int y, int w, int h, int margin) const
    {
        int count = 0;
        for (int row = y; row < y + h; ++row)
            for (int column = x; column < x + w; ++column)
            {
                const std::uint32_t p = At(column, row);
                count += static_cast<int>((p >> 16) & 0xFF) - static_cast<int>(p & 0xFF) > margin ? 1 : 0;
            }
        return count;
    }

    /** Pixels of the rectangle within `tolerance` of `colour` in each of red, green and blue. */
    int CountNear(int x, int y, int w, int h, std::uint32_t colour, int tolerance) const
    {
        int count = 0;
        for (int row = y; row < y + h; ++row)
            for (int column = x; column < x + w; ++column)
            {
                const std::uint32_t p = At(column, row);
                bool near = true;
                for (const int shift : { 16, 8, 0 })
                    near = near
                        && std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF))
                            <= tolerance;
                count += near ? 1 : 0;
            }
        return count;
    }
};

std::optional<Picture> ReadPng(const std::filesystem::path& file)
{
    const std::string bytes = ReadWholeFile(file);
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (bytes.empty() || png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0)
        return std::nullopt;
    image.format = PNG_FORMAT_BGRA; // in memory: the bytes of little-endian 0xAARRGGBB words
    Picture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels.resize(static_cast<size_t>(image.width) * image.height);
    if (png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr) == 0)
    {
        png_image_free(&image);
        return std::nullopt;
    }
    return picture;
}

// Where the product's editor (resources/gui_xml/main_gui.xml, 800 x 560) draws what, at 100 %.
constexpr int kOpenedPercent = 200;
constexpr std::uint32_t kBackground = 0xFF1B2430;
constexpr std::uint32_t kPanel = 0xFF25303E;
struct Area
{
    int x, y, w, h;
};
constexpr Area kTitleBand { 24, 24, 752, 64 };
constexpr Area kVolumeLabel { 36, 172, 120, 40 }; // the text starts at the row's left
constexpr Area kVolumeKnob { 164, 172, 40, 40 };
constexpr Area kWaveformSlider { 164, 316, 96, 40 }; // its box, in the background's colour
constexpr Area kBrowseButton { 28, 116, 96, 28 };      // the preset toolbar's first button
// The knobs' ring: the track, and the span up to the value.
constexpr std::uint32_t kRingTrack = 0xFF3A4656;
constexpr std::uint32_t kRingValue = 0xFFE8A33D;

/** The title's and the Volume line's texts in `picture` of the editor at `percent`. */
void ExpectTitleAndFirstLabelDrawn(const Picture& picture, int percent)
{
    auto at = [&](int value) { return value * percent / 100; };
    const int area = percent * percent / 100;
    EXPECT_GT(picture.CountLight(at(kTitleBand.x), at(kTitleBand.y), at(kTitleBand.w), at(kTitleBand.h), 0xB0), area)
        << "the title's text is drawn";
    EXPECT_GT(picture.CountLight(at(kVolumeLabel.x), at(kVolumeLabel.y), at(kVolumeLabel.w), at(kVolumeLabel.h), 0x90),
              area / 5)
        << "the first label's text is drawn";
}

class EditorPictureTest : public ModuleTest
{
protected:
    /** The tool run on this bundle without a display, writing `file`. */
    ToolResult DrawEditor(const std::filesystem::path& file, std::vector<std::string> extra = {},
                          std::vector<std::string> environment = {})
    {
        std::vector<std::string> arguments { GetParam().bundle.string(), "--editor-png", file.string() };
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        environment.push_back("DISPLAY=");
        return RunTool(KEYSTRAND_HOST_TOOL, arguments, environment);
    }

    std::filesystem::path mFolder = MakeTempFolder("editor-picture");
};

TEST_P(EditorPictureTest, ScaleSizesThePictureAndKeepsWhatItShows)
{
    if (!GetParam().isProduct)
        GTEST_SKIP() << "only the product has an editor";
    struct Case
    {
        const char* name;
        std::vector<std::string> scale;
        int percent;
    };
    const Case cases[] = {
        { "default", {}, 100 },
        { "half", { "--scale", "50" }, 50 },
        { "double", { "--scale", "200" }, 200 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto file = mFolder / (std::string(c.name) + ".png");
        const ToolResult run = DrawEditor(file, c.scale);
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        // Without a display the editor opens at its largest size; the picture scales that.
        const int percent = kOpenedPercent * c.percent / 100;
        const int width = 800 * percent / 100;
        const int height = 560 * percent / 100;
        EXPECT_NE(run.out.find("wrote " + file.string() + " (" + std::to_string(width) + " x " + std::to_string(height)
                               + " pixels)"),
                  std::string::npos)
            << run.out;

        const std::optional<Picture> picture = ReadPng(file);
        ASSERT_TRUE(picture.has_value());
        ASSERT_EQ(picture->width, width);
        ASSERT_EQ(picture->height, height);
        auto at = [&](int value) { return value * percent / 100; };
        EXPECT_EQ(picture->At(at(4), at(556)), kBackground);
        EXPECT_EQ(picture->At(at(28), at(176)), kPanel);
        const int area = percent * percent / 100;
        ExpectTitleAndFirstLabelDrawn(*picture, percent);
        const auto ring = [&](std::uint32_t colour) {
            return picture->CountNear(at(kVolumeKnob.x), at(kVolumeKnob.y), at(kVolumeKnob.w), at(kVolumeKnob.h),
                                      colour, 16);
        };
        EXPECT_GT(ring(kRingTrack) + ring(kRingValue), area / 10) << "the Volume knob's ring is drawn";
        const Area& slider = kWaveformSlider;
        EXPECT_GT(picture->CountNear(at(slider.x), at(slider.y), at(slider.w), at(slider.h), kBackground, 0), area * 20)
            << "the Waveform slider's box is drawn over the panel";
        EXPECT_GT(picture->CountWarm(at(slider.x), at(slider.y), at(slider.w), at(slider.h), 0x60), area / 4)
            << "the Waveform slider's name is drawn";
    }
}

// The bundle copied to a system without the DejaVu faces, or with only a serif face (the
// toolkit's generic sans family picks among sans-serif families only): the editor needs only
// the fonts the bundle ships, and is built whole at its size, its texts drawn.
TEST_P(EditorPictureTest, TheEditorIsWholeAndDrawsItsTextsWithoutTheSystemsSansFaces)
{
    if (!GetParam().isProduct)
        GTEST_SKIP() << "only the product has an editor";
    const std::filesystem::path serif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
    ASSERT_TRUE(std::filesystem::is_regular_file(serif)) << "scripts/deps installs fonts-dejavu-core";
    struct Case
    {
        const char* name;
        std::vector<std::filesystem::path> faces;
    };
    const Case cases[] = {
        { "no-system-fonts", {} },
        { "only-a-serif-face", { serif } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto fonts = mFolder / c.name;
        std::filesystem::create_directories(fonts);
        for (const auto& face : c.faces)
            std::filesystem::copy_file(face, fonts / face.filename());
        const auto file = mFolder / (std::string(c.name) + ".png");
        const ToolResult run = DrawEditor(file, {}, { "JUCE_FONT_PATH=" + fonts.string() });
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_EQ(run.err.find("no fonts found") != std::string::npos, c.faces.empty())
            << "the font path was the folder: " << run.err;
        const std::optional<Picture> picture = ReadPng(file);
        ASSERT_TRUE(picture.has_value());
        const int width = 800 * kOpenedPercent / 100;
        const int height = 560 * kOpenedPercent / 100;
        ASSERT_EQ(picture->width, width);
        ASSERT_EQ(picture->height, height);
        auto at = [](int value) { return value * kOpenedPercent / 100; };
        const int area = kOpenedPercent * kOpenedPercent / 100;
        EXPECT_EQ(picture->At(at(4), at(556)), kBackground);
        EXPECT_EQ(picture->At(at(28), at(176)), kPanel);
        const auto ring = [&](std::uint32_t colour) {
            return picture->CountNear(at(kVolumeKnob.x), at(kVolumeKnob.y), at(kVolumeKnob.w), at(kVolumeKnob.h),
                                      colour, 16);
        };
        EXPECT_GT(ring(kRingTrack) + ring(kRingValue), area / 10) << "the Volume knob's ring is drawn";
        const Area& slider = kWaveformSlider;
        EXPECT_GT(picture->CountNear(at(slider.x), at(slider.y), at(slider.w), at(slider.h), kBackground, 0),
                  area * 20)
            << "the rows past the first choice list are built";
        ExpectTitleAndFirstLabelDrawn(*picture, kOpenedPercent);
        const Area& browse = kBrowseButton;
        EXPECT_GT(picture->CountWarm(at(browse.x), at(browse.y), at(browse.w), at(browse.h), 0x60), area / 4)
            << "the Browse button's text is drawn";
        EXPECT_GT(picture->CountWarm(at(slider.x), at(slider.y), at(slider.w), at(slider.h), 0x60), area / 4)
            << "the Waveform slider's name is drawn";
    }
}

TEST_P(EditorPictureTest, FailuresNameTheirCause)
{
    struct Case
    {
        const char* name;
        bool product;           ///< the case runs against the product (else the fixture)
        std::filesystem::path file;
        const char* error;
    };
    // A regular file where the picture's folder would be: nothing can be written below it.
    const auto blocker = mFolder / "not a folder";
    std::ofstream(blocker) << "x";
    const Case cases[] = {
        { "fixture has no editor", false, mFolder / "fixture.png",
          "keystrand_host: error: the plug-in made no editor view" },
        { "unwritable file", true, blocker / "editor.png", "keystrand_host: error: cannot write " },
    };
    for (const Case& c : cases)
    {
        if (c.product != GetParam().isProduct)
            continue;
        SCOPED_TRACE(c.name);
        const ToolResult run = DrawEditor(c.file);
        EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(c.file));
    }
}

// The view's own face, as our tool reaches it: its refusals, and a view whose GUI is gone.
TEST_P(EditorPictureTest, ViewRefusesBadRequestsAndDrawsNothingOnceItsGuiIsGone)
{
    if (!GetParam().isProduct)
        GTEST_SKIP() << "only the product has an editor";
    std::optional<PluginInstance> instance;
    instance.emplace(*Factory());
    ASSERT_EQ(instance->Initialize(), kResultOk);
    IPlugView* view = instance->Controller().createView(Vst::ViewType::kEditor);
    ASSERT_NE(view, nullptr);
    Corvell::IEditorSnapshot* snapshot = nullptr;
    ASSERT_EQ(view->queryInterface(Corvell::IEditorSnapshot::iid, reinterpret_cast<void**>(&snapshot)), kResultOk);
    ASSERT_NE(snapshot, nullptr);

    struct Case
    {
        int32 scale;
        bool stream;
        tresult result;
    };
    const Case cases[] = {
        { 100, false, kInvalidArgument },
        { Corvell::IEditorSnapshot::kMinScalePercent - 1, true, kInvalidArgument },
        { Corvell::IEditorSnapshot::kMaxScalePercent + 1, true, kInvalidArgument },
        { Corvell::IEditorSnapshot::kMinScalePercent, true, kResultOk },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scale);
        IBStream* stream = MakeStream("");
        EXPECT_EQ(snapshot->writeEditorPng(c.scale, c.stream ? stream : nullptr), c.result);
        const std::string bytes = ReadAllBytes(*stream);
        EXPECT_EQ(bytes.substr(0, 4), c.result == kResultOk ? "\x89PNG" : "");
        stream->release();
    }

    ASSERT_EQ(instance->Terminate(), kResultOk);
    instance.reset();
    IBStream* stream = MakeStream("");
    EXPECT_EQ(snapshot->writeEditorPng(100, stream), kResultFalse);
    EXPECT_EQ(ReadAllBytes(*stream), "");
    stream->release();
    snapshot->release();
    EXPECT_EQ(view->release(), 0u);
}

KEYSTRAND_INSTANTIATE_MODULE_TEST(EditorPictureTest);

} // namespace
} // namespace KeystrandTest

#endif // KEYSTRAND_HOST_TOOL
