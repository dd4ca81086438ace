#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace KeystrandTest
{

/** The temporary folder that stands for HOME and the XDG folders of this test process. */
const std::filesystem::path& TestHome();

/** A fresh, empty folder under TestHome(), removed again at the end of the process. */
std::filesystem::path MakeTempFolder(const char* hint);

/** A fresh folder every user may traverse (the test home is private to its user), under a
    second folder of this process, 0755, removed at the end of the process too. */
std::filesystem::path MakeSharedTempFolder(const char* hint);

/** Why `path` may not be removed as an entry of `root`; empty when it may: it lies strictly inside
    `root` once the links and ".." of its folder are resolved (the entry itself, a link, stands
    for itself, not for what it names; one trailing separator is ignored). Empty paths, "/",
    `root` itself, paths outside it and paths ending in "." or ".." are refused. Looks at the file system, changes nothing. */
std::string DeleteRefusal(const std::filesystem::path& root, const std::filesystem::path& path);

/** Removes `path` (a file, a link or a whole tree) when DeleteRefusal allows it; otherwise
    throws a std::logic_error naming it, so the test that asked fails. Answers how many entries
    went. */
std::uintmax_t RemoveInside(const std::filesystem::path& root, const std::filesystem::path& path);

/** The one delete of the tests: RemoveInside(TestHome(), path), or inside the shared folder of
    MakeSharedTempFolder once there is one. A test removes only what it made, in its own folder. */
std::uintmax_t RemoveTestPath(const std::filesystem::path& path);

/** Removes TestHome() (and the shared folder) itself, at the very end of the process; errors
    are ignored. */
void RemoveTestHome();

/** Points HOME and the XDG folders at TestHome(), so no test reads or writes the developer's
    own files. Called once at the start of the process. */
void IsolateUserFolders();

} // namespace KeystrandTest
