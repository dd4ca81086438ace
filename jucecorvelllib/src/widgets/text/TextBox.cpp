/*
 * Wraps a juce::TextEditor in a component whose drawable part holds the committed text, while the
 * editor holds what is typed or shown. SetText is where the two meet: it filters the input,
 * commits it, refreshes the editor and tells the listeners. Mouse clicks reach the box, which
 * focuses the editor and starts the edit; return, focus loss or FinishEditing commits through
 * RevertText, and escape puts the committed text back. When ellipsizing is on, an idle editor may
 * hold a shortened text, so mFullText and mTextTruncated must stay in step with it. In
 * hide-when-idle mode ApplyPresentation swaps between the editor and the drawable's own text.
 */
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/Utf8Text.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/text/TextBoxKeys.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <limits>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::AttributesTable;

namespace
{
constexpr const char* kFilenameForbidden = "\\/:*?\"<>|";
constexpr const char* kLimitedCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._- (){}[]&'";

juce::String ToJuce(const std::string& text)
{
    return juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));
}

// Returns the position of the word in the list, or -1 for an unknown word, on which
// GetTextBoxAttribute throws.
int DataTypeFromWord(const std::string& word)
{
    // The index is used directly as the data type, so this order must match the kTextBox values:
    // "dec" stands fourth and gives 3.
    const std::string* words[] = { &TextBoxKeys::kString, &TextBoxKeys::kFilename, &TextBoxKeys::kLimitedString,
                                   &TextBoxKeys::kDec, &TextBoxKeys::kHex };
    for (int k = 0; k < 5; ++k)
        if (word == *words[k])
            return k;
    return -1;
}

// The editor's input filter of a data type, owned by the editor; none for an unknown type.
juce::TextEditor::InputFilter* MakeInputFilter(int dataType, int maxLength)
{
    // A maximum length of 0 means no limit, and an empty character list allows any character. The
    // hex set includes "x" so that a "0x" prefix can be typed.
    switch (dataType)
    {
    case kTextBoxString: return new juce::TextEditor::LengthAndCharacterRestriction(maxLength, {});
    case kTextBoxFilename: return new RemoveCharactersFilter(kFilenameForbidden, maxLength);
    case kTextBoxLimitedString:
        return new juce::TextEditor::LengthAndCharacterRestriction(maxLength, kLimitedCharacters);
    case kTextBoxDec: return new juce::TextEditor::LengthAndCharacterRestriction(maxLength, "0123456789");
    case kTextBoxHex:
        return new juce::TextEditor::LengthAndCharacterRestriction(maxLength, "0123456789ABCDEFabcdefx");
    default: return nullptr;
    }
}

// kUnsetColour is a marker for "not given", not a colour to paint with.
bool IsUnset(juce::Colour colour)
{
    return colour.getARGB() == TextBox::kUnsetColour;
}
} // namespace

//==============================================================================
// Filters and helpers

RemoveCharactersFilter::RemoveCharactersFilter(juce::String charactersToRemove, int maxLength)
    : mCharactersToRemove(std::move(charactersToRemove)), mMaxLength(maxLength)
{
}

juce::String RemoveCharactersFilter::filterNewText(juce::TextEditor& editor, const juce::String& newInput)
{
    // Forbidden characters go before the length is measured, so they use up no room.
    juce::String kept = newInput.removeCharacters(mCharactersToRemove);
    if (mMaxLength > 0)
    {
        // The selected characters are about to be replaced, so they count as free. With a limit of
        // 8, 6 characters present and 2 of them selected, the room is 8 - (6 - 2) = 4.
        const int room = mMaxLength - (editor.getTotalNumChars() - editor.getHighlightedRegion().getLength());
        // The room is negative when the editor already holds more than the limit; nothing is
        // inserted then.
        kept = kept.substring(0, std::max(0, room));
    }
    return kept;
}

TextBox::GlobalMouseHandler::~GlobalMouseHandler()
{
    // With no box set, mouseUp returns at once. Removing the listener again after the box's
    // destructor has done so has no effect.
    mBox = nullptr;
    juce::Desktop::getInstance().removeGlobalMouseListener(this);
}

void TextBox::GlobalMouseHandler::mouseUp(const juce::MouseEvent& event)
{
    TextBox* box = mBox;
    if (box == nullptr || event.eventComponent == nullptr)
        return;
    // Every window of the application reports here: a release in another editor (a second
    // plug-in instance) must leave this box's edit alone.
    if (event.eventComponent->getTopLevelComponent() != box->getTopLevelComponent())
        return;
    // The event's position is relative to the component that was hit, so it is converted before it
    // is compared with the box's bounds.
    const auto position = box->getLocalPoint(event.eventComponent, event.position.toInt());
    // The editor lets clicks through, so a release over the text finds the box itself here and
    // does not count as outside.
    if (box->getLocalBounds().contains(position) && box->getComponentAt(position) == box)
        return;
    // With no focus, no kept presentation and no edit running, there is nothing to end.
    if (!box->EditorHasFocus() && !box->mKeepEditingPresentation && !box->mEditing)
        return;
    box->ClickedOutside();
}

TextBox::TextBoxAH::TextBoxAH(TextBox& box)
    : SmartComponentAH(box, juce::AccessibilityRole::editableText), mBox(box)
{
}

