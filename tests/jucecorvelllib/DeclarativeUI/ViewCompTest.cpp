#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"

#include <gtest/gtest.h>

#include <boost/any.hpp>

namespace
{

using namespace Corvell::JuceCorvellLib::DeclarativeUI;

class StubBuilder : public IViewBuilder
{
public:
    std::string error;
    int imageSizeChoices = 0;
    std::string GetLastErrorMessage() const override { return error; }
    void SelectImageSize() override { ++imageSizeChoices; }
};

juce::Image Paint(juce::Component& component)
{
    juce::Image image(juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g(image);
    component.paintEntireComponent(g, true);
    return image;
}

TEST(ViewCompTest, OpenGLRenderingSlotStopsAndResumesFrames)
{
    ViewComp view("root");
    RegistryEntry entry;
    ASSERT_TRUE(view.GetSlot("SetOpenGLRendering", entry));
    const auto slot = boost::any_cast<std::function<void(int)>>(entry.value);
    const std::pair<int, bool> cases[] = {{1, false}, {0, true}, {-3, false}, {7, false}, {0, true}};
    for (const auto& [value, enabled] : cases)
    {
        slot(value);
        EXPECT_EQ(view.IsRenderingEnabled(), enabled) << value;
    }
    EXPECT_TRUE(view.GetSignal("GuiWillRebuild", entry));
    EXPECT_EQ(entry.type, e_void_void);
}

TEST(ViewCompTest, ViewOwnsTheRenderStateItsTreeUses)
{
    ViewComp view("root");
    EXPECT_EQ(view.GetRenderState(), &view.GetViewRenderState());
    EXPECT_EQ(view.GetViewRenderState().GetRootView(), &view);
    EXPECT_TRUE(view.isOpaque());
    view.setSize(300, 120);
    EXPECT_EQ(view.GetViewRenderState().GetRootBounds(), juce::Rectangle<int>(0, 0, 300, 120));
}

TEST(ViewCompTest, ContentFollowsTheViewAndBuildErrorsShowTheErrorScreen)
{
    ViewComp view("root");
    view.setSize(400, 200);
    StubBuilder builder;
    BaseView content(&builder, &view, false);
    view.SetContent(&content);
    EXPECT_TRUE(content.IsGuiOk());
    EXPECT_EQ(content.getBounds(), juce::Rectangle<int>(0, 0, 400, 200));
    view.setSize(500, 250);
    EXPECT_EQ(content.getBounds(), juce::Rectangle<int>(0, 0, 500, 250));

    ViewComp other("other");
    other.setSize(100, 100);
    builder.error = "Unknown tag <knobz>";
    BaseView failed(&builder, &other, true);
    other.SetContent(&failed);
    EXPECT_FALSE(failed.IsGuiOk());
}

TEST(ViewCompTest, ErrorScreenDarkensTheViewAndBlackensItsCentre)
{
    StubBuilder builder;
    builder.error = "broken";
    BaseView view(&builder, nullptr, false);
    view.setSize(400, 200);
    const juce::Image failed = Paint(view);
    EXPECT_NEAR(failed.getPixelAt(10, 10).getAlpha(), 128, 1);
    EXPECT_EQ(failed.getPixelAt(110, 190 - 50), juce::Colours::black) << "inside (w/4, h/4, w/2, h/2)";
    EXPECT_EQ(failed.getPixelAt(310, 100).getAlpha(), failed.getPixelAt(10, 10).getAlpha()) << "outside it";

    view.SetGuiOk(true);
    EXPECT_EQ(Paint(view).getPixelAt(10, 10).getAlpha(), 0);
}

TEST(ViewCompTest, HeightIsLimitedToTheRoomOnTheDisplay)
{
    ViewComp view("root");
    StubBuilder builder;
    BaseView content(&builder, &view, true);
    view.SetContent(&content);
    view.setTopLeftPosition(0, 100);
    view.mDisplayHeight = [](const juce::Component&) { return std::optional<int>(500); };
    view.SetSizeKeepPosition(800, 900);
    EXPECT_EQ(view.getBounds(), juce::Rectangle<int>(0, 100, 800, 400));
    EXPECT_EQ(content.getBounds(), juce::Rectangle<int>(0, 0, 800, 400));
    view.SetSizeKeepPosition(600, 300);
    EXPECT_EQ(view.getBounds(), juce::Rectangle<int>(0, 100, 600, 300));

    view.mDisplayHeight = [](const juce::Component&) { return std::optional<int>(); };
    view.SetSizeKeepPosition(600, 5000);
    EXPECT_EQ(view.getHeight(), 5000) << "unlimited without a display";
}

TEST(ViewCompTest, OpenGLIsOffUntilInitialised)
{
    ViewComp view("root");
    view.InitOpenGL();
    EXPECT_EQ(view.GetOpenGLContext(), nullptr) << "no content: nothing";
    EXPECT_FALSE(view.IsOpenGLActive());
    view.DestroyOpenGLContext();
}

TEST(ViewCompTest, AFrameLimitIsKeptUntilAContextCanTakeIt)
{
    struct Case
    {
        int mAsked;
        int mKept;
        int mSwapInterval;
    };
    const Case cases[] = { { 50, 50, 1 }, { 0, 0, 0 }, { 30, 30, 1 }, { -5, 0, 0 }, { 120, 120, 1 } };
    ViewComp view("root");
    BaseView content(nullptr, &view, true);
    view.SetContent(&content);
    view.InitOpenGL(); // headless: no context is kept
    ASSERT_EQ(view.GetOpenGLContext(), nullptr);
    EXPECT_EQ(view.GetFrameRate(), 50) << "the default";
    for (const Case& test : cases)
    {
        view.SetFrameRate(test.mAsked);
        EXPECT_EQ(view.GetFrameRate(), test.mKept) << test.mAsked;
        EXPECT_EQ(ViewComp::SwapIntervalFor(view.GetFrameRate()), test.mSwapInterval) << test.mAsked;
        EXPECT_TRUE(view.IsFrameRatePending()) << test.mAsked;
        EXPECT_EQ(view.GetAppliedSwapInterval(), -1) << "no context, nothing applied: " << test.mAsked;
    }
    view.SetMultisampling(true);
    view.ApplyPixelFormat(); // no context: nothing to re-attach
    EXPECT_EQ(view.GetAppliedSwapInterval(), -1);
}

TEST(ViewCompTest, ASubtreeReleasesOpenGLResourcesOnlyWhereAContextRenders)
{
    // Told on the render thread only; without a rendering context nothing may wait for one.
    struct Closing : SmartComponent
    {
        Closing() : SmartComponent("part") {}
        void OnOpenGLContextClosing() override { ++mCalls; }
        int mCalls = 0;
    };
    ViewComp view("root");
    BaseView content(nullptr, &view, true);
    view.SetContent(&content);
    view.InitOpenGL();
    Closing part;
    content.addAndMakeVisible(part);
    EXPECT_FALSE(view.ReleaseOpenGLResourcesOf(part));
    EXPECT_EQ(part.mCalls, 0);
}

TEST(ViewCompTest, TheRenderStateLetsItsResourcesGoOnlyWhereAContextRenders)
{
    // Its programs belong to the render thread; with none rendering, nothing waits for one.
    struct Case
    {
        const char* mName;
        bool mContent;
    };
    for (const Case c : { Case { "no content", false }, Case { "a content", true } })
    {
        SCOPED_TRACE(c.mName);
        ViewComp view("root");
        BaseView content(nullptr, &view, true);
        if (c.mContent)
            view.SetContent(&content);
        view.InitOpenGL();
        EXPECT_FALSE(view.ReleaseRenderStateResources());
        EXPECT_EQ(view.GetViewRenderState().GetCurrentShaderProgramName(), "");
        view.DestroyOpenGLContext();
    }
}

} // namespace
