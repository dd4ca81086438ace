// The edit path's host-specific rules, the editor view's hooks, the engine's edits that may
// mark a preset modified, and the product's release-link action.

#include "tests/support/LogCapture.h"
#include "tests/talvor/controller/ControllerTestSupport.h"
#include "tests/talvor/controller/FakeComponentHandler.h"
#include "tests/talvor/controller/FakePresetManager.h"
#include "tests/talvor/controller/RunOnMessageThread.h"

#include "talvor/src/controller/NaturalReleaseLinkConverter.h"
#include "jucecorvelllib/src/DeclarativeUI/IEditStateController.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParameterDeclarations.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/ParameterFlags.h"
#include "wrapperlib/src/Params/IParamListener.h"
#include "wrapperlib/src/JucedUI/JucedGuiParamController.h"
#include "wrapperlib/src/VST3/BaseController.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KeystrandTest;
namespace WL = Corvell::WrapperLib;
namespace CS = WL::ChangeSource;
using WL::BaseController;
using WL::ParamValue;
namespace UI = Corvell::JuceCorvellLib::DeclarativeUI;
using Call = FakeComponentHandler::Call;

namespace
{

/** Whether the test thread counts as the message thread: no message manager, or it holds its lock. */
bool TestThreadCountsAsMessageThread()
{
    // Asks without creating a manager, so the check itself does not bring one into being. No
    // manager counts as yes. With one present, the calling thread must hold its lock.
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    return manager == nullptr || manager->currentThreadHasLockedMessageManager();
}

// The number HostType() answers with. The query is installed as a plain function pointer, which
// can carry no state, so the number has to live outside HostTypeScope.
int gHostType = 0;
int HostType()
{
    return gHostType;
}

/** Installs a host type for the test's duration. */
class HostTypeScope
{
public:
    // The number is stored before the query is installed, so even the first call through the query
    // sees the requested host.
    explicit HostTypeScope(int type)
    {
        gHostType = type;
        WL::ContentLoading::SetHostTypeQuery(&HostType);
    }
    ~HostTypeScope()
    {
        // Undone in reverse: the query goes first, then the number falls back to 0, so nobody can
        // ask in between and get 0 from a query still installed.
        WL::ContentLoading::SetHostTypeQuery(nullptr);
        gHostType = 0;
    }
    // A copy's destructor would remove the query while the first scope still relies on it.
    HostTypeScope(const HostTypeScope&) = delete;
    HostTypeScope& operator=(const HostTypeScope&) = delete;
};

// Turns a parameter name of the product instrument into its id. An unknown name marks the test
// failed but does not stop it, since ASSERT cannot be used in a function that returns a value; the
// caller then goes on with whatever id the lookup gave.
uint32_t IdOf(const char* name)
{
    const auto [id, found] = WL::FindGlobalParamIdByName(BaseController::kProductInstrumentKey, 0, name);
    EXPECT_TRUE(found) << name;
    return id;
}

//==============================================================================
// An initialized instance in a given host

class HostRuleTest : public InitializedControllerTest
{
protected:
    // The host type is installed first so that the controller already starts up in that host. The
    // handler is attached last, so calls made during start-up are not recorded. A fatal failure in
    // here leaves just this method, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE
    // themselves.
    void Start(int hostType)
    {
        mHostType = std::make_unique<HostTypeScope>(hostType);
        ASSERT_NO_FATAL_FAILURE(StartController());
        mInstance->mController->setComponentHandler(&mHandler);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown after a failed start as well, and then there may be no instance
        // to close.
        if (mInstance != nullptr)
        {
            // Messages still queued may refer to the controller, so they run before anything is
            // taken apart. The handler is then detached while both sides exist: it is a member of
            // this class and would be destroyed before the inherited instance.
            WaitForMessageThread();
            mInstance->mController->setComponentHandler(nullptr);
            mInstance->mComponent->terminate();
            mInstance.reset();
        }
        // Goes last, so the host number stays the same until the instance is gone.
        mHostType.reset();
    }

