/*
 * Looks up one folder in the desktop's user-dirs.dirs file without running a shell.
 * ReadUserDirsEntry finds the configuration folder, loads the file within a size limit and passes
 * the text to ParseUserDirsEntry, which scans it line by line and leaves the quoted value to
 * ParseQuotedValue. Failures of any step come back as an empty optional, with no reason given.
 */
#include "platform/win/UserDirs.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace Corvell::Platform
{

namespace
{

constexpr std::string_view kHomeVariable = "$HOME";

std::string_view TrimLeft(std::string_view text) noexcept
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

// The quoted value at the start of `text` with its escapes resolved; none when it is not
// closed, or a "$" stands anywhere but at a leading "$HOME" (an expansion we do not perform).
std::optional<std::string> ParseQuotedValue(std::string_view text, std::string_view home)
{
    if (text.empty() || text.front() != '"')
        return std::nullopt;
    text.remove_prefix(1);
    std::string value;
    // The character after the variable must end its name, so "$HOMER/x" is not taken for "$HOME"
    // and fails at the "$" below. The inserted home is not scanned for quotes or escapes.
    if (text.substr(0, kHomeVariable.size()) == kHomeVariable
        && (text.size() == kHomeVariable.size() || text[kHomeVariable.size()] == '/'
            || text[kHomeVariable.size()] == '"'))
    {
        value.assign(home);
        text.remove_prefix(kHomeVariable.size());
    }
    while (!text.empty())
    {
        const char c = text.front();
        text.remove_prefix(1);
        if (c == '"')
        {
            // Only blanks or a comment may follow.
            const std::string_view rest = TrimLeft(text);
            if (!rest.empty() && rest.front() != '#')
                return std::nullopt;
            return value;
        }
        if (c == '$' || c == '`')
            return std::nullopt;
        if (c == '\\')
        {
            if (text.empty())
                return std::nullopt;
            // The escaped character is taken as it stands, so \" does not close the value and \$
            // gives a plain "$".
            value.push_back(text.front());
            text.remove_prefix(1);
            continue;
        }
        value.push_back(c);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> ParseUserDirsEntry(std::string_view text, std::string_view name, std::string_view home)
{
    std::optional<std::string> found;
    while (!text.empty())
    {
        const size_t end = text.find('\n');
        std::string_view line = TrimLeft(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        // Requiring "=" right after the name keeps XDG_DESKTOP_DIR from matching a longer name
        // that starts the same way.
        if (line.substr(0, name.size()) != name || line.size() <= name.size() || line[name.size()] != '=')
            continue;
        std::optional<std::string> value = ParseQuotedValue(line.substr(name.size() + 1), home);
        // A line with an unusable value is passed over, and what an earlier line gave stays in
        // found.
        if (!value || value->empty() || value->front() != '/' || value->find('\0') != std::string::npos)
            continue;
        // "/home/a/" becomes "/home/a", while a lone "/" is kept.
        while (value->size() > 1 && value->back() == '/')
            value->pop_back();
        found = std::move(value);
    }
    return found;
}

std::optional<std::string> GetUserConfigFolder(const std::string& home)
{
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/')
        return std::string(config);
    if (!home.empty())
        return home + "/.config";
    return std::nullopt;
}

std::optional<std::string> ReadUserDirsEntry(std::string_view name, const std::string& home)
{
    const auto folder = GetUserConfigFolder(home);
    if (!folder)
        return std::nullopt;

    std::ifstream file(*folder + "/user-dirs.dirs", std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string text;
    // The one extra byte tells a file of exactly the limit from a larger one.
    text.resize(kMaxUserDirsFileSize + 1);
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the stream's fail bit, so the byte count is used instead
    // of the stream's state.
    const auto count = static_cast<size_t>(file.gcount());
    if (count > kMaxUserDirsFileSize)
        return std::nullopt;
    text.resize(count);
    return ParseUserDirsEntry(text, name, home);
}

} // namespace Corvell::Platform
