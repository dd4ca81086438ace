// The tour of the product's editor: the preset settings menu's "Tutorials" item opens the list of
// tours, a click on the tour starts it in the tutorial window at its first step, Next and Back
// move through the four controls while the overlay dims all but the step's control, and Exit (or
// Next on the last step) ends it.

#include "tests/talvor/gui/EditorMouse.h"
#include "tests/talvor/gui/OpenEditorTest.h"
#include "tests/talvor/gui/QuickTour.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/tutorials/TutoFocusComponent.h"
#include "jucecorvelllib/src/tutorials/TutoListComponent.h"
#include "jucecorvelllib/src/tutorials/TutoTextDisplay.h"
#include "jucecorvelllib/src/tutorials/TutorialAction.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "tests/support/LogCapture.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <boost/signals2/signal.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using namespace Corvell::JuceCorvellLib;
using DeclarativeUI::SmartComponent;

constexpr const char* kTour = kQuickTour;

class EditorTutorialTest : public OpenEditorTest
{
protected:
    void SetUp() override
    {
        // Open before the editor is built: the build's own errors are what this test looks for.
        mLog.Start({ "gui error" });
        ASSERT_NO_FATAL_FAILURE(OpenEditorTest::SetUp());
        mBuildLog = mLog.AllLines();
        mAction = dynamic_cast<TutorialAction*>(mController->GetJucedUIBuilder()->FindAction("Tutorial"));
        ASSERT_NE(mAction, nullptr);
        ASSERT_NE(List(), nullptr);
    }
    void TearDown() override
    {
        OpenEditorTest::TearDown();
        mLog.Stop();
    }

    SmartComponent* Find(const std::string& name) const
    {
        return dynamic_cast<SmartComponent*>(mController->GetOpenEditorComponent(name));
    }
    TutoListComponent* List() const { return dynamic_cast<TutoListComponent*>(Find("Tuto_List")); }
    bool Visible(const std::string& name) const
    {
        return RunOnMessageThread([this, name] {
            SmartComponent* component = Find(name);
            return component != nullptr && component->isVisible();
        });
    }
    std::string Text(const std::string& name) const
    {
        return RunOnMessageThread([this, name] {
            SmartComponent* component = Find(name);
            return component != nullptr ? component->GetText() : std::string("<missing>");
        });
    }

    /** The button of `tutorial` in the list, null when the list does not show it. */
    Button* ListButton(const std::string& tutorial) const { return TourListButton(*mController, tutorial); }

    void Click(const std::string& name)
    {
        RunOnMessageThread([this, name] {
            SmartComponent* component = Find(name);
            ASSERT_NE(component, nullptr) << name;
            ClickCentre(*component);
        });
        WaitForMessageThread();
    }

    /** What the preset settings menu's "Tutorials" item does. */
    void PickTutorialsMenuItem()
    {
        RunOnMessageThread([this] { KeystrandTest::PickTutorialsMenuItem(*mController); });
        WaitForMessageThread();
    }

    /** Starts the tour as a user does: the menu item, the tour's button in the list, then Ok to
        the warning about the preset the instance opened on. */
    void StartTour()
    {
        PickTutorialsMenuItem();
        RunOnMessageThread([this] { ClickTourInList(*mController, kTour); });
        WaitForMessageThread();
        EXPECT_TRUE(RunOnMessageThread([this] { return AnswerTourWarningOk(*mController); }))
            << "the tour warns that it replaces the loaded preset";
        WaitForMessageThread();
    }

    /** The shown step: its texts and the components the overlay focuses. */
    struct Shown
    {
        std::vector<std::string> texts;
        std::vector<std::string> focused;
    };
    Shown ShownStep() const
    {
        return RunOnMessageThread([this] {
            Shown shown;
            if (auto* display = dynamic_cast<TutoTextDisplay*>(Find("Tutorial_TextDisplay")))
                for (const auto& [style, text] : display->texts)
                    shown.texts.push_back(text);
            if (auto* focus = dynamic_cast<TutoFocusComponent*>(Find("Tutorial_Focus")))
                for (SmartComponent* component : focus->focusedComponents)
                    shown.focused.push_back(component->getName().toStdString());
            return shown;
        });
    }

    /** The logged lines about tutorials: the editor's other files have errors of their own. The
        overlay's fallback to the default font, while the fonts are not shipped, is not one. */
    static std::string TutorialLines(const std::string& log)
    {
        std::string found;
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);)
        {
            std::string lower = line;
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
            if (lower.find("tuto") != std::string::npos && lower.find("using the default font") == std::string::npos)
                found += line + "\n";
        }
        return found;
    }

    LogCapture mLog;
    std::string mBuildLog;
    TutorialAction* mAction = nullptr;
};

