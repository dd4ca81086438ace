/*
 * Tests where a preset manager puts its files and which names it accepts. The presets folder sits
 * one level inside a temporary sandbox, so listing the sandbox also reveals files written beside
 * that folder. Saving refuses an unfit name, while importing rewrites it and carries on. The test
 * browser counts the calls it gets, and its sets of existing banks and presets are filled by hand,
 * so name clashes need no real database.
 */
#include "tests/jucecorvelllib/Preset/ManagerTestSupport.h"

#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/Preset/PresetFolders.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::IsPathUnderRoot;
namespace fs = std::filesystem;

/** Every regular file below `root`, relative, in order. */
std::vector<std::string> FilesBelow(const fs::path& root)
{
    // Paths are returned with forward slashes on every platform, so that tests can compare them
    // with literals. Folders are left out, so an empty folder does not count as a file.
    std::vector<std::string> files;
    std::error_code error;
    // The overload with an error code gives an empty list, not an exception, when the root cannot
    // be opened.
    for (const auto& entry : fs::recursive_directory_iterator(root, error))
        if (entry.is_regular_file())
            files.push_back(fs::relative(entry.path(), root).generic_string());
    // Directory iteration has no fixed order, so the list is sorted before anyone compares it.
    std::sort(files.begin(), files.end());
    return files;
}

class PresetManagerFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mRoot = MakeTempFolder("presets");
        // The presets folder lives inside the sandbox; the sandbox's other folders catch escapes.
        mPresets = mRoot / "Presets";
        fs::create_directories(mPresets);
        mManager.SetPresetFolder(mPresets.string());
        // The database path lies in the sandbox but outside the presets folder. Tests that expect
        // an empty sandbox also rely on no file appearing there.
        mManager.mBrowser->mBasePath = (mRoot / "db.sqlite").string();
        // The one live value, 0.5. MakeInfo sets no parameters, so a 0.5 found in a written file
        // must have come from here.
        mManager.mWrapper->mParams = {{1, {"Volume", 0, 0.5f}}};
    }

    // Takes the bank first and the name second, the reverse of MakeId.
    static PresetData MakeInfo(const std::string& bank, const std::string& name)
    {
        PresetData info(MakeId(name, bank));
        info.mId.mType = "Keys";
        return info;
    }

    fs::path mRoot;
    fs::path mPresets;
    TestManager mManager;
};

TEST_F(PresetManagerFiles, SavingWritesTheLiveValuesUnderTheInstrumentFolderAndRegistersTheFile)
{
    // The last argument asks for the saved preset to be loaded afterwards, which the final check
    // of this test depends on.
    ASSERT_TRUE(mManager.SavePreset(MakeInfo("Mine", "Warm"), 0, true));

    const std::vector<std::string> files = FilesBelow(mPresets);
    // Must hold before files.front() is used.
    ASSERT_EQ(files.size(), 1u);
    // Checked from the file upwards: the preset name, then the bank, then "User". The instrument's
    // folder above that is not spelled out here.
    const fs::path written = mPresets / files.front();
    EXPECT_EQ(written.filename(), "Warm");
    EXPECT_EQ(written.parent_path().filename(), "Mine");
    EXPECT_EQ(written.parent_path().parent_path().filename(), "User");

    PresetData back;
    ASSERT_TRUE(PresetData::ReadPresetFile(written.string(), back, 0));
    EXPECT_EQ(back.mParameters.at("Volume"), 0.5f);
    EXPECT_EQ(mManager.mBrowser->mRegistered.size(), 1u);
    EXPECT_EQ(mManager.mBrowser->mListQueries, 1);
    EXPECT_EQ(mManager.GetEditedPreset().mId.mName, "Warm") << "loaded after the save";
}

