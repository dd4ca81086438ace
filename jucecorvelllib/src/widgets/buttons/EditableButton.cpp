/*
 * Lets the user rename a button in place and manages the small sub-buttons on it. A release starts
 * the rename through StartEditing, which creates the text box on first use; the editor's events
 * then arrive here, are forwarded to the box and end in FinishRename and StopEditing. Whether a
 * rename is running is read from the box's visibility alone, so the order in which the box is
 * shown, hidden and emptied matters. With a display length set, mFullText holds the whole label
 * while the drawable holds the shortened one.
 */
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"

#include "basictools/constants/NameCharacters.h"
#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/graphics/LookAndFeelTables.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

namespace
{
// Fully transparent white, used as the mark for "no colour set". IsUnset compares all four
// channels, so another transparent colour, such as 0x00000000, counts as set.
constexpr std::uint32_t kNoColour = 0x00FFFFFF;
/** Characters kept at the end of a shortened label. */
constexpr int kShortenedTail = 4;

bool IsUnset(juce::Colour colour) noexcept
{
    return colour.getARGB() == kNoColour;
}

// A missing icon font must not stop the view from opening: the glyph falls back to the
// default font.
juce::Font LoadSubButtonFont(const std::string& button)
{
    try
    {
        return AFont::GetInstance()->GetFont(std::string(kBrandFontFile));
    }
    catch (const std::exception& failure)
    {
        CLog::Log("gui", kLogError, "Editable button ", button, ": ", failure.what());
        return {};
    }
}
} // namespace

EditableButton::EditableButton(const std::string& name, bool editable)
    : Button(name, true), MouseEnterGroup(static_cast<DeclarativeUI::SmartComponent&>(*this)), mEditable(editable)
{
}

EditableButton::~EditableButton()
{
    // The button is the editor's listener, so it unregisters before the box is removed; otherwise
    // a focus loss during the teardown could call into a half-destroyed button.
    if (mEditor != nullptr)
    {
        mEditor->GetEditor().removeListener(this);
        removeChildComponent(mEditor.get());
    }
}

std::unique_ptr<EditableButton> EditableButton::Create(const XmlNode& node, const std::string& name,
                                                       DeclarativeUI::SShared& shared)
{
    const ToggleAttributes toggle = Button::GetToggleAttribute(node, shared);
    const XmlNode* style = DeclarativeUI::GetStyledAttribute(FindAttributeNode("predefined-style", &node, nullptr),
                                                             shared.mPredefinedStyles);
    // An attribute missing from both the element and its style reads as 0, that is, off.
    const auto flag = [&](std::string_view attribute) {
        constexpr int kMax = std::numeric_limits<int>::max();
        return JuceCorvellLib::GetAttribute<int>(attribute, &node, style, 0, shared.mNumericConstants, kMax) != 0;
    };

    auto button = std::make_unique<EditableButton>(name, flag("editable"));
    button->SetLatching(toggle.mLatching);
    button->SetToggleAttributes(toggle);
    button->ADrawable::SetBorderColour(juce::Colour(kNoColour));
    button->SetInputRestriction(kMaxNameLength, std::string(FileNameCharacters));
    button->SetRespectTextDisplay(flag("respect-text-display"));
    return button;
}

//==============================================================================
// Label

void EditableButton::SetText(const std::string& text)
{
    if (mDisplayLength <= 0)
    {
        Button::SetText(text);
        return;
    }
    mFullText = text;
    // Counted in characters, so a shortened label never splits a UTF-8 sequence.
    const juce::String full = juce::String::fromUTF8(text.c_str());
    std::string shown = text;
    // With a display length of 10, "Ambient Strings" (15 characters) keeps its first 10 - 4 = 6
    // and its last 4 and shows as "Ambien...ings". The length decides when to shorten; the dots
    // come on top of it.
    if (full.length() > mDisplayLength)
        shown = (full.substring(0, mDisplayLength - kShortenedTail) + "..."
                 + full.substring(full.length() - kShortenedTail))
                    .toStdString();
    // While the flag is up, GetText returns the shown text instead of the whole label. The old
    // value is restored rather than false, so that a nested call does not lower the flag too
    // early.
    const bool wasSetting = mSettingText;
    mSettingText = true;
    Button::SetText(shown);
    mSettingText = wasSetting;
}

std::string EditableButton::GetText() const
{
    // mFullText is written only while a display length is set; without one it may be out of date
    // and the drawable's text is the label.
    if (mDisplayLength > 0 && !mSettingText)
        return mFullText;
    return ADrawable::GetText();
}

std::string EditableButton::GetDrawableText() const
{
    return ADrawable::GetText();
}

void EditableButton::SetDisplayLength(std::int32_t length)
{
    // Read before the length changes, because GetText picks its source by mDisplayLength. Going
    // from 10 to 0 in the other order would make the shortened text the label for good.
    const std::string label = GetText();
    mDisplayLength = length < kShortenedTail ? 0 : length;
    SetText(label);
}

