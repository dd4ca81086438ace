/*
 * Checks the JSON text of playlists and tags in both directions. Writing is pinned down to exact
 * text, a round trip shows that nothing is lost, and tables of hand-written input show which
 * deviations the readers accept. The last test removes the written keys one at a time, so that
 * writer and reader cannot drift apart.
 */
#include "jucecorvelllib/src/Json/JsonData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

using namespace Corvell::JuceCorvellLib;

namespace
{
// The first song has a preset because the key test walks down to songs[0].presets[0]. The second
// has none and a non-ASCII name, which covers an empty list and unescaped text. The version is
// left at its default.
JsonData::Playlist SamplePlaylist()
{
    JsonData::Playlist playlist;
    playlist.name = "Live";
    playlist.instrument = "Keystrand";
    playlist.idx = 3;
    playlist.songs = { { "Intro", 0, { { "Warm Grand", "0a1b-2c3d-4e5f-6789", "/Keystrand/Playlists/Live/Intro/0a1b-2c3d-4e5f-6789/Warm Grand", 0 } } },
                       { "Ünïcode ✓", 1, {} } };
    return playlist;
}
} // namespace

TEST(JsonData, WritesOneSortedLine)
{
    JsonData::Playlist empty;
    empty.name = "Live";
    empty.instrument = "Keystrand";
    // Only name and instrument were set, so this also pins the defaults: idx 0, no songs and
    // version 2. Keys come in byte order, without spaces or a line break.
    EXPECT_EQ(JsonData::ToText(empty), R"({"idx":0,"instrument":"Keystrand","name":"Live","songs":[],"version":2})");

    // The values are given by position: version, idx, name, display name, colour, shown in menu,
    // presets.
    JsonData::Tag tag { 1, 0, "Red", "Red", "E41D1D", true, {} };
    EXPECT_EQ(JsonData::ToText(tag),
              R"({"color":"E41D1D","display_name":"Red","idx":0,"name":"Red","presets":[],"show_in_menu":true,"version":1})");

    // Non-ASCII text is written as it is.
    EXPECT_NE(JsonData::ToText(SamplePlaylist()).find("Ünïcode ✓"), std::string::npos);
}

TEST(JsonData, RecordsRoundTrip)
{
    const JsonData::Playlist playlist = SamplePlaylist();
    JsonData::Playlist read;
    ASSERT_TRUE(JsonData::ParsePlaylistText(JsonData::ToText(playlist), read));
    EXPECT_EQ(read, playlist);

    // Name and display name differ here, so swapping them would be noticed. The date is 2^64 - 1,
    // the largest unsigned 64-bit value; a signed number could not hold it and a double would
    // round it.
    const JsonData::Tag tag { 1, 4, "Blue", "Sea", "0087CC", false, { { "Warm Grand", "/Keystrand/User/Mine/Warm Grand", 18446744073709551615ull } } };
    JsonData::Tag readTag;
    ASSERT_TRUE(JsonData::ParseTagText(JsonData::ToText(tag), readTag));
    EXPECT_EQ(readTag, tag);
}

// The byte 0xff cannot occur in UTF-8. The writer has to throw rather than replace or drop it, and
// the kind of exception is left open.
TEST(JsonData, RefusesTextThatIsNotUtf8)
{
    JsonData::Playlist playlist = SamplePlaylist();
    playlist.songs[0].name = "bad \xff byte";
    EXPECT_ANY_THROW(JsonData::ToText(playlist));
}

