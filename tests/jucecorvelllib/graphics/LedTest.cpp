/*
 * Draws a Led in software into an image and reads single pixels back to check its look, and checks
 * that a missing image stops its creation with an exact message.
 */
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"
#include "jucecorvelllib/src/graphics/Led.h"

namespace
{

using namespace Corvell::JuceCorvellLib;
using KeystrandTest::ParseXml;
using KeystrandTest::ThrownText;

// The image starts fully transparent, so what a test reads comes only from the component. The size
// must be set beforehand, since the image takes it from the component.
juce::Image Paint(juce::Component& component)
{
    juce::Image image(juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g(image);
    component.paintEntireComponent(g, true);
    return image;
}

TEST(LedTest, FillsItsBoundsAndAnInnerRectangleAtTheValuesOpacity)
{
    DeclarativeUI::SShared shared;
    auto document = ParseXml("<led/>");
    std::unique_ptr<Led> led = Led::Create(document->mRoot, "VoiceLed", shared);
    led->setSize(100, 100);
    led->SetBackgroundColour(juce::Colours::black);
    led->SetLedColour(juce::Colours::red);

    // The last case exceeds the range on purpose: 2.0 must draw like 1.0, and the check after the
    // loop reads the value it left.
    const std::tuple<float, juce::uint8> cases[] = {{0.0f, 0}, {1.0f, 255}, {0.5f, 128}, {2.0f, 255}};
    for (const auto& [value, red] : cases)
    {
        led->SetValue(value);
        const juce::Image image = Paint(*led);
        EXPECT_NEAR(image.getPixelAt(50, 50).getRed(), red, 1) << value;
        EXPECT_EQ(image.getPixelAt(5, 5), juce::Colours::black) << "the 15 % border keeps the background";
        // At 100 px the 15 % border ends at 15, so x 16 is already inside the lit rectangle.
        EXPECT_EQ(image.getPixelAt(16, 50).getRed(), image.getPixelAt(50, 50).getRed());
    }
    EXPECT_FLOAT_EQ(led->GetValue(), 1.0f) << "values are kept within 0 to 1";
}

TEST(LedTest, MissingImageIsAnError)
{
    DeclarativeUI::SShared shared;
    auto document = ParseXml(R"(<led image="images/none_led.png"/>)");
    EXPECT_EQ(ThrownText([&] { Led::Create(document->mRoot, "VoiceLed_0", shared); }),
              "Can't find image images/none_led.png for Led VoiceLed_0");
}

} // namespace
