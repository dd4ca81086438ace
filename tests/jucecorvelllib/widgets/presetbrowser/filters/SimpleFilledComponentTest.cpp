/*
 * Checks the filter-list widget from its XML attributes through layout, paging, selection and
 * signals to drawing and its work with the filter controllers. Tests that depend on attributes
 * write a view file and build it; the others construct the list directly from a settings struct.
 * Names then go in through the FillWithNames slot, which also selects them, or through SetEntries,
 * which leaves the choice to the test. Clicks are sent as mouse events to the entries, and a
 * signal recorder compares what the list sent, in order. The last tests drive the list through its
 * controller-side interface and through real controllers.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/PresetBrowser/FilterTestPresets.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedResourcesFolder.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/actions/AccessibilityLayer.h"
#include "jucecorvelllib/src/actions/AccessibilityLayersManager.h"
#include "jucecorvelllib/src/PresetBrowser/PacksController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SimpleFilledComponent.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

// Fixture that holds at most one built view at a time, together with the temporary folder its XML
// and images are written to.
class SimpleFilledComponentTest : public testing::Test
{
protected:
    /** One built view; table cases build one each. */
    struct View
    {
        View() { mRoot.setSize(600, 600); }
        // Declared before the builder, which is given its address and so must be destroyed first.
        ViewComp mRoot {"View"};
        BasicUIBuilder mBuilder {&mRoot};
    };

    // Returns the build result instead of throwing, so that tests of faulty attributes can inspect
    // the error text.
    ViewBuildResult Build(const std::string& content)
    {
        // This destroys the view of the previous call, so a list reference taken from an earlier
        // build must not be used after it.
        mView = std::make_unique<View>();
        const auto path = mFolder / "view.xml";
        WriteFile(path, "<rootnode>" + content + "</rootnode>");
        return TryBuildUI(mView->mBuilder, path.string());
    }

    static std::string Components(const std::string& content)
    {
        return "<components x=\"0\" y=\"0\" w=\"600\" h=\"600\">" + content + "</components>";
    }

    /** Builds one list "L" with the attributes given; fails the test when the build fails. */
    SimpleFilledComponent& BuildList(const std::string& attributes, const std::string& styles = {})
    {
        // The styles come before the components in the file, since a node refers to its style by
        // title.
        const auto built = Build(styles + Components("<simplefilledcomponent title=\"L\" x=\"0\" y=\"0\" " + attributes + "/>"));
        if (built.Failed())
            throw std::runtime_error(built.mError);
        return List("L");
    }

    // Throws instead of returning null, both for an unknown title and for a component of another
    // type.
    SimpleFilledComponent& List(const std::string& title)
    {
        auto* found = dynamic_cast<SimpleFilledComponent*>(mView->mBuilder.FindComponent(title));
        if (found == nullptr)
            throw std::runtime_error("no filter list " + title);
        return *found;
    }

    // Goes through the slot rather than a method, as a signal connection in a view would. `names`
    // is separated by commas, and the names filled in end up selected.
    static void Fill(SimpleFilledComponent& list, const std::string& names)
    {
        GetSlotOf<void(const std::string&)>(list, "FillWithNames")(names);
    }

    // Looks only at the entries in use. A list keeps the entries of a longer earlier fill, and
    // those past GetShownCount are left out here.
    static std::vector<int> VisibleIndices(const SimpleFilledComponent& list)
    {
        std::vector<int> shown;
        for (std::size_t i = 0; i < list.GetShownCount(); ++i)
            if (list.GetEntry(i)->isVisible())
                shown.push_back(static_cast<int>(i));
        return shown;
    }

    /** A left click on the entry, with `mods` held too. */
    static void Press(SimpleFilledComponent& list, std::size_t index, juce::ModifierKeys mods = {})
    {
        EditableButton& entry = *list.GetEntry(index);
        const juce::MouseEvent plain = MouseAt(entry, 2.0f, 2.0f);
        // The event is rebuilt from the plain one because its modifiers cannot be changed in
        // place. The left button is added to `mods`, so callers pass only the keys that are held.
        const juce::MouseEvent event(plain.source, plain.position, mods.withFlags(juce::ModifierKeys::leftButtonModifier),
                                     plain.pressure, plain.orientation, plain.rotation, plain.tiltX, plain.tiltY,
                                     &entry, &entry, plain.eventTime, plain.mouseDownPosition, plain.mouseDownTime, 1,
                                     false);
        // Both halves are needed for a click; the release lands on the same point as the press, so
        // it does not count as a drag.
        entry.mouseDown(event);
        entry.mouseUp(event.withNewPosition(plain.position));
    }

    // First member, so that JUCE outlives the view, which is declared last and therefore destroyed
    // first.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = MakeTempFolder("filterlist");
    std::unique_ptr<View> mView;
};

// A list whose matching names the test chooses, and which records the add-to-selection flag.
class MatchingList : public SimpleFilledComponent
{
public:
    using SimpleFilledComponent::SimpleFilledComponent;

    // Replaces the list's own answer, so a test can decide which names match without a controller
    // or a database.
    bool IsMatching(const std::string& name) const override { return mMatching.count(name) != 0; }
    void AddOrRemoveName(bool added, const std::string& name, bool addToSelection, bool notify) override
    {
        // Recorded before forwarding; the base still does the work, so selection and signals
        // behave as in the plain list.
        mAddToSelection.push_back(addToSelection);
        SimpleFilledComponent::AddOrRemoveName(added, name, addToSelection, notify);
    }

    std::set<std::string> mMatching;
    // One flag for each call of AddOrRemoveName, in call order.
    std::vector<bool> mAddToSelection;
};

//==============================================================================
// Reading the settings

struct ReadCase
{
    // Shown in the trace of a failing case, since all cases share the same assertions.
    const char* what;
    // Markup placed before the components, or empty when the case needs no style.
    const char* styles;
    const char* attributes;
    const char* error; // part of the build error; null: the build succeeds
};

