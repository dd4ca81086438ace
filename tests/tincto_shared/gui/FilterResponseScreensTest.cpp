// The filter response screens of the shared instrument library: their feedback tables, their
// responses at fixed points of the formulas, the binding of their own roles by exact name and
// their finite curves where a formula divides by zero or takes the logarithm of zero.

#include "tests/jucecorvelllib/widgets/displays/FilterScreen/ScreenTestSupport.h"

#include "jucecorvelllib/src/widgets/displays/FilterScreen/PhaserFilterScreen.h"
#include "tincto_shared/gui/BirchFilterScreen.h"
#include "tincto_shared/gui/CedarFilterScreen.h"
#include "tincto_shared/gui/FirFilterScreen.h"
#include "tincto_shared/gui/FormantFilterScreen.h"
#include "tincto_shared/gui/LPGFilterScreen.h"

#include "basictools/math/mapping/PotardMappingKinds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace
{

using namespace KeystrandTest;
using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::TinctoShared;
using Corvell::MappingTools::PotardMappingHolder;
namespace Kinds = Corvell::MappingTools;

constexpr int kCutoff = 1, kResonance = 2, kCutoffCont = 3, kResonanceCont = 4;
// The screens' own roles.
constexpr int kOwn = 10, kOwnCont = 11, kSecond = 12, kSecondCont = 13, kThird = 14;

/** Cutoff on 20 Hz - 20 kHz (exponential) at about 968 Hz, resonance on 0 - 1. */
class FilterResponseScreensTest : public ScreenFixture
{
protected:
    FilterResponseScreensTest()
    {
        const PotardMappingHolder cutoff(20.0f, 20000.0f, Kinds::kMappingExponential, 6.0f);
        const PotardMappingHolder unit(0.0f, 1.0f, Kinds::kMappingLinear, 1.0f);
        mModel.mMappings[kCutoff] = cutoff;
        mModel.mMappings[kCutoffCont] = cutoff;
        mModel.mMappings[kResonance] = unit;
        mModel.mMappings[kResonanceCont] = unit;
        for (const int id : {kCutoff, kResonance, kCutoffCont, kResonanceCont})
            mModel.mParameters[id].mValue = 0.5f;
    }

    static std::string Params(const std::string& own)
    {
        return Role(kCutoff, "Cutoff") + Role(kResonance, "Resonance") + Role(kCutoffCont, "Cutoff_Cont")
             + Role(kResonanceCont, "Resonance_Cont") + own;
    }
    template <typename T>
    std::unique_ptr<T> MakeScreen(const std::string& tag, const std::string& own)
    {
        return Make<T>("<" + tag + ">" + Params(own) + "</" + tag + ">");
    }
};

TEST_F(FilterResponseScreensTest, FeedbackTablesInterpolateAndExtendTheirEndSegments)
{
    struct Case
    {
        const char* mName;
        std::function<float(float)> mFeedback;
        float mResonance;
        float mFeedbackAmount;
    };
    const Case cases[] = {
        {"Birch at 0", &BirchFilterScreen::Feedback, 0.0f, 0.15f},
        {"Birch at 1", &BirchFilterScreen::Feedback, 1.0f, 3.525f},
        {"Birch between knots", &BirchFilterScreen::Feedback, 0.5f, 1.6125f},
        {"Birch below the first knot", &BirchFilterScreen::Feedback, -0.1f, -0.05f},
        {"Birch above the last knot", &BirchFilterScreen::Feedback, 1.2f, 4.25f},
        // R is scaled by the last knot's X: R = 1 lands on the last knot exactly.
        {"Cedar at 1", &CedarFilterScreen::Feedback, 1.0f, 3.8615f},
        {"Cedar at 0", &CedarFilterScreen::Feedback, 0.0f, 0.009999f},
        {"Cedar between knots", &CedarFilterScreen::Feedback, 0.5f, 1.1911374f},
        {"Fir at 1", &FirFilterScreen::Feedback, 1.0f, 3.7758f},
        {"Fir above 1 stays on its flat last segment", &FirFilterScreen::Feedback, 1.2f, 3.7758f},
        {"Fir in its first segment", &FirFilterScreen::Feedback, 0.09f, 0.3724995f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.mFeedback(c.mResonance), c.mFeedbackAmount, 2e-6f) << c.mName;
}

TEST_F(FilterResponseScreensTest, LadderResponsesAtFixedPointsOfTheirFormulas)
{
    enum class Kind
    {
        Birch,
        Cedar,
        Fir
    };
    struct Case
    {
        Kind mKind;
        int mType;
        float mResonance;
        float mRatio; // f / fc
        float mDb;
    };
    // At f = fc the four-pole denominator is (k - 4)^2: the feedback table decides the peak.
    const Case cases[] = {
        {Kind::Cedar, 0, 1.0f, 1.0f, 27.074671f}, {Kind::Cedar, 1, 1.0f, 1.0f, 19.689090f},
        {Kind::Cedar, 2, 1.0f, 1.0f, -5.546431f}, {Kind::Cedar, 3, 1.0f, 1.0f, 23.191604f},
        {Kind::Cedar, 4, 1.0f, 1.0f, 17.919534f}, {Kind::Cedar, 5, 0.5f, 0.5f, -6.029037f},
        {Kind::Cedar, 6, 1.0f, 1.0f, 23.350386f}, {Kind::Cedar, 7, 1.0f, 1.0f, 17.171005f},
        {Kind::Cedar, 0, 0.5f, 0.5f, 1.318573f},  {Kind::Cedar, 2, 0.5f, 0.5f, -15.997131f},
        {Kind::Birch, 0, 1.0f, 1.0f, 1.892632f},  {Kind::Birch, 1, 1.0f, 1.0f, -5.492949f},
        {Kind::Birch, 2, 1.0f, 1.0f, -8.011034f}, {Kind::Birch, 0, 0.0f, 2.0f, -2.977941f},
        {Kind::Birch, 1, 0.0f, 2.0f, -18.335624f},
        // A factor of 20 where Cedar's type 1 takes 10 of the same kind of fraction.
        {Kind::Fir, 0, 1.0f, 1.0f, 31.010746f},   {Kind::Fir, 0, 0.5f, 2.0f, -50.570752f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.mKind) << " type " << c.mType << " R "
                                        << c.mResonance << " f/fc " << c.mRatio);
        mModel.mParameters[kResonance].mValue = c.mResonance;
        SetDiscrete(kOwn, c.mType, 8);
        std::unique_ptr<IFilterScreen> screen;
        if (c.mKind == Kind::Birch)
            screen = MakeScreen<BirchFilterScreen>("filterscreen_birch", Role(kOwn, "Type"));
        else if (c.mKind == Kind::Cedar)
            screen = MakeScreen<CedarFilterScreen>("filterscreen_cedar", Role(kOwn, "Type"));
        else
            screen = MakeScreen<FirFilterScreen>("filterscreen_fir", Role(kOwn, "Drive"));
        screen->UpdateViewFromModel(kOwn);
        ASSERT_FLOAT_EQ(screen->GetResonance(), c.mResonance);
        EXPECT_NEAR(At(*screen, {c.mRatio})[0], c.mDb, 2e-3f);
    }
}

TEST_F(FilterResponseScreensTest, PhaserNotchesFollowTheOrderAndStayFiniteAtTheCutoff)
{
    struct Case
    {
        int mOrderIndex;
        float mRatio;
        float mDb;
    };
    const Case cases[] = {
        {1, 1.0f, 0.020600f},                       // N = 4: cos(2 pi) + 1 = 2
        {0, 1.0f + std::sqrt(2.0f), -2.9896998f},   // N = 2 at phi = pi / 4
        {2, 0.1f, -1.634999f},                      // N = 6 below the cutoff
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mOrderIndex);
        SetDiscrete(kOwn, c.mOrderIndex, 4);
        const auto screen = MakeScreen<PhaserFilterScreen>("filterscreen_phaser", Role(kOwn, "Order"));
        screen->UpdateViewFromModel(kOwn);
        EXPECT_EQ(screen->GetNbStages(), 2 * c.mOrderIndex + 2);
        EXPECT_NEAR(At(*screen, {c.mRatio})[0], c.mDb, 2e-3f);
    }
    // Two notches put an exact zero at the cutoff: clipped to a finite floor far below any axis.
    SetDiscrete(kOwn, 0, 4);
    const auto screen = MakeScreen<PhaserFilterScreen>("filterscreen_phaser", Role(kOwn, "Order"));
    screen->UpdateViewFromModel(kOwn);
    const float notch = At(*screen, {1.0f})[0];
    EXPECT_TRUE(std::isfinite(notch)) << notch;
    EXPECT_LT(notch, -100.0f);
}

