/*
 * Presents all findings of one validation issue as a collapsible list with a header, a count and,
 * where repairs are possible, buttons to fix one or all. The group is the list box's model: it
 * hands out one line component per visible row, and each line holds a label that selects the row
 * or loads the preset. Repairs go from the buttons through the group to the controller, which does
 * the fixing and saving and is told when the work is over. Group height is computed from the
 * number of records and changes when the list is folded.
 */
#include "jucecorvelllib/src/debug/SoundDesignManager/GroupPresetToValidate.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/debug/SoundDesignManager/GuardedCall.h"
#include "jucecorvelllib/src/debug/SoundDesignManager/TabPresetValidator.h"
#include "jucecorvelllib/src/debug/SoundDesignerModeController.h"
#include "jucecorvelllib/src/debug/ValidationIssueTexts.h"

namespace Corvell::JuceCorvellLib::SoundDesignManager
{

// ---------------------------------------------------------------------------------------------
// Label

CustomLabelListener::CustomLabelListener(GroupPresetToValidate& group, int row, std::string filePath)
    : mGroup(group), mRow(row), mFilePath(std::move(filePath))
{
    // With editing off, a double click is free to load the preset in mouseDown.
    setEditable(false, false, false);
}

void CustomLabelListener::mouseDown(const juce::MouseEvent& event)
{
    // The label covers the row and receives the click itself, so it has to pass the selection on
    // to the list.
    mGroup.GetList().selectRowsBasedOnModifierKeys(mRow, event.mods, false);
    if (event.getNumberOfClicks() != 2)
        return;
    SoundDesignerModeController* controller = mGroup.GetController();
    IPresetManager* manager = controller != nullptr ? controller->GetPresetManager() : nullptr;
    PresetBrowserController* browser = manager != nullptr ? manager->FindPresetBrowserController() : nullptr;
    if (browser == nullptr)
    {
        // Raising here would leave a mouse callback of the host's window.
        CORVELL_LOG_ERROR("gui", kNoBrowserController);
        return;
    }
    browser->LoadPresetFromPath(0, 0, mFilePath, 3);
}

// ---------------------------------------------------------------------------------------------
// Line

LinePresetToValidate::LinePresetToValidate(const PresetValidationIssue& record, GroupPresetToValidate& group,
                                           bool fixable, int row)
    : mRecord(record), mGroup(group), mFixable(fixable), mLabel(group, row, record.mFilePath)
{
    mLabel.setText(juce::String::fromUTF8(record.mDetail.c_str()), juce::dontSendNotification);
    mLabel.setColour(juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible(mLabel);
    // The choice is made once per line: Update does not revisit it, which works because the group
    // settles its own flag in its constructor.
    if (mFixable)
    {
        mFixButton.setColour(juce::TextButton::buttonColourId, juce::Colour(kNeutralButton));
        mFixButton.setColour(juce::TextButton::textColourOffId, juce::Colours::white);
        mFixButton.setLookAndFeel(&mLookAndFeel);
        mFixButton.addListener(this);
        addAndMakeVisible(mFixButton);
    }
}

LinePresetToValidate::~LinePresetToValidate()
{
    mFixButton.setLookAndFeel(nullptr);
}

void LinePresetToValidate::Update(const PresetValidationIssue& record, int row)
{
    // The line keeps its own copy of the record, so a reused line must replace it together with
    // the text, row and path; otherwise its button would fix the finding shown there before.
    mRecord = record;
    mLabel.setText(juce::String::fromUTF8(record.mDetail.c_str()), juce::dontSendNotification);
    mLabel.SetRow(row);
    mLabel.SetFilePath(record.mFilePath);
}

void LinePresetToValidate::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    mLabel.setBounds(0, 0, w, h);
    // The button lies over the right end of the label, which spans the full width. At height 32 it
    // starts at 2 and is 28 high, leaving 2 pixels above and below.
    if (mFixable)
        mFixButton.setBounds(w - static_cast<int>(kFixButtonWidth), h / 16, static_cast<int>(kFixButtonWidth),
                             h - h / 8);
}

void LinePresetToValidate::buttonClicked(juce::Button* button)
{
    if (button == &mFixButton)
        mGroup.FixOne(mRecord);
}

// ---------------------------------------------------------------------------------------------
// Group

GroupPresetToValidate::GroupPresetToValidate(const int& code, std::vector<PresetValidationIssue> records,
                                             bool fixable, SoundDesignerModeController* controller, float width,
                                             float maxHeight, TabPresetValidator* owner)
    : mRecords(std::move(records)), mOwner(owner), mCode(code), mFixable(fixable), mController(controller),
      mList({}, this)
{
    std::string message(GetValidationIssueMessage(code));
    if (message.empty())
    {
        // Every code the checks record has a text; a new one without shows its number.
        CORVELL_LOG_ERROR("gui", "No message for validation issue ", code);
        message = "Issue " + std::to_string(code);
    }
    const std::string_view fix = GetValidationFixDescription(code);
    if (!fix.empty())
        mHelpText = "[HELP] " + std::string(fix);

    IPresetManager* manager = controller != nullptr ? controller->GetPresetManager() : nullptr;
    // Repairs need a preset manager that has a sound design mode file. This is decided before the
    // list builds its rows, since each line receives the flag when it is created.
    if (mFixable && (manager == nullptr || !manager->HasSoundDesignModeFile()))
        mFixable = false;
    mOffersFixAll = mFixable && !mRecords.empty();
    if (mOffersFixAll)
    {
        mFixAllButton.addListener(this);
        // Being a mouse listener on the button lets the group show the help text on hover; the
        // destructor removes it again.
        mFixAllButton.addMouseListener(this, false);
        mFixAllButton.setName(juce::String::fromUTF8(message.c_str()));
        mFixAllButton.setColour(juce::TextButton::buttonColourId, juce::Colour(kActionButton));
        mFixAllButton.setColour(juce::TextButton::textColourOffId, juce::Colours::white);
        mFixAllButton.setLookAndFeel(&mLookAndFeel);
        addAndMakeVisible(mFixAllButton);
    }

    mToggle.setLookAndFeel(&mLookAndFeel);
    mToggle.addListener(this);
    addAndMakeVisible(mToggle);

    mTitle.setFont(juce::Font(static_cast<float>(kHeaderHeight), juce::Font::plain));
    mTitle.setColour(juce::Label::textColourId, juce::Colours::white);
    // For a code without a text, say 7 with three records, the title reads "Issue 7 (3) ".
    mTitle.setText(juce::String::fromUTF8((message + " (" + std::to_string(mRecords.size()) + ") ").c_str()),
                   juce::dontSendNotification);
    addAndMakeVisible(mTitle);

    addAndMakeVisible(mList);
    mList.setColour(juce::ListBox::outlineColourId, juce::Colour(0xFF808080));
    mList.setColour(juce::ListBox::backgroundColourId, juce::Colour::fromString("FF27272d"));
    mList.setOutlineThickness(1);
    mList.setMultipleSelectionEnabled(false);
    mList.setRowHeight(kRowHeight);
    mList.updateContent();
    if (juce::Viewport* viewport = mList.getViewport())
        viewport->setScrollBarThickness(10);

    const int listHeight = static_cast<int>(mRecords.size()) * kRowHeight;
    // A list that reaches maxHeight gets half of it plus the margin and scrolls: a limit of 600
    // gives 300 plus kBottomMargin. A shorter list is shown whole beneath its header.
    const int height = static_cast<float>(listHeight) >= maxHeight
                           ? kBottomMargin + static_cast<int>(maxHeight / 2.0f)
                           : listHeight + kHeaderHeight + kBottomMargin;
    // Setting the size triggers resized, so it comes after the children and records are in place.
    setSize(static_cast<int>(width) - 20, height);
}

GroupPresetToValidate::~GroupPresetToValidate()
{
    // The list calls its model through a plain pointer, so it is detached before the group goes
    // away.
    mList.setModel(nullptr);
    mFixAllButton.removeMouseListener(this);
    mFixAllButton.setLookAndFeel(nullptr);
    mToggle.setLookAndFeel(nullptr);
}

void GroupPresetToValidate::FixAll()
{
    if (mController == nullptr || mController->RefuseWhileBusy())
        return;
    SoundDesignerModeController& controller = *mController;
    GuardedCall(controller, [this, &controller] {
        // Only what was repaired and saved counts as fixed.
        std::size_t fixed = 0;
        // Saving is tried only after a successful repair, and both must succeed to count. Of five
        // records, one failed repair and one failed save leave 3 fixed and 2 failed.
        for (PresetValidationIssue& record : mRecords)
            if (controller.FixIssue(record) && controller.SaveFixedPreset(record, false))
                ++fixed;
        const std::size_t failed = mRecords.size() - fixed;
        if (failed == 0)
            controller.SetMessage(SoundDesignerModeController::Success, "Fixed " + std::to_string(fixed) + " Presets");
        else
            controller.SetMessage(SoundDesignerModeController::Error, "Fixed " + std::to_string(fixed) + " Presets, "
                                                                          + std::to_string(failed) + " could not be fixed");
        controller.RefreshInfoBar();
        // Comes last, once the counts and the message are complete; nothing of the group is used
        // in the lambda after it.
        controller.NotifyTaskFinished();
    });
}

void GroupPresetToValidate::FixOne(PresetValidationIssue& record)
{
    if (mController == nullptr || mController->RefuseWhileBusy())
        return;
    SoundDesignerModeController& controller = *mController;
    GuardedCall(controller, [&controller, &record] {
        if (controller.FixIssue(record))
        {
            // Ends here without setting a message or notifying, unlike the failure path below and
            // FixAll, which passes false and reports once for the whole batch.
            controller.SaveFixedPreset(record, true);
            return;
        }
        // A repair that did not reach its goal is not saved, and the finding stays.
        controller.SetMessage(SoundDesignerModeController::Error, "Error when trying to fix " + record.mPreset.mId.mName);
        controller.RefreshInfoBar();
        controller.NotifyTaskFinished();
    });
}

void GroupPresetToValidate::mouseEnter(const juce::MouseEvent& event)
{
    // The group's own mouse events arrive here too, so the source is checked; only the pointer
    // entering the button brings up the help text.
    if (event.eventComponent != &mFixAllButton || mHelpText.empty() || mController == nullptr)
        return;
    if (ISoundDesignerInfoBar* bar = mController->GetInfoBar())
        bar->ShowHelpText(mHelpText);
}

void GroupPresetToValidate::mouseExit(const juce::MouseEvent& event)
{
    if (event.eventComponent != &mFixAllButton || mHelpText.empty() || mController == nullptr)
        return;
    if (ISoundDesignerInfoBar* bar = mController->GetInfoBar())
        bar->EndHelpText();
}

void GroupPresetToValidate::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    mToggle.setBounds(0, 4, kIndent, kIndent);
    mFixAllButton.setBounds(w - kFixAllWidth, 0, kFixAllWidth, kHeaderHeight);
    mTitle.setBounds(kIndent, 0, w - 80, kHeaderHeight);
    const int rows = static_cast<int>(mRecords.size());
    // The 2 extra pixels equal the outline of 1 above and below the rows. The height is cut to the
    // space under the header, and the list scrolls the rest.
    mList.setBounds(kIndent, kHeaderHeight, w - kIndent, std::min(h - kHeaderHeight, rows * kRowHeight + 2));
}

