/*
 * Records the lstat metadata of a folder tree in a sorted map and reports how two such records
 * differ. A test copies the bundle, takes a snapshot, runs the module and then calls the check,
 * which takes the second snapshot itself and fails the test with one line per differing path. File
 * contents are not read: type, size, modification time and permission bits stand for them.
 */
#include "tests/module/BundleSnapshot.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <stdexcept>

namespace KeystrandTest
{

namespace fs = std::filesystem;

namespace
{

TreeEntry ReadEntry(const fs::path& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        throw std::runtime_error("cannot read " + path.string());
    TreeEntry entry;
    entry.type = S_ISDIR(status.st_mode) ? 'd' : S_ISREG(status.st_mode) ? 'f' : S_ISLNK(status.st_mode) ? 'l' : 'o';
    // A folder's own size is the file system's business: its entries are compared instead.
    entry.size = entry.type == 'd' ? 0 : static_cast<std::uintmax_t>(status.st_size);
    // The cast comes first so that the product is computed in 64 bits: 2 s and 5 ns give
    // 2000000005.
    entry.modified = std::int64_t(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    // The mask keeps the set-id and sticky bits with the rwx bits and drops the file type, which
    // has its own field.
    entry.mode = static_cast<unsigned>(status.st_mode & 07777);
    return entry;
}

std::string TypeName(char type)
{
    switch (type)
    {
        case 'd': return "folder";
        case 'f': return "file";
        case 'l': return "link";
        default: return "special file";
    }
}

std::string WhatChanged(const TreeEntry& before, const TreeEntry& after)
{
    std::string what;
    const auto add = [&what](const std::string& text) { what += (what.empty() ? "" : ", ") + text; };
    if (before.type != after.type)
        add(TypeName(before.type) + " became " + TypeName(after.type));
    if (before.size != after.size)
        add("size " + std::to_string(before.size) + " -> " + std::to_string(after.size) + " bytes");
    if (before.modified != after.modified)
        add(before.type == 'd' ? "modified (entries added or removed)" : "modified");
    if (before.mode != after.mode)
        add("mode changed");
    return what;
}

} // namespace

TreeSnapshot SnapshotTree(const fs::path& root)
{
    TreeSnapshot snapshot;
    snapshot["."] = ReadEntry(root);
    // By default the iterator does not descend into linked folders, so a link stays one entry and
    // cannot lead the walk out of the tree.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
        snapshot[fs::relative(it->path(), root).generic_string()] = ReadEntry(it->path());
    return snapshot;
}

std::string DescribeTreeChanges(const TreeSnapshot& before, const TreeSnapshot& after)
{
    std::string text;
    // A new file usually gives two lines, its own and one for its parent folder, whose
    // modification time moved.
    for (const auto& [path, entry] : after)
    {
        const auto old = before.find(path);
        if (old == before.end())
            text += "added: " + path + " (" + TypeName(entry.type)
                    + (entry.type == 'd' ? std::string() : ", " + std::to_string(entry.size) + " bytes") + ")\n";
        else if (!(old->second == entry))
            text += "changed: " + path + " (" + WhatChanged(old->second, entry) + ")\n";
    }
    for (const auto& [path, entry] : before)
        if (after.count(path) == 0)
            text += "removed: " + path + " (" + TypeName(entry.type) + ")\n";
    return text;
}

void ExpectBundleUnchanged(const TreeSnapshot& before, const fs::path& bundle, const std::string& what)
{
    const std::string changes = DescribeTreeChanges(before, SnapshotTree(bundle));
    EXPECT_TRUE(changes.empty()) << what << " changed the bundle " << bundle.string() << ":\n" << changes;
}

fs::path CopyBuiltBundle(const fs::path& bundle, const fs::path& folder)
{
    fs::path source = bundle;
    // A path ending in a slash has an empty filename: "out/K/" becomes "out/K" here, or the copy
    // would land in `folder` itself.
    if (!source.has_filename())
        source = source.parent_path();
    const fs::path copy = folder / source.filename();
    constexpr auto kRecursive = fs::copy_options::recursive | fs::copy_options::copy_symlinks;
    // fs::copy creates just the last folder of its target, so Contents has to exist first.
    fs::create_directories(copy / "Contents");
    fs::copy(source / "Contents" / "x86_64-linux", copy / "Contents" / "x86_64-linux", kRecursive);
    fs::copy(fs::path(KEYSTRAND_SOURCE_DIR) / "resources", copy / "Contents" / "Resources", kRecursive);
    return copy;
}

} // namespace KeystrandTest
