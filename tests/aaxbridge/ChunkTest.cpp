/*
 * Checks how plug-in state is saved and restored through the two chunks, one for the controls and
 * one for the hosted module. Tests take records from live instances, inspect or alter their bytes,
 * and hand them back to the same or another instance. A record's total size is at offset 0 and its
 * payload starts at offset 56; in the module chunk the payload is a 4-byte length followed by the
 * state. GetChunk depends on a preceding GetChunkSize, and a refused record must leave the
 * instance as it was.
 */
#include "tests/aaxbridge/BridgeTestSupport.h"
#include "tests/aaxbridge/InProcessBridge.h"

#include "platform/aax/ControlsChunk.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace KeystrandAaxTest
{
namespace
{

constexpr AAX_CTypeID kControlsChunkId = AAX_FourCC("elck");

// Assembles the value in unsigned arithmetic, lowest byte first, so FF FF FF FF comes back as -1.
// The caller must ensure that four bytes exist at the offset.
int32_t ReadInt32(const std::vector<unsigned char>& bytes, size_t offset)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
    return static_cast<int32_t>(value);
}

void WriteInt32(std::vector<unsigned char>& bytes, size_t offset, int32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<unsigned char>(static_cast<uint32_t>(value) >> (8 * i));
}

TEST(BridgeChunkTest, OffersTheControlsAndTheModuleChunk)
{
    auto instance = NewInstance();
    int32_t count = 0;
    EXPECT_EQ(instance->Parameters().GetNumberOfChunks(&count), AAX_SUCCESS);
    EXPECT_EQ(count, 2);

    struct Case
    {
        int32_t mIndex;
        AAX_CTypeID mId;
        AAX_Result mResult;
    };
    for (const Case& c : { Case { 0, kControlsChunkId, AAX_SUCCESS }, Case { 1, kModuleChunkId, AAX_SUCCESS },
                           Case { 2, 0, AAX_ERROR_CHUNK_INDEX }, Case { -1, 0, AAX_ERROR_CHUNK_INDEX } })
    {
        // A value no case expects, so the zero in the failing cases proves that the call clears
        // the id.
        AAX_CTypeID id = 12345;
        EXPECT_EQ(instance->Parameters().GetChunkIDFromIndex(c.mIndex, &id), c.mResult) << c.mIndex;
        EXPECT_EQ(id, c.mId) << c.mIndex;
    }

    uint32_t size = 77;
    EXPECT_EQ(instance->Parameters().GetChunkSize(AAX_FourCC("abcd"), &size), AAX_ERROR_CHUNK_ID);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(instance->GetChunk(AAX_FourCC("abcd")).mResult, AAX_ERROR_CHUNK_ID);
}

TEST(BridgeChunkTest, TheModuleChunkIsTheLengthPrefixedState)
{
    auto instance = NewInstance();
    uint32_t announced = 0;
    ASSERT_EQ(instance->Parameters().GetChunkSize(kModuleChunkId, &announced), AAX_SUCCESS);
    const EffectInstance::Chunk chunk = instance->GetChunk(kModuleChunkId);
    ASSERT_EQ(chunk.mResult, AAX_SUCCESS);
    ASSERT_GE(chunk.mRecord.size(), 60u);
    // A state of 100 bytes gives a stored length of 100 and a total size of 160: 56 for the
    // header, 4 for the prefix.
    const int32_t length = ReadInt32(chunk.mRecord, 56);
    EXPECT_EQ(ReadInt32(chunk.mRecord, 0), length + 60);
    EXPECT_EQ(chunk.mRecord.size(), static_cast<size_t>(length + 60));
    EXPECT_EQ(announced, chunk.mRecord.size()) << "the state does not change between two measurements";
    EXPECT_FALSE(ModuleProbe::ReadChunk(chunk.mRecord).empty());
}

TEST(BridgeChunkTest, AChunkIsWrittenOnlyAfterItsSizeWasAsked)
{
    auto instance = NewInstance();
    for (AAX_CTypeID id : { kModuleChunkId, kControlsChunkId })
    {
        // Elements of int32_t give the record suitable alignment for its integer fields, which a
        // byte vector's type would not promise.
        std::vector<int32_t> storage(1024, 0);
        auto* record = reinterpret_cast<AAX_SPlugInChunk*>(storage.data());
        record->fSize = static_cast<int32_t>(storage.size() * 4);
        // The record offers 4096 bytes, yet the call is refused because this instance has not been
        // asked for the chunk's size.
        EXPECT_EQ(instance->Parameters().GetChunk(id, record), AAX_ERROR_CHUNK_SIZE) << id;

        // Asked, but handed a record smaller than announced.
        uint32_t size = 0;
        ASSERT_EQ(instance->Parameters().GetChunkSize(id, &size), AAX_SUCCESS);
        // Rounds up to whole integers: an announced size of 161 gets 41 elements, or 164 bytes.
        // The record then claims 160, one less than needed.
        std::vector<int32_t> small((size + 3) / 4, 0);
        record = reinterpret_cast<AAX_SPlugInChunk*>(small.data());
        record->fSize = static_cast<int32_t>(size) - 1;
        EXPECT_EQ(instance->Parameters().GetChunk(id, record), AAX_ERROR_CHUNK_SIZE) << id;
    }
}

TEST(BridgeChunkTest, ANewInstanceRestoredFromTheChunksHasTheSameValues)
{
    auto original = NewInstance();
    const auto parameters = ModuleProbe::ReadChunk(original->GetChunk(kModuleChunkId).mRecord);
    const int32_t first = ModuleProbe::FirstContinuousParameter(parameters);
    const int32_t second = ModuleProbe::FirstContinuousParameter(parameters, 1);
    // A second match exists only if there is a first, so this check covers both ids.
    ASSERT_GE(second, 0);
    ASSERT_EQ(original->SetParameter(std::to_string(first), 0.125), AAX_SUCCESS);
    ASSERT_EQ(original->SetParameter(std::to_string(second), 0.875), AAX_SUCCESS);
    // Render dispatches the pending parameter packets before the callback, so the processing side
    // gets a block with the new values before the state is saved.
    original->Render(128);
    const EffectInstance::Chunk controls = original->GetChunk(kControlsChunkId);
    const EffectInstance::Chunk module = original->GetChunk(kModuleChunkId);
    ASSERT_EQ(controls.mResult, AAX_SUCCESS);
    ASSERT_EQ(module.mResult, AAX_SUCCESS);

    auto restored = NewInstance();
    // The module state goes in first and the controls after it; the values compared below are
    // those left after both.
    EXPECT_EQ(restored->SetChunk(kModuleChunkId, module.mRecord), AAX_SUCCESS);
    EXPECT_EQ(restored->SetChunk(kControlsChunkId, controls.mRecord), AAX_SUCCESS);
    for (int32_t id : { first, second })
        EXPECT_NEAR(restored->ParameterValue(std::to_string(id)), original->ParameterValue(std::to_string(id)), 1e-9);

    const auto before = ModuleProbe::ReadChunk(module.mRecord);
    const auto after = ModuleProbe::ReadChunk(restored->GetChunk(kModuleChunkId).mRecord);
    ASSERT_EQ(before.size(), after.size());
    // Entries are matched by position, which relies on the probe listing the parameters in the
    // same order both times.
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(after[i].mValue, before[i].mValue, 1e-6) << before[i].mTitle;

    // And it plays.
    restored->MidiInput().Add(0, { 0x90, 60, 100 });
    double energy = 0.0;
    for (int i = 0; i < 10; ++i)
    {
        // The note on reaches only the first block, since Render empties the MIDI input
        // afterwards; the energy covers 1280 samples.
        restored->Render(128);
        energy += restored->OutputEnergy(128);
    }
    EXPECT_GT(energy, 0.0);
}

/** A record built from another by a change of its bytes. */
using Spoil = void (*)(std::vector<unsigned char>&);

// One way to damage a record. The name becomes part of the test's name, so it must be unique and
// contain only letters, digits or underscores.
struct HostileChunk
{
    const char* mName;
    AAX_CTypeID mId;
    Spoil mSpoil;
};

// Each entry breaks one rule of the layout. For a 160-byte module record with length 100,
// LengthOneTooLong stores 101, one byte past the end. ShortRecord leaves two of the four length
// bytes, and SizeFieldShrunk claims 61 bytes while the length still describes the full state. The
// size field can therefore disagree with the length even when the buffer itself is intact.
const HostileChunk kHostileChunks[] = {
    { "ShortRecord", kModuleChunkId, [](std::vector<unsigned char>& r) { r.resize(58); WriteInt32(r, 0, 58); } },
    { "LengthOneTooLong", kModuleChunkId,
      [](std::vector<unsigned char>& r) { WriteInt32(r, 56, ReadInt32(r, 0) - 59); } },
    { "LengthHuge", kModuleChunkId, [](std::vector<unsigned char>& r) { WriteInt32(r, 56, 0x7FFFFFFF); } },
    { "LengthNegative", kModuleChunkId, [](std::vector<unsigned char>& r) { WriteInt32(r, 56, -4); } },
    { "SizeFieldShrunk", kModuleChunkId, [](std::vector<unsigned char>& r) { WriteInt32(r, 0, 61); } },
    { "SizeFieldNegative", kModuleChunkId, [](std::vector<unsigned char>& r) { WriteInt32(r, 0, -1); } },
    { "ControlsCountHuge", kControlsChunkId, [](std::vector<unsigned char>& r) { WriteInt32(r, 56, 0x40000000); } },
    { "ControlsTruncated", kControlsChunkId,
      [](std::vector<unsigned char>& r) { WriteInt32(r, 0, ReadInt32(r, 0) - 3); } },
    { "ControlsGarbage", kControlsChunkId,
      [](std::vector<unsigned char>& r) {
          // The header stays valid, so the refusal must come from the payload. The pattern is
          // fixed, which makes a failure repeatable: the bytes at 56 to 59 become AF 32 B5 38, or
          // 0x38B532AF when read as an integer.
          for (size_t i = 56; i < r.size(); ++i)
              r[i] = static_cast<unsigned char>(i * 131 + 7);
      } },
    { "ControlsValueNotANumber", kControlsChunkId,
      [](std::vector<unsigned char>& r) {
          // The last entry's value is the record's last 8 bytes.
          const double nan = std::numeric_limits<double>::quiet_NaN();
          // Copied bytewise because the value need not be aligned for a double within the record.
          std::memcpy(r.data() + r.size() - 8, &nan, 8);
      } },
    { "ControlsValueAboveOne", kControlsChunkId,
      [](std::vector<unsigned char>& r) {
          const double two = 2.0;
          // Sizes and count remain correct here, so only a check of the value itself can refuse
          // the record.
          std::memcpy(r.data() + r.size() - 8, &two, 8);
      } },
};

class BridgeHostileChunkTest : public testing::TestWithParam<HostileChunk>
{
};

TEST_P(BridgeHostileChunkTest, IsRefusedWithNothingChanged)
{
    const HostileChunk& hostile = GetParam();
    auto instance = NewInstance();
    const auto parameters = ModuleProbe::ReadChunk(instance->GetChunk(kModuleChunkId).mRecord);
    const int32_t moved = ModuleProbe::FirstContinuousParameter(parameters);
    // Moves the parameter away from the state a new instance has, so that even a partly applied
    // donor chunk could show up in the comparisons below.
    ASSERT_EQ(instance->SetParameter(std::to_string(moved), 0.375), AAX_SUCCESS);

    // The chunk of another state, spoilt: applied whole it would move the parameter back.
    auto donor = NewInstance();
    std::vector<unsigned char> record = donor->GetChunk(hostile.mId).mRecord;
    ASSERT_FALSE(record.empty());
    hostile.mSpoil(record);

    // Both chunks are saved, whichever one is spoilt, because a refused record of one kind must
    // not disturb the other either.
    const std::vector<unsigned char> moduleBefore = instance->GetChunk(kModuleChunkId).mRecord;
    const std::vector<unsigned char> controlsBefore = instance->GetChunk(kControlsChunkId).mRecord;
    EXPECT_EQ(instance->SetChunk(hostile.mId, record), AAX_ERROR_CHUNK_SIZE);
    // Comparing bytes works because saving an unchanged state twice gives the same record.
    EXPECT_EQ(instance->GetChunk(kModuleChunkId).mRecord, moduleBefore);
    EXPECT_EQ(instance->GetChunk(kControlsChunkId).mRecord, controlsBefore);
    EXPECT_NEAR(instance->ParameterValue(std::to_string(moved)), 0.375, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Chunks, BridgeHostileChunkTest, testing::ValuesIn(kHostileChunks),
                         [](const testing::TestParamInfo<HostileChunk>& info) { return std::string(info.param.mName); });

TEST(BridgeChunkTest, TheLongestDeclaredLengthThatFitsIsTaken)
{
    auto instance = NewInstance();
    std::vector<unsigned char> record = instance->GetChunk(kModuleChunkId).mRecord;
    // Confirms that the length reaches exactly to the record's end, the accepted side of the limit
    // that LengthOneTooLong crosses.
    ASSERT_EQ(ReadInt32(record, 56), ReadInt32(record, 0) - 60);
    EXPECT_EQ(instance->SetChunk(kModuleChunkId, record), AAX_SUCCESS);
    // Trailing bytes beyond the declared length are allowed and ignored.
    record.resize(record.size() + 16, 0xAB);
    // The size field must grow with the buffer, while the length at 56 stays: a 160-byte record
    // becomes 176 with a length of 100, leaving 16 bytes unused.
    WriteInt32(record, 0, static_cast<int32_t>(record.size()));
    EXPECT_EQ(instance->SetChunk(kModuleChunkId, record), AAX_SUCCESS);
}

TEST(BridgeChunkTest, WithoutAModuleTheModuleChunkDoesNothing)
{
    // An empty location leaves the bridge without a hosted module, which the null host below
    // confirms.
    InProcessBridge bridge { AAXBridge::ModuleLocation {} };
    ASSERT_EQ(bridge.mParameters->GetFakeHost(), nullptr);
    uint32_t size = 1234;
    EXPECT_EQ(bridge.mParameters->GetChunkSize(kModuleChunkId, &size), AAX_SUCCESS);
    // Success here leaves the caller's value alone, unlike an unknown chunk id, which sets the
    // size to 0.
    EXPECT_EQ(size, 1234u);
    std::vector<int32_t> storage(32, 0);
    auto* record = reinterpret_cast<AAX_SPlugInChunk*>(storage.data());
    // Claims half of the 128 bytes in storage; the same number afterwards shows that GetChunk did
    // not fill in a size of its own.
    record->fSize = 64;
    EXPECT_EQ(bridge.mParameters->GetChunk(kModuleChunkId, record), AAX_SUCCESS);
    EXPECT_EQ(record->fSize, 64);
    EXPECT_EQ(bridge.mParameters->SetChunk(kModuleChunkId, record), AAX_SUCCESS);
    // Only the master bypass is published.
    EXPECT_EQ(bridge.mParameters->Parameters().NumParameters(), 1);
}

} // namespace
} // namespace KeystrandAaxTest
