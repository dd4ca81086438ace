// Two plug-in instances over one presets root and database, each with its own preset manager,
// browser controller and database connection: what one changes (saves, imports, deletes, bank
// renames, likes, preset renames, tags, playlists) shows in the other's open browser at its
// next tick, with its current row kept, and the instance that made the change does not
// refresh again for it.

#include "wrapperlib/src/Preset/PresetManager.h"

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetEditInfo.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/UserPresets/IPlaylistController.h"
#include "jucecorvelllib/src/UserPresets/TagsModel.h"

#include "tests/jucecorvelllib/PresetBrowser/BrowserControllerFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

/** The product's browser, counting the result lists it runs. */
class CountingBrowser : public PresetBrowserController
{
public:
    using PresetBrowserController::PresetBrowserController;
    // Counts before forwarding to the base, so the tests can compare the count around a tick and
    // tell whether that tick ran the list. The counter covers every run since construction, so a
    // test takes its value just before the step it measures.
    void UpdatePresetList(bool refilter, bool reselectCurrent) override
    {
        ++lists;
        PresetBrowserController::UpdatePresetList(refilter, reselectCurrent);
    }
    int lists = 0;
};

/** One plug-in instance: its controller, its preset manager and the browser it opened. */
struct Instance
{
    // Brings one instance to the state of an open browser. Both instances get the same root and
    // therefore the same db.db3, but each builds its own browser controller on it, which is what
    // lets one change the data behind the other's back.
    void Open(const fs::path& root)
    {
        manager.SetPresetFolder(root.string());
        auto owned = std::make_unique<CountingBrowser>((root / "db.db3").string(), &manager,
                                                       std::vector<std::string> { GetInstrumentDisplayName(82, false) });
        // The raw pointer is taken before ownership moves to the manager below; after the move the
        // unique_ptr is null and this is the only handle the tests have on the derived type and
        // its counter.
        browser = owned.get();
        browser->Init(false);
        // Falls back on instrument 82, the same one the browser was built for, when Init leaves
        // the instrument filter empty. A filter that Init did fill is kept.
        if (Model().instrumentKeys.empty())
            Model().instrumentKeys = { "82" };
        manager.SetPresetBrowserController(std::move(owned));
        browser->setBrowserComponent(&view);
        browser->SetBrowserShown(true);
        browser->UpdatePresetList(true, false);
        browser->GetTagsModel().LoadTags();
        // The tick that finds the database ready.
        browser->timerCallback(0);
    }

    // Dereferences the browser without a check, so it may be called only after Open.
    PresetBrowserModel& Model() { return *browser->GetModel(); }

    // Linear search that returns the first row of that name, or null. The pointer goes into the
    // model's result vector, so a later run of the list can leave it dangling; look the row up
    // again after a tick.
    const BrowserPresetRecord* Row(const std::string& name)
    {
        for (const BrowserPresetRecord& row : Model().results)
            if (row.mName == name)
                return &row;
        return nullptr;
    }
    std::int32_t RowIndex(const std::string& name)
    {
        const BrowserPresetRecord* row = Row(name);
        // The distance from the start of the vector is the index: a row found at data() + 3 gives
        // 3. An absent name gives -1.
        return row != nullptr ? static_cast<std::int32_t>(row - Model().results.data()) : -1;
    }
    // Reads the shared change counter from the database as text. A failed read is reported but
    // does not stop the test, and an empty value would then make the std::stoul of the callers
    // throw.
    std::string Counter()
    {
        std::string value;
        std::uint64_t time = 0;
        EXPECT_EQ(Model().GetStatus("UpdateCounter", value, time), 0);
        return value;
    }

    // Declared first because the manager is built from it. Members are destroyed in reverse order,
    // so the manager goes first, then the view, then the controller.
    KeystrandTest::BareControllerHolder controller;
    // The browser the manager owns goes before the view it is bound to.
    KeystrandTest::RecordingBrowserView view;
    Corvell::WrapperLib::PresetManager manager { controller.mController };
    // Not owned: null until Open, then valid for as long as the manager keeps the browser.
    CountingBrowser* browser = nullptr;
};

class PresetBrowserInstances : public KeystrandTest::BrowserControllerTest
{
protected:
    // The test thread becomes the JUCE message thread before any browser, view or timer code runs,
    // as JUCE expects such code to run there.
    void SetUp() override
    {
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
        BrowserControllerTest::SetUp();
        // The order of opening matters for the tick that follows. Without that tick, the first
        // instance would still have the second's population to follow, and the check that its own
        // change causes no extra list run would fail on the first case.
        mFirst.Open(mRoot);
        mSecond.Open(mRoot);
        // The second's population stepped the counter: the first has seen it once it ticked.
        mFirst.browser->timerCallback(0);
    }

    PresetData NewPreset(const std::string& bank, const std::string& name) const
    {
        return MakePreset({ bank, name, false });
    }

    Instance mFirst;
    Instance mSecond;
};

