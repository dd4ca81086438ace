/*
 * Reads typed values from XML attributes: text, Booleans, name lists and numbers written as
 * arithmetic expressions. A numeric reader looks the attribute up on the element and then on an
 * optional fallback node, evaluates its text to a double, converts that to the requested type and
 * checks it against a maximum. The readers differ mainly in what an absent attribute means: a
 * default, an empty optional or an exception. The templates are defined here and instantiated
 * explicitly at the end, so other sources can link only to the listed type combinations.
 */
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace XMLUtilsInternal
{

// A context "Knob" gives "Knob: "; an empty one adds nothing, so the message does not start with a
// stray colon.
std::string ContextPrefix(std::string_view context)
{
    return context.empty() ? std::string() : std::string(context) + ": ";
}

std::string MissingAttributeMessage(std::string_view name, std::string_view context)
{
    return ContextPrefix(context) + "Attribute (" + std::string(name) + ") required not defined";
}

namespace
{
// Drops the fraction and saturates, because casting a double outside the integer's range is
// undefined. For 32 bits, -2.9 gives -2 and 3e9 gives 2147483647.
template <typename Int>
Int TruncateTo(double value) noexcept
{
    if (std::isnan(value))
        return 0;
    // The comparison must include equality: the largest 64-bit integer rounds up to 2^63 as a
    // double, and casting that value would already overflow.
    if (value >= static_cast<double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    if (value <= static_cast<double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}
} // namespace

std::int64_t TruncateToInt64(double value) noexcept
{
    return TruncateTo<std::int64_t>(value);
}

std::int32_t TruncateToInt32(double value) noexcept
{
    return TruncateTo<std::int32_t>(value);
}

} // namespace XMLUtilsInternal

using namespace XMLUtilsInternal;

namespace
{

// Views rather than memcmp: an empty prefix or name may come without storage.
bool NameIs(const XmlAttribute* attribute, std::string_view name) noexcept
{
    return std::string_view(attribute->name(), attribute->name_size()) == name;
}

// Compares against prefix + suffix without building the joined string. The length test is needed
// because the two parts could otherwise overlap: "abc" starts with "ab" and ends with "bc", but
// its 3 characters are not the 4 of "abbc".
bool NameIsParts(const XmlAttribute* attribute, std::string_view prefix, std::string_view suffix) noexcept
{
    const std::string_view name(attribute->name(), attribute->name_size());
    return name.size() == prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix);
}

// An empty name matches the first attribute, whatever it is called; null means that nothing
// matched.
XmlAttribute* FindOwnAttribute(const XmlNode* element, std::string_view name) noexcept
{
    for (XmlAttribute* attribute = element->first_attribute(); attribute != nullptr;
         attribute = attribute->next_attribute())
        if (name.empty() || NameIs(attribute, name))
            return attribute;
    return nullptr;
}

// An empty prefix matches as soon as the element has one attribute.
bool HasOwnAttributeWithPrefix(const XmlNode* element, std::string_view prefix) noexcept
{
    for (XmlAttribute* attribute = element->first_attribute(); attribute != nullptr;
         attribute = attribute->next_attribute())
        if (std::string_view(attribute->name(), attribute->name_size()).starts_with(prefix))
            return true;
    return false;
}

// Integer values appear in decimal in the messages, floating ones as "%f" does.
template <typename T>
std::string NumberText(T value)
{
    // A std::uint8_t takes the last branch, where std::to_string promotes it to int, so 200 is
    // printed as digits and not as a character.
    if constexpr (std::is_same_v<T, bool>)
        return value ? "1" : "0";
    else if constexpr (std::is_floating_point_v<T>)
    {
        // The longest finite double needs 309 digits, a sign, the point and six decimals, 317
        // characters in all, so the text is not cut off.
        char buffer[512];
        std::snprintf(buffer, sizeof(buffer), "%f", static_cast<double>(value));
        return buffer;
    }
    else
        return std::to_string(value);
}

// Converts an evaluated expression to the attribute's type with a defined result for each double,
// including NaN and values out of range. Callers compare with their maximum only after this step,
// so they test the converted value. Signed int saturates, while unsigned and std::uint8_t keep the
// low bits: -1 becomes 4294967295 and 255. A double is passed through unchanged.
template <typename T>
T ConvertEvaluated(double value) noexcept
{
    if constexpr (std::is_same_v<T, bool>)
        return value != 0.0 && !std::isnan(value);
    else if constexpr (std::is_same_v<T, int>)
        return TruncateToInt32(value);
    else if constexpr (std::is_same_v<T, unsigned>)
        return static_cast<unsigned>(static_cast<std::uint64_t>(TruncateToInt64(value)));
    else if constexpr (std::is_same_v<T, std::uint8_t>)
        return static_cast<std::uint8_t>(static_cast<std::uint32_t>(TruncateToInt32(value)));
    else if constexpr (std::is_same_v<T, std::uint64_t>)
    {
        // NaN needs its own exit, since it fails both range comparisons below and would reach the
        // cast.
        if (std::isnan(value))
            return 0;
        // A direct cast of a value at or below -1 to an unsigned type is undefined, so negatives
        // go through the signed type and wrap: -1 becomes the largest 64-bit value, -0.5 becomes
        // 0.
        if (value < 0.0)
            return static_cast<std::uint64_t>(TruncateToInt64(value));
        // As a double this literal is 2^64, so whatever passes the test fits the cast.
        if (value >= 18446744073709551615.0)
            return std::numeric_limits<std::uint64_t>::max();
        return static_cast<std::uint64_t>(value);
    }
    else if constexpr (std::is_same_v<T, float>)
    {
        // Values beyond float's range become infinities here, so a too large one exceeds a finite
        // maximum and is reported by the caller. NaN fails both comparisons and stays NaN.
        if (value > FLT_MAX)
            return std::numeric_limits<float>::infinity();
        if (value < -FLT_MAX)
            return -std::numeric_limits<float>::infinity();
        return static_cast<float>(value);
    }
    else
        return value;
}

std::string TooBigText(std::string_view name, const std::string& value, const std::string& maximum)
{
    return "attribute " + std::string(name) + " too big: " + value + " (max " + maximum + ")";
}

// One shared empty table, built on first use, for expressions that may not refer to constants.
const NumericConstants& NoConstants()
{
    static const NumericConstants empty;
    return empty;
}

} // namespace

//==============================================================================
// Attribute lookup

XmlAttribute* FindAttributeNode(std::string_view name, const XmlNode* element, const XmlNode* fallback)
{
    // The element is mandatory, while a null fallback merely means there is no second place to
    // look.
    if (element == nullptr)
        CORVELL_THROW("Node null when accessing to attribute " + std::string(name));
    // The element's own attribute hides one of the same name on the fallback.
    if (XmlAttribute* own = FindOwnAttribute(element, name))
        return own;
    return fallback != nullptr ? FindOwnAttribute(fallback, name) : nullptr;
}

// Finds the attribute named prefix + suffix; note that the suffix is the first parameter. With
// suffix "size" and prefix "min_" it looks for "min_size".
XmlAttribute* FindAttributeByParts(std::string_view suffix, std::string_view prefix, const XmlNode* element,
                                   const XmlNode* fallback)
{
    if (element == nullptr)
        CORVELL_THROW("Node null when accessing to attribute " + std::string(prefix) + std::string(suffix));
    // The element is searched completely before the fallback, so its match wins regardless of
    // attribute order.
    for (const XmlNode* node : { element, fallback })
    {
        if (node == nullptr)
            continue;
        for (XmlAttribute* attribute = node->first_attribute(); attribute != nullptr;
             attribute = attribute->next_attribute())
            if (NameIsParts(attribute, prefix, suffix))
                return attribute;
    }
    return nullptr;
}

// Unlike the two lookups above, this one accepts a null element and then asks the fallback alone.
bool HasAttributeWithPrefix(std::string_view prefix, const XmlNode* element, const XmlNode* fallback)
{
    if (element != nullptr && HasOwnAttributeWithPrefix(element, prefix))
        return true;
    return fallback != nullptr && HasOwnAttributeWithPrefix(fallback, prefix);
}

//==============================================================================
// Text and Boolean readers

std::string GetRequiredAttributeValue(std::string_view name, const XmlNode* element, std::string_view context)
{
    // No fallback is passed: the attribute has to be on the element itself.
    const XmlAttribute* attribute = FindAttributeNode(name, element, nullptr);
    if (attribute == nullptr)
        CORVELL_THROW(MissingAttributeMessage(name, context));
    return std::string(ValueOf(attribute));
}

// The result refers to the text stored in the holder's table, not to a copy, so it must not be
// used after that entry is gone. An unknown name throws.
const std::string& GetConstStringAlias(const BasicShared& holder, std::string_view name)
{
    const auto found = holder.mTextConstants.find(name);
    if (found == holder.mTextConstants.end())
        throw CException("String constant is missing : " + std::string(name),
                         "Corvell::JuceCorvellLib::GetConstStringAlias", __LINE__);
    return found->second;
}

namespace
{
// Shared body for the two constant table types. The constants matter only when the attribute
// exists; an absent one returns the default without any parsing.
template <typename Constants>
bool ReadBoolOrDefault(std::string_view name, const XmlNode* element, const XmlNode* fallback, bool defaultValue,
                       const Constants& constants)
{
    const XmlAttribute* attribute = FindAttributeNode(name, element, fallback);
    if (attribute == nullptr)
        return defaultValue;
    return xml_tools::ReadBoolAttributeWithConstants(attribute, name, constants);
}
} // namespace

bool GetBoolAttributeOrDefault(std::string_view name, const XmlNode* element, const XmlNode* fallback,
                               bool defaultValue, const NumericConstantsHash& constants)
{
    return ReadBoolOrDefault(name, element, fallback, defaultValue, constants);
}

bool GetBoolAttributeOrDefault(std::string_view name, const XmlNode* element, const XmlNode* fallback,
                               bool defaultValue, const NumericConstants& constants)
{
    return ReadBoolOrDefault(name, element, fallback, defaultValue, constants);
}

// Splits at commas, trims spaces, tabs and line ends, and drops blank pieces: " a, ,b c," gives
// "a" and "b c". Order and duplicates are kept, and empty text gives an empty list.
std::vector<std::string> SplitNameList(std::string_view text)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= text.size())
    {
        // Without a further comma the piece runs to the end of the text. Start then becomes size +
        // 1, which ends the loop.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        std::string_view name = text.substr(start, comma - start);
        const std::size_t first = name.find_first_not_of(" \t\r\n");
        if (first != std::string_view::npos)
            names.emplace_back(name.substr(first, name.find_last_not_of(" \t\r\n") - first + 1));
        start = comma + 1;
    }
    return names;
}

