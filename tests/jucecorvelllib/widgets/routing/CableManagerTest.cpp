/*
 * Checks the cable manager from its XML to the user's drags and menus. The first half builds small
 * managers and reads back sub-menus, physics values and build errors; the second builds a full
 * patch bay, sends mouse events straight to its jacks and compares the routing parameters, the
 * undo transactions and the cables shown. The parameter value is the common state: a drag, a menu
 * answer or a hidden panel writes it, and the cables follow it. Menus are answered by a replaced
 * runner and the pointer can be faked, so these tests need neither a window nor a real mouse.
 */
#include "tests/jucecorvelllib/widgets/FeatureViewSupport.h"
#include "tests/jucecorvelllib/widgets/routing/CableBayTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MenuLines.h"
#include "tests/support/RunMessages.h"
#include "tests/support/ScopedMenuRunner.h"

#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"
#include "jucecorvelllib/src/widgets/routing/CableManager.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

// The order of these children sets the input indexes used by display-order: parameter 1 is index
// 0, parameter 3 is index 2. Their number has to equal nb-inputs.
const char* const kInputs = R"(<multiple_params param="1"/><multiple_params param="2"/><multiple_params param="3"/>)";

/** The jacks of a manager "c" of three inputs and five outputs. */
const char* const kJacks = R"(<cableinput title="c In 1" param="1" x="0" y="0" w="10" h="10"/>
    <cableinput title="c In 2" param="2" x="20" y="0" w="10" h="10"/>
    <cableinput title="c In 3" param="3" x="40" y="0" w="10" h="10"/>
    <cableoutput title="c Out 1" out-target="None" x="0" y="50" w="10" h="10"/>
    <cableoutput title="c Out 2" out-target="Osc1" x="20" y="50" w="10" h="10"/>
    <cableoutput title="c Out 3" out-target="Osc2" x="40" y="50" w="10" h="10"/>
    <cableoutput title="c Out 4" out-target="Osc3" x="60" y="50" w="10" h="10"/>
    <cableoutput title="c Out 5" out-target="Lfo" x="80" y="50" w="10" h="10"/>)";

/** Parameters 1 to 3 route inputs to five outputs (value 0 is "None"); 9 is continuous. */
class CablesView : public FeatureView
{
public:
    // Five items give the values 0 to 4. Parameter 9 gets a name but no items, which leaves it
    // continuous, so a manager that lists it must refuse to build.
    CablesView()
    {
        for (std::int32_t id : {1, 2, 3})
        {
            mModel.mParameters[id].mName = "Route" + std::to_string(id);
            mModel.mParameters[id].mItems = {"None", "Osc1", "Osc2", "Osc3", "Lfo"};
        }
        mModel.mParameters[9].mName = "Level";
    }

    /** A manager "c" with the given attributes and children, and its jacks. */
    ViewBuildResult Build(const std::string& attributes, const std::string& children)
    {
        // The jacks come after the given children and carry the manager's title as a prefix,
        // because the manager looks them up as "c In 1", "c Out 1" and so on. Another title here
        // would leave the jacks unfound.
        return FeatureView::Build(R"(<cablemanager title="c" x="0" y="0" w="100" h="100" )" + attributes + ">" + children
                                  + kJacks + "</cablemanager>");
    }

    CableManager& Manager() { return Find<CableManager>("c"); }
};

/** The sub-menus as "title:entries", disabled ones marked "-": "A:0 1- B-:2". */
std::string Describe(const std::vector<CableSubMenu>& menus)
{
    std::string text;
    for (const CableSubMenu& menu : menus)
    {
        // The mark of a disabled sub-menu stands before the colon and that of a disabled entry
        // after its index, so "B-:2" and "B:2-" are different states.
        text += (text.empty() ? "" : " ") + menu.mTitle + (menu.mEnabled ? ":" : "-:");
        for (std::size_t k = 0; k < menu.mEntries.size(); ++k)
            text += (k == 0 ? "" : ",") + std::to_string(menu.mEntries[k].mIndex) + (menu.mEntries[k].mEnabled ? "" : "-");
    }
    return text;
}

