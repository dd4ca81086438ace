// The preset result list over a real browser database: likes through the heart, the right
// click that loads before its menu, the tag and like keys, drags and the results texts.

#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetResultNames.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetsResultList.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetsResultListHeader.h"

#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/PresetBrowser/BrowsingState.h"
#include "jucecorvelllib/src/UserPresets/TagsModel.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/dialogs/TextInputPopup.h"
#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"
#include "tests/jucecorvelllib/dialogs/TextInputPopupXml.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/PresetBrowser/BrowserControllerFixture.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/jucecorvelllib/widgets/lists/ResultList/ResultListMouse.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RunMessages.h"
#include "tests/support/ScopedResourcesFolder.h"
#include "tests/support/ScopedMenuRunner.h"
#include "tests/support/TestMessagePopup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using Ints = std::vector<int>;
using Strings = std::vector<std::string>;
using KeystrandTest::ParseXml;

// Release turns a row index into a y position with this height, so it must equal the row height
// given in Attributes(). Row 4, for example, is hit at 4 * 20 + 10 = 90.
constexpr int kRowH = 20;
constexpr int kWidth = 300;
// Three columns over 300 pixels without padding: column 0's text starts at 21, so the heart
// is centred at 10 and its hit zone is 5 < x < 15.
constexpr float kHeartX = 10.0f;
// Lies far to the right of the heart's hit zone, which ends at 15, so a release here counts as one
// on the preset's name.
constexpr float kNameX = 60.0f;

// Shared by the list and the headers built directly in these tests. The white active text colour
// matters beyond layout: the heart painting test compares the heart of a selected row against it.
ResultListAttributes Attributes()
{
    ResultListAttributes a;
    a.mFontName = "none.ttf";
    a.mFontSize = 12.0f;
    a.mRowHeight = static_cast<float>(kRowH);
    a.mTextActiveColour = 0xffffffff;
    a.mTextHoverColour = 0xffeeeeee;
    return a;
}

// A `downAt` that differs from `at` describes a drag, and equal points describe a click. The time
// is passed in, so a test decides itself whether two releases are close enough to be a double
// click.
juce::MouseEvent Mouse(juce::Component& c, juce::Point<float> at, juce::ModifierKeys mods, std::int64_t timeMs,
                       juce::Point<float> downAt)
{
    return KeystrandTest::ResultListMouse(c, at, mods, timeMs, downAt);
}

/** Records the likes the panel would write: one SetFavorite per preset key; the rows of
    another instrument than `availableInstrument` (when set) are unavailable. */
class FavoriteRecordingController : public PresetBrowserController
{
public:
    using PresetBrowserController::PresetBrowserController;
    // Does not call the base class, so no like reaches the database or the model. The liked flags
    // that the tests read afterwards come from the list's own rows. Calls are kept in order and
    // duplicates are not merged, so a row written twice would show up.
    bool SetFavorite(const std::string& key, bool liked, bool, std::int32_t, bool) override
    {
        favorites.emplace_back(key, liked);
        return true;
    }
    // Zero means no restriction, so every row is available until a test sets
    // `availableInstrument`. Otherwise only rows whose instrument key equals it are available.
    bool IsRowAvailable(const BrowserPresetRecord& row) const override
    {
        return availableInstrument == 0 || row.mInstrumentKey == availableInstrument;
    }
    // Replaces the base behaviour with a record of the row index, which lets a test tell that the
    // hook was reached and how often.
    void OnUnavailablePresetClicked(std::int32_t row) override { unavailableClicks.push_back(row); }
    std::vector<std::pair<std::string, bool>> favorites;
    std::uint32_t availableInstrument = 0;
    std::vector<std::int32_t> unavailableClicks;
};

/** Stands in for the browser panel: records clicks and writes likes to the controller. */
class PanelStandIn : public PresetsResultList::IListener
{
public:
    PanelStandIn(PresetBrowserController& controller, Strings& events) : mController(controller), mEvents(events) {}
    void OnRowClicked(int row, int kind) override
    {
        // The events expected below show the kinds in use: 1 for a left click or a load by
        // keyboard, 2 for a right click.
        mEvents.push_back("click " + std::to_string(row) + " " + std::to_string(kind));
    }
    void OnDeleteRequested(const std::vector<int>& rows) override
    {
        // Only the number of rows is noted and nothing is deleted, so the presets are still there
        // for the rest of the test.
        mEvents.push_back("delete " + std::to_string(rows.size()));
    }
    void OnLikedChanged(const std::map<int, SBrowserRow>& rows) override
    {
        // The map is walked in ascending row order, which is why the tests can expect the
        // favourites in that order. Each row index is looked up in the model's results, so the
        // list's rows must line up with the results when this is called.
        for (const auto& [row, record] : rows)
            mController.SetFavorite(std::to_string(mController.GetModel()->results[static_cast<std::size_t>(row)].presetKey),
                                    record.mLiked, false, row, true);
    }

private:
    PresetBrowserController& mController;
    Strings& mEvents;
};

// Puts a recording controller into the base fixture and shows its twelve results in a list. Mouse
// and key events are handed straight to the list, and their effects are read from `mEvents`, from
// `mFake->favorites` or from the model. Rows are copies of the results, so a test that changes the
// results has to call SetRows again.
class PresetsResultListTest : public KeystrandTest::BrowserControllerTest
{
protected:
    void SetUp() override
    {
        // Has to run first, because the lines below use the base fixture's folder, manager and
        // controller slot.
        BrowserControllerTest::SetUp();
        auto controller = std::make_unique<FavoriteRecordingController>(
            (mRoot / "db.db3").string(), &mManager, std::vector<std::string> { GetInstrumentDisplayName(82, false) });
        // The raw pointer is taken before ownership moves to `mController`. It gives the tests
        // access to the recorded calls and is valid only while `mController` holds this object.
        mFake = controller.get();
        mController = std::move(controller);
        mController->Init(false);
        // Only an empty list is filled in, so keys that are already there are kept. This happens
        // before the query below.
        if (Model().instrumentKeys.empty())
            Model().instrumentKeys = { "82" };
        mController->UpdatePresetList(true, false);
        // The tests rely on this number: row 11 is the last one and row 12 is the first past the
        // end. When the assertion fails, SetUp returns before the list exists, and gtest then
        // skips the test body.
        ASSERT_EQ(Model().results.size(), 12u);

        mList = std::make_unique<PresetsResultList>("PRL Body", Attributes(), PresetsResultList::kThreeColumns,
                                                    std::make_unique<PresetsResultListController>(*mController));
        // The height shows only five rows of 20 pixels. Tests can still use rows further down,
        // because Release calls mouseUp directly and does not depend on the point being inside the
        // bounds.
        mList->setBounds(0, 0, kWidth, 100);
        mList->UpdateAfterChildrenLoading();
        mList->UpdateChildrenBounds();
        mPanel = std::make_unique<PanelStandIn>(*mController, mEvents);
        // From here on a click or delete request becomes a line in `mEvents`, and a changed like
        // becomes a SetFavorite call on the recording controller.
        mList->AddListener(mPanel.get());
        mList->SetRows(RowsOfResults());
        mList->UpdateChildrenBounds();
    }

    std::vector<SBrowserRow> RowsOfResults()
    {
        std::vector<SBrowserRow> rows;
        for (const BrowserPresetRecord& record : Model().results)
        {
            SBrowserRow row;
            row.mName = record.mName;
            row.mTypeText = record.mType;
            row.mThirdText = record.mPackName;
            row.mLiked = record.mIsFavorite;
            // Availability is asked for here and stored in the row. A later change of
            // `availableInstrument` shows only after the rows are built and set again.
            row.mAvailable = mController->IsRowAvailable(record);
            rows.push_back(row);
        }
        return rows;
    }

