/*
 * Checks the button logic that widens or heightens a window by a scaled step when switched on and
 * takes the step back when switched off. A fake root view records the height asked of it apart
 * from the height it really gets, and a fake resizer supplies the switch, scale and root view that
 * the interface asks for. Without a root view the resize stays pending until a timer tick finds
 * one. The last test reads the steps from XML attributes and styles.
 */
#include "tests/jucecorvelllib/DeclarativeUI/GuiTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/PredefinedStyles.h"
#include "jucecorvelllib/src/DeclarativeUI/WindowResizer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <limits>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

// A root view that remembers the height asked of it and fits it to a 700-pixel screen.
class TestRootView : public juce::Component, public IResizableRootView
{
public:
    bool IsChangingResolution() const override { return false; }
    int GetRootWidth() const override { return getWidth(); }
    int GetRequestedHeight() const override { return mRequested; }
    void SetSizeKeepPosition(int width, int height) override
    {
        // The request is kept uncut. Asked for 750, the view is 700 high; shrinking by 150 must
        // start from 750 to return to 600, as 700 would end at 550.
        mRequested = height;
        setSize(width, std::min(height, 700));
    }
    int mRequested = 0;
};

class TestResizer : public IWindowResizer
{
public:
    bool IsSwitchedOn() const override { return mOn; }
    float GetResizeScale() const override { return mScale; }
    juce::Component* GetResizeRootView() const override { return mRoot; }

    // The state is set before the resize, and a null mRoot leaves the resize pending.
    void Switch(bool on)
    {
        mOn = on;
        Resize(mScale, mRoot, on);
    }

    bool mOn = false;
    float mScale = 1.0f;
    juce::Component* mRoot = nullptr;
};

struct StepCase
{
    const char* what;
    std::int32_t widthStep;
    std::int32_t heightStep;
    float scale;
    int grownWidth;
    int grownHeight;
};

class ResizerStepTest : public testing::TestWithParam<StepCase>
{
};

TEST_P(ResizerStepTest, SwitchingOnGrowsAndOffShrinksBack)
{
    const StepCase& c = GetParam();
    TestRootView root;
    root.SetSizeKeepPosition(800, 600);
    TestResizer resizer;
    resizer.mWidthStep = c.widthStep;
    resizer.mHeightStep = c.heightStep;
    resizer.mScale = c.scale;
    resizer.mRoot = &root;
    // On the first case 200 x 1.5 adds 300 to 800; on the second 3 x 0.75 = 2.25 adds 2. Switching
    // off has to subtract the same rounded step, or repeated switching would make the window
    // drift.
    resizer.Switch(true);
    EXPECT_EQ(root.getWidth(), c.grownWidth) << c.what;
    EXPECT_EQ(root.mRequested, c.grownHeight) << c.what;
    resizer.Switch(false);
    EXPECT_EQ(root.getWidth(), 800) << c.what;
    EXPECT_EQ(root.mRequested, 600) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Steps, ResizerStepTest, testing::Values(
    StepCase { "a scaled width step", 200, 0, 1.5f, 1100, 600 },
    StepCase { "steps round down", 3, 3, 0.75f, 802, 602 },
    StepCase { "the requested height grows past the screen", 0, 150, 1.0f, 800, 750 }));

TEST(ResizerTest, SizesStayWithinZeroAndTheIntegerLimit)
{
    TestRootView root;
    root.SetSizeKeepPosition(800, 600);
    TestResizer resizer;
    // This step times 1.5 no longer fits an int, so the sum with 800 has to stop at the limit
    // instead of wrapping.
    resizer.mWidthStep = std::numeric_limits<std::int32_t>::max();
    resizer.mHeightStep = 1000;
    resizer.mScale = 1.5f;
    resizer.mRoot = &root;
    resizer.Switch(true);
    EXPECT_EQ(root.getWidth(), std::numeric_limits<int>::max());
    // Starts afresh at 800 x 600, so both differences fall below zero: the height would be 600 -
    // 1500 = -900.
    root.SetSizeKeepPosition(800, 600);
    resizer.Switch(false);
    EXPECT_EQ(root.getWidth(), 0);
    EXPECT_EQ(root.mRequested, 0);
}

TEST(ResizerTest, WaitsForTheRootViewThenResizes)
{
    TestResizer resizer;
    resizer.mWidthStep = 10;
    resizer.Switch(true);
    EXPECT_TRUE(resizer.IsPending());
    // Called by hand, so the test needs no running message loop.
    resizer.timerCallback();
    EXPECT_TRUE(resizer.IsPending()) << "still no root view";
    TestRootView root;
    root.SetSizeKeepPosition(400, 300);
    resizer.mRoot = &root;
    resizer.timerCallback();
    EXPECT_FALSE(resizer.IsPending());
    EXPECT_EQ(root.getWidth(), 410);
    resizer.timerCallback();
    EXPECT_EQ(root.getWidth(), 410) << "later ticks do nothing";
}

TEST(ResizerTest, ReapplyGrowsOnlyWhenSwitchedOn)
{
    TestRootView root;
    root.SetSizeKeepPosition(400, 300);
    TestResizer resizer;
    resizer.mHeightStep = 20;
    resizer.mRoot = &root;
    resizer.ReapplyResize();
    EXPECT_EQ(root.mRequested, 300);
    // Set directly and not through Switch, which would already resize; the 20 must come from
    // ReapplyResize alone.
    resizer.mOn = true;
    root.SetSizeKeepPosition(400, 300);  // a resolution change sets the size afresh
    resizer.ReapplyResize();
    EXPECT_EQ(root.mRequested, 320);
}

TEST(ResizerTest, ReadsTheStepsFromTheNodeOrItsStyle)
{
    SShared shared;
    shared.mNumericConstants["PANEL"] = 120;
    auto document = ParseXml(R"(<r><predefined-styles><predefined-style title="s" height-resize="PANEL / 2"/></predefined-styles>
                                  <windowresizerbutton predefined-style="s" width-resize="PANEL"/></r>)");
    // The style has to be in shared before the button that names it is read. The button gives the
    // width itself and takes the height from the style: 120 / 2 = 60.
    BuildPredefinedStylesNode(*document->mRoot->first_node("predefined-styles"), shared);
    const ResizerAttributes steps = ReadResizerAttributes(*document->mRoot->first_node("windowresizerbutton"), shared);
    EXPECT_EQ(steps.mWidthStep, 120);
    EXPECT_EQ(steps.mHeightStep, 60);
    // The expression lacks its right operand, and reading it must throw rather than yield a step.
    auto big = ParseXml(R"(<r><windowresizerbutton width-resize="PANEL +"/></r>)");
    EXPECT_ANY_THROW(ReadResizerAttributes(*big->mRoot->first_node(), shared));
}

} // namespace
