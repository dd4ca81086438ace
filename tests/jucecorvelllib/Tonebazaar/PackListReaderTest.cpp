/*
 * Feeds JSON text to ReadPackList and checks the records it returns. A well-formed list yields one
 * record per usable pack, while text with a wrong shape, type or range yields no list at all and
 * an error message. Between these two lie gentler outcomes: a pack whose name cannot serve as a
 * file name, or whose product ID was already seen, is dropped alone, and an unreadable date only
 * leaves its field unset. The later tests rely on this distinction between refusing the list and
 * skipping an entry.
 */
#include "jucecorvelllib/src/Tonebazaar/PackListReader.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace Corvell::JuceCorvellLib;

// Parents and sub-genres stand out of order on purpose, so a reader that merely copied them would
// fail the comparison. The flag is_currently_free is the number 1 where is_free is a JSON boolean,
// since both spellings have to be read.
const char* const kFullPack = R"({"packs": [{
    "product_id": 1201, "name": "Night Keys", "price": "19.99", "base_price": "29.99",
    "is_free": false, "is_currently_free": 1, "discount": "-30%", "preset_count": 40,
    "icons_folder": "night", "baseline": "Late jazz", "sound_designer": "A. Player",
    "description": "Long text", "issued_on": "2024-03-07", "owned": true,
    "parents": [{"id": 7, "name": "Zeta Bundle"}, {"id": 3, "name": "Alpha Bundle"}],
    "previews": ["Blue", "Green"], "presets": ["Blue", "Green", "Red"],
    "genres": {"Jazz": ["Cool", "Bebop"], "Pop": []},
    "demo_songs": [{"title": "Demo", "file": "demo.mp3", "description": "d", "url": "https://example.invalid/d"}]
}]})";

TEST(PackListReaderTest, ReadsEveryFieldOfAPack)
{
    const auto packs = ReadPackList(kFullPack);
    ASSERT_TRUE(packs);
    ASSERT_EQ(packs->size(), 1u);
    const auto& pack = packs->front();
    EXPECT_EQ(pack.product_id, 1201);
    EXPECT_EQ(pack.name, "Night Keys");
    EXPECT_EQ(pack.price, "19.99");
    EXPECT_EQ(pack.base_price, "29.99");
    EXPECT_FALSE(pack.is_free);
    EXPECT_TRUE(pack.is_currently_free);
    EXPECT_EQ(pack.discount, "-30%");
    EXPECT_EQ(pack.preset_count, 40);
    EXPECT_EQ(pack.icons_folder, "night");
    EXPECT_EQ(pack.baseline, "Late jazz");
    EXPECT_EQ(pack.sound_designer, "A. Player");
    EXPECT_EQ(pack.description, "Long text");
    EXPECT_EQ(pack.issued_on, boost::gregorian::date(2024, 3, 7));
    EXPECT_TRUE(pack.owned);
    // The text gives ID 7 before ID 3; the record holds 3 first. Sorting makes two deliveries that
    // differ only in this order come out alike.
    EXPECT_EQ(pack.parents, (std::vector<PackParent>{ { 3, "Alpha Bundle" }, { 7, "Zeta Bundle" } }));
    EXPECT_EQ(pack.previews, (std::vector<std::string>{ "Blue", "Green" }));
    EXPECT_EQ(pack.presets, (std::vector<std::string>{ "Blue", "Green", "Red" }));
    ASSERT_EQ(pack.genres.size(), 2u);
    EXPECT_EQ(pack.genres.at("Jazz"), (std::set<std::string>{ "Bebop", "Cool" }));
    EXPECT_TRUE(pack.genres.at("Pop").empty());
    ASSERT_EQ(pack.demo_songs.size(), 1u);
    EXPECT_EQ(pack.demo_songs[0].url, "https://example.invalid/d");
    // The reader computes the hash itself, as the text has no such key. is_new and state are not
    // delivered either and keep their starting values.
    EXPECT_TRUE(pack.hash);
    EXPECT_FALSE(pack.is_new);
    EXPECT_EQ(pack.state, 0);
}

// The second text differs from the first only in spacing and key order and must hash alike; the
// third changes the price from 1 to 2 and must not. Synchronisation decides by this hash whether a
// stored pack is rewritten.
TEST(PackListReaderTest, TheHashFollowsTheContentOfAPack)
{
    const auto first = ReadPackList(R"({"packs":[{"product_id":1,"name":"A","price":"1"}]})");
    const auto same = ReadPackList(R"({"packs": [ {"price":"1", "name":"A", "product_id":1} ]})");
    const auto changed = ReadPackList(R"({"packs":[{"product_id":1,"name":"A","price":"2"}]})");
    ASSERT_TRUE(first && same && changed);
    EXPECT_EQ(first->front().hash, same->front().hash);
    EXPECT_NE(first->front().hash, changed->front().hash);
}

