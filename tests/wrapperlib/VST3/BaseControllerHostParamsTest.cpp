// What the host sets and asks through the edit controller: setParamNormalized, the MIDI
// controller helpers, MIDI learn, RPN/NRPN and getMidiControllerAssignment.

#include "tests/talvor/controller/ControllerTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/talvor/controller/FakeComponentHandler.h"
#include "tests/talvor/controller/RunOnMessageThread.h"

#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/IParamListener.h"
#include "wrapperlib/src/VST3/BaseController.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <thread>

using namespace Steinberg;
using namespace KeystrandTest;
using Corvell::WrapperLib::BaseController;
using Corvell::WrapperLib::ParamValue;

namespace
{

constexpr int32_t kKey = BaseController::kProductInstrumentKey;

// An unknown name fails the test but does not stop it: the id that came with the failed lookup is
// still returned.
uint32_t IdOf(const char* name)
{
    const auto [id, found] = Corvell::WrapperLib::FindGlobalParamIdByName(kKey, 0, name);
    EXPECT_TRUE(found) << name;
    return id;
}

struct RecordingListener : public Corvell::WrapperLib::IParamListener
{
    struct Change
    {
        uint32_t mId;
        float mValue;
        uint32_t mType;
    };
    void ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource) override
    {
        // A value that is no float is recorded as -2, which lies outside 0 to 1 and differs from
        // the -1 that marks an idle helper.
        mChanges.push_back({ id, value.IsFloat() ? value.GetFloat() : -2.0f, changeSource });
    }
    std::vector<Change> mChanges;
};

// Gives each test one initialized controller with a recording component handler. It is set up and
// torn down on the test thread, while the test bodies pass their calls to RunOnMessageThread.
class HostParamsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Created and released on the test thread: the last controller takes the message
        // manager down with it, which must not happen inside its own dispatch loop.
        SetUpControllerResources();
        mController = new BaseController();
        ASSERT_EQ(mController->initialize(&mHost), kResultOk);
        mController->setComponentHandler(&mHandler);
        // Start of the block of MIDI helper parameters from which Helper() counts; without such a
        // block the control changes sent below would have no target.
        mFirstHelper = Corvell::WrapperLib::FindInstrumentParamDesc(kKey)->mFirstMIDIHelper;
        ASSERT_NE(mFirstHelper, Corvell::WrapperLib::InstrumentParamDesc::kNoMidiHelper);
        mVolume = IdOf("Volume");
        mAttack = IdOf("Attack");
        mRelease = IdOf("Release");
    }
    void TearDown() override
    {
        // Lets work still queued for the message thread finish while the controller exists.
        WaitForMessageThread();
        // The handler is a member of the fixture, so the controller lets go of it before being
        // terminated and released.
        mController->setComponentHandler(nullptr);
        mController->terminate();
        mController->release();
        // The MIDI channel and the other preferences a test sets are kept for the next
        // instance: they must not reach the next test.
        KeystrandTest::RemoveTestPath(Corvell::Resources::GetInstance()->GetPreferencesFolder());
    }

    uint32_t Helper(int32_t channel, int32_t controller) const
    {
        // Each channel takes 130 consecutive ids: 0 to 127 for the control changes, 128 for
        // aftertouch and 129 for pitch bend. Channel 2, controller 5 is the first helper plus 265.
        return mFirstHelper + static_cast<uint32_t>(channel * 130 + controller);
    }
    // The value is normalized, as a host sends it: a 7-bit byte v goes in as v / 127.
    tresult SendCC(int32_t channel, int32_t controller, double value)
    {
        return mController->setParamNormalized(Helper(channel, controller), value);
    }
    // Reads the controller's own value, which is -1 for an idle helper where getParamNormalized
    // answers 0.
    float Value(uint32_t id) const { return mController->GetParamNormalizedValue(id); }
    /** A controller configuration with one NRPN assignment, made current. */
    void UseControllerConfig(const std::string& name, int32_t nrpn, int32_t paramId)
    {
        Corvell::JuceCorvellLib::MidiAssignmentConfig config;
        config.SetName(name);
        config.factory = true;
        // The first argument is the full 14-bit number and the second the zero-based channel; the
        // last tells NRPN (true) from RPN (false).
        config.AddRpnNrpnAssignment(nrpn, 0, paramId, false, true);
        mController->AddConfig({ name, true }, config, true);
        // Selection goes by name, so the configuration has to be added first.
        mController->SelectControllerConfig(name);
    }
    // Dereferences the lookup unchecked, so the kind must exist for this product.
    uint32_t Reserved(uint32_t kind) const { return *mController->GetReservedInternalParamId(kind, 0); }

    FakeHostApplication mHost;
    FakeComponentHandler mHandler;
    BaseController* mController = nullptr;
    uint32_t mFirstHelper = 0;
    uint32_t mVolume = 0;
    uint32_t mAttack = 0;
    uint32_t mRelease = 0;
};

//==============================================================================
// setParamNormalized

TEST_F(HostParamsTest, HostChangeReachesTheParameterAndItsListeners)
{
    RunOnMessageThread([&] {
        RecordingListener listener;
        mController->RegisterController(mVolume, &listener);
        EXPECT_EQ(mController->setParamNormalized(mVolume, 0.3), kResultOk);
        EXPECT_FLOAT_EQ(Value(mVolume), 0.3f);
        // The parameter holds a float, so the double read back is the rounded 0.3f and not 0.3
        // itself.
        EXPECT_DOUBLE_EQ(mController->getParamNormalized(mVolume), static_cast<double>(0.3f));
        // ASSERT keeps the accesses to element 0 below from running on an empty list.
        ASSERT_EQ(listener.mChanges.size(), 1u);
        EXPECT_EQ(listener.mChanges[0].mType, Corvell::WrapperLib::ChangeSource::kHost);
        EXPECT_FLOAT_EQ(listener.mChanges[0].mValue, 0.3f);
        // The host's own change is not echoed back to it, and the automation mark is cleared.
        EXPECT_TRUE(mHandler.Of("perform").empty());
        EXPECT_EQ(mController->GetParamIdAutomation(), -1);
        // The listener lives on this lambda's stack and must be gone from the controller before
        // the lambda returns.
        mController->UnregisterController(mVolume, &listener);
    });
}

struct HostValueCase
{
    const char* mName;
    double mValue;
    tresult mResult;
    // Whether the value is stored; false expects the parameter to keep what it had.
    bool mChanges;
};

