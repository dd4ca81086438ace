/*
 * Builds a temporary install tree for each fixture test, hands its module path and data root to a
 * Resources object, and checks where files, shared folders and libraries are found. A lookup tries
 * the override folder first, then the resources folder, then folders around the module, and the
 * data root after them. Several tests put the same file in two places and use the returned folder
 * to see which one won. The tests outside the fixture use fixed layouts, plain path strings or the
 * environment of the process.
 */
#include "basictools/resources/Resources.h"

#include "basictools/resources/Paths.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <stdexcept>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// Makes the parent folders too, so a test can name a deep path in one call.
void Touch(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

// Restores the current directory at the end of a test that moves into a folder.
struct ScopedCurrentDirectory
{
    // The initialiser reads the old folder before the body moves away from it. The destructor goes
    // back even when a failed assertion leaves the test early.
    explicit ScopedCurrentDirectory(const fs::path& folder) : previous(fs::current_path()) { fs::current_path(folder); }
    ~ScopedCurrentDirectory() { fs::current_path(previous); }
    fs::path previous;
};

/** A module installed at <root>/install/plugin/bin/keystrand.so with a data root beside it. */
class ResourcesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        mRoot = KeystrandTest::MakeTempFolder("resources");
        mModule = mRoot / "install" / "plugin" / "bin" / "keystrand.so";
        mDataRoot = mRoot / "data-root";
        fs::create_directories(mModule.parent_path());
        fs::create_directories(mDataRoot);
        // The module file itself is not created, only its folder, so the tests rest on its path
        // alone. The data root is passed with a trailing slash, and GetDataRoot is expected to
        // return it without one.
        mResources = std::make_unique<Corvell::Resources>(Corvell::Resources::Layout { mModule.string(), mDataRoot.string() + "/" });
    }

    // Entries of the search list end in a slash, which fs::path::string() does not add.
    std::string Folder(const fs::path& path) const { return path.string() + "/"; }

    fs::path mRoot, mModule, mDataRoot;
    std::unique_ptr<Corvell::Resources> mResources;
};

TEST_F(ResourcesTest, SearchListHoldsOnlyAbsoluteFoldersInOrder)
{
    const fs::path bin = mModule.parent_path();
    const fs::path plugin = bin.parent_path();
    const fs::path install = plugin.parent_path();
    // The list starts at the module's own folder, climbs to plugin and then to install, and ends
    // with the data root, so a file shipped with the module wins over one in the data root. The
    // names resources and Resources are separate entries because they can be two different folders
    // on a case-sensitive file system.
    const std::vector<std::string> expected = {
        Folder(bin),
        Folder(bin / "resources"),
        Folder(plugin / "resources"),
        Folder(plugin / "Resources"),
        Folder(plugin),
        Folder(install / "data" / "resources"),
        Folder(mDataRoot),
        Folder(mDataRoot / "resources"),
    };
    EXPECT_EQ(mResources->GetSearchList(), expected);
    EXPECT_EQ(mResources->GetDataRoot(), mDataRoot.string());
    // The product name is the module's file name without its extension: keystrand.so gives
    // keystrand.
    EXPECT_EQ(mResources->GetProductName(), "keystrand");
}

TEST_F(ResourcesTest, FindsFileNextToModuleBeforeDataRoot)
{
    Touch(mModule.parent_path() / "both.xml");
    Touch(mDataRoot / "both.xml");
    Touch(mDataRoot / "resources" / "gui" / "only.xml");

    std::string folder;
    ASSERT_TRUE(mResources->FindFile("both.xml", folder, true));
    EXPECT_EQ(folder, Folder(mModule.parent_path()));
    ASSERT_TRUE(mResources->FindFile("gui/only.xml", folder, true));
    // The returned folder is the list entry and not the folder of the file: gui stays part of the
    // name, so folder plus name gives the full path.
    EXPECT_EQ(folder, Folder(mDataRoot / "resources"));
}

TEST_F(ResourcesTest, ResourcesFolderIsTestedFirst)
{
    const fs::path gui = mRoot / "gui";
    Touch(gui / "both.xml");
    Touch(mModule.parent_path() / "both.xml");
    mResources->SetResourcesFolder(gui.string());

    std::string folder;
    ASSERT_TRUE(mResources->FindFile("both.xml", folder, false));
    EXPECT_EQ(folder, Folder(gui));
}

