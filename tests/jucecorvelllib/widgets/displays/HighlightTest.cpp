/*
 * Builds small views from XML snippets and checks how the highlight container, its overlay and its
 * menu work together through shared parameters. Three parameters switch tips on, editing on and
 * hovering on; a fourth holds a pair of values, the tip's region, where (-1, -1) stands for no
 * tip. The container combines them into its highlighted state, the overlay dims what is not
 * highlighted, and the menu writes the switches. Tests change the model with HostChange, as a host
 * would, or call the mouse handlers directly, then read back the components, the parameter pair,
 * and the recorded events or signals.
 */
#include "tests/jucecorvelllib/DeclarativeUI/InternalParamIds.h"
#include "tests/jucecorvelllib/widgets/FeatureViewSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/dialogs/MessagePopup.h"
#include "jucecorvelllib/src/widgets/displays/HighlightContainer.h"
#include "jucecorvelllib/src/widgets/displays/HighlightMenu.h"
#include "jucecorvelllib/src/widgets/displays/HighlightOverlay.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

// These ids are repeated as literal numbers in the XML strings below, so a change here has to be
// made there too.
constexpr std::int32_t kOn = 1;
constexpr std::int32_t kEdit = 2;
constexpr std::int32_t kHover = 3;
constexpr std::int32_t kRegion = 4;

const std::string kRoles = "<multiple_params param=\"1\" title=\"highlight-on\"/><multiple_params param=\"2\" title=\"highlight-edit\"/>"
                           "<multiple_params param=\"3\" title=\"highlight-hover\"/>";
// Kept apart from kRoles because the menu binds just the three switches, while the container also
// needs a region.
const std::string kRegionRole = "<multiple_params param=\"4\" title=\"highlighted-region\"/>";
// The title is fixed: containers look the overlay up by this name, and an overlay with another
// name fails to build.
const std::string kOverlay = "<highlight_overlay title=\"Highlight Overlay\" x=\"0\" y=\"0\" w=\"400\" h=\"300\" bg-color=\"FF000080\"/>";
// Starts hidden. Button 1 becomes mButtons.at(0), which confirms, and button 2 becomes
// mButtons.at(1), which cancels.
const std::string kPopup = R"(<message-popup title="MessagePopup" x="50" y="50" w="300" h="200" hide="1">
      <label title="MessagePopup Title" x="0" y="10" w="300" h="30"/>
      <label title="MessagePopup Message" x="20" y="50" w="260" h="80"/>
      <button title="MessagePopup Buttons 1" x="20" y="150" w="80" h="30"/>
      <button title="MessagePopup Buttons 2" x="110" y="150" w="80" h="30"/>
    </message-popup>)";

/** A border-method container "C" at (100, 100) with its target "C bg" and label "C Text". */
std::string Container(const std::string& attributes = "highlight-method=\"border\"")
{
    // The target is a child, so its (10, 10) is (110, 110) in the view. The label is a sibling
    // that starts at y = 170, below the container's lower edge at 160. Neither is named in the
    // container's XML; both are found through the title "C".
    return "<highlightcontainer title=\"C\" x=\"100\" y=\"100\" w=\"80\" h=\"60\" " + attributes + ">" + kRoles + kRegionRole
           + "<test-button title=\"C bg\" x=\"10\" y=\"10\" w=\"40\" h=\"40\" bg-color=\"FF303030\"/></highlightcontainer>"
           + "<test-button title=\"C Text\" x=\"100\" y=\"170\" w=\"80\" h=\"20\"/>";
}

// A view whose model already has the four roles named and no tip set, with helpers that change a
// parameter the way a host does.
class HighlightView : public FeatureView
{
public:
    HighlightView()
    {
        for (const std::int32_t id : {kOn, kEdit, kHover})
            mModel.mParameters[id].mName = "Role" + std::to_string(id);
        mModel.mParameters[kRegion].mName = "Tip";
        // No HostChange is needed yet, because nothing has been built that could be listening.
        mModel.SetPair(kRegion, -1.0f, -1.0f);
    }

    HighlightContainer& Built(const std::string& components)
    {
        const auto built = Build(components);
        // Not an assertion, since those return without a value and this function has to return a
        // reference. The container belongs to the view and lives no longer than it.
        EXPECT_FALSE(built.Failed()) << built.mError;
        return Find<HighlightContainer>("C");
    }

