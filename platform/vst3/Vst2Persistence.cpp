/*
 * Turns a big-endian VST 2.x bank or program record into a Vst2xState. tryVst2StateLoad wraps the
 * stream in a RecordReader and hands it to ReadState, which steps past an optional wrapper header
 * and chooses the bank or program path by the second magic. The parsing functions share that one
 * reader, so fields must be read in file order, and its count of bytes left bounds the
 * allocations. The first failed read ends the parse through a chain of false returns, and the
 * entry point then seeks back to where it began.
 */
#include "platform/vst3/Vst2Persistence.h"

#include <array>
#include <cstring>

namespace Steinberg::Vst
{

namespace
{

constexpr int32 FourCC(const char (&text)[5]) noexcept
{
    // The first letter lands in the top byte, so "CcnK" gives 0x43636E4B, the value readInt32
    // yields for those bytes. Going through uint8 keeps a negative char from spreading its sign
    // bit over the other letters.
    return static_cast<int32>((static_cast<uint32>(static_cast<uint8>(text[0])) << 24)
                              | (static_cast<uint32>(static_cast<uint8>(text[1])) << 16)
                              | (static_cast<uint32>(static_cast<uint8>(text[2])) << 8)
                              | static_cast<uint32>(static_cast<uint8>(text[3])));
}

constexpr int32 kChunkMagic = FourCC("CcnK");
constexpr int32 kBankMagic = FourCC("FxBk");
constexpr int32 kBankChunkMagic = FourCC("FBCh");
constexpr int32 kProgramMagic = FourCC("FxCk");
constexpr int32 kProgramChunkMagic = FourCC("FPCh");
constexpr int32 kWrapperMagic = FourCC("VstW");
constexpr int kProgramNameSize = 28;
constexpr int kBankFutureSize = 124;

/** Big-endian reads that know how many bytes are left, so no count from the record can make
    us allocate more than the stream holds. */
class RecordReader
{
public:
    explicit RecordReader(IBStream& s) : stream(s)
    {
        int64 start = 0;
        int64 end = 0;
        // Measures the rest of the stream by seeking to its end and back. If a step fails,
        // remaining stays 0 and usable stays false, and tryVst2StateLoad does not parse at all.
        if (stream.tell(&start) == kResultOk && stream.seek(0, IBStream::kIBSeekEnd, &end) == kResultOk
            && stream.seek(start, IBStream::kIBSeekSet, nullptr) == kResultOk && end >= start)
        {
            remaining = end - start;
            usable = true;
        }
    }

    bool isUsable() const noexcept { return usable; }
    int64 bytesLeft() const noexcept { return remaining; }

    bool readRaw(void* out, int64 size)
    {
        if (size < 0 || size > remaining)
            return false;
        int32 got = 0;
        // A short read counts as failure. Size 0 skips the call, since an empty vector may have a
        // null data pointer. The cast to int32 holds because the largest request comes from
        // readChunk, which is capped at 256 MiB.
        if (size > 0 && (stream.read(out, static_cast<int32>(size), &got) != kResultOk || got != size))
            return false;
        remaining -= size;
        return true;
    }

    bool readInt32(int32& value)
    {
        std::array<uint8, 4> b{};
        if (!readRaw(b.data(), 4))
            return false;
        value = static_cast<int32>((uint32(b[0]) << 24) | (uint32(b[1]) << 16) | (uint32(b[2]) << 8) | uint32(b[3]));
        return true;
    }

    bool readFloat(float& value)
    {
        int32 bits = 0;
        if (!readInt32(bits))
            return false;
        // Copies the bit pattern instead of converting the number: the bytes 3F 80 00 00 become
        // 1.0f, not 1065353216.0f.
        std::memcpy(&value, &bits, sizeof value);
        return true;
    }

    bool skip(int64 size)
    {
        if (size < 0 || size > remaining)
            return false;
        if (stream.seek(size, IBStream::kIBSeekCur, nullptr) != kResultOk)
            return false;
        // Must shrink together with the stream position, or later checks would allow more than is
        // left.
        remaining -= size;
        return true;
    }

