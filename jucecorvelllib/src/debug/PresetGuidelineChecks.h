#pragma once

/** The house rules of the sibling instruments' presets: an LFO routed to the filter, a sustain
    pedal that is on, an equalizer that starts neutral, an assigned modulation wheel, a
    polyphony that fits the unison. Each rule belongs to one instrument key and leaves other
    presets alone.
    @code
    bool needsSave = false;
    RunGuidelineChecks(errors, warnings, preset, needsSave);
    @endcode
    Rules report guidelines into the warnings report and failures into the errors report. Many
    repair the preset in memory, log the repair under "common" and set `needsSave`; parameters
    a rule reads and the preset lacks are added with 0.
*/

#include "jucecorvelllib/src/Preset/PresetValidationReport.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

/** Every rule, in a fixed order, on one preset. */
void RunGuidelineChecks(PresetValidationReport& errors, PresetValidationReport& warnings, PresetData& preset,
                        bool& needsSave);

/** Key 51: mod wheel, both FX slots, polyphony against unison. */
void CheckPolyphonyAndFx(PresetValidationReport& errors, PresetValidationReport& warnings, PresetData& preset);

/** Key 3: the LFO routed to the cutoff in the modulation matrix. */
void CheckFirModulation(PresetValidationReport& warnings, PresetData& preset, bool& needsSave);
/** Key 8: the LFO routed to the filter, an oscillator or the matrix. */
void CheckElmModulation(PresetValidationReport& errors, PresetValidationReport& warnings, PresetData& preset,
                        bool& needsSave);
/** Key 6: the LFO on the first matrix line in synth mode. */
void CheckHazelModulation(PresetValidationReport& warnings, PresetData& preset, bool& needsSave);
/** Key 4: sustain time with the pedal, a chorus depth. */
void CheckJuniperSustainAndChorus(PresetValidationReport& warnings, PresetData& preset, bool& needsSave);
/** Key 5: some envelope amount. */
void CheckEnvelopeAmounts(PresetValidationReport& warnings, PresetData& preset);
/** Key 13: envelopes on the filter and the second VCA, an LFO on the cutoff. */
void CheckCedarModulation(PresetValidationReport& errors, PresetValidationReport& warnings, PresetData& preset,
                          bool& needsSave);
/** Key 26: no more voices than Patchery has faders. */
void CheckLarchVoiceSlots(PresetValidationReport& warnings, PresetData& preset);
/** Key 25: macro names left at their defaults. */
void CheckDefaultMacroNames(PresetValidationReport& warnings, PresetData& preset);
/** Key 28: shelves active and band Q at its default. */
void CheckPianoEqualizer(PresetValidationReport& warnings, PresetData& preset, bool& needsSave);

/** Whether `value` is exactly one of the five. */
bool IsOneOfFiveValues(float value, const std::array<float, 5>& values) noexcept;

} // namespace Corvell::JuceCorvellLib
