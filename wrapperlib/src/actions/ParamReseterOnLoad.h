#pragma once

#include "wrapperlib/src/actions/ActionCreatorContext.h"
#include "wrapperlib/src/actions/IParamAction.h"
#include "wrapperlib/src/actions/PresetListenerRegistration.h"

#include <cstdint>
#include <memory>

namespace Corvell::WrapperLib
{

/** Puts one parameter back to its descriptor's reset value after every preset load, so that
    the parameter never keeps a value from a preset.
    @code
    <param_reseter_onload param="Transpose"/>
    @endcode
    It listens to the controller's preset manager, which calls OnPresetLoaded when a loaded
    preset has been applied.
*/
class ParamReseterOnLoad : public IParamAction, public JuceCorvellLib::IPresetManager::IListener
{
public:
    /** Reads "param" (required); an unknown name is kept as no parameter. */
    static std::unique_ptr<IParamAction> Create(const ActionCreatorContext& context);

    ~ParamReseterOnLoad() override;

    void ParamChangedNotification(uint32_t, const ParamValue&, uint32_t) override {}

    /** Acts only at the end of a preset load, not while a stored state is applied. */
    void OnPresetLoaded() noexcept override;
    void OnPresetListChanged() override {}

    uint32_t GetParamId() const noexcept { return mParamId; }

private:
    ParamReseterOnLoad(uint32_t paramId, IParamManager* manager, IActionsController* controller);

    uint32_t mParamId;
    IParamManager* mManager;
    IActionsController* mController;
    PresetListenerRegistration mPresetRegistration; ///< last: unregisters first
};

} // namespace Corvell::WrapperLib
