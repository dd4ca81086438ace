/*
 * Plays the part of a plain VST 2.4 host for one effect, so that tests can drive the C interface
 * through ordinary calls. The constructor runs the module's entry and effOpen, and the later calls
 * go through the AEffect it returned. Notes and control changes gather in mNotes until
 * ProcessBlock sends them as one event list, renders a block and measures its energy. Resume has
 * to come before ProcessBlock, since it sets the rate and block size and starts processing. The
 * text and chunk helpers wrap single opcodes and turn raw buffers into strings.
 */
#include "tests/module/Vst2Effect.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace KeystrandTest
{

namespace Vst2 = Corvell::Platform::Vst2;

namespace
{

// The entry can call this before it has returned an effect, so the answers depend on no Vst2Effect
// object.
Vst2::VstIntPtr PlainHostCallback(Vst2::AEffect*, Vst2::VstInt32 opcode, Vst2::VstInt32, Vst2::VstIntPtr, void* ptr, float)
{
    return PlainHostAnswer(opcode, ptr, Vst2::kVstVersion);
}

} // namespace

// Kept outside the unnamed namespace so that a test with its own callback can give the same
// answers with another version number.
Vst2::VstIntPtr PlainHostAnswer(Vst2::VstInt32 opcode, void* ptr, Vst2::VstIntPtr hostVersion)
{
    switch (opcode)
    {
    case Vst2::audioMasterVersion:
        return hostVersion;
    case Vst2::audioMasterGetCurrentProcessLevel:
        return Vst2::kVstProcessLevelRealtime;
    case Vst2::audioMasterGetSampleRate:
        return static_cast<Vst2::VstIntPtr>(Vst2Effect::kSampleRate);
    case Vst2::audioMasterGetBlockSize:
        return 256;
    case Vst2::audioMasterWantMidi:
        return 1;
    case Vst2::audioMasterGetProductString:
        std::strcpy(static_cast<char*>(ptr), "Keystrand Host");
        return 1;
    case Vst2::audioMasterGetVendorString:
        std::strcpy(static_cast<char*>(ptr), "Keystrand");
        return 1;
    // Zero tells the effect that this host does not support the opcode.
    default:
        return 0;
    }
}

Vst2Effect::Vst2Effect(Vst2::VstPluginMainProc main)
    : mLeft(kMaxBlock), mRight(kMaxBlock), mInLeft(kMaxBlock), mInRight(kMaxBlock)
{
    // With no entry, or an entry that returns null, mEffect stays null and IsOpen() is false. The
    // other calls dereference mEffect, so callers check IsOpen() first.
    if (main == nullptr)
        return;
    mEffect = main(&PlainHostCallback);
    if (mEffect != nullptr)
        Dispatch(Vst2::effOpen);
}

Vst2Effect::~Vst2Effect()
{
    if (mEffect == nullptr)
        return;
    // Processing is stopped before effClose, which ends the effect's life; mEffect must not be
    // used after it.
    if (mResumed)
        Suspend();
    Dispatch(Vst2::effClose);
}

Vst2::VstIntPtr Vst2Effect::Dispatch(Vst2::VstInt32 opcode, Vst2::VstInt32 index, Vst2::VstIntPtr value, void* ptr, float opt)
{
    return mEffect->dispatcher(mEffect, opcode, index, value, ptr, opt);
}

void Vst2Effect::Resume(int blockSize)
{
    // Rate and block size are sent while the effect is still off, so that it can prepare for them
    // when effMainsChanged switches it on. A blockSize of 4096 is announced as 1024, the length of
    // the buffers.
    Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, kSampleRate);
    Dispatch(Vst2::effSetBlockSize, 0, std::min(blockSize, kMaxBlock));
    Dispatch(Vst2::effMainsChanged, 0, 1);
    Dispatch(Vst2::effStartProcess);
    mResumed = true;
}

void Vst2Effect::Suspend()
{
    // Undoes Resume in reverse: processing stops first, then the mains go off.
    Dispatch(Vst2::effStopProcess);
    Dispatch(Vst2::effMainsChanged, 0, 0);
    mResumed = false;
}

void Vst2Effect::NoteOn(int pitch, int velocity, int deltaFrames)
{
    Vst2::VstMidiEvent note {};
    note.type = Vst2::kVstMidiType;
    note.byteSize = sizeof(Vst2::VstMidiEvent);
    note.deltaFrames = deltaFrames;
    // Status 0x90 is a note-on on the first MIDI channel. Data bytes have seven bits, so the masks
    // wrap larger numbers: pitch 130 becomes 2.
    note.midiData[0] = static_cast<char>(0x90);
    note.midiData[1] = static_cast<char>(pitch & 0x7F);
    note.midiData[2] = static_cast<char>(velocity & 0x7F);
    mNotes.push_back(note);
}

void Vst2Effect::NoteOff(int pitch, int deltaFrames)
{
    // Queues a note-on for its masking and timing, then rewrites the entry just added: status 0x80
    // makes it a note-off, and 64 is a middle release velocity.
    NoteOn(pitch, 0, deltaFrames);
    mNotes.back().midiData[0] = static_cast<char>(0x80);
    mNotes.back().midiData[2] = 64;
}

