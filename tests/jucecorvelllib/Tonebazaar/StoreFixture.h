/*
 * Lets store tests run a TonebazaarController inside a temporary folder and look at what it asks
 * of its surroundings. StoreTestManager plays the host: pack list and download requests go on to a
 * LocalStoreService, while presets to load, preview addresses, events and preferences stay in
 * public members. RecordingStorePage and RecordingList play the listening side and keep what they
 * are told. StoreTest ties them together: SetUp hands the controller to the manager, Deliver puts
 * a pack list into the service folder and has it sent, and StartBrowser fills the database, so
 * presets have to be written before it runs.
 */
#pragma once

// A store controller over a fresh database whose account service is the local stand-in, a
// store page that records what the store tells it, and a list component that records the
// names it is given.

#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/PresetBrowser/Database.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/Tonebazaar/IStorePage.h"
#include "jucecorvelllib/src/Tonebazaar/LocalStoreService.h"
#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib;
using Strings = std::vector<std::string>;

// The host side of the store. The public members below are both its settings (service,
// refuseDownloads, throwOnEvent, modified, temporaryPreset) and its record (requests, demoUrls,
// loads, events), so a test sets the first kind beforehand and reads the second kind afterwards.
class StoreTestManager : public IPresetManager
{
public:
    // Overwritten by each request, so it tells about the latest one; without a service it becomes
    // false.
    void RequestStorePacks() override { delivered = service != nullptr && service->DeliverPackList(*this); }
    bool RequestPackDownload(std::int32_t productId, const std::string& destination,
                             const std::string& component) override
    {
        // Recorded before the refusal check, so refused requests are in the record too. With
        // refuseDownloads at 2, two calls return false, the third reaches the service, and
        // requests holds three entries.
        requests.push_back({ productId, destination, component });
        if (refuseDownloads > 0)
        {
            --refuseDownloads;
            return false;
        }
        return service != nullptr && service->RequestPackDownload(productId, destination, component);
    }
    void SetAudioPreviewUrl(const std::string& url) override { demoUrls.push_back(url); }
    bool IsCurrentPresetModified() const override { return modified; }
    bool WriteTemporaryPresetFile(std::string& outPath) override
    {
        // An empty path means that no temporary preset can be written; outPath is then left as it
        // was.
        if (temporaryPreset.empty())
            return false;
        // The stream is a temporary object, so the file is flushed and closed at the end of this
        // statement, before the caller receives its path.
        std::ofstream(temporaryPreset) << "edited";
        outPath = temporaryPreset.string();
        return true;
    }
    bool RequestPresetLoad(const PresetLoadRequest& request) override
    {
        loads.push_back(request);
        return true;
    }
    void AddStatisticsEvent(const std::string& category, const std::string& eventName,
                            const std::optional<std::string>& content, bool) override
    {
        if (eventName == throwOnEvent)
        {
            // Cleared before the throw so that one event is refused and a later one of the same
            // name is recorded again.
            throwOnEvent.clear();
            throw std::runtime_error("event refused");
        }
        events.push_back({ category, eventName, content });
    }
    bool GetPreferenceValue(const std::string& name, float& value, std::int32_t index) override
    {
        const auto found = preferences.find(name);
        // Index 0 is the one slot kept here. Another index reads as missing even when the name is
        // stored, and value is left untouched on a miss.
        if (index != 0 || found == preferences.end())
            return false;
        value = found->second;
        return true;
    }
    void SetPreferenceValue(const std::string& name, float value, bool, std::int32_t index) override
    {
        // A write to another index is dropped, which matches the read above.
        if (index == 0)
            preferences[name] = value;
    }
    /** The stored preference, or none. */
    std::optional<float> Preference(const std::string& name)
    {
        float value = 0.0f;
        return GetPreferenceValue(name, value, 0) ? std::optional<float>(value) : std::nullopt;
    }

    struct Request
    {
        std::int32_t productId;
        std::string destination;
        std::string component;
    };
    struct Event
    {
        std::string category;
        std::string name;
        std::optional<std::string> content;
        // Compares the optional content as well, so an event with an empty text differs from an
        // event with none.
        bool operator==(const Event&) const = default;
    };
    std::vector<Event> events;
    /** The next event of that name throws instead of being recorded. */
    std::string throwOnEvent;
    std::map<std::string, float> preferences;
    // Not owned. While it is null, pack lists and downloads both report failure.
    LocalStoreService* service = nullptr;
    bool delivered = false;
    int refuseDownloads = 0;
    std::vector<Request> requests;
    Strings demoUrls;
    std::vector<PresetLoadRequest> loads;
    bool modified = false;
    std::filesystem::path temporaryPreset;
};

