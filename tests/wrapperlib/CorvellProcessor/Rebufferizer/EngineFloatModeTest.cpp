#include "wrapperlib/src/CorvellProcessor/Rebufferizer.h"

#include "tests/wrapperlib/CorvellProcessor/Rebufferizer/HostBlock.h"

#include <gtest/gtest.h>

#include <vector>

#if defined(__SSE__)
#include <xmmintrin.h>

using namespace Corvell;

namespace
{
constexpr unsigned kFlushBits = 0x8040u;

/** An engine that notes the floating-point mode of each engine block and, when asked,
    switches flushing off itself, as a careless engine might. */
class ModeChangingProcessor final : public Processor::IProcessor
{
public:
    ModeChangingProcessor() { mInfo.mNumOutputs = 2; mInfo.mBlockSize = 32; mInfo.mVersion = 6; }

    const Processor::Info& GetInfo() override { return mInfo; }
    bool SetUpProcessing (const Processor::ProcessSetup&) override { return true; }
    bool Init (Processor::IProcessorHandler*, void*, int32_t) override { return true; }
    bool Terminate() override { return true; }
    bool GetParameterValue (int32_t, float& value) override { value = 0.0f; return true; }
    bool SetParameterValue (int32_t, float) override { return true; }
    bool GetData (int32_t, void*, uint32_t&) override { return false; }
    bool SetData (int32_t, const void*, uint32_t) override { return true; }
    bool GetParameterInfo (uint32_t, int32_t&, Processor::ParameterInfo&) override { return false; }
    void Destroy() noexcept override {}
    bool SendMidiEvent (const Processor::MIDIPacket&) override { return true; }
    uint32_t GetBlockSize (float) override { return mInfo.mBlockSize; }
    bool ProcessV6 (Processor::EngineProcessData&) override
    {
        modes.push_back (_mm_getcsr());
        if (clearsFlushing)
            _mm_setcsr (_mm_getcsr() & ~kFlushBits);
        return true;
    }

    Processor::Info mInfo;
    std::vector<unsigned> modes;
    bool clearsFlushing = false;
};

/** Puts the caller's mode back whatever a test leaves behind. */
struct SavedFloatMode
{
    unsigned saved = _mm_getcsr();
    ~SavedFloatMode() { _mm_setcsr (saved); }
};

struct FloatModeCase
{
    const char* name;
    bool callerFlushes;
    bool engineClearsFlushing;
};

class EngineFloatModeTest : public testing::TestWithParam<FloatModeCase>
{
};
} // namespace

// Every engine block runs flushed and the caller gets exactly its own mode back, also when
// the caller flushes already and when the engine changes the mode in between.
TEST_P (EngineFloatModeTest, EveryEngineBlockRunsFlushedAndTheCallerKeepsItsMode)
{
    const FloatModeCase& c = GetParam();
    SavedFloatMode guard;
    ModeChangingProcessor processor;
    processor.clearsFlushing = c.engineClearsFlushing;
    WrapperLib::Rebufferizer rebufferizer;
    rebufferizer.Setup (processor.mInfo, 0);
    KeystrandTest::HostBlock host { 0, 2 };

    const unsigned callerMode = c.callerFlushes ? (guard.saved | kFlushBits) : (guard.saved & ~kFlushBits);
    _mm_setcsr (callerMode);
    host.Begin (128);   // four engine blocks in one host block
    ASSERT_TRUE (WrapperLib::ProcessBlockV6 (rebufferizer, host.record, &processor));
    const unsigned after = _mm_getcsr();
    _mm_setcsr (guard.saved);

    ASSERT_EQ (processor.modes.size(), 4u);
    for (unsigned mode : processor.modes)
        EXPECT_EQ (mode & kFlushBits, kFlushBits);
    EXPECT_EQ (after, callerMode);
}

INSTANTIATE_TEST_SUITE_P (Cases, EngineFloatModeTest,
                          testing::Values (FloatModeCase { "CallerKeepsDenormals", false, false },
                                           FloatModeCase { "CallerFlushes", true, false },
                                           FloatModeCase { "EngineClearsFlushing", false, true },
                                           FloatModeCase { "CallerFlushesEngineClears", true, true }),
                          [] (const testing::TestParamInfo<FloatModeCase>& info) { return std::string (info.param.name); });
#endif
