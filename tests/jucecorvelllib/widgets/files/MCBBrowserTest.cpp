// The column browser base over a tree the test shapes: stepping across folders, the lazily
// made rows of long folders, the row and grid layout, keys, clicks and double clicks, and
// deleting through the message popup.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestMessagePopup.h"

#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/files/MCBBrowser.h"
#include "jucecorvelllib/src/widgets/files/MCBBrowserItem.h"
#include "jucecorvelllib/src/widgets/files/MCBBrowserListContainer.h"
#include "jucecorvelllib/src/widgets/files/MCBTreeNode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;
using Strings = std::vector<std::string>;

/** A tree from "/"-joined paths; a trailing "/" makes a folder, parents are made on the way.
    Levels and indices are set as a browser sets them. */
std::unique_ptr<TreeNode> MakeTree(const Strings& paths)
{
    // The root is a nameless folder without a parent. Where leaves it out of its paths, and
    // top-level entries get level 0.
    auto root = std::make_unique<TreeNode>("", false);
    for (const std::string& path : paths)
    {
        TreeNode* parent = root.get();
        std::int64_t level = 0;
        std::size_t start = 0;
        while (start < path.size())
        {
            // Text before a slash is a folder, the rest a leaf. For "A/a1" the first round handles
            // the folder A and the second the leaf a1; for "E/" the start reaches the end after
            // the folder, so no empty leaf is added.
            const std::size_t slash = path.find('/', start);
            const bool folder = slash != std::string::npos;
            const std::string name = path.substr(start, folder ? slash - start : std::string::npos);
            TreeNode* found = nullptr;
            // Only folders are looked up for reuse. A leaf named twice becomes two nodes, and a
            // leaf that shares a folder's name is not mistaken for it.
            for (std::size_t k = 0; folder && k < parent->GetChildren().size(); ++k)
                if (const auto& child = parent->GetChildren()[k]; child->GetName() == name && !child->mIsLeaf)
                    found = child.get();
            if (found == nullptr || !folder)
            {
                auto node = std::make_unique<TreeNode>(name, !folder);
                node->mLevel = level;
                // The parent takes ownership, and the plain pointer it returns is what the next
                // part of the path hangs on.
                found = parent->AddChild(std::move(node));
            }
            parent = found;
            ++level;
            start = folder ? slash + 1 : path.size();
        }
    }
    return root;
}

/** The names from the top level down, joined with "/"; "-" for none. */
std::string Where(const TreeNode* node)
{
    if (node == nullptr)
        return "-";
    std::string path;
    // Climbs from the node to the top and puts each name in front. The loop stops at the node
    // without a parent, so the root itself gives an empty text.
    for (; node != nullptr && node->GetParent() != nullptr; node = node->GetParent())
        path = node->GetName() + (path.empty() ? "" : "/" + path);
    return path;
}

// Searches depth first and returns the first node whose joined path matches, or null when there is
// none. Leaves given twice under one path are therefore reachable only through the first.
TreeNode* At(TreeNode& root, const std::string& where)
{
    // The search calls itself, which a plain lambda held by auto could not do by name, hence
    // std::function.
    std::function<TreeNode*(TreeNode&)> find = [&](TreeNode& node) -> TreeNode* {
        for (const auto& child : node.GetChildren())
        {
            if (Where(child.get()) == where)
                return child.get();
            if (TreeNode* found = find(*child))
                return found;
        }
        return nullptr;
    };
    return find(root);
}

TEST(MCBTreeStepTest, NextAndPreviousWalkAcrossFoldersOrTurnInsideThem)
{
    // The walk takes count steps from the node at from. With rotation it stays inside the folder
    // and wraps round; without it, it may cross into other folders.
    struct StepCase
    {
        const char* what;
        Strings tree;
        std::string from;
        std::int64_t count;
        bool forward;
        bool rotation;
        std::string reached;
    };
    // Folders of two, three and one entries, so that stepping over an edge can be told from
    // wrapping inside a folder.
    const Strings folders {"A/a1", "A/a2", "B/b1", "B/b2", "B/b3", "C/c1"};
    // Three steps forward from A/a1 pass A/a2 and B/b1 and end on B/b2. Empty folders are skipped,
    // while a folder with content counts as an entry when the walk starts on its level. A step
    // that finds no place to go returns the node it started from, as in the case with the item i
    // beside the folder A.
    const std::vector<StepCase> cases {
        {"next inside a folder", folders, "B/b1", 1, true, false, "B/b2"},
        {"past the last entry: the next folder's first", folders, "A/a2", 1, true, false, "B/b1"},
        {"with rotation: the same folder's first", folders, "A/a2", 1, true, true, "A/a1"},
        {"past the end of the tree: its first folder's first", folders, "C/c1", 1, true, false, "A/a1"},
        {"before the first entry: the previous folder's last", folders, "B/b1", 1, false, false, "A/a2"},
        {"before the first entry of the tree: its last", folders, "A/a1", 1, false, false, "C/c1"},
        {"with rotation, previous from the first is the last", folders, "B/b1", 1, false, true, "B/b3"},
        {"two steps across a folder edge", folders, "A/a1", 3, true, false, "B/b2"},
        {"empty folders are stepped over inside a folder", {"x", "E/", "F/", "y"}, "x", 1, true, false, "y"},
        {"and backwards", {"x", "E/", "F/", "y"}, "y", 1, false, false, "x"},
        {"and with rotation", {"x", "E/", "y"}, "y", 1, true, true, "x"},
        {"the top level wraps past an empty last folder", {"x", "y", "E/"}, "y", 1, true, false, "x"},
        {"previous beside an item above the folder: no move", {"i", "A/a1", "A/a2"}, "A/a1", 1, false, false, "A/a1"},
        {"a one-entry tree steps onto itself", {"only"}, "only", 1, true, false, "only"},
        {"backwards too", {"only"}, "only", 1, false, false, "only"},
        {"a folder is an entry of its own level", {"A/a1", "B/b1", "z"}, "A", 1, true, false, "B"},
        {"a deeper walk goes to the next branch", {"A/P/p1", "A/Q/q1"}, "A/P/p1", 1, true, false, "A/Q/q1"},
    };
    for (const StepCase& c : cases)
    {
        auto root = MakeTree(c.tree);
        TreeNode* from = At(*root, c.from);
        ASSERT_NE(from, nullptr) << c.what;
        EXPECT_EQ(Where(TreeNode::Step(from, c.count, c.forward, c.rotation)), c.reached) << c.what;
    }
    // With rotation, previous from the first entry lands on the last for every folder size.
    for (int size : {2, 3, 5, 6, 7, 8})
    {
        Strings tree;
        for (int i = 0; i < size; ++i)
            tree.push_back("F/e" + std::to_string(i));
        auto root = MakeTree(tree);
        EXPECT_EQ(Where(TreeNode::FindPrevious(At(*root, "F/e0"), true)), "F/e" + std::to_string(size - 1)) << size;
    }
    // A folder of nothing but empty folders ends the walk instead of circling.
    auto empties = MakeTree({"E/", "F/"});
    // The starting node comes back when its siblings offer nothing to step to.
    EXPECT_EQ(TreeNode::FindNext(At(*empties, "E"), true), At(*empties, "E"));
    EXPECT_EQ(TreeNode::FindNext(nullptr, false), nullptr);
    EXPECT_EQ(TreeNode::FindNext(empties.get(), false), nullptr) << "the root has no siblings";
}