TEST_F(SimpleFilledComponentTest, BuildsFromItsTagAndRefusesFaultyAttributes)
{
    // Each refused case differs from a valid node in one attribute, so the expected text shows
    // that this attribute caused the error. item-h is required, but a predefined style may supply
    // it.
    const ReadCase cases[] = {
        {"item-h given", "", "w=\"100\" h=\"10\" item-h=\"20\"", nullptr},
        {"item-h missing", "", "w=\"100\" h=\"10\" elem-by-row=\"3\"", "Attribute (item-h) required not defined"},
        {"item-h from the style", "<predefined-styles><predefined-style title=\"s\" item-h=\"20\"/></predefined-styles>",
         "w=\"100\" h=\"10\" predefined-style=\"s\"", nullptr},
        {"malformed boolean", "", "w=\"100\" h=\"10\" item-h=\"20\" bottom-padding=\"maybe\"", "bottom-padding"},
        {"title bounds part not a number", "", "w=\"100\" h=\"10\" item-h=\"20\" title-bounds=\"a,1,2,3\"",
         "Attribute (title-bounds) must be an integer: a"},
        {"bad colour", "", "w=\"100\" h=\"10\" item-h=\"20\" item-bg-color=\"nocolour\"", "nocolour"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto built = Build(std::string(c.styles)
                                 + Components(std::string("<simplefilledcomponent title=\"L\" x=\"0\" y=\"0\" ")
                                              + c.attributes + "/>"));
        if (c.error == nullptr)
        {
            // An ASSERT leaves the whole test, so cases after a failing build are not run; the
            // lookup below would have nothing to find.
            ASSERT_FALSE(built.Failed()) << built.mError;
            EXPECT_NE(dynamic_cast<SimpleFilledComponent*>(mView->mBuilder.FindComponent("L")), nullptr);
        }
        else
        {
            ASSERT_TRUE(built.Failed());
            // Only a part of the message is compared, which leaves the wording around it free to
            // change.
            EXPECT_NE(built.mError.find(c.error), std::string::npos) << built.mError;
        }
    }
}

TEST_F(SimpleFilledComponentTest, SettingsComeFromTheNodeElseItsStyle)
{
    // The node and its style both set elem-by-row, only the style sets item-h and max-rows, and
    // several values are deliberately odd to pin down how the readers treat them.
    auto& list = BuildList("w=\"100\" h=\"10\" predefined-style=\"s\" elem-by-row=\"4\" last-element-name=\"More\" "
                           "not-matching=\"HIDE\" title-bounds=\" 1, 2,,3,4\" element-bounds=\"1,2,3\" "
                           "nb-char-before-ellipsize=\"12abc\" highlight-alpha=\"0.25\"",
                           "<predefined-styles><predefined-style title=\"s\" item-h=\"20\" elem-by-row=\"2\" "
                           "max-rows=\"3\"/></predefined-styles>");
    const FilterListSettings& s = list.GetSettings();
    EXPECT_EQ(s.mItemHeight, 20);
    EXPECT_EQ(s.mElemByRow, 4); // the node's own value wins
    EXPECT_EQ(s.mMaxRows, 3);
    EXPECT_FALSE(s.mLastElement);
    EXPECT_EQ(s.mLastElementName, ""); // read only with last-element
    // The upper-case HIDE is not taken as hide; the setting ends up as kObscure.
    EXPECT_EQ(s.mNotMatching, FilterListSettings::kObscure);
    ASSERT_TRUE(s.mTitleBounds.has_value());
    // Spaces around the parts and the empty part between the two commas are dropped, which leaves
    // exactly the four numbers 1, 2, 3 and 4.
    EXPECT_EQ(*s.mTitleBounds, juce::Rectangle<int>(1, 2, 3, 4));
    // Three parts do not make a rectangle, so the setting stays unset and the build still
    // succeeds.
    EXPECT_FALSE(s.mElementBounds.has_value());
    // The leading digits count and the rest is ignored, unlike title-bounds, where a part that is
    // no number fails the build.
    EXPECT_EQ(s.mNbCharBeforeEllipsize, 12);
    EXPECT_FLOAT_EQ(s.mHighlightAlpha, 0.25f);
    EXPECT_EQ(s.mImageType, "png");
    EXPECT_TRUE(s.mCloseOnClick);
    // Paging starts on the first page.
    EXPECT_EQ(list.GetFirstShownIndex(), 0);
    EXPECT_FALSE(list.IsShowingAll());
}

//==============================================================================
// Layout

struct LayoutCase
{
    const char* what;
    const char* attributes;
    const char* names;
    // May be shorter than the number of names, or empty when only the height and rows matter. A
    // width of 0 means that the width is not checked.
    std::vector<juce::Rectangle<int>> entries; // the first entries' bounds
    int height;                                // the list's height
    int rows;
};

// In a grid the cell width is what remains after the gaps, divided by the entries per row and
// rounded down: (100 - 2 * 5) / 3 = 30, so entries start at 0, 35 and 70. Without padding the
// least gap is 1, and what rounding leaves over widens it: two cells in 100 are 49 wide, and the
// second starts at 51. The list's height is rows * (item-h + 1) + (rows + 1) * padding, so two
// rows of 30 with padding 4 give 2 * 31 + 3 * 4 = 74.
TEST_F(SimpleFilledComponentTest, LayoutPlacesEntriesAndSizesTheList)
{
    using R = juce::Rectangle<int>;
    constexpr int kMost = Utils::kMaxLayoutPixels;
    // Without elem-by-row the entries take the width of their text and wrap. Three entries of 40
    // with padding 5 in a width of 100 would start at 0, 45 and 90; the third would end at 130, so
    // it moves to the next row at y = 20 + 5. An entry wider than the list wraps too, even as the
    // first one, so row 0 stays empty but still counts in the rows and the height. An empty list
    // has no rows and is 1 pixel high.
    const LayoutCase cases[] = {
        {"grid 100 wide, 3 per row, padding 5", "w=\"100\" h=\"10\" item-h=\"20\" elem-by-row=\"3\" padding=\"5\"",
         "a,b,c", {R(0, 0, 30, 20), R(35, 0, 30, 20), R(70, 0, 30, 20)}, 1 * 21 + 2 * 5, 1},
        {"grid 101 wide without padding: gap 1", "w=\"101\" h=\"10\" item-h=\"20\" elem-by-row=\"3\"", "a,b,c,d",
         {R(0, 0, 33, 20), R(34, 0, 33, 20), R(68, 0, 33, 20), R(0, 21, 33, 20)}, 2 * 21, 2},
        {"one per row: the gap is the padding", "w=\"50\" h=\"10\" item-h=\"20\" elem-by-row=\"1\" padding=\"4\"", "a,b",
         {R(0, 0, 50, 20), R(0, 24, 50, 20)}, 2 * 21 + 3 * 4, 2},
        {"two rows, item-h 30, padding 4", "w=\"100\" h=\"10\" item-h=\"30\" elem-by-row=\"2\" padding=\"4\"", "a,b,c",
         {}, 74, 2},
        {"the same with bottom padding",
         "w=\"100\" h=\"10\" item-h=\"30\" elem-by-row=\"2\" padding=\"4\" bottom-padding=\"1\"", "a,b,c", {}, 101, 2},
        {"no names", "w=\"100\" h=\"10\" item-h=\"30\" elem-by-row=\"2\"", "", {}, 1, 0},
        {"wrapped rows: 40 + 45 + 40 wraps the third", "w=\"100\" h=\"10\" item-h=\"20\" padding=\"5\"", "a,b,c",
         {R(0, 0, 40, 20), R(45, 0, 40, 20), R(0, 25, 40, 20)}, 2 * 21 + 3 * 5, 2},
        {"wrapped rows: an entry wider than the list starts row 1",
         "w=\"100\" h=\"10\" item-h=\"20\" padding=\"5\"", "abcdefghijklmnopqrstuvwxyzabcdefghij", {R(0, 25, 0, 20)},
         2 * 21 + 3 * 5, 2},
        // Past any screen the sizes stop at the largest layout length instead of wrapping negative.
        {"an outsized item-h", "w=\"100\" h=\"10\" item-h=\"2147483647\" elem-by-row=\"2\"", "a,b,c",
         {R(0, 0, 0, kMost), R(51, 0, 0, kMost), R(0, kMost, 0, kMost)}, kMost, 2},
        {"an outsized padding", "w=\"100\" h=\"10\" item-h=\"20\" elem-by-row=\"2\" padding=\"2147483647\"", "a,b,c",
         {R(0, 0, 0, 20), R(kMost, 0, 0, 20), R(0, kMost, 0, 20)}, kMost, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh view, so no entries or sizes carry over from the case before.
        auto& list = BuildList(c.attributes);
        Fill(list, c.names);
        EXPECT_EQ(list.getHeight(), c.height);
        EXPECT_EQ(list.GetRowCount(), c.rows);
        for (std::size_t i = 0; i < c.entries.size(); ++i)
        {
            const R bounds = list.GetEntry(i)->getBounds();
            const R expected = c.entries[i];
            EXPECT_EQ(bounds.getPosition(), expected.getPosition()) << "entry " << i;
            EXPECT_EQ(bounds.getHeight(), expected.getHeight()) << "entry " << i;
            // Cases with outsized sizes or a very long name leave the width open and check only
            // position and height.
            if (expected.getWidth() > 0)
            {
                EXPECT_EQ(bounds.getWidth(), expected.getWidth()) << "entry " << i;
            }
        }
    }
}

// The readers take sizes up to the largest int; the layout's sums of them must not wrap.
TEST_F(SimpleFilledComponentTest, OutsizedSizesSaturateTheLayoutInsteadOfWrapping)
{
    // Sizes just below the largest int are used here, where a single value fits but the sum of two
    // does not: 2 * 2000000000 is above 2147483647.
    struct Case
    {
        const char* what;
        const char* attributes;
    };
    const Case cases[] = {
        {"two grid rows of a huge item-h", "w=\"100\" h=\"10\" item-h=\"2000000000\" elem-by-row=\"2\""},
        {"wrapped rows with a huge padding", "w=\"100\" h=\"10\" item-h=\"20\" padding=\"2000000000\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto& list = BuildList(c.attributes);
        Fill(list, "a,b,c");
        // With a single row nothing would be added up, so this makes sure that the case reaches
        // the sums it is about.
        EXPECT_GE(list.GetRowCount(), 2);
        EXPECT_EQ(list.getHeight(), Utils::kMaxLayoutPixels);
        for (std::size_t i = 0; i < 3; ++i)
        {
            // A wrapped sum would show up as a negative position.
            EXPECT_GE(list.GetEntry(i)->getY(), 0) << "entry " << i;
            EXPECT_GE(list.GetEntry(i)->getX(), 0) << "entry " << i;
        }
    }
}

TEST_F(SimpleFilledComponentTest, TitlesAndResizedElementsFollowTheirLayoutCells)
{
    // Width 300, 3 per row, no padding: cells 99 wide at x 0, 100 and 201 (the real gap is 1.5).
    auto& list = BuildList("w=\"300\" h=\"10\" item-h=\"40\" elem-by-row=\"3\" display-title-out-of-element=\"1\" "
                           "title-bounds=\"5,30,60,10\" element-resize=\"1\" element-bounds=\"10,2,20,20\" "
                           "is-title-button=\"1\"");
    Fill(list, "a,b");
    // element-bounds is relative to the layout cell: cell 0 starts at 0, so the entry sits at (10,
    // 2); cell 1 starts at 100, so its entry sits at (110, 2).
    EXPECT_EQ(list.GetEntry(0)->getBounds(), juce::Rectangle<int>(10, 2, 20, 20));
    EXPECT_EQ(list.GetEntry(1)->getBounds(), juce::Rectangle<int>(110, 2, 20, 20));
    auto* title = dynamic_cast<Button*>(list.GetEntryTitle(1));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getName(), "L title b");
    // The title is a child of the list and not of the entry, so its position below is in the
    // list's coordinates.
    EXPECT_EQ(title->getParentComponent(), &list);
    // title-bounds counts from the resized entry, not from the cell: 110 + 5 = 115 and 2 + 30 =
    // 32.
    EXPECT_EQ(title->getPosition(), juce::Point<int>(115, 32));
    EXPECT_TRUE(title->isVisible());
    // Fill has already selected the name, but the title was placed without taking over that state.
    EXPECT_FALSE(title->GetToggleState());
    list.RefreshEntry(1); // the title follows the entry's selection at its next refresh
    EXPECT_TRUE(title->GetToggleState());

    SignalRecorder signals(list, {"ElementClickedString"});
    const juce::MouseEvent press = MouseAt(*title, 2.0f, 2.0f);
    title->mouseDown(press);
    title->mouseUp(press);
    // A click on the title reports its entry's name with the signal that a click on the entry
    // uses.
    EXPECT_EQ(signals.Take(), (std::vector<std::string> {"ElementClickedString(b)"}));

    // Fewer names hide the titles of the entries left over.
    Fill(list, "a");
    EXPECT_FALSE(list.GetEntryTitle(1)->isVisible());
}

TEST_F(SimpleFilledComponentTest, OnlyResizedElementsLeaveTheirTextToTheTitle)
{
    for (const bool resize : {false, true})
    {
        SCOPED_TRACE(resize);
        // element-bounds is given in both rounds, so only element-resize can make the difference.
        auto& list = BuildList(std::string("w=\"300\" h=\"10\" item-h=\"40\" elem-by-row=\"3\" element-bounds=\"10,2,20,20\" ")
                               + "element-resize=\"" + (resize ? "1" : "0") + "\"");
        Fill(list, "a,b");
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_EQ(list.GetEntry(i)->GetTextDisplay(), !resize) << i;
    }
}

TEST_F(SimpleFilledComponentTest, EntryIconsKeepTheirSizeAsAShareOfTheEntryHeight)
{
    // 15 pixels of a 30 high entry: half its height, however wide the rows make it.
    auto& list = BuildList("w=\"600\" h=\"10\" item-h=\"30\" icon-text=\"x\" icon-fontsize=\"15\"");
    Fill(list, "Alpha,Beta Gamma Delta");
    for (std::size_t i = 0; i < 2; ++i)
    {
        const EditableButton& entry = *list.GetEntry(i);
        SCOPED_TRACE(entry.GetText());
        // The entry has to be wider than high; otherwise a share taken from the width could give
        // the same numbers.
        ASSERT_GT(entry.getWidth(), entry.getHeight());
        // The configured 15 pixels are kept as 15 / 30 = 0.5 of the height, and the font below is
        // that share turned back into pixels.
        EXPECT_FLOAT_EQ(entry.GetIconAttributes().mFontSize, 0.5f);
        EXPECT_FLOAT_EQ(entry.GetIconAttributes().mFont.getHeight(), 15.0f);
    }
    // Entries made later take the same share, not a share of a share.
    Fill(list, "Alpha,Beta,Gamma");
    EXPECT_FLOAT_EQ(list.GetEntry(2)->GetIconAttributes().mFontSize, 0.5f);
    EXPECT_FLOAT_EQ(list.GetEntry(2)->GetIconAttributes().mFont.getHeight(), 15.0f);
}

TEST_F(SimpleFilledComponentTest, ATabNavigatedListPutsItsEntriesIntoItsLayerAfterItself)
{
    auto& list = BuildList("w=\"300\" h=\"10\" item-h=\"20\" elem-by-row=\"3\"");
    // These two stand on either side of the list in the layer, so entries that were simply
    // appended would show up behind `after`. They are declared before the layer and thus outlive
    // it.
    SmartComponent before("before");
    SmartComponent after("after");
    LayerDefinition definition;
    definition.mName = "tab";
    AccessibilityLayer layer(mView->mBuilder.GetAccessibilityLayers(), definition);
    ASSERT_TRUE(layer.AddComponent(&before, 0));
    ASSERT_TRUE(layer.AddComponent(&list, 1));
    ASSERT_TRUE(layer.AddComponent(&after, 2));
    // Reads the layer afresh on each call, so the same helper shows the order after every fill.
    const auto members = [&layer] {
        std::vector<std::string> names;
        for (const SmartComponent* member : layer.GetComponents())
            names.push_back(member->getName().toStdString());
        return names;
    };

    // With arrow navigation the entries stay out of the Tab order.
    Fill(list, "a");
    EXPECT_EQ(members(), (std::vector<std::string> {"before", "L", "after"}));

    // The switch takes effect at the next fill, which is when the entries join the layer.
    list.SetArrowKeysNavigation(false);
    Fill(list, "a,b");
    EXPECT_EQ(members(), (std::vector<std::string> {"before", "L", "L filters button 0", "L filters button 1", "after"}));
    Fill(list, "a,b,c");
    EXPECT_EQ(members(), (std::vector<std::string> {"before", "L", "L filters button 0", "L filters button 1",
                                                     "L filters button 2", "after"}))
        << "each entry once, a new one after the others";
    // The entry also knows its layer, so the link holds in both directions.
    EXPECT_EQ(list.GetEntry(2)->GetAccessibilityLayer(), &layer);
}

TEST_F(SimpleFilledComponentTest, AdaptToChildrenWidthNeverWrapsAndCountsTheLastGap)
{
    auto& list = BuildList("w=\"50\" h=\"10\" item-h=\"20\" padding=\"5\" adapt-to-children-width=\"1\"");
    Fill(list, "a,b,c");
    // Each of the three entries takes 40 plus a gap of 5, the last one included, which gives 135.
    // With the given width of 50 a wrapping list would already break after the first entry.
    EXPECT_EQ(list.getWidth(), 3 * (40 + 5));
    // The height is item-h alone, without the extra pixel and the padding that the wrapping layout
    // adds.
    EXPECT_EQ(list.getHeight(), 20);
    EXPECT_EQ(list.GetEntry(2)->getBounds(), juce::Rectangle<int>(90, 0, 40, 20));
}

TEST_F(SimpleFilledComponentTest, ShorterNamesOnlyPlaceAndShowTheirEntries)
{
    auto& list = BuildList("w=\"100\" h=\"10\" item-h=\"20\" padding=\"5\"");
    SignalRecorder signals(list, {"IsEmpty"});
    // Called directly instead of through Fill, so that the names are not selected. The recorder is
    // already attached and sees this first fill too.
    list.SetEntries({"a", "b", "c", "d", "e"}, 0, true);
    list.SetEntries({"a", "b"}, 0, true);
    // Surplus entries are hidden and kept for later fills, so the entry count stays at the longest
    // fill while the shown count drops.
    EXPECT_EQ(list.GetEntryCount(), 5u);
    EXPECT_EQ(VisibleIndices(list), (std::vector<int> {0, 1}));
    for (std::size_t i = 2; i < 5; ++i)
        EXPECT_FALSE(list.GetEntry(i)->isVisible());
    EXPECT_EQ(list.GetRowCount(), 1);
    list.SetEntries({}, 0, true);
    // Every fill reports the state, also when it has not changed; only the last one, without
    // names, sends 1.
    EXPECT_EQ(signals.Take(), (std::vector<std::string> {"IsEmpty(0)", "IsEmpty(0)", "IsEmpty(1)"}));
    EXPECT_EQ(list.getHeight(), 1);
}

TEST_F(SimpleFilledComponentTest, SeparatorsSitAboveTheFirstEntryOfEachLaterRow)
{
    auto& list = BuildList("w=\"100\" h=\"10\" item-h=\"20\" elem-by-row=\"3\" padding=\"5\" separator=\"1\" "
                           "separator-color=\"FF00FF00\"");
    // Seven names at three per row start rows at entries 0, 3 and 6. The first row gets no
    // separator, which leaves two.
    Fill(list, "a,b,c,d,e,f,g");
    ASSERT_EQ(list.GetSeparatorCount(), 2u);
    // The separator's thickness. Its lower edge touches the top of the row, so for row 1 at y = 25
    // it covers 23 and 24.
    const int t = 2;
    EXPECT_EQ(list.GetSeparator(0)->getBounds(), juce::Rectangle<int>(0, list.GetEntry(3)->getY() - t, 100, t));
    EXPECT_EQ(list.GetSeparator(1)->getBounds(), juce::Rectangle<int>(0, list.GetEntry(6)->getY() - t, 100, t));
    EXPECT_TRUE(list.GetSeparator(0)->isVisible());
    EXPECT_TRUE(list.GetSeparator(1)->isVisible());
    // Four names need only one separator; the second stays in the list but is hidden, like surplus
    // entries.
    Fill(list, "a,b,c,d");
    EXPECT_TRUE(list.GetSeparator(0)->isVisible());
    EXPECT_FALSE(list.GetSeparator(1)->isVisible());
}

//==============================================================================
// Paging

TEST_F(SimpleFilledComponentTest, PagingStepsOneEntryShortOfARowAndTellsTheEnds)
{
    // One row of four makes a page of four entries. A step moves by 4 - 1 = 3, so the last entry
    // of a page is the first of the next: 0, 3, 6.
    auto& list = BuildList("w=\"400\" h=\"10\" item-h=\"20\" elem-by-row=\"4\" max-rows=\"1\"");
    Fill(list, "n0,n1,n2,n3,n4,n5,n6,n7,n8,n9");
    EXPECT_EQ(VisibleIndices(list), (std::vector<int> {0, 1, 2, 3}));
    EXPECT_EQ(list.GetEntry(0)->getX(), 0);

    SignalRecorder signals(list, {"DisablePrevious", "DisableNext"});
    const auto next = GetSlotOf<void()>(list, "ScrollNext");
    const auto previous = GetSlotOf<void()>(list, "ScrollPrevious");
    struct Step
    {
        std::function<void()> move;
        std::vector<int> shown;
        std::vector<std::string> signals;
    };
    // From 6 the page reaches the last name, n9, so the third step stays there. It still sends
    // both signals, as each step does.
    const Step steps[] = {
        {next, {3, 4, 5, 6}, {"DisablePrevious(0)", "DisableNext(0)"}},
        {next, {6, 7, 8, 9}, {"DisablePrevious(0)", "DisableNext(1)"}},
        {next, {6, 7, 8, 9}, {"DisablePrevious(0)", "DisableNext(1)"}},
        {previous, {3, 4, 5, 6}, {"DisablePrevious(0)", "DisableNext(0)"}},
        {previous, {0, 1, 2, 3}, {"DisablePrevious(1)", "DisableNext(0)"}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i)
    {
        SCOPED_TRACE("step " + std::to_string(i));
        steps[i].move();
        EXPECT_EQ(VisibleIndices(list), steps[i].shown);
        EXPECT_EQ(signals.Take(), steps[i].signals);
        // The page's first entry sits at the start of the row.
        EXPECT_EQ(list.GetEntry(static_cast<std::size_t>(steps[i].shown.front()))->getX(), 0);
    }

    const auto showAll = GetSlotOf<void(int)>(list, "ShowAll");
    // Ten names at four per row need three rows, which goes past max-rows while everything is
    // shown.
    showAll(1);
    EXPECT_EQ(VisibleIndices(list).size(), 10u);
    EXPECT_EQ(list.GetRowCount(), 3);
    showAll(0);
    EXPECT_EQ(VisibleIndices(list), (std::vector<int> {0, 1, 2, 3}));
}

TEST_F(SimpleFilledComponentTest, WithoutPagingShowAllAndScrollingChangeNothing)
{
    // The same grid without max-rows, which is what turns paging on.
    auto& list = BuildList("w=\"400\" h=\"10\" item-h=\"20\" elem-by-row=\"4\"");
    Fill(list, "n0,n1,n2,n3,n4,n5");
    SignalRecorder signals(list, {"DisablePrevious", "DisableNext", "Reorganized"});
    GetSlotOf<void(int)>(list, "ShowAll")(1);
    EXPECT_TRUE(signals.Take().empty());
    GetSlotOf<void()>(list, "ScrollNext")();
    // Scrolling still lays the list out again, but sends neither of the two signals about the
    // ends.
    EXPECT_EQ(signals.Take(), (std::vector<std::string> {"Reorganized()"}));
    EXPECT_EQ(VisibleIndices(list).size(), 6u);
    // -1 stands for no paging, whereas a paged list starts at 0.
    EXPECT_EQ(list.GetFirstShownIndex(), -1);
}

//==============================================================================
// Names, selection and clicks

TEST_F(SimpleFilledComponentTest, FillWithNamesDropsEmptyPartsAndSelectsThem)
{
    auto& list = BuildList("w=\"200\" h=\"10\" item-h=\"20\"");
    // Attached before the fill, so the empty result further down shows that selecting the names
    // stayed silent.
    SignalRecorder signals(list, {"SelectedNames"});
    Fill(list, "Bass,,Keys,");
    EXPECT_EQ(list.GetShownCount(), 2u);
    EXPECT_EQ(list.GetSelectedNames(), (std::vector<std::string> {"Bass", "Keys"}));
    EXPECT_TRUE(signals.Take().empty()); // filled without notifying
    // The new selection replaces the old one, so Bass goes off, and Pads is ignored because the
    // list has no such entry.
    list.SetSelectedNames({"Keys", "Pads"}, true);
    EXPECT_EQ(signals.Take(), (std::vector<std::string> {"SelectedNames(Keys)"}));
}

TEST_F(SimpleFilledComponentTest, RefillingReportsTheSelectedNamesStillShown)
{
    FilterListSettings settings;
    settings.mItemHeight = 20;
    // Built without a view or parent: the settings struct alone is enough for tests that do not
    // depend on XML.
    SimpleFilledComponent list("M", settings);
    list.SetEntries({"a", "b", "c"}, 0, true);
    list.SetSelectedNames({"a", "c"}, false);
    SignalRecorder signals(list, {"ComponentChanged"});
    // The toggles were on, off, on. Entry 0 stays on and is now called c, entry 1 stays off and is
    // now b, and entry 2 is no longer shown. So c is reported because of its place, not because c
    // was selected before.
    list.SetEntries({"c", "b"}, 0, true); // the selection stays with the entries' toggles
    EXPECT_EQ(signals.Take(), (std::vector<std::string> {"ComponentChanged(c)"}));
}

TEST_F(SimpleFilledComponentTest, RenameLimitsReachEveryEntryAlsoLaterOnes)
{
    FilterListSettings settings;
    settings.mItemHeight = 20;
    SimpleFilledComponent list("M", settings);
    list.SetEntries({"a"}, 0, true);
    // Set between the two fills: entry 0 exists already, while entry 1 is made afterwards and has
    // to pick up the same limits.
    list.SetInputRestrictions("abc");
    list.SetEntries({"a", "b"}, 0, true);
    for (std::size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(list.GetEntry(i)->GetMaxNameLength(), 16);
        EXPECT_EQ(list.GetEntry(i)->GetAllowedCharacters(), "abc");
    }
}

TEST_F(SimpleFilledComponentTest, TheLastElementIsAnEntryButNeverAName)
{
    auto& list = BuildList("w=\"300\" h=\"10\" item-h=\"20\" last-element=\"1\" last-element-name=\"More...\"");
    list.SetEntries({"a", "b"}, 0, true);
    // The extra entry counts as shown, behind the two names, at index 2.
    ASSERT_EQ(list.GetShownCount(), 3u);
    EXPECT_EQ(list.GetEntry(2)->GetText(), "More...");
    SignalRecorder signals(list, {"LastAdditionalElementClicked", "SelectedNames", "ElementClicked",
                                  "ElementClickedString", "AddOrRemoveNames"});
    // A click on the extra entry sends its own signal only, none of those about names or
    // selection.
    Press(list, 2);
    EXPECT_EQ(signals.Take(), (std::vector<std::string> {"LastAdditionalElementClicked()"}));
    Press(list, 0);
    // The order is part of the check: the change comes first, then the new selection, then the
    // click itself.
    EXPECT_EQ(signals.Take(), (std::vector<std::string> {"AddOrRemoveNames(a,1)", "SelectedNames(a)",
                                                         "ElementClicked()", "ElementClickedString(a)"}));
    EXPECT_EQ(list.GetSelectedNames(), (std::vector<std::string> {"a"}));
    EXPECT_EQ(list.GetShownNames(), (std::set<std::string> {"a", "b"}));
}

TEST_F(SimpleFilledComponentTest, ModesDecideHowEntriesThatDoNotMatchLook)
{
    struct ModeCase
    {
        std::int32_t mode;
        // This and the next two fields describe the entry that is selected but does not match.
        bool visible;
        bool enabled;
        bool toggled;
    };
    const ModeCase cases[] = {
        {FilterListSettings::kShow, true, true, true},
        {FilterListSettings::kObscure, true, true, true},
        {FilterListSettings::kHide, false, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        FilterListSettings settings;
        settings.mItemHeight = 20;
        settings.mNotMatching = c.mode;
        MatchingList list("M", settings);
        list.mMatching = {"match"};
        list.SetEntries({"match", "other", "picked"}, 0, true);
        // The toggle is set directly, so the look changes only with the refresh below.
        list.GetEntry(2)->SetToggleState(true); // "picked" is selected, not matching
        for (std::int32_t i = 0; i < 3; ++i)
            list.RefreshEntry(i);
        const EditableButton& other = *list.GetEntry(1);
        const EditableButton& picked = *list.GetEntry(2);
        EXPECT_EQ(other.isVisible(), c.mode != FilterListSettings::kHide);
        // Obscuring disables an entry that neither matches nor is selected, while a selected one
        // stays enabled so that it can be switched off again.
        EXPECT_EQ(other.isEnabled(), c.mode != FilterListSettings::kObscure);
        EXPECT_EQ(picked.isVisible(), c.visible);
        EXPECT_EQ(picked.isEnabled(), c.enabled);
        // Hiding also clears the toggle, so no entry stays selected out of sight.
        EXPECT_EQ(picked.GetToggleState(), c.toggled);
        if (c.mode == FilterListSettings::kObscure)
        {
            // An alpha of 102 out of 255 is an opacity of 0.4.
            EXPECT_EQ(other.GetInactiveTextColour().getAlpha(), 102);
        }
    }
}

TEST_F(SimpleFilledComponentTest, OnlySelectedModeHidesEntriesThatAreOff)
{
    FilterListSettings settings;
    settings.mItemHeight = 20;
    SimpleFilledComponent list("M", settings);
    list.setSize(200, 20);
    list.SetEntries({"a", "b", "c"}, 0, true);
    list.SetSelectedNames({"b"}, false);
    // Only entry 1 is on. Leaving the mode brings the others back without a new fill.
    list.SetMode(true);
    EXPECT_EQ(VisibleIndices(list), (std::vector<int> {1}));
    list.SetMode(false);
    EXPECT_EQ(VisibleIndices(list), (std::vector<int> {0, 1, 2}));
}

TEST_F(SimpleFilledComponentTest, CtrlAddsToTheSelectionOnlyWhenTheListAllowsIt)
{
    for (const bool usingCommand : {true, false})
    {
        SCOPED_TRACE(usingCommand);
        FilterListSettings settings;
        settings.mItemHeight = 20;
        settings.mMultipleSelectionUsingCommand = usingCommand;
        MatchingList list("M", settings);
        list.mMatching = {"a", "b"};
        list.setSize(200, 20);
        list.SetEntries({"a", "b"}, 0, true);
        // commandModifier is Ctrl on Windows and Linux and Cmd on macOS.
        Press(list, 0, juce::ModifierKeys::commandModifier);
        Press(list, 1);
        // One flag for each click: the first follows the setting, and the second is false because
        // no key was held.
        EXPECT_EQ(list.mAddToSelection, (std::vector<bool> {usingCommand, false}));
    }
}

TEST_F(SimpleFilledComponentTest, ChangeTrackingKeepsTheLastChangeOfEachName)
{
    FilterListSettings settings;
    settings.mItemHeight = 20;
    SimpleFilledComponent list("M", settings);
    list.setSize(200, 20);
    // The second argument switches change tracking on.
    list.SetEntries({"a", "b"}, 1, true);
    Press(list, 1);
    Press(list, 0);
    Press(list, 1);
    using R = SimpleFilledComponent::ChangeRecord;
    // The clicks turn b on, a on and b off. b keeps its first place in the list with its last
    // state, so there are two records and not three.
    EXPECT_EQ(list.GetChangeRecords(), (std::vector<R> {{"b", false}, {"a", true}}));
    // Filling again with tracking on and the last argument false keeps the records collected so
    // far.
    list.SetEntries({"a", "b"}, 1, false);
    EXPECT_EQ(list.GetChangeRecords().size(), 2u);
    // A fill without tracking drops the records, and the click after it adds none.
    list.SetEntries({"a", "b"}, 0, true);
    EXPECT_TRUE(list.GetChangeRecords().empty());
    Press(list, 0);
    EXPECT_TRUE(list.GetChangeRecords().empty());
}

TEST_F(SimpleFilledComponentTest, ANameTypedWhileTrackingKeepsTheEarlierChangesAndCountsAsOne)
{
    FilterListSettings settings;
    settings.mItemHeight = 20;
    SimpleFilledComponent list("M", settings);
    list.setSize(300, 20);
    using R = SimpleFilledComponent::ChangeRecord;
    list.SetEntries({"a", "b", " + "}, 1, true);
    Press(list, 0);
    // Typing a name takes two steps: the add entry's text changes first, then AddName takes the
    // name into the list.
    list.RenameEntry(2, "new");
    list.AddName("new");
    // The typed name stands where the add entry was, and a new add entry follows it.
    EXPECT_EQ(list.GetNames(), (std::vector<std::string> {"a", "b", "new", " + "}));
    // Renaming and adding together leave a single record for the new name, behind the earlier one
    // for a.
    EXPECT_EQ(list.GetChangeRecords(), (std::vector<R> {{"a", true}, {"new", true}}));
    EXPECT_EQ(list.GetSelectedNames(), (std::vector<std::string> {"a", "new"}));
    // Tracking stays on: a later toggle is recorded too.
    Press(list, 1);
    EXPECT_EQ(list.GetChangeRecords().size(), 3u);

    // Without tracking a typed name leaves no record.
    list.SetEntries({"a", " + "}, 0, true);
    list.RenameEntry(1, "other");
    list.AddName("other");
    EXPECT_TRUE(list.GetChangeRecords().empty());
}

TEST_F(SimpleFilledComponentTest, TheAddEntryIsEditableAndNeverAName)
{
    FilterListSettings settings;
    settings.mItemHeight = 20;
    SimpleFilledComponent list("M", settings);
    list.setSize(200, 20);
    // The text " + " marks the add entry, which is the only one of the two that can be edited.
    list.SetEntries({"a", " + "}, 0, true);
    EXPECT_FALSE(list.GetEntry(0)->IsEditable());
    EXPECT_TRUE(list.GetEntry(1)->IsEditable());
    SignalRecorder signals(list, {"AddOrRemoveNames"});
    Press(list, 1);
    // A click on the add entry neither reports nor selects anything.
    EXPECT_TRUE(signals.Take().empty());
    EXPECT_TRUE(list.GetSelectedNames().empty());
    EXPECT_EQ(list.GetShownNames(), (std::set<std::string> {"a"}));

    // Typing a new name into the add entry adds it before a fresh add entry.
    list.GetEntry(1)->SetText("new");
    list.AddName("new");
    EXPECT_EQ(list.GetNames(), (std::vector<std::string> {"a", "new", " + "}));
    // The new name is reported as switched on, just as if it had been clicked.
    EXPECT_EQ(signals.Take(), (std::vector<std::string> {"AddOrRemoveNames(new,1)"}));
    // A name the list already has leaves the names as they were.
    list.GetEntry(2)->SetText("a");
    // The duplicate typed into the add entry is discarded, and the entry shows " + " again.
    list.AddName("a");
    EXPECT_EQ(list.GetNames(), (std::vector<std::string> {"a", "new", " + "}));
}

TEST_F(SimpleFilledComponentTest, IndexesPastTheEntriesAreRefused)
{
    FilterListSettings settings;
    settings.mItemHeight = 20;
    SimpleFilledComponent list("M", settings);
    list.SetEntries({"a"}, 0, true);
    // Covers the first index past the end, one further out and a negative one. std::function gives
    // the three lambdas a common type, so they fit in one list.
    for (const auto& call : {std::function<void()>([&] { list.RenameEntry(1, "x"); }),
                             std::function<void()>([&] { list.RefreshEntry(5); }),
                             std::function<void()>([&] { list.RefreshEntry(-1); })})
    {
        try
        {
            call();
            // Reached only when the call returned normally, which has to count as a failure.
            ADD_FAILURE() << "no exception";
        }
        catch (const std::out_of_range& error)
        {
            EXPECT_STREQ(error.what(), "SmartFilledComponent: index out of range");
        }
    }
    EXPECT_EQ(list.GetEntry(0)->GetText(), "a");
    // Unlike renaming and refreshing, highlighting an index out of range does nothing, and -1
    // stays as the mark for no highlight.
    list.HighlightEntry(3, 0); // ignored
    EXPECT_EQ(list.GetHighlightedEntry(), -1);
}

TEST_F(SimpleFilledComponentTest, HighlightMovesTheHoverLook)
{
    FilterListSettings settings;
    settings.mItemHeight = 20;
    SimpleFilledComponent list("M", settings);
    list.SetEntries({"a", "b", "c"}, 0, true);
    list.HighlightEntry(0, 1);
    // Highlighting a second entry takes the hover look off the first, so there is no need to
    // switch entry 0 off beforehand.
    list.HighlightEntry(2, 1);
    EXPECT_EQ(list.GetHighlightedEntry(), 2);
    EXPECT_FALSE(list.GetEntry(0)->IsHovered());
    EXPECT_TRUE(list.GetEntry(2)->IsHovered());
}

TEST_F(SimpleFilledComponentTest, ListenersColourFollowsTheSelection)
{
    auto& list = BuildList("w=\"200\" h=\"10\" item-h=\"20\" title-text-color=\"FF102030\"");
    SignalRecorder signals(list, {"UpdateListenersColor"});
    list.SetEntries({"a", "b"}, 0, true);
    // Nothing is selected yet, so listeners get the plain title colour; once a name is selected,
    // they get the active colour instead.
    EXPECT_EQ(signals.Take(), (std::vector<std::string> {"UpdateListenersColor(FF102030)"}));
    list.SetSelectedNames({"a"}, false);
    const auto setActive = GetSlotOf<void(const std::string&)>(list, "SetTextColorActive");
    setActive("FFAA0011");
    EXPECT_EQ(signals.Take(), (std::vector<std::string> {"UpdateListenersColor(FFAA0011)"}));
    EXPECT_EQ(list.GetEntry(0)->GetActiveTextColour(), juce::Colour(0xFFAA0011));
    setActive("not a colour");
    // Text that is no colour does not throw here; it becomes fully transparent white, and that is
    // what listeners receive.
    EXPECT_EQ(signals.Take(), (std::vector<std::string> {"UpdateListenersColor(00FFFFFF)"}));
}

TEST_F(SimpleFilledComponentTest, EntryImagesAreLookedUpInTheImageFolderAndKeptInsideIt)
{
    const auto folder = mFolder / "icons";
    std::filesystem::create_directories(folder / "hover");
    juce::Image image(juce::Image::ARGB, 4, 4, true);
    const auto writePng = [&image](const std::filesystem::path& path) {
        juce::PNGImageFormat png;
        juce::FileOutputStream out(juce::File(path.string()));
        // ASSERT needs a function that returns void and leaves only this lambda, so the test
        // itself goes on after a failure here.
        ASSERT_TRUE(out.openedOk());
        png.writeImageToStream(image, out);
    };
    writePng(folder / "Bass.png");
    writePng(folder / "hover" / "default.png");
    auto& list = BuildList("w=\"200\" h=\"10\" item-h=\"20\" image-path=\"" + folder.string() + "/\"");
    EXPECT_NE(list.GetEntryImage("Bass", false, false).find("Bass.png"), std::string::npos);
    // The fallback is allowed here, but the main folder holds no default image, so the answer is
    // empty.
    EXPECT_EQ(list.GetEntryImage("Keys", false, true), "");
    // The second argument looks in the hover folder and the third allows its default.png for a
    // name without an image of its own; with the third one off, the next name gets nothing.
    EXPECT_NE(list.GetEntryImage("Keys", true, true).find("hover/default.png"), std::string::npos);
    EXPECT_EQ(list.GetEntryImage("Pads", true, false), "");
    // Cached: the answer stays after the file goes.
    KeystrandTest::RemoveTestPath(folder / "Bass.png");
    EXPECT_NE(list.GetEntryImage("Bass", false, false).find("Bass.png"), std::string::npos);
    // A name that would leave the folder gets no image.
    EXPECT_EQ(list.GetEntryImage("../icons/Bass", false, true), "");
}

TEST_F(SimpleFilledComponentTest, AFilterControllerFindsEntryImagesThroughItsBoundList)
{
    const auto folder = mFolder / "banks";
    std::filesystem::create_directories(folder);
    juce::Image image(juce::Image::ARGB, 4, 4, true);
    juce::PNGImageFormat png;
    {
        // The inner block closes the stream, so the image is fully written before anything looks
        // for it.
        juce::FileOutputStream out(juce::File((folder / "Bass.png").string()));
        ASSERT_TRUE(out.openedOk());
        png.writeImageToStream(image, out);
    }
    auto& list = BuildList("w=\"200\" h=\"10\" item-h=\"20\" image-path=\"" + folder.string() + "/\"");
    PresetBrowserController browser;
    SmartFilledController& banks = browser.GetFilterLists().artists;
    // The controller has no image folder of its own; it answers from the folder of the list that
    // listens to it.
    banks.AddListener(&list);
    EXPECT_NE(banks.GetEntryImage("Bass").find("Bass.png"), std::string::npos);
    EXPECT_EQ(banks.GetEntryImage("Keys"), "");
    // The list outlives the controller, so the two are separated before `browser` is destroyed.
    banks.RemoveAllListeners();
}

TEST_F(SimpleFilledComponentTest, AMissingEntryImageCostsTheImageOnly)
{
    // Entries are made whenever names arrive, long after the view was built.
    FilterListSettings settings;
    settings.mItemHeight = 20;
    // A path that leads nowhere, so each new entry fails to load its background.
    settings.mItemBgImageOn = "no/such/image.png";
    SimpleFilledComponent list("M", settings);
    LogCapture log({"gui error"});
    EXPECT_NO_THROW(list.SetEntries({"a", "b"}, 0, true));
    EXPECT_EQ(list.GetShownCount(), 2u);
    // The message names the button, made up of the list's name and the entry's index, so it can be
    // traced to one entry.
    EXPECT_EQ(log.Count("Can't find image for button M filters button 0"), 1u);
}

//==============================================================================
// Drawing

TEST_F(SimpleFilledComponentTest, ToggledEntriesDrawTheActiveColour)
{
    auto& list = BuildList("w=\"200\" h=\"10\" item-h=\"20\" elem-by-row=\"2\" padding=\"4\" "
                           "item-active-color=\"FF00FF00\" item-bg-color=\"FF0000FF\" not-matching=\"obscure\"");
    Fill(list, "a,b");
    // Fill selected both names; this leaves only b on, so one snapshot shows both colours.
    list.SetSelectedNames({"b"}, false);
    list.RefreshEntry(0);
    list.RefreshEntry(1);
    const juce::Image snapshot = list.createComponentSnapshot(list.getLocalBounds());
    const auto probe = [&snapshot](const EditableButton& entry) {
        // Three pixels in from the corner lies on the entry's background.
        return snapshot.getPixelAt(entry.getX() + 3, entry.getY() + 3);
    };
    EXPECT_EQ(probe(*list.GetEntry(0)), juce::Colour(0xFF0000FF));
    EXPECT_EQ(probe(*list.GetEntry(1)), juce::Colour(0xFF00FF00));
}

// A green mark over the left tenth and a red rule down the middle of the list's own area.
constexpr const char* kDecorations =
    "<graphics><drawable title=\"mark\" x=\"0\" y=\"0\" w=\"20\" h=\"20\" bg-color=\"ff00ff00\"/>"
    "<line title=\"rule\" x1=\"100\" y1=\"0\" x2=\"100\" y2=\"20\" line-thickness=\"2\" line-color=\"ffff0000\"/>"
    "</graphics>";

TEST_F(SimpleFilledComponentTest, TheNodesDrawablesDecorateEveryEntryInsteadOfTheList)
{
    // Covers both layouts, the grid and the wrapped rows.
    for (const char* rows : {"elem-by-row=\"2\"", "elem-by-row=\"0\""})
    {
        SCOPED_TRACE(rows);
        const auto built = Build(Components(std::string("<simplefilledcomponent title=\"L\" x=\"0\" y=\"0\" w=\"200\" "
                                                        "h=\"20\" item-h=\"20\" ")
                                            + rows + ">" + kDecorations + "</simplefilledcomponent>"));
        ASSERT_FALSE(built.Failed()) << built.mError;
        auto& list = List("L");
        EXPECT_TRUE(list.GetExtraDrawables().empty());
        Fill(list, "a,b");
        // The second fill reuses the first two entries and makes a third. A reused entry must not
        // get the drawables again, and a new one must not miss them.
        Fill(list, "a,b,c");
        ASSERT_EQ(list.GetEntryCount(), 3u);
        for (std::size_t i = 0; i < list.GetEntryCount(); ++i)
        {
            const auto& drawables = list.GetEntry(i)->GetExtraDrawables();
            ASSERT_EQ(drawables.size(), 2u) << "entry " << i;
            EXPECT_EQ(drawables[0]->GetName(), "mark");
            EXPECT_EQ(drawables[1]->GetName(), "rule");
        }
    }
}

TEST_F(SimpleFilledComponentTest, EachEntryDrawsItsDecorationsScaledToItself)
{
    const auto built = Build(Components("<simplefilledcomponent title=\"L\" x=\"0\" y=\"0\" w=\"200\" h=\"20\" "
                                        "item-h=\"20\" elem-by-row=\"2\">"
                                        + std::string(kDecorations) + "</simplefilledcomponent>"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& list = List("L");
    // Taken before any name is filled in, so whatever shows here could come only from the list
    // itself.
    const juce::Image empty = list.createComponentSnapshot(list.getLocalBounds());
    EXPECT_NE(empty.getPixelAt(3, 3), juce::Colour(0xFF00FF00)) << "the list itself draws no mark";
    EXPECT_NE(empty.getPixelAt(100, 10), juce::Colour(0xFFFF0000)) << "the list itself draws no rule";

    Fill(list, "a,b");
    const juce::Image snapshot = list.createComponentSnapshot(list.getLocalBounds());
    for (std::size_t i = 0; i < 2; ++i)
    {
        const EditableButton& entry = *list.GetEntry(i);
        // Above 60 pixels the middle lies beyond x + 30, so the probe beside the mark cannot hit
        // the rule.
        ASSERT_GT(entry.getWidth(), 60) << "entry " << i;
        const int x = entry.getX();
        const int middle = x + entry.getWidth() / 2;
        const int y = entry.getY() + entry.getHeight() / 2;
        // The mark covers 20 of the list's 200 pixels, a tenth, so on an entry about 100 wide it
        // is about 10 wide: x + 3 is inside it and x + 30 outside.
        EXPECT_EQ(snapshot.getPixelAt(x + 3, y), juce::Colour(0xFF00FF00)) << "mark of entry " << i;
        EXPECT_NE(snapshot.getPixelAt(x + 30, y), juce::Colour(0xFF00FF00)) << "the mark keeps its share of entry " << i;
        // The rule at 100 of 200 lands on the middle of each entry.
        EXPECT_EQ(snapshot.getPixelAt(middle, y), juce::Colour(0xFFFF0000)) << "rule of entry " << i;
    }
}

//==============================================================================
// The filter controllers' view

TEST_F(SimpleFilledComponentTest, TheControllersViewDrivesTheWidget)
{
    auto& list = BuildList("w=\"200\" h=\"10\" item-h=\"20\" image-path=\"images/\"");
    // The controllers know the list only by this interface, so the calls go through it and the
    // effects are read from the widget.
    FilterListView& view = list;
    view.SetEntries({"x", "y", "z"}, 0, true);
    EXPECT_EQ(list.GetShownCount(), 3u);
    view.SetMode(true);
    // SetEntries selects nothing, so the mode that shows only selected entries leaves none
    // visible.
    EXPECT_TRUE(VisibleIndices(list).empty());
    view.SetVisible(false);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(view.GetComponentName(), "L");
    EXPECT_TRUE(view.IsEnabledOnScreen());
    // Three entries have the indexes 0 to 2, so 3 is the first one refused, through the interface
    // as well.
    EXPECT_THROW(view.RefreshEntry(3), std::out_of_range);
    view.RemoveFromParent();
    EXPECT_EQ(list.getParentComponent(), nullptr);
}

/** A bank list's owner with one purchasable pack, "Pack One" (product 9), whose icons are in `icons`. */
class OnePackOwner : public QuietFilterListOwner
{
public:
    explicit OnePackOwner(std::string iconsFolder) : icons(std::move(iconsFolder)) {}

    // Stands in for the database: a statement that mentions Purchasable_Packs gets name, product
    // and icon folder, and any other gets just the name.
    std::vector<FilterRow> RunFilterQuery(const BoundSql& statement) override
    {
        if (statement.text.find("Purchasable_Packs") != std::string::npos)
            return { { std::string("Pack One"), std::string("9"), icons } };
        return { { std::string("Pack One") } };
    }

    // Ends with a slash, as the test passes it, because the product's file name is put right
    // behind it.
    std::string icons;
};

TEST_F(SimpleFilledComponentTest, ABankListCopiesAPacksIconIntoItsImageFolderFoundLikeAnyImage)
{
    const std::filesystem::path resources = mFolder / "resources";
    // Asked from the image manager rather than written out, so the folder made here matches the
    // one the list will resolve.
    const std::string size = CorvellImageManager::GetInstance()->ReplacePlaceholders("__SIZE__");
    std::filesystem::create_directories(resources / "banks" / size);
    std::filesystem::create_directories(mFolder / "icons");
    // Not a real image: the icon only has to be copied and found, not decoded.
    std::ofstream(mFolder / "icons" / "9.png") << "png";
    ScopedResourcesFolder scopedResources(resources.string() + "/");
    struct Case
    {
        const char* imagePath;
        std::string folder; // the resolved folder; empty when none holds the list's images
    };
    // The placeholder is resolved to the size folder, backslashes give the same folder as slashes,
    // and a path that matches nothing gives an empty one.
    const Case cases[] = {
        { "banks/", (resources / "banks").generic_string() + "/" },
        { "banks/__SIZE__/", (resources / "banks" / size).generic_string() + "/" },
        { "banks\\__SIZE__\\", (resources / "banks" / size).generic_string() + "/" },
        { "no such folder/", "" },
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.imagePath);
        // Removes icons copied by the previous case, which could otherwise pass for the result of
        // this one. The folders stay.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(resources))
            if (entry.is_regular_file())
                KeystrandTest::RemoveTestPath(entry.path());
        SimpleFilledComponent& list = BuildList(std::string("w=\"200\" h=\"10\" item-h=\"20\" image-path=\"") + item.imagePath + "\"");
        EXPECT_EQ(list.GetImageFolder(), item.folder);

        // Declared before the controller, which keeps a pointer to it, so the owner is destroyed
        // after it.
        OnePackOwner owner((mFolder / "icons").generic_string() + "/");
        PacksController banks;
        banks.Init({ "Packs", "pack", "Banks", "p", "", "", 0, false, false }, &owner);
        // Bound before the names are loaded, so the controller can already reach the list's image
        // folder.
        banks.AddListener(&list);
        banks.SetNames(banks.BuildNamesQuery("", BoundSql(), "p", BoundSql(), BoundSql()), false);
        const std::string image = banks.GetEntryImage("Pack One");
        // Without an image folder there is nowhere to copy the icon to, and the entry simply has
        // no image.
        if (item.folder.empty())
            EXPECT_EQ(image, "");
        else
        {
            EXPECT_TRUE(std::filesystem::exists(item.folder + "Pack One.png"));
            EXPECT_NE(image, "") << "the list finds the copied icon";
        }
        banks.RemoveAllListeners();
    }
    // This path is relative to the working directory, where a copy would land if the image path
    // were used without being resolved.
    EXPECT_FALSE(std::filesystem::exists("banks/Pack One.png")) << "nothing lands beside the host";
}

} // namespace
