/*
 * Tests the process-wide registry of instrument tables, the global parameter ids and slot-prefixed
 * names that resolve through it, and the proxy that limits ids to a number of slots. A global id
 * is slot x 1000000 + index, with the top bit set for internal parameters. Tables stay in the
 * registry from one test to the next, so tests use keys of their own or share the synth table,
 * which is filled on first use. The last test adds keys on one thread while others look tables up.
 */
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"

#include "tests/wrapperlib/Params/ParamsLogCapture.h"
#include "tests/wrapperlib/Params/ParamsTestTables.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Corvell::WrapperLib;
using ParamsTest::AddInternal;
using ParamsTest::AddVst;
using ParamsTest::MakeDescriptor;

namespace
{
// Keys of their own, so the process-wide registry serves every test of the program.
constexpr int32_t kSynthKey = 9101;
// Reserved for the test that first expects this key to be absent; adding it elsewhere would make
// that test depend on the run order.
constexpr int32_t kEmptyKey = 9102;

// Tests call this first, so each can run alone or in any order. It returns the registry's own
// table, which lets tests compare addresses.
InstrumentParamDesc& SynthTable()
{
    auto* registry = InstrumentParamDescArray::GetInstance();
    // Without this check a second call would append the descriptors again, and the counts of 3 and
    // 8 that the tests rely on would be wrong.
    if (!registry->Contains(kSynthKey))
    {
        registry->Add(kSynthKey);
        InstrumentParamDesc& table = registry->Find(kSynthKey);
        for (const char* name : { "Volume", "Cutoff", "Resonance" })
            AddVst(table, MakeDescriptor(name));
        for (int i = 0; i < 8; ++i)
            AddInternal(table, MakeDescriptor("internal" + std::to_string(i)));
        // Bindings refer to descriptors by index, so they come after the descriptors. The top bit
        // in the first argument selects the internal list.
        table.SetDescriptorPlugInsBinding(0x80000007u, std::nullopt, 500); // internal 7
        table.SetDescriptorPlugInsBinding(1, std::nullopt, 501);           // Cutoff
    }
    return registry->Find(kSynthKey);
}

std::string NameForLog(int32_t key)
{
    return key == kSynthKey ? "Test Synth" : std::string();
}
} // namespace

