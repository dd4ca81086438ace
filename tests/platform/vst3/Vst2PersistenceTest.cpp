/*
 * Builds VST2 bank and program records byte by byte, puts them in a memory stream and checks what
 * tryVst2StateLoad makes of them. RecordWriter appends fields in order and StreamOf hands the
 * bytes over rewound to the start. Accepted records are compared field by field, while refused
 * ones must give no state and leave the stream at position 0, so that another reader can try the
 * same data.
 */
#include "platform/vst3/Vst2Persistence.h"

#include "public.sdk/source/common/memorystream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

using Steinberg::IBStream;
using Steinberg::int32;
using Steinberg::int64;
using Steinberg::MemoryStream;
using Steinberg::Vst::tryVst2StateLoad;

/** Writes the big-endian VST2 records the way hosts store them. */
class RecordWriter
{
public:
    // The array of five holds four characters and the terminator, which is left out of the record.
    RecordWriter& tag(const char (&text)[5]) { bytes.insert(bytes.end(), text, text + 4); return *this; }
    RecordWriter& i32(int32 value)
    {
        // Writes the highest byte first: 0x4B737464 becomes 4B 73 74 64. The cast to unsigned
        // keeps negative values, such as the size -5 used below, well defined when shifted.
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<char>((static_cast<uint32_t>(value) >> shift) & 0xFF));
        return *this;
    }
    RecordWriter& f32(float value)
    {
        int32 bits = 0;
        // Copies the bit pattern instead of converting the number, so 0.25f is stored as 3E 80 00
        // 00.
        std::memcpy(&bits, &value, 4);
        return i32(bits);
    }
    RecordWriter& raw(const std::string& text, size_t size)
    {
        std::string padded = text;
        // Pads with zero bytes or cuts to the exact field size: "Solo" in a 28-byte name field
        // gets 24 zeros.
        padded.resize(size, '\0');
        bytes.insert(bytes.end(), padded.begin(), padded.end());
        return *this;
    }
    RecordWriter& chunk(const std::string& data) { i32(static_cast<int32>(data.size())); return raw(data, data.size()); }
    RecordWriter& bankHeader(const char (&kind)[5], int32 id, int32 numPrograms, int32 current)
    {
        // Eight four-byte fields and 124 filler bytes, 156 in all. The second field is always
        // written as 0, so loading must not depend on it; the 7 comes back as fxVersion.
        return tag("CcnK").i32(0).tag(kind).i32(2).i32(id).i32(7).i32(numPrograms).i32(current).raw("", 124);
    }
    RecordWriter& programHeader(const char (&kind)[5], int32 id, int32 numParams, const std::string& name)
    {
        // Seven four-byte fields and a 28-byte name, 56 bytes in all. Parameter values or a chunk
        // must be appended by the caller.
        return tag("CcnK").i32(0).tag(kind).i32(1).i32(id).i32(7).i32(numParams).raw(name, 28);
    }

    std::vector<char> bytes;
};

constexpr int32 kId = 0x4B737464;  // "Kstd"

struct StreamOf
{
    explicit StreamOf(const std::vector<char>& bytes)
    {
        stream.write(const_cast<char*>(bytes.data()), static_cast<int32>(bytes.size()), nullptr);
        // Writing leaves the stream at its end, so without this seek the loader would find nothing
        // to read.
        stream.seek(0, IBStream::kIBSeekSet, nullptr);
    }
    int64 position()
    {
        // Starts at -1 so that a failed tell cannot be mistaken for the rewound position 0.
        int64 at = -1;
        stream.tell(&at);
        return at;
    }
    MemoryStream stream;
};

TEST(Vst2Persistence, ReadsBankChunk)
{
    RecordWriter w;
    w.bankHeader("FBCh", kId, 1, 0).chunk("archive text");
    StreamOf in(w.bytes);
    auto state = tryVst2StateLoad(in.stream);
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->isBank);
    EXPECT_EQ(state->fxUniqueID, kId);
    EXPECT_EQ(state->fxVersion, 7);
    EXPECT_EQ(std::string(state->chunk.begin(), state->chunk.end()), "archive text");
    // Loading must consume the record exactly, leaving the stream just behind its last byte.
    EXPECT_EQ(in.position(), static_cast<int64>(w.bytes.size()));
}

