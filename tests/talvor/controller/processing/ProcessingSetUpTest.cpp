// Processing set-up from an instrument's own files: the engine-cache settings of its actions
// XML reach the engine manager, and its feedback-stream parameters learn their streams by a
// handle that only the data bridge resolves.

#include "tests/talvor/controller/RunOnMessageThread.h"
#include "tests/talvor/controller/processing/ProcessingTestSupport.h"

#include "talvor/src/controller/TalvorController.h"
#include "wrapperlib/src/CorvellProcessor/PlugInsManager.h"
#include "wrapperlib/src/CorvellProcessor/ProcessDataManager.h"
#include "wrapperlib/src/Params/GlobalParamId.h"

#include <cstring>

using namespace Steinberg;
using namespace KeystrandTest;
using namespace Corvell::WrapperLib;

namespace
{

// Checks what an initialised controller has taken from the fixture files, and how feedback-stream
// parameters lead to the bridge's streams. A parameter holds a small slot-and-stream handle as raw
// bytes, and ResolveFeedbackStream turns it into a pointer by way of the bridge. ScopeId finds a
// parameter of slot 0 by name, and HandleValue builds the same kind of value for any slot and
// stream. The stream tests must start processing and let the message thread finish before they
// look at the bridge.
class ProcessingSetUpTest : public ProcessingControllerTest
{
protected:
    uint32_t ScopeId(const char* name) const
    {
        const auto [id, found] = FindGlobalParamIdByName(mController->GetSlotInstrumentKey(0), 0, name);
        EXPECT_TRUE(found) << name;
        return id;
    }
    // Copies the handle's bytes into a data value, so a test can name streams that do not exist as
    // easily as real ones.
    static ParamValue HandleValue(uint32_t slot, uint32_t stream)
    {
        const BaseController::FeedbackStreamHandle handle { slot, stream };
        return ParamValue(&handle, sizeof(handle));
    }
};

TEST_F(ProcessingSetUpTest, EngineCacheSettingsReachTheManager)
{
    // Initialisation in the fixture's SetUp is enough here; processing is not started.
    const PlugInsManager* manager = mController->GetPlugInsManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetTransitionKind(), static_cast<uint32_t>(TransitionKind::kPlayBoth));
    EXPECT_TRUE(manager->GetWaitForAsyncLoad());
    EXPECT_EQ(manager->GetEngineCache().GetMaxCount(), 3u);
    EXPECT_TRUE(manager->GetEngineCache().GetLimits().empty());
}

TEST_F(ProcessingSetUpTest, StreamParametersHoldHandlesTheBridgeResolves)
{
    ASSERT_EQ(StartProcessing(*mOwned), kResultOk);
    WaitForMessageThread();
    const ProcessDataManager* bridge = mController->GetProcessDataManager();
    ASSERT_NE(bridge, nullptr);
    // Two streams give the indices 0 and 1, which the loop below pairs with ScopeA and ScopeB.
    ASSERT_EQ(bridge->GetFeedbackStreamCount(0), 2u);

    RunOnMessageThread([&] {
        for (const auto& [name, stream] : { std::pair { "ScopeA", 0u }, std::pair { "ScopeB", 1u } })
        {
            const ParamValue& held = mController->GetParamInterface(ScopeId(name)).GetValue();
            ASSERT_FALSE(held.IsFloat()) << name;
            EXPECT_EQ(mController->ResolveFeedbackStream(held), bridge->GetFeedbackStream(0, stream)) << name;
            // The equality above would also hold if both sides were null, so the pointer is
            // checked on its own.
            EXPECT_NE(mController->ResolveFeedbackStream(held), nullptr);
        }
    });
}

TEST_F(ProcessingSetUpTest, NoValueTurnsIntoAnAddress)
{
    ASSERT_EQ(StartProcessing(*mOwned), kResultOk);
    WaitForMessageThread();
    const ProcessDataManager* bridge = mController->GetProcessDataManager();
    ASSERT_NE(bridge, nullptr);
    FeedbackStream* stream = bridge->GetFeedbackStream(0, 0);
    ASSERT_NE(stream, nullptr);

    // What a state, a preset or the console could write into the parameter instead.
    const uintptr_t address = reinterpret_cast<uintptr_t>(stream);
    // Holds the live stream's true address, the hardest case: the bytes do point at a stream, yet
    // must not be taken as a handle.
    char addressBytes[8] = {};
    std::memcpy(addressBytes, &address, sizeof(address));
    // Slot 0 has streams 0 and 1, so stream 2 is the first index past the end. The others name
    // another slot, the largest numbers, four characters, a float and an empty value.
    const ParamValue forged[] = {
        ParamValue(addressBytes, sizeof(addressBytes)),
        HandleValue(0, 2),
        HandleValue(3, 0),
        HandleValue(0xFFFFFFFFu, 0xFFFFFFFFu),
        ParamValue("0123", 4),
        ParamValue(0.5f),
        ParamValue(),
    };
    for (const ParamValue& value : forged)
        EXPECT_EQ(mController->ResolveFeedbackStream(value), nullptr);
    // The same helper with a valid index does resolve, so the nulls above come from the values and
    // not from how HandleValue packs them.
    EXPECT_EQ(mController->ResolveFeedbackStream(HandleValue(0, 1)), bridge->GetFeedbackStream(0, 1));

    // A value written over the parameter stays a value: the stream is still found by handle.
    RunOnMessageThread([&] {
        const uint32_t id = ScopeId("ScopeA");
        mController->SetParamValueFromAnyThread(2, id, forged[0]);
        EXPECT_EQ(mController->ResolveFeedbackStream(mController->GetParamInterface(id).GetValue()), nullptr);
    });
}

} // namespace
