// The popups built from GUI XML: their parts found by name, the build errors, the buttons,
// the resizing to the message, the text input's validation, the progress popup's cancel,
// requests made while a popup is open, and the helper that finds the standard popups.

#include "tests/support/RunMessages.h"
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/widgets/presetbrowser/popups/BrowserCombobox.h"
#include "jucecorvelllib/src/dialogs/BrowserComboboxMessagePopup.h"
#include "jucecorvelllib/src/dialogs/MessagePopup.h"
#include "jucecorvelllib/src/dialogs/PopupsHelper.h"
#include "jucecorvelllib/src/dialogs/ProgressBarPopup.h"
#include "jucecorvelllib/src/dialogs/ShowMessagePopup.h"
#include "jucecorvelllib/src/dialogs/TextInputPopup.h"
#include "jucecorvelllib/src/dialogs/TextInputPrompt.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/meters/IStatusBar.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <gmock/gmock.h>
#include <functional>
#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::BrowserComboboxMessagePopup;
using Corvell::JuceCorvellLib::Button;
using Corvell::JuceCorvellLib::IMessagePopup;
using Corvell::JuceCorvellLib::MessagePopup;
using Corvell::JuceCorvellLib::PopupsHelper;
using Corvell::JuceCorvellLib::ProgressBarPopup;
using Corvell::JuceCorvellLib::TextBox;
using Corvell::JuceCorvellLib::TextInputPopup;

/** Which parts a popup element declares. */
enum Part : unsigned
{
    // Each part is one bit, so a single number carries any mix of them: the standard parts add up
    // to 31, and with the text entry to 63.
    kTitle = 1,
    kMessage = 2,
    // The three buttons must stay neighbouring bits in this order, because a test shifts kButton1
    // by the button's index to find the others.
    kButton1 = 4,
    kButton2 = 8,
    kButton3 = 16,
    kTextEntry = 32,
    kProgressBar = 64,
    kDetails = 128,
    kPlainProgressBar = 256, // named like the bar, but no status bar
    kPackSelector = 512,
    kAllButtons = kButton1 | kButton2 | kButton3,
    kMessageParts = kTitle | kMessage | kAllButtons,
};

/** A 400 x 300 popup; the message is 100 high at y 60, the buttons sit at y 250. */
std::string PopupXml(const std::string& tag, const std::string& title, unsigned parts)
{
    std::string xml = "<" + tag + " title=\"" + title + "\" x=\"0\" y=\"0\" w=\"400\" h=\"300\" hide=\"1\">";
    // Writes one childless element. Title and bounds go in as they are, without escaping, so names
    // must not hold quotes or angle brackets.
    const auto child = [&](const char* childTag, const std::string& name, const char* bounds) {
        xml += "<" + std::string(childTag) + " title=\"" + name + "\" " + bounds + "/>";
    };
    if (parts & kTitle)
        child("label", title + " Title", R"(x="0" y="10" w="400" h="30")");
    if (parts & kMessage)
        child("label", title + " Message", R"(x="20" y="60" w="360" h="100" fontsize="15")");
    if (parts & kButton1)
        child("button", title + " Buttons 1", R"(x="20" y="250" w="100" h="30")");
    if (parts & kButton2)
        child("button", title + " Buttons 2", R"(x="150" y="250" w="100" h="30")");
    if (parts & kButton3)
        child("button", title + " Buttons 3", R"(x="280" y="250" w="100" h="30")");
    // This name and the pack selector's are fixed and not made from the title, unlike the other
    // parts, so they still exist when a test gives the popup another title.
    if (parts & kTextEntry)
        child("textbox", "TextInputPopup Text Entry", R"(x="20" y="180" w="360" h="30" editable="1")");
    if (parts & kProgressBar)
        child("test-status-bar", title + " ProgressBar", R"(x="20" y="180" w="360" h="20")");
    // Same name and bounds as the status bar, so what differs is just the component's type.
    if (parts & kPlainProgressBar)
        child("smartcomponent", title + " ProgressBar", R"(x="20" y="180" w="360" h="20")");
    // The combo box brings its own text box and button as children, so it is written out here
    // rather than through the childless helper.
    if (parts & kPackSelector)
        xml += R"(<browsercombobox title="BrowserComboboxMessagePopup Save Pack Selector" item-type="Packs" x="20")"
               R"( y="180" w="360" h="30"><textbox title="Pack text" x="0" y="0" w="330" h="30" editable="1"/>)"
               R"(<button title="Pack button" x="330" y="0" w="30" h="30"/></browsercombobox>)";
    // Joined with underscores where the other parts use blanks. It is declared 1 pixel high and
    // gets its real height when the details are shown.
    if (parts & kDetails)
        child("textbox", title + "_Message_Details", R"(x="20" y="170" w="360" h="1" fontsize="12")");
    return xml + "</" + tag + ">";
}

/** The least status bar, for the progress popup's bar. */
class TestStatusBar : public Corvell::JuceCorvellLib::IStatusBar
{
public:
    using IStatusBar::IStatusBar;
    bool IsShowingStatus() const override { return false; }
    void SetStatus(Corvell::JuceCorvellLib::StatusValueSource, bool, const std::string&) override {}
};

