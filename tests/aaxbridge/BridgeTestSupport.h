#pragma once

/** What the bridge tests share: the bridge loaded and registered once per process, new
    instances of its effect, and a probe that reads the hosted module's parameter values out of
    a module state with an instance of its own. */

#include "tests/aaxbridge/AaxTestHost.h"

#include "pluginterfaces/base/ipluginbase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace KeystrandAaxTest
{

inline constexpr const char* kEffectId = "com.corvell.aax.Keystrand";
inline constexpr AAX_CTypeID kModuleChunkId = AAX_FourCC("Kstd");

/** The bridge, started and registered for the whole test program. */
BridgeModule& Bridge();
const RecordingCollection& Registered();
const RecordingEffect& KeystrandEffect();

/** A new instance of the registered effect. */
std::unique_ptr<EffectInstance> NewInstance(AAX_EStemFormat input = AAX_eStemFormat_Stereo,
                                            AAX_EStemFormat output = AAX_eStemFormat_Stereo);

/** The hosted module's parameter values as a module state holds them, read by a VST3 instance
    of the module that the test creates itself. */
class ModuleProbe
{
public:
    struct Parameter
    {
        int32_t mId;
        std::string mTitle;
        int32_t mStepCount;
        int32_t mFlags;
        double mValue;
    };

    /** Every parameter of the state inside a module chunk record. */
    static std::vector<Parameter> ReadChunk(const std::vector<unsigned char>& record);
    /** The first continuous parameter that can be automated and is published to AAX. */
    static int32_t FirstContinuousParameter(const std::vector<Parameter>& parameters, int32_t skip = 0);
};

/** Sum of squares over both channels of `samples` samples. */
double Energy(const float* left, const float* right, int32_t samples);

} // namespace KeystrandAaxTest
