/*
 * Resolves a parameter name in two places: the descriptor table under the plain name, and the
 * preset's value map under prefix plus name. The constructor settles the prefix and the part's
 * identifier once, and the key and version queries read that identifier. Lookups work directly on
 * the referenced preset, so a value added or copied by one call is seen by the next.
 */
#include "wrapperlib/src/Preset/PresetConversionContext.h"

#include "jucecorvelllib/src/Preset/PresetPartNames.h"
#include "wrapperlib/src/Params/InstrumentParamDesc.h"

#include <tuple>

namespace Corvell::WrapperLib
{

namespace
{

// With two children, part 2 gives mChildren[1] and part 3 gives null. The result points into the
// preset's own storage.
const JuceCorvellLib::PresetDataId* FindPartId(const JuceCorvellLib::PresetData& preset, uint32_t part) noexcept
{
    if (part == 0)
        return &preset.mId;
    return part <= preset.mChildren.size() ? &preset.mChildren[part - 1] : nullptr;
}

// A data parameter has no float default; it counts as 0 like a name without descriptor.
float DefaultFloat(const ParameterDescriptor* descriptor) noexcept
{
    return descriptor != nullptr && descriptor->mDefaultValue.IsFloat() ? descriptor->mDefaultValue.GetFloat() : 0.0f;
}

} // namespace

PresetConversionContext::PresetConversionContext(const InstrumentParamDescProxy& proxy,
                                                 const InstrumentParamDesc* descriptors,
                                                 JuceCorvellLib::PresetData& preset, uint32_t part)
    : mDescriptorProxy(proxy),
      mDescriptors(descriptors),
      mPrefix(part == 0 ? std::string() : JuceCorvellLib::MakeSlotPrefix(part)),
      mPart(part),
      mPreset(preset),
      mPartId(FindPartId(preset, part))
{
}

const ParameterDescriptor* PresetConversionContext::FindDescriptor(std::string_view name) const
{
    if (mDescriptors == nullptr)
        return nullptr;
    const auto [index, found] = mDescriptors->FindByName(name);
    return found ? &mDescriptors->GetDescriptor(static_cast<uint32_t>(index)) : nullptr;
}

PresetConversionContext::Parameter PresetConversionContext::FindParameter(std::string_view name)
{
    Parameter result;
    result.mDescriptor = FindDescriptor(name);
    const auto stored = mPreset.mParameters.find(mPrefix + std::string(name));
    if (stored != mPreset.mParameters.end())
        result.mValue = &stored->second;
    return result;
}

PresetConversionContext::Parameter PresetConversionContext::FindOrAddParameter(std::string_view name)
{
    Parameter result;
    result.mDescriptor = FindDescriptor(name);
    // try_emplace leaves an existing value alone, so the default below replaces the 0 placeholder
    // only for a new entry.
    const auto [stored, added] = mPreset.mParameters.try_emplace(mPrefix + std::string(name), 0.0f);
    if (added)
        stored->second = DefaultFloat(result.mDescriptor);
    result.mValue = &stored->second;
    return result;
}

bool PresetConversionContext::CopyParameterValue(std::string_view from, std::string_view to)
{
    const Parameter source = FindParameter(from);
    if (source.mValue == nullptr && source.mDescriptor == nullptr)
        return false;
    // A stored value wins over the default. If `from` has only a default of 0.5, `to` becomes 0.5
    // and `from` stays absent.
    const float value = source.mValue != nullptr ? *source.mValue : DefaultFloat(source.mDescriptor);
    mPreset.mParameters[mPrefix + std::string(to)] = value;
    return true;
}

bool PresetConversionContext::IsPresetVersionBelow(int32_t major, int32_t minor, int32_t patch) const noexcept
{
    // An empty text parses as 0.0.0.
    const VersionTriplet version = ParseVersionTriplet(GetVersionText());
    // Major decides first, then minor, then patch: 1.4.9 is below 1.5.0 but 1.10.0 is not, though
    // it would sort lower as text.
    return std::tie(version.mMajor, version.mMinor, version.mPatch) < std::tie(major, minor, patch);
}

uint32_t PresetConversionContext::GetInstrumentKey() const noexcept
{
    return mPartId != nullptr ? mPartId->mInstrumentKey : 0;
}

const std::string& PresetConversionContext::GetVersionText() const noexcept
{
    // The function returns a reference, so the empty fallback must outlive the call.
    static const std::string noVersion;
    return mPartId != nullptr ? mPartId->mInstrumentVersion : noVersion;
}

} // namespace Corvell::WrapperLib
