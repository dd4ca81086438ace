/*
 * Checks how a Preferences object finds, reads, changes and saves its XML file. A path is set
 * first, Load fills the float, data and editor collections, the setters change them in memory, and
 * Save brings the changes to disk. Save works as a merge: it applies this instance's own changes
 * to the file as it stands then, keeps elements it cannot interpret and refuses to replace content
 * it could not read. Many tests load a second instance from the same path, so that the file is
 * judged and not the memory of the first.
 */
#include "wrapperlib/src/Params/Preferences.h"

#include "tests/support/FakeBundle.h"
#include "tests/support/ScopedPermissionChecks.h"
#include "tests/support/TestEnvironment.h"
#include "tests/wrapperlib/Params/ParamsLogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <vector>

using Corvell::WrapperLib::Preferences;

namespace
{
// Returns the bytes unchanged, which the byte for byte comparisons below rely on. A file that
// cannot be opened gives an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

// Gives each test a folder and an instance whose file is tmp/plugin.pref.xml inside it. The file
// itself does not exist until a test writes or saves it.
class PreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mFolder = KeystrandTest::MakeTempFolder("prefs");
        // WriteFile needs this folder, because an ofstream creates the file but not the folders
        // above it.
        std::filesystem::create_directories(mFolder / "tmp");
        // Called for its effect: it derives the path from the base path and stores it, and
        // GetFilePath returns it from then on.
        mPrefs.GetPreferencesFilePath((mFolder / "Keystrand.xml").string());
    }

    // Replaces whatever the file held. The temporary stream closes at the end of the statement, so
    // the text is on disk before the next Load.
    void WriteFile(const std::string& text) { std::ofstream(mPrefs.GetFilePath(), std::ios::binary) << text; }

    std::filesystem::path mFolder;
    Preferences mPrefs;
};

TEST(PreferencesPathTest, PutsTheFileInTmpBesideTheBasePath)
{
    struct Case
    {
        const char* base;
        const char* expected;
    };
    // The last name of the base path is dropped and tmp/plugin.pref.xml put in its place. A
    // trailing slash does not count as an empty last name: "/opt/keystrand/Resources/" loses
    // Resources and gives a tmp folder beside it, not inside it.
    const std::vector<Case> cases = {
        { "C:/Data/Resources/x.xml", "C:/Data/Resources/tmp/plugin.pref.xml" },
        { "/opt/keystrand/Resources/", "/opt/keystrand/tmp/plugin.pref.xml" },
        { "/usr/share/a.xml", "/usr/share/tmp/plugin.pref.xml" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.base);
        Preferences prefs;
        prefs.GetPreferencesFilePath(c.base);
        EXPECT_EQ(prefs.GetFilePath(), c.expected);
    }
}

TEST(PreferencesPathTest, PlaceNamesTheFileInItsFolderAndKeepsTheEarlierOne)
{
    struct Case
    {
        const char* folder;
        const char* earlier;
        const char* expected;
    };
    const std::vector<Case> cases = {
        { "/data/Keystrand/preferences", "/b/Contents/Resources/tmp/plugin.pref.xml",
          "/data/Keystrand/preferences/plugin.pref.xml" },
        { "/data/Keystrand/preferences/Glasmere 2", "", "/data/Keystrand/preferences/Glasmere 2/plugin.pref.xml" },
        // Without a data root there is no file, rather than one in the bundle.
        { "", "/b/Contents/tmp/plugin.pref.xml", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.folder);
        Preferences prefs;
        prefs.Place(c.folder, c.earlier);
        EXPECT_EQ(prefs.GetFilePath(), c.expected);
        // The earlier path is stored as given, even when an empty folder leaves the instance
        // without a file of its own.
        EXPECT_EQ(prefs.GetEarlierFilePath(), c.earlier);
    }
}

