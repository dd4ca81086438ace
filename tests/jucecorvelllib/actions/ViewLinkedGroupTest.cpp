/*
 * Checks how a linked group passes a change of one member on to the others, either by copying the
 * value or by shifting them by the same amount. Three parameters are assigned to groups through a
 * slot, one of them is moved, and the resulting values are compared. The table cases also compare
 * the writes made to the other members. Groups have to be assigned before a move for it to spread.
 */
#include "tests/jucecorvelllib/actions/LinkedActionsTestSupport.h"

#include "jucecorvelllib/src/actions/ViewLinkedGroup.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <functional>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::ViewLinkedGroup;

// The order of the members matters: ids 1, 2 and 3 get the list indices 0, 1 and 2 that
// ChangeGroupValue expects.
std::string Group(const std::string& attributes)
{
    return "<view_linked_group title=\"l\" " + attributes
           + "><multiple_params param=\"1\"/><multiple_params param=\"2\"/><multiple_params param=\"3\"/>"
             "</view_linked_group>";
}

// Uses the same ids as the markup from Group, so both have to change together.
std::map<std::int32_t, TestParameter> Members(float a, float b, float c)
{
    return { { 1, LinkParameter(a) }, { 2, LinkParameter(b) }, { 3, LinkParameter(c) } };
}

// The slot's first argument is an index in the member list, not a parameter id, so index 0 is
// parameter 1. The second is the group, where 0 means not linked.
void Groups(LinkFixture& f, int a, int b, int c)
{
    const auto change = GetSlotOf<void(int, int)>(f.Action<ViewLinkedGroup>(), "ChangeGroupValue");
    change(0, a);
    change(1, b);
    change(2, c);
}

void Suspend(LinkFixture& f, int value)
{
    GetSlotOf<void(int)>(f.Action<ViewLinkedGroup>(), "SuspendLinks")(value);
}

/** Holds the modifier keys for the scope. */
struct HeldKeys
{
    explicit HeldKeys(int flags) { juce::ModifierKeys::currentModifiers = juce::ModifierKeys(flags); }
    // Clears all modifiers instead of restoring the earlier ones, so two of these must not be
    // nested. JUCE keeps this state in a static member, and a leftover key would reach later
    // cases.
    ~HeldKeys() { juce::ModifierKeys::currentModifiers = juce::ModifierKeys(); }
};

TEST(ViewLinkedGroupTest, MembersOfAGroupMoveTogether)
{
    // Each row gives a name, the markup, the start values, the steps, the final values and the
    // expected writes. The writes name just the members changed through the link, not the one
    // moved.
    const std::vector<LinkCase> cases {
        { "copy writes the group's other members", Group(""), Members(0.1f, 0.2f, 0.3f),
          [](LinkFixture& f) {
              Groups(f, 1, 1, 2);
              f.Move(1, 0.4f);
          },
          "0.40 0.40 0.30", { "perform 2" } },
        { "the whole group, once each", Group(""), Members(0.1f, 0.2f, 0.3f),
          [](LinkFixture& f) {
              Groups(f, 3, 3, 3);
              f.Move(2, 0.7f);
          },
          "0.70 0.70 0.70", { "perform 1", "perform 3" } },
        { "group 0 never propagates", Group(""), Members(0.1f, 0.2f, 0.3f),
          [](LinkFixture& f) {
              Groups(f, 0, 0, 1);
              f.Move(1, 0.4f);
          },
          "0.40 0.20 0.30", {} },
        { "nor is it written", Group(""), Members(0.1f, 0.2f, 0.3f),
          [](LinkFixture& f) {
              Groups(f, 0, 1, 1);
              f.Move(2, 0.5f);
          },
          "0.10 0.50 0.50", { "perform 3" } },
        { "a group index outside the list does nothing", Group(""), Members(0.1f, 0.2f, 0.3f),
          [](LinkFixture& f) {
              Groups(f, 1, 0, 0);
              // Valid indices are 0 to 2. Had either call reached member 2 or 3, that member would
              // have joined group 1 and followed the move.
              GetSlotOf<void(int, int)>(f.Action<ViewLinkedGroup>(), "ChangeGroupValue")(3, 1);
              GetSlotOf<void(int, int)>(f.Action<ViewLinkedGroup>(), "ChangeGroupValue")(-1, 1);
              f.Move(1, 0.4f);
          },
          "0.40 0.20 0.30", {} },
        { "offset moves by the same amount", Group(R"(mode="offset")"), Members(0.5f, 0.9f, 0.3f),
          [](LinkFixture& f) {
              Groups(f, 1, 1, 0);
              // A move up by 0.2 takes parameter 2 from 0.9 to 1.1, which is written as 1.0.
              f.Move(1, 0.7f);
          },
          "0.70 1.00 0.30", { "perform 2" } },
        { "and remembers a position past the end", Group(R"(mode="offset")"), Members(0.5f, 0.9f, 0.3f),
          [](LinkFixture& f) {
              Groups(f, 1, 1, 0);
              f.Move(1, 0.7f);
              // The way back counts from the remembered 1.1, so parameter 2 returns to 0.9; from
              // the written 1.0 it would end at 0.8.
              f.Move(1, 0.5f);
          },
          "0.50 0.90 0.30", { "perform 2", "perform 2" } },
        { "SuspendLinks stops the links", Group(""), Members(0.1f, 0.2f, 0.3f),
          [](LinkFixture& f) {
              Groups(f, 1, 1, 1);
              Suspend(f, 1);
              f.Move(1, 0.4f);
          },
          "0.40 0.20 0.30", {} },
        { "until it is lifted", Group(""), Members(0.1f, 0.2f, 0.3f),
          [](LinkFixture& f) {
              Groups(f, 1, 1, 1);
              Suspend(f, 1);
              Suspend(f, 0);
              f.Move(1, 0.4f);
          },
          "0.40 0.40 0.40", { "perform 2", "perform 3" } },
        { "the suspend key held stops them", Group(R"(suspend-link="shift")"), Members(0.1f, 0.2f, 0.3f),
          [](LinkFixture& f) {
              Groups(f, 1, 1, 0);
              // Has to be alive during the move, and lets go of the key when the lambda ends.
              const HeldKeys shift(juce::ModifierKeys::shiftModifier);
              f.Move(1, 0.4f);
          },
          "0.40 0.20 0.30", {} },
        { "another key does not", Group(R"(suspend-link="alt")"), Members(0.1f, 0.2f, 0.3f),
          [](LinkFixture& f) {
              Groups(f, 1, 1, 0);
              const HeldKeys shift(juce::ModifierKeys::shiftModifier);
              f.Move(1, 0.4f);
          },
          "0.40 0.40 0.30", { "perform 2" } },
        { "an unknown key name is no key", Group(R"(suspend-link="meta")"), Members(0.1f, 0.2f, 0.3f),
          [](LinkFixture& f) {
              Groups(f, 1, 1, 0);
              // Even with every modifier held the link works, as the unknown name leaves no key to
              // suspend it.
              const HeldKeys all(juce::ModifierKeys::allKeyboardModifiers);
              f.Move(1, 0.4f);
          },
          "0.40 0.40 0.30", { "perform 2" } },
        // The change made while suspended moved the start: the next one counts from there.
        { "after the key, offsets count from the new position", Group(R"(mode="offset" suspend-link="ctrlcmd")"),
          Members(0.5f, 0.5f, 0.3f),
          [](LinkFixture& f) {
              Groups(f, 1, 1, 0);
              {
                  // The inner block releases the key before the second move. JUCE's command
                  // modifier is Ctrl on Windows and Linux and Cmd on macOS.
                  const HeldKeys ctrl(juce::ModifierKeys::commandModifier);
                  f.Move(1, 0.8f);
              }
              // The step is 0.9 - 0.8 = 0.1, so parameter 2 goes from 0.5 to 0.6. Counted from the
              // 0.5 before the suspended move, it would reach 0.9.
              f.Move(1, 0.9f);
          },
          "0.90 0.60 0.30", { "perform 2" } },
    };
    RunLinkCases(cases);
}