TEST(MCBTreeStepTest, ChildrenAreAddedRemovedAndFound)
{
    auto root = MakeTree({"A/same", "A/other", "B/same", "C/"});
    TreeNode* leaf = At(*root, "A/same");
    EXPECT_EQ(leaf->AddChild(std::make_unique<TreeNode>("x", true)), nullptr) << "a leaf takes no child";
    // Both A and B hold a leaf of this name; A comes first, so its leaf is found.
    EXPECT_EQ(root->FindLeafByName("same"), leaf) << "the first leaf depth first";
    EXPECT_EQ(root->FindLeafByName("A"), nullptr) << "folders never match";
    EXPECT_EQ(At(*root, "C")->FindFirstLeaf(), nullptr);
    EXPECT_EQ(leaf->FindFirstLeaf(), leaf);
    EXPECT_EQ(leaf->GetPath(), "Asame") << "the base joins without separator";
    TreeNode* folder = At(*root, "B");
    // Visit gives the child indices on the way down from the root: B is the second top-level node,
    // so its way is the single index 1.
    EXPECT_EQ(folder->Visit(), (std::vector<std::int64_t> {1}));
    // This destroys A together with its leaves, so the pointer to A/same must not be used any
    // more. The pointer to B stays valid, since the nodes are held by pointer and are not moved
    // themselves.
    root->RemoveChild(0);
    EXPECT_EQ(folder->mIndex, 0) << "later siblings are renumbered";
    EXPECT_EQ(root->GetChildren().size(), 2u);
}

/** A browser over the tree `sTree` gives; deletions are recorded and answered by `mDeleteAnswer`. */
class TestTreeBrowser : public IMCBBrowser
{
public:
    using IMCBBrowser::IMCBBrowser;
    // Called in the most derived destructor, while the members of this class still exist.
    ~TestTreeBrowser() override { EndSlotLifetime(); }

    // Records the path while the node is still in the tree and leaves the tree alone. The answer
    // decides whether the base goes on to remove the node.
    bool DeleteNode(TreeNode& node) override
    {
        mDeleted.push_back(Where(&node));
        return mDeleteAnswer;
    }
    void SaveSelectedItem() override {}
    // Prefers the leaf named by default-item and falls back to the first leaf when no name is set
    // or none matches. Without a tree, or with one that has no leaves, the result is null.
    TreeNode* GetInitialNode() override
    {
        if (mRoot == nullptr)
            return nullptr;
        if (TreeNode* named = mDefaultItem.empty() ? nullptr : mRoot->FindLeafByName(mDefaultItem))
            return named;
        return mRoot->FindFirstLeaf();
    }
    void CreateDataTree() override
    {
        ++mBuilds;
        // Replacing the root destroys the old nodes, so pointers into the former tree are invalid
        // after this call.
        mRoot = MakeTree(sTree);
    }
    void UpdateViewFromModel(std::int32_t) override {}

    // Static, because the builder creates the browser and a test has no object to hand the tree to
    // beforehand. It must be set before the tree is built.
    static inline Strings sTree;
    Strings mDeleted;
    bool mDeleteAnswer = true;
    int mBuilds = 0;
};

// Adds one element name for the test browser and passes any other element on to the base builder.
class TreeViewBuilder : public ModelBuilder<BasicUIBuilder>
{
public:
    using ModelBuilder<BasicUIBuilder>::ModelBuilder;
    std::unique_ptr<SmartComponent> CreateProductComponent(const XmlNode& element, const std::string& title,
                                                           bool& buildChildren) override
    {
        // The name is compared with its length, as the parser's strings need not end in a zero.
        if (std::string_view(element.name(), element.name_size()) == "test-tree-browser")
        {
            SShared& shared = GetShared();
            // The roles are read first because the constructor takes them, while the other
            // attributes are read into the finished object.
            auto browser = std::make_unique<TestTreeBrowser>(title, &shared, IMCBBrowser::ReadRoles(element, title, shared));
            browser->ReadBrowserAttributes(element, shared);
            return browser;
        }
        return ModelBuilder<BasicUIBuilder>::CreateProductComponent(element, title, buildChildren);
    }
};

