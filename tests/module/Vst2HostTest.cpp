// The module's VST2 face as a VST 2.4 host drives it: programs, parameter texts, chunks,
// suspend and resume.
#include "tests/module/PluginInstance.h"
#include "tests/module/Vst2EffectTest.h"

#include "pluginterfaces/vst/ivstunits.h"


namespace KeystrandTest
{
namespace
{

namespace Vst2 = Corvell::Platform::Vst2;

// Adds two helpers to the effect that the base fixture opens: one to hear whether an effect still
// plays, and one that asks the VST3 side what the VST2 side should allow.
class Vst2HostTest : public Vst2EffectTest
{
protected:
    /** Plays a note for `blocks` blocks; the energy heard. */
    double PlayNote(Vst2Effect& effect, int pitch, int blocks = 40, int block = 256)
    {
        // Only queued here; the first ProcessBlock below delivers it. The effect must already be
        // resumed.
        effect.NoteOn(pitch, 100);
        double energy = 0.0;
        for (int index = 0; index < blocks; ++index)
        {
            // The defaults cover 40 x 256 = 10240 samples, and the calls with 20 blocks of 512
            // cover the same number, so one threshold suits both.
            energy += effect.ProcessBlock(block);
            EXPECT_TRUE(effect.LastBlockFinite());
        }
        effect.NoteOff(pitch);
        // Delivers the note-off, so that no event stays queued for the next call. The energy of
        // this block is not counted.
        effect.ProcessBlock(block);
        return energy;
    }

