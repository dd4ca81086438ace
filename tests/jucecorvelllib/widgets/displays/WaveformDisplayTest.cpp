/*
 * Checks that the waveform display turns two parameter values into a shape and a phase and paints
 * them at the expected pixels. Make stores the values in the model and builds the display, Render
 * takes a snapshot, and the tests compare pixels with positions worked out from the vertical
 * scale. SampleAt is also checked on its own, without painting. Image rows count downwards, so a
 * sample of 1 lies at the bottom and -1 at the top.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/widgets/editors/EditorTestSupport.h"

#include "jucecorvelllib/src/widgets/displays/WaveformDisplay.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::WaveformDisplay;

const juce::Colour kRed(0xFFFF0000);
const juce::Colour kBlue(0xFF0000FF);

/** A 400 x 200 display: "WaveForm" is parameter 1, "Phase" parameter 2; the wave red, the
    axes blue. A value v is drawn at y = trunc(v × 95 + 95) + 5. */
class WaveformDisplayTest : public EditorFixture
{
protected:
    std::unique_ptr<WaveformDisplay> Make(float wave, float phase = 0.0f, const std::string& attributes = "")
    {
        // The values are stored before Build, so the display finds them when it is created. The
        // opening tag's text ends in a space, which lets `attributes` be appended without one of
        // its own.
        mModel.mParameters[1].mValue = wave;
        mModel.mParameters[2].mValue = phase;
        return Build<WaveformDisplay>(
            R"(<waveformdisplay wave-color="FFFF0000" axis-color="FF0000FF" )" + attributes + ">" + Roles() + "</waveformdisplay>",
            400, 200);
    }
    static std::string Roles()
    {
        return R"(<multiple_params param="1" title="WaveForm"/><multiple_params param="2" title="Phase"/>)";
    }
    static juce::Image Render(WaveformDisplay& display)
    {
        // At scale 1 over the local bounds, image pixels and component coordinates are the same.
        // The image is not clipped to the component.
        return display.createComponentSnapshot(display.getLocalBounds(), false, 1.0f);
    }
    // The limits leave room for smoothed edges of the stroke, while the alpha limit of 150 keeps
    // out the translucent fill, whose alpha is about 38.
    static bool IsRed(juce::Colour c) { return c.getAlpha() > 150 && c.getRed() > 200 && c.getBlue() < 60; }
};

