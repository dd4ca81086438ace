/*
 * Checks how linked parameters follow one another when one of them moves, and what happens to
 * their values when the link is switched on or off. The tests build a link from a snippet of XML
 * inside a LinkFixture, drive it with Move or by calling its slots, then compare the parameter
 * values and the list of writes. The plain link is switched through a slot, the controlled one by
 * moving a separate control parameter. Call order matters within a test: switching to the state
 * the link is already in does nothing, and reading the writes or signals also empties their
 * record.
 */
#include "tests/jucecorvelllib/actions/LinkedActionsTestSupport.h"

#include "jucecorvelllib/src/actions/ViewLinked.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::ViewLinked;
using Corvell::JuceCorvellLib::ViewLinkedControlled;

// The order of the children matters: positions count from 0 in this order, and the increasing
// modes treat earlier and later entries differently. kThree reads kTwo while it is being
// initialised, so it has to stay below it.
const std::string kTwo = R"(<multiple_params param="1"/><multiple_params param="2"/>)";
const std::string kThree = kTwo + R"(<multiple_params param="3"/>)";

// The attributes go into the opening tag as they are, so a caller passes ready-made `name="value"`
// pairs, or an empty string to get the defaults.
std::string Link(const std::string& attributes, const std::string& params = kTwo)
{
    return "<view_linked title=\"l\" " + attributes + ">" + params + "</view_linked>";
}

// The slot is looked up by its signature as well as its name, so this helper suits only slots that
// take two ints.
void CallIntInt(LinkFixture& f, const std::string& slot, int a, int b)
{
    GetSlotOf<void(int, int)>(f.Action<ViewLinked>(), slot)(a, b);
}

// The value carries three meanings in these tests: 1 switches the link on, 0 switches it off with
// the configured resets, and a negative value switches it off without them.
void Toggle(LinkFixture& f, int value)
{
    GetSlotOf<void(int)>(f.Action<ViewLinked>(), "ToggleLinkedViewActive")(value);
}