    void Set(std::int32_t id, float value) { mModel.HostChange(id, value); }
    // The pair is stored first, because the HostChange that follows is what makes the container
    // look at the region again. In the other order it would still see the old pair.
    void SetTip(float min, float max)
    {
        mModel.SetPair(kRegion, min, max);
        mModel.HostChange(kRegion, 0.0f);
    }
};

TEST(HighlightContainerTest, TheActivityRuleFollowsShowEditHoverAndHoverOnly)
{
    struct Row
    {
        bool hoverOnly;
        float on;
        float edit;
        float hover;
        bool active;
    };
    const Row rows[] = {
        {false, 0, 0, 0, false}, {false, 1, 0, 0, true},  {false, 0, 1, 0, false}, {false, 0, 0, 1, true},
        {false, 1, 1, 0, true},  {true, 1, 0, 0, false},  {true, 1, 1, 0, true},   {true, 0, 1, 0, false},
        {true, 0, 0, 1, true},   {true, 0.5f, 1, 0, false}, {false, 0.51f, 0, 0, true}, {false, 0, 0, 0.5f, false},
    };
    for (const Row& row : rows)
    {
        // A new view for each row, so no tip or hover state carries over from the row before.
        HighlightView view;
        auto& container = view.Built(kOverlay
                                     + Container(std::string("highlight-method=\"border\" hover-only=\"")
                                                 + (row.hoverOnly ? "1" : "0") + "\""));
        view.Set(kOn, row.on);
        view.Set(kEdit, row.edit);
        view.Set(kHover, row.hover);
        EXPECT_EQ(container.IsHighlightActive(), row.active)
            << row.hoverOnly << " " << row.on << " " << row.edit << " " << row.hover;
        // Active and highlighted are separate states: without a tip even an active container is
        // not highlighted. Once a tip covers 0 to 1, the two agree.
        EXPECT_FALSE(container.IsHighlighted()) << "no tip yet";
        view.SetTip(0.0f, 1.0f);
        EXPECT_EQ(container.IsHighlighted(), row.active);
    }
}

// Runs the same container with its roles on internal parameter ids, once with a region and once
// with the region bound to -1, where there is no parameter to hold a tip.
TEST(HighlightContainerTest, RolesOnInternalParametersAreFollowedAndAnUnboundRegionKeepsNoTip)
{
    const std::int32_t on = InternalParamId(kOn);
    const std::int32_t region = InternalParamId(kRegion);
    struct Case
    {
        std::int32_t mOn;
        std::int32_t mRegion;
    };
    const Case cases[] = {{on, region}, {on, -1}};
    for (const Case& c : cases)
    {
        const bool bound = c.mRegion != -1;
        SCOPED_TRACE(bound ? "internal ids" : "unbound region");
        HighlightView view;
        view.mModel.SetPair(region, -1.0f, -1.0f);
        auto& container = view.Built(
            kOverlay
            + "<highlightcontainer title=\"C\" x=\"100\" y=\"100\" w=\"80\" h=\"60\" highlight-method=\"border\">"
            + "<multiple_params param=\"" + ParamText(c.mOn) + "\" title=\"highlight-on\"/>"
            + "<multiple_params param=\"" + ParamText(InternalParamId(kEdit)) + "\" title=\"highlight-edit\"/>"
            + "<multiple_params param=\"" + ParamText(InternalParamId(kHover)) + "\" title=\"highlight-hover\"/>"
            + "<multiple_params param=\"" + ParamText(c.mRegion) + "\" title=\"highlighted-region\"/>"
            + "<test-button title=\"C bg\" x=\"10\" y=\"10\" w=\"40\" h=\"40\" "
              "bg-color=\"FF303030\"/></highlightcontainer>"
            + "<test-button title=\"C Text\" x=\"100\" y=\"170\" w=\"80\" h=\"20\"/>");
        // The container is active in both cases, which shows that the "on" role works whether or
        // not the region is bound.
        view.Set(on, 1.0f);
        EXPECT_TRUE(container.IsHighlightActive());
        EXPECT_FALSE(container.HasTip());
        // Throws away the events recorded so far, so that what is read next comes from the slot
        // alone.
        view.TakeEvents();
        GetSlotOf<void()>(container, "RemoveHighlight")();
        if (!bound)
        {
            EXPECT_TRUE(view.TakeEvents().empty()) << "nothing to write the tip to";
            EXPECT_FALSE(container.HasTip());
            // The rest of the loop body writes and reads the region parameter, which this case
            // does not have.
            continue;
        }
        EXPECT_FALSE(view.TakeEvents().empty()) << "the tip is cleared in its region parameter";
        // After the slot has cleared it, a new pair in the same parameter brings the tip back, so
        // removing a tip leaves the binding in place.
        view.mModel.SetPair(region, 0.2f, 0.4f);
        view.mModel.HostChange(region, 0.0f);
        EXPECT_TRUE(container.HasTip());
        EXPECT_TRUE(container.IsHighlighted());
    }
}

