/*
 * Checks a preset against rules specific to its instrument and repairs some findings in memory.
 * RunGuidelineChecks calls the checks in a fixed order on one shared preset; those defined here
 * return early for a foreign instrument key, except the mod wheel and stereo pan helpers, which
 * rely on their callers for that. Advice goes to the warnings report and failed requirements to
 * the errors report. A repair writes straight into the preset's parameters and sets needsSave, so
 * whatever reads the preset later sees the new values.
 */
#include "jucecorvelllib/src/debug/PresetGuidelineChecks.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/FloatToString.h"
#include "jucecorvelllib/src/debug/PatcheryCompatibility.h"
#include "jucecorvelllib/src/debug/TinctoPresetCheck.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr std::string_view kLogCategory = "common";

// Normalized choice values as the instruments store them; compared bit for bit.
constexpr float kFirLfoInput = 0.53333336f;    // nearest 8/15
constexpr float kFirCutoffOutput = 0.31428573f; // nearest 11/35
constexpr float kFirFreeInput = 0.8000001f;     // one step above the float nearest 0.8
constexpr float kElmLfoSource = 0.875f;
constexpr float kElmOtherLfoSource = 1.0f;
constexpr float kElmFilterDestination = 0.30769232f; // nearest 4/13
constexpr float kCedarSourceStep = 0.037037037f;     // nearest 1/27
constexpr float kCedarFilterFrequency = 0.14893617f; // nearest 7/47
constexpr float kCedarFilterResonance = 0.17021276f; // nearest 8/47
constexpr float kCedarVca2 = 0.21276595f;            // only compared within the tolerance
constexpr float kCedarDecay = 0.41269842f;           // nearest 26/63
// Used where a destination is compared by distance; the test for an envelope on the filter
// compares the same kind of value exactly.
constexpr float kCedarTolerance = 0.00001f;
constexpr float kStereoPanModule = 0.6f;
constexpr int kCedarModSlots = 40;
constexpr std::size_t kLarchVoiceSlots = 10;
constexpr std::size_t kLarchFaders = 8;

bool IsTemplate(const PresetData& preset) { return preset.mId.mType == "Template"; }
bool IsDefault(const PresetData& preset) { return preset.mId.mName == "Default"; }

// Writes a log line and nothing else: the caller changes the parameters and sets needsSave itself.
void LogModified(const std::string& word, const PresetData& preset, const std::string& suffix = " (modified)")
{
    CLog::Log(kLogCategory, kLogWarning, "[" + word + "] " + preset.mId.mName + suffix);
}

// Adds a missing parameter with 0, so a check that merely warns can still change the preset. In
// the tests below a missing parameter therefore behaves like a stored 0, and short-circuited
// conditions decide which names get added.
float Read(PresetData& preset, const std::string& name) { return ReadFloatParameter(preset, name); }

void Set(PresetData& preset, const std::string& name, float value) { preset.mParameters[name] = value; }

void CheckModWheel(PresetValidationReport& warnings, PresetData& preset)
{
    const float wheel = Read(preset, "VST3_CtrlModWheel");
    if (wheel != 0.0f)
        warnings.AddGuideline(preset, "Mod Wheel activated " + Utils::FloatToString(wheel, 6));
}

// A value scaled to a count, truncated and kept inside [0, last]; a non-finite value counts as 0.
int ScaledIndex(float value, float scale, int last)
{
    // The float is clamped before the cast because converting a float outside int's range is
    // undefined. With scale 8 and last 7, 0.5 gives 4, 1.0 gives 8 and is cut to 7, and a negative
    // value ends at 0.
    const float scaled = value * scale;
    if (!std::isfinite(scaled))
        return 0;
    return std::clamp(static_cast<int>(std::clamp(scaled, -1.0f, static_cast<float>(last) + 1.0f)), 0, last);
}

std::array<float, 5> CedarSources(int first)
{
    // Source n is stored as n/27, so first = 10 gives 11/27 to 15/27. The values are compared
    // exactly, and a product with the step can differ in its last bit from a division by 27, so
    // keep the multiplication.
    std::array<float, 5> values{};
    for (int i = 0; i < 5; ++i)
        values[static_cast<std::size_t>(i)] = static_cast<float>(first + i + 1) * kCedarSourceStep;
    return values;
}

