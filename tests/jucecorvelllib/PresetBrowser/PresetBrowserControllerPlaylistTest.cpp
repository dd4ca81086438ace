// The browser's navigation while a playlist is open: next and previous, keys, encoder steps,
// the hardware buttons and display, the "My Playlists" group of the browse tree, and the
// playlist selections by position; without a playlist controller everything acts on the list.

#include "BrowserControllerFixture.h"

#include "jucecorvelllib/src/PresetBrowser/PresetEditInfo.h"

#include "tests/support/LogCapture.h"

#include <algorithm>
#include <functional>

namespace
{
using namespace KeystrandTest;

// Looks only at the direct children of the root, not at deeper levels, and answers nullptr when no
// name matches. The returned pointer is borrowed from the tree, so it must not be kept across a
// rebuild of that tree.
const BrowseNode* RootChild(const BrowseNode& root, const std::string& name)
{
    for (const auto& child : root.mChildren)
        if (child->mName == name)
            return child.get();
    return nullptr;
}

/** A playlist controller over a fixed playlist, stepping the way the playlist model does:
    next and previous preset pass over song headers without wrapping, and a load marks the
    entry current. Every call the browser makes is recorded. */
class FakePlaylistController : public IPlaylistController
{
public:
    /** Songs as (name, preset names), flattened into headers and preset entries. */
    void SetSongs(const std::vector<std::pair<std::string, std::vector<std::string>>>& songs)
    {
        // Only the entries and the song count are replaced. The current index, the numbering song
        // and the recorded loads stay as they were, so a test that shrinks the playlist has to
        // reset them itself.
        entries.clear();
        // Kept apart from the entries so that a test can claim another number of songs, for
        // instance a single one, without rebuilding the flat list.
        songCount = static_cast<std::int32_t>(songs.size());
        for (size_t s = 0; s < songs.size(); ++s)
        {
            PlaylistEntry header;
            header.isSong = true;
            header.song.idx = static_cast<std::int32_t>(s);
            header.song.name = songs[s].first;
            entries.push_back(header);
            for (size_t p = 0; p < songs[s].second.size(); ++p)
            {
                PlaylistEntry entry;
                // The position counts from zero inside the song, not in the flat list: with the
                // fixture's songs, b1 is entry 4 but has position 0 and song index 1.
                entry.preset.position = static_cast<std::int32_t>(p);
                entry.preset.songIndex = static_cast<std::int32_t>(s);
                entry.preset.songName = songs[s].first;
                entry.preset.presetName = songs[s].second[p];
                entry.preset.filePath = "/playlists/" + songs[s].second[p];
                // The same instrument the fixtures give their browser. The encoder test reads it
                // back as the instrument key of the browsed preset.
                entry.preset.instrumentKey = 82;
                entries.push_back(entry);
            }
        }
    }

    std::string GetCurrentEntryUuid() const override { return {}; }
    std::string GetCurrentPlaylistName() const override { return openPlaylist; }
    std::string GetPlaylistKey(const std::string&) const override { return {}; }
    bool SelectPlaylistByName(const std::string&) override { return false; }
    bool SelectEntryByUuid(const std::string&) override { return false; }
    // Records the request and gives the prepared answer without checking the song or preset and
    // without moving the current entry, so a test sees exactly what the browser asked for.
    bool SelectEntry(int song, int preset, bool markOnly) override
    {
        calls.push_back("SelectEntry " + std::to_string(song) + " " + std::to_string(preset)
                        + (markOnly ? " mark" : ""));
        return selectEntryAnswer;
    }

    bool IsShown() const override { return shown; }
    void SetShown(bool value) override { shown = value; }
    std::vector<PlaylistInfo> GetPlaylists() const override { return playlists; }
    std::int32_t GetSongCount() const override { return songCount; }
    std::int32_t GetEntryCount() const override { return static_cast<std::int32_t>(entries.size()); }
    // An index outside the list gives a default entry instead of reading past the vector. Tests
    // rely on this when they set the current index to -1, 8 or 99.
    PlaylistEntry GetEntry(std::int32_t index) const override
    {
        return index >= 0 && index < GetEntryCount() ? entries[static_cast<size_t>(index)] : PlaylistEntry();
    }
    std::int32_t GetCurrentIndex() const override { return current; }
    void SetCurrentIndex(std::int32_t index) override { current = index; }
    std::int32_t GetNumberingSong() const override { return numberingSong; }
    void SetNumberingSong(std::int32_t song) override { numberingSong = song; }

