#pragma once

#include "jucecorvelllib/src/DeclarativeUI/MouseEnterGroup.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** A toggle button whose label the user renames in place: when editable, releasing the mouse
    on it opens a text box over the label; Return or leaving the box commits the typed name,
    Escape cancels, and the button ends off either way. It may carry a small delete button
    and shorten a long label in the middle.
    @code
    <editablebutton title="Bank Name" x="0" y="0" w="120" h="20" editable="1" respect-text-display="1"/>
    @endcode
    "editable" and "respect-text-display" are integers (non-zero: on), read from the element
    or else from its predefined style. Typed names keep to the file-name characters and at most
    kMaxNameLength characters. Message thread only.
*/
class EditableButton : public Button, public MouseEnterGroup, public juce::TextEditor::Listener
{
public:
    /** Longest name the text box takes. */
    static constexpr std::int32_t kMaxNameLength = 32;
    /** The glyph of the delete button that is drawn smaller than the label. */
    static constexpr const char* kSmallDeleteGlyph = "\xEE\xA4\x85";

    EditableButton(const std::string& name, bool editable);
    ~EditableButton() override;

    /** The creator of "editablebutton"; throws on faulty toggle attributes or an unknown style. */
    static std::unique_ptr<EditableButton> Create(const XmlNode& node, const std::string& name,
                                                  DeclarativeUI::SShared& shared);

    // --- label ---
    /** With a display length N, a label longer than N characters shows its first N - 4, "..."
        and its last 4; the whole label stays readable through GetText. */
    void SetText(const std::string& text) override;
    /** The whole label, also while it is shown shortened. */
    std::string GetText() const;
    /** The text of the label's drawable: its own, else the inherited one, else empty. */
    virtual std::string GetDrawableText() const;
    /** 0: never shortened. Lengths below 4 leave no room for the shortened form and count as 0. */
    void SetDisplayLength(std::int32_t length);
    std::int32_t GetDisplayLength() const noexcept { return mDisplayLength; }

    // --- renaming ---
    /** Null until the first rename. */
    TextBox* GetTextBox() noexcept { return mEditor.get(); }
    bool IsEditable() const noexcept { return mEditable; }
    void SetEditable(bool editable);
    bool IsRenaming() const noexcept { return mEditor != nullptr && mEditor->isVisible(); }
    /** Hides, disables and empties the text box and gives the label its text display back. */
    void StopEditing();
    /** Kept and handed to the text box, now and when it is created. */
    void SetInputRestriction(std::int32_t maxLength, const std::string& allowedCharacters);
    std::int32_t GetMaxNameLength() const noexcept { return mRenameLength; }
    const std::string& GetAllowedCharacters() const noexcept { return mRenameCharacters; }
    bool RespectsTextDisplay() const noexcept { return mRespectTextDisplay; }
    void SetRespectTextDisplay(bool respect) noexcept { mRespectTextDisplay = respect; }

    // --- delete button ---
    /** Creates the delete button once, showing `glyph` in the icon font; later calls return it. */
    Button& CreateDeleteButton(const std::string& glyph);
    Button* GetDeleteButton() noexcept { return mDeleteButton.get(); }
    /** Takes the delete button away; nothing without one. */
    void RemoveDeleteButton();
    /** Gives a child button this button's text colours and a font scaled to this one's, no
        background of its own and `tooltip` when it is not empty; adds it as a child. */
    void ConfigureSubButton(Button& subButton, const std::string& text, const std::string& tooltip, float scale);
    /** Side of the square sub-buttons: three quarters of the height. */
    int GetSubButtonSize() const noexcept { return getHeight() * 3 / 4; }

    juce::Colour GetBorderColour() const { return GetBorderPart().GetColour(); }

    // --- SmartComponent ---
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void UpdateChildrenBounds() override;

    // --- MouseEnterGroup ---
    void MouseEnteredGroup(const juce::MouseEvent& event) override;
    void MouseExitedGroup(const juce::MouseEvent& event) override;

    // --- juce::TextEditor::Listener ---
    void textEditorTextChanged(juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;

private:
    void StartEditing();
    void CreateEditor();
    void PlaceEditor();
    /** The typed name becomes the label and the rename ends with the button off. */
    void FinishRename(bool commit);

    std::unique_ptr<TextBox> mEditor;
    std::unique_ptr<Button> mDeleteButton;
    std::int32_t mDisplayLength = 0;
    std::string mFullText;
    std::int32_t mRenameLength = 0;
    std::string mRenameCharacters;
    bool mEditable;
    bool mRespectTextDisplay = false;
    bool mSettingText = false;
    bool mStopping = false;
};

} // namespace Corvell::JuceCorvellLib
