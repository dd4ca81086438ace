/*
 * Decides from a preset record, plus a few facts passed in, how slots are loaded afterwards, and
 * evaluates range formulas. PlanSlotReload picks the slots, DecideSlotReload judges one slot at a
 * time, and GetLegacyMappingFlags tells which of the three target conversions apply. The
 * conversions work towards one id layout, a million ids per slot with bit 31 marking internal ids,
 * and return a target they do not recognise unchanged. The two macro conversions expect that
 * layout, so a target from before 5.2.0 has to pass through ConvertPre520MappingTarget first. No
 * state is kept between calls.
 */
#include "wrapperlib/src/Macros/SlotReloadRules.h"

#include "basictools/log/CLog.h"
#include "basictools/math/ArithmeticExpression.h"
#include "wrapperlib/src/Macros/IMappingPresetManager.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

namespace Corvell::WrapperLib
{
namespace
{

constexpr int kInternalBit = static_cast<int>(0x80000000u);

/** Versions compare as major, minor and patch; an empty text is older than every version. */
bool IsVersionBelow(const std::string& version, int major, int minor, int patch)
{
    if (version.empty())
        return true;
    // The parts compare as numbers: 5.10.0 is not below 5.8.5, although a text comparison would
    // say so.
    const VersionTriplet v = ParseVersionTriplet(version);
    return std::tie(v.mMajor, v.mMinor, v.mPatch) < std::tie(major, minor, patch);
}

bool EitherPartIs(const JuceCorvellLib::PresetDataId& preset, std::initializer_list<std::uint32_t> keys)
{
    return std::any_of(keys.begin(), keys.end(), [&](std::uint32_t key) {
        return preset.mInstrumentKeyPart1 == key || preset.mInstrumentKeyPart2 == key;
    });
}

constexpr std::array<std::uint32_t, 8> kPre585MacroKeys { 71, 77, 78, 82, 84, 86, 96, 101 };
constexpr int kIdsPerSlot = 1000000;

/** The part (1 or 2) a slot-0 target points into, 0 for slot 0 or beyond the parts. */
int PartOfTarget(int target) noexcept
{
    // Bit 31 must go before the division because it makes the int negative. 2000143 gives part 2,
    // 999999 gives 0, and 3000000 divides to 3 and so gives 0 as well.
    const int part = (target & ~kInternalBit) / kIdsPerSlot;
    return part == 1 || part == 2 ? part : 0;
}

std::uint32_t PartKey(const JuceCorvellLib::PresetDataId& preset, int part) noexcept
{
    // Any part but 1 yields the second key, so callers have to rule out part 0 first.
    return part == 1 ? preset.mInstrumentKeyPart1 : preset.mInstrumentKeyPart2;
}

/** `offset` past the part's "__Macro1" in today's ids; `target` when the instrument lacks it. */
int MacroOfPart(int target, int part, std::uint32_t key, int offset) noexcept
{
    const auto [index, found] = FindParamIndexByName(static_cast<std::int32_t>(key), "__Macro1");
    if (!found || index < 0)
        return target;
    // The sum carries no bit 31, so an internal target comes out as an ordinary id.
    return part * kIdsPerSlot + index + offset;
}

bool IsContainerKey(std::uint32_t key) noexcept
{
    return key == 1 || key == 60;
}

} // namespace

float EvaluateMappingFormula(const std::string& formula, float fallback, float current)
{
    if (formula.empty())
        return fallback;
    try
    {
        const std::map<std::string, double, std::less<>> variables { { "_CUR_", static_cast<double>(current) } };
        return static_cast<float>(ArithmeticExpression::EvaluateOrThrow(formula, variables));
    }
    catch (const std::exception&)
    {
        CLog::Log("parameters", kLogError, "Invalid formula ", formula);
    }
    return -1.0f;
}

LegacyMappingFlags GetLegacyMappingFlags(const JuceCorvellLib::PresetDataId& preset, int slot)
{
    LegacyMappingFlags flags;
    if (preset.mMode != 1 || slot != 0 || preset.mConvertedToMulti)
        return flags;
    // An empty last version counts as older than both limits. With 5.3.0, old520 stays off, while
    // old585 is set if either part's key is in the list.
    flags.old520 = IsVersionBelow(preset.mContainerVersionLast, 5, 2, 0);
    flags.old520Key22 = flags.old520 && EitherPartIs(preset, { 22 });
    flags.old585 = IsVersionBelow(preset.mContainerVersionLast, 5, 8, 5)
                   && std::any_of(kPre585MacroKeys.begin(), kPre585MacroKeys.end(),
                                  [&](std::uint32_t key) { return EitherPartIs(preset, { key }); });
    return flags;
}

int ConvertPre520MappingTarget(int target) noexcept
{
    const int internal = target & kInternalBit;
    const int t = target & ~kInternalBit;
    // Three slots of 60000 ids end at 180000. The value -1 becomes 2147483647 without bit 31, so
    // it also passes through unchanged.
    if (t >= 180000)
        return target;
    // Widens the slot stride: 60005 becomes 60005 + 1 * 940000 = 1000005, still id 5 of slot 1.
    return (t + (t / 60000) * 940000) | internal;
}

int ConvertPre520Key22MacroTarget(const JuceCorvellLib::PresetDataId& preset, int target) noexcept
{
    if (target == -1)
        return target;
    const int part = PartOfTarget(target);
    if (part == 0 || PartKey(preset, part) != 22)
        return target;
    // Bit 31 is still in `target` here, so an internal id gives a negative number and fails the
    // range test. For 1001182 the result is 1182, which selects offset 2.
    const int local = target - part * kIdsPerSlot;
    if (local < 1180 || local > 1183)
        return target;
    return MacroOfPart(target, part, 22, local - 1180);
}

int ConvertPre585InternalMacroTarget(const JuceCorvellLib::PresetDataId& preset, int target) noexcept
{
    if (target == -1 || (target & kInternalBit) == 0)
        return target;
    const int part = PartOfTarget(target);
    const std::uint32_t key = part == 0 ? 0 : PartKey(preset, part);
    if (std::find(kPre585MacroKeys.begin(), kPre585MacroKeys.end(), key) == kPre585MacroKeys.end())
        return target;
    const int index = (target & ~kInternalBit) - part * kIdsPerSlot;
    if (index < 142 || index > 145)
        return target;
    return MacroOfPart(target, part, key, index - 142);
}

SlotReloadDecision DecideSlotReload(const JuceCorvellLib::PresetDataId& preset, int part, int slot, const SlotReloadFacts& facts)
{
    // Starts by loading whatever kind of mapping the slot lacks. The rules below override this in
    // turn, so their order matters.
    SlotReloadDecision decision { !facts.hasHardwareMappings, !facts.hasMacroMappings };
    const bool playlistCopy = preset.mPlaylistPreset != 0;
    if (!facts.hardwareMappingChanged
        && (preset.mIsFactory || (preset.mOriginalFactory && playlistCopy && !preset.mPlaylistPresetMappingInitialized)))
        decision.loadMappings = true;
    // An initialised playlist copy keeps what it has: one existing kind of mapping is enough to
    // stop both loads, even one requested just above.
    if (playlistCopy && preset.mPlaylistPresetMappingInitialized && (facts.hasMacroMappings || facts.hasHardwareMappings))
        decision = {};
    if (preset.mMode == 0)
    {
        const bool pristineFactory = preset.mIsFactory && !preset.mFromSavedState && !playlistCopy;
        if (!pristineFactory && facts.hasHardwareMappings && !facts.hasMacroMappings && preset.mContainerVersionFirst.empty())
            decision.loadMacros = false;
    }
    else if (part != 0)
    {
        // Loading a single part leaves the other part's slot alone, and also slot 0 unless the
        // preset was converted.
        if (slot == 0 && !preset.mConvertedToMulti && !preset.mConvertedPartsToMulti)
            decision = {};
        else if (slot != 0 && slot != part)
            decision = {};
    }
    return decision;
}

SlotReloadPlan PlanSlotReload(const JuceCorvellLib::PresetDataId& preset, int part, bool partEmpty, IMappingPresetManager* presets)
{
    SlotReloadPlan plan;
    if (!IsContainerKey(preset.mInstrumentKey))
    {
        plan.slots = { 0 };
        plan.currentSlot = 0;
        return plan;
    }
    const bool bothParts = preset.mMode == 1 && preset.mInstrumentKeyPart1 != 0 && preset.mInstrumentKeyPart2 != 0;
    if (!bothParts && part == 0)
    {
        plan.currentSlot = preset.mInstrumentKeyPart1 != 0 ? 1 : 2;
        plan.slots = { plan.currentSlot };
        return plan;
    }
    // Slot 0 comes after the two part slots. An empty part narrows the list to the other part's
    // slot.
    plan.slots = { 1, 2, 0 };
    if (part == 2 && partEmpty)
    {
        plan.currentSlot = 1;
        plan.slots = { 1 };
    }
    else if (part == 1 && partEmpty)
    {
        plan.currentSlot = 2;
        plan.slots = { 2 };
    }
    else if (bothParts || (presets != nullptr && (presets->ControllerQueryE(2) || presets->ControllerQueryE(1))))
    {
        plan.currentSlot = 0;
    }
    return plan;
}

bool ShouldGenerateDefaultMacros(const JuceCorvellLib::PresetDataId& preset, int part, bool partEmpty, bool macrosTouched) noexcept
{
    if (part == 0 || partEmpty)
        return false;
    // In mode 0 `macrosTouched` has no say; it holds back the defaults only for converted presets.
    return preset.mMode == 0 || ((preset.mConvertedToMulti || preset.mConvertedPartsToMulti) && !macrosTouched);
}

} // namespace Corvell::WrapperLib
