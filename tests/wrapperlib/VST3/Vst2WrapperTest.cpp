/*
 * Drives a fake VST3 component through the VST2 adapter's C interface, the way a VST 2.4 host
 * would, and checks both ends. A test usually calls open(), which wraps the fake in an adapter,
 * then sends opcodes with dispatch() and audio with process(). What the adapter tells the host
 * goes through HostCallback and the global gHost into FakeHost; what reaches the wrapped object is
 * kept in FakeRecord. Queued parameter changes and events arrive in the record only when a block
 * runs, so such tests call resume() before process(). TearDown closes the adapter while both
 * records still exist.
 */
#include "tests/wrapperlib/VST3/FakeSingleComponent.h"

#include "wrapperlib/src/VST3/Vst2Wrapper.h"

#include "tests/support/Vst2HostRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace KeystrandTest
{
namespace
{

namespace Vst2 = Corvell::Platform::Vst2;

/** A VST 2.4 host that records every callback and answers what the test set up. */
struct FakeHost
{
    // The pointer argument is left out, because what it points to need not last beyond the
    // callback.
    struct Call
    {
        Vst2::VstInt32 opcode;
        Vst2::VstInt32 index;
        Vst2::VstIntPtr value;
        float opt;
    };
    // A deep copy of one outgoing event. For a MIDI event sysex stays empty; for a system
    // exclusive one midi stays zero.
    struct SentEvent
    {
        Vst2::VstInt32 type;
        Vst2::VstInt32 deltaFrames;
        Vst2::VstInt32 flags;
        unsigned char midi[3];
        char noteOffVelocity;
        std::vector<char> sysex;
    };

    Vst2::VstIntPtr version = 2400;
    // Empty stands for a host that does not support the request: the callback answers 0 and leaves
    // the buffer alone.
    std::string product = "Test Host";
    // A text not listed is answered with 0. Tests that need the answer during opening fill this
    // before open().
    std::map<std::string, Vst2::VstIntPtr> canDo;
    Vst2::VstInt32 processLevel = Vst2::kVstProcessLevelRealtime;
    // Null is a host without time information. The structure belongs to the test that sets it.
    Vst2::VstTimeInfo* timeInfo = nullptr;
    Vst2::VstIntPtr sizeWindowAnswer = 1;
    std::vector<Call> calls;
    std::vector<SentEvent> sent;

    // Keeps the order and repeats of the calls but drops opcodes not asked for, so a test can
    // compare a sequence without listing unrelated queries such as the time or the process level.
    std::vector<Vst2::VstInt32> opcodes(std::initializer_list<Vst2::VstInt32> wanted) const
    {
        std::vector<Vst2::VstInt32> out;
        for (const Call& c : calls)
            for (Vst2::VstInt32 w : wanted)
                if (c.opcode == w)
                    out.push_back(c.opcode);
        return out;
    }
    // Searches from the newest call back. The pointer leads into calls, so read it before the next
    // host callback or clear(), either of which can invalidate it; null means the opcode was never
    // seen.
    const Call* last(Vst2::VstInt32 opcode) const
    {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->opcode == opcode)
                return &*it;
        return nullptr;
    }
};

// The VST2 callback has no user-data argument, so the current test's host is reached through this
// global. It must be set before create(), because the adapter already calls the host while it
// opens.
FakeHost* gHost = nullptr;

Vst2::VstIntPtr HostCallback(Vst2::AEffect*, Vst2::VstInt32 opcode, Vst2::VstInt32 index, Vst2::VstIntPtr value,
                             void* ptr, float opt)
{
    FakeHost& host = *gHost;
    // Recorded before the switch, so requests that fall through to the default answer are seen
    // too.
    host.calls.push_back({opcode, index, value, opt});
    switch (opcode)
    {
        case Vst2::audioMasterVersion: return host.version;
        case Vst2::audioMasterGetProductString:
            if (host.product.empty())
                return 0;
            // Copies without a limit, so product must fit the adapter's buffer; the longest text
            // used here is 127 characters and its zero, 128 bytes.
            std::strcpy(static_cast<char*>(ptr), host.product.c_str());
            return 1;
        case Vst2::audioMasterCanDo:
        {
            const auto found = host.canDo.find(static_cast<const char*>(ptr));
            return found != host.canDo.end() ? found->second : 0;
        }
        case Vst2::audioMasterGetCurrentProcessLevel: return host.processLevel;
        // VST2 returns the time structure's address as the integer result; a null pointer becomes
        // 0.
        case Vst2::audioMasterGetTime: return reinterpret_cast<Vst2::VstIntPtr>(host.timeInfo);
        case Vst2::audioMasterSizeWindow: return host.sizeWindowAnswer;
        case Vst2::audioMasterProcessEvents:
        {
            const auto* events = static_cast<const Vst2::VstEvents*>(ptr);
            for (Vst2::VstInt32 i = 0; i < events->numEvents; ++i)
            {
                const Vst2::VstEvent* e = events->events[i];
                // Only the common header is read until the type is known, since MIDI and system
                // exclusive events share just these first fields.
                FakeHost::SentEvent s{e->type, e->deltaFrames, e->flags, {0, 0, 0}, 0, {}};
                if (e->type == Vst2::kVstMidiType)
                {
                    const auto* m = reinterpret_cast<const Vst2::VstMidiEvent*>(e);
                    std::memcpy(s.midi, m->midiData, 3);
                    s.noteOffVelocity = m->noteOffVelocity;
                }
                else
                {
                    const auto* x = reinterpret_cast<const Vst2::VstMidiSysexEvent*>(e);
                    // The bytes are copied because the dump pointer belongs to the sender and need
                    // only be valid during this call.
                    s.sysex.assign(x->sysexDump, x->sysexDump + x->dumpBytes);
                }
                host.sent.push_back(s);
            }
            return 1;
        }
        default: return 0;
    }
}

class Vst2WrapperTest : public ::testing::Test
{
protected:
    // Leaves the adapter unopened, so a test can still change the product, capabilities or options
    // before open().
    void SetUp() override { gHost = &host; }
    void TearDown() override
    {
        // Closing comes before gHost is cleared: the adapter may call the host while it shuts
        // down, and HostCallback dereferences the global without a check.
        if (effect)
            dispatch(Vst2::effClose);
        gHost = nullptr;
    }

    void open(FakeOptions options = {})
    {
        // Not released here, as create() takes over this reference, even when it fails;
        // UnknownClassGivesNoEffectAndReleasesTheFactory checks that by counting.
        auto* factory = new FakeFactory(record, options);
        TUID id;
        std::memcpy(id, kFakeClassId, 16);
        Vst2::AudioEffect* created = Steinberg::Vst::Vst2Wrapper::create(factory, id, Vst2::FourCharCode("Kstd"),
                                                                         &HostCallback);
        ASSERT_NE(created, nullptr);
        effect = created->getAeffect();
    }

    Vst2::VstIntPtr dispatch(Vst2::VstInt32 opcode, Vst2::VstInt32 index = 0, Vst2::VstIntPtr value = 0,
                             void* ptr = nullptr, float opt = 0.0f)
    {
        // The effect record dies with the adapter on effClose, so the answer is saved first and
        // effect is set to null, which also keeps TearDown from closing twice.
        const Vst2::VstIntPtr answer = effect->dispatcher(effect, opcode, index, value, ptr, opt);
        if (opcode == Vst2::effClose)
            effect = nullptr;
        return answer;
    }

    std::string text(Vst2::VstInt32 opcode, Vst2::VstInt32 index = 0)
    {
        char buffer[256];
        // With every byte set to x, a missing terminator shows up as trailing x characters, and an
        // expected empty string proves that the adapter wrote the zero itself.
        std::memset(buffer, 'x', sizeof buffer);
        dispatch(opcode, index, 0, buffer);
        return buffer;
    }

    Vst2::VstInt32 canDo(const char* what) { return static_cast<Vst2::VstInt32>(dispatch(Vst2::effCanDo, 0, 0, const_cast<char*>(what))); }

    /** Runs one block of `frames` with every input at `input`; answers the first output channel. */
    std::vector<float> process(int32 frames, float input = 0.0f)
    {
        // The channel counts are read from the effect on every call, so the buffers still fit
        // after a speaker arrangement has changed them.
        std::vector<std::vector<float>> in(static_cast<size_t>(effect->numInputs), std::vector<float>(frames, input));
        // Outputs start at -9, a value no test expects, so silence is told apart from a buffer the
        // adapter never wrote.
        std::vector<std::vector<float>> out(static_cast<size_t>(effect->numOutputs), std::vector<float>(frames, -9.0f));
        std::vector<float*> inPtrs;
        std::vector<float*> outPtrs;
        for (auto& c : in)
            inPtrs.push_back(c.data());
        for (auto& c : out)
            outPtrs.push_back(c.data());
        effect->processReplacing(effect, inPtrs.data(), outPtrs.data(), frames);
        // An effect without outputs has no first channel to return.
        return out.empty() ? std::vector<float>{} : out[0];
    }

    void resume()
    {
        // Sample rate and block size go in before the effect is switched on, because a VST3
        // processor takes its set-up while inactive. The 64 is also the slice length that
        // ProcessReplacingRunsTheProcessor counts with.
        dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, 48000.0f);
        dispatch(Vst2::effSetBlockSize, 0, 64);
        dispatch(Vst2::effMainsChanged, 0, 1);
    }

    // The adapter reaches both records through pointers and references, so they have to outlive
    // it; TearDown closes it before they are destroyed.
    FakeHost host;
    FakeRecord record;
    Vst2::AEffect* effect = nullptr;
};

