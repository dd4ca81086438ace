/*
 * Sends button events, timer callbacks, slot calls and XML attributes to a hardware button and
 * checks its on/off state and the signals it emits. The fixture's factory sets the flags, loads
 * the button and then subscribes one journal to its signals, so the order between different
 * signals is checked as well. Long presses are simulated by calling the timer callback directly,
 * so no test has to wait. The later tests read the same settings from XML, with expressions and
 * names resolved through the shared build constants.
 */
#include "tests/wrapperlib/Midi/Controllers/ControllerTreeTestSupport.h"

#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/XmlDocument.h"

#include <memory>

namespace KeystrandTest
{
namespace
{

enum class Step
{
    Press,
    Release,
    LongPressTimer,
    OtherButtonRelease,
    SoftConnect
};

// An empty index builds a button that matches no hardware button. The signals are listed in the
// order they are sent, and the last field is the state after all steps.
struct ButtonCase
{
    const char* label;
    std::optional<std::uint32_t> index;
    bool monostable;
    bool actionOnLongPress;
    std::vector<Step> steps;
    std::vector<std::string> signals;
    bool on;
};

class SysexButtonTest : public ControllerTreeTest
{
protected:
    // Loading comes before any event because a component that is not loaded takes none. The
    // subscriptions are made anew for each button, since the signals belong to the object.
    std::unique_ptr<SysexButton> MakeButton(const ButtonCase& c)
    {
        auto button = std::make_unique<SysexButton>("button", c.index);
        button->SetMonostable(c.monostable);
        button->SetActionOnLongPress(c.actionOnLongPress);
        button->OnChildrenLoaded();
        journal.Void(*button, "ToggleOn");
        journal.Void(*button, "ToggleOff");
        journal.Int(*button, "ToggleStatus");
        journal.Int(*button, "ButtonPressed");
        journal.Void(*button, "ButtonLongPressed");
        return button;
    }

