#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"

#include "jucecorvelllib/src/widgets/sliders/Slider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::Slider;

constexpr juce::uint32 kGrey = 0xFF202020;
constexpr juce::uint32 kBlue = 0xFF0000FF;
constexpr juce::uint32 kRed = 0xFFFF0000;
constexpr juce::uint32 kGreen = 0xFF00FF00;
constexpr juce::uint32 kWhite = 0xFFFFFFFF;

struct Probe
{
    int x, y;
    juce::uint32 argb;
};

struct Row
{
    const char* xml;
    float value;
    std::vector<Probe> probes;
    bool foreground = true; // false: no foreground colour set
};

/** Parameter 1 continuous at 0.5; a red bar image and a green 10 x 40 cursor. The sliders get
    a grey background and a blue foreground. */
class OlderSliderStylesPaintTest : public OlderSliderFixture
{
protected:
    OlderSliderStylesPaintTest()
    {
        TestParameter& parameter = mModel.mParameters[1];
        parameter.mName = "P";
        parameter.mValue = 0.5f;
        WriteImage("images/bar.png", SolidFrame(juce::Colour(kRed), 20, 20));
        WriteImage("images/hcursor.png", SolidFrame(juce::Colour(kGreen), 10, 40));
    }

    std::unique_ptr<Slider> Make(const std::string& xml, int width, int height)
    {
        mDocuments.push_back(ParseXml(xml));
        auto slider = Slider::Create(*mDocuments.back()->mRoot, "s", nullptr, mShared);
        slider->setBounds(0, 0, width, height);
        slider->UpdateAfterChildrenLoading();
        slider->GetBackground().SetColour(juce::Colour(kGrey));
        slider->GetForeground().SetColour(juce::Colour(kBlue));
        slider->setVisible(true);
        return slider;
    }
    static juce::Image Render(Slider& slider)
    {
        return slider.createComponentSnapshot(slider.getLocalBounds(), false, 1.0f);
    }
    /** Builds each row's slider at its value and checks its probes. */
    void CheckRows(const std::vector<Row>& rows, int width, int height)
    {
        for (const Row& row : rows)
        {
            mModel.mParameters[1].mValue = row.value;
            const auto slider = Make(row.xml, width, height);
            if (!row.foreground)
                slider->GetForeground().SetColour(juce::Colour(Slider::kNoColour));
            const juce::Image picture = Render(*slider);
            for (const Probe& probe : row.probes)
                EXPECT_EQ(picture.getPixelAt(probe.x, probe.y).getARGB(), probe.argb)
                    << row.xml << " at " << row.value << ": " << probe.x << "," << probe.y;
        }
    }
};

TEST_F(OlderSliderStylesPaintTest, HorizontalBarsRunFromTheOriginToTheValue)
{
    CheckRows({
        {R"(<fader param="1" style="kHorizontalBar"/>)", 0.25f, {{25, 20, kBlue}, {75, 20, kGrey}, {199, 20, kGrey}}},
        {R"(<fader param="1" style="kHorizontalBar" origin="0.5"/>)", 0.25f,
         {{25, 20, kGrey}, {75, 20, kBlue}, {150, 20, kGrey}}},
        {R"(<fader param="1" style="kHorizontalBar" origin="0.5"/>)", 0.75f,
         {{75, 20, kGrey}, {125, 20, kBlue}, {175, 20, kGrey}}},
        // Half the height, centred: rows 10 to 29.
        {R"(<fader param="1" style="kHorizontalBar" inner-width="0.5"/>)", 0.25f,
         {{25, 20, kBlue}, {25, 5, 0u}, {25, 35, 0u}, {75, 10, kGrey}, {75, 29, kGrey}}},
        // The bar image is stretched over the filled part only.
        {R"(<fader param="1" style="kHorizontalBar" image="images/bar.png" alpha-hit-test="0"/>)", 0.25f,
         {{2, 20, kRed}, {48, 20, kRed}, {75, 20, kGrey}}},
        // The combination fills with the foreground colour (never the image) and then draws
        // the cursor: 10 px wide, at trunc(190 x 0.5) = 95.
        {R"(<fader param="1" style="kHorizontalFaderAndBar" image="images/hcursor.png" alpha-hit-test="0"/>)", 0.5f,
         {{50, 20, kBlue}, {96, 20, kGreen}, {104, 20, kGreen}, {106, 20, kGrey}, {150, 20, kGrey}}},
    }, 200, 40);
}

