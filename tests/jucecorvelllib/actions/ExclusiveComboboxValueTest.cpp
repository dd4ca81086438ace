/*
 * Tests that items held by a group of linked parameters are greyed out in the combo boxes an
 * exclusive_combobox link targets. A case builds a view from XML strings and a parameter map,
 * moves parameters through the fixture, then reads back which items each box reports as disabled.
 * The later tests cover the popup menu built from that state, targets that are skipped or deleted,
 * and configurations whose build must fail with a given message.
 */
#include "tests/jucecorvelllib/actions/LinkedActionsTestSupport.h"

#include "jucecorvelllib/src/actions/ExclusiveComboboxValue.h"
#include "jucecorvelllib/src/widgets/combobox/Combobox.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::Combobox;
using Corvell::JuceCorvellLib::ExclusiveComboboxValue;

// No combo box sits on parameter 3, so items it holds can reach c1 and c2 only through the link.
// The panel is there as a component that is not a combo box.
const std::string kComponents = R"(<combobox title="c1" param="1" x="0" y="0" w="80" h="20"/>
                                   <combobox title="c2" param="2" x="0" y="30" w="80" h="20"/>
                                   <smartcomponent title="panel" x="0" y="60" w="80" h="20"/>)";

// The link always lists parameters 1 to 3, so a parameter map used with it needs those three keys.
// By default both combo boxes are targets.
std::string Exclusive(const std::string& attributes, const std::string& targets = R"(<combobox title="c1"/><combobox title="c2"/>)")
{
    return "<exclusive_combobox title=\"l\" " + attributes
           + "><multiple_params param=\"1\"/><multiple_params param=\"2\"/><multiple_params param=\"3\"/>" + targets
           + "</exclusive_combobox>";
}

/** Three parameters over the same eight items. */
std::map<std::int32_t, TestParameter> Sources(int a, int b, int c)
{
    // Values sit in the middle of an item's slot, away from rounding at the edges: item 2 of 8
    // gives 2.5 / 8 = 0.3125.
    const auto at = [](int item) { return LinkParameter((static_cast<float>(item) + 0.5f) / 8.0f, 0.0f, 8); };
    return { { 1, at(a) }, { 2, at(b) }, { 3, at(c) } };
}

// Moves the parameter itself, not a combo box, using the same mid-slot formula as Sources; item 4
// becomes 0.5625.
void Choose(LinkFixture& f, std::int32_t paramId, int item)
{
    f.Move(paramId, (static_cast<float>(item) + 0.5f) / 8.0f);
}

/** The disabled items of a combo box's menu, as "1 4 ". */
std::string Disabled(LinkFixture& f, const std::string& title)
{
    // Every item is followed by a space, the last one too, so expected strings end in a space;
    // with nothing disabled the result is empty.
    std::string items;
    auto& combobox = f.view.Find<Combobox>(title);
    // The bound must match the item count given in Sources, or items past it would go unchecked.
    for (int k = 0; k < 8; ++k)
        if (combobox.IsItemDisabled(k))
            items += std::to_string(k) + " ";
    return items;
}

// One row of the table: link attributes and starting parameters, an action on the built view, and
// the disabled items expected afterwards in both targets.
struct ExclusiveCase
{
    const char* mName;
    std::string mAttributes;
    std::map<std::int32_t, TestParameter> mParameters;
    std::function<void(LinkFixture&)> mAct;
    std::string mDisabled;
};

