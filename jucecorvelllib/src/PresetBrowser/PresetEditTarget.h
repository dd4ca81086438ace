#pragma once

/** The presets an info-panel edit applies to: finds their keys and writes their
    characteristics (the exact set for one preset, a merge for several).
    @code
    PresetEditTarget target { &controller, {} };
    target.GetPresetKey(summary);
    target.ApplyCharacteristicsEdit(characteristics, selection);
    @endcode
*/

#include "jucecorvelllib/src/PresetBrowser/PresetEditInfo.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class PresetBrowserController;

/** Type name -> (characteristic name, selected): selected true every edited preset gets it,
    false none keeps it; names not listed stay as each preset has them. */
using CharacteristicsSelection = std::map<std::string, std::vector<std::pair<std::string, bool>>>;
using CharacteristicsByType = std::map<std::string, std::vector<std::string>>;

struct PresetEditTarget
{
    PresetBrowserController* controller = nullptr;
    PresetEditInfo summary;

    /** Copies `described` and appends the key of the preset it describes; false when no preset
        has it (gone, or never saved): an edit then writes nothing. */
    bool GetPresetKey(const PresetEditInfo& described);
    /** The characteristics of every found preset, or of the one at `index` when in range. */
    void ReadCharacteristics(CharacteristicsByType& out, int index) const;
    bool ApplyCharacteristicsEdit(const CharacteristicsByType& characteristics,
                                  const CharacteristicsSelection& selection);
};

} // namespace Corvell::JuceCorvellLib
