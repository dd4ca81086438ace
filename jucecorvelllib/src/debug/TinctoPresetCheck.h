#pragma once

/** The content rules of the synthesizer Tincto (key 22): two to eight highlighted parameters,
    a modulation wheel that modulates something, every macro used as a source, both FX slots
    filled. A modulation source is a normalized choice among a list that grew with the
    instrument's versions, so the preset's version string says where the wheel and the macros
    sit in it.
    @code
    CheckTinctoPreset(errors, warnings, preset);
    @endcode
    The check changes nothing in the preset.
*/

#include "jucecorvelllib/src/Preset/PresetValidationReport.h"

#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** Where the version's source list puts the wheel and the first of the four macros. */
struct TinctoSourceLayout
{
    std::string_view mFromVersion; ///< compared as a byte string, not as version numbers
    int mSourceCount;
    int mModWheelSource;
    int mFirstMacroSource;
};

inline constexpr TinctoSourceLayout kTinctoSourceLayouts[] = {
    {"", 26, 18, 12},
    {"1.2", 27, 18, 12},
    {"2.81.1", 29, 20, 14},
    {"3.1.2", 31, 22, 16},
};

/** The layout of the last row whose version is not above `version` (byte-wise). */
const TinctoSourceLayout& GetTinctoSourceLayout(std::string_view version) noexcept;

/** The source index of a normalized value: truncate(count × value), kept inside the list. */
int GetTinctoSourceIndex(const TinctoSourceLayout& layout, float value) noexcept;

void CheckTinctoPreset(PresetValidationReport& errors, PresetValidationReport& warnings, const PresetData& preset);

} // namespace Corvell::JuceCorvellLib
