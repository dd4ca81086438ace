// The results header of the editor's browser, as a user meets it: a click on a column's title
// sorts the results by it and a second click reverses them; the heart puts the liked presets
// first and the star the featured ones; the count of results shows beside the search; the third
// column shows the designer or the bank. Clicks go where the editor's hit test sends them, so a
// button that takes no click fails here as it fails for a user.

#include "tests/talvor/gui/BrowserEditorTest.h"
#include "tests/talvor/gui/QuickTour.h"
#include "tests/talvor/gui/ResultsHeaderPreferences.h"

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetsResultList.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetsResultListHeader.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"
#include "wrapperlib/src/Preset/PresetManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::Button;
using Corvell::JuceCorvellLib::PresetBrowserController;
using Corvell::JuceCorvellLib::PresetBrowserResultListHeader;
using Corvell::JuceCorvellLib::PresetData;
using Corvell::JuceCorvellLib::PresetDataId;
using Corvell::JuceCorvellLib::PresetsResultList;
using Corvell::JuceCorvellLib::SBrowserRow;

// The factory presets (resources/presets) and the two user presets of the fixture's bank.
const std::vector<std::string> kFixtureNames
    = { "Bright Pluck", "Drawbar Organ", "Glass Pad", "Reed Keys", "Soft Bell", "Warm Tines", "Aria" };
const char* const kUserBank = "Copies";