    bool readChunk(std::vector<int8>& chunk)
    {
        int32 size = 0;
        // The checks stand before the resize, so a false size costs no memory. By then remaining
        // no longer includes the four size bytes.
        if (!readInt32(size) || size < 0 || size > kMaxVst2ChunkSize || size > remaining)
            return false;
        chunk.resize(static_cast<size_t>(size));
        return readRaw(chunk.data(), size);
    }

private:
    IBStream& stream;
    int64 remaining = 0;
    bool usable = false;
};

/** The program record after its "CcnK" magic and size. */
bool ReadProgramBody(RecordReader& in, int32 fxMagic, Vst2xProgram& program)
{
    int32 version = 0;
    int32 numParams = 0;
    // One zeroed byte more than the file field, so a name that fills all 28 bytes still ends in a
    // terminator.
    std::array<char, kProgramNameSize + 1> name{};
    if (!in.readInt32(version) || !in.readInt32(program.fxUniqueID) || !in.readInt32(program.fxVersion)
        || !in.readInt32(numParams) || !in.readRaw(name.data(), kProgramNameSize))
        return false;
    program.name = name.data();
    if (fxMagic == kProgramChunkMagic)
        return in.readChunk(program.chunk);
    // Each value takes four bytes: with 100 bytes left, 25 parameters pass and 26 are refused.
    if (numParams < 0 || numParams > in.bytesLeft() / 4)
        return false;
    program.values.resize(static_cast<size_t>(numParams));
    for (float& value : program.values)
        if (!in.readFloat(value))
            return false;
    return true;
}

bool ReadProgram(RecordReader& in, Vst2xProgram& program)
{
    int32 magic = 0;
    int32 byteSize = 0;
    int32 fxMagic = 0;
    if (!in.readInt32(magic) || magic != kChunkMagic || !in.readInt32(byteSize) || !in.readInt32(fxMagic))
        return false;
    if (fxMagic != kProgramMagic && fxMagic != kProgramChunkMagic)
        return false;
    return ReadProgramBody(in, fxMagic, program);
}

bool ReadBankBody(RecordReader& in, int32 fxMagic, Vst2xState& state)
{
    int32 version = 0;
    int32 numPrograms = 0;
    if (!in.readInt32(version) || !in.readInt32(state.fxUniqueID) || !in.readInt32(state.fxVersion)
        || !in.readInt32(numPrograms) || !in.readInt32(state.currentProgram) || !in.skip(kBankFutureSize))
        return false;
    // The field is read whatever the version, which keeps the position right; before version 2 its
    // content does not count.
    if (version < 2)
        state.currentProgram = 0;
    if (fxMagic == kBankChunkMagic)
        return in.readChunk(state.chunk);
    // A program record takes at least its header: a larger count cannot be real.
    constexpr int64 kProgramHeaderSize = 56;
    // The 56 bytes are seven 4-byte integers plus the 28-byte name. With 560 bytes left, at most
    // 10 programs pass.
    if (numPrograms < 0 || numPrograms > in.bytesLeft() / kProgramHeaderSize)
        return false;
    state.programs.resize(static_cast<size_t>(numPrograms));
    for (Vst2xProgram& program : state.programs)
        if (!ReadProgram(in, program))
            return false;
    return true;
}

bool ReadState(RecordReader& in, Vst2xState& state)
{
    int32 magic = 0;
    if (!in.readInt32(magic))
        return false;
    if (magic == kWrapperMagic)
    {
        int32 headerSize = 0;
        int32 version = 0;
        int32 bypass = 0;
        // The header size counts the version and bypass fields, hence the minimum of 8; a size of
        // 12 skips 4 more bytes. The last read replaces magic, so the check below sees the record
        // behind the wrapper.
        if (!in.readInt32(headerSize) || headerSize < 8 || !in.readInt32(version) || !in.readInt32(bypass)
            || !in.skip(headerSize - 8) || !in.readInt32(magic))
            return false;
        state.isBypassed = bypass != 0;
    }
    int32 byteSize = 0;
    int32 fxMagic = 0;
    if (magic != kChunkMagic || !in.readInt32(byteSize) || !in.readInt32(fxMagic))
        return false;
    if (fxMagic == kBankMagic || fxMagic == kBankChunkMagic)
        return ReadBankBody(in, fxMagic, state);
    if (fxMagic == kProgramMagic || fxMagic == kProgramChunkMagic)
    {
        state.isBank = false;
        Vst2xProgram program;
        if (!ReadProgramBody(in, fxMagic, program))
            return false;
        state.fxUniqueID = program.fxUniqueID;
        state.fxVersion = program.fxVersion;
        // Copied before the move on the next line empties program, so the chunk is found both here
        // and in programs[0].
        state.chunk = program.chunk;
        state.programs.push_back(std::move(program));
        return true;
    }
    return false;
}

} // namespace

std::optional<Vst2xState> tryVst2StateLoad(IBStream& stream, std::optional<int32> expectedUniqueId)
{
    // Taken before the RecordReader is built, because its constructor already moves the stream.
    int64 start = 0;
    if (stream.tell(&start) != kResultOk)
        return std::nullopt;
    RecordReader in(stream);
    Vst2xState state;
    bool ok = false;
    try
    {
        ok = in.isUsable() && ReadState(in, state)
             && (!expectedUniqueId || *expectedUniqueId == state.fxUniqueID);
    }
    catch (...)
    {
        ok = false;  // std::bad_alloc in a corner case: treat as not a VST2 state
    }
    if (!ok)
    {
        stream.seek(start, IBStream::kIBSeekSet, nullptr);
        return std::nullopt;
    }
    return state;
}

} // namespace Steinberg::Vst