    // Sends a mouseUp alone, at the middle of the row, with the press at the same point so that it
    // is no drag. Tests keep separate clicks 2000 ms apart; only the double click test uses 100
    // ms.
    void Release(int row, float x, std::int64_t timeMs, juce::ModifierKeys mods = {}, bool right = false)
    {
        // The button flag is added to `mods` below, so a Ctrl click carries both the Ctrl and the
        // left button flag.
        const auto button = right ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier;
        const juce::Point<float> at { x, static_cast<float>(row * kRowH + kRowH / 2) };
        mList->mouseUp(Mouse(*mList, at, mods.withFlags(button), timeMs, at));
    }

    /** A view holding the text input popup, which the list finds once the view is loaded. */
    TextInputPopup* BuildTextInputPopup(DeclarativeUI::BasicUIBuilder& builder)
    {
        const std::filesystem::path xml = mRoot / "popup.xml";
        // The stream is a temporary that is destroyed at the end of this statement. That flushes
        // and closes the file before TryBuildUI reads it.
        std::ofstream(xml) << std::string(R"(<rootnode><components x="0" y="0" w="400" h="300">)")
                                  + KeystrandTest::kTextInputPopupXml + "</components></rootnode>";
        const auto built = DeclarativeUI::TryBuildUI(builder, xml.string());
        // EXPECT rather than ASSERT, because the fatal macros cannot be used in a function that
        // returns a value. Callers check the returned pointer with ASSERT_NE instead.
        EXPECT_FALSE(built.Failed()) << built.mError;
        // Comes after the build, since the builder's shared state has no popup to offer before
        // that.
        mList->InitAfterAllGUILoaded(builder.GetShared());
        // Gives null both when no component has this name and when it is of another type. The list
        // does not own the popup: one test destroys the list and still asks the popup whether it
        // is visible.
        return dynamic_cast<TextInputPopup*>(builder.FindComponent("TextInputPopup"));
    }

    std::string Key(int row) { return std::to_string(Model().results[static_cast<std::size_t>(row)].presetKey); }
    // Reads the tags from the model by file path, so it shows what was really stored and not what
    // the list displays.
    std::set<std::string> TagsOf(int row)
    {
        return Model().GetTagsOfPresets({ Model().results[static_cast<std::size_t>(row)].filePath });
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    FavoriteRecordingController* mFake = nullptr;
    Strings mEvents;
    std::unique_ptr<PanelStandIn> mPanel;
    // Declared last and therefore destroyed first, while its listener, the event list and the JUCE
    // initialiser still exist.
    std::unique_ptr<PresetsResultList> mList;
};

TEST_F(PresetsResultListTest, TheHeartOfASelectedRowLikesTheWholeSelectionOnce)
{
    ASSERT_TRUE(mList->IsOnLikeIcon(static_cast<int>(kHeartX)));
    ASSERT_FALSE(mList->IsOnLikeIcon(5));
    ASSERT_FALSE(mList->IsOnLikeIcon(15));
    mList->SetSelection({ 0, 1, 2, 3, 4 }, false);
    // Drops anything the selection may have logged, so that the check for no events speaks for the
    // heart alone.
    mEvents.clear();

    // Row 2 belongs to the selection 0 to 4, so this one release has to give five likes, each of
    // them written once.
    Release(2, kHeartX, 1000);

    EXPECT_EQ(mList->GetSelectedRows(), (Ints { 0, 1, 2, 3, 4 }));
    for (int row = 0; row < 5; ++row)
        EXPECT_TRUE(mList->GetRows()[static_cast<std::size_t>(row)].mLiked) << row;
    EXPECT_FALSE(mList->GetRows()[5].mLiked);
    const std::vector<std::pair<std::string, bool>> expected {
        { Key(0), true }, { Key(1), true }, { Key(2), true }, { Key(3), true }, { Key(4), true } };
    EXPECT_EQ(mFake->favorites, expected);
    // A heart loads nothing.
    EXPECT_TRUE(mEvents.empty()) << mEvents.front();

    // On a row outside the selection only that row changes.
    mFake->favorites.clear();
    // Row 7 is not selected, so it is liked alone, and the click must leave the selection of rows
    // 0 to 4 as it was.
    Release(7, kHeartX, 3000);
    EXPECT_EQ(mFake->favorites, (std::vector<std::pair<std::string, bool>> { { Key(7), true } }));
    EXPECT_EQ(mList->GetSelectedRows(), (Ints { 0, 1, 2, 3, 4 }));
}

TEST_F(PresetsResultListTest, AQuickDoubleClickOnAHeartTogglesTwice)
{
    Release(3, kHeartX, 1000);
    // Comes only 100 ms after the first release. If the list swallowed it as the second half of a
    // double click, the `false` entry would be missing. The second toggle also has to start from
    // the state that the first one left.
    Release(3, kHeartX, 1100);
    EXPECT_EQ(mFake->favorites, (std::vector<std::pair<std::string, bool>> { { Key(3), true }, { Key(3), false } }));
}

TEST_F(PresetsResultListTest, APlainClickSelectsAndLoadsModifiedClicksOnlySelect)
{
    // The three clicks build on each other. The plain one selects and loads row 2, Ctrl then makes
    // row 5 the last selected, and Shift selects from 5 to 8. Row 2 is gone from the final
    // selection, and only the first click has logged a load.
    Release(2, kNameX, 1000);
    Release(5, kNameX, 3000, juce::ModifierKeys::ctrlModifier);
    Release(8, kNameX, 5000, juce::ModifierKeys::shiftModifier);
    EXPECT_EQ(mEvents, (Strings { "click 2 1" }));
    // Shift extends from the last selected row.
    EXPECT_EQ(mList->GetSelectedRows(), (Ints { 5, 6, 7, 8 }));
}

TEST_F(PresetsResultListTest, ARightClickSelectsAndLoadsBeforeTheMenuOpens)
{
    Strings menus;
    KeystrandTest::ScopedMenuRunner runner([&](juce::PopupMenu menu, const juce::PopupMenu::Options&, auto done) {
        mEvents.push_back("menu");
        menus.push_back(std::to_string(menu.getNumItems()));
        // JUCE reports 0 for a menu closed without a choice, so only the click itself can have an
        // effect here.
        done(0);
    });

    Release(4, kNameX, 1000, {}, true);
    EXPECT_EQ(mEvents, (Strings { "click 4 2", "menu" }));
    EXPECT_EQ(mList->GetSelectedRows(), (Ints { 4 }));

    // On one of several selected rows the selection is the menu's and nothing loads.
    mList->SetSelection({ 1, 2, 3 }, false);
    mEvents.clear();
    // Row 2 is one of the selected rows 1 to 3. Loading it would collapse the selection that the
    // menu is meant to act on, so only the menu may be logged.
    Release(2, kNameX, 3000, {}, true);
    EXPECT_EQ(mEvents, (Strings { "menu" }));
    EXPECT_EQ(mList->GetSelectedRows(), (Ints { 1, 2, 3 }));

    // On an unselected row's heart it likes instead of loading.
    mList->SetSelection({}, false);
    mEvents.clear();
    // The heart zone applies to the right button too: the row is liked, no click event is logged,
    // and the menu still opens.
    Release(6, kHeartX, 5000, {}, true);
    EXPECT_EQ(mEvents, (Strings { "menu" }));
    EXPECT_EQ(mFake->favorites, (std::vector<std::pair<std::string, bool>> { { Key(6), true } }));
}

/** The results hold presets of two instruments: this product's and, in rows 3 to 5, the
    container instrument 60's, which this browser cannot use. */
class TwoInstrumentsResultListTest : public PresetsResultListTest
{
protected:
    void SetUp() override
    {
        PresetsResultListTest::SetUp();
        // A failed assertion in the base SetUp only returns from that function, not from this one.
        // Without this check the code below would index results that may be missing and use a list
        // that was never built.
        if (HasFatalFailure())
            return;
        for (std::size_t row = 3; row <= 5; ++row)
            Model().results[row].mInstrumentKey = 60;
        // Must be set before RowsOfResults runs, because the availability of each row is stored at
        // that moment.
        mFake->availableInstrument = 82;
        mList->SetRows(RowsOfResults());
        mEvents.clear();
    }
};

TEST_F(TwoInstrumentsResultListTest, AClickOnAnUnavailableRowOnlyReachesTheControllersHook)
{
    // Confirms the starting point: row 4 lies in the range 3 to 5 given to instrument 60, and row
    // 2 still has the product's own key.
    ASSERT_FALSE(mList->GetRows()[4].mAvailable);
    ASSERT_TRUE(mList->GetRows()[2].mAvailable);
    KeystrandTest::ScopedMenuRunner runner([&](juce::PopupMenu, const juce::PopupMenu::Options&, auto done) {
        mEvents.push_back("menu");
        done(0);
    });
    struct Case
    {
        const char* what;
        float x;
    };
    // Both places are tried because they lead to different actions on an available row: the name
    // loads and the heart likes.
    const Case cases[] = { { "on its name", kNameX }, { "on its heart", kHeartX } };
    std::int64_t time = 1000;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so that exactly one entry is expected each time and a repeated
        // call would be noticed.
        mFake->unavailableClicks.clear();
        // The time moves on by 2000 ms for each click, to 3000, 5000 and then 7000 for the last
        // one, so no release can pass for part of a double click.
        Release(4, c.x, time += 2000);
        EXPECT_EQ(mFake->unavailableClicks, std::vector<std::int32_t> { 4 });
        // The call to front() is harmless on an empty vector here, because gtest evaluates the
        // streamed message only when the check fails, and then there is an element.
        EXPECT_TRUE(mEvents.empty()) << "nothing loads: " << mEvents.front();
        EXPECT_TRUE(mFake->favorites.empty()) << "nothing is liked";
    }
    // A row of the product's own instrument loads as before.
    Release(2, kNameX, time += 2000);
    EXPECT_EQ(mEvents, (Strings { "click 2 1" }));
    // Still holds only the entry from the heart case, so the click on the available row did not go
    // to the hook.
    EXPECT_EQ(mFake->unavailableClicks, std::vector<std::int32_t> { 4 });
}

