/*
 * Moves values between the maps of a PresetData and the shared BasicParametersDescriptors table,
 * one parameter at a time, with the descriptor's mName as the map key. Names, child indexes and
 * ids are answered from the same table, so this class holds no parameter values of its own.
 */
#include "jucecorvelllib/src/Preset/BasicPresetParamWrapper.h"

#include "jucecorvelllib/src/Preset/BasicParametersDescriptors.h"
#include "jucecorvelllib/src/Preset/BasicPresetManager.h"

namespace Corvell::JuceCorvellLib
{

BasicPresetParamWrapper::BasicPresetParamWrapper(BasicPresetManager* manager) noexcept : IPresetParamWrapper(manager) {}

// Both writes pass notify as false, so no listener hears of them. The two lookups are independent:
// a name found in both maps sets data and value, and a name found in neither leaves the parameter
// as it was.
void BasicPresetParamWrapper::ApplyParameter(const PresetData& preset, std::uint32_t paramId, std::int32_t useAlternate)
{
    (void) useAlternate;
    auto* descriptors = BasicParametersDescriptors::GetInstance();
    if (!descriptors->HasDescriptor(paramId))
        return;
    const std::string& name = descriptors->GetDescriptor(paramId).mName;
    if (const auto text = preset.mStringParameters.find(name); text != preset.mStringParameters.end())
        descriptors->SetParamData(paramId, text->second, false);
    if (const auto value = preset.mParameters.find(name); value != preset.mParameters.end())
        descriptors->SetParamValue(paramId, value->second, false);
}

void BasicPresetParamWrapper::StoreParameter(PresetData& preset, std::uint32_t paramId, std::int32_t useAlternate)
{
    (void) useAlternate;
    const BasicParameterDescriptor& descriptor = BasicParametersDescriptors::GetInstance()->GetDescriptor(paramId);
    // A data parameter without a block still writes its key with an empty string. Applying that
    // preset later clears the block instead of leaving an older one in place.
    if (descriptor.mIsData)
        preset.mStringParameters[descriptor.mName] = descriptor.mHasData ? descriptor.mData : std::string();
    else
        preset.mParameters[descriptor.mName] = descriptor.mValue;
}

std::string BasicPresetParamWrapper::GetParamDisplayName(std::uint32_t paramId)
{
    return BasicParametersDescriptors::GetInstance()->GetDescriptor(paramId).mDisplayName;
}

std::string BasicPresetParamWrapper::GetParamName(std::uint32_t paramId)
{
    return BasicParametersDescriptors::GetInstance()->GetDescriptor(paramId).mName;
}

std::int32_t BasicPresetParamWrapper::GetParamIntAttribute(std::uint32_t paramId)
{
    return BasicParametersDescriptors::GetInstance()->GetDescriptor(paramId).mChildIndex;
}

BasicPresetParamWrapper::ParamIds BasicPresetParamWrapper::GetParamIds(std::int32_t part, std::int32_t useAlternate)
{
    (void) part;
    (void) useAlternate;
    return BasicParametersDescriptors::GetInstance()->GetParamIds();
}

// An empty answer means that no version is known for the key, which
// IPresetManager::IsPresetVersionSupported accepts as supported.
std::string BasicPresetParamWrapper::GetInstrumentVersion(std::uint32_t instrumentKey)
{
    switch (instrumentKey)
    {
    case 3: return "2.2";
    case 6: return "3.3";
    case 60: return "1.1.1.1";
    default: return {};
    }
}

} // namespace Corvell::JuceCorvellLib