TEST_F(ResourcesTest, TheOverrideFolderIsTestedBeforeTheResourcesFolderUntilSwitchedOff)
{
    const fs::path gui = mRoot / "gui";
    const fs::path copies = mDataRoot / "copies";
    Touch(gui / "both.xml");
    Touch(gui / "gui-only.xml");
    Touch(copies / "both.xml");
    mResources->SetResourcesFolder(gui.string());
    mResources->SetOverrideFolder(copies.string());
    EXPECT_EQ(mResources->GetOverrideFolder(), Folder(copies));

    std::string folder;
    ASSERT_TRUE(mResources->FindFile("both.xml", folder, false));
    EXPECT_EQ(folder, Folder(copies));
    ASSERT_TRUE(mResources->FindFile("gui-only.xml", folder, false));
    EXPECT_EQ(folder, Folder(gui));
    EXPECT_EQ(mResources->GetResourcesFolder(), Folder(gui)) << "the resources folder stays";

    mResources->SetOverrideFolder("relative/copies");
    EXPECT_EQ(mResources->GetOverrideFolder(), Folder(copies)) << "a relative folder is refused";
    // An empty string switches the override off, unlike a relative folder, which leaves the last
    // accepted one in force.
    mResources->SetOverrideFolder("");
    ASSERT_TRUE(mResources->FindFile("both.xml", folder, false));
    EXPECT_EQ(folder, Folder(gui));
}

TEST_F(ResourcesTest, PreferencesLiveInAFolderOfTheDataRoot)
{
    EXPECT_EQ(mResources->GetPreferencesFolder(), (mDataRoot / "preferences").string());
    const Corvell::Resources rootless(Corvell::Resources::Layout { mModule.string(), "" });
    // Without a data root the answer is empty. A bare "preferences" would be a relative path and
    // depend on the current directory.
    EXPECT_EQ(rootless.GetPreferencesFolder(), "");
}

TEST_F(ResourcesTest, AbsolutePathNeverConsultsSearchList)
{
    const fs::path file = mRoot / "elsewhere" / "abs.xml";
    Touch(file);
    std::string folder = "unchanged";
    ASSERT_TRUE(mResources->FindFile(file.string(), folder, true));
    // An absolute name is complete in itself, so the folder is emptied and folder plus name still
    // gives the right path.
    EXPECT_EQ(folder, "");

    // A file of the same name is put beside the module, where a fallback to the search list would
    // find it. The lookup must fail all the same, and it empties the folder even then, whereas a
    // relative name that is not found leaves it as it was.
    Touch(mModule.parent_path() / "x.xml");
    folder = "unchanged";
    EXPECT_FALSE(mResources->FindFile((mRoot / "missing" / "x.xml").string(), folder, true));
    EXPECT_EQ(folder, "");
}

TEST_F(ResourcesTest, MissingFileLeavesFolderUnchanged)
{
    std::string folder = "unchanged";
    EXPECT_FALSE(mResources->FindFile("nowhere.xml", folder, false));
    EXPECT_EQ(folder, "unchanged");
}

TEST_F(ResourcesTest, NeverLooksInCurrentDirectory)
{
    const fs::path cwd = mRoot / "cwd";
    Touch(cwd / "here.xml");
    Touch(cwd / "lib" / "engine.so");
    // From here on both files can be reached by relative paths, so a lookup that tried the current
    // directory would succeed and fail the test.
    ScopedCurrentDirectory inside(cwd);

    std::string folder;
    EXPECT_FALSE(mResources->FindFile("here.xml", folder, false));
    EXPECT_FALSE(mResources->FindFile("./here.xml", folder, false));
    EXPECT_THROW(mResources->LocateSharedSubFolder("engine"), std::runtime_error);
    for (const auto& entry : mResources->GetSearchList())
        EXPECT_EQ(entry.front(), '/') << entry;
}