TEST_F(TwoInstrumentsResultListTest, TheSiblingMultiInstrumentProductHasNoRowMenuAndOnlyTheDesignerColumn)
{
    int menus = 0;
    KeystrandTest::ScopedMenuRunner runner([&](juce::PopupMenu, const juce::PopupMenu::Options&, auto done) {
        ++menus;
        done(0);
    });
    // Changed while the list already exists. The test therefore also requires the list to ask the
    // manager at each click and not to keep the answer from its creation.
    mManager.patchery = true;
    Release(2, kNameX, 1000, {}, true);
    EXPECT_EQ(menus, 0) << "its right clicks open no menu";
    EXPECT_EQ(mList->GetSelectedRows(), (Ints { 2 })) << "they select and load as clicks do";
    EXPECT_EQ(mEvents, (Strings { "click 2 2" }));
    mManager.patchery = false;
    // With the flag off again the same kind of click opens a menu. This shows that the flag, and
    // not the test's menu runner, kept the first one away.
    Release(7, kNameX, 3000, {}, true);
    EXPECT_EQ(menus, 1);
}

TEST_F(PresetsResultListTest, NewBankInTheMenuAsksForANameAndCopiesTheRowThere)
{
    DeclarativeUI::ViewComp view("View");
    DeclarativeUI::BasicUIBuilder builder(&view);
    auto* popup = BuildTextInputPopup(builder);
    ASSERT_NE(popup, nullptr);

    // The menu answers with "Copy To Bank" > "+ New Bank", whose action runs as the toolkit's would.
    std::vector<std::string> submenus;
    KeystrandTest::ScopedMenuRunner runner([&](juce::PopupMenu menu, const juce::PopupMenu::Options&, auto done) {
        // This iterator stays on the top level, so it collects only the titles of the direct
        // submenus.
        for (juce::PopupMenu::MenuItemIterator top(menu); top.next();)
            if (top.getItem().subMenu != nullptr)
                submenus.push_back(top.getItem().text.toStdString());
        // The second argument makes the iterator descend into submenus, which is needed because
        // the entry sits inside "Copy To Bank".
        for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
            if (it.getItem().text == "+ New Bank")
            {
                const juce::PopupMenu::Item item = it.getItem();
                if (item.action)
                    item.action();
                // Returning here ends the search and keeps `done` to a single call. The call with
                // 0 below is reached only when the entry was not found.
                return done(item.itemID);
            }
        done(0);
    });
    // Read before the click, so the file check at the end does not depend on what the results hold
    // once a bank has been added.
    const std::string name = Model().results[4].mName;
    Release(4, kNameX, 1000, {}, true);
    EXPECT_NE(std::find(submenus.begin(), submenus.end(), "Copy To Bank"), submenus.end())
        << "the bank menu is merged into the list's";
    ASSERT_TRUE(popup->isVisible()) << "the name is asked for";

    popup->GetTextBox()->SetText("Fresh");
    // Stands for confirming the popup. Only an accepted name gives true, after which the new bank
    // and the copied file are expected to exist at once.
    EXPECT_TRUE(popup->ValidateTrimmed());
    EXPECT_TRUE(mController->BankExists("Fresh"));
    EXPECT_TRUE(std::filesystem::exists(PresetPath("Fresh", name, false))) << "the right-clicked preset is copied into the new bank";
}

// The toolkit runs a menu's action after the menu closed: the list and its popups may be gone.
TEST_F(PresetsResultListTest, ABankMenuActionAfterTheListWentAwayOpensNothing)
{
    DeclarativeUI::ViewComp view("View");
    DeclarativeUI::BasicUIBuilder builder(&view);
    auto* popup = BuildTextInputPopup(builder);
    ASSERT_NE(popup, nullptr);

    std::function<void()> newBank;
    KeystrandTest::ScopedMenuRunner runner([&](juce::PopupMenu menu, const juce::PopupMenu::Options&, auto done) {
        // The action is only stored, not run, and the menu is closed with 0. The test can then run
        // it after the list has been destroyed.
        for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
            if (it.getItem().text == "+ New Bank")
                newBank = it.getItem().action;
        done(0);
    });
    Release(4, kNameX, 1000, {}, true);
    ASSERT_TRUE(newBank);
    mList.reset();
    // The action still exists although the list it was made for does not, so it must notice that
    // by itself; using the list here would touch freed memory. The popup belongs to the view, so
    // its visibility can still be checked.
    newBank();
    EXPECT_FALSE(popup->isVisible()) << "the prompt went with the list";
}

