/*
 * Checks how voices are assigned to groups and which group is being edited, with a manager that
 * ties four comboboxes and four edit buttons together. A click goes straight to the manager; for a
 * combobox it opens a menu, which a replacement runner records and answers at once. The effects
 * are then read from the comboboxes, the button states, the edited group and the recorded signal.
 * Groups are counted from 0 in the code and from 1 in the menus, and voices are counted from 1 in
 * the fixture's helpers but from 0 in the manager and its log lines.
 */
#include "tests/jucecorvelllib/actions/ValueActionsTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MenuLines.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/Preset/BasicPresetParamWrapper.h"
#include "jucecorvelllib/src/actions/GroupVoiceManager.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/combobox/Combobox.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using namespace KeystrandTest;

// The fixture's XML repeats this id as the text param="20", so the two must be changed together.
constexpr std::int32_t kEditedParam = 20;

/** Four voices c1..c4 / b1..b4 in the groups `groups`, the menu answered with `mAnswer`. */
struct Fixture
{
    // Needs at least four entries in groups, one per voice, each from 0 to 3. The voice count is
    // passed as text so that a test can give a number no int can hold. A failed build is thrown,
    // because a constructor cannot return it; the test of refused nodes catches it.
    explicit Fixture(std::vector<int> groups, const std::string& attributes = "", const std::string& extraChildren = "",
                     const std::string& nbVoices = "4")
    {
        auto& model = view.mModel;
        std::string components, children;
        for (int k = 1; k <= 4; ++k)
        {
            const std::string n = std::to_string(k);
            // Voice k uses parameter 10 + k, so voice 2 belongs to parameter 12.
            model.mParameters[10 + k].mName = "group" + n;
            model.mParameters[10 + k].mItems = { "1", "2", "3", "4" };
            // Four items spread over 0 to 1 leave three gaps, so group 2 is stored as 2 / 3.
            model.mParameters[10 + k].mValue = static_cast<float>(groups[static_cast<std::size_t>(k - 1)]) / 3.0f;
            components += "<combobox title=\"c" + n + "\" param=\"" + std::to_string(10 + k)
                          + "\" x=\"0\" y=\"0\" w=\"40\" h=\"20\"/><button title=\"b" + n
                          + "\" x=\"50\" y=\"0\" w=\"40\" h=\"20\"/>";
            children += "<children group_component=\"c" + n + "\" edit_component=\"b" + n + "\"/>";
        }
        model.mParameters[kEditedParam].mName = "edited";
        model.mParameters[kEditedParam].mItems = { "1", "2", "3", "4" };
        model.mPresets.SetPresetParamWrapper(std::make_unique<BasicPresetParamWrapper>());
        // Stands in for showing the menu. It answers before it returns, so a click has been
        // handled completely when ClickCombo comes back, and mAnswer must be set before the click.
        Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner::SetRunner([this](juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                                                                    std::function<void(int)> done) {
            // The target component tells which combobox the menu was opened for.
            mMenus.push_back(options.getTargetComponent()->getName().toStdString());
            mLastMenu = DescribeMenu(menu);
            done(mAnswer);
        });
        const ViewBuildResult built = view.Build(components, "<groupvoicemanager title=\"g\" param=\"20\" nb-voices=\"" + nbVoices + "\" "
                                                                 + attributes + ">" + children + extraChildren
                                                                 + "</groupvoicemanager>");
        if (built.Failed())
            throw std::runtime_error(built.mError);
        // Created once the manager exists, so signals sent while it was being built are not
        // recorded.
        signals = std::make_unique<SignalRecorder>(Manager(), std::vector<std::string> { "CurrentEditedGroupChanged" });
    }
    // The runner is shared state and holds this fixture's address, so it is removed before the
    // members it writes to are destroyed.
    ~Fixture() { Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner::SetRunner(nullptr); }

