// The product's text popups confirmed right after typing: the editor reports its last letters
// through a message that a quick click on Ok comes before, and the name must arrive whole.

#include "tests/talvor/gui/BrowserEditorTest.h"

#include "jucecorvelllib/src/UserPresets/IPlaylistController.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::TextBox;

// Proves that a popup accepts text whose last letter is still in flight. Each row of the case
// table opens a popup, TypeAndConfirm fills its box and clicks the confirming button, and the
// row's own check asks the controller whether the name arrived. Popups and presets are touched on
// the message thread through RunOnMessageThread, while the test's thread waits between letters.
// The result is polled, since the name may be taken some time after the click.
class EditorTypedTextTest : public BrowserEditorTest
{
protected:
    /** Types `text` into the box `title` over what it holds, a letter at a time as a user does,
        each letter's message handled but the last one's; then the button `ok` is clicked at once. */
    void TypeAndConfirm(const char* title, const std::string& text, const char* ok)
    {
        // A missing box ends the helper here, which is why the later lookups of the same title go
        // unchecked.
        ASSERT_TRUE(RunOnMessageThread([&] {
            auto* box = Find<TextBox>(title);
            if (box == nullptr)
                return false;
            box->SetEditing(true);
            // With the old content selected, the first inserted letter replaces it instead of
            // joining it.
            box->GetEditor().selectAll();
            return true;
        })) << title;
        // Stops one short of the end: for "Gig" it inserts "G" and "i" and leaves "g" for the
        // click below. The text must not be empty, because taking its last letter would then
        // throw.
        for (std::size_t i = 0; i + 1 < text.size(); ++i)
        {
            RunOnMessageThread([&] { Find<TextBox>(title)->GetEditor().insertTextAtCaret(text.substr(i, 1)); });
            WaitForMessageThread();
        }
        // The last letter and the click share one call on the message thread, so no queued message
        // can run between them. Split into two calls, the letter's message could be handled first
        // and the test would no longer cover the race.
        ASSERT_TRUE(RunOnMessageThread([&] {
            Find<TextBox>(title)->GetEditor().insertTextAtCaret(text.substr(text.size() - 1));
            juce::Component* button = Find(ok);
            if (button == nullptr)
                return false;
            ClickCentre(*button);
            return true;
        })) << ok;
        WaitForMessageThread();
    }

    bool HasPlaylist(const std::string& name)
    {
        return RunOnMessageThread([&] {
            auto* browser = mController->GetOwnPresetManager()->FindPresetBrowserController();
            for (const auto& playlist : browser->GetPlaylistController()->GetPlaylists())
                if (playlist.name == name)
                    return true;
            return false;
        });
    }

};

TEST_F(EditorTypedTextTest, OkRightAfterTypingTakesTheWholeName)
{
    struct Case
    {
        const char* what;
        std::function<void()> open;
        const char* box;
        const char* ok;
        const char* typed;
        std::function<bool(const std::string&)> took;
    };
    const Case cases[] = {
        { "a new playlist's name",
          [&] {
              ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
              ASSERT_TRUE(Click("New Playlist Button"));
              ASSERT_TRUE(Eventually([&] { return Shown("TextInputPopup"); }));
          },
          "TextInputPopup Text Entry", "TextInputPopup Buttons 1", "Gig",
          [&](const std::string& name) { return HasPlaylist(name); } },
        { "a preset saved under a new name",
          [&] {
              // The answer has to be in place before the click on the next line, since that click
              // opens the menu it answers.
              AnswerMenusWith("Save Preset As...");
              ASSERT_TRUE(Click("Toolbar_Settings_Button"));
              ASSERT_TRUE(Eventually([&] { return Shown("PresetSavePopup"); }));
              RunOnMessageThread([&] { Find<TextBox>("Save Author Name Editor")->SetText("Tester"); });
          },
          "Save Preset Name Editor", "Save Buttons Ok", "Shows",
          [&](const std::string& name) { return LoadedPreset() == name; } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fatal assertion inside the lambda leaves only the lambda; this wrapper carries the
        // failure on and stops the test before it types into a popup that never opened.
        ASSERT_NO_FATAL_FAILURE(c.open());
        ASSERT_NO_FATAL_FAILURE(TypeAndConfirm(c.box, c.typed, c.ok));
        EXPECT_TRUE(Eventually([&] { return c.took(c.typed); })) << "with every letter of " << c.typed;
        // "Gig" gives "Gi" and "Shows" gives "Show", the names that would turn up if the click
        // overtook the last letter.
        const std::string cut(c.typed, std::string(c.typed).size() - 1);
        EXPECT_FALSE(c.took(cut)) << "not without its last letter";
    }
}

} // namespace