TEST_F(PresetManagerFiles, SavingRefusesNamesThatAreNotOnePathComponent)
{
    // Covers parent steps, both kinds of separator, a device name, control characters, blanks or
    // points at the edges and an empty bank. The explicit lengths matter: without the 4, the
    // string would end before its zero byte and the row would test plain "nul".
    const std::pair<std::string, std::string> hostile[] = {
        {"../Escape", "Name"}, {"Bank", "../../Escape"}, {"a/b", "Name"}, {"Bank", "x\\y"},
        {"..", "Name"},        {"Bank", "."},            {"CON", "Name"}, {"Bank", std::string("a\x01", 2)},
        {"Bank", " lead"},     {"Bank", "trail."},       {"", "Name"},    {"Bank", std::string("nul\0", 4)},
    };
    for (const auto& [bank, name] : hostile)
    {
        EXPECT_FALSE(mManager.SavePreset(MakeInfo(bank, name), 0, false)) << bank << " / " << name;
        // Lists the whole sandbox and not just the presets folder, so a file that climbed out by
        // one level would be seen too.
        EXPECT_TRUE(FilesBelow(mRoot).empty()) << bank << " / " << name;
    }
    EXPECT_TRUE(mManager.mBrowser->mRegistered.empty());
}

TEST_F(PresetManagerFiles, SavingNeedsAnAbsolutePresetsFolder)
{
    // A relative folder would depend on the working directory of the host process, so even
    // harmless names are refused.
    mManager.SetPresetFolder("./");
    EXPECT_FALSE(mManager.SavePreset(MakeInfo("Bank", "Name"), 0, false));
}

TEST_F(PresetManagerFiles, ImportMakesHostileNamesIntoOnePathComponentUnderTheRoot)
{
    // The length of 8 keeps the zero byte and the text behind it in the name.
    std::vector<PresetData> presets = {MakeInfo("../../Evil", "../up"), MakeInfo("../../Evil", "a/b\\c"),
                                       MakeInfo("../../Evil", std::string("nul\0name", 8))};
    mManager.AddPresetsToDataBase(presets, true);

    const std::vector<std::string> files = FilesBelow(mRoot);
    // Three files for three presets: the rewritten names stay distinct, so none overwrites
    // another.
    ASSERT_EQ(files.size(), 3u);
    for (const std::string& file : files)
    {
        EXPECT_TRUE(IsPathUnderRoot(mRoot / file, mPresets)) << file;
        for (const fs::path& component : fs::path(file))
            EXPECT_NE(component, "..") << file;
    }
    EXPECT_EQ(mManager.mBrowser->mFilterRefreshes, 1) << "refreshed once, after the import";
    // A save queries the list once, but an import relies on the single filter refresh instead.
    EXPECT_EQ(mManager.mBrowser->mListQueries, 0);
    EXPECT_FALSE(mManager.IsImportInProgress());
}

TEST_F(PresetManagerFiles, ImportIntoAnExistingBankRenamesTheBankOnceAndEachClashingPreset)
{
    // The bank and two of the three preset names already exist, so the import meets both kinds of
    // clash.
    mManager.mBrowser->mBanks = {"Pads"};
    mManager.mBrowser->mPresets = {"One", "Three"};
    std::vector<PresetData> presets = {MakeInfo("Pads", "One"), MakeInfo("Pads", "Two"), MakeInfo("Pads", "Three")};
    mManager.AddPresetsToDataBase(presets, true);

    // "Pads" becomes "Pads_1" once and all three presets share it. "One" and "Three" are numbered
    // although their new bank is empty, so preset names are checked across banks. "Two" is free
    // and keeps its name.
    EXPECT_EQ(FilesBelow(mPresets),
              (std::vector<std::string>{"Keystrand/User/Pads_1/One_1", "Keystrand/User/Pads_1/Three_1",
                                        "Keystrand/User/Pads_1/Two"}));
    EXPECT_EQ(mManager.mBrowser->mFilterRefreshes, 1);
}

TEST(PresetManagerNames, UniquePresetNames)
{
    struct Case
    {
        const char* mName;
        std::set<std::string> mTaken;
        const char* mExpected;
    };
    // A number after the last underscore is dropped and counting starts again at 1: "Piano_12" is
    // taken, "Piano_1" as well, so "Piano_2" results. A name that is free is not touched. "Trail_"
    // has no digits after its underscore, so the whole of it is the stem and gives "Trail__1".
    const Case cases[] = {
        {"Piano_12", {"Piano_12", "Piano_1"}, "Piano_2"},
        {"Piano_12", {}, "Piano_12"},
        {"My_Pad", {"My_Pad"}, "My_Pad_1"},
        {"Trail_", {"Trail_"}, "Trail__1"},
        {"Plain", {"Plain", "Plain_1", "Plain_2"}, "Plain_3"},
    };
    for (const Case& c : cases)
    {
        TestManager manager;
        manager.mBrowser->mPresets = c.mTaken;
        std::string name = c.mName;
        manager.MakeUniquePresetName(name);
        EXPECT_EQ(name, c.mExpected) << c.mName;
    }
}

