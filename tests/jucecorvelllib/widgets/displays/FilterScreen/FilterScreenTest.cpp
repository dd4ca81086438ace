/*
 * Builds filter screens over a test model and checks the numbers behind the picture: frequency
 * list, dB values, curve points, fill outline, and the parameter events that mouse drags produce.
 * Values flow from the model into a screen when it is built or through HostChange, which can mark
 * it dirty; a rebuild then turns the response into dB values and those into points. Drags go the
 * other way, from the mouse into the companion parameters. Code that writes the model's fields
 * directly does so before it builds the screen that should see them.
 */
#include "ScreenTestSupport.h"

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/GestureChecks.h"

#include "jucecorvelllib/src/widgets/displays/FilterScreen/AlderFilterScreen.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/ElmFilterScreen.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/SurgeonFilterScreen.h"

#include "basictools/math/mapping/PotardMappingKinds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace KeystrandTest;
using namespace Corvell::JuceCorvellLib;
using Corvell::MappingTools::PotardMappingHolder;

// The numbers matter beyond their names: the fixture fills ids 1 to 8 in a loop, and some tests
// compare event texts such as "perform 3" for the cutoff companion.
constexpr int kCutoff = 1, kResonance = 2, kCutoffCont = 3, kResonanceCont = 4, kMode = 5, kWidth = 6,
              kWidthCont = 7, kType = 8;

/** Cutoff on 20 Hz - 20 kHz (exponential), resonance on 0 - 1, both also as the _Cont roles. */
class FilterScreenTest : public ScreenFixture
{
protected:
    // Main and companion role share one cutoff mapping, so the cutoff reads the same whichever of
    // the two a screen uses. Resonance gets no mapping and stays on its plain 0 - 1 range. Type
    // has three items, while Mode has none, so that its raw value can be tested; tests that need
    // named modes add them.
    FilterScreenTest()
    {
        const PotardMappingHolder cutoff(20.0f, 20000.0f, Corvell::MappingTools::kMappingExponential, 6.0f);
        mModel.mMappings[kCutoff] = cutoff;
        mModel.mMappings[kCutoffCont] = cutoff;
        for (int id = 1; id <= 8; ++id)
            mModel.mParameters[id].mValue = 0.5f;
        mModel.mParameters[kType].mItems = {"0", "1", "2"};
        mModel.mParameters[kMode].mItems.clear();
    }

    static std::string Params(const std::string& extra = "")
    {
        return Role(kCutoff, "Cutoff") + Role(kResonance, "Resonance") + Role(kCutoffCont, "Cutoff_Cont")
             + Role(kResonanceCont, "Resonance_Cont") + extra;
    }
    // The four basic roles are bound in each screen made here; extra adds the roles that belong to
    // one kind of filter. The width decides the number of curve points, two per pixel.
    template <typename T>
    std::unique_ptr<T> MakeScreen(const std::string& tag, const std::string& attributes, const std::string& extra,
                                  int width = 100)
    {
        return Make<T>("<" + tag + " " + attributes + ">" + Params(extra) + "</" + tag + ">", width);
    }

    /** The dB value at the point nearest to `hz`. */
    static float DbNear(const IFilterScreen& screen, float hz)
    {
        // Distance is measured on the ratio of the frequencies, matching the even spacing of the
        // list on a logarithmic axis. At 100 pixels neighbours differ by a factor of 1000^(1/200),
        // about 1.035, so inside the list the point found is within about 2 percent. The curve
        // must have been rebuilt before, or there is no dB value to return.
        const auto& f = screen.GetFrequencies();
        std::size_t best = 0;
        for (std::size_t i = 1; i < f.size(); ++i)
            if (std::abs(std::log(f[i] / hz)) < std::abs(std::log(f[best] / hz)))
                best = i;
        return screen.GetDbValues()[best];
    }
};

// The range is divided into as many steps as there are points, so the last point lies one step
// below the top. For 100 pixels that is 20 * 1000^(199/200), about 19.3 kHz, and for 37 pixels 20
// * 1000^(73/74), about 18.2 kHz.
TEST_F(FilterScreenTest, TheFrequencyListHasTwoPointsPerPixelAndStopsOneStepShort)
{
    for (const int width : {100, 37})
    {
        const auto screen = MakeScreen<ElmFilterScreen>("filterscreen_elm", "", Role(kMode, "Mode"), width);
        const auto& f = screen->GetFrequencies();
        ASSERT_EQ(f.size(), static_cast<std::size_t>(2 * width));
        EXPECT_NEAR(f.front(), 20.0f, 1e-3f);
        const float last = 20.0f * std::pow(1000.0f, static_cast<float>(2 * width - 1) / static_cast<float>(2 * width));
        // The tolerance scales with the value, because single precision cannot hold a fixed small
        // error near 20 kHz.
        EXPECT_NEAR(f.back(), last, last * 1e-4f);
        EXPECT_LT(f.back(), 20000.0f);
    }
}

