/*
 * Checks the per-slot lists that bring parameter values from the engine back to the host side.
 * Rebuild sorts the sources into saved and unsaved entries, ReadBack asks the reader for new
 * values on the audio thread, and TakeReadValues makes them visible through HostSide on the
 * message thread. The two sides share locks and a flag for waiting values; ReadBack gives up when
 * the locks are taken, and a later call tries again.
 */
#include "wrapperlib/src/CorvellProcessor/SlotParamValues.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <map>
#include <thread>

using namespace Corvell::WrapperLib;

namespace
{
class FakeReader : public ISlotParamReader
{
public:
    std::map<int32_t, float> floats;
    std::map<int32_t, std::vector<uint8_t>> blobs;
    // Atomic since the reader can be called from the audio thread of a test; the maps have no such
    // protection and are filled before that thread starts.
    std::atomic<int> calls { 0 };

    bool GetParameterValue(int32_t id, float& value) override
    {
        ++calls;
        auto it = floats.find(id);
        if (it == floats.end())
            return false;
        value = it->second;
        return true;
    }
    bool GetData(int32_t id, void* buffer, uint32_t& size) override
    {
        ++calls;
        auto it = blobs.find(id);
        if (it == blobs.end())
            return false;
        auto needed = static_cast<uint32_t>(it->second.size());
        if (needed <= size)
            std::memcpy(buffer, it->second.data(), needed);
        // The needed size is reported even when nothing was copied, and the answer is still true,
        // so a caller has to compare the size with its own buffer before using the bytes.
        size = needed;
        return true;
    }
};

SlotParamSource FloatSource(int32_t local, int32_t engineId, bool saved, float value)
{
    SlotParamSource s;
    s.localIndex = local;
    s.engineParamId = engineId;
    s.saved = saved;
    s.currentValue = ParamValue(value);
    return s;
}

class SlotParamValuesTest : public ::testing::Test
{
protected:
    SlotParamValues values { 2 };
    FakeReader reader;
};
} // namespace

TEST_F(SlotParamValuesTest, RebuildKeepsNamedIdsAboveZeroAndSplitsBySaved)
{
    auto unnamed = FloatSource(4, 9, true, 0.1f);
    unnamed.hasEngineName = false;
    // Ids 0 and -1 and the unnamed 9 are dropped. Of the rest, 5 and 1 go to the saved list in the
    // order given, and 6 to the unsaved one.
    values.Rebuild(0, { FloatSource(1, 5, true, 0.5f), FloatSource(2, 0, true, 0.2f), FloatSource(3, 6, false, 0.3f),
                        FloatSource(5, -1, true, 0.4f), unnamed, FloatSource(6, 1, true, 0.6f) }, 7);

    const auto& lists = values.HostSide(0);
    EXPECT_EQ(lists.processorId, 7);
    ASSERT_EQ(lists.saved.size(), 2u) << "engine id 0 is never read back";
    EXPECT_EQ(lists.saved[0].engineParamId, 5);
    EXPECT_FLOAT_EQ(lists.saved[0].floatValue, 0.5f);
    EXPECT_EQ(lists.saved[1].engineParamId, 1);
    EXPECT_EQ(lists.saved[1].localIndex, 6);
    ASSERT_EQ(lists.unsaved.size(), 1u);
    EXPECT_EQ(lists.unsaved[0].localIndex, 3);
    EXPECT_EQ(values.HostSideProcessorId(1), -1);
}

TEST_F(SlotParamValuesTest, ReadBackOfEmptyListsStillFlagsNewValues)
{
    EXPECT_TRUE(values.ReadBack(1, &reader, false));
    EXPECT_TRUE(values.HasReadBack());
    EXPECT_TRUE(values.TakeReadValues());
    EXPECT_FALSE(values.HasReadBack());
    EXPECT_FALSE(values.TakeReadValues());
}

TEST_F(SlotParamValuesTest, RefusesSlotOutOfRangeOrWithoutHandler)
{
    EXPECT_FALSE(values.ReadBack(2, &reader, true));
    EXPECT_FALSE(values.ReadBack(-1, &reader, true));
    EXPECT_FALSE(values.ReadBack(0, nullptr, true));
    EXPECT_FALSE(values.HasReadBack());
}