// Each slot takes an index and a flag. Item slots address an entry by its place over the
// sub-menus, sub-menu slots address the sub-menu itself, and an index outside the range must leave
// both lists as they were.
TEST(CableManagerTest, TheFlagSlotsChangeOneEntryOrSubMenuAndIgnoreIndexesOutOfRange)
{
    struct Case
    {
        const char* slot;
        int index;
        int enabled;
        const char* inputs;
        const char* outputs;
    };
    // The output rows show that the item index counts places and not values: index 2 disables
    // value 3, the third entry of "1_2_3", and index 3 is already out of range although value 3 is
    // listed.
    const Case cases[] = {
        {"SetInputMenuItemEnabled", 2, 0, "A:0,1 B:2-", "O:1,2,3"},
        {"SetInputMenuItemEnabled", 1, 0, "A:0,1- B:2", "O:1,2,3"},
        {"SetInputMenuItemEnabled", 3, 0, "A:0,1 B:2", "O:1,2,3"},
        {"SetInputMenuItemEnabled", -1, 0, "A:0,1 B:2", "O:1,2,3"},
        {"SetInputSubMenuEnabled", 1, 0, "A:0,1 B-:2", "O:1,2,3"},
        {"SetInputSubMenuEnabled", 2, 0, "A:0,1 B:2", "O:1,2,3"},
        {"SetOutputMenuItemEnabled", 2, 0, "A:0,1 B:2", "O:1,2,3-"},
        {"SetOutputMenuItemEnabled", 3, 0, "A:0,1 B:2", "O:1,2,3"},
        {"SetOutputSubMenuEnabled", 0, 0, "A:0,1 B:2", "O-:1,2,3"},
        {"SetOutputSubMenuEnabled", -1, 0, "A:0,1 B:2", "O:1,2,3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.slot) + " " + std::to_string(c.index));
        CablesView view;
        const ViewBuildResult built = view.Build(R"(nb-inputs="3" nb-outputs="5" none-index="0")",
                                                 std::string(kInputs) + R"(<input-submenu title="A" display-order="0_1"/>
            <input-submenu title="B" display-order="2"/><output-submenu title="O" display-order="1_2_3"/>)");
        ASSERT_FALSE(built.Failed()) << built.mError;
        CableManager& manager = view.Manager();
        RegistryEntry entry;
        // The slot is fetched by name, as a view's connections would reach it. The cast to the
        // exact function type below throws if the slot's signature changes, which fails the test.
        ASSERT_TRUE(manager.GetSlot(c.slot, entry));
        const auto slot = boost::any_cast<std::function<void(int, int)>>(entry.value);
        slot(c.index, c.enabled);
        EXPECT_EQ(Describe(manager.GetInputSubMenus()), c.inputs);
        EXPECT_EQ(Describe(manager.GetOutputSubMenus()), c.outputs);
        // Any non-zero value enables again.
        slot(c.index, 7);
        // Enabling with the same index restores the initial state, and for an index out of range
        // this second call is ignored like the first. One expected text therefore serves all the
        // rows.
        EXPECT_EQ(Describe(manager.GetInputSubMenus()), "A:0,1 B:2");
        EXPECT_EQ(Describe(manager.GetOutputSubMenus()), "O:1,2,3");
    }
}

// Each row breaks one thing in a manager that would otherwise build, and the build must fail with
// the message given. The texts are matched literally, including their spelling, so rewording one
// in the manager means changing it here.
TEST(CableManagerTest, AuthoringErrors)
{
    const std::string counts = R"(nb-inputs="3" nb-outputs="5" none-index="0")";
    struct Case
    {
        std::string attributes;
        std::string children;
        const char* message;
    };
    // The rows with a sub-menu separate two checks. "0_5" holds an index outside the three inputs
    // and is reported as out of order; "0_1_2_0_1_2" holds valid indexes only, but too many of
    // them, and is reported as not well formed. Likewise four output entries are refused here,
    // where three are accepted by the flag slot test.
    const Case cases[] = {
        {R"(nb-outputs="5" none-index="0")", kInputs, "c: Attribute (nb-inputs) required not defined"},
        {R"(nb-inputs="3" none-index="0")", kInputs, "c: Attribute (nb-outputs) required not defined"},
        {R"(nb-inputs="3" nb-outputs="5")", kInputs, "c: Attribute (none-index) required not defined"},
        {R"(nb-inputs="2" nb-outputs="5" none-index="0")", kInputs,
         "Cable Manager - The number of cable inputs does not match the number of parameters"},
        {counts, R"(<multiple_params param="1"/><multiple_params param="9"/><multiple_params param="3"/>)",
         "The parameter Level(attached to c) should be discrete but isn't"},
        {counts, std::string(kInputs) + R"(<input-submenu title="A" display-order="0_5"/>)",
         "display-order 0_5 attribute on component c out of order for indexParam 5"},
        {counts, std::string(kInputs) + R"(<input-submenu title="A" display-order="0_-1"/>)",
         "display-order 0_-1 attribute on component c out of order for indexParam -1"},
        {counts, std::string(kInputs) + R"(<input-submenu title="A" display-order="0_1_2_0_1_2"/>)",
         "display-order 0_1_2_0_1_2 attribute on component c not well formed (idxVstX_idxVstY_...)"},
        {counts, std::string(kInputs) + R"(<output-submenu title="O" display-order="1_5"/>)",
         "display-order 1_5 attribute on component c out of order for indexParam 5"},
        {counts, std::string(kInputs) + R"(<output-submenu title="O" display-order="1_2_3_4"/>)",
         "display-order 1_2_3_4 attribute on component c not well formed (idxVstX_idxVstY_...)"},
        // The count comes from the file: the first missing jack ends the build before any slot
        // is made for the count.
        {R"(nb-inputs="3" nb-outputs="2147483647" none-index="0")", kInputs,
         "Cable Manager - Cable output not found: c Out 6"},
    };
    for (const Case& c : cases)
    {
        CablesView view;
        const ViewBuildResult built = view.Build(c.attributes, c.children);
        // The message is searched for inside the error, since the error may carry more text around
        // it, such as the source name that the next test looks at.
        EXPECT_NE(built.mError.find(c.message), std::string::npos) << c.children << "\n" << built.mError;
    }
}

// A sub-menu error names the method that read the node, so an author can tell an input sub-menu
// from an output one even though the message text is shared.
TEST(CableManagerTest, SubMenuErrorsNameTheirReader)
{
    const std::string counts = R"(nb-inputs="3" nb-outputs="5" none-index="0")";
    const std::pair<const char*, const char*> cases[] = {
        {R"(<input-submenu title="A" display-order="0_5"/>)", "(Corvell::JuceCorvellLib::CableManager::AddInputSubMenu:"},
        {R"(<input-submenu title="A" display-order="0_1_2_0_1_2"/>)",
         "(Corvell::JuceCorvellLib::CableManager::AddInputSubMenu:"},
        {R"(<output-submenu title="O" display-order="1_5"/>)", "(Corvell::JuceCorvellLib::CableManager::AddOutputSubMenu:"},
        {R"(<output-submenu title="O" display-order="1_2_3_4"/>)",
         "(Corvell::JuceCorvellLib::CableManager::AddOutputSubMenu:"},
    };
    for (const auto& [child, source] : cases)
    {
        CablesView view;
        const ViewBuildResult built = view.Build(counts, std::string(kInputs) + child);
        EXPECT_NE(built.mError.find(source), std::string::npos) << child << "\n" << built.mError;
        // The source is the method name alone; the name of the source file must not show up in the
        // text.
        EXPECT_EQ(built.mError.find("CableManager.cpp"), std::string::npos) << built.mError;
    }
}

// A sub-menu without a title or without a display-order is left out and the build goes on, unlike
// a malformed display-order, which ends it.
TEST(CableManagerTest, ASubMenuNeedsBothItsAttributes)
{
    CablesView view;
    const ViewBuildResult built = view.Build(R"(nb-inputs="3" nb-outputs="5" none-index="0")",
                                             std::string(kInputs) + R"(<input-submenu title="A"/>
        <input-submenu display-order="1"/><output-submenu title="O" display-order="4_0"/>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_EQ(Describe(view.Manager().GetInputSubMenus()), "");
    // The entries keep the order of the attribute and are not sorted: "4_0" lists value 4 before
    // value 0.
    EXPECT_EQ(Describe(view.Manager().GetOutputSubMenus()), "O:4,0");
    EXPECT_EQ(view.Manager().GetParamIds(), (std::vector<std::int32_t> {1, 2, 3}));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The patch bay with its jacks, cables, drags and menus

namespace
{

/** A bay "c" over 400 x 300: inputs 1 and 2 at (10, 10) and (50, 10), input 3 in the panel
    "Panel" at (80, 0), 12 px jacks; outputs 1 to 5 ("None", "Osc1", "Osc2", "Osc3", "Lfo") at
    x = 10 + 60 (j - 1), y = 200. Input 1 has none-index 0 and bypass-index 2. */
std::string Bay(const std::string& attributes = {}, const std::string& children = {},
                const std::string& outputs = {})
{
    // Only input 1 has indexes of its own. Input 2 has none, which the menu test relies on to show
    // how the menu differs for such a jack.
    std::string xml = R"(<cablemanager title="c" x="0" y="0" w="400" h="300" nb-inputs="3" nb-outputs="5" none-index="0" )"
                      + attributes + ">" + kInputs + children
                      + R"(<cableinput title="c In 1" param="1" none-index="0" bypass-index="2" x="10" y="10" w="12" h="12"/>
        <cableinput title="c In 2" param="2" x="50" y="10" w="12" h="12"/>
        <smartcomponent title="Panel" x="80" y="0" w="60" h="60">
          <cableinput title="c In 3" param="3" x="10" y="10" w="12" h="12"/></smartcomponent>)";
    // A test that needs missing, doubled or odd outputs passes its own set, which replaces all
    // five. The count nb-outputs="5" stays in the XML and has to be edited separately if it should
    // differ.
    if (outputs.empty())
    {
        // The order follows the parameter's items, so output j carries the value j - 1: a cable to
        // value 2 ends at "c Out 3", at x = 10 + 60 * 2 = 130, in green.
        const char* const targets[] = {"None", "Osc1", "Osc2", "Osc3", "Lfo"};
        const char* const colours[] = {"ff000000", "ffff0000", "ff00ff00", "ff0000ff", "ffffff00"};
        for (int j = 1; j <= 5; ++j)
            xml += R"(<cableoutput title="c Out )" + std::to_string(j) + R"(" out-target=")" + targets[j - 1]
                   + R"(" cable-color=")" + colours[j - 1] + R"(" x=")" + std::to_string(10 + 60 * (j - 1))
                   + R"(" y="200" w="12" h="12"/>)";
    }
    else
        xml += outputs;
    return xml + "</cablemanager>";
}

/** The centre of a jack in the bay's coordinates (the bay sits at the root's origin). */
juce::Point<int> Centre(SmartComponent& jack)
{
    // Screen positions are used because an input may sit inside a panel. For "c In 3" the result
    // is x = 80 + 10 + 6 = 96 and y = 0 + 10 + 6 = 16, where its own position alone would give 16,
    // 16.
    return jack.getScreenPosition() + juce::Point<int>(jack.getWidth() / 2, jack.getHeight() / 2);
}

/** A drag from `from` to the point `to` of the bay, then the button released there. */
void DragAndDrop(SmartComponent& from, juce::Point<int> to)
{
    // Mouse events carry points relative to the component they are sent to, so the bay's points
    // are converted by subtracting the jack's position. All three events go to `from`, as JUCE
    // keeps sending a drag to the component where it began.
    const juce::Point<int> start = Centre(from) - from.getScreenPosition();
    // The first drag event starts the drag close to the jack's centre and the second moves the
    // loose end to the target, so the start and the move are exercised separately before the
    // release.
    from.mouseDrag(MouseOn(from, start + juce::Point<int>(3, 3)));
    from.mouseDrag(MouseOn(from, to - from.getScreenPosition()));
    from.mouseUp(MouseOn(from, to - from.getScreenPosition()));
}

// Stands in for the real mouse, so a test decides where the pointer is. The start position lies
// far outside the 400 x 300 bay, which keeps the pointer away from the cables until a test moves
// it.
class FakePointer : public IPointerControl
{
public:
    juce::Point<float> GetScreenPosition(const juce::MouseInputSource&) const override { return mAt; }
    void SetUnboundedMovement(juce::MouseInputSource&, bool) override {}
    void SetScreenPosition(juce::MouseInputSource&, juce::Point<float> position) override { mAt = position; }
    juce::Point<float> mAt {-1000.0f, -1000.0f};
};

} // namespace

