/*
 * Covers the rules for where presets live: how a path is built from pack and name, how versions
 * are compared and stamped, and which folder is read or written. Tables of cases drive the path
 * and version tests. The folder tests build an imitation application bundle in a temporary folder,
 * point the resources at it with a scoped guard, and compare snapshots of it to show that writes
 * go to the data root instead. The data root is shared between tests, so its preset folder is
 * removed before and after each folder test.
 */
#include "jucecorvelllib/src/Preset/PresetFolders.h"

#include "tests/jucecorvelllib/Preset/bundle/BundleTestSupport.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
using namespace Corvell::JuceCorvellLib;
using BundleTest::ScopedLogCapture;
using BundleTest::ScopedResourcesFolder;
namespace fs = std::filesystem;

// One input and its result. An empty expected path means that the name is refused, which must also
// leave an error in the log.
struct PathCase
{
    const char* pack;
    const char* name;
    const char* root;
    bool factory;
    const char* expected;
};

class BuildPresetFilePathTest : public ::testing::TestWithParam<PathCase>
{
};

TEST_P(BuildPresetFilePathTest, JoinsRootKindPackAndName)
{
    const auto& c = GetParam();
    ScopedLogCapture log;
    EXPECT_EQ(BuildPresetFilePath(PresetDataId(c.pack, c.name), c.root, c.factory), c.expected);
    // The log is checked for refused names alone; an accepted path makes no statement about
    // logging.
    if (std::string(c.expected).empty())
    {
        EXPECT_TRUE(log.HasPresetError("Invalid pack or preset name for a preset path : "));
    }
}

// The root may end in a slash without doubling it, and an empty root gives a relative path rather
// than one starting at the file system root. Spaces, brackets and ampersands inside a name are
// kept, while a separator of either kind, a leading dot or space, or an empty part refuses the
// whole path.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildPresetFilePathTest,
    ::testing::Values(PathCase{"Keys", "Soft", "/R", false, "/R/User/Keys/Soft"},
                      PathCase{"Keys", "Soft", "/R", true, "/R/Factory/Keys/Soft"},
                      PathCase{"Keys", "Soft", "/R/", false, "/R/User/Keys/Soft"},
                      PathCase{"Keys", "Soft", "", false, "User/Keys/Soft"},
                      PathCase{"Keys", "Soft", "", true, "Factory/Keys/Soft"},
                      PathCase{"My Pack (2)", "Felt & Wood", "/R", false, "/R/User/My Pack (2)/Felt & Wood"},
                      // Names that would leave their folder or hide never become a path.
                      PathCase{"..", "Soft", "/R", false, ""},
                      PathCase{"Keys", "..", "/R", false, ""},
                      PathCase{"Keys", "../../etc/passwd", "/R", false, ""},
                      PathCase{"a/b", "Soft", "/R", false, ""},
                      PathCase{"Keys", "a\\b", "/R", false, ""},
                      PathCase{"Keys", ".hidden", "/R", false, ""},
                      PathCase{"Keys", " Soft", "/R", false, ""},
                      PathCase{"", "Soft", "/R", false, ""},
                      PathCase{"Keys", "", "/R", false, ""}));

// The expected result is a strict comparison, so equal versions give false in either order.
struct VersionCase
{
    const char* a;
    const char* b;
    bool greater;
};

class VersionCompareTest : public ::testing::TestWithParam<VersionCase>
{
};

TEST_P(VersionCompareTest, ComparesMajorThenMinorAsNumbers)
{
    const auto& c = GetParam();
    EXPECT_EQ(VersionAStrictlyGreaterThanVersionB(c.a, c.b), c.greater) << c.a << " > " << c.b;
    // Both functions have to agree on each case, so a change to the rules of one must be made in
    // the other.
    EXPECT_EQ(IsVersionGreater(c.a, c.b), c.greater);
}

