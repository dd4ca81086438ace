/*
 * Builds a ParameterDescriptor from one "param" element. The attributes are collected once into a
 * table indexed by id, and a group of rule functions reads them through ParamReader and fills the
 * descriptor. ReadParameters fixes the order of these functions, which matters because later rules
 * test or overwrite what earlier ones wrote, such as the processor target, the default value and
 * the storage flags. Contradictory attributes throw, so the caller gets no half-filled descriptor.
 * Two process-wide function pointers let other code supply the host type and the serialized empty
 * sample list.
 */
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParameterDeclarations.h"

#include "basictools/log/CLog.h"
#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/CException.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ContentLoader.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ItemList.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParameterBlocks.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParameterMappings.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ProcessorDescriptors.h"
#include "wrapperlib/src/Params/ParameterFlags.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <vector>

namespace Corvell::WrapperLib
{

namespace ContentLoading
{

namespace
{

// Both hooks are null until set, and the functions that use them have a fallback for that. Being
// atomic, they can be set on one thread while another reads them.
std::atomic<HostTypeQuery> gHostTypeQuery { nullptr };
std::atomic<EmptySampleListSerializer> gEmptySampleListSerializer { nullptr };

} // namespace

std::optional<ParamAttributeId> FindParamAttributeId(std::string_view name)
{
    // Built on the first call; the language makes this initialization thread-safe, and the table
    // is only read afterwards.
    static const std::unordered_map<uint64_t, ParamAttributeId> table = [] {
        std::unordered_map<uint64_t, ParamAttributeId> built;
        built.reserve(kParamAttributeNames.size());
        // emplace keeps the first entry for a key, so the names in kParamAttributeNames need
        // distinct hashes for each to be found.
        for (size_t id = 0; id < kParamAttributeNames.size(); ++id)
            built.emplace(Fnv1a64(kParamAttributeNames[id]), static_cast<ParamAttributeId>(id));
        return built;
    }();
    const auto found = table.find(Fnv1a64(name));
    // The hash only narrows the search: the name itself decides.
    if (found == table.end() || kParamAttributeNames[static_cast<size_t>(found->second)] != name)
        return std::nullopt;
    return found->second;
}

ParamAttributes CollectParamAttributes(const xml_tools::Element* element)
{
    ParamAttributes attributes;
    for (const xml_tools::Attribute* attribute = element->first_attribute(); attribute != nullptr;
         attribute = attribute->next_attribute())
    {
        const std::string_view name(attribute->name(), attribute->name_size());
        // Attributes with an unknown name are skipped without an error. The value is copied with
        // its explicit size, so it needs no terminating zero.
        if (const auto id = FindParamAttributeId(name))
            attributes[*id] = std::string(attribute->value(), attribute->value_size());
    }
    return attributes;
}

void SetHostTypeQuery(HostTypeQuery query) noexcept
{
    gHostTypeQuery.store(query);
}

void SetHostTypeQueryIfUnset(HostTypeQuery query) noexcept
{
    // The exchange succeeds only while the pointer is still null, so a default query installed
    // late can't replace one that was set on purpose.
    HostTypeQuery none = nullptr;
    gHostTypeQuery.compare_exchange_strong(none, query);
}

int QueryHostType() noexcept
{
    // The pointer is loaded once, so the null test and the call see the same function even if it
    // is replaced in between. As this function is noexcept, a query that throws ends the process.
    const HostTypeQuery query = gHostTypeQuery.load();
    return query != nullptr ? query() : 0;
}

void SetEmptySampleListSerializer(EmptySampleListSerializer serializer) noexcept
{
    gEmptySampleListSerializer.store(serializer);
}

std::string SerializeEmptySampleList()
{
    const EmptySampleListSerializer serializer = gEmptySampleListSerializer.load();
    // Without a serializer the result is an empty string, which ReadParameters then stores as the
    // default data of a sample object.
    return serializer != nullptr ? serializer() : std::string();
}

} // namespace ContentLoading

//==============================================================================
namespace
{

using ContentLoading::ParamAttributeId;
using Id = ParamAttributeId;
namespace Flags = ParamFlags;

constexpr std::string_view kDescriptionCategory = "description";

std::string_view AttributeName(Id id) noexcept
{
    return ContentLoading::kParamAttributeNames[static_cast<size_t>(id)];
}

// `bit` may hold several flags, which are then set or cleared together; optimizesaveload passes
// two at once.
void SetFlag(uint32_t& flags, uint32_t bit, bool value) noexcept
{
    flags = value ? (flags | bit) : (flags & ~bit);
}

std::string JoinPrefix(const std::string& prefix, const std::string& text, bool underscore)
{
    // Empty text adds no separator, so the prefix comes back as it is. An empty prefix is not
    // handled: "" and "Level" would give "_Level", which is why the callers test the prefix first.
    if (text.empty())
        return prefix;
    return prefix + (underscore ? "_" : "") + text;
}

/** The rules of one "param" element test its collected attributes through this reader. */
class ParamReader
{
public:
    // Only references are kept, so the attributes and the context must outlive the reader.
    ParamReader(const ContentLoading::ParamAttributes& attributes, ContentLoader::ParsingContext& context)
        : mAttributes(attributes)
        , mContext(context)
    {
    }

