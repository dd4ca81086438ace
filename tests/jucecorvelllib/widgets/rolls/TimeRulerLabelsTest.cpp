// How much one paint of the plain scale draws, counted through the graphics context.
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/rolls/TimeRuler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::TimeRuler;

/** Renders into an image and notes the one-pixel ticks and the labels that reach the clip. */
class CountingContext : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    using juce::LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;

    // Graphics::drawText asks this once for each label that is not empty.
    bool clipRegionIntersects(const juce::Rectangle<int>& area) override
    {
        const bool inside = juce::LowLevelGraphicsSoftwareRenderer::clipRegionIntersects(area);
        mLabels += inside ? 1 : 0;
        return inside;
    }

    void fillRect(const juce::Rectangle<int>& area, bool replace) override
    {
        if (area.getWidth() == 1)
            mTicks.push_back(area.getX());
        juce::LowLevelGraphicsSoftwareRenderer::fillRect(area, replace);
    }

    int mLabels = 0;
    std::vector<int> mTicks;
};

struct Painted
{
    int mLabels;
    std::vector<int> mTicks;
};

class TimeRulerLabels : public testing::Test
{
protected:
    TimeRulerLabels() { mShared.mParameterControllerGenerator = &mModel; }

    /** A ruler over `maxTime` units laid out `width` pixels wide, painted once within `clip`. */
    Painted Paint(const std::string& maxTime, int width, juce::Rectangle<int> clip)
    {
        const auto document = ParseXml(R"(<timeruler max_time=")" + maxTime + R"(" ruler_height="40"/>)");
        const std::unique_ptr<TimeRuler> ruler = TimeRuler::Create(*document->mRoot, "ruler", mShared);
        ruler->setBounds(0, 0, width, 40);
        ruler->UpdateAfterChildrenLoading();
        juce::Image image(juce::Image::ARGB, width, 40, true);
        CountingContext context(image);
        juce::Graphics g(context);
        g.reduceClipRegion(clip);
        ruler->PaintComponent(g);
        return {context.mLabels, context.mTicks};
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    TestParameterModel mModel;
    Corvell::JuceCorvellLib::DeclarativeUI::SShared mShared;
};

TEST_F(TimeRulerLabels, ALongScaleOnANarrowRulerDrawsAtMostOneTickAPixel)
{
    struct Case
    {
        const char* mMaxTime;
        juce::Rectangle<int> mClip;
    };
    const Case cases[] = {
        { "100000", { 0, 0, 100, 40 } },
        { "1000000", { 0, 0, 100, 40 } },
        { "100000", { 40, 0, 20, 40 } },
        { "3e30", { 0, 0, 100, 40 } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.mMaxTime) + " " + c.mClip.toString().toStdString());
        const Painted painted = Paint(c.mMaxTime, 100, c.mClip);
        ASSERT_FALSE(painted.mTicks.empty());
        EXPECT_LE(painted.mTicks.size(), 101u);
        EXPECT_LE(painted.mLabels, 101);
        EXPECT_TRUE(std::is_sorted(painted.mTicks.begin(), painted.mTicks.end()));
        EXPECT_EQ(std::adjacent_find(painted.mTicks.begin(), painted.mTicks.end()), painted.mTicks.end())
            << "two ticks on one pixel";
        // The graduation still spans the clip.
        EXPECT_LE(painted.mTicks.front(), c.mClip.getX());
        EXPECT_GE(painted.mTicks.back(), c.mClip.getRight() - 2);
    }
}

TEST_F(TimeRulerLabels, AZoomedRulerDrawsOnlyAroundTheClip)
{
    // 20 px a unit over 20000 px; the clip shows 100 of them.
    const juce::Rectangle<int> clip(10000, 0, 100, 40);
    const Painted painted = Paint("1000", 20000, clip);
    ASSERT_FALSE(painted.mTicks.empty());
    EXPECT_LE(painted.mLabels, 5);
    EXPECT_GE(painted.mLabels, 1);
    for (const int x : painted.mTicks)
    {
        EXPECT_GE(x, clip.getX() - 400);
        EXPECT_LE(x, clip.getRight() + 400);
    }
    // At 20 px a unit no two ticks are thinned out: they keep their even spacing.
    for (std::size_t k = 1; k < painted.mTicks.size(); ++k)
        EXPECT_EQ(painted.mTicks[k] - painted.mTicks[k - 1], painted.mTicks[1] - painted.mTicks[0]);
}

} // namespace
