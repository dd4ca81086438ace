// The toolbar's column browser over a real preset database: the folders it builds (All,
// Filter, types or subtypes), the instrument it lists, the entry it opens first, and what a
// click on a preset does to the controller's filters and current preset.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/PresetBrowser/BrowserControllerFixture.h"
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestMessagePopup.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/files/MCBToolbarBrowser.h"
#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/BrowserToolbarPreset.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;
using Strings = std::vector<std::string>;

/** A controller that runs a hook after every rerun of the preset list. */
class HookedController : public PresetBrowserController
{
public:
    using PresetBrowserController::PresetBrowserController;
    // The base call comes first, so the hook sees the finished list. It runs synchronously inside
    // the caller's update, before UpdatePresetList returns, which lets a test change things in the
    // middle of a click.
    void UpdatePresetList(bool refilter, bool reselectCurrent) override
    {
        PresetBrowserController::UpdatePresetList(refilter, reselectCurrent);
        ++mUpdates;
        if (mAfterUpdate)
            mAfterUpdate();
    }
    // Null until a test sets mToolbar. The pointer is borrowed, so a test that sets it has to
    // clear it before its toolbar goes away.
    BrowserToolbarPreset* GetToolbar() override { return mToolbar; }
    std::function<void()> mAfterUpdate;
    int mUpdates = 0;
    BrowserToolbarPreset* mToolbar = nullptr;
};

// Adds a preset manager to the test builder, so that widgets built from XML can reach the
// fixture's manager through GetPresetManager. The manager is borrowed and must outlive the
// builder.
class PresetViewBuilder : public ModelBuilder<BasicUIBuilder>
{
public:
    PresetViewBuilder(SmartComponent* root, TestParameterModel& model, IPresetManager* presets)
        : ModelBuilder<BasicUIBuilder>(root, model), mPresets(presets)
    {
    }
    IPresetManager* GetPresetManager() override { return mPresets; }
    IPresetManager* mPresets;
};

// One preset file for SetUp to write. The factory flag goes into both the record and the choice of
// path, so the two agree.
struct TypedPreset
{
    std::string bank;
    std::string name;
    std::string type;
    std::string subtype;
    bool factory;
};

/** Factory bank "Grand": Concert and Upright One (Piano), Wheels and Combo (Organ); user bank
    "Mine": My Grand (Piano, Acoustic Grand). */
class MCBToolbarBrowserTest : public BrowserControllerTest
{
protected:
    // The files are written before the controller is created and initialised, because its database
    // is built from what is on disk. The current preset is set last; browsers built afterwards
    // take their instrument and first entry from it.
    void SetUp() override
    {
        const std::vector<TypedPreset> presets {
            {"Grand", "Concert", "Piano", "Acoustic Grand", true},
            {"Grand", "Upright One", "Piano", "Acoustic Upright", true},
            {"Grand", "Wheels", "Organ", "Tonewheel Organ", true},
            {"Grand", "Combo", "Organ", "Combo Organ", true},
            {"Mine", "My Grand", "Piano", "Acoustic Grand", false},
        };
        for (const TypedPreset& typed : presets)
        {
            PresetData preset = MakePreset({typed.bank, typed.name, typed.factory});
            preset.mId.mType = typed.type;
            // Both type fields get the same value, so the record reads alike through either.
            preset.mId.mLegacyType = typed.type;
            preset.mId.mSubtype = typed.subtype;
            const fs::path path = PresetPath(typed.bank, typed.name, typed.factory);
            fs::create_directories(path.parent_path());
            ASSERT_TRUE(PresetData::WritePresetFile(path.string(), preset)) << path;
        }
        auto controller = std::make_unique<HookedController>(
            (mRoot / "db.db3").string(), &mManager, std::vector<std::string> {GetInstrumentDisplayName(82, false)});
        // The lines below dereference the model, so a missing one has to end the setup here.
        ASSERT_NE(controller->GetModel(), nullptr);
        controller->Init(false);
        // Fills in an instrument when Init leaves none, using the same key, 82, that the
        // controller was created with and that the current preset carries.
        if (controller->GetModel()->instrumentKeys.empty())
            controller->GetModel()->instrumentKeys = {"82"};
        controller->setBrowserComponent(&mView);
        controller->UpdatePresetList(true, false);
        // The raw pointer is taken before the move. It stays valid as long as the manager keeps
        // the controller.
        mHooked = controller.get();
        mManager.SetPresetBrowserController(std::move(controller));
        mManager.current.mId = PresetDataId("Grand", "Wheels", "Organ");
        mManager.current.mId.mInstrumentKey = 82;
    }