void TextBox::TextBoxAH::Press()
{
    // This does not pass through SetEditing, so mEditing stays as it is; the editing colours come
    // from focusOfChildComponentChanged once the editor has the focus.
    mBox.FocusAndSelectAll();
}

//==============================================================================
// Construction

TextBox::TextBox(const std::string& name, const TextBoxAttributes& attributes)
    : SmartComponent(name), mDataType(attributes.mDataType), mEditor(ToJuce(name + " TextEditor")),
      mGlobalMouseHandler(this)
{
    mEditor.setPasswordCharacter(0);
    // A desktop-wide listener is needed because a release outside the box would not reach the
    // box's own mouse methods. The destructor must undo this registration.
    juce::Desktop::getInstance().addGlobalMouseListener(&mGlobalMouseHandler);
    // Must be read before SetEditable, whose call to enablementChanged paints the background with
    // this colour.
    mIdleBackgroundColour = GetBackground().GetColour();
    SetEditable(attributes.mEditable);

    addAndMakeVisible(mEditor);
    mEditor.setPopupMenuEnabled(false);
    mEditor.addListener(this);
    // The box passes clicks on, so it decides when an edit starts.
    mEditor.setInterceptsMouseClicks(false, false);
    // The editor refuses focus by default; FocusAndSelectAll lifts this only for the moment it
    // grabs the focus.
    mEditor.setWantsKeyboardFocus(false);

    // The editor owns the filter from here on and deletes it. FilterInputText uses the same filter
    // for text set by code.
    if (auto* filter = MakeInputFilter(mDataType, attributes.mMaxLength))
        mEditor.setInputFilter(filter, true);
    if (attributes.mPasswordChar != 0)
        mEditor.setPasswordCharacter(static_cast<juce::juce_wchar>(attributes.mPasswordChar));

    // The drawable paints background and border.
    for (const int id : { juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                          juce::TextEditor::focusedOutlineColourId, juce::TextEditor::shadowColourId })
        mEditor.setColour(id, juce::Colour(0x00000000u));
    mShowScrollbar = attributes.mShowScrollbar;
    mScrollbarWidth = attributes.mScrollbarWidth;
    mEditor.setScrollbarsShown(mShowScrollbar);
    // -1 leaves the editor's own thickness alone, a positive value is used as given, and 0 or
    // another negative value takes the look-and-feel's default.
    if (mScrollbarWidth != -1)
        mEditor.setScrollBarThickness(mScrollbarWidth > 0 ? mScrollbarWidth
                                                          : getLookAndFeel().getDefaultScrollbarWidth());

    SetBackgroundColour(juce::Colour(0xFF000000u));
    SetTextColour(juce::Colour(0xFFFFFFFFu));
    SetBorderColour(juce::Colour(0xFFFFFFFFu));

    if (!IsUnset(attributes.mHighlightColour))
        mEditor.setColour(juce::TextEditor::highlightColourId, attributes.mHighlightColour);
    if (!IsUnset(attributes.mHighlightedTextColour))
        mEditor.setColour(juce::TextEditor::highlightedTextColourId, attributes.mHighlightedTextColour);
    if (!IsUnset(attributes.mFocusedBorderColour))
        mFocusedBorderColour = attributes.mFocusedBorderColour;

    mHideEditorIfNotFocused = attributes.mHideEditorIfNotFocused;
    mEditor.setMultiLine(attributes.mMultiline, attributes.mMultiline);
    mEditor.setReturnKeyStartsNewLine(attributes.mReturnStartsNewLine);

    // Run again now that mHideEditorIfNotFocused is known: the call inside SetEditable came before
    // it was set.
    LeaveEditing();

    mFitToText = attributes.mFitToText;
    mImmediateTextUpdate = attributes.mImmediateTextUpdate;
    mDiscreteOffset = attributes.mDiscreteOffset;
    mJustifyTextEditor = attributes.mJustifyTextEditor;
    mDontEditOnSimpleClick = attributes.mDontEditOnSimpleClick;
    mForceEmptyText = attributes.mForceEmptyText;
    // Only stored here; the editor receives the placeholder in UpdateAfterChildrenLoading, when
    // the loaded text colour is known.
    mEmptyText = attributes.mEmptyText;

    // Lets return and escape travel on to the parent components after the editor has reported
    // them.
    mEditor.setEscapeAndReturnKeysConsumed(false);
    RegisterSignal<void(const std::string&)>(TextBoxKeys::kTextValidatedSuccessfully, &mValidatedSignal);
    if (attributes.mUseIbeamCursor)
        setMouseCursor(juce::MouseCursor::IBeamCursor);
}

TextBox::~TextBox()
{
    // The slots capture this box, so they are ended before anything else is taken down.
    EndSlotLifetime();
    juce::Desktop::getInstance().removeGlobalMouseListener(&mGlobalMouseHandler);
    mGlobalMouseHandler.Detach();
    mEditor.removeListener(this);
}

