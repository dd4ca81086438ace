#pragma once

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserViews.h"
#include "jucecorvelllib/src/dialogs/TextInputPopup.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** Opens `popup` to ask for a name: its title with the icon glyph beside it (none when
    `glyph` is empty), the text to start from, what may be typed, and what a confirmed name
    does (the popup closes when that answers true). Cancel only closes. After a Reset made
    while another request is open, all of it waits for that one. */
void OpenTextInput(TextInputPopup& popup, const std::string& title, const std::string& glyph,
                   const std::string& initialText, std::int32_t maxLength, const std::string& allowedCharacters,
                   TextInputPopup::Validator confirm);

/** The browser's name prompt shown in the view's text input popup. */
class TextInputPrompt : public ITextInputPopup
{
public:
    explicit TextInputPrompt(TextInputPopup& popup) noexcept : mPopup(popup) {}

    /** The confirm label is the glyph beside the title. */
    void Show(const std::string& title, const std::string& initialText, const std::string& confirmLabel,
              std::int32_t maxLength, const std::string& allowedCharacters, ConfirmAction confirm) override;

private:
    TextInputPopup& mPopup;
};

} // namespace Corvell::JuceCorvellLib
