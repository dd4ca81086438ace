/*
 * Drives a text field that offers matching parameter names in a pop-up, with no window and with
 * messages handled only where a test pumps them. A fake manager supplies the names and records
 * which slot was asked for; the field fetches them on a mouse press, narrows them when the text
 * changes and hands the matches to the pop-up. The base fixture leaves the instrument unchecked,
 * so the field has just a placeholder to offer, while the derived one loads and checks a pack and
 * then presses the field. Tests call the mouse, key, timer and text handlers directly, so the
 * order of those calls stands in for real events.
 */
#include "jucecorvelllib/src/debug/SoundDesignManager/TypeaheadEditor.h"

#include "tests/jucecorvelllib/debug/SoundDesignManager/SoundDesignViewsSupport.h"

#include <gtest/gtest.h>

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::SoundDesignManager;

namespace
{
// Ids are indexes into names, so both overrides follow the same vector and a test can swap the
// names between two presses. An id kept from a longer list makes at() throw.
class ParameterNamesManager : public SoundDesignFakeManager
{
public:
    ParamIds GetPartParamIds(std::int32_t part) override
    {
        // Recorded so that a test can tell which slot a press asked for, or that nothing was asked
        // at all.
        slotsAsked.push_back(part);
        ParamIds ids;
        for (std::uint32_t id = 0; id < names.size(); ++id)
            ids.push_back(id);
        return ids;
    }
    std::string GetParamName(std::uint32_t paramId, std::int32_t) override { return names.at(paramId); }

    // The names tell the match rules apart: two hold "cut" in different case, "Cu t" has a space
    // in the middle, and the empty one shows whether blanks are kept.
    std::vector<std::string> names{"Cutoff", "Filter CUT", "Cu t", "Resonance", ""};
    std::vector<int> slotsAsked;
};

class TypeaheadEditorTest : public SoundDesignFixture
{
protected:
    void SetUp() override
    {
        SoundDesignFixture::SetUp();
        // The height of 24 comes back in the pop-up's expected position, directly below the field.
        mField.setSize(200, 24);
    }

    // Builds a press whose event component is the given one. The field's mouseDown goes by that
    // component: it opens, closes or leaves the pop-up alone, so position and modifiers can stay
    // at their defaults.
    juce::MouseEvent PressOn(juce::Component& component)
    {
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {}, {}, {}, {}, {}, {}, {},
                                &component, &component, juce::Time::getCurrentTime(), {},
                                juce::Time::getCurrentTime(), 1, false);
    }

    // As the field's posted change message would; no message loop runs, so the pop-up's
    // 200 ms check only runs where a test calls it.
    void Type(const std::string& text)
    {
        // Passing false suppresses setText's own notification, so the matches are updated once, by
        // the direct call, before Type returns.
        mField.GetEditor().setText(text, false);
        mField.textEditorTextChanged(mField.GetEditor());
    }

    // Declaration order matters: the controller is built from the manager's address and the field
    // from the controller, so each is destroyed before the object it was built from.
    ParameterNamesManager mNamesManager;
    SoundDesignerModeController mController{&mNamesManager, 82};
    TypeaheadEditor mField{mController};
};

// The names manager shares the fixture's presets through its own browser.
class CheckedTypeaheadTest : public TypeaheadEditorTest
{
protected:
    void SetUp() override
    {
        TypeaheadEditorTest::SetUp();
        mNamesManager.SetPresetFolder(mRoot.string());
        WritePreset(MakePreset("Bright Keys"));
        WritePreset(MakePreset("Soft Keys"));
        using namespace Corvell::JuceCorvellLib;
        auto browser = std::make_unique<PresetBrowserController>(
            (mRoot / "names.db3").string(), &mNamesManager,
            std::vector<std::string>{GetInstrumentDisplayName(kKey, false)});
        browser->Init(false);
        if (browser->GetModel()->instrumentKeys.empty())
            browser->GetModel()->instrumentKeys = {std::to_string(kKey)};
        browser->SetPresetFileExtensions("ksp", "bak");
        browser->UpdatePresetList(true, false);
        // LoadPack needs the manager to have a browser, so the hand-over comes first.
        mNamesManager.SetPresetBrowserController(std::move(browser));
        ASSERT_TRUE(mController.LoadPack(kPack));
        // The check has to succeed before the press, because with an unchecked instrument the
        // field offers its placeholder instead of the names.
        mController.CheckSameInstrument();
        ASSERT_TRUE(mController.IsInstrumentChecked());
        // Leaves the pop-up open and one slot request recorded, which is the state the tests of
        // this fixture start from.
        mField.mouseDown(PressOn(mField.GetEditor()));
    }
};
} // namespace

