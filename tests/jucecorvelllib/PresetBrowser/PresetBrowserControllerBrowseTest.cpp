/*
 * Checks how the controller's browse tree and its filter lists drive each other: validating an
 * entry selects a filter and moves down a level, going back clears it, and the display, the view
 * mode and the announcements follow. The main fixture starts a controller on presets of two types,
 * polls once and builds the tree; a derived fixture replaces the tags with its own and builds it
 * again. Tests that switch a list off or add subtypes also rebuild the tree before they browse.
 * One test creates its own controller instead, to watch a first population run in the background.
 */
#include "BrowserControllerFixture.h"

#include "tests/support/LogCapture.h"

#include <chrono>
#include <thread>

namespace
{
using namespace KeystrandTest;

class PresetBrowserControllerBrowse : public BrowserControllerTest
{
protected:
    void SetUp() override
    {
        WritePresets({ { "Grand", "Piano One", false }, { "Grand", "Pad One", false } });
        BrowserControllerTest::SetUp();
        // A fatal assertion inside a helper returns from that helper only. The macro ends SetUp as
        // well, before the lines below use a controller that did not start.
        ASSERT_NO_FATAL_FAILURE(StartController());
        // The preset files of the fixture are of type Keys; two of another type give a choice.
        Db().Execute("UPDATE Preset_Id SET type_v2 = ? WHERE name LIKE 'P%'", { Model().GetOrAddType("Pad") });
        // The first poll fills the filter lists.
        mController->PollPendingTask();
        // The order above matters: the types are changed before the poll, so the lists are filled
        // with both Keys and Pad, and the tree is built once the lists are there.
        mController->BuildBrowseTree();
    }

