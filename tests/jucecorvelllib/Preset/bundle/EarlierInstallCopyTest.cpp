// What an earlier install wrote into the bundle's preset folder is copied to the data root once,
// and the bundle is never changed.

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
using BundleTest::ReadAll;
using BundleTest::ScopedLogCapture;
using BundleTest::WriteAll;
namespace fs = std::filesystem;

/** A file an earlier install left, relative to the preset folder, and whether it is copied. */
struct LeftFile
{
    // Relative, with forward slashes; it is appended to the bundled folder and to the writable one
    // alike.
    const char* path;
    bool copied;
};

// One table drives both sides: SetUp writes every file in it, and the tests read the flag to know
// what must turn up in the data root. A new row is therefore created and checked without further
// code.
constexpr LeftFile kLeftFiles[] = {
    { "db.db3", true },
    { "db.db3-wal", true },
    { "Shared/Tags/Favourites.json", true },
    { "Shared/Tags/Live.json", true },
    { "FactoryEdit/Keystrand/Factory/Bank/Soft.info", true },
    { "Keystrand/Playlists/Gig/Gig.json", true },
    { "Keystrand/Playlists/Gig/Song/0f6e/Soft", true },
    // Presets stay where they are: the bundle's preset folder is read as it is.
    { "Keystrand/Factory/Bank/Soft", false },
    { "Keystrand/User/Mine/Warm", false },
};

class EarlierInstallCopyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The extra "Contents" level lets the tests watch the parent of the preset folder, so a
        // file written beside that folder is noticed too.
        mBundled = KeystrandTest::MakeTempFolder("bundle") / "Contents" / "preset";
        // Just the parent exists at this point. The copy has to create "Presets" itself, and a
        // test can tell from its absence that nothing was done.
        mWritable = KeystrandTest::MakeTempFolder("data") / "Presets";
        // Each file contains its own path, so a file copied to the wrong place shows up by its
        // content.
        for (const LeftFile& file : kLeftFiles)
            WriteAll(mBundled / file.path, std::string("earlier ") + file.path);
    }

    /** Every entry below the writable root, relative. */
    std::vector<std::string> WritableEntries() const
    {
        // The iterator throws when the folder is missing, so call this after a copy that has
        // created it.
        std::vector<std::string> names;
        // The generic form has forward slashes on every platform, which the search for "/." in the
        // first test relies on.
        for (const auto& entry : fs::recursive_directory_iterator(mWritable))
            names.push_back(fs::relative(entry.path(), mWritable).generic_string());
        return names;
    }

    fs::path mBundled;
    fs::path mWritable;
};

TEST_F(EarlierInstallCopyTest, CopiesTheUsersDataAndLeavesTheBundleAsItWas)
{
    const auto before = KeystrandTest::FolderSnapshot::Take(mBundled.parent_path());
    {
        // The read-only tree covers just the copy. The block ends its lifetime, and that of the
        // log capture, before the bundle is compared with its first snapshot.
        KeystrandTest::ScopedReadOnlyTree readOnly(mBundled.parent_path());
        ScopedLogCapture log;
        CopyEarlierInstallPresetData(mBundled, mWritable);
        EXPECT_TRUE(log.HasLine("description", "info",
                                "[CONF] Copied from an earlier install: " + (mBundled / "db.db3").string()));
    }
    for (const LeftFile& file : kLeftFiles)
    {
        // Compared with the flag and not just checked for true, so a preset that was copied by
        // mistake fails as well.
        EXPECT_EQ(fs::exists(mWritable / file.path), file.copied) << file.path;
        if (file.copied)
        {
            EXPECT_EQ(ReadAll(mWritable / file.path), std::string("earlier ") + file.path) << file.path;
        }
    }
    // No half copy or staging name is left behind.
    for (const std::string& name : WritableEntries())
        EXPECT_TRUE(name.find("/.") == std::string::npos && name.front() != '.') << name;
    EXPECT_EQ(KeystrandTest::FolderSnapshot::Take(mBundled.parent_path()), before);
}

TEST_F(EarlierInstallCopyTest, CopiesOnceAndNeverReplacesWhatTheDataRootHolds)
{
    CopyEarlierInstallPresetData(mBundled, mWritable);
    // Every copied file gets new content, so a second copy that wrote over any of them would bring
    // "earlier " back.
    for (const LeftFile& file : kLeftFiles)
        if (file.copied)
            WriteAll(mWritable / file.path, std::string("user's ") + file.path);
    // The source now differs from the first run, which rules out a copy that replaces files
    // whenever the bundle has changed.
    WriteAll(mBundled / "db.db3", "changed in the bundle");
    WriteAll(mBundled / "Shared/Tags/New.json", "new tag");

    CopyEarlierInstallPresetData(mBundled, mWritable);
    for (const LeftFile& file : kLeftFiles)
        if (file.copied)
        {
            EXPECT_EQ(ReadAll(mWritable / file.path), std::string("user's ") + file.path) << file.path;
        }
    EXPECT_FALSE(fs::exists(mWritable / "Shared/Tags/New.json")) << "the tags folder is copied once, as a whole";
}

