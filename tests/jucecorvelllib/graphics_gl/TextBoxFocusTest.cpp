// Text boxes in real windows: keyboard focus needs a peer, so these live with the other tests
// that run under a virtual X server, and skip without a display.

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/graphics_gl/WindowTestSupport.h"

#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using KeystrandTest::MouseAt;
using KeystrandTest::Pump;

/** A top-level window holding an editable box and a focusable neighbour. */
struct Window
{
    // Takes the left edge, so that two windows 200 wide can stand side by side, as at 0 and 300.
    explicit Window(int x) : mBox("Box", Attributes())
    {
        mTop.setBounds(x, 0, 200, 100);
        mBox.setBounds(0, 0, 150, 24);
        mOther.setBounds(0, 50, 150, 24);
        // A plain component does not take the keyboard focus unless asked to, and the tests need
        // somewhere to move it to.
        mOther.setWantsKeyboardFocus(true);
        mTop.addAndMakeVisible(mBox);
        mTop.addAndMakeVisible(mOther);
        mTop.addToDesktop(0);
        mTop.setVisible(true);
    }

    // Runs before the members are destroyed, so the native window is gone before the box and its
    // neighbour are.
    ~Window() { mTop.removeFromDesktop(); }

    // Static, because the constructor calls it to initialise mBox and a test starts from it for a
    // box of its own.
    static TextBoxAttributes Attributes()
    {
        TextBoxAttributes attributes;
        attributes.mEditable = true;
        return attributes;
    }

    juce::Component mTop;
    TextBox mBox;
    juce::Component mOther;
};

using TextBoxFocusTest = KeystrandTest::ToolkitWindowsTest;

// Calls the box's global mouse handler directly with events from either window. Only a release in
// the box's own window ends the edit, and the validation signal is checked separately, after the
// focus has moved.
TEST_F(TextBoxFocusTest, AClickOutsideEndsTheEditOnlyInItsOwnWindow)
{
    Window first(0);
    Window second(300);
    std::vector<std::string> validated;
    RegistryEntry entry;
    ASSERT_TRUE(first.mBox.GetSignal("TextValidatedSuccessfully", entry));
    // The registry hands out a pointer to the signal inside a boost::any, so the type named here
    // must match the stored one exactly or the cast throws.
    boost::any_cast<boost::signals2::signal<void(const std::string&)>*>(entry.value)
        ->connect([&validated](const std::string& text) { validated.push_back(text); });

    first.mBox.SetEditing(true);
    Pump();
    ASSERT_TRUE(first.mBox.GetEditor().hasKeyboardFocus(true)) << "editing takes the keyboard focus";
    first.mBox.GetEditor().insertTextAtCaret("Typed");
    Pump();

    // The desktop tells every box of every window: a release in the second window is not ours.
    first.mBox.GetGlobalMouseHandler().mouseUp(MouseAt(second.mOther, 2.0f, 2.0f));
    EXPECT_TRUE(first.mBox.IsEditing());
    EXPECT_TRUE(validated.empty());

    first.mBox.GetGlobalMouseHandler().mouseUp(MouseAt(first.mOther, 2.0f, 2.0f));
    EXPECT_FALSE(first.mBox.IsEditing());
    // The edit is already over here, but the editor may still hold the focus; moving it away is
    // what the check on the validated text depends on.
    first.mOther.grabKeyboardFocus();
    Pump();
    EXPECT_FALSE(first.mBox.GetEditor().hasKeyboardFocus(true));
    EXPECT_EQ(validated, (std::vector<std::string> { "Typed" })) << "validated once the editor lost the focus";
}

TEST_F(TextBoxFocusTest, WhileTheEditorHasTheFocusTheTypedTextIsShownAsGiven)
{
    TextBoxAttributes attributes = Window::Attributes();
    attributes.mDataType = kTextBoxHex;
    Window window(0);
    TextBox hex("Hex", attributes);
    // Fits between the window's own box, which ends at y = 24, and the neighbour at 50.
    hex.setBounds(0, 25, 150, 24);
    window.mTop.addAndMakeVisible(hex);
    hex.SetEditing(true);
    Pump();
    ASSERT_TRUE(hex.GetEditor().hasKeyboardFocus(true));
    hex.GetEditor().insertTextAtCaret("ff");
    Pump();
    // The box's text and the editor's text are two separate values while the focus is inside: the
    // first already carries the prefix, the second must not change under the caret.
    EXPECT_EQ(hex.GetText(), "0xff") << "the committed text is normalised";
    EXPECT_EQ(hex.GetEditor().getText().toStdString(), "ff") << "the editor keeps what was typed";

    // Return ends the edit without any other component taking the focus.
    hex.GetEditor().keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    Pump();
    EXPECT_FALSE(hex.IsEditing());
}

TEST_F(TextBoxFocusTest, AClickOnAnEllipsizedBoxBringsTheFullTextBack)
{
    const std::string text = "A rather long preset name that cannot fit";
    Window window(0);
    TextBox& box = window.mBox;
    box.GetTextPart().SetEllipsize(true);
    box.setBounds(0, 0, 80, 24);
    box.SetTextBoxText(text);
    // A precondition: if the text fitted into 80 pixels, the later checks would say nothing about
    // shortening.
    ASSERT_TRUE(box.IsTextTruncated());

    box.mouseDown(MouseAt(box, 5.0f, 5.0f));
    Pump();
    ASSERT_TRUE(box.GetEditor().hasKeyboardFocus(true));
    EXPECT_TRUE(box.IsEditing());
    EXPECT_EQ(box.GetEditor().getText().toStdString(), text) << "the whole text is there to edit";

    window.mOther.grabKeyboardFocus();
    Pump();
    EXPECT_FALSE(box.IsEditing());
    // GetText still gives the full text although the editor shows a shortened one, so the ellipsis
    // never becomes part of the value.
    EXPECT_EQ(box.GetText(), text);
    const std::string shown = box.GetEditor().getText().toStdString();
    EXPECT_EQ(shown.substr(shown.size() - 3), "...") << "idle again, shortened again";
}

} // namespace
