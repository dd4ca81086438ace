// The product's preset converter on presets of older versions: the values split at 1.5.0,
// the release mode taken out of the sample names, and presets it must leave alone.

#include "tests/talvor/controller/ControllerTestSupport.h"

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "talvor/src/controller/TalvorController.h"
#include "talvor/src/controller/TalvorPresetConverter.h"
#include "tests/support/LogCapture.h"
#include "wrapperlib/src/Params/InstrumentParamDesc.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Samples/ISamplesManager.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using Corvell::TalvorPresetConverter;
using Corvell::JuceCorvellLib::ISamplesManager;
using Corvell::JuceCorvellLib::PresetData;
using Corvell::JuceCorvellLib::PresetDataId;
using Corvell::WrapperLib::InstrumentParamDesc;
using Corvell::WrapperLib::InstrumentParamDescProxy;
using Corvell::WrapperLib::ParameterDescriptor;
using Corvell::WrapperLib::PresetConversionContext;

namespace
{

// Builds the text a preset stores for a sample entry. The zero state and folder slot 3 are checked
// again after a rewrite in RewrittenSampleKeepsItsOtherFields, so change them in both places.
std::string SampleEntry(const std::string& name)
{
    ISamplesManager::AudioSample sample;
    sample.SetPath(name);
    sample.mState = 0;
    sample.mFolderSlot = 3;
    return ISamplesManager::SerializeSamples(sample);
}

// Reads only the name back out of an entry, so comparisons made through it ignore the other sample
// fields.
std::string SampleName(const std::string& entry)
{
    return ISamplesManager::DeserializeSamples(entry).GetPathText();
}

// Gives the converter a small descriptor table in which gaps matter. There is no descriptor for
// LayerB_Filter_PanLink, Tremolo_OnA or MultiSample2_ReleaseMode, and the tests rely on values
// being written for those names all the same.
class TalvorPresetConverterTest : public ::testing::Test
{
protected:
    TalvorPresetConverterTest()
    {
        // Stored descriptors are handed out by reference: they must never move.
        mDescriptors.mVstParamDescriptors.reserve(16);
        // 0.6 differs from the 0.0 default of Vibrato_OnA1, so a test can tell whose default ended
        // up in the split values.
        AddDescriptor("Vibrato_OnA", 0.6f);
        AddDescriptor("Vibrato_OnA1", 0.0f);
        AddDescriptor("LayerA_Filter_PanLink", 0.0f);
        AddDescriptor("MultiSample1_ReleaseMode", 0.5f);
    }

    // Uses the list's size before the insertion as the new descriptor's index, which gives 0 to 3
    // for the four above. Adding more than the 16 reserved would reallocate the list and move the
    // stored descriptors.
    void AddDescriptor(const std::string& name, float defaultValue)
    {
        ParameterDescriptor descriptor;
        descriptor.mName = name;
        descriptor.mDefaultValue = Corvell::WrapperLib::ParamValue(defaultValue);
        mDescriptors.AddDescriptor(mDescriptors.mVstParamDescriptors, descriptor,
                                   static_cast<int32_t>(mDescriptors.mVstParamDescriptors.size()));
    }

    // Takes the values by copy and moves them in, so the shared constant maps below stay unchanged
    // however often they are passed.
    static PresetData MakePreset(uint32_t key, const std::string& version, std::map<std::string, float> values = {})
    {
        PresetData preset;
        preset.mId.mInstrumentKey = key;
        preset.mId.mInstrumentVersion = version;
        preset.mParameters = std::move(values);
        return preset;
    }

    // Converts the preset in place and tells whether it was converted. Part 0 is the preset itself
    // under its own key and version; part 1 is the first entry of mChildren, under the prefix
    // _Slot1_.
    bool Convert(PresetData& preset, uint32_t part = 0)
    {
        PresetConversionContext context(mProxy, &mDescriptors, preset, part);
        return TalvorPresetConverter::GetInstance().Convert(context);
    }