// Looks up each attribute in the node and its predefined style and falls back to a default. It
// throws on an unknown data type, on a password of more than one character and on a colour equal
// to the unset marker.
TextBoxAttributes TextBox::GetTextBoxAttribute(const XmlNode& node, const std::string& name,
                                               DeclarativeUI::SShared& shared)
{
    namespace K = TextBoxKeys;
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    const auto& constants = shared.mNumericConstants;
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    const auto flag = [&](const std::string& key, bool fallback) {
        return GetBoolAttributeOrDefault(key, &node, style, fallback, constants);
    };
    // Read as double: an int reading could not see a value past its range.
    const auto number = [&](const std::string& key, int fallback) {
        const double value = JuceCorvellLib::GetAttribute<double>(key, &node, style, fallback, constants, kMaxInt);
        // Converting a double outside the range of int is undefined, so the low end is clamped
        // before the cast: -1e12 becomes -2147483648.
        return static_cast<int>(std::max(value, static_cast<double>(std::numeric_limits<int>::min())));
    };
    // A missing attribute yields the unset marker. An attribute that spells out that same value
    // would look as if it were missing, hence the exception.
    const auto colour = [&](const std::string& key) {
        const XmlAttribute* attribute = FindAttributeNode(key, &node, style);
        if (attribute == nullptr)
            return juce::Colour(kUnsetColour);
        const std::uint32_t value = AColour::ColourFromAttribute(attribute, shared);
        if (value == kUnsetColour)
            CORVELL_THROW("Cannot use transparentwhite colour for attribute " + key + " on component " + name
                          + " as it is the default value");
        return juce::Colour(value);
    };

    TextBoxAttributes attributes;
    const std::string dataType = shared.GetOptionalStringAttribute(K::kDataType, &node, style, K::kString);
    attributes.mDataType = DataTypeFromWord(dataType);
    if (attributes.mDataType < 0)
        CORVELL_THROW(name + ": unknown data type '" + dataType + "'");

    const std::string password = shared.GetOptionalStringAttribute(K::kPasswordChar, &node, style, "");
    if (!password.empty())
    {
        const juce::String text = ToJuce(password);
        // One UTF-16 code unit: a character outside the basic plane counts as two.
        if (text.length() != 1 || text[0] > 0xFFFF)
            CORVELL_THROW(name + ": password-char: must be only one unicode character.");
        attributes.mPasswordChar = static_cast<int>(text[0]);
    }
    // The I-beam cursor is read only for an editable box; otherwise the struct keeps its initial
    // value.
    attributes.mEditable = flag(K::kEditable, false);
    if (attributes.mEditable)
        attributes.mUseIbeamCursor = flag(K::kUseIbeamCursor, false);
    attributes.mFitToText = flag(K::kFitToText, false);
    attributes.mShowScrollbar = flag(K::kShowScrollbar, false);
    attributes.mScrollbarWidth = number(K::kScrollbarWidth, -1);
    attributes.mMaxLength = number(K::kMaxLength, 0);
    attributes.mMultiline = flag(K::kMultiline, false);
    // The presence of the multiline attribute is tested, not its value, so this setting is read
    // even for an explicit "false".
    if (FindAttributeNode(K::kMultiline, &node, style) != nullptr)
        attributes.mReturnStartsNewLine = flag(K::kReturnStartsNewLine, false);
    attributes.mImmediateTextUpdate = flag(K::kImmediateTextUpdate, true);
    attributes.mHighlightColour = colour(K::kHighlightColor);
    attributes.mHighlightedTextColour = colour(K::kHighlightedTextColor);
    attributes.mFocusedBorderColour = colour(K::kFocusedBorderColor);
    attributes.mEmptyText = shared.GetOptionalStringAttribute(K::kEmptyText, &node, style, "");
    attributes.mDontEditOnSimpleClick = flag(K::kDontEditOnSimpleClick, false);
    attributes.mDiscreteOffset = number(K::kDiscreteOffset, 0);
    attributes.mJustifyTextEditor = flag(K::kJustifyTextEditor, false);
    attributes.mHideEditorIfNotFocused = flag(K::kHideEditorIfNotFocused, false);
    attributes.mForceEmptyText = flag(K::kForceEmptyText, false);
    return attributes;
}

//==============================================================================
// Text

void TextBox::SetText(const std::string& text)
{
    // Kept to decide at the end whether anything changed; filtering can turn a new text into the
    // one already committed.
    const std::string previous = GetText();
    if (text != previous)
        ADrawable::SetText(FilterInputText(text, mDataType));
    // Read back because the filter may have altered the text. During an edit the editor keeps the
    // raw text, so typing is not rewritten under the caret: in a hex box "12" is committed as
    // "0x12" while the editor still shows "12".
    std::string shown = GetText();
    if (mEditable && (EditorHasFocus() || mKeepEditingPresentation))
        shown = text;
    else
    {
        // Cleared first, since TruncateToFit raises the flag only when it really shortens the
        // text.
        mTextTruncated = false;
        if (IsEllipsized())
            TruncateToFit(shown);
    }
    // Passing false keeps the editor from reporting the change, which would lead back here through
    // textEditorTextChanged.
    mEditor.setText(ToJuce(shown), false);
    // Whether the idle editor is visible depends on its being empty, which this text may have
    // changed.
    if (mHideEditorIfNotFocused && !mEditing)
        ApplyPresentation();
    // Compared after filtering, so listeners and signals fire only for a real change. They run
    // after the editor is updated and find both texts in place.
    const std::string committed = GetText();
    if (committed != previous)
    {
        repaint();
        NotifyTextEdited();
        EmitSignal("TextChanged", committed);
        if (mTextSetSignal != nullptr)
            (*mTextSetSignal)();
    }
    if (mFitToText)
        FitHeightToText(30);
}

