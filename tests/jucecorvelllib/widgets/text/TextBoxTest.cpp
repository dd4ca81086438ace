/*
 * Drives TextBox and CodeBox through typing, committing, cancelling, losing focus, shortening,
 * drawing and being built from XML, and checks the text and signals that result. Most tests follow
 * one path: Typed makes the attributes, a box is built from them, its editor is changed, and an
 * editor callback such as textEditorReturnKeyPressed is called directly in place of real keyboard
 * input. Two texts are watched throughout, the one the editor shows and the one GetText returns,
 * because they may differ while an edit is open or the text is shortened. Where typing must reach
 * the box, Pump has to run between the insertion and the check. SignalLog puts the signals into
 * one ordered list, so order and payload are compared together.
 */
#include "tests/support/RunMessages.h"
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/support/LogCapture.h"

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include "jucecorvelllib/src/widgets/text/CodeBox.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"
#include "jucecorvelllib/src/widgets/text/TextBoxControlled.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

using Strings = std::vector<std::string>;

// A maxLength of 0 sets no limit: the Escape test types "New" into such a box and keeps all of it.
// mImmediateTextUpdate stays at its default, which the attribute table test reads as true, so
// typing is committed as it happens unless a test turns that off.
TextBoxAttributes Typed(int dataType, int maxLength = 0)
{
    TextBoxAttributes attributes;
    attributes.mDataType = dataType;
    attributes.mEditable = true;
    attributes.mMaxLength = maxLength;
    return attributes;
}

/** Records the box's named signals, in the order they fire. */
class SignalLog
{
public:
    // The lambdas hold this, so the log must stay where it was built and the box must not fire
    // once the log is gone. A signal the box does not have is skipped, and then simply leaves no
    // event.
    explicit SignalLog(SmartComponent& box)
    {
        RegistryEntry entry;
        // any_cast needs the exact stored type and throws on a mismatch, so these two must be
        // signals without arguments. The lambda copies name, which is a pointer to a literal and
        // stays valid after the loop.
        for (const char* name : { "ReturnKeyPressed", "EscapeKeyPressed" })
            if (box.GetSignal(name, entry))
                boost::any_cast<boost::signals2::signal<void()>*>(entry.value)->connect([this, name] {
                    mEvents.push_back(name);
                });
        // This signal carries the committed text, so it needs its own cast. The text is joined to
        // the event: committing "Hi" is logged as "validated Hi".
        if (box.GetSignal("TextValidatedSuccessfully", entry))
            boost::any_cast<boost::signals2::signal<void(const std::string&)>*>(entry.value)
                ->connect([this](const std::string& text) { mEvents.push_back("validated " + text); });
    }

    Strings mEvents;
};

// The editor tells its listeners of typing through the message queue.
void Pump()
{
    KeystrandTest::RunMessagesFor(20);
}

// googletest makes a new fixture for each test, so JUCE is started before the body runs and shut
// down after the body's own components are destroyed. Components must therefore stay local to the
// tests and not outlive the fixture.
class TextBoxTest : public testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI mJuce;
};

// One text given to SetText, with the text expected afterwards and the log line it causes. When
// logLevel is null, logText is not read.
struct CommitCase
{
    int dataType;
    std::string text;
    std::string committed;
    const char* logLevel; // nullptr: nothing logged
    const char* logText;
};

