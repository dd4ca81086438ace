// The editor's preset toolbar and browser over the shipped factory presets: the library button
// opens the browser, a search narrows the results, a click on one loads it into the engine; Save
// As from the settings menu writes a new preset that the list then shows.

#include "tests/support/PixelCount.h"
#include "tests/talvor/gui/BrowserEditorTest.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SimpleFilledComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchResultComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchResultDialog.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SmartSearchBarPresetBrowser.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::SearchResultComponent;
using Corvell::JuceCorvellLib::SearchResultDialog;
using Corvell::JuceCorvellLib::SimpleFilledComponent;
using Corvell::JuceCorvellLib::SmartSearchBarPresetBrowser;
using Corvell::JuceCorvellLib::TextBox;

// Drives the editor's preset browser by component title and then checks the rows, the rendered
// pixels, the toolbar name and the engine's values. Components are looked up again in each step
// instead of being kept, since a step may change what is on screen. RunOnMessageThread wraps the
// direct component work, and the values it returns are judged on the test's side. Results that may
// arrive later are waited for with Eventually, whose condition reads the state anew. Tests that
// search or pick suggestions first wait for the six shipped rows, so that a list still filling is
// not taken for a filtered one.
class EditorPresetBrowserTest : public BrowserEditorTest
{
};

TEST_F(EditorPresetBrowserTest, TheLibraryButtonOpensTheBrowserAndCloseClosesIt)
{
    EXPECT_FALSE(BrowserShown()) << "the editor opens on the controls";
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    EXPECT_TRUE(BrowserShown());
    ASSERT_TRUE(Click("Close Browser"));
    EXPECT_FALSE(BrowserShown());
    // These two presses start from a browser that its own close button shut. A library button
    // still holding the old open state would close on the first press and open on the second, and
    // the last check would fail.
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    EXPECT_FALSE(BrowserShown()) << "a second press closes it again";
}

TEST_F(EditorPresetBrowserTest, TheOpenBrowserListsTheShippedBanksAndTypes)
{
    // Copies the texts out as strings, so nothing read on the message thread is used after it. A
    // list that is not found gives an empty result, which fails the check below instead of
    // crashing.
    const auto names = [&](const char* title) {
        return RunOnMessageThread([&] {
            // The entries the list shows, not its filter's names.
            std::vector<std::string> shown;
            if (auto* list = Find<SimpleFilledComponent>(title))
                for (std::size_t k = 0; k < list->GetEntryCount(); ++k)
                    if (const auto* entry = list->GetEntry(k); entry != nullptr && entry->isVisible())
                        shown.push_back(entry->GetText());
            return shown;
        });
    };
    // Order and extra entries do not matter: shown { "Factory", "Mine", "Studio", "Stage" } still
    // holds the three wanted banks. A single missing name is enough for false.
    const auto holds = [](const std::vector<std::string>& shown, const std::vector<std::string>& wanted) {
        for (const std::string& name : wanted)
            if (std::find(shown.begin(), shown.end(), name) == shown.end())
                return false;
        return true;
    };
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(BrowserShown());
    // The failure message reads the list once more after the wait has ended, so it can show a
    // later state than the one that was last tested.
    EXPECT_TRUE(Eventually([&] { return holds(names("List Packs Filter"), { "Factory", "Studio", "Stage" }); }))
        << "banks: " << ::testing::PrintToString(names("List Packs Filter"));
    EXPECT_TRUE(Eventually([&] { return holds(names("List Types Filter"), { "Keys", "Electric Piano" }); }))
        << "types: " << ::testing::PrintToString(names("List Types Filter"));
}

TEST_F(EditorPresetBrowserTest, EveryColumnTitleOfTheHeaderStandsOutOfItsBackground)
{
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(BrowserShown());
    // Each quarter of the header holds one title; its brightest pixel is text.
    const std::vector<float> brightest = RunOnMessageThread([&] {
        std::vector<float> levels;
        juce::Component* header = Find("PRL Header");
        if (header == nullptr)
            return levels;
        // At scale 1.0 one image pixel is one header pixel, so the header's own coordinates can be
        // used on the image. The pixel at 1, 1 then stands for the background of all four quarters
        // and must stay free of text or borders.
        const juce::Image image = header->createComponentSnapshot(header->getLocalBounds(), true, 1.0f);
        const juce::Colour background = image.getPixelAt(1, 1);
        for (int quarter = 0; quarter < 4; ++quarter)
        {
            float level = 0.0f;
            // Multiplying before dividing leaves no gap between quarters when the width is not a
            // multiple of four: 402 pixels split at 0, 100, 201, 301 and 402. The lowest six pixel
            // rows are left out, so nothing drawn there can pass for a title. The difference is
            // absolute, so text darker than the background counts as well.
            for (int x = quarter * image.getWidth() / 4; x < (quarter + 1) * image.getWidth() / 4; ++x)
                for (int y = 0; y < image.getHeight() - 6; ++y)
                    level = std::max(level, std::abs(image.getPixelAt(x, y).getBrightness() - background.getBrightness()));
            levels.push_back(level);
        }
        return levels;
    });
    // A header that was not found returns no levels, and the loop below would then run zero times
    // and pass. This check turns that into a failure.
    ASSERT_EQ(brightest.size(), 4u);
    for (std::size_t quarter = 1; quarter < brightest.size(); ++quarter)
        EXPECT_GT(brightest[quarter], 0.25f) << "quarter " << quarter << " of the header";
}

