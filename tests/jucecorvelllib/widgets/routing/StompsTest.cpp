/*
 * Checks a row of stomp slots in which each slot shows the panel of its chosen effect and two
 * slots exchange effects rather than show the same one. StompsView builds the row, its panels and
 * the two loading pulses; tests drive it through HostChange and read back the parameter writes,
 * the visible panels, the buttons that are on and the loading state. The start pulse opens a
 * loading bracket, and the stop pulse closes it, fills empty slots and resets effects that no slot
 * uses. Further tests cover resizing, roles found by title, slots without a parameter and build
 * errors.
 */
#include "tests/jucecorvelllib/widgets/FeatureViewSupport.h"

#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/routing/StompCable.h"
#include "jucecorvelllib/src/widgets/routing/Stomps.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

// This index is the fifth item of a slot list, one past the four effects, so its normalised value
// is 1.
constexpr std::int32_t kEmpty = 4;
constexpr std::int32_t kStart = 10;
constexpr std::int32_t kStop = 11;
constexpr const char* kLetters = "ABCD";

/** The value of item `index` of the five-item slot parameters. */
float Item(std::int32_t index)
{
    return static_cast<float>(index) / 4.0f;
}

/** A stomp row "Chain" of three slots over parameters 1 to 3 (items A, B, C, D, Empty; empty
    index 4), with the loading pulses 10 and 11. Each slot has the panels "Effect" + letter +
    slot digit, each ending in a latching button "Btn" + letter + digit; the panels of the first
    slot also hold a button bound to the effect's own parameter 20 + k (set to 1, default 0). */
class StompsView : public FeatureView
{
public:
    StompsView()
    {
        for (std::int32_t id : {1, 2, 3})
        {
            mModel.mParameters[id].mName = "Slot" + std::to_string(id);
            mModel.mParameters[id].mItems = {"A", "B", "C", "D", "Empty"};
        }
        for (std::int32_t id : {kStart, kStop})
            mModel.mParameters[id].mName = "Pulse" + std::to_string(id);
        // Effects A to D own the parameters 20 to 23. Their value of 1 differs from the default of
        // 0, so a reset shows up as a recorded change.
        for (std::int32_t k = 0; k < 4; ++k)
        {
            mModel.mParameters[20 + k].mName = std::string("Effect") + kLetters[k];
            mModel.mParameters[20 + k].mValue = 1.0f;
        }
    }

    /** The row with slots showing `indexes`, with the given parameter list and extra children. */
    ViewBuildResult Build(std::array<std::int32_t, 3> indexes, const std::string& params = DefaultParams(),
                          const std::string& attributes = R"(nb-effects="3" empty-index="4")",
                          const std::string& extra = "")
    {
        // Slot values are set before the row is built, so the row starts from them. Slots count
        // from 0 in the array but from 1 in parameter ids and panel names.
        for (std::int32_t slot = 0; slot < 3; ++slot)
            mModel.mParameters[slot + 1].mValue = Item(indexes[static_cast<std::size_t>(slot)]);
        std::string panels;
        for (std::int32_t slot = 1; slot <= 3; ++slot)
            for (std::int32_t k = 0; k < 4; ++k)
            {
                const std::string suffix = std::string(1, kLetters[k]) + std::to_string(slot);
                panels += R"(<smartcomponent title="Effect)" + suffix + R"(" x="0" y="0" w="100" h="100">)";
                // The knob comes before the latching button, so "Btn" remains the last button of
                // the panel, the one that selecting an effect switches on. Having knobs in the
                // first slot alone means one bound control per effect.
                if (slot == 1)
                    panels += R"(<buttoncontrolled title="Knob)" + std::string(1, kLetters[k]) + R"(" param=")"
                              + std::to_string(20 + k) + R"(" x="0" y="0" w="10" h="10"/>)";
                panels += R"(<test-button title="Btn)" + suffix + R"(" x="10" y="0" w="10" h="10"/></smartcomponent>)";
            }
        return FeatureView::Build(R"(<stomps title="Chain" x="0" y="0" w="300" h="100" )" + attributes + ">" + params
                                  + panels + extra + "</stomps>");
    }

    static std::string DefaultParams()
    {
        return R"(<multiple_params param="1" title="Slot 1"/><multiple_params param="2" title="Slot 2"/>
                  <multiple_params param="3" title="Slot 3"/>
                  <multiple_params param="10" title="Start Loading Stomps"/>
                  <multiple_params param="11" title="Stop Loading Stomps"/>)";
    }

    Stomps& Row() { return Find<Stomps>("Chain"); }

    /** The visible panel of each slot, "-" for none: "A B -". Two visible panels in a slot
        show as both letters. */
    std::string VisiblePanels()
    {
        std::string text;
        for (std::int32_t slot = 0; slot < 3; ++slot)
        {
            std::string shown;
            // "Effect" is six characters long, so character 6 of "EffectB2" is the letter B.
            for (SmartComponent* panel : Row().GetSlotPanels(slot))
                if (panel->isVisible())
                    shown += panel->getName().toStdString().substr(6, 1);
            text += (slot == 0 ? "" : " ") + (shown.empty() ? std::string("-") : shown);
        }
        return text;
    }

    /** The latching buttons that are on, by name. */
    std::vector<std::string> ButtonsOn()
    {
        // The names are collected by slot and then by letter, and expected lists must keep that
        // order.
        std::vector<std::string> on;
        for (std::int32_t slot = 1; slot <= 3; ++slot)
            for (std::int32_t k = 0; k < 4; ++k)
            {
                const std::string name = std::string("Btn") + kLetters[k] + std::to_string(slot);
                if (Find<Button>(name).GetToggleState())
                    on.push_back(name);
            }
        return on;
    }
};

