/*
 * Shows the current tutorial step for editing and writes the changes straight into the step held
 * by the shared TutoEditorController. Each SubstepComponent edits one text block, which it finds
 * by index, while TutoStepEditor holds the title, the list of those rows, the component and slot
 * rows, the mode buttons and the spelling warnings. Refresh goes from the controller to the
 * widgets by rebuilding the rows; the listener callbacks go the other way. Adding or removing a
 * block shifts or extends the indices, so it has to be followed by RefreshAll, which reaches this
 * editor through the controller's observer list. The controller must outlive the editor.
 */
#include "jucecorvelllib/src/tutorials/editor/TutoStepEditor.h"

#include "basictools/constants/TutorialSlots.h"
#include "basictools/constants/TutorialTextStyles.h"
#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"
#include "jucecorvelllib/src/tutorials/TutoZoneSelection.h"

#include <cmath>
#include <iterator>

namespace Corvell::JuceCorvellLib::TutoEditor
{

namespace
{

// Guards each use of mCurrentStep for editing: the controller must exist, be loaded and have a
// current step, tested in that order so that a null controller is not dereferenced.
bool HasEditedStep(const TutoEditorController* controller)
{
    return controller != nullptr && controller->mIsLoaded && controller->HasCurrentStep();
}

// Refreshes the registered views first and the controller last. The controller must not be null;
// callers check HasEditedStep beforehand.
void RefreshAll(TutoEditorController* controller)
{
    // Copied: a refreshed view may rebuild the rows, and with them the caller.
    const std::vector<TutoCompObserver*> observers = controller->mObservers;
    for (TutoCompObserver* observer : observers)
        if (observer != nullptr)
            observer->Refresh();
    controller->RefreshFromCurrentStep();
}

int TextWidth(const juce::Label& label, const juce::String& text)
{
    // Rounds up so that a fraction of a pixel does not cut the last character: 41.2 becomes 42.
    return static_cast<int>(std::ceil(label.getFont().getStringWidthFloat(text)));
}

} // namespace

// ---------------------------------------------------------------------------------------------

SubstepComponent::SubstepComponent(std::int32_t index, TutoEditorController* controller)
    : mIndex(index), mController(controller)
{
    mTextEditor.setMultiLine(true, true);
    mTextEditor.setReturnKeyStartsNewLine(true);
    mTextEditor.addListener(this);
    addAndMakeVisible(mTextEditor);

    // The style number serves both as index into the names and as the item's id, which lets
    // Refresh pass a block's stored style directly to setSelectedId.
    for (int style = kTutoStyleHeader; style <= kTutoStyleMainTitle; ++style)
        mStyleBox.addItem(juce::String(std::string(TutorialTextStyleNames[static_cast<std::size_t>(style)])), style);
    // The notification is asynchronous, so comboBoxChanged runs later from the message loop and
    // reads the id selected at that moment. For a row built by Refresh that is the style set
    // there, not this default.
    mStyleBox.setSelectedId(1, juce::sendNotificationAsync);
    mStyleBox.addListener(this);
    addAndMakeVisible(mStyleBox);

    mRemoveButton.setColour(juce::TextButton::buttonColourId, juce::Colour(0xFF8B0000));
    mRemoveButton.setLookAndFeel(&mLookAndFeel);
    mRemoveButton.addListener(this);
    addAndMakeVisible(mRemoveButton);
}

SubstepComponent::~SubstepComponent()
{
    // The look-and-feel is a member of this row, and JUCE requires that no component still uses
    // one when it is destroyed.
    mRemoveButton.setLookAndFeel(nullptr);
}

// Looks the block up anew on each call instead of keeping a pointer, because adding or erasing
// blocks can move the vector's elements. Returns null when there is no edited step or the index is
// out of range; the pointer is good until mTexts next changes.
StepText* SubstepComponent::EditedText() const
{
    if (!HasEditedStep(mController))
        return nullptr;
    std::vector<StepText>& texts = mController->mCurrentStep->mTexts;
    if (mIndex < 0 || static_cast<std::size_t>(mIndex) >= texts.size())
        return nullptr;
    return &texts[static_cast<std::size_t>(mIndex)];
}

void SubstepComponent::paint(juce::Graphics& g)
{
    g.setColour(juce::Colours::white);
}

void SubstepComponent::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // The editor takes seven eighths of the width, and the style box and remove button a sixteenth
    // each, at half height and centred. At 800 by 40 the editor is 700 wide, the box starts at x
    // 700 and the button at x 750, both 50 by 20 at y 10.
    mTextEditor.setBounds(0, 0, 7 * w / 8, h);
    mStyleBox.setBounds(7 * w / 8, h / 4, w / 16, h / 2);
    mRemoveButton.setBounds(15 * w / 16, h / 4, w / 16, h / 2);
}