TEST_F(PresetsResultListTest, ARightClickBelowTheLastRowReadsNoRowAndOpensNoMenu)
{
    int menus = 0;
    KeystrandTest::ScopedMenuRunner runner([&](juce::PopupMenu, const juce::PopupMenu::Options&, auto done) {
        ++menus;
        done(0);
    });
    // The y position 250 gives row 12, one past the last index. The list does not limit the result
    // to existing rows, so whoever uses it has to check the index before reading a row.
    ASSERT_EQ(mList->GetMenuRowAt(12 * kRowH + kRowH / 2), 12);

    // Tried with no selection and with one selected row, since in neither case is there a group of
    // rows for a menu to act on. The click must also not clear or move the selection.
    for (const Ints& selection : { Ints {}, Ints { 3 } })
    {
        mList->SetSelection(selection, false);
        mEvents.clear();
        Release(12, kNameX, 1000, {}, true);
        EXPECT_TRUE(mEvents.empty());
        EXPECT_EQ(menus, 0);
        EXPECT_EQ(mList->GetSelectedRows(), selection);
    }
    // A selection of several rows still has its menu there.
    mList->SetSelection({ 0, 1 }, false);
    // Here the menu belongs to the selection and not to the clicked row, so a row index past the
    // end does not matter.
    Release(12, kNameX, 3000, {}, true);
    EXPECT_EQ(menus, 1);
}

TEST_F(PresetsResultListTest, TheMenuOffersDeleteOnlyForUserPresetsUnlessInSoundDesign)
{
    // Finds the first factory or user preset, so the test does not depend on where the fixture's
    // data puts them. It gives -1 when there is none, which the assertions below catch before the
    // value is used as a row.
    const auto rowOf = [&](bool factory) {
        for (std::size_t k = 0; k < Model().results.size(); ++k)
            if (Model().results[k].mIsFactory == factory)
                return static_cast<int>(k);
        return -1;
    };
    const int user = rowOf(false);
    const int factory = rowOf(true);
    ASSERT_GE(user, 0);
    ASSERT_GE(factory, 0);
    const auto hasDelete = [&](const Ints& targets) {
        // The menu is built directly and never shown. The iterator does not descend, so the delete
        // entry has to be on the top level to be found.
        const juce::PopupMenu menu = mList->BuildRowMenu(targets);
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            if (it.getItem().text == "Delete Preset")
                return true;
        return false;
    };
    EXPECT_TRUE(hasDelete({ user }));
    // A single factory preset among the targets is enough to remove the entry for all of them.
    EXPECT_FALSE(hasDelete({ user, factory }));
    // Read each time a menu is built, so the same targets now get the entry without a new list.
    mManager.soundDesign = true;
    EXPECT_TRUE(hasDelete({ user, factory }));
    // Rows outside the results give no menu at all.
    EXPECT_EQ(mList->BuildRowMenu({ 12, -1 }).getNumItems(), 0);
}

TEST_F(PresetsResultListTest, DeletingAsksFirstAndCancelKeepsThePresets)
{
    KeystrandTest::TestMessagePopup popup;
    // Replaces the real message popup with one that counts how often it is opened and lets the
    // test press its buttons.
    mList->SetMessagePopup(&popup);
    // With nothing to delete there is no question to ask, so the popup must stay closed.
    mList->ConfirmDelete({});
    EXPECT_EQ(popup.mOpenCalls, 0);

    const std::string kept = Model().results[7].filePath;
    mList->ConfirmDelete({ kept });
    EXPECT_EQ(popup.mOpenCalls, 1);
    EXPECT_EQ(popup.TitleText(), "Delete Preset");
    EXPECT_EQ(popup.MessageText(), "Are you sure you want to delete 1 preset?");
    EXPECT_EQ(popup.ButtonText(1), "Ok");
    EXPECT_EQ(popup.ButtonText(2), "Cancel");
    // Button 2 is Cancel, as checked above. The file has to exist afterwards, so nothing may be
    // deleted before the answer comes.
    popup.Click(2);
    EXPECT_TRUE(std::filesystem::exists(kept));

    // Two paths switch both the title and the question to the plural. This popup is cancelled as
    // well.
    mList->ConfirmDelete({ kept, Model().results[8].filePath });
    EXPECT_EQ(popup.TitleText(), "Delete Presets");
    EXPECT_EQ(popup.MessageText(), "Are you sure you want to delete 2 presets?");
    popup.Click(2);
}

TEST_F(PresetsResultListTest, ChoosingATagInTheMenuTogglesItForTheTargets)
{
    KeystrandTest::ScopedMenuRunner runner([&](juce::PopupMenu, const juce::PopupMenu::Options&, auto done) {
        done(2); // the first menu tag
    });
    // Taken from the tags that are offered in the menu, because the answer above selects by
    // position and the check needs the name at that position.
    const std::string first = Model().GetMenuTags(true).at(0).name;
    Release(4, kNameX, 1000, {}, true);
    EXPECT_EQ(TagsOf(4).count(first), 1u);
    // The same choice on the same row now takes the tag away again, so the count goes from 1 back
    // to 0.
    Release(4, kNameX, 3000, {}, true);
    EXPECT_EQ(TagsOf(4).count(first), 0u);
}

TEST_F(PresetsResultListTest, CtrlDigitsToggleMenuTagsAndCtrlLTogglesLikes)
{
    const std::vector<MenuTag> tags = Model().GetMenuTags(true);
    // The key cases depend on this number: digits 1 to 3 each have a tag, and 4 is the first digit
    // without one.
    ASSERT_EQ(tags.size(), 3u);
    mList->SetSelection({ 1, 2 }, false);

    struct Case
    {
        juce::KeyPress key;
        std::string taggedWith; // empty: no tag change
    };
    // The main digit row and the number pad have different key codes, so both are tried. Ctrl+4
    // has no tag but still has to be consumed, which is why keyPressed is expected to return true
    // for it too.
    const Case cases[] = {
        { juce::KeyPress('3', juce::ModifierKeys::ctrlModifier, 0), tags[2].name },
        { juce::KeyPress(juce::KeyPress::numberPad1, juce::ModifierKeys::ctrlModifier, 0), tags[0].name },
        { juce::KeyPress('4', juce::ModifierKeys::ctrlModifier, 0), "" },
    };
    for (const Case& c : cases)
    {
        const std::set<std::string> before = TagsOf(1);
        EXPECT_TRUE(mList->keyPressed(c.key)) << c.key.getTextDescription();
        const std::set<std::string> after = TagsOf(1);
        if (c.taggedWith.empty())
            EXPECT_EQ(after, before) << c.key.getTextDescription();
        else
            EXPECT_EQ(after.count(c.taggedWith), 1u) << c.key.getTextDescription();
        // Rows 1 and 2 are both selected, so after each key they must hold the same tags.
        EXPECT_EQ(TagsOf(2), after);
    }
    // With Alt the digits are not tag keys.
    EXPECT_FALSE(mList->keyPressed(juce::KeyPress('2', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier, 0)));

    // Ctrl+L takes the opposite of the first selected row for the whole selection.
    std::vector<SBrowserRow> rows = mList->GetRows();
    // Makes the selection mixed, with row 1 liked and row 2 not. The first selected row decides,
    // so Ctrl+L sets both to not liked, and row 2 is reported as well although its flag was
    // already false.
    rows[1].mLiked = true;
    mList->SetRows(rows);
    // Selected again after SetRows, so the key test does not depend on whether new rows keep the
    // old selection.
    mList->SetSelection({ 1, 2 }, false);
    EXPECT_TRUE(mList->keyPressed(juce::KeyPress('l', juce::ModifierKeys::ctrlModifier, 0)));
    EXPECT_FALSE(mList->GetRows()[1].mLiked);
    EXPECT_FALSE(mList->GetRows()[2].mLiked);
    EXPECT_EQ(mFake->favorites, (std::vector<std::pair<std::string, bool>> { { Key(1), false }, { Key(2), false } }));
}

