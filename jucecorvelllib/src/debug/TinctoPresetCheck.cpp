/*
 * Checks a Tincto preset by walking its string parameters once and its numeric parameters once,
 * counting what it finds, and reporting after the loops. Names are matched by small hand-written
 * pattern functions. A source parameter's value is turned into an index with the layout chosen by
 * the preset's version, and that index tells whether the wheel or a macro is used. A missing
 * version goes to the errors report, the other findings to the warnings report.
 */
#include "jucecorvelllib/src/debug/TinctoPresetCheck.h"

#include "basictools/log/CLog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr std::uint32_t kTinctoKey = 22;
// Both bounds are allowed counts. The warning text spells out "2-8" itself, so it has to change
// along with these constants.
constexpr int kMinHighlighted = 2;
constexpr int kMaxHighlighted = 8;

// The name patterns, matched by hand: the library's regex engine recurses once per character,
// so a long parameter name from a preset file ran the stack out. Each pattern's "." refuses a
// line break, as it does in a regular expression.

bool HasNoLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") == std::string_view::npos;
}

// "^<prefix>.*?<suffix>" over the whole name.
bool MatchesPrefixSuffix(std::string_view name, std::string_view prefix, std::string_view suffix)
{
    // The size test keeps prefix and suffix from sharing characters and the substr length from
    // wrapping. "Modulations_SideChain" has 21 characters, but prefix and suffix need 12 + 10 =
    // 22, so it is refused.
    return name.size() >= prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix)
           && HasNoLineBreak(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
}

constexpr std::string_view kModulationsPrefix = "Modulations_";

// "^Highlight_.*"
bool IsHighlightName(std::string_view name)
{
    return name.starts_with("Highlight_") && HasNoLineBreak(name);
}

// "^Modulations_.*?_MW_Amount.*"
bool IsModWheelAmountName(std::string_view name)
{
    // The search starts after the prefix, so the prefix's own underscore can't serve twice:
    // "Modulations_MW_Amount" doesn't match.
    return name.starts_with(kModulationsPrefix) && HasNoLineBreak(name)
           && name.find("_MW_Amount", kModulationsPrefix.size()) != std::string_view::npos;
}

// "^Modulations_.*?_Macro ([1-4])_Amount.*": the macro number of the first such word, or 0.
int MacroAmountNumber(std::string_view name)
{
    if (!name.starts_with(kModulationsPrefix) || !HasNoLineBreak(name))
        return 0;
    constexpr std::string_view kMacro = "_Macro ";
    constexpr std::string_view kAmount = "_Amount";
    // Later occurrences are tried when one fails: in "Modulations_A_Macro 7_Macro 2_Amount" the 7
    // is refused and the result is 2. "_Macro 12_Amount" fails because "_Amount" must follow the
    // single digit.
    for (std::size_t at = name.find(kMacro, kModulationsPrefix.size()); at != std::string_view::npos;
         at = name.find(kMacro, at + 1))
    {
        const std::size_t digit = at + kMacro.size();
        if (digit < name.size() && name[digit] >= '1' && name[digit] <= '4'
            && name.substr(digit + 1).starts_with(kAmount))
            return name[digit] - '0';
    }
    return 0;
}

bool IsSourceParameter(std::string_view name)
{
    return name == "VCA_Source" || MatchesPrefixSuffix(name, kModulationsPrefix, "_SideChain")
           || MatchesPrefixSuffix(name, "Combinate", "_Source") || MatchesPrefixSuffix(name, "Combinate", "_Mod");
}
} // namespace

const TinctoSourceLayout& GetTinctoSourceLayout(std::string_view version) noexcept
{
    // The last row that fits wins, so the table must stay in ascending byte order. The first row's
    // empty version fits any string. "2.5.1" sorts below "2.81.1" and gets the "1.2" row.
    const TinctoSourceLayout* layout = &kTinctoSourceLayouts[0];
    for (const TinctoSourceLayout& row : kTinctoSourceLayouts)
        if (version >= row.mFromVersion)
            layout = &row;
    return *layout;
}

int GetTinctoSourceIndex(const TinctoSourceLayout& layout, float value) noexcept
{
    const float scaled = static_cast<float>(layout.mSourceCount) * value;
    // Converting NaN, infinity or a float outside int's range to int is undefined, hence this test
    // and the clamp before the cast.
    if (!std::isfinite(scaled))
        return 0;
    const float bounded = std::clamp(scaled, 0.0f, static_cast<float>(layout.mSourceCount));
    // A value of 1.0 gives the count itself, one past the end: with 27 sources, 27 becomes 26. A
    // value of 0.67 gives 18.09, so index 18, the wheel in that layout.
    return std::clamp(static_cast<int>(bounded), 0, layout.mSourceCount - 1);
}

void CheckTinctoPreset(PresetValidationReport& errors, PresetValidationReport& warnings, const PresetData& preset)
{
    if (preset.mId.mInstrumentKey != kTinctoKey || preset.mId.mName == "Default")
        return;
    const std::string& version = preset.mId.mInstrumentVersion;

    int highlighted = 0;
    for (const auto& [name, value] : preset.mStringParameters)
        if (IsHighlightName(name))
            ++highlighted;

    int modWheel = 0;
    std::array<int, 4> macroUse{};
    bool fx1 = false;
    bool fx2 = false;
    bool noVersion = false;
    for (const auto& [name, value] : preset.mParameters)
    {
        if (IsModWheelAmountName(name))
            ++modWheel;
        if (IsSourceParameter(name))
        {
            // Only a flag is set here, so the error is reported once however many source
            // parameters there are. A preset without source parameters gets no version error.
            if (version.empty())
                noVersion = true;
            else
            {
                const TinctoSourceLayout& layout = GetTinctoSourceLayout(version);
                const int source = GetTinctoSourceIndex(layout, value);
                if (source == layout.mModWheelSource)
                    ++modWheel;
                // The four macros sit side by side in the list: from "2.81.1" on they are 14 to
                // 17, so source 16 counts for macroUse[2], the third macro.
                if (source >= layout.mFirstMacroSource && source <= layout.mFirstMacroSource + 3)
                    ++macroUse[static_cast<std::size_t>(source - layout.mFirstMacroSource)];
            }
        }
        if (const int macro = MacroAmountNumber(name); macro != 0)
            ++macroUse[static_cast<std::size_t>(macro - 1)];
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
    // The array counts from 0 and the message from 1, and each unused macro gets its own warning.
    for (std::size_t macro = 0; macro < macroUse.size(); ++macro)
        if (macroUse[macro] == 0)
            warnings.AddGuideline(preset, ": Macro" + std::to_string(macro + 1) + " is not assigned");
    if (!fx1 || !fx2)
        warnings.AddGuideline(preset, ": Invalid FX configuration");
}

} // namespace Corvell::JuceCorvellLib
