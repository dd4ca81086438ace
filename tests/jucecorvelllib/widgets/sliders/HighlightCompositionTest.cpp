#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"

#include "jucecorvelllib/src/widgets/sliders/features/WithHighlightedRegion.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using JCL::DeclarativeUI::AttributeValue;
using namespace KeystrandTest;
using Pair = std::array<float, 2>;

/** Main 1, region 2 (8 bytes), on 3 at 1, edit 4 at 1 when titled. */
class HighlightCompositionTest : public testing::Test
{
protected:
    HighlightCompositionTest()
    {
        mBench.mModel.SetPair(2, -1.0f, -1.0f);
        mBench.mModel.mParameters[3].mValue = 1.0f;
        mBench.mModel.mParameters[4].mValue = 1.0f;
    }

    std::unique_ptr<ISlider> CreateHighlight(const std::string& view, bool editTitle = true,
                                             const std::string& attributes = "")
    {
        std::string xml = "<" + view + R"( type="highlight" param="1" )" + attributes + R"(>
            <multiple_params param="2" title="highlighted-region"/><multiple_params param="3" title="highlight-on"/>)";
        if (editTitle)
            xml += R"(<multiple_params param="4" title="highlight-edit"/>)";
        return mBench.Create(xml + "</" + view + ">");
    }
    static JCL::WithHighlightedRegion& Region(ISlider& slider) { return dynamic_cast<JCL::WithHighlightedRegion&>(slider); }
    static juce::MouseEvent At(ISlider& slider, float y)
    {
        return MouseWith(slider, 20.0f, y, juce::ModifierKeys::leftButtonModifier);
    }
    /** Pixels of a software render that are nearly opaque yellow. */
    static int YellowPixels(ISlider& slider)
    {
        const juce::Image image = slider.createComponentSnapshot(slider.getLocalBounds(), false, 1.0f);
        int count = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const juce::Colour c = image.getPixelAt(x, y);
                count += c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() < 60 && c.getAlpha() > 200;
            }
        return count;
    }

    FeatureBench mBench;
};

TEST_F(HighlightCompositionTest, EveryViewRefusesAMissingOrMisfitRegionParameter)
{
    const char* views[] = {"slider", "softbar", "softknob", "textslider", "curveslopeslider"};
    const std::string sized =
        "WithHighlightedRegion: highlighted-region parameter must be a data of size 8. (min value & max value)s";
    for (const char* view : views)
    {
        const std::string open = std::string("<") + view + R"( type="highlight" param="1">)";
        const std::string close = std::string("</") + view + ">";
        EXPECT_EQ(ThrownText([&] {
                      mBench.Create(open + R"(<multiple_params param="3" title="highlight-on"/>)" + close);
                  }),
                  "WithHighlightedRegion: Can't find highlighted-region parameter for component s")
            << view;
        for (std::size_t bytes : {4u, 16u})
        {
            mBench.mModel.mExtras[2].mData = std::vector<std::uint8_t>(bytes, 0);
            EXPECT_EQ(ThrownText([&] {
                          mBench.Create(open + R"(<multiple_params param="2" title="highlighted-region"/>)" + close);
                      }),
                      sized)
                << view << " " << bytes;
        }
        mBench.mModel.SetPair(2, -1.0f, -1.0f);
    }
}

TEST_F(HighlightCompositionTest, TheMouseGoesToTheViewUnlessARegionIsEditable)
{
    struct Row
    {
        bool editTitle;
        Pair region;
        bool mainMoves, regionMoves;
    };
    const Row rows[] = {
        {true, {-1.0f, -1.0f}, true, false}, // no region: a plain drag of the value
        {false, {0.2f, 0.4f}, true, false},  // shown, never dragged
        {true, {0.2f, 0.4f}, false, true},
    };
    for (const Row& row : rows)
    {
        mBench.mModel.mParameters[1].mValue = 0.5f;
        mBench.mModel.SetPair(2, row.region[0], row.region[1]);
        const auto slider = CreateHighlight("softknob", row.editTitle);
        slider->mouseDown(At(*slider, 100.0f));
        slider->mouseDrag(At(*slider, 50.0f));
        slider->mouseUp(At(*slider, 50.0f));
        EXPECT_EQ(mBench.Value(1) != 0.5f, row.mainMoves) << row.editTitle << " " << row.region[0];
        EXPECT_EQ(mBench.mModel.GetPair(2) != row.region, row.regionMoves) << row.editTitle << " " << row.region[0];
    }
}

