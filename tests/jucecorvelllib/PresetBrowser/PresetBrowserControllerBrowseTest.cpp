#include "BrowserControllerFixture.h"

#include "tests/support/LogCapture.h"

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
        ASSERT_NO_FATAL_FAILURE(StartController());
        // The preset files of the fixture are of type Keys; two of another type give a choice.
        Db().Execute("UPDATE Preset_Id SET type_v2 = ? WHERE name LIKE 'P%'", { Model().GetOrAddType("Pad") });
        // The first poll fills the filter lists.
        mController->PollPendingTask();
        mController->BuildBrowseTree();
    }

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
    ASSERT_NE(favourites, mController->GetBrowseRoot().mChildren.end());
    ASSERT_EQ((*favourites)->mChildren.size(), 1u);
    EXPECT_EQ((*favourites)->mChildren[0]->mName, "Liked Sounds");

    // Rebuilding keeps one favourites node.
    mController->BuildBrowseTree();
    const std::vector<std::int32_t> again = RootCategories();
    EXPECT_EQ(std::count(again.begin(), again.end(), SearchFilters::kFavorites), 1);
}

TEST_F(PresetBrowserControllerBrowse, AMissingCategoryIsLoggedAndNothingBecomesCurrent)
{
    LogCapture log { "controllers error" };
    mController->GetFilterLists().variations.SetEnabled(false);
    mController->BuildBrowseTree();
    mController->SetCurrentFilterCategory(SearchFilters::kInstruments);
    EXPECT_FALSE(mController->IsBrowsingFilters());
    EXPECT_EQ(log.Count("Subvisitable not found - 0"), 1u);
    ASSERT_NE(mController->GetCurrentBrowseNode(), nullptr);
    EXPECT_EQ(mController->GetCurrentBrowseNode()->mName, "Root");
}

TEST_F(PresetBrowserControllerBrowse, ValidatingATypeFiltersTheListAndGoesOneLevelDown)
{
    mController->SetCurrentFilterCategory(SearchFilters::kTypes);
    ASSERT_NE(mController->GetCurrentBrowseNode(), nullptr);
    EXPECT_EQ(mController->GetBrowseDisplay().mCategory, "Types");

    // Step to "Pad" and validate it.
    std::string value = mController->GetBrowseDisplay().mValue;
    for (int i = 0; i < 8 && value != "Pad"; ++i)
        value = mController->BrowseFilter({ 1, 0.0f }).mValue;
    ASSERT_EQ(value, "Pad");
    mController->ValidateFilter();
    EXPECT_EQ(mController->GetFilterLists().types.GetSelectedNames(), std::vector<std::string> { "Pad" });
    // "Pad" has at most one subtype: its level is passed through, down to the presets.
    const BrowseNode* node = mController->GetCurrentBrowseNode();
    EXPECT_EQ(node->mCategory, SearchFilters::kPresets);
    ASSERT_NE(node->mParent, nullptr);
    EXPECT_EQ(node->mParent->mCategory, SearchFilters::kSubtypes);
    EXPECT_EQ(node->mParent->mName, "Pad");
    mController->UpdatePresetList(true, false);
    EXPECT_EQ(Model().results.size(), 2u);

    // Going back clears the filters again.
    mController->BrowseBack(true);
    mController->UpdatePresetList(true, false);
    EXPECT_EQ(Model().results.size(), 14u);
}

TEST_F(PresetBrowserControllerBrowse, SteppingBackAtTheFirstTypeLeavesTheTree)
{
    BrowseDisplay display = mController->StartBrowsing();
    EXPECT_TRUE(mController->IsBrowsingFilters());
    EXPECT_EQ(display.mCategory, "Root");
    for (int i = 0; i < 8 && display.mValue != "Types"; ++i)
        display = mController->BrowseFilter({ 1, 0.0f });
    ASSERT_EQ(display.mValue, "Types");
    mController->ValidateFilter();
    ASSERT_NE(mController->GetCurrentBrowseNode(), nullptr);
    ASSERT_EQ(mController->GetCurrentBrowseNode()->mCategory, SearchFilters::kTypes);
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
    const BrowseDisplay display = mController->BrowseFilter({ 1, 0.0f });
    ASSERT_GE(Model().pendingIndex, 0);
    EXPECT_EQ(display.mValue, Model().results[static_cast<size_t>(Model().pendingIndex)].mName);
    EXPECT_FALSE(display.mIsCurrent);

    const PresetDataId browsed = mController->StopBrowsing(false);
    EXPECT_FALSE(mController->IsBrowsingFilters());
    EXPECT_EQ(mController->GetCurrentBrowseNode(), nullptr);
    EXPECT_FALSE(browsed.mName.empty());
}

TEST_F(PresetBrowserControllerBrowse, TheSameCategoryButtonTwiceClearsTheSelection)
{
    mController->SelectInstrumentCategory(0, 4);
    EXPECT_EQ(mController->GetFilterLists().types.GetSelectedNames(), std::vector<std::string> { "Pad" });
    EXPECT_EQ(Model().results.size(), 2u);
    EXPECT_FALSE(mManager.requests.empty());
    mController->SelectInstrumentCategory(4, 4);
    EXPECT_TRUE(mController->GetFilterLists().types.GetSelectedNames().empty());
    EXPECT_EQ(Model().results.size(), 14u);
    mController->SelectInstrumentCategory(0, 9);
    EXPECT_EQ(mController->GetFilterLists().variations.GetSelectedNames(), std::vector<std::string> { "Multi" });
    EXPECT_TRUE(mController->GetFilterLists().types.GetSelectedNames().empty());
}

TEST_F(PresetBrowserControllerBrowse, AnnouncementsRepeatTheHeaderOnlyWhenItChanges)
{
    mController->SetCurrentFilterCategory(SearchFilters::kTypes);
    BrowseDisplay display { "Types", "Keys", "", false };
    EXPECT_EQ(mController->AnnounceBrowsing(display), "Browsing Types, Keys");
    display.mValue = "Pad";
    EXPECT_EQ(mController->AnnounceBrowsing(display), "Pad");
}

} // namespace
