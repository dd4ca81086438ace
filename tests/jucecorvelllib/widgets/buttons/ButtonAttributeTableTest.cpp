/*
 * Drives a Button through its two name-based interfaces, the attribute table and the slots, and
 * checks the effect on the button's own getters. Attribute tests go through Get and Set, which
 * look a row up by name and call its getter or setter on the button. Slot tests fetch a typed
 * callable with GetSlotOf and invoke it. The typed signature has to be the one that the slot is
 * looked up with, so callers spell it out. Several results depend on state set earlier: the toggle
 * state, the width or the icon font.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

// Reads through the row's getter instead of a Button method, so the table's own wiring is under
// test.
AttributeValue Get(const Button& button, const std::string& name)
{
    return button.GetAttribute(name).getter(button);
}

// Writes through the row's setter; a value of the wrong kind may throw, as the text-active check
// below relies on.
void Set(Button& button, const std::string& name, const AttributeValue& value)
{
    button.GetAttribute(name).setter(button, value);
}

TEST(ButtonAttributeTableTest, TableIsTheButtonsAndKeepsTheBaseRows)
{
    Button button("b", true);
    const AttributesTable& table = button.GetAttributesTable();
    EXPECT_EQ(table.GetName(), "button");
    EXPECT_NE(table.FindEntry("x"), nullptr);
    EXPECT_NE(table.FindEntry("hover-color"), nullptr);
    // The second button is a temporary, but the addresses are compared before it is destroyed.
    // Equal addresses mean that the buttons share one table, so a row must keep its per-button
    // state in the button it is passed.
    EXPECT_EQ(&table, &Button("other", false).GetAttributesTable());
    EXPECT_EQ(table.GetEntry("icon-fontsize").defaultValue.ToDouble(), 14.0);
    // Here -1 means "not given"; the icon size test shows that it is not scaled with the width.
    EXPECT_EQ(table.GetEntry("icon-margin-before").defaultValue.ToDouble(), -1.0);
}

// Text values are wrapped in std::string because a bare literal is a pointer, which C++ converts
// to bool in preference to a class type.
struct RoundTrip
{
    const char* name;
    AttributeValue value;
};

TEST(ButtonAttributeTableTest, EachRowReadsBackWhatItsSetterStored)
{
    const std::vector<RoundTrip> rows = {
        {"istrigonmousedown", true},
        {"right-click-only", true},
        {"left-click-only", true},
        {"text-color-active", juce::Colour(0xFF102030)},
        {"text-active", std::string("On")},
        {"text-color-hover", juce::Colour(0xFF203040)},
        {"text-color-hover-active", juce::Colour(0xFF304050)},
        {"bg-active-color", juce::Colour(0xFF405060)},
        {"border-hover-color", juce::Colour(0xFF506070)},
        {"border-active-color", juce::Colour(0xFF607080)},
        {"border-hover-active-color", juce::Colour(0xFF708090)},
        {"hover-active-color", juce::Colour(0xFF8090A0)},
        {"hover-text", std::string("Hover")},
        {"is-icon", true},
        {"icon-text-active", std::string("B")},
        {"icon-font", std::string("NoSuchIcons.ttf")},
        {"vertical-icon", true},
        {"text-before-icon", true},
        {"switch-inactive-color", juce::Colour(0xFF90A0B0)},
        {"switch-border-thickness", 2.5},
        {"switch-border-color", juce::Colour(0xFFA0B0C0)},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A fresh button for each row keeps a value stored by one row from hiding a failure in
        // another.
        Button button("b", true);
        button.setSize(40, 20);
        Set(button, row.name, row.value);
        // Comparing the descriptions lets one check serve booleans, colours, numbers and text.
        EXPECT_EQ(Get(button, row.name).Describe(), row.value.Describe());
    }
}

TEST(ButtonAttributeTableTest, StateRowsReachTheButton)
{
    Button button("b", true);
    // The constructor's second argument is the latching state and "monostable" is its opposite, so
    // true reads back as false here and the button built with false reads as true below.
    EXPECT_FALSE(Get(button, "monostable").ToBool());
    Set(button, "monostable", true);
    EXPECT_FALSE(button.IsLatching());
    EXPECT_TRUE(Get(button, "monostable").ToBool());
    EXPECT_TRUE(Get(Button("m", false), "monostable").ToBool());

    // While the button is off the active text is stored but not displayed. Once it is on, setting
    // the text again changes what GetText returns without another toggle.
    Set(button, "text-active", std::string("On"));
    EXPECT_EQ(Get(button, "text-active").ToString(), "On");
    EXPECT_EQ(button.GetText(), "") << "not shown while off";
    button.SetToggleState(true);
    Set(button, "text-active", std::string("Lit"));
    EXPECT_EQ(button.GetText(), "Lit") << "shown at once while on";

    EXPECT_THROW(Set(button, "text-active", 3.0), std::exception);
}

TEST(ButtonAttributeTableTest, IconSizesAreStoredRelativeToTheWidth)
{
    Button button("b", true);
    button.setSize(40, 20);
    // At width 40 a size of 20 is kept as the ratio 0.5, so widening the button to 80 makes it
    // read 40.
    Set(button, "icon-fontsize", 20.0);
    EXPECT_FLOAT_EQ(Get(button, "icon-fontsize").ToFloat(), 20.0f);
    button.setSize(80, 20);
    EXPECT_FLOAT_EQ(Get(button, "icon-fontsize").ToFloat(), 40.0f);

    // The marker is exempt from scaling: at width 80 it would otherwise read -80.
    EXPECT_FLOAT_EQ(Get(button, "icon-margin-before").ToFloat(), -1.0f) << "not given stays -1";
    Set(button, "icon-margin-before", 8.0);
    // 8 / 80 = 0.1 is what the button stores; at width 160 that reads back as 16.
    EXPECT_FLOAT_EQ(button.GetIconAttributes().mMarginBefore, 0.1f);
    button.setSize(160, 20);
    EXPECT_FLOAT_EQ(Get(button, "icon-margin-before").ToFloat(), 16.0f);

    // With width 0 there is nothing to divide by, so the values are kept as given and the margins
    // are flagged as not relative.
    Button unsized("u", true);
    Set(unsized, "icon-fontsize", 12.0);
    EXPECT_FLOAT_EQ(unsized.GetIconAttributes().mFontSize, 12.0f);
    Set(unsized, "icon-margin-after", 5.0);
    EXPECT_FALSE(unsized.GetIconAttributes().mMarginsRelative);
    EXPECT_FLOAT_EQ(Get(unsized, "icon-margin-after").ToFloat(), 5.0f);
}

TEST(ButtonAttributeTableTest, IconTextShowsOnlyWithAnIconFont)
{
    Button plain("b", true);
    Set(plain, "icon-text", std::string("A"));
    EXPECT_EQ(plain.GetIconAttributes().mIconText, "A");
    // The text is stored even without a font, but it does not turn the button into an icon.
    EXPECT_FALSE(Get(plain, "is-icon").ToBool());

    Button icon("i", true);
    // The font name is in place before the text is set, and setting the text then switches the
    // icon form on.
    icon.GetIconAttributes().mFontName = "Icons.ttf";
    Set(icon, "icon-text", std::string("A"));
    EXPECT_TRUE(Get(icon, "is-icon").ToBool());
}

struct ToggleSlotCase
{
    const char* slot;
    // The lambda holds the real slot name and signature, since the slots take no argument, an int
    // or a double; the text in slot is just the trace label.
    std::function<void(Button&)> call;
    bool before;
    bool after;
};

TEST(ButtonSlotsTest, ToggleSlotsSetTheState)
{
    // The start state is the opposite of the expected one in each row, so a slot that does nothing
    // fails. Any nonzero integer tried switches on, the reversed slot switches on at 0, and the
    // middle is exclusive: 0.5 is off, 0.51 is on.
    const std::vector<ToggleSlotCase> cases = {
        {"SwitchOn", [](Button& b) { GetSlotOf<void()>(b, "SwitchOn")(); }, false, true},
        {"SwitchOff", [](Button& b) { GetSlotOf<void()>(b, "SwitchOff")(); }, true, false},
        {"InverseToggleState", [](Button& b) { GetSlotOf<void()>(b, "InverseToggleState")(); }, true, false},
        {"ChangeToggleState 2", [](Button& b) { GetSlotOf<void(int)>(b, "ChangeToggleState")(2); }, false, true},
        {"ChangeToggleState 0", [](Button& b) { GetSlotOf<void(int)>(b, "ChangeToggleState")(0); }, true, false},
        {"ChangeToggleStateReversed 0", [](Button& b) { GetSlotOf<void(int)>(b, "ChangeToggleStateReversed")(0); },
         false, true},
        {"ChangeToggleStateBasedOnMiddle 0.5",
         [](Button& b) { GetSlotOf<void(double)>(b, "ChangeToggleStateBasedOnMiddle")(0.5); }, true, false},
        {"ChangeToggleStateBasedOnMiddle 0.51",
         [](Button& b) { GetSlotOf<void(double)>(b, "ChangeToggleStateBasedOnMiddle")(0.51); }, false, true},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.slot);
        Button button("b", true);
        button.SetToggleState(row.before);
        row.call(button);
        EXPECT_EQ(button.GetToggleState(), row.after);
    }
}

TEST(ButtonSlotsTest, ColourTextIsOneHexadecimalNumber)
{
    // The whole text must be one hexadecimal number of at most 32 bits, with or without 0x. Six
    // digits leave the alpha byte at 0, so "ff0000" is a fully transparent red, not an opaque one.
    // A leading #, a word, empty text and a 33-bit number give the unset colour.
    const std::vector<std::pair<std::string, std::uint32_t>> cases = {
        {"80ff0000", 0x80FF0000u},
        {"0x1ff", 0x000001FFu},
        {"ff0000", 0x00FF0000u},
        {"#ff0000", Button::kUnsetColour},
        {"red", Button::kUnsetColour},
        {"", Button::kUnsetColour},
        {"1ffffffff", Button::kUnsetColour},
    };
    for (const auto& [text, argb] : cases)
    {
        Button button("b", true);
        GetSlotOf<void(const std::string&)>(button, "SetSwitchColor")(text);
        EXPECT_EQ(button.GetSwitchAttributes().mColour.getARGB(), argb) << text;
    }
}

TEST(ButtonSlotsTest, TextAndColourSlotsStoreTheirState)
{
    using Slot = void(const std::string&);
    Button button("b", true);
    GetSlotOf<Slot>(button, "SetTextInactive")("Off");
    EXPECT_EQ(button.GetText(), "Off");
    button.SetToggleState(true);
    GetSlotOf<Slot>(button, "SetTextActive")("On");
    EXPECT_EQ(button.GetText(), "On");
    EXPECT_EQ(button.GetActiveText(), "On");

    // The seven colours differ, so a slot that writes into a neighbour's field is caught.
    GetSlotOf<Slot>(button, "SetTextColorInactive")("ff010101");
    GetSlotOf<Slot>(button, "SetTextColorActive")("ff020202");
    GetSlotOf<Slot>(button, "SetTextColorHover")("ff030303");
    GetSlotOf<Slot>(button, "SetBackgroundColorInactive")("ff040404");
    GetSlotOf<Slot>(button, "SetBackgroundColorActive")("ff050505");
    GetSlotOf<Slot>(button, "SetBorderColorInactive")("ff060606");
    GetSlotOf<Slot>(button, "SetBorderColorActive")("ff070707");
    EXPECT_EQ(button.GetInactiveTextColour().getARGB(), 0xFF010101u);
    EXPECT_EQ(button.GetActiveTextColour().getARGB(), 0xFF020202u);
    EXPECT_EQ(button.GetHoverTextColour().getARGB(), 0xFF030303u);
    EXPECT_EQ(button.GetInactiveBackgroundColour().getARGB(), 0xFF040404u);
    EXPECT_EQ(button.GetActiveBackgroundColour().getARGB(), 0xFF050505u);
    EXPECT_EQ(button.GetInactiveBorderColour().getARGB(), 0xFF060606u);
    EXPECT_EQ(button.GetActiveBorderColour().getARGB(), 0xFF070707u);

    GetSlotOf<Slot>(button, "SetBackgroundColorHover")("ff080808");
    EXPECT_EQ(button.GetHoverDrawable().GetBackground().GetColour().getARGB(), 0xFF080808u);
    // A hover background makes the look depend on the mouse, so the slot also turns repainting on
    // mouse activity on. The colour with alpha 00 further down turns it off again.
    EXPECT_TRUE(button.IsRepaintingOnMouseActivity());
    EXPECT_EQ(button.GetHoverBackgroundColour().getARGB(), 0xFF080808u);
    GetSlotOf<Slot>(button, "SetBackgroundColorHover")("00ffffff");
    EXPECT_FALSE(button.IsRepaintingOnMouseActivity());
}

TEST(ButtonSlotsTest, SlotsAreCreatedOnFirstLookUp)
{
    Button button("b", true);
    button.GetIconAttributes().mFontName = "Icons.ttf";
    // HasSlot reports without creating; the look-up in the next statement is what adds the slot.
    EXPECT_FALSE(button.HasSlot("SetIconText"));
    GetSlotOf<void(const std::string&)>(button, "SetIconText")("A");
    EXPECT_TRUE(button.HasSlot("SetIconText"));
    EXPECT_EQ(button.GetIconAttributes().mIconText, "A");
    EXPECT_TRUE(button.GetIconAttributes().mIsIcon);

    // Sets the hovered state directly, with no mouse event involved.
    GetSlotOf<void(int)>(button, "DisplayHoverImage")(1);
    EXPECT_TRUE(button.IsHovered());
    GetSlotOf<void(int)>(button, "DisplayHoverImage")(0);
    EXPECT_FALSE(button.IsHovered());

    EXPECT_TRUE(static_cast<bool>(GetSlotOf<void(const std::string&)>(button, "SetText"))) << "base slots remain";
    RegistryEntry entry;
    // An unknown name is reported by the return value, not by an exception.
    EXPECT_FALSE(button.GetSlot("NoSuchSlot", entry));
}

} // namespace
