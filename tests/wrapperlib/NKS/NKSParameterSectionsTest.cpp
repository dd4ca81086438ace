// The NKS view of parameter descriptors: the arrangement into groups and sections, the display
// hints, the metadata record made of them, and the text listing.

#include "wrapperlib/src/NKS/NKSParameterSections.h"

#include "wrapperlib/src/Params/InstrumentParamDesc.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/Params/ParameterFlags.h"

#include <gtest/gtest.h>

#include <deque>
#include <sstream>

namespace
{

namespace WL = Corvell::WrapperLib;
namespace v1 = nks::metadata::v1;

/** Descriptors that live as long as the test, with the item lists their table owns. */
class Descriptors
{
public:
    WL::ParameterDescriptor& Add(const std::string& displayName, const std::string& group = "",
                                 const std::string& parent = "")
    {
        WL::ParameterDescriptor& d = mStore.emplace_back();
        d.mName = displayName;
        d.mDisplayName = displayName;
        d.mGroupName = group;
        d.mParentGroupName = parent;
        return d;
    }
    WL::ParameterDescriptor& AddDiscrete(const std::string& name, const std::vector<std::string>& items)
    {
        WL::ParameterDescriptor& d = Add(name);
        d.mDiscrete = true;
        d.AttachNewItemList(mTable).mItems = items;
        return d;
    }
    std::vector<const WL::ParameterDescriptor*> List() const
    {
        std::vector<const WL::ParameterDescriptor*> list;
        for (const auto& d : mStore)
            list.push_back(&d);
        return list;
    }

private:
    WL::InstrumentParamDesc mTable;
    std::deque<WL::ParameterDescriptor> mStore;
};

TEST(StripNamePrefix, KeepsNamesThatWouldBeEmptyOrStartWithADigit)
{
    struct Case
    {
        std::string text;
        std::string prefix;
        std::string expected;
    };
    const Case cases[] = {
        { "Filter Cutoff", "Filter", "Cutoff" },
        { "Filter 2", "Filter", "Filter 2" },
        { "Filter", "Filter", "Filter" },
        { "Filter \t\r\n", "Filter", "Filter \t\r\n" },
        { "Filter  Drive  ", "Filter", "Drive" },
        { "Filt", "Filter", "Filt" },
        { "filter Cutoff", "Filter", "filter Cutoff" },
        { "FilterCutoff", "Filter", "Cutoff" },
        { "Cutoff", "", "Cutoff" },
    };
    for (const Case& c : cases)
    {
        std::string text = c.text;
        WL::StripNamePrefix(text, c.prefix);
        EXPECT_EQ(text, c.expected) << "'" << c.text << "' less '" << c.prefix << "'";
    }
}

TEST(BuildNKSSections, NamesLoseTheirGroupAndSectionPrefixes)
{
    Descriptors d;
    d.Add("Filter Cutoff", "Filter");
    d.Add("Filter 2", "Filter");
    d.Add("FX Reverb Mix", "Reverb", "FX");
    d.Add("FX Delay", "FX Delay", "FX");

    const auto groups = WL::BuildNKSSections(d.List());
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].mName, "Master");
    ASSERT_EQ(groups[0].mSections.size(), 1u);
    EXPECT_EQ(groups[0].mSections[0].mName, "Filter");
    ASSERT_EQ(groups[0].mSections[0].mParameters.size(), 2u);
    EXPECT_EQ(groups[0].mSections[0].mParameters[0].mId, 0);
    EXPECT_EQ(groups[0].mSections[0].mParameters[0].mName, "Cutoff");
    EXPECT_EQ(groups[0].mSections[0].mParameters[1].mName, "Filter 2");

    EXPECT_EQ(groups[1].mName, "FX");
    ASSERT_EQ(groups[1].mSections.size(), 2u);
    EXPECT_EQ(groups[1].mSections[0].mName, "Reverb");
    EXPECT_EQ(groups[1].mSections[0].mParameters[0].mName, "Mix");
    EXPECT_EQ(groups[1].mSections[0].mParameters[0].mId, 2);
    // The section "FX Delay" of group "FX" becomes "Delay"; the name, which the section would
    // empty, loses the group instead.
    EXPECT_EQ(groups[1].mSections[1].mName, "Delay");
    EXPECT_EQ(groups[1].mSections[1].mParameters[0].mName, "Delay");
}

