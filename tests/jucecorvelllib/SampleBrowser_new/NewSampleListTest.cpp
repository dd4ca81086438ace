// The new sample browser's sample column and folder explorer built from XML over a temporary
// sample root: byte-order rows, wildcards, the cue and selection marks and their keys, row
// geometry, the remove confirmation, double clicks, folders that cannot be listed, and the
// explorer's tree.

#include "tests/jucecorvelllib/SampleBrowser_new/SampleBrowserTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/SampleBrowser/SampleFolderExplorer.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

/** One built view: its own model, root, builder and popup. */
struct ListView
{
    // Registering the popup is optional so that a test can build a view in which the builder does
    // not find it.
    ListView(const SampleRoot& samples, bool registerPopup) : mSamples(samples)
    {
        mRootView.setSize(600, 400);
        if (registerPopup)
            mBuilder.GetShared().RegisterComponent("MessagePopup", &mPopup);
    }

    // Puts the markup into a minimal view file and builds that file. With withZoom the list sits
    // inside a zoomable component titled "Z" whose attached_comp names "L", so the list in the
    // markup has to carry the title "L". Without it the list is placed directly under the
    // components node.
    ViewBuildResult TryBuild(const std::string& list, bool withZoom)
    {
        const std::string body = withZoom ? "<zoomablecomponent title=\"Z\" x=\"0\" y=\"0\" w=\"300\" h=\"200\" attached_comp=\"L\">" + list
                                                + "</zoomablecomponent>"
                                          : list;
        const auto path = mSamples.mFolder / "view.xml";
        // Each build writes the same view.xml in the sample folder, so a later build replaces the
        // markup of the one before.
        WriteFile(path, "<rootnode><components>" + body + "</components></rootnode>");
        return TryBuildUI(mBuilder, path.string());
    }

    // Held by reference: the sample root has to outlive the view, which the fixture ensures by
    // declaring its root before its view.
    const SampleRoot& mSamples;
    // Declared before the builder, which is given its address: members are destroyed in reverse
    // order, so the popup, the model and the root view are still there while the builder is torn
    // down.
    TestMessagePopup mPopup;
    FeatureParameterModel mModel;
    ViewComp mRootView {"View"};
    BrowserBuilder mBuilder {&mRootView, mModel};
};

// Fixture for the flat list. The view is declared last and so destroyed first, which means that
// the lists in it go while the owner they were given and the files on disk still exist.
class NewSampleListTest : public testing::Test
{
protected:
    // The expected owner calls are written relative to this prefix, as in "cue A.wav 0" for a file
    // of Factory/Pianos. A test that loads another folder and checks the calls sets its own
    // prefix.
    NewSampleListTest() { mOwner.mPrefix = mSamples.Path("Factory/Pianos") + "/"; }
    // The mode is static and thus shared by the whole process, so -1 is put back after each test
    // to keep a mode set by one test out of the next.
    ~NewSampleListTest() override { NewSampleBrowserItem::SetSoundDesignModeForTests(-1); }

    ViewBuildResult TryBuild(const std::string& list, bool withZoom = true, bool registerPopup = true)
    {
        // The new view is complete before the assignment destroys the old one. References to a
        // list from an earlier build dangle from here on.
        mView = std::make_unique<ListView>(mSamples, registerPopup);
        return mView->TryBuild(list, withZoom);
    }

    /** A fresh view holding the list; the previous one goes. */
    template <typename T = NewSampleList>
    T& Build(const std::string& attributes, const char* tag = "newsamplelist")
    {
        // The tag has to name the component that T stands for, since the result is looked up as a
        // T under the title "L". The width of 300 set here is the number that the row width checks
        // start from.
        const ViewBuildResult built =
            TryBuild(std::string("<") + tag + " title=\"L\" x=\"0\" y=\"0\" w=\"300\" h=\"100\" " + attributes + "/>");
        // A function that returns a reference cannot use the ASSERT macros, which need a void
        // return. The exception ends the test and carries the build error into the report.
        if (built.Failed())
            throw std::runtime_error(built.mError);
        auto& list = FindBuilt<T>(mView->mBuilder, "L");
        list.SetOwner(&mOwner);
        return list;
    }

    TestMessagePopup& Popup() { return mView->mPopup; }

    SampleRoot mSamples;
    RecordingOwner mOwner;
    std::unique_ptr<ListView> mView;
};