//==============================================================================
// Numeric readers

template <typename T, typename Constants>
T GetAttribute(std::string_view name, const XmlNode* element, const XmlNode* fallback, T defaultValue,
               const Constants& constants, T maximum)
{
    const XmlAttribute* attribute = FindAttributeNode(name, element, fallback);
    // The default is returned as it is, without a comparison with the maximum.
    if (attribute == nullptr)
        return defaultValue;
    const T value = ConvertEvaluated<T>(ArithmeticExpression::EvaluateOrThrow(ValueOf(attribute), constants));
    // Only the upper bound is checked. An int attribute "size" that evaluates to 12 with a maximum
    // of 10 throws "attribute size too big: 12 (max 10)".
    if (value > maximum)
        CORVELL_THROW(TooBigText(name, NumberText(value), NumberText(maximum)));
    return value;
}

template <typename T, typename Constants>
T GetRequiredAttribute(std::string_view name, const XmlNode* element, const XmlNode* fallback,
                       const Constants& constants, std::string_view context, T maximum)
{
    const XmlAttribute* attribute = FindAttributeNode(name, element, fallback);
    // Absent on both the element and the fallback is an error here, and the context tells the
    // reader of the message where it happened.
    if (attribute == nullptr)
        CORVELL_THROW(MissingAttributeMessage(name, context));
    const T value = ConvertEvaluated<T>(ArithmeticExpression::EvaluateOrThrow(ValueOf(attribute), constants));
    // This form always writes ": attribute ", with or without a context.
    if (value > maximum)
        CORVELL_THROW(std::string(context) + ": " + TooBigText(name, NumberText(value), NumberText(maximum)));
    return value;
}