TEST_F(WaveformDisplayTest, TheWaveFormRolePicksTheShapeAndThePhaseRoleShiftsIt)
{
    struct Case
    {
        float value;
        std::int32_t index;
    };
    // The expected indices agree with trunc(value x 4): 0.24 gives 0.96 and so 0, 0.25 gives
    // exactly 1, and 1.0 gives the last index, 4.
    const Case cases[] {{0.0f, 0}, {0.24f, 0}, {0.25f, 1}, {0.5f, 2}, {0.75f, 3}, {1.0f, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(Make(c.value)->GetWaveIndex(), c.index) << c.value;
    const auto display = Make(0.0f, 0.3f);
    EXPECT_FLOAT_EQ(display->GetPhase(), 0.3f);
    // The same display must follow later changes by the host: 0.6 x 4 = 2.4 gives index 2.
    mModel.HostChange(1, 0.6f);
    mModel.HostChange(2, 0.9f);
    EXPECT_EQ(display->GetWaveIndex(), 2);
    EXPECT_FLOAT_EQ(display->GetPhase(), 0.9f);
}

TEST_F(WaveformDisplayTest, EachShapeStartsWhereItsCentringSays)
{
    struct Case
    {
        std::int32_t index;
        double t;
        bool centered;
        float value;
    };
    // Without centring, the sine, the triangle and the square change sign at the points tested.
    // The ramp of index 2 instead starts half a period earlier, at -1 rather than 0. Index 5 lies
    // past the last shape a parameter value can pick and gives 0.
    const Case cases[] {
        {0, 0.25, true, 1.0f},   {0, 0.25, false, -1.0f}, {1, 0.0, true, -1.0f}, {1, 0.5, true, 1.0f},
        {1, 0.0, false, 1.0f},   {2, 0.0, true, 0.0f},    {2, 0.0, false, -1.0f}, {3, 0.25, true, -0.5f},
        {4, 0.1, true, 1.0f},    {4, 0.6, true, -1.0f},   {4, 0.1, false, -1.0f}, {5, 0.3, true, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(WaveformDisplay::SampleAt(c.index, c.t, c.centered), c.value, 1e-6)
            << c.index << " at " << c.t << (c.centered ? " centred" : "");
}

TEST_F(WaveformDisplayTest, TheAxesAreOnePixelRowsThroughTheMiddle)
{
    for (const bool centered : {true, false})
    {
        SCOPED_TRACE(centered);
        const auto display = Make(0.0f, 0.0f, centered ? "" : R"(centered="0")");
        const juce::Image image = Render(*display);
        // Left of the middle the centred sine runs along the bottom, the inverted one along the
        // top: either way, far from this point of the horizontal axis.
        const int clearX = centered ? 100 : 300;
        // The fill lies below the curve and would tint the axis under a crest, so the column is
        // one where the curve is at the bottom. Centred, x 100 is t 0.25 with value 1, at y 195;
        // inverted, x 300 is t 0.75, again with value 1.
        EXPECT_EQ(image.getPixelAt(clearX, 100), kBlue);
        EXPECT_EQ(image.getPixelAt(clearX, 99).getAlpha(), 0);
        EXPECT_EQ(image.getPixelAt(clearX, 101).getAlpha(), 0);
        // The vertical axis, 50 pixels above the wave's zero crossing.
        const juce::Colour column = image.getPixelAt(200, 50);
        // Plain axis blue is expected at x 200 with centring and must be absent there without it.
        EXPECT_EQ(column == kBlue, centered) << column.toString();
        EXPECT_EQ(image.getPixelAt(199, 50).getAlpha(), 0);
    }
}

TEST_F(WaveformDisplayTest, TheWaveIsStrokedWhereItsValueIsAndFilledBelow)
{
    // Centred sine: -1 at x = 300 (y 5), 1 at x = 100 (y 195).
    const juce::Image sine = Render(*Make(0.0f));
    EXPECT_TRUE(IsRed(sine.getPixelAt(300, 5))) << sine.getPixelAt(300, 5).toString();
    EXPECT_TRUE(IsRed(sine.getPixelAt(100, 195))) << sine.getPixelAt(100, 195).toString();
    // Under the crest, far from the outline: the translucent fill over the axis.
    const juce::Colour filled = sine.getPixelAt(300, 150);
    // An alpha of 38 is about 0.15 of 255; the tolerance of 2 absorbs rounding.
    EXPECT_NEAR(filled.getAlpha(), 38, 2) << filled.toString();
    EXPECT_EQ(sine.getPixelAt(100, 50).getAlpha(), 0) << "above the trough nothing is drawn";
    // A quarter period later the crest has moved a quarter of the width left.
    const juce::Image shifted = Render(*Make(0.0f, 0.25f));
    EXPECT_TRUE(IsRed(shifted.getPixelAt(200, 5))) << shifted.getPixelAt(200, 5).toString();
    // The square is 1 (bottom) over the first half, -1 (top) over the second.
    const juce::Image square = Render(*Make(1.0f));
    EXPECT_TRUE(IsRed(square.getPixelAt(100, 195)));
    EXPECT_TRUE(IsRed(square.getPixelAt(300, 5)));
    EXPECT_EQ(square.getPixelAt(100, 60).getAlpha(), 0);
}

TEST_F(WaveformDisplayTest, PaintingBeforeTheChildrenAreLoadedDrawsAtUnitScale)
{
    mModel.mParameters[1].mValue = 0.0f;
    // Build is not used here because it would also run UpdateAfterChildrenLoading and
    // UpdateChildrenBounds. The parsed document is kept in mDocuments, since the creator works on
    // a node inside it.
    mDocuments.push_back(ParseXml(R"(<waveformdisplay wave-color="FFFF0000" axis-color="FF0000FF">)" + Roles()
                                  + "</waveformdisplay>"));
    const auto display = WaveformDisplay::Create(*mDocuments.back()->mRoot, "Wave", mShared);
    display->setBounds(0, 0, 400, 200);
    const juce::Image image = Render(*display);
    EXPECT_TRUE(IsRed(image.getPixelAt(300, 5))) << image.getPixelAt(300, 5).toString();
    EXPECT_EQ(image.getPixelAt(100, 50).getAlpha(), 0) << "a glow 32 pixels wide, not an unbounded one";
}

TEST_F(WaveformDisplayTest, AZeroWidthDrawsOnlyTheVerticalAxis)
{
    const auto display = Make(0.0f);
    // A snapshot of an empty area would have no pixels to look at, so the display paints straight
    // into a separate image 10 pixels wide, where anything drawn outside its bounds would show.
    display->setBounds(0, 0, 0, 200);
    juce::Image image(juce::Image::ARGB, 10, 200, true);
    juce::Graphics g(image);
    display->PaintComponent(g);
    EXPECT_EQ(image.getPixelAt(0, 20), kBlue);
    for (int x = 1; x < 10; ++x)
        EXPECT_EQ(image.getPixelAt(x, 100).getAlpha(), 0) << x;
}

TEST_F(WaveformDisplayTest, UnknownIdsAndMismatchedRolesAreHandled)
{
    const auto display = Make(0.5f);
    // No role uses parameter 77, so the update must change nothing: the index stays at 2, from 0.5
    // x 4.
    EXPECT_NO_THROW(display->UpdateViewFromModel(77));
    EXPECT_EQ(display->GetWaveIndex(), 2);
    // Two ids without titles make the two lists differ in length, and the creator must refuse them
    // with exactly this text.
    EXPECT_EQ(CreationError<WaveformDisplay>(
                  R"(<waveformdisplay><multiple_params param="1"/><multiple_params param="2"/></waveformdisplay>)"),
              "The lists of param id and param name must have the same size");
}

TEST_F(WaveformDisplayTest, TheBuilderCreatesItFromItsTag)
{
    ViewFixture view;
    const ViewBuildResult built = view.Build(
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<waveformdisplay title=\"Wave\" x=\"0\" y=\"0\" w=\"120\" h=\"60\">" + Roles()
        + "</waveformdisplay></components></rootnode>");
    // Stops the test here on a failed build, as the lookup below needs the finished widget.
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_EQ(FindBuilt<WaveformDisplay>(*view.mBuilder, "Wave").getHeight(), 60);
}

} // namespace
