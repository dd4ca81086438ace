// The view files' seeds of the filter lists and the active filters strip.
// Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include <string>

namespace KeystrandSeeds
{

namespace
{
// The controller-bound lists: the plain bound list, the strip with its extra element and cross,
// and the editable list with its own width (text after the number) and colour.
void WriteControllerBoundListSeeds()
{
    const std::string seed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"300\">"
        "<smartfilledcomponent title=\"Grid Types Filter\" item-h=\"30\" elem-by-row=\"3\" padding=\"5\" "
        "default-selected=\"Pad\" preview-panel=\"0\" x=\"0\" y=\"0\" w=\"300\" h=\"100\"/>"
        "<activefilterscomponent title=\"Active Filters\" item-h=\"24\" last-element=\"1\" "
        "last-element-name=\"Clear\" cross=\"1\" x=\"0\" y=\"100\" w=\"300\" h=\"40\"/>"
        "<editablesmartfilledcomponent title=\"Styles Edit\" item-h=\"30\" dynamic-width=\"1\" "
        "edit-width=\"120px\" edit-text-color=\"FF102030\" x=\"0\" y=\"140\" w=\"300\" h=\"60\"/>"
        "<smartfilledcomponent title=\"No height\" elem-by-row=\"2\" x=\"0\" y=\"200\" w=\"300\" h=\"40\"/>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "h_controller_bound_lists", seed);
    Write("GuiXmlFuzz", "h_controller_bound_lists", seed);
}
} // namespace

void WriteBrowserFilterSeeds()
{
    WriteControllerBoundListSeeds();
}

} // namespace KeystrandSeeds
