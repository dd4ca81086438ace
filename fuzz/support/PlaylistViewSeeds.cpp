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
