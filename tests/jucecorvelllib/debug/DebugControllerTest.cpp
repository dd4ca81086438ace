/*
 * Drives the debug tool with made-up mouse events passed straight to its click handler, then reads
 * back the selection, the editor rows, the repaint flag and the number of rebuilds. An Alt click
 * selects a widget and fills both editors, while a click on one of the tool's own buttons acts on
 * the view it was given. Clearing by a second Alt click and rebuilding both wait for a timer, so
 * the tests run the message loop before they check those effects. The last two tests use an editor
 * without the controller, one of them with the shared parameter descriptors.
 */
#include "tests/jucecorvelllib/debug/DebugToolTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RunMessages.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/Preset/BasicParametersDescriptors.h"
#include "jucecorvelllib/src/debug/DebugController.h"
#include "jucecorvelllib/src/debug/SmartComponentMover.h"
#include "jucecorvelllib/src/debug/SmartComponentParamEditor.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <gtest/gtest.h>

#include <memory>

namespace KeystrandTest
{
namespace
{
using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::Debug;
using DeclarativeUI::SmartComponent;

// The placeholder keeps a row that does not exist apart from a row whose text is empty, which
// several tests expect.
std::string RowText(const DebugComponentEditor& editor, const std::string& row)
{
    const ComponentAttributeEditor* found = editor.FindComponent(row);
    return found != nullptr ? found->GetFieldText() : "<no row>";
}

// Calls the handler directly, so neither listener registration nor hit testing is involved, and
// the widget's own mouse handling does not run.
void Click(DebugController& controller, SmartComponent& widget, juce::ModifierKeys mods)
{
    controller.onSmartComponentClicked(&widget, DebugMouse(widget, mods));
}

/** The tool starts timers and desktop listeners: JUCE must be up and go down with each test. */
class DebugControllerTest : public ::testing::Test
{
    // A fixture member outlives the locals of the test body, so controllers and widgets are
    // destroyed while JUCE is still running.
    juce::ScopedJuceInitialiser_GUI mJuce;
};

TEST_F(DebugControllerTest, TheToolLaysOutItsEditorsAndButtons)
{
    DebugController controller(nullptr, false);
    controller.setSize(500, 500);
    controller.UpdateChildrenBounds();
    // The parts are stacked: the mover ends at 250, the parameter editor takes 187 more, and the
    // buttons start at 250 + 187 = 437. Each button is 140 wide with a gap of 10, hence the x
    // positions 30, 180 and 330.
    EXPECT_EQ(controller.GetMover().getBounds(), juce::Rectangle<int>(0, 0, 500, 250));
    EXPECT_EQ(controller.GetParamEditor().getBounds(), juce::Rectangle<int>(0, 250, 500, 187));
    struct Row
    {
        const char* mName;
        const char* mText;
        int mX;
        bool mToggles;
    };
    for (const Row& row : { Row { "Rebuild_Button", "Rebuild", 30, false }, Row { "Debug Repaint", "Show Repaint Zones", 180, true },
                            Row { "Widget Editor", "Widget Editor", 330, false } })
    {
        Button* button = controller.FindDebugButton(row.mName);
        ASSERT_NE(button, nullptr) << row.mName;
        EXPECT_EQ(button->getBounds(), juce::Rectangle<int>(row.mX, 437, 140, 35)) << row.mName;
        EXPECT_EQ(button->GetText(), row.mText);
        EXPECT_FLOAT_EQ(button->GetTextPart().GetFontSize(), 12.0f) << row.mName;
        EXPECT_EQ(button->IsLatching(), row.mToggles) << row.mName;
        EXPECT_EQ(button->GetActiveBackgroundColour(), juce::Colour(0xFF00BCFA));
        EXPECT_EQ(button->getParentComponent(), &controller);
    }
    EXPECT_EQ(controller.getName(), "Debug Tool");
    EXPECT_EQ(controller.GetMover().getName(), "Component Mover");
    EXPECT_EQ(controller.GetParamEditor().getName(), "Component Param Editor");
}

TEST_F(DebugControllerTest, AltClicksSelectAndClearWidgets)
{
    // Declared before the controller and so destroyed after it: the widgets stay alive as long as
    // the tool can refer to them.
    DebugTree tree;
    DebugController controller(nullptr, false);

    Click(controller, tree.mA, {});
    EXPECT_EQ(controller.GetSelected(), nullptr) << "a click without Alt selects nothing";

    Click(controller, tree.mA, kAlt);
    EXPECT_EQ(controller.GetSelected(), &tree.mA);
    EXPECT_TRUE(tree.mA.mDebugSelected);
    EXPECT_TRUE(tree.mA.mHighlighted);
    EXPECT_EQ(RowText(controller.GetMover(), "title"), "a");
    EXPECT_EQ(RowText(controller.GetMover(), "x"), "10");
    EXPECT_EQ(controller.GetParamEditor().GetComponent(), &tree.mA);

    Click(controller, tree.mB, {});
    EXPECT_EQ(controller.GetSelected(), &tree.mA) << "a plain click leaves the selection";

    // Selecting another widget takes effect at once and drops the marks of the old one; only
    // clearing is delayed.
    Click(controller, tree.mB, kAlt);
    EXPECT_EQ(controller.GetSelected(), &tree.mB);
    EXPECT_FALSE(tree.mA.mDebugSelected);
    EXPECT_FALSE(tree.mA.mHighlighted);
    EXPECT_TRUE(tree.mB.mHighlighted);
    EXPECT_EQ(RowText(controller.GetMover(), "x"), "40");

    // The selected one again, twice within the delay: cleared once, after the delay.
    Click(controller, tree.mB, kAlt);
    Click(controller, tree.mB, kAlt);
    EXPECT_EQ(controller.GetSelected(), &tree.mB);
    // The timer fires only while messages are handled, so the wait has to run the loop rather than
    // sleep.
    RunMessagesFor(80);
    EXPECT_EQ(controller.GetSelected(), nullptr);
    EXPECT_FALSE(tree.mB.mDebugSelected);
    EXPECT_FALSE(tree.mB.mHighlighted);
    EXPECT_EQ(controller.GetMover().GetComponent(), nullptr);
    EXPECT_EQ(RowText(controller.GetMover(), "title"), "");
    // A JUCE timer repeats until it is stopped, so this shows that the clear happens once and
    // leaves nothing pending.
    EXPECT_FALSE(controller.isTimerRunning());
}

TEST_F(DebugControllerTest, ASelectedWidgetThatGoesLeavesNothingBehind)
{
    DebugController controller(nullptr, false);
    auto parent = std::make_unique<SmartComponent>("parent");
    auto widget = std::make_unique<SmartComponent>("w");
    parent->addAndMakeVisible(*widget);
    widget->AddListener(&controller);
    Click(controller, *widget, kAlt);
    ASSERT_EQ(controller.GetSelected(), widget.get());
    // The widget is destroyed while selected and still a child of its parent. The controller and
    // both editors must let go of it without being told by the test.
    widget.reset();
    EXPECT_EQ(controller.GetSelected(), nullptr);
    EXPECT_EQ(controller.GetMover().GetComponent(), nullptr);
    EXPECT_EQ(controller.GetParamEditor().GetComponent(), nullptr);
    EXPECT_EQ(RowText(controller.GetMover(), "title"), "");
    // Clearing once more, with no selection left, must not reach for the destroyed widget.
    controller.ClearSelection();
}

// A root view and a view that count rebuilds.
class CountingView : public DeclarativeUI::BaseView
{
public:
    explicit CountingView(DeclarativeUI::ViewComp* root) : BaseView(nullptr, root, true) {}
    // Replaces the real rebuild by a count, so the test needs no layout to build.
    bool RebuildGUI() override
    {
        ++mRebuilds;
        return true;
    }
    int mRebuilds = 0;
};

TEST_F(DebugControllerTest, TheButtonsRebuildTheViewAndSwitchRepaintZones)
{
    DeclarativeUI::ViewComp root("Root");
    CountingView view(&root);
    int willRebuild = 0;
    // Counts the announcement separately from the rebuild, since the two come at different times.
    root.mGuiWillRebuild.connect([&willRebuild] { ++willRebuild; });
    DebugController controller(nullptr, false);
    Button& rebuild = *controller.FindDebugButton("Rebuild_Button");
    Button& repaint = *controller.FindDebugButton("Debug Repaint");

    // Without a view neither button acts.
    Click(controller, rebuild, {});
    // Set by hand because Click bypasses the button's own toggling.
    repaint.SetToggleState(true);
    Click(controller, repaint, {});
    EXPECT_FALSE(root.GetRepaintFlash());
    // Long enough for a rebuild timer to have fired, so the zero counts below mean that none was
    // started.
    RunMessagesFor(250);
    EXPECT_EQ(view.mRebuilds, 0);
    EXPECT_EQ(willRebuild, 0);

    controller.SetViewToRebuild(&view);
    // The toggle is still on from before. The flash follows the button's state and does not flip
    // with each click.
    Click(controller, repaint, {});
    EXPECT_TRUE(root.GetRepaintFlash());
    repaint.SetToggleState(false);
    Click(controller, repaint, {});
    EXPECT_FALSE(root.GetRepaintFlash());

    Click(controller, rebuild, {});
    // The announcement comes during the click, the rebuild only once the timer fires.
    EXPECT_EQ(willRebuild, 1);
    EXPECT_EQ(view.mRebuilds, 0) << "the rebuild waits for its timer";
    RunMessagesFor(300);
    EXPECT_EQ(view.mRebuilds, 1);
    EXPECT_EQ(controller.GetSelected(), nullptr) << "the tool's own buttons are never selected";
}

// A widget bound to one basic parameter.
class BoundWidget : public SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    // The bases are built with an empty parameter list, and the id is bound in the constructor
    // body, when both bases are complete.
    BoundWidget(DeclarativeUI::IParameterControllerGenerator* generator, std::int32_t paramId)
        : SmartComponent("bound"), IViewControlled(generator, std::vector<std::int32_t> {}, this)
    {
        Init({ paramId });
    }
    void UpdateViewFromModel(std::int32_t) override {}
};

TEST_F(DebugControllerTest, TheParamEditorShowsTheBoundParameterAndKeepsTheFirstDisplayName)
{
    auto* descriptors = BasicParametersDescriptors::GetInstance();
    // The descriptors are a single shared instance, so they are emptied here and again at the end
    // to keep tests from affecting each other.
    descriptors->Clear();
    BasicParameterDescriptor gain;
    gain.mName = "Gain";
    gain.mValue = 0.5f;
    // The id must match the one BoundWidget is given below, or the editor would have no parameter
    // to show.
    descriptors->SetDescriptor(3, gain);
    SmartComponent root("root");
    DeclarativeUI::BasicUIBuilder builder(&root);
    BoundWidget bound(&builder, 3);
    SmartComponent plain("plain");
    SmartComponentParamEditor editor;

    editor.SetComponent(&bound);
    EXPECT_EQ(RowText(editor, "param"), "Gain");
    EXPECT_EQ(RowText(editor, "val"), "0.5000");
    EXPECT_EQ(RowText(editor, "display_name"), "Gain");

    ComponentAttributeEditor& name = *editor.FindComponent("display_name");
    // The false suppresses the text change message, so the handlers called by hand are what
    // commits the text: Return for "Level", then loss of focus for "Loudness".
    name.GetEditor().setText("Level", false);
    editor.textEditorReturnKeyPressed(name.GetEditor());
    name.GetEditor().setText("Loudness", false);
    editor.textEditorFocusLost(name.GetEditor());
    // Refills the rows from the selection, which shows the name that was kept rather than the text
    // last typed.
    editor.UpdateFromSelection();
    EXPECT_EQ(RowText(editor, "display_name"), "Level") << "the first display name stays";

    editor.SetComponent(&plain);
    for (const char* row : { "param", "val", "display_name" })
        EXPECT_EQ(RowText(editor, row), "") << row;
    EXPECT_EQ(editor.GetCurrentParamName(), "Gain") << "an unbound widget leaves the current name";

    editor.setSize(400, 200);
    editor.UpdateChildrenBounds();
    // Rows are 40 high without gaps, at y 0, 40, 80 and so on; they start at x 50 and take the
    // remaining 350 of the 400 width.
    int y = 0;
    for (const auto& row : editor.GetRows())
    {
        EXPECT_EQ(row->getBounds(), juce::Rectangle<int>(50, y, 350, 40));
        y += 40;
    }
    editor.SetComponent(nullptr);
    descriptors->Clear();
}

TEST_F(DebugControllerTest, ExpressionTextsGiveTruncatedIntegersOrTheError)
{
    SmartComponentMover mover;
    struct Case
    {
        const char* mText;
        int mValue;
        bool mThrows;
    };
    // Fractions are cut towards zero, so "-7.9" gives -7 and not -8, and an empty text counts as
    // 0. "1e30", which no int could hold, ends in the same error as a malformed text.
    for (const Case& c : { Case { "", 0, false }, Case { "10*2", 20, false }, Case { "7.9", 7, false },
                           Case { "-7.9", -7, false }, Case { "(1+2)*3", 9, false }, Case { "3+", 0, true },
                           Case { "abc", 0, true }, Case { "1e30", 0, true } })
    {
        mover.FindComponent("x")->GetEditor().setText(c.mText, false);
        if (c.mThrows)
        {
            // Caught by hand because the message is checked too, not just the type.
            try
            {
                EvaluateExpressionText(mover, "x");
                ADD_FAILURE() << c.mText << " evaluated";
            }
            catch (const Corvell::CException& error)
            {
                EXPECT_NE(std::string(error.what()).find("Unknown character or missing operator"), std::string::npos)
                    << error.what();
            }
        }
        else
            EXPECT_EQ(EvaluateExpressionText(mover, "x"), c.mValue) << c.mText;
    }
    // A missing row reads as 0 like an empty one and does not throw.
    EXPECT_EQ(EvaluateExpressionText(mover, "no such row"), 0);
}

} // namespace
} // namespace KeystrandTest
