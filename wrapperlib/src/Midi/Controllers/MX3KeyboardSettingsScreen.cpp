/*
 * Gives MX3ParamControlScreen the parameter names and title lines for the keyboard settings, with
 * one name table shared by controls 0 and 1.
 */
#include "wrapperlib/src/Midi/Controllers/MX3KeyboardSettingsScreen.h"

#include "wrapperlib/src/Midi/Controllers/IControllerTreeHost.h"
#include "wrapperlib/src/Midi/Controllers/MX3ParamControlNames.h"

namespace Corvell::WrapperLib
{

MX3KeyboardSettingsScreen::MX3KeyboardSettingsScreen(std::string name, IControllerTreeHost& manager)
    : MX3ParamControlScreen(std::move(name), manager, 2, 66, false)
{
}

MX3KeyboardSettingsScreen::~MX3KeyboardSettingsScreen()
{
    EndSlotLifetime();
    DestroyChildren();
}

std::string MX3KeyboardSettingsScreen::GetParamName(int control, int param) const
{
    // Any other control gets an empty name.
    if (control == 0 || control == 1)
        return std::string(MX3ParamControlNames::NameOf(MX3ParamControlNames::kKeyboardSettings, param));
    return {};
}

std::pair<std::string, std::string> MX3KeyboardSettingsScreen::GetTitleLines(int control) const
{
    // Tested first, so the split prompt replaces the part title on every control while the
    // shortcut is shown.
    if (IsSplitShortcutShown())
        return { "KEYBOARD SETTINGS", "PRESS A KEY TO SET SPLIT POINT" };
    // Only a two-part preset has a part to name; control 0 then reads "EDITING PART 1".
    if (mManager.IsPresetMulti())
        return { "KEYBOARD SETTINGS", "EDITING PART " + std::to_string(control + 1) };
    return { "KEYBOARD SETTINGS", "EDITING PRESET" };
}

} // namespace Corvell::WrapperLib
