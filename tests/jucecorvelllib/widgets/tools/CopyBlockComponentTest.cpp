/*
 * Exercises the component that copies one block's settings to another, from its XML attributes to
 * its menu, signals and undo step. A stub replaces the popup menu and answers straight away, so a
 * click runs through menu, choice and copy before it returns. Connected listeners record the
 * signals and write to a recording undo system, which shows whether the copy was grouped in a
 * transaction. Block numbers count from 1 in XML, menus and labels, but from 0 in the copy signal.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/jucecorvelllib/actions/PresetActionsTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/tools/CopyBlockComponent.h"

#include "basictools/stlutils/CException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::CopyBlockComponent;

// A menu entry cut down to the two parts the tests compare. The equality operator is what lets
// whole vectors of entries be compared.
struct MenuItem
{
    int mId;
    std::string mText;
    bool operator==(const MenuItem& other) const { return mId == other.mId && mText == other.mText; }
};

std::vector<MenuItem> Items(const juce::PopupMenu& menu)
{
    std::vector<MenuItem> items;
    // The iterator starts before the first entry, so next() has to be called before the first
    // getItem().
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        items.push_back({it.getItem().itemID, it.getItem().text.toStdString()});
    return items;
}

class CopyBlockComponentTest : public testing::Test
{
protected:
    // The stub records the menu's entries and calls back with mChoice before returning. It holds
    // this fixture's address and is stored globally, so the destructor has to take it out again.
    CopyBlockComponentTest()
    {
        // Set before any component is created, because Make passes this shared data to the
        // creation call.
        mShared.mParameterControllerGenerator = &mModel;
        mPresets.mUndo = &mUndo;
        Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner::SetRunner([this](juce::PopupMenu menu, const juce::PopupMenu::Options&,
                                                                    std::function<void(int)> done) {
            mMenus.push_back(Items(menu));
            done(mChoice);
        });
    }
    ~CopyBlockComponentTest() override { Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner::SetRunner(nullptr); }

    // The parsed document is kept in the fixture, so the node given to the component stays alive
    // as long as the test does.
    std::unique_ptr<CopyBlockComponent> Make(const std::string& xml)
    {
        mDocuments.push_back(ParseXml(xml));
        return CopyBlockComponent::Create(*mDocuments.back()->mRoot, "Copy", mShared, &mPresets);
    }

    /** Records the copy signals; a copy writes one parameter, as a connected copy action would. */
    void Listen(CopyBlockComponent& copy)
    {
        // The entry holds a pointer to the signal inside a boost::any. The cast must name the
        // signal's exact signature, otherwise it throws.
        RegistryEntry entry;
        ASSERT_TRUE(copy.GetSignal("PerformCopyPaste", entry));
        mConnections.push_back(boost::any_cast<boost::signals2::signal<void(int, int)>*>(entry.value)->connect(
            [this](int from, int to) {
                mFired.push_back(std::to_string(from) + "->" + std::to_string(to));
                // Written from inside the signal, so the write falls within the transaction the
                // component has open at that moment.
                mUndo.ParameterWritten("value " + std::to_string(to));
            }));
        ASSERT_TRUE(copy.GetSignal("CopyItemClickedVoid", entry));
        mConnections.push_back(boost::any_cast<boost::signals2::signal<void()>*>(entry.value)->connect(
            [this] { mFired.push_back("clicked"); }));
    }

    // The choice is set before the press because the stub reads it during mouseDown. The bounds
    // make sure that (5, 5) lies inside the component.
    void Click(CopyBlockComponent& copy, int choice)
    {
        mChoice = choice;
        copy.setBounds(0, 0, 40, 20);
        copy.mouseDown(MouseAt(copy, 5, 5));
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    DataParameterModel mModel;
    Corvell::JuceCorvellLib::DeclarativeUI::SShared mShared;
    RecordingUndoSystem mUndo;
    UndoPresetManager mPresets;
    std::vector<std::unique_ptr<xml_tools::XmlDocument>> mDocuments;
    std::vector<std::vector<MenuItem>> mMenus;
    std::vector<std::string> mFired;
    // Scoped connections disconnect when cleared or destroyed, so the callbacks, which use this
    // fixture, do not outlast it.
    std::vector<boost::signals2::scoped_connection> mConnections;
    int mChoice = 0;
};

