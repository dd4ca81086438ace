// A hardware keyboard browsing the product's presets: its controls reach the controller as the
// host's values of the reserved parameters, and move the editor's own browser over the shipped
// factory presets and load from it.

#include "tests/talvor/gui/BrowserEditorTest.h"
#include "tests/wrapperlib/Midi/HardwareManagerFixture.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetsResultList.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"
#include "wrapperlib/src/Midi/OutputHWManager.h"
#include "wrapperlib/src/Midi/OutputMidiManager.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/VST3/ControllerOutputMidiHost.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace KeystrandTest;
namespace WL = Corvell::WrapperLib;
namespace JL = Corvell::JuceCorvellLib;

constexpr float kRest = 64.0f / 127.0f;
constexpr float kUp = 65.0f / 127.0f;
constexpr float kDown = 63.0f / 127.0f;

/** One move of a device's control: the host hands the value it maps the control to. */
struct Move
{
    const char* mControl;
    float mValue;
};

class EditorDeviceBrowsingTest : public BrowserEditorTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(BrowserEditorTest::SetUp());
        // The device definitions the wrapper's device tests use, read by the product's managers.
        const std::string definitions =
            std::string(KEYSTRAND_SOURCE_DIR) + "/tests/wrapperlib/Midi/fixtures/commands.prefmidi.xml";
        ASSERT_TRUE(RunOnMessageThread([&] {
            return MidiTest::StartHardwareManagers(*mController, WL::BaseController::kProductInstrumentKey, definitions);
        }));
        mController->GetSlotProperty(WL::ControllerOutputMidiHost::kControllerNameProperty, mStoredDevice, 0);
        ASSERT_NO_FATAL_FAILURE(Connect("Plain Keys"));
    }
    /** The next test of the program meets the instrument without the device and its controller. */
    void TearDown() override
    {
        if (mController != nullptr)
            RunOnMessageThread([&] {
                if (mLearnt)
                    mController->SetMIDICCAssigned(static_cast<int32_t>(IdOf(mLearnt->first)), -1, 0, false);
                mController->SetSlotProperty(WL::ControllerOutputMidiHost::kControllerNameProperty, mStoredDevice, 0);
                return true;
            });
        BrowserEditorTest::TearDown();
    }

    void Connect(const std::string& device)
    {
        const std::string current = RunOnMessageThread([&] {
            mController->GetOutputMidiManager()->SetCurrentControllerByName(device);
            return mController->GetOutputMidiManager()->GetCurrentControllerName();
        });
        ASSERT_EQ(current, device);
    }

    static uint32_t IdOf(const char* name)
    {
        const auto [id, found] = WL::FindGlobalParamIdByName(WL::BaseController::kProductInstrumentKey, 0, name);
        EXPECT_TRUE(found) << name;
        return id;
    }

    /** The device moves its controls: the host sets each mapped parameter, on its UI thread, in
        one go (a button's press and release do not wait for its long press). */
    void Device(const std::vector<Move>& moves)
    {
        RunOnMessageThread([&] {
            for (const Move& move : moves)
                EXPECT_EQ(mInstance->mController->setParamNormalized(IdOf(move.mControl), move.mValue),
                          Steinberg::kResultOk)
                    << move.mControl;
        });
        WaitForMessageThread();
    }

    /** The device sends `controller` on channel 1: the host asks which parameter takes it, then
        writes that. */
    void SendController(Steinberg::Vst::CtrlNumber controller, double value)
    {
        RunOnMessageThread([&] {
            Steinberg::Vst::ParamID helper = 0;
            ASSERT_EQ(mController->getMidiControllerAssignment(0, 0, controller, helper), Steinberg::kResultOk);
            EXPECT_EQ(mInstance->mController->setParamNormalized(helper, value), Steinberg::kResultOk);
        });
        WaitForMessageThread();
    }

    JL::PresetBrowserController& Browser() const
    {
        return *mController->GetOwnPresetManager()->FindPresetBrowserController();
    }

    /** The result row the device's browsing marks; -1 for none. */
    int Highlighted()
    {
        return RunOnMessageThread([&] {
            auto* list = Find<JL::PresetsResultList>("PRL Body");
            return list != nullptr ? list->GetHighlightedRow() : -2;
        });
    }

    /** Opens the browser on the six factory presets and loads the third from its list. */
    void LoadThirdFromTheList()
    {
        ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
        ASSERT_TRUE(BrowserShown());
        ASSERT_TRUE(Eventually([&] { return Rows().size() == 6; })) << ::testing::PrintToString(Rows());
        mRows = Rows();
        ASSERT_TRUE(ClickRow(mRows[kStart]));
        ASSERT_TRUE(Eventually([&] { return ToolbarPresetName() == mRows[kStart]; })) << ToolbarPresetName();
    }

    /** The name of the row `offset` rows from the one loaded first, around the list's ends. */
    std::string RowFromStart(int offset) const
    {
        const int count = static_cast<int>(mRows.size());
        return mRows[static_cast<size_t>(((kStart + offset) % count + count) % count)];
    }

    /** The device's button `control` sends `controller`, which the instrument has learnt. */
    void Learn(const char* control, Steinberg::Vst::CtrlNumber controller)
    {
        mLearnt = { control, controller };
        ASSERT_TRUE(RunOnMessageThread([&] {
            return mController->SetMIDICCAssigned(static_cast<int32_t>(IdOf(control)), controller, 0, false);
        }));
    }

    static constexpr int kStart = 2;
    std::vector<std::string> mRows;
    std::string mStoredDevice;
    std::optional<std::pair<const char*, Steinberg::Vst::CtrlNumber>> mLearnt;
};

