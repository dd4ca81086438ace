// A preset saved from one instance, loaded into another with the stand-in engine: its values
// reach the parameters, the engine and the host, undo takes the load back, and the host
// state saved afterwards brings the same preset back in a third instance.

#include "ControllerTestSupport.h"
#include "PresetInstance.h"
#include "Eventually.h"
#include "FakeComponentHandler.h"
#include "RunOnMessageThread.h"

#include "tests/support/LogCapture.h"
#include "tests/support/PresetLoadResults.h"
#include "wrapperlib/src/CorvellProcessor/PlugInsManager.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Preset/PresetManager.h"
#include "wrapperlib/src/VST3/LinuxMessageLoop.h"
#include "wrapperlib/src/actions/ActionCreatorContext.h"
#include "wrapperlib/src/actions/ParamReseterOnLoad.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <rapidxml/rapidxml.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using Corvell::JuceCorvellLib::PresetDataId;
using Corvell::WrapperLib::BaseController;
using Corvell::JuceCorvellLib::PresetLoadRequest;
using Corvell::WrapperLib::PresetManager;
using KeystrandTest::ControllerInstance;
using KeystrandTest::Eventually;
using KeystrandTest::RunOnMessageThread;

using Instance = KeystrandTest::PresetInstance;

/** Past the quiet time of the history that initialize cleared. */
void PastTheQuietTime(Instance& target)
{
    RunOnMessageThread([&] {
        // The replacement clock is the steady clock moved 10 s ahead, in nanoseconds. It still
        // runs at normal speed, so only the distance to times taken before this call grows. Call
        // it after the instance is built and before the load whose undo step is to be checked.
        target.mController->SetUndoClock([] {
            return std::chrono::duration_cast<std::chrono::nanoseconds>(
                       (std::chrono::steady_clock::now() + 10s).time_since_epoch())
                .count();
        });
    });
}

class PresetFilesTest : public ::testing::Test
{
protected:
    PresetFilesTest() : mFolder(KeystrandTest::MakeTempFolder("presets")) {}

    /** A preset with Volume 0.2 and Attack 0.6, saved from an instance of its own. */
    std::string SaveSoftPreset()
    {
        // This instance ends when the function returns, so the file alone carries the two values
        // to the instance under test.
        Instance source;
        source.Set(u"Volume", 0.2f);
        source.Set(u"Attack", 0.6f);
        const std::string path = (mFolder / "Soft").string();
        EXPECT_TRUE(RunOnMessageThread([&] {
            return source.Presets().SavePresetToFile(path, PresetDataId("Bank", "Soft", "Keys", "Tester"));
        }));
        return path;
    }

    static PresetLoadRequest Request(const std::string& path, int32_t async)
    {
        return KeystrandTest::ProductPresetRequest(path, async);
    }

    std::filesystem::path mFolder;
    KeystrandTest::LogCapture mLog{ "preset error" };
};

// The parameter is the request's async value: 1 queues the load, 0 runs it directly. A test here
// has to hold for both, so it waits for results instead of expecting them when the request
// returns.
class PresetLoadTest : public PresetFilesTest, public ::testing::WithParamInterface<int32_t>
{
};

TEST_P(PresetLoadTest, APresetSavedByOneInstanceLoadsIntoAnother)
{
    const std::string path = SaveSoftPreset();
    Instance target;
    KeystrandTest::FakeComponentHandler handler;
    target.mInstance->mController->setComponentHandler(&handler);
    const double defaultVolume = target.Value(u"Volume");
    // If the default were already 0.2, the wait below would succeed before anything was loaded.
    ASSERT_NE(defaultVolume, 0.2);

    PastTheQuietTime(target);
    const PresetLoadRequest request = Request(path, GetParam());
    // The editor asks on the message thread, whichever way the load runs.
    EXPECT_TRUE(RunOnMessageThread([&] { return target.Presets().RequestPresetLoad(request); }));
    // A queued request returns before its values arrive, hence the poll. The tolerance absorbs the
    // float to double step: 0.2f is about 0.200000003 as a double, which does not equal 0.2.
    ASSERT_TRUE(Eventually([&] { return std::abs(target.Value(u"Volume") - 0.2) < 1e-6; }));

    EXPECT_NEAR(target.Value(u"Attack"), 0.6, 1e-6);
    EXPECT_EQ(RunOnMessageThread([&] { return target.Presets().GetCurrentPresetState().mPreset.mId.mName; }), "Soft");
    EXPECT_FALSE(target.mController->IsPresetLoading());
    // Asked for by the request, both ways alike.
    EXPECT_TRUE(RunOnMessageThread([&] { return target.Presets().IsCurrentPresetModified(); }));
    const float engine = RunOnMessageThread([&] { return target.EngineValue(u"Volume"); });
    // EngineValue returns -1 when slot 0 has no engine, and the comparison is then skipped.
    if (engine >= 0.0f)
    {
        EXPECT_NEAR(engine, 0.2f, 1e-6f);
    }
    // The restart flags are a bit mask, so the test looks for the one bit and accepts a call that
    // carries others as well.
    EXPECT_TRUE(RunOnMessageThread([&] {
        for (const auto& call : handler.mCalls)
            if (call.mWhat == "restart" && (call.mId & Steinberg::Vst::kParamValuesChanged) != 0)
                return true;
        return false;
    }));

    // One undo step takes the whole load back.
    ASSERT_TRUE(RunOnMessageThread([&] { return target.mController->GetUndoHistory().CanUndo(); }));
    // Undo is called once only: a load recorded as one step per parameter could leave Volume at
    // 0.2 here.
    RunOnMessageThread([&] { target.mController->GetUndoHistory().Undo(); });
    ASSERT_TRUE(Eventually([&] { return std::abs(target.Value(u"Volume") - defaultVolume) < 1e-6; }));
}

