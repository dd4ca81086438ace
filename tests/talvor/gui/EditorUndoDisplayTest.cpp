// The Undo and Redo buttons of the product's editor follow the controller's history: turning a
// knob enables Undo, whose tooltip names the step, and clicking it puts the value back.

#include "tests/talvor/gui/EditorMouse.h"
#include "tests/talvor/gui/OpenEditorTest.h"

#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/tools/UndoSystemDisplay.h"
#include "jucecorvelllib/src/widgets/sliders/views/SoftKnob.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::Button;
using Corvell::JuceCorvellLib::SoftKnob;
using Corvell::JuceCorvellLib::UndoSystemDisplay;
using Steinberg::Vst::ParamID;

// Drives the history display of an open editor and compares its buttons with the controller's undo
// history. The tests reach the display by its component name and work on it on the message thread,
// waiting for that thread after input so that the buttons and the parameter have caught up. Two of
// them replace the undo clock with a fixed later time so that their change is recorded, and hand
// the clock back afterwards. The last one records nothing and looks at how the disabled buttons
// are drawn at several editor sizes.
class EditorUndoDisplayTest : public OpenEditorTest
{
protected:
    UndoSystemDisplay* Display() const
    {
        return dynamic_cast<UndoSystemDisplay*>(mController->GetOpenEditorComponent("Undo History"));
    }
};

TEST_F(EditorUndoDisplayTest, TurningAKnobEnablesUndoAndAClickPutsTheValueBack)
{
    const ParamID volume = mInstance->FindParam(u"Volume");
    // ParamID is unsigned, so the cast turns -1 into its largest value, which stands for a name
    // that was not found.
    ASSERT_NE(volume, static_cast<ParamID>(-1));
    // The middle of the range leaves the knob room to move and is the value Undo has to bring
    // back. This write must not become a step itself: Undo is expected to be disabled right after
    // it.
    mInstance->mController->setParamNormalized(volume, 0.5);
    WaitForMessageThread();

    const bool found = RunOnMessageThread([this] {
        UndoSystemDisplay* display = Display();
        if (display == nullptr || display->GetUndoButton() == nullptr || display->GetRedoButton() == nullptr)
            return false;
        EXPECT_FALSE(display->GetUndoButton()->isEnabled()) << "a fresh history has nothing to undo";
        EXPECT_EQ(display->GetUndoButton()->mTooltip, "Undo");
        EXPECT_FALSE(display->GetRedoButton()->isEnabled());
        // Well past the quiet seconds of a fresh history, so that the drag is its own step.
        const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch()).count()
            + 10'000'000'000;
        // The lambda holds its own copy of the time, ten seconds ahead in nanoseconds, because it
        // is called after this scope has ended. It gives the same time at each call, so the clock
        // stands still during the drag.
        mController->SetUndoClock([now] { return now; });
        auto* knob = dynamic_cast<SoftKnob*>(mController->GetOpenEditorComponent("Volume Knob"));
        if (knob == nullptr)
            return false;
        // Y grows downwards, so going from 20 to -5 is a drag of 25 pixels upwards, which raises
        // the value.
        DragOnce(*knob, {20.0f, 20.0f}, {20.0f, -5.0f});
        return true;
    });
    ASSERT_TRUE(found) << "no undo display with its buttons, or no Volume knob";
    WaitForMessageThread();
    const double moved = mInstance->mController->getParamNormalized(volume);
    // A clear move away from 0.5 is needed; otherwise the later check that 0.5 has returned would
    // pass without any undo.
    ASSERT_GT(moved, 0.55);

    RunOnMessageThread([this] {
        Button& undo = *Display()->GetUndoButton();
        EXPECT_TRUE(undo.isEnabled());
        // The expected tooltip is built from the history's own name for the current step, so the
        // test does not depend on its wording. The name must not be empty, or a tooltip with empty
        // quotes would match.
        const std::string step = mController->GetUndoHistory().GetTransactionName(
            mController->GetUndoHistory().GetCurrentState());
        EXPECT_FALSE(step.empty());
        EXPECT_EQ(undo.mTooltip, "Undo \"" + step + "\"");
        const juce::Point<float> at {10.0f, 10.0f};
        // Press and release at the same point make a click rather than a drag.
        undo.mouseDown(LeftButtonAt(undo, at, at));
        undo.mouseUp(LeftButtonAt(undo, at, at));
    });
    WaitForMessageThread();

    RunOnMessageThread([this, volume] {
        EXPECT_NEAR(mInstance->mController->getParamNormalized(volume), 0.5, 1e-6) << "the value returns";
        UndoSystemDisplay* display = Display();
        EXPECT_FALSE(display->GetUndoButton()->isEnabled());
        EXPECT_TRUE(display->GetRedoButton()->isEnabled());
        EXPECT_NE(display->GetRedoButton()->mTooltip.find("Redo \""), std::string::npos);
        // Ends the fixed time set before the drag, once the checks that follow the undo are done.
        mController->SetUndoClock(nullptr);
    });
}