TEST_F(PresetsResultListTest, DeleteTogglesTheShownTagOrGoesToTheBaseList)
{
    const std::string tag = Model().GetMenuTags(true).at(1).name;
    mList->SetSelection({ 0, 5 }, false);
    EXPECT_TRUE(mList->keyPressed(juce::KeyPress(juce::KeyPress::deleteKey)));
    // No tag is shown yet, so the key is passed on as a delete request for the two selected rows.
    EXPECT_EQ(mEvents, (Strings { "delete 2" }));

    // With a current tag the same key changes meaning: it toggles that tag on the selection, and
    // no delete request may reach the listener.
    mController->SetCurrentTagName(tag);
    mEvents.clear();
    EXPECT_TRUE(mList->keyPressed(juce::KeyPress(juce::KeyPress::deleteKey)));
    EXPECT_TRUE(mEvents.empty());
    EXPECT_EQ(TagsOf(0).count(tag), 1u);
    EXPECT_EQ(TagsOf(5).count(tag), 1u);
    // One of them has it now: Delete removes it from both.
    EXPECT_TRUE(mList->keyPressed(juce::KeyPress(juce::KeyPress::deleteKey)));
    EXPECT_EQ(TagsOf(0).count(tag), 0u);
    EXPECT_EQ(TagsOf(5).count(tag), 0u);
}

TEST_F(PresetsResultListTest, TagTogglesRequeryTheTagsViewAndAShownTagReachesTheTagsListAndFavourites)
{
    // The tags view lists the presets of the shown tag: untagging one of them takes its row away.
    const std::string shown = Model().GetMenuTags(true).at(0).name;
    // Rows 0 and 5 are tagged while all presets are listed, so the switch to the tags view below
    // finds exactly these two.
    mController->SetCurrentTagName(shown);
    mList->SetSelection({ 0, 5 }, false);
    ASSERT_TRUE(mList->keyPressed(juce::KeyPress(juce::KeyPress::deleteKey)));
    mController->SetViewMode(BrowsingState::kViewTag, true);
    ASSERT_EQ(Model().results.size(), 2u);
    // The query has replaced the results, so the rows are rebuilt to make row indices match them
    // again.
    mList->SetRows(RowsOfResults());
    // Kept as a path, because the preset's row disappears once it is untagged and an index would
    // then mean nothing.
    const std::string untagged = Model().results[1].filePath;
    struct Case
    {
        const char* what;
        std::function<void()> toggle;
    };
    // Both keys reach the same tag: Delete uses the current tag, and Ctrl+1 uses the first menu
    // tag, which is the one shown here.
    const Case cases[] = {
        { "Delete", [&] { EXPECT_TRUE(mList->keyPressed(juce::KeyPress(juce::KeyPress::deleteKey))); } },
        { "Ctrl+1", [&] { EXPECT_TRUE(mList->keyPressed(juce::KeyPress('1', juce::ModifierKeys::ctrlModifier, 0))); } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        mList->SetSelection({ 1 }, false);
        c.toggle();
        EXPECT_EQ(Model().results.size(), 1u) << "the tags view is queried again";
        // Tag it back for the next case.
        mController->SetViewMode(BrowsingState::kViewAll, false);
        // Goes to the tags model directly, so restoring the tag does not rely on the key handling
        // being tested. Switching to the tags view afterwards brings the results back to two.
        mController->GetTagsModel().AddPresetsToTag({ shown, shown, "", true }, { untagged });
        mController->SetViewMode(BrowsingState::kViewTag, true);
        ASSERT_EQ(Model().results.size(), 2u);
    }

    // A hidden tag that gets its first preset is shown: the tags list and the favourites follow.
    struct RecordingTagsList : public ITagsListView
    {
        void BuildItems(bool rebuild) override { builds.push_back(rebuild); }
        std::vector<bool> builds;
    } tagsList;
    TagsModel& tags = mController->GetTagsModel();
    // The model keeps a plain pointer to this local object, so it has to be taken out again at the
    // end of the test.
    tags.SetList(&tagsList);
    mController->SetViewMode(BrowsingState::kViewAll, false);
    mList->SetRows(RowsOfResults());
    const std::vector<MenuTag> all = Model().GetMenuTags(false);
    const std::vector<MenuTag> inMenu = Model().GetMenuTags(true);
    // Picks a tag that is in the full list but, compared by name, not among those offered in the
    // menu. The assertion below makes sure that the fixture has one.
    const auto hidden = std::find_if(all.begin(), all.end(), [&](const MenuTag& tag) {
        return std::none_of(inMenu.begin(), inMenu.end(), [&](const MenuTag& menuTag) { return menuTag.name == tag.name; });
    });
    ASSERT_NE(hidden, all.end());
    mController->SetCurrentTagName(hidden->name);
    mList->SetSelection({ 3 }, false);
    EXPECT_TRUE(mList->keyPressed(juce::KeyPress(juce::KeyPress::deleteKey)));
    EXPECT_TRUE(tags.FindTag(hidden->name).has_value()) << "the tags list's rows hold the new tag";
    // Lets posted messages arrive. Exactly one build with `true` is expected, so both a missing
    // and a repeated rebuild would fail.
    KeystrandTest::RunMessagesFor(50);
    EXPECT_EQ(tagsList.builds, std::vector<bool> { true });
    Strings favourites;
    for (const auto& group : mController->GetBrowseRoot().mChildren)
        if (group->mName == "My Favorites")
            for (const auto& child : group->mChildren)
                favourites.push_back(child->mName);
    // The favourites are listed by display name, not by the tag's internal name. The count of one
    // rules out a missing entry as well as a second one.
    EXPECT_EQ(std::count(favourites.begin(), favourites.end(), hidden->display_name), 1) << hidden->display_name;
    // `tagsList` ends with this function while the controller and its tags model live on, so the
    // pointer must not stay behind.
    tags.SetList(nullptr);
}

TEST_F(PresetsResultListTest, UpAndDownWrapAndLoadEscapeIsSignalled)
{
    KeystrandTest::SignalRecorder signals(*mList, { PresetResultNames::kEscapePressed });
    // Row 11 is the last of the twelve, so Down has to wrap to row 0 and load it just as a click
    // would.
    mList->SetSelection({ 11 }, false);
    EXPECT_TRUE(mList->keyPressed(juce::KeyPress(juce::KeyPress::downKey)));
    EXPECT_EQ(mList->GetSelectedRows(), (Ints { 0 }));
    EXPECT_EQ(mEvents, (Strings { "click 0 1" }));
    mList->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
    // Escape with Shift must not be signalled, so the two key presses leave a single entry.
    mList->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0));
    EXPECT_EQ(signals.Take(), (Strings { "EscapePressed()" }));
}

TEST_F(PresetsResultListTest, ReturnLoadsTheLastSelectedRowUnlessItIsLoadedOrNoneIsSelected)
{
    // `loaded` is the result that counts as the current preset, or -1 for none. With { 2, 7 } the
    // last selected row, 7, is loaded. With { 3 } and 0 loaded, row 3 still loads because it is a
    // different preset. With { 4 } and 4 loaded, nothing happens.
    const struct
    {
        Ints selection;
        int loaded;
        Strings events;
    } cases[] = {
        { { 5 }, -1, { "click 5 1" } },
        { { 3 }, 0, { "click 3 1" } },
        { { 2, 7 }, -1, { "click 7 1" } },
        { { 0 }, -1, { "click 0 1" } },
        { {}, -1, {} },
        { { 4 }, 4, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.selection) + " loaded " + std::to_string(c.loaded));
        // Clears the current preset left by the previous case, so a value of -1 really means that
        // none is loaded.
        Model().ResetCurrentPreset();
        if (c.loaded >= 0)
            Model().currentPresetPath = Model().results[static_cast<std::size_t>(c.loaded)].filePath;
        mList->SetSelection(c.selection, false);
        mEvents.clear();
        // The key counts as handled in every case, including those where nothing is loaded.
        EXPECT_TRUE(mList->keyPressed(juce::KeyPress(juce::KeyPress::returnKey)));
        EXPECT_EQ(mEvents, c.events);
        EXPECT_EQ(mList->GetSelectedRows(), c.selection) << "Return keeps the selection";
    }
}

