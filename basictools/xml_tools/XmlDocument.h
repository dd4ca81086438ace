#pragma once

#include <rapidxml/rapidxml.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace xml_tools
{

/** A parsed document together with the text its nodes point into.

    RapidXML parses in place, so the text must outlive the document and must never move:
    an XmlDocument is therefore neither copied nor moved, and lives behind a unique pointer.
    @code
    auto doc = xml_tools::ParseString("<rootnode><knob title=\"a\"/></rootnode>", false);
    for (auto* child : Corvell::XMLChildRange(doc->mRoot, "knob")) { ... }
    @endcode
*/
class XmlDocument
{
public:
    /** Takes the text over and parses it (all node kinds and checked closing tags when
        `full`); a parse failure raises the parse-error CException naming `name`. */
    XmlDocument(std::string text, bool full, const std::string& name);
    ~XmlDocument();

    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    /** The document and its pool; builders allocate their nodes and strings here. */
    rapidxml::xml_document<char> mDocument;
    /** The parsed text; nodes point into it. */
    std::string mText;
    /** The first top-level node, skipping a leading declaration; null for an empty document. */
    rapidxml::xml_node<char>* mRoot = nullptr;
};

/** Parses text held in memory; its name in error reports is "<string>". */
std::unique_ptr<XmlDocument> ParseString(std::string text, bool full);

/** Reads and parses a file in the default mode into `document`, replacing what it held.
    Returns false, leaving `document` unchanged, when the file is missing, empty or was read
    short; a parse error raises the parse-error CException. */
bool LoadXmlDocument(const std::filesystem::path& path, std::unique_ptr<XmlDocument>& document);

} // namespace xml_tools
