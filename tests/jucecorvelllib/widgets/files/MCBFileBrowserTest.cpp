// The multi-column file browser built from XML over a temporary resource tree: the tree nodes,
// the sort order, the filters and layouts of the listing, links that lead out of the root,
// the selection from a stored path, Save As and its confirmation, deletion, clicks on the
// columns, and the separators the columns draw between their rows.

#include "tests/jucecorvelllib/dialogs/TextInputPopupXml.h"
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestMessagePopup.h"
#include "tests/wrapperlib/Samples/StubSamplesManager.h"

#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/SampleBrowser/SampleWidgetsManager.h"
#include "jucecorvelllib/src/dialogs/TextInputPopup.h"
#include "jucecorvelllib/src/widgets/files/MCBFileBrowser.h"
#include "jucecorvelllib/src/widgets/files/MCBSeparator.h"
#include "jucecorvelllib/src/widgets/files/MCBTreeNode.h"
#include "jucecorvelllib/src/widgets/files/MCBBrowserItem.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <boost/any.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;
using Corvell::ToGenericPath;
using Strings = std::vector<std::string>;


// The name may hold several path parts, as "presets/Pads" does below; GetPath joins the names with
// "/", while GetItemName keeps only the last part without its extension.
std::unique_ptr<TreeNode> Node(const std::string& name, bool leaf)
{
    auto node = std::make_unique<FileBrowserTreeNode>(leaf);
    node->mName = name;
    return node;
}

/** The short names of a node's children, in order. */
Strings ChildNames(const TreeNode& node)
{
    Strings names;
    for (const auto& child : node.GetChildren())
        names.push_back(child->GetItemName());
    return names;
}

/** Every node of the tree as "level:path-below-root", depth first. */
void Flatten(const TreeNode& node, const std::string& root, Strings& out)
{
    // The node passed in is not listed itself, only what lies below it. Its children must have
    // paths that begin with root and a "/", because both are cut off by length and not compared.
    for (const auto& child : node.GetChildren())
    {
        // A leaf two levels down in /res comes out as "1:sounds/Factory/Pads/Warm.wav"; a folder
        // gets a closing "/", and a node that is not factory gets " (user)" at the end, so one
        // string shows level, path, kind and origin.
        out.push_back(std::to_string(child->mLevel) + ":" + child->GetPath().substr(root.size() + 1)
                      + (child->mIsLeaf ? "" : "/") + (child->mIsFactory ? "" : " (user)"));
        Flatten(*child, root, out);
    }
}

// Follows the index a node has among its siblings through adding and removing, since Visit and the
// row numbers of the columns depend on it.
TEST(MCBTreeNodeTest, ChildrenAreNumberedRemovedAndFound)
{
    auto root = Node("/res", false);
    // AddChild takes the ownership and hands back a plain pointer, which the test uses for as long
    // as the node stays in the tree.
    TreeNode* folder = root->AddChild(Node("presets/Pads", false));
    TreeNode* leaf = folder->AddChild(Node("Warm.wav", true));
    folder->AddChild(Node("Cold.wav", true));
    TreeNode* last = folder->AddChild(Node("Deep.wav", true));
    EXPECT_EQ(leaf->AddChild(Node("x", true)), nullptr) << "a leaf takes no child";
    EXPECT_TRUE(leaf->GetChildren().empty());

    EXPECT_EQ(leaf->GetPath(), "/res/presets/Pads/Warm.wav");
    EXPECT_EQ(folder->GetItemName(), "Pads");
    EXPECT_EQ(folder->GetPath(), "/res/presets/Pads") << "\"/\" joins the names";
    EXPECT_EQ(leaf->GetItemName(), "Warm");
    // Visit gives the indices on the way down from the root: folder is child 0 of the root and
    // Deep is child 2 of folder, hence {0, 2}. The root has no way to go, so its own list is
    // empty.
    EXPECT_EQ(last->Visit(), (std::vector<std::int64_t> {0, 2}));
    EXPECT_TRUE(root->Visit().empty());
    EXPECT_EQ(root->FindFirstLeaf(), leaf);
    EXPECT_EQ(root->FindLeafByName("Deep"), last);
    EXPECT_EQ(root->FindLeafByName("Pads"), nullptr) << "folders are not browser nodes";

    // This takes out Warm, so leaf must not be used from here on. Cold moves to index 0 and Deep
    // from 2 to 1: the later siblings close the gap.
    folder->RemoveChild(0);
    EXPECT_EQ(ChildNames(*folder), (Strings {"Cold", "Deep"}));
    EXPECT_EQ(last->mIndex, 1);
    folder->RemoveChild(7); // no child has it: nothing removed, nothing renumbered below it
    EXPECT_EQ(folder->GetChildren().size(), 2u);
    EXPECT_EQ(last->mIndex, 1);
}

// Letter case does not count in the order: "b2" comes before "B10" because 2 is less than 10, and
// "take 1" goes ahead of "Take 2". An empty name sorts before the others.
TEST(MCBTreeNodeTest, SortPutsFactoryFirstUserLastAndNumbersNaturally)
{
    struct SortCase
    {
        Strings names;
        Strings sorted;
    };
    const std::vector<SortCase> cases {
        {{"User", "B10", "b2", "Factory"}, {"Factory", "b2", "B10", "User"}},
        {{"Take 10", "Take 2", "take 1"}, {"take 1", "Take 2", "Take 10"}},
        // Time stamps do not fit 32 bits: they still sort, by number.
        {{"rec 20231231235959123", "rec 99999999999999999999999", "rec 7"},
         {"rec 7", "rec 20231231235959123", "rec 99999999999999999999999"}},
        {{"b", "", "a"}, {"", "a", "b"}},
    };
    for (const SortCase& sortCase : cases)
    {
        auto root = Node("/r", false);
        for (const std::string& name : sortCase.names)
            root->AddChild(Node(name, true));
        // SortChildren works on the node in place, so the children are read back from the same
        // root afterwards.
        MCBFileBrowser::SortChildren(*root);
        EXPECT_EQ(ChildNames(*root), sortCase.sorted);
        // Sorting has to renumber as well as reorder. A node that kept its old mIndex would be
        // found under the wrong row.
        for (std::size_t i = 0; i < root->GetChildren().size(); ++i)
            EXPECT_EQ(root->GetChildren()[i]->mIndex, static_cast<std::int64_t>(i));
    }
}