// ---- opening and closing ------------------------------------------------------------------------

TEST_F(Vst2WrapperTest, OpensWithTheEffectRecordHostsExpect)
{
    open();
    EXPECT_EQ(effect->magic, Vst2::kEffectMagic);
    EXPECT_EQ(effect->uniqueID, Vst2::FourCharCode("Kstd"));
    EXPECT_EQ(effect->version, 1);
    EXPECT_EQ(effect->numPrograms, 4);
    EXPECT_EQ(effect->numParams, 4) << "hidden parameters stay out of the map";
    EXPECT_EQ(effect->numInputs, 2) << "the inactive sidechain adds no channel";
    EXPECT_EQ(effect->numOutputs, 2);
    EXPECT_FLOAT_EQ(effect->ioRatio, 1.0f);
    const Vst2::VstInt32 expected = Vst2::effFlagsCanReplacing | Vst2::effFlagsProgramChunks | Vst2::effFlagsIsSynth
                                    | Vst2::effFlagsHasEditor;
    // An exact comparison, so a flag too many fails as well; the double precision flag must be
    // absent for the default options.
    EXPECT_EQ(effect->flags, expected);
    EXPECT_EQ(record.initializeCount, 1);
    EXPECT_EQ(record.hostName, "VST2 Wrapper") << "the controller asks the host name during initialize";
    EXPECT_EQ(dispatch(Vst2::effGetVstVersion), 2400);
    EXPECT_EQ(dispatch(Vst2::effGetPlugCategory), Vst2::kPlugCategSynth);
    EXPECT_EQ(text(Vst2::effGetEffectName), "Keystrand");
    EXPECT_EQ(text(Vst2::effGetVendorString), "Corvell");
    // The temporary string lives until the end of the statement, which gives the dispatcher 64
    // writable bytes. The expected answer is 0 although the effect has a name.
    EXPECT_EQ(dispatch(Vst2::effGetProductString, 0, 0, std::string(64, ' ').data()), 0);
    // Four parts of one byte each. The last part, 5024, does not fit in a byte, so only 5024 - 19
    // * 256 = 160 remains and nothing spills into the third part. The sum is 17236384.
    EXPECT_EQ(dispatch(Vst2::effGetVendorVersion), (1 << 24) + (7 << 16) + (1 << 8) + (5024 & 0xFF));
    EXPECT_EQ(dispatch(Vst2::effGetTailSize), 1234);
}

TEST_F(Vst2WrapperTest, DoublePrecisionFlagFollowsTheProcessor)
{
    FakeOptions options;
    // The default refuses 64-bit samples, as ProcessPrecisionNeedsTheProcessorsConsent shows, so
    // the flag has to come from asking the processor.
    options.accepts64Bit = true;
    open(options);
    EXPECT_NE(effect->flags & Vst2::effFlagsCanDoubleReplacing, 0);
}

TEST_F(Vst2WrapperTest, HostWithoutProductStringGetsNoHostName)
{
    // Must happen before open(), since the controller asks for the host name during its
    // initialize. The name is then empty and not the usual adapter text.
    host.product.clear();
    open();
    EXPECT_EQ(record.hostName, "");
}

TEST_F(Vst2WrapperTest, CloseDeletesTheAdapterAndReleasesTheObject)
{
    open();
    // Closing a running effect is the harder case: the adapter has to deactivate the processor
    // before it terminates and releases the object.
    resume();
    EXPECT_EQ(record.alive, 1);
    EXPECT_EQ(dispatch(Vst2::effClose), 1);
    EXPECT_EQ(record.alive, 0);
    // Exactly one terminate, though the fake has component and controller in a single object.
    EXPECT_EQ(record.terminateCount, 1);
    EXPECT_FALSE(record.active);
}

TEST_F(Vst2WrapperTest, NullFactoryGivesNoEffect)
{
    TUID id;
    std::memcpy(id, kFakeClassId, 16);
    EXPECT_EQ(Steinberg::Vst::Vst2Wrapper::create(nullptr, id, 1, &HostCallback), nullptr);
}

TEST_F(Vst2WrapperTest, UnknownClassGivesNoEffectAndReleasesTheFactory)
{
    auto* factory = new FakeFactory(record, {});
    // A second reference, so that the factory survives the failed create() and can be counted: two
    // before the call, one after it.
    factory->addRef();
    TUID other = {};
    EXPECT_EQ(Steinberg::Vst::Vst2Wrapper::create(factory, other, 1, &HostCallback), nullptr);
    EXPECT_EQ(factory->references(), 1u);
    factory->release();
}

// ---- programs -------------------------------------------------------------------------------------

TEST_F(Vst2WrapperTest, ProgramsComeFromTheFirstProgramList)
{
    open();
    EXPECT_EQ(text(Vst2::effGetProgramName), "Grand Piano Concert Hal") << "cut to the host's 24 bytes, zero included";
    EXPECT_EQ(dispatch(Vst2::effGetProgramNameIndexed, 2, 0, std::string(64, ' ').data()), 1);
    EXPECT_EQ(text(Vst2::effGetProgramNameIndexed, 2), "Strings");
    // Only indexes 0 to 3 exist; an index past the list answers 0.
    EXPECT_EQ(dispatch(Vst2::effGetProgramNameIndexed, 9, 0, std::string(64, ' ').data()), 0);
}