// Makes an event with a click count of two at (5, 5), without a drag. The rows tell the second
// half of a double click from a single click by that count.
juce::MouseEvent DoubleClickAt(juce::Component& component)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent(source, {5.0f, 5.0f}, {}, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                            juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component,
                            &component, juce::Time(), {5.0f, 5.0f}, juce::Time(), 2, false);
}

/** Columns "C0" and "C1" (100 x 200) with 20-pixel rows unless a test declares its own. */
class MCBBrowserTest : public testing::Test
{
protected:
    MCBBrowserTest()
    {
        // Parameter 4 has room for 64 bytes and parameter 5 for 32, both zeroed so that a text
        // found there was written by the test's own actions. They are bound only where a test adds
        // multiple_params elements.
        mModel.mParameters[4].mName = "Path";
        mModel.mParameters[4].mMaxTextLength = 64;
        mModel.mExtras[4].mData = std::vector<std::uint8_t>(64, 0);
        mModel.mParameters[5].mName = "Name";
        mModel.mParameters[5].mMaxTextLength = 32;
        mModel.mExtras[5].mData = std::vector<std::uint8_t>(32, 0);
    }
    // The validator mode is static and would otherwise carry over into the next test.
    ~MCBBrowserTest() override { IMCBBrowserItem::SetValidatorModeForTests(std::nullopt); }

    static constexpr const char* kColumns =
        "<MCBBrowserlistcontainer title=\"C0\" x=\"0\" y=\"0\" w=\"100\" h=\"200\"/>"
        "<MCBBrowserlistcontainer title=\"C1\" x=\"100\" y=\"0\" w=\"100\" h=\"200\"/>";
    // One template serves both columns through list-names. The icon children carry the row's title
    // plus an ending, and the copies made for real rows get the row index in between, as in
    // Row_0_DeleteIcon.
    static constexpr const char* kRow =
        "<MCBBrowsertextitem title=\"Row\" list-names=\"C0;C1\" x=\"0\" y=\"0\" w=\"100\" h=\"20\">"
        "<smartcomponent title=\"Row_DeleteIcon\" x=\"80\" y=\"2\" w=\"16\" h=\"16\"/>"
        "<smartcomponent title=\"Row_SubMenuIcon\" x=\"60\" y=\"2\" w=\"16\" h=\"16\"/></MCBBrowsertextitem>";

    ViewBuildResult TryBuild(const Strings& tree, const std::string& attributes, const std::string& children)
    {
        // The recorder is attached to the browser and the builder points to the root view, so they
        // go in this order before the view is replaced.
        mSignals.reset();
        mBuilder.reset();
        TestTreeBrowser::sTree = tree;
        mRoot = std::make_unique<ViewComp>("View");
        mRoot->setSize(600, 400);
        mBuilder = std::make_unique<TreeViewBuilder>(mRoot.get(), mModel);
        // The popup is registered before the build, so the browser finds it under this name from
        // the start. It is a member of the fixture and outlives each rebuilt view.
        mBuilder->GetShared().RegisterComponent("MessagePopup", &mPopup);
        const auto path = mFolder / "view.xml";
        WriteFile(path, "<rootnode><components><test-tree-browser title=\"Tree\" x=\"0\" y=\"0\" w=\"200\" h=\"200\" "
                            + attributes + ">" + children + "</test-tree-browser></components></rootnode>");
        return TryBuildUI(*mBuilder, path.string());
    }

    // Throws when the build fails; a test that expects a failure calls TryBuild instead. The
    // recorder is attached last and so misses signals emitted during the build.
    TestTreeBrowser& Build(const Strings& tree, const std::string& attributes = {},
                           const std::string& children = std::string(kRow) + kColumns)
    {
        const ViewBuildResult built = TryBuild(tree, attributes, children);
        if (built.Failed())
            throw std::runtime_error(built.mError);
        auto& browser = FindBuilt<TestTreeBrowser>(*mBuilder, "Tree");
        mSignals = std::make_unique<SignalRecorder>(browser, Strings {"ItemNameChanged", "ItemPathChanged"});
        return browser;
    }

    // Entries("Big/", 3) gives Big/e0, Big/e1 and Big/e2. An empty folder text puts the leaves on
    // the top level.
    static Strings Entries(const std::string& folder, int count)
    {
        Strings tree;
        for (int i = 0; i < count; ++i)
            tree.push_back(folder + "e" + std::to_string(i));
        return tree;
    }

