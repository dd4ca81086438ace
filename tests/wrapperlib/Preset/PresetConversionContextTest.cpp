// What a preset converter relies on in its context: prefixed lookups, defaults from the
// instrument's descriptors, copies and the version comparison.

#include "wrapperlib/src/Params/InstrumentParamDesc.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Preset/VersionnedPresetConverter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using Corvell::JuceCorvellLib::PresetData;
using Corvell::JuceCorvellLib::PresetDataId;
using Corvell::WrapperLib::InstrumentParamDesc;
using Corvell::WrapperLib::InstrumentParamDescProxy;
using Corvell::WrapperLib::ParameterDescriptor;
using Corvell::WrapperLib::ParamValue;
using Corvell::WrapperLib::PresetConversionContext;

namespace
{

// The preset and its one child carry different keys and versions, 60 with 4.0.0 and 82 with 1.2.3,
// so an answer shows whether it came from the whole preset or from the part.
class PresetConversionContextTest : public ::testing::Test
{
protected:
    PresetConversionContextTest()
    {
        // Room is reserved for more descriptors than are added, so the lists need not reallocate
        // and move them.
        mDescriptors.mVstParamDescriptors.reserve(4);
        mDescriptors.mInternalParamDescriptors.reserve(4);
        Add(mDescriptors.mVstParamDescriptors, "Gain", ParamValue(0.7f), 0);
        // Raw bytes make this a data parameter, which has a descriptor but no float default.
        const char bytes[3] = { 1, 2, 3 };
        Add(mDescriptors.mInternalParamDescriptors, "Blob", ParamValue(bytes, sizeof(bytes)),
            static_cast<int32_t>(Corvell::WrapperLib::kInternalParamIdBit));

        PresetDataId child;
        child.mInstrumentKey = 82;
        child.mInstrumentVersion = "1.2.3";
        mPreset.mId.mInstrumentKey = 60;
        mPreset.mId.mInstrumentVersion = "4.0.0";
        mPreset.mChildren = { child };
    }

    // The list must be one of the vectors of mDescriptors, as the descriptor is added through that
    // same object.
    void Add(std::vector<ParameterDescriptor>& list, const std::string& name, const ParamValue& value, int32_t index)
    {
        ParameterDescriptor descriptor;
        descriptor.mName = name;
        descriptor.mDefaultValue = value;
        mDescriptors.AddDescriptor(list, descriptor, index);
    }

