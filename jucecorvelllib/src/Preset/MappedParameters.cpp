/*
 * Brings a loaded preset record up to date and builds the ids for a copy of one slot.
 * Normalisation works on a copy of the record, first on slot 0 and then on each child, and each
 * pass is steered by instrument keys, modes and version comparisons. A pass converts stored
 * parameter values, then either repairs a factory preset or rebases its mapping entries, and
 * lastly renumbers macro mappings. The passes communicate only through the record's parameter and
 * text maps, so the order of the steps matters.
 */
#include "jucecorvelllib/src/Preset/MappedParameters.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Preset/PresetCleanups.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/Preset/PresetMappingValue.h"
#include "jucecorvelllib/src/Preset/PresetPartNames.h"

namespace Corvell::JuceCorvellLib
{

namespace
{

// An empty field is not a number, and neither is one with a sign or a letter.
bool IsNumberField(std::string_view field) noexcept
{
    return !field.empty() && std::ranges::all_of(field, [](char c) { return c >= '0' && c <= '9'; });
}

// Without leading zeros the longer number is the larger, and equal lengths compare digit by digit.
// "007" against "12" becomes "7" against "12" and orders first; "0" and "00" both become empty and
// are equal.
int CompareNumberFields(std::string_view first, std::string_view second) noexcept
{
    // Compared as digit strings so that no field length can overflow an integer.
    const auto stripZeros = [](std::string_view field) {
        const auto nonZero = field.find_first_not_of('0');
        return nonZero == std::string_view::npos ? std::string_view() : field.substr(nonZero);
    };
    first = stripZeros(first);
    second = stripZeros(second);
    if (first.size() != second.size())
        return first.size() < second.size() ? -1 : 1;
    return first.compare(second);
}

// A number orders before text, so a numeric last field comes before "B": "2.8.0.2234" is below
// "2.8.0.B". The version limits in the slot pass depend on this.
int CompareFields(std::string_view first, std::string_view second) noexcept
{
    const bool firstIsNumber = IsNumberField(first);
    const bool secondIsNumber = IsNumberField(second);
    if (firstIsNumber && secondIsNumber)
        return CompareNumberFields(first, second);
    if (firstIsNumber != secondIsNumber)
        return firstIsNumber ? -1 : 1;
    return first.compare(second);
}

// With a limit such as "2.8.0.B" this also holds for the numeric builds of 2.8.0, for plain
// "2.8.0" and for an empty version.
bool VersionAtMost(const std::string& version, std::string_view limit) noexcept
{
    return CompareVersionNumbers(version, limit) <= 0;
}

bool VersionBelow(const std::string& version, std::string_view limit) noexcept
{
    return CompareVersionNumbers(version, limit) < 0;
}

std::string Numbered(std::string_view stem, std::uint32_t number, std::string_view tail = {})
{
    std::string name(stem);
    name += std::to_string(number);
    name += tail;
    return name;
}

// Position of a list entry on the 0 to 1 scale, for example Step(7, 8) = 0.875. The repairs
// compare such values with ==, so tests and writes must go through this same single-precision
// division.
constexpr float Step(int index, int lastIndex) noexcept
{
    return static_cast<float>(index) / static_cast<float>(lastIndex);
}

constexpr float kAlgorithmStep = 0.032258064f; // 1/31 in single precision

const std::vector<std::string>& MacroNames()
{
    static const std::vector<std::string> names{"Macro1", "Macro2", "Macro3", "Macro4"};
    return names;
}

/** The factory repairs of one preset's unprefixed float parameters. Reads create absent
    parameters with 0, as the engines expect every parameter of a repaired preset to exist. */
class FactoryRepairs
{
public:
    // Keeps references only, so the preset must outlive the object and each repair changes it
    // directly.
    explicit FactoryRepairs(PresetData& preset) : mPreset(preset), mValues(preset.mParameters) {}

