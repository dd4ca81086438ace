#pragma once

/** The entry points an AAX plug-in module exports, as the host calls them:
    ACFStartup with the host services, ACFRegisterPlugin with a description collection
    (GetEffectDescriptions), ACFShutdown before unloading; ACFCanUnloadNow answers 0 when no
    object of the module is alive. */

#include "platform/aax/AAXDescription.h"
#include "platform/aax/AAXHost.h"

extern "C"
{
using ACFStartupProc = AAX_Result (*)(AAX_IHostServices* hostServices);
using ACFShutdownProc = AAX_Result (*)();
using ACFRegisterPluginProc = AAX_Result (*)(AAX_ICollection* collection);
using ACFRegisterComponentProc = AAX_Result (*)(AAX_ICollection* collection);
using ACFGetClassFactoryProc = AAX_Result (*)(AAX_CTypeID classId, void** factory);
using ACFCanUnloadNowProc = AAX_Result (*)();
using ACFGetSDKVersionProc = AAX_Result (*)(uint64_t* version);
}

/** The interface version this layer declares. */
inline constexpr uint64_t AAX_kSDKVersion = 0x0001000000000000ULL;
