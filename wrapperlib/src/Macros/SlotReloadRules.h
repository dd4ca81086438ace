#pragma once

/** The decisions of slot loading after a preset that depend only on the preset record: which
    slots are reloaded, which of their mappings are replaced by the configuration's defaults,
    the conversions of targets saved by older versions, and the formulas of default ranges.
    @code
    const SlotReloadPlan plan = PlanSlotReload(preset, part, partEmpty, presets);
    for (int slot : plan.slots) ...
    @endcode
*/

#include "jucecorvelllib/src/Preset/PresetData.h"

#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

class IMappingPresetManager;

/** The value of a range formula with "_CUR_" = `current`; `fallback` for an empty text, -1
    (logged as "Invalid formula ...") for a text that is no expression. */
float EvaluateMappingFormula(const std::string& formula, float fallback, float current);

/** Which legacy target conversions apply when slot `slot` of `preset` is loaded. */
struct LegacyMappingFlags
{
    bool old520 = false;      ///< targets saved with 60000 ids per slot
    bool old520Key22 = false; ///< macro ids of instrument 22 before 5.2.0
    bool old585 = false;      ///< internal macro ids before 5.8.5
};

LegacyMappingFlags GetLegacyMappingFlags(const JuceCorvellLib::PresetDataId& preset, int slot);

/** A slot-0 target of a preset older than 5.2.0 in today's id space (bit 31 kept). */
int ConvertPre520MappingTarget(int target) noexcept;

/** A slot-0 target naming ids 1180 to 1183 of a part running instrument 22, as presets
    older than 5.2.0 saved its macros, turned into that part's "__Macro1" and the three
    after it. Any other target, or an instrument without "__Macro1", comes back unchanged. */
int ConvertPre520Key22MacroTarget(const JuceCorvellLib::PresetDataId& preset, int target) noexcept;

/** A slot-0 target naming internal ids 142 to 145 of a part whose instrument kept its macros
    there before 5.8.5, turned into that part's "__Macro1" and the three after it. Any other
    target, or an instrument without "__Macro1", comes back unchanged. */
int ConvertPre585InternalMacroTarget(const JuceCorvellLib::PresetDataId& preset, int target) noexcept;

/** What the mapping manager knows of a slot when deciding its reload. */
struct SlotReloadFacts
{
    bool hasMacroMappings = false;
    bool hasHardwareMappings = false;
    bool hardwareMappingChanged = false; ///< "HardwareMappingChanged" above 0
};

struct SlotReloadDecision
{
    bool loadMappings = false; ///< hardware and mirrored mappings from the defaults
    bool loadMacros = false;   ///< macro mappings from the default macros
};

SlotReloadDecision DecideSlotReload(const JuceCorvellLib::PresetDataId& preset, int part, int slot, const SlotReloadFacts& facts);

/** The slots reloaded after a load of `part` (0: the whole preset or a restored state), in
    order, and the tab selected. */
struct SlotReloadPlan
{
    std::vector<int> slots;
    int currentSlot = -1; ///< -1: the selected tab stays
};

/** `partEmpty`: the part's child preset holds no instrument. */
SlotReloadPlan PlanSlotReload(const JuceCorvellLib::PresetDataId& preset, int part, bool partEmpty,
                              IMappingPresetManager* presets);

/** Whether the main slot's macros get default targets in the parts after the load. */
bool ShouldGenerateDefaultMacros(const JuceCorvellLib::PresetDataId& preset, int part, bool partEmpty, bool macrosTouched) noexcept;

} // namespace Corvell::WrapperLib
