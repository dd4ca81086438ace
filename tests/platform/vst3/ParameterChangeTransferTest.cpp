#include "platform/vst3/ParameterChangeTransfer.h"
#include "platform/vst3/ParameterChanges.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

TEST(ParameterChangeTransferTest, HoldsOneChangeLessThanItsCapacityAndDropsTheNewest)
{
    ParameterChangeTransfer transfer(4);
    EXPECT_TRUE(transfer.addChange(1, 0.1, 0));
    EXPECT_TRUE(transfer.addChange(2, 0.2, 5));
    EXPECT_TRUE(transfer.addChange(3, 0.3, 9));
    EXPECT_FALSE(transfer.addChange(4, 0.4, 0));

    ParamID id = 0;
    ParamValue value = 0.0;
    int32 offset = 0;
    for (ParamID expected : { 1u, 2u, 3u })
    {
        ASSERT_TRUE(transfer.getNextChange(id, value, offset));
        EXPECT_EQ(id, expected);
    }
    EXPECT_FALSE(transfer.getNextChange(id, value, offset));
    EXPECT_TRUE(transfer.addChange(5, 0.5, 0)) << "room again once drained";
}

TEST(ParameterChangeTransferTest, WithoutStorageIgnoresChanges)
{
    for (int32 capacity : { 0, -3 })
    {
        ParameterChangeTransfer transfer(capacity);
        EXPECT_FALSE(transfer.addChange(1, 0.5, 0));
        ParamID id = 0;
        ParamValue value = 0.0;
        int32 offset = 0;
        EXPECT_FALSE(transfer.getNextChange(id, value, offset));
    }
}

TEST(ParameterChangeTransferTest, TransfersIntoOneQueuePerParameter)
{
    ParameterChangeTransfer transfer(8);
    transfer.addChange(7, 0.25, 0);
    transfer.addChange(9, 0.5, 3);
    transfer.addChange(7, 0.75, 10);
    ParameterChanges changes(4);
    transfer.transferChangesTo(changes);
    ASSERT_EQ(changes.getParameterCount(), 2);
    EXPECT_EQ(changes.getParameterData(0)->getParameterId(), 7u);
    EXPECT_EQ(changes.getParameterData(0)->getPointCount(), 2);
    EXPECT_EQ(changes.getParameterData(1)->getPointCount(), 1);
    ParamID id = 0;
    ParamValue value = 0.0;
    int32 offset = 0;
    EXPECT_FALSE(transfer.getNextChange(id, value, offset));

    transfer.addChange(1, 0.1, 0);
    transfer.removeChanges();
    EXPECT_FALSE(transfer.getNextChange(id, value, offset));
}

TEST(ParameterChangeTransferTest, CarriesChangesBetweenTwoThreadsInOrder)
{
    constexpr int kChanges = 20000;
    ParameterChangeTransfer transfer(64);
    std::thread producer([&] {
        for (int i = 0; i < kChanges;)
            if (transfer.addChange(static_cast<ParamID>(i), i * 0.5, i))
                ++i;
            else
                std::this_thread::yield();
    });
    int next = 0;
    while (next < kChanges)
    {
        ParamID id = 0;
        ParamValue value = 0.0;
        int32 offset = 0;
        if (!transfer.getNextChange(id, value, offset))
        {
            std::this_thread::yield();
            continue;
        }
        ASSERT_EQ(id, static_cast<ParamID>(next));
        ASSERT_EQ(value, next * 0.5);
        ASSERT_EQ(offset, next);
        ++next;
    }
    producer.join();
}

} // namespace
