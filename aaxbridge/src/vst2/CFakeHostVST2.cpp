/*
 * Hosts one VST2 effect: the constructor loads the module and calls its entry, requests to the
 * effect mostly go through Dispatch, and the module's own requests come back through HostCallback
 * and AnswerHost. A null mEffect, after a failed load or after Quit, makes the methods return
 * early or with defaults. Init must come before Process because it stores this object in the
 * effect and links the event list; Setup then passes on the sample rate. Process updates the time
 * info and render context that the callbacks use. Quit must precede destruction, which sends no
 * effClose.
 */
#include "aaxbridge/src/vst2/CFakeHostVST2.h"

#include "aaxbridge/src/AAXBridge_Parameters.h"
#include "aaxbridge/src/AAXBridge_RenderContext.h"
#include "basictools/log/AudioThreadLog.h"
#include "basictools/log/CLog.h"
#include "platform/aax/AAXHost.h"

#include <dlfcn.h>

#include <cstring>
#include <vector>

using namespace Corvell::Platform::Vst2;
using Corvell::CLog;

namespace
{

constexpr const char* kHostName = "Corvell AAX Wrapper";
constexpr VstIntPtr kHostVersion = 2400;
using EntryProc = AEffect* (*)(audioMasterCallback);

// strncpy writes no terminator when the text fills the space, so it gets room - 1 bytes and the
// last byte is set to zero. With room 64, at most 63 characters arrive.
void CopyText(void* ptr, const char* text, size_t room)
{
    if (ptr == nullptr || room == 0)
        return;
    std::strncpy(static_cast<char*>(ptr), text, room - 1);
    static_cast<char*>(ptr)[room - 1] = '\0';
}

// strnlen stops at the end of the buffer, so a module that fills it without a terminator does not
// cause a read past the array.
std::string ReadText(const char* buffer, size_t room)
{
    return std::string(buffer, strnlen(buffer, room));
}

} // namespace

CFakeHostVST2::CFakeHostVST2(AAXBridge_Parameters* owner, const std::string& modulePath) : IFakeHost(owner)
{
    CLog::Log("bundle", Corvell::kLogInfo, "HOST> Load library...");
    if (LoadModuleLibrary(mModule, modulePath))
        CLog::Log("process", Corvell::kLogNotice, "Loaded.");
    else
        CLog::Log("process", Corvell::kLogNotice, "Library not found - Path = ", modulePath);
    EntryProc entry = nullptr;
    // The names are tried in order and the first one found wins. Without a loaded module entry
    // stays null and takes the error path below.
    if (mModule.mHandle != nullptr)
        for (const char* name : { "VSTPluginMain", "main", "main_macho" })
            if ((entry = reinterpret_cast<EntryProc>(dlsym(mModule.mHandle, name))) != nullptr)
                break;
    if (entry == nullptr)
    {
        CLog::Log("bundle", Corvell::kLogError, "VST Plugin main entry not found (", modulePath, ")");
        return;
    }
    CLog::Log("bundle", Corvell::kLogDebug, "HOST> Create effect in progress...");
    mEffect = entry(&CFakeHostVST2::HostCallback);
    if (mEffect != nullptr && mEffect->magic == kEffectMagic)
        CLog::Log("bundle", Corvell::kLogNotice, "Audio Effect ok");
    else
    {
        // Memory with the wrong magic cannot be taken for an AEffect, so nothing is dispatched to
        // it, not even a close.
        mEffect = nullptr;
        CLog::Log("bundle", Corvell::kLogError, "Failed to create effect instance (", modulePath, ")");
    }
}

CFakeHostVST2::~CFakeHostVST2()
{
    CLog::Log("bundle", Corvell::kLogInfo, "HOST> Unload library...");
    // The effect's code lies in the module, so the pointer is dropped before the file is unloaded.
    mEffect = nullptr;
    FreeModuleLibrary(mModule);
}

VstIntPtr CFakeHostVST2::Dispatch(int32_t opcode, int32_t index, VstIntPtr value, void* ptr, float opt)
{
    return mEffect != nullptr ? mEffect->dispatcher(mEffect, opcode, index, value, ptr, opt) : 0;
}

