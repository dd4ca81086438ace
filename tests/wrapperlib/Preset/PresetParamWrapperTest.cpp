// What the preset parameter wrapper writes into a controller's parameters from a preset, and
// reads back: defaults for absent values, bounded floats, data fitted to its size, the ids of
// a part in order, and values of an unknown older version left alone.

#include "wrapperlib/src/Preset/PresetParamWrapper.h"

#include "tests/support/LogCapture.h"
#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/ParameterFlags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace Corvell::WrapperLib;
using Corvell::JuceCorvellLib::PresetData;
using Corvell::JuceCorvellLib::PresetDataId;

namespace
{
constexpr int32_t kWrapperInstrumentKey = 9411;

enum Vst : uint32_t
{
    kLevel,
    kReset,
    kOptimized,
    kVersioned,
    kStateOnly,
    kWave
};
enum Internal : uint32_t
{
    kBlob,
    kVariable
};

void RegisterWrapperInstrument()
{
    if (!KeystrandTest::RegisterInstrument(kWrapperInstrumentKey))
        return;
    auto& table = *FindInstrumentParamDesc(kWrapperInstrumentKey);
    auto vst = [&](const char* name, uint32_t flags) -> ParameterDescriptor& {
        ParameterDescriptor& d =
            KeystrandTest::AddVstDescriptor(table, name, static_cast<int32_t>(table.mVstParamDescriptors.size()));
        d.mFlags = flags;
        d.mDefaultValue = ParamValue(0.5f);
        return d;
    };
    vst("Level", ParamFlags::kDefaultFlags);
    ParameterDescriptor& reset = vst("Reset", ParamFlags::kDefaultFlags | ParamFlags::kResetOnLoad);
    reset.mResetValue = 0.125f;
    vst("Optimized", ParamFlags::kDefaultFlags | ParamFlags::kOptimizeSave);
    ParameterDescriptor& versioned = vst("Versioned", ParamFlags::kDefaultFlags);
    versioned.mVersionedMappings.resize(2);
    versioned.mVersionedMappings[0].mMajor = 1;
    versioned.mVersionedMappings[1].mMajor = 2;
    vst("StateOnly", ParamFlags::kSavedInState);
    // A list whose steps were renamed and reordered between versions 1 and 2.
    ParameterDescriptor& wave = vst("Wave", ParamFlags::kDefaultFlags);
    wave.mDefaultValue = ParamValue(0.25f);
    ItemList& before = table.CreateItemList();
    before.mItems = { "Saw", "Square", "Noise" };
    ItemList& today = table.CreateItemList();
    today.mItems = { "Sine", "Saw", "Square", "Triangle" };
    wave.mDiscrete = true;
    wave.mItemList = &today;
    wave.mVersionedMappings.resize(2);
    wave.mVersionedMappings[0].mMajor = 1;
    wave.mVersionedMappings[0].mItemList = &before;
    wave.mVersionedMappings[1].mMajor = 2;
    wave.mVersionedMappings[1].mItemList = &today;

    auto data = [&](const char* name, uint32_t flags) {
        const auto index = static_cast<uint32_t>(table.mInternalParamDescriptors.size());
        KeystrandTest::AddInternalDescriptor(table, name, index);
        ParameterDescriptor& d = table.mInternalParamDescriptors.back();
        const std::string zeros(8, '\x7');
        d.mDefaultValue = ParamValue(zeros.data(), zeros.size());
        d.mFlags = flags;
    };
    data("Blob", ParamFlags::kDefaultFlags);
    data("Variable", ParamFlags::kDefaultFlags | ParamFlags::kVariableSize);
}

class PresetParamWrapperTest : public ::testing::Test
{
protected:
    PresetParamWrapperTest()
    {
        RegisterWrapperInstrument();
        mController->LoadSlot(0, kWrapperInstrumentKey);
        mWrapper.SelectPresetParametersForLoad();
    }

    const ParamValue& Live(uint32_t id) { return mController->GetParamInterface(id).GetValue(); }
    std::string LiveData(uint32_t id)
    {
        uint32_t size = 0;
        const auto* bytes = static_cast<const char*>(Live(id).GetData(size));
        return std::string(bytes, size);
    }
    static PresetData Preset()
    {
        PresetData preset(PresetDataId("Bank", "Name"));
        preset.mId.mInstrumentKey = 82;
        return preset;
    }

