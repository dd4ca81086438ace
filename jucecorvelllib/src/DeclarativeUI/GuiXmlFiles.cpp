/*
 * Resolves the names of included GUI files to paths under the resource folders, loads them and
 * guards against endless inclusion. LoadIncludedGuiFile runs a name through the containment check
 * and the folder search, then hands the parsed document to the shared state. IncludedGuiFileScope
 * keeps the stack of files being read in that same shared state, so nested reads see each other.
 */
#include "jucecorvelllib/src/DeclarativeUI/GuiXmlFiles.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

using namespace XMLUtilsInternal;

std::string ContainedGuiFileName(const std::string& fileName, std::string_view what)
{
    const std::string generic = ToGenericPath(Utf8ToPath(fileName));
    // GUI files come from the resource folders only: no absolute paths, no way out.
    if (!IsContainedRelativePath(Utf8ToPath(generic)))
    {
        CLog::Log("gui", kLogError, what, generic);
        return {};
    }
    return ToGenericPath(NormalizePath(Utf8ToPath(generic)));
}

std::string FindIncludedGuiFile(const std::string& fileName)
{
    const std::string relative = ContainedGuiFileName(fileName, "Read xmlfilecomponent refused: ");
    if (relative.empty())
        return {};
    std::string folder;
    // The folder and the name are joined without adding a separator, so the folder has to end with
    // one.
    const bool found = Resources::GetInstance()->FindFile(relative, folder, false);
    const std::string path = folder + relative;
    CLog::Log("gui", kLogInfo, "Read xmlfilecomponent ", path);
    return found ? path : std::string();
}

std::string ExpectedIncludedGuiFilePath(const std::string& fileName)
{
    const std::string relative = ToGenericPath(Utf8ToPath(fileName));
    Resources* resources = Resources::GetInstance();
    std::string folder = resources->GetResourcesFolder();
    // Without a resources folder, the first non-empty search entry stands in. Nothing here tests
    // whether the file exists.
    if (folder.empty())
        for (const std::string& entry : resources->GetSearchList())
            if (!entry.empty())
            {
                folder = entry;
                break;
            }
    return folder.empty() ? relative : folder + relative;
}

xml_tools::XmlDocument* LoadIncludedGuiFile(const std::string& fileName, SShared& shared, std::string& path)
{
    // Set before parsing: a null result with a non-empty `path` means the file was found but gave
    // no document.
    path = FindIncludedGuiFile(fileName);
    if (path.empty())
        return nullptr;
    std::unique_ptr<xml_tools::XmlDocument> document;
    if (!xml_tools::LoadXmlDocument(Utf8ToPath(path), document))
        return nullptr;
    return &shared.KeepDocument(std::move(document));
}

IncludedGuiFileScope::IncludedGuiFileScope(SShared& shared, const std::string& path, const std::string& what)
    : mShared(shared)
{
    std::vector<std::string>& files = shared.mIncludedFiles;
    // Compares full paths as text, so callers should pass the path in the form LoadIncludedGuiFile
    // returns.
    if (std::find(files.begin(), files.end(), path) != files.end())
        CORVELL_THROW(what + ": file " + path + " includes itself");
    // With 32 files open, the next one throws. Both throws come before the push, which matters
    // because a constructor that throws gets no destructor call to pop the entry.
    if (files.size() >= kMaxIncludedFiles)
        CORVELL_THROW(what + ": files included deeper than " + std::to_string(kMaxIncludedFiles));
    files.push_back(path);
}

IncludedGuiFileScope::~IncludedGuiFileScope()
{
    // Removes the last entry, whichever it is, so scopes must end in reverse order of creation, as
    // nested locals do.
    mShared.mIncludedFiles.pop_back();
}

const XmlNode& RequireRootNode(const xml_tools::XmlDocument& document, const std::string& path)
{
    const XmlNode* root = document.mRoot;
    if (root == nullptr || NameOf(root) != "rootnode")
        CORVELL_THROW("Node (rootnode in file " + path + ") required not defined ");
    // The reference points into `document`, which must outlive it.
    return *root;
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