TEST_F(ResourcesTest, AddedPathMovesToFrontOnce)
{
    const fs::path gui = mRoot / "gui";
    mResources->AddNewResourcesPath(gui.string());
    mResources->AddNewResourcesPath(gui.string() + "/");
    const std::string dataEntry = Folder(mDataRoot);
    mResources->AddNewResourcesPath(mDataRoot.string());

    const auto list = mResources->GetSearchList();
    // The default list has eight entries. The gui folder is added once, as the form with a
    // trailing slash counts as the same folder, and the data root only moves to the front: 8 + 1 =
    // 9.
    EXPECT_EQ(list.size(), 9u);
    EXPECT_EQ(list[0], dataEntry);
    EXPECT_EQ(list[1], Folder(gui));
    EXPECT_EQ(std::count(list.begin(), list.end(), dataEntry), 1);
    // The folder added last also becomes the resources folder.
    EXPECT_EQ(mResources->GetResourcesFolder(), dataEntry);
}

TEST_F(ResourcesTest, RelativeFoldersAreRefused)
{
    mResources->AddNewResourcesPath("relative/gui");
    mResources->SetResourcesFolder("other");
    // Eight is the size of the default list, so neither call has added an entry.
    EXPECT_EQ(mResources->GetSearchList().size(), 8u);
    EXPECT_EQ(mResources->GetResourcesFolder(), "");
}

TEST_F(ResourcesTest, SetResourcesFolderAppendsSeparator)
{
    mResources->SetResourcesFolder("/some/folder");
    EXPECT_EQ(mResources->GetResourcesFolder(), "/some/folder/");
    mResources->SetResourcesFolder("/some/folder/");
    EXPECT_EQ(mResources->GetResourcesFolder(), "/some/folder/");
}

TEST_F(ResourcesTest, SharedFolderPrefersWorkingCopy)
{
    // The inner block checks the message and throws again, so that EXPECT_THROW can still check
    // the type.
    EXPECT_THROW(
        {
            try
            {
                mResources->LocateSharedFolder();
            }
            catch (const std::runtime_error& e)
            {
                EXPECT_STREQ(e.what(), "ERROR : unable to find Shared folder");
                throw;
            }
        },
        std::runtime_error);

    fs::create_directories(mDataRoot / "Shared");
    EXPECT_EQ(mResources->LocateSharedFolder(), Folder(mDataRoot / "Shared"));
    // Paths are compared as text here, so the doubled slash after Shared is part of the expected
    // result.
    EXPECT_EQ(mResources->LocateImagesPacksFolder(), Folder(mDataRoot / "Shared") + "/images/zy8_images/packs");

    const fs::path workingCopy = mRoot / "install" / "data" / "Shared";
    fs::create_directories(workingCopy);
    // The folder in the data root still exists, so this shows that the one under install/data
    // comes first and not merely that it is found.
    EXPECT_EQ(mResources->LocateSharedFolder(), Folder(workingCopy));
}

TEST_F(ResourcesTest, ThePacksFolderIsMadeUnderTheDataRootOfAFreshInstall)
{
    // No shared folder exists yet, so the whole chain down to packs has to be created.
    // LocateSharedFolder throws in the same situation.
    const std::string packs = mResources->LocateOrMakeImagesPacksFolder();
    EXPECT_EQ(packs, Folder(mDataRoot / "Shared") + "/images/zy8_images/packs");
    EXPECT_TRUE(fs::is_directory(packs));
    EXPECT_EQ(mResources->LocateImagesPacksFolder(), packs) << "the readers find what was made";

    // A shared folder that exists is the one written to.
    const fs::path workingCopy = mRoot / "install" / "data" / "Shared";
    fs::create_directories(workingCopy);
    EXPECT_EQ(mResources->LocateOrMakeImagesPacksFolder(), Folder(workingCopy) + "/images/zy8_images/packs");
    EXPECT_TRUE(fs::is_directory(workingCopy / "images" / "zy8_images" / "packs"));
}

TEST_F(ResourcesTest, SharedLibraryFoundUnderDataRoot)
{
    Touch(mDataRoot / "Shared" / "lib" / "engine.so");
    EXPECT_EQ(mResources->LocateSharedSubFolder("engine"), (mDataRoot / "Shared" / "lib").string());
    EXPECT_EQ(mResources->LocateSharedLibrary("engine"), (mDataRoot / "Shared" / "lib" / "engine.so").string());
}