TEST_F(Vst2WrapperTest, SetProgramQueuesTheProgramChangeParameter)
{
    open();
    resume();
    struct Case
    {
        Vst2::VstInt32 program;
        Vst2::VstInt32 expectedCurrent;
        bool queued;
        double value;
    };
    // The program-change parameter has 2 steps for 4 programs.
    const Case cases[] = {
        {1, 1, true, 0.5},
        {2, 2, true, 1.0},
        {3, 3, false, 0.0},  // beyond the steps: only the number changes
        {4, 3, false, 0.0},  // beyond the programs: nothing changes
    };
    // The rows depend on each other. A program maps to program / steps: 1 / 2 is 0.5, 2 / 2 is
    // 1.0, and 3 / 2 would be 1.5, outside the normalized range, so nothing is queued. The last
    // row expects 3 because the row before it left that number.
    for (const Case& c : cases)
    {
        // Emptied each round, so a change from an earlier program cannot pass for a new one.
        record.processedChanges.clear();
        dispatch(Vst2::effSetProgram, 0, c.program);
        process(16);
        EXPECT_EQ(dispatch(Vst2::effGetProgram), c.expectedCurrent) << c.program;
        // Uses count() because operator[] would insert a zero entry for a change that never
        // arrived.
        ASSERT_EQ(record.processedChanges.count(kProgramId), c.queued ? 1u : 0u) << c.program;
        if (c.queued)
        {
            EXPECT_DOUBLE_EQ(record.processedChanges[kProgramId], c.value) << c.program;
        }
    }
}

// ---- parameters -----------------------------------------------------------------------------------

TEST_F(Vst2WrapperTest, ParametersMapToTheirVst3Ids)
{
    open();
    resume();
    effect->setParameter(effect, 0, 0.25f);
    // Read before a block has run: the adapter has to answer with the value still waiting in its
    // queue, or the host would see its own change disappear.
    EXPECT_FLOAT_EQ(effect->getParameter(effect, 0), 0.25f) << "the queued value is the current one";
    EXPECT_EQ(text(Vst2::effGetParamDisplay, 0), "0.25");
    process(16);
    EXPECT_DOUBLE_EQ(record.processedChanges[kGainId], 0.25);
    // After the block has taken the change and idle has run, the same value must still be read,
    // now that it no longer waits in the queue.
    dispatch(Vst2::effIdle);
    EXPECT_FLOAT_EQ(effect->getParameter(effect, 0), 0.25f);

    effect->setParameter(effect, 99, 0.75f);  // outside the map: ignored
    EXPECT_FLOAT_EQ(effect->getParameter(effect, 99), 0.0f);
    EXPECT_FLOAT_EQ(effect->getParameter(effect, -1), 0.0f);
}

TEST_F(Vst2WrapperTest, NamesAndLabelsAreCutForVst2Fields)
{
    open();
    EXPECT_EQ(text(Vst2::effGetParamName, 0), "Gain");
    // The full title is too long for this field, so the short title is used and not a cut-off long
    // one. ParameterPropertiesFollowTheStepCount finds the whole title in a larger field.
    EXPECT_EQ(text(Vst2::effGetParamName, 2), "Long") << "a 40-character title gives the short title";
    EXPECT_EQ(text(Vst2::effGetParamLabel, 0), "dB");
    EXPECT_EQ(text(Vst2::effGetParamLabel, 1), "semiton") << "cut to the host's 8 bytes, zero included";
    EXPECT_EQ(text(Vst2::effGetParamLabel, 42), "");
    EXPECT_EQ(text(Vst2::effGetParamDisplay, 42), "");
}

TEST_F(Vst2WrapperTest, NksHostReadsSemiForSemitones)
{
    // Set before open(), because the adapter's answer to it already shapes the effect by the time
    // open() returns, as the editor flag two tests below shows.
    host.canDo["NIMKPIVendorSpecificCallbacks"] = 1;
    open();
    EXPECT_EQ(text(Vst2::effGetParamLabel, 1), "semi");
    // Only the semitone label is replaced; other units pass through.
    EXPECT_EQ(text(Vst2::effGetParamLabel, 0), "dB");
}

TEST_F(Vst2WrapperTest, HostAnsweringNoIsNoNksHost)
{
    // -1 is a definite no in VST2, yet it is nonzero, so a plain truth test on the host's answer
    // would take this host for an NKS one.
    host.canDo["NIMKPIVendorSpecificCallbacks"] = -1;
    open();
    EXPECT_EQ(text(Vst2::effGetParamLabel, 1), "semiton");
}

TEST_F(Vst2WrapperTest, NksHostGetsNoEditorWhenTheControllerHasNoView)
{
    host.canDo["NIMKPIVendorSpecificCallbacks"] = 1;
    FakeOptions options;
    options.withView = false;
    open(options);
    // With the default options the same flag is set, so it follows from the missing view.
    EXPECT_EQ(effect->flags & Vst2::effFlagsHasEditor, 0);
}

TEST_F(Vst2WrapperTest, ParameterPropertiesFollowTheStepCount)
{
    open();
    struct Case
    {
        Vst2::VstInt32 index;
        Vst2::VstInt32 flags;
        Vst2::VstInt32 maxInteger;
        const char* label;
    };
    // Three kinds of parameter: a continuous one may ramp, a stepped one reports its integer
    // maximum, here 48, and a switch sets neither of these.
    const Case cases[] = {
        {0, Vst2::kVstParameterCanRamp, 0, "Gain"},
        {1, Vst2::kVstParameterUsesIntegerMinMax, 48, "Transpose"},
        {2, Vst2::kVstParameterIsSwitch, 0, kLongTitle},
    };
    for (const Case& c : cases)
    {
        // A fresh, zeroed record for each case, so a flag or maximum from the previous parameter
        // cannot leak into the next check.
        Vst2::VstParameterProperties properties{};
        EXPECT_EQ(dispatch(Vst2::effGetParameterProperties, c.index, 0, &properties), 1);
        EXPECT_EQ(properties.flags, c.flags) << c.index;
        EXPECT_EQ(properties.maxInteger, c.maxInteger) << c.index;
        EXPECT_STREQ(properties.label, c.label);
    }
    Vst2::VstParameterProperties none{};
    EXPECT_EQ(dispatch(Vst2::effGetParameterProperties, 17, 0, &none), 0);
}

TEST_F(Vst2WrapperTest, AutomationFlagsAndTextEntry)
{
    open();
    resume();
    EXPECT_EQ(dispatch(Vst2::effCanBeAutomated, 0), 1);
    // Automation is decided per parameter: index 2 is in the map and has a name, but cannot be
    // automated.
    EXPECT_EQ(dispatch(Vst2::effCanBeAutomated, 2), 0);

    char entry[] = "0.75";
    EXPECT_EQ(dispatch(Vst2::effString2Parameter, 0, 0, entry), 0) << "answers 0 even when it set the value";
    // Read right away: process() below makes the adapter call the host again, which can move the
    // stored calls.
    const FakeHost::Call* automate = host.last(Vst2::audioMasterAutomate);
    ASSERT_NE(automate, nullptr);
    EXPECT_EQ(automate->index, 0);
    EXPECT_FLOAT_EQ(automate->opt, 0.75f);
    // Text entry takes two paths: the host is told through an automate call, and the processor
    // gets the value with the next block.
    process(16);
    EXPECT_DOUBLE_EQ(record.processedChanges[kGainId], 0.75);

    char garbage[] = "loud";
    // Without this the automate call from the valid entry above would still be found.
    host.calls.clear();
    dispatch(Vst2::effString2Parameter, 0, 0, garbage);
    // Text that does not parse as a value must change nothing, so the host hears of no edit.
    EXPECT_EQ(host.last(Vst2::audioMasterAutomate), nullptr);
}