    // Held by pointer because the host number is not known until Start() runs, and building the
    // scope already installs it.
    std::unique_ptr<HostTypeScope> mHostType;
    FakeComponentHandler mHandler;
};

// One host number and whether a pitch bend edit coming from that host is sent back to it as a
// "perform" call.
struct HostCase
{
    int mHostType;
    bool mEchoed;
};

class PitchBendEchoTest : public HostRuleTest, public ::testing::WithParamInterface<HostCase>
{
};

TEST_P(PitchBendEchoTest, OnlyTheFLStudioFamilyHearsItsOwnPitchBendBack)
{
    ASSERT_NO_FATAL_FAILURE(Start(GetParam().mHostType));
    const uint32_t pitchBend = IdOf("VST3_PitchBend");
    const uint32_t volume = IdOf("Volume");
    RunOnMessageThread([&] {
        mHandler.mCalls.clear();
        // Both edits are accepted in each of the tested hosts; the echo shows in the handler's
        // calls and not in the return value.
        EXPECT_TRUE(mController->SetParamValue(CS::kHost, pitchBend, ParamValue(0.75f)));
        EXPECT_TRUE(mController->SetParamValue(CS::kHost, volume, ParamValue(0.25f)));
        // The whole list of "perform" calls is compared, so one check covers both edits: with the
        // echo there must be exactly one entry, for pitch bend at 0.75, and the volume edit to
        // 0.25 must leave none. Without the echo the list must be empty.
        const std::vector<Call> echoed { { "perform", pitchBend, static_cast<double>(0.75f) } };
        EXPECT_EQ(mHandler.Of("perform"), GetParam().mEchoed ? echoed : std::vector<Call> {})
            << "other host parameters are never echoed";
    });
}

// Of the four host numbers, 15 is the one that expects the echo. 0 is also the number gHostType
// returns to when no scope is active.
INSTANTIATE_TEST_SUITE_P(Hosts, PitchBendEchoTest,
                         ::testing::Values(HostCase { 15, true }, HostCase { 0, false }, HostCase { 13, false },
                                           HostCase { 21, false }));

// A host number paired with a controller name. When mToggles is false, the value handed in is
// expected back unchanged.
struct ToggleCase
{
    int mHostType;
    const char* mControllerName;
    bool mToggles;
};

class ToggleTest : public HostRuleTest, public ::testing::WithParamInterface<ToggleCase>
{
};

TEST_P(ToggleTest, APressTogglesOnlyForOneControllerInOneHost)
{
    const ToggleCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(c.mHostType));
    RunOnMessageThread([&] {
        // Toggling depends on this name as well as on the host, so it has to be set before the
        // first press.
        mController->SetCurrentControllerName(c.mControllerName);
        // A fresh id each run: the toggle states live as long as the process.
        static uint32_t nextId = 700000u;
        const uint32_t id = nextId++;
        // Each press passes 0.3. Where toggling applies, that value is ignored and the results
        // alternate 1, 0, 1, starting with on for an id not seen before. Elsewhere 0.3 comes
        // straight back three times. Exact comparison is fine because nothing is computed from the
        // value.
        const std::vector<float> expected =
            c.mToggles ? std::vector<float> { 1.0f, 0.0f, 1.0f } : std::vector<float> { 0.3f, 0.3f, 0.3f };
        std::vector<float> got;
        for (int press = 0; press < 3; ++press)
            got.push_back(mController->ToggleValueForController(id, 0.3f));
        EXPECT_EQ(got, expected);
    });
}

// The first row toggles, and each other row changes one half of that pair: the second keeps the
// name and changes the host, the third keeps the host and changes the name. Together they show
// that both must match.
INSTANTIATE_TEST_SUITE_P(Hosts, ToggleTest,
                         ::testing::Values(ToggleCase { 10, "Orvane", true },
                                           // Host number 21 is the family numbered 10.
                                           ToggleCase { 21, "Orvane", false }, ToggleCase { 10, "Quillo mkII", false }));

//==============================================================================
// Editor view hooks

TEST_F(HostRuleTest, AttachingAndRemovingTheEditorFollowTheGuiMark)
{
    ASSERT_NO_FATAL_FAILURE(Start(0));
    RunOnMessageThread([&] {
        // Both hooks get a null view, so the mark of slot 0 has to follow the calls themselves and
        // not the view passed in.
        mController->editorAttached(nullptr);
        EXPECT_TRUE(mController->IsSlotGuiVisible(0));
        mController->editorRemoved(nullptr);
        EXPECT_FALSE(mController->IsSlotGuiVisible(0));
    });
}

