#pragma once

/** The generation-3 keyboard-settings screen: two controls, each showing the parameter it
    drives or the "KEYBOARD SETTINGS" title page, which names the edited part of a two-part
    preset and asks for a key while the split shortcut is held. The back button is not taken.
    Message thread only. */

#include "wrapperlib/src/Midi/Controllers/MX3ParamControlScreen.h"

#include <string>
#include <utility>

namespace Corvell::WrapperLib
{

class MX3KeyboardSettingsScreen : public MX3ParamControlScreen
{
public:
    MX3KeyboardSettingsScreen(std::string name, IControllerTreeHost& manager);
    ~MX3KeyboardSettingsScreen() override;

    std::string GetParamName(int control, int param) const override;

protected:
    std::pair<std::string, std::string> GetTitleLines(int control) const override;
};

} // namespace Corvell::WrapperLib