void SubstepComponent::textEditorTextChanged(juce::TextEditor& editor)
{
    // The text is stored as UTF-8, which is how Refresh reads it back.
    if (StepText* text = EditedText())
        text->text = editor.getText().toStdString();
}

void SubstepComponent::comboBoxChanged(juce::ComboBox* box)
{
    const auto style = TutorialTextStyleBySelectorId.Lookup(box->getSelectedId());
    if (!style)
    {
        // Only the box's own items reach here; anything else is logged, not thrown at the host.
        CLog::Log("gui", kLogError, "[SubstepComponent::comboBoxChanged] Style not found : " + std::to_string(box->getSelectedId()));
        return;
    }
    if (StepText* text = EditedText())
        text->style = *style;
}

void SubstepComponent::buttonClicked(juce::Button* button)
{
    // This check also guarantees the non-null controller that RefreshAll needs.
    if (button != &mRemoveButton || !HasEditedStep(mController))
        return;
    std::vector<StepText>& texts = mController->mCurrentStep->mTexts;
    // Later blocks move down by one: after erasing block 1 of three, the old block 2 is block 1.
    // The remaining rows still hold their old indices until the refresh rebuilds them.
    if (mIndex >= 0 && static_cast<std::size_t>(mIndex) < texts.size())
        texts.erase(texts.begin() + mIndex);
    // The refresh deletes this row: nothing of it is used afterwards.
    RefreshAll(mController);
}

// ---------------------------------------------------------------------------------------------

TutoStepEditor::TutoStepEditor(TutoEditorController* controller) : mController(controller)
{
    mTitleLabel.setText("Step Title ", juce::dontSendNotification);
    mTitleEditor.setPasswordCharacter(0);
    mTitleEditor.addListener(this);
    // False means the viewport does not own the list, which is a member here and must not be
    // deleted twice.
    mTextListViewport.setViewedComponent(&mTextList, false);
    mTextListViewport.setScrollBarThickness(5);
    mAddTextButton.setColour(juce::TextButton::buttonColourId, juce::Colour(0xFF008000));
    mAddTextButton.setColour(juce::TextButton::buttonOnColourId, juce::Colour(0xFF008000));
    mAddTextButton.setLookAndFeel(&mLookAndFeel);
    mWarningListViewport.setViewedComponent(&mWarningList, false);
    mWarningListViewport.setScrollBarThickness(4);
    mWarningListViewport.setScrollBarsShown(true, false);
    mWarningTitle.setText("Spell warnings:", juce::dontSendNotification);
    for (juce::TextButton* toggle : { &mComponentSelectionButton, &mZonesButton })
    {
        // JUCE flips the toggle state before it calls the click listener, so buttonClicked sees
        // the new state.
        toggle->setClickingTogglesState(true);
        toggle->setColour(juce::TextButton::buttonColourId, juce::Colour(0xFF00008B));
        toggle->setLookAndFeel(&mLookAndFeel);
    }
    for (juce::Button* button :
         { static_cast<juce::Button*>(&mSavePresetButton), static_cast<juce::Button*>(&mAddTextButton),
           static_cast<juce::Button*>(&mComponentSelectionButton), static_cast<juce::Button*>(&mZonesButton),
           static_cast<juce::Button*>(&mCheckSpellButton) })
        button->addListener(this);

    for (int row = 0; row < TutoEditorController::kSwitchRowCount; ++row)
    {
        // The button and the box of a row are stored under the same key, and the loops elsewhere
        // rely on finding both.
        auto select = std::make_unique<juce::TextButton>("Select Component");
        select->setColour(juce::TextButton::buttonColourId, juce::Colour(0xFF006400));
        select->setLookAndFeel(&mLookAndFeel);
        select->setClickingTogglesState(true);
        select->addListener(this);
        addAndMakeVisible(*select);
        mSelectButtons[row] = std::move(select);

        auto box = std::make_unique<juce::ComboBox>();
        box->addListener(this);
        // The slot number is the item id, so a stored slot can be selected directly. Slots without
        // a name are not offered.
        for (const auto& [number, name] : TutorialSlotNameByNumber)
            if (!name.empty())
                box->addItem(juce::String(std::string(name)), number);
        box->setSelectedId(1, juce::sendNotificationAsync);
        // Added hidden; UpdateComponentRows shows the box once its row has a selected component.
        addChildComponent(*box);
        mSwitchBoxes[row] = std::move(box);
    }

    for (juce::Component* child :
         { static_cast<juce::Component*>(&mPresetLabel), static_cast<juce::Component*>(&mTitleLabel),
           static_cast<juce::Component*>(&mTitleEditor), static_cast<juce::Component*>(&mTextList),
           static_cast<juce::Component*>(&mTextListViewport), static_cast<juce::Component*>(&mAddTextButton),
           static_cast<juce::Component*>(&mSavePresetButton), static_cast<juce::Component*>(&mComponentSelectionButton),
           static_cast<juce::Component*>(&mWarningTitle), static_cast<juce::Component*>(&mWarningListViewport),
           static_cast<juce::Component*>(&mCheckSpellButton), static_cast<juce::Component*>(&mZonesButton),
           static_cast<juce::Component*>(&mWarningList) })
        addAndMakeVisible(*child);
    // The viewports show their lists; adding the lists above only gave them a parent first.
    mTextListViewport.setViewedComponent(&mTextList, false);
    mWarningListViewport.setViewedComponent(&mWarningList, false);

    // The controller keeps a raw pointer, which the destructor takes out again.
    if (mController != nullptr)
        mController->mObservers.push_back(this);
}

