#pragma once

#include "jucecorvelllib/src/dialogs/CorvellDialog.h"

namespace Corvell::JuceCorvellLib
{

/** The ready-made dialog with the buttons "Don't show this again" (hidden), "Cancel" and "Ok":
    inputs must hold valid config names before "Ok" acts; Return presses "Ok", Escape "Cancel".
    @code
    OkCancelDialog dialog("Rename", "Name of the copy", [](CorvellDialog& d) { return Rename(d); });
    dialog.AddTextInput("name", "Name", "Copy");
    dialog.Show([](int button) { Closed(button); });  // 2 after a valid "Ok"
    @endcode
    Message thread only.
*/
class OkCancelDialog : public CorvellDialog
{
public:
    static constexpr size_t kDontShowButton = 0;
    static constexpr size_t kCancelButton = 1;
    static constexpr size_t kOkButton = 2;

    /** Empty texts give "Ok", "Cancel" and "Don't show this again". */
    OkCancelDialog(const std::string& name, const std::string& text, Callback okCallback,
                   const std::string& okText = {}, const std::string& cancelText = {},
                   Callback dontShowCallback = {}, const std::string& dontShowText = {});

    /** The "okcanceldialog" tag: "window-title" is required, "label" is the description. */
    static std::unique_ptr<OkCancelDialog> Create(const XmlNode& node, const std::string& name);

    /** An input 25 px high taking at most 32 characters. */
    virtual void AddTextInput(const std::string& name, const std::string& labelText, const std::string& initialText);
    /** Always 50 px high; the inputs then sit 20 px from the sides. */
    void SetDescription(const std::string& text, int height = -1) override;
    /** Shows the message with "Ok" disabled. */
    void SetErrorMessage(const std::string& text) override;
    void SetErrorMessage(const std::string& text, bool enableOk);

    /** The config-name rule; a failure shows its message and disables "Ok". */
    bool ValidateInput(const std::string& text);
    /** ValidateInput on every input that is validated, stopping at the first failure. */
    bool ValidateAllInputs();

    juce::TextButton& GetOkButton() const { return GetButton(kOkButton); }
    juce::TextButton& GetCancelButton() const { return GetButton(kCancelButton); }

    void buttonClicked(juce::Button* button) override;
    void textEditorTextChanged(juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
};

} // namespace Corvell::JuceCorvellLib