// Calls the placement as a pure calculation, with no component or list behind it. In the single
// column, item 2 gives y = 62, which is three rows of 20 and the two lines of 1 above. In the
// grid, y goes from 2 to 22 by one item extent, and the vertical line's x goes from 10 to 14 by
// the spacing.
TEST(MCBSeparatorTest, PlacementFollowsTheItemRowAndColumn)
{
    struct PlaceCase
    {
        const char* what;
        juce::Rectangle<float> bounds;
        bool vertical;
        std::int64_t index;
        std::int32_t columns;
        juce::Rectangle<int> placed;
    };
    // Item extent 20, spacing 4, scale 1 unless the bounds say otherwise.
    const std::vector<PlaceCase> cases {
        {"single column after item 2", {0, 0, 80, 1}, false, 2, 1, {0, 62, 80, 1}},
        {"no columns keeps the template", {3, 5, 80, 1}, false, 2, 0, {3, 5, 80, 1}},
        {"-1 columns counts as none", {3, 5, 80, 1}, false, 2, -1, {3, 5, 80, 1}},
        {"grid row after item 2", {0, 2, 80, 1}, false, 2, 3, {0, 22, 80, 1}},
        {"grid column after item 3", {10, 2, 1, 20}, true, 3, 3, {14, 2, 1, 20}},
        {"bounds round down", {1.5f, 0, 80, 1}, false, 0, 0, {1, 0, 80, 1}},
        {"negative bounds round down", {-1.5f, 0, 80, 1}, false, 0, 0, {-2, 0, 80, 1}},
    };
    // Rounding goes towards minus infinity and not towards zero: 1.5 becomes 1, but -1.5 becomes
    // -2.
    for (const PlaceCase& c : cases)
        EXPECT_EQ(MCBSeparator::Placement(c.bounds, 1.0f, c.vertical, c.index, 20.0f, 4.0f, c.columns), c.placed)
            << c.what;
    // With no columns only the scale acts, on position and size alike: {1, 1, 10, 1} at scale 2
    // becomes {2, 2, 20, 2}.
    EXPECT_EQ(MCBSeparator::Placement({1, 1, 10, 1}, 2.0f, false, 0, 20.0f, 0.0f, 0), (juce::Rectangle<int> {2, 2, 20, 2}));
}

/** Resources: sounds/Factory (Pads/ with Warm.wav, Cold.aif, Notes; Backup/; Back/; Take 10.wav,
    Take 2.wav, Backup.wav) and sounds/User (Mine.wav, User/). The samples folder holds the same
    files as Factory/sounds and User/sounds. Parameters 4 (256 bytes) and 5 (32 bytes) are data. */
class MCBFileBrowserTest : public testing::Test
{
protected:
    // Lays out the files anew for each test, so a test may delete or add files without touching
    // the others. No browser is built here; the tests choose the attributes first.
    MCBFileBrowserTest()
    {
        for (const char* folder : {"sounds/Factory/Pads", "sounds/Factory/Backup", "sounds/Factory/Back", "sounds/User/User"})
            fs::create_directories(mResources / folder);
        for (const char* file : {"sounds/Factory/Pads/Warm.wav", "sounds/Factory/Pads/Cold.aif",
                                 "sounds/Factory/Pads/Notes", "sounds/Factory/Backup/Old.wav",
                                 "sounds/Factory/Take 10.wav", "sounds/Factory/Take 2.wav",
                                 "sounds/Factory/Backup.wav", "sounds/User/Mine.wav"})
            WriteFile(mResources / file, "x");
        // The two trees nest the other way round: sounds/Factory in the resources becomes
        // Factory/sounds in the samples folder. The copy is recursive, so Pads and the other
        // subfolders come along.
        for (const char* layout : {"Factory", "User"})
        {
            fs::create_directories(mSamples / layout);
            fs::copy(mResources / "sounds" / layout, mSamples / layout / "sounds", fs::copy_options::recursive);
        }
        // The copy brought the inner User folder with it. It is taken away so that a test can tell
        // whether the browser made it.
        KeystrandTest::RemoveTestPath(mSamples / "User/sounds/User");
        // This file exists but lies beside the resources, so a link or stored path to it can be
        // turned down only because of where it is, not because it is missing.
        WriteFile(mFolder / "outside.wav", "x");
        mModel.mParameters[4].mName = "Path";
        mModel.mParameters[4].mMaxTextLength = 256;
        // Text is stored as bytes ended by a zero, so a buffer of zeros reads as an empty string
        // and counts as no stored path.
        mModel.mExtras[4].mData = std::vector<std::uint8_t>(256, 0);
        mModel.mParameters[5].mName = "Name";
        mModel.mParameters[5].mMaxTextLength = 32;
        mModel.mExtras[5].mData = std::vector<std::uint8_t>(32, 0);
    }

    // Takes the pointer to the samples manager out of the builder's shared data while both still
    // exist. The builder is null if no test code has built anything.
    ~MCBFileBrowserTest() override
    {
        if (mBuilder != nullptr)
            SetSampleWidgetsManager(mBuilder->GetShared(), nullptr);
    }

    /** The rows of every column the tests declare. */
    static constexpr const char* kRowTemplate =
        "<MCBBrowsertextitem title=\"Row\" list-names=\"L0;L1;L2\" x=\"0\" y=\"0\" w=\"100\" h=\"20\"/>";

