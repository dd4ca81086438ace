/*
 * Drives a small effect class through the interfaces a VST3 host would call and checks the
 * answers. The fixture creates and initializes a fresh effect before a test body runs, then
 * terminates and releases it afterwards unless the test has already deleted it. The buses added
 * during initialize are the data that the bus, arrangement and lifecycle tests read back. A flag
 * shared by the fixture and the effect's destructor shows when the last reference has gone, so
 * reference counting can be checked without touching freed memory.
 */
#include "platform/vst3/SingleComponentEffect.h"

#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "pluginterfaces/vst/ivstunits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// Supplies known buses to the base class: two audio inputs, one audio output, and one event bus in
// either direction. The tests address them by index, so the order of the add calls below is part
// of what they expect.
class ProbeEffect : public SingleComponentEffect
{
public:
    explicit ProbeEffect(bool* deleted = nullptr) : mDeleted(deleted) {}
    // Reports destruction through the caller's flag, which must outlive the effect. A null pointer
    // turns the report off.
    ~ProbeEffect() override
    {
        if (mDeleted != nullptr)
            *mDeleted = true;
    }

    tresult PLUGIN_API initialize(FUnknown* context) override
    {
        const tresult result = SingleComponentEffect::initialize(context);
        // Returning before the add calls keeps a refused second initialize from adding the buses
        // twice; RefusesASecondInitializeUntilTerminate relies on the output count staying 1.
        if (result != kResultOk)
            return result;
        addAudioInput(STR16("Stereo In"), SpeakerArr::kStereo);
        addAudioInput(STR16("Sidechain"), SpeakerArr::kMono, kAux);
        addAudioOutput(STR16("Stereo Out"), SpeakerArr::kStereo);
        addEventInput(STR16("Midi In"), 16);
        addEventOutput(STR16("Midi Out"), 0);
        return kResultOk;
    }

private:
    bool* mDeleted;
};

class HostContext : public FObject
{
};

class SingleComponentEffectTest : public ::testing::Test
{
protected:
    // If the assertion fails, GoogleTest skips the test body but still runs TearDown, so the
    // effect is released in that case too.
    void SetUp() override
    {
        mEffect = new ProbeEffect(&mDeleted);
        ASSERT_EQ(mEffect->initialize(&mHost), kResultOk);
    }

    void TearDown() override
    {
        // Once the flag is set mEffect dangles, so a test that drops the last reference itself
        // must not be followed by terminate or release here.
        if (!mDeleted)
        {
            mEffect->terminate();
            mEffect->release();
        }
    }

    // A member of the fixture rather than a heap object: the reference it starts with is never
    // released here, and it is destroyed only after TearDown has finished with the effect.
    HostContext mHost;
    ProbeEffect* mEffect = nullptr;
    bool mDeleted = false;
};

struct InterfaceCase
{
    const char* name;
    // TUID is an array type, so the case refers to the interface's static id instead of copying
    // it.
    const TUID& iid;
    bool answered;
};

TEST_F(SingleComponentEffectTest, AnswersEveryFaceOfTheObjectAndNothingElse)
{
    const InterfaceCase cases[] = {
        { "FUnknown", FUnknown::iid, true },
        { "IPluginBase", IPluginBase::iid, true },
        { "IComponent", IComponent::iid, true },
        { "IAudioProcessor", IAudioProcessor::iid, true },
        { "IProcessContextRequirements", IProcessContextRequirements::iid, true },
        { "IEditController", IEditController::iid, true },
        { "IEditController2", IEditController2::iid, true },
        { "IUnitInfo", IUnitInfo::iid, true },
        { "IConnectionPoint", IConnectionPoint::iid, true },
        { "IMidiMapping", IMidiMapping::iid, false },
        { "IPlugView", IPlugView::iid, false },
    };
    for (const InterfaceCase& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        // Starts as a non-null dummy so that the refused cases prove queryInterface writes null
        // itself.
        void* object = reinterpret_cast<void*>(1);
        const tresult result = mEffect->queryInterface(entry.iid, &object);
        if (entry.answered)
        {
            ASSERT_EQ(result, kResultOk);
            ASSERT_NE(object, nullptr);
            // Every face leads back to the same object and its one count.
            void* component = nullptr;
            // The queried pointer may address a different base subobject than mEffect, so both
            // sides are brought to IComponent before their addresses are compared.
            ASSERT_EQ(static_cast<FUnknown*>(object)->queryInterface(IComponent::iid, &component), kResultOk);
            EXPECT_EQ(static_cast<IComponent*>(component), static_cast<IComponent*>(mEffect));
            // Two successful queries took two references, one on the component and one on the
            // queried interface, and both go back before the next case.
            static_cast<IComponent*>(component)->release();
            static_cast<FUnknown*>(object)->release();
        }
        else
        {
            EXPECT_EQ(result, kNoInterface);
            EXPECT_EQ(object, nullptr);
        }
    }
    // The count was 1 after SetUp, so reading 2 here shows that the loop left no reference behind,
    // whether the query was answered or refused.
    EXPECT_EQ(mEffect->addRef(), 2u);
    EXPECT_EQ(mEffect->release(), 1u);
}