void Vst2Effect::ControlChange(int channel, int controller, int value, int deltaFrames)
{
    NoteOn(controller, value, deltaFrames);
    // The low four bits of the status carry the channel, counted from 0: channel 2 gives 0xB2.
    // NoteOn has already put controller and value into the two data bytes.
    mNotes.back().midiData[0] = static_cast<char>(0xB0 | (channel & 0x0F));
}

double Vst2Effect::ProcessBlock(int frames)
{
    // Keeps the loop and the effect inside the buffers: 4096 becomes 1024 and a negative count
    // becomes 0. The block size given to Resume is not checked here.
    frames = std::clamp(frames, 0, kMaxBlock);
    if (!mNotes.empty())
    {
        // Hosts allocate the block with as many pointers as it holds events.
        const size_t bytes = sizeof(Vst2::VstEvents) + mNotes.size() * sizeof(Vst2::VstEvent*);
        std::unique_ptr<char[]> storage(new char[bytes]());
        auto* events = reinterpret_cast<Vst2::VstEvents*>(storage.get());
        events->numEvents = static_cast<Vst2::VstInt32>(mNotes.size());
        // A VstMidiEvent starts with the same fields as a VstEvent, and its type tells the effect
        // which one it is, so the list can point at the queued notes directly.
        for (size_t index = 0; index < mNotes.size(); ++index)
            events->events[index] = reinterpret_cast<Vst2::VstEvent*>(&mNotes[index]);
        Dispatch(Vst2::effProcessEvents, 0, 0, events);
        // Emptied so that the next block does not send the same notes again.
        mNotes.clear();
    }
    // Cleared so that samples left from the block before cannot count as energy when the effect
    // writes nothing.
    std::fill(mLeft.begin(), mLeft.end(), 0.0f);
    std::fill(mRight.begin(), mRight.end(), 0.0f);
    float* outputs[] = { mLeft.data(), mRight.data() };
    float* inputs[] = { mInLeft.data(), mInRight.data() };
    mEffect->processReplacing(mEffect, inputs, outputs, frames);

    double energy = 0.0;
    mLastFinite = true;
    for (int index = 0; index < frames; ++index)
    {
        mLastFinite = mLastFinite && std::isfinite(mLeft[index]) && std::isfinite(mRight[index]);
        // Sum of squares over both channels, not divided by the length: 256 frames at a constant
        // 0.1 on both sides give about 5.12. Longer blocks therefore give larger numbers.
        energy += double(mLeft[index]) * mLeft[index] + double(mRight[index]) * mRight[index];
    }
    return energy;
}

std::vector<float> Vst2Effect::ParameterValues()
{
    std::vector<float> values;
    for (int index = 0; index < mEffect->numParams; ++index)
        values.push_back(GetParameter(index));
    return values;
}

std::string Vst2Effect::Text(Vst2::VstInt32 opcode, Vst2::VstInt32 index, size_t capacity, bool& overrun)
{
    // A guard after the buffer the host gives, to see a text written past it.
    constexpr char kGuard = 0x5A;
    std::vector<char> buffer(capacity + 256, kGuard);
    // An opcode that writes nothing then reads as an empty text instead of guard bytes.
    buffer[0] = 0;
    Dispatch(opcode, index, 0, buffer.data());
    // For a capacity of 24 the text may use bytes 0 to 23, and bytes 24 to 279 must still hold the
    // guard.
    overrun = std::any_of(buffer.begin() + static_cast<std::ptrdiff_t>(capacity), buffer.end(),
                          [](char byte) { return byte != kGuard; });
    // The length stops at capacity when there is no terminating zero, so a result of exactly
    // capacity characters means the terminator is missing.
    return std::string(buffer.data(), strnlen(buffer.data(), capacity));
}

std::vector<int> Vst2Effect::ContinuousParameters()
{
    std::vector<int> indexes;
    for (int index = 0; index < mEffect->numParams; ++index)
    {
        Vst2::VstParameterProperties properties {};
        // A parameter counts when the effect describes it, flags it as able to ramp and lets the
        // host automate it; one that gives no properties is left out.
        if (Dispatch(Vst2::effGetParameterProperties, index, 0, &properties) != 0
            && (properties.flags & Vst2::kVstParameterCanRamp) && Dispatch(Vst2::effCanBeAutomated, index) != 0)
            indexes.push_back(index);
    }
    return indexes;
}

std::string Vst2Effect::GetChunk(bool program)
{
    void* data = nullptr;
    const auto size = Dispatch(Vst2::effGetChunk, program ? 1 : 0, 0, &data);
    if (size <= 0 || data == nullptr)
        return {};
    // The effect hands out a pointer to its own memory, so the bytes are copied at once. The
    // explicit size keeps zero bytes inside the chunk.
    return std::string(static_cast<const char*>(data), static_cast<size_t>(size));
}

bool Vst2Effect::SetChunk(const std::string& bytes, bool program)
{
    // The host's own copy, as hosts keep the bytes they read from a project file.
    std::vector<char> copy(bytes.begin(), bytes.end());
    return Dispatch(Vst2::effSetChunk, program ? 1 : 0, static_cast<Vst2::VstIntPtr>(copy.size()),
                    copy.empty() ? nullptr : copy.data())
        != 0;
}

} // namespace KeystrandTest
