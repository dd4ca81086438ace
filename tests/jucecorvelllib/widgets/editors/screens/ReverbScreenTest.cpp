/*
 * Checks a screen that draws a box in perspective from two parameters: the first sets how large
 * the box is, the second how opaque its faces are. Make stores both values in the model before
 * building the screen, so the faces can be read or painted at once. A later change from the host
 * must move the faces too, and a screen with a single parameter is refused.
 */
#include "tests/jucecorvelllib/widgets/editors/EditorTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/widgets/editors/screens/ReverbScreen.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::ReverbScreen;

/** Size is parameter 1, density parameter 2; a 100 x 100 screen. */
class ReverbScreenTest : public EditorFixture
{
protected:
    // Size and density are told apart by the order of the parameters alone, so number 1 has to
    // come before number 2 in the element.
    std::unique_ptr<ReverbScreen> Make(float size, float density, const std::string& attributes = "")
    {
        mModel.mParameters[1].mValue = size;
        mModel.mParameters[2].mValue = density;
        return Build<ReverbScreen>("<reverb-screen " + attributes + ">" + NumberedParams(1, 2) + "</reverb-screen>",
                                   100, 100);
    }
};

TEST_F(ReverbScreenTest, TheBoxGrowsFromTheMiddleHalfToTheEdges)
{
    struct Case
    {
        float size;
        juce::Rectangle<int> front;
        juce::Rectangle<int> back;
    };
    // The box is 50 + 50 * size wide. The front face is nine tenths of it at the bottom left, the
    // back face nine tenths of the front at the top right. For size 1 that is a box of 100 and a
    // depth of 10, a front of 90 from (0, 10) and a back of 81 from (19, 0), whose right edge is
    // at 100.
    const Case cases[] {
        // 50 x 50 box in the middle, 10 % of it the depth.
        {0.0f, {25, 30, 45, 45}, {34, 25, 40, 40}},
        {1.0f, {0, 10, 90, 90}, {19, 0, 81, 81}},
        {0.5f, {12, 19, 68, 68}, {25, 12, 61, 61}},
    };
    for (const Case& c : cases)
    {
        const auto screen = Make(c.size, 0.0f);
        EXPECT_EQ(screen->GetFrontFace(), c.front) << c.size;
        EXPECT_EQ(screen->GetBackFace(), c.back) << c.size;
    }
}

TEST_F(ReverbScreenTest, TheDensityFillsTheFacesUpToHalfOpaque)
{
    struct Case
    {
        float density;
        int alpha;
    };
    // Alpha is half the density: 0.5 gives 0.25 * 255 = 63.75, so 64, and 1 gives 127.5, so 128.
    // The tolerance of 1 below allows for that rounding.
    const Case cases[] {{0.0f, 0}, {0.5f, 64}, {1.0f, 128}};
    for (const Case& c : cases)
    {
        const auto screen = Make(0.0f, c.density, "color=\"FF00FF00\"");
        const juce::Image image = screen->createComponentSnapshot(screen->getLocalBounds(), false, 1.0f);
        // Inside the front face only: left of the back face, clear of the edges.
        const juce::Colour inside = image.getPixelAt(29, 50);
        EXPECT_NEAR(inside.getAlpha(), c.alpha, 1) << c.density;
        // The outline is drawn in the full colour whatever the density: the front face's bottom edge.
        EXPECT_GT(image.getPixelAt(50, 74).getGreen(), 0) << c.density;
        // At size 0 the box begins at 25, so this corner must stay clear at full density too.
        EXPECT_EQ(image.getPixelAt(5, 5).getAlpha(), 0) << c.density;
    }
}

TEST_F(ReverbScreenTest, WithoutAColourTheBoxIsGrey)
{
    const auto screen = Make(0.0f, 1.0f);
    // The tolerance of 2 on the channels is needed because juce stores the pixels multiplied by
    // their alpha. Dividing again at about half opacity loses a little precision.
    const juce::Colour inside = screen->createComponentSnapshot(screen->getLocalBounds(), false, 1.0f).getPixelAt(29, 50);
    for (const int channel : {inside.getRed(), inside.getGreen(), inside.getBlue()})
        EXPECT_NEAR(channel, 0x80, 2) << inside.toString();
    EXPECT_NEAR(inside.getAlpha(), 128, 1);
}

TEST_F(ReverbScreenTest, AnOutsideChangeResizesTheBox)
{
    const auto screen = Make(0.0f, 0.0f);
    // The screen was built at size 0, so reaching the faces of size 1 shows that it listens to the
    // model after its creation.
    mModel.HostChange(1, 1.0f);
    EXPECT_EQ(screen->GetFrontFace(), juce::Rectangle<int>(0, 10, 90, 90));
}

TEST_F(ReverbScreenTest, OneParameterIsRefusedAtCreation)
{
    // The density would otherwise read the size's parameter.
    EXPECT_EQ(CreationError<ReverbScreen>("<reverb-screen>" + NumberedParams(1, 1) + "</reverb-screen>"),
              "ReverbScreen::Create : unable to find parameter attached to density");
    // The tag is looked up separately, since creating the screen directly does not show that the
    // builder knows it.
    EXPECT_NE(Corvell::JuceCorvellLib::DeclarativeUI::FindComponentTag("reverb-screen"), nullptr);
}

} // namespace