TEST_F(SingleComponentEffectTest, SharesOneReferenceCountAndDeletesOnTheLast)
{
    void* processor = nullptr;
    void* controller = nullptr;
    ASSERT_EQ(mEffect->queryInterface(IAudioProcessor::iid, &processor), kResultOk);
    ASSERT_EQ(mEffect->queryInterface(IEditController::iid, &controller), kResultOk);
    // One reference from creation plus one from each of the two queries makes 3, and this addRef
    // makes 4. The releases below go 3, 2, 1, and the one after the EXPECT_FALSE reaches 0 and
    // deletes.
    EXPECT_EQ(mEffect->addRef(), 4u);
    mEffect->release();
    // Terminate comes while references are still held, since after the last release there is no
    // object left to call.
    mEffect->terminate();
    static_cast<IAudioProcessor*>(processor)->release();
    static_cast<IEditController*>(controller)->release();
    EXPECT_FALSE(mDeleted);
    mEffect->release();
    EXPECT_TRUE(mDeleted);
}

TEST_F(SingleComponentEffectTest, RefusesASecondInitializeUntilTerminate)
{
    EXPECT_EQ(mEffect->initialize(&mHost), kResultFalse);
    EXPECT_EQ(mEffect->getBusCount(kAudio, kOutput), 1);
    EXPECT_EQ(mEffect->terminate(), kResultOk);
    // Terminate drops the buses, so the initialize that follows starts from none and ends with one
    // output again, not two.
    EXPECT_EQ(mEffect->getBusCount(kAudio, kOutput), 0);
    EXPECT_EQ(mEffect->initialize(&mHost), kResultOk);
    EXPECT_EQ(mEffect->getBusCount(kAudio, kOutput), 1);
}

TEST_F(SingleComponentEffectTest, DescribesItsBusesInOrder)
{
    EXPECT_EQ(mEffect->getBusCount(kAudio, kInput), 2);
    EXPECT_EQ(mEffect->getBusCount(kAudio, kOutput), 1);
    EXPECT_EQ(mEffect->getBusCount(kEvent, kInput), 1);
    EXPECT_EQ(mEffect->getBusCount(kEvent, kOutput), 1);
    // A media type that is neither audio nor event yields a count of 0 rather than an error.
    EXPECT_EQ(mEffect->getBusCount(42, kInput), 0);

    BusInfo info {};
    // Index 1 is the second input added, the mono sidechain, hence one channel and the aux type.
    ASSERT_EQ(mEffect->getBusInfo(kAudio, kInput, 1, info), kResultOk);
    EXPECT_EQ(info.mediaType, kAudio);
    EXPECT_EQ(info.direction, kInput);
    EXPECT_EQ(info.channelCount, 1);
    EXPECT_EQ(info.busType, kAux);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(info.name)), u"Sidechain");
    // ProbeEffect passes no flags when it adds the bus, so this checks the default that
    // addAudioInput applies.
    EXPECT_EQ(info.flags, static_cast<uint32>(BusInfo::kDefaultActive));

    ASSERT_EQ(mEffect->getBusInfo(kEvent, kInput, 0, info), kResultOk);
    // An event bus reports the channel count it was added with, and a count of 0 is kept as it is.
    EXPECT_EQ(info.channelCount, 16);
    ASSERT_EQ(mEffect->getBusInfo(kEvent, kOutput, 0, info), kResultOk);
    EXPECT_EQ(info.channelCount, 0);

    EXPECT_EQ(mEffect->getBusInfo(kAudio, kOutput, 1, info), kInvalidArgument);
    EXPECT_EQ(mEffect->getBusInfo(kAudio, kOutput, -1, info), kInvalidArgument);
    EXPECT_EQ(mEffect->activateBus(kEvent, kOutput, 3, 1), kInvalidArgument);

    // Being marked active by default does not activate a bus; it stays inactive until activateBus
    // is called.
    EXPECT_FALSE(mEffect->getAudioOutput(0)->isActive());
    EXPECT_EQ(mEffect->activateBus(kAudio, kOutput, 0, 1), kResultOk);
    EXPECT_TRUE(mEffect->getAudioOutput(0)->isActive());
}

