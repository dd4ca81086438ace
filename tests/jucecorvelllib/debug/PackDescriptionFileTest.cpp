/*
 * Covers the life of a pack description: building it from a list of presets, formatting it as
 * text, parsing that text back and reading it from disk. The formatted text is held against a
 * stored golden file, and hard-to-quote texts must survive formatting followed by parsing
 * unchanged. Malformed texts must be refused with an exact message, which in most cases names a
 * line. The file reader passes no message on: its result is either a description or nothing.
 */
#include "jucecorvelllib/src/debug/PackDescriptionFile.h"

#include "basictools/xml_tools/XmlFileWriter.h"
#include "basictools/xml_tools/xml_tools.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

namespace
{
PresetDataId Preset(const std::string& name, const std::string& designer, std::uint32_t key, const std::string& type)
{
    // The constructor takes the type before the designer, the reverse of this helper's own order.
    // Both are strings, so a swap would still compile and put designers where types belong.
    PresetDataId id("Night Keys", name, type, designer);
    id.mInstrumentKey = key;
    return id;
}

std::vector<std::string> HostSlugs(const PackDescription& description)
{
    std::vector<std::string> slugs;
    for (const auto& host : description.mHosts)
        slugs.push_back(host.mSlug);
    return slugs;
}
} // namespace

TEST(PackDescriptionFile, WritesTheGoldenLayout)
{
    // The colon, the quotes and the hash have a meaning in YAML, so the golden file also pins how
    // such names are quoted.
    const std::vector<PresetDataId> presets{Preset("Soft Keys", "Mono", 82, "Keys"),
                                            Preset("Bass: \"Deep\"", "Mono", 82, "Bass"),
                                            Preset("Pad #1", "Monolith", 22, "bass")};
    double progress = 0.0;
    // The callback receives increments and not a running total, which is why the steps are summed
    // and the sum has to reach 1.
    const PackDescription description =
        BuildPackDescription("Night Keys", presets, [&](double step) { progress += step; });
    EXPECT_DOUBLE_EQ(progress, 1.0);
    const std::string golden = xml_tools::ReadFileToString(std::string(KEYSTRAND_TEST_FIXTURES) + "/pack_info.yml");
    // Stops the test when no golden text was read, so the comparison below is not made against an
    // empty string.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(FormatPackDescription(description), golden);
}

TEST(PackDescriptionFile, DesignersAndHostsFollowThePresets)
{
    struct Case
    {
        const char* label;
        std::vector<PresetDataId> presets;
        std::string designers;
        std::vector<std::string> hosts;
    };
    // The designers form one string in which an added name is followed by " , ". A name already
    // contained in that string is skipped: after "Monolith , " the name "Mono" is found inside it
    // and dropped, and the empty third name adds nothing. The hosts depend on the keys: two
    // presets of key 48 bring in orrery-lab, which packs with key 82 lack, while a single key 66
    // beside key 82 removes fennick-61. The order of the hosts is compared too.
    const std::vector<Case> cases{
        {"a designer inside one already listed is not added",
         {Preset("A", "Monolith", 82, "Keys"), Preset("B", "Mono", 82, "Keys"), Preset("C", "", 82, "Keys")},
         "Monolith , ",
         {"quorra-nexus-2", "patchery-intro", "patchery-play", "fennick-61"}},
        {"no presets: every host", {}, "",
         {"quorra-nexus-2", "ossory-works", "marrowind-legacy", "orrery-lab", "patchery-intro", "patchery-play", "fennick-61"}},
        {"all of key 48", {Preset("A", "Mono", 48, "Keys"), Preset("B", "Mono", 48, "Keys")}, "Mono , ",
         {"quorra-nexus-2", "orrery-lab", "patchery-intro", "patchery-play", "fennick-61"}},
        {"one of key 66 among others: no 66 host and no keyboard",
         {Preset("A", "Mono", 66, "Keys"), Preset("B", "Mono", 82, "Keys")}, "Mono , ",
         {"quorra-nexus-2", "patchery-intro", "patchery-play"}},
    };
    for (const auto& test : cases)
    {
        const PackDescription description = BuildPackDescription("Pack", test.presets);
        EXPECT_EQ(description.mSoundDesigners, test.designers) << test.label;
        EXPECT_EQ(HostSlugs(description), test.hosts) << test.label;
        EXPECT_EQ(description.mPresetNames.size(), test.presets.size()) << test.label;
    }

    // Key 150 has no slug to show, yet the preset is still counted: its entry carries an empty
    // slug, version 0 and a count of 1, and the formatted text keeps the slug line with nothing
    // after the blank.
    const PackDescription outside = BuildPackDescription("Pack", {Preset("A", "Mono", 150, "Keys")});
    // Has to hold before element 0 is read below, hence an assertion that leaves the test.
    ASSERT_EQ(outside.mPluginsDistribution.size(), 1u);
    EXPECT_EQ(outside.mPluginsDistribution[0], (PackDescription::InstrumentCount{"", 0, 1}));
    EXPECT_NE(FormatPackDescription(outside).find("    - slug: \n      version: 0\n      nb: 1\n"), std::string::npos);
}

