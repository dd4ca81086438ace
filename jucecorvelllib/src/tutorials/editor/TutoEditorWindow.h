#pragma once

#include "jucecorvelllib/src/tutorials/editor/TELookAndFeel.h"
#include "jucecorvelllib/src/tutorials/editor/TutoEditorController.h"
#include "jucecorvelllib/src/tutorials/editor/TutoEditorToolbar.h"
#include "jucecorvelllib/src/tutorials/editor/TutoStepEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib::TutoEditor
{

/** One row of the step list: the step's position and title, and a Remove button. Rows are
    rebuilt on every refresh of the list, so a row never outlives a change of the steps. */
class TutoStepItem : public juce::ToggleButton, public juce::Button::Listener
{
public:
    static constexpr std::size_t kMaxTitleLength = 50;

    TutoStepItem(TutoEditorController* controller, std::int32_t position, const std::string& title,
                 std::int32_t stepNumber, bool selected);
    ~TutoStepItem() override;

    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    /** The title as a row shows it: its first 50 characters without line feeds. */
    static juce::String ShownTitle(const std::string& title);

    TELookAndFeel mLookAndFeel;
    TutoEditorController* mController;
    juce::Label mNumberLabel;
    juce::Label mTitleLabel;
    juce::TextButton mRemoveButton { "Remove" };
    std::int32_t mStepNumber;
    juce::Colour mBackgroundColour { 0xFF27272d };
    juce::Colour mSelectionColour { 0xFF007491 };
    juce::Colour mHoverColour { 0xFF47474d };
    bool mHovered = false;
    bool mSelected;
};

/** The editor window's content: the toolbar and the step list on the left, the step editor
    on the right. Refreshed by the controller after every change of the tutorial. */
class ContentWindow : public juce::Component, public juce::Button::Listener, public TutoCompObserver
{
public:
    explicit ContentWindow(TutoEditorController* controller);
    ~ContentWindow() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void Refresh() override;

    TutoStepItem* GetRow(int index) const;
    int GetRowCount() const { return mStepList.getNumChildComponents(); }

    TELookAndFeel mLookAndFeel;
    TutoEditorController* mController;
    juce::Colour mBackgroundColour { 0xFF1b1b20 };
    TutoEditorToolbar mToolbar { mController, this };
    TutoStepEditor mStepEditor { mController };
    juce::Component mStepList;
    juce::Viewport mStepListViewport;
    juce::TextButton mNewStepButton { "New Step" };
    juce::TextButton mMoveUpButton { "Move Up" };
    juce::TextButton mMoveDownButton { "Move Down" };
    std::int32_t mStepCount = 0;

private:
    void MoveCurrentStep(bool up);
};

/** The tutorial editor's desktop window. It owns the editor controller and the content. */
class TutoEditorWindow : public juce::DocumentWindow
{
public:
    TutoEditorWindow(std::unique_ptr<TutoEditorController> controller);
    ~TutoEditorWindow() override;

    void closeButtonPressed() override;

    /** The window's place on a display of the given user area. */
    static juce::Rectangle<int> BoundsFor(juce::Rectangle<int> userArea);

    std::function<void()> mOnClose;
    std::unique_ptr<TutoEditorController> mController;
    std::unique_ptr<ContentWindow> mContent;
};

} // namespace Corvell::JuceCorvellLib::TutoEditor
