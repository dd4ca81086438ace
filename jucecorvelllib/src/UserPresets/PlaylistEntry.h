#pragma once

/** The rows of the playlist model: one preset of a playlist as the database describes it, one
    song, and one row of the flattened playlist (a song header, then its presets). */

#include <cstdint>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

struct PresetInfoRecord
{
    std::int32_t position = -1;  ///< index in its song
    std::int32_t songIndex = -1;
    std::string songName;
    std::string presetName;
    std::string filePath;        ///< the playlist's own copy, absolute
    std::string uuid;
    std::string typeName;
    std::string subtypeName;
    std::int32_t instrumentKey = 0;
    std::int32_t instrumentKeyPart1 = 0;
    std::int32_t instrumentKeyPart2 = 0;
    std::string instrumentVersion;
    std::string instrumentVersionPart1;
    std::string instrumentVersionPart2;
    bool available = true;
    bool placeholder = false;    ///< an empty slot, not a preset
};

struct PlaylistSongRecord
{
    std::int32_t idx = -1;
    std::int32_t key = -1;
    std::string name;
    std::vector<PresetInfoRecord> presets;
};

/** A song header (isSong, with `song`) or a preset entry (with `preset`); a preset entry's song
    is the nearest header before it. */
struct PlaylistEntry
{
    bool isSong = false;
    PlaylistSongRecord song;
    PresetInfoRecord preset;
};

} // namespace Corvell::JuceCorvellLib
