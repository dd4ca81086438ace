/*
 * Follows parameter values in both directions between host and module. The fixture's tests work on
 * an instance made through the AAX interface and read the module's state back from its chunk. The
 * edit tests use an in-process bridge, where the loader's beginEdit, performEdit and endEdit play
 * the module's editor. The last test hands the bridge a library that is no module and expects only
 * the master bypass to remain.
 */
#include "tests/aaxbridge/BridgeTestSupport.h"
#include "tests/aaxbridge/InProcessBridge.h"

namespace KeystrandAaxTest
{
namespace
{

// For values on the host's side. Values that were set in the module and read back are allowed
// 1e-4.
constexpr double kTolerance = 1e-6;

class BridgeParameterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        mInstance = NewInstance();
        // The expected parameters come from the module's own chunk and not from a table here, so
        // the tests follow the module when its parameters change. This is a snapshot from before
        // any change.
        mParameters = ModuleProbe::ReadChunk(mInstance->GetChunk(kModuleChunkId).mRecord);
        ASSERT_FALSE(mParameters.empty());
        mFirst = ModuleProbe::FirstContinuousParameter(mParameters);
        mSecond = ModuleProbe::FirstContinuousParameter(mParameters, 1);
        // A negative ID means that no such parameter was found.
        ASSERT_GE(mFirst, 0);
        ASSERT_GE(mSecond, 0);
    }

    // Takes a fresh chunk on each call, because mParameters still holds the values from SetUp. The
    // -1 for an unknown ID lies outside the normalized range.
    double ModuleValueInChunk(int32_t id)
    {
        for (const auto& parameter : ModuleProbe::ReadChunk(mInstance->GetChunk(kModuleChunkId).mRecord))
            if (parameter.mId == id)
                return parameter.mValue;
        return -1.0;
    }

    std::unique_ptr<EffectInstance> mInstance;
    std::vector<ModuleProbe::Parameter> mParameters;
    int32_t mFirst = -1;
    int32_t mSecond = -1;
};

TEST_F(BridgeParameterTest, PublishesTheModuleParametersBesideTheMasterBypass)
{
    const AAX_CParameterManager& manager = mInstance->Parameters().Parameters();
    const AAX_CParameter* bypass = manager.GetParameterByID("MasterBypassID");
    ASSERT_NE(bypass, nullptr);
    EXPECT_EQ(bypass->Name(), "Master Bypass");
    EXPECT_EQ(bypass->GetNumberOfSteps(), 2);
    EXPECT_TRUE(bypass->IsDiscrete());
    EXPECT_EQ(bypass->GetValueString(), "bypass");

    int published = 0;
    for (const auto& parameter : mParameters)
    {
        // The host's identifier is the module's numeric ID as decimal text.
        const AAX_CParameter* aax = manager.GetParameterByID(std::to_string(parameter.mId));
        const bool hidden = (parameter.mFlags & (Steinberg::Vst::ParameterInfo::kIsReadOnly | 1024)) != 0;
        // Works both ways: a parameter that is read-only or has the 1024 flag must be absent, and
        // any other must be present.
        ASSERT_EQ(aax == nullptr, hidden) << parameter.mTitle;
        if (aax == nullptr)
            continue;
        ++published;
        EXPECT_EQ(aax->Name(), parameter.mTitle);
        EXPECT_EQ(aax->GetNumberOfSteps(), 50);
        EXPECT_EQ(aax->Automatable(), (parameter.mFlags & Steinberg::Vst::ParameterInfo::kCanAutomate) != 0);
        EXPECT_NEAR(aax->GetNormalizedValue(), parameter.mValue, 1e-6) << parameter.mTitle;
    }
    // The one extra is the master bypass, which the chunk does not list. The total also shows that
    // nothing else was published.
    EXPECT_EQ(manager.NumParameters(), published + 1);
}

TEST_F(BridgeParameterTest, AHostChangeReachesTheModule)
{
    const std::string id = std::to_string(mFirst);
    ASSERT_EQ(mInstance->SetParameter(id, 0.3), AAX_SUCCESS);
    EXPECT_NEAR(mInstance->ParameterValue(id), 0.3, kTolerance);
    // The host's value is checked straight after the change, the module's only once a block has
    // been rendered.
    mInstance->Render(128);
    EXPECT_NEAR(ModuleValueInChunk(mFirst), 0.3, 1e-4);
}

TEST_F(BridgeParameterTest, AnUnknownIdentifierIsRefusedAndReported)
{
    // Cleared first so that the list holds this test's failures alone, and again at the end so
    // that the two provoked here do not show up in a test that expects none.
    Bridge().Services().Clear();
    EXPECT_EQ(mInstance->SetParameter("no such parameter", 0.5), AAX_ERROR_UNKNOWN_PARAMETER);
    EXPECT_EQ(mInstance->SetParameter("99999", 0.5), AAX_ERROR_UNKNOWN_PARAMETER);
    EXPECT_EQ(Bridge().Services().Failures(), (std::vector<std::string> { "result == 0", "result == 0" }));
    Bridge().Services().Clear();
}