// JUCE looks for a DragAndDropContainer among a component's parents when a drag starts, so the
// list needs a parent of this type.
struct DragHost : public juce::Component, public juce::DragAndDropContainer
{
};

TEST_F(PresetsResultListTest, DragsAboveTheLimitAreRefusedButTheReleaseStillDrops)
{
    DragHost host;
    host.setBounds(0, 0, kWidth, 4000);
    host.addAndMakeVisible(*mList);
    // The fixture's twelve results are too few to exceed the drag limit, so plain rows that have
    // only a name are used here.
    std::vector<SBrowserRow> many(130);
    for (std::size_t k = 0; k < many.size(); ++k)
        many[k].mName = "p" + std::to_string(k);

    struct Case
    {
        int selected;
        Strings signals;
    };
    // A refused drag shows in the missing start signals, while the release is signalled every
    // time. A single preset announces itself twice, first as a list of one and then as a single
    // preset.
    const Case cases[] = {
        { 129, { "PresetDropped()" } },
        { 2, { "StartDraggingPresetList(2)", "PresetDropped()" } },
        { 1, { "StartDraggingPresetList(1)", "StartDraggingPreset()", "PresetDropped()" } },
    };
    for (const Case& c : cases)
    {
        mList->SetRows(many);
        Ints selection;
        for (int k = 0; k < c.selected; ++k)
            selection.push_back(k);
        mList->SetSelection(selection, false);
        // A new recorder for each case, so signals from the previous drag are not counted again.
        KeystrandTest::SignalRecorder signals(*mList, { PresetResultNames::kStartDraggingPreset,
                                                        PresetResultNames::kStartDraggingPresetList,
                                                        PresetResultNames::kPresetDropped });
        mEvents.clear();
        const juce::Point<float> down { kNameX, 10.0f };
        // The pointer moves 20 pixels down from a press on row 0, which belongs to the selection
        // in every case.
        const juce::Point<float> moved { kNameX, 30.0f };
        const auto button = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier);
        mList->mouseDrag(Mouse(*mList, moved, button, 1000, down));
        mList->mouseUp(Mouse(*mList, moved, button, 1100, down));
        EXPECT_EQ(signals.Take(), c.signals) << c.selected;
        // A release that ends a drag must not be taken for a click, or the preset under the
        // pointer would load.
        EXPECT_TRUE(mEvents.empty()) << c.selected;
    }
    // The fixture owns the list and the host is only a local parent, so the list is taken out
    // before the host is destroyed.
    host.removeChildComponent(mList.get());
}

TEST_F(PresetsResultListTest, ThePendingDropCallbackRunsOnceAfterTheRelease)
{
    DragHost host;
    host.setBounds(0, 0, kWidth, 400);
    host.addAndMakeVisible(*mList);
    int runs = 0;
    mList->mPendingDropCallback = [&] { ++runs; };
    const juce::Point<float> down { kNameX, 10.0f };
    const juce::Point<float> moved { kNameX, 30.0f };
    const auto button = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier);
    mList->mouseDrag(Mouse(*mList, moved, button, 1000, down));
    mList->mouseUp(Mouse(*mList, moved, button, 1100, down));
    // The release only schedules the callback. At this point the member has already been emptied,
    // so a second release could not run it again, and the count rises once messages are processed.
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(mList->mPendingDropCallback);
    KeystrandTest::RunMessagesFor(50);
    EXPECT_EQ(runs, 1);
    host.removeChildComponent(mList.get());
}

TEST_F(PresetsResultListTest, TheDragSourceGivesThePathOfOneDraggedPresetAndReadsThem)
{
    DragHost host;
    host.setBounds(0, 0, kWidth, 400);
    host.addAndMakeVisible(*mList);
    mList->SetSelection({ 3 }, false);
    const juce::Point<float> down { kNameX, 3 * kRowH + 2.0f };
    // Both points lie in row 3, which spans y 60 to 80: the press is at 62 and the pointer moves
    // to 78. The dragged row is therefore certain, and 16 pixels are enough to start the drag.
    const juce::Point<float> moved { kNameX, 3 * kRowH + 18.0f };
    mList->mouseDrag(Mouse(*mList, moved, juce::ModifierKeys::leftButtonModifier, 1000, down));
    // The drag source is asked between the drag and the release, while the drag is still going on.
    EXPECT_EQ(mList->GetDraggedPresetCount(), 1);
    EXPECT_EQ(mList->GetDraggedPresetPath(), Model().results[3].filePath);
    const std::vector<PresetData> presets = mList->GetDraggedPresets();
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets[0].mId.mName, Model().results[3].mName);
    mList->mouseUp(Mouse(*mList, moved, juce::ModifierKeys::leftButtonModifier, 1100, down));
    host.removeChildComponent(mList.get());
}

TEST_F(PresetsResultListTest, TheCountAndAccessibleTextsFollowTheRows)
{
    KeystrandTest::SignalRecorder signals(*mList, { PresetResultNames::kNbPresetsChanged });
    // Each SetRows call sends its own signal. Both 0 and 1 use the singular, and the plural starts
    // at 2.
    mList->SetRows({});
    mList->SetRows(std::vector<SBrowserRow>(2));
    mList->SetRows(std::vector<SBrowserRow>(1));
    EXPECT_EQ(signals.Take(), (Strings { "NbPresetsChanged(0 preset)", "NbPresetsChanged(2 presets)",
                                         "NbPresetsChanged(1 preset)" }));

    mList->SetRows(RowsOfResults());
    mList->UpdateAccessibilityText("Mine", false);
    EXPECT_EQ(mList->getTitle(), "Mine presets, 12 presets found");
    std::vector<SBrowserRow> rows = mList->GetRows();
    rows[2].mLiked = true;
    mList->SetRows(rows);
    mList->SetSelection({ 2 }, false);
    // With `true` the title describes the selected row and its like instead of the name and count
    // of the list.
    mList->UpdateAccessibilityText("", true);
    EXPECT_EQ(mList->getTitle().toStdString(), rows[2].mName + ", liked");

    // The keyboard row the panel clears after a search.
    mList->SetFocusedRow(4);
    EXPECT_EQ(mList->GetFocusedRow(), 4);
    // Negative values are all stored as -1, the value for no focused row.
    mList->SetFocusedRow(-7);
    EXPECT_EQ(mList->GetFocusedRow(), -1);
}

TEST_F(PresetsResultListTest, LikedRowsShowTheirHeartWhereTheClickFindsIt)
{
    std::vector<SBrowserRow> rows = mList->GetRows();
    rows[1].mLiked = true;
    rows[2].mLiked = true;
    mList->SetRows(rows);
    // Together with the likes this covers every combination: row 1 is liked and selected, row 2
    // only liked, row 3 only selected, and row 0 neither.
    mList->SetSelection({ 1, 3 }, false);
    mList->SetTextColour(juce::Colours::grey);
    // Painted over black, so a pixel that is still black means that nothing was drawn there.
    const juce::Image image = KeystrandTest::PaintOverBlack(*mList);
    // Samples one pixel at the x position where clicks find the heart, just below the middle of
    // the row. For row 1 that is (10, 31).
    const auto heart = [&](int row) { return image.getPixelAt(static_cast<int>(kHeartX), row * kRowH + kRowH / 2 + 1); };
    // Selected: the active text colour; liked but not selected: some colour; neither: nothing.
    EXPECT_EQ(KeystrandTest::ColourText(heart(1)), KeystrandTest::ColourText(juce::Colours::white));
    EXPECT_NE(heart(2), juce::Colours::black);
    EXPECT_EQ(heart(3), juce::Colours::black);
    EXPECT_EQ(heart(0), juce::Colours::black);
}

