// The preset manager hands a host state record to the controller and reads back the preset
// state the controller keeps for its undo history.

#include "PresetInstance.h"
#include "Eventually.h"
#include "RunOnMessageThread.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Corvell::JuceCorvellLib::PresetData;
using Corvell::JuceCorvellLib::PresetDataId;
using Corvell::JuceCorvellLib::PresetLoadRequest;
using KeystrandTest::Eventually;
using KeystrandTest::RunOnMessageThread;

// Both tests call a live instance's preset manager on the message thread and check the result from
// outside. One goes in through a state record built in memory, the other through a preset file on
// disk, and each looks for the name or value it put in.
TEST(PresetManagerState, AStateRecordIsAppliedThroughTheController)
{
    KeystrandTest::PresetInstance product;
    Corvell::JuceCorvellLib::IPresetManager::SPresetState state;
    state.mPreset = PresetData(PresetDataId("Bank", "FromState", "Keys", "Tester"));
    // The four texts given to the id do not include the instrument key, so it is set separately.
    state.mPreset.mId.mInstrumentKey = Corvell::WrapperLib::BaseController::kProductInstrumentKey;
    state.mPreset.mParameters["Volume"] = 0.25f;
    EXPECT_TRUE(RunOnMessageThread([&] { return product.Presets().ApplyStateFromPresetData(state, 1); }));
    // Polled, so the test does not depend on the value having arrived when the apply call returns.
    // The tolerance allows for float and double rounding.
    ASSERT_TRUE(Eventually([&] { return std::abs(product.Value(u"Volume") - 0.25) < 1e-6; }));
    EXPECT_EQ(RunOnMessageThread([&] { return product.Presets().GetCurrentPresetState().mPreset.mId.mName; }),
              "FromState");
}

TEST(PresetManagerState, TheControllersPresetStateFollowsALoad)
{
    KeystrandTest::PresetInstance product;
    PresetData preset(PresetDataId("Bank", "Loaded", "Keys", "Tester"));
    preset.mId.mInstrumentKey = Corvell::WrapperLib::BaseController::kProductInstrumentKey;
    preset.mParameters["Volume"] = 0.3f;
    const std::string path = (KeystrandTest::MakeTempFolder("controller-state") / "Loaded").string();
    // The request carries a path and no preset data, so the file has to exist before the load.
    ASSERT_TRUE(PresetData::WritePresetFile(path, preset));
    PresetLoadRequest request;
    request.mPath = path;
    request.mInstrumentKey = Corvell::WrapperLib::BaseController::kProductInstrumentKey;
    // The kept preset is read once, straight after the request and without polling, so this test
    // relies on the load being finished when the call returns.
    request.mAsync = 0;
    ASSERT_TRUE(RunOnMessageThread([&] { return product.Presets().RequestPresetLoad(request); }));
    const PresetData kept = RunOnMessageThread([&] { return product.Presets().GetControllerPresetData(); });
    EXPECT_EQ(kept.mId.mName, "Loaded");
}

} // namespace