TEST_F(EditorPresetBrowserTest, ASearchedPresetClickedInTheListLoadsIntoTheEngine)
{
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(BrowserShown());
    EXPECT_TRUE(Eventually([&] { return Rows().size() == 6; })) << "the six factory presets are listed, not " << ::testing::PrintToString(Rows());

    ASSERT_TRUE(Type("searchbar", "glass"));
    // The whole list is compared, so the test waits until the other five rows are gone and the
    // click that follows acts on the narrowed list.
    EXPECT_TRUE(Eventually([&] { return Rows() == std::vector<std::string> { "Glass Pad" }; }))
        << "the search leaves " << Rows().size() << " rows";
    ASSERT_TRUE(ClickRow("Glass Pad"));

    // Glass Pad's values (resources/presets/Studio/Glass Pad).
    ExpectEngineHolds({ { u"Attack", 0.6 }, { u"Decay", 0.5 }, { u"Sustain", 0.8 }, { u"Release", 0.9 }, { u"Volume", 0.55 } },
                      "Glass Pad");
    EXPECT_EQ(ToolbarPresetName(), "Glass Pad") << "the toolbar names the loaded preset";
}

// The suggestions of the product's own popup: each chip is drawn inside it where the user can
// read it, and a click on it applies its filter.
TEST_F(EditorPresetBrowserTest, EverySuggestionChipIsDrawnInsideThePopupAndAClickAppliesIt)
{
    // The text is what goes into the search bar; zones is the lowest number of shown zones
    // accepted for it, so more zones also pass.
    struct Case
    {
        const char* text;
        int zones;
    };
    const Case cases[] = { { "bell", 1 }, { "keys", 2 } };
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(BrowserShown());
    ASSERT_TRUE(Eventually([&] { return Rows().size() == 6; }));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The last case's suggestions go first, so that those waited for are this text's.
        RunOnMessageThread([&] { Find<TextBox>("searchbar")->GetEditor().setText(""); });
        ASSERT_TRUE(Eventually([&] {
            return RunOnMessageThread([&] { return !Find<SearchResultDialog>("SearchResultDialog")->IsShown(); });
        }));
        // The lambda reports a missing search bar as false because a fatal gtest assertion returns
        // without a value and cannot stand in a function that returns bool.
        ASSERT_TRUE(RunOnMessageThread([&] {
            auto* box = Find<TextBox>("searchbar");
            if (box == nullptr)
                return false;
            box->GetEditor().setText(juce::String::fromUTF8(c.text));
            return true;
        }));
        ASSERT_TRUE(Eventually([&] {
            return RunOnMessageThread([&] {
                auto* dialog = Find<SearchResultDialog>("SearchResultDialog");
                return dialog != nullptr && dialog->IsShown() && dialog->isVisible() && !dialog->GetChips().empty();
            });
        })) << "the suggestions show";
        // Everything is measured in one visit to the message thread, so the picture and the chip
        // positions belong to the same layout. Problems are gathered in one string, so a single
        // run names each bad chip; an empty string means success.
        const std::string problems = RunOnMessageThread([&] {
            std::string found;
            auto* dialog = Find<SearchResultDialog>("SearchResultDialog");
            juce::Component& root = *mController->GetRootViewComponent();
            if (dialog->GetShownZoneCount() < c.zones)
            {
                found += "only " + std::to_string(dialog->GetShownZoneCount()) + " zones:";
                for (const SearchResultComponent* chip : dialog->GetChips())
                    found += " " + chip->GetEntry().name;
                found += "; ";
            }
            // The whole root is drawn, not the popup alone, so a chip that is clipped by a parent
            // or covered by another component loses its text here too. Popup and chip areas are
            // converted to root coordinates to match this picture.
            const juce::Image picture = root.createComponentSnapshot(root.getLocalBounds(), true, 1.0f);
            const juce::Rectangle<int> popup = root.getLocalArea(dialog, dialog->getLocalBounds());
            if (!root.getLocalBounds().contains(popup))
                found += "the popup " + popup.toString().toStdString() + " leaves the editor; ";
            for (const SearchResultComponent* chip : dialog->GetChips())
            {
                const juce::Rectangle<int> area = root.getLocalArea(chip, chip->getLocalBounds());
                // Two pixels of overhang are allowed on each side: a chip spanning x 10 to 60 is
                // tested as 12 to 58, so a popup that begins at 12 still contains it.
                if (!popup.contains(area.reduced(2)))
                    found += chip->GetEntry().name + " at " + area.toString().toStdString() + " outside the popup "
                             + popup.toString().toStdString() + "; ";
                // Counts pixels with a brightness above 0.6, which relies on light text over a
                // darker chip. Positions outside the picture read as transparent black and add
                // nothing, so a chip beyond the editor's edge also fails here.
                int text = 0;
                for (int y = area.getY(); y < area.getBottom(); ++y)
                    for (int x = area.getX(); x < area.getRight(); ++x)
                        text += picture.getPixelAt(x, y).getBrightness() > 0.6f ? 1 : 0;
                if (text < 20)
                    found += chip->GetEntry().name + " shows no text; ";
            }
            return found;
        });
        EXPECT_EQ(problems, "");
    }

    // "bell" again: its one chip, clicked where it is drawn, becomes an active filter.
    RunOnMessageThread([&] { Find<TextBox>("searchbar")->GetEditor().setText(""); });
    // The loop leaves the suggestions for "keys" open. Without this wait the next condition could
    // be looking at those and not at the ones for "bell".
    ASSERT_TRUE(Eventually([&] {
        return RunOnMessageThread([&] { return !Find<SearchResultDialog>("SearchResultDialog")->IsShown(); });
    }));
    RunOnMessageThread([&] { Find<TextBox>("searchbar")->GetEditor().setText("bell"); });
    // Exactly one chip is required, which also makes the call to front() below valid, as it needs
    // a list that is not empty.
    ASSERT_TRUE(Eventually([&] {
        return RunOnMessageThread([&] {
            auto* dialog = Find<SearchResultDialog>("SearchResultDialog");
            return dialog != nullptr && dialog->IsShown() && dialog->GetChips().size() == 1;
        });
    }));
    // The text returned when the click finds nothing is no filter's name, so the comparison with
    // "Bells" fails and prints the reason.
    const std::string chosen = RunOnMessageThread([&] {
        const SearchResultComponent* chip = Find<SearchResultDialog>("SearchResultDialog")->GetChips().front();
        if (!ClickWhereDrawn(*chip))
            return std::string("nothing under the chip");
        return chip->GetEntry().name;
    });
    EXPECT_EQ(chosen, "Bells");
    EXPECT_TRUE(Eventually([&] { return Rows() == std::vector<std::string> { "Soft Bell" }; }))
        << "the Bells filter leaves " << ::testing::PrintToString(Rows());
}

