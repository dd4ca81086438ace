// The per-slot tables of reserved-parameter ids.

#include "wrapperlib/src/VST3/ReservedParamTable.h"

#include "wrapperlib/src/Params/InstrumentParamDescArray.h"

#include <gtest/gtest.h>

namespace WL = Corvell::WrapperLib;

namespace
{

// Must be non-zero, because binding a slot to key 0 clears it, as the last test of this fixture
// relies on.
constexpr int32_t kTestInstrument = 9101;

class ReservedParamTablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* registry = WL::InstrumentParamDescArray::GetInstance();
        // The registry outlives a single test, so the first SetUp fills the table and later ones
        // return here; without the check the same descriptors would be added again for each test.
        if (registry->Contains(kTestInstrument))
            return;
        registry->Add(kTestInstrument);
        WL::InstrumentParamDesc& table = registry->Find(kTestInstrument);
        WL::ParameterDescriptor volume;
        volume.mName = "Volume";
        table.AddDescriptor(table.mVstParamDescriptors, volume, 0);
        WL::ParameterDescriptor mono;
        mono.mName = "Mono";
        table.AddDescriptor(table.mVstParamDescriptors, mono, 1);
        // The fillers take internal ids 0 to 11 under the top bit, which puts "CPU" at 12, a
        // number that is easy to recognise in the expected ids.
        for (int i = 0; i < 12; ++i)
        {
            WL::ParameterDescriptor filler;
            filler.mName = "Internal" + std::to_string(i);
            table.AddDescriptor(table.mInternalParamDescriptors, filler, static_cast<int32_t>(0x80000000u | i));
        }
        WL::ParameterDescriptor cpu;
        cpu.mName = "CPU";
        table.AddDescriptor(table.mInternalParamDescriptors, cpu, static_cast<int32_t>(0x80000000u | 12));
    }
};

TEST_F(ReservedParamTablesTest, NamesResolveToGlobalIdsOfTheirSlot)
{
    WL::ReservedParamTables tables;
    tables.Bind(0, kTestInstrument);
    tables.Bind(1, kTestInstrument);
    EXPECT_EQ(tables.GetInternalId(WL::kReservedInternalCpu, 0), 0x80000000u | 12u);
    // Slot 1 shifts the ids by 1000000 while the top bit stays: internal 12 becomes 1000012, and
    // "Mono" goes from 1 to 1000001.
    EXPECT_EQ(tables.GetInternalId(WL::kReservedInternalCpu, 1), 0x80000000u | 1000012u);
    EXPECT_EQ(tables.GetReservedId(9, 0), 1u); // "Mono"
    EXPECT_EQ(tables.GetReservedId(9, 1), 1000001u);
}

TEST_F(ReservedParamTablesTest, AbsentNamesAndOutOfRangeLookupsAreEmpty)
{
    WL::ReservedParamTables tables;
    tables.Bind(0, kTestInstrument);
    EXPECT_FALSE(tables.GetReservedId(0, 0));  // no "KeyboardNote1"
    EXPECT_FALSE(tables.GetReservedId(67, 0));
    // Only slot 0 was bound, so this slot has nothing to return whatever the name index.
    EXPECT_FALSE(tables.GetReservedId(0, 3));
    EXPECT_FALSE(tables.GetVstId(34, 0));
    EXPECT_FALSE(tables.GetInternalId(24, 0));
    EXPECT_FALSE(tables.GetInternalId(10, 0)); // the free index never resolves
}

TEST_F(ReservedParamTablesTest, KeyZeroClearsTheSlot)
{
    WL::ReservedParamTables tables;
    tables.Bind(0, kTestInstrument);
    tables.Bind(1, kTestInstrument);
    // Slot 1 stays bound to the same instrument and must keep its ids, so clearing has to work per
    // slot and not per instrument.
    tables.Bind(0, 0);
    EXPECT_FALSE(tables.GetInternalId(WL::kReservedInternalCpu, 0));
    EXPECT_TRUE(tables.GetInternalId(WL::kReservedInternalCpu, 1));
}

} // namespace
