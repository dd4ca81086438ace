// What an undo of an edit goes back to once presets were loaded from the browser, undone and
// redone, or a host state was restored: the value the parameter had before the edit, never
// the value another preset left. Through the product's controller, its preset manager and
// its browser.

#include "ControllerTestSupport.h"
#include "Eventually.h"
#include "PresetInstance.h"
#include "RunOnMessageThread.h"

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Undo/UndoSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

namespace
{
using namespace std::chrono_literals;
using Corvell::JuceCorvellLib::PresetData;
using Corvell::JuceCorvellLib::PresetDataId;
using Corvell::WrapperLib::BaseController;
using Corvell::WrapperLib::ParamValue;
using Corvell::WrapperLib::UndoSystem;
using KeystrandTest::Eventually;
using KeystrandTest::RunOnMessageThread;
namespace fs = std::filesystem;
namespace ChangeSource = Corvell::WrapperLib::ChangeSource;

// A source the controller hands to an editor widget.
constexpr uint32_t kEditorSource = 20;
constexpr double kTolerance = 1e-6;

class UndoAfterPresetLoadTest : public ::testing::Test
{
protected:
    UndoAfterPresetLoadTest() : mFolder(KeystrandTest::MakeTempFolder("undo-after-load"))
    {
        // The shipped presets (Glass Pad's Volume is 0.55, Reed Keys' 0.65).
        const fs::path shipped = fs::path(KEYSTRAND_SOURCE_DIR) / "resources" / "presets" / "Studio";
        for (const char* name : { "Glass Pad", "Reed Keys" })
            fs::copy_file(shipped / name, mFolder / name);
        // Past the quiet time of the history that initialize cleared.
        mNow = std::chrono::duration_cast<std::chrono::nanoseconds>((std::chrono::steady_clock::now() + 10s).time_since_epoch())
                   .count();
        RunOnMessageThread([&] { mProduct.mController->SetUndoClock([this] { return mNow.load(); }); });
    }

    /** Far enough from the step before: never merged with it, never dropped after an undo. */
    void Later(std::chrono::milliseconds by = 500ms) { mNow += std::chrono::nanoseconds(by).count(); }
    UndoSystem& History() { return mProduct.mController->GetUndoHistory(); }
    std::string PresetName()
    {
        return RunOnMessageThread([&] { return mProduct.Presets().GetCurrentPresetState().mPreset.mId.mName; });
    }
    double Volume() const { return mProduct.Value(u"Volume"); }

    /** What the editor's browser does with a picked preset, then waits until it is applied. */
    void LoadFromBrowser(const std::string& name, int async)
    {
        Later();
        const std::string path = (mFolder / name).string();
        RunOnMessageThread([&] {
            return mProduct.Presets().GetPresetBrowserController().LoadPresetFromPath(async, 0, path, 3);
        });
        ASSERT_TRUE(Eventually([&] {
            return mProduct.Presets().GetCurrentPresetState().mPreset.mId.mName == name
                   && !mProduct.mController->IsPresetLoading();
        })) << name;
    }
    /** One drag of the Volume knob in the editor. */
    void DragVolume(float value)
    {
        Later();
        RunOnMessageThread([&] {
            const uint32_t id = mProduct.Param(u"Volume");
            mProduct.mController->BeginEdit(kEditorSource, id);
            mProduct.mController->SetParamValue(kEditorSource, id, ParamValue(value));
            mProduct.mController->EndEdit(kEditorSource, id);
        });
    }
    void Undo()
    {
        Later();
        RunOnMessageThread([&] { History().Undo(); });
    }
    void Redo()
    {
        Later();
        RunOnMessageThread([&] { History().Redo(); });
    }
    std::string NewestStepName()
    {
        return RunOnMessageThread([&] { return History().GetTransactionName(History().GetCurrentState()); });
    }
    /** The label an edit of Volume from `from` to `to` gets. */
    std::string VolumeStep(double from, double to)
    {
        const auto text = [&](double value) {
            Steinberg::Vst::String128 wide {};
            mProduct.mInstance->mController->getParamStringByValue(mProduct.Param(u"Volume"), value, wide);
            std::string narrow;
            for (int i = 0; i < 128 && wide[i] != 0; ++i)
                narrow += static_cast<char>(wide[i] & 0xFF);
            return narrow;
        };
        return "Volume : " + text(from) + " > " + text(to);
    }

    fs::path mFolder;
    std::atomic<int64_t> mNow { 0 };
    KeystrandTest::PresetInstance mProduct;
};

class UndoAfterBrowserLoadTest : public UndoAfterPresetLoadTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(UndoAfterBrowserLoadTest, AnEditAfterUndoingALoadGoesBackToTheValueBeforeIt)
{
    const double start = Volume();
    ASSERT_NEAR(start, 0.7, kTolerance);
    const std::string startName = PresetName();

    LoadFromBrowser("Glass Pad", GetParam());
    ASSERT_NEAR(Volume(), 0.55, kTolerance);
    Undo();
    ASSERT_NEAR(Volume(), start, kTolerance);
    // The instrument as it started, with the name it had (a nameless one has none).
    EXPECT_EQ(PresetName(), startName);

