// The view files' seeds of the store's page, pack tiles, pack viewer and result list.
// Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include <string>

namespace KeystrandSeeds
{

namespace
{

void WriteStorePageSeeds()
{
}

void WriteStoreListSeeds()
{
    // The store result list and its header with their required attributes, one without its font,
    // and the pack info viewer with its children (it needs the store's controller).
    const std::string attributes =
        "title-color=\"ff010203\" header-color=\"ff000000\" bar-color=\"ff000000\" fontsize-title=\"0.03\" "
        "fontsize=\"0.03\" scrollbar-width=\"5\" row-height=\"20\" bg-hover-color=\"ff202020\" "
        "bg-active-color=\"ff00c000\" text-hover-color=\"ffffffff\" text-active-color=\"ffffffff\" "
        "text-color-grey=\"ff808080\"";
    const std::string lists =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<storeresultlistheader title=\"Store PRL Header\" font=\"a.ttf\" x=\"0\" y=\"0\" w=\"400\" h=\"20\" "
        + attributes + "/>"
        "<storeresultlist title=\"Store PRL Body\" font=\"a.ttf\" padding-x=\"0.01\" x=\"0\" y=\"20\" w=\"400\" "
        "h=\"200\" " + attributes + "/>"
        "<storeresultlist title=\"nofont\" x=\"0\" y=\"220\" w=\"400\" h=\"50\" " + attributes + "/>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "g_store_result_list", lists);
    Write("GuiXmlFuzz", "g_store_result_list", lists);

    const std::string viewer =
        "<rootnode><components x=\"0\" y=\"0\" w=\"600\" h=\"400\">"
        "<pack-info-viewer title=\"Pack\" x=\"0\" y=\"0\" w=\"600\" h=\"400\">"
        "<label title=\"Pack Info Name\" x=\"10\" y=\"10\" w=\"300\" h=\"20\"/>"
        "<label title=\"Pack Info Count\" x=\"10\" y=\"40\" w=\"300\" h=\"20\"/>"
        "<smartfilledcomponent title=\"Pack Info Inst Icons\" x=\"10\" y=\"200\" w=\"200\" h=\"30\" "
        "item-h=\"30\" elem-by-row=\"4\" padding=\"2\"/>"
        "<button title=\"Pack Action Button\" x=\"400\" y=\"340\" w=\"120\" h=\"30\"/>"
        "<progressbar title=\"Pack Status Bar\" x=\"400\" y=\"380\" w=\"120\" h=\"10\"/>"
        "<label title=\"Pack Action Busy\" x=\"420\" y=\"340\" w=\"30\" h=\"30\"/>"
        "</pack-info-viewer></components></rootnode>";
    Write("GuiViewBuildFuzz", "g_pack_info_viewer", viewer);
    Write("GuiXmlFuzz", "g_pack_info_viewer", viewer);
}

} // namespace

void WriteStoreViewSeeds()
{
    WriteStorePageSeeds();
    WriteStoreListSeeds();
}

} // namespace KeystrandSeeds