    // Only the name of the open playlist changes. The entries stay those of the last SetSongs
    // call.
    void SelectPlaylist(const std::string& name) override
    {
        calls.push_back("SelectPlaylist " + name);
        openPlaylist = name;
    }
    // Index -1 clears the current entry. A song header is accepted with true but changes nothing,
    // and markOnly moves the current index without noting a load. These calls go to the loaded
    // list and not to calls, so tests can compare the two separately.
    bool LoadEntry(std::int32_t index, bool markOnly) override
    {
        if (index < -1 || index >= GetEntryCount())
            return false;
        if (index == -1)
            current = -1;
        else if (!entries[static_cast<size_t>(index)].isSong)
        {
            current = index;
            if (!markOnly)
                loaded.push_back(index);
        }
        return true;
    }
    // Moves the selected index, not the current one. The suffix in the record shows whether the
    // browser asked to skip the song header.
    void SetCurrentPresetIndex(std::int32_t index, bool skipSongHeader) override
    {
        calls.push_back("SetCurrentPresetIndex " + std::to_string(index) + (skipSongHeader ? " skip" : ""));
        selected = index;
    }
    void NotifyIndexChanged(std::int32_t index) override { calls.push_back("NotifyIndexChanged " + std::to_string(index)); }
    // Looks one entry ahead and loads the first one that is not a header. From 4 it passes the
    // headers 5 and 6 and loads 7. From -1 it passes header 0 and loads 1. From the last entry, or
    // in an empty playlist, the loop does not run and nothing changes.
    void SelectNextPreset() override
    {
        for (std::int32_t i = current; i < GetEntryCount() - 1; ++i)
        {
            if (!entries[static_cast<size_t>(i + 1)].isSong)
            {
                LoadEntry(i + 1, false);
                return;
            }
            // A header that is passed becomes current, so if no preset followed it, the current
            // index would rest on that header without a load.
            current = i + 1;
        }
    }
    // The mirror of the step forward, bounded by entry 0. From 7 it passes the headers 6 and 5 and
    // loads 4. From 1 it moves onto header 0 and stops there with nothing loaded. From 0 or -1 the
    // loop does not run.
    void SelectPreviousPreset() override
    {
        for (std::int32_t i = current; i > 0; --i)
        {
            if (!entries[static_cast<size_t>(i - 1)].isSong)
            {
                LoadEntry(i - 1, false);
                return;
            }
            current = i - 1;
        }
    }
    void SelectFirstPreset() override { calls.push_back("SelectFirstPreset"); }
    void SelectNextSong() override { calls.push_back("SelectNextSong"); }
    void SelectPreviousSong() override { calls.push_back("SelectPreviousSong"); }
    void SelectNextPresetEntry() override { calls.push_back("SelectNextPresetEntry"); }
    void SelectPreviousPresetEntry() override { calls.push_back("SelectPreviousPresetEntry"); }
    void LoadSelectedEntry() override { calls.push_back("LoadSelectedEntry"); }
    void LoadAdjacentSong(bool next) override { calls.push_back(next ? "LoadAdjacentSong next" : "LoadAdjacentSong previous"); }
    // The "1 *" prefix is a fixed marker, not a computed number. It lets a test see from the
    // displayed text alone whether the browser asked for the numbered name.
    std::string GetSelectedPresetDisplayName(bool withNumber) const override
    {
        return withNumber ? "1 *" + selectedName : selectedName;
    }

    std::vector<PlaylistEntry> entries;
    std::int32_t songCount = 0;
    std::vector<PlaylistInfo> playlists;
    std::string openPlaylist;
    // While this is true the tests expect navigation to go to the playlist; setting it to false
    // hands navigation back to the result list although the playlist controller still exists.
    bool shown = false;
    // An index into the flat entries, headers included, with -1 for no current entry. Tests set it
    // directly to choose a starting point.
    std::int32_t current = -1;
    std::int32_t selected = -1;
    std::int32_t numberingSong = -1;
    bool selectEntryAnswer = true;
    std::string selectedName = "a1";
    // Flat indices of the real loads, in order. Entries that were only marked current are missing
    // here.
    std::vector<std::int32_t> loaded;
    std::vector<std::string> calls;
};

// Puts the fake in place of the playlist controller the browser would create. The fake is handed
// over by moving it, so it can be given once; a second request would get a null pointer. It has to
// be stored here before the browser asks for it.
class PlaylistBrowser : public PresetBrowserController
{
public:
    using PresetBrowserController::PresetBrowserController;
    std::unique_ptr<IPlaylistController> CreatePlaylistController() override { return std::move(playlists); }
    std::unique_ptr<IPlaylistController> playlists;
};

class PresetBrowserControllerPlaylist : public BrowserControllerTest
{
protected:
    /** Entries: 0 [A] 1 a1 2 a2 3 [B] 4 b1 5 [C, empty] 6 [D] 7 d1. */
    void StartWithPlaylist()
    {
        // The raw pointer is taken before ownership moves to the browser. The tests steer and
        // inspect the fake through it, and it is valid only as long as mController holds the
        // browser.
        auto fake = std::make_unique<FakePlaylistController>();
        mPlaylist = fake.get();
        mPlaylist->SetSongs({ { "A", { "a1", "a2" } }, { "B", { "b1" } }, { "C", {} }, { "D", { "d1" } } });
        mPlaylist->playlists = { { "Live", 0 }, { "Studio", 1 } };
        mPlaylist->openPlaylist = "Live";
        mPlaylist->shown = true;
        auto browser = std::make_unique<PlaylistBrowser>((mRoot / "db.db3").string(), &mManager,
                                                         std::vector<std::string> { GetInstrumentDisplayName(82, false) });
        // Done after construction because the constructors are inherited unchanged and take no
        // playlist controller, but before Init.
        browser->playlists = std::move(fake);
        mController = std::move(browser);
        mController->Init(false);
        // Gives the model an instrument only if Init left it without one, so that the list update
        // below has an instrument to list presets for.
        if (mController->GetModel()->instrumentKeys.empty())
            mController->GetModel()->instrumentKeys = { "82" };
        mController->UpdatePresetList(true, false);
        // Proves that the browser really uses the fake. A fatal assertion ends only this helper,
        // not the test that called it, which is why the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(mController->GetPlaylistController(), mPlaylist);
        // The row is copied so that the call below does not receive a reference into the model it
        // changes. Row 3 becomes the list's current preset without a load, which is why tests can
        // expect index 3 and an empty request list afterwards.
        const BrowserPresetRecord row = Model().results[3];
        Model().SetCurrentPreset(row, row.filePath, 3);
    }