// Follows one tip through the ways it can come and go: the Edit button, a preset and the
// RemoveHighlight slot. The region pair is checked after the button and the slot, since the
// container reads its tip from there.
TEST(HighlightContainerTest, TheTipLivesInTheRegionParameter)
{
    HighlightView view;
    auto& container = view.Built(kOverlay + Container());
    EXPECT_FALSE(container.HasTip());
    view.Set(kOn, 1.0f);
    view.Set(kEdit, 1.0f);
    Button& edit = *container.GetEditButton();
    EXPECT_EQ(edit.getName(), "C Edit");
    EXPECT_EQ(edit.getBounds(), juce::Rectangle<int>(6, 6, 24, 34));
    // Hovered while editing: the Edit button shows and adds a tip.
    container.SetHovered(true);
    EXPECT_TRUE(edit.isVisible());
    view.TakeEvents();
    // The handler is called by hand, so the button's state has to be set first. The handler goes
    // by that state: on adds a tip, off removes it.
    edit.SetToggleState(true);
    container.onSmartComponentClicked(&edit, MouseAt(edit, 2, 2));
    // A new tip on a border target covers the full range, 0 to 1, as the target has no value of
    // its own to place it by.
    EXPECT_EQ(view.mModel.GetPair(kRegion), (std::array<float, 2> {0.0f, 1.0f}));
    EXPECT_TRUE(container.HasTip());
    EXPECT_TRUE(container.IsHighlighted());
    // Off again: the tip goes, whatever the method.
    edit.SetToggleState(false);
    container.onSmartComponentClicked(&edit, MouseAt(edit, 2, 2));
    EXPECT_EQ(view.mModel.GetPair(kRegion), (std::array<float, 2> {-1.0f, -1.0f}));
    EXPECT_FALSE(container.HasTip());
    // A tip that arrives with a preset turns the Edit button on.
    view.SetTip(0.2f, 0.4f);
    // The button follows the model too. Without this, the next click after loading a preset would
    // switch it on and add a tip instead of removing the loaded one.
    EXPECT_TRUE(edit.GetToggleState());
    // The slot removes it.
    GetSlotOf<void()>(container, "RemoveHighlight")();
    EXPECT_EQ(view.mModel.GetPair(kRegion), (std::array<float, 2> {-1.0f, -1.0f}));
}

/** A builder whose bindings can point their controllers at other parameters, as the
    product's can. */
class RebindingBuilder : public ActionsBuilder
{
public:
    using ActionsBuilder::ActionsBuilder;
    // Passes the request on to the model, which moves the controller to the new parameter. The
    // knob test depends on it: the container's region has to move from parameter 4 to parameter 6.
    void RebindParameterController(IParameterController& controller, std::int32_t paramId, IViewControlled* view) override
    {
        mModel.RebindParameterController(controller, paramId, view);
    }
};

