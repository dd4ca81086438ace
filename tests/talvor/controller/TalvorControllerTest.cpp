// The product controller as a host meets it: created through the module's create function,
// initialized with a host context, set up, played through the stand-in engine, saved and
// restored, terminated.

#include "tests/talvor/controller/ControllerTestSupport.h"

#include "talvor/src/controller/TalvorController.h"
#include "jucecorvelllib/src/DeclarativeUI/ProductResourcesPage.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"

#include <string>
#include <vector>

using namespace Steinberg;
using namespace KeystrandTest;

namespace
{

class TalvorControllerTest : public ::testing::Test
{
protected:
    void SetUp() override { SetUpControllerResources(); }

    /** Renders `blocks` blocks of 256 samples; the events go into the first one. */
    static float Render(ControllerInstance& instance, Vst::HostProcessData& data, int blocks,
                        Vst::EventList* events = nullptr, Vst::ParameterChanges* changes = nullptr)
    {
        // Holds the loudest sample over all blocks, so a sound that starts late or fades early is
        // still caught.
        float peak = 0.0f;
        for (int block = 0; block < blocks; ++block)
        {
            // Without this, samples left from the previous block could be taken for new output.
            data.clearBuffers();
            data.numSamples = 256;
            // Later blocks get no events; passing the same list again would play the note once per
            // block.
            data.inputEvents = block == 0 ? events : nullptr;
            data.inputParameterChanges = block == 0 ? changes : nullptr;
            EXPECT_EQ(instance.mProcessor->process(data), kResultOk);
            peak = std::max(peak, Peak(data));
        }
        return peak;
    }

    // The stream is reference counted and starts with one reference, so the release at the end
    // deletes it. The bytes have to be copied out before that.
    static std::vector<char> SavedState(ControllerInstance& instance)
    {
        auto* stream = new MemoryStream();
        EXPECT_EQ(instance.mComponent->getState(stream), kResultOk);
        std::vector<char> bytes(static_cast<size_t>(stream->getSize()));
        std::copy_n(stream->getData(), bytes.size(), bytes.begin());
        stream->release();
        return bytes;
    }

    // Must outlive the instances, which are initialized with its address; as a member of the
    // fixture it lasts longer than the locals of a test.
    FakeHostApplication mHost;
};

TEST_F(TalvorControllerTest, CreatedThroughTheModuleIsTheProductController)
{
    ControllerInstance instance;
    ASSERT_NE(instance.mController, nullptr);
    ASSERT_NE(instance.mComponent, nullptr);
    ASSERT_NE(instance.mProcessor, nullptr);
    // The module hands out interfaces only, so the cast is what proves which class stands behind
    // them.
    EXPECT_NE(dynamic_cast<Corvell::Talvor::TalvorController*>(instance.mController), nullptr);
}

TEST_F(TalvorControllerTest, InitializeExposesTheInstrumentParameters)
{
    ControllerInstance instance;
    ASSERT_EQ(instance.mComponent->initialize(&mHost), kResultOk);
    EXPECT_GT(instance.mController->getParameterCount(), 0);
    const Vst::ParamID volume = instance.FindParam(u"Volume");
    // The lookup's answer for an unknown title is the highest id, so a renamed parameter fails
    // here and not in the value check below.
    ASSERT_NE(volume, static_cast<Vst::ParamID>(-1));
    // The normalized default, read before anything has set the parameter.
    EXPECT_NEAR(instance.mController->getParamNormalized(volume), 0.7, 1e-6);

    auto* controller = dynamic_cast<Corvell::WrapperLib::BaseController*>(instance.mController);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetHostApplicationName(), "Test Host");
    EXPECT_TRUE(controller->IsPlainVst3Host());
    EXPECT_TRUE(controller->IsInitialized());
    EXPECT_EQ(instance.mComponent->terminate(), kResultOk);
    // Terminating has to take the flag back, since the same object may be initialized again.
    EXPECT_FALSE(controller->IsInitialized());
}

