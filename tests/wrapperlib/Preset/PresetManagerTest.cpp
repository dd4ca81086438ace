// The preset manager on a controller without a host: synchronous loads, refusals that leave
// the parameters alone and are reported, and temporary preset files that stay inside the
// instance's own folder whatever the preset's names.

#include "wrapperlib/src/Preset/PresetManager.h"

#include "basictools/resources/Paths.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PresetLoadResults.h"
#include "tests/support/TestEnvironment.h"
#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/ParameterFlags.h"
#include "wrapperlib/src/actions/ActionCreatorContext.h"
#include "wrapperlib/src/actions/PresetParametersLock.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <rapidxml/rapidxml.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Corvell::WrapperLib;
using Corvell::JuceCorvellLib::PresetData;
using Corvell::JuceCorvellLib::PresetDataId;
using Corvell::JuceCorvellLib::PresetLoader;
using Corvell::JuceCorvellLib::PresetLoadRequest;
namespace fs = std::filesystem;

namespace
{
constexpr int32_t kManagerInstrumentKey = 9412;

void RegisterManagerInstrument()
{
    if (!KeystrandTest::RegisterInstrument(kManagerInstrumentKey))
        return;
    auto& table = *FindInstrumentParamDesc(kManagerInstrumentKey);
    for (const char* name : { "Level", "Tone" })
    {
        ParameterDescriptor& d =
            KeystrandTest::AddVstDescriptor(table, name, static_cast<int32_t>(table.mVstParamDescriptors.size()));
        d.mFlags = ParamFlags::kDefaultFlags;
        d.mDefaultValue = ParamValue(0.5f);
    }
}

class PresetManagerTest : public ::testing::Test
{
protected:
    PresetManagerTest() : mFolder(KeystrandTest::MakeTempFolder("manager"))
    {
        RegisterManagerInstrument();
        mController->LoadSlot(0, kManagerInstrumentKey);
        auto browser = std::make_unique<KeystrandTest::ResultRecordingBrowser>();
        mBrowser = browser.get();
        mManager.SetPresetBrowserController(std::move(browser));
    }

    std::string Write(const std::string& name, const std::string& version, float level)
    {
        PresetData preset(PresetDataId("Bank", name, "Keys", "Tester"));
        preset.mId.mInstrumentKey = 82;
        preset.mId.mInstrumentVersion = version;
        preset.mParameters["Level"] = level;
        const std::string path = (mFolder / name).string();
        EXPECT_TRUE(PresetData::WritePresetFile(path, preset));
        return path;
    }
    static PresetLoadRequest Sync(const std::string& path)
    {
        PresetLoadRequest request;
        request.mPath = path;
        request.mInstrumentKey = 82;
        request.mAsync = 0;
        return request;
    }
    float Level() { return mController->GetParamNormalizedValue(MakeVstParamId(0, 0)); }