TEST_F(CheckedTypeaheadTest, APressListsEveryNameAndTypingNarrowsThemInAnyCase)
{
    // The single press of the set-up asked for slot 1, the field's slot until SetSlot changes it.
    EXPECT_EQ(mNamesManager.slotsAsked, std::vector<int>{1});
    EXPECT_EQ(mField.GetParameterNames(), mNamesManager.names) << "empty names included";
    EXPECT_EQ(mField.GetMatches(), mNamesManager.names);
    ASSERT_NE(mField.GetPopup(), nullptr);
    EXPECT_TRUE(mField.isTimerRunning());

    // Matching is by substring and ignores case: "cut" finds "Cutoff" and "Filter CUT" but not "Cu
    // t", while "u t" finds only "Cu t" because the space counts. Empty text matches every name,
    // the empty one included.
    const struct
    {
        const char* text;
        std::vector<std::string> matches;
    } cases[] = {
        {"cut", {"Cutoff", "Filter CUT"}},
        {"CUT", {"Cutoff", "Filter CUT"}},
        {"RES", {"Resonance"}},
        {"u t", {"Cu t"}},
        {"", {"Cutoff", "Filter CUT", "Cu t", "Resonance", ""}},
    };
    for (const auto& c : cases)
    {
        Type(c.text);
        EXPECT_EQ(mField.GetMatches(), c.matches) << c.text;
        ASSERT_NE(mField.GetPopup(), nullptr) << c.text;
        EXPECT_EQ(mField.GetPopup()->mItems, c.matches) << c.text;
        EXPECT_EQ(mField.GetPopup()->getNumRows(), static_cast<int>(c.matches.size()));
    }

    // The field's own change message reaches the matches.
    mField.GetEditor().setText("cutoff", true);
    // With true, setText posts its change, so the single match "Cutoff" appears only once messages
    // are pumped.
    ASSERT_TRUE(PumpUntil([&] { return mField.GetMatches().size() == 1; }));

    Type("zzz");
    // Without a match there is no pop-up at all, not an empty one, and the timer that watches it
    // stops too.
    EXPECT_TRUE(mField.GetMatches().empty());
    EXPECT_EQ(mField.GetPopup(), nullptr);
    EXPECT_FALSE(mField.isTimerRunning());

    mField.SetSlot(0);
    // The names held for slot 1 are not reused: after the slot change a press asks the manager
    // again.
    mField.mouseDown(PressOn(mField.GetEditor()));
    EXPECT_EQ(mNamesManager.slotsAsked.back(), 0);
    EXPECT_EQ(mController.GetMessage(), Message("Retrieving parameters", SoundDesignerModeController::Warning));
}

TEST_F(CheckedTypeaheadTest, ThePopupSitsUnderTheFieldWithAtMostFifteenRows)
{
    ASSERT_NE(mField.GetPopup(), nullptr);
    const int row = mField.GetPopup()->GetList().getRowHeight();
    EXPECT_EQ(row, 22);
    // Five names make five rows of 22, so the pop-up is 110 high, and at 500 it is wider than the
    // field's 200.
    EXPECT_EQ(mField.GetPopup()->getBounds(), juce::Rectangle<int>(0, 24, 500, 5 * row));

    mNamesManager.names.clear();
    for (int i = 0; i < 20; ++i)
        mNamesManager.names.push_back("Param " + std::to_string(i));
    // A further press fetches the names again, which is how the replaced list takes effect.
    mField.mouseDown(PressOn(mField.GetEditor()));
    // The height stops at 15 rows, 330 here, while all twenty names stay in the list and are
    // reached by scrolling.
    EXPECT_EQ(mField.GetPopup()->getHeight(), 15 * row);
    EXPECT_EQ(mField.GetPopup()->getNumRows(), 20);
}

