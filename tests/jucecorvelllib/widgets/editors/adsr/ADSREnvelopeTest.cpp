#include "tests/jucecorvelllib/widgets/editors/adsr/ADSREnvelopeTestSupport.h"

#include "jucecorvelllib/src/Utils/InterpolateCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using M = juce::ModifierKeys;

bool Has(const std::vector<std::string>& events, const std::string& event)
{
    return std::find(events.begin(), events.end(), event) != events.end();
}

TEST_F(AdsrEnvelopeTest, BuildsFromItsTagOrSaysWhatIsWrong)
{
    struct Case
    {
        std::string mXml;
        std::string mError; // empty: built
    };
    const std::string open = R"(<adsrenvelope title="Env" x="0" y="0" w="400" h="150")";
    const auto param = [](const std::string& role) {
        return R"(<multiple_params param=")" + std::to_string(IdOf(role)) + R"(" title=")" + role + R"("/>)";
    };
    const std::vector<Case> cases {
        {open + ">" + Params() + "</adsrenvelope>", ""},
        {open + R"( index="1 + 1" sustain-style="line" sustain-size="0.5" allow-curve-edition="true">)"
             + Params({"delay", "att_curve", "feedback_value"}) + "</adsrenvelope>",
         ""},
        // Every required role has the same text, with its position in the role list.
        {open + ">" + param("attack") + param("sustain") + param("release") + "</adsrenvelope>",
         "Env: Missing required parameter 1."},
        {open + ">" + param("decay") + param("sustain") + param("release") + "</adsrenvelope>",
         "Env: Missing required parameter 0."},
        {open + ">" + Params({"feedback_phase_position", "feedback_value"}) + "</adsrenvelope>",
         "(Env) can't use both feedback_value and feedback_phase_position"},
        {open + ">" + Params() + R"(<multiple_params param="9" title="wobble"/></adsrenvelope>)",
         "Env : unsupported parameter wobble"},
        {open + R"( using-rates="yes">)" + Params() + "</adsrenvelope>", "Invalid argument for attribute using-rates"},
        {open + R"( widgets-scale="big">)" + Params() + "</adsrenvelope>", "Attribute (widgets-scale) must be a number: big"},
        // The scale sizes the handles and the dot in whole pixels.
        {open + R"( widgets-scale="nan">)" + Params() + "</adsrenvelope>",
         "Env : attribute widgets-scale out of range: nan (0 to 64)"},
        {open + R"( widgets-scale="inf">)" + Params() + "</adsrenvelope>", "widgets-scale out of range: inf"},
        {open + R"( widgets-scale="-1">)" + Params() + "</adsrenvelope>", "widgets-scale out of range: -1"},
        {open + R"( widgets-scale="1e30">)" + Params() + "</adsrenvelope>", "widgets-scale out of range: 1e30"},
        {open + R"( widgets-scale="64">)" + Params() + "</adsrenvelope>", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mXml);
        const ViewBuildResult built = BuildXml(c.mXml);
        if (!c.mError.empty())
        {
            EXPECT_NE(built.mError.find(c.mError), std::string::npos) << built.mError;
            continue;
        }
        ASSERT_FALSE(built.Failed()) << built.mError;
        EXPECT_NE(mEnvelope, nullptr);
    }
}

