// The browse tree's list views, the tags and playlists lists the browse steps update, and the
// screen-reader announcements of the browse steps, the category buttons and the liked state.

#include "BrowserControllerFixture.h"

#include <algorithm>
#include <functional>

namespace
{
using namespace KeystrandTest;

/** A list view of the browser that records every call, in order, as short words. */
class RecordingNodeView : public IBrowseNodeView
{
public:
    // Without an owner the destructor does not unregister the view, so a test that uses this form
    // decides itself how long the controller may know it.
    RecordingNodeView() = default;
    /** Unregisters itself on destruction, as the editor's list views do. */
    explicit RecordingNodeView(PresetBrowserController* owner) : owner(owner) {}
    ~RecordingNodeView() override
    {
        // Null for views made with the default constructor; otherwise the controller is called
        // here, so it must still be alive when the view goes.
        if (owner != nullptr)
            owner->UnregisterBrowseNodeView(this);
    }

    // Answers from a flag the test sets by hand, so a view can play one in the middle of its
    // destruction while it is still there to record calls.
    bool IsBeingDestroyed() const override { return beingDestroyed; }
    // Both values get a word of their own, so a recorded list shows whether the content call fell
    // between the start and the end of the update.
    void SetUpdating(bool updating) override { calls.push_back(updating ? "updating" : "updated"); }
    void SetBrowseSelected(bool selected) override { calls.push_back(selected ? "selected" : "unselected"); }
    void RefreshContent() override { calls.push_back("content"); }
    void Repaint() override { calls.push_back("repaint"); }

    /** How many whole refreshes (updating, content, updated, repaint) were made. */
    int Refreshes() const { return static_cast<int>(std::count(calls.begin(), calls.end(), "content")); }

