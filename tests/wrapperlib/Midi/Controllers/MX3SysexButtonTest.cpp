/*
 * Tests the buttons of the screen at three levels: the payload for a style, icon and state; a back
 * button that only mirrors events; and buttons bound to a parameter. The buttons hang under a test
 * browser, which owns them, routes events to them and, through the fake host, records what they
 * send. For the bound buttons a fake parameter host stores each edit and passes it through a real
 * notifier, so a change made by the button also comes back to it. Signals land in a journal,
 * parameter calls and value texts in lists, and the tests compare or clear these between steps.
 * Edits made on a second thread are taken over when the message thread is drained.
 */
#include "tests/wrapperlib/Midi/Controllers/ControllerTreeTestSupport.h"

#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/XmlDocument.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MessageThreadDrain.h"
#include "tests/wrapperlib/Midi/Controllers/ScreenTestSupport.h"
#include "wrapperlib/src/Midi/Controllers/IControlledParamHost.h"
#include "wrapperlib/src/Midi/Controllers/MX3Format.h"
#include "wrapperlib/src/Midi/Controllers/MX3BackButton.h"
#include "wrapperlib/src/Midi/Controllers/MX3SysexButton.h"
#include "wrapperlib/src/Midi/Controllers/MX3SysexButtonControlled.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/ParamInterface.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/Params/ParameterNotifier.h"

#include <map>
#include <memory>
#include <thread>

namespace KeystrandTest
{
namespace
{

using MX3Format::Bytes;

/** A button tree under a browser root whose payloads the host records. */
class MX3ButtonTest : public ControllerTreeTest
{
protected:
    void SetUp() override
    {
        ControllerTreeTest::SetUp();
        browser = std::make_unique<TestBrowser>("browser", host);
        browser->OnChildrenLoaded();
    }

    // Ownership passes to the browser, so the returned reference is valid until the browser is
    // destroyed. The button joins the tree before its children are loaded, and the cast restores
    // the type that AddChild returns as a base.
    template <typename Button>
    Button& Attach(std::unique_ptr<Button> button)
    {
        auto& attached = static_cast<Button&>(browser->AddChild(std::move(button)));
        attached.OnChildrenLoaded();
        return attached;
    }

    // Text and colour are set before the attributes are read. Without a colour SetColour is not
    // called at all, which is a different state from any colour value: the payload then carries no
    // colour bytes.
    MX3SysexButton& AddButton(const std::string& xml, const std::string& text = {},
                              std::optional<std::uint32_t> colour = std::nullopt)
    {
        auto button = std::make_unique<MX3SysexButton>("button");
        button->SetText(text);
        if (colour)
            button->SetColour(*colour);
        auto document = xml_tools::ParseString(xml, false);
        button->ReadAttributes(*document->mRoot, shared);
        return Attach(std::move(button));
    }

    /** The payloads of one display of `component`, sent at once. */
    std::vector<Bytes> DisplayOnce(SysexComponent& component)
    {
        host.mDisplays.clear();
        component.stopTimer(SysexComponent::kRefreshTimerId);
        component.Display(false);
        // Hands over the record and leaves it empty, so a later check of host.mDisplays sees only
        // what was sent after this display.
        return std::exchange(host.mDisplays, {});
    }

