/*
 * Exercises the tag list, its rows and their ties to the browser controller, the tag files and the
 * Tags_V2 table. BuildList makes the list from XML, then attaches a signal recorder and a separate
 * favourites button. The tests call the list's click, key, drag and slot handlers directly and
 * read back signals, row states and stored tags. A click's refresh is posted, so its signals and
 * toggle states show up after RunPosted, while the model changes at once. Row painting is tested
 * apart from the list, by reading pixels of an image.
 */
#include "TagsAndNewPlaylistFixture.h"

#include "tests/support/ScopedMenuRunner.h"

#include "jucecorvelllib/src/PresetBrowser/BrowsingState.h"
#include "jucecorvelllib/src/UserPresets/views/TagsListComponent.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"

#include <gtest/gtest.h>

using namespace KeystrandTest;

namespace
{

// Handed to the recorder of each list built. A recorded signal reads as its name with the argument
// in brackets, such as SelectTag(Orange).
const std::vector<std::string> kSignals = {"SelectTag",         "OpenTagsView",      "OpenFavoritesView",
                                           "OpenAllSoundsView", "SetEditButtonText", "HideEditButton"};

class TagsListTest : public PresetViewsTest
{
protected:
    // Builds a 200 wide list over the fixture's manager. The favourites button is made here and
    // not from the XML, as the list takes it through a setter.
    TagsListComponent& BuildList(const std::string& attributes = R"(item-h="30")")
    {
        const std::string error = BuildView(
            R"(<tagslistcomponent title="Tags" x="0" y="0" w="200" h="300" )" + attributes + "/>", &mManager);
        // Thrown because ASSERT does not compile in a function returning a reference, and there is
        // no list to hand back. GoogleTest reports the exception as a failure of the test.
        if (!error.empty())
            throw std::runtime_error(error);
        TagsListComponent& list = Built<TagsListComponent>("Tags");
        // Connected once the list exists, so signals sent during the build itself are not
        // recorded.
        mSignals = std::make_unique<SignalRecorder>(list, kSignals);
        mFavourites = std::make_unique<Button>("Liked Sounds Button", true);
        list.SetFavouritesButton(mFavourites.get());
        return list;
    }

    static std::vector<std::string> RowNames(const TagsListComponent& list)
    {
        std::vector<std::string> names;
        // The cast to a reference throws if a row is of another type, so a wrong row fails the
        // test instead of being skipped.
        for (const auto& item : list.GetItems())
            names.push_back(dynamic_cast<const TagDetailComponent&>(*item).GetTag().displayName);
        return names;
    }
    static TagDetailComponent& Row(TagsListComponent& list, std::size_t index)
    {
        // Both the index and the type are checked: at() and the reference cast throw on a
        // mismatch.
        return dynamic_cast<TagDetailComponent&>(*list.GetItems().at(index));
    }
    // Hands over what was recorded since the last call. Tests also call it and ignore the result,
    // to clear the record before the step they check.
    std::vector<std::string> Signals() { return mSignals->Take(); }

