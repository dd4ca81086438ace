/*
 * Checks the part of the mapping manager that runs while audio is processed: it reads a published
 * snapshot and writes the mapped values of one source into lists the caller provides. The message
 * side changes mappings and publishes a new snapshot, which the next block picks up. The output
 * and work lists must have their room reserved beforehand, since a full list is cut and flagged.
 * The exchange tests cover how a replaced snapshot stays alive while a reader holds it.
 */
#include "tests/wrapperlib/Macros/MappingTestSupport.h"

#include "wrapperlib/src/Macros/MappingChangeOrigin.h"
#include "wrapperlib/src/Params/GlobalParamId.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace MappingTest;

namespace
{

TEST(MappingAudioPath, NothingPublishedMeansNoMapping)
{
    ParamMappingMgr manager;
    // Starts with a leftover entry to show that the output is cleared even when there is no
    // snapshot to read.
    std::vector<MappedValue> out { { 3, 0.5f } };
    std::vector<uint64_t> scratch { 1, 2 };
    manager.ApplyMappingsToBlock(7, 0.4f, out, scratch);
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(manager.GetNthMappingSource(7, 0).has_value());
    EXPECT_FALSE(manager.FindMappingForValue(7u).has_value());
    EXPECT_FLOAT_EQ(manager.GetMappedValueSum(7u), 0.0f);
}

TEST(MappingAudioPath, FullOutputListIsCutAndFlaggedNotGrown)
{
    MappingFixture f;
    for (int k = 1; k <= 4; ++k)
        f.MapMacro(1, k, k % 2 == 0 ? "Cutoff" : "Drive", 1.0f);
    std::vector<MappedValue> out;
    // reserve may give more room than asked for, so the expected size is the real capacity and not
    // 1.
    out.reserve(1);
    const size_t capacity = out.capacity();
    std::vector<uint64_t> scratch;
    scratch.reserve(4);
    f.mManager.ApplyMappingsToBlock(f.mHost.Id("__Macro1"), 0.5f, out, scratch);
    // Four values are due but the list ends at its capacity. Growing it would allocate memory in
    // the middle of a block.
    EXPECT_EQ(out.size(), capacity);
    EXPECT_EQ(out.capacity(), capacity);
    EXPECT_TRUE(f.mManager.ExchangeAudioListFull());
    EXPECT_FALSE(f.mManager.ExchangeAudioListFull()) << "read once";
}

TEST(MappingAudioPath, WorkListWithoutRoomIsFlagged)
{
    MappingFixture f;
    f.MapMacro(1, 1, "Cutoff", 1.0f);
    std::vector<MappedValue> out;
    out.reserve(4);
    // The output has room for four values, so the flag raised below can come only from the work
    // list.
    std::vector<uint64_t> scratch; // no room at all
    f.mManager.ApplyMappingsToBlock(f.mHost.Id("__Macro1"), 0.5f, out, scratch);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(f.mManager.ExchangeAudioListFull());
}

TEST(MappingAudioPath, MacroOfAMacroNests)
{
    MappingFixture f;
    // Macro 1 drives macro 2, which drives Cutoff.
    f.MapMacro(1, 1, "__Macro2", 1.0f);
    f.MapMacro(2, 1, "Cutoff", 1.0f);
    f.mManager.PublishProcessSnapshot();
    std::vector<MappedValue> out;
    out.reserve(8);
    std::vector<uint64_t> scratch;
    scratch.reserve(8);
    f.mManager.ApplyMappingsToBlock(f.mHost.Id("__Macro1"), 0.4f, out, scratch);
    // The outer target comes before the nested one. Both amounts are full, so 0.4 passes through
    // both levels unchanged.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].mTargetId, f.mHost.SId("__Macro2"));
    EXPECT_FLOAT_EQ(out[0].mValue, 0.4f);
    EXPECT_EQ(out[1].mTargetId, f.mHost.SId("Cutoff"));
    EXPECT_FLOAT_EQ(out[1].mValue, 0.4f);
    EXPECT_EQ(f.mManager.GetNthMappingSource(f.mHost.Id("__Macro1"), 0), f.mHost.Id("__Macro2"));
}

// Two macros on one target, the second moved earlier in the same block: the target takes the
// second at the value the block last sent for it, not at the snapshot's older one.
TEST(MappingAudioPath, TheOtherSourcesOfATargetTakeTheValuesTheBlockSentLast)
{
    MappingFixture f;
    f.MapMacro(1, 1, "Cutoff", 0.75f); // bipolar amount 0.5, identity curve
    f.MapMacro(2, 1, "Cutoff", 0.75f);
    f.mHost.Put("__Macro1", 0.0f);
    f.mHost.Put("__Macro2", 0.0f);
    // Gives Cutoff a base of 0.1 while both macros stand at 0, so whatever is added later comes
    // from the macros.
    f.mManager.RecomputeTarget(MappingChangeOrigin::kProgram, f.mHost.SId("Cutoff"), ParamValue(0.1f));

    const uint32_t second = f.mHost.Id("__Macro2");
    // The values are indexed by parameter id without the internal bit, hence a size of index plus
    // one. The same bit decides whether the array goes in the internal or the host half.
    std::vector<float> sent((second & ~kInternalParamIdBit) + 1, 0.0f);
    sent[second & ~kInternalParamIdBit] = 0.6f;
    MappingCurrentValues current;
    (IsInternalParamId(second) ? current.internal[0] : current.host[0]) = sent;

    std::vector<MappedValue> out;
    out.reserve(8);
    std::vector<uint64_t> scratch;
    scratch.reserve(8);
    f.mManager.ApplyMappingsToBlock(f.mHost.Id("__Macro1"), 0.4f, out, scratch, &current);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].mTargetId, f.mHost.SId("Cutoff"));
    // Base 0.1, plus 0.2 from macro 1 and 0.3 from macro 2, gives 0.6.
    EXPECT_NEAR(out[0].mValue, 0.1f + 0.4f * 0.5f + 0.6f * 0.5f, 1e-5f);

    // Without values of the block, the snapshot's stand.
    f.mManager.ApplyMappingsToBlock(f.mHost.Id("__Macro1"), 0.4f, out, scratch);
    ASSERT_EQ(out.size(), 1u);
    // The snapshot still has macro 2 at 0, so the sum is 0.1 + 0.2 = 0.3.
    EXPECT_NEAR(out[0].mValue, 0.1f + 0.4f * 0.5f, 1e-5f);
}

