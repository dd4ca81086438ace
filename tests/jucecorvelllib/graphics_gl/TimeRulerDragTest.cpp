// The time ruler's drag in a real window: the display lookup of the press and the unbounded
// pointer need a screen, so these run under the virtual X server and skip without one.
#include "tests/jucecorvelllib/graphics_gl/WindowTestSupport.h"

#include "jucecorvelllib/src/widgets/rolls/TimeRuler.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using Corvell::JuceCorvellLib::TimeRuler;

/** A ruler in a window on the (virtual) screen, driven through its peer like a real mouse. */
class TimeRulerDragTest : public KeystrandTest::ToolkitWindowsTest
{
protected:
    ~TimeRulerDragTest() override
    {
        if (mRuler != nullptr)
            mWindow.removeChildComponent(mRuler.get());
        mWindow.removeFromDesktop();
    }

    void Open(bool displayMouse)
    {
        mRuler = std::make_unique<TimeRuler>("ruler", 10.0f, 40, 1.0f);
        mRuler->SetDisplayMouse(displayMouse);
        mWindow.setBounds(40, 40, 200, 60);
        mWindow.addAndMakeVisible(*mRuler);
        mRuler->setBounds(0, 0, 200, 60);
        mRuler->UpdateAfterChildrenLoading();
        mWindow.addToDesktop(juce::ComponentPeer::windowIsTemporary);
        mWindow.setVisible(true);
        ASSERT_NE(mWindow.getPeer(), nullptr);
    }

    /** A mouse event at (x, y) of the window, the left button held or not. */
    void Mouse(float x, float y, bool down)
    {
        mTime += 500; // far apart: no double click
        mWindow.getPeer()->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, {x, y},
                                            down ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys(),
                                            juce::MouseInputSource::defaultPressure,
                                            juce::MouseInputSource::defaultOrientation, mTime);
    }

    static bool Unbounded()
    {
        return juce::Desktop::getInstance().getMainMouseSource().isUnboundedMouseMovementEnabled();
    }

    juce::Component mWindow;
    std::unique_ptr<TimeRuler> mRuler;
    juce::int64 mTime = juce::Time::currentTimeMillis();
};

TEST_F(TimeRulerDragTest, ADragZoomsThenScrolls)
{
    Open(true);
    Mouse(100, 5, true);
    EXPECT_TRUE(mRuler->IsMouseDownInRuler());
    EXPECT_FALSE(Unbounded());
    Mouse(100, 45, true); // leaves the dead zone: zoom 1
    EXPECT_FLOAT_EQ(mRuler->GetZoom(), 1.0f);
    Mouse(100, 65, true); // 20 pixels down: 20 % in
    EXPECT_NEAR(mRuler->GetZoom(), 1.2f, 1e-5);
    EXPECT_EQ(mRuler->getX(), -20); // the pressed unit stays under x = 100
    Mouse(60, 65, true);
    EXPECT_EQ(mRuler->getX(), -40); // 40 pixels left, clamped to the end of the ruler
    Mouse(60, 65, false);
    EXPECT_FALSE(mRuler->IsMouseDownInRuler());
}

TEST_F(TimeRulerDragTest, AHiddenPointerTravelsUnboundedUntilTheRelease)
{
    Open(false);
    Mouse(100, 50, true); // below the band
    EXPECT_FALSE(mRuler->IsMouseDownInRuler());
    EXPECT_FALSE(Unbounded());
    Mouse(100, 50, false);
    Mouse(100, 5, true);
    EXPECT_TRUE(mRuler->IsMouseDownInRuler());
    EXPECT_TRUE(Unbounded());
    Mouse(100, 5, false);
    EXPECT_FALSE(Unbounded());
    EXPECT_FALSE(mRuler->IsMouseDownInRuler());
}

} // namespace