void TextBox::SetTextBoxText(const std::string& text)
{
    SetText(text);
    // An idle editor may now hold a shortened text; RevertText needs the whole one to commit from.
    if (IsEllipsized())
        mFullText = text;
    // Brings the caret to the start, so a text wider than the box shows its beginning.
    mEditor.setCaretPosition(0);
    mEditor.moveCaretToStartOfLine(false);
    // Uses the committed text, so the tooltip stays complete when the editor shows a shortened
    // one.
    mTooltip = GetText();
}

// Commits the editor's content through SetText; nothing is rolled back here. While mTextTruncated
// is set, mFullText is committed instead.
void TextBox::RevertText()
{
    // An idle ellipsized editor holds "..." in place of the end: committing that would lose it.
    SetText(mTextTruncated ? mFullText : mEditor.getText().toStdString());
}

std::string TextBox::CommitTypedText()
{
    // An idle shortened text is not typed: the full one is already committed.
    if (!mTextTruncated)
    {
        // Saved before RevertText, because SetText may put a shortened text into the editor.
        if (IsEllipsized())
            mFullText = mEditor.getText().toStdString();
        RevertText();
    }
    return GetText();
}

// Gives the text that may be committed for the data type. Text types go through the editor's
// filter; number types are parsed and printed again, so "007" becomes "7" and, in hex, "FF"
// becomes "0xff".
std::string TextBox::FilterInputText(const std::string& text, int dataType)
{
    if (text.empty())
        return {};
    // Relies on the three text types having consecutive values, with string first and limited
    // string last.
    if (dataType >= kTextBoxString && dataType <= kTextBoxLimitedString)
    {
        juce::TextEditor::InputFilter* filter = mEditor.getInputFilter();
        if (filter == nullptr)
            return text;
        // The filter measures the room left in the editor it is given. The text replaces the whole
        // content, so an empty editor is passed: with a limit of 8 and 6 characters in mEditor,
        // only 2 would otherwise get through.
        juce::TextEditor empty;
        return filter->filterNewText(empty, ToJuce(text)).toStdString();
    }
    if (dataType != kTextBoxDec && dataType != kTextBoxHex)
        return text;
    const bool hex = dataType == kTextBoxHex;
    const auto value = ParseUnsignedText(text, hex, "FilterInputText");
    // Text without a leading number commits as empty.
    if (!value)
        return {};
    // The longest results, "-2147483648" and "0xffffffff", fit with their terminator.
    char printed[16];
    if (hex)
        std::snprintf(printed, sizeof(printed), "0x%x", static_cast<unsigned>(*value));
    else
        std::snprintf(printed, sizeof(printed), "%d", static_cast<int>(static_cast<std::int32_t>(*value)));
    return printed;
}

// Parses the leading number and ignores what follows it, so decimal "12abc" gives 12. Returns
// nothing when no digits are found, and the largest 32-bit value when the number is too big.
std::optional<std::uint32_t> TextBox::ParseUnsignedText(const std::string& text, bool hex, const char* function)
{
    // strtoull sets errno on overflow but does not clear it, so an older error would otherwise be
    // taken for one of this call.
    errno = 0;
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(text.c_str(), &end, hex ? 16 : 10);
    if (end == text.c_str())
    {
        CLog::Log("gui", kLogError, CORVELL_LOG_FILE_NAME, ":", __LINE__, " [", function, "] ",
                  "the text entered in textbox is non ", hex ? "hexa" : "", "decimal : ", text);
        return std::nullopt;
    }
    // ERANGE covers numbers beyond the 64-bit range; the comparison catches those that fit there
    // but not in 32 bits, such as 4294967296.
    if (errno == ERANGE || parsed > std::numeric_limits<std::uint32_t>::max())
    {
        CLog::Log("gui", kLogWarning, CORVELL_LOG_FILE_NAME, ":", __LINE__, " [", function, "] ",
                  "the integer entered in textbox is too big : ", text, ".");
        return 0xFFFFFFFFu;
    }
    return static_cast<std::uint32_t>(parsed);
}

// Shortens the text to the editor's width and sets mTextTruncated if it had to cut. Whole code
// points are dropped from the end until the rest fits, then the last three make way for the dots.
// An editor of zero width turns any visible text into "...".
void TextBox::TruncateToFit(std::string& text)
{
    const std::string original = text;
    const juce::Font font = mEditor.getFont();
    const auto width = [&font](const std::string& s) { return std::ceil(font.getStringWidthFloat(ToJuce(s))); };
    // Whole code points only: a cut inside a sequence would hand invalid UTF-8 to the toolkit.
    while (!text.empty() && width(text) > static_cast<float>(mEditor.getWidth()))
        Utf8DropLastCodePoint(text);
    if (text == original)
        return;
    // If "Hello Wo" is what fits of "Hello World", 8 code points become 5 and the result is
    // "Hello...". With fewer than three left, all are kept and the dots are added after them.
    const std::size_t count = Utf8CodePointCount(text);
    Utf8KeepCodePoints(text, count >= 3 ? count - 3 : count);
    text += "...";
    mTextTruncated = true;
}