TEST_F(EarlierInstallCopyTest, EachItemIsCopiedOnlyWhileTheDataRootHasNone)
{
    struct Case
    {
        const char* present;                ///< what the data root already holds
        std::vector<const char*> untouched; ///< files that stay the data root's own
        std::vector<const char*> copied;
        std::vector<const char*> notCopied;
    };
    // One row for each unit that is copied as a whole: the database with its log, the tags, the
    // playlists and the edited factory data. A single file already present blocks its own unit and
    // leaves the others to be copied. In the playlists row the data root has no database, so the
    // earlier log does arrive.
    const Case cases[] = {
        // The own database keeps its own log: the earlier one is not put beside it.
        { "db.db3", { "db.db3" }, { "Shared/Tags/Live.json", "Keystrand/Playlists/Gig/Gig.json" }, { "db.db3-wal" } },
        { "Shared/Tags/Mine.json",
          { "Shared/Tags/Mine.json" },
          { "db.db3", "FactoryEdit/Keystrand/Factory/Bank/Soft.info" },
          { "Shared/Tags/Live.json" } },
        // A playlists folder the user has is not merged with the earlier one.
        { "Keystrand/Playlists/Other/Other.json",
          { "Keystrand/Playlists/Other/Other.json" },
          { "db.db3-wal", "Shared/Tags/Live.json" },
          { "Keystrand/Playlists/Gig/Gig.json" } },
        { "FactoryEdit/Keystrand/Factory/Bank/Warm.info",
          { "FactoryEdit/Keystrand/Factory/Bank/Warm.info" },
          { "db.db3" },
          { "FactoryEdit/Keystrand/Factory/Bank/Soft.info" } },
    };
    for (const Case& c : cases)
    {
        // Every row starts from an empty data root. Otherwise the units copied for the previous
        // row would count as already present, and nothing more would be copied.
        KeystrandTest::RemoveTestPath(mWritable);
        WriteAll(mWritable / c.present, "own");
        CopyEarlierInstallPresetData(mBundled, mWritable);
        for (const char* path : c.untouched)
            EXPECT_EQ(ReadAll(mWritable / path), "own") << c.present;
        for (const char* path : c.copied)
            EXPECT_EQ(ReadAll(mWritable / path), std::string("earlier ") + path) << c.present << ": " << path;
        for (const char* path : c.notCopied)
            EXPECT_FALSE(fs::exists(mWritable / path)) << c.present << ": " << path;
    }
}

TEST_F(EarlierInstallCopyTest, NothingHappensWithoutEitherFolder)
{
    const fs::path missing = KeystrandTest::MakeTempFolder("missing") / "preset";
    CopyEarlierInstallPresetData(missing, mWritable);
    CopyEarlierInstallPresetData({}, mWritable);
    CopyEarlierInstallPresetData(mBundled, {});
    // Not even an empty folder may be created when there is nothing to copy, or a later look at
    // the data root would find one.
    EXPECT_FALSE(fs::exists(mWritable));
}

TEST_F(EarlierInstallCopyTest, LinksInTheBundleAreNotFollowed)
{
    const fs::path outside = KeystrandTest::MakeTempFolder("outside");
    WriteAll(outside / "secret", "not the bundle's");
    // SetUp made this a real folder, and a link can't be created under a name that is taken.
    KeystrandTest::RemoveTestPath(mBundled / "Shared/Tags");
    fs::create_directory_symlink(outside, mBundled / "Shared/Tags");
    // This link sits inside a real folder, unlike the one above, which takes the place of a whole
    // unit. Here the rest of the folder must still be copied.
    fs::create_symlink(outside / "secret", mBundled / "Keystrand/Playlists/Gig/linked");
    CopyEarlierInstallPresetData(mBundled, mWritable);
    // symlink_status looks at the link itself. A plain exists would follow it and report a copied
    // link with a missing target as absent.
    EXPECT_FALSE(fs::exists(fs::symlink_status(mWritable / "Shared/Tags")));
    EXPECT_TRUE(fs::exists(mWritable / "Keystrand/Playlists/Gig/Gig.json"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(mWritable / "Keystrand/Playlists/Gig/linked")));
}

} // namespace