// Here the name is only the suffix of the attribute's name. An empty optional means absent; an
// attribute that is present but cannot be evaluated, or exceeds the maximum, throws instead.
template <typename T>
std::optional<T> GetOptionalAttribute(std::string_view name, std::string_view prefix, const XmlNode* element,
                                      const XmlNode* fallback, const NumericConstantsHash& constants, T maximum)
{
    const XmlAttribute* attribute = FindAttributeByParts(name, prefix, element, fallback);
    if (attribute == nullptr)
        return std::nullopt;
    const T value = ConvertEvaluated<T>(ArithmeticExpression::EvaluateOrThrow(ValueOf(attribute), constants));
    if (value > maximum)
        CORVELL_THROW(TooBigText(name, NumberText(value), NumberText(maximum)));
    return value;
}

// With an empty prefix the whole attribute name must equal the given name.
template <typename T>
std::optional<T> GetOptionalAttribute(std::string_view name, const XmlNode* element, const XmlNode* fallback,
                                      const NumericConstantsHash& constants, T maximum)
{
    return GetOptionalAttribute<T>(name, {}, element, fallback, constants, maximum);
}

// Only float and int are provided, for both the plain and the prefixed form; another type needs
// its own lines here.
template std::optional<float> GetOptionalAttribute<float>(std::string_view, const XmlNode*, const XmlNode*,
                                                          const NumericConstantsHash&, float);
