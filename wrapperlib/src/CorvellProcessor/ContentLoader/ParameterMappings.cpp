/*
 * Turns the textual mapping attributes of description elements into mapping holders and stores
 * them in a parameter descriptor. Attributes are first collected as plain text, and BuildMapping
 * alone decides between a described curve, a custom table and no mapping, so bad numbers surface
 * there and not during collection. ReadMappings applies that decision to the parameter's own
 * attributes first and then, through ReadMappingAttributes, to its versioned children. Tables are
 * looked up by name in the context's descriptor set, so ReadMappingTables has to run before any
 * mapping that names one is built.
 */
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParameterMappings.h"

#include "basictools/math/mapping/PotardMappingUtils.h"
#include "basictools/math/mapping/TablePotardMapping.h"
#include "basictools/stlutils/CException.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ContentLoader.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ContentLoadingUtils.h"
#include "wrapperlib/src/Params/InstrumentParamDesc.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <tuple>
#include <vector>

namespace Corvell::WrapperLib::ContentLoading
{

namespace
{
// Scans the text with one cursor: separators are skipped one character at a time, and strtof
// consumes each number and reports where it stopped. For "0f, 0.5f" it reads 0, skips 'f', ',' and
// the space, reads 0.5 and skips the last 'f'. An empty text gives an empty vector, not an error.
std::vector<float> ReadTableValues(const std::string& tableName, const std::string& text)
{
    std::vector<float> values;
    const char* cursor = text.c_str();
    while (*cursor != '\0')
    {
        const char c = *cursor;
        if (c == 'f' || c == ',' || c == ' ' || c == '\t')
        {
            ++cursor;
            continue;
        }
        char* end = nullptr;
        const float value = std::strtof(cursor, &end);
        // An unmoved end pointer means no number starts here. Throwing also keeps the loop from
        // spinning on the same character.
        if (end == cursor)
            CORVELL_THROW("mapping-table '" + tableName + "': Can't convert value to float: " + std::string(cursor));
        values.push_back(value);
        cursor = end;
    }
    return values;
}

// atoi without its undefined overflow: out-of-range values are clamped.
int ReadPrecision(const std::string& text) noexcept
{
    // strtol saturates at the limits of long, and the clamp then covers platforms where long is
    // wider than int: "3000000000" gives 2147483647 either way. Text without leading digits gives
    // 0.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

// Bounds go through EvaluateNumber with the parsing context, unlike the precisions, which are read
// as plain integers.
float ReadRangeBound(const std::optional<std::string>& value, std::string_view attribute,
                     const std::string& paramName, ParsingContext& context)
{
    if (!value)
        ThrowMissingAttribute(paramName, attribute);
    return static_cast<float>(EvaluateNumber(*value, context));
}

} // namespace

// A second call with the same name overwrites the stored value, so keeping the first of two equal
// attributes is up to the caller.
bool MappingAttributes::Set(std::string_view attributeName, std::string value)
{
    std::optional<std::string>* slot = nullptr;
    if (attributeName == "mapping")
        slot = &mMapping;
    else if (attributeName == "mapping-min")
        slot = &mMin;
    else if (attributeName == "mapping-max")
        slot = &mMax;
    else if (attributeName == "mapping-precision")
        slot = &mPrecision;
    else if (attributeName == "mapping-precision-finetune")
        slot = &mPrecisionFineTune;
    else if (attributeName == "mapping-flipped")
        slot = &mFlipped;
    else if (attributeName == "mapping-table")
        slot = &mTable;
    if (slot == nullptr)
        return false;
    *slot = std::move(value);
    return true;
}

MappingAttributes CollectMappingAttributes(const xml_tools::Element* element)
{
    MappingAttributes attributes;
    attributes.mElementName = std::string(ElementName(element));
    for (const auto* attribute = element->first_attribute(); attribute != nullptr;
         attribute = attribute->next_attribute())
    {
        const std::string_view name(attribute->name(), attribute->name_size());
        // The first attribute of a name counts.
        if (xml_tools::FindAttribute(element, name) == attribute)
            attributes.Set(name, AttributeValue(attribute));
    }
    return attributes;
}

void ReadMappingTables(const xml_tools::Element* root, ParsingContext& context)
{
    for (const xml_tools::Element* table : ChildElements(root, "mapping-table"))
    {
        const std::string name = xml_tools::GetRequiredAttribute(table, "name");
        const std::string text = xml_tools::GetRequiredAttribute(table, "values");
        // Parsed before the descriptor set is tested, so a malformed list throws in either case.
        std::vector<float> values = ReadTableValues(name, text);
        // Without a descriptor set (the parameter-info-modifier action) the values are only checked.
        if (context.mDescriptorSet == nullptr)
            continue;
        auto mapping = std::make_unique<MappingTools::TablePotardMapping>(std::move(values));
        RequireDescriptorSet(context).AddCustomMapping(name, std::move(mapping));
    }
}

MappingTools::PotardMappingHolder MakeMappingHolder(const std::string& kindName)
{
    return MappingTools::PotardMappingHolder(0.0f, 1.0f, MappingTools::CreateMappingFromDescription(kindName));
}

// Any of mapping, mapping-min or mapping-max selects the curve branch, and mapping-table is
// considered only when all three are absent. Precision and flipping merely refine a holder that
// one of these branches made.
std::optional<MappingTools::PotardMappingHolder> BuildMapping(const MappingAttributes& attributes,
                                                              const std::string& paramName, ParsingContext& context)
{
    std::optional<MappingTools::PotardMappingHolder> holder;
    if (attributes.mMapping || attributes.mMin || attributes.mMax)
    {
        if (attributes.mTable)
            CORVELL_THROW("mapping-table is not compatible with mapping, mapping-min, and mapping-max.");
        // A range given without a curve name still makes a mapping, using the default linear
        // curve.
        const std::string kind = attributes.mMapping.value_or(MappingTools::GetDefaultLinearMapping());
        holder = context.mLoader != nullptr ? context.mLoader->CreateMapping(kind) : MakeMappingHolder(kind);
        // An absolute curve keeps the range it came with: the bounds are then neither required nor
        // evaluated. For other curves both must be present, so mapping-min alone throws.
        if (!holder->IsAbsolute())
        {
            const float lo = ReadRangeBound(attributes.mMin, "mapping-min", paramName, context);
            const float hi = ReadRangeBound(attributes.mMax, "mapping-max", paramName, context);
            holder->SetRange(lo, hi);
        }
    }
    else if (attributes.mTable)
    {
        const MappingTools::IPotardMappingCustom* table =
            context.mDescriptorSet != nullptr ? context.mDescriptorSet->FindCustomMapping(*attributes.mTable) : nullptr;
        if (table == nullptr)
            CORVELL_THROW("mapping-table '" + *attributes.mTable + "' not found.");
        // The range comes from the table itself, since the bound attributes cannot occur in this
        // branch.
        holder.emplace(table->GetMin(), table->GetMax(), MappingTools::PotardMapping(*table));
    }
    else
    {
        // Precision or flipped attributes on their own end here and have no effect.
        return std::nullopt;
    }

    // A fine-tune precision is read only when mapping-precision is present too.
    if (attributes.mPrecision)
    {
        const int precision = ReadPrecision(*attributes.mPrecision);
        int fine = precision;
        if (attributes.mPrecisionFineTune)
        {
            const int given = ReadPrecision(*attributes.mPrecisionFineTune);
            // -1 stands for "same as the normal precision". With precision 2, a fine-tune of 4
            // gives 4, while -1 or no attribute gives 2.
            if (given != -1)
                fine = given;
        }
        holder->SetPrecision(precision);
        holder->SetFinePrecision(fine);
    }
    if (attributes.mFlipped)
        holder->SetReversed(xml_tools::ParseBool(*attributes.mFlipped, attributes.mElementName, "mapping-flipped"));
    return holder;
}

std::optional<MappingTools::PotardMappingHolder> ReadMappingAttributes(const xml_tools::Element* element,
                                                                       const std::string& paramName,
                                                                       ParsingContext& context)
{
    return BuildMapping(CollectMappingAttributes(element), paramName, context);
}

void ReadMappings(const xml_tools::Element* param, const MappingAttributes& attributes,
                  ParameterDescriptor& descriptor, ParsingContext& context)
{
    const std::vector<const xml_tools::Element*> children = ChildElements(param, "mapping");
    // The parameter's own mapping excludes versioned children, so having both is an error and not
    // a matter of priority.
    if (auto own = BuildMapping(attributes, descriptor.mName, context))
    {
        descriptor.mMapping = *own;
        if (!children.empty())
            CORVELL_THROW(descriptor.mName + ": can't have <mapping> child node if the param already has mapping attributes");
        return;
    }
    if (children.empty())
        return;

    for (const xml_tools::Element* child : children)
    {
        const VersionTriplet version = ReadVersionAttribute(child, context, descriptor.mName);
        auto mapping = ReadMappingAttributes(child, descriptor.mName, context);
        // A child that yields no mapping is an error, whereas a parameter without one is accepted.
        if (!mapping)
            CORVELL_THROW(descriptor.mName + ": missing mapping info in <mapping> child node.");
        // Comparing with the last entry is enough, because each earlier one passed the same test.
        // After 1.0.0 and 1.2.0, a child for 1.1.0 throws.
        if (!descriptor.mVersionedMappings.empty() && IsVersionOlder(version, descriptor.mVersionedMappings.back()))
            CORVELL_THROW("Versionned mappings must be ordered by version number");
        VersionedMapping entry;
        entry.mMajor = version.mMajor;
        entry.mMinor = version.mMinor;
        entry.mBugfix = version.mPatch;
        entry.mMapping = *mapping;
        descriptor.mVersionedMappings.push_back(std::move(entry));
    }
    // The list cannot be empty here: there was at least one child, and each pass of the loop
    // either appended an entry or threw. Given the enforced order, the last entry belongs to the
    // newest version.
    descriptor.mMapping = descriptor.mVersionedMappings.back().mMapping;
}

} // namespace Corvell::WrapperLib::ContentLoading
