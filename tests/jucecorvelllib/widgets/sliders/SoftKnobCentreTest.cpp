#include "tests/jucecorvelllib/widgets/sliders/FeatureTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderImageFolder.h"

#include "jucecorvelllib/src/DeclarativeUI/MidiLearnOverlay.h"
#include "jucecorvelllib/src/widgets/sliders/views/SoftKnob.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using namespace KeystrandTest;

constexpr juce::uint32 kGreen = 0xFF00FF00;

/** Soft knobs of 100 x 100 from XML: ring radius 48, centre disc radius about 32. */
class SoftKnobCentreTest : public FeatureFixture
{
protected:
    SoftKnobCentreTest() { WriteImage("noise.png", juce::Colour(kGreen), 8, 8); }

    JCL::SoftKnob& Knob(const std::string& attributes, const std::string& children = "")
    {
        mKnobs.push_back(Create("<softknob param=\"1\" " + attributes + ">" + children + "</softknob>"));
        mKnobs.back()->setBounds(0, 0, 100, 100);
        return dynamic_cast<JCL::SoftKnob&>(*mKnobs.back());
    }

    static juce::Image Render(juce::Component& knob) { return knob.createComponentSnapshot(knob.getLocalBounds()); }

    /** How many pixels of the box of half-side `half` around the centre have a bright red channel. */
    static int LitPixels(const juce::Image& image, int half)
    {
        int lit = 0;
        for (int y = 50 - half; y < 50 + half; ++y)
            for (int x = 50 - half; x < 50 + half; ++x)
                if (image.getPixelAt(x, y).getRed() > 128)
                    ++lit;
        return lit;
    }

    std::vector<std::unique_ptr<ISlider>> mKnobs;
};

TEST_F(SoftKnobCentreTest, TheValueTextIsDrawnInsideTheDiscInItsColour)
{
    struct Row
    {
        const char* attributes;
        bool enabled;
        bool text;
    };
    const Row rows[] = {
        {R"(center-color="FF000000")", true, false},
        {R"(center-color="FF000000" center-value-color="FFFFFFFF")", true, true},
        {R"(center-value-color="FFFFFFFF")", true, true}, // a value colour alone draws the text on the ring's inside
        {R"(center-color="FF000000" center-value-color="00FFFFFF")", true, false},
        {R"(center-color="FF000000" center-value-color="FFFFFFFF")", false, true},
    };
    for (const Row& row : rows)
    {
        mBench.mModel.mParameters[1].mValueText = "88";
        JCL::SoftKnob& knob = Knob(row.attributes);
        knob.setEnabled(row.enabled);
        const juce::Image image = Render(knob);
        const int lit = LitPixels(image, 22);
        if (row.text)
            EXPECT_GT(lit, 20) << row.attributes;
        else
            EXPECT_EQ(lit, 0) << row.attributes;
        // The text stays inside the disc: the ring's inside next to the disc is clear.
        EXPECT_LE(image.getPixelAt(50, 12).getRed(), 128) << row.attributes;
    }

    // Without a text of the parameter's own, the plain value shows; a different value draws
    // different pixels.
    mBench.mModel.mParameters[1].mValueText = "1";
    const juce::Image one = Render(Knob(R"(center-color="FF000000" center-value-color="FFFFFFFF")"));
    mBench.mModel.mParameters[1].mValueText = "888";
    const juce::Image eights = Render(Knob(R"(center-color="FF000000" center-value-color="FFFFFFFF")"));
    EXPECT_LT(LitPixels(one, 22), LitPixels(eights, 22));
}

TEST_F(SoftKnobCentreTest, CentreNoiseTilesTheTextureOverTheDiscOnly)
{
    struct Row
    {
        const char* attributes;
        int centreGreen;
    };
    const Row rows[] = {
        {R"(center-color="FF000000")", 0},
        {R"(center-color="FF000000" center-noise="1" center-noise-texture="noise.png")", 255},
        {R"(center-color="FF000000" center-noise="1" center-noise-texture="noise.png" center-noise-alpha="0.5")",
         128},
        {R"(center-color="FF000000" center-noise="1" center-noise-texture="noise.png" center-noise-alpha="7")", 255},
        // A texture that is not found paints no noise.
        {R"(center-color="FF000000" center-noise="1" center-noise-texture="missing.png")", 0},
    };
    for (const Row& row : rows)
    {
        const juce::Image image = Render(Knob(row.attributes));
        EXPECT_NEAR(image.getPixelAt(50, 50).getGreen(), row.centreGreen, 2) << row.attributes;
        EXPECT_EQ(image.getPixelAt(50, 50).getRed(), 0) << row.attributes;
        // Between the disc and the ring, and outside the ring, nothing of the texture.
        EXPECT_EQ(image.getPixelAt(50, 10).getGreen(), 0) << row.attributes;
        EXPECT_EQ(image.getPixelAt(2, 2).getGreen(), 0) << row.attributes;
    }
    EXPECT_EQ(ThrownText([&] { Knob(R"(center-noise="1")"); }), "s: Attribute (center-noise-texture) required not defined");
}

TEST_F(SoftKnobCentreTest, TheLearnOverlayIsTheSlidersRuleForTheShownParameter)
{
    JCL::SoftKnob& knob = Knob(R"(ring-color="FF404040" ring-width="6")", R"(<multiple_params param="1" title="a"/>
        <multiple_params param="2" title="b"/>)");
    JCL::DeclarativeUI::MidiAssignable& second = knob.GetMidiAssignable(2);
    second.mAssignable = true;
    second.mLearnActive = true;
    mBench.mModel.mParameters[1].mValue = 0.0f;
    mBench.mModel.mParameters[2].mValue = 0.0f;
    const juce::Colour track(0xFF404040);

    // Only the shown parameter's state counts: the main one is not in learn.
    EXPECT_EQ(knob.GetLearnOverlayColour().getAlpha(), 0);
    EXPECT_EQ(RingPixel(Render(knob), 90.0f, 50.0f, 50.0f, 47.0f).getARGB(), track.getARGB());

    knob.SetShownParam(1);
    const juce::Colour overlay = JCL::DeclarativeUI::GetMidiLearnOverlayColour(&second);
    ASSERT_GT(overlay.getAlpha(), 0);
    EXPECT_EQ(knob.GetLearnOverlayColour().getARGB(), overlay.getARGB());
    const juce::Colour ring = RingPixel(Render(knob), 90.0f, 50.0f, 50.0f, 47.0f);
    EXPECT_NEAR(ring.getRed(), track.overlaidWith(overlay).getRed(), 2);
    EXPECT_NEAR(ring.getBlue(), track.overlaidWith(overlay).getBlue(), 2);

    knob.setEnabled(false);
    EXPECT_EQ(knob.GetLearnOverlayColour().getARGB(), JCL::SoftKnob::kNoColour);
}

} // namespace
