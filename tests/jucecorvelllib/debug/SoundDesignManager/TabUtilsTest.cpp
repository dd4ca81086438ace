/*
 * Drives the utility tab's controls and reads the outcome from the widgets and from the
 * controller's task state and message. Each test builds its own page, and those that need presets
 * call StartPack first, because the designer list is filled when the page is constructed. Clicks
 * and selection changes are delivered synchronously, so the result can be checked on the next
 * line. Tests that start a task wait for its end before they return.
 */
#include "jucecorvelllib/src/debug/SoundDesignManager/TabUtils.h"

#include "tests/jucecorvelllib/debug/SoundDesignManager/SoundDesignViewsSupport.h"

#include <gtest/gtest.h>

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::SoundDesignManager;

namespace
{
class TabUtilsTest : public SoundDesignFixture
{
protected:
    // Kept apart from SetUp because some tests need a controller without a browser. The presets
    // have different designers, and the one by "Bea Calder" is written first, so a list in writing
    // order would differ from the sorted one.
    void StartPack()
    {
        PresetData other = MakePreset("Soft Keys");
        other.mId.mSoundDesigner = "Bea Calder";
        WritePreset(other);
        WritePreset(MakePreset("Bright Keys"));
        StartBrowser();
        ASSERT_TRUE(mController.LoadPack(kPack));
    }

    SoundDesignerModeController mController{&mManager, 82};
};
} // namespace

