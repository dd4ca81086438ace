// The sample viewer over a memory slot: the outlines it builds, the slot it follows and what it
// announces; and what its GUI element may say.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/Preset/BasicParametersDescriptors.h"
#include "jucecorvelllib/src/Samples/MultiSampleMemory.h"
#include "jucecorvelllib/src/widgets/displays/SampleViews/SampleViewMath.h"
#include "jucecorvelllib/src/widgets/displays/SampleViews/SampleViewer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::BasicParameterDescriptor;
using Corvell::JuceCorvellLib::BasicParametersDescriptors;
using Corvell::JuceCorvellLib::Interpolate4PointQuintic;
using Corvell::JuceCorvellLib::MultiSampleMemory;
using Corvell::JuceCorvellLib::SampleViewer;
using Corvell::JuceCorvellLib::DeclarativeUI::BasicUIBuilder;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;
using Corvell::JuceCorvellLib::DeclarativeUI::TryBuildUI;

// Every fourth frame 0.8, the others -0.4.
MultiSampleMemory::SampleData Pattern(std::uint64_t frames, int channels, float rate = 44100.0f)
{
    // A mono sample leaves mRight empty, and that is what keeps the viewer's second outline empty.
    // A stereo one gets a constant 0.2 there, so its right channel has equal extremes in all
    // columns.
    MultiSampleMemory::SampleData sample;
    sample.mChannels = channels;
    sample.mSampleRate = rate;
    sample.mFrames = frames;
    for (std::uint64_t i = 0; i < frames; ++i)
        sample.mLeft.push_back(i % 4 == 0 ? 0.8f : -0.4f);
    if (channels == 2)
        sample.mRight.assign(frames, 0.2f);
    return sample;
}

// 100 x 100: a margin of 5 above and below, so values map to y = 50 + 45 v.
std::unique_ptr<SampleViewer> MakeViewer(MultiSampleMemory* memory, std::int64_t slot)
{
    // The slot may lie outside the memory and the memory may be null; tests below use both. The
    // bounds are set before UpdateChildrenBounds, because the 100 x 100 size is what the expected
    // coordinates rest on.
    auto viewer = std::make_unique<SampleViewer>("Viewer", memory, slot, juce::Colours::white);
    viewer->setBounds(0, 0, 100, 100);
    viewer->UpdateChildrenBounds();
    return viewer;
}

// Larger values lie at larger y here: 0.8 gives 86, 0.2 gives 59 and -0.4 gives 32.
float Y(float value)
{
    return 50.0f + 45.0f * value;
}

// The outline is a single run of points: 100 from left to right along the maxima, then 100 back
// along the minima. Column n is therefore found at index n and again at 199 - n. With 400 frames
// on 100 columns a column covers four frames, so it holds one 0.8 and three -0.4.
TEST(SampleViewerTest, EachColumnOutlinesTheExtremesOfItsFrames)
{
    MultiSampleMemory memory(0, 2);
    auto viewer = MakeViewer(&memory, 0);
    // The sample is stored after the viewer exists, so it reaches the outline through the slot the
    // viewer follows.
    memory.SetSampleData(0, Pattern(400, 1));
    viewer->BuildOutlines();
    const auto& outline = viewer->GetOutlines()[0];
    ASSERT_EQ(outline.size(), 200u);
    EXPECT_TRUE(viewer->GetOutlines()[1].empty());
    for (std::size_t n = 0; n < 100; ++n)
    {
        EXPECT_FLOAT_EQ(outline[n].x, static_cast<float>(n)) << n;
        EXPECT_FLOAT_EQ(outline[n].y, Y(0.8f)) << n;
        EXPECT_FLOAT_EQ(outline[199 - n].x, static_cast<float>(n)) << n;
        EXPECT_FLOAT_EQ(outline[199 - n].y, Y(-0.4f)) << n;
    }

    // A stereo sample gets a second outline; a flat channel stays 4 pixels thick.
    memory.SetSampleData(0, Pattern(400, 2));
    viewer->BuildOutlines();
    const auto& right = viewer->GetOutlines()[1];
    ASSERT_EQ(right.size(), 200u);
    // Both extremes are 0.2, so the edges would coincide at y = 59. The returning edge is moved to
    // 55 to keep the line visible; index 189 is column 10 on the way back.
    EXPECT_FLOAT_EQ(right[10].y, Y(0.2f));
    EXPECT_FLOAT_EQ(right[189].y, Y(0.2f) - 4.0f);
}

