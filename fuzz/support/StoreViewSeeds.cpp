// The view files' seeds of the store's page, pack tiles, pack viewer and result list.
// Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include <string>

namespace KeystrandSeeds
{

namespace
{

// Writes one store page document for both programs. The templates are tied to their list by title:
// each begins with Sound Banks List, the title of the filter that contains them, so renaming the
// list means renaming them too. The second list, Free Banks List, has no templates or graphics,
// which keeps the bare case in the same document.
void WriteStorePageSeeds()
{
    // The store page with its children and a tile list with every template; a colour that is
    // none and a Boolean that is none.
    const std::string seed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"800\" h=\"600\">"
        "<tonebazaar title=\"Store\" x=\"0\" y=\"0\" w=\"800\" h=\"600\">"
        "<smartcomponent title=\"Store Home Page\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>"
        "<smartcomponent title=\"Tonebazaar Comments Container\" x=\"0\" y=\"500\" w=\"100\" h=\"50\">"
        "<label title=\"Tonebazaar Preset Comments\" x=\"0\" y=\"0\" w=\"100\" h=\"20\"/></smartcomponent>"
        "<purchasablepacksfilter title=\"Sound Banks List\" x=\"0\" y=\"0\" w=\"400\" h=\"300\" "
        "item-h=\"100\" elem-by-row=\"2\" notification-color=\"ffff0000\" "
        "preset-count-color-as-baseline=\"1\">"
        "<graphics><drawable title=\"Sound Bank Name\" x=\"0\" y=\"60\" w=\"180\" h=\"15\"/>"
        "<drawable title=\"Sound Bank Baseline\" x=\"0\" y=\"85\" w=\"180\" h=\"10\" "
        "text-color=\"ff336699\"/>"
        "<drawable-image title=\"Sound Bank Icon\" x=\"0\" y=\"0\" w=\"60\" h=\"60\"/></graphics>"
        "<button title=\"Sound Banks List Action Template\" x=\"100\" y=\"5\" w=\"70\" h=\"20\"/>"
        "<button title=\"Sound Banks List Download Template\" x=\"100\" y=\"30\" w=\"20\" h=\"20\"/>"
        "<smartcomponent title=\"Sound Banks List Downloaded Template\" x=\"125\" y=\"30\" w=\"20\" "
        "h=\"20\"/>"
        "<circularstatusbar title=\"Sound Banks List Status Bar Template\" x=\"150\" y=\"30\" w=\"24\" "
        "h=\"24\" radius=\"10\" thickness=\"3\"/>"
        "</purchasablepacksfilter>"
        "<purchasablepacksfilter title=\"Free Banks List\" x=\"0\" y=\"300\" w=\"400\" h=\"100\" "
        "item-h=\"50\" notification-color=\"nocolour\" preset-count-color-as-baseline=\"maybe\"/>"
        "</tonebazaar>"
        "<smartcomponent title=\"Toolbar_New_Packs\" x=\"0\" y=\"0\" w=\"20\" h=\"20\">"
        "<label title=\"Toolbar_New_Packs_Count\" x=\"0\" y=\"0\" w=\"20\" h=\"20\"/></smartcomponent>"
        "</components></rootnode>";
    // The toolbar element with its count label stands outside the tonebazaar element, as a
    // sibling, so the page and the toolbar are separate branches of the tree. Moving it inside
    // would change that case.
    Write("GuiViewBuildFuzz", "h_store_page", seed);
    Write("GuiXmlFuzz", "h_store_page", seed);
}

// Builds two documents, the result lists and the pack viewer, and writes each for both programs.
// They are kept apart so that each can be read without the other.
void WriteStoreListSeeds()
{
    // The store result list and its header with their required attributes, one without its font,
    // and the pack info viewer with its children (it needs the store's controller).
    const std::string attributes =
        "title-color=\"ff010203\" header-color=\"ff000000\" bar-color=\"ff000000\" fontsize-title=\"0.03\" "
        "fontsize=\"0.03\" scrollbar-width=\"5\" row-height=\"20\" bg-hover-color=\"ff202020\" "
        "bg-active-color=\"ff00c000\" text-hover-color=\"ffffffff\" text-active-color=\"ffffffff\" "
        "text-color-grey=\"ff808080\"";
    // The shared attributes are inserted as text, so the literal before each insertion has to end
    // in a space, or two attributes would run together. The font is left out of the shared string
    // and given to the first two elements only; adding it there would undo the case of the list
    // titled nofont. Only the body list has padding-x.
    const std::string lists =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<storeresultlistheader title=\"Store PRL Header\" font=\"DejaVu Sans\" x=\"0\" y=\"0\" w=\"400\" h=\"20\" "
        + attributes + "/>"
        "<storeresultlist title=\"Store PRL Body\" font=\"DejaVu Sans\" padding-x=\"0.01\" x=\"0\" y=\"20\" w=\"400\" "
        "h=\"200\" " + attributes + "/>"
        "<storeresultlist title=\"nofont\" x=\"0\" y=\"220\" w=\"400\" h=\"50\" " + attributes + "/>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "g_store_result_list", lists);
    Write("GuiXmlFuzz", "g_store_result_list", lists);

    // The children are known by their titles, so these have to stay as written. The busy label
    // lies within the action button's area, x 420 to 450 inside 400 to 520, both starting at y
    // 340.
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

// The two writers share no file names, so their order doesn't affect the result. Together they add
// six to gCount: three documents, each written for two programs.
void WriteStoreViewSeeds()
{
    WriteStorePageSeeds();
    WriteStoreListSeeds();
}

} // namespace KeystrandSeeds