    // Column i is named "L" and its number and starts at i * 100, so Lists(2) gives L0 at 0 and L1
    // at 100. The number of columns also limits how deep the tree is read.
    static std::string Lists(int count)
    {
        std::string lists;
        for (int i = 0; i < count; ++i)
            lists += "<MCBBrowserlistcontainer title=\"L" + std::to_string(i) + "\" x=\"" + std::to_string(i * 100)
                + "\" y=\"0\" w=\"100\" h=\"200\"/>";
        return lists;
    }

    /** Every build starts from a new view and builder. */
    ViewBuildResult TryBuild(const std::string& attributes, const std::string& children,
                             const std::string& before = kTextInputPopupXml)
    {
        // The order of the teardown matters: first the connections to the old browser's signals,
        // then the manager's registration, then the builder, and only after that the view the
        // builder was made over.
        mConnections.clear();
        if (mBuilder != nullptr)
            SetSampleWidgetsManager(mBuilder->GetShared(), nullptr);
        mBuilder.reset();
        mRoot = std::make_unique<ViewComp>("View");
        mRoot->setSize(600, 400);
        mBuilder = std::make_unique<ModelBuilder<BasicUIBuilder>>(mRoot.get(), mModel);
        // The folder, the samples manager and the message popup have to be in the shared data
        // before TryBuildUI, because the browser is created, and its tree read, during that call.
        mBuilder->GetShared().mResourcesFolder = ToGenericPath(mResources);
        // The pointer is null unless a test has made a samples manager; that is how the case
        // without one is tested.
        SetSampleWidgetsManager(mBuilder->GetShared(), mSamplesManager.get());
        mBuilder->GetShared().RegisterComponent("MessagePopup", &mPopup);
        const auto path = mFolder / "view.xml";
        // The components in before are written ahead of the browser, so the text popup it requires
        // already exists when the browser is created. The error cases pass other text here to
        // leave the popup out or give it the wrong type.
        WriteFile(path, "<rootnode><components>" + before
                            + "<MCBFileBrowser title=\"Files\" x=\"0\" y=\"0\" w=\"400\" h=\"200\" " + attributes + ">"
                            + kRowTemplate + children + "</MCBFileBrowser></components></rootnode>");
        return TryBuildUI(*mBuilder, path.string());
    }

    // For tests that need a working browser: a failed build throws with the builder's message,
    // which ends the test at once. Tests of the errors themselves call TryBuild.
    MCBFileBrowser& Build(const std::string& attributes, const std::string& children = Lists(3))
    {
        const ViewBuildResult built = TryBuild(attributes, children);
        if (built.Failed())
            throw std::runtime_error(built.mError);
        auto& browser = FindBuilt<MCBFileBrowser>(*mBuilder, "Files");
        // The signals are connected after the build, so what the first selection may send is not
        // recorded; mSignals holds only what the test itself sets off.
        for (const char* name : {"SaveFile", "ItemNameChanged", "ItemPathChanged"})
        {
            RegistryEntry entry;
            if (!browser.GetSignal(name, entry))
                throw std::runtime_error(name);
            // The entry holds an untyped pointer, and any_cast throws if the signal has another
            // signature than one string. The lambda keeps its own copy of the name and records
            // "name text", such as "ItemNameChanged Warm".
            mConnections.push_back(boost::any_cast<boost::signals2::signal<void(const std::string&)>*>(entry.value)->connect(
                [this, name = std::string(name)](const std::string& text) { mSignals.push_back(name + " " + text); }));
        }
        return browser;
    }

    // The setup shared by most tests. It asks for a user directory, but over the resources none is
    // made; that takes the samples folder as well. More attributes can be added through the
    // argument.
    MCBFileBrowser& BuildFactoryUser(const std::string& more = {})
    {
        return Build("root-folder=\"sounds\" wildcards=\".wav\" uses-factory-user-path=\"1\" create-user-directory=\"1\" "
                     "ignore-folder=\"Backup\" " + more);
    }

    /** The factory/user layout over the samples manager's folder. */
    MCBFileBrowser& BuildInSamples()
    {
        // The manager must exist before the build, since TryBuild passes its raw pointer on. It
        // stays in the fixture and would be used by later builds too.
        mSamplesManager = std::make_unique<RootedSamplesManager>(ToGenericPath(mSamples));
        return BuildFactoryUser("uses-sample-folder=\"1\"");
    }

    // Gives the whole tree as text, so one comparison covers order, depth, filter and factory
    // mark. A browser without a tree gives an empty list.
    Strings Tree(const MCBFileBrowser& browser) const
    {
        Strings out;
        if (browser.GetRoot() != nullptr)
            Flatten(*browser.GetRoot(), browser.GetRootPath(), out);
        return out;
    }

    // An empty argument gives the folder with a closing "/", which the user folder test relies on
    // when it compares root paths.
    std::string In(const std::string& relative) const { return ToGenericPath(mResources) + "/" + relative; }
    std::string InSamples(const std::string& relative) const { return ToGenericPath(mSamples) + "/" + relative; }

    // Reads up to the first zero byte, or the whole buffer if there is none.
    std::string ParameterText(std::int32_t id)
    {
        const auto& data = *mModel.mExtras[id].mData;
        return std::string(data.begin(), std::find(data.begin(), data.end(), std::uint8_t {0}));
    }

    // Replaces the data in the model without telling the browser. The buffer is always 256 bytes,
    // the size of parameter 4: shorter text is filled up with zeros and longer text is cut.
    void SetParameterText(std::int32_t id, const std::string& text)
    {
        std::vector<std::uint8_t> data(text.begin(), text.end());
        data.resize(256, 0);
        mModel.mExtras[id].mData = data;
    }

