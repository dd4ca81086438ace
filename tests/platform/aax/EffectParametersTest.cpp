/*
 * Drives a small data model the way an AAX host would: parameter updates, packets, requests to the
 * host and saved chunks. An update from the host changes the value and is counted, and
 * GenerateCoefficients then posts the packets that became dirty. A change from the plug-in side
 * takes the other way round and first goes to the controller as a request. Initialize comes before
 * everything else, and the chunk tests run it without a controller.
 */
#include "platform/aax/AAXHost.h"
#include "platform/aax/AAX_CEffectParameters.h"
#include "platform/aax/ControlsChunk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace
{

/** A data model with a Boolean sent to field 0 and two float parameters. */
class TwoKnobs : public AAX_CEffectParameters
{
public:
    // The tests count on these defaults: 0.5 for a makes an update to 0.5 no change, and 0.1 for b
    // shows that it was left alone.
    AAX_Result EffectInit() override
    {
        mParameterManager.AddParameter(AAX_CParameter::MakeBoolean("bypass", "Bypass", false, "off", "on", true));
        mParameterManager.AddParameter(AAX_CParameter::MakeFloat("a", "A", 0.5, true));
        mParameterManager.AddParameter(AAX_CParameter::MakeFloat("b", "B", 0.1, false));
        mPacketDispatcher.RegisterPacket("bypass", 0);
        return AAX_SUCCESS;
    }
};

// Plays the host: keeps the last packet per field, the number of packets and the last value
// requested per parameter, and answers every call with success. It never passes a request back to
// the model.
class PortController : public AAX_IController
{
public:
    AAX_Result GetSampleRate(float* rate) const override { *rate = 44100.0f; return AAX_SUCCESS; }
    AAX_Result GetInputStemFormat(AAX_EStemFormat* f) const override { *f = AAX_eStemFormat_Stereo; return AAX_SUCCESS; }
    AAX_Result GetOutputStemFormat(AAX_EStemFormat* f) const override { *f = AAX_eStemFormat_Stereo; return AAX_SUCCESS; }
    AAX_Result SetSignalLatency(int32_t) override { return AAX_SUCCESS; }
    AAX_Result PostPacket(AAX_CFieldIndex field, const void* data, uint32_t size) override
    {
        int32_t value = 0;
        // At most four bytes are copied, so a larger packet cannot overrun value; a shorter one
        // leaves the other bytes zero.
        std::memcpy(&value, data, std::min<uint32_t>(size, 4));
        mPackets[field] = value;
        ++mPosted;
        return AAX_SUCCESS;
    }
    AAX_Result RequestParameterValue(AAX_CParamID id, double value) override { mRequests[id] = value; return AAX_SUCCESS; }
    AAX_Result TouchParameter(AAX_CParamID) override { return AAX_SUCCESS; }
    AAX_Result ReleaseParameter(AAX_CParamID) override { return AAX_SUCCESS; }

    std::map<AAX_CFieldIndex, int32_t> mPackets;
    std::map<std::string, double> mRequests;
    int mPosted = 0;
};

std::vector<int32_t> Record(TwoKnobs& model, AAX_CTypeID id)
{
    uint32_t size = 0;
    EXPECT_EQ(model.GetChunkSize(id, &size), AAX_SUCCESS);
    // The model first tells the size and then fills the storage. Elements of int32_t give the
    // chunk four-byte alignment, and the size is rounded up, so 50 bytes would take 13 elements.
    std::vector<int32_t> storage((size + 3) / 4, 0);
    auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(storage.data());
    chunk->fSize = static_cast<int32_t>(size);
    EXPECT_EQ(model.GetChunk(id, chunk), AAX_SUCCESS);
    return storage;
}

TEST(EffectParametersTest, UpdatesCountChangesAndDispatchTheBooleanPacket)
{
    TwoKnobs model;
    PortController controller;
    model.Initialize(&controller);
    EXPECT_EQ(model.GenerateCoefficients(), AAX_SUCCESS);
    EXPECT_EQ(controller.mPackets.at(0), 0) << "registered packets start dirty";
    EXPECT_EQ(model.UpdateParameterNormalizedValue("bypass", 1.0, AAX_eUpdateSource_Parameter), AAX_SUCCESS);
    EXPECT_EQ(model.UpdateParameterNormalizedValue("a", 0.5, AAX_eUpdateSource_Parameter), AAX_SUCCESS);
    EXPECT_EQ(model.GetNumberOfChanges(), 1) << "an update to the same value is no change";
    model.GenerateCoefficients();
    EXPECT_EQ(controller.mPackets.at(0), 1);
    // Remembered after the changed packet went out, so the next call must leave the count as it
    // is.
    const int posted = controller.mPosted;
    model.GenerateCoefficients();
    EXPECT_EQ(controller.mPosted, posted) << "a clean packet is not sent again";
    EXPECT_EQ(model.UpdateParameterNormalizedValue("zz", 1.0, AAX_eUpdateSource_Parameter), AAX_ERROR_UNKNOWN_PARAMETER);
}

TEST(EffectParametersTest, PluginSideChangesGoToTheHost)
{
    TwoKnobs model;
    PortController controller;
    model.Initialize(&controller);
    EXPECT_EQ(model.SetParameterNormalizedValue("a", 0.75), AAX_SUCCESS);
    EXPECT_EQ(controller.mRequests.at("a"), 0.75);
    double value = 0.0;
    // Setting from the plug-in side just asks the host. PortController does not answer with an
    // update, so the model still holds 0.5.
    EXPECT_EQ(model.GetParameterNormalizedValue("a", &value), AAX_SUCCESS);
    EXPECT_EQ(value, 0.5) << "the value moves when the host answers";
    EXPECT_EQ(model.SetParameterNormalizedValue("zz", 0.75), AAX_ERROR_UNKNOWN_PARAMETER);
}

TEST(EffectParametersTest, TheControlsChunkRestoresEveryValue)
{
    TwoKnobs source;
    source.Initialize(nullptr);
    source.UpdateParameterNormalizedValue("a", 0.125, AAX_eUpdateSource_Parameter);
    source.UpdateParameterNormalizedValue("b", 0.875, AAX_eUpdateSource_Parameter);
    std::vector<int32_t> record = Record(source, AAX_kControlsChunkID);
    // Points into record's storage, which has to stay alive and unchanged until the last
    // comparison.
    const auto* chunk = reinterpret_cast<const AAX_SPlugInChunk*>(record.data());
    EXPECT_EQ(std::string(chunk->fName), "Complete Controls State");

    TwoKnobs target;
    target.Initialize(nullptr);
    // Starts as true so that the false below must come from the comparison; target still has its
    // defaults 0.5 and 0.1.
    bool equal = true;
    EXPECT_EQ(target.CompareActiveChunk(chunk, &equal), AAX_SUCCESS);
    EXPECT_FALSE(equal);
    EXPECT_EQ(target.SetChunk(AAX_kControlsChunkID, chunk), AAX_SUCCESS);
    EXPECT_EQ(target.Parameters().GetParameterByID("a")->GetNormalizedValue(), 0.125);
    EXPECT_EQ(target.Parameters().GetParameterByID("b")->GetNormalizedValue(), 0.875);
    EXPECT_EQ(target.CompareActiveChunk(chunk, &equal), AAX_SUCCESS);
    EXPECT_TRUE(equal);
}

TEST(EffectParametersTest, AControlsChunkOfAnotherEffectSetsOnlyWhatItShares)
{
    // The model has a but not gone, and the chunk says nothing about b, so b has to keep 0.1 and
    // the unknown entry must not fail the call.
    const std::vector<unsigned char> data = AAX_ControlsChunk::Write({ { "a", 0.9 }, { "gone", 0.3 } });
    std::vector<int32_t> storage((AAX_kChunkHeaderSize + data.size() + 3) / 4, 0);
    auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(storage.data());
    // The size covers header and data without the padding that rounding up adds to storage.
    chunk->fSize = static_cast<int32_t>(AAX_kChunkHeaderSize + data.size());
    std::memcpy(chunk->fData, data.data(), data.size());
    TwoKnobs model;
    model.Initialize(nullptr);
    EXPECT_EQ(model.SetChunk(AAX_kControlsChunkID, chunk), AAX_SUCCESS);
    EXPECT_EQ(model.Parameters().GetParameterByID("a")->GetNormalizedValue(), 0.9);
    EXPECT_EQ(model.Parameters().GetParameterByID("b")->GetNormalizedValue(), 0.1);
    EXPECT_EQ(model.SetChunk(AAX_FourCC("what"), chunk), AAX_ERROR_CHUNK_ID);
}

TEST(EffectParametersTest, ParametersShowTheirValues)
{
    struct Case
    {
        AAX_CParameter mParameter;
        double mValue;
        const char* mShown;
    };
    const Case cases[] = {
        { AAX_CParameter::MakeFloat("f", "F", 0.0, true), 0.5, "0.50" },
        { AAX_CParameter::MakeFloat("f", "F", 0.0, true), 0.333, "0.33" },
        { AAX_CParameter::MakeFloat("f", "F", 0.0, true), 7.0, "1.00" },
        { AAX_CParameter::MakeFloat("f", "F", 0.0, true), -1.0, "0.00" },
        { AAX_CParameter::MakeBoolean("b", "B", false, "bypass", "on", true), 0.0, "bypass" },
        { AAX_CParameter::MakeBoolean("b", "B", false, "bypass", "on", true), 0.7, "on" },
    };
    // A copy, because cases is const and SetNormalizedValue changes the parameter. 7.0 and -1.0
    // are limited to 1 and 0 before they are shown.
    for (Case c : cases)
    {
        c.mParameter.SetNormalizedValue(c.mValue);
        EXPECT_EQ(c.mParameter.GetValueString(), c.mShown) << c.mValue;
    }
}

} // namespace