TEST(Vst2Persistence, ReadsBankOfParameterPrograms)
{
    RecordWriter w;
    w.bankHeader("FxBk", kId, 2, 1);
    w.programHeader("FxCk", kId, 2, "First").f32(0.25f).f32(1.0f);
    w.programHeader("FxCk", kId, 2, "Second").f32(0.5f).f32(0.0f);
    StreamOf in(w.bytes);
    auto state = tryVst2StateLoad(in.stream);
    ASSERT_TRUE(state);
    ASSERT_EQ(state->programs.size(), 2u);
    EXPECT_EQ(state->currentProgram, 1);
    EXPECT_EQ(state->programs[0].name, "First");
    EXPECT_EQ(state->programs[1].name, "Second");
    EXPECT_EQ(state->programs[0].values, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_EQ(state->programs[1].values, (std::vector<float>{0.5f, 0.0f}));
}

TEST(Vst2Persistence, ReadsProgramChunkBehindWrapperHeader)
{
    RecordWriter w;
    // The 8 is the number of header bytes after the size field, here two integers, so the real
    // record starts at byte 16.
    w.tag("VstW").i32(8).i32(1).i32(1);
    w.programHeader("FPCh", kId, 0, "Solo").chunk("program data");
    StreamOf in(w.bytes);
    auto state = tryVst2StateLoad(in.stream);
    ASSERT_TRUE(state);
    EXPECT_FALSE(state->isBank);
    EXPECT_TRUE(state->isBypassed);
    EXPECT_EQ(std::string(state->chunk.begin(), state->chunk.end()), "program data");
    // A single program is delivered as a list of one, which carries its name even though the data
    // is in the chunk.
    ASSERT_EQ(state->programs.size(), 1u);
    EXPECT_EQ(state->programs[0].name, "Solo");
}

TEST(Vst2Persistence, ChecksExpectedUniqueId)
{
    RecordWriter w;
    w.bankHeader("FBCh", kId, 1, 0).chunk("x");
    StreamOf in(w.bytes);
    EXPECT_FALSE(tryVst2StateLoad(in.stream, 0x41424344));
    // The refusal has to rewind, because the next load reads the same stream again with the right
    // id.
    EXPECT_EQ(in.position(), 0);
    EXPECT_TRUE(tryVst2StateLoad(in.stream, kId));
}

TEST(Vst2Persistence, RefusesEveryTruncation)
{
    RecordWriter w;
    w.tag("VstW").i32(8).i32(1).i32(0);
    w.bankHeader("FxBk", kId, 1, 0);
    w.programHeader("FxCk", kId, 3, "P").f32(0.1f).f32(0.2f).f32(0.3f);
    // The record is 16 + 156 + 56 + 12 = 240 bytes, so cuts from 0 to 239 end inside the wrapper,
    // the bank header, the program header and the values.
    for (size_t cut = 0; cut < w.bytes.size(); ++cut)
    {
        std::vector<char> truncated(w.bytes.begin(), w.bytes.begin() + static_cast<long>(cut));
        StreamOf in(truncated);
        EXPECT_FALSE(tryVst2StateLoad(in.stream)) << "cut at " << cut;
        EXPECT_EQ(in.position(), 0) << "cut at " << cut;
    }
    // Shows that the refusals above come from the missing bytes and not from the record itself.
    StreamOf whole(w.bytes);
    EXPECT_TRUE(tryVst2StateLoad(whole.stream));
}

TEST(Vst2Persistence, RefusesSizesTheStreamCannotHold)
{
    struct Case
    {
        const char* name;
        RecordWriter record;
    };
    std::vector<Case> cases;
    cases.push_back({"chunk larger than the stream", RecordWriter{}});
    // Only three bytes follow, and the claimed size added to the 160 bytes before it would exceed
    // the int32 range, so a 32-bit end position would wrap.
    cases.back().record.bankHeader("FBCh", kId, 1, 0).i32(0x7FFFFFF0).raw("abc", 3);
    cases.push_back({"negative chunk size", RecordWriter{}});
    cases.back().record.bankHeader("FBCh", kId, 1, 0).i32(-5);
    cases.push_back({"program count beyond the bytes", RecordWriter{}});
    // No program follows. At 56 bytes per program header the product is a multiple of 2^32, so a
    // 32-bit size check would see 0.
    cases.back().record.bankHeader("FxBk", kId, 0x40000000, 0);
    cases.push_back({"parameter count beyond the bytes", RecordWriter{}});
    // One value follows. At four bytes per value the product is 0x80000000, just beyond the
    // largest int32.
    cases.back().record.programHeader("FxCk", kId, 0x20000000, "P").f32(1.0f);
    cases.push_back({"unknown kind", RecordWriter{}});
    cases.back().record.tag("CcnK").i32(0).tag("Abcd").i32(1).i32(kId);
    cases.push_back({"not a VST2 record", RecordWriter{}});
    cases.back().record.raw("22 serialization::archive 19 0 0", 40);
    cases.push_back({"wrapper header too small", RecordWriter{}});
    // A header size of 4 cannot cover the two integers that belong to the header.
    cases.back().record.tag("VstW").i32(4).i32(1).i32(0);

    for (auto& c : cases)
    {
        StreamOf in(c.record.bytes);
        EXPECT_FALSE(tryVst2StateLoad(in.stream)) << c.name;
        EXPECT_EQ(in.position(), 0) << c.name;
    }
}

} // namespace
