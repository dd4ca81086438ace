// The waveform viewer built from GUI XML over a path parameter: when it loads, what it holds of
// a file, the per-column edges and the zoomed line it draws from, and what it announces.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/Samples/AudioFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/Preset/BasicParametersDescriptors.h"
#include "jucecorvelllib/src/widgets/displays/SampleViews/SampleWaveformViewer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::BasicParameterDescriptor;
using Corvell::JuceCorvellLib::BasicParametersDescriptors;
using Corvell::JuceCorvellLib::SampleWaveformViewer;
using Corvell::JuceCorvellLib::DeclarativeUI::BasicUIBuilder;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;
using Corvell::JuceCorvellLib::DeclarativeUI::TryBuildUI;
namespace fs = std::filesystem;

// SetUp registers the descriptor under this number and SetPath writes to it, while the XML refers
// to the same parameter by its name, "Sample Path".
constexpr std::uint32_t kPath = 21;
// Goes into the XML as the width of the viewer and into the expected edge counts and x positions,
// so all of them change together.
constexpr int kWidth = 100;

// Tests set the path parameter and then call timerCallback themselves, so loading and growing
// advance without a running message loop. The path change only arms the load timer; the file is
// read in the callback. ReduceToPixels then turns the held samples and the zoom into either edges
// or points.
class SampleWaveformViewerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        auto* descriptors = BasicParametersDescriptors::GetInstance();
        descriptors->Clear();
        BasicParameterDescriptor descriptor;
        descriptor.mName = "Sample Path";
        descriptor.mIsData = true;
        descriptors->SetDescriptor(kPath, descriptor);
        mRoot.setSize(400, 200);
    }
    void TearDown() override
    {
        // The viewer is bound to a parameter, so it is destroyed before the descriptors are
        // cleared.
        mBuilder.reset();
        BasicParametersDescriptors::GetInstance()->Clear();
    }

    // Builds an interface with one viewer and returns a reference that holds until the next Build
    // or the teardown. An empty argument leaves both colours to their defaults.
    SampleWaveformViewer& Build(const std::string& attributes = R"(curve-color="#FF102030" glow-color="white")")
    {
        const fs::path path = mFolder / "view.xml";
        std::ofstream(path) << R"(<rootnode><components x="0" y="0" w="400" h="200">)"
                            << R"(<samplewaveformviewer title="Wave" param="Sample Path" x="0" y="0" w=")"
                            << kWidth << R"(" h="50" )" << attributes << "/></components></rootnode>";
        // Builder, then children, then the new builder: the root is reused, so it must be empty
        // before the next interface is put into it.
        mBuilder.reset();
        mRoot.DeleteAllChildren();
        mBuilder = std::make_unique<BasicUIBuilder>(&mRoot);
        const std::string error = TryBuildUI(*mBuilder, path.string()).mError;
        EXPECT_EQ(error, "");
        auto& viewer = FindBuilt<SampleWaveformViewer>(*mBuilder, "Wave");
        // What binding delivered is loaded now, so each test starts idle.
        viewer.timerCallback(SampleWaveformViewer::kLoadTimer);
        return viewer;
    }
    fs::path Fixture(const std::string& name, int channels, std::int64_t frames, int rate = 44100)
    {
        const fs::path file = mFolder / name;
        // A failed write is recorded but does not stop the test, since a fatal assertion cannot be
        // used in a function that returns a value.
        EXPECT_TRUE(WriteAudioFixture(file, kWavFloat, channels, frames, rate));
        return file;
    }
    static void SetPath(const std::string& path)
    {
        BasicParametersDescriptors::GetInstance()->SetParamData(kPath, path, true);
    }

    // Declared first so that JUCE is up before the root component is made and goes down after it.
    juce::ScopedJuceInitialiser_GUI mJuce;
    fs::path mFolder = MakeTempFolder("waveform-viewer");
    SmartComponent mRoot {"root"};
    std::unique_ptr<BasicUIBuilder> mBuilder;
};

const std::vector<std::string> kSignals {"ZoomChanged", "LengthChanged", "SampleLength", "SampleLengthAndSR",
                                         "EmptySample", "ClickOnEmptyWaveform"};