class HostValueTest : public HostParamsTest, public ::testing::WithParamInterface<HostValueCase>
{
};

TEST_P(HostValueTest, AnswersAndAppliesAsExpected)
{
    RunOnMessageThread([&] {
        const float before = Value(mAttack);
        EXPECT_EQ(mController->setParamNormalized(mAttack, GetParam().mValue), GetParam().mResult);
        const float expected = GetParam().mChanges ? static_cast<float>(GetParam().mValue) : before;
        EXPECT_FLOAT_EQ(Value(mAttack), expected);
    });
}

// -1 is the "no value" mark: it is accepted but changes nothing. -0.25, 1.5 and NaN leave the
// parameter alone too, but are answered with kResultFalse.
INSTANTIATE_TEST_SUITE_P(Values, HostValueTest,
                         ::testing::Values(HostValueCase { "Middle", 0.5, kResultOk, true },
                                           HostValueCase { "Top", 1.0, kResultOk, true },
                                           HostValueCase { "NoValue", -1.0, kResultOk, false },
                                           HostValueCase { "Negative", -0.25, kResultFalse, false },
                                           HostValueCase { "AboveOne", 1.5, kResultFalse, false },
                                           HostValueCase { "NotANumber", std::nan(""), kResultFalse, false }),
                         [](const auto& info) { return std::string(info.param.mName); });

TEST_F(HostParamsTest, RefusesIdsWithoutAHostParameter)
{
    RunOnMessageThread([&] {
        // An internal id and an unknown one are both refused on writing. Reading has no result
        // code, so it answers 0 for such ids.
        EXPECT_EQ(mController->setParamNormalized(Reserved(Corvell::WrapperLib::kReservedInternalMidiAssign), 0.5), kResultFalse);
        EXPECT_EQ(mController->setParamNormalized(999999u, 0.5), kResultFalse);
        EXPECT_DOUBLE_EQ(mController->getParamNormalized(0xFFFFFFFFu), 0.0);
        EXPECT_DOUBLE_EQ(mController->getParamNormalized(Reserved(Corvell::WrapperLib::kReservedInternalMidiAssign)), 0.0);
    });
}

TEST_F(HostParamsTest, BankSelectWithoutBrowserFailsWithoutThrowing)
{
    RunOnMessageThread([&] {
        // Controller 0 is Bank Select in MIDI. The failure has to come back as a result code; an
        // exception would leave the lambda.
        EXPECT_EQ(SendCC(0, 0, 0.5), kResultFalse);
    });
}

//==============================================================================
// MIDI learn and learnt controllers

class MidiLearnTest : public HostParamsTest
{
protected:
    // Goes through a whole learn: mode on, parameter selected, one message on the wanted channel
    // and controller, mode off. That one message makes the binding. A failed ASSERT leaves this
    // helper but not the test that called it.
    void Learn(uint32_t id, int32_t channel, int32_t controller)
    {
        mController->SetMidiLearnMode(true);
        mController->SelectParamForMidiLearn(static_cast<int32_t>(id), false);
        ASSERT_TRUE(mController->IsMidiLearnActive());
        // Reads the selection back first, so the message is sent when the right parameter is
        // waiting for it and not otherwise.
        ASSERT_EQ(mController->MIDICCAssignmentParamChanged(), static_cast<int32_t>(id));
        EXPECT_EQ(SendCC(channel, controller, 0.5), kResultOk);
        mController->SetMidiLearnMode(false);
    }

    // A decoded copy of the published bytes; it is filled field by field, so its own layout in
    // memory does not matter.
    struct Record
    {
        int32_t mParam, mController, mChannel;
        float mMinimum, mMaximum;
        uint8_t mRelative, mDefault;
    };
    Record PublishedRecord()
    {
        const auto view = mController->GetParamData(Reserved(4));
        Record record {};
        // EXPECT, because ASSERT cannot be used in a function that returns a value. The size is
        // therefore tested again before any byte is read, and a wrong size gives a record of
        // zeros.
        EXPECT_EQ(view.mSize, 24u);
        if (view.mSize == 24u)
        {
            const auto* bytes = static_cast<const uint8_t*>(view.mData);
            // Five 4-byte fields at offsets 0 to 16, then two single bytes at 20 and 21. memcpy
            // makes no demand on the alignment of the data.
            std::memcpy(&record.mParam, bytes, 4);
            std::memcpy(&record.mController, bytes + 4, 4);
            std::memcpy(&record.mChannel, bytes + 8, 4);
            std::memcpy(&record.mMinimum, bytes + 12, 4);
            std::memcpy(&record.mMaximum, bytes + 16, 4);
            record.mRelative = bytes[20];
            record.mDefault = bytes[21];
        }
        return record;
    }
};

TEST_F(MidiLearnTest, LearnAssignsTheControllerAndPublishesTheRecord)
{
    RunOnMessageThread([&] {
        Learn(mVolume, 2, 20);
        // This lookup takes the controller first and the channel second, the reverse of Learn and
        // Helper.
        EXPECT_EQ(mController->GetParamIdForCC(20, 2, false), static_cast<int32_t>(mVolume));
        const Record record = PublishedRecord();
        EXPECT_EQ(record.mParam, static_cast<int32_t>(mVolume));
        EXPECT_EQ(record.mController, 20);
        EXPECT_EQ(record.mChannel, 2);
        // A fresh assignment spans the full range and is absolute, not relative.
        EXPECT_FLOAT_EQ(record.mMinimum, 0.0f);
        EXPECT_FLOAT_EQ(record.mMaximum, 1.0f);
        EXPECT_EQ(record.mRelative, 0);
        EXPECT_EQ(record.mDefault, 0);
        // One learn gives one restart, whose flags the fake handler keeps in mId. This flag makes
        // a VST3 host ask for its controller mapping again.
        EXPECT_EQ(mHandler.Of("restart").size(), 1u);
        EXPECT_EQ(mHandler.Of("restart").front().mId, static_cast<Vst::ParamID>(Vst::kMidiCCAssignmentChanged));
    });
}