TutoStepEditor::~TutoStepEditor()
{
    if (mController != nullptr)
    {
        auto& observers = mController->mObservers;
        // The list stores base-class pointers, so the editor is cast to that type before the
        // comparison. Leaving the list comes first, so that a later RefreshAll cannot call an
        // editor that is gone.
        observers.erase(std::remove(observers.begin(), observers.end(), static_cast<TutoCompObserver*>(this)),
                        observers.end());
    }
    // A JUCE component does not delete its children, so the rows and labels created with new have
    // to be freed here.
    ClearTextRows();
    ClearWarningLabels();
    // The buttons must let go of mLookAndFeel while it still exists, so this comes before they are
    // destroyed.
    for (auto& [row, button] : mSelectButtons)
        button->setLookAndFeel(nullptr);
    mSelectButtons.clear();
    mSwitchBoxes.clear();
    for (juce::Button* button : { &mAddTextButton, &mComponentSelectionButton, &mZonesButton })
        button->setLookAndFeel(nullptr);
}

bool TutoStepEditor::HasEditedStep() const
{
    // The member's name hides the free function, so the call has to name the namespace.
    return TutoEditor::HasEditedStep(mController);
}

void TutoStepEditor::ClearTextRows()
{
    while (mTextList.getNumChildComponents() > 0)
    {
        // Takes the last child each time and detaches it before deleting it, until the count read
        // from the list is zero. Pointers to rows are invalid afterwards.
        juce::Component* row = mTextList.getChildComponent(mTextList.getNumChildComponents() - 1);
        mTextList.removeChildComponent(row);
        delete row;
    }
}

void TutoStepEditor::ClearWarningLabels()
{
    while (mWarningList.getNumChildComponents() > 0)
    {
        // The labels were created with new by the spelling check and are owned here in the same
        // way as the text rows.
        juce::Component* label = mWarningList.getChildComponent(mWarningList.getNumChildComponents() - 1);
        mWarningList.removeChildComponent(label);
        delete label;
    }
}

void TutoStepEditor::paint(juce::Graphics& g)
{
    g.fillAll(mBackgroundColour);
    g.setColour(juce::Colours::white);
}