// Text that cannot be used is replaced, not kept: 99999999999 exceeds the int maximum of
// 2147483647 and becomes "-1" with a warning, while "abc" as a decimal becomes empty with an
// error. Hex text gets a 0x prefix once and lower case, so "ff" gives "0xff" and "0x1F" gives
// "0x1f". The file name and limited string types drop characters silently: "A~b$c^ d" loses three
// and keeps its space.
TEST_F(TextBoxTest, CommittedTextsAreNormalisedByTheirDataType)
{
    const CommitCase cases[] = {
        { kTextBoxDec, "12", "12", nullptr, nullptr },
        { kTextBoxDec, "99999999999", "-1", "warning", "the integer entered in textbox is too big : 99999999999." },
        { kTextBoxDec, "", "", nullptr, nullptr },
        { kTextBoxDec, "abc", "", "error", "[FilterInputText] the text entered in textbox is non decimal : abc" },
        { kTextBoxHex, "ff", "0xff", nullptr, nullptr },
        { kTextBoxHex, "0x1F", "0x1f", nullptr, nullptr },
        { kTextBoxHex, "x", "", "error", "[FilterInputText] the text entered in textbox is non hexadecimal : x" },
        { kTextBoxFilename, "a\\b/c:d*e?f\"g<h>i|j", "abcdefghij", nullptr, nullptr },
        { kTextBoxLimitedString, "A~b$c^ d", "Abc d", nullptr, nullptr },
        { kTextBoxString, "any: \"text\" <here>", "any: \"text\" <here>", nullptr, nullptr },
    };
    for (const CommitCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        // A new capture for each row, made before the box, so that lines logged by an earlier row
        // cannot upset the check that nothing was logged.
        LogCapture log({ "gui notice" });
        TextBox box("Box", Typed(c.dataType));
        box.SetText(c.text);
        EXPECT_EQ(box.GetText(), c.committed);
        EXPECT_EQ(box.GetEditor().getText().toStdString(), c.committed) << "the editor shows the committed text";
        if (c.logLevel != nullptr)
            EXPECT_TRUE(log.HasLine("gui", c.logLevel, c.logText)) << log.AllLines();
        else
            EXPECT_EQ(log.Count("| gui"), 0u) << log.AllLines();
    }
}

// The editor starts with present and the given selection, then receives pasted. An empty selection
// range is just a caret at position 0.
struct TypingCase
{
    const char* what;
    int dataType;
    std::string present;
    juce::Range<int> selection;
    std::string pasted;
    std::string kept;
};

// With a limit of 5, "abc" with "b" selected leaves two characters and room for three, so
// "0123456789" gives "a012c". Filtering comes before cutting: "0/1:2*3456" first becomes "0123456"
// and then "012". Cutting first would leave "0/1", and the row of nine forbidden characters
// followed by "x" would lose its "x".
TEST_F(TextBoxTest, TypingKeepsToTheDataTypeAndTheMaximumLength)
{
    const TypingCase cases[] = {
        { "ten characters into an empty box", kTextBoxString, "", {}, "0123456789", "01234" },
        { "three present, one selected", kTextBoxString, "abc", { 1, 2 }, "0123456789", "a012c" },
        { "file name, one selected", kTextBoxFilename, "abc", { 1, 2 }, "0/1:2*3456", "a012c" },
        { "file name drops the nine characters", kTextBoxFilename, "", {}, "\\/:*?\"<>|x", "x" },
        { "decimal keeps digits", kTextBoxDec, "", {}, "1a2-3", "123" },
    };
    for (const TypingCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        TextBox box("Box", Typed(c.dataType, 5));
        juce::TextEditor& editor = box.GetEditor();
        // Passing false sends no change message, so the change that the pump delivers comes from
        // the paste and not from this preparation.
        editor.setText(juce::String(c.present), false);
        editor.setHighlightedRegion(c.selection);
        editor.insertTextAtCaret(juce::String(c.pasted));
        // The editor's own text changes at once, but the box hears of it through a queued message.
        // Without the pump GetText would still return the earlier text.
        Pump();
        EXPECT_EQ(editor.getText().toStdString(), c.kept);
        EXPECT_EQ(box.GetText(), c.kept) << "immediate update commits every change";
    }
}