TEST_F(CopyBlockComponentTest, TheTagIsRegisteredAndBuilds)
{
    EXPECT_NE(FindComponentTag("copyblockcomp"), nullptr);
    ViewFixture view;
    const auto built = view.Build(R"(<rootnode><components>
        <copyblockcomp title="C" x="0" y="0" w="40" h="20" index="1" nb-blocks="2" block-name="Part"/>
        </components></rootnode>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_EQ(FindBuilt<CopyBlockComponent>(*view.mBuilder, "C").GetBlockCount(), 2);
}

// Block 2 of 4 copies to block 3: the menu leaves out 2, the ids are the block numbers, the signal
// carries 1->2 and the undo label says 2 into 3.
TEST_F(CopyBlockComponentTest, AChoiceCopiesInOneNamedUndoStep)
{
    auto copy = Make(R"(<copyblockcomp index="2" nb-blocks="4" block-name="Layer"/>)");
    Listen(*copy);
    Click(*copy, 3);
    ASSERT_EQ(mMenus.size(), 1u);
    EXPECT_EQ(mMenus[0], (std::vector<MenuItem> {{1, "Copy to Layer 1"}, {3, "Copy to Layer 3"}, {4, "Copy to Layer 4"}}));
    EXPECT_EQ(mFired, (std::vector<std::string> {"1->2", "clicked"}));
    ASSERT_EQ(mUndo.mEntries.size(), 1u);
    EXPECT_EQ(mUndo.mEntries[0].mLabel, "Copy Layer 2 into Layer 3");
    EXPECT_EQ(mUndo.mTransactionWrites, (std::vector<std::string> {"value 2"}));
    EXPECT_FALSE(mUndo.IsInTransaction());
}

TEST_F(CopyBlockComponentTest, InsideAnOpenTransactionTheCopyJoinsIt)
{
    auto copy = Make(R"(<copyblockcomp index="2" nb-blocks="4" block-name="Layer"/>)");
    Listen(*copy);
    mUndo.BeginTransaction("Outer", false);
    // The second argument is the id of the menu's first entry, so the target is 1 - 1 = 0. No new
    // transaction may be opened, and the outer one must still be open under its own name
    // afterwards.
    copy->PerformCopy(1, 1);
    EXPECT_TRUE(mUndo.IsInTransaction());
    EXPECT_EQ(mUndo.mTransactionName, "Outer");
    EXPECT_EQ(mFired, (std::vector<std::string> {"1->0", "clicked"}));
}

TEST_F(CopyBlockComponentTest, ADismissedOrStrayChoiceDoesNothing)
{
    auto copy = Make(R"(<copyblockcomp index="2" nb-blocks="4" block-name="Layer"/>)");
    Listen(*copy);
    // 0 is what a dismissed menu returns, 5 is one past the last of the four blocks, and the
    // others lie far outside. Not even an empty undo step may remain.
    for (int choice : {0, -1, 5, 99})
    {
        Click(*copy, choice);
        EXPECT_TRUE(mFired.empty()) << choice;
        EXPECT_TRUE(mUndo.mEntries.empty()) << choice;
        EXPECT_FALSE(mUndo.IsInTransaction()) << choice;
    }
}

// The copy is called directly because a click would first build a menu with an entry per block,
// over two billion of them.
TEST_F(CopyBlockComponentTest, CountsAndIndexesAtTheEndsOfTheIntRangeCopyWithoutWrapping)
{
    struct Case
    {
        const char* index;
        const char* blocks;
        int choice;
        std::string fired;
    };
    // The index is lowered by one for the signal, 2 giving 1, but the lowest int has no value
    // below it and is passed as it stands. The largest choice gives 2147483647 - 1 = 2147483646.
    const Case cases[] = {
        {"2", "2147483647", 5, "1->4"},
        {"2", "2147483647", 2147483647, "1->2147483646"},
        {"-2147483648", "4", 1, "-2147483648->0"},
    };
    for (const Case& c : cases)
    {
        auto copy = Make(std::string("<copyblockcomp index=\"") + c.index + "\" nb-blocks=\"" + c.blocks
                         + "\" block-name=\"Layer\"/>");
        // Drops what the previous case recorded and its connections before listening to the new
        // component.
        mFired.clear();
        mConnections.clear();
        Listen(*copy);
        copy->PerformCopy(c.choice, 1);
        EXPECT_EQ(mFired, (std::vector<std::string> {c.fired, "clicked"})) << c.index << " of " << c.blocks;
        EXPECT_FALSE(mUndo.IsInTransaction());
    }
}

// The label of a block is its number, a letter or a given name. Low,,Mid,High splits into four
// parts, and dropping the empty one leaves the three that the block count requires. Entries from
// menu-item-names are split at semicolons and stand alone, without prefix or block name.
TEST_F(CopyBlockComponentTest, LabelsAndMenus)
{
    struct Case
    {
        const char* xml;
        std::vector<MenuItem> items;
    };
    const Case cases[] = {
        {R"(<copyblockcomp index="2" nb-blocks="4" block-name="Layer" use-letters="1"/>)",
         {{1, "Copy to Layer A"}, {3, "Copy to Layer C"}, {4, "Copy to Layer D"}}},
        {R"(<copyblockcomp index="1" nb-blocks="3" block-name="Band" index-names="Low,,Mid,High"/>)",
         {{2, "Copy to Band Mid"}, {3, "Copy to Band High"}}},
        // Names keep their text as written: only empty parts are left out.
        {R"(<copyblockcomp index="1" nb-blocks="3" block-name="Band" index-names="Low, ,High"/>)",
         {{2, "Copy to Band  "}, {3, "Copy to Band High"}}},
        {R"(<copyblockcomp index="3" nb-blocks="3" block-name="X" menu-item-names="one;two;three"/>)",
         {{1, "one"}, {2, "two"}}},
        // An index outside the blocks leaves every block in the menu.
        {R"(<copyblockcomp index="7" nb-blocks="2" block-name="Layer"/>)", {{1, "Copy to Layer 1"}, {2, "Copy to Layer 2"}}},
    };
    for (const Case& c : cases)
    {
        auto copy = Make(c.xml);
        juce::PopupMenu menu;
        copy->FillMenu(menu, 1, "Copy to ");
        EXPECT_EQ(Items(menu), c.items) << c.xml;
    }
    // Use-letters accepts true as well as 1. Block 26 is the last letter, and the next label goes
    // on with the digit 0 instead of running into the characters after Z.
    auto letters = Make(R"(<copyblockcomp index="2" nb-blocks="30" block-name="L" use-letters="true"/>)");
    EXPECT_EQ(letters->BlockLabel(26), "Z");
    EXPECT_EQ(letters->BlockLabel(27), "0");
}

TEST_F(CopyBlockComponentTest, SetIndexMovesTheExcludedItem)
{
    auto copy = Make(R"(<copyblockcomp index="3" nb-blocks="3" block-name="Band" index-names="Low,Mid,High"/>)");
    // The slot takes a number counted from 1 like the attribute: 1 now leaves out Low and brings
    // High back into the menu.
    GetSlotOf<void(int)>(*copy, "SetIndex")(1);
    juce::PopupMenu menu;
    copy->FillMenu(menu, 1, "Copy to ");
    EXPECT_EQ(Items(menu), (std::vector<MenuItem> {{2, "Copy to Band Mid"}, {3, "Copy to Band High"}}));
    Listen(*copy);
    copy->PerformCopy(3, 1);
    // The source in the label follows the new index too. Using at() makes a missing entry throw
    // instead of reading past the end.
    EXPECT_EQ(mUndo.mEntries.at(0).mLabel, "Copy Band Low into Band High");
}

TEST_F(CopyBlockComponentTest, CreationErrors)
{
    struct Case
    {
        const char* xml;
        std::string error;
    };
    // Lists of names must match the block count exactly, and index, nb-blocks and block-name have
    // no default.
    const Case cases[] = {
        {R"(<copyblockcomp index="1" nb-blocks="3" block-name="B" index-names="a,b"/>)",
         "CopyBlockComponent : index names must contain as many indexes as the number of blocks"},
        {R"(<copyblockcomp index="1" nb-blocks="3" block-name="B" menu-item-names="a;b"/>)",
         "The number of item names (2) must be the same than the number of block (3)"},
        {R"(<copyblockcomp nb-blocks="3" block-name="B"/>)", "Attribute (index) required not defined"},
        {R"(<copyblockcomp index="1" block-name="B"/>)", "Attribute (nb-blocks) required not defined"},
        {R"(<copyblockcomp index="1" nb-blocks="3"/>)", "Attribute (block-name) required not defined"},
    };
    for (const Case& c : cases)
    {
        try
        {
            Make(c.xml);
            ADD_FAILURE() << "no error for " << c.xml;
        }
        catch (const Corvell::CException& e)
        {
            // Searches for a part of the message, so the exception may add context around it.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

TEST_F(CopyBlockComponentTest, AListenerThatThrowsStillEndsTheTransaction)
{
    auto copy = Make(R"(<copyblockcomp index="1" nb-blocks="2" block-name="Layer"/>)");
    RegistryEntry entry;
    ASSERT_TRUE(copy->GetSignal("PerformCopyPaste", entry));
    // Declared after the component, so the throwing listener is disconnected before the component
    // goes.
    boost::signals2::scoped_connection failing =
        boost::any_cast<boost::signals2::signal<void(int, int)>*>(entry.value)->connect(
            [](int, int) { throw std::runtime_error("copy failed"); });
    // A direct call lets the listener's exception through, but the transaction has to be closed on
    // the way out; left open, it would swallow later edits.
    EXPECT_THROW(copy->PerformCopy(2, 1), std::runtime_error);
    EXPECT_FALSE(mUndo.IsInTransaction());
    // From the menu the failure is logged, not thrown into the toolkit's callback.
    EXPECT_NO_THROW(Click(*copy, 2));
    EXPECT_FALSE(mUndo.IsInTransaction());
}

} // namespace
