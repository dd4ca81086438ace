/*
 * Checks how shadow settings are read from XML and what the shadows then look like in pixels. The
 * XML tests parse a small element, hand it to the static readers and compare the filled fields or
 * the thrown text. The pixel tests skip XML: MakeShadow fills the fields directly, DrawShadow
 * renders the shadow alone on black through one of three drawing calls, and single pixels near the
 * shape's edge and centre are sampled. The sampled coordinates depend on the fixed shape in
 * DrawShadow, so they must change along with it.
 */
#include "DrawableTestSupport.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "jucecorvelllib/src/graphics/ShadowEffect.h"
#include "jucecorvelllib/src/graphics/BlurRadius.h"

#include <limits>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

TEST(ShadowEffectXmlTest, ReadsPrefixedAttributes)
{
    // The prefix goes in front of each attribute name. The radius is an expression, R*2 with R = 2
    // giving 4, and offsets lose their fraction toward zero, so 1.9 becomes 1; the blank after the
    // comma is accepted.
    auto doc = ParseXml(R"(<v fader-drop-shadow="1" fader-drop-shadow-color="80000000"
                             fader-drop-shadow-radius="R*2" fader-drop-shadow-offset="1.9, -2"/>)");
    BasicShared shared;
    shared.mNumericConstants["R"] = 2;
    ShadowEffect shadow;
    ShadowEffect::ReadDropShadow(shadow, doc->mRoot, nullptr, shared, "fader-");
    EXPECT_TRUE(shadow.enabled);
    EXPECT_EQ(shadow.colour, juce::Colour(0x80000000u));
    EXPECT_FLOAT_EQ(shadow.radius, 4.0f);
    EXPECT_EQ(shadow.offset, juce::Point<int>(1, -2));

    // Without the switch attribute the shadow stays off, even when its radius and colour are
    // given.
    ShadowEffect ring;
    auto noSwitch = ParseXml(R"(<v ring-drop-shadow-radius="4" ring-drop-shadow-color="black"/>)");
    ShadowEffect::ReadDropShadow(ring, noSwitch->mRoot, nullptr, shared, "ring-");
    EXPECT_FALSE(ring.enabled);
}

TEST(ShadowEffectXmlTest, OffsetNeedsTwoNumbers)
{
    // One number too many and one too few; both are refused with the same message, which repeats
    // the attribute's text.
    const char* texts[] = {"1,2,3", "4"};
    for (const char* text : texts)
    {
        auto doc = ParseXml(std::string("<v inner-shadow-offset=\"") + text + "\"/>");
        ShadowEffect shadow;
        EXPECT_EQ(ThrownText([&] { ShadowEffect::ReadInnerShadow(shadow, doc->mRoot, nullptr, BasicShared(), ""); }),
                  std::string("[ShadowEffect] wrong offset declaration, expecting \"x,y\", but using ") + text + "\".")
            << text;
    }
}

TEST(ShadowEffectXmlTest, AnOffsetPastTheIntRangeIsRefused)
{
    // The second text puts the bad number in y, so both coordinates need the check. 2147483648 is
    // just one past the largest int.
    const char* texts[] = {"1000000000000000000000000000000,0", "0,-3000000000", "2147483648,0"};
    for (const char* text : texts)
    {
        auto doc = ParseXml(std::string("<v drop-shadow-offset=\"") + text + "\"/>");
        ShadowEffect shadow;
        EXPECT_EQ(ThrownText([&] { ShadowEffect::ReadDropShadow(shadow, doc->mRoot, nullptr, BasicShared(), ""); }),
                  std::string("[ShadowEffect] offset out of range: \"") + text + "\".")
            << text;
    }
    // The limits themselves are accepted: 2147483647.5 is cut to 2147483647 and so still fits. A
    // float could not hold that value exactly, so the number must be read in a wider type.
    auto edge = ParseXml(R"(<v drop-shadow-offset="2147483647.5,-2147483648"/>)");
    ShadowEffect shadow;
    ShadowEffect::ReadDropShadow(shadow, edge->mRoot, nullptr, BasicShared(), "");
    EXPECT_EQ(shadow.offset, juce::Point<int>(2147483647, -2147483648));
}

// White on the black image makes a pixel's brightness a direct measure of the shadow's strength
// there.
ShadowEffect MakeShadow(bool inner, float radius = 6.0f, juce::Point<int> offset = {})
{
    ShadowEffect shadow;
    shadow.enabled = true;
    shadow.colour = juce::Colours::white;
    shadow.radius = radius;
    shadow.offset = offset;
    shadow.inner = inner;
    return shadow;
}

// Selects which of the three drawing calls is used, so that each test can put the same
// expectations to all of them.
enum class Form
{
    Path,
    Rectangle,
    Ellipse
};

// The shape covers 30 to 70 on both axes and is never filled itself, so any light comes from the
// shadow. The ellipse touches this square only at the middle of each side, which is why the tests
// sample along x = 50 or y = 50.
juce::Image DrawShadow(const ShadowEffect& shadow, Form form, float scale = 1.0f)
{
    juce::Image image = BlackImage(100, 100);
    juce::Graphics g(image);
    const juce::Rectangle<float> shape(30, 30, 40, 40);
    juce::Path path;
    path.addRectangle(shape);
    switch (form)
    {
        case Form::Path: shadow.Draw(g, path, scale); break;
        case Form::Rectangle: shadow.DrawForRectangle(g, shape, scale); break;
        case Form::Ellipse: shadow.DrawForEllipse(g, shape, scale); break;
    }
    return image;
}

