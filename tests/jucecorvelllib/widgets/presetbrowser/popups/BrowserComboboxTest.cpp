// The browser combo box: its build errors, the packs menu by mode with the current pack
// ticked, the types menu with its " + New" entries, what a choice tells the listeners, the
// keyboard and the editable state.

#include "tests/jucecorvelllib/widgets/presetbrowser/popups/PopupsTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/BuildOutcomes.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/support/ScopedMenuRunner.h"

#include "jucecorvelllib/src/Preset/vocabularies/TypeVocabularies.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/presetbrowser/popups/BrowserCombobox.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace KeystrandTest
{
namespace
{

using Corvell::JuceCorvellLib::BrowserCombobox;
using Corvell::JuceCorvellLib::TextBox;
using Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner;
using Strings = std::vector<std::string>;

// The children are picked by a substring search in `children`: "text" gives the text box alone,
// "button" the button alone, and the default gives both. `itemType` is pasted as it is into the
// opening tag, so it must be a whole attribute with its leading space, or empty to leave the
// attribute out.
std::string Combobox(const std::string& itemType, const std::string& children = "text,button")
{
    std::string xml = R"(<browsercombobox title="Combo" x="10" y="10" w="200" h="30")" + itemType + ">";
    if (children.find("text") != std::string::npos)
        xml += R"(<textbox title="Combo text" x="0" y="0" w="170" h="30" editable="1"/>)";
    if (children.find("button") != std::string::npos)
        xml += R"(<button title="Combo button" x="170" y="0" w="30" h="30"/>)";
    return xml + "</browsercombobox>";
}

/** Every end of editing a listener of the combo box hears. */
struct EditingListener : Corvell::JuceCorvellLib::DeclarativeUI::ISmartComponentListener
{
    // The sender's name is kept with the outcome, so an end passed on under the text box's name
    // would not match "Combo validated".
    void onSmartComponentEditingEnded(SmartComponent* sender, bool validated) override
    {
        ends.push_back(sender->getName().toStdString() + (validated ? " validated" : " cancelled"));
    }
    void onSmartComponentClicked(SmartComponent*, const juce::MouseEvent&) override { ++clicks; }
    Strings ends;
    int clicks = 0;
};

/** Answers every menu with the next id of `answers` (0 once they run out), recording the menus. */
struct MenuAnswers
{
    // The runner answers at once: `done` runs before the lambda returns, so a test can check the
    // result right after ShowMenu. The lambda captures `this`, so the object has to stay where it
    // was built.
    MenuAnswers()
        : mRunner([this](juce::PopupMenu menu, const juce::PopupMenu::Options&, MenuRunner::Done done) {
              menus.push_back(MenuTree(menu));
              // JUCE reports 0 for a menu closed without a choice, so an empty list stands for a
              // dismissal.
              const int id = answers.empty() ? 0 : answers.front();
              if (!answers.empty())
                  answers.erase(answers.begin());
              done(id);
          })
    {
    }
    std::vector<int> answers;
    std::vector<Strings> menus;
    // Declared last, so it is built after the two vectors its lambda uses and destroyed before
    // them.
    ScopedMenuRunner mRunner;
};

class BrowserComboboxTest : public PresetPopupsTest
{
protected:
    // Hides the base's Build, hence the qualified call. Each call replaces the whole view, so a
    // combo box returned by an earlier call must no longer be used.
    BrowserCombobox& Build(const std::string& itemType)
    {
        const auto built = PresetPopupsTest::Build(Combobox(" item-type=\"" + itemType + "\""));
        EXPECT_FALSE(built.Failed()) << built.mError;
        auto& combobox = Get<BrowserCombobox>("Combo");
        combobox.AddListener(&mListener);
        return combobox;
    }
    // The base's TearDown drops the view before the fixture's members are destroyed, so the combo
    // box does not outlive the listener it was given.
    EditingListener mListener;
};

TEST_F(BrowserComboboxTest, BuildErrorsNameWhatIsMissing)
{
    // The last two rows give the child the expected title but the other class: a button called
    // "Combo text" is found by title, yet it is not a TextBox, and the error names the class that
    // was wanted.
    const BuildOutcome cases[] = {
        { Combobox(R"( item-type="Packs")"), "" },
        { Combobox(R"( item-type="Other")"), "" },
        { Combobox(""), "Attribute (item-type) required not defined" },
        // Both children are used by every operation: a declaration without one is refused.
        { Combobox(R"( item-type="Packs")", "text"), "needs a \"text\" child and a \"button\" child" },
        { Combobox(R"( item-type="Packs")", "button"), "needs a \"text\" child and a \"button\" child" },
        { R"(<browsercombobox title="Combo" item-type="Types" x="0" y="0" w="200" h="30">)"
          R"(<button title="Combo text" x="0" y="0" w="30" h="30"/></browsercombobox>)",
          "TextBox is nullptr" },
        { R"(<browsercombobox title="Combo" item-type="Types" x="0" y="0" w="200" h="30">)"
          R"(<textbox title="Combo button" x="0" y="0" w="30" h="30"/></browsercombobox>)",
          "button is nullptr" },
    };
    ExpectBuildOutcomes(cases, [this](const std::string& xml) { return PresetPopupsTest::Build(xml); });
    // Kept out of the table because the table's lambda builds with the fixture's manager, while
    // this case needs a builder whose manager is null.
    const auto built = PresetPopupsTest::Build(Combobox(R"( item-type="Packs")"), false);
    EXPECT_NE(built.mError.find("The preset Browser Controller hasn't been created yet"), std::string::npos)
        << built.mError;
}

TEST_F(BrowserComboboxTest, PacksMenuListsUserPacksOrAllInSoundDesignAndTicksTheCurrentOne)
{
    auto& combobox = Build("Packs");
    // The ticked entry follows the text shown, so the text is set before the menu is built.
    combobox.SetText("Shared");
    struct Case
    {
        bool mSoundDesign;
        Strings mMenu;
    };
    const Case cases[] = {
        { false, { "1 Mine", "2 Shared ticked" } },
        // A name both a factory and a user pack have is listed once.
        { true, { "1 Grand", "2 Mine", "3 Shared ticked" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mSoundDesign);
        // One combo box serves both cases, so the mode has to be read at each BuildMenu and not
        // once when the widget is built.
        mManager.soundDesign = c.mSoundDesign;
        // Ids follow the database's pack order; compare the entries whatever it is.
        Strings menu = MenuTree(combobox.BuildMenu());
        // Cuts the id up to the first space and keeps the tick: "2 Shared ticked" becomes "Shared
        // ticked".
        for (std::string& line : menu)
            line = line.substr(line.find(' ') + 1);
        Strings expected = c.mMenu;
        for (std::string& line : expected)
            line = line.substr(line.find(' ') + 1);
        // Sorting keeps duplicates, so a pack listed twice still makes the two lists differ.
        std::sort(menu.begin(), menu.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(menu, expected);
    }
}

TEST_F(BrowserComboboxTest, PackChoiceSetsTheTextAndTellsTheListenersOnce)
{
    auto& combobox = Build("Packs");
    combobox.SetText("Mine");
    MenuAnswers menus;
    menus.answers = { 0 };
    combobox.ShowMenu();
    EXPECT_EQ(combobox.GetTextBox()->GetText(), "Mine") << "a dismissed menu changes nothing";
    EXPECT_TRUE(mListener.ends.empty());
    // SetText alone selects nothing: the text is "Mine", which is also a menu entry, but the index
    // stays -1 until a choice is made.
    EXPECT_EQ(combobox.GetSelectedIndex(), -1);

    menus.answers = { 2 };
    combobox.ShowMenu();
    EXPECT_EQ(combobox.GetTextBox()->GetText(), "Shared");
    // Menu ids start at 1 because 0 means dismissed, so id 2 is index 1.
    EXPECT_EQ(combobox.GetSelectedIndex(), 1);
    EXPECT_EQ(mListener.ends, Strings { "Combo validated" });
    ASSERT_EQ(menus.menus.size(), 2u);
    // The menu is recorded before the answer is applied, so it still ticks "Mine", the text shown
    // when it opened.
    EXPECT_THAT(menus.menus[1], testing::ElementsAre("1 Mine ticked", "2 Shared"));
    EXPECT_TRUE(combobox.GetTextBox()->IsEditable()) << "a new pack name can be typed";
}

TEST_F(BrowserComboboxTest, TypesMenuOffersEverySubtypeThenNewEntriesAfterTheLastSubtypeId)
{
    auto& combobox = Build("Types");
    const Strings menu = MenuTree(combobox.BuildMenu());
    const auto types = Corvell::JuceCorvellLib::GetTypeNames(82);
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(combobox.GetItems().size(), types.size());
    // The " + New" ids start after the subtypes. With 10 subtypes and 3 types, ids 1 to 10 would
    // be subtypes and 11, 12 and 13 the new entries of the first, second and third type.
    const int subtypes = static_cast<int>(combobox.GetShownSubtypes().size());

    // Walk the tree: each type's sub-menu, its subtypes numbered on from the last, " + New" last.
    int nextSubtype = 1;
    // -1 until the first type's header is met, so that header has no earlier sub-menu to check.
    int typeIndex = -1;
    std::string lastEntry;
    for (const std::string& line : menu)
    {
        // Entries are indented by two spaces, so only a top-level sub-menu title starts with "> ".
        if (line.rfind("> ", 0) == 0)
        {
            // A type's last entry is known only when the next header comes, so each header checks
            // the sub-menu before it. The last type has no header after it and is checked below
            // the loop.
            if (typeIndex >= 0)
            {
                EXPECT_EQ(lastEntry, "  " + std::to_string(subtypes + 1 + typeIndex) + " " + BrowserCombobox::kNewEntryText)
                    << line;
            }
            ++typeIndex;
            EXPECT_EQ(line, "> " + std::string(types[static_cast<size_t>(typeIndex)]));
            continue;
        }
        if (line.find(" + New") == std::string::npos)
        {
            // Stops the test before `nextSubtype - 1` can run past the shown subtypes.
            ASSERT_LE(nextSubtype, subtypes) << line;
            EXPECT_EQ(line, "  " + std::to_string(nextSubtype) + " "
                                + combobox.GetShownSubtypes()[static_cast<size_t>(nextSubtype - 1)]);
            ++nextSubtype;
        }
        lastEntry = line;
    }
    // The counter ends one past the last id met, so this proves that no subtype was left out.
    EXPECT_EQ(nextSubtype - 1, subtypes);
    EXPECT_EQ(lastEntry, "  " + std::to_string(subtypes + static_cast<int>(types.size())) + " " + BrowserCombobox::kNewEntryText);
}

TEST_F(BrowserComboboxTest, TypeChoicesSetTextAndCategoryAndNewEntryRestoresTheCategoryWhenLeftEmpty)
{
    auto& combobox = Build("Types");
    SignalRecorder signals(combobox, { "TextIsEditable" });
    combobox.BuildMenu();
    const Strings shown = combobox.GetShownSubtypes();
    // With two subtypes or more, the first and the last choice below are different entries.
    ASSERT_GT(shown.size(), 1u);
    const int subtypes = static_cast<int>(shown.size());
    const std::string firstType = combobox.GetItems().front();
    const std::string secondType = combobox.GetItems().at(1);

    MenuAnswers menus;
    menus.answers = { 1 };
    combobox.ShowMenu();
    EXPECT_EQ(combobox.GetTextBox()->GetText(), shown.front());
    EXPECT_EQ(combobox.GetCategory(), firstType);
    EXPECT_EQ(mListener.ends, Strings { "Combo validated" });
    EXPECT_FALSE(combobox.GetTextBox()->IsEditable()) << "types stay read-only";

    // " + New" under the second type: editable, empty, waiting for the new subtype.
    mListener.ends.clear();
    // Empties the recorder, so the next Take holds only what the new entry sends.
    signals.Take();
    // The new entry of the first type has id `subtypes + 1`, so `subtypes + 2` is the one under
    // the second type.
    menus.answers = { subtypes + 2 };
    combobox.ShowMenu();
    EXPECT_EQ(combobox.GetCategory(), secondType);
    EXPECT_EQ(combobox.GetPreviousCategory(), firstType);
    EXPECT_TRUE(combobox.IsNewEntryMode());
    EXPECT_TRUE(combobox.GetTextBox()->IsEditable());
    EXPECT_EQ(combobox.GetTextBox()->GetText(), "");
    EXPECT_EQ(signals.Take(), Strings { "TextIsEditable(1)" });

    // Left empty: the type shown before comes back, the text stays empty, read-only again.
    combobox.GetTextBox()->NotifyEditingEnded(true);
    EXPECT_EQ(combobox.GetCategory(), firstType);
    EXPECT_EQ(combobox.GetTextBox()->GetText(), "");
    // The list was cleared before the new entry was chosen, so that choice and the end of editing
    // together tell the listeners once.
    EXPECT_EQ(mListener.ends, Strings { "Combo validated" });
    EXPECT_FALSE(combobox.GetTextBox()->IsEditable());
    EXPECT_EQ(signals.Take(), Strings { "TextIsEditable(0)" });

    // Still in new-entry mode: a click on the text makes it editable instead of opening the menu.
    const std::size_t menusBefore = menus.menus.size();
    combobox.onSmartComponentClicked(combobox.GetTextBox(), MouseAt(*combobox.GetTextBox(), 5, 5));
    EXPECT_EQ(menus.menus.size(), menusBefore);
    EXPECT_TRUE(combobox.GetTextBox()->IsEditable());

    // A subtype chosen from the menu ends the new-entry mode.
    menus.answers = { subtypes };
    combobox.onSmartComponentClicked(combobox.GetButton(), MouseAt(*combobox.GetButton(), 5, 5));
    EXPECT_FALSE(combobox.IsNewEntryMode());
    // The id `subtypes` is the last subtype, index `subtypes - 1`, and it lies under the last
    // type.
    EXPECT_EQ(combobox.GetTextBox()->GetText(), shown.back());
    EXPECT_EQ(combobox.GetCategory(), combobox.GetItems().back());
}

TEST_F(BrowserComboboxTest, DownOpensTheMenuWithoutModifiersAndFromTheButton)
{
    auto& combobox = Build("Packs");
    // Down presses the button: whoever listens to the button hears the click that opens the menu.
    EditingListener buttonListener;
    combobox.GetButton()->AddListener(&buttonListener);
    MenuAnswers menus;
    struct Case
    {
        const char* mName;
        // The lambdas capture the combo box by reference and run in the loop, between the two
        // readings of the counters.
        std::function<bool()> mPress;
        bool mOpens;
    };
    const Case cases[] = {
        { "Down", [&] { return combobox.keyPressed(juce::KeyPress(juce::KeyPress::downKey)); }, true },
        { "Shift+Down",
          [&] { return combobox.keyPressed(juce::KeyPress(juce::KeyPress::downKey, juce::ModifierKeys::shiftModifier, 0)); },
          false },
        { "Down on the button", [&] { return combobox.onSmartComponentArrowKey(combobox.GetButton(), false); }, true },
        { "Up on the button", [&] { return combobox.onSmartComponentArrowKey(combobox.GetButton(), true); }, false },
        { "Down on the text", [&] { return combobox.onSmartComponentArrowKey(combobox.GetTextBox(), false); }, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // The counters run on through all the cases, so each case compares differences and not
        // totals. No answers are set, so each menu that opens is dismissed.
        const std::size_t before = menus.menus.size();
        const int buttonClicks = buttonListener.clicks;
        const int comboClicks = mListener.clicks;
        const bool used = c.mPress();
        EXPECT_EQ(menus.menus.size() - before, c.mOpens ? 1u : 0u);
        EXPECT_EQ(buttonListener.clicks - buttonClicks, c.mOpens ? 1 : 0);
        // The combo box passes the button's click on to its own listeners, once per opening.
        EXPECT_EQ(mListener.clicks - comboClicks, c.mOpens ? 1 : 0);
        // The returned value is checked only where the menu opens; the other cases leave it open
        // whether the key was used.
        if (c.mOpens)
        {
            EXPECT_TRUE(used);
        }
    }
    // The listener is a local and the button lives until TearDown, so it must be removed before
    // this scope ends.
    combobox.GetButton()->RemoveListener(&buttonListener);
}

TEST_F(BrowserComboboxTest, EnablingMakesPacksEditableButKeepsTypesReadOnly)
{
    for (const char* itemType : { "Packs", "Types" })
    {
        SCOPED_TRACE(itemType);
        auto& combobox = Build(itemType);
        // The text box is declared with editable="1". Clearing that first means the state checked
        // at the end comes from setEnabled(true) and not from the build.
        combobox.SetEditable(false);
        combobox.setEnabled(false);
        EXPECT_FALSE(combobox.GetButton()->isVisible());
        EXPECT_FALSE(combobox.GetTextBox()->isEnabled());
        combobox.setEnabled(true);
        EXPECT_TRUE(combobox.GetButton()->isVisible());
        EXPECT_TRUE(combobox.GetTextBox()->isEnabled());
        // True for "Packs", where a new name may be typed, and false for "Types".
        EXPECT_EQ(combobox.GetTextBox()->IsEditable(), std::string(itemType) == "Packs");
    }
}

} // namespace
} // namespace KeystrandTest
