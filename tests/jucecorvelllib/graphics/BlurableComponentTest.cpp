// The blurable page drawn in software: sharp without a blur, smeared along the blur's
// direction with one, its children hidden meanwhile and shown again afterwards, and its
// picture kept until a new capture is asked for.

#include "jucecorvelllib/src/graphics/BlurableComponent.h"

#include <gtest/gtest.h>

namespace
{

using namespace Corvell::JuceCorvellLib;

/** A 40 x 20 black page whose white child covers its upper left quarter. */
class BlurableComponentTest : public testing::Test
{
protected:
    // The child covers x 0 to 19 and y 0 to 9, so its edges against the black page lie between
    // columns 19 and 20 and between rows 9 and 10.
    BlurableComponentTest()
    {
        mPage.setSize(40, 20);
        mPage.SetBackgroundColour(juce::Colours::black);
        mChild.setBounds(0, 0, 20, 10);
        mChild.SetBackgroundColour(juce::Colours::white);
        mPage.addAndMakeVisible(mChild);
    }

    // A scale of 1 gives one image pixel for each page pixel, so the tests probe with page
    // coordinates.
    juce::Image Paint() { return mPage.createComponentSnapshot(mPage.getLocalBounds(), true, 1.0f); }

    // Declared before the child so that it is destroyed after it; the child's destructor then
    // takes it out of a parent that still exists.
    BlurableComponent mPage {"page"};
    DeclarativeUI::SmartComponent mChild {"child"};
};

TEST_F(BlurableComponentTest, SmearsAlongItsDirectionOnly)
{
    enum class Edge
    {
        kSharp,
        kSmeared
    };
    struct Case
    {
        const char* name;
        int direction;
        float amount;
        Edge rightEdge;  ///< between (19, 3) and (20, 3)
        Edge lowerEdge;  ///< between (5, 9) and (5, 10)
        bool childShown;
    };
    // The rows share one page and run in order. "no amount" follows a blurred row that hid the
    // child, so it also proves that the child comes back. An amount without a direction, or a
    // direction without an amount, blurs nothing.
    const Case cases[] = {
        { "none", BlurableComponent::kNoBlur, 10.0f, Edge::kSharp, Edge::kSharp, true },
        { "horizontal", BlurableComponent::kHorizontal, 10.0f, Edge::kSmeared, Edge::kSharp, false },
        { "vertical", BlurableComponent::kVertical, 10.0f, Edge::kSharp, Edge::kSmeared, false },
        { "no amount", BlurableComponent::kHorizontal, 0.0f, Edge::kSharp, Edge::kSharp, true },
        { "unknown direction", 3, 10.0f, Edge::kSharp, Edge::kSharp, true },
        { "back to none", BlurableComponent::kNoBlur, 0.0f, Edge::kSharp, Edge::kSharp, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        mPage.mMotionBlurDirection = c.direction;
        mPage.mMotionBlurAmount = c.amount;
        // Writing the two blur fields does not refresh the picture by itself, so without this flag
        // a row could be judged on the picture of the row before.
        mPage.mCaptureNeeded = true;
        const juce::Image image = Paint();
        auto expectEdge = [&](Edge edge, juce::Point<int> inside, juce::Point<int> outside) {
            const int in = image.getPixelAt(inside.x, inside.y).getRed();
            const int out = image.getPixelAt(outside.x, outside.y).getRed();
            // A sharp edge keeps nearly pure white inside and black outside. A smear mixes the
            // two, which leaves both neighbours in the middle range.
            if (edge == Edge::kSharp)
            {
                EXPECT_GE(in, 250);
                EXPECT_LE(out, 5);
            }
            else
            {
                EXPECT_GT(in, 40);
                EXPECT_LT(in, 215);
                EXPECT_GT(out, 40);
                EXPECT_LT(out, 215);
            }
        };
        expectEdge(c.rightEdge, { 19, 3 }, { 20, 3 });
        expectEdge(c.lowerEdge, { 5, 9 }, { 5, 10 });
        EXPECT_GE(image.getPixelAt(10, 3).getRed(), 250) << "the middle of the child stays white";
        // Neither row 15 nor column 35 crosses the child, so a smear along one axis can't carry
        // white to this pixel.
        EXPECT_EQ(image.getPixelAt(35, 15).getRed(), 0) << "far from the child stays black";
        EXPECT_EQ(mChild.isVisible(), c.childShown);
    }
}

TEST_F(BlurableComponentTest, KeepsItsPictureUntilACaptureIsAskedFor)
{
    // 2 pixels right of the child: a 4-pixel smear does not reach there, an 8-pixel one does.
    const juce::Point<int> nearEdge { 22, 5 };
    mPage.mMotionBlurDirection = BlurableComponent::kHorizontal;
    mPage.mMotionBlurAmount = 4.0f;
    mPage.mCaptureNeeded = true;
    juce::Image image = Paint();
    EXPECT_GE(image.getPixelAt(10, 5).getGreen(), 250) << "white";
    EXPECT_EQ(image.getPixelAt(nearEdge.x, nearEdge.y).getRed(), 0);
    // Painting clears both requests, so the next Paint without a new one reuses what is kept.
    EXPECT_FALSE(mPage.mCaptureNeeded);
    EXPECT_FALSE(mPage.mRedrawNeeded);

    mChild.SetBackgroundColour(juce::Colours::red);
    mPage.mMotionBlurAmount = 8.0f;
    image = Paint();
    EXPECT_EQ(image.getPixelAt(nearEdge.x, nearEdge.y).getRed(), 0) << "the same smear until a redraw is asked for";
    // A redraw smears the kept capture again with the new amount but takes no new capture, so the
    // child's change to red stays unseen.
    mPage.mRedrawNeeded = true;
    image = Paint();
    EXPECT_GT(image.getPixelAt(nearEdge.x, nearEdge.y).getRed(), 0) << "the wider smear";
    EXPECT_GE(image.getPixelAt(10, 5).getGreen(), 250) << "white: of the picture taken before the change";
    mPage.mCaptureNeeded = true;
    image = Paint();
    EXPECT_GE(image.getPixelAt(10, 5).getRed(), 250) << "red: a new picture";
    // Green decides here: white and red both have full red, and only the red child brings green
    // down to 0.
    EXPECT_LE(image.getPixelAt(10, 5).getGreen(), 5);
}

} // namespace