int GroupPresetToValidate::getNumRows()
{
    return static_cast<int>(mRecords.size());
}

void GroupPresetToValidate::paintListBoxItem(int rowNumber, juce::Graphics& g, int width, int height,
                                             bool rowIsSelected)
{
    (void) rowNumber;
    // Only the background is drawn here; the text belongs to the line's label, which turns black
    // on this white in refreshComponentForRow.
    if (rowIsSelected)
    {
        g.setColour(juce::Colours::white);
        g.fillRect(0, 0, width, height);
    }
}

juce::Component* GroupPresetToValidate::refreshComponentForRow(int rowNumber, bool isRowSelected,
                                                               juce::Component* existingComponentToUpdate)
{
    // The list box gives up ownership of the component it passes in, so it must be either returned
    // or deleted. Rows past the end, which the list may ask for when it is taller than its
    // content, have no component.
    if (rowNumber < 0 || rowNumber >= static_cast<int>(mRecords.size()))
    {
        delete existingComponentToUpdate;
        return nullptr;
    }
    // A null or foreign component gives null here and is replaced by a new line; deleting null
    // does nothing.
    auto* line = dynamic_cast<LinePresetToValidate*>(existingComponentToUpdate);
    if (line != nullptr)
        line->Update(mRecords[static_cast<std::size_t>(rowNumber)], rowNumber);
    else
    {
        delete existingComponentToUpdate;
        line = new LinePresetToValidate(mRecords[static_cast<std::size_t>(rowNumber)], *this, mFixable, rowNumber);
    }
    line->GetLabel().setColour(juce::Label::textColourId, isRowSelected ? juce::Colours::black : juce::Colours::white);
    // The list itself allows one selected row; telling the owner which group holds it extends that
    // rule beyond this list.
    if (isRowSelected && mOwner != nullptr)
        mOwner->DeselectOtherGroups(this);
    return line;
}

