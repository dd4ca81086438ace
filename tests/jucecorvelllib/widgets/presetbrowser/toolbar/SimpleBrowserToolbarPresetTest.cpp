/*
 * Checks a toolbar whose name button opens a menu that narrows the preset results and, when
 * enabled, deletes the current preset. Each test but the last builds the toolbar from XML, answers
 * its menu through a scripted runner, then compares the menu lines, the filter lists, the result
 * rows and the files on disk. Menu answers are numeric ids that depend on how many banks and types
 * exist, so the tests compute them from the spy's lists. Deletions that need a question pass
 * through the message popup, whose buttons are clicked by hand. The last test makes a bare toolbar
 * to show that the menu needs a controller.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/presetbrowser/toolbar/ToolbarFixture.h"
#include "tests/support/MenuLines.h"

#include "jucecorvelllib/src/dialogs/MessagePopup.h"
#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/SimpleBrowserToolbarPreset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace KeystrandTest
{
namespace
{

using Strings = std::vector<std::string>;
using Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner;

// The view's shared message popup, which the toolbar binds once the view is loaded.
const std::string kMessagePopup = R"(<message-popup title="MessagePopup" x="50" y="50" w="300" h="200" hide="1">
      <label title="MessagePopup Title" x="0" y="10" w="300" h="30"/>
      <label title="MessagePopup Message" x="20" y="50" w="260" h="80"/>
      <textbox title="MessagePopup_Message_Details" x="20" y="130" w="260" h="1" fontsize="12"/>
      <button title="MessagePopup Buttons 1" x="20" y="150" w="80" h="30"/>
      <button title="MessagePopup Buttons 2" x="110" y="150" w="80" h="30"/>
      <button title="MessagePopup Buttons 3" x="200" y="150" w="80" h="30"/>
    </message-popup>)";

/** "id text [ticked]", submenus as "> text" with their entries indented. */
Strings Describe(const juce::PopupMenu& menu)
{
    return DescribeMenuTree(menu, true);
}

class SimpleBrowserToolbarPresetTest : public ToolbarTest
{
protected:
    SimpleBrowserToolbarPreset& BuildSimple(const std::string& attributes = {})
    {
        // The spy is started before the toolbar is built. Build gives back a text that is empty on
        // success, so a failed build prints its reason in the test output.
        StartSpy();
        EXPECT_EQ(Build(Toolbar(attributes, ToolbarButtons(), "simple_browser_toolbar_preset")), "");
        SimpleBrowserToolbarPreset* toolbar = Find<SimpleBrowserToolbarPreset>();
        EXPECT_NE(toolbar, nullptr);
        return *toolbar;
    }

    /** The toolbar with inline delete and the message popup that asks before a delete. */
    void BuildWithDeleteQuestion(Corvell::JuceCorvellLib::MessagePopup*& popup)
    {
        // The popup comes back through a reference parameter because the ASSERT macros return from
        // the function and so need it to be void. Such a return leaves only this helper, which is
        // why callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
        StartSpy();
        ASSERT_EQ(Build(Toolbar(R"(inline-delete="1")", ToolbarButtons(), "simple_browser_toolbar_preset") + kMessagePopup),
                  "");
        ASSERT_NE(Find<SimpleBrowserToolbarPreset>(), nullptr);
        popup = dynamic_cast<Corvell::JuceCorvellLib::MessagePopup*>(mBuilder->FindComponent("MessagePopup"));
        ASSERT_NE(popup, nullptr);
    }

