#pragma once

#include "jucecorvelllib/src/dialogs/IMessagePopup.h"

#include <string>

namespace Corvell::JuceCorvellLib
{

/** Shows `text` under `title` in `popup` with one button, "Ok", that only closes it.
    @code
    ShowMessagePopup(popup, "Warning", "The sound can be degraded.");
    @endcode
    Message thread only. */
void ShowMessagePopup(IMessagePopup& popup, const std::string& title, const std::string& text);

/** Reset, title and message without opening it, for a caller that sets its buttons first. */
void SetUpMessagePopup(IMessagePopup& popup, const std::string& title, const std::string& text);

} // namespace Corvell::JuceCorvellLib
