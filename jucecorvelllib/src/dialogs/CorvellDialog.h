#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <boost/signals2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** The editor's small dialog: a description, optional labelled single-line inputs and a row of
    push buttons, shown in a desktop window of its own, modally or not. While shown, a panel laid
    over its parent view can darken that view.

    Declared in the GUI XML ("dialog") it shows its XML children and is opened and closed by
    signal connections; code adds buttons and inputs:
    @code
    CorvellDialog dialog("SaveAs", 400, 120, &editor, true);
    dialog.AddTextEditor("name", "Name", "Untitled", 25, 32, [](CorvellDialog&) { return true; });
    dialog.AddButton("Save", [](CorvellDialog& d) { return !d.GetAttributeValue("name").empty(); });
    dialog.Show([self = juce::Component::SafePointer<Editor>(&editor), &dialog](int button) {
        if (self != nullptr && button == 0) self->Save(dialog.GetAttributeValue("name"));
    });
    @endcode
    A button callback that answers true ends a modal show with that button's index. No show
    runs a modal loop: inside a host's event loop one would freeze the host's windows, and the
    editor could be closed under it. Message thread only.
*/
class CorvellDialog : public DeclarativeUI::SmartComponent,
                      public juce::TextEditor::Listener,
                      public juce::Button::Listener,
                      public juce::ComponentListener,
                      public juce::MessageListener
{
public:
    using Callback = std::function<bool(CorvellDialog&)>;

    /** The dialog's window: no name, only a close button, desktop scale 1; Escape hides it. */
    class TempDialog : public juce::DialogWindow
    {
    public:
        TempDialog(CorvellDialog& dialog, juce::Colour background);
        float getDesktopScaleFactor() const override { return 1.0f; }
        void closeButtonPressed() override;
        bool keyPressed(const juce::KeyPress& key) override;
        void paint(juce::Graphics& g) override;

    private:
        CorvellDialog& mDialog;
    };

    static constexpr juce::uint32 kModalBackground = 0xFF27272D;
    static constexpr juce::uint32 kDarkeningColour = 0x80000000;
    static constexpr juce::uint32 kClearColour = 0x00FFFFFF;

    CorvellDialog(const std::string& name, int width, int height, juce::Component* owner, bool alwaysOnTop);
    ~CorvellDialog() override;

    /** The "dialog" tag: "window-title" is required; "padding-w", "comp-h", "edit-length",
        "darkening-parent" and "modal" are optional. */
    static std::unique_ptr<CorvellDialog> Create(const XmlNode& node, const std::string& name,
                                                 DeclarativeUI::SShared& shared);

    void AddButton(const std::string& text, Callback callback);
    void AddTextEditor(const std::string& name, const std::string& labelText, const std::string& initialText,
                       int height, int maxLength, Callback callback);
    /** Height -1: everything above the button row. An empty text collapses the description. */
    virtual void SetDescription(const std::string& text, int height = -1);
    /** The text as description, 30 px high, bold and red. */
    virtual void SetErrorMessage(const std::string& text);
    /** Calls the editor's callback (its answer is not used). */
    virtual void OnTextEditorEvent(juce::TextEditor& editor);

    /** Shows the window modally and returns at once. When the show ends, the values are
        collected, the window goes, and `done` gets the index of the button that ended it, -1 when
        closed, 0 when Escape hid the window. A deleted dialog, or a show replaced by another
        one, calls nothing. */
    void Show(std::function<void(int)> done = {});
    /** Shows the window and returns at once; hiding it later deletes it on the message thread. */
    void ShowNonModal();
    void OpenComponent() override;
    void CloseComponent() override;
    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;

    /** The value an input had when the dialog last closed; "" (logged) for an unknown name. */
    std::string GetAttributeValue(const std::string& name) const;

    void SetTitle(const std::string& title) { mTitle = title; }
    const std::string& GetTitle() const noexcept { return mTitle; }
    void SetModal(bool modal) noexcept { mModal = modal; }
    bool IsModal() const noexcept { return mModal; }
    void SetInputMargin(int margin) noexcept { mInputMargin = margin; }
    int GetInputMargin() const noexcept { return mInputMargin; }
    int GetMaxInputLength() const noexcept { return mMaxInputLength; }
    float GetComponentHeight() const noexcept { return mComponentHeight; }

    size_t GetButtonCount() const noexcept { return mButtons.size(); }
    juce::TextButton& GetButton(size_t index) const { return *mButtons.at(index).mButton; }
    size_t GetTextEditorCount() const noexcept { return mTextEditors.size(); }
    juce::TextEditor& GetTextEditor(size_t index) const { return *mTextEditors.at(index).mEditor; }
    juce::Label& GetInputLabel(size_t index) const { return *mInputLabels.at(index); }
    juce::Label& GetDescription() noexcept { return mDescription; }
    /** The window while the dialog is shown, else null. */
    TempDialog* GetWindow() const noexcept { return mWindow.get(); }
    DeclarativeUI::SmartComponent& GetTransparentPanel() noexcept { return *mTransparentPanel; }

    // juce listeners
    void buttonClicked(juce::Button* button) override;
    void textEditorTextChanged(juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void componentVisibilityChanged(juce::Component& component) override;
    void handleMessage(const juce::Message& message) override;

protected:
    /** Copies every input's text into the values, by the input's name. */
    void CollectValues();
    /** Index of the button in the list, or -1. */
    int IndexOfButton(const juce::Button* button) const noexcept;
    void HandleButton(size_t index);
    bool IsValidationSkipped(size_t editor) const { return mSkipValidation.at(editor); }

    std::string mTitle;
    int mRequestedWidth = 0;
    int mRequestedHeight = 0;
    int mTextMargin = 10;
    int mButtonSpacing = 20;
    int mInputMargin = 100;
    int mVerticalGap = 5;
    int mButtonRowHeight = 32;
    bool mModal = true;

private:
    struct ButtonEntry
    {
        std::unique_ptr<juce::TextButton> mButton;
        Callback mCallback;
    };
    struct EditorEntry
    {
        std::unique_ptr<juce::TextEditor> mEditor;
        Callback mCallback;
    };
    struct CloseNonModalMessage : juce::Message
    {
    };

    /** The width of a text input: the dialog's width less the margin on both sides, at least 0. */
    int InputWidth() const;
    void ShowTransparentPanel();
    void EndModalShow();
    void OpenWindow(juce::Colour background);
    void RemoveWindow();

    std::vector<ButtonEntry> mButtons;
    juce::Label mDescription { "DialogDescription" };
    int mMaxInputLength = 128;
    std::vector<EditorEntry> mTextEditors;
    std::vector<bool> mSkipValidation;
    std::vector<std::unique_ptr<juce::Label>> mInputLabels;
    juce::Component* mOwner = nullptr;
    float mComponentHeight = -1.0f;
    std::vector<juce::Component*> mInputsInLayoutOrder;
    std::unordered_map<std::string, std::string> mValues;
    std::unique_ptr<TempDialog> mWindow;
    bool mShownModally = false;
    std::uint64_t mShowCount = 0;
    juce::Component::SafePointer<DeclarativeUI::SmartComponent> mParentSmartComponent;
    std::unique_ptr<DeclarativeUI::SmartComponent> mTransparentPanel;
    bool mAlwaysOnTop = false;
    boost::signals2::signal<void()> mButtonClosePressed;
};

} // namespace Corvell::JuceCorvellLib
