#pragma once

/** The parameter-name field of the utilities tab: typing offers, in a pop-up list under the
    field, the loaded instrument's parameter names that contain the text (any case). Names are
    offered only once "Check" found that the presets share one instrument; until then the list
    holds one line that says so. When a task ends on the utilities tab the field loads the first
    preset being worked on, so that the names are that instrument's.
    @code
    TypeaheadEditor field(controller);   // joins the controller's observers
    field.SetSlot(0);                    // every slot's parameters
    @endcode
    The pop-up is an always-on-top desktop window (a plain child-less component where no
    display exists); it is never deleted inside its own list callbacks. Message thread only. */

#include "jucecorvelllib/src/debug/SoundDesignerModeController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::SoundDesignManager
{

class TypeaheadPopupMenu : public juce::Component, public juce::ListBoxModel
{
public:
    explicit TypeaheadPopupMenu(std::string placeholder);
    ~TypeaheadPopupMenu() override;

    void resized() override;
    int getNumRows() override;
    void paintListBoxItem(int rowNumber, juce::Graphics& g, int width, int height, bool rowIsSelected) override;
    /** Chooses the row's item, unless it is the placeholder. */
    void listBoxItemClicked(int row, const juce::MouseEvent& event) override;
    /** Chooses the row's item, the placeholder included. */
    void returnKeyPressed(int lastRowSelected) override;

    juce::ListBox& GetList() noexcept { return mList; }

    std::function<void(const std::string&)> mOnChoose;
    std::vector<std::string> mItems;

private:
    juce::ListBox mList;
    std::string mPlaceholder;
};

class TypeaheadEditor : public juce::Component, public juce::TextEditor::Listener, public juce::KeyListener,
                        public juce::Timer, public ObserverSoundDesigner
{
public:
    static constexpr const char* kPlaceholder = "Press Check ! The instrument must be the same for all presets";
    static constexpr int kTimerPeriodMs = 200;
    static constexpr int kMaxVisibleRows = 15;

    explicit TypeaheadEditor(SoundDesignerModeController& controller);
    ~TypeaheadEditor() override;

    /** The slot whose parameters are offered; 0 is every slot. */
    void SetSlot(int slot) noexcept { mSlot = slot; }

    /** Recomputes the matches of the field's text and opens, places or closes the pop-up. */
    void UpdateMatches();
    /** Deletes the pop-up, stops the timer and leaves the global mouse listeners. */
    void HidePopup();

    /** Whether another process's window is in front. Unknown counts as no: the default says yes
        only once this process was seen in front since the pop-up opened, and no longer is. */
    std::function<bool()> mIsOtherProcessInFront;

    void mouseDown(const juce::MouseEvent& event) override;
    void focusLost(FocusChangeType cause) override;
    void resized() override;
    void textEditorTextChanged(juce::TextEditor& editor) override;
    bool keyPressed(const juce::KeyPress& key, juce::Component* originatingComponent) override;
    using juce::Component::keyPressed;
    void timerCallback() override;
    void OnPackLoaded() override {}
    void OnTaskFinished(const int& currentTab) override;

    juce::TextEditor& GetEditor() noexcept { return mEditor; }
    TypeaheadPopupMenu* GetPopup() const noexcept { return mPopup.get(); }
    const std::vector<std::string>& GetMatches() const noexcept { return mMatches; }
    const std::vector<std::string>& GetParameterNames() const noexcept { return mParameterNames; }

private:
    bool IsInside(const juce::Component* component) const;
    /** Deletes the pop-up after the current callback; `popup` may be gone by then. */
    void DeletePopupLater(TypeaheadPopupMenu* popup);

    std::vector<std::string> mMatches;
    std::unique_ptr<TypeaheadPopupMenu> mPopup;
    std::vector<std::string> mParameterNames;
    juce::TextEditor mEditor;
    SoundDesignerModeController& mController;
    std::string mPlaceholder = kPlaceholder;
    int mSlot = 1;
    bool mGlobalListener = false;
    bool mSeenInFront = false;
};

} // namespace Corvell::JuceCorvellLib::SoundDesignManager
