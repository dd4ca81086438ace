// The sample marker built from GUI XML over a test parameter model: what its element may say,
// how drags push the other markers and keep the minimum loop, the gestures they write in, and
// the model path with and without constraints.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/jucecorvelllib/widgets/GestureChecks.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/AttributesHolder.h"
#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/displays/SampleViews/SampleMarker.h"

#include <boost/any.hpp>
#include <gtest/gtest.h>

#include <climits>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

// Parameter ids: the four markers, then "Loop Active", "Tune Position" and "Feedback".
constexpr std::array<const char*, 7> kTitles {"Sample Start", "Sample End", "Loop Start", "Loop End",
                                              "Loop Active", "Tune Position", "Feedback"};
// At this width, and unzoomed, a marker at position 0.2 stands at x = 40, which is why the tests
// grab it at 41.
constexpr int kWidth = 200;
constexpr int kHeight = 100;

// Declares the first `count` titles with ids from 1, so title index 4, "Loop Active", is parameter
// 5. `count` may not exceed the size of kTitles.
std::string Params(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += R"(<multiple_params param=")" + std::to_string(i + 1) + R"(" title=")" + kTitles[static_cast<std::size_t>(i)]
            + R"("/>)";
    return text;
}

// Calls a slot by name. `Sig` must be the exact signature the slot was registered with, because
// any_cast throws on another std::function type; the arguments may still convert. A missing slot
// fails the test but returns only from this helper, so the caller runs on.
template <typename Sig, typename... Args>
void CallSlot(SmartComponent& component, const std::string& name, Args... args)
{
    RegistryEntry entry;
    ASSERT_TRUE(component.GetSlot(name, entry)) << name;
    boost::any_cast<std::function<Sig>>(entry.value)(args...);
}

// Builds one marker element at a time from an XML file over a model that the test reads and
// changes directly. The model is not reset between builds, so parameter values and defaults carry
// over within a test.
class SampleMarkerTest : public testing::Test
{
protected:
    SampleMarkerTest() { mRoot.setSize(400, 300); }

    // Returns the build error, empty on success. Each call replaces the previous view, so a marker
    // reference from an earlier build must not be used afterwards.
    std::string Build(const std::string& attributes, const std::string& params = Params(5))
    {
        mBuilder.reset();
        // The markers of an earlier build would still hear the model.
        mRoot.DeleteAllChildren();
        mBuilder = std::make_unique<ModelBuilder<BasicUIBuilder>>(&mRoot, mModel);
        const auto path = mFolder / "view.xml";
        // The stream is a temporary: it closes at the end of this statement, so the file is
        // complete before TryBuildUI reads it.
        std::ofstream(path) << R"(<rootnode><components x="0" y="0" w="400" h="300">)"
                            << R"(<samplemarker title="M" x="0" y="0" w=")" << kWidth << R"(" h=")" << kHeight
                            << R"(" )" << attributes << ">" << params << "</samplemarker></components></rootnode>";
        return TryBuildUI(*mBuilder, path.string()).mError;
    }
    /** Markers at start, end, loop start, loop end, with a minimum loop of `minLoop`. */
    SampleMarker& Make(std::array<float, 4> positions, float minLoop, const std::string& attributes = "")
    {
        // The values go in before the build, so the markers start from them and no constraint acts
        // on a half-set group.
        for (int i = 0; i < 4; ++i)
            mModel.mParameters[i + 1].mValue = positions[static_cast<std::size_t>(i)];
        // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void.
        // `attributes` must not hold min-loop-w-in-ms, which excludes the min-loop-w given here.
        EXPECT_EQ(Build(R"(min-loop-w="100" )" + attributes), "");
        auto& marker = FindBuilt<SampleMarker>(*mBuilder, "M");
        // The minimum is 100 frames, so the sample length sets its share: 0.1 needs 100 / 0.1 =
        // 1000 frames. Adding 0.5 rounds, as the cast alone could cut 999.99 to 999. A length of 0
        // gives no minimum.
        CallSlot<void(int)>(marker, "SampleLength", minLoop > 0.0f ? static_cast<int>(100.0f / minLoop + 0.5f) : 0);
        // Drops the events of the setup, so that a test sees only what its own actions write.
        mModel.mEvents.clear();
        return marker;
    }
    // Plays a whole drag in one step at constant height. The move comes first because it sets the
    // hovered marker, the one the drag then takes.
    static void Drag(SampleMarker& marker, juce::Point<float> from, float toX)
    {
        marker.mouseMove(MouseAt(marker, from.x, from.y));
        marker.mouseDown(MouseAt(marker, from.x, from.y));
        marker.mouseDrag(MouseAt(marker, toX, from.y));
        marker.mouseUp(MouseAt(marker, toX, from.y));
    }
    // The order is sample start, sample end, loop start, loop end, the same as parameter ids 1 to
    // 4.
    static std::array<float, 4> Positions(const SampleMarker& marker)
    {
        return {marker.GetPosition(0), marker.GetPosition(1), marker.GetPosition(2), marker.GetPosition(3)};
    }

    // Members are destroyed in reverse order: the builder goes before the root and the model it
    // was given, and JUCE shuts down last, after the components.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = MakeTempFolder("samplemarker");
    TestParameterModel mModel;
    ViewComp mRoot {"View"};
    std::unique_ptr<ModelBuilder<BasicUIBuilder>> mBuilder;
};

