/*
 * Tests how two sample views turn waveform data, trims, loop settings and grain data into drawing
 * coordinates, and how they follow host changes. The geometry tests call pure functions with
 * hand-built layouts and states, so their expected numbers can be worked out on paper. The build,
 * binding and mouse tests go through SampleViewsView, which creates a real view from XML over a
 * model and a sample memory, and then read back the view's state and signals. In those tests the
 * order matters: model values that the build checks are set first, recorders are attached after
 * the build, and only then are changes sent. FeedbackBlock serves both kinds of test, and a result
 * of -1 stands for "nothing to draw" throughout.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/actions/ValueActionsTestSupport.h"
#include "tests/tincto_shared/gui/TinctoViewSupport.h"

#include "jucecorvelllib/src/widgets/displays/SampleViews/SampleViewMath.h"
#include "tincto_shared/gui/GrainFeedback.h"
#include "tincto_shared/gui/SampleVaroView.h"
#include "tincto_shared/gui/TinctoSampleView.h"
#include "tincto_shared/gui/WaveformOutline.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using TinctoShared::ComputeWaveformOutline;
using TinctoShared::GrainFeedback;
using TinctoShared::SampleVaroView;
using TinctoShared::TinctoSampleView;
using TinctoShared::WaveformOutline;
using TinctoShared::WaveformOutlineLayout;

// Centre 50, amplitude 40: a value v maps to 50 + 40 v before thickness.
WaveformOutlineLayout Layout(double first, double end, int columns)
{
    // The x start, gain, normalise and span-centre members keep their defaults, so a row that
    // depends on one of them has to set it itself.
    WaveformOutlineLayout layout;
    layout.mFirstFrame = first;
    layout.mEndFrame = end;
    layout.mColumns = columns;
    layout.mCentre = 50.0f;
    layout.mAmplitude = 40.0f;
    layout.mMinThickness = 4.0f;
    return layout;
}

// An outline is one closed run of points: the upper edge from left to right, then the lower edge
// from right to left, so n columns give 2n points. Larger values have larger y. With pairs in two
// columns, the first column holds 0.5 and -0.5, giving 70 and 30, and the second holds 1 and -1,
// giving 90 and 10.
TEST(WaveformOutlineTest, ColumnsTakeTheExtremesOfTheirFramesOrTheInterpolatedValue)
{
    struct Row
    {
        const char* what;
        std::vector<float> samples;
        WaveformOutlineLayout layout;
        std::vector<juce::Point<float>> expected;
    };
    // Each neighbouring pair has both signs, so its column is thicker than the minimum of 4 and
    // the thickness rule does not disturb the expected values.
    const std::vector<float> pairs {0.5f, -0.5f, 1.0f, -1.0f};
    const Row rows[] = {
        {"two frames per column: upper points left to right, lower ones back", pairs, Layout(0, 4, 2),
         {{0, 70}, {1, 90}, {1, 10}, {0, 30}}},
        {"the x start shifts every column", pairs,
         [] {
             // Only the x values move, here from 0 and 1 to 16 and 17; the frames that each column
             // covers stay the same.
             auto layout = Layout(0, 4, 2);
             layout.mXStart = 16.0f;
             return layout;
         }(),
         {{16, 70}, {17, 90}, {17, 10}, {16, 30}}},
        {"a column of one sign keeps the least thickness", {0.5f, 0.5f, 0.25f, 0.25f}, Layout(0, 4, 2),
         {{0, 70}, {1, 60}, {1, 56}, {0, 66}}},
        {"spanning the centre, a positive column reaches down to it", {0.5f, 0.5f, 0.25f, 0.25f},
         [] {
             // Without this flag the lower edge sits just 4 below the upper one, as in the row
             // before (66 and 56). With it, both lower points land on the centre, 50.
             auto layout = Layout(0, 4, 2);
             layout.mSpanCentre = true;
             return layout;
         }(),
         {{0, 70}, {1, 60}, {1, 50}, {0, 50}}},
        {"normalised to the channel's peak", {0.25f, -0.125f},
         [] {
             // The peak is 0.25, so the gain is 4: the samples become 1 and -0.5, which map to 90
             // and 30. Each column holds one frame, so the lower edge is 4 below, at 86 and 26.
             auto layout = Layout(0, 2, 2);
             layout.mNormalise = true;
             return layout;
         }(),
         {{0, 90}, {1, 30}, {1, 26}, {0, 86}}},
        {"a silent sample is scaled by 1000 at most", {0.0005f, 0.0005f},
         [] {
             // Full normalisation of 0.0005 would need a gain of 2000 and reach 90. The cap of
             // 1000 gives 0.5 instead, hence 70.
             auto layout = Layout(0, 2, 2);
             layout.mNormalise = true;
             // With no least thickness the two edges coincide, so the row shows the scaled value
             // alone.
             layout.mMinThickness = 0.0f;
             return layout;
         }(),
         {{0, 70}, {1, 70}, {1, 70}, {0, 70}}},
        {"a fixed gain scales every column", {0.25f, -0.25f},
         [] {
             // One column takes both frames: 0.25 and -0.25 doubled are 0.5 and -0.5, hence 70 and
             // 30.
             auto layout = Layout(0, 2, 1);
             layout.mGain = 2.0f;
             return layout;
         }(),
         {{0, 70}, {0, 30}}},
        {"the visible range starts inside the sample", pairs, Layout(2, 4, 1), {{0, 90}, {0, 10}}},
        {"frames past the data are not read: a column past them shows the last one", {0.5f, -0.5f}, Layout(0, 8, 2),
         {{0, 70}, {1, 30}, {1, 26}, {0, 30}}},
    };
    // In the last row each column covers four frames but there are only two. The first column uses
    // those two (70 and 30); the second starts at frame 4 and repeats the last value, -0.5, giving
    // 30 and, 4 lower, 26.
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        const WaveformOutline outline = ComputeWaveformOutline(row.samples.data(), row.samples.size(), row.layout);
        // This has to stop the test on a mismatch, because the loop below indexes both lists with
        // the same k.
        ASSERT_EQ(outline.size(), row.expected.size());
        for (std::size_t k = 0; k < outline.size(); ++k)
        {
            EXPECT_NEAR(outline[k].x, row.expected[k].x, 1e-4f) << "point " << k;
            EXPECT_NEAR(outline[k].y, row.expected[k].y, 1e-3f) << "point " << k;
        }
    }
}

TEST(WaveformOutlineTest, FewerFramesThanColumnsGiveASmoothCurveOfTheLeastThickness)
{
    // Four frames over 16 columns put column j at frame position 0.25 j, so most columns fall
    // between two frames and need interpolation.
    const std::vector<float> samples {0.0f, 0.5f, 1.0f, 0.5f};
    const WaveformOutline outline = ComputeWaveformOutline(samples.data(), samples.size(), Layout(0, 4, 16));
    ASSERT_EQ(outline.size(), 32u);
    for (std::size_t j = 0; j < 16; ++j)
    {
        const float value = Interpolate4PointQuintic(samples.data(), samples.size(), 0.25 * static_cast<double>(j));
        EXPECT_NEAR(outline[j].y, 50.0f + 40.0f * value, 1e-4f) << "column " << j;
        // The lower edge is stored backwards, so the partner of upper point j is point 31 - j: 0
        // pairs with 31, and 15 with 16. A single interpolated value has no height of its own,
        // which leaves exactly the least thickness of 4.
        EXPECT_NEAR(outline[31 - j].y, outline[j].y - 4.0f, 1e-4f) << "column " << j;
    }
}

// Each row must yield an empty outline rather than a partial one. The row with a NaN end needs its
// own case because ordered comparisons with NaN are false, so a test such as "end <= first" would
// let it through.
TEST(WaveformOutlineTest, NothingToShowGivesNoOutline)
{
    const std::vector<float> samples {0.5f, -0.5f};
    struct Row
    {
        const char* what;
        // Points into the samples vector above, which must outlive the rows; it is null in the row
        // without samples.
        const float* data;
        std::size_t count;
        WaveformOutlineLayout layout;
    };
    const Row rows[] = {
        {"an empty visible range", samples.data(), 2, Layout(1, 1, 10)},
        {"a reversed range", samples.data(), 2, Layout(2, 1, 10)},
        {"no columns", samples.data(), 2, Layout(0, 2, 0)},
        {"no samples", nullptr, 0, Layout(0, 2, 10)},
        {"a range that is not a number", samples.data(), 2, Layout(0, std::nan(""), 10)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(ComputeWaveformOutline(row.data, row.count, row.layout).empty());
    }
}

// Builds a raw grain block: a 32-bit count at byte 0, 20 slot numbers as floats from byte 4, and
// 20 positions as floats from byte 84, ending at byte 164. Each pair is slot, then position. The
// count is written as given and need not match the number of pairs, which lets tests claim too
// many or too few grains. Pass at most 20 pairs, since a 21st position would start at the end of
// the block.
std::vector<std::uint8_t> FeedbackBlock(std::int32_t count, std::vector<std::pair<float, float>> grains)
{
    // Zero filling matters: an entry that is counted but not supplied reads as a grain in slot 0
    // at position 0, so it cannot be mistaken for one in slot 1.
    std::vector<std::uint8_t> bytes(GrainFeedback::kBlockSize, 0);
    std::memcpy(bytes.data(), &count, 4);
    for (std::size_t i = 0; i < grains.size(); ++i)
    {
        std::memcpy(bytes.data() + 4 + 4 * i, &grains[i].first, 4);
        std::memcpy(bytes.data() + 84 + 4 * i, &grains[i].second, 4);
    }
    return bytes;
}

// A block of the wrong size is refused as a whole, while a count out of range is pulled into 0 to
// 20 and the block is still accepted. The sizes 163 and 165 lie one byte either side of the valid
// 164.
TEST(GrainFeedbackTest, ReadsTheBlockAndClampsItsCount)
{
    struct Row
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool valid;
        std::int32_t count;
        // Position of the first counted grain in slot 1, or -1 if there is none. With a count of
        // 1, the grain in the second entry is ignored even though its bytes are present.
        float inSlot1;
    };
    const Row rows[] = {
        {"two grains, the second in slot 1", FeedbackBlock(2, {{0, 0.1f}, {1, 0.4f}}), true, 2, 0.4f},
        {"the first grain of the slot wins", FeedbackBlock(3, {{1, 0.2f}, {1, 0.4f}}), true, 3, 0.2f},
        {"entries past the count are not grains", FeedbackBlock(1, {{0, 0.1f}, {1, 0.4f}}), true, 1, -1.0f},
        {"no grains", FeedbackBlock(0, {{1, 0.4f}}), true, 0, -1.0f},
        {"a count above 20 is 20", FeedbackBlock(25, {{1, 0.4f}}), true, 20, 0.4f},
        {"a negative count is 0", FeedbackBlock(-3, {{1, 0.4f}}), true, 0, -1.0f},
        {"a short block is refused", std::vector<std::uint8_t>(163, 0), false, 0, -1.0f},
        {"a long block is refused", std::vector<std::uint8_t>(165, 0), false, 0, -1.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        const auto feedback = GrainFeedback::FromBytes(row.bytes);
        ASSERT_EQ(feedback.has_value(), row.valid);
        // The assertion above has already confirmed that the refusal was expected, and an empty
        // optional must not be dereferenced below.
        if (!feedback)
            continue;
        EXPECT_EQ(feedback->mCount, row.count);
        EXPECT_FLOAT_EQ(feedback->FirstPositionIn(1), row.inSlot1);
    }
}

// The loop runs from 0.4 to 0.6 inside trims of 0.1 and 0.9. A crossfade of 1 means the full loop
// length, 0.2, which fits before the loop without touching the trim start; rows that want a limit
// move a trim closer.
TinctoSampleView::State LoopState(double viewStart, double viewEnd)
{
    TinctoSampleView::State state;
    state.mViewStart = viewStart;
    state.mViewEnd = viewEnd;
    state.mTrimStart = 0.1f;
    state.mTrimEnd = 0.9f;
    state.mLoopStart = 0.4f;
    state.mLoopEnd = 0.6f;
    state.mLoopCrossfade = 1.0f;
    state.mLoopOn = true;
    return state;
}

// The trapezoid lists its corners as foot, top, top, foot. Playing forwards, a fade of length f
// rises over the f before the loop start and falls over the last f of the loop. With f = 0.2 that
// gives 200, 400, 400 and 600, so the flat top shrinks to a point.
TEST(TinctoSampleViewGeometryTest, TheLoopRegionAndItsCrossfade)
{
    struct Row
    {
        const char* what;
        TinctoSampleView::State state;
        juce::Rectangle<float> rectangle;
        std::vector<juce::Point<float>> trapezoid;
    };
    // 1000 x 100 over the whole sample: x = 1000 * position.
    const Row rows[] = {
        {"loop off: nothing",
         [] {
             auto state = LoopState(0, 1);
             state.mLoopOn = false;
             return state;
         }(),
         {}, {}},
        {"forwards: the crossfade runs in before the loop, up to its length", LoopState(0, 1), {400, 0, 200, 100},
         {{200, 0}, {400, 100}, {400, 100}, {600, 0}}},
        {"forwards: limited by the trim start",
         [] {
             // Only 0.05 is left between the trim start and the loop start, so the fade shrinks
             // from 0.2 to 0.05: it rises from 350 to 400 and falls from 550 to 600.
             auto state = LoopState(0, 1);
             state.mTrimStart = 0.35f;
             return state;
         }(),
         {400, 0, 200, 100}, {{350, 0}, {400, 100}, {550, 100}, {600, 0}}},
        {"loop mode: both sides, limited by the nearer trim",
         [] {
             // Both fades now lie outside the loop and share one length. The room is 0.3 on the
             // left but 0.05 on the right, so the smaller amount applies to both: 350 to 400 and
             // 600 to 650.
             auto state = LoopState(0, 1);
             state.mLoopMode = true;
             state.mTrimEnd = 0.65f;
             return state;
         }(),
         {400, 0, 200, 100}, {{350, 0}, {400, 100}, {600, 100}, {650, 0}}},
        {"reverse: the crossfade runs out after the loop",
         [] {
             // A crossfade of 0.5 is half the loop length, 0.1. The shape is mirrored: it rises
             // inside the loop from 400 to 500 and falls after it from 600 to 700.
             auto state = LoopState(0, 1);
             state.mReverse = true;
             state.mLoopCrossfade = 0.5f;
             return state;
         }(),
         {400, 0, 200, 100}, {{400, 0}, {500, 100}, {600, 100}, {700, 0}}},
        {"a zoomed view clips the rectangle to its window", LoopState(0.5, 1.0), {0, 0, 200, 100},
         {{-600, 0}, {-200, 100}, {-200, 100}, {200, 0}}},
        {"a view beside the loop shows neither", LoopState(0.7, 1.0), {}, {}},
        {"an empty view window draws nothing", LoopState(0.5, 0.5), {}, {}},
    };
    // In the zoomed row x is (position - 0.5) * 2000. The loop would span -200 to 200 and its
    // rectangle is cut to 0 to 200, but the trapezoid keeps its corners outside the window, since
    // clipping them would change the slopes.
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        const auto region = TinctoSampleView::ComputeLoopRegion(row.state, 1000.0f, 100.0f);
        EXPECT_NEAR(region.mRectangle.getX(), row.rectangle.getX(), 1e-2f);
        EXPECT_NEAR(region.mRectangle.getWidth(), row.rectangle.getWidth(), 1e-2f);
        EXPECT_NEAR(region.mRectangle.getHeight(), row.rectangle.getHeight(), 1e-2f);
        ASSERT_EQ(region.mTrapezoid.size(), row.trapezoid.size());
        for (std::size_t k = 0; k < row.trapezoid.size(); ++k)
        {
            EXPECT_NEAR(region.mTrapezoid[k].x, row.trapezoid[k].x, 1e-2f) << "corner " << k;
            EXPECT_NEAR(region.mTrapezoid[k].y, row.trapezoid[k].y, 1e-2f) << "corner " << k;
        }
    }
}

TEST(TinctoSampleViewGeometryTest, TrimStartAndGrainMarkers)
{
    TinctoSampleView::State state = LoopState(0, 1);
    state.mHasStartPos = true;
    state.mStartPos = 0.25f;
    const auto trim = TinctoSampleView::ComputeTrimRectangle(state, 1000.0f, 100.0f);
    EXPECT_NEAR(trim.getX(), 100.0f, 1e-2f);
    EXPECT_NEAR(trim.getWidth(), 800.0f, 1e-2f);
    struct Row
    {
        const char* what;
        bool bound;
        bool reverse;
        double viewStart;
        float expected;
    };
    const Row rows[] = {
        {"a quarter into the trims", true, false, 0.0, 300.0f},
        {"reversed: a quarter from the trim end", true, true, 0.0, 700.0f},
        {"zoomed: relative to the window", true, false, 0.2, 125.0f},
        {"outside the window", true, false, 0.5, -1.0f},
        {"no start parameter", false, false, 0.0, -1.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The same state is reused for each row, so the three fields that vary are written every
        // time and nothing carries over from the row before.
        state.mHasStartPos = row.bound;
        state.mReverse = row.reverse;
        state.mViewStart = row.viewStart;
        EXPECT_NEAR(TinctoSampleView::ComputeStartMarkerX(state, 1000.0f), row.expected, 1e-2f);
    }

    // The last row leaves the window at the full sample; setting it again keeps the marker checks
    // independent of the row order.
    state.mViewStart = 0.0;
    // Dereferencing the result directly relies on FeedbackBlock producing a block of the accepted
    // size.
    state.mFeedback = *GrainFeedback::FromBytes(FeedbackBlock(4, {{2, 0.5f}, {1, 0.25f}, {2, 1.0f}, {2, 0.0f}}));
    // Markers keep the index of their grain, and entries that are not drawn hold -1 instead of
    // being removed. Grains 2 and 3 are in the right slot but sit at positions 1 and 0, the two
    // edges of the window, which count as outside.
    const auto markers = TinctoSampleView::ComputeFeedbackMarkers(state, 2, 1000.0f);
    EXPECT_NEAR(markers[0], 500.0f, 1e-2f);
    EXPECT_FLOAT_EQ(markers[1], -1.0f) << "another slot's grain";
    EXPECT_FLOAT_EQ(markers[2], -1.0f) << "on the window's edge";
    EXPECT_FLOAT_EQ(markers[3], -1.0f);
    EXPECT_FLOAT_EQ(markers[4], -1.0f) << "past the count";
}

MultiSampleMemory::SampleData Ramp(std::uint64_t frames, float peak)
{
    MultiSampleMemory::SampleData sample;
    sample.mChannels = 1;
    sample.mSampleRate = 1000.0f;
    sample.mFrames = frames;
    for (std::uint64_t i = 0; i < frames; ++i)
        sample.mLeft.push_back(peak * static_cast<float>(i) / static_cast<float>(frames));
    return sample;
}

/** A view over the value model (it has data parameters) with a two-slot memory whose slot 0
    holds a ramp. Parameters: 1 trim start, 2 trim end, 3 edit mode (3 views), 4 start pos cont,
    5 grain feedback, 6 loop on. */