    std::unique_ptr<SignalRecorder> mSignals;
    // Owned by the test; the list is given a plain pointer.
    std::unique_ptr<Button> mFavourites;
};

TEST_F(TagsListTest, BuildsFromItsTagWithOneRowPerShownTag)
{
    TagsListComponent& list = BuildList(R"(item-h="30" item-spacing="5" tag-icon-x="12" switch-color="FF00FF00")");
    EXPECT_EQ(RowNames(list), (std::vector<std::string> {"Red", "Orange", "Yellow"}));
    // The list takes its height from its rows and not from h="300" in the XML: 90 for three rows
    // plus 10 for two gaps gives 100. The second row therefore starts at 30 + 5 = 35.
    EXPECT_EQ(list.getHeight(), 3 * 30 + 2 * 5) << "rows and the gaps between them";
    EXPECT_EQ(list.GetItems()[1]->getBounds(), juce::Rectangle<int>(0, 35, 200, 30));
    EXPECT_EQ(list.GetItems()[2]->getName(), "Tags_Item_2");
    EXPECT_EQ(list.GetItems()[0]->getTitle(), "Red");
    EXPECT_EQ(list.GetItems()[0]->getDescription(), "Opens the Red preset tag");
    EXPECT_EQ(Row(list, 0).GetLayout().iconX, 12);
    EXPECT_EQ(Row(list, 0).GetLayout().switchColour, juce::Colour(0xFF00FF00));
    EXPECT_FALSE(list.mSeparators);
    // The declared defaults stay zero although this build set both attributes.
    EXPECT_EQ(list.GetAttribute("tag-icon-x").defaultValue.ToInt(), 0);
    EXPECT_EQ(list.GetAttribute("switch-color").defaultValue.ToColour().getARGB(), 0u);
}

// A viewport narrows the list for its scroll bar, before or after the list is first laid out
// (the tags are read in the background): the names start where the size alone puts them.
TEST_F(TagsListTest, TheNamesStartAtTheSameXWhicheverWidthTheListHadFirst)
{
    const auto nameXs = [](TagsListComponent& list) {
        std::vector<float> xs;
        for (const auto& item : list.GetItems())
            xs.push_back(item->GetTextPart().GetBounds().getX());
        return xs;
    };
    // Kept as plain numbers, because the next BuildList discards the first list. The inner scope
    // ends the reference to it before that.
    std::vector<float> narrowedAfter;
    {
        TagsListComponent& list = BuildList(R"(item-h="30" tag-icon-x="12" text-x="20" text-justify="l")");
        list.setSize(180, list.getHeight());
        narrowedAfter = nameXs(list);
    }
    TagsListComponent& list = BuildList(R"(item-h="30" tag-icon-x="12" text-x="20" text-justify="l")");
    list.setSize(180, list.getHeight());
    // Going 200, 180, 200, 180 would expose a position worked out from the previous one instead of
    // from the current size, as the error would add up with each step.
    list.setSize(200, list.getHeight());
    list.setSize(180, list.getHeight());
    ASSERT_EQ(narrowedAfter.size(), 3u);
    EXPECT_EQ(nameXs(list), narrowedAfter) << "stepped through another width and back";
    const std::string error = BuildView(R"(<tagslistcomponent title="Tags" x="0" y="0" w="180" h="300" item-h="30" )"
                                        R"(tag-icon-x="12" text-x="20" text-justify="l"/>)",
                                        &mManager);
    ASSERT_TRUE(error.empty()) << error;
    TagsListComponent& narrowFirst = Built<TagsListComponent>("Tags");
    EXPECT_EQ(nameXs(narrowFirst), narrowedAfter) << "placed at the narrow width from the start";
    // The expected start depends on the scale factor, so it is read from the list: a text-x of 20
    // gives 40 times that factor.
    const float scale = narrowFirst.GetScaleFactor();
    EXPECT_FLOAT_EQ(narrowedAfter.front(), 2.0f * scale * 20.0f) << "a placed length at the list's size";
}

TEST_F(TagsListTest, OutsizedRowSizesStopAtTheLargestLayoutLength)
{
    constexpr int kMost = Corvell::JuceCorvellLib::Utils::kMaxLayoutPixels;
    // The row height and the icon x are the largest 32-bit int, and the spacing is far too big for
    // one. Each is cut to kMost by itself, before the layout adds them up.
    TagsListComponent& list
        = BuildList(R"(item-h="2147483647" item-spacing="1000000000000000000000000000000" tag-icon-x="2147483647")");
    ASSERT_EQ(list.GetItems().size(), 3u);
    // The second row starts after one row and one gap, so at 2 * kMost. Three rows and two gaps
    // make 5 * kMost, which shows that the limit holds for single lengths and not for their sum.
    EXPECT_EQ(list.GetItems()[1]->getBounds(), juce::Rectangle<int>(0, 2 * kMost, 200, kMost));
    EXPECT_EQ(list.getHeight(), 5 * kMost);
    EXPECT_EQ(Row(list, 0).GetLayout().iconX, kMost);
}

TEST_F(TagsListTest, TheListIsAnAccessibleGroupThatPresses)
{
    TagsListComponent& list = BuildList();
    // Asked for directly, so the check needs no window on screen.
    const std::unique_ptr<juce::AccessibilityHandler> handler = list.createAccessibilityHandler();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->getRole(), juce::AccessibilityRole::group);
    EXPECT_TRUE(handler->getActions().contains(juce::AccessibilityActionType::press));
}

