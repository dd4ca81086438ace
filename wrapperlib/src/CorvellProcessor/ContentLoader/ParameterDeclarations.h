#pragma once

/** The attribute vocabulary of "param" elements and what ContentLoader::ReadParameters needs
    from outside the description file (the host type, the serialised empty sample list).

    ReadParameters collects the attributes of an element once into a ParamAttributes array
    indexed by ParamAttributeId; the rules then test the array.
    @code
    ParamAttributes attributes = CollectParamAttributes(element);
    if (const auto& unit = attributes[ParamAttributeId::unit])
        descriptor.mUnit = *unit;
    @endcode
*/

#include "basictools/xml_tools/xml_tools.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Corvell::WrapperLib::ContentLoading
{

/** Every attribute name a "param" element may carry, in vocabulary order. */
inline constexpr std::array<std::string_view, 80> kParamAttributeNames = {
    "name", "display_name", "short_display_name", "group_name", "parent_group_name", "text_desc",
    "processor_instance", "processor_paramname", "unit", "resetable", "resetvalnorm", "defaultvalnorm",
    "defaultvalnormeval", "defaultvalmapped", "default_item", "midiassignable", "midiprefixname", "mappable",
    "mapping_param", "nb_mapping", "mapped_slot", "map_assignable", "is_mapping_param", "is_mapping_amount_param",
    "is_mapping_amount_env_param", "is_mapping_basevalue_param", "is_mapping_totalvalue_param",
    "is_mapping_minvalue_param", "is_mapping_maxvalue_param", "mappable_param", "mapping_index",
    "is_macro_name_param", "ignoreonload", "resetonload", "notsetmodified", "sendatendloading", "singleid",
    "enginelistener", "can-lose-message-from-processor", "stream", "optimizesave", "optimizeload",
    "optimizesaveload", "hide-on-mono", "datasize", "variablesize", "datainitval", "datainittype", "vstnoflag",
    "bypass", "automatable", "midicc", "ismetervalue", "isprogramchange", "savedinstate", "savedinpreset",
    "savedinpreffile", "savedinpresetifuserchangemacro", "transmittedtoprocessor", "updatepresetchangefromengine",
    "historyignorefromUI", "historyignorefromprocessor", "is_file_indexer", "indexer_max_paths_count",
    "is_audio_sample_object", "is_audio_sample_path", "rpnscalefactor", "realtimemidi", "mapping", "mapping-min",
    "mapping-max", "mapping-precision", "mapping-precision-finetune", "mapping-flipped", "mapping-table",
    "param-transfer-target", "preprocessor", "shared_by_pre_and_processor", "send_to_prepro_during_transition",
    "trigger_transition",
};

/** Position of each name in kParamAttributeNames. */
enum class ParamAttributeId : uint8_t
{
    name, display_name, short_display_name, group_name, parent_group_name, text_desc,
    processor_instance, processor_paramname, unit, resetable, resetvalnorm, defaultvalnorm,
    defaultvalnormeval, defaultvalmapped, default_item, midiassignable, midiprefixname, mappable,
    mapping_param, nb_mapping, mapped_slot, map_assignable, is_mapping_param, is_mapping_amount_param,
    is_mapping_amount_env_param, is_mapping_basevalue_param, is_mapping_totalvalue_param,
    is_mapping_minvalue_param, is_mapping_maxvalue_param, mappable_param, mapping_index,
    is_macro_name_param, ignoreonload, resetonload, notsetmodified, sendatendloading, singleid,
    enginelistener, can_lose_message_from_processor, stream, optimizesave, optimizeload,
    optimizesaveload, hide_on_mono, datasize, variablesize, datainitval, datainittype, vstnoflag,
    bypass, automatable, midicc, ismetervalue, isprogramchange, savedinstate, savedinpreset,
    savedinpreffile, savedinpresetifuserchangemacro, transmittedtoprocessor, updatepresetchangefromengine,
    historyignorefromUI, historyignorefromprocessor, is_file_indexer, indexer_max_paths_count,
    is_audio_sample_object, is_audio_sample_path, rpnscalefactor, realtimemidi, mapping, mapping_min,
    mapping_max, mapping_precision, mapping_precision_finetune, mapping_flipped, mapping_table,
    param_transfer_target, preprocessor, shared_by_pre_and_processor, send_to_prepro_during_transition,
    trigger_transition,
    count
};
static_assert(static_cast<size_t>(ParamAttributeId::count) == kParamAttributeNames.size());

/** The attribute values of one "param" element, by id; the last of two equal names wins. */
class ParamAttributes
{
public:
    const std::optional<std::string>& operator[](ParamAttributeId id) const noexcept
    {
        return mValues[static_cast<size_t>(id)];
    }
    std::optional<std::string>& operator[](ParamAttributeId id) noexcept { return mValues[static_cast<size_t>(id)]; }
    bool Has(ParamAttributeId id) const noexcept { return mValues[static_cast<size_t>(id)].has_value(); }

private:
    std::array<std::optional<std::string>, static_cast<size_t>(ParamAttributeId::count)> mValues;
};

/** The id of an attribute name (a process-wide table keyed by the FNV-1a hash of the name,
    built once); none for names outside the vocabulary. */
std::optional<ParamAttributeId> FindParamAttributeId(std::string_view name);

/** Collects the attributes of `element` that belong to the vocabulary. */
ParamAttributes CollectParamAttributes(const xml_tools::Element* element);

/** The 64-bit FNV-1a hash of a text. */
constexpr uint64_t Fnv1a64(std::string_view text) noexcept
{
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text)
    {
        hash ^= static_cast<uint8_t>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

//==============================================================================
// What the declarations need from the rest of the shell

/** Host type number of Studio One, where a non-automatable parameter keeps its other flags. */
inline constexpr int kHostTypeStudioOne = 38;

/** Answers the host type number (0 to 47); installed by the editor side. Without one the host
    type is 0 (unknown host). */
using HostTypeQuery = int (*)();
void SetHostTypeQuery(HostTypeQuery query) noexcept;
/** Installs `query` only while none is installed (a test's own query stays). */
void SetHostTypeQueryIfUnset(HostTypeQuery query) noexcept;
int QueryHostType() noexcept;

/** Answers the serialised form of an empty sample list, the initial value of audio sample
    object parameters; installed by the samples side. Without one the value is empty data. */
using EmptySampleListSerializer = std::string (*)();
void SetEmptySampleListSerializer(EmptySampleListSerializer serializer) noexcept;
std::string SerializeEmptySampleList();

/** Largest data block a "datasize" may ask for, in bytes. */
inline constexpr uint64_t kMaxParamDataSize = 16u * 1024u * 1024u;

} // namespace Corvell::WrapperLib::ContentLoading
