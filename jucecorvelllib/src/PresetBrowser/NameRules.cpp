/*
 * Checks names typed by the user, repairs names that come from elsewhere and gives preset paths
 * one text form. CheckNameValidity returns a code that GetNameErrorMessage turns into the user's
 * message, and IsValidPresetPathName joins that check with the file name check.
 * MakeValidPresetPathName cleans a name first and then runs it through the same checks, so a
 * repaired name meets the rule a typed one does.
 */
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"

#include "basictools/constants/ReservedDeviceNames.h"
#include "basictools/stlutils/FileNameCheck.h"

#include <cctype>
#include <locale>
#include <system_error>

namespace Corvell::JuceCorvellLib
{

std::int32_t CheckNameValidity(std::string_view name)
{
    // Must come first: front() and back() below are undefined on an empty string.
    if (name.empty())
        return NameEmpty;
    const std::locale locale;
    std::string upper(name);
    // The lookup is made in upper case, so "con" is looked up as "CON"; the caller's name stays
    // unchanged.
    for (auto& c : upper)
        c = std::toupper(c, locale);
    if (ReservedDeviceNames.contains(upper))
        return NameReserved;
    if (name.front() == ' ' || name.back() == ' ')
        return NameSpaceAtEdge;
    if (name.front() == '.' || name.back() == '.')
        return NameDotAtEdge;
    return NameOk;
}

std::string GetNameErrorMessage(std::string_view kind, std::int32_t code)
{
    const std::string start = "This " + std::string(kind);
    switch (code)
    {
        case NameOk: return {};
        case NameEmpty: return start + " name cannot be empty.";
        case NameSpaceAtEdge: return start + " name cannot start or end with a space.";
        case NameDotAtEdge: return start + " name cannot start or end with a dot.";
        case NameReserved: return start + " name cannot be used because it's reserved by the system.";
        case NameExists: return start + " already exists.";
        default: return start + " name is not allowed.";
    }
}

bool IsValidPresetPathName(std::string_view name)
{
    return IsSafeFileName(name) && CheckNameValidity(name) == NameOk;
}

std::string MakeValidPresetPathName(std::string_view name, std::string_view fallback)
{
    std::string result;
    result.reserve(name.size());
    for (const char c : name)
    {
        const auto byte = static_cast<unsigned char>(c);
        const bool forbidden = c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f;
        result.push_back(forbidden ? '_' : c);
    }
    // Trimming follows the replacement: " ..a/b. " becomes " ..a_b. " and then "a_b".
    const auto isEdge = [](char c) { return c == ' ' || c == '.'; };
    while (!result.empty() && isEdge(result.back()))
        result.pop_back();
    std::size_t first = 0;
    while (first < result.size() && isEdge(result[first]))
        ++first;
    result.erase(0, first);
    // Tested after trimming, which can expose a reserved name: " con " is tested as "con".
    if (CheckNameValidity(result) == NameReserved)
        result.push_back('_');
    // The fallback is returned as given, without being checked.
    if (result.empty() || !IsValidPresetPathName(result))
        return std::string(fallback);
    return result;
}

std::string MakeCanonicalPath(const std::filesystem::path& path, bool mustExist)
{
    std::error_code error;
    std::filesystem::path made;
    if (mustExist)
        made = std::filesystem::canonical(path, error);
    else
        made = std::filesystem::weakly_canonical(path, error);
    std::string text = error ? path.string() : made.string();
    // A drive letter is put in upper case, so "c:\x" and "C:\x" compare equal as text.
    if (text.size() >= 3 && text[1] == ':' && (text[2] == '\\' || text[2] == '/'))
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

} // namespace Corvell::JuceCorvellLib