// Byte order puts upper case before lower case: "A.wav" (0x41) comes before "a.wav" (0x61), which
// comes before "b.wav". A case-insensitive or locale sort would not guarantee that order.
TEST_F(NewSampleListTest, RowsAreTheAcceptedFilesInByteOrder)
{
    SampleRoot::Put(mSamples.mRoot / "Mixed" / "x.AIF");
    SampleRoot::Put(mSamples.mRoot / "Mixed" / "y.wav");
    SampleRoot::Put(mSamples.mRoot / "Mixed" / "z.txt");
    fs::create_directories(mSamples.mRoot / "Mixed" / "sub.wav"); // a folder is never a sample
    struct Case
    {
        const char* attributes;
        const char* folder;
        Strings rows;
    };
    // The second case shows that patterns ignore case, "*.WAV" taking y.wav and "*.aif" taking
    // x.AIF, and that the empty pattern between the two semicolons does not let z.txt through. The
    // last case is a folder with no rows to show.
    const Case cases[] = {
        {"", "Factory/Pianos", {"A.wav", "a.wav", "b.wav"}},
        {"wildcard=\"*.WAV;;*.aif\"", "Mixed", {"x.AIF", "y.wav"}},
        {"wildcard=\"*.aif\"", "Mixed", {"x.AIF"}},
        {"", "Factory/Empty", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes + std::string(" ") + c.folder);
        auto& list = Build(c.attributes);
        list.Load(mSamples.Path(c.folder), false, true, false);
        EXPECT_EQ(RowNames(list, mSamples.Path(c.folder) + "/"), c.rows);
    }
}

TEST_F(NewSampleListTest, TheDefaultRowComesFirstAndAMissingFolderEmptiesTheList)
{
    auto& list = Build("");
    list.SetDefaultSampleName("Grand");
    // The last argument is true here, and the default row stands above the three files. The other
    // loads in these tests pass false.
    list.Load(mSamples.Path("Factory/Pianos"), false, true, true);
    ASSERT_EQ(RowNames(list, mSamples.Path("Factory/Pianos") + "/"), (Strings {"Grand", "A.wav", "a.wav", "b.wav"}));
    EXPECT_TRUE(list.GetItems()[0]->isDefault);
    // The default row stands for no file and has no container, so code that walks the rows has to
    // allow for a null one.
    EXPECT_EQ(list.GetItems()[0]->container, nullptr);
    EXPECT_EQ(list.GetItems()[1]->GetDisplayedText(), "A") << "sample rows show the name without extension";
    EXPECT_EQ(list.GetStyle().textColour, 0xFFFFFFFFu) << "no text colour of its own: the visible default";
    EXPECT_EQ(list.GetItems()[1]->GetTextPart().GetColour().getARGB(), 0xFFFFFFFFu);

    // The default name is still set, but this load passes false for the last argument, and the
    // result has no rows at all, not even the default one.
    list.Load(mSamples.Path("Factory/Nowhere"), false, true, false);
    EXPECT_TRUE(list.GetItems().empty());
}

// A folder that exists but cannot be listed (here: a file standing where the folder should be)
// gives an empty list instead of a file-system exception out of the slot or key handler.
TEST_F(NewSampleListTest, AFolderThatCannotBeListedGivesAnEmptyList)
{
    SampleRoot::Put(mSamples.mRoot / "NotAFolder");
    auto& list = Build("");
    // Filling the list first proves that the failed load removes old rows; an empty list at the
    // start would pass even if Load did nothing.
    list.Load(mSamples.Path("Factory/Pianos"), false, true, false);
    ASSERT_EQ(list.GetNbItems(), 3u);
    EXPECT_NO_THROW(list.Load(mSamples.Path("NotAFolder"), false, true, false));
    EXPECT_TRUE(list.GetItems().empty());

    // This build replaces the view, so the list reference above must not be used after it.
    auto& explorer = Build<SampleFolderExplorer>("", "samplefolderexplorer");
    EXPECT_NO_THROW(explorer.Load(mSamples.Path("NotAFolder"), false, false, false));
    EXPECT_TRUE(explorer.GetItems().empty());
    EXPECT_EQ(explorer.ListFolder(mSamples.Path("NotAFolder"), 0, 0, false), 0u);
}