TEST_P(PresetLoadTest, TheStateSavedAfterALoadRestoresThatPreset)
{
    const std::string path = SaveSoftPreset();
    std::string state;
    {
        Instance loaded;
        RunOnMessageThread([&] { return loaded.Presets().RequestPresetLoad(Request(path, GetParam())); });
        ASSERT_TRUE(Eventually([&] { return std::abs(loaded.Value(u"Volume") - 0.2) < 1e-6; }));
        // The edit moves Attack from the preset's 0.6 to 0.9. The saved state must therefore carry
        // the current value as well as the preset's identity; reloading the preset file alone
        // would give 0.6 again.
        loaded.Set(u"Attack", 0.9f);
        state = KeystrandTest::SaveState(*loaded.mInstance->mComponent);
    }
    Instance restored;
    ASSERT_EQ(KeystrandTest::RestoreState(*restored.mInstance->mComponent, state), Steinberg::kResultOk);
    // Volume at 0.2 shows that the state has arrived, after which Attack and the preset name can
    // be read without polling.
    ASSERT_TRUE(Eventually([&] { return std::abs(restored.Value(u"Volume") - 0.2) < 1e-6; }));
    EXPECT_NEAR(restored.Value(u"Attack"), 0.9, 1e-6);
    EXPECT_EQ(RunOnMessageThread([&] { return restored.Presets().GetCurrentPresetState().mPreset.mId.mName; }), "Soft");
}

TEST_P(PresetLoadTest, APresetFromBeforeTheDecayAndSustainLoadsWithTheirDefaults)
{
    // An early factory preset: Attack, Release, Tone and Volume only.
    const std::string path = std::string(KEYSTRAND_TEST_FIXTURES) + "/Soft Bell";
    Instance target;
    // The defaults are read before the edits below and serve as the expected values after the
    // load.
    const double decay = target.Value(u"Decay");
    const double sustain = target.Value(u"Sustain");
    EXPECT_NEAR(sustain, 1.0, 1e-6);
    // Both are moved off their defaults first. A load that merely skipped the parameters missing
    // from the file would leave 0.9 and 0.2 behind and fail the checks below.
    target.Set(u"Decay", 0.9f);
    target.Set(u"Sustain", 0.2f);
    EXPECT_TRUE(RunOnMessageThread([&] { return target.Presets().RequestPresetLoad(Request(path, GetParam())); }));
    ASSERT_TRUE(Eventually([&] { return std::abs(target.Value(u"Attack") - 0.3) < 1e-6; }));
    EXPECT_NEAR(target.Value(u"Release"), 0.8, 1e-6);
    EXPECT_NEAR(target.Value(u"Decay"), decay, 1e-6);
    EXPECT_NEAR(target.Value(u"Sustain"), sustain, 1e-6);
    // Absent parameters are a normal case for an older preset and must not be logged as errors.
    EXPECT_EQ(mLog.Count("| preset      | error   | "), 0u) << mLog.AllLines();
}

/** An on-load reseter of Attack, built as the actions loader builds it, over the instance's
    own controller and presets. */
