/*
 * Checks the filter lists and the active filters strip when the browser controller drives them,
 * along with the entry that lets a user type a new name. A test builds the widgets from XML and
 * gives the controller a view that finds them by title; from then on a click on a widget changes
 * the controller's list, and the test reads the outcome on both sides. The view is a local object,
 * so each test that sets it resets it before returning. Other tests leave a list unbound, or
 * register it directly with controllers of their own.
 */
#include "tests/jucecorvelllib/widgets/presetbrowser/search/SearchTestSupport.h"

#include "tests/jucecorvelllib/DeclarativeUI/BuildOutcomes.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include "jucecorvelllib/src/PresetBrowser/FilterCharacteristicsController.h"
#include "jucecorvelllib/src/PresetBrowser/FilterSubtypesController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/ActiveFiltersComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/EditableSmartFilledComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace KeystrandTest
{
namespace
{

using Corvell::JuceCorvellLib::ActiveFiltersComponent;
using Corvell::JuceCorvellLib::EditableSmartFilledComponent;
using Corvell::JuceCorvellLib::SmartFilledComponent;
using Strings = std::vector<std::string>;

/** The browser view the controller binds: its filter lists and strip are the built widgets. */
class WidgetBrowserView : public RecordingBrowserView
{
public:
    explicit WidgetBrowserView(BrowserWidgetTest& test) : mTest(test) {}
    // Both lookups are defined further down, because they need the complete fixture class declared
    // after this one.
    FilterListView* FindFilterPanel(const std::string& componentName) override;
    IActiveFiltersView* FindActiveFiltersPanel(const std::string& componentName) override;
    void ResetPanels() override { ++resets; }
    bool FocusSearchBar() override
    {
        ++searchFocus;
        // Tells the caller that the focus was taken, though only the counter moves.
        return true;
    }
    void FocusResultList() override { ++resultFocus; }
    int resets = 0;
    int searchFocus = 0;
    int resultFocus = 0;

private:
    // The view borrows the test, and its lookups cast this to ControllerBoundListsTest, so it must
    // be created from such a fixture.
    BrowserWidgetTest& mTest;
};

// Gives the view a way to the built widgets. The lookup is protected, and the friend declaration
// opens it to the view alone.
class ControllerBoundListsTest : public BrowserWidgetTest
{
protected:
    template <typename T>
    T* Widget(const std::string& title)
    {
        return Find<T>(title);
    }
    friend class WidgetBrowserView;
};

FilterListView* WidgetBrowserView::FindFilterPanel(const std::string& componentName)
{
    // A title with no built list falls back to the recording view, so the controller can ask for
    // all its lists while a test builds only one.
    auto* panel = static_cast<ControllerBoundListsTest&>(mTest).Widget<SmartFilledComponent>(componentName);
    return panel != nullptr ? static_cast<FilterListView*>(panel) : RecordingBrowserView::FindFilterPanel(componentName);
}

IActiveFiltersView* WidgetBrowserView::FindActiveFiltersPanel(const std::string& componentName)
{
    // There is no fallback here: without a built strip the controller gets null.
    return static_cast<ControllerBoundListsTest&>(mTest).Widget<ActiveFiltersComponent>(componentName);
}

// The titles matter: they are the names under which the controller looks for its types list and
// its strip. The strip shows crosses and ends in an extra element named "Clear".
constexpr const char* kPanels
    = R"(<smartfilledcomponent title="Grid Types Filter" x="0" y="0" w="300" h="100" item-h="30" elem-by-row="3" padding="5"/>)"
      R"(<activefilterscomponent title="Active Filters" x="0" y="120" w="300" h="40" item-h="30" elem-by-row="4" padding="5" last-element="1" last-element-name="Clear" cross="1"/>)";

TEST_F(ControllerBoundListsTest, TagsBuildAndReadTheirSettings)
{
    // Each case pairs XML with the error it must give, empty for XML that builds. The item height
    // is required for the list and the strip alike, and a colour that cannot be read is named in
    // the error.
    const BuildOutcome cases[] = {
        { kPanels, "" },
        { R"(<smartfilledcomponent title="L" x="0" y="0" w="300" h="100" elem-by-row="3"/>)",
          "Attribute (item-h) required not defined" },
        { R"(<activefilterscomponent title="A" x="0" y="0" w="300" h="40"/>)", "Attribute (item-h) required not defined" },
        { R"(<editablesmartfilledcomponent title="E" x="0" y="0" w="300" h="40" item-h="30" edit-width="120px" edit-text-color="FF102030"/>)",
          "" },
        { R"(<editablesmartfilledcomponent title="E" x="0" y="0" w="300" h="40" item-h="30" edit-text-color="nocolour"/>)",
          "nocolour" },
    };
    ExpectBuildOutcomes(cases, [this](const std::string& xml) { return Build(xml); });

    ASSERT_FALSE(Build(R"(<editablesmartfilledcomponent title="E" x="0" y="0" w="300" h="40" item-h="30" edit-width="120px"/>)"
                       R"(<editablesmartfilledcomponent title="D" x="0" y="40" w="300" h="40" item-h="30"/>)")
                     .Failed());
    // "120px" is read as 120. The list without the attributes shows the defaults: a width of 100
    // and opaque white text.
    EXPECT_EQ(Find<EditableSmartFilledComponent>("E")->GetEditWidth(), 120);
    EXPECT_EQ(Find<EditableSmartFilledComponent>("D")->GetEditWidth(), 100);
    EXPECT_EQ(Find<EditableSmartFilledComponent>("D")->GetEditTextColour(), juce::Colour(0xFFFFFFFFu));
}

TEST_F(ControllerBoundListsTest, TheBoundListShowsAndChangesTheControllersSelection)
{
    ASSERT_FALSE(Build(kPanels).Failed());
    WidgetBrowserView view(*this);
    // This is the moment of binding: the controller asks the view for its widgets, and the list
    // takes over the controller's names.
    mController->setBrowserComponent(&view);
    auto* types = Find<SmartFilledComponent>("Grid Types Filter");
    // The same object is expected, not a copy with equal content.
    ASSERT_EQ(types->GetController(), &mController->GetFilterLists().types);
    EXPECT_EQ(types->GetNames(), mController->GetFilterLists().types.GetNames());

    // A click toggles the name in the controller, which reruns the list.
    SignalRecorder signals(*types, { "SelectedNames" });
    // The selection starts empty, so the toggle adds "Pad". The controller, the widget and the
    // signal must then all agree.
    types->AddOrRemoveName(true, "Pad", false, true);
    EXPECT_EQ(mController->GetFilterLists().types.GetSelectedNames(), Strings { "Pad" });
    EXPECT_TRUE(types->IsSelected("Pad"));
    EXPECT_EQ(types->GetSelectedNames(), Strings { "Pad" });
    EXPECT_EQ(signals.Take(), Strings { "SelectedNames(Pad)" }) << "the selection as the controller holds it";
    // The text of the add entry and an empty text are not filter names, so neither may reach the
    // selection.
    types->AddOrRemoveName(true, " + ", false, true);
    types->AddOrRemoveName(true, "", false, true);
    EXPECT_EQ(mController->GetFilterLists().types.GetSelectedNames(), Strings { "Pad" });

    // The strip shows the active filter and its extra element; a click on the chip removes it.
    auto* strip = Find<ActiveFiltersComponent>("Active Filters");
    ASSERT_EQ(strip->GetActiveFilterList(), &mController->GetActiveFilters());
    // The full names include the extra element, while the shown names leave it out.
    EXPECT_EQ(strip->GetNames(), (Strings { "Pad", "Clear" }));
    EXPECT_EQ(strip->GetShownNames(), Strings { "Pad" });
    EXPECT_FALSE(strip->GetEntry(0)->GetToggleState()) << "never shown toggled";
    EXPECT_NE(strip->GetEntry(0)->GetDeleteButton(), nullptr) << "the cross";
    // The event goes straight to the strip's handler. "Pad" is selected, so the click takes it out
    // of the types list and of the active filters.
    strip->onSmartComponentClicked(strip->GetEntry(0), MouseAt(*strip->GetEntry(0)));
    EXPECT_TRUE(mController->GetFilterLists().types.GetSelectedNames().empty());
    EXPECT_TRUE(mController->GetActiveFilters().GetEntries().empty());
    // With no chip left, entry 0 is now the extra element.
    EXPECT_FALSE(strip->GetEntry(0)->isVisible()) << "the extra element alone is hidden";

    // Clearing goes through the controller.
    types->AddOrRemoveName(true, "Piano", false, true);
    // "Piano" was selected just before, so an empty list afterwards shows that the widget cleared
    // the controller's selection and not just its own display.
    types->ClearSelection(true);
    EXPECT_TRUE(mController->GetFilterLists().types.GetSelectedNames().empty());

    // The keys past the strip's ends go back to the search bar through the browser panel.
    EXPECT_TRUE(strip->keyPressed(juce::KeyPress(juce::KeyPress::tabKey)));
    // One Tab is enough to leave the strip, as it has no chip left to step through.
    EXPECT_EQ(view.resets, 1);
    EXPECT_EQ(view.searchFocus, 1);
    mController->resetBrowserComponent();
}

// The filter lists stay with the browser controller when a page with their lists closes (the
// store binds its own lists this way): what reaches a list later finds the widget gone.
TEST_F(ControllerBoundListsTest, AListWidgetThatGoesLeavesNoBindingBehind)
{
    using Corvell::JuceCorvellLib::FilterCharacteristicsController;
    using Corvell::JuceCorvellLib::FilterSubtypesController;
    using Corvell::JuceCorvellLib::SmartFilledController;
    // The controllers are declared outside the loop, so they outlive every widget bound to them.
    SmartFilledController plain;
    FilterCharacteristicsController characteristics;
    FilterSubtypesController subtypes;
    // A case registers the widget through bind, and reach uses the controller once the widget is
    // deleted. A pointer left behind would then lead into freed memory, so running through is the
    // main check and few expectations are needed.
    struct Case
    {
        const char* what;
        SmartFilledController& filter;
        std::function<void(SmartFilledComponent&)> bind;
        std::function<void()> reach;
    };
    const Case cases[] = {
        { "a list", plain, [&](SmartFilledComponent& list) { plain.AddListener(&list); },
          [&] {
              // Deleting the widget must have taken it off the listeners, and it was the only one.
              EXPECT_EQ(plain.GetFirstListener(), nullptr);
              plain.NotifyListeners();
              plain.SetEnabled(false);
          } },
        { "a home list", plain, [&](SmartFilledComponent& list) { plain.SetHomeList(&list); },
          [&] {
              // The home list is held apart from the listeners, so it needs a case of its own on
              // the same controller.
              plain.NotifyListeners();
              plain.SetEnabled(true);
          } },
        { "a characteristics list", characteristics,
          [&](SmartFilledComponent& list) { characteristics.AddTypedListener("Filter Genres", &list); },
          [&] {
              // Typed listeners are stored under a name, and that entry too must no longer lead to
              // the widget.
              characteristics.NotifyListeners();
              // A rebuilt page registers its list of the same name again.
              characteristics.AddTypedListener("Filter Genres", nullptr);
          } },
        { "a subtypes list", subtypes, [&](SmartFilledComponent& list) { subtypes.AddTypedListener("Pad", &list); },
          [&] { subtypes.NotifyListeners(); } },
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.what);
        // Each case gets a fresh widget under the same title.
        ASSERT_FALSE(Build(R"(<smartfilledcomponent title="Store List" x="0" y="0" w="300" h="100" item-h="30" elem-by-row="3"/>)")
                         .Failed());
        auto* list = Find<SmartFilledComponent>("Store List");
        ASSERT_NE(list, nullptr);
        // This gives the widget its side of the link; bind then gives the controller the other
        // side.
        list->SetFilterController(&item.filter);
        item.bind(*list);
        mBuilder.reset();
        // From here on the list pointer is dead, and only the controller may be touched.
        mRootView.DeleteAllChildren();
        item.reach();
    }
}

TEST_F(ControllerBoundListsTest, ATypedNameJoinsTheControllersNamesSelected)
{
    // The editable list bears the title the controller looks for, so it is bound in place of the
    // plain one.
    ASSERT_FALSE(Build(R"(<editablesmartfilledcomponent title="Grid Types Filter" x="0" y="0" w="300" h="100" item-h="30" elem-by-row="3"/>)"
                       R"(<activefilterscomponent title="Active Filters" x="0" y="120" w="300" h="40" item-h="30"/>)")
                     .Failed());
    WidgetBrowserView view(*this);
    mController->setBrowserComponent(&view);
    auto* types = Find<EditableSmartFilledComponent>("Grid Types Filter");
    ASSERT_NE(types->GetController(), nullptr);
    // Counted beforehand, so the test does not depend on how many types the presets bring.
    const std::size_t before = types->GetNames().size();
    types->AddName("Organ");
    const Strings names = mController->GetFilterLists().types.GetNames();
    EXPECT_EQ(names.size(), before + 1);
    // A typed name is appended after the existing ones.
    EXPECT_EQ(names.back(), "Organ");
    EXPECT_TRUE(types->IsSelected("Organ"));
    // The name has to count as matching at once, although it was only just typed.
    EXPECT_TRUE(types->IsMatching("Organ"));
    types->AddName("Organ");
    EXPECT_EQ(mController->GetFilterLists().types.GetNames().size(), before + 1) << "once";
    mController->resetBrowserComponent();
}

TEST_F(ControllerBoundListsTest, TheAddEntryAddsWhatWasTypedAndComesBack)
{
    // Unbound: the list keeps its own names. A new name goes before a new add entry; a name it
    // holds leaves the names as they were.
    ASSERT_FALSE(Build(R"(<editablesmartfilledcomponent title="E" x="0" y="0" w="300" h="100" item-h="30" )"
                       R"(elem-by-row="4"/>)")
                     .Failed());
    auto* list = Find<EditableSmartFilledComponent>("E");
    // The add entry is the last of the names, which is why the lambda below reaches for the last
    // shown entry.
    list->SetEntries({ "Warm", " + " }, 0, true);
    // Plays a user's typing: switching the entry on opens it, and switching it off hands over the
    // text, so the order of the three steps matters. The entry is looked up anew each time,
    // because an added name moves the add entry. A failed assertion leaves only the lambda, not
    // the test.
    const auto typeInto = [list](const std::string& text) {
        auto* add = list->GetEntry(list->GetShownCount() - 1);
        ASSERT_NE(add, nullptr);
        add->SetToggleState(true);
        add->SetText(text);
        add->SetToggleState(false);
    };
    typeInto("Dark");
    // "Dark" takes the place the add entry had, and a new add entry follows it: two names become
    // three.
    EXPECT_EQ(list->GetNames(), (Strings { "Warm", "Dark", " + " }));
    EXPECT_TRUE(list->IsSelected("Dark"));
    const Strings before = list->GetNames();
    typeInto("");
    EXPECT_EQ(list->GetEntry(list->GetShownCount() - 1)->GetText(), " + ") << "an empty text goes back to the add entry";
    // Still three: nothing was added for the empty text.
    EXPECT_EQ(list->GetNames().size(), before.size());
}

TEST_F(ControllerBoundListsTest, AClickInAListThatSendsTheFocusToTheResultsFocusesTheResultList)
{
    ASSERT_FALSE(Build(kPanels).Failed());
    mController->PollPendingTask(); // the lists offer the presets' types
    WidgetBrowserView view(*this);
    mController->setBrowserComponent(&view);
    auto* types = Find<SmartFilledComponent>("Grid Types Filter");
    ASSERT_NE(types->GetController(), nullptr);
    // Two entries are needed, as the test clicks on 0 and then on 1.
    ASSERT_GT(types->GetShownCount(), 1u);
    // The entry is fetched by index at each click, so no pointer is kept from one click to the
    // next.
    const auto click = [types](std::size_t index) {
        types->onSmartComponentClicked(types->GetEntry(index), MouseAt(*types->GetEntry(index)));
    };

    click(0);
    EXPECT_EQ(view.resultFocus, 0) << "a list that keeps the focus";
    types->SetFocusToResults(true);
    // Another entry than before, so this click selects a name and does not take back the first
    // one.
    click(1);
    EXPECT_EQ(view.resultFocus, 1);
    // Passing on the focus must not replace the toggle: the clicked name is selected as well.
    EXPECT_TRUE(types->IsSelected(types->GetEntry(1)->GetText())) << "after the click's own work";

    // Without a controller the list has no panel to reach.
    types->SetFilterController(nullptr);
    // The setting is still on, but the count stays at 1 because the way to the result list leads
    // through the controller.
    click(0);
    EXPECT_EQ(view.resultFocus, 1);
    mController->resetBrowserComponent();
}

TEST_F(ControllerBoundListsTest, ChipsInRowsMakeRoomForTheirCrossAndTheExtraElementHasNone)
{
    // Wrapped rows (no elem-by-row): every chip is 30 wider and its text moves 24 left.
    ASSERT_FALSE(Build(R"(<smartfilledcomponent title="Grid Types Filter" x="0" y="0" w="300" h="100" item-h="30" elem-by-row="3"/>)"
                       R"(<activefilterscomponent title="Active Filters" x="0" y="120" w="600" h="40" item-h="30" )"
                       R"(padding="5" last-element="1" last-element-name="Clear" cross="1"/>)")
                     .Failed());
    WidgetBrowserView view(*this);
    mController->setBrowserComponent(&view);
    auto* strip = Find<ActiveFiltersComponent>("Active Filters");
    Corvell::JuceCorvellLib::SmartFilledController& types = mController->GetFilterLists().types;
    // The names are toggled in the controller and not by a click, so the strip has to follow by
    // being notified.
    types.ToggleSelection("Pad", true, false);
    types.ToggleSelection("Piano", true, false);
    ASSERT_EQ(strip->GetNames(), (Strings { "Pad", "Piano", "Clear" }));

    // The width without a cross: the text rounded up plus 10, but at least twice the height. For
    // an entry 30 high, a text 40 wide gives 60, as 50 is below the minimum, and one of 75.2 gives
    // 76 + 10 = 86.
    const auto plainWidth = [](Corvell::JuceCorvellLib::EditableButton& entry) {
        const juce::Font font = entry.GetTextPart().GetFont();
        const int text = static_cast<int>(std::ceil(font.getStringWidthFloat(juce::String::fromUTF8(entry.GetText().c_str()))));
        return std::max(text + 10, 2 * entry.getHeight());
    };
    // Only the two chips; the extra element at index 2 is checked on its own. A chip whose plain
    // width is 60 must be 90 wide.
    for (std::size_t i = 0; i < 2; ++i)
    {
        auto& chip = *strip->GetEntry(i);
        SCOPED_TRACE(chip.GetText());
        EXPECT_NE(chip.GetDeleteButton(), nullptr);
        EXPECT_EQ(chip.getWidth(), plainWidth(chip) + 30);
        EXPECT_FLOAT_EQ(chip.GetTextPart().GetBounds().getX(), -24.0f);
    }
    auto& clear = *strip->GetEntry(2);
    EXPECT_EQ(clear.GetDeleteButton(), nullptr);
    // The extra element gets no added room, and its text starts at 0.
    EXPECT_EQ(clear.getWidth(), plainWidth(clear));
    EXPECT_FLOAT_EQ(clear.GetTextPart().GetBounds().getX(), 0.0f);

    // One filter fewer: the entry that showed "Piano" and its cross is the extra element now.
    types.ToggleSelection("Piano", true, false);
    // A second toggle of the same name takes it out, so "Clear" moves from index 2 to 1.
    ASSERT_EQ(strip->GetNames(), (Strings { "Pad", "Clear" }));
    auto& extra = *strip->GetEntry(1);
    EXPECT_EQ(extra.GetDeleteButton(), nullptr) << "the extra element loses the cross it had as a chip";
    EXPECT_FLOAT_EQ(extra.GetTextPart().GetBounds().getX(), 0.0f);
    // The width must shrink back as well, not just lose the cross.
    EXPECT_EQ(extra.getWidth(), plainWidth(extra));
    // The chip that stays keeps its cross when its neighbour changes.
    EXPECT_NE(strip->GetEntry(0)->GetDeleteButton(), nullptr);
    mController->resetBrowserComponent();
}

} // namespace
} // namespace KeystrandTest