TEST(SampleViewerTest, ColumnsPastTheEndOfTheSampleShowItsLastFrame)
{
    // A zoom is a length and a start, both as fractions of the sample. Length 1 from 0.5 shows
    // frames 200 to 600 at four per column, so column 50 starts at frame 400, one past the end.
    // Frame 399 holds -0.4, and the flat part is drawn from y = 32 to 28.
    MultiSampleMemory memory(0, 1);
    auto viewer = MakeViewer(&memory, 0);
    memory.SetSampleData(0, Pattern(400, 1));
    // The second half of the view lies past the last frame: those columns have no frames.
    viewer->NewZoom(1.0, 0.5);
    viewer->BuildOutlines();
    const auto& outline = viewer->GetOutlines()[0];
    ASSERT_EQ(outline.size(), 200u);
    for (std::size_t n = 50; n < 100; ++n)
    {
        EXPECT_FLOAT_EQ(outline[n].y, Y(-0.4f)) << n;
        EXPECT_FLOAT_EQ(outline[199 - n].y, Y(-0.4f) - 4.0f) << n;
    }
}

TEST(SampleViewerTest, ZoomedPastTheFramesTheOutlineIsInterpolated)
{
    MultiSampleMemory memory(0, 1);
    auto viewer = MakeViewer(&memory, 0);
    memory.SetSampleData(0, Pattern(400, 1));
    // Four frames on 100 columns.
    viewer->NewZoom(0.01, 0.5);
    viewer->BuildOutlines();
    const auto& outline = viewer->GetOutlines()[0];
    ASSERT_EQ(outline.size(), 200u);
    // Length 0.01 of 400 frames is 4 frames, and the start 0.5 is frame 200. One column is then 4
    // / 100 = 0.04 frames wide, which is the step of position below. A column has a single
    // interpolated value, so the 4 pixel thickness applies throughout.
    const std::vector<float>& left = memory.GetSampleData(0)->mLeft;
    float position = 200.0f;
    for (std::size_t n = 0; n < 100; ++n)
    {
        const float value = Interpolate4PointQuintic(left.data(), left.size(), position);
        EXPECT_NEAR(outline[n].y, Y(value), 1e-3f) << n;
        EXPECT_NEAR(outline[199 - n].y, Y(value) - 4.0f, 1e-3f) << n;
        // The position is summed up in float, so rounding builds up over the columns; the
        // comparisons allow 1e-3 for it.
        position += 0.04f;
    }
}

TEST(SampleViewerTest, AViewFarOffTheSampleOutlinesItWithoutWrapping)
{
    MultiSampleMemory memory(0, 1);
    auto viewer = MakeViewer(&memory, 0);
    memory.SetSampleData(0, Pattern(400, 1));
    // (length, start) pairs that no float or frame count holds.
    const std::vector<std::pair<double, double>> zooms {{1.0, 1e30}, {1e30, 0.0}, {2e300, -1e300}, {1e-300, 1e300}};
    // Converting a floating-point value to an integer type that cannot hold it is undefined in
    // C++, so such zooms have to be bounded before they become frame numbers.
    for (const auto& [length, start] : zooms)
    {
        viewer->NewZoom(length, start);
        viewer->BuildOutlines();
        const auto& outline = viewer->GetOutlines()[0];
        for (const auto& point : outline)
            ASSERT_TRUE(std::isfinite(point.y)) << length << " from " << start;
        // Either result is accepted: no outline at all, or a complete one with two points per
        // column. A partial outline would break the pairing of n with 199 - n.
        if (!outline.empty())
        {
            EXPECT_EQ(outline.size(), 200u) << length << " from " << start;
        }
    }
}

