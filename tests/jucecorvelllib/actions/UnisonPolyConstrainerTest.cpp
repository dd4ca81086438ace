/*
 * Checks how unison voices limit the polyphony parameter. A fixture fills a model with voice mode,
 * unison voices, polyphony and unison switch, builds a constrainer on them and records its
 * DisableItem signal. Tests then send host changes and compare the polyphony value, the applied
 * and requested counts and the items reported as disabled. The cap is the largest polyphony choice
 * divided by the unison voices, and the constrainer picks a choice that fits under it. Parameters
 * must be prepared before the view is built, since unreadable ones make the build fail.
 */
#include "tests/jucecorvelllib/actions/ValueActionsTestSupport.h"

#include "jucecorvelllib/src/actions/UnisonPolyConstrainer.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using namespace KeystrandTest;

// Keys into the model's parameters. The same numbers stand as text in kParams, so the two must
// change together.
constexpr std::int32_t kMode = 1, kVoices = 2, kPoly = 3, kSwitch = 4;

const std::string kParams = R"(<multiple_params param="1"/><multiple_params param="2"/>
                               <multiple_params param="3"/><multiple_params param="4"/>)";

/** Voice mode poly, unison voices `voiceNames`, `polyCount` polyphony items. */
void Prepare(ValueActionsModel& model, std::vector<std::string> voiceNames, std::size_t polyCount = 10)
{
    model.mParameters[kMode].mName = "mode";
    model.mParameters[kMode].mValue = 1.0f;
    model.mParameters[kVoices].mName = "voices";
    model.mParameters[kVoices].mItems = std::move(voiceNames);
    model.mParameters[kPoly].mName = "poly";
    // The item names are placeholders. The voice count of an item comes from the constrainer's
    // list of choices by position, so only the number of items has to match that list.
    model.mParameters[kPoly].mItems.assign(polyCount, "x");
    model.mParameters[kSwitch].mName = "unison";
}

// Turns item i of n into the normalised value the host sends, e.g. item 8 of 10 is 8 / 9, about
// 0.889. It needs n of at least 2, as n - 1 is the divisor.
float Index(std::int32_t i, std::int32_t n)
{
    return static_cast<float>(i) / static_cast<float>(n - 1);
}

/** The "DisableItem" emissions as the list of disabled items. */
std::string Disabled(const std::vector<std::string>& lines)
{
    std::string disabled;
    // A line such as "DisableItem(8,1)" reports item 8 as disabled. The prefix is 12 characters
    // long and the comma is at 13, so 13 - 12 = 1 character is cut out, the "8".
    for (const std::string& line : lines)
        if (line.ends_with(",1)"))
            disabled += line.substr(std::string("DisableItem(").size(), line.find(',') - 12) + " ";
    // The total counts enabled items too, so a missing or repeated report is noticed even when
    // nothing is disabled.
    return std::to_string(lines.size()) + " items, disabled: " + disabled;
}

struct Fixture
{
    explicit Fixture(std::vector<std::string> voiceNames, const std::string& attributes = "", std::size_t polyCount = 10)
    {
        Prepare(view.mModel, std::move(voiceNames), polyCount);
        const ViewBuildResult built =
            view.Build("", "<unisonpolyconstrainer title=\"u\" " + attributes + ">" + kParams + "</unisonpolyconstrainer>");
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // build is thrown and ends the test with its message.
        if (built.Failed())
            throw std::runtime_error(built.mError);
        signals = std::make_unique<SignalRecorder>(view.Find<UnisonPolyConstrainer>("u"), std::vector<std::string> { "DisableItem" });
        // Sends the voice mode once and throws away what has been recorded so far, so that a test
        // sees only the signals its own changes cause.
        view.mModel.HostChange(kMode, 1.0f);
        signals->Take();
    }

    UnisonPolyConstrainer& Constrainer() { return view.Find<UnisonPolyConstrainer>("u"); }
    float Poly() { return view.mModel.mParameters[kPoly].mValue; }

    // The view is declared before the recorder, so the recorder is destroyed first, while the
    // constrainer it was attached to still exists.
    ValueActionsView view;
    std::unique_ptr<SignalRecorder> signals;
};

