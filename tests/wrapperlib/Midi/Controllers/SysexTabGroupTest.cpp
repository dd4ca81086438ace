/*
 * Builds a small tree of three buttons and four pages, attaches a tab group read from XML, and
 * checks which tab is current, which buttons are lit and which pages are shown. Requests reach the
 * group in two ways: as hardware events sent through the root to a button, or as direct calls of
 * the group's slots. The fixture's map finds components by name while the root owns them, and the
 * same map resolves the names in the XML. A group made here has no current tab until it is
 * initialised, so tests that need a selection call Initialise first. Tests that compare signal
 * order attach the journal at the point from which signals should count.
 */
#include "tests/wrapperlib/Midi/Controllers/ControllerTreeTestSupport.h"

#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/XmlDocument.h"
#include "tests/support/LogCapture.h"
#include "wrapperlib/src/Midi/Controllers/SysexTabGroup.h"

#include <map>
#include <memory>

namespace KeystrandTest
{
namespace
{

// VisiblePages walks this array, so the expected page lists in the tests must follow this order
// and not the order of the tabs.
constexpr const char* kPages[] = { "home_page", "edit_page", "shared_page", "mix_page" };

/** Three tabs over buttons 0 to 2: "Home Button" (home_page, shared_page), "edit" titled
    "Edit Page" (edit_page, shared_page) and "mix" (mix_page). */
class SysexTabGroupTest : public ControllerTreeTest
{
protected:
    // Fills the tree before any group is read, because a group looks its buttons and pages up by
    // name while it reads its XML.
    void SetUp() override
    {
        ControllerTreeTest::SetUp();
        const char* buttons[] = { "Home Button", "edit", "mix" };
        // The loop counter is both the button's index and the number that Click sends, so the
        // order of the names fixes which click reaches which button.
        for (std::uint32_t i = 0; i < 3; ++i)
            Add(std::make_unique<SysexButton>(buttons[i], i));
        for (const char* page : kPages)
            Add(std::make_unique<SysexComponent>(page));
    }

    // Returns a group that has been read but not initialised: GetCurrent is still kNoTab. The
    // extra children go in after the three controllers, so tabs 0 to 2 keep their numbers whatever
    // a test appends.
    std::unique_ptr<SysexTabGroup> MakeGroup(const std::string& groupAttributes = {}, const std::string& defaultIndex = "0",
                                             const std::string& extraChildren = {})
    {
        const std::string xml = "<tab_group title=\"pages\" " + groupAttributes + "><default index=\"" + defaultIndex
                                + "\"/>"
                                  "<controller control=\"Home Button\"><component name=\"home_page\"/>"
                                  "<component name=\"shared_page\"/></controller>"
                                  "<controller control=\"edit\" title=\"Edit Page\"><component name=\"edit_page\"/>"
                                  "<component name=\"shared_page\"/></controller>"
                                  "<controller control=\"mix\"><component name=\"mix_page\"/></controller>"
                                + extraChildren + "</tab_group>";
        auto group = std::make_unique<SysexTabGroup>("pages");
        Read(*group, xml);
        return group;
    }

    // The lookup answers nullptr for an unknown name instead of throwing. That leaves it to the
    // group to report the name, which is what the declaration error cases check.
    void Read(SysexTabGroup& group, const std::string& xml)
    {
        auto document = xml_tools::ParseString(xml, false);
        group.ReadAttributes(*document->mRoot, shared, [this](const std::string& name) -> SysexComponent* {
            const auto found = components.find(name);
            return found != components.end() ? found->second : nullptr;
        });
    }

    // What InitAfterAllLoaded does, without a screen description's registry.
    static void Initialise(SysexTabGroup& group) { group.SetState(group.GetDefaultIndex(), true, false); }

    // The names must stand in the same order as in SetUp. The static_cast holds because SetUp adds
    // exactly these three as SysexButton, and an index above 2 would read past the array.
    SysexButton& ButtonAt(std::uint32_t index)
    {
        const char* names[] = { "Home Button", "edit", "mix" };
        return static_cast<SysexButton&>(*components.at(names[index]));
    }

