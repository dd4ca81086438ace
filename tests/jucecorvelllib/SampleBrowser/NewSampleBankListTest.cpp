// The new sample browser's bank column built from XML: factory and user banks in one list with
// their row flags, the folder-index form, its keys and its deletion wording.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/SampleBrowser/SampleViewSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestMessagePopup.h"

#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/SampleBrowser/NewSampleBankList.h"
#include "jucecorvelllib/src/Samples/SampleFolderIndex.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using Corvell::ToGenericPath;
using Strings = std::vector<std::string>;

// Owner that writes each callback as a line into one shared list, which also shows the order
// between different kinds of callback.
class RecordingBankOwner : public NewSampleBankList::Owner
{
public:
    void OnBankSelected(const std::string& name, bool isFactory) override
    {
        mCalls.push_back("bank " + name + (isFactory ? " factory" : " user"));
    }
    void OnDeleteBank(const std::string& name) override { mCalls.push_back("delete bank " + name); }
    void OnFocusSampleList() override { mCalls.push_back("focus samples"); }
    Strings mCalls;
};

/** A row as flags: P protected, D default, F folder, E explorer row. */
std::string Describe(const NewSampleBrowserItem& row)
{
    std::string flags;
    // Letters are added in the order of this table, so a protected folder called Beta reads
    // "Beta:PF" and a row without flags ends in the colon.
    for (const auto& [on, letter] : {std::pair {row.isProtected, 'P'}, std::pair {row.isDefault, 'D'}, std::pair {row.isFolder, 'F'},
                                     std::pair {row.isExplorerRow, 'E'}})
        if (on)
            flags += letter;
    return row.GetName() + ":" + flags;
}

Strings Rows(const NewSampleBankList& list)
{
    Strings rows;
    for (const auto& row : list.GetItems())
        rows.push_back(Describe(*row));
    return rows;
}

