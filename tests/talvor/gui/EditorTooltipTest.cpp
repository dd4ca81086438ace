// The product's editor tells what is under the mouse: hovering a knob or the list shows, after
// the control's delay, a popup beside it with the parameter's name and value text, and the
// editor's message manager writes nothing to the host while it does.

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/talvor/gui/OpenEditorTest.h"

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/MessageManagerControlled.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::MessageManagerControlled;
using Corvell::JuceCorvellLib::DeclarativeUI::IViewControlled;
using Corvell::JuceCorvellLib::DeclarativeUI::ParamInfoRecord;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;

/** The mouse over the middle of `component`. */
juce::MouseEvent HoverAt(juce::Component& component)
{
    const juce::Point<float> at = component.getLocalBounds().getCentre().toFloat();
    return MouseAt(component, at.x, at.y);
}

using EditorTooltipTest = OpenEditorTest;

TEST_F(EditorTooltipTest, HoveringAControlShowsItsNameAndValueAfterItsDelay)
{
    struct Row
    {
        const char* mControl;
        const char* mName;
    };
    const Row rows[] = { { "Volume Knob", "Volume" }, { "Release Knob", "Release" }, { "Waveform Combobox", "Waveform" } };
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
            EXPECT_TRUE(popup.IsPending()) << "the popup waits for the control's delay";
            EXPECT_FALSE(popup.isVisible());
            popup.ShowNow(); // the delay's end, without waiting for it
            ASSERT_TRUE(popup.isVisible());
            std::vector<ParamInfoRecord> records;
            view->GetParamInfo(records);
            ASSERT_FALSE(records.empty());
            EXPECT_EQ(records.front().mTitle, row.mName);
            EXPECT_FALSE(records.front().mText.empty());
            EXPECT_EQ(popup.GetTooltipText(), std::string(row.mName) + ": " + records.front().mText);
            EXPECT_GT(popup.getX(), control->getScreenX() - popup.getParentComponent()->getScreenX())
                << "beside the control";
            messages->RefreshShownParam();
            EXPECT_TRUE(Gestures().empty()) << "hovering writes nothing to the host";
            control->mouseExit(HoverAt(*control));
            EXPECT_FALSE(popup.isVisible());
        }
    });
}

} // namespace
