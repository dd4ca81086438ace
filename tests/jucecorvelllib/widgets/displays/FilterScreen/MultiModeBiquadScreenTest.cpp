// The multi-mode biquad screen: its responses at fixed points, the mode table, the three
// sources of its mode ("mode" child, "Type" parameter, "SetMode" slot) and their errors.

#include "ScreenTestSupport.h"

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/widgets/displays/FilterScreen/MultiModeBiquadScreen.h"

#include "basictools/math/mapping/PotardMappingKinds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace KeystrandTest;
using namespace Corvell::JuceCorvellLib;
using Corvell::MappingTools::PotardMappingHolder;

// Checks a screen built from a short XML snippet over an in-memory parameter model, so no real
// host or window content takes part. A test first puts values in the model, then builds the
// screen, and then reads the response at multiples of the cutoff or the stored type, family and
// slope. Changes after the build arrive through the model's host change, a direct type call or the
// slot. Expected levels are worked out from the filter formulas instead of being copied from a
// run. Table-driven tests build a fresh screen for each row, so no mode carries over between rows.
constexpr int kCutoff = 1, kResonance = 2, kType = 10, kFamily = 11, kSlope = 12;

/** Cutoff on 20 Hz - 20 kHz (exponential), resonance on 0 - 10 (linear), Type of the 14 modes,
    Family of 4 and Slope of 3 values. */
class MultiModeBiquadScreenTest : public ScreenFixture
{
protected:
    // GoogleTest makes a new fixture for each test, so a test may overwrite any of these values
    // before it builds. Type, Family and Slope are prepared here but reach a screen only when the
    // test adds their entries as children.
    MultiModeBiquadScreenTest()
    {
        mModel.mMappings[kCutoff] = PotardMappingHolder(20.0f, 20000.0f, Corvell::MappingTools::kMappingExponential, 6.0f);
        mModel.mMappings[kResonance] = PotardMappingHolder(0.0f, 10.0f, Corvell::MappingTools::kMappingLinear, 1.0f);
        mModel.mParameters[kCutoff].mValue = 0.5f;
        mModel.mParameters[kResonance].mValue = 0.1f; // Q 1 with "with-q"
        SetDiscrete(kType, 1, 14);
        SetDiscrete(kFamily, 0, 4);
        SetDiscrete(kSlope, 0, 3);
    }
    static float DiscreteValue(int index, int count)
    {
        // Aims at the middle of the item's share of 0 - 1, so float rounding cannot tip it into a
        // neighbour: index 9 of 14 gives 9.5 / 14, about 0.679.
        return (static_cast<float>(index) + 0.5f) / static_cast<float>(count);
    }
    // Cutoff and Resonance are wired in for every screen; mode elements and further parameter
    // entries come in through `children`, after them. Model values meant to be read at the build
    // must be set before this call.
    std::unique_ptr<MultiModeBiquadScreen> MakeBiquad(const std::string& attributes, const std::string& children = "")
    {
        return Make<MultiModeBiquadScreen>("<filterscreen_multimode " + attributes + ">" + Role(kCutoff, "Cutoff")
                                           + Role(kResonance, "Resonance") + children + "</filterscreen_multimode>");
    }
};

