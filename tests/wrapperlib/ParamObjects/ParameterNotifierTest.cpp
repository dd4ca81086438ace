#include "tests/support/LogCapture.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/GuiParamController.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/ParamInterface.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/Params/ParameterNotifier.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace Corvell::WrapperLib;

namespace
{
class CallbackListener : public IParamListener
{
public:
    std::function<void(uint32_t, uint32_t)> onChange;
    int calls = 0;
    void ParamChangedNotification(uint32_t id, const ParamValue&, uint32_t source) override
    {
        ++calls;
        if (onChange)
            onChange(id, source);
    }
};

constexpr uint32_t kSlot0Id = 5;
constexpr uint32_t kSlot1Id = MakeInternalParamId(1, 5);
constexpr uint32_t kSlot2Id = MakeVstParamId(2, 8);

void NotifyAll(ParameterNotifier& notifier)
{
    for (const uint32_t id : { kSlot0Id, kSlot1Id, kSlot2Id })
        notifier.Notify(id, ParamValue(0.5f), ChangeSource::kShell);
}
} // namespace

TEST(ParameterNotifier, RegistersOncePerIdAndWarnsOnASecondRemoval)
{
    KeystrandTest::LogCapture log({ "internal notice" });
    ParameterNotifier notifier;
    CallbackListener listener;
    EXPECT_TRUE(IParamListener::RegisterWith(notifier, kSlot0Id, &listener, false));
    EXPECT_FALSE(IParamListener::RegisterWith(notifier, kSlot0Id, &listener, false));
    EXPECT_EQ(notifier.GetListenerCount(kSlot0Id), 1u);

    notifier.RemoveListener(kSlot0Id, &listener);
    EXPECT_FALSE(listener.IsRegisteredFor(kSlot0Id));
    EXPECT_EQ(log.Count("could not find listener"), 0u);
    notifier.RemoveListener(kSlot0Id, &listener);
    EXPECT_TRUE(log.HasLine("internal", "warning", "Param 5:could not find listener to remove ")) << log.AllLines();
}

TEST(ParameterNotifier, NotifiesEveryListenerOfTheIdOnly)
{
    ParameterNotifier notifier;
    CallbackListener a, b, other;
    IParamListener::RegisterWith(notifier, kSlot1Id, &a, false);
    IParamListener::RegisterWith(notifier, kSlot1Id, &b, false);
    IParamListener::RegisterWith(notifier, kSlot2Id, &other, false);
    notifier.Notify(kSlot1Id, ParamValue(0.1f), ChangeSource::kShell);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(other.calls, 0);
}

TEST(ParameterNotifier, PendingListenersWaitForTheirSlotCommit)
{
    ParameterNotifier notifier;
    CallbackListener listener;
    IParamListener::RegisterWith(notifier, kSlot1Id, &listener, true);
    NotifyAll(notifier);
    EXPECT_EQ(listener.calls, 0);
    notifier.CommitPendingListeners(0);
    NotifyAll(notifier);
    EXPECT_EQ(listener.calls, 0);
    notifier.CommitPendingListeners(1);
    NotifyAll(notifier);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(notifier.GetListenerCount(kSlot1Id, true), 0u);
    EXPECT_TRUE(listener.IsRegisteredFor(kSlot1Id));
}

TEST(ParameterNotifier, DestroyedListenerLeavesEveryRegistry)
{
    ParameterNotifier first, second;
    {
        CallbackListener listener;
        IParamListener::RegisterWith(first, kSlot0Id, &listener, false);
        IParamListener::RegisterWith(first, kSlot1Id, &listener, true);
        IParamListener::RegisterWith(second, kSlot2Id, &listener, false);
    }
    EXPECT_EQ(first.GetListenerCount(kSlot0Id), 0u);
    EXPECT_EQ(first.GetListenerCount(kSlot1Id, true), 0u);
    EXPECT_EQ(second.GetListenerCount(kSlot2Id), 0u);
    NotifyAll(first);
    NotifyAll(second);
}

TEST(ParameterNotifier, ListenerRemovedDuringAPassIsNotCalled)
{
    ParameterNotifier notifier;
    CallbackListener a, b;
    // Whichever is called first removes the other.
    a.onChange = [&](uint32_t id, uint32_t) { notifier.RemoveListener(id, &b); };
    b.onChange = [&](uint32_t id, uint32_t) { notifier.RemoveListener(id, &a); };
    IParamListener::RegisterWith(notifier, kSlot0Id, &a, false);
    IParamListener::RegisterWith(notifier, kSlot0Id, &b, false);
    notifier.Notify(kSlot0Id, ParamValue(0.3f), ChangeSource::kShell);
    EXPECT_EQ(a.calls + b.calls, 1);
}

