/*
 * Checks StateSavedDescriptors and DescriptorsWithAnyFlag against plain walks over the same table,
 * which serve as the reference. The answers are kept per table between calls, so the tests aim at
 * the ways a kept answer can go stale: asking twice, growing a table, using two tables side by
 * side, and building a new table where an old one was freed. State lists put VST and internal
 * indices into one vector and mark the internal ones with a bit; flag lists hold plain indices in
 * two vectors.
 */
#include "wrapperlib/src/Params/DescriptorLists.h"

#include "tests/wrapperlib/Params/ParamsTestTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Corvell::WrapperLib;
using namespace Corvell::WrapperLib::ParamFlags;
using ParamsTest::AddInternal;
using ParamsTest::AddVst;
using ParamsTest::MakeDescriptor;

namespace
{

/** What a capture walked before the list was kept: every descriptor, in table order. */
std::vector<uint32_t> WalkedSavedDescriptors(const InstrumentParamDesc& table)
{
    // Only named descriptors flagged kSavedInState count, VST ones first. A descriptor without a
    // name is left out even when flagged.
    std::vector<uint32_t> indices;
    for (uint32_t i = 0; i < table.mVstParamDescriptors.size(); ++i)
        if (table.mVstParamDescriptors[i].HasFlag(kSavedInState) && !table.mVstParamDescriptors[i].mName.empty())
            indices.push_back(i);
    // Both lists count from 0, so the bit is what tells internal 0 from VST 0 in the shared
    // vector.
    for (uint32_t i = 0; i < table.mInternalParamDescriptors.size(); ++i)
        if (table.mInternalParamDescriptors[i].HasFlag(kSavedInState) && !table.mInternalParamDescriptors[i].mName.empty())
            indices.push_back(i | kInternalParamIdBit);
    return indices;
}

/** What a preset load walked before: every descriptor holding a flag of the mask (all of them
    for 0), internal ones first. */
std::pair<std::vector<uint32_t>, std::vector<uint32_t>> WalkedFlaggedDescriptors(const InstrumentParamDesc& table,
                                                                                 uint32_t mask)
{
    // First holds the internal indices and second the VST ones, both without the internal bit.
    // Unlike the state walk, this one does not look at names.
    std::pair<std::vector<uint32_t>, std::vector<uint32_t>> indices;
    for (const bool internal : { true, false })
    {
        const auto& list = internal ? table.mInternalParamDescriptors : table.mVstParamDescriptors;
        auto& chosen = internal ? indices.first : indices.second;
        for (uint32_t i = 0; i < list.size(); ++i)
            if (mask == 0 || (list[i].mFlags & mask) != 0)
                chosen.push_back(i);
    }
    return indices;
}

// One descriptor of a table row. Its index is its position among the earlier ones of the same
// kind, not its position in the row.
struct Declared
{
    bool internal;
    uint32_t flags;
    bool unnamed = false;
};

} // namespace

TEST(DescriptorLists, ListsWhatAWalkOfTheTableFinds)
{
    const uint32_t saved = kSavedInState | kSavedInPreset;
    // In "interleaved" the VST entries saved in state are 0 and 2, and so are the internal ones,
    // so the state list is 0, 2, then 0 and 2 with the internal bit. In "saved without a name" the
    // state list is just VST 1, while the kSavedInState mask still finds 0 and 1.
    const std::vector<std::pair<const char*, std::vector<Declared>>> tables = {
        { "empty", {} },
        { "nothing saved", { { false, kSavedInPreset }, { true, 0 } } },
        { "only VST", { { false, saved }, { false, kSavedInState }, { false, kSavedInPreset } } },
        { "only internal", { { true, kSavedInState }, { true, 0 }, { true, saved } } },
        { "saved without a name", { { false, kSavedInState, true }, { false, kSavedInState } } },
        { "interleaved", { { true, saved }, { false, kSavedInState }, { true, 0 }, { false, 0 }, { false, saved }, { true, kSavedInState } } },
    };
    for (const auto& [name, declared] : tables)
    {
        InstrumentParamDesc table;
        for (size_t i = 0; i < declared.size(); ++i)
        {
            const ParameterDescriptor descriptor =
                MakeDescriptor(declared[i].unnamed ? std::string() : "P" + std::to_string(i), declared[i].flags);
            declared[i].internal ? AddInternal(table, descriptor) : AddVst(table, descriptor);
        }
        EXPECT_EQ(StateSavedDescriptors(table), WalkedSavedDescriptors(table)) << name;
        // The first call may build the list and the second may return the kept one; both must
        // match the walk.
        EXPECT_EQ(StateSavedDescriptors(table), WalkedSavedDescriptors(table)) << name << ", asked again";
        // Mask 0 selects all descriptors, and a mask of two flags needs just one of them to match.
        // Different masks on one table must not receive each other's kept answers.
        for (const uint32_t mask : { 0u, kSavedInPreset, kSavedInState, kSavedInState | kSavedInPreset, kResetOnLoad })
            for (int asked = 0; asked < 2; ++asked)
            {
                const FlaggedDescriptorIndices chosen = DescriptorsWithAnyFlag(table, mask);
                EXPECT_EQ(std::make_pair(chosen.mInternal, chosen.mVst), WalkedFlaggedDescriptors(table, mask))
                    << name << ", mask " << mask;
            }
    }
}

