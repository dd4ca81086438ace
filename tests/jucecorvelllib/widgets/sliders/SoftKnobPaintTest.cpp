/*
 * Renders a 100 x 100 soft knob off screen and compares single pixels with the expected colours,
 * then checks its mouse gate and its hit area. Each test builds its own JUCE initialiser,
 * parameter model and knob, in that order, so that the knob is destroyed before the model it
 * points to. The knob's public fields are set directly, and the next snapshot or query has to
 * follow them.
 */
#include "tests/jucecorvelllib/widgets/sliders/SliderImageFolder.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderTestSupport.h"

#include "jucecorvelllib/src/widgets/sliders/views/SoftKnob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using namespace KeystrandTest;

TEST(SoftKnobPaintTest, TheValueSpanRunsAlongTheRing)
{
    juce::ScopedJuceInitialiser_GUI juce;
    TestParameterModel model;
    model.mParameters[1] = {"Volume", 0.0f};
    const juce::Colour track(0xFF404040);
    const juce::Colour value(0xFFFF0000);

    using Row = RingProbe;
    // The range runs from -135 to +135 degrees; bipolar spans start at the top.
    const Row rows[] = {
        {0.0f, false, -90.0f, false}, {0.0f, false, -130.0f, false},
        {0.5f, false, -90.0f, true},  {0.5f, false, 90.0f, false}, {0.5f, false, 5.0f, false},
        {1.0f, false, 90.0f, true},   {1.0f, false, 130.0f, true},
        {0.75f, true, 45.0f, true},   {0.75f, true, -45.0f, false},
        {0.25f, true, -45.0f, true},  {0.25f, true, 45.0f, false}, {0.5f, true, 0.0f, false},
    };
    // The value maps linearly onto 270 degrees: 0.75 gives -135 + 0.75 x 270 = 67.5, so a bipolar
    // span runs from 0 to 67.5 and lights 45 but not -45.
    for (const Row& row : rows)
    {
        model.mParameters[1].mValue = row.v;
        JCL::SoftKnob knob("k", JCL::ISliderAttribute {}, &model, {1});
        knob.setBounds(0, 0, 100, 100);
        knob.mRingWidth = 10.0f;
        knob.mRingColour = track;
        knob.mRingValueColour = value;
        knob.mBipolar = row.bipolar;
        const juce::Image image = knob.createComponentSnapshot(knob.getLocalBounds());
        const juce::Colour pixel = RingPixel(image, row.degrees);
        EXPECT_EQ(pixel.getARGB(), (row.lit ? value : track).getARGB())
            << "v " << row.v << " bipolar " << row.bipolar << " at " << row.degrees;
    }
}

TEST(SoftKnobPaintTest, TheCentreDiscAndTheGateFollowTheCentreColour)
{
    juce::ScopedJuceInitialiser_GUI juce;
    TestParameterModel model;
    model.mParameters[1] = {"Volume", 0.5f};
    JCL::SoftKnob knob("k", JCL::ISliderAttribute {}, &model, {1});
    knob.setBounds(0, 0, 100, 100);
    EXPECT_EQ(knob.createComponentSnapshot(knob.getLocalBounds()).getPixelAt(50, 50).getAlpha(), 0);
    knob.mCentreColour = juce::Colour(0xFF00FF00);
    EXPECT_EQ(knob.createComponentSnapshot(knob.getLocalBounds()).getPixelAt(50, 50).getARGB(), 0xFF00FF00u);

    // The gate: closed only over the centre of a knob with a centre whose features may not take it.
    EXPECT_TRUE(knob.LetFeaturesHandleMouse()) << "no feature claims the hover yet";
    struct Claiming : JCL::SoftKnob
    {
        using SoftKnob::SoftKnob;
        // Sets the hover zone directly, so that the gate can be checked without any mouse event.
        void Zone(int zone) { mHoverZone = zone; }
    } claiming("c", JCL::ISliderAttribute {}, &model, {1});
    claiming.mCentreColour = juce::Colour(0xFF00FF00);
    claiming.Zone(JCL::SoftKnob::kZoneCentre);
    EXPECT_FALSE(claiming.LetFeaturesHandleMouse());
    claiming.mFeaturesInterceptCentre = true;
    EXPECT_TRUE(claiming.LetFeaturesHandleMouse());
}

TEST(SoftKnobPaintTest, HitTestRadius)
{
    juce::ScopedJuceInitialiser_GUI juce;
    TestParameterModel model;
    model.mParameters[1] = {"Volume", 0.5f};
    JCL::SoftKnob knob("k", JCL::ISliderAttribute {}, &model, {1});
    knob.setBounds(0, 0, 100, 100);
    EXPECT_TRUE(knob.hitTest(2, 2));
    // The radius is a share of the half size: 0.5 x 50 = 25 px. The point (2, 2) lies about 68 px
    // from the centre, so it counts only while no radius is set.
    knob.mHitTestRadius = 0.5f;
    EXPECT_FALSE(knob.hitTest(2, 2));
    EXPECT_TRUE(knob.hitTest(50, 26)) << "24 px from the centre, within 0.5 x 50";
    EXPECT_FALSE(knob.hitTest(50, 24));
}

} // namespace