// A jack has to exist under its expected name and also be of the expected kind: an input titled "c
// Out 5" counts as a missing output, and an output titled "c In 1" as a missing input.
TEST(CableManagerTest, TheJacksAreFoundByNameBelowTheManager)
{
    // Four valid outputs for a bay that asks for five, so each case decides what, if anything,
    // stands in the fifth place.
    const std::string outputs5 = R"(<cableoutput title="c Out 1" out-target="None" x="0" y="200" w="9" h="9"/>
        <cableoutput title="c Out 2" out-target="Osc1" x="20" y="200" w="9" h="9"/>
        <cableoutput title="c Out 3" out-target="Osc2" x="40" y="200" w="9" h="9"/>
        <cableoutput title="c Out 4" out-target="Osc3" x="60" y="200" w="9" h="9"/>)";
    struct Case
    {
        std::string mXml;
        const char* mMessage;
    };
    const Case cases[] = {
        {Bay({}, {}, outputs5), "Cable Manager - Cable output not found: c Out 5"},
        {Bay({}, {}, outputs5 + R"(<cableoutput title="c Out 5" out-target="Noise" x="80" y="200" w="9" h="9"/>)"),
         "Cable Manager - Target : Noise, for cable ouput: c Out 5 not found in the cable manager out target list"},
        {Bay({}, {}, outputs5 + R"(<cableinput title="c Out 5" param="1" x="80" y="200" w="9" h="9"/>)"),
         "Cable Manager - Cable output not found: c Out 5"},
        {R"(<cablemanager title="c" x="0" y="0" w="400" h="300" nb-inputs="2" nb-outputs="1" none-index="0">
            <multiple_params param="1"/><multiple_params param="2"/>
            <cableinput title="c In 1" param="1" x="0" y="0" w="9" h="9"/></cablemanager>)",
         "Cable Manager - Cable input not found: c In 2"},
        {R"(<cablemanager title="c" x="0" y="0" w="400" h="300" nb-inputs="2" nb-outputs="1" none-index="0">
            <multiple_params param="1"/><multiple_params param="2"/>
            <cableinput title="c In 1" param="1" x="0" y="0" w="9" h="9"/>
            <cableinput title="c In 2" param="9" x="20" y="0" w="9" h="9"/></cablemanager>)",
         "Cable Manager - Param id for cable input: c In 2 not found in the cable manager param list"},
        {R"(<cablemanager title="c" x="0" y="0" w="400" h="300" nb-inputs="1" nb-outputs="1" none-index="0">
            <multiple_params param="1"/><cableoutput title="c In 1" x="0" y="0" w="9" h="9"/></cablemanager>)",
         "Cable Manager - Cable input not found: c In 1"},
    };
    for (const Case& c : cases)
    {
        CableBayView view;
        const ViewBuildResult built = view.Build(c.mXml);
        EXPECT_NE(built.mError.find(c.mMessage), std::string::npos) << built.mError;
    }
}

