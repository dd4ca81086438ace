/*
 * Checks the LFO screen without a display, from its XML attributes and parameter roles through
 * waveform tables to the curve, the fill and the mouse edits. Tests put values into a fake model,
 * which passes host changes on to the screen; RebuildCurve then turns the stored values into one
 * display value per pixel column. The order matters: a change has to arrive before the rebuild,
 * and the rebuild before the curve is read. Drags write to separate edit parameters, so the values
 * that are drawn and the values that are edited are checked apart.
 */
#include "ScreenTestSupport.h"

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/GestureChecks.h"

#include "jucecorvelllib/src/widgets/displays/FilterScreen/FilterScreenNames.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/LfoShapeScreen.h"

#include "basictools/math/mapping/PotardMappingKinds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{

using namespace KeystrandTest;
using namespace Corvell::JuceCorvellLib;
using Screen = LfoShapeScreen;

/** Role k of the table is bound to parameter 11 + k. */
constexpr int Id(Screen::Role role)
{
    return 11 + static_cast<int>(role);
}

class LfoShapeScreenTest : public ScreenFixture
{
protected:
    // A symmetry of 0.5 gives both halves of the cycle equal width, so a table is drawn without
    // distortion. The setting at 0 selects the first item, Smooth.
    LfoShapeScreenTest()
    {
        for (int role = 0; role < Screen::kRoleCount; ++role)
            mModel.mParameters[11 + role].mValue = 0.0f;
        mModel.mParameters[Id(Screen::kSymmetry)].mValue = 0.5f;
        mModel.mParameters[Id(Screen::kSetting)].mItems = {"Smooth", "KeyTrack", "Fade"};
    }

    // Builds one element per role, named from the shared table. The enum and that table must keep
    // the same order, or a role would be bound to another role's parameter.
    static std::string AllRoles()
    {
        std::string text;
        for (int role = 0; role < Screen::kRoleCount; ++role)
            text += Role(11 + role, std::string(FilterScreenNames::kLfoRoles[static_cast<std::size_t>(role)]));
        return text;
    }
    // Pushes the model values into the screen after building it, so a test can rely on them
    // without a host change. The default width of 64 gives tables of 64 entries, and a quarter
    // cycle is then 16 columns.
    std::unique_ptr<Screen> MakeLfo(const std::string& attributes = "", int width = 64, int height = 50)
    {
        auto screen = Make<Screen>("<lfoscreen " + attributes + ">" + AllRoles() + "</lfoscreen>", width, height);
        screen->UpdateViewFromModelAll();
        return screen;
    }
    // Goes through the model's host change, so the screen hears of it. Writing mValue directly
    // changes the model without this step.
    void Set(Screen::Role role, float value) { mModel.HostChange(Id(role), value); }
};

TEST_F(LfoShapeScreenTest, TheWaveformListDefaultsToFourAndNamesAreChecked)
{
    struct Case
    {
        std::string mAttribute;
        std::vector<int> mWaveforms;
        std::string mError;
    };
    // The numbers are waveform indexes in the order written, so "Saw, Ramp,Sine" gives 4, 5, 0 and
    // the blank after the comma is dropped. Names are case-sensitive, and the message quotes the
    // one that failed.
    const Case cases[] = {
        {"", {0, 1, 2, 3}, ""},
        {R"(waveforms="Saw, Ramp,Sine")", {4, 5, 0}, ""},
        {R"(waveforms="Sine,Sinus")", {}, "Screen: waveforms: 'Sinus' not found."},
        {R"(waveforms="sine")", {}, "Screen: waveforms: 'sine' not found."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mAttribute);
        try
        {
            const auto screen = MakeLfo(c.mAttribute);
            EXPECT_TRUE(c.mError.empty());
            EXPECT_EQ(screen->GetWaveforms(), c.mWaveforms);
        }
        catch (const std::exception& error)
        {
            EXPECT_EQ(std::string(error.what()).rfind(c.mError, 0), 0u) << error.what();
        }
    }
}

