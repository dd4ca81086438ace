/*
 * Pins down how VstParam converts between normalized host values, plain values and text, and what
 * it reports to the host. Discrete parameters convert through a list of item texts, continuous
 * ones through a PotardMappingHolder range, and the fixture's two factory methods build one of
 * each kind. Most tests run a table of inputs through one conversion and name the failing input in
 * the message. The later tests cover the two views a parameter keeps: the cleaned-up ParameterInfo
 * for the host, and the shell's own value and default, which stay as declared.
 */
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/ParameterFlags.h"
#include "wrapperlib/src/Params/ParameterNotifier.h"
#include "wrapperlib/src/Params/VstParam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace Corvell::WrapperLib;
using Corvell::MappingTools::PotardMappingHolder;

namespace
{
// Turns host text into a std::string that gtest can compare and print. It cuts each 16-bit unit
// down to one char, so it suits ASCII only, and it reads until a zero unit, so the buffer must be
// terminated.
std::string Narrow(const Steinberg::Vst::TChar* text)
{
    std::string out;
    for (int i = 0; text[i] != 0; ++i)
        out += static_cast<char>(text[i]);
    return out;
}

// Owns the notifier and item lists that the parameters are built with. Parameters made in a test
// body are locals and die before the fixture does, so these pointers stay valid for their whole
// life.
struct VstParamFixture : ::testing::Test
{
    // The items are passed by pointer, and null means a discrete parameter without any items. The
    // mapping holder is a default one, as the conversions tested here follow from the item count.
    VstParam MakeDiscrete(const std::vector<std::string>* items, float defaultValue = 0.0f)
    {
        return VstParam(MakeVstParamId(0, 3), true, "Mode", "", defaultValue, ParamFlags::kHostCanAutomate, items,
                        PotardMappingHolder(), &notifier);
    }
    // Maps lo..hi linearly onto 0..1. The default is the normalized value 0.5, whatever the range.
    VstParam MakeContinuous(float lo, float hi, const std::string& unit = "")
    {
        return VstParam(MakeVstParamId(0, 4), false, "Cutoff", unit, 0.5f, ParamFlags::kHostCanAutomate, nullptr,
                        PotardMappingHolder(lo, hi, Corvell::MappingTools::kMappingLinear, 1.0f), &notifier);
    }

    ParameterNotifier notifier;
    // VstParam keeps the address of its list rather than a copy, as the copy test checks, so a
    // list has to outlive the parameters using it.
    std::vector<std::string> fourItems { "A", "B", "C", "D" };
    std::vector<std::string> oneItem { "Only" };
    std::vector<std::string> offOn { "Off", "On" };
};
} // namespace