class SampleViewsView : public BasicActionsView<ValueActionsModel, TinctoBuilder>
{
public:
    // Sets up the parameters before any view is built, because the build checks their kind, item
    // count and data size.
    SampleViewsView()
    {
        mModel.mParameters[1].mName = "TrimStart";
        mModel.mParameters[2].mName = "TrimEnd";
        // The trim end has to start open; left at 0 it would coincide with the trim start and
        // leave no range to show.
        mModel.mParameters[2].mValue = 1.0f;
        mModel.mParameters[3].mName = "EditMode";
        mModel.mParameters[3].mItems = {"a", "b", "c"};
        mModel.mParameters[4].mName = "StartCont";
        mModel.mParameters[5].mName = "Grains";
        // An empty but correctly sized block, so that binding the feedback role passes the size
        // check.
        mModel.mData[5] = FeedbackBlock(0, {});
        mModel.mParameters[6].mName = "LoopOn";
        auto memory = std::make_unique<MultiSampleMemory>(0, 2);
        // The address is taken before ownership moves to the builder, since the unique_ptr is null
        // after the move.
        mMemory = memory.get();
        mBuilder.AddMultiSampleMemory(std::move(memory));
    }

    // Wraps the roles in one element that listens to slot 0 of memory 0. The title "V" is the key
    // the tests pass to Find, and the width of 200 is what the thumbnail's expected marker
    // position is based on. Extra attributes go into the opening tag.
    ViewBuildResult BuildView(const std::string& tag, const std::string& roles, const std::string& extra = "")
    {
        return Build("<" + tag + R"( title="V" memory-index="0" listen-slot="0" x="0" y="0" w="200" h="100" )" + extra
                         + ">" + roles + "</" + tag + ">",
                     "");
    }

