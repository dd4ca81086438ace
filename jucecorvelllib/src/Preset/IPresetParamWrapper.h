#pragma once

#include "jucecorvelllib/src/Preset/PresetState.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class IPresetManager;

/** The version text of this product, stamped into the presets of its own instrument and the
    files its editor writes. */
inline constexpr std::string_view kProductVersionText = "1.7.1.5024";

/** The bridge between preset records and the live parameters of the instrument.

    A derived wrapper supplies the per-parameter operations (ApplyParameter, StoreParameter and
    the name, attribute and id queries); the base builds presets from the live parameters,
    applies presets to them, copies one child's parameters to another and stamps instrument
    versions. The selection calls choose the parameters that the following bulk calls take.
    @code
    wrapper.SelectPresetParametersForSave();
    PresetData live = wrapper.BuildPresetData(0);
    @endcode
*/
class IPresetParamWrapper
{
public:
    using ParamIds = std::vector<std::uint32_t>;

    /** The manager owns the wrapper; it may be null for a wrapper used on its own. */
    explicit IPresetParamWrapper(IPresetManager* manager) noexcept : mPresetManager(manager) {}
    virtual ~IPresetParamWrapper() = default;

    IPresetParamWrapper(const IPresetParamWrapper&) = delete;
    IPresetParamWrapper& operator=(const IPresetParamWrapper&) = delete;

    // Selection of the parameters the bulk operations take
    virtual void ClearParameterSelection() {}
    virtual void SelectStateParameters() {}
    virtual void SelectPresetParametersForLoad() {}
    virtual void SelectPresetParametersForSave() {}
    virtual void SelectPresetParametersForEdit() {}
    virtual void SelectMidiAssignableParameters() {}

    virtual void RemoveUnselectedParameters(PresetData& preset, std::int32_t part, std::int32_t useAlternate)
    {
        (void) preset;
        (void) part;
        (void) useAlternate;
    }
    /** Brings one value stored by an older instrument version to the current one. */
    virtual void ConvertVersionedParameter(PresetData& preset, std::uint32_t paramId, std::int32_t useAlternate)
    {
        (void) preset;
        (void) paramId;
        (void) useAlternate;
    }
    virtual bool RunPresetConverter(PresetData& preset, std::int32_t part, std::int32_t useAlternate)
    {
        (void) preset;
        (void) part;
        (void) useAlternate;
        return false;
    }
    /** Writes one parameter of `preset` into the live parameter. */
    virtual void ApplyParameter(const PresetData& preset, std::uint32_t paramId, std::int32_t useAlternate) = 0;
    /** Reads one live parameter into `preset`. */
    virtual void StoreParameter(PresetData& preset, std::uint32_t paramId, std::int32_t useAlternate) = 0;
    virtual std::string GetParamDisplayName(std::uint32_t paramId) = 0;
    /** The key under which presets store the parameter. */
    virtual std::string GetParamName(std::uint32_t paramId) = 0;
    /** The child of its part the parameter belongs to. */
    virtual std::int32_t GetParamIntAttribute(std::uint32_t paramId) = 0;
    virtual ParamIds GetParamIds(std::int32_t part, std::int32_t useAlternate) = 0;
    /** Applies the parameters of `part` (of part 0 for a single container preset). */
    virtual bool ApplyPresetData(PresetData& preset, std::int32_t part, std::int32_t useAlternate);
    /** The version text of the instrument; empty when unknown. */
    virtual std::string GetInstrumentVersion(std::uint32_t instrumentKey);

    /** The live state of a slot as a preset state: the preset built from the live parameters
        of `slot` and the manager's modified flag. */
    virtual PresetState CaptureSlotState(std::uint32_t slot);

    /** A copy of the manager's edited preset holding the live values of `part`. */
    PresetData BuildPresetData(std::int32_t part);
    /** Applies `ids` of `preset`, converting older values and stamping versions first unless
        `part` names a child without name or bank. Always true. */
    bool ApplyParameters(const ParamIds& ids, PresetData& preset, std::int32_t part, std::int32_t useAlternate);
    /** The ids of `part` whose child attribute is `child`, in list order. */
    ParamIds GetChildParamIds(std::int32_t child, std::int32_t part);
    /** A default preset holding the live values of child `child` of `part`. */
    PresetData BuildChildPresetData(std::int32_t child, std::int32_t part);
    /** Copies the live values of child `from` to child `to` of `part`. */
    bool CopyChildParameters(std::int32_t from, std::int32_t to, std::int32_t part);
    /** Writes the instrument versions of the preset, its children and grandchildren. */
    void StampInstrumentVersions(PresetData& preset);

    IPresetManager* GetPresetManager() const noexcept { return mPresetManager; }

protected:
    IPresetManager* mPresetManager = nullptr;
};

} // namespace Corvell::JuceCorvellLib