TEST_F(LfoShapeScreenTest, AttributesGiveTheirDefaultsOrTheirValues)
{
    struct Case
    {
        std::string mAttributes;
        bool mUnipolar, mFill, mSnh;
        std::uint32_t mFade;
        float mThickness;
    };
    // Switches accept 0 and 1 as well as false. The fade colour is read as eight hex digits
    // without a prefix.
    const Case cases[] = {
        {"", false, true, true, 0xFFFFFFFFu, 1.0f},
        {R"(unipolar="1" draw-alpha="0" draw-snh="false" fade-color="80102030" line-thickness="2.5")", true, false,
         false, 0x80102030u, 2.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mAttributes);
        // The fixture keeps the parsed document, so the root node handed over by reference
        // outlives the call.
        mDocuments.push_back(ParseXml("<lfoscreen " + c.mAttributes + "/>"));
        const auto screen = Screen::Create(*mDocuments.back()->mRoot, "Screen", mShared);
        EXPECT_EQ(screen->IsUnipolar(), c.mUnipolar);
        EXPECT_EQ(screen->GetDrawFill(), c.mFill);
        EXPECT_EQ(screen->GetDrawSampleAndHold(), c.mSnh);
        EXPECT_EQ(screen->GetFadeColour(), c.mFade);
        EXPECT_FLOAT_EQ(screen->GetAxisThickness(), c.mThickness);
    }
}

TEST_F(LfoShapeScreenTest, MoreThanTwelveParametersAreRefusedAndUnknownRolesIgnored)
{
    // The unknown name still counts towards the limit: twelve known roles and "Extra" make
    // thirteen.
    std::string thirteen = AllRoles() + Role(40, "Extra");
    mDocuments.push_back(ParseXml("<lfoscreen>" + thirteen + "</lfoscreen>"));
    try
    {
        Screen::Create(*mDocuments.back()->mRoot, "Screen", mShared);
        ADD_FAILURE() << "no error";
    }
    catch (const std::exception& error)
    {
        EXPECT_EQ(std::string(error.what()).rfind("[LfoShapeScreen] Too many parameters.", 0), 0u) << error.what();
    }
    // "Extra" comes first, so skipping it must not disturb the binding of the role after it. Roles
    // without an element report -1.
    const auto screen = Make<Screen>("<lfoscreen>" + Role(40, "Extra") + Role(11, "Shape") + "</lfoscreen>");
    EXPECT_EQ(screen->GetRoleId(Screen::kShape), 11);
    for (int role = 1; role < Screen::kRoleCount; ++role)
        EXPECT_EQ(screen->GetRoleId(static_cast<Screen::Role>(role)), -1);
}

TEST_F(LfoShapeScreenTest, TheTablesHoldOneCycleOfEachWaveform)
{
    const auto screen = MakeLfo("", 8);
    struct Case
    {
        int mWaveform;
        std::vector<float> mValues; // at p = 0, 1/8, ..., 7/8
    };
    const float s = std::sqrt(0.5f);
    // Sine is -cos(2 pi p), a trough at p = 0 and the peak halfway. Square is still high at p =
    // 0.5, which gives five high entries and three low ones out of eight. Sample and hold shares
    // the square's table.
    const Case cases[] = {
        {Screen::kSine, {-1, -s, 0, s, 1, s, 0, -s}},
        {Screen::kTriangle, {-1, -0.5f, 0, 0.5f, 1, 0.5f, 0, -0.5f}},
        {Screen::kSquare, {1, 1, 1, 1, 1, -1, -1, -1}},
        {Screen::kSampleAndHold, {1, 1, 1, 1, 1, -1, -1, -1}},
        {Screen::kSaw, {1, 0.75f, 0.5f, 0.25f, 0, -0.25f, -0.5f, -0.75f}},
        {Screen::kRamp, {-1, -0.75f, -0.5f, -0.25f, 0, 0.25f, 0.5f, 0.75f}},
    };
    for (const Case& c : cases)
    {
        const auto& table = screen->GetTable(c.mWaveform);
        ASSERT_EQ(table.size(), 8u);
        for (std::size_t k = 0; k < 8; ++k)
            EXPECT_NEAR(table[k], c.mValues[k], 1e-5f) << "waveform " << c.mWaveform << " entry " << k;
    }
    // A height of 50 less a margin of 5 at both ends leaves 40.
    EXPECT_FLOAT_EQ(screen->GetMargin(), 5.0f);
    EXPECT_FLOAT_EQ(screen->GetAmplitude(), 40.0f);
}

