/*
 * Canned answers and recorded requests for code that talks to a preset manager. The manager holds
 * the browser and the parameter wrapper by value, and the browser holds the playlists, so a
 * pointer to one of them lives as long as the manager. Tests set the public members beforehand and
 * read them afterwards. The setters keep just the last value, while playlist selections are logged
 * as text in call order; no preset is loaded and no file is written.
 */
#pragma once

// A preset manager and browser that only remember what they were asked, for the undo and
// state tests of the controller.

#include "jucecorvelllib/src/Preset/IPresetManager.h"

#include <string>
#include <vector>

namespace KeystrandTest
{

class FakePlaylists : public Corvell::JuceCorvellLib::IPlaylistController
{
public:
    std::string GetCurrentEntryUuid() const override { return mCurrentUuid; }
    std::string GetCurrentPlaylistName() const override { return mCurrentName; }
    std::string GetPlaylistKey(const std::string& name) const override
    {
        // A known name "Live" gives "key-Live"; a name that is not in the list gives an empty key.
        for (const std::string& known : mKnown)
            if (known == name)
                return "key-" + name;
        return {};
    }
    bool SelectPlaylistByName(const std::string& name) override
    {
        mCalls.push_back("playlist:" + name);
        return true;
    }
    bool SelectEntryByUuid(const std::string& uuid) override
    {
        mCalls.push_back("uuid:" + uuid);
        // The request is logged before this comparison, so a failed selection shows in the list
        // too. The other two selections succeed for whatever they are given.
        return uuid == mEntryThatExists;
    }
    bool SelectEntry(int song, int preset, bool notify) override
    {
        // SelectEntry(2, 5, true) is logged as "entry:2,5,notify", and without notify as
        // "entry:2,5".
        mCalls.push_back("entry:" + std::to_string(song) + "," + std::to_string(preset) + (notify ? ",notify" : ""));
        return true;
    }

    std::string mCurrentUuid;
    std::string mCurrentName;
    std::vector<std::string> mKnown;
    std::string mEntryThatExists;
    std::vector<std::string> mCalls;
};

class FakeBrowser : public Corvell::JuceCorvellLib::PresetBrowserController
{
public:
    bool LoadPresetFromPath(int, int, const std::string&, int) override { return true; }
    int GetViewMode() const override { return mViewMode; }
    void SetViewMode(int mode, bool) override { mViewMode = mode; }
    bool IsStageViewShown() const override { return mStageView; }
    void RestoreStageView(bool shown) override { mStageView = shown; }
    void SetRestoredFromState(bool restored) override { mRestoredFromState = restored; }
    Corvell::JuceCorvellLib::IPlaylistController* GetPlaylistController() override
    {
        // Clearing the flag gives callers a null controller, so their handling of a browser
        // without playlists can be tested.
        return mHasPlaylists ? &mPlaylists : nullptr;
    }

    int mViewMode = 0;
    bool mStageView = false;
    bool mRestoredFromState = false;
    bool mHasPlaylists = true;
    FakePlaylists mPlaylists;
};

class FakeParamWrapper : public Corvell::JuceCorvellLib::IPresetParamWrapper
{
public:
    using State = Corvell::JuceCorvellLib::IPresetManager::SPresetState;
    using PresetData = Corvell::JuceCorvellLib::PresetData;

    FakeParamWrapper() : IPresetParamWrapper(nullptr) {}

    void ApplyParameter(const PresetData&, uint32_t, int32_t) override {}
    void StoreParameter(PresetData&, uint32_t, int32_t) override {}
    std::string GetParamDisplayName(uint32_t) override { return {}; }
    std::string GetParamName(uint32_t) override { return {}; }
    int32_t GetParamIntAttribute(uint32_t) override { return 0; }
    ParamIds GetParamIds(int32_t, int32_t) override { return {}; }

    State CaptureSlotState(uint32_t slot) override
    {
        // Counts captures so that a test can tell whether and how often one was taken; every slot
        // gets the same state back.
        ++mCaptures;
        (void) slot;
        return mRunning;
    }
    State mRunning;
    int mCaptures = 0;
};

class FakePresetManager : public Corvell::JuceCorvellLib::IPresetManager
{
public:
    Corvell::JuceCorvellLib::PresetBrowserController& GetPresetBrowserController() override { return mBrowser; }
    bool WriteTemporaryPresetDataFile(std::string& outPath, const Corvell::JuceCorvellLib::PresetData&) override
    {
        // Nothing is written here, so success only means that the path was filled in.
        outPath = "/nonexistent/tmp.preset";
        return true;
    }
    bool ClearTemporaryPresetFolder() override { return false; }
    void SetLoadFlag(bool flag) override { mLoadFlag = flag; }
    bool GetLoadFlag() const override { return mLoadFlag; }
    void MarkCurrentPresetModified() override { mModified = true; }

    IPresetParamWrapper& GetPresetParamWrapper() override
    {
        // Without the wrapper the call goes to the base class, so a test meets what a manager that
        // does not override this would return.
        if (!mHasWrapper)
            return IPresetManager::GetPresetParamWrapper();
        return mWrapper;
    }
    SPresetState GetCurrentPresetState() const override { return mCurrent; }
    bool IsCurrentPresetModified() const override { return mModified; }

    FakeBrowser mBrowser;
    FakeParamWrapper mWrapper;
    bool mHasWrapper = true;
    SPresetState mCurrent;
    bool mModified = false;
    bool mLoadFlag = false;
};

} // namespace KeystrandTest