TEST_F(SlotParamValuesTest, ReadsSavedAlwaysAndUnsavedOnlyWhenAsked)
{
    values.Rebuild(0, { FloatSource(1, 5, true, 0.5f), FloatSource(2, 6, false, 0.2f) }, 1);
    reader.floats = { { 5, 0.9f }, { 6, 0.8f } };

    ASSERT_TRUE(values.ReadBack(0, &reader, false));
    ASSERT_TRUE(values.TakeReadValues());
    EXPECT_FLOAT_EQ(values.HostSide(0).saved[0].floatValue, 0.9f);
    EXPECT_FLOAT_EQ(values.HostSide(0).unsaved[0].floatValue, 0.2f);

    // The next read fills the lists applied before: same entries, only values differ.
    ASSERT_TRUE(values.ReadBack(0, &reader, true));
    ASSERT_TRUE(values.TakeReadValues());
    EXPECT_FLOAT_EQ(values.HostSide(0).unsaved[0].floatValue, 0.8f);
}

TEST_F(SlotParamValuesTest, DataEntriesTakeReturnedSizeAndKeepValueOnFailure)
{
    SlotParamSource data;
    data.localIndex = 1;
    data.engineParamId = 11;
    data.currentValue = ParamValue("abc", 3);
    SlotParamSource missing = data;
    missing.engineParamId = 12;
    values.Rebuild(0, { data, missing }, 1);
    // The five bytes replace the three stored ones along with their size; id 12 has no blob, so
    // its read fails and abc stays.
    reader.blobs[11] = { 'x', 'y', 'z', 'w', 'v' };

    ASSERT_TRUE(values.ReadBack(0, &reader, false));
    ASSERT_TRUE(values.TakeReadValues());
    EXPECT_EQ(values.HostSide(0).saved[0].ToParamValue(), ParamValue("xyzwv", 5));
    EXPECT_EQ(values.HostSide(0).saved[1].ToParamValue(), ParamValue("abc", 3));
}

TEST_F(SlotParamValuesTest, IgnoresEngineAnswerLargerThanStorage)
{
    SlotParamSource data;
    data.engineParamId = 11;
    data.currentValue = ParamValue("abc", 3);
    values.Rebuild(0, { data }, 1);
    // The reader answers true with size 64 but copies nothing, so taking over that size would
    // claim bytes that were not written; the old value and size stay.
    reader.blobs[11] = std::vector<uint8_t>(64, 'q');

    ASSERT_TRUE(values.ReadBack(0, &reader, false));
    ASSERT_TRUE(values.TakeReadValues());
    EXPECT_EQ(values.HostSide(0).saved[0].ToParamValue(), ParamValue("abc", 3));
}

TEST_F(SlotParamValuesTest, SkipsBlockWhileMessageThreadHoldsLocksAndRetriesNext)
{
    values.Rebuild(0, { FloatSource(1, 5, true, 0.5f) }, 1);
    reader.floats[5] = 0.7f;

    values.LockAllForSwap();
    // The locks are held by this same thread, so ReadBack can return here only because it tries
    // them and does not wait. The call count of 0 shows that it gives up before asking the reader.
    EXPECT_FALSE(values.ReadBack(0, &reader, false));
    EXPECT_EQ(reader.calls.load(), 0);
    values.ReleaseAllLocks();

    EXPECT_TRUE(values.ReadBack(0, &reader, false));
    ASSERT_TRUE(values.TakeReadValues());
    EXPECT_FLOAT_EQ(values.HostSide(0).saved[0].floatValue, 0.7f);
}

TEST_F(SlotParamValuesTest, AudioReadBackAndMessageSwapRunTogether)
{
    values.Rebuild(0, { FloatSource(1, 5, true, 0.5f), FloatSource(2, 6, true, 0.5f) }, 1);
    reader.floats = { { 5, 0.25f }, { 6, 0.75f } };

    std::atomic<bool> stop { false };
    std::atomic<int> reads { 0 };
    std::thread audio([&] {
        while (!stop.load())
            if (values.ReadBack(0, &reader, true))
                ++reads;
    });
    int taken = 0;
    for (int i = 0; i < 2000; ++i)
    {
        if (values.TakeReadValues())
        {
            ++taken;
            const auto& saved = values.HostSide(0).saved;
            ASSERT_EQ(saved.size(), 2u);
            // 0.5 comes from Rebuild and 0.25 from the reader; anything else would mean the swap
            // had exposed a half-written entry.
            EXPECT_TRUE(saved[0].floatValue == 0.5f || saved[0].floatValue == 0.25f);
        }
        if (i % 500 == 0)
            values.Rebuild(0, { FloatSource(1, 5, true, 0.5f), FloatSource(2, 6, true, 0.5f) }, 1);
        std::this_thread::yield();
    }
    // The audio thread may not have been scheduled yet, so stopping at once could leave reads at 0
    // and fail the last check.
    while (reads.load() == 0)
        std::this_thread::yield();
    stop = true;
    audio.join();
    EXPECT_GT(reads.load(), 0);
}
