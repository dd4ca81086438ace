/*
 * Reads a list of source and destination pairs and copies each source into a writable mirror of
 * the GUI XML folder. The constructor only parses the list into a map; CopyXmlFiles later works
 * out a target for each pair through CopyTarget, which decides what may be written, and goes on to
 * the next pair after a failure. Without KEYSTRAND_DEVELOPMENT_TOOLS the same interface is
 * compiled with empty bodies, so callers need no conditional code of their own.
 */
#include "jucecorvelllib/src/DeclarativeUI/XmlFileCopier.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"

#include <filesystem>
#include <fstream>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

// Stands outside the conditional block, so it gives the same path in both kinds of build.
std::string XmlFileCopier::GetCopiesFolder()
{
    const std::string& root = Resources::GetInstance()->GetDataRoot();
    return root.empty() ? std::string() : root + "/dev_resources/";
}

#if KEYSTRAND_DEVELOPMENT_TOOLS

namespace
{

namespace fs = std::filesystem;

constexpr const char* kListFile = "tmp/xml_files.txt";

// Where the copy of `destination` goes below the copies' GUI XML folder, or empty when the
// destination names no ".xml" file of a GUI XML folder.
fs::path CopyTarget(const fs::path& guiXmlFolder, const fs::path& copiesGuiXmlFolder, const std::string& destination)
{
    // An empty folder means the constructor was given none, and every destination is then refused.
    if (guiXmlFolder.empty() || copiesGuiXmlFolder.empty())
        return {};
    const fs::path named = Utf8ToPath(destination);
    // The comparison is case-sensitive: "main.XML" is refused.
    if (named.extension() != ".xml")
        return {};
    fs::path relative;
    if (named.is_relative())
        relative = NormalizePath(named);
    else
        for (const fs::path& root : { guiXmlFolder, copiesGuiXmlFolder })
            if (IsPathInside(named, root))
            {
                // Both sides are made canonical first, so that links or dots in either do not
                // spoil the relative path. With the root "/r/gui_xml", the destination
                // "/r/gui_xml/pages/main.xml" gives "pages/main.xml", which is then placed below
                // the copies' folder.
                relative = WeaklyCanonical(named).lexically_relative(WeaklyCanonical(root));
                break;
            }
    // An absolute destination that lies in neither root arrives here with an empty path and is
    // refused too.
    if (relative.empty() || relative == "." || !IsContainedRelativePath(relative))
        return {};
    // A link inside the copies folder could lead the copy anywhere.
    const fs::path target = copiesGuiXmlFolder / relative;
    return IsPathInside(target, copiesGuiXmlFolder) ? target : fs::path();
}

} // namespace

bool XmlFileCopier::IsAvailable() noexcept
{
    return true;
}

XmlFileCopier::XmlFileCopier(const std::string& resourcesFolder, const std::string& copiesFolder)
{
    if (!resourcesFolder.empty())
        mGuiXmlFolder = ToGenericPath(Utf8ToPath(resourcesFolder) / "gui_xml");
    if (!copiesFolder.empty())
        mCopiesGuiXmlFolder = ToGenericPath(Utf8ToPath(copiesFolder) / "gui_xml");
    const std::string list =
        FileToRead(copiesFolder.empty() ? std::string() : ToGenericPath(Utf8ToPath(copiesFolder) / kListFile),
                   resourcesFolder.empty() ? std::string() : ToGenericPath(Utf8ToPath(resourcesFolder) / kListFile));
    if (list.empty())
        return;
    try
    {
        std::ifstream in(Utf8ToPath(list));
        if (!in.is_open())
            return;
        std::string line;
        while (std::getline(in, line))
        {
            // A list with Windows line ends would otherwise leave the carriage return in the
            // destination, whose extension would no longer be ".xml".
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // Split at the first semicolon: "a;b;c" is the source "a" with the destination "b;c".
            // A repeated pair is kept once, because the destinations form a set.
            const std::size_t separator = line.find(';');
            if (separator == std::string::npos)
                continue;
            mCopies[line.substr(0, separator)].insert(line.substr(separator + 1));
        }
    }
    catch (const std::exception& error)
    {
        CLog::Log("gui", kLogError, "Error while reading xml_files.txt", error.what());
        // Drops the pairs read before the failure, so that half a list is not copied.
        mCopies.clear();
    }
}

std::size_t XmlFileCopier::CopyXmlFiles() const
{
    std::size_t copied = 0;
    // Sources come in the map's sorted order; when two of them share a target, the later one wins
    // and both are counted.
    for (const auto& [source, destinations] : mCopies)
        for (const std::string& destination : destinations)
        {
            const fs::path target = CopyTarget(Utf8ToPath(mGuiXmlFolder), Utf8ToPath(mCopiesGuiXmlFolder), destination);
            if (target.empty())
            {
                CLog::Log("gui", kLogError, "Error while copying xml file ", source, " to ", destination,
                          " outside of ", mGuiXmlFolder);
                continue;
            }
            std::error_code error;
            if (!fs::is_regular_file(Utf8ToPath(source), error))
            {
                CLog::Log("gui", kLogError, "Error while copying xml file ", source, " to ", destination,
                          " no such file");
                continue;
            }
            // The copy deletes its target first: a source that is its own target would be lost.
            if (fs::equivalent(Utf8ToPath(source), target, error))
            {
                CLog::Log("gui", kLogError, "Error while copying xml file ", source, " to ", destination,
                          " the same file");
                continue;
            }
            // Errors of this step and the next are not examined on their own: a folder that could
            // not be made shows up as a failure of the copy.
            fs::create_directories(target.parent_path(), error);
            // copy_file without options refuses an existing target, so the old copy has to go
            // first.
            fs::remove(target, error);
            if (!fs::copy_file(Utf8ToPath(source), target, error))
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

XmlFileCopier::XmlFileCopier(const std::string& resourcesFolder, const std::string& copiesFolder)
{
    (void) resourcesFolder;
    (void) copiesFolder;
}

std::size_t XmlFileCopier::CopyXmlFiles() const
{
    return 0;
}

#endif

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