    Corvell::JuceCorvellLib::BasicShared shared;
    FakeTreeHost host;
    std::unique_ptr<TestBrowser> browser;
    SignalJournal journal;
};

// The colour is optional so that a row can tell "none set" from a colour.
struct FrameCase
{
    const char* label;
    const char* xml;
    const char* text;
    std::optional<std::uint32_t> colour;
    bool on;
    Bytes expected;
};

// The first byte is the index plus one, so index 7 sends 8. A known icon selects the icon form,
// which carries no caption; without one the caption form is sent, even when the icon name is
// merely misspelt.
TEST_F(MX3ButtonTest, SendsItsIconOrCaptionFormForItsStyleAndState)
{
    // Active values replace the plain ones when the button is on, but an empty active caption or a
    // missing color-active falls back to the plain one. Captions stop at 10 bytes, so
    // "ABCDEFGHIJKLMN" ends at J. The 0xF7 in the masked caption matters most: unmasked, that byte
    // would end a MIDI system exclusive message early; it is sent as 0x77.
    const FrameCase cases[] = {
        { "an icon without an active icon, off", R"(<b index="0" icon="edit"/>)", "Edit", std::nullopt, false,
          { 1, 0, 10, 0, 2, 0, 0, 3, 24, 0 } },
        { "the same icon when on, and no caption", R"(<b index="0" icon="edit"/>)", "Edit", std::nullopt, true,
          { 1, 0, 12, 0, 2, 0, 0, 3, 24, 0 } },
        { "an active icon when on", R"(<b index="7" style="on" icon="validate" icon-active="delete"/>)", "", std::nullopt,
          true, { 8, 0, 11, 0, 2, 0, 0, 3, 16, 0 } },
        { "the icon form with the off colour", R"(<b index="4" icon="search" color-active="#FF0000"/>)", "",
          0xFF00FF00u, false, { 5, 0, 10, 0, 2, 1, 0, 3, 22, 0, 4, 1, 127, 1, 0 } },
        { "an active three-letter caption without icon or colour", R"(<b index="2" style="active"/>)", "ABC",
          std::nullopt, true, { 3, 0, 3, 0, 1, 1, 0, 2, 0, 0, 5, 'A', 'B', 'C', 0, 6, 0 } },
        { "the same caption off", R"(<b index="2" style="active"/>)", "ABC", std::nullopt, false,
          { 3, 0, 2, 0, 1, 1, 0, 2, 0, 0, 5, 'A', 'B', 'C', 0, 6, 0 } },
        { "a caption of 14 characters is cut to 10 bytes", R"(<b index="1"/>)", "ABCDEFGHIJKLMN", std::nullopt, false,
          { 2, 0, 1, 0, 1, 1, 0, 2, 0, 0, 5, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 0, 6, 0 } },
        { "the active caption and colour when on", R"(<b index="1" text-active="ON" color-active="#FF0000"/>)", "OFF",
          0xFF00FF00u, true, { 2, 0, 1, 0, 1, 1, 0, 2, 1, 0, 4, 127, 1, 1, 0, 5, 'O', 'N', 0, 6, 0 } },
        { "the plain caption when the active one is empty", R"(<b index="1" style="folded"/>)", "OFF", std::nullopt,
          true, { 2, 0, 6, 0, 1, 1, 0, 2, 0, 0, 5, 'O', 'F', 'F', 0, 6, 0 } },
        { "a colour without color-active is the active colour too", R"(<b index="3"/>)", "", 0xFF0000FFu, true,
          { 4, 0, 1, 0, 1, 0, 0, 2, 1, 0, 4, 1, 1, 127, 0, 5, 0, 6, 0 } },
        { "texts with bytes above 0x7F are masked", R"(<b index="5"/>)", "\xF7\xC3\xA9t\xC3\xA9", std::nullopt, false,
          { 6, 0, 1, 0, 1, 1, 0, 2, 0, 0, 5, 0x77, 0x43, 0x29, 't', 0x43, 0x29, 0, 6, 0 } },
        { "an unknown icon name gives the caption form", R"(<b index="6" icon="Edit"/>)", "X", std::nullopt, false,
          { 7, 0, 1, 0, 1, 1, 0, 2, 0, 0, 5, 'X', 0, 6, 0 } },
    };
    for (const FrameCase& c : cases)
    {
        // Buttons of earlier rows remain in the browser, some with the same index. That does no
        // harm here, as each one is displayed directly and not through an event.
        MX3SysexButton& button = AddButton(c.xml, c.text, c.colour);
        button.SetState(c.on, false);
        const std::vector<Bytes> frames = DisplayOnce(button);
        EXPECT_EQ(frames, std::vector<Bytes> { c.expected }) << c.label;
        ExpectSevenBit(frames, c.label);
    }
}

// Style names are case-sensitive: "Folded" gets the codes of a button without a style. An icon
// changes the codes of the empty style and of "on", while "folded" keeps 4 and 6 with or without
// one.
TEST_F(MX3ButtonTest, StyleCodesFollowStyleIconAndState)
{
    struct Case
    {
        const char* style;
        bool icon;
        std::uint8_t off;
        std::uint8_t on;
    };
    const Case cases[] = {
        { "", true, 10, 12 },         { "", false, 1, 1 },
        { "folded", false, 4, 6 },    { "active", false, 2, 3 },
        { "active-tab", false, 5, 7 }, { "active-tab-colored", false, 5, 6 },
        { "on", true, 11, 11 },       { "on", false, 3, 3 },
        { "Folded", false, 1, 1 },    { "folded", true, 4, 6 },
    };
    for (const Case& c : cases)
    {
        const std::string xml = std::string("<b style=\"") + c.style + "\"" + (c.icon ? " icon=\"edit\"" : "") + "/>";
        MX3SysexButton& button = AddButton(xml);
        // Read before any SetState, so this also shows that a new button starts off.
        EXPECT_EQ(button.GetStyleCode(), c.off) << xml;
        button.SetState(true, false);
        EXPECT_EQ(button.GetStyleCode(), c.on) << xml;
    }
}

// The clearing payload is the button's first byte, here 6 + 1 = 7, followed by zeros. It must
// leave directly, since a display deferred to the refresh timer would come from a button that is
// already hidden.
TEST_F(MX3ButtonTest, HidingClearsTheButtonsArea)
{
    MX3SysexButton& button = AddButton(R"(<b index="6"/>)", "X");
    host.mDisplays.clear();
    button.SetVisible(false);
    EXPECT_EQ(host.mDisplays, (std::vector<Bytes> { { 7, 0, 0, 0 } }));
    EXPECT_FALSE(button.isTimerRunning(SysexComponent::kRefreshTimerId));

    // Hidden with its parent too.
    button.SetVisible(true);
    host.mDisplays.clear();
    browser->SetVisible(false);
    EXPECT_EQ(host.mDisplays, (std::vector<Bytes> { { 7, 0, 0, 0 } }));
}

// Covers a button with no index and one whose index is too high. Both display nothing, and the
// second also sends no clearing payload when it is hidden.
TEST_F(MX3ButtonTest, ButtonsWithoutAScreenIndexSendNothing)
{
    // Created before the buttons, so that it is already capturing when InitAfterAllLoaded reports
    // the bad index.
    LogCapture log({ "midi debug" });
    MX3SysexButton& none = AddButton("<b/>", "X");
    MX3SysexButton& beyond = AddButton(R"(<b index="11"/>)", "X");
    beyond.InitAfterAllLoaded(NoRegistry());
    EXPECT_TRUE(log.HasLine("midi", "error",
                            "[MX3SysexButton] Index assignment must be within 1..8 (inclusive) (title=button)"))
        << log.AllLines();
    EXPECT_TRUE(DisplayOnce(none).empty());
    // Type 12 would be another screen message.
    EXPECT_TRUE(DisplayOnce(beyond).empty());
    beyond.SetVisible(false);
    EXPECT_TRUE(host.mDisplays.empty());
    beyond.SetVisible(true);
    // It still takes its events.
    EXPECT_TRUE(browser->DispatchEvent(HWControllerEvent::Button(11, false)));
    EXPECT_TRUE(beyond.IsOn());
}

// The back button's state follows the browser-back event, not its own index: a Button event for
// index 3 is refused although the XML gives it that index.
TEST_F(MX3ButtonTest, TheBackButtonMirrorsBackEventsAndSendsNothing)
{
    auto document = xml_tools::ParseString(R"(<b index="3" monostable="0"/>)", false);
    MX3BackButton& back = Attach(MX3BackButton::Create(*document->mRoot, "back", shared));
    journal.Void(back, "ToggleOn");
    journal.Void(back, "ToggleOff");
    journal.Int(back, "ToggleStatus");
    struct Case
    {
        HWControllerEvent event;
        bool taken;
        std::vector<std::string> signals;
        bool on;
    };
    // Index 1 means pressed; the other event keeps its default index and counts as released.
    HWControllerEvent pressed = HWControllerEvent::OfKind(HWControllerEvent::kBrowserBack);
    pressed.mIndex = 1;
    const HWControllerEvent released = HWControllerEvent::OfKind(HWControllerEvent::kBrowserBack);
    // The rows run in order on one button. The second press is taken but raises no signal because
    // the state does not change, and each real change reports ToggleStatus before ToggleOn or
    // ToggleOff.
    const Case cases[] = {
        { pressed, true, { "ToggleStatus(1)", "ToggleOn" }, true },
        { pressed, true, {}, true },
        { HWControllerEvent::Button(3, false), false, {}, true },
        { released, true, { "ToggleStatus(0)", "ToggleOff" }, false },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(back.DispatchEvent(c.event), c.taken);
        EXPECT_EQ(journal.Take(), c.signals);
        EXPECT_EQ(back.IsOn(), c.on);
    }
    EXPECT_TRUE(DisplayOnce(back).empty());
    EXPECT_TRUE(host.mDisplays.empty());
}

//==============================================================================
// Buttons bound to a parameter

struct FakeParam : ParamInterface
{
    ParamValue mValue { 0.0f };
    std::string mName;
    std::uint32_t mId = 0;