// The commit reads the editor at the moment Return arrives, which is why text set without a change
// message is still picked up. ReturnKeyPressed fires ahead of the validated signal, and the edit
// is over afterwards.
TEST_F(TextBoxTest, ReturnCommitsThenTellsReturnAndValidated)
{
    TextBox box("Box", Typed(kTextBoxString));
    SignalLog log(box);
    box.SetEditing(true);
    box.GetEditor().setText("Hi", false);
    box.textEditorReturnKeyPressed(box.GetEditor());
    EXPECT_EQ(log.mEvents, (Strings { "ReturnKeyPressed", "validated Hi" }));
    EXPECT_EQ(box.GetText(), "Hi");
    EXPECT_FALSE(box.IsEditing());

    // Return that inserts a line break ends nothing.
    TextBoxAttributes multi = Typed(kTextBoxString);
    multi.mMultiline = true;
    // Set together with mMultiline, this makes Return part of the typing: no signal fires and the
    // edit stays open.
    multi.mReturnStartsNewLine = true;
    TextBox lines("Lines", multi);
    SignalLog quiet(lines);
    lines.SetEditing(true);
    lines.textEditorReturnKeyPressed(lines.GetEditor());
    EXPECT_TRUE(quiet.mEvents.empty());
    EXPECT_TRUE(lines.IsEditing());

    // An empty box with a forced empty text commits that text.
    TextBoxAttributes forced = Typed(kTextBoxString);
    // With this flag mEmptyText is more than a placeholder: committing an empty editor makes
    // "none" the box's real text.
    forced.mForceEmptyText = true;
    forced.mEmptyText = "none";
    TextBox empty("Empty", forced);
    empty.SetEditing(true);
    empty.textEditorReturnKeyPressed(empty.GetEditor());
    EXPECT_EQ(empty.GetText(), "none");
}

// With immediate updates the typed "New" is already committed when Escape arrives, so it stays.
// Without them it exists only in the editor, and Escape puts "Old" back in both places.
TEST_F(TextBoxTest, EscapeKeepsOrRestoresTheTextByTheUpdateMode)
{
    struct EscapeCase
    {
        bool immediate;
        std::string after;
    };
    for (const EscapeCase& c : { EscapeCase { true, "New" }, EscapeCase { false, "Old" } })
    {
        SCOPED_TRACE(c.immediate);
        TextBoxAttributes attributes = Typed(kTextBoxString);
        attributes.mImmediateTextUpdate = c.immediate;
        TextBox box("Box", attributes);
        box.SetTextBoxText("Old");
        // Connected after the first text is set, so the log covers the edit alone.
        SignalLog log(box);
        box.SetEditing(true);
        // Selecting everything makes the insertion replace "Old"; otherwise the two texts would be
        // joined.
        box.GetEditor().selectAll();
        box.GetEditor().insertTextAtCaret("New");
        // The typing must reach the box before Escape does, or the immediate case would have
        // nothing committed to keep.
        Pump();
        box.textEditorEscapeKeyPressed(box.GetEditor());
        EXPECT_EQ(box.GetText(), c.after);
        EXPECT_EQ(box.GetEditor().getText().toStdString(), c.after);
        EXPECT_EQ(log.mEvents, (Strings { "EscapeKeyPressed" })) << "Escape never validates";
        EXPECT_FALSE(box.IsEditing());
    }
}