    // Runs at most one repair, chosen by the instrument key; a key without a case leaves the
    // preset unchanged.
    void Apply(std::uint32_t key)
    {
        switch (key)
        {
        case 2: RepairFilterModulation(); break;
        case 3: RepairModulationMatrix(); break;
        case 8: RepairModulationSlots(); break;
        case 11:
            ZeroWhenOff("Tremolo On/Off", {"Tremolo Depth", "Tremolo Rate"});
            ZeroWhenOff("Vibrato On/Off", {"Vibrato Depth", "Vibrato Rate"});
            break;
        case 12: RepairResonator(); break;
        case 13: RepairVoiceVibrato(); break;
        case 14:
            ZeroWhenOff("Tremolo On/Off", {"Tremolo Rate", "Tremolo Ratio"});
            ZeroWhenOff("AR Env On/Off", {"AR Env Attack", "AR Env Release"});
            break;
        case 15:
            for (std::uint32_t partial = 1; partial <= 2; ++partial)
            {
                const std::string sustain = Numbered("Index Envelope Sustain ", partial);
                // Only a partial with both modulation and sustain at 0 gets full sustain; a stored
                // sustain other than 0 is kept.
                if (v(Numbered("Partial Modulation ", partial)) == 0.0f && v(sustain) == 0.0f)
                    set(sustain, 1.0f);
            }
            break;
        case 26: RepairVoiceVibratoSpeed(); break;
        case 27: RepairFunctionGenerator(); break;
        case 28:
            // A shelf that is off is switched on and its stored gain replaced by 0.5; one already
            // on keeps its gain.
            for (const char* shelfName : {"Equalizer Low Shelf", "Equalizer High Shelf"})
                if (const std::string shelf(shelfName); v(shelf + " Active") == 0.0f)
                {
                    set(shelf + " Active", 1.0f);
                    set(shelf + " Gain", 0.5f);
                }
            break;
        case 36:
            // Presets of the pack "Factory" itself are left out; the routing repair is for factory
            // presets of other packs.
            if (mPreset.mId.mPackName != "Factory")
                RepairSequencerRouting();
            break;
        case 38:
            if (v("Chorus Upper") == 0.0f)
                set("Organ Chorus Type", 0.0f);
            break;
        case 59: RepairPreampAndPedals(); break;
        default: break;
        }
    }

private:
    float& v(const std::string& name) { return mValues[name]; }
    void set(const std::string& name, float value) { mValues[name] = value; }
    // Looks up without creating. The sequencer repair needs this to tell an absent amount, which
    // counts as unused, from a stored 0, which counts as used.
    const float* find(const std::string& name) const
    {
        const auto found = mValues.find(name);
        return found == mValues.end() ? nullptr : &found->second;
    }

    void ZeroWhenOff(const std::string& switchName, std::initializer_list<const char*> names)
    {
        // An absent switch is created as 0 and so counts as off.
        if (v(switchName) != 0.0f)
            return;
        for (const char* name : names)
            set(name, 0.0f);
    }

    // Fills at most one filter input, the first one at 0 in the order FM2, FM3, then FM1 or RM1.
    // The filter selection decides between the last two: RM1 for the values 0 and 1, FM1 for
    // others. If the inputs that qualify are in use, nothing is added.
    void RepairFilterModulation()
    {
        const float input = Step(95, 159);
        if (v("IN_FM2_FILTRE1") == 0.0f)
        {
            set("IN_FM2_FILTRE1", input);
            set("AMOUNT_FM2_FILTRE1", 0.5f);
        }
        else if (v("IN_FM3_FILTRE1") == 0.0f)
        {
            set("IN_FM3_FILTRE1", input);
            set("AMOUNT_FM3_FILTRE1", 0.5f);
        }
        else if (v("IN_FM1_FILTRE1") == 0.0f && v("SELECT_FILTRE1") != 0.0f && v("SELECT_FILTRE1") != 1.0f)
        {
            set("IN_FM1_FILTRE1", input);
            set("AMOUNT_FM1_FILTRE1", 0.5f);
        }
        else if (v("IN_RM1_FILTRE1") == 0.0f && (v("SELECT_FILTRE1") == 0.0f || v("SELECT_FILTRE1") == 1.0f))
        {
            set("IN_RM1_FILTRE1", input);
            set("AMOUNT_RES_FILTRE1", 0.5f);
        }

        // The fourth value moves from 1 to 0.5 only if none of the first three is already 0.5.
        if (v("TRANCHE2U_1") != 0.5f && v("TRANCHE2U_2") != 0.5f && v("TRANCHE2U_3") != 0.5f
            && v("TRANCHE2U_4") == 1.0f)
            set("TRANCHE2U_4", 0.5f);
    }

    void RepairModulationMatrix()
    {
        const auto name = [](std::uint32_t i, const char* suffix) { return Numbered("MODULATION0", i, suffix); };
        // One slot that already joins input 8/15 to output 11/35 is enough, and the matrix stays
        // as it is.
        for (std::uint32_t i = 1; i <= 8; ++i)
            if (v(name(i, "_INPUT")) == Step(8, 15) && v(name(i, "_OUTPUT")) == Step(11, 35))
                return;
        std::uint32_t last = 0;
        // There is no break, so the highest match wins: with input 12/15 in slots 3 and 6, slot 6
        // is the one overwritten.
        for (std::uint32_t i = 1; i <= 8; ++i)
            if (v(name(i, "_INPUT")) == Step(12, 15))
                last = i;
        set(name(last, "_INPUT"), Step(8, 15));
        set(name(last, "_AMOUNT"), 0.5f);
        set(name(last, "_OUTPUT"), Step(11, 35));
    }