TEST_F(EditorTutorialTest, TheEditorBuildsWithTheTourInItsCatalogueAndList)
{
    EXPECT_EQ(TutorialLines(mBuildLog), "");
    EXPECT_EQ(mAction->GetTutorialNames(), (std::vector<std::string> { kTour }));
    ASSERT_EQ(mAction->mTutorials.size(), 1u);
    EXPECT_EQ(mAction->mTutorials[0].steps.size(), 4u);
    const std::string shown = RunOnMessageThread([this] {
        Button* button = ListButton(kTour);
        return button != nullptr ? button->GetText() : std::string("<no button>");
    });
    EXPECT_EQ(shown, "Quick Tour");
    // Nothing of the tutorial shows until a user asks for it.
    for (const char* hidden : { "Tutorial List Panel", "Tutorial_Main", "Tutorial_Focus" })
        EXPECT_FALSE(Visible(hidden)) << hidden;
}

// A control renamed in the main view would leave its step with nothing to point at.
TEST_F(EditorTutorialTest, EachStepPointsAtOneControlOfTheEditor)
{
    const std::vector<std::string> controls { "Volume Knob", "Envelope", "Waveform Combobox", "MIDI Learn Button" };
    ASSERT_EQ(mAction->mTutorials.size(), 1u);
    const std::vector<TutoStep>& steps = mAction->mTutorials[0].steps;
    ASSERT_EQ(steps.size(), controls.size());
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].screen.components, controls[i]);
        EXPECT_NE(Find(controls[i]), nullptr);
        EXPECT_EQ(steps[i].screen.cond, kTutoCondNext);
    }
}

TEST_F(EditorTutorialTest, TheTutorialsMenuItemOpensAndClosesTheList)
{
    PickTutorialsMenuItem();
    EXPECT_TRUE(Visible("Tutorial List Panel"));
    PickTutorialsMenuItem();
    EXPECT_FALSE(Visible("Tutorial List Panel"));
}

TEST_F(EditorTutorialTest, TheListClosesWithItsCloseButtonWithEscapeAndWithAClickBesideIt)
{
    PickTutorialsMenuItem();
    ASSERT_TRUE(Visible("Tutorial List Panel"));
    EXPECT_TRUE(Visible("Tutorial List Close"));
    Click("Tutorial List Close");
    EXPECT_FALSE(Visible("Tutorial List Panel")) << "its Close button";

    PickTutorialsMenuItem();
    ASSERT_TRUE(Visible("Tutorial List Panel"));
    RunOnMessageThread([this] {
        // Where the keys go while the list is open, as its opening asked.
        SmartComponent* panel = Find("Tutorial List Panel");
        panel->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
    });
    WaitForMessageThread();
    EXPECT_FALSE(Visible("Tutorial List Panel")) << "Escape";

    PickTutorialsMenuItem();
    ASSERT_TRUE(Visible("Tutorial List Panel"));
    RunOnMessageThread([this] {
        juce::Component* editor = Find("Tutorial List Panel")->getParentComponent();
        for (juce::Component* child : editor->getChildren())
            if (child->getName() == "Tutorial List Panel_TransparentPanel")
                ClickCentre(*child);
    });
    WaitForMessageThread();
    EXPECT_FALSE(Visible("Tutorial List Panel")) << "a click beside it";
    // And the menu item opens it again.
    PickTutorialsMenuItem();
    EXPECT_TRUE(Visible("Tutorial List Panel"));
}

TEST_F(EditorTutorialTest, TheFrameAroundTheStepsControlIsTheEditorsAmber)
{
    StartTour();
    RunOnMessageThread([this] {
        auto* focus = dynamic_cast<TutoFocusComponent*>(Find("Tutorial_Focus"));
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->GetFocusColour(), juce::Colour(0xFFE8A33D));
        juce::Component& root = *mController->GetRootViewComponent();
        const juce::Image image = root.createComponentSnapshot(root.getLocalBounds(), true, 1.0f);
        int yellow = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const juce::Colour c = image.getPixelAt(x, y);
                yellow += c.getRed() > 240 && c.getGreen() > 240 && c.getBlue() < 40 ? 1 : 0;
            }
        EXPECT_EQ(yellow, 0) << "no pure yellow, outside the palette";
    });
}

TEST_F(EditorTutorialTest, StartingTheTourShowsItsFirstStepAndClosesTheList)
{
    StartTour();
    EXPECT_EQ(mAction->mCurrentTutoId, 0);
    EXPECT_FALSE(Visible("Tutorial List Panel"));
    EXPECT_TRUE(Visible("Tutorial_Main"));
    EXPECT_TRUE(Visible("Tutorial_Focus"));
    EXPECT_EQ(Text("Tutorial_Title"), "Quick Tour");
    EXPECT_EQ(Text("tuto_TextBox_Steps"), "1/4");
    EXPECT_FALSE(Visible("tuto_TextBox_Prev"));
    EXPECT_TRUE(Visible("tuto_TextBox_Next"));
    const Shown shown = ShownStep();
    ASSERT_EQ(shown.texts.size(), 2u);
    EXPECT_EQ(shown.texts[0], "Volume");
    EXPECT_NE(shown.texts[1].find("output level"), std::string::npos) << shown.texts[1];
    EXPECT_EQ(shown.focused, (std::vector<std::string> { "Volume Knob" }));
}

