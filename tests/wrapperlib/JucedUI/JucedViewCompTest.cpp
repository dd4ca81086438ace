// The editor's root view in the plug-in: it follows the size its GUI takes, tells the host
// once per change, and does not fight a size the host gives it.

#include "wrapperlib/src/JucedUI/JucedBaseView.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{

using namespace Corvell::WrapperLib;

class JucedViewCompTest : public testing::Test
{
protected:
    JucedViewCompTest()
    {
        mRoot.mSizeChanged = [this](int width, int height) { mReported.emplace_back(width, height); };
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    JucedViewComp mRoot { "JUCED_VIEW_COMP" };
    std::vector<std::pair<int, int>> mReported;
};

TEST_F(JucedViewCompTest, RootTakesTheSizeItsGuiChoseAndReportsItOnce)
{
    JucedBaseView& view = mRoot.CreateContent();
    view.setSize(800, 500);
    mRoot.UpdateSizeFromContent();
    mRoot.SetContent(&view);
    EXPECT_EQ(mRoot.getBounds(), juce::Rectangle<int>(0, 0, 800, 500));
    EXPECT_EQ(view.getBounds(), juce::Rectangle<int>(0, 0, 800, 500));
    EXPECT_TRUE(mRoot.IsSizeUpdaterRunning());

    // A resolution change resizes the view; the next tick brings the root along.
    view.setSize(400, 250);
    mRoot.UpdateSizeFromContent();
    mRoot.UpdateSizeFromContent();
    EXPECT_EQ(mRoot.getWidth(), 400);
    EXPECT_EQ(mRoot.getHeight(), 250);
    EXPECT_EQ(mReported, (std::vector<std::pair<int, int>> { { 800, 500 }, { 400, 250 } }));
}

TEST_F(JucedViewCompTest, AHostResizeIsNotReportedBack)
{
    JucedBaseView& view = mRoot.CreateContent();
    view.setSize(800, 500);
    mRoot.UpdateSizeFromContent();
    mRoot.SetContent(&view);
    mReported.clear();

    mRoot.setSize(640, 400);
    mRoot.UpdateSizeFromContent();
    EXPECT_EQ(view.getBounds(), juce::Rectangle<int>(0, 0, 640, 400));
    EXPECT_TRUE(mReported.empty());
}

TEST_F(JucedViewCompTest, WithoutAViewTheSizeUpdaterStops)
{
    JucedBaseView& view = mRoot.CreateContent();
    mRoot.SetContent(&view);
    EXPECT_TRUE(mRoot.IsSizeUpdaterRunning());
    SetUpSizeUpdater(mRoot, nullptr);
    EXPECT_FALSE(mRoot.IsSizeUpdaterRunning());
    // An empty view has no size to follow.
    mRoot.UpdateSizeFromContent();
    EXPECT_TRUE(mReported.empty());
}

TEST_F(JucedViewCompTest, ErrorOfItsOwnShowsTheErrorScreen)
{
    JucedBaseView& view = mRoot.CreateContent();
    view.setSize(300, 200);
    view.ShowError("No builder");
    mRoot.UpdateSizeFromContent();
    mRoot.SetContent(&view);
    EXPECT_FALSE(view.IsGuiOk());
    ASSERT_NE(view.GetBuilder(), nullptr);
    EXPECT_EQ(view.GetBuilder()->GetLastErrorMessage(), "No builder");
}

} // namespace