TEST(ShadowEffectPixelTest, DropShadowsFallOutsideAndNeverUnderTheShape)
{
    for (const Form form : {Form::Path, Form::Rectangle, Form::Ellipse})
    {
        const juce::Image image = DrawShadow(MakeShadow(false), form);
        // Row 29 is the first one above the shape, the centre must stay dark, and row 10 lies 20
        // pixels away, well beyond the radius of 6.
        EXPECT_GT(image.getPixelAt(50, 29).getBrightness(), 0.05f) << static_cast<int>(form);
        EXPECT_LT(image.getPixelAt(50, 50).getBrightness(), 0.01f) << static_cast<int>(form);
        EXPECT_LT(image.getPixelAt(50, 10).getBrightness(), 0.01f) << static_cast<int>(form);
    }
}

TEST(ShadowEffectPixelTest, InnerShadowsStayInsideTheShape)
{
    for (const Form form : {Form::Path, Form::Rectangle, Form::Ellipse})
    {
        const juce::Image image = DrawShadow(MakeShadow(true), form);
        // Row 31 is just inside the top edge, the centre is 20 pixels from every side and so out
        // of the blur's reach, and row 27 is outside the shape.
        EXPECT_GT(image.getPixelAt(50, 31).getBrightness(), 0.05f) << static_cast<int>(form);
        EXPECT_LT(image.getPixelAt(50, 50).getBrightness(), 0.05f) << static_cast<int>(form);
        EXPECT_LT(image.getPixelAt(50, 27).getBrightness(), 0.01f) << static_cast<int>(form);
    }
}

TEST(ShadowEffectPixelTest, OffsetMovesTheShadow)
{
    // Moved down by 10, the shadow's rectangle spans rows 40 to 80. Row 71 is just below the shape
    // but 9 rows inside the shadow, hence nearly full strength; row 27 is 13 rows above it.
    const juce::Image image = DrawShadow(MakeShadow(false, 4.0f, {0, 10}), Form::Rectangle);
    EXPECT_GT(image.getPixelAt(50, 71).getBrightness(), 0.5f);
    EXPECT_LT(image.getPixelAt(50, 27).getBrightness(), 0.01f);
}

TEST(ShadowEffectPixelTest, OutsizedRadiiAndOffsetsAreHeld)
{
    // A radius is drawn at 256 pixels at most and a scaled offset at 2^20: the blur's image
    // would otherwise span the radius on every side, and the scaled numbers leave int.
    struct Case
    {
        float radius;
        juce::Point<int> offset;
        float scale;
    };
    // The last case overflows only once scaled: 2147483647 * 1.5 no longer fits an int. Each case
    // has to finish drawing as well as keep the centre dark.
    const Case cases[] = {{1.0e7f, {}, 1.0f},
                          {std::numeric_limits<float>::max(), {}, 1.0f},
                          {std::numeric_limits<float>::infinity(), {}, 1.0f},
                          {6.0f, {2147483647, -2147483647}, 1.5f}};
    for (const Case& c : cases)
        for (const Form form : {Form::Path, Form::Rectangle, Form::Ellipse})
        {
            const juce::Image image = DrawShadow(MakeShadow(false, c.radius, c.offset), form, c.scale);
            EXPECT_LT(image.getPixelAt(50, 50).getBrightness(), 0.01f)
                << "never under the shape: " << c.radius << " form " << static_cast<int>(form);
        }
}

TEST(ShadowEffectPixelTest, NothingForOffTransparentOrTooSmallShadows)
{
    ShadowEffect off = MakeShadow(false);
    off.enabled = false;
    ShadowEffect clear = MakeShadow(false);
    clear.colour = juce::Colours::white.withAlpha(0.0f);
    // Even scaled by 1.5 this radius is 0.9, less than one whole pixel.
    ShadowEffect small = MakeShadow(false, 0.6f);
    for (const ShadowEffect* shadow : std::initializer_list<const ShadowEffect*> {&off, &clear, &small})
        for (const Form form : {Form::Path, Form::Rectangle, Form::Ellipse})
        {
            const juce::Image image = DrawShadow(*shadow, form, 1.5f);
            EXPECT_LT(image.getPixelAt(50, 29).getBrightness(), 0.01f);
            EXPECT_LT(image.getPixelAt(29, 50).getBrightness(), 0.01f);
        }
}

TEST(ShadowEffectPixelTest, ARadiusThatIsNoNumberDrawsNothingAndOnePastAnyScreenTheWidestBlur)
{
    // Converting NaN or 1e30 straight to int is undefined in C++, so both need an answer of their
    // own; ordinary values are cut down, 6.9 to 6.
    EXPECT_EQ(BlurRadius(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(BlurRadius(1.0e30), kMaxBlurRadius);
    EXPECT_EQ(BlurRadius(6.9), 6);
    for (const Form form : {Form::Path, Form::Rectangle, Form::Ellipse})
    {
        SCOPED_TRACE(static_cast<int>(form));
        // The widest blur spreads the light thinly, so this only asks for some brightness rather
        // than the 0.05 used with small radii.
        const juce::Image wide = DrawShadow(MakeShadow(false, 1.0e30f), form);
        EXPECT_GT(wide.getPixelAt(50, 29).getBrightness(), 0.0f);
        const juce::Image none = DrawShadow(MakeShadow(false, std::numeric_limits<float>::quiet_NaN()), form);
        EXPECT_LT(none.getPixelAt(50, 29).getBrightness(), 0.01f);
    }
}

} // namespace