void TextBox::SetEmptyText(const std::string& text)
{
    mEmptyText = text;
    const juce::String shown = ToJuce(text);
    // The editor takes a new placeholder without repainting: an empty box would keep showing the old one.
    const bool changed = shown != mEditor.getTextToShowWhenEmpty();
    // The placeholder takes the text colour at about 70 percent opacity (0xB2 of 0xFF), so it must
    // be set again whenever the text colour changes.
    mEditor.setTextToShowWhenEmpty(shown, GetTextPart().GetColour().withAlpha(static_cast<std::uint8_t>(0xB2)));
    if (changed)
        mEditor.repaint();
}

void TextBox::SetTextColour(juce::Colour colour)
{
    ADrawable::SetTextColour(colour);
    const juce::Colour resulting = GetTextPart().GetColour();
    mEditor.setColour(juce::TextEditor::textColourId, resulting);
    if (!mEmptyText.empty())
        SetEmptyText(mEmptyText);
    // The editor uses a new text colour only for text inserted afterwards, so the content is taken
    // out and put back. The false keeps this from being reported as an edit.
    const juce::String content = mEditor.getText();
    mEditor.clear();
    mEditor.setText(content, false);
    repaint();
}

void TextBox::SetFont(const juce::Font& font, bool withSize)
{
    ADrawable::SetFont(font, withSize);
    // Takes the font back from the text part instead of using the argument, so the editor follows
    // whatever the drawable made of it.
    mEditor.applyFontToAllText(GetTextPart().GetFont());
}

//==============================================================================
// State

bool TextBox::EditorHasFocus() const
{
    // The argument true also counts focus held by a child of the editor.
    return mEditor.hasKeyboardFocus(true);
}

bool TextBox::IsEllipsized() const
{
    return GetTextPart().GetEllipsize();
}

bool TextBox::IsEditableAndEnabled() const
{
    return mEditable && IsEffectivelyEnabled();
}

// In hide-when-idle mode, shows either the editor or the drawable's text, so the same text is not
// painted twice. Without that mode it changes nothing.
void TextBox::ApplyPresentation()
{
    if (!mHideEditorIfNotFocused)
        return;
    if (mEditing)
    {
        mEditor.setVisible(true);
        SetTextDisplay(false);
        return;
    }
    // An empty editor stays, so its placeholder shows.
    const bool editorShown = mEditor.isEmpty();
    mEditor.setVisible(editorShown);
    SetTextDisplay(!editorShown);
}

void TextBox::LeaveEditing()
{
    // Must be cleared before ApplyPresentation, which chooses the visible part from it.
    mEditing = false;
    ApplyEditingColours(false);
    ApplyPresentation();
}

void TextBox::ForEachListener(const std::function<void(DeclarativeUI::ISmartComponentListener&)>& call)
{
    // A listener may remove others while it is told.
    const auto listeners = GetListeners();
    // Looping over a copy keeps the iteration valid, and the count check skips a listener that an
    // earlier call removed. One added meanwhile is first told at the next event.
    for (auto* listener : listeners)
        if (GetListeners().count(listener) != 0)
            call(*listener);
}

// Switching editing off commits the typed text and leaves the edit before the editor is disabled.
void TextBox::SetEditable(bool editable)
{
    mGestureAllowed = false;
    if (!editable)
    {
        RevertText();
        LeaveEditing();
    }
    mGestureAllowed = true;
    mEditor.setEnabled(editable);
    mEditable = editable;
    // Called by hand because mEditable is the box's own flag, and only after it is set, since the
    // background colour is chosen from it.
    enablementChanged();
}

void TextBox::SetEditing(bool editing)
{
    mEditing = editing;
    ApplyEditingColours(editing);
    ApplyPresentation();
    // Comes after ApplyPresentation, because a hidden editor cannot take the keyboard focus.
    if (editing && mFocusOnEdit)
        FocusAndSelectAll();
}

void TextBox::FocusAndSelectAll()
{
    // Calls the base version by name: the box's own focusGained can call this method, which would
    // then recurse.
    SmartComponent::focusGained(focusChangedDirectly);
    UpdateAccessibleTitle();
    const bool wanted = mEditor.getWantsKeyboardFocus();
    // Focus can be grabbed only while the editor wants it and is on screen. The earlier setting is
    // restored right after, and never as true for a disabled editor.
    mEditor.setWantsKeyboardFocus(true);
    if (mEditor.isShowing())
        mEditor.grabKeyboardFocus();
    mEditor.setWantsKeyboardFocus(wanted && mEditor.isEnabled());
    // Moving from position 0 to the end with selection on selects the whole text.
    mEditor.setCaretPosition(0);
    mEditor.moveCaretToEnd(true);
}

// Commits and leaves when an edit is under way; otherwise only moves the caret to the end, which
// drops any selection.
void TextBox::FinishEditing()
{
    if (EditorHasFocus() || mKeepEditingPresentation)
    {
        RevertText();
        LeaveEditing();
    }
    else
        mEditor.moveCaretToEnd(false);
}