    SignalJournal journal;
};

TEST_F(SysexButtonTest, EventsAndTheSignalsTheyEmit)
{
    using enum Step;
    // The toggle belongs to the release: a press reports ButtonPressed(1), and the release changes
    // the state before it reports ButtonPressed(0). A monostable button goes on and off again
    // within that one release. With action-on-long-press, the timer firing marks the coming
    // release so that it does not toggle; the mark lasts for that one click, and the next click
    // toggles again.
    const ButtonCase cases[] = {
        { "a press and a release toggle on", 4u, false, false, { Press, Release },
          { "ButtonPressed(1)", "ToggleStatus(1)", "ToggleOn", "ButtonPressed(0)" }, true },
        { "a second click toggles off", 4u, false, false, { Press, Release, Press, Release },
          { "ButtonPressed(1)", "ToggleStatus(1)", "ToggleOn", "ButtonPressed(0)", "ButtonPressed(1)", "ToggleStatus(0)",
            "ToggleOff", "ButtonPressed(0)" },
          false },
        { "a monostable button pulses on release", 4u, true, false, { Press, Release },
          { "ButtonPressed(1)", "ToggleStatus(1)", "ToggleOn", "ToggleStatus(0)", "ToggleOff", "ButtonPressed(0)" },
          false },
        { "a long press with action-on-long-press does not toggle", 4u, false, true, { Press, LongPressTimer, Release },
          { "ButtonPressed(1)", "ButtonLongPressed", "ButtonPressed(0)" }, false },
        { "a long press without it still toggles", 4u, false, false, { Press, LongPressTimer, Release },
          { "ButtonPressed(1)", "ButtonLongPressed", "ToggleStatus(1)", "ToggleOn", "ButtonPressed(0)" }, true },
        { "the click after a suppressed one toggles again", 4u, false, true,
          { Press, LongPressTimer, Release, Press, Release },
          { "ButtonPressed(1)", "ButtonLongPressed", "ButtonPressed(0)", "ButtonPressed(1)", "ToggleStatus(1)",
            "ToggleOn", "ButtonPressed(0)" },
          true },
        { "another button's events are not taken", 4u, false, false, { OtherButtonRelease }, {}, false },
        { "other kinds are not taken", 4u, false, false, { SoftConnect }, {}, false },
        { "a button without an index takes no events", std::nullopt, false, false, { Press, Release }, {}, false },
    };
    for (const ButtonCase& c : cases)
    {
        // A fresh button per row starts off with no suppressed release pending, so rows can be
        // reordered or removed freely.
        auto button = MakeButton(c);
        for (Step step : c.steps)
        {
            switch (step)
            {
            // The return value is left unchecked because the row without an index runs through
            // here too, and that button does not take the event.
            case Press: button->DispatchEvent(HWControllerEvent::Button(4, true)); break;
            case Release: button->DispatchEvent(HWControllerEvent::Button(4, false)); break;
            case LongPressTimer: button->timerCallback(SysexButton::kLongPressTimerId); break;
            case OtherButtonRelease: EXPECT_FALSE(button->DispatchEvent(HWControllerEvent::Button(5, false))) << c.label; break;
            case SoftConnect: EXPECT_FALSE(button->DispatchEvent(HWControllerEvent::OfKind(HWControllerEvent::kSoftConnect))) << c.label; break;
            }
        }
        EXPECT_EQ(journal.Take(), c.signals) << c.label;
        EXPECT_EQ(button->IsOn(), c.on) << c.label;
    }
}

// Both events are taken by a button with index 0, so 0 is a real index and must not be treated as
// "none".
TEST_F(SysexButtonTest, APressStartsTheLongPressTimerAndTheReleaseStopsIt)
{
    SysexButton button("button", 0u);
    button.OnChildrenLoaded();
    EXPECT_TRUE(button.DispatchEvent(HWControllerEvent::Button(0, true)));
    EXPECT_TRUE(button.isTimerRunning(SysexButton::kLongPressTimerId));
    EXPECT_TRUE(button.DispatchEvent(HWControllerEvent::Button(0, false)));
    EXPECT_FALSE(button.isTimerRunning(SysexButton::kLongPressTimerId));

    // The long-press timer fires once: the callback stops it.
    button.DispatchEvent(HWControllerEvent::Button(0, true));
    button.timerCallback(SysexButton::kLongPressTimerId);
    EXPECT_FALSE(button.isTimerRunning(SysexButton::kLongPressTimerId));
}

TEST_F(SysexButtonTest, ThePressSlotSetsTheStateAndNotifiesOnlyWhenAsked)
{
    struct Case
    {
        int state;
        int notify;
        std::vector<std::string> signals;
        bool on;
    };
    // The rows run in sequence on one button, each starting from the state the previous row left.
    // Any non-zero state means on, so 5 switches on, and any non-zero notify asks for signals, so
    // 2 does. The second row asks for signals but gets none because the state does not change.
    const Case steps[] = {
        { 1, 1, { "ToggleStatus(1)", "ToggleOn" }, true },
        { 1, 1, {}, true }, // unchanged: nothing
        { 0, 0, {}, false },
        { 5, 0, {}, true },
        { 0, 2, { "ToggleStatus(0)", "ToggleOff" }, false },
    };
    auto button = MakeButton({ "", 1u, false, false, {}, {}, false });
    for (const Case& c : steps)
    {
        CallSlot<void(int, int)>(*button, "Press", c.state, c.notify);
        EXPECT_EQ(journal.Take(), c.signals) << c.state << "," << c.notify;
        EXPECT_EQ(button->IsOn(), c.on) << c.state << "," << c.notify;
    }
}

// A colour without alpha is stored as opaque, so "#00FF00" becomes 0xFF00FF00. A malformed value
// throws before anything is stored, leaving the previous colour in force, while an empty text
// removes the colour.
TEST_F(SysexButtonTest, ActiveTextAndColourSlots)
{
    SysexButton button("button", 1u);
    CallSlot<void(const std::string&)>(button, "SetTextActive", "ON");
    EXPECT_EQ(button.GetActiveText(), "ON");
    CallSlot<void(const std::string&)>(button, "SetColorActive", "#00FF00");
    EXPECT_TRUE(button.HasActiveColour());
    EXPECT_EQ(button.GetActiveColour(), 0xFF00FF00u);
    EXPECT_THROW(CallSlot<void(const std::string&)>(button, "SetColorActive", "#12"), Corvell::CException);
    EXPECT_EQ(button.GetActiveColour(), 0xFF00FF00u);
    CallSlot<void(const std::string&)>(button, "SetColorActive", "");
    EXPECT_FALSE(button.HasActiveColour());
}

// The child is loaded and the display is recursive, so it would render if the button passed the
// call on. The button stops the recursion at itself.
TEST_F(SysexButtonTest, AButtonDisplaysNoChildren)
{
    std::vector<std::string> renders;
    SysexButton button("button", 1u);
    button.OnChildrenLoaded();
    button.AddChild(std::make_unique<RenderingComponent>("inside", renders)).OnChildrenLoaded();
    button.Display(true);
    EXPECT_TRUE(renders.empty());
}

} // namespace
} // namespace KeystrandTest