TEST(PreferencesBundleTest, ReadsAnEarlierInstallsFileUntilItsOwnExistsAndNeverWritesTheBundle)
{
    const KeystrandTest::FakeBundle bundle("prefs-bundle");
    const std::filesystem::path earlier = bundle.mResources / "tmp" / "plugin.pref.xml";
    bundle.Write(earlier, "<rootnode><param name=\"Volume\" value=\"0.75\"/></rootnode>");
    const std::filesystem::path folder = KeystrandTest::MakeTempFolder("prefs-data") / "preferences";
    // Taken before the first Load and compared after the save and after the second Load, so a
    // change that either leaves in the bundle shows up.
    const KeystrandTest::FolderSnapshot before = bundle.Snapshot();

    Preferences prefs;
    prefs.Place(folder.string(), earlier.string());
    // The instance's own file does not exist yet, so the values come from the earlier file.
    ASSERT_TRUE(prefs.Load());
    float value = 0.0f;
    EXPECT_TRUE(prefs.GetFloat("Volume", value));
    EXPECT_EQ(value, 0.75f);

    prefs.SetFloat("Volume", 0.5f);
    ASSERT_TRUE(prefs.Save()) << "the folder is made on a fresh data root";
    EXPECT_EQ(prefs.GetFilePath(), (folder / "plugin.pref.xml").string());
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "plugin.pref.xml"));
    EXPECT_EQ(bundle.Snapshot(), before);

    // From now on the own file is read, the earlier one left as it was.
    Preferences again;
    again.Place(folder.string(), earlier.string());
    // Both files exist now, with 0.5 in the own one and 0.75 in the earlier one, so the value read
    // tells which of them was used.
    ASSERT_TRUE(again.Load());
    EXPECT_TRUE(again.GetFloat("Volume", value));
    EXPECT_EQ(value, 0.5f);
    EXPECT_EQ(bundle.Snapshot(), before);
}

TEST(PreferencesPathTest, BasePathWithoutFolderGivesNoFileInsteadOfTheSharedTmp)
{
    ParamsTest::ScopedLogCapture log;
    Preferences prefs;
    // There is no folder in front of the name, so the usual rule would leave nothing but /tmp. The
    // path stays empty instead, and Load and Save both answer false.
    prefs.GetPreferencesFilePath("x.xml");
    EXPECT_EQ(prefs.GetFilePath(), "");
    EXPECT_FALSE(prefs.Load());
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(log.HasLine("gui", "error", " Failed to save preferences on file "));
}

TEST_F(PreferencesTest, SavesFloatsWithSixDecimalsAndReadsThemBack)
{
    // Both values are exact in binary and need no more than two decimals, so six decimals lose
    // nothing and the values read back can be compared with plain equality.
    mPrefs.SetFloat("Volume", 0.5f);
    mPrefs.SetFloat("Tune", -12.25f);
    ASSERT_TRUE(mPrefs.Save());
    const std::string text = ReadFile(mPrefs.GetFilePath());
    EXPECT_NE(text.find("<param name=\"Volume\" value=\"0.500000\"/>"), std::string::npos);
    EXPECT_NE(text.find("<param name=\"Tune\" value=\"-12.250000\"/>"), std::string::npos);
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);

    Preferences loaded;
    loaded.SetFilePath(mPrefs.GetFilePath());
    ASSERT_TRUE(loaded.Load());
    ASSERT_EQ(loaded.mFloatPrefs.size(), 2u);
    EXPECT_EQ(loaded.mFloatPrefs[0].mKey, "Volume");
    EXPECT_EQ(loaded.mFloatPrefs[0].mValue, 0.5f);
    EXPECT_EQ(loaded.mFloatPrefs[1].mValue, -12.25f);
}

TEST_F(PreferencesTest, RoundTripsDataAndEditorValuesInTheirOrder)
{
    // The leading zero byte shows that the data is taken by its length and not as a C string. In
    // base64 the 24 bits 00 FF 7E split into 0, 15, 61 and 62, which are the characters A, P, 9
    // and +.
    const std::vector<uint8_t> three = { 0x00, 0xFF, 0x7E };
    mPrefs.SetString("Blob", three.data(), three.size());
    const std::vector<uint8_t> empty;
    // data() of an empty vector may be null, so a null pointer has to be accepted together with
    // the length 0.
    mPrefs.SetString("Empty", empty.data(), 0);
    mPrefs.mGuiValues["zoom"] = 1.5f;
    mPrefs.mGuiStrings["skin"] = "Dark & \"Bold\"";
    mPrefs.SetFloat("Volume", 0.25f);
    ASSERT_TRUE(mPrefs.Save());

    const std::string text = ReadFile(mPrefs.GetFilePath());
    EXPECT_NE(text.find("data=\"AP9+\""), std::string::npos); // three bytes, four characters
    const size_t param = text.find("<param name=\"Volume\"");
    const size_t gui = text.find("<gui name=\"zoom\" value=\"1.500000\"");
    const size_t guiStr = text.find("<guiStr name=\"skin\"");
    const size_t data = text.find("<param name=\"Blob\"");
    // The saved order is floats, editor values, editor strings, data, although Blob was set first.
    // A fragment that is not found gives npos, the largest size_t, so the three comparisons
    // together with the last check also prove that all four are present.
    EXPECT_LT(param, gui);
    EXPECT_LT(gui, guiStr);
    EXPECT_LT(guiStr, data);
    EXPECT_NE(data, std::string::npos);

    Preferences loaded;
    loaded.SetFilePath(mPrefs.GetFilePath());
    ASSERT_TRUE(loaded.Load());
    ASSERT_EQ(loaded.mDataPrefs.size(), 2u);
    EXPECT_EQ(loaded.mDataPrefs[0].mKey, "Blob");
    EXPECT_EQ(loaded.mDataPrefs[0].mData, three);
    EXPECT_TRUE(loaded.mDataPrefs[1].mData.empty());
    EXPECT_EQ(loaded.mGuiValues.at("zoom"), 1.5f);
    EXPECT_EQ(loaded.mGuiStrings.at("skin"), "Dark & \"Bold\"");
}

