#include "talvor/src/controller/TalvorPresetConverter.h"

#include "basictools/stlutils/utils.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "wrapperlib/src/Samples/ISamplesManager.h"

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace Corvell
{

namespace
{

using WrapperLib::PresetConversionContext;
using AudioSample = JuceCorvellLib::ISamplesManager::AudioSample;

// Instruments whose presets share the 1.5.0 layout change.
constexpr std::array<uint32_t, 3> kConvertedInstrumentKeys { 77, 78, JuceCorvellLib::kProductInstrumentKey };

constexpr std::string_view kNaturalReleaseTag = " (Natural Release)";
constexpr std::string_view kSyntheticReleaseTag = " (Synthetic Release)";
constexpr std::string_view kNoReleaseSamplesTag = " no rel samples";

bool IsConvertedInstrument(uint32_t key) noexcept
{
    for (const uint32_t converted : kConvertedInstrumentKeys)
        if (key == converted)
            return true;
    return false;
}

void SetValue(PresetConversionContext& context, const std::string& name, float value)
{
    *context.FindOrAddParameter(name).mValue = value;
}

// Before 1.5.0 one switch served both layers of a modulation and one pan both filter parts.
void SplitLayerValues(PresetConversionContext& context)
{
    for (const std::string name : { "Vibrato", "Tremolo" })
    {
        context.CopyParameterValue(name + "_OnA", name + "_OnA1");
        context.CopyParameterValue(name + "_OnA", name + "_OnA2");
        context.CopyParameterValue(name + "_OnB", name + "_OnB1");
        context.CopyParameterValue(name + "_OnB", name + "_OnB2");
    }
    for (const std::string layer : { "LayerA", "LayerB" })
    {
        SetValue(context, layer + "_Filter_PanLink", 1.0f);
        context.CopyParameterValue(layer + "_Filter_Pan", layer + "_Filter_Part1Pan");
        context.CopyParameterValue(layer + "_Filter_Pan", layer + "_Filter_Part2Pan");
    }
}

// The first data entry, in name order, whose name contains `part`; null when there is none.
std::string* FindDataEntry(PresetConversionContext& context, const std::string& part)
{
    for (auto& [name, text] : context.GetDataEntries())
        if (name.find(part) != std::string::npos)
            return &text;
    return nullptr;
}

bool Contains(const std::string& text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

// Writes `name` back into the sample record of `entry`. An unchanged name leaves the entry's
// text as it was, so an entry that does not read as a record is never replaced by an empty one.
void StoreSampleName(std::string& entry, AudioSample sample, const std::string& name)
{
    if (name == sample.GetPathText())
        return;
    sample.SetPath(name);
    entry = JuceCorvellLib::ISamplesManager::SerializeSamples(sample);
}

// Before 1.5.0 the release mode of a multi-sample was part of its sample's name.
bool ConvertReleaseModes(PresetConversionContext& context)
{
    bool changed = false;
    for (int multiSample = 1; multiSample <= 2; ++multiSample)
    {
        const std::string prefix = "MultiSample" + std::to_string(multiSample) + "_";
        std::string* entry = FindDataEntry(context, prefix + "PresetFileObject");
        if (entry == nullptr)
            continue;

        const AudioSample sample = JuceCorvellLib::ISamplesManager::DeserializeSamples(*entry);
        std::string name = sample.GetPathText();
        if (Contains(name, kNaturalReleaseTag))
        {
            SetValue(context, prefix + "ReleaseMode", 1.0f);
            ReplaceAll(name, kNaturalReleaseTag, "");
            changed = true;
        }
        else if (Contains(name, kSyntheticReleaseTag))
        {
            SetValue(context, prefix + "ReleaseMode", 0.0f);
            ReplaceAll(name, kSyntheticReleaseTag, "");
            if (std::string* micEntry = FindDataEntry(context, prefix + "Mic1_FileObject"))
            {
                const AudioSample micSample = JuceCorvellLib::ISamplesManager::DeserializeSamples(*micEntry);
                StoreSampleName(*micEntry, micSample,
                                ReplaceAllCopy(micSample.GetPathText(), kNoReleaseSamplesTag, ""));
            }
            changed = true;
        }
        StoreSampleName(*entry, sample, name);
    }
    return changed;
}

} // namespace

bool TalvorPresetConverter::Convert(PresetConversionContext& context) const
{
    const uint32_t key = context.GetInstrumentKey();
    if (!IsConvertedInstrument(key))
        return false;

    bool changed = false;
    if (context.IsPresetVersionBelow(1, 5, 0))
    {
        SplitLayerValues(context);
        changed = true;
    }
    if (key == JuceCorvellLib::kProductInstrumentKey && context.IsPresetVersionBelow(1, 5, 0))
        changed = ConvertReleaseModes(context) || changed;
    return changed;
}

const TalvorPresetConverter& TalvorPresetConverter::GetInstance() noexcept
{
    static const TalvorPresetConverter instance;
    return instance;
}

} // namespace Corvell