    PresetBrowserController* owner = nullptr;
    bool beingDestroyed = false;
    std::vector<std::string> calls;
};

// Counts the calls that carry no data and keeps the names passed to ShowTag, because the tests
// compare which tag was shown and not just how often.
class RecordingTagsView : public IBrowserTagsView
{
public:
    void ReloadRows() override { ++reloads; }
    void Repaint() override { ++repaints; }
    void ShowTag(const std::string& tagName) override { shownTags.push_back(tagName); }
    void PostRefresh() override { ++postedRefreshes; }
    int reloads = 0;
    int repaints = 0;
    int postedRefreshes = 0;
    std::vector<std::string> shownTags;
};

class RecordingPlaylistView : public IBrowserPlaylistView
{
public:
    void ClearSelection() override { ++clears; }
    void HighlightIndex(std::int32_t index) override { highlights.push_back(index); }
    int clears = 0;
    std::vector<std::int32_t> highlights;
};

class RecordingAnnouncer : public IScreenReaderAnnouncer
{
public:
    void Announce(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

// Looks at direct children only and gives null when none has the category, so a node further down,
// such as "Liked Sounds", has to be reached through its parent. The pointer is borrowed from the
// tree and is good only while that node exists.
const BrowseNode* RootChild(const BrowseNode& root, std::int32_t category)
{
    for (const auto& child : root.mChildren)
        if (child->mCategory == category)
            return child.get();
    return nullptr;
}

/** Every node of the tree, root first. */
std::vector<const BrowseNode*> AllNodes(const BrowseNode& root)
{
    // The vector is both the result and the queue of a breadth-first walk: nodes are appended at
    // the end while the loop below reads from the front.
    std::vector<const BrowseNode*> nodes { &root };
    // The index and the size are read again on each turn because push_back may move the vector's
    // storage, which would break an iterator. The inner loop walks a child list inside a node, not
    // inside this vector, so growth does not disturb it.
    for (size_t i = 0; i < nodes.size(); ++i)
        for (const auto& child : nodes[i]->mChildren)
            nodes.push_back(child.get());
    return nodes;
}

// Set-up order matters here: presets are written first, the controller is started over them, the
// type is changed in the database, and only then is the tree built. The recording views are left
// unregistered so that each test chooses when to bind them.
class PresetBrowserControllerViews : public BrowserControllerTest
{
protected:
    void SetUp() override
    {
        WritePresets({ { "Grand", "Piano One", false }, { "Grand", "Pad One", false } });
        BrowserControllerTest::SetUp();
        // A fatal assertion inside a helper returns from that helper only; this wrapper makes
        // SetUp stop as well, before the lines below use a controller that did not start.
        ASSERT_NO_FATAL_FAILURE(StartController());
        // Two types give the types node more than one entry.
        Db().Execute("UPDATE Preset_Id SET type_v2 = ? WHERE name LIKE 'P%'", { Model().GetOrAddType("Pad") });
        // The update above went straight to the database and not through the controller, so the
        // tree is built after it.
        mController->PollPendingTask();
        mController->BuildBrowseTree();
        // Bound after the start and the tree build, so nothing those steps might say ends up in
        // the recorded texts.
        mController->SetScreenReaderAnnouncer(&mAnnouncer);
        SetAccessibilityAnnouncementsEnabled(true);
    }
    // The switch is set through a free function and belongs to no fixture object, so it is turned
    // off here to keep it from carrying over into the next test.
    void TearDown() override { SetAccessibilityAnnouncementsEnabled(false); }

    // SetUp has already built the tree when this runs, so registering has to reach nodes that
    // exist and not just those of a later build.
    void RegisterViews()
    {
        mController->RegisterBrowseNodeView(SearchFilters::kTypes, &mTypesView);
        mController->RegisterBrowseNodeView(SearchFilters::kSoundBanks, &mBanksView);
        mController->RegisterBrowseNodeView(SearchFilters::kCharacteristics, &mCharacteristicsView);
        mController->RegisterBrowseNodeView(SearchFilters::kLikedSounds, &mLikedView);
    }
    // Called after the steps that bring a test to its starting point, so the expectations see the
    // calls of the step under test alone.
    void ClearCalls()
    {
        for (RecordingNodeView* view : { &mTypesView, &mBanksView, &mCharacteristicsView, &mLikedView })
            view->calls.clear();
        mAnnouncer.texts.clear();
    }

    RecordingNodeView mTypesView;
    RecordingNodeView mBanksView;
    RecordingNodeView mCharacteristicsView;
    RecordingNodeView mLikedView;
    RecordingAnnouncer mAnnouncer;
};

TEST_F(PresetBrowserControllerViews, RegisteredViewsReachTheNodesOfTheirCategoryAndSurviveARebuild)
{
    RegisterViews();
    // A tag has no list view of its own: the registration is ignored.
    RecordingNodeView tagView;
    mController->RegisterBrowseNodeView(SearchFilters::kTag, &tagView);

    // The first pass checks the nodes that were there when the views were registered; the second
    // checks the nodes after the rebuild at the end of the first.
    for (int pass = 0; pass < 2; ++pass)
    {
        const BrowseNode& root = mController->GetBrowseRoot();
        const BrowseNode* types = RootChild(root, SearchFilters::kTypes);
        // Fatal, because the next lines dereference the pointer.
        ASSERT_NE(types, nullptr);
        EXPECT_EQ(types->mView, &mTypesView);
        // The subtypes level lists its entries in the types view; the presets below have none.
        ASSERT_EQ(types->mChildren.size(), 1u);
        EXPECT_EQ(types->mChildren[0]->mView, &mTypesView);
        EXPECT_EQ(types->mChildren[0]->mChildren[0]->mView, nullptr);
        EXPECT_EQ(RootChild(root, SearchFilters::kSoundBanks)->mView, &mBanksView);
        EXPECT_EQ(RootChild(root, SearchFilters::kCharacteristics)->mView, &mCharacteristicsView);
        const BrowseNode* favourites = RootChild(root, SearchFilters::kFavorites);
        EXPECT_EQ(favourites->mView, nullptr);
        // The view registered for liked sounds sits on the first child of the favourites node,
        // while the favourites node itself has none.
        EXPECT_EQ(favourites->mChildren[0]->mView, &mLikedView);
        // The whole tree is searched, so a tag view that was attached to some unexpected node
        // would be found too.
        for (const BrowseNode* node : AllNodes(root))
            EXPECT_NE(node->mView, &tagView) << node->mName;
        // The pointers taken in this pass belong to the tree as it was before this call, which is
        // why the next pass fetches the root and its children again.
        mController->BuildBrowseTree();
    }
}

TEST_F(PresetBrowserControllerViews, RefreshingANodeMarksItsViewUpdatingAroundTheLayout)
{
    RegisterViews();
    // This node is not part of the browse tree: the refresh needs nothing from it but its view
    // pointer.
    BrowseNode probe;
    probe.mView = &mTypesView;
    mController->RefreshNodeView(probe);
    EXPECT_EQ(mTypesView.calls, (std::vector<std::string> { "updating", "content", "updated", "repaint" }));

    mTypesView.calls.clear();
    // The same node and view are used again with just the flag changed, so the empty list can only
    // come from the flag.
    mTypesView.beingDestroyed = true;
    mController->RefreshNodeView(probe);
    EXPECT_TRUE(mTypesView.calls.empty());
}

TEST_F(PresetBrowserControllerViews, SteppingInsideANodeRefreshesThatNodeAndItsNextLevelOnly)
{
    RegisterViews();
    mController->SetCurrentFilterCategory(SearchFilters::kTypes);
    // Entering the category makes refreshes of its own; they are dropped here so that the nine
    // calls expected below belong to the single step.
    ClearCalls();

    mController->BrowseFilter({ 1, 0.0f });
    // The types node itself, then its subtypes level as the selected view (the same list).
    EXPECT_EQ(mTypesView.calls, (std::vector<std::string> { "updating", "content", "updated", "repaint", "selected",
                                                             "updating", "content", "updated", "repaint" }));
    EXPECT_TRUE(mBanksView.calls.empty());
    EXPECT_TRUE(mCharacteristicsView.calls.empty());
    EXPECT_TRUE(mLikedView.calls.empty());
}

TEST_F(PresetBrowserControllerViews, GoingBackToTheRootRefreshesEachChildViewAsSelectedOrNot)
{
    RegisterViews();
    mController->SetCurrentFilterCategory(SearchFilters::kSoundBanks);
    ClearCalls();

    mController->BrowseBack(false);
    const BrowseNode* current = mController->GetCurrentBrowseNode();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->mName, "Instruments");
    // The root is passed once with its position kept, then once with no position, then the
    // first level is entered: the banks node was at the position the first time only.
    EXPECT_EQ(std::count(mBanksView.calls.begin(), mBanksView.calls.end(), "selected"), 1);
    EXPECT_EQ(std::count(mBanksView.calls.begin(), mBanksView.calls.end(), "unselected"), 1);
    for (const RecordingNodeView* view : { &mTypesView, &mCharacteristicsView })
    {
        EXPECT_EQ(std::count(view->calls.begin(), view->calls.end(), "selected"), 0);
        // One refresh for each of the two passes over the root, both times as an unselected entry.
        EXPECT_EQ(view->Refreshes(), 2);
    }
    // "Liked Sounds" lies below the favourites node, not at the root.
    EXPECT_TRUE(mLikedView.calls.empty());
}

TEST_F(PresetBrowserControllerViews, AViewDestroyedWhileRegisteredIsForgottenByEveryNode)
{
    auto view = std::make_unique<RecordingNodeView>(mController.get());
    // Kept for comparing addresses only; after the reset below it must not be dereferenced.
    const RecordingNodeView* gone = view.get();
    mController->RegisterBrowseNodeView(SearchFilters::kTypes, view.get());
    mController->BuildBrowseTree();
    // Shows that the view really was attached after the rebuild; without this the searches below
    // would pass even if registration did nothing.
    ASSERT_EQ(RootChild(mController->GetBrowseRoot(), SearchFilters::kTypes)->mView, gone);
    view.reset();

    for (const BrowseNode* node : AllNodes(mController->GetBrowseRoot()))
        EXPECT_NE(node->mView, gone) << node->mName;
    // A rebuild does not bring it back.
    mController->BuildBrowseTree();
    for (const BrowseNode* node : AllNodes(mController->GetBrowseRoot()))
        EXPECT_NE(node->mView, gone) << node->mName;
    // These steps have no expectation of their own: they walk the paths that refresh the types
    // list, where a pointer to the destroyed view left in a node would be called.
    mController->SetCurrentFilterCategory(SearchFilters::kTypes);
    mController->BrowseFilter({ 1, 0.0f });
}

TEST_F(PresetBrowserControllerViews, AViewBeingDestroyedIsNeverCalled)
{
    RegisterViews();
    mTypesView.beingDestroyed = true;
    mController->SetCurrentFilterCategory(SearchFilters::kTypes);
    mController->BrowseFilter({ 1, 0.0f });
    mController->BrowseBack(true);
    EXPECT_TRUE(mTypesView.calls.empty());
    // The banks view did get calls, so the steps did refresh lists and the silence of the types
    // view comes from its flag.
    EXPECT_FALSE(mBanksView.calls.empty());
}

TEST_F(PresetBrowserControllerViews, BrowseStepsReloadTheTagsAndClearThePlaylistSelection)
{
    RecordingTagsView tags;
    RecordingPlaylistView playlists;
    mController->SetTagsView(&tags);
    mController->SetPlaylistView(&playlists);

    mController->SetCurrentFilterCategory(SearchFilters::kFavorites);
    EXPECT_GT(tags.reloads, 0);
    // The number of reloads a step makes is left open, but each reload must come with a repaint,
    // so the two counts have to agree.
    EXPECT_EQ(tags.reloads, tags.repaints);
    EXPECT_GT(playlists.clears, 0);
    // At "Liked Sounds" no tag is shown.
    EXPECT_TRUE(tags.shownTags.empty());

    // The next entry is the first menu tag: the tags list shows it by its tag name.
    const BrowseNode* favourites = mController->GetCurrentBrowseNode();
    // Entry 0 is "Liked Sounds" and entry 1 is read next, so at least two are needed.
    ASSERT_GE(favourites->mChildren.size(), 2u);
    const std::string displayName = favourites->mChildren[1]->mName;
    mController->BrowseFilter({ 1, 0.0f });
    ASSERT_EQ(tags.shownTags.size(), 1u);
    // The node carries the display name while the tags list is told the tag name, so the expected
    // value is translated through the model.
    EXPECT_EQ(tags.shownTags[0], Model().GetTagNameFromDisplayName(displayName));
    EXPECT_TRUE(playlists.highlights.empty());

    // Entering the tag posts a refresh of the tags list.
    mController->ValidateFilter();
    EXPECT_EQ(tags.postedRefreshes, 1);

    // Unbound views are no longer called.
    mController->SetTagsView(nullptr);
    mController->SetPlaylistView(nullptr);
    // Read after both views are unbound, so the comparison covers the calls of StartBrowsing
    // alone.
    const int reloads = tags.reloads;
    mController->StartBrowsing();
    EXPECT_EQ(tags.reloads, reloads);
}

TEST_F(PresetBrowserControllerViews, StartingToBrowseClearsThePlaylistSelection)
{
    RecordingPlaylistView playlists;
    mController->SetPlaylistView(&playlists);
    // Browsing starts here from the state SetUp leaves, with no category entered first, so the
    // clearing cannot come from a category step.
    mController->StartBrowsing();
    EXPECT_GT(playlists.clears, 0);
}

// Each announced browse step with the texts it says; with the switch off nothing is said.
struct AnnouncementCase
{
    const char* name;
    // Runs the steps and returns the texts they should have said, often built from the display a
    // step returned. It takes the base fixture because the announcements fixture is defined
    // further down; cases that need that one cast back to it, which holds as long as the caller
    // passes such an object.
    std::function<std::vector<std::string>(PresetBrowserController&, PresetBrowserControllerViews&)> run;
};

class PresetBrowserControllerAnnouncements : public PresetBrowserControllerViews,
                                             public ::testing::WithParamInterface<bool>
{
public:
    // The case functions are free lambdas and cannot reach the protected members, so what they
    // need is offered through public methods.
    PresetBrowserController& Controller() { return *mController; }
    std::string KeyOfPreset(const std::string& bank, const std::string& name, bool factory)
    {
        return KeyOf(PresetPath(bank, name, factory));
    }
    // Empties the recorded texts only. The header the controller said last is remembered on its
    // side and still decides whether the next text repeats it.
    void Forget() { mAnnouncer.texts.clear(); }
};

std::string Browsing(const BrowseDisplay& display)
{
    return "Browsing " + display.mCategory + ", " + display.mValue;
}

const std::vector<AnnouncementCase>& AnnouncementCases()
{
    using Fixture = PresetBrowserControllerAnnouncements;
    // Built once and shared by the runs with the switch on and off; the functions capture nothing,
    // so no fixture or controller of an earlier run is held.
    static const std::vector<AnnouncementCase> cases = {
        { "category entry",
          [](PresetBrowserController& c, PresetBrowserControllerViews&) {
              c.SetCurrentFilterCategory(SearchFilters::kTypes);
              return std::vector<std::string> { Browsing(c.GetBrowseDisplay()) };
          } },
        { "start browsing",
          [](PresetBrowserController& c, PresetBrowserControllerViews&) {
              const BrowseDisplay display = c.StartBrowsing();
              return std::vector<std::string> { Browsing(display) };
          } },
        { "encoder steps at one node say the header once",
          [](PresetBrowserController& c, PresetBrowserControllerViews& f) {
              c.SetCurrentFilterCategory(SearchFilters::kFavorites);
              static_cast<Fixture&>(f).Forget();
              const BrowseDisplay first = c.BrowseFilter({ 1, 0.0f });
              const BrowseDisplay second = c.BrowseFilter({ -1, 0.0f });
              // Both steps stay at the same node: the first text carries the header, the second
              // just the new value.
              return std::vector<std::string> { "Browsing My Favorites, " + first.mValue, second.mValue };
          } },
        { "the same header twice",
          [](PresetBrowserController& c, PresetBrowserControllerViews& f) {
              c.SetCurrentFilterCategory(SearchFilters::kTypes);
              static_cast<Fixture&>(f).Forget();
              // The first call says the header and value, the second leaves out the unchanged
              // "Types" and says "Keys", and the third has a new header and says it in full.
              c.AnnounceBrowsing({ "Types", "Pad", {}, false });
              c.AnnounceBrowsing({ "Types", "Keys", {}, false });
              c.AnnounceBrowsing({ "Sound Banks", "Grand", {}, false });
              return std::vector<std::string> { "Browsing Types, Pad", "Keys", "Browsing Sound Banks, Grand" };
          } },
        { "a node of presets says their number",
          [](PresetBrowserController& c, PresetBrowserControllerViews& f) {
              c.SetCurrentFilterCategory(SearchFilters::kFavorites);
              c.ValidateFilter(); // "Liked Sounds"
              static_cast<Fixture&>(f).Forget();
              // The expected number is taken from the result list, so the case does not depend on
              // how many presets the fixture wrote.
              const std::size_t rows = c.GetModel()->results.size();
              c.AnnounceBrowsing({ "Liked Sounds", "", {}, false });
              return std::vector<std::string> { "Browsing Liked Sounds, " + std::to_string(rows) + "presets, " };
          } },
        { "instrument category buttons",
          [](PresetBrowserController& c, PresetBrowserControllerViews&) {
              // The first argument is the button lit before and the second the one pressed: 0 to 4
              // selects Pad, 4 to 8 selects Keys, and 8 on 8 clears the selection.
              c.SelectInstrumentCategory(0, 4);
              c.SelectInstrumentCategory(4, 8);
              // The lit button again clears the selection: nothing to say.
              c.SelectInstrumentCategory(8, 8);
              return std::vector<std::string> { "Select Pad", "Select Keys" };
          } },
        { "liked state",
          [](PresetBrowserController& c, PresetBrowserControllerViews& f) {
              const std::string key = static_cast<Fixture&>(f).KeyOfPreset("Mine", "U Mine 1", false);
              c.SetFavorite(key, true, false, -1, true);
              c.SetFavorite(key, false, false, -1, true);
              return std::vector<std::string> { "U Mine 1 : Liked", "U Mine 1 : Unliked" };
          } },
    };
    return cases;
}

TEST_P(PresetBrowserControllerAnnouncements, EachStepSaysItsTextOnlyWhenTheSwitchIsOn)
{
    const bool enabled = GetParam();
    for (const AnnouncementCase& entry : AnnouncementCases())
    {
        SCOPED_TRACE(entry.name);
        // One controller runs all the cases in turn, so the tree, the browsing state and the
        // filters are put back before each.
        mController->BuildBrowseTree();
        mController->StopBrowsing(false);
        mController->ClearAllFilters(true);
        SetAccessibilityAnnouncementsEnabled(enabled);
        // Each case starts with nothing said before, so no header is left out.
        mController->AnnounceBrowsing({ "-", "", {}, false });
        // Drops the text of the "-" header itself, while the controller goes on remembering "-" as
        // the last header, which no case uses.
        Forget();
        const std::vector<std::string> expected = entry.run(*mController, *this);
        // With the switch off the case still runs all its steps and builds its list, so an empty
        // record shows that the switch held the texts back.
        EXPECT_EQ(mAnnouncer.texts, enabled ? expected : std::vector<std::string> {});
    }
}

INSTANTIATE_TEST_SUITE_P(Switch, PresetBrowserControllerAnnouncements, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

} // namespace
