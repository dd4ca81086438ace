// The product's editor tells what is under the mouse: hovering a knob or the list shows, after
// the control's delay, a popup beside it with the parameter's name and value text (in the
// editor's tooltip container), and the
// editor's message manager writes nothing to the host while it does; hovering a control with a
// tooltip text shows that text beside it, the first time too.

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/talvor/gui/EditorMouse.h"
#include "tests/talvor/gui/OpenEditorTest.h"

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/widgets/text/MessageManagerControlled.h"
#include "jucecorvelllib/src/widgets/text/TextTooltipManager.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::MessageManagerControlled;
using Corvell::JuceCorvellLib::TextTooltipManager;
using Corvell::JuceCorvellLib::DeclarativeUI::IViewControlled;
using Corvell::JuceCorvellLib::DeclarativeUI::ParamInfoRecord;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;

/** The text of the label `name` inside `container`. */
std::string LabelText(juce::Component& container, const juce::String& name)
{
    for (juce::Component* child : container.getChildren())
        if (child->getName() == name)
            if (auto* label = dynamic_cast<SmartComponent*>(child))
                return label->GetText();
    return "<no " + name.toStdString() + ">";
}

/** The mouse over the middle of `component`. */
juce::MouseEvent HoverAt(juce::Component& component)
{
    const juce::Point<float> at = component.getLocalBounds().getCentre().toFloat();
    return MouseAt(component, at.x, at.y);
}

class EditorTooltipTest : public OpenEditorTest
{
protected:
    /** The tooltip of `control` shown, as its delay's end and the manager's next refresh show it;
        the popup it shows in. Message thread. */
    juce::Component& ShowTooltip(SmartComponent& control)
    {
        auto* messages = dynamic_cast<MessageManagerControlled*>(mController->GetOpenEditorComponent("Message Manager"));
        TextTooltipManager* tips = mController->GetJucedUIBuilder()->GetShared().mTextTooltipManager;
        control.mouseEnter(HoverAt(control));
        auto& popup = messages->GetPopup();
        popup.StopDelay();
        tips->timerCallback();
        return popup;
    }
};

TEST_F(EditorTooltipTest, HoveringAControlShowsItsNameAndValueAfterItsDelay)
{
    struct Row
    {
        const char* mControl;
        const char* mName;
    };
    const Row rows[] = { { "Volume Knob", "Volume" }, { "Waveform Combobox", "Waveform" } };
    RunOnMessageThread([&] {
        auto* messages = dynamic_cast<MessageManagerControlled*>(mController->GetOpenEditorComponent("Message Manager"));
        ASSERT_NE(messages, nullptr) << "the editor declares its message manager";
        EXPECT_FALSE(messages->AsksTheEngine()) << "bound to no parameter of the host";
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.mControl);
            auto* control = dynamic_cast<SmartComponent*>(mController->GetOpenEditorComponent(row.mControl));
            auto* view = dynamic_cast<IViewControlled*>(control);
            ASSERT_NE(view, nullptr);
            mHandler.mCalls.clear();
            control->mouseEnter(HoverAt(*control));
            auto& popup = messages->GetPopup();
            EXPECT_TRUE(popup.IsDelayRunning()) << "the popup waits for the control's delay";
            messages->RefreshShownParam();
            EXPECT_FALSE(popup.isVisible());
            popup.StopDelay(); // the delay's end, without waiting for it
            messages->RefreshShownParam(); // the next 20 ms refresh opens it
            ASSERT_TRUE(popup.isVisible());
            std::vector<ParamInfoRecord> records;
            view->GetParamInfo(records);
            ASSERT_FALSE(records.empty());
            EXPECT_EQ(records.front().mTitle, row.mName);
            EXPECT_FALSE(records.front().mText.empty());
            SmartComponent* tip = popup.GetContainer();
            ASSERT_NE(tip, nullptr) << "the controls name the editor's tooltip container";
            EXPECT_EQ(tip->getName(), "Param Tip");
            EXPECT_TRUE(tip->isVisible());
            EXPECT_EQ(LabelText(*tip, "Param Tip_param_name"), row.mName);
            EXPECT_EQ(LabelText(*tip, "Param Tip_param_value"), records.front().mText);
            EXPECT_EQ(popup.getBounds().getWidth(), tip->getWidth());
            const juce::Rectangle<int> beside = popup.getParentComponent()->getLocalArea(control, control->getLocalBounds());
            EXPECT_FALSE(popup.getBounds().intersects(beside)) << "beside the control, not over it";
            EXPECT_GE(popup.getX(), beside.getRight()) << "to its right";
            messages->RefreshShownParam();
            EXPECT_TRUE(Gestures().empty()) << "hovering writes nothing to the host";
            control->mouseExit(HoverAt(*control));
            EXPECT_FALSE(popup.isVisible());
        }
    });
}

} // namespace

