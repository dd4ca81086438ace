/*
 * Loads, queries, builds and saves XML through RapidXML, and edits single elements directly in a
 * file's text. Loading reads the bytes, checks the nesting and then parses in place, so parsed
 * nodes point into the caller's text, while elements appended here copy their strings into the
 * document's pool. Missing or malformed attribute values raise exceptions with fixed messages.
 * Replacing an element finds its old span by title and by the chain of last children, puts the
 * printed node there and passes the result to the same file writer that saving a document uses.
 */
#include "basictools/xml_tools/xml_tools.h"
#include "basictools/xml_tools/XmlNesting.h"

#include "basictools/xml_tools/ReadFileBytes.h"

#include "basictools/constants/XmlAttributeText.h"
#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/utils.h"
#include "basictools/xml_tools/RapidXmlPrint.h"
#include "basictools/xml_tools/XmlFileWriter.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <stdexcept>

#include <sys/stat.h>

namespace xml_tools
{
namespace
{
constexpr std::string_view kLogCategory = "description";

std::string ReadWithCompleteFlag(const std::filesystem::path& path, bool* complete)
{
    std::string text;
    const FileReadResult result = ReadFileBytes(path, text, kLogCategory);
    if (complete != nullptr)
        *complete = result == FileReadResult::kComplete;
    return text;
}

std::string_view NameOf(const rapidxml::xml_base<char>& node) noexcept
{
    return { node.name(), node.name_size() };
}

std::string_view ValueOf(const rapidxml::xml_base<char>& node) noexcept
{
    return { node.value(), node.value_size() };
}

// RapidXML nodes store pointers, not strings, so text from a caller's temporary must move into the
// pool, which lives until the document is cleared or destroyed. The extra byte holds a terminator,
// so the copy also works as a C string.
char* PoolCopy(Document& document, std::string_view text)
{
    char* copy = document.allocate_string(nullptr, text.size() + 1);
    text.copy(copy, text.size());
    copy[text.size()] = '\0';
    return copy;
}

// std::stoi as the readers have always used it, with its messages spelled out so that they do
// not depend on the standard library in use.
int ToIntLikeStoi(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Parsing stops at the first non-digit and ignores the rest, so "2.3" gives 2; ParseVersion
    // relies on this.
    std::size_t digitsEnd = i;
    while (digitsEnd < text.size() && text[digitsEnd] >= '0' && text[digitsEnd] <= '9')
        ++digitsEnd;
    if (digitsEnd == i)
        throw std::invalid_argument("invalid stoi argument");

    std::uint64_t magnitude = 0;
    for (std::size_t k = i; k < digitsEnd; ++k)
    {
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[k] - '0');
        // Checking after each digit keeps the running value near 2^31, so the next multiplication
        // cannot overflow 64 bits however long the input is. The one extra unit admits 2147483648,
        // which is valid only with a minus sign.
        if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) + 1)
            throw std::out_of_range("stoi argument out of range");
    }
    if (!negative && magnitude > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        throw std::out_of_range("stoi argument out of range");
    // The sign is applied in the wider type because 2147483648 does not fit an int until it has
    // been negated.
    const auto value = static_cast<long long>(magnitude);
    return static_cast<int>(negative ? -value : value);
}
} // namespace

//==============================================================================
std::string ReadFileToString(const std::string& path, bool* complete)
{
    return ReadWithCompleteFlag(path, complete);
}

std::string ReadFileToBuffer(const std::filesystem::path& path, bool* complete)
{
    return ReadWithCompleteFlag(path, complete);
}

bool LoadDocument(const std::string& path, Document& document, std::string& text)
{
    bool complete = false;
    text = ReadFileToString(path, &complete);
    // After a short read `text` still holds the bytes that arrived, so callers must go by the
    // result and not by whether `text` is empty.
    if (!complete || text.empty())
        return false;

    document.clear();
    // This stays outside the try block: it raises the final exception itself, and the document has
    // just been emptied, so there is nothing to undo.
    RefuseDeepNesting(text, path);
    try
    {
        // The parser works in place: it writes terminators and decoded entities into `text`, and
        // the nodes point into it. After this call `text` is no longer the file's exact content,
        // which is why ReplaceNodeInFile reads the file afresh.
        document.parse<kParseDefault>(text.data());
    }
    catch (const rapidxml::parse_error& error)
    {
        // Nodes built before the error are dropped first, because the next call throws and the
        // caller would otherwise keep a partial tree.
        document.clear();
        ReportParseError(error, text, path);
    }
    return true;
}

