// Finding and reading the default preset of a bank: the featured list first, then the first
// visible file of the bank's factory folder.

#include "tests/support/LogCapture.h"
#include "tests/support/ScopedResourcesFolder.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
namespace WL = Corvell::WrapperLib;
using Corvell::JuceCorvellLib::PresetData;

namespace
{

// Missing parent folders are created first, because an ofstream does not create them. An existing
// file is truncated, so a test can call this repeatedly with the same path. The temporary stream
// closes at the end of its statement, so the text is on disk before the lookup that follows.
// Binary mode keeps archive text byte for byte.
void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Each test builds its own tree below mRoot: a featured list in the product's folder and, where
// needed, preset files in product/Factory/bank. Find then runs the lookup on that tree.
class DefaultPresetLookupTest : public ::testing::Test
{
protected:
    void SetUp() override { mRoot = KeystrandTest::MakeTempFolder("default-preset"); }

    // Replaces the product's whole list. The items are raw XML, so a test can also pass entries
    // whose paths are malformed.
    void WriteFeatured(const std::string& product, const std::string& items)
    {
        WriteFile(mRoot / product / "presets.featured.xml", "<featured>" + items + "</featured>");
    }
    // A hit from the list or the factory folder comes back relative to mRoot with "/" separators;
    // an empty string means that nothing was found.
    std::string Find(const std::string& product, const std::string& bank) const
    {
        return WL::BaseController::FindDefaultPresetPath(product, mRoot.string(), "presets.featured.xml", bank);
    }