// Here the target is a knob with a region parameter of its own. The container drops its own region
// role and uses the knob's, so the tip is stored in one place.
TEST(HighlightContainerTest, AKnobTargetKeepsTheTipInItsOwnRegion)
{
    // Comes before the view so that JUCE is running before a component exists and shuts down only
    // after the view is destroyed.
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    // Not a HighlightView, because this test needs the builder that can rebind. The role names and
    // the empty tip are therefore set up again below.
    BasicActionsView<FeatureParameterModel, RebindingBuilder> view;
    for (const std::int32_t id : {kOn, kEdit, kHover})
        view.mModel.mParameters[id].mName = "Role" + std::to_string(id);
    view.mModel.mParameters[kRegion].mName = "Tip";
    view.mModel.SetPair(kRegion, -1.0f, -1.0f);
    view.mModel.mParameters[5].mName = "Cutoff";
    // The knob's value decides where a new region starts, so it is set to something other than 0
    // to make the result telling.
    view.mModel.mParameters[5].mValue = 0.25f;
    view.mModel.mParameters[6].mName = "CutoffTip";
    view.mModel.SetPair(6, -1.0f, -1.0f);
    const auto built = view.Build(
        kOverlay + "<highlightcontainer title=\"C\" x=\"100\" y=\"100\" w=\"80\" h=\"60\" highlight-method=\"\">" + kRoles
            + kRegionRole
            + "<softbar title=\"C bg\" type=\"highlight\" param=\"5\" x=\"10\" y=\"10\" w=\"40\" h=\"40\">"
              "<multiple_params param=\"6\" title=\"highlighted-region\"/><multiple_params param=\"1\" title=\"highlight-on\"/>"
              "<multiple_params param=\"2\" title=\"highlight-edit\"/></softbar></highlightcontainer>",
        "");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& container = view.Find<HighlightContainer>("C");
    EXPECT_EQ(container.GetMethod(), HighlightContainer::Method::kKnob);
    // The XML bound the region role to parameter 4; building the view has moved it to 6, the
    // region of the knob "C bg".
    EXPECT_EQ(container.GetParamIdFromIdx(std::int32_t {HighlightContainer::kRegion}), 6);
    EXPECT_FALSE(container.HasTip());
    Button& edit = *container.GetEditButton();
    edit.SetToggleState(true);
    container.onSmartComponentClicked(&edit, MouseAt(edit, 2, 2));
    // Starts at the knob's value of 0.25 and ends at 0.5, unlike a border target, which gets the
    // whole range from 0 to 1.
    EXPECT_EQ(view.mModel.GetPair(6), (std::array<float, 2> {0.25f, 0.5f})) << "the knob made a region at its value";
    EXPECT_TRUE(container.HasTip());
    EXPECT_EQ(view.mModel.GetPair(kRegion), (std::array<float, 2> {-1.0f, -1.0f})) << "the container's own role is unused";
    edit.SetToggleState(false);
    container.onSmartComponentClicked(&edit, MouseAt(edit, 2, 2));
    EXPECT_EQ(view.mModel.GetPair(6), (std::array<float, 2> {-1.0f, -1.0f}));
}

// Hover is decided by the pointer's position and not by the kind of event, because moving onto a
// child also sends the container a mouse exit. The Edit button is shown as long as the container
// counts as hovered.
TEST(HighlightContainerTest, HoverShowsTheEditButtonWhileEditing)
{
    HighlightView view;
    auto& container = view.Built(kOverlay + Container());
    view.Set(kOn, 1.0f);
    view.Set(kEdit, 1.0f);
    Button& edit = *container.GetEditButton();
    EXPECT_FALSE(edit.isVisible()) << "no tip and not hovered";
    container.mouseEnter(MouseAt(container, 5, 5));
    EXPECT_TRUE(container.IsHovered());
    EXPECT_TRUE(edit.isVisible());
    // Leaving onto a child: the pointer is still inside, the container stays hovered.
    container.mouseExit(MouseAt(container, 20, 20));
    EXPECT_TRUE(container.IsHovered());
    // x = -3 is outside the container, so this exit is a real one and ends the hover.
    container.mouseExit(MouseAt(container, -3, 20));
    EXPECT_FALSE(container.IsHovered());
    EXPECT_FALSE(edit.isVisible());
    // A child's enter counts as the container's.
    SmartComponent& target = *container.GetTarget();
    container.onSmartComponentMouseEnter(&target, MouseAt(target, 1, 1));
    EXPECT_TRUE(container.IsHovered());
    // A change of the shown or edited state clears the hover.
    view.Set(kEdit, 0.0f);
    EXPECT_FALSE(container.IsHovered());
    // Unhovered, only the inner area counts: the edge pixel is the way out.
    container.mouseExit(MouseAt(container, 0, 20));
    EXPECT_FALSE(container.IsHovered());
    // (20, 20) is well inside the 80 × 60 area, so an exit there means the pointer went to a
    // child. It turns the hover on although no enter came first.
    container.mouseExit(MouseAt(container, 20, 20));
    EXPECT_TRUE(container.IsHovered()) << "leaving onto a child after the hover was cleared";
}