    // The order of these members is needed. JUCE starts first and ends last, mFolder comes before
    // the two paths made from it, and the builder goes before the view, popup, model and samples
    // manager it uses. The connections are last, so they are cut before mSignals, which their
    // lambdas write to, is destroyed.
    juce::ScopedJuceInitialiser_GUI mJuce;
    fs::path mFolder = MakeTempFolder("mcbfilebrowser");
    fs::path mResources = mFolder / "res";
    fs::path mSamples = mFolder / "samples";
    std::unique_ptr<RootedSamplesManager> mSamplesManager;
    FeatureParameterModel mModel;
    TestMessagePopup mPopup;
    std::unique_ptr<ViewComp> mRoot;
    std::unique_ptr<ModelBuilder<BasicUIBuilder>> mBuilder;
    Strings mSignals;
    std::vector<boost::signals2::scoped_connection> mConnections;
};

// Runs the full factory and user layout with three columns, and so fixes the row numbers that
// later tests use: Backup 0, Mine 1, Pads 2, Take 2 3, Take 10 4 and User 5.
TEST_F(MCBFileBrowserTest, TheTreeListsFactoryThenUserFilteredAndSorted)
{
    MCBFileBrowser& browser = BuildFactoryUser();
    EXPECT_EQ(browser.GetRootEntries(), (Strings {"sounds/Factory", "sounds/User"}));
    // Backup/ and Back/ are both in "Backup"; Backup.wav is a file and stays; Notes has no
    // extension and is kept; Cold.aif is not a .wav. Both root entries share the top level,
    // sorted by short name with the "User" folder last.
    EXPECT_EQ(Tree(browser), (Strings {"0:sounds/Factory/Backup.wav", "0:sounds/User/Mine.wav (user)",
                                       "0:sounds/Factory/Pads/", "1:sounds/Factory/Pads/Notes",
                                       "1:sounds/Factory/Pads/Warm.wav", "0:sounds/Factory/Take 2.wav",
                                       "0:sounds/Factory/Take 10.wav", "0:sounds/User/User/ (user)"}));
    // The resources lie in the read-only bundle: no user folder there.
    EXPECT_EQ(browser.GetUserFolder(), "");
    // Nothing bound: the first leaf is selected, and the first column shows the top level.
    ASSERT_NE(browser.GetCurrentNode(), nullptr);
    EXPECT_EQ(browser.GetCurrentNode()->GetItemName(), "Backup");
    ASSERT_EQ(browser.GetLists().size(), 3u);
    // The six are the entries marked "0:" above; Notes and Warm belong to the second column.
    EXPECT_EQ(browser.GetLists()[0]->GetItemCount(), 6);
    EXPECT_EQ(browser.GetLists()[0]->GetSelectedRow(), 0);
}

TEST_F(MCBFileBrowserTest, LayoutsAndColumnCountsShapeTheTree)
{
    struct LayoutCase
    {
        std::string attributes;
        int columns;
        Strings tree;
    };
    // Empty wildcards let every file through, so Cold.aif is listed. With one column the second
    // case stops at the two folders, and three columns let the third go down to level 2. There
    // "Backup User" drops Backup, Back and User in one go, and default-is-factory="0" is what
    // marks the second case's entries as user.
    const std::vector<LayoutCase> cases {
        {"root-folder=\"sounds/Factory/Pads\" wildcards=\"\"", 1,
         {"0:sounds/Factory/Pads/Cold.aif", "0:sounds/Factory/Pads/Notes", "0:sounds/Factory/Pads/Warm.wav"}},
        {"root-folder=\"sounds\" wildcards=\".wav\" default-is-factory=\"0\"", 1,
         {"0:sounds/Factory/ (user)", "0:sounds/User/ (user)"}},
        {"root-folder=\"sounds\" wildcards=\".aif\" ignore-folder=\"Backup User\"", 3,
         {"0:sounds/Factory/", "1:sounds/Factory/Pads/", "2:sounds/Factory/Pads/Cold.aif",
          "2:sounds/Factory/Pads/Notes"}},
    };
    for (const LayoutCase& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(Tree(Build(c.attributes, Lists(c.columns))), c.tree);
    }
}

TEST_F(MCBFileBrowserTest, LinksThatLeaveTheRootAreNotListed)
{
    fs::create_symlink(mFolder / "outside.wav", mResources / "sounds/User/Away.wav");
    // This link leads to the folder that contains the resources themselves; following it would
    // lead back into the same tree.
    fs::create_directory_symlink(mFolder, mResources / "sounds/User/Up");
    // A link is not refused for being a link: this one ends at a file inside the resources and is
    // listed under its own name, Inside.
    fs::create_symlink(mResources / "sounds/Factory/Take 2.wav", mResources / "sounds/User/Inside.wav");
    MCBFileBrowser& browser = BuildFactoryUser();
    Strings user;
    for (const std::string& line : Tree(browser))
        if (line.find("sounds/User/") != std::string::npos)
            user.push_back(line);
    EXPECT_EQ(user, (Strings {"0:sounds/User/Inside.wav (user)", "0:sounds/User/Mine.wav (user)",
                              "0:sounds/User/User/ (user)"}));
}

TEST_F(MCBFileBrowserTest, MissingFoldersKeepWhatWasBuilt)
{
    // The capture has to start before the build, because the message is written while the tree is
    // being made.
    LogCapture log({"filesystem error"});
    KeystrandTest::RemoveTestPath(mResources / "sounds/User");
    MCBFileBrowser& browser = Build("root-folder=\"sounds\" wildcards=\".wav\" uses-factory-user-path=\"1\"");
    EXPECT_EQ(log.Count("Folder " + In("sounds/User") + "not found on disc. Cannot create data tree"), 1u)
        << log.AllLines();
    // The six Factory entries stay, one level deep.
    EXPECT_EQ(browser.GetRoot()->GetChildren().size(), 6u);
    // Pads does hold files and three columns would leave room for them, but with one root entry
    // missing the subfolders are not filled.
    for (const auto& child : browser.GetRoot()->GetChildren())
        EXPECT_TRUE(child->GetChildren().empty());

    // A root that has gone keeps the old tree.
    KeystrandTest::RemoveTestPath(mResources);
    // Reading the tree again must not replace it by an empty one when the root cannot be read, so
    // the very same root node is expected afterwards.
    const TreeNode* before = browser.GetRoot();
    browser.CreateDataTree();
    EXPECT_EQ(browser.GetRoot(), before);
    EXPECT_EQ(log.Count("Root folder \"" + ToGenericPath(mResources) + "\"not found on disc."), 1u) << log.AllLines();
}

