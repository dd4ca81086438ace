/*
 * Checks that a parameter name is resolved through the instrument a slot holds: the slot gives a
 * key, the key gives a descriptor table in the registry, and the table gives the id. The table
 * must be registered before the first lookup, which the test does itself.
 */
#include "tests/wrapperlib/actions/ActionsTestSupport.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"

#include <gtest/gtest.h>

namespace ActionsTest
{
namespace
{

constexpr int32_t kLookupKey = 9201; // a key of its own in the process-wide registry

void RegisterLookupInstrument()
{
    auto* registry = InstrumentParamDescArray::GetInstance();
    // The registry outlives a single test, so a repeated run in the same process finds the key
    // present and must not add the descriptors again.
    if (registry->Contains(kLookupKey))
        return;
    registry->Add(kLookupKey);
    InstrumentParamDesc& table = registry->Find(kLookupKey);
    ParameterDescriptor vst;
    vst.mName = "Volume";
    table.AddDescriptor(table.mVstParamDescriptors, vst, 0);
    ParameterDescriptor internal;
    internal.mName = "Voices";
    // The last argument shows up in the id: 0 leaves Volume at 1000000, the bit turns Voices into
    // kInternalParamIdBit | 1000000.
    table.AddDescriptor(table.mInternalParamDescriptors, internal, static_cast<int32_t>(kInternalParamIdBit));
}

/** A controller that only reports which instrument each slot holds. */
class KeyedController : public FakeController
{
public:
    int32_t GetSlotInstrumentKey(uint32_t slot) const override { return slot == 1 ? kLookupKey : 0; }
};

TEST(SlotParamLookup, FindsNamesInTheInstrumentOfTheSlot)
{
    RegisterLookupInstrument();
    KeyedController controller;
    struct Case
    {
        const char* name;
        uint32_t slot;
        uint32_t expected;
    };
    const Case cases[] = {
        { "Volume", 1, 1000000u },
        { "Voices", 1, kInternalParamIdBit | 1000000u },
        { "Missing", 1, kNoParamId },
        { "Volume", 0, kNoParamId }, // slot 0 holds no instrument here
    };
    for (const auto& c : cases)
        EXPECT_EQ(controller.FindSlotParamIdByName(c.name, c.slot), c.expected) << c.name << " in slot " << c.slot;

    FakeController neutral;
    EXPECT_EQ(neutral.FindSlotParamIdByName("Volume", 1), kNoParamId) << "the default controller holds no instrument";
}

} // namespace
} // namespace ActionsTest