    GroupVoiceManager& Manager() { return view.Find<GroupVoiceManager>("g"); }
    // The cast to a reference throws if the component has another type, so a wrong title in the
    // XML does not go unnoticed.
    Combobox& Combo(int k) { return dynamic_cast<Combobox&>(*view.mBuilder.FindComponent("c" + std::to_string(k))); }
    Button& EditButton(int k) { return dynamic_cast<Button&>(*view.mBuilder.FindComponent("b" + std::to_string(k))); }
    // Calls the manager's listener method with a made-up mouse event instead of sending a click
    // through JUCE.
    void ClickCombo(int k) { Manager().onSmartComponentClicked(&Combo(k), MouseAt(Combo(k))); }
    void ClickEdit(int k) { Manager().onSmartComponentClicked(&EditButton(k), MouseAt(EditButton(k))); }
    // One character per voice, in order: "1010" means that the edit buttons of voices 1 and 3 are
    // on.
    std::string Buttons()
    {
        std::string on;
        for (int k = 1; k <= 4; ++k)
            on += EditButton(k).GetToggleState() ? '1' : '0';
        return on;
    }

    // Declared before the recorder, so it is destroyed after it and the manager outlives its
    // listener.
    ValueActionsView view;
    std::unique_ptr<SignalRecorder> signals;
    // The id of the chosen menu item. 0 means dismissed, n means group n - 1, and the number after
    // the last voice, 5 here, means a new group.
    int mAnswer = 0;
    std::vector<std::string> mMenus;
    std::vector<std::string> mLastMenu;
};

// Voice 1 is in group 2, so that group is edited and the button of voice 3, its other member,
// lights up too. Group 2 is used twice but appears once in the set.
TEST(GroupVoiceManagerTest, AtLoadTheFirstVoicesGroupIsEdited)
{
    Fixture f({ 2, 0, 2, 1 });
    EXPECT_EQ(f.Manager().GetEditedGroup(), 2);
    EXPECT_EQ(f.Buttons(), "1010");
    EXPECT_EQ(f.Manager().GetUsedGroups(), (std::set<int> { 0, 1, 2 }));
}

TEST(GroupVoiceManagerTest, TheMenuListsTheUsedGroupsAndANewOneWhileGroupsAreFree)
{
    struct Case
    {
        std::vector<int> mGroups;
        std::string mAttributes;
        std::vector<std::string> mMenu;
    };
    // The item id is the group index plus one, so with groups 0 and 2 in use the ids are 1 and 3,
    // and 2 is left out. With four groups for four voices none is free, and both the separator and
    // the last item disappear.
    const std::vector<Case> cases {
        { { 0, 0, 0, 0 }, "", { "# Assign To", "1 G1", "-", "5 Create New group" } },
        { { 0, 1, 2, 3 }, "", { "# Assign To", "1 G1", "2 G2", "3 G3", "4 G4" } },
        { { 2, 0, 2, 0 }, R"(group-prefix="Layer ")", { "# Assign To", "1 Layer 1", "3 Layer 3", "-", "5 Create New group" } },
    };
    for (const Case& test : cases)
    {
        Fixture f(test.mGroups, test.mAttributes);
        // The answer is still 0 here, so the menu is recorded and then dismissed.
        f.ClickCombo(3);
        EXPECT_EQ(f.mMenus, (std::vector<std::string> { "c3" }));
        EXPECT_EQ(f.mLastMenu, test.mMenu);
    }
}

TEST(GroupVoiceManagerTest, AVoiceCountPastTheIntRangeStillNamesItsNewGroupItem)
{
    // The count saturates at the int range; the new-group item's id is one above it.
    Fixture f({ 0, 0, 0, 0 }, "", "", "1000000000000000000000000000000");
    // The id shown for the new-group item. It has to be recognised as that item and not taken as a
    // group index.
    f.mAnswer = std::numeric_limits<int>::max();
    f.ClickCombo(2);
    EXPECT_EQ(f.mLastMenu, (std::vector<std::string> { "# Assign To", "1 G1", "-", "2147483647 Create New group" }));
    // Group 0 is in use, so the new group gets number 1 however large the voice count is.
    EXPECT_EQ(f.Combo(2).GetParamIdxDisplayed(), 1);
    EXPECT_EQ(f.Manager().GetEditedGroup(), 1);
    EXPECT_EQ(f.Buttons(), "0100");
}