    std::string ParameterText(std::int32_t id)
    {
        const auto& data = *mModel.mExtras[id].mData;
        return std::string(data.begin(), std::find(data.begin(), data.end(), std::uint8_t {0}));
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    fs::path mFolder = MakeTempFolder("mcbbrowser");
    FeatureParameterModel mModel;
    TestMessagePopup mPopup;
    std::unique_ptr<ViewComp> mRoot;
    std::unique_ptr<TreeViewBuilder> mBuilder;
    // Last member, so it is destroyed before the browser it listens to.
    std::unique_ptr<SignalRecorder> mSignals;
};

TEST_F(MCBBrowserTest, ALongFolderMakesRowsOnlyAroundTheView)
{
    TestTreeBrowser& browser = Build(Entries("Big/", 10000));
    GetSlotOf<void()>(browser, "OpenBrowser")();
    // The first column shows the folder Big and the second its entries, hence index 1.
    MCBBrowserListContainer& column = *browser.GetLists()[1];
    ASSERT_EQ(column.GetItemCount(), 10000);
    // 200 / 20 = 10 rows a screen, one row per line: three screens of rows at most.
    const std::int64_t screen = column.GetRowsPerScreen();
    EXPECT_EQ(screen, 10);
    // That is at most 30 rows for 10000 entries.
    EXPECT_LE(column.GetCreatedRowCount(), 3 * screen * column.GetColumnCount());
    EXPECT_GT(column.GetCreatedRowCount(), 0);
    // The full 200000 pixels are there at once, so the scroll bar is right although most rows do
    // not exist. A row that was not made is null, so callers of GetRow have to check.
    EXPECT_EQ(column.GetContentComponent()->getHeight(), 10000 * 20) << "sized before any row exists";
    EXPECT_EQ(column.GetRow(500), nullptr);

    // Scrolling makes the rows around the new view, and keeps the ones made before.
    const std::int64_t before = column.GetCreatedRowCount();
    // Row 5000 starts at 100000 pixels, far beyond the rows made so far.
    column.GetViewport().setViewPosition(0, 5000 * 20);
    EXPECT_NE(column.GetRow(5000), nullptr);
    EXPECT_EQ(column.GetRow(5000)->getY(), 5000 * 20);
    EXPECT_EQ(column.GetRow(5000)->GetText(), "e5000");
    EXPECT_GT(column.GetCreatedRowCount(), before);
    EXPECT_LE(column.GetCreatedRowCount(), before + 3 * screen);
    EXPECT_EQ(column.GetRow(9999), nullptr);

    // Marking a far row makes it.
    column.SelectIndex(9999, true);
    ASSERT_NE(column.GetRow(9999), nullptr);
    EXPECT_TRUE(column.GetRow(9999)->IsSelected());
    EXPECT_LT(column.GetCreatedRowCount(), 200);
    // Scrolling to it brings the last screen into view and makes its rows.
    column.ScrollToPreSelected(true, false);
    // At the very bottom the view starts at 199800, which is row 9990; the bound allows one screen
    // less.
    EXPECT_GE(column.GetViewport().getViewPositionY(), 9990 * 20 - 200);
    EXPECT_NE(column.GetRow(9995), nullptr);
}

TEST_F(MCBBrowserTest, RowsAndSeparatorsFollowTheTemplateInOneOrSeveralColumns)
{
    // The row template is 30 by 20, the line below a row 2 high and the line between columns 3
    // wide.
    const std::string grid =
        "<MCBBrowsertextitem title=\"Cell\" list-names=\"G\" x=\"2\" y=\"0\" w=\"30\" h=\"20\"/>"
        "<MCBItemseparator title=\"HLine\" list-names=\"G\" x=\"0\" y=\"0\" w=\"30\" h=\"2\"/>"
        "<MCBItemseparator title=\"VLine\" list-names=\"G\" is-vertical=\"1\" x=\"0\" y=\"0\" w=\"3\" h=\"20\"/>"
        "<MCBBrowserlistcontainer title=\"G\" number-of-column=\"3\" x=\"0\" y=\"0\" w=\"120\" h=\"100\"/>";
    // Seven entries in three columns make two full lines and one with a single entry.
    TestTreeBrowser& browser = Build(Entries("", 7), "", grid);
    MCBBrowserListContainer& column = *browser.GetLists()[0];
    EXPECT_EQ(column.GetColumnCount(), 3);
    ASSERT_EQ(column.GetItemCount(), 7);
    EXPECT_FALSE(browser.IsKeyboardEnabled()) << "a grid takes no keys";
    EXPECT_FALSE(browser.HandleKey(juce::KeyPress(juce::KeyPress::downKey)));
    // Row 4: second column of the second line.
    IMCBBrowserItem* row = column.GetRow(4);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getX(), 2 + (30 + 30));
    // Integer division makes this (88 - 20) / 3 = 22: one line down, 20 pixels for the row and 2
    // for the separator.
    EXPECT_EQ(row->getY(), (4 * (20 + 2) - 20) / 3);
    EXPECT_EQ(row->getName(), "Cell_4");
    // After rows 0 and 1 of a line comes the column separator, after row 2 the row separator.
    Strings separators;
    // The separators share the content component with the rows, so they are picked out by type, in
    // child order.
    for (juce::Component* child : column.GetContentComponent()->getChildren())
        if (auto* separator = dynamic_cast<MCBSeparator*>(child))
            separators.push_back(separator->getName().toStdString());
    // Rows 0 to 5 are each followed by one separator. Row 6 is the last entry and has none.
    EXPECT_EQ(separators, (Strings {"VLine_0", "VLine_1", "HLine_2", "VLine_3", "VLine_4", "HLine_5"}));

    // A folder of one entry has no separator; of none, no rows and an empty content.
    column.SetItemCount(1);
    EXPECT_EQ(column.GetCreatedRowCount(), 1);
    EXPECT_EQ(column.GetContentComponent()->getNumChildComponents(), 1);
    column.SetItemCount(0);
    EXPECT_EQ(column.GetContentComponent()->getNumChildComponents(), 0);
    EXPECT_EQ(column.GetContentComponent()->getHeight(), 0);
}