// The cases run in order on the same two instances and their effects add up: the bank rename looks
// for U Mine 0, which the delete before it spared, and the preset rename takes U Shared 1, which
// the tag case still needs under its old name.
TEST_F(PresetBrowserInstances, EachChangeInOneShowsInTheOthersResultsAfterOneTickWithItsCurrentRowKept)
{
    // The other instance's current row: a factory preset no case touches, listed after the
    // rows the cases add or remove.
    const std::string kept = "F Shared 2";
    // The kept row is identified by its path, not its index, because rows added or removed above
    // it shift the index.
    const std::string keptPath = PresetPath("Shared", kept, true).string();

    // The change is made in the first instance and the predicate is asked of the second. It has to
    // be false before the change and still false until the second ticks, so it must test something
    // that no earlier case has already brought about.
    struct Case
    {
        const char* change;
        std::function<void(Instance&)> make;
        std::function<bool(Instance&)> shown;
    };
    const Case cases[] = {
        { "a save",
          [&](Instance& one) { ASSERT_TRUE(one.manager.SavePreset(NewPreset("Mine", "A Saved"), 0, false)); },
          [](Instance& other) { return other.Row("A Saved") != nullptr; } },
        { "an import",
          [&](Instance& one) {
              ASSERT_EQ(one.manager.AddPresetsToDataBase({ NewPreset("Incoming", "A Imported") }, true).size(), 1u);
          },
          [](Instance& other) { return other.Row("A Imported") != nullptr; } },
        { "a delete of two presets",
          [](Instance& one) {
              // Both rows go in one call, which checks that the counter steps once for the whole
              // delete and not once for each preset.
              one.Model().selectedIndices = { one.RowIndex("U Mine 1"), one.RowIndex("U Mine 2") };
              one.browser->DeleteSelectedPresets();
              ASSERT_EQ(one.Row("U Mine 1"), nullptr);
          },
          [](Instance& other) { return other.Row("U Mine 1") == nullptr && other.Row("U Mine 2") == nullptr; } },
        { "a bank rename",
          [](Instance& one) { ASSERT_TRUE(one.browser->RenameBank("Mine", "Yours")); },
          [](Instance& other) {
              // The new bank name alone is not enough: the row's path must also exist on disk, so
              // a row that still pointed into the old bank folder would fail.
              const BrowserPresetRecord* row = other.Row("U Mine 0");
              return row != nullptr && row->mPackName == "Yours" && fs::exists(row->filePath);
          } },
        { "a like",
          [&](Instance& one) {
              const std::string key = one.Model().GetPresetKeyFromPath(PresetPath("Shared", "U Shared 0", false).string());
              ASSERT_TRUE(one.browser->SetFavorite(key, true, false, -1, true));
          },
          [](Instance& other) {
              const BrowserPresetRecord* row = other.Row("U Shared 0");
              return row != nullptr && row->mIsFavorite;
          } },
        { "a tag",
          [&](Instance& one) {
              // Edit mode is set before the load, and Blue is then found although shownInMenu is
              // false. The other instance's tags model is left out of edit mode, so there Blue
              // turns up only once a preset carries it.
              TagsModel& tags = one.browser->GetTagsModel();
              tags.editMode = true;
              tags.LoadTags();
              const auto blue = tags.FindTag("Blue");
              ASSERT_TRUE(blue.has_value());
              ASSERT_FALSE(tags.rows[*blue].shownInMenu);
              tags.AddPresetsToTag(tags.rows[*blue], { PresetPath("Shared", "U Shared 1", false).string() });
          },
          [](Instance& other) { return other.browser->GetTagsModel().FindTag("Blue").has_value(); } },
        { "a preset renamed",
          [&](Instance& one) {
              const std::string key = one.Model().GetPresetKeyFromPath(PresetPath("Shared", "U Shared 1", false).string());
              // The edit starts from the stored preset and changes the name alone. The key is text
              // in the model and a number here; std::stoll throws if the path lookup gave no
              // number.
              PresetEditInfo edit(std::stoll(key), one.Model().GetDatabase());
              edit.name = "U Shared renamed";
              ASSERT_TRUE(one.browser->ApplyPresetInfo(edit, key, false));
          },
          [](Instance& other) { return other.Row("U Shared renamed") != nullptr && other.Row("U Shared 1") == nullptr; } },
        { "a playlist",
          [](Instance& one) {
              std::string name = "Live";
              std::string error;
              ASSERT_TRUE(one.browser->GetPlaylistController()->CreatePlaylist(name, error, false, {})) << error;
          },
          [](Instance& other) {
              // Playlists are not part of the result rows, so this predicate reads the playlist
              // controller's own list.
              const auto& playlists = other.browser->GetPlaylistController()->mPlaylists;
              return std::any_of(playlists.begin(), playlists.end(),
                                 [](const PlaylistInfo& playlist) { return playlist.name == "Live"; });
          } },
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.change);
        // Looked up anew on each pass, since the tick of the previous case ran the list again.
        const BrowserPresetRecord* current = mSecond.Row(kept);
        ASSERT_NE(current, nullptr);
        mSecond.browser->SetCurrentRow(*current, current->filePath);
        ASSERT_EQ(mSecond.Model().currentPresetPath, keptPath);
        const std::int32_t keptBefore = mSecond.Model().currentIndex;
        const std::string counterBefore = mFirst.Counter();
        // If the change already showed here, seeing it after the tick would prove nothing.
        ASSERT_FALSE(c.shown(mSecond));

        // A failed ASSERT inside the lambda returns only from the lambda; this wrapper turns it
        // into the end of the test.
        ASSERT_NO_FATAL_FAILURE(c.make(mFirst));
        // One step of the counter for the whole change.
        EXPECT_EQ(std::stoul(mFirst.Counter()), std::stoul(counterBefore) + 1);
        // The instance that made it shows it already, and does not run its list again.
        const int firstLists = mFirst.browser->lists;
        mFirst.browser->timerCallback(0);
        EXPECT_EQ(mFirst.browser->lists, firstLists);

        const int secondLists = mSecond.browser->lists;
        // The second shares the database but not the loaded rows, so it must still show the old
        // state. This ties the update to the tick itself.
        EXPECT_FALSE(c.shown(mSecond)) << "before the tick";
        mSecond.browser->timerCallback(0);
        EXPECT_TRUE(c.shown(mSecond)) << "after one tick";
        EXPECT_EQ(mSecond.browser->lists, secondLists + 1);
        const std::int32_t keptAfter = mSecond.Model().currentIndex;
        // Has to stop the test on -1, because the cast to size_t below would turn it into a huge
        // index.
        ASSERT_GE(keptAfter, 0);
        EXPECT_EQ(mSecond.Model().results[static_cast<std::size_t>(keptAfter)].filePath, keptPath);
        EXPECT_EQ(mSecond.browser->GetCurrentPosition(), keptAfter);
        // The view is expected to hear of the row only when its index moved. A save listed above
        // it takes it from n to n + 1 and the delete of two takes it to n - 2, while a like leaves
        // it where it was.
        if (keptAfter != keptBefore)
        {
            ASSERT_FALSE(mSecond.view.counts.empty());
            EXPECT_EQ(mSecond.view.counts.back(), keptAfter) << "the list view shows the kept row";
        }
        // Followed once: the next tick has nothing to do.
        mSecond.browser->timerCallback(0);
        EXPECT_EQ(mSecond.browser->lists, secondLists + 1);
    }
}

