/*
 * Moves parameter values between preset records and the live parameters, working from lists of
 * parameter ids that the derived wrapper supplies. Capturing starts from a copy of the manager's
 * edited preset and stores live values over it. Applying converts the record, stamps versions and
 * only then writes the live parameters. Copying one child to another joins both directions: it
 * builds a small preset from live values, retargets it and applies it. The manager pointer may be
 * null, so it is tested before each use here.
 */
#include "jucecorvelllib/src/Preset/IPresetParamWrapper.h"

#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"

namespace Corvell::JuceCorvellLib
{

namespace
{
// `part` counts from 1, with 0 meaning the whole preset. With two children, part 2 checks index 1,
// while parts 0 and 3 give false.
bool NamesExistingChildWithoutNames(const PresetData& preset, std::int32_t part)
{
    if (part < 1 || static_cast<std::size_t>(part) > preset.mChildren.size())
        return false;
    const PresetDataId& child = preset.mChildren[static_cast<std::size_t>(part) - 1];
    return child.mName.empty() || child.mPackName.empty();
}
} // namespace

bool IPresetParamWrapper::ApplyPresetData(PresetData& preset, std::int32_t part, std::int32_t useAlternate)
{
    const bool singleContainer = IsContainerInstrumentKey(preset.mId.mInstrumentKey) && preset.mId.mMode == eMode_Single;
    // Only the id list falls back to part 0 for a single container; the unchanged `part` still
    // goes on to the child check and the converter.
    const ParamIds ids = GetParamIds(singleContainer ? 0 : part, useAlternate);
    return ApplyParameters(ids, preset, part, useAlternate);
}

std::string IPresetParamWrapper::GetInstrumentVersion(std::uint32_t instrumentKey)
{
    // Tested before the range check, so the product key gets its full version text even if it lies
    // outside the catalogue.
    if (instrumentKey == kProductInstrumentKey)
        return std::string(kProductVersionText);
    if (instrumentKey >= kInstrumentCatalogueSize)
        return "0";
    return std::to_string(GetInstrumentGeneration(instrumentKey));
}

PresetState IPresetParamWrapper::CaptureSlotState(std::uint32_t slot)
{
    PresetState state;
    state.mPreset = BuildPresetData(static_cast<std::int32_t>(slot));
    // The flag describes the manager's current preset, whichever slot was asked for. Without a
    // manager it keeps its default.
    if (mPresetManager != nullptr)
        state.mModified.SetModified(mPresetManager->IsCurrentPresetModified());
    return state;
}

PresetData IPresetParamWrapper::BuildPresetData(std::int32_t part)
{
    PresetData preset = mPresetManager != nullptr ? mPresetManager->GetEditedPreset() : PresetData();
    RemoveUnselectedParameters(preset, part, 0);
    for (const std::uint32_t id : GetParamIds(part, 0))
        StoreParameter(preset, id, 0);
    return preset;
}

bool IPresetParamWrapper::ApplyParameters(const ParamIds& ids, PresetData& preset, std::int32_t part,
                                          std::int32_t useAlternate)
{
    // This path writes the stored values as they are: no conversion runs and the version fields
    // stay untouched.
    if (NamesExistingChildWithoutNames(preset, part))
    {
        for (const std::uint32_t id : ids)
            ApplyParameter(preset, id, useAlternate);
        return true;
    }
    // Each pass finishes before the next starts, so the preset-wide converter sees every listed
    // value already converted, and nothing goes live until both steps are done. The caller's
    // preset is changed in place.
    for (const std::uint32_t id : ids)
        ConvertVersionedParameter(preset, id, useAlternate);
    RunPresetConverter(preset, part, useAlternate);
    // Stamping overwrites the stored versions, so it must follow conversion, which could otherwise
    // no longer tell which version the values came from.
    StampInstrumentVersions(preset);
    for (const std::uint32_t id : ids)
        ApplyParameter(preset, id, useAlternate);
    return true;
}

IPresetParamWrapper::ParamIds IPresetParamWrapper::GetChildParamIds(std::int32_t child, std::int32_t part)
{
    ParamIds result;
    for (const std::uint32_t id : GetParamIds(part, 0))
        if (GetParamIntAttribute(id) == child)
            result.push_back(id);
    return result;
}

PresetData IPresetParamWrapper::BuildChildPresetData(std::int32_t child, std::int32_t part)
{
    PresetData preset;
    for (const std::uint32_t id : GetChildParamIds(child, part))
        StoreParameter(preset, id, 0);
    return preset;
}

bool IPresetParamWrapper::CopyChildParameters(std::int32_t from, std::int32_t to, std::int32_t part)
{
    PresetData copy = BuildChildPresetData(from, part);
    if (part != 0)
    {
        copy.mId.mInstrumentKey = kProductInstrumentKey;
        copy.mChildren.clear();
        copy.mSlotChildren.clear();
        // A negative part is clamped to 0 before the cast; -1 would otherwise become slot
        // 4294967295.
        copy.ConvertPatcherySlotToPluginSingle(static_cast<std::uint32_t>(part < 0 ? 0 : part), false);
    }
    if (mPresetManager != nullptr)
    {
        const PresetData& edited = mPresetManager->GetEditedPreset();
        const std::int32_t current = mPresetManager->GetCurrentPart();
        // The current part is also 1-based: part 2 of a container takes the id at index 1. Part 0,
        // a part past the end or a non-container takes the preset's own id.
        if (IsContainerInstrumentKey(edited.mId.mInstrumentKey) && current >= 1
            && static_cast<std::size_t>(current) <= edited.mChildren.size())
            copy.mId = edited.mChildren[static_cast<std::size_t>(current) - 1];
        else
            copy.mId = edited.mId;
    }
    copy.ConvertPresetChildXToChildY(from, to);
    copy.ConvertPresetToPatcherySlot(static_cast<std::uint32_t>(part < 0 ? 0 : part), 2);
    // The ids are those of the target child, matching the values just moved from `from` to `to`.
    return ApplyParameters(GetChildParamIds(to, part), copy, part, 0);
}

void IPresetParamWrapper::StampInstrumentVersions(PresetData& preset)
{
    preset.mId.mInstrumentVersion = GetInstrumentVersion(preset.mId.mInstrumentKey);
    for (std::size_t i = 0; i < preset.mChildren.size(); ++i)
    {
        PresetDataId& child = preset.mChildren[i];
        child.mInstrumentVersion = GetInstrumentVersion(child.mInstrumentKey);
        // The first two children's versions are mirrored in the parent id. With a single child,
        // the part 2 field keeps its earlier value.
        if (i == 0)
            preset.mId.mInstrumentVersionPart1 = child.mInstrumentVersion;
        else if (i == 1)
            preset.mId.mInstrumentVersionPart2 = child.mInstrumentVersion;
    }
    for (auto& grandchildren : preset.mSlotChildren)
        for (PresetDataId& grandchild : grandchildren)
            grandchild.mInstrumentVersion = GetInstrumentVersion(grandchild.mInstrumentKey);
}

} // namespace Corvell::JuceCorvellLib