TEST_F(SampleWaveformViewerTest, ABurstOfPathsLoadsOnceOnTheNextTick)
{
    SampleWaveformViewer& viewer = Build();
    SignalRecorder signals(viewer, kSignals);
    const fs::path first = Fixture("first.wav", 1, 300);
    const fs::path second = Fixture("second.wav", 1, 4410);

    SetPath(first.string());
    SetPath(second.string());
    SetPath(second.string());
    // Nothing is read inside the notifications.
    EXPECT_TRUE(viewer.GetSamples().empty());
    EXPECT_TRUE(viewer.isTimerRunning(SampleWaveformViewer::kLoadTimer));
    // Each of the three notifications, the repeated path included, announces at once whether the
    // path is empty; 0 means that it is not.
    EXPECT_EQ(signals.Take(), (std::vector<std::string> {"EmptySample(0)", "EmptySample(0)", "EmptySample(0)"}));

    viewer.timerCallback(SampleWaveformViewer::kLoadTimer);
    EXPECT_FALSE(viewer.isTimerRunning(SampleWaveformViewer::kLoadTimer));
    EXPECT_EQ(viewer.GetSamples().size(), 4410u);
    // Only the last path counts: 4410 frames at 44100 Hz are 0.1 seconds. The 300 frames of the
    // first file appear nowhere, and one tick stops the timer.
    EXPECT_EQ(signals.Take(), (std::vector<std::string> {"ZoomChanged(1.000000,0.000000)", "LengthChanged(0.100000)",
                                                          "SampleLength(4410)",
                                                          "SampleLengthAndSR(4410.000000,44100.000000)"}));

    // The same path again loads nothing.
    SetPath(second.string());
    // The notification still announces EmptySample, but the four signals of a load are missing
    // because the path is the one already loaded.
    viewer.timerCallback(SampleWaveformViewer::kLoadTimer);
    EXPECT_EQ(signals.Take(), (std::vector<std::string> {"EmptySample(0)"}));

    // An empty path empties the waveform.
    SetPath("");
    viewer.timerCallback(SampleWaveformViewer::kLoadTimer);
    EXPECT_TRUE(viewer.GetSamples().empty());
    EXPECT_EQ(signals.Take(), (std::vector<std::string> {"EmptySample(1)"}));
}