// The slot that showed the chosen effect receives the former effect of the changed slot. With
// slots 0, 1, 2, giving slot 1 effect 0 writes 1 / 4 = 0.25 to parameter 1. An empty slot that
// takes effect 2 hands over the empty index, 4 / 4 = 1. Choosing the empty index itself exchanges
// nothing, so several slots can be empty at once.
TEST(StompsTest, ChoosingAnEffectSwapsItWithTheSlotThatShowedItAndShowsOnePanelPerSlot)
{
    struct Case
    {
        const char* name;
        std::array<std::int32_t, 3> indexes;
        std::int32_t slot;
        std::int32_t chosen;
        std::vector<std::string> writes;
        const char* visible;
    };
    const Case cases[] = {
        {"the slot showing it takes the former effect", {0, 1, 2}, 0, 2, {"quiet 3 0.000000"}, "C B A"},
        {"with the neighbour", {0, 1, 2}, 1, 0, {"quiet 1 0.250000"}, "B A C"},
        {"an unused effect takes nobody's", {0, 1, 2}, 2, 3, {}, "A B D"},
        {"the empty index exchanges nothing", {0, 1, 2}, 1, kEmpty, {}, "A - C"},
        {"two slots may both be empty", {kEmpty, 1, 2}, 1, kEmpty, {}, "- - C"},
        {"an empty slot hands its emptiness on", {kEmpty, 1, 2}, 0, 2, {"quiet 3 1.000000"}, "C B -"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StompsView view;
        ASSERT_FALSE(view.Build(c.indexes).Failed());
        view.mModel.HostChange(c.slot + 1, Item(c.chosen));
        EXPECT_EQ(view.TakeEvents(), c.writes);
        // A single change is enough to show the panels of all slots, not just that of the slot
        // that changed.
        EXPECT_EQ(view.VisiblePanels(), c.visible);
    }
}

// The pulse bracket and the controller's preset flag are separate conditions, and either one keeps
// the button off. Outside a load, effect D in the second slot switches on BtnD2 and no other
// button.
TEST(StompsTest, SelectingAnEffectSwitchesOnItsPanelsLastButtonOnlyOutsideALoad)
{
    struct Case
    {
        const char* name;
        bool bracketOpen;
        bool presetLoading;
        std::vector<std::string> on;
    };
    const Case cases[] = {
        {"outside a load", false, false, {"BtnD2"}},
        {"inside the loading bracket", true, false, {}},
        {"while the controller loads a preset", false, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StompsView view;
        ASSERT_FALSE(view.Build({0, 1, 2}).Failed());
        if (c.bracketOpen)
            view.mModel.HostChange(kStart, 1.0f);
        EXPECT_EQ(view.Row().IsLoading(), c.bracketOpen);
        // Set after the IsLoading check, which therefore covers the pulse bracket alone.
        view.mModel.mLoadingPreset = c.presetLoading;
        view.mModel.HostChange(2, Item(3));
        EXPECT_EQ(view.ButtonsOn(), c.on);
    }
}

TEST(StompsTest, ClosingTheLoadingBracketFillsEmptySlotsAndResetsUnusedEffects)
{
    StompsView view;
    ASSERT_FALSE(view.Build({0, 1, 2}).Failed());
    view.mModel.HostChange(kStart, 1.0f);
    view.mModel.HostChange(1, Item(kEmpty));
    EXPECT_TRUE(view.Row().IsLoading());
    EXPECT_EQ(view.ButtonsOn(), std::vector<std::string> {});
    // Discards the events recorded so far, so the next check sees just what closing the bracket
    // writes.
    view.TakeEvents();

    // Slot 0 is empty and effects A and D are unused. The slot gets A, the first of them, and the
    // parameters of A (20) and D (23) go back to 0 as complete begin, perform and end gestures. B
    // and C are in use, so 21 and 22 keep their values.
    view.mModel.HostChange(kStop, 1.0f);
    EXPECT_FALSE(view.Row().IsLoading());
    // Slot 0 takes effect A, whose panel starts from its defaults; D, used by nobody, too.
    EXPECT_EQ(view.TakeEvents(), (std::vector<std::string> {"quiet 1 0.000000", "begin 20", "perform 20 0.000000",
                                                              "end 20", "begin 23", "perform 23 0.000000", "end 23"}));
    EXPECT_EQ(view.VisiblePanels(), "A B C");
}

// The bracket is not opened here and the stop pulse carries 0, so neither an earlier start nor a
// value of 1 is needed for the closing step to run.
TEST(StompsTest, ClosingTheBracketGivesAnEmptySlotTheFirstEffectNobodyUses)
{
    StompsView view;
    ASSERT_FALSE(view.Build({kEmpty, 1, 2}).Failed());
    view.mModel.HostChange(1, Item(kEmpty));
    // D and then A are unused when they are chosen, so neither change triggers an exchange, and
    // the slots end up as empty, A, D.
    view.mModel.HostChange(3, Item(3));
    view.mModel.HostChange(2, Item(0));
    view.TakeEvents();
    // Slots (empty, A, D): slot 0 takes B, and C is reset as unused.
    view.mModel.HostChange(kStop, 0.0f);
    // B is the first unused effect, at 1 / 4 = 0.25. Its parameter 21 is reset because its panel
    // was just taken into use, and 22 because C stays unused.
    EXPECT_EQ(view.TakeEvents(), (std::vector<std::string> {"quiet 1 0.250000", "begin 21", "perform 21 0.000000",
                                                              "end 21", "begin 22", "perform 22 0.000000", "end 22"}));
    EXPECT_EQ(view.VisiblePanels(), "B A D");
}

// A role without a parameter has no pulse to wait for, so a resize performs its step instead. With
// both roles bound, a resize leaves the bracket closed and the panels hidden until a parameter
// changes.
TEST(StompsTest, AResizeRunsTheStepOfAnUnboundLoadingRole)
{
    const std::string slots = R"(<multiple_params param="1" title="Slot 1"/><multiple_params param="2" title="Slot 2"/>
                                 <multiple_params param="3" title="Slot 3"/>)";
    struct Case
    {
        const char* name;
        std::string params;
        bool loadingAfterResize;
        const char* visible;
    };
    const Case cases[] = {
        {"both roles bound", StompsView::DefaultParams(), false, "- - -"},
        {"start unbound: the bracket opens", slots + R"(<multiple_params param="11" title="Stop Loading Stomps"/>)", true,
         "- - -"},
        {"stop unbound: the bracket closes and the panels show", slots + R"(<multiple_params param="10" title="Start Loading Stomps"/>)",
         false, "A B C"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StompsView view;
        ASSERT_FALSE(view.Build({0, 1, 2}, c.params).Failed());
        // The width has to differ from the 300 used in the markup, because JUCE calls resized only
        // when the size really changes.
        view.Row().setSize(320, 100);
        EXPECT_EQ(view.Row().IsLoading(), c.loadingAfterResize);
        EXPECT_EQ(view.VisiblePanels(), c.visible);
    }
}

// The slots are the first nb-effects parameters, whatever their titles, while the loading roles
// are recognised by title. A panel is sorted into a slot by its final digit, 1 to 3 here, so
// "Effect9", "EffectX" and "Effect0" belong to none and are left visible.
TEST(StompsTest, ReadsItsRolesAndSortsOnlyTheEffectPanelsOfItsSlots)
{
    StompsView view;
    const ViewBuildResult built = view.Build(
        {0, 1, 2},
        R"(<multiple_params param="1" title="a"/><multiple_params param="2" title="b"/>
           <multiple_params param="3" title="c"/><multiple_params param="11" title="Stop Loading Stomps"/>)",
        R"(nb-effects="3")",
        R"(<smartcomponent title="Effect9" x="0" y="0" w="5" h="5"/><smartcomponent title="EffectX" x="0" y="0" w="5" h="5"/>
           <smartcomponent title="Effect0" x="0" y="0" w="5" h="5"/>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    Stomps& row = view.Row();
    EXPECT_EQ(row.GetStartLoadingParamId(), -1);
    EXPECT_EQ(row.GetStopLoadingParamId(), kStop);
    // Without the attribute the empty index is -1, which matches no item.
    EXPECT_EQ(row.GetEmptyIndex(), -1);
    for (std::int32_t slot = 0; slot < 3; ++slot)
        EXPECT_EQ(row.GetSlotPanels(slot).size(), 4u);
    // Names outside the slots stay where they are, shown.
    for (const char* name : {"Effect9", "EffectX", "Effect0"})
        EXPECT_TRUE(view.Find<SmartComponent>(name).isVisible()) << name;
    view.mModel.HostChange(kStop, 1.0f);
    view.mModel.HostChange(1, Item(3));
    EXPECT_EQ(view.VisiblePanels(), "D B C");
}

// Parameter 10 is bound but has no title, so it does not become the start pulse: the title
// decides, not the id.
TEST(StompsTest, WithoutLoadingRolesBothPulsesStayUnset)
{
    StompsView view;
    ASSERT_FALSE(view.Build({0, 1, 2}, R"(<multiple_params param="1"/><multiple_params param="2"/>
                                          <multiple_params param="3"/><multiple_params param="10"/>)")
                     .Failed());
    EXPECT_EQ(view.Row().GetStartLoadingParamId(), -1);
    EXPECT_EQ(view.Row().GetStopLoadingParamId(), -1);
}

// The id -1 still takes up the first place in the list, so parameters 2 and 3 remain the second
// and third slots. When the second slot takes C, the third gets B, written as 0.25.
TEST(StompsTest, ASlotWithoutParameterShowsNothingAndTheOthersStillSwap)
{
    StompsView view;
    const ViewBuildResult built = view.Build(
        {0, 1, 2},
        R"(<multiple_params param="-1" title="Slot 1"/><multiple_params param="2" title="Slot 2"/>
           <multiple_params param="3" title="Slot 3"/><multiple_params param="11" title="Stop Loading Stomps"/>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    view.mModel.HostChange(kStop, 1.0f);
    // Closing the bracket can write resets of its own; dropping them leaves just the exchange to
    // compare.
    view.TakeEvents();
    view.mModel.HostChange(2, Item(2));
    EXPECT_EQ(view.TakeEvents(), std::vector<std::string> {"quiet 3 0.250000"});
    EXPECT_EQ(view.VisiblePanels(), "- C B");
}

// nb-effects says how many of the bound parameters are slots, so with two parameters both 3 and -1
// are rejected while the row is built. A stomp cable needs both of its ends.
TEST(StompsTest, AuthoringErrors)
{
    struct Case
    {
        std::string components;
        const char* message;
    };
    const std::string params = R"(<multiple_params param="1"/><multiple_params param="2"/>)";
    const Case cases[] = {
        {R"(<stomps title="s" x="0" y="0" w="10" h="10">)" + params + "</stomps>",
         "Attribute (nb-effects) required not defined"},
        // More slots than ids would read ids past the list.
        {R"(<stomps title="s" x="0" y="0" w="10" h="10" nb-effects="3">)" + params + "</stomps>",
         "Stomps s: nb-effects (3) must lie between 0 and the number of bound parameters (2)"},
        {R"(<stomps title="s" x="0" y="0" w="10" h="10" nb-effects="-1">)" + params + "</stomps>",
         "Stomps s: nb-effects (-1) must lie between 0 and the number of bound parameters (2)"},
        {R"(<stomp-cable title="k" x="0" y="0" w="10" h="10" to-slot="2"/>)", "Attribute (from-slot) required not defined"},
        {R"(<stomp-cable title="k" x="0" y="0" w="10" h="10" from-slot="1"/>)", "Attribute (to-slot) required not defined"},
    };
    for (const Case& c : cases)
    {
        StompsView view;
        view.mModel.mParameters[1].mItems = {"A", "B"};
        view.mModel.mParameters[2].mItems = {"A", "B"};
        const ViewBuildResult built = view.FeatureView::Build(c.components);
        EXPECT_NE(built.mError.find(c.message), std::string::npos) << c.components << "\n" << built.mError;
    }
}

// The cable is built on its own, outside a row, so its two slot numbers are read from the
// attributes without a check against existing slots.
TEST(StompsTest, AStompCableCarriesItsTwoSlots)
{
    StompsView view;
    const ViewBuildResult built =
        view.FeatureView::Build(R"(<stomp-cable title="k" x="0" y="0" w="10" h="10" from-slot="1" to-slot="3"/>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_EQ(view.Find<StompCable>("k").GetFromSlot(), 1);
    EXPECT_EQ(view.Find<StompCable>("k").GetToSlot(), 3);
}

} // namespace
