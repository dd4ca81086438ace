/*
 * Builds parameter names from slot, macro and mapping numbers, reports what would not work in
 * Patchery, and rewrites some values in memory. The PatcheryCompatibility methods look parameters
 * up in a const preset, while the organ and string machine checks go through ReadFloatParameter,
 * which inserts missing names. CheckTessaroFxOrder works through TessaroFxSlots, which holds a
 * reference to the preset, so its second listing sees the rewritten selectors. The repairs here
 * set needsSave but do not clear it, so one flag can serve several checks.
 */
#include "jucecorvelllib/src/debug/PatcheryCompatibility.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/FloatToString.h"
#include "jucecorvelllib/src/debug/ValidationIssueTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr std::uint32_t kTessaroKey = 14;
constexpr std::uint32_t kStringMachineKey = 12;
constexpr int kMacroCount = 4;
constexpr int kMappingsPerMacro = 36;
// The name check looks at mappings 1 to 4 of a macro; the range and main slot checks go through
// all 36.
constexpr int kNamedMacroMappings = 4;
constexpr int kTessaroSlotCount = 5;
constexpr float kRangeTolerance = 0.00001f;
constexpr float kSectionVolume = 0.5f;
// "Error in algorithm": a value the check has no answer for.
constexpr int kIssueAlgorithm = 41;

// The main slot has no prefix: slot 0 gives "Macro2_Mapped3", slot 1 gives
// "_Slot1_Macro2_Mapped3".
std::string SlotPrefix(int slot)
{
    return slot == 0 ? std::string() : "_Slot" + std::to_string(slot) + "_";
}

std::string MacroEntryName(const std::string& prefix, int macro, std::string_view field, int mapping)
{
    return prefix + "Macro" + std::to_string(macro) + std::string(field) + std::to_string(mapping);
}

// Puts " and " before the last name and ", " before the others: the upper levels become "Violin,
// Viola, Trumpet, Choir and Horn", the two bass levels "Contrabass and Cello".
std::string JoinLevels(const std::string_view* first, const std::string_view* last)
{
    std::string text;
    for (auto it = first; it != last; ++it)
    {
        if (it != first)
            text += it + 1 == last ? " and " : ", ";
        text += *it;
    }
    return text;
}

template <std::size_t N>
bool AnyLevelAboveZero(PresetData& preset, const std::string_view (&levels)[N])
{
    for (const std::string_view level : levels)
        if (ReadFloatParameter(preset, std::string(level)) > 0.0f)
            return true;
    return false;
}

// Acts when at least one level is above 0 while the volume is exactly 0. The repair sets the
// volume to 0.5 and the levels to 0, so a second run finds nothing to report.
template <std::size_t N>
void CheckSection(PresetValidationReport& warnings, PresetData& preset, bool& needsSave,
                  const std::string_view (&levels)[N], const std::string& sectionWord, const std::string& volume)
{
    const bool active = AnyLevelAboveZero(preset, levels);
    if (ReadFloatParameter(preset, volume) != 0.0f || !active)
        return;
    warnings.AddGuideline(preset, "Some " + sectionWord + " instrument active but " + volume + " is 0 => disable "
                                      + JoinLevels(std::begin(levels), std::end(levels)) + " and set " + volume
                                      + " to 0.5 for QX integration");
    preset.mParameters[volume] = kSectionVolume;
    for (const std::string_view level : levels)
        preset.mParameters[std::string(level)] = 0.0f;
    needsSave = true;
}
} // namespace

float ReadFloatParameter(PresetData& preset, const std::string& name)
{
    // try_emplace keeps a value that is already there and inserts 0 otherwise, which is why the
    // preset cannot be const.
    return preset.mParameters.try_emplace(name, 0.0f).first->second;
}

std::string GetDataParameterText(const PresetData& preset, const std::string& name)
{
    const auto found = preset.mStringParameters.find(name);
    if (found == preset.mStringParameters.end())
        return {};
    const std::string& value = found->second;
    // Without a zero byte find returns npos and substr keeps the whole value.
    return value.substr(0, value.find('\0'));
}