TEST_F(PreferencesTest, SettersReplaceTheFirstEntryOfAKey)
{
    WriteFile("<rootnode><param name=\"A\" value=\"1\"/><param name=\"A\" value=\"2\"/></rootnode>");
    ASSERT_TRUE(mPrefs.Load());
    // Load keeps both entries of a repeated key. SetFloat changes the first of them, which is also
    // the one GetFloat reads, so a value just set is the value read back.
    ASSERT_EQ(mPrefs.mFloatPrefs.size(), 2u);
    mPrefs.SetFloat("A", 9.0f);
    EXPECT_EQ(mPrefs.mFloatPrefs[0].mValue, 9.0f);
    EXPECT_EQ(mPrefs.mFloatPrefs[1].mValue, 2.0f);

    const uint8_t first[] = { 1, 2 };
    const uint8_t second[] = { 3 };
    mPrefs.SetString("D", first, sizeof(first));
    mPrefs.SetString("D", second, sizeof(second));
    // The second call replaces the whole entry: one byte is left, with nothing of the longer first
    // value behind it.
    ASSERT_EQ(mPrefs.mDataPrefs.size(), 1u);
    EXPECT_EQ(mPrefs.mDataPrefs[0].mData, std::vector<uint8_t>({ 3 }));
}

TEST_F(PreferencesTest, GetFloatReadsTheFirstEntryOfAKey)
{
    WriteFile("<rootnode><param name=\"A\" value=\"1\"/><param name=\"A\" value=\"2\"/></rootnode>");
    ASSERT_TRUE(mPrefs.Load());
    float value = -5.0f;
    EXPECT_TRUE(mPrefs.GetFloat("A", value));
    EXPECT_EQ(value, 1.0f);

    // Keys are exact; a miss leaves the value alone.
    value = -5.0f;
    EXPECT_FALSE(mPrefs.GetFloat("a", value));
    EXPECT_FALSE(mPrefs.GetFloat("", value));
    EXPECT_EQ(value, -5.0f);
}

TEST_F(PreferencesTest, MissingFileIsNotedAndLeavesEverythingEmpty)
{
    ParamsTest::ScopedLogCapture log;
    // Set before Load to show that the collections are emptied even when there is no file to fill
    // them from.
    mPrefs.SetFloat("stale", 1.0f);
    mPrefs.mGuiStrings["stale"] = "x";
    EXPECT_FALSE(mPrefs.Load());
    EXPECT_TRUE(mPrefs.mFloatPrefs.empty());
    EXPECT_TRUE(mPrefs.mGuiStrings.empty());
    EXPECT_TRUE(log.HasLine("gui", "notice", " xml pref file not found : " + mPrefs.GetFilePath()));
}

TEST_F(PreferencesTest, RefusesFilesThatAreNotPreferenceDocuments)
{
    // Another root element, a closing tag cut short, no content and plain text. Load treats the
    // four alike; Save makes a difference for the empty file, as a later test shows.
    const std::vector<std::string> files = {
        "<other><param name=\"A\" value=\"1\"/></other>",
        "<rootnode><param name=\"A\" value=\"1\"></rootnode",
        "",
        "not xml at all",
    };
    for (const auto& text : files)
    {
        SCOPED_TRACE(text);
        ParamsTest::ScopedLogCapture log;
        WriteFile(text);
        // Set again in each round, because the Load of the round before has emptied the
        // collections.
        mPrefs.SetFloat("stale", 1.0f);
        EXPECT_FALSE(mPrefs.Load());
        EXPECT_TRUE(mPrefs.mFloatPrefs.empty());
        EXPECT_TRUE(log.HasLine("gui", "error", " Error on opening preferences XML file : " + mPrefs.GetFilePath()));
    }
}

