/*
 * Builds the bridge's data model in the test process and gives tests direct access to its fake
 * host and loader. A module edit becomes a request in mController, DeliverAutomation answers it as
 * a host would, and ModuleValue reads the result on the module's side.
 */
#include "tests/aaxbridge/InProcessBridge.h"

#include "aaxbridge/src/BridgeConstants.h"

namespace KeystrandAaxTest
{

AAXBridge::ModuleLocation BuiltModuleLocation()
{
    return AAXBridge::LocateHostedModule(BridgeLibraryPath().parent_path(), AAXBridge::kHostedModuleRelativePath,
                                         AAXBridge::kInstallFolderRelativePath);
}

InProcessBridge::InProcessBridge() : InProcessBridge(BuiltModuleLocation())
{
}

InProcessBridge::InProcessBridge(const AAXBridge::ModuleLocation& location)
    : mParameters(std::make_unique<AAXBridge_Parameters>(location))
{
    mParameters->Initialize(&mController);
    // With no hosted module the cast of null gives null and mLoader stays null as well, so tests
    // assert on these pointers first. Neither is owned here.
    mFakeHost = dynamic_cast<CFakeHostVST3*>(mParameters->GetFakeHost());
    mLoader = mFakeHost != nullptr ? mFakeHost->GetLoader() : nullptr;
}

int InProcessBridge::DeliverAutomation()
{
    int delivered = 0;
    for (const auto& request : mController.TakeRequests())
    {
        mParameters->UpdateParameterNormalizedValue(request.mId.c_str(), request.mValue, AAX_eUpdateSource_Parameter);
        ++delivered;
    }
    return delivered;
}

double InProcessBridge::ModuleValue(int32_t index)
{
    std::string name;
    float value = -1.0f;
    bool automatable = false;
    if (mFakeHost == nullptr || !mFakeHost->GetParameterInfo(index, name, value, automatable))
        return -1.0;
    // The value has passed through a float, so compare it with a tolerance.
    return value;
}

} // namespace KeystrandAaxTest