TEST_F(ResourcesTest, SharedLibraryBesideResourcesFolderComesFirst)
{
    const fs::path resources = mRoot / "install" / "resources";
    // The resources folder must exist on disk, because the system can resolve a path through
    // resources/.. only if that folder is there.
    fs::create_directories(resources);
    Touch(mRoot / "install" / "Shared" / "lib" / "engine.so");
    Touch(mDataRoot / "Shared" / "lib" / "engine.so");
    mResources->SetResourcesFolder(resources.string());

    // The result keeps its unresolved form: install/resources/../Shared/lib, which leads to
    // install/Shared/lib. The copy in the data root is present too and must lose.
    EXPECT_EQ(mResources->LocateSharedSubFolder("engine"), Folder(resources) + "../Shared/lib");
}

TEST_F(ResourcesTest, MissingSharedLibraryThrowsWithName)
{
    try
    {
        mResources->LocateSharedSubFolder("absent");
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "ERROR : unable to find absent folder");
    }
}

TEST(ResourcesProduct, PatcheryThreeUsesPatcheryFour)
{
    // The file name alone would give Patchery 3; this module is mapped to another product name.
    Corvell::Resources resources(Corvell::Resources::Layout { "/opt/x/Patchery 3.so", "/data" });
    EXPECT_EQ(resources.GetProductName(), "Patchery 4");
}

TEST(ResourcesProduct, UnknownModuleGivesEmptyNameAndDataRootEntriesOnly)
{
    Corvell::Resources resources(Corvell::Resources::Layout { "", "/data" });
    EXPECT_EQ(resources.GetProductName(), "");
    // With no module path, the entries derived from it are left out entirely, so that no relative
    // or root folder slips into the list.
    EXPECT_EQ(resources.GetSearchList(), (std::vector<std::string> { "/data/", "/data/resources/" }));
}

TEST(ResourcesSingleton, UsesTheProcessDataRoot)
{
    // The expected path is built from XDG_DATA_HOME, which has to be set before the test program
    // asks for the instance.
    EXPECT_EQ(Corvell::Resources::GetInstance()->GetDataRoot(),
              std::string(std::getenv("XDG_DATA_HOME")) + "/Corvell/Keystrand");
    EXPECT_EQ(Corvell::Resources::GetInstance()->GetModulePath(), Corvell::GetDyLibFullPath());
}

struct DataFolderCase
{
    const char* name;
    std::string path;
    bool expected;
    std::string folder;
};

class FindDataFolder : public testing::TestWithParam<DataFolderCase>
{
};

// The answer is true only if the file lies directly in a folder named exactly data, and the output
// is then the parent of that folder: /p/data/file.xml gives /p. Otherwise the output is the file's
// own folder, as /p/res for /p/res/file.xml. It is written in both cases, so the starting value
// "unset" must never remain.
TEST_P(FindDataFolder, StepsAboveDataFolder)
{
    const auto& c = GetParam();
    std::string out = "unset";
    EXPECT_EQ(Corvell::Resources::FindDataFolder(c.path, out), c.expected);
    EXPECT_EQ(out, c.folder);
}

INSTANTIATE_TEST_SUITE_P(Cases, FindDataFolder,
                         testing::Values(DataFolderCase { "InsideData", "/p/data/file.xml", true, "/p" },
                                         DataFolderCase { "ElsewhereKeepsFolder", "/p/res/file.xml", false, "/p/res" },
                                         DataFolderCase { "CaseMatters", "/p/Data/file.xml", false, "/p/Data" },
                                         DataFolderCase { "SuffixIsNotData", "/p/mydata/f", false, "/p/mydata" }),
                         [](const testing::TestParamInfo<DataFolderCase>& info) { return std::string(info.param.name); });

TEST(ResourcesDataRoot, ARootOfTheFileSystemIsRefusedWithAnErrorAndTheDefaultUsed)
{
    // The capture starts before the object is built, because the refusal is logged during
    // construction.
    KeystrandTest::LogCapture log { "description error" };
    setenv("KEYSTRAND_DATA_ROOT", "/", 1);
    const Corvell::Resources resources;
    // Cleared straight after construction, so that later tests in this process do not see the
    // refused value.
    unsetenv("KEYSTRAND_DATA_ROOT");
    EXPECT_EQ(resources.GetDataRoot(), std::string(std::getenv("XDG_DATA_HOME")) + "/Corvell/Keystrand");
    EXPECT_TRUE(log.HasLine("description", "error", "Data root refused, the default is used: KEYSTRAND_DATA_ROOT"))
        << log.AllLines();
}

} // namespace
