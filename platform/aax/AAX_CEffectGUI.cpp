/*
 * Stores what the host hands an editor and runs the derived class's hooks around it; Initialize
 * comes first, so the container hooks find controller and data model set.
 */
#include "platform/aax/AAX_CEffectGUI.h"

AAX_Result AAX_CEffectGUI::Initialize(AAX_IController* controller, AAX_CEffectParameters* effectParameters)
{
    mController = controller;
    mEffectParameters = effectParameters;
    CreateViewContents();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::SetViewContainer(AAX_IViewContainer* container)
{
    if (container == nullptr)
    {
        // The old container stays readable through GetViewContainer while the hook runs; a
        // repeated null skips the hook.
        if (mViewContainer != nullptr)
            DeleteViewContainer();
        mViewContainer = nullptr;
        return AAX_SUCCESS;
    }
    mViewContainer = container;
    CreateViewContainer();
    return UpdateAllParameters();
}

AAX_Result AAX_CEffectGUI::GetViewSize(AAX_Point*) const
{
    return AAX_SUCCESS;
}
