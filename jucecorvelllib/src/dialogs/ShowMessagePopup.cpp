/*
 * Fills a popup the caller supplies with a title and a message; the one-button variant also adds
 * the button and opens it.
 */
#include "jucecorvelllib/src/dialogs/ShowMessagePopup.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

namespace Corvell::JuceCorvellLib
{

void ShowMessagePopup(IMessagePopup& popup, const std::string& title, const std::string& text)
{
    SetUpMessagePopup(popup, title, text);
    // The callback has nothing to check, so its constant true lets the popup close.
    popup.SetButton(1, "Ok", [] { return true; }, true);
    popup.GetComponent()->OpenComponent();
}

void SetUpMessagePopup(IMessagePopup& popup, const std::string& title, const std::string& text)
{
    popup.Reset();
    popup.SetTitleText(title);
    popup.SetMessage(text);
}

} // namespace Corvell::JuceCorvellLib