/** The test tags and "test-status-bar". */
class PopupBuilder : public TestBuilder
{
public:
    using TestBuilder::TestBuilder;
    std::unique_ptr<SmartComponent> CreateProductComponent(const XmlNode& element, const std::string& title,
                                                           bool& buildChildren) override
    {
        // The name is taken with its length, so the parser need not end it with a null character.
        const std::string_view tag(element.name(), element.name_size());
        if (tag == "test-status-bar")
            return std::make_unique<TestStatusBar>(title);
        return TestBuilder::CreateProductComponent(element, title, buildChildren);
    }
    // The combo box asks the manager for the browser controller; a detached one lists no packs.
    Corvell::JuceCorvellLib::IPresetManager* GetPresetManager() override { return &mPresetManager; }

    struct DetachedBrowserManager : Corvell::JuceCorvellLib::IPresetManager
    {
        DetachedBrowserManager()
        {
            // The controller takes the manager that owns it, so it is made in the constructor
            // body, once the base class exists.
            SetPresetBrowserController(std::make_unique<Corvell::JuceCorvellLib::PresetBrowserController>(this));
        }
    };
    // Owned by the builder, so the pointer handed out above stays valid for as long as the builder
    // lives.
    DetachedBrowserManager mPresetManager;
};

/** The toolkit (the text input's timer) and a view built from popup elements. */
struct PopupFixture
{
    // Puts the popup builder in place of the view's own, on the same root. This has to come before
    // Build, or the status bar tag and the combo box's controller would be missing.
    PopupFixture() { mView.mBuilder = std::make_unique<PopupBuilder>(mView.mRoot.get(), 0, nullptr); }

    ViewBuildResult Build(const std::string& popups)
    {
        return mView.Build("<rootnode><components>" + popups + "</components></rootnode>");
    }
    template <typename T>
    T& Get(const std::string& title)
    {
        return FindBuilt<T>(*mView.mBuilder, title);
    }

    // Declared before the view, so it starts first and ends last: the popups and their timers are
    // gone when JUCE shuts down.
    juce::ScopedJuceInitialiser_GUI mJuce;
    ViewFixture mView;
};

// Takes the XML's numbering from 1, and works for every popup type since the buttons belong to the
// interface. A button that was not declared has a null pointer here and must not be asked for.
Button& ButtonOf(const IMessagePopup& popup, int index)
{
    return *popup.mButtons.at(static_cast<size_t>(index - 1)).mButton;
}

// Each row builds one popup from a tag, a title and a set of parts. Rows with an error text must
// fail with it; the others must build and have their parts connected.
TEST(MessagePopupsTest, EveryPopupIsBuiltFromItsChildrenOrTellsWhatIsWrong)
{
    struct Case
    {
        const char* mName;
        const char* mTag;
        const char* mTitle;
        unsigned mParts;
        const char* mError; // empty: built
    };
    const Case cases[] = {
        { "all parts", "message-popup", "Preset MessagePopup", kMessageParts, "" },
        { "title and message only", "message-popup", "MessagePopup", kTitle | kMessage, "" },
        { "a title without the type name", "message-popup", "Popup", kMessageParts,
          "Popup title must have the format \"<some optional string> MessagePopup\"" },
        { "no title part", "message-popup", "MessagePopup", kMessage | kAllButtons,
          "Missing mandatory component in IMessagePopup" },
        { "no message part", "message-popup", "MessagePopup", kTitle | kAllButtons,
          "Missing mandatory component in IMessagePopup" },
        { "text input", "text-input-popup", "TextInputPopup", kMessageParts | kTextEntry, "" },
        { "text input without its text box", "text-input-popup", "TextInputPopup", kMessageParts,
          "Missing mandatory TextBox in TextInputPopup" },
        { "text input under another type name", "text-input-popup", "MessagePopup", kMessageParts | kTextEntry,
          "Popup title must have the format \"<some optional string> TextInputPopup\"" },
        { "progress", "progressbar-popup", "Sample ProgressBarPopup", kMessageParts | kProgressBar, "" },
        { "progress without its bar", "progressbar-popup", "ProgressBarPopup", kMessageParts,
          "Missing mandatory ProgressBar in ProgressBarPopup" },
        { "progress with a bar that is no status bar", "progressbar-popup", "ProgressBarPopup",
          kMessageParts | kPlainProgressBar, "Missing mandatory ProgressBar in ProgressBarPopup" },
        { "pack naming", "combobox-popup", "BrowserComboboxMessagePopup", kMessageParts | kPackSelector, "" },
        { "pack naming without its combo box", "combobox-popup", "BrowserComboboxMessagePopup", kMessageParts,
          "Missing mandatory BrowserCombobox in BrowserComboboxMessagePopup" },
    };
    // The fixture is made anew for every row, so a failed build leaves nothing behind for the next
    // one.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        PopupFixture fixture;
        const ViewBuildResult built = fixture.Build(PopupXml(c.mTag, c.mTitle, c.mParts));
        if (*c.mError != 0)
        {
            EXPECT_THAT(built.mError, testing::HasSubstr(c.mError));
            continue;
        }
        ASSERT_FALSE(built.Failed()) << built.mError;
        // The rows cover four popup classes, so the result is checked through their common
        // interface, and the name through the component behind it.
        auto* popup = dynamic_cast<IMessagePopup*>(fixture.mView.mBuilder->FindComponent(c.mTitle));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetComponent()->getName(), c.mTitle);
        EXPECT_NE(popup->mTitle, nullptr);
        EXPECT_EQ(popup->mTitle->GetText(), "Info");
        for (int index = 1; index <= IMessagePopup::kNbButtons; ++index)
        {
            // Shifts the first button's bit to the asked one: for index 3 that is 4 << 2 = 16,
            // kButton3. A button left out of the XML must be a null pointer and not an error, as
            // in the row with title and message only.
            const bool declared = (c.mParts & (kButton1 << (index - 1))) != 0;
            Button* button = popup->mButtons.at(static_cast<size_t>(index - 1)).mButton;
            EXPECT_EQ(button != nullptr, declared) << "button " << index;
            if (declared)
            {
                EXPECT_EQ(button->getName().toStdString(), std::string(c.mTitle) + " Buttons " + std::to_string(index));
            }
        }
        EXPECT_FALSE(popup->GetComponent()->isVisible());
    }
}

