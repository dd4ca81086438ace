// The OK/Cancel dialog without a window: its buttons and layout, the config-name check on "Ok",
// Return and Escape, and the dialog built from GUI XML.

#include "tests/support/RunMessages.h"
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"

#include "jucecorvelllib/src/dialogs/OkCancelDialog.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::CorvellDialog;
using Corvell::JuceCorvellLib::OkCancelDialog;

/** Counts the clicks a button delivers. */
struct ClickCounter : juce::Button::Listener
{
    void buttonClicked(juce::Button*) override { ++mClicks; }
    int mClicks = 0;
};

class OkCancelDialogTest : public ::testing::Test
{
protected:
    // Runs the message loop for a short while. JUCE's triggerClick and the editor's change notices
    // only post messages, so their effects show after this call and not before it.
    void Dispatch() { KeystrandTest::RunMessagesFor(20); }

    // Keeps JUCE's message system alive for the whole test. The dialogs are locals of the test
    // bodies, so they are gone before this member is destroyed.
    juce::ScopedJuceInitialiser_GUI mJuce;
    int mOks = 0;
    // The comma expression counts the call and then returns true. The lambda holds a pointer to
    // the fixture, so a dialog that keeps it must not outlive the test.
    CorvellDialog::Callback mOk = [this](CorvellDialog&) { return ++mOks, true; };
};

TEST_F(OkCancelDialogTest, ThreeButtonsTheFirstHidden)
{
    OkCancelDialog plain("d", "Name it", mOk);
    EXPECT_EQ(plain.GetButtonCount(), 3u);
    EXPECT_EQ(plain.GetButton(0).getButtonText(), "Don't show this again");
    EXPECT_FALSE(plain.GetButton(0).isVisible());
    EXPECT_EQ(plain.GetCancelButton().getButtonText(), "Cancel");
    EXPECT_EQ(plain.GetOkButton().getButtonText(), "Ok");
    EXPECT_EQ(plain.getWidth(), 600);
    EXPECT_EQ(plain.getHeight(), 130);
    // The description leaves 10 on both sides of the 600 wide dialog: 10 + 580 + 10.
    EXPECT_EQ(plain.GetDescription().getBounds(), juce::Rectangle<int>(10, 5, 580, 50));

    OkCancelDialog named("d", "", mOk, "Save", "Back", {}, "Never again");
    EXPECT_EQ(named.GetButton(0).getButtonText(), "Never again");
    EXPECT_EQ(named.GetCancelButton().getButtonText(), "Back");
    EXPECT_EQ(named.GetOkButton().getButtonText(), "Save");

    plain.AddTextInput("name", "Name", "Piano");
    EXPECT_EQ(plain.GetInputMargin(), 20);
    // The input keeps the margin on both sides, 600 - 2 * 20 = 560, and starts 5 below the
    // description, whose bottom is at 5 + 50 = 55.
    EXPECT_EQ(plain.GetTextEditor(0).getBounds(), juce::Rectangle<int>(20, 60, 560, 25));
    EXPECT_EQ(plain.GetMaxInputLength(), 32);
}

TEST_F(OkCancelDialogTest, OkActsOnlyOnValidNames)
{
    struct Case
    {
        std::string mText;
        std::string mMessage;
    };
    // An empty message marks a name that must be accepted. The two long names sit on either side
    // of the limit: 32 characters pass and 33 do not. The first name passes with its space and
    // parentheses, while the slash in "a/b" is outside the permitted set.
    const Case cases[] = {
        { "My piano (2)", "" },
        { std::string(32, 'a'), "" },
        { "a/b", "Please use alphanumeric characters or any of ' _-.&(){}[]'" },
        { "", "Please enter a name for this config" },
        { std::string(33, 'a'), "The name's length cannot exceed 32 characters" },
    };
    for (const Case& c : cases)
    {
        mOks = 0;
        // Each case needs a new dialog, because a rejected name replaces the description and
        // disables Ok, and both would carry over into the next case. The counter is reset above
        // for the same reason, as it belongs to the fixture.
        OkCancelDialog dialog("d", "Name it", mOk);
        dialog.AddTextInput("name", "Name", c.mText);
        dialog.GetOkButton().triggerClick();
        Dispatch();
        EXPECT_EQ(dialog.GetAttributeValue("name"), c.mText) << "collected before the check";
        if (c.mMessage.empty())
        {
            EXPECT_EQ(mOks, 1) << c.mText;
            EXPECT_EQ(dialog.GetDescription().getText(), "Name it");
            continue;
        }
        EXPECT_EQ(mOks, 0) << c.mText;
        // A rejected name has no window of its own for the message: the description label takes
        // the text and turns bold and red.
        EXPECT_EQ(dialog.GetDescription().getText().toStdString(), c.mMessage);
        EXPECT_TRUE(dialog.GetDescription().getFont().isBold());
        EXPECT_EQ(dialog.GetDescription().findColour(juce::Label::textColourId), juce::Colour(0xFFFF0000));
        EXPECT_FALSE(dialog.GetOkButton().isEnabled()) << c.mText;
    }
}