class EditorResultsHeaderTest : public BrowserEditorTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(BrowserEditorTest::SetUp());
        // A copy of a factory preset in a bank of its own, as alike as two copies are, and a
        // preset of another designer.
        ASSERT_NO_FATAL_FAILURE(SaveUserPreset("Glass Pad", "Pad", "Keystrand"));
        ASSERT_NO_FATAL_FAILURE(SaveUserPreset("Aria", "Keys", "Ann Other"));
        ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
        // The database may still be scanned in the background: the results are asked again
        // until they hold the saved presets.
        ASSERT_TRUE(Eventually([&] {
            if (Order().size() == kFixtureNames.size() + 1)
                return true;
            Browser()->UpdatePresetList(true, true);
            return false;
        })) << "listed: " << ::testing::PrintToString(Order());
        // The indexing lists the results again while it runs and when it ends, which ends a
        // selection the cases make: they start once it is over.
        ASSERT_TRUE(Eventually([&] {
            return RunOnMessageThread([&] { return !Browser()->IsPopulating() && !Browser()->IsWaitingForDatabaseUpdate(); });
        })) << "the presets are indexed";
        WaitForMessageThread();
        // The cases start from a list that features none of the shipped presets.
        ASSERT_NO_FATAL_FAILURE(WriteFeatured({}));
    }

    void TearDown() override
    {
        // What this test made and chose goes again, so that the other tests meet the browser
        // as a new user does: its presets, likes, featured presets and the header's toggles.
        if (mController != nullptr)
        {
            if (PresetBrowserController* browser = Browser())
            {
                RunOnMessageThread([&] {
                    for (const std::string& path : mSaved)
                        browser->DeletePreset(browser->GetModel()->GetPresetKeyFromPath(path), path);
                    return true;
                });
                if (mFeatured)
                    ForgetFeatured();
            }
            RunOnMessageThread([&] { ResetResultsHeaderPreferences(*mController->GetOwnPresetManager()); });
        }
        BrowserEditorTest::TearDown();
    }

    PresetBrowserController* Browser() { return mController->GetOwnPresetManager()->FindPresetBrowserController(); }

    void SaveUserPreset(const std::string& name, const std::string& type, const std::string& designer)
    {
        PresetData info(PresetDataId(kUserBank, name, type, designer));
        info.mId.mInstrumentKey = 82;
        auto& presets = *mController->GetOwnPresetManager();
        ASSERT_TRUE(RunOnMessageThread([&] { return presets.SavePreset(info, 0, false); })) << name;
        mSaved.push_back(RunOnMessageThread([&] { return presets.GetPresetSavePath(info.mId); }));
    }

    /** The product's featured list: `paths` below the presets roots, shown in that order. */
    void WriteFeatured(const std::vector<std::string>& paths)
    {
        mFeatured = true;
        const std::filesystem::path file = DataRootFeaturedList();
        std::filesystem::create_directories(file.parent_path());
        {
            std::ofstream out(file, std::ios::trunc);
            out << "<rootnode>\n";
            for (const std::string& path : paths)
                out << "  <item path=\"/" << path << "\"/>\n";
            out << "</rootnode>\n";
        }
        ASSERT_TRUE(ReadFeatured());
    }

    /** The data root's featured list goes: the shipped one holds again. */
    void ForgetFeatured()
    {
        mFeatured = false;
        const std::filesystem::path file = DataRootFeaturedList();
        if (std::filesystem::exists(file))
            RemoveTestPath(file);
        ASSERT_TRUE(ReadFeatured()) << "the shipped featured list is read";
    }

    std::filesystem::path DataRootFeaturedList()
    {
        return Browser()->GetModel()->GetPresetsRoot() / "Keystrand" / "presets.featured.xml";
    }

    /** The featured list read again and the results listed after it. */
    bool ReadFeatured()
    {
        return RunOnMessageThread([&] {
            PresetBrowserController* browser = Browser();
            if (browser == nullptr || !browser->GetModel()->LoadFeatured(82))
                return false;
            browser->UpdatePresetList(true, true);
            return true;
        });
    }

    /** The rows the list shows, top to bottom. */
    std::vector<SBrowserRow> ShownRows()
    {
        return RunOnMessageThread([&] {
            auto* list = Find<PresetsResultList>("PRL Body");
            return list != nullptr ? list->GetRows() : std::vector<SBrowserRow>();
        });
    }

    /** The fixture's presets in the order the list shows them (other tests' presets left out). */
    std::vector<std::string> Order()
    {
        std::vector<std::string> names;
        for (const SBrowserRow& row : ShownRows())
            if (std::find(kFixtureNames.begin(), kFixtureNames.end(), row.mName) != kFixtureNames.end())
                names.push_back(row.mName);
        return names;
    }

    /** A press and release at the middle of `title` as the user sees it: the events go to the
        component the editor's hit test finds there. The hit component's name, or what is wrong. */
    std::string ClickWhereShown(const char* title)
    {
        const std::string hit = RunOnMessageThread([&] {
            juce::Component* target = Find(title);
            if (target == nullptr)
                return std::string("no ") + title;
            juce::Component& root = *mController->GetRootViewComponent();
            const juce::Point<int> centre = root.getLocalArea(target, target->getLocalBounds()).getCentre();
            juce::Component* under = root.getComponentAt(centre);
            if (under == nullptr)
                return std::string("nothing");
            const juce::Point<float> at = under->getLocalPoint(&root, centre).toFloat();
            under->mouseDown(LeftButtonAt(*under, at, at));
            under->mouseUp(LeftButtonAt(*under, at, at));
            return under->getName().toStdString();
        });
        WaitForMessageThread();
        return hit;
    }

    /** The third texts of the rows named `name`, top to bottom. */
    std::vector<std::string> ThirdTexts(const std::string& name)
    {
        std::vector<std::string> texts;
        for (const SBrowserRow& row : ShownRows())
            if (row.mName == name)
                texts.push_back(row.mThirdText);
        return texts;
    }

    std::string HeaderTitle(std::size_t column)
    {
        return RunOnMessageThread([&] {
            auto* header = Find<PresetBrowserResultListHeader>("PRL Header");
            return header != nullptr && column < header->GetColumns().size() ? header->GetColumns()[column].mTitle
                                                                            : std::string("no column");
        });
    }

    std::vector<std::string> mSaved;
    bool mFeatured = false;
};

