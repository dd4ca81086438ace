// The module's exported entry points: the only symbols an AAX host finds in it.

#include "platform/aax/AAXEntry.h"

#include "basictools/log/CLog.h"
#include "wrapperlib/src/VST3/BaseControllerGuard.h"

#define AAXBRIDGE_EXPORT extern "C" __attribute__((visibility("default")))

using Corvell::WrapperLib::GuardHostCall;

AAXBRIDGE_EXPORT AAX_Result ACFStartup(AAX_IHostServices* hostServices)
{
    AAX_SetHostServices(hostServices);
    return AAX_SUCCESS;
}

AAXBRIDGE_EXPORT AAX_Result ACFShutdown()
{
    AAX_SetHostServices(nullptr);
    return AAX_SUCCESS;
}

AAXBRIDGE_EXPORT AAX_Result ACFRegisterPlugin(AAX_ICollection* collection)
{
    return GuardHostCall("ACFRegisterPlugin", AAX_ERROR_NO_OBJECT, [&] { return GetEffectDescriptions(collection); });
}

AAXBRIDGE_EXPORT AAX_Result ACFRegisterComponent(AAX_ICollection*)
{
    // The effect is the module's only component; it is registered by ACFRegisterPlugin.
    return AAX_SUCCESS;
}

AAXBRIDGE_EXPORT AAX_Result ACFGetClassFactory(AAX_CTypeID, void** factory)
{
    // Instances come from the factories of the effect description, not from class factories.
    if (factory != nullptr)
        *factory = nullptr;
    return AAX_ERROR_NO_OBJECT;
}

AAXBRIDGE_EXPORT AAX_Result ACFCanUnloadNow()
{
    // Every live data model counts as a user of the module's log.
    return Corvell::GetProcessLogUserCount() == 0 ? AAX_SUCCESS : 1;
}

AAXBRIDGE_EXPORT AAX_Result ACFGetSDKVersion(uint64_t* version)
{
    if (version == nullptr)
        return AAX_ERROR_NO_OBJECT;
    *version = AAX_kSDKVersion;
    return AAX_SUCCESS;
}
