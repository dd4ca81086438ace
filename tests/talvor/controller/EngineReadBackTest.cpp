// The engine's own changes to its parameters come back to the controller: the audio thread
// reads them into the slot's lists at the poll period, and the bridge's timer has the
// controller apply them to its parameters.

#include "tests/talvor/controller/ControllerTestSupport.h"
#include "tests/talvor/controller/RunOnMessageThread.h"

#include "wrapperlib/src/CorvellProcessor/PlugInsManager.h"
#include "wrapperlib/src/CorvellProcessor/ProcessDataManager.h"
#include "wrapperlib/src/CorvellProcessor/SlotParamValues.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <gtest/gtest.h>

using namespace Steinberg;
using namespace KeystrandTest;
using namespace Corvell::WrapperLib;

namespace
{

class EngineReadBackTest : public InitializedControllerTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartController());
        mManager = mController->GetPlugInsManager();
        ASSERT_NE(mManager, nullptr);
        ASSERT_TRUE(mManager->GetSlots()[0].HasHandler());
        ASSERT_EQ(StartProcessing(*mInstance), kResultOk);
    }

    void TearDown() override
    {
        if (mInstance != nullptr)
        {
            mInstance->mComponent->setActive(false);
            mInstance->mComponent->terminate();
        }
    }

    /** The first continuous vst parameter of the product bound to an engine id above 0. */
    uint32_t FindReadableParameter() const
    {
        const InstrumentParamDesc* table =
            InstrumentParamDescArray::GetInstance()->FindOrNull(BaseController::kProductInstrumentKey);
        EXPECT_NE(table, nullptr);
        for (uint32_t j = 0; table != nullptr && j < table->mVstParamDescriptors.size(); ++j)
        {
            const ParameterDescriptor& descriptor = table->mVstParamDescriptors[j];
            if (descriptor.IsTransmitted() && !descriptor.mDiscrete && descriptor.mDefaultValue.IsFloat()
                && static_cast<int32_t>(descriptor.mEngineParamId) > 0)
                return j;
        }
        ADD_FAILURE() << "no continuous bound parameter";
        return 0;
    }

    void Blocks(int count)
    {
        Vst::HostProcessData data;
        data.prepare(*mInstance->mComponent, 256, Vst::kSample32);
        for (int i = 0; i < count; ++i)
        {
            data.clearBuffers();
            data.numSamples = 256;
            ASSERT_EQ(mInstance->mProcessor->process(data), kResultOk);
        }
    }

    PlugInsManager* mManager = nullptr;
};

TEST_F(EngineReadBackTest, BridgeTimerAppliesWhatTheAudioThreadReadFromTheEngine)
{
    const uint32_t index = FindReadableParameter();
    const uint32_t id = MakeVstParamId(0, index);
    const ParameterDescriptor& descriptor = mController->GetParamDescriptor(id);
    const auto engineId = static_cast<int32_t>(descriptor.mEngineParamId);
    const float before = mController->GetParamNormalizedValue(id);
    const float changed = before > 0.5f ? 0.25f : 0.75f;

    SlotParamSource source;
    source.localIndex = static_cast<int32_t>(index);
    source.engineParamId = engineId;
    source.saved = true;
    source.currentValue = ParamValue(before);
    PlugInSlot& slot = mManager->GetSlots()[0];
    mManager->GetSlotParamValues().Rebuild(0, { source }, slot.mProcessorId);

    // The engine changes the value by itself; nothing reaches the controller yet.
    ASSERT_TRUE(slot.mHandler->GetProcessor()->SetParameterValue(engineId, changed));
    RunOnMessageThread([&] { mController->GetProcessDataManager()->timerCallback(); });
    EXPECT_FLOAT_EQ(mController->GetParamNormalizedValue(id), before);

    // 48 kHz: the poll period is 1,440 samples.
    // The bridge's own timer may take the values first: either way they arrive.
    ASSERT_NO_FATAL_FAILURE(Blocks(8));
    RunOnMessageThread([&] { mController->GetProcessDataManager()->timerCallback(); });
    EXPECT_FLOAT_EQ(mController->GetParamNormalizedValue(id), changed);
    EXPECT_FALSE(mManager->GetSlotParamValues().HasReadBack());
}

} // namespace