// Every column by its button over the title, both ways. The fixture's default order is by name
// (the featured first, of which there are none), so the name's first click reverses it; the
// others' first click sorts ascending, and the name becomes their second order.
TEST_F(EditorResultsHeaderTest, AClickOnEachColumnSortsByItAndASecondClickReverses)
{
    struct Case
    {
        const char* button;
        const char* choice; // the third column's content, chosen first; null for none
        std::vector<std::string> first;  // after one click
        std::vector<std::string> second; // after the next
    };
    const std::vector<std::string> byName
        = { "Aria", "Bright Pluck", "Drawbar Organ", "Glass Pad", "Glass Pad", "Reed Keys", "Soft Bell", "Warm Tines" };
    const std::vector<std::string> byNameReversed(byName.rbegin(), byName.rend());
    const Case cases[] = {
        { "PRL Header Sort Button 1", nullptr, byNameReversed, byName },
        // Types, then subtypes: the user presets have none.
        { "PRL Header Sort Button 2", nullptr,
          { "Warm Tines", "Aria", "Soft Bell", "Reed Keys", "Bright Pluck", "Drawbar Organ", "Glass Pad", "Glass Pad" },
          { "Glass Pad", "Glass Pad", "Drawbar Organ", "Bright Pluck", "Reed Keys", "Soft Bell", "Aria", "Warm Tines" } },
        // The designer, then the name (still ascending).
        { "PRL Header Sort Button 3", nullptr,
          { "Aria", "Bright Pluck", "Drawbar Organ", "Glass Pad", "Glass Pad", "Reed Keys", "Soft Bell", "Warm Tines" },
          { "Bright Pluck", "Drawbar Organ", "Glass Pad", "Glass Pad", "Reed Keys", "Soft Bell", "Warm Tines", "Aria" } },
        // The bank, then the name. Chosen in the sorted column, it keeps the direction the
        // designer had (descending): the first click sorts ascending.
        { "PRL Header Sort Button 3", "BANK",
          { "Aria", "Glass Pad", "Soft Bell", "Warm Tines", "Bright Pluck", "Drawbar Organ", "Glass Pad", "Reed Keys" },
          { "Glass Pad", "Reed Keys", "Bright Pluck", "Drawbar Organ", "Soft Bell", "Warm Tines", "Aria", "Glass Pad" } },
    };
    ASSERT_EQ(Order(), byName) << "the browser opens sorted by name";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.button) + (c.choice != nullptr ? std::string(" ") + c.choice : std::string()));
        if (c.choice != nullptr)
        {
            AnswerMenusWith(c.choice);
            ASSERT_EQ(ClickWhereShown("PRL Header Sel Button 3"), "PRL Header Sel Button 3");
            ASSERT_EQ(HeaderTitle(2), c.choice);
            EXPECT_TRUE(Eventually([&] { return Order() == c.second; })) << ::testing::PrintToString(Order());
        }
        ASSERT_EQ(ClickWhereShown(c.button), c.button) << "the button over the title takes the click";
        EXPECT_TRUE(Eventually([&] { return Order() == c.first; })) << ::testing::PrintToString(Order());
        ASSERT_EQ(ClickWhereShown(c.button), c.button);
        EXPECT_TRUE(Eventually([&] { return Order() == c.second; }))
            << "a second click reverses: " << ::testing::PrintToString(Order());
    }
}

// The editor closed and opened again (as a host does) finds the results in the order it left
// them, and its header shows that order: a click on another column sorts by that one ascending,
// a click on the sorted one reverses it.
TEST_F(EditorResultsHeaderTest, TheEditorOpenedAgainShowsTheOrderTheResultsHave)
{
    const std::vector<std::string> byTypeReversed
        = { "Glass Pad", "Glass Pad", "Drawbar Organ", "Bright Pluck", "Reed Keys", "Soft Bell", "Aria", "Warm Tines" };
    ASSERT_EQ(ClickWhereShown("PRL Header Sort Button 2"), "PRL Header Sort Button 2");
    ASSERT_EQ(ClickWhereShown("PRL Header Sort Button 2"), "PRL Header Sort Button 2");
    ASSERT_TRUE(Eventually([&] { return Order() == byTypeReversed; })) << ::testing::PrintToString(Order());

    RunOnMessageThread([&] { mController->ReleaseMainGui(); });
    WaitForMessageThread();
    ASSERT_TRUE(RunOnMessageThread([&] { return mController->BuildMainGui(false); }));
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Eventually([&] { return Order() == byTypeReversed; })) << ::testing::PrintToString(Order());
    const auto sorted = [&] {
        return RunOnMessageThread([&] {
            auto* header = Find<PresetBrowserResultListHeader>("PRL Header");
            if (header == nullptr)
                return std::string("no header");
            const auto column = header->GetSortColumn();
            return header->GetColumns()[column].mTitle + (header->GetColumns()[column].mAscending ? " up" : " down");
        });
    };
    EXPECT_EQ(sorted(), "TYPE down");
    ASSERT_EQ(ClickWhereShown("PRL Header Sort Button 1"), "PRL Header Sort Button 1");
    EXPECT_TRUE(Eventually([&] {
        return Order()
            == std::vector<std::string> { "Aria", "Bright Pluck", "Drawbar Organ", "Glass Pad", "Glass Pad", "Reed Keys",
                                          "Soft Bell", "Warm Tines" };
    })) << "by name, ascending: " << ::testing::PrintToString(Order());
    ASSERT_EQ(ClickWhereShown("PRL Header Sort Button 1"), "PRL Header Sort Button 1");
    EXPECT_EQ(sorted(), "NAME down");
}