void CFakeHostVST2::Init()
{
    if (mEffect == nullptr)
        return;
    CLog::Log("bundle", Corvell::kLogDebug, "HOST> Create effect done");
    // Set before effOpen, so that a request the effect makes while opening already finds this
    // object in HostCallback.
    mEffect->user = this;
    Dispatch(effOpen);
    Dispatch(effMainsChanged, 0, 1);
    if (CLog::GetInstance()->IsLogEnabled("bundle", Corvell::kLogDebug))
    {
        CLog::Log("init", Corvell::kLogDebug, "*** This is a 64 Bit Build! ***");
        CLog::Log("init", Corvell::kLogDebug, "VstIntPtr = ", sizeof(VstIntPtr), " Bytes, VstInt32 = ", sizeof(VstInt32),
                  " Bytes, Pointer = ", sizeof(void*), " Bytes, AEffect = ", sizeof(AEffect), " Bytes");
        RunCheckSequence();
    }
    // The check sequence may have stepped through the programs to read their names; this returns
    // to the first one.
    Dispatch(effSetProgram, 0, 0);
    mMidiEvent = VstMidiEvent {};
    mEvents.numEvents = 1;
    // The list keeps pointing at the mMidiEvent member: Process overwrites that event in place and
    // sends the same one-entry list for each packet.
    mEvents.events[0] = reinterpret_cast<VstEvent*>(&mMidiEvent);
}

// Logs what the effect reports about itself, then renders five blocks of 512 samples. It uses
// mEffect without a check, so the caller must have made sure of it. It leaves the effect
// suspended, and Setup resumes it.
void CFakeHostVST2::RunCheckSequence()
{
    const auto log = [](const auto&... values) { CLog::Log("init", Corvell::kLogDebug, values...); };
    log("HOST> Init check sequence...");
    log("HOST> Gathering properties...");
    char name[256] {}, vendor[256] {}, product[256] {};
    Dispatch(effGetEffectName, 0, 0, name);
    Dispatch(effGetVendorString, 0, 0, vendor);
    Dispatch(effGetProductString, 0, 0, product);
    log("Name = ", ReadText(name, sizeof(name)));
    log("Vendor = ", ReadText(vendor, sizeof(vendor)));
    log("Product = ", ReadText(product, sizeof(product)));
    log("numPrograms = ", mEffect->numPrograms);
    log("numParams = ", mEffect->numParams);
    log("numInputs = ", mEffect->numInputs);
    log("numOutputs = ", mEffect->numOutputs);
    for (int32_t i = 0; i < mEffect->numPrograms; ++i)
    {
        char program[256] {};
        // A zero answer means no name was given for the index. effGetProgramName names the current
        // program only, so the fallback has to select program i first.
        if (Dispatch(effGetProgramNameIndexed, i, 0, program) == 0)
        {
            Dispatch(effSetProgram, 0, i);
            Dispatch(effGetProgramName, 0, 0, program);
        }
        log("Program ", i, ": ", ReadText(program, sizeof(program)));
    }
    log("Iterate Program OK");
    for (int32_t i = 0; i < mEffect->numParams; ++i)
    {
        char paramName[256] {}, display[256] {}, label[256] {};
        Dispatch(effGetParamName, i, 0, paramName);
        Dispatch(effGetParamLabel, i, 0, label);
        Dispatch(effGetParamDisplay, i, 0, display);
        log("Param ", i, ": ", ReadText(paramName, sizeof(paramName)), "[", ReadText(display, sizeof(display)), ",",
            ReadText(label, sizeof(label)), "] normalized = ", mEffect->getParameter(mEffect, i));
    }
    log("Iterate parameters OK");
    for (const char* canDo : { "receiveVstEvents", "receiveVstMidiEvent", "midiProgramNames" })
    {
        log("Can do ", canDo);
        const VstIntPtr answer = Dispatch(effCanDo, 0, 0, const_cast<char*>(canDo));
        log(answer == 1 ? "yes" : answer == -1 ? "definitely not!" : answer == 0 ? "don't know" : "?????");
        log("");
    }
    log("Can-Do OK");
    // A negative channel count is clamped before the cast, since -1 as size_t would ask for a huge
    // vector. The samples start at zero, so the test input is silence.
    std::vector<std::vector<float>> inputs(static_cast<size_t>(std::max(mEffect->numInputs, 0)), std::vector<float>(512));
    std::vector<std::vector<float>> outputs(static_cast<size_t>(std::max(mEffect->numOutputs, 0)),
                                            std::vector<float>(512));
    // These pointers refer to the storage of the vectors above, which must not be resized while
    // the blocks are rendered.
    std::vector<float*> in, out;
    for (auto& channel : inputs)
        in.push_back(channel.data());
    for (auto& channel : outputs)
        out.push_back(channel.data());
    log("HOST> Resume effect...");
    Dispatch(effMainsChanged, 0, 1);
    for (int i = 0; i < 5; ++i)
    {
        log("HOST> Process Replacing...");
        if (mEffect->processReplacing != nullptr)
            mEffect->processReplacing(mEffect, in.data(), out.data(), 512);
    }
    log("HOST> Suspend effect...");
    Dispatch(effMainsChanged, 0, 0);
    log("HOST> Done...");
}