//==============================================================================
// Renaming

void EditableButton::SetEditable(bool editable)
{
    mEditable = editable;
    if (mEditor != nullptr)
        mEditor->SetEditable(editable);
    // Ends a running rename without committing: the typed text is dropped and the label stays.
    if (!editable && IsRenaming())
        StopEditing();
}

void EditableButton::SetInputRestriction(std::int32_t maxLength, const std::string& allowedCharacters)
{
    mRenameLength = maxLength;
    mRenameCharacters = allowedCharacters;
    if (mEditor != nullptr)
        mEditor->SetInputRestriction(mRenameLength, mRenameCharacters);
}

void EditableButton::mouseUp(const juce::MouseEvent& event)
{
    // The click handling in Button::mouseUp may delete this button, so the pointer is tested
    // before any member is read. The enabled state is checked afterwards because the click may
    // have changed it too.
    juce::Component::SafePointer<EditableButton> alive(this);
    Button::mouseUp(event);
    if (alive == nullptr || !mEditable || !IsEffectivelyEnabled())
        return;
    StartEditing();
}

void EditableButton::StartEditing()
{
    if (!mRespectTextDisplay)
        SetTextDisplay(false);
    if (mEditor == nullptr)
        CreateEditor();
    mEditor->setEnabled(true);
    // From here on IsRenaming is true. The box must also be visible before it is given the focus
    // below, as JUCE gives none to a hidden component.
    mEditor->setVisible(true);
    PlaceEditor();
    // The box starts from the label, so Escape and an untouched Return keep it.
    mEditor->SetText(GetText());
    mEditor->GetEditor().setReadOnly(false);
    mEditor->SetEditing(true);
    // Taken again for each rename, as the label's colour may have changed since the box was
    // created.
    mEditor->SetTextColour(GetTextPart().GetColour());
    mEditor->FocusAndSelectAll();
    repaint();
}

void EditableButton::CreateEditor()
{
    mEditor = std::make_unique<TextBox>(getName().toStdString() + "_textEditor");
    // Starts hidden and disabled, so that creating the box does not yet count as renaming.
    mEditor->setEnabled(false);
    mEditor->setVisible(false);
    const juce::Colour textColour = GetTextPart().GetColour();
    mEditor->SetFont(GetTextPart().GetFont(), true);
    mEditor->SetHighlightColour(getLookAndFeel().findColour(juce::TextEditor::highlightColourId));
    mEditor->SetHighlightedTextColour(textColour.withMultipliedAlpha(0.8f));
    mEditor->ADrawable::SetBackgroundColour(getLookAndFeel().findColour(juce::TextEditor::backgroundColourId));
    mEditor->SetTextColour(textColour);
    mEditor->SetInputRestriction(mRenameLength, mRenameCharacters);
    mEditor->SetEditable(mEditable);
    addChildComponent(*mEditor);
    // The button hears the editor first and hands each event to the box itself, so the box's
    // own handling always runs before the rename reacts.
    juce::TextEditor& editor = mEditor->GetEditor();
    // The box comes off the listener list because the callbacks below forward each event to it; on
    // the list it would handle the same event twice.
    editor.removeListener(mEditor.get());
    editor.addListener(this);
    UpdateChildrenBounds();
}

void EditableButton::PlaceEditor()
{
    if (mEditor == nullptr)
        return;
    // The box starts where the label's text starts and runs to the right edge: with a width of 120
    // and text at 8, it gets x = 8 and width 112. The outer max keeps the clamp's upper bound from
    // falling below its lower one.
    const int x = std::clamp(static_cast<int>(GetTextPart().GetBounds().getX()), 0, std::max(getWidth(), 0));
    mEditor->setBounds(x, 0, getWidth() - x, getHeight());
}

void EditableButton::StopEditing()
{
    // Hiding the box can take the focus away and call back into this class; the flag turns such
    // nested calls into no-ops and is restored on return.
    if (mStopping)
        return;
    const juce::ScopedValueSetter<bool> stopping(mStopping, true);
    if (!mRespectTextDisplay)
        SetTextDisplay(true);
    else if (!GetTextDisplay())
        SetText({});
    if (mEditor != nullptr)
    {
        // Hidden before it is disabled: the focus it loses then no longer counts as a commit.
        mEditor->setVisible(false);
        mEditor->setEnabled(false);
        mEditor->SetText({});
        mEditor->SetEditing(false);
    }
    UpdateChildrenBounds();
    repaint();
}

void EditableButton::FinishRename(bool commit)
{
    // The typed text has to be read first, since StopEditing empties the box. When the button is
    // switched off at the end, the label already has its new name and the rename is over.
    if (commit && mEditor != nullptr)
        SetText(mEditor->GetEditor().getText().toStdString());
    StopEditing();
    SetToggleState(false);
}

void EditableButton::textEditorTextChanged(juce::TextEditor& editor)
{
    if (mEditor != nullptr)
        mEditor->textEditorTextChanged(editor);
}

