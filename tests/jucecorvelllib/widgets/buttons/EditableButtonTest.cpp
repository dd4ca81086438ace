/*
 * Exercises a button whose label can be renamed in place. A release toggles it and, if it is
 * editable, opens a text box over the label; Return or loss of focus takes the typed name, Escape
 * keeps the old one, and either way the button ends off. Tests of attributes go through the XML
 * builder, while the others create the button directly and therefore set size, text and
 * restrictions themselves. ReleaseOn starts a rename and Deliver ends it without a running message
 * loop. The last tests cover the delete button and other sub-buttons.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include "basictools/constants/NameCharacters.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

// The editor tells its listeners through posted command messages; tests deliver them at once.
enum class EditorEvent
{
    // These must equal the ids that juce::TextEditor uses for its own messages; with other numbers
    // the editor would not call its listeners.
    kReturn = 0x10003002,
    kEscape = 0x10003003,
    kFocusLost = 0x10003004,
};

// Goes through Component, where handleCommandMessage is public; the call is virtual and still
// reaches the editor's own handler.
void Deliver(juce::TextEditor& editor, EditorEvent event)
{
    static_cast<juce::Component&>(editor).handleCommandMessage(static_cast<int>(event));
}

// Sends a release without a press before it, which is enough because toggling and opening the
// editor both happen on release.
void ReleaseOn(EditableButton& button)
{
    button.mouseUp(MouseAt(button, 2.0f, 2.0f));
}

class EditableButtonTest : public testing::Test
{
protected:
    EditableButtonTest() { mRoot.setSize(400, 300); }

    ViewBuildResult BuildFixture()
    {
        return TryBuildUI(mBuilder, (std::filesystem::path(KEYSTRAND_TEST_FIXTURES) / "editablebutton.xml").string());
    }

    // The content goes directly into the root node, so callers supply the components element
    // themselves. Each call overwrites the same file and builds into the same root.
    ViewBuildResult Build(const std::string& content)
    {
        const auto path = mFolder / "view.xml";
        WriteFile(path, "<rootnode>" + content + "</rootnode>");
        return TryBuildUI(mBuilder, path.string());
    }

    // Throws for an unknown title as well as for a component of another type, so callers can use
    // the reference at once.
    EditableButton& Find(const std::string& title)
    {
        auto* found = dynamic_cast<EditableButton*>(mBuilder.FindComponent(title));
        if (found == nullptr)
            throw std::runtime_error("no editable button " + title);
        return *found;
    }

    // The order of the members counts: JUCE comes up first, and mRoot exists before mBuilder takes
    // its address and until after the builder is gone.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = MakeTempFolder("editable");
    ViewComp mRoot {"View"};
    BasicUIBuilder mBuilder {&mRoot};
};

// The expected settings for one titled button of the fixture file.
struct EditableCase
{
    const char* title;
    bool editable;
    bool respectTextDisplay;
    bool latching;
};

// The node's own attribute beats the style, and the style beats the default, so "NodeOverStyle" is
// not editable while "FromStyle" is. The limits on names hold for every one of these buttons,
// editable or not.
TEST_F(EditableButtonTest, EditableAndRespectTextDisplayComeFromTheNodeElseItsStyle)
{
    const auto built = BuildFixture();
    ASSERT_FALSE(built.Failed()) << built.mError;
    const EditableCase cases[] = {
        { "Plain", false, false, true },
        { "OnNode", true, false, false },
        { "FromStyle", true, true, true },
        { "NodeOverStyle", false, false, true },
        { "RightOnly", true, false, true },
    };
    for (const EditableCase& c : cases)
    {
        SCOPED_TRACE(c.title);
        EditableButton& button = Find(c.title);
        EXPECT_EQ(button.IsEditable(), c.editable);
        EXPECT_EQ(button.GetTextBox(), nullptr) << "the text box waits for the first rename";
        EXPECT_EQ(button.RespectsTextDisplay(), c.respectTextDisplay);
        EXPECT_EQ(button.IsLatching(), c.latching);
        EXPECT_EQ(button.GetBorderColour().getAlpha(), 0) << "no border is drawn";
        EXPECT_EQ(button.GetMaxNameLength(), 32);
        EXPECT_EQ(button.GetAllowedCharacters(),
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._- (){}[]&'");
    }
}

TEST_F(EditableButtonTest, FaultyAttributesFailTheBuild)
{
    struct FaultyCase
    {
        const char* attributes;
        const char* message;
    };
    const FaultyCase cases[] = {
        { R"(predefined-style="missing")", "Style missing not existing" },
        { R"(left-click-only="1" right-click-only="1")", "left-click-only and right-click-only" },
        { R"(editable="yes")", "yes" },
    };
    // The same element builds without the extra attribute, so each failure below is due to the
    // attribute that was added.
    const auto good = Build(R"(<components><editablebutton title="B" x="0" y="0" w="9" h="9"/></components>)");
    ASSERT_FALSE(good.Failed()) << good.mError;
    for (const FaultyCase& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        const auto built = Build(std::string(R"(<components><editablebutton title="B" x="0" y="0" w="9" h="9" )")
                                 + c.attributes + "/></components>");
        EXPECT_TRUE(built.Failed());
        EXPECT_NE(built.mError.find(c.message), std::string::npos) << built.mError;
    }
}

// A text put into the box, as UTF-8, and what is expected to remain of it.
struct TypedCase
{
    const char* what;
    std::string typed;
    std::string kept;
};

// The limits apply to each insert: characters outside the list are dropped singly while the rest
// stays, and the text is cut at 32 characters. So "a/b" becomes "ab" and is not refused as a
// whole.
TEST_F(EditableButtonTest, TheTextBoxKeepsToNameCharactersAndTheLength)
{
    const auto built = BuildFixture();
    ASSERT_FALSE(built.Failed()) << built.mError;
    // The text box does not exist until the first rename, so one has to be started before the
    // editor can be fetched.
    ReleaseOn(Find("OnNode"));
    ASSERT_NE(Find("OnNode").GetTextBox(), nullptr);
    juce::TextEditor& box = Find("OnNode").GetTextBox()->GetEditor();
    const std::string allowed32 = "Abc.def_ghi-jkl (m){n}[o]&'p 0129";
    // Makes sure the sample really is one character over the limit; otherwise the row about
    // cutting would prove nothing.
    ASSERT_EQ(allowed32.size(), 33u);
    const TypedCase cases[] = {
        { "33 characters are cut to 32", allowed32, allowed32.substr(0, 32) },
        { "a slash is dropped", "a/b", "ab" },
        { "a backslash, colon and star are dropped", "x\\y:z*", "xyz" },
        { "a non-ASCII letter is dropped", "caf\xC3\xA9", "caf" },
        { "allowed punctuation stays", "(A){B}[C]&'_.-", "(A){B}[C]&'_.-" },
    };
    for (const TypedCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Text left from the previous row would use up part of the 32 characters.
        box.clear();
        // The sample's two bytes C3 A9 are one letter in UTF-8, so they must be decoded before the
        // box filters them.
        box.insertTextAtCaret(juce::String::fromUTF8(c.typed.c_str()));
        EXPECT_EQ(box.getText().toStdString(), c.kept);
    }

    // The restriction holds across inserts: a full box takes nothing more.
    box.clear();
    box.insertTextAtCaret(juce::String(std::string(32, 'a')));
    box.insertTextAtCaret("b");
    EXPECT_EQ(box.getText().toStdString(), std::string(32, 'a'));

    // Laying the button out again keeps the restriction.
    Find("OnNode").setSize(200, 30);
    // The editor fetched before the resize is still in use, so a new layout may move the text box
    // but not replace it.
    box.clear();
    box.insertTextAtCaret("a/b");
    EXPECT_EQ(box.getText().toStdString(), "ab");
}

// Stopping hides, disables and empties the box but does not delete it, so the reference taken
// before stays good. The draft must not come back at the next rename.
TEST_F(EditableButtonTest, StoppingAnEditHidesAndClearsTheTextBox)
{
    EditableButton button("Name", true);
    button.setSize(120, 20);
    ReleaseOn(button);
    ASSERT_NE(button.GetTextBox(), nullptr);
    TextBox& box = *button.GetTextBox();
    EXPECT_TRUE(box.isVisible());
    // The false keeps the editor from sending a change message for this text.
    box.GetEditor().setText("Draft", false);
    button.StopEditing();
    EXPECT_FALSE(box.isVisible());
    EXPECT_FALSE(box.isEnabled());
    EXPECT_TRUE(box.GetEditor().isEmpty());
    EXPECT_FALSE(box.IsEditing());

    // Tests the box by itself; the button's own editable setting is not touched.
    box.SetEditable(false);
    EXPECT_FALSE(box.IsEditable());
    EXPECT_FALSE(box.GetEditor().isEnabled()) << "a box that is not editable takes no typing";
    box.SetEditable(true);
    EXPECT_TRUE(box.IsEditable());
}

// The shortened form keeps the last 4 characters and the first (length - 4), with three dots
// between. For 10 that is 6 + 4, so "ABCDEF...MNOP" is 13 characters long, dots included. For 5 it
// is 1 + 4, counted in characters: the two-byte letters must not be split. Only the drawn text is
// shortened; GetText keeps the whole label.
TEST_F(EditableButtonTest, ALongLabelIsShownShortenedInTheMiddle)
{
    struct Case
    {
        const char* what;
        std::int32_t displayLength;
        std::string label;
        std::string shown;
    };
    const Case cases[] = {
        { "16 characters in 10", 10, "ABCDEFGHIJKLMNOP", "ABCDEF...MNOP" },
        { "exactly the length", 10, "ABCDEFGHIJ", "ABCDEFGHIJ" },
        { "shorter", 10, "Abc", "Abc" },
        { "no display length", 0, "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP" },
        // Too short for the shortened form; a label under 4 characters must not throw either.
        { "length 3 counts as none", 3, "ABCDEFGH", "ABCDEFGH" },
        { "length 1, two characters", 1, "AB", "AB" },
        { "characters, not bytes", 5, "\xC3\xA9t\xC3\xA9\xC3\xA9t\xC3\xA9", "\xC3\xA9...\xC3\xA9\xC3\xA9t\xC3\xA9" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EditableButton button("Entry", true);
        button.SetDisplayLength(c.displayLength);
        button.SetText(c.label);
        EXPECT_EQ(button.GetDrawableText(), c.shown);
        EXPECT_EQ(button.GetText(), c.label);
    }

    // A display length set later shortens the label already there; a rename starts from the whole label.
    EditableButton button("Entry", true);
    button.setSize(120, 20);
    button.SetText("ABCDEFGHIJKLMNOP");
    // The reverse order of the loop above, where the length was set before the text.
    button.SetDisplayLength(10);
    EXPECT_EQ(button.GetDrawableText(), "ABCDEF...MNOP");
    ReleaseOn(button);
    ASSERT_NE(button.GetTextBox(), nullptr);
    // Starting from the shortened text would write the dots into the name when the rename is
    // accepted.
    EXPECT_EQ(button.GetTextBox()->GetEditor().getText().toStdString(), "ABCDEFGHIJKLMNOP");
}

// Follows one rename from the release to its end for each way of ending. The typed "New/ (2)"
// loses its slash and becomes "New (2)", or is thrown away on Escape.
TEST_F(EditableButtonTest, ARenameEndsOffAndKeepsOrReplacesTheLabel)
{
    struct Case
    {
        const char* what;
        EditorEvent ending;
        std::string label;
    };
    const Case cases[] = {
        { "Escape keeps the old label", EditorEvent::kEscape, "Old" },
        { "Return takes the typed name", EditorEvent::kReturn, "New (2)" },
        { "a click elsewhere takes the typed name", EditorEvent::kFocusLost, "New (2)" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EditableButton button("Bank", true);
        button.setSize(120, 20);
        // This button does not come from XML, so the restriction has to be set by hand, and before
        // the box is opened.
        button.SetInputRestriction(EditableButton::kMaxNameLength, std::string(FileNameCharacters));
        button.SetText("Old");

        ReleaseOn(button);
        EXPECT_TRUE(button.GetToggleState()) << "the release toggles first";
        ASSERT_TRUE(button.IsRenaming());
        TextBox& box = *button.GetTextBox();
        EXPECT_EQ(box.getName().toStdString(), "Bank_textEditor");
        EXPECT_EQ(box.getParentComponent(), &button);
        EXPECT_EQ(box.GetEditor().getText().toStdString(), "Old");
        // The box reaches the right edge of the 120 wide button and fills its height.
        EXPECT_EQ(box.getBounds().getRight(), 120);
        EXPECT_EQ(box.getHeight(), 20);

        // With the old text selected the insert replaces it; otherwise the new name would be added
        // to "Old".
        box.GetEditor().selectAll();
        box.GetEditor().insertTextAtCaret("New/ (2)");
        Deliver(box.GetEditor(), c.ending);

        EXPECT_EQ(button.GetText(), c.label);
        EXPECT_FALSE(button.GetToggleState());
        EXPECT_FALSE(button.IsRenaming());
        EXPECT_TRUE(box.GetEditor().isEmpty());
        EXPECT_TRUE(button.GetTextDisplay()) << "the label shows its text again";

        // Events of a hidden editor are no rename.
        button.SetText("Kept");
        // Leaves text in the hidden box that would become the label if the two late events were
        // taken for the end of a rename.
        box.GetEditor().setText("Stray", false);
        Deliver(box.GetEditor(), EditorEvent::kFocusLost);
        Deliver(box.GetEditor(), EditorEvent::kEscape);
        EXPECT_EQ(button.GetText(), "Kept");
    }
}

// A fixed button just toggles, on and off again, and never creates a text box. An editable one
// that is switched off during a rename has to stop it, and a later release must not open the
// editor again.
TEST_F(EditableButtonTest, OnlyAnEditableButtonOpensTheEditor)
{
    EditableButton button("Fixed", false);
    button.setSize(120, 20);
    ReleaseOn(button);
    EXPECT_TRUE(button.GetToggleState());
    EXPECT_EQ(button.GetTextBox(), nullptr);
    ReleaseOn(button);
    EXPECT_FALSE(button.GetToggleState());

    // Switched off while a rename runs: the rename stops.
    EditableButton renamable("Renamable", true);
    renamable.setSize(120, 20);
    ReleaseOn(renamable);
    ASSERT_TRUE(renamable.IsRenaming());
    renamable.SetEditable(false);
    EXPECT_FALSE(renamable.IsRenaming());
    ReleaseOn(renamable);
    EXPECT_FALSE(renamable.IsRenaming());
}

// By default the label is hidden during a rename and shown again afterwards. If the text display
// is respected, the flag stays as it was set. In the last row it was off beforehand, and the label
// is then empty after Escape, although it held "Old".
TEST_F(EditableButtonTest, RespectingTheTextDisplayLeavesTheLabelDrawingAlone)
{
    struct Case
    {
        const char* what;
        bool respect;
        bool displayBefore;
        bool displayWhileRenaming;
        bool displayAfter;
        std::string labelAfter;
    };
    const Case cases[] = {
        { "the label hides under the editor", false, true, false, true, "Old" },
        { "respected and shown", true, true, true, true, "Old" },
        { "respected and hidden: the label empties", true, false, false, false, "" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EditableButton button("Bank", true);
        button.setSize(120, 20);
        button.SetRespectTextDisplay(c.respect);
        button.SetText("Old");
        // Set before the release, as this is the state the rename starts from.
        button.SetTextDisplay(c.displayBefore);
        ReleaseOn(button);
        ASSERT_TRUE(button.IsRenaming());
        EXPECT_EQ(button.GetTextDisplay(), c.displayWhileRenaming);
        Deliver(button.GetTextBox()->GetEditor(), EditorEvent::kEscape);
        EXPECT_EQ(button.GetTextDisplay(), c.displayAfter);
        EXPECT_EQ(button.GetText(), c.labelAfter);
    }
}

// The side is three quarters of the height, rounded down: 40 gives 30, 20 gives 15, and 3 gives 2
// from 2.25. The x values are written as a distance from the right edge of the 200 wide button.
TEST_F(EditableButtonTest, TheDeleteButtonSitsAtTheRightInASquareOfThreeQuarters)
{
    struct Case
    {
        int height;
        juce::Rectangle<int> bounds; ///< in a button 200 wide
    };
    const Case cases[] = {
        { 40, { 200 - 41, 6, 30, 30 } },
        { 20, { 200 - 20, 3, 15, 15 } },
        { 3, { 200 - 2, 1, 2, 2 } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.height);
        EditableButton button("Entry", true);
        button.setSize(200, c.height);
        Button& remove = button.CreateDeleteButton("x");
        // A second call returns the existing button and does not apply its glyph, so the text
        // below is still "x".
        EXPECT_EQ(&button.CreateDeleteButton("y"), &remove) << "created once";
        EXPECT_EQ(remove.getBounds(), c.bounds);
        EXPECT_EQ(remove.getName().toStdString(), "Entry delete");
        EXPECT_EQ(remove.getParentComponent(), &button);
        EXPECT_TRUE(remove.isVisible());
        EXPECT_FALSE(remove.IsLatching());
        EXPECT_EQ(remove.GetText(), "x");
        EXPECT_EQ(remove.GetBackground().GetColour().getAlpha(), 0) << "no background of its own";
    }

    // Laid out again on every resize.
    EditableButton button("Entry", true);
    button.setSize(200, 40);
    Button& remove = button.CreateDeleteButton("x");
    // The button is now 100 wide and 20 high, so the distance of 20 from the second row applies: x
    // = 100 - 20 = 80.
    button.setSize(100, 20);
    EXPECT_EQ(remove.getBounds(), juce::Rectangle<int>(80, 3, 15, 15));
}

// The small delete glyph is drawn at 0.6 of the label's font size, so 20 becomes 12, while another
// glyph keeps 20. Font and colours are set before the delete button is created, because that is
// when it is expected to take them over.
TEST_F(EditableButtonTest, SubButtonsTakeTheLabelColoursAndAScaledFont)
{
    struct Case
    {
        const char* glyph;
        float scale;
    };
    const Case cases[] = { { EditableButton::kSmallDeleteGlyph, 0.6f }, { "x", 1.0f } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scale);
        EditableButton button("Entry", true);
        button.setSize(200, 40);
        button.GetTextPart().SetFontSize(20.0f);
        button.SetInactiveTextColour(juce::Colours::red);
        button.SetActiveTextColour(juce::Colours::green);
        Button& remove = button.CreateDeleteButton(c.glyph);
        EXPECT_NEAR(remove.GetTextPart().GetFontSize(), 20.0f * c.scale, 0.01f);
        EXPECT_EQ(remove.GetInactiveTextColour(), juce::Colours::red);
        EXPECT_EQ(remove.GetActiveTextColour(), juce::Colours::green);
        // The colour must also reach the text part, not just be stored for the next change of
        // state.
        EXPECT_EQ(remove.GetTextPart().GetColour(), juce::Colours::red) << "applied for its off state";
    }

    EditableButton button("Entry", true);
    button.setSize(200, 40);
    Button extra("Extra", false);
    // The same set-up works for a button that the caller owns, here a local one with its own
    // tooltip.
    button.ConfigureSubButton(extra, "+", "Add a tag", 1.0f);
    EXPECT_EQ(extra.getParentComponent(), &button);
    EXPECT_EQ(extra.mTooltip, "Add a tag");
    // Takes the child out while both buttons still exist, since the test owns extra and the parent
    // does not.
    button.removeChildComponent(&extra);
}

} // namespace
