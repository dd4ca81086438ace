/*
 * Pins how ParamMappingMgr answers while it has no controller and no mappings: queries give empty
 * results, assign mode is held per slot, and the change flag clears when read. Each test builds
 * its own manager, so no state passes from one to the next.
 */
#include "wrapperlib/src/Macros/ParamMappingMgr.h"

#include <gtest/gtest.h>

using namespace Corvell::WrapperLib;

TEST(ParamMappingMgr, WithoutMappingsEveryQueryAnswersNone)
{
    ParamMappingMgr manager;
    std::vector<MappedValue> mapped { { 3, 0.5f } };
    std::vector<uint64_t> scratch { 1, 2 };
    // Both vectors start filled, so this also shows that old content is cleared when there is
    // nothing to apply.
    manager.ApplyMappingsToBlock(7, 0.4f, mapped, scratch);
    EXPECT_TRUE(mapped.empty());
    EXPECT_TRUE(scratch.empty());
    EXPECT_FALSE(manager.GetNthMappingSource(7, 0).has_value());
    EXPECT_FALSE(manager.FindMappingForValue(7).has_value());
    EXPECT_FLOAT_EQ(manager.GetMappedValueSum(7), 0.0f);
}

TEST(ParamMappingMgr, AssignModeIsPerSlot)
{
    ParamMappingMgr manager;
    EXPECT_FALSE(manager.IsAnyAssignModeOn());
    manager.SetAssignMode(2, true);
    EXPECT_TRUE(manager.IsAssignModeOn(2));
    EXPECT_FALSE(manager.IsAssignModeOn(0));
    EXPECT_TRUE(manager.IsAnyAssignModeOn());
    // Slot 3 is not accepted: the call stores nothing, which the last check confirms, since
    // clearing slot 2 alone turns the overall answer off.
    manager.SetAssignMode(3, true);
    EXPECT_FALSE(manager.IsAssignModeOn(3));
    manager.SetAssignMode(2, false);
    EXPECT_FALSE(manager.IsAnyAssignModeOn());
}

TEST(ParamMappingMgr, ChangeFlagIsReadOnce)
{
    ParamMappingMgr manager;
    EXPECT_FALSE(manager.ExchangeChanged());
    manager.MarkChanged();
    EXPECT_TRUE(manager.ExchangeChanged());
    EXPECT_FALSE(manager.ExchangeChanged());
}

TEST(ParamMappingMgr, BaseValuesFollowTheParameterCount)
{
    ParamMappingMgr manager;
    manager.ResizeBaseValues(120);
    EXPECT_EQ(manager.GetBaseValueCount(), 120u);
    manager.ResizeBaseValues(3);
    EXPECT_EQ(manager.GetBaseValueCount(), 3u);
}

TEST(ParamMappingMgr, WithoutControllerSetUpBuildsNothing)
{
    ParamMappingMgr manager;
    EXPECT_TRUE(manager.Initialize(nullptr, 82));
    manager.InitializeSlot(0u);
    manager.SwapSlotMappings(0);
    EXPECT_TRUE(manager.GetSlot(0).families.empty());
    EXPECT_TRUE(manager.GetSlot(0).mappableParams.empty());
    // Starts at 5 to show that a failed lookup still writes -1.
    int32_t target = 5;
    EXPECT_FALSE(manager.GetNthMappingTargetByName("__Macro1", target, 0, 0));
    EXPECT_EQ(target, -1);
}