struct AttackReseter
{
    // Create the reseter after its target, so that it is destroyed first: the action works on the
    // target's controller, and its destruction goes through the message thread.
    explicit AttackReseter(Instance& target) : mTarget(target)
    {
        const uint32_t attack = target.Param(u"Attack");
        mReset = target.mController->GetParamDescriptor(attack).mResetValue;
        mXml.push_back('\0');
        // rapidxml parses in place: it writes into the buffer, and its nodes point into it. The
        // text must therefore be a mutable member that lives as long as the document.
        mDocument.parse<0>(mXml.data());
        // Only Attack resolves to a parameter; any other name yields 0xFFFFFFFF.
        mEnvironment.mResolver = [attack](const std::string& name) { return name == "Attack" ? attack : 0xFFFFFFFFu; };
        mEnvironment.mParamManager = target.mController;
        mEnvironment.mController = target.mController;
        // The environment points at a member of this object, so a copy or move would leave the
        // pointer aimed at the old one.
        mEnvironment.mConstants = &mConstants;
        RunOnMessageThread([&] {
            mAction = Corvell::WrapperLib::ParamReseterOnLoad::Create(
                { mDocument.first_node(), "param_reseter_onload", mEnvironment });
        });
    }
    // The action is released on the message thread, where it was created, and before the members
    // it was built from are destroyed.
    ~AttackReseter() { RunOnMessageThread([&] { mAction.reset(); }); }

    Instance& mTarget;
    float mReset = 0.0f;
    std::string mXml = R"(<param_reseter_onload param="Attack"/>)";
    rapidxml::xml_document<char> mDocument;
    Corvell::JuceCorvellLib::BasicShared mConstants;
    Corvell::WrapperLib::ActionEnvironment mEnvironment;
    std::unique_ptr<Corvell::WrapperLib::IParamAction> mAction;
};

TEST_P(PresetLoadTest, AnOnLoadReseterPutsItsParameterBackAfterABrowserLoad)
{
    const std::string path = SaveSoftPreset();
    Instance target;
    const AttackReseter reseter(target);
    // The preset sets Attack to 0.6, so the reset value has to differ clearly from that, or a
    // reset could not be told from a plain load.
    ASSERT_GT(std::abs(reseter.mReset - 0.6f), 0.01f);

    // The browser's own request: it asks for no notification of its own.
    PresetLoadRequest request = Request(path, GetParam());
    request.mNotify = false;
    RunOnMessageThread([&] { return target.Presets().RequestPresetLoad(request); });
    ASSERT_TRUE(Eventually([&] { return std::abs(target.Value(u"Volume") - 0.2) < 1e-6; }));
    // Polled separately from Volume: Attack may first take the preset's 0.6 and return to its
    // reset value a little later.
    EXPECT_TRUE(Eventually([&] { return std::abs(target.Value(u"Attack") - reseter.mReset) < 1e-6; }))
        << target.Value(u"Attack");
}

TEST_F(PresetFilesTest, ALoadOnAHostThreadHoldingTheMessageLockIsResetAndUndoable)
{
    const std::string path = SaveSoftPreset();
    Instance target;
    const AttackReseter reseter(target);
    ASSERT_GT(std::abs(reseter.mReset - 0.6f), 0.01f);
    PastTheQuietTime(target);

    // As a host's program change runs: on the host's thread, inside the controller's host access.
    PresetLoadRequest request = Request(path, 0);
    request.mNotify = false;
    {
        // The access lasts for this block only. It has to be given up before the
        // RunOnMessageThread calls below, which need the message thread to make progress.
        const Corvell::WrapperLib::LinuxMessageLoop::ScopedHostThreadAccess access;
        ASSERT_TRUE(access.IsHolding());
        // Called straight from the test thread, which plays the host's thread; going through
        // RunOnMessageThread would exercise a different path.
        target.Presets().RequestPresetLoad(request);
    }
    // No polling here: a direct load must have applied its values by the time the request returns.
    EXPECT_NEAR(target.Value(u"Volume"), 0.2, 1e-6);
    // The message thread runs on: a late notification would have had its chance.
    RunOnMessageThread([] {});
    EXPECT_NEAR(target.Value(u"Attack"), reseter.mReset, 1e-6);
    EXPECT_TRUE(RunOnMessageThread([&] { return target.mController->GetUndoHistory().CanUndo(); }));
}

TEST_F(PresetFilesTest, AMissingFileIsReportedAndChangesNothing)
{
    Instance target;
    auto owned = std::make_unique<KeystrandTest::ResultRecordingBrowser>();
    // The manager takes ownership of the browser, so this reference is kept to read the results
    // and is usable only while the manager holds the browser.
    KeystrandTest::ResultRecordingBrowser& browser = *owned;
    RunOnMessageThread([&] { target.Presets().SetPresetBrowserController(std::move(owned)); });
    const double before = target.Value(u"Volume");
    EXPECT_FALSE(RunOnMessageThread(
        [&] { return target.Presets().RequestPresetLoad(Request((mFolder / "absent").string(), 0)); }));
    // The return value only tells that the load failed; the reason reaches the browser as a
    // result, which may come later and is waited for.
    ASSERT_TRUE(Eventually([&] { return !browser.Results().empty(); }));
    EXPECT_EQ(browser.Results().front(), Corvell::JuceCorvellLib::PresetLoader::kInitFileMissing);
    // Exact equality is intended, since a refused load must not write the value at all, not even
    // the same one rounded.
    EXPECT_EQ(target.Value(u"Volume"), before);
}

