/*
 * Pins down the binary layout that an engine and a processor share: the order of the functions in
 * their tables and the byte offsets of their data. The table tests call a position by number
 * through CallSlot, and the recording classes note which function was reached. The layout tests
 * measure offsets from the start of an object or compare raw bytes, and follow WriteInfoBack to
 * the place that belongs to each version. The numbers assume 64-bit pointers, so a table pointer
 * takes the first eight bytes.
 */
#include "platform/engine/ProcessorInterface.h"
#include "tests/platform/engine/StandinEngineFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Corvell::Processor;

namespace
{

// Calls table slot `slot` of a polymorphic object the way an engine or host built by another
// compiler run would: through the table pointer at the start of the object.
using AnySlot = uintptr_t (*) (void*, uintptr_t, uintptr_t, uintptr_t);

void* Slot (void* object, int slot)
{
    return (*reinterpret_cast<void***> (object))[slot];
}

uintptr_t CallSlot (void* object, int slot)
{
    // The real signatures differ: references arrive as null and the return value may be
    // meaningless, so this works just for functions that ignore their arguments, as the recording
    // classes do.
    return reinterpret_cast<AnySlot> (Slot (object, slot)) (object, 0, 0, 0);
}

size_t OffsetInObject (const void* object, const void* member)
{
    return static_cast<size_t> (static_cast<const char*> (member) - static_cast<const char*> (object));
}

// Global because the processor no longer exists when the test asks.
bool gRecordingProcessorDeleted = false;

// Every position records itself and touches none of its arguments.
class RecordingProcessor final : public IProcessor
{
public:
    // The numbers written here are the positions the table should have. Overrides take their place
    // from the declaration order in IProcessor, so the order of the lines below has no effect, and
    // a moved declaration there shows up as a wrong number.
    int mLast = -1;

    const Info& GetInfo() override { mLast = 0; return mInfo; }
    bool Process (EngineProcessData&) override { mLast = 1; return true; }
    bool SetUpProcessing (const ProcessSetup&) override { mLast = 2; return true; }
    bool Init (IProcessorHandler*, void*, int32_t) override { mLast = 3; return true; }
    bool Terminate() override { mLast = 4; return true; }
    void Unused05() override { mLast = 5; }
    void Unused06() override { mLast = 6; }
    bool GetParameterValue (int32_t, float&) override { mLast = 7; return true; }
    bool SetParameterValue (int32_t, float) override { mLast = 8; return true; }
    bool GetData (int32_t, void*, uint32_t&) override { mLast = 9; return true; }
    bool SetData (int32_t, const void*, uint32_t) override { mLast = 10; return true; }
    void Unused11() override { mLast = 11; }
    bool GetParameterInfo (uint32_t, int32_t&, ParameterInfo&) override { mLast = 12; return true; }
    // Records first, since no member may be touched after delete this.
    void Destroy() noexcept override { mLast = 13; delete this; }
    void Unused14() override { mLast = 14; }
    void Unused15() override { mLast = 15; }
    bool ProcessV2 (EngineProcessData&) override { mLast = 16; return true; }
    bool SendMidiEvent (const MIDIPacket&) override { mLast = 17; return true; }
    void Unused18() override { mLast = 18; }
    void Unused19() override { mLast = 19; }
    void Unused20() override { mLast = 20; }
    bool BeginParameterBlock() override { mLast = 21; return true; }
    bool EndParameterBlock() override { mLast = 22; return true; }
    bool GetOutputParameters (ParameterPacket*&, uint32_t&) override { mLast = 23; return true; }
    bool GetOutputData (DataMessage*&, uint32_t&) override { mLast = 24; return true; }
    bool GetOutputMidi (MIDIPacket*&, uint32_t&) override { mLast = 25; return true; }
    uint32_t GetBlockSize (float) override { mLast = 26; return 0; }
    bool ProcessV3 (EngineProcessData&) override { mLast = 27; return true; }
    bool ProcessV4 (EngineProcessData&) override { mLast = 28; return true; }
    void Unused29() override { mLast = 29; }
    void Unused30() override { mLast = 30; }
    bool ProcessV6 (EngineProcessData&) override { mLast = 31; return true; }
    bool OnEnterCache() override { mLast = 32; return true; }
    bool OnLeaveCache() override { mLast = 33; return true; }
    const Info_V5* GetInfoV5() override { mLast = 34; return nullptr; }
    bool IsLoading() override { mLast = 35; return false; }
    void Unused36() override { mLast = 36; }
    bool ProcessV8 (EngineProcessData&) override { mLast = 37; return true; }

    Info mInfo;

private:
    // Private, so a processor has to be made with new and ends through Destroy.
    ~RecordingProcessor() { gRecordingProcessorDeleted = true; }
};

class RecordingFactory final : public IProcessorFactory
{
public:
    // Static, as both must still be readable after Destroy has deleted the factory.
    static inline int sLast = -1;
    static inline bool sDeleted = false;

