/*
 * Checks the list StateSavedDescriptors gives for a parameter table against one built here by
 * walking the same table afresh. Tables are filled through AddVst and AddInternal, and each list
 * entry is an index, with kInternalParamIdBit set when it points into the internal descriptors.
 * The tests ask twice without a change, ask again after the table has grown, and ask two tables in
 * turn, so a stale or shared list shows up as a mismatch.
 */
#include "wrapperlib/src/Params/StateSavedDescriptors.h"

#include "tests/wrapperlib/Params/ParamsTestTables.h"

#include <gtest/gtest.h>

#include <string>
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
    std::vector<uint32_t> indices;
    // An entry needs both the flag and a name. VST indices come first however the table was
    // filled, because each kind sits in its own vector.
    for (uint32_t i = 0; i < table.mVstParamDescriptors.size(); ++i)
        if (table.mVstParamDescriptors[i].HasFlag(kSavedInState) && !table.mVstParamDescriptors[i].mName.empty())
            indices.push_back(i);
    // The bit keeps internal index 0 apart from VST index 0.
    for (uint32_t i = 0; i < table.mInternalParamDescriptors.size(); ++i)
        if (table.mInternalParamDescriptors[i].HasFlag(kSavedInState) && !table.mInternalParamDescriptors[i].mName.empty())
            indices.push_back(i | kInternalParamIdBit);
    return indices;
}

struct Declared
{
    bool internal;
    uint32_t flags;
    bool unnamed = false;
};

} // namespace

TEST(StateSavedDescriptors, ListsWhatAWalkOfTheTableFinds)
{
    const uint32_t saved = kSavedInState | kSavedInPreset;
    // In "interleaved" the saved entries are internal 0 and 2 and VST 0 and 2, so the list is 0,
    // 2, 0 | bit, 2 | bit.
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
        EXPECT_EQ(StateSavedDescriptors(table), WalkedSavedDescriptors(table)) << name << ", asked again";
    }
}

TEST(StateSavedDescriptors, ATableThatGrewIsWalkedAgain)
{
    InstrumentParamDesc table;
    AddVst(table, MakeDescriptor("A", kSavedInState));
    EXPECT_EQ(StateSavedDescriptors(table), WalkedSavedDescriptors(table));
    AddInternal(table, MakeDescriptor("B", kSavedInState));
    EXPECT_EQ(StateSavedDescriptors(table), WalkedSavedDescriptors(table));
    AddVst(table, MakeDescriptor("C", kSavedInState));
    // Written out by hand: C was added last but is VST index 1, so it stands before the internal
    // B.
    EXPECT_EQ(StateSavedDescriptors(table), (std::vector<uint32_t> { 0, 1, 0 | kInternalParamIdBit }));
}

TEST(StateSavedDescriptors, TablesKeepListsOfTheirOwn)
{
    InstrumentParamDesc first;
    InstrumentParamDesc second;
    AddVst(first, MakeDescriptor("A", kSavedInState));
    AddVst(second, MakeDescriptor("A", 0));
    AddVst(second, MakeDescriptor("B", kSavedInState));
    EXPECT_EQ(StateSavedDescriptors(first), std::vector<uint32_t> { 0 });
    // "A" is not saved in this table, so a list kept for the first one would wrongly give 0.
    EXPECT_EQ(StateSavedDescriptors(second), std::vector<uint32_t> { 1 });
}
