/*
 * Pins down the state of a new ParameterDescriptor and the conversions built on it: plain values
 * mapped to 0..1, version texts split into three numbers, and normalized values turned into
 * display text. Formatting takes one of two paths, through the item list when one is attached and
 * otherwise through the mapping with its precision and unit. The conversion tests run tables of
 * cases in a loop, with a SCOPED_TRACE that tells which row failed.
 */
#include "wrapperlib/src/Params/ParameterDescriptor.h"

#include "basictools/math/mapping/PotardMappingKinds.h"
#include "wrapperlib/src/Params/InstrumentParamDesc.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace Corvell::WrapperLib;
using Corvell::MappingTools::PotardMappingHolder;

TEST(ParameterDescriptorTest, NewDescriptorHoldsTheDocumentedDefaults)
{
    const ParameterDescriptor d;
    EXPECT_EQ(d.mNbMapping, 1);
    EXPECT_EQ(d.mMappedSlot, -1);
    EXPECT_EQ(d.mMappingIndex, -1);
    EXPECT_EQ(d.mMasterParam, -1);
    EXPECT_EQ(d.mRpnScaleFactor, 1.0f);
    EXPECT_EQ(d.mItemList, nullptr);
    EXPECT_EQ(d.mDefaultValue, ParamValue(0.5f));
    EXPECT_EQ(d.mResetValue, 0.5f);
    EXPECT_EQ(d.mHostFlags, 1u);
    EXPECT_EQ(d.mFlags, 0x10003u);
    EXPECT_EQ(d.mSingleId, -1);
    EXPECT_EQ(d.mStreamId, -1);
    EXPECT_EQ(d.mProcessorInstance, -1);
    EXPECT_EQ(d.mEngineParamId, 0xFFFFFFFFu);
    EXPECT_FALSE(d.mSecondEngineParamId.has_value());
    EXPECT_EQ(d.mProcessorTarget, 0u);
    EXPECT_EQ(d.mMapping.GetMin(), 0.0f);
    EXPECT_EQ(d.mMapping.GetMax(), 1.0f);
    EXPECT_EQ(d.mMapping.GetPrecision(), -1);
    EXPECT_EQ(d.mMapping.GetFinePrecision(), -1);
    EXPECT_FALSE(d.mMapping.IsReversed());
}

TEST(ParameterDescriptorTest, CopiesShareTheTablesItemList)
{
    InstrumentParamDesc table;
    ParameterDescriptor d;
    // The returned reference is the list the descriptor points to. A copy carries the same
    // pointer, so the two items filled in here are seen through the copy without being duplicated.
    ItemList& list = d.AttachNewItemList(table);
    list.mItems = { "Off", "On" };
    const ParameterDescriptor copy = d;
    EXPECT_EQ(copy.mItemList, &list);
    EXPECT_EQ(copy.GetNbItems(), 2);
}

TEST(ParameterDescriptorTest, WithoutItemListAnswersASharedEmptyList)
{
    const ParameterDescriptor a;
    const ParameterDescriptor b;
    EXPECT_EQ(a.GetNbItems(), 0);
    EXPECT_TRUE(a.GetItemList().mItems.empty());
    // The same address from two descriptors shows that the fallback is one shared object, which
    // lets GetItemList return a reference although mItemList is null.
    EXPECT_EQ(&a.GetItemList(), &b.GetItemList());
}