// Covers both missing attributes, a root folder that leaves the resources by ".." or by an
// absolute path, and a text popup that is absent or of another type. Each has to fail the build
// itself, not just write to the log.
TEST_F(MCBFileBrowserTest, CreationErrors)
{
    struct ErrorCase
    {
        std::string attributes;
        std::string before;
        std::string error;
    };
    const std::vector<ErrorCase> cases {
        {"wildcards=\".wav\"", kTextInputPopupXml, "root-folder"},
        {"root-folder=\"sounds\"", kTextInputPopupXml, "wildcards"},
        {"root-folder=\"../outside\" wildcards=\".wav\"", kTextInputPopupXml, "is outside the resources folder"},
        {"root-folder=\"/etc\" wildcards=\".wav\"", kTextInputPopupXml, "is outside the resources folder"},
        {"root-folder=\"sounds\" wildcards=\".wav\"", "", "Mandatory component TextInputPopup not found."},
        {"root-folder=\"sounds\" wildcards=\".wav\"", "<label title=\"TextInputPopup\" x=\"0\" y=\"0\" w=\"9\" h=\"9\"/>",
         "Mandatory component TextInputPopup has wrong type."},
    };
    for (const ErrorCase& c : cases)
    {
        const ViewBuildResult built = TryBuild(c.attributes, Lists(1), c.before);
        ASSERT_TRUE(built.Failed()) << c.attributes;
        // Only a part of the message is compared, so the text around it may change; for a missing
        // attribute it is enough that its name appears.
        EXPECT_NE(built.mError.find(c.error), std::string::npos) << built.mError;
    }
}

TEST_F(MCBFileBrowserTest, AUserDirectoryIsMadeOnlyInTheSamplesFolderWithTheFactoryUserLayout)
{
    struct UserFolderCase
    {
        std::string attributes;
        bool samplesManager;
        std::string root;
        std::string userFolder;
    };
    const std::string base = "root-folder=\"sounds\" wildcards=\".wav\" create-user-directory=\"1\" ";
    // The attributes are added one by one: the user folder appears only in the last case, where
    // both layouts are asked for and a manager exists. Asking for the samples folder without a
    // manager leaves the root path empty and does not fall back to the resources.
    const std::vector<UserFolderCase> cases {
        {base, false, In(""), ""},
        {base + "uses-factory-user-path=\"1\"", false, In(""), ""},
        {base + "uses-factory-user-path=\"1\" uses-sample-folder=\"1\"", false, "", ""},
        {base + "uses-factory-user-path=\"1\" uses-sample-folder=\"1\"", true, InSamples(""),
         InSamples("User/sounds/User")},
    };
    for (const UserFolderCase& c : cases)
    {
        SCOPED_TRACE(c.attributes + (c.samplesManager ? " with a samples manager" : ""));
        // Both places are cleared before each build, so a folder found afterwards can only have
        // been made by this case.
        KeystrandTest::RemoveTestPath(mResources / "sounds/User/User");
        KeystrandTest::RemoveTestPath(mSamples / "User/sounds/User");
        if (c.samplesManager)
            mSamplesManager = std::make_unique<RootedSamplesManager>(ToGenericPath(mSamples));
        else
            mSamplesManager.reset();
        LogCapture log({"init debug"});
        MCBFileBrowser& browser = Build(c.attributes);
        // The "/" is added because In("") and InSamples("") end with one; an empty root is
        // compared as it is.
        EXPECT_EQ(browser.GetRootPath() + (c.root.empty() ? "" : "/"), c.root);
        EXPECT_EQ(browser.GetUserFolder(), c.userFolder);
        EXPECT_FALSE(fs::exists(mResources / "sounds/User/User")) << "nothing is made in the resources";
        EXPECT_FALSE(fs::exists(mResources / "User"));
        EXPECT_EQ(fs::is_directory(mSamples / "User/sounds/User"), !c.userFolder.empty());
        // Save As needs a place to write to. Without a user folder the call logs the reason once
        // and the popup stays hidden.
        browser.OpenSaveAsPopup();
        EXPECT_EQ(log.Count("User folder is none. Can't save file."), c.userFolder.empty() ? 1u : 0u) << log.AllLines();
        EXPECT_EQ(FindBuilt<TextInputPopup>(*mBuilder, "TextInputPopup").isVisible(), !c.userFolder.empty());
    }
}

TEST_F(MCBFileBrowserTest, TheStoredPathSelectsItsItem)
{
    struct SelectCase
    {
        std::string stored;
        std::string defaultItem;
        std::string selected; // short name
    };
    // A path with ".." is resolved before the search, so Pads/../Take 2.wav finds Take 2. The
    // default item is given relative to the resources and is used when nothing is stored. A path
    // that is gone, lies outside or names the root itself falls back to the first leaf, Backup.
    const std::vector<SelectCase> cases {
        {In("sounds/Factory/Pads/Warm.wav"), "", "Warm"},
        {In("sounds/User/Mine.wav"), "", "Mine"},
        {In("sounds/Factory/Pads/../Take 2.wav"), "", "Take 2"},
        {"", "sounds/Factory/Take 10.wav", "Take 10"},
        {"", "", "Backup"},
        {In("sounds/Factory/Pads/Gone.wav"), "", "Backup"},
        {ToGenericPath(mFolder / "outside.wav"), "", "Backup"},
        {In("../outside.wav"), "", "Backup"},
        {ToGenericPath(mResources), "", "Backup"},
    };
    for (const SelectCase& c : cases)
    {
        SCOPED_TRACE(c.stored + " / " + c.defaultItem);
        // The parameter is set before the build because the browser reads its stored path when it
        // is created.
        SetParameterText(4, c.stored);
        MCBFileBrowser& browser = BuildFactoryUser("param=\"4\" default-item=\"" + c.defaultItem + "\"");
        ASSERT_NE(browser.GetCurrentNode(), nullptr);
        EXPECT_EQ(browser.GetCurrentNode()->GetItemName(), c.selected);
    }
}