TEST_F(AdsrEnvelopeTest, StagesAreRelativeWidthsOfOneBudgetEach)
{
    struct Case
    {
        const char* mName;
        std::string mAttributes;
        std::vector<std::string> mRoles;
        float mDelay;
        std::array<int, 4> mX; // centres of points 1 to 4, from time 0 at kLeft
        bool mStartShown, mDelayShown;
    };
    const std::vector<Case> cases {
        // Three stages of 400 / 3: each time of 0.3 is 40 px.
        {"no delay", "", {}, 0.0f, {0, 40, 80, 120}, false, false},
        // Four stages of 100 px: the delay of 0.25 is 25 px, each 0.3 is 30 px.
        {"delay", "", {"delay"}, 0.25f, {25, 55, 85, 115}, false, true},
        {"delay and start", "", {"delay", "amplitudeStart"}, 0.25f, {25, 55, 85, 115}, true, true},
        // A sustain line of 464 x 0.25 / 3 px before the release; the budget is what is left.
        {"sustain line", R"(sustain-style="line" sustain-size="0.25")", {}, 0.0f, {0, 36, 72, 146}, false, false},
        // Rates: a larger value is a shorter stage.
        {"rates", R"(using-rates="1")", {}, 0.0f, {0, 93, 186, 279}, false, false},
        {"rates, normalised", R"(using-rates="1" linear-time="0")", {}, 0.0f, {0, 93, 186, 279}, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        AddValue(kDelayId, c.mDelay);
        ASSERT_FALSE(Build(c.mAttributes, c.mRoles).Failed());
        for (int point = 1; point <= 4; ++point)
            EXPECT_NEAR(Centre(point).x, kLeft + c.mX[static_cast<std::size_t>(point - 1)], 1) << "point " << point;
        EXPECT_EQ(Centre(0).x, kLeft);
        EXPECT_EQ(mEnvelope->GetPointHandle(0).isVisible(), c.mStartShown);
        EXPECT_EQ(mEnvelope->GetPointHandle(1).isVisible(), c.mDelayShown);
        // Levels: sustain 0.5 of the 118 px span; the unbound peak at the top, the release level at 0.
        EXPECT_EQ(Centre(3).y, 150 - 59);
        EXPECT_EQ(Centre(2).y, 32);
        EXPECT_EQ(Centre(4).y, 150);
    }
}

// Time 0 and level 0 sit half a handle inside the left and bottom edges, the longest times and
// the full level half a handle inside the right and top ones: no handle is cut.
TEST_F(AdsrEnvelopeTest, EveryHandleLiesWholeInsideTheEditorAtTheExtremeValues)
{
    for (const std::string& attributes : {std::string(), std::string(R"(bipolar="1")"),
                                          std::string(R"(sustain-style="line" sustain-size="0.6")")})
        for (const float value : {0.0f, 1.0f})
        {
            SCOPED_TRACE(attributes + " at " + std::to_string(value));
            for (std::int32_t id : {kAttackId, kDecayId, kReleaseId, kDelayId, kSustainId, kPeakId, kInitialPeakId,
                                    kReleaseLevelId, kAmplitudeStartId})
                AddValue(id, value);
            ASSERT_FALSE(Build(attributes, {"delay", "peak", "initialPeak", "releaseLevel", "amplitudeStart"}).Failed());
            for (int point = 0; point < ADSREnvelope::kPointCount; ++point)
                EXPECT_TRUE(mEnvelope->getLocalBounds().contains(mEnvelope->GetPointHandle(point).getBounds()))
                    << "point " << point << " at " << mEnvelope->GetPointHandle(point).getBounds().toString();
            // Dragged past the edges, a point stays whole and writes the extreme value.
            DragPoint(3, 1000.0f, 1000.0f);
            EXPECT_TRUE(mEnvelope->getLocalBounds().contains(mEnvelope->GetPointHandle(3).getBounds()));
            EXPECT_FLOAT_EQ(Value(kSustainId), 0.0f);
            DragPoint(2, -1000.0f, -1000.0f);
            EXPECT_TRUE(mEnvelope->getLocalBounds().contains(mEnvelope->GetPointHandle(2).getBounds()));
            EXPECT_FLOAT_EQ(Value(kAttackId), 0.0f);
            EXPECT_FLOAT_EQ(Value(kPeakId), 1.0f);
        }
}

TEST_F(AdsrEnvelopeTest, BipolarLevelsAreCentredButAnUnboundDelayStaysAtTheStart)
{
    ASSERT_FALSE(Build(R"(bipolar="1")").Failed());
    // A sustain of 0.5 in the middle of the 118 px span from 32 px up; the unbound release
    // level in the middle too.
    EXPECT_EQ(Centre(3).y, 91);
    EXPECT_EQ(Centre(4).y, 91);
    EXPECT_EQ(Centre(0).y, 91);
    // Times keep their widths from time 0.
    EXPECT_EQ(Centre(1).x, kLeft);
    EXPECT_NEAR(Centre(2).x, kLeft + 40, 1);
    // Dragged to the top, a bipolar level is full.
    DragPoint(3, 0.0f, -200.0f);
    EXPECT_FLOAT_EQ(Value(kSustainId), 1.0f);
}

TEST_F(AdsrEnvelopeTest, AParameterChangeMovesItsPointAndTheLaterOnes)
{
    ASSERT_FALSE(Build().Failed());
    mModel.HostChange(kAttackId, 0.6f);
    EXPECT_NEAR(Centre(2).x, kLeft + 80, 1);
    EXPECT_NEAR(Centre(3).x, kLeft + 120, 1);
    EXPECT_NEAR(Centre(4).x, kLeft + 160, 1);

    mModel.HostChange(kSustainId, 1.0f);
    EXPECT_EQ(Centre(3).y, 32);
    EXPECT_NEAR(Centre(4).x, kLeft + 160, 1);
    EXPECT_EQ(Centre(4).y, 150);
}

TEST_F(AdsrEnvelopeTest, DraggingThePeakWritesTheAttackAndMovesOrKeepsTheLaterPoints)
{
    struct Case
    {
        const char* mName;
        bool mEnabled, mShift;
        bool mLinked;
    };
    const Case cases[] {
        {"plain drag", true, false, false},
        {"Shift without shift-drag-enable", false, true, false},
        {"linked drag", true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        AddValue(kAttackId, 0.3f);
        AddValue(kDecayId, 0.3f);
        ASSERT_FALSE(Build(c.mEnabled ? R"(shift-drag-enable="1")" : "").Failed());
        const M mods = c.mShift ? M(M::leftButtonModifier | M::shiftModifier) : M(M::leftButtonModifier);
        // 20 px right: the attack becomes 60 of its 133.3 px budget.
        DragPoint(2, 20.0f, 0.0f, mods);
        const std::vector<std::string> events = TakeEvents();
        EXPECT_NEAR(Value(kAttackId), 0.45f, 1e-4f);
        EXPECT_NEAR(Centre(2).x, kLeft + 60, 1);
        if (c.mLinked)
        {
            // The decay gives what the attack took; points 3 and 4 stay.
            EXPECT_NEAR(Value(kDecayId), 0.15f, 1e-4f);
            EXPECT_EQ(Centre(3).x, kLeft + 80);
            EXPECT_NEAR(Centre(4).x, kLeft + 120, 1);
            EXPECT_TRUE(Has(events, "quiet 1 " + std::to_string(Value(kAttackId)))) << testing::PrintToString(events);
            EXPECT_TRUE(Has(events, "quiet 2 " + std::to_string(Value(kDecayId))));
        }
        else
        {
            EXPECT_FLOAT_EQ(Value(kDecayId), 0.3f);
            EXPECT_NEAR(Centre(3).x, kLeft + 100, 1);
            EXPECT_NEAR(Centre(4).x, kLeft + 140, 1);
            EXPECT_TRUE(Has(events, "perform 1 " + std::to_string(Value(kAttackId)))) << testing::PrintToString(events);
        }
        // One gesture per parameter written, closed by the release.
        EXPECT_TRUE(Has(events, "begin 1"));
        EXPECT_EQ(Has(events, "begin 2"), c.mLinked);
        EXPECT_EQ(events.back().rfind("end ", 0), 0u);
        ExpectGesturesBalanced(events);
    }
}

TEST_F(AdsrEnvelopeTest, ADraggedPointStaysBetweenItsNeighboursAndInsideOneBudget)
{
    struct Case
    {
        float mDx;
        bool mLinked;
        int mX;
        float mAttack;
    };
    const Case cases[] {
        // Past the predecessor: on it, a zero attack.
        {-100.0f, false, 0, 0.0f},
        // Past the right edge: the full budget at most.
        {500.0f, false, 133, 1.0f},
        // Linked: never past the next point.
        {500.0f, true, 80, 0.6f},
        {-100.0f, true, 0, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mDx) + (c.mLinked ? " linked" : ""));
        AddValue(kAttackId, 0.3f);
        AddValue(kDecayId, 0.3f);
        ASSERT_FALSE(Build(R"(shift-drag-enable="true")").Failed());
        DragPoint(2, c.mDx, 0.0f, c.mLinked ? M(M::leftButtonModifier | M::shiftModifier) : M(M::leftButtonModifier));
        EXPECT_NEAR(Centre(2).x, kLeft + c.mX, 1);
        EXPECT_NEAR(Value(kAttackId), c.mAttack, 1e-2f);
        EXPECT_GE(Value(kDecayId), 0.0f);
        EXPECT_LE(Value(kDecayId), 1.0f);
    }
}

// With a sustain line of 464 x 0.6 / 3 = 92.8 px the budget is 307.2 / 3 px (102 px for the
// linked ranges) and each time of 0.3 is 30.7 px: points 2, 3 and 4 at 62, 92 and 92 + 123 = 215.
TEST_F(AdsrEnvelopeTest, AShiftDragAcrossTheSustainLineWritesBothStagesItsPixelsShow)
{
    struct Case
    {
        const char* mName;
        int mPoint;
        float mDx;
        int mX;            // the dragged point's centre afterwards
        float mMain;       // the stage ending at the point
        float mNeighbour;  // the stage after it, when the point has one
    };
    const float a = 307.2f / 3.0f;
    const Case cases[] {
        // The sustain point: the decay and the release share what the point moves.
        {"sustain point 5 px right", 3, 5.0f, 97, 35.0f / a, 25.2f / a},
        {"sustain point 5 px left", 3, -5.0f, 87, 25.0f / a, 35.2f / a},
        {"sustain point 1 px right", 3, 1.0f, 93, 31.0f / a, 29.2f / a},
        // Up to the release end less the sustain line: a release of 0.
        {"sustain point far right", 3, 300.0f, 123, 61.0f / a, 0.0f},
        // Down to the attack's end: a decay of 0.
        {"sustain point far left", 3, -300.0f, 62, 0.0f, 60.2f / a},
        // The release end: within one budget after the sustain line.
        {"release end 20 px right", 4, 20.0f, 235, 50.2f / a, -1.0f},
        {"release end far right", 4, 300.0f, 286, 101.2f / a, -1.0f},
        {"release end 20 px left", 4, -20.0f, 195, 10.2f / a, -1.0f},
        {"release end far left", 4, -300.0f, 184, 0.0f, -1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        AddValue(kDecayId, 0.3f);
        AddValue(kReleaseId, 0.3f);
        ASSERT_FALSE(Build(R"(shift-drag-enable="1" sustain-style="line" sustain-size="0.6")").Failed());
        ASSERT_EQ(Centre(3).x, 92);
        ASSERT_EQ(Centre(4).x, 215);
        DragPoint(c.mPoint, c.mDx, 0.0f, M(M::leftButtonModifier | M::shiftModifier));
        EXPECT_NEAR(Centre(c.mPoint).x, c.mX, 1);
        if (c.mPoint == 3)
        {
            EXPECT_NEAR(Value(kDecayId), c.mMain, 2e-3f);
            EXPECT_NEAR(Value(kReleaseId), c.mNeighbour, 2e-3f);
            EXPECT_EQ(Centre(4).x, 215) << "a linked drag keeps the later point";
        }
        else
        {
            EXPECT_NEAR(Value(kReleaseId), c.mMain, 2e-3f);
            EXPECT_FLOAT_EQ(Value(kDecayId), 0.3f);
        }
        // The next layout places every point from the values written, where the drag left them.
        const int dragged = Centre(c.mPoint).x;
        const int end = Centre(4).x;
        mEnvelope->UpdateChildrenBounds();
        EXPECT_NEAR(Centre(c.mPoint).x, dragged, 1);
        EXPECT_NEAR(Centre(4).x, end, 1);
        ExpectGesturesBalanced(TakeEvents());
    }
}

TEST_F(AdsrEnvelopeTest, DraggingTheSustainPointWritesDecayAndLevelAndTellsItsListeners)
{
    ASSERT_FALSE(Build().Failed());
    RecordingListener listener;
    mEnvelope->AddListener(&listener);
    SignalRecorder signals(*mEnvelope, {"ParameterValueChangedWithParamId"});
    // From (80, 91) to (100, 32) past time 0: the decay is 60 px, the sustain at the top.
    DragPoint(3, 20.0f, -59.0f);
    EXPECT_NEAR(Value(kDecayId), 0.45f, 1e-4f);
    EXPECT_FLOAT_EQ(Value(kSustainId), 1.0f);
    EXPECT_EQ(Centre(3).y, 32);
    EXPECT_NEAR(Centre(4).x, kLeft + 140, 1);
    EXPECT_EQ(listener.Take(), (std::vector<std::string> {"drag Env", "up Env"}));
    // The drag is recorded for the auto-scroll: the previous point plus a quarter width per budget.
    EXPECT_EQ(mEnvelope->GetDraggedIndex(), 3);
    EXPECT_EQ(mEnvelope->GetPointPosition(), static_cast<int>(kLeft + 40 + kWidth * 0.25f * 0.45f));
    mEnvelope->RemoveListener(&listener);
}

TEST_F(AdsrEnvelopeTest, ADragAlongOneAxisLeavesTheOtherParameterAlone)
{
    // Values between pixels: written back from the pixel grid they would change.
    AddValue(kDecayId, 0.3123f);
    AddValue(kSustainId, 0.4567f);
    struct Case
    {
        const char* mName;
        float mDx, mDy;
        bool mDecayWritten, mSustainWritten;
    };
    const Case cases[] {
        {"down", 0.0f, 10.0f, false, true},
        {"right", 10.0f, 0.0f, true, false},
        {"both", 10.0f, 10.0f, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        ASSERT_FALSE(Build().Failed());
        DragPoint(3, c.mDx, c.mDy);
        const std::vector<std::string> events = TakeEvents();
        EXPECT_EQ(Has(events, "begin " + std::to_string(kDecayId)), c.mDecayWritten);
        EXPECT_EQ(Has(events, "begin " + std::to_string(kSustainId)), c.mSustainWritten);
        if (!c.mDecayWritten)
        {
            EXPECT_FLOAT_EQ(Value(kDecayId), 0.3123f);
        }
        if (!c.mSustainWritten)
        {
            EXPECT_FLOAT_EQ(Value(kSustainId), 0.4567f);
        }
        AddValue(kDecayId, 0.3123f);
        AddValue(kSustainId, 0.4567f);
    }
}

TEST_F(AdsrEnvelopeTest, EveryPointDragsWithinRangeAndOrderWithEveryFeature)
{
    AddValue(kDelayId, 0.2f);
    const std::vector<std::string> roles {"delay", "att_curve", "dec_curve", "rel_curve", "peak", "initialPeak",
                                          "releaseLevel", "feedback_current_phase", "edited_point", "amplitudeStart",
                                          "feedback_value"};
    const juce::Point<float> moves[] {{-300.0f, -300.0f}, {300.0f, 300.0f}, {15.0f, -7.0f}};
    for (const bool linked : {false, true})
        for (int point = 0; point < ADSREnvelope::kPointCount; ++point)
            for (const juce::Point<float> move : moves)
            {
                SCOPED_TRACE(testing::Message() << "point " << point << " by " << move.x << "," << move.y
                                                << (linked ? " linked" : ""));
                ASSERT_FALSE(Build(R"(shift-drag-enable="1" allow-curve-edition="1" sustain-style="line" bipolar="1")",
                                   roles)
                                 .Failed());
                DragPoint(point, move.x, move.y,
                          linked ? M(M::leftButtonModifier | M::shiftModifier) : M(M::leftButtonModifier));
                for (std::int32_t id = kAttackId; id <= kFeedbackValueId; ++id)
                {
                    EXPECT_GE(Value(id), 0.0f) << id;
                    EXPECT_LE(Value(id), 1.0f) << id;
                }
                for (int k = 1; k < ADSREnvelope::kPointCount; ++k)
                    EXPECT_LE(Centre(k - 1).x, Centre(k).x) << "point " << k;
                EXPECT_LE(Centre(4).x, kWidth - kLeft);
                ExpectGesturesBalanced(TakeEvents());
                AddValue(kAttackId, 0.3f);
                AddValue(kDecayId, 0.3f);
                AddValue(kReleaseId, 0.3f);
                AddValue(kDelayId, 0.2f);
                for (std::int32_t id : {kSustainId, kPeakId, kInitialPeakId, kReleaseLevelId, kAmplitudeStartId})
                    AddValue(id, 0.5f);
            }
}

TEST_F(AdsrEnvelopeTest, WithRatesADragToTheRightWritesASmallerRate)
{
    AddValue(kReleaseId, 0.5f);
    ASSERT_FALSE(Build(R"(using-rates="1")").Failed());
    const float before = Value(kReleaseId);
    DragPoint(4, 30.0f, 0.0f);
    EXPECT_LT(Value(kReleaseId), before);
}

TEST_F(AdsrEnvelopeTest, WithLinearTimeTheDraggedFractionIsAFractionOfTheLongestTime)
{
    // Attack over 0..10 s on a cubic curve: the plain value, not the normalised one, is linear.
    const Corvell::MappingTools::PotardMappingHolder mapping(0.0f, 10.0f, Corvell::MappingTools::kMappingPolynomial,
                                                             3.0f);
    mModel.mExtras[kAttackId].mMapping = mapping;
    AddValue(kAttackId, mapping.Unmap(3.0f));
    ASSERT_FALSE(Build().Failed());
    EXPECT_NEAR(Centre(2).x, kLeft + 40, 1);
    // Half the budget: 5 s, within the 0.075 s of a pixel.
    DragPoint(2, 400.0f / 6.0f - 40.0f, 0.0f);
    EXPECT_NEAR(mapping.Map(Value(kAttackId)), 5.0f, 0.1f);
    EXPECT_NEAR(Centre(2).x, kLeft + 66, 1);
}

TEST_F(AdsrEnvelopeTest, TheHandlesTakeClicksOnlyInTheEditingState)
{
    const std::optional<int> states[] {0, 1, 2, 3, 7};
    for (const auto& state : states)
    {
        SCOPED_TRACE(*state);
        ASSERT_FALSE(Build(R"(index="2")").Failed());
        const auto status = GetSlotOf<void(int, int)>(*mEnvelope, "adsrenvelope_status");
        ASSERT_TRUE(status);
        status(1, *state);
        EXPECT_EQ(mEnvelope->GetState(), *state);
        const juce::Point<int> peak = Centre(2);
        EXPECT_EQ(mEnvelope->hitTest(peak.x, peak.y), *state == 3);
        EXPECT_FALSE(mEnvelope->hitTest(300, 5));
        EXPECT_EQ(mEnvelope->GetPointHandle(2).isVisible(), *state == 3);
        EXPECT_EQ(mEnvelope->GetPointHandle(2).isEnabled(), *state == 3);
        // Another editor's number leaves this one alone.
        status(0, 3);
        EXPECT_EQ(mEnvelope->GetState(), *state);
    }
}

TEST_F(AdsrEnvelopeTest, PressingAPointWritesItsNumber)
{
    struct Case
    {
        std::vector<std::string> mRoles;
        float mValue;
    };
    const Case cases[] {
        {{"edited_point", "delay", "amplitudeStart"}, 3 * 0.25f},
        {{"edited_point", "delay"}, 2 * 0.25f},
        {{"edited_point"}, 2.0f / 3.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mRoles.size());
        ASSERT_FALSE(Build("", c.mRoles).Failed());
        SignalRecorder signals(*mEnvelope, {"DiscreteParameterValueChanged"});
        DraggablePoint& point = mEnvelope->GetPointHandle(3);
        point.mouseDown(Mouse(point, 32.0f, 32.0f));
        EXPECT_NEAR(Value(kEditedPointId), c.mValue, 1e-6f);
        const std::vector<std::string> events = TakeEvents();
        EXPECT_TRUE(Has(events, "quiet " + std::to_string(kEditedPointId) + " " + std::to_string(c.mValue)));
        ExpectGesturesBalanced(events);
        const int number = c.mRoles.size() == 3 ? 3 : 2;
        EXPECT_EQ(signals.Take(), (std::vector<std::string> {"DiscreteParameterValueChanged(" + std::to_string(number) + ")"}));
        point.mouseUp(Mouse(point, 32.0f, 32.0f, M()));
    }
}

TEST_F(AdsrEnvelopeTest, TheLastPointPositionIsSentOnRequestWhileShown)
{
    ASSERT_FALSE(Build(R"(index="1")").Failed());
    SignalRecorder signals(*mEnvelope, {"SendLastPtPosition"});
    const auto ask = GetSlotOf<void()>(*mEnvelope, "LastPtPositionAsked");
    ASSERT_TRUE(ask);
    ask();
    // Point 4 is centred on 152 with a side of 64: its right edge at 184 of the 464 px parent.
    EXPECT_EQ(signals.Take(), (std::vector<std::string> {"SendLastPtPosition(0.396552)"}));
    EXPECT_FLOAT_EQ(mEnvelope->GetAuxiliaryValue(), 184.0f / 464.0f);
    GetSlotOf<void(int, int)>(*mEnvelope, "adsrenvelope_status")(0, 1);
    ask();
    EXPECT_TRUE(signals.Take().empty());
    EXPECT_FLOAT_EQ(mEnvelope->GetAuxiliaryValue(), 0.0f);
}

TEST_F(AdsrEnvelopeTest, ATensionHandleBendsItsSegmentThroughTheCurveParameter)
{
    ASSERT_FALSE(Build(R"(allow-curve-edition="1")", {"att_curve"}).Failed());
    ASSERT_NE(mEnvelope->GetSegmentHandle(0), nullptr);
    EXPECT_EQ(mEnvelope->GetSegmentHandle(1), nullptr);
    BendableSegment& handle = *mEnvelope->GetSegmentHandle(0);
    // On the straight attack from (32, 150) to (72, 32).
    EXPECT_EQ(handle.getBounds().getCentre(), juce::Point<int>(52, 91));

    const juce::Point<float> down(25.0f, 25.0f);
    handle.mouseDown(Mouse(handle, down.x, down.y));
    handle.mouseDrag(Mouse(handle, down.x, down.y - 50.0f, M::leftButtonModifier, down));
    handle.mouseUp(Mouse(handle, down.x, down.y - 50.0f, M(), down));
    // 50 px up on a rising segment: a tension of expm1(-1), over -10..10.
    const float tension = std::expm1(-1.0f);
    EXPECT_NEAR(Value(kAttackCurveId), (tension + 10.0f) / 20.0f, 1e-5f);
    ExpectGesturesBalanced(TakeEvents());
    const int y = static_cast<int>(
        Corvell::JuceCorvellLib::Utils::InterpolateCurve(32.0f, 150.0f, 72.0f, 32.0f, 52.0f, tension));
    EXPECT_EQ(handle.getBounds().getCentre(), juce::Point<int>(52, y));

    // A double-click straightens the handle only until the parameter puts it back.
    handle.mouseDoubleClick(Mouse(handle, down.x, down.y));
    EXPECT_NEAR(Value(kAttackCurveId), (tension + 10.0f) / 20.0f, 1e-5f);
    EXPECT_NEAR(handle.mTension, tension, 1e-4f);
}

TEST_F(AdsrEnvelopeTest, TheInnerDotColourSlotReadsBaseSixteen)
{
    struct Case
    {
        const char* mText;
        std::uint32_t mColour;
    };
    const Case cases[] {
        {"ff00ff00", 0xFF00FF00u},
        {"  0x80FF0000 trailing", 0x80FF0000u},
        {"zz", 0x00FFFFFFu},
        {"1FFFFFFFF", 0x00FFFFFFu},
    };
    ASSERT_FALSE(Build(R"(pt-dot-size="0.5")").Failed());
    const auto slot = GetSlotOf<void(const std::string&)>(*mEnvelope, "SetPointInnerDotColor");
    ASSERT_TRUE(slot);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mText);
        slot(c.mText);
        for (int point = 0; point < ADSREnvelope::kPointCount; ++point)
            EXPECT_EQ(mEnvelope->GetPointHandle(point).mDotColour.getARGB(), c.mColour);
    }
}

TEST_F(AdsrEnvelopeTest, TheAttributeTableNamesTheEditorsLiveAttributes)
{
    ASSERT_FALSE(Build().Failed());
    const auto& table = mEnvelope->GetAttributesTable();
    EXPECT_EQ(table.GetName(), "adsrenvelope");
    for (const char* name : {"index", "sustain-style", "sustain-size", "using-rates", "linear-time", "default-color",
                             "hl-color", "draw-glow", "shift-drag-enable"})
        EXPECT_NE(table.FindEntry(name), nullptr) << name;
}

} // namespace