TEST_F(SampleWaveformViewerTest, WhatIsHeldOfAFile)
{
    SampleWaveformViewer& viewer = Build();
    struct Case
    {
        const char* mName;
        int mChannels;
        std::int64_t mFrames;
        int mRate;
        // GetFrames reports this number too, so for a shortened file zoom fractions refer to the
        // 600000 frames held and not to the 601000 in the file.
        std::size_t mHeld;
        int mChannelShown;
    };
    const Case cases[] = {
        {"mono", 1, 2000, 44100, 2000, 0},
        {"stereo shows its right channel", 2, 1500, 48000, 1500, 1},
        // Ten minutes are held; at 1 kHz that is 600000 frames.
        {"a file longer than what is held", 1, 601000, 1000, 600000, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        SetPath(Fixture(std::string(c.mName) + ".wav", c.mChannels, c.mFrames, c.mRate).string());
        viewer.timerCallback(SampleWaveformViewer::kLoadTimer);
        ASSERT_EQ(viewer.GetSamples().size(), c.mHeld);
        EXPECT_EQ(viewer.GetFrames(), static_cast<double>(c.mHeld));
        EXPECT_EQ(viewer.GetSampleRate(), c.mRate);
        // First frame, one inside and the last one held. For the long file the last is frame
        // 599999, which shows that the beginning is kept and the end cut off.
        for (std::size_t frame : {std::size_t {0}, std::size_t {777}, c.mHeld - 1})
            EXPECT_FLOAT_EQ(viewer.GetSamples()[frame],
                            FixtureSample(static_cast<std::int64_t>(frame), c.mChannelShown)) << frame;
    }
}

TEST_F(SampleWaveformViewerTest, AFileThatCannotBeShownLeavesAnEmptyWaveformAndLogs)
{
    SampleWaveformViewer& viewer = Build();
    const fs::path good = Fixture("good.wav", 1, 500);
    const fs::path three = Fixture("three.wav", 3, 500);
    const fs::path text = mFolder / "notes.wav";
    WriteBytes(text, "not audio at all");
    // A pipe would block the message thread until some writer came.
    const fs::path pipe = mFolder / "pipe.wav";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // What the library never opened is not told by its last error, which is another file's.
    const std::vector<std::pair<fs::path, std::string>> cases {
        {three, "the file has 3 channels"}, {text, ""}, {mFolder / "missing.wav", "no such file"},
        {mFolder, "not a regular file"}, {pipe, "not a regular file"}};
    // A good file is loaded before each bad one, so the empty waveform afterwards must come from
    // the failed load and not from a viewer that never had samples.
    for (const auto& [path, reason] : cases)
    {
        SCOPED_TRACE(path.string());
        SetPath(good.string());
        viewer.timerCallback(SampleWaveformViewer::kLoadTimer);
        ASSERT_EQ(viewer.GetSamples().size(), 500u);
        // Created inside the loop and after the good load, so the count of 1 covers this case
        // alone.
        LogCapture log({"internal error"});
        SetPath(path.string());
        viewer.timerCallback(SampleWaveformViewer::kLoadTimer);
        EXPECT_TRUE(viewer.GetSamples().empty());
        // For the text file the expected reason is empty, so only the fixed beginning of the
        // message with the path is looked for.
        EXPECT_EQ(log.Count("Failed to read file " + path.string() + " with error: " + reason), 1u) << log.AllLines();
    }
}

// The lowest and highest sample of each column's frames, read straight from the samples.
void ExpectEdgesFollowColumns(const SampleWaveformViewer& viewer, double start, double end)
{
    // Recomputes the edges from the zoom, given as start and end fractions of the sample. The
    // values are negated because y grows downwards on the screen: the highest sample becomes the
    // smallest y of the upper edge.
    const std::vector<float>& samples = viewer.GetSamples();
    const double n = static_cast<double>(samples.size());
    const double perColumn = (end - start) * n / kWidth;
    // 100 pixels give 99 columns. The sizes are asserted because the loop indexes both edges; a
    // failure leaves this function but not the calling test.
    ASSERT_EQ(viewer.GetUpperEdge().size(), static_cast<std::size_t>(kWidth - 1));
    ASSERT_EQ(viewer.GetLowerEdge().size(), static_cast<std::size_t>(kWidth - 1));
    for (int u = 0; u < kWidth - 1; ++u)
    {
        // A column starts one frame early and so shares a frame with the one before it, which
        // leaves no gap between them. With 5000 frames, column 19 covers 949 to 999 and column 20
        // starts at 999.
        const auto from = static_cast<std::size_t>(std::max(0.0, u * perColumn + start * n - 1.0));
        // The end is exclusive and at least one past the start, so a column has at least one
        // frame.
        const auto to = std::max(from + 1, static_cast<std::size_t>(std::min(n - 1.0, (u + 1) * perColumn + start * n)));
        float low = samples[from];
        float high = samples[from];
        for (std::size_t i = from; i < to; ++i)
        {
            low = std::min(low, samples[i]);
            high = std::max(high, samples[i]);
        }
        EXPECT_FLOAT_EQ(viewer.GetUpperEdge()[static_cast<std::size_t>(u)], -high) << u;
        EXPECT_FLOAT_EQ(viewer.GetLowerEdge()[static_cast<std::size_t>(u)], -low) << u;
    }
}

TEST_F(SampleWaveformViewerTest, WiderThanThePixelsEachColumnShowsItsExtremes)
{
    SampleWaveformViewer& viewer = Build();
    SetPath(Fixture("ramp.wav", 1, 5000).string());
    viewer.timerCallback(SampleWaveformViewer::kLoadTimer);
    ASSERT_TRUE(viewer.IsDirty());
    viewer.ReduceToPixels();
    EXPECT_FALSE(viewer.IsZoomedMode());
    ExpectEdgesFollowColumns(viewer, 0.0, 1.0);
    // The fixture's ramp restarts every 1000 frames, so each column holding a restart spans it.
    EXPECT_FLOAT_EQ(viewer.GetUpperEdge()[19], -1000.0f / 2048.0f);

    // Half of 5000 frames from 1250 on is still 25 frames per pixel, so the viewer stays with
    // edges.
    viewer.NewZoom(0.5, 0.25);
    viewer.ReduceToPixels();
    EXPECT_FALSE(viewer.IsZoomedMode());
    ExpectEdgesFollowColumns(viewer, 0.25, 0.75);
}

TEST_F(SampleWaveformViewerTest, ZoomedPastThePixelsTheLineFollowsTheSamples)
{
    SampleWaveformViewer& viewer = Build();
    SetPath(Fixture("ramp.wav", 1, 1000).string());
    viewer.timerCallback(SampleWaveformViewer::kLoadTimer);

    // 40 frames on 100 pixels: one point per frame up to the right edge.
    viewer.NewZoom(0.04, 0.5);
    viewer.ReduceToPixels();
    ASSERT_TRUE(viewer.IsZoomedMode());
    // The reference names the viewer's own list, so it shows the result of each later
    // ReduceToPixels without being fetched again.
    const auto& points = viewer.GetPoints();
    ASSERT_EQ(points.size(), 41u);
    for (std::size_t k = 0; k < points.size(); ++k)
    {
        // Frames 500 to 540 are 2.5 pixels apart, so point 40 lies exactly on the right edge at x
        // = 100.
        EXPECT_NEAR(points[k].mX, static_cast<float>(k) * kWidth / 40.0f, 1e-3f) << k;
        EXPECT_FLOAT_EQ(points[k].mY, -FixtureSample(500 + static_cast<std::int64_t>(k), 0)) << k;
    }
    // A reduction fills either the points or the edges; what the other mode left behind must be
    // gone.
    EXPECT_TRUE(viewer.GetUpperEdge().empty());

    // At the end of the sample the frames run out left of the edge: the last point is stretched.
    viewer.NewZoom(0.04, 0.96);
    viewer.ReduceToPixels();
    // The view starts at frame 960 and the sample ends at 999, which leaves 40 points. The last
    // would be at 39 * 2.5 = 97.5 and is moved to 101, so that the line reaches past the right
    // edge.
    ASSERT_EQ(points.size(), 40u);
    EXPECT_NEAR(points[38].mX, 38.0f * kWidth / 40.0f, 1e-3f);
    EXPECT_FLOAT_EQ(points.back().mX, kWidth + 1.0f);
    EXPECT_FLOAT_EQ(points.back().mY, -FixtureSample(999, 0));

    // At most one frame shown: a flat line.
    viewer.NewZoom(0.0005, 0.5);
    // 0.0005 of 1000 frames is half a frame, too little for a line between samples.
    viewer.ReduceToPixels();
    EXPECT_EQ(points, (std::vector<SampleWaveformViewer::Point> {{0.0f, 0.0f}, {static_cast<float>(kWidth), 0.0f}}));

    // A zoom that is no number, infinite, or far beyond the frames shows no frames. On a wide
    // view a few frames from a start past the 64-bit range are still fewer than its pixels.
    viewer.setSize(8192, viewer.getHeight());
    const std::vector<std::pair<double, double>> outside {
        {std::nan(""), 0.5}, {0.04, std::nan("")}, {HUGE_VAL, 0.0}, {4.0, 1.6e16}, {4.0, -1.6e16}, {0.04, 3.0}};
    for (const auto& [length, start] : outside)
    {
        viewer.NewZoom(length, start);
        viewer.ReduceToPixels();
        EXPECT_TRUE(points.empty()) << length << " from " << start;
        EXPECT_TRUE(viewer.GetUpperEdge().empty()) << length << " from " << start;
    }
}

TEST_F(SampleWaveformViewerTest, ANewWaveformGrowsFromAFlatLine)
{
    SampleWaveformViewer& viewer = Build();
    SetPath(Fixture("grow.wav", 1, 100).string());
    viewer.timerCallback(SampleWaveformViewer::kLoadTimer);
    ASSERT_TRUE(viewer.isTimerRunning(SampleWaveformViewer::kGrowTimer));
    EXPECT_EQ(viewer.getTimerInterval(SampleWaveformViewer::kGrowTimer), SampleWaveformViewer::kGrowPeriodMs);
    std::vector<float> gains;
    // The limit of 20 ticks ends the loop even if the timer never stops; the count of 11 is
    // checked afterwards.
    for (int tick = 0; tick < 20 && viewer.isTimerRunning(SampleWaveformViewer::kGrowTimer); ++tick)
    {
        viewer.timerCallback(SampleWaveformViewer::kGrowTimer);
        gains.push_back(viewer.GetAmplitudeGain());
    }
    ASSERT_EQ(gains.size(), 11u);
    EXPECT_NEAR(gains.front(), 0.0f, 1e-5f);
    // Half way: c = 0.5, gain = 1 - (0.125 - 0.5 / 6).
    EXPECT_NEAR(gains[5], 1.0f - (0.125f - 0.5f / 6.0f), 1e-4f);
    // Compared exactly: the growth has to finish at full height and not merely close to it.
    EXPECT_EQ(gains.back(), 1.0f);
}

TEST_F(SampleWaveformViewerTest, ColoursDefaultToTransparentBlackAndAPressOnNothingIsAnnounced)
{
    SampleWaveformViewer& plain = Build("");
    EXPECT_EQ(plain.GetCurveColour(), juce::Colour(0x00000000));
    EXPECT_EQ(plain.GetGlowColour(), juce::Colour(0x00000000));
    SignalRecorder signals(plain, {"ClickOnEmptyWaveform"});
    plain.mouseDown(MouseAt(plain, 5.0f, 5.0f));
    EXPECT_EQ(signals.Take(), (std::vector<std::string> {"ClickOnEmptyWaveform()"}));
    // The load timer is not fired here, so no samples are held yet. The press is silent all the
    // same: the path decides whether the waveform counts as empty, not the loaded frames.
    SetPath(Fixture("any.wav", 1, 100).string());
    plain.mouseDown(MouseAt(plain, 5.0f, 5.0f));
    EXPECT_TRUE(signals.Take().empty());

    SampleWaveformViewer& coloured = Build();
    EXPECT_EQ(coloured.GetCurveColour(), juce::Colour(0xFF102030));
    EXPECT_EQ(coloured.GetGlowColour(), juce::Colours::white);
}

} // namespace
