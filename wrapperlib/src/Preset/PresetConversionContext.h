#pragma once

/** One preset, or one part of a container preset, as a preset converter sees it: the part's
    float values by unprefixed name, the preset's data entries, the part's instrument key and
    version text, and the instrument's descriptors for default values.

    Float lookups put the part's prefix ("_Slot<n>_", empty for part 0) in front of the name;
    descriptors are looked up by the unprefixed name. The context refers to the preset and the
    descriptors: both must outlive it.
    @code
    PresetConversionContext context(proxy, FindInstrumentParamDesc(key), preset, 1);
    if (context.IsPresetVersionBelow(1, 5, 0))
        context.CopyParameterValue("Vibrato_OnA", "Vibrato_OnA1");
    @endcode
*/

#include "jucecorvelllib/src/Preset/PresetData.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Corvell::WrapperLib
{

class InstrumentParamDesc;
class InstrumentParamDescProxy;
class ParameterDescriptor;

class PresetConversionContext
{
public:
    /** A float value of the part and the descriptor of its name; either may be null. The value
        pointer stays valid until that entry is erased from the preset. */
    struct Parameter
    {
        float* mValue = nullptr;
        const ParameterDescriptor* mDescriptor = nullptr;
    };

    /** `descriptors` is the part's instrument table, null when the part has no instrument.
        A part above 0 that the preset has no child for gets key 0 and an empty version. */
    PresetConversionContext(const InstrumentParamDescProxy& proxy, const InstrumentParamDesc* descriptors,
                            JuceCorvellLib::PresetData& preset, uint32_t part);

    /** The stored value of prefix + name (or null) and the descriptor of name (or null). */
    Parameter FindParameter(std::string_view name);
    /** As FindParameter, first storing the descriptor's default (0 without one) when absent. */
    Parameter FindOrAddParameter(std::string_view name);
    /** Stores the value of `from`, or its descriptor's default when not stored, under `to`
        (added when absent); false, and nothing changed, when neither exists. */
    bool CopyParameterValue(std::string_view from, std::string_view to);
    /** The part's version text ("0.0.0" when empty) strictly below major.minor.patch,
        compared component by component. */
    bool IsPresetVersionBelow(int32_t major, int32_t minor, int32_t patch) const noexcept;

    /** The instrument key of the part's identifier; 0 without one. */
    uint32_t GetInstrumentKey() const noexcept;
    /** The instrument version of the part's identifier; empty without one. */
    const std::string& GetVersionText() const noexcept;
    /** The preset's data entries (serialized data parameters), keyed by their stored names. */
    std::map<std::string, std::string>& GetDataEntries() noexcept { return mPreset.mStringParameters; }

    const InstrumentParamDescProxy& GetDescriptorProxy() const noexcept { return mDescriptorProxy; }
    const InstrumentParamDesc* GetDescriptors() const noexcept { return mDescriptors; }
    const std::string& GetPrefix() const noexcept { return mPrefix; }
    uint32_t GetPart() const noexcept { return mPart; }
    JuceCorvellLib::PresetData& GetPreset() noexcept { return mPreset; }
    /** The preset's own identifier for part 0, child n - 1 for part n; null when absent. */
    const JuceCorvellLib::PresetDataId* GetPartId() const noexcept { return mPartId; }

private:
    const ParameterDescriptor* FindDescriptor(std::string_view name) const;

    const InstrumentParamDescProxy& mDescriptorProxy;
    const InstrumentParamDesc* mDescriptors;
    std::string mPrefix;
    uint32_t mPart;
    JuceCorvellLib::PresetData& mPreset;
    const JuceCorvellLib::PresetDataId* mPartId;
};

} // namespace Corvell::WrapperLib