    // The leading :: is needed, because inside the class the plain name would find this member
    // instead of the free function.
    const BrowseNode* RootChild(const std::string& name) const { return ::RootChild(mController->GetBrowseRoot(), name); }

    // Not owned: the browser owns the fake, so this pointer dangles once mController is replaced
    // or reset.
    FakePlaylistController* mPlaylist = nullptr;
};

// Runs the same eleven steps through three entry points, since each of them has to reach the
// playlist and leave the result list where it is.
TEST_F(PresetBrowserControllerPlaylist, NextAndPreviousStepThroughThePlaylistNotTheList)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPlaylist());
    struct Case
    {
        const char* what;
        std::int32_t start;
        bool next;
        std::int32_t currentAfter;
        // Differs from currentAfter where a step ends on a header: from entry 1, previous ends on
        // 0 with nothing loaded.
        std::int32_t loadedEntry; // -1: nothing loaded
    };
    const Case cases[] = {
        { "next inside a song", 1, true, 2, 2 },
        { "next across songs", 2, true, 4, 4 },
        { "next over an empty song", 4, true, 7, 7 },
        { "next at the end", 7, true, 7, -1 },
        { "next with nothing current", -1, true, 1, 1 },
        { "previous inside a song", 2, false, 1, 1 },
        { "previous across songs", 4, false, 2, 2 },
        { "previous over an empty song", 7, false, 4, 4 },
        { "previous from the first preset", 1, false, 0, -1 },
        { "previous on the first header", 0, false, 0, -1 },
        { "previous with nothing current", -1, false, -1, -1 },
    };
    enum class Route { Buttons, Keys, HardwareButtons };
    for (const Route route : { Route::Buttons, Route::Keys, Route::HardwareButtons })
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.what) + " through route " + std::to_string(static_cast<int>(route)));
            // Each case starts from its own entry, because the step before has moved the current
            // index and may have noted a load.
            mPlaylist->current = c.start;
            mPlaylist->loaded.clear();
            switch (route)
            {
            case Route::Buttons:
                // The return value is a position in the result list. -1 says that the list did not
                // move, even when the playlist loaded an entry.
                EXPECT_EQ(c.next ? mController->LoadNextPreset(true) : mController->LoadPreviousPreset(true), -1);
                break;
            case Route::Keys:
                // The key counts as handled even where the playlist cannot move, as at its last
                // entry, so the answer does not depend on the step succeeding.
                EXPECT_TRUE(mController->HandleKeyPress(c.next ? juce::KeyPress::downKey : juce::KeyPress::upKey));
                break;
            case Route::HardwareButtons:
                c.next ? mController->SelectNext(false) : mController->SelectPrevious(false);
                break;
            }
            EXPECT_EQ(mPlaylist->current, c.currentAfter);
            EXPECT_EQ(mPlaylist->loaded, c.loadedEntry < 0 ? std::vector<std::int32_t> {}
                                                           : std::vector<std::int32_t> { c.loadedEntry });
            EXPECT_EQ(Model().currentIndex, 3) << "the result list must not move";
        }
    // Playlist loads go through the playlist controller, so none of the 33 steps may reach the
    // preset manager.
    EXPECT_TRUE(mManager.requests.empty());
}