// Views reach the controller through the manager interface; their flag decides whether the
// host rescans its mapping, while the assignment record is published either way.
TEST_F(MidiLearnTest, TheHostHearsOfAnAssignmentOnlyWhenTheCallerAsks)
{
    struct Case
    {
        const char* mName;
        // -1 stands for a removal; the channel passed with it is then -1 as well.
        int32_t mController;
        bool mNotify;
        size_t mRestarts;
    };
    const Case cases[] = {
        { "quiet assignment", 21, false, 0 },
        { "told assignment", 22, true, 1 },
        { "quiet removal", -1, false, 0 },
        { "told removal", -1, true, 1 },
    };
    RunOnMessageThread([&] {
        Corvell::JuceCorvellLib::IMidiAssignmentManager& manager = *mController;
        const auto volume = static_cast<int32_t>(mVolume);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.mName);
            if (c.mController == -1)
            {
                // Gives the removal something to remove. It is made quietly and before the count
                // is taken, so it cannot be mistaken for the restart under test.
                ASSERT_TRUE(manager.SetMIDICCAssigned(volume, 30, 1, false, false));
            }
            const size_t before = mHandler.Of("restart").size();
            ASSERT_TRUE(manager.SetMIDICCAssigned(volume, c.mController, c.mController == -1 ? -1 : 1, false, c.mNotify));
            // The handler keeps its calls across the cases, so the difference counts, not the
            // total.
            EXPECT_EQ(mHandler.Of("restart").size() - before, c.mRestarts);
            // A removal is published too: the record names the parameter, with controller and
            // channel at -1.
            const Record record = PublishedRecord();
            EXPECT_EQ(record.mParam, volume);
            EXPECT_EQ(record.mController, c.mController);
            EXPECT_EQ(record.mChannel, c.mController == -1 ? -1 : 1);
        }
        // The manager's own four-argument change, as older callers make it, still tells the host.
        Corvell::JuceCorvellLib::MidiConfigManager& plain = *mController;
        const size_t before = mHandler.Of("restart").size();
        ASSERT_TRUE(plain.SetMIDICCAssigned(volume, 23, 0, false));
        EXPECT_EQ(mHandler.Of("restart").size() - before, 1u);
    });
}

TEST_F(MidiLearnTest, LearntControllerDrivesItsParameterWithinItsRange)
{
    RunOnMessageThread([&] {
        Learn(mVolume, 0, 21);
        mController->SetRange(0.2f, 0.6f, 21, 0, false);
        EXPECT_EQ(SendCC(0, 21, 0.5), kResultOk);
        // Halfway between 0.2 and 0.6 is 0.4. The tolerance is wide because the range ends are
        // kept in 7-bit steps, 0.2 as 25/127 and 0.6 as 76/127.
        EXPECT_NEAR(Value(mVolume), 0.2f + 0.4f * 0.5f, 1e-2f);
        EXPECT_EQ(SendCC(0, 21, 1.0), kResultOk);
        EXPECT_NEAR(Value(mVolume), 0.6f, 1e-2f);
    });
}

TEST_F(MidiLearnTest, RelativeControllerAtRestLeavesTheParameter)
{
    RunOnMessageThread([&] {
        Learn(mVolume, 0, 22);
        mController->SetRelative(true, 22, 0, false);
        // Sets a known start, since the message sent while learning carried 0.5.
        mController->SetParamValue(Corvell::WrapperLib::ChangeSource::kShell, mVolume, ParamValue(0.4f));
        // 64 is the resting point of a relative controller. 74 lies ten steps above it and adds
        // 10/127, taking 0.4 to about 0.479.
        EXPECT_EQ(SendCC(0, 22, 64.0 / 127.0), kResultOk);
        EXPECT_NEAR(Value(mVolume), 0.4f, 1e-5f);
        EXPECT_EQ(SendCC(0, 22, 74.0 / 127.0), kResultOk);
        EXPECT_NEAR(Value(mVolume), 0.4f + 10.0f / 127.0f, 1e-4f);
    });
}

TEST_F(MidiLearnTest, LearningAControllerAgainMovesItToTheNewParameter)
{
    RunOnMessageThread([&] {
        Learn(mVolume, 0, 23);
        Learn(mAttack, 0, 23);
        EXPECT_EQ(mController->GetParamIdForCC(23, 0, false), static_cast<int32_t>(mAttack));
        // A channel and controller pair has one target: after the second learn nothing is left
        // assigned to Volume.
        EXPECT_TRUE(mController->FindAssignmentsOfParam(static_cast<int32_t>(mVolume), false, false).empty());
    });
}

TEST_F(MidiLearnTest, HostAutomationOfALearntParameterResetsItsHelpers)
{
    RunOnMessageThread([&] {
        Learn(mVolume, 1, 24);
        // Automates the parameter itself, not its helper, as a host does when it plays back a
        // curve.
        EXPECT_EQ(mController->setParamNormalized(mVolume, 0.9), kResultOk);
        // Learning sent 0.5 to this helper, so finding -1 here shows a reset and not a value left
        // from the start.
        EXPECT_FLOAT_EQ(Value(Helper(1, 24)), -1.0f);
        // The host reads the helper's "no value" as 0, the bottom of its range.
        EXPECT_EQ(mController->getParamNormalized(Helper(1, 24)), 0.0);
    });
}

// A relative browsing knob sends its offset from the middle: its helper must stand there
// again after each message, whatever the knob sent.
TEST_F(MidiLearnTest, BrowsingKnobsHelpersAreCentredAgainAfterEveryMessage)
{
    namespace WL = Corvell::WrapperLib;
    RunOnMessageThread([&] {
        for (const uint32_t kind : { WL::kReservedVstBrowsePreset, WL::kReservedVstBrowseFilter })
        {
            const auto browse = mController->GetReservedVstParamId(kind, 0);
            ASSERT_TRUE(browse.has_value()) << kind;
            // Each kind learns a controller number of its own, so the second does not take the
            // first one's binding away.
            const int32_t controller = 20 + static_cast<int32_t>(kind);
            Learn(*browse, 3, controller);
            // One value on each side of the middle, so that both directions are seen to end at 0.5
            // again.
            for (const double sent : { 0.7, 0.2 })
            {
                SCOPED_TRACE(testing::Message() << "kind " << kind << " sent " << sent);
                SendCC(3, controller, sent);
                // Looks at the VST3 parameter object, not at the float that Value() reads.
                EXPECT_EQ(mController->getParameterObject(Helper(3, controller))->getNormalized(), 0.5);
            }
        }
        // Any other learnt parameter's helper keeps what the host sent.
        Learn(mVolume, 3, 40);
        SendCC(3, 40, 0.7);
        EXPECT_EQ(mController->getParameterObject(Helper(3, 40))->getNormalized(), 0.7);
    });
}