// A step's whole name is in the tooltip, up to the display's default length: a preset's name and
// the parameters a change moved read out in full.
TEST_F(EditorUndoDisplayTest, TheUndoTooltipNamesALongStepWhole)
{
    // 80 characters, as a change of several parameters names them.
    const std::string step = "Attack, Decay, Sustain and Release of the envelope from the preset Drawbar Organ";
    ASSERT_GT(step.size(), 48u);
    // The tooltip adds seven characters to the name, "Undo", a space and two quotes: 80 become 87.
    // Requiring 88 to stay below the limit ensures that the tooltip fits uncut.
    ASSERT_LT(step.size() + 8, static_cast<std::size_t>(UndoSystemDisplay::kDefaultTooltipMaxLength));
    // Each failure comes back as a text of its own, so the comparison at the end reports which
    // stage went wrong.
    const std::string tooltip = RunOnMessageThread([&] {
        UndoSystemDisplay* display = Display();
        if (display == nullptr || display->GetUndoButton() == nullptr)
            return std::string("no undo display");
        // Past the quiet seconds of a fresh history, which records nothing.
        const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch()).count()
            + 10'000'000'000;
        mController->SetUndoClock([now] { return now; });
        // The step changes nothing; its two callbacks just report success, as only its name
        // matters here. The tooltip is read in this same call, so it must be up to date as soon as
        // the step is recorded.
        const bool recorded
            = mController->GetUndoHistory().AddLambdaChange([] { return true; }, [] { return true; }, step);
        mController->SetUndoClock(nullptr);
        return recorded ? display->GetUndoButton()->mTooltip : std::string("the step is not recorded");
    });
    EXPECT_EQ(tooltip, "Undo \"" + step + "\"");
}

TEST_F(EditorUndoDisplayTest, DisabledButtonsDrawOverTheirWholeBoundsAtEverySize)
{
    const struct
    {
        const char* size;
        int width;
    } sizes[] = { { "50%", 400 }, { "125%", 1000 }, { "150%", 1200 } };
    for (const auto& s : sizes)
    {
        SCOPED_TRACE(s.size);
        ASSERT_NO_FATAL_FAILURE(SelectSize(s.size, s.width));
        // The assertions inside return from the lambda only, so a failure at one size still lets
        // the next size run.
        RunOnMessageThread([&] {
            UndoSystemDisplay* display = Display();
            ASSERT_NE(display, nullptr);
            for (Button* button : { display->GetUndoButton(), display->GetRedoButton() })
            {
                ASSERT_NE(button, nullptr);
                ASSERT_FALSE(button->isEnabled()) << "a fresh history has nothing to undo or redo";
                const juce::Rectangle<float> bounds = button->getLocalBounds().toFloat();
                // The button is itself an ADrawable, and its own text part is the measure for the
                // drawable that is current while it is disabled.
                const Corvell::JuceCorvellLib::ADrawable& own = *button;
                EXPECT_EQ(button->GetCurrentDrawable().GetBounds(), bounds) << button->GetText();
                EXPECT_EQ(button->GetCurrentDrawable().GetTextPart().GetBounds(), own.GetTextPart().GetBounds())
                    << button->GetText() << ": the label is laid out as the enabled one's";
                // The background reaches every corner of the button.
                const juce::Image picture = button->createComponentSnapshot(button->getLocalBounds(), true, 1.0f);
                const int w = picture.getWidth();
                const int h = picture.getHeight();
                // The reference pixel lies at half the width, two pixels below the top edge. In a
                // 40 by 20 button that is (20, 2), compared with (3, 17), (37, 17) and (37, 3). A
                // background that kept a smaller size would miss the far corners and give another
                // colour there.
                const juce::Colour inside = picture.getPixelAt(w / 2, 2);
                for (const auto& [x, y] : { std::pair { 3, h - 3 }, std::pair { w - 3, h - 3 },
                                            std::pair { w - 3, 3 } })
                    EXPECT_EQ(picture.getPixelAt(x, y), inside) << button->GetText() << " at " << x << "," << y;
            }
        });
    }
}

} // namespace
