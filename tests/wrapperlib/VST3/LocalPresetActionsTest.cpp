// A local preset declared in a slot's actions file is found beside that file: the controller's
// actions loader tells the action where the file it reads lies.

#include "tests/support/TestEnvironment.h"
#include "tests/talvor/controller/FakePresetManager.h"
#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"

#include "basictools/resources/Resources.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/actions/LocalPresetReseter.h"

#include "pluginterfaces/gui/iplugview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{

using namespace Corvell::WrapperLib;
namespace fs = std::filesystem;

constexpr int32_t kLocalInstrument = 9761;
constexpr const char* kInstrumentName = "LocalPresetPiano";

/** The instrument's parameters and its actions file with the local preset beside it; once per
    process (the resource search and the instrument registry are the process's). */
struct LocalPresetResources
{
    fs::path mFolder;

    static const LocalPresetResources& Get()
    {
        static const LocalPresetResources resources;
        return resources;
    }

private:
    LocalPresetResources()
    {
        static const void* volatile plugViewIid = &Steinberg::IPlugView::iid;
        (void) plugViewIid;
        mFolder = KeystrandTest::MakeTempFolder("local-preset-actions");
        std::ofstream(mFolder / (std::string(kInstrumentName) + "_actions.xml"))
            << R"(<rootnode><local_preset_reseter path="init.xml" reset-enable-param="NoSuchSwitch">)"
               R"(<param name="Attack"/><param name="Release"/></local_preset_reseter></rootnode>)";
        fs::create_directories(mFolder / "resources");
        std::ofstream(mFolder / "resources" / "init.xml")
            << R"(<rootnode><param value="0.125"/><param value="0.75"/></rootnode>)";
        Corvell::Resources::GetInstance()->AddNewResourcesPath(mFolder.string() + "/");

        EXPECT_TRUE(KeystrandTest::RegisterInstrument(kLocalInstrument)) << "the key is the test's own";
        InstrumentParamDesc& table = InstrumentParamDescArray::GetInstance()->Find(kLocalInstrument);
        KeystrandTest::AddInternalDescriptor(table, "Attack", 0);
        KeystrandTest::AddInternalDescriptor(table, "Release", 1);
    }
};

/** A preset manager that ends a preset load inside the state it is handed, as the default
    preset applied during initialize does. */
class StateLoadingPresetManager : public KeystrandTest::FakePresetManager
{
public:
    void ReplaceCurrentPresetChildren(const Corvell::JuceCorvellLib::PresetData&) override { NotifyPresetLoaded(); }
};

class LocalPresetActionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mFolder = LocalPresetResources::Get().mFolder;
        mController = new KeystrandTest::PresetManagerController();
        mController->mPresetManager = &mPresets;
        mController->LoadSlot(1, kLocalInstrument);
        mController->LoadParameterActions(mController->GetSlotLookup(1), kInstrumentName);
    }
    void TearDown() override
    {
        // The action leaves the preset manager before the manager goes.
        mController->GetSlotLookup(1).mSlot->mActions = SlotActions();
        mController->release();
    }

    float Value(uint32_t local) { return KeystrandTest::FloatValueOf(*mController, MakeInternalParamId(1, local)); }

    fs::path mFolder;
    StateLoadingPresetManager mPresets;
    KeystrandTest::PresetManagerController* mController = nullptr;
};

TEST_F(LocalPresetActionsTest, ThePresetLoadedAfterASlotsActionsAreReadBringsTheFileBesideThem)
{
    SlotActions& actions = mController->GetSlotLookup(1).mSlot->mActions;
    ASSERT_EQ(actions.mActions.size(), 1u);
    const auto* reseter = dynamic_cast<const LocalPresetReseter*>(actions.mActions.front().get());
    ASSERT_NE(reseter, nullptr);
    EXPECT_EQ(fs::path(reseter->GetFilePath()), mFolder / "resources" / "init.xml");

    mPresets.NotifyPresetLoaded();
    EXPECT_FLOAT_EQ(Value(0), 0.125f);
    EXPECT_FLOAT_EQ(Value(1), 0.75f);
}

TEST_F(LocalPresetActionsTest, AStateAppliedBeforeTheControllerIsInitializedBringsTheFileToo)
{
    ASSERT_FALSE(mController->IsInitialized());
    Corvell::JuceCorvellLib::PresetData state;
    mController->setStateFromPresetData(state, false);
    EXPECT_FLOAT_EQ(Value(0), 0.125f);
    EXPECT_FLOAT_EQ(Value(1), 0.75f);
}

} // namespace