// An icon font without the heart and the star (the one of the fixture holds three other icons)
// would draw nothing: the shapes stand in.
TEST_F(PresetsResultListTest, AnIconFontWithoutTheMarksGivesWayToTheirShapes)
{
    const KeystrandTest::ScopedResourcesFolder fonts(std::string(KEYSTRAND_SOURCE_DIR)
                                                     + "/tests/jucecorvelllib/widgets/editors/velocity/fixtures/");
    // Makes sure that the icon font itself is found. Otherwise the test would cover a missing font
    // and not a font that lacks the two marks.
    ASSERT_TRUE(AFont::GetInstance()->FindFont(PresetResultNames::kIconFont).has_value());
    mList->SetTextColour(juce::Colours::grey);
    // The two pictures differ only by the like on row 1 and the featured mark on row 2, so changed
    // pixels can be put down to those marks.
    const juce::Image before = KeystrandTest::PaintOverBlack(*mList);
    std::vector<SBrowserRow> rows = mList->GetRows();
    rows[1].mLiked = true;
    rows[2].mFeatured = true;
    mList->SetRows(rows);
    const juce::Image after = KeystrandTest::PaintOverBlack(*mList);
    // The pixels of the mark's box on `row` that the mark changed.
    const auto drawn = [&](int centre, int row) {
        int count = 0;
        for (int y = row * kRowH; y < (row + 1) * kRowH; ++y)
            for (int x = centre - kRowH / 2; x < centre + kRowH / 2; ++x)
                count += after.getPixelAt(x, y) != before.getPixelAt(x, y) ? 1 : 0;
        return count;
    };
    // Asks for more than 20 changed pixels, so a few stray ones do not pass for a drawn shape.
    EXPECT_GT(drawn(mList->GetLikeIconCentre(), 1), kRowH) << "the liked row's heart";
    EXPECT_GT(drawn(mList->GetFeaturedIconCentre(), 2), kRowH) << "the featured row's star";
    EXPECT_EQ(drawn(mList->GetLikeIconCentre(), 0) + drawn(mList->GetFeaturedIconCentre(), 0), 0);
}

// "featured-icon-middle-offset-x" reaches the int range; scaled, it no longer fits an int.
// The header as its XML builds it: the favourites and featured toggles over its icons.
void AddTheToggles(PresetsResultListHeader& header)
{
    header.setBounds(0, 0, kWidth, 40);
    for (const char* suffix : { " Favorites Button", " Featured Button" })
    {
        // The names have to match exactly, since the header finds its buttons by them; it reports
        // "PRL Header Favorites Button" as missing when there is none.
        auto button = std::make_unique<Button>(std::string("PRL Header") + suffix, true);
        button->setBounds(100, 4, 20, 20);
        header.AddOwnedChild(std::move(button));
    }
    // Must come after the buttons have been added, because this is where the header looks for them
    // and throws if one is not there.
    header.UpdateAfterChildrenLoading();
}

TEST_F(PresetsResultListTest, AnOutsizedFeaturedIconOffsetStopsAtTheLargestLayoutLength)
{
    const auto centre = [this](int offset) {
        mList->SetFeaturedIconOffset(offset);
        return mList->GetFeaturedIconCentre();
    };
    const int unshifted = centre(0);
    // The offset is subtracted, so the largest int moves the icon to the left and the smallest
    // moves it to the right. The shift stops at kMaxLayoutPixels both ways, which also avoids
    // negating the smallest int, a value that does not fit an int.
    EXPECT_EQ(centre(std::numeric_limits<int>::max()), unshifted - Utils::kMaxLayoutPixels);
    EXPECT_EQ(centre(std::numeric_limits<int>::min()), unshifted + Utils::kMaxLayoutPixels);

    PresetsResultListHeader header("PRL Header", Attributes());
    AddTheToggles(header);
    const auto buttonX = [&header](int offset) {
        header.SetFeaturedIconOffset(offset);
        // The new offset reaches the button only when the children are laid out again.
        header.UpdateChildrenBounds();
        return header.GetFeaturedButton()->getX();
    };
    const int unshiftedButton = buttonX(0);
    EXPECT_EQ(buttonX(std::numeric_limits<int>::max()), unshiftedButton - Utils::kMaxLayoutPixels);
    EXPECT_EQ(buttonX(std::numeric_limits<int>::min()), unshiftedButton + Utils::kMaxLayoutPixels);
}

TEST(PresetsResultListHeaderTexts, CountAndShowResultsTexts)
{
    struct Case
    {
        int selected;
        int total;
        std::string text;
    };
    // The selected count appears only from two rows on: 3 of 12 is mentioned, 1 of 12 is not. As
    // in the list's own text, 0 and 1 take the singular.
    const Case cases[] = {
        { 0, 1, "1 preset" },
        { 3, 12, "12 presets ( 3 selected )" },
        { 1, 12, "12 presets" },
        { 0, 0, "0 preset" },
    };
    juce::ScopedJuceInitialiser_GUI juce;
    PresetsResultListHeader header("PRL Header", Attributes());
    KeystrandTest::SignalRecorder signals(header, { PresetResultNames::kNumSelectedText,
                                                    PresetResultNames::kNumSelectedShowResultsText });
    for (const Case& c : cases)
        EXPECT_EQ(PresetsResultListHeader::ResultsText(c.selected, c.total), c.text);
    // One call stores the text and sends two signals. The second, for the show results text,
    // carries only the total of 12 and not the selection.
    header.SetResultsText(3, 12);
    EXPECT_EQ(header.GetResultsText(), "12 presets ( 3 selected )");
    EXPECT_EQ(signals.Take(), (Strings { "NumSelectedText(12 presets ( 3 selected ))",
                                         "NumSelectedShowResultsText(Show results (12))" }));
}

// Writes each toggle as one line with its state and whether a new query is asked for, for example
// "liked on requery". Column and sort changes are ignored.
class ToggleRecorder : public PresetsResultListHeader::IListener
{
public:
    void OnColumnChoiceChanged(std::uint64_t, std::uint64_t, bool) override {}
    void OnSortChanged(std::uint64_t, std::uint64_t, bool) override {}
    void OnLikedFirstToggled(bool on, bool requery) override
    {
        lines.push_back(std::string("liked ") + (on ? "on" : "off") + (requery ? " requery" : ""));
    }
    void OnFeaturedFirstToggled(bool on, bool requery) override
    {
        lines.push_back(std::string("featured ") + (on ? "on" : "off") + (requery ? " requery" : ""));
    }
    Strings lines;
};