TEST(PackDescriptionFile, HostileTextsRoundTripWithoutChangingTheStructure)
{
    // Written raw, several of these would alter the document: the line break would split a value,
    // "- not: an item" reads as a list entry, "---" as a document start and " # note" as a
    // comment. The last preset has empty texts, which must come back as empty and not vanish.
    PackDescription description = BuildPackDescription(
        "Full Result List",
        {Preset("Line\nBreak", "Back\\slash", 82, "Keys"), Preset("- not: an item", "Tab\there", 82, "Pad # note"),
         Preset("---", "Caf\xC3\xA9 \"Q\"", 22, "\x01odd"), Preset("", "", 82, "")});
    std::string error;
    const std::optional<PackDescription> back = ParsePackDescription(FormatPackDescription(description), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, description);

    // A hand edit may leave plain scalars and other line ends.
    const std::optional<PackDescription> plain = ParsePackDescription(
        "---\r\n  name: Night Keys\r\n  preset_count: 1\r\n  all_presets: \r\n    - Soft Keys\r\n  price: 700\r\n", error);
    // The carriage returns must not stay in the values, since "Night Keys\r" would fail the
    // comparison below.
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->mName, "Night Keys");
    EXPECT_EQ(plain->mPresetNames, std::vector<std::string>{"Soft Keys"});
}

TEST(PackDescriptionFile, RefusesMalformedDescriptions)
{
    const std::string head = "---\n  name: \"P\"\n  preset_count: 1\n  all_presets: \n";
    struct Case
    {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases{
        {"", "line 0: empty document"},
        {"name: \"P\"\n", "line 1: the document does not start with ---"},
        {head + "    - \"A\"\n   - \"B\"\n", "line 6: unexpected indentation"},
        {head + "    - \"A\n", "line 5: unterminated quoted text"},
        {head + "    - \"A\\q\"\n", "line 5: unknown escape \\q"},
        {head + "    - \"A\\x4\"\n", "line 5: bad \\x escape"},
        {head + "    - \"A\" trailing\n", "line 5: text after the closing quote"},
        {head + "    - \"A\"\n    - \"B\"\n", "line 3: preset_count 1 does not match the 2 listed presets"},
        {"---\n  name: \"P\"\n  preset_count: many\n", "line 3: not a number: many"},
        {"---\n  name: \"P\"\n  preset_count: -1\n", "line 3: not a number: -1"},
        {"---\n  name: \"P\"\n  name: \"Q\"\n  preset_count: 0\n", "line 3: repeated field name"},
        {"---\n  preset_count: 0\n", "line 2: missing name"},
        {"---\n  name: \"P\"\n", "line 2: missing preset_count"},
        {"---\n    - \"A\"\n", "line 2: list item outside a list"},
        {"---\n  name:\"P\"\n", "line 2: expected a blank after the colon"},
        {"---\n  Name: \"P\"\n", "line 2: bad field name"},
        {head + "    - \"A\"\n  hosts: \n    - slug: \"x\"\n", "line 7: missing version"},
        {head + "    - \"A\"\n  hosts: \n    - slug: \"x\"\n      version: 1\n      version: 2\n", "line 9: repeated field version"},
        {"---\n  name: \"P\"\n  preset_count: 0\n  sounds_distribution: \n    - type: \"a\"\n      nb: 99999999999\n",
         "line 5: not a number: 99999999999"},
    };
    for (const auto& test : cases)
    {
        // Declared inside the loop, so a message left by an earlier case cannot satisfy this one.
        std::string error;
        EXPECT_FALSE(ParsePackDescription(test.text, error)) << test.text;
        EXPECT_EQ(error, test.error) << test.text;
    }
    std::string error;
    // One byte above the limit is enough to be refused, and this message has no line number in
    // front.
    EXPECT_FALSE(ParsePackDescription(std::string(kMaxPackDescriptionSize + 1, ' '), error));
    EXPECT_EQ(error, "file larger than " + std::to_string(kMaxPackDescriptionSize) + " bytes");
}

TEST(PackDescriptionFile, FileReaderFallsBackToNothing)
{
    const fs::path folder = MakeTempFolder("pack-description");
    EXPECT_FALSE(ReadPackDescriptionFile((folder / "absent_info.yml").string()));
    // A folder exists but cannot be read as a file, and must give the same empty result as an
    // absent path.
    EXPECT_FALSE(ReadPackDescriptionFile(folder.string()));
    ASSERT_TRUE(xml_tools::WriteFileReplacing((folder / "bad_info.yml").string(), "---\n  name: \"P\n"));
    EXPECT_FALSE(ReadPackDescriptionFile((folder / "bad_info.yml").string()));

    // The counterpart to the refusals above: a valid file in the same folder must load, so a
    // reader that always returned nothing would fail here.
    const PackDescription description = BuildPackDescription("Night Keys", {Preset("Soft Keys", "Mono", 82, "Keys")});
    ASSERT_TRUE(xml_tools::WriteFileReplacing((folder / "good_info.yml").string(), FormatPackDescription(description)));
    const std::optional<PackDescription> back = ReadPackDescriptionFile((folder / "good_info.yml").string());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, description);
}

} // namespace KeystrandTest
