// The block's packet-target look-up, which remembers the handler's answers, against the plain
// look-up, over engine ids that are found, missing, nameless or share their low bits, before
// initialisation, after it, after Terminate and after an Initialize that reads other records.

#include "wrapperlib/src/CorvellProcessor/PlugInHandler.h"

#include "tests/wrapperlib/CorvellProcessor/PlugInHandler/FakeProcessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Corvell::WrapperLib;
using KeystrandTest::FakeFactory;
using KeystrandTest::FakeProcessor;

namespace
{
// 0, 64 and 128 share their low bits, and so their place among the remembered answers.
const std::vector<int32_t> kAskedIds { 0, 64, 0, 128, 64, 99, 1, 2, 1, 0, 128, 99, -1, 63, 127 };

/** Each asked id through both look-ups, from a target holding other values, as one text. */
std::string Compare(const PlugInHandler& handler)
{
    std::string differences;
    for (const int32_t id : kAskedIds)
    {
        ParameterDescriptor descriptor;
        descriptor.mEngineParamId = static_cast<uint32_t>(id);
        EnginePacketTarget plain { -7, 77 };
        EnginePacketTarget remembered { -7, 77 };
        const bool plainFound = handler.FindPacketTarget(descriptor, plain, false);
        const bool rememberedFound = handler.FindPacketTargetForBlock(descriptor, remembered);
        if (plainFound != rememberedFound || plain.mId != remembered.mId || plain.mValueCount != remembered.mValueCount)
            differences += " id " + std::to_string(id) + ": " + std::to_string(plainFound) + "/" + std::to_string(plain.mId)
                           + "/" + std::to_string(plain.mValueCount) + " against " + std::to_string(rememberedFound) + "/"
                           + std::to_string(remembered.mId) + "/" + std::to_string(remembered.mValueCount);
    }
    return differences;
}

TEST(PacketTargetAnswers, AnswerAsThePlainLookUpThroughTheHandlersLife)
{
    auto* processor = new FakeProcessor(2, { { 0, "Gain", 0 }, { 1, "Mode", 3 }, { 64, "Shared", 5 }, { 2, "", 0 } });
    FakeFactory factory(processor);
    PlugInHandler handler("Fake", 7, &factory);

    EXPECT_EQ(Compare(handler), "") << "before Initialize";
    ASSERT_TRUE(handler.Initialize(false));
    EXPECT_EQ(Compare(handler), "") << "initialised";
    EXPECT_EQ(Compare(handler), "") << "asked again";

    ASSERT_TRUE(handler.Terminate());
    EXPECT_EQ(Compare(handler), "") << "terminated";

    // Other records on the next initialisation: 64 is gone, 99 and 128 appear, Gain has steps.
    processor->mParameters = { { 0, "Gain", 4 }, { 1, "Mode", 3 }, { 99, "Late", 2 }, { 128, "Far", 0 } };
    processor->mInfo.mParameterNumber = static_cast<uint32_t>(processor->mParameters.size());
    ASSERT_TRUE(handler.Initialize(false));
    EXPECT_EQ(Compare(handler), "") << "initialised again";
    EnginePacketTarget target;
    ParameterDescriptor late;
    late.mEngineParamId = 99;
    ASSERT_TRUE(handler.FindPacketTargetForBlock(late, target));
    EXPECT_EQ(target.mValueCount, 2u);

    // Initialised once more without a Terminate between: the records are read afresh too.
    processor->mParameters = { { 64, "Back", 1 }, { 2, "Named", 6 } };
    processor->mInfo.mParameterNumber = static_cast<uint32_t>(processor->mParameters.size());
    ASSERT_TRUE(handler.Initialize(false));
    EXPECT_EQ(Compare(handler), "") << "initialised without a Terminate";
    EXPECT_FALSE(handler.FindPacketTargetForBlock(late, target));
}

} // namespace