TEST(MappingAudioPath, MappingCycleEndsAtTheNestingLimit)
{
    MappingFixture f;
    f.MapMacro(1, 1, "__Macro2", 1.0f);
    f.MapMacro(2, 1, "__Macro1", 1.0f);
    std::vector<MappedValue> out;
    out.reserve(64);
    std::vector<uint64_t> scratch;
    scratch.reserve(64);
    f.mManager.ApplyMappingsToBlock(f.mHost.Id("__Macro1"), 0.4f, out, scratch);
    // Each macro has one mapping, so each nesting level adds one value and the length of the list
    // counts the levels.
    EXPECT_EQ(out.size(), ParamMappingMgr::kMaxNestedLevels);
}

TEST(MappingAudioPath, ChangeFlagIsRaisedByEveryPublish)
{
    MappingFixture f;
    // Clears what the set-up may have raised, so the next read answers for MapMacro alone.
    f.mManager.ExchangeChanged();
    f.MapMacro(1, 1, "Cutoff", 1.0f);
    EXPECT_TRUE(f.mManager.ExchangeChanged());
    EXPECT_FALSE(f.mManager.ExchangeChanged());
    f.mManager.SwapSlotMappings(1);
    EXPECT_TRUE(f.mManager.ExchangeChanged());
}

TEST(MappingAudioPath, NextBlockAfterAMappingChangeUsesTheNewTarget)
{
    MappingFixture f;
    f.MapMacro(1, 1, "Cutoff", 1.0f);
    std::vector<MappedValue> out;
    out.reserve(8);
    std::vector<uint64_t> scratch;
    scratch.reserve(8);
    f.mManager.ApplyMappingsToBlock(f.mHost.Id("__Macro1"), 0.5f, out, scratch);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].mTargetId, f.mHost.SId("Cutoff"));

    // No publish is called here: changing the target has to reach the snapshot by itself. Setting
    // -1 further down removes the target.
    f.SetTarget("Macro1_Mapped1", f.mHost.SId("Drive"));
    f.mManager.ApplyMappingsToBlock(f.mHost.Id("__Macro1"), 0.5f, out, scratch);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].mTargetId, f.mHost.SId("Drive"));

    f.SetTarget("Macro1_Mapped1", -1);
    f.mManager.ApplyMappingsToBlock(f.mHost.Id("__Macro1"), 0.5f, out, scratch);
    EXPECT_TRUE(out.empty());
}

