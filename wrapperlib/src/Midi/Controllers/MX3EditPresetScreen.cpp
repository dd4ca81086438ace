/*
 * Gives MX3ParamControlScreen the parameter names and title lines for editing a preset: controls 0
 * and 1 share the part names, while the master control has its own.
 */
#include "wrapperlib/src/Midi/Controllers/MX3EditPresetScreen.h"

#include "wrapperlib/src/Midi/Controllers/MX3ParamControlNames.h"

namespace Corvell::WrapperLib
{

MX3EditPresetScreen::MX3EditPresetScreen(std::string name, IControllerTreeHost& manager)
    : MX3ParamControlScreen(std::move(name), manager, 3, 77, true)
{
}

// Done here because virtual calls made during the base destructor no longer reach this class's
// overrides.
MX3EditPresetScreen::~MX3EditPresetScreen()
{
    EndSlotLifetime();
    DestroyChildren();
}

std::string MX3EditPresetScreen::GetParamName(int control, int param) const
{
    using namespace MX3ParamControlNames;
    if (control == 0 || control == 1)
        return std::string(NameOf(kEditPresetPart, param));
    if (control == kMasterControl)
        return std::string(NameOf(kEditPresetMaster, param));
    return {};
}

std::pair<std::string, std::string> MX3EditPresetScreen::GetTitleLines(int control) const
{
    // Controls count from 0 but are shown from 1, so control 1 reads "EDITING PART 2".
    return { "EDIT PRESET",
             control == kMasterControl ? std::string("EDITING MASTER") : "EDITING PART " + std::to_string(control + 1) };
}

} // namespace Corvell::WrapperLib