// Each row lists the full expected state, so an attribute that disturbs an unrelated setting shows
// up too. Equal and reversed dB limits are no error; both leave the axis at -80 to 60.
TEST_F(FilterScreenTest, AttributesGiveTheirDefaultsOrTheirValues)
{
    struct Case
    {
        std::string mAttributes;
        float mDbMin, mDbMax, mFreqMin, mFreqMax, mLine, mAlpha;
        bool mGlow, mShadows;
        std::uint32_t mFill;
    };
    const Case cases[] = {
        {"", -80, 60, 20, 20000, 4, 0.4f, false, false, IFilterScreen::kUnsetColour},
        // min not below max: the axis stays.
        {R"(dB-scale-min="0" dB-scale-max="0")", -80, 60, 20, 20000, 4, 0.4f, false, false, IFilterScreen::kUnsetColour},
        {R"(dB-scale-min="10" dB-scale-max="-10")", -80, 60, 20, 20000, 4, 0.4f, false, false, IFilterScreen::kUnsetColour},
        {R"(dB-scale-min="-40" dB-scale-max="20" freq-min="100" freq-max="10000")", -40, 20, 100, 10000, 4, 0.4f, false,
         false, IFilterScreen::kUnsetColour},
        {R"(line-thickness="2.5" pretty-alpha-amount="0.8" draw-glow="1" draw-shadows="true" alpha-color="ff102030")",
         -80, 60, 20, 20000, 2.5f, 0.8f, true, true, 0xff102030u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mAttributes);
        const auto screen = MakeScreen<ElmFilterScreen>("filterscreen_elm", c.mAttributes, "");
        EXPECT_FLOAT_EQ(screen->GetDbMapping().GetMin(), c.mDbMin);
        EXPECT_FLOAT_EQ(screen->GetDbMapping().GetMax(), c.mDbMax);
        EXPECT_FLOAT_EQ(screen->GetFreqMin(), c.mFreqMin);
        EXPECT_FLOAT_EQ(screen->GetFreqMax(), c.mFreqMax);
        // The lower limit has to reach the frequency list as well as the getter.
        EXPECT_NEAR(screen->GetFrequencies().front(), c.mFreqMin, c.mFreqMin * 1e-4f);
        EXPECT_FLOAT_EQ(screen->GetLineThickness(), c.mLine);
        EXPECT_FLOAT_EQ(screen->GetFillAlpha(), c.mAlpha);
        EXPECT_EQ(screen->GetDrawGlow(), c.mGlow);
        EXPECT_EQ(screen->GetDrawShadows(), c.mShadows);
        EXPECT_EQ(screen->GetFillColour(), c.mFill);
    }
}

TEST_F(FilterScreenTest, BadAttributeValuesFailWithTheReadersTexts)
{
    struct Case
    {
        std::string mAttributes;
        std::string mError;
    };
    const Case cases[] = {
        {R"(draw-glow="maybe")", "maybe"},
        {R"(alpha-color="")", "Attribute color empty"},
        {R"(alpha-color="nocolour")", "nocolour is not a valid color constant name."},
    };
    // The error is caught by hand because its text is checked too. The expected text needs to be
    // only a part of the message, and a build that raises nothing is reported by the failure
    // inside the try block.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mAttributes);
        try
        {
            MakeScreen<ElmFilterScreen>("filterscreen_elm", c.mAttributes, "");
            ADD_FAILURE() << "no error";
        }
        catch (const std::exception& error)
        {
            EXPECT_NE(std::string(error.what()).find(c.mError), std::string::npos) << error.what();
        }
    }
}