TEST_P(PresetLoadTest, APresetNewerThanTheProductChangesNothingAndLeavesNoUndoStep)
{
    const std::string path = (mFolder / "Future").string();
    {
        // The file is written by hand because the test needs a version other than the one the
        // product would save. Its Volume of 0.2 would show up if any part of the preset were
        // applied.
        Corvell::JuceCorvellLib::PresetData preset(PresetDataId("Bank", "Future", "Keys", "Tester"));
        preset.mId.mInstrumentKey = BaseController::kProductInstrumentKey;
        preset.mId.mInstrumentVersion = "2.0.0";
        preset.mParameters["Volume"] = 0.2f;
        ASSERT_TRUE(Corvell::JuceCorvellLib::PresetData::WritePresetFile(path, preset));
    }
    Instance target;
    auto owned = std::make_unique<KeystrandTest::ResultRecordingBrowser>();
    KeystrandTest::ResultRecordingBrowser& browser = *owned;
    RunOnMessageThread([&] { target.Presets().SetPresetBrowserController(std::move(owned)); });
    const double before = target.Value(u"Volume");
    // Recording is compared with its state before the load rather than assumed to be on.
    const bool recording = RunOnMessageThread([&] { return target.mController->GetUndoHistory().IsEnabled(); });
    // The returned value is ignored: the browser's result is the answer that both the queued and
    // the direct load give.
    RunOnMessageThread([&] { return target.Presets().RequestPresetLoad(Request(path, GetParam())); });
    ASSERT_TRUE(Eventually([&] { return !browser.Results().empty(); }));
    // Unlike a missing file, this one exists and is turned down, so the result is kInitFailed and
    // not kInitFileMissing.
    EXPECT_EQ(browser.Results().front(), Corvell::JuceCorvellLib::PresetLoader::kInitFailed);
    EXPECT_EQ(target.Value(u"Volume"), before);
    EXPECT_FALSE(RunOnMessageThread([&] { return target.mController->GetUndoHistory().CanUndo(); }));
    // The change the refused load began is dropped and recording is on again.
    EXPECT_FALSE(RunOnMessageThread([&] { return target.mController->IsPresetUndoOpen(); }));
    EXPECT_EQ(RunOnMessageThread([&] { return target.mController->GetUndoHistory().IsEnabled(); }), recording);
}

TEST_F(PresetFilesTest, ShutdownDuringAnAsynchronousLoadFinishes)
{
    const std::string path = SaveSoftPreset();
    Instance target;
    for (int i = 0; i < 5; ++i)
        target.Presets().RequestPresetLoad(Request(path, 1));
    const auto before = std::chrono::steady_clock::now();
    // Nothing waits for the five queued requests, so termination can meet a load at any stage. The
    // 5 s limit catches a shutdown that stalls on the loader.
    target.Terminate();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);
    // The preset manager is gone after Terminate, so Presets(), which dereferences it, must not be
    // called from here on. The destructor's own Terminate does nothing a second time.
    EXPECT_EQ(target.mController->GetOwnPresetManager(), nullptr);
}

// The editor's edits reach the preset manager's modified mark; values nothing saves do not.
TEST(PresetModifiedMark, AnEditOfAPresetParameterMarksThePresetModified)
{
    Instance instance;
    // A fresh instance has to start unmodified, otherwise the mark found at the end would prove
    // nothing.
    ASSERT_FALSE(RunOnMessageThread([&] { return instance.Presets().IsCurrentPresetModified(); }));
    RunOnMessageThread([&] { instance.mController->SelectParamForMidiLearn(static_cast<int32_t>(instance.Param(u"Volume")), false); });
    EXPECT_FALSE(RunOnMessageThread([&] { return instance.Presets().IsCurrentPresetModified(); }))
        << "the learn selection is saved nowhere";
    // Set goes through SetParamValue with the kShell source, so the mark must follow from the
    // parameter change itself, with no preset load involved.
    instance.Set(u"Volume", 0.3f);
    EXPECT_TRUE(RunOnMessageThread([&] { return instance.Presets().IsCurrentPresetModified(); }));
}

// Runs each parameterized test of the suite twice, with 1 and then 0, and the lambda turns the
// value into the suffix Async or Sync.
INSTANTIATE_TEST_SUITE_P(AsyncAndSync, PresetLoadTest, ::testing::Values(1, 0),
                         [](const auto& info) { return info.param != 0 ? "Async" : "Sync"; });

} // namespace