TEST(PresetManagerNames, UniqueBankNamesAreCutToTheirLimit)
{
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    struct Case
    {
        std::uint32_t mKey;
        std::string mExpected;
    };
    // The cut makes room for the suffix: 22 letters and "_1" make 24 characters for instrument 82,
    // 18 and "_1" make 20 for instrument 66.
    const Case cases[] = {{82, letters.substr(0, 22) + "_1"}, {66, letters.substr(0, 18) + "_1"}};
    for (const Case& c : cases)
    {
        TestManager manager;
        manager.mBrowser->mBanks = {letters};
        std::string bank = letters;
        manager.MakeUniqueBankName(c.mKey, bank);
        EXPECT_EQ(bank, c.mExpected) << c.mKey;
    }
    // Passing false builds a manager without a browser. The 26 letters then come back uncut, so
    // the limit is applied only when a clash forces a new name.
    TestManager without(false);
    std::string bank = letters;
    without.MakeUniqueBankName(82, bank);
    EXPECT_EQ(bank, letters) << "without a browser nothing is known to exist";
}

TEST(PresetManagerNames, ChecksBeforeASave)
{
    struct Case
    {
        const char* mLabel;
        std::string mName;
        std::string mDesigner;
        std::string mBank;
        std::string mType;
        bool mSoundDesign;
        const char* mTitle;
        std::string mMessage;
    };
    // Each rejected row spoils one field, so the message shows which check spoke. "FACTORY" is
    // reserved only outside sound design mode, and "aux" shows that device names are caught in
    // lower case.
    const Case cases[] = {
        {"accepted", "Name", "Me", "Bank", "Keys", false, "", ""},
        {"no name", "", "Me", "Bank", "Keys", false, "Missing information", "Preset's name is mandatory"},
        {"no author", "Name", "", "Bank", "Keys", false, "Missing information", "Author's name is mandatory"},
        {"no bank", "Name", "Me", "", "Keys", false, "Missing information", "Bank's name is mandatory"},
        {"no type", "Name", "Me", "Bank", "", false, "Missing information", "Type's name is mandatory"},
        {"reserved bank", "Name", "Me", "FACTORY", "Keys", false, "Reserved bank name",
         "FACTORY is a reserved bank name"},
        {"factory in sound design", "Name", "Me", "Factory", "Keys", true, "", ""},
        {"bank with a blank at the end", "Name", "Me", "Bank ", "Keys", false, "Action canceled",
         "This bank name cannot start or end with a space."},
        {"reserved device name", "aux", "Me", "Bank", "Keys", false, "Action canceled",
         "This preset name cannot be used because it's reserved by the system."},
        {"separator in the name", "a/b", "Me", "Bank", "Keys", false, "Action canceled",
         "This preset name is not allowed."},
        {"control character in the bank", "Name", "Me", "Ba\nnk", "Keys", false, "Action canceled",
         "This bank name is not allowed."},
    };
    for (const Case& c : cases)
    {
        TestManager manager;
        manager.mSoundDesign = c.mSoundDesign;
        // The order here is bank, name, type, designer, which is not the order of the table's
        // columns.
        PresetData info(PresetDataId(c.mBank, c.mName, c.mType, c.mDesigner));
        const auto check = manager.CheckPresetInfoForSave(info);
        // An empty title marks the rows that must be accepted, so the table needs no separate
        // column for it.
        EXPECT_EQ(check.mOk, std::string(c.mTitle).empty()) << c.mLabel;
        EXPECT_EQ(check.mTitle, c.mTitle) << c.mLabel;
        EXPECT_EQ(check.mMessage, c.mMessage) << c.mLabel;
    }
}