TEST_F(LfoShapeScreenTest, TheShapeMorphsBetweenNeighboursWithTheirAlignment)
{
    // 1.5 over Sine, Triangle, Square: midway between Triangle and Square, unshifted.
    const auto screen = MakeLfo(R"(waveforms="Sine,Triangle,Square")");
    Set(Screen::kShape, 0.75f);
    // The position is the value times the last index: 0.75 x 2 = 1.5, so entries 1 and 2 of the
    // list get half the weight each.
    EXPECT_FLOAT_EQ(screen->GetShapePosition(), 1.5f);
    screen->RebuildCurve();
    const auto& tri = screen->GetTable(Screen::kTriangle);
    const auto& square = screen->GetTable(Screen::kSquare);
    for (std::size_t i = 0; i < screen->GetDisplay().size(); ++i)
        ASSERT_NEAR(screen->GetDisplay()[i], 0.5f * tri[i] + 0.5f * square[i], 1e-5f) << i;

    // Sine to Triangle (both rounded): a quarter-cycle shift (2 × symmetry × N/4).
    Set(Screen::kShape, 0.25f);
    screen->RebuildCurve();
    const auto& sine = screen->GetTable(Screen::kSine);
    for (std::size_t i = 0; i < screen->GetDisplay().size(); ++i)
    {
        // Both tables are read 2 x 0.5 x 64 / 4 = 16 entries ahead, so column 0 shows their zero
        // crossing instead of the trough. The modulo wraps column 48 back to entry 0.
        const std::size_t j = (i + 16) % 64;
        ASSERT_NEAR(screen->GetDisplay()[i], 0.5f * sine[j] + 0.5f * tri[j], 1e-5f) << i;
    }
}

TEST_F(LfoShapeScreenTest, AListOfOneWaveformKeepsTheShapeAtZero)
{
    // With one entry the last index is 0, so any value maps to position 0 and there is no
    // neighbour to blend with.
    const auto screen = MakeLfo(R"(waveforms="Saw")");
    for (const float value : {0.3f, 1.0f})
    {
        Set(Screen::kShape, value);
        EXPECT_FLOAT_EQ(screen->GetShapePosition(), 0.0f);
    }
}

TEST_F(LfoShapeScreenTest, SymmetryAtTheEndsReadsOneHalfOfTheTable)
{
    struct Case
    {
        float mSymmetry;
        float mFirst; // display value of column 0
        bool mLeftHalfPositive; // column N/2 - 1
    };
    // Saw falls from 1 to -1: symmetry 0 starts in the second half, 1 in the first.
    for (const Case& c : {Case {0.0f, 0.0f, false}, Case {1.0f, 1.0f, true}})
    {
        const auto screen = MakeLfo(R"(waveforms="Saw")");
        Set(Screen::kSymmetry, c.mSymmetry);
        screen->RebuildCurve();
        // A half of zero width invites a division by zero, which would show up as NaN or infinity
        // here.
        for (const float value : screen->GetDisplay())
            ASSERT_TRUE(std::isfinite(value));
        EXPECT_NEAR(screen->GetDisplay().front(), c.mFirst, 1e-5f) << c.mSymmetry;
        EXPECT_EQ(screen->GetDisplay()[31] > 0.0f, c.mLeftHalfPositive) << c.mSymmetry;
    }
}

TEST_F(LfoShapeScreenTest, PhaseShiftsTheCycle)
{
    const auto screen = MakeLfo(R"(waveforms="Ramp")");
    Set(Screen::kPhase, 0.25f);
    screen->RebuildCurve();
    // A quarter of 64 columns is 16, so the first column shows entry 16 of the ramp, about -0.5.
    EXPECT_NEAR(screen->GetDisplay().front(), screen->GetTable(Screen::kRamp)[16], 1e-5f);
}