TEST_F(Vst2WrapperTest, ControllerEditsReachTheHostAndTheProcessor)
{
    open();
    resume();
    ASSERT_NE(record.handler, nullptr);
    // Opening has already produced host calls; clearing them leaves only what the edit causes.
    host.calls.clear();
    record.handler->beginEdit(kTransposeId);
    record.handler->performEdit(kTransposeId, 0.625);
    record.handler->endEdit(kTransposeId);
    EXPECT_EQ(host.opcodes({Vst2::audioMasterBeginEdit, Vst2::audioMasterAutomate, Vst2::audioMasterEndEdit}),
              (std::vector<Vst2::VstInt32>{Vst2::audioMasterBeginEdit, Vst2::audioMasterAutomate,
                                           Vst2::audioMasterEndEdit}));
    // The controller speaks in VST3 ids and the host in map positions: kTransposeId becomes index
    // 1.
    EXPECT_EQ(host.last(Vst2::audioMasterAutomate)->index, 1);
    process(16);
    EXPECT_DOUBLE_EQ(record.processedChanges[kTransposeId], 0.625);
    // A hidden parameter has no position in the map, so there is no index to report to the host
    // and the edit is refused.
    EXPECT_EQ(record.handler->performEdit(kHiddenId, 0.5), kInvalidArgument);
}

TEST_F(Vst2WrapperTest, LiveHostSeesAnEditOfParameterZeroOnEveryDisplayRefresh)
{
    // The behaviour is chosen by the product text, so it has to be in place before open(). With
    // the default text the next test sees a single display update.
    host.product = "Ableton Live 11";
    open();
    host.calls.clear();
    record.handler->restartComponent(kParamValuesChanged);
    const auto seen = host.opcodes({Vst2::audioMasterBeginEdit, Vst2::audioMasterAutomate, Vst2::audioMasterEndEdit,
                                    Vst2::audioMasterUpdateDisplay});
    // The order counts: both automate calls lie inside the begin and end pair, and the display
    // update follows once the edit is closed.
    EXPECT_EQ(seen, (std::vector<Vst2::VstInt32>{Vst2::audioMasterBeginEdit, Vst2::audioMasterAutomate,
                                                 Vst2::audioMasterAutomate, Vst2::audioMasterEndEdit,
                                                 Vst2::audioMasterUpdateDisplay}));
    for (const auto& call : host.calls)
        if (call.opcode == Vst2::audioMasterAutomate || call.opcode == Vst2::audioMasterBeginEdit)
        {
            EXPECT_EQ(call.index, 0);
        }
}

TEST_F(Vst2WrapperTest, OtherHostsOnlyUpdateTheirDisplay)
{
    open();
    host.calls.clear();
    record.handler->restartComponent(kParamValuesChanged);
    EXPECT_EQ(host.opcodes({Vst2::audioMasterBeginEdit, Vst2::audioMasterUpdateDisplay}),
              (std::vector<Vst2::VstInt32>{Vst2::audioMasterUpdateDisplay}));
}

// ---- chunks -----------------------------------------------------------------------------------------

TEST_F(Vst2WrapperTest, ChunkRoundTripRestoresTheState)
{
    open();
    record.handler->performEdit(kGainId, 0.1);  // make the object's value differ from its default
    effect->setParameter(effect, 0, 0.3f);
    void* data = nullptr;
    const auto size = dispatch(Vst2::effGetChunk, 0, 0, &data);
    // A chunk starts with a 16-byte header, two 64-bit sizes for the component and controller
    // states, so any real state makes it longer than 16.
    ASSERT_GT(size, 16);
    ASSERT_NE(data, nullptr);
    // Copied at once, because the memory belongs to the adapter and need not survive the next
    // chunk request.
    std::vector<char> saved(static_cast<char*>(data), static_cast<char*>(data) + size);

    effect->setParameter(effect, 0, 0.9f);
    // Lets the adapter settle the new value, so that the restore below really has 0.9 to replace.
    dispatch(Vst2::effIdle);
    ASSERT_FLOAT_EQ(effect->getParameter(effect, 0), 0.9f);

    EXPECT_EQ(dispatch(Vst2::effSetChunk, 0, static_cast<Vst2::VstIntPtr>(saved.size()), saved.data()), 1);
    // Read without running a block: restoring a chunk takes effect at once, and no older queued
    // value may hide it.
    EXPECT_FLOAT_EQ(effect->getParameter(effect, 0), 0.3f);

    // The program form carries the same state.
    void* programData = nullptr;
    // Index 1 asks for a single program and 0 for the whole bank.
    EXPECT_EQ(dispatch(Vst2::effGetChunk, 1, 0, &programData), size);
}

TEST_F(Vst2WrapperTest, RefusesBrokenChunks)
{
    open();
    effect->setParameter(effect, 0, 0.3f);
    void* data = nullptr;
    const auto size = dispatch(Vst2::effGetChunk, 0, 0, &data);
    std::vector<char> good(static_cast<char*>(data), static_cast<char*>(data) + size);
    // The good chunk holds 0.3 and the live value becomes 0.6, so a broken chunk that was applied
    // even in part would show up as 0.3 or another value.
    effect->setParameter(effect, 0, 0.6f);
    dispatch(Vst2::effIdle);

    struct Case
    {
        const char* name;
        std::vector<char> bytes;
    };
    std::vector<Case> cases;
    // The sizes in the header must fit the bytes that are really there; a single missing byte is
    // enough for a refusal.
    cases.push_back({"truncated by one byte", std::vector<char>(good.begin(), good.end() - 1)});
    // Ten bytes end inside the second size, so the length has to be checked before the header is
    // read.
    cases.push_back({"shorter than its header", std::vector<char>(good.begin(), good.begin() + 10)});
    std::vector<char> lying = good;
    // Sizes are stored with the low byte first, so byte 7 is the top byte of the component size.
    // 0x40 there adds 2 to the power of 62, still a positive number, so a check for negative sizes
    // alone would not catch it.
    lying[7] = 0x40;  // component size far beyond the chunk
    cases.push_back({"component size beyond the chunk", lying});
    std::vector<char> negative = good;
    // Byte 15 is the top byte of the controller size, and 0x80 sets its sign bit. Added up without
    // a check, a negative size could make the total look small enough.
    negative[15] = static_cast<char>(0x80);  // controller size negative
    cases.push_back({"negative controller size", negative});
    std::vector<char> garbage = good;
    // Byte 16 is where the component state begins. The header stays valid, so this chunk passes
    // the size checks and only the object itself can turn it down.
    std::memcpy(garbage.data() + 16, "JUNK", 4);
    cases.push_back({"state the object refuses", garbage});

    for (auto& c : cases)
    {
        EXPECT_EQ(dispatch(Vst2::effSetChunk, 0, static_cast<Vst2::VstIntPtr>(c.bytes.size()), c.bytes.data()), 0)
            << c.name;
        EXPECT_FLOAT_EQ(effect->getParameter(effect, 0), 0.6f) << c.name;
    }
    // A null pointer with a plausible size and a good pointer with a negative size are both
    // refused before any byte is read.
    EXPECT_EQ(dispatch(Vst2::effSetChunk, 0, 100, nullptr), 0);
    EXPECT_EQ(dispatch(Vst2::effSetChunk, 0, -5, good.data()), 0);
}

// ---- events -----------------------------------------------------------------------------------------