namespace KeystrandTest
{
namespace
{

// An absent active colour means the button must report none. Where no index is expected, the index
// reads as 0, so HasIndex() is what tells that apart from a real index 0.
struct AttributeCase
{
    const char* label;
    const char* xml;
    bool componentHasColour;
    bool hasIndex;
    std::uint32_t index;
    const char* activeText;
    std::optional<std::uint32_t> activeColour;
    bool monostable;
    bool actionOnLongPress;
};

TEST_F(SysexButtonTest, ReadsItsAttributesWithTheBuildConstants)
{
    Corvell::JuceCorvellLib::BasicShared shared;
    shared.mNumericConstants["FIRST"] = 2.0;
    shared.mNumericConstants["ON"] = 1.0;
    shared.mTextConstants["LABEL"] = "liked";
    // With FIRST set to 2, the expression "FIRST + 1" gives index 3, and LABEL resolves to
    // "liked". Without an active text or colour the button takes over its normal ones; the first
    // row has neither colour, so it ends with no active colour at all.
    const AttributeCase cases[] = {
        { "an index expression and a text constant", R"(<button index="FIRST + 1" text-active="LABEL"/>)", false, true, 3,
          "liked", std::nullopt, false, false },
        { "defaults: the text and colour the button has", "<button/>", true, false, 0, "base", 0xFF112233u, false, false },
        { "an active colour and both flags", R"(<button color-active="#00FF00" monostable="1" action-on-long-press="true"/>)",
          true, false, 0, "base", 0xFF00FF00u, true, true },
        { "flags named by constants", R"(<button monostable="ON" action-on-long-press="0"/>)", true, false, 0, "base",
          0xFF112233u, true, false },
    };
    for (const AttributeCase& c : cases)
    {
        auto document = xml_tools::ParseString(c.xml, false);
        SysexButton button("button");
        // The normal text and colour are set before the attributes are read, because the active
        // ones fall back to them during that reading.
        button.SetText("base");
        if (c.componentHasColour)
            button.SetColour(0xFF112233u);
        button.ReadAttributes(*document->mRoot, shared);
        EXPECT_EQ(button.HasIndex(), c.hasIndex) << c.label;
        EXPECT_EQ(button.GetIndex(), c.index) << c.label;
        EXPECT_EQ(button.GetActiveText(), c.activeText) << c.label;
        EXPECT_EQ(button.HasActiveColour(), c.activeColour.has_value()) << c.label;
        if (c.activeColour)
        {
            EXPECT_EQ(button.GetActiveColour(), *c.activeColour) << c.label;
        }
        button.OnChildrenLoaded();
        button.DispatchEvent(HWControllerEvent::Button(static_cast<std::int32_t>(c.index), true));
        button.timerCallback(SysexButton::kLongPressTimerId);
        button.DispatchEvent(HWControllerEvent::Button(static_cast<std::int32_t>(c.index), false));
        // What the flags do to a long click: suppressed, pulsed (ends off) or toggled on.
        EXPECT_EQ(button.IsOn(), c.hasIndex && !c.monostable && !c.actionOnLongPress) << c.label;
    }
}

// Reading a description without the flags must not reset them to false. The short click shows it
// for monostable: the release gives ToggleOn and then ToggleOff, where a reset flag would have
// given ToggleOn alone.
TEST_F(SysexButtonTest, FlagsThatAreAbsentKeepTheirValues)
{
    Corvell::JuceCorvellLib::BasicShared shared;
    auto document = xml_tools::ParseString("<button index=\"0\"/>", false);
    SysexButton button("button");
    button.SetMonostable(true);
    button.SetActionOnLongPress(true);
    button.ReadAttributes(*document->mRoot, shared);
    button.OnChildrenLoaded();
    SignalJournal log;
    log.Void(button, "ToggleOn");
    log.Void(button, "ToggleOff");
    button.DispatchEvent(HWControllerEvent::Button(0, true));
    button.DispatchEvent(HWControllerEvent::Button(0, false));
    EXPECT_EQ(log.Take(), (std::vector<std::string> { "ToggleOn", "ToggleOff" }));
}

TEST_F(SysexButtonTest, RefusesIndexesADeviceCannotSend)
{
    Corvell::JuceCorvellLib::BasicShared shared;
    // One value for each way an index can fail: below zero, above the largest 32-bit value
    // (4294967295), an expression with no numeric result, and a name the empty constants do not
    // define. The index stays unset after the throw, so a failed read leaves no half-made button
    // behind.
    for (const char* xml : { R"(<button index="-1"/>)", R"(<button index="5000000000"/>)", R"(<button index="0/0"/>)",
                             R"(<button index="UNKNOWN"/>)" })
    {
        auto document = xml_tools::ParseString(xml, false);
        SysexButton button("button");
        EXPECT_THROW(button.ReadAttributes(*document->mRoot, shared), Corvell::CException) << xml;
        EXPECT_FALSE(button.HasIndex()) << xml;
    }
}

} // namespace
} // namespace KeystrandTest
