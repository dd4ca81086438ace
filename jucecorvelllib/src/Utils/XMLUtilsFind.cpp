/*
 * Looks up a component description by title in a GUI file and, if asked, in the files it includes.
 * FindComponentInXmlFiles creates the records of one lookup; FindComponentIn answers from the
 * recorded misses or calls SearchFile, which loads the document, searches one section and calls
 * FindComponentIn again for the includes. Loops run on the caller's own constant tables, and their
 * constants are taken out before a result is returned. The element found points into the document
 * handed back with it, so the two must be kept together.
 */
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include <algorithm>
#include <set>
#include <utility>
#include <system_error>

namespace Corvell::JuceCorvellLib
{

using namespace XMLUtilsInternal;

namespace
{

// Visits the element itself, then its child elements in document order. A visitor that returns
// true ends the walk at every level. The element must not be null, as the visitor gets it
// unchecked.
template <typename Visit>
bool VisitPreOrder(XmlNode* element, const Visit& visit)
{
    if (visit(element))
        return true;
    for (XmlNode* child = FirstChildElement(element, ""); child != nullptr; child = NextSiblingElement(child))
        if (VisitPreOrder(child, visit))
            return true;
    return false;
}

// The result is a view into `text`, whose string must outlive it: "Knob:big" gives "Knob".
std::string_view CutAtColon(std::string_view text) noexcept
{
    const std::size_t colon = text.find(':');
    return colon == std::string_view::npos ? text : text.substr(0, colon);
}

} // namespace

XmlNode* FindNodeByTitle(const XmlNode* element, std::string_view title, const BasicShared& holder)
{
    if (element == nullptr)
        return nullptr;
    XmlNode* found = nullptr;
    VisitPreOrder(const_cast<XmlNode*>(element), [&](XmlNode* node) {
        const XmlAttribute* attribute = OwnAttribute(node, "title");
        if (attribute == nullptr)
            return false;
        // Constants are replaced before the cut, so a colon that comes from a constant's value
        // ends the title too. As the cut text holds no colon, a `title` argument with one matches
        // nothing.
        const std::string substituted = holder.ReplaceConstants(ValueOf(attribute));
        if (CutAtColon(substituted) != title)
            return false;
        found = node;
        return true;
    });
    return found;
}

std::vector<XmlNode*> CollectNodesByName(const XmlNode* element, std::string_view name)
{
    std::vector<XmlNode*> nodes;
    if (element == nullptr)
        return nodes;
    // The visitor does not stop the walk, so a match nested in another match is collected as well.
    VisitPreOrder(const_cast<XmlNode*>(element), [&](XmlNode* node) {
        if (NameOf(node) == name)
            nodes.push_back(node);
        return false;
    });
    return nodes;
}

namespace
{

namespace fs = std::filesystem;

// Canonical paths of the files whose includes are being followed, outermost first.
using VisitedFiles = std::set<fs::path>;

// The files already searched without a hit, with the two flags of that search: one lookup
// reads a file shared by many includes once per kind of search, not once per path to it.
using SearchedFiles = std::set<std::pair<fs::path, int>>;

struct LookupFiles
{
    VisitedFiles mFollowing;
    SearchedFiles mMisses;
};

// The file need not exist, and a failure gives an empty path instead of an exception;
// IsInsideFolder refuses an empty path.
fs::path CanonicalOrEmpty(const fs::path& path)
{
    std::error_code error;
    fs::path canonical = fs::weakly_canonical(path, error);
    return error ? fs::path() : canonical;
}

// Compares whole path parts, not characters: /data/gui2/a.xml is not inside /data/gui, because
// "gui2" differs from "gui". Both paths must be canonical, or a ".." part would be compared as an
// ordinary name.
bool IsInsideFolder(const fs::path& canonicalFile, const fs::path& canonicalFolder)
{
    if (canonicalFile.empty() || canonicalFolder.empty())
        return false;
    auto folderPart = canonicalFolder.begin();
    auto filePart = canonicalFile.begin();
    for (; folderPart != canonicalFolder.end(); ++folderPart, ++filePart)
    {
        if (folderPart->empty())
            continue; // the trailing separator of a folder
        if (filePart == canonicalFile.end() || *filePart != *folderPart)
            return false;
    }
    return filePart != canonicalFile.end();
}

// Looks `title` up in `scope`, first as written, then at every iteration of each loop of it.
XmlNode* FindTitleRunningLoops(XmlNode* scope, std::string_view title, BasicShared& holder,
                               std::map<std::string, std::string>& loopConstants)
{
    if (XmlNode* found = FindNodeByTitle(scope, title, holder))
        return found;
    for (XmlNode* loop : CollectNodesByName(scope, "for"))
    {
        std::vector<ForSource> sources = ReadForSources(loop, holder);
        bool running = true;
        for (int passes = 1; running; ++passes)
        {
            // Advance stands before `&& running` so that each source takes its step even when an
            // earlier one has just ended; the other order would put the sources out of step.
            for (ForSource& source : sources)
                running = source.Advance(holder.mTextConstants, &holder.mNumericConstants) && running;
            if (!running)
                break;
            // As many passes as a build would make of the loop: each one searches the scope.
            if (passes > DeclarativeUI::kMaxForPasses)
            {
                // The constants come out before the exception, so the caller's tables keep no loop
                // value after it.
                EndForSources(sources, holder.mTextConstants, &holder.mNumericConstants);
                DeclarativeUI::ThrowTooManyForPasses();
            }
            if (XmlNode* found = FindNodeByTitle(scope, title, holder))
            {
                for (const ForSource& source : sources)
                    loopConstants[source.mName] = source.mCurrent;
                EndForSources(sources, holder.mTextConstants, &holder.mNumericConstants);
                return found;
            }
        }
        EndForSources(sources, holder.mTextConstants, &holder.mNumericConstants);
    }
    return nullptr;
}

ComponentLocation FindComponentIn(const std::string& folder, const std::string& fileName, std::string_view title,
                                  std::string_view sectionName, std::unique_ptr<xml_tools::XmlDocument>& document,
                                  BasicShared& holder, bool titlesOff, bool followIncludes, LookupFiles& files);

ComponentLocation SearchFile(const std::string& folder, const std::string& fileName, const fs::path& canonicalPath,
                             std::string_view title, std::string_view sectionName,
                             std::unique_ptr<xml_tools::XmlDocument>& document, BasicShared& holder, bool titlesOff,
                             bool followIncludes, LookupFiles& files)
{
    ComponentLocation location;
    const fs::path path(folder + fileName);
    VisitedFiles& visited = files.mFollowing;
    // The files whose includes are being followed, from the outermost one: an include of one
    // of them is a cycle.
    fs::path canonical;
    if (followIncludes)
    {
        canonical = canonicalPath;
        // A cycle returns before `leaveFile` exists, so the entry made by the outer search of this
        // file stays in place.
        if (!visited.insert(canonical).second)
        {
            CLog::Log("gui", kLogError, "[XML] Include cycle: ", fileName,
                      " includes itself through its included files, not followed again");
            return location;
        }
    }
    // Takes the file out of the set on every exit, exceptions included, so that another include
    // may lead to it again without being taken for a cycle. An empty path means that nothing was
    // entered.
    struct LeaveFile
    {
        VisitedFiles& mVisited;
        const fs::path& mPath;
        ~LeaveFile()
        {
            if (!mPath.empty())
                mVisited.erase(mPath);
        }
    } leaveFile { visited, canonical };

    if (!xml_tools::LoadXmlDocument(path, document) || document == nullptr)
        return location;

    XmlNode* root = document->mDocument.first_node("rootnode");
    if (root == nullptr)
        return location;
    XmlNode* scope = FirstChildElement(root, sectionName);
    if (scope == nullptr)
        scope = root;

    // With titles off, mFileName is set though no title was searched; a hit is recognised by
    // mElement alone.
    if (!titlesOff)
    {
        location.mElement = FindTitleRunningLoops(scope, title, holder, location.mLoopConstants);
        if (location.mElement != nullptr)
            location.mFileName = fileName;
    }
    else
        location.mFileName = fileName;

    if (location.mElement != nullptr || !followIncludes)
        return location;

    // Includes are listed under "components" whichever section is searched; when another section
    // is searched and there is no "components", nothing is included.
    XmlNode* includeScope = sectionName == "components" ? scope : FirstChildElement(root, "components");
    if (includeScope == nullptr)
        return location;
    // The names are copied out: searching an include replaces the document they live in.
    std::vector<std::string> includes;
    for (XmlNode* include : CollectNodesByName(includeScope, "xmlfile_component"))
        if (const XmlAttribute* name = OwnAttribute(include, "filename"))
        {
            // Stored GUI files may name includes with either separator.
            std::string& included = includes.emplace_back(ValueOf(name));
            // Done before the folder check, which on systems with "/" paths would otherwise read
            // "..\a.xml" as one plain name.
            std::replace(included.begin(), included.end(), '\\', '/');
        }

    const fs::path canonicalFolder = CanonicalOrEmpty(fs::path(folder));
    std::vector<std::string> allowed;
    for (const std::string& include : includes)
    {
        if (IsInsideFolder(CanonicalOrEmpty(fs::path(folder + include)), canonicalFolder))
            allowed.push_back(include);
        else
            CLog::Log("gui", kLogError, "[XML] Included file ", include, " is outside ", folder, ", not searched");
    }

    // Pass 0 looks for the title in each included file without its includes; pass 1 goes into
    // their includes without repeating the titles. A component in a direct include is thus found
    // before one nested deeper, whatever the order of the includes.
    for (int pass = 0; pass < 2; ++pass)
    {
        const bool flags = pass == 1;
        for (const std::string& include : allowed)
        {
            std::unique_ptr<xml_tools::XmlDocument> includedDocument;
            ComponentLocation found = FindComponentIn(folder, include, title, sectionName, includedDocument, holder,
                                                      flags, flags, files);
            if (found.mElement != nullptr)
            {
                // The element lives in the include's document, which must go up with it. The
                // assignment frees this file's document, so `root` and `scope` must not be used
                // from here on.
                document = std::move(includedDocument);
                return found;
            }
        }
    }
    return location;
}

ComponentLocation FindComponentIn(const std::string& folder, const std::string& fileName, std::string_view title,
                                  std::string_view sectionName, std::unique_ptr<xml_tools::XmlDocument>& document,
                                  BasicShared& holder, bool titlesOff, bool followIncludes, LookupFiles& files)
{
    const fs::path path(folder + fileName);
    fs::path canonical = CanonicalOrEmpty(path);
    // The key must not be empty: LeaveFile would take an empty path for a file that was never
    // entered.
    if (canonical.empty())
        canonical = path;
    // The loops end their constants, so a second search of a file the same way finds the same.
    const std::pair<fs::path, int> search { canonical, (titlesOff ? 1 : 0) | (followIncludes ? 2 : 0) };
    // Flags 0 mean titles only, 3 includes only and 2 both, so a miss of one kind does not hide
    // the others.
    if (files.mMisses.count(search) != 0)
        return {};
    ComponentLocation location = SearchFile(folder, fileName, canonical, title, sectionName, document, holder,
                                            titlesOff, followIncludes, files);
    // Only misses are kept, since a hit is passed straight up through the callers and ends the
    // lookup.
    if (location.mElement == nullptr)
        files.mMisses.insert(search);
    return location;
}

} // namespace

ComponentLocation FindComponentInXmlFiles(const std::string& folder, const std::string& fileName,
                                          std::string_view title, std::string_view sectionName,
                                          std::unique_ptr<xml_tools::XmlDocument>& document, BasicShared& holder,
                                          bool titlesOff, bool followIncludes)
{
    // New for each lookup: a miss is recorded without title, section or constants, so it holds for
    // this one search alone.
    LookupFiles files;
    return FindComponentIn(folder, fileName, title, sectionName, document, holder, titlesOff, followIncludes, files);
}

} // namespace Corvell::JuceCorvellLib