    fs::path mFolder;
    KeystrandTest::LogCapture mLog{ "preset error", "preset warning" };
    KeystrandTest::BareControllerHolder mController;
    PresetManager mManager{ mController.mController };
    KeystrandTest::ResultRecordingBrowser* mBrowser = nullptr;
};

TEST_F(PresetManagerTest, ASynchronousLoadPutsThePresetIn)
{
    ASSERT_TRUE(mManager.RequestPresetLoad(Sync(Write("Soft", "1.7.1.5024", 0.2f))));
    EXPECT_FLOAT_EQ(Level(), 0.2f);
    EXPECT_EQ(mManager.GetCurrentPresetState().mPreset.mId.mName, "Soft");
    EXPECT_FALSE(mManager.IsCurrentPresetModified());
    EXPECT_FALSE(mManager.IsBusy());
    EXPECT_TRUE(mBrowser->Results().empty());
}

TEST_F(PresetManagerTest, RefusedLoadsChangeNothingAndAreReported)
{
    struct Case
    {
        const char* name;
        std::string path;
        int32_t result;
    };
    const Case cases[] = {
        { "newer product version", Write("Newer", "9.0.0", 0.9f), PresetLoader::kInitFailed },
        { "missing file", (mFolder / "absent").string(), PresetLoader::kInitFileMissing },
        { "not a preset", [&] {
             const std::string path = (mFolder / "garbage").string();
             std::ofstream(path) << "22 serialization::archive 10 garbage";
             return path;
         }(), PresetLoader::kInitFailed },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const size_t before = mBrowser->Results().size();
        EXPECT_FALSE(mManager.RequestPresetLoad(Sync(c.path)));
        EXPECT_FLOAT_EQ(Level(), 0.5f);
        ASSERT_EQ(mBrowser->Results().size(), before + 1);
        EXPECT_EQ(mBrowser->Results().back(), c.result);
        EXPECT_FALSE(mController->IsPresetLoading());
        EXPECT_FALSE(mManager.IsBusy());
    }
}

TEST_F(PresetManagerTest, AfterShutdownNothingIsLoaded)
{
    mManager.Shutdown();
    EXPECT_FALSE(mManager.RequestPresetLoad(Sync(Write("Late", "1.0.0", 0.1f))));
    EXPECT_FLOAT_EQ(Level(), 0.5f);
}

TEST_F(PresetManagerTest, TemporaryPresetsStayInTheInstancesFolder)
{
    struct Case
    {
        std::string bank;
        std::string name;
    };
    const Case cases[] = {
        { "Bank", "Plain" },       { "..", "Up" },          { "Bank", "../../escape" }, { "a/b", "Sub" },
        { "Bank", "" },            { "", "" },              { "Bank", "." },            { "Bank", std::string("nul\0x", 5) },
        { "Bank", " trailing " },  { "/abs", "/etc/passwd" },
    };
    std::string first;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bank + " / " + c.name);
        PresetData preset(PresetDataId(c.bank, c.name));
        std::string path;
        ASSERT_TRUE(mManager.WriteTemporaryPresetDataFile(path, preset));
        if (first.empty())
            first = path;
        const fs::path root = Corvell::Utf8ToPath(first).parent_path().parent_path();
        const fs::path written = fs::weakly_canonical(Corvell::Utf8ToPath(path));
        EXPECT_EQ(std::mismatch(root.begin(), root.end(), written.begin()).first, root.end()) << path;
        EXPECT_TRUE(fs::exists(written));
    }
    const fs::path root = Corvell::Utf8ToPath(first).parent_path().parent_path();
    EXPECT_TRUE(mManager.ClearTemporaryPresetFolder());
    EXPECT_FALSE(fs::exists(root));
}

TEST_F(PresetManagerTest, TwoInstancesKeepTheirTemporaryPresetsApart)
{
    KeystrandTest::BareControllerHolder other;
    PresetManager second(other.mController);
    std::string mine;
    std::string theirs;
    ASSERT_TRUE(mManager.WriteTemporaryPresetDataFile(mine, PresetData(PresetDataId("Bank", "Same"))));
    ASSERT_TRUE(second.WriteTemporaryPresetDataFile(theirs, PresetData(PresetDataId("Bank", "Same"))));
    EXPECT_NE(mine, theirs);
    second.ClearTemporaryPresetFolder();
    EXPECT_TRUE(fs::exists(Corvell::Utf8ToPath(mine)));
}