// A query before each addition leaves a kept list behind, which the addition makes outdated. The
// steps grow the VST and the internal list in turn, so watching the size of just one of them would
// not be enough.
TEST(DescriptorLists, ATableThatGrewIsWalkedAgain)
{
    InstrumentParamDesc table;
    AddVst(table, MakeDescriptor("A", kSavedInState));
    EXPECT_EQ(StateSavedDescriptors(table), WalkedSavedDescriptors(table));
    AddInternal(table, MakeDescriptor("B", kSavedInState));
    EXPECT_EQ(StateSavedDescriptors(table), WalkedSavedDescriptors(table));
    AddVst(table, MakeDescriptor("C", kSavedInState));
    // C comes before B although it was added later, because VST entries precede internal ones.
    EXPECT_EQ(StateSavedDescriptors(table), (std::vector<uint32_t> { 0, 1, 0 | kInternalParamIdBit }));
    // Keeps an empty answer for this mask, which must not be reused once D is added at internal
    // index 1.
    const FlaggedDescriptorIndices before = DescriptorsWithAnyFlag(table, kSavedInPreset);
    EXPECT_TRUE(before.mInternal.empty() && before.mVst.empty());
    AddInternal(table, MakeDescriptor("D", kSavedInPreset));
    EXPECT_EQ(DescriptorsWithAnyFlag(table, kSavedInPreset).mInternal, std::vector<uint32_t> { 1 });
}

// The queries alternate between two live tables whose answers differ, {0} and {1}, so a list kept
// for one and returned for the other shows up at once.
TEST(DescriptorLists, TablesKeepListsOfTheirOwn)
{
    InstrumentParamDesc first;
    InstrumentParamDesc second;
    AddVst(first, MakeDescriptor("A", kSavedInState));
    AddVst(second, MakeDescriptor("A", 0));
    AddVst(second, MakeDescriptor("B", kSavedInState));
    EXPECT_EQ(StateSavedDescriptors(first), std::vector<uint32_t> { 0 });
    EXPECT_EQ(StateSavedDescriptors(second), std::vector<uint32_t> { 1 });
    EXPECT_EQ(DescriptorsWithAnyFlag(first, kSavedInState).mVst, std::vector<uint32_t> { 0 });
    EXPECT_EQ(DescriptorsWithAnyFlag(second, kSavedInState).mVst, std::vector<uint32_t> { 1 });
}

TEST(DescriptorLists, ATableMadeWhereAnotherWasStartsWithoutItsLists)
{
    // Same sizes, other flags, likely the same address: only forgetting the first table's
    // lists keeps the second from being answered with them.
    for (const uint32_t flags : { kSavedInState, 0u, kSavedInState })
    {
        // Freed at the end of each pass, so the allocator may hand the same address to the next
        // table. In the second pass a leftover list would answer {0} where nothing is saved, and
        // in the third an empty one where 0 is expected.
        auto table = std::make_unique<InstrumentParamDesc>();
        AddVst(*table, MakeDescriptor("A", flags));
        EXPECT_EQ(StateSavedDescriptors(*table), WalkedSavedDescriptors(*table)) << flags;
        const FlaggedDescriptorIndices chosen = DescriptorsWithAnyFlag(*table, kSavedInState);
        EXPECT_EQ(std::make_pair(chosen.mInternal, chosen.mVst), WalkedFlaggedDescriptors(*table, kSavedInState)) << flags;
    }
}
