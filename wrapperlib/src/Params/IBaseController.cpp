/*
 * Overwrites the caller's record with the edited preset, or with a default one when there is no
 * manager, and returns that same record.
 */
#include "wrapperlib/src/Params/IBaseController.h"

#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/PresetData.h"

namespace Corvell::WrapperLib
{

JuceCorvellLib::PresetData& IBaseController::GetEditedPresetData(JuceCorvellLib::PresetData& out) const
{
    const JuceCorvellLib::IPresetManager* presets = GetPresetManager();
    out = presets != nullptr ? presets->GetEditedPresetData() : JuceCorvellLib::PresetData();
    return out;
}

} // namespace Corvell::WrapperLib