TEST_F(HostParamsTest, ShellEditsSendTheHostOnlyValuesWithinItsRange)
{
    RunOnMessageThread([&] {
        const uint32_t helper = Helper(2, 5);
        // Drops the calls made so far, so the comparison below covers just these three edits.
        mHandler.mCalls.clear();
        mController->SetParamValue(Corvell::WrapperLib::ChangeSource::kShell, helper, ParamValue(0.5f));
        mController->SetParamValue(Corvell::WrapperLib::ChangeSource::kShell, helper, ParamValue(-1.0f));
        mController->SetParamValue(Corvell::WrapperLib::ChangeSource::kShell, mVolume, ParamValue(0.4f));
        EXPECT_FLOAT_EQ(Value(helper), -1.0f) << "stored all the same";
        // The middle edit is missing: -1 lies outside the host's range of 0 to 1 and is stored
        // without being sent.
        const std::vector<FakeComponentHandler::Call> sent { { "perform", helper, 0.5 }, { "perform", mVolume, static_cast<double>(0.4f) } };
        EXPECT_EQ(mHandler.Of("perform"), sent);
    });
}

TEST_F(HostParamsTest, HelpersShowTheHostUnitRangeValuesAndDefaults)
{
    RunOnMessageThread([&] {
        // The first helper, one from the middle and the very last, at offset 15 * 130 + 129 =
        // 2079.
        for (const uint32_t id : { Helper(0, 0), Helper(7, 64), Helper(15, 129) })
        {
            SCOPED_TRACE(id);
            EXPECT_FLOAT_EQ(Value(id), -1.0f) << "the controller's own mark";
            EXPECT_EQ(mController->getParamNormalized(id), 0.0);
            const auto* parameter = mController->getParameterObject(id);
            ASSERT_NE(parameter, nullptr);
            EXPECT_EQ(parameter->getInfo().defaultNormalizedValue, 0.0);
            EXPECT_EQ(parameter->getInfo().flags, 0) << "our helper marker is no VST3 flag";
        }
    });
}

TEST_F(HostParamsTest, NrpnSetsItsParameterOnlyWhenComplete)
{
    RunOnMessageThread([&] {
        // NRPN 130 splits into 1 * 128 + 2, which is why controller 99 carries 1 and controller 98
        // carries 2 below.
        UseControllerConfig("Default", 130, static_cast<int32_t>(mRelease));
        const float before = Value(mRelease);
        EXPECT_EQ(SendCC(0, 99, 1.0 / 127.0), kResultOk);
        EXPECT_EQ(SendCC(0, 98, 2.0 / 127.0), kResultOk);
        EXPECT_EQ(SendCC(0, 6, 64.0 / 127.0), kResultOk);
        EXPECT_FLOAT_EQ(Value(mRelease), before); // data LSB still missing
        EXPECT_EQ(SendCC(0, 38, 0.0), kResultOk);
        // The data bytes 64 and 0 join to 64 * 128 + 0 = 8192, which the 14-bit maximum 16383
        // scales to about 0.50003.
        EXPECT_NEAR(Value(mRelease), 8192.0f / 16383.0f, 1e-6f);
        // A complete message starts the assembler over: one more data byte alone sets nothing.
        const auto& rpn = mController->GetMidiRPN();
        EXPECT_FALSE(rpn.mNrpn);
        // 0xFF cannot be a 7-bit byte, so it marks one that has not arrived.
        EXPECT_EQ(rpn.mNumberMsb, 0xFF);
        EXPECT_EQ(rpn.mDataLsb, 0xFF);
        EXPECT_EQ(SendCC(0, 38, 100.0 / 127.0), kResultOk);
        EXPECT_NEAR(Value(mRelease), 8192.0f / 16383.0f, 1e-6f);
    });
}

TEST_F(HostParamsTest, RpnControllerOnAnotherChannelResetsTheDataBytes)
{
    RunOnMessageThread([&] {
        EXPECT_EQ(SendCC(0, 101, 0.0), kResultOk);
        EXPECT_EQ(SendCC(0, 100, 0.0), kResultOk);
        EXPECT_EQ(SendCC(0, 6, 0.5), kResultOk);
        // A data byte on another channel: the data byte from channel 0 is dropped and the message
        // moves to channel 3, yet the number bytes received before stay.
        EXPECT_EQ(SendCC(3, 38, 0.0), kResultOk);
        const auto& rpn = mController->GetMidiRPN();
        EXPECT_EQ(rpn.mChannel, 3);
        EXPECT_EQ(rpn.mDataMsb, 0xFF);
        EXPECT_EQ(rpn.mDataLsb, 0);
        EXPECT_EQ(rpn.mNumberMsb, 0);
        EXPECT_FALSE(rpn.mNrpn);
    });
}

TEST_F(HostParamsTest, CompleteUnmappedRpnIsRefused)
{
    RunOnMessageThread([&] {
        // Binds NRPN 130 and nothing else, so the RPN 0 sent below has no target.
        UseControllerConfig("Default", 130, static_cast<int32_t>(mRelease));
        EXPECT_EQ(SendCC(0, 101, 0.0), kResultOk);
        EXPECT_EQ(SendCC(0, 100, 0.0), kResultOk);
        EXPECT_EQ(SendCC(0, 6, 0.5), kResultOk);
        // This fourth byte completes the message, so it is the one that reports the missing
        // target; the three before it are accepted.
        EXPECT_EQ(SendCC(0, 38, 0.0), kResultFalse);
    });
}

struct RpnStep
{
    int32_t mChannel;
    int32_t mController;
    int32_t mValue; ///< 7-bit
};

