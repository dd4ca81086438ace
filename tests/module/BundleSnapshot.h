#pragma once

/** What the bundle tests compare: a copy of a built bundle that nothing else touches, and the
    state of every entry of a folder tree, so that a run that wrote, replaced, removed or touched
    anything inside the bundle is caught and named.
    @code
    const fs::path bundle = CopyBuiltBundle(KEYSTRAND_MODULE_BUNDLE, MakeTempFolder("bundle"));
    const TreeSnapshot before = SnapshotTree(bundle);
    ...                                              // run the module from `bundle`
    ExpectBundleUnchanged(before, bundle, "the session");
    @endcode
*/

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace KeystrandTest
{

/** One entry of a tree as lstat sees it (links are not followed). */
struct TreeEntry
{
    char type = '?';                ///< 'd' folder, 'f' file, 'l' link, 'o' anything else
    std::uintmax_t size = 0;        ///< bytes of a file or a link's target text; 0 for a folder
    std::int64_t modified = 0;      ///< modification time, nanoseconds since the epoch
    unsigned mode = 0;              ///< permission bits
    bool operator==(const TreeEntry&) const = default;
};

/** Every entry below a folder and the folder itself ("."), by generic relative path. */
using TreeSnapshot = std::map<std::string, TreeEntry>;

TreeSnapshot SnapshotTree(const std::filesystem::path& root);

/** The differences, one line each: "added: <path> (<type>, <size> bytes)", "changed: <path>
    (what changed)", "removed: <path>"; empty when both are the same. */
std::string DescribeTreeChanges(const TreeSnapshot& before, const TreeSnapshot& after);

/** Fails the test unless `bundle` is as `before` found it; the message names `what` ran and
    lists every change. */
void ExpectBundleUnchanged(const TreeSnapshot& before, const std::filesystem::path& bundle, const std::string& what);

/** A copy of the built bundle `bundle` in the existing folder `folder`, as the build makes it:
    its libraries folder, and the repository's resources as its Resources (the build tree's
    bundle also holds whatever earlier runs left in it). The copy's path, with the same name. */
std::filesystem::path CopyBuiltBundle(const std::filesystem::path& bundle, const std::filesystem::path& folder);

} // namespace KeystrandTest
