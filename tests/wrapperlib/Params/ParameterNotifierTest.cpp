// Registering listeners by parameter id: one entry per (listener, id), the registry of the
// id's slot (current or pending), ids past the slots refused, and a cleared notifier that
// listeners destroyed later leave alone.

#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/IParamListener.h"
#include "wrapperlib/src/Params/ParameterNotifier.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Corvell::WrapperLib;

namespace
{

// Records the ids it is notified of, in order, so a test can tell both how often and for what it
// was called.
class CountingListener : public IParamListener
{
public:
    void ParamChangedNotification(uint32_t id, const ParamValue&, uint32_t) override { mIds.push_back(id); }
    std::vector<uint32_t> mIds;
};

TEST(ParameterNotifier, RegisteringTwiceForOneIdAddsTheListenerOnce)
{
    // Declared before the listener and so destroyed after it: the listener goes while its notifier
    // still exists.
    ParameterNotifier notifier;
    CountingListener listener;
    const uint32_t id = MakeVstParamId(0, 3);
    EXPECT_TRUE(IParamListener::RegisterWith(notifier, id, &listener, false));
    EXPECT_FALSE(IParamListener::RegisterWith(notifier, id, &listener, false));
    EXPECT_EQ(notifier.GetListenerCount(id), 1u);
    // Had the second registration added another entry, this one call would record the id twice.
    notifier.Notify(id, ParamValue(0.5f), 2);
    EXPECT_EQ(listener.mIds, std::vector<uint32_t>{ id });
}

TEST(ParameterNotifier, EachIdGoesToTheRegistryOfItsSlot)
{
    struct Case
    {
        const char* name;
        uint32_t id;
        bool pending;
        bool accepted;
    };
    // The slot encoded in the id picks the registry. Slots 0 to 2 are accepted, for host and
    // internal ids alike, and slot 3 is the first one refused. The last row puts its id together
    // by hand, from the internal bit and 4000 times the ids per slot.
    const Case cases[] = {
        { "host parameter of slot 0", MakeVstParamId(0, 7), false, true },
        { "internal parameter of slot 2", MakeInternalParamId(2, 5), false, true },
        { "internal parameter of slot 2, pending", MakeInternalParamId(2, 5), true, true },
        { "host parameter of slot 1, pending", MakeVstParamId(1, 0), true, true },
        { "slot 3", MakeVstParamId(3, 0), false, false },
        { "internal of slot 4000", kInternalParamIdBit | (4000u * kParamIdsPerSlot), false, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KeystrandTest::LogCapture log({ "internal error" });
        // A new notifier for each case, so the counts below start from zero.
        ParameterNotifier notifier;
        CountingListener listener;
        EXPECT_EQ(IParamListener::RegisterWith(notifier, c.id, &listener, c.pending), c.accepted);
        EXPECT_EQ(notifier.GetListenerCount(c.id, c.pending), c.accepted ? 1u : 0u);
        // The other registry of the same slot has to stay empty, whether the registration was
        // accepted or not.
        EXPECT_EQ(notifier.GetListenerCount(c.id, !c.pending), 0u);
        // The log line appears exactly when the registration is refused.
        EXPECT_EQ(log.HasLine("internal", "error", "no listener registry for its slot"), !c.accepted);
    }
}

TEST(ParameterNotifier, PendingListenersJoinTheCurrentOnesWhenCommitted)
{
    ParameterNotifier notifier;
    CountingListener listener;
    const uint32_t id = MakeInternalParamId(2, 5);
    IParamListener::RegisterWith(notifier, id, &listener, true);
    notifier.Notify(id, ParamValue(1.0f), 4);
    EXPECT_TRUE(listener.mIds.empty());
    // The argument is the slot of the id above. Before this call Notify reaches current listeners
    // only; after it the listener gets new notifications, but the missed one is not delivered
    // later, so the count ends at 1 and not 2.
    notifier.CommitPendingListeners(2);
    notifier.Notify(id, ParamValue(1.0f), 4);
    EXPECT_EQ(listener.mIds.size(), 1u);
}

TEST(ParameterNotifier, AfterClearAllSlotsListenersLeaveQuietly)
{
    KeystrandTest::LogCapture log({ "internal warning" });
    ParameterNotifier notifier;
    // Held by pointer so that the test can destroy it at a chosen moment, after the notifier was
    // cleared.
    auto listener = std::make_unique<CountingListener>();
    const uint32_t id = MakeVstParamId(1, 2);
    IParamListener::RegisterWith(notifier, id, listener.get(), false);
    notifier.ClearAllSlots();
    EXPECT_TRUE(notifier.IsCleared());
    EXPECT_EQ(notifier.GetListenerCount(id), 0u);

    // Tries both ways of leaving, by explicit removal and by destruction. Neither may log a
    // warning about an entry that ClearAllSlots already dropped.
    notifier.RemoveListener(id, listener.get());
    listener.reset();
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