// The row window and the content width grow with the square of the column count.
TEST_F(MCBBrowserTest, AColumnCountAtTheIntLimitStillMakesTheRowsOfASmallFolder)
{
    // This is the largest 32-bit signed integer; products built from it have to be limited or they
    // would overflow.
    const std::string grid =
        "<MCBBrowsertextitem title=\"Cell\" list-names=\"G\" x=\"2\" y=\"0\" w=\"30\" h=\"20\"/>"
        "<MCBItemseparator title=\"VLine\" list-names=\"G\" is-vertical=\"1\" x=\"0\" y=\"0\" w=\"3\" h=\"20\"/>"
        "<MCBBrowserlistcontainer title=\"G\" number-of-column=\"2147483647\" x=\"0\" y=\"0\" w=\"120\" h=\"100\"/>";
    TestTreeBrowser& browser = Build(Entries("", 5), "", grid);
    MCBBrowserListContainer& column = *browser.GetLists()[0];
    ASSERT_EQ(column.GetColumnCount(), 2147483647);
    ASSERT_EQ(column.GetItemCount(), 5);
    // The row window is bounded by the number of entries, so five rows are made and not a huge
    // number.
    EXPECT_EQ(column.GetCreatedRowCount(), 5);
    EXPECT_GT(column.GetContentComponent()->getWidth(), 0) << "the width saturates instead of wrapping";
    ASSERT_NE(column.GetRow(4), nullptr);
    // The fifth entry is still on the first line, at 2 + 120 = 122 pixels.
    EXPECT_EQ(column.GetRow(4)->getX(), 2 + 4 * 30) << "one line holds them all";
}

TEST_F(MCBBrowserTest, EveryColumnNeedsARowTemplate)
{
    // The capture must exist before the build, since the missing list-names is reported in the log
    // while building.
    LogCapture log({"GUI debug"});
    const ViewBuildResult built =
        TryBuild({"a"}, "", "<MCBBrowsertextitem title=\"Row\" list-names=\"C0\" x=\"0\" y=\"0\" w=\"100\" h=\"20\"/>"
                            "<MCBBrowsertextitem title=\"Lost\" x=\"0\" y=\"0\" w=\"100\" h=\"20\"/>"
                            + std::string(kColumns));
    ASSERT_TRUE(built.Failed());
    EXPECT_NE(built.mError.find("smartcomponent C1 has no specified IMCBBrowserItem defined."), std::string::npos)
        << built.mError;
    EXPECT_EQ(log.Count("Mandatory attribute list-names not found or is empty for component : Lost"), 1u)
        << log.AllLines();
    // A flag takes no free text, so "maybe" fails the build instead of counting as on or off.
    const ViewBuildResult flag = TryBuild({"a"}, "pre-selection=\"maybe\"", std::string(kRow) + kColumns);
    ASSERT_TRUE(flag.Failed());
    EXPECT_NE(flag.mError.find("Invalid argument for attribute "), std::string::npos) << flag.mError;
    // One more than the largest column count, which the test above still accepts.
    const ViewBuildResult columns = TryBuild({"a"}, "", std::string(kRow)
        + "<MCBBrowserlistcontainer title=\"C0\" number-of-column=\"2147483648\" x=\"0\" y=\"0\" w=\"9\" h=\"9\"/>");
    ASSERT_TRUE(columns.Failed());
    EXPECT_NE(columns.mError.find("number-of-column"), std::string::npos) << columns.mError;
}

TEST_F(MCBBrowserTest, KeysMoveThePreSelectionAndOpenOrClose)
{
    TestTreeBrowser& browser = Build({"A/a1", "A/a2", "B/b1"}, "close-on-escape=\"0\"");
    // Opening the browser goes to the first leaf, as no default item is named, and emits no name
    // or path signal here.
    GetSlotOf<void()>(browser, "OpenBrowser")();
    EXPECT_EQ(Where(browser.GetCurrentNode()), "A/a1");
    EXPECT_EQ(browser.GetCurrentLevel(), 1);
    using K = juce::KeyPress;
    EXPECT_TRUE(browser.HandleKey(K(K::downKey)));
    EXPECT_EQ(Where(browser.GetPreSelectedNode()), "A/a2");
    // A/a2 is the last entry of its folder, so the step enters B, and the first column has to move
    // along to its row 1.
    EXPECT_TRUE(browser.HandleKey(K(K::downKey)));
    EXPECT_EQ(Where(browser.GetPreSelectedNode()), "B/b1") << "across folders";
    EXPECT_EQ(browser.GetLists()[0]->GetPreSelectedRow(), 1) << "the first column follows";
    EXPECT_EQ(Where(browser.GetCurrentNode()), "A/a1") << "the cursor only";
    EXPECT_TRUE(mSignals->Take().empty());
    // Left moves the cursor from the entry to its folder, and right goes back to that folder's
    // first entry.
    EXPECT_TRUE(browser.HandleKey(K(K::leftKey)));
    EXPECT_EQ(Where(browser.GetPreSelectedNode()), "B");
    EXPECT_FALSE(browser.HandleKey(K(K::leftKey))) << "no column before the first";
    EXPECT_TRUE(browser.HandleKey(K(K::rightKey)));
    EXPECT_EQ(Where(browser.GetPreSelectedNode()), "B/b1");
    EXPECT_FALSE(browser.HandleKey(K(K::escapeKey))) << "close-on-escape off: the parents get it";
    EXPECT_TRUE(browser.isVisible());
    // A key without a meaning here returns false, so that it can go on to the parent components.
    EXPECT_FALSE(browser.HandleKey(K('x', 0, 0)));
    // Return opens what the cursor is on, and only now do the signals come. The path reads Bb1
    // because the base class joins names without a separator.
    EXPECT_TRUE(browser.HandleKey(K(K::returnKey)));
    EXPECT_EQ(mSignals->Take(), (Strings {"ItemNameChanged(b1)", "ItemPathChanged(Bb1)"}));
    EXPECT_FALSE(browser.isVisible()) << "close-on-return";

    // Return on a folder opens nothing, and still closes.
    GetSlotOf<void()>(browser, "OpenBrowser")();
    // Discards whatever reopening emitted, so the next check sees the return key alone.
    mSignals->Take();
    browser.HandleKey(K(K::leftKey));
    // Left ends on A and not on B, so reopening put the cursor back into the first folder although
    // b1 was opened before.
    ASSERT_EQ(Where(browser.GetPreSelectedNode()), "A");
    EXPECT_TRUE(browser.HandleKey(K(K::returnKey)));
    EXPECT_TRUE(mSignals->Take().empty());
    EXPECT_FALSE(browser.isVisible());
}