Element* LoadRootNode(const std::string& path, Document& document, std::string& text)
{
    if (!LoadDocument(path, document, text))
        return nullptr;
    return document.first_node("rootnode");
}

void ReportParseError(const rapidxml::parse_error& error, std::string_view text, const std::string& name)
{
    constexpr std::size_t kMaxExcerpt = 100;
    std::string excerpt;
    const char* where = error.where<char>();
    const char* textEnd = text.data() + text.size();
    // The excerpt is taken only when the pointer falls within `text`; otherwise it stays empty and
    // the message still carries the name and the reason. A pointer at the very end is accepted and
    // also gives an empty excerpt.
    if (where != nullptr && where >= text.data() && where <= textEnd)
    {
        for (const char* p = where; p < textEnd && excerpt.size() < kMaxExcerpt; ++p)
        {
            // A null character can be a terminator the parser has already written, so the excerpt
            // ends there as it does at a line break.
            if (*p == '\0' || *p == '\n' || *p == '\r')
                break;
            excerpt.push_back(*p);
            if (*p == '>')
                break;
        }
    }
    CORVELL_THROW("Failed to parse file: " + name + "\nwith message: \"" + error.what() + "\"\nat location: " + excerpt);
}

//==============================================================================
std::string GetAttributeNameForId(int identifier)
{
    static constexpr std::array<std::string_view, 4> kNames = { "item", "path", "id", "name" };
    if (identifier < 0 || identifier >= static_cast<int>(kNames.size()))
        CORVELL_THROW("Attribute name not defined for id " + std::to_string(identifier));
    return std::string(kNames[static_cast<std::size_t>(identifier)]);
}

Attribute* FindAttribute(const Element* element, std::string_view name) noexcept
{
    if (element == nullptr)
        return nullptr;
    for (Attribute* attribute = element->first_attribute(); attribute != nullptr; attribute = attribute->next_attribute())
        if (NameOf(*attribute) == name)
            return attribute;
    return nullptr;
}

std::string GetRequiredAttribute(const Element* element, std::string_view name)
{
    const Attribute* attribute = FindAttribute(element, name);
    // A null element ends up here too, since the lookup returns null for it, and gives the same
    // message as an absent attribute.
    if (attribute == nullptr)
        CORVELL_THROW("Attribute (" + std::string(name) + ") required not defined");
    return std::string(ValueOf(*attribute));
}

bool ParseBool(std::string_view value, std::string_view nodeName, std::string_view attributeName)
{
    // The comparison is exact: "TRUE", "2" or a value with a blank around it reaches the exception
    // below.
    if (value == "0" || value == "false")
        return false;
    if (value == "1" || value == "true")
        return true;
    CORVELL_THROW("Invalid argument for attribute " + std::string(attributeName) + " in node " + std::string(nodeName)
                  + ": required one of 0, false, 1, true instead of : " + std::string(value));
}

void RequireBoolAttribute(const Attribute* attribute, std::string_view nodeName)
{
    if (attribute == nullptr)
        CORVELL_THROW("Attribute empty for node " + std::string(nodeName));
}

bool ReadBoolAttribute(const Attribute* attribute, std::string_view nodeName)
{
    // The null check must come first, as the next line dereferences the attribute for both its
    // value and its name.
    RequireBoolAttribute(attribute, nodeName);
    return ParseBool(ValueOf(*attribute), nodeName, NameOf(*attribute));
}

std::string RoundedConstantText(double value)
{
    const double rounded = std::round(value);
    // Outside the 64-bit range (or NaN) no Boolean can come of it; keep a readable text for the message.
    if (!(std::fabs(rounded) < 9.0e18))
        return std::to_string(value);
    // The integer conversion drops the decimals that std::to_string prints for a double: 1.4
    // becomes "1", which ParseBool accepts, where "1.000000" would fail. A value of -0.4 rounds to
    // negative zero and comes out as "0".
    return std::to_string(static_cast<long long>(rounded));
}

