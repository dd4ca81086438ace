// The builder remembers the tutorial action, the zone picker and the missing-sample popup for
// the editor parts that open later (the tutorial editor, the samples managers' reports).

#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"

#include "jucecorvelllib/src/dialogs/SampleMissingPopup.h"
#include "jucecorvelllib/src/tutorials/TutoZoneSelection.h"
#include "jucecorvelllib/src/tutorials/TutorialAction.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace Corvell::JuceCorvellLib;
using KeystrandTest::ActionsView;

// The popup comes with its top and bottom parts and its button, and the two parts, 50 and 60 high,
// fill its height of 110. The last test builds a popup with another title and none of these parts,
// and that build fails.
const std::string kPopup = R"(<sample-missing-popup title="SampleMissingPopup" x="0" y="0" w="300" h="110" hide="1">
    <smartcomponent title="SampleMissingPopup Top" x="0" y="0" w="300" h="50"/>
    <smartcomponent title="SampleMissingPopup Bottom" x="0" y="50" w="300" h="60">
      <button title="SampleMissingPopup Ok Button" x="100" y="10" w="100" h="40"/>
    </smartcomponent></sample-missing-popup>)";

std::string Picker(const std::string& title)
{
    // The first literal ends with the attribute's opening quote and the second begins with its
    // closing one. The title goes in unescaped, so it must hold no quotes or markup characters.
    return R"(<tuto_zones_selection title=")" + title + R"(" x="0" y="0" w="400" h="300"/>)";
}

/** A slot view: the tutorial window's own widgets are the main view's business. */
struct SlotView : ActionsView
{
    // Set in the constructor, so that the index is in place before a test calls Build.
    SlotView() { mBuilder.GetShared().mBuilderIndex = 1; }
};

TEST(BuilderHolders, EmptyBeforeABuildAndWithoutTheTags)
{
    SlotView view;
    EXPECT_EQ(view.mBuilder.GetTutorialAction(), nullptr);
    EXPECT_EQ(view.mBuilder.GetTutoZoneSelection(), nullptr);
    EXPECT_EQ(view.mBuilder.GetSampleMissingPopup(), nullptr);
    // A build that succeeds without the tags must leave the holders null as well, not just a
    // builder that has not run.
    const auto built = view.Build(R"(<smartcomponent title="Plain" x="0" y="0" w="10" h="10"/>)", "");
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_EQ(view.mBuilder.GetTutorialAction(), nullptr);
    EXPECT_EQ(view.mBuilder.GetTutoZoneSelection(), nullptr);
    EXPECT_EQ(view.mBuilder.GetSampleMissingPopup(), nullptr);
}

TEST(BuilderHolders, TheBuildFillsEachHolderWithItsWidgetOrAction)
{
    SlotView view;
    // Build takes the components first and the actions second; the picker and the popup are
    // widgets, the tutorial action goes with the actions.
    const auto built = view.Build(Picker("Zone Picker") + kPopup, R"(<tuto_action title="Tuto"/>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    // Addresses are compared, so a holder must point at the very object found in the view, not at
    // another one with the same title.
    EXPECT_EQ(view.mBuilder.GetTutoZoneSelection(), &view.Find<TutoZoneSelection>("Zone Picker"));
    EXPECT_EQ(view.mBuilder.GetSampleMissingPopup(), &view.Find<SampleMissingPopup>("SampleMissingPopup"));
    EXPECT_EQ(view.mBuilder.GetTutorialAction(), &view.Find<TutorialAction>("Tuto"));
}

TEST(BuilderHolders, ALaterPickerOrTutorialActionReplacesTheRememberedOne)
{
    SlotView view;
    // Two of each kind in a single build, with different titles so that Find can tell them apart;
    // the later element wins.
    ASSERT_FALSE(view.Build(Picker("First") + Picker("Second"),
                            R"(<tuto_action title="Tuto 1"/><tuto_action title="Tuto 2"/>)")
                     .Failed());
    EXPECT_EQ(view.mBuilder.GetTutoZoneSelection(), &view.Find<TutoZoneSelection>("Second"));
    EXPECT_EQ(view.mBuilder.GetTutorialAction(), &view.Find<TutorialAction>("Tuto 2"));
}

TEST(BuilderHolders, WidgetsGoneWithTheTreeLeaveTheirHoldersEmpty)
{
    SlotView view;
    ASSERT_FALSE(view.Build(Picker("Zone Picker") + kPopup, "").Failed());
    // The holder's own pointer names the widget to delete. Afterwards the holder must read null,
    // as the old address would dangle.
    view.mRoot.DeleteChild(view.mBuilder.GetTutoZoneSelection());
    EXPECT_EQ(view.mBuilder.GetTutoZoneSelection(), nullptr);
    EXPECT_NE(view.mBuilder.GetSampleMissingPopup(), nullptr) << "only the deleted widget is forgotten";
    // Clears the rest of the tree at once, which must empty the popup's holder just as a single
    // deletion does.
    view.mRoot.DeleteAllChildren();
    EXPECT_EQ(view.mBuilder.GetSampleMissingPopup(), nullptr);
}

TEST(BuilderHolders, ARefusedElementRemembersNothing)
{
    // One element names a viewport that this view does not have, the other is a popup without its
    // parts. Both holders are checked after each.
    for (const std::string& components :
         { std::string(R"(<tuto_zones_selection title="Z" viewport="Nope" x="0" y="0" w="10" h="10"/>)"),
           std::string(R"(<sample-missing-popup title="Other" x="0" y="0" w="10" h="10"/>)") })
    {
        // A new view for each case, so nothing remembered from one can affect the next.
        SlotView view;
        ASSERT_TRUE(view.Build(components, "").Failed()) << components;
        EXPECT_EQ(view.mBuilder.GetTutoZoneSelection(), nullptr) << components;
        EXPECT_EQ(view.mBuilder.GetSampleMissingPopup(), nullptr) << components;
    }
}

} // namespace