    DragVolume(0.52f);
    ASSERT_NEAR(Volume(), 0.52, kTolerance);
    EXPECT_EQ(NewestStepName(), VolumeStep(start, 0.52f));
    Undo();
    EXPECT_NEAR(Volume(), start, kTolerance) << "not Glass Pad's value";
    Redo();
    EXPECT_NEAR(Volume(), 0.52, kTolerance);
}

TEST_P(UndoAfterBrowserLoadTest, AnEditAfterRedoingALoadGoesBackToThatPresetsValue)
{
    LoadFromBrowser("Glass Pad", GetParam());
    LoadFromBrowser("Reed Keys", GetParam());
    ASSERT_NEAR(Volume(), 0.65, kTolerance);
    Undo();
    Undo();
    Redo();
    ASSERT_EQ(PresetName(), "Glass Pad");
    ASSERT_NEAR(Volume(), 0.55, kTolerance);

    DragVolume(0.52f);
    EXPECT_EQ(NewestStepName(), VolumeStep(0.55f, 0.52f));
    Undo();
    EXPECT_NEAR(Volume(), 0.55, kTolerance) << "not Reed Keys' value";
}

TEST_P(UndoAfterBrowserLoadTest, AnEditAfterAValueTheLoadCouldNotTakeGoesBackToTheValueApplied)
{
    // A file may hold anything; the load clamps it, and that is the value the edit replaces.
    {
        PresetData preset(PresetDataId("Bank", "Loud", "Keys", "Tester"));
        preset.mId.mInstrumentKey = BaseController::kProductInstrumentKey;
        preset.mParameters["Volume"] = 1.5f;
        ASSERT_TRUE(PresetData::WritePresetFile((mFolder / "Loud").string(), preset));
    }
    LoadFromBrowser("Loud", GetParam());
    ASSERT_NEAR(Volume(), 1.0, kTolerance);
    DragVolume(0.52f);
    EXPECT_EQ(NewestStepName(), VolumeStep(1.0, 0.52f));
    Undo();
    EXPECT_NEAR(Volume(), 1.0, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(AsyncAndSync, UndoAfterBrowserLoadTest, ::testing::Values(1, 0),
                         [](const auto& info) { return info.param != 0 ? "Async" : "Sync"; });

TEST_F(UndoAfterPresetLoadTest, AnEditAfterAHostStateRestoreGoesBackToTheRestoredValue)
{
    const std::string state = KeystrandTest::SaveState(*mProduct.mInstance->mComponent);
    LoadFromBrowser("Glass Pad", 1);
    ASSERT_NEAR(Volume(), 0.55, kTolerance);

    ASSERT_EQ(KeystrandTest::RestoreState(*mProduct.mInstance->mComponent, state), Steinberg::kResultOk);
    ASSERT_TRUE(Eventually([&] { return std::abs(Volume() - 0.7) < kTolerance; }));
    const double restored = Volume();
    // A restore starts a fresh history, which records nothing for its first seconds.
    Later(4s);
    DragVolume(0.52f);
    EXPECT_EQ(NewestStepName(), VolumeStep(restored, 0.52f));
    Undo();
    EXPECT_NEAR(Volume(), restored, kTolerance) << "not Glass Pad's value";
}

TEST_F(UndoAfterPresetLoadTest, WritesThatAreNoStepStillChangeTheValueTheNextEditReplaces)
{
    struct Case
    {
        const char* mWhat;
        uint32_t mSource;
        bool mHardware;
    };
    const Case cases[] = {
        { "a mapping's write", ChangeSource::kMacroMapping, false },
        { "a preset lock's write", ChangeSource::kPresetLoad, false },
        { "a slot's bulk update", ChangeSource::kStateRestore, false },
        { "a hardware controller's edit", ChangeSource::kShell, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        DragVolume(0.2f);
        Later();
        RunOnMessageThread([&] {
            std::optional<BaseController::HardwareEditScope> hardware;
            if (c.mHardware)
                hardware.emplace(*mProduct.mController);
            mProduct.mController->SetParamValue(c.mSource, mProduct.Param(u"Volume"), ParamValue(0.3f));
        });
        ASSERT_NEAR(Volume(), 0.3, kTolerance);
        DragVolume(0.6f);
        EXPECT_EQ(NewestStepName(), VolumeStep(0.3f, 0.6f));
        Undo();
        EXPECT_NEAR(Volume(), 0.3, kTolerance);
    }
}

TEST_F(UndoAfterPresetLoadTest, AnEditAfterRecordingWasOffGoesBackToTheValueMadeMeanwhile)
{
    DragVolume(0.2f);
    RunOnMessageThread([&] { mProduct.mController->SetUndoEnabled(false, false); });
    DragVolume(0.3f);
    RunOnMessageThread([&] { mProduct.mController->SetUndoEnabled(true, false); });
    DragVolume(0.6f);
    EXPECT_EQ(NewestStepName(), VolumeStep(0.3f, 0.6f));
    Undo();
    EXPECT_NEAR(Volume(), 0.3, kTolerance);
}

TEST_F(UndoAfterPresetLoadTest, ARefusedEditIsNoStep)
{
    const double start = Volume();
    DragVolume(0.3f);
    const int64_t steps = RunOnMessageThread([&] { return History().GetTransactionCount(); });
    Later();
    // Data for a number: the edit path refuses it.
    const std::string bytes = "not a number";
    EXPECT_FALSE(RunOnMessageThread([&] {
        return mProduct.mController->SetParamValue(kEditorSource, mProduct.Param(u"Volume"),
                                                   ParamValue(bytes.data(), bytes.size()));
    }));
    EXPECT_NEAR(Volume(), 0.3, kTolerance);
    EXPECT_EQ(RunOnMessageThread([&] { return History().GetTransactionCount(); }), steps);

    Undo();
    EXPECT_NEAR(Volume(), start, kTolerance);
    EXPECT_NO_THROW(Redo());
    EXPECT_NEAR(Volume(), 0.3, kTolerance);
    EXPECT_FALSE(RunOnMessageThread([&] { return History().IsApplying(); }));
}

} // namespace