TEST_F(Vst2WrapperTest, MidiEventsBecomeVst3Events)
{
    open();
    resume();

    std::vector<Vst2::VstMidiEvent> midi(5);
    // In order: note-on, note-on with velocity 0 on the second channel, note-off, key pressure and
    // a controller change. The low half of the status byte is the channel, so 0x91 gives channel
    // 1.
    const unsigned char messages[5][3] = {
        {0x90, 60, 127}, {0x91, 62, 0}, {0x80, 60, 64}, {0xA0, 60, 50}, {0xB0, 7, 127}};
    for (size_t i = 0; i < midi.size(); ++i)
    {
        midi[i] = {};
        midi[i].type = Vst2::kVstMidiType;
        midi[i].byteSize = sizeof(Vst2::VstMidiEvent);
        // The offset equals the position in the table, which lets the checks below recognize each
        // event by its time.
        midi[i].deltaFrames = static_cast<Vst2::VstInt32>(i);
        std::memcpy(midi[i].midiData, messages[i], 3);
    }
    // Only the first event is marked as played live; the mark has to come out as kIsLive.
    midi[0].flags = Vst2::kVstMidiEventIsRealtime;
    midi[0].detune = 10;
    char sysexBytes[] = {char(0xF0), 0x7E, 0x01, char(0xF7)};
    Vst2::VstMidiSysexEvent sysex{};
    sysex.type = Vst2::kVstSysExType;
    sysex.byteSize = sizeof sysex;
    sysex.deltaFrames = 7;
    sysex.dumpBytes = 4;
    sysex.sysexDump = sysexBytes;

    // The same layout as VstEvents, but with room for six pointers. The adapter sees only an
    // address and trusts numEvents for the length.
    struct
    {
        Vst2::VstInt32 numEvents;
        Vst2::VstIntPtr reserved;
        Vst2::VstEvent* events[6];
    } block{6, 0, {}};
    for (size_t i = 0; i < midi.size(); ++i)
        block.events[i] = reinterpret_cast<Vst2::VstEvent*>(&midi[i]);
    block.events[5] = reinterpret_cast<Vst2::VstEvent*>(&sysex);

    EXPECT_EQ(dispatch(Vst2::effProcessEvents, 0, 0, &block), 1);
    std::memset(sysexBytes, 0, sizeof sysexBytes);  // the host may reuse its buffer after the call
    process(32);

    ASSERT_EQ(record.processedEvents.size(), 5u) << "the controller change goes to a parameter";
    const Event& on = record.processedEvents[0];
    EXPECT_EQ(on.type, Event::kNoteOnEvent);
    EXPECT_EQ(on.noteOn.pitch, 60);
    // 127 / 127 is 1.0, the top of the VST3 velocity range. The same division gives the gain
    // parameter its 1.0 from the controller change.
    EXPECT_FLOAT_EQ(on.noteOn.velocity, 1.0f);
    EXPECT_FLOAT_EQ(on.noteOn.tuning, 10.0f);
    EXPECT_NE(on.flags & Event::kIsLive, 0);
    EXPECT_EQ(record.processedEvents[1].type, Event::kNoteOffEvent) << "note-on with velocity 0";
    EXPECT_EQ(record.processedEvents[1].noteOff.channel, 1);
    EXPECT_EQ(record.processedEvents[2].type, Event::kNoteOffEvent);
    EXPECT_EQ(record.processedEvents[2].sampleOffset, 2);
    EXPECT_EQ(record.processedEvents[3].type, Event::kPolyPressureEvent);
    EXPECT_EQ(record.processedEvents[4].type, Event::kDataEvent);
    EXPECT_EQ(record.processedEvents[4].sampleOffset, 7);
    ASSERT_EQ(record.processedSysex.size(), 1u);
    // The bytes were zeroed after the dispatch, so finding them intact proves that the adapter
    // made its own copy.
    EXPECT_EQ(record.processedSysex[0], (std::vector<uint8>{0xF0, 0x7E, 0x01, 0xF7}));
    EXPECT_DOUBLE_EQ(record.processedChanges[kGainId], 1.0);

    record.processedEvents.clear();
    // A second block without new input, to see that the events were not delivered twice.
    process(32);
    EXPECT_TRUE(record.processedEvents.empty()) << "input events last one block";
}

TEST_F(Vst2WrapperTest, OutputEventsGoToTheHost)
{
    open();
    resume();
    auto noteOn = [](int16 pitch, float velocity) {
        Event e{};
        e.type = Event::kNoteOnEvent;
        e.sampleOffset = 3;
        e.noteOn.channel = 2;
        e.noteOn.pitch = pitch;
        e.noteOn.velocity = velocity;
        return e;
    };
    Event off{};
    off.type = Event::kNoteOffEvent;
    off.noteOff.pitch = 64;
    off.noteOff.velocity = 0.5f;
    static const uint8 sysexBytes[] = {0xF0, 0x01, 0xF7};
    Event data{};
    data.type = Event::kDataEvent;
    data.flags = Event::kIsLive;
    data.data.type = DataEvent::kMidiSysEx;
    data.data.size = 3;
    data.data.bytes = sysexBytes;
    Event pressure{};
    pressure.type = Event::kPolyPressureEvent;
    // Five events go out, but key pressure has no counterpart among the kinds the adapter sends,
    // so four arrive.
    record.eventsToSend = {noteOn(64, 0.5f), noteOn(65, 0.002f), off, data, pressure};

    process(16);
    ASSERT_EQ(host.sent.size(), 4u) << "other kinds are not sent";
    // Note-on 0x90 combined with channel 2 gives 0x92.
    EXPECT_EQ(host.sent[0].midi[0], 0x92);
    EXPECT_EQ(host.sent[0].midi[1], 64);
    // 0.5 * 127 is 63.5, which rounds up to 64; cutting off the fraction would give 63.
    EXPECT_EQ(host.sent[0].midi[2], 64);
    EXPECT_EQ(host.sent[0].deltaFrames, 3);
    // 0.002 * 127 is about 0.25 and rounds to 0. A MIDI note-on with velocity 0 already means
    // note-off, so the adapter sends the status of one: 0x80 combined with channel 2 is 0x82.
    EXPECT_EQ(host.sent[1].midi[0], 0x82) << "a velocity byte of 0 sends a note-off";
    EXPECT_EQ(host.sent[1].midi[2], 0);
    EXPECT_EQ(host.sent[2].midi[0], 0x80);
    EXPECT_EQ(host.sent[2].noteOffVelocity, 64);
    EXPECT_EQ(host.sent[3].type, Vst2::kVstSysExType);
    // The reverse of the input side: kIsLive turns back into the realtime flag.
    EXPECT_EQ(host.sent[3].flags, Vst2::kVstMidiEventIsRealtime);
    EXPECT_EQ(host.sent[3].sysex, (std::vector<char>{char(0xF0), 0x01, char(0xF7)}));
}

TEST_F(Vst2WrapperTest, OutputEventBlockNeverOverflows)
{
    open();
    resume();
    Event e{};
    e.type = Event::kNoteOnEvent;
    e.noteOn.velocity = 1.0f;
    // More events than the 2048 that may reach the host in this block. The surplus may be lost,
    // but the list must neither grow past that limit nor be dropped as a whole.
    record.eventsToSend.assign(3000, e);
    process(16);
    EXPECT_LE(host.sent.size(), 2048u);
    EXPECT_FALSE(host.sent.empty());
}

// ---- audio ------------------------------------------------------------------------------------------