TEST_F(FilterScreenTest, TheCutoffMappingIsTheParametersOrTheDefaultCurve)
{
    // Parameter 1's own mapping is exponential over 20 Hz - 20 kHz; the screen's default curve
    // is the same range with factor 6.
    mModel.mMappings[kCutoff] = PotardMappingHolder(100.0f, 1000.0f, Corvell::MappingTools::kMappingLinear, 1.0f);
    // Both roles get the linear mapping, so the expected value does not depend on which one is
    // read: the middle of 100 - 1000 Hz is 550 Hz.
    mModel.mMappings[kCutoffCont] = mModel.mMappings[kCutoff];
    const auto own = MakeScreen<ElmFilterScreen>("filterscreen_elm", "", "");
    EXPECT_FLOAT_EQ(own->GetCutoff(), 550.0f);
    const auto fixed = MakeScreen<ElmFilterScreen>("filterscreen_elm", R"(default-cutoff-mapping="1")", "");
    fixed->UpdateViewFromModel(kCutoff);
    // The default curve ignores the parameter's mapping and keeps only its position. At 0.5 with
    // factor 6 the fraction is (e^3 - 1) / (e^6 - 1), about 0.0474, which gives about 968 Hz.
    EXPECT_NEAR(fixed->GetCutoff(), 20.0f + 19980.0f * (std::exp(3.0f) - 1.0f) / (std::exp(6.0f) - 1.0f), 0.01f);
}

TEST_F(FilterScreenTest, ElmModeChoosesBandPassLowPassAndHighPass)
{
    struct Case
    {
        float mMode;
        bool mBandPass;
        float mMorph;
        // expected at 20 Hz, at the cutoff (about 1 kHz) and at 20 kHz
        const char* mShape;
    };
    const Case cases[] = {
        {0.1f, true, 0.0f, "band-pass"},
        {0.175f, false, 0.0f, "low-pass"},
        {1.0f, false, 1.0f, "high-pass"},
    };
    mModel.mParameters[kCutoff].mValue = 0.5f; // about 968 Hz
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mShape);
        mModel.mParameters[kMode].mValue = c.mMode;
        const auto screen = MakeScreen<ElmFilterScreen>("filterscreen_elm", "", Role(kMode, "Mode"));
        screen->UpdateViewFromModel(kMode);
        EXPECT_EQ(screen->IsBandPass(), c.mBandPass);
        EXPECT_NEAR(screen->GetMorph(), c.mMorph, 1e-5f);
        // The curve has to be rebuilt before DbNear reads from it; updating from the model does
        // not fill the dB values used here.
        screen->RebuildCurve();
        const float low = DbNear(*screen, 20.0f);
        const float mid = DbNear(*screen, screen->GetCutoff());
        // The list ends at about 19.3 kHz for this width, so 19 kHz asks for a frequency inside
        // it.
        const float high = DbNear(*screen, 19000.0f);
        const std::string shape = c.mShape;
        if (shape == "band-pass")
        {
            EXPECT_GT(mid, low + 20.0f);
            EXPECT_GT(mid, high + 20.0f);
        }
        else if (shape == "low-pass")
        {
            EXPECT_NEAR(low, 0.0f, 0.1f);
            EXPECT_LT(high, -40.0f);
        }
        else
        {
            EXPECT_LT(low, -40.0f);
            EXPECT_NEAR(high, 0.0f, 0.1f);
        }
    }
}

// A cutoff of 0 Hz makes the ratio of frequency to cutoff a division by zero. The modes cover the
// band-pass, both ends of the morph and a point between them, as each may reach the division by a
// different route.
TEST_F(FilterScreenTest, ElmWithAZeroCutoffStillGivesFiniteValues)
{
    // The linear default mapping of a parameter without its own reaches 0 Hz.
    mModel.mMappings.clear();
    mModel.mParameters[kCutoff].mValue = 0.0f;
    for (const float mode : {0.1f, 0.175f, 0.5f, 1.0f})
    {
        mModel.mParameters[kMode].mValue = mode;
        const auto screen = MakeScreen<ElmFilterScreen>("filterscreen_elm", "", Role(kMode, "Mode"));
        screen->UpdateViewFromModel(kMode);
        EXPECT_FLOAT_EQ(screen->GetCutoff(), 0.0f);
        screen->RebuildCurve();
        for (const float value : screen->GetDbValues())
            ASSERT_TRUE(std::isfinite(value)) << "mode " << mode;
        // Finite dB values are not enough, since the step to screen positions could still spoil
        // them.
        for (const auto& point : screen->GetCurvePoints())
            ASSERT_TRUE(std::isfinite(point.y)) << "mode " << mode;
    }
}

