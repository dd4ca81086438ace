// The dialog without a window: its layout, its inputs and values, its buttons' callbacks, and
// the dialog built from GUI XML with its attribute values.

#include "tests/support/RunMessages.h"
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/dialogs/CorvellDialog.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::CorvellDialog;

// For buttons and inputs whose answer the test does not look at.
const auto kAlwaysTrue = [](CorvellDialog&) { return true; };

/** Opens the value collection to the tests. */
class ProbedDialog : public CorvellDialog
{
public:
    using CorvellDialog::CollectValues;
    using CorvellDialog::CorvellDialog;
};

// GoogleTest makes a new fixture object for each test, so every test gets its own JUCE start and
// shutdown. The dialogs are locals of the test bodies and are gone before the fixture member shuts
// JUCE down.
class CorvellDialogTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI mJuce;
};

TEST_F(CorvellDialogTest, ButtonsFormARightAlignedRowThatNarrowsWhenCrowded)
{
    struct Case
    {
        int mWidth;
        int mButtons;
        int mButtonWidth;
    };
    // A button is 80 wide unless its share of the dialog is too small: the width divided by the
    // count, less a gap of 20. 400 / 5 - 20 gives 60 and 299 / 3 - 20 gives 79, while 300 / 3 - 20
    // is exactly 80 and 600 / 3 - 20 is capped to 80.
    const Case cases[] = { { 400, 5, 60 }, { 600, 3, 80 }, { 300, 3, 80 }, { 299, 3, 79 }, { 100, 1, 80 } };
    for (const Case& c : cases)
    {
        CorvellDialog dialog("d", c.mWidth, 130, nullptr, false);
        for (int i = 0; i < c.mButtons; ++i)
            dialog.AddButton("b" + std::to_string(i), kAlwaysTrue);
        // Checked in a second loop, since each added button can move and narrow the ones before
        // it.
        for (int i = 0; i < c.mButtons; ++i)
        {
            const auto bounds = dialog.GetButton(static_cast<size_t>(i)).getBounds();
            // Counted from the right edge: with 5 buttons in 400 pixels a slot is 80, so button 0
            // starts at 400 - 80 * 5 = 0 and button 4 at 320, ending 20 short of the edge. The row
            // starts 27 above the bottom, 130 - 27 = 103.
            const auto expected = juce::Rectangle<int>(c.mWidth - (c.mButtonWidth + 20) * (c.mButtons - i), 103,
                                                       c.mButtonWidth, 22);
            EXPECT_EQ(bounds, expected) << c.mWidth << " px, button " << i << " of " << c.mButtons;
        }
    }
}

TEST_F(CorvellDialogTest, DescriptionAndInputsStackFromTheTop)
{
    CorvellDialog dialog("d", 600, 200, nullptr, false);
    dialog.SetDescription("Pick a name");
    // Without a height of its own the text takes the room above the button row: it ends at 5 + 163
    // = 168, which is 5 above a row starting at 200 - 27 = 173.
    EXPECT_EQ(dialog.GetDescription().getBounds(), juce::Rectangle<int>(10, 5, 580, 163));
    EXPECT_EQ(dialog.GetDescription().getText(), "Pick a name");
    dialog.SetDescription("Short", 40);
    EXPECT_EQ(dialog.GetDescription().getBounds(), juce::Rectangle<int>(10, 5, 580, 40));

    dialog.AddTextEditor("first", "First", "a", 25, 32, kAlwaysTrue);
    dialog.AddTextEditor("second", "Second", "b", 30, 16, kAlwaysTrue);
    // Each input starts 5 below the part above it: 5 + 40 + 5 = 50, then 50 + 25 + 5 = 80. The
    // side margins of 100 leave 600 - 200 = 400 for the width.
    EXPECT_EQ(dialog.GetTextEditor(0).getBounds(), juce::Rectangle<int>(100, 50, 400, 25));
    EXPECT_EQ(dialog.GetTextEditor(1).getBounds(), juce::Rectangle<int>(100, 80, 400, 30));
    EXPECT_EQ(dialog.GetInputLabel(1).getText(), "Second");
    EXPECT_EQ(dialog.GetInputLabel(1).getAttachedComponent(), &dialog.GetTextEditor(1));
    EXPECT_EQ(dialog.GetMaxInputLength(), 16) << "every added input sets the maximum";

    // An empty description collapses: the inputs start one gap below its top.
    dialog.SetDescription("");
    EXPECT_EQ(dialog.GetDescription().getBounds(), juce::Rectangle<int>(10, 5, 0, 0));
    // Inputs that were added earlier move too when the description changes: 5 + 0 + 5 = 10, then
    // 10 + 25 + 5 = 40.
    EXPECT_EQ(dialog.GetTextEditor(0).getY(), 10);
    EXPECT_EQ(dialog.GetTextEditor(1).getY(), 40);
}