TEST_F(Vst2WrapperTest, ProcessReplacingRunsTheProcessor)
{
    open();
    resume();
    EXPECT_EQ(record.lastSetup.sampleRate, 48000.0);
    EXPECT_EQ(record.lastSetup.maxSamplesPerBlock, 64);
    // The fake processor doubles its input and adds 0.5, so 0.25 becomes 1.0. The added part shows
    // that the processor ran even when the input is silent.
    const std::vector<float> out = process(64, 0.25f);
    EXPECT_TRUE(record.processing);
    for (float sample : out)
        EXPECT_FLOAT_EQ(sample, 2.0f * 0.25f + 0.5f);

    // A block longer than the declared size is run in slices of it.
    const int before = record.processCount;
    const std::vector<float> longer = process(150, 0.0f);
    // 150 frames in slices of at most 64 are 64 + 64 + 22, three calls.
    EXPECT_EQ(record.processCount - before, 3);
    // The last frame lies in the third slice, so it is right only if the output pointers move on
    // with each slice.
    EXPECT_FLOAT_EQ(longer[149], 0.5f);
}

TEST_F(Vst2WrapperTest, ProcessGivesSilenceUntilResumed)
{
    open();
    const std::vector<float> out = process(32, 1.0f);
    // Zero and not the -9 the buffers start with: the adapter has to clear them itself, since a
    // host plays whatever it finds there.
    for (float sample : out)
        EXPECT_EQ(sample, 0.0f);
    EXPECT_EQ(record.processCount, 0);
}

TEST_F(Vst2WrapperTest, ProcessFailureGivesSilenceAndReachesNoHost)
{
    FakeOptions options;
    // The exception has to be caught inside the adapter, because a host calls through a C function
    // pointer and cannot handle it. The output is cleared, so no half-written block is heard.
    options.throwOnProcess = true;
    open(options);
    resume();
    const std::vector<float> out = process(32, 1.0f);
    for (float sample : out)
        EXPECT_EQ(sample, 0.0f);
}

TEST_F(Vst2WrapperTest, DispatcherFailureAnswersZero)
{
    FakeOptions options;
    // The same rule on the dispatcher side: the exception is turned into the answer 0.
    options.throwOnDisplay = true;
    open(options);
    char buffer[64] = "unchanged";
    EXPECT_EQ(dispatch(Vst2::effGetParamDisplay, 0, 0, buffer), 0);
}

TEST_F(Vst2WrapperTest, TimeInfoFillsTheProcessContext)
{
    open();
    resume();
    // Runs while host.timeInfo is still null, so the context must be filled with defaults: 120
    // beats per minute in 4/4.
    process(16);
    ASSERT_TRUE(record.sawContext);
    EXPECT_DOUBLE_EQ(record.lastContext.tempo, 120.0) << "without time information";
    EXPECT_EQ(record.lastContext.timeSigNumerator, 4);
    EXPECT_EQ(record.lastContext.timeSigDenominator, 4);

    Vst2::VstTimeInfo info{};
    info.samplePos = 4800;
    info.sampleRate = 48000;
    info.ppqPos = 2.5;
    info.tempo = 140;
    info.timeSigNumerator = 3;
    info.timeSigDenominator = 8;
    info.smpteFrameRate = Vst2::kVstSmpte2997dfps;
    // Each field counts only if its flag is set, so the flags have to match the values filled in
    // above.
    info.flags = Vst2::kVstTransportPlaying | Vst2::kVstPpqPosValid | Vst2::kVstTempoValid | Vst2::kVstTimeSigValid
                 | Vst2::kVstSmpteValid;
    host.timeInfo = &info;
    process(16);
    EXPECT_DOUBLE_EQ(record.lastContext.tempo, 140.0);
    EXPECT_DOUBLE_EQ(record.lastContext.projectTimeMusic, 2.5);
    EXPECT_EQ(record.lastContext.projectTimeSamples, 4800);
    EXPECT_EQ(record.lastContext.timeSigNumerator, 3);
    EXPECT_EQ(record.lastContext.timeSigDenominator, 8);
    EXPECT_NE(record.lastContext.state & ProcessContext::kPlaying, 0u);
    EXPECT_NE(record.lastContext.state & ProcessContext::kSmpteValid, 0u);
    // 29.97 drop-frame is expressed as a nominal 30 frames per second with the pull-down flag, 30
    // * 1000 / 1001, and the drop flag on top.
    EXPECT_EQ(record.lastContext.frameRate.framesPerSecond, 30u);
    EXPECT_EQ(record.lastContext.frameRate.flags, uint32(FrameRate::kPullDownRate | FrameRate::kDropRate));

    // The host still claims a valid frame rate, but this number has no VST3 counterpart, so the
    // adapter must withdraw the valid flag and not pass on a made-up rate.
    info.smpteFrameRate = 99;
    process(16);
    EXPECT_EQ(record.lastContext.state & ProcessContext::kSmpteValid, 0u);
}

TEST_F(Vst2WrapperTest, OfflineProcessLevelSetsUpOfflineProcessing)
{
    open();
    resume();
    process(16);
    EXPECT_EQ(record.lastSetup.processMode, kRealtime);
    // No opcode announces the change. The adapter has to ask for the process level as blocks run
    // and set the processor up again when it differs.
    host.processLevel = Vst2::kVstProcessLevelOffline;
    process(16);
    EXPECT_EQ(record.lastSetup.processMode, kOffline);
    // A new set-up needs processing to be stopped first, so it must be started again before the
    // block runs.
    EXPECT_TRUE(record.processing) << "processing resumes after the new set-up";
}

TEST_F(Vst2WrapperTest, ProcessPrecisionNeedsTheProcessorsConsent)
{
    open();
    // Value 1 asks for 64-bit samples, which the default fake refuses; value 0 asks for 32-bit.
    EXPECT_EQ(dispatch(Vst2::effSetProcessPrecision, 0, 1), 0);
    EXPECT_EQ(dispatch(Vst2::effSetProcessPrecision, 0, 0), 1);
}

// ---- buses and speakers -----------------------------------------------------------------------------

TEST_F(Vst2WrapperTest, PinPropertiesDescribeTheBusOfEachChannel)
{
    open();
    Vst2::VstPinProperties pin{};
    // Channel 1 is the second half of the stereo bus, yet it gets the bus name and arrangement, as
    // pins are described by the bus they belong to.
    EXPECT_EQ(dispatch(Vst2::effGetInputProperties, 1, 0, &pin), 1);
    EXPECT_STREQ(pin.label, "Stereo In");
    EXPECT_EQ(pin.flags, Vst2::kVstPinIsActive | Vst2::kVstPinUseSpeaker | Vst2::kVstPinIsStereo);
    EXPECT_EQ(pin.arrangementType, Vst2::kSpeakerArrStereo);
    EXPECT_EQ(dispatch(Vst2::effGetOutputProperties, 0, 0, &pin), 1);
    EXPECT_STREQ(pin.label, "Stereo Out");
    EXPECT_EQ(dispatch(Vst2::effGetInputProperties, 2, 0, &pin), 0) << "the inactive sidechain has no pin";
}

