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
    // The live panel in its viewport beside the preset column in its own, with a style that
    // holds some item attributes, a hover colour of none, and values past the readers' limits.
    const std::string seed =
        "<rootnode><predefined-styles><predefined-style title=\"live_items\" item-height=\"40\" "
        "item-text-color-active=\"ff102030\"/>"
        "</predefined-styles><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<zoomablecomponent title=\"Playlist Live Viewport\" x=\"0\" y=\"0\" w=\"150\" h=\"200\" "
        "attached_comp=\"Live Panel\">"
        "<liveplaylistpanel title=\"Live Panel\" predefined-style=\"live_items\" item-hover-color=\"00ffffff\" "
        "item-text-x-pos=\"12\" x=\"0\" y=\"0\" w=\"150\" h=\"200\"/></zoomablecomponent>"
        "<zoomablecomponent title=\"Playlist Content Viewport\" x=\"150\" y=\"0\" w=\"150\" h=\"200\" "
        "attached_comp=\"Live Playlist Component\">"
        "<liveplaylistcomponent title=\"Live Playlist Component\" item-bg-color-active=\"ff804020\" "
        "item-text-color-inactive=\"nocolour\" item-height=\"2147483648\" x=\"0\" y=\"0\" w=\"150\" "
        "h=\"200\"/></zoomablecomponent>"
        "<button title=\"Stage Choose Playlist Menu Button\" x=\"300\" y=\"0\" w=\"50\" h=\"20\"/>"
        "<liveplaylistcomponent title=\"Loose Column\" item-height=\"-3\" x=\"0\" y=\"200\" w=\"10\" "
        "h=\"10\"/>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "h_live_playlist", seed);
    Write("GuiXmlFuzz", "h_live_playlist", seed);

    // The preset column alone: its item attributes are read whether or not a browser exists.
    const std::string column =
        "<rootnode><predefined-styles><predefined-style title=\"cols\" item-text-x-pos=\"4\" "
        "item-hover-color=\"ff0000c0\"/></predefined-styles><components x=\"0\" y=\"0\" w=\"200\" h=\"100\">"
        "<liveplaylistcomponent title=\"Column\" predefined-style=\"cols\" item-height=\"20 * 2\" "
        "item-text-color-active=\"ffffffff\" item-text-color-inactive=\"ff808080\" x=\"0\" y=\"0\" w=\"200\" "
        "h=\"100\"/></components></rootnode>";
    Write("GuiViewBuildFuzz", "h_live_playlist_column", column);
    Write("GuiXmlFuzz", "h_live_playlist_column", column);
}

void WriteTagsListSeeds()
{
}

void WritePlaylistsMenuSeeds()
{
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
