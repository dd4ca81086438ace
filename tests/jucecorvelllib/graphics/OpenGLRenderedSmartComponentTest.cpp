// The OpenGL-rendered component without OpenGL: no texture, and its content painted in
// software as any component's.

#include "jucecorvelllib/src/graphics/OpenGLRenderedSmartComponent.h"

#include <gtest/gtest.h>

namespace
{

using namespace Corvell::JuceCorvellLib;

TEST(OpenGLRenderedSmartComponentTest, WithoutAContextPaintsItsContentInSoftware)
{
    const auto component = OpenGLRenderedSmartComponent::Create("overlay");
    ASSERT_NE(component, nullptr);
    component->setSize(20, 10);
    component->SetBackgroundColour(juce::Colours::red);
    EXPECT_TRUE(component->UsesOpenGL());
    EXPECT_EQ(component->GetCachedTexture(), 0u);
    EXPECT_FALSE(component->IsContentDrawnByOpenGL());
    // The render hook has nothing to draw into before the context starts.
    component->RenderOpenGL();
    const juce::Image image = component->createComponentSnapshot(component->getLocalBounds(), true, 1.0f);
    EXPECT_EQ(image.getPixelAt(10, 5), juce::Colours::red);
    EXPECT_FALSE(component->IsCachedTextureValid());
}

} // namespace
