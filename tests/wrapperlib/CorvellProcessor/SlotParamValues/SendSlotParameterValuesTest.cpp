/*
 * Checks the order and selection in which slot parameter values are sent to the engine. The
 * recording sender and the callback write into one list of strings, so the whole sequence can be
 * compared at once: data first, then internal floats, VST floats and overrides, with callbacks
 * around them when asked for.
 */
#include "wrapperlib/src/CorvellProcessor/SlotParamValues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Corvell::WrapperLib;

namespace
{
class RecordingSender : public ISlotParamSender
{
public:
    std::vector<std::string> calls;
    const ParameterDescriptor* base = nullptr;

    bool SetData(int32_t id, const void*, uint32_t size) override
    {
        calls.push_back("data " + std::to_string(id) + ":" + std::to_string(size));
        return true;
    }
    bool SetParameterFromDescriptor(const ParameterDescriptor& descriptor, float value) override
    {
        // The distance from base names the descriptor, which works only if the sender is handed
        // the element of the fixture's array itself and not a copy; false is returned to show that
        // sending goes on regardless.
        calls.push_back("float " + std::to_string(&descriptor - base) + "=" + std::to_string(value));
        return false; // results are ignored
    }
};

void CountCall(void* userData)
{
    static_cast<RecordingSender*>(userData)->calls.push_back("callback");
}

class SendSlotParameterValuesTest : public ::testing::Test
{
protected:
    ParameterDescriptor descriptors[4];
    RecordingSender sender;
    SlotSendInput input;

    void SetUp() override { sender.base = descriptors; }

    SlotSendFloat Float(int index, float value, bool optimizeLoad = false, bool modified = false)
    {
        SlotSendFloat f;
        f.descriptor = &descriptors[index];
        f.value = value;
        f.optimizeLoad = optimizeLoad;
        f.modified = modified;
        return f;
    }
};
} // namespace

TEST_F(SendSlotParameterValuesTest, SendsDataBeforeFloatsInListOrderBetweenCallbacks)
{
    input.internalFloats = { Float(0, 0.5f) };
    input.vstFloats = { Float(1, 0.25f) };
    input.data = { { 21, ParamValue("abcdef", 6) }, { 22, ParamValue(1.0f) } };
    SlotSendOverride override { Float(2, 0.75f), 0 };
    input.overrides[1] = override;

    SendSlotParameterValues(input, sender, 0, { &CountCall, &sender, true });

    std::vector<std::string> expected = { "callback", "callback", "data 21:6", "data 22:4",
                                          "float 0=0.500000", "float 1=0.250000", "float 2=0.750000", "callback" };
    EXPECT_EQ(sender.calls, expected);
}

TEST_F(SendSlotParameterValuesTest, OptimizeLoadSkipsUnmodifiedOnlyWithoutTransition)
{
    // An unmodified float with optimizeLoad set is left out at transition 0; with transition 1 it
    // is sent although unmodified.
    struct Case { int transition; bool modified; bool sent; };
    for (const Case c : { Case { 0, false, false }, Case { 0, true, true }, Case { 1, false, true } })
    {
        sender.calls.clear();
        input.internalFloats = { Float(0, 0.5f, true, c.modified) };
        SendSlotParameterValues(input, sender, c.transition, {});
        EXPECT_EQ(sender.calls.size(), c.sent ? 1u : 0u) << c.transition << " " << c.modified;
    }
}

TEST_F(SendSlotParameterValuesTest, SkipsOverrideThatIsNotTransmitted)
{
    // The number after the float decides: 3 holds the override back, 1 lets it through, as 0 does
    // in the first test. The false in the callbacks keeps CountCall out of the list.
    input.overrides[0] = SlotSendOverride { Float(0, 0.1f), 3 };
    input.overrides[2] = SlotSendOverride { Float(3, 0.2f), 1 };
    SendSlotParameterValues(input, sender, 0, { &CountCall, &sender, false });
    EXPECT_EQ(sender.calls, std::vector<std::string> { "float 3=0.200000" });
}