void GroupPresetToValidate::buttonClicked(juce::Button* button)
{
    if (button == &mFixAllButton)
    {
        FixAll();
        return;
    }
    if (button != &mToggle)
        return;
    const int w = getWidth();
    const int rows = static_cast<int>(mRecords.size());
    // Stored while the list is still open, because a folded group is only kHeaderHeight high and
    // the open height could not be read back from it.
    if (mList.isVisible())
        mSavedHeight = getHeight();
    mList.setVisible(!mList.isVisible());
    int height = kHeaderHeight;
    if (mList.isVisible())
    {
        if (rows * kRowHeight >= getHeight() - 30)
        {
            mList.setBounds(kIndent, kHeaderHeight, w - kIndent, mSavedHeight - 30);
            height = mSavedHeight;
        }
        else
        {
            mList.setBounds(kIndent, kHeaderHeight, w - kIndent, rows * kRowHeight);
            height = rows * kRowHeight + 30;
        }
    }
    else
        mList.setBounds(kIndent, kHeaderHeight, 0, 0);
    // When the size changes this runs resized, which lays out the list again for the new height.
    setBounds(getX(), getY(), w, height);
    // Called after the new bounds are set, so that the callback can read the final height.
    if (mOnSizeChanged)
        mOnSizeChanged();
    repaint();
}

} // namespace Corvell::JuceCorvellLib::SoundDesignManager
