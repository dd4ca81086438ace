// The controller's lookups of reserved parameters: their parameter objects, their listeners and
// whether a slot's instrument declares them; and the operations that work on parameters by name.

#include "wrapperlib/src/VST3/BaseController.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/FileNameCheck.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentVariations.h"
#include "wrapperlib/src/Params/BaseParameter.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/IParamListener.h"
#include "wrapperlib/src/Params/ParameterListFile.h"
#include "wrapperlib/src/Params/VstParam.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Corvell::WrapperLib
{

namespace
{

template <size_t N>
[[noreturn]] void ThrowReservedNotFound(const char* family, const std::array<std::string_view, N>& names, uint32_t index)
{
    const std::string name = index < N ? std::string(names[index]) : "#" + std::to_string(index);
    const std::string text = std::string("ParamInterface for reserved ") + family + name + " not found";
    CLog::LogError("internal", text);
    throw std::out_of_range(text);
}

} // namespace

//==============================================================================
// Listeners

bool BaseController::AddReservedParamListener(uint32_t index, uint32_t slot, IParamListener* listener)
{
    const auto id = GetReservedParamId(index, slot);
    if (!id)
        return false;
    AddParamListener(*id, listener);
    return true;
}

bool BaseController::RemoveReservedParamListener(uint32_t index, uint32_t slot, IParamListener* listener)
{
    const auto id = GetReservedParamId(index, slot);
    if (!id)
        return false;
    // A listener that never registered for the id is left as it is.
    IParamListener::StopListening(*id, listener);
    return true;
}

bool BaseController::AddReservedInternalParamListener(uint32_t index, uint32_t slot, IParamListener* listener)
{
    const auto id = GetReservedInternalParamId(index, slot);
    if (!id)
        return false;
    AddParamListener(*id, listener);
    return true;
}

bool BaseController::RemoveReservedInternalParamListener(uint32_t index, uint32_t slot, IParamListener* listener)
{
    const auto id = GetReservedInternalParamId(index, slot);
    if (!id)
        return false;
    IParamListener::StopListening(*id, listener);
    return true;
}

//==============================================================================
// Parameter objects

ParamInterface* BaseController::GetReservedParamInterface(uint32_t index, uint32_t slot)
{
    const auto id = GetReservedParamId(index, slot);
    return id ? &GetParamInterface(*id) : nullptr;
}

const ParamInterface* BaseController::GetReservedParamInterface(uint32_t index, uint32_t slot) const
{
    return const_cast<BaseController*>(this)->GetReservedParamInterface(index, slot);
}

ParamInterface& BaseController::GetReservedVstParamInterface(uint32_t index, uint32_t slot)
{
    const auto id = GetReservedVstParamId(index, slot);
    if (!id)
        ThrowReservedNotFound("vst ", kReservedVstParamNames, index);
    return GetParamInterface(*id);
}

const ParamInterface& BaseController::GetReservedVstParamInterface(uint32_t index, uint32_t slot) const
{
    return const_cast<BaseController*>(this)->GetReservedVstParamInterface(index, slot);
}

ParamInterface& BaseController::GetReservedInternalParamInterface(uint32_t index, uint32_t slot)
{
    const auto id = GetReservedInternalParamId(index, slot);
    if (!id)
        ThrowReservedNotFound("internal ", kReservedInternalParamNames, index);
    return GetParamInterface(*id);
}

const ParamInterface& BaseController::GetReservedInternalParamInterface(uint32_t index, uint32_t slot) const
{
    return const_cast<BaseController*>(this)->GetReservedInternalParamInterface(index, slot);
}

//==============================================================================
// Existence

bool BaseController::HasReservedVstParam(uint32_t index, uint32_t slot) const
{
    return GetReservedVstParamId(index, slot).has_value();
}

bool BaseController::HasReservedInternalParam(uint32_t index, uint32_t slot) const
{
    return GetReservedInternalParamId(index, slot).has_value();
}

//==============================================================================
// Operations by name

namespace
{

constexpr uint32_t kReservedMono = 9;
constexpr uint32_t kReservedMonoInput = 10;
constexpr uint32_t kReservedMonoOutput = 11;
constexpr const char* kVariationsParamName = "Variations";
constexpr const char* kParamNamesFileSuffix = "_ParamNames.xml";

/** trunc((count - 1) * x) in single precision, kept inside the list: the value comes from a
    message and must never make the conversion to int undefined. */
int32_t DefaultVariationIndex(size_t count, float x) noexcept
{
    if (count == 0 || !std::isfinite(x))
        return 0;
    const float last = static_cast<float>(count - 1);
    return static_cast<int32_t>(std::clamp(last * x, 0.0f, last));
}

} // namespace

bool BaseController::SetMonoInputOutput(bool monoInput, bool monoOutput)
{
    const std::pair<uint32_t, bool> flags[] = {
        { kReservedMono, monoInput && monoOutput },
        { kReservedMonoInput, monoInput },
        { kReservedMonoOutput, monoOutput },
    };
    bool found = false;
    for (const auto& [index, on] : flags)
    {
        if (const auto id = GetReservedParamId(index, 0))
        {
            SetParamValueFromAnyThread(ChangeSource::kEngineOutput, *id, ParamValue(on ? 1.0f : 0.0f));
            found = true;
        }
    }
    return found;
}

bool BaseController::WriteParamNamesFile(const std::string& path, uint64_t slot)
{
    if (slot >= kNbSlots)
        return false;
    const int32_t instrumentKey = GetSlotInstrumentKey(static_cast<uint32_t>(slot));
    std::string target = path;
    if (target.empty())
    {
        std::string desktop;
        if (!GetKnownFolderPath(KnownFolder::Desktop, desktop) || desktop.empty())
        {
            CLog::LogError("parameters", "No desktop folder for the parameter names file of slot ", slot);
            return false;
        }
        // The name comes from the instrument catalogue: it must stay one file in that folder.
        const std::string fileName = GetInstrumentDisplayName(instrumentKey, true) + kParamNamesFileSuffix;
        if (!IsSafeFileName(fileName))
        {
            CLog::LogError("parameters", "Refused parameter names file name: ", fileName);
            return false;
        }
        target = desktop + "/" + fileName;
    }
    return WriteParameterListXML(target, instrumentKey);
}

const JuceCorvellLib::InstrumentVariationInfo* BaseController::GetInstrumentVariations(uint32_t instrumentKey) const
{
    return JuceCorvellLib::FindInstrumentVariations(instrumentKey);
}

void BaseController::ApplyDefaultVariation(float x)
{
    const int32_t instrumentKey = mSlots[0].mInstrumentKey;
    const InstrumentParamDesc* descriptors = FindInstrumentParamDesc(instrumentKey);
    if (descriptors == nullptr)
        return;
    const SlotLookup lookup = GetSlotLookup(0);
    const size_t internalCount = descriptors->mInternalParamDescriptors.size();
    for (uint32_t i = 0; i < internalCount; ++i)
    {
        const uint32_t id = MakeInternalParamId(0, i);
        if (descriptors->GetDescriptor(id).mName != kVariationsParamName)
            continue;
        if (lookup.mSlot == nullptr || i >= lookup.mSlot->mInternalParameters.size())
            continue;
        BaseParameter* parameter = lookup.mSlot->mInternalParameters[i].get();
        if (parameter == nullptr)
            continue;
        // Not an edit: a default preset sets it, so no undo step and no preset modified mark.
        parameter->SetValueAndNotify(ParamValue(x), ChangeSource::kShell, true);

        const JuceCorvellLib::InstrumentVariationInfo* variations = GetInstrumentVariations(kProductInstrumentKey);
        JuceCorvellLib::IPresetManager* presetManager = GetPresetManager();
        if (variations != nullptr && presetManager != nullptr)
        {
            JuceCorvellLib::PresetData edited = presetManager->GetEditedPresetData();
            edited.mId.mVariationIndex = DefaultVariationIndex(variations->mVariationNames.size(), x);
            presetManager->SetEditedPresetData(edited, static_cast<uint32_t>(kProductInstrumentKey));
        }
    }
}

//==============================================================================
// MIDI controller reset and parameter display information

void BaseController::ResetMidiControllerParam()
{
    if (const auto id = GetReservedInternalParamId(kReservedInternalMidiController, 0))
        SetParamValueFromAnyThread(ChangeSource::kShell, *id, ParamValue(0.0f));
}

VstParam* BaseController::FindVstParam(uint32_t id, const SlotLookup& view) const
{
    if (view.mSlot == nullptr || id == kNoParamId || IsInternalParamId(id))
        return nullptr;
    const uint32_t base = view.mSlotId * kParamIdsPerSlot;
    if (id < base)
        return nullptr;
    const uint32_t index = id - base;
    if (view.mSlotId != 0)
        return index < view.mSlot->mVstParameters.size() ? view.mSlot->mVstParameters[index].get() : nullptr;
    if (view.mVstParameters == nullptr || index >= static_cast<uint32_t>(view.mVstParameters->getParameterCount()))
        return nullptr;
    return AsVstParam(ParameterAt(*view.mVstParameters, static_cast<Steinberg::int32>(index)));
}

bool BaseController::GetParamDisplayInfo(int32_t id, bool& outDiscrete, uint64_t& outValueCount, std::string& outName)
{
    if (id == -1)
        return false;
    const uint32_t globalId = static_cast<uint32_t>(id);
    const uint32_t slot = GetSlotFromParamId(globalId);
    if (slot >= kNbSlots)
        return false;
    const VstParam* parameter = FindVstParam(globalId, GetSlotDataView(slot));
    if (parameter == nullptr)
        return false;
    outDiscrete = parameter->IsDiscrete();
    outValueCount = static_cast<uint64_t>(std::max<int64_t>(parameter->GetNbValues(), 0));
    if (&outName != &parameter->GetName())
        outName = parameter->GetName();
    return true;
}

} // namespace Corvell::WrapperLib