TEST_F(CorvellDialogTest, InputsOfAMarginWiderThanTheDialogHaveNoWidth)
{
    struct Case
    {
        int mMargin;
        int mWidth;
    };
    // The width is the dialog's less twice the margin, held at zero: 600 - 602 would be negative.
    // Twice INT_MAX does not fit an int, and the result must still be zero. A negative margin
    // widens the input past both sides, 600 + 100 = 700.
    const Case cases[] = { { 301, 0 }, { INT_MAX, 0 }, { -50, 700 } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mMargin);
        CorvellDialog dialog("d", 600, 200, nullptr, false);
        // Set before the input is added, so the input is laid out with this margin from the start.
        dialog.SetInputMargin(c.mMargin);
        dialog.AddTextEditor("name", "Name", "", 25, 32, kAlwaysTrue);
        const juce::Rectangle<int> bounds = dialog.GetTextEditor(0).getBounds();
        // The left edge follows the margin even where no width remains.
        EXPECT_EQ(bounds.getX(), c.mMargin);
        EXPECT_EQ(bounds.getWidth(), c.mWidth);
    }
}

TEST_F(CorvellDialogTest, InputsKeepTheirLengthAndTheLaterOfTwoNamesWins)
{
    ProbedDialog dialog("d", 400, 200, nullptr, false);
    int events = 0;
    // The comma expression counts the call and answers false; the typed text is expected to stay
    // in the editor all the same.
    dialog.AddTextEditor("name", "Name", "", 25, 4, [&](CorvellDialog&) { return ++events, false; });
    // The second input does not replace the first: both editors exist, with indices 0 and 1, and
    // share one name for their values.
    dialog.AddTextEditor("name", "Again", "later", 25, 32, kAlwaysTrue);
    // Adding an input may already call the callback for its initial text, so the change is
    // measured against this count and not against zero.
    const int afterInitialText = events;
    dialog.GetTextEditor(0).insertTextAtCaret("abcdef");
    KeystrandTest::RunMessagesFor(20); // the editor tells its listeners later
    EXPECT_EQ(dialog.GetTextEditor(0).getText(), "abcd");
    EXPECT_GT(events, afterInitialText) << "a change calls the input's callback";

    // The values are gathered from the inputs first and read by name afterwards. The name holds
    // one value, so the second input's "later" replaces the first one's "abcd".
    dialog.CollectValues();
    EXPECT_EQ(dialog.GetAttributeValue("name"), "later");
}

TEST_F(CorvellDialogTest, UnknownValueIsLoggedAndEmpty)
{
    // Created before the dialog, so the message is captured. Each text must be found exactly once,
    // which also rules out a double report.
    LogCapture log({ "gui error" });
    CorvellDialog dialog("Rename", 400, 200, nullptr, false);
    EXPECT_EQ(dialog.GetAttributeValue("colour"), "");
    EXPECT_EQ(log.Count("CorvellDialog.cpp:"), 1u) << log.AllLines();
    EXPECT_EQ(log.Count(" [GetAttributeValue] Attribute colour not found for dialog Rename"), 1u) << log.AllLines();
}

TEST_F(CorvellDialogTest, ErrorMessageIsBoldRedAndThirtyHigh)
{
    CorvellDialog dialog("d", 400, 200, nullptr, false);
    // Hidden first, so the visibility check at the end shows that setting an error message brings
    // the label back.
    dialog.GetDescription().setVisible(false);
    dialog.SetErrorMessage("Wrong");
    EXPECT_EQ(dialog.GetDescription().getText(), "Wrong");
    EXPECT_EQ(dialog.GetDescription().getBounds(), juce::Rectangle<int>(10, 5, 380, 30));
    EXPECT_TRUE(dialog.GetDescription().getFont().isBold());
    EXPECT_EQ(dialog.GetDescription().findColour(juce::Label::textColourId), juce::Colour(0xFFFF0000));
    EXPECT_TRUE(dialog.GetDescription().isVisible());
}