struct RpnSequenceCase
{
    const char* mName;
    std::vector<RpnStep> mSteps;
    const char* mTarget; ///< the parameter set, null for none
    int32_t mData;       ///< 14-bit data it receives
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the struct;
// without it a case would be printed as raw bytes.
void PrintTo(const RpnSequenceCase& test, std::ostream* out)
{
    *out << test.mName;
}

class RpnSequenceTest : public HostParamsTest, public ::testing::WithParamInterface<RpnSequenceCase>
{
};

TEST_P(RpnSequenceTest, AssemblesControlChangesIntoTheBoundParameter)
{
    RunOnMessageThread([&] {
        // NRPN 130 drives Release and RPN 5 drives Attack, both on the first channel.
        Corvell::JuceCorvellLib::MidiAssignmentConfig config;
        config.SetName("Rpn");
        config.factory = true;
        config.AddRpnNrpnAssignment(130, 0, static_cast<int32_t>(mRelease), false, true);
        // RPN and NRPN numbers are separate, so this entry is not reached by an NRPN 5; one of the
        // sequences below relies on that.
        config.AddRpnNrpnAssignment(5, 0, static_cast<int32_t>(mAttack), false, false);
        mController->AddConfig({ "Rpn", true }, config, true);
        mController->SelectControllerConfig("Rpn");
        // No case leads to 0.1, so a parameter still standing there was not touched.
        mController->SetParamValue(Corvell::WrapperLib::ChangeSource::kShell, mRelease, ParamValue(0.1f));
        mController->SetParamValue(Corvell::WrapperLib::ChangeSource::kShell, mAttack, ParamValue(0.1f));

        // The answers are ignored, as a sequence may contain a refused message; what counts is
        // where the two parameters stand afterwards.
        for (const RpnStep& step : GetParam().mSteps)
            (void) SendCC(step.mChannel, step.mController, step.mValue / 127.0);

        const std::string target = GetParam().mTarget != nullptr ? GetParam().mTarget : "";
        // Data 4097 gives about 0.25008. Without a target this figure is not used and both
        // parameters must still be at 0.1.
        const float expected = static_cast<float>(GetParam().mData) / 16383.0f;
        EXPECT_NEAR(Value(mRelease), target == "Release" ? expected : 0.1f, 1e-6f);
        EXPECT_NEAR(Value(mAttack), target == "Attack" ? expected : 0.1f, 1e-6f);
    });
}

// Data is MSB * 128 + LSB whichever byte comes first: 32 and 1 give 4097, 16 and 0 give 2048, 127
// and 127 give 16383. In RpnNumberWithNrpnByteLast controller 98 turns the number into NRPN 5, to
// which nothing is bound.
INSTANTIATE_TEST_SUITE_P(
    Sequences, RpnSequenceTest,
    ::testing::Values(
        RpnSequenceCase { "Nrpn", { { 0, 99, 1 }, { 0, 98, 2 }, { 0, 6, 64 }, { 0, 38, 0 } }, "Release", 8192 },
        RpnSequenceCase { "Rpn", { { 0, 101, 0 }, { 0, 100, 5 }, { 0, 6, 127 }, { 0, 38, 127 } }, "Attack", 16383 },
        RpnSequenceCase { "DataLsbFirst", { { 0, 101, 0 }, { 0, 100, 5 }, { 0, 38, 1 }, { 0, 6, 32 } }, "Attack", 4097 },
        // The data LSB is not optional: without it no message is made.
        RpnSequenceCase { "NoDataLsb", { { 0, 99, 1 }, { 0, 98, 2 }, { 0, 6, 64 } }, nullptr, 0 },
        // A parameter byte clears the data bytes that came before it.
        RpnSequenceCase { "ParameterByteClearsData", { { 0, 99, 1 }, { 0, 6, 64 }, { 0, 98, 2 }, { 0, 38, 0 } }, nullptr, 0 },
        RpnSequenceCase { "DataAfterLastParameterByte",
                          { { 0, 99, 1 }, { 0, 6, 64 }, { 0, 98, 2 }, { 0, 38, 0 }, { 0, 6, 16 } }, "Release", 2048 },
        // The last parameter byte decides between RPN and NRPN.
        RpnSequenceCase { "RpnNumberWithNrpnByteLast", { { 0, 101, 0 }, { 0, 98, 5 }, { 0, 6, 64 }, { 0, 38, 0 } }, nullptr, 0 },
        // Another channel clears the data bytes and the message belongs to it.
        RpnSequenceCase { "ChannelChangeClearsData", { { 0, 99, 1 }, { 0, 98, 2 }, { 0, 6, 64 }, { 1, 38, 0 } }, nullptr, 0 },
        RpnSequenceCase { "OtherChannelIsNotBound", { { 0, 99, 1 }, { 0, 98, 2 }, { 1, 6, 64 }, { 1, 38, 0 } }, nullptr, 0 },
        // One message per set of four bytes: a repeated data byte alone sends nothing.
        RpnSequenceCase { "RepeatedDataByteAlone",
                          { { 0, 99, 1 }, { 0, 98, 2 }, { 0, 6, 64 }, { 0, 38, 0 }, { 0, 6, 127 }, { 0, 38, 127 } }, "Release", 8192 }),
    [](const auto& info) { return std::string(info.param.mName); });

//==============================================================================
// getMidiControllerAssignment

struct AssignmentCase
{
    const char* mName;
    int32 mBus;
    int16 mChannel;
    int16 mController;
    tresult mResult;
    int32_t mHelperChannel; ///< the expected helper, -1 for none
    int32_t mHelperController;
};

class AssignmentTest : public HostParamsTest, public ::testing::WithParamInterface<AssignmentCase>
{
};

TEST_P(AssignmentTest, AnswersTheHelperOrRefuses)
{
    RunOnMessageThread([&] {
        const AssignmentCase& c = GetParam();
        // A start value unlike any expected answer; the id is compared just when a helper is
        // expected, not after a refusal.
        Vst::ParamID id = 12345;
        EXPECT_EQ(mController->getMidiControllerAssignment(c.mBus, c.mChannel, c.mController, id), c.mResult);
        if (c.mHelperChannel >= 0)
        {
            EXPECT_EQ(id, Helper(c.mHelperChannel, c.mHelperController));
        }
    });
}

// Channels 0 to 15 and controllers 0 to 129 have helpers; 16, 130 and -1 are the first values past
// the ends. A helper's id does not depend on the bus, so bus 1 with controller 7 gets the one of
// channel 0.
INSTANTIATE_TEST_SUITE_P(
    Table, AssignmentTest,
    ::testing::Values(AssignmentCase { "ModWheel", 0, 0, 1, kResultOk, 0, 1 },
                      AssignmentCase { "LastChannel", 0, 15, 7, kResultOk, 15, 7 },
                      AssignmentCase { "Aftertouch", 0, 0, 128, kResultOk, 0, 128 },
                      AssignmentCase { "ExpressionChannel2", 0, 2, 11, kResultOk, 2, 11 },
                      AssignmentCase { "OtherBus", 1, 0, 7, kResultOk, 0, 7 },
                      AssignmentCase { "ControllerTooHigh", 0, 0, 130, kResultFalse, -1, 0 },
                      AssignmentCase { "ChannelTooHigh", 0, 16, 7, kResultFalse, -1, 0 },
                      AssignmentCase { "NegativeChannel", 0, -1, 7, kResultFalse, -1, 0 },
                      AssignmentCase { "NegativeController", 0, 0, -1, kResultFalse, -1, 0 }),
    [](const auto& info) { return std::string(info.param.mName); });

TEST_F(HostParamsTest, FixedControllersAnswerTheirOwnParameterOnBusZero)
{
    RunOnMessageThread([&] {
        for (const int16 controller : { int16(64), int16(129) }) // sustain, pitch bend
        {
            // The product ties these two controllers to parameters of its own. If it did not,
            // there would be nothing to tell from a helper, hence the ASSERT.
            const auto fixed = Corvell::WrapperLib::FindInstrumentParamDesc(kKey)->FindFixedMidiCC(controller);
            ASSERT_TRUE(fixed.has_value()) << controller;
            Vst::ParamID id = 0;
            EXPECT_EQ(mController->getMidiControllerAssignment(0, 5, controller, id), kResultOk);
            EXPECT_EQ(id, static_cast<Vst::ParamID>(*fixed));
            // On another bus the fixed parameter does not apply, and the same controller on
            // channel 5 falls back to its helper.
            EXPECT_EQ(mController->getMidiControllerAssignment(1, 5, controller, id), kResultOk);
            EXPECT_EQ(id, Helper(5, controller));
        }
    });
}

TEST_F(HostParamsTest, ChannelFilterRefusesOtherChannels)
{
    RunOnMessageThread([&] {
        // Item 3 of "All", "1" ... "16": only channel 3, 0-based 2.
        const uint32_t channelParam = Reserved(Corvell::WrapperLib::kReservedInternalMidiChannel);
        // Seventeen items make sixteen steps, so item 3 sits at 3/16 = 0.1875.
        mController->SetParamValue(Corvell::WrapperLib::ChangeSource::kShell, channelParam, ParamValue(3.0f / 16.0f));
        Vst::ParamID id = 0;
        EXPECT_EQ(mController->getMidiControllerAssignment(0, 1, 7, id), kResultFalse);
        EXPECT_EQ(mController->getMidiControllerAssignment(0, 2, 7, id), kResultOk);
        EXPECT_EQ(id, Helper(2, 7));
    });
}

TEST_F(HostParamsTest, MpeZoneRefusesChannelsOutsideIt)
{
    RunOnMessageThread([&] {
        BaseController::MpeSettings mpe;
        mpe.mEnabled = true;
        mpe.mGlobalChannel = 0;
        // Channel 0 is the global one and five note channels follow, 1 to 5. Channel 3 is
        // therefore inside the zone and channel 6 is the first one outside.
        mpe.mNoteChannels = 5;
        mController->SetMpeSettings(mpe);
        Vst::ParamID id = 0;
        EXPECT_EQ(mController->getMidiControllerAssignment(0, 6, 7, id), kResultFalse);
        EXPECT_EQ(mController->getMidiControllerAssignment(0, 3, 74, id), kResultOk);
        // Inside the zone controller 74 answers a parameter kept for each channel, not the general
        // helper.
        const auto brightness = Corvell::WrapperLib::FindInstrumentParamDesc(kKey)->FindChannelMidiCC(3, 74);
        ASSERT_TRUE(brightness.has_value());
        EXPECT_EQ(id, static_cast<Vst::ParamID>(*brightness));
    });
}

} // namespace