void ExpectPositions(const std::array<float, 4>& actual, const std::array<float, 4>& expected)
{
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "marker " << i;
}

TEST_F(SampleMarkerTest, TheElementsAttributesAndTheirFaults)
{
    // rfind from position 0 tests for a prefix, so the rest of the message is left open.
    EXPECT_EQ(Build("", "").rfind("Missing parameters for component 'M' ", 0), 0u);
    // A lone parameter is a list of one, with no role.
    EXPECT_EQ(Build(R"(param="1")", ""), "");
    EXPECT_NE(Build(R"(min-loop-w="10" min-loop-w-in-ms="5")").find(
                  "[SampleMarker] Attributes min-loop-w and min-loop-w-in-ms are exclusive for component M"),
              std::string::npos);

    // What one element should read back as. The two minimum loop attributes are exclusive, so each
    // row leaves at least one of them at its default: 0 frames or 1 ms.
    struct Case
    {
        const char* mName;
        std::string mAttributes;
        std::int32_t mFrames;
        float mMs;
        float mRatio;
        bool mFillOutside;
        bool mHideLoop;
        bool mFullHandles;
        juce::Colour mSampleColour;
    };
    const juce::Colour white(0xFFFFFFFF);
    // Fractions of a frame are cut, not rounded: 64.7 reads as 64.
    const std::vector<Case> cases {
        {"defaults", "", 0, 1.0f, 0.15f, true, false, false, white},
        {"frames", R"(min-loop-w="64.7" marker-height-ratio="0.2")", 64, 1.0f, 0.2f, true, false, false, white},
        // Frame counts no int holds saturate; one that is no number is none.
        {"frames past the int range", R"(min-loop-w="100000000000000000000")", INT_MAX, 1.0f, 0.15f, true, false, false, white},
        {"frames below the int range", R"(min-loop-w="-100000000000000000000")", INT_MIN, 1.0f, 0.15f, true, false, false, white},
        {"frames that are no number", R"(min-loop-w="0/0")", 0, 1.0f, 0.15f, true, false, false, white},
        {"milliseconds and flags", R"(min-loop-w-in-ms="12.5" fill-outside-markers="0" hide-loop-markers-when-unactive="1")",
         0, 12.5f, 0.15f, false, true, false, white},
        {"full handles and a colour", R"(loop-markers-shape="full" sample-marker-color="#FF00FF00")", 0, 1.0f, 0.15f,
         true, false, true, juce::Colour(0xFF00FF00)},
        {"another shape keeps half", R"(loop-markers-shape="round")", 0, 1.0f, 0.15f, true, false, false, white},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        ASSERT_EQ(Build(c.mAttributes), "");
        auto& marker = FindBuilt<SampleMarker>(*mBuilder, "M");
        EXPECT_EQ(marker.GetMinLoopFrames(), c.mFrames);
        EXPECT_FLOAT_EQ(marker.GetMinLoopMilliseconds(), c.mMs);
        EXPECT_FLOAT_EQ(marker.GetMarkerHeightRatio(), c.mRatio);
        EXPECT_EQ(marker.IsFillingOutsideMarkers(), c.mFillOutside);
        EXPECT_EQ(marker.IsHidingLoopWhenInactive(), c.mHideLoop);
        EXPECT_EQ(marker.HasFullLoopHandles(), c.mFullHandles);
        EXPECT_EQ(marker.GetMarkerColour(0), c.mSampleColour);
        EXPECT_EQ(marker.GetMarkerColour(1), c.mSampleColour);
        // No row sets loop-marker-color, so the loop markers stay white even where the sample
        // markers change.
        EXPECT_EQ(marker.GetMarkerColour(2), white);
        // Roles follow the titles; "Tune Position" and "Feedback" were not declared.
        EXPECT_EQ(marker.GetRoleIndex(SampleMarker::kLoopActive), 4);
        // Build declares five parameters by default, ending with "Loop Active"; a role without its
        // parameter has index -1.
        EXPECT_EQ(marker.GetRoleIndex(SampleMarker::kFeedback), -1);
    }
}