std::string CedarSlot(int slot, std::string_view field)
{
    return "Voice1_ModSlot" + std::to_string(slot) + std::string(field);
}

void CheckStereoPan(PresetValidationReport& warnings, PresetData& preset)
{
    // One pedal with the pan module is enough. The search stops there, so lower pedals are neither
    // read nor added.
    for (int pedal = 4; pedal >= 1; --pedal)
        if (Read(preset, "Stavrok_Pedal" + std::to_string(pedal) + "_ModuleType") == kStereoPanModule)
            return;
    warnings.AddGuideline(preset, "No Stereo Pan defined as FW (needed for macro Movement");
}
} // namespace

bool IsOneOfFiveValues(float value, const std::array<float, 5>& values) noexcept
{
    // Exact comparison: a value one rounding step away does not match, and neither does NaN.
    return std::find(values.begin(), values.end(), value) != values.end();
}

void RunGuidelineChecks(PresetValidationReport& errors, PresetValidationReport& warnings, PresetData& preset,
                        bool& needsSave)
{
    const std::uint32_t key = preset.mId.mInstrumentKey;
    CheckTessaroFxOrder(errors, warnings, preset, needsSave);
    CheckStringMachineVolumes(warnings, preset, needsSave);
    CheckFirModulation(warnings, preset, needsSave);
    // The checks for keys 3, 4, 5 and 6 call CheckModWheel themselves; adding those keys here
    // would give the warning twice.
    if (key == 7 && !IsTemplate(preset))
        CheckModWheel(warnings, preset);
    CheckElmModulation(errors, warnings, preset, needsSave);
    CheckHazelModulation(warnings, preset, needsSave);
    CheckJuniperSustainAndChorus(warnings, preset, needsSave);
    CheckEnvelopeAmounts(warnings, preset);
    CheckCedarModulation(errors, warnings, preset, needsSave);
    CheckLarchVoiceSlots(warnings, preset);
    CheckDefaultMacroNames(warnings, preset);
    CheckPianoEqualizer(warnings, preset, needsSave);
    // CheckStereoPan does not look at the key, so the test has to stay here.
    if (key == 59)
        CheckStereoPan(warnings, preset);
    CheckPatcheryMacroNames(warnings, preset);
    CheckTinctoPreset(errors, warnings, preset);
    CheckPolyphonyAndFx(errors, warnings, preset);
}

void CheckFirModulation(PresetValidationReport& warnings, PresetData& preset, bool& needsSave)
{
    if (preset.mId.mInstrumentKey != 3 || IsTemplate(preset))
        return;
    const auto slotName = [](int slot, std::string_view field)
    { return "MODULATION0" + std::to_string(slot) + std::string(field); };
    bool routed = false;
    std::optional<int> freeSlot;
    // All eight slots are visited without an early exit, and a later free slot replaces an earlier
    // one: with 2 and 6 free, 6 is used. A slot is free when its input holds kFirFreeInput; a
    // missing input reads as 0 and is not free.
    for (int slot = 1; slot <= 8; ++slot)
    {
        const float input = Read(preset, slotName(slot, "_INPUT"));
        if (input == kFirLfoInput && Read(preset, slotName(slot, "_OUTPUT")) == kFirCutoffOutput)
            routed = true;
        if (input == kFirFreeInput)
            freeSlot = slot;
    }
    if (!routed)
    {
        std::string text = "LFO must be connected on CUTOFF on modulation matrix";
        if (freeSlot)
            text += " (Slot " + std::to_string(*freeSlot) + " Available)";
        warnings.AddGuideline(preset, text);
        // Without a free slot the preset keeps its matrix and gets the warning alone. Otherwise
        // the slot receives exactly the input and output the loop above looks for, so the next run
        // finds the LFO routed.
        if (freeSlot)
        {
            Set(preset, slotName(*freeSlot, "_INPUT"), kFirLfoInput);
            Set(preset, slotName(*freeSlot, "_AMOUNT"), 0.5f);
            Set(preset, slotName(*freeSlot, "_OUTPUT"), kFirCutoffOutput);
            LogModified("Fir", preset);
            needsSave = true;
        }
    }
    if (Read(preset, "TRAPPE_MODUL") == 0.0f)
        warnings.AddGuideline(preset, "Modulation Matrix OFF");
    CheckModWheel(warnings, preset);
}

