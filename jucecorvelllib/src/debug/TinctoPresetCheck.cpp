#include "jucecorvelllib/src/debug/TinctoPresetCheck.h"

#include "basictools/log/CLog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <regex>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr std::uint32_t kTinctoKey = 22;
constexpr int kMinHighlighted = 2;
constexpr int kMaxHighlighted = 8;

struct TinctoPatterns
{
    std::regex highlight{"^Highlight_.*"};
    std::regex modWheelAmount{"^Modulations_.*?_MW_Amount.*"};
    std::regex sideChain{"^Modulations_.*?_SideChain"};
    std::regex combinateSource{"^Combinate.*?_Source"};
    std::regex combinateMod{"^Combinate.*?_Mod"};
    std::regex macroAmount{"^Modulations_.*?_Macro ([1-4])_Amount.*"};
};

const TinctoPatterns& Patterns()
{
    static const TinctoPatterns patterns;
    return patterns;
}

bool IsSourceParameter(const std::string& name)
{
    const TinctoPatterns& p = Patterns();
    return name == "VCA_Source" || std::regex_match(name, p.sideChain) || std::regex_match(name, p.combinateSource)
           || std::regex_match(name, p.combinateMod);
}
} // namespace

const TinctoSourceLayout& GetTinctoSourceLayout(std::string_view version) noexcept
{
    const TinctoSourceLayout* layout = &kTinctoSourceLayouts[0];
    for (const TinctoSourceLayout& row : kTinctoSourceLayouts)
        if (version >= row.mFromVersion)
            layout = &row;
    return *layout;
}

int GetTinctoSourceIndex(const TinctoSourceLayout& layout, float value) noexcept
{
    const float scaled = static_cast<float>(layout.mSourceCount) * value;
    if (!std::isfinite(scaled))
        return 0;
    const float bounded = std::clamp(scaled, 0.0f, static_cast<float>(layout.mSourceCount));
    return std::clamp(static_cast<int>(bounded), 0, layout.mSourceCount - 1);
}

void CheckTinctoPreset(PresetValidationReport& errors, PresetValidationReport& warnings, const PresetData& preset)
{
    if (preset.mId.mInstrumentKey != kTinctoKey || preset.mId.mName == "Default")
        return;
    const TinctoPatterns& patterns = Patterns();
    const std::string& version = preset.mId.mInstrumentVersion;

    int highlighted = 0;
    for (const auto& [name, value] : preset.mStringParameters)
        if (std::regex_match(name, patterns.highlight))
            ++highlighted;

    int modWheel = 0;
    std::array<int, 4> macroUse{};
    bool fx1 = false;
    bool fx2 = false;
    bool noVersion = false;
    for (const auto& [name, value] : preset.mParameters)
    {
        if (std::regex_match(name, patterns.modWheelAmount))
            ++modWheel;
        if (IsSourceParameter(name))
        {
            if (version.empty())
                noVersion = true;
            else
            {
                const TinctoSourceLayout& layout = GetTinctoSourceLayout(version);
                const int source = GetTinctoSourceIndex(layout, value);
                if (source == layout.mModWheelSource)
                    ++modWheel;
                if (source >= layout.mFirstMacroSource && source <= layout.mFirstMacroSource + 3)
                    ++macroUse[static_cast<std::size_t>(source - layout.mFirstMacroSource)];
            }
        }
        std::smatch macro;
        if (std::regex_match(name, macro, patterns.macroAmount))
            ++macroUse[static_cast<std::size_t>(macro[1].str()[0] - '1')];
        if (name == "FX1_ModuleType" && value > 0.0f)
            fx1 = true;
        if (name == "FX2_ModuleType" && value > 0.0f)
            fx2 = true;
    }

    if (noVersion)
    {
        CLog::Log("Preset Guideline", kLogError, "No Tincto version in the preset");
        errors.AddGuidelineFailure(preset, "ERROR : No Tincto version in the preset");
    }
    if (highlighted < kMinHighlighted || highlighted > kMaxHighlighted)
        warnings.AddGuideline(preset, ": Invalid number (2-8) of highlighted parameters. Current: "
                                          + std::to_string(highlighted));
    if (modWheel == 0)
        warnings.AddGuideline(preset, ": Modwheel is not assigned");
    for (std::size_t macro = 0; macro < macroUse.size(); ++macro)
        if (macroUse[macro] == 0)
            warnings.AddGuideline(preset, ": Macro" + std::to_string(macro + 1) + " is not assigned");
    if (!fx1 || !fx2)
        warnings.AddGuideline(preset, ": Invalid FX configuration");
}

} // namespace Corvell::JuceCorvellLib