    // Adds one modulation to the first free slot unless one of several conditions shows it is not
    // needed. The order of the early returns does not affect the outcome, as each leaves the
    // settings alone. The slot written here gets source 1.0, so a second run stops at the slot
    // check.
    void RepairModulationSlots()
    {
        const auto name = [](std::uint32_t i, const char* suffix) { return Numbered("Modulation ", i, suffix); };
        for (const char* source : {"VCF Modulation Source", "VCO1 Modulation Source", "VCO2 Modulation Source"})
            if (v(source) == 1.0f)
                return;
        for (std::uint32_t i = 1; i <= 8; ++i)
            if (v(name(i, " Source")) == 1.0f)
                return;
        if (v("VCF Modulation Source") == 0.5f)
            return;
        for (std::uint32_t i = 1; i <= 8; ++i)
            if (v(name(i, " Source")) == Step(7, 8) && v(name(i, " Destination")) == Step(8, 26))
                return;
        for (std::uint32_t i = 1; i <= 8; ++i)
        {
            // Source 0 marks a free slot. With eight slots in use the loop ends without a change.
            if (v(name(i, " Source")) != 0.0f)
                continue;
            set(name(i, " Source"), 1.0f);
            set(name(i, " Amount"), 0.5f);
            set(name(i, " Destination"), Step(8, 26));
            return;
        }
    }

    void RepairResonator()
    {
        // Applies to mode 0, which is also what an absent mode reads as. The three cutoffs become
        // equal and only the first gain stays open.
        if (v("Resonator Mode") != 0.0f)
            return;
        for (const char* cutoff : {"Resonator Cutoff 1", "Resonator Cutoff 2", "Resonator Cutoff 3"})
            set(cutoff, 0.83f);
        set("Resonator Gain 1", 1.0f);
        set("Resonator Gain 2", 0.0f);
        set("Resonator Gain 3", 0.0f);
    }

    void RepairVoiceVibrato()
    {
        // All four values must be 0, so one routing in use keeps the others untouched. The
        // amplitude stays at 0; only the three destinations are opened.
        if (v("Vibrato_Amp") == 0.0f && v("Voice1_Osc1_Vibrato") == 0.0f && v("Voice1_Osc2_Vibrato") == 0.0f
            && v("Voice1_Filter_Vibrato") == 0.0f)
        {
            set("Voice1_Osc1_Vibrato", 1.0f);
            set("Voice1_Osc2_Vibrato", 1.0f);
            set("Voice1_Filter_Vibrato", 1.0f);
        }
    }

    // Judges each of the ten voices alone. A speed of 0 is replaced only where the voice sends no
    // vibrato to filter or level, so a voice that uses vibrato keeps its stored speed.
    void RepairVoiceVibratoSpeed()
    {
        for (std::uint32_t voice = 1; voice <= 10; ++voice)
        {
            const std::string stem = Numbered("Voice", voice);
            if (v(stem + "_VibratoToFilter") == 0.0f && v(stem + "_VibratoToLevel") == 0.0f
                && v(stem + "_VibratoSpeed") == 0.0f)
                set(stem + "_VibratoSpeed", 0.62f);
        }
    }

    void RepairFunctionGenerator()
    {
        const std::string fifth = "ModEnvelope_5_FunctionGenerator_";
        if (v(fifth + "Destination") != 0.0f)
            return;
        // Summed before the writes below, which give the fifth generator a destination. A sum of 0
        // is taken to mean that none of the five was in use, and only then are the envelopes
        // switched on as a whole.
        float destinations = 0.0f;
        for (std::uint32_t i = 1; i <= 5; ++i)
            destinations += v(Numbered("ModEnvelope_", i, "_FunctionGenerator_Destination"));

        const std::pair<const char*, float> values[] = {
            {"Destination", Step(30, 84)}, {"Amount", 0.5f},      {"RateSynced", 0.4f}, {"RateUnSynced", 0.4f},
            {"Mode", 1.0f},                {"PointX1", 0.0f},     {"PointY1", 0.5f},    {"PointX2", 0.25f},
            {"PointY2", 1.0f},             {"PointX3", 0.75f},    {"PointY3", 0.0f},    {"PointX4", 1.0f},
            {"PointY4", 0.5f},             {"LastActivePointIndex", 0.2f},
        };
        for (const auto& [suffix, value] : values)
            set(fifth + suffix, value);
        if (destinations == 0.0f)
            set("ModEnvelopes_On", 1.0f);
    }