    /** Whether the module's controller has a program-change parameter in its root unit. */
    bool HasRootProgramChangeParameter()
    {
        // A separate VST3 instance, because the unit and flags of a parameter are read from the
        // controller and not through VST2 opcodes. If it cannot be initialised the answer is
        // false, and the caller then expects the program number to stay put.
        PluginInstance instance(*Factory());
        if (instance.Initialize() != Steinberg::kResultOk)
            return false;
        for (Steinberg::int32 index = 0; index < instance.Controller().getParameterCount(); ++index)
        {
            Steinberg::Vst::ParameterInfo info {};
            // All three must hold: the info can be read, the parameter is flagged as program
            // change, and it sits in the root unit. One in another unit does not count.
            if (instance.Controller().getParameterInfo(index, info) == Steinberg::kResultOk
                && (info.flags & Steinberg::Vst::ParameterInfo::kIsProgramChange)
                && info.unitId == Steinberg::Vst::kRootUnitId)
                return true;
        }
        return false;
    }
};

TEST_P(Vst2HostTest, ProgramsAreCountedNamedAndSelected)
{
    // Zero programs is allowed; the checks that need an entry in names are guarded by count.
    const int count = mEffect->Effect().numPrograms;
    ASSERT_GE(count, 0);
    EXPECT_EQ(mEffect->Dispatch(Vst2::effGetProgram), 0) << "a new instance is on its first program";

    bool overrun = false;
    std::vector<std::string> names;
    for (int index = 0; index < count; ++index)
    {
        SCOPED_TRACE(testing::Message() << "program " << index);
        names.push_back(mEffect->Text(Vst2::effGetProgramNameIndexed, index, Vst2::kVstMaxProgNameLen, overrun));
        EXPECT_FALSE(overrun) << "a program name fits the host's 24 bytes";
        EXPECT_FALSE(names.back().empty());
    }
    // count is one past the last index: with 8 programs, 0 to 7 are valid and 8 must give an empty
    // text and a result of 0.
    EXPECT_EQ(mEffect->Text(Vst2::effGetProgramNameIndexed, count, Vst2::kVstMaxProgNameLen, overrun), "");
    // The temporary vector lives until the end of the full expression, so its buffer is valid
    // during the call.
    EXPECT_EQ(mEffect->Dispatch(Vst2::effGetProgramNameIndexed, count, 0, std::vector<char>(64).data()), 0);

    // effGetProgramName takes no index; it names the current program, which must be the first one
    // at this point.
    const std::string currentName = mEffect->Text(Vst2::effGetProgramName, 0, Vst2::kVstMaxProgNameLen, overrun);
    EXPECT_FALSE(overrun);
    if (count > 0)
    {
        EXPECT_EQ(currentName, names[0]);
    }

    // The adapter takes a program only where the controller has a program-change parameter
    // in its root unit; elsewhere the number stays where it is.
    const bool selectable = count > 1 && HasRootProgramChangeParameter();
    if (count > 1)
    {
        // effSetProgram takes the number in value, not in index. The last program is the furthest
        // from the start: with 8 programs, 7 is expected if selectable and 0 if not.
        mEffect->Dispatch(Vst2::effSetProgram, 0, count - 1);
        const auto expected = selectable ? count - 1 : 0;
        EXPECT_EQ(mEffect->Dispatch(Vst2::effGetProgram), expected);
        // Number and name must move together, so the current name is compared with the list read
        // earlier.
        EXPECT_EQ(mEffect->Text(Vst2::effGetProgramName, 0, Vst2::kVstMaxProgNameLen, overrun), names[size_t(expected)]);
    }
    // Programs outside the list change nothing.
    const auto current = mEffect->Dispatch(Vst2::effGetProgram);
    // With 8 programs this tries 8, 13 and -1: just past the end, well past it, and negative. The
    // selection must survive each one.
    for (const Vst2::VstIntPtr outside : { Vst2::VstIntPtr(count), Vst2::VstIntPtr(count + 5), Vst2::VstIntPtr(-1) })
    {
        mEffect->Dispatch(Vst2::effSetProgram, 0, outside);
        EXPECT_EQ(mEffect->Dispatch(Vst2::effGetProgram), current) << "program " << outside;
    }

    // A selected program still plays.
    mEffect->Resume();
    // The threshold asks for clearly more than silence, without fixing how loud the program is.
    EXPECT_GT(PlayNote(*mEffect, 60), 1e-3);
}

TEST_P(Vst2HostTest, ParameterTextsFitTheHostsBuffers)
{
    ASSERT_GT(mEffect->Effect().numParams, 0);
    // One text opcode with the buffer size a host is taken to give it, and whether an empty answer
    // is acceptable.
    struct Case
    {
        const char* name;
        Vst2::VstInt32 opcode;
        size_t capacity;
        bool mayBeEmpty;
    };
    // A parameter must have a name, but a label may be missing, as for a value without a unit, and
    // an empty display is accepted too.
    const Case cases[] = {
        { "name", Vst2::effGetParamName, 32, false },
        { "label", Vst2::effGetParamLabel, Vst2::kVstMaxParamStrLen, true },
        { "display", Vst2::effGetParamDisplay, Vst2::kVstMaxParamStrLen, true },
    };
    for (int index = 0; index < mEffect->Effect().numParams; ++index)
        for (const Case& item : cases)
        {
            SCOPED_TRACE(testing::Message() << item.name << " of parameter " << index);
            bool overrun = false;
            const std::string text = mEffect->Text(item.opcode, index, item.capacity, overrun);
            EXPECT_FALSE(overrun);
            // Text() returns capacity characters when it finds no zero, so 31 characters in the
            // 32-byte name buffer pass and 32 fail, even though nothing was written past the end.
            EXPECT_LT(text.size(), item.capacity) << "room for the terminating zero";
            if (!item.mayBeEmpty)
            {
                EXPECT_FALSE(text.empty());
            }
        }
    // Outside the map: empty texts, no crash.
    bool overrun = false;
    // Indexes on both sides of the map are tried: three past the count here and -1 below.
    EXPECT_EQ(mEffect->Text(Vst2::effGetParamName, mEffect->Effect().numParams + 3, 32, overrun), "");
    EXPECT_EQ(mEffect->Text(Vst2::effGetParamDisplay, -1, 8, overrun), "");
}

TEST_P(Vst2HostTest, ParameterSetIsReadBackAndDisplayed)
{
    // A stepped parameter could snap 0.3 to its nearest step and fail the read-back, so a
    // continuous one is used.
    const std::vector<int> continuous = mEffect->ContinuousParameters();
    ASSERT_FALSE(continuous.empty()) << "no automatable continuous parameter";
    const int index = continuous.front();
    bool overrun = false;

    mEffect->SetParameter(index, 0.0f);
    // Nothing has been processed yet, so the value must be readable straight after it is set,
    // without waiting for a block.
    EXPECT_FLOAT_EQ(mEffect->GetParameter(index), 0.0f);
    const std::string low = mEffect->Text(Vst2::effGetParamDisplay, index, Vst2::kVstMaxParamStrLen, overrun);
    mEffect->SetParameter(index, 1.0f);
    EXPECT_FLOAT_EQ(mEffect->GetParameter(index), 1.0f);
    const std::string high = mEffect->Text(Vst2::effGetParamDisplay, index, Vst2::kVstMaxParamStrLen, overrun);
    EXPECT_FALSE(low.empty());
    // Both ends of the range are compared because neighbouring values may round to the same short
    // text.
    EXPECT_NE(low, high) << "the display follows the value";

    // Once a block has carried it to the processor, the value stays what the host set.
    mEffect->SetParameter(index, 0.3f);
    mEffect->Resume();
    mEffect->ProcessBlock(256);
    // The first block passes the value on; the second gives an outdated value time to come back
    // and overwrite it.
    mEffect->ProcessBlock(256);
    EXPECT_NEAR(mEffect->GetParameter(index), 0.3f, 1e-6);
}

TEST_P(Vst2HostTest, SoundsAgainAfterSuspendAndResume)
{
    mEffect->Resume(256);
    EXPECT_GT(PlayNote(*mEffect, 60), 1e-3);

    // A host changing rate and block size while suspended, then resuming.
    mEffect->Suspend();
    // Sent by hand because Resume would set the rate back to kSampleRate. Both settings change
    // while the mains are off, and only then is the effect switched on again.
    mEffect->Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, 48000.0f);
    mEffect->Dispatch(Vst2::effSetBlockSize, 0, 512);
    mEffect->Dispatch(Vst2::effMainsChanged, 0, 1);
    mEffect->Dispatch(Vst2::effStartProcess);
    // Uses the full new block size, so an effect still set up for 256 frames would show here.
    EXPECT_GT(PlayNote(*mEffect, 64, 20, 512), 1e-3);