    // Builds a fresh view and returns the result, so that a test can examine a failure. The
    // attributes are pasted unchanged into the browser element and need their own quotes, as in
    // show-subtypes-for-types="Piano;Strings".
    ViewBuildResult TryBuild(const std::string& attributes)
    {
        // The builder holds a pointer to the old root, so it goes before the root is replaced.
        mBuilder.reset();
        mViewRoot = std::make_unique<ViewComp>("View");
        mViewRoot->setSize(400, 300);
        mBuilder = std::make_unique<PresetViewBuilder>(mViewRoot.get(), mModel, &mManager);
        mBuilder->GetShared().RegisterComponent("MessagePopup", &mPopup);
        const fs::path path = mRoot / "view.xml";
        // The stream is a temporary that closes at the end of this statement, so the XML is
        // completely written before TryBuildUI reads it.
        std::ofstream(path) << "<rootnode><components><MCBToolbarPresetBrowser title=\"Presets\" x=\"0\" y=\"0\" "
                               "w=\"300\" h=\"200\" close-on-click=\"0\" " << attributes << ">"
                               "<MCBBrowsertextitem title=\"Row\" list-names=\"Folders;Names\" x=\"0\" y=\"0\" w=\"150\" h=\"20\"/>"
                               "<MCBBrowserlistcontainer title=\"Folders\" x=\"0\" y=\"0\" w=\"150\" h=\"200\"/>"
                               "<MCBBrowserlistcontainer title=\"Names\" x=\"150\" y=\"0\" w=\"150\" h=\"200\"/>"
                               "</MCBToolbarPresetBrowser></components></rootnode>";
        return TryBuildUI(*mBuilder, path.string());
    }

    // Throws when the build fails, so callers need no check. The next Build or TryBuild replaces
    // the view, so the returned reference should not be used after that.
    MCBToolbarBrowser& Build(const std::string& attributes = {})
    {
        const ViewBuildResult built = TryBuild(attributes);
        if (built.Failed())
            throw std::runtime_error(built.mError);
        return FindBuilt<MCBToolbarBrowser>(*mBuilder, "Presets");
    }

    /** "Folder: name, name" per top-level folder. */
    static Strings Shape(const MCBToolbarBrowser& browser)
    {
        Strings shape;
        for (const auto& folder : browser.GetRoot()->GetChildren())
        {
            // Names are joined by spaces without commas: the Organ folder gives "Organ: Combo
            // Wheels", and an empty folder would give just its name and a colon.
            std::string line = folder->GetName() + ":";
            for (const auto& item : folder->GetChildren())
                line += " " + item->GetName();
            shape.push_back(line);
        }
        return shape;
    }

    // The folder is part of the lookup because a preset has a separate node in each folder that
    // lists it: Wheels is under both All and Organ. Returns null when there is no match; the tree
    // keeps ownership.
    TreeNode* Item(const MCBToolbarBrowser& browser, const std::string& folder, const std::string& name)
    {
        for (const auto& top : browser.GetRoot()->GetChildren())
            if (top->GetName() == folder)
                for (const auto& item : top->GetChildren())
                    if (item->GetName() == name)
                        return item.get();
        return nullptr;
    }

    // Needs a controller in the manager, so it can't be used once a test has removed it.
    PresetBrowserController& Controller() { return *mManager.FindPresetBrowserController(); }

