// The view files' seeds of the save popup, the preset info viewer and the browser combo box.
// Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include <string>

namespace KeystrandSeeds
{

void WriteBrowserPopupSeeds()
{
    // The combo box: both item sources, an unknown one, a fixed button, and the declarations
    // without a button child or without "item-type".
    const std::string parts = "<textbox title=\"bc text\" x=\"0\" y=\"0\" w=\"170\" h=\"30\" editable=\"1\"/>"
                              "<button title=\"bc button\" x=\"170\" y=\"0\" w=\"30\" h=\"30\"/>";
    const std::string bcSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
        "<browsercombobox title=\"bp\" item-type=\"Packs\" x=\"0\" y=\"0\" w=\"200\" h=\"30\">" + parts
        + "</browsercombobox>"
          "<browsercombobox title=\"bt\" item-type=\"Types\" fixed-button-w=\"1\" x=\"0\" y=\"40\" w=\"200\" "
          "h=\"30\">" + parts + "</browsercombobox>"
          "<browsercombobox title=\"bo\" item-type=\"Other\" x=\"0\" y=\"80\" w=\"200\" h=\"30\">" + parts
        + "</browsercombobox>"
          "<browsercombobox title=\"bn\" item-type=\"Packs\" x=\"0\" y=\"120\" w=\"200\" h=\"30\">"
          "<textbox title=\"bn text\" x=\"0\" y=\"0\" w=\"200\" h=\"30\"/></browsercombobox>"
          "<browsercombobox title=\"bm\" x=\"0\" y=\"160\" w=\"200\" h=\"30\">" + parts
        + "</browsercombobox></components></rootnode>";
    Write("GuiViewBuildFuzz", "h_browser_combobox", bcSeed);
    Write("GuiXmlFuzz", "h_browser_combobox", bcSeed);
}

} // namespace KeystrandSeeds