// Fixes how lenient the playlist reader is. Numbers may be floats or booleans and unknown keys are
// skipped, but missing keys, wrong containers and out-of-range values make the whole read fail.
TEST(JsonData, PlaylistReaderCases)
{
    struct Case
    {
        const char* label;
        std::string text;
        bool ok;
        // Compared only when the read succeeds; in the failing cases the 0 is a filler.
        std::int32_t idx;
    };
    const std::string song = R"([{"name":"S","idx":1,"presets":[{"name":"P","uuid":"u","path":"/p","idx":2}]}])";
    // A version of 2.9 counts as 2 and an idx of 5.7 as 5, since fractions are cut off. In version
    // 1 the idx is 0 even if the text says 9. The value 4294967296 is 2^32, whose low 32 bits are
    // all zero, so a plain narrowing would quietly turn it into 0; it must be refused.
    const Case cases[] = {
        { "complete", R"({"version":2,"name":"L","instrument":"K","idx":4,"songs":[]})", true, 4 },
        { "byte-order mark", "\xEF\xBB\xBF" R"({"version":2,"name":"L","instrument":"K","idx":4,"songs":[]})", true, 4 },
        { "version 1 without idx", R"({"version":1,"name":"L","instrument":"K","songs":[]})", true, 0 },
        { "version 1 ignores idx", R"({"version":1,"name":"L","instrument":"K","idx":9,"songs":[]})", true, 0 },
        { "version 2 without idx", R"({"version":2,"name":"L","instrument":"K","songs":[]})", false, 0 },
        { "float truncated", R"({"version":2.9,"name":"L","instrument":"K","idx":5.7,"songs":[]})", true, 5 },
        { "boolean as number", R"({"version":2,"name":"L","instrument":"K","idx":true,"songs":[]})", true, 1 },
        { "unknown keys ignored", R"({"x":[1],"version":2,"name":"L","instrument":"K","idx":0,"songs":[]})", true, 0 },
        { "idx beyond 32 bits", R"({"version":2,"name":"L","instrument":"K","idx":4294967296,"songs":[]})", false, 0 },
        { "idx far beyond", R"({"version":2,"name":"L","instrument":"K","idx":1e300,"songs":[]})", false, 0 },
        { "name is a number", R"({"version":2,"name":7,"instrument":"K","idx":0,"songs":[]})", false, 0 },
        { "songs not an array", R"({"version":2,"name":"L","instrument":"K","idx":0,"songs":{}})", false, 0 },
        { "no instrument", R"({"version":2,"name":"L","idx":0,"songs":[]})", false, 0 },
        { "presets is an object", R"({"version":2,"name":"L","instrument":"K","idx":0,"songs":[{"name":"S","idx":0,"presets":{}}]})", false, 0 },
        { "song lacks presets", R"({"version":2,"name":"L","instrument":"K","idx":0,"songs":[{"name":"S","idx":0}]})", false, 0 },
        { "preset lacks uuid", R"({"version":2,"name":"L","instrument":"K","idx":0,"songs":[{"name":"S","idx":0,"presets":[{"name":"P","path":"/p","idx":0}]}]})", false, 0 },
        { "with a song", R"({"version":2,"name":"L","instrument":"K","idx":0,"songs":)" + song + "}", true, 0 },
        { "not an object", "[1,2]", false, 0 },
        { "truncated", R"({"version":2,"name":"L")", false, 0 },
        { "empty", "", false, 0 },
    };
    for (const auto& c : cases)
    {
        JsonData::Playlist playlist;
        // A marker that a failed read must leave in place, which shows that nothing is handed over
        // before the whole text has been accepted.
        playlist.name = "untouched";
        EXPECT_EQ(JsonData::ParsePlaylistText(c.text, playlist), c.ok) << c.label;
        if (c.ok)
            EXPECT_EQ(playlist.idx, c.idx) << c.label;
        else
            EXPECT_EQ(playlist.name, "untouched") << c.label << ": a failed read changes nothing";
    }
}

// The tag reader is stricter about types than the playlist reader is about idx: the menu flag must
// be a real boolean, so 1 is refused. A date may be a float but not negative or text.
TEST(JsonData, TagReaderCases)
{
    struct Case
    {
        const char* label;
        const char* presets;
        // Raw JSON spliced into the text, so a case can supply a value of the wrong type.
        const char* shown;
        bool ok;
    };
    const Case cases[] = {
        { "no presets", "[]", "true", true },
        { "unsigned date", R"([{"name":"P","path":"/p","date_added":1700000000}])", "false", true },
        { "float date", R"([{"name":"P","path":"/p","date_added":17.9}])", "false", true },
        { "negative date", R"([{"name":"P","path":"/p","date_added":-1}])", "false", false },
        { "date as text", R"([{"name":"P","path":"/p","date_added":"1"}])", "false", false },
        { "shown as number", "[]", "1", false },
        { "preset lacks path", R"([{"name":"P","date_added":1}])", "true", false },
    };
    for (const auto& c : cases)
    {
        // The rest of the object is valid and the same for each case, so a refusal can only come
        // from the two spliced values.
        const std::string text = std::string(R"({"version":1,"idx":0,"name":"Red","display_name":"Red","color":"E41D1D","show_in_menu":)")
                                 + c.shown + R"(,"presets":)" + c.presets + "}";
        JsonData::Tag tag;
        EXPECT_EQ(JsonData::ParseTagText(text, tag), c.ok) << c.label;
    }
}