    // Contexts get the descriptors by pointer and work on this very preset: tests fill mParameters
    // beforehand and read back what a context wrote.
    InstrumentParamDescProxy mProxy;
    InstrumentParamDesc mDescriptors;
    PresetData mPreset;
};

// Index 0 stands for the whole preset and index n for mChildren[n - 1]. With one child, index 2
// has no part: the id is null, the key 0 and the version empty, without an error.
TEST_F(PresetConversionContextTest, PartGivesPrefixKeyAndVersion)
{
    PresetConversionContext whole(mProxy, &mDescriptors, mPreset, 0);
    EXPECT_EQ(whole.GetPrefix(), "");
    EXPECT_EQ(whole.GetInstrumentKey(), 60u);
    EXPECT_EQ(whole.GetVersionText(), "4.0.0");

    PresetConversionContext first(mProxy, &mDescriptors, mPreset, 1);
    EXPECT_EQ(first.GetPrefix(), "_Slot1_");
    EXPECT_EQ(first.GetInstrumentKey(), 82u);
    EXPECT_EQ(first.GetVersionText(), "1.2.3");
    // Compares addresses, so the part id must be the child itself and not a copy.
    EXPECT_EQ(first.GetPartId(), &mPreset.mChildren[0]);

    PresetConversionContext missing(mProxy, &mDescriptors, mPreset, 2);
    EXPECT_EQ(missing.GetPartId(), nullptr);
    EXPECT_EQ(missing.GetInstrumentKey(), 0u);
    EXPECT_EQ(missing.GetVersionText(), "");
}

// Gain is stored bare and prefixed with different values, so a lookup that dropped the prefix
// would give 0.1 instead of 0.2.
TEST_F(PresetConversionContextTest, LookupsUseThePrefixForValuesAndTheBareNameForDescriptors)
{
    mPreset.mParameters = { { "Gain", 0.1f }, { "_Slot1_Gain", 0.2f } };
    PresetConversionContext context(mProxy, &mDescriptors, mPreset, 1);

    const auto gain = context.FindParameter("Gain");
    ASSERT_NE(gain.mValue, nullptr);
    EXPECT_FLOAT_EQ(*gain.mValue, 0.2f);
    ASSERT_NE(gain.mDescriptor, nullptr);
    EXPECT_EQ(gain.mDescriptor->mName, "Gain");

    // A plain lookup must not create the entry, hence the unchanged size of 2.
    const auto unknown = context.FindParameter("Pan");
    EXPECT_EQ(unknown.mValue, nullptr);
    EXPECT_EQ(unknown.mDescriptor, nullptr);
    EXPECT_EQ(mPreset.mParameters.size(), 2u);
}

// A stored value wins over the default: Gain stays 0.2 although its descriptor says 0.7.
TEST_F(PresetConversionContextTest, FindOrAddCreatesAbsentValuesWithTheirDefault)
{
    mPreset.mParameters = { { "_Slot1_Gain", 0.2f } };
    PresetConversionContext context(mProxy, &mDescriptors, mPreset, 1);

    EXPECT_FLOAT_EQ(*context.FindOrAddParameter("Gain").mValue, 0.2f);
    // The whole map is compared, which also shows that added values get the prefixed name. Pan has
    // no descriptor and so starts at 0.
    const std::map<std::string, float> expected { { "_Slot1_Gain", 0.2f }, { "_Slot1_Pan", 0.0f }, { "_Slot1_Blob", 0.0f } };
    EXPECT_FLOAT_EQ(*context.FindOrAddParameter("Pan").mValue, 0.0f);
    // A data parameter has no float default.
    EXPECT_FLOAT_EQ(*context.FindOrAddParameter("Blob").mValue, 0.0f);
    EXPECT_EQ(mPreset.mParameters, expected);

    mPreset.mParameters.clear();
    // Same parameter on the whole preset with nothing stored: the default 0.7 is returned and also
    // written under the bare name.
    PresetConversionContext whole(mProxy, &mDescriptors, mPreset, 0);
    EXPECT_FLOAT_EQ(*whole.FindOrAddParameter("Gain").mValue, 0.7f);
    EXPECT_FLOAT_EQ(mPreset.mParameters.at("Gain"), 0.7f);
}

// The order of sources is the stored value, then the descriptor's default. With neither, the call
// returns false and creates no target.
TEST_F(PresetConversionContextTest, CopyTakesStoredValueThenDefaultAndOtherwiseDoesNothing)
{
    mPreset.mParameters = { { "Pan", 0.3f }, { "Target", 0.9f } };
    PresetConversionContext context(mProxy, &mDescriptors, mPreset, 0);

    EXPECT_TRUE(context.CopyParameterValue("Pan", "Target"));
    EXPECT_FLOAT_EQ(mPreset.mParameters.at("Target"), 0.3f);
    // Gain has only a default here, so 0.7 goes to NewGain. The source itself must not be created
    // on the way, which the last check confirms.
    EXPECT_TRUE(context.CopyParameterValue("Gain", "NewGain"));
    EXPECT_FLOAT_EQ(mPreset.mParameters.at("NewGain"), 0.7f);
    EXPECT_FALSE(context.CopyParameterValue("Nothing", "Other"));
    EXPECT_EQ(mPreset.mParameters.count("Other"), 0u);
    EXPECT_EQ(mPreset.mParameters.count("Gain"), 0u);
}

struct VersionCase
{
    std::string mVersion;
    bool mBelow150;
};

// Components compare as numbers, so 1.10 is not below 1.5 although it sorts before it as text.
// Absent components count as 0, making 1.5 equal to 1.5.0, and an empty or non-numeric version
// counts as below.
TEST_F(PresetConversionContextTest, VersionComparisonIsByComponent)
{
    const std::vector<VersionCase> cases {
        { "", true },        { "0.0.0", true },   { "1", true },       { "1.4", true },     { "1.4.99", true },
        { "0.99.99", true }, { "1.5", false },    { "1.5.0", false },  { "1.5.0.1", false }, { "1.10", false },
        { "2", false },      { "1.7.1.5024", false }, { "x.y", true },
    };
    for (const auto& testCase : cases)
    {
        mPreset.mId.mInstrumentVersion = testCase.mVersion;
        // A new context is built after the version is set, so no case depends on when a context
        // reads it.
        PresetConversionContext context(mProxy, &mDescriptors, mPreset, 0);
        EXPECT_EQ(context.IsPresetVersionBelow(1, 5, 0), testCase.mBelow150) << "'" << testCase.mVersion << "'";
    }
}

// With null descriptors there are no defaults: copying the unstored Pan fails, while find-or-add
// still creates it at 0.
TEST_F(PresetConversionContextTest, WithoutDescriptorsOnlyStoredValuesCount)
{
    mPreset.mParameters = { { "Gain", 0.4f } };
    PresetConversionContext context(mProxy, nullptr, mPreset, 0);
    EXPECT_EQ(context.FindParameter("Gain").mDescriptor, nullptr);
    EXPECT_FALSE(context.CopyParameterValue("Pan", "Other"));
    EXPECT_TRUE(context.CopyParameterValue("Gain", "Other"));
    EXPECT_FLOAT_EQ(*context.FindOrAddParameter("Pan").mValue, 0.0f);
}

TEST(VersionnedPresetConverter, BaseConvertsNothing)
{
    PresetData preset;
    preset.mId.mInstrumentKey = 82;
    InstrumentParamDescProxy proxy;
    PresetConversionContext context(proxy, nullptr, preset, 0);
    // Both calls must return the same object. The base converter reports false, meaning nothing
    // was converted, and leaves the preset untouched.
    const auto& shared = Corvell::WrapperLib::VersionnedPresetConverter::GetSharedInstance();
    EXPECT_EQ(&shared, &Corvell::WrapperLib::VersionnedPresetConverter::GetSharedInstance());
    EXPECT_FALSE(shared.Convert(context));
    EXPECT_TRUE(preset.mParameters.empty());
}

} // namespace
