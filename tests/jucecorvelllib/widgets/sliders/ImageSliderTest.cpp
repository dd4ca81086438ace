/*
 * Checks how an image slider picks, draws and hit-tests the frames of an image strip, and how it
 * places its marker. The fixture writes strips of solid colours to an image folder, so one pixel
 * of a snapshot tells which frame was drawn. Each test builds a slider from XML through the
 * library's factory, gives it bounds, and calls UpdateAfterChildrenLoading where scaling matters,
 * because the height at that moment becomes the reference for later sizes. Wrong attributes are
 * checked by the exact text of the exception.
 */
#include "tests/jucecorvelllib/widgets/sliders/SliderImageFolder.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderTestSupport.h"

#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/widgets/sliders/Sliders.h"
#include "jucecorvelllib/src/widgets/sliders/views/ImageSlider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using namespace KeystrandTest;

// Has the signature the bench takes as a factory, so the sliders are built by the same entry point
// as the library's own; one test calls it directly to see the size before bounds are set.
std::unique_ptr<ISlider> Library(const JCL::XmlNode& node, const std::string& title, JCL::MidiConfigManager* midi,
                                 JCL::DeclarativeUI::SShared& shared)
{
    return JCL::Sliders::CreateSlider(node, title, midi, shared);
}

/** Strips of solid frames: "knob_64" and "hover_64" 4 x 4, "dot_16" 30 x 40, "dial" and
    "ten_10" 4 x 4, "alpha_1" half alpha 63, half 64. */
class ImageSliderTest : public testing::Test
{
protected:
    ImageSliderTest()
    {
        // The number after the underscore is the frame count the slider falls back on, so it must
        // agree with the count passed here. The strip "dial" has no number on purpose and needs
        // image-nb.
        mImages.WriteStrip("images/knob_64.qstr", 64, 4, 4);
        mImages.WriteStrip("images/ten_10.qstr", 10, 4, 4);
        mImages.WriteStrip("images/dial.qstr", 4, 4, 4);
        mImages.WriteStrip("images/dial_101.qstr", 101, 2, 2);
        mImages.WriteStrip("images/dot_16.qstr", 16, 30, 40);
        // All 64 hover frames look the same, so magenta shows that the hover strip was drawn,
        // whichever frame was chosen.
        std::vector<juce::Image> hover;
        for (int k = 1; k <= 64; ++k)
            hover.push_back(SliderImageFolder::Solid(juce::Colours::magenta, 4, 4));
        mImages.WriteFrames("images/hover_64.qstr", hover);
        juce::Image halves(juce::Image::ARGB, 10, 10, true);
        {
            juce::Graphics g(halves);
            // 0x3F is alpha 63 for the left half and 0x40 is alpha 64 for the right, one on each
            // side of the hit test's limit.
            g.setColour(juce::Colour(0x3F000000));
            g.fillRect(0, 0, 5, 10);
            g.setColour(juce::Colour(0x40000000));
            g.fillRect(5, 0, 5, 10);
        }
        mImages.WriteFrames("images/alpha_1.qstr", {halves});
    }

    // Writes the value before building, as the slider takes its first frame from it. The returned
    // reference lasts until the next call, which replaces the slider; if building throws, the
    // earlier slider stays in place.
    JCL::ImageSlider& Make(const std::string& xml, float value = 0.5f)
    {
        mBench.mModel.mParameters[1].mValue = value;
        mSlider = mBench.CreateWith(&Library, xml);
        auto* view = dynamic_cast<JCL::ImageSlider*>(mSlider.get());
        EXPECT_NE(view, nullptr) << xml;
        return *view;
    }

    SliderBench mBench;
    SliderImageFolder mImages;
    // Declared last so that the slider is destroyed first, while the bench with its model and
    // documents still exists.
    std::unique_ptr<ISlider> mSlider;
};

