#pragma once

/** The generation-3 edit-preset screen: three controls (part 1, part 2, master), each showing
    the parameter it drives or the "EDIT PRESET" title page. The back button returns to preset
    browsing. Message thread only. */

#include "wrapperlib/src/Midi/Controllers/MX3ParamControlScreen.h"

#include <string>
#include <utility>

namespace Corvell::WrapperLib
{

class MX3EditPresetScreen : public MX3ParamControlScreen
{
public:
    static constexpr int kMasterControl = 2;

    MX3EditPresetScreen(std::string name, IControllerTreeHost& manager);
    ~MX3EditPresetScreen() override;

    std::string GetParamName(int control, int param) const override;

protected:
    std::pair<std::string, std::string> GetTitleLines(int control) const override;
};

} // namespace Corvell::WrapperLib