// With x the frequency over the cutoff, the low-pass is 1 / (1 + x^4) and the high-pass x^4 / (1 +
// x^4). A decade below the cutoff x^4 is 1e-4, so the low-pass stays at about -0.004 dB while the
// high-pass falls to about -400 dB with the factor 100.
TEST_F(FilterScreenTest, SurgeonUsesTheFactorHundredAndItsFourModes)
{
    mModel.mParameters[kMode].mItems = {"LP", "HP", "Notch", "BP"};
    struct Case
    {
        int mMode;
        float mAtCutoff; // dB at the cutoff
        float mAtTenth;  // dB a decade below
    };
    // LP(fc) = HP(fc) = 1/2: 100 log10(0.5) = -30.1 dB (a factor 10 would give -3.01).
    const float half = 100.0f * std::log10(0.5f);
    const float decade = 100.0f * std::log10(1.0f / (1.0f + 1e-4f));
    const Case cases[] = {
        {0, half, decade},
        {1, half, 100.0f * std::log10(1e-4f / (1e-4f + 1.0f))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mMode);
        // The half step puts the value in the middle of the item's quarter: mode 0 gives 0.125 and
        // mode 1 gives 0.375, so rounding at an item's edge cannot change the mode.
        mModel.mParameters[kMode].mValue = (static_cast<float>(c.mMode) + 0.5f) / 4.0f;
        const auto screen = MakeScreen<SurgeonFilterScreen>(
            "filterscreen_surgeon", "", Role(kMode, "Mode") + Role(kWidth, "Width") + Role(kWidthCont, "Width_Cont"));
        screen->UpdateViewFromModel(kMode);
        ASSERT_EQ(screen->GetMode(), c.mMode);
        const float fc = screen->GetCutoff();
        std::vector<float> dB(2, 0.0f);
        // The response is asked for directly at the two frequencies, as points of the drawn list
        // would rarely fall exactly on them.
        screen->ComputeResponse({fc, fc / 10.0f}, dB);
        EXPECT_NEAR(dB[0], c.mAtCutoff, 0.01f);
        EXPECT_NEAR(dB[1], c.mAtTenth, 0.01f);
    }
}

// The same Width position of 0.5 reads as 27.5 for the notch but as 135 in the other modes. The
// low-pass and high-pass do not draw the width, so a change of it leaves them clean, and they
// report -1 for a vertical drag parameter.
TEST_F(FilterScreenTest, SurgeonNotchAndBandUseTheWidthAndOnlyThenRedrawForIt)
{
    mModel.mParameters[kMode].mItems = {"LP", "HP", "Notch", "BP"};
    struct Case
    {
        int mMode;
        float mWidth; // mapped from Width 0.5
        bool mRedrawsForWidth;
        std::int32_t mVerticalDrag;
    };
    const Case cases[] = {
        {0, 135.0f, false, -1}, {1, 135.0f, false, -1}, {2, 27.5f, true, kWidthCont}, {3, 135.0f, true, kWidthCont}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mMode);
        mModel.mParameters[kMode].mValue = (static_cast<float>(c.mMode) + 0.5f) / 4.0f;
        // The width is set anew on each pass because the host change further down leaves it at
        // 0.9.
        mModel.mParameters[kWidth].mValue = 0.5f;
        const auto screen = MakeScreen<SurgeonFilterScreen>(
            "filterscreen_surgeon", "", Role(kMode, "Mode") + Role(kWidth, "Width") + Role(kWidthCont, "Width_Cont"));
        screen->UpdateViewFromModel(kMode);
        EXPECT_FLOAT_EQ(screen->GetWidth(), c.mWidth);
        EXPECT_EQ(screen->GetVerticalDragParamId(), c.mVerticalDrag);
        screen->RebuildIfDirty();
        ASSERT_FALSE(screen->IsDirty());
        mModel.HostChange(kWidth, 0.9f);
        EXPECT_EQ(screen->IsDirty(), c.mRedrawsForWidth);
        if (c.mMode >= 2)
        {
            // The corners sit at fc / r and fc * r, r = 2^(width / 50).
            const float r = std::exp2(screen->GetWidth() * 0.02f);
            // The width is read from the screen again at this point, since the host change has
            // moved it away from the value in the table. At a width of 27.5, for instance, r would
            // be 2^0.55, about 1.46, with corners near 661 and 1417 Hz for a cutoff of 968 Hz.
            const float fc = screen->GetCutoff();
            std::vector<float> dB(3, 0.0f);
            screen->ComputeResponse({fc, fc / r, fc * r}, dB);
            if (c.mMode == 2)
                EXPECT_LT(dB[0], dB[1] - 10.0f) << "the notch is deepest at the cutoff";
            else
                EXPECT_GT(dB[0], dB[1] + 5.0f) << "the band is highest at the cutoff";
        }
    }
}