TEST(MessagePopupsTest, ButtonsCountFromOneAndCloseOnlyWhenAllowedAndAnswered)
{
    PopupFixture fixture;
    ASSERT_FALSE(fixture.Build(PopupXml("message-popup", "Bank MessagePopup", kTitle | kMessage | kButton1 | kButton2))
                     .Failed());
    auto& popup = fixture.Get<MessagePopup>("Bank MessagePopup");
    // Straight after the build the popup already has a visible "Ok", while the second button waits
    // hidden until a request sets it.
    EXPECT_EQ(ButtonOf(popup, 1).GetText(), "Ok");
    EXPECT_TRUE(ButtonOf(popup, 1).isVisible());
    EXPECT_FALSE(ButtonOf(popup, 2).isVisible());

    struct Case
    {
        const char* mName;
        bool mAnswer;
        bool mClosesPopup;
        bool mClosed;
    };
    // All four mixes of the action's answer and the closing flag: just the one where both are true
    // closes the popup.
    for (const Case& c : { Case { "answered, closing", true, true, true }, Case { "refused, closing", false, true, false },
                           Case { "answered, not closing", true, false, false },
                           Case { "refused, not closing", false, false, false } })
    {
        SCOPED_TRACE(c.mName);
        std::vector<int> called;
        // Clears the texts and actions of the round before, whose callbacks refer to a vector that
        // no longer exists.
        popup.Reset();
        popup.SetButton(1, "Yes", [&] { called.push_back(1); return c.mAnswer; }, c.mClosesPopup);
        popup.SetButton(2, "No", [&] { called.push_back(2); return true; }, true);
        // The popup has no third button. Setting one must do no harm, and its action must not run.
        popup.SetButton(3, "Skipped", [&] { called.push_back(3); return true; }, true); // not declared
        popup.OpenComponent();
        EXPECT_EQ(ButtonOf(popup, 2).GetText(), "No");
        EXPECT_TRUE(ButtonOf(popup, 2).isVisible());
        EXPECT_FALSE(ButtonOf(popup, 1).IsLatching()) << "a plain push button";
        popup.OnClicked(&ButtonOf(popup, 1));
        EXPECT_EQ(called, std::vector<int> { 1 });
        EXPECT_EQ(popup.isVisible(), !c.mClosed);
        // Sends a click that comes from the title and not from a button.
        popup.OnClicked(popup.mTitle);
        EXPECT_EQ(called, std::vector<int> { 1 }) << "a click elsewhere calls nothing";
        // In the first case the popup is closed by now. The click is handed over directly and
        // still runs the button's action, so the expected calls are the same in all four cases.
        popup.OnClicked(&ButtonOf(popup, 2));
        EXPECT_EQ(called, (std::vector<int> { 1, 2 }));
        EXPECT_FALSE(popup.isVisible());
    }
}