// The requested polyphony must outlive the cap. Item 8 stands for 16 voices; four unison voices
// lower it to item 7, which is 8 voices, while 16 stays remembered as the request and comes back
// when unison ends.
TEST(UnisonPolyConstrainerTest, UnisonLowersThePolyphonyAndRestoresItWhenItEnds)
{
    Fixture f({ "1", "2", "3", "4", "8" });
    f.view.mModel.HostChange(kPoly, Index(8, 10));
    EXPECT_EQ(f.Constrainer().GetPolyphonyApplied(), 16);
    EXPECT_EQ(Disabled(f.signals->Take()), "10 items, disabled: ");

    f.view.mModel.HostChange(kVoices, 0.75f); // "4": cap 32 / 4 = 8
    EXPECT_FLOAT_EQ(f.Poly(), Index(7, 10));
    EXPECT_EQ(f.Constrainer().GetPolyphonyApplied(), 8);
    EXPECT_EQ(f.Constrainer().GetPolyphonyRequested(), 16);
    EXPECT_EQ(Disabled(f.signals->Take()), "10 items, disabled: 8 9 ");

    f.view.mModel.HostChange(kVoices, 0.0f); // "1" counts as unison off
    EXPECT_FLOAT_EQ(f.Poly(), Index(8, 10));
    EXPECT_EQ(f.Constrainer().GetPolyphonyApplied(), 16);
    EXPECT_EQ(Disabled(f.signals->Take()), "10 items, disabled: ");
}

// Division drops the remainder: three voices give 32 / 3 = 10, and the largest choice not above 10
// is 8, at item 7, so items 8 and 9 are disabled. A choice equal to the cap still fits, as 16 does
// with two voices.
TEST(UnisonPolyConstrainerTest, TheCapPicksTheLargestChoiceBelowIt)
{
    struct Case
    {
        const char* mVoiceName;
        std::string mPolyVoices;
        std::size_t mPolyCount;
        std::int32_t mApplied;
        const char* mDisabled;
    };
    const std::vector<Case> cases {
        { "3", "", 10, 8, "10 items, disabled: 8 9 " },
        { "8", "", 10, 4, "10 items, disabled: 4 5 6 7 8 9 " },
        { "2", "", 10, 16, "10 items, disabled: 9 " },
        // Given as 8, 2, 4: used as 2, 4, 8, whose cap with two voices is 4.
        { "2", R"(poly-voices="8,2,4")", 3, 4, "3 items, disabled: 2 " },
        // A cap below every choice keeps the smallest one and greys out the rest.
        { "4", R"(poly-voices="16, 32")", 2, 16, "2 items, disabled: 1 " },
    };
    for (const Case& test : cases)
    {
        Fixture f({ "1", test.mVoiceName }, test.mPolyVoices, test.mPolyCount);
        f.view.mModel.HostChange(kPoly, 1.0f); // the largest choice
        f.signals->Take();
        // With two voice names 0.5 lies halfway between them and must count as the second, the
        // voice count under test.
        f.view.mModel.HostChange(kVoices, 0.5f);
        EXPECT_EQ(f.Constrainer().GetPolyphonyApplied(), test.mApplied) << test.mVoiceName << test.mPolyVoices;
        EXPECT_EQ(Disabled(f.signals->Take()), test.mDisabled) << test.mVoiceName << test.mPolyVoices;
    }
}

// Ending unison would normally raise the polyphony back to the requested 16. While the presets are
// busy it must stay at 8 and send no signal, so that the restore does not overwrite the loaded
// value.
TEST(UnisonPolyConstrainerTest, PresetLoadKeepsThePresetsPolyphony)
{
    Fixture f({ "1", "4" });
    f.view.mModel.HostChange(kPoly, Index(8, 10));
    f.view.mModel.HostChange(kVoices, 1.0f);
    ASSERT_FLOAT_EQ(f.Poly(), Index(7, 10));
    f.signals->Take();

    f.view.mModel.mPresets.mBusy = true;
    f.view.mModel.HostChange(kVoices, 0.0f);
    EXPECT_FLOAT_EQ(f.Poly(), Index(7, 10));
    EXPECT_EQ(f.Constrainer().GetPolyphonyApplied(), 8);
    EXPECT_TRUE(f.signals->Take().empty());
}

// The voice count stays at "4" here, so the switch alone has to lift the cap and bring back the
// requested 32, item 9 and thus value 1.0.
TEST(UnisonPolyConstrainerTest, TheUnisonSwitchEndsUnisonToo)
{
    Fixture f({ "1", "4" });
    f.view.mModel.HostChange(kPoly, Index(9, 10));
    f.view.mModel.HostChange(kVoices, 1.0f);
    ASSERT_EQ(f.Constrainer().GetPolyphonyApplied(), 8);
    f.view.mModel.HostChange(kSwitch, 0.0f);
    EXPECT_FLOAT_EQ(f.Poly(), 1.0f);
    EXPECT_EQ(f.Constrainer().GetPolyphonyApplied(), 32);
}