void CFakeHostVST2::Setup()
{
    if (mEffect == nullptr)
        return;
    float rate = 44100.0f;
    if (AAX_IController* controller = mOwner != nullptr ? mOwner->Controller() : nullptr)
    {
        if (controller->GetSampleRate(&rate) != AAX_SUCCESS)
            AAX_ReportAssertFailure(CORVELL_LOG_FILE_NAME, __LINE__, "res == AAX_SUCCESS");
    }
    else
        CLog::Log("warning", Corvell::kLogNotice, " Setup hard-coded to 44100");
    // Stored here as well, so a module that asks for the time or the sample rate before the first
    // block gets this rate.
    mTimeInfo.sampleRate = rate;
    // The rate is changed while the effect is suspended, and the effect is resumed afterwards.
    Dispatch(effMainsChanged, 0, 0);
    Dispatch(effSetSampleRate, 0, 0, nullptr, rate);
    Dispatch(effMainsChanged, 0, 1);
}

void CFakeHostVST2::Quit()
{
    if (mEffect == nullptr)
        return;
    CORVELL_LOG("fakehost", Corvell::kLogInfo);
    Dispatch(effMainsChanged, 0, 0);
    Dispatch(effClose);
    // A second Quit then returns at once instead of reaching a closed effect.
    mEffect = nullptr;
}

std::string CFakeHostVST2::GetVendor()
{
    char vendor[256] {};
    if (mEffect != nullptr)
        Dispatch(effGetVendorString, 0, 0, vendor);
    return ReadText(vendor, sizeof(vendor));
}

std::string CFakeHostVST2::FormatVersion(int32_t version)
{
    const auto bits = static_cast<uint32_t>(version);
    if (bits == 0)
        return {};
    std::string text = "V";
    int shift = 24;
    // Stops at shift 0 at the latest, because a version without a non-zero byte has already
    // returned.
    while (((bits >> shift) & 0xFF) == 0)
        shift -= 8;
    for (; shift >= 0; shift -= 8)
    {
        text += std::to_string((bits >> shift) & 0xFF);
        if (shift > 0)
            text += ".";
    }
    return text;
}

std::string CFakeHostVST2::GetVersion()
{
    if (mEffect == nullptr)
        return {};
    const auto version = static_cast<int32_t>(Dispatch(effGetVendorVersion));
    CLog::Log("bundle", Corvell::kLogDebug, "Vendor version = _", version, "_");
    return FormatVersion(version);
}

int32_t CFakeHostVST2::GetUniqueID()
{
    return mEffect != nullptr ? mEffect->uniqueID : -1;
}

int32_t CFakeHostVST2::GetParameterCount()
{
    return mEffect != nullptr ? mEffect->numParams : -1;
}

bool CFakeHostVST2::GetParameterInfo(int32_t index, std::string& name, float& normalizedValue, bool& automatable)
{
    // A bad index or a missing effect is logged as an assertion failure and leaves the three
    // outputs untouched.
    if (mEffect == nullptr || index < 0 || index >= GetParameterCount())
    {
        Corvell::LogAssertFailure("0<=inID && inID<GetParameterCount()", __LINE__, CORVELL_LOG_FILE_NAME, "fakehost");
        return false;
    }
    char text[256] {};
    Dispatch(effGetParamName, index, 0, text);
    name = ReadText(text, sizeof(text));
    normalizedValue = mEffect->getParameter(mEffect, index);
    automatable = true;
    return true;
}