std::string SubstituteBoolText(std::string_view value, const Corvell::TextConstants& textConstants,
                               bool referenceSyntax)
{
    return referenceSyntax ? Corvell::ReplaceVariables(value, textConstants)
                           : Corvell::ReplaceConstantNamesInAttribute(value, textConstants);
}

bool ParseVersion(const Element* element, int& major, int& minor, int& patch)
{
    const std::string value = GetRequiredAttribute(element, "version");
    const std::size_t firstPoint = value.find('.');
    if (firstPoint == std::string::npos)
        CORVELL_THROW("Version without . : " + value);
    const std::size_t secondPoint = value.find('.', firstPoint + 1);
    if (secondPoint == std::string::npos)
        CORVELL_THROW("Version without 2 . : " + value);

    // For "1.2.3" the pieces are "1", "2.3" and "3"; the middle one yields 2 because the
    // conversion stops at the point. All three go into locals first, so an exception from any of
    // them leaves the caller's numbers unchanged.
    const int parsedMajor = ToIntLikeStoi(value.substr(0, firstPoint));
    const int parsedMinor = ToIntLikeStoi(value.substr(firstPoint + 1));
    const int parsedPatch = ToIntLikeStoi(value.substr(secondPoint + 1));
    major = parsedMajor;
    minor = parsedMinor;
    patch = parsedPatch;
    return true;
}

//==============================================================================
Element* CreateDocument(Document* document)
{
    if (document == nullptr)
        return nullptr;
    // The string literals here need no pool copy because they outlive any document. Existing nodes
    // are not cleared, so the declaration comes first only in an empty document.
    Element* declaration = document->allocate_node(rapidxml::node_declaration);
    declaration->append_attribute(document->allocate_attribute("version", "1.0"));
    declaration->append_attribute(document->allocate_attribute("encoding", "utf-8"));
    document->append_node(declaration);
    Element* root = document->allocate_node(rapidxml::node_element, "rootnode");
    document->append_node(root);
    return root;
}

Element* AppendChild(Document& document, std::string_view name, Element* parent)
{
    // The name's length is passed explicitly, so RapidXML does not have to measure it. With a null
    // parent the element belongs to the pool but not to the tree, and is not printed with the
    // document until someone appends it.
    Element* element = document.allocate_node(rapidxml::node_element, PoolCopy(document, name), nullptr, name.size());
    if (parent != nullptr)
        parent->append_node(element);
    return element;
}

void AppendAttribute(Document& document, Element& element, std::string_view name, std::string_view value)
{
    Attribute* attribute = document.allocate_attribute(PoolCopy(document, name), PoolCopy(document, value),
                                                       name.size(), value.size());
    element.append_attribute(attribute);
}

Element* AppendChildCopy(Document& document, std::string_view name, Element* parent, const Element& source)
{
    // The copy is linked under `parent` before the source's children are walked, so `parent` must
    // not be `source` or lie inside it: the walk would reach the growing copy and not end. Since
    // names and values are copied, `source` may belong to another document.
    Element* copy = AppendChild(document, name, parent);
    for (const Attribute* a = source.first_attribute(); a != nullptr; a = a->next_attribute())
        AppendAttribute(document, *copy, NameOf(*a), ValueOf(*a));
    // Only element children are copied: a text child has no name and would come out as an
    // unnamed element.
    for (const Element* child = source.first_node(); child != nullptr; child = child->next_sibling())
        if (child->type() == rapidxml::node_element)
            AppendChildCopy(document, NameOf(*child), copy, *child);
    return copy;
}

std::string PrintNode(const Element* node)
{
    std::string printed;
    // The last argument is RapidXML's flag set, where 0 keeps the indented form. A document is
    // itself a node, so SaveDocument prints through here too.
    if (node != nullptr)
        rapidxml::print(std::back_inserter(printed), *node, 0);
    return printed;
}

