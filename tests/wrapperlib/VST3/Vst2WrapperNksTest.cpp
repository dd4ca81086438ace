// The VST2 adapter around the shell's own controller: the controller's NKS host notifier gets the
// adapter's effect and host callback, answers the NKS capability and the vendor calls the adapter
// does not handle itself.

#include "tests/wrapperlib/VST3/FakeSingleComponent.h"
#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"

#include "wrapperlib/src/VST3/NKSHostNotifier.h"
#include "wrapperlib/src/VST3/Vst2Wrapper.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace KeystrandTest
{
namespace
{

namespace Vst2 = Corvell::Platform::Vst2;

// One vendor call as it arrives: the dispatcher's index becomes the code, its value and pointer
// come through unchanged.
struct NksRequest
{
    int32_t code;
    int64_t value;
    void* data;
};

/** Answers every request with `answer` and keeps what it was asked. */
class RecordingNotifier : public Corvell::NKSHostNotifier
{
public:
    // Records before it answers, so a refused call counts in requests as well.
    int32_t HandleNKSRequest(int32_t code, int64_t value, void* data) override
    {
        requests.push_back({code, value, data});
        return answer;
    }
    // The adapter hands this back to the host as the result of a forwarded vendor call.
    int32_t answer = 1;
    std::vector<NksRequest> requests;
};

/** The shell's controller, without the resources a full initialize needs. */
class ShellController : public BareController
{
public:
    Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown*) override { return Steinberg::kResultOk; }
    Steinberg::tresult PLUGIN_API terminate() override { return Steinberg::kResultOk; }
    Corvell::NKSHostNotifier& GetNKSHostNotifier() noexcept override { return notifier; }

    RecordingNotifier notifier;
};

/** The fake factory's class information, with the shell's controller as the instance. */
class ShellFactory : public FakeFactory
{
public:
    // The reference binds to the fixture's own pointer, so createInstance() fills in mController
    // while create() is still running.
    ShellFactory(FakeRecord& record, ShellController*& created) : FakeFactory(record, {}), mCreated(created) {}

    Steinberg::tresult PLUGIN_API createInstance(Steinberg::FIDString cid, Steinberg::FIDString iid, void** obj) override
    {
        *obj = nullptr;
        // A class id is 16 raw bytes that may contain zeros, so it is compared by length and not
        // as a string.
        if (std::memcmp(cid, kFakeClassId, 16) != 0)
            return Steinberg::kResultFalse;
        auto* object = new ShellController();
        const Steinberg::tresult result = object->queryInterface(iid, obj);
        if (result == Steinberg::kResultOk)
            mCreated = object;
        // Drops the reference from new. After a successful query the caller's reference keeps the
        // object alive; after a failed one this deletes it, which is why mCreated is set only on
        // success.
        object->release();
        return result;
    }

private:
    ShellController*& mCreated;
};

// Gives a version and answers 0 to everything else, so the adapter meets a host with no product
// string and no capabilities.
Vst2::VstIntPtr QuietHost(Vst2::AEffect*, Vst2::VstInt32 opcode, Vst2::VstInt32, Vst2::VstIntPtr, void*, float)
{
    return opcode == Vst2::audioMasterVersion ? 2400 : 0;
}

class Vst2WrapperNksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The factory's first reference goes to create(); the fixture never releases it.
        auto* factory = new ShellFactory(mRecord, mController);
        Steinberg::TUID id;
        std::memcpy(id, kFakeClassId, 16);
        mAdapter = Steinberg::Vst::Vst2Wrapper::create(factory, id, Vst2::FourCharCode("Kstd"), &QuietHost);
        ASSERT_NE(mAdapter, nullptr);
        ASSERT_NE(mController, nullptr);
        mEffect = mAdapter->getAeffect();
    }
    void TearDown() override
    {
        // A test that closed the adapter itself has already set mEffect to null, and a second
        // close would use a deleted object.
        if (mEffect)
            dispatch(Vst2::effClose);
    }

    Vst2::VstIntPtr dispatch(Vst2::VstInt32 opcode, Vst2::VstInt32 index = 0, Vst2::VstIntPtr value = 0,
                             void* ptr = nullptr)
    {
        // The answer is kept in a local because effClose deletes the adapter, after which mEffect
        // must not be read again.
        const Vst2::VstIntPtr answer = mEffect->dispatcher(mEffect, opcode, index, value, ptr, 0.0f);
        if (opcode == Vst2::effClose)
            mEffect = nullptr;
        return answer;
    }
    Vst2::VstIntPtr canDo(const char* what) { return dispatch(Vst2::effCanDo, 0, 0, const_cast<char*>(what)); }

    FakeRecord mRecord;
    // Borrowed: the adapter holds the reference, so a test that looks at the controller after
    // closing must add its own.
    ShellController* mController = nullptr;
    Vst2::AudioEffect* mAdapter = nullptr;
    Vst2::AEffect* mEffect = nullptr;
};