namespace
{

// A headless host's own thread takes the message thread's place for the call: the listeners run
// with the message thread parked, exactly once, and the value is there when the call returns.
TEST_F(HostParamsTest, HostChangeOffTheMessageThreadRunsAsTheMessageThread)
{
    RecordingListener listener;
    bool onMessageThread = false;
    // Notes whether the thread that delivers the change holds JUCE's message manager, then records
    // the change as usual.
    struct ThreadCheck : RecordingListener
    {
        bool* mSeen = nullptr;
        void ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t source) override
        {
            *mSeen = juce::MessageManager::getInstance()->currentThreadHasLockedMessageManager();
            RecordingListener::ParamChangedNotification(id, value, source);
        }
    } check;
    check.mSeen = &onMessageThread;
    // Registration stays on the message thread; the setter alone is called from elsewhere.
    RunOnMessageThread([&] { mController->RegisterController(mVolume, &check); });
    tresult result = kResultFalse;
    float seenByHost = 0.0f;
    std::thread host([&] {
        // Called from a plain thread and read back there at once: the value has to be in place
        // when the setter returns, without waiting for the message thread.
        result = mController->setParamNormalized(mVolume, 0.45);
        seenByHost = static_cast<float>(mController->getParamNormalized(mVolume));
    });
    // The other thread writes result and seenByHost, so both may be read here just after the join.
    host.join();
    EXPECT_EQ(result, kResultOk);
    EXPECT_FLOAT_EQ(seenByHost, 0.45f);
    WaitForMessageThread();
    RunOnMessageThread([&] {
        EXPECT_FLOAT_EQ(Value(mVolume), 0.45f);
        ASSERT_EQ(check.mChanges.size(), 1u);
        EXPECT_TRUE(onMessageThread);
        // The listener lives on the test's stack, so it leaves the controller before the test
        // ends.
        mController->UnregisterController(mVolume, &check);
    });
}

} // namespace

