// The product's in-window popups drawn in software over its Save As form: each lies on a panel
// that hides what is under it, grows with its message and keeps its text inside that panel.

#include "tests/talvor/gui/BrowserEditorTest.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/dialogs/ShowMessagePopup.h"
#include "jucecorvelllib/src/dialogs/TextInputPopup.h"
#include "jucecorvelllib/src/dialogs/TextInputPrompt.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::IMessagePopup;
using Corvell::JuceCorvellLib::TextBox;
using Corvell::JuceCorvellLib::TextInputPopup;

// Paints `component` and its children into an image of the component's own size, so that pixel (x,
// y) of the result is point (x, y) of the component. The tests call it on the message thread.
juce::Image Picture(juce::Component& component)
{
    // The last argument clears the image first, so places nobody paints are transparent in each
    // picture and compare as equal.
    juce::Image image(juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g(image);
    component.paintEntireComponent(g, false);
    return image;
}

/** The pixels of `area` that differ between the two pictures. */
int DifferingPixels(const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    // Both pictures need the same origin. Right and bottom edges are exclusive, and an empty area
    // gives 0.
    int differing = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                ++differing;
    return differing;
}

// Wraps the Save As form and the popups over it for the tests below. Components are touched inside
// RunOnMessageThread, while Click, Eventually and WaitForMessageThread are called from the test's
// own thread.
class EditorPopupsTest : public BrowserEditorTest
{
protected:
    /** Save As from the preset settings menu, with the name and author fields holding `name` and `author`. */
    void OpenSaveAs(const std::string& name, const std::string& author)
    {
        // The answer is set before the click, so that it is there when the settings menu comes up.
        AnswerMenusWith("Save Preset As...");
        // A failed ASSERT here leaves only this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test too.
        ASSERT_TRUE(Click("Toolbar_Settings_Button"));
        ASSERT_TRUE(Eventually([&] { return Shown("PresetSavePopup"); })) << "the save form opens";
        // The fields are filled once the form is shown. Empty texts are set as well, so that
        // nothing an earlier case typed stays in them.
        RunOnMessageThread([&] {
            for (const auto& [title, text] : { std::pair { "Save Preset Name Editor", name },
                                               std::pair { "Save Author Name Editor", author } })
                if (auto* box = Find<TextBox>(title))
                    box->SetText(text);
        });
    }

    // Casts across from the component found by its title to the popup interface. The result is
    // null when nothing is found or when the component is no popup.
    IMessagePopup* Popup(const char* title) { return dynamic_cast<IMessagePopup*>(Find(title)); }

    /** The pixels of `popup`'s area that change when the form under it is hidden: none on an
        opaque panel. Message thread. */
    int PixelsShowingTheForm(const juce::Component& popup, juce::Image* picture = nullptr)
    {
        // Paints the whole root twice, with and without the form, in one go on the message thread,
        // so no other message can change the view between the two pictures. The form has to exist;
        // `picture`, when given, receives the painting with the form visible.
        juce::Component& root = *mController->GetRootViewComponent();
        juce::Component* form = Find("PresetSavePopup");
        const juce::Image over = Picture(root);
        form->setVisible(false);
        const juce::Image alone = Picture(root);
        // Shown again before returning, as callers go on with the form open.
        form->setVisible(true);
        // An image is a shared handle to its pixels, so this copies no pixel data.
        if (picture != nullptr)
            *picture = over;
        // Only the popup's area counts: around it the form's disappearance is expected to change
        // pixels.
        return DifferingPixels(over, alone, InRoot(popup));
    }

    void CloseAll(IMessagePopup& popup)
    {
        // Closes the popup before the form under it. The form is looked up again here and skipped
        // when it is not found.
        RunOnMessageThread([&] {
            popup.GetComponent()->CloseComponent();
            if (auto* form = dynamic_cast<Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent*>(Find("PresetSavePopup")))
                form->CloseComponent();
        });
        // Lets the work that closing may have queued on the message thread finish before the next
        // case opens the form.
        WaitForMessageThread();
    }

    /** `component`'s bounds in the root view. */
    juce::Rectangle<int> InRoot(const juce::Component& component)
    {
        // Root coordinates are the pixel coordinates of Picture(root), so the result can be used
        // directly to pick pixels from such a picture.
        juce::Component& root = *mController->GetRootViewComponent();
        return root.getLocalArea(&component, component.getLocalBounds());
    }
};

/** One popup the product shows over its Save As form, and how it comes up. */
struct PopupCase
{
    // Labels the row in a failure's trace.
    const char* what;
    // The component name to look up, and the one expected when the view tree is walked at the end.
    const char* popup;
    const char* name;   // the form's name field
    const char* author; // the form's author field
    // Brings the popup up over the open form; empty: the form's Save button does.
    std::function<void(IMessagePopup&)> show;
};

// For each row, opens the form, brings the popup up, compares the pictures over the popup's area
// and closes both again.
TEST_F(EditorPopupsTest, EachPopupHidesTheSaveFormBehindItsPanel)
{
    // The first two rows leave one field empty, which makes the form's Save button answer with a
    // message while the form stays open. The other two fill both fields and open their popup
    // directly.
    const PopupCase cases[] = {
        { "Save As without an author", "MessagePopup", "Night Keys", "", {} },
        { "Save As without a name", "MessagePopup", "", "Test Player", {} },
        { "a question with two answers", "MessagePopup", "Night Keys", "Test Player",
          [](IMessagePopup& popup) {
              Corvell::JuceCorvellLib::SetUpMessagePopup(popup, "Delete", "Delete the bank \"Mine\" and its presets?");
              popup.SetButton(1, "Yes", [] { return true; }, true);
              popup.SetButton(2, "No", [] { return true; }, true);
              popup.GetComponent()->OpenComponent();
          } },
        { "a name asked for", "TextInputPopup", "Night Keys", "Test Player",
          [](IMessagePopup& popup) {
              // Cast to a reference: a popup of another type throws here instead of giving a null
              // pointer.
              auto& input = dynamic_cast<TextInputPopup&>(popup);
              input.Reset();
              input.SetMessage("Name of the new playlist");
              Corvell::JuceCorvellLib::OpenTextInput(input, "New Playlist", "", "Playlist 1", 32, "",
                                                      [](const std::string&) { return true; });
          } },
    };
    // A set, since several rows share a popup: the four rows leave two names, MessagePopup and
    // TextInputPopup.
    std::set<std::string> covered;
    for (const PopupCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        covered.insert(c.popup);
        ASSERT_NO_FATAL_FAILURE(OpenSaveAs(c.name, c.author));
        IMessagePopup* popup = Popup(c.popup);
        ASSERT_NE(popup, nullptr);
        // An empty function tests false, which sends the first two rows to the Save button.
        if (c.show)
            RunOnMessageThread([&] { c.show(*popup); });
        else
            ASSERT_TRUE(Click("Save Buttons Ok"));
        ASSERT_TRUE(Eventually([&] { return Shown(c.popup); })) << "the popup opens";
        ASSERT_TRUE(Shown("PresetSavePopup")) << "over the form, still open";
        RunOnMessageThread([&] {
            juce::Image picture;
            const juce::Component& shown = *popup->GetComponent();
            EXPECT_EQ(PixelsShowingTheForm(shown, &picture), 0)
                << "of " << shown.getWidth() * shown.getHeight() << " pixels of the popup";
            // The message is there to read: lighter than the panel.
            const juce::Rectangle<int> message = InRoot(*popup->mMessage);
            // Counts pixels brighter than half: a grey of 128 (128/255, about 0.502) counts, one
            // of 127 (about 0.498) does not. At least 21 are needed, so a message that is blank or
            // dark fails.
            int lit = 0;
            for (int y = message.getY(); y < message.getBottom(); ++y)
                for (int x = message.getX(); x < message.getRight(); ++x)
                    if (picture.getPixelAt(x, y).getBrightness() > 0.5f)
                        ++lit;
            EXPECT_GT(lit, 20) << "lit pixels of the message";
        });
        // Both are closed before the next row, or its waits for the form and popup could be met by
        // the old ones.
        CloseAll(*popup);
    }
    // Every popup of the product's GUI has its row.
    RunOnMessageThread([&] {
        std::set<std::string> declared;
        // Held in a std::function so that the lambda can call itself through its captured name. It
        // does not ask for visibility, so closed popups are found as well.
        std::function<void(juce::Component&)> walk = [&](juce::Component& c) {
            if (dynamic_cast<IMessagePopup*>(&c) != nullptr)
                declared.insert(c.getName().toStdString());
            for (juce::Component* child : c.getChildren())
                walk(*child);
        };
        walk(*mController->GetRootViewComponent());
        // Compared both ways: a popup in the view without a row fails, and so does a row whose
        // popup is not in the view.
        EXPECT_EQ(declared, covered);
    });
}

// Compares the brightness of one point of the form before and after the popup opens beside it.
TEST_F(EditorPopupsTest, APopupOverTheSaveFormDarkensTheFormToo)
{
    // The empty author makes the Save button bring up the message popup instead of saving.
    ASSERT_NO_FATAL_FAILURE(OpenSaveAs("Night Keys", ""));
    juce::Colour before;
    juce::Point<int> probe;
    RunOnMessageThread([&] {
        // The name field's middle, above the popup that opens in the editor's middle.
        probe = InRoot(*Find("Save Preset Name Editor")).getCentre();
        // Has to be taken before the click below, while nothing covers or dims the form.
        before = Picture(*mController->GetRootViewComponent()).getPixelAt(probe.x, probe.y);
    });
    ASSERT_TRUE(Click("Save Buttons Ok"));
    ASSERT_TRUE(Eventually([&] { return Shown("MessagePopup"); })) << "the popup opens";
    RunOnMessageThread([&] {
        // Under the popup the probe would read the panel's colour and say nothing about the form.
        ASSERT_FALSE(InRoot(*Find("MessagePopup")).contains(probe)) << "the probe lies beside the popup";
        const juce::Colour after = Picture(*mController->GetRootViewComponent()).getPixelAt(probe.x, probe.y);
        // The point must lose more than a quarter of its brightness: from 0.8 it has to fall below
        // 0.6. A point that was black to begin with could not pass.
        EXPECT_LT(after.getBrightness(), before.getBrightness() * 0.75f)
            << before.toDisplayString(true) << " became " << after.toDisplayString(true);
    });
    CloseAll(*Popup("MessagePopup"));
}

// Every dialog that asks the user to confirm has its confirming button on the left and its Cancel
// on the right: the Save As form as the questions and the name asked for.
TEST_F(EditorPopupsTest, EveryDialogHasItsConfirmingButtonLeftOfCancel)
{
    // One dialog, the steps that bring it up and the names of its two buttons.
    struct DialogCase
    {
        const char* what;
        // Brings the dialog up.
        std::function<void()> open;
        const char* dialog;
        const char* confirm;
        const char* cancel;
    };
    const DialogCase cases[] = {
        { "Save As", [&] { ASSERT_NO_FATAL_FAILURE(OpenSaveAs("Night Keys", "Test Player")); }, "PresetSavePopup",
          "Save Buttons Ok", "Save Buttons Cancel" },
        { "a question: Save As onto a preset of the user's",
          [&] {
              ASSERT_NO_FATAL_FAILURE(OpenSaveAs("Night Keys", "Test Player"));
              ASSERT_TRUE(Click("Save Buttons Ok"));
              // The first save must have closed the form; only then does the second round save
              // onto a preset that exists and get the question.
              ASSERT_TRUE(Eventually([&] { return !Shown("PresetSavePopup"); })) << "the first save";
              ASSERT_NO_FATAL_FAILURE(OpenSaveAs("Night Keys", "Test Player"));
              ASSERT_TRUE(Click("Save Buttons Ok"));
          },
          "MessagePopup", "MessagePopup Buttons 1", "MessagePopup Buttons 2" },
        { "a name asked for: a new playlist",
          [&] {
              ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
              ASSERT_TRUE(Click("New Playlist Button"));
          },
          "TextInputPopup", "TextInputPopup Buttons 1", "TextInputPopup Buttons 2" },
    };
    // Set by the first dialog and compared with by the later ones. Optional, so that any offset, 0
    // included, can be a real value.
    std::optional<int> confirmPlace;
    for (const DialogCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The asserts inside `open` end only that function; this one ends the test.
        ASSERT_NO_FATAL_FAILURE(c.open());
        ASSERT_TRUE(Eventually([&] { return Shown(c.dialog); })) << "the dialog opens";
        RunOnMessageThread([&] {
            using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;
            auto* dialog = Find<SmartComponent>(c.dialog);
            auto* confirm = Find<SmartComponent>(c.confirm);
            auto* cancel = Find<SmartComponent>(c.cancel);
            // Checked together before any of the three is used.
            ASSERT_TRUE(dialog != nullptr && confirm != nullptr && cancel != nullptr);
            EXPECT_EQ(cancel->GetText(), "Cancel");
            // Together with the check above, this shows that the two names belong to different
            // buttons, so the order tested below means something.
            EXPECT_NE(confirm->GetText(), "Cancel");
            EXPECT_TRUE(confirm->isVisible() && cancel->isVisible());
            const juce::Rectangle<int> panel = InRoot(*dialog);
            const juce::Rectangle<int> left = InRoot(*confirm);
            // The right edge is exclusive, so touching buttons pass: one at 100 that is 80 wide
            // ends at 180, and Cancel may start at 180 but not at 179.
            EXPECT_LE(left.getRight(), InRoot(*cancel).getX())
                << confirm->GetText() << " at " << left.toString() << ", Cancel at " << InRoot(*cancel).toString();
            // At the same place of its panel as the others'.
            const int place = left.getX() - panel.getX();
            if (!confirmPlace)
                confirmPlace = place;
            // The first dialog compares with itself and passes; it sets the place for the rest.
            EXPECT_EQ(place, *confirmPlace) << confirm->GetText() << " from its panel's left edge";
            // In the Save As row the dialog is the form itself; in the others the form may still
            // be open underneath and is closed next.
            dialog->CloseComponent();
            if (auto* form = Find<SmartComponent>("PresetSavePopup"))
                form->CloseComponent();
        });
        WaitForMessageThread();
    }
}

// Shows three messages one after another in the same popup over one open form, and measures the
// layout each time.
TEST_F(EditorPopupsTest, TheMessagePopupGrowsWithItsMessageAndKeepsItOnItsPanel)
{
    struct MessageCase
    {
        const char* what;
        const char* message;
    };
    // Three ways to need height: a single line, three lines split by line breaks, and a text
    // without breaks that only the popup's width wraps.
    const MessageCase cases[] = {
        { "one line", "Author's name is mandatory" },
        { "lines of its own", "The preset was not saved.\nThe bank is read only.\nChoose another bank." },
        { "a paragraph that wraps",
          "The factory bank cannot take new presets: choose one of your own banks, or type the name of a new "
          "bank in the Bank field, then save again. Nothing of the preset you are editing is lost: its sound, "
          "its name and its comment stay in the form until you save it or cancel." },
    };
    ASSERT_NO_FATAL_FAILURE(OpenSaveAs("Night Keys", "Test Player"));
    IMessagePopup* popup = Popup("MessagePopup");
    ASSERT_NE(popup, nullptr);
    for (const MessageCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        RunOnMessageThread([&] {
            Corvell::JuceCorvellLib::ShowMessagePopup(*popup, "Action canceled", c.message);
            Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent& shown = *popup->GetComponent();
            juce::Component& root = *mController->GetRootViewComponent();
            // Checked without waiting: the popup has to be up and laid out by the time
            // ShowMessagePopup returns, as the measurements follow in the same call.
            ASSERT_TRUE(shown.isVisible());
            EXPECT_TRUE(root.getLocalBounds().contains(InRoot(shown))) << "inside the editor";
            // The measured text fits the message, which sits on the panel above the button.
            const juce::Font font = popup->mMessage->GetTextPart().GetFont();
            juce::GlyphArrangement glyphs;
            // Lays the text out anew in the message's own font, wrapped at its present width, to
            // get the height it needs. The position 0, 0 does not matter, as only the height is
            // read.
            glyphs.addJustifiedText(font, c.message, 0.0f, 0.0f, static_cast<float>(popup->mMessage->getWidth()),
                                    juce::Justification::centred);
            // The -1 takes all glyphs from the first on, and `true` includes white space.
            const float textHeight = glyphs.getBoundingBox(0, -1, true).getHeight();
            EXPECT_GE(static_cast<float>(popup->mMessage->getHeight()), textHeight);
            // The message's bounds are relative to its parent, so this and the button checks below
            // compare like with like when both sit directly on the popup.
            EXPECT_TRUE(shown.getLocalBounds().contains(popup->mMessage->getBoundsInParent()));
            const juce::Component& ok = *popup->mButtons[0].mButton;
            EXPECT_TRUE(shown.getLocalBounds().contains(ok.getBoundsInParent())) << "the button on the panel";
            EXPECT_LE(popup->mMessage->getBottom(), ok.getY()) << "the text above the button";
            // Needs the form still open under the popup, which is why the form is opened once
            // before the loop and closed only after it.
            EXPECT_EQ(PixelsShowingTheForm(shown), 0) << "the panel covers the grown popup, " << shown.getHeight() << " high";
            // Closed, so that the next message is no request waiting for this one.
            shown.CloseComponent();
        });
    }
    CloseAll(*popup);
}

} // namespace