    const ParamValue& GetValue() const noexcept override { return mValue; }
    const std::string& GetName() const noexcept override { return mName; }
    std::uint32_t GetId() const noexcept override { return mId; }
    float GetDefaultValue() const noexcept override { return 0.0f; }
    bool IsDiscrete() const noexcept override { return false; }
    std::int64_t GetNbValues() const noexcept override { return 0; }
};

/** The controller's parameters over a real notifier: edits are recorded, stored and notified
    at once, as on the message thread. */
class FakeParamHost : public IControlledParamHost, public IParamManager
{
public:
    // Id 7 is the one parameter that exists. Asking for another interface throws, while asking for
    // another descriptor yields a fallback.
    FakeParamHost()
    {
        mParams[7].mId = 7;
        mParams[7].mName = "Cutoff";
        mDescriptors[7].mUnit = "Hz";
        mDescriptors[7].mDefaultValue = ParamValue(0.5f);
    }

    // The value is stored before the listeners are told, so one that reads the parameter back
    // during the notification finds the new value. The notification runs on the calling thread,
    // which is how tests imitate a change from elsewhere. An unknown id throws from at().
    void Edit(std::uint32_t id, float value)
    {
        mParams.at(id).mValue = ParamValue(value);
        mNotifier.Notify(id, ParamValue(value), 0);
    }

