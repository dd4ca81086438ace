// The toolbar's Like in the product's editor: it marks the loaded preset in the database, and
// with no preset loaded (a load undone back to the start) it marks nothing and keeps its look;
// its tooltip is true whether the preset is liked or not.

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/talvor/gui/BrowserEditorTest.h"

#include "jucecorvelllib/src/PresetBrowser/BrowsingState.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/UserPresets/TagsModel.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/text/MessageManagerControlled.h"
#include "jucecorvelllib/src/widgets/text/TextTooltipManager.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/Preset/PresetManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::BrowsingState;
using Corvell::JuceCorvellLib::Button;
using Corvell::JuceCorvellLib::MessageManagerControlled;
using Corvell::JuceCorvellLib::TextTooltipManager;
using Corvell::JuceCorvellLib::PresetBrowserController;

// Checks a like from two sides: what the toolbar button shows and what the database lists. Both
// helpers hop to the message thread, so a test body may call them directly between clicks.
class EditorLikeTest : public BrowserEditorTest
{
protected:
    // A missing button reads as not liked, so a false result alone does not prove that the button
    // is there.
    bool LikeShown()
    {
        return RunOnMessageThread([&] {
            auto* like = Find<Button>("Toolbar_Preset_Favorite");
            return like != nullptr && like->GetToggleState();
        });
    }

    /** The names of the presets the database holds as liked. */
    std::vector<std::string> Liked()
    {
        // The switch to the liked view, the reading and the switch back run in one message-thread
        // call, so no other message-thread work sees the browser in the borrowed view. The names
        // are read straight after the switch, which relies on the results being filled by the time
        // SetViewMode returns.
        return RunOnMessageThread([&] {
            PresetBrowserController& browser = *mController->GetOwnPresetManager()->FindPresetBrowserController();
            const std::int32_t shown = browser.GetModel()->browsingState.viewMode;
            browser.SetViewMode(BrowsingState::kViewLiked, false);
            std::vector<std::string> names;
            for (const auto& row : browser.GetModel()->results)
                names.push_back(row.mName);
            // Puts back the view that was shown. The first test clicks the row of a preset that is
            // not liked yet right after calling this, and the liked view would not list it.
            browser.SetViewMode(shown, false);
            return names;
        });
    }
};

// The instance starts without the default preset the featured list names, so that undoing
// the first load leaves no preset loaded.
using EditorLikeWithoutDefaultTest = StartsWithoutFeaturedList<EditorLikeTest>;

TEST_F(EditorLikeWithoutDefaultTest, WithNoPresetLoadedLikeMarksNothingAndStaysAsItWas)
{
    // Whatever name stands for "nothing loaded" is taken from the instance itself, and the undo is
    // later compared with it.
    const std::string start = LoadedPreset();
    // Well past the quiet seconds of a fresh history, so that the load is a step of its own.
    const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch()).count()
        + 10'000'000'000;
    // The clock stands still at ten seconds (10'000'000'000 ns) past the real steady clock. The
    // lambda keeps its own copy of the value, so it does not depend on this function's locals.
    RunOnMessageThread([&] { mController->SetUndoClock([now] { return now; }); });
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Eventually([&] { return RowsHold("Glass Pad"); }));
    ASSERT_TRUE(ClickRow("Glass Pad"));
    ASSERT_TRUE(Eventually([&] { return LoadedPreset() == "Glass Pad"; }));
    ASSERT_TRUE(Click("Undo"));
    ASSERT_TRUE(Eventually([&] { return LoadedPreset() == start; })) << "the load undone: " << LoadedPreset();
    // The look before the click has to be known to be off, otherwise the check after the click
    // could not tell "unchanged" from "turned off".
    ASSERT_FALSE(LikeShown());

    ASSERT_TRUE(Click("Toolbar_Preset_Favorite"));
    EXPECT_FALSE(LikeShown()) << "no preset took the mark";
    EXPECT_TRUE(Liked().empty());

    // With a preset loaded, the same click marks it.
    ASSERT_TRUE(ClickRow("Bright Pluck"));
    ASSERT_TRUE(Eventually([&] { return LoadedPreset() == "Bright Pluck"; }));
    ASSERT_TRUE(Click("Toolbar_Preset_Favorite"));
    EXPECT_TRUE(LikeShown());
    // Comparing the whole list also shows that Glass Pad, loaded and then undone, did not pick up
    // the earlier click.
    EXPECT_EQ(Liked(), std::vector<std::string> { "Bright Pluck" });
    RunOnMessageThread([&] { mController->SetUndoClock(nullptr); });
}

