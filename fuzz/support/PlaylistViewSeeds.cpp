// The view files' seeds of the playlist, live playlist, tag and playlists-menu views.
// Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include <string>

namespace KeystrandSeeds
{

namespace
{

void WritePlaylistComponentSeeds()
{
}

void WriteLivePlaylistSeeds()
{
}

void WriteTagsListSeeds()
{
}

void WritePlaylistsMenuSeeds()
{
    // The playlists menu: item styling, row icon attributes, a bad colour and a bad number.
    const std::string seed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
        "<playlistsmenu title=\"pm\" x=\"0\" y=\"0\" w=\"200\" h=\"30\" item-h=\"30\" item-spacing=\"2\" "
        "item-active-color=\"#FF336699\" text-color-active=\"#FFFFFFFF\" item-rounded-corners-size=\"4\" "
        "icon-text=\"&#xe9fe;\" icon-x=\"4\" icon-w=\"20\"/>"
        "<playlistsmenu title=\"pn\" x=\"0\" y=\"40\" w=\"200\" h=\"30\" item-hover-color=\"#GG\"/>"
        "<playlistsmenu title=\"po\" x=\"0\" y=\"80\" w=\"200\" h=\"30\" item-h=\"high\"/>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "e_playlists_menu", seed);
    Write("GuiXmlFuzz", "e_playlists_menu", seed);
}

} // namespace

void WritePlaylistViewSeeds()
{
    WritePlaylistComponentSeeds();
    WriteLivePlaylistSeeds();
    WriteTagsListSeeds();
    WritePlaylistsMenuSeeds();
}

} // namespace KeystrandSeeds