    KeystrandTest::BareControllerHolder mController;
    PresetParamWrapper mWrapper{ mController.mController };
};

TEST_F(PresetParamWrapperTest, FloatsTakeTheStoredValueBoundedOrTheirDefault)
{
    struct Case
    {
        const char* name;
        std::optional<float> stored;
        float expected;
    };
    const Case cases[] = {
        { "stored", 0.25f, 0.25f },
        { "absent", std::nullopt, 0.5f },
        { "above range", 7.0f, 1.0f },
        { "below range", -1.0f, 0.0f },
        { "not a number", std::numeric_limits<float>::quiet_NaN(), 0.5f },
        { "infinite", std::numeric_limits<float>::infinity(), 0.5f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PresetData preset = Preset();
        if (c.stored)
            preset.mParameters["Level"] = *c.stored;
        mWrapper.ApplyParameter(preset, MakeVstParamId(0, kLevel));
        EXPECT_FLOAT_EQ(Live(MakeVstParamId(0, kLevel)).GetFloat(), c.expected);
    }
}

TEST_F(PresetParamWrapperTest, ResetOnLoadTakesTheResetValue)
{
    PresetData preset = Preset();
    preset.mParameters["Reset"] = 0.9f;
    mWrapper.ApplyParameter(preset, MakeVstParamId(0, kReset));
    EXPECT_FLOAT_EQ(Live(MakeVstParamId(0, kReset)).GetFloat(), 0.125f);
}

TEST_F(PresetParamWrapperTest, DataIsFittedToItsSizeUnlessVariable)
{
    struct Case
    {
        const char* name;
        uint32_t index;
        std::string stored;
        std::string expected;
        const char* logged;
    };
    const Case cases[] = {
        { "exact size", kBlob, "ABCDEFGH", "ABCDEFGH", nullptr },
        { "too long", kBlob, "ABCDEFGHIJ", "ABCDEFGH",
          "Data size too big for parameter Blob in preset: Name, in bank: Bank, expected:8, received: 10" },
        { "too short", kBlob, "ABCD", std::string("ABCD\0\0\0\0", 8),
          "Unexpected data size for parameter Blob in preset: Name, in bank: Bank, expected:8, received: 4" },
        { "empty", kBlob, "", std::string(8, '\0'), nullptr },
        { "variable size", kVariable, "ABCDEFGHIJKL", "ABCDEFGHIJKL", nullptr },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KeystrandTest::LogCapture log({ "preset error" });
        PresetData preset = Preset();
        preset.mStringParameters[c.index == kBlob ? "Blob" : "Variable"] = c.stored;
        const uint32_t id = MakeInternalParamId(0, c.index);
        mWrapper.ApplyParameter(preset, id);
        EXPECT_EQ(LiveData(id), c.expected);
        if (c.logged != nullptr)
            EXPECT_TRUE(log.HasLine("preset", "error", c.logged)) << log.AllLines();
        else
            EXPECT_TRUE(log.Lines().empty()) << log.AllLines();
    }
}

TEST_F(PresetParamWrapperTest, IdsOfAPartListInternalParametersFirstAndFollowTheMask)
{
    mWrapper.ClearParameterSelection();
    EXPECT_EQ(mWrapper.GetParamIds(0),
              (std::vector<uint32_t>{ MakeInternalParamId(0, kBlob), MakeInternalParamId(0, kVariable),
                                      MakeVstParamId(0, kLevel), MakeVstParamId(0, kReset), MakeVstParamId(0, kOptimized),
                                      MakeVstParamId(0, kVersioned), MakeVstParamId(0, kStateOnly),
                                      MakeVstParamId(0, kWave) }));
    mWrapper.SelectPresetParametersForLoad();
    const std::vector<uint32_t> preset = mWrapper.GetParamIds(0);
    EXPECT_EQ(std::count(preset.begin(), preset.end(), MakeVstParamId(0, kStateOnly)), 0);
    EXPECT_EQ(preset.size(), 7u);
    EXPECT_TRUE(mWrapper.GetParamIds(1).empty()); // no instrument in slot 1
    EXPECT_TRUE(mWrapper.GetParamIds(7).empty());
}

TEST_F(PresetParamWrapperTest, StoringLeavesOutDefaultsOfOptimizedAndResetParameters)
{
    mWrapper.SelectPresetParametersForSave();
    PresetData built = mWrapper.BuildPresetData(Preset(), 0);
    EXPECT_EQ(built.mParameters.count("Optimized"), 0u);
    EXPECT_EQ(built.mParameters.count("Reset"), 0u);
    EXPECT_EQ(built.mParameters.count("StateOnly"), 0u);
    EXPECT_FLOAT_EQ(built.mParameters.at("Level"), 0.5f);
    EXPECT_EQ(built.mStringParameters.at("Blob"), std::string(8, '\x7'));
}

TEST_F(PresetParamWrapperTest, AValueSavedBeforeEveryVersionedEntryStaysAndIsLogged)
{
    struct Case
    {
        const char* version;
        bool logged;
    };
    // A number past the int range in the file's version text counts as the largest one, not
    // as whatever a wrapped conversion gives.
    const Case cases[] = { { "0.9.0", true },  { "", true }, { "2.0.0", false }, { "3.1.0", false },
                           { "1.99999999999999999999.0", false }, { "-99999999999999999999.5.0", true } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        KeystrandTest::LogCapture log({ "preset error" });
        PresetData preset = Preset();
        preset.mId.mInstrumentVersion = c.version;
        preset.mParameters["Versioned"] = 0.3f;
        mWrapper.ConvertPresetData(preset, 0);
        EXPECT_FLOAT_EQ(preset.mParameters.at("Versioned"), 0.3f);
        EXPECT_EQ(log.HasLine("preset", "error", "which is not found in versionned descriptor for param Versioned"),
                  c.logged);
    }
}

TEST_F(PresetParamWrapperTest, AListStepSavedByAnOlderVersionKeepsItsItemByName)
{
    struct Case
    {
        const char* version;
        float stored;
        float expected;
        const char* vanished; // the item named in the error line, or null when none is logged
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        { "1.0.0", 0.0f, 1.0f / 3.0f, nullptr },  // Saw is step 1 today
        { "1.5.0", 0.5f, 2.0f / 3.0f, nullptr },  // Square
        { "1.0.0", nan, 1.0f / 3.0f, nullptr },   // no number: the first step
        { "1.0.0", 1.0f, 0.25f, "[Noise]" },      // gone: the default
        { "0.9.0", 0.5f, 0.25f, "[]" },           // older than every list
        { "2.0.0", 0.3f, 0.3f, nullptr },         // today's list: left as stored
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.version) + " " + std::to_string(c.stored));
        KeystrandTest::LogCapture log({ "preset error" });
        PresetData preset = Preset();
        preset.mId.mName = "Old";
        preset.mId.mInstrumentVersion = c.version;
        preset.mParameters["Wave"] = c.stored;
        mWrapper.ConvertPresetData(preset, 0);
        EXPECT_FLOAT_EQ(preset.mParameters.at("Wave"), c.expected);
        const std::string line = std::string("This preset [Old] Had value ") + (c.vanished ? c.vanished : "")
                               + " for parameter [Wave] which does not exist anymore.";
        EXPECT_EQ(log.HasLine("preset", "error", line), c.vanished != nullptr) << log.AllLines();
    }
}

TEST_F(PresetParamWrapperTest, TheProductVersionIsFixedAndOtherInstrumentsTellTheirDescriptions)
{
    EXPECT_EQ(mWrapper.GetInstrumentVersion(82), "1.7.1.5024");
    FindInstrumentParamDesc(kWrapperInstrumentKey)->SetGeneratedInstrumentVersion("2.4.1");
    EXPECT_EQ(mWrapper.GetInstrumentVersion(kWrapperInstrumentKey), "2.4.1");
    EXPECT_EQ(mWrapper.GetInstrumentVersion(9499), "") << "an instrument no description was read for";
}

} // namespace
