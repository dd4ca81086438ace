/*
 * Checks how a sample memory tells its listeners about changed slots and about its own end.
 * Listeners attach by being constructed with a memory and a slot, and write what they hear into a
 * log owned by the test; the test then changes or destroys something and compares the log. The
 * cases also cover both orders of destruction, listener first and memory first, as each side has
 * to forget the other. No builder, parameter or audio file is involved: the samples are made in
 * place.
 */
#include "jucecorvelllib/src/Samples/MultiSampleMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Corvell::JuceCorvellLib::MultiSampleMemory;

// Records what it is told as "name:slot" and "name:deleted".
class RecordingListener : public MultiSampleMemory::Listener
{
public:
    // The log is kept by reference and shared by all listeners of a test, so it has to be declared
    // before them and outlive them.
    RecordingListener(std::string name, MultiSampleMemory* memory, std::int64_t slot, std::vector<std::string>& log)
        : Listener(memory, slot), mName(std::move(name)), mLog(log)
    {
    }
    void OnSampleChanged(std::int64_t slot) override { mLog.push_back(mName + ":" + std::to_string(slot)); }
    void OnMemoryDeleted() override { mLog.push_back(mName + ":deleted"); }

    std::string mName;
    std::vector<std::string>& mLog;
};

// A sample of one channel with all values at 0.5; the right channel and the sample rate keep their
// defaults.
MultiSampleMemory::SampleData Mono(std::uint64_t frames)
{
    MultiSampleMemory::SampleData sample;
    sample.mChannels = 1;
    sample.mFrames = frames;
    sample.mLeft.assign(frames, 0.5f);
    return sample;
}

TEST(MultiSampleMemoryTest, ListenersHearTheirSlotOrEverySlot)
{
    // The second argument is the number of slots, so 0 to 2 are accepted and 3 is refused. The -1
    // that means every slot to a listener is no slot to store into.
    MultiSampleMemory memory(3, 3);
    std::vector<std::string> log;
    RecordingListener one("one", &memory, 1, log);
    RecordingListener all("all", &memory, -1, log);
    struct Case
    {
        std::int64_t mSlot;
        bool mAccepted;
        std::vector<std::string> mTold;
    };
    const std::vector<Case> cases {
        { 0, true, { "all:0" } },
        { 1, true, { "one:1", "all:1" } },
        { 2, true, { "all:2" } },
        { 3, false, {} },
        { -1, false, {} },
    };
    for (const Case& c : cases)
    {
        log.clear();
        EXPECT_EQ(memory.SetSampleData(c.mSlot, Mono(4)), c.mAccepted) << c.mSlot;
        // Both sides are sorted because the order in which listeners are told is not part of what
        // is checked.
        std::sort(log.begin(), log.end());
        auto expected = c.mTold;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(log, expected) << c.mSlot;
    }
    ASSERT_NE(memory.GetSampleData(1), nullptr);
    EXPECT_EQ(memory.GetSampleData(1)->mFrames, 4u);
    EXPECT_EQ(memory.GetSampleData(3), nullptr);
}

TEST(MultiSampleMemoryTest, ARemovedOrDestroyedListenerIsNoLongerTold)
{
    MultiSampleMemory memory(0, 2);
    std::vector<std::string> log;
    RecordingListener kept("kept", &memory, 0, log);
    {
        // Its destructor detaches it at the end of this block from both slots it listened to.
        RecordingListener gone("gone", &memory, -1, log);
        memory.SetSampleData(0, Mono(1));
    }
    RecordingListener removed("removed", &memory, 0, log);
    EXPECT_TRUE(memory.RemoveListener(&removed, 0));
    // Drops what was written while "gone" was still attached, so only the next change counts.
    log.clear();
    memory.SetSampleData(0, Mono(2));
    EXPECT_EQ(log, std::vector<std::string> { "kept:0" });
}

TEST(MultiSampleMemoryTest, ListenersOutsideTheSlotsStayDetached)
{
    MultiSampleMemory memory(0, 2);
    std::vector<std::string> log;
    // Slot 2 is one past the last of two slots. Neither this nor the null memory below is an
    // error; the listener just stays without a memory.
    RecordingListener outside("outside", &memory, 2, log);
    RecordingListener none("none", nullptr, 0, log);
    EXPECT_EQ(outside.GetMemory(), nullptr);
    EXPECT_EQ(none.GetMemory(), nullptr);
    memory.SetSampleData(0, Mono(1));
    memory.SetSampleData(1, Mono(1));
    EXPECT_TRUE(log.empty());
}

TEST(MultiSampleMemoryTest, ClearingTellsOnlyWhenTheSlotHeldASample)
{
    MultiSampleMemory memory(0, 1);
    std::vector<std::string> log;
    RecordingListener listener("l", &memory, 0, log);
    // True means that the slot exists, not that anything was emptied: the slot is still empty here
    // and nobody is told.
    EXPECT_TRUE(memory.ClearSlot(0));
    EXPECT_TRUE(log.empty());
    memory.SetSampleData(0, Mono(8));
    log.clear();
    EXPECT_TRUE(memory.ClearSlot(0));
    EXPECT_EQ(log, std::vector<std::string> { "l:0" });
    // A cleared slot still gives a record and not null; it is one without channels and with the
    // sample rate back at 44100.
    EXPECT_EQ(memory.GetSampleData(0)->mChannels, 0);
    EXPECT_FLOAT_EQ(memory.GetSampleData(0)->mSampleRate, 44100.0f);
}

TEST(MultiSampleMemoryTest, AMemoryDestroyedFirstDetachesItsListeners)
{
    std::vector<std::string> log;
    auto memory = std::make_unique<MultiSampleMemory>(0, 2);
    RecordingListener one("one", memory.get(), 1, log);
    RecordingListener all("all", memory.get(), -1, log);
    memory.reset();
    // The every-slot listener is told once per slot.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string> { "all:deleted", "all:deleted", "one:deleted" }));
    EXPECT_EQ(one.GetMemory(), nullptr);
    EXPECT_EQ(all.GetMemory(), nullptr);
    // Their destructors now leave the gone memory alone (the address sanitizer would see it).
}

TEST(MultiSampleMemoryTest, AListenerDestroyedWhileToldOfTheDeletionIsNotTouchedAgain)
{
    std::vector<std::string> log;
    auto memory = std::make_unique<MultiSampleMemory>(0, 2);
    // Owned by the pointer it resets, so it destroys itself in the middle of the memory's round of
    // notifications. It listens to both slots and would be told twice if the memory went on using
    // it after the first call.
    class SelfDeleting : public MultiSampleMemory::Listener
    {
    public:
        SelfDeleting(MultiSampleMemory* m, std::unique_ptr<SelfDeleting>& owner, int& told)
            : Listener(m, -1), mOwner(owner), mTold(told)
        {
        }
        void OnSampleChanged(std::int64_t) override {}
        void OnMemoryDeleted() override
        {
            ++mTold;
            // Ends the life of this object, so the count is raised before it and no member may be
            // used after it.
            mOwner.reset();
        }
        std::unique_ptr<SelfDeleting>& mOwner;
        int& mTold;
    };
    std::unique_ptr<SelfDeleting> owner;
    int told = 0;
    // The pointer is passed by reference while still null and receives the listener only after the
    // constructor has finished.
    owner = std::make_unique<SelfDeleting>(memory.get(), owner, told);
    memory.reset();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(owner, nullptr);
}

} // namespace
