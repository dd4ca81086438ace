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