    IParamManager& GetParamManager() override { return *this; }
    // Recorded only: the parameter does not move and nobody is notified, so the value is the same
    // after an encoder turn.
    void ApplyRelativeParamChange(std::uint32_t id, std::int32_t steps) override
    {
        mCalls.push_back("Relative(" + std::to_string(id) + "," + std::to_string(steps) + ")");
    }

    ParamInterface& GetParamInterface(std::uint32_t id) override
    {
        const auto found = mParams.find(id);
        if (found == mParams.end())
            throw std::out_of_range("ParamInterface " + std::to_string(id) + " not found");
        return found->second;
    }
    // The lookup comes first, so an unknown id throws before anything is registered.
    ParamInterface& AddParamListener(std::uint32_t id, IParamListener* listener) override
    {
        auto& param = GetParamInterface(id);
        IParamListener::RegisterWith(mNotifier, id, listener, false);
        return param;
    }
    // Controller bookkeeping plays no part in these tests: the same number is returned to
    // everyone, and the begin and end of an edit are ignored.
    std::uint32_t RegisterController(std::uint32_t, IParamListener*) override { return 20; }
    void UnregisterController(std::uint32_t, IParamListener*) override {}
    void BeginEdit(std::uint32_t, std::uint32_t) override {}
    void EndEdit(std::uint32_t, std::uint32_t) override {}
    // Notifies before it returns, so the button hears its own change while still inside its call.
    // A button that answered such an echo with another edit would show up as extra entries in
    // mCalls. Values are written by std::to_string with six decimals, hence "Set(7,0.000000)".
    bool SetParamValueFromAnyThread(std::uint32_t, std::uint32_t id, const ParamValue& value) override
    {
        mCalls.push_back("Set(" + std::to_string(id) + "," + std::to_string(value.GetFloat()) + ")");
        Edit(id, value.GetFloat());
        return true;
    }
    const ParameterDescriptor& GetParamDescriptor(std::uint32_t id) const override
    {
        // Static, because the method returns a reference that must outlive the call.
        static const ParameterDescriptor fallback;
        const auto found = mDescriptors.find(id);
        return found == mDescriptors.end() ? fallback : found->second;
    }

