// The view files' seeds of the preset loader.
// Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include <string>

namespace KeystrandSeeds
{

void WriteBrowserMenuSeeds()
{
    // The preset loader: each mode, a misspelled one, and a Boolean that is none.
    const std::string seed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
        "<presetloader title=\"pl\" mode=\"single\" display-multi-child=\"0\" display-preset-name=\"true\" "
        "x=\"0\" y=\"0\" w=\"100\" h=\"20\"/>"
        "<presetloader title=\"pm\" mode=\"multi\" x=\"0\" y=\"20\" w=\"100\" h=\"20\"/>"
        "<presetloader title=\"pa\" mode=\"Al\" display-multi-child=\"false\" x=\"0\" y=\"40\" w=\"100\" "
        "h=\"20\"/>"
        "<presetloader title=\"pb\" display-preset-name=\"yes\" x=\"0\" y=\"60\" w=\"100\" h=\"20\"/>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "h_preset_loader", seed);
    Write("GuiXmlFuzz", "h_preset_loader", seed);
}

} // namespace KeystrandSeeds