// The suggestion chosen with the arrows, the one Return applies, is drawn in a box of its own
// colour with its text readable on it; the popup itself takes on no look under the pointer.
TEST_F(EditorPresetBrowserTest, TheSuggestionChosenWithTheArrowsStandsOutInItsBox)
{
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Eventually([&] { return Rows().size() == 6; }));
    RunOnMessageThread([&] { Find<TextBox>("searchbar")->GetEditor().setText("keys"); });
    // Two chips are the minimum, because the loop below chooses index 0 and then index 1.
    ASSERT_TRUE(Eventually([&] {
        return RunOnMessageThread([&] {
            auto* dialog = Find<SearchResultDialog>("SearchResultDialog");
            return dialog != nullptr && dialog->IsShown() && dialog->GetChips().size() >= 2;
        });
    })) << "suggestions to choose between";
    // Sums the differences of the three colour channels, from 0 for equal colours to 765 for black
    // against white; alpha is ignored. Greys of 40 and 60 are 60 apart and pass the limit of 48,
    // while 40 and 55 are 45 apart and do not.
    const auto apart = [](juce::Colour a, juce::Colour b) {
        return std::abs(a.getRed() - b.getRed()) + std::abs(a.getGreen() - b.getGreen()) + std::abs(a.getBlue() - b.getBlue());
    };
    // The order matters: the second pass presses Right from the selection the first one made, so
    // index 1 is reached only after index 0.
    for (const int chosen : { 0, 1 })
    {
        SCOPED_TRACE(chosen);
        RunOnMessageThread([&] {
            auto* dialog = Find<SearchResultDialog>("SearchResultDialog");
            // Down from the bar chooses the first suggestion, Right the next.
            if (chosen == 0)
                Find<SmartSearchBarPresetBrowser>("searchbar")->keyPressed(juce::KeyPress(juce::KeyPress::downKey));
            else
                dialog->keyPressed(juce::KeyPress(juce::KeyPress::rightKey));
            // A fatal assertion here leaves the lambda and not the test, so the second pass still
            // runs after a failure in the first.
            ASSERT_TRUE(dialog->HasSelection());
            ASSERT_EQ(dialog->GetSelectedIndex(), chosen);
            juce::Component& root = *mController->GetRootViewComponent();
            // The snapshot paints the components at once, so the new selection is in the picture
            // without waiting for the window to repaint.
            const juce::Image picture = root.createComponentSnapshot(root.getLocalBounds(), true, 1.0f);
            const juce::Colour ground = dialog->GetBackground().GetColour();
            // A chip's box beside its centred text.
            const auto boxOf = [&](const SearchResultComponent& chip) {
                // Samples three pixels in from the left edge at half height. Padding narrower than
                // that, or text aligned to the left, would make this read a letter instead of the
                // box.
                const juce::Rectangle<int> area = root.getLocalArea(&chip, chip.getLocalBounds());
                return picture.getPixelAt(area.getX() + 3, area.getCentreY());
            };
            const SearchResultComponent& selected = *dialog->GetChips()[static_cast<std::size_t>(chosen)];
            const juce::Colour box = boxOf(selected);
            EXPECT_GT(apart(box, ground), 48) << box.toDisplayString(true) << " on the popup's " << ground.toDisplayString(true);
            // Differing from the popup's ground is not enough, since each chip could have such a
            // box; the chosen one must also differ from every other chip.
            for (const SearchResultComponent* other : dialog->GetChips())
                if (other != &selected)
                {
                    EXPECT_GT(apart(box, boxOf(*other)), 48) << other->GetEntry().name << "'s box "
                                                             << boxOf(*other).toDisplayString(true);
                }
            const juce::Rectangle<int> area = root.getLocalArea(&selected, selected.getLocalBounds());
            // Only pixels lighter than the box count: on a box of perceived brightness 0.5 a pixel
            // needs more than 0.8. Dark text on a light box would count as none.
            const int text = CountPixels(picture, area, [&](juce::Colour c) {
                return c.getPerceivedBrightness() - box.getPerceivedBrightness() > 0.3f;
            });
            EXPECT_GT(text, 20) << "pixels of " << selected.GetEntry().name << " that read on its box";
            // Wherever the pointer is over the popup, it is over one of its rows.
            for (int y = 0; y < dialog->getHeight(); y += 2)
                for (int x = 0; x < dialog->getWidth(); x += 2)
                    if (dialog->getComponentAt(x, y) == dialog)
                    {
                        ADD_FAILURE() << "the popup itself is under the pointer at " << x << ", " << y;
                        return;
                    }
        });
    }
}

