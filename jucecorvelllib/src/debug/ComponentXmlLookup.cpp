#include "jucecorvelllib/src/debug/ComponentXmlLookup.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace Corvell::JuceCorvellLib::Debug
{

namespace
{
using Node = rapidxml::xml_node<char>;

std::string AttributeOf(const Node& node, const char* name)
{
    const auto* attribute = node.first_attribute(name);
    return attribute != nullptr ? std::string(attribute->value(), attribute->value_size()) : std::string();
}

// A style's title is its name, or its name, ":" and its parent's name.
bool TitleMatches(const std::string& title, const std::string& wanted, bool styles)
{
    return title == wanted || (styles && title.substr(0, title.find(':')) == wanted);
}

bool Lookup(const std::string& folder, const std::string& fileName, const std::string& title, const std::string& section,
            std::vector<std::unique_ptr<xml_tools::XmlDocument>>& documents, bool followIncludes,
            std::set<std::string>& visited, ComponentXmlLookup& result)
{
    const std::string path = ResolveInsideFolder(folder, fileName);
    if (path.empty())
    {
        CLog::Log("gui", kLogError, "GUI file refused, it leaves the resources folder: ", fileName);
        return false;
    }
    if (!visited.insert(ToGenericPath(WeaklyCanonical(Utf8ToPath(path)))).second)
        return false;
    std::unique_ptr<xml_tools::XmlDocument> document;
    try
    {
        if (!xml_tools::LoadXmlDocument(Utf8ToPath(path), document))
            return false;
    }
    catch (const CException& error)
    {
        CLog::Log("gui", kLogError, "GUI file not readable: ", error.what());
        return false;
    }
    const Node* root = document->mRoot;
    if (root == nullptr || std::strcmp(root->name(), "rootnode") != 0)
        return false;
    const Node* sectionNode = root->first_node(section.c_str());
    documents.push_back(std::move(document));
    if (sectionNode == nullptr)
        return false;
    const bool styles = section == "predefined-styles";
    for (const Node* child = sectionNode->first_node(); child != nullptr; child = child->next_sibling())
        if (child->type() == rapidxml::node_element && TitleMatches(AttributeOf(*child, "title"), title, styles))
        {
            result.mElement = child;
            result.mFound = true;
            result.mFileName = fileName;
            return true;
        }
    if (!followIncludes)
        return false;
    for (const Node* include = sectionNode->first_node("xmlfile_component"); include != nullptr;
         include = include->next_sibling("xmlfile_component"))
    {
        const std::string included = AttributeOf(*include, "filename");
        if (!included.empty()
            && Lookup(folder, included, title, section, documents, followIncludes, visited, result))
            return true;
    }
    return false;
}
} // namespace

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
    std::set<std::string> visited;
    Lookup(folder, fileName, title, section, documents, followIncludes, visited, result);
    if (result.mFound && shared != nullptr)
        result.mVariables = shared->mTextConstants;
    return result;
}

} // namespace Corvell::JuceCorvellLib::Debug
