// What the preset manager's own edits leave in the controller's undo history: a save that
// loads the saved preset under a new name is one step, one under the same name none; the
// product's conversion to multi none, and recording is back on after each.

#include "PresetInstance.h"
#include "RunOnMessageThread.h"

#include "basictools/resources/Paths.h"
#include "tests/support/LogCapture.h"
#include "wrapperlib/src/Undo/UndoSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>

namespace
{
using namespace std::chrono_literals;
using Corvell::JuceCorvellLib::PresetData;
using Corvell::JuceCorvellLib::PresetDataId;
using Corvell::WrapperLib::UndoSystem;
using KeystrandTest::RunOnMessageThread;
namespace fs = std::filesystem;

class PresetUndoStepsTest : public ::testing::Test
{
protected:
    PresetUndoStepsTest()
    {
        // Past the quiet time of the history that initialize cleared.
        mNow = std::chrono::duration_cast<std::chrono::nanoseconds>(
                   (std::chrono::steady_clock::now() + 10s).time_since_epoch())
                   .count();
        RunOnMessageThread([&] { mProduct.mController->SetUndoClock([this] { return mNow.load(); }); });
    }

    UndoSystem& History() { return mProduct.mController->GetUndoHistory(); }
    int64_t Steps() { return RunOnMessageThread([&] { return History().GetTransactionCount(); }); }
    /** Recording is on and no preset step is left open. */
    void ExpectRecordingBack()
    {
        RunOnMessageThread([&] {
            EXPECT_TRUE(History().IsEnabled());
            EXPECT_FALSE(mProduct.mController->IsPresetUndoOpen());
            EXPECT_FALSE(History().IsInTransaction());
        });
    }
    /** The saved preset's file under the presets folder; empty when none was written. */
    fs::path FindSaved(const std::string& name)
    {
        const fs::path root =
            Corvell::Utf8ToPath(RunOnMessageThread([&] { return mProduct.Presets().GetPresetFolder(); }));
        std::error_code error;
        for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::end(it); it.increment(error))
            if (it->is_regular_file() && it->path().stem() == name)
                return it->path();
        return {};
    }
    static PresetData Info(const std::string& name)
    {
        PresetData info(PresetDataId("Undo Bank", name, "Keys", "Tester"));
        info.mId.mInstrumentKey = Corvell::WrapperLib::BaseController::kProductInstrumentKey;
        // Store fields of a factory copy: a user's save must not carry them.
        info.mId.mProductIds = { 172, 431 };
        info.mId.mVersion5Text = "store";
        return info;
    }

    KeystrandTest::LogCapture mLog{ "preset error" };
    std::atomic<int64_t> mNow{ 0 };
    KeystrandTest::PresetInstance mProduct;
};

TEST_F(PresetUndoStepsTest, SavingUnderANewNameAndLoadingItIsOneStep)
{
    const int64_t before = Steps();
    ASSERT_TRUE(RunOnMessageThread([&] { return mProduct.Presets().SavePreset(Info("Fresh"), 0, true); }))
        << mLog.AllLines();
    EXPECT_EQ(Steps(), before + 1);
    ExpectRecordingBack();
    EXPECT_EQ(RunOnMessageThread([&] { return mProduct.Presets().GetCurrentPresetState().mPreset.mId.mName; }),
              "Fresh");

    const fs::path saved = FindSaved("Fresh");
    ASSERT_FALSE(saved.empty());
    PresetData read;
    ASSERT_TRUE(PresetData::ReadPresetFile(saved.string(), read, 0));
    EXPECT_TRUE(read.mId.mProductIds.empty());
    EXPECT_EQ(read.mId.mVersion5Text, "");

    // Saving again under the loaded name: the preset stays, nothing to undo.
    ASSERT_TRUE(RunOnMessageThread([&] { return mProduct.Presets().SavePreset(Info("Fresh"), 0, true); }));
    EXPECT_EQ(Steps(), before + 1);
    ExpectRecordingBack();

    // The step goes back to the preset the instance had.
    ASSERT_TRUE(RunOnMessageThread([&] { return History().Undo(); }));
    EXPECT_NE(RunOnMessageThread([&] { return mProduct.Presets().GetCurrentPresetState().mPreset.mId.mName; }),
              "Fresh");
}

TEST_F(PresetUndoStepsTest, SavingWithoutLoadingRecordsNothing)
{
    const int64_t before = Steps();
    ASSERT_TRUE(RunOnMessageThread([&] { return mProduct.Presets().SavePreset(Info("Kept"), 0, false); }));
    EXPECT_EQ(Steps(), before);
    ExpectRecordingBack();
}

TEST_F(PresetUndoStepsTest, ConvertingTheProductToMultiRecordsNoStepAndRecordingComesBack)
{
    for (const bool copyFirstChild : { false, true })
    {
        SCOPED_TRACE(copyFirstChild ? "copying the first child" : "without copies");
        RunOnMessageThread([&] { mProduct.Presets().GetEditedPreset().mId.mMode = Corvell::JuceCorvellLib::eMode_Single; });
        const int64_t before = Steps();
        RunOnMessageThread([&] { mProduct.Presets().ConvertCurrentEditedPresetFromSingleToMulti(copyFirstChild); });
        const int64_t after = Steps();
        // The product has no container parts to copy: the preset step opened for the
        // conversion is dropped, not recorded.
        EXPECT_EQ(after, before);
        ExpectRecordingBack();

        // A later edit is a step of its own again.
        mNow += std::chrono::nanoseconds(1s).count();
        RunOnMessageThread([&] {
            mProduct.mController->RecordParameterChange(Corvell::WrapperLib::ChangeSource::kHostSetNormalized,
                                                        mProduct.Param(u"Volume"),
                                                        Corvell::WrapperLib::ParamValue(copyFirstChild ? 0.45f : 0.55f),
                                                        false);
        });
        EXPECT_GT(Steps(), after);
    }
}

TEST_F(PresetUndoStepsTest, AnOpenPresetStepCanBeDroppedWithoutAStep)
{
    const int64_t before = Steps();
    RunOnMessageThread([&] {
        mProduct.Presets().BeginUndoablePresetChange(0);
        EXPECT_TRUE(mProduct.mController->IsPresetUndoOpen());
        EXPECT_FALSE(History().IsEnabled());
        mProduct.Presets().EndPresetChangeUndo();
        mProduct.Presets().EndPresetChangeUndo(); // nothing open any more
    });
    EXPECT_EQ(Steps(), before);
    ExpectRecordingBack();

    RunOnMessageThread([&] {
        mProduct.Presets().BeginUndoablePresetChange(0);
        mProduct.Presets().CommitPresetChangeUndo();
    });
    EXPECT_EQ(Steps(), before + 1);
    ExpectRecordingBack();
}

} // namespace