TEST(GroupVoiceManagerTest, CreatingANewGroupCopiesTheEditedOneOntoTheSmallestFreeNumber)
{
    struct Case
    {
        std::vector<int> mGroups;
        int mVoice;
        int mCreated;
        const char* mButtons;
    };
    // Only the clicked voice moves: it ends up alone in the new group, so a single button is on.
    const std::vector<Case> cases {
        { { 0, 0, 0, 0 }, 2, 1, "0100" },
        // Groups 0 and 2 in use: the new one is 1, not 3.
        { { 0, 2, 2, 0 }, 4, 1, "0001" },
    };
    for (const Case& test : cases)
    {
        Fixture f(test.mGroups);
        // Drops anything recorded so far, so that the check below counts the signals of this click
        // alone.
        f.signals->Take();
        f.view.mModel.mPresets.mLog.clear();
        f.mAnswer = 5;
        LogCapture log({ "gui notice" });
        f.ClickCombo(test.mVoice);
        // The log counts voices from 0, hence the minus one.
        EXPECT_EQ(log.Count("| notice  | Assign Voice " + std::to_string(test.mVoice - 1) + " to NEW group "
                            + std::to_string(test.mCreated)),
                  1u)
            << log.AllLines();
        // The copy is wrapped in exactly one pair of loading calls, the second of which ends the
        // loading state again.
        EXPECT_EQ(f.view.mModel.mPresets.mLog, (std::vector<std::string> { "loading on 0", "loading off 0" }));
        EXPECT_EQ(f.Combo(test.mVoice).GetParamIdxDisplayed(), test.mCreated);
        EXPECT_EQ(f.Manager().GetEditedGroup(), test.mCreated);
        EXPECT_EQ(f.Buttons(), test.mButtons);
        EXPECT_EQ(f.signals->Take(), (std::vector<std::string> { "CurrentEditedGroupChanged(" + std::to_string(test.mCreated) + ")" }));
    }
}

TEST(GroupVoiceManagerTest, ChoosingAGroupAssignsTheVoiceAndDismissingChangesNothing)
{
    Fixture f({ 0, 1, 1, 0 });
    f.signals->Take();
    LogCapture log({ "gui notice" });
    // Item 2 is group 1, where voices 2 and 3 already are. Voice 1 joins them and its new group
    // becomes the edited one, which gives "1110".
    f.mAnswer = 2;
    f.ClickCombo(1);
    EXPECT_EQ(f.Combo(1).GetParamIdxDisplayed(), 1);
    EXPECT_EQ(f.Manager().GetEditedGroup(), 1);
    EXPECT_EQ(f.Buttons(), "1110");
    f.signals->Take();

    // Dismissing is still logged as group 0 - 1 = -1, but the combobox, the edited group and the
    // buttons must stay as they were.
    f.mAnswer = 0;
    f.ClickCombo(4);
    EXPECT_EQ(f.Combo(4).GetParamIdxDisplayed(), 0);
    EXPECT_EQ(f.Manager().GetEditedGroup(), 1);
    EXPECT_EQ(f.Buttons(), "1110");
    EXPECT_TRUE(f.signals->Take().empty());
    // These lines carry no source position.
    for (const char* line : { "| notice  | Assign Voice 0 to group 1", "| notice  | GroupVoiceManager : GroupChanged ",
                              "| notice  | Assign Voice 3 to group -1" })
        EXPECT_EQ(log.Count(line), 1u) << line << "\n" << log.AllLines();
}