// Works in a fixed order on the render thread: time info, MIDI input, then audio, so the effect
// knows the block's position and notes before it renders. Messages go to AudioThreadLog, which the
// GUI timer writes out later.
void CFakeHostVST2::Process(AAXBridge_RenderContext& context)
{
    if (mEffect == nullptr)
        return;
    // Set before the first event is sent, because AnswerHost posts the module's MIDI output to the
    // output node of this context.
    mRenderContext = &context;
    Corvell::AudioThreadLog::Log("process", Corvell::kLogDebug, "VST2> Process Replacing...");
    // Rebuilt for each block, so the playing flag of an earlier block does not outlast a stop.
    mTimeInfo.flags = kVstPpqPosValid | kVstTempoValid | kVstTimeSigValid;
    if (context.mSampleRate != nullptr)
        mTimeInfo.sampleRate = *context.mSampleRate;
    if (AAX_ITransport* transport = context.mTransportNode != nullptr ? context.mTransportNode->GetTransport() : nullptr)
    {
        int64_t samples = 0, ticks = 0;
        int32_t numerator = 4, denominator = 4;
        bool playing = false;
        transport->GetCurrentNativeSampleLocation(&samples);
        transport->GetCurrentTempo(&mTimeInfo.tempo);
        transport->GetCurrentMeter(&numerator, &denominator);
        transport->GetCurrentTickPosition(&ticks);
        transport->IsTransportPlaying(&playing);
        mTimeInfo.samplePos = static_cast<double>(samples);
        mTimeInfo.timeSigNumerator = numerator;
        mTimeInfo.timeSigDenominator = denominator;
        // Ticks divided by 960000 give quarter notes: 1440000 ticks become 1.5.
        mTimeInfo.ppqPos = static_cast<double>(ticks) * (1.0 / 960000.0);
        if (playing)
            mTimeInfo.flags |= kVstTransportPlaying;
    }
    if (context.mMidiInput != nullptr)
        for (uint32_t i = 0;; ++i)
        {
            const AAX_CMidiStream* stream = context.mMidiInput->GetNodeBuffer();
            if (stream == nullptr || stream->mBuffer == nullptr || i >= stream->mBufferSize)
                break;
            const AAX_CMidiPacket& packet = stream->mBuffer[i];
            Corvell::AudioThreadLog::Log("midi", Corvell::kLogError, "VST2 > Push Input Event... NdNode = ",
                                         stream->mBufferSize);
            // Reset in place: fields not set below return to their defaults instead of keeping the
            // previous packet's values, and the address held by mEvents stays the same.
            mMidiEvent = VstMidiEvent {};
            mMidiEvent.type = kVstMidiType;
            mMidiEvent.byteSize = sizeof(VstMidiEvent);
            mMidiEvent.deltaFrames = static_cast<VstInt32>(packet.mTimestamp);
            mMidiEvent.flags = packet.mIsImmediate ? kVstMidiEventIsRealtime : 0;
            std::memcpy(mMidiEvent.midiData, packet.mData, sizeof(mMidiEvent.midiData));
            Dispatch(effProcessEvents, 0, 0, &mEvents);
        }
    // Without a block length or output buffers no audio is rendered, but the MIDI events above
    // have already been delivered.
    if (mEffect->processReplacing != nullptr && context.mBufferLength != nullptr && context.mOutputs != nullptr)
        mEffect->processReplacing(mEffect, context.mInputs, context.mOutputs, *context.mBufferLength);
}

// Applies the value at once through setParameter instead of queueing it for the next block; an
// index outside 0 to numParams - 1 is ignored.
void CFakeHostVST2::AddInputChangeForProcessing(int32_t index, double normalizedValue)
{
    CLog::Log("process", Corvell::kLogDebug, "VST2> AddInputChangeForProcessing... ", index, " ", normalizedValue);
    if (mEffect != nullptr && index >= 0 && index < mEffect->numParams)
        mEffect->setParameter(mEffect, index, static_cast<float>(normalizedValue));
}