TEST_F(EditorResultsHeaderTest, TheHeartPutsTheLikedPresetsFirstAndTheStarTheFeaturedOnes)
{
    const std::vector<std::string> byName
        = { "Aria", "Bright Pluck", "Drawbar Organ", "Glass Pad", "Glass Pad", "Reed Keys", "Soft Bell", "Warm Tines" };
    ASSERT_EQ(ClickWhereShown("PRL Header Featured Button"), "PRL Header Featured Button");
    ASSERT_TRUE(Eventually([&] { return Order() == byName; }));

    // Liked as the list likes a row: the browser writes it to the database.
    const auto like = [&](bool liked) {
        return RunOnMessageThread([&] {
            auto* list = Find<PresetsResultList>("PRL Body");
            const auto& rows = list->GetRows();
            std::vector<int> found;
            for (std::size_t k = 0; k < rows.size(); ++k)
                if (rows[k].mName == "Warm Tines" || rows[k].mName == "Drawbar Organ")
                    found.push_back(static_cast<int>(k));
            list->SetLiked(found, liked);
            return found.size() == 2;
        });
    };
    ASSERT_TRUE(like(true));
    ASSERT_EQ(ClickWhereShown("PRL Header Favorites Button"), "PRL Header Favorites Button");
    EXPECT_TRUE(Eventually([&] {
        return Order()
            == std::vector<std::string> { "Drawbar Organ", "Warm Tines", "Aria", "Bright Pluck", "Glass Pad", "Glass Pad",
                                          "Reed Keys", "Soft Bell" };
    })) << "the liked first: " << ::testing::PrintToString(Order());
    ASSERT_EQ(ClickWhereShown("PRL Header Favorites Button"), "PRL Header Favorites Button");
    EXPECT_TRUE(Eventually([&] { return Order() == byName; })) << "and in their place again";
    EXPECT_TRUE(like(false));

    ASSERT_NO_FATAL_FAILURE(WriteFeatured({ "Keystrand/Factory/Studio/Reed Keys", "Keystrand/Factory/Factory/Soft Bell" }));
    ASSERT_EQ(ClickWhereShown("PRL Header Featured Button"), "PRL Header Featured Button");
    EXPECT_TRUE(Eventually([&] {
        return Order()
            == std::vector<std::string> { "Reed Keys", "Soft Bell", "Aria", "Bright Pluck", "Drawbar Organ", "Glass Pad",
                                          "Glass Pad", "Warm Tines" };
    })) << "the featured first, in their order: " << ::testing::PrintToString(Order());
    ASSERT_EQ(ClickWhereShown("PRL Header Featured Button"), "PRL Header Featured Button");
    EXPECT_TRUE(Eventually([&] { return Order() == byName; })) << "and in their place again";
}

// The star (on for a new user) puts first the factory presets the product features, in the
// order its list names them.
class EditorShippedFeaturedTest : public EditorResultsHeaderTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(EditorResultsHeaderTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(ForgetFeatured());
    }
};

TEST_F(EditorShippedFeaturedTest, TheStarPutsTheShippedFeaturedPresetsFirst)
{
    const std::vector<std::string> byName
        = { "Aria", "Bright Pluck", "Drawbar Organ", "Glass Pad", "Glass Pad", "Reed Keys", "Soft Bell", "Warm Tines" };
    const std::vector<std::string> featuredFirst
        = { "Warm Tines", "Glass Pad", "Drawbar Organ", "Aria", "Bright Pluck", "Glass Pad", "Reed Keys", "Soft Bell" };
    // A new user's star is on.
    EXPECT_TRUE(Eventually([&] { return Order() == featuredFirst; })) << "the featured first: " << ::testing::PrintToString(Order());
    // The rows carry their star: the copy of Glass Pad in a bank of its own is not featured.
    std::vector<std::string> starred;
    for (const SBrowserRow& row : ShownRows())
        if (row.mFeatured)
            starred.push_back(row.mName);
    EXPECT_EQ(starred, (std::vector<std::string> { "Warm Tines", "Glass Pad", "Drawbar Organ" }));

    ASSERT_EQ(ClickWhereShown("PRL Header Featured Button"), "PRL Header Featured Button");
    EXPECT_TRUE(Eventually([&] { return Order() == byName; })) << "the star off: " << ::testing::PrintToString(Order());
    ASSERT_EQ(ClickWhereShown("PRL Header Featured Button"), "PRL Header Featured Button");
    EXPECT_TRUE(Eventually([&] { return Order() == featuredFirst; })) << "and on again: " << ::testing::PrintToString(Order());
}

