/*
 * Gives the controller tree tests a JUCE environment, a journal for signals, simple components, a
 * browser and a fake host. A test builds its tree on the fake host and calls methods or timer
 * callbacks directly; the doubles leave their traces in lists, as text or bytes, which the test
 * compares in order. Requests to the host go to mCalls and display data to mDisplays, while the
 * host's answers come from public fields that a test can change between steps.
 */
#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SignalConnector.h"
#include "wrapperlib/src/Midi/Controllers/IControllerTreeHost.h"
#include "wrapperlib/src/Midi/Controllers/MidiControllerBrowser.h"
#include "wrapperlib/src/Midi/Controllers/SysexButton.h"
#include "wrapperlib/src/Midi/Controllers/SysexComponent.h"
#include "wrapperlib/src/Midi/Controllers/SysexScreen.h"

#include <boost/any.hpp>
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace KeystrandTest
{

using Corvell::JuceCorvellLib::DeclarativeUI::RegistryEntry;
using Corvell::JuceCorvellLib::DeclarativeUI::SignalConnector;
using Corvell::JuceCorvellLib::DeclarativeUI::Signals;
using Corvell::JuceCorvellLib::DeclarativeUI::Slots;
using namespace Corvell::WrapperLib;

/** The timers of the tree are driven by direct timerCallback calls: the test thread is the
    message thread and no dispatch loop runs, so nothing fires on its own. */
class ControllerTreeTest : public testing::Test
{
protected:
    // mJuce is a member, so the toolkit is already up when this runs. A derived fixture that
    // overrides SetUp must call this one before it builds its tree, so that the thread is known as
    // the message thread by then.
    void SetUp() override { juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread(); }

    // Shuts the toolkit down after each test, its timer thread included: left running, that
    // thread outlives the toolkit's statics at exit.
    juce::ScopedJuceInitialiser_GUI mJuce;
};

/** A receiver that writes every signal it hears into one journal, as "Name" or "Name(arg)",
    connected through the signal connector the way screen descriptions connect. */
class SignalJournal : public Slots
{
public:
    // The three slots differ in their signatures. A connection text names one of them and passes
    // the label as a fixed first argument, so one slot can serve many signals.
    SignalJournal()
    {
        RegisterSlot<void(const std::string&)>("Note", std::function<void(const std::string&)>(
            [this](const std::string& name) { mEntries.push_back(name); }));
        RegisterSlot<void(const std::string&, int)>("NoteInt", std::function<void(const std::string&, int)>(
            [this](const std::string& name, int value) { mEntries.push_back(name + "(" + std::to_string(value) + ")"); }));
        RegisterSlot<void(const std::string&, const std::string&)>(
            "NoteText", std::function<void(const std::string&, const std::string&)>(
                [this](const std::string& name, const std::string& text) { mEntries.push_back(name + "(" + text + ")"); }));
    }
    // The slots capture this and write to mEntries, so they are ended here, in the destructor
    // body, while mEntries still exists.
    ~SignalJournal() override { EndSlotLifetime(); }

    // For signals whose arguments are not wanted: a signal Clicked is connected as
    // Note('Clicked'). ASSERT_TRUE needs a function that returns void, and a failure leaves only
    // this helper, so the calling test goes on.
    void Void(Signals& source, const std::string& signal, const std::string& label = {})
    {
        ASSERT_TRUE(SignalConnector(&source, this).Connect(signal, "Note('" + Label(signal, label) + "')")) << signal;
    }
    // $1 is the first argument of the signal, so a signal Turned sent with 3 is noted as
    // Turned(3).
    void Int(Signals& source, const std::string& signal, const std::string& label = {})
    {
        ASSERT_TRUE(SignalConnector(&source, this).Connect(signal, "NoteInt('" + Label(signal, label) + "', $1)"))
            << signal;
    }
    void Text(Signals& source, const std::string& signal, const std::string& label = {})
    {
        ASSERT_TRUE(SignalConnector(&source, this).Connect(signal, "NoteText('" + Label(signal, label) + "', $1)"))
            << signal;
    }

    /** What was heard so far; clears it. */
    std::vector<std::string> Take() { return std::exchange(mEntries, {}); }

private:
    static std::string Label(const std::string& signal, const std::string& label)
    {
        return label.empty() ? signal : label;
    }

    std::vector<std::string> mEntries;
};

/** Calls a registered slot by name, as a connection would. */
template <typename Sig, typename... Args>
void CallSlot(Slots& target, const std::string& name, Args&&... args)
{
    RegistryEntry entry;
    ASSERT_TRUE(target.GetSlot(name, entry)) << name;
    // Sig must be exactly the signature used at registration: any_cast compares types and throws
    // for another one, even if it is convertible. CallSlot with void(int) does not fit a slot
    // registered as void(float).
    boost::any_cast<std::function<Sig>>(entry.value)(std::forward<Args>(args)...);
}

/** A component whose render is the bytes of its text, noted by name in a shared list. */
class RenderingComponent : public SysexComponent
{
public:
    RenderingComponent(std::string name, std::vector<std::string>& renders)
        : SysexComponent(std::move(name)), mRenders(renders)
    {
    }

    void DisplayImpl() override
    {
        mRenders.push_back(mName);
        SendBytes(Bytes(mText.begin(), mText.end()));
    }

    // A reference, so the list must outlive the component. Several components can share one list,
    // which then shows the order in which they rendered.
    std::vector<std::string>& mRenders;
};

/** A screen that renders like RenderingComponent. */
class RenderingScreen : public SysexScreen
{
public:
    RenderingScreen(std::string name, IControllerTreeHost& host, std::vector<std::string>& renders)
        : SysexScreen(std::move(name), host), mRenders(renders)
    {
    }

    void Refresh(bool display) override
    {
        // Without the display flag nothing happens, as this screen has no content of its own to
        // rebuild.
        if (display)
            Display(true);
    }
    void DisplayImpl() override
    {
        mRenders.push_back(mName);
        SendBytes(Bytes(mText.begin(), mText.end()));
    }

    std::vector<std::string>& mRenders;
};

/** A browser with states 0 to 5, whose hooks can request further changes. */
class TestBrowser : public MidiControllerBrowser
{
public:
    using MidiControllerBrowser::MidiControllerBrowser;

    int GetState() const override { return mState; }
    void SetState(int state, bool restoring) override
    {
        // The new state is stored before the change is applied, so a hook that calls GetState
        // already gets it, and a further change requested from a hook starts from it. Going from 0
        // to 2 passes old 0 and new 2 to ApplyStateChange.
        const int old = std::exchange(mState, state);
        ApplyStateChange(old, state, restoring);
    }
    int GetStateCount() const override { return 6; }
    void SetControlledSlot(int slot) override { mControlledSlots.push_back(slot); }
    void OnEnterState(int state) override
    {
        // The hook is empty by default, and calling an empty std::function throws.
        if (mOnEntered)
            mOnEntered(state);
    }

    int mState = 0;
    std::vector<int> mControlledSlots;
    std::function<void(int)> mOnEntered;
};

/** The manager side, recording every call as text. */
class FakeTreeHost : public IControllerTreeHost
{
public:
    void SetMidiControllerBrowser(MidiControllerBrowser* browser) override { mBrowser = browser; }
    MidiControllerBrowser* GetMidiControllerBrowser() const override { return mBrowser; }

    void BrowsePresetStep(std::int32_t delta, bool load) override { Note("BrowsePresetStep", delta, load); }
    void SetFilterCategory(std::int32_t category) override { Note("SetFilterCategory", category); }
    bool GetBrowserHardwareMode(std::int32_t slot) override
    {
        Note("GetBrowserHardwareMode", slot);
        return true;
    }
    void SelectControlledSlot(std::int32_t slot) override { Note("SelectControlledSlot", slot); }
    void RemoveSlotOnCurrentPreset(std::int32_t slot) override { Note("RemoveSlotOnCurrentPreset", slot); }
    void ValidatePreset(bool pressed) override { Note("ValidatePreset", pressed); }
    void RefreshPresetDisplay(bool reselect) override { Note("RefreshPresetDisplay", reselect); }
    void SendSoftConnect(bool active) override { Note("SendSoftConnect", active); }
    // The const getters leave no entry in mCalls; a test steers them through the fields below.
    bool IsBrowsedDifferentFromLoaded() const override { return mBrowsedDifferent; }
    bool IsSnapshotLiked() const override { return mSnapshotLiked; }

    bool HasPresetBrowser() const override { return mHasPresetBrowser; }
    void SetLikedOnlyFilter(bool on) override { Note("SetLikedOnlyFilter", on); }
    void SetLoadedPresetFavorite(bool liked) override { Note("SetLoadedPresetFavorite", liked); }
    std::int32_t GetPartInsertionTarget() const override { return mPartInsertionTarget; }

    void ToggleHighlightedLike(bool flag) override { Note("ToggleHighlightedLike", flag); }
    std::optional<std::size_t> GetHardwareDisplayCapacity() const override { return mDisplayCapacity; }
    void SetHardwareDisplay(const ParamValue& value) override
    {
        // GetData sets the size as well as returning the bytes. They are copied, so the noted
        // frame does not depend on how long the caller's value lives.
        std::uint32_t size = 0;
        const auto* bytes = static_cast<const std::uint8_t*>(value.GetData(size));
        mDisplays.emplace_back(bytes, bytes + size);
    }

    std::string GetCurrentPresetName() const override { return mPresetName; }
    bool HasSecondPart() const override { return mSecondPart; }
    std::optional<Corvell::JuceCorvellLib::PresetDataId> GetLoadedPresetRecord() const override { return mLoaded; }
    float GetMapControllerTab() const override { return mMapControllerTab; }

    bool IsPresetMulti() const override { return mPresetMulti; }
    void SetFilterBrowsing(bool on) override { Note("SetFilterBrowsing", on); }
    void RefreshCurrentPreset() override { Note("RefreshCurrentPreset"); }
    void SelectFirstSlot() override { Note("SelectFirstSlot"); }
    void SyncPresetModified() override { Note("SyncPresetModified"); }
    void UpdateBrowserState() override { Note("UpdateBrowserState"); }
    void RefreshBrowser(std::int32_t slot) override { Note("RefreshBrowser", slot); }
    bool HasController() const override { return mHasController; }
    bool IsMX3Connected() const override { return mMX3Connected; }
    void SetSplitShortcut(bool pressed) override { Note("SetSplitShortcut", pressed); }
    void SetPartShortcut(std::optional<std::int32_t> part, bool held) override
    {
        // The two forms stay distinct in the journal: part 2 held gives SetPartShortcut(2,1),
        // while no part gives SetPartShortcut(1), with the held flag alone.
        if (part)
            Note("SetPartShortcut", *part, held);
        else
            Note("SetPartShortcut", held);
    }

    MidiControllerBrowser* mBrowser = nullptr;
    bool mBrowsedDifferent = false;
    bool mSnapshotLiked = false;
    bool mHasPresetBrowser = true;
    std::int32_t mPartInsertionTarget = 0;
    std::optional<std::size_t> mDisplayCapacity = 1024;
    std::string mPresetName = "Grand";
    bool mSecondPart = false;
    std::optional<Corvell::JuceCorvellLib::PresetDataId> mLoaded;
    float mMapControllerTab = 0.0f;
    bool mPresetMulti = false;
    bool mHasController = true;
    bool mMX3Connected = true;
    std::vector<std::string> mCalls;
    std::vector<std::vector<std::uint8_t>> mDisplays;

private:
    template <typename... Args>
    void Note(const std::string& name, Args... args)
    {
        // The fold puts the separator before an argument: empty for the first, a comma from then
        // on. Arguments are cast to int, so BrowsePresetStep with -1 and true is noted as
        // BrowsePresetStep(-1,1).
        std::string text = name + "(";
        // Without arguments the fold expands to nothing and does not use this, hence maybe_unused:
        // SelectFirstSlot is noted as SelectFirstSlot().
        [[maybe_unused]] const char* separator = "";
        ((text += separator, text += std::to_string(static_cast<int>(args)), separator = ","), ...);
        mCalls.push_back(text + ")");
    }
};

} // namespace KeystrandTest