void CFakeHostVST2::CreateGUI(AAX_IViewContainer* container)
{
    // Leaves sizing the view to a later TimerWakeup, when effEditOpen has already been sent.
    mResizePending = true;
    mViewContainer = container;
    if (mEffect == nullptr || container == nullptr)
        return;
    ERect* rect = nullptr;
    Dispatch(effEditGetRect, 0, 0, &rect);
    Dispatch(effCanDo, 0, 0, const_cast<char*>("hasCockosViewAsConfig"));
    Dispatch(effEditOpen, 0, 0, container->GetPtr());
}

void CFakeHostVST2::CloseEditor()
{
    if (mEffect != nullptr)
    {
        CLog::Log("gui", Corvell::kLogInfo, "HOST> Close editor...");
        Dispatch(effEditClose);
    }
    // Without the container, a late audioMasterSizeWindow or a pending resize no longer touches a
    // view that the host is taking down.
    mViewContainer = nullptr;
    mResizePending = false;
}

void CFakeHostVST2::GetViewSize(float* width, float* height)
{
    if (mEffect == nullptr || width == nullptr || height == nullptr)
        return;
    CLog::Log("gui", Corvell::kLogInfo, "Ask Get View Size...");
    // Starts as null to tell an effect that supplies no rectangle from one that does.
    ERect* rect = nullptr;
    Dispatch(effEditGetRect, 0, 0, &rect);
    if (rect == nullptr)
    {
        Corvell::LogAssertFailure("eRect != 0", __LINE__, CORVELL_LOG_FILE_NAME, "gui");
        return;
    }
    *width = static_cast<float>(rect->right - rect->left);
    *height = static_cast<float>(rect->bottom - rect->top);
    CLog::Log("gui", Corvell::kLogInfo, "VST2 Get View Size Width = ", *width, " - Height = ", *height);
}

int32_t CFakeHostVST2::TimerWakeup()
{
    if (mEffect == nullptr)
        return 0;
    Dispatch(effEditIdle);
    // The size is passed on once for each opened editor. While the effect supplies no rectangle
    // the flag stays set, and the next tick tries again.
    if (mResizePending && mViewContainer != nullptr)
    {
        ERect* rect = nullptr;
        Dispatch(effEditGetRect, 0, 0, &rect);
        if (rect == nullptr)
            Corvell::LogAssertFailure("eRect != 0", __LINE__, CORVELL_LOG_FILE_NAME, "gui");
        else
        {
            AAX_Point size;
            size.vert = static_cast<float>(rect->bottom - rect->top);
            size.horz = static_cast<float>(rect->right - rect->left);
            CLog::Log("gui", Corvell::kLogInfo, "VST2 - TimerWakeup set view size to ", size.vert, "x", size.horz);
            mViewContainer->SetViewSize(size);
            mResizePending = false;
        }
    }
    return 0;
}

// Works in two calls: one without chunkData fetches the state and keeps a copy, the next writes
// that copy. The effect is not asked again for the second call, so the data still matches the size
// reported before, even if a parameter moved in between. A state of 40 bytes reports 100 and
// writes 44: the length, then the state.
void CFakeHostVST2::GetState(int32_t* chunkSize, int32_t* chunkData)
{
    if (chunkData == nullptr)
    {
        mMeasuredState.clear();
        mStateMeasured = false;
        void* bytes = nullptr;
        const VstIntPtr size = mEffect != nullptr ? Dispatch(effGetChunk, 0, 0, &bytes) : 0;
        if (bytes != nullptr && size > 0)
            mMeasuredState.assign(static_cast<const char*>(bytes), static_cast<const char*>(bytes) + size);
        // Also true for an empty state, so the second call then writes a zero length. Without an
        // effect it stays false and chunkData is left alone.
        mStateMeasured = mEffect != nullptr;
    }
    else if (mStateMeasured)
    {
        // The same length-prefixed layout as every module chunk.
        const auto length = static_cast<uint32_t>(mMeasuredState.size());
        // Written lowest byte first, whatever the machine's byte order: a length of 300 becomes
        // 44, 1, 0, 0.
        auto* out = reinterpret_cast<unsigned char*>(chunkData);
        for (int shift = 0; shift < 4; ++shift)
            out[shift] = static_cast<unsigned char>(length >> (8 * shift));
        std::memcpy(out + 4, mMeasuredState.data(), mMeasuredState.size());
    }
    if (chunkSize != nullptr)
        *chunkSize = static_cast<int32_t>(mMeasuredState.size()) + 60;
}

