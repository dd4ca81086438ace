// Where the spell checkers of the sound-design mode and the tutorial editor find their
// dictionaries: the resource folders first, then the system's hunspell folder.

#include "jucecorvelllib/src/Utils/SpellChecker.h"

#include "basictools/resources/Resources.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <hunspell/hunspell.hxx>

#include <filesystem>
#include <string>

namespace
{

namespace fs = std::filesystem;
using namespace Corvell::JuceCorvellLib::Utils;
using KeystrandTest::WriteFile;

// TRY only lists letters for suggestions and there are no PFX or SFX rules, so a word passes the
// checker only in the form its list spells out.
const std::string kAffix = "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n";

// Gives a test two temporary folders, one for the resources and one for the system's dictionaries,
// so lookups can be steered by writing files into either.
class SpellCheckerTest : public testing::Test
{
protected:
    // The resources object is one instance for the whole process, so an override left behind would
    // change what later tests find.
    ~SpellCheckerTest() override { Corvell::Resources::GetInstance()->SetOverrideFolder(mSavedOverride); }

    /** Resource folder whose "dictionary/" holds the given files. */
    void UseResources(const std::vector<std::pair<std::string, std::string>>& files)
    {
        for (const auto& [name, text] : files)
            WriteFile(mResources / "dictionary" / name, text);
        Corvell::Resources::GetInstance()->SetOverrideFolder(mResources.string());
    }

    void WriteSystem(const std::string& name, const std::string& text) { WriteFile(mSystem / name, text); }

    // Read while the fixture is constructed, before a test can call UseResources, so it holds the
    // value the destructor has to put back.
    std::string mSavedOverride = Corvell::Resources::GetInstance()->GetOverrideFolder();
    fs::path mResources = KeystrandTest::MakeTempFolder("dict-resources");
    fs::path mSystem = KeystrandTest::MakeTempFolder("dict-system");
};

TEST_F(SpellCheckerTest, FindDictionaryPrefersTheResourcesThenTheSystemFolder)
{
    WriteSystem("en_US.aff", kAffix);
    WriteSystem("en_US.dic", "1\nsystem\n");
    // No override is set yet, so this result has to come from the folder passed in.
    EXPECT_EQ(FindDictionary("en_US.dic", mSystem.string()), (mSystem / "en_US.dic").string());
    // Paths are compared as exact strings: a trailing slash must not come back as a double one.
    EXPECT_EQ(FindDictionary("en_US.dic", mSystem.string() + "/"), (mSystem / "en_US.dic").string());
    EXPECT_EQ(FindDictionary("en_US_corvell.dic", mSystem.string()), "") << "in neither place";
    EXPECT_EQ(FindDictionary("en_US.dic", ""), "") << "no system folder";

    UseResources({{"en_US.dic", "1\nresource\n"}});
    const std::string found = FindDictionary("en_US.dic", mSystem.string());
    // The resource path may be spelled differently from the temp folder's, for instance through a
    // symbolic link, so both sides are resolved before they are compared.
    EXPECT_EQ(fs::weakly_canonical(found), fs::weakly_canonical(mResources / "dictionary" / "en_US.dic"));
    EXPECT_EQ(FindDictionary("en_US.aff", mSystem.string()), (mSystem / "en_US.aff").string())
        << "each file is looked up on its own";
}

TEST_F(SpellCheckerTest, TheDefaultSystemFolderIsHunspells)
{
    // The result depends on a package of the machine, so the test skips itself where the word list
    // is absent.
    if (!fs::is_regular_file("/usr/share/hunspell/en_US.dic"))
        GTEST_SKIP() << "hunspell-en-us is not installed";
    EXPECT_EQ(FindDictionary("en_US.dic"), "/usr/share/hunspell/en_US.dic");
    const std::unique_ptr<Hunspell> checker = OpenSpellChecker();
    ASSERT_NE(checker, nullptr);
    EXPECT_TRUE(checker->spell(std::string("piano")));
    EXPECT_FALSE(checker->spell(std::string("pianoo")));
}

TEST_F(SpellCheckerTest, TheSystemDictionaryTakesTheMakersWordsFromTheResources)
{
    WriteSystem("en_US.aff", kAffix);
    WriteSystem("en_US.dic", "2\nwarm\npad\n");
    // Not the maker's list: only the resources hold that.
    WriteSystem("en_US_corvell.dic", "1\nsystemword\n");
    // Both folders hold a file of this name with different words, which shows the one that was
    // read: Keystrand is known and systemword is not. The en_US pair exists only in the system
    // folder, so the checker is put together from both places.
    UseResources({{"en_US_corvell.dic", "1\nKeystrand\n"}});
    const std::unique_ptr<Hunspell> checker = OpenSpellChecker(mSystem.string());
    ASSERT_NE(checker, nullptr);
    EXPECT_TRUE(checker->spell(std::string("warm")));
    EXPECT_TRUE(checker->spell(std::string("Keystrand")));
    EXPECT_FALSE(checker->spell(std::string("systemword")));
    EXPECT_FALSE(checker->spell(std::string("padd")));
}

TEST_F(SpellCheckerTest, NoCheckerWithoutBothFiles)
{
    EXPECT_EQ(OpenSpellChecker(mSystem.string()), nullptr);
    WriteSystem("en_US.aff", kAffix);
    EXPECT_EQ(OpenSpellChecker(mSystem.string()), nullptr) << "affix alone";
    // A path of the right name now exists, so a plain existence test would accept it; the lookup
    // has to ask for a regular file.
    fs::create_directories(mSystem / "en_US.dic");
    EXPECT_EQ(OpenSpellChecker(mSystem.string()), nullptr) << "a folder is no word file";
}

} // namespace
