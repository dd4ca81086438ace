// The VST 2.4 entry points of the module: each call makes one adapter around a new instance of
// the processor class of the module's own VST3 factory.

#include "wrapperlib/src/VST3/Vst2Wrapper.h"

#include "basictools/log/CLog.h"

#include "pluginterfaces/base/ipluginbase.h"

#include <cstring>

// Defined by the module's VST3 entry. Weak, so that archives and test programs without it
// still link; a module without it answers no effect.
extern "C" Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory() __attribute__((weak));

namespace
{

namespace Vst2 = Corvell::Platform::Vst2;

constexpr char kProcessorClassId[] = "tzqWVASIKstdProc";
constexpr Vst2::VstInt32 kUniqueId = Vst2::FourCharCode("Kstd");

Vst2::AEffect* CreateEffect(Vst2::audioMasterCallback host) noexcept
{
    try
    {
        if (host == nullptr || host(nullptr, Vst2::audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
            return nullptr;
        if (GetPluginFactory == nullptr)
            return nullptr;
        Steinberg::TUID classId;
        static_assert(sizeof(kProcessorClassId) - 1 == sizeof(Steinberg::TUID));
        std::memcpy(classId, kProcessorClassId, sizeof(Steinberg::TUID));
        Vst2::AudioEffect* effect =
            Steinberg::Vst::Vst2Wrapper::create(GetPluginFactory(), classId, kUniqueId, host);
        return effect != nullptr ? effect->getAeffect() : nullptr;
    }
    catch (const std::exception& failure)
    {
        CORVELL_LOG_ERROR("internal", "[VST2 Wrapper] VSTPluginMain failed: ", failure.what());
    }
    catch (...)
    {
        CORVELL_LOG_ERROR("internal", "[VST2 Wrapper] VSTPluginMain failed");
    }
    return nullptr;
}

} // namespace

extern "C" __attribute__((visibility("default"))) Vst2::AEffect* VSTPluginMain(Vst2::audioMasterCallback host)
{
    return CreateEffect(host);
}

extern "C" __attribute__((visibility("default"))) Vst2::AEffect* MAIN(Vst2::audioMasterCallback host)
{
    return CreateEffect(host);
}
