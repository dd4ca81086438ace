#pragma once

/** How the sound-design utilities compare a preset's parameter value with a threshold, and the
    rows they find.
    @code
    if (MatchesParameterComparison(kParameterAtLeast, value, 0.5f))
        matches.push_back({row, value});
    const std::string csv = FormatParameterMatchesCsv(matches);
    @endcode
*/

#include "jucecorvelllib/src/PresetBrowser/BrowserPresetRecord.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The comparison codes of the parameter filter; any other code matches nothing. */
enum ParameterComparison : int
{
    kParameterEqual = 0,
    kParameterAtMost = 1,
    kParameterAtLeast = 2,
    kParameterBelow = 3,
    kParameterAbove = 4,
    kParameterNotEqual = 5,
};

/** A result-list row found by the parameter filter, with the value that matched. */
struct ParameterMatch
{
    BrowserPresetRecord mRow;
    float mValue = 0.0f;
};

/** Whether `value` compares true with `threshold` by `comparison`. */
bool MatchesParameterComparison(int comparison, float value, float threshold) noexcept;

/** The code of an operator typed in the utilities tab ("==", "<=", ">=", "<", ">", "!=");
    empty for any other text, the setting operators "=" and "New" included. */
std::optional<int> FindParameterComparison(std::string_view operatorText) noexcept;

/** The value of a text that reads whole as a float (IsFloatString); empty otherwise. */
std::optional<float> ReadParameterValue(const std::string& text);

/** "Preset,Value" and one line per match: the preset's file (quoted as CSV quotes it) and the
    value with up to six significant digits (0.5, 1, 0.333333, -0.25); lines end with "\n". */
std::string FormatParameterMatchesCsv(const std::vector<ParameterMatch>& matches);

} // namespace Corvell::JuceCorvellLib
