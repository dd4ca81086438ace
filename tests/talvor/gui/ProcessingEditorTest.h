#pragma once

// A fixture base for tests that play the product's engine with its editor open: processing is
// on, and Render runs blocks through the processor as a host would.

#include "tests/talvor/gui/OpenEditorTest.h"

#include "platform/vst3/EventList.h"
#include "platform/vst3/HostProcessData.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace KeystrandTest
{

class ProcessingEditorTest : public OpenEditorTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenEditorTest::SetUp());
        ASSERT_EQ(StartProcessing(*mInstance), Steinberg::kResultOk);
        mProcessing = true;
        ASSERT_TRUE(mData.prepare(*mInstance->mComponent, 512, Steinberg::Vst::kSample32));
    }
    void BeforeTerminate() override
    {
        if (!mProcessing)
            return;
        mInstance->mProcessor->setProcessing(false);
        mInstance->mComponent->setActive(false);
    }

    /** The loudest sample of `blocks` blocks of 256 samples; the changes and events go into the first. */
    float Render(int blocks, Steinberg::Vst::ParameterChanges* changes = nullptr,
                 Steinberg::Vst::EventList* events = nullptr)
    {
        float peak = 0.0f;
        for (int block = 0; block < blocks; ++block)
        {
            mData.clearBuffers();
            mData.numSamples = 256;
            mData.inputParameterChanges = block == 0 ? changes : nullptr;
            mData.inputEvents = block == 0 ? events : nullptr;
            EXPECT_EQ(mInstance->mProcessor->process(mData), Steinberg::kResultOk);
            peak = std::max(peak, Peak(mData));
        }
        mData.inputParameterChanges = nullptr;
        mData.inputEvents = nullptr;
        return peak;
    }

    Steinberg::Vst::HostProcessData mData;
    bool mProcessing = false;
};

} // namespace KeystrandTest