TEST_F(SampleMarkerTest, TheColourAttributesAreWritableAtRunTime)
{
    ASSERT_EQ(Build(""), "");
    auto& marker = FindBuilt<SampleMarker>(*mBuilder, "M");
    const juce::Colour red(0xFFFF0000);
    // One attribute colours both loop markers, 2 and 3, and must leave the sample markers alone.
    marker.GetAttribute("loop-marker-color").setter(marker, AttributeValue(red));
    EXPECT_EQ(marker.GetMarkerColour(2), red);
    EXPECT_EQ(marker.GetMarkerColour(3), red);
    EXPECT_EQ(marker.GetMarkerColour(0), juce::Colour(0xFFFFFFFF));
    // Never set here, so this is the default: white with alpha 0, a fill that does not show.
    EXPECT_EQ(marker.GetAttribute("loop-fill-color").getter(marker).ToColour(), juce::Colour(0x00FFFFFF));
}

TEST_F(SampleMarkerTest, TheMinimumLoopFollowsTheSampleLength)
{
    struct Case
    {
        const char* mName;
        std::string mAttributes;
        double mFrames;
        double mRate; // 0: "SampleLength"
        float mMinLoop;
    };
    // The result is a share of the sample: 50 of 1000 frames is 0.05, and 500 of 100 is capped at
    // 1. At 44100 Hz, 10 ms are 441 frames, 0.01 of a 44100 frame sample. Without frames it is 0,
    // with no division by the length.
    const std::vector<Case> cases {
        {"frames", R"(min-loop-w="50")", 1000, 0, 0.05f},
        {"more frames than the sample has", R"(min-loop-w="500")", 100, 0, 1.0f},
        {"no sample", R"(min-loop-w="500")", 0, 0, 0.0f},
        {"milliseconds", R"(min-loop-w-in-ms="10")", 44100, 44100, 0.01f},
        {"no frames with a rate", R"(min-loop-w-in-ms="10")", 0, 44100, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        ASSERT_EQ(Build(c.mAttributes), "");
        auto& marker = FindBuilt<SampleMarker>(*mBuilder, "M");
        // With 500 frames asked for, a length of 1 gives a minimum of 1, so the 0 expected for "no
        // sample" has to come from the next call and cannot be left over from construction.
        CallSlot<void(int)>(marker, "SampleLength", 1); // anything before
        // Milliseconds need the rate to become frames, so those rows go through the slot that
        // takes both.
        if (c.mRate == 0)
            CallSlot<void(int)>(marker, "SampleLength", static_cast<int>(c.mFrames));
        else
            CallSlot<void(double, double)>(marker, "SampleLengthAndSR", c.mFrames, c.mRate);
        EXPECT_NEAR(marker.GetMinimumLoopLength(), c.mMinLoop, 1e-6f);
    }
}

// A dragged marker is held first by its limits, then the others make room. Dragging the start to x
// = 190 asks for 0.95, but the end at 0.8 less the minimum 0.1 allows 0.7; the loop start is
// pushed to 0.7 and the loop end to 0.8.
TEST_F(SampleMarkerTest, DragsPushTheOtherMarkersAndKeepTheMinimumLoop)
{
    struct Case
    {
        const char* mName;
        float mMinLoop;
        juce::Point<float> mFrom;
        float mToX;
        std::array<float, 4> mExpected;
    };
    // Markers at 0.2, 0.8 with the loop at 0.3 to 0.6, on 200 pixels: x = 200 p.
    const std::vector<Case> cases {
        {"the start stops short of the end", 0.1f, {41, 5}, 190, {0.7f, 0.8f, 0.7f, 0.8f}},
        {"without a minimum loop start and end meet", 0.0f, {41, 5}, 190, {0.8f, 0.8f, 0.8f, 0.8f}},
        {"the end stops after the start", 0.1f, {159, 5}, 0, {0.2f, 0.3f, 0.2f, 0.3f}},
        {"the loop start keeps the loop long enough", 0.1f, {61, 95}, 150, {0.2f, 0.8f, 0.5f, 0.6f}},
        {"the loop end stays inside the end", 0.1f, {119, 95}, 199, {0.2f, 0.8f, 0.3f, 0.8f}},
        {"the loop end stays a minimum loop after its start", 0.1f, {119, 95}, 0, {0.2f, 0.8f, 0.3f, 0.4f}},
        {"the start pushes the loop before it", 0.1f, {41, 5}, 100, {0.5f, 0.8f, 0.5f, 0.6f}},
        {"nowhere near a marker nothing moves", 0.1f, {100, 50}, 10, {0.2f, 0.8f, 0.3f, 0.6f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        SampleMarker& marker = Make({0.2f, 0.8f, 0.3f, 0.6f}, c.mMinLoop);
        // The marker goes to the pointer itself, with no offset kept from the grab: taken at 41
        // and dropped at 100, it lands on 0.5 and not 0.495.
        Drag(marker, c.mFrom, c.mToX);
        ExpectPositions(Positions(marker), c.mExpected);
        // The model holds what the markers show, every write inside the drag's gestures.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(mModel.mParameters[i + 1].mValue, c.mExpected[static_cast<std::size_t>(i)], 1e-5f) << i;
        ExpectGesturesBalanced(mModel.mEvents);
        // One flag serves all parameters, so the first "end" closes it for every one. A drag
        // passes only if its writes come before the gestures begin to close.
        bool open = false;
        for (const std::string& event : mModel.mEvents)
        {
            if (event.rfind("begin", 0) == 0)
                open = true;
            else if (event.rfind("end", 0) == 0)
                open = false;
            else if (event.rfind("quiet", 0) == 0 || event.rfind("perform", 0) == 0)
            {
                EXPECT_TRUE(open) << event;
            }
        }
    }
}

// With all four at 0 the start cannot move right, since it may not pass the end. Picking the end
// marker keeps the stack from being stuck.
TEST_F(SampleMarkerTest, StackedMarkersAtTheLeftEdgeGiveTheEndMarker)
{
    SampleMarker& marker = Make({0.0f, 0.0f, 0.0f, 0.0f}, 0.0f);
    marker.mouseMove(MouseAt(marker, 1.0f, 5.0f));
    EXPECT_EQ(marker.GetHoveredMarker(), SampleMarker::kSampleEnd);
    Drag(marker, {1.0f, 5.0f}, 100.0f);
    ExpectPositions(Positions(marker), {0.0f, 0.5f, 0.0f, 0.0f});
    // x = 300 lies outside the 200 pixel marker; leaving clears the hover that the drag left
    // behind.
    marker.mouseExit(MouseAt(marker, 300.0f, 5.0f));
    EXPECT_EQ(marker.GetHoveredMarker(), SampleMarker::kNoMarker);
}

TEST_F(SampleMarkerTest, ADoubleClickResetsTheHoveredMarkerAndWritesItEvenUnchanged)
{
    mModel.mParameters[1].mDefault = 0.1f;
    SampleMarker& marker = Make({0.1f, 0.8f, 0.3f, 0.6f}, 0.1f);
    marker.mouseMove(MouseAt(marker, 21.0f, 5.0f));
    ASSERT_EQ(marker.GetHoveredMarker(), SampleMarker::kSampleStart);
    marker.mouseDoubleClick(MouseAt(marker, 21.0f, 5.0f));
    // The default equals the current 0.1, and still one full gesture with its write is expected,
    // and nothing else.
    EXPECT_EQ(mModel.mEvents, (std::vector<std::string> {"begin 1", "quiet 1 0.100000", "end 1"}));

    // A default the order does not allow is constrained first.
    mModel.mParameters[3].mDefault = 0.9f;
    // The default was changed after the build, so the double click has to use the model's current
    // one.
    mModel.mEvents.clear();
    marker.mouseMove(MouseAt(marker, 61.0f, 95.0f));
    ASSERT_EQ(marker.GetHoveredMarker(), SampleMarker::kLoopStart);
    marker.mouseDoubleClick(MouseAt(marker, 61.0f, 95.0f));
    // 0.9 is past the loop end; 0.6 less the minimum loop of 0.1 leaves 0.5.
    EXPECT_NEAR(marker.GetPosition(SampleMarker::kLoopStart), 0.5f, 1e-5f);
    EXPECT_NEAR(mModel.mParameters[3].mValue, 0.5f, 1e-5f);
}

// While the loop is inactive, a start dragged over it only marks the loop for a reset. Activation
// then spreads it over the whole sample range, 0.5 to 0.8, instead of keeping the pushed 0.5 to
// 0.6.
TEST_F(SampleMarkerTest, AnInactiveLoopPushedByADragMovesToTheMarkersWhenActivated)
{
    SampleMarker& marker = Make({0.2f, 0.8f, 0.3f, 0.6f}, 0.1f, R"(hide-loop-markers-when-unactive="1")");
    Drag(marker, {41, 5}, 100);
    EXPECT_TRUE(marker.IsLoopResetPending());
    mModel.mEvents.clear();
    // Parameter 5 is "Loop Active". The events were cleared just before, so the writes found below
    // come from the activation and not from the drag.
    mModel.HostChange(5, 1.0f);
    EXPECT_TRUE(marker.IsLoopActive());
    EXPECT_FALSE(marker.IsLoopResetPending());
    ExpectPositions(Positions(marker), {0.5f, 0.8f, 0.5f, 0.8f});
    EXPECT_NE(std::find(mModel.mEvents.begin(), mModel.mEvents.end(), "perform 3 0.500000"), mModel.mEvents.end());
    EXPECT_NE(std::find(mModel.mEvents.begin(), mModel.mEvents.end(), "perform 4 0.800000"), mModel.mEvents.end());
    ExpectGesturesBalanced(mModel.mEvents);
}

// With constraints on, a value from the model is corrected and the correction written back. With
// them off, the model's value is shown as it is and nothing is written.
TEST_F(SampleMarkerTest, ModelChangesAreConstrainedUnlessTheConstraintsAreOff)
{
    SampleMarker& marker = Make({0.2f, 0.8f, 0.3f, 0.6f}, 0.1f);
    // A loop start beyond the loop end is brought back and written.
    mModel.HostChange(3, 0.9f);
    ExpectPositions(Positions(marker), {0.2f, 0.8f, 0.5f, 0.6f});
    EXPECT_NEAR(mModel.mParameters[3].mValue, 0.5f, 1e-5f);

    CallSlot<void()>(marker, "DeactivateConstraints");
    mModel.mEvents.clear();
    mModel.HostChange(3, 0.95f);
    // The first argument is a parameter id, so 1 is the sample start. With the constraints off the
    // call has no effect: the start stays at 0.2.
    CallSlot<void(int, float)>(marker, "MarkerChanged", 1, 0.9f);
    ExpectPositions(Positions(marker), {0.2f, 0.8f, 0.95f, 0.6f});
    EXPECT_TRUE(mModel.mEvents.empty());

    CallSlot<void()>(marker, "ActivateConstraints");
    // The same call now counts: 0.9 is held to 0.8 - 0.1 = 0.7, and the model gets the corrected
    // value.
    CallSlot<void(int, float)>(marker, "MarkerChanged", 1, 0.9f);
    EXPECT_NEAR(marker.GetPosition(SampleMarker::kSampleStart), 0.7f, 1e-5f);
    EXPECT_NEAR(mModel.mParameters[1].mValue, 0.7f, 1e-5f);
}

TEST_F(SampleMarkerTest, TheHoverSlotsAndTheOptimalZoom)
{
    SampleMarker& marker = Make({0.25f, 0.75f, 0.3f, 0.6f}, 0.1f);
    const std::vector<std::pair<std::string, int>> hovers {
        {"TrimStartHover", 0}, {"TrimEndHover", 1}, {"LoopStartHover", 2}, {"LoopEndHover", 3}, {"NoHover", 4}};
    // The slots set the hover directly, without a mouse event; "NoHover" gives 4, one past the
    // last marker index.
    for (const auto& [slot, hovered] : hovers)
    {
        CallSlot<void()>(marker, slot);
        EXPECT_EQ(marker.GetHoveredMarker(), hovered) << slot;
    }
    SignalRecorder signals(marker, {"OptimalZoom"});
    CallSlot<void()>(marker, "SendOptimalZoom");
    // The first number is the span between the sample markers, 0.75 - 0.25, and the second the
    // position where it starts.
    EXPECT_EQ(signals.Take(), (std::vector<std::string> {"OptimalZoom(0.500000,0.250000)"}));

    // Shown from 0.25 over half the sample, the start sits at the left edge.
    CallSlot<void(double, double)>(marker, "NewZoom", 0.5, 0.25);
    // With this zoom x = (p - 0.25) / 0.5 x 200, so the end marker at 0.75 falls on the right
    // edge, 200.
    EXPECT_FLOAT_EQ(marker.PositionToX(0.25f), 0.0f);
    EXPECT_FLOAT_EQ(marker.GetHandle(SampleMarker::kSampleEnd)[0].x, static_cast<float>(kWidth));
}

} // namespace