void CFakeHostVST2::SetState(uint32_t chunkSize, const int32_t* chunkData)
{
    if (mEffect == nullptr || chunkData == nullptr || chunkSize < 60)
        return;
    const auto* bytes = reinterpret_cast<const unsigned char*>(chunkData);
    const uint32_t length = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8)
        | (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    // The subtraction cannot wrap, since sizes below 60 have returned above. With chunkSize 100 a
    // length of 40 passes and 41 is refused.
    if (length > chunkSize - 60)
        return;
    Dispatch(effSetChunk, 0, static_cast<VstIntPtr>(length), const_cast<unsigned char*>(bytes + 4));
}

VstIntPtr CFakeHostVST2::HostCallback(AEffect* effect, int32_t opcode, int32_t index, VstIntPtr value, void* ptr,
                                      float opt)
{
    // These requests are answered without an instance, because a module may make them while its
    // entry is still running and user is not yet set.
    switch (opcode)
    {
        case audioMasterVersion: return kHostVersion;
        case audioMasterIdle: return 1;
        case audioMasterGetVendorString:
        case audioMasterGetProductString: CopyText(ptr, kHostName, 64); return 1;
        default: break;
    }
    auto* host = effect != nullptr ? static_cast<CFakeHostVST2*>(effect->user) : nullptr;
    return host != nullptr ? host->AnswerHost(opcode, index, value, ptr, opt) : 0;
}

VstIntPtr CFakeHostVST2::AnswerHost(int32_t opcode, int32_t index, VstIntPtr value, void* ptr, float opt)
{
    switch (opcode)
    {
        case audioMasterAutomate:
            CLog::Log("fakehost", Corvell::kLogDebug, "Plugin asked us to automate parameter ", index, " ", opt);
            // The data model is addressed by the index as decimal text, so parameter 12 is passed
            // as "12".
            if (mOwner != nullptr
                && mOwner->SetParameterNormalizedValue(std::to_string(index).c_str(), opt) != AAX_SUCCESS)
                AAX_ReportAssertFailure(CORVELL_LOG_FILE_NAME, __LINE__, "res == AAX_SUCCESS");
            return 0;
        // Points at a member, so it stays valid after the return; Process refreshes its contents
        // for each block.
        case audioMasterGetTime: return reinterpret_cast<VstIntPtr>(&mTimeInfo);
        case audioMasterProcessEvents:
        {
            auto* events = static_cast<VstEvents*>(ptr);
            AAX_IMIDINode* output = mRenderContext != nullptr ? mRenderContext->mMidiOutput : nullptr;
            if (events == nullptr || output == nullptr)
                return 0;
            for (VstInt32 i = 0; i < events->numEvents; ++i)
            {
                const VstEvent* event = events->events[i];
                // The cast below holds for MIDI events only, so other event types are skipped.
                if (event == nullptr || event->type != kVstMidiType)
                    continue;
                const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
                AAX_CMidiPacket packet;
                packet.mTimestamp = static_cast<uint32_t>(midi->deltaFrames);
                packet.mLength = 3;
                std::memcpy(packet.mData, midi->midiData, sizeof(packet.mData));
                output->PostMIDIPacket(&packet);
            }
            return 0;
        }
        case audioMasterSizeWindow:
            CLog::Log("gui", Corvell::kLogInfo, "VST2 - staticHostCallback - audioMasterSizeWindow ", index, " ", value);
            // Here index carries the width and value the height; the module gets 1 even when no
            // editor is open.
            if (mViewContainer != nullptr && index > 0 && value > 0)
            {
                AAX_Point size;
                size.vert = static_cast<float>(value);
                size.horz = static_cast<float>(index);
                mViewContainer->SetViewSize(size);
            }
            return 1;
        case audioMasterGetSampleRate:
            CLog::Log("fakehost", Corvell::kLogWarning, "VST2 - audioMasterGetSampleRate ");
            // The result is an integer, so a fraction of the rate is cut off.
            return static_cast<VstIntPtr>(mTimeInfo.sampleRate);
        default:
            CLog::Log("fakehost", Corvell::kLogDebug, "VST2 - staticHostCallback - .. opcode = ", opcode);
            return 0;
    }
}
