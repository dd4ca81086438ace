/*
 * Makes temporary folders for the test process and keeps the deletes of single test paths inside
 * them. The two roots, the test home and the shared folder, are created on first use and held in
 * function-local statics. A delete passes from RemoveTestPath to RemoveInside, which throws
 * whatever reason DeleteRefusal gives. RemoveTestHome skips that check because it removes the
 * roots themselves, so it must come last. IsolateUserFolders has to run before code that reads the
 * variables it sets.
 */
#include "tests/support/TestEnvironment.h"

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>

namespace KeystrandTest
{

namespace
{
std::filesystem::path MakeFolder(const char* prefix)
{
    // mkdtemp overwrites the six X's in place, so it needs a writable string, and it creates the
    // folder with access for its owner only.
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    return pattern;
}

/** The shared folder, once MakeSharedTempFolder made it. */
std::filesystem::path& SharedHome()
{
    static std::filesystem::path home;
    return home;
}

// Both kinds of folder draw on one counter, so a repeated hint still gets a new name: "a-0", then
// "a-1".
std::atomic<int>& FolderCounter()
{
    static std::atomic<int> counter { 0 };
    return counter;
}

/** `path` without one trailing separator ("a/b/" names "a/b"); "/" stays. */
std::filesystem::path WithoutTrailingSeparator(const std::filesystem::path& path)
{
    return path.filename().empty() && path.has_relative_path() ? path.parent_path() : path;
}

/** The entry `path` names, its folder's links and ".." resolved, the entry itself not. */
std::filesystem::path ResolvedEntry(const std::filesystem::path& path)
{
    const std::filesystem::path entry = WithoutTrailingSeparator(path);
    // Only the parent is canonicalised: resolving the whole path would follow a final link and
    // delete its target.
    return std::filesystem::weakly_canonical(std::filesystem::absolute(entry).parent_path()) / entry.filename();
}
} // namespace

const std::filesystem::path& TestHome()
{
    static const std::filesystem::path home = MakeFolder("keystrand-test-");
    return home;
}

std::string DeleteRefusal(const std::filesystem::path& root, const std::filesystem::path& path)
{
    namespace fs = std::filesystem;
    if (path.empty())
        return "an empty path";
    if (root.empty() || !root.is_absolute())
        return "no absolute folder to stay in";
    // This check must come first, since the last name is never resolved: with root "/t", "/t/a/.."
    // would give "a/.." below and pass, though it names the root.
    const fs::path name = WithoutTrailingSeparator(path).filename();
    if (name.empty() || name == "." || name == "..")
        return "it names the root or ends in \".\" or \"..\"";
    // A link is removed, never what it names.
    const fs::path relative = ResolvedEntry(path).lexically_relative(fs::weakly_canonical(root));
    // With root "/t", "/t/a/b" gives "a/b" and passes, "/t" gives "." and "/t2" gives "../t2", so
    // a shared name prefix is not enough.
    if (relative.empty() || relative == "." || *relative.begin() == "..")
        return "not strictly inside " + root.string();
    return {};
}

std::uintmax_t RemoveInside(const std::filesystem::path& root, const std::filesystem::path& path)
{
    if (const std::string refusal = DeleteRefusal(root, path); !refusal.empty())
        throw std::logic_error("Refused to delete \"" + path.string() + "\": " + refusal);
    return std::filesystem::remove_all(ResolvedEntry(path));
}

std::uintmax_t RemoveTestPath(const std::filesystem::path& path)
{
    // A path that neither root accepts falls through to the test home, so the exception names that
    // root.
    if (const std::filesystem::path& shared = SharedHome(); !shared.empty() && DeleteRefusal(shared, path).empty())
        return RemoveInside(shared, path);
    return RemoveInside(TestHome(), path);
}

void RemoveTestHome()
{
    std::error_code ignored;
    std::filesystem::remove_all(TestHome(), ignored);
    if (!SharedHome().empty())
        std::filesystem::remove_all(SharedHome(), ignored);
}

std::filesystem::path MakeTempFolder(const char* hint)
{
    auto folder = TestHome() / "tmp" / (std::string(hint) + "-" + std::to_string(FolderCounter()++));
    RemoveTestPath(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::filesystem::path MakeSharedTempFolder(const char* hint)
{
    // The static initialiser runs once, even with several threads, and fills SharedHome() before
    // it is read below.
    static const bool made = [] {
        SharedHome() = MakeFolder("keystrand-test-shared-");
        // Widens the owner-only mode that mkdtemp gave.
        std::filesystem::permissions(SharedHome(), std::filesystem::perms(0755));
        return true;
    }();
    (void) made;
    auto folder = SharedHome() / (std::string(hint) + "-" + std::to_string(FolderCounter()++));
    RemoveTestPath(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void IsolateUserFolders()
{
    namespace fs = std::filesystem;
    const auto& home = TestHome();
    const struct { const char* name; const char* sub; } folders[] = {
        { "HOME", "" },
        { "XDG_DATA_HOME", ".local/share" },
        { "XDG_CONFIG_HOME", ".config" },
        { "XDG_CACHE_HOME", ".cache" },
        { "XDG_DOCUMENTS_DIR", "Documents" },
        { "XDG_DESKTOP_DIR", "Desktop" },
        { "XDG_RUNTIME_DIR", "run" },
    };
    for (const auto& f : folders)
    {
        auto path = home / f.sub;
        fs::create_directories(path);
        // The 1 replaces an inherited value; the 0 for the font path below keeps one.
        setenv(f.name, path.c_str(), 1);
    }
    unsetenv("KEYSTRAND_DATA_ROOT");
    if (const char* fonts = "/usr/share/fonts/truetype/dejavu"; fs::exists(fonts))
        setenv("JUCE_FONT_PATH", fonts, 0);
}

} // namespace KeystrandTest