// Text after the second number is ignored, so 2.1.5 and 2.1.3 are both 2.1 and neither is greater.
// Text without a dot counts as 0.0, which is why 3 loses to 2.9 and 0.1 beats 3. With the
// overflowing major read as 0, that case becomes 0.5 against 0.4 and is true through the minor
// part.
INSTANTIATE_TEST_SUITE_P(Cases, VersionCompareTest,
                         ::testing::Values(VersionCase{"2.10", "2.9", true}, // numbers, not text
                                           VersionCase{"2.9", "2.10", false},
                                           VersionCase{"3.0", "2.99", true},
                                           VersionCase{"2.1.5", "2.1.3", false}, // only two components
                                           VersionCase{"2.2.0", "2.1.9", true},
                                           VersionCase{"1.7", "1.7", false},
                                           VersionCase{"3", "2.9", false}, // no dot: 0.0
                                           VersionCase{"0.1", "3", true},
                                           VersionCase{"", "", false},
                                           VersionCase{"1.2abc", "1.1", true},
                                           VersionCase{"1.0", "-1.5", true},
                                           VersionCase{"-1.9", "0.0", false},
                                           VersionCase{"99999999999.5", "0.4", true}, // major overflows to 0
                                           VersionCase{"abc.def", "0.1", false}));

// States for one version text whether a warning is due, so unwanted warnings fail as well as
// absent ones.
struct VersionWarningCase
{
    const char* version;
    bool warns;
};

class VersionWarningTest : public ::testing::TestWithParam<VersionWarningCase>
{
};

TEST_P(VersionWarningTest, WarnsOnlyForDottedTextThatParsesAsZero)
{
    const auto& c = GetParam();
    ScopedLogCapture log;
    // The result is dropped because the log is what matters here. The second argument is valid, so
    // it cannot cause a warning itself.
    VersionAStrictlyGreaterThanVersionB(c.version, "1.0");
    EXPECT_EQ(log.HasLine("preset", "warning", std::string("Invalid version string : ") + c.version), c.warns)
        << log.AllLines();
}

// A missing dot also yields 0.0 but stays silent, as 3 and the empty text show. With a dot, both
// parts must be zero to warn, so 0.1 passes quietly. A literal 0.0 cannot be told from unreadable
// text such as abc.def and warns too.
INSTANTIATE_TEST_SUITE_P(Cases, VersionWarningTest,
                         ::testing::Values(VersionWarningCase{"0.0", true}, VersionWarningCase{"abc.def", true},
                                           VersionWarningCase{"3", false}, VersionWarningCase{"", false},
                                           VersionWarningCase{"0.1", false}, VersionWarningCase{"2.0", false}));

// Holds the state before and after one stamping call; the last version starts empty in each case.
struct ContainerStampCase
{
    std::uint32_t key;
    bool factory;
    const char* firstBefore;
    bool stampLast;
    const char* firstAfter;
    const char* lastAfter;
};

class ContainerVersionTest : public ::testing::TestWithParam<ContainerStampCase>
{
};

TEST_P(ContainerVersionTest, StampsOnlyContainer60Presets)
{
    const auto& c = GetParam();
    PresetDataId id;
    id.mIsFactory = c.factory;
    id.mContainerVersionFirst = c.firstBefore;
    // The key is passed separately from the id, so the decision rests on this argument and not on
    // a key stored in the id.
    PresetData::SetVersionForContainer60(c.key, id, c.stampLast);
    EXPECT_EQ(id.mContainerVersionFirst, c.firstAfter);
    EXPECT_EQ(id.mContainerVersionLast, c.lastAfter);
}

// The first version is filled for factory presets, and just when it is empty: 1.2 stays 1.2. The
// last version follows the stampLast flag for user and factory presets alike. Keys 1 and 82 leave
// both fields untouched.
INSTANTIATE_TEST_SUITE_P(Cases, ContainerVersionTest,
                         ::testing::Values(ContainerStampCase{60, true, "", false, "1.7.1.5024", ""},
                                           ContainerStampCase{60, true, "", true, "1.7.1.5024", "1.7.1.5024"},
                                           ContainerStampCase{60, true, "1.2", true, "1.2", "1.7.1.5024"},
                                           ContainerStampCase{60, false, "", true, "", "1.7.1.5024"},
                                           ContainerStampCase{60, false, "", false, "", ""},
                                           ContainerStampCase{1, true, "", true, "", ""},
                                           ContainerStampCase{82, true, "", true, "", ""}));

