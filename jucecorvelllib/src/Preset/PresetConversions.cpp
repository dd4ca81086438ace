/*
 * Moves a preset between two shapes: a single instrument with plain parameter names, and a
 * container whose slots each have a child record, that child's own children and parameters under
 * the slot's prefix. The child lists, the part fields in mId and both parameter maps describe the
 * same slots, so the methods change them together. Converting into slot 2 shifts its hardware
 * mappings, and extracting that slot shifts them back. Checks come before the first change, so a
 * call that returns false leaves the record as it was.
 */
#include "jucecorvelllib/src/Preset/PresetConversions.h"

#include <map>
#include <optional>
#include <utility>

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/Preset/PresetLog.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"

namespace Corvell::JuceCorvellLib
{

namespace
{

// Putting the same prefix before sorted names keeps their order, so the end is the right insertion
// hint each time. Values are moved out of the source map.
template <typename Value>
std::map<std::string, Value> WithPrefixAdded(std::map<std::string, Value>&& entries, const std::string& prefix)
{
    std::map<std::string, Value> prefixed;
    for (auto& [name, value] : entries)
        prefixed.emplace_hint(prefixed.end(), prefix + name, std::move(value));
    return prefixed;
}

// Keeps the entries under the prefix, with the prefix cut off; everything else is dropped.
template <typename Value>
std::map<std::string, Value> WithPrefixRemoved(std::map<std::string, Value>&& entries, const std::string& prefix)
{
    std::map<std::string, Value> kept;
    for (auto& [name, value] : entries)
        if (HasNamePrefix(name, prefix))
            kept.emplace(name.substr(prefix.size()), std::move(value));
    return kept;
}

template <typename Value>
void EraseWithPrefix(std::map<std::string, Value>& entries, const std::string& prefix)
{
    std::erase_if(entries, [&prefix](const auto& entry) { return HasNamePrefix(entry.first, prefix); });
}

// Slot 2 of a container keeps hardware mappings shifted so they do not collide with slot 1's.
std::string ShiftedHardwareMapping(std::int32_t index, std::int32_t shift)
{
    // Added as unsigned because signed overflow is undefined. The sum wraps, so adding the negated
    // shift later restores the index.
    const auto shifted = static_cast<std::uint32_t>(index) + static_cast<std::uint32_t>(shift);
    return MakeMappingValue(static_cast<std::int32_t>(shifted));
}

// Mirrors key, variation and version of a slot's child in the container's own record, so it
// belongs with each change of a child. Slots other than 1 and 2 are ignored.
void SetPartFields(PresetDataId& container, std::uint32_t slot, const PresetDataId& part)
{
    if (slot == 1)
    {
        container.mInstrumentKeyPart1 = part.mInstrumentKey;
        container.mVariationIndexPart1 = part.mVariationIndex;
        container.mInstrumentVersionPart1 = part.mInstrumentVersion;
    }
    else if (slot == 2)
    {
        container.mInstrumentKeyPart2 = part.mInstrumentKey;
        container.mVariationIndexPart2 = part.mVariationIndex;
        container.mInstrumentVersionPart2 = part.mInstrumentVersion;
    }
}


} // namespace

std::string GetPatcheryContainerVersion()
{
    // The version text is the generation number that the catalogue gives for the container key.
    return std::to_string(GetInstrumentGeneration(kContainerKeySecondGeneration));
}

bool PresetData::ConvertPresetToPatcherySlot(std::uint32_t slot, std::int32_t mode)
{
    if (slot == 0)
    {
        CLog::Log(kPresetLogCategory, kLogInfo, "Cannot load a preset on slot 0 ", mId.GetDescriptionText());
        return false;
    }
    if (slot > kPatcherySlotCount)
    {
        PRESET_LOG(kLogError, "Cannot convert on slot bigger than 2 (patchery slots nb)", mId.GetDescriptionText());
        return false;
    }

    // Copied before mId becomes the container's record. Fields not set below, such as the name,
    // carry over to the container.
    const PresetDataId ownId = mId;
    std::vector<PresetDataId> ownChildren = std::move(mChildren);

    // Both lists get an entry for each slot, so the unused slot holds a default record and no
    // children.
    mChildren.assign(kPatcherySlotCount, PresetDataId());
    mSlotChildren.assign(kPatcherySlotCount, {});
    mChildren[slot - 1] = ownId;
    mSlotChildren[slot - 1] = std::move(ownChildren);

    SetPartFields(mId, slot, ownId);
    mId.mInstrumentKey = kContainerKeySecondGeneration;
    mId.mMode = mode;
    PRESET_LOG(kLogError, "VERSION_STRING not defined !");
    mId.mInstrumentVersion = GetPatcheryContainerVersion();

    const std::string prefix = MakeSlotPrefix(slot);
    mParameters = WithPrefixAdded(std::move(mParameters), prefix);

    std::map<std::string, std::string> texts;
    for (auto& [name, value] : mStringParameters)
    {
        // Tested on the plain name, before the slot prefix goes in front and hides the hardware
        // prefix.
        if (slot == 2 && HasNamePrefix(name, kHardwareMappingPrefix))
        {
            const auto index = ReadMappingValue(value);
            if (!index)
                continue; // too short to hold a mapping
            texts.emplace(prefix + name, ShiftedHardwareMapping(*index, kSlot2HardwareMappingShift));
            continue;
        }
        texts.emplace(prefix + name, std::move(value));
    }
    mStringParameters = std::move(texts);
    return true;
}

bool PresetData::ConvertPatcherySlotToPluginSingle(std::uint32_t slot, bool keepName)
{
    if (slot == 0)
    {
        CLog::Log(kPresetLogCategory, kLogInfo, "Cannot convert slot 0 (Not supported) - ", mId.GetDescriptionText());
        return false;
    }
    if (!IsContainerInstrumentKey(mId.mInstrumentKey))
    {
        PRESET_LOG(kLogError, "Can convert ONLY patchery - ",
                         mId.GetDescriptionText());
        return false;
    }
    if (mId.mMode == eMode_Single && slot != 1)
    {
        PRESET_LOG(kLogError, "Cannot convert slot ", slot,
                         " as the current slot is a Single - ", mId.GetDescriptionText());
        return false;
    }
    // The upper limit for the slot is the number of children present, which keeps the index below
    // in range.
    if (mChildren.size() < slot)
    {
        PRESET_LOG(kLogError, "Trying to extract slot ", slot,
                         " to single when preset only has ", mChildren.size(), " children - ",
                         mId.GetDescriptionText());
        return false;
    }

    // Read before mId is replaced by the child's record. For a two-part preset the name is not
    // kept even when keepName is set, so the child's own name stands.
    std::optional<std::string> keptName;
    if (keepName && !mId.IsTwoPartPreset())
        keptName = mId.mName;

    mId = mChildren[slot - 1];
    // Files older than the per-slot child lists have none: the slot's preset then had no children.
    std::vector<PresetDataId> slotChildren;
    if (slot <= mSlotChildren.size())
        slotChildren = mSlotChildren[slot - 1];
    mChildren = std::move(slotChildren);
    mSlotChildren.resize(mChildren.size());

    if (keptName)
        mId.mName = std::move(*keptName);

    const std::string prefix = MakeSlotPrefix(slot);
    // Parameters of the other slot and the container's own unprefixed ones are dropped here.
    mParameters = WithPrefixRemoved(std::move(mParameters), prefix);
    mStringParameters = WithPrefixRemoved(std::move(mStringParameters), prefix);

    // Undoes the slot 2 shift. It runs after the slot prefix was cut off, as the test expects
    // plain names. Values that cannot be read and those equal to kNoMappingTarget stay as they
    // are.
    if (slot == 2)
    {
        for (auto& [name, value] : mStringParameters)
        {
            if (!HasNamePrefix(name, kHardwareMappingPrefix))
                continue;
            const auto index = ReadMappingValue(value);
            if (index && *index != kNoMappingTarget)
                value = ShiftedHardwareMapping(*index, -kSlot2HardwareMappingShift);
        }
    }
    return true;
}

bool PresetData::ReplacePatcherySlotWithPluginSingle(std::uint32_t slot, const PresetData& source)
{
    if (slot == 0)
    {
        CLog::Log(kPresetLogCategory, kLogInfo, "Cannot load a preset on slot 0 ", mId.GetDescriptionText());
        return false;
    }
    if (slot > kPatcherySlotCount)
    {
        PRESET_LOG(kLogError, "Cannot convert on slot bigger than 2 (patchery slots nb)", mId.GetDescriptionText());
        return false;
    }
    if (mId.mInstrumentKey != kContainerKeySecondGeneration)
    {
        PRESET_LOG(kLogError, "Cannot replace a slot in a preset that is not an patchery preset.", mId.GetDescriptionText());
        return false;
    }
    // This record is a container of that generation and the source must not be, so they cannot be
    // the same object. Erasing the slot below therefore cannot remove parameters still to be
    // copied.
    if (source.mId.mInstrumentKey == kContainerKeySecondGeneration)
    {
        PRESET_LOG(kLogError, "Must replace an patchery slot with a single instrument preset data source.",
                         mId.GetDescriptionText());
        return false;
    }
    if (mId.mMode != eMode_Multi)
    {
        PRESET_LOG(kLogError, "Patchery presets must have eMode_Multi.",
                         mId.GetDescriptionText());
        return false;
    }

    // The lists only grow here, so the other slot keeps its child and that child's children.
    if (mChildren.size() < kPatcherySlotCount)
        mChildren.resize(kPatcherySlotCount);
    if (mSlotChildren.size() < kPatcherySlotCount)
        mSlotChildren.resize(kPatcherySlotCount);

    mChildren[slot - 1] = source.mId;
    mSlotChildren[slot - 1] = source.mChildren;
    SetPartFields(mId, slot, source.mId);
    PRESET_LOG(kLogError, "VERSION_STRING not defined !");
    mId.mInstrumentVersion = GetPatcheryContainerVersion();

    const std::string prefix = MakeSlotPrefix(slot);
    // Erased before copying, since parameters the old preset had and the source lacks would
    // otherwise remain in the slot.
    EraseWithPrefix(mParameters, prefix);
    EraseWithPrefix(mStringParameters, prefix);
    for (const auto& [name, value] : source.mParameters)
        mParameters[prefix + name] = value;
    for (const auto& [name, value] : source.mStringParameters)
        mStringParameters[prefix + name] = value;
    return true;
}

bool PresetData::RemoveSlot(std::uint32_t slot)
{
    if (slot == 0)
    {
        PRESET_LOG(kLogError, "This preset is a Single - cannot remove slot - ",
                         mId.GetDescriptionText());
        return false;
    }
    if (!IsContainerInstrumentKey(mId.mInstrumentKey))
    {
        PRESET_LOG(kLogError, "Can remove slot ONLY on patchery - ", mId.GetDescriptionText());
        return false;
    }
    if (mChildren.size() < slot)
    {
        PRESET_LOG(kLogError, "Trying to remove slot ", slot, " when preset only has ",
                         mChildren.size(), " children - ", mId.GetDescriptionText());
        return false;
    }

    // The slot is emptied, not closed up: the child count and the mode stay the same, and slot 2
    // keeps its number when slot 1 is removed.
    SetPartFields(mId, slot, PresetDataId()); // key 0, variation -1, no version
    mChildren[slot - 1] = PresetDataId();
    if (slot <= mSlotChildren.size())
        mSlotChildren[slot - 1].clear();

    const std::string prefix = MakeSlotPrefix(slot);
    EraseWithPrefix(mParameters, prefix);
    EraseWithPrefix(mStringParameters, prefix);
    return true;
}

bool PresetData::ConvertPresetChildXToChildY(std::int32_t x, std::int32_t y)
{
    if (x == y)
    {
        CLog::Log(kPresetLogCategory, kLogInfo, "Do not convert when src and dest are identical");
        return false;
    }
    if (MakePartParameterName(0, mId.mInstrumentKey).first.empty())
    {
        PRESET_LOG(kLogError, "Cannot convert slot when no instrument specified - ",
                         mId.GetDescriptionText());
        return false;
    }
    // Must precede the casts below: -1 cast to unsigned plus 1 would wrap to part 0.
    if (x < 0 || y < 0)
    {
        PRESET_LOG(kLogError, "Cannot convert part ", x, " to part ", y,
                         ": parts count from 0 - ", mId.GetDescriptionText());
        return false;
    }

    // The arguments count from 0 and part names from 1, so x = 0 and y = 1 move part 1 to part 2.
    const std::string sourcePrefix = MakePartParameterName(static_cast<std::uint32_t>(x) + 1, mId.mInstrumentKey).first;
    const std::string destinationPrefix =
        MakePartParameterName(static_cast<std::uint32_t>(y) + 1, mId.mInstrumentKey).first;

    // Only entries under the source prefix survive, so the destination's former parameters are
    // gone as well. The child records and mId are not changed.
    mParameters = WithPrefixAdded(WithPrefixRemoved(std::move(mParameters), sourcePrefix), destinationPrefix);
    mStringParameters =
        WithPrefixAdded(WithPrefixRemoved(std::move(mStringParameters), sourcePrefix), destinationPrefix);
    return true;
}

} // namespace Corvell::JuceCorvellLib
