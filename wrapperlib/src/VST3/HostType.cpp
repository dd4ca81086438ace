/*
 * Finds the number of the host the plug-in runs in by matching the executable's file name against
 * a table of host names, where the index is the number. The name is cut to its stem and folded,
 * then the longest table name that begins it wins. A standard exception on the way ends as the
 * unknown type.
 */
#include "wrapperlib/src/VST3/HostType.h"

#include "basictools/resources/Paths.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ReservedParameters.h"

#include <array>
#include <cctype>
#include <exception>
#include <filesystem>
#include <string>

namespace Corvell::WrapperLib
{

namespace
{

/** Makers whose word executables leave out of their file names. */
constexpr std::array<std::string_view, 6> kMakerWords = { "Steinberg", "Apple", "Adobe", "Cakewalk", "Magix", "Muse" };

/** Letters and digits, lower case: "Bitwig Studio" and "bitwig-studio" compare equal. */
std::string Folded(std::string_view text)
{
    std::string folded;
    folded.reserve(text.size());
    for (const char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)))
            folded.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return folded;
}

// The result views the caller's text, so it lives no longer than that. It is empty when no maker
// word and space lead the name.
std::string_view WithoutMakerWord(std::string_view name) noexcept
{
    for (const std::string_view maker : kMakerWords)
        if (name.size() > maker.size() + 1 && name.substr(0, maker.size()) == maker && name[maker.size()] == ' ')
            return name.substr(maker.size() + 1);
    return {};
}

} // namespace

int32_t HostTypeFromExecutableName(std::string_view fileName) noexcept
{
    try
    {
        // Folding drops punctuation, so "-exe" also folds to "exe"; the separate dot test keeps
        // such names whole.
        std::string stem(fileName);
        // Windows hosts run under a compatibility layer keep their extension.
        if (stem.size() > 4 && Folded(stem.substr(stem.size() - 4)) == "exe" && stem[stem.size() - 4] == '.')
            stem.resize(stem.size() - 4);
        const std::string folded = Folded(stem);
        int32_t best = kHostTypeUnknown;
        size_t bestLength = 0;
        const auto& names = ContentLoading::kHostTypeNames;
        // Entry 0 is the unknown type, so matching starts at 1.
        for (size_t type = 1; type < names.size(); ++type)
            for (const std::string_view name : { names[type], WithoutMakerWord(names[type]) })
            {
                const std::string key = Folded(name);
                // The strict comparison lets the lower number keep a tie in length.
                if (!key.empty() && key.size() > bestLength && folded.compare(0, key.size(), key) == 0)
                {
                    best = static_cast<int32_t>(type);
                    bestLength = key.size();
                }
            }
        return best;
    }
    catch (const std::exception&)
    {
        return kHostTypeUnknown;
    }
}

int32_t GetHostType() noexcept
{
    // A failed lookup is kept too, not tried again.
    static const int32_t type = [] {
        try
        {
            return HostTypeFromExecutableName(Utf8ToPath(GetHostFullPath()).filename().string());
        }
        catch (const std::exception&)
        {
            return kHostTypeUnknown;
        }
    }();
    return type;
}

} // namespace Corvell::WrapperLib