// Each row sets one attribute and reads one field through a pointer to member. The first row sets
// nothing and shows that the default survives.
TEST(CableManagerTest, ThePhysicsAttributesOverwriteTheDefaults)
{
    struct Case
    {
        std::string mAttributes;
        double CablePhysics::*mField;
        double mValue;
    };
    const CablePhysics defaults;
    // The values are compared exactly, and the attributes are read as floats. 250 or 0.25 are the
    // same in float and double, but 0.005 and 0.02 are not, so these rows expect the nearest float
    // widened to double.
    const Case cases[] = {
        {"", &CablePhysics::mGravity, defaults.mGravity},
        {R"(gravity="250")", &CablePhysics::mGravity, 250.0},
        {R"(spring_damping="3.5")", &CablePhysics::mSpringDamping, 3.5},
        {R"(air_damping="0.25")", &CablePhysics::mAirDamping, 0.25},
        {R"(spring_strength="30")", &CablePhysics::mSpringStrength, 30.0},
        {R"(delta_time="0.005")", &CablePhysics::mTimeStep, static_cast<double>(0.005f)},
        {R"(finger_size="12")", &CablePhysics::mFingerSize, 12.0},
        {R"(finger_strength="80")", &CablePhysics::mFingerStrength, 80.0},
        {R"(cable_tension="2")", &CablePhysics::mCableTension, 2.0},
        {R"(mass="0.02")", &CablePhysics::mMass, static_cast<double>(0.02f)},
    };
    for (const Case& c : cases)
    {
        CableBayView view;
        const ViewBuildResult built = view.Build(Bay(c.mAttributes));
        ASSERT_FALSE(built.Failed()) << built.mError;
        EXPECT_EQ(view.Find<CableManager>("c").GetPhysics().*c.mField, c.mValue) << c.mAttributes;
    }
    // The flag is read as an integer and any value other than zero turns it on, which is why "2"
    // is tried next to "1".
    for (const auto& [text, active] : {std::pair {"0", false}, std::pair {"1", true}, std::pair {"2", true}})
    {
        CableBayView view;
        ASSERT_FALSE(view.Build(Bay(std::string(R"(finger_active=")") + text + "\"")).Failed());
        EXPECT_EQ(view.Find<CableManager>("c").GetPhysics().mFingerActive, active) << text;
    }
}

// The whole text has to be a finite number that fits a float.
TEST(CableManagerTest, APhysicsValueOrADisplayOrderThatIsNoNumberFailsTheBuild)
{
    struct Case
    {
        std::string mAttributes;
        std::string mChildren;
        const char* mMessage;
    };
    // Plain std::stof would read "0,5" as 0 by stopping at the comma, and would accept "nan", so
    // both rows pin a stricter reading. "1e99" is well formed but exceeds the float range of about
    // 3.4e38 and gets its own message.
    const Case cases[] = {
        {R"(gravity="heavy")", "", "c: gravity \"heavy\": invalid stof argument"},
        {R"(mass="0,5")", "", "c: mass \"0,5\": invalid stof argument"},
        {R"(gravity="nan")", "", "c: gravity \"nan\": invalid stof argument"},
        {R"(gravity="1e99")", "", "c: gravity \"1e99\": stof argument out of range"},
        {R"(finger_active="yes")", "", "c: finger_active \"yes\": invalid stoi argument"},
        {"", R"(<input-submenu title="A" display-order="0_x"/>)", "invalid stoi argument"},
    };
    for (const Case& c : cases)
    {
        CableBayView view;
        const ViewBuildResult built = view.Build(Bay(c.mAttributes, c.mChildren));
        EXPECT_NE(built.mError.find(c.mMessage), std::string::npos) << built.mError;
    }
}

// The cable follows the parameter: the test only changes values as a host would, and the manager
// must show, place, colour or hide the cable in response.
TEST(CableManagerTest, AConnectedInputShowsItsCableBetweenTheJackCentresInTheOutputsColour)
{
    CableBayView view;
    ASSERT_FALSE(view.Build(Bay()).Failed());
    auto& manager = view.Find<CableManager>("c");
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_NE(manager.GetCable(i), nullptr);
        EXPECT_FALSE(manager.GetCable(i)->GetStyle().isVisible()) << "none index: no cable " << i;
        EXPECT_EQ(manager.GetCable(i)->GetStyle().GetThickness(), 12) << "the input jacks' width";
        EXPECT_EQ(manager.GetCable(i)->GetStyle().getName().toStdString(), "Cable Input " + std::to_string(i + 1));
    }
    EXPECT_FALSE(manager.GetDraggedCable().GetStyle().isVisible());

    view.SetIndex(1, 2); // input 1 to "Osc2", the third output
    const Cable& cable = *manager.GetCable(0);
    ASSERT_TRUE(cable.GetStyle().isVisible());
    // With the default bay the cable runs from (16, 16) to (136, 206), the centres of two 12 px
    // jacks placed at (10, 10) and (130, 200).
    const juce::Point<int> from = Centre(view.Component("c In 1"));
    const juce::Point<int> to = Centre(view.Component("c Out 3"));
    EXPECT_EQ(cable.GetPoint(0).mX, from.x);
    EXPECT_EQ(cable.GetPoint(0).mY, from.y);
    EXPECT_EQ(cable.GetPoint(Cable::kNbPoints - 1).mX, to.x);
    EXPECT_EQ(cable.GetPoint(Cable::kNbPoints - 1).mY, to.y);
    EXPECT_GT(cable.GetStyle().GetRampColour(255).getGreen(), 200) << "the green output's cable";

    // Drawn above the jacks, in the tube's light centre colour.
    const juce::Image picture = PaintOverBlack(manager);
    // No tick has run yet, so the cable is still a straight line and its midpoint (76, 111) lies
    // on it. The probe 30 px to the right is about 25 px away from the line, well outside a cable
    // 12 px thick.
    const juce::Point<int> middle = (from + to) / 2;
    const juce::Colour probe = picture.getPixelAt(middle.x, middle.y);
    EXPECT_GT(probe.getGreen(), 200) << ColourText(probe);
    EXPECT_EQ(picture.getPixelAt(middle.x + 30, middle.y), juce::Colours::black);

    view.SetIndex(1, 0);
    EXPECT_FALSE(cable.GetStyle().isVisible());
    view.SetIndex(3, 4);
    EXPECT_TRUE(manager.GetCable(2)->GetStyle().isVisible());
    view.Component("c Out 5").setVisible(false);
    manager.UpdateCable(2);
    EXPECT_FALSE(manager.GetCable(2)->GetStyle().isVisible()) << "a hidden jack draws no cable";
}

