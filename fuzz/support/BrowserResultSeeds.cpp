// The view files' seeds of the preset result list and the drop target.
// Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include <string>

namespace KeystrandSeeds
{

void WriteBrowserResultSeeds()
{
    const std::string list =
        "title-color=\"ff010203\" header-color=\"ff000000\" bar-color=\"ff000000\" font=\"a.ttf\" "
        "fontsize-title=\"14\" fontsize=\"12\" scrollbar-width=\"5\" row-height=\"20\" padding-x=\"0.02\" "
        "bg-hover-color=\"ff000000\" bg-active-color=\"ff000000\" text-hover-color=\"ff000000\" "
        "text-active-color=\"ff000000\" text-color-grey=\"ff000000\"";
    // The result list (which needs the browser controller), the header with its two required
    // buttons and without them, and a two-column header.
    const std::string rSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"300\">"
        "<presetbrowserresultlist title=\"PRL Body\" display-only-two-columns=\"true\" "
        "featured-icon-middle-offset-x=\"30\" " + list + " x=\"0\" y=\"40\" w=\"300\" h=\"200\"/>"
        "<presetbrowserresultlistheader title=\"PRL Header\" " + list + " x=\"0\" y=\"0\" w=\"300\" h=\"40\">"
        "<button title=\"PRL Header Favorites Button\" x=\"0\" y=\"0\" w=\"20\" h=\"20\"/>"
        "<button title=\"PRL Header Featured Button\" x=\"20\" y=\"0\" w=\"20\" h=\"20\"/>"
        "</presetbrowserresultlistheader>"
        "<presetbrowserresultlistheader title=\"Bare Header\" display-only-two-columns=\"1\" " + list
        + " x=\"0\" y=\"240\" w=\"300\" h=\"40\"/></components></rootnode>";
    Write("GuiViewBuildFuzz", "h_preset_results", rSeed);
    Write("GuiXmlFuzz", "h_preset_results", rSeed);
    // Drop targets: a slot, a drag-only one, and a slot that is no number.
    const std::string dSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"200\" h=\"100\">"
        "<droppresetcomponent title=\"d1\" slot=\"1\" fg_drag_color=\"80ff0000\" x=\"0\" y=\"0\" w=\"50\" h=\"50\"/>"
        "<droppresetcomponent title=\"d2\" drag_only=\"\" fg_drag_color=\"ff102030\" x=\"50\" y=\"0\" w=\"50\" h=\"50\"/>"
        "<droppresetcomponent title=\"d3\" slot=\"two\" x=\"100\" y=\"0\" w=\"50\" h=\"50\"/>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "h_drop_preset", dSeed);
    Write("GuiXmlFuzz", "h_drop_preset", dSeed);
}

} // namespace KeystrandSeeds
