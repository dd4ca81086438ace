// What the preset manager's second load step asks of the controller.

#include "wrapperlib/src/VST3/BaseController.h"
#include "wrapperlib/src/VST3/BaseControllerGuard.h"

#include "wrapperlib/src/Preset/PresetManager.h"

namespace Corvell::WrapperLib
{

// Connects a loaded preset to the engine and the controller to its host. BindLoadedPresetToEngine
// runs BindSlotsToEngine with the slots locked. The methods that use componentHandler share
// mComponentHandlerMutex, so a host replacing the handler on one thread cannot pull it away from a
// call on another.
JuceCorvellLib::IPresetManager* BaseController::GetPresetManager() const { return mPresetManager.get(); }

bool BaseController::BindLoadedPresetToEngine()
{
    // Before initialization there is nothing to bind, which counts as success.
    if (!IsInitialized())
        return true;
    LockProcessing();
    BindSlotsToEngine();
    UnlockProcessing();
    return true;
}

void BaseController::RestartHostParamValues()
{
    if (!IsRestoringState())
        RestartHostComponent(Steinberg::Vst::kParamValuesChanged);
}

void BaseController::RestartHostComponent(Steinberg::int32 flags)
{
    // Held through the call, not just the null test. Being recursive, it lets the host call back
    // into these methods on the same thread during restartComponent.
    const std::lock_guard<std::recursive_mutex> lock(mComponentHandlerMutex);
    if (componentHandler != nullptr)
        componentHandler->restartComponent(flags);
}

bool BaseController::HasComponentHandler() const
{
    const std::lock_guard<std::recursive_mutex> lock(mComponentHandlerMutex);
    return componentHandler != nullptr;
}

Steinberg::tresult PLUGIN_API BaseController::setComponentHandler(Steinberg::Vst::IComponentHandler* handler)
{
    return GuardHostCall("setComponentHandler", Steinberg::kResultFalse, [&] {
        const std::lock_guard<std::recursive_mutex> lock(mComponentHandlerMutex);
        return EditController::setComponentHandler(handler);
    });
}

Steinberg::tresult BaseController::beginEdit(Steinberg::Vst::ParamID tag)
{
    // The lock covers this one call; it is not kept from beginEdit to endEdit.
    const std::lock_guard<std::recursive_mutex> lock(mComponentHandlerMutex);
    return EditController::beginEdit(tag);
}

Steinberg::tresult BaseController::performEdit(Steinberg::Vst::ParamID tag, Steinberg::Vst::ParamValue valueNormalized)
{
    const std::lock_guard<std::recursive_mutex> lock(mComponentHandlerMutex);
    return EditController::performEdit(tag, valueNormalized);
}

Steinberg::tresult BaseController::endEdit(Steinberg::Vst::ParamID tag)
{
    const std::lock_guard<std::recursive_mutex> lock(mComponentHandlerMutex);
    return EditController::endEdit(tag);
}

} // namespace Corvell::WrapperLib