    // Makes sure source 2 is routed to a parameter, unless source 1 is really in use or the
    // transpose value is 1. An amount of 0.5 counts as no modulation, so a routing is in use when
    // its amount exists and differs from 0.5.
    void RepairSequencerRouting()
    {
        // Joins both numbers into one name: amount(1, 0) is "GroupModulations_Src1_Out0_Amount".
        const auto amount = [](std::uint32_t m, std::uint32_t l) {
            return Numbered("GroupModulations_Src", m, "_Out") + Numbered("", l, "_Amount");
        };
        const auto foundOtherThanHalf = [this](const std::string& name) {
            const float* value = find(name);
            return value != nullptr && *value != 0.5f;
        };

        bool firstSourceRouted = false;
        for (std::uint32_t j = 0; j <= 3; ++j)
            firstSourceRouted = firstSourceRouted || foundOtherThanHalf(amount(1, j));
        if (firstSourceRouted)
        {
            bool allStepsCentred = true;
            // Source 1 has no effect if its 32 steps are all at 0.5; its amounts are then centred
            // and it counts as unrouted. An absent step reads as 0 and therefore counts as not
            // centred.
            for (std::uint32_t i = 1; i <= 32 && allStepsCentred; ++i)
                allStepsCentred = v(Numbered("GroupModulations_StepSeq_StepVal", i)) == 0.5f;
            if (allStepsCentred)
            {
                // Only amounts that exist are written, so absent ones stay absent.
                for (std::uint32_t k = 0; k <= 3; ++k)
                    if (find(amount(1, k)) != nullptr)
                        set(amount(1, k), 0.5f);
                firstSourceRouted = false;
            }
        }

        const float transpose = v("Sequencer_KeyboardTranspose");
        const float routed = Step(6, 69);
        if (transpose == 1.0f || firstSourceRouted)
            return;
        // Parameters count from 1 and outputs from 0: output 0 belongs to Param1_ModDest, hence
        // the k + 1 and l + 1 below.
        const auto destination = [](std::uint32_t n) { return Numbered("Param", n, "_ModDest"); };
        bool done = false;
        for (std::uint32_t k = 0; k <= 3; ++k)
        {
            if (v(destination(k + 1)) != routed)
                continue;
            done = true;
            // The destination is already right, so only a missing amount is filled in. The value
            // 0.501 is just off 0.5 and thus counts as a routing in use.
            if (find(amount(2, k)) == nullptr)
                set(amount(2, k), 0.501f);
        }
        if (done)
            return;
        // Takes the first output that none of the six sources uses, and changes nothing when all
        // four are taken.
        for (std::uint32_t l = 0; l <= 3; ++l)
        {
            bool used = false;
            for (std::uint32_t m = 1; m <= 6 && !used; ++m)
                used = foundOtherThanHalf(amount(m, l));
            if (used)
                continue;
            set(destination(l + 1), routed);
            set(amount(2, l), 0.501f);
            return;
        }
    }

    void RepairPreampAndPedals()
    {
        if (v("Preamp Vibrato On") == 0.0f)
        {
            set("Preamp Vibrato Intensity", 0.0f);
            set("Preamp Vibrato Speed", 0.5f);
        }
        const auto pedal = [](std::uint32_t n, const char* suffix) { return Numbered("PedalRack_Pedal", n, suffix); };
        // A pedal of type 9/15 in one of the four places ends the repair. Otherwise the highest
        // free place is filled, so with places 1 and 3 free the pedal goes to 3.
        for (std::uint32_t n = 4; n >= 1; --n)
            if (v(pedal(n, "_ModuleType")) == Step(9, 15))
                return;
        // Comes after the preamp values are set, so those are repaired for other keyboard models
        // too.
        if (v("Keyboard Model") != 0.0f)
            return;
        for (std::uint32_t n = 4; n >= 1; --n)
        {
            if (v(pedal(n, "_ModuleType")) != 0.0f)
                continue;
            set(pedal(n, "_ModuleType"), Step(9, 15));
            set(pedal(n, "_StereoPan_LFO_MidiSync"), 1.0f);
            set(pedal(n, "_StereoPan_RateSync"), 0.625f);
            set(pedal(n, "_Wet"), 0.0f);
            return;
        }
    }

