// The view files' seeds of the filter lists and the active filters strip.
// Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include <string>
#include <utility>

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
    // The base lists: a paged grid with separators and titles, wrapped rows with a last element
    // and a cross, a list that adapts to its entries, and names passed between lists through
    // the signals.
    const std::string listSeed =
        "<rootnode><predefined-styles><predefined-style title=\"fl\" item-h=\"24\" padding=\"4\"/></predefined-styles>"
        "<components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<simplefilledcomponent title=\"grid\" x=\"0\" y=\"0\" w=\"300\" h=\"30\" predefined-style=\"fl\" "
        "elem-by-row=\"3\" max-rows=\"2\" separator=\"1\" separator-color=\"FF303030\" bottom-padding=\"1\" "
        "item-active-color=\"FF2050A0\" item-bg-color=\"FF101010\" not-matching=\"hide\" dynamic-width=\"1\" "
        "display-title-out-of-element=\"1\" title-bounds=\"0,-12,80,12\" is-title-button=\"1\" "
        "element-resize=\"1\" element-bounds=\"2,2,40,20\" title-justification=\"36\"/>"
        "<simplefilledcomponent title=\"rows\" x=\"0\" y=\"60\" w=\"200\" h=\"30\" item-h=\"20\" last-element=\"1\" "
        "last-element-name=\"More\" cross=\"1\" not-matching=\"show\" nb-char-before-ellipsize=\"8\" "
        "image-path=\"images/\" image-type=\"png\" highlight-alpha=\"0.5\"/>"
        "<simplefilledcomponent title=\"adapt\" x=\"0\" y=\"120\" w=\"10\" h=\"20\" item-h=\"20\" "
        "adapt-to-children-width=\"1\"/>"
        "</components>"
        "<actions><connect signal=\"SelectedNames\" src=\"rows\" slot=\"FillWithNames\" dest=\"grid\"/></actions>"
        "</rootnode>";
    Write("GuiViewBuildFuzz", "h_simplefilledcomponent", listSeed);
    Write("GuiXmlFuzz", "h_simplefilledcomponent", listSeed);
    // Lists the build refuses: no item-h, and a rectangle part that is no number.
    for (const auto& [name, attributes] : {std::pair {"h_simplefilled_noh", " w=\"100\" h=\"20\""},
                                           std::pair {"h_simplefilled_badrect",
                                                      " w=\"100\" h=\"20\" item-h=\"20\" title-bounds=\"x,1,2,3\""}})
    {
        const std::string seed = std::string("<rootnode><components x=\"0\" y=\"0\" w=\"200\" h=\"100\">"
                                             "<simplefilledcomponent title=\"bad\" x=\"0\" y=\"0\"")
                                 + attributes + "/></components></rootnode>";
        Write("GuiViewBuildFuzz", name, seed);
        Write("GuiXmlFuzz", name, seed);
    }
    // The variants: icon entries named by image paths, and images above the text.
    const std::string variantSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<smartfilledicon title=\"icons\" x=\"0\" y=\"0\" w=\"300\" h=\"40\" item-h=\"40\" padding=\"4\"/>"
        "<smartfilledwithimage title=\"banks\" x=\"0\" y=\"50\" w=\"300\" h=\"160\" item-h=\"160\" elem-by-row=\"2\" "
        "image-path=\"banks/\" image-horizontal-padding=\"12\" image-top-padding=\"10\" image-corner=\"8\"/>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "h_smartfilled_variants", variantSeed);
    Write("GuiXmlFuzz", "h_smartfilled_variants", variantSeed);
    // The two-level types list: titles outside the entries, subtype lists made when names arrive.
    const std::string typesSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"800\" h=\"600\">"
        "<smartfilledtypes title=\"types\" x=\"0\" y=\"0\" w=\"800\" h=\"600\" item-h=\"200\" elem-by-row=\"1\" "
        "padding=\"5\" display-title-out-of-element=\"1\" title-bounds=\"10,5,200,30\"/>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "h_smartfilledtypes", typesSeed);
    Write("GuiXmlFuzz", "h_smartfilledtypes", typesSeed);
    WriteControllerBoundListSeeds();
}

} // namespace KeystrandSeeds
