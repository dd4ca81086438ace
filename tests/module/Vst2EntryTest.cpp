/*
 * Checks the module's VST2 entry at the level of the C interface, without the Vst2Effect wrapper.
 * Each test calls the entry with HostCallback, which takes its version answer from gHostVersion
 * and the rest from PlainHostAnswer. The tests cover a refused host, the identity fields,
 * parameter access and a rendered note. An effect that was opened is driven by raw opcodes in host
 * order and ended with effClose.
 */
#include "tests/module/ModuleTestSupport.h"
#include "tests/module/Vst2Effect.h"

#include "platform/vst2/Vst2Abi.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace KeystrandTest
{
namespace
{

namespace Vst2 = Corvell::Platform::Vst2;

// A global because the callback has no argument for test state, and the entry asks for the version
// before the test holds an effect. A test that changes it relies on TearDown to put it back.
Vst2::VstIntPtr gHostVersion = Vst2::kVstVersion;

/** A VST 2.4 host that answers the questions a plug-in asks while it opens and plays. */
Vst2::VstIntPtr HostCallback(Vst2::AEffect*, Vst2::VstInt32 opcode, Vst2::VstInt32, Vst2::VstIntPtr, void* ptr, float)
{
    return PlainHostAnswer(opcode, ptr, gHostVersion);
}

class Vst2EntryTest : public ModuleTest
{
protected:
    void SetUp() override
    {
        mMain = reinterpret_cast<Vst2::VstPluginMainProc>(Module().FindSymbol("VSTPluginMain"));
        // A missing MAIN does not skip the tests; OpensAsSynthWithTheProductIdentity fails on it
        // instead.
        mMainAlias = reinterpret_cast<Vst2::VstPluginMainProc>(Module().FindSymbol("MAIN"));
        if (mMain == nullptr)
            GTEST_SKIP() << "the module has no VST2 entry";
    }

    // Without this, the version 0 set by one test would make the entry refuse the tests that run
    // after it.
    void TearDown() override { gHostVersion = Vst2::kVstVersion; }

    static Vst2::VstIntPtr Dispatch(Vst2::AEffect* effect, Vst2::VstInt32 opcode, Vst2::VstInt32 index = 0,
                                    Vst2::VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f)
    {
        // The caller must pass a non-null effect, which is why the tests assert on the entry's
        // result first.
        return effect->dispatcher(effect, opcode, index, value, ptr, opt);
    }

    Vst2::VstPluginMainProc mMain = nullptr;
    Vst2::VstPluginMainProc mMainAlias = nullptr;
};

TEST_P(Vst2EntryTest, HostWithoutVersionGetsNothing)
{
    // Zero is also what a host that does not know audioMasterVersion answers, so the entry must
    // take it as no VST host and create nothing.
    gHostVersion = 0;
    EXPECT_EQ(mMain(&HostCallback), nullptr);
}

TEST_P(Vst2EntryTest, OpensAsSynthWithTheProductIdentity)
{
    // Both exported names must lead to a working effect, so the whole life from entry to effClose
    // runs once for each.
    for (const Vst2::VstPluginMainProc entry : { mMain, mMainAlias })
    {
        ASSERT_NE(entry, nullptr) << "VSTPluginMain comes with MAIN";
        Vst2::AEffect* effect = entry(&HostCallback);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->magic, Vst2::kEffectMagic);
        // The ID is four characters packed into one integer. Hosts store it in projects to find
        // the plug-in again, so a change would break saved songs.
        EXPECT_EQ(effect->uniqueID, Vst2::FourCharCode("Kstd"));
        EXPECT_EQ(effect->version, 1);
        EXPECT_TRUE(effect->flags & Vst2::effFlagsCanReplacing);
        EXPECT_TRUE(effect->flags & Vst2::effFlagsProgramChunks);
        EXPECT_TRUE(effect->flags & Vst2::effFlagsIsSynth);
        EXPECT_EQ(effect->numOutputs, 2);
        EXPECT_NE(effect->processReplacing, nullptr);

        Dispatch(effect, Vst2::effOpen);
        EXPECT_EQ(Dispatch(effect, Vst2::effGetPlugCategory), Vst2::kPlugCategSynth);
        EXPECT_EQ(Dispatch(effect, Vst2::effGetVstVersion), Vst2::kVstVersion);
        char vendor[Vst2::kVstMaxVendorStrLen] = {};
        Dispatch(effect, Vst2::effGetVendorString, 0, 0, vendor);
        EXPECT_STREQ(vendor, "Corvell");
        EXPECT_EQ(Dispatch(effect, Vst2::effClose), 1);
    }
}

TEST_P(Vst2EntryTest, ParametersAreReadAndWritten)
{
    Vst2::AEffect* effect = mMain(&HostCallback);
    ASSERT_NE(effect, nullptr);
    Dispatch(effect, Vst2::effOpen);
    ASSERT_GT(effect->numParams, 0);
    // The first eight parameters are enough of a sample; an effect with three has just those three
    // checked.
    for (Vst2::VstInt32 index = 0; index < std::min(effect->numParams, 8); ++index)
    {
        // VST2 parameters are normalised, so whatever the plain range is, the host must see 0 to
        // 1.
        const float value = effect->getParameter(effect, index);
        EXPECT_GE(value, 0.0f) << index;
        EXPECT_LE(value, 1.0f) << index;
        char name[64] = {};
        Dispatch(effect, Vst2::effGetParamName, index, 0, name);
        EXPECT_GT(std::strlen(name), 0u) << index;
    }
    effect->setParameter(effect, 0, 0.25f);
    // An index outside the map is ignored, not a crash.
    effect->setParameter(effect, effect->numParams + 10, 0.5f);
    // Reading outside the map gives 0 rather than the 0.5 just written: with 20 parameters, index
    // 30 stays unknown.
    EXPECT_EQ(effect->getParameter(effect, effect->numParams + 10), 0.0f);
    Dispatch(effect, Vst2::effClose);
}

TEST_P(Vst2EntryTest, PlaysANoteThroughProcessReplacing)
{
    constexpr int kBlock = 256;
    Vst2::AEffect* effect = mMain(&HostCallback);
    ASSERT_NE(effect, nullptr);
    Dispatch(effect, Vst2::effOpen);
    // Same order as a host: rate and block size while the effect is off, then mains on, then
    // processing.
    Dispatch(effect, Vst2::effSetSampleRate, 0, 0, nullptr, 44100.0f);
    Dispatch(effect, Vst2::effSetBlockSize, 0, kBlock);
    Dispatch(effect, Vst2::effMainsChanged, 0, 1);
    Dispatch(effect, Vst2::effStartProcess);

    std::vector<float> left(kBlock), right(kBlock), inLeft(kBlock), inRight(kBlock);
    float* outputs[] = { left.data(), right.data() };
    float* inputs[] = { inLeft.data(), inRight.data() };

    Vst2::VstMidiEvent noteOn {};
    noteOn.type = Vst2::kVstMidiType;
    noteOn.byteSize = sizeof(Vst2::VstMidiEvent);
    // The note starts at sample 10 of the first block, not on its edge.
    noteOn.deltaFrames = 10;
    noteOn.midiData[0] = static_cast<char>(0x90);
    noteOn.midiData[1] = 60;
    noteOn.midiData[2] = 100;
    Vst2::VstEvents events {};
    events.numEvents = 1;
    // A single event fits the pointer array that VstEvents itself declares, so no larger
    // allocation is needed.
    events.events[0] = reinterpret_cast<Vst2::VstEvent*>(&noteOn);

    double energy = 0.0;
    bool finite = true;
    // Forty blocks of 256 are 10240 samples, about 0.23 seconds at 44100, which leaves time for an
    // attack to become audible.
    for (int block = 0; block < 40; ++block)
    {
        // The event goes out once, ahead of the first block; the later blocks render the note
        // while it is held.
        if (block == 0)
            Dispatch(effect, Vst2::effProcessEvents, 0, 0, &events);
        effect->processReplacing(effect, inputs, outputs, kBlock);
        for (int index = 0; index < kBlock; ++index)
        {
            // Tracked apart from the energy because an infinite sum would still pass the
            // greater-than check below.
            finite = finite && std::isfinite(left[index]) && std::isfinite(right[index]);
            energy += double(left[index]) * left[index] + double(right[index]) * right[index];
        }
    }
    EXPECT_TRUE(finite);
    EXPECT_GT(energy, 1e-3) << "a struck note is heard";

    // Shutdown mirrors the start: processing stops, mains go off, and only then is the effect
    // closed.
    Dispatch(effect, Vst2::effStopProcess);
    Dispatch(effect, Vst2::effMainsChanged, 0, 0);
    Dispatch(effect, Vst2::effClose);
}

KEYSTRAND_INSTANTIATE_MODULE_TEST(Vst2EntryTest);

} // namespace
} // namespace KeystrandTest
