#pragma once

// Findings of a validation report as plain (code, detail) pairs, and the guideline details the
// report builds, so check tests compare whole texts.

#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/PresetValidationReport.h"

#include <string>
#include <utility>
#include <vector>

namespace KeystrandTest
{

using Finding = std::pair<int, std::string>;

inline std::vector<Finding> Findings(const Corvell::JuceCorvellLib::PresetValidationReport& report)
{
    std::vector<Finding> found;
    for (const auto& [code, issues] : report.mIssues)
        for (const auto& issue : issues)
            found.emplace_back(code, issue.mDetail);
    return found;
}

inline std::string GuidelineText(const Corvell::JuceCorvellLib::PresetData& preset, const std::string& text)
{
    return "[" + Corvell::JuceCorvellLib::GetInstrumentTableName(preset.mId.mInstrumentKey) + "] " + preset.mId.mName
           + " - " + text + ".";
}

inline std::string FailureText(const Corvell::JuceCorvellLib::PresetData& preset, const std::string& text)
{
    return "[" + Corvell::JuceCorvellLib::GetInstrumentTableName(preset.mId.mInstrumentKey) + "] " + preset.mId.mName
           + " (failed). " + text + ".";
}

/** A preset of the instrument with only the identifier fields the checks read. */
inline Corvell::JuceCorvellLib::PresetData CheckedPreset(std::uint32_t key, const std::string& name = "Test Sound")
{
    Corvell::JuceCorvellLib::PresetData preset(Corvell::JuceCorvellLib::PresetDataId("Pack", name, "Keys", "Adair Amsel"));
    preset.mId.mInstrumentKey = key;
    return preset;
}

/** A macro mapping entry: four little-endian bytes of the index, -1 for an unmapped one. */
inline std::string MappingValue(std::int32_t index)
{
    const auto bits = static_cast<std::uint32_t>(index);
    std::string value;
    for (int shift = 0; shift < 32; shift += 8)
        value += static_cast<char>((bits >> shift) & 0xFF);
    return value;
}

} // namespace KeystrandTest
