// The soft clipper at the end of every audio block.

#include "wrapperlib/src/VST3/BaseController.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

struct ClipCase
{
    float mInput;
    float mExpected;
};

class SafetyClipTest : public ::testing::TestWithParam<ClipCase>
{
};

TEST_P(SafetyClipTest, BendsLoudSamplesOnly)
{
    std::vector<float> left { GetParam().mInput };
    std::vector<float> right { -GetParam().mInput };
    float* channels[] = { left.data(), right.data() };
    Steinberg::Vst::AudioBusBuffers bus {};
    bus.numChannels = 2;
    bus.channelBuffers32 = channels;
    Steinberg::Vst::ProcessData data {};
    data.numSamples = 1;
    data.numOutputs = 1;
    data.outputs = &bus;

    Corvell::WrapperLib::ApplySafetyClip(data);
    EXPECT_NEAR(left[0], GetParam().mExpected, 1e-4f);
    EXPECT_NEAR(right[0], -GetParam().mExpected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Samples, SafetyClipTest,
                         ::testing::Values(ClipCase { 0.0f, 0.0f }, ClipCase { 2.5f, 2.5f },
                                           ClipCase { 2.5118864f, 2.5118864f }, ClipCase { 3.0f, 2.9594576f },
                                           ClipCase { 5.4502573f, 3.9810717f }, ClipCase { 10.0f, 3.9810717f }));

TEST(SafetyClip, SkipsMissingBuffersAndParameterOnlyBlocks)
{
    float* channels[] = { nullptr };
    Steinberg::Vst::AudioBusBuffers bus {};
    bus.numChannels = 1;
    bus.channelBuffers32 = channels;
    Steinberg::Vst::ProcessData data {};
    data.numSamples = 16;
    data.numOutputs = 1;
    data.outputs = &bus;
    Corvell::WrapperLib::ApplySafetyClip(data);
    data.outputs = nullptr;
    data.numSamples = 0;
    Corvell::WrapperLib::ApplySafetyClip(data);
    SUCCEED();
}

} // namespace