    void Unused00() override { sLast = 0; }
    IProcessor* CreateProcessor() override { sLast = 1; return nullptr; }
    void Destroy() noexcept override { sLast = 2; delete this; }

private:
    ~RecordingFactory() { sDeleted = true; }
};

class RecordingHostHandler final : public IProcessorHandler
{
public:
    static inline int sLast = -1;
    static inline bool sDeleted = false;

    void Log (const char*, int32_t) override { sLast = 0; }
    void DumpData (const uint8_t*, uint32_t) override { sLast = 1; }
    ~RecordingHostHandler() override { sDeleted = true; }
};

} // namespace

//==============================================================================
TEST (ProcessorTable, EveryPositionCallsItsFunction)
{
    auto* processor = new RecordingProcessor;
    for (int slot = 0; slot < kProcessorTablePositions; ++slot)
    {
        if (slot == 13)
            continue;   // deletes the object, checked below
        processor->mLast = -1;
        CallSlot (processor, slot);
        EXPECT_EQ (processor->mLast, slot) << "table position " << slot;
    }

    // Other tests destroy processors too and leave this set, so it is cleared right before the
    // call.
    gRecordingProcessorDeleted = false;
    CallSlot (processor, 13);
    EXPECT_TRUE (gRecordingProcessorDeleted) << "position 13 must delete the processor";
}

TEST (ProcessorTable, FactoryCreatesAtOneAndDeletesAtTwo)
{
    auto* factory = new RecordingFactory;
    CallSlot (factory, 0);
    EXPECT_EQ (RecordingFactory::sLast, 0);
    CallSlot (factory, 1);
    EXPECT_EQ (RecordingFactory::sLast, 1);

    RecordingFactory::sDeleted = false;
    CallSlot (factory, 2);
    EXPECT_EQ (RecordingFactory::sLast, 2);
    EXPECT_TRUE (RecordingFactory::sDeleted);
}

TEST (ProcessorTable, HandlerLogsAtZeroDumpsAtOneAndDestructsAfter)
{
    auto* handler = new RecordingHostHandler;
    CallSlot (handler, 0);
    EXPECT_EQ (RecordingHostHandler::sLast, 0);
    CallSlot (handler, 1);
    EXPECT_EQ (RecordingHostHandler::sLast, 1);

    // Position 2 is the destructor; its deleting form follows it.
    RecordingHostHandler::sDeleted = false;
    // In the Itanium C++ ABI a virtual destructor has two entries, one that just destroys and one
    // that also frees the memory. The handler came from new, so position 3 is the one to call.
    CallSlot (handler, 3);
    EXPECT_TRUE (RecordingHostHandler::sDeleted);
}

TEST (ProcessorTable, FactoryTextsFollowTheTablePointer)
{
    auto* factory = new RecordingFactory;
    EXPECT_EQ (OffsetInObject (factory, factory->mVersion), 8u);
    EXPECT_EQ (OffsetInObject (factory, factory->mVendor), 8u + 256u);
    EXPECT_EQ (OffsetInObject (factory, factory->mName), 8u + 512u);
    factory->Destroy();
}

//==============================================================================
TEST (ProcessorLayout, HostInfoAreasSitAtTheirObjectOffsets)
{
    auto* processor = new RecordingProcessor;
    // The three places lie 32 bytes apart, from 40 to 72 to 104, so a change in the size of one
    // area moves what comes after it.
    EXPECT_EQ (OffsetInObject (processor, processor->mInfoArea.mHostInfoV4), 40u);
    EXPECT_EQ (OffsetInObject (processor, processor->mInfoArea.mHostInfoV5), 72u);
    EXPECT_EQ (OffsetInObject (processor, &processor->mInfoArea.mInfoV5), 104u);
    processor->Destroy();
}

TEST (ProcessorLayout, InfoV5FieldsFollowItsTablePointer)
{
    Info_V5 info;
    EXPECT_EQ (OffsetInObject (&info, &info.Fields()), 8u);
    // These are offsets 20 and 32 within the fields. A four-byte field at 32 ends at 36, the size
    // InfoSizeForVersion gives for versions 6 to 8.
    EXPECT_EQ (OffsetInObject (&info, &info.mVersion), 8u + 20u);
    EXPECT_EQ (OffsetInObject (&info, &info.mNumSlotMidiOutputs), 8u + 32u);
}