TEST_F(TalvorControllerTest, DeclaresStereoOutputAndMidiInput)
{
    ControllerInstance instance;
    ASSERT_EQ(instance.mComponent->initialize(&mHost), kResultOk);
    EXPECT_EQ(instance.mComponent->getBusCount(Vst::kAudio, Vst::kOutput), 1);
    EXPECT_EQ(instance.mComponent->getBusCount(Vst::kEvent, Vst::kInput), 1);
    Vst::BusInfo info {};
    ASSERT_EQ(instance.mComponent->getBusInfo(Vst::kAudio, Vst::kOutput, 0, info), kResultOk);
    EXPECT_EQ(info.channelCount, 2);
    instance.mComponent->terminate();
}

TEST_F(TalvorControllerTest, NoteOnGivesSoundAndSilenceBeforeIt)
{
    ControllerInstance instance;
    ASSERT_EQ(instance.mComponent->initialize(&mHost), kResultOk);
    ASSERT_EQ(StartProcessing(instance), kResultOk);
    Vst::HostProcessData data;
    // The buffers hold 512 samples per channel, twice what each rendered block uses.
    ASSERT_TRUE(data.prepare(*instance.mComponent, 512, Vst::kSample32));

    // Compared with exact zero: without a note the engine must not add even faint noise.
    EXPECT_EQ(Render(instance, data, 4), 0.0f);

    Vst::EventList events;
    Vst::Event note = NoteOn(60, 0.9f);
    events.addEvent(note);
    // Eight blocks are 2048 samples, which gives the note time to rise above the threshold.
    EXPECT_GT(Render(instance, data, 8, &events), 0.01f);

    // Processing is stopped before terminating, the order VST3 prescribes for a host.
    instance.mComponent->setActive(false);
    instance.mComponent->terminate();
}

TEST_F(TalvorControllerTest, HostParameterChangeReachesTheEngine)
{
    // The same note at full volume and at zero volume, each in an instance of its own.
    float peaks[2] = {};
    const double volumes[2] = { 1.0, 0.0 };
    for (int run = 0; run < 2; ++run)
    {
        // A new instance for each volume, so no tail of the loud note can reach the quiet
        // measurement.
        ControllerInstance instance;
        ASSERT_EQ(instance.mComponent->initialize(&mHost), kResultOk);
        ASSERT_EQ(StartProcessing(instance), kResultOk);
        Vst::HostProcessData data;
        ASSERT_TRUE(data.prepare(*instance.mComponent, 512, Vst::kSample32));

        Vst::ParameterChanges changes(8);
        int32 queueIndex = 0;
        int32 pointIndex = 0;
        auto* queue = changes.addParameterData(instance.FindParam(u"Volume"), queueIndex);
        ASSERT_NE(queue, nullptr);
        // Offset 0 puts the change at the first sample of the block.
        queue->addPoint(0, volumes[run], pointIndex);
        // Four blocks carry the change without a note, so the volume has settled before the note
        // below starts.
        Render(instance, data, 4, nullptr, &changes);

        Vst::EventList events;
        Vst::Event note = NoteOn(64, 1.0f);
        events.addEvent(note);
        peaks[run] = Render(instance, data, 8, &events);
        instance.mComponent->setActive(false);
        instance.mComponent->terminate();
    }
    EXPECT_GT(peaks[0], 0.01f);
    // The limit is relative to the loud run: with a full peak of 0.5 the quiet one must stay below
    // 0.05. The check before it makes sure the loud run was audible at all.
    EXPECT_LT(peaks[1], peaks[0] * 0.1f) << "full " << peaks[0] << ", zero " << peaks[1];
}