TEST_F(TagsListTest, TheControllerReachesTheListAsItsTagsView)
{
    TagsListComponent& list = BuildList();
    // The flag is changed straight in the table, behind the list's back, so the fourth row has to
    // come from ReloadRows reading the tags again.
    Db().Execute("UPDATE Tags_V2 SET show_in_menu = 1 WHERE name = 'Blue'");
    list.ReloadRows();
    EXPECT_EQ(RowNames(list), (std::vector<std::string> {"Red", "Orange", "Yellow", "Blue"}));
    EXPECT_EQ(list.getHeight(), 4 * 30);
}

TEST_F(TagsListTest, AnOlderListGoingAwayLeavesTheNewerOneBound)
{
    // Both lists share one browser, and the newer one takes over the binding. If the older one
    // cleared it on destruction without checking that it was still its own, the browser would be
    // left with no list.
    auto older = std::make_unique<TagsListComponent>("Older Tags", Browser());
    TagsListComponent& list = BuildList();
    older.reset();
    EXPECT_EQ(Browser().GetTagsView(), &list);
    EXPECT_EQ(Browser().GetTagsModel().GetList(), &list);
}

TEST_F(TagsListTest, BadAttributesAndAMissingBrowserFailTheBuild)
{
    // Three cases fail on an attribute, the last on a manager without a browser. The expected text
    // is looked for anywhere in the error, so the builder may put more around it.
    const struct
    {
        const char* attributes;
        bool withBrowser;
        const char* error;
    } cases[] = {
        {R"(tag-icon-x="12 +")", true, "Unexpected end in expression"},
        {R"(switch-color="not a colour")", true, "not a colour"},
        {R"(item-h="30 *")", true, "Unexpected end in expression"},
        {"", false, "The preset Browser Controller hasn't been created yet"},
    };
    RecordingPresetManager withoutBrowser;
    for (const auto& c : cases)
    {
        // The cast gives both arms of the choice the same pointer type.
        const std::string error =
            BuildView(std::string(R"(<tagslistcomponent title="Tags" x="0" y="0" w="200" h="300" )") + c.attributes
                          + "/>",
                      c.withBrowser ? static_cast<IPresetManager*>(&mManager) : &withoutBrowser);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.attributes << ": [" << error << "]";
    }
}

TEST_F(TagsListTest, ClickingARowListsItsTag)
{
    TagsListComponent& list = BuildList();
    // Drops what was recorded so far, so that the later checks see this click alone.
    Signals();
    Button& orange = *list.GetItems()[1];
    // The model, the browser's tag name and its view mode change inside this call. The signals and
    // the row's toggle wait for the posted refresh, and OpenTagsView comes before SelectTag.
    list.onSmartComponentClicked(&orange, Click(orange));
    EXPECT_EQ(list.GetTagsModel().currentTag, "Orange");
    EXPECT_EQ(Browser().GetCurrentTagName(), "Orange");
    EXPECT_EQ(Browser().GetViewMode(), BrowsingState::kViewTag);
    EXPECT_TRUE(Signals().empty()) << "the refresh is posted";
    RunPosted();
    EXPECT_EQ(Signals(), (std::vector<std::string> {"OpenTagsView()", "SelectTag(Orange)"}));
    EXPECT_TRUE(orange.GetToggleState());
    EXPECT_FALSE(list.GetItems()[0]->GetToggleState());
    EXPECT_TRUE(Row(list, 1).GetLayout().selected);

    // A click that ends a drag selects nothing.
    Button& red = *list.GetItems()[0];
    // The same event apart from the drag flag; Orange stays current even after the posted messages
    // have run.
    list.onSmartComponentClicked(&red, Click(red, false, true));
    RunPosted();
    EXPECT_EQ(list.GetTagsModel().currentTag, "Orange");
}