    /** Clicks the name button and answers its menu with `id`; the menu it showed. */
    juce::PopupMenu Pick(SimpleBrowserToolbarPreset& toolbar, int id)
    {
        juce::PopupMenu shown;
        bool toggledWhileShown = false;
        // The runner stands in for the real menu and answers at once, so the whole choice is
        // finished when the click handler returns. The toggle state has to be read before
        // done(id), because the button is expected to be off again afterwards. An id of 0 means
        // the menu was dismissed without a choice.
        ScopedMenuRunner runner([&](juce::PopupMenu menu, const juce::PopupMenu::Options&, MenuRunner::Done done) {
            shown = std::move(menu);
            toggledWhileShown = toolbar.GetPresetButton()->GetToggleState();
            done(id);
        });
        toolbar.onSmartComponentClicked(toolbar.GetPresetButton(), MouseAt(*toolbar.GetPresetButton()));
        EXPECT_TRUE(toggledWhileShown) << "the name button is on while its menu shows";
        EXPECT_FALSE(toolbar.GetPresetButton()->GetToggleState());
        return shown;
    }

    std::vector<std::string> ResultBanks()
    {
        // Gathers each bank once, however many rows it has, and sorts the names so that
        // comparisons do not depend on the order of the results.
        std::vector<std::string> banks;
        for (const auto& row : Model().results)
            if (std::find(banks.begin(), banks.end(), row.mPackName) == banks.end())
                banks.push_back(row.mPackName);
        std::sort(banks.begin(), banks.end());
        return banks;
    }
};

TEST_F(SimpleBrowserToolbarPresetTest, TheNameButtonNarrowsTheResultsToOneBankOrType)
{
    SimpleBrowserToolbarPreset& toolbar = BuildSimple();
    const Strings banks = mSpy->GetBankNames(2, 2, 82);
    const Strings types = mSpy->GetTypeNames(2, "", 2, 82);
    ASSERT_FALSE(banks.empty());
    ASSERT_FALSE(types.empty());

    Strings expected { "1 ALL ticked", "-", "> Banks" };
    // Ids run on from the banks into the types without a gap, since 1 is taken by ALL. With three
    // banks, for example, the banks get 2, 3 and 4 and the first type gets 5.
    int id = 2;
    for (const std::string& bank : banks)
        expected.push_back("  " + std::to_string(id++) + " " + bank);
    expected.push_back("> Types");
    for (const std::string& type : types)
        expected.push_back("  " + std::to_string(id++) + " " + type);
    // Answering 0 must leave the filter mode as it was, so this call can inspect the menu without
    // changing anything.
    EXPECT_EQ(Describe(Pick(toolbar, 0)), expected) << "without inline-delete the menu ends with the types";
    EXPECT_EQ(toolbar.GetFilterMode(), SimpleBrowserToolbarPreset::kFilterAll);

    // The bank "Mine" alone.
    const int mine = 2 + static_cast<int>(std::find(banks.begin(), banks.end(), "Mine") - banks.begin());
    // The id is 2 plus the position of "Mine" in the bank list, so at position 1 it would be 3.
    // The bank has to exist: if the search reached the end of the list, the sum would be the id of
    // the first type.
    const juce::PopupMenu menu = Pick(toolbar, mine);
    EXPECT_EQ(toolbar.GetFilterMode(), SimpleBrowserToolbarPreset::kFilterBank);
    EXPECT_EQ(mSpy->GetFilterLists().banks.GetSelectedNames(), Strings { "Mine" });
    EXPECT_EQ(ResultBanks(), Strings { "Mine" });
    const Strings ticked = Describe(Pick(toolbar, 0));
    EXPECT_NE(std::find(ticked.begin(), ticked.end(), "  " + std::to_string(mine) + " Mine ticked"), ticked.end());
    // Exactly one tick in the whole menu also proves that ALL lost the tick it had at the start.
    EXPECT_EQ(std::count_if(ticked.begin(), ticked.end(),
                            [](const std::string& line) { return line.find("ticked") != std::string::npos; }),
              1);

    // A type afterwards clears the bank.
    const int firstType = 2 + static_cast<int>(banks.size());
    // The first type follows the last bank, so its id is 2 plus the number of banks.
    Pick(toolbar, firstType);
    EXPECT_EQ(toolbar.GetFilterMode(), SimpleBrowserToolbarPreset::kFilterType);
    EXPECT_TRUE(mSpy->GetFilterLists().banks.GetSelectedNames().empty());
    EXPECT_EQ(mSpy->GetFilterLists().types.GetSelectedNames(), Strings { types[0] });
    EXPECT_GT(ResultBanks().size(), 1u) << "every bank's presets of that type";

    // A bank deselected elsewhere is not ticked, though the mode stays.
    Pick(toolbar, mine);
    // The selection is cleared directly in the filter list, without going through the toolbar. The
    // mode therefore still says bank, and a menu that ticked by mode alone would show a stale
    // tick. ALL is not ticked either, so the count is zero.
    mSpy->GetFilterLists().banks.ClearSelection(false);
    const Strings unticked = Describe(Pick(toolbar, 0));
    EXPECT_EQ(std::count_if(unticked.begin(), unticked.end(),
                            [](const std::string& line) { return line.find("ticked") != std::string::npos; }),
              0);

    // Id 1 is ALL, which has to clear the type selection that a filter may have left behind as
    // well as reset the mode.
    Pick(toolbar, 1);
    EXPECT_EQ(toolbar.GetFilterMode(), SimpleBrowserToolbarPreset::kFilterAll);
    EXPECT_TRUE(mSpy->GetFilterLists().types.GetSelectedNames().empty());
    (void) menu;
}