TEST_F(OlderSliderStylesPaintTest, AnOriginFarOutsideTheViewRunsTheBarToTheEdge)
{
    // The bar runs from the value to beyond the edge on the origin's side.
    CheckRows({
        {R"(<fader param="1" style="kHorizontalBar" origin="-99999999999"/>)", 0.25f,
         {{1, 20, kBlue}, {25, 20, kBlue}, {75, 20, kGrey}}},
        {R"(<fader param="1" style="kHorizontalBar" origin="99999999999"/>)", 0.25f,
         {{25, 20, kGrey}, {75, 20, kBlue}, {199, 20, kBlue}}},
    }, 200, 40);
    CheckRows({
        {R"(<fader param="1" style="kDraggableIcon" origin="-99999999999"/>)", 0.25f,
         {{20, 1, kBlue}, {20, 100, kBlue}, {20, 175, kGrey}}},
        {R"(<fader param="1" style="kDraggableIcon" origin="99999999999"/>)", 0.25f,
         {{20, 100, kGrey}, {20, 175, kBlue}, {20, 199, kBlue}}},
        // A knob without a strip draws the same bar, and nothing outside it.
        {R"(<knob param="1" origin="-99999999999"/>)", 0.25f, {{20, 1, kBlue}, {20, 100, kBlue}, {20, 175, 0u}}},
        {R"(<knob param="1" origin="99999999999"/>)", 0.25f, {{20, 100, 0u}, {20, 175, kBlue}, {20, 199, kBlue}}},
    }, 40, 200);
}

TEST_F(OlderSliderStylesPaintTest, TheHorizontalBarsGhostLiesBesideOrInsideTheBar)
{
    mModel.mParameters[1].mValue = 0.25f;
    const auto slider = Make(R"(<fader param="1" style="kHorizontalBar" show-ghost="1"/>)", 200, 40);
    // Past the bar's end (50): the ghost fills from the bar's length to its own (150).
    slider->OnValueNotification(1, 0.75f);
    juce::Image picture = Render(*slider);
    EXPECT_EQ(picture.getPixelAt(25, 20).getARGB(), kBlue);
    const juce::uint32 ghost = picture.getPixelAt(100, 20).getARGB();
    EXPECT_NE(ghost, kGrey);
    EXPECT_NE(ghost, kBlue);
    EXPECT_EQ(picture.getPixelAt(175, 20).getARGB(), kGrey);
    // Inside the bar: over its first 20 pixels.
    slider->OnValueNotification(1, 0.1f);
    picture = Render(*slider);
    EXPECT_NE(picture.getPixelAt(10, 20).getARGB(), kBlue);
    EXPECT_EQ(picture.getPixelAt(35, 20).getARGB(), kBlue);
    EXPECT_EQ(picture.getPixelAt(100, 20).getARGB(), kGrey);
}

TEST_F(OlderSliderStylesPaintTest, TheDraggableTextShowsItsValueAndTheDisabledCover)
{
    const auto slider = Make(R"(<fader param="1" style="kDraggableText"/>)", 100, 30);
    slider->GetTextPart().SetColour(juce::Colour(kWhite));
    const juce::Image picture = Render(*slider);
    EXPECT_EQ(picture.getPixelAt(1, 1).getARGB(), kGrey) << "the background fills the view";
    int lit = 0;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            lit += picture.getPixelAt(x, y).getBrightness() > 0.5f;
    EXPECT_GT(lit, 0) << "the value text";

    slider->mDisabledColour = juce::Colour(kRed);
    slider->setEnabled(false);
    const juce::Image disabled = Render(*slider);
    EXPECT_EQ(disabled.getPixelAt(1, 1).getARGB(), kRed);
    EXPECT_EQ(disabled.getPixelAt(50, 15).getARGB(), kRed) << "over the text too";
}

TEST_F(OlderSliderStylesPaintTest, TheDraggableIconSitsAtTheValueOverItsBar)
{
    // Value 0.25 of 200: the value line is at y 150; origin 1 puts the bar's other end at 200.
    CheckRows({
        {R"(<fader param="1" style="kDraggableIcon" origin="1"/>)", 0.25f,
         {{20, 175, kBlue}, {20, 125, kGrey}, {20, 5, kGrey}}},
        // Origin 0 measures from the top: the bar runs from 0 down to the value line.
        {R"(<fader param="1" style="kDraggableIcon"/>)", 0.25f, {{20, 100, kBlue}, {20, 175, kGrey}}},
        // A quarter of 40 is 10 wide and starts at half its width (5), not centred (15).
        {R"(<fader param="1" style="kDraggableIcon" origin="1" inner-width="0.25"/>)", 0.25f,
         {{7, 175, kBlue}, {13, 175, kBlue}, {17, 175, kGrey}, {2, 175, kGrey}}},
        // No foreground colour: no bar.
        {R"(<fader param="1" style="kDraggableIcon" origin="1"/>)", 0.25f, {{20, 175, kGrey}}, false},
    }, 40, 200);

    // The icon (the component's text) is drawn in a line of the font's height around y 150.
    mModel.mParameters[1].mValue = 0.25f;
    const auto icon = Make(R"(<fader param="1" style="kDraggableIcon"/>)", 40, 200);
    icon->GetForeground().SetColour(juce::Colour(Slider::kNoColour));
    icon->SetText("W");
    icon->GetTextPart().SetColour(juce::Colour(kWhite));
    icon->GetTextPart().SetFont(juce::Font(20.0f));
    const juce::Image picture = Render(*icon);
    int inside = 0, outside = 0;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            if (picture.getPixelAt(x, y).getBrightness() > 0.5f)
                (y >= 140 && y < 160 ? inside : outside) += 1;
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

} // namespace