    // Both events go to the root, not to the button, so a click also covers the way an event finds
    // the button with the matching index.
    void Click(std::uint32_t index)
    {
        root.DispatchEvent(HWControllerEvent::Button(static_cast<std::int32_t>(index), true));
        root.DispatchEvent(HWControllerEvent::Button(static_cast<std::int32_t>(index), false));
    }

    // Void signals are recorded under the label given here, while Int signals get their argument
    // appended, as in "Activated_0(0)". The journal records from this call on, so call it after
    // Initialise to leave the first selection out.
    void Listen(SysexTabGroup& group)
    {
        for (std::uint32_t i = 0; i < 3; ++i)
        {
            journal.Void(ButtonAt(i), "ToggleOn", ButtonAt(i).GetName() + ".ToggleOn");
            journal.Void(ButtonAt(i), "ToggleOff", ButtonAt(i).GetName() + ".ToggleOff");
            journal.Int(group, "Activated_" + std::to_string(i));
        }
        for (const char* page : kPages)
        {
            journal.Void(*components.at(page), "Shown", std::string(page) + ".Shown");
            journal.Void(*components.at(page), "Hidden", std::string(page) + ".Hidden");
        }
        journal.Int(group, "StateChanged");
    }

    // Tells the pages apart by IsVisible alone, so a page that no tab ever touched is listed too
    // if it is still shown.
    std::vector<std::string> VisiblePages() const
    {
        std::vector<std::string> visible;
        for (const char* page : kPages)
            if (components.at(page)->IsVisible())
                visible.push_back(page);
        return visible;
    }

    std::vector<bool> LitButtons()
    {
        return { ButtonAt(0).IsOn(), ButtonAt(1).IsOn(), ButtonAt(2).IsOn() };
    }