    // Declared before the components below, so JUCE is up before they are created and shuts down
    // after they are destroyed.
    juce::ScopedJuceInitialiser_GUI mJuce;
    FeatureParameterModel mModel;
    TestMessagePopup mPopup;
    std::unique_ptr<ViewComp> mViewRoot;
    // Declared after mViewRoot and therefore destroyed before it, the same order TryBuild follows.
    std::unique_ptr<PresetViewBuilder> mBuilder;
    // Borrowed from the manager, which owns the controller.
    HookedController* mHooked = nullptr;
};

TEST_F(MCBToolbarBrowserTest, FoldersListAllThenTypesOrTheSubtypesOfListedTypes)
{
    MCBToolbarBrowser& plain = Build();
    EXPECT_EQ(Shape(plain), (Strings {"All: Combo Concert My Grand Upright One Wheels", "Organ: Combo Wheels",
                                      "Piano: Concert My Grand Upright One"}));
    // Child 1 is Organ and its child 0 is Combo, a preset directly below a top-level folder.
    EXPECT_EQ(plain.GetRoot()->GetChildren()[1]->GetChildren()[0]->mLevel, 1);
    // Piano's subtypes replace it, before the other types; empty subtype folders are left out.
    MCBToolbarBrowser& subtypes = Build("show-subtypes-for-types=\"Piano;Strings\"");
    // Strings stays in the parsed list although no preset has that type; it just yields no folder.
    EXPECT_EQ(subtypes.GetSubtypeTypes(), (Strings {"Piano", "Strings"}));
    EXPECT_EQ(Shape(subtypes), (Strings {"All: Combo Concert My Grand Upright One Wheels",
                                         "Acoustic Grand: Concert My Grand", "Acoustic Upright: Upright One",
                                         "Organ: Combo Wheels"}));
    EXPECT_EQ(dynamic_cast<PresetTreeNode*>(Item(subtypes, "All", "Combo"))->mPreset->mName, "Combo");
    // The path joins folder and preset names with no separator.
    EXPECT_EQ(Item(subtypes, "All", "Combo")->GetPath(), "AllCombo");

    // Active filters add the Filter folder with the controller's results.
    Controller().SetSearchText("Grand");
    // The list runs again before the build, because the Filter folder is made from the
    // controller's results.
    Controller().UpdatePresetList(true, false);
    MCBToolbarBrowser& filtered = Build();
    ASSERT_GE(filtered.GetRoot()->GetChildren().size(), 2u);
    // Concert is in bank Grand and has the subtype Acoustic Grand, yet only My Grand is listed:
    // the text is matched against the preset's name here.
    EXPECT_EQ(Shape(filtered)[1], "Filter: My Grand");
}

TEST(MCBToolbarBrowserListTest, TheSubtypeListKeepsEmptyPartsButATrailingSeparator)
{
    EXPECT_EQ(MCBToolbarBrowser::SplitTypeList(""), Strings {});
    EXPECT_EQ(MCBToolbarBrowser::SplitTypeList("Piano"), (Strings {"Piano"}));
    // The gap between the two separators counts as a part, but nothing is added after the last
    // one: three parts, not four.
    EXPECT_EQ(MCBToolbarBrowser::SplitTypeList("a;;b;"), (Strings {"a", "", "b"}));
    EXPECT_EQ(MCBToolbarBrowser::SplitTypeList(";a"), (Strings {"", "a"}));
}