TEST_F(SimpleBrowserToolbarPresetTest, InlineDeleteEndsTheMenuAndDeletesTheShownPreset)
{
    SimpleBrowserToolbarPreset& toolbar = BuildSimple(R"(inline-delete="1")");
    // The delete entry has the id -1, which cannot collide with the bank and type ids because
    // those count upwards from 2. It is followed by a separator, so it is the last but one line.
    const Strings lines = Describe(Pick(toolbar, 0));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "-1 Delete current");
    EXPECT_EQ(lines.back(), "-");

    const fs::path file = PresetPath("Mine", "U Mine 1", false);
    ASSERT_TRUE(fs::exists(file));
    // The id has to match the stored preset, instrument key included, and the same data is made
    // the manager's current preset. Calling DeleteCurrentPreset directly skips the menu and its
    // question, so this part needs no popup.
    PresetData shown(PresetDataId("Mine", "U Mine 1", "Keys", "Tester"));
    shown.mId.mInstrumentKey = 82;
    mManager.current = shown;
    EXPECT_TRUE(toolbar.DeleteCurrentPreset(shown.mId));
    EXPECT_FALSE(fs::exists(file));
    for (const auto& row : Model().results)
        EXPECT_NE(row.mName, "U Mine 1") << "the list is updated";

    // A preset the browser does not know deletes nothing.
    shown.mId.mName = "Nowhere";
    mManager.current = shown;
    const auto before = Model().results.size();
    // The call returns true here too, so its result does not tell whether a preset was removed.
    // The unchanged number of rows does.
    EXPECT_TRUE(toolbar.DeleteCurrentPreset(shown.mId));
    EXPECT_EQ(Model().results.size(), before);
}

