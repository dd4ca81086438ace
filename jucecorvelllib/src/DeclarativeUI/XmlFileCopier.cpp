#include "jucecorvelllib/src/DeclarativeUI/XmlFileCopier.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

#if KEYSTRAND_DEVELOPMENT_TOOLS

namespace
{

// The destination as an absolute path inside the GUI XML folder, or empty when it would
// write anywhere else.
std::filesystem::path CheckedDestination(const std::filesystem::path& guiXmlFolder, const std::string& destination)
{
    std::error_code error;
    const std::filesystem::path root = std::filesystem::weakly_canonical(guiXmlFolder, error);
    if (error)
        return {};
    std::filesystem::path target = Utf8ToPath(destination);
    if (target.is_relative())
        target = root / target;
    target = std::filesystem::weakly_canonical(target, error);
    if (error || target.extension() != ".xml")
        return {};
    const auto mismatch = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    if (mismatch.first != root.end() || mismatch.second == target.end())
        return {};
    return target;
}

} // namespace

bool XmlFileCopier::IsAvailable() noexcept
{
    return true;
}

XmlFileCopier::XmlFileCopier(const std::string& resourcesFolder)
    : mGuiXmlFolder(ToGenericPath(Utf8ToPath(resourcesFolder) / "gui_xml"))
{
    const std::filesystem::path list = Utf8ToPath(resourcesFolder) / "tmp" / "xml_files.txt";
    try
    {
        std::ifstream in(list);
        if (!in.is_open())
            return;
        std::string line;
        while (std::getline(in, line))
        {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            const std::size_t separator = line.find(';');
            if (separator == std::string::npos)
                continue;
            mCopies[line.substr(0, separator)].insert(line.substr(separator + 1));
        }
    }
    catch (const std::exception& error)
    {
        CLog::Log("gui", kLogError, "Error while reading xml_files.txt", error.what());
        mCopies.clear();
    }
}

std::size_t XmlFileCopier::CopyXmlFiles() const
{
    std::size_t copied = 0;
    for (const auto& [source, destinations] : mCopies)
        for (const std::string& destination : destinations)
        {
            const std::filesystem::path target = CheckedDestination(Utf8ToPath(mGuiXmlFolder), destination);
            if (target.empty())
            {
                CLog::Log("gui", kLogError, "Error while copying xml file ", source, " to ", destination,
                          " outside of ", mGuiXmlFolder);
                continue;
            }
            std::error_code error;
            if (!std::filesystem::is_regular_file(Utf8ToPath(source), error))
            {
                CLog::Log("gui", kLogError, "Error while copying xml file ", source, " to ", destination,
                          " no such file");
                continue;
            }
            std::filesystem::remove(target, error);
            if (!std::filesystem::copy_file(Utf8ToPath(source), target, error))
            {
                CLog::Log("gui", kLogError, "Error while copying xml file ", source, " to ", destination, error.message());
                continue;
            }
            ++copied;
        }
    return copied;
}

#else

bool XmlFileCopier::IsAvailable() noexcept
{
    return false;
}

XmlFileCopier::XmlFileCopier(const std::string& resourcesFolder)
{
    (void) resourcesFolder;
}

std::size_t XmlFileCopier::CopyXmlFiles() const
{
    return 0;
}

#endif

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