TEST_F(TagsListTest, TheFavouritesButtonIsRowMinusOne)
{
    // The favourites button has no menu: a right click selects them too.
    for (const bool right : {false, true})
    {
        SCOPED_TRACE(right ? "right click" : "left click");
        TagsListComponent& list = BuildList();
        // Runs and then discards whatever the build left pending, so that the record holds the
        // click's signals alone.
        RunPosted();
        Signals();
        // The button goes through the same click handler as the rows but stands at index -1. The
        // list's model then says "Liked" while the browser's tag name is empty, so the two must
        // not be compared as if they were equal.
        list.onSmartComponentClicked(mFavourites.get(), Click(*mFavourites, right));
        RunPosted();
        EXPECT_EQ(Signals(), (std::vector<std::string> {"OpenFavoritesView()", "SelectTag(Liked)"}));
        EXPECT_EQ(list.GetTagsModel().currentTag, "Liked");
        EXPECT_EQ(Browser().GetCurrentTagName(), "") << "the favourites are a view mode, no tag to filter by";
        EXPECT_EQ(list.GetFocusIndex(), -1);
        for (const auto& item : list.GetItems())
            EXPECT_FALSE(item->GetToggleState());
    }
}

TEST_F(TagsListTest, ATagThatWentAwayFallsBackToAllSounds)
{
    TagsListComponent& list = BuildList();
    Signals();
    list.GetTagsModel().currentTag = "Blue"; // hidden, so not among the rows
    // Unlike a click, this emits the fallback at once. The later RunPosted shows that it is not
    // sent a second time.
    list.BuildItems(false);
    EXPECT_EQ(Signals(), (std::vector<std::string> {"OpenAllSoundsView()"}));
    EXPECT_EQ(list.GetTagsModel().currentTag, "");
    RunPosted();
    EXPECT_TRUE(Signals().empty());

    // Red is among the rows, so here it is the slot that clears the tag and not the fallback
    // above.
    list.GetTagsModel().currentTag = "Red";
    GetSlotOf<void()>(list, "ExitTagsMode")();
    EXPECT_EQ(list.GetTagsModel().currentTag, "");
}

TEST_F(TagsListTest, EditModeListsEveryTagAndClicksSwitchItsMenuFlag)
{
    TagsListComponent& list = BuildList();
    Signals();
    // Asks whether the button should go: outside edit mode the answer is HideEditButton, while
    // editing there is no answer at all.
    GetSlotOf<void()>(list, "ShouldHideEditButton")();
    EXPECT_EQ(Signals(), (std::vector<std::string> {"HideEditButton()"}));
    GetSlotOf<void()>(list, "ToggleEditMode")();
    EXPECT_EQ(Signals(), (std::vector<std::string> {"SetEditButtonText(Done)"}));
    GetSlotOf<void()>(list, "ShouldHideEditButton")();
    EXPECT_TRUE(Signals().empty()) << "shown while editing";
    // The label changes at once but the rows are rebuilt by a posted message, so rows have to be
    // fetched after this.
    RunPosted();
    // The three shown tags plus the four hidden ones.
    ASSERT_EQ(list.GetItems().size(), 7u);
    EXPECT_TRUE(Row(list, 0).GetLayout().editMode);

    int menus = 0;
    // Counts the menus in place of showing them, and leaves each one unanswered.
    ScopedMenuRunner runner([&menus](juce::PopupMenu, const juce::PopupMenu::Options&,
                                     DeclarativeUI::MenuRunner::Done) { ++menus; });
    TagDetailComponent& green = Row(list, 3);
    ASSERT_EQ(green.GetTag().name, "Green");
    EXPECT_FALSE(green.GetTag().shownInMenu);
    // This must not switch the flag either: the left click after it still finds the flag off and
    // turns it on.
    list.onSmartComponentClicked(&green, Click(green, true));
    EXPECT_EQ(menus, 0) << "no rename while editing";
    list.onSmartComponentClicked(&green, Click(green));
    EXPECT_TRUE(green.GetTag().shownInMenu);
    // The flag is stored both in the tag's file and in the table. Each click is checked against
    // both, since they have to agree.
    EXPECT_TRUE(TagFile("Green", &Browser()).GetRecord().show_in_menu);
    EXPECT_EQ(Count("SELECT show_in_menu FROM Tags_V2 WHERE name = 'Green'"), 1);
    EXPECT_EQ(list.GetTagsModel().currentTag, "") << "editing selects no tag";
    // Switches Green off again, which is why the list is back to three rows once edit mode ends.
    list.onSmartComponentClicked(&green, Click(green));
    EXPECT_FALSE(TagFile("Green", &Browser()).GetRecord().show_in_menu);
    EXPECT_EQ(Count("SELECT show_in_menu FROM Tags_V2 WHERE name = 'Green'"), 0);

    GetSlotOf<void()>(list, "ToggleEditMode")();
    EXPECT_EQ(Signals(), (std::vector<std::string> {"SetEditButtonText(Edit)"}));
    RunPosted();
    EXPECT_EQ(RowNames(list), (std::vector<std::string> {"Red", "Orange", "Yellow"}));
}

