// The browser's tags list in the product's editor: a tag given to a preset from its row menu is
// listed, readable; a click on it shows that tag's presets and its name in the tags' title, and
// "All" every preset again. A tag or the liked presets on show have an entry beside the count,
// which a click, or Clear, ends.

#include "tests/support/PixelCount.h"
#include "tests/talvor/gui/BrowserEditorTest.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/PresetBrowser/BrowsingState.h"
#include "jucecorvelllib/src/UserPresets/views/TagsListComponent.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/ActiveFiltersComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::PresetBrowserController;
using Corvell::JuceCorvellLib::PresetsResultList;
using Corvell::JuceCorvellLib::TagDetailComponent;

class EditorTagsTest : public BrowserEditorTest
{
protected:
    /** What a user sees in the tags' title's place: the text of what the editor draws there. */
    std::string ShownTagsTitle()
    {
        return RunOnMessageThread([&] {
            juce::Component* label = Find("Browse Panel Title Current Tag");
            if (label == nullptr)
                return std::string("no title");
            juce::Component& root = *mController->GetRootViewComponent();
            const juce::Point<int> centre = root.getLocalArea(label, label->getLocalBounds()).getCentre();
            auto* shown = dynamic_cast<Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent*>(root.getComponentAt(centre));
            return shown != nullptr ? shown->GetText() : std::string();
        });
    }

    /** The text of the entry of the tag on show, where the editor draws it; empty when none shows. */
    std::string ShownTagEntry()
    {
        return RunOnMessageThread([&] {
            auto* entry = Find<Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent>("Current Tag Entry");
            if (entry == nullptr || !entry->isVisible())
                return std::string();
            juce::Component& root = *mController->GetRootViewComponent();
            const juce::Point<int> centre = root.getLocalArea(entry, entry->getLocalBounds()).getCentre();
            const juce::Component* hit = root.getComponentAt(centre);
            return hit == entry ? entry->GetText() : "covered by " + (hit != nullptr ? hit->getName().toStdString() : std::string());
        });
    }

    std::vector<std::string> SortedRows()
    {
        std::vector<std::string> rows = Rows();
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    PresetBrowserController& Browser() { return *mController->GetOwnPresetManager()->FindPresetBrowserController(); }
};

TEST_F(EditorTagsTest, ATagGivenFromARowMenuIsListedAndShowsItsPresetsUntilAll)
{
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Eventually([&] { return Rows().size() == 6; }));
    ASSERT_TRUE(Eventually([&] { return RunOnMessageThread([&] { return TagRow("Red") != nullptr; }); }))
        << "the tags list shows the Red tag";

    // Its name is drawn as large as the browser's other lists draw theirs.
    const float inkHeight = RunOnMessageThread([&] {
        TagDetailComponent* row = TagRow("Red");
        juce::Component& root = *mController->GetRootViewComponent();
        const juce::Rectangle<int> bounds = root.getLocalArea(row, row->getLocalBounds());
        const juce::Image picture = root.createComponentSnapshot(bounds, true, 1.0f);
        const juce::Colour background = picture.getPixelAt(picture.getWidth() - 2, 1);
        const int textX = static_cast<int>(row->GetTextPart().GetBounds().getX());
        int top = picture.getHeight();
        int bottom = -1;
        for (int y = 0; y < picture.getHeight(); ++y)
            if (CountPixels(picture, { textX, y, picture.getWidth() - textX, 1 }, [&](juce::Colour c) {
                    return std::abs(c.getBrightness() - background.getBrightness()) > 0.3f;
                }) > 0)
            {
                top = std::min(top, y);
                bottom = y;
            }
        return bottom >= top ? static_cast<float>(bottom - top + 1) / static_cast<float>(picture.getHeight()) : 0.0f;
    });
    EXPECT_GT(inkHeight, 0.4f) << "the tag's name takes this part of its row's height";

    AnswerMenusWith("Red");
    ASSERT_TRUE(RightClickRow(RowIndex("Glass Pad")));
    WaitForMessageThread();
    ASSERT_TRUE(RunOnMessageThread([&] { return ClickWhereDrawn(*TagRow("Red")); }));
    EXPECT_TRUE(Eventually([&] { return Rows() == std::vector<std::string> { "Glass Pad" }; }))
        << "the Red tag shows " << ::testing::PrintToString(Rows());