// Runs a table of single scenarios: XML, starting parameters, an action, the expected values and
// the expected writes. The writes hold what the link did, not the user's own move: after Move(1,
// 0.6f) the list is just "perform 2". A parameter that already has the target value is not written
// either, so aligning 0.3 and 0.7 on the smallest gives a single "perform 2", and on the largest a
// single "perform 1".
TEST(ViewLinkedTest, PropagatesByModeAndState)
{
    // Keys are parameter ids, which start at 1 here, while the slots and rst-on-unlink count
    // positions from 0. Position 0 is therefore id 1.
    const auto two = [](float a, float b) {
        return std::map<std::int32_t, TestParameter> { { 1, LinkParameter(a) }, { 2, LinkParameter(b) } };
    };
    const auto three = [](float a, float b, float c) {
        return std::map<std::int32_t, TestParameter> { { 1, LinkParameter(a) }, { 2, LinkParameter(b) },
                                                       { 3, LinkParameter(c) } };
    };
    const std::vector<LinkCase> cases {
        { "notified copies the value", Link(""), two(0.2f, 0.2f), [](LinkFixture& f) { f.Move(1, 0.6f); },
          "0.60 0.60", { "perform 2" } },
        { "a deselected parameter moves alone", Link(""), two(0.2f, 0.2f),
          [](LinkFixture& f) {
              // Index 0 is the first child, parameter 1, and the second argument 0 deselects it.
              // Its own move is kept but no longer reaches parameter 2.
              CallIntInt(f, "Parameter_NotifyIdx", 0, 0);
              f.Move(1, 0.6f);
          },
          "0.60 0.20", {} },
        { "a deselected parameter is not written", Link(""), two(0.2f, 0.2f),
          [](LinkFixture& f) {
              // The same deselection seen from the other side: parameter 2 is still selected and
              // moves, yet parameter 1 has to keep 0.20.
              CallIntInt(f, "Parameter_NotifyIdx", 0, 0);
              f.Move(2, 0.5f);
          },
          "0.20 0.50", {} },
        { "increasing raises the ones after", Link(R"(mode="increasing")", kThree), three(0.2f, 0.5f, 0.8f),
          [](LinkFixture& f) { f.Move(2, 0.9f); }, "0.20 0.90 0.90", { "perform 3" } },
        { "increasing lowers the ones before", Link(R"(mode="increasing")", kThree), three(0.2f, 0.5f, 0.8f),
          [](LinkFixture& f) { f.Move(2, 0.1f); }, "0.10 0.10 0.80", { "perform 1" } },
        { "a change while a preset loads is ignored", Link(""), two(0.2f, 0.2f),
          [](LinkFixture& f) {
              // The flag has to be set before the move. Parameter 1 still takes 0.60; what is
              // suppressed is the copy to parameter 2, which would otherwise overwrite a value the
              // preset has just set.
              f.view.mBuilder.mLinkPresets.mLoading = true;
              f.Move(1, 0.6f);
          },
          "0.60 0.20", {} },
        { "a local preset load too", Link(""), two(0.2f, 0.2f),
          [](LinkFixture& f) {
              // Local presets report their loading through a separate setter, so this state needs
              // its own case beside the flag above.
              f.view.mBuilder.mLinkPresets.SetLocalPresetLoading(true);
              f.Move(1, 0.6f);
          },
          "0.60 0.20", {} },
        { "a condition held elsewhere stops the link", Link(R"(ignore-updates-condition="1" idx="2")"), two(0.2f, 0.2f),
          [](LinkFixture& f) {
              // The first argument names the condition and matches the link's idx="2"; the second,
              // 1, says that it is held.
              CallIntInt(f, "CheckLink", 2, 1);
              f.Move(1, 0.6f);
          },
          "0.60 0.20", {} },
        { "until it is released", Link(R"(ignore-updates-condition="1" idx="2")"), two(0.2f, 0.2f),
          [](LinkFixture& f) {
              CallIntInt(f, "CheckLink", 2, 1);
              // The release has to come before the move, since a change made while the condition
              // is held is not caught up in the case above.
              CallIntInt(f, "CheckLink", 2, 0);
              f.Move(1, 0.6f);
          },
          "0.60 0.60", { "perform 2" } },
        { "another condition's answer is not ours", Link(R"(ignore-updates-condition="1" idx="2")"), two(0.2f, 0.2f),
          [](LinkFixture& f) {
              // Condition 1 does not match idx="2", so the link goes on propagating.
              CallIntInt(f, "CheckLink", 1, 1);
              f.Move(1, 0.6f);
          },
          "0.60 0.60", { "perform 2" } },
        { "a link switched off does nothing", Link(""), two(0.2f, 0.2f),
          [](LinkFixture& f) {
              // No rst-on-unlink is given, so switching off leaves both values at 0.20 and the
              // later move shows that the link is off.
              Toggle(f, 0);
              f.Move(1, 0.6f);
          },
          "0.60 0.20", {} },
        { "start-as-unlinked starts off", Link(R"(start-as-unlinked="true")"), two(0.2f, 0.2f),
          [](LinkFixture& f) { f.Move(1, 0.6f); }, "0.60 0.20", {} },
        { "min aligns on the smallest when switched on", Link(R"(start-as-unlinked="1" link-affinity="min")"),
          two(0.3f, 0.7f), [](LinkFixture& f) { Toggle(f, 1); }, "0.30 0.30", { "perform 2" } },
        { "max on the largest", Link(R"(start-as-unlinked="1" link-affinity="max")"), two(0.3f, 0.7f),
          [](LinkFixture& f) { Toggle(f, 1); }, "0.70 0.70", { "perform 1" } },
        { "none aligns on the first", Link(R"(start-as-unlinked="1")"), two(0.3f, 0.7f),
          [](LinkFixture& f) { Toggle(f, 1); }, "0.30 0.30", { "perform 2" } },
        { "on when already on does nothing", Link(R"(link-affinity="min")"), two(0.3f, 0.7f),
          [](LinkFixture& f) { Toggle(f, 1); }, "0.30 0.70", {} },
        { "rst-on-unlink resets quietly when switched off", Link(R"(rst-on-unlink="1")"),
          { { 1, LinkParameter(0.3f, 0.5f) }, { 2, LinkParameter(0.7f, 0.1f) } }, [](LinkFixture& f) { Toggle(f, 0); },
          "0.30 0.10", { "quiet 2" } },
        { "a negative value switches off without a reset", Link(R"(rst-on-unlink="0;1" link-affinity="reset")"),
          { { 1, LinkParameter(0.3f, 0.5f) }, { 2, LinkParameter(0.7f, 0.1f) } },
          [](LinkFixture& f) {
              // Both positions are flagged and the affinity is reset, so a switch-off with 0 would
              // bring back the defaults 0.50 and 0.10. The following move shows that the link did
              // go off, as parameter 2 stays at 0.70.
              Toggle(f, -1);
              f.Move(1, 0.6f);
          },
          "0.60 0.70", {} },
        // An off request to a link that is off must not reset anything.
        { "off when already off does nothing", Link(R"(start-as-unlinked="1" rst-on-unlink="0" link-affinity="reset")"),
          { { 1, LinkParameter(0.3f, 0.5f) }, { 2, LinkParameter(0.7f, 0.1f) } },
          [](LinkFixture& f) {
              // Both kinds of off request are tried. A reset would show as 0.50 for parameter 1,
              // whose position 0 is flagged.
              Toggle(f, -1);
              Toggle(f, 0);
          },
          "0.30 0.70", {} },
    };
    RunLinkCases(cases);
}