namespace
{

/** Every component under `root` that carries a tooltip text. */
void CollectTooltipped(juce::Component& root, std::vector<SmartComponent*>& found)
{
    if (auto* smart = dynamic_cast<SmartComponent*>(&root); smart != nullptr && !smart->mTooltip.empty())
        found.push_back(smart);
    for (juce::Component* child : root.getChildren())
        CollectTooltipped(*child, found);
}

TEST_F(EditorTooltipTest, HoveringAControlWithATooltipShowsItsTextAfterItsDelay)
{
    RunOnMessageThread([&] {
        auto* messages = dynamic_cast<MessageManagerControlled*>(mController->GetOpenEditorComponent("Message Manager"));
        ASSERT_NE(messages, nullptr);
        TextTooltipManager* tips = mController->GetJucedUIBuilder()->GetShared().mTextTooltipManager;
        ASSERT_NE(tips, nullptr) << "the editor shows its controls' tooltips";
        std::vector<SmartComponent*> tooltipped;
        CollectTooltipped(*mController->GetRootViewComponent(), tooltipped);
        EXPECT_GE(tooltipped.size(), 16u) << "the tooltips of the editor's file";
        for (SmartComponent* control : tooltipped)
            EXPECT_TRUE(tips->IsComponentAdded(*control)) << control->getName();

        // The buttons of the envelope row and Undo show theirs below them, Browse beside it;
        // Edit says whose presets it edits, a factory preset's being read only.
        const struct
        {
            const char* mControl;
            const char* mText;
            bool mLevel;
        } rows[] = { { "Toolbar_Preset_Lib", "Presets", true }, { "Undo", "Undo", false },
                     { "Envelope Next", "Next envelope", false },
                     { "Preset Info Edit", "Edit the info of your own presets", false } };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.mControl);
            auto* control = dynamic_cast<SmartComponent*>(mController->GetOpenEditorComponent(row.mControl));
            ASSERT_NE(control, nullptr);
            control->mouseEnter(HoverAt(*control));
            auto& popup = messages->GetPopup();
            EXPECT_FALSE(popup.isVisible()) << "not before the delay";
            popup.StopDelay(); // the delay's end, without waiting for it
            tips->timerCallback(); // the manager's next refresh
            ASSERT_TRUE(popup.isVisible()) << "the tooltip shows";
            EXPECT_EQ(popup.GetShownText().rfind(row.mText, 0), 0u) << popup.GetShownText();
            // The first tooltip the editor shows too, before its popup had a parent.
            const juce::Rectangle<int> beside = popup.getParentComponent()->getLocalArea(control, control->getLocalBounds());
            EXPECT_FALSE(popup.getBounds().intersects(beside)) << "beside the control, not over it";
            if (row.mLevel)
            {
                EXPECT_NEAR(popup.getBounds().getCentreY(), beside.getCentreY(), 2)
                    << "level with it: " << popup.getBounds().toString() << " for " << beside.toString();
            }
            control->mouseExit(HoverAt(*control));
            EXPECT_FALSE(popup.isVisible());
        }
    });
}

} // namespace

namespace
{

// The tooltip is drawn at the editor's size: half as large at 50 %, twice at 200 %, and inside
// the editor at each, beside the control at its left edge too. The same text shown again after
// a zoom is laid out for its new height.
TEST_F(EditorTooltipTest, TheTooltipFollowsTheEditorsSizeAndStaysInsideIt)
{
    const struct
    {
        const char* name;
        int width;
    } sizes[] = { { "100%", 800 }, { "50%", 400 }, { "200%", 1600 } };
    std::vector<int> heights;
    std::vector<int> widths;
    for (const auto& size : sizes)
    {
        SCOPED_TRACE(size.name);
        // The root view follows the GUI's size on its next tick: the popup is measured inside it after.
        ASSERT_NO_FATAL_FAILURE(SelectSize(size.name, size.width));
        RunOnMessageThread([&] {
            auto* control = dynamic_cast<SmartComponent*>(mController->GetOpenEditorComponent("Toolbar_Preset_Lib"));
            ASSERT_TRUE(mController->GetOpenEditorComponent("Message Manager") != nullptr && control != nullptr);
            juce::Component& popup = ShowTooltip(*control);
            ASSERT_TRUE(popup.isVisible());
            juce::Component& root = *mController->GetRootViewComponent();
            const juce::Rectangle<int> shown = root.getLocalArea(popup.getParentComponent(), popup.getBounds());
            EXPECT_TRUE(root.getLocalBounds().contains(shown)) << shown.toString() << " in " << root.getLocalBounds().toString();
            heights.push_back(shown.getHeight());
            widths.push_back(shown.getWidth());
            control->mouseExit(HoverAt(*control));
        });
    }
    ASSERT_EQ(heights.size(), 3u);
    EXPECT_NEAR(heights[1], heights[0] / 2.0, 2.0) << "at 50 %";
    EXPECT_NEAR(heights[2], heights[0] * 2.0, 2.0) << "at 200 %";
    ASSERT_EQ(widths.size(), 3u);
    // The text's own width rounds up at each size.
    EXPECT_NEAR(widths[1], widths[0] / 2.0, 3.0) << "at 50 %";
    EXPECT_NEAR(widths[2], widths[0] * 2.0, 4.0) << "at 200 %";
}

} // namespace

