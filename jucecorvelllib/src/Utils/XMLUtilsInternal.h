#pragma once

// Helpers shared by the XMLUtils sources; not part of the public interface.

#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Corvell::JuceCorvellLib::XMLUtilsInternal
{

/** `context` + ": ", or nothing for an empty context. */
std::string ContextPrefix(std::string_view context);

/** The missing-attribute message: context prefix, "Attribute (", name, ") required not defined". */
std::string MissingAttributeMessage(std::string_view name, std::string_view context);

/** Truncation toward zero that saturates at the type's range; NaN gives 0. */
std::int64_t TruncateToInt64(double value) noexcept;
std::int32_t TruncateToInt32(double value) noexcept;

inline std::string_view NameOf(const XmlNode* node) noexcept { return { node->name(), node->name_size() }; }
inline std::string_view NameOf(const XmlAttribute* attribute) noexcept
{
    return { attribute->name(), attribute->name_size() };
}
inline std::string_view ValueOf(const XmlAttribute* attribute) noexcept
{
    return { attribute->value(), attribute->value_size() };
}

/** The element's own attribute named `name` (no fallback), or null. */
inline XmlAttribute* OwnAttribute(const XmlNode* element, std::string_view name) noexcept
{
    for (XmlAttribute* attribute = element->first_attribute(); attribute != nullptr;
         attribute = attribute->next_attribute())
        if (NameOf(attribute) == name)
            return attribute;
    return nullptr;
}

/** The first child element named `name` (any element when empty), or null. */
inline XmlNode* FirstChildElement(const XmlNode* element, std::string_view name) noexcept
{
    for (XmlNode* child = element->first_node(); child != nullptr; child = child->next_sibling())
        if (child->type() == rapidxml::node_element && (name.empty() || NameOf(child) == name))
            return child;
    return nullptr;
}

/** The next sibling element after `element` (no name filter), or null. */
inline XmlNode* NextSiblingElement(const XmlNode* element) noexcept
{
    for (XmlNode* next = element->next_sibling(); next != nullptr; next = next->next_sibling())
        if (next->type() == rapidxml::node_element)
            return next;
    return nullptr;
}

/** An attribute name numbered for the k-th group: `base` for k = 1, `base` + k otherwise. */
inline std::string NumberedName(std::string_view base, int k)
{
    return k == 1 ? std::string(base) : std::string(base) + std::to_string(k);
}

} // namespace Corvell::JuceCorvellLib::XMLUtilsInternal