TEST_F(HighlightCompositionTest, AnEditableRegionAddressesTheOtherEventsToItsParameter)
{
    struct Row
    {
        Pair region;
        int kind;
        std::int32_t paramRef; // after the hook
    };
    const Row rows[] = {
        {{0.2f, 0.4f}, ISlider::kMouseRelease, 2},
        {{0.2f, 0.4f}, ISlider::kMouseMove, 2},
        {{0.2f, 0.4f}, ISlider::kMouseEnterExit, 2},
        {{-1.0f, -1.0f}, ISlider::kMouseMove, 1},
    };
    for (const Row& row : rows)
    {
        mBench.mModel.SetPair(2, row.region[0], row.region[1]);
        const auto slider = CreateHighlight("softbar");
        ISlider& base = *slider;
        int paramRef = 1;
        EXPECT_FALSE(base.OnMouseEvent(row.kind, At(*slider, 100.0f), paramRef)) << row.kind;
        EXPECT_EQ(paramRef, row.paramRef) << row.kind << " " << row.region[0];
    }
}

TEST_F(HighlightCompositionTest, DragAnswersAndTheTooltipAnchorAreTheSlidersOwn)
{
    mBench.mModel.SetPair(2, 0.2f, 0.4f);
    const auto slider = CreateHighlight("softknob");
    const auto plain = mBench.Create(R"(<softknob param="1"/>)");
    ISlider& base = *slider;
    EXPECT_FLOAT_EQ(base.GetDragSensitivity(At(*slider, 100.0f), 1), ISlider::kOwnSensitivity);
    const JCL::DragStepResult step = base.ValueAfterDragStep(0.3f, 0.25f, 1);
    EXPECT_FLOAT_EQ(step.value, 0.55f);
    EXPECT_FALSE(step.reanchor);
    EXPECT_EQ(base.GetPopupPosition(), plain->GetPopupPosition());
}

TEST_F(HighlightCompositionTest, ItsAttributesReachTheFeatureThroughTheTable)
{
    const auto slider = CreateHighlight("softbar", true, R"(highlight-color="#FF00FF00" highlight-edit-range="0")");
    const auto& table = slider->GetAttributesTable();
    EXPECT_EQ(table.GetName(), "softbar");
    EXPECT_EQ(table.GetEntry("highlight-color").getter(*slider).ToColour().getARGB(), 0xFF00FF00u);
    EXPECT_FALSE(table.GetEntry("highlight-edit-range").getter(*slider).ToBool());
    table.GetEntry("highlight-display-extremities").setter(*slider, AttributeValue(false));
    EXPECT_FALSE(Region(*slider).mDisplayExtremities);
    const auto plain = CreateHighlight("softbar");
    EXPECT_EQ(Region(*plain).mHighlightColour.getARGB(), 0xFFFFFF00u);
    EXPECT_TRUE(Region(*plain).mEditRange);
    EXPECT_TRUE(Region(*plain).mDisplayExtremities);
}

TEST_F(HighlightCompositionTest, ThePlainBaseDrawsNoRegionAndTheKnobDrawsOneOverItsRing)
{
    mBench.mModel.SetPair(2, 0.0f, 1.0f);
    const auto bare = CreateHighlight("slider");
    EXPECT_EQ(YellowPixels(*bare), 0);
    const auto knob = CreateHighlight("softknob");
    EXPECT_GT(YellowPixels(*knob), 0);
    mBench.mModel.HostChange(3, 0.0f);
    EXPECT_EQ(YellowPixels(*knob), 0) << "switched off";
}

TEST_F(HighlightCompositionTest, AKnobDrawsAnOutsizedStoredRegionAsOneTurnAtMost)
{
    // The region comes from a preset or a host state. Drawn whole, a span of 10^30 would step a
    // path through every angle up to it and never end.
    struct Row
    {
        float min, max;
        bool drawn;
    };
    const Row rows[] = {
        {0.0f, 1.0e30f, true},
        {-1.0e30f, 1.0e30f, true},
        {1.0e30f, 1.0e30f + 1.0e24f, true},
        // An end whose angle is no longer a number draws nothing.
        {0.2f, 3.0e38f, false},
        {std::numeric_limits<float>::quiet_NaN(), 0.5f, false},
        {0.2f, std::numeric_limits<float>::infinity(), false},
    };
    for (const Row& row : rows)
    {
        mBench.mModel.SetPair(2, row.min, row.max);
        const auto knob = CreateHighlight("softknob");
        EXPECT_EQ(YellowPixels(*knob) > 0, row.drawn) << row.min << " to " << row.max;
    }
}

TEST_F(HighlightCompositionTest, AReversedSliderStartsTheDefaultRegionAtTheShownValue)
{
    mBench.mModel.mParameters[1].mValue = 0.8f;
    const auto slider = CreateHighlight("softknob", true, R"(reverse="1")");
    Region(*slider).AddHighlight();
    const Pair stored = mBench.mModel.GetPair(2);
    EXPECT_NEAR(stored[0], 0.2f, 1e-6);
    EXPECT_NEAR(stored[1], 0.45f, 1e-6);
}

} // namespace