void CheckElmModulation(PresetValidationReport& errors, PresetValidationReport& warnings, PresetData& preset,
                        bool& needsSave)
{
    if (preset.mId.mInstrumentKey != 8 || IsTemplate(preset))
        return;
    const auto source = [](int slot) { return "Modulation " + std::to_string(slot) + " Source"; };
    const auto anySourceIs = [&](float value)
    {
        for (int slot = 1; slot <= 8; ++slot)
            if (Read(preset, source(slot)) == value)
                return true;
        return false;
    };
    // One route is enough: a filter source other than 0, an oscillator source other than 0 whose
    // Mix is not exactly 0.5, or a matrix slot holding one of the two LFO values. A missing Mix
    // reads as 0 and so does not rule its oscillator out.
    const bool routed = Read(preset, "VCF Modulation Source") != 0.0f
                        || (Read(preset, "VCO1 Modulation Source") != 0.0f && Read(preset, "VCO1 Mix") != 0.5f)
                        || (Read(preset, "VCO2 Modulation Source") != 0.0f && Read(preset, "VCO2 Mix") != 0.5f)
                        || anySourceIs(kElmLfoSource) || anySourceIs(kElmOtherLfoSource);
    if (routed)
        return;
    warnings.AddGuideline(preset, "LFO not connected on modulation matrix / filter / vco1 / vco2");
    // Takes the first slot whose source is 0, a missing one included. The return after the repair
    // matters: without it the loop would fill the other empty slots too and then record the
    // failure below.
    for (int slot = 1; slot <= 8; ++slot)
        if (Read(preset, source(slot)) == 0.0f)
        {
            Set(preset, source(slot), kElmLfoSource);
            Set(preset, "Modulation " + std::to_string(slot) + " Amount", 0.5f);
            Set(preset, "Modulation " + std::to_string(slot) + " Destination", kElmFilterDestination);
            LogModified("Elm", preset);
            needsSave = true;
            return;
        }
    errors.AddGuidelineFailure(preset, "LFO not connected - no empty slot");
}

void CheckHazelModulation(PresetValidationReport& warnings, PresetData& preset, bool& needsSave)
{
    if (preset.mId.mInstrumentKey != 6 || IsTemplate(preset))
        return;
    // Nothing is done when SYNTH_MODE is 0. The 64 written to the matrix line is not 0, so a
    // repaired preset passes the next time.
    if (Read(preset, "SYNTH_MODE") != 0.0f && Read(preset, "MATRIX_LINE_1") == 0.0f)
    {
        warnings.AddGuideline(preset, "LFO not connected");
        Set(preset, "MATRIX_LINE_1", 64.0f);
        Set(preset, "MATRIX_AMOUNT1", 0.0f);
        LogModified("Hazel", preset);
        needsSave = true;
    }
    CheckModWheel(warnings, preset);
}

void CheckJuniperSustainAndChorus(PresetValidationReport& warnings, PresetData& preset, bool& needsSave)
{
    if (preset.mId.mInstrumentKey != 4)
        return;
    // Kept in a local so that both tests below see the value from before the repair. They exclude
    // each other: a time other than 0 with the pedal off is only warned about, while a time of 0
    // is repaired by setting time and pedal to 1.
    const float sustain = Read(preset, "SUSTAIN_TIME");
    if (sustain != 0.0f && Read(preset, "PEDALE_SUSTAIN_ON") == 0.0f)
        warnings.AddGuideline(preset, "Sustain Time defined but Pedal not activated");
    if (sustain == 0.0f)
    {
        warnings.AddGuideline(preset, "Sustain Time = 0, No Sustain Effect");
        LogModified("Juniper", preset);
        Set(preset, "SUSTAIN_TIME", 1.0f);
        Set(preset, "PEDALE_SUSTAIN_ON", 1.0f);
        needsSave = true;
    }
    // All three must be 0, and missing ones count as 0. The preset's chorus settings are not
    // changed.
    if (Read(preset, "ON_CHORUS") == 0.0f && Read(preset, "TYPE_CHORUS") == 0.0f && Read(preset, "DEPTH_CHORUS") == 0.0f)
        warnings.AddGuideline(preset, "Chorus Off / Tremolo Off / Depth = 0. Set the depth to a value > 0 to improve "
                                      "efficiency into Patchery");
    CheckModWheel(warnings, preset);
}

