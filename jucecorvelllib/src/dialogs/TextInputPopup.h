#pragma once

#include "jucecorvelllib/src/dialogs/MessagePopupBase.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <string>

namespace Corvell::JuceCorvellLib
{

class TextBox;

/** The popup that asks for a name (tag "text-input-popup"): the IMessagePopup parts plus the
    text box "TextInputPopup Text Entry". Button 1 "Ok" hands the trimmed text to the
    validator, Return hands it as typed; the popup closes when the validator agrees. Half a
    second after opening the text box starts editing.
    @code
    popup.Reset();
    popup.SetTitleText("New bank");
    popup.SetValidator([](const std::string& name) { return !name.empty(); });
    popup.OpenComponent();
    @endcode
    Message thread only. */
class TextInputPopup : public MessagePopupBase, private juce::Timer
{
public:
    using Validator = std::function<bool(const std::string&)>;
    using CancelCallback = std::function<void()>;
    static constexpr int kFocusDelayMs = 500;

    explicit TextInputPopup(const std::string& title);
    ~TextInputPopup() override;

    // IMessagePopup
    /** Also puts back "Ok" (validating) and "Cancel" (the cancel callback). */
    void Reset() override;
    void InitFromChildren() override;
    std::string GetTypeName() const override { return "TextInputPopup"; }

    // ISmartComponentListener
    void onSmartComponentReturnKey(DeclarativeUI::SmartComponent* component) override;
    bool onSmartComponentEscapeKey(DeclarativeUI::SmartComponent* component) override;

    /** Set before opening; kept from one use to the next. */
    void SetValidator(Validator validator);
    /** Button 2 becomes "Cancel": its click runs `callback` first, then closes. */
    void SetCancelCallback(CancelCallback callback);
    TextBox* GetTextBox() const noexcept { return mTextBox; }
    /** The field's text and what may be typed there (at most `maxLength` characters of
        `allowedCharacters`). */
    void SetInput(const std::string& text, std::int32_t maxLength, const std::string& allowedCharacters);

    /** "Ok": the trimmed text to the validator. */
    bool ValidateTrimmed();
    /** Return: the text as typed to the validator; closes when it agrees. */
    void ValidateAsTyped();

protected:
    void OnOpened() override;
    void OnClosing() override;

private:
    void timerCallback() override;
    void SetStandardButtons();

    TextBox* mTextBox = nullptr;
    Validator mValidator;
    CancelCallback mCancelCallback;
};

} // namespace Corvell::JuceCorvellLib
