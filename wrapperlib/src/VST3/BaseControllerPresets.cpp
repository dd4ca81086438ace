// What the preset manager's second load step asks of the controller.

#include "wrapperlib/src/VST3/BaseController.h"

#include "wrapperlib/src/Preset/PresetManager.h"

namespace Corvell::WrapperLib
{

JuceCorvellLib::IPresetManager* BaseController::GetPresetManager() const { return mPresetManager.get(); }

bool BaseController::BindLoadedPresetToEngine()
{
    if (!IsInitialized())
        return true;
    LockProcessing();
    BindSlotsToEngine();
    UnlockProcessing();
    return true;
}

void BaseController::RestartHostParamValues()
{
    if (componentHandler != nullptr && !IsRestoringState())
        componentHandler->restartComponent(Steinberg::Vst::kParamValuesChanged);
}

} // namespace Corvell::WrapperLib