// Ending the edit and validating it are two steps. The click elsewhere in the same window closes
// the edit, and the validated signal waits for the editor's focus loss, which fires it once.
TEST_F(TextBoxTest, AClickOutsideEndsTheEditValidatedAtTheFocusLoss)
{
    // Two top-level windows, as two plug-in editors in one host.
    juce::Component first, second, elsewhere, other;
    // Neither component goes on the desktop; each counts as top-level because it has no parent.
    // The neighbour lies at the same place in its window as the box does in its own, so
    // coordinates alone cannot tell the two apart.
    first.setBounds(0, 0, 200, 100);
    second.setBounds(0, 0, 200, 100);
    TextBox box("Box", Typed(kTextBoxString));
    TextBox neighbour("Neighbour", Typed(kTextBoxString));
    box.setBounds(0, 0, 100, 20);
    elsewhere.setBounds(0, 50, 100, 20);
    neighbour.setBounds(0, 0, 100, 20);
    other.setBounds(0, 50, 100, 20);
    first.addAndMakeVisible(box);
    first.addAndMakeVisible(elsewhere);
    second.addAndMakeVisible(neighbour);
    second.addAndMakeVisible(other);
    SignalLog log(box);
    box.SetEditing(true);
    // Sent without a change message, so "Typed" reaches the box when the edit is ended and not
    // before.
    box.GetEditor().setText("Typed", false);

    // A click on the box itself and one in the other window change nothing.
    box.GetGlobalMouseHandler().mouseUp(MouseAt(box, 2.0f, 2.0f));
    box.GetGlobalMouseHandler().mouseUp(MouseAt(other, 2.0f, 2.0f));
    box.GetGlobalMouseHandler().mouseUp(MouseAt(neighbour, 2.0f, 2.0f));
    EXPECT_TRUE(box.IsEditing());

    box.GetGlobalMouseHandler().mouseUp(MouseAt(elsewhere, 2.0f, 2.0f));
    EXPECT_FALSE(box.IsEditing());
    EXPECT_TRUE(log.mEvents.empty()) << "validated only once the editor lost the focus";
    // Called by hand because the editor never had real keyboard focus here that it could lose.
    box.textEditorFocusLost(box.GetEditor());
    EXPECT_EQ(log.mEvents, (Strings { "validated Typed" }));
    box.textEditorFocusLost(box.GetEditor());
    EXPECT_EQ(log.mEvents.size(), 1u) << "a later focus loss validates nothing more";
}

// The width is measured in pixels and the cut is made in characters, while std::string counts
// bytes, so the result is checked for valid UTF-8. In the mixed row the literals are split because
// a hex escape takes in every hex digit that follows, and the next "a" would be read as part of
// it.
TEST_F(TextBoxTest, EllipsisCutsWholeCodePoints)
{
    // Two- and three-byte characters: a cut by bytes would split one of them.
    const std::string cases[] = {
        "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
        "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC",
        "a\xC3\xA9\xE2\x82\xAC" "a\xC3\xA9\xE2\x82\xAC" "a\xC3\xA9\xE2\x82\xAC" "a\xC3\xA9\xE2\x82\xAC",
    };
    for (const std::string& text : cases)
    {
        SCOPED_TRACE(text);
        TextBox box("Box", Typed(kTextBoxString));
        box.GetEditor().setBounds(0, 0, 50, 20);
        box.GetEditor().applyFontToAllText(juce::Font(14.0f));
        std::string shown = text;
        box.TruncateToFit(shown);
        ASSERT_TRUE(box.IsTextTruncated());
        // size() is unsigned: with fewer than three bytes the subtraction below would wrap round
        // and substr would throw.
        ASSERT_GE(shown.size(), 3u);
        EXPECT_EQ(shown.substr(shown.size() - 3), "...");
        EXPECT_TRUE(juce::CharPointer_UTF8::isValidString(shown.c_str(), static_cast<int>(shown.size())))
            << juce::String::toHexString(shown.data(), static_cast<int>(shown.size()));
        // rfind with position 0 can match only at the start, which makes it a test for a prefix.
        // It also holds when the ellipsis is all that is left, since the empty string is a prefix
        // of any text.
        EXPECT_EQ(text.rfind(shown.substr(0, shown.size() - 3), 0), 0u) << "a prefix of the text";
    }
    std::string fits = "ok";
    TextBox wide("Wide", Typed(kTextBoxString));
    wide.GetEditor().setBounds(0, 0, 200, 20);
    wide.TruncateToFit(fits);
    EXPECT_EQ(fits, "ok");
    EXPECT_FALSE(wide.IsTextTruncated());
}