TEST_F(MCBBrowserTest, ClicksPreSelectOpenAndWriteTheBoundParameters)
{
    // Closing on clicks is turned off so that several clicks can follow one another. The two
    // multiple_params elements tie the opened path to parameter 4 and the name under the cursor to
    // parameter 5.
    TestTreeBrowser& browser = Build({"A/a1", "A/a2", "B/b1", "B/b2"}, "close-on-click=\"0\" close-on-double-click=\"0\"",
                                     "<multiple_params param=\"4\" title=\"selected-item\"/>"
                                     "<multiple_params param=\"5\" title=\"pre-selected-item-name\"/>"
                                     + std::string(kRow) + kColumns);
    GetSlotOf<void()>(browser, "OpenBrowser")();
    MCBBrowserListContainer& folders = *browser.GetLists()[0];
    MCBBrowserListContainer& entries = *browser.GetLists()[1];
    IMCBBrowserItem* b = folders.GetRow(1);
    ASSERT_NE(b, nullptr);
    // The mouse callbacks are called directly; a click is a press followed by a release.
    b->mouseDown(MouseAt(*b, 5.0f, 5.0f));
    b->mouseUp(MouseAt(*b, 5.0f, 5.0f));
    EXPECT_EQ(Where(browser.GetPreSelectedNode()), "B");
    EXPECT_EQ(ParameterText(5), "") << "a click moves the cursor without writing";
    EXPECT_EQ(entries.GetRow(0)->GetText(), "b1") << "the next column shows the folder";
    // The opened entry is still A/a1, so none of B's rows may look selected.
    EXPECT_EQ(entries.GetSelectedRow(), -1);

    IMCBBrowserItem* b2 = entries.GetRow(1);
    b2->mouseDown(MouseAt(*b2, 5.0f, 5.0f));
    b2->mouseUp(MouseAt(*b2, 5.0f, 5.0f));
    EXPECT_EQ(mSignals->Take(), (Strings {"ItemNameChanged(b2)", "ItemPathChanged(Bb2)"}));
    EXPECT_EQ(ParameterText(4), "Bb2");
    EXPECT_TRUE(b2->IsSelected());
    EXPECT_EQ(folders.GetSelectedRow(), 1) << "the folder on the way looks selected";
    EXPECT_TRUE(browser.isVisible());

    // The second click of a double click neither toggles nor clicks; the double click opens
    // the pre-selected item again.
    mSignals->Take();
    IMCBBrowserItem* b1 = entries.GetRow(0);
    b1->mouseUp(DoubleClickAt(*b1));
    EXPECT_FALSE(b1->GetToggleState());
    EXPECT_TRUE(mSignals->Take().empty());
    // The double click arrives at b1 but opens b2: the cursor decides, not the row under the
    // mouse.
    b1->mouseDoubleClick(DoubleClickAt(*b1));
    EXPECT_EQ(mSignals->Take(), (Strings {"ItemNameChanged(b2)", "ItemPathChanged(Bb2)"}));

    // Stepping pre-selects through the tree and writes the pre-selection slot only.
    EXPECT_TRUE(browser.HandleKey(juce::KeyPress(juce::KeyPress::downKey)));
    EXPECT_EQ(Where(browser.GetPreSelectedNode()), "A/a1") << "past the end: the first entry";
    EXPECT_EQ(ParameterText(5), "a1");
    EXPECT_EQ(ParameterText(4), "Bb2");
}

TEST_F(MCBBrowserTest, NotifyParamChangeOffWritesNothingAndDoubleClickCloses)
{
    TestTreeBrowser& browser = Build({"A/a1", "A/a2"}, "notify-param-change=\"0\"",
                                     "<multiple_params param=\"4\" title=\"selected-item\"/>"
                                     + std::string(kRow) + kColumns);
    GetSlotOf<void()>(browser, "OpenBrowser")();
    // Next makes the following entry the current one straight away, where the down key in the
    // tests above moved only the cursor.
    GetSlotOf<void()>(browser, "Next")();
    EXPECT_EQ(Where(browser.GetCurrentNode()), "A/a2") << "not showing: Next opens";
    // The parameter is bound and an entry was opened, so its empty text is due to
    // notify-param-change alone.
    EXPECT_EQ(ParameterText(4), "");
    IMCBBrowserItem* row = browser.GetLists()[1]->GetRow(0);
    // Nothing turns off closing on a double click here, so the default applies.
    row->mouseDoubleClick(DoubleClickAt(*row));
    EXPECT_FALSE(browser.isVisible());
}