TEST(ViewLinkedTest, DiscreteIncreasingComparesStates)
{
    // Four states each, so state k starts at k / 4 and a value v lies in state floor(4v).
    const std::map<std::int32_t, TestParameter> parameters { { 1, LinkParameter(0.0f, 0.0f, 4) },
                                                             { 2, LinkParameter(0.0f, 0.0f, 4) } };
    LinkFixture f(parameters, Link(R"(mode="discrete-increasing")"));
    // 0.8 * 4 = 3.2 gives state 3. Parameter 2 is in state 0 and is raised to the start of that
    // state, 3 / 4 = 0.75, rather than to a copy of 0.80.
    f.Move(1, 0.8f); // state 3
    EXPECT_EQ(f.Values({ 1, 2 }), "0.80 0.75");
    EXPECT_EQ(f.TakeWrites(), std::vector<std::string> { "perform 2" });

    f.Move(2, 0.3f); // state 1: the first one, at state 3, comes down to 1 / 4
    EXPECT_EQ(f.Values({ 1, 2 }), "0.25 0.30");
    f.Move(2, 0.6f); // state 2 is above the first one's: nothing to do
    EXPECT_EQ(f.Values({ 1, 2 }), "0.25 0.60");
    // The earlier TakeWrites emptied the list, so this one covers both moves of parameter 2 and
    // shows that the second wrote nothing.
    EXPECT_EQ(f.TakeWrites(), std::vector<std::string> { "perform 1" });
}

TEST(ViewLinkedTest, ResetAffinityResetsWhenSwitchedOnAndOff)
{
    const std::map<std::int32_t, TestParameter> parameters { { 1, LinkParameter(0.3f, 0.5f) },
                                                             { 2, LinkParameter(0.7f, 0.1f) } };
    // The link has to start off, because switching on a link that is already on would not trigger
    // the reset. The idx is the number that comes back in the IsLinkedAlready signal.
    LinkFixture f(parameters, Link(R"(start-as-unlinked="1" link-affinity="reset" ignore-updates-condition="1" idx="4")"));
    SignalRecorder signals(f.Action<ViewLinked>(), { "IsLinkedAlready" });

    Toggle(f, 1);
    // Each takes its own default: the reset is not propagated over the other one.
    EXPECT_EQ(f.Values({ 1, 2 }), "0.50 0.10");
    EXPECT_EQ(f.TakeWrites(), (std::vector<std::string> { "perform 1", "perform 2" }));
    EXPECT_EQ(signals.Take(), std::vector<std::string> { "IsLinkedAlready(4)" });

    // Takes the values away from their defaults so that the reset on switching off can be seen.
    // The writes are then dropped, as they are of no interest here.
    f.Move(1, 0.9f);
    f.Move(2, 0.2f);
    f.TakeWrites();
    Toggle(f, 0);
    // There is no rst-on-unlink here: the reset affinity by itself brings back both defaults when
    // the link goes off.
    EXPECT_EQ(f.Values({ 1, 2 }), "0.50 0.10");
    EXPECT_EQ(signals.Take(), std::vector<std::string> { "IsLinkedAlready(4)" });

    // Already off, so there is no change of state and no signal to announce one.
    Toggle(f, 0);
    EXPECT_TRUE(signals.Take().empty());
}

