// The view files' seeds of the search bars and the suggestions dialog.
// Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include <string>

namespace KeystrandSeeds
{

void WriteBrowserSearchSeeds()
{
    // The plain bar: its delay, one past the largest, and the text-box attributes it takes.
    const std::string barSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
        "<smartsearchbar title=\"sb\" refresh-delay=\"250\" empty-text=\"Search\" x=\"0\" y=\"0\" w=\"200\" h=\"30\"/>"
        "<smartsearchbar title=\"sl\" refresh-delay=\"2147483648\" x=\"0\" y=\"40\" w=\"200\" h=\"30\"/>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "h_smartsearchbar", barSeed);
    Write("GuiXmlFuzz", "h_smartsearchbar", barSeed);

    // The browser's bar and its popup with every zone (without a browser controller the build
    // stops at once; the seed still reaches the readers of the popup's attributes).
    const char* categories[] = { "Instrument", "Type", "Subtype", "Style", "Banks", "Tonebazaar", "Designer", "Artist" };
    std::string zones;
    for (const char* category : categories)
        zones += std::string("<smartcomponent title=\"") + category + " Filter Zone\" x=\"0\" y=\"0\" w=\"300\" h=\"50\">"
                 "<flex-horizontal title=\"" + category + " Filter Result\" x=\"0\" y=\"0\" w=\"300\" h=\"50\"/></smartcomponent>";
    const std::string dialogSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"500\">"
        "<smartsearchbarpresetbrowser title=\"Preset Search\" x=\"0\" y=\"0\" w=\"300\" h=\"30\"/>"
        "<search-result-dialog title=\"SearchResultDialog\" item-bg-color=\"FF202020\" item-text-color=\"FFAAAAAA\" "
        "item-text-color-active=\"FFFFAA00\" search-result-width=\"120 + 30\" x=\"0\" y=\"40\" w=\"300\" h=\"400\">"
        + zones + "</search-result-dialog></components></rootnode>";
    Write("GuiViewBuildFuzz", "h_search_result_dialog", dialogSeed);
    Write("GuiXmlFuzz", "h_search_result_dialog", dialogSeed);
}

} // namespace KeystrandSeeds