// The expected signals are compared in order. LengthChanged is in seconds, 441 / 44100 = 0.01, and
// is absent when the viewer has nothing to show; the sample rate is then reported as 1.
const std::vector<std::string> kLengthSignals {"ZoomChanged", "LengthChanged", "SampleLength", "SampleLengthAndSR"};

TEST(SampleViewerTest, TheViewerFollowsItsSlotAndReportsItsLength)
{
    MultiSampleMemory memory(0, 2);
    auto viewer = MakeViewer(&memory, 1);
    SignalRecorder signals(*viewer, kLengthSignals);
    struct Step
    {
        const char* mName;
        // -1 cannot mean "keep", since it is a real argument of ListenSlot: it selects every slot.
        std::int64_t mListen; // -2: keep
        // A negative value writes no sample in this step.
        std::int64_t mChanged;
        std::vector<std::string> mSignals;
    };
    const std::vector<Step> steps {
        {"its own slot", -2, 1,
         {"ZoomChanged(1.000000,0.000000)", "LengthChanged(0.010000)", "SampleLength(441)",
          "SampleLengthAndSR(441.000000,44100.000000)"}},
        {"another slot is not heard", -2, 0, {}},
        {"a slot beyond the count empties the viewer", 5, -1,
         {"ZoomChanged(1.000000,0.000000)", "SampleLength(0)", "SampleLengthAndSR(0.000000,1.000000)"}},
        {"back to a slot that holds a sample", 0, -1,
         {"ZoomChanged(1.000000,0.000000)", "LengthChanged(0.010000)", "SampleLength(441)",
          "SampleLengthAndSR(441.000000,44100.000000)"}},
        {"every slot shows nothing", -1, -1,
         {"ZoomChanged(1.000000,0.000000)", "SampleLength(0)", "SampleLengthAndSR(0.000000,1.000000)"}},
        {"and hears every slot", -2, 1,
         {"ZoomChanged(1.000000,0.000000)", "SampleLength(0)", "SampleLengthAndSR(0.000000,1.000000)"}},
    };
    // The steps share one viewer and one memory, so their order matters. The second step fills
    // slot 0 unheard, and the fourth finds that sample when it moves there: ListenSlot reports
    // what the slot already holds without waiting for a change.
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.mName);
        if (step.mListen != -2)
            viewer->ListenSlot(step.mListen);
        if (step.mChanged >= 0)
            memory.SetSampleData(step.mChanged, Pattern(441, 1));
        EXPECT_EQ(signals.Take(), step.mSignals);
        viewer->BuildOutlines();
        // The memory has slots 0 and 1, both filled by the time they are shown, so an outline is
        // missing exactly when the slot index is outside that range. Listening to every slot at -1
        // hears the writes but draws none of them.
        EXPECT_EQ(viewer->GetOutlines()[0].empty(), viewer->GetSlotIndex() < 0 || viewer->GetSlotIndex() > 1);
    }
}

TEST(SampleViewerTest, AViewerMovedOffTheSlotsStillHearsTheMemoryGo)
{
    auto memory = std::make_unique<MultiSampleMemory>(0, 1);
    auto viewer = MakeViewer(memory.get(), 0);
    // Slot 3 does not exist in a memory of one slot. The viewer shows nothing then, but it must
    // stay attached to the memory, or it would keep a dangling pointer once the memory is
    // destroyed.
    viewer->ListenSlot(3);
    EXPECT_EQ(viewer->GetMemory(), memory.get());
    memory.reset();
    EXPECT_EQ(viewer->GetMemory(), nullptr);
    // Destroying the viewer now touches no memory.
    viewer.reset();

    MultiSampleMemory kept(0, 1);
    // A viewer made without a memory stays unbound: choosing a slot does not find it one, and
    // building its outlines gives empty ones.
    auto unbound = MakeViewer(nullptr, 0);
    unbound->ListenSlot(0);
    EXPECT_EQ(unbound->GetMemory(), nullptr);
    unbound->BuildOutlines();
    EXPECT_TRUE(unbound->GetOutlines()[0].empty());
}

class SampleViewerBuildTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The descriptors are shared by the whole process, so they are cleared before use and
        // again in TearDown; otherwise one test's parameters would show up in the next.
        auto* descriptors = BasicParametersDescriptors::GetInstance();
        descriptors->Clear();
        BasicParameterDescriptor descriptor;
        descriptor.mName = "Path";
        descriptor.mIsData = true;
        descriptors->SetDescriptor(31, descriptor);
        mRoot.setSize(300, 200);
    }
    void TearDown() override
    {
        // The built interface goes first, while the descriptors its parameters refer to still
        // exist.
        mBuilder.reset();
        BasicParametersDescriptors::GetInstance()->Clear();
    }
    // Wraps one viewer element in a complete interface and returns the error text, which is empty
    // on success. The interface defines the constant SLOT as 1 and a memory with index 2 that has
    // two slots, both fed by the parameter "Path".
    std::string Build(const std::string& viewer)
    {
        const auto path = mFolder / "view.xml";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before TryBuildUI reads the file.
        std::ofstream(path) << R"(<rootnode><constants><double name="SLOT" value="1"/></constants><sharedcomponents>)"
                               R"(<multi_sample_memory title="M" memory-index="2"><multiple_params param="Path" )"
                               R"(title="sample-path-1"/><multiple_params param="Path" title="sample-path-2"/>)"
                               R"(</multi_sample_memory></sharedcomponents><components x="0" y="0" w="300" h="200">)"
                            << viewer << "</components></rootnode>";
        // The earlier builder and the children of the root are removed before a new builder gets
        // the same root, so several builds in one test do not pile up. References into the earlier
        // interface end here.
        mBuilder.reset();
        mRoot.DeleteAllChildren();
        mBuilder = std::make_unique<BasicUIBuilder>(&mRoot);
        return TryBuildUI(*mBuilder, path.string()).mError;
    }

    // Members are destroyed in reverse order: the builder before the root it points to, and JUCE
    // last, after the components that need it.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = MakeTempFolder("sample-viewer");
    SmartComponent mRoot {"root"};
    std::unique_ptr<BasicUIBuilder> mBuilder;
};

TEST_F(SampleViewerBuildTest, TheElementNamesItsMemoryAndSlot)
{
    struct Case
    {
        const char* mName;
        std::string mAttributes;
        std::string mError; // empty: built
        // Compared only when the viewer is bound; rows without a memory hold a filler 0.
        std::int64_t mSlot;
        bool mBound;
        juce::Colour mColour;
    };
    const juce::Colour white(0xFFFFFFFF);
    const std::vector<Case> cases {
        {"an expression over the constants", R"(memory-index="2" listen-slot="SLOT" curve-color="#FF336699")", "", 1,
         true, juce::Colour(0xFF336699)},
        {"every slot", R"(memory-index="2" listen-slot="all")", "", -1, true, white},
        {"an unknown memory gives an unbound viewer", R"(memory-index="9" listen-slot="0")", "", 0, false, white},
        {"without a slot", R"(memory-index="2")", "listen-slot", 0, false, white},
        {"without a memory index", R"(listen-slot="0")", "memory-index", 0, false, white},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        const std::string error
            = Build(R"(<sampleviewer title="V" x="0" y="0" w="200" h="80" )" + c.mAttributes + "/>");
        if (!c.mError.empty())
        {
            // A missing attribute has to be named in the message; the rest of the wording is free.
            EXPECT_NE(error.find(c.mError), std::string::npos) << error;
            continue;
        }
        ASSERT_EQ(error, "");
        auto& viewer = FindBuilt<SampleViewer>(*mBuilder, "V");
        EXPECT_EQ(viewer.GetMemory() != nullptr, c.mBound);
        if (c.mBound)
        {
            EXPECT_EQ(viewer.GetSlotIndex(), c.mSlot);
        }
        EXPECT_EQ(viewer.GetCurveColour(), c.mColour);
    }
}

} // namespace
