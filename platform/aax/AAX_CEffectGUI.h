#pragma once

/** The base of an effect's GUI object: one per open editor, created by the effect's GUI
    factory. It keeps the controller, the instance's data model and the view container the
    host hands over, and calls the derived class when the container comes and goes.
    @code
    AAX_CEffectGUI* gui = createGui();            // the registered factory
    gui->Initialize(controller, effectParameters);
    gui->SetViewContainer(&container);            // CreateViewContainer
    gui->SetViewContainer(nullptr);               // DeleteViewContainer
    delete gui;
    @endcode
*/

#include "platform/aax/AAXTypes.h"

class AAX_IController;
class AAX_IViewContainer;
class AAX_CEffectParameters;

class AAX_CEffectGUI
{
public:
    AAX_CEffectGUI() = default;
    virtual ~AAX_CEffectGUI() = default;

    AAX_CEffectGUI(const AAX_CEffectGUI&) = delete;
    AAX_CEffectGUI& operator=(const AAX_CEffectGUI&) = delete;

    /** Stores controller and data model, then CreateViewContents. */
    virtual AAX_Result Initialize(AAX_IController* controller, AAX_CEffectParameters* effectParameters);
    /** A container: stored, CreateViewContainer, UpdateAllParameters. Null: DeleteViewContainer,
        then the stored one is dropped. */
    virtual AAX_Result SetViewContainer(AAX_IViewContainer* container);

    virtual AAX_Result GetViewSize(AAX_Point* size) const;
    virtual AAX_Result TimerWakeup() { return AAX_SUCCESS; }
    virtual AAX_Result UpdateAllParameters() { return AAX_SUCCESS; }

    AAX_IViewContainer* GetViewContainer() const noexcept { return mViewContainer; }
    AAX_CEffectParameters* GetEffectParameters() const noexcept { return mEffectParameters; }
    AAX_IController* GetController() const noexcept { return mController; }

protected:
    virtual void CreateViewContents() {}
    virtual void CreateViewContainer() {}
    virtual void DeleteViewContainer() {}

private:
    AAX_IController* mController = nullptr;
    AAX_CEffectParameters* mEffectParameters = nullptr;
    AAX_IViewContainer* mViewContainer = nullptr;
};