TEST_F(MultiModeBiquadScreenTest, ResponsesAtFixedPointsOfTheModes)
{
    struct Case
    {
        const char* mMode;
        float mResonance; // plain, read as Q with "with-q"
        float mRatio;
        float mDb;
    };
    // With w the ratio to the cutoff, the second-order denominator is (1 - w^2)^2 + (w / Q)^2. At
    // w = 2 and Q 1 that is 9 + 4 = 13, over which the low-pass has 1 (-11.14 dB), the high-pass
    // w^4 = 16 (+0.90 dB) and the notch (1 - w^2)^2 = 9 (-1.60 dB). The 24 dB modes double the dB
    // figure, hence the factor 20. First order uses 1 + w^2: 101 at w = 10, about -20.04 dB.
    const Case cases[] = {
        {"eLP12", 1.0f, 1.0f, 0.0f},
        {"eLP24", 1.0f, 1.0f, 0.0f},
        {"eLP36", 1.0f, 1.0f, 0.0f},
        {"eHP12", 1.0f, 1.0f, 0.0f},
        {"eBP12", 4.0f, 1.0f, 10.0f * std::log10(4.0f)},
        {"eBP24", 4.0f, 1.0f, 20.0f * std::log10(4.0f)},
        // Two octaves up, a second-order low-pass with Q 1: N / D = 1 / (9 + 4) ... (w = 2).
        {"eLP12", 1.0f, 2.0f, 10.0f * std::log10(1.0f / 13.0f)},
        {"eLP24", 1.0f, 2.0f, 20.0f * std::log10(1.0f / 13.0f)},
        {"eHP12", 1.0f, 2.0f, 10.0f * std::log10(16.0f / 13.0f)},
        {"eNotch12", 1.0f, 2.0f, 10.0f * std::log10(9.0f / 13.0f)},
        // First order: -3.01 dB at the cutoff, whatever family and slope hold.
        {"eLP6", 1.0f, 1.0f, 10.0f * std::log10(0.5f)},
        {"eHP6", 1.0f, 1.0f, 10.0f * std::log10(0.5f)},
        {"eLP6", 1.0f, 10.0f, 10.0f * std::log10(1.0f / 101.0f)},
        {"eHP6", 1.0f, 0.1f, 10.0f * std::log10(0.01f / 1.01f)},
    };
    EXPECT_NEAR(10.0f * std::log10(4.0f), 6.02f, 0.005f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.mMode) + " at " + std::to_string(c.mRatio));
        // Undoes the linear 0 - 10 mapping: a Q of 4 is stored as 0.4.
        mModel.mParameters[kResonance].mValue = c.mResonance / 10.0f;
        const auto screen = MakeBiquad(R"(with-q="1")", std::string("<mode>") + c.mMode + "</mode>");
        // Confirms the Q before the level is compared, so a mapping error shows up as such and not
        // as a wrong response.
        ASSERT_FLOAT_EQ(screen->GetResonance(), c.mResonance);
        EXPECT_NEAR(At(*screen, {c.mRatio})[0], c.mDb, 2e-4f);
    }
}

TEST_F(MultiModeBiquadScreenTest, ACutoffBelowTwentyHertzIsDrawnWhereItIs)
{
    // A linear range starting at 5 makes position 0 exactly 5 Hz. The resonance stays at the
    // fixture's 0.1, which is Q 1.
    mModel.mMappings[kCutoff] = PotardMappingHolder(5.0f, 20000.0f, Corvell::MappingTools::kMappingLinear, 1.0f);
    mModel.mParameters[kCutoff].mValue = 0.0f;
    const struct
    {
        const char* mMode;
        float mRatio;
        float mDb;
    } cases[] = {
        {"eHP12", 1.0f, 0.0f},
        {"eLP12", 2.0f, 10.0f * std::log10(1.0f / 13.0f)},
        {"eHP6", 1.0f, 10.0f * std::log10(0.5f)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mMode);
        const auto screen = MakeBiquad(R"(with-q="1")", std::string("<mode>") + c.mMode + "</mode>");
        ASSERT_FLOAT_EQ(screen->GetCutoff(), 5.0f);
        // The test point is a multiple of the reported 5 Hz, so a response computed from a cutoff
        // raised to 20 Hz would miss. The "eHP12" row would then see w = 0.25 and give about -23.8
        // dB instead of 0.
        EXPECT_NEAR(At(*screen, {c.mRatio})[0], c.mDb, 2e-4f);
    }
}

TEST_F(MultiModeBiquadScreenTest, WithoutWithQTheResonancePositionGoesThroughTheQCurve)
{
    for (const float n : {0.0f, 0.5f, 1.0f})
    {
        SCOPED_TRACE(n);
        mModel.mParameters[kResonance].mValue = n;
        const auto screen = MakeBiquad("", "<mode>eBP12</mode>");
        // The curve takes the normalized position, not the mapped 0 - 10 value. It runs from Q 0.1
        // at 0 through about 1.23 at 0.5 to 15 at 1. A 12 dB band-pass at its cutoff reads 10
        // log10(Q), so the expected levels are -10, about 0.90 and 11.76 dB.
        const float q = 0.1f + 14.9f * (std::exp(5.0f * n) - 1.0f) / (std::exp(5.0f) - 1.0f);
        EXPECT_NEAR(At(*screen, {1.0f})[0], 10.0f * std::log10(q), 1e-3f);
    }
}