TEST_F(TabUtilsTest, RowsFollowTheHeightAndColumnsTheWidth)
{
    TabUtils page(mController);
    // At 600 by 320 a column is 60 wide, a tenth of the width, and a row is 10 high, a 32nd of the
    // height. Macro buttons are half a column wide and start at 150 plus 30 for each index: number
    // 2 at 210, number 4 at 270. The parameter label is 14 high instead of 10, which is why the
    // rows below it sit at 134, 174 and 194.
    page.setSize(600, 320);
    const struct
    {
        const char* label;
        juce::Component* component;
        juce::Rectangle<int> bounds;
    } cases[] = {
        {"affix label", &page.mAffixLabel, {0, 0, 120, 10}},
        {"affix editor", &page.mAffixEditor, {120, 0, 180, 10}},
        {"affix position", &page.mAffixPositionBox, {300, 0, 120, 10}},
        {"affix OK", &page.mAffixButton, {540, 0, 60, 10}},
        {"format", &page.mFormatNameButton, {300, 20, 60, 10}},
        {"instrument", &page.mInstrumentBox, {300, 40, 240, 10}},
        {"reset macros", &page.mResetMacrosLabel, {10, 80, 150, 10}},
        {"reset macro 2", &page.mResetMacroButtons[2], {210, 80, 30, 10}},
        {"rename macro 4", &page.mRenameMacroButtons[4], {270, 100, 30, 10}},
        {"parameter label", &page.mParameterLabel, {0, 120, 600, 14}},
        {"check", &page.mCheckButton, {0, 134, 60, 10}},
        {"parameter", &page.mParameterEditor, {60, 134, 120, 10}},
        {"reset RL", &page.mResetResultListButton, {480, 134, 60, 10}},
        {"variation", &page.mVariationLabel, {0, 174, 120, 10}},
        {"designers", &page.mDesignerBox, {120, 194, 120, 10}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.component->getBounds(), c.bounds) << c.label;

    // An eighth of 320 is 40, and the line is drawn on the pixel row just above, at 39.
    EXPECT_EQ(PixelOf(page, 300, 40 - 1), juce::Colours::white) << "the line at an eighth of the height";
    EXPECT_EQ(PixelOf(page, 300, 60), juce::Colour::fromString("FF27272d"));
}

TEST_F(TabUtilsTest, ControlsStartWithTheirItems)
{
    TabUtils page(mController);
    EXPECT_EQ(page.mAffixPositionBox.getText(), "Prefix");
    EXPECT_EQ(page.mAffixActionBox.getText(), "Add");
    EXPECT_EQ(page.mOperatorBox.getText(), "==");
    EXPECT_EQ(page.mOperatorBox.getNumItems(), 8);
    EXPECT_EQ(page.mInstrumentBox.getText(), "") << "entry 0 has no name, so the box shows its hint";
    EXPECT_EQ(page.mInstrumentBox.getTextWhenNothingSelected(), "Instrument");
    // Item ids are the instrument's table index plus one, because a combo box keeps id 0 for
    // "nothing selected". Entry 0 is left out of the list, so the first item is instrument 1 with
    // id 2.
    EXPECT_EQ(page.mInstrumentBox.getItemId(0), 2);
    EXPECT_EQ(page.mInstrumentBox.getItemText(0), juce::String(GetInstrumentTableName(1)));
    // Index 0 acts on all macros, so the numbers on the other buttons equal their index.
    EXPECT_EQ(page.mResetMacroButtons[0].getButtonText(), "All");
    EXPECT_EQ(page.mRenameMacroButtons[4].getButtonText(), "4");
    EXPECT_EQ(page.mResetResultListButton.findColour(juce::TextButton::buttonColourId), juce::Colour(0xFFFFA500));
    // The product's instrument is no effect with hidden variations: no variation row.
    EXPECT_FALSE(TabUtils::OffersVariationRow());
    EXPECT_FALSE(page.mVariationBox.isVisible());
    EXPECT_FALSE(page.mConvertToVariationButton.isVisible());
    EXPECT_EQ(page.mDesignerBox.getNumItems(), 1) << "no database yet: \"ALL\" alone";
}

TEST_F(TabUtilsTest, SetOperatorsLiftTheValueRestrictionAndGetOperatorsRestoreIt)
{
    TabUtils page(mController);
    juce::TextEditor& value = page.mValueEditor;
    // Inserting at the caret passes through the editor's input filter as typing does, so the
    // letter is dropped and "1.5" remains.
    value.insertTextAtCaret("1a.5");
    EXPECT_EQ(value.getText(), "1.5");

    // Ids 7 and 8 are the two SET operators. The synchronous notification makes the page change
    // the button and the filter before the next line runs.
    page.mOperatorBox.setSelectedId(7, juce::sendNotificationSync);
    EXPECT_EQ(page.mGetSetButton.getButtonText(), "SET");
    value.insertTextAtCaret("abc, longer than ten");
    EXPECT_EQ(value.getText(), "1.5abc, longer than ten");

    page.mOperatorBox.setSelectedId(8, juce::sendNotificationSync);
    EXPECT_EQ(page.mGetSetButton.getButtonText(), "SET");

    page.mOperatorBox.setSelectedId(2, juce::sendNotificationSync);
    EXPECT_EQ(page.mGetSetButton.getButtonText(), "GET");
    // The filter acts on new input only, so switching back to a GET operator does not clean up
    // what is already in the editor.
    EXPECT_EQ(value.getText(), "1.5abc, longer than ten") << "typed text stays";
    value.setText({});
    // The letter is removed first and the remaining eleven digits are then cut to ten, so the last
    // 1 is lost.
    value.insertTextAtCaret("x12345678901");
    EXPECT_EQ(value.getText(), "1234567890");
}

TEST_F(TabUtilsTest, AGetComparisonNeedsAWholeNumber)
{
    StartPack();
    TabUtils page(mController);
    // A parameter is filled in, so that the value alone can be the reason for a refusal.
    page.mParameterEditor.GetEditor().setText("Volume", false);
    page.mOperatorBox.setSelectedId(2, juce::sendNotificationSync);
    // These consist only of characters the editor lets through, or of none, so the input filter
    // cannot stop them and the click has to check the value itself.
    for (const char* text : {"", ".", "1.2.3"})
    {
        page.mValueEditor.setText(text, false);
        page.buttonClicked(&page.mGetSetButton);
        EXPECT_EQ(mController.GetMessage(), Message("Wrong value", SoundDesignerModeController::Error)) << text;
        EXPECT_EQ(mController.GetTaskState(), SoundDesignerModeController::Idle) << text;
    }
    // Here "whole" means complete, not an integer: 0.5 is accepted and starts the task.
    page.mValueEditor.setText("0.5", false);
    page.buttonClicked(&page.mGetSetButton);
    EXPECT_NE(mController.GetTaskState(), SoundDesignerModeController::Idle);
    ASSERT_TRUE(WaitForTask(mController));
}

TEST_F(TabUtilsTest, BrowserActionsWithoutABrowserSaySo)
{
    TabUtils page(mController);
    // A valid value lets the GET click pass the value check and reach the one for the browser;
    // StartPack is deliberately not called.
    page.mValueEditor.setText("0.5", false);
    for (juce::Button* button : {static_cast<juce::Button*>(&page.mGetSetButton),
                                 static_cast<juce::Button*>(&page.mResetResultListButton)})
    {
        // The message is overwritten before each click, so the second button cannot pass on the
        // text left by the first.
        mController.SetMessage(SoundDesignerModeController::Info, "before");
        EXPECT_NO_THROW(page.buttonClicked(button));
        EXPECT_EQ(mController.GetMessage(), Message("The preset Browser Controller hasn't been created yet",
                                                    SoundDesignerModeController::Error));
        EXPECT_EQ(mController.GetTaskState(), SoundDesignerModeController::Idle);
    }
}

TEST_F(TabUtilsTest, CheckReportsWhetherThePresetsShareTheirInstrument)
{
    StartPack();
    TabUtils page(mController);
    page.buttonClicked(&page.mCheckButton);
    EXPECT_TRUE(mController.IsInstrumentChecked());
    EXPECT_EQ(mController.GetMessage(),
              Message("All presets shared the same instrument", SoundDesignerModeController::Success));
}

TEST_F(TabUtilsTest, DesignersAreListedOnceInByteOrderAndChoosingOneFilters)
{
    StartPack();
    TabUtils page(mController);
    // "ALL" comes first with id 1, followed by one entry for each designer with ids from 2.
    // Nothing is selected at the start, which is why the selected id is 0.
    ASSERT_EQ(page.mDesignerBox.getNumItems(), 3);
    EXPECT_EQ(page.mDesignerBox.getItemText(0), "ALL");
    EXPECT_EQ(page.mDesignerBox.getItemText(1), "Adair Amsel");
    EXPECT_EQ(page.mDesignerBox.getItemId(1), 2);
    EXPECT_EQ(page.mDesignerBox.getItemText(2), "Bea Calder");
    EXPECT_EQ(page.mDesignerBox.getSelectedId(), 0);

    // Choosing "ALL" counts as a choice too and starts a task, just as a name would.
    page.mDesignerBox.setSelectedId(1, juce::sendNotificationSync);
    EXPECT_NE(mController.GetTaskState(), SoundDesignerModeController::Idle);
    ASSERT_TRUE(WaitForTask(mController));
}

TEST_F(TabUtilsTest, SetWithNoInstrumentChosenStartsNothing)
{
    StartPack();
    TabUtils page(mController);
    // The instrument box still shows its hint, so there is no instrument to apply and the click
    // must leave the controller idle.
    page.buttonClicked(&page.mSetInstrumentButton);
    EXPECT_EQ(mController.GetTaskState(), SoundDesignerModeController::Idle);
}

TEST_F(TabUtilsTest, AClickWhileATaskRunsIsRefused)
{
    StartPack();
    TabUtils page(mController);
    HeldTask task;
    task.Start(mController);
    page.buttonClicked(&page.mFormatNameButton);
    EXPECT_EQ(mController.GetMessage(), Message("A task is running. Wait or cancel it", SoundDesignerModeController::Warning));
    // The held task ends only after this call, so waiting first would not succeed.
    task.Release();
    ASSERT_TRUE(WaitForTask(mController));
}

} // namespace KeystrandTest