    // The categories of the root's children in tree order, duplicates kept, so that a test can
    // count a category and notice both a missing and a doubled node.
    std::vector<std::int32_t> RootCategories()
    {
        std::vector<std::int32_t> categories;
        for (const auto& child : mController->GetBrowseRoot().mChildren)
            categories.push_back(child->mCategory);
        return categories;
    }
};

TEST_F(PresetBrowserControllerBrowse, TheTreeHoldsTheEnabledFiltersAndTheFavourites)
{
    const std::vector<std::int32_t> categories = RootCategories();
    for (const std::int32_t expected : { SearchFilters::kTypes, SearchFilters::kFavorites,
                                         SearchFilters::kCharacteristics, SearchFilters::kSoundBanks })
        EXPECT_EQ(std::count(categories.begin(), categories.end(), expected), 1) << expected;
    const auto favourites = std::find_if(mController->GetBrowseRoot().mChildren.begin(),
                                         mController->GetBrowseRoot().mChildren.end(),
                                         [](const auto& child) { return child->mName == "My Favorites"; });
    // Checked before the iterator is dereferenced, which would be undefined at the end of the
    // children.
    ASSERT_NE(favourites, mController->GetBrowseRoot().mChildren.end());
    // "Liked Sounds", then one entry per tag shown in menus (the default tags here).
    ASSERT_EQ((*favourites)->mChildren.size(), 1u + Model().GetMenuTags(true).size());
    EXPECT_EQ((*favourites)->mChildren[0]->mName, "Liked Sounds");

    // Rebuilding keeps one favourites node.
    mController->BuildBrowseTree();
    // The categories are read anew and the iterator found above is left alone, because a rebuild
    // may replace the nodes it points into.
    const std::vector<std::int32_t> again = RootCategories();
    EXPECT_EQ(std::count(again.begin(), again.end(), SearchFilters::kFavorites), 1);
}

using PresetBrowserControllerBackground = BrowserControllerTest;

TEST_F(PresetBrowserControllerBackground, TheFavouritesHoldTheTagsOfAFirstPopulationOnceItEnds)
{
    // A first start: the tree is built before the population writes the default tags.
    mController = std::make_unique<PresetBrowserController>((mRoot / "db.db3").string(), &mManager,
                                                            std::vector<std::string> { GetInstrumentDisplayName(82, false) });
    ASSERT_NE(mController->GetModel(), nullptr);
    mController->Init(true);
    ASSERT_TRUE(mController->IsDatabaseTaskRunning());
    // Waits a minute or more before giving up. The loop only sleeps and never ticks the
    // controller, so the poll below is the first after the wait to see the finished run.
    for (int i = 0; i < 60000 && mController->IsPopulating(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(mController->IsPopulating());
    // The run's end marks are written: no tick reports the database ready a second time.
    EXPECT_FALSE(mController->IsWaitingForDatabaseUpdate());
    mController->PollPendingTask();
    EXPECT_FALSE(mController->IsDatabaseTaskRunning());
    const std::size_t tags = Model().GetMenuTags(true).size();
    // Without tags the size check at the end would read 1 + 0 and would also pass for a tree that
    // was never refreshed.
    ASSERT_GT(tags, 0u);
    const auto& children = mController->GetBrowseRoot().mChildren;
    const auto favourites = std::find_if(children.begin(), children.end(),
                                         [](const auto& child) { return child->mName == "My Favorites"; });
    ASSERT_NE(favourites, children.end());
    EXPECT_EQ((*favourites)->mChildren.size(), 1u + tags);
}

TEST_F(PresetBrowserControllerBrowse, AMissingCategoryIsLoggedAndNothingBecomesCurrent)
{
    // Must exist before the call that logs, as the count below covers the messages caught during
    // its lifetime.
    LogCapture log { "controllers error" };
    mController->GetFilterLists().variations.SetEnabled(false);
    mController->BuildBrowseTree();
    mController->SetCurrentFilterCategory(SearchFilters::kInstruments);
    // Browsing and having a current node are separate states: this stays false although a node is
    // current below.
    EXPECT_FALSE(mController->IsBrowsingFilters());
    EXPECT_EQ(log.Count("Subvisitable not found - 0"), 1u);
    // Going back entered the first level, which is "Types" without instruments.
    ASSERT_NE(mController->GetCurrentBrowseNode(), nullptr);
    EXPECT_EQ(mController->GetCurrentBrowseNode()->mName, "Types");
}

TEST_F(PresetBrowserControllerBrowse, ValidatingATypeFiltersTheListAndGoesOneLevelDown)
{
    mController->SetCurrentFilterCategory(SearchFilters::kTypes);
    ASSERT_NE(mController->GetCurrentBrowseNode(), nullptr);
    EXPECT_EQ(mController->GetBrowseDisplay().mCategory, "Types");

    // Step to "Pad" and validate it.
    std::string value = mController->GetBrowseDisplay().mValue;
    // Each call steps one entry forward and returns the new display. The limit of eight steps
    // turns a missing "Pad" into a failed assertion below instead of an endless loop.
    for (int i = 0; i < 8 && value != "Pad"; ++i)
        value = mController->BrowseFilter({ 1, 0.0f }).mValue;
    ASSERT_EQ(value, "Pad");
    mController->ValidateFilter();
    EXPECT_EQ(mController->GetFilterLists().types.GetSelectedNames(), std::vector<std::string> { "Pad" });
    // "Pad" has at most one subtype: its level is passed through, down to the presets.
    const BrowseNode* node = mController->GetCurrentBrowseNode();
    EXPECT_EQ(node->mCategory, SearchFilters::kPresets);
    ASSERT_NE(node->mParent, nullptr);
    // A level that is passed through still stays in the chain as the parent, named after the type
    // chosen above it. Going back therefore meets it again.
    EXPECT_EQ(node->mParent->mCategory, SearchFilters::kSubtypes);
    EXPECT_EQ(node->mParent->mName, "Pad");
    mController->UpdatePresetList(true, false);
    // "Piano One" and "Pad One" are the presets SetUp gave the type Pad; the filter goes by that
    // type, not by the name.
    EXPECT_EQ(Model().results.size(), 2u);

    // Going back clears the filters again.
    mController->BrowseBack(true);
    mController->UpdatePresetList(true, false);
    // All presets again: the two of type Pad and twelve others.
    EXPECT_EQ(Model().results.size(), 14u);
}

TEST_F(PresetBrowserControllerBrowse, AViewWithoutTheBrowsedEntryMovesTheBrowsePositionBack)
{
    // Only presets of type Keys are liked: the liked view has no "Pad".
    Db().Execute("UPDATE Preset_Id SET favorite = (name NOT LIKE 'P%')");
    mController->SetCurrentFilterCategory(SearchFilters::kTypes);
    std::string value = mController->GetBrowseDisplay().mValue;
    for (int i = 0; i < 8 && value != "Pad"; ++i)
        value = mController->BrowseFilter({ 1, 0.0f }).mValue;
    ASSERT_EQ(value, "Pad");
    // The favourites were written by SQL behind the controller's back, and switching the view is
    // what makes the open level take them in. With "Pad" gone from the liked types, the position
    // falls back to "Keys", the one type left.
    mController->SetViewMode(BrowsingState::kViewLiked, false);
    EXPECT_EQ(mController->GetBrowseDisplay().mValue, "Keys");
}

TEST_F(PresetBrowserControllerBrowse, GoingBackFromPresetsKeepsTheTypeChosenAbove)
{
    // Two subtypes of "Pad": its level is not passed through.
    Db().Execute("UPDATE Preset_Id SET subtype_v2 = ? WHERE name = 'Piano One'", { Model().GetOrAddSubtype("Warm", "Pad") });
    Db().Execute("UPDATE Preset_Id SET subtype_v2 = ? WHERE name = 'Pad One'", { Model().GetOrAddSubtype("Airy", "Pad") });
    // The subtypes were changed directly in the database, so the lists are refilled first and the
    // tree is rebuilt after them. In the other order the tree would be built while the lists still
    // lacked the two subtypes.
    mController->UpdateSmartFilledControllers(true);
    mController->BuildBrowseTree();
    const std::string type = "Pad";
    mController->SetCurrentFilterCategory(SearchFilters::kTypes);
    std::string value = mController->GetBrowseDisplay().mValue;
    for (int i = 0; i < 8 && value != type; ++i)
        value = mController->BrowseFilter({ 1, 0.0f }).mValue;
    ASSERT_EQ(value, type);
    mController->ValidateFilter();
    ASSERT_NE(mController->GetCurrentBrowseNode(), nullptr);
    ASSERT_EQ(mController->GetCurrentBrowseNode()->mCategory, SearchFilters::kSubtypes);

    // No step is taken before this, so whichever subtype is shown first gets validated. The test
    // does not depend on which of the two it is.
    mController->ValidateFilter();
    ASSERT_EQ(mController->GetCurrentBrowseNode()->mCategory, SearchFilters::kPresets);
    // Back from the presets: the reset clears every filter, then the type is entered again.
    mController->BrowseBack(true);
    const BrowseNode* node = mController->GetCurrentBrowseNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->mCategory, SearchFilters::kSubtypes);
    EXPECT_EQ(node->mName, type);
    // The node alone would not prove enough: the position could be right while the reset had left
    // the type list without a selection, and the presets of every type would then be listed.
    EXPECT_EQ(mController->GetFilterLists().types.GetSelectedNames(), std::vector<std::string> { type });
}

TEST_F(PresetBrowserControllerBrowse, SteppingBackAtTheFirstTypeLeavesTheTree)
{
    // Browsing starts inside the first level: the root is only passed through.
    const BrowseDisplay display = mController->StartBrowsing();
    EXPECT_TRUE(mController->IsBrowsingFilters());
    EXPECT_EQ(display.mCategory, "Instruments");
    EXPECT_EQ(display.mValue, "Keystrand");
    mController->SetCurrentFilterCategory(SearchFilters::kTypes);
    ASSERT_NE(mController->GetCurrentBrowseNode(), nullptr);
    ASSERT_EQ(mController->GetCurrentBrowseNode()->mCategory, SearchFilters::kTypes);
    // The first argument is the step. The position is on the first type, so a step of -1 finds no
    // entry before it and leaves the tree: the current node becomes null and the display loses its
    // category.
    mController->MoveInBrowseNode(-1, 1);
    EXPECT_EQ(mController->GetCurrentBrowseNode(), nullptr);
    EXPECT_EQ(mController->GetBrowseDisplay().mCategory, "");
}

TEST_F(PresetBrowserControllerBrowse, AtALeafTheDisplayShowsTheBrowsedPresetWhenPresetsAreListed)
{
    mController->SetBrowseOptions(true, false, false, false);
    mController->SetCurrentFilterCategory(SearchFilters::kSoundBanks);
    mController->ValidateFilter();
    ASSERT_NE(mController->GetCurrentBrowseNode(), nullptr);
    ASSERT_TRUE(mController->GetCurrentBrowseNode()->IsLeaf());
    // A leaf has no child entries to step through, so the step moves through the result rows
    // instead. The row reached is kept as pendingIndex, apart from currentIndex, because browsing
    // to a preset does not load it.
    const BrowseDisplay display = mController->BrowseFilter({ 1, 0.0f });
    // Guards the cast below: a pending index of -1 would become a huge size_t and read far outside
    // the results.
    ASSERT_GE(Model().pendingIndex, 0);
    EXPECT_EQ(display.mValue, Model().results[static_cast<size_t>(Model().pendingIndex)].mName);
    EXPECT_FALSE(display.mIsCurrent);

    // Stopping clears the browse position but hands back the preset that was browsed to, so the
    // caller still learns which one it was.
    const PresetDataId browsed = mController->StopBrowsing(false);
    EXPECT_FALSE(mController->IsBrowsingFilters());
    EXPECT_EQ(mController->GetCurrentBrowseNode(), nullptr);
    EXPECT_FALSE(browsed.mName.empty());
}

// The device marks the row it shows as the current preset only when that row lists its file: a
// search that leaves the current preset out puts another preset at its old row.
TEST_F(PresetBrowserControllerBrowse, TheDisplayMarksNoRowThatTookTheCurrentPresetsPlace)
{
    mController->SetBrowseOptions(true, false, false, false);
    mController->SetCurrentFilterCategory(SearchFilters::kSoundBanks);
    mController->ValidateFilter();
    ASSERT_NE(mController->GetCurrentBrowseNode(), nullptr);
    ASSERT_TRUE(mController->GetCurrentBrowseNode()->IsLeaf());
    ASSERT_FALSE(Model().results.empty());
    // The preset loaded here must not belong to the bank "Mine", or the search below would keep it
    // in the list and the test would prove nothing.
    ASSERT_NE(Model().results[0].mPackName, "Mine");
    mController->LoadPresetFromIndex(0);
    // A copy, not a reference: the list is rebuilt below, and a reference into the old rows would
    // dangle.
    const std::string current = Model().results[0].filePath;
    ASSERT_EQ(Model().currentIndex, 0);
    EXPECT_TRUE(mController->GetBrowseDisplay().mIsCurrent);

    mController->SetSearchText("Mine");
    mController->UpdatePresetList(true, true);
    ASSERT_FALSE(Model().results.empty());
    ASSERT_EQ(Model().FindResultRow(current), -1) << "the search leaves the current preset out";
    // The index still says 0 although row 0 now holds another preset. Comparing indices alone
    // would mark that row as current, so the display has to compare the file as well.
    ASSERT_EQ(Model().currentIndex, 0);
    const BrowseDisplay display = mController->GetBrowseDisplay();
    EXPECT_EQ(display.mValue, Model().results[0].mName);
    EXPECT_FALSE(display.mIsCurrent);
}

TEST_F(PresetBrowserControllerBrowse, TheSameCategoryButtonTwiceClearsTheSelection)
{
    // The first argument is the category selected so far, the second the one pressed. From 0 to 4
    // selects "Pad" and leaves 2 presets; 4 on top of 4 takes the selection back and all 14
    // return.
    mController->SelectInstrumentCategory(0, 4);
    EXPECT_EQ(mController->GetFilterLists().types.GetSelectedNames(), std::vector<std::string> { "Pad" });
    EXPECT_EQ(Model().results.size(), 2u);
    // Choosing a category does not only filter the list, it also sends a request to the manager.
    EXPECT_FALSE(mManager.requests.empty());
    mController->SelectInstrumentCategory(4, 4);
    EXPECT_TRUE(mController->GetFilterLists().types.GetSelectedNames().empty());
    EXPECT_EQ(Model().results.size(), 14u);
    mController->SelectInstrumentCategory(0, 9);
    // Category 9 selects in the variations list rather than in the types, so the type list has to
    // stay empty here.
    EXPECT_EQ(mController->GetFilterLists().variations.GetSelectedNames(), std::vector<std::string> { "Multi" });
    EXPECT_TRUE(mController->GetFilterLists().types.GetSelectedNames().empty());
}

TEST_F(PresetBrowserControllerBrowse, AnnouncementsRepeatTheHeaderOnlyWhenItChanges)
{
    mController->SetCurrentFilterCategory(SearchFilters::kTypes);
    // The display is made by hand, so the test depends on no browse position. The controller
    // remembers the header between calls: the second announcement has the same "Types" and speaks
    // the value only.
    BrowseDisplay display { "Types", "Keys", "", false };
    EXPECT_EQ(mController->AnnounceBrowsing(display), "Browsing Types, Keys");
    display.mValue = "Pad";
    EXPECT_EQ(mController->AnnounceBrowsing(display), "Pad");
}

} // namespace

//==============================================================================
class PresetBrowserControllerTagsBrowse : public PresetBrowserControllerBrowse
{
protected:
    void SetUp() override
    {
        PresetBrowserControllerBrowse::SetUp();
        // Removes the default tags, so that the entries and their positions under "My Favorites"
        // depend on the three tags below alone.
        Db().Execute("DELETE FROM Tags_V2");
        Model().AddTag("warm", "Warm Ones", 1, true, "ff0000");
        Model().AddTag("hidden", "Not In Menus", 2, false, "00ff00");
        Model().AddTag("grand", "Grand Ones", 3, true, "0000ff");
        Tag("warm", { "Piano One", "Pad One", "U Mine 0" });
        Tag("grand", { "F Grand 1" });
        // The base SetUp built the tree with the default tags, so it has to be built again for the
        // new ones to show.
        mController->BuildBrowseTree();
    }