// The second-order modes lie in runs of three slopes per family: 1 - 3, 5 - 7, 8 - 10 and 11 - 13.
// Index 10 is thus family 2, slope 2. Indices 0 and 4 are the first-order modes.
TEST_F(MultiModeBiquadScreenTest, SetTypeDerivesFamilyAndSlopeFromTheModeTable)
{
    struct Case
    {
        int mIndex;
        bool mChanged;
        int mFamily, mSlope;
    };
    // From a screen on "eHP24" (family 1, slope 1).
    const Case cases[] = {
        {6, false, 1, 1},  {1, true, 0, 0},   {3, true, 0, 2},   {5, true, 1, 0},  {7, true, 1, 2},
        {8, true, 2, 0},   {10, true, 2, 2},  {11, true, 3, 0},  {13, true, 3, 2},
        // First order and outside the table: a notch with the slope as it was.
        {0, true, 3, 1},   {4, true, 3, 1},   {14, true, 3, 1},  {-1, true, 3, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mIndex);
        // Built anew for each row, which is why the rows that keep the slope expect 1, the slope
        // of "eHP24".
        const auto screen = MakeBiquad(R"(slotModeOnly="1")", "<mode>eHP24</mode>");
        ASSERT_EQ(screen->GetType(), 6);
        EXPECT_EQ(screen->SetType(c.mIndex), c.mChanged);
        // The index is stored as given, even 14 and -1, so a caller cannot take the stored type as
        // a valid table index.
        EXPECT_EQ(screen->GetType(), c.mIndex);
        EXPECT_EQ(screen->GetFamily(), c.mFamily);
        EXPECT_EQ(screen->GetSlope(), c.mSlope);
    }
}

TEST_F(MultiModeBiquadScreenTest, TheTypeParameterSetsTheModeUnlessTheSlotOwnsIt)
{
    struct Case
    {
        std::string mAttributes;
        int mTypeIndex; // the host moves Type to it
        int mType;
        bool mDirty;
    };
    const Case cases[] = {
        {"", 1, 1, false}, // the mode already shown
        {"", 9, 9, true},
        {R"(slotModeOnly="1")", 9, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mAttributes + " Type " + std::to_string(c.mTypeIndex));
        const auto screen = MakeBiquad(c.mAttributes, Role(kType, "Type"));
        // Clears the dirty state left by the build, so the check below sees only what the host
        // change causes.
        screen->RebuildIfDirty();
        mModel.HostChange(kType, DiscreteValue(c.mTypeIndex, 14));
        EXPECT_EQ(screen->GetType(), c.mType);
        EXPECT_EQ(screen->IsDirty(), c.mDirty);
    }
}

TEST_F(MultiModeBiquadScreenTest, FamilyAndSlopeOverrideTheModeUntilTheNextModeChange)
{
    SetDiscrete(kType, 2, 14); // eLP24 when built
    const auto screen = MakeBiquad("", Role(kType, "Type") + Role(kFamily, "Family") + Role(kSlope, "Slope"));
    EXPECT_EQ(screen->GetType(), 2) << "read when built";
    // The fixture left both parameters at index 0, so these two changes are real moves away from
    // the values at the build.
    mModel.HostChange(kFamily, DiscreteValue(2, 4));
    mModel.HostChange(kSlope, DiscreteValue(2, 3));
    EXPECT_EQ(screen->GetFamily(), 2);
    EXPECT_EQ(screen->GetSlope(), 2);
    // Type 5 is family 1, slope 0. Both replace the overrides although the Family and Slope
    // parameters still stand at index 2: the last change wins, not the parameter's current value.
    mModel.HostChange(kType, DiscreteValue(5, 14));
    EXPECT_EQ(screen->GetFamily(), 1);
    EXPECT_EQ(screen->GetSlope(), 0);
}