void TutoStepEditor::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int m = mMargin;
    const int r = mRowHeight;
    const int b = mBottomBarHeight;
    const int f = mFieldWidth;
    mBottomButtonWidth = w / 6;
    const int bw = mBottomButtonWidth;
    // The text list starts below the title row, two margins, the 30 pixel select button and the 30
    // pixel slot box, plus one gap. With a margin of 10, a row height of 20 and a gap of 5 that is
    // 105.
    const int top = 2 * m + r + 60 + mTextRowGap;

    mTitleLabel.setBounds(m, 0, m + TextWidth(mTitleLabel, mTitleLabel.getText()), r);
    // Must follow the label's setBounds, because it reads the label's new width. The label starts
    // at m, so this leaves a gap of m between the two.
    mTitleEditor.setBounds(mTitleLabel.getWidth() + 2 * m, 0, f, r);
    mPresetLabel.setBounds((w - f) / 2, 0, f, r);
    mSavePresetButton.setBounds(w - f, 0, f, r);

    int k = 0;
    for (auto& [row, button] : mSelectButtons)
    {
        // Columns are an eighth of the width plus a margin apart: with w 800 and m 10 they start
        // at 20, 130 and 240. The slot box sits directly under its button.
        const int x = 2 * m + k * (w / 8 + m);
        button->setBounds(x, 2 * m + r, w / 8, 30);
        mSwitchBoxes[row]->setBounds(x, 2 * m + r + 30, w / 8, 30);
        ++k;
    }

    // Ends the text area near five sixths of the height, less two margins and the bottom bar; what
    // lies below is for the warnings.
    const int viewportHeight = static_cast<int>(static_cast<float>(h) * 0.8333333f) - 2 * m - b - top;
    mTextListViewport.setBounds(2 * m, top, w - 3 * m, viewportHeight);
    const int rows = mTextList.getNumChildComponents();
    mTextList.setBounds(2 * m, top, w - 4 * m, rows * (mTextRowHeight + mTextRowGap));
    for (int i = 0; i < rows; ++i)
        mTextList.getChildComponent(i)->setBounds(0, i * (mTextRowHeight + mTextRowGap), w - 4 * m, mTextRowHeight);

    const int v = mTextListViewport.getHeight();
    mWarningTitle.setBounds(0, m + top + v, TextWidth(mWarningTitle, "Spell warnings:"), 20);
    const int l = mWarningTitle.getWidth();
    mCheckSpellButton.setBounds(l + m, m + top + v, l, 20);
    // Since top + v is about 5h/6 - 2m - b, this height comes to about h/6 - 20, or roughly 80 at
    // a height of 600.
    mWarningListViewport.setBounds(0, m + 20 + top + v, w - 2 * m, h - 2 * m - b - (top + v) - 20);
    const int labels = mWarningList.getNumChildComponents();
    mWarningList.setBounds(0, 20 + top + v + m, w, labels * mWarningRowHeight);
    for (int i = 0; i < labels; ++i)
        mWarningList.getChildComponent(i)->setBounds(0, i * mWarningRowHeight, w - 4 * m, mWarningRowHeight);

    mAddTextButton.setBounds(0, h - b, bw, b);
    mComponentSelectionButton.setBounds(w - 2 * bw, h - b, bw, b);
    mZonesButton.setBounds(w - bw, h - b, bw, b);
}

void TutoStepEditor::Refresh()
{
    ClearTextRows();
    const bool hasStep = mController != nullptr && mController->HasCurrentStep();
    if (hasStep)
    {
        // The loop walks a copy, so it does not depend on mTexts while the rows are being filled.
        const std::vector<StepText> texts = mController->mCurrentStep->mTexts;
        for (std::size_t k = 0; k < texts.size(); ++k)
        {
            // The row belongs to mTextList until ClearTextRows deletes it. Its index k is what
            // EditedText uses to find the block again.
            auto* row = new SubstepComponent(static_cast<std::int32_t>(k), mController);
            // Sent on purpose: the row writes the same text back into its block.
            row->mTextEditor.setText(juce::String::fromUTF8(texts[k].text.c_str()), true);
            row->mStyleBox.setSelectedId(texts[k].style, juce::sendNotificationAsync);
            row->setSize(getWidth(), mTextRowHeight);
            row->setName("Substep " + juce::String(static_cast<int>(k)));
            row->setVisible(true);
            mTextList.addAndMakeVisible(row);
        }
    }
    // The number of rows has changed, so the list height and row positions are worked out again.
    // This also runs without a controller, when the list has just been emptied.
    resized();

    if (mController == nullptr)
        return;
    const bool anyStep = !mController->mSteps.empty();
    juce::String title = anyStep && hasStep ? juce::String::fromUTF8(mController->mCurrentStep->mTitle.c_str())
                                            : mController->mEmptyStepText;
    // Line breaks are dropped because the title is edited as a single line.
    title = title.removeCharacters("\r").removeCharacters("\n");
    mTitleEditor.setText(title, true);

    // Counts from the first step up to the current one, starting at 1: the second step gives 2,
    // and an empty tutorial also shows 1.
    int position = 1;
    for (auto it = mController->mSteps.begin(); it != mController->mCurrentStep && it != mController->mSteps.end(); ++it)
        ++position;
    mTitleLabel.setText("Step " + juce::String(position) + " title ", juce::sendNotification);

    const juce::String preset = anyStep && hasStep ? juce::String::fromUTF8(mController->mCurrentStep->mPreset.c_str())
                                                   : mController->mEmptyStepText;
    // A step without a preset gets a blank label rather than the bare prefix.
    mPresetLabel.setText(preset.isNotEmpty() ? "Preload preset: " + preset : juce::String(), juce::sendNotification);

    UpdateComponentRows();
}