TEST(MessagePopupsTest, TheMessageGrowsWithItsTextAndTheButtonsKeepTheirDistanceFromTheBottom)
{
    PopupFixture fixture;
    ASSERT_FALSE(fixture.Build(PopupXml("message-popup", "MessagePopup", kMessageParts)).Failed());
    // The fixed part is everything but the message: 300 - 100 = 200. It is what the popup adds to
    // the message's height whenever the text changes.
    auto& popup = fixture.Get<MessagePopup>("MessagePopup");
    // 300 high with a 100 high message.
    ASSERT_EQ(popup.mFixedHeight, 200);
    // The message gets this much room on top of the measured text: 15 percent of 200 is 30. An
    // empty text therefore gives a message 30 high and a popup of 230.
    const int base = static_cast<int>(0.15 * 200);

    popup.SetMessage("");
    EXPECT_EQ(popup.mMessage->getHeight(), base) << "nothing to measure";
    EXPECT_EQ(popup.getHeight(), base + 200);
    for (int index = 1; index <= 3; ++index)
        EXPECT_EQ(popup.getHeight() - ButtonOf(popup, index).getY(), 50) << "button " << index;

    popup.SetMessage("One line");
    // Taking off the base leaves the height of the text alone. The bounds are wide because the
    // exact line height depends on the font.
    const int oneLine = popup.mMessage->getHeight() - base;
    EXPECT_GT(oneLine, 10);
    EXPECT_LT(oneLine, 30);
    std::string lines = "One line";
    for (int i = 0; i < 5; ++i)
        lines += "\nOne line";
    popup.SetMessage(lines);
    const int sixLines = popup.mMessage->getHeight() - base;
    // Six lines need about six times one line; the tolerance allows a pixel of rounding per line.
    EXPECT_NEAR(sixLines, 6 * oneLine, 6);
    EXPECT_EQ(popup.getHeight(), popup.mMessage->getHeight() + 200);
    for (int index = 1; index <= 3; ++index)
        EXPECT_EQ(popup.getHeight() - ButtonOf(popup, index).getY(), 50) << "button " << index;
    // Had the popup taken its own growth for a new layout, the fixed part would have changed and
    // the next message would be sized wrongly.
    EXPECT_EQ(popup.mFixedHeight, 200) << "the popup's own resizing keeps the fixed part";
    EXPECT_FALSE(popup.mResizing);
}

TEST(MessagePopupsTest, TheDetailsBoxAddsTwoHundredPixelsAndGoesAwayAtReset)
{
    PopupFixture fixture;
    ASSERT_FALSE(fixture.Build(PopupXml("message-popup", "MessagePopup", kMessageParts | kDetails)).Failed());
    auto& popup = fixture.Get<MessagePopup>("MessagePopup");
    ASSERT_NE(popup.GetDetails(), nullptr);
    // Height, button position and font size before the details are shown, to measure both the
    // growth and the way back.
    const int height = popup.getHeight();
    const int buttonY = ButtonOf(popup, 2).getY();
    const float fontSize = popup.GetDetails()->GetTextPart().GetFontSize();
    // The second call finds the details already shown and must change nothing: adding 200 again or
    // scaling the font again would fail the same checks.
    for (int call = 1; call <= 2; ++call)
    {
        SCOPED_TRACE(call == 1 ? "shown" : "shown again");
        popup.ShowDetails(true);
        EXPECT_TRUE(popup.GetDetails()->isVisible());
        // The full 200 are added although the box was already 1 high.
        EXPECT_EQ(popup.getHeight(), height + 200);
        EXPECT_EQ(popup.GetDetails()->getHeight(), 200);
        EXPECT_EQ(ButtonOf(popup, 2).getY(), buttonY + 200);
        // The shown font is the declared size times the popup's scale factor, worked out from the
        // stored original.
        EXPECT_FLOAT_EQ(popup.GetDetails()->GetTextPart().GetFontSize(), popup.GetScaleFactor() * fontSize);
    }
    // Takes back everything ShowDetails changed: the box returns to its declared height of 1, the
    // popup and its buttons move back, and the font is unscaled.
    popup.Reset();
    EXPECT_FALSE(popup.GetDetails()->isVisible());
    EXPECT_EQ(popup.GetDetails()->getHeight(), 1);
    EXPECT_EQ(popup.getHeight(), height);
    EXPECT_EQ(ButtonOf(popup, 2).getY(), buttonY);
    EXPECT_FLOAT_EQ(popup.GetDetails()->GetTextPart().GetFontSize(), fontSize);
}

TEST(MessagePopupsTest, ARequestMadeWhileThePopupIsOpenWaitsAndBothAreAnsweredInOrder)
{
    PopupFixture fixture;
    ASSERT_FALSE(fixture.Build(PopupXml("message-popup", "MessagePopup", kMessageParts)).Failed());
    auto& popup = fixture.Get<MessagePopup>("MessagePopup");
    std::vector<std::string> answers;
    // One whole request, from Reset to OpenComponent, as a caller would make it without knowing
    // whether the popup is busy. The actions copy the text, because the parameter is gone long
    // before a button is clicked.
    const auto ask = [&](const std::string& what) {
        popup.Reset();
        popup.SetTitleText(what);
        popup.SetMessage("Really " + what + "?");
        popup.SetButton(1, "Yes", [&answers, what] { answers.push_back(what + " yes"); return true; }, true);
        popup.SetButton(2, "No", [&answers, what] { answers.push_back(what + " no"); return true; }, true);
        popup.OpenComponent();
    };
    ask("delete");
    // The popup is still open here, so the whole second setup, its Reset included, must leave the
    // shown title, message and actions alone and be kept for later.
    ask("overwrite");
    EXPECT_EQ(popup.GetNbPendingRequests(), 1u);
    EXPECT_EQ(popup.mTitle->GetText(), "delete") << "the open request keeps the popup";
    EXPECT_EQ(popup.mMessage->GetText(), "Really delete?");

    // Answers the first request with its own action. Closing it then takes the waiting request out
    // of the queue and opens it, so the popup is visible again within this one click.
    popup.OnClicked(&ButtonOf(popup, 2));
    EXPECT_TRUE(popup.isVisible()) << "the waiting request opens";
    EXPECT_EQ(popup.mTitle->GetText(), "overwrite");
    EXPECT_EQ(popup.mMessage->GetText(), "Really overwrite?");
    EXPECT_EQ(popup.GetNbPendingRequests(), 0u);
    popup.OnClicked(&ButtonOf(popup, 1));
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(answers, (std::vector<std::string> { "delete no", "overwrite yes" }));

    // Set up but never opened while another showed: nothing waits for it.
    ask("first");
    // A setup that starts while "first" is open but is not finished with OpenComponent. It must
    // not enter the queue, so the answer to "first" simply closes the popup.
    popup.Reset();
    popup.SetTitleText("never opened");
    popup.OnClicked(&ButtonOf(popup, 1));
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(popup.GetNbPendingRequests(), 0u);
}

