#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/widgets/sliders/HoverableSlider.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::HoverableSlider;

/** Strips of four frames: "small" 50 x 50, "big" 100 x 100; parameter 1 at 0.5. */
class HoverableSliderTest : public OlderSliderFixture
{
protected:
    HoverableSliderTest()
    {
        mModel.mParameters[1].mName = "Drive";
        mModel.mParameters[1].mValue = 0.5f;
        WriteStrip("images/small_4.qstr", 4, 50, 50);
        WriteStrip("images/big_4.qstr", 4, 100, 100);
    }

    std::unique_ptr<HoverableSlider> Make(const std::string& xml)
    {
        mDocuments.push_back(ParseXml(xml));
        auto slider = HoverableSlider::Create(*mDocuments.back()->mRoot, "h", nullptr, mShared);
        slider->UpdateAfterChildrenLoading();
        return slider;
    }
};

constexpr const char* kKnob = R"(<hoverable_knob param="1" image="images/small_4.qstr" hover-image="images/big_4.qstr"/>)";

TEST_F(HoverableSliderTest, TheNormalPictureKeepsItsSizeRelativeToTheHoverPicture)
{
    const auto slider = Make(kKnob);
    EXPECT_EQ(slider->getBounds(), juce::Rectangle<int>(0, 0, 100, 100)) << "the size of the wider strip's frame";
    slider->setVisible(true);
    EXPECT_EQ(slider->GetPictureBounds(), juce::Rectangle<int>(25, 25, 50, 50));
    juce::Image picture = slider->createComponentSnapshot(slider->getLocalBounds(), false, 1.0f);
    EXPECT_EQ(picture.getPixelAt(50, 50), FrameColour(2)) << "value 0.5: frame 3 of 4";
    EXPECT_EQ(picture.getPixelAt(10, 10).getAlpha(), 0);

    slider->mouseEnter(Mouse(*slider, 50, 50));
    EXPECT_EQ(slider->GetCurrentImageName(), "hover-image");
    EXPECT_EQ(slider->GetPictureBounds(), juce::Rectangle<int>(0, 0, 100, 100));
    picture = slider->createComponentSnapshot(slider->getLocalBounds(), false, 1.0f);
    EXPECT_EQ(picture.getPixelAt(10, 10), FrameColour(2));
    slider->mouseExit(Mouse(*slider, 50, 50));
    EXPECT_EQ(slider->GetCurrentImageName(), "image");
}

TEST_F(HoverableSliderTest, TheHitAreaIsACircleOfTheHitRadius)
{
    struct Case
    {
        const char* radius;
        int distance;
        bool hit;
    };
    for (const Case& c : {Case {"1", 49, true}, Case {"1", 50, false}, Case {"0.25", 24, true}, Case {"0.25", 25, false},
                          Case {"-2", 49, true}, Case {"-2", 50, false}})
    {
        const auto slider = Make(std::string(R"(<hoverable_knob param="1" image="images/small_4.qstr" hover-image="images/big_4.qstr" hit-radius=")")
                                 + c.radius + "\"/>");
        slider->mSkipAlphaHitTest = true;
        EXPECT_EQ(slider->hitTest(50 + c.distance, 50), c.hit) << c.radius << " at " << c.distance;
    }
}

TEST_F(HoverableSliderTest, AMissingHoverStripIsLoggedAndTheNormalPictureFillsTheView)
{
    LogCapture log({"gui error"});
    const auto slider = Make(R"(<hoverable_knob param="1" image="images/small_4.qstr" hover-image="images/none_4.qstr"/>)");
    EXPECT_EQ(log.Count("Can't find image strip images/none_4.qstr for slider h"), 1u) << log.AllLines();
    // Without a hover frame there is no width ratio: no NaN reaches the rectangle.
    EXPECT_EQ(slider->GetPictureBounds(), slider->getLocalBounds());
    slider->setVisible(true);
    slider->mouseEnter(Mouse(*slider, 25, 25));
    const juce::Image picture = slider->createComponentSnapshot(slider->getLocalBounds(), false, 1.0f);
    EXPECT_EQ(picture.getPixelAt(25, 25).getAlpha(), 0) << "no hover picture to draw";
}

TEST_F(HoverableSliderTest, CreationErrors)
{
    struct Case
    {
        const char* xml;
        const char* text;
        const char* source;
    };
    const Case cases[] = {
        {R"(<hoverable_knob param="1" image="images/small_4.qstr"/>)", "Attribute (hover-image) required not defined",
         nullptr},
        {R"(<hoverable_knob param="1" image="images/none_4.qstr" hover-image="images/big_4.qstr"/>)",
         "Can't find image strip images/none_4.qstr for slider h", "jucecorvelllib/src/widgets/HoverableSlider"},
    };
    for (const Case& c : cases)
    {
        const std::string message = ThrownMessage([&] { Make(c.xml); });
        EXPECT_EQ(WithoutLocation(message), c.text) << c.xml;
        if (c.source != nullptr)
        {
            EXPECT_NE(message.find(std::string("(") + c.source + ":"), std::string::npos) << message;
        }
    }
}

} // namespace