TEST_F(MCBBrowserTest, DeletingGoesThroughThePopupAndMovesTheOpenedEntryAway)
{
    // Sets the mode before rows exist, because a row's delete icon depends on it.
    IMCBBrowserItem::SetValidatorModeForTests(false);
    // The default item makes A/a2 the opened entry, so the deletions below hit the very entry that
    // is current.
    TestTreeBrowser& browser = Build({"A/a1", "A/a2", "A/a3", "B/b1"}, "default-item=\"a2\"");
    GetSlotOf<void()>(browser, "OpenBrowser")();
    ASSERT_EQ(Where(browser.GetCurrentNode()), "A/a2");
    MCBBrowserListContainer& entries = *browser.GetLists()[1];
    // Every entry of the test tree is a factory entry: protected rows show no delete icon.
    EXPECT_EQ(entries.GetRow(1)->GetDeleteIcon(), nullptr);
    EXPECT_TRUE(entries.GetRow(1)->IsProtected());

    browser.mDeleteAnswer = false;
    // The arguments are the column and the row, so (1, 1) is the second entry of folder A.
    browser.AskDeleteItem(1, 1);
    EXPECT_EQ(mPopup.TitleText(), "Delete");
    EXPECT_EQ(mPopup.MessageText(), "Are you sure you want to remove this file ?");
    EXPECT_EQ(mPopup.ButtonText(1), "Ok");
    EXPECT_EQ(mPopup.ButtonText(2), "Cancel");
    mPopup.Click(2);
    EXPECT_TRUE(browser.mDeleted.empty()) << "Cancel deletes nothing";
    // Each answer ends one question, so the deletion has to be asked for again.
    browser.AskDeleteItem(1, 1);
    mPopup.Click(1);
    // DeleteNode was called but answered false, and the node stays until it answers true.
    EXPECT_EQ(browser.mDeleted, (Strings {"A/a2"}));
    EXPECT_EQ(At(*browser.GetRoot(), "A")->GetChildren().size(), 3u) << "a refused deletion keeps the tree";

    browser.mDeleteAnswer = true;
    browser.AskDeleteItem(1, 1);
    mPopup.Click(1);
    // The current node must change before the deleted one is destroyed, or the browser would keep
    // a pointer to a freed node. With a2 gone, a3 moves from index 2 to 1.
    EXPECT_EQ(Where(browser.GetCurrentNode()), "A/a3") << "the opened entry moved to the next row first";
    EXPECT_EQ(browser.GetCurrentNode()->mIndex, 1) << "and was renumbered";
    EXPECT_EQ(entries.GetItemCount(), 2);
    EXPECT_EQ(entries.GetRow(1)->GetText(), "a3");
    EXPECT_EQ(entries.GetSelectedRow(), 1);

    // A folder holding a single row moves the opened entry back.
    browser.ShowSelection(At(*browser.GetRoot(), "B/b1"));
    // B holds only b1, so there is no next row and the opened entry steps back to the last one of
    // A.
    browser.AskDeleteItem(1, 0);
    mPopup.Click(1);
    EXPECT_EQ(Where(browser.GetCurrentNode()), "A/a3");

    // A popup answered after the tree was rebuilt finds its entry again, or nothing.
    browser.AskDeleteItem(1, 0);
    GetSlotOf<void()>(browser, "OpenBrowser")();
    TestTreeBrowser::sTree = {"Z/z1"};
    browser.CreateDataTree();
    // Leads the browser to a node of the new tree, as the old nodes are gone.
    browser.ShowSelection(browser.GetRoot()->FindFirstLeaf());
    browser.mDeleted.clear();
    // The late answer looks for an entry that the new tree does not have. The list was cleared
    // just before, so a wrong deletion would show up in it.
    mPopup.Click(1);
    EXPECT_TRUE(browser.mDeleted.empty());
    EXPECT_NE(browser.GetRoot()->FindLeafByName("z1"), nullptr);
}

TEST_F(MCBBrowserTest, UnprotectedRowsShowTheirDeleteIconWhileHovered)
{
    // The entries of the test tree are protected, so without this mode the rows would have no
    // delete icon to test.
    IMCBBrowserItem::SetValidatorModeForTests(true);
    TestTreeBrowser& browser = Build({"A/a1", "A/a2"});
    GetSlotOf<void()>(browser, "OpenBrowser")();
    IMCBBrowserItem* row = browser.GetLists()[1]->GetRow(0);
    ASSERT_NE(row, nullptr);
    SmartComponent* icon = row->GetDeleteIcon();
    ASSERT_NE(icon, nullptr) << "validator mode shows it on protected rows";
    EXPECT_EQ(icon->getName(), "Row_0_DeleteIcon");
    // The copy takes its place inside the row from the template's icon.
    EXPECT_EQ(icon->getBounds(), (juce::Rectangle<int> {80, 2, 16, 16}));
    EXPECT_FALSE(icon->isVisible());
    row->mouseEnter(MouseAt(*row, 10.0f, 10.0f));
    EXPECT_TRUE(icon->isVisible());
    // The point (85, 5) lies inside the icon, which covers 80 to 96 across and 2 to 18 down. The
    // mouse has only moved onto a child, so the row must not hide the icon it is about to click.
    row->mouseExit(MouseAt(*row, 85.0f, 5.0f));
    EXPECT_TRUE(icon->isVisible()) << "leaving the row for its icon keeps it";
    row->onSmartComponentMouseEnter(icon, MouseAt(*icon));
    EXPECT_TRUE(row->IsHovered());
    row->onSmartComponentClicked(icon, MouseAt(*icon, 2.0f, 2.0f));
    EXPECT_EQ(mPopup.TitleText(), "Delete");
    // Deleting rebuilds the column's content, so the row and icon pointers are not used after
    // this.
    mPopup.Click(1);
    EXPECT_EQ(browser.mDeleted, (Strings {"A/a1"}));
    EXPECT_EQ(browser.GetLists()[1]->GetItemCount(), 1);
}

