/*
 * Joins a text buffer and the RapidXML tree that points into it. The constructor takes the text
 * over before parsing, since parsing writes into that buffer; both ParseString and LoadXmlDocument
 * go through it.
 */
#include "basictools/xml_tools/XmlDocument.h"

#include "basictools/xml_tools/xml_tools.h"
#include "basictools/xml_tools/XmlNesting.h"

#include <algorithm>

namespace xml_tools
{

XmlDocument::XmlDocument(std::string text, bool full, const std::string& name) : mText(std::move(text))
{
    // This must precede parsing, because RapidXML recurses for nested elements and could exhaust
    // the stack.
    RefuseDeepNesting(mText, name);
    try
    {
        if (full)
            mDocument.parse<kParseFull>(mText.data());
        else
            mDocument.parse<kParseDefault>(mText.data());
    }
    catch (const rapidxml::parse_error& error)
    {
        ReportParseError(error, mText, name);
    }
    mRoot = mDocument.first_node();
    // If nothing follows the declaration, the root becomes null.
    if (mRoot != nullptr && mRoot->type() == rapidxml::node_declaration)
        mRoot = mRoot->next_sibling();
}

XmlDocument::~XmlDocument()
{
    // The pool goes first: its nodes point into the text.
    mDocument.clear();
}

std::unique_ptr<XmlDocument> ParseString(std::string text, bool full)
{
    return std::make_unique<XmlDocument>(std::move(text), full, "<string>");
}

bool LoadXmlDocument(const std::filesystem::path& path, std::unique_ptr<XmlDocument>& document)
{
    bool complete = false;
    std::string text = ReadFileToBuffer(path, &complete);
    if (!complete || text.empty())
        return false;
    std::string name = path.string();
    std::replace(name.begin(), name.end(), '\\', '/');
    // The new document is complete before the assignment, so a parse exception leaves the old one
    // in place.
    document = std::make_unique<XmlDocument>(std::move(text), false, name);
    return true;
}

} // namespace xml_tools
