/*
 * Writes one parameter's reset value when the preset manager reports a loaded preset. The
 * constructor registers the object with that manager, and OnPresetLoaded does the rest, so
 * parameter notifications play no part.
 */
#include "wrapperlib/src/actions/ParamReseterOnLoad.h"

#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/actions/ActionGuard.h"
#include "wrapperlib/src/actions/IActionsController.h"
#include "wrapperlib/src/actions/ParamAccess.h"

namespace Corvell::WrapperLib
{

namespace
{
constexpr std::string_view kActionName = "[ParamReseterOnLoad]";
constexpr uint32_t kShellChangeSource = 2;
} // namespace

std::unique_ptr<IParamAction> ParamReseterOnLoad::Create(const ActionCreatorContext& context)
{
    const uint32_t id = context.ResolveRequiredAttribute("param");
    return std::unique_ptr<IParamAction>(new ParamReseterOnLoad(id, context.ParamManager(), context.Controller()));
}

ParamReseterOnLoad::ParamReseterOnLoad(uint32_t paramId, IParamManager* manager, IActionsController* controller)
    : mParamId(paramId), mManager(manager), mController(controller)
{
    // Without a controller there is no preset manager to listen to, and the action stays idle.
    if (mController != nullptr)
        mPresetRegistration.Register(mController->GetPresetManager(), this);
}

ParamReseterOnLoad::~ParamReseterOnLoad() = default;

// An exception leaving this noexcept function would end the program, so new calls belong inside
// the guarded lambda.
void ParamReseterOnLoad::OnPresetLoaded() noexcept
{
    if (mManager == nullptr || mController == nullptr || mParamId == kNoParamId)
        return;
    RunActionGuarded(kActionName, [&] {
        if (!mController->IsPresetLoading() || mController->IsRestoringState())
            return;
        // Read from the descriptor at each load, not stored at creation.
        const float resetValue = mManager->GetParamDescriptor(mParamId).mResetValue;
        SetParamValueOrLog(*mManager, kShellChangeSource, mParamId, ParamValue(resetValue), kActionName);
    });
}

} // namespace Corvell::WrapperLib