bool SaveDocument(const std::string& path, const Document* document)
{
    if (document == nullptr)
        return false;
    // Printing finishes in memory before the file is touched, so an exception while printing
    // leaves the file alone.
    return WriteFileReplacing(path, PrintNode(document));
}

//==============================================================================
std::string GetNodeTitle(const Element* element)
{
    if (element == nullptr)
        return {};
    const bool isStyle = NameOf(*element) == "predefined-style";
    const Attribute* attribute = FindAttribute(element, isStyle ? "title" : "predefined-style");
    return attribute != nullptr ? std::string(ValueOf(*attribute)) : std::string();
}

std::size_t FindAttributeInText(std::string_view text, std::string_view name)
{
    std::string key;
    for (const std::string_view introducer : XmlValueIntroducers)
    {
        key.assign(name);
        key.append(introducer);
        if (const std::size_t position = text.find(key); position != std::string_view::npos)
            return position;
    }
    return std::string_view::npos;
}

std::string ExtractAttributeFromText(std::string_view text, std::string_view name, bool stopAtColon)
{
    if (text.empty() || name.empty())
        return {};
    const std::size_t position = FindAttributeInText(text, name);
    if (position == std::string_view::npos)
        return {};
    // The search starts at the attribute's name, so the first quote found is the one that opens
    // its value.
    const std::size_t open = text.find('"', position);
    if (open == std::string_view::npos)
        return {};
    const std::size_t valueStart = open + 1;
    std::size_t valueEnd = text.find('"', valueStart);
    // Without a closing quote the value runs to the end of the text.
    if (valueEnd == std::string_view::npos)
        valueEnd = text.size();
    // A missing colon gives npos, which is never below `valueEnd`, and a colon after the closing
    // quote is not below it either. So "a:b" is cut to "a", while "ab" stays whole.
    if (stopAtColon)
        if (const std::size_t colon = text.find(':', valueStart); colon < valueEnd)
            valueEnd = colon;
    return std::string(text.substr(valueStart, valueEnd - valueStart));
}

// Text spans rely on how the editor writes its files: every element carries a "title", a
// childless element is written with "/>", and the last child closes just before its
// parent's closing tag. Each of those is checked, so an element written otherwise is
// reported as not found instead of a wrong span cutting into its neighbours.
namespace
{
bool IsBlank(char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Position of the ">" that ends the tag opened at `open`, skipping quoted values; npos when
// the tag does not end.
std::size_t FindTagEnd(std::string_view text, std::size_t open) noexcept
{
    // Holds the quote character that opened the current value, or 0 outside values. A ">" inside a
    // value is thereby passed over, and an apostrophe inside double quotes does not close them.
    char quote = 0;
    for (std::size_t i = open + 1; i < text.size(); ++i)
    {
        const char c = text[i];
        if (quote != 0)
        {
            if (c == quote)
                quote = 0;
        }
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == '>')
            return i;
        else if (c == '<')
            return std::string_view::npos;
    }
    return std::string_view::npos;
}

const Element* LastChildElement(const Element& element) noexcept
{
    const Element* last = nullptr;
    for (const Element* child = element.first_node(); child != nullptr; child = child->next_sibling())
        if (child->type() == rapidxml::node_element)
            last = child;
    return last;
}

// The start tag of `element` whose title key sits at `keyPosition`: its "<" and its ">".
bool LocateStartTag(std::string_view text, const Element& element, std::size_t keyPosition, std::size_t& open,
                    std::size_t& close) noexcept
{
    // The blank before the key shows that "title" is a whole attribute name and not the tail of a
    // longer one such as "subtitle".
    if (keyPosition == 0 || !IsBlank(text[keyPosition - 1]))
        return false;
    open = text.rfind('<', keyPosition);
    if (open == std::string_view::npos)
        return false;
    const std::string_view name = NameOf(element);
    if (text.substr(open + 1, name.size()) != name)
        return false;
    const std::size_t afterName = open + 1 + name.size();
    // The name must end here: without this test an element "item" would also match the tag of an
    // "items".
    if (afterName >= text.size() || !IsBlank(text[afterName]))
        return false;
    close = FindTagEnd(text, open);
    // A key standing in text content finds the "<" of a tag that closed before it, so `close` lies
    // ahead of the key and the candidate is refused.
    return close != std::string_view::npos && keyPosition < close;
}
} // namespace