TEST(GroupVoiceManagerTest, EditButtonsAndTheParameterSelectTheEditedGroup)
{
    Fixture f({ 0, 1, 1, 3 });
    f.signals->Take();
    // Voice 2 is in group 1 together with voice 3, so both buttons go on. An edit button opens no
    // menu.
    f.ClickEdit(2);
    EXPECT_EQ(f.Buttons(), "0110");
    EXPECT_EQ(f.signals->Take(), (std::vector<std::string> { "CurrentEditedGroupChanged(1)" }));
    EXPECT_TRUE(f.mMenus.empty());

    // The top of the range is the last of four items, group 3, whose single member is voice 4.
    // Sending the same value again must raise no second signal.
    f.view.mModel.HostChange(kEditedParam, 1.0f);
    EXPECT_EQ(f.Manager().GetEditedGroup(), 3);
    EXPECT_EQ(f.Buttons(), "0001");
    EXPECT_EQ(f.signals->Take(), (std::vector<std::string> { "CurrentEditedGroupChanged(3)" }));
    f.view.mModel.HostChange(kEditedParam, 1.0f);
    EXPECT_TRUE(f.signals->Take().empty());

    // The slot names count from 1, so EditGroup1 selects group 0, which has voice 1 as its only
    // member.
    ASSERT_TRUE(RunSlot(f.Manager(), "EditGroup1"));
    EXPECT_EQ(f.Buttons(), "1000");
}

TEST(GroupVoiceManagerTest, AnOutOfRangeGroupReadsAsGroupZeroAndIsLogged)
{
    Fixture f({ 0, 1, 1, 0 });
    LogCapture log({ "parameters error" });
    // Seven items shown where four groups exist.
    f.view.mModel.mParameters[12].mItems = { "1", "2", "3", "4", "5", "6", "7", "8" };
    // The parameter now has eight items, so the combobox has to read it again before the value 1.0
    // can stand for index 7.
    f.Combo(2).InitFromParameter();
    f.view.mModel.HostChange(12, 1.0f);
    ASSERT_EQ(f.Combo(2).GetParamIdxDisplayed(), 7);
    // Index 1 is the second voice, combobox c2. The combobox goes on showing 7; it is the
    // manager's reading that falls back to 0.
    EXPECT_EQ(f.Manager().GetVoiceGroupIdx(1), 0);
    EXPECT_EQ(log.Count("GroupVoiceManager : Invalid Value for GroupID recorded for combobox c2 : 7"), 1u) << log.AllLines();
    // A voice index past the four voices gives group 0 as well, with its own message.
    EXPECT_EQ(f.Manager().GetVoiceGroupIdx(9), 0);
    EXPECT_EQ(log.Count("GroupVoiceManager : Invalid Voice Idx : 9"), 1u) << log.AllLines();
}

TEST(GroupVoiceManagerTest, OtherElementsAreSkippedAndTooManyVoicesAreRefused)
{
    // The element is called voice and not children, so it is passed over and does not count
    // towards the limit of four.
    Fixture skipped({ 0, 0, 0, 0 }, "", R"(<voice group_component="c1" edit_component="b1"/>)");
    EXPECT_EQ(skipped.Manager().GetVoices().size(), 4u);

    struct Case
    {
        std::string mChildren;
        const char* mMessage;
    };
    // The extra child comes after four good ones, so it is the fifth in each case. The later cases
    // still report their own message, which means that a child's attributes and components are
    // checked before the number of children.
    const std::vector<Case> cases {
        { R"(<children group_component="c1" edit_component="b1"/>)", "Too many children [5] for component g_Listener[Max=4]" },
        { R"(<children group_component="nowhere" edit_component="b1"/>)", "Child component nowhere not found for GroupVoiceManager g" },
        { R"(<children group_component="b1" edit_component="b1"/>)", "Child component b1 should be a combobox for GroupVoiceManager g" },
        { R"(<children group_component="c1" edit_component="c2"/>)", "Child component c2 should be a button for GroupVoiceManager g" },
        { R"(<children edit_component="b1"/>)", "Attribute (group_component) required not defined" },
    };
    for (const Case& test : cases)
        try
        {
            // The constructor is expected to throw, so the next line is reached only when a bad
            // child was accepted.
            Fixture f({ 0, 0, 0, 0 }, "", test.mChildren);
            ADD_FAILURE() << test.mChildren;
        }
        catch (const std::exception& error)
        {
            EXPECT_NE(std::string(error.what()).find(test.mMessage), std::string::npos) << error.what();
        }
}

} // namespace
