/*
 * Checks how EqBandHandles turns parameter values into handle positions and mouse positions back
 * into parameter writes, for each EQSpectrumMode. The fixture supplies fake controllers keyed by
 * parameter id, the role tables that assign those ids to bands, and a display axis with round
 * numbers, so each expected value can be worked out by hand. A test sets normalized values,
 * adjusts the axis if needed, then builds a fresh EqBandHandles through Make and compares its
 * answer. Writes come back as a list and are not applied to the controllers, so the rows of a
 * table do not affect one another.
 */
#include "jucecorvelllib/src/widgets/displays/Spectrum/EqBandHandles.h"

#include "basictools/math/mapping/PotardMappingKinds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using Corvell::MappingTools::PotardMappingHolder;

// Holds one normalized value behind a linear mapping from lo to hi. Nothing is clamped on
// SetValue, and the flag is ignored, so a test gets back exactly what it set.
class FakeController : public DeclarativeUI::IParameterController
{
public:
    FakeController(float lo, float hi, float value) : mMapping(lo, hi, Corvell::MappingTools::kMappingLinear, 1.0f), mValue(value) {}

    float GetValue() const override { return mValue; }
    std::int32_t GetNbDiscreteValues() const override { return 0; }
    std::int32_t GetDiscreteIndex() const override { return 0; }
    float GetDefaultValue() const override { return 0.5f; }
    const std::string& GetName() const override { return mName; }
    void SetValue(float value, bool) override { mValue = value; }
    const PotardMappingHolder& GetMapping() const override { return mMapping; }

private:
    PotardMappingHolder mMapping;
    float mValue;
    // A member because GetName returns a reference, which has to stay valid after the call.
    std::string mName { "fake" };
};

/** A 200 x 100 display whose column c is c * 100 Hz; frequencies 0-20 kHz map linearly. */
class EqBandHandlesTest : public testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so changes to the axis or the controllers
    // last only until the end of that test.
    EqBandHandlesTest()
    {
        // 201 edges enclose 200 columns, the last edge being 20 kHz. Column 50 therefore means 5
        // kHz, or 0.25 normalized.
        for (int c = 0; c <= 200; ++c)
            mEdges.push_back(100.0f * static_cast<float>(c));
        mAxis.width = 200;
        mAxis.height = 100;
        mAxis.frequencyToX = [](float f) { return f / 100.0f; };
        mAxis.binEdges = mEdges;
        mAxis.displayBins = 200;
        // Frequencies on 0-20 kHz; gains, curves, Q and resonances on 0-1.
        for (std::int32_t id = 0; id < 20; ++id)
            mControllers.emplace(id, FakeController(0.0f, id % 2 == 0 ? 20000.0f : 1.0f, 0.5f));
        // Three ids per band: frequency, gain, Q. The bell is 2, 5, 7 and the high shelf 4, 9, 11.
        // Frequencies must keep even ids, because the loop above gives only those the 20 kHz
        // range.
        mRoles.eq = { 0, 1, 3, 2, 5, 7, 4, 9, 11 };
        // Frequency then resonance, low-pass first, so in this mode band 0 is the low-pass. The
        // hp/lp roles below start with the high-pass instead.
        mRoles.filter = { 6, 13, 8, 15 };
        mRoles.hpLp = { 10, 12 };
    }

    EqBandHandles Make(EQSpectrumMode mode)
    {
        // The return type is spelled out because a deduced one would drop the reference and return
        // a copy. The lambda captures the fixture, so the result must not outlive the test; at()
        // throws for an id outside 0-19.
        return EqBandHandles(mode, mRoles, [this](std::int32_t id) -> const DeclarativeUI::IParameterController& {
            return mControllers.at(id);
        });
    }

    void Set(std::int32_t id, float normalized) { mControllers.at(id).SetValue(normalized, false); }

    std::vector<float> mEdges;
    EqDisplayAxis mAxis;
    std::map<std::int32_t, FakeController> mControllers;
    EqParamRoles mRoles;
};