template std::optional<int> GetOptionalAttribute<int>(std::string_view, const XmlNode*, const XmlNode*,
                                                      const NumericConstantsHash&, int);
template std::optional<float> GetOptionalAttribute<float>(std::string_view, std::string_view, const XmlNode*,
                                                          const XmlNode*, const NumericConstantsHash&, float);
template std::optional<int> GetOptionalAttribute<int>(std::string_view, std::string_view, const XmlNode*,
                                                      const XmlNode*, const NumericConstantsHash&, int);

// Builds on EvaluateAttributeExpression, so a named constant in the text cannot be resolved.
// Conversion and the maximum check work as in GetAttribute.
template <typename T>
T GetAttributeNoConstants(std::string_view name, const XmlNode* element, const XmlNode* fallback, T defaultValue,
                          T maximum)
{
    const std::optional<double> evaluated = EvaluateAttributeExpression(name, element, fallback);
    if (!evaluated)
        return defaultValue;
    const T value = ConvertEvaluated<T>(*evaluated);
    if (value > maximum)
        CORVELL_THROW(TooBigText(name, NumberText(value), NumberText(maximum)));
    return value;
}

// Hands out the raw double, before any truncation or limit; empty when neither node has the
// attribute.
std::optional<double> EvaluateAttributeExpression(std::string_view name, const XmlNode* element,
                                                  const XmlNode* fallback)
{
    const XmlAttribute* attribute = FindAttributeNode(name, element, fallback);
    if (attribute == nullptr)
        return std::nullopt;
    return ArithmeticExpression::EvaluateOrThrow(ValueOf(attribute), NoConstants());
}

