#pragma once

#include "jucecorvelllib/src/tutorials/editor/TELookAndFeel.h"
#include "jucecorvelllib/src/tutorials/editor/TutoEditorController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <map>
#include <memory>

namespace Corvell::JuceCorvellLib::TutoEditor
{

/** One text block of the current step: its text, its style and a remove button. Writes every
    edit straight into the step. */
class SubstepComponent : public juce::Component,
                         public juce::Button::Listener,
                         public juce::TextEditor::Listener,
                         public juce::ComboBox::Listener,
                         public TutoCompObserver
{
public:
    SubstepComponent(std::int32_t index, TutoEditorController* controller);
    ~SubstepComponent() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void textEditorTextChanged(juce::TextEditor& editor) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void Refresh() override {}

    TELookAndFeel mLookAndFeel;
    std::int32_t mIndex;
    juce::TextEditor mTextEditor;
    juce::ComboBox mStyleBox;
    juce::TextButton mRemoveButton { "Remove" };
    TutoEditorController* mController;

private:
    /** The step's text block of this row, or null when there is none to edit. */
    StepText* EditedText() const;
};

/** The tutorial editor's panel for the current step: title, preload preset, text blocks, the
    six switched components and the zones, and the spell warnings. It keeps no copy of the
    step; the controller refreshes it after every change. */
class TutoStepEditor : public juce::Component,
                       public juce::Button::Listener,
                       public juce::TextEditor::Listener,
                       public juce::ComboBox::Listener,
                       public TutoCompObserver
{
public:
    static constexpr const char* kWrongTitleText = "Wrong character in step name !";

    explicit TutoStepEditor(TutoEditorController* controller);
    ~TutoStepEditor() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void textEditorTextChanged(juce::TextEditor& editor) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void Refresh() override;

    TELookAndFeel mLookAndFeel;
    TutoEditorController* mController;
    juce::Label mTitleLabel;
    juce::TextEditor mTitleEditor;
    juce::Label mPresetLabel;
    juce::TextButton mSavePresetButton { "Save current state as preloaded preset" };
    juce::Component mTextList;
    juce::Viewport mTextListViewport;
    juce::TextButton mAddTextButton { "Add Text" };
    juce::Component mWarningList;
    juce::Viewport mWarningListViewport;
    juce::Label mWarningTitle;
    juce::TextButton mComponentSelectionButton { "Component Selection" };
    juce::TextButton mZonesButton { "Zones Editor" };
    juce::TextButton mCheckSpellButton { "Check Spell" };
    std::map<int, std::unique_ptr<juce::TextButton>> mSelectButtons;
    std::map<int, std::unique_ptr<juce::ComboBox>> mSwitchBoxes;
    std::int32_t mBottomButtonWidth = 50;
    juce::Colour mBackgroundColour = juce::Colour::fromString("FF27272d");
    std::int32_t mBottomBarHeight = 30;
    std::int32_t mFieldWidth = 250;
    std::int32_t mRowHeight = 30;
    std::int32_t mWarningRowHeight = 16;
    std::int32_t mTextRowHeight = 60;
    std::int32_t mTextRowGap = 5;
    std::int32_t mMargin = 10;

private:
    bool HasEditedStep() const;
    void UpdateComponentRows();
    void StoreZones();
    void ClearTextRows();
    void ClearWarningLabels();
};

} // namespace Corvell::JuceCorvellLib::TutoEditor