TEST_F(CorvellDialogTest, ButtonCallsItsCallbackWithTheDialogAndCloseSignals)
{
    CorvellDialog dialog("d", 400, 200, nullptr, false);
    std::vector<std::string> pressed;
    dialog.AddButton("One", [&](CorvellDialog& d) { return pressed.push_back("One:" + d.getName().toStdString()), true; });
    dialog.AddButton("Two", [&](CorvellDialog&) { return pressed.push_back("Two"), false; });
    // triggerClick only posts the click in JUCE, so nothing is recorded until the messages run
    // below. The second button is clicked first to show that the order follows the clicks and not
    // the adding.
    dialog.GetButton(1).triggerClick();
    dialog.GetButton(0).triggerClick();
    KeystrandTest::RunMessagesFor(20);
    EXPECT_EQ(pressed, (std::vector<std::string>{ "Two", "One:d" }));

    int closes = 0;
    RegistryEntry entry;
    ASSERT_TRUE(dialog.GetSignal("ButtonClosePressed", entry));
    // The entry holds a pointer to the signal, and any_cast throws unless the type named here
    // matches it exactly.
    boost::any_cast<boost::signals2::signal<void()>*>(entry.value)->connect([&] { ++closes; });
    // Shown first, so that being hidden after CloseComponent is a real change.
    dialog.setVisible(true);
    dialog.CloseComponent();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(CorvellDialogTest, ParentThatIsNoSmartComponentIsRefused)
{
    juce::Component plain;
    CorvellDialog dialog("Lonely", 400, 200, nullptr, false);
    plain.addChildComponent(dialog);
    try
    {
        dialog.UpdateAfterChildrenLoading();
        FAIL() << "no error";
    }
    catch (const Corvell::CException& e)
    {
        // rfind with position 0 matches at the start only, so this compares the beginning of the
        // message and leaves the rest after the bracket open.
        EXPECT_EQ(std::string(e.what()).rfind("The parent component of toplevel Lonely should be a smartcomponent(", 0), 0u)
            << e.what();
    }
    plain.removeChildComponent(&dialog);
}

TEST_F(CorvellDialogTest, BuiltFromXmlWithItsAttributes)
{
    struct Case
    {
        const char* mAttributes;
        std::string mError;
        int mInputMargin;
        int mMaxLength;
        float mComponentHeight;
        bool mModal;
        juce::Colour mPanel;
    };
    // A fresh component's background, for the cases that do not name darkening-parent: there the
    // panel must keep the default colour.
    const juce::Colour unset = SmartComponent("probe").GetBackground().GetColour();
    // The second case shows the defaults: margin 100, length 128, height -1, modal. Numbers are
    // read up to the first other character, so "12x" gives 12, while "wide" and an empty text give
    // 0. Values too big for an int stop at its limits: 4294967336 is 2^32 + 40 and must not wrap
    // round to 40.
    const Case cases[] = {
        { "", "Attribute (window-title) required not defined", 0, 0, 0, false, unset },
        { R"(window-title="Save")", "", 100, 128, -1, true, unset },
        { R"(window-title="Save" padding-w="30" edit-length="12x" comp-h="40" modal="0" darkening-parent="1")", "",
          30, 12, 40, false, juce::Colour(0x80000000) },
        { R"(window-title="Save" padding-w="wide" edit-length="" darkening-parent="0")", "", 0, 0, -1, true,
          juce::Colour(0x00FFFFFF) },
        { R"(window-title="Save" padding-w="99999999999" edit-length="-99999999999" comp-h="4294967336")", "",
          INT_MAX, INT_MIN, static_cast<float>(INT_MAX), true, unset },
    };
    for (const Case& c : cases)
    {
        // A new view for each case, so no attribute or component carries over from the case
        // before.
        ViewFixture view;
        const auto built = view.Build(std::string(R"(<rootnode><components><dialog title="Dlg" x="0" y="0" w="300" h="100" )")
                                      + c.mAttributes + R"( hide="1"/></components></rootnode>)");
        if (!c.mError.empty())
        {
            EXPECT_NE(built.mError.find(c.mError), std::string::npos) << c.mAttributes << ": " << built.mError;
            // A failed build has no dialog to look up, so the remaining checks are left out.
            continue;
        }
        ASSERT_FALSE(built.Failed()) << c.mAttributes << ": " << built.mError;
        auto& dialog = FindBuilt<CorvellDialog>(*view.mBuilder, "Dlg");
        EXPECT_EQ(dialog.GetTitle(), "Save");
        EXPECT_EQ(dialog.GetInputMargin(), c.mInputMargin) << c.mAttributes;
        EXPECT_EQ(dialog.GetMaxInputLength(), c.mMaxLength) << c.mAttributes;
        EXPECT_EQ(dialog.GetComponentHeight(), c.mComponentHeight) << c.mAttributes;
        EXPECT_EQ(dialog.IsModal(), c.mModal) << c.mAttributes;
        EXPECT_EQ(dialog.GetTransparentPanel().GetBackground().GetColour(), c.mPanel) << c.mAttributes;
        EXPECT_EQ(dialog.GetTransparentPanel().getName(), "Dlg_TransparentPanel");
        EXPECT_EQ(dialog.GetTransparentPanel().getParentComponent(), dialog.getParentComponent())
            << "the panel waits hidden beside the dialog";
        EXPECT_FALSE(dialog.GetTransparentPanel().isVisible());
    }
}

} // namespace
