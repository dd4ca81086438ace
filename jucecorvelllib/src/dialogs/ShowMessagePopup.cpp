#include "jucecorvelllib/src/dialogs/ShowMessagePopup.h"

namespace Corvell::JuceCorvellLib
{

void ShowMessagePopup(IMessagePopup& popup, const std::string& title, const std::string& text)
{
    SetUpMessagePopup(popup, title, text);
    popup.Open();
}

void SetUpMessagePopup(IMessagePopup& popup, const std::string& title, const std::string& text)
{
    popup.Reset();
    popup.SetTitle(title);
    popup.SetMessage(text);
}

} // namespace Corvell::JuceCorvellLib
