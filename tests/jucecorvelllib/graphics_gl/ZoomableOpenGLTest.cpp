// The view's OpenGL pass reaching into a zoomable component: its content sits inside a toolkit
// viewport, which is no SmartComponent, and is drawn at its scrolled place, clipped to the view.

#include "WindowTestSupport.h"

#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
namespace gl = juce::gl;

/** Fills whatever the pass leaves open to it (its scissor) with green. */
class SolidFill : public SmartComponent
{
public:
    // The constructor registers the OpenGL use, before the fixture hands over the render state;
    // RenderFrame asserts that a read-back is needed and ties that to this registration.
    SolidFill() : SmartComponent("fill") { RegisterOpenGLUse(); }
    void RenderOpenGL() override
    {
        // glClear ignores the viewport but obeys the scissor, so the green shows exactly what clip
        // the pass has set. RenderFrame sets its own black clear colour each frame, so the green
        // left here does not carry over.
        gl::glClearColor(0, 1, 0, 1);
        gl::glClear(gl::GL_COLOR_BUFFER_BIT);
    }
};

/** A 32 x 32 zoomable component at (8, 8) of the 64 x 64 view, showing a 64 x 64 content
    without scrollbars; the content's OpenGL child covers (16, 16, 24, 24) of it. */
class ZoomableOpenGLTest : public KeystrandTest::ViewFrameTest
{
protected:
    void SetUp() override
    {
        ViewFrameTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be asked for
        // again here.
        if (IsSkipped())
            return;
        mZoomable.setBounds(8, 8, 32, 32);
        auto content = std::make_unique<SmartComponent>("Content");
        content->setBounds(0, 0, kSize, kSize);
        auto fill = std::make_unique<SolidFill>();
        fill->setBounds(16, 16, 24, 24);
        content->addAndMakeVisible(*fill);
        // The raw pointer is taken before the move; the content then owns the fill, and mZoomable
        // owns the content.
        mFill = fill.get();
        content->AddOwnedChild(std::move(fill));
        mZoomable.addAndMakeVisible(*content);
        mContent = content.get();
        mZoomable.AddOwnedChild(std::move(content));
        mZoomable.UpdateAfterChildrenLoading();
        // No bar takes room from the 32 x 32 viewport, so probes near its edge meet content; the
        // last two arguments still allow scrolling without bars.
        mZoomable.GetViewport().setScrollBarsShown(false, false, true, true);
        mRoot.addAndMakeVisible(mZoomable);
        // These three are not added through Show, so each gets the render state by hand.
        for (SmartComponent* component : std::initializer_list<SmartComponent*> {&mZoomable, mContent, mFill})
            component->SetRenderState(&mState);
    }

    void ScrollTo(int x, int y)
    {
        mZoomable.GetViewport().setViewPosition(x, y);
        // The viewport limits positions to 64 - 32 = 32 on each axis; a scroll beyond that would
        // stop here instead of shifting the probes unnoticed. At (8, 4) the content sits at (-8,
        // -4).
        ASSERT_EQ(mZoomable.GetViewport().getViewPosition(), juce::Point<int>(x, y));
        ASSERT_EQ(mContent->getBounds(), juce::Rectangle<int>(-x, -y, kSize, kSize)) << "the content keeps its size";
    }

    bool Filled(int x, int y) const { return Pixel(x, y) == juce::Colours::lime; }

    ZoomableComponent mZoomable {"Z", "Content", "", false, false, false, false};
    SmartComponent* mContent = nullptr;
    SolidFill* mFill = nullptr;
};

TEST_F(ZoomableOpenGLTest, TheContentsOpenGLChildIsDrawnAtItsScrolledPlaceInsideTheView)
{
    struct Case
    {
        juce::Point<int> mScroll;
        juce::Point<int> mProbe; // in the view
        bool mFilled;
        const char* mWhy;
    };
    // On each axis the child starts at 8 + 16 - scroll and is 24 long, while the viewport spans 8
    // to 40. Unscrolled, the child spans 24 to 48 and shows up to 40. At scroll 32 it spans -8 to
    // 16 and shows from 8, so (10, 10) is green, while (4, 4) lies within the child and only the
    // clip keeps it black.
    const Case cases[] = {
        {{0, 0}, {30, 30}, true, "the child at (8, 8) + (16, 16)"},
        {{0, 0}, {38, 38}, true, "up to the viewport's edge"},
        {{0, 0}, {20, 30}, false, "left of the child"},
        {{0, 0}, {44, 30}, false, "the child's right part lies outside the viewport"},
        {{0, 0}, {30, 44}, false, "its lower part too"},
        {{0, 0}, {52, 52}, false, "far outside"},
        {{8, 4}, {18, 22}, true, "scrolled: moved left by 8 and up by 4"},
        {{8, 4}, {12, 22}, false, "left of the moved child"},
        {{8, 4}, {18, 18}, false, "above the moved child"},
        {{8, 4}, {44, 30}, false, "still clipped on the right"},
        {{32, 32}, {10, 10}, true, "scrolled so far that only its lower right corner shows"},
        {{32, 32}, {4, 4}, false, "left of the viewport"},
    };
    for (const Case& c : cases)
    {
        ScrollTo(c.mScroll.x, c.mScroll.y);
        RenderFrame();
        EXPECT_EQ(Filled(c.mProbe.x, c.mProbe.y), c.mFilled)
            << c.mWhy << " (scroll " << c.mScroll.toString() << ", probe " << c.mProbe.toString() << ")";
    }
}

TEST_F(ZoomableOpenGLTest, AHiddenContentIsNotDrawn)
{
    RenderFrame();
    // Shows that the probe is green first, so the later check can only pass because of the hiding.
    ASSERT_TRUE(Filled(30, 30));
    // Only the parent is hidden; the fill's own visible flag stays set, so the pass has to stop at
    // the content.
    mContent->setVisible(false);
    RenderFrame();
    EXPECT_FALSE(Filled(30, 30));
}

TEST_F(ZoomableOpenGLTest, AChildPinnedOnTheViewportStaysWhileTheContentScrolls)
{
    // Where a header lives: a direct child of the viewport, over the content.
    SolidFill pinned;
    // In the view this strip covers y from 8 to 12, so (20, 10) hits it and (20, 14) does not. The
    // scrolled fill starts at y 24 or 20, below both probes.
    pinned.setBounds(0, 0, 32, 4);
    mZoomable.GetViewport().addAndMakeVisible(pinned);
    pinned.SetRenderState(&mState);
    for (const juce::Point<int> scroll : {juce::Point<int>(0, 0), juce::Point<int>(8, 4)})
    {
        ScrollTo(scroll.x, scroll.y);
        RenderFrame();
        EXPECT_TRUE(Filled(20, 10)) << "scroll " << scroll.toString();
        EXPECT_FALSE(Filled(20, 14)) << "below it, scroll " << scroll.toString();
    }
    // The viewport outlives this local and does not own it, so it is taken out before it is
    // destroyed.
    mZoomable.GetViewport().removeChildComponent(&pinned);
}

} // namespace
