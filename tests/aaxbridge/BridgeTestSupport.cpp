/*
 * Gives the bridge tests one shared bridge per process and a way to read a saved module state
 * without going through that bridge. The accessors go through one lazily built object, so the
 * first use loads the library and registers the effect, and later uses get the same recorded
 * factories. ReadChunk strips the record's header and length prefix, loads the rest into an edit
 * controller of its own and lists what that controller reports. FirstContinuousParameter then
 * picks an id from such a list for a test to move.
 */
#include "tests/aaxbridge/BridgeTestSupport.h"

#include "tools/modulehost/ModuleLoader.h"
#include "tools/modulehost/PlainHostApplication.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "public.sdk/source/common/memorystream.h"
#include "base/source/fstring.h"

#include <cstring>

namespace KeystrandAaxTest
{

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

struct RegisteredBridge
{
    // The body runs after all members are initialised, so Register's result replaces the initial
    // error in mResult and is not overwritten by it.
    RegisteredBridge() : mModule(BridgeLibraryPath()) { mResult = mModule.Register(mCollection); }
    BridgeModule mModule;
    RecordingCollection mCollection;
    AAX_Result mResult = AAX_ERROR_NO_OBJECT;
};

RegisteredBridge& TheBridge()
{
    // Never deleted, so the bridge is not shut down by static destruction at process exit.
    static RegisteredBridge* bridge = new RegisteredBridge();
    return *bridge;
}

} // namespace

BridgeModule& Bridge()
{
    return TheBridge().mModule;
}

const RecordingCollection& Registered()
{
    return TheBridge().mCollection;
}

const RecordingEffect& KeystrandEffect()
{
    const RecordingEffect* effect = Registered().Effect(kEffectId);
    if (effect == nullptr)
        throw std::runtime_error("the bridge registered no effect");
    return *effect;
}

std::unique_ptr<EffectInstance> NewInstance(AAX_EStemFormat input, AAX_EStemFormat output)
{
    return std::make_unique<EffectInstance>(KeystrandEffect(), input, output);
}

std::vector<ModuleProbe::Parameter> ModuleProbe::ReadChunk(const std::vector<unsigned char>& record)
{
    std::vector<Parameter> parameters;
    if (record.size() < static_cast<size_t>(AAX_kChunkHeaderSize + 4))
        return parameters;
    uint32_t length = 0;
    // The prefix is little-endian: bytes 04 01 00 00 give 4 + 256 = 260.
    for (int i = 0; i < 4; ++i)
        length |= static_cast<uint32_t>(record[static_cast<size_t>(AAX_kChunkHeaderSize + i)]) << (8 * i);
    // The size check above keeps this subtraction from wrapping. Trailing bytes are accepted, and
    // only a length beyond the record's end gives an empty list.
    if (length > record.size() - AAX_kChunkHeaderSize - 4)
        return parameters;

    static Corvell::Tools::ModuleLoader* module = new Corvell::Tools::ModuleLoader(ModuleBundlePath());
    static Corvell::Tools::PlainHostApplication host;
    IPluginFactory* factory = module->GetFactory();
    for (int32 i = 0; i < factory->countClasses(); ++i)
    {
        PClassInfo info {};
        if (factory->getClassInfo(i, &info) != kResultOk || std::strcmp(info.category, "Audio Module Class") != 0)
            continue;
        IEditController* controller = nullptr;
        // Asks the audio class itself for the controller interface, so this works only for a
        // module that implements both in one object; otherwise the list stays empty.
        if (factory->createInstance(info.cid, IEditController::iid, reinterpret_cast<void**>(&controller)) != kResultOk)
            break;
        controller->initialize(host.AsUnknown());
        MemoryStream stream;
        int32 written = 0;
        stream.write(const_cast<unsigned char*>(record.data() + AAX_kChunkHeaderSize + 4), static_cast<int32>(length),
                     &written);
        // Writing left the position at the end, where setState would find nothing to read.
        stream.seek(0, IBStream::kIBSeekSet, nullptr);
        controller->setState(&stream);
        for (int32 p = 0; p < controller->getParameterCount(); ++p)
        {
            ParameterInfo parameter {};
            if (controller->getParameterInfo(p, parameter) != kResultOk)
                continue;
            String title(parameter.title);
            title.toMultiByte(kCP_Utf8);
            parameters.push_back({ static_cast<int32_t>(parameter.id), title.text8() ? title.text8() : "",
                                   parameter.stepCount, parameter.flags, controller->getParamNormalized(parameter.id) });
        }
        controller->terminate();
        controller->release();
        break;
    }
    return parameters;
}

int32_t ModuleProbe::FirstContinuousParameter(const std::vector<Parameter>& parameters, int32_t skip)
{
    // skip is decremented last in the condition, so only parameters that pass every other test
    // count: skip 1 returns the second match, and too few matches give -1.
    for (const Parameter& parameter : parameters)
        if (parameter.mStepCount == 0 && (parameter.mFlags & ParameterInfo::kCanAutomate) != 0
            && (parameter.mFlags & (ParameterInfo::kIsReadOnly | 1024 | ParameterInfo::kIsBypass)) == 0
            && skip-- == 0)
            return parameter.mId;
    return -1;
}

double Energy(const float* left, const float* right, int32_t samples)
{
    double energy = 0.0;
    for (int32_t i = 0; i < samples; ++i)
        energy += double(left[i]) * left[i] + double(right[i]) * right[i];
    return energy;
}

} // namespace KeystrandAaxTest