bool IsMappedEntry(const PresetData& preset, const std::string& name)
{
    const auto found = preset.mStringParameters.find(name);
    if (found == preset.mStringParameters.end())
        return false;
    const std::string& value = found->second;
    // Fewer than four bytes cannot hold the -1 marker, so a short or empty entry counts as mapped.
    if (value.size() < 4)
        return true;
    // The step through unsigned char prevents sign extension: where char is signed, a byte 0xFF
    // would otherwise widen to 0xFFFFFFFF and spoil the combined word.
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(value[i])); };
    // Stored little-endian; -1 marks an entry that maps nothing.
    const std::uint32_t word = byte(0) | (byte(1) << 8) | (byte(2) << 16) | (byte(3) << 24);
    return word != 0xFFFFFFFFu;
}

// ---------------------------------------------------------------------------------------------
// Macros and parts

void PatcheryCompatibility::CheckMacroSlots(int slot)
{
    const std::string prefix = SlotPrefix(slot);
    for (int macro = 1; macro <= kMacroCount; ++macro)
        for (int mapping = 1; mapping <= kMappingsPerMacro; ++mapping)
        {
            // The presence of the "_Mapped" entry decides, not its content, so the range of an
            // entry holding -1 is checked too.
            if (mPreset.mStringParameters.count(MacroEntryName(prefix, macro, "_Mapped", mapping)) == 0)
                continue;
            CheckMacroRange(MacroEntryName(prefix, macro, "_MinValue", mapping));
            CheckMacroRange(MacroEntryName(prefix, macro, "_MaxValue", mapping));
        }
}

void PatcheryCompatibility::CheckMacroRange(const std::string& name)
{
    const auto found = mPreset.mParameters.find(name);
    if (found == mPreset.mParameters.end())
        return;
    // With x = 1.00002 the distance to 1 is above the tolerance and the issue is recorded; x =
    // -0.000005 passes. NaN passes as well, because comparisons with it are false.
    const float x = found->second;
    // Values a rounding step off 0 or 1 are what the mapping writes, not faults.
    if (std::fabs(x) >= kRangeTolerance && std::fabs(x - 1.0f) >= kRangeTolerance && (x < 0.0f || x > 1.0f))
        mReport.AddIssue(kIssueMacroBounds, name + " " + Utils::FloatToString(x, 6) + " in " + mPath, mPreset);
}

void PatcheryCompatibility::CheckPartOn(int part)
{
    // A missing switch is not reported. A value of exactly 0.5 counts as off.
    const auto found = mPreset.mParameters.find("Part" + std::to_string(part) + "_OnOff");
    if (found != mPreset.mParameters.end() && found->second <= 0.5f)
        mReport.AddIssue(kIssueMultiPartsOff, "Part " + std::to_string(part) + " should be ON in " + mPath, mPreset);
}

void PatcheryCompatibility::CheckMainSlotMacros()
{
    if (mPreset.mId.IsTwoPartPreset())
        return;
    for (int macro = 1; macro <= kMacroCount; ++macro)
        for (int mapping = 1; mapping <= kMappingsPerMacro; ++mapping)
        {
            const std::string name = MacroEntryName("", macro, "_Mapped", mapping);
            if (IsMappedEntry(mPreset, name))
                mReport.AddIssue(kIssueMacroCorrupted, name + " mapped in " + mPath, mPreset);
        }
}

void CheckPatcheryMacroNames(PresetValidationReport& warnings, const PresetData& preset)
{
    if (preset.mId.mInstrumentKey != kContainerKeySecondGeneration)
        return;
    // For a two-part preset the mappings are looked up on the main slot, for other containers
    // under "_Slot1_". The macro's name carries no slot prefix in either case.
    const std::string prefix = preset.mId.IsTwoPartPreset() ? std::string() : SlotPrefix(1);
    for (int macro = 1; macro <= kMacroCount; ++macro)
    {
        const std::string name = GetDataParameterText(preset, "__Macro" + std::to_string(macro) + "_Name");
        bool assigned = false;
        for (int mapping = 1; mapping <= kNamedMacroMappings && !assigned; ++mapping)
            assigned = IsMappedEntry(preset, MacroEntryName(prefix, macro, "_Mapped", mapping));
        if (!name.empty() && !assigned)
            warnings.AddGuideline(preset, "Macro " + std::to_string(macro) + " has a defined name but no assigned paramaters");
    }
}

// ---------------------------------------------------------------------------------------------
// Organ effects

const TessaroFx* TessaroFxSlots::FindSlotFx(int slot)
{
    // A missing selector is added as 0, which is the Flanger's value, so it finds that effect and
    // not nullptr. Exact comparison works because the table's values are all exact in binary.
    const float selector = ReadFloatParameter(mPreset, "FX " + std::to_string(slot));
    for (const TessaroFx& fx : kTessaroFxTable)
        if (fx.mSelectorValue == selector)
            return &fx;
    return nullptr;
}