TEST_F(MCBToolbarBrowserTest, TheCurrentPresetChoosesInstrumentModeAndFirstEntry)
{
    // The key, child keys and part are the input; instrument and mode are what the browser should
    // report.
    struct InstrumentCase
    {
        std::uint32_t key;
        std::vector<std::uint32_t> children;
        std::int32_t part;
        std::int32_t instrument;
        std::int32_t mode;
    };
    // Part 0 means the preset itself and parts count from 1, so part 2 of {82, 26} is 26. Part 3
    // of {82} is past the end and falls back to the preset's own key, 50. Key 0 gives 102. Mode is
    // 1 for instrument 26 and 2 for the others here.
    const std::vector<InstrumentCase> cases {
        {82, {}, 0, 82, 2},
        {26, {}, 0, 26, 1},
        {0, {}, 0, 102, 2},
        {1, {82, 26}, 2, 26, 1},
        {60, {82, 26}, 1, 82, 2},
        {50, {82}, 3, 50, 2},
    };
    for (const InstrumentCase& c : cases)
    {
        mManager.current.mId.mInstrumentKey = c.key;
        // Children are appended below, so those of the previous case have to go first.
        mManager.current.mChildren.clear();
        for (std::uint32_t child : c.children)
        {
            PresetDataId id;
            id.mInstrumentKey = child;
            mManager.current.mChildren.push_back(id);
        }
        mManager.SetCurrentPart(c.part);
        MCBToolbarBrowser& browser = Build();
        EXPECT_EQ(browser.GetInstrumentKey(), c.instrument) << c.key << " part " << c.part;
        EXPECT_EQ(browser.GetPresetMode(), c.mode) << c.key;
    }
    // The last case left key 50, one child and part 3; the checks below need the state from SetUp.
    mManager.current.mId.mInstrumentKey = 82;
    mManager.current.mChildren.clear();
    mManager.SetCurrentPart(0);

    MCBToolbarBrowser& browser = Build();
    // Comparing node pointers tells the Wheels under All from the one under Organ, which a name
    // could not.
    EXPECT_EQ(browser.GetCurrentNode(), Item(browser, "All", "Wheels")) << "plain: found under All";
    EXPECT_EQ(browser.GetCurrentFolderName(), "All");
    Controller().GetFilterLists().types.SetSelectedNames({"Organ"}, false);
    MCBToolbarBrowser& typed = Build();
    EXPECT_EQ(typed.GetCurrentNode(), Item(typed, "Organ", "Wheels")) << "one type chosen: its folder";
    EXPECT_EQ(typed.GetCurrentFolderName(), "Organ");
    // No preset has this name, so the browser falls back to the first leaf of its tree.
    mManager.current.mId.mName = "Gone";
    MCBToolbarBrowser& missing = Build();
    EXPECT_EQ(missing.GetCurrentNode(), missing.GetRoot()->FindFirstLeaf());
}

TEST_F(MCBToolbarBrowserTest, OpeningAPresetInATypeFolderFiltersByItsTypeAndMakesItCurrent)
{
    MCBToolbarBrowser& browser = Build();
    GetSlotOf<void()>(browser, "OpenBrowser")();
    MCBBrowserListContainer& folders = *browser.GetLists()[0];
    MCBBrowserListContainer& names = *browser.GetLists()[1];
    // Row 2 is the Piano folder; its second row is My Grand.
    browser.ItemClickedAt(0, 2);
    // Clicking a folder preselects it and fills the second list. The next click's row number makes
    // sense only if this is Piano.
    ASSERT_EQ(browser.GetPreSelectedNode()->GetName(), "Piano");
    EXPECT_EQ(names.GetItemCount(), 3);
    // Counted after the folder click, so the difference below belongs to the preset click alone.
    const int updates = mHooked->mUpdates;
    browser.ItemClickedAt(1, 1);
    EXPECT_EQ(browser.GetCurrentNode()->GetName(), "My Grand");
    EXPECT_EQ(Controller().GetFilterLists().types.GetSelectedNames(), (Strings {"Piano"}));
    EXPECT_EQ(mHooked->mUpdates, updates + 1) << "the list runs again";
    EXPECT_EQ(browser.GetCurrentFolderName(), "Piano");
    // A reference, so the checks after the second preset click see the model's new values.
    const PresetBrowserModel& model = *Controller().GetModel();
    EXPECT_EQ(model.currentPresetId.mName, "My Grand");
    EXPECT_EQ(model.currentPresetPath, Controller().GetPresetFilePath(model.currentPresetId, true));
    EXPECT_FALSE(model.currentPresetPath.empty());
    // The preset is identified by id and path; no list index goes with it.
    EXPECT_EQ(model.currentIndex, -1);
    EXPECT_EQ(folders.GetSelectedRow(), 2) << "the folder on the way looks selected";

    // Under All while a search text is set: the filters and the text are cleared.
    Controller().SetSearchText("Wheel");
    browser.ItemClickedAt(0, 0);
    // Rows count from 0: Combo, Concert, My Grand, Upright One, Wheels.
    browser.ItemClickedAt(1, 4);
    EXPECT_EQ(browser.GetCurrentNode()->GetName(), "Wheels");
    EXPECT_EQ(model.browsingState.searchText, "");
    EXPECT_TRUE(Controller().GetFilterLists().types.GetSelectedNames().empty());
    EXPECT_EQ(model.currentPresetId.mName, "Wheels");
    EXPECT_EQ(browser.GetCurrentFolderName(), "All");
}