TEST(PackListReaderTest, RefusesAMalformedListWhole)
{
    const std::string deep = std::string(R"({"packs":[{"product_id":1,"name":"A","x":)") + std::string(20, '[')
                             + std::string(20, ']') + "}]}";
    const std::string tooMany = [] {
        std::string text = R"({"packs":[)";
        // The comparison is <=, so the array gets kMaxPacks + 1 elements, one above the limit.
        for (size_t i = 0; i <= PackListLimits::kMaxPacks; ++i)
            text += (i ? "," : "") + std::string("{}");
        return text + "]}";
    }();
    const std::string longText = R"({"packs":[{"product_id":1,"name":"A","description":")"
                                 + std::string(PackListLimits::kMaxText + 1, 'x') + "\"}]}";
    // Each text makes the whole list fail, even where a single field is at fault. Product IDs
    // start at 1, so 0 and -4 are refused; 4294967297 is 2^32 + 1 and would turn into 1 if it were
    // cut to 32 bits. A flag may be 1 but not 2 or "yes".
    const std::string cases[] = {
        "",
        "not json",
        "[]",
        R"({"packs": {}})",
        R"({"other": []})",
        R"({"packs":[1]})",
        R"({"packs":[{"name":"A"}]})",
        R"({"packs":[{"product_id":1}]})",
        R"({"packs":[{"product_id":0,"name":"A"}]})",
        R"({"packs":[{"product_id":-4,"name":"A"}]})",
        R"({"packs":[{"product_id":4294967297,"name":"A"}]})",
        R"({"packs":[{"product_id":"1","name":"A"}]})",
        R"({"packs":[{"product_id":1,"name":7}]})",
        R"({"packs":[{"product_id":1,"name":"A","is_free":"yes"}]})",
        R"({"packs":[{"product_id":1,"name":"A","is_free":2}]})",
        R"({"packs":[{"product_id":1,"name":"A","preset_count":-1}]})",
        R"({"packs":[{"product_id":1,"name":"A","presets":"Blue"}]})",
        R"({"packs":[{"product_id":1,"name":"A","presets":[1]}]})",
        R"({"packs":[{"product_id":1,"name":"A","genres":{"Jazz":"Cool"}}]})",
        R"({"packs":[{"product_id":1,"name":"A","parents":[{"name":"no id"}]}]})",
        R"({"packs":[{"product_id":1,"name":"A","demo_songs":["x"]}]})",
        R"({"packs":[{"product_id":1,"name":"A"}]} trailing)",
        deep,
        tooMany,
        longText,
    };
    for (const auto& c : cases)
    {
        std::string error;
        EXPECT_FALSE(ReadPackList(c, &error)) << c.substr(0, 80);
        EXPECT_FALSE(error.empty()) << c.substr(0, 80);
    }
}

// Six entries are skipped and the list is still accepted, because an unusable name is no error of
// the format. The apostrophes and spaces inside the last name are allowed; only leading and
// trailing spaces rule a name out.
TEST(PackListReaderTest, LeavesOutPacksWhoseNameCannotBeAFileName)
{
    const auto packs = ReadPackList(R"({"packs":[
        {"product_id":1,"name":"../../escape"}, {"product_id":2,"name":"a/b"}, {"product_id":3,"name":".."},
        {"product_id":4,"name":" padded "}, {"product_id":5,"name":""}, {"product_id":6,"name":"bell\u0007"},
        {"product_id":7,"name":"Rock 'n' Roll"}]})");
    ASSERT_TRUE(packs);
    ASSERT_EQ(packs->size(), 1u);
    EXPECT_EQ(packs->front().name, "Rock 'n' Roll");
}

TEST(PackListReaderTest, KeepsTheFirstOfTwoPacksWithOneProductId)
{
    const auto packs = ReadPackList(R"({"packs":[{"product_id":1,"name":"First"},{"product_id":1,"name":"Second"}]})");
    ASSERT_TRUE(packs);
    ASSERT_EQ(packs->size(), 1u);
    EXPECT_EQ(packs->front().name, "First");
}

// A string that is no date gives not_a_date_time, which callers have to test for before they use
// the date.
TEST(PackListReaderTest, AnUnreadableDateLeavesThePackUndated)
{
    const auto packs = ReadPackList(R"({"packs":[{"product_id":1,"name":"A","issued_on":"someday"}]})");
    ASSERT_TRUE(packs);
    EXPECT_TRUE(packs->front().issued_on.is_not_a_date());
}

} // namespace

namespace
{

TEST(PackListReaderTest, ReadsTheArchiveSizeAndChecksumAndRefusesMalformedOnes)
{
    const std::string sha(64, 'A');
    struct Case
    {
        std::string fields;
        bool accepted;
        std::optional<std::uint64_t> size;
        std::string sha256;
    };
    // Both archive fields are optional, but a value that is present must be right. The checksum is
    // 64 hexadecimal digits and comes back in lower case; 63 letters "a" plus a "g" have the right
    // length and still fail on the last character.
    const Case cases[] = {
        { "", true, std::nullopt, "" },
        { R"(, "archive_size": 1024, "archive_sha256": ")" + sha + "\"", true, 1024, std::string(64, 'a') },
        { R"(, "archive_size": -1)", false, std::nullopt, "" },
        { R"(, "archive_size": "1024")", false, std::nullopt, "" },
        { R"(, "archive_sha256": "abc")", false, std::nullopt, "" },
        { R"(, "archive_sha256": ")" + std::string(63, 'a') + "g\"", false, std::nullopt, "" },
    };
    for (const Case& c : cases)
    {
        // The extra fields are spliced in behind the name, which is why each non-empty case begins
        // with a comma.
        const std::string list = R"({"packs": [{"product_id": 1, "name": "A")" + c.fields + "}]}";
        const auto packs = ReadPackList(list);
        ASSERT_EQ(packs.has_value(), c.accepted) << c.fields;
        if (!packs)
            continue;
        EXPECT_EQ(packs->front().archive_size, c.size) << c.fields;
        EXPECT_EQ(packs->front().archive_sha256, c.sha256) << c.fields;
    }
}

} // namespace