// The shortened form belongs to the editor's display alone. The danger is a commit that reads the
// editor while it shows that form, which would replace the stored name with one ending in "...".
TEST_F(TextBoxTest, AnEllipsizedBoxKeepsItsFullText)
{
    const std::string text = "A rather long preset name that cannot fit";
    TextBox box("Box", Typed(kTextBoxString));
    box.GetTextPart().SetEllipsize(true);
    box.GetEditor().setBounds(0, 0, 60, 20);
    box.SetTextBoxText(text);
    const std::string shown = box.GetEditor().getText().toStdString();
    EXPECT_TRUE(box.IsTextTruncated());
    EXPECT_EQ(shown.substr(shown.size() - 3), "...") << "idle, the editor shows the shortened form";
    EXPECT_EQ(box.GetText(), text);

    // Ending an edit that never started commits the editor's content: the full text, not "...".
    box.SetEditable(false);
    EXPECT_EQ(box.GetText(), text);
    // Runs both halves of ending an edit, the finish and the focus loss, although SetEditing(true)
    // was never called. Neither may take the shortened text as the user's input.
    box.FinishEditing();
    box.textEditorFocusLost(box.GetEditor());
    EXPECT_EQ(box.GetText(), text);
    EXPECT_EQ(box.GetFullText(), text);
}

// Three boxes get the same mouse press: one that waits for a double click, one with the default
// behaviour, and one that is not editable. Only the default one opens its edit on the press.
TEST_F(TextBoxTest, DontEditOnSimpleClickNeedsADoubleClick)
{
    TextBoxAttributes attributes = Typed(kTextBoxString);
    attributes.mDontEditOnSimpleClick = true;
    TextBox box("Box", attributes);
    box.setBounds(0, 0, 100, 20);
    box.mouseDown(MouseAt(box, 2.0f, 2.0f));
    EXPECT_FALSE(box.IsEditing());
    box.mouseDoubleClick(MouseAt(box, 2.0f, 2.0f));
    EXPECT_TRUE(box.IsEditing());

    TextBox plain("Plain", Typed(kTextBoxString));
    plain.setBounds(0, 0, 100, 20);
    plain.mouseDown(MouseAt(plain, 2.0f, 2.0f));
    EXPECT_TRUE(plain.IsEditing());

    TextBoxAttributes locked = Typed(kTextBoxString);
    locked.mEditable = false;
    TextBox readOnly("ReadOnly", locked);
    readOnly.mouseDown(MouseAt(readOnly, 2.0f, 2.0f));
    EXPECT_FALSE(readOnly.IsEditing());
}

// The conversion to SmartComponent* is checked by the compiler, so the test would not build if the
// inheritance went away. The editor's name is the box's name followed by " TextEditor".
TEST_F(TextBoxTest, IsASmartComponentWithAnEditableTextHandler)
{
    TextBox box("Box", Typed(kTextBoxString));
    SmartComponent* component = &box;
    EXPECT_NE(component, nullptr);
    EXPECT_EQ(box.GetEditor().getParentComponent(), &box);
    EXPECT_EQ(box.GetEditor().getName(), "Box TextEditor");
    EXPECT_EQ(box.createAccessibilityHandler()->getRole(), juce::AccessibilityRole::editableText);
}