    InstrumentParamDescProxy mProxy;
    InstrumentParamDesc mDescriptors;
};

// Layers A and B hold different numbers for each setting, so a value copied from the wrong layer
// shows up in the comparison.
const std::map<std::string, float> kOldLayerValues {
    { "Vibrato_OnA", 0.25f }, { "Vibrato_OnB", 0.75f }, { "Tremolo_OnA", 1.0f },
    { "Tremolo_OnB", 0.0f }, { "LayerA_Filter_Pan", 0.3f }, { "LayerB_Filter_Pan", 0.7f },
};

const std::map<std::string, float> kSplitLayerValues {
    { "Vibrato_OnA", 0.25f }, { "Vibrato_OnB", 0.75f }, { "Tremolo_OnA", 1.0f }, { "Tremolo_OnB", 0.0f },
    { "LayerA_Filter_Pan", 0.3f }, { "LayerB_Filter_Pan", 0.7f },
    { "Vibrato_OnA1", 0.25f }, { "Vibrato_OnA2", 0.25f }, { "Vibrato_OnB1", 0.75f }, { "Vibrato_OnB2", 0.75f },
    { "Tremolo_OnA1", 1.0f }, { "Tremolo_OnA2", 1.0f }, { "Tremolo_OnB1", 0.0f }, { "Tremolo_OnB2", 0.0f },
    { "LayerA_Filter_PanLink", 1.0f }, { "LayerA_Filter_Part1Pan", 0.3f }, { "LayerA_Filter_Part2Pan", 0.3f },
    { "LayerB_Filter_PanLink", 1.0f }, { "LayerB_Filter_Part1Pan", 0.7f }, { "LayerB_Filter_Part2Pan", 0.7f },
};

// One instrument key and stored version, with the outcome expected for them.
struct VersionCase
{
    uint32_t mKey;
    std::string mVersion;
    // Serves twice: as the expected result of Convert and as the choice between the split and the
    // untouched map.
    bool mConverted;
};

TEST_F(TalvorPresetConverterTest, SplitsLayerValuesOfOlderPresetsOfItsInstruments)
{
    // Versions compare number by number and not as text: 1.10.0 is newer than 1.5.0 because 10 is
    // above 5, although it sorts first as a string. 1.4.99 is still older, 1.5 equals 1.5.0, and
    // an empty version counts as older than all of them. The key is tested as well: 81, 60, 1 and
    // 0 stay unconverted even with an old or empty version.
    const std::vector<VersionCase> cases {
        { 82, "", true },         { 82, "0.9", true },     { 82, "1.4.9", true },  { 82, "1.4.99", true },
        { 82, "1.5.0", false },   { 82, "1.5", false },    { 82, "1.5.1", false }, { 82, "1.10.0", false },
        { 82, "2.0.0", false },   { 82, "1.7.1.5024", false },
        { 77, "1.0.0", true },    { 78, "1.4", true },     { 77, "1.5.0", false },
        { 81, "1.0.0", false },   { 0, "", false },        { 60, "1.0.0", false }, { 1, "", false },
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE("key " + std::to_string(testCase.mKey) + " version '" + testCase.mVersion + "'");
        // Each row needs a fresh preset, because a conversion changes the one it is given.
        PresetData preset = MakePreset(testCase.mKey, testCase.mVersion, kOldLayerValues);
        EXPECT_EQ(Convert(preset), testCase.mConverted);
        EXPECT_EQ(preset.mParameters, testCase.mConverted ? kSplitLayerValues : kOldLayerValues);
        // Without sample entries the release mode step must not create any.
        EXPECT_TRUE(preset.mStringParameters.empty());
    }
}

TEST_F(TalvorPresetConverterTest, CurrentPresetIsLeftExactlyAsItWas)
{
    PresetData preset = MakePreset(82, "1.5.0", kOldLayerValues);
    // The name carries a release text on purpose: if the release step ran on a current preset,
    // this entry would change.
    preset.SetStringParameter("MultiSample1_PresetFileObject", SampleEntry("Grand (Natural Release)"));
    const PresetData before = preset;
    EXPECT_FALSE(Convert(preset));
    EXPECT_FALSE(preset.DiffersFrom(before));
    EXPECT_EQ(preset.mStringParameters, before.mStringParameters);
}

// A value missing from the preset is replaced by the descriptor's default if the instrument has
// such a descriptor; with neither, no copies are written.
TEST_F(TalvorPresetConverterTest, MissingValuesTakeTheDescriptorDefaultOrAreSkipped)
{
    // Tremolo_OnA has no descriptor, which does not matter here because its stored value is enough
    // for the copies.
    PresetData preset = MakePreset(82, "1.2.0", { { "Tremolo_OnA", 0.4f } });
    EXPECT_TRUE(Convert(preset));
    // Vibrato_OnA itself is absent: the default goes to the copies only and is not written back
    // under the old name. Vibrato_OnB and the filter pans have neither a value nor a descriptor,
    // so nothing appears for them except the links.
    const std::map<std::string, float> expected {
        // No stored Vibrato_OnA: the descriptor's default goes to both copies.
        { "Vibrato_OnA1", 0.6f }, { "Vibrato_OnA2", 0.6f },
        { "Tremolo_OnA", 0.4f }, { "Tremolo_OnA1", 0.4f }, { "Tremolo_OnA2", 0.4f },
        // The link is set whether or not the instrument knows it.
        { "LayerA_Filter_PanLink", 1.0f }, { "LayerB_Filter_PanLink", 1.0f },
    };
    EXPECT_EQ(preset.mParameters, expected);
}

// A child's own key and version decide about its part, and its values are read and written under
// the slot prefix.
TEST_F(TalvorPresetConverterTest, PartOfAContainerPresetIsConvertedUnderItsPrefix)
{
    // The same name is stored with and without the prefix at different values, so reading the
    // wrong one would give 0.9 instead of 0.2.
    PresetData preset = MakePreset(60, "3.0.0", { { "_Slot1_Vibrato_OnA", 0.2f }, { "Vibrato_OnA", 0.9f } });
    PresetDataId child;
    child.mInstrumentKey = 82;
    child.mInstrumentVersion = "1.3.0";
    preset.mChildren = { child };
    preset.SetStringParameter("_Slot1_MultiSample1_PresetFileObject", SampleEntry("Upright (Natural Release)"));

    // Part 0 is judged by the container's key 60, which is not an instrument this converter
    // handles.
    EXPECT_FALSE(Convert(preset, 0));
    EXPECT_TRUE(Convert(preset, 1));
    EXPECT_FLOAT_EQ(preset.mParameters.at("_Slot1_Vibrato_OnA1"), 0.2f);
    EXPECT_FLOAT_EQ(preset.mParameters.at("_Slot1_MultiSample1_ReleaseMode"), 1.0f);
    // Converting part 1 must not split the container's own value of the same name.
    EXPECT_EQ(preset.mParameters.count("Vibrato_OnA1"), 0u);
    EXPECT_EQ(SampleName(preset.mStringParameters.at("_Slot1_MultiSample1_PresetFileObject")), "Upright");
    // A part the preset has no child for is not converted.
    EXPECT_FALSE(Convert(preset, 2));
}

// Sample names before and after a conversion, with the release mode expected for each of the two
// multi-samples.
struct ReleaseCase
{
    const char* mTitle;
    std::map<std::string, std::string> mSampleNames; // data entry -> sample name
    std::map<std::string, std::string> mExpectedNames;
    // An empty optional means that no release mode value may exist at all, which is different from
    // a stored 0.0.
    std::optional<float> mReleaseMode1;
    std::optional<float> mReleaseMode2;
};

// The release text in a multi-sample's name becomes a parameter: natural gives 1.0, synthetic
// gives 0.0, and without either text no parameter is written.
TEST_F(TalvorPresetConverterTest, ReleaseModeIsTakenOutOfTheSampleNames)
{
    // For "Grand (Synthetic Release)" the name becomes "Grand", the mode 0.0, and "Close no rel
    // samples" on its microphone becomes "Close"; a natural sample leaves the microphone name
    // alone. Repeated synthetic texts all go, but if both kinds occur, natural wins and only its
    // text is removed. Where several entries match one multi-sample, only the first in name order
    // is rewritten, so the B_ entry keeps its text.
    const std::vector<ReleaseCase> cases {
        { "natural",
          { { "MultiSample1_PresetFileObject", "Grand (Natural Release)" },
            { "MultiSample1_Mic1_FileObject", "Close no rel samples" } },
          { { "MultiSample1_PresetFileObject", "Grand" }, { "MultiSample1_Mic1_FileObject", "Close no rel samples" } },
          1.0f, std::nullopt },
        { "synthetic with its microphone sample",
          { { "MultiSample1_PresetFileObject", "Grand (Synthetic Release)" },
            { "MultiSample1_Mic1_FileObject", "Close no rel samples" } },
          { { "MultiSample1_PresetFileObject", "Grand" }, { "MultiSample1_Mic1_FileObject", "Close" } },
          0.0f, std::nullopt },
        { "synthetic without a microphone sample",
          { { "MultiSample2_PresetFileObject", "Soft (Synthetic Release) (Synthetic Release)" } },
          { { "MultiSample2_PresetFileObject", "Soft" } }, std::nullopt, 0.0f },
        { "both texts count as natural",
          { { "MultiSample1_PresetFileObject", "A (Synthetic Release) (Natural Release)" } },
          { { "MultiSample1_PresetFileObject", "A (Synthetic Release)" } }, 1.0f, std::nullopt },
        { "neither text",
          { { "MultiSample1_PresetFileObject", "Plain" }, { "MultiSample2_PresetFileObject", "Other" } },
          { { "MultiSample1_PresetFileObject", "Plain" }, { "MultiSample2_PresetFileObject", "Other" } },
          std::nullopt, std::nullopt },
        { "first entry in name order",
          { { "A_MultiSample1_PresetFileObject", "First (Natural Release)" },
            { "B_MultiSample1_PresetFileObject", "Second (Synthetic Release)" } },
          { { "A_MultiSample1_PresetFileObject", "First" },
            { "B_MultiSample1_PresetFileObject", "Second (Synthetic Release)" } },
          1.0f, std::nullopt },
        { "both multi-samples",
          { { "MultiSample1_PresetFileObject", "One (Natural Release)" },
            { "MultiSample2_PresetFileObject", "Two (Synthetic Release)" },
            { "MultiSample2_Mic1_FileObject", "Room no rel samples" } },
          { { "MultiSample1_PresetFileObject", "One" }, { "MultiSample2_PresetFileObject", "Two" },
            { "MultiSample2_Mic1_FileObject", "Room" } },
          1.0f, 0.0f },
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.mTitle);
        // The version is old enough to convert and there are no stored values, so a release mode
        // found later can only come from the sample names.
        PresetData preset = MakePreset(82, "1.4.0");
        for (const auto& [entry, name] : testCase.mSampleNames)
            preset.SetStringParameter(entry, SampleEntry(name));

        // This holds for the row with neither text too: the layer step still runs, so the result
        // does not tell whether a name was rewritten.
        EXPECT_TRUE(Convert(preset));

        for (const auto& [entry, name] : testCase.mExpectedNames)
            EXPECT_EQ(SampleName(preset.mStringParameters.at(entry)), name) << entry;
        // Keeps a missing parameter apart from a stored 0.0, which is the valid result for
        // synthetic.
        const auto releaseMode = [&](const char* name) -> std::optional<float> {
            const auto found = preset.mParameters.find(name);
            return found == preset.mParameters.end() ? std::nullopt : std::optional<float>(found->second);
        };
        EXPECT_EQ(releaseMode("MultiSample1_ReleaseMode"), testCase.mReleaseMode1);
        EXPECT_EQ(releaseMode("MultiSample2_ReleaseMode"), testCase.mReleaseMode2);
    }
}