TEST_F(MCBBrowserTest, TheSelectedAndThePreSelectedRowsDrawTheirColours)
{
    // Three distinct colours: dark grey for an ordinary row, light grey for the opened one and
    // blue for the cursor.
    const std::string row = "<MCBBrowsertextitem title=\"Row\" list-names=\"C0;C1\" x=\"0\" y=\"0\" w=\"100\" h=\"20\" "
                            "bg-color=\"FF202020\" bg-active-color=\"FFC0C0C0\" bg-color-pre-selected=\"FF0000C0\"/>";
    TestTreeBrowser& browser = Build({"A/a1", "A/a2", "A/a3"}, "", row + kColumns);
    GetSlotOf<void()>(browser, "OpenBrowser")();
    MCBBrowserListContainer& column = *browser.GetLists()[1];
    // Draws the column into an image and reads the middle of a row; row 1 is probed at y = 30.
    // This holds as long as the column is not scrolled.
    const auto probe = [&column](int row) {
        return column.createComponentSnapshot(column.getLocalBounds(), false, 1.0f).getPixelAt(50, row * 20 + 10);
    };
    EXPECT_EQ(probe(0), juce::Colour(0xFFC0C0C0)) << "the opened entry";
    EXPECT_EQ(probe(1), juce::Colour(0xFF202020));
    browser.HandleKey(juce::KeyPress(juce::KeyPress::downKey));
    EXPECT_EQ(probe(1), juce::Colour(0xFF0000C0)) << "the cursor";
    EXPECT_EQ(probe(0), juce::Colour(0xFFC0C0C0)) << "the opened entry stays";
    // Opening a2 turns its cursor colour into the opened one and gives a1 the ordinary colour
    // back. Return also hides the browser, but a snapshot can still draw the column.
    browser.HandleKey(juce::KeyPress(juce::KeyPress::returnKey));
    EXPECT_EQ(probe(1), juce::Colour(0xFFC0C0C0)) << "opened at last";
    EXPECT_EQ(probe(0), juce::Colour(0xFF202020));
}

TEST(MCBBrowserItemTest, ConversionLinesMapLabelsToImageAndIconNames)
{
    // A valid line has a label, an image name and an icon name. The first line for a label wins,
    // lines with too few fields or an empty label are skipped, and a trailing semicolon or
    // carriage return does no harm.
    std::istringstream in("bright pad;bp;bp_icon\n"
                          "bright pad;other;other\n"
                          "two;fields\n"
                          ";empty;key\n"
                          "warm;w;wi;\r\n"
                          "\n");
    std::unordered_map<std::string, std::string> images;
    std::unordered_map<std::string, std::string> icons;
    // Skipped lines do not make the reading fail.
    EXPECT_TRUE(MCBBrowserItem::ReadConversionLines(in, images, icons));
    EXPECT_EQ(images, (std::unordered_map<std::string, std::string> {{"bright pad", "bp"}, {"warm", "w"}}));
    EXPECT_EQ(icons, (std::unordered_map<std::string, std::string> {{"bright pad", "bp_icon"}, {"warm", "wi"}}));
}

TEST_F(MCBBrowserTest, RowsFindTheirImagesAndIconsUnderSlashJoinedPaths)
{
    // Images: img/bp_off.png and img/bp_on.png only; the icons are not on disk.
    const fs::path images = mFolder / "img";
    fs::create_directories(images);
    const juce::Image pixel(juce::Image::ARGB, 2, 2, true);
    for (const char* name : {"bp_off.png", "bp_on.png"})
    {
        // The stream is closed at the end of each round, so the pictures are complete on disk
        // before the browser looks for them.
        juce::FileOutputStream out(juce::File(juce::String((images / name).string())));
        juce::PNGImageFormat().writeImageToStream(pixel, out);
    }
    WriteFile(mFolder / "names.txt", "bright pad;bp;bp_icon\n");
    const std::string row = "<MCBBrowsertextitem title=\"Row\" list-names=\"C0;C1\" x=\"0\" y=\"0\" w=\"100\" h=\"20\" "
                            "image-folder=\"" + Corvell::ToGenericPath(images) + "\" image-extension=\".png\" "
                            "image-is-background=\"1\" icon-folder=\"icons\" item-conversion-file=\""
                            + Corvell::ToGenericPath(mFolder / "names.txt") + "\">"
                            "<smartcomponent title=\"Row_ItemIcon\" x=\"0\" y=\"0\" w=\"16\" h=\"16\"/></MCBBrowsertextitem>";
    // The label "../outside" would lead from the image folder to exactly this file. Since it
    // exists, a row without a picture cannot be explained by a missing file.
    fs::copy_file(images / "bp_off.png", mFolder / "outside_off.png");
    // The label is written with capitals while the conversion file has "bright pad", so the lookup
    // has to ignore case.
    TestTreeBrowser& browser = Build({"Bright Pad", "Other", "x"}, "", row + kColumns);
    MCBBrowserListContainer& column = *browser.GetLists()[0];
    auto* bright = dynamic_cast<MCBBrowserItem*>(column.GetRow(0));
    ASSERT_NE(bright, nullptr);
    const std::string base = Corvell::ToGenericPath(images) + "/bp_";
    EXPECT_EQ(bright->GetNamedImagePath("img-off"), base + "off.png");
    EXPECT_EQ(bright->GetNamedImagePath("img-hover-off"), base + "off.png") << "falls back to the off picture";
    EXPECT_EQ(bright->GetNamedImagePath("img-on"), base + "on.png");
    // There is no picture of its own for the pre-selected state, so the "on" picture is used.
    EXPECT_EQ(bright->GetNamedImagePath("img-pre-selected"), base + "on.png");
    ASSERT_NE(bright->GetItemIcon(), nullptr);
    EXPECT_FALSE(bright->GetItemIcon()->HasNamedImage("bg-image")) << "no icon file, no image";
    auto* other = dynamic_cast<MCBBrowserItem*>(column.GetRow(1));
    EXPECT_FALSE(other->HasNamedImage("img-off")) << "other_off.png is not there";

    // A label that climbs out of the folder names no picture, even where that file exists.
    browser.GetRoot()->ChildAt(2)->mName = "../outside";
    column.SetItemCount(3);
    ASSERT_NE(column.GetRow(2), nullptr);
    EXPECT_EQ(column.GetRow(2)->GetText(), "../outside");
    EXPECT_FALSE(column.GetRow(2)->HasNamedImage("img-off"));
}

} // namespace
