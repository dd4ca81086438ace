/*
 * Exercises a list of types in which each titled entry carries its own nested, zoomable list of
 * subtypes. A fixture fills a set of filter lists from a generated preset database, then makes one
 * widget per call, either bound to the types filter or given two fixed names. Creating a bound
 * widget also registers its nested lists with the shared subtypes filter, so the tests look from
 * both sides: from the widget by entry index and from the filter by type name. The final test
 * stands apart from the fixture and builds the widget from an XML view.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/PresetBrowser/FilterTestPresets.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;
using Strings = std::vector<std::string>;

// The layout test depends on these numbers: an item height of 200 and a title height of 30 give a
// nested container of 200 - 2 x 30 = 140. The title bounds stay at their default when titles are
// off.
FilterListSettings TypesSettings(bool titles)
{
    FilterListSettings settings;
    settings.mItemHeight = 200;
    settings.mElemByRow = 1;
    settings.mPadding = 5;
    settings.mDisplayTitleOutOfElement = titles;
    if (titles)
        settings.mTitleBounds = juce::Rectangle<int>(10, 5, 200, 30);
    return settings;
}

/** A types list over the generated preset database; the lists outlive the widget. */
class SmartFilledTypesTest : public testing::Test
{
protected:
    // The owner is constructed from both the database and the lists, so those members have to be
    // declared before it.
    SmartFilledTypesTest() : presets(MakeTempFolder("filter-types"), 40), owner(presets.model.GetDatabase(), lists)
    {
        // The lists need the owner in turn, so this link can only be made once both exist. It
        // comes before the first refresh, which fills the names for a browsing state that has not
        // been changed.
        lists.Init(owner, true);
        lists.RefreshNames(lists.BuildClauses(InputsFor(state), true));
    }

    // Each call replaces the widget, so a reference returned by an earlier call dangles after the
    // next one. The two modes differ in where the names come from: the filter when bound, the
    // fixed pair otherwise.
    SmartFilledTypes& MakeList(bool titles, bool bound)
    {
        mList = std::make_unique<SmartFilledTypes>("Grid Types Filter", TypesSettings(titles));
        mList->setBounds(0, 0, 800, 1000);
        mList->MarkLoaded();
        if (bound)
        {
            // No names are passed in this branch; the entries Bass, Keys, Pad and Piano that the
            // tests find come from the filter.
            mList->SetFilterController(&lists.types);
            lists.types.AddListener(mList.get());
        }
        else
            mList->SetEntries({ "Pad", "Keys" }, 0, true);
        return *mList;
    }

    // Needs a widget from MakeList first. With the entries Bass, Keys, Pad and Piano, "Pad" gives
    // 2. A missing type throws, which ends the test as a failure instead of handing back an index
    // that could be used by mistake.
    std::size_t IndexOf(const std::string& type) const
    {
        for (std::size_t i = 0; i < mList->GetShownCount(); ++i)
            if (mList->GetEntry(i)->GetText() == type)
                return i;
        throw std::runtime_error("no entry " + type);
    }

    // Members are destroyed in reverse order, so the toolkit, declared first, is still running
    // while the widget, declared last, is torn down.
    juce::ScopedJuceInitialiser_GUI mJuce;
    FilterTestDatabase presets;
    PresetBrowserFilterLists lists;
    DatabaseFilterOwner owner;
    BrowsingState state;
    std::unique_ptr<SmartFilledTypes> mList;
};