struct TextInputFixture : PopupFixture
{
    TextInputFixture()
    {
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return from the function and
        // cannot be used in a constructor.
        EXPECT_FALSE(Build(PopupXml("text-input-popup", "TextInputPopup", kMessageParts | kTextEntry)).Failed());
    }
    TextInputPopup& Popup() { return Get<TextInputPopup>("TextInputPopup"); }
    // Replaces the whole text of the box; it does not add to what is there.
    void Type(const std::string& text) { Popup().GetTextBox()->SetText(text); }
};

TEST(MessagePopupsTest, AQueuedRequestKeepsItsDetailsForItselfUntilItIsShown)
{
    PopupFixture fixture;
    ASSERT_FALSE(fixture.Build(PopupXml("message-popup", "MessagePopup", kMessageParts | kDetails)).Failed());
    auto& popup = fixture.Get<MessagePopup>("MessagePopup");
    popup.Reset();
    popup.SetTitleText("Question");
    popup.SetMessage("Really?");
    popup.SetButton(1, "Yes", [] { return true; }, true);
    popup.OpenComponent();
    // The height of the open question, which the request made behind it must not change.
    const int height = popup.getHeight();

    // An import ends while the question is open.
    popup.Reset();
    popup.SetTitleText("Import");
    popup.SetMessage("Imported with warnings");
    // Details normally make the popup 200 pixels taller at once. Here they belong to the waiting
    // request, so neither their text nor their height may reach the popup on show.
    popup.SetDetails("a.xml\nb.xml");
    popup.SetButton(1, "Ok", [] { return true; }, true);
    popup.OpenComponent();
    EXPECT_EQ(popup.mTitle->GetText(), "Question");
    EXPECT_FALSE(popup.GetDetails()->isVisible()) << "the open question does not grow";
    EXPECT_EQ(popup.getHeight(), height);
    EXPECT_EQ(popup.GetDetails()->GetText(), "");

    // Closing the question applies the stored request, details included, so the box gets its text
    // and its 200 pixels now.
    popup.OnClicked(&ButtonOf(popup, 1));
    ASSERT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.mTitle->GetText(), "Import");
    EXPECT_TRUE(popup.GetDetails()->isVisible()) << "the import shows its details";
    EXPECT_EQ(popup.GetDetails()->GetText(), "a.xml\nb.xml");
    EXPECT_EQ(popup.GetDetails()->getHeight(), 200);
}

TEST(MessagePopupsTest, AQueuedNamePromptKeepsItsTextAndLimitForItself)
{
    TextInputFixture fixture;
    TextInputPopup& popup = fixture.Popup();
    std::vector<std::string> names;
    const auto record = [&names](const std::string& name) { names.push_back(name); return true; };
    // As the bank list asks for a bank's new name.
    for (const auto& [title, text, limit, allowed] :
         { std::tuple { "First", "first", 10, "firstabc" }, std::tuple { "Second", "se", 3, "abcdes" } })
    {
        popup.Reset();
        // The first call opens the popup; the second finds it open and is put aside with its own
        // text, limit and characters.
        OpenTextInput(popup, title, "\xEE\xA8\x92", text, limit, allowed, record);
    }
    EXPECT_EQ(popup.mTitle->GetText(), "First");
    EXPECT_EQ(popup.GetTextBox()->GetText(), "first") << "the open prompt keeps its text";

    // Ok hands "first" to the callback, whose true answer closes the prompt and lets the second
    // one open.
    popup.OnClicked(&ButtonOf(popup, 1));
    ASSERT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.mTitle->GetText(), "Second");
    EXPECT_EQ(popup.GetTextBox()->GetText(), "se");
    juce::TextEditor& editor = popup.GetTextBox()->GetEditor();
    editor.setText("", false);
    // The letter f is not among the second prompt's characters, and of the others just three fit
    // its limit, which leaves "abc". The first prompt's limit of 10 would have let more through.
    editor.insertTextAtCaret("abcdef");
    EXPECT_EQ(editor.getText(), "abc") << "the second prompt's limit";
    // The second prompt is still unanswered, so its name must not have been recorded.
    EXPECT_EQ(names, (std::vector<std::string> { "first" }));
}