TEST_F(EditorLikeTest, ItsTooltipNamesWhatAClickDoesLikedOrNot)
{
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Eventually([&] { return RowsHold("Glass Pad"); }));
    ASSERT_TRUE(ClickRow("Glass Pad"));
    ASSERT_TRUE(Eventually([&] { return LoadedPreset() == "Glass Pad"; }));
    // The order saves clicks: a freshly loaded preset that is not liked needs none in the first
    // pass and one in the second. The loop clicks only when the look differs from the state
    // wanted, so it would also cope with a preset that starts out liked.
    const struct
    {
        bool liked;
        const char* click;
    } states[] = { { false, "like" }, { true, "unlike" } };
    for (const auto& state : states)
    {
        SCOPED_TRACE(state.liked ? "liked" : "not liked");
        if (LikeShown() != state.liked)
        {
            ASSERT_TRUE(Click("Toolbar_Preset_Favorite"));
        }
        ASSERT_EQ(LikeShown(), state.liked);
        // The tooltip as the editor shows it, its delay ended.
        const std::string shown = RunOnMessageThread([&] {
            auto* messages = Find<MessageManagerControlled>("Message Manager");
            TextTooltipManager* tips = mController->GetJucedUIBuilder()->GetShared().mTextTooltipManager;
            auto* like = Find<Button>("Toolbar_Preset_Favorite");
            // The text returned here holds neither "like" nor "unlike", so a missing widget fails
            // the word check below and shows up in its message.
            if (messages == nullptr || tips == nullptr || like == nullptr)
                return std::string("no tooltip");
            const juce::Point<float> centre = like->getLocalBounds().getCentre().toFloat();
            like->mouseEnter(MouseAt(*like, centre.x, centre.y));
            messages->GetPopup().StopDelay();
            tips->timerCallback();
            // A hidden popup gives an empty text, so words left over from an earlier tooltip
            // cannot satisfy the check.
            const std::string text = messages->GetPopup().isVisible() ? messages->GetPopup().GetShownText() : "";
            // Ends the hover, so that the next pass enters the button anew.
            like->mouseExit(MouseAt(*like, centre.x, centre.y));
            return text;
        });
        juce::StringArray words;
        // Splits into whole lower-case words because "unlike" contains "like": a plain substring
        // search would accept "Unlike this preset." for the state that expects "like".
        words.addTokens(juce::String(shown).toLowerCase(), " .,", "");
        EXPECT_TRUE(words.contains(state.click))
            << "\"" << shown << "\" does not say that a click would " << state.click;
    }
}


