/*
 * Tests a field of five linked points that is shown as a diamond, from the conversion between
 * field and pixel to dragging, highlighting, images and refused markup. The points lie on the
 * diagonal of the unit square, which the diamond turns into a horizontal line at half height. A
 * drag is made by converting two field positions to mouse positions, and its outcome is read from
 * the model's values and event list. Where drawing matters, a new snapshot is taken after each
 * change of state.
 */
#include "tests/jucecorvelllib/widgets/editors/EditorTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/widgets/editors/screens/EnvelopeMixer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::EnvelopeMixer;

// The pixel formula spans kSize - 1 = 116 pixels over a view of 1.16, which makes one shown unit
// exactly 100 pixels.
constexpr int kSize = 117;

/** Five points along the diagonal from corner (0, 0) to corner (1, 1), parameters 1 to 10
    (X0, Y0, ... X4, Y4), the weights 11 to 14; a 117 x 117 field. */
class EnvelopeMixerTest : public EditorFixture
{
protected:
    EnvelopeMixerTest()
    {
        // Each point owns two neighbouring ids, X first. The third point, index 2, has ids 5 and
        // 6, both 0.5, and so sits in the centre of the field.
        for (std::int32_t point = 0; point < 5; ++point)
        {
            mModel.mParameters[2 * point + 1].mValue = 0.25f * static_cast<float>(point);
            mModel.mParameters[2 * point + 2].mValue = 0.25f * static_cast<float>(point);
        }
    }

    // With the default of 10 parameters the mixer has its coordinates but no weights, so tests
    // that compute the weights ask for 14.
    std::unique_ptr<EnvelopeMixer> Make(const std::string& attributes = "", int params = 10)
    {
        return Build<EnvelopeMixer>("<envelopemixer " + attributes + ">" + NumberedParams(1, params) + "</envelopemixer>",
                                    kSize, kSize, "Mix");
    }

    /** The mouse position over field point (X, Y): the diamond turns the square by 45 degrees
        around its centre and shrinks it by sqrt(2), in a view of -0.08 .. 1.08. */
    static juce::Point<float> MouseOver(float x, float y)
    {
        const float dx = x - 0.5f;
        const float dy = y - 0.5f;
        const float c = std::sqrt(0.5f);
        // For the corner (1, 1), dx and dy are 0.5 and c * c is 0.5, so shownX is 0.5 + 0.5 = 1
        // and shownY stays 0.5: the right corner of the diamond.
        const float shownX = 0.5f + c * (c * dx + c * dy);
        const float shownY = 0.5f + c * (-c * dx + c * dy);
        return {(shownX + 0.08f) / 1.16f * kSize, (shownY + 0.08f) / 1.16f * kSize};
    }
};

TEST_F(EnvelopeMixerTest, TheCornersOfTheSquareAreTheCornersOfTheDiamond)
{
    const auto mixer = Make();
    struct Case
    {
        juce::Point<float> field;
        juce::Point<int> pixel;
    };
    // (x' + 0.08) / 1.16 * 116 + 0.5, truncated.
    const Case cases[] {{{0, 0}, {8, 58}}, {{1, 0}, {58, 8}}, {{1, 1}, {108, 58}}, {{0, 1}, {58, 108}}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(mixer->FieldToPixel(c.field), c.pixel) << c.field.toString();
        const juce::Point<float> back = mixer->MouseToField(MouseOver(c.field.x, c.field.y));
        EXPECT_NEAR(back.x, c.field.x, 1e-4);
        EXPECT_NEAR(back.y, c.field.y, 1e-4);
    }
}