// Owns a controller made directly with new, without the instance set-up of the fixtures. The new
// object carries one reference and the destructor gives it back, so an ASSERT that leaves the test
// early still frees it.
struct ControllerHolder
{
    ControllerHolder() : mController(new BaseController()) {}
    ~ControllerHolder() { mController->release(); }
    // A copy would give the same single reference back twice.
    ControllerHolder(const ControllerHolder&) = delete;
    ControllerHolder& operator=(const ControllerHolder&) = delete;
    BaseController* operator->() const noexcept { return mController; }
    BaseController* mController;
};

TEST(EditorDestroyed, ForgetsTheViewOnceAndSaysWhatWasWrong)
{
    ControllerHolder controller;
    // Supplies a distinct non-null address to stand in the view pointer.
    int placeholder = 0;
    // Never called through: only the controller's pointer to it is at stake.
    auto* view = reinterpret_cast<Steinberg::IPlugView*>(&placeholder);
    controller->SetPlugView(view);

    LogCapture log({ "gui warning" });
    // Null is passed while a view is still remembered. That gives two messages, an error for the
    // null argument and a warning for the mismatch, and the remembered pointer is cleared all the
    // same.
    controller->editorDestroyed(nullptr);
    EXPECT_EQ(controller->GetPlugView(), nullptr);
    EXPECT_TRUE(log.HasLine("gui", "error", "inView is null")) << log.AllLines();
    EXPECT_TRUE(log.HasLine("gui", "warning", "mPlugView != null but inView == null -> we delete mPlugView anyway"));
    EXPECT_EQ(log.Count("mPlugView already destroyed"), 0u);

    // Now both the argument and the remembered view are null, which takes the other path: the
    // "already destroyed" error appears, and the count of the deletion warning stays at 1 instead
    // of rising to 2.
    controller->editorDestroyed(nullptr);
    EXPECT_TRUE(log.HasLine("gui", "error", "mPlugView already destroyed and null"));
    EXPECT_EQ(log.Count("we delete mPlugView anyway"), 1u) << "a second destruction finds nothing to delete";
}

//==============================================================================
// Engine values that may mark the preset modified

constexpr int32_t kMarkingInstrument = 9863;

// A controller whose preset side is under the test's control: it hands out the given manager and,
// instead of acting on a modification, writes down the id.
class MarkingController : public BaseController
{
public:
    Corvell::JuceCorvellLib::IPresetManager* GetPresetManager() const override { return mPresets; }
    // Ids are appended in call order and repeats are kept, so an unwanted second mark would show
    // up in the list.
    void NotifyPresetParamModified(uint32_t id, uint32_t, int32_t) override { mMarked.push_back(id); }

    // Not owned. It is null until the test sets it, which has to happen before the first edit.
    FakePresetManager* mPresets = nullptr;
    std::vector<uint32_t> mMarked;
};

