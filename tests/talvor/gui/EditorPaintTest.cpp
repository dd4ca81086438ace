// The product's editor drawn in software: leaving out what opaque panels cover changes no
// pixel of the picture, at scale 1 and 2, in its resting state and in its lit states.

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/talvor/gui/OpenEditorTest.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;

class EditorPaintTest : public OpenEditorTest
{
protected:
    /** Empty when the editor draws the same with and without the panels' skipping, at `scale`. */
    std::string DifferenceAtScale(float scale)
    {
        return RunOnMessageThread([this, scale] {
            juce::Component& root = *mController->GetRootViewComponent();
            const juce::Image skipping = root.createComponentSnapshot(root.getLocalBounds(), true, scale);
            const ScopedFullPainting everything;
            const juce::Image full = root.createComponentSnapshot(root.getLocalBounds(), true, scale);
            return FirstPixelDifference(skipping, full);
        });
    }
};

TEST_F(EditorPaintTest, DrawsTheSamePictureAsFullPainting)
{
    // The skipping is in play: the background and the parameter panel are plain opaque panels.
    for (const char* panel : { "Background", "Parameters" })
    {
        auto* component = dynamic_cast<SmartComponent*>(mController->GetOpenEditorComponent(panel));
        ASSERT_NE(component, nullptr) << panel;
        EXPECT_TRUE(RunOnMessageThread([component] { return component->CoversBoundsOpaquely(); })) << panel;
    }
    for (const float scale : { 1.0f, 2.0f })
        EXPECT_EQ(DifferenceAtScale(scale), "") << "at scale " << scale;
}

TEST_F(EditorPaintTest, DrawsTheSamePictureWithItsPopupsAndLearnModeShown)
{
    RunOnMessageThread([this] {
        for (const char* shown : { "MessagePopup", "Param Tip" })
            if (juce::Component* component = mController->GetOpenEditorComponent(shown))
                component->setVisible(true);
    });
    RunOnMessageThread([this] { mController->SetMidiLearnMode(true); });
    WaitForMessageThread();
    for (const float scale : { 1.0f, 2.0f })
        EXPECT_EQ(DifferenceAtScale(scale), "") << "at scale " << scale;
    RunOnMessageThread([this] { mController->SetMidiLearnMode(false); });
    WaitForMessageThread();
}

} // namespace