    bool Has(Id id) const noexcept { return mAttributes.Has(id); }
    // Call Has or Require first: the attribute is dereferenced here without a test. Bool,
    // BoolWithConstants and BlockIndexed go through this method and share that condition.
    const std::string& Text(Id id) const { return *mAttributes[id]; }

    bool Bool(Id id) const { return xml_tools::ParseBool(Text(id), "param", AttributeName(id)); }

    bool BoolWithConstants(Id id) const
    {
        // Unlike Bool, this also accepts the names of numeric constants from the parsing context
        // as a value.
        return xml_tools::ParseBoolWithConstants(Text(id), "param", AttributeName(id), mContext.mNumericConstants);
    }

    double Expression(const std::string& text) const
    {
        return ArithmeticExpression::EvaluateOrThrow(text, mContext.mNumericConstants);
    }

    /** An expression truncated toward zero into [low, high]; anything else is refused. */
    int64_t BoundedExpression(const std::string& text, int64_t low, int64_t high, const std::string& what) const
    {
        const double value = std::trunc(Expression(text));
        // The test is negated so that NaN is refused, and it precedes the cast, which is undefined
        // for values that don't fit. With low = 0, 3.7 gives 3 and -0.5 passes as 0.
        if (!(value >= static_cast<double>(low) && value <= static_cast<double>(high)))
            CORVELL_THROW(what + " must be between " + std::to_string(low) + " and " + std::to_string(high) + ": "
                          + text);
        return static_cast<int64_t>(value);
    }

    std::string BlockIndexed(Id id, const std::string& paramName, int offset = 0) const
    {
        // `paramName` is the full name including its block path, because that is where the
        // instance numbers are looked up.
        return ContentLoading::ReplaceBlockIndexes(Text(id), paramName, offset);
    }

