#pragma once

/** Clean-ups that rewrite a preset record in place without changing its slot structure.

    The operations are members of PresetData (RemoveParameters, RemoveMacrosParameters,
    RemoveMacroMappings, ResetMacroNames, RemoveReservedStateParams,
    SetFxSelectorsFromFirstChild, ComputeInstrumentVariation) and of PresetDataId
    (FilterCharacteristics, FixTypeFromSubtype, UpdateTypesFromLegacy). This header holds the
    names of the macro system they work on.
    @code
    const auto names = BuildMacroParameterNames("_Slot1_", 2); // macro 3 of slot 1
    record.RemoveParameters(names.mFloatNames, names.mTextNames);
    @endcode
*/

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

inline constexpr std::uint32_t kMacroCount = 4;
inline constexpr std::uint32_t kMacroDestinationCount = 36;
inline constexpr std::uint32_t kMacroEnvelopePointCount = 32;
inline constexpr std::uint32_t kHardwareControlCount = 20;

/** Default display names of macros 1 to 4. */
inline constexpr std::array<std::string_view, kMacroCount> kDefaultMacroNames{"Brightness", "Timbre", "Time",
                                                                              "Movement"};

/** Text parameters whose names hold this marker anywhere are reserved state entries. */
inline constexpr std::string_view kReservedStateMarker = "__STATE__RESERVED__";

/** The effect selectors of a container and the step of their 13-entry lists. */
inline constexpr std::string_view kFx1SelectorName = "FX1_SELECTOR";
inline constexpr std::string_view kFx2SelectorName = "FX2_SELECTOR";
inline constexpr float kFxSelectorStep = 0.083333336f; // 1/12 in single precision

/** The parameter names of the macro system under one part prefix. */
struct MacroParameterNames
{
    std::vector<std::string> mFloatNames;
    std::vector<std::string> mTextNames;
};

/** Every macro name under the prefix: all four macros and the 20 hardware and mapping entries
    without an index, only macro index + 1 (no mapping entries) with an index of 0 to 3.
    An index above 3 gives no names. */
MacroParameterNames BuildMacroParameterNames(std::string_view prefix, std::optional<std::uint32_t> macroIndex);

} // namespace Corvell::JuceCorvellLib