TEST(ViewLinkedGroupTest, OffsetKeepsUnclampedPositions)
{
    LinkFixture f(Members(0.5f, 0.9f, 0.1f), Group(R"(mode="offset")"));
    Groups(f, 1, 1, 1);
    f.Move(1, 0.7f);
    const auto& group = f.Action<ViewLinkedGroup>();
    EXPECT_EQ(f.Values({ 1, 2, 3 }), "0.70 1.00 0.30");
    // Asserted because the next line reads through the pointer.
    ASSERT_NE(group.FindLastValue(2), nullptr);
    // 0.9 + 0.2 is kept as 1.1 although the parameter itself stops at 1.0; the tolerance allows
    // for float rounding.
    EXPECT_NEAR(*group.FindLastValue(2), 1.1f, 1e-6f);

    f.Move(3, 0.0f); // down by 0.3: 2 from 1.1 to 0.8, 1 from 0.7 to 0.4
    EXPECT_EQ(f.Values({ 1, 2, 3 }), "0.40 0.80 0.00");
    f.Move(1, 0.0f); // down by 0.4: 3 is held at 0 (stored -0.4), 2 to 0.4
    EXPECT_EQ(f.Values({ 1, 2, 3 }), "0.00 0.40 0.00");
    // Up by 0.4: parameter 2 goes from 0.4 to 0.8, and 3 from the stored -0.4 to exactly 0.
    f.Move(1, 0.4f);
    EXPECT_EQ(f.Values({ 1, 2, 3 }), "0.40 0.80 0.00");
    // Up by 0.1 brings all three back to their start values, so no distance was lost at either
    // limit.
    f.Move(1, 0.5f);
    EXPECT_EQ(f.Values({ 1, 2, 3 }), "0.50 0.90 0.10");
}

TEST(ViewLinkedGroupTest, ReadsModeAndKey)
{
    struct Case
    {
        std::string mAttributes;
        ViewLinkedGroup::Mode mMode;
        ViewLinkedGroup::SuspendKey mKey;
    };
    // Copying is the mode when none is given, and "Offset" with a capital falls back to it too,
    // because the names are case-sensitive.
    const std::vector<Case> cases {
        { "", ViewLinkedGroup::kCopy, ViewLinkedGroup::kNoKey },
        { R"(mode="offset" suspend-link="alt")", ViewLinkedGroup::kOffset, ViewLinkedGroup::kAlt },
        { R"(mode="Offset" suspend-link="ctrlcmd")", ViewLinkedGroup::kCopy, ViewLinkedGroup::kCtrlCmd },
        { R"(mode="copy" suspend-link="shift")", ViewLinkedGroup::kCopy, ViewLinkedGroup::kShift },
    };
    for (const Case& test : cases)
    {
        LinkFixture f(Members(0.0f, 0.0f, 0.0f), Group(test.mAttributes));
        const auto& group = f.Action<ViewLinkedGroup>();
        EXPECT_EQ(group.GetMode(), test.mMode) << test.mAttributes;
        EXPECT_EQ(group.GetSuspendKey(), test.mKey) << test.mAttributes;
        // The member list does not depend on the attributes, so each case has all three.
        EXPECT_EQ(group.GetMembers().size(), 3u);
    }
}

} // namespace
