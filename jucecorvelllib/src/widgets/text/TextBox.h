#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** What a text box holds; stored as an int, in the order of the "data-type" words. */
enum TextBoxDataType : int
{
    kTextBoxString = 0,
    kTextBoxFilename = 1,
    kTextBoxLimitedString = 2,
    kTextBoxDec = 3,
    kTextBoxHex = 4
};

/** The text box settings read from the GUI XML. Colours at 0x00FFFFFF are unset. */
struct TextBoxAttributes
{
    int mDataType = kTextBoxString;
    bool mEditable = false;
    bool mUseIbeamCursor = false;
    bool mShowScrollbar = false;
    int mScrollbarWidth = -1;
    bool mMultiline = false;
    bool mReturnStartsNewLine = false;
    bool mImmediateTextUpdate = true;
    /** One UTF-16 code unit; 0: none. */
    int mPasswordChar = 0;
    int mMaxLength = 0;
    juce::Colour mHighlightColour { 0x00FFFFFFu };
    juce::Colour mHighlightedTextColour { 0x00FFFFFFu };
    juce::Colour mFocusedBorderColour { 0x00FFFFFFu };
    std::string mEmptyText;
    bool mForceEmptyText = false;
    int mDiscreteOffset = 0;
    bool mJustifyTextEditor = false;
    bool mHideEditorIfNotFocused = false;
    bool mDontEditOnSimpleClick = false;
    bool mFitToText = false;
};

/** An input filter that drops listed characters (the complement of the toolkit's
    LengthAndCharacterRestriction) and keeps the content within a maximum length. */
class RemoveCharactersFilter : public juce::TextEditor::InputFilter
{
public:
    RemoveCharactersFilter(juce::String charactersToRemove, int maxLength);
    juce::String filterNewText(juce::TextEditor& editor, const juce::String& newInput) override;

private:
    juce::String mCharactersToRemove;
    int mMaxLength;
};

/** The editor's single- or multi-line text entry: a SmartComponent that owns a
    juce::TextEditor and listens to it.

    While the user edits, the editor is live; while idle, the committed text (the text of the
    component's own drawable) stays in the editor or, with "hide-editor-if-not-focused", is
    painted by the drawable. Texts are normalised by their data type ("dec" "99999999999"
    commits "-1"), and the end of an edit is told through signals:
    @code
    <textbox title="Name" editable="1" data-type="filename" max-length="32"
             empty-text="Preset name" focused-border-color="white"/>
    @endcode
    Return commits and fires "ReturnKeyPressed" then "TextValidatedSuccessfully"; Escape fires
    "EscapeKeyPressed"; a click outside ends the edit, validated once the editor lost the focus.
    Message thread only.
*/
class TextBox : public DeclarativeUI::SmartComponent, public juce::TextEditor::Listener
{
public:
    /** The unset colour of every colour setting. */
    static constexpr std::uint32_t kUnsetColour = 0x00FFFFFFu;

    /** Hears mouse releases anywhere in the application: a release elsewhere in the box's
        own top-level window ends its edit. */
    class GlobalMouseHandler : public juce::MouseListener
    {
    public:
        explicit GlobalMouseHandler(TextBox* box) noexcept : mBox(box) {}
        ~GlobalMouseHandler() override;
        void mouseUp(const juce::MouseEvent& event) override;
        void Detach() noexcept { mBox = nullptr; }

    private:
        TextBox* mBox;
    };

    /** The box's accessibility handler: role editable text; a press starts editing. (The
        SmartComponent's handler fixes its role, so this one stands beside it.) */
    class TextBoxAH : public SmartComponentAH
    {
    public:
        explicit TextBoxAH(TextBox& box);
        void Press() override;

    private:
        TextBox& mBox;
    };

    explicit TextBox(const std::string& name, const TextBoxAttributes& attributes = {});
    ~TextBox() override;

    /** Reads the attributes of `node`, each from the element else its predefined style;
        throws CException with the messages of a bad data type, password character or colour. */
    static TextBoxAttributes GetTextBoxAttribute(const XmlNode& node, const std::string& name,
                                                 DeclarativeUI::SShared& shared);

    // --- juce::Component / SmartComponent ---
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void enablementChanged() override;
    void focusGained(FocusChangeType cause) override;
    void focusOfChildComponentChanged(FocusChangeType cause) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    void SetAccessibilityTexts(const std::string& title, const std::string& description, const std::string& help,
                               bool notify) override;
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;
    bool CreateSignal(const std::string& name) override;
    bool CreateSlot(const std::string& name) override;