TEST_F(MultiModeBiquadScreenTest, TheFirstModeElementCountsAndAnUnknownNameFails)
{
    struct Case
    {
        std::string mChildren;
        int mType;        // when built
        std::string mError; // else
    };
    // Without a mode element, and with no Type entry wired here, the screen starts at type 1.
    // Names are matched with their case, so "elp12" is unknown. The -1 in the failing rows is
    // never compared.
    const Case cases[] = {
        {"", 1, ""},
        {"<mode>eNotch36</mode>", 13, ""},
        {"<mode>eBP24</mode><mode>eLP6</mode>", 9, ""},
        {"<mode>bogus</mode>", -1, "Unknown filter mode bogus"},
        {"<mode>elp12</mode>", -1, "Unknown filter mode elp12"},
        {"<mode/>", -1, "Unknown filter mode "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mChildren);
        if (c.mError.empty())
        {
            EXPECT_EQ(MakeBiquad("", c.mChildren)->GetType(), c.mType);
            continue;
        }
        try
        {
            MakeBiquad("", c.mChildren);
            ADD_FAILURE() << "no error";
        }
        catch (const std::exception& error)
        {
            // The text, then where it was raised.
            const std::string what = error.what();
            // Keeps only the text before the first bracket; without a bracket, find returns npos
            // and the whole message is compared.
            EXPECT_EQ(what.substr(0, what.find('(')), c.mError) << what;
        }
    }
}

TEST_F(MultiModeBiquadScreenTest, TheSetModeSlotWorksOnlyWithSlotModeOnlyAndLogsUnknownNames)
{
    struct Case
    {
        std::string mAttributes;
        std::string mName;
        int mType;
        bool mDirty;
        std::size_t mErrors;
    };
    const Case cases[] = {
        {R"(slotModeOnly="1")", "eHP24", 6, true, 0},
        {"", "eHP24", 1, false, 0},
        // A bad name from a signal changes nothing and is not thrown back into the signal.
        {R"(slotModeOnly="1")", "eHP48", 1, false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mAttributes + " " + c.mName);
        const auto screen = MakeBiquad(c.mAttributes);
        screen->RebuildIfDirty();
        // The slot can be created without slotModeOnly too; in that row it is the call that has no
        // effect.
        ASSERT_TRUE(screen->CreateSlot("SetMode"));
        const auto slot = GetSlotOf<void(const std::string&)>(*screen, "SetMode");
        ASSERT_TRUE(slot);
        // Starts after the build, so only messages from the slot call are counted.
        LogCapture log({"gui error"});
        EXPECT_NO_THROW(slot(c.mName));
        EXPECT_EQ(screen->GetType(), c.mType);
        EXPECT_EQ(screen->IsDirty(), c.mDirty);
        EXPECT_EQ(log.Count("Unknown filter mode eHP48"), c.mErrors) << log.AllLines();
    }
}

TEST_F(MultiModeBiquadScreenTest, TheCurveStaysFiniteAtAZeroCutoffAndOnTheNotch)
{
    mModel.mMappings.erase(kCutoff); // 0 - 1 "Hz": the normalized value itself
    mModel.mParameters[kCutoff].mValue = 0.0f;
    // A zero cutoff leaves no finite frequency ratio to divide out, and a notch's numerator
    // reaches 0, whose logarithm is minus infinity. The list covers both orders and the steepest
    // slopes, where such values would spread furthest.
    for (const char* mode : {"eLP6", "eHP6", "eLP12", "eBP36", "eNotch12", "eNotch36"})
    {
        SCOPED_TRACE(mode);
        const auto screen = MakeBiquad(R"(with-q="1")", std::string("<mode>") + mode + "</mode>");
        screen->RebuildCurve();
        for (const float value : screen->GetDbValues())
            ASSERT_TRUE(std::isfinite(value)) << value;
        std::vector<float> dB(1, 0.0f);
        // Also asks for the lowest frequency directly, apart from the points the curve itself
        // uses.
        screen->ComputeResponse({IFilterScreen::kMinCutoff}, dB);
        ASSERT_TRUE(std::isfinite(dB[0]));
    }
}

} // namespace