TEST(BuildNKSSections, MasterAndMainGoFirstWhenTheyComeLate)
{
    Descriptors d;
    d.Add("Mix", "Reverb", "FX");
    d.Add("Drive", "Amp");
    d.Add("Volume");
    const auto groups = WL::BuildNKSSections(d.List());
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].mName, "Master");
    EXPECT_EQ(groups[1].mName, "FX");
    ASSERT_EQ(groups[0].mSections.size(), 2u);
    EXPECT_EQ(groups[0].mSections[0].mName, "Main");
    EXPECT_EQ(groups[0].mSections[0].mParameters[0].mId, 2);
    EXPECT_EQ(groups[0].mSections[1].mName, "Amp");
}

TEST(BuildNKSSections, LeavesOutHelpersAndWhatIsNeitherSavedNorInPresets)
{
    Descriptors d;
    d.Add("Saved").mFlags = WL::ParamFlags::kSavedInState;
    d.Add("Preset").mFlags = WL::ParamFlags::kSavedInPreset;
    d.Add("Neither").mFlags = WL::ParamFlags::kMidiAssignable;
    d.Add("Helper").mHostFlags = WL::ParamFlags::kHostMidiCCHelper;
    auto list = d.List();
    list.push_back(nullptr);
    const auto groups = WL::BuildNKSSections(list);
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].mSections.size(), 1u);
    const auto& parameters = groups[0].mSections[0].mParameters;
    ASSERT_EQ(parameters.size(), 2u);
    EXPECT_EQ(parameters[0].mName, "Saved");
    EXPECT_EQ(parameters[1].mName, "Preset");
}

TEST(NKSWaveformValue, MapsItemTextsToTheVocabulary)
{
    const std::pair<const char*, const char*> cases[] = {
        { "Sine", "sine" },        { "Triangle", "triangle" }, { "Saw Up", "saw" },       { "Saw Down", "saw2" },
        { "Sawtooth", "saw3" },    { "Square", "square" },     { "S&H", "S&H" },          { "S & H", "S&H" },
        { "SnH", "S&H" },          { "Random", "Rand" },       { "White Noise", "noise" }, { "Pulse", "default" },
        { "Random Saw", "Rand" },  { "Noise Square", "noise" }, { "Square Saw", "square" },
    };
    for (const auto& [text, expected] : cases)
    {
        const auto value = WL::NKSWaveformValue(text);
        ASSERT_TRUE(value.has_value()) << text;
        EXPECT_EQ(*value, expected) << text;
    }
    EXPECT_FALSE(WL::NKSWaveformValue("Off"));
    EXPECT_FALSE(WL::NKSWaveformValue("ON"));
}

TEST(NKSAttributesOf, TheFirstRuleThatAppliesDecides)
{
    Descriptors d;
    auto& bipolar = d.Add("Pan On/Off");
    bipolar.mMapping.SetRange(-12.0f, 12.0f);
    auto& skewed = d.Add("Offset");
    skewed.mMapping.SetRange(-12.0f, 24.0f);
    d.Add("Chorus On/Off");
    d.AddDiscrete("Mode on/off", { "A", "B", "C" });
    d.AddDiscrete("LFO Wave", { "Sine", "Triangle", "Saw Up", "Saw Down", "Square", "S&H" });
    d.AddDiscrete("LFO Shape", { "Sine", "Triangle", "Saw Up", "Off" });
    d.AddDiscrete("Env Shape", { "Sine", "Square" });
    d.AddDiscrete("Color", { "Sine", "Square", "Saw" });

    const auto list = d.List();
    auto attributes = [&](size_t i) { return WL::NKSAttributesOf(*list[i]); };

    ASSERT_TRUE(attributes(0));
    EXPECT_EQ(attributes(0)->type, 1) << "bipolar even with on/off in its name";
    EXPECT_EQ(attributes(0)->valueCount, 0u);
    EXPECT_FALSE(attributes(1)) << "not symmetric";
    ASSERT_TRUE(attributes(2));
    EXPECT_EQ(attributes(2)->type, 2);
    EXPECT_EQ(attributes(2)->style, 0);
    EXPECT_EQ(attributes(2)->valueCount, 2u);
    EXPECT_EQ(attributes(2)->displayValues, (std::vector<std::string> { "Off", "On" }));
    EXPECT_FALSE(attributes(3)) << "a discrete on/off is no toggle and no waveform";
    ASSERT_TRUE(attributes(4));
    EXPECT_EQ(attributes(4)->type, 3);
    EXPECT_EQ(attributes(4)->style, 6);
    EXPECT_EQ(attributes(4)->valueCount, 6u);
    EXPECT_EQ(attributes(4)->displayValues,
              (std::vector<std::string> { "sine", "triangle", "saw", "saw2", "square", "S&H" }));
    EXPECT_FALSE(attributes(5)) << "an item without a waveform value";
    EXPECT_FALSE(attributes(6)) << "fewer than three items";
    EXPECT_FALSE(attributes(7)) << "neither wave nor shape in its name";
}