// The rewrite must go through the whole sample record, changing the name and its length and
// nothing else.
TEST_F(TalvorPresetConverterTest, RewrittenSampleKeepsItsOtherFields)
{
    PresetData preset = MakePreset(82, "1.0.0");
    preset.SetStringParameter("MultiSample1_PresetFileObject", SampleEntry("Grand (Natural Release)"));
    EXPECT_TRUE(Convert(preset));
    const auto sample = ISamplesManager::DeserializeSamples(preset.mStringParameters.at("MultiSample1_PresetFileObject"));
    EXPECT_EQ(sample.GetPathText(), "Grand");
    // The stored length has to follow the shortened name: "Grand" has 5 characters.
    EXPECT_EQ(sample.mPathLength, 5u);
    EXPECT_EQ(sample.mState, 0);
    EXPECT_EQ(sample.mFolderSlot, 3);
}

// Keys 77 and 78 share the layer split with 82 but not the release step.
TEST_F(TalvorPresetConverterTest, OtherInstrumentsNeverGetTheReleaseModeConversion)
{
    for (const uint32_t key : { 77u, 78u })
    {
        PresetData preset = MakePreset(key, "1.0.0");
        const std::string entry = SampleEntry("Grand (Natural Release)");
        preset.SetStringParameter("MultiSample1_PresetFileObject", entry);
        // The true result comes from the layer split alone, as the next two checks show.
        EXPECT_TRUE(Convert(preset));
        // Compares the raw serialized entry, so a rewrite that changed any byte would be noticed
        // even if the name stayed.
        EXPECT_EQ(preset.mStringParameters.at("MultiSample1_PresetFileObject"), entry);
        EXPECT_EQ(preset.mParameters.count("MultiSample1_ReleaseMode"), 0u);
    }
}