TEST_F(CheckedTypeaheadTest, ChoosingFillsTheFieldAndThePopupGoesAfterItsCallback)
{
    Type("cut");
    // The safe pointer turns null on deletion, so the test can tell a hidden pop-up from a deleted
    // one.
    juce::Component::SafePointer<TypeaheadPopupMenu> popup = mField.GetPopup();
    ASSERT_NE(popup.getComponent(), nullptr);
    // Row 1 counts within the narrowed list of "Cutoff" and "Filter CUT", not within all names.
    popup->listBoxItemClicked(1, PressOn(*popup));
    EXPECT_EQ(mField.GetEditor().getText(), "Filter CUT");
    EXPECT_NE(popup.getComponent(), nullptr) << "not deleted inside its own list callback";
    EXPECT_FALSE(popup->isVisible());
    // With the timer stopped, a tick during the pumping cannot be what removes the pop-up; the
    // deferred deletion has to do it.
    mField.stopTimer();
    RunMessagesFor(5);
    EXPECT_EQ(popup.getComponent(), nullptr);
    EXPECT_EQ(mField.GetPopup(), nullptr) << "no change notification, so nothing reopens";

    // Return on a row chooses it too.
    Type("res");
    popup = mField.GetPopup();
    popup->returnKeyPressed(0);
    EXPECT_EQ(mField.GetEditor().getText(), "Resonance");
    mField.stopTimer();
    RunMessagesFor(5);
    EXPECT_EQ(popup.getComponent(), nullptr);
}

TEST_F(CheckedTypeaheadTest, DownArrowMovesIntoTheListAndALetterComesBack)
{
    Type("cut");
    ASSERT_NE(mField.GetPopup(), nullptr);
    // Only a plain down arrow is taken from the editor. With Shift held, or for a letter, the
    // result is false and the key stays with the editor.
    EXPECT_FALSE(mField.keyPressed(juce::KeyPress(juce::KeyPress::downKey, juce::ModifierKeys::shiftModifier, 0),
                                   &mField.GetEditor()));
    EXPECT_FALSE(mField.keyPressed(juce::KeyPress('x', {}, 'x'), &mField.GetEditor()));
    EXPECT_TRUE(mField.keyPressed(juce::KeyPress(juce::KeyPress::downKey), &mField.GetEditor()));
    EXPECT_TRUE(mField.GetPopup()->GetList().isRowSelected(0));

    // The caret goes behind "cut" so that the letter is appended and gives "cuto".
    mField.GetEditor().setCaretPosition(3);
    // The second argument is the component the key came from: a letter from the pop-up is consumed
    // and put into the editor, while one from the editor itself was left alone above.
    EXPECT_TRUE(mField.keyPressed(juce::KeyPress('o', {}, 'o'), mField.GetPopup()));
    EXPECT_EQ(mField.GetEditor().getText(), "cuto");
    // Called by hand, as no messages are pumped here to deliver the change.
    mField.textEditorTextChanged(mField.GetEditor());
    EXPECT_EQ(mField.GetMatches(), std::vector<std::string>{"Cutoff"});

    mField.HidePopup();
    EXPECT_TRUE(mField.keyPressed(juce::KeyPress(juce::KeyPress::downKey), &mField.GetEditor()))
        << "consumed with no pop-up as well";
}