// The page side of the store. Signals and texts are kept by name, so a repeated one overwrites the
// former; shownStates keeps the whole sequence instead. Reading signals["X"] adds a 0 for a signal
// that was not sent, so a test that must tell "sent with 0" from "not sent" has to use count().
class RecordingStorePage : public IStorePage
{
public:
    void EmitSignal(const std::string& name, std::int32_t value) override { signals[name] = value; }
    void EmitTextSignal(const std::string& name, const std::string& text) override { texts[name] = text; }
    bool IsShowingOnScreen() const override { return showing; }
    void ShowCollection(bool shown, bool searching) override { collection = { shown, searching }; }
    void UpdateNewPacksBadges() override { ++badgeUpdates; }
    // The counter shows a refresh even when the new rows equal the old ones.
    void SetStoreRows(std::vector<StorePresetRow> newRows) override { rows = std::move(newRows); ++rowUpdates; }
    void ShowPackState(std::int32_t state) override { shownStates.push_back(state); }
    std::int32_t GetCurrentStoreRow() const override { return currentRow; }
    std::int32_t GetFirstSelectedStoreRow() const override { return selectedRow; }
    void SetCurrentStoreRow(std::int32_t row) override { currentRow = row; }
    void SelectStoreRow(std::int32_t row) override { selectedRow = row; }

    bool showing = true;
    std::map<std::string, std::int32_t> signals;
    std::map<std::string, std::string> texts;
    std::pair<bool, bool> collection{ false, false };
    int badgeUpdates = 0;
    std::vector<StorePresetRow> rows;
    int rowUpdates = 0;
    std::vector<std::int32_t> shownStates;
    // Both rows start at -1, which is no valid index into rows.
    std::int32_t currentRow = -1;
    std::int32_t selectedRow = -1;
};

class RecordingList : public FilterListView
{
public:
    void SetEntries(const std::vector<std::string>& newNames, std::int32_t, bool) override { names = newNames; }
    void RebuildEntries() override {}
    void RefreshEntry(std::int32_t) override {}
    void HighlightEntry(std::int32_t, std::int32_t) override {}
    void ScrollToEntry(std::int32_t index) override { scrolledTo = index; }
    std::string GetEntryImage(const std::string&, bool) override { return {}; }
    void SetMode(bool) override {}
    void OpenOrClose(bool) override {}
    void SetVisible(bool) override {}
    bool IsEnabledOnScreen() const override { return true; }
    std::string GetComponentName() const override { return {}; }
    void RemoveFromParent() override {}
    std::string GetImageFolder() const override { return {}; }

    Strings names;
    // Starts at -2, so a recorded scroll to -1 or 0 can be told from no scroll.
    std::int32_t scrolledTo = -2;
};

/** Packs of every kind the lists tell apart; issued_on gives the newest-first order
    Bargain, Plain, Owned Keys, Free Air, Gift, Rock 'n' Roll. */
inline const char* const kStorePackList = R"({"packs": [
  {"product_id": 1, "name": "Plain", "price": "9", "base_price": "9", "discount": "", "issued_on": "2023-05-01",
   "description": "warm pads", "genres": {"Jazz": ["Cool"]}},
  {"product_id": 2, "name": "Bargain", "price": "5", "base_price": "5", "discount": "25%", "issued_on": "2023-06-01",
   "baseline": "plain and simple", "genres": {"Jazz": ["Bebop"]}},
  {"product_id": 3, "name": "Gift", "price": "5", "base_price": "5", "is_currently_free": true, "issued_on": "2022-01-01",
   "genres": {"Rock": ["Classic"]}},
  {"product_id": 4, "name": "Rock 'n' Roll", "price": "4", "base_price": "8", "issued_on": "2021-01-01",
   "sound_designer": "100% Crew", "genres": {"Rock": ["Punk"]}},
  {"product_id": 5, "name": "Free Air", "price": "0", "base_price": "0", "is_free": true, "issued_on": "2023-02-01",
   "description": "caf\u00e9 cr\u00e8me",
   "genres": {"Ambient": ["Drone"]}},
  {"product_id": 6, "name": "Owned Keys", "price": "7", "base_price": "7", "owned": true, "issued_on": "2023-03-01",
   "description": "a_b under_score", "genres": {"Jazz": ["Cool"]}}
]})";