TEST_F(FilterResponseScreensTest, CedarNotchTypeStaysFiniteAtTheCutoff)
{
    mModel.mParameters[kResonance].mValue = 1.0f;
    SetDiscrete(kOwn, 5, 8);
    const auto screen = MakeScreen<CedarFilterScreen>("filterscreen_cedar", Role(kOwn, "Type"));
    screen->UpdateViewFromModel(kOwn);
    const float notch = At(*screen, {1.0f})[0];
    EXPECT_TRUE(std::isfinite(notch)) << notch;
    EXPECT_LT(notch, -100.0f);
}

// A cutoff parameter without a mapping of its own reaches 0 Hz, where f / fc has no value.
TEST_F(FilterResponseScreensTest, LadderScreensWithAZeroCutoffStillGiveFiniteValues)
{
    mModel.mMappings.erase(kCutoff);
    mModel.mMappings.erase(kCutoffCont);
    mModel.mParameters[kCutoff].mValue = 0.0f;
    const std::unique_ptr<IFilterScreen> screens[] = {
        MakeScreen<BirchFilterScreen>("filterscreen_birch", ""),
        MakeScreen<CedarFilterScreen>("filterscreen_cedar", ""),
        MakeScreen<FirFilterScreen>("filterscreen_fir", ""),
    };
    for (const auto& screen : screens)
    {
        ASSERT_FLOAT_EQ(screen->GetCutoff(), 0.0f);
        screen->RebuildCurve();
        for (const float value : screen->GetDbValues())
            ASSERT_TRUE(std::isfinite(value)) << screen->getName();
    }
}