void TutoStepEditor::UpdateComponentRows()
{
    if (mController == nullptr)
        return;
    for (auto& [row, button] : mSelectButtons)
    {
        juce::ComboBox& box = *mSwitchBoxes[row];
        if (DeclarativeUI::SmartComponent* component = mController->GetSelectedComponent(row))
        {
            const auto entry = mController->mSwitchRows.find(row);
            // A component with no stored switch entry starts at slot 1.
            const int slot = entry != mController->mSwitchRows.end() ? entry->second->slot : 1;
            button->setButtonText(component->getName());
            box.setVisible(true);
            // If this changes the selection, comboBoxChanged runs later and passes the slot to
            // SetComponentSwitch. The default of 1 can thus become stored data, not just something
            // shown.
            box.setSelectedId(slot, juce::sendNotificationAsync);
        }
        else
        {
            button->setButtonText("Select Component");
            box.setVisible(false);
        }
    }
}

// Copies the zone selection into the edited step, if both exist, and puts the zones button back to
// its off state. It runs when a second click ends zone editing and also when row or component
// selection takes over.
void TutoStepEditor::StoreZones()
{
    if (HasEditedStep() && mController->mZoneSelection != nullptr)
        mController->mCurrentStep->mZones = mController->mZoneSelection->zones;
    mZonesButton.setButtonText("Zones Selection");
    // Sending a notification here would count as a click and call buttonClicked again.
    mZonesButton.setToggleState(false, juce::dontSendNotification);
}

