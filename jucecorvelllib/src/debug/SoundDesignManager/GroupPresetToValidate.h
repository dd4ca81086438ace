#pragma once

/** One issue code of a validation report as the validation tab shows it: a header with a
    collapse toggle, the code's message with the number of findings and, for codes with an
    automatic fix, "Fix All"; below it a list with one line per finding, each with "Fix".
    A click on a line's text selects it, a double click loads its preset.
    @code
    auto group = std::make_unique<GroupPresetToValidate>(code, issues, HasAutomaticFix(code), &controller,
                                                         width, maxHeight, &tab);
    group->mOnSizeChanged = [&] { tab.resized(); };
    @endcode
    The findings are copies. Fixes are refused while a task runs, since the task writes the
    reports the fixes update. Message thread only. */

#include "jucecorvelllib/src/Preset/PresetValidationReport.h"
#include "jucecorvelllib/src/debug/SoundDesignManager/SDLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{
class SoundDesignerModeController;
}

namespace Corvell::JuceCorvellLib::SoundDesignManager
{

class GroupPresetToValidate;
class TabPresetValidator;

/** A line's text: selects its row on a press and loads the preset on a double click. */
class CustomLabelListener : public juce::Label
{
public:
    static constexpr const char* kNoBrowserController = "The preset Browser Controller hasn't been created yet";

    CustomLabelListener(GroupPresetToValidate& group, int row, std::string filePath);

    void mouseDown(const juce::MouseEvent& event) override;

    void SetRow(int row) noexcept { mRow = row; }
    int GetRow() const noexcept { return mRow; }
    void SetFilePath(std::string path) { mFilePath = std::move(path); }
    const std::string& GetFilePath() const noexcept { return mFilePath; }

private:
    GroupPresetToValidate& mGroup;
    int mRow;
    std::string mFilePath;
};

class LinePresetToValidate : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr float kFixButtonWidth = 30.0f;

    LinePresetToValidate(const PresetValidationIssue& record, GroupPresetToValidate& group, bool fixable, int row);
    ~LinePresetToValidate() override;

    /** Shows another finding in this line (the list reuses its lines). */
    void Update(const PresetValidationIssue& record, int row);

    void resized() override;
    void buttonClicked(juce::Button* button) override;

    CustomLabelListener& GetLabel() noexcept { return mLabel; }
    juce::TextButton& GetFixButton() noexcept { return mFixButton; }
    const PresetValidationIssue& GetRecord() const noexcept { return mRecord; }

private:
    SDLookAndFeel mLookAndFeel;
    PresetValidationIssue mRecord;
    GroupPresetToValidate& mGroup;
    bool mFixable;
    CustomLabelListener mLabel;
    juce::TextButton mFixButton{"Fix"};
};

class GroupPresetToValidate : public juce::Component, public juce::ListBoxModel, public juce::Button::Listener
{
public:
    static constexpr int kHeaderHeight = 20;
    static constexpr int kFixAllWidth = 40;
    static constexpr int kBottomMargin = 5;
    static constexpr int kRowHeight = 25;
    static constexpr int kIndent = 12;

    GroupPresetToValidate(const int& code, std::vector<PresetValidationIssue> records, bool fixable,
                          SoundDesignerModeController* controller, float width, float maxHeight,
                          TabPresetValidator* owner);
    ~GroupPresetToValidate() override;

    /** Repairs and saves every finding, then tells the observers; refused while a task runs. */
    void FixAll();
    /** Repairs and saves one finding; refused while a task runs. */
    void FixOne(PresetValidationIssue& record);

    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void resized() override;

    int getNumRows() override;
    void paintListBoxItem(int rowNumber, juce::Graphics& g, int width, int height, bool rowIsSelected) override;
    juce::Component* refreshComponentForRow(int rowNumber, bool isRowSelected,
                                            juce::Component* existingComponentToUpdate) override;
    void buttonClicked(juce::Button* button) override;

    /** Called after the group changed its height. */
    std::function<void()> mOnSizeChanged;

    juce::ListBox& GetList() noexcept { return mList; }
    juce::ToggleButton& GetToggle() noexcept { return mToggle; }
    juce::TextButton& GetFixAllButton() noexcept { return mFixAllButton; }
    juce::Label& GetTitle() noexcept { return mTitle; }
    const std::string& GetHelpText() const noexcept { return mHelpText; }
    bool IsFixable() const noexcept { return mFixable; }
    int GetCode() const noexcept { return mCode; }
    SoundDesignerModeController* GetController() const noexcept { return mController; }

    std::vector<PresetValidationIssue> mRecords;

private:
    SDLookAndFeel mLookAndFeel;
    TabPresetValidator* mOwner;
    int mCode;
    bool mFixable;
    SoundDesignerModeController* mController;
    juce::ListBox mList;
    int mSavedHeight = 0;
    juce::ToggleButton mToggle;
    juce::TextButton mFixAllButton{"Fix All"};
    juce::Label mTitle;
    std::string mHelpText;
    bool mOffersFixAll = false;
};

} // namespace Corvell::JuceCorvellLib::SoundDesignManager