TEST(ParameterNotifier, ListenerDestroyedDuringAPassIsNotCalled)
{
    ParameterNotifier notifier;
    CallbackListener first;
    auto second = std::make_unique<CallbackListener>();
    auto third = std::make_unique<CallbackListener>();
    int survivorCalls = 0;
    first.onChange = [&](uint32_t, uint32_t) {
        second.reset();
        third.reset();
    };
    IParamListener::RegisterWith(notifier, kSlot0Id, &first, false);
    IParamListener::RegisterWith(notifier, kSlot0Id, second.get(), false);
    IParamListener::RegisterWith(notifier, kSlot0Id, third.get(), false);
    second->onChange = [&](uint32_t, uint32_t) { ++survivorCalls; };
    third->onChange = [&](uint32_t, uint32_t) { ++survivorCalls; };
    notifier.Notify(kSlot0Id, ParamValue(0.3f), ChangeSource::kShell);
    // Called before `first` at most; never after their destruction.
    EXPECT_LE(survivorCalls, 2);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(notifier.GetListenerCount(kSlot0Id), 1u);
}

TEST(ParameterNotifier, ListenerAddedDuringAPassWaitsForTheNext)
{
    ParameterNotifier notifier;
    CallbackListener adder, late;
    adder.onChange = [&](uint32_t id, uint32_t) { IParamListener::RegisterWith(notifier, id, &late, false); };
    IParamListener::RegisterWith(notifier, kSlot0Id, &adder, false);
    notifier.Notify(kSlot0Id, ParamValue(0.3f), ChangeSource::kShell);
    EXPECT_EQ(late.calls, 0);
    notifier.Notify(kSlot0Id, ParamValue(0.4f), ChangeSource::kShell);
    EXPECT_EQ(late.calls, 1);
}

TEST(ParameterNotifier, ListenerExceptionReachesTheCaller)
{
    ParameterNotifier notifier;
    CallbackListener thrower;
    thrower.onChange = [](uint32_t, uint32_t) { throw std::runtime_error("boom"); };
    IParamListener::RegisterWith(notifier, kSlot0Id, &thrower, false);
    EXPECT_THROW(notifier.Notify(kSlot0Id, ParamValue(0.3f), ChangeSource::kShell), std::runtime_error);
    EXPECT_EQ(notifier.GetListenerCount(kSlot0Id), 1u);
}

TEST(ParameterNotifier, ClearAllSlotsMakesListenersForgetAndIgnoresRemovals)
{
    KeystrandTest::LogCapture log({ "internal notice" });
    ParameterNotifier notifier;
    CallbackListener listener;
    IParamListener::RegisterWith(notifier, kSlot0Id, &listener, false);
    IParamListener::RegisterWith(notifier, kSlot2Id, &listener, true);
    notifier.ClearAllSlots();
    EXPECT_TRUE(notifier.IsCleared());
    EXPECT_EQ(listener.GetRegistrationCount(), 0u);
    notifier.RemoveListener(kSlot0Id, &listener);
    NotifyAll(notifier);
    EXPECT_EQ(listener.calls, 0);
    EXPECT_EQ(log.Count("could not find listener"), 0u) << log.AllLines();
}

TEST(ParameterNotifier, ClearSlotRemovesItsListenersEverywhere)
{
    ParameterNotifier notifier;
    CallbackListener inSlot1, inSlot2;
    IParamListener::RegisterWith(notifier, kSlot1Id, &inSlot1, false);
    IParamListener::RegisterWith(notifier, kSlot2Id, &inSlot1, false);
    IParamListener::RegisterWith(notifier, kSlot2Id, &inSlot2, false);
    notifier.ClearSlot(1, false);
    EXPECT_EQ(inSlot1.GetRegistrationCount(), 0u);
    EXPECT_EQ(notifier.GetListenerCount(kSlot2Id), 1u);
    NotifyAll(notifier);
    EXPECT_EQ(inSlot1.calls, 0);
    EXPECT_EQ(inSlot2.calls, 1);
}

TEST(ParameterNotifier, RefusesIdsBeyondTheThirdSlot)
{
    KeystrandTest::LogCapture log({ "internal notice" });
    ParameterNotifier notifier;
    CallbackListener listener;
    const uint32_t slot3Id = MakeVstParamId(3, 1);
    EXPECT_FALSE(IParamListener::RegisterWith(notifier, slot3Id, &listener, false));
    EXPECT_FALSE(listener.IsRegisteredFor(slot3Id));
    notifier.Notify(slot3Id, ParamValue(1.0f), ChangeSource::kShell);
    EXPECT_EQ(listener.calls, 0);
    notifier.RemoveListener(slot3Id, &listener);
    EXPECT_TRUE(log.HasLine("internal", "warning", ":could not find listener to remove ")) << log.AllLines();
}

TEST(IParamListener, StopListeningRemovesOneRegistration)
{
    ParameterNotifier notifier;
    CallbackListener listener;
    IParamListener::RegisterWith(notifier, kSlot0Id, &listener, false);
    IParamListener::RegisterWith(notifier, kSlot2Id, &listener, false);
    IParamListener::StopListening(kSlot0Id, &listener);
    NotifyAll(notifier);
    EXPECT_EQ(listener.calls, 1);
    IParamListener::StopListening(12345, &listener); // not registered: nothing
}

