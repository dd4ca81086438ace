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
    popup.SetButton(0, "Ok", true, [] { return true; });
    popup.SetButton(1, "", false, nullptr);
    popup.SetButton(2, "", false, nullptr);
}

} // namespace Corvell::JuceCorvellLib