TEST_F(TagsListTest, RenameFromTheRowMenu)
{
    TagsListComponent& list = BuildList();
    // The order matters: the two rejected names leave the first row as "Red", which each pass
    // expects to find in the text box, so the rename that succeeds comes last.
    const struct
    {
        const char* typed;
        const char* error; ///< empty: renamed
    } cases[] = {
        {"Orange", "This tag already exists"},
        {"", "This Tag name cannot be empty."},
        {"Crimson", ""},
    };
    for (const auto& c : cases)
    {
        Signals();
        std::vector<std::string> items;
        // Notes the menu's entries, then answers at once as if Rename had been chosen, so the
        // popup is already open when the click returns.
        ScopedMenuRunner runner([&items](juce::PopupMenu menu, const juce::PopupMenu::Options&,
                                         DeclarativeUI::MenuRunner::Done done) {
            for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
                items.push_back(it.getItem().text.toStdString());
            done(TagsListComponent::kRenameItem);
        });
        Button& red = *list.GetItems()[0];
        list.onSmartComponentClicked(&red, Click(red, true));
        EXPECT_EQ(items, (std::vector<std::string> {"Rename"}));
        ASSERT_TRUE(NamePopup().isVisible()) << c.typed;
        EXPECT_EQ(NamePopup().mTitle->GetText(), "Rename Tag");
        EXPECT_EQ(NamePopup().GetTextBox()->GetText(), "Red");
        NamePopup().GetTextBox()->SetTextBoxText(c.typed);
        // True even for a rejected name: the complaint appears in the message popup, and the name
        // popup does not stay open for another try.
        EXPECT_TRUE(NamePopup().ValidateTrimmed()) << "the rename popup always closes";
        if (*c.error != '\0')
        {
            EXPECT_TRUE(Messages().isVisible()) << c.typed;
            EXPECT_EQ(Messages().mTitle->GetText(), "Error");
            EXPECT_EQ(Messages().mMessage->GetText(), c.error);
            // Closed so that the next case cannot pass on a message left over from this one.
            Messages().CloseComponent();
            EXPECT_TRUE(Signals().empty());
            continue;
        }
        // The new name is signalled straight away, while the rows show it after the posted
        // rebuild.
        EXPECT_EQ(Signals(), (std::vector<std::string> {"SelectTag(Crimson)"}));
        RunPosted();
        EXPECT_EQ(RowNames(list), (std::vector<std::string> {"Crimson", "Orange", "Yellow"}));
    }

    // A dismissed menu opens nothing.
    NamePopup().CloseComponent();
    // JUCE reports a menu closed without a choice as result 0.
    ScopedMenuRunner dismiss([](juce::PopupMenu, const juce::PopupMenu::Options&,
                                DeclarativeUI::MenuRunner::Done done) { done(0); });
    Button& orange = *list.GetItems()[1];
    list.onSmartComponentClicked(&orange, Click(orange, true));
    EXPECT_FALSE(NamePopup().isVisible());
}