// After a step forward the browser passes the new index through SetCurrentPresetIndex, after a
// step back through NotifyIndexChanged. Filter browsing turns the buttons into song steps, unless
// presets are forced or the playlist has just one song.
TEST_F(PresetBrowserControllerPlaylist, HardwareButtonsTellThePlaylistWhichEntryToShow)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPlaylist());
    struct Case
    {
        const char* what;
        bool browsingFilters;
        bool forcePresets;
        std::int32_t songs;
        bool next;
        std::vector<std::string> calls;
    };
    // All cases step from entry 2. A preset step really moves the fake, to 4 or to 1, so the
    // reported index is the new one. LoadAdjacentSong is only recorded by the fake, so the index
    // reported after it is still 2.
    const Case cases[] = {
        { "next preset, across a song", false, false, 4, true, { "SetCurrentPresetIndex 4" } },
        { "previous preset", false, false, 4, false, { "NotifyIndexChanged 1" } },
        { "next song while browsing", true, false, 4, true, { "LoadAdjacentSong next", "SetCurrentPresetIndex 2" } },
        { "previous song while browsing", true, false, 4, false,
          { "LoadAdjacentSong previous", "NotifyIndexChanged 2" } },
        { "forced presets while browsing", true, true, 4, true, { "SetCurrentPresetIndex 4" } },
        { "one song while browsing steps presets", true, false, 1, true, { "SetCurrentPresetIndex 4" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        mPlaylist->current = 1;
        mPlaylist->songCount = c.songs;
        mPlaylist->calls.clear();
        if (c.browsingFilters)
        {
            // The first start of browsing keeps the playlist shown. That is why each case must end
            // with StopBrowsing: a second start while still browsing would leave playlist mode.
            mController->StartBrowsing();
            ASSERT_TRUE(mController->IsBrowsingFilters());
        }
        else
            mController->StopBrowsing(false);
        // Drops whatever starting or stopping the browsing recorded, so that only the button's own
        // calls are compared.
        mPlaylist->calls.clear();
        mPlaylist->current = 2;
        c.next ? mController->SelectNext(c.forcePresets) : mController->SelectPrevious(c.forcePresets);
        EXPECT_EQ(mPlaylist->calls, c.calls);
        EXPECT_TRUE(mPlaylist->shown);
        mController->StopBrowsing(false);
    }
}

// The sign of the step decides the direction and its size is ignored: 3 gives one SelectNextSong,
// just as 1 does. A step of 0 with a fractional part of 0.4 goes to the first preset instead.
TEST_F(PresetBrowserControllerPlaylist, EncoderStepsWalkSongsAndAnswerTheCurrentEntry)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPlaylist());
    struct Case
    {
        BrowseStep step;
        const char* call;
    };
    const Case cases[] = {
        { { 1, 0.0f }, "SelectNextSong" },
        { { 3, 0.0f }, "SelectNextSong" },
        { { -1, 0.0f }, "SelectPreviousSong" },
        { { 0, 0.4f }, "SelectFirstPreset" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.call);
        mPlaylist->calls.clear();
        mPlaylist->current = 4;
        // The fake only records song steps, so the current entry stays 4 and the answer must be
        // b1, read from that entry rather than from the result list.
        const PresetDataId browsed = mController->BrowsePresets(c.step);
        EXPECT_EQ(mPlaylist->calls, std::vector<std::string> { c.call });
        EXPECT_EQ(browsed.mName, "b1");
        EXPECT_EQ(browsed.mInstrumentKey, 82u);
    }
    EXPECT_EQ(Model().pendingIndex, -1) << "the list's browse position must not move";

    mPlaylist->calls.clear();
    // With the playlist open, confirming the browsed preset loads the playlist's selected entry,
    // and the preset manager gets no request.
    mController->LoadBrowsedPreset();
    EXPECT_EQ(mPlaylist->calls, std::vector<std::string> { "LoadSelectedEntry" });
    EXPECT_TRUE(mManager.requests.empty());
}

TEST_F(PresetBrowserControllerPlaylist, TheCurrentPresetIsThePlaylistEntryOnlyOnAPresetEntry)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPlaylist());
    // Entries 3 and 0 are song headers, -1 is no entry and 8 is one past the last index 7. All
    // four give an empty name; the list's current row is not used in their place.
    const struct
    {
        std::int32_t current;
        const char* name;
    } cases[] = { { 2, "a2" }, { 7, "d1" }, { 3, "" }, { 0, "" }, { -1, "" }, { 8, "" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.current);
        mPlaylist->current = c.current;
        EXPECT_EQ(mController->GetCurrentPreset().mName, c.name);
    }
}

TEST_F(PresetBrowserControllerPlaylist, ALoadFromTheListClearsThePlaylistEntry)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPlaylist());
    mPlaylist->current = 2;
    // An ordinary load from the result list makes the list the source of the current preset, so
    // the playlist must no longer have a current entry.
    ASSERT_TRUE(mController->LoadPresetFromIndex(5));
    EXPECT_EQ(mPlaylist->current, -1);
    ASSERT_EQ(mManager.requests.size(), 1u);

    // The load above cleared the entry, so it is set again to make the second expectation
    // meaningful.
    mPlaylist->current = 2;
    ASSERT_TRUE(mController->LoadPresetFromPath(1, 3, Model().results[1].filePath, 0));
    EXPECT_EQ(mPlaylist->current, 2) << "a load for a target keeps the playlist entry";
}

