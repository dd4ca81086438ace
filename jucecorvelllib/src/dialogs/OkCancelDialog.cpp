/*
 * Builds a dialog with three fixed buttons on CorvellDialog and puts a check of the inputs in
 * front of the last one. A click on "Ok", made directly or through Return, collects the values and
 * validates the editors in order, and HandleButton runs only when all of them pass. The first
 * failure shows its message and disables "Ok"; a later edit that leaves text in an editor enables
 * it again. The AddButton calls of the constructor must keep the order of the header's index
 * constants, because the buttons are looked up by those.
 */
#include "jucecorvelllib/src/dialogs/OkCancelDialog.h"

#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/dialogs/TextServices.h"

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr int kDialogWidth = 600;
constexpr int kDialogHeight = 130;
constexpr int kDescriptionHeight = 50;
constexpr int kInputMargin = 20;
constexpr int kInputHeight = 25;
constexpr int kInputLength = 32;

// Returns a reference to one of its arguments. A literal fallback becomes a temporary that dies at
// the end of the full expression, so pass the result straight on and do not store it by reference.
const std::string& OrDefault(const std::string& text, const std::string& fallback)
{
    return text.empty() ? fallback : text;
}
} // namespace

OkCancelDialog::OkCancelDialog(const std::string& name, const std::string& text, Callback okCallback,
                               const std::string& okText, const std::string& cancelText, Callback dontShowCallback,
                               const std::string& dontShowText)
    : CorvellDialog(name, kDialogWidth, kDialogHeight, nullptr, true)
{
    SetDescription(text);
    AddButton(OrDefault(dontShowText, "Don't show this again"), std::move(dontShowCallback));
    AddButton(OrDefault(cancelText, "Cancel"), [](CorvellDialog&) { return true; });
    AddButton(OrDefault(okText, "Ok"), std::move(okCallback));
    GetButton(kDontShowButton).setVisible(false);
}

std::unique_ptr<OkCancelDialog> OkCancelDialog::Create(const XmlNode& node, const std::string& name)
{
    const std::string title = GetRequiredAttributeValue("window-title", &node, "");
    // Without a "label" the description is empty, and SetDescription then gives it no room.
    const XmlAttribute* label = XMLUtilsInternal::OwnAttribute(&node, "label");
    const auto yes = [](CorvellDialog&) { return true; };
    auto dialog = std::make_unique<OkCancelDialog>(
        name, label != nullptr ? std::string(XMLUtilsInternal::ValueOf(label)) : std::string(), yes, std::string(),
        std::string(), yes);
    dialog->SetTitle(title);
    return dialog;
}

void OkCancelDialog::AddTextInput(const std::string& name, const std::string& labelText,
                                  const std::string& initialText)
{
    AddTextEditor(name, labelText, initialText, kInputHeight, kInputLength, [](CorvellDialog&) { return true; });
}

void OkCancelDialog::SetDescription(const std::string& text, int)
{
    juce::Label& description = GetDescription();
    description.setText(juce::String::fromUTF8(text.c_str()), juce::dontSendNotification);
    if (text.empty())
        description.setBounds(mTextMargin, mVerticalGap, 0, 0);
    else
        description.setBounds(mTextMargin, mVerticalGap, getWidth() - 2 * mTextMargin, kDescriptionHeight);
    UpdateChildrenBounds();
    mInputMargin = kInputMargin;
}

void OkCancelDialog::SetErrorMessage(const std::string& text)
{
    SetErrorMessage(text, false);
}

void OkCancelDialog::SetErrorMessage(const std::string& text, bool enableOk)
{
    GetOkButton().setEnabled(enableOk);
    CorvellDialog::SetErrorMessage(text);
}

bool OkCancelDialog::ValidateInput(const std::string& text)
{
    std::string message;
    if (ValidateConfigName(text, GetMaxInputLength(), message))
        return true;
    SetErrorMessage(message, false);
    return false;
}

bool OkCancelDialog::ValidateAllInputs()
{
    // Without editors the loop does not run and the result is true, so a dialog with only a
    // description acts on "Ok" at once.
    for (size_t i = 0; i < GetTextEditorCount(); ++i)
        if (!IsValidationSkipped(i) && !ValidateInput(GetTextEditor(i).getText().toStdString()))
            return false;
    return true;
}

void OkCancelDialog::buttonClicked(juce::Button* button)
{
    // The other buttons skip validation, so "Cancel" works while an input is invalid.
    if (IndexOfButton(button) != static_cast<int>(kOkButton))
    {
        CorvellDialog::buttonClicked(button);
        return;
    }
    CollectValues();
    if (ValidateAllInputs())
        HandleButton(kOkButton);
}

void OkCancelDialog::textEditorTextChanged(juce::TextEditor& editor)
{
    // An emptied editor leaves "Ok" as it was; the check on the click decides.
    if (editor.getText().isNotEmpty())
        GetOkButton().setEnabled(true);
}

void OkCancelDialog::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (editor.getText().isEmpty())
        return;
    // JUCE ignores a triggered click on a disabled button, so "Ok", perhaps disabled by an earlier
    // error, is enabled first; the click then validates again.
    GetOkButton().setEnabled(true);
    GetOkButton().triggerClick();
}

void OkCancelDialog::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    GetCancelButton().triggerClick();
}

} // namespace Corvell::JuceCorvellLib