TEST_F(TagsListTest, ArrowKeysWalkTheRingThroughTheFavourites)
{
    // The ring has four stops, -1 for the favourites button and 0 to 2 for the rows. Down from 2
    // therefore lands on -1, and up from -1 lands on 2.
    TagsListComponent& list = BuildList();
    const struct
    {
        int from;
        int key;
        int to;
    } cases[] = {
        {-1, juce::KeyPress::downKey, 0},
        {0, juce::KeyPress::downKey, 1},
        {2, juce::KeyPress::downKey, -1},
        {-1, juce::KeyPress::upKey, 2},
        {1, juce::KeyPress::upKey, 0},
        {0, juce::KeyPress::upKey, -1},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(list.FocusItem(c.from));
        EXPECT_TRUE(list.keyPressed(juce::KeyPress(c.key))) << c.from;
        EXPECT_EQ(list.GetFocusIndex(), c.to) << c.from << " key " << c.key;
    }
    // Indices outside -1 to 2 are refused and do not wrap; wrapping belongs to the arrow keys.
    EXPECT_FALSE(list.FocusItem(3));
    EXPECT_FALSE(list.FocusItem(-2));

    // The favourites button's own arrows enter the rows at either end.
    EXPECT_TRUE(mFavourites->keyPressed(juce::KeyPress(juce::KeyPress::upKey)));
    EXPECT_EQ(list.GetFocusIndex(), 2);
    EXPECT_TRUE(mFavourites->keyPressed(juce::KeyPress(juce::KeyPress::downKey)));
    EXPECT_EQ(list.GetFocusIndex(), 0);
}

TEST_F(TagsListTest, WithoutTagsTheListIsOnePixelHigh)
{
    // Hidden before the build, so the list never has rows in this test.
    Db().Execute("UPDATE Tags_V2 SET show_in_menu = 0");
    TagsListComponent& list = BuildList();
    EXPECT_TRUE(list.GetItems().empty());
    EXPECT_EQ(list.getHeight(), 1);
    // With no row to move to, the button reports the key as unhandled, and JUCE can offer it to
    // other components.
    EXPECT_FALSE(mFavourites->keyPressed(juce::KeyPress(juce::KeyPress::upKey)));
    EXPECT_FALSE(mFavourites->keyPressed(juce::KeyPress(juce::KeyPress::downKey)));
}

TEST_F(TagsListTest, TheBrowsePositionHighlightsItsTagUntilAClick)
{
    TagsListComponent& list = BuildList();
    // The highlight comes and goes without RunPosted, so it does not wait for the refresh. It has
    // its own index, which is empty when nothing is highlighted.
    list.ShowTag("Yellow");
    EXPECT_EQ(list.GetHighlightedIndex(), 2);
    EXPECT_TRUE(list.GetItems()[2]->GetToggleState());
    Button& red = *list.GetItems()[0];
    list.onSmartComponentClicked(&red, Click(red));
    EXPECT_FALSE(list.GetHighlightedIndex().has_value());
    EXPECT_FALSE(list.GetItems()[2]->GetToggleState());

    // The controller's own tag choice reaches the list through PostRefresh.
    Browser().SetCurrentTagName("Orange");
    list.PostRefresh();
    RunPosted();
    EXPECT_EQ(list.GetTagsModel().currentTag, "Orange");
    EXPECT_TRUE(list.GetItems()[1]->GetToggleState());
}

