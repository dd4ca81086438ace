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

TEST(LocalPresetActions, ThePresetLoadedAfterASlotsActionsAreReadBringsTheFileBesideThem)
{
    const fs::path folder = LocalPresetResources::Get().mFolder;
    KeystrandTest::FakePresetManager presets;
    auto* controller = new KeystrandTest::PresetManagerController();
    controller->mPresetManager = &presets;
    controller->LoadSlot(1, kLocalInstrument);
    controller->LoadParameterActions(controller->GetSlotLookup(1), kInstrumentName);

    SlotActions& actions = controller->GetSlotLookup(1).mSlot->mActions;
    ASSERT_EQ(actions.mActions.size(), 1u);
    const auto* reseter = dynamic_cast<const LocalPresetReseter*>(actions.mActions.front().get());
    ASSERT_NE(reseter, nullptr);
    EXPECT_EQ(fs::path(reseter->GetFilePath()), folder / "resources" / "init.xml");

    presets.NotifyPresetLoaded();
    EXPECT_FLOAT_EQ(KeystrandTest::FloatValueOf(*controller, MakeInternalParamId(1, 0)), 0.125f);
    EXPECT_FLOAT_EQ(KeystrandTest::FloatValueOf(*controller, MakeInternalParamId(1, 1)), 0.75f);

    // The action leaves the preset manager before the manager goes.
    actions = SlotActions();
    controller->release();
}

} // namespace