// Checks that highlighting recolours both the target's border and the label's text, and that both
// get their old colours back when it ends.
TEST(HighlightContainerTest, AHighlightedBorderTargetAndLabelTakeTheHighlightColour)
{
    HighlightView view;
    auto& container = view.Built(kOverlay + Container("highlight-method=\"border\" highlight-color=\"FF00FF00\""));
    SmartComponent& target = *container.GetTarget();
    SmartComponent& label = view.Find<SmartComponent>("C Text");
    // Read before the first highlight, as this is the colour the label must return to.
    const juce::Colour labelColour = label.GetCurrentDrawable().GetTextPart().GetColour();
    // The target's XML asks for no border. One is added when the view is built, so highlighting
    // only has to change its colour.
    EXPECT_TRUE(target.GetCurrentDrawable().GetBorder()) << "a target without a border gets one";
    view.Set(kOn, 1.0f);
    view.SetTip(0.0f, 1.0f);
    EXPECT_EQ(target.GetCurrentDrawable().GetBorderPart().GetColour(), juce::Colour(0xFF00FF00));
    EXPECT_EQ(label.GetCurrentDrawable().GetTextPart().GetColour(), juce::Colour(0xFF00FF00));
    view.Set(kOn, 0.0f);
    // The added border stays but turns transparent, so the target looks as it did without one.
    EXPECT_EQ(target.GetCurrentDrawable().GetBorderPart().GetColour(), juce::Colours::transparentBlack);
    EXPECT_EQ(label.GetCurrentDrawable().GetTextPart().GetColour(), labelColour);
}

// The signal reports changes of the highlighted state, not each parameter change. A tip alone
// sends nothing; hover on sends 1 and hover off 0; "on" sends 1 again; "edit" changes nothing, as
// the highlight is already showing.
TEST(HighlightContainerTest, HasHighlightTellsWhenATipShows)
{
    HighlightView view;
    auto& container = view.Built(kOverlay + Container());
    // Attached after the view is built, so signals sent while building are not in the list.
    SignalRecorder recorder(container, {"HasHighlight"});
    view.SetTip(0.0f, 1.0f);
    view.Set(kHover, 1.0f);
    view.Set(kHover, 0.0f);
    view.Set(kOn, 1.0f);
    view.Set(kEdit, 1.0f);
    EXPECT_EQ(recorder.Take(), (std::vector<std::string> {"HasHighlight(1)", "HasHighlight(0)", "HasHighlight(1)"}));
}

TEST(HighlightContainerTest, CreationErrorsNameTheirCause)
{
    struct Row
    {
        std::string components;
        const char* error;
    };
    // Each row breaks one thing in a view that would otherwise build. In the last row the 1 in the
    // message cannot be a parameter id, because parameter 1 is bound there; it is the position of
    // a role, counted from 0.
    const Row rows[] = {
        {kOverlay + Container("highlight-method=\"Border\""), "C: highlight-method unknown: Border"},
        {kOverlay + Container("label-highlight-method=\"blink\""), "C: highlight-method unknown: blink"},
        {Container(), "highlightcontainer: can't find component \"Highlight Overlay\""},
        {"<test-button title=\"Highlight Overlay\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>" + Container(),
         "highlightcontainer: component \"Highlight Overlay\" doesn't have the right type."},
        {"<highlight_overlay title=\"Tips\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>", "highlight_overlay: must be named Highlight Overlay"},
        {kOverlay + Container("highlight-method=\"border\" comp=\"Missing\""), "HighlightContainer: can't find component 'Missing'"},
        {kOverlay + Container("highlight-method=\"knob\""), "HighlightContainer: comp 'C bg' is not highlightable."},
        {kOverlay + Container(""), "HighlightContainer: comp 'C bg' is not highlightable."},
        {kOverlay + "<highlightcontainer title=\"C\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"><multiple_params param=\"1\" title=\"highlight-on\"/>"
                    "</highlightcontainer>",
         "C: Missing required parameter 1."},
    };
    for (const Row& row : rows)
    {
        HighlightView view;
        const auto built = view.Build(row.components);
        // Stops at the first row that builds after all, naming its XML, since there would be no
        // error text to search.
        ASSERT_TRUE(built.Failed()) << row.components;
        EXPECT_NE(built.mError.find(row.error), std::string::npos) << built.mError;
    }
}