// An entry that cannot be deserialized is logged and kept byte for byte, and the rest of the
// conversion goes on.
TEST_F(TalvorPresetConverterTest, UnreadableSampleEntryIsLeftAsItWas)
{
    KeystrandTest::LogCapture log;
    // Capturing has to start before Convert, which is where the error line is written.
    log.Start({ "parameters error" });
    PresetData preset = MakePreset(82, "1.0.0");
    const std::string garbage = "not a sample record";
    preset.SetStringParameter("MultiSample1_PresetFileObject", garbage);
    // The length is passed explicitly because a string built from the bare literal would end at
    // its first zero byte and be empty.
    preset.SetStringParameter("MultiSample1_Mic1_FileObject", std::string("\0\0", 2));
    EXPECT_TRUE(Convert(preset));
    EXPECT_EQ(preset.mStringParameters.at("MultiSample1_PresetFileObject"), garbage);
    EXPECT_EQ(preset.mStringParameters.at("MultiSample1_Mic1_FileObject"), std::string("\0\0", 2));
    // Without a readable name there is no release text, so no mode may be guessed.
    EXPECT_EQ(preset.mParameters.count("MultiSample1_ReleaseMode"), 0u);
    EXPECT_TRUE(log.HasLine("parameters", "error", "Unable to deserialize audio sample")) << log.AllLines();

    // A readable synthetic sample still converts beside an unreadable microphone entry.
    PresetData synthetic = MakePreset(82, "1.0.0");
    synthetic.SetStringParameter("MultiSample1_PresetFileObject", SampleEntry("Grand (Synthetic Release)"));
    synthetic.SetStringParameter("MultiSample1_Mic1_FileObject", garbage);
    EXPECT_TRUE(Convert(synthetic));
    EXPECT_EQ(SampleName(synthetic.mStringParameters.at("MultiSample1_PresetFileObject")), "Grand");
    // The microphone entry would have been rewritten for a synthetic sample, but being unreadable
    // it stays as it is.
    EXPECT_EQ(synthetic.mStringParameters.at("MultiSample1_Mic1_FileObject"), garbage);
    EXPECT_FLOAT_EQ(synthetic.mParameters.at("MultiSample1_ReleaseMode"), 0.0f);
    log.Stop();
}