    void Require(Id id, const std::string& context = {}) const
    {
        // Only presence is tested here, not what the attribute contains.
        if (Has(id))
            return;
        std::string message = "Attribute (" + std::string(AttributeName(id)) + ") required not defined";
        CORVELL_THROW(context.empty() ? message : context + ": " + message);
    }

private:
    const ContentLoading::ParamAttributes& mAttributes;
    ContentLoader::ParsingContext& mContext;
};

int32_t ToInt32(const std::string& text)
{
    // std::stoi throws its own standard exceptions when the text doesn't start with a number or
    // the number doesn't fit an int. It takes no expressions; BoundedExpression is there for
    // those.
    return static_cast<int32_t>(std::stoi(text));
}

double ToDecimal(const std::string& text)
{
    return std::stod(text);
}

ParamValue MakeMinusOneData()
{
    // The result is a data value made of the four bytes of the integer, not a float of -1. The
    // difference counts, because ReadMappingRoles later asks the default value whether it is a
    // float.
    const int32_t minusOne = -1;
    return ParamValue(&minusOne, sizeof(minusOne));
}

/** The data block of "datasize" and "datainitval" as "datainittype" describes it. */
ParamValue ReadDataBlock(const ParamReader& reader, const std::string& name, const std::string& type)
{
    // The size is limited before the buffer below is allocated from it.
    const auto size = static_cast<size_t>(reader.BoundedExpression(
        reader.Text(Id::datasize), 0, static_cast<int64_t>(ContentLoading::kMaxParamDataSize), name + ": datasize"));
    std::vector<uint8_t> bytes(size, 0);
    // Without an initial value the block is all zeros, and `type` plays no part.
    if (!reader.Has(Id::datainitval))
        return ParamValue(bytes.data(), bytes.size());

    const std::string& initial = reader.Text(Id::datainitval);
    if (type == "float")
    {
        // The loop below writes four bytes per step, so another size would make the last write run
        // past the end of the buffer. A datasize of 16 with datainitval="0.5" holds 0.5 four
        // times.
        if (size % 4 != 0)
            CORVELL_THROW(name + ": When using datainitval, the datasize should be a multiple of " + "4");
        const float value = static_cast<float>(ToDecimal(initial));
        // memcpy is used because the byte buffer is not an array of floats and can't be accessed
        // as one.
        for (size_t offset = 0; offset < size; offset += 4)
            std::memcpy(bytes.data() + offset, &value, sizeof(value));
    }
    else if (type == "byte")
    {
        const int value = std::stoi(initial);
        if (value < 0 || value > 255)
            CORVELL_THROW(name + ": byte datainitval must be between 0 and 255.");
        std::fill(bytes.begin(), bytes.end(), static_cast<uint8_t>(value));
    }
    else if (type == "bytes")
    {
        std::vector<std::string> parts;
        size_t start = 0;
        for (;;)
        {
            // Splits at each comma and keeps empty parts: "1,,2" gives three, of which the empty
            // one later makes std::stoi throw. The part after the last comma is stored before the
            // loop ends.
            const size_t comma = initial.find(',', start);
            parts.push_back(initial.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        // Checked before the conversion, since the loop below indexes `parts` up to `size`.
        // "1,2,3" therefore needs a datasize of 3.
        if (parts.size() != size)
            CORVELL_THROW(name + ": you need to provide as many values as there are bytes in the data. Expected `"
                          + std::to_string(size) + "` but found `" + std::to_string(parts.size()) + "` ");
        for (size_t index = 0; index < size; ++index)
        {
            const int value = std::stoi(parts[index]);
            if (value < 0 || value > 255)
                CORVELL_THROW(name + ": bytes datainitval must be between 0 and 255.");
            bytes[index] = static_cast<uint8_t>(value);
        }
    }
    else
    {
        CORVELL_THROW(name + ": unknown value `" + type + "` for attribute `datainittype` ");
    }
    return ParamValue(bytes.data(), bytes.size());
}

bool HasItemChildren(const xml_tools::Element* param)
{
    for (const xml_tools::Element* child = param->first_node(); child != nullptr; child = child->next_sibling())
    {
        // Text and comment nodes are siblings of the elements in the tree and are passed over.
        if (child->type() != rapidxml::node_element)
            continue;
        const std::string_view name(child->name(), child->name_size());
        if (name == "item" || name == "item_list")
            return true;
    }
    return false;
}

/** Number of the present exclusive VST flag attributes ("automatable" counts when it is 1). */
int CountVstFlagAttributes(const ParamReader& reader)
{
    int count = 0;
    // Presence counts here whatever the value, so bypass="1" together with isprogramchange="0" is
    // already a conflict.
    for (const Id id : { Id::vstnoflag, Id::bypass, Id::midicc, Id::ismetervalue, Id::isprogramchange })
        count += reader.Has(id) ? 1 : 0;
    // Since automatable="0" is not counted, it may stand beside one other flag attribute. The
    // blocks for midicc, ismetervalue and isprogramchange run later in ReadVstFlags and then
    // replace the host flags it set.
    if (reader.Has(Id::automatable) && std::atoi(reader.Text(Id::automatable).c_str()) == 1)
        ++count;
    return count;
}

void ReadVstFlags(const ParamReader& reader, ParameterDescriptor& descriptor, bool isVst)
{
    const std::string& name = descriptor.mName;
    const int count = CountVstFlagAttributes(reader);
    if (count > 1)
        CORVELL_THROW("Attributes vstnoflag, bypass, automatable, midicc, and isprogramchange are exclusive.");
    if (!isVst)
    {
        if (count > 0)
            CORVELL_THROW("Internal parameter " + name + " can't have vst flags.");
        descriptor.mHostFlags = 0;
    }

    if (reader.Has(Id::vstnoflag))
    {
        if (reader.Text(Id::vstnoflag) != "1")
            CORVELL_THROW("Useless parameters vstnoflag");
        descriptor.mHostFlags = 0;
    }
    if (reader.Has(Id::bypass))
    {
        if (reader.Text(Id::bypass) != "1")
            CORVELL_THROW("Useless parameters bypass");
        descriptor.mHostFlags = Flags::kHostCanAutomate | Flags::kHostBypass;
    }
    if (reader.Has(Id::automatable))
    {
        // A value that truncates to nonzero changes nothing and is only logged; the attribute has
        // an effect only when it turns automation off.
        if (std::trunc(reader.Expression(reader.Text(Id::automatable))) != 0.0)
            CLog::Log(kDescriptionCategory, kLogNotice, "Useless parameters CanAutomate for param ", name);
        else if (ContentLoading::QueryHostType() == ContentLoading::kHostTypeStudioOne)
            descriptor.mHostFlags &= ~Flags::kHostCanAutomate;
        else
            descriptor.mHostFlags = Flags::kHostReadOnly;
    }
    if (reader.Has(Id::midicc))
    {
        // Any text other than "0" turns the flag on; the value is not parsed as a boolean.
        if (reader.Text(Id::midicc) == "0")
            CORVELL_THROW("Useless parameters IsMidiCCHelper");
        descriptor.mHostFlags = Flags::kHostMidiCCHelper;
    }
    if (reader.Has(Id::ismetervalue))
    {
        if (reader.Text(Id::ismetervalue) == "0")
            CORVELL_THROW("Useless parameters metervalue");
        descriptor.mHostFlags = Flags::kHostMeterValue;
        descriptor.mFlags |= Flags::kNotSetModified;
        // A meter value is taken out of the saved state and preset here. ReadStorageFlags runs
        // later, so an explicit savedinstate or savedinpreset still has the last word.
        descriptor.mFlags &= ~(Flags::kSavedInState | Flags::kSavedInPreset);
    }
    if (reader.Has(Id::isprogramchange) && reader.Bool(Id::isprogramchange))
        descriptor.mHostFlags = Flags::kHostProgramChange;
}

void ReadStorageFlags(const ParamReader& reader, uint32_t& flags)
{
    // Going into the preference file takes the parameter out of state and preset and stops it from
    // marking anything modified. Switching the attribute off clears just its own bit and doesn't
    // bring the saved bits back.
    if (reader.Has(Id::savedinpreffile))
    {
        if (reader.BoolWithConstants(Id::savedinpreffile))
        {
            flags |= Flags::kSavedInPrefFile | Flags::kNotSetModified;
            flags &= ~(Flags::kSavedInState | Flags::kSavedInPreset);
        }
        else
        {
            flags &= ~Flags::kSavedInPrefFile;
        }
    }
    // Read after savedinpreffile, so savedinpreffile="1" with notsetmodified="0" keeps the
    // preference file flag but clears kNotSetModified again.
    if (reader.Has(Id::notsetmodified))
    {
        if (reader.BoolWithConstants(Id::notsetmodified))
        {
            flags |= Flags::kNotSetModified;
            flags &= ~(Flags::kSavedInState | Flags::kSavedInPreset);
        }
        else
        {
            flags &= ~Flags::kNotSetModified;
        }
    }
    const std::pair<Id, uint32_t> plain[] = {
        { Id::savedinstate, Flags::kSavedInState },
        { Id::savedinpreset, Flags::kSavedInPreset },
        { Id::savedinpresetifuserchangemacro, Flags::kSavedInPresetIfUserChangeMacro },
        { Id::historyignorefromUI, Flags::kHistoryIgnoreFromUI },
        { Id::historyignorefromprocessor, Flags::kHistoryIgnoreFromProcessor },
    };
    // These come last so that an explicit attribute beats the side effects above:
    // savedinpreffile="1" with savedinstate="1" ends up with both kSavedInPrefFile and
    // kSavedInState set, and without kSavedInPreset.
    for (const auto& [id, bit] : plain)
        if (reader.Has(id))
            SetFlag(flags, bit, reader.BoolWithConstants(id));
}

void ReadOptimisationFlags(const ParamReader& reader, const std::string& name, uint32_t& flags)
{
    const std::string ignoreOnLoadConflict = name + ": Can't have optimizeload and ignoreonload on a parameter.";
    // The combined attribute excludes the two single ones by mere presence, so even
    // optimizesave="0" beside it is refused.
    if (reader.Has(Id::optimizesaveload))
    {
        if (reader.Has(Id::optimizesave))
            CORVELL_THROW(name + ": Can't have optimizesave if optimizesaveload is present.");
        if (reader.Has(Id::optimizeload))
            CORVELL_THROW(name + ": Can't have optimizeload if optimizesaveload is present.");
        // Tests the flag, not the attribute, so ignoreonload must already have been applied;
        // ReadParameters does this just before the call. The conflict is raised even if the
        // optimize attribute is "0".
        if ((flags & Flags::kIgnoreOnLoad) != 0)
            CORVELL_THROW(ignoreOnLoadConflict);
        SetFlag(flags, Flags::kOptimizeSave | Flags::kOptimizeLoad, reader.Bool(Id::optimizesaveload));
        return;
    }
    if (reader.Has(Id::optimizesave))
        SetFlag(flags, Flags::kOptimizeSave, reader.Bool(Id::optimizesave));
    if (reader.Has(Id::optimizeload))
    {
        if ((flags & Flags::kIgnoreOnLoad) != 0)
            CORVELL_THROW(ignoreOnLoadConflict);
        SetFlag(flags, Flags::kOptimizeLoad, reader.Bool(Id::optimizeload));
    }
}

// The position in this array determines the role bit: entry 0 is bit 3 and entry 5 is bit 8.
// Reordering or inserting entries would move the roles to other bits.
constexpr Id kMappingRoleAttributes[] = {
    Id::is_mapping_amount_param,     Id::is_mapping_amount_env_param, Id::is_mapping_basevalue_param,
    Id::is_mapping_totalvalue_param, Id::is_mapping_minvalue_param,   Id::is_mapping_maxvalue_param,
};

// Expects the default value to have been read already, because the macro name rule tests its type.
// Numeric defaults are read after this function and replace the one set here.
void ReadMappingRoles(const ParamReader& reader, ParameterDescriptor& descriptor)
{
    const std::string& name = descriptor.mName;
    if (reader.Has(Id::mappable))
    {
        SetFlag(descriptor.mMappingRoles, Flags::kMappingRoleMappable, reader.Bool(Id::mappable));
        // The partner parameter is required as soon as `mappable` is present, even with the value
        // 0.
        reader.Require(Id::mapping_param);
        descriptor.mMappingParam = reader.BlockIndexed(Id::mapping_param, name);
        if (reader.Has(Id::nb_mapping))
            descriptor.mNbMapping = static_cast<int32_t>(reader.BoundedExpression(
                reader.Text(Id::nb_mapping), 0, std::numeric_limits<int32_t>::max(), name + ": nb_mapping"));
        if (reader.Has(Id::mapped_slot))
            descriptor.mMappedSlot = ToInt32(reader.BlockIndexed(Id::mapped_slot, name));
        // Counts as true when absent, but is looked at only if `mappable` is present; otherwise
        // the bit stays untouched.
        const bool mapAssignable = !reader.Has(Id::map_assignable) || reader.Bool(Id::map_assignable);
        SetFlag(descriptor.mMappingRoles, Flags::kMappingRoleMapAssignable, mapAssignable);
    }

    if (reader.Has(Id::is_mapping_param))
    {
        if (reader.Bool(Id::is_mapping_param))
        {
            descriptor.mMappingRoles |= Flags::kMappingRoleMappingParam;
            // A mapping parameter is saved by default. The flag functions that run later can still
            // take these bits away.
            descriptor.mFlags |= Flags::kSavedInState | Flags::kSavedInPreset;
            descriptor.mDefaultValue = MakeMinusOneData();
        }
        reader.Require(Id::mappable_param);
        descriptor.mMappableParam = reader.BlockIndexed(Id::mappable_param, name);
    }

    for (size_t role = 0; role < std::size(kMappingRoleAttributes); ++role)
    {
        const Id id = kMappingRoleAttributes[role];
        if (!reader.Has(id))
            continue;
        const bool value = reader.Bool(id);
        // is_mapping_param was handled above, so its bit is final here. A role attribute with the
        // value 0 doesn't conflict with it.
        if (value && (descriptor.mMappingRoles & Flags::kMappingRoleMappingParam) != 0)
            CORVELL_THROW("Param " + name + " can't have is_mapping_param and " + std::string(AttributeName(id))
                          + " at the same time.");
        // is_mapping_totalvalue_param is entry 3 of the array, for example, and so controls bit 6,
        // with the value 64.
        SetFlag(descriptor.mMappingRoles, 1u << (3 + role), value);
        reader.Require(Id::mappable_param);
        reader.Require(Id::mapping_index);
        descriptor.mMappableParam = reader.BlockIndexed(Id::mappable_param, name);
        // Tokens are replaced before the expression is evaluated: in Osc2_Amount, "IDX_Osc - 1"
        // becomes "2 - 1". The space is needed, as the block name would otherwise be read as
        // "Osc-1".
        descriptor.mMappingIndex = static_cast<int32_t>(
            reader.BoundedExpression(reader.BlockIndexed(Id::mapping_index, name), std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max(), name + ": mapping_index"));
    }

    if (reader.Has(Id::is_macro_name_param))
    {
        // The same bit that entry 0 of kMappingRoleAttributes gets in the loop above; the two must
        // stay in step.
        constexpr uint32_t kMappingAmount = 1u << 3;
        SetFlag(descriptor.mMappingRoles, Flags::kMappingRoleMacroName, reader.Bool(Id::is_macro_name_param));
        if ((descriptor.mMappingRoles & Flags::kMappingRoleMacroName) != 0
            && (descriptor.mMappingRoles & (Flags::kMappingRoleMappingParam | kMappingAmount)) != 0)
            CORVELL_THROW("Param " + name
                          + " can't have is_macro_name_param and is_mapping_param or is_mapping_amount_param at the "
                            "same time.");
        // Applies whenever the attribute is present, even with the value 0. The data rules in
        // ReadParameters must have run by now, or the default would not yet be a data value.
        if (descriptor.mDefaultValue.IsFloat())
            CORVELL_THROW("Parameter with is_macro_name_param must be a data parameter. (requires attribute datasize)");
    }
}

void ReadTransmission(const ParamReader& reader, ParameterDescriptor& descriptor, const std::string& namePrefix, const std::string& processorNamePrefix, bool underscore,
                      bool processorNameWithoutNamePrefix)
{
    const std::string& name = descriptor.mName;
    // Transmission is the default; only an explicit false value turns it off, and the processor
    // parameter name is then left unset.
    if (reader.Has(Id::transmittedtoprocessor) && !reader.Bool(Id::transmittedtoprocessor))
    {
        descriptor.mProcessorTarget = Flags::kTargetNotTransmitted;
    }
    else
    {
        // Take the name prefix "Osc1" and processor_paramname="level". A processor prefix "eng1"
        // gives "eng1_level"; without one the result is "Osc1_level", or just "level" if the name
        // prefix is switched off. Without the attribute the full parameter name is used.
        if (!reader.Has(Id::processor_paramname))
            descriptor.mProcessorParamName = name;
        else if (!processorNamePrefix.empty())
            descriptor.mProcessorParamName = JoinPrefix(processorNamePrefix, reader.Text(Id::processor_paramname), underscore);
        else if (!namePrefix.empty() && !processorNameWithoutNamePrefix)
            descriptor.mProcessorParamName = JoinPrefix(namePrefix, reader.Text(Id::processor_paramname), underscore);
        else
            descriptor.mProcessorParamName = reader.Text(Id::processor_paramname);

        if (reader.Has(Id::updatepresetchangefromengine))
            descriptor.mUpdatePresetChangeFromEngine = reader.Bool(Id::updatepresetchangefromengine);
    }

    // A reference, so the rules below both test and change the descriptor's target. They build on
    // each other: preprocessor first, then shared_by_pre_and_processor, then the two transition
    // attributes that need the final target.
    uint32_t& target = descriptor.mProcessorTarget;
    if (reader.Has(Id::preprocessor))
    {
        // Refused by presence: on a parameter that isn't transmitted, even preprocessor="0"
        // throws.
        if (target == Flags::kTargetNotTransmitted)
            CORVELL_THROW(name + ": `preprocessor` param MUST have transmittedtoprocessor=\"1\"");
        if (reader.Bool(Id::preprocessor))
            target = Flags::kTargetPreProcessor;
    }
    if (reader.Has(Id::shared_by_pre_and_processor))
    {
        if (target == Flags::kTargetNotTransmitted)
            CORVELL_THROW(name + ": `shared_by_pre_and_processor` param MUST have transmittedtoprocessor=\"1\"");
        if (reader.Bool(Id::shared_by_pre_and_processor))
        {
            // Reached only when both attributes are true; preprocessor="0" leaves the target alone
            // and so can stand beside the shared attribute.
            if (target == Flags::kTargetPreProcessor)
                CORVELL_THROW(name + ": `shared_by_pre_and_processor=\"1\"` and `processor=\"1\"` are exclusive");
            target = Flags::kTargetBoth;
        }
    }
    // Presence alone counts for these two: their texts are not read.
    if (reader.Has(Id::send_to_prepro_during_transition))
    {
        if (target != Flags::kTargetPreProcessor && target != Flags::kTargetBoth)
            CORVELL_THROW(name + ": `send_to_prepro_during_transition=\"1\"` requires to have `preprocessor=\"1\"` or "
                                 "`shared_by_pre_and_processor=\"1\"` ");
        descriptor.mSendToPreProDuringTransition = true;
    }
    if (reader.Has(Id::trigger_transition))
    {
        if (target == Flags::kTargetNotTransmitted)
            CORVELL_THROW(name + ": `trigger_transition=\"1\"` requires to be sent to processor or preprocessor");
        descriptor.mTriggerTransition = true;
    }
}

} // namespace

//==============================================================================
ParameterDescriptor ContentLoader::ReadParameters(const xml_tools::Element* param, ParsingContext& context, bool isVst,
                                                  const std::string& hostName, const std::string& namePrefix,
                                                  const std::string& displayPrefix,
                                                  const std::string& processorNamePrefix, bool underscore,
                                                  bool processorNameWithoutNamePrefix,
                                                  const std::string& inheritedParentGroup,
                                                  const std::string& inheritedGroup,
                                                  const std::string& mainProcessorInstance,
                                                  bool allowAssignableInternal, bool midiAssignableByDefault)
{
    (void) hostName;
    // The steps below follow their dependencies: the name first, as IDX_ tokens are resolved
    // against it, then the target, the default data, the mappings, the numeric defaults and last
    // the flags. Moving a step can change which rule wins.
    ParameterDescriptor descriptor;
    const ContentLoading::ParamAttributes attributes = ContentLoading::CollectParamAttributes(param);
    const ParamReader reader(attributes, context);

    // Names
    reader.Require(Id::name);
    const std::string& nameText = reader.Text(Id::name);
    descriptor.mName = namePrefix.empty() ? nameText : JoinPrefix(namePrefix, nameText, underscore);
    // A reference into the descriptor, used for the rest of the function, so mName must not change
    // from here on.
    const std::string& name = descriptor.mName;

    // The fallback is the bare name without its block prefix, because the display prefix already
    // describes the enclosing blocks: "Osc 1" and "Level" give "Osc 1 Level".
    std::string displayName = reader.Has(Id::display_name) ? reader.BlockIndexed(Id::display_name, name) : nameText;
    if (!displayPrefix.empty())
        displayName = displayName.empty() ? displayPrefix : displayPrefix + " " + displayName;
    descriptor.mDisplayName = std::move(displayName);
    if (reader.Has(Id::short_display_name))
        descriptor.mShortDisplayName = reader.BlockIndexed(Id::short_display_name, name);
    descriptor.mParentGroupName = reader.Has(Id::parent_group_name) ? reader.Text(Id::parent_group_name) : "";
    // An empty attribute has the same effect as an absent one here: both take the inherited group.
    // On a block, the two differ.
    if (descriptor.mParentGroupName.empty() && !inheritedParentGroup.empty())
        descriptor.mParentGroupName = inheritedParentGroup;
    descriptor.mGroupName = reader.Has(Id::group_name) ? reader.Text(Id::group_name) : "";
    if (descriptor.mGroupName.empty() && !inheritedGroup.empty())
        descriptor.mGroupName = inheritedGroup;
    if (reader.Has(Id::text_desc))
        descriptor.mTextDesc = reader.Text(Id::text_desc);

    // Processor
    if (mainProcessorInstance.empty())
        reader.Require(Id::processor_instance);
    // The parameter's own attribute wins over the main instance, even if it is empty; the lookup
    // below then uses the empty text.
    const std::string& instance =
        reader.Has(Id::processor_instance) ? reader.Text(Id::processor_instance) : mainProcessorInstance;
    const ProcessorDescriptor& processor = ProcessorDescriptors::GetInstance()->Find(instance);
    // An unknown instance shows up as a descriptor with an empty instance name, not as a null
    // pointer, so this is the test for a failed lookup.
    if (processor.mProcessorInstanceName.empty())
        CORVELL_THROW("Processor name not defined " + instance);
    descriptor.mProcessorInstance = processor.mProcessorId;

    // Must precede the variablesize and audio sample rules, which test the target determined here.
    ReadTransmission(reader, descriptor, namePrefix, processorNamePrefix, underscore, processorNameWithoutNamePrefix);

    // Initial value and data
    const std::string dataType = reader.Has(Id::datainittype) ? reader.Text(Id::datainittype) : "float";
    // Only data parameters (text or a sized block) can be of variable size.
    bool isData = false;
    // Tested before datasize, so a string parameter takes its length from its text and a datasize
    // beside it has no effect.
    if (dataType == "string")
    {
        if (isVst)
            CORVELL_THROW("Param Data not allowed in vst params " + name);
        const std::string text = reader.Has(Id::datainitval) ? reader.Text(Id::datainitval) : std::string();
        descriptor.mDefaultValue.SetData(text.data(), text.size());
        isData = true;
    }
    else if (reader.Has(Id::datasize))
    {
        if (isVst)
            CORVELL_THROW("Param Data not allowed in vst params " + name);
        // Item children are considered only if the parameter is neither a string nor a sized
        // block, so a data parameter ignores them.
        descriptor.mDefaultValue = ReadDataBlock(reader, name, dataType);
        isData = true;
    }
    else if (HasItemChildren(param))
    {
        ContentLoading::ReadParamItems(param, context, descriptor);
    }
    if (isData && reader.Has(Id::variablesize) && reader.Bool(Id::variablesize))
    {
        // For parameters without data, variablesize is skipped before this test and causes no
        // error.
        if (descriptor.mProcessorTarget != Flags::kTargetNotTransmitted)
            CORVELL_THROW(name + ": variablesize param MUST have transmittedtoprocessor=\"0\"");
        descriptor.mFlags |= Flags::kVariableSize;
    }

    if (reader.Has(Id::singleid))
        descriptor.mSingleId = ToInt32(reader.BlockIndexed(Id::singleid, name, -1));

    // MIDI assignability
    if (isVst || allowAssignableInternal)
    {
        if (reader.Has(Id::midiassignable))
            SetFlag(descriptor.mFlags, Flags::kMidiAssignable, reader.Bool(Id::midiassignable));
        else if (!midiAssignableByDefault)
            descriptor.mFlags &= ~Flags::kMidiAssignable;
    }
    else
    {
        // Presence is enough for the error, so midiassignable="0" is refused on an internal
        // parameter too.
        if (reader.Has(Id::midiassignable))
            CORVELL_THROW("An internal parameter cannot be midiassignable : " + name);
        descriptor.mFlags &= ~Flags::kMidiAssignable;
    }
    if (reader.Has(Id::midiprefixname))
        descriptor.mMidiPrefixName = reader.Text(Id::midiprefixname);

    ReadMappingRoles(reader, descriptor);

    // Has to run before the default values, because defaultvalmapped is converted by the
    // descriptor itself, in the state it has reached by then.
    ContentLoading::ReadMappings(param, ContentLoading::CollectMappingAttributes(param), descriptor, context);

    // Default and reset values
    const bool hasNorm = reader.Has(Id::defaultvalnorm);
    const bool hasNormEval = reader.Has(Id::defaultvalnormeval);
    const bool hasMapped = reader.Has(Id::defaultvalmapped);
    // These three attributes describe the same value in different forms: a normalized number, a
    // normalized expression and a mapped number. Only one may be present, so that none silently
    // wins.
    if (hasNorm && hasNormEval)
        CORVELL_THROW("Param " + name + ": can't have both defaultvalnorm and defaultvalnormeval.");
    if ((hasNorm || hasNormEval) && hasMapped)
        CORVELL_THROW("Param " + name + ": can't have both defaultvalnorm and defaultvalmapped.");
    if (hasNorm || hasNormEval || hasMapped)
    {
        float value = 0.0f;
        if (hasNorm)
            value = static_cast<float>(ToDecimal(reader.Text(Id::defaultvalnorm)));
        else if (hasNormEval)
            value = static_cast<float>(reader.Expression(reader.Text(Id::defaultvalnormeval)));
        else
            value = descriptor.MappedToNormalized(static_cast<float>(ToDecimal(reader.Text(Id::defaultvalmapped))));
        // Replaces whatever default was set before, including a data block or the -1 of a mapping
        // parameter. The reset value follows it, until resetvalnorm below gives a different one.
        descriptor.mDefaultValue = ParamValue(value);
        descriptor.mResetValue = value;
    }
    if (reader.Has(Id::resetable))
        descriptor.mResetable = reader.Bool(Id::resetable);
    if (reader.Has(Id::resetvalnorm))
        descriptor.mResetValue = static_cast<float>(ToDecimal(reader.Text(Id::resetvalnorm)));

    // Must come before ReadStorageFlags, so that explicit storage attributes can override what a
    // meter value sets.
    ReadVstFlags(reader, descriptor, isVst);

    if (reader.Has(Id::unit))
        descriptor.mUnit = reader.Text(Id::unit) == "noUnit" ? std::string() : reader.Text(Id::unit);

    ReadStorageFlags(reader, descriptor.mFlags);

    // Loading
    const std::pair<Id, uint32_t> loadingFlags[] = { { Id::ignoreonload, Flags::kIgnoreOnLoad },
                                                     { Id::resetonload, Flags::kResetOnLoad } };
    // These flags have to be in place before ReadOptimisationFlags, which refuses optimizeload on
    // a parameter that is ignored on load.
    for (const auto& [id, bit] : loadingFlags)
        if (reader.Has(id))
            SetFlag(descriptor.mFlags, bit, reader.Bool(id));
    if (reader.Has(Id::enginelistener))
        descriptor.mEngineListener = reader.Bool(Id::enginelistener);
    if (reader.Has(Id::can_lose_message_from_processor))
        descriptor.mCanLoseMessageFromProcessor = reader.Bool(Id::can_lose_message_from_processor);

    ReadOptimisationFlags(reader, name, descriptor.mFlags);

    if (reader.Has(Id::stream))
    {
        // Presence alone makes the parameter streamed; the text supplies the stream id and must be
        // an integer.
        descriptor.mStreamed = true;
        descriptor.mStreamId = ToInt32(reader.Text(Id::stream));
    }
    if (reader.Has(Id::hide_on_mono))
        SetFlag(descriptor.mFlags, Flags::kHideOnMono, reader.Bool(Id::hide_on_mono));

    // Audio samples
    if (reader.Has(Id::is_audio_sample_object) && reader.Bool(Id::is_audio_sample_object))
    {
        if (descriptor.mProcessorTarget != Flags::kTargetNotTransmitted)
            CORVELL_THROW(name + ": audio sample object param MUST have processor_paramname=\"DONT_TRANSMIT_TO_ENGINE\"");
        const std::string samples = ContentLoading::SerializeEmptySampleList();
        // Replaces any default read above, so datainitval or defaultvalnorm have no lasting effect
        // on the default of a sample object.
        descriptor.mDefaultValue.SetData(samples.data(), samples.size());
        descriptor.mFlags |= Flags::kIsAudioSampleObject | Flags::kVariableSize;
    }
    else if (reader.Has(Id::is_audio_sample_path) && reader.Bool(Id::is_audio_sample_path))
    {
        // Reached only if the parameter isn't a sample object; when both attributes are true, the
        // object wins and the path is ignored.
        constexpr size_t kSamplePathBytes = 260;
        descriptor.mFlags |= Flags::kIsAudioSamplePath;
        descriptor.mDefaultValue.SetData(nullptr, kSamplePathBytes);
    }

    if (reader.Has(Id::rpnscalefactor))
        if (const auto factor = static_cast<float>(ToDecimal(reader.Text(Id::rpnscalefactor))); factor != 0.0f)
            descriptor.mRpnScaleFactor = factor;

    if (reader.Has(Id::realtimemidi))
        SetFlag(descriptor.mFlags, Flags::kRealtimeMidi, reader.BoolWithConstants(Id::realtimemidi));
    if (reader.Has(Id::param_transfer_target))
        SetFlag(descriptor.mFlags, Flags::kParamTransferTarget, reader.BoolWithConstants(Id::param_transfer_target));

    return descriptor;
}

} // namespace Corvell::WrapperLib
