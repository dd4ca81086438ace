/*
 * Pins down how ParamValue stores either a float or a block of bytes, inline up to 16 bytes and on
 * the heap above that. Setting, copying and moving switch between these forms, and the tests
 * follow kind, size, capacity and buffer address through each switch. A heap buffer is kept only
 * if it is large enough and at most twice the new size. The last test reads and copies a value on
 * one thread while another sets floats in it.
 */
#include "wrapperlib/src/Params/ParamValue.h"

#include "tests/wrapperlib/Params/ParamsLogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <numeric>
#include <thread>
#include <vector>

using Corvell::WrapperLib::ParamValue;

namespace
{
// The bytes count upwards from first and wrap after 255, so Sequence(300) runs through 0 once.
// Different start values make left-over bytes visible.
std::vector<uint8_t> Sequence(size_t count, uint8_t first = 1)
{
    std::vector<uint8_t> bytes(count);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

// Copies the bytes out through GetData, so the comparison works alike for inline and heap storage.
std::vector<uint8_t> BytesOf(const ParamValue& value)
{
    uint32_t size = 0;
    const auto* data = static_cast<const uint8_t*>(value.GetData(size));
    return std::vector<uint8_t>(data, data + size);
}
} // namespace

TEST(ParamValueTest, DefaultIsFloatZeroOfSizeFour)
{
    const ParamValue value;
    EXPECT_EQ(value.GetKind(), ParamValue::kFloat);
    EXPECT_EQ(value.GetFloat(), 0.0f);
    EXPECT_EQ(value.GetSize(), 4u);
}

TEST(ParamValueTest, StoresShortDataInlineAndLongDataOnTheHeap)
{
    struct Case
    {
        size_t size;
        ParamValue::Kind kind;
        // Capacity counts heap bytes only, so it is 0 for inline data of whatever size.
        uint64_t capacity;
    };
    // 16 and 17 sit on either side of the inline limit. Empty data is still data, not a float.
    const std::vector<Case> cases = {
        { 0, ParamValue::kInlineData, 0 },
        { 1, ParamValue::kInlineData, 0 },
        { 16, ParamValue::kInlineData, 0 },
        { 17, ParamValue::kHeapData, 17 },
        { 300, ParamValue::kHeapData, 300 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.size);
        const auto bytes = Sequence(c.size);
        const ParamValue value(bytes.data(), bytes.size());
        EXPECT_EQ(value.GetKind(), c.kind);
        EXPECT_EQ(value.GetSize(), c.size);
        EXPECT_EQ(value.GetCapacity(), c.capacity);
        EXPECT_EQ(BytesOf(value), bytes);
    }
}

TEST(ParamValueTest, NullSourceGivesZeroBytes)
{
    // 8 bytes stay inline and 40 go to the heap, so both ways of zeroing are covered.
    for (size_t size : { size_t(8), size_t(40) })
    {
        SCOPED_TRACE(size);
        ParamValue value(0.25f);
        value.SetData(nullptr, size);
        EXPECT_EQ(value.GetSize(), size);
        EXPECT_EQ(BytesOf(value), std::vector<uint8_t>(size, 0));
    }
}

TEST(ParamValueTest, NullSourceZeroesAReusedHeapBuffer)
{
    const auto bytes = Sequence(40, 7);
    ParamValue value(bytes.data(), bytes.size());
    // 40 is at least 30 and at most 60, so the buffer is kept. It still holds the bytes from 7
    // upwards, which would show if a null source only changed the size.
    value.SetData(nullptr, 30);
    EXPECT_EQ(value.GetCapacity(), 40u);
    EXPECT_EQ(BytesOf(value), std::vector<uint8_t>(30, 0));
}

TEST(ParamValueTest, ReusesHeapBufferOnlyWithinTwiceTheNewSize)
{
    struct Case
    {
        size_t newSize;
        uint64_t expectedCapacity;
        bool sameBuffer;
    };
    // A buffer of 100 is kept when newSize <= 100 <= 2 * newSize. Otherwise the new buffer gets
    // exactly the new size, so a large block does not stay allocated for a small value.
    const std::vector<Case> cases = {
        { 60, 100, true },   // 100 <= 120
        { 50, 100, true },   // exactly twice
        { 49, 49, false },   // 100 > 98
        { 40, 40, false },
        { 101, 101, false }, // too small
        { 100, 100, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.newSize);
        const auto original = Sequence(100);
        ParamValue value(original.data(), original.size());
        const void* before = value.GetMutableData();
        const auto next = Sequence(c.newSize, 9);
        value.SetData(next.data(), next.size());
        EXPECT_EQ(value.GetKind(), ParamValue::kHeapData);
        EXPECT_EQ(value.GetCapacity(), c.expectedCapacity);
        // The addresses are sure to differ only if the old buffer is still held while the new one
        // is allocated; once freed, its address could be handed out again.
        EXPECT_EQ(value.GetMutableData() == before, c.sameBuffer);
        EXPECT_EQ(BytesOf(value), next);
    }
}

TEST(ParamValueTest, SettingAFloatReleasesTheHeapBuffer)
{
    const auto bytes = Sequence(64);
    ParamValue value(bytes.data(), bytes.size());
    value.SetFloat(0.75f);
    EXPECT_TRUE(value.IsFloat());
    EXPECT_EQ(value.GetSize(), 4u);
    // Zero capacity shows that the buffer is given up and not kept for later data.
    EXPECT_EQ(value.GetCapacity(), 0u);
    EXPECT_EQ(value.GetFloat(), 0.75f);
}

TEST(ParamValueTest, ShortDataReplacingHeapDataGoesInline)
{
    const auto longBytes = Sequence(64);
    // The bytes 200 to 204 do not occur in the long block, so old content cannot pass for new.
    const auto shortBytes = Sequence(5, 200);
    ParamValue value(longBytes.data(), longBytes.size());
    value.SetData(shortBytes.data(), shortBytes.size());
    EXPECT_EQ(value.GetKind(), ParamValue::kInlineData);
    EXPECT_EQ(BytesOf(value), shortBytes);
}

TEST(ParamValueTest, SetDataFromItsOwnBytesKeepsThem)
{
    const auto bytes = Sequence(64);
    ParamValue value(bytes.data(), bytes.size());
    uint32_t size = 0;
    // The source points into the value's own storage, so SetData must copy from it before
    // releasing or overwriting it.
    const void* own = value.GetData(size);
    value.SetData(own, 10); // shrinks to inline while reading its own heap buffer
    EXPECT_EQ(BytesOf(value), Sequence(10));

    ParamValue heap(bytes.data(), bytes.size());
    const void* ownHeap = heap.GetData(size);
    heap.SetData(ownHeap, 20); // 64 > 40: a new buffer copied from the old one
    EXPECT_EQ(BytesOf(heap), Sequence(20));
}

TEST(ParamValueTest, CopyGetsABufferOfExactlyItsSize)
{
    const auto big = Sequence(100);
    ParamValue source(big.data(), big.size());
    // 100 is within twice 60, so the buffer stays and the capacity is larger than the size.
    source.SetData(big.data(), 60); // capacity 100, size 60
    ASSERT_EQ(source.GetCapacity(), 100u);

    // A copy allocates by size, not by the source's capacity, and shares no buffer with it.
    const ParamValue copy(source);
    EXPECT_EQ(copy.GetCapacity(), 60u);
    EXPECT_EQ(copy, source);
    uint32_t size = 0;
    EXPECT_NE(copy.GetData(size), source.GetData(size));
}

TEST(ParamValueTest, CopyAssignmentReusesTheTargetBuffer)
{
    const auto big = Sequence(100);
    const auto other = Sequence(70, 3);
    ParamValue target(big.data(), big.size());
    const void* before = target.GetMutableData();
    const ParamValue source(other.data(), other.size());
    // Assignment follows the same reuse rule as SetData: 100 is at least 70 and at most 140, so
    // the target's buffer stays.
    target = source;
    EXPECT_EQ(target.GetMutableData(), before);
    EXPECT_EQ(BytesOf(target), other);

    // Assigning a float gives the buffer up, just as SetFloat does.
    target = ParamValue(0.5f);
    EXPECT_TRUE(target.IsFloat());
    EXPECT_EQ(target.GetCapacity(), 0u);
}

TEST(ParamValueTest, MovedFromValueIsFloatZero)
{
    const auto bytes = Sequence(50);
    ParamValue source(bytes.data(), bytes.size());
    const void* buffer = source.GetMutableData();
    // The move hands over the buffer itself, so the address stays the same. The source must drop
    // it and become float zero, or two values would own one buffer.
    ParamValue moved(std::move(source));
    EXPECT_EQ(moved.GetMutableData(), buffer);
    EXPECT_TRUE(source.IsFloat()); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(source.GetSize(), 4u);
    EXPECT_EQ(source.GetFloat(), 0.0f);

    ParamValue assigned;
    assigned = std::move(moved);
    EXPECT_EQ(BytesOf(assigned), bytes);
    EXPECT_TRUE(moved.IsFloat()); // NOLINT(bugprone-use-after-move)

    ParamValue& self = assigned;
    // Moving a value onto itself must keep its bytes; resetting the source as in an ordinary move
    // would wipe them.
    assigned = std::move(self);
    EXPECT_EQ(BytesOf(assigned), bytes);
}

TEST(ParamValueTest, ComparesByKindAndContent)
{
    const float quarter = 0.25f;
    const auto a = Sequence(20);
    auto b = a;
    b.back() = 0;
    struct Case
    {
        const char* what;
        ParamValue left;
        ParamValue right;
        bool equal;
    };
    // The kind counts before the bytes: a float and a data block with the same four bytes are
    // unequal.
    const std::vector<Case> cases = {
        { "equal floats", ParamValue(0.25f), ParamValue(0.25f), true },
        { "different floats", ParamValue(0.25f), ParamValue(0.5f), false },
        { "float against 4 data bytes of it", ParamValue(0.25f), ParamValue(&quarter, 4), false },
        { "equal heap data", ParamValue(a.data(), a.size()), ParamValue(a.data(), a.size()), true },
        { "one byte differs", ParamValue(a.data(), a.size()), ParamValue(b.data(), b.size()), false },
        { "different sizes", ParamValue(a.data(), 10), ParamValue(a.data(), 11), false },
        { "empty data", ParamValue(nullptr, 0), ParamValue(nullptr, 0), true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.left == c.right, c.equal);
        // Comparing in both directions checks that equality is symmetric, above all for the mixed
        // kinds.
        EXPECT_EQ(c.right == c.left, c.equal);
    }
}

TEST(ParamValueTest, InlineAndHeapStorageCompareAlike)
{
    const auto bytes = Sequence(12);
    ParamValue inlineValue(bytes.data(), bytes.size());
    const auto big = Sequence(20);
    ParamValue shrunk(big.data(), big.size());
    // 12 bytes are within the inline limit, so the value moves from the heap to inline storage.
    // Its history must not affect the comparison.
    shrunk.SetData(bytes.data(), bytes.size());
    EXPECT_EQ(inlineValue, shrunk);
}

TEST(ParamValueTest, GetDataOfAFloatGivesItsOwnBytes)
{
    const ParamValue value(1.5f);
    uint32_t size = 0;
    const void* data = value.GetData(size);
    EXPECT_EQ(size, 4u);
    float read = 0.0f;
    // The pointer is untyped, so memcpy reads the float without assuming its alignment or type.
    std::memcpy(&read, data, sizeof(read));
    EXPECT_EQ(read, 1.5f);
}

TEST(ParamValueTest, GetFloatOnDataLogsAndAnswersZero)
{
    ParamsTest::ScopedLogCapture log;
    const auto bytes = Sequence(3);
    const ParamValue value(bytes.data(), bytes.size());
    // Zero is also a valid float, so only the logged line or the kind tells this case apart. The
    // data itself stays as it was.
    EXPECT_EQ(value.GetFloat(), 0.0f);
    EXPECT_TRUE(log.HasLine("internal", "error", "GetFloat called on a ParamValue containing data."));
    EXPECT_EQ(BytesOf(value), bytes);
}

// Engine outputs are written on the shell's message thread while a host thread reads them; the
// thread sanitizer build reports a torn access here.
TEST(ParamValueTest, AFloatReadWhileAnotherThreadWritesItIsAlwaysAWrittenValue)
{
    ParamValue value(0.0f);
    std::atomic<bool> done {false};
    std::thread writer([&] {
        // Writes 1 and 0 in turn. The last value is 20000 % 2 = 0, which the final check expects.
        for (int i = 1; i <= 20000; ++i)
            value.SetFloat(static_cast<float>(i % 2));
        // Set after the last write, so the reading loop overlaps with the writes and then ends.
        done = true;
    });
    bool onlyWrittenValues = true;
    while (!done)
    {
        const float read = value.GetFloat();
        // Copying reads the value by another path than GetFloat, so it must hold up against the
        // concurrent writes too.
        const ParamValue copy(value);
        onlyWrittenValues = onlyWrittenValues && (read == 0.0f || read == 1.0f) && copy.IsFloat();
    }
    // The thread must be joined before it goes out of scope, since destroying a joinable
    // std::thread terminates the program.
    writer.join();
    EXPECT_TRUE(onlyWrittenValues);
    EXPECT_EQ(value.GetFloat(), 0.0f);
}