//==============================================================================
// The device's preset commands, from the loaded third row of the list.

struct BrowseCase
{
    const char* mName;
    const char* mDevice;
    std::vector<Move> mMoves;
    std::optional<int> mHighlighted; ///< the marked row, from the loaded one; none: unchecked
    int mLoaded;                     ///< the loaded preset's row, from the first loaded one
};

void PrintTo(const BrowseCase& test, std::ostream* out) { *out << test.mName; }

class DeviceBrowseTest : public EditorDeviceBrowsingTest, public ::testing::WithParamInterface<BrowseCase>
{
};

TEST_P(DeviceBrowseTest, TheEditorsBrowserMovesAndLoads)
{
    const BrowseCase& test = GetParam();
    ASSERT_NO_FATAL_FAILURE(Connect(test.mDevice));
    ASSERT_NO_FATAL_FAILURE(LoadThirdFromTheList());
    Device(test.mMoves);
    if (test.mHighlighted)
    {
        EXPECT_EQ(Highlighted(), (kStart + *test.mHighlighted + 6) % 6) << "the row the device marks";
    }
    const std::string expected = RowFromStart(test.mLoaded);
    if (test.mLoaded == 0)
        EXPECT_EQ(ToolbarPresetName(), expected) << "nothing else was loaded";
    else
        EXPECT_TRUE(Eventually([&] { return ToolbarPresetName() == expected; })) << ToolbarPresetName() << ", not " << expected;
    EXPECT_TRUE(BrowserShown()) << "the browser stays open";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DeviceBrowseTest,
    ::testing::Values(
        BrowseCase { "EncoderUpMarksTheNextRow", "Plain Keys", { { "Browse Preset", kUp } }, 1, 0 },
        BrowseCase { "EncoderDownMarksThePreviousRow", "Plain Keys", { { "Browse Preset", kDown } }, -1, 0 },
        BrowseCase { "EncoderAtRestMarksNothing", "Plain Keys", { { "Browse Preset", kRest } }, std::nullopt, 0 },
        BrowseCase { "ValidateLoadsTheMarkedRow",
                     "Plain Keys",
                     { { "Browse Preset", kUp }, { "Browse Preset", kUp }, { "Validate Preset", 1.0f },
                       { "Validate Preset", 0.0f } },
                     std::nullopt,
                     2 },
        BrowseCase { "TimeoutForwardLoadsTheNext", "Plain Keys", { { "Select Preset Timeout", 100.0f / 127.0f } },
                     std::nullopt, 1 },
        BrowseCase { "TimeoutBackLoadsThePrevious", "Plain Keys", { { "Select Preset Timeout", 1.0f / 127.0f } },
                     std::nullopt, -1 },
        BrowseCase { "TimeoutAtRestDoesNothing", "Plain Keys", { { "Select Preset Timeout", kRest } }, std::nullopt,
                     0 },
        BrowseCase { "TimeoutAtZeroDoesNothing", "Plain Keys", { { "Select Preset Timeout", 0.0f } }, std::nullopt, 0 },
        BrowseCase { "NextLoadsTheNext", "Plain Keys", { { "Next Preset", 1.0f }, { "Next Preset", 0.0f } },
                     std::nullopt, 1 },
        BrowseCase { "PreviousLoadsThePrevious",
                     "Plain Keys",
                     { { "Previous Preset", 1.0f }, { "Previous Preset", 0.0f } },
                     std::nullopt,
                     -1 },
        BrowseCase { "PreviousPastTheTopGoesAround",
                     "Plain Keys",
                     { { "Previous Preset", 1.0f }, { "Previous Preset", 0.0f }, { "Previous Preset", 1.0f },
                       { "Previous Preset", 0.0f }, { "Previous Preset", 1.0f }, { "Previous Preset", 0.0f } },
                     std::nullopt,
                     -3 },
        BrowseCase { "FilterModeDeviceOnlyMarksTheNext", "Filter Mode Keys",
                     { { "Next Preset", 1.0f }, { "Next Preset", 0.0f } }, 1, 0 },
        BrowseCase { "OneEncoderBrowsesPresetsWithoutShift", "One Encoder Keys", { { "Browse Filter", kUp } }, 1, 0 }),
    [](const ::testing::TestParamInfo<BrowseCase>& info) { return std::string(info.param.mName); });

//==============================================================================
// Around the commands

