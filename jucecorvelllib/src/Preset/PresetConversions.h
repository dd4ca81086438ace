#pragma once

/** Moving presets into and out of the numbered slots of container presets.

    The operations themselves are members of PresetData (ConvertPresetToPatcherySlot,
    ConvertPatcherySlotToPluginSingle, ReplacePatcherySlotWithPluginSingle, RemoveSlot,
    ConvertPresetChildXToChildY); each changes the record in place and returns true, or logs one
    line in category "preset" and returns false with the record unchanged.
    @code
    PresetData multi = single;
    if (multi.ConvertPresetToPatcherySlot(2, eMode_Multi))
        multi.ConvertPatcherySlotToPluginSingle(2, false); // back to the single preset
    @endcode
*/

#include <cstdint>
#include <string>

#include "jucecorvelllib/src/Preset/PresetMappingValue.h"
#include "jucecorvelllib/src/Preset/PresetPartNames.h"

namespace Corvell::JuceCorvellLib
{

/** Hardware mappings of slot 2 are stored shifted by this much inside a container. */
inline constexpr std::int32_t kSlot2HardwareMappingShift = 20;

/** The version text a key-60 container gets: the catalogue's generation of key 60 in decimal. */
std::string GetPatcheryContainerVersion();

} // namespace Corvell::JuceCorvellLib