namespace
{

// The tooltips of the toolbar's, the envelope row's and Undo and Redo's buttons sit below their
// buttons, under each button's own width (Browse's beside it, below), over none of the row's
// other controls and inside the editor, at every size.
constexpr const char* kBrowse = "Toolbar_Preset_Lib";

TEST_F(EditorTooltipTest, TheButtonRowsTooltipsSitBelowTheirButtonsAndOverNoNeighbour)
{
    const std::vector<std::vector<const char*>> rows {
        { "Toolbar_Preset_Lib", "Toolbar_Preset_Previous", "Toolbar_Preset_Preset", "Toolbar_Preset_Next",
          "Toolbar_Preset_Favorite", "Toolbar_Settings_Button" },
        { "Envelope Previous", "Envelope Name", "Envelope Next" },
        { "Undo", "Redo" },
    };
    for (const char* size : { "50%", "100%", "125%", "150%" })
    {
        SCOPED_TRACE(size);
        ASSERT_NO_FATAL_FAILURE(SelectSize(size));
        RunOnMessageThread([&] {
            ASSERT_NE(mController->GetOpenEditorComponent("Message Manager"), nullptr);
            juce::Component& root = *mController->GetRootViewComponent();
            for (const std::vector<const char*>& row : rows)
                for (const char* name : row)
                {
                    SCOPED_TRACE(name);
                    auto* control = dynamic_cast<SmartComponent*>(mController->GetOpenEditorComponent(name));
                    ASSERT_NE(control, nullptr);
                    juce::Component& popup = ShowTooltip(*control);
                    ASSERT_TRUE(popup.isVisible());
                    const juce::Rectangle<int> shown = root.getLocalArea(popup.getParentComponent(), popup.getBounds());
                    const juce::Rectangle<int> own = root.getLocalArea(control, control->getLocalBounds());
                    if (std::string(name) != kBrowse)
                    {
                        EXPECT_GE(shown.getY(), own.getBottom()) << shown.toString() << " below " << own.toString();
                        EXPECT_LT(shown.getY(), own.getBottom() + own.getHeight()) << "close below it";
                        EXPECT_TRUE(shown.getX() < own.getRight() && shown.getRight() > own.getX())
                            << shown.toString() << " under " << own.toString();
                    }
                    EXPECT_TRUE(root.getLocalBounds().contains(shown)) << shown.toString();
                    for (const char* other : row)
                        if (juce::Component* neighbour = mController->GetOpenEditorComponent(other); neighbour != control)
                        {
                            EXPECT_FALSE(shown.intersects(root.getLocalArea(neighbour, neighbour->getLocalBounds())))
                                << "over " << other;
                        }
                    control->mouseExit(HoverAt(*control));
                }
        });
    }
}

} // namespace

namespace
{

// Browse's tooltip stands beside it, level with it, over the toolbar's empty part before
// Previous, at every size: the browser Browse opens, its search bar first, is left clear.
TEST_F(EditorTooltipTest, BrowsesTooltipStandsBesideItOverTheToolbarsEmptyPart)
{
    RunOnMessageThread([&] { ClickCentre(*mController->GetOpenEditorComponent(kBrowse)); });
    WaitForMessageThread();
    for (const char* size : { "50%", "100%", "125%", "150%" })
    {
        SCOPED_TRACE(size);
        ASSERT_NO_FATAL_FAILURE(SelectSize(size));
        RunOnMessageThread([&] {
            juce::Component& root = *mController->GetRootViewComponent();
            const auto inRoot = [&](const char* title) {
                juce::Component* component = mController->GetOpenEditorComponent(title);
                return component != nullptr ? root.getLocalArea(component, component->getLocalBounds()) : juce::Rectangle<int>();
            };
            ASSERT_TRUE(mController->GetOpenEditorComponent("Preset Browser")->isVisible()) << "Browse opened the browser";
            auto* browse = dynamic_cast<SmartComponent*>(mController->GetOpenEditorComponent(kBrowse));
            ASSERT_NE(browse, nullptr);
            juce::Component& popup = ShowTooltip(*browse);
            ASSERT_TRUE(popup.isVisible());
            const juce::Rectangle<int> shown = root.getLocalArea(popup.getParentComponent(), popup.getBounds());
            const juce::Rectangle<int> own = inRoot(kBrowse);
            EXPECT_GE(shown.getX(), own.getRight()) << shown.toString() << " right of " << own.toString();
            EXPECT_LE(shown.getRight(), inRoot("Toolbar_Preset_Previous").getX()) << shown.toString() << " before Previous";
            EXPECT_NEAR(shown.getCentreY(), own.getCentreY(), 2) << "level with Browse";
            EXPECT_TRUE(inRoot("Preset Toolbar").contains(shown)) << shown.toString() << " on the toolbar";
            EXPECT_FALSE(shown.intersects(inRoot("Preset Browser"))) << shown.toString() << " over the open browser";
            browse->mouseExit(HoverAt(*browse));
        });
    }
}

} // namespace