    // Not owned: the builder holds the memory, so this pointer is valid only as long as the
    // builder keeps it.
    MultiSampleMemory* mMemory = nullptr;
};

std::string Role(int id, const char* title)
{
    return "<multiple_params param=\"" + std::to_string(id) + "\" title=\"" + title + "\"/>";
}

// Roles are checked per element: the thumbnail refuses loop-start, while the editor requires
// exactly the three edit modes it can show. A feedback block is refused both when shorter (160
// bytes) and when longer (200 bytes) than the expected 164.
TEST(SampleViewsBuildTest, RefusesParametersOfTheWrongKind)
{
    struct Row
    {
        const char* what;
        const char* tag;
        std::string roles;
        // Changes the model before the build, which is when the checks run. A null entry means the
        // default setup is used, so it is tested before the call.
        std::function<void(ValueActionsModel&)> prepare;
        const char* error; // empty: builds
    };
    const Row rows[] = {
        {"thumbnail with a feedback block", "sampleminiview", Role(1, "trim-start") + Role(5, "grains-feedback"), nullptr,
         ""},
        {"thumbnail with a value as feedback", "sampleminiview", Role(1, "grains-feedback"), nullptr,
         "SampleVaroView : Grain Feedback param is not a data of valid size."},
        {"thumbnail with a short block", "sampleminiview", Role(5, "grains-feedback"),
         [](ValueActionsModel& model) { model.mData[5].resize(160); },
         "SampleVaroView : Grain Feedback param is not a data of valid size."},
        {"thumbnail with a role of the editor", "sampleminiview", Role(1, "loop-start"), nullptr,
         "unsupported parameter loop-start"},
        {"editor with every role it reads", "sgsampleview",
         Role(1, "trim-start") + Role(2, "trim-end") + Role(3, "edit-mode") + Role(5, "grains-feedback"), nullptr, ""},
        {"editor with a long feedback block", "sgsampleview", Role(5, "grains-feedback"),
         [](ValueActionsModel& model) { model.mData[5].resize(200); },
         "SGSampleView : Grain Feedback param is not a data of valid size."},
        {"editor with an edit mode of two views", "sgsampleview", Role(3, "edit-mode"),
         [](ValueActionsModel& model) { model.mParameters[3].mItems = {"a", "b"}; }, "SGSampleView : invalid nb of views."},
        {"editor with a continuous edit mode", "sgsampleview", Role(4, "edit-mode"), nullptr,
         "SGSampleView : invalid nb of views."},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        SampleViewsView view;
        if (row.prepare)
            row.prepare(view.mModel);
        const ViewBuildResult built = view.BuildView(row.tag, row.roles);
        if (std::string(row.error).empty())
        {
            EXPECT_FALSE(built.Failed()) << built.mError;
            continue;
        }
        ASSERT_TRUE(built.Failed());
        // Only part of the message is compared, so text that the builder adds around it does not
        // break the row.
        EXPECT_NE(built.mError.find(row.error), std::string::npos) << built.mError;
    }
}