namespace
{

TEST_F(HostParamsTest, ALearnSelectionThatIsNoParameterIdSelectsNothing)
{
    RunOnMessageThread([&] {
        const uint32_t selection = Reserved(Corvell::WrapperLib::kReservedInternalSelectedForMidiCC);
        // Reaches the parameter object itself, so that a raw float can be stored without the
        // controller's edit path; a wrong type would throw.
        auto& parameter = dynamic_cast<Corvell::WrapperLib::BaseParameter&>(mController->GetParamInterface(selection));
        struct Case
        {
            float mStored;
            int32_t mSelected;
        };
        // The selection is an id stored as a float. 2.75 is cut to 2, while negatives, infinity,
        // NaN and values too large for an id give -1. That has to be decided before the
        // conversion, since converting an out-of-range float to an integer is undefined in C++.
        const Case cases[] = {
            { -1.0f, -1 },
            { static_cast<float>(mVolume), static_cast<int32_t>(mVolume) },
            { 2.75f, 2 },
            { -5.0f, -1 },
            { 1e30f, -1 },
            { 4294967296.0f, -1 },
            { std::numeric_limits<float>::infinity(), -1 },
            { std::numeric_limits<float>::quiet_NaN(), -1 },
        };
        for (const Case& c : cases)
        {
            parameter.SetValueAndNotify(ParamValue(c.mStored), Corvell::WrapperLib::ChangeSource::kShell, false);
            EXPECT_EQ(mController->MIDICCAssignmentParamChanged(), c.mSelected) << c.mStored;
        }
    });
}

TEST_F(HostParamsTest, PickingAParameterDrivesTheLearnSelection)
{
    RunOnMessageThread([&] {
        // With these flags, picking a parameter also switches learning on; the last call of the
        // test sets the second flag and switches it off.
        mController->SetLastSelectedParameterId(mVolume, false, true);
        EXPECT_TRUE(mController->IsMidiLearnActive());
        EXPECT_EQ(mController->GetSelectedParamForMidiLearn(), static_cast<int32_t>(mVolume));

        // Internal parameters are never learnt; the selection stays.
        const uint32_t internal = Reserved(Corvell::WrapperLib::kReservedInternalMidiChannel);
        mController->SetLastSelectedParameterId(internal, false, true);
        EXPECT_EQ(mController->GetSelectedParamForMidiLearn(), static_cast<int32_t>(mVolume));

        // Picking the learn switch itself while learning clears the selection.
        mController->SetLastSelectedParameterId(static_cast<uint32_t>(mController->GetMidiAssignParamId()), false, true);
        EXPECT_EQ(mController->GetSelectedParamForMidiLearn(), -1);

        mController->SetLastSelectedParameterId(mVolume, true, true);
        EXPECT_FALSE(mController->IsMidiLearnActive());
    });
}

TEST_F(HostParamsTest, TheLearnAndMappingParametersViewsFollowAreTheReservedOnes)
{
    RunOnMessageThread([&] {
        namespace W = Corvell::WrapperLib;
        // An absent id becomes -1, which is also what the getters are expected to answer when the
        // product has no such parameter.
        const auto asId = [](std::optional<uint32_t> id) { return id ? static_cast<int32_t>(*id) : -1; };
        EXPECT_EQ(mController->GetMidiAssignParamId(), static_cast<int32_t>(Reserved(W::kReservedInternalMidiAssign)));
        EXPECT_EQ(mController->GetMidiLearnTargetParamId(),
                  static_cast<int32_t>(Reserved(W::kReservedInternalSelectedForMidiCC)));
        EXPECT_EQ(mController->GetMapAssignModeParamId(), asId(mController->GetReservedParamId(W::kReservedMapAssignModeOn, 0)));
        EXPECT_EQ(mController->GetMapAssignTargetParamId(),
                  asId(mController->GetReservedParamId(W::kReservedCurrentMapAssignTarget, 0)));

        // What a view reads from the learn target parameter is the selection.
        mController->SetLastSelectedParameterId(mVolume, false, true);
        const auto target = static_cast<uint32_t>(mController->GetMidiLearnTargetParamId());
        // The parameter holds the id as a float. Small integers are exact in that type, so the id
        // comes back unchanged.
        EXPECT_FLOAT_EQ(mController->GetParamInterface(target).GetValue().GetFloat(), static_cast<float>(mVolume));
    });
}

TEST_F(HostParamsTest, AssignmentsRefuseNegativeAndOutOfRangePairs)
{
    RunOnMessageThread([&] {
        // -1 for both controller and channel asks for a removal; another negative controller, or
        // -1 for the channel alone, is refused. 130 and 16 are the first values past the last
        // controller and channel.
        EXPECT_FALSE(mController->SetMIDICCAssigned(static_cast<int32_t>(mVolume), -5, 0, false, false));
        EXPECT_FALSE(mController->SetMIDICCAssigned(static_cast<int32_t>(mVolume), 7, -1, false, false));
        EXPECT_FALSE(mController->SetMIDICCAssigned(static_cast<int32_t>(mVolume), 130, 0, false, false));
        EXPECT_FALSE(mController->SetMIDICCAssigned(static_cast<int32_t>(mVolume), 7, 16, false, false));
        EXPECT_TRUE(mController->FindAssignmentsOfParam(static_cast<int32_t>(mVolume), false, false).empty());
        // Removing the assignments of a parameter that has none is not a change.
        EXPECT_FALSE(mController->SetMIDICCAssigned(static_cast<int32_t>(mVolume), -1, -1, false, false));
        EXPECT_TRUE(mHandler.Of("restart").empty());
    });
}

//==============================================================================
// A learnt controller through the host's MIDI mapping, and with the host's state

struct HostDrivenCase
{
    const char* name;
    const char* attributes; ///< of the assignment, beside controller, paramid and channel
    float start;
    // Sent in order to one controller, so each step starts from where the previous one left the
    // parameter.
    std::vector<std::pair<double, float>> steps; ///< controller value, then the parameter's
};

class LearntControllerThroughTheHost : public MidiLearnTest, public ::testing::WithParamInterface<HostDrivenCase>
{
};

TEST_P(LearntControllerThroughTheHost, MovesItsParameterByItsMode)
{
    const HostDrivenCase& c = GetParam();
    RunOnMessageThread([&] {
        // The configuration is given as XML text. Its channel is zero-based: "1" matches Helper(1,
        // 30).
        const std::string text = "<rootnode><midiconfig name=\"Host\"><assignment controller=\"30\" paramid=\""
                                 + std::to_string(mVolume) + "\" channel=\"1\" " + c.attributes + "/></midiconfig></rootnode>";
        ASSERT_TRUE(mController->LoadCurrentConfigFromString(text));
        // Set after loading, so each mode starts from the case's own value.
        mController->SetParamValue(Corvell::WrapperLib::ChangeSource::kShell, mVolume, ParamValue(c.start));

        Vst::ParamID helper = 0;
        // Asks for the helper the way a host does and then feeds it through setParamNormalized, so
        // the whole route from mapping to parameter is covered.
        ASSERT_EQ(mController->getMidiControllerAssignment(0, 1, 30, helper), kResultOk);
        ASSERT_EQ(helper, Helper(1, 30));
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            EXPECT_EQ(mController->setParamNormalized(helper, c.steps[i].first), kResultOk);
            EXPECT_NEAR(Value(mVolume), c.steps[i].second, 1e-5f) << c.name << " step " << i;
        }
    });
}