TEST(MappingSnapshotExchange, HeldSnapshotOutlivesItsReplacement)
{
    MappingSnapshotExchange exchange;
    auto first = std::make_unique<MappingProcessSnapshot>();
    first->truncated = true;
    exchange.Publish(std::move(first));
    {
        // The inner scope ends both readers before FreeRetired runs; a snapshot that is still held
        // could not be freed.
        MappingSnapshotExchange::Reader reader(exchange);
        ASSERT_NE(reader.Get(), nullptr);
        exchange.Publish(std::make_unique<MappingProcessSnapshot>());
        EXPECT_EQ(exchange.GetRetiredCount(), 1u) << "still held";
        EXPECT_TRUE(reader.Get()->truncated);
        MappingSnapshotExchange::Reader second(exchange);
        EXPECT_FALSE(second.Get()->truncated) << "a new reader takes the new one";
    }
    exchange.FreeRetired();
    EXPECT_EQ(exchange.GetRetiredCount(), 0u);
}

TEST(MappingSnapshotExchange, AllReaderSlotsTakenGivesNothing)
{
    MappingSnapshotExchange exchange;
    exchange.Publish(std::make_unique<MappingProcessSnapshot>());
    // The readers are kept alive together so that each occupies a slot. The one after the last
    // slot gets nullptr, so a caller has to check Get before using it.
    std::vector<std::unique_ptr<MappingSnapshotExchange::Reader>> readers;
    for (size_t i = 0; i < MappingSnapshotExchange::kReaderSlots; ++i)
    {
        readers.push_back(std::make_unique<MappingSnapshotExchange::Reader>(exchange));
        EXPECT_NE(readers.back()->Get(), nullptr);
    }
    MappingSnapshotExchange::Reader extra(exchange);
    EXPECT_EQ(extra.Get(), nullptr);
}

// The message thread keeps switching three mappings between full and no amount and publishing
// once per switch; a block running at the same time sees all three from one snapshot, never a
// mix. Run under ThreadSanitizer too: the block reads nothing but the published snapshot.
TEST(MappingAudioPath, BlockSeesOneSnapshotWhileTheMessageThreadPublishes)
{
    MappingFixture f;
    for (int k = 1; k <= 3; ++k)
        f.MapMacro(1, k, k == 1 ? "Cutoff" : k == 2 ? "Resonance" : "Drive", 1.0f);
    f.mManager.PublishProcessSnapshot();

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    std::atomic<int> mixed { 0 };
    std::thread audio([&] {
        std::vector<MappedValue> out;
        out.reserve(16);
        std::vector<uint64_t> scratch;
        scratch.reserve(16);
        while (!stop.load(std::memory_order_acquire))
        {
            f.mManager.ApplyMappingsToBlock(f.mHost.Id("__Macro1"), 1.0f, out, scratch);
            // The three amounts are equal in every published snapshot, so the three values must
            // match exactly; a difference means that amounts of two switches were read in one
            // block.
            if (out.size() != 3 || out[0].mValue != out[1].mValue || out[1].mValue != out[2].mValue)
                mixed.fetch_add(1);
            blocks.fetch_add(1);
        }
    });
    for (int round = 0; round < 400; ++round)
    {
        const float amount = round % 2 == 0 ? 0.5f : 1.0f;
        for (int k = 1; k <= 3; ++k)
            f.mHost.Put(f.mHost.Id("Amount1_" + std::to_string(k)), ParamValue(amount));
        f.mManager.PublishProcessSnapshot();
        // Each reader slot can hold back at most one replaced snapshot, which bounds how many may
        // wait to be freed.
        EXPECT_LE(f.mManager.GetSnapshotExchange().GetRetiredCount(), MappingSnapshotExchange::kReaderSlots);
    }
    // The block running at this moment may have begun before the last publish. Waiting for two
    // more makes sure that one whole block ran after it.
    const int seen = blocks.load();
    while (blocks.load() < seen + 2)
        std::this_thread::yield();
    stop.store(true, std::memory_order_release);
    // The thread uses locals of this test by reference, and destroying a thread that was not
    // joined ends the program.
    audio.join();
    EXPECT_GT(blocks.load(), 0);
    EXPECT_EQ(mixed.load(), 0);
}

} // namespace