// The three items of Type divide 0 - 1 into thirds, so 0.1, 0.5 and 0.9 select 0, 1 and 2.
TEST_F(FilterScreenTest, AlderTypeTwoDrawsItsWholeCurveBelowTheBottomEdge)
{
    struct Case
    {
        float mType;
        int mIndex;
        bool mAllBelow;
    };
    for (const Case& c : {Case {0.1f, 0, false}, Case {0.5f, 1, false}, Case {0.9f, 2, true}})
    {
        SCOPED_TRACE(c.mIndex);
        mModel.mParameters[kType].mValue = c.mType;
        const auto screen = MakeScreen<AlderFilterScreen>("filterscreen_alder", "", Role(kType, "Type"));
        screen->UpdateViewFromModel(kType);
        EXPECT_EQ(screen->GetType(), c.mIndex);
        screen->RebuildCurve();
        const auto& points = screen->GetCurvePoints();
        ASSERT_FALSE(points.empty());
        // Points below the axis are placed at exactly -10, ten pixels outside the bottom edge with
        // y counted upwards. As this is a fixed position and not a computed one, comparing for
        // equality is sound.
        const auto below = std::count_if(points.begin(), points.end(), [](auto p) { return p.y == -10.0f; });
        if (c.mAllBelow)
            EXPECT_EQ(below, static_cast<long>(points.size()));
        else
            EXPECT_EQ(below, 0);
    }
}

// Clearing the mappings is needed here too: with the fixture's mapping the lowest cutoff would be
// 20 Hz and the zero would not be reached.
TEST_F(FilterScreenTest, AlderGuardsAZeroCutoff)
{
    mModel.mMappings.clear();
    mModel.mParameters[kCutoff].mValue = 0.0f;
    mModel.mParameters[kType].mValue = 0.5f;
    const auto screen = MakeScreen<AlderFilterScreen>("filterscreen_alder", "", Role(kType, "Type"));
    screen->UpdateViewFromModel(kType);
    screen->RebuildCurve();
    for (const float value : screen->GetDbValues())
        ASSERT_TRUE(std::isfinite(value));
}

/** A response that is flat at the resonance (plain, 0 - 100) in dB. */
class FlatScreen : public IFilterScreen
{
public:
    using IFilterScreen::IFilterScreen;
    // Goes through the shared factory template, so attributes and roles are read as for the real
    // screens and only the response differs.
    static std::unique_ptr<FlatScreen> Create(const XmlNode& element, const std::string& title,
                                              DeclarativeUI::SShared& shared)
    {
        return CreateFilterScreen<FlatScreen>(element, title, shared);
    }
    void ComputeResponse(const std::vector<float>&, std::vector<float>& dB) const override
    {
        // It fills what the caller has sized and ignores the frequencies, which makes the peak of
        // the curve equal to the resonance.
        std::fill(dB.begin(), dB.end(), mResonance);
    }
    // Nothing to do for further roles; the resonance is kept by the base class, as GetResonance
    // shows without help from here.
    void OnParameterChanged(std::int32_t, bool&) override {}
};

// A resonance of 0.7 on 0 - 100 gives a flat 70 dB, above the default top of 60. The adaptive axis
// then moves its top to the peak plus 3 dB, that is 73, and leaves it there when the curve falls
// back to 30 dB.
TEST_F(FilterScreenTest, TheAdaptiveAxisRisesAboveAPeakAndKeepsItsTop)
{
    mModel.mMappings[kResonance] = PotardMappingHolder(0.0f, 100.0f, Corvell::MappingTools::kMappingLinear, 1.0f);
    mModel.mMappings[kResonanceCont] = mModel.mMappings[kResonance];
    mModel.mParameters[kResonance].mValue = 0.7f;
    // The tag name is arbitrary because the screen's type is given by the template argument and
    // not looked up by tag. The attribute must be spelled exactly as here to take effect.
    const auto screen = Make<FlatScreen>("<x adaptative-y-axis=\"1\">" + Params() + "</x>");
    EXPECT_FLOAT_EQ(screen->GetResonance(), 70.0f);
    screen->RebuildIfDirty();
    EXPECT_FLOAT_EQ(screen->GetDbMapping().GetMax(), 73.0f);
    // Back under the configured top: the pair (-80, 60) is the untouched default and is ignored.
    mModel.HostChange(kResonance, 0.3f);
    screen->RebuildIfDirty();
    EXPECT_FLOAT_EQ(screen->GetDbMapping().GetMax(), 73.0f);
    // Without the adaptive axis the peak is drawn above the top edge.
    const auto fixed = Make<FlatScreen>("<x>" + Params() + "</x>");
    mModel.HostChange(kResonance, 0.7f);
    fixed->RebuildIfDirty();
    EXPECT_FLOAT_EQ(fixed->GetDbMapping().GetMax(), 60.0f);
    // The screen is 80 pixels high, and a point above the axis is put ten pixels past the top
    // edge.
    EXPECT_FLOAT_EQ(fixed->GetCurvePoints().front().y, 80.0f + 10.0f);
}