TEST_F(TagsListTest, PresetsDroppedOnARowJoinItsTag)
{
    TagsListComponent& list = BuildList();
    TestPresetDragSource source;
    source.presets = {MinePreset(0), MinePreset(1)};
    juce::Component plain;
    using Details = juce::DragAndDropTarget::SourceDetails;
    // Both drags carry the same description, so it is the type of the source component that
    // decides.
    EXPECT_FALSE(list.isInterestedInDragSource(Details("ROW_PRESET_DRAG", &plain, {})));
    ASSERT_TRUE(list.isInterestedInDragSource(Details("ROW_PRESET_DRAG", &source, {})));

    // Opens the tag's file anew on each call, so the count reflects what was stored.
    const auto tagged = [this](const char* tag) { return TagFile(tag, &Browser()).GetRecord().presets.size(); };
    const struct
    {
        int y; ///< where the pointer is at the drop
        std::size_t orangePresets;
    } cases[] = {
        {250, 0}, ///< below every row
        {45, 2},  ///< on "Orange"
        {45, 2},  ///< the same presets again
    };
    for (const auto& c : cases)
    {
        // Each drag enters over the first row before it moves to its target, to show that the
        // hover leaves Red behind. Rows are 30 high without gaps: y 5 is Red, y 45 is Orange, and
        // y 250 lies below the last row, which ends at 90.
        list.itemDragEnter(Details("ROW_PRESET_DRAG", &source, {10, 5}));
        list.itemDragMove(Details("ROW_PRESET_DRAG", &source, {10, 5}));
        EXPECT_TRUE(list.GetItems()[0]->GetToggleState()) << "hovered";
        EXPECT_EQ(source.getMouseCursor(), juce::MouseCursor(juce::MouseCursor::CopyingCursor));
        list.itemDragMove(Details("ROW_PRESET_DRAG", &source, {10, c.y}));
        list.itemDropped(Details("ROW_PRESET_DRAG", &source, {10, c.y}));
        // Dropping the same two presets again leaves the count at 2, so a preset already in the
        // tag is not added twice.
        EXPECT_EQ(tagged("Orange"), c.orangePresets) << c.y;
        EXPECT_EQ(tagged("Red"), 0u) << "a row the pointer left gets nothing";
        // The cursor and the toggles are restored after a miss as well as after a hit.
        EXPECT_EQ(source.getMouseCursor(), juce::MouseCursor(juce::MouseCursor::NormalCursor));
        for (const auto& item : list.GetItems())
            EXPECT_FALSE(item->GetToggleState());
    }

    // A prepared list is taken over instead of asking the source.
    const int asked = source.asked;
    // At y 75 the drop lands on the third row, Yellow. The drop clears the valid flag, so the
    // prepared list serves one drop and is not reused by the next.
    source.mPreparedPresets = {MinePreset(2)};
    source.mPreparedPresetsValid = true;
    list.itemDragEnter(Details("ROW_PRESET_DRAG", &source, {10, 75}));
    list.itemDragMove(Details("ROW_PRESET_DRAG", &source, {10, 75}));
    list.itemDropped(Details("ROW_PRESET_DRAG", &source, {10, 75}));
    EXPECT_EQ(tagged("Yellow"), 1u);
    EXPECT_EQ(source.asked, asked);
    EXPECT_FALSE(source.mPreparedPresetsValid);

    // Leaving the list clears the hover.
    list.itemDragMove(Details("ROW_PRESET_DRAG", &source, {10, 5}));
    // The pointer is still given over the first row, so it is the exit that clears the hover and
    // not the position.
    list.itemDragExit(Details("ROW_PRESET_DRAG", &source, {10, 5}));
    EXPECT_FALSE(list.GetItems()[0]->GetToggleState());
}