    // The root owns every component and the map only points into it. Members are destroyed in
    // reverse order, so the journal and the map go before the tree does.
    SysexComponent root { "root" };
    std::map<std::string, SysexComponent*> components;
    Corvell::JuceCorvellLib::BasicShared shared;
    SignalJournal journal;

private:
    // Ownership moves to the root, and the reference it returns is what the map keeps.
    // OnChildrenLoaded is called by hand because no builder runs here. A repeated name would
    // replace the earlier map entry while both components stayed in the tree.
    void Add(std::unique_ptr<SysexComponent> component)
    {
        SysexComponent& added = root.AddChild(std::move(component));
        added.OnChildrenLoaded();
        components[added.GetName()] = &added;
    }
};

TEST_F(SysexTabGroupTest, InitialisingSelectsTheDefaultAndSwitchesEveryOtherTabOff)
{
    auto group = MakeGroup({}, "1");
    // The two tabs that are to go off start with lit buttons, since a ToggleOff is expected from
    // each. This happens before Listen, so the preparation leaves no entries in the journal.
    ButtonAt(0).SetState(true, false);
    ButtonAt(2).SetState(true, false);
    Listen(*group);

    // The tabs that lose go off in index order, 0 and then 2, and only then is tab 1 reported.
    // There is no edit_page.Shown in the list because that page was visible already.
    Initialise(*group);

    // The default tab's button lights without ToggleOn; the page it shares stays shown.
    const std::vector<std::string> expected = { "Home Button.ToggleOff", "home_page.Hidden", "Activated_0(0)",
                                                "mix.ToggleOff",         "mix_page.Hidden",  "Activated_2(0)",
                                                "Activated_1(1)",        "StateChanged(1)" };
    EXPECT_EQ(journal.Take(), expected);
    EXPECT_EQ(group->GetCurrent(), 1u);
    EXPECT_EQ(LitButtons(), (std::vector<bool> { false, true, false }));
    EXPECT_EQ(VisiblePages(), (std::vector<std::string> { "edit_page", "shared_page" }));
}

TEST_F(SysexTabGroupTest, AChangeSwitchesTheOldTabOffBeforeTheNewOneOn)
{
    auto group = MakeGroup();
    Initialise(*group);
    Listen(*group);

    // Going from tab 0 to tab 1 leaves tab 2 alone, so nothing from "mix" appears. StateChanged
    // comes last, when a listener already finds the buttons and pages in their new state.
    CallSlot<void(int)>(*group, "SetActive", 1);
    const std::vector<std::string> expected = { "Home Button.ToggleOff", "home_page.Hidden", "Activated_0(0)",
                                                "edit.ToggleOn",         "edit_page.Shown",  "Activated_1(1)",
                                                "StateChanged(1)" };
    EXPECT_EQ(journal.Take(), expected);

    // The current index again changes nothing and emits nothing.
    CallSlot<void(int)>(*group, "SetActive", 1);
    EXPECT_TRUE(journal.Take().empty());
}

// The three ways a step can reach the group: a button event through the tree, a slot without
// argument, and a slot that takes a tab index.
enum class Action
{
    Click,
    Slot,
    SlotIndex
};

// Which fields count depends on the action: Click uses only the index, Slot only the slot name,
// and SlotIndex both.
struct Step
{
    Action action;
    int index;
    const char* slot;
};

// The steps run in order on a freshly initialised group, and the last three fields describe only
// the end state, not the states in between.
struct SwitchCase
{
    const char* label;
    const char* groupAttributes;
    std::vector<Step> steps;
    std::size_t current;
    std::vector<bool> lit;
    std::vector<std::string> visible;
};

TEST_F(SysexTabGroupTest, ButtonsAndSlotsSelectTabs)
{
    using enum Action;
    const std::vector<std::string> home = { "home_page", "shared_page" };
    const std::vector<std::string> edit = { "edit_page", "shared_page" };
    const std::vector<std::string> mix = { "mix_page" };
    // Every case starts on tab 0. With all-off-idx 2, a click on button 0 would leave no tab on,
    // so the group goes to tab 2 and the lit row becomes false, false, true; without the attribute
    // button 0 stays lit. Three Next calls go 0, 1, 2 and then stay at 2, because tab 3 doesn't
    // exist.
    const SwitchCase cases[] = {
        { "a tab's button selects it", "", { { Click, 1, nullptr } }, 1, { false, true, false }, edit },
        { "the current tab's button stays lit", "", { { Click, 0, nullptr } }, 0, { true, false, false }, home },
        { "the current tab's button selects the all-off tab", "all-off-idx=\"2\"", { { Click, 0, nullptr } }, 2,
          { false, false, true }, mix },
        { "the all-off tab's own button stays lit", "all-off-idx=\"2\"", { { Click, 2, nullptr }, { Click, 2, nullptr } },
          2, { false, false, true }, mix },
        { "Next steps forward", "", { { Slot, 0, "Next" } }, 1, { false, true, false }, edit },
        { "Next on the last tab does nothing", "", { { Slot, 0, "Next" }, { Slot, 0, "Next" }, { Slot, 0, "Next" } }, 2,
          { false, false, true }, mix },
        { "Prev on tab 0 does nothing", "", { { Slot, 0, "Prev" } }, 0, { true, false, false }, home },
        { "Prev steps back", "", { { SlotIndex, 2, "SetActive" }, { Slot, 0, "Prev" } }, 1, { false, true, false }, edit },
        { "an index equal to the tab count is refused", "", { { SlotIndex, 3, "SetActive" } }, 0, { true, false, false },
          home },
        { "a negative index is refused", "", { { SlotIndex, -2, "SetActive" } }, 0, { true, false, false }, home },
        { "Reset selects the default", "", { { SlotIndex, 2, "SetActive" }, { Slot, 0, "Reset" } }, 0,
          { true, false, false }, home },
        { "a control name's blank becomes an underscore", "",
          { { SlotIndex, 2, "SetActive" }, { Slot, 0, "SetActive_Home_Button" } }, 0, { true, false, false }, home },
        { "a title keeps its blank", "", { { Slot, 0, "SetActive_Edit Page" } }, 1, { false, true, false }, edit },
        { "a control name selects its tab", "", { { Slot, 0, "SetActive_mix" } }, 2, { false, false, true }, mix },
        { "the all-off index is read with constants", "all-off-idx=\"LAST\"", { { Click, 0, nullptr } }, 2,
          { false, false, true }, mix },
    };
    // Must be set before the loop, since MakeGroup reads all-off-idx="LAST" through these
    // constants; here it gives tab 2.
    shared.mNumericConstants["LAST"] = 2.0;
    for (const SwitchCase& c : cases)
    {
        // Buttons and pages outlive each case's group, so they are put back by hand. The previous
        // group is already gone at this point and can't answer the reset by switching tabs.
        for (std::uint32_t i = 0; i < 3; ++i)
            ButtonAt(i).SetState(false, false);
        for (const char* page : kPages)
            components.at(page)->SetVisible(true);
        auto group = MakeGroup(c.groupAttributes);
        Initialise(*group);
        for (const Step& step : c.steps)
        {
            switch (step.action)
            {
            // The using enum above makes plain Click name the enumerator in this function, so the
            // fixture's method needs this-> to be found.
            case Click: this->Click(static_cast<std::uint32_t>(step.index)); break;
            case Slot: CallSlot<void()>(*group, step.slot); break;
            case SlotIndex: CallSlot<void(int)>(*group, step.slot, step.index); break;
            }
        }
        EXPECT_EQ(group->GetCurrent(), c.current) << c.label;
        EXPECT_EQ(LitButtons(), c.lit) << c.label;
        EXPECT_EQ(VisiblePages(), c.visible) << c.label;
    }
}

TEST_F(SysexTabGroupTest, APageOfBothTabsStaysShownThroughAChange)
{
    auto group = MakeGroup();
    Initialise(*group);
    SysexComponent& sharedPage = *components.at("shared_page");
    // Attached after Initialise and before the two changes, 0 to 1 and back to 0. Hiding the page
    // and showing it again would end in the same state but leave two entries here.
    journal.Int(sharedPage, "VisibilityChanged");
    CallSlot<void(int)>(*group, "SetActive", 1);
    CallSlot<void(int)>(*group, "SetActive", 0);
    EXPECT_TRUE(journal.Take().empty());
    EXPECT_TRUE(sharedPage.IsVisible());
}

TEST_F(SysexTabGroupTest, AButtonSharedByTwoTabsSwitchesOnceInsteadOfLooping)
{
    // Tabs 1 and 2 share "mix": switching off one tab's button used to switch the other tab on
    // from inside the switch, for ever.
    const std::string xml = "<tab_group all-off-idx=\"2\"><default index=\"0\"/>"
                            "<controller control=\"Home Button\"><component name=\"home_page\"/></controller>"
                            "<controller control=\"mix\"><component name=\"edit_page\"/></controller>"
                            "<controller control=\"mix\"><component name=\"mix_page\"/></controller></tab_group>";
    // Starts from each of the two tabs that share the button. Both differ from the default 0, so
    // SetActive makes a real change either way.
    for (const std::int32_t target : { 1, 2 })
    {
        for (std::uint32_t i = 0; i < 3; ++i)
            ButtonAt(i).SetState(false, false);
        SysexTabGroup group("pages");
        Read(group, xml);
        Initialise(group);
        CallSlot<void(int)>(group, "SetActive", target);
        Click(2);
        Click(0);
        CallSlot<void()>(group, "Next");
        CallSlot<void()>(group, "Prev");
        // The main result is that the calls above return at all. The check asks only for an
        // existing tab, so it doesn't fix which of the two sharing tabs wins.
        EXPECT_LT(group.GetCurrent(), 3u) << target;
    }
}

TEST_F(SysexTabGroupTest, OutOfRangeRequestsAreLoggedAndIgnored)
{
    LogCapture log({ "controllers debug" });
    // Initialise is left out on purpose, because the first two calls are about a group without a
    // current tab.
    auto group = MakeGroup();
    // Before the first selection there is no tab to step back from.
    CallSlot<void()>(*group, "Prev");
    EXPECT_EQ(group->GetCurrent(), SysexTabGroup::kNoTab);
    EXPECT_TRUE(log.HasLine("controllers", "error", "pages - Trying to set a state that doesn't exists : "))
        << log.AllLines();

    // Next with no current tab selects tab 0.
    CallSlot<void()>(*group, "Next");
    EXPECT_EQ(group->GetCurrent(), 0u);
    // With three tabs the valid indices are 0 to 2, so 3 is the first one refused, and the current
    // tab must stay at 0.
    CallSlot<void(int)>(*group, "SetActive", 3);
    EXPECT_TRUE(log.HasLine("controllers", "error", "pages - Trying to set a state that doesn't exists : 3"))
        << log.AllLines();
    EXPECT_EQ(group->GetCurrent(), 0u);
}

TEST_F(SysexTabGroupTest, UnknownChildrenAreLoggedAndSkipped)
{
    LogCapture log({ "controllers debug" });
    // The stray child comes after the three controllers. It is only logged, unlike the faults in
    // DeclarationErrorsStopTheBuild, which throw, so the group still ends with three tabs.
    auto group = MakeGroup({}, "0", "<tab title=\"x\"/>");
    EXPECT_EQ(group->GetTabCount(), 3u);
    EXPECT_TRUE(log.HasLine("controllers", "error", "Unknown tag tab in tab_group pages")) << log.AllLines();
}

TEST_F(SysexTabGroupTest, DeclarationErrorsStopTheBuild)
{
    struct Case
    {
        const char* xml;
        const char* message;
    };
    // The index 2147483648 is one more than the largest signed 32-bit integer, so it must be
    // refused and not wrap to a negative tab.
    const Case cases[] = {
        { R"(<tab_group><controller control="nothing"/></tab_group>)",
          "[SYXML] Cannot find reference to component named nothing in XML" },
        { R"(<tab_group><controller control="home_page"/></tab_group>)",
          "[SYXML] Cannot point non-button component 'home_page' to tab group 'pages'" },
        { R"(<tab_group><controller control="edit"><component name="ghost"/></controller></tab_group>)",
          "[SYXML] Cannot find component named ghost in tab_group pages" },
        { R"(<tab_group><controller/></tab_group>)", "control" },
        { R"(<tab_group><default/></tab_group>)", "index" },
        { R"(<tab_group><default index="2147483648"/></tab_group>)", "index" },
        { R"(<tab_group all-off-idx="2147483648"/>)", "all-off-idx" },
    };
    for (const Case& c : cases)
    {
        // Each case reads into a new group, so tabs or attributes left by a read that threw can't
        // affect the next one.
        SysexTabGroup group("pages");
        try
        {
            Read(group, c.xml);
            ADD_FAILURE() << "no error for " << c.xml;
        }
        catch (const Corvell::CException& error)
        {
            // Looks for the message as a part of the text, because what() may carry more than the
            // message, such as a source location.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.xml << ": " << error.what();
        }
    }
}

TEST_F(SysexTabGroupTest, TheGroupCanGoBeforeItsButtons)
{
    auto group = MakeGroup();
    Initialise(*group);
    group.reset();
    // Its connections went with it: the buttons work on alone.
    Click(1);
    // With the group alive, this click would have put button 0 out. Finding both lit shows that
    // nothing links the buttons any more.
    EXPECT_TRUE(ButtonAt(1).IsOn());
    EXPECT_TRUE(ButtonAt(0).IsOn());
}

} // namespace
} // namespace KeystrandTest