TEST_F(TalvorControllerTest, ParameterOnlyBlockLeavesTheAudioAlone)
{
    ControllerInstance instance;
    ASSERT_EQ(instance.mComponent->initialize(&mHost), kResultOk);
    ASSERT_EQ(StartProcessing(instance), kResultOk);
    Vst::ParameterChanges changes(8);
    int32 queueIndex = 0;
    int32 pointIndex = 0;
    changes.addParameterData(instance.FindParam(u"Volume"), queueIndex)->addPoint(0, 0.2, pointIndex);
    // Zero-initialized, so the block has no samples, no buses and no buffers. A host may send this
    // just to deliver parameter changes, and the processor must accept it without touching audio
    // memory.
    Vst::ProcessData data {};
    data.numSamples = 0;
    data.inputParameterChanges = &changes;
    EXPECT_EQ(instance.mProcessor->process(data), kResultOk);
    instance.mComponent->setActive(false);
    instance.mComponent->terminate();
}

TEST_F(TalvorControllerTest, StateRoundTripGivesTheSameValuesToANewInstance)
{
    std::vector<char> saved;
    Vst::ParamID volume = 0;
    Vst::ParamID attack = 0;
    {
        // The inner scope destroys this instance before the second is created, so the values can
        // only travel through the saved bytes.
        ControllerInstance first;
        ASSERT_EQ(first.mComponent->initialize(&mHost), kResultOk);
        volume = first.FindParam(u"Volume");
        attack = first.FindParam(u"Attack");
        ASSERT_EQ(first.mController->setParamNormalized(volume, 0.25), kResultOk);
        ASSERT_EQ(first.mController->setParamNormalized(attack, 0.5), kResultOk);
        saved = SavedState(first);
        first.mComponent->terminate();
    }
    ASSERT_FALSE(saved.empty());
    // The archive opens with the length of its signature: 22 characters follow the number and the
    // space, which makes the 25 compared here.
    EXPECT_EQ(std::string(saved.data(), 25), "22 serialization::archive");

    ControllerInstance second;
    ASSERT_EQ(second.mComponent->initialize(&mHost), kResultOk);
    ASSERT_EQ(RestoreState(*second.mComponent, std::string(saved.begin(), saved.end())), kResultOk);
    // The ids were looked up in the first instance, so this also requires a parameter to keep its
    // id from one instance to the next.
    EXPECT_NEAR(second.mController->getParamNormalized(volume), 0.25, 1e-6);
    EXPECT_NEAR(second.mController->getParamNormalized(attack), 0.5, 1e-6);
    second.mComponent->terminate();
}

// Each case derives its bytes from a valid state or ignores it. The name ends up in the test's
// name, where GoogleTest accepts only letters, digits and underscores.
struct RefusedStateCase
{
    const char* mName;
    tresult mExpected;
    std::string (*mMake)(const std::string& valid);
};

class RefusesBadStateTest : public TalvorControllerTest, public ::testing::WithParamInterface<RefusedStateCase>
{
};

TEST_P(RefusesBadStateTest, LeavesTheValuesUnchanged)
{
    ControllerInstance instance;
    ASSERT_EQ(instance.mComponent->initialize(&mHost), kResultOk);
    const Vst::ParamID volume = instance.FindParam(u"Volume");
    // Host edits made off the message thread are applied there in order; let each one land
    // before the next step reads the value back.
    instance.mController->setParamNormalized(volume, 0.1);
    WaitForMessageThread();
    // The saved state holds 0.1 while the instance moves on to 0.9. If a refused restore applied
    // even part of the truncated state, the volume could fall back to 0.1 and the last check would
    // notice.
    const std::vector<char> valid = SavedState(instance);
    instance.mController->setParamNormalized(volume, 0.9);
    WaitForMessageThread();

    const std::string bytes = GetParam().mMake(std::string(valid.begin(), valid.end()));
    EXPECT_EQ(RestoreState(*instance.mComponent, bytes), GetParam().mExpected);
    EXPECT_NEAR(instance.mController->getParamNormalized(volume), 0.9, 1e-6);
    instance.mComponent->terminate();
}

