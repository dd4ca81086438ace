// What the controller does when the standalone application names a MIDI device (kind 0): the
// device's controller definition becomes current and "MIDI Controller" follows its name.

#include "tests/talvor/controller/RunOnMessageThread.h"
#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"

#include "wrapperlib/src/Midi/OutputMidiManager.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <string>
#include <vector>

using namespace Corvell::WrapperLib;
using namespace KeystrandTest;

namespace
{

// Sends standalone-application notifications to a controller and checks what it then asks of a
// fake MIDI output manager and of the editor lookup. Both fakes record the names they are asked
// about, and the fixture connects the manager to a fresh controller for each test. For a device
// name, a test sets the parameter and the current definition name, sends the notification and
// reads the parameter back. For the first-start popup it reads which editor component was
// requested. The slot has to be loaded before the parameter id is looked up, and this work runs
// inside RunOnMessageThread.
class DeviceOutputMidi : public OutputMidiManager
{
public:
    bool IsKnownController(const std::string& deviceName) override
    {
        mAsked.push_back(deviceName);
        return deviceName == mKnownDevice;
    }
    std::string GetCurrentControllerName() const override { return mCurrentName; }

    std::string mKnownDevice = "Keys USB";
    std::string mCurrentName;
    std::vector<std::string> mAsked;
};

class DeviceController : public BareController
{
public:
    OutputMidiManager* GetOutputMidiManager() const noexcept override { return mMidi; }
    juce::Component* GetOpenEditorComponent(const std::string& name) const override
    {
        mAskedComponents.push_back(name);
        return mEditorComponent;
    }
    // Borrowed from the fixture, which owns the manager; null until SetUp assigns it.
    OutputMidiManager* mMidi = nullptr;
    juce::Component* mEditorComponent = nullptr;
    // Mutable because the lookup is const and still has to record the name it was asked for.
    mutable std::vector<std::string> mAskedComponents;
};

constexpr int32_t kDeviceKey = 9402;

// The static flag keeps later fixtures from adding the same descriptor twice. A failed
// registration leaves it false, so the next call tries again.
void RegisterDeviceInstrument()
{
    static bool done = false;
    if (done || !RegisterInstrument(kDeviceKey))
        return;
    done = true;
    auto& table = *FindInstrumentParamDesc(kDeviceKey);
    ParameterDescriptor controller;
    controller.mName = "MIDI Controller";
    controller.mHostFlags = 0;
    // Three items spread over the normalized range as index / 2: None is 0, Keys is 0.5 and Pads
    // is 1.
    controller.AttachNewItemList(table).mItems = { "None", "Keys", "Pads" };
    table.AddDescriptor(table.mInternalParamDescriptors, controller, static_cast<int32_t>(0x80000000u | 0u));
}

class StandaloneDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterDeviceInstrument();
        mController = new DeviceController();
        mController->mMidi = &mMidi;
    }
    // Drops the reference held since new. The fixture's mMidi is still alive at this point, so the
    // controller's raw pointer stays valid until the end.
    void TearDown() override { mController->release(); }

    /** Sets "MIDI Controller" to `start`, names `device` and answers the value afterwards. */
    std::optional<float> AfterDevice(const char* device, const std::string& current, float start)
    {
        // Stays empty if the id is missing: ASSERT_TRUE then leaves the lambda alone, and the
        // caller's assertion on the optional stops the test.
        std::optional<float> result;
        RunOnMessageThread([&] {
            if (!mLoaded)
                mController->LoadSlot(0, kDeviceKey);
            mLoaded = true;
            const auto id = mController->GetReservedInternalParamId(kReservedInternalMidiController, 0);
            ASSERT_TRUE(id.has_value());
            // Resets the value for each row, so an unchanged result shows the start value and not
            // what the row before left behind.
            mController->SetParamValueFromAnyThread(2, *id, ParamValue(start));
            mMidi.mCurrentName = current;
            mController->OnStandaloneHostNotification(0, device);
            result = mController->GetParamNormalizedValue(*id);
        });
        return result;
    }

    DeviceOutputMidi mMidi;
    DeviceController* mController = nullptr;
    bool mLoaded = false;
};

TEST_F(StandaloneDeviceTest, MidiControllerFollowsTheCurrentDefinition)
{
    struct Case
    {
        const char* mDevice;
        std::string mCurrent;
        float mExpected;
    };
    const Case cases[] = {
        { "Keys USB", "Pads", 1.0f },  // last of three items
        { "Keys USB", "Keys", 0.5f },
        { "Keys USB", "", 0.0f },      // no current name gives the first item
        { "Keys USB", "keys", 0.5f },  // not among the names (case counts): unchanged
        { "Other", "Pads", 0.5f },     // unknown device: unchanged
        { "", "Pads", 0.5f },          // empty name: unchanged
    };
    for (const Case& c : cases)
    {
        const std::optional<float> value = AfterDevice(c.mDevice, c.mCurrent, 0.5f);
        ASSERT_TRUE(value.has_value());
        EXPECT_FLOAT_EQ(*value, c.mExpected) << c.mDevice << " / " << c.mCurrent;
    }
}

TEST_F(StandaloneDeviceTest, NullOrEmptyNameAsksNoDefinition)
{
    mController->OnStandaloneHostNotification(0, nullptr);
    mController->OnStandaloneHostNotification(0, "");
    // The fake records even an empty name, so an empty list proves that both calls returned before
    // asking IsKnownController.
    EXPECT_TRUE(mMidi.mAsked.empty());
}

TEST_F(StandaloneDeviceTest, FirstStartPopupIsLookedUpAndAHiddenOneTakesNoFocus)
{
    RunOnMessageThread([&] {
        // Without an open editor nothing is there to focus.
        mController->OnStandaloneHostNotification(4, nullptr);
        // Never made visible or added to a window, so it is not showing even though it wants the
        // focus.
        juce::Component popup;
        popup.setWantsKeyboardFocus(true);
        mController->mEditorComponent = &popup;
        mController->OnStandaloneHostNotification(4, nullptr);
        EXPECT_FALSE(popup.hasKeyboardFocus(true)) << "not showing: no focus";
        // The popup dies with this lambda, so the raw pointer is cleared first.
        mController->mEditorComponent = nullptr;
    });
    // Two entries, because the first lookup is recorded although it answered null.
    EXPECT_EQ(mController->mAskedComponents,
              (std::vector<std::string>{ "First Start MessagePopup", "First Start MessagePopup" }));
}

} // namespace