TEST_F(MCBToolbarBrowserTest, OpeningAPresetHandsItToTheToolbarsDelayedLoad)
{
    BrowserToolbarPreset toolbar("ToolbarPreset", &mManager, false, 0, 0);
    mHooked->mToolbar = &toolbar;
    MCBToolbarBrowser& browser = Build();
    GetSlotOf<void()>(browser, "OpenBrowser")();
    browser.ItemClickedAt(0, 2);
    browser.ItemClickedAt(1, 1);
    const PresetBrowserModel& model = *Controller().GetModel();
    ASSERT_EQ(model.currentPresetId.mName, "My Grand");
    EXPECT_EQ(toolbar.GetSelectedPresetPath(), model.currentPresetPath);
    EXPECT_TRUE(toolbar.isTimerRunning(BrowserToolbarPreset::kReloadTimer)) << "the load waits for the clicks to stop";
    // Stops the pending load, which these checks don't need to run.
    toolbar.stopTimer(BrowserToolbarPreset::kReloadTimer);
    // The toolbar is a local, so the controller must let go of it before the test returns.
    mHooked->mToolbar = nullptr;
}

TEST_F(MCBToolbarBrowserTest, AClickKeepsItsOwnCopyOfTheRecordWhileTheListRunsAgain)
{
    MCBToolbarBrowser& browser = Build();
    GetSlotOf<void()>(browser, "OpenBrowser")();
    // Rerunning the list rebuilds the tree here, which frees every record the items point at.
    mHooked->mAfterUpdate = [&browser] { browser.CreateDataTree(); };
    browser.ItemClickedAt(0, 1);
    ASSERT_EQ(browser.GetPreSelectedNode()->GetName(), "Organ");
    browser.ItemClickedAt(1, 0);
    // The hook captures the local browser by reference and must not run after this test is done
    // with it.
    mHooked->mAfterUpdate = nullptr;
    const PresetBrowserModel& model = *Controller().GetModel();
    EXPECT_EQ(model.currentPresetId.mName, "Combo");
    // By now the clicked record has been freed by the hook, so the name and type must come from
    // the copy.
    EXPECT_EQ(model.currentPresetId.mType, "Organ");
    EXPECT_EQ(Controller().GetFilterLists().types.GetSelectedNames(), (Strings {"Organ"}));
}

TEST_F(MCBToolbarBrowserTest, WithoutTheControllerABuildFailsAndAClickIsLoggedAndIgnored)
{
    MCBToolbarBrowser& browser = Build();
    GetSlotOf<void()>(browser, "OpenBrowser")();
    // Opens All while the controller still exists, so the later click at row 0 of the second list
    // lands on a preset.
    browser.ItemClickedAt(0, 0);
    // The manager's controller is about to go, and this pointer would dangle.
    mHooked = nullptr;
    mManager.SetPresetBrowserController(nullptr);
    // Capturing has to start before the click, or its message would be missed.
    LogCapture log({"gui error"});
    EXPECT_NO_THROW(browser.ItemClickedAt(1, 0));
    EXPECT_EQ(log.Count("[MCBToolbarBrowser] Presets: The preset Browser Controller hasn't been created yet"), 1u)
        << log.AllLines();
    EXPECT_NO_THROW(GetSlotOf<void()>(browser, "OpenBrowser")()) << "the slot logs the failed build";

    // TryBuild, because Build would turn the failure into an exception.
    const ViewBuildResult built = TryBuild("");
    ASSERT_TRUE(built.Failed());
    EXPECT_NE(built.mError.find("The preset Browser Controller hasn't been created yet"), std::string::npos)
        << built.mError;
}

} // namespace