    ASSERT_TRUE(Click("Tags All Button"));
    EXPECT_TRUE(Eventually([&] { return Rows().size() == 6; })) << "All shows " << ::testing::PrintToString(Rows());
}

TEST_F(EditorTagsTest, AChosenTagNamesItselfInTheTagsTitleUntilAll)
{
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Eventually([&] { return Rows().size() == 6; }));
    ASSERT_TRUE(Eventually([&] { return RunOnMessageThread([&] { return TagRow("Red") != nullptr; }); }));
    const auto title = [&] { return ShownTagsTitle(); };
    EXPECT_EQ(title(), "Tags") << "no tag on show";

    ASSERT_TRUE(RunOnMessageThread([&] { return ClickWhereDrawn(*TagRow("Red")); }));
    EXPECT_TRUE(Eventually([&] { return title() == "Red"; })) << "the title shows " << title();

    ASSERT_TRUE(Click("Tags All Button"));
    EXPECT_TRUE(Eventually([&] { return title() == "Tags"; })) << "after All the title shows " << title();
}

// The liked presets put on show while no editor is open (a host restoring a session, a keyboard's
// liked filter) have their entry once it opens, until the keyboard leaves them again.
TEST_F(EditorTagsTest, LikedPresetsPutOnShowWithTheEditorClosedHaveTheirEntryUntilTheViewLeavesThem)
{
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Eventually([&] { return Rows().size() == 6; }));
    ASSERT_TRUE(RunOnMessageThread([&] {
        Find<PresetsResultList>("PRL Body")->SetLiked({ RowIndex("Glass Pad"), RowIndex("Bright Pluck") }, true);
        return true;
    }));
    RunOnMessageThread([&] { mController->ReleaseMainGui(); });
    WaitForMessageThread();
    RunOnMessageThread([&] { Browser().SetViewMode(Corvell::JuceCorvellLib::BrowsingState::kViewLiked, false); });
    ASSERT_TRUE(RunOnMessageThread([&] { return mController->BuildMainGui(false); }));
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    EXPECT_TRUE(Eventually([&] { return SortedRows() == std::vector<std::string> { "Bright Pluck", "Glass Pad" }; }))
        << ::testing::PrintToString(Rows());
    EXPECT_TRUE(Eventually([&] { return ShownTagEntry() == "Liked"; })) << "the entry shows '" << ShownTagEntry() << "'";
    EXPECT_EQ(ShownTagsTitle(), "Liked Presets");

    RunOnMessageThread([&] { Browser().SetViewMode(Corvell::JuceCorvellLib::BrowsingState::kViewAll, false); });
    EXPECT_TRUE(Eventually([&] { return Rows().size() == 6; })) << ::testing::PrintToString(Rows());
    EXPECT_TRUE(Eventually([&] { return ShownTagEntry().empty(); })) << "the entry still shows '" << ShownTagEntry() << "'";
    EXPECT_TRUE(Eventually([&] { return ShownTagsTitle() == "Tags"; })) << "the title shows " << ShownTagsTitle();
}

//==============================================================================
// A tag, or the liked presets, on show: its entry beside the count, and Clear or a click on the
// entry shows every preset again.

struct ShowCase
{
    const char* mName;
    bool mLiked;       ///< the liked presets on show, not the tag
    bool mBankAndText; ///< a bank and a search text chosen over it
    bool mClear;       ///< ended with Clear, not with a click on the entry
    std::vector<std::string> mRowsAfter;
};

void PrintTo(const ShowCase& test, std::ostream* out) { *out << test.mName; }

const std::vector<std::string> kEveryPreset { "Bright Pluck", "Drawbar Organ", "Glass Pad", "Reed Keys", "Soft Bell", "Warm Tines" };

class TagOnShowTest : public EditorTagsTest, public ::testing::WithParamInterface<ShowCase>
{
};

