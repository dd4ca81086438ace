/*
 * Checks that a block with more inputs than the rebufferizer was set up for makes Run fail without
 * printing, and that the message reaches the log once, through the bridge's timer callback.
 */
#include "BridgeFixture.h"

#include "wrapperlib/src/CorvellProcessor/Rebufferizer.h"

#include <string>

using namespace BridgeTest;

TEST_F(BridgeFixture, TimerLogsTheAudioThreadsChannelMismatchOnce)
{
    Rebufferizer::ReportChannelMismatches();   // what earlier tests left
    KeystrandTest::LogCapture log({ "process error" });
    Rebufferizer& rebufferizer = mHandler->GetRebufferizer();
    const uint32_t inputs = rebufferizer.GetInfo().mNumInputs;
    const std::string expected = "Data input (" + std::to_string(inputs + 1) + ") bigger than rebufferizer init ("
                               + std::to_string(inputs) + ")";

    ProcessDataWithBuffers record;
    // One input too many while the outputs match, so the inputs are the only count that differs.
    record.numInputs = inputs + 1;
    record.numOutputs = rebufferizer.GetInfo().mNumOutputs;
    record.numSamples = 64;
    {
        KeystrandTest::StdoutCapture out;
        for (int block = 0; block < 3; ++block)
            EXPECT_FALSE(rebufferizer.Run(record, {}, {}));
        EXPECT_EQ(out.Take(), "") << "the audio thread writes to no stream";
    }
    // Three failed runs have logged nothing so far; the message appears only with the timer
    // callback below.
    EXPECT_EQ(log.Count(expected), 0u) << log.AllLines();

    mBridge->timerCallback();
    EXPECT_EQ(log.Count(expected), 1u) << log.AllLines();
    mBridge->timerCallback();
    // The same mismatch again between two callbacks must not add a second line.
    EXPECT_FALSE(rebufferizer.Run(record, {}, {}));
    mBridge->timerCallback();
    EXPECT_EQ(log.Count(expected), 1u) << "a lasting mismatch is one change";
}