TEST_F(EditorDeviceBrowsingTest, EncodersGoBackToRestOnceTaken)
{
    ASSERT_NO_FATAL_FAILURE(LoadThirdFromTheList());
    Device({ { "Browse Preset", kUp }, { "Select Preset Timeout", 100.0f / 127.0f } });
    for (const char* control : { "Browse Preset", "Select Preset Timeout" })
        EXPECT_NEAR(mInstance->mController->getParamNormalized(IdOf(control)), kRest, 1e-6) << control;
    // The timeout loads the row after the marked one.
    ASSERT_TRUE(Eventually([&] { return ToolbarPresetName() == RowFromStart(2); })) << ToolbarPresetName();
    // The same turn again is a change the host hands on: it marks the row after the loaded one.
    Device({ { "Browse Preset", kUp } });
    EXPECT_EQ(Highlighted(), (kStart + 3) % 6);
}

TEST_F(EditorDeviceBrowsingTest, LearnModeStopsTheDevicesBrowsing)
{
    ASSERT_NO_FATAL_FAILURE(LoadThirdFromTheList());
    ASSERT_TRUE(Click("MIDI Learn Button"));
    ASSERT_TRUE(mController->IsMidiLearnActive());
    Device({ { "Next Preset", 1.0f }, { "Next Preset", 0.0f }, { "Browse Preset", kUp } });
    EXPECT_EQ(ToolbarPresetName(), mRows[kStart]);
    EXPECT_NE(Highlighted(), (kStart + 1) % 6);
    ASSERT_TRUE(Click("MIDI Learn Button"));
    ASSERT_FALSE(mController->IsMidiLearnActive());
    Device({ { "Next Preset", 1.0f }, { "Next Preset", 0.0f } });
    EXPECT_TRUE(Eventually([&] { return ToolbarPresetName() == RowFromStart(1); })) << ToolbarPresetName();
}

TEST_F(EditorDeviceBrowsingTest, ClearFiltersFromTheDeviceEmptiesTheSearch)
{
    ASSERT_NO_FATAL_FAILURE(LoadThirdFromTheList());
    ASSERT_TRUE(Type("searchbar", "glass"));
    ASSERT_TRUE(Eventually([&] { return Rows() == std::vector<std::string> { "Glass Pad" }; }))
        << ::testing::PrintToString(Rows());
    // The device's button sends a controller the instrument learnt: the host hands it on.
    constexpr Steinberg::Vst::CtrlNumber kClearButton = 20;
    ASSERT_NO_FATAL_FAILURE(Learn("Clear Filters", kClearButton));
    Device({ { "Clear Filters", 1.0f }, { "Clear Filters", 0.0f } });
    EXPECT_EQ(Rows().size(), 1u) << "the host's own edit of the button is not the device's press";
    SendController(kClearButton, 1.0);
    EXPECT_EQ(RunOnMessageThread([&] {
                  auto* box = Find<JL::TextBox>("searchbar");
                  return box != nullptr ? box->GetText() : std::string("no search bar");
              }),
              "");
    EXPECT_TRUE(Eventually([&] { return Rows().size() == 6; })) << ::testing::PrintToString(Rows());
}

// The browser closed: the device's browsing brings it forward in the editor.
TEST_F(EditorDeviceBrowsingTest, BrowsingFromTheDeviceOpensTheClosedBrowser)
{
    ASSERT_NO_FATAL_FAILURE(LoadThirdFromTheList());
    ASSERT_TRUE(Click("Close Browser"));
    ASSERT_FALSE(BrowserShown());
    Device({ { "Browse Preset", kUp } });
    EXPECT_TRUE(BrowserShown());
    EXPECT_EQ(Highlighted(), (kStart + 1) % 6);
    EXPECT_EQ(ToolbarPresetName(), mRows[kStart]) << "browsing loads nothing";
}

// A device with one encoder: while shift is held it walks the filters, not the presets; its
// release shows the browsed preset on the device again.
TEST_F(EditorDeviceBrowsingTest, OneEncoderWalksTheFiltersWhileShiftIsHeld)
{
    ASSERT_NO_FATAL_FAILURE(Connect("One Encoder Keys"));
    ASSERT_NO_FATAL_FAILURE(LoadThirdFromTheList());
    const int marked = Highlighted();
    const auto display = [&] {
        return RunOnMessageThread([&] { return mController->GetOutputHWManager()->GetLastDisplayText(); });
    };
    Device({ { "HW Controller Shift", 1.0f }, { "Browse Preset", kUp } });
    EXPECT_TRUE(Browser().GetHardwareBrowseFlag());
    EXPECT_EQ(Highlighted(), marked) << "no preset row moved";
    EXPECT_NE(display().find("Types"), std::string::npos) << "the device shows the filters: " << display();
    Device({ { "HW Controller Shift", 0.0f } });
    EXPECT_FALSE(Browser().GetHardwareBrowseFlag());
    EXPECT_NE(display().find(mRows[kStart]), std::string::npos) << "the device shows the presets: " << display();
    EXPECT_EQ(ToolbarPresetName(), mRows[kStart]);
    Device({ { "Browse Preset", kUp } });
    EXPECT_GE(Highlighted(), 0) << "the encoder walks the presets again";
}

} // namespace