// Up and Down move the cue mark with wrapping, Left hands the focus to the bank list, Return
// loads the selected row (depth 0); with "use-cue-item" the moves cue, without it they load.
TEST_F(NewSampleListTest, KeysMoveTheCueMarkWithWrapping)
{
    // What one key press should cause: the owner calls, the cue index afterwards, and whether
    // keyPressed reports the key as handled. Handled defaults to true, so just the unknown key
    // spells it out.
    struct Step
    {
        int key;
        Strings calls;
        std::int64_t cuedIndex;
        bool handled = true;
    };
    struct Case
    {
        const char* attributes;
        std::vector<Step> steps;
    };
    // The rows are A.wav (0), a.wav (1) and b.wav (2). With no mark yet the first Up lands on 0;
    // the next Up wraps from 0 to 2 and Down wraps from 2 back to 0. Return is handled but makes
    // no call, because a cued row is not yet a selected one. In the second case the index moves in
    // the same way, but the calls are "select" instead of "cue".
    const Case cases[] = {
        {"use-cue-item=\"1\"",
         {{kUp, {"cue A.wav 0"}, 0},
          {kUp, {"cue b.wav 0"}, 2},
          {kDown, {"cue A.wav 0"}, 0},
          {kDown, {"cue a.wav 0"}, 1},
          {kLeft, {"focus-banks"}, 1},
          {kReturn, {}, 1},
          {'x', {}, 1, false}}},
        {"", {{kDown, {"select A.wav 0"}, 0}, {kDown, {"select a.wav 0"}, 1}, {kUp, {"select A.wav 0"}, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        auto& list = Build(c.attributes);
        list.Load(mSamples.Path("Factory/Pianos"), false, true, false);
        for (const Step& step : c.steps)
        {
            SCOPED_TRACE(step.key);
            EXPECT_EQ(list.keyPressed(Key(step.key)), step.handled);
            // Take also empties the record, so each step is compared with its own calls alone.
            EXPECT_EQ(mOwner.Take(), step.calls);
            EXPECT_EQ(list.GetCuedIndex(), step.cuedIndex);
        }
    }
    auto& list = Build("use-cue-item=\"1\"");
    list.Load(mSamples.Path("Factory/Pianos"), false, true, false);
    // With false as the second argument this marks the row as selected, which is what Return
    // needs; the steps above had set just the cue mark.
    list.SelectByName(mSamples.Path("Factory/Pianos/b.wav"), false);
    EXPECT_TRUE(list.keyPressed(Key(kReturn)));
    EXPECT_EQ(mOwner.Take(), (Strings {"select b.wav 0"}));
}

TEST_F(NewSampleListTest, TheCueMarkShowsByTheBorderAndTheSelectionByTextAndBackground)
{
    auto& list = Build("use-cue-item=\"1\" text-color-selected=\"#FF102030\" border-color-selected=\"#FF405060\" "
                       "bg-color-selected=\"#FF708090\"");
    list.Load(mSamples.Path("Factory/Pianos"), false, true, false);
    const NewItemStyle& style = list.GetStyle();
    // The second argument picks the mark: false selects row 0, true cues row 2. Putting the marks
    // on different rows lets each one's colours be checked without the other.
    list.SelectByName(mSamples.Path("Factory/Pianos/A.wav"), false);
    list.SelectByName(mSamples.Path("Factory/Pianos/b.wav"), true);
    EXPECT_EQ(list.GetSelectedIndex(), 0);
    EXPECT_EQ(list.GetCuedIndex(), 2);
    const auto& rows = list.GetItems();
    EXPECT_EQ(rows[0]->GetTextPart().GetColour().getARGB(), 0xFF102030u);
    EXPECT_EQ(rows[0]->GetComponentBackground(), 0xFF708090u);
    EXPECT_EQ(rows[0]->GetBorderPart().GetColour().getARGB(), style.borderColour) << "the selection leaves the border alone";
    EXPECT_EQ(rows[2]->GetBorderPart().GetColour().getARGB(), 0xFF405060u);
    EXPECT_EQ(rows[2]->GetTextPart().GetColour().getARGB(), style.textColour) << "the cue only takes the border";

    // The slot form of the same colours, then an empty name clears the selection.
    const auto slot = GetSlotOf<void(const std::string&)>(list, "SetTextColorSelected");
    // Stops the test if the slot was not found, since the next line calls it.
    ASSERT_TRUE(slot);
    slot("#FFABCDEF");
    EXPECT_EQ(list.GetStyle().selectedTextColour, 0xFFABCDEFu);
    list.SelectByName("", false);
    EXPECT_EQ(list.GetSelectedIndex(), -1);
    EXPECT_EQ(list.GetSelectedName(), "");
}

TEST_F(NewSampleListTest, RowsAreStackedByItemHeightAndPadding)
{
    struct Case
    {
        const char* attributes;
        int pitch;
        int height;
    };
    // The pitch is the row height plus the gap, so a padding of 5 on the default height of 30
    // gives 35, with rows at 0, 35 and 70. The height and the padding are limited separately: in
    // the last case the padding stops at the limit and the 30 is still added to it.
    const Case cases[] = {
        {"", 30, 30},
        {"item-padding-y=\"5\"", 35, 30},
        {"item-height=\"20\"", 20, 20},
        // Past any screen the sizes stop at the largest layout length instead of wrapping negative.
        {"item-height=\"1000000000000000000000000000000\"", Utils::kMaxLayoutPixels, Utils::kMaxLayoutPixels},
        {"item-padding-y=\"1000000000000000000000000000000\"", 30 + Utils::kMaxLayoutPixels, 30},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        auto& list = Build(c.attributes);
        list.Load(mSamples.Path("Factory/Pianos"), false, true, false);
        for (std::size_t i = 0; i < list.GetNbItems(); ++i)
        {
            EXPECT_EQ(list.GetItems()[i]->getY(), c.pitch * static_cast<int>(i));
            EXPECT_EQ(list.GetItems()[i]->getHeight(), c.height);
        }
        // With three rows of 30 the list is 120 high, and it stays 120 when the gap is 5.
        EXPECT_EQ(list.getHeight(), c.height * 4) << "one row taller than its three rows, gaps not counted";
        // The default side margin is 0.031 of the width, cut down to whole pixels: 300 * 0.031 =
        // 9.3 gives 9, so a row is 291 wide.
        EXPECT_EQ(list.GetItems()[0]->getWidth(), 300 - static_cast<int>(300 * 0.031f));
    }
}

// A padding of "0/0" counts as zero and does not fall back to the default. The rows take the full
// 300 pixels instead of 291, and the pitch stays at the plain row height of 30.
TEST_F(NewSampleListTest, PaddingsThatAreNotNumbersLeaveNoMarginOrGap)
{
    auto& list = Build("item-padding-x=\"0/0\" item-padding-y=\"0/0\"");
    list.Load(mSamples.Path("Factory/Pianos"), false, true, false);
    ASSERT_EQ(list.GetNbItems(), 3u);
    for (std::size_t i = 0; i < list.GetNbItems(); ++i)
    {
        EXPECT_EQ(list.GetItems()[i]->getWidth(), 300);
        EXPECT_EQ(list.GetItems()[i]->getY(), 30 * static_cast<int>(i));
    }
}

TEST_F(NewSampleListTest, AnItemHeightBeyondThePixelRangeSaturates)
{
    // One thousand million fits an int, but three or four times that does not. A limit at the int
    // range would thus still let the row positions and the list height overflow, so the limit has
    // to be the layout length.
    auto& list = Build("item-height=\"1000000000\"");
    list.Load(mSamples.Path("Factory/Pianos"), false, true, false);
    ASSERT_EQ(list.GetNbItems(), 3u);
    // Rows stop at the largest layout length: four of them still fit an int.
    EXPECT_EQ(list.GetItems()[1]->getY(), Utils::kMaxLayoutPixels);
    EXPECT_EQ(list.getHeight(), 4 * Utils::kMaxLayoutPixels) << "three rows and the extra one";
}

// The list draws a bar at the top of every row and one under the last row, in the text colour
// dimmed to alpha 26; the last bar takes the selected text colour when the last row is selected.
TEST_F(NewSampleListTest, SeparatorBarsAreDrawnInTheDimmedTextColour)
{
    struct Case
    {
        const char* attributes;
        bool selectLast;
        juce::Colour lastBar;
    };
    // Full red at alpha 26 over black comes out as a red of about 26, the colour expected where a
    // bar is not highlighted.
    const juce::Colour dimmed = juce::Colours::black.interpolatedWith(juce::Colour(0xFFFF0000), 26.0f / 255.0f);
    // The last bar changes colour just when the last row is selected and the highlight is on;
    // "highlight-last-line" set to 0 keeps it dimmed even then.
    const Case cases[] = {
        {"", false, dimmed},
        {"", true, juce::Colour(0xFF00FF00)},
        {"highlight-last-line=\"0\"", true, dimmed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.attributes) + (c.selectLast ? " last selected" : ""));
        // Rows of 20 with bars 2 pixels thick put the bars at 0, 20 and 40, and the closing one at
        // 60. The list is 80 high, so the extra row height leaves room for that closing bar.
        auto& list = Build(std::string("border=\"1\" border-thickness=\"2\" text-color=\"FFFF0000\" "
                                       "text-color-selected=\"FF00FF00\" item-height=\"20\" display-icon=\"0\" ")
                           + c.attributes);
        list.Load(mSamples.Path("Factory/Pianos"), false, true, false);
        if (c.selectLast)
            list.SelectByName(mSamples.Path("Factory/Pianos/b.wav"), false);
        const juce::Image image = PaintOverBlack(list);
        // Allows a difference of 2 per channel for rounding in the blending. The channels are
        // bytes, but the subtraction is done in int, so a negative difference is handled by abs.
        const auto near = [](juce::Colour a, juce::Colour b) {
            return std::abs(a.getRed() - b.getRed()) <= 2 && std::abs(a.getGreen() - b.getGreen()) <= 2
                && std::abs(a.getBlue() - b.getBlue()) <= 2;
        };
        for (const int y : {0, 20, 40})
            EXPECT_TRUE(near(image.getPixelAt(280, y), dimmed)) << y << " " << ColourText(image.getPixelAt(280, y));
        // The middle of the first row stays black, which shows that the bars are lines and not a
        // fill.
        EXPECT_TRUE(near(image.getPixelAt(280, 10), juce::Colours::black)) << ColourText(image.getPixelAt(280, 10));
        // Row three ends at 60, so 61 lies in the bar below it.
        EXPECT_TRUE(near(image.getPixelAt(280, 61), c.lastBar)) << ColourText(image.getPixelAt(280, 61));
    }
}

// A row's remove button asks first; only the popup's "Ok" reaches the owner's deletion.
TEST_F(NewSampleListTest, DeletionGoesOnlyThroughTheConfirmationsOk)
{
    SampleRoot::Put(mSamples.mRoot / "User" / "Mine" / "Kick 01.wav");
    auto& list = Build("");
    // The calls are recorded relative to the folder under test, so the prefix has to move from the
    // fixture's Factory/Pianos to User/Mine.
    mOwner.mPrefix = mSamples.Path("User/Mine") + "/";
    list.Load(mSamples.Path("User/Mine"), false, false, false);
    ASSERT_EQ(list.GetNbItems(), 1u);
    NewSampleBrowserItem& row = *list.GetItems()[0];
    Button* remove = row.GetRemoveButton();
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->getName().toStdString(), mSamples.Path("User/Mine/Kick 01.wav") + "_Remove");
    EXPECT_FALSE(remove->isVisible()) << "shown only while the mouse is over the row";

    // The handler is called directly because the button is hidden without a mouse over the row.
    row.onSmartComponentClicked(remove, MouseAt(*remove));
    EXPECT_TRUE(Popup().isVisible());
    EXPECT_EQ(Popup().TitleText(), "Warning");
    EXPECT_EQ(Popup().MessageText(),
              "Are you sure you want to delete sample Kick 01? This will affect all presets using this sample.\n"
              "If this sample was used in the current preset, it will be removed as well.");
    EXPECT_TRUE(mOwner.Take().empty()) << "asking deletes nothing";
    // Button 2 is Cancel and button 1 is Ok. Both close the popup, so the question has to be asked
    // again before the Ok can be tried.
    Popup().Click(2);
    EXPECT_FALSE(Popup().isVisible());
    EXPECT_TRUE(mOwner.Take().empty()) << "Cancel deletes nothing";

    row.onSmartComponentClicked(remove, MouseAt(*remove));
    Popup().Click(1);
    EXPECT_EQ(mOwner.Take(), (Strings {"delete Kick 01.wav"}));
    EXPECT_FALSE(Popup().isVisible());
}

TEST_F(NewSampleListTest, AnOkAfterTheListWentDeletesNothing)
{
    SampleRoot::Put(mSamples.mRoot / "User" / "Mine" / "Kick 01.wav");
    auto& list = Build("");
    mOwner.mPrefix = mSamples.Path("User/Mine") + "/";
    list.Load(mSamples.Path("User/Mine"), false, false, false);
    ASSERT_EQ(list.GetNbItems(), 1u);
    Button* remove = list.GetItems()[0]->GetRemoveButton();
    ASSERT_NE(remove, nullptr);
    list.GetItems()[0]->onSmartComponentClicked(remove, MouseAt(*remove));
    ASSERT_TRUE(Popup().isVisible());
    // A SafePointer turns null when its component is deleted. The check below proves that the list
    // is really gone; otherwise the test could pass with the list still alive.
    const juce::Component::SafePointer<NewSampleList> gone(&list);
    // The list is deleted through its parent while the popup still waits for an answer, so the
    // popup's pending action outlives the list and its rows. The list reference must not be used
    // after this.
    FindBuilt<ZoomableComponent>(mView->mBuilder, "Z").DeleteChild(&list);
    ASSERT_EQ(gone.getComponent(), nullptr);
    // A raw pointer here is a use after free: the address sanitizer reports it.
    Popup().Click(1);
    EXPECT_TRUE(mOwner.Take().empty());
    EXPECT_FALSE(Popup().isVisible());
}

TEST_F(NewSampleListTest, ProtectedRowsHaveARemoveButtonOnlyInTheSoundDesignMode)
{
    auto& list = Build("");
    for (const int mode : {0, 1})
    {
        // The mode is set before the load, so the rows being checked were made under it.
        NewSampleBrowserItem::SetSoundDesignModeForTests(mode);
        list.Load(mSamples.Path("Factory/Pianos"), true, true, false);
        EXPECT_EQ(list.GetItems()[0]->GetRemoveButton() != nullptr, mode == 1) << mode;
    }
    // The mode is still 1 from the last turn of the loop, in which a protected list row did get a
    // button. The missing button is therefore due to the row belonging to an explorer.
    NewSampleBrowserItem explorerRow("x/y.wav", false, false, list.GetStyle(), false, false, true);
    EXPECT_EQ(explorerRow.GetRemoveButton(), nullptr) << "an explorer row never has one";
}

TEST_F(NewSampleListTest, DoubleClicks)
{
    struct Case
    {
        const char* attributes;
        Strings calls;
    };
    // With "use-cue-item" a double click first selects the row and then reports the double click.
    // With "close-on-item-double-click" alone it just reports it, and with neither the owner hears
    // nothing.
    const Case cases[] = {
        {"use-cue-item=\"1\"", {"select a.wav 0", "double a.wav"}},
        {"close-on-item-double-click=\"1\"", {"double a.wav"}},
        {"", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        auto& list = Build(c.attributes);
        list.Load(mSamples.Path("Factory/Pianos"), false, true, false);
        NewSampleBrowserItem& row = *list.GetItems()[1];
        // Calls the double click handler alone, without the single clicks that come before it in
        // real use, so the recorded calls are its own.
        row.mouseDoubleClick(MouseAt(row));
        EXPECT_EQ(mOwner.Take(), c.calls);
    }
}

TEST_F(NewSampleListTest, CreationNeedsThePopupAndAZoomableParent)
{
    struct Case
    {
        bool withZoom;
        bool registerPopup;
        const char* error;
    };
    // Each case leaves out one of the two requirements and meets the other, so the error can be
    // traced to the one that is missing.
    const Case cases[] = {
        {false, true, "Parent of SampleBrowserList \"L\" should be a zoomablecomponent"},
        {true, false, "Mandatory component MessagePopup not found"},
    };
    for (const Case& c : cases)
    {
        const ViewBuildResult built =
            TryBuild("<newsamplelist title=\"L\" x=\"0\" y=\"0\" w=\"300\" h=\"100\"/>", c.withZoom, c.registerPopup);
        ASSERT_TRUE(built.Failed()) << c.error;
        // Looks for the text inside the error, so the builder may add words around it.
        EXPECT_NE(built.mError.find(c.error), std::string::npos) << built.mError;
    }
}

//==============================================================================
// The folder explorer

class SampleFolderExplorerTest : public NewSampleListTest
{
protected:
    // Adds a tree with nested folders, upper and lower case endings and a file that is no sample.
    // The base constructor has already run, so the prefix set here replaces the one for
    // Factory/Pianos.
    SampleFolderExplorerTest()
    {
        for (const char* file : {"Tree/b.wav", "Tree/a.WAV", "Tree/c.txt", "Tree/Pads/p1.wav", "Tree/Pads/Soft/s1.wav",
                                 "Tree/Bass/b1.wav"})
            SampleRoot::Put(mSamples.mRoot / file);
        mOwner.mPrefix = mSamples.Path("Tree") + "/";
    }

    SampleFolderExplorer& BuildExplorer(const std::string& attributes = "")
    {
        auto& explorer = Build<SampleFolderExplorer>(attributes, "samplefolderexplorer");
        explorer.Load(mSamples.Path("Tree"), false, false, false);
        return explorer;
    }

    // Finds a row by its path below Tree, comparing full paths. The result is null when the row is
    // not shown, as for a child of a closed folder. The explorer owns the row, so tests look it up
    // again after a load instead of keeping the pointer.
    NewSampleBrowserItem* Row(SampleFolderExplorer& explorer, const std::string& relative)
    {
        for (const auto& row : explorer.GetItems())
            if (row->GetName() == mSamples.Path("Tree/" + relative))
                return row.get();
        return nullptr;
    }

    /** Rows as "depth:name@x". */
    Strings Tree(const SampleFolderExplorer& explorer) const
    {
        Strings rows;
        // Cuts the root path and the separator after it from the name, so a row one level down
        // reads "1:Pads/Soft@20".
        for (const auto& row : explorer.GetItems())
            rows.push_back(std::to_string(row->depth) + ":" + row->GetName().substr(mSamples.Path("Tree").size() + 1)
                           + "@" + std::to_string(row->getX()));
        return rows;
    }
};

TEST_F(SampleFolderExplorerTest, FoldersFirstThenSamplesEachInByteOrder)
{
    // The upper case pattern still takes b.wav, and the folders are listed although their names
    // match no pattern.
    auto& explorer = BuildExplorer("wildcard=\"*.WAV;*.AIF\"");
    EXPECT_EQ(Tree(explorer), (Strings {"0:Bass@0", "0:Pads@0", "0:a.WAV@0", "0:b.wav@0"}));
    EXPECT_TRUE(explorer.GetItems()[0]->isFolder);
    EXPECT_FALSE(explorer.GetItems()[2]->isFolder);
}

TEST_F(SampleFolderExplorerTest, OpeningAndClosingAFolderAndReopeningTheChain)
{
    auto& explorer = BuildExplorer();
    // Activating a folder row toggles it. Its children are inserted directly below it, folders
    // before samples again, and are moved right by 20 pixels for each level of depth.
    explorer.ActivateItem(Row(explorer, "Pads"), true);
    EXPECT_EQ(Tree(explorer), (Strings {"0:Bass@0", "0:Pads@0", "1:Pads/Soft@20", "1:Pads/p1.wav@20", "0:a.WAV@0", "0:b.wav@0"}));
    explorer.ActivateItem(Row(explorer, "Pads/Soft"), true);
    EXPECT_EQ(explorer.GetExpandedChain(), (Strings {"Pads", "Soft"}));
    // Four rows at the top, two in Pads and one in Soft.
    EXPECT_EQ(explorer.GetItems().size(), 7u);

    // The second argument is true here, and the open folders come back; the first load in
    // BuildExplorer passes false.
    explorer.Load(mSamples.Path("Tree"), true, false, false);
    EXPECT_EQ(Tree(explorer), (Strings {"0:Bass@0", "0:Pads@0", "1:Pads/Soft@20", "2:Pads/Soft/s1.wav@40", "1:Pads/p1.wav@20",
                                        "0:a.WAV@0", "0:b.wav@0"}))
        << "a reload opens the chain again";

    // Soft is open after the reload, so this activation closes it. The chain is shortened to Pads,
    // and the next reload opens no more than that.
    explorer.ActivateItem(Row(explorer, "Pads/Soft"), true);
    EXPECT_EQ(explorer.GetExpandedChain(), (Strings {"Pads"}));
    explorer.Load(mSamples.Path("Tree"), true, false, false);
    EXPECT_EQ(Tree(explorer), (Strings {"0:Bass@0", "0:Pads@0", "1:Pads/Soft@20", "1:Pads/p1.wav@20", "0:a.WAV@0", "0:b.wav@0"}));

    explorer.ActivateItem(Row(explorer, "Pads"), true);
    EXPECT_EQ(Tree(explorer), (Strings {"0:Bass@0", "0:Pads@0", "0:a.WAV@0", "0:b.wav@0"})) << "closing drops exactly the deeper rows";
}

TEST_F(SampleFolderExplorerTest, Keys)
{
    auto& explorer = BuildExplorer();
    EXPECT_FALSE(explorer.keyPressed(Key(kDown))) << "no current row yet";
    explorer.SelectItem(Row(explorer, "Bass"));
    struct Step
    {
        int key;
        Strings calls;
        std::int64_t current;
        bool handled = true;
    };
    // With Bass open the rows are Bass, Bass/b1.wav, Pads, a.WAV and b.wav, and the number that
    // ends a cue call is the row's depth. After Return has closed Bass, Down goes from Bass to
    // Pads at index 1, a folder and so without a call. Unlike the flat list, the explorer does not
    // wrap at either end.
    const Step steps[] = {
        {kUp, {}, 0},                             // the first row stays
        {kLeft, {"focus-banks"}, 0},              // depth 0
        {kRight, {}, 0},                          // opens Bass
        {kDown, {"cue Bass/b1.wav 1"}, 1},        // a file row is cued
        {kLeft, {}, 1},                           // a file deeper than 0: nothing
        {kUp, {}, 0},                             // a folder row is not cued
        {kReturn, {}, 0},                         // closes Bass
        {kDown, {}, 1},
        {kDown, {"cue a.WAV 0"}, 2},
        {kDown, {"cue b.wav 0"}, 3},
        {kDown, {}, 3},                           // the last row stays
        {'q', {}, 3, false},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.key);
        EXPECT_EQ(explorer.keyPressed(Key(step.key)), step.handled);
        EXPECT_EQ(mOwner.Take(), step.calls);
        EXPECT_EQ(explorer.GetCurrentRowIndex(), step.current);
    }
    // Back to the four top rows, which confirms that Return removed the row of Bass.
    EXPECT_EQ(explorer.GetNbItems(), 4u);
}

TEST_F(SampleFolderExplorerTest, OutsizedRowSizesStopAtTheLargestLayoutLength)
{
    constexpr int kMost = Utils::kMaxLayoutPixels;
    const std::string huge = "1000000000000000000000000000000";
    // Height, gap and offset are each limited on their own, so the pitch is twice the largest
    // length, while a row at depth 1 is moved right by just one.
    auto& explorer = BuildExplorer("item-height=\"" + huge + "\" item-padding-y=\"" + huge
                                   + "\" folder-item-offsetx=\"" + huge + "\"");
    explorer.ActivateItem(Row(explorer, "Pads"), true);
    ASSERT_GE(explorer.GetNbItems(), 2u);
    for (std::size_t i = 0; i < explorer.GetNbItems(); ++i)
    {
        EXPECT_EQ(explorer.GetItems()[i]->getY(), 2 * kMost * static_cast<int>(i));
        EXPECT_EQ(explorer.GetItems()[i]->getHeight(), kMost);
    }
    const NewSampleBrowserItem* soft = Row(explorer, "Pads/Soft");
    ASSERT_NE(soft, nullptr);
    EXPECT_EQ(soft->getX(), kMost);
}

TEST_F(SampleFolderExplorerTest, AFolderOfMoreThanAThousandOutsizedRowsStacksThemWithoutWrapping)
{
    // 1100 rows of the largest height and gap add up past int.
    for (int i = 0; i < 1100; ++i)
        SampleRoot::Put(mSamples.mRoot / ("Long/" + std::to_string(10000 + i) + ".wav"));
    const std::string huge = "1000000000000000000000000000000";
    auto& explorer = Build<SampleFolderExplorer>("item-height=\"" + huge + "\" item-padding-y=\"" + huge + "\"",
                                                 "samplefolderexplorer");
    explorer.Load(mSamples.Path("Long"), false, false, false);
    ASSERT_EQ(explorer.GetNbItems(), 1100u);
    // Starting at -1 lets the first row at 0 pass. Equal positions are accepted too, because rows
    // past the largest position are all held there.
    int previous = -1;
    for (const auto& row : explorer.GetItems())
    {
        EXPECT_GE(row->getY(), previous) << row->GetName();
        previous = row->getY();
    }
    EXPECT_EQ(explorer.GetItems().back()->getY(), Utils::kMaxLayoutPosition);
    // 1100 rows and the extra one make 1101 heights. That product fits an int, while the
    // positions, which include the gaps, would not.
    EXPECT_EQ(explorer.LayoutItems(), Utils::kMaxLayoutPixels * 1101) << "the rows' heights without their gaps";
}

TEST_F(SampleFolderExplorerTest, ReadsItsOffsetAndPlacesDeeperRowsByIt)
{
    auto& explorer = BuildExplorer("folder-item-offsetx=\"12\"");
    explorer.ActivateItem(Row(explorer, "Pads"), true);
    const NewSampleBrowserItem* soft = Row(explorer, "Pads/Soft");
    ASSERT_NE(soft, nullptr);
    EXPECT_EQ(soft->getX(), 12);
    // The offset comes off the width as well as the default margin: 300 - 12 - 9 = 279, so a
    // deeper row keeps the same right edge as a top one.
    EXPECT_EQ(soft->getWidth(), 300 - 12 - static_cast<int>(300 * 0.031f));
}

} // namespace