/** A bundle as installed: Contents/Resources, with Resources/preset when factory presets ship. */
class PresetRootFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mContents = KeystrandTest::MakeTempFolder("bundle") / "Contents";
        // Resources exists from the start but holds no preset folder, so a test has to call
        // ShipFactoryPreset to get a bundle with factory presets.
        fs::create_directories(mContents / "Resources");
        mDataPresets = fs::path(Corvell::Resources::GetInstance()->GetDataRoot()) / "Presets";
        // The data root does not belong to this fixture, so a folder left by another test would
        // hide whether the code under test creates it.
        KeystrandTest::RemoveTestPath(mDataPresets);
    }

    void TearDown() override { KeystrandTest::RemoveTestPath(mDataPresets); }

    fs::path FactoryPreset() const { return Bundled() / "Keystrand" / "Factory" / "Bank" / "Soft"; }
    fs::path Bundled() const { return mContents / "Resources" / "preset"; }

    // Writes a real preset archive rather than placeholder text. Call it before taking a snapshot,
    // since it changes the bundle.
    void ShipFactoryPreset() const { BundleTest::WriteAll(FactoryPreset(), BundleTest::PresetArchiveText(BundleTest::MakePreset("Bank", "Soft"))); }

    fs::path mContents;
    fs::path mDataPresets;
};

TEST_F(PresetRootFolderTest, IsTheDataRootsFolderWhileTheBundleShipsPresets)
{
    ShipFactoryPreset();
    ScopedResourcesFolder resources(mContents / "Resources");
    // Taken after the factory preset is in place, so any difference found later comes from the
    // code under test.
    const auto before = KeystrandTest::FolderSnapshot::Take(mContents);
    {
        // With the tree read-only, an attempt to write into the bundle fails at once instead of
        // merely showing up in the snapshot. The inner block ends this guard before the second
        // snapshot is taken.
        KeystrandTest::ScopedReadOnlyTree readOnly(mContents);
        ScopedLogCapture log;
        const auto root = GetPresetsRootFolder();
        // Shipped presets do not make the bundle the root: the writable folder is still the data
        // root's, and the shipped ones are reached through GetBundledPresetsFolder.
        EXPECT_EQ(root, mDataPresets.string());
        EXPECT_TRUE(fs::is_directory(mDataPresets));
        EXPECT_TRUE(log.HasLine("description", "info", "[CONF] Presets located on " + root));
        // The bundled folder is returned with symbolic links resolved, so the expected path must
        // be made canonical too, or a linked temporary folder would break the comparison.
        EXPECT_EQ(GetBundledPresetsFolder(), fs::canonical(Bundled()).string());
    }
    EXPECT_EQ(KeystrandTest::FolderSnapshot::Take(mContents), before);
}

TEST_F(PresetRootFolderTest, FallsBackToTheDataRootPresets)
{
    // The folder exists beforehand here; the next test covers the case where it has to be created.
    fs::create_directories(mDataPresets);
    ScopedResourcesFolder resources(mContents / "Resources");
    EXPECT_EQ(GetPresetsRootFolder(), mDataPresets.string());
    EXPECT_FALSE(fs::exists(Bundled()));
    // Asking for the root must not create a preset folder beside Resources either, the place where
    // an earlier install kept its data.
    EXPECT_FALSE(fs::exists(mContents / "preset"));
}

TEST_F(PresetRootFolderTest, CreatesTheDataRootsFolderAndNothingBesideTheResources)
{
    ScopedResourcesFolder resources(mContents / "Resources");
    const auto before = KeystrandTest::FolderSnapshot::Take(mContents);
    EXPECT_EQ(GetPresetsRootFolder(), mDataPresets.string());
    EXPECT_TRUE(fs::is_directory(mDataPresets));
    EXPECT_EQ(GetBundledPresetsFolder(), "") << "the bundle ships no presets";
    EXPECT_EQ(KeystrandTest::FolderSnapshot::Take(mContents), before);
}

