/*
 * Checks how Signals and Slots store named entries and find them again, through a widget that is
 * both. A name that is already registered is answered from the store; an unknown one goes to the
 * widget's create hook, and the lookup succeeds when the hook has registered that name. Entries
 * carry a type code and a boost::any, which the tests unpack with the exact stored type to reach
 * the signal pointer or the callable.
 */
#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using namespace Corvell::JuceCorvellLib::DeclarativeUI;

// Creates the signal "Lazy" and the slot "Lazy" on demand, counting the hook calls; "Liar"
// claims success without registering anything.
class Widget : public Signals, public Slots
{
public:
    bool CreateSignal(const std::string& name) override
    {
        ++mSignalHookCalls;
        if (name == "Liar")
            return true;
        if (name != "Lazy")
            return Signals::CreateSignal(name);
        // The registry entry holds just the raw pointer, so the widget owns the signal in a member
        // and keeps it alive as long as itself.
        mLazy = std::make_unique<boost::signals2::signal<void(int)>>();
        RegisterSignal<void(int)>(name, mLazy.get());
        return true;
    }

    bool CreateSlot(const std::string& name) override
    {
        ++mSlotHookCalls;
        if (name != "Lazy")
            return Slots::CreateSlot(name);
        // The stored callable captures this, so a copy taken from an entry must not be called
        // after the widget is gone.
        RegisterSlot<void(double)>(name, std::function<void(double)>([this](double v) { mLastValue = v; }));
        return true;
    }

    std::unique_ptr<boost::signals2::signal<void(int)>> mLazy;
    int mSignalHookCalls = 0;
    int mSlotHookCalls = 0;
    double mLastValue = 0.0;
};

TEST(RegistryTest, FirstRegistrationOfANameWins)
{
    Widget widget;
    boost::signals2::signal<void()> first;
    boost::signals2::signal<void(int, int)> second;
    widget.RegisterSignal<void()>("Changed", &first);
    widget.RegisterSignal<void(int, int)>("Changed", &second);
    RegistryEntry entry;
    ASSERT_TRUE(widget.GetSignal("Changed", entry));
    EXPECT_EQ(entry.name, "Changed");
    EXPECT_EQ(entry.type, e_void_void);
    EXPECT_EQ(boost::any_cast<boost::signals2::signal<void()>*>(entry.value), &first);
}

TEST(RegistryTest, SlotEntryHoldsACopyOfTheFirstCallable)
{
    Widget widget;
    int calls = 0;
    widget.RegisterSlot<void(int)>("Set", std::function<void(int)>([&](int v) { calls += v; }));
    widget.RegisterSlot<void(int)>("Set", std::function<void(int)>([&](int) { calls = -100; }));
    RegistryEntry entry;
    ASSERT_TRUE(widget.GetSlot("Set", entry));
    EXPECT_EQ(entry.type, e_void_int);
    // The cast throws unless the type matches exactly. Calling the copy with 3 leaves calls at 3;
    // had the second registration won, it would be -100.
    boost::any_cast<std::function<void(int)>>(entry.value)(3);
    EXPECT_EQ(calls, 3);
}

TEST(RegistryTest, LookupCreatesOnDemandOnce)
{
    Widget widget;
    RegistryEntry entry;
    ASSERT_TRUE(widget.GetSignal("Lazy", entry));
    ASSERT_TRUE(widget.GetSignal("Lazy", entry));
    // The second lookup finds the registered name, so the hook has run once for two calls.
    EXPECT_EQ(widget.mSignalHookCalls, 1);
    EXPECT_EQ(entry.type, e_void_int);
    EXPECT_EQ(boost::any_cast<boost::signals2::signal<void(int)>*>(entry.value), widget.mLazy.get());

    ASSERT_TRUE(widget.GetSlot("Lazy", entry));
    EXPECT_EQ(entry.type, e_void_double);
    boost::any_cast<std::function<void(double)>>(entry.value)(2.5);
    EXPECT_EQ(widget.mLastValue, 2.5);
}

TEST(RegistryTest, UnknownNamesAskTheHookEveryTimeAndLeaveTheEntry)
{
    Widget widget;
    RegistryEntry entry;
    entry.name = "untouched";
    // Names are compared case-sensitively, and a miss is not remembered: two failed lookups mean
    // two hook calls.
    EXPECT_FALSE(widget.GetSignal("lazy", entry));
    EXPECT_FALSE(widget.GetSignal("lazy", entry));
    EXPECT_EQ(widget.mSignalHookCalls, 2);
    EXPECT_FALSE(widget.GetSlot("Lazy ", entry));
    EXPECT_EQ(entry.name, "untouched");
}

TEST(RegistryTest, HookThatRegistersNothingIsAFailedLookup)
{
    Widget widget;
    RegistryEntry entry;
    // The hook returns true here, so the lookup has to check the store again instead of relying on
    // that result.
    EXPECT_FALSE(widget.GetSignal("Liar", entry));
}

TEST(RegistryTest, SignalAndSlotNamesAreSeparate)
{
    Widget widget;
    boost::signals2::signal<void(const std::string&)> signal;
    widget.RegisterSignal<void(const std::string&)>("Name", &signal);
    RegistryEntry entry;
    EXPECT_TRUE(widget.GetSignal("Name", entry));
    EXPECT_EQ(entry.type, e_void_string);
    EXPECT_FALSE(widget.GetSlot("Name", entry));
}

TEST(SignalTypeNamesTest, NamesFollowTheValues)
{
    EXPECT_EQ(GetSignalTypeName(e_void_void), "e_void_void");
    EXPECT_EQ(GetSignalTypeName(e_void_double), "e_void_double");
    EXPECT_EQ(GetSignalTypeName(e_void_string_double), "e_void_string_double");
    EXPECT_EQ(GetSignalTypeName(e_void_bytes), "e_void_bytes");
    EXPECT_EQ(GetSignalTypeName(14), "unknown");
    EXPECT_EQ(static_cast<int>(e_void_double), 9);
}

} // namespace