TEST_F(MCBFileBrowserTest, AModelChangeMovesTheSelectionAndTheColumns)
{
    MCBFileBrowser& browser = BuildFactoryUser("param=\"4\"");
    SetParameterText(4, In("sounds/Factory/Pads/Warm.wav"));
    // The text was written straight into the model, so the browser has to be told which parameter
    // changed.
    browser.UpdateViewFromModel(4);
    ASSERT_NE(browser.GetCurrentNode(), nullptr);
    EXPECT_EQ(browser.GetCurrentNode()->GetItemName(), "Warm");
    EXPECT_EQ(browser.GetPreSelectedNode(), browser.GetCurrentNode());
    EXPECT_EQ(browser.GetCurrentLevel(), 1);
    // The column of a parent folder keeps that folder selected, so the way to Warm can be seen:
    // row 2 in the first column, then row 1 in the second.
    EXPECT_EQ(browser.GetLists()[0]->GetSelectedRow(), 2) << "Pads";
    ASSERT_EQ(browser.GetLists()[1]->GetItemCount(), 2);
    EXPECT_EQ(browser.GetLists()[1]->GetSelectedRow(), 1) << "Warm after Notes";
    EXPECT_TRUE(browser.GetLists()[2]->GetItemCount() == 0);
}

// The two parameters are bound by title: "selected-item" receives the full path and
// "selected-item-name" the short name.
TEST_F(MCBFileBrowserTest, AClickOnARowSelectsTellsAndWritesTheParameters)
{
    MCBFileBrowser& browser = Build("root-folder=\"sounds\" wildcards=\".wav\" uses-factory-user-path=\"1\" "
                                    "ignore-folder=\"Backup\"",
                                    "<multiple_params param=\"4\" title=\"selected-item\"/>"
                                    "<multiple_params param=\"5\" title=\"selected-item-name\"/>" + Lists(2));
    MCBBrowserListContainer& first = *browser.GetLists()[0];
    MCBBrowserListContainer& second = *browser.GetLists()[1];
    // Row 2 of the first column is the Pads folder: it opens in the next column.
    IMCBBrowserItem* pads = first.GetRow(2);
    ASSERT_NE(pads, nullptr);
    // The tests send press and release to the row directly, at a point inside it, so the click
    // takes the same way as a real one.
    pads->mouseDown(MouseAt(*pads, 5.0f, 5.0f));
    pads->mouseUp(MouseAt(*pads, 5.0f, 5.0f));
    // The two selections part here: the clicked folder is pre-selected and fills the next column,
    // while the current node, the item in use, stays the same until a leaf is clicked.
    EXPECT_EQ(browser.GetPreSelectedNode()->GetItemName(), "Pads");
    EXPECT_EQ(browser.GetCurrentNode()->GetItemName(), "Backup") << "a folder is not opened";
    EXPECT_TRUE(mSignals.empty());
    ASSERT_EQ(second.GetItemCount(), 2);
    // The row is fetched only after the click on Pads, because that click is what fills the second
    // column.
    IMCBBrowserItem* warm = second.GetRow(1);
    ASSERT_NE(warm, nullptr);
    EXPECT_EQ(warm->GetText(), "Warm");
    warm->mouseDown(MouseAt(*warm, 5.0f, 5.0f));
    warm->mouseUp(MouseAt(*warm, 5.0f, 5.0f));
    EXPECT_EQ(mSignals, (Strings {"ItemNameChanged Warm", "ItemPathChanged " + In("sounds/Factory/Pads/Warm.wav")}));
    EXPECT_EQ(ParameterText(4), In("sounds/Factory/Pads/Warm.wav"));
    EXPECT_EQ(ParameterText(5), "Warm");
    EXPECT_EQ(second.GetSelectedRow(), 1);
    EXPECT_FALSE(browser.isVisible()) << "an item closes the browser";

    // A row past the folder's entries opens nothing.
    mSignals.clear();
    // The arguments are column and row. The second column has two entries, so row 5 is out of
    // range and gives false without a signal.
    EXPECT_FALSE(browser.ItemClickedAt(1, 5));
    EXPECT_EQ(second.GetRow(5), nullptr);
    EXPECT_TRUE(mSignals.empty());
}