TEST_P(TagOnShowTest, HasItsEntryBesideTheCountUntilClearOrTheEntryShowsEveryPresetAgain)
{
    const ShowCase& test = GetParam();
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Eventually([&] { return Rows().size() == 6; }));
    ASSERT_TRUE(Eventually([&] { return RunOnMessageThread([&] { return TagRow("Orange") != nullptr; }); }));
    EXPECT_EQ(ShownTagEntry(), "") << "no tag on show";

    // Two presets marked: liked from their rows, or tagged from their menus.
    if (test.mLiked)
        ASSERT_TRUE(RunOnMessageThread([&] {
            auto* list = Find<PresetsResultList>("PRL Body");
            std::vector<int> rows;
            for (const char* name : { "Glass Pad", "Bright Pluck" })
                rows.push_back(RowIndex(name));
            list->SetLiked(rows, true);
            return true;
        }));
    else
        for (const char* name : { "Glass Pad", "Bright Pluck" })
        {
            AnswerMenusWith("Orange");
            ASSERT_TRUE(RightClickRow(RowIndex(name)));
            WaitForMessageThread();
        }
    // On show: the tag as the tags list shows it, the liked presets as a keyboard's liked filter
    // or a restored session does.
    if (test.mLiked)
        RunOnMessageThread([&] { Browser().SetViewMode(Corvell::JuceCorvellLib::BrowsingState::kViewLiked, false); });
    else
        ASSERT_TRUE(RunOnMessageThread([&] { return ClickWhereDrawn(*TagRow("Orange")); }));
    const std::string shown = test.mLiked ? "Liked" : "Orange";
    EXPECT_TRUE(Eventually([&] { return SortedRows() == std::vector<std::string> { "Bright Pluck", "Glass Pad" }; }))
        << ::testing::PrintToString(Rows());
    EXPECT_TRUE(Eventually([&] { return ShownTagEntry() == shown; })) << "the entry shows '" << ShownTagEntry() << "'";
    EXPECT_EQ(ShownTagsTitle(), test.mLiked ? "Liked Presets" : "Orange");

    if (test.mBankAndText)
    {
        RunOnMessageThread([&] {
            Browser().GetFilterLists().banks.SetSelectedNames({ "Studio" }, true);
            Browser().GetActiveFilters().Refresh();
        });
        ASSERT_TRUE(Type("searchbar", "a"));
        ASSERT_TRUE(Eventually([&] { return Rows() == std::vector<std::string> { "Glass Pad" }; }))
            << ::testing::PrintToString(Rows());
        EXPECT_EQ(ShownTagEntry(), shown);
    }

    if (test.mClear)
        ASSERT_TRUE(RunOnMessageThread([&] {
            auto* strip = Find<Corvell::JuceCorvellLib::ActiveFiltersComponent>("Active Filters");
            const auto* clear = strip->GetEntry(strip->GetShownCount() - 1);
            return clear != nullptr && clear->isVisible() && clear->GetText() == "Clear" && ClickWhereDrawn(*clear);
        })) << "no Clear shown";
    else
        ASSERT_TRUE(RunOnMessageThread([&] {
            auto* entry = Find("Current Tag Entry");
            return entry != nullptr && ClickWhereDrawn(*entry);
        }));
    EXPECT_TRUE(Eventually([&] { return SortedRows() == test.mRowsAfter; })) << ::testing::PrintToString(Rows());
    EXPECT_TRUE(Eventually([&] { return ShownTagEntry().empty(); })) << "the entry still shows '" << ShownTagEntry() << "'";
    EXPECT_TRUE(Eventually([&] { return ShownTagsTitle() == "Tags"; })) << "the title shows " << ShownTagsTitle();
    EXPECT_EQ(RunOnMessageThread([&] { return Browser().GetViewMode(); }), Corvell::JuceCorvellLib::BrowsingState::kViewAll);

    // Nothing comes back with the next change of the list.
    RunOnMessageThread([&] { Browser().UpdatePresetList(true, true); });
    WaitForMessageThread();
    EXPECT_EQ(SortedRows(), test.mRowsAfter);
    EXPECT_EQ(ShownTagEntry(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Endings, TagOnShowTest,
    ::testing::Values(
        ShowCase { "TagAloneByItsEntry", false, false, false, kEveryPreset },
        ShowCase { "TagBankAndTextByClear", false, true, true, kEveryPreset },
        ShowCase { "TagBankAndTextByItsEntry", false, true, false, { "Glass Pad", "Reed Keys" } },
        ShowCase { "LikedAloneByItsEntry", true, false, false, kEveryPreset },
        ShowCase { "LikedBankAndTextByClear", true, true, true, kEveryPreset },
        ShowCase { "LikedBankAndTextByItsEntry", true, true, false, { "Glass Pad", "Reed Keys" } }),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.mName); });

} // namespace