TEST_F(SmartFilledTypesTest, EachTypeCarriesItsSubtypesBoundToTheSubtypesFilter)
{
    auto& list = MakeList(true, true);
    ASSERT_EQ(list.GetNames(), (Strings { "Bass", "Keys", "Pad", "Piano" }));
    for (const std::string type : { "Bass", "Pad" })
    {
        const std::size_t i = IndexOf(type);
        SmartFilledComponent* subtypes = list.GetSubtypeList(i);
        ASSERT_NE(subtypes, nullptr) << type;
        EXPECT_EQ(subtypes->getName().toStdString(), "Grid Types Filter subtypes filter " + type);
        EXPECT_EQ(subtypes->GetController(), &lists.subtypes);
        EXPECT_EQ(lists.subtypes.GetTypedList(type), static_cast<FilterListView*>(subtypes));
        // Its entries are the type's own subtypes, not every subtype of the filter.
        EXPECT_EQ(subtypes->SimpleFilledComponent::GetNames(), lists.subtypes.GetSubtypesOf(type));
        // Two empty lists would also compare equal, so this keeps the comparison of names
        // meaningful.
        EXPECT_FALSE(lists.subtypes.GetSubtypesOf(type).empty()) << type;
        EXPECT_TRUE(subtypes->isVisible());

        ZoomableComponent* zoomable = list.GetSubtypeContainer(i);
        ASSERT_NE(zoomable, nullptr);
        EXPECT_EQ(zoomable->getName().toStdString(), "Grid Types Filter subtypes filter zoomable " + type);
        EXPECT_EQ(zoomable->GetContent(), subtypes);
        // The link is checked in both directions: the container knows its content and the list
        // knows its container.
        EXPECT_EQ(subtypes->GetZoomableContainer(), zoomable);
        EXPECT_TRUE(zoomable->isVisible());
        EXPECT_EQ(zoomable->getParentComponent(), &list);

        // The subtype list reads its own settings and hands Tab on.
        EXPECT_EQ(subtypes->GetSettings().mItemHeight, 40);
        // The outer list was given a height of 200, a padding of 5, one element per row and
        // outside titles, so values that differ from all of these show that the nested list did
        // not inherit them.
        EXPECT_EQ(subtypes->GetSettings().mPadding, 6);
        EXPECT_EQ(subtypes->GetSettings().mElemByRow, 0);
        EXPECT_FALSE(subtypes->GetSettings().mDisplayTitleOutOfElement);
        EXPECT_FALSE(subtypes->GetTabReturnsToList());
        EXPECT_TRUE(subtypes->GetFocusToResults());
        EXPECT_EQ(subtypes->GetAccessibilityTitleEnd(), SmartFilledTypes::kSubtypeHint);
    }
    EXPECT_EQ(list.GetAccessibilityTitleEnd(), SmartFilledTypes::kTypeHint);
    EXPECT_FALSE(list.HasArrowKeysNavigation());
    EXPECT_TRUE(list.GetFocusToResults());
}

TEST_F(SmartFilledTypesTest, SubtypesAreMadeOnceAndFollowTheTypesMatching)
{
    auto& list = MakeList(true, true);
    const auto pad = static_cast<std::int32_t>(IndexOf("Pad"));
    const auto bass = static_cast<std::int32_t>(IndexOf("Bass"));
    // The raw pointer is kept to compare identity later: the same address after every refresh
    // means that the nested list was reused.
    SmartFilledComponent* made = list.GetSubtypeList(static_cast<std::size_t>(pad));
    ASSERT_NE(made, nullptr);
    list.RefreshEntry(pad);
    // Passing the list its own names leaves their order alone, so the two indices taken above
    // still apply.
    list.SetEntries(list.GetNames(), 0, false);
    EXPECT_EQ(list.GetSubtypeList(static_cast<std::size_t>(pad)), made) << "created only once per type";

    // Pad no longer matches, and its nested list is expected to be hidden, not destroyed: the same
    // pointer is read again below.
    lists.types.SetMatchingNames({ "Bass" });
    list.RefreshEntry(pad);
    list.RefreshEntry(bass);
    EXPECT_FALSE(made->isVisible());
    EXPECT_FALSE(list.GetSubtypeContainer(static_cast<std::size_t>(pad))->isVisible());
    EXPECT_TRUE(list.GetSubtypeList(static_cast<std::size_t>(bass))->isVisible());

    lists.types.SetMatchingNames({ "Bass", "Pad" });
    list.RefreshEntry(pad);
    EXPECT_TRUE(made->isVisible());
    EXPECT_EQ(list.GetSubtypeList(static_cast<std::size_t>(pad)), made);
}

// Two conditions are separated here: the title decides whether a nested list exists, and the
// controller decides whether it is filled and registered.
TEST_F(SmartFilledTypesTest, WithoutTitlesOrControllerNoSubtypesAreBound)
{
    // A type entry without its title gets no subtype list.
    auto& untitled = MakeList(false, true);
    for (std::size_t i = 0; i < untitled.GetShownCount(); ++i)
    {
        EXPECT_EQ(untitled.GetSubtypeList(i), nullptr);
        EXPECT_EQ(untitled.GetSubtypeContainer(i), nullptr);
    }
    // The types filter is bound in this case, so the missing registration comes from the missing
    // titles alone.
    EXPECT_EQ(lists.subtypes.GetTypedList("Pad"), nullptr);

    // Without a controller the subtype lists exist but stay empty and unbound.
    auto& unbound = MakeList(true, false);
    // Index 0 is "Pad", the first of the fixed names. The previous widget is gone by now, so
    // `untitled` must not be used from here on.
    SmartFilledComponent* pad = unbound.GetSubtypeList(0);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->GetController(), nullptr);
    EXPECT_TRUE(pad->GetNames().empty());
    EXPECT_EQ(lists.subtypes.GetTypedList("Pad"), nullptr);
}