TEST(HighlightOverlayTest, TheOverlayDimsAllButTheShownTipsAndLeds)
{
    HighlightView view;
    // The overlay comes first in the XML but refers to "Led", which is built after it, so names
    // are looked up once the components exist.
    const auto built = view.Build(
        "<highlight_overlay title=\"Highlight Overlay\" leds=\"Led\" x=\"0\" y=\"0\" w=\"400\" h=\"300\" bg-color=\"FF000080\"/>"
        + Container() + "<test-button title=\"Led\" x=\"300\" y=\"10\" w=\"20\" h=\"20\"/>");
    ASSERT_FALSE(built.Failed()) << built.mError;
    // JUCE components start out invisible, and the overlay takes visibility into account, as the
    // hidden container at the end of this test shows.
    view.mRoot.setVisible(true);
    auto& overlay = view.Find<HighlightOverlay>("Highlight Overlay");
    auto& container = view.Find<HighlightContainer>("C");
    ASSERT_EQ(overlay.GetContainers(), (std::vector<HighlightContainer*> {&container}));
    auto dimmed = overlay.GetDimmedArea();
    EXPECT_TRUE(dimmed.containsRectangle({100, 100, 80, 60})) << "no tip: the container is dimmed";
    EXPECT_FALSE(dimmed.intersectsRectangle(juce::Rectangle<int>(300, 10, 20, 20))) << "the led stays clear";
    // Hover, on and edit are all 0 here, so having a tip is enough to cut the container out of the
    // dimmed area.
    view.SetTip(0.0f, 1.0f);
    dimmed = overlay.GetDimmedArea();
    EXPECT_FALSE(dimmed.intersectsRectangle(juce::Rectangle<int>(100, 100, 80, 60)));
    // The strip to the left of the container, over the full height: the hole is no larger than the
    // container needs.
    EXPECT_TRUE(dimmed.containsRectangle({0, 0, 100, 300}));
    // Drawn at scale 1, so pixel positions equal overlay positions. (50, 50) is in the dimmed part
    // and shows bg-color; (140, 130) is the middle of the container and must stay fully
    // transparent.
    const juce::Image picture = overlay.createComponentSnapshot(overlay.getLocalBounds(), false, 1.0f);
    EXPECT_EQ(picture.getPixelAt(50, 50), juce::Colour(0xFF000080));
    EXPECT_EQ(picture.getPixelAt(140, 130).getAlpha(), 0);
    container.setVisible(false);
    EXPECT_TRUE(overlay.GetDimmedArea().containsRectangle({100, 100, 80, 60})) << "a hidden tip is dimmed";
}

TEST(HighlightOverlayTest, WithoutTipsTheWholeAreaIsDimmed)
{
    HighlightView view;
    ASSERT_FALSE(view.Build(kOverlay + Container()).Failed());
    view.mRoot.setVisible(true);
    auto& overlay = view.Find<HighlightOverlay>("Highlight Overlay");
    const auto dimmed = overlay.GetDimmedArea();
    // A single rectangle means that no hole was cut: a container without a tip is dimmed along
    // with the rest.
    EXPECT_EQ(dimmed.getNumRectangles(), 1);
    EXPECT_EQ(dimmed.getBounds(), overlay.getLocalBounds());
    overlay.OpenComponent();
    EXPECT_TRUE(overlay.isVisible() && overlay.isAlwaysOnTop());
    overlay.CloseComponent();
    // The "or" makes the check fail if just one of the two is left on, so closing has to undo
    // both.
    EXPECT_FALSE(overlay.isVisible() || overlay.isAlwaysOnTop());
}