TEST(GlobalParamIdTest, EncodesAndDecodesSlotAndIndex)
{
    struct Case
    {
        uint32_t id;
        uint32_t slot;
        uint32_t index;
        bool internal;
    };
    // For the first row, the id without its top bit is 1000005: divided by 1000000 it gives slot
    // 1, and the remainder 5 gets the bit back to form 0x80000005. 999999 is the last index that
    // still belongs to slot 0.
    const std::vector<Case> cases = {
        { 0x80000000u | 1000005u, 1, 0x80000005u, true },
        { 2000007u, 2, 7, false },
        { 999999u, 0, 999999, false },
        { 0x80000000u, 0, 0x80000000u, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(GetSlotFromParamId(c.id), c.slot);
        EXPECT_EQ(GetIndexInSlot(c.id), c.index);
        EXPECT_EQ(IsInternalParamId(c.id), c.internal);
    }
    EXPECT_EQ(MakeInternalParamId(1, 5), 0x80000000u | 1000005u);
    EXPECT_EQ(MakeVstParamId(2, 7), 2000007u);
}

TEST(InstrumentParamDescArrayTest, AddCreatesOneTableAndKeepsIt)
{
    auto* registry = InstrumentParamDescArray::GetInstance();
    EXPECT_FALSE(registry->Contains(kEmptyKey));
    registry->Add(kEmptyKey);
    InstrumentParamDesc& table = registry->Find(kEmptyKey);
    AddVst(table, MakeDescriptor("kept"));
    // Adding a key again must neither replace nor empty its table: the address and the one
    // descriptor have to survive.
    registry->Add(kEmptyKey);
    EXPECT_EQ(&registry->Find(kEmptyKey), &table);
    EXPECT_EQ(table.mVstParamDescriptors.size(), 1u);
}

TEST(InstrumentParamDescArrayTest, FindOfAnUnknownKeyThrowsOutOfRange)
{
    try
    {
        InstrumentParamDescArray::GetInstance()->Find(-4242);
        // Reached only if Find returns, so a missing exception fails the test as well.
        ADD_FAILURE() << "no exception";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ(e.what(), "invalid unordered_map<K, T> key");
    }
    EXPECT_EQ(InstrumentParamDescArray::GetInstance()->FindOrNull(-4242), nullptr);
}

// The free functions report an unknown key through their results, not with the exception Find
// throws. Even index 0 counts as out of range there, since no table exists.
TEST(InstrumentParamDescArrayTest, FreeFunctionsAnswerNotFoundForUnknownKeys)
{
    SynthTable();
    EXPECT_EQ(FindInstrumentParamDesc(-1), nullptr);
    EXPECT_EQ(GetInstrumentDescriptorCount(-1), 0u);
    EXPECT_EQ(GetInstrumentInternalDescriptorCount(-1), 0u);
    EXPECT_TRUE(IsParamIndexOutOfRange(-1, 0, true));
    EXPECT_EQ(FindParamIndexByName(-1, "Volume"), std::make_pair(-1, false));
    EXPECT_FALSE(FindGlobalParamIdByName(-1, 1, "Volume").second);
    // A recognizable value, to show that a failed translation leaves the output untouched.
    uint32_t out = 123;
    EXPECT_FALSE(EngineParamToGlobalParamId(-1, 0, 500, out));
    EXPECT_EQ(out, 123u);

    EXPECT_EQ(FindInstrumentParamDesc(kSynthKey), &SynthTable());
    EXPECT_EQ(GetInstrumentDescriptorCount(kSynthKey), 3u);
    EXPECT_EQ(GetInstrumentInternalDescriptorCount(kSynthKey), 8u);
}

// The registry accepts key 0 and reports it as present, so the null result comes from the lookup
// function itself and not from a missing table.
TEST(InstrumentParamDescArrayTest, KeyZeroIsNeverFound)
{
    InstrumentParamDescArray::GetInstance()->Add(0);
    EXPECT_TRUE(InstrumentParamDescArray::GetInstance()->Contains(0));
    EXPECT_EQ(FindInstrumentParamDesc(0), nullptr);
}

TEST(InstrumentParamDescArrayTest, IsParamIndexOutOfRangeLogsTheIndexAndInstrument)
{
    SynthTable();
    SetInstrumentNameResolver(&NameForLog);
    ParamsTest::ScopedLogCapture log;
    // The last argument picks the list: true for the 3 VST descriptors, false for the 8 internal
    // ones. 2 and 7 are the last valid indices and log nothing; 3 and 8 are the first invalid
    // ones.
    EXPECT_FALSE(IsParamIndexOutOfRange(kSynthKey, 2, true));
    EXPECT_FALSE(IsParamIndexOutOfRange(kSynthKey, 7, false));
    EXPECT_EQ(log.Lines().size(), 0u);

    EXPECT_TRUE(IsParamIndexOutOfRange(kSynthKey, 3, true));
    EXPECT_TRUE(log.HasLine("parameters", "error",
                            "InstrumentParamDescProxy: out of range vst param index \n[LOG] ## inSlotParamIdx = 3\n"
                            "[LOG] ## inInstrumentId = Test Synth"));
    EXPECT_TRUE(IsParamIndexOutOfRange(kSynthKey, 8, false));
    EXPECT_TRUE(log.HasLine("parameters", "error", "InstrumentParamDescProxy: out of range internal param index "));
    // The resolver is not tied to this test's scope, so it is cleared to keep later tests from
    // getting names out of it.
    SetInstrumentNameResolver(nullptr);
}

TEST(InstrumentParamDescArrayTest, ResolvesSlotPrefixedNames)
{
    SynthTable();
    struct Case
    {
        const char* name;
        uint32_t id;
        bool found;
    };
    // "_Slot2_Cutoff" is slot 2 and index 1, hence 2000001. Slot 2147 is refused because its range
    // would run to 2147999999, past the 31-bit limit of 2147483647 and into the internal bit; slot
    // 2146 ends at 2146999999 and still fits.
    const std::vector<Case> cases = {
        { "Cutoff", 1, true },
        { "_Slot2_Cutoff", 2000001, true },
        { "_Slot1_internal5", 0x80000000u | 1000005u, true },
        { "_Slot_Cutoff", 0, false },              // no number: the whole name in slot 0
        { "_Slot2Cutoff", 0, false },              // no separator
        { "_Slot2", 0, false },                    // number ends the name
        { "_Slot2_", 0, false },                   // empty rest
        { "_Slot99999999999_Cutoff", 0, false },   // overflow
        // Slots whose ids no 31 bits hold: 67108865 x 1000000 wraps to slot 1's first id.
        { "_Slot67108865_Cutoff", 0, false },
        { "_Slot2147_Cutoff", 0, false },
        { "_Slot2146_Cutoff", 2146000001u, true },
        { "_Slot-1_Cutoff", 0, false },
        { "", 0, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto [id, found] = SplitSlotParameterName(kSynthKey, c.name);
        EXPECT_EQ(found, c.found);
        // The id has a meaning only when the name was found.
        if (c.found)
        {
            EXPECT_EQ(id, c.id);
        }
    }
}

// A name that does not parse as a slot prefix is looked up whole in slot 0. "_Slot2" fails for the
// synth, which has no such parameter, but here it names descriptor 0 and so resolves to id 0.
TEST(InstrumentParamDescArrayTest, WholeNamesThatLookSlotPrefixedStillResolveInSlotZero)
{
    auto* registry = InstrumentParamDescArray::GetInstance();
    constexpr int32_t key = 9103;
    registry->Add(key);
    AddVst(registry->Find(key), MakeDescriptor("_Slot2"));
    EXPECT_EQ(SplitSlotParameterName(key, "_Slot2"), std::make_pair(0u, true));
}

TEST(InstrumentParamDescArrayTest, MakesSlotPrefixedNames)
{
    SynthTable();
    EXPECT_EQ(MakeSlotParameterName(1, "Cutoff"), "_Slot1_Cutoff");
    // Slot 0 gets no prefix, matching how unprefixed names are read back.
    EXPECT_EQ(MakeSlotParameterName(0, "Cutoff"), "Cutoff");
    EXPECT_EQ(SplitSlotParameterName(kSynthKey, MakeSlotParameterName(2, "Resonance")).first, 2000002u);
}

TEST(InstrumentParamDescArrayTest, TranslatesEngineIdsToGlobalIds)
{
    SynthTable();
    uint32_t out = 0;
    // Engine id 500 is bound to internal index 7, so in slot 2 it becomes 2000007 plus the top
    // bit; 501 is bound to VST index 1 and becomes 1000001 in slot 1.
    EXPECT_TRUE(EngineParamToGlobalParamId(kSynthKey, 2, 500, out));
    EXPECT_EQ(out, 0x80000000u | 2000007u);
    EXPECT_TRUE(EngineParamToGlobalParamId(kSynthKey, 1, 501, out));
    EXPECT_EQ(out, 1000001u);
    out = 42;
    EXPECT_FALSE(EngineParamToGlobalParamId(kSynthKey, 1, 999, out));
    EXPECT_EQ(out, 42u);
}

TEST(InstrumentParamDescArrayTest, EngineIdBoundPastTheTableGivesNoParameter)
{
    auto* registry = InstrumentParamDescArray::GetInstance();
    constexpr int32_t key = 9104;
    registry->Add(key);
    InstrumentParamDesc& table = registry->Find(key);
    AddVst(table, MakeDescriptor("only"));
    table.SetDescriptorPlugInsBinding(0, std::nullopt, 3);
    // The binding map is only reachable through the table; an out-of-range entry can only come
    // from a table filled wrongly, so check the guard through a shrunk vector.
    table.mVstParamDescriptors.clear();
    ParamsTest::ScopedLogCapture log;
    uint32_t out = 0;
    EXPECT_FALSE(EngineParamToGlobalParamId(key, 0, 3, out));
    // An id whose binding points past the table sets the output to kNoParamId, whereas an id
    // without any binding leaves it as it was.
    EXPECT_EQ(out, kNoParamId);
}

TEST(InstrumentParamDescProxyTest, ResolvesIdsOfItsSlots)
{
    InstrumentParamDesc& table = SynthTable();
    // The argument is the number of slots, so slots 0 and 1 exist here. The address comparisons
    // show that the proxy returns the table's own descriptors.
    const InstrumentParamDescProxy proxy(2);
    EXPECT_EQ(&proxy.GetDescriptorFromParamId(1000002u, kSynthKey), &table.GetDescriptor(2));
    EXPECT_EQ(&proxy.GetDescriptorFromParamId(0x80000000u | 1000005u, kSynthKey), &table.GetDescriptor(0x80000005u));
    uint32_t slot = 99;
    EXPECT_TRUE(proxy.GetSlotIdFromParamId(0x80000000u | 1000005u, slot));
    EXPECT_EQ(slot, 1u);
}

TEST(InstrumentParamDescProxyTest, IdsOfMissingSlotsLogAndAnswerTheFallback)
{
    SynthTable();
    const InstrumentParamDescProxy proxy(2);
    ParamsTest::ScopedLogCapture log;
    // 3000001 / 1000000 gives slot 3, beyond the two slots. The caller still gets a usable
    // reference, namely the proxy's fallback.
    EXPECT_EQ(&proxy.GetDescriptorFromParamId(3000001u, kSynthKey), &proxy.GetFallbackDescriptor());
    EXPECT_TRUE(log.HasLine("internal", "error", "out of range param id 3000001. Deduced slot id :3"));

    uint32_t slot = 0;
    EXPECT_FALSE(proxy.GetSlotIdFromParamId(3000001u, slot));
    // The deduced slot is written even though the call returns false, so callers must check the
    // result before using it.
    EXPECT_EQ(slot, 3u);
    EXPECT_TRUE(log.HasLine("internal", "error", "out of range slot id \n[LOG] ## outSlotId = 3\n[LOG] ## mSlotNb = 2"));
}

// Unlike a missing slot, an unknown instrument is not logged; the caller just gets the fallback.
TEST(InstrumentParamDescProxyTest, UnknownInstrumentGivesTheFallbackWithoutLogging)
{
    const InstrumentParamDescProxy proxy(3);
    ParamsTest::ScopedLogCapture log;
    EXPECT_EQ(&GetDescriptorByInstrumentAndIndex(proxy, -77, 0), &proxy.GetFallbackDescriptor());
    EXPECT_EQ(log.Lines().size(), 0u);
}

// Meant for the ThreadSanitizer build: instruments are added on one thread (as the preset
// loader does) while others look tables up.
TEST(InstrumentParamDescArrayTest, ReadersNeverSeeAMapBeingGrown)
{
    auto* registry = InstrumentParamDescArray::GetInstance();
    // Enough keys to make a hash map rehash several times while the readers are at work. The range
    // starts far from the keys of the other tests.
    constexpr int32_t firstKey = 20000;
    constexpr int32_t count = 400;
    registry->Add(firstKey);
    AddVst(registry->Find(firstKey), MakeDescriptor("Volume"));

    std::atomic<bool> done { false };
    std::atomic<int> lookups { 0 };
    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r)
        readers.emplace_back([&] {
            // Each reader repeats its lookups until told to stop; this acquire load pairs with the
            // release store made after the last Add.
            while (!done.load(std::memory_order_acquire))
            {
                EXPECT_EQ(FindParamIndexByName(firstKey, "Volume"), std::make_pair(0, true));
                // Samples every 37th key, from 20001 to 20371. A key may or may not be there yet,
                // so null and an empty table are both valid answers.
                for (int32_t key = firstKey + 1; key < firstKey + count; key += 37)
                {
                    const InstrumentParamDesc* table = registry->FindOrNull(key);
                    EXPECT_TRUE(table == nullptr || table->mInternalParamDescriptors.empty());
                }
                lookups.fetch_add(1, std::memory_order_relaxed);
            }
        });

    for (int32_t key = firstKey + 1; key < firstKey + count; ++key)
        registry->Add(key);
    // The additions could finish before any reader has started, so at least ten full passes are
    // awaited. Setting done first could let the readers leave with fewer, and this loop would
    // never end.
    while (lookups.load(std::memory_order_relaxed) < 10)
        std::this_thread::yield();
    done.store(true, std::memory_order_release);
    // The readers use done and lookups by reference, so they must end before these go out of
    // scope. Destroying a std::thread that is still joinable would also terminate the program.
    for (auto& reader : readers)
        reader.join();
    // No key added during the concurrent lookups may have been lost.
    for (int32_t key = firstKey; key < firstKey + count; ++key)
        EXPECT_TRUE(registry->Contains(key));
}