// The star puts the featured first and sorts the rest by name: ascending after another column's
// order, as it was after the name's own. The name's caret says which way the rows go.
TEST_F(EditorResultsHeaderTest, TheStarSortsByNameAndTheNamesCaretSaysWhichWay)
{
    const std::vector<std::string> byName
        = { "Aria", "Bright Pluck", "Drawbar Organ", "Glass Pad", "Glass Pad", "Reed Keys", "Soft Bell", "Warm Tines" };
    const std::vector<std::string> byNameReversed(byName.rbegin(), byName.rend());
    const struct
    {
        const char* before;
        std::vector<const char*> clicks;
        const std::vector<std::string>& order;
        bool ascending;
    } cases[] = {
        // The name reversed, then the designer: the name's caret still points down.
        { "after the designer's order", { "PRL Header Sort Button 1", "PRL Header Sort Button 3" }, byName, true },
        { "after the name's reversed order", { "PRL Header Sort Button 1" }, byNameReversed, false },
    };
    const auto featured = [&] {
        return RunOnMessageThread([&] {
            auto* header = Find<PresetBrowserResultListHeader>("PRL Header");
            return header != nullptr && header->GetFeaturedButton()->GetToggleState();
        });
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.before);
        if (featured())
        {
            ASSERT_EQ(ClickWhereShown("PRL Header Featured Button"), "PRL Header Featured Button");
        }
        for (const char* click : c.clicks)
            ASSERT_EQ(ClickWhereShown(click), click);
        if (featured())
        {
            ASSERT_EQ(ClickWhereShown("PRL Header Featured Button"), "PRL Header Featured Button");
        }
        ASSERT_EQ(ClickWhereShown("PRL Header Featured Button"), "PRL Header Featured Button");
        ASSERT_TRUE(featured());
        EXPECT_TRUE(Eventually([&] { return Order() == c.order; })) << ::testing::PrintToString(Order());
        RunOnMessageThread([&] {
            auto* header = Find<PresetBrowserResultListHeader>("PRL Header");
            ASSERT_NE(header, nullptr);
            EXPECT_EQ(header->GetSortColumn(), 0u);
            EXPECT_EQ(header->GetColumns()[0].mAscending, c.ascending) << "the name's caret";
        });
    }
}

// The count beside the search, as the header counts: every result, then the selected ones.
TEST_F(EditorResultsHeaderTest, TheCountOfTheResultsShowsBesideTheSearch)
{
    const auto count = [&] {
        return RunOnMessageThread([&] {
            auto* label = Find<Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent>("PRL Results Count");
            return label != nullptr && label->isVisible() ? label->GetText() : std::string("not shown");
        });
    };
    const std::string all = std::to_string(ShownRows().size()) + " presets";
    ASSERT_TRUE(Eventually([&] { return count() == all; })) << count();
    const int textPixels = RunOnMessageThread([&] {
        juce::Component* label = Find("PRL Results Count");
        juce::Component& root = *mController->GetRootViewComponent();
        const juce::Image image = root.createComponentSnapshot(root.getLocalArea(label, label->getLocalBounds()), true, 1.0f);
        const juce::Colour background = image.getPixelAt(1, 1);
        int pixels = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                pixels += std::abs(image.getPixelAt(x, y).getBrightness() - background.getBrightness()) > 0.3f ? 1 : 0;
        return pixels;
    });
    EXPECT_GT(textPixels, 40) << "the count is drawn";

    ASSERT_TRUE(Type("searchbar", "glass"));
    EXPECT_TRUE(Eventually([&] { return count() == "2 presets"; })) << count();
    RunOnMessageThread([&] { Find<PresetsResultList>("PRL Body")->SetSelection({ 0, 1 }, false); });
    EXPECT_TRUE(Eventually([&] { return count() == "2 presets ( 2 selected )"; })) << count();

    // Drawn whole at every size: each character laid out inside the label, on a second line
    // where one is too short, none left out for an ellipsis.
    const auto cut = [&] {
        return RunOnMessageThread([&] {
            auto* label = Find<Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent>("PRL Results Count");
            const auto& text = label->GetTextPart();
            juce::GlyphArrangement glyphs;
            text.BuildGlyphArrangement(glyphs, text.GetDisplayText(), true);
            juce::String laid;
            std::string outside;
            for (int k = 0; k < glyphs.getNumGlyphs(); ++k)
            {
                const juce::PositionedGlyph& glyph = glyphs.getGlyph(k);
                laid << juce::String::charToString(glyph.getCharacter());
                if (!glyph.isWhitespace() && !label->getLocalBounds().toFloat().expanded(0.5f).contains(glyph.getBounds()))
                    outside += juce::String::charToString(glyph.getCharacter()).toStdString();
            }
            const juce::String whole = juce::String::fromUTF8(text.GetDisplayText().c_str());
            if (laid.removeCharacters(" ") != whole.removeCharacters(" "))
                return "laid out as '" + laid.toStdString() + "'";
            return outside.empty() ? std::string() : "'" + outside + "' outside the label";
        });
    };
    for (const EditorSize& s : kEditorSizesTo150)
    {
        ASSERT_NO_FATAL_FAILURE(SelectSize(s.name, s.width));
        EXPECT_EQ(cut(), "") << s.name;
    }
}