TEST_F(PresetManagerFiles, TemporaryFilesLiveInAFolderOfTheirInstanceAndGoWithIt)
{
    std::string temporaryText;
    ASSERT_TRUE(Corvell::GetKnownFolderPath(Corvell::KnownFolder::Temporary, temporaryText));
    const fs::path temporary(temporaryText);
    fs::path firstFolder;
    fs::path theirFolder;
    {
        TestManager other;
        // Both managers share one database path, so a difference between their folders must come
        // from the instance.
        other.mBrowser->mBasePath = mManager.mBrowser->mBasePath;

        std::string mine;
        std::string theirs;
        ASSERT_TRUE(mManager.WriteTemporaryPresetDataFile(mine, MakeInfo("../Bank", "../Name")));
        ASSERT_TRUE(other.WriteTemporaryPresetDataFile(theirs, MakeInfo("Bank", "Name")));
        // Two steps up from each file, past the bank's folder, to compare the folders of the two
        // instances.
        EXPECT_NE(fs::path(mine).parent_path().parent_path(), fs::path(theirs).parent_path().parent_path());
        // The user's private temporary folder, never the presets root nor the bundle.
        EXPECT_TRUE(IsPathUnderRoot(mine, temporary));
        EXPECT_TRUE(IsPathUnderRoot(theirs, temporary));
        EXPECT_FALSE(IsPathUnderRoot(mine, mRoot));
        // Remembered before the clearing, so that its absence can be checked at the end.
        firstFolder = mManager.GetTemporaryPresetFolder();

        // Clearing removes this instance's files only.
        EXPECT_TRUE(mManager.ClearTemporaryPresetFolder());
        EXPECT_FALSE(fs::exists(mine));
        EXPECT_TRUE(fs::exists(theirs));
        EXPECT_FALSE(mManager.ClearTemporaryPresetFolder()) << "nothing left to remove";

        theirFolder = other.GetTemporaryPresetFolder();
        EXPECT_TRUE(fs::exists(theirFolder));
        // `other` goes here and takes its folder with it.
    }
    EXPECT_FALSE(fs::exists(theirFolder));
    EXPECT_FALSE(fs::exists(firstFolder));
    EXPECT_TRUE(FilesBelow(mRoot).empty());
    // An empty path does not exist either, so without this the check on firstFolder above could
    // pass for the wrong reason.
    EXPECT_FALSE(firstFolder.empty());
}

TEST_F(PresetManagerFiles, TemporaryPartFilesHoldTheLiveValues)
{
    std::string path;
    ASSERT_TRUE(mManager.WriteTemporaryPresetFile(path));
    PresetData back;
    ASSERT_TRUE(PresetData::ReadPresetFile(path, back, 0));
    EXPECT_EQ(back.mParameters.at("Volume"), 0.5f);

    std::string fromFile;
    // A source file that is missing makes the call return false.
    EXPECT_FALSE(mManager.WriteTemporaryPartFromFile(fromFile, 1, (mRoot / "missing").string(), 0));
}

TEST(PresetManagerModes, MarkerFiles)
{
    struct Case
    {
        const char* mLabel;
        const char* mSoundDesign; ///< null: no file
        bool mValidatorFile;
        bool mHasFile;
        bool mSoundDesignMode;
        bool mValidatorMode;
    };
    // The sound design file wins by being there: with "0" in it that mode is off, yet the
    // validator file beside it is still ignored. The line break after the 0 does not turn it into
    // another value.
    const Case cases[] = {
        {"none", nullptr, false, false, false, false},
        {"sound design on", "1", false, true, true, false},
        {"empty file counts as on", "", false, true, true, false},
        {"0 turns it off but hides the validator", "0\n", true, true, false, false},
        {"validator alone", nullptr, true, false, false, true},
    };
    for (const Case& c : cases)
    {
        // Requested again for each case, since the last row only holds in a folder without the
        // sound design file of earlier rows.
        const fs::path folder = MakeTempFolder("markers");
        // An empty string still creates the file, which sets that row apart from a null, where no
        // file is made.
        if (c.mSoundDesign != nullptr)
            std::ofstream(folder / "sounddesignmode.txt") << c.mSoundDesign;
        if (c.mValidatorFile)
            std::ofstream(folder / "validatormode.txt") << "1";
        const auto markers = IPresetManager::ReadModeMarkerFiles(folder);
        EXPECT_EQ(markers.mHasSoundDesignFile, c.mHasFile) << c.mLabel;
        EXPECT_EQ(markers.mSoundDesignMode, c.mSoundDesignMode) << c.mLabel;
        EXPECT_EQ(markers.mValidatorMode, c.mValidatorMode) << c.mLabel;
    }
}

} // namespace
