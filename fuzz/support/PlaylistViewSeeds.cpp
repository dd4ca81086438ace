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
    // The tags list with its own attributes, a style holding them, and bad values; the
    // new-playlist button plain, as an icon, and with a Boolean that is none.
    const std::string seed =
        "<rootnode><predefined-styles><style name=\"tags\" tag-icon-x=\"8\" switch-color=\"FF2C8F06\"/>"
        "</predefined-styles><components x=\"0\" y=\"0\" w=\"300\" h=\"300\">"
        "<tagslistcomponent title=\"tl\" x=\"0\" y=\"0\" w=\"150\" h=\"200\" item-h=\"30\" "
        "item-spacing=\"4\" tag-icon-x=\"12\" switch-color=\"FF00FF00\" item-active-color=\"FF333333\"/>"
        "<tagslistcomponent title=\"ts\" predefined-style=\"tags\" x=\"150\" y=\"0\" w=\"150\" h=\"200\"/>"
        "<tagslistcomponent title=\"tb\" tag-icon-x=\"99999999999\" switch-color=\"nope\" x=\"0\" y=\"0\" "
        "w=\"10\" h=\"10\"/>"
        "<newplaylistbutton title=\"np\" x=\"0\" y=\"200\" w=\"100\" h=\"20\" text=\"New\"/>"
        "<newplaylistbutton title=\"ni\" is-icon=\"1\" icon-text=\"+\" x=\"100\" y=\"200\" w=\"20\" h=\"20\"/>"
        "<newplaylistbutton title=\"nb\" is-icon=\"maybe\" x=\"120\" y=\"200\" w=\"20\" h=\"20\"/>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "h_tags_list", seed);
    Write("GuiXmlFuzz", "h_tags_list", seed);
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