TEST_F(PreferencesTest, AnEntryWithoutItsAttributesIsSkippedAndTheEntriesAfterItAreKept)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    // The faulty entry comes first in both texts, so a reader that stopped at the first error
    // would lose A and C. Load still answers true, since the document as a whole can be read.
    const std::vector<Case> cases = {
        { "<rootnode><param value=\"2\"/><param name=\"A\" value=\"1\"/><param name=\"C\" value=\"3\"/></rootnode>",
          "Attribute (name) required not defined" },
        { "<rootnode><gui name=\"B\"/><param name=\"A\" value=\"1\"/><param name=\"C\" value=\"3\"/></rootnode>",
          "Attribute (value) required not defined" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        ParamsTest::ScopedLogCapture log;
        WriteFile(c.text);
        EXPECT_TRUE(mPrefs.Load());
        ASSERT_EQ(mPrefs.mFloatPrefs.size(), 2u);
        EXPECT_EQ(mPrefs.mFloatPrefs[0].mKey, "A");
        EXPECT_EQ(mPrefs.mFloatPrefs[1].mKey, "C");
        EXPECT_TRUE(mPrefs.mGuiValues.empty());
        EXPECT_TRUE(log.HasLine("gui", "error", "[XML] Error on parse preferences file " + mPrefs.GetFilePath() + " : " + c.message));

        // Saved with a change and read again, both entries stay.
        mPrefs.SetFloat("C", 4.0f);
        ASSERT_TRUE(mPrefs.Save());
        Preferences again;
        again.SetFilePath(mPrefs.GetFilePath());
        ASSERT_TRUE(again.Load());
        // The save merges with the file on disk, which still holds the faulty entry. A must come
        // through with its old value 1 although only C was changed.
        ASSERT_EQ(again.mFloatPrefs.size(), 2u);
        EXPECT_EQ(again.mFloatPrefs[0].mKey, "A");
        EXPECT_EQ(again.mFloatPrefs[0].mValue, 1.0f);
        EXPECT_EQ(again.mFloatPrefs[1].mKey, "C");
        EXPECT_EQ(again.mFloatPrefs[1].mValue, 4.0f);
    }
}

TEST_F(PreferencesTest, AFileThatDoesNotParseIsNeverSavedOver)
{
    const std::vector<std::string> files = {
        "<rootnode><param name=\"A\" value=\"1\"></rootnode",
        "<other><param name=\"A\" value=\"1\"/></other>",
        "not xml at all",
    };
    for (const auto& text : files)
    {
        SCOPED_TRACE(text);
        WriteFile(text);
        EXPECT_FALSE(mPrefs.Load());
        mPrefs.SetFloat("Volume", 0.5f);
        // The capture starts after Load, so the line found below comes from Save.
        ParamsTest::ScopedLogCapture log;
        EXPECT_FALSE(mPrefs.Save());
        EXPECT_EQ(ReadFile(mPrefs.GetFilePath()), text);
        EXPECT_TRUE(log.HasLine("gui", "error", " The preferences file could not be read and is not saved over : "));

        // Once the user took it away, the values are saved again.
        KeystrandTest::RemoveTestPath(mPrefs.GetFilePath());
        // Nothing is left to protect once the file is gone, so the same instance can save without
        // another Load. The value set while saving was refused is still in memory and reaches the
        // new file.
        EXPECT_TRUE(mPrefs.Save());
        Preferences again;
        again.SetFilePath(mPrefs.GetFilePath());
        EXPECT_TRUE(again.Load());
        float value = 0.0f;
        EXPECT_TRUE(again.GetFloat("Volume", value));
    }
}

