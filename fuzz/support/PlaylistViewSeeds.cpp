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
    // The playlist view in its zoomable with its labels, one without the zoomable, one whose
    // zoomable is of another type, and list attributes with bad values.
    const std::string seed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"300\">"
        "<zoomablecomponent title=\"pv Zoomable\" x=\"0\" y=\"30\" w=\"300\" h=\"100\" attached_comp=\"pv\">"
        "<playlistcomponent title=\"pv\" x=\"0\" y=\"0\" w=\"300\" h=\"100\" item-h=\"20\" "
        "text-color-grey=\"FF808080\" item-active-color=\"FF202020\" dragging-line-color=\"FFFFFFFF\" "
        "minimum-height-component=\"pv floor\"/></zoomablecomponent>"
        "<label title=\"pv Current Playlist Name\" x=\"0\" y=\"0\" w=\"150\" h=\"30\"/>"
        "<label title=\"pv Current Playlist Info\" x=\"150\" y=\"0\" w=\"150\" h=\"30\"/>"
        "<label title=\"pv floor\" x=\"0\" y=\"0\" w=\"10\" h=\"120\"/>"
        "<playlistcomponent title=\"alone\" x=\"0\" y=\"130\" w=\"100\" h=\"50\" item-h=\"1 +\"/>"
        "<label title=\"typed Zoomable\" x=\"0\" y=\"200\" w=\"10\" h=\"10\"/>"
        "<playlistcomponent title=\"typed\" x=\"0\" y=\"210\" w=\"100\" h=\"50\" "
        "text-color-grey=\"not a colour\"/>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "h_playlist_component", seed);
    Write("GuiXmlFuzz", "h_playlist_component", seed);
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