    PresetData& mPreset;
    std::map<std::string, float>& mValues;
};

bool IsWholeNumber(float value) noexcept
{
    // The finite test is needed because truncating an infinity gives the same infinity, which
    // would pass as whole.
    return std::isfinite(value) && std::trunc(value) == value;
}

/** Calls `visit(value, target)` for each destination of one macro that maps a target. */
template <typename Visit>
void ForEachMacroMapping(std::map<std::string, std::string>& strings, const std::string& slotPrefix,
                         const std::string& macroName, Visit visit)
{
    for (std::uint32_t i = 1; i <= kMacroDestinationCount; ++i)
    {
        // Builds names such as "Macro3_Mapped1", with the slot prefix in front, and uses find so
        // that no absent entry is created.
        const auto found = strings.find(slotPrefix + macroName + Numbered("_Mapped", i));
        if (found == strings.end())
            continue;
        const auto index = ReadMappingValue(found->second);
        if (!index || *index == kNoMappingTarget)
            continue;
        // The text is passed by reference, so the visitor replaces the mapping in place.
        visit(found->second, static_cast<std::uint32_t>(*index));
    }
}

} // namespace

// Returns -1, 0 or 1. Fields compare from left to right, and if one version runs out first it is
// the smaller: "1.2" orders before "1.2.0".
int CompareVersionNumbers(std::string_view first, std::string_view second) noexcept
{
    // An empty text has no field at all, so it orders before every version.
    bool firstHasMore = !first.empty();
    bool secondHasMore = !second.empty();
    std::size_t firstStart = 0;
    std::size_t secondStart = 0;
    while (firstHasMore && secondHasMore)
    {
        const auto firstDot = first.find('.', firstStart);
        const auto secondDot = second.find('.', secondStart);
        const auto firstField = first.substr(firstStart, firstDot == std::string_view::npos ? std::string_view::npos
                                                                                            : firstDot - firstStart);
        const auto secondField = second.substr(
            secondStart, secondDot == std::string_view::npos ? std::string_view::npos : secondDot - secondStart);
        if (const int order = CompareFields(firstField, secondField); order != 0)
            return order < 0 ? -1 : 1;
        firstHasMore = firstDot != std::string_view::npos;
        secondHasMore = secondDot != std::string_view::npos;
        // After the last field npos + 1 wraps to 0, but the loop then ends before the start is
        // used.
        firstStart = firstDot + 1;
        secondStart = secondDot + 1;
    }
    if (firstHasMore == secondHasMore)
        return 0;
    return firstHasMore ? 1 : -1;
}

namespace
{
// Declared ahead because Normalise has to switch the rebase off for child slots, which
// NormaliseSlot does not offer.
bool NormaliseSlotOf(PresetData& preset, std::uint32_t slot, bool rebaseMappings);
} // namespace

bool PresetData::Normalise()
{
    // Worked on a copy: a pass that throws leaves the record as it was.
    PresetData work = *this;

    // The own id is updated before slot 0's pass and the child ids before theirs, as each pass
    // branches on their keys and versions.
    work.mId.UpdateTypesFromLegacy();
    work.NormaliseSlot(0);
    for (auto& child : work.mChildren)
        child.UpdateTypesFromLegacy();

    const std::uint32_t ownKey = work.mId.mInstrumentKey;
    // Key 58 in single mode keeps no children, so the loop over the child slots below has nothing
    // to do.
    if (ownKey == 58 && work.mId.mMode == eMode_Single)
    {
        work.mSlotChildren.clear();
        work.mChildren.clear();
    }
    else if (ownKey == kContainerKeySecondGeneration && work.mId.mMode == eMode_Multi && work.mChildren.size() > 1
             && work.mSlotChildren.size() > 1)
    {
        // Only the nested children of the first two slots are dropped here; the slots themselves
        // stay. The size tests above make both indices valid.
        if (work.mChildren[0].mInstrumentKey == 58)
            work.mSlotChildren[0].clear();
        if (work.mChildren[1].mInstrumentKey == 58)
            work.mSlotChildren[1].clear();
    }

    // Slot 0 has rebased the mapping entries of the whole record: walking every text parameter
    // again for each child would be quadratic in a file with many children and entries.
    for (std::size_t slot = 1; slot <= work.mChildren.size(); ++slot)
        NormaliseSlotOf(work, static_cast<std::uint32_t>(slot), false);

    *this = std::move(work);
    return true;
}

namespace
{

// The mapping rebase follows the record's own key and version and leaves rebased entries alone,
// so a whole normalise needs it once.
bool NormaliseSlotOf(PresetData& preset, std::uint32_t slot, bool rebaseMappings)
{
    // Slot 0 is the preset itself and slot n is child n - 1; a slot beyond the children throws.
    const PresetDataId& slotId = slot == 0 ? preset.mId : preset.mChildren.at(slot - 1);
    const std::uint32_t slotKey = slotId.mInstrumentKey;
    const std::string slotVersion = slotId.mInstrumentVersion;
    const std::uint32_t ownKey = preset.mId.mInstrumentKey;
    const std::string& ownVersion = preset.mId.mInstrumentVersion;
    const std::string prefix = slot == 0 ? std::string() : MakeSlotPrefix(slot);

    // The algorithm list grew from 32 to 31 steps apart; whole steps of either scale move to the new one.
    if (slotKey == 25)
    {
        // Unlike the other lookups this throws when the parameter is absent, and it does so before
        // the pass has changed anything.
        float& algorithm = preset.mParameters.at(prefix + "Algorithm");
        // Both tests need the value as stored, not the result of the first conversion. A read of
        // 0.5 is step 16 of 32 and becomes 16/31, about 0.516. A read of 1.0 passes both tests,
        // and the second one, running last, puts it back to 1.0 instead of 32/31.
        const float read = algorithm;
        if (IsWholeNumber(read * 32.0f))
            algorithm = std::trunc(read * 32.0f) * kAlgorithmStep;
        if (IsWholeNumber(read * 31.0f))
            algorithm = std::trunc(read * 31.0f) * kAlgorithmStep;
    }

    if (slotKey == 51)
    {
        if (VersionAtMost(ownVersion, "0.90.1.B"))
            for (const char* gain : {"FX1_Compressor_InputGain", "FX2_Compressor_InputGain", "FX3_Compressor_InputGain"})
            {
                float& value = preset.mParameters[gain];
                // Stretches the range around 0.5, which stays put: 0.25 and below become 0, 0.75
                // and above become 1. The step is not repeatable, as 0.6 becomes 0.7 and a second
                // run on that gives 0.9.
                value = std::clamp(2.0f * value - 0.5f, 0.0f, 1.0f);
            }
        if (VersionAtMost(ownVersion, "0.90.5.B"))
        {
            float& depth = preset.mParameters["Vibrato_Depth"];
            const float v = depth;
            // Two mirrored exponential halves that meet at 0 for v = 0.5, followed by a logarithm.
            // The ends are kept and the middle rises: 0 stays about 0, 0.5 becomes about 0.894 and
            // 1 stays about 1. The added 1 keeps the logarithm's argument near 1 at the lower end,
            // where j reaches about 332.07.
            const float j = v > 0.5f ? (std::exp((2.0f * v - 1.0f) * -3.5f) - 1.0f) * 342.41077f
                                     : (std::exp((1.0f - 2.0f * v) * -3.5f) - 1.0f) * -342.41077f;
            depth = std::log(332.07083f - j + 1.0f) * 0.15384616f;
        }
    }

    if ((ownKey == kContainerKeySecondGeneration || ownKey == kContainerKeyFirstGeneration)
        && VersionBelow(ownVersion, "4.90.0"))
    {
        // Renames "Macro1" to "__Macro1" and "Macro1_Name" to "__Macro1_Name". Later slot passes
        // find the old names gone and do nothing here.
        for (const auto& macro : MacroNames())
        {
            if (auto found = preset.mParameters.find(macro); found != preset.mParameters.end())
            {
                // Copied out before the erase, which makes the iterator invalid.
                const float value = found->second;
                preset.mParameters.erase(found);
                preset.mParameters["__" + macro] = value;
            }
            if (auto found = preset.mStringParameters.find(macro + "_Name"); found != preset.mStringParameters.end())
            {
                std::string value = std::move(found->second);
                preset.mStringParameters.erase(found);
                preset.mStringParameters["__" + macro + "_Name"] = std::move(value);
            }
        }
    }

    if (ownKey == kContainerKeySecondGeneration && slot == 0 && preset.mId.mMode == eMode_Multi
        && !preset.mId.IsTwoPartPreset())
    {
        CLog::Log("common", kLogNotice, "Remove macros on slot 0 on patchery single preset");
        preset.RemoveMacroMappings();
    }

    // Repairs and rebase exclude each other: a factory preset never has its mapping entries
    // rebased here.
    if (preset.mId.mIsFactory)
        FactoryRepairs(preset).Apply(slotKey);
    else if (rebaseMappings)
    {
        struct Rebase
        {
            std::uint32_t mKey;
            std::string_view mVersion;
            std::uint32_t mLow;
            std::uint32_t mHigh;
        };
        // Each row holds a key, the last version that stored absolute indices, and the inclusive
        // index range. For key 4, index 1006 becomes 1006 - 1004 = 2 with the relative bit set.
        constexpr Rebase kRebases[] = {
            {38, "2.1.1.B", 369, 386}, {4, "3.5.1.B", 1004, 1009}, {11, "2.5.1.B", 108, 132}, {27, "1.5.1.B", 254, 256}};
        for (const auto& rebase : kRebases)
            if (ownKey == rebase.mKey && VersionAtMost(ownVersion, rebase.mVersion))
                preset.RebaseMappedIndices(rebase.mLow, rebase.mHigh);
    }

    // From here the slot's own key and version decide, and the prefix limits the change to that
    // slot's macros.
    switch (slotKey)
    {
    case 15:
        if (VersionAtMost(slotVersion, "2.8.0.B"))
            preset.RemapMacroMappings(prefix, "Macro3", {10514}, 0);
        break;
    case 25:
        if (VersionAtMost(slotVersion, "1.8.0.B"))
            preset.RemapMacroMappings(prefix, "Macro1", {11390}, 0);
        break;
    case 35:
        if (VersionAtMost(slotVersion, "1.4.0.B"))
        {
            std::vector<std::uint32_t> old;
            // Gives 10448, 10466 and so on up to 10862. The spacing of 18 survives the move to
            // base 6: 10448 becomes 6 and 10466 becomes 24.
            for (std::uint32_t k = 0; k < 24; ++k)
                old.push_back(10448 + 18 * k);
            preset.RemapMacroMappings(prefix, "Macro3", old, 6);
        }
        break;
    case 36:
        if (VersionAtMost(slotVersion, "1.4.0.B"))
            preset.RemapMacroMappings(prefix, "Macro4", {11030, 11031, 11032, 11033}, 20);
        break;
    case 52:
        if (VersionAtMost(slotVersion, "1.1.1.B"))
        {
            // Offsets from the first index are kept, so these become 0, 1 and 13.
            preset.RemapMacroMappings(prefix, "Macro1", {10566, 10567, 10579}, 0);
            std::vector<std::uint32_t> old;
            // Builds twelve groups of three, 9 apart. With base 22, 10444 becomes 22, 10453
            // becomes 31 and the last, 10545, becomes 123.
            for (std::uint32_t k = 0; k < 12; ++k)
                for (std::uint32_t offset : {10444u, 10445u, 10446u})
                    old.push_back(offset + 9 * k);
            preset.RemapMacroMappings(prefix, "Macro4", old, 22);
        }
        break;
    case 68:
        if (VersionAtMost(slotVersion, "0.90.0.B"))
            for (const auto& macro : MacroNames())
                preset.ShiftMacroMappings(prefix, macro, {92, 136, 269, 402}, {2, 1, 1, 1});
        // Thresholds apply to the index as shifted so far: 133 becomes 135 and stops short of 136,
        // while 134 becomes 136 and then 137.
        break;
    case 75:
        if (VersionAtMost(slotVersion, "0.90.1.2234"))
            for (const auto& macro : MacroNames())
                preset.ShiftMacroMappings(prefix, macro, {91}, {5});
        break;
    default:
        break;
    }

    // One container generation saved this effect's dry/wet at half its value.
    if (ownKey == kContainerKeySecondGeneration && preset.mId.mMode == eMode_Multi
        && CompareVersionNumbers(slotVersion, "5.4.1.B") >= 0 && VersionAtMost(slotVersion, "5.4.3.B"))
    {
        for (const auto& [selectorName, dryWetName] : {std::pair{"FX1_SELECTOR", "FX1_Dry_Wet"},
                                                       std::pair{"FX2_SELECTOR", "FX2_Dry_Wet"}})
        {
            const auto selector = preset.mParameters.find(selectorName);
            const auto dryWet = preset.mParameters.find(dryWetName);
            if (selector == preset.mParameters.end() || dryWet == preset.mParameters.end())
                continue;
            // Splits 0 to 1 into 13 choices, with 1.0 clamped to the last one, 12. A selector of
            // 0.7 gives 9.1 and so choice 9. NaN would pass through the clamp, and converting it
            // to int is undefined, so it is mapped to 0 first.
            const float scaled = std::isnan(selector->second) ? 0.0f : std::clamp(selector->second * 13.0f, 0.0f, 12.0f);
            // Doubled and capped: 0.3 becomes 0.6, and 0.7 becomes 1.
            if (static_cast<int>(scaled) == 9)
                dryWet->second = std::min(2.0f * dryWet->second, 1.0f);
        }
    }
    return true;
}

} // namespace

// Works directly on the record, without the copy Normalise makes, and includes the mapping rebase
// whichever slot is given.
bool PresetData::NormaliseSlot(std::uint32_t slot)
{
    return NormaliseSlotOf(*this, slot, true);
}

void PresetData::RebaseMappedIndices(std::uint32_t low, std::uint32_t high)
{
    for (auto& [name, value] : mStringParameters)
    {
        if (!HasNamePrefix(name, kMappingEntryPrefix))
            continue;
        const auto index = ReadMappingValue(value);
        if (!index || *index == kNoMappingTarget)
            continue; // too short to hold an index, or maps nothing
        // As unsigned, a negative index becomes a very large number and lies above the ranges used
        // here.
        const auto unsignedIndex = static_cast<std::uint32_t>(*index);
        if (unsignedIndex >= low && unsignedIndex <= high)
            value = MakeMappingValue(static_cast<std::int32_t>((unsignedIndex - low) | kRelativeMappingBit));
    }
}

void PresetData::RemapMacroMappings(const std::string& slotPrefix, const std::string& macroName,
                                    const std::vector<std::uint32_t>& oldIndices, std::int32_t newBase)
{
    // The first old index is the reference for the new numbers below, so the list must not be
    // empty.
    if (oldIndices.empty())
        return;
    ForEachMacroMapping(mStringParameters, slotPrefix, macroName, [&](std::string& value, std::uint32_t target) {
        // Only relative entries match: the old index is compared with the relative bit added, so a
        // target without that bit is left alone.
        const auto old = std::ranges::find_if(oldIndices, [target](std::uint32_t candidate) {
            return (candidate | kRelativeMappingBit) == target;
        });
        if (old == oldIndices.end())
            return;
        // Keeps the distance to the first old index, which makes the order of the list matter:
        // with base 20, 11032 becomes 20 + 11032 - 11030 = 22.
        const std::uint32_t remapped = static_cast<std::uint32_t>(newBase) + *old - oldIndices.front();
        value = MakeMappingValue(static_cast<std::int32_t>(remapped | kRelativeMappingBit));
    });
}

void PresetData::ShiftMacroMappings(const std::string& slotPrefix, const std::string& macroName,
                                    const std::vector<std::uint32_t>& thresholds, const std::vector<std::int32_t>& deltas)
{
    // Each threshold needs its own delta; lists of different lengths change nothing.
    if (thresholds.empty() || thresholds.size() != deltas.size())
        return;
    ForEachMacroMapping(mStringParameters, slotPrefix, macroName, [&](std::string& value, std::uint32_t original) {
        std::uint32_t shifted = original;
        // Shifts add up, because each threshold is compared with the running result. Reordering
        // the list can therefore change the outcome. A negative delta works as a subtraction
        // through unsigned wraparound.
        for (std::size_t j = 0; j < thresholds.size(); ++j)
            if (shifted >= thresholds[j])
                shifted += static_cast<std::uint32_t>(deltas[j]);
        const auto result = static_cast<std::int32_t>(shifted);
        // An unchanged entry keeps its text as stored, and a shift that lands on the value for no
        // target is not written.
        if (shifted != original && result != kNoMappingTarget)
            value = MakeMappingValue(result);
    });
}

// Prepares the ids for a copy of one slot and takes over the child lists; it copies no parameter
// values itself. A slot above 0 replaces one child's id, while slot 0 replaces the preset's own id
// and may resize its children.
PresetData PresetData::CopySlotFrom(const PresetDataId& slotId, const PresetData& source, std::uint32_t slot,
                                    std::uint32_t instrumentKey)
{
    PresetData copy(source.mId);
    copy.mChildren = source.mChildren;
    copy.mSlotChildren = source.mSlotChildren;

    if (slot > 0)
    {
        // A single preset has no container around its slots, so the copy gets one: the slot's id
        // with the second-generation container key, still in single mode.
        if (source.mId.mMode == eMode_Single)
        {
            copy.mId = slotId;
            copy.mId.mInstrumentKey = kContainerKeySecondGeneration;
            copy.mId.mMode = eMode_Single;
        }
        // Throws if the source has no such child, also when it is a single preset.
        copy.mChildren.at(slot - 1) = slotId;
    }
    else
    {
        copy.mId = slotId;
        copy.mId.mInstrumentKey = instrumentKey;
        // Must come before the mode test below, so that this key has its children sized whatever
        // mode the slot id carried.
        if (instrumentKey == 26)
            copy.mId.mMode = eMode_Multi;
        const std::uint32_t slotCount = GetContainerSlotCount(instrumentKey);
        if (slotCount != 0 && copy.mId.mMode == eMode_Multi)
        {
            // Cuts surplus children or adds default ones until the count fits the container.
            copy.mChildren.resize(slotCount);
            // In other containers each child takes the container's own key in single mode. The
            // second generation is left out, so its children keep the ids they had.
            if (instrumentKey != kContainerKeySecondGeneration)
                for (auto& child : copy.mChildren)
                {
                    child.mMode = eMode_Single;
                    child.mInstrumentKey = copy.mId.mInstrumentKey;
                }
        }
    }
    // The copy is saved as a preset of its own, not as the converted one it came from.
    copy.mId.mConvertedToMulti = false;
    copy.mId.mConvertedPartsToMulti = false;
    return copy;
}

} // namespace Corvell::JuceCorvellLib