// A search, a bank or a tag leaves the loaded preset out, and another preset stands at its row:
// a heart clicked on that row likes that preset alone. The toolbar keeps "Like" for the loaded
// one and Save writes no like into its file; the validate long press marks the loaded preset
// and leaves that row's heart as it was.
TEST_F(EditorLikeTest, ARowThatTookTheLoadedPresetsPlaceIsLikedAlone)
{
    using Corvell::JuceCorvellLib::PresetData;
    namespace fs = std::filesystem;
    PresetBrowserController& browser = *mController->GetOwnPresetManager()->FindPresetBrowserController();
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Eventually([&] { return RowsHold("Glass Pad"); }));
    // Both lists have five names, so each row index used below exists in either one and the second
    // list can stand exactly where the first stood.
    const std::vector<std::string> embers { "Ember 01", "Ember 02", "Ember 03", "Ember 04", "Ember 05" };
    const std::vector<std::string> glaciers { "Glacier 01", "Glacier 02", "Glacier 03", "Glacier 04", "Glacier 05" };
    for (const auto* names : { &embers, &glaciers })
        for (const std::string& name : *names)
        {
            // Dropping the last three characters gives the bank: "Ember 01" becomes "Ember". The
            // path built in fileOf cuts the name the same way, so the two must change together.
            PresetData info(Corvell::JuceCorvellLib::PresetDataId(name.substr(0, name.size() - 3), name, "Keys", "Tester"));
            info.mId.mInstrumentKey = Corvell::JuceCorvellLib::kProductInstrumentKey;
            ASSERT_TRUE(RunOnMessageThread([&] { return mController->GetOwnPresetManager()->SavePreset(info, 0, false); }));
        }
    ASSERT_TRUE(Eventually([&] { return RowsHold("Glacier 05"); }));
    const auto fileOf = [&](const std::string& name) {
        return RunOnMessageThread([&] { return fs::path(browser.GetModel()->GetPresetsRoot()) / "Keystrand" / "User"
                                               / name.substr(0, name.size() - 3) / name; });
    };
    // A file that cannot be read counts as not liked, so a false result means something only
    // beside a check that the same file could be read as liked.
    const auto likedInFile = [&](const std::string& name) {
        PresetData preset;
        return PresetData::ReadPresetFile(fileOf(name).string(), preset, 0) && preset.mId.mIsFavorite;
    };
    RunOnMessageThread([&] {
        std::vector<std::string> red;
        std::vector<std::string> orange;
        for (const std::string& name : embers)
            red.push_back(fileOf(name).string());
        for (const std::string& name : glaciers)
            orange.push_back(fileOf(name).string());
        Corvell::JuceCorvellLib::TagEntry tag;
        tag.name = "Red";
        browser.GetTagsModel().AddPresetsToTag(tag, red);
        tag.name = "Orange";
        browser.GetTagsModel().AddPresetsToTag(tag, orange);
        return true;
    });
    ASSERT_TRUE(Eventually([&] { return RunOnMessageThread([&] { return TagRow("Red") != nullptr && TagRow("Orange") != nullptr; }); }));

    const auto search = [&](const char* text) {
        // The text is captured by value because the parameter is gone once search returns; the
        // references reach locals of the test, which outlive the cases. The bank and tag helpers
        // follow the same pattern.
        return [&, text] {
            RunOnMessageThread([&] { Find<Corvell::JuceCorvellLib::TextBox>("searchbar")->GetEditor().setText(""); });
            ASSERT_TRUE(Type("searchbar", text));
        };
    };
    const auto bank = [&](const char* name) {
        return [&, name] {
            RunOnMessageThread([&] {
                browser.GetFilterLists().banks.SetSelectedNames({ name }, true);
                browser.GetActiveFilters().Refresh();
            });
        };
    };
    const auto tag = [&](const char* name) {
        return [&, name] { ASSERT_TRUE(RunOnMessageThread([&] { return TagRow(name) != nullptr && ClickWhereDrawn(*TagRow(name)); })); };
    };
    // The row is checked against the list's size before it is indexed; a missing list or row reads
    // as not liked.
    const auto rowLiked = [&](int row) {
        return RunOnMessageThread([&] {
            auto* list = Find<Corvell::JuceCorvellLib::PresetsResultList>("PRL Body");
            return list != nullptr && row < static_cast<int>(list->GetRows().size())
                   && list->GetRows()[static_cast<std::size_t>(row)].mLiked;
        });
    };
    // Rows count from zero and differ per case: row 1 is "Ember 02" and "Glacier 02", row 2 the
    // "03" pair, row 3 the "04" pair. No case therefore reuses a preset that an earlier one loaded
    // or liked.
    const struct
    {
        const char* filter;
        std::function<void()> showEmbers;
        std::function<void()> showGlaciers;
        int row;
    } cases[] = {
        { "a search", search("ember"), search("glacier"), 1 },
        { "a bank", bank("Ember"), bank("Glacier"), 2 },
        { "a tag", tag("Red"), tag("Orange"), 3 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.filter);
        // Removes the filter the previous case left, since the next one expects exactly the five
        // Embers.
        RunOnMessageThread([&] {
            browser.SetViewMode(BrowsingState::kViewAll, true);
            browser.ClearAllFilters(true);
        });
        ASSERT_NO_FATAL_FAILURE(c.showEmbers());
        ASSERT_TRUE(Eventually([&] { return Rows() == embers; })) << "listed: " << ::testing::PrintToString(Rows());
        const std::string loaded = Rows()[static_cast<std::size_t>(c.row)];
        ASSERT_TRUE(ClickRow(loaded));
        // The name alone is not enough: the filter may change only when no load is waiting any
        // more.
        ASSERT_TRUE(Eventually([&] { return LoadedPreset() == loaded && !mController->GetOwnPresetManager()->HasLoadWaiting(); }));
        WaitForMessageThread();
        ASSERT_NO_FATAL_FAILURE(c.showGlaciers());
        ASSERT_TRUE(Eventually([&] { return Rows() == glaciers; })) << "listed: " << ::testing::PrintToString(Rows());
        const std::string taken = Rows()[static_cast<std::size_t>(c.row)];

        // The validate long press marks the loaded preset; the row at its place keeps its heart.
        RunOnMessageThread([&] { mController->ToggleBrowsedPresetFavourite(false); });
        WaitForMessageThread();
        EXPECT_TRUE(likedInFile(loaded));
        EXPECT_FALSE(rowLiked(c.row)) << taken << "'s heart shows";
        ASSERT_TRUE(LikeShown());
        // The long press left the loaded preset liked, so this click takes the like off. Both
        // presets are then unliked before the heart is clicked, and any like found later comes
        // from that click.
        ASSERT_TRUE(Click("Toolbar_Preset_Favorite"));
        ASSERT_FALSE(likedInFile(loaded)) << "the toolbar unlikes the loaded preset";

        // A click where the heart of the row goes.
        ASSERT_TRUE(RunOnMessageThread([&] {
            auto* list = Find<Corvell::JuceCorvellLib::PresetsResultList>("PRL Body");
            if (list == nullptr)
                return false;
            // The x comes from the list's heart column and the y from the row. Press and release
            // share one point, so the gesture is a click with no drag.
            const juce::Point<float> heart(static_cast<float>(list->GetLikeIconCentre()), RowPoint(c.row).y);
            list->mouseDown(LeftButtonAt(*list, heart, heart));
            list->mouseUp(LeftButtonAt(*list, heart, heart));
            return true;
        }));
        WaitForMessageThread();
        ASSERT_TRUE(Eventually([&] { return likedInFile(taken); })) << taken << " is liked";
        EXPECT_FALSE(LikeShown()) << "the toolbar shows the loaded preset liked";
        EXPECT_FALSE(LoadedId().mIsFavorite);

        // Taken before Save, so that a changed time proves the file was written again. Without it,
        // the check for no like could pass on the file as it was before Save.
        const fs::file_time_type written = fs::last_write_time(fileOf(loaded));
        AnswerMenusWith("Save Preset");
        ASSERT_TRUE(Click("Toolbar_Settings_Button"));
        ASSERT_TRUE(Eventually([&] { return fs::last_write_time(fileOf(loaded)) != written; })) << "Save wrote the loaded preset";
        WaitForMessageThread();
        EXPECT_FALSE(likedInFile(loaded)) << "Save wrote a like into " << loaded;
        // Saving the loaded preset must not cost the other one its like either.
        EXPECT_TRUE(likedInFile(taken));
        Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner::SetRunner(nullptr);

        // The next case meets no like.
        RunOnMessageThread([&] {
            // The key is looked up from the file's path, so the clean-up does not depend on which
            // row the preset has in the list.
            return browser.SetFavorite(browser.GetModel()->GetPresetKeyFromPath(fileOf(taken).string()), false, false, -1, true);
        });
    }
}

} // namespace