// Two copies of one preset in two banks look the same by their designer; the bank, chosen in the
// third column's menu, tells them apart, and the editor opened again still shows it.
TEST_F(EditorResultsHeaderTest, TheBankColumnTellsTwoCopiesOfAPresetApart)
{
    EXPECT_EQ(HeaderTitle(2), "DESIGNER");
    EXPECT_EQ(ThirdTexts("Glass Pad"), (std::vector<std::string> { "Keystrand", "Keystrand" }));

    AnswerMenusWith("BANK");
    ASSERT_EQ(ClickWhereShown("PRL Header Sel Button 3"), "PRL Header Sel Button 3");
    EXPECT_EQ(HeaderTitle(2), "BANK");
    EXPECT_TRUE(Eventually([&] {
        std::vector<std::string> banks = ThirdTexts("Glass Pad");
        std::sort(banks.begin(), banks.end());
        return banks == std::vector<std::string> { kUserBank, "Studio" };
    })) << ::testing::PrintToString(ThirdTexts("Glass Pad"));

    RunOnMessageThread([&] { mController->ReleaseMainGui(); });
    WaitForMessageThread();
    ASSERT_TRUE(RunOnMessageThread([&] { return mController->BuildMainGui(false); }));
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    EXPECT_EQ(HeaderTitle(2), "BANK") << "the choice is kept";
    EXPECT_TRUE(Eventually([&] {
        std::vector<std::string> banks = ThirdTexts("Glass Pad");
        std::sort(banks.begin(), banks.end());
        return banks == std::vector<std::string> { kUserBank, "Studio" };
    })) << ::testing::PrintToString(ThirdTexts("Glass Pad"));
}

// Every button the shipped GUI files build takes a click in its middle (the hit test of a button
// without images refuses points where its background is transparent): the main view's, the list
// of tours' and the tour's.
TEST_F(EditorResultsHeaderTest, EveryButtonOfTheEditorTakesAClickInItsMiddle)
{
    const auto dead = [&] {
        return RunOnMessageThread([&] {
            std::vector<std::string> found;
            std::vector<juce::Component*> pending { mController->GetRootViewComponent() };
            while (!pending.empty())
            {
                juce::Component* component = pending.back();
                pending.pop_back();
                for (juce::Component* child : component->getChildren())
                    pending.push_back(child);
                auto* button = dynamic_cast<Button*>(component);
                bool takesClicks = false;
                bool childrenTake = false;
                component->getInterceptsMouseClicks(takesClicks, childrenTake);
                if (button != nullptr && takesClicks && button->getWidth() > 0 && button->getHeight() > 0
                    && !button->hitTest(button->getWidth() / 2, button->getHeight() / 2))
                    found.push_back(button->getName().toStdString());
            }
            std::sort(found.begin(), found.end());
            return found;
        });
    };
    EXPECT_EQ(dead(), std::vector<std::string>()) << "the main view";
    RunOnMessageThread([&] { PickTutorialsMenuItem(*mController); });
    WaitForMessageThread();
    EXPECT_EQ(dead(), std::vector<std::string>()) << "the list of tours";
    RunOnMessageThread([&] { ClickTourInList(*mController, kQuickTour); });
    WaitForMessageThread();
    ASSERT_TRUE(RunOnMessageThread([&] { return AnswerTourWarningOk(*mController); })) << "the loaded preset's warning";
    WaitForMessageThread();
    ASSERT_TRUE(Shown("tuto_TextBox_Next")) << "the tour runs";
    EXPECT_EQ(dead(), std::vector<std::string>()) << "the tour";
}

} // namespace
