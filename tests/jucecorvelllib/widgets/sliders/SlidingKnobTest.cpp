/*
 * These tests check where a sliding knob draws its thumb for a given value and position mode, and
 * how it reads the attributes that control this. Make sets the value of parameter 1, builds the
 * knob from XML and lays it out at 100 x 100. The tests then either sample pixels of a snapshot or
 * ask GetThumbSpan for the thumb as a start and a length in fractions of the ring.
 */
#include "tests/jucecorvelllib/widgets/sliders/SliderImageFolder.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderTestSupport.h"

#include "jucecorvelllib/src/widgets/sliders/views/SlidingKnob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using namespace KeystrandTest;

class SlidingKnobTest : public testing::Test
{
protected:
    // Follows the order of a real load: attributes first, then bounds, then
    // UpdateAfterChildrenLoading. The value goes into the shared model before the knob exists, so
    // a later Make with another value also changes the model under earlier knobs.
    std::unique_ptr<JCL::SlidingKnob> Make(const std::string& xml, float value = 0.5f)
    {
        mBench.mModel.mParameters[1].mValue = value;
        mBench.mDocuments.push_back(ParseXml(xml));
        auto knob = std::make_unique<JCL::SlidingKnob>("s", JCL::ISliderAttribute {}, &mBench.mModel,
                                                       std::vector<std::int32_t> {1});
        knob->InitFromXML(*mBench.mDocuments.back()->mRoot, mBench.mBuilder.GetShared());
        knob->setBounds(0, 0, 100, 100);
        knob->UpdateAfterChildrenLoading();
        return knob;
    }

    SliderBench mBench;
};

TEST_F(SlidingKnobTest, TheThumbSlidesAlongTheRing)
{
    // 270 degrees of ring, a 30 degree thumb: t = 1/9.
    struct Row
    {
        const char* position;
        float v;
        float degrees;
        bool thumb;
    };
    // The ring runs from -135 to 135 degrees. In "standard" the thumb stays within it: v = 0
    // covers -135 to -105, v = 0.5 covers -15 to 15. "centered" puts its middle on the value, so
    // at v = 0 it covers -150 to -120 and overhangs the end. At v = 0.5, "left" covers -30 to 0
    // and "right" 0 to 30.
    const Row rows[] = {
        {"standard", 0.0f, -120.0f, true},  {"standard", 0.0f, -95.0f, false},
        {"standard", 1.0f, 120.0f, true},   {"standard", 1.0f, 95.0f, false},
        {"standard", 0.5f, 10.0f, true},    {"standard", 0.5f, -10.0f, true}, {"standard", 0.5f, 20.0f, false},
        {"centered", 0.0f, -145.0f, true},  {"centered", 0.0f, -115.0f, false},
        {"left", 0.5f, -15.0f, true},       {"left", 0.5f, 15.0f, false},
        {"right", 0.5f, 15.0f, true},       {"right", 0.5f, -15.0f, false},
    };
    for (const Row& row : rows)
    {
        // The attribute is in radians: 0.5235988 is pi / 6, or 30 degrees.
        const auto knob = Make(std::string(R"(<slidingknob param="1" ring-width="10" thumb-angle="0.5235988" thumb-position=")")
                                   + row.position + "\"/>",
                               row.v);
        knob->GetBackground().SetColour(juce::Colour(0xFF404040));
        knob->GetForeground().SetColour(juce::Colour(0xFFFF0000));
        const juce::Image image = knob->createComponentSnapshot(knob->getLocalBounds(), false, 1.0f);
        const juce::Colour pixel = RingPixel(image, row.degrees);
        const bool onRing = std::abs(row.degrees) <= 135.0f;
        // The thumb is tested first because it may lie beyond the ring, as the centred one does at
        // -145 degrees.
        const std::uint32_t expected = row.thumb ? 0xFFFF0000u : (onRing ? 0xFF404040u : 0u);
        EXPECT_EQ(pixel.getARGB(), expected) << row.position << " v " << row.v << " at " << row.degrees;
    }
}

TEST_F(SlidingKnobTest, TheDefaultThumbIsAThirtiethOfTheRing)
{
    const auto knob = Make(R"(<slidingknob param="1"/>)");
    const auto [start, length] = knob->GetThumbSpan(1.0f);
    EXPECT_NEAR(length, 1.0f / 30.0f, 1e-6f);
    // At full value the thumb ends exactly at the end of the ring, so it starts at 29/30.
    EXPECT_NEAR(start + length, 1.0f, 1e-6f);
}

// The thumb's share is its angle over the ring's range, which is zero here. The span must still be
// finite for every value, with a length of exactly 0, so that no NaN reaches the drawing.
TEST_F(SlidingKnobTest, ARingWithoutRangeHasNoThumb)
{
    const auto knob = Make(R"(<slidingknob param="1" ring-angle-min="0" ring-angle-max="0" ring-width="10"/>)");
    knob->GetForeground().SetColour(juce::Colour(0xFFFF0000));
    for (const float v : {0.0f, 0.5f, 1.0f})
    {
        const auto [start, length] = knob->GetThumbSpan(v);
        EXPECT_TRUE(std::isfinite(start)) << v;
        EXPECT_EQ(length, 0.0f) << v;
    }
    const juce::Image image = knob->createComponentSnapshot(knob->getLocalBounds(), false, 1.0f);
    // Top centre of the knob, where the angle 0 lies and a thumb would show.
    EXPECT_EQ(image.getPixelAt(50, 5).getAlpha(), 0);
}

TEST_F(SlidingKnobTest, ReadingErrorsAndThePositionTexts)
{
    // Position names are case-sensitive, and an empty one is an error rather than a request for
    // the default.
    ExpectErrorTexts(R"(slidingknob param="1")", {
        {R"(bipolar="1")", "s: SlidingKnob can't be bipolar."},
        {R"(thumb-position="Centered")", "s: thumb-position unknown: 'Centered'."},
        {R"(thumb-position="")", "s: thumb-position unknown: ''."},
    }, [&](const std::string& xml) { Make(xml); });

    const auto knob = Make(R"(<slidingknob param="1" thumb-position="right" thumb-angle="0.1 * 2"/>)");
    EXPECT_EQ(knob->mThumbPosition, JCL::SlidingKnob::kThumbRight);
    EXPECT_FLOAT_EQ(knob->mThumbAngle, 0.2f);
    const auto& entry = knob->GetAttributesTable().GetEntry("thumb-position");
    // Parser and setter work as a pair: the parser turns the text into the number of the position,
    // and the setter takes that number, as with 1 for centred below. The parser's second argument
    // is the component name put into its error text.
    EXPECT_EQ(entry.parser("left", "s").ToInt(), 2);
    EXPECT_EQ(ThrownText([&] { entry.parser("middle", "s"); }), "s: thumb-position unknown: 'middle'.");
    entry.setter(*knob, 1);
    EXPECT_EQ(knob->mThumbPosition, JCL::SlidingKnob::kThumbCentered);
    knob->GetAttributesTable().GetEntry("thumb-angle").setter(*knob, 0.4f);
    EXPECT_FLOAT_EQ(knob->mThumbAngle, 0.4f);
    EXPECT_EQ(knob->GetAttributesTable().GetName(), "slidingknob");
}

} // namespace