TEST_F(EqBandHandlesTest, HandlesSitWhereTheirParametersSay)
{
    Set(2, 0.1f);  // bell at 2 kHz
    Set(5, 0.75f); // bell gain
    Set(6, 0.2f);  // low-pass at 4 kHz
    Set(13, 0.0f); // no resonance: the middle
    Set(10, 0.05f); // high-pass at 1 kHz
    // Only the hp/lp handle moves with the padding: 1 kHz is column 10, plus 0.1 * 200 = 20
    // columns, giving x = 30. The bell stays at 2000 / 100 = 20.
    mAxis.paddingRatio = 0.1f;
    EXPECT_EQ(Make(EQSpectrumMode::kForceEq).HandlePosition(1, mAxis), juce::Point<float>(20.0f, 75.0f));
    EXPECT_EQ(Make(EQSpectrumMode::kForceFilter).HandlePosition(0, mAxis), juce::Point<float>(40.0f, 50.0f));
    EXPECT_EQ(Make(EQSpectrumMode::kSimpleHpLp).HandlePosition(0, mAxis), juce::Point<float>(30.0f, 80.0f));
    EXPECT_EQ(Make(EQSpectrumMode::kFeedback).GetBandCount(), 0);
    EXPECT_EQ(Make(EQSpectrumMode::kFeedback).HitTest({ 0, 0 }, mAxis), -1);
}

TEST_F(EqBandHandlesTest, HitTestTakesTheFirstBandInItsModesOrder)
{
    // Every handle on one spot: force-eq answers the low shelf, the hp/lp mode the low-pass.
    for (const std::int32_t id : { 0, 2, 4, 10, 12 })
        Set(id, 0.25f);
    for (const std::int32_t id : { 1, 5, 9 })
        Set(id, 0.5f);
    const juce::Point<int> onThem { 50, 50 };
    EXPECT_EQ(Make(EQSpectrumMode::kForceEq).HitTest(onThem, mAxis), 0);
    // Both handles are at x = 50 and the high-pass is band 0, so an answer of 1 shows that this
    // mode does not search in index order.
    EXPECT_EQ(Make(EQSpectrumMode::kSimpleHpLp).HitTest({ 50, 20 }, mAxis), 1);

    struct Case
    {
        juce::Point<int> mMouse;
        float mScale;
        int mExpected;
    };
    Set(0, 0.1f); // low shelf at (20, 50)
    Set(4, 0.9f); // high shelf at (180, 50)
    // The bell is still at (50, 50). A distance of 19 hits and 20 misses at scale 1, horizontally
    // and vertically, while scale 2 brings 20 back within reach.
    const std::vector<Case> cases {
        { { 50, 50 }, 1.0f, 1 },  { { 69, 50 }, 1.0f, 1 }, { { 70, 50 }, 1.0f, -1 },
        { { 70, 50 }, 2.0f, 1 },  { { 20, 31 }, 1.0f, 0 }, { { 180, 69 }, 1.0f, 2 },
        { { 100, 90 }, 1.0f, -1 },
    };
    for (const auto& c : cases)
    {
        mAxis.scale = c.mScale;
        EXPECT_EQ(Make(EQSpectrumMode::kForceEq).HitTest(c.mMouse, mAxis), c.mExpected)
            << c.mMouse.toString() << " scale " << c.mScale;
    }
}