TEST_F(EnvelopeMixerTest, DraggingAPointWritesItsCoordinatesAndWithComputeCoeffTheCornerWeights)
{
    struct Case
    {
        const char* name;
        const char* attributes;
        juce::Point<float> to;
        juce::ModifierKeys mods;
        float x, y;
        std::vector<float> weights;
    };
    const auto left = juce::ModifierKeys::leftButtonModifier;
    const auto ctrl = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
    // The weights are the bilinear shares of the corners (0, 0), (1, 0), (1, 1) and (0, 1), in
    // that order. At (0.2, 0.6) they are 0.8 * 0.4 = 0.32, 0.2 * 0.4 = 0.08, 0.2 * 0.6 = 0.12 and
    // 0.8 * 0.6 = 0.48, which add up to 1. With Ctrl, a move of 0.5 counts as 0.1, so X ends at
    // 0.6.
    const Case cases[] {
        {"to the right corner", "compute-coeff=\"1\"", {1.0f, 1.0f}, left, 1.0f, 1.0f, {0.0f, 0.0f, 1.0f, 0.0f}},
        {"past the top corner, clamped", "compute-coeff=\"1\"", {1.4f, -0.3f}, left, 1.0f, 0.0f, {0.0f, 1.0f, 0.0f, 0.0f}},
        {"to a mixed spot", "compute-coeff=\"1\"", {0.2f, 0.6f}, left, 0.2f, 0.6f, {0.32f, 0.08f, 0.12f, 0.48f}},
        {"a fifth of the travel with Ctrl", "", {1.0f, 0.5f}, ctrl, 0.6f, 0.5f, {}},
    };
    for (const Case& c : cases)
    {
        mModel.mEvents.clear();
        const auto mixer = Make(c.attributes, 14);
        const juce::Point<float> from = MouseOver(0.5f, 0.5f);
        const juce::Point<float> to = MouseOver(c.to.x, c.to.y);
        mixer->mouseDown(Mouse(*mixer, from.x, from.y, c.mods));
        // Points are counted from 1 here, so the centre point with ids 5 and 6 is number 3.
        ASSERT_EQ(mixer->GetGrabbedPoint(), 3) << c.name;
        mixer->mouseDrag(Mouse(*mixer, to.x, to.y, c.mods, from));
        EXPECT_NEAR(Value(5), c.x, 1e-3) << c.name;
        EXPECT_NEAR(Value(6), c.y, 1e-3) << c.name;
        // Two writes for the coordinates and four more only with compute-coeff; without it the
        // weights must stay untouched even though their parameters are present.
        EXPECT_EQ(Writes().size(), 2 + c.weights.size()) << c.name;
        for (std::size_t corner = 0; corner < c.weights.size(); ++corner)
            EXPECT_NEAR(Value(11 + static_cast<std::int32_t>(corner)), c.weights[corner], 1e-3) << c.name << " " << corner;
        mixer->mouseUp(Mouse(*mixer, to.x, to.y, c.mods, from));
        ExpectGesturesBalanced(mModel.mEvents);
        EXPECT_EQ(mModel.mEvents.front(), "begin 5") << c.name;
        // Only the dragged point has to return to the centre for the next case, which presses
        // there again. Leftover weights do no harm, as a case that checks them also has them
        // written again.
        mModel.mParameters[5].mValue = 0.5f;
        mModel.mParameters[6].mValue = 0.5f;
    }
}

TEST_F(EnvelopeMixerTest, APressFarFromEveryPointGrabsNothing)
{
    const auto mixer = Make();
    // The top corner of the diamond is about 50 pixels from the nearest point, the one in the
    // centre.
    const juce::Point<float> at = MouseOver(1.0f, 0.0f);
    mixer->mouseDown(Mouse(*mixer, at.x, at.y));
    mixer->mouseDrag(Mouse(*mixer, at.x - 20.0f, at.y + 20.0f, juce::ModifierKeys::leftButtonModifier, at));
    mixer->mouseUp(Mouse(*mixer, at.x - 20.0f, at.y + 20.0f));
    EXPECT_TRUE(mModel.mEvents.empty());
}

TEST_F(EnvelopeMixerTest, OnlyTheFirstHighlightedSegmentIsDrawnHighlighted)
{
    const auto mixer = Make("line-color=\"FF0000FF\" hl-line-color=\"FFFF0000\"");
    const auto slot = [&](const std::string& name) {
        const auto call = GetSlotOf<void()>(*mixer, name);
        // A failed assertion leaves only this lambda, which is enough to avoid calling an empty
        // slot.
        ASSERT_TRUE(call) << name;
        call();
    };
    // The middle of segment k, from point k to point k + 1.
    const auto colourOfSegment = [&](int segment) {
        const juce::Image image = mixer->createComponentSnapshot(mixer->getLocalBounds(), false, 1.0f);
        // Segments count from 1. Segment 2 joins the points at 0.25 and 0.5, and 0.25 * 1.5 =
        // 0.375 is its middle.
        const float at = 0.25f * (static_cast<float>(segment) - 0.5f);
        const juce::Point<int> pixel = mixer->FieldToPixel({at, at});
        return image.getPixelAt(pixel.x, pixel.y);
    };
    slot("segment-2-hl");
    slot("segment-3-hl");
    EXPECT_GT(colourOfSegment(2).getRed(), 100);
    EXPECT_EQ(colourOfSegment(3).getRed(), 0);
    EXPECT_GT(colourOfSegment(3).getBlue(), 100);
    slot("segment-2-no-hl");
    EXPECT_EQ(colourOfSegment(2).getRed(), 0);
    // Segment 3 lights up without a new call to its slot, so its request was remembered while
    // segment 2 took precedence.
    EXPECT_GT(colourOfSegment(3).getRed(), 100);
    EXPECT_EQ(mixer->GetDrawnHighlight(), 3);
}

