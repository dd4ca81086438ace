#pragma once

/** The typed records of the playlist and tag files and their JSON text form.

    A file is one compact line of UTF-8 JSON whose object keys are written in ascending byte
    order (nlohmann's default object is a sorted map). Readers do not depend on key order.
    @code
    JsonData::Playlist playlist;
    if (JsonData::ParsePlaylistText(text, playlist))
        text = JsonData::ToText(playlist);
    @endcode
*/

#include "basictools/constants/PlaylistJsonKeys.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Corvell::JuceCorvellLib::JsonData
{

/** Object keys of the playlist and tag files; readers look them up byte for byte. */
namespace Keys
{
const std::string kVersion { UserPresets::JsonKeyVersion };
const std::string kName { UserPresets::JsonKeyName };
const std::string kInstrument { UserPresets::JsonKeyInstrument };
const std::string kIdx { UserPresets::JsonKeyIdx };
const std::string kSongs { UserPresets::JsonKeySongs };
const std::string kPresets { UserPresets::JsonKeyPresets };
const std::string kUuid { UserPresets::JsonKeyUuid };
const std::string kPath { UserPresets::JsonKeyPath };
const std::string kDisplayName { UserPresets::JsonKeyDisplayName };
const std::string kColor { UserPresets::JsonKeyColor };
const std::string kShowInMenu { UserPresets::JsonKeyShowInMenu };
const std::string kDateAdded { UserPresets::JsonKeyDateAdded };
} // namespace Keys

struct SongPreset
{
    std::string name; ///< the copy's file name
    std::string uuid; ///< also the name of the copy's folder
    std::string path; ///< relative to the presets root, beginning with "/"
    std::int32_t idx = 0;
    bool operator==(const SongPreset&) const = default;
};

struct Song
{
    std::string name;
    std::int32_t idx = 0;
    std::vector<SongPreset> presets;
    bool operator==(const Song&) const = default;
};

struct Playlist
{
    std::int32_t version = 2;
    std::string name;
    std::string instrument;
    std::int32_t idx = 0;
    std::vector<Song> songs;
    bool operator==(const Playlist&) const = default;
};

struct TagPreset
{
    std::string name;
    std::string path; ///< relative to the presets root, beginning with "/"
    std::uint64_t date_added = 0; ///< seconds since 1970-01-01 UTC
    bool operator==(const TagPreset&) const = default;
};

struct Tag
{
    std::int32_t version = 1;
    std::int32_t idx = 0;
    std::string name;
    std::string display_name;
    std::string color; ///< RRGGBB, upper case, no "#"
    bool show_in_menu = false;
    std::vector<TagPreset> presets;
    bool operator==(const Tag&) const = default;
};

/** The pack file of a store pack: its content version and whether only its preview presets
    are there. */
struct PresetPack
{
    std::string version;
    bool is_preview = false;
    bool operator==(const PresetPack&) const = default;
};

/** The record of a parsed document; throws (nlohmann or std exceptions) on a missing key, a
    wrong type or a number outside the field's range. */
Playlist PlaylistFromJson(const nlohmann::json& document);
Tag TagFromJson(const nlohmann::json& document);
/** "version" must be a string; "is_preview", when present, a boolean. */
PresetPack PresetPackFromJson(const nlohmann::json& document);
nlohmann::json ToJson(const Playlist& playlist);
nlohmann::json ToJson(const Tag& tag);

/** The document of a file's text, a UTF-8 byte-order mark skipped; throws nlohmann's
    parse_error. */
nlohmann::json ParseDocument(std::string_view text);

/** Parses `text` (a UTF-8 byte-order mark is skipped); false when it is no JSON or not a
    record, with `out` left unchanged. Never throws. */
bool ParsePlaylistText(std::string_view text, Playlist& out);
bool ParseTagText(std::string_view text, Tag& out);

/** The compact one-line text; throws nlohmann::json::type_error for text that is not UTF-8. */
std::string ToText(const Playlist& playlist);
std::string ToText(const Tag& tag);
std::string ToText(const PresetPack& pack);

} // namespace Corvell::JuceCorvellLib::JsonData