void TextBox::MoveCaretToEnd()
{
    if (!IsEditableAndEnabled())
        return;
    mEditor.moveCaretToEnd(false);
    repaint();
}

void TextBox::ApplyEditingColours(bool editing)
{
    if (editing)
    {
        SetBorderColour(mFocusedBorderColour);
        // Without a focused border colour the caret takes the text colour, so it does not vanish
        // into the unset one.
        mEditor.setColour(juce::CaretComponent::caretColourId,
                          IsUnset(mFocusedBorderColour) ? GetTextPart().GetColour() : mFocusedBorderColour);
    }
    else
        SetBorderColour(mIdleBorderColour);
    repaint();
}

void TextBox::SetInputRestriction(std::int32_t maxLength, const std::string& allowedCharacters)
{
    // Replaces the filter chosen for the data type, and the editor deletes the old one.
    // FilterInputText then applies the new filter to the text types as well.
    mEditor.setInputFilter(new juce::TextEditor::LengthAndCharacterRestriction(maxLength, ToJuce(allowedCharacters)),
                           true);
}

void TextBox::NotifyTextEdited()
{
    ForEachListener([this](auto& listener) { listener.onSmartComponentTextChanged(this); });
}

void TextBox::NotifyEditingEnded(bool validated)
{
    ForEachListener([this, validated](auto& listener) { listener.onSmartComponentEditingEnded(this, validated); });
    // The signal carries the committed text, so callers must commit before they report. A
    // cancelled edit reaches only the listeners.
    if (validated)
        mValidatedSignal(GetText());
}

void TextBox::ClickedOutside()
{
    // Raised before leaving, because hiding the editor can take its focus away;
    // textEditorFocusLost then finds the flag set and reports the edit as validated.
    SetValidateOnFocusLoss(true);
    LeaveEditing();
}

void TextBox::UpdateAccessibleTitle()
{
    mEditor.setTitle(ToJuce(GetText()));
}

juce::Colour TextBox::GetEditorColour(int colourId) const
{
    // findColour alone would fall back to the look-and-feel. The unset marker is returned instead,
    // which is also the default in the attribute table.
    return mEditor.isColourSpecified(colourId) ? mEditor.findColour(colourId) : juce::Colour(kUnsetColour);
}

juce::Colour TextBox::GetHighlightColour() const
{
    return GetEditorColour(juce::TextEditor::highlightColourId);
}

void TextBox::SetHighlightColour(juce::Colour colour)
{
    mEditor.setColour(juce::TextEditor::highlightColourId, colour);
}

juce::Colour TextBox::GetHighlightedTextColour() const
{
    return GetEditorColour(juce::TextEditor::highlightedTextColourId);
}

void TextBox::SetHighlightedTextColour(juce::Colour colour)
{
    mEditor.setColour(juce::TextEditor::highlightedTextColourId, colour);
}

//==============================================================================
// Mouse, focus, enablement

void TextBox::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    if (!IsEditableAndEnabled())
        return;
    // Focus comes before the full text is restored: SetText shortens an ellipsized text again
    // unless the editor is focused or the editing presentation is kept.
    if (isShowing())
        FocusAndSelectAll();
    if (IsEllipsized())
        SetText(mFullText);
    // With mDontEditOnSimpleClick a first click does not start an edit, but a click during a
    // running edit keeps it going.
    SetEditing(!(mDontEditOnSimpleClick && !mEditing));
    // Passed on last and in the editor's coordinates, so that the editor can place the caret after
    // the selection made above.
    mEditor.mouseDown(event.getEventRelativeTo(&mEditor));
    repaint();
}

void TextBox::mouseDrag(const juce::MouseEvent& event)
{
    SmartComponent::mouseDrag(event);
    if (IsEditableAndEnabled() && mEditor.isCaretVisible() && !mEditor.isReadOnly() && mEditor.isEnabled())
        mEditor.mouseDrag(event.getEventRelativeTo(&mEditor));
}

void TextBox::mouseDoubleClick(const juce::MouseEvent& event)
{
    SmartComponent::mouseDoubleClick(event);
    if (!IsEditableAndEnabled())
        return;
    // A double click starts the edit even when mDontEditOnSimpleClick is set.
    mEditing = true;
    ApplyEditingColours(true);
    if (!mEditor.isVisible())
    {
        mEditor.setVisible(true);
        SetTextDisplay(false);
    }
    if (mFocusOnEdit)
        FocusAndSelectAll();
    // In a one-line editor this selects the whole text, even when mFocusOnEdit is off.
    mEditor.moveCaretToStartOfLine(false);
    mEditor.moveCaretToEnd(true);
    repaint();
}

void TextBox::mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // The editor can hand a wheel event on to its parent, which is this box; the flag stops that
    // event from going round without end.
    if (mWheelForwarding)
        return;
    juce::Component::mouseWheelMove(event, wheel);
    if (!mShowScrollbar)
        return;
    mWheelForwarding = true;
    mEditor.mouseWheelMove(event.getEventRelativeTo(&mEditor), wheel);
    mWheelForwarding = false;
}

