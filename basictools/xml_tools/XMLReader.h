#pragma once

#include <rapidxml/rapidxml.hpp>

#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

namespace Corvell
{

/** Loads an XML file and finds its "rootnode" element.

    A missing or empty file, or one without "rootnode", is logged in category "gui" and
    leaves the reader invalid; a parse error raises the parse-error CException.
    @code
    XMLReader reader(path);
    if (reader.mIsValid)
        for (auto* item : XMLChildRange(reader.mRoot, "item")) { ... }
    @endcode
*/
class XMLReader
{
public:
    explicit XMLReader(const std::string& path);
    virtual ~XMLReader();

    XMLReader(const XMLReader&) = delete;
    XMLReader& operator=(const XMLReader&) = delete;

    /** True when the file was found, parsed and has a "rootnode" element. */
    bool mIsValid = false;
    /** The parsed document; created when the file exists. */
    std::unique_ptr<rapidxml::xml_document<char>> mDocument;
    /** The file's text; the document points into it. */
    std::string mText;
    /** The first top-level "rootnode" element, or null; not owned. */
    rapidxml::xml_node<char>* mRoot = nullptr;
};

/** The child elements of an element with a given name (every child node when the name is
    empty), in document order, for range-based for loops. A null element gives an empty range.
    @code
    for (auto* knob : XMLChildRange(panel, "knob")) ...
    @endcode
*/
class XMLChildRange
{
public:
    using Node = rapidxml::xml_node<char>;

    class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Node*;
        using difference_type = std::ptrdiff_t;
        using pointer = Node**;
        using reference = Node*;

        Iterator() = default;
        Iterator(Node* child, std::string name) : mChild(child), mName(std::move(name)) {}

        Node* operator*() const noexcept { return mChild; }
        Iterator& operator++() noexcept
        {
            mChild = mName.empty() ? mChild->next_sibling() : mChild->next_sibling(mName.data(), mName.size());
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator previous = *this;
            ++*this;
            return previous;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) noexcept { return a.mChild == b.mChild; }
        friend bool operator!=(const Iterator& a, const Iterator& b) noexcept { return a.mChild != b.mChild; }

    private:
        Node* mChild = nullptr;
        std::string mName;
    };

    XMLChildRange(const Node* element, std::string_view name) : mElement(element), mName(name) {}

    Iterator begin() const
    {
        if (mElement == nullptr)
            return {};
        Node* first = mName.empty() ? mElement->first_node() : mElement->first_node(mName.data(), mName.size());
        return Iterator(first, mName);
    }
    Iterator end() const noexcept { return {}; }

private:
    const Node* mElement;
    std::string mName;
};

} // namespace Corvell
