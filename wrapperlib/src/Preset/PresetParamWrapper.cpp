/*
 * Moves values between a preset record and a controller's live parameters, and brings records
 * saved by older versions in line with today's descriptors. A Select call sets a flag mask and a
 * change origin, and both stay in force until the next one. GetParamIds turns the mask and a part
 * number into parameter ids, and the apply and build loops run over those ids. Conversion edits
 * the record in place without consulting the mask, so it has to come before ApplyPresetData.
 * Storing, converting and applying must all form the same prefixed name, or a value saved by one
 * is not found by the others.
 */
#include "wrapperlib/src/Preset/PresetParamWrapper.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/DiscreteStep.h"
#include "wrapperlib/src/Macros/ParamMappingMgr.h"
#include "wrapperlib/src/Params/BaseParameter.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/DescriptorLists.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/InstrumentParamDesc.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/Params/ParameterFlags.h"
#include "wrapperlib/src/Preset/PresetConversionContext.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Corvell::WrapperLib
{

namespace
{
/** The three numbers of a version text from a preset file, each saturated at the int range
    (the same reading as the version comparisons of the conversion context). */
std::array<int32_t, 3> ParseVersion(const std::string& text)
{
    const VersionTriplet version = ParseVersionTriplet(text);
    return { version.mMajor, version.mMinor, version.mPatch };
}

/** The version text of a part's identifier: the preset's own for part 0, child n - 1 for n. */
std::string PartVersion(const JuceCorvellLib::PresetData& preset, uint32_t part)
{
    // A part without a matching child yields an empty text. With two children, part 2 reads child
    // 1, while part 3 fails the test 2 < 2 and comes back empty; ConvertPresetData then treats it
    // as version 0.0.0.
    if (part == 0)
        return preset.mId.mInstrumentVersion;
    return part - 1 < preset.mChildren.size() ? preset.mChildren[part - 1].mInstrumentVersion : std::string();
}

/** Whether a stored value of this parameter can change on conversion; most cannot, and their
    names are not even looked up. */
bool MayConvert(const ParameterDescriptor& descriptor)
{
    // This test has to cover every case ConvertStoredValue acts on: a new kind of conversion added
    // there is never reached unless it is let through here as well.
    return descriptor.HasFlag(ParamFlags::kResetOnLoad) || !descriptor.mVersionedMappings.empty();
}
} // namespace

PresetParamWrapper::PresetParamWrapper(BaseController* controller, JuceCorvellLib::IPresetManager* manager)
    : IPresetParamWrapper(manager), mController(controller)
{
}

void PresetParamWrapper::SelectStateParameters() noexcept { SetMode(ParamFlags::kSavedInState, ChangeSource::kStateRestore); }
void PresetParamWrapper::SelectPresetParametersForLoad() noexcept { SetMode(ParamFlags::kSavedInPreset, ChangeSource::kPresetLoad); }
// Uses the same origin as loading. The origin only matters in WriteValue, which storing never
// calls.
void PresetParamWrapper::SelectPresetParametersForSave() noexcept { SetMode(ParamFlags::kSavedInPreset, ChangeSource::kPresetLoad); }
// The shell origin sends WriteValue down its other branch, through the controller's SetParamValue
// instead of straight to the parameter.
void PresetParamWrapper::SelectPresetParametersForEdit() noexcept { SetMode(ParamFlags::kSavedInPreset, ChangeSource::kShell); }
void PresetParamWrapper::SelectMidiAssignableParameters() noexcept { SetMode(ParamFlags::kMidiAssignable, ChangeSource::kShell); }

std::string PresetParamWrapper::PartPrefix(uint32_t part)
{
    // Part 0 has no prefix, so its names are the bare descriptor names; slot 3 stores "Gain" as
    // "_Slot3_Gain".
    return part == 0 ? std::string() : "_Slot" + std::to_string(part) + "_";
}

// Resolves an id in two steps: its slot gives the instrument key and so the descriptor set, then
// its internal bit picks the list that the index refers to. The result points into that shared
// list, so callers must not free it. Null covers a missing controller, a slot out of range, an
// unknown instrument and an index past the end, which is why the callers test only the pointer.
const ParameterDescriptor* PresetParamWrapper::FindDescriptor(uint32_t id) const
{
    if (mController == nullptr)
        return nullptr;
    const uint32_t slot = GetSlotFromParamId(id);
    if (slot >= BaseController::kNbSlots)
        return nullptr;
    const InstrumentParamDesc* descriptors = FindInstrumentParamDesc(mController->GetSlotInstrumentKey(slot));
    if (descriptors == nullptr)
        return nullptr;
    // The internal marker sits inside the index bits and must be cleared, or the index of an
    // internal parameter would lie far outside its list.
    const uint32_t index = GetIndexInSlot(id) & ~kInternalParamIdBit;
    const auto& list = IsInternalParamId(id) ? descriptors->mInternalParamDescriptors : descriptors->mVstParamDescriptors;
    return index < list.size() ? &list[index] : nullptr;
}

std::string PresetParamWrapper::StoredName(uint32_t id) const
{
    const ParameterDescriptor* descriptor = FindDescriptor(id);
    // An empty result means that the id has no descriptor; a prefix is never returned alone.
    return descriptor == nullptr ? std::string() : PartPrefix(GetSlotFromParamId(id)) + descriptor->mName;
}

std::string PresetParamWrapper::GetParamName(uint32_t id)
{
    const ParameterDescriptor* descriptor = FindDescriptor(id);
    return descriptor != nullptr ? descriptor->mName : std::string();
}

std::string PresetParamWrapper::GetParamDisplayName(uint32_t id)
{
    const ParameterDescriptor* descriptor = FindDescriptor(id);
    return descriptor != nullptr ? descriptor->mDisplayName : std::string();
}

int32_t PresetParamWrapper::GetParamIntAttribute(uint32_t id)
{
    (void) id;
    return 0;
}

std::string PresetParamWrapper::GetInstrumentVersion(uint32_t instrumentKey)
{
    if (instrumentKey == static_cast<uint32_t>(BaseController::kProductInstrumentKey))
        return kProductVersion;
    const InstrumentParamDesc* descriptors = FindInstrumentParamDesc(static_cast<int32_t>(instrumentKey));
    return descriptors != nullptr ? descriptors->GetGeneratedInstrumentVersion() : std::string();
}

PresetParamWrapper::ParamIds PresetParamWrapper::GetParamIds(int32_t part, int32_t useAlternate)
{
    (void) useAlternate;
    ParamIds ids;
    // A part out of range gives an empty list, so the loops over the result simply do nothing.
    if (mController == nullptr || part < 0 || part >= static_cast<int32_t>(BaseController::kNbSlots))
        return ids;
    const uint32_t first = part == 0 ? 0u : static_cast<uint32_t>(part);
    // Part 0 stands for the whole instrument and spans every slot, whereas part 2 covers slot 2
    // alone.
    const uint32_t last = part == 0 ? BaseController::kNbSlots - 1 : first;
    for (uint32_t slot = first; slot <= last; ++slot)
    {
        const InstrumentParamDesc* descriptors = FindInstrumentParamDesc(mController->GetSlotInstrumentKey(slot));
        // A slot with key 0 is skipped even when a descriptor set exists for that key.
        if (descriptors == nullptr || mController->GetSlotInstrumentKey(slot) == 0)
            continue;
        const FlaggedDescriptorIndices chosen = DescriptorsWithAnyFlag(*descriptors, mFlagMask);
        for (const uint32_t i : chosen.mInternal)
            ids.push_back(MakeInternalParamId(slot, i));
        for (const uint32_t i : chosen.mVst)
            ids.push_back(MakeVstParamId(slot, i));
    }
    return ids;
}

namespace
{
void LogVanishedItem(const JuceCorvellLib::PresetData& preset, const ParameterDescriptor& descriptor,
                     const std::string& item)
{
    CLog::Log("preset", kLogError, "This preset [", preset.mId.mName, "] Had value [", item, "] for parameter [",
              descriptor.mName, "] which does not exist anymore.");
}

float DefaultFloat(const ParameterDescriptor& descriptor)
{
    // Logs on its own when the default is data.
    return descriptor.mDefaultValue.GetFloat();
}

/** A step saved under an older list finds its item by name in today's list. */
void ConvertStoredItem(const JuceCorvellLib::PresetData& preset, const ParameterDescriptor& descriptor,
                       const ItemList& saved, const ItemList& current, float& value)
{
    // The count is capped before the cast so that it cannot turn negative.
    const auto savedCount = static_cast<int32_t>(std::min<size_t>(saved.mItems.size(), INT32_MAX));
    if (savedCount == 0)
    {
        LogVanishedItem(preset, descriptor, std::string());
        value = DefaultFloat(descriptor);
        return;
    }
    // Indexing relies on the empty list having been dealt with above, and on the step lying
    // between 0 and savedCount - 1.
    const std::string& item = saved.mItems[static_cast<size_t>(JuceCorvellLib::DeclarativeUI::DiscreteStepOf(value, savedCount))];
    // The match is by exact text, so an item renamed since the save counts as vanished and the
    // parameter falls back to its default. With duplicate names the first one wins.
    const auto found = std::find(current.mItems.begin(), current.mItems.end(), item);
    if (found == current.mItems.end())
    {
        LogVanishedItem(preset, descriptor, item);
        value = DefaultFloat(descriptor);
        return;
    }
    const size_t count = current.mItems.size();
    // Items are spread evenly over 0 to 1: an item now at index 2 of 5 becomes 2 / 4 = 0.5. A list
    // with one item is handled apart because the divisor would be 0.
    value = count == 1 ? 0.0f
                       : static_cast<float>(found - current.mItems.begin()) / static_cast<float>(count - 1);
}
} // namespace

// Rewrites one stored float in place. The record's version text is not advanced here, so a second
// pass over the same record would convert the already converted value again.
void PresetParamWrapper::ConvertStoredValue(JuceCorvellLib::PresetData& preset, const ParameterDescriptor& descriptor,
                                            const std::string& storedName, const PartVersionInfo& version) const
{
    const auto stored = preset.mParameters.find(storedName);
    // An absent value stays absent; ApplyParameter supplies the default later.
    if (stored == preset.mParameters.end())
        return;
    if (descriptor.HasFlag(ParamFlags::kResetOnLoad))
        stored->second = descriptor.mResetValue;
    const std::vector<VersionedMapping>& entries = descriptor.mVersionedMappings;
    if (entries.empty())
        return;
    const VersionedMapping* applying = nullptr;
    // Keeps the last entry that is not newer than the saved version, which requires the entries to
    // be in ascending order. With entries 1.0.0, 1.2.0 and 1.5.0, a preset saved by 1.3.7 uses
    // 1.2.0. The numbers compare as integers from left to right, so 1.10.0 comes after 1.2.0.
    for (const VersionedMapping& entry : entries)
        if (std::array<int32_t, 3>{ entry.mMajor, entry.mMinor, entry.mBugfix } <= version.mNumbers)
            applying = &entry;
    if (applying == nullptr)
    {
        if (entries.back().mItemList != nullptr)
        {
            // A step saved before every list of the parameter names nothing today.
            LogVanishedItem(preset, descriptor, std::string());
            stored->second = DefaultFloat(descriptor);
            return;
        }
        // Without an item list the value is kept as it is and only the log tells of it.
        CLog::Log("preset", kLogError, "Preset [", preset.mId.mName, "] was saved with version '", version.mText,
                  "', which is not found in versionned descriptor for param ", descriptor.mName);
        return;
    }
    // The newest entry describes today's encoding, so the value needs no change.
    if (applying == &entries.back())
        return;
    // The newest entry may carry no list of its own, in which case the descriptor's list is the
    // current one.
    const ItemList* current = entries.back().mItemList != nullptr ? entries.back().mItemList : descriptor.mItemList;
    if (applying->mItemList != nullptr && current != nullptr)
    {
        ConvertStoredItem(preset, descriptor, *applying->mItemList, *current, stored->second);
        return;
    }
    // Plain value through the mapping it was saved with, then back through today's.
    const float plain = applying->mMapping.Map(stored->second);
    // If both mappings were linear, from 0 to 100 then and from 0 to 200 now, a stored 0.5 would
    // mean 50 and come out as 0.25, keeping the plain value rather than the knob position.
    stored->second = descriptor.MappedToNormalized(plain);
}

void PresetParamWrapper::ConvertPresetData(JuceCorvellLib::PresetData& preset, int32_t part) const
{
    if (mController == nullptr)
        return;
    const uint32_t first = part <= 0 ? 0u : static_cast<uint32_t>(part);
    // A part beyond the last slot leaves first above last, so the loop does not run at all.
    const uint32_t last = part <= 0 ? BaseController::kNbSlots - 1 : std::min<uint32_t>(first, BaseController::kNbSlots - 1);
    // One name buffer for the thousands of stored names a full state holds.
    std::string storedName;
    for (uint32_t slot = first; slot <= last; ++slot)
    {
        const InstrumentParamDesc* descriptors = FindInstrumentParamDesc(mController->GetSlotInstrumentKey(slot));
        if (descriptors == nullptr || mController->GetSlotInstrumentKey(slot) == 0)
            continue;
        PartVersionInfo version { PartVersion(preset, slot) };
        // An unknown version is read as the oldest one, so entries with a higher version than
        // 0.0.0 do not apply to it.
        if (version.mText.empty())
            version.mText = "0.0.0";
        version.mNumbers = ParseVersion(version.mText);
        const std::string prefix = PartPrefix(slot);
        const auto convert = [&](const ParameterDescriptor& d) {
            if (!MayConvert(d))
                return;
            storedName.assign(prefix).append(d.mName);
            ConvertStoredValue(preset, d, storedName, version);
        };
        for (const ParameterDescriptor& d : descriptors->mInternalParamDescriptors)
            convert(d);
        for (const ParameterDescriptor& d : descriptors->mVstParamDescriptors)
            convert(d);
    }
    // Runs last, so the product's converter sees values that already went through the versioned
    // mappings.
    ConvertWithProductConverter(preset, part);
}

bool PresetParamWrapper::RunPresetConverter(JuceCorvellLib::PresetData& preset, int32_t part, int32_t useAlternate)
{
    (void) useAlternate;
    return ConvertWithProductConverter(preset, part);
}

bool PresetParamWrapper::ConvertWithProductConverter(JuceCorvellLib::PresetData& preset, int32_t part) const
{
    // Stricter than ConvertPresetData: a negative part means every slot there, but here it runs no
    // converter and returns false.
    if (mController == nullptr || part < 0 || part >= static_cast<int32_t>(BaseController::kNbSlots))
        return false;
    const VersionnedPresetConverter* converter = mController->GetPresetConverter();
    if (converter == nullptr)
        return false;
    const auto slot = static_cast<uint32_t>(part);
    PresetConversionContext context(mController->GetInstrumentParamDescProxy(),
                                    FindInstrumentParamDesc(mController->GetSlotInstrumentKey(slot)), preset, slot);
    return converter->Convert(context);
}

void PresetParamWrapper::WriteValue(uint32_t id, const ParameterDescriptor& descriptor, const ParamValue& value)
{
    // Shell edits go through the controller and skip the type check and parameter lookup below.
    if (mOrigin == ChangeSource::kShell)
    {
        mController->SetParamValue(ChangeSource::kShell, id, value);
        return;
    }
    // A value whose kind differs from the default's, float against data, is dropped silently.
    if (value.IsFloat() != descriptor.mDefaultValue.IsFloat())
        return;
    BaseParameter* parameter = mController->FindParamInSlot(id, mController->GetSlotLookup(GetSlotFromParamId(id)));
    if (parameter == nullptr)
        return;
    parameter->SetValueAndNotify(value, mOrigin, true);
}

void PresetParamWrapper::ApplyParameter(const JuceCorvellLib::PresetData& preset, uint32_t id, int32_t useAlternate)
{
    (void) useAlternate;
    const ParameterDescriptor* descriptor = FindDescriptor(id);
    if (descriptor == nullptr || descriptor->mName.empty())
        return;
    const std::string name = StoredName(id);
    const auto liveEquals = [&](const ParamValue& value) {
        const BaseParameter* parameter =
            mController->FindParamInSlot(id, mController->GetSlotLookup(GetSlotFromParamId(id)));
        // A parameter that cannot be found counts as different, so the caller goes on to
        // WriteValue.
        return parameter != nullptr && parameter->GetValue() == value;
    };

    if (descriptor->mDefaultValue.IsFloat())
    {
        const auto stored = preset.mParameters.find(name);
        // An absent value gives the default even for a parameter with kResetOnLoad; the reset
        // value is used only when something was stored.
        ParamValue value = descriptor->mDefaultValue;
        if (stored != preset.mParameters.end())
        {
            // A file may hold anything: only finite values in range reach a parameter.
            const float raw = descriptor->HasFlag(ParamFlags::kResetOnLoad) ? descriptor->mResetValue : stored->second;
            // The finite test has to come first, because clamp lets NaN through. A stored 1.7
            // becomes 1.0, and an infinity becomes the default.
            value = ParamValue(std::isfinite(raw) ? std::clamp(raw, 0.0f, 1.0f) : descriptor->mDefaultValue.GetFloat());
        }
        if (descriptor->HasFlag(ParamFlags::kOptimizeLoad) && liveEquals(value))
            return;
        WriteValue(id, *descriptor, value);
        return;
    }

    const auto stored = preset.mStringParameters.find(name);
    if (stored == preset.mStringParameters.end())
    {
        WriteValue(id, *descriptor, descriptor->mDefaultValue);
        return;
    }
    const size_t expected = static_cast<size_t>(descriptor->mDefaultValue.GetSize());
    const std::string& data = stored->second;
    // An empty entry is not the same as a missing one: it writes zero bytes of the default's size,
    // even for a parameter of variable size, while a missing entry writes the default itself.
    if (data.empty())
    {
        const std::string zeros(expected, '\0');
        WriteValue(id, *descriptor, ParamValue(zeros.data(), zeros.size()));
        return;
    }
    if (data.size() == expected || descriptor->HasFlag(ParamFlags::kVariableSize))
    {
        WriteValue(id, *descriptor, ParamValue(data.data(), data.size()));
        return;
    }
    CLog::Log("preset", kLogError, data.size() > expected ? "Data size too big for parameter " : "Unexpected data size for parameter ",
              descriptor->mName, " in preset: ", preset.mId.mName, ", in bank: ", preset.mId.mPackName,
              ", expected:", expected, ", received: ", data.size());
    std::string fitted = data;
    // Forces the expected size either way: with 16 bytes expected, 20 stored bytes lose their last
    // 4 and 12 gain 4 zeros.
    fitted.resize(expected, '\0');
    WriteValue(id, *descriptor, ParamValue(fitted.data(), fitted.size()));
}

bool PresetParamWrapper::ApplyPresetData(JuceCorvellLib::PresetData& preset, int32_t part, int32_t useAlternate)
{
    (void) useAlternate;
    if (mController == nullptr || mFlagMask == 0)
        return true;
    // A container preset with mode 0 is applied to every slot, whatever part the caller asked for.
    if (JuceCorvellLib::IsContainerInstrumentKey(preset.mId.mInstrumentKey) && preset.mId.mMode == 0)
        part = 0;
    for (const uint32_t id : GetParamIds(part))
        ApplyParameter(preset, id);
    return true;
}

void PresetParamWrapper::StoreParameter(JuceCorvellLib::PresetData& preset, uint32_t id, int32_t useAlternate)
{
    (void) useAlternate;
    const ParameterDescriptor* descriptor = FindDescriptor(id);
    if (mController == nullptr || descriptor == nullptr || descriptor->mName.empty())
        return;
    const BaseParameter* parameter =
        mController->FindParamInSlot(id, mController->GetSlotLookup(GetSlotFromParamId(id)));
    if (parameter == nullptr)
        return;
    const std::string name = StoredName(id);
    const ParamValue& value = parameter->GetValue();
    // Saved only once the user changed a macro's mappings; otherwise the preset leaves them to
    // the defaults the next load generates.
    const ParamMappingMgr* mappings = mController->GetParamMappingMgr();
    // Without a mapping manager the mappings count as unmodified, so such a parameter is not
    // saved.
    const bool macroOnly = descriptor->HasFlag(ParamFlags::kSavedInPresetIfUserChangeMacro)
                           && (mappings == nullptr || !mappings->AreMappingsModified());
    if (value.IsFloat())
    {
        const bool skip = macroOnly || descriptor->HasFlag(ParamFlags::kResetOnLoad)
                          || (descriptor->HasFlag(ParamFlags::kOptimizeSave) && value == descriptor->mDefaultValue);
        // Erases instead of just skipping, because the record may be a copy of an edited preset
        // that still holds an earlier value under this name.
        if (skip)
            preset.mParameters.erase(name);
        else
            preset.mParameters[name] = value.GetFloat();
        return;
    }
    if (macroOnly || (descriptor->HasFlag(ParamFlags::kOptimizeSave) && value == descriptor->mDefaultValue))
    {
        preset.mStringParameters.erase(name);
        return;
    }
    uint32_t size = 0;
    const auto* bytes = static_cast<const char*>(value.GetData(size));
    // Null data is stored as an empty string, which ApplyParameter later expands to zeros.
    preset.mStringParameters[name] = std::string(bytes != nullptr ? bytes : "", bytes != nullptr ? size : 0);
}

JuceCorvellLib::PresetData PresetParamWrapper::BuildPresetData(const JuceCorvellLib::PresetData& edited, int32_t part)
{
    // Starts from a copy, so entries that no selected parameter touches, and the preset's
    // identifier, carry over into the result.
    JuceCorvellLib::PresetData preset = edited;
    if (mFlagMask != 0 && mController != nullptr)
    {
        const InstrumentParamDesc* descriptors = FindInstrumentParamDesc(mController->GetSlotInstrumentKey(0));
        if (descriptors != nullptr && part == 0)
        {
            // Removes the values of slot 0 parameters that the current mask leaves out, since the
            // storing loop below never visits them. The bare name is the right key because slot 0
            // has no prefix.
            auto drop = [&](const ParameterDescriptor& d) {
                if ((d.mFlags & mFlagMask) != 0)
                    return;
                if (d.mDefaultValue.IsFloat())
                    preset.mParameters.erase(d.mName);
                else
                    preset.mStringParameters.erase(d.mName);
            };
            std::for_each(descriptors->mInternalParamDescriptors.begin(), descriptors->mInternalParamDescriptors.end(), drop);
            std::for_each(descriptors->mVstParamDescriptors.begin(), descriptors->mVstParamDescriptors.end(), drop);
        }
    }
    for (const uint32_t id : GetParamIds(part))
        StoreParameter(preset, id);
    return preset;
}

JuceCorvellLib::PresetState PresetParamWrapper::CaptureSlotState(uint32_t slot)
{
    // The mode is shared by all bulk operations, so it is remembered here and put back afterwards;
    // otherwise a capture would change the selection the caller had made.
    const uint32_t mask = mFlagMask;
    const uint32_t origin = mOrigin;
    SelectPresetParametersForSave();
    JuceCorvellLib::PresetState state;
    // Slot 0 is passed on as part 0, so its capture takes in the other filled slots too.
    state.mPreset = BuildPresetData({}, static_cast<int32_t>(slot));
    SetMode(mask, origin);
    return state;
}

} // namespace Corvell::WrapperLib