TEST_F(Vst2WrapperTest, SpeakerArrangementsConvertBothWays)
{
    open();
    Vst2::VstSpeakerArrangement* in = nullptr;
    Vst2::VstSpeakerArrangement* out = nullptr;
    // The get request takes addresses of pointers, the input one squeezed into the integer value,
    // and the adapter points them at its own records. The set request below takes the records
    // themselves.
    ASSERT_EQ(dispatch(Vst2::effGetSpeakerArrangement, 0, reinterpret_cast<Vst2::VstIntPtr>(&in), &out), 1);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->type, Vst2::kSpeakerArrStereo);
    EXPECT_EQ(out->numChannels, 2);
    EXPECT_STREQ(out->speakers[0].name, "L");
    EXPECT_STREQ(out->speakers[1].name, "R");
    EXPECT_EQ(out->speakers[1].type, Vst2::kSpeakerR);

    Vst2::VstSpeakerArrangement mono{};
    mono.type = Vst2::kSpeakerArrMono;
    mono.numChannels = 1;
    host.calls.clear();
    // Sent before resume(), because a VST3 processor changes its bus arrangements while inactive.
    EXPECT_EQ(dispatch(Vst2::effSetSpeakerArrangement, 0, reinterpret_cast<Vst2::VstIntPtr>(&mono), &mono), 1);
    EXPECT_EQ(record.outputArrangement, SpeakerArr::kMono);
    // The host has to be told, since the channel counts it read from the effect record no longer
    // hold.
    EXPECT_NE(host.last(Vst2::audioMasterIOChanged), nullptr);
    EXPECT_EQ(effect->numOutputs, 1);
    resume();
    // process() now builds a single output channel from the new count; 2 * 0.5 + 0.5 gives 1.5.
    const std::vector<float> monoOut = process(16, 0.5f);
    EXPECT_FLOAT_EQ(monoOut[15], 2.0f * 0.5f + 0.5f) << "the mono buses are prepared anew";

    Vst2::VstSpeakerArrangement unknown{};
    unknown.type = 99;
    // This one fails in the conversion, because the type has no VST3 arrangement. The 5.1 request
    // after it converts, and it is the processor that refuses.
    EXPECT_EQ(dispatch(Vst2::effSetSpeakerArrangement, 0, reinterpret_cast<Vst2::VstIntPtr>(&unknown), &unknown), 0);
    Vst2::VstSpeakerArrangement surround{};
    surround.type = Vst2::kSpeakerArr51;
    EXPECT_EQ(dispatch(Vst2::effSetSpeakerArrangement, 0, reinterpret_cast<Vst2::VstIntPtr>(&surround), &surround), 0)
        << "the processor refuses 5.1";
}

TEST_F(Vst2WrapperTest, MidiChannelCounts)
{
    open();
    EXPECT_EQ(dispatch(Vst2::effGetNumMidiInputChannels), 16);
    EXPECT_EQ(dispatch(Vst2::effGetNumMidiOutputChannels), 16);
}

// ---- capabilities and vendor calls ------------------------------------------------------------------

