/*
 * Prepares a text input popup for one request and opens it; the prompt class forwards the
 * browser's calls here. It holds the popup by reference, so the popup must outlive it.
 */
#include "jucecorvelllib/src/dialogs/TextInputPrompt.h"

#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <utility>

namespace Corvell::JuceCorvellLib
{

void OpenTextInput(TextInputPopup& popup, const std::string& title, const std::string& glyph,
                   const std::string& initialText, std::int32_t maxLength, const std::string& allowedCharacters,
                   TextInputPopup::Validator confirm)
{
    popup.SetTitleText(title);
    popup.SetTitleIcon(glyph);
    popup.SetInput(initialText, maxLength, allowedCharacters);
    popup.SetValidator(std::move(confirm));
    // The empty callback replaces one kept from an earlier use, which Cancel would otherwise run.
    popup.SetCancelCallback({});
    // Opening comes last, once the field, validator and buttons belong to this request.
    popup.OpenComponent();
}

void TextInputPrompt::Show(const std::string& title, const std::string& initialText, const std::string& confirmLabel,
                           std::int32_t maxLength, const std::string& allowedCharacters, ConfirmAction confirm)
{
    OpenTextInput(mPopup, title, confirmLabel, initialText, maxLength, allowedCharacters, std::move(confirm));
}

} // namespace Corvell::JuceCorvellLib