void TutoStepEditor::buttonClicked(juce::Button* button)
{
    if (mController == nullptr)
        return;
    for (auto& [row, select] : mSelectButtons)
    {
        if (select.get() != button)
        {
            // Keeps the select buttons exclusive, so at most one of them stays on.
            select->setToggleState(false, juce::dontSendNotification);
            continue;
        }
        // The old mSelectedRow has to be compared before it is overwritten below. Clicking row 2
        // from another mode enters row mode, clicking row 2 again leaves it, and clicking row 1
        // instead stays in row mode and switches the row.
        if (mController->mEditMode != TutoEditorController::kEditRow)
            mController->mEditMode = TutoEditorController::kEditRow;
        else if (mController->mSelectedRow == row)
            mController->mEditMode = TutoEditorController::kEditNone;
        mController->mSelectedRow = row;
        mController->ApplyEditMode();
        mComponentSelectionButton.setToggleState(false, juce::dontSendNotification);
        StoreZones();
        UpdateComponentRows();
    }

    if (button == &mAddTextButton)
    {
        if (HasEditedStep())
        {
            // The new block goes last, empty and in header style. RefreshAll then gives it a row,
            // since this editor is one of the observers.
            mController->mCurrentStep->mTexts.push_back({ std::string(), kTutoStyleHeader });
            RefreshAll(mController);
        }
        Refresh();
    }
    else if (button == &mComponentSelectionButton)
    {
        // A second click while already in this mode switches editing off.
        mController->mEditMode = mController->mEditMode != TutoEditorController::kEditComponents
                                     ? TutoEditorController::kEditComponents
                                     : TutoEditorController::kEditNone;
        mController->mSelectedRow = 0;
        mController->ApplyEditMode();
        for (auto& [row, select] : mSelectButtons)
            select->setToggleState(false, juce::dontSendNotification);
        UpdateComponentRows();
        StoreZones();
    }
    else if (button == &mSavePresetButton)
    {
        mController->SaveStateAsPreloadedPreset();
        // Reads the step again so that the preset label shows its present mPreset.
        Refresh();
    }
    else if (button == &mZonesButton)
    {
        // This is the state after the click: true means zone editing begins and the button now
        // offers to save, false means the selection is to be stored.
        const bool on = mZonesButton.getToggleState();
        mController->mEditMode = mController->mEditMode == TutoEditorController::kEditZones
                                     ? TutoEditorController::kEditNone
                                     : TutoEditorController::kEditZones;
        mController->mSelectedRow = 0;
        mController->ApplyEditMode();
        if (on)
        {
            mZonesButton.setButtonText("Save Zones");
            mComponentSelectionButton.setToggleState(false, juce::dontSendNotification);
            for (auto& [row, select] : mSelectButtons)
                select->setToggleState(false, juce::dontSendNotification);
            UpdateComponentRows();
        }
        else
        {
            StoreZones();
        }
    }
    else if (button == &mCheckSpellButton)
    {
        // Cleared once before the loop, because the rows are checked one by one and the list is
        // read only afterwards. The text checked is what the row editors show at this moment.
        mController->mSpellWarnings.clear();
        for (int i = 0; i < mTextList.getNumChildComponents(); ++i)
            if (auto* row = dynamic_cast<SubstepComponent*>(mTextList.getChildComponent(i)))
                mController->CheckSpelling(row->mTextEditor.getText());
        ClearWarningLabels();
        for (const std::string& warning : mController->mSpellWarnings)
        {
            auto* label = new juce::Label({}, juce::String::fromUTF8(warning.c_str()));
            label->setFont(juce::Font(static_cast<float>(mWarningRowHeight), juce::Font::plain));
            label->setVisible(true);
            // The list holds the label until ClearWarningLabels deletes it.
            mWarningList.addAndMakeVisible(label);
        }
        // The new labels have no bounds yet; resized stacks them and sets the list's height to
        // match their number.
        resized();
        repaint();
    }
}

void TutoStepEditor::textEditorTextChanged(juce::TextEditor& editor)
{
    if (&editor != &mTitleEditor || mController == nullptr)
        return;
    const std::string text = editor.getText().toStdString();
    // One character outside the allowed set rejects the whole title. An empty title passes, as
    // there is nothing in it to find.
    if (text.find_first_not_of(AllowedNameCharacters) != std::string::npos)
    {
        // False suppresses the change message, so the warning text is not itself taken for a
        // title. The step keeps the last title that was accepted.
        mTitleEditor.setText(kWrongTitleText, false);
        return;
    }
    if (!HasEditedStep())
        return;
    StepController& step = *mController->mCurrentStep;
    // With a document the step is given it along with the title; without one just the field is
    // set.
    if (mController->mDocument != nullptr)
        step.SetTitle(text, *mController->mDocument);
    else
        step.mTitle = text;
}

void TutoStepEditor::comboBoxChanged(juce::ComboBox* box)
{
    if (mController == nullptr)
        return;
    for (auto& [row, switchBox] : mSwitchBoxes)
    {
        if (switchBox.get() != box)
            continue;
        DeclarativeUI::SmartComponent* component = mController->GetSelectedComponent(row);
        // Id 0 is JUCE's value for no selection. A row whose component has been deselected also
        // stops here, so a late asynchronous notification changes nothing.
        if (component == nullptr || box->getSelectedId() == 0 || box->getText().isEmpty())
            return;
        const std::string name = component->getName().toStdString();
        // The component's earlier entry is dropped before SetComponentSwitch is given the new
        // slot.
        if (HasEditedStep())
            mController->mCurrentStep->mSwitchSlots.erase(name);
        const std::string text = box->getText().toStdString();
        // The item texts came from TutorialSlotNameByNumber, so the lookup by name turns the
        // chosen text back into its slot number.
        const auto slot = TutorialSlotNumberByName.Lookup(text);
        if (!slot)
        {
            // Only the box's own items reach here; anything else is logged, not thrown at the host.
            CLog::Log("gui", kLogError, "[TutoStepEditor::comboBoxChanged] slot not found : " + text);
            return;
        }
        mController->SetComponentSwitch(name, *slot);
        return;
    }
}

} // namespace Corvell::JuceCorvellLib::TutoEditor