TEST_F(EqBandHandlesTest, DragWritesPerMode)
{
    // The high-pass starts above the low-pass on purpose: each hp/lp drag is limited by the other
    // band's current value, and distinct values show which limit applied.
    Set(7, 0.3f);  // bell Q
    Set(10, 0.4f); // high-pass at 8 kHz
    Set(12, 0.3f); // low-pass at 6 kHz
    struct Case
    {
        const char* mWhat;
        EQSpectrumMode mMode;
        int mBand;
        juce::Point<int> mMouse;
        // Used only when mThird is set on an eq band: it is divided by the height and added to the
        // current Q, so 10 gives 0.3 + 10 / 100 = 0.4.
        int mDy;
        bool mThird;
        float mPadding;
        std::vector<EqParamWrite> mExpected;
    };
    // Without the third flag, x becomes a column clamped to 0-199, so 400 gives 19.9 kHz, or
    // 0.995. Gain is 1 - y / 100, resonance 1 - 2 * y / 100, which turns y = 75 into -0.5. In
    // hp/lp mode the 20 padding columns come off first: x = 70 is column 50. At x = 199 the mouse
    // is held at 179, giving column 159 and 0.795. A bad padding yields 0 Hz, which the high-pass
    // then lifts to 0.4.
    const std::vector<Case> cases {
        { "bell frequency and gain", EQSpectrumMode::kForceEq, 1, { 50, 25 }, 0, false, 0.0f, { { 2, 0.25f }, { 5, 0.75f } } },
        { "right of the display", EQSpectrumMode::kForceEq, 0, { 400, 100 }, 0, false, 0.0f, { { 0, 0.995f }, { 1, 0.0f } } },
        { "bell Q by the drag down", EQSpectrumMode::kForceEq, 1, { 50, 25 }, 10, true, 0.0f, { { 7, 0.4f } } },
        { "bell Q by the drag up", EQSpectrumMode::kForceEq, 1, { 50, 25 }, -20, true, 0.0f, { { 7, 0.1f } } },
        { "low-pass", EQSpectrumMode::kForceFilter, 0, { 30, 25 }, 0, false, 0.0f, { { 6, 0.15f }, { 13, 0.5f } } },
        { "high-pass below the middle", EQSpectrumMode::kForceFilter, 1, { -5, 75 }, 0, false, 0.0f, { { 8, 0.0f }, { 15, -0.5f } } },
        { "high-pass below the low-pass", EQSpectrumMode::kSimpleHpLp, 0, { 70, 0 }, 0, false, 0.1f, { { 10, 0.25f } } },
        { "high-pass pushed past the low-pass", EQSpectrumMode::kSimpleHpLp, 0, { 120, 0 }, 0, false, 0.1f, { { 10, 0.3f } } },
        { "low-pass pulled below the high-pass", EQSpectrumMode::kSimpleHpLp, 1, { 50, 0 }, 0, false, 0.1f, { { 12, 0.4f } } },
        { "low-pass above the high-pass", EQSpectrumMode::kSimpleHpLp, 1, { 150, 0 }, 0, false, 0.1f, { { 12, 0.65f } } },
        { "low-pass held inside the padding", EQSpectrumMode::kSimpleHpLp, 1, { 199, 0 }, 0, false, 0.1f, { { 12, 0.795f } } },
        // A padding that is no number or far out gives the first column or none, never a wrapped one.
        { "padding that is no number", EQSpectrumMode::kSimpleHpLp, 1, { 150, 0 }, 0, false, std::nanf(""), { { 12, 0.4f } } },
        { "padding far below zero", EQSpectrumMode::kSimpleHpLp, 1, { 150, 0 }, 0, false, -1e30f, { { 12, 0.4f } } },
    };
    for (const auto& c : cases)
    {
        mAxis.paddingRatio = c.mPadding;
        const auto writes = Make(c.mMode).DragWrites(c.mBand, c.mMouse, c.mDy, c.mThird, mAxis);
        // Stops the test on a size mismatch, since the loop below indexes both lists.
        ASSERT_EQ(writes.size(), c.mExpected.size()) << c.mWhat;
        for (std::size_t i = 0; i < writes.size(); ++i)
        {
            EXPECT_EQ(writes[i].paramId, c.mExpected[i].paramId) << c.mWhat;
            EXPECT_NEAR(writes[i].value, c.mExpected[i].value, 1e-5f) << c.mWhat << " write " << i;
        }
    }
}

TEST_F(EqBandHandlesTest, ColumnsBeyondTheDisplayBinsAreZeroHertz)
{
    // Column 150 lies past the bins and reads as 0 Hz. Column 100, equal to displayBins, still
    // reads its own 10 kHz, so the limit is inclusive.
    mAxis.displayBins = 100;
    const auto writes = Make(EQSpectrumMode::kForceEq).DragWrites(2, { 150, 50 }, 0, false, mAxis);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_FLOAT_EQ(writes[0].value, 0.0f);
    EXPECT_FLOAT_EQ(Make(EQSpectrumMode::kForceEq).DragWrites(2, { 100, 50 }, 0, false, mAxis)[0].value, 0.5f);
}