// The source position comes from the caller, so the exception points to the place that needed the
// attribute and not to this function.
void RequireAttribute(const XmlAttribute* attribute, const char* sourceFile, int sourceLine, std::string_view name,
                      std::string_view context)
{
    if (attribute == nullptr)
        throw CException(MissingAttributeMessage(name, context), sourceFile, sourceLine);
}

// The macro parameters spell out both template arguments, so each use emits exactly one value type
// with one table type.
#define KEYSTRAND_INSTANTIATE_DEFAULT_FORM(T, Table)                                                                 \
    template T GetAttribute<T, Table>(std::string_view, const XmlNode*, const XmlNode*, T, const Table&, T);
#define KEYSTRAND_INSTANTIATE_REQUIRED_FORM(T, Table)                                                                \
    template T GetRequiredAttribute<T, Table>(std::string_view, const XmlNode*, const XmlNode*, const Table&,       \
                                              std::string_view, T);

// A combination absent from these lists compiles in other sources but fails to link. Each type is
// listed for both table types; bool appears only in the default form and std::uint8_t only in the
// required one.
KEYSTRAND_INSTANTIATE_DEFAULT_FORM(int, NumericConstantsHash)
KEYSTRAND_INSTANTIATE_DEFAULT_FORM(unsigned, NumericConstantsHash)
KEYSTRAND_INSTANTIATE_DEFAULT_FORM(std::uint64_t, NumericConstantsHash)
KEYSTRAND_INSTANTIATE_DEFAULT_FORM(float, NumericConstantsHash)
KEYSTRAND_INSTANTIATE_DEFAULT_FORM(double, NumericConstantsHash)
KEYSTRAND_INSTANTIATE_DEFAULT_FORM(bool, NumericConstantsHash)
KEYSTRAND_INSTANTIATE_DEFAULT_FORM(int, NumericConstants)
KEYSTRAND_INSTANTIATE_DEFAULT_FORM(unsigned, NumericConstants)
KEYSTRAND_INSTANTIATE_DEFAULT_FORM(std::uint64_t, NumericConstants)
KEYSTRAND_INSTANTIATE_DEFAULT_FORM(float, NumericConstants)
KEYSTRAND_INSTANTIATE_DEFAULT_FORM(double, NumericConstants)
KEYSTRAND_INSTANTIATE_DEFAULT_FORM(bool, NumericConstants)

KEYSTRAND_INSTANTIATE_REQUIRED_FORM(int, NumericConstantsHash)
KEYSTRAND_INSTANTIATE_REQUIRED_FORM(unsigned, NumericConstantsHash)
KEYSTRAND_INSTANTIATE_REQUIRED_FORM(std::uint8_t, NumericConstantsHash)
KEYSTRAND_INSTANTIATE_REQUIRED_FORM(std::uint64_t, NumericConstantsHash)
KEYSTRAND_INSTANTIATE_REQUIRED_FORM(float, NumericConstantsHash)
KEYSTRAND_INSTANTIATE_REQUIRED_FORM(double, NumericConstantsHash)
KEYSTRAND_INSTANTIATE_REQUIRED_FORM(int, NumericConstants)
KEYSTRAND_INSTANTIATE_REQUIRED_FORM(unsigned, NumericConstants)
KEYSTRAND_INSTANTIATE_REQUIRED_FORM(std::uint8_t, NumericConstants)
KEYSTRAND_INSTANTIATE_REQUIRED_FORM(std::uint64_t, NumericConstants)
KEYSTRAND_INSTANTIATE_REQUIRED_FORM(float, NumericConstants)
KEYSTRAND_INSTANTIATE_REQUIRED_FORM(double, NumericConstants)

#undef KEYSTRAND_INSTANTIATE_DEFAULT_FORM
#undef KEYSTRAND_INSTANTIATE_REQUIRED_FORM

template int GetAttributeNoConstants<int>(std::string_view, const XmlNode*, const XmlNode*, int, int);

} // namespace Corvell::JuceCorvellLib