// The drawable's text is red from the XML and the editor's text is made green, so counting pixels
// of each colour shows which of the two painted. With hide-editor-if-not-focused an idle box
// leaves the painting to the drawable; without it the editor paints.
TEST_F(TextBoxTest, HiddenEditorLeavesTheIdleTextToTheDrawable)
{
    ViewFixture view;
    const auto built = view.Build(R"(<rootnode><components x="0" y="0" w="400" h="300">
        <textbox title="Hidden" x="0" y="0" w="120" h="40" editable="1" hide-editor-if-not-focused="1"
                 bg-color="ff000000" text-color="ffff0000" text-fontsize="30"/>
        <textbox title="Shown" x="0" y="50" w="120" h="40" editable="1"
                 bg-color="ff000000" text-color="ffff0000" text-fontsize="30"/>
        </components></rootnode>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    // Renders the component with its children at scale 1 and counts the pixels that pass the test.
    // The callers ask for more than 20, so a few stray edge pixels decide nothing.
    const auto countColour = [](juce::Component& component, auto test) {
        const juce::Image image = component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f);
        int count = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                count += test(image.getPixelAt(x, y)) ? 1 : 0;
        return count;
    };
    // The two colour tests exclude each other: one needs red above 150 and green below 80, the
    // other the reverse. A blended pixel with both channels high counts for neither.
    const auto red = [](juce::Colour c) { return c.getRed() > 150 && c.getGreen() < 80; };
    const auto green = [](juce::Colour c) { return c.getGreen() > 150 && c.getRed() < 80; };
    for (const char* title : { "Hidden", "Shown" })
    {
        SCOPED_TRACE(title);
        auto& box = dynamic_cast<TextBox&>(*view.mBuilder->FindComponent(title));
        // The editor draws green: whichever colour shows tells who painted the text.
        box.GetEditor().setColour(juce::TextEditor::textColourId, juce::Colours::lime);
        box.SetTextBoxText("WWW");
        // setColour serves text inserted later, while this recolours what the editor already
        // holds, whatever colour SetTextBoxText gave it.
        box.GetEditor().applyColourToAllText(juce::Colours::lime);
        const bool hidden = std::string(title) == "Hidden";
        EXPECT_EQ(box.GetEditor().isVisible(), !hidden);
        EXPECT_EQ(box.GetTextDisplay(), hidden);
        EXPECT_EQ(countColour(box, red) > 20, hidden) << "the drawable paints the idle text";
        EXPECT_EQ(countColour(box, green) > 20, !hidden) << "the editor paints its text";
    }

    // An idle empty box shows the editor with its placeholder.
    auto& hidden = dynamic_cast<TextBox&>(*view.mBuilder->FindComponent("Hidden"));
    hidden.SetTextBoxText("");
    EXPECT_TRUE(hidden.GetEditor().isVisible());
    EXPECT_FALSE(hidden.GetTextDisplay());
}

// message is searched for within the error, so a row may give just the part that matters, such as
// the attribute's name.
struct ErrorCase
{
    const char* element;
    const char* message;
};

// Data types are matched by case: "Hex" fails here, while "hex" builds in the next test.
// Transparent white is refused as a colour because that value already stands for the default.
// 2147483648 is one more than the largest int.
TEST_F(TextBoxTest, FaultyAttributesFailTheBuildWithTheirMessage)
{
    const ErrorCase cases[] = {
        { R"(<textbox title="T" x="0" y="0" w="9" h="9" data-type="Hex"/>)", "T: unknown data type 'Hex'" },
        { R"(<textbox title="T" x="0" y="0" w="9" h="9" data-type="float"/>)", "T: unknown data type 'float'" },
        { R"(<textbox title="T" x="0" y="0" w="9" h="9" password-char="ab"/>)",
          "T: password-char: must be only one unicode character." },
        { R"(<textbox title="T" x="0" y="0" w="9" h="9" focused-border-color="00ffffff"/>)",
          "Cannot use transparentwhite colour for attribute focused-border-color on component T as it is the default "
          "value" },
        { R"(<codebox title="C" x="0" y="0" w="9" h="9" highlight-color="00ffffff"/>)",
          "Cannot use transparentwhite colour for attribute highlight-color on component C as it is the default "
          "value" },
        { R"(<textbox title="T" x="0" y="0" w="9" h="9" editable="2"/>)", "editable" },
        { R"(<textbox title="T" x="0" y="0" w="9" h="9" discrete-offset="2147483648"/>)", "discrete-offset" },
    };
    for (const ErrorCase& c : cases)
    {
        SCOPED_TRACE(c.element);
        // A new view for each row, so an error can come from that row's element alone.
        ViewFixture view;
        const auto built = view.Build(std::string(R"(<rootnode><components x="0" y="0" w="400" h="300">)") + c.element
                                      + "</components></rootnode>");
        ASSERT_TRUE(built.Failed());
        EXPECT_NE(built.mError.find(c.message), std::string::npos) << built.mError;
    }
}