TEST_F(LfoShapeScreenTest, HostValuesPastTheRangeOrNotNumbersDrawAsTheNearestEnd)
{
    struct Case
    {
        Screen::Role mRole;
        float mValue;
        float mSame; // the value in range that draws the same cycle
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Comparisons with NaN are false, so a plain range check can let it through to an index
    // calculation. The expected result treats it as 0, while infinity and huge values take the end
    // on their side.
    const Case cases[] = {{Screen::kShape, nan, 0.0f},    {Screen::kShape, 1.0e30f, 1.0f},
                          {Screen::kShape, -1.0e30f, 0.0f}, {Screen::kPhase, nan, 0.0f},
                          {Screen::kPhase, inf, 1.0f},      {Screen::kSymmetry, nan, 0.0f}};
    for (const Case& c : cases)
    {
        const auto screen = MakeLfo();
        Set(c.mRole, c.mSame);
        screen->RebuildCurve();
        const std::vector<float> expected = screen->GetDisplay();
        Set(c.mRole, c.mValue);
        screen->RebuildCurve();
        // Exact equality also rules out NaN in the curve, since NaN is not equal to itself.
        EXPECT_EQ(screen->GetDisplay(), expected) << c.mRole << " at " << c.mValue;
    }
}

TEST_F(LfoShapeScreenTest, SmoothingFollowsTheSettingAndItsMapping)
{
    // Maps 0 to 1 linearly onto 0 to 2, so a Smooth value of 0.5 becomes 1.0.
    mModel.mMappings[Id(Screen::kSmooth)] =
        Corvell::MappingTools::PotardMappingHolder(0.0f, 2.0f, Corvell::MappingTools::kMappingLinear, 1.0f);
    // The defaults differ from the values set later, which tells a reset to the default apart from
    // a value that was read.
    mModel.mParameters[Id(Screen::kSmooth)].mDefault = 0.0f;
    mModel.mParameters[Id(Screen::kFade)].mDefault = 0.1f;
    const auto screen = MakeLfo(R"(waveforms="Square")");
    Set(Screen::kSmooth, 0.5f);
    EXPECT_FLOAT_EQ(screen->GetSmoothDisplay(), 0.5f);
    screen->RebuildCurve();
    // m = 0.5 × 1.0; c = exp(-1 / (m × N)); the first column is (1 - c) of the way from 0.
    const float c = std::exp(-1.0f / (0.5f * 64.0f));
    // With c = exp(-1 / 32), about 0.969, the square's first value of 1 is reached only to about
    // 0.031.
    EXPECT_NEAR(screen->GetDisplay().front(), 1.0f - c, 1e-5f);

    // Choosing Fade puts Smooth back to its default and shows the Fade value.
    mModel.mParameters[Id(Screen::kFade)].mValue = 0.6f;
    // 0.9 over three items is index 2. The 0.6 was written straight into the model, so showing it
    // means that the selection reads the current Fade value rather than its default of 0.1.
    Set(Screen::kSetting, 0.9f);
    EXPECT_EQ(screen->GetSetting(), 2);
    EXPECT_FLOAT_EQ(screen->GetSmoothDisplay(), 0.0f);
    EXPECT_FLOAT_EQ(screen->GetFadeDisplay(), 0.6f);
    // Smooth is not the selected role any more.
    Set(Screen::kSmooth, 0.8f);
    // The change to 0.8 is ignored while Fade is selected, so Smooth stays at its default.
    EXPECT_FLOAT_EQ(screen->GetSmoothDisplay(), 0.0f);
    Set(Screen::kFade, 0.3f);
    EXPECT_FLOAT_EQ(screen->GetFadeDisplay(), 0.3f);
}

TEST_F(LfoShapeScreenTest, OnlyTheDrawingRolesMarkTheCurveDirty)
{
    struct Case
    {
        Screen::Role mRole;
        float mValue;
        bool mDirty;
    };
    // The edit and feedback roles are separate parameters from the drawn ones: changing
    // SymmetryEdit alone leaves the curve as it is until Symmetry itself changes.
    const Case cases[] = {
        {Screen::kShape, 0.5f, true},         {Screen::kSymmetry, 0.2f, true},
        {Screen::kUnipolar, 1.0f, true},      {Screen::kPhase, 0.4f, true},
        {Screen::kKeyTrack, 0.7f, false},     {Screen::kShapeEdit, 0.7f, false},
        {Screen::kSymmetryEdit, 0.7f, false}, {Screen::kPhaseFeedback, 0.3f, false},
        {Screen::kValueFeedback, 0.3f, false}, {Screen::kFade, 0.3f, false},
    };
    for (const Case& c : cases)
    {
        const auto screen = MakeLfo();
        screen->RebuildCurve();
        // A rebuild clears the flag. Checking it first ties a dirty screen below to the one change
        // that follows.
        ASSERT_FALSE(screen->IsDirty());
        Set(c.mRole, c.mValue);
        EXPECT_EQ(screen->IsDirty(), c.mDirty) << FilterScreenNames::kLfoRoles[static_cast<std::size_t>(c.mRole)];
    }
}

TEST_F(LfoShapeScreenTest, TheSampleAndHoldAmountFollowsTheMorph)
{
    struct Case
    {
        float mShape;
        float mAmount;
    };
    // Over Sine, Triangle, Square, SampleAndHold (positions 0 .. 3).
    for (const Case& c : {Case {1.0f, 1.0f}, Case {0.5f, 0.0f}, Case {2.5f / 3.0f, 0.5f}})
    {
        const auto screen = MakeLfo();
        Set(Screen::kShape, c.mShape);
        screen->RebuildCurve();
        EXPECT_NEAR(screen->GetSampleAndHoldAmount(), c.mAmount, 1e-5f) << c.mShape;
    }
}

TEST_F(LfoShapeScreenTest, DragsEditSymmetryAcrossAndShapeUpAtOneSixHundredth)
{
    struct Case
    {
        std::string mName;
        std::vector<juce::Point<int>> mMoves;
        float mSymmetryEdit, mShapeEdit;
    };
    const float step = 1.0f / 600.0f;
    // Offsets are measured from the press, with negative y up. Moves of up to 15 px change
    // nothing. The first move past that, 16, only sets the starting point: going on to 46 counts
    // 30 px, or 30 / 600 = 0.05.
    const Case cases[] = {
        {"dead zone", {{10, 10}, {-15, -15}}, 0.5f, 0.5f},
        {"right", {{16, 0}, {46, 0}}, 0.5f + 30 * step, 0.5f},
        {"up", {{0, -16}, {0, -36}}, 0.5f, 0.5f + 20 * step},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        mModel.mParameters[Id(Screen::kSymmetryEdit)].mValue = 0.5f;
        mModel.mParameters[Id(Screen::kShapeEdit)].mValue = 0.5f;
        mModel.mEvents.clear();
        mPointer.mCalls.clear();
        const auto screen = MakeLfo("", 200, 100);
        screen->mouseDown(Mouse(*screen, 100, 50));
        for (const auto& move : c.mMoves)
            screen->mouseDrag(Mouse(*screen, 100.0f + static_cast<float>(move.x), 50.0f + static_cast<float>(move.y),
                                    juce::ModifierKeys::leftButtonModifier, {100, 50}));
        // The release lies away from the last move and must not edit anything; the expected values
        // come from the drag moves alone.
        screen->mouseUp(Mouse(*screen, 120, 20, juce::ModifierKeys::leftButtonModifier, {100, 50}));
        EXPECT_NEAR(mModel.mParameters[Id(Screen::kSymmetryEdit)].mValue, c.mSymmetryEdit, 1e-6f);
        EXPECT_NEAR(mModel.mParameters[Id(Screen::kShapeEdit)].mValue, c.mShapeEdit, 1e-6f);
        // Expected for the dead-zone case too: the press itself frees the pointer and the release
        // puts it back, whether or not a value changed.
        const std::vector<std::string> pointer {"unbounded on", "unbounded off", "place 100,50"};
        EXPECT_EQ(mPointer.mCalls, pointer);
        ExpectGesturesBalanced(mModel.mEvents);
    }
}

TEST_F(LfoShapeScreenTest, ADisabledScreenIgnoresTheMouseAndADoubleClickResets)
{
    // Two different defaults, so a reset that mixed up the two parameters would be noticed.
    mModel.mParameters[Id(Screen::kSymmetryEdit)] .mDefault = 0.5f;
    mModel.mParameters[Id(Screen::kShapeEdit)].mDefault = 0.2f;
    mModel.mParameters[Id(Screen::kSymmetryEdit)].mValue = 0.9f;
    mModel.mParameters[Id(Screen::kShapeEdit)].mValue = 0.9f;
    const auto screen = MakeLfo("", 200, 100);
    // The handlers are called directly, so the screen itself has to look at its enabled state in
    // each of them.
    screen->setEnabled(false);
    screen->mouseDown(Mouse(*screen, 100, 50));
    screen->mouseDrag(Mouse(*screen, 150, 50, juce::ModifierKeys::leftButtonModifier, {100, 50}));
    screen->mouseDoubleClick(Mouse(*screen, 150, 50, juce::ModifierKeys::leftButtonModifier, {150, 50}, 2));
    screen->mouseUp(Mouse(*screen, 150, 50, juce::ModifierKeys::leftButtonModifier, {100, 50}));
    EXPECT_TRUE(mPointer.mCalls.empty());
    EXPECT_FLOAT_EQ(mModel.mParameters[Id(Screen::kSymmetryEdit)].mValue, 0.9f);

    screen->setEnabled(true);
    mModel.mEvents.clear();
    // One double click resets both edit parameters, and the events cleared above leave only its
    // own gestures to check.
    screen->mouseDoubleClick(Mouse(*screen, 150, 50, juce::ModifierKeys::leftButtonModifier, {150, 50}, 2));
    EXPECT_FLOAT_EQ(mModel.mParameters[Id(Screen::kSymmetryEdit)].mValue, 0.5f);
    EXPECT_FLOAT_EQ(mModel.mParameters[Id(Screen::kShapeEdit)].mValue, 0.2f);
    ExpectGesturesBalanced(mModel.mEvents);
}

TEST_F(LfoShapeScreenTest, TheFadeSlotsShowAndHideTheOverlay)
{
    const auto screen = MakeLfo();
    // The slots are created by name before they are fetched and called; a known name returns true.
    ASSERT_TRUE(screen->CreateSlot("DisplayFadeCurve"));
    ASSERT_TRUE(screen->CreateSlot("HideFadeCurve"));
    GetSlotOf<void()>(*screen, "DisplayFadeCurve")();
    EXPECT_TRUE(screen->IsFadeCurveVisible());
    GetSlotOf<void()>(*screen, "HideFadeCurve")();
    EXPECT_FALSE(screen->IsFadeCurveVisible());
}

TEST_F(LfoShapeScreenTest, TheFillClosesOnTheBaseLine)
{
    struct Case
    {
        std::string mAttributes;
        float mUnipolar;
        float mBase;
        bool mFill;
    };
    // The Unipolar parameter decides over the attribute.
    for (const Case& c : {Case {"", 0.0f, 25.0f, true}, Case {"", 1.0f, 0.0f, true},
                          Case {R"(unipolar="1")", 0.0f, 25.0f, true}, Case {R"(draw-alpha="0")", 0.0f, 0.0f, false}})
    {
        // Set before the screen is made, because MakeLfo hands the model values over.
        mModel.mParameters[Id(Screen::kUnipolar)].mValue = c.mUnipolar;
        const auto screen = MakeLfo(c.mAttributes);
        screen->RebuildCurve();
        const auto& fill = screen->GetFillPolygon();
        if (!c.mFill)
        {
            EXPECT_TRUE(fill.empty());
            continue;
        }
        // 64 curve points as x, y pairs and three closing vertices make 134 floats. The first
        // closing vertex is at the right edge, x = 64, and the next one is on the base line as
        // well.
        ASSERT_EQ(fill.size(), 2u * 64u + 6u);
        EXPECT_FLOAT_EQ(fill[fill.size() - 6], 64.0f);
        EXPECT_FLOAT_EQ(fill[fill.size() - 5], c.mBase) << c.mAttributes;
        EXPECT_FLOAT_EQ(fill[fill.size() - 3], c.mBase);
    }
}

} // namespace
