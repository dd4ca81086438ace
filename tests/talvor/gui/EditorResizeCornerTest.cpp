// The product editor's resize corner: a drag scales the view keeping its shape, the release
// settles on the nearest of the document's resolutions, and the host reads that size.

#include "tests/talvor/gui/OpenEditorTest.h"
#include "tests/talvor/gui/ScopedScreen.h"

#include "jucecorvelllib/src/widgets/layout/CornerResizer.h"
#include "jucecorvelllib/src/widgets/layout/ScaleCornerComponent.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::ScaleCornerComponent;

// Builds the left-button event that the tests pass straight to the corner's mouse handlers. `at`
// is in the corner's own coordinates, as the corner is both the event's component and its
// originator. The press point is fixed at (8, 8), so an event at (-292, -232) reads as an offset
// of (-300, -240) from the start of the drag.
juce::MouseEvent CornerEvent(juce::Component& corner, juce::Point<float> at)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent(source, at, juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                            juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &corner, &corner,
                            juce::Time(), { 8.0f, 8.0f }, juce::Time(), 1, false);
}

// Gives the size as text such as "800x560", so that one comparison covers both sides and a failure
// prints both.
std::string Size(const juce::Component& c)
{
    return std::to_string(c.getWidth()) + "x" + std::to_string(c.getHeight());
}

// The same text for the host's rectangle, which lets its size be compared with a component's.
std::string Size(const Steinberg::ViewRect& r)
{
    return std::to_string(r.getWidth()) + "x" + std::to_string(r.getHeight());
}

class EditorResizeCornerTest : public OpenEditorTest
{
};

TEST_F(EditorResizeCornerTest, DraggingTheCornerScalesTheEditorToTheNearestResolution)
{
    // The caller owns the reference that createView returns; the release at the end of the test
    // gives it back.
    Steinberg::IPlugView* plugView = mController->createView(Steinberg::Vst::ViewType::kEditor);
    ASSERT_NE(plugView, nullptr);
    // An ASSERT that fails in here leaves only the lambda: the checks after it in the test body
    // still run.
    RunOnMessageThread([this] {
        auto* corner = dynamic_cast<ScaleCornerComponent*>(mController->GetOpenEditorComponent("Resize Corner"));
        ASSERT_NE(corner, nullptr);
        // No figure is given for the room available, so the sizes expected below don't hang on the
        // display the test runs on.
        corner->mAvailableHeight = [](const juce::Component&) { return std::optional<int>(); };
        corner->mAvailableWidth = corner->mAvailableHeight;
        mController->GetJucedUIBuilder()->GetViewResolutions().GetResolutions().SetResolution("100%");
        juce::Component* view = corner->getParentComponent();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(Size(*view), "800x560");
        EXPECT_EQ(corner->getBounds().getBottomRight(), view->getLocalBounds().getBottomRight());

        corner->mouseDown(CornerEvent(*corner, { 8, 8 }));
        // 300 to the left takes the width from 800 to 500, and the 800:560 shape then gives a
        // height of 350. The 240 upwards would have given 320, so this tells which side leads.
        corner->mouseDrag(CornerEvent(*corner, { -292, -232 }));
        EXPECT_EQ(Size(*view), "500x350") << "the width leads, the shape is kept";
        corner->mouseUp(CornerEvent(*corner, { -292, -232 }));
        // 500 is 100 away from the 400 of "50%" and 300 away from the 800 it started at.
        EXPECT_EQ(mController->GetJucedUIBuilder()->GetShared().mCurrentResolutionName, "50%");
        EXPECT_EQ(Size(*view), "400x280");
        EXPECT_EQ(corner->getBounds().getBottomRight(), view->getLocalBounds().getBottomRight());
        // The root view's size timer: the root takes its content's size.
        mController->GetRootViewComponent()->UpdateSizeFromContent();
    });
    // Read only after the root has taken its content's size above.
    Steinberg::ViewRect asked;
    ASSERT_EQ(plugView->getSize(&asked), Steinberg::kResultTrue);
    EXPECT_EQ(Size(asked), "400x280") << "the size the host is given";
    // The product's document names no size parameter: nothing reaches the host's edits.
    EXPECT_TRUE(Gestures().empty());
    plugView->release();
}

TEST_F(EditorResizeCornerTest, TheReleaseSettlesOnTheNearestSizeThatFitsTheScreen)
{
    const struct
    {
        juce::Rectangle<int> screen;
        // The width the drag aims at, starting from 800.
        int dragToWidth;
        // The name of the resolution expected after the release.
        const char* size;
        const char* bounds;
    } cases[] = {
        { { 0, 0, 960, 720 }, 907, "100%", "800x560" }, // nearer 125 %, which is wider than the screen
        { { 0, 0, 960, 720 }, 1100, "100%", "800x560" },
        { { 0, 0, 1920, 1080 }, 907, "125%", "1000x700" },
        { { 0, 0, 300, 200 }, 500, "50%", "400x280" }, // nothing fits: the smallest
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.screen.getWidth()) + " x " + std::to_string(c.screen.getHeight()) + ", to "
                     + std::to_string(c.dragToWidth));
        RunOnMessageThread([&] {
            // Lives until the lambda ends, so the drag, the release and the checks all meet this
            // case's screen.
            ScopedScreen screen(c.screen);
            auto* corner = dynamic_cast<ScaleCornerComponent*>(mController->GetOpenEditorComponent("Resize Corner"));
            ASSERT_NE(corner, nullptr);
            // The cases share one editor, which the case before may have left at another size; the
            // drag's distance is worked out from 800.
            mController->GetJucedUIBuilder()->GetViewResolutions().GetResolutions().SetResolution("100%");
            juce::Component* view = corner->getParentComponent();
            ASSERT_NE(view, nullptr);
            ASSERT_EQ(Size(*view), "800x560");
            const float dx = static_cast<float>(c.dragToWidth - view->getWidth());
            corner->mouseDown(CornerEvent(*corner, { 8, 8 }));
            // 0.7 is 560 / 800, so the pointer moves along the view's diagonal: for 907, dx is 107
            // and the pointer goes to (115, 82.9).
            corner->mouseDrag(CornerEvent(*corner, { 8 + dx, 8 + dx * 0.7f }));
            corner->mouseUp(CornerEvent(*corner, { 8 + dx, 8 + dx * 0.7f }));
            EXPECT_EQ(mController->GetJucedUIBuilder()->GetShared().mCurrentResolutionName, c.size);
            EXPECT_EQ(Size(*view), c.bounds);
            // The 300 wide screen can't hold even the smallest view, 400 wide, so the grip isn't
            // looked for there.
            if (view->getWidth() <= c.screen.getWidth())
            {
                EXPECT_TRUE(c.screen.contains(corner->getScreenBounds())) << "the grip stays on the screen";
            }
        });
    }
}

} // namespace
