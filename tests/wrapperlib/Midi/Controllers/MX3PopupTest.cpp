/*
 * Runs a popup under a real browser component and compares the bytes it hands to a fake host with
 * complete expected payloads. A test builds the popup from a snippet of XML, then either
 * dispatches a controller event, calls a slot looked up by name or asks for a display. The fixture
 * owns the host and the browser, the browser owns the popups, and host.mDisplays is the shared
 * record that the checks read. Because that record accumulates, it is emptied before the step
 * under test.
 */
#include "tests/wrapperlib/Midi/Controllers/ControllerTreeTestSupport.h"

#include "basictools/xml_tools/XmlDocument.h"
#include "tests/wrapperlib/Midi/Controllers/ScreenTestSupport.h"
#include "wrapperlib/src/Midi/Controllers/MX3Browser.h"
#include "wrapperlib/src/Midi/Controllers/MX3Popup.h"

#include <memory>

namespace KeystrandTest
{
namespace
{

using MX3Format::Bytes;

class MX3PopupTest : public ControllerTreeTest
{
protected:
    void SetUp() override
    {
        ControllerTreeTest::SetUp();
        browser = std::make_unique<MX3Browser>("browser", host);
        browser->OnChildrenLoaded();
    }

    // The parsed document lives until this method returns, so the popup must have taken what it
    // needs from the XML by then. Children are loaded after the popup has joined the browser, and
    // the record is cleared last so that nothing sent while building, or while hiding the previous
    // case's popup, counts in the test.
    MX3Popup& AddPopup(const std::string& xml)
    {
        auto document = xml_tools::ParseString(xml, false);
        auto& popup = static_cast<MX3Popup&>(browser->AddChild(MX3Popup::Create(*document->mRoot, "popup", shared, host)));
        popup.OnChildrenLoaded();
        host.mDisplays.clear();
        return popup;
    }

    // The name goes in the first text and the value in the second, yet the popup shows them the
    // other way round: "Cutoff" with "440 Hz" puts "440 Hz" on the first line.
    static HWControllerEvent ParamEvent(std::uint8_t flag, const char* name, const char* value, std::int32_t value7)
    {
        HWControllerEvent event = HWControllerEvent::OfKind(HWControllerEvent::kParamDisplay);
        event.mFlag = flag;
        event.mText1 = name;
        event.mText2 = value;
        event.mValue7 = value7;
        return event;
    }
    static HWControllerEvent SplitEvent(std::uint8_t note, bool on)
    {
        HWControllerEvent event = HWControllerEvent::OfKind(HWControllerEvent::kSplitPoint);
        event.mNote = note;
        event.mFlag = on ? 1 : 0;
        return event;
    }
    static HWControllerEvent TransposeEvent(std::int32_t part, const char* text, bool transpose, std::int32_t amount)
    {
        HWControllerEvent event = HWControllerEvent::OfKind(HWControllerEvent::kPartSummary);
        event.mIndex = part;
        event.mText1 = text;
        event.mFlag = transpose ? 1 : 0;
        event.mValue7 = amount;
        return event;
    }