// A controlled link also needs a `param` attribute naming its control parameter, which the caller
// has to put into `attributes`; without it the build is refused.
std::string Controlled(const std::string& attributes, const std::string& params = kTwo)
{
    return "<view_linked_controlled title=\"l\" " + attributes + ">" + params + "</view_linked_controlled>";
}

TEST(ViewLinkedTest, TheControlParameterSwitchesTheLink)
{
    // Parameter 9 is the control. It starts at 1.0, so the link is on as soon as it is built.
    std::map<std::int32_t, TestParameter> parameters { { 1, LinkParameter(0.3f, 0.5f) },
                                                       { 2, LinkParameter(0.3f, 0.1f) },
                                                       { 9, LinkParameter(1.0f) } };
    LinkFixture f(parameters, Controlled(R"(param="9" rst-on-unlink="1")"));
    auto& link = f.Action<ViewLinkedControlled>();
    EXPECT_EQ(link.GetLinkedIds(), (std::vector<std::int32_t> { 1, 2 }));
    EXPECT_EQ(link.GetControlParamId(), 9);
    EXPECT_TRUE(link.IsLinkActive());

    f.Move(1, 0.6f);
    EXPECT_EQ(f.Values({ 1, 2 }), "0.60 0.60");

    // Position 1 is flagged for reset, so parameter 2 goes to its default 0.10. Parameter 1 is not
    // flagged and keeps 0.60 instead of going to 0.50.
    f.Move(9, 0.0f);
    EXPECT_FALSE(link.IsLinkActive());
    EXPECT_EQ(f.Values({ 1, 2 }), "0.60 0.10");
    EXPECT_EQ(f.view.mBuilder.mLinkPresets.mUndo.mReverseRequests, std::vector<bool> { false });
    f.Move(1, 0.4f);
    EXPECT_EQ(f.Values({ 1, 2 }), "0.40 0.10");

    // With no affinity set, switching on aligns on the first linked parameter, so 0.40 replaces
    // 0.10.
    f.Move(9, 1.0f);
    EXPECT_TRUE(link.IsLinkActive());
    EXPECT_EQ(f.Values({ 1, 2 }), "0.40 0.40");
}

TEST(ViewLinkedTest, AControlThatIsOffAtBuildLeavesTheValuesAndTheLinkOff)
{
    std::map<std::int32_t, TestParameter> parameters { { 1, LinkParameter(0.3f, 0.5f) },
                                                       { 2, LinkParameter(0.7f, 0.1f) },
                                                       { 9, LinkParameter(0.0f) } };
    // Both positions are flagged and the affinity is reset, so a reset run during the build would
    // show as 0.50 and 0.10 instead of the starting values.
    LinkFixture f(parameters, Controlled(R"(param="9" rst-on-unlink="0;1" link-affinity="reset")"));
    EXPECT_FALSE(f.Action<ViewLinkedControlled>().IsLinkActive());
    EXPECT_EQ(f.Values({ 1, 2 }), "0.30 0.70");
    f.Move(1, 0.6f);
    EXPECT_EQ(f.Values({ 1, 2 }), "0.60 0.70");
    EXPECT_TRUE(f.TakeWrites().empty());
}

TEST(ViewLinkedTest, ReadsItsAttributes)
{
    const std::map<std::int32_t, TestParameter> parameters { { 1, LinkParameter(0.0f) }, { 2, LinkParameter(0.0f) } };
    LinkFixture f(parameters, Link(R"(mode="increasing" link-affinity="max" rst-on-unlink="1;;")"));
    const auto& link = f.Action<ViewLinked>();
    EXPECT_EQ(link.GetMode(), ViewLinked::kIncreasing);
    EXPECT_EQ(link.GetAffinity(), ViewLinked::kMax);
    // An empty piece reads as index 0.
    EXPECT_EQ(link.GetResettableFlags(), (std::vector<std::uint8_t> { 1, 1 }));
    EXPECT_TRUE(link.IsLinkActive());
}