// The browser covers the controls the tour frames: starting the tour closes it.
TEST_F(EditorTutorialTest, StartingTheTourClosesTheOpenBrowser)
{
    Click("Toolbar_Preset_Lib");
    ASSERT_TRUE(Visible("Preset Browser")) << "the library button opens the browser";
    StartTour();
    EXPECT_EQ(mAction->mCurrentTutoId, 0);
    EXPECT_TRUE(Visible("Tutorial_Main"));
    EXPECT_FALSE(Visible("Preset Browser"));
    // The library button opens it again, over the running tour's window.
    Click("Toolbar_Preset_Lib");
    EXPECT_TRUE(Visible("Preset Browser"));
}

TEST_F(EditorTutorialTest, NextAndBackMoveThroughTheControls)
{
    StartTour();
    struct Case
    {
        const char* button;
        const char* counter;
        const char* title;
        const char* focused;
        bool back;
        const char* next;
    };
    const std::vector<Case> cases {
        { "tuto_TextBox_Next", "2/4", "Envelope", "Envelope", true, "Next" },
        { "tuto_TextBox_Next", "3/4", "Waveform", "Waveform Combobox", true, "Next" },
        { "tuto_TextBox_Prev", "2/4", "Envelope", "Envelope", true, "Next" },
        { "tuto_TextBox_Next", "3/4", "Waveform", "Waveform Combobox", true, "Next" },
        { "tuto_TextBox_Next", "4/4", "MIDI Learn", "MIDI Learn Button", true, "Close" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.button) + " to " + c.counter);
        Click(c.button);
        EXPECT_EQ(Text("tuto_TextBox_Steps"), c.counter);
        const Shown shown = ShownStep();
        ASSERT_FALSE(shown.texts.empty());
        EXPECT_EQ(shown.texts[0], c.title);
        EXPECT_EQ(shown.focused, (std::vector<std::string> { c.focused }));
        EXPECT_EQ(Visible("tuto_TextBox_Prev"), c.back);
        EXPECT_EQ(Text("tuto_TextBox_Next"), c.next);
    }
    // Next on the last step ends the tour; a new start shows the next button's own text again.
    Click("tuto_TextBox_Next");
    EXPECT_EQ(mAction->mCurrentTutoId, -1);
    EXPECT_FALSE(Visible("Tutorial_Main"));
    StartTour();
    EXPECT_EQ(Text("tuto_TextBox_Steps"), "1/4");
    EXPECT_EQ(Text("tuto_TextBox_Next"), "Next");
}

// Drawn in software: the overlay dims the editor but for the step's control; the window stays
// clear above it.
TEST_F(EditorTutorialTest, TheRunningTourDimsAllButItsControl)
{
    const auto pixels = [this] {
        return RunOnMessageThread([this] {
            juce::Component& root = *mController->GetRootViewComponent();
            const juce::Image image = root.createComponentSnapshot(root.getLocalBounds(), true, 1.0f);
            const auto centreOf = [&](const char* name) {
                juce::Component* component = Find(name);
                return component != nullptr ? image.getPixelAt(root.getLocalPoint(component, component->getLocalBounds().getCentre()).x,
                                                                root.getLocalPoint(component, component->getLocalBounds().getCentre()).y)
                                            : juce::Colour();
            };
            return std::vector<juce::Colour> { centreOf("Volume Knob"), centreOf("MIDI Learn Button"),
                                               centreOf("Product Title") };
        });
    };
    const std::vector<juce::Colour> before = pixels();
    StartTour();
    const std::vector<juce::Colour> during = pixels();
    EXPECT_EQ(during[0], before[0]) << "the focused knob";
    EXPECT_LT(during[1].getBrightness(), before[1].getBrightness()) << "the learn button";
    EXPECT_LT(during[2].getBrightness(), before[2].getBrightness()) << "the title";
    // A pixel of the window's text area, drawn with and without the overlay under it.
    const auto windowPixel = [this] {
        return RunOnMessageThread([this] {
            juce::Component& root = *mController->GetRootViewComponent();
            juce::Component* main = Find("Tutorial_Main");
            const juce::Image image = root.createComponentSnapshot(root.getLocalBounds(), true, 1.0f);
            const juce::Point<int> inside = root.getLocalPoint(main, juce::Point<int>(main->getWidth() - 4, main->getHeight() / 2));
            return image.getPixelAt(inside.x, inside.y);
        });
    };
    const juce::Colour overlaid = windowPixel();
    RunOnMessageThread([this] { Find("Tutorial_Focus")->setVisible(false); });
    EXPECT_EQ(windowPixel(), overlaid);
}

TEST_F(EditorTutorialTest, CloseEndsTheTourAndHidesItsWindow)
{
    StartTour();
    Click("tuto_TextBox_Next");
    Click("tuto_TextBox_Close");
    EXPECT_EQ(mAction->mCurrentTutoId, -1);
    EXPECT_EQ(mAction->GetCurrentStep(), nullptr);
    EXPECT_FALSE(Visible("Tutorial_Main"));
    EXPECT_FALSE(Visible("Tutorial_Focus"));
    // Running it again after a close starts from the first step.
    StartTour();
    EXPECT_EQ(Text("tuto_TextBox_Steps"), "1/4");
    EXPECT_EQ(TutorialLines(mLog.AllLines()), "");
}

} // namespace