    // Gives the presets a tag by its internal name, such as "warm", not by the "Warm Ones" shown
    // in menus. The SELECT looks up both keys by name; a name that matches nothing inserts no row
    // and raises no error, so names must be spelled exactly as they are stored.
    void Tag(const std::string& tag, const std::vector<std::string>& presets)
    {
        for (const std::string& preset : presets)
            ASSERT_EQ(Db().Execute("INSERT INTO Preset_Tags_V2 (preset_key, tag_key, date_added) SELECT pi.key_id, "
                                   "t.key_id, '0' FROM Preset_Id pi, Tags_V2 t WHERE pi.name = ? AND t.name = ?",
                                   { preset, tag }),
                      0);
    }

    // Sorted, so that a comparison does not depend on the order of the browser list. Expected
    // names have to be written in the same order, as in "Pad One", "Piano One", "U Mine 0".
    std::vector<std::string> ResultNames()
    {
        std::vector<std::string> names;
        for (const BrowserPresetRecord& record : Model().results)
            names.push_back(record.mName);
        std::sort(names.begin(), names.end());
        return names;
    }

    /** Enters the entry `index` of "My Favorites" from the root. */
    void EnterFavorite(int index)
    {
        mController->SetCurrentFilterCategory(SearchFilters::kFavorites);
        ASSERT_NE(mController->GetCurrentBrowseNode(), nullptr);
        ASSERT_EQ(mController->GetCurrentBrowseNode()->mCategory, SearchFilters::kFavorites);
        // Entering the category stands on its first entry, so the index is the number of steps
        // from there: 0 is "Liked Sounds", 1 "Warm Ones" and 2 "Grand Ones". The tag kept out of
        // the menus takes no position.
        mController->MoveInBrowseNode(index, 1);
        mController->EnterBrowseNode(1, true);
    }
};

TEST_F(PresetBrowserControllerTagsBrowse, MyFavoritesHoldsLikedSoundsThenTheMenuTagsInOrder)
{
    const auto& root = mController->GetBrowseRoot().mChildren;
    const auto favourites = std::find_if(root.begin(), root.end(),
                                         [](const auto& child) { return child->mCategory == SearchFilters::kFavorites; });
    ASSERT_NE(favourites, root.end());
    std::vector<std::pair<std::string, std::int32_t>> children;
    for (const auto& child : (*favourites)->mChildren)
        children.emplace_back(child->mName, child->mCategory);
    // The tags were added with the order values 1, 2 and 3. The second is not shown in menus, so
    // "Grand Ones" follows "Warm Ones" directly.
    const std::vector<std::pair<std::string, std::int32_t>> expected {
        { "Liked Sounds", SearchFilters::kLikedSounds },
        { "Warm Ones", SearchFilters::kTag },
        { "Grand Ones", SearchFilters::kTag },
    };
    EXPECT_EQ(children, expected);
}

TEST_F(PresetBrowserControllerTagsBrowse, EnteringATagListsItsPresetsAndAnotherTagListsThose)
{
    struct Case
    {
        int entry;
        std::int32_t viewMode;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        { 1, BrowsingState::kViewTag, { "Pad One", "Piano One", "U Mine 0" } },
        // From one tag straight to the next: the view mode stays, the list follows the tag.
        { 2, BrowsingState::kViewTag, { "F Grand 1" } },
        { 1, BrowsingState::kViewTag, { "Pad One", "Piano One", "U Mine 0" } },
    };
    // The cases share one controller and build on each other: the second starts from inside the
    // first tag, and the third returns to a tag that was already visited. Reordering them changes
    // what is tested.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entry);
        ASSERT_NO_FATAL_FAILURE(EnterFavorite(c.entry));
        EXPECT_EQ(mController->GetViewMode(), c.viewMode);
        // The results are read without a call to UpdatePresetList, so entering the tag has to
        // refresh the list by itself. After going back below, the test asks for the refresh
        // explicitly.
        EXPECT_EQ(ResultNames(), c.names);
    }
    mController->BrowseBack(true);
    EXPECT_EQ(mController->GetViewMode(), BrowsingState::kViewAll);
    mController->UpdatePresetList(true, false);
    EXPECT_EQ(Model().results.size(), 14u);
}