    // The real class, so listener registration, removal and the hand-over between threads are
    // exercised and not imitated.
    ParameterNotifier mNotifier;
    std::map<std::uint32_t, FakeParam> mParams;
    std::map<std::uint32_t, ParameterDescriptor> mDescriptors;
    std::vector<std::string> mCalls;
};

// Adds the parameter host and a record of value texts to the button fixture.
class MX3ControlledButtonTest : public MX3ButtonTest
{
protected:
    // Follows the order of a real build: create, attach, then initialise once the tree is
    // complete. The journal and the value signal are connected last, so whatever the button emits
    // during its start is not recorded.
    MX3SysexButtonControlled& AddControlled(const std::string& xml, const std::string& text = {})
    {
        auto document = xml_tools::ParseString(xml, false);
        auto button = MX3SysexButtonControlled::Create(*document->mRoot, "cutoff", params, shared, Resolve);
        button->SetText(text);
        MX3SysexButtonControlled& attached = Attach(std::move(button));
        attached.InitAfterAllLoaded(NoRegistry());
        journal.Void(attached, "ToggleOn");
        journal.Void(attached, "ToggleOff");
        journal.Void(attached, "ResetControl");
        ConnectValueText(attached);
        return attached;
    }

    // A separate void function because ASSERT_TRUE returns from the enclosing function without a
    // value, which AddControlled, returning a reference, could not do.
    void ConnectValueText(MX3SysexButtonControlled& button)
    {
        RegistryEntry entry;
        ASSERT_TRUE(button.GetSignal("SendParamValueAndIndex", entry));
        // The cast must name the exact signal type, otherwise boost::any_cast throws. Each text is
        // stored with its index, for example "0.500 Hz@3".
        mValueConnection = boost::any_cast<boost::signals2::signal<void(const std::string&, int)>*>(entry.value)->connect(
            [this](const std::string& text, int index) { valueTexts.push_back(text + "@" + std::to_string(index)); });
    }

    // Stands in for the name lookup: "Cutoff" gives 7, and other names give kNoParamId, which
    // makes Create throw.
    static std::uint32_t Resolve(const std::string& name) { return name == "Cutoff" ? 7u : kNoParamId; }