// Inside the axis y is 80 * (dB + 80) / 140. Position 0.5 is 0 dB and lands at about 45.7, and
// 0.75 is 50 dB and lands at about 74.3. Position 0.05 is -90 dB and 0.95 is 90 dB; both leave the
// axis and go to the fixed places at -10 and 90.
TEST_F(FilterScreenTest, PointsSitAtTheirDbPositionOrOutsideTheEdges)
{
    mModel.mMappings[kResonance] = PotardMappingHolder(-100.0f, 100.0f, Corvell::MappingTools::kMappingLinear, 1.0f);
    mModel.mMappings[kResonanceCont] = mModel.mMappings[kResonance];
    struct Case
    {
        float mNormalized; // resonance -100 .. 100 dB
        float mY;          // of an 80 px high screen over -80 .. 60 dB
    };
    for (const Case& c : {Case {0.5f, 80.0f * 80.0f / 140.0f}, Case {0.05f, -10.0f}, Case {0.95f, 90.0f},
                          Case {0.75f, 80.0f * 130.0f / 140.0f}})
    {
        mModel.mParameters[kResonance].mValue = c.mNormalized;
        const auto screen = Make<FlatScreen>("<x>" + Params() + "</x>");
        screen->RebuildIfDirty();
        EXPECT_NEAR(screen->GetCurvePoints().back().y, c.mY, 1e-3f) << c.mNormalized;
        // The fill closes along the bottom edge back to the first point.
        const auto& fill = screen->GetFillPolygon();
        // The outline is a flat list of x and y, two numbers per curve point, followed by three
        // closing points. Six from the end is therefore the x of the first closing point, and the
        // last number is the y of the final one, which repeats the start of the curve.
        ASSERT_EQ(fill.size(), 2 * screen->GetCurvePoints().size() + 6);
        EXPECT_FLOAT_EQ(fill[fill.size() - 6], 200.0f);
        EXPECT_FLOAT_EQ(fill[fill.size() - 1], screen->GetCurvePoints().front().y);
    }
}

