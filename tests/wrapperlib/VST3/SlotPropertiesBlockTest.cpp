// The text form of the slot properties inside a host state.

#include "wrapperlib/src/VST3/SlotPropertiesBlock.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace Corvell::WrapperLib;

namespace
{

// The middle slot stays empty on purpose: it has to come back as an empty slot, or the third one
// would move to its place.
std::vector<SlotPropertyMaps> ThreeSlots()
{
    std::vector<SlotPropertyMaps> slots(3);
    // An empty key, quotes, backslashes and control characters must all survive the escaping of
    // the text form.
    slots[0].mText = { { "__SKIN__", "Dark" }, { "", "empty key" }, { "quote\"back\\slash", "line\nbreak\ttab" } };
    // The largest and the smallest positive float come back equal only if enough digits are
    // written.
    slots[0].mFloats = { { "Zoom", 1.25f }, { "Max", std::numeric_limits<float>::max() },
                         { "Denormal", std::numeric_limits<float>::denorm_min() }, { "Negative", -0.1f } };
    // The literal is split before "e" because a hex escape would take that letter as a further
    // digit. The explicit length 3 keeps the text behind the embedded null.
    slots[2].mText = { { "Gr\xC3\xB6\xC3\x9F" "e", "\xE9\x9D\x92" }, { "NUL", std::string("a\0b", 3) } };
    return slots;
}

} // namespace

TEST(SlotPropertiesBlock, WhatIsWrittenReadsBackExactly)
{
    const std::vector<SlotPropertyMaps> slots = ThreeSlots();
    std::vector<SlotPropertyMaps> read;
    ASSERT_TRUE(ReadSlotPropertiesBlock(WriteSlotPropertiesBlock(slots), read));
    EXPECT_EQ(read, slots);

    // The vector still holds the three slots from before, so an empty result shows that reading
    // replaces the content.
    ASSERT_TRUE(ReadSlotPropertiesBlock(WriteSlotPropertiesBlock({}), read));
    EXPECT_TRUE(read.empty());
}

TEST(SlotPropertiesBlock, TheBlockNeverHoldsTheStateSignature)
{
    // The state stream is found by that signature; a second copy inside would mislead the search.
    std::vector<SlotPropertyMaps> slots(1);
    // The signature stands in a key and in a value, since both are written into the block. It must
    // not appear there literally, yet both must read back unchanged.
    slots[0].mText = { { "22 serialization::archive", "22 serialization::archive 10 x serialization::archive" } };
    const std::string block = WriteSlotPropertiesBlock(slots);
    EXPECT_EQ(block.find("serialization::archive"), std::string::npos) << block;
    std::vector<SlotPropertyMaps> read;
    ASSERT_TRUE(ReadSlotPropertiesBlock(block, read));
    EXPECT_EQ(read, slots);
}

// JSON has no form for NaN or infinity, so those entries are dropped. Invalid UTF-8 keeps its
// entry: each of the two bad bytes becomes U+FFFD, written EF BF BD.
TEST(SlotPropertiesBlock, WhatTheTextFormCannotHoldIsLeftOutOrReplaced)
{
    std::vector<SlotPropertyMaps> slots(1);
    slots[0].mFloats = { { "NaN", std::numeric_limits<float>::quiet_NaN() },
                         { "Inf", std::numeric_limits<float>::infinity() }, { "Kept", 2.0f } };
    slots[0].mText = { { "Bad", "\xFF\xFE" } };
    std::vector<SlotPropertyMaps> read;
    ASSERT_TRUE(ReadSlotPropertiesBlock(WriteSlotPropertiesBlock(slots), read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].mFloats, (std::map<std::string, float> { { "Kept", 2.0f } }));
    ASSERT_EQ(read[0].mText.count("Bad"), 1u);
    EXPECT_EQ(read[0].mText.at("Bad"), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(SlotPropertiesBlock, RefusesADamagedBlockAndKeepsWhatItHad)
{
    const std::string valid = WriteSlotPropertiesBlock(ThreeSlots());
    struct Case
    {
        const char* label;
        std::string block;
    };
    // Each block breaks one rule. The number 1e39 is valid JSON and fits a double, but it is above
    // the largest float, about 3.4e38. The last block is one byte over the size limit.
    const Case cases[] = {
        { "truncated", valid.substr(0, valid.size() - 3) },
        { "empty", "" },
        { "not JSON", "__SKIN__=Dark" },
        { "a list", "[]" },
        { "no slots", R"({"version":1})" },
        { "no version", R"({"slots":[]})" },
        { "text version", R"({"version":"1","slots":[]})" },
        { "slots an object", R"({"version":1,"slots":{}})" },
        { "slot without floats", R"({"version":1,"slots":[{"text":{}}]})" },
        { "text map a list", R"({"version":1,"slots":[{"text":[],"float":{}}]})" },
        { "text value a number", R"({"version":1,"slots":[{"text":{"k":1},"float":{}}]})" },
        { "float value a text", R"({"version":1,"slots":[{"text":{},"float":{"k":"1"}}]})" },
        { "float out of range", R"({"version":1,"slots":[{"text":{},"float":{"k":1e39}}]})" },
        { "invalid UTF-8", "{\"version\":1,\"slots\":[{\"text\":{\"k\":\"\xFF\"},\"float\":{}}]}" },
        { "too large", std::string(kMaxSlotPropertiesBlockSize + 1, ' ') },
    };
    for (const Case& c : cases)
    {
        // Starts filled, so a reader that clears or partly fills its output before it finds the
        // damage is caught.
        std::vector<SlotPropertyMaps> kept = ThreeSlots();
        EXPECT_FALSE(ReadSlotPropertiesBlock(c.block, kept)) << c.label;
        EXPECT_EQ(kept, ThreeSlots()) << c.label;
    }

    std::string many = R"({"version":1,"slots":[)";
    // The loop includes the limit itself, which makes one slot too many in a block that is
    // otherwise well formed.
    for (std::size_t i = 0; i <= kMaxSlotPropertiesSlots; ++i)
        many += std::string(i > 0 ? "," : "") + R"({"text":{},"float":{}})";
    std::vector<SlotPropertyMaps> kept;
    EXPECT_FALSE(ReadSlotPropertiesBlock(many + "]}", kept));
}