TEST (ProcessorLayout, WriteInfoBackGoesWhereTheVersionReads)
{
    struct Case
    {
        uint32_t version;
        // Both counts just act as yes or no below: the comparisons run over 28 and 32 bytes
        // whatever the version.
        size_t v4Bytes;     // bytes expected at object offset 40
        size_t v5Bytes;     // bytes expected at object offset 72
        bool intoInfoV5;
    };
    // Version 4 writes at 40, version 5 at 72, versions 6 to 8 through the mInfoV5 pointer, and 2,
    // 3 and 9 write to none of the three.
    const std::vector<Case> cases = {
        { 2, 0, 0, false }, { 3, 0, 0, false }, { 4, 28, 0, false }, { 5, 0, 32, false },
        { 6, 0, 0, true }, { 7, 0, 0, true }, { 8, 0, 0, true }, { 9, 0, 0, false },
    };

    for (const auto& c : cases)
    {
        auto* processor = new RecordingProcessor;
        Info_V5 engineInfo;
        // engineInfo is a local of this pass, so the processor that points to it is destroyed
        // before it goes out of scope.
        processor->mInfoArea.mInfoV5 = &engineInfo;

        Info info;
        info.mParameterNumber = 11;
        info.mNumOutputs = 2;
        info.mBlockSize = 256;
        info.mVersion = c.version;
        info.mNumAuxInputs = 1;
        info.mNoMidiOutputQuery = 1;
        info.mNumSlotMidiOutputs = 3;
        WriteInfoBack (*processor, info);

        const auto* bytes = reinterpret_cast<const uint8_t*> (processor);
        const std::vector<uint8_t> zeros (32, 0);
        const auto* infoBytes = reinterpret_cast<const uint8_t*> (&info);
        // Where nothing is expected the area must still be all zero, which also catches a write to
        // the wrong place. The second comparison stops at 104, just before the pointer.
        EXPECT_EQ (std::memcmp (bytes + 40, c.v4Bytes ? infoBytes : zeros.data(), 28), 0) << "version " << c.version;
        EXPECT_EQ (std::memcmp (bytes + 72, c.v5Bytes ? infoBytes : zeros.data(), 32), 0) << "version " << c.version;
        EXPECT_EQ (engineInfo.mBlockSize, c.intoInfoV5 ? 256u : 0u) << "version " << c.version;
        EXPECT_EQ (engineInfo.mNumSlotMidiOutputs, c.intoInfoV5 ? 3u : 0u) << "version " << c.version;
        processor->Destroy();
    }
}

TEST (ProcessorLayout, InfoSizeFollowsTheVersion)
{
    // The size steps up with the version to 36 bytes at 6 to 8; version 9, past the known ones,
    // falls back to the smallest, 12.
    const std::vector<std::pair<uint32_t, size_t>> cases = {
        { 0, 12 }, { 1, 12 }, { 2, 24 }, { 3, 24 }, { 4, 28 }, { 5, 32 }, { 6, 36 }, { 7, 36 }, { 8, 36 }, { 9, 12 },
    };
    for (const auto& [version, size] : cases)
        EXPECT_EQ (InfoSizeForVersion (version), size) << "version " << version;
}

TEST (ProcessorLayout, ParameterInfoStartsWithTheHostPrefill)
{
    const ParameterInfo info;
    const auto* bytes = reinterpret_cast<const uint8_t*> (&info);
    // The whole name is checked, not just its first byte; ASSERT ends the test at the first wrong
    // one.
    for (size_t i = 0; i < 256; ++i)
        ASSERT_EQ (bytes[i], 0) << "name byte " << i;

    // The start values differ from the expected ones, so each result must come from the bytes
    // read. memcpy reads by offset, independent of the field names.
    float min = -1.0f, max = -1.0f;
    uint32_t count = 7, at268 = 7, at272 = 7;
    uint64_t at280 = 7;
    std::memcpy (&min, bytes + 256, 4);
    std::memcpy (&max, bytes + 260, 4);
    std::memcpy (&count, bytes + 264, 4);
    std::memcpy (&at268, bytes + 268, 4);
    std::memcpy (&at272, bytes + 272, 4);
    std::memcpy (&at280, bytes + 280, 8);
    EXPECT_EQ (min, 0.0f);
    EXPECT_EQ (max, 1.0f);
    EXPECT_EQ (count, 0u);
    EXPECT_EQ (at268, 0u);
    EXPECT_EQ (at272, 1u);
    EXPECT_EQ (at280, 0u);
}

TEST (ProcessorLayout, TransportBlockMirrorsTheFirstSixteenBytes)
{
    EngineProcessData data;
    data.offline = 1;
    data.sampleRate = 48000.0f;
    data.tempo = 97.5f;
    data.playing = 1;
    // Works because TransportInfo repeats the leading fields of EngineProcessData at the same
    // offsets. A field added at the front of just one of them would shift the copied values.
    std::memcpy (static_cast<void*> (&data.transport), static_cast<const void*> (&data), sizeof (TransportInfo));
    EXPECT_EQ (data.transport.offline, 1u);
    EXPECT_EQ (data.transport.sampleRate, 48000.0f);
    EXPECT_EQ (data.transport.tempo, 97.5f);
    EXPECT_EQ (data.transport.playing, 1);
}