TEST_F(Vst2WrapperTest, CanDoAnswers)
{
    open();
    struct Case
    {
        const char* text;
        Vst2::VstInt32 answer;
    };
    // 1 is yes, -1 is no and 0 is unknown. The general event texts answer no although the MIDI
    // ones answer yes, and capitals are accepted for the latter.
    const Case cases[] = {
        {"sendVstEvents", -1},     {"receiveVstEvents", -1},  {"sendVstMidiEvent", 1},
        {"RECEIVEVSTMIDIEVENT", 1}, {"receiveVstTimeInfo", 1}, {"offline", 1},
        {"midiProgramNames", 1},   {"bypass", 1},             {"NKSCallbacks", 0},
        {"nkscallbacks", 0},       {"somethingElse", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(canDo(c.text), c.answer) << c.text;

    resume();
    process(8);
    // The earlier yes came from trying an offline set-up, which is not possible while the
    // processor runs, so the answer falls back to 0.
    EXPECT_EQ(canDo("offline"), 0) << "not while processing";
}

TEST_F(Vst2WrapperTest, NksCallbacksNeedTheShellsController)
{
    // A controller with an NKS request face that is not the shell's own gets no NKS link: the
    // shell's case is in Vst2WrapperNksTest.
    FakeOptions options;
    options.withNks = true;
    open(options);
    EXPECT_EQ(canDo("NKSCallbacks"), 0);
    EXPECT_EQ(canDo("nksCallbacks"), 0);

    int32 property = 0;
    EXPECT_EQ(dispatch(Vst2::effVendorSpecific, 0x4E49000C, 4, &property), 0);
    // The caller's memory must stay untouched when nobody handles the call.
    EXPECT_EQ(property, 0);
    EXPECT_TRUE(record.nksRequests.empty());

    unsigned char id[16] = {};
    // The class id does not depend on the NKS link, so this call still works.
    EXPECT_EQ(dispatch(Vst2::effVendorSpecific, Vst2::FourCharCode("stCA"), Vst2::FourCharCode("FUID"), id), 1);
}

TEST_F(Vst2WrapperTest, OfflineRefusedByTheProcessor)
{
    FakeOptions options;
    options.offlineAccepted = false;
    open(options);
    // -1, a definite no, in contrast to the 0 given while processing.
    EXPECT_EQ(canDo("offline"), -1);
    // The adapter finds out by trying an offline set-up, so it has to put the realtime one back or
    // later blocks would run in the wrong mode.
    EXPECT_EQ(record.lastSetup.processMode, kRealtime) << "the trial set-up is undone";
}

TEST_F(Vst2WrapperTest, BypassQueuesTheBypassParameter)
{
    open();
    resume();
    // Bypass is an ordinary parameter in VST3, so the adapter answers at once and the processor
    // learns of it with the next block.
    EXPECT_EQ(dispatch(Vst2::effSetBypass, 0, 1), 1);
    process(8);
    EXPECT_DOUBLE_EQ(record.processedChanges[kBypassId], 1.0);
}

TEST_F(Vst2WrapperTest, VendorSpecificGivesTheClassIdAndTheWheel)
{
    open();
    unsigned char id[16] = {};
    EXPECT_EQ(dispatch(Vst2::effVendorSpecific, Vst2::FourCharCode("stCA"), Vst2::FourCharCode("FUID"), id), 1);
    EXPECT_EQ(std::memcmp(id, kFakeClassId, 16), 0);
    // A vendor code the adapter does not know answers 0.
    EXPECT_EQ(dispatch(Vst2::effVendorSpecific, 0x12345678, 1, id), 0);

    Vst2::ERect* rect = nullptr;
    // Asking for the size creates the view, which the wheel call below needs in order to have an
    // effect.
    ASSERT_EQ(dispatch(Vst2::effEditGetRect, 0, 0, &rect), 1);
    // The wheel distance travels in the float argument; index and value only name the call.
    EXPECT_EQ(dispatch(Vst2::effVendorSpecific, Vst2::FourCharCode("stCa"), Vst2::FourCharCode("Whee"), nullptr, 2.0f), 1);
    EXPECT_FLOAT_EQ(record.lastView->wheel, 2.0f);
}

// ---- MIDI program names ------------------------------------------------------------------------------

TEST_F(Vst2WrapperTest, MidiProgramNamesComeFromTheChannelsUnit)
{
    open();
    Vst2::MidiProgramName name{};
    // An input field: the caller says which program it wants, and the adapter fills in the rest of
    // the record.
    name.thisProgramIndex = 2;
    // The result is the number of programs on the channel, not a plain yes.
    EXPECT_EQ(dispatch(Vst2::effGetMidiProgramName, 0, 0, &name), 4);
    EXPECT_STREQ(name.name, "Strings");
    // Refers to the category list: index 1 is the Orchestra entry fetched next, so both requests
    // must number the categories alike.
    EXPECT_EQ(name.parentCategoryIndex, 1);

    Vst2::MidiProgramCategory category{};
    category.thisCategoryIndex = 1;
    EXPECT_EQ(dispatch(Vst2::effGetMidiProgramCategory, 0, 0, &category), 2);
    EXPECT_STREQ(category.name, "Orchestra");

    Vst2::MidiKeyName key{};
    key.thisKeyNumber = 60;
    EXPECT_EQ(dispatch(Vst2::effGetMidiKeyName, 0, 0, &key), 1);
    EXPECT_STREQ(key.keyName, "Middle C");
    key.thisKeyNumber = 61;
    // A key without a name of its own answers 0, so the host can fall back to its usual note
    // names.
    EXPECT_EQ(dispatch(Vst2::effGetMidiKeyName, 0, 0, &key), 0);

    Vst2::MidiProgramName current{};
    EXPECT_EQ(dispatch(Vst2::effGetCurrentMidiProgram, 0, 0, &current), 0);
}

// ---- editor ------------------------------------------------------------------------------------------

TEST_F(Vst2WrapperTest, EditorHostsTheView)
{
    open();
    Vst2::ERect* rect = nullptr;
    // Comes before effEditOpen, as hosts size their window first; the adapter has to create the
    // view already here.
    ASSERT_EQ(dispatch(Vst2::effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right, 800);
    EXPECT_EQ(rect->bottom, 600);
    FakeView* view = record.lastView;
    ASSERT_NE(view, nullptr);

    int window = 0;
    // The view must be attached to exactly the pointer the host passes in; only its address
    // matters.
    EXPECT_EQ(dispatch(Vst2::effEditOpen, 0, 0, &window), 1);
    EXPECT_EQ(view->attachedTo, &window);

    // The modifiers arrive in the float argument, so 1.0 becomes the integer 1.
    dispatch(Vst2::effEditKeyDown, 'a', 0, nullptr, 1.0f);
    dispatch(Vst2::effEditKeyUp, 0, 7, nullptr, 0.0f);
    ASSERT_EQ(view->keys.size(), 2u);
    EXPECT_EQ(view->keys[0].character, 'a');
    EXPECT_EQ(view->keys[0].modifiers, 1);
    // No character was given, only virtual key 7, which the adapter translates to character 32, a
    // space.
    EXPECT_EQ(view->keys[1].character, 32);

    ViewRect bigger{0, 0, 1000, 700};
    ASSERT_NE(view->frame, nullptr);
    EXPECT_EQ(view->frame->resizeView(view, &bigger), kResultOk);
    const FakeHost::Call* size = host.last(Vst2::audioMasterSizeWindow);
    ASSERT_NE(size, nullptr);
    // The host request carries the width in the index and the height in the value: 1000 - 0 and
    // 700 - 0.
    EXPECT_EQ(size->index, 1000);
    EXPECT_EQ(size->value, 700);
    EXPECT_EQ(view->frame->resizeView(nullptr, &bigger), kInvalidArgument);

    EXPECT_EQ(dispatch(Vst2::effSetEditKnobMode, 0, 2), 1);
    EXPECT_EQ(record.knobMode, 2);

    // An extra reference, because closing the editor would otherwise delete the view before the
    // checks below can read it.
    view->addRef();
    dispatch(Vst2::effEditClose);
    EXPECT_EQ(view->removedCount, 1);
    // The view must let go of the frame, which belongs to the adapter and could be gone before the
    // view.
    EXPECT_EQ(view->frame, nullptr);
    // A count of 0 means the test held the last reference.
    EXPECT_EQ(view->release(), 0u) << "the adapter gave its reference back";
}

// ---- host records ------------------------------------------------------------------------------------

TEST_F(Vst2WrapperTest, OverlongTextsStayInsideTheSmallestHostRecords)
{
    FakeOptions options;
    options.longTexts = true;
    open(options);
    Vst2EffectShape shape;
    // The counts come from the opened effect, so the generated cases use indexes that exist and
    // the adapter really writes its texts.
    shape.params = effect->numParams;
    shape.programs = effect->numPrograms;
    shape.inputs = effect->numInputs;
    shape.outputs = effect->numOutputs;
    shape.midiProgramNames = canDo("midiProgramNames") == 1;
    shape.strict = true;
    // If the adapter denied this capability the cases for those records would not match the
    // effect, so the test stops here.
    ASSERT_TRUE(shape.midiProgramNames);
    for (const HostRecordCase& item : Vst2HostRecordCases(shape))
        ExpectWritesInsideTheHostRecord(item, [this](Vst2::VstInt32 opcode, Vst2::VstInt32 index,
                                                     Vst2::VstIntPtr value, void* ptr) {
            return dispatch(opcode, index, value, ptr);
        });
}

TEST_F(Vst2WrapperTest, OverlongTextsFillTheHostFieldToItsLastByte)
{
    FakeOptions options;
    options.longTexts = true;
    open(options);
    struct Case
    {
        const char* name;
        Vst2::VstInt32 opcode;
        Vst2::VstInt32 index;
        size_t capacity;
    };
    const Case cases[] = {
        {"program name", Vst2::effGetProgramName, 0, Vst2HostSizes::kProgramName},
        {"indexed program name", Vst2::effGetProgramNameIndexed, 3, Vst2HostSizes::kProgramName},
        {"parameter label", Vst2::effGetParamLabel, 0, Vst2HostSizes::kParamText},
        {"parameter display", Vst2::effGetParamDisplay, 1, Vst2HostSizes::kParamText},
        {"parameter name", Vst2::effGetParamName, 0, Vst2HostSizes::kParamName},
        {"effect name", Vst2::effGetEffectName, 0, Vst2HostSizes::kEffectName},
        {"vendor", Vst2::effGetVendorString, 0, Vst2HostSizes::kVendorString},
    };
    // The previous test sets the upper limit and this one the lower: a text must use the whole
    // field except for its zero. A field of 24 bytes holds the first 23 characters.
    for (const Case& c : cases)
        EXPECT_EQ(text(c.opcode, c.index), std::string(kOverlongText, c.capacity - 1)) << c.name;

    Vst2::VstPinProperties pin{};
    ASSERT_EQ(dispatch(Vst2::effGetOutputProperties, 0, 0, &pin), 1);
    // In these structures the fixed arrays are the limit, so the label ends one character before
    // its declared length.
    EXPECT_EQ(std::string(pin.label), std::string(kOverlongText, Vst2::kVstMaxLabelLen - 1));
    Vst2::VstParameterProperties properties{};
    ASSERT_EQ(dispatch(Vst2::effGetParameterProperties, 0, 0, &properties), 1);
    EXPECT_EQ(std::string(properties.label), std::string(kOverlongText, Vst2::kVstMaxLabelLen - 1));
    EXPECT_EQ(std::string(properties.shortLabel), std::string(kOverlongText, Vst2::kVstMaxShortLabelLen - 1));
    Vst2::MidiKeyName key{};
    key.thisKeyNumber = 60;
    ASSERT_EQ(dispatch(Vst2::effGetMidiKeyName, 0, 0, &key), 1);
    EXPECT_EQ(std::string(key.keyName), std::string(kOverlongText, Vst2::kVstMaxNameLen - 1));
}

TEST_F(Vst2WrapperTest, ProductStringOfTheLargestHostBufferIsTaken)
{
    // Headers Linux hosts use let the host write up to 128 bytes here; the text must arrive whole.
    host.product = std::string(127, 'P');
    open();
    // The long product text is kept by the adapter alone; the controller still gets the adapter's
    // own name.
    EXPECT_EQ(record.hostName, "VST2 Wrapper");
    // The stored object pointer is untyped and was made from an AudioEffect, so it goes back to
    // that type first. Casting straight to the derived class could give a wrong address if the
    // base does not lie at its start.
    auto* adapter = static_cast<Steinberg::Vst::Vst2Wrapper*>(static_cast<Vst2::AudioEffect*>(effect->object));
    EXPECT_EQ(adapter->getHostProductText(), host.product);
}

} // namespace
} // namespace KeystrandTest