void CheckEnvelopeAmounts(PresetValidationReport& warnings, PresetData& preset)
{
    if (preset.mId.mInstrumentKey != 5)
        return;
    bool allZero = true;
    // The first amount other than 0 settles the question, so the later names are not read.
    for (const char* name : {"AMOUNT_FM3_OSC1", "AMOUNT_FM3_OSC2", "AMOUNT_FM3_OSC3", "AMOUNT_FM2_FILTER", "AMOUNT_AM_EXP_VCA"})
        if (Read(preset, name) != 0.0f)
        {
            allZero = false;
            break;
        }
    if (allZero)
        warnings.AddGuideline(preset, "Amount ADSR empty");
    CheckModWheel(warnings, preset);
}

void CheckCedarModulation(PresetValidationReport& errors, PresetValidationReport& warnings, PresetData& preset,
                          bool& needsSave)
{
    if (preset.mId.mInstrumentKey != 13)
        return;
    // Envelope k has source (10 + k)/27 and sits at index k - 1; LFO k has (15 + k)/27. Envelope 1
    // is thus 11/27 and LFO 1 is 16/27.
    const std::array<float, 5> envelopes = CedarSources(10);
    const std::array<float, 5> lfos = CedarSources(15);
    // Hands each slot's destination and number to the test and stops at the first hit. The source
    // is read by the test itself, through sourceOf.
    const auto anySlot = [&](auto&& matches)
    {
        for (int slot = 1; slot <= kCedarModSlots; ++slot)
            if (matches(Read(preset, CedarSlot(slot, "_dest")), slot))
                return true;
        return false;
    };
    const auto sourceOf = [&](int slot) { return Read(preset, CedarSlot(slot, "_src")); };

    const bool envelopeOnFilter = anySlot(
        [&](float dest, int slot)
        {
            return (dest == kCedarFilterFrequency || dest == kCedarFilterResonance)
                   && IsOneOfFiveValues(sourceOf(slot), envelopes);
        });
    if (!envelopeOnFilter)
    {
        warnings.AddGuideline(preset, "No Envelope assigned to filter");
        // Slots and envelopes count from 1, so 0 can stand for "none found". A slot without a
        // stored source reads as 0 and counts as empty.
        int emptySlot = 0;
        for (int slot = 1; slot <= kCedarModSlots && emptySlot == 0; ++slot)
            if (sourceOf(slot) == 0.0f)
                emptySlot = slot;
        // Every input that can take an envelope.
        std::vector<float> inputs;
        // 47 values in all: 40 slot sources, the lag input, two track inputs and four LFO inputs.
        // An envelope is unused when its source value is in none of them.
        for (int slot = 1; slot <= kCedarModSlots; ++slot)
            inputs.push_back(sourceOf(slot));
        inputs.push_back(Read(preset, "Voice1_Lag_In"));
        for (int k = 1; k <= 2; ++k)
            inputs.push_back(Read(preset, "Voice1_Track" + std::to_string(k) + "_Input"));
        for (int k = 1; k <= 4; ++k)
            inputs.push_back(Read(preset, "Voice1_LFO" + std::to_string(k) + "_Input"));
        int unusedEnvelope = 0;
        for (int e = 1; e <= 5 && unusedEnvelope == 0; ++e)
            if (std::find(inputs.begin(), inputs.end(), envelopes[static_cast<std::size_t>(e - 1)]) == inputs.end())
                unusedEnvelope = e;
        // The repair needs both a slot and an envelope; if either is lacking, nothing is written
        // and the failure is recorded.
        if (emptySlot == 0 || unusedEnvelope == 0)
            errors.AddGuidelineFailure(preset, "No Env mapped on Filter Freq/Res - no Env available");
        else
        {
            LogModified("Cedar", preset,
                        " (failed). Assign unused Env " + std::to_string(unusedEnvelope)
                            + " to Filter Freq on modulation slot " + std::to_string(emptySlot));
            // The chosen envelope feeds none of the inputs collected above, so resetting its
            // stages changes no modulation found there. Source and destination get the exact
            // values the filter test accepts, which lets the preset pass on the next run.
            Set(preset, CedarSlot(emptySlot, "_src"), envelopes[static_cast<std::size_t>(unusedEnvelope - 1)]);
            Set(preset, CedarSlot(emptySlot, "_dest"), kCedarFilterFrequency);
            Set(preset, CedarSlot(emptySlot, "_amount"), 0.5f);
            const std::string env = "Voice1_Env" + std::to_string(unusedEnvelope);
            for (const char* stage : {"_Delay", "_Attack", "_Sustain", "_Release"})
                Set(preset, env + stage, 0.0f);
            Set(preset, env + "_Decay", kCedarDecay);
            Set(preset, env + "_Amp", 1.0f);
            needsSave = true;
        }
    }

    // Runs after the repair but cannot be satisfied by it: the repaired slot's destination is the
    // filter frequency, far outside the tolerance around VCA2. A miss is recorded as a failure and
    // not repaired.
    const bool envelopeOnVca2 = anySlot([&](float dest, int slot)
                                        { return std::fabs(dest - kCedarVca2) < kCedarTolerance
                                                 && IsOneOfFiveValues(sourceOf(slot), envelopes); });
    if (!envelopeOnVca2)
        errors.AddGuidelineFailure(preset, "No Env mapped on VCA2");

    // The LFO's source value must match exactly, its destination within the tolerance.
    const bool lfoOnCutoff = anySlot([&](float dest, int slot)
                                     { return IsOneOfFiveValues(sourceOf(slot), lfos)
                                              && std::fabs(dest - kCedarFilterFrequency) < kCedarTolerance; });
    if (!lfoOnCutoff)
        warnings.AddGuideline(preset, "No LFO as input of CUTOFF on modulation");
}