// Outputs that don't cover the parameter's values are tolerated: the build succeeds with one
// logged error, and a value without a usable jack shows no cable.
TEST(CableManagerTest, ATargetPastTheOutputsAndAValueWithoutAJackDrawNothing)
{
    // Four outputs: the "Lfo" target is the fifth value, past them; "Osc1" is taken twice, so
    // "Osc2" has no jack.
    const std::string outputs = R"(<cableoutput title="c Out 1" out-target="None" x="10" y="200" w="12" h="12"/>
        <cableoutput title="c Out 2" out-target="Osc1" x="70" y="200" w="12" h="12"/>
        <cableoutput title="c Out 3" out-target="Osc1" x="130" y="200" w="12" h="12"/>
        <cableoutput title="c Out 4" out-target="Lfo" x="190" y="200" w="12" h="12"/>)";
    LogCapture log({"gui error"});
    CableBayView bay;
    std::string xml = Bay({}, {}, outputs);
    // The 14 is the length of the text being replaced, so both have to change together.
    xml.replace(xml.find(R"(nb-outputs="5")"), 14, R"(nb-outputs="4")");
    const ViewBuildResult result = bay.Build(xml);
    ASSERT_FALSE(result.Failed()) << result.mError;
    EXPECT_EQ(log.Count("is past the 4 outputs"), 1u) << log.AllLines();
    auto& manager = bay.Find<CableManager>("c");
    // Value 4 is "Lfo", past the outputs 0 to 3 that this bay counts, and value 2 is "Osc2", which
    // no output names. Value 1 below is named by two outputs and still gets its cable.
    for (int index : {4, 2})
    {
        bay.SetIndex(1, index);
        EXPECT_FALSE(manager.GetCable(0)->GetStyle().isVisible()) << index;
    }
    bay.SetIndex(1, 1);
    EXPECT_TRUE(manager.GetCable(0)->GetStyle().isVisible());

    // A drag from an input whose value has no jack leaves from the input and still moves it.
    bay.SetIndex(1, 2);
    // The value itself moves even though nothing could be drawn for it: input 1 goes from 2 to the
    // none index 0, and input 2 receives the 2.
    DragAndDrop(bay.Component("c In 1"), Centre(bay.Component("c In 2")));
    EXPECT_EQ(bay.IndexOf(1), 0);
    EXPECT_EQ(bay.IndexOf(2), 2);
}

