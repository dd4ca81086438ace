/*
 * Checks a slider that draws a bent line: how its attributes are read from XML, and where the line
 * runs for a given parameter value. A helper writes the value into the bench's model, builds the
 * slider from XML and gives it a size and a colour; the tests then look at the slider's fields or
 * at the pixels of a snapshot. The value must be in the model before the slider is built, and the
 * fixture owns the sliders because the tests hold plain references to them.
 */
#include "tests/jucecorvelllib/widgets/sliders/SliderTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderViewTestSupport.h"

#include "jucecorvelllib/src/widgets/sliders/views/CurveSlopeSlider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using namespace KeystrandTest;

class CurveSlopeSliderTest : public testing::Test
{
protected:
    JCL::CurveSlopeSlider& Create(const std::string& attributes, float value)
    {
        mBench.mModel.mParameters[1].mValue = value;
        mSliders.push_back(mBench.CreateWith(&LibrarySlider, "<curveslopeslider param=\"1\" " + attributes + "/>"));
        auto& view = dynamic_cast<JCL::CurveSlopeSlider&>(*mSliders.back());
        view.setBounds(0, 0, 40, 30);
        view.GetTextPart().SetColour(juce::Colours::red);
        return view;
    }

    SliderBench mBench;
    // The vector owns pointers, so the references handed out by Create stay valid when it grows.
    // It is declared after the bench, so the sliders are destroyed first.
    std::vector<std::unique_ptr<ISlider>> mSliders;
};

TEST_F(CurveSlopeSliderTest, ReadsItsAttributes)
{
    const JCL::CurveSlopeSlider& plain = Create("", 0.5f);
    EXPECT_TRUE(plain.mRising);
    EXPECT_TRUE(plain.mReverse) << "a rising curve reads its value inverted";
    EXPECT_FLOAT_EQ(plain.mMargin, 6.0f);
    EXPECT_FLOAT_EQ(plain.mCurveSize, 4.0f);
    // Numbers may be written as expressions: the margin 2 * 2 is read as 4.
    const JCL::CurveSlopeSlider& falling = Create(R"(rising="0" margin="2 * 2" curve-size="1")", 0.5f);
    EXPECT_FALSE(falling.mRising);
    EXPECT_FALSE(falling.mReverse);
    EXPECT_FLOAT_EQ(falling.mMargin, 4.0f);
    EXPECT_FLOAT_EQ(falling.mCurveSize, 1.0f);
    EXPECT_EQ(falling.GetAttributesTable().GetName(), "curveslopeslider");
    for (const char* name : {"curve-size", "margin", "rising"})
        EXPECT_NE(falling.GetAttributesTable().FindEntry(name), nullptr) << name;
    EXPECT_FALSE(ThrownText([&] { Create(R"(rising="sometimes")", 0.5f); }).empty());
}

TEST_F(CurveSlopeSliderTest, TheCurveBendsWithTheValue)
{
    // 40 x 30 at scale 1, margin 6: an 18 x 18 square at (11, 6).
    EXPECT_EQ(Create("", 0.5f).GetCurvePath().getBounds(), juce::Rectangle<float>(11.0f, 6.0f, 18.0f, 18.0f));

    // The lit pixel lies on the curve, the dark one where the curve would pass at another value.
    // For a rising curve at 0 the middle is at 11 + 18 / 4 = 15.5 and 6 + 18 / 4 = 10.5, hence
    // pixel (15, 10); at 1 it is at 24.5 and 19.5, hence (24, 19).
    struct Row
    {
        const char* attributes;
        float value;
        juce::Point<int> lit;
        juce::Point<int> dark;
    };
    // The curve's middle lies at a quarter of the square from the corner it bends to.
    const Row rows[] = {
        {"", 0.5f, {20, 15}, {15, 10}},
        {"", 0.0f, {15, 10}, {20, 15}},
        {"", 1.0f, {24, 19}, {20, 15}},
        {R"(rising="0")", 0.0f, {15, 19}, {20, 15}},
        {R"(rising="0")", 1.0f, {24, 10}, {20, 15}},
        {R"(rising="0")", 0.5f, {20, 15}, {15, 19}},
    };
    for (const Row& row : rows)
    {
        JCL::CurveSlopeSlider& view = Create(row.attributes, row.value);
        const juce::Image image = view.createComponentSnapshot(view.getLocalBounds());
        EXPECT_EQ(image.getPixelAt(row.lit.x, row.lit.y).getRed(), 255) << row.attributes << " at " << row.value;
        // The line's edge is anti-aliased, so its pixel need not be opaque, only more than half
        // covered.
        EXPECT_GT(image.getPixelAt(row.lit.x, row.lit.y).getAlpha(), 128) << row.attributes << " at " << row.value;
        EXPECT_EQ(image.getPixelAt(row.dark.x, row.dark.y).getAlpha(), 0) << row.attributes << " at " << row.value;
    }
}

} // namespace
