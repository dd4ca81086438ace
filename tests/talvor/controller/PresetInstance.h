#pragma once

// One initialized instance of the product with its own preset manager, driven from the test
// thread through the message thread.

#include "ControllerTestSupport.h"
#include "RunOnMessageThread.h"

#include "wrapperlib/src/CorvellProcessor/PlugInsManager.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Preset/PresetManager.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <memory>

namespace KeystrandTest
{

/** One initialized instance of the product with its controller object. */
struct PresetInstance
{
    PresetInstance()
    {
        KeystrandTest::SetUpControllerResources();
        mInstance = std::make_unique<ControllerInstance>();
        EXPECT_EQ(mInstance->mComponent->initialize(&mHost), Steinberg::kResultOk);
        mController = dynamic_cast<Corvell::WrapperLib::BaseController*>(mInstance->mController);
    }
    ~PresetInstance()
    {
        mInstance->mController->setComponentHandler(nullptr);
        Terminate();
    }
    void Terminate()
    {
        if (!mTerminated)
            RunOnMessageThread([this] { mInstance->mComponent->terminate(); });
        mTerminated = true;
    }

    Corvell::WrapperLib::PresetManager& Presets() { return *mController->GetOwnPresetManager(); }
    Steinberg::Vst::ParamID Param(const char16_t* name) const { return mInstance->FindParam(name); }
    double Value(const char16_t* name) const { return mInstance->mController->getParamNormalized(Param(name)); }
    void Set(const char16_t* name, float value)
    {
        RunOnMessageThread([&] {
            mController->SetParamValue(Corvell::WrapperLib::ChangeSource::kShell, Param(name),
                                       Corvell::WrapperLib::ParamValue(value));
        });
    }
    /** The value the engine of slot 0 holds for the parameter; -1 without an engine. */
    float EngineValue(const char16_t* name)
    {
        Corvell::WrapperLib::PlugInsManager* engines = mController->GetPlugInsManager();
        if (engines == nullptr || engines->GetSlots().empty() || !engines->GetSlots()[0].HasHandler())
            return -1.0f;
        float value = -1.0f;
        const auto engineId = mController->GetParamDescriptor(Param(name)).mEngineParamId;
        engines->GetSlots()[0].mHandler->GetParameterValue(static_cast<int32_t>(engineId), value);
        return value;
    }

    KeystrandTest::FakeHostApplication mHost;
    std::unique_ptr<ControllerInstance> mInstance;
    Corvell::WrapperLib::BaseController* mController = nullptr;
    bool mTerminated = false;
};

/** A notifying load of the product's preset at `path`, queued (`async` 1) or direct (0). */
inline Corvell::JuceCorvellLib::PresetLoadRequest ProductPresetRequest(const std::string& path, int32_t async)
{
    Corvell::JuceCorvellLib::PresetLoadRequest request;
    request.mPath = path;
    request.mInstrumentKey = Corvell::WrapperLib::BaseController::kProductInstrumentKey;
    request.mNotify = true;
    request.mAsync = async;
    return request;
}

} // namespace KeystrandTest
