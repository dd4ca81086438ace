/*
 * Walks an actions tree in document order to find the samples-manager declaration for the sample
 * export. ParseActionsNode sets up one Search, whose constants holder and include chain are shared
 * by the whole recursion: ParseNode scans the children of one root, and FollowInclude opens an
 * included file and runs ParseNode on its root. Constants of an included file land in the same
 * holder as those of the file that includes it.
 */
#include "wrapperlib/src/actions/ParseActionsNode.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "wrapperlib/src/Samples/SampleExportHelper.h"
#include "wrapperlib/src/actions/ActionCreatorContext.h"
#include "wrapperlib/src/actions/ActionFileParsingHelper.h"
#include "wrapperlib/src/actions/IncludeChain.h"


namespace Corvell::WrapperLib
{

namespace
{

struct Search
{
    JuceCorvellLib::BasicShared& holder;
    int32_t instrumentKey;
    const InstrumentDisplayNameLookup& displayNameOf;
    IncludeChain includeChain;
};

SampleExportParameters ReadSamplesManager(const JuceCorvellLib::XmlNode& element, Search& search)
{
    SampleExportParameters parameters;
    // Calling an empty std::function would throw, so a missing lookup gives an empty display name
    // instead.
    const std::string displayName = search.displayNameOf ? search.displayNameOf(search.instrumentKey) : std::string();
    SampleExportHelper::GetAllParametersAndExtensions(
        &element, search.holder.mTextConstants, parameters.mSampleParams, parameters.mProcessorParams,
        parameters.mAcceptedExtensions, parameters.mUserSamplesFolder,
        [](const std::string& name) { return name; }, displayName, parameters.mIgnoredExtensions,
        parameters.mIgnoredFolders, parameters.mExportSubfolders, parameters.mFullInAppExport);
    return parameters;
}

void ParseNode(ActionsNodeSamplesDeclaration& result, const JuceCorvellLib::XmlNode& node, Search& search);

void FollowInclude(ActionsNodeSamplesDeclaration& result, const JuceCorvellLib::XmlNode& element, Search& search)
{
    std::string path;
    if (!IncludeChain::FindIncludedFile(element, path))
        return;
    // The entry must stay in scope until the nested ParseNode returns, since it marks this path as
    // open for deeper includes.
    IncludeChain::Entry entry(search.includeChain, path);
    if (!entry.IsNew())
    {
        CLog::LogError("description", "[XML] Actions file includes itself, not read again: ", path);
        return;
    }
    xml_tools::Document document;
    std::string text;
    if (!xml_tools::LoadDocument(path, document, text) || document.first_node("rootnode") == nullptr)
        CORVELL_THROW("Node (rootnode) required not defined ");
    // Parsed into an object of its own, so that the caller's result is replaced only when the
    // include holds a declaration.
    ActionsNodeSamplesDeclaration included;
    ParseNode(included, *document.first_node("rootnode"), search);
    if (included.mFound)
        result = std::move(included);
}

void ParseNode(ActionsNodeSamplesDeclaration& result, const JuceCorvellLib::XmlNode& node, Search& search)
{
    // Only the flag is reset; mParameters keeps its old content and counts only when mFound is
    // true.
    result.mFound = false;
    ActionFileParsingHelper::ParseActionConstants(node, search.holder);
    JuceCorvellLib::DeclarativeUI::ExpandNodeChildren(
        &node, search.holder, "",
        [&](JuceCorvellLib::XmlNode& child) {
            const std::string_view tag(child.name(), child.name_size());
            // With a samplesmanager A, an include and a samplesmanager B in this order, the
            // include is skipped and B replaces A. With the include first, its declaration is
            // taken and then replaced by A.
            if (tag == "xmlfile_actions" && !result.mFound)
                FollowInclude(result, child, search);
            else if (tag == "samplesmanager")
            {
                result.mParameters = ReadSamplesManager(child, search);
                result.mFound = true;
            }
        },
        kExpandActionChildren);
}

} // namespace

ActionsNodeSamplesDeclaration& ParseActionsNode(ActionsNodeSamplesDeclaration& result,
                                                const JuceCorvellLib::XmlNode& node,
                                                JuceCorvellLib::BasicShared& holder, int32_t instrumentKey,
                                                const InstrumentDisplayNameLookup& displayNameOf)
{
    // The chain starts empty, because the caller passes a node and no path.
    Search search { holder, instrumentKey, displayNameOf, {} };
    ParseNode(result, node, search);
    return result;
}

} // namespace Corvell::WrapperLib