TEST_F(NewSampleListTest, RowsAreDrawnWithTheListsFontTextInsetAndBackground)
{
    auto& list = Build("item-height=\"20\" fontsize=\"6\" display-icon=\"0\" text-color=\"#FFFFFFFF\"");
    list.SetTextDisplay(true);
    list.GetTextPart().SetJustification(juce::Justification::centredLeft);
    // The left edge of the list's text box, 40, is expected back as the text inset of the row
    // style.
    list.GetTextPart().SetBounds({40.0f, 0.0f, 100.0f, 20.0f});
    list.setColour(juce::ResizableWindow::backgroundColourId, juce::Colour(0xFF0000FFu));
    // Called once the text box and the background are set and before the load, so the rows are
    // made from a style that already holds them.
    list.UpdateAfterChildrenLoading();
    list.Load(mSamples.Path("Factory/Pianos"), true, true, false);

    const NewItemStyle& style = list.GetStyle();
    EXPECT_EQ(style.textInset, 40);
    EXPECT_EQ(style.backgroundColour, 0xFF0000FFu);
    const auto& rows = list.GetItems();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0]->GetComponentBackground(), 0xFF0000FFu);

    const juce::Image image = PaintOverBlack(list);
    // This point lies to the right of the text box, which ends at 140, so plain background is
    // expected.
    EXPECT_EQ(image.getPixelAt(200, 10).getARGB(), 0xFF0000FFu);
    // Finds the leftmost column with text. The text is white and the background pure blue, so a
    // strong red value can come just from a letter. The inner break leaves the row loop, and the
    // condition on the result then ends the column loop.
    int firstTextColumn = -1;
    for (int x = 0; x < 140 && firstTextColumn < 0; ++x)
        for (int y = 0; y < 20; ++y)
            if (image.getPixelAt(x, y).getRed() > 128)
            {
                firstTextColumn = x;
                break;
            }
    // Also fails when no text was drawn at all, since the column is then still -1.
    EXPECT_GE(firstTextColumn, 40);
}