// The three damaged inputs expect a failure code: one is cut in half, one lacks the signature, and
// one has the signature with almost nothing behind it, so finding the signature alone must not
// count as success.
INSTANTIATE_TEST_SUITE_P(
    States, RefusesBadStateTest,
    ::testing::Values(
        RefusedStateCase { "Truncated", kResultFalse, [](const std::string& valid) { return valid.substr(0, valid.size() / 2); } },
        RefusedStateCase { "Foreign", kResultFalse,
                           [](const std::string&) { return std::string("RIFF....WAVEfmt this is no plug-in state at all"); } },
        RefusedStateCase { "SignatureOnly", kResultFalse,
                           [](const std::string&) { return std::string("22 serialization::archive 19 0 0"); } },
        // An empty stream is no state: nothing to apply, and no failure for the host.
        RefusedStateCase { "Empty", kResultOk, [](const std::string&) { return std::string(); } }),
    [](const auto& info) { return std::string(info.param.mName); });

TEST_F(TalvorControllerTest, StateBehindAForeignPrefixIsFoundBySignature)
{
    ControllerInstance instance;
    ASSERT_EQ(instance.mComponent->initialize(&mHost), kResultOk);
    const Vst::ParamID volume = instance.FindParam(u"Volume");
    instance.mController->setParamNormalized(volume, 0.4);
    const std::vector<char> valid = SavedState(instance);
    instance.mController->setParamNormalized(volume, 0.8);

    // The archive starts at byte 10 here, behind the ten characters of the prefix. The volume read
    // back must be the saved 0.4, not the 0.8 set afterwards, which shows that the state was
    // applied and not just accepted.
    EXPECT_EQ(RestoreState(*instance.mComponent, "HOSTHEADER" + std::string(valid.begin(), valid.end())), kResultOk);
    EXPECT_NEAR(instance.mController->getParamNormalized(volume), 0.4, 1e-6);
    instance.mComponent->terminate();
}

TEST_F(TalvorControllerTest, InitializeAndTerminateTwice)
{
    ControllerInstance instance;
    // The second round reuses the same object. The count of 0 after each terminate shows that the
    // parameters are removed, so the next initialize has to build them afresh instead of adding to
    // old ones.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        ASSERT_EQ(instance.mComponent->initialize(&mHost), kResultOk);
        EXPECT_GT(instance.mController->getParameterCount(), 0);
        EXPECT_EQ(instance.mComponent->getBusCount(Vst::kAudio, Vst::kOutput), 1);
        EXPECT_EQ(instance.mComponent->terminate(), kResultOk);
        EXPECT_EQ(instance.mController->getParameterCount(), 0);
    }
}

TEST_F(TalvorControllerTest, SecondInitializeInAPlainHostChangesNothing)
{
    ControllerInstance instance;
    ASSERT_EQ(instance.mComponent->initialize(&mHost), kResultOk);
    const int32 count = instance.mController->getParameterCount();
    // The call reports success but must not register the parameters a second time. One terminate
    // is then enough for both calls.
    EXPECT_EQ(instance.mComponent->initialize(&mHost), kResultOk);
    EXPECT_EQ(instance.mController->getParameterCount(), count);
    instance.mComponent->terminate();
}

TEST_F(TalvorControllerTest, HoldsTheMessageLoopBetweenInitializeAndTerminate)
{
    using Corvell::WrapperLib::LinuxMessageLoop;
    // The count is shared by the whole process, so the test checks the change from this starting
    // value and not an absolute number.
    const int before = LinuxMessageLoop::GetAcquireCount();
    ControllerInstance instance;
    ASSERT_EQ(instance.mComponent->initialize(&mHost), kResultOk);
    EXPECT_EQ(LinuxMessageLoop::GetAcquireCount(), before + 1);
    EXPECT_TRUE(LinuxMessageLoop::IsRunning());
    instance.mComponent->terminate();
    // Each instance has to give back exactly what it took; a missing release would keep the loop
    // held after the last instance is gone.
    EXPECT_EQ(LinuxMessageLoop::GetAcquireCount(), before);
}