    // Stopping and starting processing without a suspend.
    mEffect->Dispatch(Vst2::effStopProcess);
    mEffect->Dispatch(Vst2::effStartProcess);
    EXPECT_GT(PlayNote(*mEffect, 67, 20, 512), 1e-3);
}

TEST_P(Vst2HostTest, ChunksRoundTripAsBankAndAsProgram)
{
    const std::vector<int> continuous = mEffect->ContinuousParameters();
    ASSERT_FALSE(continuous.empty()) << "no automatable continuous parameter";
    const int index = continuous.front();
    // Picks a value in the other half of the range, at least about 0.3 from the current one: 0.5
    // leads to 0.8 and 0.7 to 0.2. A restored value can then be told from an untouched one.
    const float value = mEffect->GetParameter(index) > 0.5f ? 0.2f : 0.8f;
    mEffect->SetParameter(index, value);

    for (const bool program : { false, true })
    {
        SCOPED_TRACE(program ? "program" : "bank");
        const std::string chunk = mEffect->GetChunk(program);
        ASSERT_FALSE(chunk.empty());

        // A second effect from the same entry, living beside mEffect. A fresh one is made for each
        // kind of chunk, so the bank cannot have set the value that the program chunk is tested
        // for.
        Vst2Effect other(mMain);
        ASSERT_TRUE(other.IsOpen());
        // Without this, a SetChunk that reports success but does nothing could pass the comparison
        // below.
        ASSERT_NE(other.GetParameter(index), value);
        ASSERT_TRUE(other.SetChunk(chunk, program));
        EXPECT_NEAR(other.GetParameter(index), value, 1e-6);
        // The restored effect gives a chunk that restores the same again.
        EXPECT_FALSE(other.GetChunk(program).empty());
    }
}

TEST_P(Vst2HostTest, TruncatedChunkIsRefusedAndChangesNothing)
{
    const std::vector<int> continuous = mEffect->ContinuousParameters();
    ASSERT_FALSE(continuous.empty()) << "no automatable continuous parameter";
    const int index = continuous.front();
    // Moves the state away from its start, so a chunk that was partly applied would show up as a
    // changed parameter in the other effect.
    mEffect->SetParameter(index, mEffect->GetParameter(index) > 0.5f ? 0.2f : 0.8f);
    const std::string chunk = mEffect->GetChunk(false);
    // Keeps the two cut sizes non-empty and different: 3 bytes give 1 and 2, while 2 bytes would
    // give 1 twice.
    ASSERT_GT(chunk.size(), 2u);

    Vst2Effect other(mMain);
    ASSERT_TRUE(other.IsOpen());
    // Every parameter is recorded, not just the changed one, because a partial load could touch
    // any of them.
    const std::vector<float> before = other.ParameterValues();
    // One cut loses half of the data and the other just the last byte: 1000 bytes are tried as 500
    // and as 999. The second shows that even a nearly complete chunk is refused.
    for (const size_t size : { chunk.size() / 2, chunk.size() - 1 })
    {
        SCOPED_TRACE(testing::Message() << size << " of " << chunk.size() << " bytes");
        EXPECT_FALSE(other.SetChunk(chunk.substr(0, size), false));
        // Compared exactly, and with the same starting values both times, so a change left by the
        // first attempt would also fail the second.
        EXPECT_EQ(other.ParameterValues(), before);
    }
    // The effect was not resumed before the refused chunks, so this is its first start after them.
    other.Resume();
    EXPECT_GT(PlayNote(other, 62), 1e-3) << "a refused chunk leaves the effect playing";
}

KEYSTRAND_INSTANTIATE_MODULE_TEST(Vst2HostTest);

} // namespace
} // namespace KeystrandTest
