/*
 * Creates effect lists from XML with ComponentFXStack::Create and checks their order, paint
 * stages, painted bounds and cached images. The effects work against a stub host that supplies the
 * component, its drawable and the scale. Tests set the scale before creating the list, and declare
 * the host first so that it outlives the effects, which react to changes of its component.
 * Rendering goes to a black image, so a white shadow shows up as brightness.
 */
#include "DrawableTestSupport.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "jucecorvelllib/src/graphics/ComponentFX.h"

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

// The component sits at (10, 10) in its parent while the drawable's area starts at (0, 0). Effect
// bounds are expected in the parent's coordinates, and probed pixels in the component's own.
struct TestHost : ComponentFXHost
{
    TestHost()
    {
        component.setBounds(10, 10, 100, 20);
        drawable.SetArea({0, 0, 100, 20});
    }
    juce::Component& GetFXComponent() override { return component; }
    float GetFXScaleFactor() const override { return scale; }
    const ADrawable& GetFXDrawable() const override { return drawable; }

    juce::Component component;
    ADrawable drawable;
    float scale = 1.0f;
};

std::unique_ptr<ComponentFXList> Effects(TestHost& host, const std::string& xml)
{
    // The document is gone when this function returns, so the effects have to take what they need
    // from the node during creation.
    auto doc = ParseXml(xml);
    return ComponentFXStack::Create(host, doc->mRoot, nullptr, BasicShared());
}

TEST(ComponentFXStackTest, NumberedEffectsUpToTheFirstGap)
{
    TestHost host;
    // Numbering has to start at 1: a lone fx2 gives a null list, not an empty one.
    EXPECT_EQ(Effects(host, R"(<v fx2="drop-shadow"/>)"), nullptr);
    const auto list = Effects(host, R"(<v fx1="drop-shadow" fx2="inner-shadow" fx2-inner-shadow-over-children="1"
                                        fx3="dual-inner-shadow" fx5="drop-shadow" fx1-on="0"/>)");
    ASSERT_NE(list, nullptr);
    // There is no fx4, so the search ends after three effects and fx5 is ignored. The effect with
    // fx1-on="0" keeps its place in the list and is merely disabled.
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0]->mPaintStage, 0);
    EXPECT_FALSE((*list)[0]->IsEnabled());
    EXPECT_EQ((*list)[1]->mPaintStage, 2);
    EXPECT_EQ((*list)[2]->mPaintStage, 1);
    // An unknown type throws, unlike a missing number, which just ends the list.
    EXPECT_EQ(ThrownText([&] { Effects(host, R"(<v fx1="glow"/>)"); }), "[ComponentFXStack] Unknown fx type : glow");
    EXPECT_EQ(ThrownText([&] { Effects(host, R"(<v fx1="drop-shadow" fx1-drop-shadow-offset="1,2,3"/>)"); }),
              "[ShadowEffect] wrong offset declaration, expecting \"x,y\", but using 1,2,3\".");
}

TEST(ComponentFXStackTest, DropShadowBoundsFollowTheScale)
{
    struct Case
    {
        float scale;
        juce::Rectangle<int> bounds;
    };
    // Radius and offset are scaled, the component's bounds are not. At 1.5 the radius 4 becomes 6
    // and the offset 2 becomes 3: x = 10 - 6 = 4, y = 10 + 3 - 6 = 7, width = 100 + 12, height =
    // 20 + 12.
    const Case cases[] = {{1.0f, {6, 8, 108, 28}}, {1.5f, {4, 7, 112, 32}}};
    for (const Case& c : cases)
    {
        TestHost host;
        host.scale = c.scale;
        const auto list =
            Effects(host, R"(<v fx1="drop-shadow" fx1-drop-shadow-radius="4" fx1-drop-shadow-offset="0,2"/>)");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ((*list)[0]->GetEffectBounds(), c.bounds) << c.scale;
    }
    TestHost host;
    const auto inner = Effects(host, R"(<v fx1="inner-shadow" fx1-inner-shadow-radius="4"/>)");
    // An inner shadow paints within the shape, so its radius adds nothing to the bounds.
    EXPECT_EQ((*inner)[0]->GetEffectBounds(), host.component.getBounds());
}