/** Rows painted alone over black: the dot sits at (icon x, h/3) with a diameter of h/3. */
class TagRowPaintTest : public testing::Test
{
protected:
    // Paints a row that belongs to no list. At 60 high the dot is 20 across, so an icon x of 20
    // puts it at x 20 to 40 and y 20 to 40, centred on (30, 30). The width of 400 leaves room for
    // the edit switch.
    juce::Image Paint(const TagEntry& tag, const TagDetailComponent::Layout& layout)
    {
        TagDetailComponent row("Tags_Item_0", tag);
        row.setBounds(0, 0, 400, 60);
        row.SetLayout(layout);
        return PaintOverBlack(row);
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
};

TEST_F(TagRowPaintTest, TheDotShowsTheColourFilledWhenSelected)
{
    // An unselected dot is a ring, so its centre stays black like the background. Text that is no
    // colour, or has five digits, must give the default colour without throwing.
    const struct
    {
        const char* colour;
        bool selected;
        std::uint32_t centre; ///< at the dot's centre (30, 30)
        std::uint32_t rim;    ///< on its left edge (20, 30)
    } cases[] = {
        {"E41D1D", true, 0xFFE41D1D, 0xFFE41D1D},
        {"E41D1D", false, 0xFF000000, 0xFFE41D1D},
        {"not a colour", true, TagDetailComponent::kDefaultDotColour, TagDetailComponent::kDefaultDotColour},
        {"12345", false, 0xFF000000, TagDetailComponent::kDefaultDotColour},
    };
    for (const auto& c : cases)
    {
        TagDetailComponent::Layout layout;
        layout.selected = c.selected;
        layout.iconX = 20;
        juce::Image image;
        ASSERT_NO_THROW(image = Paint({"Red", "Red", c.colour, true}, layout)) << c.colour;
        EXPECT_EQ(ColourText(image.getPixelAt(30, 30)), ColourText(juce::Colour(c.centre))) << c.colour;
        const juce::Colour rim = image.getPixelAt(20, 30);
        // Black has hue 0, and so does this red, so the hue check alone would pass on an empty
        // pixel. Brightness is checked first to prove that something was drawn.
        EXPECT_GT(rim.getBrightness(), 0.2f) << c.colour;
        // Hue is compared and not the exact colour, because smoothing can darken an edge pixel
        // over black.
        EXPECT_EQ(rim.getHue(), juce::Colour(c.rim).getHue()) << c.colour;
    }
}

TEST_F(TagRowPaintTest, TheEditSwitchShowsTheMenuFlag)
{
    // Track: x 320..368, y 18..46.2; knob of diameter 0.47 h - 2k = 24.2 from y 20, at x 341.8
    // when shown, 322 when not.
    const struct
    {
        bool shown;
        std::uint32_t switchColour;
        juce::Point<int> trackProbe;
        std::uint32_t track;
        juce::Point<int> knobProbe;
    } cases[] = {
        {true, 0xFF00AA00, {325, 32}, 0xFF00AA00, {354, 32}},
        {false, 0xFF00AA00, {362, 32}, TagDetailComponent::kSwitchOffColour, {334, 32}},
        {true, 0x00000000, {325, 32}, 0xFF000000, {354, 32}}, ///< the default colour: a see-through track
    };
    for (const auto& c : cases)
    {
        TagDetailComponent::Layout layout;
        layout.editMode = true;
        // This is the k in the diameter above: 0.47 * 60 - 2 * 2 = 24.2.
        layout.knobInset = 2.0f;
        layout.switchColour = juce::Colour(c.switchColour);
        const juce::Image image = Paint({"Red", "Red", "E41D1D", c.shown}, layout);
        EXPECT_EQ(ColourText(image.getPixelAt(c.trackProbe.x, c.trackProbe.y)), ColourText(juce::Colour(c.track)))
            << c.shown;
        EXPECT_EQ(ColourText(image.getPixelAt(c.knobProbe.x, c.knobProbe.y)), "FFFFFFFF") << c.shown;
    }
    TagDetailComponent::Layout plain;
    const juce::Image image = Paint({"Red", "Red", "E41D1D", true}, plain);
    // The probe sits where the knob of a shown tag would be, so black here means that no switch
    // was drawn.
    EXPECT_EQ(ColourText(image.getPixelAt(354, 32)), "FF000000") << "no switch outside edit mode";
}

} // namespace