// Positions count from zero: the two playlists accept 0 and 1, the four songs 0 to 3. Anything
// outside is refused without a call to the playlist and without touching the numbering song.
TEST_F(PresetBrowserControllerPlaylist, PlaylistSelectionsByPosition)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPlaylist());
    struct Case
    {
        const char* what;
        std::function<bool(PresetBrowserController&)> call;
        bool result;
        std::vector<std::string> calls;
        // Opening a playlist resets the numbering song to -1, and choosing a song only stores its
        // position here. SelectSongPreset then uses the stored song: with 2 stored, preset 1
        // becomes "SelectEntry 2 1".
        std::int32_t numberingAfter;
    };
    const Case cases[] = {
        { "open below the list", [](auto& b) { return b.OpenPlaylist(-1); }, false, {}, 2 },
        { "open past the list", [](auto& b) { return b.OpenPlaylist(2); }, false, {}, 2 },
        { "open the second", [](auto& b) { return b.OpenPlaylist(1); }, true, { "SelectPlaylist Studio" }, -1 },
        { "song below the songs", [](auto& b) { return b.SelectSong(-1); }, false, {}, 2 },
        { "song past the songs", [](auto& b) { return b.SelectSong(4); }, false, {}, 2 },
        { "the last song", [](auto& b) { return b.SelectSong(3); }, true, {}, 3 },
        { "a preset of the numbering song", [](auto& b) { return b.SelectSongPreset(1); }, true,
          { "SelectEntry 2 1" }, 2 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Starting from 2 makes both kinds of change visible, the reset to -1 and the choice of
        // song 3, while a refused call must leave the 2 in place.
        mPlaylist->numberingSong = 2;
        mPlaylist->calls.clear();
        EXPECT_EQ(c.call(*mController), c.result);
        EXPECT_EQ(mPlaylist->calls, c.calls);
        EXPECT_EQ(mPlaylist->numberingSong, c.numberingAfter);
    }

    // No numbering song counts as the first song; the playlist's refusal is the answer.
    mPlaylist->numberingSong = -1;
    mPlaylist->selectEntryAnswer = false;
    mPlaylist->calls.clear();
    EXPECT_FALSE(mController->SelectSongPreset(0));
    EXPECT_EQ(mPlaylist->calls, std::vector<std::string> { "SelectEntry 0 0" });
}

TEST_F(PresetBrowserControllerPlaylist, AnEmptyPlaylistMovesNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPlaylist());
    // The playlist stays shown and open, so playlist mode is still active with no entries. That is
    // why the up key below is still taken although nothing can move.
    mPlaylist->SetSongs({});
    mPlaylist->current = -1;
    EXPECT_EQ(mController->LoadNextPreset(false), -1);
    EXPECT_EQ(mController->LoadPreviousPreset(false), -1);
    EXPECT_TRUE(mController->HandleKeyPress(juce::KeyPress::upKey));
    // The fake would still answer true to SelectEntry here, so this refusal has to come from the
    // browser itself.
    EXPECT_FALSE(mController->SelectSongPreset(0));
    EXPECT_FALSE(mController->SelectSong(0));
    EXPECT_EQ(mController->GetCurrentPreset().mName, "");
    EXPECT_EQ(mPlaylist->current, -1);
    EXPECT_TRUE(mPlaylist->loaded.empty());
    EXPECT_EQ(Model().currentIndex, 3);
    EXPECT_TRUE(mManager.requests.empty());
}