TEST(ComponentFXStackTest, OutsizedRadiiAndOffsetsAreHeldInsideInt)
{
    // The blur radius is held at 256 pixels and a scaled offset at 2^20, so the painted area
    // neither wraps nor asks the blur for an image of the size of the radius.
    struct Case
    {
        const char* radius;
        const char* offset;
        float scale;
        juce::Rectangle<int> bounds;
    };
    // Held at 256, the radius adds 512 to each side length: 612 by 532. The last row shows that
    // the limit applies after scaling: 300 * 1.5 = 450 is cut to 256, while cutting first would
    // give 256 * 1.5 = 384. Its offsets are held with their signs kept.
    const Case cases[] = {
        {"1000000000000000000000000000000", "0,2", 1.0f, {-246, -244, 612, 532}},
        {"1000000", "0,0", 1.0f, {-246, -246, 612, 532}},
        {"300", "2147483647,-2147483648", 1.5f, {10 + (1 << 20) - 256, 10 - (1 << 20) - 256, 612, 532}},
    };
    for (const Case& c : cases)
    {
        TestHost host;
        host.scale = c.scale;
        const auto list = Effects(host, std::string(R"(<v fx1="drop-shadow" fx1-drop-shadow-color="white" )")
                                            + "fx1-drop-shadow-allow-approximation=\"0\" fx1-use-cache=\"0\" "
                                            + "fx1-drop-shadow-radius=\"" + c.radius + "\" fx1-drop-shadow-offset=\""
                                            + c.offset + "\"/>");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ((*list)[0]->GetEffectBounds(), c.bounds) << c.radius << " " << c.offset;
        juce::Image image = BlackImage(120, 40);
        juce::Graphics g(image);
        (*list)[0]->RenderToCachedImage(g, {-5, -5, 110, 30});
        EXPECT_EQ(image.getPixelAt(50, 10), juce::Colours::black) << "never under the shape: " << c.radius;
    }
}

TEST(ComponentFXStackTest, CachedImageIsDroppedOnResizeAndSwitchOn)
{
    TestHost host;
    const auto list = Effects(host, R"(<v fx1="drop-shadow" fx1-drop-shadow-radius="3"
                                        fx1-drop-shadow-color="white"/>)");
    IComponentFX& effect = *(*list)[0];
    juce::Image image = BlackImage(120, 40);
    juce::Graphics g(image);
    const juce::Rectangle<int> area(-5, -5, 110, 30);
    effect.RenderToCachedImage(g, area);
    EXPECT_TRUE(effect.HasCachedImage());
    // The shape ends at y 20, so row 21 can only be lit by the blur reaching past its lower edge.
    EXPECT_GT(image.getPixelAt(50, 21).getBrightness(), 0.05f) << "the shadow below the shape";
    EXPECT_EQ(image.getPixelAt(50, 10), juce::Colours::black) << "never under the shape";
    host.component.setSize(90, 20);
    EXPECT_FALSE(effect.HasCachedImage());
    // Rendered again so that there is an image to lose; otherwise the check after the switch would
    // pass on the drop made by the resize.
    effect.RenderToCachedImage(g, area);
    effect.SetEnabled(false);
    effect.SetEnabled(true);
    EXPECT_FALSE(effect.HasCachedImage());
}

TEST(ComponentFXStackTest, RadiusAbsentDrawsNothing)
{
    TestHost host;
    const auto list = Effects(host, R"(<v fx1="drop-shadow" fx1-drop-shadow-color="white" fx1-use-cache="0"/>)");
    juce::Image image = BlackImage(120, 40);
    juce::Graphics g(image);
    (*list)[0]->RenderToCachedImage(g, {-5, -5, 110, 30});
    EXPECT_FALSE((*list)[0]->HasCachedImage());
    // The same pixel is lit by a radius of 3 in the test above, so the missing radius is what
    // leaves it black.
    EXPECT_EQ(image.getPixelAt(50, 21), juce::Colours::black);
}

} // namespace
