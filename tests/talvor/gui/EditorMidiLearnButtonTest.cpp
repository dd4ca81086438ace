// The MIDI learn button of the product's editor: a click switches the shell's learn mode on,
// a second click switches it off, and a mode switched elsewhere shows on the button.

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/talvor/gui/OpenEditorTest.h"

#include "jucecorvelllib/src/widgets/buttons/ButtonControlled.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::ButtonControlled;

// Checks the learn button against the controller's learn mode in both directions: clicks are sent
// to the button and read back from the controller, and the mode is set on the controller and read
// back from the button. Component access goes through RunOnMessageThread, and WaitForMessageThread
// follows a change before its effect is checked. The tests first assert that the button exists,
// because later steps dereference it.
class EditorMidiLearnButtonTest : public OpenEditorTest
{
protected:
    ButtonControlled* LearnButton() const
    {
        // Looked up again at each use; null when the editor has no such component or it is of
        // another type.
        return dynamic_cast<ButtonControlled*>(mController->GetOpenEditorComponent("MIDI Learn Button"));
    }

    /** The button's drawn colour near its corner, away from its text. */
    juce::Colour CornerColour() const
    {
        return RunOnMessageThread([this] {
            ButtonControlled* button = LearnButton();
            const juce::Image image = button->createComponentSnapshot(button->getLocalBounds(), true, 1.0f);
            return image.getPixelAt(3, 3);
        });
    }

    /** A left click in the middle of the button, on the message thread. */
    void ClickLearnButton()
    {
        RunOnMessageThread([this] {
            ButtonControlled* button = LearnButton();
            ASSERT_NE(button, nullptr);
            const float x = static_cast<float>(button->getWidth()) / 2.0f;
            const float y = static_cast<float>(button->getHeight()) / 2.0f;
            // One event serves as press and release, so the pointer doesn't move in between and
            // the gesture is a click, not a drag.
            const juce::MouseEvent press = MouseAt(*button, x, y);
            button->mouseDown(press);
            button->mouseUp(press);
        });
        WaitForMessageThread();
    }
};

TEST_F(EditorMidiLearnButtonTest, AClickSwitchesLearnModeOnAndTheNextOff)
{
    ASSERT_TRUE(RunOnMessageThread([this] { return LearnButton() != nullptr; })) << "no MIDI learn button";
    ASSERT_FALSE(mController->IsMidiLearnActive());
    RunOnMessageThread([this] { EXPECT_FALSE(LearnButton()->GetToggleState()); });

    ClickLearnButton();
    EXPECT_TRUE(mController->IsMidiLearnActive());
    RunOnMessageThread([this] { EXPECT_TRUE(LearnButton()->GetToggleState()); });

    ClickLearnButton();
    EXPECT_FALSE(mController->IsMidiLearnActive());
    RunOnMessageThread([this] { EXPECT_FALSE(LearnButton()->GetToggleState()); });
}

TEST_F(EditorMidiLearnButtonTest, LearnModeSwitchedElsewhereShowsOnTheButton)
{
    ASSERT_TRUE(RunOnMessageThread([this] { return LearnButton() != nullptr; })) << "no MIDI learn button";
    // No click here: the mode changes on the controller alone, so the toggle state can only follow
    // if the button picks the change up.
    RunOnMessageThread([this] { mController->SetMidiLearnMode(true); });
    WaitForMessageThread();
    RunOnMessageThread([this] { EXPECT_TRUE(LearnButton()->GetToggleState()); });
    RunOnMessageThread([this] { mController->SetMidiLearnMode(false); });
    WaitForMessageThread();
    RunOnMessageThread([this] { EXPECT_FALSE(LearnButton()->GetToggleState()); });
}

TEST_F(EditorMidiLearnButtonTest, LearnModeLightsTheButton)
{
    ASSERT_TRUE(RunOnMessageThread([this] { return LearnButton() != nullptr; })) << "no MIDI learn button";
    // The resting colour is checked before and after, so a button that stays lit once learn mode
    // ends fails as well.
    EXPECT_EQ(CornerColour(), juce::Colour(0xFF25303E));
    ClickLearnButton();
    EXPECT_EQ(CornerColour(), juce::Colour(0xFF8A5A1C));
    ClickLearnButton();
    EXPECT_EQ(CornerColour(), juce::Colour(0xFF25303E));
}

} // namespace
