#pragma once

/** The thin layer every XML reader of the system uses over RapidXML: reading files, parsing
    with one error report, typed attribute getters with fixed messages, building and saving
    documents, and text-level helpers that edit an XML file without reparsing it.

    Failures raise Corvell::CException; files that cannot be read are not failures (the
    readers return an empty string, false or null).
*/

#include "basictools/stlutils/ConstantSubstitution.h"
#include "basictools/xml_tools/XmlDocument.h"

#include <rapidxml/rapidxml.hpp>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace xml_tools
{

using Document = rapidxml::xml_document<char>;
using Element = rapidxml::xml_node<char>;
using Attribute = rapidxml::xml_attribute<char>;

/** RapidXML flags of the two parse modes. */
inline constexpr int kParseDefault = rapidxml::parse_default;
inline constexpr int kParseFull = rapidxml::parse_full;

//==============================================================================
// Reading files

/** The whole file, read in binary mode. Empty when it cannot be opened or measured, or is
    2 GiB or larger. A short read is logged and gives the bytes that did arrive; `complete`
    (when given) is set true only when the whole file was read. */
std::string ReadFileToString(const std::string& path, bool* complete = nullptr);

/** ReadFileToString for a file-system path (UTF-8 on this platform). */
std::string ReadFileToBuffer(const std::filesystem::path& path, bool* complete = nullptr);

/** Reads the file into `text` (replacing its content) and parses it in the default mode into
    `document`. False when the file is missing, unreadable, empty or read short. The caller
    keeps `text` alive and unchanged as long as `document` is used. */
bool LoadDocument(const std::string& path, Document& document, std::string& text);

/** LoadDocument, then the first top-level element named "rootnode"; null when loading failed
    or there is none. */
Element* LoadRootNode(const std::string& path, Document& document, std::string& text);

/** Raises the parse-error CException: the name, the parser's message and an excerpt of the
    text at the error position. */
[[noreturn]] void ReportParseError(const rapidxml::parse_error& error, std::string_view text,
                                   const std::string& name);

//==============================================================================
// Attribute getters

/** The attribute name of an identifier: 0 "item", 1 "path", 2 "id", 3 "name". */
std::string GetAttributeNameForId(int identifier);

/** The first attribute of `element` named exactly `name`, or null. */
Attribute* FindAttribute(const Element* element, std::string_view name) noexcept;

/** The value of the first attribute named `name`; fails when there is none. */
std::string GetRequiredAttribute(const Element* element, std::string_view name);

/** False for exactly "0" or "false", true for exactly "1" or "true"; anything else fails.
    The names serve only the message. */
bool ParseBool(std::string_view value, std::string_view nodeName, std::string_view attributeName);

/** ParseBool of the attribute's value; fails for a null attribute. */
bool ReadBoolAttribute(const Attribute* attribute, std::string_view nodeName);

/** The decimal text of a constant's value rounded to the nearest integer, halves away from zero. */
std::string RoundedConstantText(double value);

/** Fails for a null attribute ("Attribute empty for node ..."). */
void RequireBoolAttribute(const Attribute* attribute, std::string_view nodeName);

/** ParseBool of `value`, or of the rounded numeric constant when `value` is a constant's name.
    Works with ordered and hash maps from name to number (Corvell::NumericConstants and
    Corvell::NumericConstantsHash among them). */
template <typename NumericConstants>
bool ParseBoolWithConstants(std::string_view value, std::string_view nodeName,
                            std::string_view attributeName, const NumericConstants& constants)
{
    const auto found = [&] {
        if constexpr (requires { constants.find(value); })
            return constants.find(value);
        else
            return constants.find(std::string(value));
    }();
    if (found != constants.end())
        return ParseBool(RoundedConstantText(static_cast<double>(found->second)), nodeName, attributeName);
    return ParseBool(value, nodeName, attributeName);
}

/** ReadBoolAttribute, except that a value naming a numeric constant is replaced by that
    constant rounded to an integer ("1.4" gives true, "2.0" fails). */
template <typename NumericConstants>
bool ReadBoolAttributeWithConstants(const Attribute* attribute, std::string_view nodeName,
                                    const NumericConstants& constants)
{
    RequireBoolAttribute(attribute, nodeName);
    return ParseBoolWithConstants(std::string_view(attribute->value(), attribute->value_size()), nodeName,
                                  std::string_view(attribute->name(), attribute->name_size()), constants);
}

/** Text-constant substitution of a Boolean value: ${name} references (Corvell::ReplaceVariables)
    when `referenceSyntax`, plain constant names otherwise. */
std::string SubstituteBoolText(std::string_view value, const Corvell::TextConstants& textConstants,
                               bool referenceSyntax);

/** A Boolean attribute that may use text and numeric constants: "0", "1", "true" and "false"
    are taken as they stand; anything else is substituted first, then read as in
    ReadBoolAttributeWithConstants. Fails for a null attribute. */
template <typename NumericConstants>
bool GetBoolAttribute(const Attribute* attribute, std::string_view nodeName, const NumericConstants& numericConstants,
                      const Corvell::TextConstants& textConstants, bool referenceSyntax)
{
    RequireBoolAttribute(attribute, nodeName);
    const std::string_view raw(attribute->value(), attribute->value_size());
    const std::string_view attributeName(attribute->name(), attribute->name_size());
    if (raw == "0" || raw == "1" || raw == "true" || raw == "false")
        return raw == "1" || raw == "true";
    const std::string substituted = SubstituteBoolText(raw, textConstants, referenceSyntax);
    return ParseBoolWithConstants(substituted, nodeName, attributeName, numericConstants);
}

/** Reads the "version" attribute "major.minor.patch" of `element`; returns true or fails. */
bool ParseVersion(const Element* element, int& major, int& minor, int& patch);

//==============================================================================
// Building, printing, saving

/** Appends a declaration (version "1.0", encoding "utf-8") and a "rootnode" element to the
    document and returns that element; null for a null document. */
Element* CreateDocument(Document* document);

/** A new element named `name` (copied into the document's pool), appended as the last child
    of `parent` when one is given. */
Element* AppendChild(Document& document, std::string_view name, Element* parent);

/** Appends an attribute (name and value copied into the pool) after the element's last one. */
void AppendAttribute(Document& document, Element& element, std::string_view name, std::string_view value);

/** Appends under `parent` a copy named `name` of `source`: its attributes in order and its
    child elements at every depth. Text content is not copied. */
Element* AppendChildCopy(Document& document, std::string_view name, Element* parent, const Element& source);

/** The node as RapidXML prints it (one tab per level, a line break after every node); empty
    for null. */
std::string PrintNode(const Element* node);

/** Prints the document into the file. The file is replaced only once the new content is
    completely written; false for a null document or when writing failed (the old file is
    then left as it was). */
bool SaveDocument(const std::string& path, const Document* document);

//==============================================================================
// Text-level helpers

/** The "title" of a "predefined-style" element, the "predefined-style" attribute of any
    other element; empty when null or absent. */
std::string GetNodeTitle(const Element* element);

/** Position of `name` followed by one of the value introducers (=", = ", =" after a blank,
    = " after a blank), the first introducer found deciding; npos otherwise. */
std::size_t FindAttributeInText(std::string_view text, std::string_view name);

/** The quoted value of the attribute `name` found in raw text; with `stopAtColon`, a ":"
    ends the value. Empty when the text or name is empty or the name is not found. */
std::string ExtractAttributeFromText(std::string_view text, std::string_view name, bool stopAtColon);

/** Locates in `text` the element (found by its "title" attribute) from `searchStart`:
    `start` is its "<", `end` one past its closing ">". Returns false, writing nothing, when
    the element or a last descendant has no title, or the text does not have the expected
    shape (a childless element written with "/>", the last child closing just before the
    element's own closing tag). */
bool FindNodeTextSpan(std::string_view text, const Element* element, std::size_t searchStart,
                      std::size_t& start, std::size_t& end);

/** Rewrites the file with the element's current content in place of its old text (and the
    line break after it). False, leaving the file untouched, for a null element, an empty or
    unreadable file, an element that cannot be located, or a failed write. */
bool ReplaceNodeInFile(const std::string& path, const Element* element);

} // namespace xml_tools
