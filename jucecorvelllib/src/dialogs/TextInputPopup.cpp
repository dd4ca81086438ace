/*
 * Runs a text prompt on top of the message popup base. Opening starts a short timer that puts the
 * text box into editing; "Ok" and Return then pass its text to the stored validator, whose true
 * answer closes the popup. The setters go through Defer, so values given while another request is
 * open wait for their own.
 */
#include "jucecorvelllib/src/dialogs/TextInputPopup.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <locale>

namespace Corvell::JuceCorvellLib
{

namespace
{
// Two indexes close in from both ends, so inner spaces stay: for " a b " begin stops at 1 and end
// at 4, giving "a b". Text of spaces only gives an empty string. The classic locale keeps the
// result independent of the global one.
std::string TrimClassicSpaces(const std::string& text)
{
    const std::locale& classic = std::locale::classic();
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(text[begin], classic))
        ++begin;
    while (end > begin && std::isspace(text[end - 1], classic))
        --end;
    return text.substr(begin, end - begin);
}
} // namespace

TextInputPopup::TextInputPopup(const std::string& title) : MessagePopupBase(title, kDarkeningParent) {}

TextInputPopup::~TextInputPopup()
{
    stopTimer();
}

void TextInputPopup::InitFromChildren()
{
    IMessagePopup::InitFromChildren();
    mTextBox = dynamic_cast<TextBox*>(FindChildComponent("TextInputPopup Text Entry", true));
    if (mTextBox == nullptr)
        CORVELL_THROW("Missing mandatory TextBox in TextInputPopup");
    SetStandardButtons();
    mTextBox->AddListener(this);
}

void TextInputPopup::Reset()
{
    IMessagePopup::Reset();
    // "Ok" validates and "Cancel" closes whatever the previous use left.
    if (!IsRecording() && mTextBox != nullptr)
        SetStandardButtons();
}

void TextInputPopup::SetStandardButtons()
{
    SetButton(1, "Ok", [this] { return ValidateTrimmed(); }, true);
    SetButton(2, "Cancel", [this] {
        // The member is read at click time, so a callback set later still counts; the test is
        // needed because calling an empty std::function throws.
        if (mCancelCallback)
            mCancelCallback();
        return true;
    }, true);
}

void TextInputPopup::OnOpened()
{
    startTimer(kFocusDelayMs);
}

void TextInputPopup::OnClosing()
{
    // Closing within the delay must cancel the pending focus, or editing would start in a closed
    // popup.
    stopTimer();
    if (mTextBox == nullptr)
        return;
    mTextBox->SetEditing(false);
    // The placeholder shows again exactly when the text is empty.
    if (!mTextBox->GetEmptyText().empty())
        mTextBox->SetEmptyText(mTextBox->GetEmptyText());
}

void TextInputPopup::timerCallback()
{
    // A juce::Timer repeats until stopped; this makes it fire once per opening.
    stopTimer();
    if (mTextBox == nullptr)
        return;
    mTextBox->SetEditing(true);
    mTextBox->FocusAndSelectAll();
}

void TextInputPopup::SetCancelCallback(CancelCallback callback)
{
    Defer([this, callback = std::move(callback)] { mCancelCallback = callback; });
    SetButton(2, "Cancel", [this] {
        if (mCancelCallback)
            mCancelCallback();
        return true;
    }, true);
}

void TextInputPopup::SetInput(const std::string& text, std::int32_t maxLength, const std::string& allowedCharacters)
{
    // While another request is open the field waits with the request it belongs to.
    Defer([this, text, maxLength, allowedCharacters] {
        if (mTextBox == nullptr)
            return;
        // The restriction first: the text must not be filtered by an earlier user's.
        mTextBox->SetInputRestriction(maxLength, allowedCharacters);
        mTextBox->SetTextBoxText(text);
    });
}

void TextInputPopup::SetValidator(Validator validator)
{
    Defer([this, validator = std::move(validator)] { mValidator = validator; });
}

bool TextInputPopup::ValidateTrimmed()
{
    // With no validator set there is nothing to refuse the text, so "Ok" simply closes.
    if (!mValidator)
        return true;
    return mValidator(TrimClassicSpaces(mTextBox != nullptr ? mTextBox->CommitTypedText() : std::string {}));
}

void TextInputPopup::ValidateAsTyped()
{
    // No trimming here: "Bank " keeps its trailing space, where "Ok" would pass "Bank". This path
    // closes the popup itself, since no button callback's result does it.
    if (!mValidator || mValidator(mTextBox != nullptr ? mTextBox->CommitTypedText() : std::string {}))
        CloseComponent();
}

void TextInputPopup::onSmartComponentReturnKey(DeclarativeUI::SmartComponent* component)
{
    if (component == mTextBox && isVisible())
        ValidateAsTyped();
}

bool TextInputPopup::onSmartComponentEscapeKey(DeclarativeUI::SmartComponent*)
{
    CloseComponent();
    return true;
}

} // namespace Corvell::JuceCorvellLib