void TextBox::enablementChanged()
{
    // mIdleBackgroundColour must be current when this runs, as it is painted whenever the box is
    // editable and enabled.
    SetBackgroundColour(IsEditableAndEnabled() ? mIdleBackgroundColour : mDisabledColour);
    SmartComponent::enablementChanged();
}

void TextBox::focusGained(FocusChangeType cause)
{
    if (mFocusEditorOnFocusGained)
    {
        // A hidden editor is not showing, and FocusAndSelectAll would then skip the grab.
        if (mHideEditorIfNotFocused && !mEditor.isVisible())
        {
            mEditor.setVisible(true);
            SetTextDisplay(false);
        }
        FocusAndSelectAll();
    }
    SmartComponent::focusGained(cause);
}

void TextBox::focusOfChildComponentChanged(FocusChangeType)
{
    // Follows the focus with colours only; ending the edit and committing are left to
    // textEditorFocusLost.
    if (IsEditableAndEnabled() && EditorHasFocus())
        ApplyEditingColours(true);
    else
    {
        ApplyEditingColours(false);
        mEditor.setHighlightedRegion({});
    }
}

std::unique_ptr<juce::AccessibilityHandler> TextBox::createAccessibilityHandler()
{
    return std::make_unique<TextBoxAH>(*this);
}

//==============================================================================
// Editor callbacks

void TextBox::textEditorTextChanged(juce::TextEditor&)
{
    if (!mImmediateTextUpdate && !IsEllipsized())
        return;
    // Recorded at each change, even without immediate update: an edit does not clear
    // mTextTruncated, and while that flag stands RevertText commits mFullText instead of the
    // editor's content.
    mFullText = mEditor.getText().toStdString();
    // Without immediate update the typed text waits for return, focus loss or another commit.
    if (mImmediateTextUpdate)
        RevertText();
}

void TextBox::textEditorReturnKeyPressed(juce::TextEditor&)
{
    // Where return starts a new line it is ordinary input and does not end the edit.
    if (!mEditor.isEnabled() || mEditor.getReturnKeyStartsNewLine())
        return;
    // Turns the placeholder into real content, so an empty box commits mEmptyText.
    if (mForceEmptyText && mEditor.isEmpty())
        mEditor.setText(ToJuce(mEmptyText), true);
    // Committing comes first, so the signal and both listener calls below read the new text from
    // GetText.
    RevertText();
    LeaveEditing();
    if (mReturnKeySignal != nullptr)
        (*mReturnKeySignal)();
    NotifyEditingEnded(true);
    ForEachListener([this](auto& listener) { listener.onSmartComponentReturnKey(this); });
}

void TextBox::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    if (!mEditor.isEnabled())
        return;
    // Restores the last committed text without a report from the editor, hence the explicit
    // notification. With immediate update on, that text already holds what was typed.
    mEditor.setText(ToJuce(GetText()), false);
    NotifyTextEdited();
    LeaveEditing();
    if (mEscapeKeySignal != nullptr)
        (*mEscapeKeySignal)();
    NotifyEditingEnded(false);
}

void TextBox::textEditorFocusLost(juce::TextEditor&)
{
    const juce::Component* focused = juce::Component::getCurrentlyFocusedComponent();
    // The edit goes on if the focus only moved between the box and its editor. Cleared before
    // RevertText, because SetText hides an idle editor only once mEditing is false.
    if (focused != this && focused != &mEditor)
        mEditing = false;
    if (mForceEmptyText && mEditor.isEmpty())
        mEditor.setText(ToJuce(mEmptyText), true);
    RevertText();
    if (mValidateOnFocusLoss)
    {
        // Lasts for one focus loss and is cleared before the listeners run, so a further focus
        // loss they cause is not reported twice.
        mValidateOnFocusLoss = false;
        NotifyEditingEnded(true);
    }
}

//==============================================================================
// Layout, loading, accessibility

void TextBox::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    // The base class call above comes first, so the editor takes its bounds from a text part that
    // is already laid out.
    mEditor.setBounds(GetTextPart().GetBounds().toNearestInt());
    const juce::Font font = GetTextPart().GetFont();
    if (!mEditor.isMultiLine())
    {
        // The vertical border is dropped because the top indent does the centring: a height of 30
        // and a font height of 16 give (30 - 16) / 2 = 7. The left indent is 4 at scale 1 and 6 at
        // scale 1.5.
        mEditor.setBorder(juce::BorderSize<int>(0, mEditor.getBorder().getLeft(), 0, mEditor.getBorder().getRight()));
        // The text's margin grows with the editor's size, as the box and its font do.
        mEditor.setIndents(juce::roundToInt(4.0f * GetScaleFactor()),
                           static_cast<int>((static_cast<float>(mEditor.getHeight()) - font.getHeight()) / 2.0f));
    }
    mEditor.applyFontToAllText(font);
}

