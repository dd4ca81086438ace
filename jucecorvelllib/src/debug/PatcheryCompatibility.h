#pragma once

/** What keeps a preset from working inside Patchery, the multi-instrument host (key 60, two
    parts, four macros): macro ranges outside 0 to 1, parts switched off, macros left mapped on
    the main slot, named macros without a parameter, an organ FX in the fifth slot, string
    sections at volume 0.
    @code
    PatcheryCompatibility check{preset, warnings, path};
    check.CheckMacroSlots(0);
    CheckTessaroFxOrder(errors, warnings, preset, needsSave);
    @endcode
    Float parameters are either looked up (a missing one is skipped) or read: a missing one is
    added to the preset with 0, so later issue copies and saves carry it. Repairs change only
    the preset in memory and set `needsSave`; nothing is thrown for content.
*/

#include "jucecorvelllib/src/Preset/PresetValidationReport.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The float parameter's value; a parameter the preset lacks is added with 0. */
float ReadFloatParameter(PresetData& preset, const std::string& name);

/** A data parameter's bytes up to the first zero byte; "" when the preset lacks it. */
std::string GetDataParameterText(const PresetData& preset, const std::string& name);

/** Whether a macro mapping entry exists and maps a parameter (its first four bytes, as a
    little-endian signed integer, are not -1). */
bool IsMappedEntry(const PresetData& preset, const std::string& name);

/** The macro and part checks of one preset into one report. */
class PatcheryCompatibility
{
public:
    PatcheryCompatibility(const PresetData& preset, PresetValidationReport& report, std::string path)
        : mPreset(preset), mReport(report), mPath(std::move(path))
    {
    }

    /** Range of every present mapping entry of slot 0 (main), 1 or 2 (code 12). */
    void CheckMacroSlots(int slot);
    /** A range value outside 0 to 1, beyond a tolerance of 0.00001 (code 12). */
    void CheckMacroRange(const std::string& name);
    /** Part 1 or 2 switched off (code 14). */
    void CheckPartOn(int part);
    /** A mapping left on the main slot of a container that is not a two-part preset (code 13). */
    void CheckMainSlotMacros();

private:
    const PresetData& mPreset;
    PresetValidationReport& mReport;
    std::string mPath;
};

/** A named macro of a container preset without any assigned parameter (guideline). */
void CheckPatcheryMacroNames(PresetValidationReport& warnings, const PresetData& preset);

/** One effect of the organ (key 14) with the value its slot selector holds for it. */
struct TessaroFx
{
    std::string_view mOnOffParameter;
    float mSelectorValue;
};

inline constexpr std::array<TessaroFx, 5> kTessaroFxTable{{
    {"Flanger On/Off", 0.0f},
    {"Phaser On/Off", 0.25f},
    {"Chorus On/Off", 0.5f},
    {"Delay On/Off", 0.75f},
    {"Overdrive On/Off", 1.0f},
}};

/** The organ's five FX slots "FX 1" to "FX 5" of one preset. */
class TessaroFxSlots
{
public:
    TessaroFxSlots(PresetData& preset, PresetValidationReport& report) : mPreset(preset), mReport(report) {}

    /** The on/off parameter names of the switched-on effects, slot by slot. */
    std::vector<std::string> ListActiveFx();
    /** Whether the slot's effect is on; a selector value of no effect records code 41. */
    bool IsSlotActive(int slot);

private:
    const TessaroFx* FindSlotFx(int slot);

    PresetData& mPreset;
    PresetValidationReport& mReport;
};

/** Moves the organ's effects out of the fifth slot, which Patchery does not reach. */
void CheckTessaroFxOrder(PresetValidationReport& errors, PresetValidationReport& warnings, PresetData& preset,
                         bool& needsSave);

/** The string machine (key 12): an active section at volume 0 is switched off and given 0.5. */
void CheckStringMachineVolumes(PresetValidationReport& warnings, PresetData& preset, bool& needsSave);

/** The string machine's level parameters of both sections. */
inline constexpr std::string_view kStringMachineBassLevels[] = {"Contrabass", "Cello"};
inline constexpr std::string_view kStringMachineUpperLevels[] = {"Violin", "Viola", "Trumpet", "Choir", "Horn"};

} // namespace Corvell::JuceCorvellLib