TEST_F(ImageSliderTest, TheFrameFollowsTheValueThroughTheMappingTable)
{
    struct Row
    {
        const char* attributes;
        float value;
        int frame;
    };
    // Frames count from 1 as trunc(count * mapped value) + 1, held at the count: 64 * 0.5 gives 33
    // and 64 * 1 stays at 64. Reversing 0.25 gives 0.75, so 49. The table spreads its entries
    // evenly over the value range: 0.5 maps to 0.8 and frame 9, and 0.25 lies halfway to it at
    // 0.4, frame 5.
    const Row rows[] = {
        {R"(image="images/knob_64.qstr")", 0.0f, 1},
        {R"(image="images/knob_64.qstr")", 0.5f, 33},
        {R"(image="images/knob_64.qstr")", 1.0f, 64},
        {R"(image="images/knob_64.qstr" reverse="1")", 0.25f, 49},
        {R"(image="images/ten_10.qstr" image-mapping-table="0, 0.8, 1")", 0.5f, 9},
        {R"(image="images/ten_10.qstr" image-mapping-table="0, 0.8, 1")", 1.0f, 10},
        {R"(image="images/ten_10.qstr" image-mapping-table="0, 0.8, 1")", 0.25f, 5},
    };
    for (const Row& row : rows)
    {
        auto& view = Make(std::string("<imageslider param=\"1\" ") + row.attributes + "/>", row.value);
        view.setBounds(0, 0, 20, 20);
        view.UpdateAfterChildrenLoading();
        EXPECT_EQ(view.mImageIndex, row.frame) << row.attributes << " at " << row.value;
        const juce::Image picture = view.createComponentSnapshot(view.getLocalBounds(), false, 1.0f);
        // The 4 x 4 frame is stretched over the 20 x 20 view, so the centre pixel carries its
        // colour.
        EXPECT_EQ(picture.getPixelAt(10, 10), SliderImageFolder::StripColour(row.frame))
            << row.attributes << " at " << row.value;
    }
}

TEST_F(ImageSliderTest, FrameCountsAndSizeComeFromTheStrip)
{
    struct Row
    {
        const char* attributes;
        int count;
    };
    // The first count comes from the file name. An image-nb attribute wins over the name's 64, and
    // it may be an expression, so "2 * 2" gives 4.
    const Row rows[] = {
        {R"(image="images/dial_101.qstr")", 101},
        {R"(image="images/knob_64.qstr" image-nb="3")", 3},
        {R"(image="images/knob_64.qstr" image-nb="2 * 2")", 4},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Make(std::string("<imageslider param=\"1\" ") + row.attributes + "/>").mImageNb, row.count)
            << row.attributes;

    // A view that gives no size takes the first frame's.
    mBench.mDocuments.push_back(ParseXml(R"(<imageslider param="1" image="images/dot_16.qstr"/>)"));
    // Built without setting any bounds, since those would hide the size taken from the strip. The
    // document is kept by the bench and so outlives this slider.
    const auto sized = Library(*mBench.mDocuments.back()->mRoot, "s", nullptr, mBench.mBuilder.GetShared());
    EXPECT_EQ(sized->getBounds(), juce::Rectangle<int>(0, 0, 30, 40));
}

TEST_F(ImageSliderTest, ReadingErrorsKeepTheirTexts)
{
    // A name ending in "_x12" counts as having no number, so image-nb is asked for. A number too
    // large or too small for int makes std::stoi throw, and that text reaches the caller
    // unchanged. Mapping tables have two rules with different texts: entries lie between 0 and 1,
    // and they increase strictly.
    ExpectErrorTexts(R"(imageslider param="1")", {
        {"", "s: Attribute (image) required not defined"},
        {R"(image="images/dial.qstr")", "s: Attribute (image-nb) required not defined"},
        {R"(image="images/dial_x12.qstr")", "s: Attribute (image-nb) required not defined"},
        {R"(image="images/dial_99999999999.qstr")", "stoi argument out of range"},
        {R"(image="images/knob_64.qstr" marker-image="images/dial_-99999999999.qstr")", "stoi argument out of range"},
        {R"(image="images/none_4.qstr")", "Can't find image strip images/none_4.qstr for slider s"},
        {R"(image="images/knob_64.qstr" hover-image="images/none_4.qstr")",
         "Can't find (hover) image strip images/none_4.qstr for slider s"},
        {R"(image="images/knob_64.qstr" marker-image="images/dial.qstr")",
         "s: Attribute (marker-image-nb) required not defined"},
        {R"(image="images/knob_64.qstr" marker-image="images/gone_16.qstr")",
         "Can't find marker image strip images/gone_16.qstr for slider s"},
        {R"(image="images/knob_64.qstr" image-mapping-table="0, 1.2")",
         "Can't read attribute image-mapping-table (must be bounded between 0 and 1) for slider s"},
        {R"(image="images/knob_64.qstr" image-mapping-table="-0.5, 1")",
         "Can't read attribute image-mapping-table (must be bounded between 0 and 1) for slider s"},
        {R"(image="images/knob_64.qstr" image-mapping-table="0.5, 0.2")",
         "TablePotardMapping: table is not striclty increasing."},
    }, [&](const std::string& xml) { Make(xml); });
}