TEST_F(PresetRootFolderTest, NeverUsesTheFileSystemRootWithoutResourcesFolder)
{
    // Without a resources folder there is no base for a bundled path; joining onto an empty one
    // could end up at a folder directly below the root directory.
    ScopedResourcesFolder resources(fs::path{});
    EXPECT_EQ(GetPresetsRootFolder(), mDataPresets.string());
    EXPECT_TRUE(fs::is_directory(mDataPresets));
    EXPECT_EQ(GetBundledPresetsFolder(), "");
}

TEST_F(PresetRootFolderTest, TheDatabaseAnEarlierInstallLeftInTheBundleIsCopiedOnce)
{
    // This folder is a sibling of Resources, not the preset folder inside it, and holds a database
    // but no factory presets.
    BundleTest::WriteAll(mContents / "preset" / "db.db3", "earlier rows");
    ScopedResourcesFolder resources(mContents / "Resources");
    ASSERT_EQ(GetPresetsRootFolder(), mDataPresets.string());
    EXPECT_EQ(BundleTest::ReadAll(mDataPresets / "db.db3"), "earlier rows");
    EXPECT_EQ(GetBundledPresetsFolder(), "") << "the earlier install's folder holds no factory presets";

    // The data root's database is the user's from now on.
    BundleTest::WriteAll(mDataPresets / "db.db3", "newer rows");
    // The second call finds a database in the data root and must leave it alone; copying again
    // would replace newer rows with earlier ones.
    GetPresetsRootFolder();
    EXPECT_EQ(BundleTest::ReadAll(mDataPresets / "db.db3"), "newer rows");
    // The source is copied, not moved, so the bundle keeps its file.
    EXPECT_EQ(BundleTest::ReadAll(mContents / "preset" / "db.db3"), "earlier rows");
}

/** Paths below the bundle's preset folder and where their writes go. */
TEST_F(PresetRootFolderTest, OnlyPathsBelowTheBundlesPresetFolderMoveToTheDataRoot)
{
    ShipFactoryPreset();
    const fs::path elsewhere = KeystrandTest::MakeTempFolder("elsewhere");
    // A link of another name into the bundle leads there all the same.
    fs::create_directory_symlink(Bundled(), elsewhere / "link");
    ScopedResourcesFolder resources(mContents / "Resources");
    // Cases use both the plain and the canonical spelling of the folder, and both must be
    // recognised.
    const fs::path bundled = fs::canonical(Bundled());
    struct Case
    {
        fs::path path;
        bool bundledPath;
        // For a path outside the bundle's preset folder this equals the input, unchanged down to
        // its spelling.
        std::string writable;
    };
    // For a bundled path, the part below Resources/preset is appended to the data root's Presets
    // folder, even when the file does not exist yet, like New.info. The folder itself is not below
    // itself, and a path that climbs out with two dots does not count either. Data root paths come
    // back as they are, so converting twice gives the same result as converting once.
    const Case cases[] = {
        { FactoryPreset(), true, (mDataPresets / "Keystrand/Factory/Bank/Soft").string() },
        { bundled / "FactoryEdit/Keystrand/Factory/Bank/New.info", true,
          (mDataPresets / "FactoryEdit/Keystrand/Factory/Bank/New.info").string() },
        { elsewhere / "link/Keystrand/User/Mine/Warm", true, (mDataPresets / "Keystrand/User/Mine/Warm").string() },
        { Bundled() / "../x", false, (Bundled() / "../x").string() },
        { Bundled(), false, Bundled().string() },
        { mContents / "preset/Keystrand/Factory/Bank/Soft", false, (mContents / "preset/Keystrand/Factory/Bank/Soft").string() },
        { elsewhere / "preset/Keystrand/Factory/Bank/Soft", false,
          (elsewhere / "preset/Keystrand/Factory/Bank/Soft").string() },
        { mDataPresets / "Keystrand/User/Mine/Warm", false, (mDataPresets / "Keystrand/User/Mine/Warm").string() },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(IsBundledPresetPath(c.path.string()), c.bundledPath) << c.path;
        EXPECT_EQ(ToWritablePresetPath(c.path.string()), c.writable) << c.path;
    }
}