void CheckLarchVoiceSlots(PresetValidationReport& warnings, PresetData& preset)
{
    // A preset with a different number of children is skipped, so the loop below always sees ten
    // slots.
    if (preset.mId.mInstrumentKey != 26 || preset.mChildren.size() != kLarchVoiceSlots)
        return;
    std::size_t voices = 0;
    std::optional<std::size_t> lastEmpty;
    for (std::size_t slot = 0; slot < preset.mChildren.size(); ++slot)
    {
        if (preset.mChildren[slot].mName == "Empty")
        {
            lastEmpty = slot;
            continue;
        }
        ++voices;
        // Slots count from 0, so the first four are 0 to 3. The line is logged for each voice that
        // meets the condition: with slot 2 empty and voices in the other nine, slots 4 to 9 give
        // six lines.
        if (slot >= 4 && lastEmpty && *lastEmpty < 4)
            LogModified("Larch", preset,
                        " (failed). There is an empty slot on the 4 first slot, but more than 4 slot defined.");
    }
    if (voices > kLarchFaders)
        warnings.AddGuideline(preset, "More than 8 Voices defined, cannot access all voices level in Patchery (8 faders "
                                      "available)");
}

void CheckDefaultMacroNames(PresetValidationReport& warnings, PresetData& preset)
{
    if (preset.mId.mInstrumentKey != 25)
        return;
    // Either default name triggers the warning. The names are cut at their first zero byte, so
    // padding after the text does not prevent a match.
    if (GetDataParameterText(preset, "Macro 3 Name") == "Carr Env RM"
        || GetDataParameterText(preset, "Macro 4 Name") == "Mods Env RM")
        warnings.AddGuideline(preset, "Default Macro. Probably no real effect => please make sure the macros are well "
                                      "connected and update the name to what the macro do");
}

