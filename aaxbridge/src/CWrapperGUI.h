#pragma once

/** The GUI object of an instance: draws nothing itself, it relays the host's GUI calls to the
    instance's fake host, which puts the module's own editor into the host's view container. */

#include "platform/aax/AAX_CEffectGUI.h"

class IFakeHost;

class CWrapperGUI : public AAX_CEffectGUI
{
public:
    CWrapperGUI();
    ~CWrapperGUI() override;

    /** The effect-GUI factory. */
    static AAX_CEffectGUI* Create();

    AAX_Result GetViewSize(AAX_Point* size) const override;
    AAX_Result TimerWakeup() override;

protected:
    void CreateViewContents() override;
    void CreateViewContainer() override;
    void DeleteViewContainer() override;

private:
    IFakeHost* mFakeHost = nullptr;  ///< owned by the instance's data model
};