TEST(PresetsResultListHeaderButtons, TheTogglesAreFoundPlacedOverTheIconsAndTold)
{
    juce::ScopedJuceInitialiser_GUI juce;
    PresetsResultListHeader header("PRL Header", Attributes());
    AddTheToggles(header);
    header.UpdateChildrenBounds();
    ASSERT_NE(header.GetFavoritesButton(), nullptr);
    ASSERT_NE(header.GetFeaturedButton(), nullptr);
    // The random button is optional: none was added, and the header still loads and returns null
    // for it.
    EXPECT_EQ(header.GetRandomButton(), nullptr);
    // Column 0 is 108 wide with its text at 20: the heart's centre is 10, the star's 108 - 40.
    EXPECT_EQ(header.GetFavoritesButton()->getBounds(), juce::Rectangle<int>(0, 4, 20, 20));
    // Both buttons are centred on their icons by taking off half their width of 20: 10 - 10 = 0
    // for the heart and 68 - 10 = 58 for the star. Their y position and size stay as they were set
    // when they were added.
    EXPECT_EQ(header.GetFeaturedButton()->getBounds(), juce::Rectangle<int>(58, 4, 20, 20));

    ToggleRecorder recorder;
    header.AddListener(&recorder);
    // The click handler is called by hand, so the toggle state is set first. The header reports
    // the state that the button has at that time: on for favourites, still off for featured.
    header.GetFavoritesButton()->SetToggleState(true);
    header.onSmartComponentClicked(header.GetFavoritesButton(), KeystrandTest::MouseAt(header));
    header.onSmartComponentClicked(header.GetFeaturedButton(), KeystrandTest::MouseAt(header));
    EXPECT_EQ(recorder.lines, (Strings { "liked on requery", "featured off requery" }));
    // The recorder is declared after the header and so destroyed before it. Removing it keeps the
    // header from holding a pointer to a dead listener.
    header.RemoveListener(&recorder);
}

// The attributes common to the list and header nodes below, so that each case spells out only the
// one it is about.
const std::string kRequired = R"(title-color="ff010203" header-color="ff000000" bar-color="ff000000"
    font="a.ttf" fontsize-title="14" fontsize="12" scrollbar-width="5" row-height="20" bg-hover-color="ff000000"
    bg-active-color="ff000000" text-hover-color="ff000000" text-active-color="ff000000" text-color-grey="ff000000")";

TEST(PresetBrowserResultListCreation, ColumnModesAndAMissingBrowserController)
{
    juce::ScopedJuceInitialiser_GUI juce;
    DeclarativeUI::SShared shared;
    KeystrandTest::RecordingPresetManager manager;
    manager.SetPresetBrowserController(std::make_unique<PresetBrowserController>(&manager));
    struct Case
    {
        std::string attributes;
        std::size_t columns;
    };
    // When both column attributes are given, the single column wins. Both "1" and "true" count as
    // set.
    const Case cases[] = {
        { "", 3 },
        { R"(display-only-two-columns="true")", 2 },
        { R"(display-only-preset-name="1")", 1 },
        { R"(display-only-preset-name="true" display-only-two-columns="true")", 1 },
    };
    for (const Case& c : cases)
    {
        auto doc = ParseXml("<presetbrowserresultlist " + c.attributes + " " + kRequired + "/>");
        auto built = PresetBrowserResultList::Create(*doc->mRoot, "PRL Body", shared, &manager);
        auto* list = dynamic_cast<PresetBrowserResultList*>(built.get());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetColumns().size(), c.columns) << c.attributes;
        // The offset used when the node has no featured-icon-middle-offset-x attribute.
        EXPECT_EQ(list->GetFeaturedIconOffset(), 40);
        EXPECT_TRUE(list->HasPlaylistsMenu());
    }
    // Without this constant the playlists menu is on, as checked in the loop. Set to 0 in the
    // shared state, it turns the menu off for lists created afterwards.
    shared.mNumericConstants["IS_USING_PLAYLISTS"] = 0;
    auto doc = ParseXml("<presetbrowserresultlist featured-icon-middle-offset-x=\"12\" " + kRequired + "/>");
    auto built = PresetBrowserResultList::Create(*doc->mRoot, "PRL Body", shared, &manager);
    auto& list = dynamic_cast<PresetBrowserResultList&>(*built);
    EXPECT_FALSE(list.HasPlaylistsMenu());
    EXPECT_EQ(list.GetFeaturedIconOffset(), 12);

    // This manager has no browser controller, and a list cannot be created without one.
    // ADD_FAILURE makes the test fail if Create returns normally.
    IPresetManager bare;
    try
    {
        PresetBrowserResultList::Create(*doc->mRoot, "PRL Body", shared, &bare);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "The preset Browser Controller hasn't been created yet");
    }
}

TEST(PresetBrowserResultListHeaderCreation, TheSiblingMultiInstrumentProductsThirdColumnOffersTheDesignerOnly)
{
    juce::ScopedJuceInitialiser_GUI juce;
    DeclarativeUI::SShared shared;
    KeystrandTest::RecordingPresetManager manager;
    auto node = ParseXml("<presetbrowserresultlistheader " + kRequired + "/>");
    for (const bool patchery : { false, true })
    {
        SCOPED_TRACE(patchery ? "sibling product" : "this product");
        // Set before Create, since the choices of the third column are expected to follow the
        // manager's state when the header is built.
        manager.patchery = patchery;
        auto built = PresetBrowserResultListHeader::Create(*node->mRoot, "PRL Header", shared, &manager);
        const auto& header = dynamic_cast<PresetBrowserResultListHeader&>(*built);
        ASSERT_EQ(header.GetColumnCount(), 3u);
        EXPECT_EQ(header.GetColumns()[2].mTitle, "DESIGNER");
        // A single title is no choice.
        EXPECT_EQ(header.GetColumnChoices(2), patchery ? Strings {} : (Strings { "DESIGNER", "BANK" }));
    }
}

TEST(PresetBrowserResultListHeaderCreation, ColumnsChoicesAndMissingButtons)
{
    juce::ScopedJuceInitialiser_GUI juce;
    DeclarativeUI::SShared shared;
    auto three = ParseXml("<presetbrowserresultlistheader " + kRequired + "/>");
    // The header can be created without a preset manager, unlike the list, and then offers both
    // choices for the third column.
    auto built = PresetBrowserResultListHeader::Create(*three->mRoot, "Browser Header", shared, nullptr);
    auto& header = dynamic_cast<PresetBrowserResultListHeader&>(*built);
    IResultsHeaderView& view = header;
    ASSERT_EQ(view.GetColumnCount(), 3u);
    EXPECT_EQ(view.GetColumnChoices(2), (Strings { "DESIGNER", "BANK" }));
    EXPECT_TRUE(view.GetColumnChoices(7).empty());
    view.SetColumnChoice(2, 1);
    EXPECT_EQ(header.GetColumns()[2].mTitle, "BANK");
    // Choice 5 and column 9 do not exist. Both calls have to be ignored, so the title stays at
    // "BANK" from the valid choice before.
    view.SetColumnChoice(2, 5);
    view.SetColumnText(9, "ignored");
    EXPECT_EQ(header.GetColumns()[2].mTitle, "BANK");
    header.ResetSort();
    EXPECT_EQ(header.GetSortColumn(), 0u);

    auto two = ParseXml("<presetbrowserresultlistheader display-only-two-columns=\"1\" " + kRequired + "/>");
    auto twoBuilt = PresetBrowserResultListHeader::Create(*two->mRoot, "H2", shared, nullptr);
    const auto& columns = dynamic_cast<PresetBrowserResultListHeader&>(*twoBuilt).GetColumns();
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[1].mTitle, "TYPE");
    EXPECT_EQ(columns[1].mJustification, juce::Justification::centredRight);

    header.setBounds(0, 0, 300, 40);
    // No buttons were added to this header, so the lookup throws. The message names "PRL Header"
    // although this header is called "Browser Header", so the buttons are looked up by a fixed
    // name and not by the header's own.
    const std::string message = KeystrandTest::ThrownMessage([&] { header.UpdateAfterChildrenLoading(); });
    EXPECT_EQ(KeystrandTest::WithoutLocation(message), "PRL component is missing : PRL Header Favorites Button");
}

} // namespace