TEST_F(SingleComponentEffectTest, TakesArrangementsForTheBusesItHas)
{
    SpeakerArrangement inputs[] = { SpeakerArr::kMono, SpeakerArr::kStereo };
    // Holds two entries although the effect has one output, so the call that claims two outputs
    // still passes a full array.
    SpeakerArrangement outputs[] = { SpeakerArr::k51, SpeakerArr::kStereo };

    EXPECT_EQ(mEffect->setBusArrangements(inputs, 2, outputs, 1), kResultOk);
    SpeakerArrangement arrangement = 0;
    ASSERT_EQ(mEffect->getBusArrangement(kInput, 0, arrangement), kResultOk);
    EXPECT_EQ(arrangement, SpeakerArr::kMono);
    ASSERT_EQ(mEffect->getBusArrangement(kOutput, 0, arrangement), kResultOk);
    EXPECT_EQ(arrangement, SpeakerArr::k51);
    BusInfo info {};
    mEffect->getBusInfo(kAudio, kOutput, 0, info);
    // The channel count follows the new arrangement: 5.1 has six channels where stereo had two.
    EXPECT_EQ(info.channelCount, 6);

    // More buses than exist, negative counts and missing arrays change nothing.
    EXPECT_EQ(mEffect->setBusArrangements(inputs, 2, outputs, 2), kResultFalse);
    EXPECT_EQ(mEffect->setBusArrangements(nullptr, 1, outputs, 1), kInvalidArgument);
    EXPECT_EQ(mEffect->setBusArrangements(inputs, -1, outputs, 1), kInvalidArgument);
    ASSERT_EQ(mEffect->getBusArrangement(kOutput, 0, arrangement), kResultOk);
    EXPECT_EQ(arrangement, SpeakerArr::k51);
    EXPECT_EQ(mEffect->getBusArrangement(kOutput, 1, arrangement), kInvalidArgument);
}

TEST_F(SingleComponentEffectTest, StoresOnlySetupsOfSamplesItCanProcess)
{
    EXPECT_EQ(mEffect->canProcessSampleSize(kSample32), kResultTrue);
    EXPECT_EQ(mEffect->canProcessSampleSize(kSample64), kResultFalse);

    ProcessSetup setup { kRealtime, kSample32, 512, 48000.0 };
    EXPECT_EQ(mEffect->setupProcessing(setup), kResultOk);
    EXPECT_EQ(mEffect->getProcessSetup().maxSamplesPerBlock, 512);
    EXPECT_EQ(mEffect->getProcessSetup().sampleRate, 48000.0);

    // Differs from the accepted setup in mode, block size and rate, so a refused setup that was
    // stored anyway would show up as 96000.
    ProcessSetup doubles { kOffline, kSample64, 256, 96000.0 };
    EXPECT_EQ(mEffect->setupProcessing(doubles), kResultFalse);
    EXPECT_EQ(mEffect->getProcessSetup().sampleRate, 48000.0);
}

TEST_F(SingleComponentEffectTest, GivesTheDefaultAnswersHostsExpect)
{
    TUID classId;
    // Filled with non-zero bytes, which would count as a valid id. The check below therefore
    // passes only if getControllerClassId overwrites the buffer even though it reports no class.
    std::memset(classId, 0x55, sizeof(classId));
    EXPECT_NE(mEffect->getControllerClassId(classId), kResultOk);
    EXPECT_FALSE(FUID::fromTUID(classId).isValid());

    EXPECT_EQ(mEffect->getLatencySamples(), 0u);
    EXPECT_EQ(mEffect->getTailSamples(), kNoTail);
    EXPECT_EQ(mEffect->setIoMode(kAdvanced), kResultOk);
    EXPECT_EQ(mEffect->getProcessContextRequirements(), 0u);
    mEffect->setProcessContextRequirements(IProcessContextRequirements::kNeedTempo);
    EXPECT_EQ(mEffect->getProcessContextRequirements(), static_cast<uint32>(IProcessContextRequirements::kNeedTempo));

    EXPECT_EQ(mEffect->setActive(1), kResultOk);
    EXPECT_EQ(mEffect->setProcessing(1), kResultOk);
    EXPECT_TRUE(mEffect->isProcessing());
    // Deactivating also ends processing: no setProcessing(0) is sent, yet isProcessing must be
    // false afterwards.
    EXPECT_EQ(mEffect->setActive(0), kResultOk);
    EXPECT_FALSE(mEffect->isActive());
    EXPECT_FALSE(mEffect->isProcessing());

    EXPECT_EQ(mEffect->getState(nullptr), kInvalidArgument);
    EXPECT_EQ(mEffect->setState(nullptr), kInvalidArgument);
}

} // namespace