TEST(UnisonPolyConstrainerTest, ZeroVoicesOrAnEmptyListLeaveTheCapDefined)
{
    // A value name of 0 would divide the largest polyphony by zero.
    Fixture zero({ "1", "0" });
    zero.view.mModel.HostChange(kPoly, 1.0f);
    zero.signals->Take();
    zero.view.mModel.HostChange(kVoices, 0.5f);
    EXPECT_EQ(zero.Constrainer().GetPolyphonyApplied(), 32);
    EXPECT_EQ(Disabled(zero.signals->Take()), "10 items, disabled: ");

    // No choice at all would leave no largest one: the built-in list stays.
    Fixture empty({ "1", "4" }, R"(poly-voices=" , ")");
    EXPECT_EQ(empty.Constrainer().GetPolyphonyChoices(), (std::vector<std::int32_t> { 1, 2, 3, 4, 5, 6, 7, 8, 16, 32 }));
    empty.view.mModel.HostChange(kPoly, 1.0f);
    empty.view.mModel.HostChange(kVoices, 1.0f);
    // The cap of 32 / 4 = 8 shows that the built-in choices are in use for the calculation and not
    // just returned by the getter.
    EXPECT_EQ(empty.Constrainer().GetPolyphonyApplied(), 8);
}

// Voice names are converted while the view is built, so a name that is no integer stops the build
// instead of surfacing at the first host change. The messages are matched as substrings, which is
// why some cases give only the beginning.
TEST(UnisonPolyConstrainerTest, RefusesAUnisonParameterItCannotRead)
{
    struct Case
    {
        std::vector<std::string> mNames;
        const char* mMessage;
    };
    const std::vector<Case> cases {
        { {}, "[UnisonPolyConstrainer] Unison voices parameter must be discrete." },
        { { "1", "two" }, "[UnisonPolyConstrainer] Error converting unison voices parameter list to number, ensure strings can be cast to integers." },
        { { "1", "" }, "[UnisonPolyConstrainer] Error converting unison voices parameter list to number" },
        // Past the int range: no voice count, not the 1 it would wrap to.
        { { "1", "4294967297" }, "[UnisonPolyConstrainer] Error converting unison voices parameter list to number" },
    };
    for (const Case& test : cases)
    {
        ValueActionsView view;
        Prepare(view.mModel, test.mNames);
        const ViewBuildResult built = view.Build("", "<unisonpolyconstrainer title=\"u\">" + kParams + "</unisonpolyconstrainer>");
        ASSERT_TRUE(built.Failed());
        EXPECT_NE(built.mError.find(test.mMessage), std::string::npos) << built.mError;
    }
}

// Reading stops at the first character that is no digit, so "4 voices" gives 4 and "x" gives 0.
// Values outside the 32-bit range become its nearest limit, and the result is in ascending order
// whatever order the list had.
TEST(UnisonPolyConstrainerTest, PolyVoicesAreReadAsAtoiReadsThemSaturatedAndSorted)
{
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::vector<std::pair<std::string, std::vector<std::int32_t>>> cases {
        { "8,2,4", { 2, 4, 8 } },
        { "4 voices, x", { 0, 4 } },
        { "99999999999, -99999999999, 3", { kMin, 3, kMax } },
    };
    for (const auto& [list, choices] : cases)
    {
        Fixture f({ "1", "4" }, "poly-voices=\"" + list + "\"", choices.size());
        EXPECT_EQ(f.Constrainer().GetPolyphonyChoices(), choices) << list;
    }
}

TEST(UnisonPolyConstrainerTest, RefusesFewerThanFourParameters)
{
    ValueActionsView view;
    Prepare(view.mModel, { "1", "4" });
    // The markup still names four parameters, but the fourth no longer exists in the model, so the
    // constrainer is left with three and the build must fail.
    view.mModel.mParameters.erase(kSwitch);
    const ViewBuildResult built = view.Build("", "<unisonpolyconstrainer title=\"u\">" + kParams + "</unisonpolyconstrainer>");
    ASSERT_TRUE(built.Failed());
    EXPECT_NE(built.mError.find("[UnisonPolyConstrainer] needs the voice mode"), std::string::npos) << built.mError;
}

// The fixture's initial mode of 1.0 is the non-poly side here. Recording is not emptied between
// the polyphony change and the switch to 0.0, so a total of ten lines means that only the switch
// to poly reported the items.
TEST(UnisonPolyConstrainerTest, InvertedModeIsPolyBelowOneHalf)
{
    Fixture f({ "1", "4" }, R"(invert-poly-mode="true")");
    f.view.mModel.HostChange(kPoly, Index(8, 10));
    f.view.mModel.HostChange(kMode, 0.0f);
    EXPECT_EQ(Disabled(f.signals->Take()), "10 items, disabled: ");
    f.view.mModel.HostChange(kMode, 1.0f);
    // Back on the non-poly side the constrainer must stay silent.
    EXPECT_TRUE(f.signals->Take().empty());
}

} // namespace