TEST(EngineOutputMarking, OnlyParametersThatAskForItMarkThePresetFromTheEngine)
{
    // The edits below are made straight from the test thread and checked at once. An edit from
    // another thread is handed on to the message thread, so the checks could run before it
    // arrived.
    if (!TestThreadCountsAsMessageThread())
        GTEST_SKIP() << "needs the test thread to count as the message thread";
    auto* registry = WL::InstrumentParamDescArray::GetInstance();
    // The registry is one object for the whole process. On a repeated run the instrument is
    // already there, and filling its table again would add the entries twice.
    if (!registry->Contains(kMarkingInstrument))
    {
        registry->Add(kMarkingInstrument);
        WL::InstrumentParamDesc& table = registry->Find(kMarkingInstrument);
        WL::ParameterDescriptor descriptor;
        descriptor.mHostFlags = 0;
        descriptor.mName = "Quiet";
        table.AddDescriptor(table.mInternalParamDescriptors, descriptor, static_cast<int32_t>(WL::kInternalParamIdBit));
        descriptor.mName = "Marking";
        // Set after "Quiet" has been added, because the same descriptor object is used for both
        // entries and "Quiet" must go in without the flag.
        descriptor.mUpdatePresetChangeFromEngine = true;
        table.AddDescriptor(table.mInternalParamDescriptors, descriptor,
                            static_cast<int32_t>(WL::kInternalParamIdBit | 1u));
    }
    FakePresetManager presets;
    auto* controller = new MarkingController();
    controller->mPresets = &presets;
    // The table is attached to slot 1, which is why the ids below are made with 1 as their first
    // argument.
    ASSERT_TRUE(controller->AddParameters(controller->GetSlotLookup(1), controller->GetReservedParamTable(false),
                                          kMarkingInstrument));
    // The second arguments 0 and 1 match the numbers the two entries were added with: the internal
    // bit alone, and the internal bit with 1 set.
    const uint32_t quiet = WL::MakeInternalParamId(1, 0);
    const uint32_t marking = WL::MakeInternalParamId(1, 1);

    controller->SetParamValue(CS::kEngineOutput, quiet, ParamValue(0.9f));
    controller->SetParamValue(CS::kEngineOutput, marking, ParamValue(0.9f));
    controller->SetParamValue(CS::kEngineOutput, marking, ParamValue(0.9f)); // unchanged: no mark
    controller->SetParamValue(CS::kShell, quiet, ParamValue(0.1f));

    // Traced through the four edits: the engine's value for quiet leaves no mark, the first one
    // for marking does, its repeat changes nothing and adds none, and the shell edit marks quiet
    // although that parameter lacks the flag. The flag therefore restricts engine values, not
    // edits of the shell.
    EXPECT_EQ(controller->mMarked, (std::vector<uint32_t> { marking, quiet }));
    EXPECT_FLOAT_EQ(controller->GetParamNormalizedValue(quiet), 0.1f);

    // The read-only view finds the same objects and refuses the same ids.
    const WL::IParamManager& readOnly = *controller;
    // Compares addresses: both overloads must return the same object, not an equal one.
    EXPECT_EQ(&readOnly.GetParamInterface(quiet), &controller->GetParamInterface(quiet));
    // The table holds entries 0 and 1, so 5 has a well-formed id with nothing behind it.
    EXPECT_THROW(readOnly.GetParamInterface(WL::MakeInternalParamId(1, 5)), std::out_of_range);
    EXPECT_THROW(readOnly.GetParamInterface(WL::kNoParamId), std::out_of_range);
    controller->release();
}

//==============================================================================
// A view hears another view's edit as the user's, on every kind of parameter

constexpr int32_t kEditedKindsInstrument = 9893;

