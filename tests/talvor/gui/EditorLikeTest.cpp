// The toolbar's Like in the product's editor: it marks the loaded preset in the database, and
// with no preset loaded (a load undone back to the start) it marks nothing and keeps its look;
// its tooltip is true whether the preset is liked or not.

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/talvor/gui/BrowserEditorTest.h"

#include "jucecorvelllib/src/PresetBrowser/BrowsingState.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/text/MessageManagerControlled.h"
#include "jucecorvelllib/src/widgets/text/TextTooltipManager.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/Preset/PresetManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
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

class EditorLikeTest : public BrowserEditorTest
{
protected:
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
        return RunOnMessageThread([&] {
            PresetBrowserController& browser = *mController->GetOwnPresetManager()->FindPresetBrowserController();
            const std::int32_t shown = browser.GetModel()->browsingState.viewMode;
            browser.SetViewMode(BrowsingState::kViewLiked, false);
            std::vector<std::string> names;
            for (const auto& row : browser.GetModel()->results)
                names.push_back(row.mName);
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
    const std::string start = LoadedPreset();
    // Well past the quiet seconds of a fresh history, so that the load is a step of its own.
    const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch()).count()
        + 10'000'000'000;
    RunOnMessageThread([&] { mController->SetUndoClock([now] { return now; }); });
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Eventually([&] { return RowsHold("Glass Pad"); }));
    ASSERT_TRUE(ClickRow("Glass Pad"));
    ASSERT_TRUE(Eventually([&] { return LoadedPreset() == "Glass Pad"; }));
    ASSERT_TRUE(Click("Undo"));
    ASSERT_TRUE(Eventually([&] { return LoadedPreset() == start; })) << "the load undone: " << LoadedPreset();
    ASSERT_FALSE(LikeShown());

    ASSERT_TRUE(Click("Toolbar_Preset_Favorite"));
    EXPECT_FALSE(LikeShown()) << "no preset took the mark";
    EXPECT_TRUE(Liked().empty());

    // With a preset loaded, the same click marks it.
    ASSERT_TRUE(ClickRow("Bright Pluck"));
    ASSERT_TRUE(Eventually([&] { return LoadedPreset() == "Bright Pluck"; }));
    ASSERT_TRUE(Click("Toolbar_Preset_Favorite"));
    EXPECT_TRUE(LikeShown());
    EXPECT_EQ(Liked(), std::vector<std::string> { "Bright Pluck" });
    RunOnMessageThread([&] { mController->SetUndoClock(nullptr); });
}

TEST_F(EditorLikeTest, ItsTooltipNamesWhatAClickDoesLikedOrNot)
{
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Eventually([&] { return RowsHold("Glass Pad"); }));
    ASSERT_TRUE(ClickRow("Glass Pad"));
    ASSERT_TRUE(Eventually([&] { return LoadedPreset() == "Glass Pad"; }));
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
            if (messages == nullptr || tips == nullptr || like == nullptr)
                return std::string("no tooltip");
            const juce::Point<float> centre = like->getLocalBounds().getCentre().toFloat();
            like->mouseEnter(MouseAt(*like, centre.x, centre.y));
            messages->GetPopup().StopDelay();
            tips->timerCallback();
            const std::string text = messages->GetPopup().isVisible() ? messages->GetPopup().GetShownText() : "";
            like->mouseExit(MouseAt(*like, centre.x, centre.y));
            return text;
        });
        juce::StringArray words;
        words.addTokens(juce::String(shown).toLowerCase(), " .,", "");
        EXPECT_TRUE(words.contains(state.click))
            << "\"" << shown << "\" does not say that a click would " << state.click;
    }
}

} // namespace