TEST_F(TalvorControllerTest, RepeatedInitializeUnderTheVst2AdapterIsRefusedAndKeepsTheInstance)
{
    // Only the host's name differs from the other tests, and it changes the answer to a repeated
    // initialize from success to refusal.
    FakeHostApplication vst2Host(u"VST2 Wrapper");
    ControllerInstance instance;
    ASSERT_EQ(instance.mComponent->initialize(&vst2Host), kResultOk);
    // Taken after the first initialize, so it includes this instance's own hold on the message
    // loop.
    const int held = Corvell::WrapperLib::LinuxMessageLoop::GetAcquireCount();
    EXPECT_EQ(instance.mComponent->initialize(&vst2Host), kResultFalse);
    // The refused call leaves the running instance as it was.
    EXPECT_EQ(Corvell::WrapperLib::LinuxMessageLoop::GetAcquireCount(), held);
    EXPECT_GT(instance.mController->getParameterCount(), 0);
    EXPECT_EQ(instance.mComponent->terminate(), kResultOk);
}

TEST_F(TalvorControllerTest, TwoInstancesPlayAtOnce)
{
    ControllerInstance first;
    ControllerInstance second;
    ASSERT_EQ(first.mComponent->initialize(&mHost), kResultOk);
    ASSERT_EQ(second.mComponent->initialize(&mHost), kResultOk);
    // Both instances are active before either renders, so state shared between the two engines
    // would have a chance to show.
    ASSERT_EQ(StartProcessing(first), kResultOk);
    ASSERT_EQ(StartProcessing(second), kResultOk);
    Vst::HostProcessData firstData;
    Vst::HostProcessData secondData;
    ASSERT_TRUE(firstData.prepare(*first.mComponent, 512, Vst::kSample32));
    ASSERT_TRUE(secondData.prepare(*second.mComponent, 512, Vst::kSample32));

    Vst::EventList events;
    Vst::Event note = NoteOn(60, 0.9f);
    events.addEvent(note);
    // The first instance renders its note to the end before the second renders at all; a note held
    // in common would then sound in the second.
    EXPECT_GT(Render(first, firstData, 8, &events), 0.01f);
    // The note went to the first instance only.
    EXPECT_EQ(Render(second, secondData, 8), 0.0f);

    first.mComponent->setActive(false);
    second.mComponent->setActive(false);
    EXPECT_EQ(first.mComponent->terminate(), kResultOk);
    EXPECT_EQ(second.mComponent->terminate(), kResultOk);
}

TEST_F(TalvorControllerTest, ReinstallOpensTheProductsResourcesPage)
{
    // Constructed directly and never initialized, so the page must be known from construction on.
    Corvell::Talvor::TalvorController controller;
    namespace UI = Corvell::JuceCorvellLib::DeclarativeUI;
    std::vector<std::string> opened;
    // A reference to the function that opens pages, which the test replaces so that no browser
    // starts.
    auto& launcher = UI::ProductPageLauncher();
    const auto saved = launcher;
    // Records the address and reports success. It refers to a local list, so it must not stay
    // installed after the test.
    launcher = [&](const std::string& address) {
        opened.push_back(address);
        return true;
    };
    // "Reinstall", the first button of the alert a failed editor load shows.
    UI::ViewComp::AnswerLoadingErrorAlert(1);
    // Put back before the check, because the launcher is shared and other tests in the process
    // would otherwise call into a list that no longer exists.
    launcher = saved;
    // Comparing the whole list also fails if the page is opened twice or not at all.
    EXPECT_EQ(opened, std::vector<std::string> { "https://www.corvell.example/products/keystrand/resources" });
}

TEST_F(TalvorControllerTest, ProductActionKnowsOnlyItsExactTag)
{
    Corvell::Talvor::TalvorController controller;
    Corvell::WrapperLib::ActionCreatorContext context;
    // A capital first letter, a trailing space and a different word: a lookup that ignored case or
    // trimmed its input would return an action for one of the first two.
    for (const char* tag : { "Natural_release_link_converter", "natural_release_link_converter ", "param_forcer" })
    {
        context.mTag = tag;
        // No action is created in the loop, so there is nothing to release.
        EXPECT_EQ(controller.CreateProductAction(context), nullptr) << tag;
    }
}

} // namespace
