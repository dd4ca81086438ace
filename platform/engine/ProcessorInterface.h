#pragma once

// The binary interface between the shell and the sound engine library.
//
// The engine is built separately and reads every record here by byte offset, so field order,
// widths, offsets and virtual-table positions are a contract: never reorder, insert or remove
// anything. Positions named "Unused" are never called; they only keep the later positions in
// place.
//
// The engine's interfaces are written for the Itanium C++ ABI used by g++, where a virtual
// destructor takes two table slots. Where the contract has a single "deleting destructor"
// slot, that slot is an explicit `Destroy` (the implementation does `delete this`), and the
// interface's own destructor is protected and not virtual, so it takes no slot at all.
//
//     auto factory = Corvell::Processor::FactoryPtr (getFactory());
//     Corvell::Processor::ProcessorPtr processor (factory->CreateProcessor());
//     processor->Init (&handler, nullptr, 0);

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace Corvell::Processor
{

//==============================================================================
/** What an engine tells about itself. `GetInfo` answers a prefix of this record whose length
    depends on the version (see InfoSizeForVersion); versions 6 to 8 answer the whole record
    through `GetInfoV5`. */
struct Info
{
    uint32_t mParameterNumber = 0;      ///< number of parameters `GetParameterInfo` answers
    uint32_t mNumOutputs = 0;           ///< output channels
    uint32_t mNumInputs = 0;            ///< input channels
    uint32_t mNumFeedback = 0;          ///< feedback channels (audio-rate streams to the editor)
    uint32_t mBlockSize = 0;            ///< engine block size in samples
    uint32_t mVersion = 0;              ///< interface version, 0 to 8
    uint32_t mNumAuxInputs = 0;         ///< side-chain input channels
    uint8_t mNoMidiOutputQuery = 0;     ///< when set, the host does not ask for output MIDI per block
    uint8_t mPadding[3] = {};
    uint32_t mNumSlotMidiOutputs = 0;   ///< per-slot MIDI output lists
};

static_assert (sizeof (Info) == 36);
static_assert (offsetof (Info, mParameterNumber) == 0);
static_assert (offsetof (Info, mNumOutputs) == 4);
static_assert (offsetof (Info, mNumInputs) == 8);
static_assert (offsetof (Info, mNumFeedback) == 12);
static_assert (offsetof (Info, mBlockSize) == 16);
static_assert (offsetof (Info, mVersion) == 20);
static_assert (offsetof (Info, mNumAuxInputs) == 24);
static_assert (offsetof (Info, mNoMidiOutputQuery) == 28);
static_assert (offsetof (Info, mNumSlotMidiOutputs) == 32);

/** Bytes of Info an engine of this version provides: 12 (0-1), 24 (2-3), 28 (4), 32 (5),
    36 (6-8). Unknown versions count as 12. */
constexpr size_t InfoSizeForVersion (uint32_t version) noexcept
{
    switch (version)
    {
        case 2: case 3: return 24;
        case 4: return 28;
        case 5: return 32;
        case 6: case 7: case 8: return 36;
        default: return 12;
    }
}

/** The Info object of engines of version 6 and later: a table pointer, then the Info fields. */
class Info_V5 : public Info
{
public:
    Info_V5() = default;
    Info_V5 (const Info& fields) noexcept : Info (fields) {}
    Info_V5 (const Info_V5&) = default;
    Info_V5& operator= (const Info_V5&) = default;
    virtual ~Info_V5() = default;

    const Info& Fields() const noexcept { return *this; }
    Info& Fields() noexcept { return *this; }
};

static_assert (sizeof (Info_V5) == 48);

//==============================================================================
/** One parameter as the engine describes it. The host prefills it with the default member
    values below before asking the engine. */
struct ParameterInfo
{
    char mName[256] = {};         ///< zero-terminated
    float mMinValue = 0.0f;
    float mMaxValue = 1.0f;
    uint32_t mValueCount = 0;     ///< 0 for a continuous parameter, else its number of steps
    uint32_t mReserved268 = 0;
    uint32_t mReserved272 = 1;
    uint32_t mPadding276 = 0;
    uint64_t mReserved280 = 0;
};

static_assert (sizeof (ParameterInfo) == 288);
static_assert (offsetof (ParameterInfo, mName) == 0);
static_assert (offsetof (ParameterInfo, mMinValue) == 256);
static_assert (offsetof (ParameterInfo, mMaxValue) == 260);
static_assert (offsetof (ParameterInfo, mValueCount) == 264);
static_assert (offsetof (ParameterInfo, mReserved268) == 268);
static_assert (offsetof (ParameterInfo, mReserved272) == 272);
static_assert (offsetof (ParameterInfo, mReserved280) == 280);

//==============================================================================
/** A parameter value at a sample offset. */
struct ParameterPacket
{
    int32_t id = 0;
    int32_t sampleOffset = 0;
    float value = 0.0f;
};

static_assert (sizeof (ParameterPacket) == 12);
static_assert (offsetof (ParameterPacket, id) == 0);
static_assert (offsetof (ParameterPacket, sampleOffset) == 4);
static_assert (offsetof (ParameterPacket, value) == 8);

/** A three-byte MIDI channel message at a sample offset. System-exclusive data is not carried. */
struct MIDIPacket
{
    uint8_t status = 0;           ///< message type in the high nibble, channel in the low nibble
    uint8_t data1 = 0;            ///< note or controller number
    uint8_t data2 = 0;            ///< velocity or value
    uint8_t padding = 0;
    int32_t sampleOffset = 0;
    int32_t byteCount = 3;
    uint32_t reserved = 0;
};

static_assert (sizeof (MIDIPacket) == 16);
static_assert (offsetof (MIDIPacket, status) == 0);
static_assert (offsetof (MIDIPacket, data1) == 1);
static_assert (offsetof (MIDIPacket, data2) == 2);
static_assert (offsetof (MIDIPacket, sampleOffset) == 4);
static_assert (offsetof (MIDIPacket, byteCount) == 8);
static_assert (offsetof (MIDIPacket, reserved) == 12);

/** A block of bytes for or from one parameter. */
struct DataMessage
{
    int32_t id = 0;
    int32_t inArena = 0;          ///< 1 when the payload lives in a message queue's arena
    uint64_t size = 0;            ///< engines read the low 32 bits
    void* data = nullptr;
};

static_assert (sizeof (DataMessage) == 24);
static_assert (offsetof (DataMessage, id) == 0);
static_assert (offsetof (DataMessage, inArena) == 4);
static_assert (offsetof (DataMessage, size) == 8);
static_assert (offsetof (DataMessage, data) == 16);

/** MIDI produced by the engine for one processor slot. */
struct SlotMidiOutputList
{
    static constexpr uint32_t kCapacity = 1024;

    uint32_t count = 0;
    uint32_t padding = 0;
    MIDIPacket* items = nullptr;
};

static_assert (sizeof (SlotMidiOutputList) == 16);
static_assert (offsetof (SlotMidiOutputList, count) == 0);
static_assert (offsetof (SlotMidiOutputList, items) == 8);

/** The transport fields, as they stand at the start of EngineProcessData. */
struct TransportInfo
{
    uint32_t offline = 0;
    float sampleRate = 44100.0f;
    float tempo = 120.0f;
    uint8_t playing = 0;
    uint8_t padding[3] = {};
};

static_assert (sizeof (TransportInfo) == 16);

//==============================================================================
/** Everything that passes between the host and the engine for one block. One layout serves
    every version; newer engines read more of it. Each list is a count followed 8 bytes later
    by a pointer to contiguous items. */
struct EngineProcessData
{
    uint32_t offline = 0;
    float sampleRate = 44100.0f;
    float tempo = 120.0f;
    uint8_t playing = 0;
    uint8_t padding13[3] = {};
    float** outputs = nullptr;
    float** inputs = nullptr;
    uint32_t numInputs = 0;
    uint32_t numOutputs = 0;
    uint32_t numSamples = 0;
    uint32_t padding44 = 0;

    uint32_t numMidiIn = 0;
    uint32_t padding52 = 0;
    MIDIPacket* midiIn = nullptr;
    uint32_t numParamsIn = 0;
    uint32_t padding68 = 0;
    ParameterPacket* paramsIn = nullptr;
    uint32_t numMessagesIn = 0;
    uint32_t padding84 = 0;
    DataMessage* messagesIn = nullptr;
    uint32_t numParamsOut = 0;
    uint32_t padding100 = 0;
    ParameterPacket* paramsOut = nullptr;
    uint32_t numMessagesOut = 0;
    uint32_t padding116 = 0;
    DataMessage* messagesOut = nullptr;
    uint32_t numMidiOut = 0;
    uint32_t padding132 = 0;
    MIDIPacket* midiOut = nullptr;

    float** feedback = nullptr;
    uint32_t numFeedback = 0;
    uint32_t padding156 = 0;

    // Version 3 and later.
    TransportInfo transport;
    float songPosition = 0.0f;
    uint32_t padding180 = 0;

    // Version 4 and later.
    float** auxInputs = nullptr;
    uint32_t numAuxInputs = 0;
    uint32_t padding196 = 0;

    SlotMidiOutputList** slotMidiOut = nullptr;
    uint32_t numSlotMidiOut = 0;
    uint32_t padding212 = 0;
    uint32_t positionOffset = 0;
    float positionAtOffset = 0.0f;
};

static_assert (sizeof (EngineProcessData) == 224);
static_assert (offsetof (EngineProcessData, offline) == 0);
static_assert (offsetof (EngineProcessData, sampleRate) == 4);
static_assert (offsetof (EngineProcessData, tempo) == 8);
static_assert (offsetof (EngineProcessData, playing) == 12);
static_assert (offsetof (EngineProcessData, outputs) == 16);
static_assert (offsetof (EngineProcessData, inputs) == 24);
static_assert (offsetof (EngineProcessData, numInputs) == 32);
static_assert (offsetof (EngineProcessData, numOutputs) == 36);
static_assert (offsetof (EngineProcessData, numSamples) == 40);
static_assert (offsetof (EngineProcessData, numMidiIn) == 48);
static_assert (offsetof (EngineProcessData, midiIn) == 56);
static_assert (offsetof (EngineProcessData, numParamsIn) == 64);
static_assert (offsetof (EngineProcessData, paramsIn) == 72);
static_assert (offsetof (EngineProcessData, numMessagesIn) == 80);
static_assert (offsetof (EngineProcessData, messagesIn) == 88);
static_assert (offsetof (EngineProcessData, numParamsOut) == 96);
static_assert (offsetof (EngineProcessData, paramsOut) == 104);
static_assert (offsetof (EngineProcessData, numMessagesOut) == 112);
static_assert (offsetof (EngineProcessData, messagesOut) == 120);
static_assert (offsetof (EngineProcessData, numMidiOut) == 128);
static_assert (offsetof (EngineProcessData, midiOut) == 136);
static_assert (offsetof (EngineProcessData, feedback) == 144);
static_assert (offsetof (EngineProcessData, numFeedback) == 152);
static_assert (offsetof (EngineProcessData, transport) == 160);
static_assert (offsetof (EngineProcessData, songPosition) == 176);
static_assert (offsetof (EngineProcessData, auxInputs) == 184);
static_assert (offsetof (EngineProcessData, numAuxInputs) == 192);
static_assert (offsetof (EngineProcessData, slotMidiOut) == 200);
static_assert (offsetof (EngineProcessData, numSlotMidiOut) == 208);
static_assert (offsetof (EngineProcessData, positionOffset) == 216);
static_assert (offsetof (EngineProcessData, positionAtOffset) == 220);

/** The processing set-up handed to `SetUpProcessing`. Only the sample rate is shared; an engine
    reads nothing else from it. */
struct ProcessSetup
{
    float mSampleRate = 44100.0f;
};

static_assert (offsetof (ProcessSetup, mSampleRate) == 0);

//==============================================================================
/** Implemented by the host and handed to the engine in `Init`: the engine logs and dumps
    through it. Table: 0 Log, 1 DumpData, 2 destructor. */
class IProcessorHandler
{
public:
    /** Type 1 is a warning, 2 an error, anything else a notice. */
    virtual void Log (const char* text, int32_t type) = 0;
    virtual void DumpData (const uint8_t* bytes, uint32_t length) = 0;
    virtual ~IProcessorHandler() = default;
};

//==============================================================================
/** Host-written parts of a processor object. The host writes its updated Info back here:
    version 4 into `mHostInfoV4` (28 bytes at object byte 40), version 5 into `mHostInfoV5`
    (32 bytes at byte 72), versions 6 to 8 into the Info_V5 object that `mInfoV5` (byte 104)
    points at. */
struct ProcessorInfoArea
{
    uint8_t mEngineReserved[32] = {};   ///< object bytes 8-39, the engine's own
    uint8_t mHostInfoV4[28] = {};       ///< object byte 40
    uint8_t mPadding[4] = {};
    uint8_t mHostInfoV5[32] = {};       ///< object byte 72
    Info_V5* mInfoV5 = nullptr;         ///< object byte 104
};

static_assert (offsetof (ProcessorInfoArea, mHostInfoV4) + 8 == 40);
static_assert (offsetof (ProcessorInfoArea, mHostInfoV5) + 8 == 72);
static_assert (offsetof (ProcessorInfoArea, mInfoV5) + 8 == 104);

/** One engine processor. Positions 0 to 37 of its table are fixed; the ones named UnusedNN are
    never called. Results are true on success. */
class IProcessor
{
public:
    virtual const Info& GetInfo() = 0;                                         // 0
    virtual bool Process (EngineProcessData&) { return false; }               // 1  versions 0-1
    virtual bool SetUpProcessing (const ProcessSetup& setup) = 0;             // 2
    /** The rebufferizer is the host's and opaque to the engine. */
    virtual bool Init (IProcessorHandler* handler, void* rebufferizer,
                       int32_t parameterIdOffset) = 0;                         // 3
    virtual bool Terminate() = 0;                                              // 4
    virtual void Unused05() {}                                                 // 5
    virtual void Unused06() {}                                                 // 6
    virtual bool GetParameterValue (int32_t id, float& value) = 0;            // 7
    virtual bool SetParameterValue (int32_t id, float value) = 0;             // 8
    /** size holds the buffer's capacity on entry and the bytes written on return. */
    virtual bool GetData (int32_t id, void* buffer, uint32_t& size) = 0;      // 9
    virtual bool SetData (int32_t id, const void* data, uint32_t size) = 0;   // 10
    virtual void Unused11() {}                                                 // 11
    virtual bool GetParameterInfo (uint32_t index, int32_t& id,
                                   ParameterInfo& info) = 0;                   // 12
    /** Deletes the processor; it was allocated by the engine library. */
    virtual void Destroy() noexcept = 0;                                       // 13
    virtual void Unused14() {}                                                 // 14
    virtual void Unused15() {}                                                 // 15
    virtual bool ProcessV2 (EngineProcessData&) { return false; }             // 16
    virtual bool SendMidiEvent (const MIDIPacket& event) = 0;                 // 17
    virtual void Unused18() {}                                                 // 18
    virtual void Unused19() {}                                                 // 19
    virtual void Unused20() {}                                                 // 20
    /** Around the parameter values of one engine block. */
    virtual bool BeginParameterBlock() { return true; }                       // 21
    virtual bool EndParameterBlock() { return true; }                         // 22
    /** The lists stay owned by the engine and valid until its next call. */
    virtual bool GetOutputParameters (ParameterPacket*& list, uint32_t& count) // 23
    { list = nullptr; count = 0; return false; }
    virtual bool GetOutputData (DataMessage*& list, uint32_t& count)          // 24
    { list = nullptr; count = 0; return false; }
    virtual bool GetOutputMidi (MIDIPacket*& list, uint32_t& count)           // 25
    { list = nullptr; count = 0; return false; }
    virtual uint32_t GetBlockSize (float sampleRate) = 0;                     // 26
    virtual bool ProcessV3 (EngineProcessData&) { return false; }             // 27
    virtual bool ProcessV4 (EngineProcessData&) { return false; }             // 28 versions 4-5
    virtual void Unused29() {}                                                 // 29
    virtual void Unused30() {}                                                 // 30
    virtual bool ProcessV6 (EngineProcessData&) { return false; }             // 31 versions 6-7
    /** Version 6 and later: the engine enters or leaves the host's engine cache. */
    virtual bool OnEnterCache() { return true; }                               // 32
    virtual bool OnLeaveCache() { return true; }                               // 33
    /** Version 6 and later. */
    virtual const Info_V5* GetInfoV5() { return nullptr; }                    // 34
    /** Version 7 and later: true while the engine loads content asynchronously. */
    virtual bool IsLoading() { return false; }                                 // 35
    virtual void Unused36() {}                                                 // 36
    virtual bool ProcessV8 (EngineProcessData&) { return false; }             // 37

    ProcessorInfoArea mInfoArea;

protected:
    IProcessor() = default;
    IProcessor (const IProcessor&) = delete;
    IProcessor& operator= (const IProcessor&) = delete;
    ~IProcessor() = default;   // not virtual on purpose: deletion goes through Destroy
};

static_assert (sizeof (IProcessor) == 112);

/** Number of fixed positions in the processor table. */
constexpr int kProcessorTablePositions = 38;

/** Writes the host's updated Info back into the processor where its version expects it.
    Versions below 4 take nothing back. */
inline void WriteInfoBack (IProcessor& processor, const Info& info) noexcept
{
    switch (info.mVersion)
    {
        case 4:
            std::memcpy (processor.mInfoArea.mHostInfoV4, &info, sizeof (processor.mInfoArea.mHostInfoV4));
            break;
        case 5:
            std::memcpy (processor.mInfoArea.mHostInfoV5, &info, sizeof (processor.mInfoArea.mHostInfoV5));
            break;
        case 6: case 7: case 8:
            if (processor.mInfoArea.mInfoV5 != nullptr)
                processor.mInfoArea.mInfoV5->Fields() = info;
            break;
        default:
            break;
    }
}

//==============================================================================
/** Made by the engine library's exported functions; makes processors. Table: 0 unused,
    1 CreateProcessor, 2 deleting destructor (Destroy). */
class IProcessorFactory
{
public:
    virtual void Unused00() {}                                                 // 0
    /** A new processor owned by the caller (release it with Destroy), or null. */
    virtual IProcessor* CreateProcessor() = 0;                                // 1
    virtual void Destroy() noexcept = 0;                                       // 2

    char mVersion[256] = {};   ///< zero-terminated texts
    char mVendor[256] = {};
    char mName[256] = {};

protected:
    IProcessorFactory() = default;
    IProcessorFactory (const IProcessorFactory&) = delete;
    IProcessorFactory& operator= (const IProcessorFactory&) = delete;
    ~IProcessorFactory() = default;
};

static_assert (sizeof (IProcessorFactory) == 8 + 3 * 256);

/** Signature of the exported `GetProcessorFactory` and `GetPreProcessorFactory`. */
using GetFactoryFunction = IProcessorFactory* (*)();

constexpr const char* kGetProcessorFactoryName = "GetProcessorFactory";
constexpr const char* kGetPreProcessorFactoryName = "GetPreProcessorFactory";

/** Owners that release through the engine's own deletion. */
struct ProcessorDeleter
{
    void operator() (IProcessor* processor) const noexcept { if (processor != nullptr) processor->Destroy(); }
};

struct FactoryDeleter
{
    void operator() (IProcessorFactory* factory) const noexcept { if (factory != nullptr) factory->Destroy(); }
};

using ProcessorPtr = std::unique_ptr<IProcessor, ProcessorDeleter>;
using FactoryPtr = std::unique_ptr<IProcessorFactory, FactoryDeleter>;

} // namespace Corvell::Processor
