#include "jucecorvelllib/src/Preset/PresetFolders.h"

#include "tests/jucecorvelllib/Preset/bundle/BundleTestSupport.h"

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
    if (std::string(c.expected).empty())
    {
        EXPECT_TRUE(log.HasPresetError("Invalid pack or preset name for a preset path : "));
    }
}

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
    EXPECT_EQ(IsVersionGreater(c.a, c.b), c.greater);
}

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
    VersionAStrictlyGreaterThanVersionB(c.version, "1.0");
    EXPECT_EQ(log.HasLine("preset", "warning", std::string("Invalid version string : ") + c.version), c.warns)
        << log.AllLines();
}

INSTANTIATE_TEST_SUITE_P(Cases, VersionWarningTest,
                         ::testing::Values(VersionWarningCase{"0.0", true}, VersionWarningCase{"abc.def", true},
                                           VersionWarningCase{"3", false}, VersionWarningCase{"", false},
                                           VersionWarningCase{"0.1", false}, VersionWarningCase{"2.0", false}));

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
    PresetData::SetVersionForContainer60(c.key, id, c.stampLast);
    EXPECT_EQ(id.mContainerVersionFirst, c.firstAfter);
    EXPECT_EQ(id.mContainerVersionLast, c.lastAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, ContainerVersionTest,
                         ::testing::Values(ContainerStampCase{60, true, "", false, "1.7.1.5024", ""},
                                           ContainerStampCase{60, true, "", true, "1.7.1.5024", "1.7.1.5024"},
                                           ContainerStampCase{60, true, "1.2", true, "1.2", "1.7.1.5024"},
                                           ContainerStampCase{60, false, "", true, "", "1.7.1.5024"},
                                           ContainerStampCase{60, false, "", false, "", ""},
                                           ContainerStampCase{1, true, "", true, "", ""},
                                           ContainerStampCase{82, true, "", true, "", ""}));

class PresetRootFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mInstall = KeystrandTest::MakeTempFolder("install");
        fs::create_directories(mInstall / "resources");
        mDataPresets = fs::path(Corvell::Resources::GetInstance()->GetDataRoot()) / "Presets";
        fs::remove_all(mDataPresets);
    }

    void TearDown() override { fs::remove_all(mDataPresets); }

    fs::path mInstall;
    fs::path mDataPresets;
};

TEST_F(PresetRootFolderTest, PrefersThePresetFolderNextToResources)
{
    fs::create_directories(mInstall / "preset");
    fs::create_directories(mDataPresets);
    ScopedResourcesFolder resources(mInstall / "resources");
    ScopedLogCapture log;
    const auto root = GetPresetsRootFolder();
    EXPECT_EQ(root, (mInstall / "preset").string());
    EXPECT_TRUE(log.HasLine("description", "info", "[CONF] Presets located on " + root));
}

TEST_F(PresetRootFolderTest, FallsBackToTheDataRootPresets)
{
    fs::create_directories(mDataPresets);
    ScopedResourcesFolder resources(mInstall / "resources");
    EXPECT_EQ(GetPresetsRootFolder(), mDataPresets.string());
    EXPECT_FALSE(fs::exists(mInstall / "preset"));
}

TEST_F(PresetRootFolderTest, CreatesTheResourcesSideFolderWhenNeitherExists)
{
    ScopedResourcesFolder resources(mInstall / "resources");
    EXPECT_EQ(GetPresetsRootFolder(), (mInstall / "preset").string());
    EXPECT_TRUE(fs::is_directory(mInstall / "preset"));
    EXPECT_FALSE(fs::exists(mDataPresets));
}

TEST_F(PresetRootFolderTest, NeverUsesTheFileSystemRootWithoutResourcesFolder)
{
    ScopedResourcesFolder resources(fs::path{});
    EXPECT_EQ(GetPresetsRootFolder(), mDataPresets.string());
    EXPECT_TRUE(fs::is_directory(mDataPresets));
}

TEST(DefaultPresetPathTest, SitsInTheTmpFolderNextToResourcesWithoutTheBankName)
{
    const auto install = KeystrandTest::MakeTempFolder("install");
    ScopedResourcesFolder resources(install / "resources");
    // The product is no effect, so the bank name never becomes part of the name.
    EXPECT_EQ(GetDefaultPresetPath("Bank"), install.string() + "/tmp/defaultpreset.pref");
    EXPECT_EQ(GetDefaultPresetPath("../../x"), install.string() + "/tmp/defaultpreset.pref");
    EXPECT_EQ(GetDefaultPresetPath(""), install.string() + "/tmp/defaultpreset.pref");
}

TEST(DefaultPresetPathTest, IsEmptyWithoutResourcesFolder)
{
    ScopedResourcesFolder resources(fs::path{});
    ScopedLogCapture log;
    EXPECT_EQ(GetDefaultPresetPath(""), "");
    EXPECT_TRUE(log.HasPresetError("No resources folder for the default preset"));
}

} // namespace