TEST(ExclusiveComboboxValueTest, HeldItemsAreGreyedOutInEveryTarget)
{
    const std::vector<ExclusiveCase> cases {
        { "the held items are greyed out when the view opens", "", Sources(2, 5, 7), [](LinkFixture&) {}, "2 5 7 " },
        { "a move frees the old item and takes the new one", "", Sources(2, 5, 7),
          [](LinkFixture& f) { Choose(f, 1, 4); }, "4 5 7 " },
        { "a non-exclusive item stays enabled however many hold it", R"(non-excl-values="0")", Sources(0, 0, 3),
          [](LinkFixture& f) { Choose(f, 3, 0); }, "" },
        { "several non-exclusive items, an empty one read as 0", R"(non-excl-values="1,,6")", Sources(1, 6, 3),
          [](LinkFixture& f) { Choose(f, 3, 0); }, "" },
        { "with the others still exclusive", R"(non-excl-values="1,,6")", Sources(1, 6, 3),
          [](LinkFixture& f) { Choose(f, 3, 2); }, "2 " },
        // After a preset load two may hold the same item: it stays greyed out while one does.
        { "an item two hold stays greyed out when one moves away", "", Sources(4, 4, 1),
          [](LinkFixture& f) { Choose(f, 1, 6); }, "1 4 6 " },
        { "and is freed when the last one does", "", Sources(4, 4, 1),
          [](LinkFixture& f) {
              Choose(f, 1, 6);
              // The held items go from 4, 4, 1 to 6, 4, 1 and then 6, 7, 1, so item 4 loses its
              // last holder only with this second move.
              Choose(f, 2, 7);
          },
          "1 6 7 " },
        { "the top of the range is the last item", "", Sources(1, 2, 3), [](LinkFixture& f) { f.Move(1, 1.0f); },
          "2 3 7 " },
        { "a value far past the top is the last item too", "", Sources(1, 2, 3),
          [](LinkFixture& f) { f.Move(1, 1.0e30f); }, "2 3 7 " },
        { "a value that is not a number is the first item", "", Sources(1, 2, 3),
          [](LinkFixture& f) { f.Move(1, std::numeric_limits<float>::quiet_NaN()); }, "0 2 3 " },
    };
    for (const ExclusiveCase& test : cases)
    {
        SCOPED_TRACE(test.mName);
        // A new fixture for each case keeps the held items of one case out of the next.
        LinkFixture f(test.mParameters, Exclusive(test.mAttributes), kComponents);
        test.mAct(f);
        EXPECT_EQ(Disabled(f, "c1"), test.mDisabled);
        EXPECT_EQ(Disabled(f, "c2"), test.mDisabled);
        // Greying out must not change parameters: even when two of them hold the same item, the
        // link writes nothing to resolve it.
        EXPECT_TRUE(f.TakeWrites().empty());
    }
}

TEST(ExclusiveComboboxValueTest, TheMenuShowsTheGreyedOutItems)
{
    LinkFixture f(Sources(0, 3, 5), Exclusive(""), kComponents);
    auto& combobox = f.view.Find<Combobox>("c1");
    juce::PopupMenu menu = combobox.BuildMenu();
    std::vector<bool> enabled;
    // Separators and section headers have an item ID of 0, so the filter keeps the vector index
    // equal to the item index.
    for (juce::PopupMenu::MenuItemIterator items(menu); items.next();)
        if (items.getItem().itemID > 0)
            enabled.push_back(items.getItem().isEnabled);
    // Its own current item stays choosable.
    EXPECT_EQ(enabled, (std::vector<bool> { true, true, true, false, true, false, true, true }));
}

TEST(ExclusiveComboboxValueTest, OtherComponentsAndDeletedTargetsAreSkipped)
{
    // The panel is named as a combobox target, yet the component with that title is another type;
    // it is passed over without a build error, leaving two targets.
    LinkFixture f(Sources(0, 1, 2), Exclusive("", R"(<combobox title="panel"/><combobox title="c1"/><combobox title="c2"/>)"),
                  kComponents);
    auto& action = f.Action<ExclusiveComboboxValue>();
    EXPECT_EQ(action.GetTargetCount(), 2u);
    // As the combo box's destructor does.
    auto& second = f.view.Find<Combobox>("c2");
    // The combo box object stays alive here, which lets the last check still read its items after
    // the action has been told to forget it.
    second.RemoveListener(&action);
    action.onSmartComponentDeleted(&second);
    Choose(f, 3, 6);
    EXPECT_EQ(Disabled(f, "c1"), "0 1 6 ");
    // Parameter 3 moved from item 2 to item 6, but c2 keeps the state it had before the deletion
    // notice, which shows that the action no longer updates it.
    EXPECT_EQ(Disabled(f, "c2"), "0 1 2 ");
}

TEST(ExclusiveComboboxValueTest, RefusesBadConfigurations)
{
    const std::vector<BuildErrorCase> cases {
        { R"(<exclusive_combobox title="l"><multiple_params param="1"/><label title="c1"/></exclusive_combobox>)",
          "[ExclusiveComboboxValue] Unknown node label" },
        { R"(<exclusive_combobox title="l"><multiple_params param="1"/><combobox name="c1"/></exclusive_combobox>)",
          "Attribute (title) required not defined" },
        { R"(<exclusive_combobox title="l"><multiple_params param="1"/><combobox title="c9"/></exclusive_combobox>)",
          "The ExclusiveComboboxValue target component c9 has not been found." },
        { R"(<exclusive_combobox title="l"><multiple_params param="1"/><multiple_params param="4"/></exclusive_combobox>)",
          "[ExclusiveComboboxValue] Not all the parameters have the same number of items" },
    };
    ExpectBuildErrors<LinkView>(kComponents, cases, "l", [](LinkView& view) {
        view.mModel.mParameters = Sources(0, 0, 0);
        // Parameter 4 has five items against eight for the others; only the last case links it, so
        // the mismatch cannot affect the earlier ones.
        view.mModel.mParameters[4] = LinkParameter(0.0f, 0.0f, 5);
    });
}

} // namespace