TEST(OtherViewsEdit, IsTheUsersOnHostInternalAndPartParameters)
{
    if (!TestThreadCountsAsMessageThread())
        GTEST_SKIP() << "needs the test thread to count as the message thread";
    auto* registry = WL::InstrumentParamDescArray::GetInstance();
    if (!registry->Contains(kEditedKindsInstrument))
    {
        registry->Add(kEditedKindsInstrument);
        WL::InstrumentParamDesc& table = registry->Find(kEditedKindsInstrument);
        WL::ParameterDescriptor descriptor;
        descriptor.mName = "Scale Data";
        table.AddDescriptor(table.mVstParamDescriptors, descriptor, 0);
        // Changed after "Scale Data" has gone into the host table with its default flags; the
        // internal entry is added with none.
        descriptor.mHostFlags = 0;
        descriptor.mName = "Scale Preset";
        table.AddDescriptor(table.mInternalParamDescriptors, descriptor, static_cast<int32_t>(WL::kInternalParamIdBit));
    }
    auto* controller = new BaseController();
    // The same table goes into both slots. With one host and one internal entry per slot, this
    // gives the four ids of the cases below, all with index 0.
    for (const int32_t slot : { 0, 1 })
        ASSERT_TRUE(controller->AddParameters(controller->GetSlotLookup(slot), controller->GetReservedParamTable(false),
                                              kEditedKindsInstrument));
    const struct
    {
        const char* what;
        uint32_t id;
    } cases[] = {
        { "a host parameter of slot 0", WL::MakeVstParamId(0, 0) },
        { "an internal parameter of slot 0", WL::MakeInternalParamId(0, 0) },
        { "a host parameter of a part", WL::MakeVstParamId(1, 0) },
        { "an internal parameter of a part", WL::MakeInternalParamId(1, 0) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const WL::ParameterDescriptor& descriptor = controller->GetParamDescriptor(c.id);
        // Two independent views of one parameter: menu makes the edit, listener has to notice it
        // without taking part.
        WL::JucedGuiParamController menu(*controller, c.id, nullptr, nullptr, descriptor, nullptr);
        WL::JucedGuiParamController listener(*controller, c.id, nullptr, nullptr, descriptor, nullptr);
        EXPECT_FALSE(UI::IsBeingEdited(listener));
        {
            // The edit lasts as long as this object lives. The inner block exists to end it before
            // the last check of the loop.
            UI::ParamGesture gesture(menu);
            EXPECT_TRUE(UI::IsBeingEdited(listener));
            // Another parameter's edit is not this one's.
            const uint32_t other = c.id == WL::MakeVstParamId(0, 0) ? WL::MakeVstParamId(1, 0) : WL::MakeVstParamId(0, 0);
            WL::JucedGuiParamController elsewhere(*controller, other, nullptr, nullptr,
                                                  controller->GetParamDescriptor(other), nullptr);
            // The comparison id is the host parameter of slot 0, or that of slot 1 when slot 0's
            // is the one being edited, so it differs from c.id in each case. It is checked while
            // the gesture is open; afterwards the result would prove nothing.
            EXPECT_FALSE(UI::IsBeingEdited(elsewhere));
        }
        EXPECT_FALSE(UI::IsBeingEdited(listener)) << "the gesture ended";
    }
    // The view controllers refer to this object and are destroyed at the end of each loop pass, so
    // the reference can be given back here.
    controller->release();
}

//==============================================================================
// The release-link action

class ReleaseLinkTest : public HostRuleTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Start(0));
        // Existing product parameters play the four roles. The action is handed bare ids, so any
        // parameter the controller knows can serve as switch, mode, audio link or loading mark.
        mUiLink = IdOf("Volume");
        mReleaseMode = IdOf("Release");
        mAudioLink = IdOf("VST3_CtrlSustainOnOff");
        mPresetLoading = IdOf("VST3_CtrlAllNotesOff");
        mAction = std::make_unique<Corvell::Talvor::NaturalReleaseLinkConverter>(mUiLink, mAudioLink, mReleaseMode,
                                                                                 mPresetLoading, *mController);
    }
    void TearDown() override
    {
        // The action was built on a reference to the controller, so it goes before the base class
        // destroys the instance.
        mAction.reset();
        HostRuleTest::TearDown();
    }
    // Calls the action's notification directly, without editing the parameter that id names. The
    // controller's own value for it stays as it was; what the tests read back is the audio link
    // the action writes.
    void Tell(uint32_t id, float value, uint32_t type = CS::kShell)
    {
        mAction->ParamChangedNotification(id, ParamValue(value), type);
    }
    float AudioLink() const { return mController->GetParamNormalizedValue(mAudioLink); }

    uint32_t mUiLink = 0;
    uint32_t mReleaseMode = 0;
    uint32_t mAudioLink = 0;
    uint32_t mPresetLoading = 0;
    std::unique_ptr<Corvell::Talvor::NaturalReleaseLinkConverter> mAction;
};

TEST_F(ReleaseLinkTest, TheAudioLinkFollowsTheSwitchUnlessTheReleaseModeIsOn)
{
    RunOnMessageThread([&] {
        Tell(mReleaseMode, 0.0f);
        Tell(mUiLink, 1.0f);
        EXPECT_FLOAT_EQ(AudioLink(), 1.0f);
        Tell(mReleaseMode, 1.0f);
        EXPECT_FLOAT_EQ(AudioLink(), 0.0f);
        // The switch is not told again, yet the link returns to 1: the action remembers the switch
        // while the release mode holds the link at 0.
        Tell(mReleaseMode, 0.0f);
        EXPECT_FLOAT_EQ(AudioLink(), 1.0f);
        Tell(mUiLink, 0.0f);
        EXPECT_FLOAT_EQ(AudioLink(), 0.0f);
    });
}