TEST_F(PresetBrowserInstances, ACurrentRowDeletedInTheOtherInstanceIsNoLongerCurrent)
{
    // The row is made current in the second instance and deleted through the first, so the second
    // learns of the loss only from its tick. Both its model and its view must then hold -1, not
    // the index of a neighbour.
    const BrowserPresetRecord* current = mSecond.Row("U Mine 1");
    ASSERT_NE(current, nullptr);
    mSecond.browser->SetCurrentRow(*current, current->filePath);

    const std::string key = mFirst.Model().GetPresetKeyFromPath(PresetPath("Mine", "U Mine 1", false).string());
    ASSERT_TRUE(mFirst.browser->DeletePreset(key, PresetPath("Mine", "U Mine 1", false).string()));
    mSecond.browser->timerCallback(0);

    EXPECT_EQ(mSecond.Row("U Mine 1"), nullptr);
    EXPECT_EQ(mSecond.Model().currentIndex, -1);
    ASSERT_FALSE(mSecond.view.counts.empty());
    EXPECT_EQ(mSecond.view.counts.back(), -1);
}

// Two steps of the counter wait for the first instance here, one from the other's playlist and one
// from its own save. Taking the latest counter value as its own would hide the playlist for good.
TEST_F(PresetBrowserInstances, AChangeOfTheOtherInstanceJustBeforeOnesOwnIsStillFollowed)
{
    // The other's playlist, which this instance's own save does not read again.
    std::string name = "Live";
    std::string error;
    ASSERT_TRUE(mSecond.browser->GetPlaylistController()->CreatePlaylist(name, error, false, {})) << error;
    ASSERT_TRUE(mFirst.manager.SavePreset(NewPreset("Mine", "A Saved"), 0, false));
    // Holds a reference to the controller's vector, so each call of the lambda sees the current
    // content and the same check serves before and after the tick.
    const auto& playlists = mFirst.browser->GetPlaylistController()->mPlaylists;
    const auto listed = [&playlists] {
        return std::any_of(playlists.begin(), playlists.end(),
                           [](const PlaylistInfo& playlist) { return playlist.name == "Live"; });
    };
    ASSERT_FALSE(listed());

    // Taken after the save, so a list run caused by the save itself is not counted.
    const int lists = mFirst.browser->lists;
    mFirst.browser->timerCallback(0);
    EXPECT_TRUE(listed());
    EXPECT_EQ(mFirst.browser->lists, lists + 1);
    // The same holds the other way round: having made the playlist itself, the second still has to
    // follow the first's save.
    mSecond.browser->timerCallback(0);
    EXPECT_NE(mSecond.Row("A Saved"), nullptr);
}

} // namespace