TEST_F(EnvelopeMixerTest, TheGrabbedPointShowsItsOffImageUntilTheRelease)
{
    for (int point = 0; point < 5; ++point)
    {
        // Written before the mixer is built, which looks the images up at creation. Five points
        // with two states each make the ten names from img-path0 to img-path9.
        WriteImage("mix/pt" + std::to_string(point) + "Off.png", SolidFrame(juce::Colours::red, 10, 10));
        WriteImage("mix/pt" + std::to_string(point) + "On.png", SolidFrame(juce::Colours::lime, 10, 10));
    }
    const auto mixer = Make("img-path=\"mix/pt\"");
    ASSERT_TRUE(mixer->GetNamedImage("img-path0").isValid());
    ASSERT_TRUE(mixer->GetNamedImage("img-path9").isValid());
    const juce::Point<int> centre = mixer->FieldToPixel({0.5f, 0.5f});
    const auto centreColour = [&] {
        return mixer->createComponentSnapshot(mixer->getLocalBounds(), false, 1.0f).getPixelAt(centre.x, centre.y);
    };
    EXPECT_EQ(centreColour(), juce::Colours::lime);
    const juce::Point<float> at = MouseOver(0.5f, 0.5f);
    mixer->mouseDown(Mouse(*mixer, at.x, at.y));
    // A press without any movement is enough to change the image.
    EXPECT_EQ(centreColour(), juce::Colours::red);
    mixer->mouseUp(Mouse(*mixer, at.x, at.y));
    EXPECT_EQ(centreColour(), juce::Colours::lime);
}

TEST_F(EnvelopeMixerTest, WithoutImagesOnlyTheSegmentsAreDrawn)
{
    const auto mixer = Make("line-color=\"FF0000FF\"");
    const juce::Image image = mixer->createComponentSnapshot(mixer->getLocalBounds(), false, 1.0f);
    // Far off the diagonal, so neither a segment nor a point comes near this pixel.
    const juce::Point<int> off = mixer->FieldToPixel({0.9f, 0.1f});
    EXPECT_EQ(image.getPixelAt(off.x, off.y).getAlpha(), 0);
}

TEST_F(EnvelopeMixerTest, MissingParametersAndImagesAreRefusedAtCreation)
{
    struct Case
    {
        std::string xml;
        std::string error;
    };
    // The first missing entry is the one reported: ten parameters with compute-coeff lack all four
    // weights and name C00, while thirteen lack only the last, C01.
    const Case cases[] {
        {"<envelopemixer>" + NumberedParams(1, 9) + "</envelopemixer>",
         "EnvelopeMixer::Create : unable to find parameter attached to Y4"},
        {"<envelopemixer>" + NumberedParams(1, 2) + "<multiple_params param=\"-1\"/>" + NumberedParams(4, 7)
             + "</envelopemixer>",
         "EnvelopeMixer::Create : unable to find parameter attached to X1"},
        // The weights are written on every drag, so they must be there.
        {"<envelopemixer compute-coeff=\"1\">" + NumberedParams(1, 10) + "</envelopemixer>",
         "EnvelopeMixer::Create : unable to find parameter attached to C00"},
        {"<envelopemixer compute-coeff=\"1\">" + NumberedParams(1, 13) + "</envelopemixer>",
         "EnvelopeMixer::Create : unable to find parameter attached to C01"},
        {"<envelopemixer img-path=\"none/pt\">" + NumberedParams(1, 10) + "</envelopemixer>",
         "Can't find image none/pt0Off.png for envelopemixer Editor"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CreationError<EnvelopeMixer>(c.xml), c.error) << c.xml;
}

TEST_F(EnvelopeMixerTest, TheTagReachesTheCreator)
{
    EXPECT_NE(Corvell::JuceCorvellLib::DeclarativeUI::FindComponentTag("envelopemixer"), nullptr);
}

} // namespace