TEST_F(MCBFileBrowserTest, SaveAsAsksBeforeReplacingAndRefusesNamesThatAreNoFileName)
{
    // Built over the samples folder, because only there is a user folder for Save As to write
    // into.
    MCBFileBrowser& browser = BuildInSamples();
    auto& popup = FindBuilt<TextInputPopup>(*mBuilder, "TextInputPopup");
    GetSlotOf<void()>(browser, "SaveAs")();
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.mTitle->GetText(), "Save As");
    ASSERT_NE(popup.GetTextBox(), nullptr);
    EXPECT_EQ(popup.GetTextBox()->GetText(), "Backup") << "starts from the selected item";
    // What can be typed: 32 characters of the file-name alphabet.
    juce::TextEditor& editor = popup.GetTextBox()->GetEditor();
    editor.setText("", false);
    // insertTextAtCaret goes through the editor's input filter as typing does: of 33 characters 32
    // are kept, and the slash and backslash are dropped.
    editor.insertTextAtCaret(juce::String(std::string(33, 'a')));
    EXPECT_EQ(editor.getText().length(), 32);
    editor.setText("", false);
    editor.insertTextAtCaret("a/b\\c");
    EXPECT_EQ(editor.getText(), "abc");

    // The names are passed past the editor's filter on purpose: the check has to refuse them by
    // itself, without a signal and without asking anything.
    for (const char* name : {"", ".", "..", "a/b", "../x", " lead"})
        EXPECT_FALSE(browser.ValidateSaveAsName(name)) << name;
    EXPECT_TRUE(mSignals.empty());
    EXPECT_EQ(mPopup.mOpenCalls, 0);

    const std::string target = InSamples("User/sounds/User/Mine.wav");
    // The file is written after the tree was built, so the browser has not listed it; the question
    // must still come up.
    WriteFile(mSamples / "User/sounds/User/Mine.wav", "x");
    // True means that the name was accepted, not that anything was saved: the save waits for the
    // answer, where button 1 replaces and button 2 cancels.
    EXPECT_TRUE(browser.ValidateSaveAsName("Mine"));
    EXPECT_EQ(mPopup.TitleText(), "Save As");
    EXPECT_EQ(mPopup.MessageText(), "File 'Mine' already exists. Do you want to replace it?");
    EXPECT_TRUE(mSignals.empty()) << "nothing is saved before the answer";
    mPopup.Click(2);
    EXPECT_TRUE(mSignals.empty()) << "Cancel only closes";
    EXPECT_TRUE(browser.ValidateSaveAsName("Mine"));
    mPopup.Click(1);
    // Replacing sends only SaveFile, while a new name, as with Fresh below, also sends
    // ItemNameChanged after it. The extension .wav is added to the name that was typed.
    EXPECT_EQ(mSignals, (Strings {"SaveFile " + target}));

    mSignals.clear();
    EXPECT_TRUE(browser.ValidateSaveAsName("Fresh"));
    EXPECT_EQ(mSignals, (Strings {"SaveFile " + InSamples("User/sounds/User/Fresh.wav"), "ItemNameChanged Fresh"}));
}

// Here Save acts on the item already selected, so no popup is needed and the receiver of SaveFile
// gets that item's own path.
TEST_F(MCBFileBrowserTest, SaveStoresTheSelectedPathAndTheNameParameter)
{
    MCBFileBrowser& browser = Build("root-folder=\"sounds\" wildcards=\".wav\" uses-factory-user-path=\"1\" "
                                    "ignore-folder=\"Backup\"",
                                    "<multiple_params param=\"5\" title=\"selected-item-name\"/>" + Lists(2));
    GetSlotOf<void()>(browser, "Save")();
    EXPECT_EQ(mSignals, (Strings {"SaveFile " + In("sounds/Factory/Backup.wav")}));
    EXPECT_EQ(ParameterText(5), "Backup");
    ASSERT_NE(browser.GetCurrentNode(), nullptr);
    EXPECT_EQ(browser.GetCurrentNode()->GetItemName(), "Backup") << "found again by its name";
    // Calling the slot leaves the file on disc; nothing in this test answers a popup.
    GetSlotOf<void()>(browser, "DeletePreSelected")();
    EXPECT_TRUE(fs::exists(mResources / "sounds/Factory/Backup.wav"));
}

TEST_F(MCBFileBrowserTest, ADeletedItemLeavesTheTreeOnlyWhenItsFileWent)
{
    MCBFileBrowser& browser = BuildFactoryUser();
    // Deleting goes through the popup, from a row of the top level.
    const auto deleteRow = [&](const std::string& name) {
        const auto& top = browser.GetRoot()->GetChildren();
        const auto found = std::find_if(top.begin(), top.end(), [&](const auto& node) { return node->GetItemName() == name; });
        ASSERT_NE(found, top.end()) << name;
        // The node's index serves as the row in column 0, which holds only while the indices match
        // the sorted order. It is looked up again for each deletion, as every removal shifts the
        // rows after it.
        browser.AskDeleteItem(0, (*found)->mIndex);
        EXPECT_EQ(mPopup.TitleText(), "Delete");
        EXPECT_EQ(mPopup.MessageText(), "Are you sure you want to remove this file ?");
        mPopup.Click(1);
    };
    deleteRow("Take 2");
    EXPECT_FALSE(fs::exists(mResources / "sounds/Factory/Take 2.wav"));
    EXPECT_EQ(browser.GetRoot()->FindLeafByName("Take 2"), nullptr);

    // A backslash is part of a file name: the item's path names that very file.
    WriteFile(mResources / "sounds/Factory/a\\b.wav", "x");
    // If the backslash were turned into a slash, the deletion would hit a/b.wav instead, so that
    // file must survive. The folder a is not listed: its name is contained in "Backup", just like
    // Back.
    fs::create_directories(mResources / "sounds/Factory/a");
    WriteFile(mResources / "sounds/Factory/a/b.wav", "keep");
    browser.CreateDataTree();
    // CreateDataTree makes new nodes, so the selection has to be set again from the new tree
    // before the columns are used.
    browser.ShowSelection(browser.GetRoot()->FindFirstLeaf());
    ASSERT_NE(browser.GetRoot()->FindLeafByName("a\\b"), nullptr);
    EXPECT_EQ(browser.GetRoot()->FindLeafByName("a\\b")->GetPath(), In("sounds/Factory/a\\b.wav"));
    deleteRow("a\\b");
    EXPECT_FALSE(fs::exists(mResources / "sounds/Factory/a\\b.wav"));
    EXPECT_TRUE(fs::exists(mResources / "sounds/Factory/a/b.wav"));
    browser.ShowSelection(browser.GetRoot()->FindFirstLeaf());

    TreeNode* selected = browser.GetCurrentNode();
    ASSERT_NE(selected, nullptr);
    const std::size_t entries = browser.GetRoot()->GetChildren().size();
    // The file is removed behind the browser's back, so the deletion finds nothing to remove and
    // has to report a failure.
    KeystrandTest::RemoveTestPath(mResources / "sounds/Factory/Backup.wav");
    LogCapture log({"MCBFileBrowser error"});
    // This is the first of the two logged failures, by a direct call; deleteRow below makes the
    // second through the popup. The selected node is Backup both times.
    EXPECT_FALSE(browser.DeleteNode(*selected)) << "a file that is not removed is no deletion";
    deleteRow("Backup");
    EXPECT_EQ(log.Count("Failed to remove file" + In("sounds/Factory/Backup.wav") + "Error code:"), 2u)
        << log.AllLines();
    EXPECT_EQ(browser.GetCurrentNode(), selected) << "the item stays";
    EXPECT_EQ(browser.GetRoot()->GetChildren().size(), entries);
    // A folder with content is not removed either.
    deleteRow("Pads");
    EXPECT_TRUE(fs::exists(mResources / "sounds/Factory/Pads/Warm.wav"));
    EXPECT_EQ(browser.GetRoot()->GetChildren().size(), entries);
}