// The ladder formulas read the frequency only as f / fc: a cutoff below 20 Hz shows the same
// curve as any other, moved down to where the cutoff is.
TEST_F(FilterResponseScreensTest, LadderScreensDrawACutoffBelowTwentyHertzWhereItIs)
{
    using Maker = std::function<std::unique_ptr<IFilterScreen>()>;
    const std::pair<const char*, Maker> kinds[] = {
        {"Birch", [this] { return MakeScreen<BirchFilterScreen>("filterscreen_birch", ""); }},
        {"Cedar", [this] { return MakeScreen<CedarFilterScreen>("filterscreen_cedar", ""); }},
        {"Fir", [this] { return MakeScreen<FirFilterScreen>("filterscreen_fir", ""); }},
    };
    // The screens map the cutoff through its controlling parameter's mapping.
    const auto setCutoffMapping = [this](const PotardMappingHolder& mapping) {
        mModel.mMappings[kCutoff] = mapping;
        mModel.mMappings[kCutoffCont] = mapping;
    };
    const PotardMappingHolder reference = mModel.mMappings[kCutoff];
    const PotardMappingHolder low(5.0f, 20000.0f, Kinds::kMappingLinear, 1.0f);
    for (const auto& [name, make] : kinds)
    {
        SCOPED_TRACE(name);
        setCutoffMapping(reference);
        const std::vector<float> expected = At(*make(), {0.5f, 1.0f, 2.0f});
        setCutoffMapping(low);
        mModel.mParameters[kCutoff].mValue = 0.0f;
        const std::unique_ptr<IFilterScreen> screen = make();
        ASSERT_FLOAT_EQ(screen->GetCutoff(), 5.0f);
        const std::vector<float> atFiveHertz = At(*screen, {0.5f, 1.0f, 2.0f});
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(atFiveHertz[i], expected[i], 1e-3f) << "point " << i;
        mModel.mParameters[kCutoff].mValue = 0.5f;
    }
}