// The question names one preset; the host or the browser may load another before the answer.
TEST_F(SimpleBrowserToolbarPresetTest, OkDeletesThePresetTheQuestionNamed)
{
    Corvell::JuceCorvellLib::MessagePopup* popup = nullptr;
    ASSERT_NO_FATAL_FAILURE(BuildWithDeleteQuestion(popup));
    SimpleBrowserToolbarPreset& toolbar = *Find<SimpleBrowserToolbarPreset>();
    // The question can be read and answered through this popup only if the toolbar has bound the
    // very same object.
    ASSERT_EQ(toolbar.mMessagePopup, popup);
    // Button numbers start at 1 as in the XML titles while the vector starts at 0, so button(1)
    // reads element 0. An index out of range throws from at().
    const auto button = [popup](int index) { return popup->mButtons.at(static_cast<std::size_t>(index - 1)).mButton; };

    struct Case
    {
        const char* what;
        const char* asked;
        const char* later;
        bool laterFactory;
        const char* laterBank;
    };
    // Each case asks about a different preset, because the one asked about in the first case is
    // gone from disk when the second starts.
    const Case cases[] = {
        { "a user preset became current", "U Mine 1", "U Mine 2", false, "Mine" },
        { "a factory preset became current", "U Mine 0", "F Grand 0", true, "Grand" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Edit(c.asked);
        Pick(toolbar, SimpleBrowserToolbarPreset::kDeleteId);
        ASSERT_TRUE(popup->isVisible());
        EXPECT_EQ(popup->mMessage->GetText(), std::string("Are you sure you want to delete preset ") + c.asked + "?");
        // The current preset changes while the question is still open. Deleting whatever is
        // current at the time of the click would remove the later preset and fail both file checks
        // below.
        Edit(c.later, c.laterFactory, c.laterBank);
        popup->OnClicked(button(1));
        EXPECT_FALSE(fs::exists(PresetPath("Mine", c.asked, false))) << "the preset the user said Ok to";
        EXPECT_TRUE(fs::exists(PresetPath(c.laterBank, c.later, c.laterFactory)));
        EXPECT_FALSE(popup->isVisible());
    }

    // Cancel deletes nothing.
    Edit("U Shared 0", false, "Shared");
    // The second button is the one that declines, and the file must still be there after it is
    // clicked.
    Pick(toolbar, SimpleBrowserToolbarPreset::kDeleteId);
    popup->OnClicked(button(2));
    EXPECT_TRUE(fs::exists(PresetPath("Shared", "U Shared 0", false)));
}

TEST_F(SimpleBrowserToolbarPresetTest, AFactoryPresetIsDeletedOnlyInSoundDesignMode)
{
    Corvell::JuceCorvellLib::MessagePopup* popup = nullptr;
    ASSERT_NO_FATAL_FAILURE(BuildWithDeleteQuestion(popup));
    SimpleBrowserToolbarPreset& toolbar = *Find<SimpleBrowserToolbarPreset>();
    const auto button = [popup](int index) { return popup->mButtons.at(static_cast<std::size_t>(index - 1)).mButton; };

    struct Case
    {
        const char* what;
        bool soundDesign;
        const char* message;
        bool deleted;
    };
    // The order of the cases matters. The refusal leaves the file in place for the second case,
    // which deletes it; the other way round, the check that the file exists would stop the test.
    const Case cases[] = {
        { "outside sound design", false, "You are not allowed to delete the selected preset", false },
        { "in sound design", true, "Are you sure you want to delete preset F Grand 0?", true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The mode is set before the menu is answered, since it decides whether the popup refuses
        // or asks.
        mManager.soundDesign = c.soundDesign;
        Edit("F Grand 0", true, "Grand");
        ASSERT_TRUE(fs::exists(PresetPath("Grand", "F Grand 0", true)));
        Pick(toolbar, SimpleBrowserToolbarPreset::kDeleteId);
        ASSERT_TRUE(popup->isVisible());
        EXPECT_EQ(popup->mTitle->GetText(), "Delete Presets");
        EXPECT_EQ(popup->mMessage->GetText(), c.message);
        // The expected outcome doubles as the expected visibility of the second button: a real
        // question offers a way out, while a refusal has nothing to cancel. Clicking the first
        // button then closes the popup in both cases, but deletes in only one.
        EXPECT_EQ(button(2)->isVisible(), c.deleted) << "a refusal has Ok alone";
        popup->OnClicked(button(1));
        EXPECT_FALSE(popup->isVisible());
        EXPECT_EQ(fs::exists(PresetPath("Grand", "F Grand 0", true)), !c.deleted);
    }
    mManager.soundDesign = false;
}

TEST_F(SimpleBrowserToolbarPresetTest, WithoutControllerTheMenuThrows)
{
    // The toolbar is constructed directly, with no spy started and no view built. Opening the menu
    // has to fail with an exception instead of showing an empty menu.
    SimpleBrowserToolbarPreset toolbar("ToolbarPreset", &mManager, false, 0, 0);
    EXPECT_THROW(toolbar.ShowPresetMenu(), std::runtime_error);
}

} // namespace
} // namespace KeystrandTest
