#pragma once

#include "jucecorvelllib/src/Preset/IPresetParamWrapper.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "wrapperlib/src/Params/ParamValue.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

class BaseController;
class ParameterDescriptor;

/** The bridge between a preset record and the controller's live parameters.

    Every bulk operation works in the mode the last Select* call chose: the descriptor flag a
    parameter needs to take part, and the change origin given to the values written. A part
    above 0 stores its values under "_Slot<n>_" + name.
    @code
    wrapper.SelectPresetParametersForLoad();
    wrapper.ConvertPresetData(preset, 0);        // any thread: touches only the record
    wrapper.ApplyPresetData(preset, 0);          // message thread: writes the parameters
    @endcode
*/
class PresetParamWrapper : public JuceCorvellLib::IPresetParamWrapper
{
public:
    /** This product's version, stamped into its presets. */
    static constexpr const char* kProductVersion = "1.7.1.5024";

    /** `manager` owns the wrapper (null for a wrapper used on its own). */
    explicit PresetParamWrapper(BaseController* controller, JuceCorvellLib::IPresetManager* manager = nullptr);

    // Selection of the parameters the bulk operations take
    void ClearParameterSelection() noexcept override { SetMode(0, 4); }
    void SelectStateParameters() noexcept override;
    void SelectPresetParametersForLoad() noexcept override;
    void SelectPresetParametersForSave() noexcept override;
    void SelectPresetParametersForEdit() noexcept override;
    void SelectMidiAssignableParameters() noexcept override;
    uint32_t GetFlagMask() const noexcept { return mFlagMask; }
    uint32_t GetOrigin() const noexcept { return mOrigin; }

    /** The global ids of a part (every part with an instrument for 0): internal parameters
        first, then host parameters, only those whose flags hold the mask (all with mask 0). */
    ParamIds GetParamIds(int32_t part, int32_t useAlternate = 0) override;

    /** Converts values saved by older versions, per parameter through the descriptors'
        versioned mappings and then through the product's converter. Reads descriptors only,
        so it may run on the loader thread. */
    void ConvertPresetData(JuceCorvellLib::PresetData& preset, int32_t part) const;
    bool RunPresetConverter(JuceCorvellLib::PresetData& preset, int32_t part, int32_t useAlternate = 0) override;

    /** Writes the preset's values (defaults for absent ones) into the selected parameters of
        the part. Message thread. */
    bool ApplyPresetData(JuceCorvellLib::PresetData& preset, int32_t part, int32_t useAlternate = 0) override;
    void ApplyParameter(const JuceCorvellLib::PresetData& preset, uint32_t id, int32_t useAlternate = 0) override;
    /** Reads one live parameter into the preset. */
    void StoreParameter(JuceCorvellLib::PresetData& preset, uint32_t id, int32_t useAlternate = 0) override;
    /** A preset of the live values of `part`, under the current mode. */
    JuceCorvellLib::PresetData BuildPresetData(const JuceCorvellLib::PresetData& edited, int32_t part);
    using IPresetParamWrapper::BuildPresetData;

    std::string GetParamName(uint32_t id) override;
    std::string GetParamDisplayName(uint32_t id) override;
    /** Every parameter of this product belongs to the part itself (child 0). */
    int32_t GetParamIntAttribute(uint32_t id) override;
    /** "1.7.1.5024" for this product; the instrument's version text for other keys. */
    std::string GetInstrumentVersion(uint32_t instrumentKey) override;

    // The controller's undo and state capture.
    JuceCorvellLib::PresetState CaptureSlotState(uint32_t slot) override;

private:
    void SetMode(uint32_t mask, uint32_t origin) noexcept
    {
        mFlagMask = mask;
        mOrigin = origin;
    }
    const ParameterDescriptor* FindDescriptor(uint32_t id) const;
    std::string StoredName(uint32_t id) const;
    static std::string PartPrefix(uint32_t part);
    /** The version a part was saved with, read once for all of its parameters. */
    struct PartVersionInfo
    {
        std::string mText;
        std::array<int32_t, 3> mNumbers {};
    };
    void ConvertStoredValue(JuceCorvellLib::PresetData& preset, const ParameterDescriptor& descriptor,
                            const std::string& storedName, const PartVersionInfo& version) const;
    bool ConvertWithProductConverter(JuceCorvellLib::PresetData& preset, int32_t part) const;
    void WriteValue(uint32_t id, const ParameterDescriptor& descriptor, const ParamValue& value);

    BaseController* mController;
    uint32_t mFlagMask = 0;
    uint32_t mOrigin = 4;
};

} // namespace Corvell::WrapperLib