// Checks the group's place and content, then enters each playlist through the hardware browsing
// calls, and finally rebuilds the tree without playlists.
TEST_F(PresetBrowserControllerPlaylist, MyPlaylistsListsThePlaylistsAndEnteringOneOpensIt)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPlaylist());
    const BrowseNode* group = RootChild("My Playlists");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->mCategory, SearchFilters::kPlaylists);
    ASSERT_EQ(group->mChildren.size(), 2u);
    EXPECT_EQ(group->mChildren[0]->mName, "Live");
    EXPECT_EQ(group->mChildren[1]->mName, "Studio");
    EXPECT_EQ(group->mChildren[1]->mCategory, SearchFilters::kPlaylist);
    const auto& root = mController->GetBrowseRoot().mChildren;
    // A name that is not there gives the end position, one past the last child. The check above
    // that the group exists keeps that from passing for a real position.
    const auto at = [&](const char* name) {
        return std::find_if(root.begin(), root.end(), [&](const auto& c) { return c->mName == name; }) - root.begin();
    };
    EXPECT_EQ(at("My Playlists"), at("My Favorites") + 1);

    // Hardware browsing acts on the tree only outside playlist mode.
    mPlaylist->shown = false;
    for (const std::int32_t position : { 0, 1 })
    {
        SCOPED_TRACE(position);
        mPlaylist->calls.clear();
        // Each round returns to the group first, because the round before ended on a playlist node
        // below it.
        mController->SetCurrentFilterCategory(SearchFilters::kPlaylists);
        ASSERT_EQ(mController->GetCurrentBrowseNode(), group);
        mController->MoveInBrowseNode(position, 1);
        EXPECT_EQ(mController->GetBrowseDisplay().mValue, position == 0 ? "Live" : "Studio");
        mController->EnterBrowseNode(1, true);
        ASSERT_NE(mController->GetCurrentBrowseNode(), nullptr);
        EXPECT_EQ(mController->GetCurrentBrowseNode()->mCategory, SearchFilters::kPlaylist);
        // Exactly one SelectPlaylist call is expected, so moving to a position must not open the
        // playlist yet; entering the node does.
        EXPECT_EQ(mPlaylist->calls, std::vector<std::string> { position == 0 ? "SelectPlaylist Live" : "SelectPlaylist Studio" });
    }

    // Rebuilt with the playlists gone, the group goes and the node held below it is forgotten.
    mPlaylist->playlists.clear();
    // After this call the pointer in group belongs to the tree from before the rebuild and must
    // not be used, so the group is looked up again by name.
    mController->BuildBrowseTree();
    EXPECT_EQ(RootChild("My Playlists"), nullptr);
    EXPECT_EQ(mController->GetCurrentBrowseNode(), nullptr);
    LogCapture log({ "controllers error" });
    // Asking for the missing category still lands on some node, just not a playlists one, and logs
    // one error.
    mController->SetCurrentFilterCategory(SearchFilters::kPlaylists);
    ASSERT_NE(mController->GetCurrentBrowseNode(), nullptr);
    EXPECT_NE(mController->GetCurrentBrowseNode()->mCategory, SearchFilters::kPlaylists);
    EXPECT_EQ(log.Count("Subvisitable not found - 9"), 1u) << log.AllLines();
}

TEST_F(PresetBrowserControllerPlaylist, BrowsingMyPlaylistsHighlightsThePlaylistAtThePosition)
{
    // Records clearing and highlighting in one list, so that their order can be checked and not
    // only their number.
    struct RecordingPlaylistView : IBrowserPlaylistView
    {
        void ClearSelection() override { calls.push_back("clear"); }
        void HighlightIndex(std::int32_t index) override { calls.push_back("highlight " + std::to_string(index)); }
        std::vector<std::string> calls;
    } view;
    ASSERT_NO_FATAL_FAILURE(StartWithPlaylist());
    mPlaylist->shown = false;
    // The controller keeps a pointer to this local view, so it has to be unbound at the end of the
    // test, before the view is destroyed.
    mController->SetPlaylistView(&view);

    // Going back to the root and entering the first level from it clear the selection first.
    mController->SetCurrentFilterCategory(SearchFilters::kPlaylists);
    EXPECT_EQ(view.calls, (std::vector<std::string> { "clear", "clear", "clear", "highlight 0" }));
    view.calls.clear();
    mController->MoveInBrowseNode(1, 1);
    EXPECT_EQ(view.calls, (std::vector<std::string> { "clear", "highlight 1" }));

    // Outside "My Playlists" nothing is highlighted.
    view.calls.clear();
    mController->SetCurrentFilterCategory(SearchFilters::kFavorites);
    // Only highlights are counted here, since leaving the group may still clear the selection.
    EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "highlight 0"), 0);
    EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "highlight 1"), 0);
    mController->SetPlaylistView(nullptr);
}

