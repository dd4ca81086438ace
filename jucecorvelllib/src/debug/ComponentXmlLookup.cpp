#include "jucecorvelllib/src/debug/ComponentXmlLookup.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib::Debug
{

std::string ResolveInsideFolder(const std::string& folder, const std::string& fileName)
{
    if (folder.empty() || fileName.empty())
        return {};
    // Stored GUI files may name includes with either separator.
    std::string generic = fileName;
    std::replace(generic.begin(), generic.end(), '\\', '/');
    const std::filesystem::path name = Utf8ToPath(generic);
    if (name.is_absolute() || name.has_root_name() || name.has_root_directory())
        return {};
    for (const auto& part : name)
        if (part == "..")
            return {};
    const std::filesystem::path root = Utf8ToPath(folder);
    const std::filesystem::path joined = root / name;
    if (!IsPathInside(joined, root))
        return {};
    return ToGenericPath(joined);
}

ComponentXmlLookup LoadComponentXmlFile(const std::string& folder, const std::string& fileName, const std::string& title,
                                        const std::string& section,
                                        std::vector<std::unique_ptr<xml_tools::XmlDocument>>& documents,
                                        const DeclarativeUI::SShared* shared, bool followIncludes)
{
    ComponentXmlLookup result;
    if (ResolveInsideFolder(folder, fileName).empty())
    {
        CLog::Log("gui", kLogError, "GUI file refused, it leaves the resources folder: ", fileName);
        return result;
    }
    // A copy of the running GUI's constants: the search sets and ends loop constants in it.
    BasicShared holder;
    if (shared != nullptr)
    {
        holder.mTextConstants = shared->mTextConstants;
        holder.mColourConstants = shared->mColourConstants;
        holder.mNumericConstants = shared->mNumericConstants;
        holder.mReferenceSyntax = shared->mReferenceSyntax;
        holder.mSinglePassNames = shared->mSinglePassNames;
    }
    const std::string root = folder.back() == '/' ? folder : folder + "/";
    std::unique_ptr<xml_tools::XmlDocument> document;
    ComponentLocation location;
    try
    {
        location = FindComponentInXmlFiles(root, fileName, title, section, document, holder, false, followIncludes);
    }
    catch (const CException& error)
    {
        CLog::Log("gui", kLogError, "GUI file not readable: ", error.what());
        return result;
    }
    if (location.mElement == nullptr || document == nullptr)
        return result;
    result.mElement = location.mElement;
    result.mFound = true;
    result.mFileName = location.mFileName;
    if (shared != nullptr)
        result.mVariables = shared->mTextConstants;
    // An element a loop generates sees the loop's constants at the iteration that titled it.
    for (const auto& [name, value] : location.mLoopConstants)
        result.mVariables.insert_or_assign(name, value);
    documents.push_back(std::move(document));
    return result;
}

} // namespace Corvell::JuceCorvellLib::Debug
