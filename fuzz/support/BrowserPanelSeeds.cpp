// The view files' seeds of the preset browser panel.
// Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include <string>

namespace KeystrandSeeds
{

// Builds three view texts from shared fragments and stores each twice under one name, for
// GuiViewBuildFuzz and for GuiXmlFuzz. The fragments are plain strings, joined in the wanted mix
// and passed through one lambda that adds the enclosing elements, so the variants differ only in
// which children the panel holds. A change to a fragment therefore reaches each variant that uses
// it.
void WriteBrowserPanelSeeds()
{
    // The panel with its result list, header, buttons and the two filter lists it must hold;
    // then without its result list, and without its types list.
    const std::string header =
        "<presetbrowserresultlistheader title=\"PRL Header\" "
        "title-color=\"ff010203\" header-color=\"ff000000\" bar-color=\"ff000000\" font=\"DejaVu Sans\" fontsize-title=\"14\" fontsize=\"12\" scrollbar-width=\"5\" row-height=\"20\" bg-hover-color=\"ff000000\" bg-active-color=\"ff000000\" text-hover-color=\"ff000000\" text-active-color=\"ff000000\" text-color-grey=\"ff000000\" x=\"0\" y=\"40\" w=\"400\" h=\"20\">"
        "<button title=\"PRL Header Favorites Button\" x=\"300\" y=\"0\" w=\"20\" h=\"20\"/>"
        "<button title=\"PRL Header Featured Button\" x=\"330\" y=\"0\" w=\"20\" h=\"20\"/>"
        "</presetbrowserresultlistheader>";
    // Carries the same colour, font and row attributes as the header. It starts at y 60, where the
    // header ends (40 + 20), and ends at 260, within the panel's height of 300.
    const std::string list = "<presetbrowserresultlist title=\"PRL Body\" "
        "title-color=\"ff010203\" header-color=\"ff000000\" bar-color=\"ff000000\" font=\"DejaVu Sans\" fontsize-title=\"14\" fontsize=\"12\" scrollbar-width=\"5\" row-height=\"20\" bg-hover-color=\"ff000000\" bg-active-color=\"ff000000\" text-hover-color=\"ff000000\" text-active-color=\"ff000000\" text-color-grey=\"ff000000\" x=\"0\" y=\"60\" w=\"400\" h=\"200\"/>";
    // Has the same bounds as the types list below; the two differ only in their title.
    const std::string packs = "<simplefilledcomponent title=\"List Packs Filter\" item-h=\"20\" x=\"0\" y=\"0\" w=\"100\" h=\"40\"/>";
    const std::string types = "<simplefilledcomponent title=\"List Types Filter\" item-h=\"20\" x=\"0\" y=\"0\" w=\"100\" h=\"40\"/>";
    // Used by the full panel only. The four buttons of the top row are 10 wide and step by 10 from
    // x 0 to 30.
    const std::string buttons =
        "<button title=\"Home Page Button\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>"
        "<smartcomponent title=\"Home Panel\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>"
        "<button title=\"Browser Sound Banks Button\" x=\"10\" y=\"0\" w=\"10\" h=\"10\"/>"
        "<button title=\"Liked Sounds Button\" x=\"20\" y=\"0\" w=\"10\" h=\"10\"/>"
        "<button title=\"Types Filter Button\" x=\"30\" y=\"0\" w=\"10\" h=\"10\"/>"
        "<textbox title=\"searchbar\" x=\"100\" y=\"0\" w=\"100\" h=\"20\" editable=\"1\"/>"
        "<label title=\"Browse Panel Title Current Tag\" x=\"200\" y=\"0\" w=\"100\" h=\"20\"/>";
    // Puts the children inside one presetbrowser that fills the 400 by 300 root, and closes the
    // elements in reverse order.
    const auto panel = [](const std::string& inner) {
        // The adjacent literals merge into one before the first +, which then has a std::string on
        // its right and so gives a std::string.
        return "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
               "<presetbrowser title=\"Browser\" x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
               + inner + "</presetbrowser></components></rootnode>";
    };
    const std::string full = panel(header + list + packs + types + buttons);
    Write("GuiViewBuildFuzz", "h_presetbrowser", full);
    Write("GuiXmlFuzz", "h_presetbrowser", full);
    // Leaves out the buttons as well as the result list, but keeps the header and both filter
    // lists.
    const std::string noList = panel(header + packs + types);
    Write("GuiViewBuildFuzz", "h_presetbrowser_no_list", noList);
    Write("GuiXmlFuzz", "h_presetbrowser_no_list", noList);
    // Leaves out the header and buttons too, so only the result list and the packs list remain.
    const std::string noTypes = panel(list + packs);
    Write("GuiViewBuildFuzz", "h_presetbrowser_no_types", noTypes);
    Write("GuiXmlFuzz", "h_presetbrowser_no_types", noTypes);
}

} // namespace KeystrandSeeds