    Corvell::JuceCorvellLib::BasicShared shared;
    // Declared before the browser, so it is destroyed after it; the browser and its popups were
    // given this host by reference.
    FakeTreeHost host;
    std::unique_ptr<MX3Browser> browser;
};

// One row pairs the popup's XML with the event sent to it and the whole payload it must answer
// with.
struct PopupCase
{
    const char* label;
    const char* xml;
    HWControllerEvent event;
    Bytes expected;
};

// The colour text FF00FF00 reaches the payload as 1, 127, 1: channels shrink to seven bits, a zero
// channel is sent as 1, and the alpha is left out.
TEST_F(MX3PopupTest, EachEventTypeShowsItsEventOnce)
{
    // Limits to keep: 300 is clamped to 127, texts end at their first line feed, and note 200 has
    // no name, which leaves "Split " with its trailing space. For a transposition the sign of the
    // amount picks the last number: -1 gives 81, 0 gives 82 and 12 gives 83.
    const PopupCase cases[] = {
        { "a parameter value, flagged", R"(<p event-type="param-value"/>)", ParamEvent(1, "Cutoff", "440 Hz", 64),
          Frame({ 29, 0, "440 Hz", 0, 1, "Cutoff", 0, 2, 64, 0, 3, 1, 0, 4, 1, 127, 1, 0 }) },
        { "a parameter value, texts cut at their line feed", R"(<p event-type="param-value"/>)",
          ParamEvent(0, "Env\nAttack", "12\nms", 300), Frame({ 28, 0, "12", 0, 1, "Env", 0, 2, 127, 0, 3, 1, 0, 4, 1, 127, 1, 0 }) },
        { "the split point on C3", R"(<p event-type="split-point" text-l1="Split"/>)", SplitEvent(60, true),
          Frame({ 24, 0, "Split C3", 0, 1, 0, 0, 3, "ON", 0, 4, 0, 0 }) },
        { "a split note without a name", R"(<p event-type="split-point" text-l1="Split"/>)", SplitEvent(200, false),
          Frame({ 24, 0, "Split ", 0, 1, 0, 0, 3, "OFF", 0, 4, 0, 0 }) },
        { "part 2 transposed down", R"(<p event-type="transpose-event"/>)", TransposeEvent(2, "-1", true, -1),
          Frame({ 27, 0, "Part 2 - Transp", 0, 1, 0, 0, 3, "-1", 0, 4, 1, 0, 5, 21, 127, 67, 0, 6, 81, 0 }) },
        { "part 1 octave unchanged", R"(<p event-type="transpose-event"/>)", TransposeEvent(1, "0", false, 0),
          Frame({ 27, 0, "Part 1 - Oct", 0, 1, 0, 0, 3, "0", 0, 4, 1, 0, 5, 127, 60, 24, 0, 6, 82, 0 }) },
        { "part 2 an octave up", R"(<p event-type="transpose-event"/>)", TransposeEvent(2, "+12\nst", true, 12),
          Frame({ 27, 0, "Part 2 - Transp", 0, 1, 0, 0, 3, "+12", 0, 4, 1, 0, 5, 21, 127, 67, 0, 6, 83, 0 }) },
    };
    for (const PopupCase& c : cases)
    {
        MX3Popup& popup = AddPopup(c.xml);
        CallSlot<void(const std::string&)>(popup, "SetParamValueColor", std::string("FF00FF00"));
        EXPECT_TRUE(browser->DispatchEvent(c.event)) << c.label;
        EXPECT_EQ(host.mDisplays, std::vector<Bytes> { c.expected }) << c.label;
        ExpectSevenBit(host.mDisplays, c.label);

        // Once: a later display without a new event sends nothing.
        host.mDisplays.clear();
        popup.Display(true);
        EXPECT_TRUE(host.mDisplays.empty()) << c.label;
        // Popups pile up in the one browser, so each is hidden before the next case adds another
        // for the same kind of event.
        popup.SetVisible(false);
    }
}

// Calls HandleEvent on the popup itself, so the result is the popup's own answer and not that of
// the browser's routing.
TEST_F(MX3PopupTest, APopupTakesOnlyTheEventsOfItsType)
{
    struct Case
    {
        const char* xml;
        HWControllerEvent event;
        bool taken;
    };
    // The type name is matched with its case, so "Param-Value" takes nothing, and neither does a
    // popup without an event-type.
    const Case cases[] = {
        { R"(<p event-type="param-value"/>)", SplitEvent(60, true), false },
        { R"(<p event-type="split-point"/>)", ParamEvent(0, "a", "b", 1), false },
        { R"(<p event-type="transpose-event"/>)", HWControllerEvent::Button(0, true), false },
        { R"(<p/>)", ParamEvent(0, "a", "b", 1), false },
        { R"(<p event-type="Param-Value"/>)", ParamEvent(0, "a", "b", 1), false },
        { R"(<p event-type="split-point"/>)", SplitEvent(1, true), true },
    };
    for (const Case& c : cases)
    {
        MX3Popup& popup = AddPopup(c.xml);
        EXPECT_EQ(popup.HandleEvent(c.event), c.taken) << c.xml;
        EXPECT_EQ(host.mDisplays.size(), c.taken ? 1u : 0u) << c.xml;
        popup.SetVisible(false);
    }
}

TEST_F(MX3PopupTest, DisplayPopupShowsTheLinesOnce)
{
    MX3Popup& popup = AddPopup(R"(<p text-l1="Saved" text-l2="Preset"/>)");
    popup.Display(true);
    EXPECT_TRUE(host.mDisplays.empty());
    CallSlot<void()>(popup, "DisplayPopup");
    EXPECT_EQ(host.mDisplays, (std::vector<Bytes> { Frame({ 24, 0, "Saved", 0, 1, 0, 0, 3, "Preset", 0, 4, 0, 0 }) }));
    // No refresh is pending afterwards, so the single payload was sent directly by the slot and no
    // second one follows from the timer.
    EXPECT_FALSE(popup.isTimerRunning(SysexComponent::kRefreshTimerId));
}

// The text is read as hexadecimal: leading blanks and 0x are accepted and reading stops at the
// first other character, so "80ff0000zz" gives 0x80FF0000. Text without a digit, or a number
// beyond 32 bits such as the nine digits of "1FFFFFFFF", gives the fallback.
TEST_F(MX3PopupTest, ValueColoursFromText)
{
    struct Case
    {
        const char* text;
        std::uint32_t colour;
    };
    const Case cases[] = {
        { "FF00FF00", 0xFF00FF00u },  { "0x12", 0x12u },   { "  ff", 0xFFu },
        { "80ff0000zz", 0x80FF0000u }, { "zz", MX3Popup::kFallbackColour },
        { "", MX3Popup::kFallbackColour }, { "1FFFFFFFF", MX3Popup::kFallbackColour },
        { "FFFFFFFFFFFFFFFFFFFF", MX3Popup::kFallbackColour },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MX3Popup::ColourFromText(c.text), c.colour) << c.text;
}

} // namespace
} // namespace KeystrandTest