// Moves with the previous and next steps through the top level in its sorted order: Backup, Mine,
// Pads, Take 2, Take 10, User.
TEST_F(MCBFileBrowserTest, PreviousNextValidateAndBackMoveThePreSelection)
{
    MCBFileBrowser& browser = BuildFactoryUser();
    GetSlotOf<void()>(browser, "OpenBrowser")();
    EXPECT_TRUE(browser.SelectItem(1, true));
    EXPECT_EQ(browser.GetPreSelectedNode()->GetItemName(), "Mine");
    browser.SelectItem(1, true);
    EXPECT_EQ(browser.GetPreSelectedNode()->GetItemName(), "Pads");
    EXPECT_EQ(browser.GetCurrentNode()->GetItemName(), "Backup") << "pre-selection only";
    EXPECT_EQ(browser.GetLists()[1]->GetItemCount(), 2) << "the folder's entries are shown beside it";
    // On a folder Validate goes one level down and pre-selects the first entry; on a leaf, as at
    // the end of this test, it makes the item current.
    browser.Validate();
    EXPECT_EQ(browser.GetPreSelectedNode()->GetItemName(), "Notes") << "into the folder";
    EXPECT_EQ(browser.GetCurrentLevel(), 1);
    browser.Back();
    EXPECT_EQ(browser.GetPreSelectedNode()->GetItemName(), "Pads");
    EXPECT_EQ(browser.GetCurrentLevel(), 0);
    // From Pads the three steps go to Mine, to Backup, and then around the start to the end of the
    // list.
    for (int step = 0; step < 3; ++step)
        browser.SelectItem(-1, true);
    // Before the first entry of the top level comes its last one; the empty User folder is
    // stepped over.
    EXPECT_EQ(browser.GetPreSelectedNode()->GetItemName(), "Take 10");
    browser.Validate();
    EXPECT_EQ(browser.GetCurrentNode()->GetItemName(), "Take 10");
    // The two are the name and the path of Take 10. As the count covers the whole test, it also
    // shows that moving the pre-selection sent nothing.
    EXPECT_EQ(mSignals.size(), 2u);
}

TEST_F(MCBFileBrowserTest, SeparatorTemplatesGoToTheListsTheyName)
{
    LogCapture log({"GUI debug"});
    // One template serves several lists by name, and a name that no list has is passed over. A
    // template without list-names is logged and left out, but the build still succeeds, or Build
    // would throw.
    MCBFileBrowser& browser = Build(
        "root-folder=\"sounds\" wildcards=\".wav\" uses-factory-user-path=\"1\" ignore-folder=\"Backup\"",
        "<MCBItemseparator title=\"Line\" list-names=\"L0;L2;Nowhere\" x=\"0\" y=\"0\" w=\"90\" h=\"1\"/>"
        "<MCBItemseparator title=\"Empty\" x=\"0\" y=\"0\" w=\"90\" h=\"1\"/>" + Lists(3));
    EXPECT_EQ(log.Count("Mandatory attribute list-names not found or is empty for component : Empty"), 1u)
        << log.AllLines();
    for (juce::Component* child : browser.getChildren())
    {
        EXPECT_EQ(dynamic_cast<MCBSeparator*>(child), nullptr) << "templates leave the browser's children";
        EXPECT_EQ(dynamic_cast<IMCBBrowserItem*>(child), nullptr);
    }
    MCBBrowserListContainer& first = *browser.GetLists()[0];
    ASSERT_NE(first.GetSeparator(false), nullptr);
    EXPECT_EQ(first.GetSeparator(false)->getName(), "Line") << "the list's copy keeps the name";
    EXPECT_EQ(browser.GetLists()[1]->GetSeparator(false), nullptr);
    ASSERT_NE(browser.GetLists()[2]->GetSeparator(false), nullptr);
    // One separator after each row but the last, named after the row; rows step by their
    // height plus the line's.
    std::vector<const MCBSeparator*> clones;
    // Rows and lines are children of the same content component, so the lines are picked out by
    // their type.
    for (juce::Component* child : first.GetContentComponent()->getChildren())
        if (auto* separator = dynamic_cast<const MCBSeparator*>(child))
            clones.push_back(separator);
    ASSERT_EQ(static_cast<std::int64_t>(clones.size()), first.GetItemCount() - 1);
    const int height = first.GetItemHeight();
    for (std::size_t i = 0; i < clones.size(); ++i)
    {
        EXPECT_EQ(clones[i]->getName().toStdString(), "Line_" + std::to_string(i));
        // With rows 20 high the lines lie at 20, 41 and 62: each one is moved down by the rows
        // before it and by the lines already drawn.
        EXPECT_EQ(clones[i]->getY(), static_cast<int>(i + 1) * height + static_cast<int>(i)) << i;
        // The width comes from the template's 90 and is not stretched to the column's 100.
        EXPECT_EQ(clones[i]->getWidth(), 90);
        EXPECT_EQ(first.GetRow(static_cast<std::int64_t>(i))->getY(), static_cast<int>(i) * (height + 1)) << i;
    }
    EXPECT_EQ(first.GetRowPitch(), height + 1);
    EXPECT_EQ(first.GetContentComponent()->getHeight(), 6 * height + 5) << "six entries, five lines";
}

} // namespace