TEST(SampleViewsBuildTest, TheMarkerColourIsReadWithItsDefault)
{
    struct Row
    {
        const char* extra;
        juce::uint32 expected;
    };
    // The attribute is hexadecimal with alpha first, so FF102030 is opaque with red 10, green 20
    // and blue 30. Without it the marker is opaque white.
    const Row rows[] = {{"", 0xFFFFFFFFu}, {R"(marker-color="FF102030")", 0xFF102030u}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.extra);
        SampleViewsView view;
        const ViewBuildResult built = view.BuildView("sgsampleview", Role(1, "trim-start"), row.extra);
        ASSERT_FALSE(built.Failed()) << built.mError;
        EXPECT_EQ(view.Find<TinctoSampleView>("V").GetMarkerColour().getARGB(), row.expected);
    }
}

// In the first edit mode the visible window follows the trims; in the loop mode the trims are
// still stored but the window stays put. ZoomChanged carries the window's length and then its
// start, so a window from 0.25 to 1 is reported as 0.75, 0.25.
TEST(TinctoSampleViewBindingTest, TrimsZoomTheViewUnlessTheLoopIsEdited)
{
    SampleViewsView view;
    const ViewBuildResult built
        = view.BuildView("sgsampleview", Role(1, "trim-start") + Role(2, "trim-end") + Role(3, "edit-mode"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    TinctoSampleView& sample = view.Find<TinctoSampleView>("V");
    // Attached after the build, so only signals caused by the changes below are recorded. Take
    // also empties the record, which is why each check sees just the latest change.
    SignalRecorder signals(sample, {"ZoomChanged"});
    view.mModel.HostChange(1, 0.25f);
    EXPECT_DOUBLE_EQ(sample.GetState().mViewStart, 0.25);
    EXPECT_DOUBLE_EQ(sample.GetState().mViewEnd, 1.0);
    EXPECT_EQ(signals.Take(), std::vector<std::string> {"ZoomChanged(0.750000,0.250000)"});
    // Of the three items, 0.5 selects the middle one, index 1. The window does not change here,
    // yet the signal is sent again.
    view.mModel.HostChange(3, 0.5f); // the loop view
    EXPECT_EQ(sample.GetState().mEditMode, 1);
    EXPECT_EQ(signals.Take(), std::vector<std::string> {"ZoomChanged(0.750000,0.250000)"}) << "a new view zooms";
    view.mModel.HostChange(2, 0.5f);
    EXPECT_FLOAT_EQ(sample.GetState().mTrimEnd, 0.5f);
    EXPECT_DOUBLE_EQ(sample.GetState().mViewEnd, 1.0) << "the loop view keeps its window";
    EXPECT_TRUE(signals.Take().empty());
    view.mModel.HostChange(2, 0.5f);
    EXPECT_TRUE(signals.Take().empty()) << "an unchanged value does nothing";
}

// Storing a sample in the slot the view listens to sends its signals in a fixed order, and the
// lists are compared in that order. Length is in seconds: 500 frames at 1000 per second are 0.5.
// An emptied slot sends no LengthChanged and reports a rate of 1.
TEST(TinctoSampleViewBindingTest, ANewSampleReportsItsLengthAndGain)
{
    struct Row
    {
        const char* what;
        std::int64_t slot;
        MultiSampleMemory::SampleData sample;
        std::vector<std::string> signals;
        // The gain brings the loudest value to 1. The ramp peaks at 249.5 / 500 = 0.499, so the
        // gain is about 2.004. Silence and an empty slot have no peak to divide by and keep 1.
        float gain;
    };
    const Row rows[] = {
        {"a ramp to 0.5", 0, Ramp(500, 0.5f),
         {"ZoomChanged(1.000000,0.000000)", "LengthChanged(0.500000)", "SampleLength(500)",
          "SampleLengthAndSR(500.000000,1000.000000)"},
         500.0f / 249.5f},
        {"a silent sample keeps gain 1", 0, Ramp(500, 0.0f),
         {"ZoomChanged(1.000000,0.000000)", "LengthChanged(0.500000)", "SampleLength(500)",
          "SampleLengthAndSR(500.000000,1000.000000)"},
         1.0f},
        {"an emptied slot", 0, {}, {"ZoomChanged(1.000000,0.000000)", "SampleLength(0)", "SampleLengthAndSR(0.000000,1.000000)"},
         1.0f},
        {"another slot is not heard", 1, Ramp(500, 0.5f), {}, 1.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // A new view per row, so the signals and gain of one sample cannot leak into the next.
        SampleViewsView view;
        ASSERT_FALSE(view.BuildView("sgsampleview", Role(1, "trim-start")).Failed());
        TinctoSampleView& sample = view.Find<TinctoSampleView>("V");
        SignalRecorder signals(sample, {"ZoomChanged", "LengthChanged", "SampleLength", "SampleLengthAndSR"});
        view.mMemory->SetSampleData(row.slot, row.sample);
        EXPECT_EQ(signals.Take(), row.signals);
        EXPECT_NEAR(sample.GetState().mGain, row.gain, 1e-4f);
    }
}

TEST(TinctoSampleViewBindingTest, GrainFeedbackAndTheNewZoomSlot)
{
    SampleViewsView view;
    ASSERT_FALSE(view.BuildView("sgsampleview", Role(5, "grains-feedback") + Role(6, "loop-on")).Failed());
    TinctoSampleView& sample = view.Find<TinctoSampleView>("V");
    view.mModel.HostData(5, FeedbackBlock(2, {{0, 0.5f}, {1, 0.25f}}));
    EXPECT_EQ(sample.GetState().mFeedback.mCount, 2);
    EXPECT_FLOAT_EQ(sample.GetState().mFeedback.mPositions[1], 0.25f);
    view.mModel.HostChange(6, 0.6f);
    EXPECT_TRUE(sample.GetState().mLoopOn);
    RegistryEntry entry;
    ASSERT_TRUE(sample.GetSlot("NewZoom", entry));
    // The cast names the exact function type, and boost::any_cast throws on any other, so changing
    // the slot's signature fails here. The arguments are length and then start, the same order as
    // ZoomChanged: 0.5 and 0.25 give a window from 0.25 to 0.75.
    boost::any_cast<std::function<void(double, double)>>(entry.value)(0.5, 0.25);
    EXPECT_DOUBLE_EQ(sample.GetState().mViewStart, 0.25);
    EXPECT_DOUBLE_EQ(sample.GetState().mViewEnd, 0.75);
}

TEST(TinctoSampleViewMouseTest, AClickWithoutAWaveformIsReportedAndReleasesThePointer)
{
    SampleViewsView view;
    ASSERT_FALSE(view.BuildView("sgsampleview", Role(4, "start-pos-cont")).Failed());
    TinctoSampleView& sample = view.Find<TinctoSampleView>("V");
    // Has to exist before the first mouse event so that both pointer calls are captured. The press
    // turns unbounded movement on and the release must turn it off again, even though no drag took
    // place.
    PointerRecorder pointer;
    SignalRecorder signals(sample, {"ClickOnEmptyWaveform"});
    sample.mouseDown(MouseAt(sample, 10.0f, 50.0f));
    sample.mouseDrag(MouseAt(sample, 70.0f, 50.0f));
    sample.mouseUp(MouseAt(sample, 70.0f, 50.0f));
    EXPECT_EQ(signals.Take(), std::vector<std::string> {"ClickOnEmptyWaveform()"});
    EXPECT_FLOAT_EQ(view.mModel.mParameters[4].mValue, 0.0f) << "no waveform, no drag";
    EXPECT_EQ(pointer.mCalls, (std::vector<std::string> {"unbounded on", "unbounded off"}));
}

// The thumbnail shows one grain, the first counted one in the slot it listens to. In the first
// block entry 0 belongs to slot 1, so entry 1 at 0.4 wins over the later 0.5.
TEST(SampleVaroViewBindingTest, FollowsTheTrimsAndItsSlotsFirstGrain)
{
    SampleViewsView view;
    ASSERT_FALSE(view.BuildView("sampleminiview", Role(1, "trim-start") + Role(2, "trim-end") + Role(5, "grains-feedback"))
                     .Failed());
    SampleVaroView& thumbnail = view.Find<SampleVaroView>("V");
    EXPECT_TRUE(thumbnail.GetToggleState() == false);
    view.mModel.HostChange(1, 0.2f);
    view.mModel.HostChange(2, 0.6f);
    view.mModel.HostData(5, FeedbackBlock(3, {{1, 0.9f}, {0, 0.4f}, {0, 0.5f}}));
    // A copy, so the feedback sent further down does not alter it and it can serve as the base for
    // the collapsed state.
    const SampleVaroView::State state = thumbnail.GetState();
    EXPECT_FLOAT_EQ(state.mTrimStart, 0.2f);
    EXPECT_FLOAT_EQ(state.mTrimEnd, 0.6f);
    EXPECT_FLOAT_EQ(state.mFeedbackPosition, 0.4f);
    // 200 wide: the waveform spans 40 .. 200; 0.4 is half way through the trims.
    EXPECT_FLOAT_EQ(SampleVaroView::FeedbackX(state, 40.0f, 200.0f), 120.0f);
    view.mModel.HostData(5, FeedbackBlock(1, {{1, 0.9f}}));
    EXPECT_FLOAT_EQ(thumbnail.GetState().mFeedbackPosition, -1.0f) << "no grain in its slot";

    // The feedback position is still 0.4 here, so the -1 comes from the equal trims and not from a
    // missing grain. Otherwise the marker would need (0.4 - 0.2) / 0, where the normal case is 40
    // + 0.2 / 0.4 * 160 = 120.
    SampleVaroView::State collapsed = state;
    collapsed.mTrimEnd = collapsed.mTrimStart;
    EXPECT_FLOAT_EQ(SampleVaroView::FeedbackX(collapsed, 40.0f, 200.0f), -1.0f) << "equal trims never divide by 0";
    thumbnail.SetToggleState(true);
    EXPECT_TRUE(thumbnail.GetState().mToggled);
}

} // namespace