TEST(NKSMetadataParameterName, CutsBeforeOnOff)
{
    EXPECT_EQ(WL::NKSMetadataParameterName("Chorus On/Off"), "Chorus");
    EXPECT_EQ(WL::NKSMetadataParameterName("Chorus ON/OFF Amount"), "Chorus");
    EXPECT_EQ(WL::NKSMetadataParameterName("On/Off"), "On/Off");
    EXPECT_EQ(WL::NKSMetadataParameterName("  on/off"), "  on/off");
    EXPECT_EQ(WL::NKSMetadataParameterName("Volume"), "Volume");
}

TEST(BuildNKSMetadata, TheRecordPassesAndEncodes)
{
    Descriptors d;
    d.Add("Volume");
    d.Add("Chorus On/Off", "Mod", "FX");
    d.Add("Chorus On/Off", "Chorus", "FX");
    d.AddDiscrete("LFO Wave", { "Sine", "Square", "Saw" });
    const auto list = d.List();
    const WL::NKSPerformanceAssignments performance { { 0, "Vol" }, { 3, "Wave" } };

    const v1::Metadata record = WL::BuildNKSMetadata(performance, WL::BuildNKSSections(list), list);
    ASSERT_EQ(record.performanceMode.size(), 1u);
    EXPECT_EQ(record.performanceMode[0].name, "Main");
    ASSERT_EQ(record.performanceMode[0].parameters.size(), 2u);
    EXPECT_EQ(record.performanceMode[0].parameters[1].id, 3u);
    EXPECT_EQ(record.performanceMode[0].parameters[1].name, "Wave");
    ASSERT_EQ(record.groups.size(), 2u);
    EXPECT_EQ(record.groups[1].sections[0].parameters[0].name, "Chorus") << "the part before on/off";
    EXPECT_EQ(record.groups[1].sections[1].parameters[0].name, "On/Off")
        << "the section prefix went first: nothing is left before on/off";
    EXPECT_EQ(record.parameterDescriptiveInfo.size(), 3u);
    EXPECT_EQ(record.parameterDescriptiveInfo.at(1).type, 2);
    EXPECT_EQ(record.parameterDescriptiveInfo.at(2).type, 2);
    EXPECT_EQ(record.parameterDescriptiveInfo.at(3).type, 3);

    std::vector<uint8_t> bytes;
    EXPECT_EQ(v1::Write(record, bytes).code, 0);
    EXPECT_FALSE(bytes.empty());
}

TEST(BuildNKSMetadata, AnEmptyPerformancePageIsRefused)
{
    Descriptors d;
    d.Add("Volume");
    const auto list = d.List();
    const v1::Metadata record = WL::BuildNKSMetadata({}, WL::BuildNKSSections(list), list);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(v1::Write(record, bytes).code, v1::kSectionWithoutValidId);
}

TEST(WriteNKSTextFile, ListsPerformanceThenGroups)
{
    const std::vector<WL::NKSGroup> groups {
        { "Master", { { "Main", { { 0, "Volume" } } } } },
        { "FX", { { "Reverb", { { 30, "Mix" } } }, { "Delay", { { 40, "Time" } } } } },
    };
    std::ostringstream out;
    WL::WriteNKSTextFile(out, { { 12, "Brightness" } }, groups);
    EXPECT_EQ(out.str(), "# PERFORMANCE\n"
                         "--- 12 Brightness\n"
                         "# GROUPS\n"
                         "# Master\n"
                         "=== Main\n"
                         "----- 0 Volume\n"
                         "# FX\n"
                         "=== Reverb\n"
                         "----- 30 Mix\n"
                         "=== Delay\n"
                         "----- 40 Time\n");
    EXPECT_EQ(WL::NKSTextFileName("Talvor"), "Talvor_NKS2.txt");
}

} // namespace
