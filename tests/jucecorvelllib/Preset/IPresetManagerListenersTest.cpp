/*
 * Checks how the preset manager keeps its listener list: adding, removing, and removing during a
 * notification. A bare manager exposes the size of the list, and listeners write into a journal
 * owned by the test, so both who was told and in what order can be compared.
 */
#include "jucecorvelllib/src/Preset/IPresetManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Corvell::JuceCorvellLib::IPresetManager;
using Corvell::JuceCorvellLib::PresetBrowserController;
using Corvell::JuceCorvellLib::PresetData;

// Supplies the smallest set of overrides these tests need; the listener handling under test is
// inherited from the base class.
class BareManager : public IPresetManager
{
public:
    // The method returns a reference, so with no controller to hand out it can only throw.
    PresetBrowserController& GetPresetBrowserController() override
    {
        throw std::runtime_error("The preset Browser Controller hasn't been created yet");
    }
    bool WriteTemporaryPresetDataFile(std::string&, const PresetData&) override { return false; }
    bool ClearTemporaryPresetFolder() override { return false; }
    void SetLoadFlag(bool flag) override { mLoadFlag = flag; }
    bool GetLoadFlag() const override { return mLoadFlag; }
    void MarkCurrentPresetModified() override {}

    size_t ListenerCount() const { return GetListeners().size(); }

private:
    bool mLoadFlag = false;
};

/** Writes what it is told into a shared journal; may leave the manager when told. */
class Listener : public IPresetManager::IListener
{
public:
    Listener(std::string name, std::vector<std::string>& journal) : mName(std::move(name)), mJournal(journal) {}

    void OnPresetListChanged() override { mJournal.push_back(mName + " list"); }
    void OnPresetLoaded() override
    {
        mJournal.push_back(mName + " loaded");
        // The journal entry is written before the removal, so a listener that changes the list
        // still counts as told.
        if (mLeaveOnLoad != nullptr)
            mLeaveOnLoad->RemoveListener(mRemoved);
    }

    // Null means the listener changes nothing when a preset is loaded; when set, mRemoved names
    // the listener to take out.
    IPresetManager* mLeaveOnLoad = nullptr;
    IPresetManager::IListener* mRemoved = nullptr;

private:
    std::string mName;
    // Held by reference so that several listeners share one order of events; the journal must
    // outlive them.
    std::vector<std::string>& mJournal;
};

TEST(IPresetManagerListeners, RegistersEachListenerOnceAndIgnoresNull)
{
    BareManager manager;
    std::vector<std::string> journal;
    Listener a("a", journal);
    manager.AddListener(&a);
    // The repeated add and the null are both ignored, so the count is 1 and each notification
    // below is written once.
    manager.AddListener(&a);
    manager.AddListener(nullptr);
    EXPECT_EQ(manager.ListenerCount(), 1u);

    manager.NotifyPresetLoaded();
    manager.NotifyPresetListChanged();
    EXPECT_EQ(journal, (std::vector<std::string> { "a loaded", "a list" }));

    manager.RemoveListener(&a);
    // Removing a listener that has already left is allowed and does nothing.
    manager.RemoveListener(&a);
    manager.NotifyPresetLoaded();
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_FALSE(manager.HasListener(&a));
}

TEST(IPresetManagerListeners, ListenerMayRemoveItselfOrAnotherWhileBeingTold)
{
    BareManager manager;
    std::vector<std::string> journal;
    Listener a("a", journal);
    Listener b("b", journal);
    manager.AddListener(&a);
    manager.AddListener(&b);
    // Whichever is told first removes both; the other must not be told after it left.
    a.mLeaveOnLoad = &manager;
    b.mLeaveOnLoad = &manager;
    a.mRemoved = &b;
    b.mRemoved = &a;

    manager.NotifyPresetLoaded();
    // Suppose a is told first: it writes its line and removes b before b's turn. One line is
    // written and one listener, a, stays registered.
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_EQ(manager.ListenerCount(), 1u);
}

TEST(IPresetManagerListeners, OptionalHooksDoNothingByDefault)
{
    std::vector<std::string> journal;
    Listener a("a", journal);
    // Listener leaves these two hooks alone, so the calls through the interface reach its default
    // bodies.
    IPresetManager::IListener& listener = a;
    listener.OnPresetLoadingFinished();
    listener.OnPresetModified(Corvell::JuceCorvellLib::PresetDataId(), 1, -1);
    EXPECT_TRUE(journal.empty());
}

} // namespace