TEST_F(EqBandHandlesTest, TinyDisplaysWriteFiniteValuesOrNone)
{
    mAxis.width = 10;
    // Heights this small leave little or nothing on either side of the middle, from which
    // resonance is measured. An empty list of writes also passes here; the checks after the loop
    // pin down particular results.
    for (const int height : { 1, 2, 3 })
    {
        mAxis.height = height;
        for (const int y : { 0, 1, 2 })
            for (const auto& write : Make(EQSpectrumMode::kForceFilter).DragWrites(1, { 3, y }, 0, false, mAxis))
                EXPECT_TRUE(std::isfinite(write.value)) << "height " << height << " y " << y;
    }
    mAxis.height = 1;
    // The usual formula would give 1 - 2 * 1 / 1 = -1, but a display one pixel high writes the
    // neutral resonance 0.
    EXPECT_FLOAT_EQ(Make(EQSpectrumMode::kForceFilter).DragWrites(1, { 3, 1 }, 0, false, mAxis)[1].value, 0.0f);
    // With no height there is nothing to scale by, so even the frequency write is dropped, and so
    // is the Q drag asked for by the third flag.
    mAxis.height = 0;
    for (const auto mode : { EQSpectrumMode::kForceEq, EQSpectrumMode::kForceFilter, EQSpectrumMode::kSimpleHpLp })
        EXPECT_TRUE(Make(mode).DragWrites(0, { 3, 0 }, 1, true, mAxis).empty());
}

TEST_F(EqBandHandlesTest, DragsAndResetsTakeTheBandsOwnParameters)
{
    // The flag swaps frequency and gain for Q in the eq mode only; the filter mode returns the
    // same pair with it set. A band index past the mode's last band gives an empty list.
    EXPECT_EQ(Make(EQSpectrumMode::kForceEq).GetEditedParams(1, false), (std::vector<std::int32_t> { 2, 5 }));
    EXPECT_EQ(Make(EQSpectrumMode::kForceEq).GetEditedParams(2, true), (std::vector<std::int32_t> { 11 }));
    EXPECT_EQ(Make(EQSpectrumMode::kForceFilter).GetEditedParams(1, true), (std::vector<std::int32_t> { 8, 15 }));
    EXPECT_EQ(Make(EQSpectrumMode::kSimpleHpLp).GetEditedParams(1, false), (std::vector<std::int32_t> { 12 }));
    EXPECT_TRUE(Make(EQSpectrumMode::kSimpleHpLp).GetEditedParams(2, false).empty());
    EXPECT_TRUE(Make(EQSpectrumMode::kFeedback).GetEditedParams(0, false).empty());
}

TEST_F(EqBandHandlesTest, FilterStagesAtTheEndsOfTheirRangesAreBypassed)
{
    struct Case
    {
        float mLowPass, mHighPass;
        bool mLowActive, mHighActive;
    };
    // Bypass needs the exact end of the range: low-pass at 1, high-pass at 0. A value of 0.99 or
    // 0.01 is already active, and the third row shows that each stage is judged by itself.
    for (const auto& c : std::vector<Case> { { 1.0f, 0.0f, false, false }, { 0.99f, 0.01f, true, true }, { 0.5f, 0.0f, true, false } })
    {
        Set(6, c.mLowPass);
        Set(8, c.mHighPass);
        const auto [lowPass, highPass] = Make(EQSpectrumMode::kForceFilter).ReadFilterStages();
        EXPECT_EQ(lowPass.active, c.mLowActive) << c.mLowPass;
        EXPECT_EQ(highPass.active, c.mHighActive) << c.mHighPass;
        // The frequency is reported even for a bypassed stage, 20 kHz in the first row.
        EXPECT_FLOAT_EQ(lowPass.frequency, 20000.0f * c.mLowPass);
    }
}

TEST_F(EqBandHandlesTest, ForceEqSettingsReadPlainAndNormalizedValues)
{
    Set(0, 0.01f);
    Set(1, 0.2f);
    Set(7, 0.9f);
    const auto s = Make(EQSpectrumMode::kForceEq).ReadForceEqSettings();
    // Frequencies come back in hertz: 0.01 * 20000 = 200. Gain and Q have a 0-1 mapping here, so
    // their plain and normalized values coincide.
    EXPECT_FLOAT_EQ(s.lowShelfFrequency, 200.0f);
    EXPECT_FLOAT_EQ(s.lowShelfGainDb, 0.2f);
    EXPECT_FLOAT_EQ(s.bellQ, 0.9f);
    // Id 4 was never set, so this is the fixture's starting value: 0.5 * 20000.
    EXPECT_FLOAT_EQ(s.highShelfFrequency, 10000.0f);
}

} // namespace
