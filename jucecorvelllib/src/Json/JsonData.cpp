/*
 * Converts playlists, tags and preset packs between their records and JSON text. Reading goes from
 * text through ParseDocument to a FromJson function, which takes each field through a Read helper
 * that throws on a missing key or a wrong type. ParsePlaylistText and ParseTagText turn such
 * exceptions into a false result, while PresetPackFromJson and the ToText functions let them reach
 * the caller. Writing builds a JSON document and dumps it on one line.
 */
#include "jucecorvelllib/src/Json/JsonData.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Corvell::JuceCorvellLib::JsonData
{
using nlohmann::json;

namespace
{
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Returns a reference into the given object, which must outlive its use. A missing key throws from
// at(), so a field read through here is mandatory.
const json& Required(const json& object, const std::string& key)
{
    if (!object.is_object())
        throw std::invalid_argument("not an object");
    return object.at(key);
}

std::string ReadString(const json& object, const std::string& key)
{
    return Required(object, key).get<std::string>();
}

const json& ReadArray(const json& object, const std::string& key)
{
    const json& value = Required(object, key);
    if (!value.is_array())
        throw std::invalid_argument(std::string(key) + " is not an array");
    return value;
}

/** Integers, unsigned integers, floating-point values (truncated) and booleans; a value the
    field cannot hold is refused rather than wrapped. */
std::int32_t ReadInt32(const json& object, const std::string& key)
{
    const json& value = Required(object, key);
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    double number = 0.0;
    // Tested before is_number_integer, which is true for unsigned values as well:
    // 18446744073709551615 read as a signed integer would become -1 and pass the range check.
    if (value.is_number_unsigned())
    {
        const auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            throw std::out_of_range(key);
        return static_cast<std::int32_t>(unsignedValue);
    }
    if (value.is_number_integer())
    {
        const auto signedValue = value.get<std::int64_t>();
        if (signedValue < std::numeric_limits<std::int32_t>::min() || signedValue > std::numeric_limits<std::int32_t>::max())
            throw std::out_of_range(key);
        return static_cast<std::int32_t>(signedValue);
    }
    if (!value.is_number_float())
        throw std::invalid_argument(std::string(key) + " is not a number");
    // Truncated before the range check, so 2147483647.9 is accepted as 2147483647 while
    // 2147483648.0 is refused.
    number = std::trunc(value.get<double>());
    if (!std::isfinite(number) || number < std::numeric_limits<std::int32_t>::min()
        || number > std::numeric_limits<std::int32_t>::max())
        throw std::out_of_range(key);
    return static_cast<std::int32_t>(number);
}

// Takes the same number kinds as ReadInt32 but no booleans: true is refused here as not being a
// number.
std::uint64_t ReadUInt64(const json& object, const std::string& key)
{
    const json& value = Required(object, key);
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>();
    // Reached by negative numbers in parsed text, and by values a caller built from signed
    // integers.
    if (value.is_number_integer())
    {
        const auto signedValue = value.get<std::int64_t>();
        if (signedValue < 0)
            throw std::out_of_range(key);
        return static_cast<std::uint64_t>(signedValue);
    }
    if (!value.is_number_float())
        throw std::invalid_argument(std::string(key) + " is not a number");
    // Truncation goes towards zero, so -0.5 becomes a zero and is accepted, while -1.0 is out of
    // range.
    const double number = std::trunc(value.get<double>());
    // 2^64 itself is out of range; every double below it fits.
    if (!std::isfinite(number) || number < 0.0 || number >= 18446744073709551616.0)
        throw std::out_of_range(key);
    return static_cast<std::uint64_t>(number);
}

std::string_view WithoutByteOrderMark(std::string_view text)
{
    // substr shortens to what is there, so a text of fewer than three bytes compares unequal and
    // is returned unchanged.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    return text;
}

// Runs the reader on the parsed text and reports failure as false. The JSON library's exceptions
// derive from std::exception, so syntax errors are caught along with those of the Read helpers.
template <typename Record, typename Reader>
bool ParseText(std::string_view text, Record& out, Reader reader)
{
    try
    {
        // Assigned only once the reader has returned a whole record: on failure the caller's
        // record keeps its former content.
        out = reader(ParseDocument(text));
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

std::string Compact(const json& document)
{
    // No indentation, non-ASCII written as is; invalid UTF-8 throws.
    return document.dump(-1, ' ', false, json::error_handler_t::strict);
}
} // namespace

json ParseDocument(std::string_view text)
{
    const std::string_view body = WithoutByteOrderMark(text);
    return json::parse(body.begin(), body.end());
}

// Builds the playlist from copied strings and numbers, so the document may go afterwards. One bad
// song or preset throws and the whole playlist is refused; unknown keys are ignored.
Playlist PlaylistFromJson(const json& document)
{
    Playlist playlist;
    // Read first, because it decides below whether the playlist's own position is required. With
    // version 2 a missing position throws; with version 1 it is 0 even if the key is present.
    playlist.version = ReadInt32(document, Keys::kVersion);
    playlist.name = ReadString(document, Keys::kName);
    playlist.instrument = ReadString(document, Keys::kInstrument);
    const json& songs = ReadArray(document, Keys::kSongs);
    // Version 1 files had no position of their own.
    playlist.idx = playlist.version > 1 ? ReadInt32(document, Keys::kIdx) : 0;
    for (const json& songValue : songs)
    {
        Song song;
        song.name = ReadString(songValue, Keys::kName);
        song.idx = ReadInt32(songValue, Keys::kIdx);
        for (const json& presetValue : ReadArray(songValue, Keys::kPresets))
        {
            SongPreset preset;
            preset.name = ReadString(presetValue, Keys::kName);
            preset.uuid = ReadString(presetValue, Keys::kUuid);
            preset.path = ReadString(presetValue, Keys::kPath);
            preset.idx = ReadInt32(presetValue, Keys::kIdx);
            song.presets.push_back(std::move(preset));
        }
        playlist.songs.push_back(std::move(song));
    }
    return playlist;
}

Tag TagFromJson(const json& document)
{
    Tag tag;
    tag.version = ReadInt32(document, Keys::kVersion);
    tag.idx = ReadInt32(document, Keys::kIdx);
    tag.name = ReadString(document, Keys::kName);
    tag.display_name = ReadString(document, Keys::kDisplayName);
    tag.color = ReadString(document, Keys::kColor);
    // Stricter than the integer fields, which accept booleans: a 0 or 1 in place of false or true
    // is refused.
    const json& shown = Required(document, Keys::kShowInMenu);
    if (!shown.is_boolean())
        throw std::invalid_argument(Keys::kShowInMenu + " is not a boolean");
    tag.show_in_menu = shown.get<bool>();
    for (const json& presetValue : ReadArray(document, Keys::kPresets))
    {
        TagPreset preset;
        preset.name = ReadString(presetValue, Keys::kName);
        preset.path = ReadString(presetValue, Keys::kPath);
        preset.date_added = ReadUInt64(presetValue, Keys::kDateAdded);
        tag.presets.push_back(std::move(preset));
    }
    return tag;
}

json ToJson(const Playlist& playlist)
{
    // Starts as an explicit array, because a default json value is null: a playlist without songs
    // must be written as [] for ReadArray to accept it again.
    json songs = json::array();
    for (const Song& song : playlist.songs)
    {
        json presets = json::array();
        // A braced list of pairs that each begin with a string becomes a JSON object, so each
        // preset is one object with named fields.
        for (const SongPreset& preset : song.presets)
            presets.push_back({ { Keys::kName, preset.name }, { Keys::kUuid, preset.uuid }, { Keys::kPath, preset.path },
                                { Keys::kIdx, static_cast<std::int64_t>(preset.idx) } });
        songs.push_back({ { Keys::kName, song.name }, { Keys::kIdx, static_cast<std::int64_t>(song.idx) }, { Keys::kPresets, presets } });
    }
    // The version is written as the record holds it, not raised to a newer one.
    return { { Keys::kVersion, static_cast<std::int64_t>(playlist.version) }, { Keys::kName, playlist.name },
             { Keys::kInstrument, playlist.instrument }, { Keys::kIdx, static_cast<std::int64_t>(playlist.idx) },
             { Keys::kSongs, songs } };
}

json ToJson(const Tag& tag)
{
    // As for playlists, an empty list has to be written as [] and not as null.
    json presets = json::array();
    for (const TagPreset& preset : tag.presets)
        presets.push_back({ { Keys::kName, preset.name }, { Keys::kPath, preset.path }, { Keys::kDateAdded, preset.date_added } });
    return { { Keys::kVersion, static_cast<std::int64_t>(tag.version) }, { Keys::kIdx, static_cast<std::int64_t>(tag.idx) },
             { Keys::kName, tag.name }, { Keys::kDisplayName, tag.display_name }, { Keys::kColor, tag.color },
             { Keys::kShowInMenu, tag.show_in_menu }, { Keys::kPresets, presets } };
}

bool ParsePlaylistText(std::string_view text, Playlist& out)
{
    return ParseText(text, out, [](const json& document) { return PlaylistFromJson(document); });
}

bool ParseTagText(std::string_view text, Tag& out)
{
    return ParseText(text, out, [](const json& document) { return TagFromJson(document); });
}

// A name or path that is not valid UTF-8 makes the dump throw, and nothing here catches it; a
// caller that saves user text has to be ready for that.
std::string ToText(const Playlist& playlist) { return Compact(ToJson(playlist)); }
std::string ToText(const Tag& tag) { return Compact(ToJson(tag)); }

// Here the version is a string, unlike the integer of playlists and tags, and a number in its
// place throws.
PresetPack PresetPackFromJson(const nlohmann::json& document)
{
    PresetPack pack;
    pack.version = document.at("version").get<std::string>();
    // The preview flag is optional: when the key is absent the record keeps its default, but a
    // present value of another type is refused.
    if (const auto found = document.find(std::string(UserPresets::JsonKeyIsPreview)); found != document.end())
    {
        if (!found->is_boolean())
            throw std::invalid_argument("is_preview is not a boolean");
        pack.is_preview = found->get<bool>();
    }
    return pack;
}

// Writes the preview flag even when it is false, so the text states it without relying on the
// reader's default.
std::string ToText(const PresetPack& pack)
{
    return Compact(nlohmann::json{ { "version", pack.version }, { std::string(UserPresets::JsonKeyIsPreview), pack.is_preview } });
}

} // namespace Corvell::JuceCorvellLib::JsonData