// The writers and readers share the key names: a written file lists exactly them, and each is
// required where it is written (only a version 1 playlist may lack its own "idx").
TEST(JsonData, EveryWrittenKeyIsRequiredByItsReader)
{
    namespace Keys = JsonData::Keys;
    // One object inside a written document: how to reach it and which keys it must hold.
    struct Case
    {
        const char* label;
        std::vector<std::string> path; ///< object keys and "0" for the first array element
        std::vector<std::string> keys; ///< in the byte order a written file lists them
    };
    // The expected keys are in byte order, as the comparison is also sensitive to order: "idx"
    // comes before "instrument" because "d" sorts before "n".
    const Case playlistCases[] = {
        { "playlist", {}, { Keys::kIdx, Keys::kInstrument, Keys::kName, Keys::kSongs, Keys::kVersion } },
        { "song", { Keys::kSongs, "0" }, { Keys::kIdx, Keys::kName, Keys::kPresets } },
        { "playlist preset", { Keys::kSongs, "0", Keys::kPresets, "0" }, { Keys::kIdx, Keys::kName, Keys::kPath, Keys::kUuid } },
    };
    // Follows the path from the document's root and returns a reference into it, so the document
    // must outlive the result. An empty path gives the document itself. With songs, "0", presets,
    // "0" it ends at the preset "Warm Grand".
    const auto at = [](nlohmann::json& document, const std::vector<std::string>& path) -> nlohmann::json& {
        nlohmann::json* node = &document;
        for (const std::string& step : path)
            node = step == "0" ? &(*node)[0] : &(*node)[step];
        return *node;
    };
    const auto keysOf = [](const nlohmann::json& object) {
        std::vector<std::string> keys;
        for (const auto& item : object.items())
            keys.push_back(item.key());
        return keys;
    };
    const nlohmann::json written = JsonData::ToJson(SamplePlaylist());
    for (const Case& c : playlistCases)
    {
        SCOPED_TRACE(c.label);
        // The walker takes a document it may change, so it gets a copy and the written original
        // stays constant.
        nlohmann::json copy = written;
        EXPECT_EQ(keysOf(at(copy, c.path)), c.keys);
        for (const std::string& key : c.keys)
        {
            // Each round starts from the complete document again, so exactly one key is missing
            // and a refusal can only be due to that key.
            nlohmann::json without = written;
            at(without, c.path).erase(key);
            JsonData::Playlist playlist;
            // This holds for "idx" too, because the sample is written as version 2, where it is
            // required.
            EXPECT_FALSE(JsonData::ParsePlaylistText(without.dump(), playlist)) << "without " << key;
        }
    }

    // One preset is needed so that the path presets, "0" below leads to an object.
    JsonData::Tag tag { 1, 2, "Red", "Red", "E41D1D", true, { { "P", "/p", 17 } } };
    const nlohmann::json tagWritten = JsonData::ToJson(tag);
    const Case tagCases[] = {
        { "tag", {}, { Keys::kColor, Keys::kDisplayName, Keys::kIdx, Keys::kName, Keys::kPresets, Keys::kShowInMenu, Keys::kVersion } },
        { "tagged preset", { Keys::kPresets, "0" }, { Keys::kDateAdded, Keys::kName, Keys::kPath } },
    };
    // The same check for tags: first the exact key list, then one read for each removed key.
    for (const Case& c : tagCases)
    {
        SCOPED_TRACE(c.label);
        nlohmann::json copy = tagWritten;
        EXPECT_EQ(keysOf(at(copy, c.path)), c.keys);
        for (const std::string& key : c.keys)
        {
            nlohmann::json without = tagWritten;
            at(without, c.path).erase(key);
            JsonData::Tag read;
            EXPECT_FALSE(JsonData::ParseTagText(without.dump(), read)) << "without " << key;
        }
    }
}