void CheckPianoEqualizer(PresetValidationReport& warnings, PresetData& preset, bool& needsSave)
{
    if (preset.mId.mInstrumentKey != 28)
        return;
    // Collects the changes of both loops so that the repair is logged once per preset.
    bool changed = false;
    for (const char* shelf : {"Low", "High"})
    {
        const std::string prefix = std::string("Equalizer ") + shelf + " Shelf";
        if (Read(preset, prefix + " Active") != 0.0f)
            continue;
        warnings.AddGuideline(preset, prefix + " Not Active");
        // An inactive shelf is switched on together with a gain of 0.5, the value the band check
        // below treats as neutral.
        Set(preset, prefix + " Active", 1.0f);
        Set(preset, prefix + " Gain", 0.5f);
        changed = true;
    }
    for (int band = 1; band <= 3; ++band)
    {
        const std::string prefix = "Equalizer Band " + std::to_string(band);
        // Q is reset just for bands that are neutral, by gain or by being off. A band with Gain
        // 0.7, Active 1 and Q 0.4 keeps its Q; with Gain 0.5 the same Q becomes 0.1.
        const bool neutral = Read(preset, prefix + " Gain") == 0.5f || Read(preset, prefix + " Active") == 0.0f;
        if (!neutral || Read(preset, prefix + " Q") == 0.1f)
            continue;
        warnings.AddGuideline(preset, "Bad " + prefix + " Q default value -> set to 0.1f");
        Set(preset, prefix + " Q", 0.1f);
        changed = true;
    }
    if (changed)
    {
        needsSave = true;
        LogModified("Piano", preset, " (modified).");
    }
}

void CheckPolyphonyAndFx(PresetValidationReport& errors, PresetValidationReport& warnings, PresetData& preset)
{
    if (preset.mId.mInstrumentKey != 51 || IsDefault(preset))
        return;
    bool wheel = false;
    // Amount and destination must both be set for the same n: an amount other than 0.5 and a
    // destination other than 0. A missing amount reads as 0, so then the destination alone
    // decides.
    for (int n = 5; n <= 10 && !wheel; ++n)
        wheel = Read(preset, "ModMatrixAmount_Src8_Dest" + std::to_string(n)) != 0.5f
                && Read(preset, "ModMatrixDest" + std::to_string(n)) != 0.0f;
    if (!wheel)
        errors.AddGuidelineFailure(preset, ": Modwheel is not assigned");
    // The two tests are independent, so one slot can record both failures. A slot whose parameters
    // are missing does, because both read as 0.
    for (int fx = 1; fx <= 2; ++fx)
    {
        const std::string prefix = "FX" + std::to_string(fx);
        if (Read(preset, prefix + "_ModuleType") == 0.0f)
            errors.AddGuidelineFailure(preset, ": No FX is selected on slot " + std::to_string(fx));
        if (Read(preset, prefix + "_Bypass") == 0.0f)
            errors.AddGuidelineFailure(preset, ": FX " + std::to_string(fx) + " is bypassed");
    }
    // Stored 0 to 1 values become counts from 1: UnisonNb 0.5 gives index 4 and so 5 voices, 1.0
    // gives 8. Polyphony 0.35 gives index 3 and so 4; its highest count is 10.
    const int unison = ScaledIndex(Read(preset, "UnisonNb"), 8.0f, 7) + 1;
    const int polyphony = ScaledIndex(Read(preset, "Polyphony"), 10.0f, 9) + 1;
    const bool unisonOn = Read(preset, "UnisonOn") > 0.5f;
    // With 9 or 10 neither warning below could apply, since unison is at most 8 and the second
    // test needs a polyphony of 4.
    if (polyphony > 8)
        return;
    // Compared whether or not unison is switched on. Unison 4 with polyphony 2 suggests 4 * 2 = 8.
    if (polyphony < unison)
        warnings.AddGuideline(preset, "Uni = " + std::to_string(unison) + " and poly = " + std::to_string(polyphony)
                                          + ". You should consider changing the poly to "
                                          + std::to_string(unison * polyphony));
    if (!unisonOn && polyphony == 4 && unison == 4)
        warnings.AddGuideline(preset, "Poly and unison are equal to 4. Maybe switch to 8/8 configuration");
}

} // namespace Corvell::JuceCorvellLib