TEST(ViewLinkedTest, RefusesBadConfigurations)
{
    // Indices for rst-on-unlink run from 0 to the number of linked parameters minus one. With two
    // parameters 2 is already refused, and -1 is refused with the same text.
    const std::vector<BuildErrorCase> cases {
        { R"(<view_linked title="l" mode="equal"><multiple_params param="1"/></view_linked>)",
          "Unknown mode equal for ViewLinked" },
        { R"(<view_linked title="l" link-affinity="mean"><multiple_params param="1"/></view_linked>)",
          "Unknown affinity mean for ViewLinked" },
        { R"(<view_linked title="l" rst-on-unlink="0;2"><multiple_params param="1"/><multiple_params param="2"/></view_linked>)",
          "[ViewLinked] Resettable idx bigger than param list size." },
        { R"(<view_linked title="l" rst-on-unlink="-1"><multiple_params param="1"/></view_linked>)",
          "[ViewLinked] Resettable idx bigger than param list size." },
        { R"(<view_linked title="l" ignore-updates-condition="1"><multiple_params param="1"/></view_linked>)",
          "[ViewLinked] l have ignore-updates-condition attribute set to 1 but no idx is set. " },
        { R"(<view_linked title="l" mode="discrete-increasing"><multiple_params param="3"/><multiple_params param="4"/></view_linked>)",
          "Trying to use the discrete inscreasing mode with non discrete parameters" },
        // The control parameter counts as a parameter of the discrete mode,
        { R"(<view_linked_controlled title="l" param="4" mode="discrete-increasing"><multiple_params param="3"/></view_linked_controlled>)",
          "Trying to use the discrete inscreasing mode with non discrete parameters" },
        // but not as a linked parameter that could be reset.
        { R"(<view_linked_controlled title="l" param="9" rst-on-unlink="1"><multiple_params param="1"/></view_linked_controlled>)",
          "[ViewLinked] Resettable idx bigger than param list size." },
        { R"(<view_linked_controlled title="l"><multiple_params param="1"/><multiple_params param="2"/></view_linked_controlled>)",
          "ViewLinkedControlled requires a paramId" },
        { R"(<view_linked_controlled title="l" param="1"><multiple_params param="1"/></view_linked_controlled>)",
          "ViewLinkedControlled requires a paramId" },
        { R"(<view_linked title="l" start-as-unlinked="maybe"><multiple_params param="1"/></view_linked>)",
          "start-as-unlinked" },
    };
    // Parameters 1 to 3 have three states, 4 and 9 have none. That is why the discrete cases fail
    // as soon as 4 takes part, whether as a linked or as a control parameter.
    ExpectBuildErrors<LinkView>("", cases, "l", [](LinkView& view) {
        view.mModel.mParameters = { { 1, LinkParameter(0.0f, 0.0f, 3) }, { 2, LinkParameter(0.0f, 0.0f, 3) },
                                    { 3, LinkParameter(0.0f, 0.0f, 3) }, { 4, LinkParameter(0.0f) },
                                    { 9, LinkParameter(0.0f) } };
    });
}

TEST(ViewLinkedTest, AnUnboundParameterIsSkipped)
{
    // Parameter 7 does not exist: its entry stays unbound and is never read or written.
    const std::map<std::int32_t, TestParameter> parameters { { 1, LinkParameter(0.2f) }, { 2, LinkParameter(0.2f) } };
    // The unbound entry sits between the two real ones, so propagation has to pass over it to
    // reach parameter 2. With the min affinity, an unbound entry read as 0 would also pull both
    // values down to 0.
    LinkFixture f(parameters, Link(R"(link-affinity="min")",
                                   R"(<multiple_params param="1"/><multiple_params param="7"/><multiple_params param="2"/>)"));
    f.Move(1, 0.6f);
    EXPECT_EQ(f.Values({ 1, 2 }), "0.60 0.60");
    // The link is on after the build, so it has to go off first for the second call to run the
    // alignment.
    Toggle(f, 0);
    Toggle(f, 1);
    EXPECT_EQ(f.Values({ 1, 2 }), "0.60 0.60");
}

} // namespace