TEST_F(PresetRootFolderTest, PresetsAndLikesAreNeverWrittenInsideTheBundle)
{
    ShipFactoryPreset();
    // An earlier install's preset folder beside the resources is the bundle's too.
    fs::create_directories(mContents / "preset");
    ScopedResourcesFolder resources(mContents / "Resources");
    const auto before = KeystrandTest::FolderSnapshot::Take(mContents);
    PresetData preset = BundleTest::MakePreset("Bank", "Soft");
    preset.mId.mIsFactory = true;
    preset.mId.mIsFavorite = true;
    {
        ScopedLogCapture log;
        // Preset files are refused outright instead of being redirected, so a caller that wants to
        // save has to convert the path first. The three paths cover an existing file, a new one,
        // and the earlier install's folder.
        EXPECT_FALSE(PresetData::WritePresetFile(FactoryPreset().string(), preset));
        EXPECT_FALSE(PresetData::WritePresetFile((Bundled() / "Keystrand/User/Bank/New").string(), preset));
        EXPECT_FALSE(PresetData::WritePresetFile((mContents / "preset/Keystrand/User/Bank/New").string(), preset));
        EXPECT_TRUE(log.HasPresetError("Refused to write a preset inside the bundle: "));
    }

    // Info files behave differently: the bundle path is accepted and the data goes to FactoryEdit
    // in the data root, so a shipped preset can be marked as a favorite.
    ASSERT_TRUE(PresetData::WriteInfoFile(FactoryPreset().string(), preset.mId));
    EXPECT_TRUE(fs::is_regular_file(mDataPresets / "FactoryEdit/Keystrand/Factory/Bank/Soft.info"));
    PresetDataId read;
    // Reading takes the same bundle path that was used for writing, so callers need not know about
    // the FactoryEdit location.
    ASSERT_TRUE(PresetData::ReadInfoFile(FactoryPreset().string(), read));
    EXPECT_TRUE(read.mIsFavorite);
    // Covers the refused writes and the redirected one together: neither kind may leave anything
    // in the bundle, not even an empty folder.
    EXPECT_EQ(KeystrandTest::FolderSnapshot::Take(mContents), before);
}

TEST_F(PresetRootFolderTest, DefaultPresetIsWrittenBelowTheDataRootAndMayShipInTheBundle)
{
    const std::string dataRoot = Corvell::Resources::GetInstance()->GetDataRoot();
    ScopedResourcesFolder resources(mContents / "Resources");
    // The product is no effect, so the bank name never becomes part of the name.
    for (const char* bank : { "Bank", "../../x", "" })
    {
        // The three bank names, one of which would climb two folders up if it were used, must give
        // the same path.
        EXPECT_EQ(GetDefaultPresetPath(bank), dataRoot + "/tmp/defaultpreset.pref") << bank;
        // This path starts at the parent of the resources folder. It is returned although no such
        // file exists here, so callers have to check for the file themselves.
        EXPECT_EQ(GetBundledDefaultPresetPath(bank), mContents.string() + "/tmp/defaultpreset.pref") << bank;
    }
}

TEST(DefaultPresetPathTest, NoBundledDefaultWithoutResourcesFolder)
{
    ScopedResourcesFolder resources(fs::path{});
    // The bundled default disappears with the resources folder, while the writable one depends on
    // the data root alone and stays the same.
    EXPECT_EQ(GetBundledDefaultPresetPath(""), "");
    EXPECT_EQ(GetDefaultPresetPath(""), Corvell::Resources::GetInstance()->GetDataRoot() + "/tmp/defaultpreset.pref");
}

} // namespace