TEST(IParamListener, OutlivingTheNotifierIsSafe)
{
    CallbackListener listener;
    {
        ParameterNotifier notifier;
        IParamListener::RegisterWith(notifier, kSlot0Id, &listener, false);
    }
    EXPECT_EQ(listener.GetRegistrationCount(), 0u);
}

namespace
{
/** Hands out change sources and registers on one notifier, as the controller does. */
class RegisteringParamManager : public IParamManager
{
public:
    ParamInterface& GetParamInterface(uint32_t id) override { throw std::out_of_range("ParamInterface " + std::to_string(id) + " not found"); }
    ParamInterface& AddParamListener(uint32_t id, IParamListener*) override { return GetParamInterface(id); }
    uint32_t RegisterController(uint32_t id, IParamListener* listener) override
    {
        if (id != kNoParamId)
            IParamListener::RegisterWith(notifier, id, listener, false);
        return counter++;
    }
    void UnregisterController(uint32_t id, IParamListener* listener) override
    {
        ++unregistered;
        notifier.RemoveListener(id, listener);
    }
    void BeginEdit(uint32_t, uint32_t) override {}
    void EndEdit(uint32_t, uint32_t) override {}
    bool SetParamValueFromAnyThread(uint32_t, uint32_t, const ParamValue&) override { return true; }
    const ParameterDescriptor& GetParamDescriptor(uint32_t) const override { return descriptor; }

    ParameterNotifier notifier;
    ParameterDescriptor descriptor;
    uint32_t counter = ChangeSource::kFirstRegistered;
    int unregistered = 0;
};

class KnobBinding : public GuiParamController
{
public:
    using GuiParamController::GuiParamController;
    void OnParamValueChanged(const ParamValue&, uint32_t source) override { values.push_back(source); }
    void OnParamInfoChanged(const ParamValue&, uint32_t source) override { infos.push_back(source); }
    std::vector<uint32_t> values;
    std::vector<uint32_t> infos;
};
} // namespace

TEST(GuiParamController, RoutesNotificationsAndIgnoresItsOwnEcho)
{
    RegisteringParamManager manager;
    int context = 0;
    KnobBinding knob(manager, kSlot0Id, &context);
    KnobBinding otherKnob(manager, kSlot0Id, nullptr);
    EXPECT_EQ(knob.GetOwnChangeSource(), 13u);
    EXPECT_EQ(otherKnob.GetOwnChangeSource(), 14u);
    EXPECT_EQ(knob.GetContext(), &context);

    const struct
    {
        uint32_t id;
        uint32_t source;
        size_t values;
        size_t infos;
    } cases[] = {
        { kSlot0Id, 13, 0, 0 },                       // own edit
        { kSlot0Id, ChangeSource::kShell, 1, 0 },     // another source
        { kSlot0Id, 14, 2, 0 },                       // the other knob's edit
        { kSlot0Id, ChangeSource::kInfoChange, 2, 1 }, // information only
        { kSlot2Id, ChangeSource::kShell, 2, 1 },     // another parameter
    };
    for (const auto& c : cases)
    {
        knob.ParamChangedNotification(c.id, ParamValue(0.5f), c.source);
        EXPECT_EQ(knob.values.size(), c.values) << c.source;
        EXPECT_EQ(knob.infos.size(), c.infos) << c.source;
    }
    manager.notifier.Notify(kSlot0Id, ParamValue(0.5f), 13);
    EXPECT_EQ(knob.values.size(), 2u);
    EXPECT_EQ(otherKnob.values.size(), 1u);
}

TEST(GuiParamController, UnregistersOnDestruction)
{
    RegisteringParamManager manager;
    {
        KnobBinding knob(manager, kSlot1Id, nullptr);
        EXPECT_EQ(manager.notifier.GetListenerCount(kSlot1Id), 1u);
    }
    EXPECT_EQ(manager.unregistered, 1);
    EXPECT_EQ(manager.notifier.GetListenerCount(kSlot1Id), 0u);
}

TEST(GuiParamController, ValueTextComesFromTheDescriptor)
{
    RegisteringParamManager manager;
    ItemList items;
    items.mItems = { "Saw", "Square", "Sine", "Noise" };
    manager.descriptor.mDiscrete = true;
    manager.descriptor.mItemList = &items;
    manager.descriptor.mUnit = "wave";
    KnobBinding knob(manager, kSlot0Id, nullptr);
    EXPECT_EQ(knob.GetParamValueText(kSlot0Id, ParamValue(1.0f), false), "Noise");
    EXPECT_EQ(knob.GetParamValueText(kSlot0Id, ParamValue(0.49f), true), "Square wave");
}