TEST(MessagePopupsTest, TextInputOkTrimsTheTextAndReturnHandsItAsTyped)
{
    TextInputFixture fixture;
    TextInputPopup& popup = fixture.Popup();
    EXPECT_EQ(ButtonOf(popup, 1).GetText(), "Ok");
    EXPECT_EQ(ButtonOf(popup, 2).GetText(), "Cancel");

    std::vector<std::string> validated;
    bool answer = false;
    popup.Reset();
    // The answer is captured by reference, so changing the variable later changes what the
    // validator already in place replies.
    popup.SetValidator([&](const std::string& text) { validated.push_back(text); return answer; });
    popup.OpenComponent();
    fixture.Type("  My bank \t");
    popup.OnClicked(&ButtonOf(popup, 1));
    EXPECT_TRUE(popup.isVisible()) << "the validator refused";
    // Return goes another way than Ok: it passes the text with its blanks and tab, so a validator
    // has to cope with both forms.
    popup.onSmartComponentReturnKey(popup.GetTextBox());
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(validated, (std::vector<std::string> { "My bank", "  My bank \t" }));

    answer = true;
    popup.OnClicked(popup.GetTextBox());
    EXPECT_EQ(validated.size(), 2u) << "a click on the text box is no button";
    popup.onSmartComponentReturnKey(popup.GetTextBox());
    EXPECT_FALSE(popup.isVisible());

    // Reset is followed by no new validator, and Ok must still reach the old one. Two refusals,
    // the accepted Return and this Ok make four calls.
    popup.Reset();
    popup.OpenComponent();
    popup.OnClicked(&ButtonOf(popup, 1));
    EXPECT_FALSE(popup.isVisible()) << "Ok still validates after a reset";
    EXPECT_EQ(validated.size(), 4u);
}

TEST(MessagePopupsTest, TextInputWithoutValidatorClosesAndCancelRunsItsCallback)
{
    TextInputFixture fixture;
    TextInputPopup& popup = fixture.Popup();
    // With no validator set there is nobody to refuse, so both Return and Ok close the popup.
    popup.OpenComponent();
    popup.onSmartComponentReturnKey(popup.GetTextBox());
    EXPECT_FALSE(popup.isVisible());
    popup.OpenComponent();
    popup.OnClicked(&ButtonOf(popup, 1));
    EXPECT_FALSE(popup.isVisible());

    int cancelled = 0;
    popup.Reset();
    popup.SetCancelCallback([&] { ++cancelled; });
    popup.OpenComponent();
    EXPECT_EQ(ButtonOf(popup, 2).GetText(), "Cancel");
    popup.OnClicked(&ButtonOf(popup, 2));
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(cancelled, 1);

    // Opened again without a Reset. The count must stay at 1, which shows that Escape takes a way
    // of its own.
    popup.OpenComponent();
    // The key comes from a button and not from the text box; the popup handles it all the same and
    // answers true.
    EXPECT_TRUE(popup.onSmartComponentEscapeKey(&ButtonOf(popup, 1)));
    EXPECT_FALSE(popup.isVisible()) << "Escape closes";
    EXPECT_EQ(cancelled, 1) << "Escape is no Cancel";
}

TEST(MessagePopupsTest, TextInputStartsEditingHalfASecondAfterOpening)
{
    TextInputFixture fixture;
    TextInputPopup& popup = fixture.Popup();
    popup.OpenComponent();
    // Opening does not start the editing at once: a timer does that, and it needs the message
    // loop, which has not run yet.
    EXPECT_FALSE(popup.GetTextBox()->IsEditing());
    // 300 ms beyond the delay, so a late timer on a busy machine does not fail the test.
    KeystrandTest::RunMessagesFor(TextInputPopup::kFocusDelayMs + 300);
    EXPECT_TRUE(popup.GetTextBox()->IsEditing());
    popup.CloseComponent();
    EXPECT_FALSE(popup.GetTextBox()->IsEditing());
}

TEST(MessagePopupsTest, ProgressCancelMarksTheOperationCancelledAndCloses)
{
    PopupFixture fixture;
    ASSERT_FALSE(fixture.Build(PopupXml("progressbar-popup", "ProgressBarPopup", kMessageParts | kProgressBar)).Failed());
    auto& popup = fixture.Get<ProgressBarPopup>("ProgressBarPopup");
    ASSERT_NE(popup.GetProgressBar(), nullptr);
    // Run without and with a callback: cancelling has to mark the operation and close the popup in
    // both cases.
    for (const bool withCallback : { false, true })
    {
        SCOPED_TRACE(withCallback);
        int told = 0;
        popup.Reset();
        // Cleared by hand in each round. A flag left over from the first round would let the
        // second pass without its click doing anything.
        popup.SetCancelled(false);
        popup.SetCancelCallback(withCallback ? ProgressBarPopup::CancelCallback([&] { ++told; }) : nullptr);
        EXPECT_EQ(ButtonOf(popup, 1).GetText(), "Cancel");
        // The button is not marked as closing, yet the popup is closed after the click below: the
        // cancel action closes it by itself and does not rely on the general rule for buttons.
        EXPECT_FALSE(popup.mButtons[0].mClosesPopup);
        popup.OpenComponent();
        popup.OnClicked(&ButtonOf(popup, 1));
        EXPECT_TRUE(popup.IsCancelled());
        EXPECT_EQ(told, withCallback ? 1 : 0);
        EXPECT_FALSE(popup.isVisible());
    }
}