TEST_F(PreferencesTest, AFileThatExistsButCannotBeReadIsLeftAsItIsAndTheSessionsValuesStayInMemory)
{
    namespace fs = std::filesystem;
    const std::string kReadable = R"(<rootnode><param name="Volume" value="0.250000"/></rootnode>)";
    struct Case
    {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;
        bool unreadableOnlyAtSave = false; ///< read at the start of the session, not at its save
    };
    // The returned lambda holds its own copy of the text, because the argument is gone by the time
    // the case runs.
    const auto write = [](const std::string& text) {
        return [text](const fs::path& path) { std::ofstream(path, std::ios::binary) << text; };
    };
    // The permissions are taken away after writing, since the file could not be opened for writing
    // without them.
    const auto withoutPermission = [kReadable](const fs::path& path) {
        std::ofstream(path, std::ios::binary) << kReadable;
        fs::permissions(path, fs::perms::none);
    };
    // The reason is the text Save is expected to put in brackets at the end of its log line. Only
    // the last case sets unreadableOnlyAtSave; there Load succeeds and the obstacle appears
    // afterwards.
    const std::vector<Case> cases = {
        { "corrupt XML", write(R"(<rootnode><param name="Volume" value="0.25"></rootnode)"), "it is no preferences document" },
        { "another root", write(R"(<other><param name="Volume" value="0.25"/></other>)"), "it is no preferences document" },
        { "no read permission", withoutPermission, "Permission denied" },
        { "a folder in its place", [](const fs::path& path) { fs::create_directories(path / "inside"); },
          "a folder stands in its place" },
        { "no read permission since the session read it", withoutPermission, "Permission denied", true },
    };
    const fs::path path = mPrefs.GetFilePath();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One path and one mPrefs serve all the cases, so what the case before left, a file or a
        // folder, has to go first.
        KeystrandTest::RemoveTestPath(path);
        if (c.unreadableOnlyAtSave)
            write(kReadable)(path);
        else
            c.make(path);
        const fs::perms permissions = fs::status(path).permissions();
        const std::string before = fs::is_regular_file(path) ? ReadFile(path) : std::string();
        {
            const KeystrandTest::ScopedPermissionChecks checks;
            ParamsTest::ScopedLogCapture log;
            // Load succeeds only where the file is still readable at this point.
            EXPECT_EQ(mPrefs.Load(), c.unreadableOnlyAtSave);
            if (c.unreadableOnlyAtSave)
            {
                // Swaps the readable file for one with the same text and no permissions. Save has
                // to find this out by itself, because the successful Load no longer says anything
                // about the file.
                KeystrandTest::RemoveTestPath(path);
                c.make(path);
            }
            else
            {
                EXPECT_TRUE(log.HasLine("gui", "error", " The preferences file is kept as it is and not saved over : " + path.string()));
            }
            // The changes give Save something to write. Without them a save that leaves the file
            // alone would prove nothing, since an instance with no changes does not write.
            mPrefs.SetFloat("Volume", 0.5f);
            mPrefs.mGuiValues["Zoom"] = 2.0f;
            EXPECT_FALSE(mPrefs.Save());
            EXPECT_TRUE(log.HasLine("gui", "error", " The preferences file could not be read and is not saved over : " + path.string()
                                                        + " (" + c.reason + ")"));
            float value = 0.0f;
            EXPECT_TRUE(mPrefs.GetFloat("Volume", value));
            EXPECT_EQ(value, 0.5f) << "the session's value stays in memory";
            EXPECT_EQ(mPrefs.mGuiValues["Zoom"], 2.0f);
        }
        // In the last case the permissions noted above belong to the readable file from before the
        // swap, so perms::none is expected there instead.
        EXPECT_EQ(fs::status(path).permissions(), c.unreadableOnlyAtSave ? fs::perms::none : permissions);
        if (fs::is_regular_file(path))
            EXPECT_EQ(ReadFile(path), c.unreadableOnlyAtSave ? kReadable : before) << "byte for byte as it was";
        else
            EXPECT_TRUE(fs::is_directory(path / "inside"));
        // The one entry allowed in tmp is the preferences file, or the folder in its place.
        EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator()), 1)
            << "no temporary file left beside it";
    }
    KeystrandTest::RemoveTestPath(path);
}

TEST_F(PreferencesTest, AnEmptyFileHoldsNothingToKeepAndIsSavedOver)
{
    WriteFile("");
    // Load answers false as it does for a corrupt file, but here that must not block the save,
    // since no content would be lost by it.
    EXPECT_FALSE(mPrefs.Load());
    mPrefs.SetFloat("Volume", 0.5f);
    EXPECT_TRUE(mPrefs.Save());
    Preferences again;
    again.SetFilePath(mPrefs.GetFilePath());
    EXPECT_TRUE(again.Load());
}

TEST_F(PreferencesTest, BadBase64IsLoggedAndTheKeyStillAdded)
{
    ParamsTest::ScopedLogCapture log;
    // The data attribute makes an entry a data preference whatever its element is called, so
    // "anything" is read too. @ is not in the base64 alphabet, so Blob cannot be decoded, yet its
    // key is kept. AQI= stands for the two bytes 1 and 2.
    WriteFile("<rootnode><anything name=\"Blob\" data=\"@@@\"/><param name=\"Ok\" data=\"AQI=\"/></rootnode>");
    ASSERT_TRUE(mPrefs.Load());
    ASSERT_EQ(mPrefs.mDataPrefs.size(), 2u);
    EXPECT_EQ(mPrefs.mDataPrefs[0].mKey, "Blob");
    EXPECT_EQ(mPrefs.mDataPrefs[1].mData, std::vector<uint8_t>({ 1, 2 }));
    EXPECT_TRUE(log.HasLine("Preferences ", "error", " Error while reading preference (bad data for data pref Blob)"));
}