    // --- juce::TextEditor::Listener ---
    void textEditorTextChanged(juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;

    // --- text ---
    /** Commits a text: normalised into the drawable, shown in the editor (ellipsized while
        idle when the drawable says so). */
    void SetText(const std::string& text) override;
    /** SetText, then the caret to the line start and the text as tooltip. */
    virtual void SetTextBoxText(const std::string& text);
    /** Commits the editor's current content (the full text while it shows an ellipsized form). */
    void RevertText();
    /** The text normalised by `dataType`; a "dec"/"hex" text without digits logs and gives "". */
    std::string FilterInputText(const std::string& text, int dataType);
    /** The unsigned number at the start of `text` (base 16 accepts "0x"), as the standard
        conversion reads it: without digits, logs an error naming `function` and gives
        nothing; past 32 bits, logs a warning and gives 0xFFFFFFFF. */
    static std::optional<std::uint32_t> ParseUnsignedText(const std::string& text, bool hex, const char* function);
    /** Shortens `text` to the editor's width with "...", cutting whole code points. */
    void TruncateToFit(std::string& text);
    void SetEmptyText(const std::string& text);
    void SetTextColour(juce::Colour colour);
    void SetFont(const juce::Font& font, bool withSize);
    /** The committed text. */
    std::string GetText() const { return ADrawable::GetText(); }
    /** Commits what the editor holds now and returns the committed text. The editor reports
        typing later, through a message: a confirm action reads the box this way, so that a
        click right after typing keeps every letter. */
    std::string CommitTypedText();

    // --- state ---
    void SetEditable(bool editable);
    bool IsEditable() const noexcept { return mEditable; }
    bool IsEditableAndEnabled() const;
    void SetEditing(bool editing);
    bool IsEditing() const noexcept { return mEditing; }
    void FocusAndSelectAll();
    /** Whether entering editing focuses the editor and selects all its text (on by default). */
    void SetFocusOnEdit(bool focus) noexcept { mFocusOnEdit = focus; }
    void FinishEditing();
    void MoveCaretToEnd();
    void ApplyEditingColours(bool editing);
    virtual void SetValidateOnFocusLoss(bool validate) { mValidateOnFocusLoss = validate; }
    /** A new owned LengthAndCharacterRestriction (an empty set limits the length only). */
    void SetInputRestriction(std::int32_t maxLength, const std::string& allowedCharacters);
    virtual void NotifyTextEdited();
    virtual void NotifyEditingEnded(bool validated);
    virtual void UpdateAccessibleTitle();
    /** A release outside the box ended its edit. */
    virtual void ClickedOutside();

    juce::TextEditor& GetEditor() noexcept { return mEditor; }
    const juce::TextEditor& GetEditor() const noexcept { return mEditor; }
    GlobalMouseHandler& GetGlobalMouseHandler() noexcept { return mGlobalMouseHandler; }
    int GetDataType() const noexcept { return mDataType; }
    bool IsTextTruncated() const noexcept { return mTextTruncated; }
    const std::string& GetFullText() const noexcept { return mFullText; }

    // Attribute table accessors.
    bool GetEditableAndEnabled() const { return IsEditableAndEnabled(); }
    bool GetShowScrollbar() const { return mShowScrollbar; }
    void SetShowScrollbar(bool show) { mShowScrollbar = show; }
    juce::Colour GetHighlightColour() const;
    void SetHighlightColour(juce::Colour colour);
    juce::Colour GetHighlightedTextColour() const;
    void SetHighlightedTextColour(juce::Colour colour);
    juce::Colour GetFocusedBorderColour() const { return mFocusedBorderColour; }
    void SetFocusedBorderColour(juce::Colour colour) { mFocusedBorderColour = colour; }
    bool GetMultiline() const { return mEditor.isMultiLine(); }
    void SetMultiline(bool multiline) { mEditor.setMultiLine(multiline, multiline); }
    bool GetReturnStartsNewLine() const { return mEditor.getReturnKeyStartsNewLine(); }
    void SetReturnStartsNewLine(bool starts) { mEditor.setReturnKeyStartsNewLine(starts); }
    bool GetImmediateTextUpdate() const { return mImmediateTextUpdate; }
    void SetImmediateTextUpdate(bool immediate) { mImmediateTextUpdate = immediate; }
    std::string GetEmptyText() const { return mEmptyText; }
    bool GetDiscreteOffsetFlag() const { return mDiscreteOffset != 0; }
    void SetDiscreteOffsetFlag(bool offset) { mDiscreteOffset = offset ? 1 : 0; }

protected:
    using VoidSignal = boost::signals2::signal<void()>;

    bool EditorHasFocus() const;
    /** The editor's own colour of `colourId`, or the unset colour when it has none. */
    juce::Colour GetEditorColour(int colourId) const;
    bool IsEllipsized() const;
    /** The editor's visibility and the drawable's "text-display" while idle. */
    void ApplyPresentation();
    /** Editing cleared, idle colours, presentation rule. */
    void LeaveEditing();
    void ForEachListener(const std::function<void(DeclarativeUI::ISmartComponentListener&)>& call);

    int mDataType;
    juce::TextEditor mEditor;
    bool mEditable = false;
    bool mShowScrollbar = false;
    int mScrollbarWidth = -1;
    bool mWheelForwarding = false;
    std::string mEmptyText;
    bool mForceEmptyText = false;
    std::string mFullText;
    bool mImmediateTextUpdate = true;
    bool mFocusOnEdit = true;
    bool mFocusEditorOnFocusGained = true;
    int mDiscreteOffset = 0;
    bool mTextTruncated = false;
    bool mJustifyTextEditor = false;
    bool mHideEditorIfNotFocused = false;
    bool mEditing = false;
    bool mFitToText = false;
    bool mDontEditOnSimpleClick = false;
    bool mValidateOnFocusLoss = false;
    bool mGestureAllowed = true;
    juce::Colour mFocusedBorderColour { kUnsetColour };
    juce::Colour mIdleBorderColour { kUnsetColour };
    juce::Colour mIdleBackgroundColour { kUnsetColour };
    GlobalMouseHandler mGlobalMouseHandler;
    std::unique_ptr<VoidSignal> mReturnKeySignal;
    std::unique_ptr<VoidSignal> mEscapeKeySignal;
    std::unique_ptr<VoidSignal> mTextSetSignal;
    boost::signals2::signal<void(const std::string&)> mValidatedSignal;
    bool mKeepEditingPresentation = false;
};

} // namespace Corvell::JuceCorvellLib