// Range: the ends are rounded to 7-bit steps, 0.25 * 127 = 31.75 to 32 and 0.75 * 127 = 95.25 to
// 95. Hook: from 0.5 the controller moves nothing at 0.2 and 0.3, takes hold when 0.6 passes the
// value, and is then followed down to 0.1. RelativeEncoder: 64 rests, 74 adds ten steps and 54
// takes the same ten away, back to 0.4.
INSTANTIATE_TEST_SUITE_P(
    Modes, LearntControllerThroughTheHost,
    ::testing::Values(
        HostDrivenCase { "Jump", "", 0.5f, { { 0.2, 0.2f }, { 0.9, 0.9f } } },
        HostDrivenCase { "Range", "min=\"0.25\" max=\"0.75\"", 0.5f, { { 0.0, 32 / 127.0f }, { 1.0, 95 / 127.0f } } },
        HostDrivenCase { "Hook", "takeover=\"hook\"", 0.5f, { { 0.2, 0.5f }, { 0.3, 0.5f }, { 0.6, 0.6f }, { 0.1, 0.1f } } },
        HostDrivenCase { "Scale", "takeover=\"scale\"", 0.5f, { { 0.2, 0.5f }, { 0.3, 0.5f + 0.8f * 0.05f / 0.7f } } },
        HostDrivenCase { "RelativeEncoder", "isrelative=\"1\"", 0.4f,
                         { { 64.0 / 127.0, 0.4f }, { 74.0 / 127.0, 0.4f + 10.0f / 127.0f }, { 54.0 / 127.0, 0.4f } } },
        HostDrivenCase { "LegacyRelative", "takeover=\"legacy_relative\"", 0.5f,
                         { { 1.0 / 127.0, 65 / 127.0f }, { 127.0 / 127.0, 1 / 127.0f }, { 64.0 / 127.0, 64 / 127.0f } } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MidiLearnTest, NrpnOfTheControllerConfigurationDrivesItsParameter)
{
    RunOnMessageThread([&] {
        UseControllerConfig("Quillo mkII", 300, static_cast<int32_t>(mAttack));
        // NRPN 300 = MSB 2, LSB 44; data 16383.
        for (const auto& [controller, value] : std::vector<std::pair<int32_t, double>> { { 99, 2.0 / 127.0 }, { 98, 44.0 / 127.0 },
                                                                                          { 6, 1.0 }, { 38, 1.0 } })
            EXPECT_EQ(SendCC(0, controller, value), kResultOk) << controller;
        // Data 16383 out of 16383 is the top of the range.
        EXPECT_FLOAT_EQ(Value(mAttack), 1.0f);
    });
}

TEST_F(MidiLearnTest, LearntConfigurationComesBackWithTheStateInANewInstance)
{
    RunOnMessageThread([&] {
        Learn(mVolume, 1, 31);
        mController->SetRange(0.2f, 0.6f, 31, 1, false);
    });
    const std::string bytes = SaveState(*mController);

    // A second instance that has learnt nothing, so the assignment found in it below came from the
    // saved bytes.
    auto* restored = new BaseController();
    ASSERT_EQ(restored->initialize(&mHost), kResultOk);
    EXPECT_EQ(RestoreState(*restored, bytes), kResultOk);
    RunOnMessageThread([&] {
        const auto info = restored->GetAssignmentForCC(31, 1, true);
        EXPECT_TRUE(info.found);
        EXPECT_EQ(info.paramId, static_cast<int32_t>(mVolume));
        // The range was set to 0.2 and 0.6, but 0.2 * 127 = 25.4 and 0.6 * 127 = 76.2 are kept as
        // the whole steps 25 and 76.
        EXPECT_FLOAT_EQ(info.min, 25 / 127.0f);
        EXPECT_FLOAT_EQ(info.max, 76 / 127.0f);
        EXPECT_TRUE(restored->IsCurrentConfigModified());
        // The helper of channel 1, controller 31. Full scale maps to the top of the restored
        // range, 76/127 or about 0.598.
        EXPECT_EQ(restored->setParamNormalized(mFirstHelper + 130 + 31, 1.0), kResultOk);
        EXPECT_NEAR(restored->GetParamNormalizedValue(mVolume), 76 / 127.0f, 1e-5f);
    });
    // Queued work is let through before the instance goes, as in TearDown.
    WaitForMessageThread();
    restored->terminate();
    restored->release();
}

TEST_F(MidiLearnTest, StateWithABrokenConfigurationIsRefusedAndTheCurrentOneStays)
{
    RunOnMessageThread([&] { Learn(mVolume, 1, 33); });
    std::string bytes = SaveState(*mController);
    const std::string key = "__STATE__RESERVED__MIDICONFIG";
    // Makes sure that the saved state carries a configuration at all before it is damaged.
    ASSERT_NE(bytes.find(key), std::string::npos);

    auto* other = new BaseController();
    ASSERT_EQ(other->initialize(&mHost), kResultOk);
    // An assignment of its own, so that the refused restore has something it could have
    // overwritten.
    RunOnMessageThread([&] { other->SetMIDICCAssigned(static_cast<int32_t>(mAttack), 40, 0, false, false); });
    // The archive is text: turn the configuration's element name into a broken tag.
    const size_t at = bytes.find("<midiconfig");
    ASSERT_NE(at, std::string::npos);
    // Both strings are 11 characters long, so the archive keeps its size and just the XML inside
    // it is broken.
    bytes.replace(at, 11, "<midiconfi<");
    EXPECT_NE(RestoreState(*other, bytes), kResultOk);
    RunOnMessageThread([&] {
        // Both checks are needed: the old assignment survives, and nothing of the refused state
        // got in.
        EXPECT_EQ(other->GetAssignmentForCC(40, 0, false).paramId, static_cast<int32_t>(mAttack));
        EXPECT_FALSE(other->GetAssignmentForCC(33, 1, false).found);
    });
    WaitForMessageThread();
    other->terminate();
    other->release();
}

} // namespace
