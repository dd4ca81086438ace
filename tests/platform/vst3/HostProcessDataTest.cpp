#include "platform/vst3/HostProcessData.h"
#include "platform/vst3/SingleComponentEffect.h"

#include "pluginterfaces/base/ustring.h"

#include <gtest/gtest.h>

namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

class BusesOnly : public SingleComponentEffect
{
public:
    BusesOnly()
    {
        addAudioInput(STR16("Stereo In"), SpeakerArr::kStereo);
        addAudioInput(STR16("Sidechain"), SpeakerArr::kMono, kAux);
        addAudioOutput(STR16("Surround Out"), SpeakerArr::k51);
        addEventInput(STR16("Midi In"));
    }
};

TEST(HostProcessData, HasOneRecordPerAudioBusOfTheComponent)
{
    IPtr<BusesOnly> component(new BusesOnly(), false);
    HostProcessData data;
    ASSERT_TRUE(data.prepare(*component, 128, kSample32));

    EXPECT_EQ(data.numInputs, 2);
    EXPECT_EQ(data.numOutputs, 1);
    EXPECT_EQ(data.symbolicSampleSize, kSample32);
    EXPECT_EQ(data.getMaxSamples(), 128);
    EXPECT_EQ(data.inputs[0].numChannels, 2);
    EXPECT_EQ(data.inputs[1].numChannels, 1);
    EXPECT_EQ(data.outputs[0].numChannels, 6);
    EXPECT_EQ(data.processContext, &data.getContext());

    // Every channel is its own zeroed buffer of the block size: writing one fills no other.
    std::vector<Sample32*> channels;
    for (int32 bus = 0; bus < 2; ++bus)
        for (int32 c = 0; c < data.inputs[bus].numChannels; ++c)
            channels.push_back(data.getChannel32(kInput, bus, c));
    for (int32 c = 0; c < 6; ++c)
        channels.push_back(data.getChannel32(kOutput, 0, c));
    for (size_t i = 0; i < channels.size(); ++i)
    {
        ASSERT_NE(channels[i], nullptr);
        EXPECT_EQ(channels[i][0], 0.0f);
        EXPECT_EQ(channels[i][127], 0.0f);
        std::fill(channels[i], channels[i] + 128, static_cast<float>(i + 1));
    }
    for (size_t i = 0; i < channels.size(); ++i)
    {
        EXPECT_EQ(channels[i][0], static_cast<float>(i + 1));
        EXPECT_EQ(channels[i][127], static_cast<float>(i + 1));
    }
    EXPECT_EQ(data.outputs[0].channelBuffers32[5], channels.back());

    data.clearBuffers();
    EXPECT_EQ(channels.back()[64], 0.0f);
}

TEST(HostProcessData, PreparesChannelCountsAndSampleSizesByHand)
{
    HostProcessData data;
    ASSERT_TRUE(data.prepare(0, 2, 64, kSample64));
    EXPECT_EQ(data.numInputs, 0);
    EXPECT_EQ(data.inputs, nullptr);
    ASSERT_EQ(data.numOutputs, 1);
    EXPECT_EQ(data.outputs[0].numChannels, 2);
    EXPECT_EQ(data.getChannel32(kOutput, 0, 0), nullptr);
    Sample64* right = data.getChannel64(kOutput, 0, 1);
    ASSERT_NE(right, nullptr);
    right[63] = 1.0;
    EXPECT_EQ(data.getChannel64(kOutput, 0, 0)[63], 0.0);

    struct OutOfRange
    {
        BusDirection dir;
        int32 bus;
        int32 channel;
    };
    for (const OutOfRange& entry : { OutOfRange { kOutput, 0, 2 }, OutOfRange { kOutput, 1, 0 },
                                     OutOfRange { kInput, 0, 0 }, OutOfRange { kOutput, 0, -1 } })
        EXPECT_EQ(data.getChannel64(entry.dir, entry.bus, entry.channel), nullptr);
}

TEST(HostProcessData, RefusesSizesItCannotHoldAndThenDescribesNoBus)
{
    struct Case
    {
        int32 inputs;
        int32 outputs;
        int32 samples;
        int32 sampleSize;
    };
    const Case cases[] = { { 2, 2, 0, kSample32 }, { 2, 2, -5, kSample32 }, { 2, 2, 1 << 24, kSample32 },
                           { -1, 2, 64, kSample32 }, { 2, 1000, 64, kSample32 }, { 2, 2, 64, 7 } };
    for (const Case& entry : cases)
    {
        HostProcessData data;
        ASSERT_TRUE(data.prepare(2, 2, 64));
        EXPECT_FALSE(data.prepare(entry.inputs, entry.outputs, entry.samples, entry.sampleSize));
        EXPECT_EQ(data.numInputs, 0);
        EXPECT_EQ(data.numOutputs, 0);
        EXPECT_EQ(data.outputs, nullptr);
        EXPECT_EQ(data.getChannel32(kOutput, 0, 0), nullptr);
    }
}

TEST(HostProcessData, UnprepareDropsTheBlockButKeepsTheContext)
{
    HostProcessData data;
    ASSERT_TRUE(data.prepare(1, 1, 32));
    data.getContext().tempo = 120.0;
    data.unprepare();
    EXPECT_EQ(data.numOutputs, 0);
    EXPECT_EQ(data.getMaxSamples(), 0);
    EXPECT_EQ(data.inputParameterChanges, nullptr);
    EXPECT_EQ(data.processContext->tempo, 120.0);
}

} // namespace