// Follows one browsing session in order: the display with nothing current, the first start, steps,
// the confirming load and the second start. Each part depends on the state the previous one left.
TEST_F(PresetBrowserControllerPlaylist, HardwareBrowsingInPlaylistMode)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPlaylist());
    mPlaylist->current = -1;
    // Reading the display is not passive here: with nothing current it asks the playlist for the
    // next song. The fake does not move on that call, so the value comes from its prepared name
    // and not from an entry.
    BrowseDisplay display = mController->GetBrowseDisplay();
    EXPECT_EQ(mPlaylist->calls, std::vector<std::string> { "SelectNextSong" }) << "nothing current: on to a song";
    EXPECT_EQ(display.mCategory, "Live");
    EXPECT_EQ(display.mValue, "a1");
    EXPECT_FALSE(display.mIsCurrent);

    mPlaylist->current = 1;
    mPlaylist->calls.clear();
    mController->StartBrowsing();
    EXPECT_TRUE(mPlaylist->shown) << "the first start keeps the playlist";

    struct Case
    {
        std::int32_t songs;
        std::int32_t step;
        const char* call; // nullptr: none
    };
    // With several songs a step walks the preset entries, with one song it calls the song steps. A
    // step of -2 still gives a single call, and a step of 0 gives none but still returns the
    // display.
    const Case cases[] = {
        { 4, 1, "SelectNextPresetEntry" }, { 4, -2, "SelectPreviousPresetEntry" }, { 4, 0, nullptr },
        { 1, 1, "SelectNextSong" },        { 1, -1, "SelectPreviousSong" },   { 1, 0, nullptr },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.songs) + " songs, step " + std::to_string(c.step));
        mPlaylist->songCount = c.songs;
        mPlaylist->calls.clear();
        display = mController->BrowseFilter({ c.step, 0.0f });
        EXPECT_EQ(mPlaylist->calls, c.call ? std::vector<std::string> { c.call } : std::vector<std::string> {});
        // While stepping, the numbered name is shown. After the confirming load below, the display
        // goes back to the plain name.
        EXPECT_EQ(display.mValue, "1 *a1");
        EXPECT_EQ(display.mCategory, "Live");
    }
    mPlaylist->calls.clear();
    display = mController->ValidateFilter();
    EXPECT_EQ(mPlaylist->calls, std::vector<std::string> { "LoadSelectedEntry" });
    EXPECT_EQ(display.mValue, "a1");

    mController->StartBrowsing();
    EXPECT_FALSE(mPlaylist->shown) << "starting again while browsing leaves playlist mode";
    EXPECT_FALSE(mController->IsPlaylistActive());
}

TEST_F(PresetBrowserControllerPlaylist, AnInstrumentCategoryLeavesPlaylistMode)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPlaylist());
    ASSERT_TRUE(mController->IsPlaylistActive());
    // Choosing an instrument category is a choice in the result list, so the playlist is closed
    // first and the load then goes to the preset manager.
    mController->SelectInstrumentCategory(0, 1);
    EXPECT_FALSE(mPlaylist->shown);
    EXPECT_FALSE(mManager.requests.empty()) << "the list's preset is loaded once the playlist is closed";
}

TEST_F(PresetBrowserControllerPlaylist, AClosedPlaylistLeavesNavigationToTheList)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPlaylist());
    // Hiding the playlist is enough to hand navigation back. Its current entry stays 2 and is
    // ignored, so the current preset comes from list row 3 again.
    mPlaylist->shown = false;
    mPlaylist->current = 2;
    // The same call that answers -1 with the playlist open now answers list positions: from row 3
    // forward to 4, then back to 3.
    EXPECT_EQ(mController->LoadNextPreset(false), 4);
    EXPECT_EQ(mController->LoadPreviousPreset(false), 3);
    EXPECT_FALSE(mController->HandleKeyPress(juce::KeyPress::downKey));
    EXPECT_EQ(mPlaylist->current, 2);
    EXPECT_TRUE(mPlaylist->loaded.empty());
    EXPECT_EQ(mController->GetCurrentPreset().mName, Model().results[3].mName);
}

TEST_F(PresetBrowserControllerPlaylist, AnInfoEditOfAPlaylistCopyIsCurrentOnlyAsThePlaylistsCurrentEntry)
{
    // The copy is written to disk before the controller starts, so that it is in the database, and
    // has a key, by the time it is edited.
    PresetData copy = MakePreset({ "Mine", "Copy", false });
    copy.mId.mPlaylistPreset = 1;
    copy.mId.mMetadata["PlaylistPreset"] = "1";
    const fs::path path = PresetPath("Mine", "Copy", false);
    ASSERT_TRUE(PresetData::WritePresetFile(path.string(), copy));
    ASSERT_NO_FATAL_FAILURE(StartWithPlaylist());
    const std::string key = KeyOf(path);
    ASSERT_FALSE(key.empty());
    // The model's current path is compared with this canonical form, so the playlist entries must
    // carry the same spelling of the path to match.
    const std::string canonical = fs::canonical(path).string();

    struct Case
    {
        const char* what;
        bool loadedIsCopy;
        std::int32_t current;
        std::string entryPath;
        bool isCurrent;
    };
    // Three things have to hold together: the loaded preset is a playlist copy, the current index
    // points at a preset entry, and that entry has the path of the edited file. Each false case
    // breaks one of them.
    const Case cases[] = {
        { "the current entry is the copy", true, 2, canonical, true },
        { "the current entry is another copy", true, 2, "/playlists/other", false },
        { "a song header is current", true, 0, canonical, false },
        { "the current index is past the entries", true, 99, canonical, false },
        { "the loaded preset is not a copy", false, 2, canonical, false },
    };
    int round = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Puts the list's row 3 back as current, because a round that matched has moved the
        // current path to the copy.
        const BrowserPresetRecord row = Model().results[3];
        Model().SetCurrentPreset(row, row.filePath, 3);
        mManager.current.mId.mPlaylistPreset = c.loadedIsCopy ? 1 : 0;
        // Headers get the path too, so the header case can fail only because entry 0 is a header
        // and not because its path differs.
        for (PlaylistEntry& entry : mPlaylist->entries)
            entry.preset.filePath = c.entryPath;
        mPlaylist->current = c.current;
        PresetEditInfo edit(std::stoll(key), Db());
        // The running number gives each round a different comment, so no round writes the same
        // text as the one before.
        edit.comment = "edit " + std::to_string(++round);
        ASSERT_TRUE(mController->ApplyPresetInfo(edit, key, false));
        // The edit itself succeeds in all five cases. What differs is whether the edited file
        // becomes the current preset.
        EXPECT_EQ(Model().currentPresetPath == canonical, c.isCurrent) << Model().currentPresetPath;
    }
}