// An element without a parameter becomes a plain TextBox, and a predefined style supplies
// attributes that the element itself leaves out.
TEST_F(TextBoxTest, TagsBuildTheFamilyAndReadTheirAttributes)
{
    ViewFixture view;
    const auto built = view.Build(R"(<rootnode><predefined-styles>
        <predefined-style title="s" data-type="hex" max-length="4"/></predefined-styles>
        <components x="0" y="0" w="400" h="300">
        <textbox title="Plain" x="0" y="0" w="100" h="20" password-char="*" editable="1" multiline="1"
                 return-starts-new-line="1" empty-text="Name"/>
        <data_message_textbox title="Styled" predefined-style="s" x="0" y="30" w="100" h="20"/>
        <codebox title="Code" x="0" y="60" w="200" h="40"/>
        </components></rootnode>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    // A missing component or a wrong type both end as a null pointer here, which the assertion
    // catches before plain is used.
    auto* plain = dynamic_cast<TextBox*>(view.mBuilder->FindComponent("Plain"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(dynamic_cast<TextBoxControlled*>(plain), nullptr) << "no parameter: a plain text box";
    EXPECT_EQ(plain->GetEditor().getPasswordCharacter(), static_cast<juce::juce_wchar>('*'));
    EXPECT_TRUE(plain->IsEditable());
    EXPECT_TRUE(plain->GetReturnStartsNewLine());
    EXPECT_EQ(plain->GetEditor().getTextToShowWhenEmpty().toStdString(), "Name");

    auto* styled = dynamic_cast<TextBox*>(view.mBuilder->FindComponent("Styled"));
    ASSERT_NE(styled, nullptr);
    EXPECT_EQ(styled->GetDataType(), kTextBoxHex) << "read from the style";
    // Read back without a pump, so this is the editor's own filtering at work: six characters meet
    // the style's maximum length of 4 and "ffff" remains.
    styled->GetEditor().insertTextAtCaret("ffffff");
    EXPECT_EQ(styled->GetEditor().getText().toStdString(), "ffff");

    EXPECT_NE(dynamic_cast<CodeBox*>(view.mBuilder->FindComponent("Code")), nullptr);
}

// Values written through the table's setters must come back from its getters unchanged. Slots are
// fetched by name and called with an int that serves as a flag, 1 for on and 0 for off.
TEST_F(TextBoxTest, AttributeTableAndSlotsRoundTrip)
{
    TextBox box("Box", Typed(kTextBoxString));
    const AttributesTable& table = box.GetAttributesTable();
    EXPECT_EQ(table.GetName(), "textbox");
    struct RowCase
    {
        const char* name;
        AttributeValue written;
    };
    const RowCase rows[] = {
        { "show-scrollbar", true },
        { "highlight-color", juce::Colour(0xFF102030u) },
        { "highlighted-text-color", juce::Colour(0xFF405060u) },
        { "focused-border-color", juce::Colour(0xFFABCDEFu) },
        { "multiline", true },
        { "return-starts-new-line", true },
        { "immediate-text-update", false },
        { "empty-text", std::string("Type here") },
        { "discrete-offset", true },
        { "editable", false },
    };
    // The rows all write to one box, and the last leaves it not editable. The SetEditable slot
    // called with 1 further down therefore has to make a real change.
    for (const RowCase& row : rows)
    {
        SCOPED_TRACE(row.name);
        const AttributeEntry& entry = table.GetEntry(row.name);
        entry.setter(box, row.written);
        EXPECT_EQ(entry.getter(box), row.written);
    }
    EXPECT_EQ(box.GetEditor().getTextToShowWhenEmpty().toStdString(), "Type here");
    EXPECT_EQ(table.GetEntry("highlight-color").defaultValue, AttributeValue(juce::Colour(0x00FFFFFFu)));
    EXPECT_EQ(table.GetEntry("immediate-text-update").defaultValue, AttributeValue(true));

    // "editable" reads false while a parent is disabled.
    TextBox child("Child", Typed(kTextBoxString));
    juce::Component parent;
    parent.addAndMakeVisible(child);
    EXPECT_TRUE(table.GetEntry("editable").getter(child).ToBool());
    parent.setEnabled(false);
    EXPECT_FALSE(table.GetEntry("editable").getter(child).ToBool());

    RegistryEntry slot;
    ASSERT_TRUE(box.GetSlot("SetEditable", slot));
    // The cast must name the stored std::function type exactly, or any_cast throws.
    boost::any_cast<std::function<void(int)>>(slot.value)(1);
    EXPECT_TRUE(box.IsEditable());
    ASSERT_TRUE(box.GetSlot("OpenEditor", slot));
    boost::any_cast<std::function<void(int)>>(slot.value)(1);
    EXPECT_TRUE(box.IsEditing());
    // slot still holds OpenEditor from the lookup above, so 0 closes the edit that 1 opened.
    boost::any_cast<std::function<void(int)>>(slot.value)(0);
    EXPECT_FALSE(box.IsEditing());
    ASSERT_TRUE(box.GetSlot("SetTextBoxText", slot));
    boost::any_cast<std::function<void(const std::string&)>>(slot.value)("Slot text");
    EXPECT_EQ(box.GetText(), "Slot text");
    EXPECT_FALSE(box.GetSignal("TextUpdated", slot)) << "only the parameter-bound box has it";
}

// Colouring must not alter the text: both samples come back exactly as given, from the editor and,
// for the first, from GetText too. The colours are then judged by counting pixels in a render.
TEST_F(TextBoxTest, CodeBoxColoursQuotedValuesSeparatorsAndTheRest)
{
    CodeBox box("Code", TextBoxAttributes {});
    const std::string text = R"(<a b="x y"/>z)";
    box.SetCodeText(text);
    EXPECT_EQ(box.GetEditor().getText().toStdString(), text);
    EXPECT_EQ(box.GetText(), text);
    // Text ahead of a quote is kept, not dropped with the pending run.
    const std::string prose = R"(say "hi" now)";
    box.SetCodeText(prose);
    EXPECT_EQ(box.GetEditor().getText().toStdString(), prose);
    // Replaces the prose, so the render shows the first sample again.
    box.SetCodeText(text);
    juce::TextEditor& editor = box.GetEditor();
    // The editor keeps its sections to itself: the colour runs are read from a render.
    // Laid out after the text came: the layout's font change must keep the colours.
    box.SetFont(juce::Font(24.0f), true);
    box.setBounds(0, 0, 300, 40);
    const juce::Image image = editor.createComponentSnapshot(editor.getLocalBounds(), true, 1.0f);
    int orange = 0, grey = 0, blue = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const juce::Colour c = image.getPixelAt(x, y);
            // Skips the background and faint glyph edges, whose colours would blur the counts.
            if (c.getAlpha() < 200)
                continue;
            // The red ranges keep the three counts apart: above 200 for orange, 117 to 139 for
            // grey and 151 to 189 for blue, so no pixel is counted twice.
            orange += (c.getRed() > 200 && c.getGreen() > 100 && c.getGreen() < 170 && c.getBlue() < 60) ? 1 : 0;
            grey += (std::abs(c.getRed() - 128) < 12 && std::abs(c.getGreen() - 128) < 12) ? 1 : 0;
            blue += (c.getBlue() > 200 && c.getRed() > 150 && c.getRed() < 190) ? 1 : 0;
        }
    EXPECT_GT(orange, 5);
    EXPECT_GT(grey, 5);
    EXPECT_GT(blue, 5);
}

} // namespace