TEST_F(Vst2WrapperNksTest, NotifierHoldsTheEffectAndTheHostCallback)
{
    EXPECT_EQ(static_cast<Vst2::AudioEffect*>(mController->notifier.GetVst2Effect()), mAdapter);
    EXPECT_EQ(mController->notifier.GetVst2HostCallback(), &QuietHost);
}

TEST_F(Vst2WrapperNksTest, NksCallbacksAnswerOneInTheExactCaseOnly)
{
    // Matching is strict about case here, while Vst2WrapperTest sees RECEIVEVSTMIDIEVENT accepted
    // in capitals.
    EXPECT_EQ(canDo("NKSCallbacks"), 1);
    EXPECT_EQ(canDo("nkscallbacks"), 0);
    EXPECT_EQ(canDo("NKSCALLBACKS"), 0);
}

TEST_F(Vst2WrapperNksTest, UnhandledVendorCallsReachTheNotifier)
{
    int32_t property = 0;
    EXPECT_EQ(dispatch(Vst2::effVendorSpecific, 0x4E49000C, 4, &property), 1);
    // Changing the answer between two calls shows that the result comes from the notifier and is
    // not a fixed 1.
    mController->notifier.answer = 0;
    EXPECT_EQ(dispatch(Vst2::effVendorSpecific, 0x4E490016, 1, nullptr), 0);
    ASSERT_EQ(mController->notifier.requests.size(), 2u);
    EXPECT_EQ(mController->notifier.requests[0].code, 0x4E49000C);
    EXPECT_EQ(mController->notifier.requests[0].value, 4);
    EXPECT_EQ(mController->notifier.requests[0].data, &property);
    EXPECT_EQ(mController->notifier.requests[1].code, 0x4E490016);

    // The class id and the wheel are the adapter's own calls.
    unsigned char id[16] = {};
    EXPECT_EQ(dispatch(Vst2::effVendorSpecific, Vst2::FourCharCode("stCA"), Vst2::FourCharCode("FUID"), id), 1);
    EXPECT_EQ(std::memcmp(id, kFakeClassId, 16), 0);
    // This code differs from the one above only in the case of its last letter, so the two must be
    // told apart exactly.
    EXPECT_EQ(dispatch(Vst2::effVendorSpecific, Vst2::FourCharCode("stCa"), Vst2::FourCharCode("Whee")), 1);
    // Still two requests: the adapter answered both calls without passing them on.
    EXPECT_EQ(mController->notifier.requests.size(), 2u);
}

TEST_F(Vst2WrapperNksTest, ClosingTheAdapterClearsTheNotifiersEffect)
{
    // Kept alive past the adapter, as another holder of the object would.
    mController->addRef();
    ShellController* controller = mController;
    dispatch(Vst2::effClose);
    // The controller outlives the adapter here, so a pointer left in the notifier would lead to a
    // deleted effect.
    EXPECT_EQ(controller->notifier.GetVst2Effect(), nullptr);
    EXPECT_EQ(controller->notifier.GetVst2HostCallback(), nullptr);
    controller->release();
}

TEST(NKSHostNotifierTest, KeepsTheHostTogether)
{
    Corvell::NKSHostNotifier notifier;
    // A callback offered with a null effect is dropped too, so whoever finds a callback can rely
    // on an effect beside it.
    notifier.SetVst2Host(nullptr, &QuietHost);
    EXPECT_EQ(notifier.GetVst2HostCallback(), nullptr) << "no callback without its effect";
}

} // namespace
} // namespace KeystrandTest