TEST_F(VstParamFixture, DiscreteToPlainTruncatesAndClampsTheStep)
{
    const VstParam param = MakeDiscrete(&fourItems);
    // Each of the four items gets an equal quarter: 0.24 x 4 = 0.96 truncates to step 0, and 0.25
    // x 4 = 1 starts step 1. 1.0 x 4 = 4 would be past the end, so it is held at step 3.
    const struct
    {
        double normalized;
        double plain;
    } cases[] = { { 0.0, 0 }, { 0.24, 0 }, { 0.25, 1 }, { 0.99, 3 }, { 1.0, 3 }, { 1.7, 3 }, { -0.2, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(param.toPlain(c.normalized), c.plain) << c.normalized;
}

TEST_F(VstParamFixture, DiscreteToNormalizedDividesByTheLastStep)
{
    const VstParam param = MakeDiscrete(&fourItems);
    // The divisor is 3, the last step, not the item count, so that the last item lands on exactly
    // 1.0. A fraction is dropped first: 2.9 becomes step 2 and gives 2/3. Going back, 1/3 x 4 =
    // 1.33 yields step 1 again, so steps survive a round trip.
    const struct
    {
        double plain;
        double normalized;
    } cases[] = { { 0, 0.0 }, { 1, 1.0 / 3 }, { 2, 2.0 / 3 }, { 3, 1.0 }, { 2.9, 2.0 / 3 } };
    for (const auto& c : cases)
        EXPECT_NEAR(param.toNormalized(c.plain), c.normalized, 1e-6) << c.plain;
}

// With one item the last step is 0, so dividing by it has to be avoided; with no list there is
// nothing to index. Both cases answer 0 in both directions.
TEST_F(VstParamFixture, DiscreteWithOneOrNoItemGivesZero)
{
    const VstParam single = MakeDiscrete(&oneItem);
    const VstParam none = MakeDiscrete(nullptr);
    for (const double v : { 0.0, 0.5, 1.0, 3.0 })
    {
        EXPECT_EQ(single.toNormalized(v), 0.0);
        EXPECT_EQ(single.toPlain(v), 0.0);
        EXPECT_EQ(none.toPlain(v), 0.0);
        EXPECT_EQ(none.toNormalized(v), 0.0);
    }
    Steinberg::Vst::String128 text;
    // Filled beforehand so that the empty result proves toString wrote a terminator rather than
    // leaving the buffer alone.
    text[0] = u'x';
    none.toString(0.7, text);
    EXPECT_EQ(Narrow(text), "");
    // stepCount is the number of the last step: 0 without items, 3 for four items.
    EXPECT_EQ(none.getInfo().stepCount, 0);
    EXPECT_EQ(MakeDiscrete(&fourItems).getInfo().stepCount, 3);
}

TEST_F(VstParamFixture, ContinuousToStringPicksPrecisionFromMagnitude)
{
    const VstParam param = MakeContinuous(-1.0f, 199.0f);
    // Decimals shrink as the magnitude grows: none from 100, one from 10, two from 1, three below,
    // judged without the sign (-0.5 gives "-0.500"). The choice is made before rounding, so 99.99
    // still gets one decimal and prints as "100.0", not "100".
    const struct
    {
        float plain;
        const char* text;
    } cases[] = {
        { 150.4f, "150" }, { 12.345f, "12.3" }, { 1.5f, "1.50" }, { 0.1234f, "0.123" }, { -0.5f, "-0.500" },
        { 99.99f, "100.0" },
    };
    for (const auto& c : cases)
    {
        Steinberg::Vst::String128 text;
        // toString takes a normalized value, so the plain one is mapped first: 150.4 in -1..199
        // becomes 151.4 / 200 = 0.757.
        param.toString(param.toNormalized(c.plain), text);
        EXPECT_EQ(Narrow(text), c.text) << c.plain;
    }
    param.toString(0.5, nullptr); // a null buffer is ignored
}

TEST_F(VstParamFixture, DiscreteToStringShowsTheItemText)
{
    const VstParam param = MakeDiscrete(&fourItems);
    Steinberg::Vst::String128 text;
    // 0.6 x 4 = 2.4, which truncates to step 2, the third item.
    param.toString(0.6, text);
    EXPECT_EQ(Narrow(text), "C");
}

// Text is matched against whole items, case included, and otherwise read as a step number. With
// three items the last step is 2, so "1" gives 1/2 = 0.5, while "3" and "-1" are refused instead
// of clamped.
TEST_F(VstParamFixture, DiscreteFromStringAcceptsItemsAndStepNumbers)
{
    std::vector<std::string> items { "Off", "On", "\xC3\xA9t\xC3\xA9" };
    const VstParam param = MakeDiscrete(&items);
    const struct
    {
        std::u16string text;
        bool accepted;
        double normalized;
    } cases[] = {
        { u"On", true, 0.5 }, { u"Off", true, 0.0 }, { u"1", true, 0.5 }, { u"2", true, 1.0 },
        { u"3", false, 0 },   { u"-1", false, 0 },   { u"on", false, 0 }, { u"", false, 0 },
        { u"\u00E9t\u00E9", false, 0 }, // bytes of 0x80 and above never match by text
        { u"Onx", false, 0 },
    };
    for (const auto& c : cases)
    {
        double out = -1.0;
        EXPECT_EQ(param.fromString(reinterpret_cast<const Steinberg::Vst::TChar*>(c.text.c_str()), out), c.accepted)
            << std::string(c.text.begin(), c.text.end());
        // The output is compared only on success; what a refused text leaves in it is not part of
        // this test.
        if (c.accepted)
        {
            EXPECT_DOUBLE_EQ(out, c.normalized);
        }
    }
    double out = 0;
    EXPECT_FALSE(param.fromString(nullptr, out));
}

// With two items the last step is 1, so "1" gives 1/1 = 1.0 and "2" is already out of range.
TEST_F(VstParamFixture, TwoItemFromStringOutOfRangeIsRefused)
{
    const VstParam param = MakeDiscrete(&offOn);
    double out = -1;
    EXPECT_FALSE(param.fromString(reinterpret_cast<const Steinberg::Vst::TChar*>(u"2"), out));
    EXPECT_TRUE(param.fromString(reinterpret_cast<const Steinberg::Vst::TChar*>(u"1"), out));
    EXPECT_EQ(out, 1.0);
}

TEST_F(VstParamFixture, ContinuousFromStringScansTheNumber)
{
    const VstParam param = MakeContinuous(0.0f, 100.0f);
    // A comma counts as the decimal separator, so "12,5" is 12.5 / 100 = 0.125. Leading words are
    // skipped until a number is found, and text without a number is refused.
    const struct
    {
        std::u16string text;
        bool accepted;
        double normalized;
    } cases[] = { { u"25", true, 0.25 }, { u"12,5", true, 0.125 }, { u"abc 50", true, 0.5 }, { u"x", false, 0 } };
    for (const auto& c : cases)
    {
        double out = -1;
        EXPECT_EQ(param.fromString(reinterpret_cast<const Steinberg::Vst::TChar*>(c.text.c_str()), out), c.accepted);
        if (c.accepted)
        {
            EXPECT_NEAR(out, c.normalized, 1e-5);
        }
    }
}

// The host gets the part of the unit before the hyphen, while GetUnit returns the full text.
// "s-msx" shows that the cut does not depend on a known pair of units.
TEST(VstParamUnits, HostSeesTheShortUnit)
{
    const struct
    {
        const char* unit;
        const char* host;
    } cases[] = { { "s-ms", "s" }, { "ms-s", "ms" }, { "ms", "ms" }, { "Hz", "Hz" }, { "s-msx", "s" }, { "", "" } };
    ParameterNotifier notifier;
    for (const auto& c : cases)
    {
        const VstParam param(1, false, "P", c.unit, 0.0f, 0, nullptr, PotardMappingHolder(), &notifier);
        EXPECT_EQ(Narrow(param.getInfo().units), c.host) << c.unit;
        EXPECT_EQ(param.GetUnit(), c.unit);
    }
}

TEST_F(VstParamFixture, ConstructionFillsTheHostInfo)
{
    ParameterNotifier localNotifier;
    // Longer than a String128, which holds 127 characters and the terminator, so both titles must
    // be cut.
    const std::string longName(200, 'n');
    const VstParam param(MakeVstParamId(0, 9), false, longName, "dB", 1.5f, 0x8001, nullptr, PotardMappingHolder(),
                         &localNotifier);
    EXPECT_EQ(param.getInfo().id, 9u);
    EXPECT_EQ(Narrow(param.getInfo().title).size(), 127u);
    EXPECT_EQ(Narrow(param.getInfo().shortTitle).size(), 127u);
    EXPECT_EQ(param.getInfo().flags, 0x8001);
    EXPECT_EQ(param.getInfo().defaultNormalizedValue, 1.0); // what the host reads, clamped
    EXPECT_EQ(param.getNormalized(), 1.0); // clamped
    EXPECT_EQ(param.GetValue(), ParamValue(1.5f));
    EXPECT_EQ(param.GetDefaultValue(), 1.5f);
    EXPECT_EQ(param.getPrecision(), 4);
}

TEST_F(VstParamFixture, HostInfoKeepsOnlyVst3FlagsAndUnitRangeDefaults)
{
    // Shell flags without a host counterpart are dropped, and the default is brought into 0..1 for
    // the host: -1 becomes 0, and so does NaN.
    const struct
    {
        const char* name;
        uint32_t hostFlags;
        float defaultValue;
        Steinberg::int32 hostSeesFlags;
        double hostSeesDefault;
    } cases[] = {
        { "MIDI controller helper", ParamFlags::kHostMidiCCHelper, -1.0f, 0, 0.0 },
        { "meter value", ParamFlags::kHostMeterValue, 0.0f, Steinberg::Vst::ParameterInfo::kIsReadOnly, 0.0 },
        { "bypass", ParamFlags::kHostBypass | ParamFlags::kHostCanAutomate, 0.0f, 0x10001, 0.0 },
        { "program change", ParamFlags::kHostProgramChange, 0.25f, 0x8000, 0.25 },
        { "not a number", ParamFlags::kHostCanAutomate, std::numeric_limits<float>::quiet_NaN(), 1, 0.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const VstParam param(MakeVstParamId(0, 5), false, "P", "", c.defaultValue, c.hostFlags, nullptr,
                             PotardMappingHolder(), &notifier);
        EXPECT_EQ(param.getInfo().flags, c.hostSeesFlags);
        EXPECT_EQ(param.getInfo().defaultNormalizedValue, c.hostSeesDefault);
        // The shell's own value and default stay as declared: −1 is a helper's "no value".
        if (!std::isnan(c.defaultValue))
        {
            EXPECT_EQ(param.GetDefaultValue(), c.defaultValue);
            EXPECT_EQ(param.GetValue(), ParamValue(c.defaultValue));
        }
    }
}

TEST_F(VstParamFixture, HostValuesOutsideTheRangeConvertWithinIt)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const VstParam discrete = MakeDiscrete(&fourItems);
    const VstParam continuous = MakeContinuous(-10.0f, 10.0f);
    // Out-of-range plain values clamp to the nearest end and NaN goes to the low end. In -10..10,
    // -5 gives 5 / 20 = 0.25 and 7 gives 17 / 20 = 0.85, while the discrete parameter clamps 7 to
    // step 3, hence 1.0. Converting 1e30 or NaN to an integer is undefined in C++, so the clamp
    // has to come before any such cast.
    const struct
    {
        double plain;
        double discreteNormalized;
        double continuousNormalized;
    } toNormalized[] = {
        { -5.0, 0.0, 0.25 }, { 7.0, 1.0, 0.85 }, { 1.0e30, 1.0, 1.0 }, { -1.0e30, 0.0, 0.0 }, { nan, 0.0, 0.0 },
        { 100.0, 1.0, 1.0 },
    };
    for (const auto& c : toNormalized)
    {
        EXPECT_NEAR(discrete.toNormalized(c.plain), c.discreteNormalized, 1e-6) << c.plain;
        EXPECT_NEAR(continuous.toNormalized(c.plain), c.continuousNormalized, 1e-6) << c.plain;
    }
    const struct
    {
        double normalized;
        double discretePlain;
        double continuousPlain;
    } toPlain[] = { { nan, 0, -10.0 }, { -3.0, 0, -10.0 }, { 4.0, 3, 10.0 }, { 1.0e300, 3, 10.0 } };
    for (const auto& c : toPlain)
    {
        EXPECT_EQ(discrete.toPlain(c.normalized), c.discretePlain) << c.normalized;
        EXPECT_NEAR(continuous.toPlain(c.normalized), c.continuousPlain, 1e-5) << c.normalized;
    }
}

TEST_F(VstParamFixture, SetNameWithEmptyTextGivesUndefined)
{
    VstParam param = MakeDiscrete(&fourItems);
    param.SetName("");
    EXPECT_EQ(param.GetName(), "Undefined");
    EXPECT_EQ(Narrow(param.getInfo().title), "Undefined");
    param.SetName("Shape");
    EXPECT_EQ(Narrow(param.getInfo().shortTitle), "Shape");
}

// Values from the host or a restored state are stored untouched, even outside 0..1; those from the
// shell or the engine are clamped.
TEST_F(VstParamFixture, ApplyValueClampsOnlyForShellSources)
{
    const struct
    {
        uint32_t source;
        float value;
        double stored;
    } cases[] = {
        { ChangeSource::kHost, 1.2f, 1.2f },
        { ChangeSource::kStateRestore, -0.5f, -0.5f },
        { ChangeSource::kShell, 1.2f, 1.0 },
        { ChangeSource::kEngineOutput, -3.0f, 0.0 },
    };
    for (const auto& c : cases)
    {
        // A new parameter for each row, so no value carries over from the row before.
        VstParam param = MakeContinuous(0.0f, 1.0f);
        param.ApplyValue(ParamValue(c.value), c.source);
        EXPECT_DOUBLE_EQ(param.getNormalized(), c.stored) << c.source;
    }
    VstParam param = MakeContinuous(0.0f, 1.0f);
    // A byte value has no number to offer. The result is 0.0 and not the default of 0.5, so
    // applying it does replace the old value.
    const uint8_t bytes[3] = { 1, 2, 3 };
    param.ApplyValue(ParamValue(bytes, 3), ChangeSource::kShell);
    EXPECT_EQ(param.getNormalized(), 0.0);
}

TEST_F(VstParamFixture, CopyKeepsValueMappingAndSharedItems)
{
    VstParam param = MakeDiscrete(&fourItems);
    // 0.75 is exact in float, which lets the copy be compared with EXPECT_EQ. The changed mark is
    // copied along with the value.
    param.SetValueAndNotify(ParamValue(0.75f), ChangeSource::kShell, false);
    const VstParam copy(param);
    EXPECT_EQ(copy.GetValue(), ParamValue(0.75f));
    EXPECT_EQ(&copy.GetItemTexts(), &fourItems);
    EXPECT_EQ(copy.getNormalized(), 0.75);
    EXPECT_TRUE(copy.HasChanged());
}