TEST_F(OkCancelDialogTest, TypingAgainEnablesOkAndReturnPressesIt)
{
    OkCancelDialog dialog("d", "Name it", mOk);
    dialog.AddTextInput("name", "Name", "a/b");
    dialog.GetOkButton().triggerClick();
    Dispatch();
    ASSERT_FALSE(dialog.GetOkButton().isEnabled());

    juce::TextEditor& editor = dialog.GetTextEditor(0);
    // The second argument asks the editor to notify its listeners, which is what lets the dialog
    // react to a text set by code.
    editor.setText("", true);
    Dispatch(); // the editor tells its listeners later
    EXPECT_FALSE(dialog.GetOkButton().isEnabled()) << "an empty text leaves Ok disabled";
    editor.insertTextAtCaret("ab");
    Dispatch();
    EXPECT_TRUE(dialog.GetOkButton().isEnabled());
    EXPECT_EQ(dialog.GetDescription().getText().toStdString(),
              "Please use alphanumeric characters or any of ' _-.&(){}[]'")
        << "the message stays until the description is set again";

    // Calling keyPressed directly needs neither a window nor keyboard focus. Return leads to a
    // posted click on Ok, so the counter moves only after the next Dispatch.
    editor.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    EXPECT_EQ(mOks, 0) << "the click comes later";
    Dispatch();
    EXPECT_EQ(mOks, 1);
    EXPECT_EQ(dialog.GetAttributeValue("name"), "ab");

    // Return on an empty input does nothing; Escape presses Cancel.
    ClickCounter cancel;
    dialog.GetCancelButton().addListener(&cancel);
    editor.setText("", true);
    Dispatch();
    editor.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    Dispatch();
    // Still 1 from the earlier press, so Return on the empty input added no click.
    EXPECT_EQ(mOks, 1);
    editor.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
    Dispatch();
    EXPECT_EQ(cancel.mClicks, 1);
    // The counter is declared after the dialog and so is destroyed before it. Without this call
    // the button would be left with a pointer to a dead listener.
    dialog.GetCancelButton().removeListener(&cancel);
}

TEST_F(OkCancelDialogTest, BuiltFromXml)
{
    struct Case
    {
        const char* mAttributes;
        std::string mError;
        std::string mDescription;
    };
    // Only window-title is required; without a label the dialog is built with an empty
    // description. The fixed title="Ok" in the XML is the name used to find the dialog, while
    // window-title supplies what GetTitle returns.
    const Case cases[] = {
        { R"(label="Name it")", "Attribute (window-title) required not defined", "" },
        { R"(window-title="Rename" label="Name it")", "", "Name it" },
        { R"(window-title="Rename")", "", "" },
    };
    for (const Case& c : cases)
    {
        ViewFixture view;
        view.mRoot->setSize(800, 600);
        const auto built = view.Build(std::string(R"(<rootnode><components><okcanceldialog title="Ok" x="0" y="0" )")
                                      + c.mAttributes + R"( hide="1"/></components></rootnode>)");
        if (!c.mError.empty())
        {
            EXPECT_NE(built.mError.find(c.mError), std::string::npos) << c.mAttributes << ": " << built.mError;
            // A failed build leaves no dialog to look up, so the checks below apply to the
            // successful cases alone.
            continue;
        }
        ASSERT_FALSE(built.Failed()) << c.mAttributes << ": " << built.mError;
        auto& dialog = FindBuilt<OkCancelDialog>(*view.mBuilder, "Ok");
        EXPECT_EQ(dialog.GetTitle(), "Rename");
        EXPECT_EQ(dialog.GetDescription().getText().toStdString(), c.mDescription);
        EXPECT_EQ(dialog.GetButtonCount(), 3u);
    }
}

} // namespace