// A drag from an input can write two parameters, first to disconnect and then to connect, and both
// writes must be undone together. A drag from an output writes at most once and opens no
// transaction.
TEST(CableManagerTest, DragsConnectDisconnectAndMoveCablesInOneUndoStepFromAnInput)
{
    struct Case
    {
        const char* mWhat;
        std::array<int, 3> mBefore;
        const char* mFrom;
        const char* mDropOn; // a jack, or empty for the bay's empty middle
        std::array<int, 3> mAfter;
        int mTransactions;
    };
    // In the first row input 1 drops from 2 to 0 when the drag starts, and input 2 takes the 2 on
    // release. Dropped back on itself, input 1 goes 2, 0, 2 and still leaves one step. A drag from
    // a free input counts one transaction even when the drop connects nothing, as between two
    // inputs.
    const Case cases[] = {
        {"a connected input's cable moves to another input", {2, 0, 0}, "c In 1", "c In 2", {0, 2, 0}, 1},
        {"into a panel", {2, 0, 0}, "c In 1", "c In 3", {0, 0, 2}, 1},
        {"back onto itself", {2, 0, 0}, "c In 1", "c In 1", {2, 0, 0}, 1},
        {"dropped elsewhere it stays disconnected", {2, 0, 0}, "c In 1", "", {0, 0, 0}, 1},
        {"onto an output it stays disconnected", {2, 0, 0}, "c In 1", "c Out 4", {0, 0, 0}, 1},
        {"a free input to an output", {0, 0, 0}, "c In 2", "c Out 4", {0, 3, 0}, 1},
        {"a free input to another input", {0, 0, 0}, "c In 2", "c In 1", {0, 0, 0}, 1},
        {"an output to an input, replacing its connection", {1, 0, 0}, "c Out 5", "c In 1", {4, 0, 0}, 0},
        {"an output to an output", {0, 0, 0}, "c Out 5", "c Out 2", {0, 0, 0}, 0},
        {"from a panel that is no jack", {2, 0, 0}, "Panel", "c In 2", {2, 0, 0}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        CableBayView view;
        ASSERT_FALSE(view.Build(Bay()).Failed());
        // These changes come from the host side and are not part of the drag; the count of undo
        // entries checked below covers the drag alone.
        for (int i = 0; i < 3; ++i)
            view.SetIndex(i + 1, c.mBefore[static_cast<std::size_t>(i)]);
        // The point (200, 120) lies below the inputs and the panel, which end at y = 60, and above
        // the outputs at y = 200, so the drop hits no jack.
        const juce::Point<int> drop =
            std::string(c.mDropOn).empty() ? juce::Point<int>(200, 120) : Centre(view.Component(c.mDropOn));
        DragAndDrop(view.Component(c.mFrom), drop);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(view.IndexOf(i + 1), c.mAfter[static_cast<std::size_t>(i)]) << "input " << i + 1;
        EXPECT_EQ(view.mUndo.mBegins, c.mTransactions);
        EXPECT_EQ(view.mUndo.mEnds, c.mTransactions);
        // Whatever the drop did, the drag has to leave nothing open: no transaction, no drag state
        // and no dragged cable on screen.
        EXPECT_FALSE(view.mUndo.IsInTransaction());
        EXPECT_EQ(view.mUndo.mEntries.size(), static_cast<std::size_t>(c.mTransactions)) << "one undo step";
        auto& manager = view.Find<CableManager>("c");
        EXPECT_EQ(manager.GetDragState(), CableManager::DragState::None);
        EXPECT_FALSE(manager.GetDraggedCable().GetStyle().isVisible());
    }
}

// Follows one drag event by event, where the table above only compares the state before and after
// it.
TEST(CableManagerTest, ADragShowsTheDraggedCableHighlightsTheTargetsAndWritesEachStepInAGesture)
{
    CableBayView view;
    ASSERT_FALSE(view.Build(Bay()).Failed());
    auto& manager = view.Find<CableManager>("c");
    SignalRecorder signals(manager, {"ComponentDraggedY"});
    view.SetIndex(1, 2);
    // Drops what setting the start value recorded, so the next take holds only the events of the
    // drag.
    view.TakeEvents();
    SmartComponent& in1 = view.Component("c In 1");
    // The point (9, 9) of a jack at (10, 10) is (19, 19) in the bay, which is where the loose end
    // and the first signal are expected.
    in1.mouseDrag(MouseOn(in1, {9, 9}));
    EXPECT_EQ(manager.GetDragState(), CableManager::DragState::FromConnectedInput);
    // The disconnection happens on the first drag event and not on release. It is a complete
    // gesture of its own, begin to end, while the undo transaction stays open until the button is
    // released.
    EXPECT_EQ(view.TakeEvents(), (std::vector<std::string> {"begin 1", "perform 1 0.000000", "end 1"}))
        << "disconnected at once";
    EXPECT_TRUE(view.mUndo.IsInTransaction());
    const Cable& dragged = manager.GetDraggedCable();
    EXPECT_TRUE(dragged.GetStyle().isVisible());
    const juce::Point<int> out3 = Centre(view.Component("c Out 3"));
    // Point 0 of the dragged cable is the fixed end. For a connected input that is the output it
    // was plugged into, because the user has pulled the plug out of the input.
    EXPECT_EQ(dragged.GetPoint(0).mX, out3.x) << "picked up at its output";
    EXPECT_EQ(dragged.GetPoint(Cable::kNbPoints - 1).mX, 19.0);
    // The border marks where the cable may be dropped. A cable pulled from a connected input looks
    // for another input, one pulled from a free input looks for an output.
    EXPECT_TRUE(view.Component("c In 2").GetBorder()) << "the inputs are the targets";
    EXPECT_FALSE(view.Component("c Out 2").GetBorder());

    in1.mouseDrag(MouseOn(in1, {100, 50}));
    EXPECT_EQ(dragged.GetPoint(Cable::kNbPoints - 1).mX, 110.0);
    EXPECT_EQ(dragged.GetPoint(Cable::kNbPoints - 1).mY, 60.0);
    EXPECT_EQ(dragged.GetPoint(0).mX, out3.x) << "the other end stays";
    // The signal carries the height in the bay's coordinates and not the jack's: the events at y =
    // 9 and y = 50 on a jack at y = 10 give 19 and 60.
    EXPECT_EQ(signals.Take(), (std::vector<std::string> {"ComponentDraggedY(19)", "ComponentDraggedY(60)"}));

    const juce::Point<int> in2 = Centre(view.Component("c In 2")) - in1.getScreenPosition();
    in1.mouseUp(MouseOn(in1, in2));
    // The value picked up from input 1 is written to input 2: index 2 of 0 to 4 is 2 / 4 = 0.5.
    EXPECT_EQ(view.TakeEvents(), (std::vector<std::string> {"begin 2", "perform 2 0.500000", "end 2"}));
    EXPECT_FALSE(view.Component("c In 2").GetBorder());
    EXPECT_TRUE(manager.GetCable(1)->GetStyle().isVisible());

    // From a free input the outputs are the targets.
    SmartComponent& in3 = view.Component("c In 3");
    in3.mouseDrag(MouseOn(in3, {6, 6}));
    EXPECT_EQ(manager.GetDragState(), CableManager::DragState::FromFreeInput);
    EXPECT_TRUE(view.Component("c Out 2").GetBorder());
    EXPECT_FALSE(view.Component("c In 2").GetBorder());
    // Released on the jack where it began, the drag has no output under it; the borders must go
    // all the same.
    in3.mouseUp(MouseOn(in3, {6, 6}));
    EXPECT_FALSE(view.Component("c Out 2").GetBorder());
}

// The right button belongs to the menus, so a drag with it must change no value and open no
// transaction.
TEST(CableManagerTest, ARightButtonDragStartsNothing)
{
    CableBayView view;
    ASSERT_FALSE(view.Build(Bay()).Failed());
    view.SetIndex(1, 2);
    view.TakeEvents();
    SmartComponent& in1 = view.Component("c In 1");
    in1.mouseDrag(MouseOn(in1, {9, 9}, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ(view.Find<CableManager>("c").GetDragState(), CableManager::DragState::None);
    EXPECT_TRUE(view.TakeEvents().empty());
    EXPECT_EQ(view.IndexOf(1), 2);
    EXPECT_EQ(view.mUndo.mBegins, 0);
}

// Destroying the view in the middle of a drag must end the transaction that the drag opened, or
// the history would stay open for whatever comes next.
TEST(CableManagerTest, AnEditorClosedMidDragClosesTheUndoStep)
{
    // Declared outside the block so that it outlives the view and can be inspected afterwards. It
    // replaces the view's own history before the build.
    CountingUndoSystem undo;
    {
        CableBayView view;
        view.mPresets.mUndo = &undo;
        ASSERT_FALSE(view.Build(Bay()).Failed());
        view.SetIndex(1, 2);
        SmartComponent& in1 = view.Component("c In 1");
        in1.mouseDrag(MouseOn(in1, {9, 9}));
        ASSERT_TRUE(undo.IsInTransaction());
    }
    EXPECT_FALSE(undo.IsInTransaction());
    EXPECT_EQ(undo.mBegins, 1);
    EXPECT_EQ(undo.mEnds, 1);
}

// When somebody else has already opened a transaction, the drag writes inside it and leaves
// closing it to its owner. The single begin counted here is the outer one made by the test.
TEST(CableManagerTest, AnOpenTransactionIsJoinedNotClosed)
{
    CableBayView view;
    ASSERT_FALSE(view.Build(Bay()).Failed());
    view.SetIndex(1, 2);
    view.mUndo.BeginTransaction("outer", false);
    DragAndDrop(view.Component("c In 1"), Centre(view.Component("c In 2")));
    EXPECT_EQ(view.mUndo.mBegins, 1);
    EXPECT_EQ(view.mUndo.mEnds, 0);
    EXPECT_TRUE(view.mUndo.IsInTransaction());
    EXPECT_EQ(view.IndexOf(2), 2);
}

namespace
{

/** Answers every menu with `mAnswer` and keeps the last menu's lines. */
class MenuAnswer
{
public:
    // The runner keeps a pointer to this object, so a MenuAnswer must stay where it was built. It
    // answers at once, which lets a test check the result directly after the click; the lines are
    // taken first, before the answer changes any value.
    MenuAnswer()
        : mRunner([this](juce::PopupMenu menu, const juce::PopupMenu::Options& options, MenuRunner::Done done) {
              mLines = DescribeMenuTree(menu, true);
              mTarget = options.getTargetComponent();
              done(mAnswer);
          })
    {
    }

    // Zero is what JUCE reports for a dismissed menu, so a test that sets nothing only looks at
    // the menu.
    int mAnswer = 0;
    std::vector<std::string> mLines;
    juce::Component* mTarget = nullptr;
    // Declared last, so the answer and the lines already exist when the runner is made and still
    // exist while it is destroyed.
    ScopedMenuRunner mRunner;
};

// The menu opens on the release of the button, so no press has to be sent before it.
void RightClick(SmartComponent& jack)
{
    jack.mouseUp(MouseOn(jack, {3, 3}, juce::ModifierKeys::rightButtonModifier));
}

// In the menus an entry's id is 10 plus its index, so value 4 under "Mod" is 14 and input 0 under
// "Ins" is 10. The ids 1 and 2 are left for bypass and remove.
const char* const kSubMenus = R"(<input-submenu title="Ins" display-order="0_1"/><input-submenu title="Last" display-order="2"/>
    <output-submenu title="Osc" display-order="1_2_3"/><output-submenu title="Mod" display-order="4"/>)";

} // namespace

// The last line of the menu depends on the jack and on its value: remove while connected, bypass
// while the value equals the jack's own none index.
TEST(CableManagerTest, TheInputMenuTicksTheCurrentConnectionAndOffersRemoveAndBypass)
{
    struct Case
    {
        const char* mWhat;
        const char* mJack;
        int mBefore;
        int mAnswer;
        std::vector<std::string> mLines;
        int mAfter;
    };
    // With value 2, "Osc2" is ticked and so is the sub-menu "Osc" that holds it, so the connection
    // can be found without opening each sub-menu.
    const std::vector<std::string> connected = {"0 Route1",        "> Osc ticked", "  11 Osc1", "  12 Osc2 ticked",
                                                "  13 Osc3",       "> Mod",        "  14 Lfo",  "-",
                                                "2 Remove Connection"};
    const std::vector<std::string> free = {"0 Route1", "> Osc", "  11 Osc1", "  12 Osc2", "  13 Osc3", "> Mod",
                                           "  14 Lfo", "-",     "1 Bypass Default Connection"};
    // Input 2 has no none index of its own, so value 0 does not count as free for its menu: it
    // offers remove and no bypass, although nothing is ticked.
    const std::vector<std::string> noOwnNone = {"0 Route2", "> Osc", "  11 Osc1", "  12 Osc2", "  13 Osc3",
                                                "> Mod",    "  14 Lfo", "-",      "2 Remove Connection"};
    // Each answer is one of the ids above: 14 connects to value 4, 2 writes the none index 0, 1
    // writes the bypass index 2, and 0 leaves the value alone.
    const Case cases[] = {
        {"an entry connects", "c In 1", 2, 14, connected, 4},
        {"remove writes the jack's none index", "c In 1", 2, 2, connected, 0},
        {"dismissed", "c In 1", 2, 0, connected, 2},
        {"bypass writes the jack's bypass index", "c In 1", 0, 1, free, 2},
        {"a jack without a none index always offers remove", "c In 2", 0, 2, noOwnNone, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        CableBayView view;
        ASSERT_FALSE(view.Build(Bay({}, kSubMenus)).Failed());
        const std::int32_t id = std::string(c.mJack) == "c In 1" ? 1 : 2;
        view.SetIndex(id, c.mBefore);
        MenuAnswer menu;
        menu.mAnswer = c.mAnswer;
        RightClick(view.Component(c.mJack));
        // A section header is listed by DescribeMenuTree as an item of id 0.
        EXPECT_EQ(menu.mLines, c.mLines);
        EXPECT_EQ(menu.mTarget, &view.Component(c.mJack)) << "attached to the jack";
        EXPECT_EQ(view.IndexOf(id), c.mAfter);
    }
}

// Runs one output through three menus: dismissed while nothing is connected, then answered to
// connect an input, then answered to remove.
TEST(CableManagerTest, TheOutputMenuListsTheInputsAndRemovesEveryConnectionToIt)
{
    CableBayView view;
    ASSERT_FALSE(view.Build(Bay({}, kSubMenus)).Failed());
    auto& manager = view.Find<CableManager>("c");
    MenuAnswer menu;
    RightClick(view.Component("c Out 3"));
    EXPECT_EQ(menu.mLines, (std::vector<std::string> {"0 Osc2", "> Ins", "  10 Route1", "  11 Route2", "> Last",
                                                      "  12 Route3"}))
        << "nothing connected: no remove";

    // Id 11 is input index 1, so parameter 2 receives the value of "c Out 3", which is 2.
    // Parameter 3 is then set to the same value to give the output two cables.
    menu.mAnswer = 11;
    RightClick(view.Component("c Out 3"));
    EXPECT_EQ(view.IndexOf(2), 2);
    view.SetIndex(3, 2);

    // Disabling concerns the choice in the menu only: both inputs below lie in a disabled sub-menu
    // or are disabled entries, and the removal still reaches them. A disabled sub-menu also leaves
    // its entries unmarked.
    manager.SetInputMenuItemEnabled(2, false);
    manager.SetInputSubMenuEnabled(0, false);
    menu.mAnswer = 2;
    view.TakeEvents();
    RightClick(view.Component("c Out 3"));
    EXPECT_EQ(menu.mLines, (std::vector<std::string> {"0 Osc2", "> Ins disabled", "  10 Route1", "  11 Route2",
                                                      "> Last", "  12 Route3 disabled", "-", "2 Remove Connections"}));
    EXPECT_EQ(view.IndexOf(2), 0);
    EXPECT_EQ(view.IndexOf(3), 0);
    // The inputs are cleared in index order, each in a gesture of its own. Input 1 was not
    // connected to this output and gets no event.
    EXPECT_EQ(view.TakeEvents(), (std::vector<std::string> {"begin 2", "perform 2 0.000000", "end 2", "begin 3",
                                                            "perform 3 0.000000", "end 3"}));
}

// A left release without a drag and a right click on a component that is no jack must both leave
// the runner uncalled, so no lines are recorded.
TEST(CableManagerTest, OnlyARightClickOnAJackOpensAMenu)
{
    CableBayView view;
    ASSERT_FALSE(view.Build(Bay({}, kSubMenus)).Failed());
    MenuAnswer menu;
    SmartComponent& in1 = view.Component("c In 1");
    in1.mouseUp(MouseOn(in1, {3, 3}));
    RightClick(view.Component("Panel"));
    EXPECT_TRUE(menu.mLines.empty());
}

TEST(CableManagerTest, AMenuAnsweredAfterTheViewWentChangesNothing)
{
    // Keeps the menu's callback beyond the block in which the view lives, to play a menu that is
    // answered late. With the view alive, the answer 11 would connect input 2.
    MenuRunner::Done pending;
    ScopedMenuRunner runner([&pending](juce::PopupMenu, const juce::PopupMenu::Options&, MenuRunner::Done done) {
        pending = std::move(done);
    });
    {
        CableBayView view;
        ASSERT_FALSE(view.Build(Bay({}, kSubMenus)).Failed());
        RightClick(view.Component("c Out 3"));
        ASSERT_TRUE(pending);
    }
    // The menu outlived the editor: its answer reaches nothing (a sanitizer build sees it).
    pending(11);
}

// Hiding a jack, directly or through its panel, writes the none index to the inputs affected.
// Hiding the whole bay is no change of routing, and a preset being loaded must keep the values it
// brings.
TEST(CableManagerTest, HidingAPanelDisconnectsItsJacksButHidingTheBayOrLoadingAPresetDoesNot)
{
    struct Case
    {
        const char* mWhat;
        const char* mHide;
        bool mLoading;
        std::array<int, 3> mAfter;
    };
    // Input 3 sits in "Panel"; inputs 1 and 3 are connected to "Osc2" (the third output).
    const Case cases[] = {
        {"the panel of an input", "Panel", false, {2, 1, 0}},
        {"an output jack", "c Out 3", false, {0, 1, 0}},
        {"the whole bay", "c", false, {2, 1, 2}},
        {"while a preset loads", "Panel", true, {2, 1, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        CableBayView view;
        ASSERT_FALSE(view.Build(Bay()).Failed());
        view.SetIndex(1, 2);
        view.SetIndex(2, 1);
        view.SetIndex(3, 2);
        // Set after the connections and before the hiding, so it is in force only for the step
        // under test.
        view.mModel.mLoadingPreset = c.mLoading;
        view.Component(c.mHide).setVisible(false);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(view.IndexOf(i + 1), c.mAfter[static_cast<std::size_t>(i)]) << "input " << i + 1;
    }

    // The reverse direction needs its own view: the panel is hidden first, the connection is made
    // while it is hidden, and showing the panel again must keep it.
    CableBayView view;
    ASSERT_FALSE(view.Build(Bay()).Failed());
    view.Component("Panel").setVisible(false);
    view.SetIndex(3, 2);
    view.Component("Panel").setVisible(true);
    EXPECT_EQ(view.IndexOf(3), 2) << "showing a panel disconnects nothing";
}

// Calls the tick directly, so exactly one step runs and the result doesn't depend on the time the
// test takes.
TEST(CableManagerTest, TheTickStepsTheShownCablesWithTheFingerAtThePointer)
{
    CableBayView view;
    ASSERT_FALSE(view.Build(Bay()).Failed());
    auto& manager = view.Find<CableManager>("c");
    FakePointer pointer;
    pointer.mAt = {123.0f, 45.0f};
    manager.SetPointerControl(&pointer);
    view.SetIndex(1, 2);
    // Point 20 is an inner point of the cable, free to move, whereas the two ends stay fixed at
    // the jacks. Its height is taken while the cable is still straight; y grows downwards, so
    // sagging increases it.
    const double straight = manager.GetCable(0)->GetPoint(20).mY;
    const double idle = manager.GetCable(1)->GetPoint(20).mY;
    manager.timerCallback();
    // The bay sits at the root's origin, so the pointer's screen position and the finger's
    // position in the bay have the same numbers.
    EXPECT_EQ(manager.GetPhysics().mFingerX, 123.0);
    EXPECT_EQ(manager.GetPhysics().mFingerY, 45.0);
    EXPECT_GT(manager.GetCable(0)->GetPoint(20).mY, straight + 1.0) << "the connected cable sags";
    EXPECT_EQ(manager.GetCable(1)->GetPoint(20).mY, idle) << "a hidden cable is not stepped";
    // The fake pointer is declared after the view and is destroyed before it, so the manager has
    // to let go of it here.
    manager.SetPointerControl(nullptr);
}

// Here the manager's own timer has to fire: the message loop runs for 120 ms and nobody calls the
// tick.
TEST(CableManagerTest, TheTimerStepsTheCablesOfAViewWithoutAWindow)
{
    CableBayView view;
    ASSERT_FALSE(view.Build(Bay()).Failed());
    auto& manager = view.Find<CableManager>("c");
    view.SetIndex(1, 2);
    const double straight = manager.GetCable(0)->GetPoint(20).mY;
    RunMessagesFor(120);
    EXPECT_GT(manager.GetCable(0)->GetPoint(20).mY, straight + 1.0);
    // The finger keeps its default position because, without a window, there is no pointer
    // position to take over; the cables are stepped nevertheless.
    EXPECT_EQ(manager.GetPhysics().mFingerX, CablePhysics {}.mFingerX) << "no pointer to follow";
}

// The table describes the attributes for reading and editing at run time. Its defaults must agree
// with the physics defaults, and its getters and setters must act on the live manager.
TEST(CableManagerTest, TheAttributeTableListsTheCountsAndThePhysics)
{
    CableBayView view;
    ASSERT_FALSE(view.Build(Bay(R"(gravity="250" finger_active="0")")).Failed());
    auto& manager = view.Find<CableManager>("c");
    const auto& table = manager.GetAttributesTable();
    EXPECT_EQ(table.GetName(), "cablemanager");
    EXPECT_NO_THROW(table.GetEntry("bg-color")) << "the component's own rows stay";
    struct Case
    {
        const char* mName;
        double mDefault;
        double mValue;
    };
    // The rows hold the default first and then the value of this manager. Gravity and
    // finger_active differ from their defaults because the XML sets them; mass and cable_tension
    // show the default passing through.
    const Case cases[] = {
        {"nb-inputs", 0, 3}, {"nb-outputs", 0, 5}, {"none-index", 0, 0}, {"gravity", 500, 250},
        {"mass", 0.01, 0.01}, {"cable_tension", 1.3, 1.3}, {"finger_active", 1, 0},
    };
    for (const Case& c : cases)
    {
        const auto& entry = table.GetEntry(c.mName);
        // The values come back as floats, so 1.3 and 0.01 differ slightly from the doubles in the
        // table and are compared with a tolerance.
        EXPECT_NEAR(entry.defaultValue.ToFloat(), c.mDefault, 1e-6) << c.mName;
        EXPECT_NEAR(entry.getter(manager).ToFloat(), c.mValue, 1e-6) << c.mName;
    }
    // The counts can be read from the table but are flagged read-only, in contrast to the physics
    // entries written next.
    EXPECT_NE(table.GetEntry("nb-inputs").flags & kAttributeReadOnly, 0u);
    table.GetEntry("spring_strength").setter(manager, 30.0);
    EXPECT_EQ(manager.GetPhysics().mSpringStrength, 30.0);
    // The XML turned the finger off, so reading true afterwards can only come from this setter.
    table.GetEntry("finger_active").setter(manager, true);
    EXPECT_TRUE(manager.GetPhysics().mFingerActive);
}
