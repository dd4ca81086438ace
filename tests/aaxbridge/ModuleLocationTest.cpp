/*
 * Tests how the bridge finds the module it hosts, either in one layout relative to its own binary
 * folder or by searching several folders in turn. Most tests build complete layouts in temporary
 * folders, then remove a file, add a link or widen a permission. The outcome is read from mPath,
 * which stays empty when nothing is accepted, and from the recorded refusal texts.
 */
#include "aaxbridge/src/BridgeConstants.h"
#include "aaxbridge/src/ModuleLocation.h"
#include "tests/aaxbridge/AaxTestHost.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace KeystrandAaxTest
{
namespace
{

namespace fs = std::filesystem;

/** An installed layout of both bundles in a temporary folder, modes 0755 and 0644. */
class InstalledLayout
{
public:
    InstalledLayout()
    {
        mRoot = KeystrandTest::MakeTempFolder("aaxbridge-layout");
        fs::create_directories(BridgeFolder());
        fs::create_directories(ModuleFile().parent_path());
        // Plain text is enough, because locating the module does not load it.
        std::ofstream(ModuleFile()) << "not really a module";
        // Climbs from the module's folder up to and including mRoot; the loop ends at the root's
        // parent. The modes are set explicitly since those of new folders depend on the process's
        // umask, and a group-writable folder would spoil the tests that expect success.
        for (fs::path step = ModuleFile().parent_path(); step != mRoot.parent_path(); step = step.parent_path())
            fs::permissions(step, fs::perms(0755));
        fs::permissions(BridgeFolder(), fs::perms(0755));
        fs::permissions(ModuleFile(), fs::perms(0644));
    }
    // The object owns the folder on disk, so paths taken from it are of use only while it lives.
    ~InstalledLayout()
    {
        KeystrandTest::RemoveTestPath(mRoot);
    }

    fs::path Root() const { return mRoot; }
    fs::path BridgeFolder() const { return mRoot / "aaxbridge.aaxplugin" / "Contents" / "x86_64-linux"; }
    fs::path ModuleFile() const
    {
        return mRoot / "keystrand_vst3.vst3" / "Contents" / "x86_64-linux" / "keystrand_vst3.so";
    }
    AAXBridge::ModuleLocation Locate() const
    {
        return AAXBridge::LocateHostedModule(BridgeFolder(), AAXBridge::kHostedModuleRelativePath,
                                             AAXBridge::kInstallFolderRelativePath);
    }

private:
    fs::path mRoot;
};

TEST(ModuleLocationTest, FindsTheModuleBesideTheBridgeBundle)
{
    InstalledLayout layout;
    const AAXBridge::ModuleLocation location = layout.Locate();
    // The located path comes back with links resolved, so the expected one is made canonical too;
    // a temporary folder may itself lie behind a link.
    EXPECT_EQ(location.mPath, fs::canonical(layout.ModuleFile()));
    EXPECT_TRUE(location.mRefusal.empty());
}

TEST(ModuleLocationTest, TheBuildWritesTheInstalledLayout)
{
    // Looks at the real build output instead of a temporary layout, so this test fails when the
    // build places the bundles differently from what the two relative paths assume.
    const AAXBridge::ModuleLocation location = AAXBridge::LocateHostedModule(
        BridgeLibraryPath().parent_path(), AAXBridge::kHostedModuleRelativePath, AAXBridge::kInstallFolderRelativePath);
    EXPECT_EQ(location.mPath, fs::canonical(ModuleBundlePath() / "Contents" / "x86_64-linux" / "keystrand_vst3.so"))
        << location.mRefusal;
}

// One permission added to one path of an otherwise accepted layout, so that a refusal can come
// only from that bit.
struct Weakness
{
    const char* mName;
    /** What to make writable, relative to the layout's root ("" is the root itself). */
    const char* mPath;
    fs::perms mAdded;
};

class ModuleLocationRefusalTest : public testing::TestWithParam<Weakness>
{
};

TEST_P(ModuleLocationRefusalTest, RefusesWhatOthersMayWrite)
{
    InstalledLayout layout;
    // The root needs its own branch, since appending an empty path would add a trailing separator.
    const fs::path target = std::string(GetParam().mPath).empty() ? layout.Root() : layout.Root() / GetParam().mPath;
    // The option add keeps the existing bits: group_write turns 0644 into 0664 and 0755 into 0775.
    fs::permissions(target, GetParam().mAdded, fs::perm_options::add);
    const AAXBridge::ModuleLocation location = layout.Locate();
    EXPECT_TRUE(location.mPath.empty());
    EXPECT_NE(location.mRefusal.find("writable by group or others"), std::string::npos) << location.mRefusal;
}

// The cases go from the file up to the install folder. Folders matter as much as the file, because
// whoever may write to a folder can replace its entries whatever mode they have.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModuleLocationRefusalTest,
    testing::Values(Weakness { "GroupWritableModule", "keystrand_vst3.vst3/Contents/x86_64-linux/keystrand_vst3.so",
                               fs::perms::group_write },
                    Weakness { "OtherWritableModule", "keystrand_vst3.vst3/Contents/x86_64-linux/keystrand_vst3.so",
                               fs::perms::others_write },
                    Weakness { "GroupWritableBinaryFolder", "keystrand_vst3.vst3/Contents/x86_64-linux",
                               fs::perms::group_write },
                    Weakness { "OtherWritableBundle", "keystrand_vst3.vst3", fs::perms::others_write },
                    Weakness { "GroupWritableInstallFolder", "", fs::perms::group_write }),
    [](const testing::TestParamInfo<Weakness>& info) { return std::string(info.param.mName); });

TEST(ModuleLocationTest, RefusesAModuleThatLeadsOutOfTheInstallFolder)
{
    InstalledLayout layout;
    // A complete layout with accepted modes, so the link is refused for where it leads and not for
    // its target's permissions.
    InstalledLayout elsewhere;
    const fs::path binaries = layout.ModuleFile().parent_path();
    // The file has to go first: create_symlink fails when the name is taken.
    KeystrandTest::RemoveTestPath(layout.ModuleFile());
    fs::create_symlink(elsewhere.ModuleFile(), layout.ModuleFile());
    const AAXBridge::ModuleLocation location = layout.Locate();
    EXPECT_TRUE(location.mPath.empty());
    EXPECT_NE(location.mRefusal.find("outside"), std::string::npos) << location.mRefusal;
}

TEST(ModuleLocationTest, RefusesAMissingModuleAndAnUnknownOwnFolder)
{
    InstalledLayout layout;
    KeystrandTest::RemoveTestPath(layout.ModuleFile());
    EXPECT_TRUE(layout.Locate().mPath.empty());
    EXPECT_NE(layout.Locate().mRefusal.find("no module"), std::string::npos);
    // An empty or relative own folder gives no fixed place to start from; a relative one would
    // depend on the current directory.
    EXPECT_TRUE(AAXBridge::LocateHostedModule({}, AAXBridge::kHostedModuleRelativePath,
                                              AAXBridge::kInstallFolderRelativePath)
                    .mPath.empty());
    EXPECT_TRUE(AAXBridge::LocateHostedModule("relative/folder", AAXBridge::kHostedModuleRelativePath,
                                              AAXBridge::kInstallFolderRelativePath)
                    .mPath.empty());
}

/** Which folders hold the module, and which one is taken: the bridge's own layout first, then
    the user's VST3 folder, then the system's. */
struct SearchCase
{
    const char* mName;
    bool mInOwnLayout;
    bool mInUserFolder;
    bool mInSystemFolder;
    bool mHomeKnown;
    int mChosen;  ///< 0 own layout, 1 user folder, 2 system folder, -1 none
    // How many candidates were tried and refused before the search ended. A user folder skipped
    // for lack of a home is not counted.
    size_t mRefused;
};

class ModuleSearchTest : public testing::TestWithParam<SearchCase>
{
};

TEST_P(ModuleSearchTest, TakesTheFirstFolderThatHoldsTheModule)
{
    const SearchCase& c = GetParam();
    // All three start out complete. Only the module file is removed below, so a folder without it
    // fails for that reason alone.
    InstalledLayout own, user, system;
    if (!c.mInOwnLayout)
        KeystrandTest::RemoveTestPath(own.ModuleFile());
    if (!c.mInUserFolder)
        KeystrandTest::RemoveTestPath(user.ModuleFile());
    if (!c.mInSystemFolder)
        KeystrandTest::RemoveTestPath(system.ModuleFile());

    // An empty path stands for an unknown home.
    const AAXBridge::ModuleLocation location =
        AAXBridge::SearchHostedModule(own.BridgeFolder(), c.mHomeKnown ? user.Root() : fs::path(), system.Root());

    const InstalledLayout* layouts[] = { &own, &user, &system };
    if (c.mChosen < 0)
        EXPECT_TRUE(location.mPath.empty());
    else
        EXPECT_EQ(location.mPath, fs::canonical(layouts[c.mChosen]->ModuleFile()));
    // Rebuilds the order of the search. Without a home the system folder moves up to second place:
    // in NoHomeSkipsTheUserFolder the list is own, system; the own layout is refused and the
    // system one taken, which makes one refusal.
    std::vector<fs::path> tried { own.ModuleFile() };
    if (c.mHomeKnown)
        tried.push_back(user.ModuleFile());
    tried.push_back(system.ModuleFile());
    // Keeps the loop inside both lists. In it, rfind with position 0 matches only at the start, so
    // each text must begin with the candidate's path followed by " (".
    ASSERT_EQ(location.mRefusedCandidates.size(), c.mRefused);
    // Each refusal names the candidate it tried, in the order tried.
    for (size_t i = 0; i < c.mRefused; ++i)
        EXPECT_EQ(location.mRefusedCandidates[i].rfind(tried[i].lexically_normal().string() + " (", 0), 0u)
            << location.mRefusedCandidates[i];
}

// The search stops at the first hit: with the module in the user and system folders, only the own
// layout is refused. With no module anywhere, all three are.
INSTANTIATE_TEST_SUITE_P(
    ModuleLocationTest, ModuleSearchTest,
    testing::Values(SearchCase { "OwnLayoutFirst", true, true, true, true, 0, 0 },
                    SearchCase { "UserFolderWhenTheLayoutHasNone", false, true, true, true, 1, 1 },
                    SearchCase { "SystemFolderLast", false, false, true, true, 2, 2 },
                    SearchCase { "NoHomeSkipsTheUserFolder", false, true, true, false, 2, 1 },
                    SearchCase { "NowhereLeavesNoPath", false, false, false, true, -1, 3 }),
    [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.mName); });

} // namespace
} // namespace KeystrandAaxTest
