/*
 * Checks how a numeric read-out turns a parameter's plain value into frames of a digit strip and
 * where it draws them. Create stores the wanted plain value in the model, builds a slider from XML
 * and loads it at the frame height, so digits start unscaled. BuildReadout is tested on its own as
 * a list of frame numbers with a point position, and the drawing through pixels of snapshots. The
 * remaining tests cover refused attributes, list names used as numbers, and sizes or spacings that
 * would upset the arithmetic.
 */
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderViewTestSupport.h"

#include "jucecorvelllib/src/widgets/sliders/views/ImageTextSlider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using Readout = JCL::ImageTextSlider::Readout;

// Strip frames, counted from 1 as the view counts them.
constexpr int kMinus = 11;
// Frames 1 to 10 hold the figures, then come the minus and the blank; the last frame, 13, is the
// decimal point.
constexpr int kBlank = 12;
// The figure must lie between 0 and 9, since 10 would already give the minus frame.
constexpr int Digit(int figure)
{
    return figure + 1;
}

/** A read-out over parameter 1, whose plain value runs over -64 to 64 (exact in floats), and a digit strip of
    13 solid 10 x 20 frames (frame n in FrameColour(n - 1)). */
class ImageTextSliderTest : public OlderSliderFixture
{
protected:
    ImageTextSliderTest()
    {
        WriteStrip("images/digits.qstr", 13, 10, 20);
        mModel.mParameters[1] = {"Tune", 0.5f};
        // The range is 128 wide, a power of two, so plain values such as -1.5 become (62.5 / 128)
        // without rounding and come back unchanged.
        mModel.mMappings[1] = Corvell::MappingTools::PotardMappingHolder(-64.0f, 64.0f, Corvell::MappingTools::kMappingLinear, 1.0f);
    }

    // The inverse of the linear mapping set in the constructor. Each slider stays in mSliders, so
    // references from earlier calls remain valid, but all of them share parameter 1 and see the
    // newest value.
    JCL::ImageTextSlider& Create(const std::string& attributes, float plain = 0.0f)
    {
        mModel.mParameters[1].mValue = (plain + 64.0f) / 128.0f;
        mDocuments.push_back(
            ParseXml("<imagetextslider param=\"1\" image=\"images/digits.qstr\" " + attributes + "/>"));
        mSliders.push_back(LibrarySlider(*mDocuments.back()->mRoot, "s", nullptr, mShared));
        auto& view = dynamic_cast<JCL::ImageTextSlider&>(*mSliders.back());
        // The height equals that of a strip frame, so loading gives a digit height ratio of 1.
        view.setBounds(0, 0, 100, 20);
        view.UpdateAfterChildrenLoading();
        return view;
    }

    std::vector<std::unique_ptr<JCL::ISlider>> mSliders;
};

TEST_F(ImageTextSliderTest, BuildsTheDigitsRightAligned)
{
    struct Row
    {
        const char* attributes;
        float plain;
        std::vector<int> frames;
        int point;
    };
    // Three positions are the default, the first being for the sign unless signed-digits is 0. The
    // point position is the index of the frame the point stands before, or -1 for none: -1.5 gives
    // minus, 1, 5 with point 2. 7.25 is rounded to 7.3, and 42 fills both figures and leaves no
    // room for a decimal. A plain zero shows as a single minus by default, and one signed position
    // gives no frames at all.
    const Row rows[] = {
        {"", -1.5f, {kMinus, Digit(1), Digit(5)}, 2},
        {"", 7.25f, {kBlank, Digit(7), Digit(3)}, 2},
        {"", 0.0f, {kBlank, kMinus, kBlank}, -1},
        {R"(display-zero-with-minus-sign="0")", 0.0f, {kBlank, Digit(0), Digit(0)}, 2},
        {R"(signed-digits="0")", -3.0f, {Digit(3), Digit(0), Digit(0)}, 1},
        {"", 42.0f, {kBlank, Digit(4), Digit(2)}, -1},
        {R"(nb-digits="2")", 42.0f, {kBlank, Digit(4)}, -1},
        {R"(nb-digits="4" float-precision="1")", -12.5f, {kMinus, Digit(1), Digit(2), Digit(5)}, 3},
        {R"(nb-digits="0")", 5.0f, {}, -1},
        {R"(nb-digits="1")", 5.0f, {}, -1},
        {R"(nb-digits="1" signed-digits="0")", 5.0f, {Digit(5)}, -1},
        // More decimals than any position shows, up to the int limit: zeros, the point far left of them.
        {R"(display-zero-with-minus-sign="0" float-precision="400")", 0.0f, {kBlank, Digit(0), Digit(0)}, 3 - 400},
        {R"(display-zero-with-minus-sign="0" float-precision="2147483647")", 0.0f, {kBlank, Digit(0), Digit(0)},
         3 - 2147483647},
    };
    for (const Row& row : rows)
    {
        const Readout readout = Create(row.attributes, row.plain).BuildReadout();
        EXPECT_EQ(readout.frames, row.frames) << row.attributes << " at " << row.plain;
        EXPECT_EQ(readout.pointPosition, row.point) << row.attributes << " at " << row.plain;
    }
}

