/*
 * Locates the US English dictionary files and builds a Hunspell checker from them. The lookup
 * prefers the resource folders over the system folder, and the opener turns a missing file or a
 * Hunspell exception into a log entry and a null result, which callers must expect.
 */
#include "jucecorvelllib/src/Utils/SpellChecker.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"

#include <hunspell/hunspell.hxx>

#include <exception>
#include <filesystem>

namespace Corvell::JuceCorvellLib::Utils
{

namespace
{
// An empty path, which is how FindDictionary reports a miss, gives false, and the error code keeps
// a file-system problem from throwing.
bool IsFile(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(Utf8ToPath(path), error);
}
} // namespace

std::string FindDictionary(const std::string& fileName, const std::string& systemFolder)
{
    std::string folder;
    const std::string relative = "dictionary/" + fileName;
    if (Resources::GetInstance()->FindFile(relative, folder, false))
        return folder + relative;
    if (systemFolder.empty())
        return {};
    // A trailing slash is not doubled: "/a" and "/a/" both give "/a/en_US.dic".
    const std::string system = systemFolder + (systemFolder.back() == '/' ? "" : "/") + fileName;
    return IsFile(system) ? system : std::string();
}

std::unique_ptr<Hunspell> OpenSpellChecker(const std::string& systemFolder)
{
    const std::string affix = FindDictionary("en_US.aff", systemFolder);
    const std::string dictionary = FindDictionary("en_US.dic", systemFolder);
    if (!IsFile(affix) || !IsFile(dictionary))
    {
        CLog::Log("gui", kLogWarning, "[Spelling] No en_US dictionary found: spell checks are off");
        return nullptr;
    }
    try
    {
        auto checker = std::make_unique<Hunspell>(affix.c_str(), dictionary.c_str());
        // Only the resources hold the maker's words.
        const std::string makerWords = FindDictionary("en_US_corvell.dic", {});
        // This list is optional: without it the checker is still returned.
        if (IsFile(makerWords))
            checker->add_dic(makerWords.c_str());
        return checker;
    }
    catch (const std::exception& error)
    {
        CLog::Log("gui", kLogError, "[Spelling] Cannot open the dictionary ", dictionary, ": ", error.what());
        return nullptr;
    }
}

} // namespace Corvell::JuceCorvellLib::Utils