TEST_F(FilterResponseScreensTest, FormantBandsBlendNeighbouringVowels)
{
    struct Band
    {
        float mCentre, mGain, mQuality;
    };
    struct Case
    {
        float mShift, mQ, mVowel;
        Band mBands[4];
    };
    const Case cases[] = {
        // Vowel 4 alone; the centres take the shift, the qualities the unshifted frequency.
        {1.0f, 1.0f, 4.0f, {{202.0f, 1.0f, 5.05f}, {1400.0f, 0.251189f, 23.333333f}, {2200.0f, 0.112202f, 22.0f},
                            {3800.0f, 0.1f, 31.666667f}}},
        {2.0f, 1.0f, 0.5f, {{1050.0f, 1.0f, 8.75f}, {2700.0f, 0.354813f, 15.882353f}, {5050.0f, 0.398107f, 22.954545f},
                            {5700.0f, 0.316228f, 22.8f}}},
        // Outside 0 .. 4 the position is kept inside: vowel 4 and vowel 0.
        {1.0f, 1.0f, 7.0f, {{202.0f, 1.0f, 5.05f}, {1400.0f, 0.251189f, 23.333333f}, {2200.0f, 0.112202f, 22.0f},
                            {3800.0f, 0.1f, 31.666667f}}},
        {1.0f, 2.0f, -1.0f, {{650.0f, 1.0f, 16.25f}, {1080.0f, 0.501187f, 24.0f}, {2650.0f, 0.446684f, 44.166667f},
                             {2900.0f, 0.398107f, 44.615385f}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "S " << c.mShift << " Q " << c.mQ << " P " << c.mVowel);
        const auto formants = FormantFilterScreen::DeriveFormants(c.mShift, c.mQ, c.mVowel);
        for (std::size_t k = 0; k < formants.size(); ++k)
        {
            EXPECT_NEAR(formants[k].mCentre, c.mBands[k].mCentre, 1e-2f) << k;
            EXPECT_NEAR(formants[k].mGain, c.mBands[k].mGain, 1e-5f) << k;
            EXPECT_NEAR(formants[k].mQuality, c.mBands[k].mQuality, 1e-4f) << k;
        }
    }
}

TEST_F(FilterResponseScreensTest, FormantResponseFollowsShiftQAndVowel)
{
    // Display values: shift 0.5 .. 2.5 and Q 1 .. 3 linearly, so 0.25 gives 1 and 1.5.
    mModel.mMappings[kOwn] = PotardMappingHolder(0.5f, 2.5f, Kinds::kMappingLinear, 1.0f);
    mModel.mMappings[kSecond] = PotardMappingHolder(1.0f, 3.0f, Kinds::kMappingLinear, 1.0f);
    mModel.mParameters[kOwn].mValue = 0.25f;
    mModel.mParameters[kSecond].mValue = 0.5f;
    mModel.mParameters[kThird].mValue = 1.0f;
    const auto screen = MakeScreen<FormantFilterScreen>(
        "filterscreen_formant", Role(kOwn, "FreqShift") + Role(kOwnCont, "FreqShift_Cont") + Role(kSecond, "Q")
                                    + Role(kSecondCont, "Q_Cont") + Role(kThird, "Vowel"));
    for (const int id : {kOwn, kSecond, kThird})
        screen->UpdateViewFromModel(id);
    // S = 1, Q = 2, vowel 4: the first band peaks at 202 Hz.
    std::vector<float> dB(2, 0.0f);
    screen->ComputeResponse({202.0f, 1000.0f}, dB);
    EXPECT_NEAR(dB[0], 15.009666f, 2e-3f);
    EXPECT_NEAR(dB[1], -15.285758f, 2e-3f);
    EXPECT_EQ(screen->GetHorizontalDragParamId(), kOwnCont);
    EXPECT_EQ(screen->GetVerticalDragParamId(), kSecondCont);
}

// Until a shift and a Q above 0 arrive the centres sit at 0 Hz and the bands have no width.
TEST_F(FilterResponseScreensTest, FormantWithoutShiftOrQDrawsAFlatFiniteCurve)
{
    mModel.mMappings[kOwn] = PotardMappingHolder(0.0f, 2.0f, Kinds::kMappingLinear, 1.0f);
    mModel.mMappings[kSecond] = PotardMappingHolder(0.0f, 2.0f, Kinds::kMappingLinear, 1.0f);
    struct Case
    {
        const char* mName;
        std::vector<std::pair<int, float>> mNotified;
        bool mFlat;
    };
    const Case cases[] = {
        {"nothing notified", {}, true},
        {"only the shift", {{kOwn, 0.5f}}, true},
        {"only the Q", {{kSecond, 0.5f}}, true},
        {"Q back to 0", {{kOwn, 0.5f}, {kSecond, 0.5f}, {kSecond, 0.0f}}, true},
        {"both", {{kOwn, 0.5f}, {kSecond, 0.5f}}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        mModel.mParameters[kOwn].mValue = 0.0f;
        mModel.mParameters[kSecond].mValue = 0.0f;
        const auto screen = MakeScreen<FormantFilterScreen>(
            "filterscreen_formant", Role(kOwn, "FreqShift") + Role(kSecond, "Q") + Role(kThird, "Vowel"));
        for (const auto& [id, value] : c.mNotified)
            mModel.HostChange(id, value);
        screen->RebuildCurve();
        bool flat = true;
        for (const float value : screen->GetDbValues())
        {
            ASSERT_TRUE(std::isfinite(value));
            flat = flat && value == 0.0f;
        }
        EXPECT_EQ(flat, c.mFlat);
    }
}

TEST_F(FilterResponseScreensTest, LPGCornerAndOffsetFollowTheLevelPosition)
{
    struct Case
    {
        int mMode;
        float mPosition;
        float mCorner, mOffset;
    };
    // At 0.25 the corner of modes 0 and 2 takes its upper branch, the offset of mode 2 its
    // polynomial; the logarithmic branch starts just above.
    const Case cases[] = {
        {0, 0.2f, 909.6f, -59.68f},       {0, 0.25f, 1136.625f, -46.8125f}, {0, 0.5f, 13309.0f, -11.2f},
        {0, 0.8f, 21924.04f, -2.0f},      {0, 1.0f, 24036.0f, 0.0f},        {1, 0.2f, 1167.332f, -32.6f},
        {1, 0.3f, 1750.498f, -6.41f},     {1, 0.5f, 2916.83f, 0.0f},        {1, 0.6f, 3500.0f, 0.0f},
        {2, 0.2f, 33.6f, -37.3f},         {2, 0.25f, 41.75f, -20.2175f},    {2, 0.26f, 54.5184f, -15.895913f},
        {2, 0.5f, 1434.0f, 0.0864275f},   {2, 0.75f, 5061.75f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mMode << " L " << c.mPosition);
        const auto corner = LPGFilterScreen::CornerAt(c.mMode, c.mPosition);
        ASSERT_TRUE(corner.has_value());
        EXPECT_NEAR(corner->mCorner, c.mCorner, c.mCorner * 2e-5f);
        EXPECT_NEAR(corner->mOffset, c.mOffset, 5e-4f);
    }
    EXPECT_FALSE(LPGFilterScreen::CornerAt(3, 0.5f).has_value());
    EXPECT_FALSE(LPGFilterScreen::LevelPosition(-1, 0.5f).has_value());
    EXPECT_FLOAT_EQ(*LPGFilterScreen::LevelPosition(0, 0.0f), 0.145f);
    EXPECT_FLOAT_EQ(*LPGFilterScreen::LevelPosition(1, 1.0f), 1.0f);
}

TEST_F(FilterResponseScreensTest, LPGRecomputesItsCornerOnlyWhenTheCurveMustBeRedrawn)
{
    SetDiscrete(kOwn, 0, 4);
    mModel.mParameters[kSecond].mValue = 0.0f;
    const auto screen = MakeScreen<LPGFilterScreen>(
        "filterscreen_lpg", Role(kOwn, "Mode") + Role(kSecond, "Level") + Role(kSecondCont, "Level_Cont"));
    // The constructor's state until a notification: a 1 Hz corner.
    EXPECT_FLOAT_EQ(screen->GetCorner().mCorner, 1.0f);
    EXPECT_EQ(screen->GetHorizontalDragParamId(), -1);
    EXPECT_EQ(screen->GetVerticalDragParamId(), kSecondCont);

    // The cutoff pushed at loading asked for a redraw: a notification of any other bound role
    // then derives the corner from the initial mode 0 and level 0.5.
    ASSERT_TRUE(screen->IsDirty());
    screen->UpdateViewFromModel(kSecondCont);
    const auto initial = LPGFilterScreen::CornerAt(0, *LPGFilterScreen::LevelPosition(0, 0.5f));
    EXPECT_FLOAT_EQ(screen->GetCorner().mCorner, initial->mCorner);
    EXPECT_FLOAT_EQ(screen->GetCorner().mOffset, initial->mOffset);

    screen->UpdateViewFromModel(kSecond); // level 0: L = 0.145 in mode 0
    EXPECT_NEAR(screen->GetCorner().mCorner, 659.735f, 0.01f);
    EXPECT_NEAR(screen->GetCorner().mOffset, -76.011425f, 1e-3f);
    std::vector<float> dB(1, 0.0f);
    screen->ComputeResponse({screen->GetCorner().mCorner}, dB);
    // At the corner: 10 log10(1 / 1.9999999) + O.
    EXPECT_NEAR(dB[0], -3.0103f - 76.011425f, 1e-3f);

    // A notification that changes nothing leaves the corner.
    screen->RebuildIfDirty();
    mModel.HostChange(kSecond, 0.0f);
    EXPECT_FALSE(screen->IsDirty());

    mModel.HostChange(kOwn, (2.0f + 0.5f) / 4.0f); // mode 2 at level 0: L = 0.125
    EXPECT_TRUE(screen->IsDirty());
    EXPECT_NEAR(screen->GetCorner().mCorner, 163.0f * 0.125f + 1.0f, 1e-3f);
    mModel.HostChange(kOwn, (3.0f + 0.5f) / 4.0f); // mode 3 has no curve of its own: kept
    EXPECT_NEAR(screen->GetCorner().mCorner, 163.0f * 0.125f + 1.0f, 1e-3f);
}

// Each screen takes its own roles by their exact, case-sensitive names; a role that is not
// bound never matches a notification and the model keeps its initial state.
TEST_F(FilterResponseScreensTest, OwnRolesBindByTheirExactNames)
{
    using Factory = std::function<std::unique_ptr<IFilterScreen>(const std::string&)>;
    const auto make = [this](auto* tag, const char* name) {
        using Screen = std::remove_pointer_t<decltype(tag)>;
        return Factory([this, name](const std::string& own) -> std::unique_ptr<IFilterScreen> {
            return MakeScreen<Screen>(name, own);
        });
    };
    struct Case
    {
        const char* mName;
        Factory mMake;
        std::string mRole;
        bool mBinds;
    };
    const Case cases[] = {
        {"Birch", make(static_cast<BirchFilterScreen*>(nullptr), "filterscreen_birch"), "Type", true},
        {"Birch", make(static_cast<BirchFilterScreen*>(nullptr), "filterscreen_birch"), "type", false},
        {"Cedar", make(static_cast<CedarFilterScreen*>(nullptr), "filterscreen_cedar"), "Type", true},
        {"Cedar", make(static_cast<CedarFilterScreen*>(nullptr), "filterscreen_cedar"), "Type ", false},
        {"Fir", make(static_cast<FirFilterScreen*>(nullptr), "filterscreen_fir"), "Drive", true},
        {"Fir", make(static_cast<FirFilterScreen*>(nullptr), "filterscreen_fir"), "DRIVE", false},
        {"Phaser", make(static_cast<PhaserFilterScreen*>(nullptr), "filterscreen_phaser"), "Order", true},
        {"Phaser", make(static_cast<PhaserFilterScreen*>(nullptr), "filterscreen_phaser"), "Mode", false},
        {"Formant", make(static_cast<FormantFilterScreen*>(nullptr), "filterscreen_formant"), "FreqShift", true},
        {"Formant", make(static_cast<FormantFilterScreen*>(nullptr), "filterscreen_formant"), "Q", true},
        {"Formant", make(static_cast<FormantFilterScreen*>(nullptr), "filterscreen_formant"), "Vowel", true},
        {"Formant", make(static_cast<FormantFilterScreen*>(nullptr), "filterscreen_formant"), "q", false},
        {"Formant", make(static_cast<FormantFilterScreen*>(nullptr), "filterscreen_formant"), "FreqShift_Cont", false},
        {"LPG", make(static_cast<LPGFilterScreen*>(nullptr), "filterscreen_lpg"), "Mode", true},
        {"LPG", make(static_cast<LPGFilterScreen*>(nullptr), "filterscreen_lpg"), "Level", true},
        {"LPG", make(static_cast<LPGFilterScreen*>(nullptr), "filterscreen_lpg"), "level", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.mName) + " '" + c.mRole + "'");
        SetDiscrete(kOwn, 0, 4);
        const auto screen = c.mMake(Role(kOwn, c.mRole));
        screen->RebuildIfDirty();
        ASSERT_FALSE(screen->IsDirty());
        mModel.HostChange(kOwn, 0.9f);
        EXPECT_EQ(screen->IsDirty(), c.mBinds);
        // The drags stay on the base's companions unless the screen has its own; the phaser
        // has no resonance, and its vertical drag steps the "Order".
        if (std::string(c.mName) == "Phaser")
        {
            EXPECT_EQ(screen->GetHorizontalDragParamId(), kCutoffCont);
            EXPECT_EQ(screen->GetVerticalDragParamId(), c.mBinds ? kOwn : -1);
        }
        else if (std::string(c.mName) != "Formant" && std::string(c.mName) != "LPG")
        {
            EXPECT_EQ(screen->GetHorizontalDragParamId(), kCutoffCont);
            EXPECT_EQ(screen->GetVerticalDragParamId(), kResonanceCont);
        }
    }
}

} // namespace