TEST_F(TalvorPresetConverterTest, SampleNameFillingTheWholeFieldIsConverted)
{
    PresetData preset = MakePreset(82, "1.0.0");
    // The suffix has 18 characters, so the stem gets 237 and the full name comes to exactly 255.
    const std::string stem(255 - std::string(" (Natural Release)").size(), 'x');
    preset.SetStringParameter("MultiSample1_PresetFileObject", SampleEntry(stem + " (Natural Release)"));
    EXPECT_TRUE(Convert(preset));
    const auto sample = ISamplesManager::DeserializeSamples(preset.mStringParameters.at("MultiSample1_PresetFileObject"));
    EXPECT_EQ(sample.GetPathText(), stem);
    // The length must drop from 255 to 237 along with the text.
    EXPECT_EQ(sample.mPathLength, stem.size());
    EXPECT_FLOAT_EQ(preset.mParameters.at("MultiSample1_ReleaseMode"), 1.0f);
}

// Runs without the fixture because it needs a real controller, whose converter must be the shared
// instance and not a copy.
TEST(TalvorPresetConverterInstance, ControllerHandsOutTheProcessWideConverter)
{
    // The resources have to be in place before the controller instance is created.
    KeystrandTest::SetUpControllerResources();
    KeystrandTest::ControllerInstance instance;
    // The cast gives null if the controller does not implement the interface, so the assertion has
    // to stop the test before the pointer is used.
    const auto* modifier = dynamic_cast<Corvell::WrapperLib::IParametersModifier*>(instance.mController);
    ASSERT_NE(modifier, nullptr);
    EXPECT_EQ(modifier->GetPresetConverter(), &TalvorPresetConverter::GetInstance());
    EXPECT_EQ(&TalvorPresetConverter::GetInstance(), &TalvorPresetConverter::GetInstance());

    // The base class converts nothing by itself. Key 82 with an empty version is a preset the
    // derived converter would accept, which makes the refusal meaningful.
    const Corvell::WrapperLib::VersionnedPresetConverter& base =
        Corvell::WrapperLib::VersionnedPresetConverter::GetSharedInstance();
    PresetData preset;
    preset.mId.mInstrumentKey = 82;
    InstrumentParamDescProxy proxy;
    // The base converter is called without a descriptor table and must get by without one.
    PresetConversionContext context(proxy, nullptr, preset, 0);
    EXPECT_FALSE(base.Convert(context));
    EXPECT_TRUE(preset.mParameters.empty());
}

} // namespace