TEST_F(CheckedTypeaheadTest, APressElsewhereAnotherProcessOrLostFocusClosesThePopup)
{
    juce::Component elsewhere;
    ASSERT_NE(mField.GetPopup(), nullptr);
    mField.mouseDown(PressOn(elsewhere));
    EXPECT_EQ(mField.GetPopup(), nullptr);
    EXPECT_FALSE(mField.isTimerRunning());

    // A press on the pop-up itself is left to the pop-up.
    mField.mouseDown(PressOn(mField.GetEditor()));
    ASSERT_NE(mField.GetPopup(), nullptr);
    mField.mouseDown(PressOn(mField.GetPopup()->GetList()));
    EXPECT_NE(mField.GetPopup(), nullptr);

    // The replaceable check lets the test pretend that another program is in front; it takes
    // effect on the timer tick.
    mField.mIsOtherProcessInFront = [] { return true; };
    mField.timerCallback();
    EXPECT_EQ(mField.GetPopup(), nullptr);
    EXPECT_FALSE(mField.isTimerRunning());

    // Nothing focused (no window here): the next tick closes it.
    mField.mIsOtherProcessInFront = [] { return false; };
    // With the check back to false, missing focus is the only reason left for the next tick to
    // close the pop-up.
    mField.mouseDown(PressOn(mField.GetEditor()));
    ASSERT_NE(mField.GetPopup(), nullptr);
    mField.timerCallback();
    EXPECT_EQ(mField.GetPopup(), nullptr);

    // Unknown counts as ours: the default stays quiet until this process was seen in front.
    TypeaheadEditor fresh(mController);
    EXPECT_FALSE(fresh.mIsOtherProcessInFront());
}

TEST_F(TypeaheadEditorTest, UncheckedPresetsOfferOnlyThePlaceholder)
{
    // Repeated presses must not pile up placeholders, nor ask the manager for names.
    for (int press = 0; press < 3; ++press)
        mField.mouseDown(PressOn(mField.GetEditor()));
    EXPECT_EQ(mField.GetParameterNames(), std::vector<std::string>{TypeaheadEditor::kPlaceholder});
    EXPECT_TRUE(mNamesManager.slotsAsked.empty());
    EXPECT_EQ(mController.GetMessage(), Message(TypeaheadEditor::kPlaceholder, SoundDesignerModeController::Error));

    Type("check");
    ASSERT_NE(mField.GetPopup(), nullptr);
    EXPECT_EQ(mField.GetPopup()->mItems, std::vector<std::string>{TypeaheadEditor::kPlaceholder});
    mField.GetPopup()->listBoxItemClicked(0, PressOn(*mField.GetPopup()));
    EXPECT_EQ(mField.GetEditor().getText(), "check") << "clicking the placeholder does nothing";
    // Return does not share the click's exception: it copies the row's text into the field, even
    // the placeholder.
    mField.GetPopup()->returnKeyPressed(0);
    EXPECT_EQ(mField.GetEditor().getText(), TypeaheadEditor::kPlaceholder);
}

TEST_F(CheckedTypeaheadTest, ATaskEndLoadsOnlyOnTheUtilitiesTab)
{
    mController.SetMessage(SoundDesignerModeController::Info, "before");
    // Tabs 0 and 2 must leave the message as it is; tab 1 is the one that loads.
    for (const int tab : {0, 2})
    {
        mField.OnTaskFinished(tab);
        EXPECT_EQ(mController.GetMessage().first, "before") << tab;
    }
    // Without a browser the load on tab 1 becomes visible: it ends in an error message, and no
    // exception leaves the handler.
    mNamesManager.SetPresetBrowserController(nullptr);
    EXPECT_NO_THROW(mField.OnTaskFinished(1));
    EXPECT_EQ(mController.GetMessage(), Message("The preset Browser Controller hasn't been created yet",
                                                SoundDesignerModeController::Error));
}

TEST_F(TypeaheadEditorTest, PopupRowsPaintBlackOrWhite)
{
    TypeaheadPopupMenu popup("none");
    popup.mItems = {"Cutoff"};
    for (const bool selected : {false, true})
    {
        // Cleared to transparent, so that a painted pixel can be told from one left alone.
        juce::Image image(juce::Image::ARGB, 100, 22, true);
        {
            // Scoped so that the drawing context is finished before the pixels are read.
            juce::Graphics g(image);
            popup.paintListBoxItem(0, g, 100, 22, selected);
        }
        EXPECT_EQ(image.getPixelAt(95, 2), selected ? juce::Colours::white : juce::Colours::black);
    }
    juce::Image past(juce::Image::ARGB, 100, 22, true);
    {
        juce::Graphics g(past);
        // Row 1 lies past the only item. JUCE may ask for such rows to be painted, and the row has
        // to stay transparent without reading mItems out of range.
        popup.paintListBoxItem(1, g, 100, 22, false);
    }
    EXPECT_EQ(past.getPixelAt(50, 10).getAlpha(), 0);
}

} // namespace KeystrandTest