// Replaces the real popup menu with a runner that notes the items and answers at once with
// mChoice. ShowMenu has therefore finished, with its effects in the model, by the time it returns.
class HighlightMenuTest : public ::testing::Test
{
protected:
    HighlightMenuTest()
    {
        Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner::SetRunner([this](juce::PopupMenu menu, const juce::PopupMenu::Options&,
                                                                    std::function<void(int)> done) {
            // Walks the top level of the menu only. A ticked item gets " *" appended so that text
            // and tick can be compared as one string.
            for (juce::PopupMenu::MenuItemIterator item(menu); item.next();)
                mItems.push_back(item.getItem().text.toStdString() + (item.getItem().isTicked ? " *" : ""));
            done(mChoice);
        });
    }
    // The runner holds this fixture's address, so it must be taken out before the fixture is gone.
    // The destructor body runs before the members are destroyed, so mView still exists then.
    ~HighlightMenuTest() override { Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner::SetRunner(nullptr); }

    HighlightMenu& Build()
    {
        // The menu needs both the popup and the button named in its "button" attribute; without
        // either, the build fails.
        const auto built = mView.Build(kPopup + "<test-button title=\"Tips\" x=\"0\" y=\"0\" w=\"30\" h=\"30\"/>"
                                       + "<highlightmenu title=\"M\" button=\"Tips\" x=\"40\" y=\"0\" w=\"30\" h=\"30\">" + kRoles
                                       + "</highlightmenu>");
        EXPECT_FALSE(built.Failed()) << built.mError;
        return mView.Find<HighlightMenu>("M");
    }

    HighlightView mView;
    std::vector<std::string> mItems;
    // 0 is what JUCE reports for a menu closed without a choice.
    int mChoice = 0;
};

TEST_F(HighlightMenuTest, MenuChoicesSetShowAndEdit)
{
    struct Row
    {
        float on;
        float edit;
        int choice;
        float onAfter;
        float editAfter;
    };
    // Show Tips flips "on". Edit Tips flips "edit", and switching it on also switches "on" on, as
    // tips that are hidden could not be edited: (0, 0) becomes (1, 1). Switching "edit" off leaves
    // "on" alone, so (0, 1) becomes (0, 0). A menu closed without a choice changes nothing.
    const Row rows[] = {
        {0, 0, HighlightMenu::kShowTips, 1, 0}, {1, 0, HighlightMenu::kShowTips, 0, 0},
        {0, 0, HighlightMenu::kEditTips, 1, 1}, {1, 1, HighlightMenu::kEditTips, 1, 0},
        {0, 1, HighlightMenu::kEditTips, 0, 0}, {1, 1, 0, 1, 1},
    };
    HighlightMenu& menu = Build();
    for (const Row& row : rows)
    {
        // Both values are written for each row, because the rows share one menu and would
        // otherwise start from the result of the row before.
        mView.Set(kOn, row.on);
        mView.Set(kEdit, row.edit);
        mChoice = row.choice;
        mItems.clear();
        menu.ShowMenu();
        EXPECT_FLOAT_EQ(mView.mModel.mParameters[kOn].mValue, row.onAfter) << row.choice;
        EXPECT_FLOAT_EQ(mView.mModel.mParameters[kEdit].mValue, row.editAfter) << row.choice;
    }
    mView.Set(kOn, 1.0f);
    mView.Set(kEdit, 0.0f);
    mItems.clear();
    mChoice = 0;
    menu.ShowMenu();
    // The empty string is the separator. The tick on Show Tips comes from "on" being 1, and Edit
    // Tips has none because "edit" is 0.
    EXPECT_EQ(mItems, (std::vector<std::string> {"Sound Design Tips", "Show Tips *", "(Advanced) Edit Tips", "", "Remove All"}));
}

// Choosing Remove All only opens the popup; the signal waits for the first button.
TEST_F(HighlightMenuTest, RemoveAllAsksFirst)
{
    HighlightMenu& menu = Build();
    SignalRecorder recorder(menu, {"RemoveAll"});
    mChoice = HighlightMenu::kRemoveAll;
    menu.ShowMenu();
    auto& popup = mView.Find<MessagePopup>("MessagePopup");
    EXPECT_EQ(popup.mTitle->GetText(), "Remove Tips");
    EXPECT_EQ(popup.mMessage->GetText(), "Are you sure you want to remove all Sound Design Tips from this preset ?");
    EXPECT_TRUE(recorder.Take().empty());
    popup.OnClicked(popup.mButtons.at(1).mButton);
    EXPECT_TRUE(recorder.Take().empty()) << "Cancel removes nothing";
    // The cancelled question is over, so the menu has to ask again. The single signal at the end
    // shows that the first question left no answer waiting.
    menu.ShowMenu();
    popup.OnClicked(popup.mButtons.at(0).mButton);
    EXPECT_EQ(recorder.Take(), (std::vector<std::string> {"RemoveAll()"}));
}