void TextBox::UpdateAfterChildrenLoading()
{
    // The editor draws the text from here on, so the drawable's own copy is switched off.
    SetTextDisplay(false);
    // A multi-line box gets "text-fitted" switched on where it is 0; a value that is already set
    // stays.
    if (mEditor.isMultiLine())
        if (const auto* entry = GetTextPart().GetAttributesTable().FindEntry("text-fitted"))
            if (entry->getter(GetTextPart()).ToInt() == 0)
                entry->setter(GetTextPart(), DeclarativeUI::AttributeValue(1));
    mEditor.setBounds(GetTextPart().GetBounds().toNearestInt());
    mEditor.setColour(juce::TextEditor::textColourId, GetTextPart().GetColour());
    mEditor.applyFontToAllText(GetTextPart().GetFont());
    if (mJustifyTextEditor)
        mEditor.setJustification(juce::Justification(GetTextPart().GetJustification()));
    // Done after loading, because the placeholder's colour derives from the text colour.
    if (!mEmptyText.empty())
        SetEmptyText(mEmptyText);
    // A box loaded without a border keeps the unset colour for its idle state. The border itself
    // is switched on below in both cases, so the focused colour has something to show on.
    if (!GetBorder())
    {
        mIdleBorderColour = juce::Colour(kUnsetColour);
        SetBorderColour(mIdleBorderColour);
    }
    else
        mIdleBorderColour = GetBorderPart().GetColour();
    SetBorder(true);
    // Takes the background as loaded in place of the constructor's reading; enablementChanged must
    // follow so that it is applied or swapped for the disabled colour.
    mIdleBackgroundColour = GetBackground().GetColour();
    enablementChanged();
}

void TextBox::SetAccessibilityTexts(const std::string& title, const std::string& description, const std::string& help,
                                    bool notify)
{
    // The editor holds the focus during an edit and has its own accessibility handler, so it gets
    // the same texts as the box.
    mEditor.setTitle(ToJuce(title));
    mEditor.setDescription(ToJuce(description));
    mEditor.setHelpText(ToJuce(help));
    if (notify)
        if (auto* handler = mEditor.getAccessibilityHandler())
            handler->notifyAccessibilityEvent(juce::AccessibilityEvent::titleChanged);
    SmartComponent::SetAccessibilityTexts(title, description, help, notify);
}

//==============================================================================
// Attribute table, signals, slots

const AttributesTable& TextBox::GetAttributesTable() const
{
    // Built once, at the first call, and shared by all text boxes, so nothing that belongs to a
    // single instance may go into it; this serves only to reach the base table.
    static const AttributesTable table = [this] {
        namespace K = TextBoxKeys;
        AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName("textbox");
        // Must equal what the colour getters return for a colour that was not set, so that such a
        // colour counts as the default.
        const juce::Colour unset(kUnsetColour);
        t.AddAccessors(K::kEditable, false, &TextBox::GetEditableAndEnabled, &TextBox::SetEditable);
        t.AddAccessors(K::kShowScrollbar, false, &TextBox::GetShowScrollbar, &TextBox::SetShowScrollbar);
        t.AddAccessors(K::kHighlightColor, unset, &TextBox::GetHighlightColour, &TextBox::SetHighlightColour);
        t.AddAccessors(K::kHighlightedTextColor, unset, &TextBox::GetHighlightedTextColour,
                       &TextBox::SetHighlightedTextColour);
        t.AddAccessors(K::kFocusedBorderColor, unset, &TextBox::GetFocusedBorderColour,
                       &TextBox::SetFocusedBorderColour);
        t.AddAccessors(K::kMultiline, false, &TextBox::GetMultiline, &TextBox::SetMultiline);
        t.AddAccessors(K::kReturnStartsNewLine, false, &TextBox::GetReturnStartsNewLine,
                       &TextBox::SetReturnStartsNewLine);
        t.AddAccessors(K::kImmediateTextUpdate, true, &TextBox::GetImmediateTextUpdate,
                       &TextBox::SetImmediateTextUpdate);
        t.AddAccessors(K::kEmptyText, std::string(), &TextBox::GetEmptyText, &TextBox::SetEmptyText);
        t.AddAccessors(K::kDiscreteOffset, false, &TextBox::GetDiscreteOffsetFlag, &TextBox::SetDiscreteOffsetFlag);
        return t;
    }();
    return table;
}

bool TextBox::CreateSignal(const std::string& name)
{
    // These two signals exist only once asked for by name, which is why the key callbacks test
    // their pointers for null.
    if (CreateOwnSignal(name, TextBoxKeys::kReturnKeyPressed.c_str(), mReturnKeySignal)
        || CreateOwnSignal(name, TextBoxKeys::kEscapeKeyPressed.c_str(), mEscapeKeySignal))
        return true;
    return SmartComponent::CreateSignal(name);
}

// Registers the slot asked for by name and leaves other names to the base class. The two switches
// take an int, where any value but 0 means on.
bool TextBox::CreateSlot(const std::string& name)
{
    if (name == TextBoxKeys::kSetTextBoxText)
        RegisterSlot<void(const std::string&)>(name, [this](const std::string& text) { SetTextBoxText(text); });
    else if (name == TextBoxKeys::kSetEditable)
        RegisterSlot<void(int)>(name, [this](int value) { SetEditable(value != 0); });
    else if (name == TextBoxKeys::kOpenEditor)
        RegisterSlot<void(int)>(name, [this](int value) { SetEditing(value != 0); });
    else
        return SmartComponent::CreateSlot(name);
    return true;
}

} // namespace Corvell::JuceCorvellLib
