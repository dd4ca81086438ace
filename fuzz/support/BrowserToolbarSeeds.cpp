// The view files' seeds of the preset toolbars.
// Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include <string>

namespace KeystrandSeeds
{

// Builds two complete view documents, each holding a browser_toolbar_preset and a
// simple_browser_toolbar_preset, and hands each one to both GUI fuzz programs under the same seed
// name. The four common buttons and the favourite button are built once and spliced in, so a
// changed title or position reaches every toolbar that uses them. Everything is plain string
// joining, so the quotes and tags have to balance across the pieces.
void WriteBrowserToolbarSeeds()
{
    // Both toolbars with every attribute, one without its favourite button and one whose
    // inline-delete is no boolean.
    const std::string buttons =
        "<button title=\"Toolbar_Settings_Button\" x=\"0\" y=\"0\" w=\"30\" h=\"30\"/>"
        "<button title=\"Toolbar_Preset_Previous\" x=\"30\" y=\"0\" w=\"30\" h=\"30\"/>"
        "<button title=\"Toolbar_Preset_Preset\" x=\"60\" y=\"0\" w=\"120\" h=\"30\"/>"
        "<button title=\"Toolbar_Preset_Next\" x=\"180\" y=\"0\" w=\"30\" h=\"30\"/>";
    // Kept apart from the other four buttons so that the broken view can leave it out of one
    // toolbar. Its x of 210 is where Toolbar_Preset_Next ends (180 + 30).
    const std::string favorite = "<button title=\"Toolbar_Preset_Favorite\" x=\"210\" y=\"0\" w=\"30\" h=\"30\"/>";
    const std::string full =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"200\">"
        "<browser_toolbar_preset title=\"ToolbarPreset\" extension=\"ksp\" backup-extension=\"ksb\" "
        "inline-delete=\"false\" instruments-img-path=\"images/instruments\" enable-save=\"1\" "
        "update-filters-after-import=\"0\" popup-show-subtype=\"1\" popup-preserve-type-order=\"0\" "
        "popup-shown-characs=\"Styles[Soft;Moods|Warm\" popup-show-subtype-for-types=\"Keys, Pad\" "
        "preset-load-delay=\"25\" x=\"0\" y=\"0\" w=\"300\" h=\"30\">" + buttons + favorite
        + "<button title=\"Toolbar_Preset_Lib\" x=\"240\" y=\"0\" w=\"30\" h=\"30\"/>"
          "<label title=\"Toolbar_banner\" x=\"270\" y=\"0\" w=\"30\" h=\"30\"/></browser_toolbar_preset>"
          "<simple_browser_toolbar_preset title=\"SimpleToolbar\" inline-delete=\"1\" x=\"0\" y=\"40\" w=\"300\" "
          "h=\"30\">" + buttons + favorite + "</simple_browser_toolbar_preset>"
          "<smartcomponent title=\"PresetSavePopup\" x=\"0\" y=\"80\" w=\"10\" h=\"10\"/></components></rootnode>";
    Write("GuiViewBuildFuzz", "t_preset_toolbars", full);
    Write("GuiXmlFuzz", "t_preset_toolbars", full);
    // The first toolbar drops the favourite button. The simple one keeps it, but its inline-delete
    // is "yes" and its preset-load-delay of 9999999999 does not fit a signed 32-bit integer, whose
    // maximum is 2147483647.
    const std::string broken =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"200\">"
        "<browser_toolbar_preset title=\"ToolbarPreset\" x=\"0\" y=\"0\" w=\"300\" h=\"30\">" + buttons
        + "</browser_toolbar_preset><simple_browser_toolbar_preset title=\"SimpleToolbar\" inline-delete=\"yes\" "
          "preset-load-delay=\"9999999999\" x=\"0\" y=\"40\" w=\"300\" h=\"30\">" + buttons + favorite
        + "</simple_browser_toolbar_preset></components></rootnode>";
    Write("GuiViewBuildFuzz", "t_preset_toolbars_broken", broken);
    Write("GuiXmlFuzz", "t_preset_toolbars_broken", broken);
}

} // namespace KeystrandSeeds