// The popup outlives the menu that opened it, so its answer may arrive when the menu is already
// deleted. The popup must then still close, without calling into the menu.
TEST_F(HighlightMenuTest, AnOkAfterTheMenuIsGoneRemovesNothing)
{
    HighlightMenu& menu = Build();
    mChoice = HighlightMenu::kRemoveAll;
    menu.ShowMenu();
    auto& popup = mView.Find<MessagePopup>("MessagePopup");
    ASSERT_TRUE(popup.isVisible());
    // The menu goes with its page while the shared popup stays open; the answer reaches no freed menu.
    dynamic_cast<SmartComponent&>(*menu.getParentComponent()).DeleteChild(&menu);
    // From here on "menu" refers to a deleted object and must not be used. The popup belongs to
    // the view and is still valid.
    popup.OnClicked(popup.mButtons.at(0).mButton);
    EXPECT_FALSE(popup.isVisible());
}

// The menu listens to the button named in its XML and turns entering and leaving it into 1 and 0
// in the hover parameter, which containers bound to that parameter follow.
TEST_F(HighlightMenuTest, HoveringTheFollowedButtonShowsTheTips)
{
    HighlightMenu& menu = Build();
    auto& tips = mView.Find<SmartComponent>("Tips");
    EXPECT_EQ(menu.GetFollowed(), &tips);
    menu.onSmartComponentMouseEnter(&tips, MouseAt(tips, 5, 5));
    EXPECT_FLOAT_EQ(mView.mModel.mParameters[kHover].mValue, 1.0f);
    menu.onSmartComponentMouseExit(&tips, MouseAt(tips, 5, 5));
    EXPECT_FLOAT_EQ(mView.mModel.mParameters[kHover].mValue, 0.0f);
    mView.Set(kOn, 1.0f);
    menu.onSmartComponentClicked(&tips, MouseAt(tips, 5, 5));
    // The exit above had set hover back to 0, so this 1 comes from the click.
    EXPECT_FLOAT_EQ(mView.mModel.mParameters[kHover].mValue, 1.0f);
}

TEST(HighlightMenuErrors, TheMenuNeedsItsButtonAndThePopup)
{
    struct Row
    {
        std::string components;
        const char* error;
    };
    // The rows also show the order of the checks. The first has neither button nor popup and names
    // the button; the last has neither as well as missing roles, and names the roles.
    const Row rows[] = {
        {"<highlightmenu title=\"M\" x=\"0\" y=\"0\" w=\"30\" h=\"30\">" + kRoles + "</highlightmenu>", "button"},
        {"<highlightmenu title=\"M\" button=\"Nope\" x=\"0\" y=\"0\" w=\"30\" h=\"30\">" + kRoles + "</highlightmenu>" + kPopup,
         "Nope"},
        {"<test-button title=\"Tips\" x=\"0\" y=\"0\" w=\"30\" h=\"30\"/><highlightmenu title=\"M\" button=\"Tips\" x=\"0\" y=\"0\" w=\"30\" h=\"30\">"
             + kRoles + "</highlightmenu>",
         "MessagePopup"},
        {"<highlightmenu title=\"M\" button=\"Tips\" x=\"0\" y=\"0\" w=\"30\" h=\"30\"><multiple_params param=\"1\" title=\"highlight-on\"/></highlightmenu>",
         "M: Missing required parameter 1."},
    };
    for (const Row& row : rows)
    {
        HighlightView view;
        const auto built = view.Build(row.components);
        ASSERT_TRUE(built.Failed()) << row.components;
        // Searched for as part of the message, so a short word such as "button" is enough and the
        // rest of the wording may change.
        EXPECT_NE(built.mError.find(row.error), std::string::npos) << built.mError;
    }
}

} // namespace