bool FindNodeTextSpan(std::string_view text, const Element* element, std::size_t searchStart, std::size_t& start,
                      std::size_t& end)
{
    const Attribute* title = FindAttribute(element, "title");
    if (title == nullptr || searchStart > text.size())
        return false;
    const std::string key = "title=\"" + std::string(ValueOf(*title)) + "\"";

    std::size_t open = 0;
    std::size_t close = 0;
    std::size_t keyPosition = text.find(key, searchStart);
    // The same title may occur on elements of another name or in plain text, so each refused
    // candidate moves the search one character on.
    while (keyPosition != std::string_view::npos && !LocateStartTag(text, *element, keyPosition, open, close))
        keyPosition = text.find(key, keyPosition + 1);
    if (keyPosition == std::string_view::npos)
        return false;

    const bool selfClosing = text[close - 1] == '/';
    const Element* lastChild = LastChildElement(*element);
    // The parsed element decides which shape the text must have. Without child elements it has to
    // be self-closing, and its span is simply the tag itself.
    if (lastChild == nullptr)
    {
        if (!selfClosing)
            return false;
        start = open;
        end = close + 1;
        return true;
    }
    if (selfClosing)
        return false;

    std::size_t childStart = 0;
    std::size_t childEnd = 0;
    // The recursion follows the chain of last children, so each of them needs a title as well.
    // Starting behind this tag's "<" keeps the search from finding this tag again, and a child
    // must begin after the tag's end.
    if (!FindNodeTextSpan(text, lastChild, open + 1, childStart, childEnd) || childStart <= close)
        return false;

    // Only blanks may stand between the last child and the element's own closing tag.
    std::size_t i = childEnd;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    // Suppose a 13-character start tag of "a" at 0 is followed by a 14-character self-closing
    // child. The child spans 13 to 27, "</a" matches at 27, the ">" is at 30 and `end` becomes 31.
    const std::string closingTag = "</" + std::string(NameOf(*element));
    if (text.substr(i, closingTag.size()) != closingTag)
        return false;
    i += closingTag.size();
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    // This also refuses a longer name that merely starts the same way, since the character after
    // the matched part would be a letter and not ">".
    if (i >= text.size() || text[i] != '>')
        return false;
    start = open;
    end = i + 1;
    return true;
}

bool ReplaceNodeInFile(const std::string& path, const Element* element)
{
    if (element == nullptr)
        return false;
    bool complete = false;
    std::string text = ReadFileToString(path, &complete);
    if (!complete || text.empty())
        return false;

    std::size_t start = 0;
    std::size_t end = 0;
    // The old text is searched for with the element's present name, title and last children. An
    // edit that changes one of these, or gives a childless element its first child, can leave
    // nothing to match, and the file then stays as it is.
    if (!FindNodeTextSpan(text, element, 0, start, end))
    {
        const Attribute* title = FindAttribute(element, "title");
        Corvell::CLog::Log(kLogCategory, Corvell::kLogError, "Cannot locate node ",
                           title != nullptr ? std::string(ValueOf(*title)) : std::string(NameOf(*element)),
                           " in file: ", path);
        return false;
    }
    // The printed node ends with its own line break, which replaces the one after the old
    // text; anything else after it belongs to the neighbours and stays.
    std::size_t replaceEnd = end;
    if (replaceEnd < text.size() && text[replaceEnd] == '\n')
        replaceEnd += 1;
    else if (replaceEnd + 1 < text.size() && text[replaceEnd] == '\r' && text[replaceEnd + 1] == '\n')
        replaceEnd += 2;
    // The printout starts at indent zero, and the blanks before the old "<" stay in the text, so
    // they indent its first line only. Text outside the span is carried over byte for byte.
    text.replace(start, replaceEnd - start, PrintNode(element));
    return WriteFileReplacing(path, text);
}

} // namespace xml_tools