    fs::path mRoot;
};

// None of the listed files exists on disk, so the expected names also show that the lookup returns
// an entry without checking for its file.
TEST_F(DefaultPresetLookupTest, FeaturedListNamesTheDefaultOfTheBank)
{
    // The first item belongs to another product and must be passed over even for an empty bank. C
    // and D are both in Stereo, so "Stereo" also shows that the first match in list order wins.
    WriteFeatured("Keystrand", R"(<item path="Other/Factory/Stereo/A.pref"/>)"
                               R"(<item path="Keystrand/Factory/Mono/B.pref"/>)"
                               R"(<item path="Keystrand\Factory\Stereo\C.pref"/>)"
                               R"(<item path="Keystrand/Factory/Stereo/D.pref"/>)");
    struct Case
    {
        const char* mBank;
        const char* mExpected;
    };
    const Case cases[] = {
        { "", "Keystrand/Factory/Mono/B.pref" },        // any bank of the product
        { "Mono", "Keystrand/Factory/Mono/B.pref" },
        { "Stereo", "Keystrand/Factory/Stereo/C.pref" }, // written with "/" separators
        { "Missing", "" },                              // no item, no factory folder
    };
    for (const Case& c : cases)
        EXPECT_EQ(Find("Keystrand", c.mBank), c.mExpected) << c.mBank;
}

// The browser writes an entry below the root with a leading "/"; the lookup takes both forms and
// names the file relative to the root.
TEST_F(DefaultPresetLookupTest, AnEntryBeginningWithASlashNamesTheSameFile)
{
    // The one preset file on disk, in the bank that is itself named "Factory". An expected
    // "Upright" therefore means the folder fallback was taken, while "Tines" or "Organ" can only
    // come from the list.
    WriteFile(mRoot / "Keystrand" / "Factory" / "Factory" / "Upright", "x");
    struct Case
    {
        const char* mItems;
        const char* mBank;
        const char* mExpected;
    };
    // For the rejected paths, "/../Keystrand/..." loses its slash and becomes "../Keystrand/...",
    // which climbs out of the root. "/Keystrand/../../Keystrand/..." goes one folder down and two
    // up, so it leaves the root as well, although it starts with the product's name.
    const Case cases[] = {
        // leading slash, any bank: the first item of the product
        { R"(<item path="/Keystrand/Factory/Factory/Tines"/><item path="/Keystrand/Factory/Stage/Organ"/>)", "",
          "Keystrand/Factory/Factory/Tines" },
        // no leading slash
        { R"(<item path="Keystrand/Factory/Factory/Tines"/>)", "", "Keystrand/Factory/Factory/Tines" },
        // the bank is the third part after the slash
        { R"(<item path="/Keystrand/Factory/Factory/Tines"/><item path="/Keystrand/Factory/Stage/Organ"/>)",
          "Stage", "Keystrand/Factory/Stage/Organ" },
        { R"(<item path="\Keystrand\Factory\Stage\Organ"/>)", "Stage", "Keystrand/Factory/Stage/Organ" },
        // no item of the product or bank: the factory folder's first file
        { R"(<item path="/Other/Factory/Factory/Tines"/>)", "", "Keystrand/Factory/Factory/Upright" },
        { R"(<item path="/Keystrand/Factory/Stage/Organ"/>)", "Factory", "Keystrand/Factory/Factory/Upright" },
        // only one slash goes: what is left must still lie below the root
        { R"(<item path="//Keystrand/Factory/Factory/Tines"/>)", "", "Keystrand/Factory/Factory/Upright" },
        { R"(<item path="/../Keystrand/Factory/Factory/Tines"/>)", "", "Keystrand/Factory/Factory/Upright" },
        { R"(<item path="/Keystrand/../../Keystrand/Factory/Factory/Tines"/>)", "",
          "Keystrand/Factory/Factory/Upright" },
        { R"(<item path="/"/><item path=""/>)", "", "Keystrand/Factory/Factory/Upright" },
    };
    for (const Case& c : cases)
    {
        WriteFeatured("Keystrand", c.mItems);
        EXPECT_EQ(Find("Keystrand", c.mBank), c.mExpected) << c.mItems << " bank " << c.mBank;
    }
}

// The found entry opens below the root as the lookup names it.
TEST_F(DefaultPresetLookupTest, TheFeaturedDefaultWrittenWithASlashLoads)
{
    // The file has to be a real archive here, since this test goes on to load what the lookup
    // names.
    PresetData written;
    written.mId.mName = "Tines";
    written.mId.mPackName = "Stage";
    std::ostringstream archive;
    PresetData::ToTextArchive(archive, written);
    // Outside the factory folder that the lookup falls back to.
    WriteFile(mRoot / "Keystrand" / "Factory" / "Stage" / "Tines", archive.str());
    WriteFeatured("Keystrand", R"(<item path="/Keystrand/Factory/Stage/Tines"/>)");

    PresetData record;
    ASSERT_TRUE(WL::BaseController::LoadDefaultPresetFile(Find("Keystrand", ""), mRoot.string(), record));
    EXPECT_EQ(record.mId.mName, "Tines");
}

// The list parses but has just a Mono item, so asking for Stereo moves on to that bank's folder.
// There the dot file is skipped, and "Upright.pref" in the neighbouring bank must not be picked.
TEST_F(DefaultPresetLookupTest, WithoutAFeaturedItemTheFactoryFolderDecides)
{
    WriteFeatured("Keystrand", R"(<item path="Keystrand/Factory/Mono/B.pref"/>)");
    WriteFile(mRoot / "Keystrand" / "Factory" / "Stereo" / ".hidden", "x");
    WriteFile(mRoot / "Keystrand" / "Factory" / "Stereo" / "Grand.pref", "x");
    WriteFile(mRoot / "Keystrand" / "Factory" / "Factory" / "Upright.pref", "x");
    EXPECT_EQ(Find("Keystrand", "Stereo"), "Keystrand/Factory/Stereo/Grand.pref");

    // No featured list at all: nothing is searched.
    KeystrandTest::RemoveTestPath(mRoot / "Keystrand" / "presets.featured.xml");
    // Grand.pref is still in place, so the empty result comes from the missing list alone.
    EXPECT_EQ(Find("Keystrand", "Stereo"), "");
}

TEST_F(DefaultPresetLookupTest, AFeaturedListThatDoesNotParseFindsNothing)
{
    KeystrandTest::LogCapture log({ "state error" });
    // The factory folder would name a file: a broken list must not fall back to it.
    WriteFile(mRoot / "Keystrand" / "Factory" / "Stereo" / "Grand.pref", "x");
    // An item that is cut off, an empty file and plain text. The first names the very file that
    // exists, so accepting a half-read list would show up as a non-empty result.
    const char* broken[] = { "<featured><item path=\"Keystrand/Factory/Stereo/Grand.pref\"", "", "not xml at all <" };
    for (const char* text : broken)
    {
        WriteFile(mRoot / "Keystrand" / "presets.featured.xml", text);
        EXPECT_EQ(Find("Keystrand", "Stereo"), "") << text;
    }
}

// For the container, neither product nor bank filters the list: the item found belongs to
// Keystrand and Mono, although the lookup asks for the container and Stereo.
TEST_F(DefaultPresetLookupTest, ContainerProductTakesTheFirstFeaturedItem)
{
    std::string container = Corvell::JuceCorvellLib::GetInstrumentFullName(
        Corvell::JuceCorvellLib::kContainerKeySecondGeneration, false);
    // The name serves as a folder name and as the product, so trailing spaces are cut. The empty
    // check comes first because back() on an empty string is undefined.
    while (!container.empty() && container.back() == ' ')
        container.pop_back();
    // A separator in the name would turn one product folder into several nested ones, so the test
    // is skipped rather than run on a different layout.
    if (container.empty() || container.find_first_of("/\\") != std::string::npos)
        GTEST_SKIP() << "the container instrument has no usable name";
    WriteFeatured(container, R"(<item path="Keystrand/Factory/Mono/B.pref"/><item path="Other/C.pref"/>)");
    EXPECT_EQ(Find(container, "Stereo"), "Keystrand/Factory/Mono/B.pref");
}

// A usable list exists for Keystrand, yet an empty product must not pick it up, even with an empty
// bank that accepts any.
TEST_F(DefaultPresetLookupTest, EmptyProductNameFindsNothing)
{
    WriteFeatured("Keystrand", R"(<item path="Keystrand/Factory/Mono/B.pref"/>)");
    EXPECT_EQ(Find("", ""), "");
}

// The three sources are added from the weakest to the strongest, and each new file must take over
// from the one before. The two defaultpreset.pref results are full paths, not names relative to
// the preset root.
TEST_F(DefaultPresetLookupTest, TheUsersDefaultBelowTheDataRootComesFirstThenOneTheBundleShips)
{
    const fs::path contents = KeystrandTest::MakeTempFolder("bundle") / "Contents";
    KeystrandTest::ScopedResourcesFolder resources(contents / "Resources");
    WriteFeatured("Keystrand", R"(<item path="Keystrand/Factory/Stereo/Grand.pref"/>)");
    const fs::path own = fs::path(Corvell::Resources::GetInstance()->GetDataRoot()) / "tmp" / "defaultpreset.pref";
    const fs::path shipped = contents / "tmp" / "defaultpreset.pref";
    // A file left here by an earlier run would win over both other sources and break the first two
    // expectations.
    KeystrandTest::RemoveTestPath(own);

    EXPECT_EQ(Find("Keystrand", "Stereo"), "Keystrand/Factory/Stereo/Grand.pref");
    WriteFile(shipped, "x");
    EXPECT_EQ(Find("Keystrand", "Stereo"), shipped.string());
    WriteFile(own, "x");
    EXPECT_EQ(Find("Keystrand", "Stereo"), own.string());
    // This file lies below the data root, not below mRoot, and would override lookups in later
    // tests that use the same data root. The checks above are EXPECT, not ASSERT, so a failing one
    // still reaches this line.
    KeystrandTest::RemoveTestPath(own);
}

TEST_F(DefaultPresetLookupTest, LoadsTheFoundFileOrReportsWhy)
{
    PresetData written;
    written.mId.mName = "Grand";
    written.mId.mPackName = "Stereo";
    written.mParameters["Volume"] = 0.25f;
    std::ostringstream archive;
    PresetData::ToTextArchive(archive, written);
    WriteFile(mRoot / "Keystrand" / "Factory" / "Stereo" / "Grand.pref", archive.str());
    // Starts like an archive header and goes on with plain words, so the file is found but cannot
    // be read.
    WriteFile(mRoot / "Keystrand" / "Factory" / "Stereo" / "Broken.pref", "22 serialization::archive nonsense");

    PresetData record;
    // A recognisable name, so that a failing load which clears or half fills the record is
    // noticed.
    record.mId.mName = "Previous";
    {
        KeystrandTest::LogCapture log({ "init error" });
        // Three failures in turn: no path at all, a path without a file, and a file that does not
        // parse. Each has its own log line below.
        EXPECT_FALSE(WL::BaseController::LoadDefaultPresetFile("", mRoot.string(), record));
        EXPECT_FALSE(WL::BaseController::LoadDefaultPresetFile("Keystrand/Factory/Stereo/Missing.pref", mRoot.string(), record));
        EXPECT_FALSE(WL::BaseController::LoadDefaultPresetFile("Keystrand/Factory/Stereo/Broken.pref", mRoot.string(), record));
        EXPECT_EQ(record.mId.mName, "Previous"); // a failed load keeps what was there
        EXPECT_TRUE(log.HasLine("init", "error", "Load default preset failed - init preset path empty"));
        EXPECT_TRUE(log.HasLine("init", "error", "Load preset failed [File not found] "));
        // One line over all three calls, so the folder is not logged for every failure.
        EXPECT_EQ(log.Count("[LOG] ## presetDBFolder = "), 1u);
        EXPECT_TRUE(log.HasLine("init", "error", "Read preset failed : "));
    }
    // ASSERT stops the test here on failure; otherwise at("Volume") below would throw on a record
    // that was never filled.
    ASSERT_TRUE(WL::BaseController::LoadDefaultPresetFile("Keystrand/Factory/Stereo/Grand.pref", mRoot.string(), record));
    EXPECT_EQ(record.mId.mName, "Grand");
    EXPECT_FLOAT_EQ(record.mParameters.at("Volume"), 0.25f);
}

} // namespace