TEST_F(SmartFilledTypesTest, TheContainerSitsBelowTheTitleAndTheListFillsIt)
{
    auto& list = MakeList(true, true);
    // Positions are read only after an explicit layout pass.
    list.Relayout();
    for (std::size_t i = 0; i < list.GetShownCount(); ++i)
    {
        const EditableButton& entry = *list.GetEntry(i);
        const SmartComponent* title = list.GetEntryTitle(i);
        ASSERT_NE(title, nullptr);
        // The expected container height below subtracts 60, twice this height, so the title is
        // checked first.
        EXPECT_EQ(title->getHeight(), 30);
        const ZoomableComponent& zoomable = *list.GetSubtypeContainer(i);
        // (title x, half the entry down, 750, item-h - 2 x title height)
        EXPECT_EQ(zoomable.getBounds(),
                  juce::Rectangle<int>(title->getX(), entry.getY() + entry.getHeight() / 2, 750, 200 - 60))
            << i;
        // The list fills the container's width; its own layout then sets its height.
        const auto listBounds = list.GetSubtypeList(i)->getBounds();
        EXPECT_EQ(listBounds.getPosition(), juce::Point<int>(0, 0));
        // The container is 750 wide and the list takes 15 less, which makes 735. The height is
        // left out because it depends on the number of subtypes.
        EXPECT_EQ(listBounds.getWidth(), 750 - 15);
        EXPECT_FLOAT_EQ(list.GetSubtypeList(i)->GetBorderPart().GetThickness(), 2.0f);
    }
}

TEST_F(SmartFilledTypesTest, HighlightingATypeHighlightsItsTitle)
{
    auto& list = MakeList(true, true);
    list.HighlightEntry(0, 0);
    EXPECT_TRUE(list.GetEntryTitle(0)->mSimulatedHover);
    // Moving from entry 0 to entry 1 has to clear the old title as well as mark the new one, or
    // two titles would look hovered.
    list.HighlightEntry(1, 0);
    EXPECT_FALSE(list.GetEntryTitle(0)->mSimulatedHover) << "the previous title gets the exit look";
    EXPECT_TRUE(list.GetEntryTitle(1)->mSimulatedHover);
    EXPECT_TRUE(list.GetEntry(1)->mSimulatedHover);
    list.HighlightEntry(99, 0); // out of range: nothing changes
    EXPECT_TRUE(list.GetEntryTitle(1)->mSimulatedHover);
}

// With neither titles nor a controller there is no nested list to move into, yet both keys must
// still be reported as used.
TEST_F(SmartFilledTypesTest, KeysWithoutARegisteredSubtypeListAreStillHandled)
{
    auto& list = MakeList(false, false);
    EXPECT_TRUE(list.keyPressed(juce::KeyPress(juce::KeyPress::downKey)));
    EXPECT_TRUE(list.keyPressed(juce::KeyPress(juce::KeyPress::tabKey)));
    EXPECT_EQ(list.GetCurrentType(), 0) << "the next type has no focus yet";
    // A focused entry becomes the current type.
    list.onSmartComponentFocusGained(list.GetEntry(1));
    EXPECT_EQ(list.GetCurrentType(), 1);
    // The list itself is not one of its entries, so its gaining the focus must leave the current
    // type at 1.
    list.onSmartComponentFocusGained(&list);
    EXPECT_EQ(list.GetCurrentType(), 1);
}

TEST(SmartFilledTypesTag, BuildsFromItsTag)
{
    // This test has no fixture, so it starts the toolkit itself, before the first component is
    // created.
    juce::ScopedJuceInitialiser_GUI juceInit;
    const auto folder = MakeTempFolder("filter-types-tag");
    ViewComp root { "View" };
    root.setSize(800, 600);
    BasicUIBuilder builder { &root };
    WriteFile(folder / "view.xml",
              R"(<rootnode><components x="0" y="0" w="800" h="600"><smartfilledtypes title="T" x="0" y="0" w="800" h="600" item-h="200" elem-by-row="1" display-title-out-of-element="1" title-bounds="10,5,200,30"/></components></rootnode>)");
    const auto built = TryBuildUI(builder, (folder / "view.xml").string());
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto* list = dynamic_cast<SmartFilledTypes*>(builder.FindComponent("T"));
    // A null pointer here means either that no component has this title or that the tag produced
    // another class.
    ASSERT_NE(list, nullptr);
    // The tag's item height of 200 applies to the types only; the nested lists keep their own 40.
    EXPECT_EQ(list->GetSubtypeSettings().mItemHeight, 40);
    EXPECT_TRUE(list->GetSettings().mDisplayTitleOutOfElement);
}

} // namespace