TEST(MessagePopupsTest, PackNamingHandsTheTypedOrTheDefaultNameAndCloses)
{
    PopupFixture fixture;
    ASSERT_FALSE(fixture.Build(PopupXml("combobox-popup", "BrowserComboboxMessagePopup", kMessageParts | kPackSelector))
                     .Failed());
    auto& popup = fixture.Get<BrowserComboboxMessagePopup>("BrowserComboboxMessagePopup");
    TextBox* box = popup.GetCombobox()->GetTextBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ButtonOf(popup, 1).GetText(), "Ok");
    EXPECT_EQ(ButtonOf(popup, 2).GetText(), "Cancel");
    // 47 characters go in and 32 come out. The filter is asked directly with the box's own data
    // type, since SetText below stands for typing and not for the filter.
    EXPECT_EQ(box->FilterInputText("Pack/1*" + std::string(40, 'x'), box->GetDataType()).size(), 32u)
        << "32 characters of the name alphabet";

    std::vector<std::string> named;
    popup.SetDefaultName("User");
    popup.SetNameCallback([&](const std::string& name) { named.push_back(name); });
    struct Case
    {
        const char* mName;
        const char* mTyped;
        // The way the user answers. The actions refer to the popup and its box, which outlive the
        // table.
        std::function<void()> mAnswer;
        const char* mNamed; // null: nothing named
    };
    const Case cases[] = {
        { "Ok, nothing typed", "", [&] { popup.OnClicked(&ButtonOf(popup, 1)); }, "User" },
        { "Ok", "Strings", [&] { popup.OnClicked(&ButtonOf(popup, 1)); }, "Strings" },
        { "Return in the text box", "Pads", [&] { popup.onSmartComponentReturnKey(box); }, "Pads" },
        { "Return to the popup", "Keys", [&] { popup.keyPressed(juce::KeyPress(juce::KeyPress::returnKey)); }, "Keys" },
        { "Return from another component", "Other", [&] { popup.onSmartComponentReturnKey(popup.mTitle); }, nullptr },
        { "Cancel", "Bass", [&] { popup.OnClicked(&ButtonOf(popup, 2)); }, nullptr },
        { "Escape", "Bass", [&] { popup.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)); }, nullptr },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        named.clear();
        popup.Reset();
        popup.OpenComponent();
        // Typed after the opening, as a user would, so nothing done while opening can replace it.
        box->SetText(c.mTyped);
        c.mAnswer();
        EXPECT_EQ(named, c.mNamed != nullptr ? std::vector<std::string> { c.mNamed } : std::vector<std::string> {});
        // Of the cases that name nothing, Cancel and Escape still close the popup; just the
        // ignored Return leaves it open.
        EXPECT_EQ(popup.isVisible(), c.mNamed == nullptr && std::string(c.mName) == "Return from another component");
        // Closes what the ignored Return left open, so the next case starts with a closed popup.
        popup.CloseComponent();
    }
    EXPECT_TRUE(popup.keyPressed(juce::KeyPress('a'))) << "every key counts as used";
}

TEST(MessagePopupsTest, AnOpenPopupDrawsOverItsDarkenedParent)
{
    PopupFixture fixture;
    ASSERT_FALSE(fixture
                     .Build(R"(<message-popup title="MessagePopup" x="100" y="75" w="200" h="150" hide="1")"
                            R"( bg-color="FF2040A0"><label title="MessagePopup Title" x="0" y="0" w="200" h="30"/>)"
                            R"(<label title="MessagePopup Message" x="10" y="40" w="180" h="60"/></message-popup>)")
                     .Failed());
    SmartComponent& root = *fixture.mView.mRoot;
    const auto probe = [&](int x, int y) {
        // Draws the root and its children into an image at scale 1, so pixel positions equal
        // component positions. A new picture is made for each call and shows the state at that
        // moment.
        return root.createComponentSnapshot(root.getLocalBounds(), true, 1.0f).getPixelAt(x, y);
    };
    // The first point lies outside the popup, which starts at 100, 75, and the second inside it:
    // while closed, neither popup nor panel may leave a trace.
    EXPECT_EQ(probe(20, 20).getAlpha(), 0) << "closed: nothing drawn";
    EXPECT_EQ(probe(200, 200).getAlpha(), 0);

    Corvell::JuceCorvellLib::ShowMessagePopup(fixture.Get<MessagePopup>("MessagePopup"), "Info", "");
    const juce::Colour panel = probe(20, 20);
    // Black at half strength, hence alpha 128 and no red. The tolerance of 2 covers rounding while
    // blending.
    EXPECT_NEAR(panel.getAlpha(), 128, 2) << "the parent is darkened";
    EXPECT_EQ(panel.getRed(), 0);
    const MessagePopup& popup = fixture.Get<MessagePopup>("MessagePopup");
    // Taken from the current bounds, because the popup may have changed its height for the
    // message. 4 pixels in from the corner lies left of the message, which starts at 10, so this
    // is plain background.
    const juce::Point<int> inside = popup.getBounds().getBottomLeft() + juce::Point<int>(4, -4);
    // The exact opaque colour: a darkening panel lying over the popup would have changed it.
    EXPECT_EQ(probe(inside.x, inside.y), juce::Colour(0xFF2040A0u)) << "the popup in front";
}