TEST_F(ImageTextSliderTest, ListNamesAreShownAsDigits)
{
    mModel.mParameters[1].mItems = {"0", "12", "3"};
    JCL::ImageTextSlider& view = Create("");
    // Written to the model without a host change, so BuildReadout has to read the current value.
    // With three names 0.5 selects index 1, the name "12".
    mModel.mParameters[1].mValue = 0.5f;
    EXPECT_EQ(view.BuildReadout().frames, (std::vector<int> {kBlank, Digit(1), Digit(2)}));
    mModel.mParameters[1].mValue = 0.0f;
    EXPECT_EQ(view.BuildReadout().frames, (std::vector<int> {kBlank, kMinus, kBlank})) << "the name 0 is zero";
}

TEST_F(ImageTextSliderTest, ReadingErrorsAndBounds)
{
    struct Row
    {
        const char* xml;
        const char* text;
    };
    // Both limits are allowed values, so the rows try the nearest ones outside, -1 and 65. The
    // text quotes the evaluated number, not the expression "0 - 1".
    const Row rows[] = {
        {R"(<imagetextslider param="1"/>)", "s: Attribute (image) required not defined"},
        {R"(<imagetextslider param="1" image="images/nope.qstr"/>)",
         "Can't find image strip images/nope.qstr for slider s"},
        {R"(<imagetextslider param="1" image="images/digits.qstr" nb-digits="0 - 1"/>)",
         "nb-digits of slider s must lie between 0 and 64, not -1"},
        {R"(<imagetextslider param="1" image="images/digits.qstr" nb-digits="65"/>)",
         "nb-digits of slider s must lie between 0 and 64, not 65"},
    };
    for (const Row& row : rows)
    {
        mDocuments.push_back(ParseXml(row.xml));
        ExpectThrownText([&] { LibrarySlider(*mDocuments.back()->mRoot, "s", nullptr, mShared); }, row.text, row.xml);
    }
}

TEST_F(ImageTextSliderTest, DrawsTheDigitFrames)
{
    // 100 wide at spacing 0.85: the digits spread over 85 px from x = 7, 10 px wide each.
    JCL::ImageTextSlider& view = Create("", 7.25f);
    EXPECT_FLOAT_EQ(view.mDigitHeightRatio, 1.0f);
    const juce::Image image = view.createComponentSnapshot(view.getLocalBounds());
    struct Probe
    {
        int x;
        int frame;
    };
    // Three digits in 85 pixels start 37.5 apart, near x 7, 44 and 82, so the first three probes
    // hit their middles. The last one finds the point's frame between the second and third digit.
    const Probe probes[] = {{12, kBlank}, {49, Digit(7)}, {87, Digit(3)}, {62, 13}};
    for (const Probe& probe : probes)
        EXPECT_EQ(image.getPixelAt(probe.x, 10).getARGB(), FrameColour(probe.frame - 1).getARGB()) << probe.x;
    EXPECT_EQ(image.getPixelAt(3, 10).getAlpha(), 0) << "left of the spread";
    EXPECT_EQ(image.getPixelAt(95, 10).getAlpha(), 0) << "right of the spread";

    // Loaded at twice the frame height, the digits take half the view's height.
    view.setBounds(0, 0, 100, 40);
    view.UpdateAfterChildrenLoading();
    // The frame height of 20 divided by the loading height of 40.
    EXPECT_FLOAT_EQ(view.mDigitHeightRatio, 0.5f);
    const juce::Image tall = view.createComponentSnapshot(view.getLocalBounds());
    EXPECT_EQ(tall.getPixelAt(49, 20).getARGB(), FrameColour(Digit(7) - 1).getARGB());
    EXPECT_EQ(tall.getPixelAt(49, 35).getAlpha(), 0);
}

TEST_F(ImageTextSliderTest, SmallCountsAndZeroHeightsStayFinite)
{
    // One position leaves no gap to spread over; the digit sits at the spread's start.
    JCL::ImageTextSlider& one = Create(R"(nb-digits="1" signed-digits="0")", 5.0f);
    const juce::Image image = one.createComponentSnapshot(one.getLocalBounds());
    EXPECT_EQ(image.getPixelAt(10, 10).getARGB(), FrameColour(Digit(5) - 1).getARGB());

    // A spread far past the view's width saturates rather than wrapping.
    for (const char* spacing : {"1000000000000000000000000000000", "0 - 1000000000000000000000000000000", "0/0"})
    {
        JCL::ImageTextSlider& wide = Create(std::string(R"(image-horizontal-spacing=")") + spacing + "\"", 5.0f);
        // There is no pixel to compare here; the snapshot has to finish although the spacing is
        // huge, hugely negative or has no finite value.
        wide.createComponentSnapshot(wide.getLocalBounds());
    }

    JCL::ImageTextSlider& flat = Create("", 5.0f);
    flat.setBounds(0, 0, 100, 0);
    flat.mDigitHeightRatio = 1.0f;
    // Loading at height 0 must leave the ratio at 1 instead of dividing the frame height by 0. The
    // reference scale then also stays 1, so the digits appear normally once the view has a height
    // again.
    flat.UpdateAfterChildrenLoading();
    EXPECT_FLOAT_EQ(flat.mDigitHeightRatio, 1.0f);
    EXPECT_EQ(flat.GetReferenceHeight(), 0);
    EXPECT_FLOAT_EQ(flat.GetReferenceScale(), 1.0f);
    flat.setBounds(0, 0, 100, 20);
    EXPECT_EQ(flat.createComponentSnapshot(flat.getLocalBounds()).getPixelAt(49, 10).getARGB(),
              FrameColour(Digit(5) - 1).getARGB())
        << "5.0: blank, 5, 0";
}

} // namespace
