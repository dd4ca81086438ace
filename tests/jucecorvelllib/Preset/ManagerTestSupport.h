#pragma once

// A parameter wrapper over a small table of live values and a browser with a set of taken
// names, for the preset manager base tests.

#include "jucecorvelllib/src/Preset/IPresetManager.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace KeystrandTest
{

using Corvell::JuceCorvellLib::IPresetManager;
using Corvell::JuceCorvellLib::IPresetParamWrapper;
using Corvell::JuceCorvellLib::PresetBrowserController;
using Corvell::JuceCorvellLib::PresetData;
using Corvell::JuceCorvellLib::PresetDataId;

/** One live parameter: the name presets store it under, its child and its value. */
struct LiveParam
{
    std::string mName;
    std::int32_t mChild = 0;
    float mValue = 0.0f;
};

// Looks parameters up in mParams by id and ignores the part when doing so. The conversion,
// converter, apply and id-list calls are written to the journal; storing and name lookups are not,
// so building a preset adds no store lines.
class TableParamWrapper : public IPresetParamWrapper
{
public:
    explicit TableParamWrapper(IPresetManager* manager) : IPresetParamWrapper(manager) {}

    void ApplyParameter(const PresetData& preset, std::uint32_t id, std::int32_t) override
    {
        // Written before the lookup, so an id that is not in the table still appears in the
        // journal.
        mJournal.push_back("apply " + std::to_string(id));
        const auto param = mParams.find(id);
        if (param == mParams.end())
            return;
        // A name the preset does not hold leaves the live value as it was.
        if (const auto value = preset.mParameters.find(param->second.mName); value != preset.mParameters.end())
            param->second.mValue = value->second;
    }
    void StoreParameter(PresetData& preset, std::uint32_t id, std::int32_t) override
    {
        // An unknown id adds nothing to the preset; it does not create an entry with an empty
        // name.
        if (const auto param = mParams.find(id); param != mParams.end())
            preset.mParameters[param->second.mName] = param->second.mValue;
    }
    void ConvertVersionedParameter(PresetData&, std::uint32_t id, std::int32_t) override
    {
        mJournal.push_back("convert " + std::to_string(id));
    }
    bool RunPresetConverter(PresetData&, std::int32_t part, std::int32_t) override
    {
        mJournal.push_back("converter " + std::to_string(part));
        // Reports that nothing was converted; the journal line is the only effect.
        return false;
    }
    std::string GetParamDisplayName(std::uint32_t id) override { return "Display " + GetParamName(id); }
    std::string GetParamName(std::uint32_t id) override
    {
        const auto param = mParams.find(id);
        return param != mParams.end() ? param->second.mName : std::string();
    }
    std::int32_t GetParamIntAttribute(std::uint32_t id) override
    {
        const auto param = mParams.find(id);
        // -1 matches no child index, so an unknown id is not counted as part of child 0.
        return param != mParams.end() ? param->second.mChild : -1;
    }
    ParamIds GetParamIds(std::int32_t part, std::int32_t) override
    {
        mJournal.push_back("ids " + std::to_string(part));
        ParamIds ids;
        // The map is ordered by key, so ids come out ascending and the order of journal lines is
        // predictable. The part is only recorded and does not filter the list.
        for (const auto& entry : mParams)
            ids.push_back(entry.first);
        return ids;
    }
    std::string GetInstrumentVersion(std::uint32_t key) override
    {
        const auto version = mVersions.find(key);
        // An empty string means that the version is unknown, which the version check treats as no
        // limit.
        return version != mVersions.end() ? version->second : std::string();
    }

    // Public so that tests can set values beforehand and read what was applied. Reading a missing
    // id with [] would add an entry, so tests should use ids they have put in.
    std::map<std::uint32_t, LiveParam> mParams;
    std::map<std::uint32_t, std::string> mVersions;
    std::vector<std::string> mJournal;
};

// Answers from the two sets that a test fills, without a database. Updates are only noted, never
// performed.
class NamesBrowser : public PresetBrowserController
{
public:
    // Only the name is compared; the bank in the identifier and the flag make no difference.
    bool PresetExistsInBank(const PresetDataId& id, bool) override { return mPresets.count(id.mName) != 0; }
    bool PresetNameExists(const std::string& name) override { return mPresets.count(name) != 0; }
    bool BankExists(const std::string& name) override { return mBanks.count(name) != 0; }
    std::int32_t UpdatePresetInDatabase(const PresetDataId& id, const std::string& path, std::int64_t, bool) override
    {
        // The entry is kept as pack, slash, name, space and path, so one string comparison covers
        // all three.
        mRegistered.push_back(id.mPackName + "/" + id.mName + " " + path);
        return 1;
    }
    void UpdateSmartFilledControllers(bool) override { ++mFilterRefreshes; }
    void UpdatePresetList(bool, bool) override { ++mListQueries; }
    std::string GetBasePath() const override { return mBasePath; }

    std::set<std::string> mPresets;
    std::set<std::string> mBanks;
    std::vector<std::string> mRegistered;
    int mFilterRefreshes = 0;
    int mListQueries = 0;
    std::string mBasePath;
};

/** A base manager with a table wrapper and, when asked, a names browser. */
class TestManager : public IPresetManager
{
public:
    explicit TestManager(bool withBrowser = true)
    {
        auto wrapper = std::make_unique<TableParamWrapper>(this);
        // The pointer must be taken before the move, since the unique pointer is empty afterwards.
        // The base class owns the wrapper, and mWrapper only observes it.
        mWrapper = wrapper.get();
        SetPresetParamWrapper(std::move(wrapper));
        if (withBrowser)
        {
            auto browser = std::make_unique<NamesBrowser>();
            // Same order as for the wrapper. Without a browser this pointer stays null, so tests
            // that pass false must not use it.
            mBrowser = browser.get();
            SetPresetBrowserController(std::move(browser));
        }
    }

    bool IsSoundDesignMode() override { return mSoundDesign; }
    void SetPresetLoadingState(bool loading, uint32_t part) override
    {
        // Only records the change, for example "on 0" and then "off 0", which lets a test check
        // that both ends of a load were reported.
        mLoadingJournal.push_back(std::string(loading ? "on " : "off ") + std::to_string(part));
    }

    TableParamWrapper* mWrapper = nullptr;
    NamesBrowser* mBrowser = nullptr;
    bool mSoundDesign = false;
    std::vector<std::string> mLoadingJournal;
};

/** Records what the manager tells it. */
class RecordingListener : public IPresetManager::IListener
{
public:
    void OnPresetListChanged() override { mEvents.push_back("list"); }
    void OnPresetLoaded() override { mEvents.push_back("loaded"); }
    void OnPresetModified(const PresetDataId& element, int part, int child) override
    {
        // Builds the text that tests compare, such as "modified Right 0 1" for child 1 of the
        // whole preset.
        mEvents.push_back("modified " + element.mName + " " + std::to_string(part) + " " + std::to_string(child));
    }

    std::vector<std::string> mEvents;
};

// The defaults give key 82 and one common bank, so tests pass only the fields they depend on. The
// mode keeps its default and has to be set by the caller when it matters.
inline PresetDataId MakeId(const std::string& name, const std::string& bank = "Bank", std::uint32_t key = 82)
{
    PresetDataId id(bank, name, "Keys", "Designer");
    id.mInstrumentKey = key;
    return id;
}

} // namespace KeystrandTest