class NewSampleBankListTest : public testing::Test
{
protected:
    // Builds the list inside a zoomable component, which finds it by the title "L", and then
    // configures it as a bank list. The attributes are pasted into the list's own element, so they
    // must be complete XML attributes. Nothing is listed until the test calls Load.
    NewSampleBankList& Build(const std::string& attributes, bool bankFolders)
    {
        // Registered ahead of the build, so the popup can already be found while the elements are
        // being created.
        mView.mBuilder->GetShared().RegisterComponent("MessagePopup", &mPopup);
        const auto built = mView.Build(R"(<rootnode><components><zoomablecomponent title="Z" x="0" y="0" w="200" h="100" attached_comp="L">)"
                                       R"(<newsamplebanklist title="L" x="0" y="0" w="200" h="100" check-bounds="0" )" + attributes
                                       + "/></zoomablecomponent></components></rootnode>");
        // Thrown rather than asserted: the fatal gtest macros need a function returning void, and
        // there is no list to return here.
        if (built.Failed())
            throw std::runtime_error(built.mError);
        auto& list = FindBuilt<NewSampleBankList>(*mView.mBuilder, "L");
        NewBankListSettings settings;
        settings.owner = &mOwner;
        settings.defaultUserBank = "My Samples";
        settings.showsBankFolders = bankFolders;
        EXPECT_TRUE(list.ConfigureAsBankList(settings));
        return list;
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    ViewFixture mView;
    fs::path mSamples = MakeTempFolder("newsamplebanks");
    TestMessagePopup mPopup;
    RecordingBankOwner mOwner;
};

TEST_F(NewSampleBankListTest, FactoryThenDefaultUserThenOtherUserBanks)
{
    for (const char* bank : {"Factory/Zeta", "Factory/alpha", "Factory/Beta", "Factory/Keys", "User/Zed", "User/Alpha"})
        fs::create_directories(mSamples / bank);
    NewSampleBankList& list = Build(R"(ignore-banks="Keys")", true);
    list.Load(ToGenericPath(mSamples), false, true, false);
    // Factory banks come first, then the default user bank, then the other user banks. Names
    // compare by character code, so "Zeta" precedes "alpha", and the ignored "Keys" is missing.
    EXPECT_EQ(Rows(list), (Strings {"Beta:PF", "Zeta:PF", "alpha:PF", "My Samples:DF", "Alpha:F", "Zed:F"}));
    // The test never made this folder; loading did.
    EXPECT_TRUE(fs::is_directory(mSamples / "User" / "My Samples"));
}

TEST_F(NewSampleBankListTest, OutsizedRowSizesStopAtTheLargestLayoutLength)
{
    // Instead of wrapping to negative rows stacked above the list.
    constexpr int kMost = Utils::kMaxLayoutPixels;
    for (const char* bank : {"Factory/Alpha", "Factory/Beta"})
        fs::create_directories(mSamples / bank);
    const std::string huge = "1000000000000000000000000000000";
    NewSampleBankList& list = Build("item-height=\"" + huge + "\" item-padding-y=\"" + huge + "\"", true);
    list.Load(ToGenericPath(mSamples), false, true, false);
    // Fatal, so that the loop cannot pass by having no rows, or just one at position 0, to look
    // at.
    ASSERT_GE(list.GetItems().size(), 2u);
    for (std::size_t i = 0; i < list.GetItems().size(); ++i)
    {
        // Height and gap are each cut to the maximum, so rows are two maxima apart: 0, then 2 *
        // kMost, then 4 * kMost.
        EXPECT_EQ(list.GetItems()[i]->getY(), 2 * kMost * static_cast<int>(i));
        EXPECT_EQ(list.GetItems()[i]->getHeight(), kMost);
    }
}

TEST_F(NewSampleBankListTest, AFolderIndexOfMoreThanAThousandOutsizedRowsStacksThemWithoutWrapping)
{
    // 1100 rows of the largest height and gap add up past int.
    std::string index = "<rootnode>";
    // Each folder gets its own path, since one row per entry is expected.
    for (int i = 0; i < 1100; ++i)
        index += "<folderpath path=\"/f/" + std::to_string(i) + "\"/>";
    WriteFile(mSamples / SampleFolderIndex::kFileName, index + "</rootnode>");
    const std::string huge = "1000000000000000000000000000000";
    NewSampleBankList& list = Build("item-height=\"" + huge + "\" item-padding-y=\"" + huge + "\"", false);
    list.Load(ToGenericPath(mSamples), true, false, false);
    ASSERT_EQ(list.GetItems().size(), 1100u);
    // Starts below 0 so the first row may lie at 0; from then on a position that wrapped to a
    // negative number would fall below its predecessor.
    int previous = -1;
    for (const auto& row : list.GetItems())
    {
        EXPECT_GE(row->getY(), previous) << row->GetName();
        previous = row->getY();
    }
    // The sum of 1100 steps is held at the largest position, for the last row as well as for the
    // total that LayoutItems returns.
    EXPECT_EQ(list.GetItems().back()->getY(), Utils::kMaxLayoutPosition);
    EXPECT_EQ(list.LayoutItems(), Utils::kMaxLayoutPosition);
}

TEST_F(NewSampleBankListTest, TheFolderIndexGivesOneRowPerListedFolder)
{
    const struct
    {
        const char* name;
        std::string file;
        Strings rows;
    } cases[] = {
        {"two folders", R"(<rootnode><folderpath path="/a/Loops"/><folderpath path="/b/Kits"/></rootnode>)",
         {"/a/Loops:F", "/b/Kits:F"}},
        {"no folderpath", R"(<rootnode><other path="/x"/></rootnode>)", {}},
        {"not xml", "<rootnode><folderpath", {}},
    };
    for (const auto& c : cases)
    {
        ViewFixture view;
        // Build works on the member, so the new view is swapped in for this case. The second swap
        // restores the fixture's own view, and the used one is destroyed at the end of the round,
        // giving each case a builder without an earlier "L".
        std::swap(view, mView);
        WriteFile(mSamples / SampleFolderIndex::kFileName, c.file);
        NewSampleBankList& list = Build("", false);
        list.Load(ToGenericPath(mSamples), true, false, false);
        EXPECT_EQ(Rows(list), c.rows) << c.name;
        std::swap(view, mView);
    }
}

TEST_F(NewSampleBankListTest, KeysMoveTheCurrentBankAndRightFocusesTheSamples)
{
    for (const char* bank : {"Factory/A", "Factory/B"})
        fs::create_directories(mSamples / bank);
    NewSampleBankList& list = Build("", true);
    list.Load(ToGenericPath(mSamples), false, true, false);
    // The cases run on one list without a reload, so each expected index depends on the keys
    // before it and their order matters.
    for (const BankKeyCase& c : BankKeyCases())
    {
        mOwner.mCalls.clear();
        EXPECT_EQ(list.keyPressed(juce::KeyPress(c.key)), c.handled) << c.key;
        EXPECT_EQ(mOwner.mCalls, c.calls) << c.key;
        EXPECT_EQ(list.GetIndex(true), c.index) << c.key;
    }
    ASSERT_NE(list.GetCurrentItem(), nullptr);
    EXPECT_EQ(list.GetCurrentItem()->GetName(), "B");
}

TEST_F(NewSampleBankListTest, DeletingABankAsksWithoutABlankBeforeTheQuestionMark)
{
    fs::create_directories(mSamples / "User" / "Mine");
    // The sample type changes the wording: the question speaks of loops and not of samples.
    NewSampleBankList& list = Build(R"(sample-type="loop")", true);
    list.Load(ToGenericPath(mSamples), false, true, false);
    EXPECT_EQ(list.GetDeleteConfirmationText("Mine"),
              "Are you sure you want to delete bank Mine? All presets using loops coming from this bank will be affected.\n"
              "If any loops of this bank were used in the current preset, they will be removed from their slots.");
    // Goes straight to the owner without opening the question again; removing the folder is left
    // to the owner.
    list.DeleteItem("Mine");
    EXPECT_EQ(mOwner.mCalls, (Strings {"delete bank Mine"}));
}

} // namespace