TEST_F(ImageSliderTest, TheHoverStripIsDrawnOnlyWhileTheMouseIsOver)
{
    // The second round has no hover strip, and there the mouse must leave the picture unchanged.
    for (const bool withHover : {true, false})
    {
        auto& view = Make(withHover ? R"(<imageslider param="1" image="images/knob_64.qstr" hover-image="images/hover_64.qstr"/>)"
                                    : R"(<imageslider param="1" image="images/knob_64.qstr"/>)");
        view.setBounds(0, 0, 20, 20);
        // Takes a new snapshot at each call, so every check sees the state after the last mouse
        // event.
        const auto centre = [&] { return view.createComponentSnapshot(view.getLocalBounds(), false, 1.0f).getPixelAt(10, 10); };
        EXPECT_EQ(centre(), SliderImageFolder::StripColour(33));
        view.mouseEnter(MouseWith(view, 10, 10, {}));
        EXPECT_EQ(centre(), withHover ? juce::Colour(juce::Colours::magenta) : SliderImageFolder::StripColour(33));
        view.mouseExit(MouseWith(view, 10, 10, {}));
        EXPECT_EQ(centre(), SliderImageFolder::StripColour(33));
    }
}

TEST_F(ImageSliderTest, SilhouettesInTheOverlayColours)
{
    struct Row
    {
        const char* what;
        // Runs on a newly built view, so no colour or state carries over from the row before.
        std::function<void(JCL::ImageSlider&)> setUp;
        juce::Colour centre;
    };
    // Make's default value of 0.5 selects frame 33 of 64.
    const juce::Colour frame = SliderImageFolder::StripColour(33);
    const Row rows[] = {
        {"none", [](JCL::ImageSlider&) {}, frame},
        {"foreground", [](JCL::ImageSlider& v) { v.GetForeground().SetColour(juce::Colours::red); }, juce::Colours::red},
        {"hover colour, not hovered",
         [](JCL::ImageSlider& v) { v.GetHoverDrawable().GetBackground().SetColour(juce::Colours::yellow); }, frame},
        {"hover colour, hovered",
         [](JCL::ImageSlider& v) {
             // The hover colour needs both the colour and the mouse inside; the row before sets
             // the colour alone and keeps the frame.
             v.GetHoverDrawable().GetBackground().SetColour(juce::Colours::yellow);
             v.mouseEnter(MouseWith(v, 1, 1, {}));
         },
         juce::Colours::yellow},
        {"disabled",
         [](JCL::ImageSlider& v) {
             // The disabled colour likewise shows only together with the disabled state, as the
             // last row confirms.
             v.mDisabledColour = juce::Colours::blue;
             v.setEnabled(false);
         },
         juce::Colours::blue},
        {"disable colour while enabled", [](JCL::ImageSlider& v) { v.mDisabledColour = juce::Colours::blue; }, frame},
    };
    for (const Row& row : rows)
    {
        auto& view = Make(R"(<imageslider param="1" image="images/knob_64.qstr"/>)");
        view.setBounds(0, 0, 20, 20);
        row.setUp(view);
        EXPECT_EQ(view.createComponentSnapshot(view.getLocalBounds(), false, 1.0f).getPixelAt(10, 10), row.centre)
            << row.what;
    }
}

TEST_F(ImageSliderTest, TheHitTestFollowsTheFrameAlpha)
{
    auto& view = Make(R"(<imageslider param="1" image="images/alpha_1.qstr"/>)");
    view.setBounds(0, 0, 20, 20);
    // The 10 x 10 frame is drawn at twice its size, so x 4 falls on its column 2 with alpha 63 and
    // x 14 on column 7 with alpha 64. The limit lies between them: 64 counts as a hit, 63 does
    // not.
    EXPECT_FALSE(view.hitTest(4, 10)) << "alpha 63";
    EXPECT_TRUE(view.hitTest(14, 10)) << "alpha 64";
    EXPECT_FALSE(mSlider->hitTest(4, 10)) << "the composition asks its view";
    // Set through the base pointer, the flag changes both answers, because the view was cast from
    // the same object.
    mSlider->mSkipAlphaHitTest = true;
    EXPECT_TRUE(view.hitTest(4, 10));
    EXPECT_TRUE(mSlider->hitTest(4, 10));
}