TEST_F(BridgeParameterTest, OfflineModeSwitchesKeepTheInstancePlaying)
{
    // The fourth code is no notification the bridge would know; it must be accepted like the
    // others.
    for (AAX_CTypeID notification : { AAX_eNotificationEvent_EnteringOfflineMode, AAX_eNotificationEvent_ExitingOfflineMode,
                                      AAX_eNotificationEvent_PreviewState, AAX_FourCC("none") })
    {
        int32_t on = 1;
        EXPECT_EQ(mInstance->Parameters().NotificationReceived(notification, &on, sizeof(on)), AAX_SUCCESS);
        mInstance->MidiInput().Add(0, { 0x90, 60, 100 });
        double energy = 0.0;
        // Adds up eight blocks, 1024 samples, so a sound that starts late still counts.
        for (int i = 0; i < 8; ++i)
        {
            mInstance->Render(128);
            energy += mInstance->OutputEnergy(128);
        }
        EXPECT_GT(energy, 0.0) << notification;
    }
}

// The module's editor edits through the loader, which is its component handler.
TEST(BridgeEditTest, AnEditInTheModuleMovesTheHostParameter)
{
    InProcessBridge bridge;
    ASSERT_NE(bridge.mLoader, nullptr);
    const Steinberg::Vst::ParamID id = 3;
    const std::string text = std::to_string(id);

    // The gesture runs in a fixed order: beginEdit touches the host's parameter, performEdit asks
    // for 0.625, the host answers through DeliverAutomation, and endEdit releases the parameter.
    bridge.mLoader->beginEdit(id);
    bridge.mLoader->performEdit(id, 0.625);
    EXPECT_EQ(bridge.mController.Touched(), std::vector<std::string> { text });
    // Exactly one request: performEdit makes it, beginEdit makes none.
    EXPECT_EQ(bridge.DeliverAutomation(), 1);
    EXPECT_NEAR(bridge.mParameters->Parameters().GetParameterByID(text)->GetNormalizedValue(), 0.625, kTolerance);
    bridge.mLoader->endEdit(id);
    EXPECT_EQ(bridge.mController.Released(), std::vector<std::string> { text });
}

TEST(BridgeEditTest, HostEchoesAreDroppedOnlyForTheParameterBeingEdited)
{
    InProcessBridge bridge;
    ASSERT_NE(bridge.mLoader, nullptr);
    const int32_t edited = 3;
    const int32_t other = 4;
    // Taken before the gesture, to show later that 0.91 was not let through.
    const double editedBefore = bridge.ModuleValue(edited);

    bridge.mLoader->beginEdit(edited);
    // A host's echo (or automation) of the edited parameter does not reach the module meanwhile,
    // another parameter's change does.
    bridge.mParameters->UpdateParameterNormalizedValue(std::to_string(edited).c_str(), 0.91, AAX_eUpdateSource_Parameter);
    bridge.mParameters->UpdateParameterNormalizedValue(std::to_string(other).c_str(), 0.27, AAX_eUpdateSource_Parameter);
    EXPECT_NEAR(bridge.ModuleValue(edited), editedBefore, kTolerance);
    EXPECT_NEAR(bridge.ModuleValue(other), 0.27, 1e-4);
    bridge.mLoader->endEdit(edited);

    // The same update as before, now with the gesture closed: it arrives, so the block ends with
    // endEdit.
    bridge.mParameters->UpdateParameterNormalizedValue(std::to_string(edited).c_str(), 0.91, AAX_eUpdateSource_Parameter);
    EXPECT_NEAR(bridge.ModuleValue(edited), 0.91, 1e-4);
}

} // namespace
} // namespace KeystrandAaxTest

namespace KeystrandAaxTest
{
namespace
{

TEST(BridgeModuleGateTest, ALibraryThatIsNoVst3ModuleIsNotHosted)
{
    // Loadable, but without a factory: no vendor, so nothing is created from it.
    AAXBridge::ModuleLocation notAModule;
    // Set directly, without any search or permission check, so the test reaches the loading step.
    // It relies on the library being at this path on the test machine.
    notAModule.mPath = "/lib/x86_64-linux-gnu/libm.so.6";
    InProcessBridge bridge(notAModule);
    EXPECT_EQ(bridge.mParameters->GetFakeHost(), nullptr);
    // The master bypass belongs to the bridge itself and exists even when nothing is hosted.
    EXPECT_EQ(bridge.mParameters->Parameters().NumParameters(), 1);
    EXPECT_NE(bridge.mParameters->Parameters().GetParameterByID("MasterBypassID"), nullptr);
}

} // namespace
} // namespace KeystrandAaxTest