// The press is at 100, 50, and a lead of 15 pixels still counts as inside the dead zone while 16
// leaves it. After that each event is measured from the one before: 116 to 126 gives 10 steps, not
// 26. Screen y grows downwards, so moving up raises the value. Only the axis in charge edits, so
// the 2 pixels of drift in "left" are dropped.
TEST_F(FilterScreenTest, DragsWaitForTheDeadZoneThenMoveOneAxisByTheStep)
{
    struct Move
    {
        int mX, mY;
    };
    struct Case
    {
        std::string mName;
        std::vector<Move> mMoves;
        float mCutoffCont, mResonanceCont;
    };
    const float step = 1.0f / 750.0f;
    // In "horizontal holds" the last move is 4 across and 5 down; 4 is not below 5 - 1, so the
    // horizontal axis keeps control and gains 4 steps. In "vertical gives way" it is 3 across and
    // 1 up, a lead of two, and the cutoff takes over. The clamped case would reach about 1.55 and
    // stops at 1.
    const Case cases[] = {
        {"inside the dead zone", {{110, 60}, {85, 35}}, 0.5f, 0.5f},
        {"the crossing event changes nothing", {{116, 50}}, 0.5f, 0.5f},
        {"right", {{116, 50}, {126, 50}}, 0.5f + 10 * step, 0.5f},
        {"left", {{84, 50}, {74, 52}}, 0.5f - 10 * step, 0.5f},
        {"up", {{100, 34}, {100, 24}}, 0.5f, 0.5f + 10 * step},
        {"down", {{100, 66}, {101, 76}}, 0.5f, 0.5f - 10 * step},
        // Horizontal keeps going while the lead is not clear (|dx| >= |dy| - 1) ...
        {"horizontal holds", {{116, 50}, {120, 55}}, 0.5f + 4 * step, 0.5f},
        // ... vertical gives way only to a lead of two.
        {"vertical holds", {{100, 34}, {101, 33}}, 0.5f, 0.5f + step},
        {"vertical gives way", {{100, 34}, {103, 33}}, 0.5f + 3 * step, 0.5f},
        {"clamped", {{116, 50}, {900, 50}}, 1.0f, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Model and pointer log are shared by all cases, so values and records are put back before
        // each screen is built.
        mModel.mParameters[kCutoffCont].mValue = 0.5f;
        mModel.mParameters[kResonanceCont].mValue = 0.5f;
        mModel.mEvents.clear();
        mPointer.mCalls.clear();
        const auto screen = MakeScreen<ElmFilterScreen>("filterscreen_elm", "", "", 200);
        screen->mouseDown(Mouse(*screen, 100, 50));
        EXPECT_EQ(mPointer.mCalls, std::vector<std::string> {"unbounded on"});
        for (const Move& move : c.mMoves)
            screen->mouseDrag(Mouse(*screen, static_cast<float>(move.mX), static_cast<float>(move.mY),
                                    juce::ModifierKeys::leftButtonModifier, {100, 50}));
        EXPECT_NEAR(mModel.mParameters[kCutoffCont].mValue, c.mCutoffCont, 1e-6f);
        EXPECT_NEAR(mModel.mParameters[kResonanceCont].mValue, c.mResonanceCont, 1e-6f);
        // The release is away from both the press and the last move, so the check on the pointer's
        // place can tell the press point from the others.
        screen->mouseUp(Mouse(*screen, 130, 90, juce::ModifierKeys::leftButtonModifier, {100, 50}));
        EXPECT_FALSE(screen->GetDrag().IsHorizontalLocked());
        EXPECT_FALSE(screen->GetDrag().IsVerticalLocked());
        // This stops the test before the entries below are indexed, should the log be shorter.
        ASSERT_GE(mPointer.mCalls.size(), 3u);
        EXPECT_EQ(mPointer.mCalls[1], "unbounded off");
        EXPECT_EQ(mPointer.mCalls[2], "place 100,50") << "back at the press point";
        ExpectGesturesBalanced(mModel.mEvents);
        // Edits only inside gestures, and only of the drag roles.
        int open = 0;
        // Counting the open gestures shows that an edit falls inside exactly one of them. When
        // control passes from one axis to the other, the first gesture must therefore end before
        // the second edits.
        for (const std::string& event : mModel.mEvents)
        {
            if (event.rfind("begin ", 0) == 0)
                ++open;
            else if (event.rfind("end ", 0) == 0)
                --open;
            else if (event.rfind("perform ", 0) == 0)
            {
                EXPECT_EQ(open, 1) << event;
                EXPECT_TRUE(event.rfind("perform 3 ", 0) == 0 || event.rfind("perform 4 ", 0) == 0) << event;
            }
        }
    }
}

// Values and defaults all differ, so a reset to the wrong parameter's default would be seen. The
// exact event list also fixes the order: the cutoff's gesture is complete before the resonance's
// begins.
TEST_F(FilterScreenTest, ADoubleClickResetsTheDragParametersToTheirDefaults)
{
    mModel.mParameters[kCutoffCont].mValue = 0.9f;
    mModel.mParameters[kCutoffCont].mDefault = 0.25f;
    mModel.mParameters[kResonanceCont].mValue = 0.1f;
    mModel.mParameters[kResonanceCont].mDefault = 0.75f;
    const auto screen = MakeScreen<ElmFilterScreen>("filterscreen_elm", "", "");
    // Events from building the screen are discarded, as the comparison below covers the whole log.
    mModel.mEvents.clear();
    screen->mouseDoubleClick(Mouse(*screen, 50, 40, juce::ModifierKeys::leftButtonModifier, {50, 40}, 2));
    EXPECT_FLOAT_EQ(mModel.mParameters[kCutoffCont].mValue, 0.25f);
    EXPECT_FLOAT_EQ(mModel.mParameters[kResonanceCont].mValue, 0.75f);
    const std::vector<std::string> expected {"begin 3", "perform 3 0.250000", "end 3",
                                             "begin 4", "perform 4 0.750000", "end 4"};
    EXPECT_EQ(mModel.mEvents, expected);
}

// Mode 0.9 selects the last of four items, the band. The first move of 20 pixels leaves the dead
// zone and the next 15 count, so the width companion ends at 0.5 + 15 / 750 = 0.52. The resonance
// companion is bound too and must stay put.
TEST_F(FilterScreenTest, SurgeonVerticalDragsMoveTheWidthInTheWidthModes)
{
    mModel.mParameters[kMode].mItems = {"LP", "HP", "Notch", "BP"};
    mModel.mParameters[kMode].mValue = 0.9f;
    const auto screen = MakeScreen<SurgeonFilterScreen>(
        "filterscreen_surgeon", "", Role(kMode, "Mode") + Role(kWidth, "Width") + Role(kWidthCont, "Width_Cont"));
    screen->UpdateViewFromModel(kMode);
    screen->mouseDown(Mouse(*screen, 50, 50));
    screen->mouseDrag(Mouse(*screen, 50, 30, juce::ModifierKeys::leftButtonModifier, {50, 50}));
    screen->mouseDrag(Mouse(*screen, 50, 15, juce::ModifierKeys::leftButtonModifier, {50, 50}));
    screen->mouseUp(Mouse(*screen, 50, 15, juce::ModifierKeys::leftButtonModifier, {50, 50}));
    EXPECT_NEAR(mModel.mParameters[kWidthCont].mValue, 0.5f + 15.0f / 750.0f, 1e-6f);
    EXPECT_FLOAT_EQ(mModel.mParameters[kResonanceCont].mValue, 0.5f);
    ExpectGesturesBalanced(mModel.mEvents);
}

// Eight hex digits give alpha first, so 80112233 is a half-transparent colour. Malformed text
// leaves the last good colour in place, whereas the same mistake in the alpha-color attribute
// makes the build fail.
TEST_F(FilterScreenTest, TheAlphaColourSlotSetsTheFillAndIgnoresMalformedText)
{
    const auto screen = MakeScreen<ElmFilterScreen>("filterscreen_elm", "", "");
    // The slot has to be created by name before it can be fetched.
    ASSERT_TRUE(screen->CreateSlot("SetAlphaColor"));
    const auto slot = GetSlotOf<void(const std::string&)>(*screen, "SetAlphaColor");
    ASSERT_TRUE(slot);
    slot("80112233");
    EXPECT_EQ(screen->GetFillColour(), 0x80112233u);
    slot("not a colour");
    EXPECT_EQ(screen->GetFillColour(), 0x80112233u);
}

// No update call is made after the build, so the values can come only from construction: position
// 0 on the exponential range is 20 Hz.
TEST_F(FilterScreenTest, TheScreensStartFromTheBoundValues)
{
    mModel.mParameters[kCutoff].mValue = 0.0f;
    mModel.mParameters[kResonance].mValue = 0.25f;
    const auto screen = MakeScreen<ElmFilterScreen>("filterscreen_elm", "", "");
    EXPECT_FLOAT_EQ(screen->GetCutoff(), 20.0f);
    EXPECT_FLOAT_EQ(screen->GetResonance(), 0.25f);
    // The drag roles do not redraw.
    screen->RebuildIfDirty();
    mModel.HostChange(kCutoffCont, 0.9f);
    mModel.HostChange(kResonanceCont, 0.9f);
    EXPECT_FALSE(screen->IsDirty());
    mModel.HostChange(kCutoff, 0.9f);
    EXPECT_TRUE(screen->IsDirty());
}

// The first round binds nothing and the second names a parameter that does not exist. In both, the
// drag goes 30 pixels to leave the dead zone and 10 more to reach the editing step, and the double
// click tries the reset. No exception may leave the mouse callbacks, and no event may reach the
// model.
TEST_F(FilterScreenTest, DraggingAScreenWithoutBoundParametersThrowsNothingIntoTheToolkit)
{
    for (const std::string& params : {std::string(), std::string(R"(<multiple_params param="nosuch" title="Mode"/>)")})
    {
        SCOPED_TRACE(params);
        const auto screen = Make<ElmFilterScreen>("<filterscreen_elm>" + params + "</filterscreen_elm>");
        mModel.mEvents.clear();
        EXPECT_NO_THROW({
            screen->mouseDown(Mouse(*screen, 50, 40));
            screen->mouseDrag(Mouse(*screen, 80, 40, juce::ModifierKeys::leftButtonModifier, {50, 40}));
            screen->mouseDrag(Mouse(*screen, 90, 40, juce::ModifierKeys::leftButtonModifier, {50, 40}));
            screen->mouseUp(Mouse(*screen, 90, 40, juce::ModifierKeys::leftButtonModifier, {50, 40}));
            screen->mouseDoubleClick(Mouse(*screen, 90, 40, juce::ModifierKeys::leftButtonModifier, {90, 40}, 2));
        });
        EXPECT_TRUE(mModel.mEvents.empty());
    }
}

// Rendering has to return before it rebuilds. The screen stays dirty, so the curve is still due
// when a target is there.
TEST_F(FilterScreenTest, AScreenWithoutARenderTargetDrawsNothing)
{
    const auto screen = MakeScreen<ElmFilterScreen>("filterscreen_elm", "", "");
    screen->RenderOpenGL();
    EXPECT_TRUE(screen->GetCurvePoints().empty()) << "no rebuild without a target";
    EXPECT_TRUE(screen->IsDirty());
}

} // namespace
