#pragma once

/** Path helpers: where this module and its host live, splitting paths into folder, name and
    extension, the user's known folders, and thread names.

    Paths are UTF-8 and use "/" as their only separator.
*/

#include "platform/win/WinServices.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace Corvell
{

using Platform::KnownFolder;

/** Full path of the module that contains this code (the plug-in, or the test program that
    links it statically), made absolute when the module was loaded; empty on failure. */
std::string GetDyLibFullPath();

/** Full path of the host process's executable; empty on failure. */
std::string GetHostFullPath();

/** The folder part of `path` without a final separator: trailing "/" are dropped first, then
    everything before the last "/" is kept ("" when there is none, or for "/" itself). */
std::string GetFolderPath(std::string_view path);

/** The part after the last "/" (the whole string when there is none). */
std::string GetFileName(std::string_view path);

/** `path` without its extension; unchanged when the last "." is not in the last component. */
std::string RemoveExtension(std::string_view path);

/** The extension, dot included; empty when the last component has no ".". */
std::string GetExtension(std::string_view path);

/** The path of a known folder, without a trailing separator; false when there is none. */
bool GetKnownFolderPath(KnownFolder folderId, std::string& out);

/** The folder separator as a string ("/"). */
const std::string& BackslashString();

/** Whether this module is the GUI library's own test program. */
bool IsLibraryTestHost();

/** Whether this module is the plug-in library's own test program. */
bool IsWrapperTestHost();

/** Names the calling thread for debuggers and profilers (UTF-8, cut to 15 bytes). */
void SetCurrentThreadName(std::string_view name);

/** UTF-8 text to a file-system path. */
std::filesystem::path Utf8ToPath(const std::string& text);

/** The UTF-8 text of a path with every backslash turned into a forward slash (stored files
    may hold either separator). */
std::string ToGenericPath(const std::filesystem::path& path);

/** Lexical normalization: drops "." elements and empty ones, folds "name/.." pairs and keeps
    leading ".." elements. The file system is not consulted. */
std::filesystem::path NormalizePath(const std::filesystem::path& path);

/** The path the kernel reaches, resolved element by element: every existing link is followed,
    also one that stands after a folded "..", and a missing element starts a rest that is
    folded as if it were created ("<existing>/missing/../../x" is the existing folder's parent
    / "x"; "<existing>/missing/../link/x" is the link's target / "x"). A relative path is only
    normalized: nothing resolves against the current directory. Never throws; where the kernel
    reaches nothing (an element after a file, a link loop, an element that cannot be looked
    at) the part resolved so far is followed by the normalized rest. */
std::filesystem::path WeaklyCanonical(const std::filesystem::path& path);

/** Whether `path` lies inside `root` (or is it), comparing whole path elements of both
    weakly canonical forms. False when either is relative or empty, for a root of "/", and when
    the kernel reaches nothing through either (an element after a file, a link loop). */
bool IsPathInside(const std::filesystem::path& path, const std::filesystem::path& root);

/** Why the tree at `path` may not be removed or replaced as a whole, "" when it may. The path
    is resolved first (links and ".." of its folder part; a final link stays the link itself), the
    root wholly. Refused: an empty or relative path or root, one the kernel reaches nothing
    through (an element after a file, a link loop), a root of "/", "/" itself, the home
    folder, the data root and its known folders (or a folder holding any of them), and every path
    not strictly inside `root`: the root itself is refused too. */
std::string GetTreeRefusal(const std::filesystem::path& path, const std::filesystem::path& root);

/** The one way the product removes a tree: `path` with everything below it, when
    GetTreeRefusal allows it. A refusal is logged and gives false with `error` set to
    "operation not permitted". True when nothing is left at the path (it was absent or is gone). */
bool RemoveTree(const std::filesystem::path& path, const std::filesystem::path& root, std::error_code& error);

/** The one way the product moves a tree onto a place that may hold one: renames `from` to `to`
    when GetTreeRefusal allows both below `root`. A refusal is logged and gives false with
    `error` set; a failed rename gives false with its error. */
bool MoveTree(const std::filesystem::path& from, const std::filesystem::path& to, const std::filesystem::path& root,
              std::error_code& error);

/** Whether `path`'s lexically normalized form is relative and does not climb out with "..". */
bool IsContainedRelativePath(const std::filesystem::path& path);

/** The file to read of one the module writes at `path`: `path` once it exists; until then
    `earlierPath` when that file exists (where an earlier install wrote it, so its content is
    not lost); else `path`. An empty `earlierPath` gives `path`. */
std::string FileToRead(const std::string& path, const std::string& earlierPath);

/** The extension of `path` with its dot, lower-cased byte by byte. */
std::string GetLowerExtension(const std::filesystem::path& path);

/** Whether the elements of `part` ("Factory/Drums") occur as consecutive whole elements of
    `path`, both lexically normalized: "Loops" is in "/a/Loops/x.wav" but not in
    "/a/MyLoops/x.wav". An empty `part` or `path` matches nothing. */
bool ContainsPathElements(const std::filesystem::path& path, const std::filesystem::path& part);

} // namespace Corvell