TEST_F(PresetManagerTest, LockedParametersKeepTheirValuesAcrossALoad)
{
    // "Tone" keeps its value while "Level", the lock's switch, is above 0.5.
    ActionEnvironment environment;
    environment.mResolver = [](const std::string& name) {
        return name == "Level" ? MakeVstParamId(0, 0) : name == "Tone" ? MakeVstParamId(0, 1) : 0xFFFFFFFFu;
    };
    environment.mParamManager = mController.mController;
    environment.mController = mController.mController;
    Corvell::JuceCorvellLib::BasicShared constants;
    environment.mConstants = &constants;
    std::string xml = R"(<preset_parameters_lock lock="Level"><param name="Tone"/></preset_parameters_lock>)";
    xml.push_back('\0');
    rapidxml::xml_document<char> document;
    document.parse<0>(xml.data());
    ActionCreatorContext context { document.first_node(), "preset_parameters_lock", environment };
    // The lock records the values it finds when it is made.
    KeystrandTest::SetAsShell(*mController, MakeVstParamId(0, 1), 0.8f);
    KeystrandTest::SetAsShell(*mController, MakeVstParamId(0, 0), 0.9f);
    mController->GetSlotLookup(0).mSlot->mActions.mLocks.push_back(PresetParametersLock::Create(context));
    PresetData preset(PresetDataId("Bank", "Locked"));
    preset.mId.mInstrumentKey = 82;
    preset.mId.mInstrumentVersion = "1.0.0";
    preset.mParameters["Level"] = 0.7f;
    preset.mParameters["Tone"] = 0.1f;
    const std::string path = (mFolder / "Locked").string();
    ASSERT_TRUE(PresetData::WritePresetFile(path, preset));

    ASSERT_TRUE(mManager.RequestPresetLoad(Sync(path)));
    EXPECT_FLOAT_EQ(Level(), 0.7f);
    EXPECT_FLOAT_EQ(mController->GetParamNormalizedValue(MakeVstParamId(0, 1)), 0.8f);
}

TEST_F(PresetManagerTest, TheMappingManagersSlotQueryIsNoForEverySlot)
{
    for (int32_t slot = 0; slot < 3; ++slot)
        EXPECT_FALSE(mManager.ControllerQueryE(slot)) << slot;
}

TEST_F(PresetManagerTest, MappingValuesForIdsOutsideTheSlotsAreIgnored)
{
    for (const uint32_t id : { MakeVstParamId(3, 0), MakeInternalParamId(7, 2), MakeVstParamId(1, 0), 0xFFFFFFFFu })
        EXPECT_NO_THROW(mManager.SetParamValueFromMapping(id, 0.5f)) << id;
    EXPECT_FLOAT_EQ(Level(), 0.5f);
}

} // namespace

namespace
{

TEST_F(PresetManagerTest, TheControllerHandsOutACopyOfTheEditedPreset)
{
    ASSERT_TRUE(mManager.RequestPresetLoad(Sync(Write("Edited", "1.0.0", 0.3f))));
    // The bare controller has no preset manager of its own: a default record.
    PresetData out(PresetDataId("Stale", "Stale"));
    EXPECT_EQ(mController->GetEditedPresetData(out).mId.mName, "");
    KeystrandTest::PresetManagerController withManager;
    withManager.mPresetManager = &mManager;
    EXPECT_EQ(withManager.GetEditedPresetData(out).mId.mName, "Edited");
    EXPECT_FLOAT_EQ(out.mParameters.at("Level"), 0.3f);
}

} // namespace

namespace
{
TEST_F(PresetManagerTest, UsageEventsAreKeptInOrderAndOnlyTheNewestWithinTheBound)
{
    mManager.AddStatisticsEvent("Store", "Open", std::nullopt, false);
    mManager.AddStatisticsEvent("Preset", "Import Files", std::nullopt, true);
    mManager.AddStatisticsEvent("Store", "Selected", "Night Keys", false);
    ASSERT_EQ(mManager.GetUsageEvents().size(), 3u);
    const PresetManager::UsageEvent& selected = mManager.GetUsageEvents().back();
    EXPECT_EQ(selected.category, "Store");
    EXPECT_EQ(selected.name, "Selected");
    EXPECT_EQ(selected.content, "Night Keys");
    EXPECT_FALSE(mManager.GetUsageEvents().front().content);
    EXPECT_TRUE(mManager.GetUsageEvents()[1].flag);

    for (std::size_t i = 0; i < PresetManager::kMaxUsageEvents; ++i)
        mManager.AddStatisticsEvent("Store", "Selected", std::to_string(i), false);
    ASSERT_EQ(mManager.GetUsageEvents().size(), PresetManager::kMaxUsageEvents);
    EXPECT_EQ(mManager.GetUsageEvents().front().content, "0");
    EXPECT_EQ(mManager.GetUsageEvents().back().content, std::to_string(PresetManager::kMaxUsageEvents - 1));
}
} // namespace
