/*
 * Turns XML names, attribute texts and expressions into bounded C++ values, and finds lists and
 * descriptor sets through the parsing context. Numbers take one path: the text is evaluated as a
 * double over the numeric constants, truncated, checked against its bounds, and only then cast.
 * Nothing is kept here between calls. An unregistered list answers null so that the caller can
 * choose its own error, while a null descriptor set or a missing version throws at once.
 */
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ContentLoadingUtils.h"

#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/ConstantSubstitution.h"
#include "wrapperlib/src/Params/InstrumentParamDesc.h"

#include <cmath>
#include <tuple>

namespace Corvell::WrapperLib::ContentLoading
{

std::vector<const xml_tools::Element*> ChildElements(const xml_tools::Element* element, std::string_view name)
{
    std::vector<const xml_tools::Element*> children;
    // A null element counts as having no children, so callers can loop over the result without
    // testing first.
    if (element == nullptr)
        return children;
    for (const xml_tools::Element* child = element->first_node(); child != nullptr; child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element)
            continue;
        if (name.empty() || ElementName(child) == name)
            children.push_back(child);
    }
    return children;
}

std::string_view ElementName(const xml_tools::Element* element) noexcept
{
    // The length is passed because rapidxml does not terminate names under every parse flag. The
    // view points into the document and must not outlive it.
    return std::string_view(element->name(), element->name_size());
}

std::string AttributeValue(const xml_tools::Attribute* attribute)
{
    return std::string(attribute->value(), attribute->value_size());
}

double EvaluateNumber(const std::string& text, ParsingContext& context)
{
    return ArithmeticExpression::EvaluateOrThrow(text, context.mNumericConstants);
}

int32_t EvaluateInt32(const std::string& text, ParsingContext& context, const std::string& what)
{
    const double number = std::trunc(EvaluateNumber(text, context));
    // Written as a negated acceptance so that NaN, which fails both comparisons, is refused too.
    // Truncation came first, so 2147483647.9 passes as 2147483647.
    if (!(number >= -2147483648.0 && number <= 2147483647.0))
        CORVELL_THROW(what + " out of range: " + text);
    return static_cast<int32_t>(number);
}

uint64_t EvaluateCount(const std::string& text, ParsingContext& context, const std::string& what, uint64_t max)
{
    const double number = std::trunc(EvaluateNumber(text, context));
    // Truncation lets -0.5 through as 0, while -1 and NaN throw.
    if (!(number >= 0.0 && number <= static_cast<double>(max)))
        CORVELL_THROW(what + " must be between 0 and " + std::to_string(max) + ": " + text);
    return static_cast<uint64_t>(number);
}

void ThrowMissingAttribute(const std::string& prefix, std::string_view attribute)
{
    const std::string message = "Attribute (" + std::string(attribute) + ") required not defined";
    CORVELL_THROW(prefix.empty() ? message : prefix + ": " + message);
}

bool IsVersionOlder(const VersionTriplet& version, const VersionedMapping& entry) noexcept
{
    // Compares as numbers from the major part down: 1.9.5 is older than 1.10.0, and equal versions
    // answer false.
    return std::tie(version.mMajor, version.mMinor, version.mPatch)
           < std::tie(entry.mMajor, entry.mMinor, entry.mBugfix);
}

VersionTriplet ReadVersionAttribute(const xml_tools::Element* element, ParsingContext& context,
                                    const std::string& paramName)
{
    const auto* version = xml_tools::FindAttribute(element, "version");
    if (version == nullptr)
        ThrowMissingAttribute(paramName, "version");
    return ParseVersionTriplet(ReplaceConstantNamesInAttribute(AttributeValue(version), context.mStringConstants));
}

ItemList* FindItemList(ParsingContext& context, const std::string& name)
{
    const auto found = context.mItemLists.find(name);
    // A lookup by operator[] would register a null list under the unknown name; find leaves the
    // registry as it is.
    return found != context.mItemLists.end() ? found->second : nullptr;
}

InstrumentParamDesc& RequireDescriptorSet(ParsingContext& context)
{
    if (context.mDescriptorSet == nullptr)
        CORVELL_THROW("No descriptor set to hold item lists and mappings");
    return *context.mDescriptorSet;
}

InstrumentParamDesc& HelperDescriptorSet(ParametersParsingHelper& helper)
{
    if (helper.mDescriptorSet == nullptr)
        CORVELL_THROW("No descriptor set to insert parameters into");
    return *helper.mDescriptorSet;
}

} // namespace Corvell::WrapperLib::ContentLoading