std::vector<std::string> TessaroFxSlots::ListActiveFx()
{
    // An effect selected by two slots is listed twice; CheckTessaroFxOrder recognizes the clash by
    // the extra entry.
    std::vector<std::string> active;
    for (int slot = 1; slot <= kTessaroSlotCount; ++slot)
        if (const TessaroFx* fx = FindSlotFx(slot))
        {
            const std::string onOff(fx->mOnOffParameter);
            if (ReadFloatParameter(mPreset, onOff) != 0.0f)
                active.push_back(onOff);
        }
    return active;
}

bool TessaroFxSlots::IsSlotActive(int slot)
{
    if (const TessaroFx* fx = FindSlotFx(slot))
        return ReadFloatParameter(mPreset, std::string(fx->mOnOffParameter)) > 0.0f;
    mReport.AddIssue(kIssueAlgorithm, "[Tessaro] " + mPreset.mId.mName, mPreset);
    return false;
}

void CheckTessaroFxOrder(PresetValidationReport& errors, PresetValidationReport& warnings, PresetData& preset,
                         bool& needsSave)
{
    if (preset.mId.mInstrumentKey != kTessaroKey)
        return;
    TessaroFxSlots slots(preset, warnings);
    // Taken before any selector is rewritten, because it supplies the new order and is what the
    // result is compared with at the end.
    const std::vector<std::string> before = slots.ListActiveFx();

    bool allActive = true;
    for (int slot = 1; slot <= kTessaroSlotCount && allActive; ++slot)
        allActive = slots.IsSlotActive(slot);
    if (allActive)
    {
        warnings.AddGuideline(preset, "All slots active. Knob 5 will not be accessible on Patchery");
        return;
    }
    // With the fifth slot off there is nothing out of reach, so the selectors stay as they are.
    if (!slots.IsSlotActive(kTessaroSlotCount))
        return;

    warnings.AddGuideline(preset, "FX 5 active will not be accessible on Patchery - please reorder your fx");
    // The active effects first, in their order, then the others in table order.
    std::vector<float> order;
    // Example: the slots hold Flanger, Phaser, Chorus, Delay and Overdrive, with Phaser and
    // Overdrive on. The active ones give 0.25 and 1, the rest 0, 0.5 and 0.75, so Overdrive moves
    // to slot 2 and Delay, which is off, lands in slot 5.
    for (const std::string& name : before)
        for (const TessaroFx& fx : kTessaroFxTable)
            if (fx.mOnOffParameter == name)
                order.push_back(fx.mSelectorValue);
    for (const TessaroFx& fx : kTessaroFxTable)
        if (std::find(before.begin(), before.end(), fx.mOnOffParameter) == before.end())
            order.push_back(fx.mSelectorValue);
    // Each repeated active effect makes the list one longer: Flanger on in two slots plus Delay
    // gives three entries, and the three other effects make six.
    if (order.size() != static_cast<std::size_t>(kTessaroSlotCount))
    {
        // The same effect on in two slots: there is no order of five to give.
        errors.AddIssue(kIssueAlgorithm, "[Tessaro] " + preset.mId.mName, preset);
        return;
    }
    for (int slot = 1; slot <= kTessaroSlotCount; ++slot)
        preset.mParameters["FX " + std::to_string(slot)] = order[static_cast<std::size_t>(slot - 1)];
    needsSave = true;
    // Only selectors were changed, so listing again must give the same effects in the same order;
    // a difference means the rewrite did not take.
    if (slots.ListActiveFx() != before)
        errors.AddGuidelineFailure(preset, "Conversion failed");
}

// ---------------------------------------------------------------------------------------------
// String machine

void CheckStringMachineVolumes(PresetValidationReport& warnings, PresetData& preset, bool& needsSave)
{
    if (preset.mId.mInstrumentKey != kStringMachineKey)
        return;
    // The sections are judged separately, so one can be repaired while the other stays untouched.
    CheckSection(warnings, preset, needsSave, kStringMachineBassLevels, "Bass", "Bass Volume");
    CheckSection(warnings, preset, needsSave, kStringMachineUpperLevels, "Upper", "Upper Volume");
}

} // namespace Corvell::JuceCorvellLib
