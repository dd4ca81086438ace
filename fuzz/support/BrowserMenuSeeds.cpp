// The view files' seeds of the preset loader and the multi-loader.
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

    // The multi-loader: two voices with every control and its voice count through a constant;
    // then a voice count past the maximum and a loader that is a button.
    const std::string voices =
        "<rootnode><constants><double name=\"VOICES\" value=\"2\"/></constants>"
        "<components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<presetmultiloader title=\"ml\" nb-child=\"VOICES\" single-type=\"voice\" reset-preset-name=\"Init\" "
        "x=\"0\" y=\"0\" w=\"400\" h=\"100\">"
        "<presetloader title=\"PresetMultiLoader_Preset_Single1\" mode=\"single\" x=\"0\" y=\"0\" w=\"100\" h=\"20\"/>"
        "<button title=\"PresetMultiLoader_SC_Group1\" x=\"110\" y=\"0\" w=\"30\" h=\"20\"/>"
        "<button title=\"PresetMultiLoader_Button_Single1\" x=\"150\" y=\"0\" w=\"30\" h=\"20\"/>"
        "<button title=\"PresetMultiLoader_Button_previous1\" x=\"190\" y=\"0\" w=\"30\" h=\"20\"/>"
        "<button title=\"PresetMultiLoader_Button_next1\" x=\"230\" y=\"0\" w=\"30\" h=\"20\"/>"
        "<button title=\"PresetMultiLoader_Button_save1\" x=\"270\" y=\"0\" w=\"30\" h=\"20\"/>"
        "<button title=\"PresetMultiLoader_Button_reset1\" x=\"310\" y=\"0\" w=\"30\" h=\"20\"/>"
        "<presetloader title=\"PresetMultiLoader_Preset_Single2\" x=\"0\" y=\"30\" w=\"100\" h=\"20\"/>"
        "<label title=\"PresetMultiLoader_SC_Group2\" x=\"110\" y=\"30\" w=\"30\" h=\"20\"/>"
        "</presetmultiloader>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "h_preset_multi_loader", voices);
    Write("GuiXmlFuzz", "h_preset_multi_loader", voices);
    const std::string wrong =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<presetmultiloader title=\"mb\" nb-child=\"2147483648\" x=\"0\" y=\"100\" w=\"100\" h=\"20\"/>"
        "<presetmultiloader title=\"mc\" nb-child=\"1\" x=\"0\" y=\"120\" w=\"100\" h=\"20\">"
        "<button title=\"PresetMultiLoader_Preset_Single1\" x=\"0\" y=\"0\" w=\"30\" h=\"20\"/>"
        "</presetmultiloader>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "h_preset_multi_loader_wrong", wrong);
    Write("GuiXmlFuzz", "h_preset_multi_loader_wrong", wrong);
}

} // namespace KeystrandSeeds