TEST_F(EditorPresetBrowserTest, SaveAsWritesANewPresetThatTheListShows)
{
    // The answer is set before the click because the click is what opens the menu.
    AnswerMenusWith("Save Preset As...");
    ASSERT_TRUE(Click("Toolbar_Settings_Button"));
    ASSERT_TRUE(Eventually([&] {
        juce::Component* popup = Find("PresetSavePopup");
        return popup != nullptr && popup->isVisible();
    })) << "the save popup opens";
    // Clears whatever the popup filled in beforehand, so the saved name and author are just the
    // text typed next.
    RunOnMessageThread([&] {
        for (const char* title : { "Save Preset Name Editor", "Save Author Name Editor" })
            if (auto* box = Find<TextBox>(title))
                box->SetText("");
    });
    ASSERT_TRUE(Type("Save Preset Name Editor", "Night Keys"));
    ASSERT_TRUE(Type("Save Author Name Editor", "Test Player")) << "a save names its author";
    ASSERT_TRUE(Click("Save Buttons Ok"));
    // A popup that cannot be found does not count as closed; it has to exist and be hidden.
    EXPECT_TRUE(Eventually([&] {
        juce::Component* popup = Find("PresetSavePopup");
        return popup != nullptr && !popup->isVisible();
    })) << "the popup closes on a save";

    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    // Looks for the one name because the shipped presets are listed beside it; after the search
    // the whole list is compared instead.
    EXPECT_TRUE(Eventually([&] { return RowsHold("Night Keys"); })) << "the saved preset is listed";
    ASSERT_TRUE(Type("searchbar", "night"));
    EXPECT_TRUE(Eventually([&] { return Rows() == std::vector<std::string> { "Night Keys" }; }))
        << "and found by its name";
}

} // namespace