TEST_F(ReleaseLinkTest, BulkChangesAndBusySlotsOnlyUpdateTheFlags)
{
    RunOnMessageThread([&] {
        Tell(mReleaseMode, 0.0f);
        Tell(mUiLink, 0.0f);
        ASSERT_FLOAT_EQ(AudioLink(), 0.0f);
        // Neither change source writes the link, but the switch's flag is now 1 while the stored
        // link is still 0. The end of this test depends on that difference.
        Tell(mUiLink, 1.0f, CS::kStateRestore);
        Tell(mUiLink, 1.0f, CS::kPresetLoad);
        // The shell type would normally write the link, as the previous test shows. Here the busy
        // slot holds it back while the callback runs.
        mController->RunWithSlotBusy(1, [&] { Tell(mUiLink, 1.0f); });
        EXPECT_FLOAT_EQ(AudioLink(), 0.0f);
        // Held back while the preset loads, written when the loading mark returns to 0.
        Tell(mPresetLoading, 1.0f);
        EXPECT_FLOAT_EQ(AudioLink(), 0.0f);
        // No switch or mode is told after this. The remembered flags, switch 1 and mode 0, give 1,
        // and the end of loading is what gets it written.
        Tell(mPresetLoading, 0.0f);
        EXPECT_FLOAT_EQ(AudioLink(), 1.0f) << "the flags seen during the load decide";
    });
}

TEST_F(ReleaseLinkTest, AnUnchangedResultIsStillEdited)
{
    RunOnMessageThread([&] {
        Tell(mReleaseMode, 0.0f);
        Tell(mUiLink, 1.0f);
        // Drops the call of the first switch change, so that what is left comes from the repeat.
        mHandler.mCalls.clear();
        Tell(mUiLink, 1.0f);
        // The link is already 1.0 and the repeat computes 1.0 again, but the host must still hear
        // one "perform".
        EXPECT_EQ(mHandler.Of("perform"),
                  (std::vector<Call> { { "perform", mAudioLink, 1.0 } }));
    });
}

} // namespace

namespace
{

// Each test that fills the shared registry uses its own key, so one test's table is not mistaken
// for another's by the Contains check.
constexpr int32_t kKeyboardInstrument = 9864;

// Keeps the value of each notification in order, including repeats of the same value, which
// reading the parameter afterwards could not reveal.
struct CountingListener : WL::IParamListener
{
    void ParamChangedNotification(uint32_t, const ParamValue& value, uint32_t) override
    {
        mValues.push_back(value.GetFloat());
    }
    std::vector<float> mValues;
};

TEST(PlayKeyboardNote, PressesAndReleasesOnlyWhatNeedsIt)
{
    if (!TestThreadCountsAsMessageThread())
        GTEST_SKIP() << "needs the test thread to count as the message thread";
    auto* registry = WL::InstrumentParamDescArray::GetInstance();
    if (!registry->Contains(kKeyboardInstrument))
    {
        registry->Add(kKeyboardInstrument);
        WL::InstrumentParamDesc& table = registry->Find(kKeyboardInstrument);
        WL::ParameterDescriptor descriptor;
        descriptor.mName = "KeyboardNote1";
        descriptor.mDisplayName = descriptor.mName;
        // The parameter starts at 0, the released state, so the first call below finds nothing to
        // release.
        descriptor.mDefaultValue = ParamValue(0.0f);
        table.AddDescriptor(table.mVstParamDescriptors, descriptor, 0);
    }
    ControllerHolder controller;
    ASSERT_TRUE(controller->AddParameters(controller->GetSlotLookup(0), controller->GetReservedParamTable(false),
                                          kKeyboardInstrument));
    const auto id = controller->GetReservedParamId(WL::kReservedKeyboardNote1, 0);
    ASSERT_TRUE(id.has_value());
    CountingListener listener;
    // The listener is in place before the first key call, so the list holds the notifications of
    // all five.
    controller->RegisterController(*id, &listener);

    controller->PlayKeyboardNote(0, false, false); // already released: nothing
    controller->PlayKeyboardNote(0, true, false);
    controller->PlayKeyboardNote(0, false, false);
    controller->PlayKeyboardNote(0, false, true); // forced: released again
    controller->PlayKeyboardNote(200, true, true); // no such key

    // Five calls, three notifications. The release of an idle key gives none, the press gives
    // 100/127 (about 0.787), the normal release gives 0, and the forced release gives 0 again
    // although the value does not change. Key 200 gives none, even when forced.
    const std::vector<float> expected { 100.0f / 127.0f, 0.0f, 0.0f };
    EXPECT_EQ(listener.mValues, expected);
    EXPECT_FLOAT_EQ(controller->GetParamNormalizedValue(*id), 0.0f);
    // The listener was declared after the controller and is destroyed before it, so it must be
    // taken out first.
    controller->UnregisterController(*id, &listener);
}

} // namespace
