#pragma once

/** Where console sockets live: a private folder of the user's runtime folder,
    "$XDG_RUNTIME_DIR/keystrand" (mode 0700), one socket per instance inside it.

    The folder is checked with lstat before every use: it must be a real folder (no link),
    owned by us and closed to everybody else. Shared by the server and the client tool, so it
    logs nothing: failures come back as text.
*/

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::IPC
{

/** The folder, created when missing; nothing (and `error` set) when it is unsafe or cannot be
    made. Without XDG_RUNTIME_DIR the folder is "/tmp/keystrand-<uid>", under the same checks. */
std::optional<std::filesystem::path> GetConsoleSocketFolder(std::string& error, bool create);

/** The longest socket path the platform takes (the size of sun_path, less its final zero). */
size_t GetMaxSocketPathLength() noexcept;

/** The sockets in the folder, sorted by name (entries that are not sockets are skipped). */
std::vector<std::filesystem::path> ListConsoleSockets(const std::filesystem::path& folder);

} // namespace Corvell::IPC