TEST(ParameterDescriptorTest, MappedToNormalizedClampsAndScales)
{
    struct Case
    {
        const char* what;
        float lo;
        float hi;
        bool reversed;
        float plain;
        float expected;
    };
    // NaN fails every ordered comparison, so a clamp built on comparisons alone can let it
    // through; the last row demands 0 for it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The middle is (10010 - 20) / (20000 - 20) = 9990 / 19980 = 0.5. Equal bounds would divide by
    // zero, so 0 is expected there. The range 10 to 0 gives (2.5 - 10) / (0 - 10) = 0.75, and the
    // flipped row gives 1 - 0.25 = 0.75.
    const std::vector<Case> cases = {
        { "minimum", 20.0f, 20000.0f, false, 20.0f, 0.0f },
        { "maximum", 20.0f, 20000.0f, false, 20000.0f, 1.0f },
        { "above the range", 20.0f, 20000.0f, false, 50000.0f, 1.0f },
        { "below the range", 20.0f, 20000.0f, false, -5.0f, 0.0f },
        { "middle", 20.0f, 20000.0f, false, 10010.0f, 0.5f },
        { "minimum equals maximum", 20.0f, 20.0f, false, 300.0f, 0.0f },
        { "flipped", 0.0f, 1.0f, true, 0.25f, 0.75f },
        { "range given high to low", 10.0f, 0.0f, false, 2.5f, 0.75f },
        { "not a number", 0.0f, 1.0f, false, nan, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ParameterDescriptor d;
        d.mMapping = PotardMappingHolder(c.lo, c.hi, Corvell::MappingTools::kMappingLinear, 1.0f);
        d.mMapping.SetReversed(c.reversed);
        EXPECT_NEAR(d.MappedToNormalized(c.plain), c.expected, 1e-5f);
    }
}

TEST(ParameterDescriptorTest, ParsesVersionTriplets)
{
    struct Case
    {
        const char* text;
        int32_t major;
        int32_t minor;
        int32_t patch;
    };
    // A part that is missing, empty or no number counts as 0 and does not stop the parts after it,
    // so "x.4.5" still yields 4 and 5. A number too large for int32_t is held at 2147483647
    // instead of wrapping.
    const std::vector<Case> cases = {
        { "2.5", 2, 5, 0 },
        { "7", 7, 0, 0 },
        { "1.2.3", 1, 2, 3 },
        { "", 0, 0, 0 },
        { "x.4.5", 0, 4, 5 },
        { "3..9", 3, 0, 9 },
        { "99999999999.1", 2147483647, 1, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const VersionTriplet v = ParseVersionTriplet(c.text);
        EXPECT_EQ(v.mMajor, c.major);
        EXPECT_EQ(v.mMinor, c.minor);
        EXPECT_EQ(v.mPatch, c.patch);
    }
}

TEST(ParameterDescriptorTest, FormatsDiscreteValuesAsTheirItem)
{
    InstrumentParamDesc table;
    ParameterDescriptor d;
    d.AttachNewItemList(table).mItems = { "Sine", "Saw", "Square", "Noise" };
    struct Case
    {
        float value;
        bool withUnit;
        const char* unit;
        const char* expected;
    };
    // With four items the border between the second and the third lies above 0.49 and at most at
    // 0.5. Values outside 0..1 fall on the first or last item instead of indexing past the list.
    // The unit follows the item only when withUnit is set.
    const std::vector<Case> cases = {
        { 1.0f, false, "", "Noise" },
        { 0.49f, false, "", "Saw" },
        { 0.0f, false, "", "Sine" },
        { -3.0f, false, "", "Sine" },
        { 7.0f, false, "", "Noise" },
        { 0.5f, true, "wave", "Square wave" },
        { 0.5f, false, "wave", "Square" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        d.mUnit = c.unit;
        EXPECT_EQ(FormatParamValueText(d, ParamValue(c.value), c.withUnit), c.expected);
    }
}

TEST(ParameterDescriptorTest, FormatsContinuousValuesThroughTheMapping)
{
    struct Case
    {
        float value;
        int precision;
        const char* unit;
        bool withUnit;
        const char* expected;
    };
    // 0.5 maps to 20 + 0.5 * 19980 = 10010. The precision is the number of decimals, so 20 with
    // precision 2 prints as 20.00, while -1 and 0 print these whole numbers without a decimal
    // point. An empty unit must not leave a trailing space, even when withUnit is set.
    const std::vector<Case> cases = {
        { 0.5f, 1, "Hz", true, "10010.0 Hz" },
        { 0.5f, -1, "Hz", true, "10010 Hz" },
        { 0.0f, 2, "", true, "20.00" },
        { 1.0f, 0, "Hz", false, "20000" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.expected);
        ParameterDescriptor d;
        d.mMapping = PotardMappingHolder(20.0f, 20000.0f, Corvell::MappingTools::kMappingLinear, 1.0f);
        d.mMapping.SetPrecision(c.precision);
        d.mUnit = c.unit;
        EXPECT_EQ(FormatParamValueText(d, ParamValue(c.value), c.withUnit), c.expected);
    }
}