    FakeParamHost params;
    std::vector<std::string> valueTexts;
    // Disconnects when it is destroyed or assigned again, so the lambda holding this is not called
    // after the fixture has let go of it.
    boost::signals2::scoped_connection mValueConnection;
};

// With param-control-state the parameter and the on state are one: 0.7 switches the button on,
// switching it off writes 0 and switching it on writes 1. One press gives one Set and one
// ToggleOff, so the echo of the button's own edit causes no second round.
TEST_F(MX3ControlledButtonTest, WithParamControlStateTheButtonIsTheParameter)
{
    MX3SysexButtonControlled& button = AddControlled(R"(<b index="2" param="Cutoff" param-control-state="1"/>)", "Sync");
    params.Edit(7, 0.7f);
    EXPECT_TRUE(button.IsOn());
    EXPECT_EQ(journal.Take(), (std::vector<std::string> { "ToggleOn" }));
    EXPECT_TRUE(params.mCalls.empty()); // the value already says on

    // Pressing the button off sets the parameter to 0.
    browser->DispatchEvent(HWControllerEvent::Button(2, true));
    browser->DispatchEvent(HWControllerEvent::Button(2, false));
    EXPECT_FALSE(button.IsOn());
    EXPECT_EQ(params.mCalls, (std::vector<std::string> { "Set(7,0.000000)" }));
    EXPECT_EQ(journal.Take(), (std::vector<std::string> { "ToggleOff" }));

    // It shows no value text, and the encoder is not its.
    EXPECT_EQ(DisplayOnce(button), (std::vector<Bytes> { { 3, 0, 1, 0, 1, 1, 0, 2, 0, 0, 5, 'S', 'y', 'n', 'c', 0, 6, 0 } }));
    params.mCalls.clear();
    // The false suppresses the signals, not the parameter: the edit to 1 is still made. The
    // encoder turn that follows adds no call, which shows that being on does not give this kind of
    // button the encoder.
    button.SetState(true, false);
    HWControllerEvent turn = HWControllerEvent::OfKind(HWControllerEvent::kBrowsePreset);
    turn.mIndex = 1;
    EXPECT_FALSE(browser->DispatchEvent(turn));
    EXPECT_EQ(params.mCalls, (std::vector<std::string> { "Set(7,1.000000)" }));
    EXPECT_TRUE(valueTexts.empty());
}

TEST_F(MX3ControlledButtonTest, ShowsTheValueTextAndFollowsItsChanges)
{
    // Written straight into the store, before there is a listener, so the button has to read the
    // starting value itself.
    params.mParams[7].mValue = ParamValue(0.25f);
    MX3SysexButtonControlled& button = AddControlled(R"(<b index="3" param="Cutoff" unit="1"/>)", "Cut");
    EXPECT_EQ(button.GetValueText(), "0.250 Hz");
    // Compared with a button without a value text, the number before the caption's colour flag is
    // 2 instead of 1 and the last text is filled.
    const std::vector<Bytes> frames = DisplayOnce(button);
    EXPECT_EQ(frames, (std::vector<Bytes> {
                          { 4, 0, 1, 0, 1, 2, 0, 2, 0, 0, 5, 'C', 'u', 't', 0, 6, '0', '.', '2', '5', '0', ' ', 'H', 'z', 0 } }));
    ExpectSevenBit(frames, "value text");

    // A new text goes to the screen element and is displayed; an equal one changes nothing.
    host.mDisplays.clear();
    params.Edit(7, 0.5f);
    EXPECT_EQ(valueTexts, (std::vector<std::string> { "0.500 Hz@3" }));
    // Notified again with the same value: the text stays equal, so no second entry may appear.
    params.Edit(7, 0.5f);
    EXPECT_EQ(valueTexts.size(), 1u);

    // Switched on, and shown again, it hands its text over.
    valueTexts.clear();
    // Two hand-overs are expected from three calls: one for switching on with signals, one for
    // being shown again, and none for hiding.
    button.SetState(true, true);
    button.SetVisible(false);
    button.SetVisible(true);
    EXPECT_EQ(valueTexts, (std::vector<std::string> { "0.500 Hz@3", "0.500 Hz@3" }));
}

// The encoder belongs to the button while it is both on and visible. A turn is passed on as
// relative steps, a push raises ResetControl without touching the parameter, and a long press
// writes the default.
TEST_F(MX3ControlledButtonTest, WhileOnTheEncoderMovesTheValueAndALongPressResetsIt)
{
    params.mParams[7].mValue = ParamValue(0.9f);
    MX3SysexButtonControlled& button = AddControlled(R"(<b index="1" param="Cutoff"/>)");
    HWControllerEvent turn = HWControllerEvent::OfKind(HWControllerEvent::kBrowsePreset);
    turn.mIndex = -3;
    const HWControllerEvent push = HWControllerEvent::OfKind(HWControllerEvent::kValidatePreset);

    // Off, the encoder is not the button's.
    EXPECT_FALSE(browser->DispatchEvent(turn));
    EXPECT_FALSE(browser->DispatchEvent(push));
    EXPECT_TRUE(params.mCalls.empty());

    // Switched on without signals, so the journal below holds ResetControl and no ToggleOn.
    button.SetState(true, false);
    EXPECT_TRUE(browser->DispatchEvent(turn));
    EXPECT_TRUE(browser->DispatchEvent(push));
    EXPECT_EQ(params.mCalls, (std::vector<std::string> { "Relative(7,-3)" }));
    EXPECT_EQ(journal.Take(), (std::vector<std::string> { "ResetControl" }));

    // Hidden, it takes nothing.
    button.SetVisible(false);
    EXPECT_FALSE(browser->DispatchEvent(turn));
    button.SetVisible(true);

    params.mCalls.clear();
    browser->DispatchEvent(HWControllerEvent::Button(1, true));
    // Called by hand in place of waiting, with the button still held down. The 0.5 it sets is the
    // descriptor's default; the parameter's own GetDefaultValue would have given 0.
    button.timerCallback(SysexButton::kLongPressTimerId);
    EXPECT_EQ(params.mCalls, (std::vector<std::string> { "Set(7,0.500000)" }));
}

// A name that does not resolve and a missing param attribute both end in a CException out of
// Create, so no half-bound button enters the tree. The message names the component, here "res".
TEST_F(MX3ControlledButtonTest, AnUnknownParameterStopsTheBuild)
{
    auto document = xml_tools::ParseString(R"(<b index="1" param="Resonance"/>)", false);
    try
    {
        MX3SysexButtonControlled::Create(*document->mRoot, "res", params, shared, Resolve);
        // Reached only if Create did not throw. It records the failure and lets the test go on to
        // the second check.
        ADD_FAILURE() << "no error";
    }
    catch (const Corvell::CException& error)
    {
        EXPECT_NE(std::string(error.what()).find("MX3SysexButtonControlled - Unknown parameter for comp res"),
                  std::string::npos)
            << error.what();
    }
    auto missing = xml_tools::ParseString(R"(<b index="1"/>)", false);
    EXPECT_THROW(MX3SysexButtonControlled::Create(*missing->mRoot, "res", params, shared, Resolve), Corvell::CException);
}

// The notification arrives on the foreign thread, but the button defers the work: text and signal
// stay as they were until the message thread is drained.
TEST_F(MX3ControlledButtonTest, ChangesFromOtherThreadsAreTakenOnTheMessageThread)
{
    MX3SysexButtonControlled& button = AddControlled(R"(<b index="3" param="Cutoff"/>)");
    const std::string before = button.GetValueText();
    // Joined at once, so the edit and its notification are complete before the check; an unchanged
    // text then means the change was deferred and not merely late.
    std::thread([this] { params.Edit(7, 0.75f); }).join();
    EXPECT_EQ(button.GetValueText(), before);
    EXPECT_TRUE(valueTexts.empty());
    ASSERT_TRUE(DrainMessageThread(std::chrono::seconds(5)));
    EXPECT_EQ(button.GetValueText(), "0.750");
    EXPECT_EQ(valueTexts, (std::vector<std::string> { "0.750@3" }));

    // A change still on its way when the tree goes finds nothing to touch.
    std::thread([this] { params.Edit(7, 0.25f); }).join();
    // Destroys the button while its change is still queued. The reference above is invalid from
    // here on, and the drain must run the queue without reaching the button.
    browser.reset();
    EXPECT_TRUE(DrainMessageThread(std::chrono::seconds(5)));
}

// Guards against an echo of an old value. When the queued 0.7 is handled the parameter is already
// at 0.2; a button that wrote its new state back would overwrite it with 1. Both changes are
// applied in turn, which gives ToggleOn and then ToggleOff.
TEST_F(MX3ControlledButtonTest, ItsLightFollowsPostedChangesWithoutWritingThemBack)
{
    MX3SysexButtonControlled& button = AddControlled(R"(<b index="2" param="Cutoff" param-control-state="1"/>)");
    // The host moves the value twice before the message thread hears of either.
    std::thread([this] {
        params.Edit(7, 0.7f);
        params.Edit(7, 0.2f);
    }).join();
    ASSERT_TRUE(DrainMessageThread(std::chrono::seconds(5)));
    EXPECT_TRUE(params.mCalls.empty()) << "no edit of the button's own";
    EXPECT_FALSE(button.IsOn());
    EXPECT_EQ(journal.Take(), (std::vector<std::string> { "ToggleOn", "ToggleOff" }));
    EXPECT_FLOAT_EQ(params.mParams[7].mValue.GetFloat(), 0.2f);
}

// The registration is tied to the button's life: destroying the browser destroys the button, and
// the notifier's count for id 7 goes from 1 to 0.
TEST_F(MX3ControlledButtonTest, ItStopsListeningWhenDestroyed)
{
    AddControlled(R"(<b index="1" param="Cutoff"/>)");
    EXPECT_EQ(params.mNotifier.GetListenerCount(7), 1u);
    browser.reset();
    EXPECT_EQ(params.mNotifier.GetListenerCount(7), 0u);
    params.Edit(7, 0.3f); // nobody left to hear it
    EXPECT_TRUE(valueTexts.empty());
}

} // namespace
} // namespace KeystrandTest