/** A browser whose product has no playlists: it makes no playlist controller. */
class BrowserWithoutPlaylists : public PresetBrowserController
{
public:
    using PresetBrowserController::PresetBrowserController;
    // A null controller is an allowed answer, so the browser must check for it before each
    // playlist step.
    std::unique_ptr<IPlaylistController> CreatePlaylistController() override { return nullptr; }
};

// Serves both ways of having no playlist: no controller at all, and the ordinary controller with
// no playlist open.
class PresetBrowserControllerWithoutPlaylists : public BrowserControllerTest
{
protected:
    // The same start as the playlist fixture's, but no row is made current; the tests do that
    // themselves when they need a starting point.
    void StartWithoutPlaylists()
    {
        mController = std::make_unique<BrowserWithoutPlaylists>(
            (mRoot / "db.db3").string(), &mManager, std::vector<std::string> { GetInstrumentDisplayName(82, false) });
        mController->Init(false);
        if (mController->GetModel()->instrumentKeys.empty())
            mController->GetModel()->instrumentKeys = { "82" };
        mController->UpdatePresetList(true, false);
    }
};

TEST_F(PresetBrowserControllerWithoutPlaylists, EveryPlaylistBranchAnswersNoPlaylist)
{
    ASSERT_NO_FATAL_FAILURE(StartWithoutPlaylists());
    ASSERT_EQ(mController->GetPlaylistController(), nullptr);
    EXPECT_FALSE(mController->IsPlaylistActive());
    // The arrow keys are refused just like an unrelated letter, which leaves them to whoever
    // handles keys next.
    for (const int key : { juce::KeyPress::downKey, juce::KeyPress::upKey, static_cast<int>('A') })
        EXPECT_FALSE(mController->HandleKeyPress(key)) << key;
    EXPECT_FALSE(mController->OpenPlaylist(0));
    EXPECT_FALSE(mController->SelectSong(0));
    EXPECT_FALSE(mController->SelectSongPreset(0));
    EXPECT_EQ(RootChild(mController->GetBrowseRoot(), "My Playlists"), nullptr);

    const BrowserPresetRecord row = Model().results[3];
    Model().SetCurrentPreset(row, row.filePath, 3);
    EXPECT_EQ(mController->LoadNextPreset(false), 4);
    // The step counts from row 4, where the load above left the list, so one step further is row
    // 5.
    EXPECT_EQ(mController->BrowsePresets({ 1, 0.0f }).mName, Model().results[5].mName);
    EXPECT_TRUE(mController->LoadPresetFromIndex(2));
    mController->StartBrowsing();
    EXPECT_TRUE(mController->IsBrowsingFilters());
}

TEST_F(PresetBrowserControllerWithoutPlaylists, TheRealControllerWithNoPlaylistLeavesNavigationToTheList)
{
    // Unlike the test above, the browser here does have a playlist controller. The answers must be
    // the same, so it is playlist mode that decides and not the mere existence of the controller.
    ASSERT_NO_FATAL_FAILURE(StartController());
    ASSERT_NE(mController->GetPlaylistController(), nullptr);
    EXPECT_FALSE(mController->IsPlaylistActive());
    EXPECT_FALSE(mController->HandleKeyPress(juce::KeyPress::downKey));
    EXPECT_FALSE(mController->OpenPlaylist(0));
    EXPECT_FALSE(mController->SelectSong(0));
    EXPECT_FALSE(mController->SelectSongPreset(0));
    EXPECT_EQ(RootChild(mController->GetBrowseRoot(), "My Playlists"), nullptr);
    const BrowserPresetRecord row = Model().results[3];
    Model().SetCurrentPreset(row, row.filePath, 3);
    EXPECT_EQ(mController->LoadNextPreset(false), 4);
    EXPECT_TRUE(mController->LoadPresetFromIndex(2));
    ASSERT_FALSE(mManager.requests.empty());
    EXPECT_EQ(mManager.requests.back().mPath, Model().results[2].filePath);
}

} // namespace
