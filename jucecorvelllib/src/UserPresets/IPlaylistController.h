#pragma once

#include <string>

namespace Corvell::JuceCorvellLib
{

/** The playlist controller of the preset browser: the current playlist and entry, as the
    plug-in state keeps them and as a playlist preset is saved. */
class IPlaylistController
{
public:
    virtual ~IPlaylistController() = default;

    /** The identifier of the current entry; empty when no entry is current. */
    virtual std::string GetCurrentEntryUuid() const = 0;
    virtual std::string GetCurrentPlaylistName() const = 0;
    /** The key of the playlist named `name`; empty when there is none. */
    virtual std::string GetPlaylistKey(const std::string& name) const = 0;
    virtual bool SelectPlaylistByName(const std::string& name) = 0;
    /** False when no entry has that identifier. */
    virtual bool SelectEntryByUuid(const std::string& uuid) = 0;
    virtual bool SelectEntry(int song, int preset, bool notify) = 0;
    /** The preset file of the current entry; empty when the index is out of range or the
        entry is not usable. A playlist's own preset copy is saved there. */
    virtual std::string GetCurrentEntryFilePath() const { return {}; }
};

} // namespace Corvell::JuceCorvellLib