TEST_F(PreferencesTest, ReadsEachKindOfElementAndIgnoresOthers)
{
    ParamsTest::ScopedLogCapture log;
    WriteFile("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rootnode>"
              "<gui name=\"zoom\" value=\"2.5\"/><guiStr name=\"skin\" value=\"Dark\"/>"
              "<unknown name=\"u\" value=\"1\"/><param name=\"bad\" value=\"1.5x\"/><param name=\"p\" value=\"-0.125\"/>"
              "</rootnode>");
    ASSERT_TRUE(mPrefs.Load());
    EXPECT_EQ(mPrefs.mGuiValues.at("zoom"), 2.5f);
    EXPECT_EQ(mPrefs.mGuiStrings.at("skin"), "Dark");
    // Only p is left: the element with an unknown name is passed over without becoming a float,
    // and "1.5x" is refused as a whole instead of being read as 1.5.
    ASSERT_EQ(mPrefs.mFloatPrefs.size(), 1u);
    EXPECT_EQ(mPrefs.mFloatPrefs[0].mKey, "p");
    EXPECT_EQ(mPrefs.mFloatPrefs[0].mValue, -0.125f);
    EXPECT_TRUE(log.HasLine("gui", "error", "bad value for pref bad"));
}

// A later version's entries, and entries this one cannot read, outlive a run of this version:
// each is saved again as it was, among the others where it stood.
TEST_F(PreferencesTest, AnElementThisVersionDoesNotReadIsSavedAgainInItsPlace)
{
    struct Case
    {
        const char* name;
        const char* text;
        std::vector<std::string> order; ///< fragments of the saved file, in their order
    };
    const std::vector<Case> cases = {
        { "first, with children and text",
          "<rootnode><later name=\"x\" mode=\"2\"><part id=\"1\">text</part></later><param name=\"A\" value=\"1\"/></rootnode>",
          { "<later name=\"x\" mode=\"2\">", "<part id=\"1\">text</part>", "</later>", "<param name=\"A\" value=\"0.500000\"/>" } },
        { "between two entries",
          "<rootnode><param name=\"A\" value=\"1\"/><future name=\"y\"/><gui name=\"zoom\" value=\"2\"/></rootnode>",
          { "<param name=\"A\"", "<future name=\"y\"/>", "<gui name=\"zoom\"" } },
        { "last",
          "<rootnode><param name=\"A\" value=\"1\"/><guiStr name=\"skin\" value=\"Dark\"/><tail z=\"1\"/></rootnode>",
          { "<param name=\"A\"", "<guiStr name=\"skin\"", "<tail z=\"1\"/>" } },
        { "an entry of a known kind that does not read",
          "<rootnode><param name=\"bad\" value=\"1.5x\"/><param name=\"A\" value=\"1\"/></rootnode>",
          { "<param name=\"bad\" value=\"1.5x\"/>", "<param name=\"A\" value=\"0.500000\"/>" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ParamsTest::ScopedLogCapture log;
        WriteFile(c.text);
        ASSERT_TRUE(mPrefs.Load());
        // Gives Save a change to write. A goes from 1 to 0.500000, which shows in the first and
        // last case that the file was really rewritten and not just left alone.
        mPrefs.SetFloat("A", 0.5f);
        ASSERT_TRUE(mPrefs.Save());
        const std::string saved = ReadFile(mPrefs.GetFilePath());
        size_t at = 0;
        // Each fragment is searched from the end of the one before, so the loop tests order as
        // well as presence. What stands between two fragments, such as line breaks, is not
        // compared.
        for (const std::string& fragment : c.order)
        {
            const size_t found = saved.find(fragment, at);
            ASSERT_NE(found, std::string::npos) << fragment << " after " << at << " in\n" << saved;
            at = found + fragment.size();
        }

        // A further run of this version keeps the file as it is.
        Preferences again;
        again.SetFilePath(mPrefs.GetFilePath());
        ASSERT_TRUE(again.Load());
        ASSERT_TRUE(again.Save());
        EXPECT_EQ(ReadFile(mPrefs.GetFilePath()), saved);
    }
}

TEST_F(PreferencesTest, FailedSaveKeepsTheOldFile)
{
    WriteFile("<rootnode><param name=\"Old\" value=\"1\"/></rootnode>");
    // A file where the folder should be: the folder cannot be made.
    std::ofstream(mFolder / "not-a-folder") << "x";
    Preferences elsewhere;
    elsewhere.SetFilePath((mFolder / "not-a-folder" / "plugin.pref.xml").string());
    ParamsTest::ScopedLogCapture log;
    EXPECT_FALSE(elsewhere.Save());
    EXPECT_TRUE(log.HasLine("gui", "error", " Failed to save preferences on file "));
    // The failure concerns the other path only; the file of this instance keeps its bytes.
    EXPECT_EQ(ReadFile(mPrefs.GetFilePath()), "<rootnode><param name=\"Old\" value=\"1\"/></rootnode>");
}

TEST_F(PreferencesTest, CopiesCarryEveryCollectionAndThePath)
{
    mPrefs.SetFloat("a", 1.0f);
    const uint8_t byte = 7;
    mPrefs.SetString("b", &byte, 1);
    mPrefs.mGuiValues["c"] = 2.0f;
    mPrefs.mGuiStrings["d"] = "e";
    // Copied without a Save in between, so the values can only come from the memory of the
    // original.
    const Preferences copy(mPrefs);
    EXPECT_EQ(copy.GetFilePath(), mPrefs.GetFilePath());
    EXPECT_EQ(copy.mFloatPrefs.size(), 1u);
    EXPECT_EQ(copy.mDataPrefs.size(), 1u);
    EXPECT_EQ(copy.mGuiValues, mPrefs.mGuiValues);
    EXPECT_EQ(copy.mGuiStrings, mPrefs.mGuiStrings);
}

// Each instance holds its own copy of the one file: a save writes what that copy changed over
// the file as it is then, so the values another instance saved meanwhile stay.
TEST_F(PreferencesTest, ASaveWritesItsOwnChangesOverWhatAnotherSavedMeanwhile)
{
    // Reduces each kind of preference to a key and a small number, so that one scenario covers all
    // four collections. get answers "none" for a key that is missing, which keeps it apart from
    // any stored number.
    struct Case
    {
        const char* kind;
        std::function<void(Preferences&, const std::string&, int)> set;
        std::function<std::string(const Preferences&, const std::string&)> get;
    };
    const std::vector<Case> cases = {
        { "float",
          [](Preferences& p, const std::string& key, int n) { p.SetFloat(key, static_cast<float>(n)); },
          [](const Preferences& p, const std::string& key) {
              float value = -1.0f;
              return p.GetFloat(key, value) ? std::to_string(static_cast<int>(value)) : std::string("none");
          } },
        { "data",
          [](Preferences& p, const std::string& key, int n) {
              // Two bytes are stored and get asks for exactly two, so a value that lost or gained
              // bytes counts as "none".
              const uint8_t bytes[] = { static_cast<uint8_t>(n), 0xFF };
              p.SetString(key, bytes, sizeof(bytes));
          },
          [](const Preferences& p, const std::string& key) {
              for (const auto& pref : p.mDataPrefs)
                  if (pref.mKey == key && pref.mData.size() == 2)
                      return std::to_string(pref.mData[0]);
              return std::string("none");
          } },
        { "editor value", [](Preferences& p, const std::string& key, int n) { p.mGuiValues[key] = static_cast<float>(n); },
          [](const Preferences& p, const std::string& key) {
              const auto found = p.mGuiValues.find(key);
              return found != p.mGuiValues.end() ? std::to_string(static_cast<int>(found->second)) : std::string("none");
          } },
        { "editor string", [](Preferences& p, const std::string& key, int n) { p.mGuiStrings[key] = std::to_string(n); },
          [](const Preferences& p, const std::string& key) {
              const auto found = p.mGuiStrings.find(key);
              return found != p.mGuiStrings.end() ? found->second : std::string("none");
          } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        // Each kind starts without a file; otherwise the entries of the kind before would be
        // merged into the first save.
        KeystrandTest::RemoveTestPath(mPrefs.GetFilePath());
        Preferences first;
        first.SetFilePath(mPrefs.GetFilePath());
        for (const char* key : { "Mine", "Yours", "Both" })
            c.set(first, key, 1);
        ASSERT_TRUE(first.Save());

        Preferences a;
        Preferences b;
        Preferences idle;
        // All three read the same state, with each key at 1, before any of them saves. From the
        // first save on, the copies held by the others are out of date.
        for (Preferences* p : { &a, &b, &idle })
        {
            p->SetFilePath(mPrefs.GetFilePath());
            ASSERT_TRUE(p->Load());
        }
        c.set(a, "Mine", 2);
        c.set(a, "Both", 2);
        c.set(a, "New", 2);
        ASSERT_TRUE(a.Save());
        // b still holds Mine at 1 and knows nothing of New. Its save may bring only Yours and Both
        // to the file; writing its whole copy would reset Mine and drop New.
        c.set(b, "Yours", 3);
        c.set(b, "Both", 3);
        ASSERT_TRUE(b.Save());
        const std::string written = ReadFile(mPrefs.GetFilePath());
        // idle still holds the three keys at 1, so writing its copy would undo both saves.
        ASSERT_TRUE(idle.Save());
        EXPECT_EQ(ReadFile(mPrefs.GetFilePath()), written) << "an instance that changed nothing writes nothing";
        // A value that is back at what this instance read is still its own change.
        c.set(a, "Both", 1);
        // a read Both as 1 and saved 2, and b then saved 3. Comparing with the value first read
        // would find no change and leave 3, so the act of setting has to count. Yours, which a
        // never set, must stay at 3.
        ASSERT_TRUE(a.Save());

        Preferences read;
        read.SetFilePath(mPrefs.GetFilePath());
        ASSERT_TRUE(read.Load());
        EXPECT_EQ(c.get(read, "Mine"), "2");
        EXPECT_EQ(c.get(read, "Yours"), "3");
        EXPECT_EQ(c.get(read, "New"), "2");
        EXPECT_EQ(c.get(read, "Both"), "1") << "the later change of the same key wins";
    }
}

// A default held for a preference the file lacked is no choice: it fills the entry while the
// file still lacks it, and gives way to a value another instance saved meanwhile.
TEST_F(PreferencesTest, ASeededDefaultFillsOnlyAnEntryTheFileStillLacks)
{
    struct Case
    {
        const char* name;
        const char* file;
        std::optional<float> savedMeanwhile; ///< by another instance, after the seed
        std::optional<float> setAfter;       ///< this instance's own choice, after the seed
        float expected;
    };
    // A valid document with another key, so that Load succeeds and only Due is missing.
    const char* lacking = R"(<rootnode><param name="Other" value="0.5"/></rootnode>)";
    const std::vector<Case> cases = {
        { "the file still lacks it", lacking, std::nullopt, std::nullopt, 1.0f },
        { "another instance saved it meanwhile", lacking, 0.0f, std::nullopt, 0.0f },
        { "chosen after the seed, as the seed's own value", lacking, 0.0f, 1.0f, 1.0f },
        { "the file held it when read", R"(<rootnode><param name="Due" value="0"/></rootnode>)", std::nullopt,
          std::nullopt, 0.0f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteFile(c.file);
        ASSERT_TRUE(mPrefs.Load());
        // Takes effect only when Load found no Due. In the last case the file holds 0, and the
        // seed must not replace it with 1.
        mPrefs.SeedFloat("Due", 1.0f);
        if (c.savedMeanwhile)
        {
            Preferences other;
            other.SetFilePath(mPrefs.GetFilePath());
            ASSERT_TRUE(other.Load());
            // Saved after the seed was taken, so this instance learns of the value only in its own
            // Save. There the seed of 1 has to give way to the 0 in the file.
            other.SetFloat("Due", *c.savedMeanwhile);
            ASSERT_TRUE(other.Save());
        }
        // An explicit set turns the seed into a choice even when the value is the same. The third
        // case sets 1 over the seeded 1 and must win over the 0 saved meanwhile, where the seed
        // alone would lose.
        if (c.setAfter)
            mPrefs.SetFloat("Due", *c.setAfter);
        ASSERT_TRUE(mPrefs.Save());

        float held = -1.0f;
        // Save also brings the outcome of the merge back into memory: in the second case this
        // instance seeded 1 and must hold 0 afterwards, in line with the file.
        EXPECT_TRUE(mPrefs.GetFloat("Due", held));
        EXPECT_EQ(held, c.expected) << "what this instance holds after its save";
        Preferences read;
        read.SetFilePath(mPrefs.GetFilePath());
        ASSERT_TRUE(read.Load());
        float saved = -1.0f;
        EXPECT_TRUE(read.GetFloat("Due", saved));
        EXPECT_EQ(saved, c.expected);
    }
}