TEST_F(ImageSliderTest, TheMarkerScalesWithTheHeightAndShowsItsFrame)
{
    auto& view = Make(R"(<imageslider param="1" image="images/knob_64.qstr" marker-image="images/dot_16.qstr" marker-x="10" marker-y="20"/>)");
    EXPECT_EQ(view.mMarkerImageNb, 16);
    EXPECT_EQ(juce::Rectangle<int>(view.mMarkerX, view.mMarkerY, view.mMarkerW, view.mMarkerH),
              juce::Rectangle<int>(10, 20, 30, 40))
        << "the size of the marker's first frame";
    // Loading at height 100 fixes the reference, so growing to 150 scales by 1.5: x 10 to 15, y 20
    // to 30, width 30 to 45 and height 40 to 60. Loading after the resize would leave the marker
    // unscaled.
    view.setBounds(0, 0, 100, 100);
    view.UpdateAfterChildrenLoading();
    view.setSize(150, 150);
    EXPECT_EQ(view.GetMarkerBounds(), juce::Rectangle<int>(15, 30, 45, 60));

    juce::Image picture(juce::Image::ARGB, 150, 150, true);
    {
        juce::Graphics g(picture);
        // The value 1 selects the last of the marker's 16 frames.
        view.PaintValueMarker(g, 1.0f, juce::Colours::white, juce::Colour(), 1);
    }
    // The marker covers x 15 up to 60 and y 30 up to 90. The first probe is inside, and the other
    // two lie just past its left and right sides, where the image must stay transparent.
    EXPECT_EQ(picture.getPixelAt(30, 50), SliderImageFolder::StripColour(16));
    EXPECT_EQ(picture.getPixelAt(14, 50).getAlpha(), 0);
    EXPECT_EQ(picture.getPixelAt(61, 50).getAlpha(), 0);
}

TEST_F(ImageSliderTest, AMarkerFarOutsideTheViewKeepsItsEdgesInTheLayoutRange)
{
    constexpr int kMax = JCL::Utils::kMaxLayoutPixels;
    struct Row
    {
        const char* marker;
        juce::Rectangle<int> bounds;
    };
    // Values at the int limits are cut to kMax with their sign kept, while a y of 10 is in range
    // and passes unchanged. The negative values are written as subtractions, which the attribute
    // evaluates.
    const Row rows[] = {
        {R"(marker-x="2147483647" marker-y="2147483647" marker-w="2147483647" marker-h="2147483647")",
         {kMax, kMax, kMax, kMax}},
        {R"(marker-x="0 - 2147483647" marker-y="10" marker-w="2147483647" marker-h="0 - 2147483647")",
         {-kMax, 10, kMax, -kMax}},
    };
    for (const Row& row : rows)
    {
        auto& view = Make(std::string(R"(<imageslider param="1" image="images/knob_64.qstr" marker-image="images/dot_16.qstr" )")
                          + row.marker + "/>");
        view.setBounds(0, 0, 100, 100);
        view.UpdateAfterChildrenLoading();
        EXPECT_EQ(view.GetMarkerBounds(), row.bounds) << row.marker;
        // Neither this call nor the painting below has a result to compare; they have to finish
        // with bounds this extreme.
        view.RepaintValueMarker(0.0f, 1.0f);
        juce::Image picture(juce::Image::ARGB, 100, 100, true);
        juce::Graphics g(picture);
        view.PaintValueMarker(g, 1.0f, juce::Colours::white, juce::Colour(), 1);
    }
}

TEST_F(ImageSliderTest, AViewZeroHighAtLoadingDrawsItsMarkerUnscaled)
{
    auto& view = Make(R"(<imageslider param="1" image="images/knob_64.qstr" marker-image="images/dot_16.qstr" marker-x="10" marker-y="20"/>)");
    // With a height of 0 at loading there is nothing to divide a later height by, so the marker
    // keeps its own 10, 20, 30, 40 even at height 150.
    view.setBounds(0, 0, 100, 0);
    view.UpdateAfterChildrenLoading();
    EXPECT_EQ(view.GetReferenceHeight(), 0);
    view.setSize(100, 150);
    EXPECT_EQ(view.GetMarkerBounds(), juce::Rectangle<int>(10, 20, 30, 40));
}

TEST_F(ImageSliderTest, TheShownParameterAndTheTableRowsChangeTheFrame)
{
    mBench.mModel.mParameters[2].mValue = 1.0f;
    auto& view = Make(R"(<imageslider param="1" image="images/knob_64.qstr"><multiple_params param="2" title="secondary"/></imageslider>)");
    EXPECT_EQ(view.mImageIndex, 33);
    // The argument is a position in the slider's list, not a parameter id: position 1 is the
    // secondary parameter 2, whose value 1 gives frame 64.
    view.SetShownParam(1);
    EXPECT_EQ(view.mImageIndex, 64);

    const auto& table = mSlider->GetAttributesTable();
    EXPECT_EQ(table.GetName(), "imageslider");
    table.GetEntry("marker-image-nb").setter(*mSlider, 5);
    EXPECT_EQ(view.mMarkerImageNb, 5);
    // The setter stores the count alone; the frame is worked out again by the update below, which
    // must give 1 when there are no frames.
    table.GetEntry("image-nb").setter(*mSlider, 0);
    EXPECT_EQ(view.mImageNb, 0);
    view.UpdateViewFromModel(2);
    EXPECT_EQ(view.mImageIndex, 1) << "no frame count shows frame 1";
}

} // namespace