// The manager owns the controller and the fixture keeps a plain pointer to it, so mStore is valid
// for as long as mManager is. A derived SetUp has to call this one first.
class StoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mFolder = MakeTempFolder("store");
        mServiceFolder = mFolder / "service";
        std::filesystem::create_directories(mServiceFolder);
        mService = std::make_unique<LocalStoreService>(mServiceFolder);
        // The manager gets its service before the store exists, so a request made while the store
        // is being set up would already find it.
        mManager.service = mService.get();
        auto store = std::make_unique<TonebazaarController>((mFolder / "db.db3").string(), &mManager, Strings{});
        // Taken before the move below, which leaves the unique_ptr empty.
        mStore = store.get();
        mManager.SetPresetBrowserController(std::move(store));
        ASSERT_NE(mStore->GetModel(), nullptr);
    }

    void Deliver(const char* list)
    {
        // The temporary stream closes the file at the end of the statement, so the service reads a
        // complete list. Binary mode keeps the bytes as given on platforms that translate line
        // ends.
        std::ofstream(mServiceFolder / LocalStoreService::kPackListFile, std::ios::binary) << list;
        mManager.RequestStorePacks();
        // A failed assertion returns from this helper alone; the calling test goes on unless it
        // checks for the failure.
        ASSERT_TRUE(mManager.delivered);
    }

    Database& Db() { return mStore->GetModel()->GetDatabase(); }
    std::filesystem::path Root() { return mStore->GetModel()->GetPresetsRoot(); }
    static std::string InstrumentFolderName() { return GetInstrumentFolderName(82); }

    /** A factory preset of `pack` under `presets` / instrument / "Factory" / pack. */
    static std::filesystem::path WritePackPreset(const std::filesystem::path& presets, const std::string& pack,
                                                 const std::string& name, std::int32_t productId,
                                                 const std::string& designer = "Tester")
    {
        PresetData preset(PresetDataId(pack, name, "Keys", designer));
        // The same 82 that InstrumentFolderName() uses, so the key inside the preset agrees with
        // the folder it lies in.
        preset.mId.mInstrumentKey = 82;
        preset.mId.mVariationIndex = 0;
        preset.mId.mIsFactory = true;
        preset.mId.mProductIds = { productId };
        preset.mParameters = { { "Volume", 0.5f } };
        const auto path = presets / InstrumentFolderName() / "Factory" / pack / name;
        // The folders have to exist before the preset is written. WritePackPreset(Root(), "Plain",
        // "Alpha", 1) creates the folder down to "Plain" and then a file "Alpha" without an
        // extension.
        std::filesystem::create_directories(path.parent_path());
        // EXPECT and not ASSERT, because an ASSERT cannot return from a function that has a
        // result.
        EXPECT_TRUE(PresetData::WritePresetFile(path.string(), preset)) << path;
        return path;
    }

    /** Populates the database from the presets root on this thread. */
    void StartBrowser()
    {
        mStore->Init(false);
        // When Init leaves no instrument keys, the one the test presets are written for is put in,
        // so the browser has an instrument to work with.
        if (mStore->GetModel()->instrumentKeys.empty())
            mStore->GetModel()->instrumentKeys = { "82" };
    }

    Strings PresetNames(const std::string& condition = "1")
    {
        Strings names;
        // The condition becomes part of the SQL text, so it can use the columns of pi. The default
        // "1" is true for every row.
        Db().Execute("SELECT pi.name FROM Preset_Id pi WHERE " + condition + " ORDER BY pi.name",
                     Database::CollectFirstColumn, &names);
        return names;
    }

    std::int64_t KeyOf(const std::string& table, const std::string& name)
    {
        // A table name cannot be a bound parameter and is therefore joined in; the searched name
        // is bound, so "Rock 'n' Roll" needs no escaping.
        return Db().QueryInt("SELECT key_id FROM " + table + " WHERE name = ?", { name });
    }

    /** A list's names from its own query, searched with nothing. */
    Strings NamesOf(PurchasablePacksController& list)
    {
        // "pp" is the alias the pack table gets in the query. The call refreshes the list itself,
        // so its product ids can be read afterwards as well.
        list.SetNames(list.BuildNamesQuery({}, {}, "pp", {}, {}), true);
        return list.GetNames();
    }

    std::filesystem::path mFolder;
    std::filesystem::path mServiceFolder;
    // Declared before the manager and so destroyed after it, which keeps the manager's plain
    // service pointer valid until the manager is gone.
    std::unique_ptr<LocalStoreService> mService;
    StoreTestManager mManager;
    TonebazaarController* mStore = nullptr;
};

} // namespace KeystrandTest