void EditableButton::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (mEditor == nullptr || mStopping)
        return;
    mEditor->textEditorReturnKeyPressed(editor);
    FinishRename(true);
}

void EditableButton::textEditorEscapeKeyPressed(juce::TextEditor& editor)
{
    if (!IsRenaming() || mStopping)
        return;
    mEditor->textEditorEscapeKeyPressed(editor);
    FinishRename(false);
}

void EditableButton::textEditorFocusLost(juce::TextEditor& editor)
{
    // A focus loss caused by hiding the box may also arrive after StopEditing has returned, with
    // mStopping false again. The visibility test then keeps the emptied box from being committed
    // as the new name.
    if (!IsRenaming() || mStopping)
        return;
    mEditor->textEditorFocusLost(editor);
    FinishRename(true);
}

//==============================================================================
// Delete button

Button& EditableButton::CreateDeleteButton(const std::string& glyph)
{
    // A later call leaves the existing button and its glyph unchanged.
    if (mDeleteButton == nullptr)
    {
        mDeleteButton = std::make_unique<Button>(getName().toStdString() + " delete", false);
        // The font is set before ConfigureSubButton, which then scales its size. With a label size
        // of 20, the small glyph is drawn at 12 and others at 20.
        mDeleteButton->ADrawable::SetFont(LoadSubButtonFont(getName().toStdString()), false);
        ConfigureSubButton(*mDeleteButton, glyph, {}, glyph == kSmallDeleteGlyph ? 0.6f : 1.0f);
        // ConfigureSubButton adds a child without showing it, so it is made visible here.
        mDeleteButton->setVisible(true);
        UpdateChildrenBounds();
    }
    return *mDeleteButton;
}

void EditableButton::RemoveDeleteButton()
{
    if (mDeleteButton == nullptr)
        return;
    // The button is deleted here, so a reference obtained from CreateDeleteButton must not be used
    // afterwards.
    removeChildComponent(mDeleteButton.get());
    mDeleteButton.reset();
}

void EditableButton::ConfigureSubButton(Button& subButton, const std::string& text, const std::string& tooltip,
                                        float scale)
{
    subButton.SetButtonText(text);
    subButton.SetText(text);
    // The same pixel size as this label, scaled: the sub-button is smaller than its owner.
    subButton.GetTextPart().SetFontSize(GetTextPart().GetFontSize() * scale);
    if (!tooltip.empty())
        subButton.mTooltip = tooltip;
    subButton.ADrawable::SetBackgroundColour(juce::Colour(kNoColour));
    subButton.ADrawable::SetTextColour(GetTextPart().GetColour());
    // Unset colours are not passed on, so the sub-button keeps its own; the hover colours are
    // copied in any case.
    if (!IsUnset(GetInactiveTextColour()))
        subButton.SetInactiveTextColour(GetInactiveTextColour());
    if (!IsUnset(GetActiveTextColour()))
        subButton.SetActiveTextColour(GetActiveTextColour());
    subButton.SetHoverTextColour(GetHoverTextColour());
    subButton.SetHoverActiveTextColour(GetHoverActiveTextColour());
    // Follows the colour setters so that the current toggle state picks up the new values.
    subButton.ApplyStateColours(subButton.GetToggleState());
    // The same sub-button can be configured again without being added twice. Adding it does not
    // transfer ownership, which stays with the caller.
    if (subButton.getParentComponent() != this)
        addChildComponent(subButton);
}

//==============================================================================
// Layout and hover

void EditableButton::UpdateChildrenBounds()
{
    Button::UpdateChildrenBounds();
    PlaceEditor();
    if (mDeleteButton != nullptr)
    {
        // For a button of 120 by 20, the side is 20 * 3 / 4 = 15 and the margin (20 - 15) / 2 = 2,
        // so the delete button sits at x = 120 - 18 - 2 = 100 and y = 3.
        const int side = GetSubButtonSize();
        const int margin = std::max((getHeight() - side) / 2, 0);
        mDeleteButton->setBounds(getWidth() - static_cast<int>(side * 1.2) - margin, margin + 1, side, side);
    }
}

void EditableButton::mouseExit(const juce::MouseEvent& event)
{
    Button::mouseExit(event);
    // The pointer may leave this component and still be inside the group, so the state colours are
    // applied again after the base class has handled the exit.
    if (IsMouseInGroup())
        ApplyStateColours(GetToggleState());
}

// isMouseOver(false) leaves the children out, so entering the group by way of a sub-button passes
// the test and gives the whole button its hover look.
void EditableButton::MouseEnteredGroup(const juce::MouseEvent& event)
{
    // Over the button itself its own enter already gave the hover look.
    if (!isMouseOver(false))
        Button::mouseEnter(event);
}

void EditableButton::MouseExitedGroup(const juce::MouseEvent& /*event*/)
{
    ApplyStateColours(GetToggleState());
    repaint();
}

} // namespace Corvell::JuceCorvellLib