TEST(MessagePopupsTest, AGrownPopupIsPaintedDownToItsNewBottom)
{
    struct GrowCase
    {
        const char* what;
        // Makes the popup taller than declared, by one of the two ways it can grow.
        std::function<void(MessagePopup&)> grow;
    };
    const GrowCase cases[] = {
        { "a message of six lines",
          [](MessagePopup& popup) {
              Corvell::JuceCorvellLib::ShowMessagePopup(popup, "Info", "1\n2\n3\n4\n5\n6");
          } },
        { "the details shown",
          [](MessagePopup& popup) {
              Corvell::JuceCorvellLib::ShowMessagePopup(popup, "Info", "");
              // The popup is already open when it grows here, unlike the message case, where the
              // text comes with the opening.
              popup.ShowDetails(true);
          } },
    };
    for (const GrowCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        PopupFixture fixture;
        // Without centring the popup stays at the top of its parent, which leaves room below for
        // it to grow.
        ASSERT_FALSE(fixture
                         .Build(R"(<message-popup title="MessagePopup" x="100" y="0" w="200" h="100" hide="1")"
                                R"( center-on-opening="0" bg-color="FF2040A0">)"
                                R"(<label title="MessagePopup Title" x="0" y="0" w="200" h="30"/>)"
                                R"(<label title="MessagePopup Message" x="10" y="40" w="180" h="30" text-multiline="1"/>)"
                                R"(<textbox title="MessagePopup_Message_Details" x="10" y="75" w="180" h="1"/>)"
                                R"(</message-popup>)")
                         .Failed());
        auto& popup = fixture.Get<MessagePopup>("MessagePopup");
        c.grow(popup);
        // Well above the declared 100, so the point read below lies in the part that was added;
        // otherwise the picture would prove nothing.
        ASSERT_GT(popup.getHeight(), 150) << "grown";
        SmartComponent& root = *fixture.mView.mRoot;
        const juce::Image picture = root.createComponentSnapshot(root.getLocalBounds(), true, 1.0f);
        // Near the new bottom edge and left of the message and details, so the background itself
        // is read.
        const juce::Point<int> bottom = popup.getBounds().getBottomLeft() + juce::Point<int>(4, -4);
        EXPECT_EQ(picture.getPixelAt(bottom.x, bottom.y), juce::Colour(0xFF2040A0u)) << "the panel at the bottom";
    }
}

TEST(MessagePopupsTest, TheHelperFindsTheStandardPopupsAndShowsMessages)
{
    PopupFixture fixture;
    ASSERT_FALSE(fixture.Build(PopupXml("message-popup", "MessagePopup", kMessageParts)
                               + PopupXml("progressbar-popup", "Sample ProgressBarPopup", kMessageParts | kProgressBar))
                     .Failed());
    PopupsHelper helper;
    // Set before Init, which looks the popups up. The progress popup is found as "Sample
    // ProgressBarPopup", while the message popup is declared without the prefix and is found too.
    helper.mPrefix = "Sample ";
    helper.Init(fixture.mView.mBuilder->GetShared());
    ASSERT_NE(helper.mMessagePopup, nullptr);
    // A popup the GUI does not declare stays null and is no error, so users of the helper must
    // check before they follow the pointer.
    EXPECT_EQ(helper.mTextInputPopup, nullptr) << "not declared";
    EXPECT_NE(helper.mProgressBarPopup, nullptr);

    helper.ShowMessagePopup("Import", "3 presets imported");
    MessagePopup& popup = *helper.mMessagePopup;
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.mTitle->GetText(), "Import");
    EXPECT_EQ(popup.mMessage->GetText(), "3 presets imported");
    EXPECT_EQ(ButtonOf(popup, 1).GetText(), "Ok");
    // The popup declares three buttons, but a plain message sets up just the first.
    EXPECT_FALSE(ButtonOf(popup, 2).isVisible());
    popup.OnClicked(&ButtonOf(popup, 1));
    EXPECT_FALSE(popup.isVisible());

    // Init is not called, so there is no popup. The call must return quietly instead of following
    // a null pointer.
    PopupsHelper none;
    none.ShowMessagePopup("Import", "nothing to show it in");
    EXPECT_EQ(none.mMessagePopup, nullptr);
}

} // namespace
