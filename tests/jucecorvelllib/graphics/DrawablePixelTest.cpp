/*
 * Paints fills, strokes, text and lines in software onto a black image and probes single pixels.
 * Most tests go through PaintFromXml, which gives a drawable its area, reads its attributes and
 * then paints it; tests that need a shape, a setter or a second area do these steps themselves.
 * Probes compare colours with Near, and brightness limits are used where a gradient or a thin line
 * has no exact value.
 */
#include "DrawableTestSupport.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "jucecorvelllib/src/graphics/ADrawable.h"
#include "jucecorvelllib/src/graphics/FilledDrawable.h"
#include "jucecorvelllib/src/graphics/StrokeDrawable.h"

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

struct Probe
{
    int x;
    int y;
    juce::Colour colour;
};

// Mismatches are not fatal, so one run reports every wrong probe with its position and both
// colours.
void ExpectProbes(const juce::Image& image, std::initializer_list<Probe> probes, const char* what)
{
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(image.getPixelAt(p.x, p.y), p.colour))
            << what << " at " << p.x << "," << p.y << ": " << image.getPixelAt(p.x, p.y).toString() << " expected "
            << p.colour.toString();
}

// The drawable type is a template argument, so one helper serves fills, strokes and text. The
// prefix is put before attribute names: with "bg-" the colour is read from bg-color, with an empty
// prefix from color. The area is set before the attributes are read, and covers the whole image.
template <typename D>
juce::Image PaintFromXml(const std::string& xml, const std::string& prefix, int w = 100, int h = 100)
{
    auto doc = ParseXml(xml);
    D drawable;
    drawable.SetArea({0, 0, static_cast<float>(w), static_cast<float>(h)});
    drawable.InitFromXML(doc->mRoot, nullptr, BasicShared(), prefix, true);
    juce::Image image = BlackImage(w, h);
    juce::Graphics g(image);
    drawable.Paint(g);
    return image;
}

TEST(FilledDrawablePixelTest, PlainColoursAndBounds)
{
    const juce::Colour black = juce::Colours::black;
    ExpectProbes(PaintFromXml<FilledDrawable>(R"(<v/>)", "bg-"), {{50, 50, black}}, "no colour");
    // Alpha 0x80 over black halves the red and leaves the pixel opaque, hence 0xFF800000.
    ExpectProbes(PaintFromXml<FilledDrawable>(R"(<v bg-color="80ff0000"/>)", "bg-"),
                 {{1, 1, juce::Colour(0xFF800000u)}, {98, 98, juce::Colour(0xFF800000u)}}, "half red");
    // x 50 with a width of 25 fills columns 50 to 74; the full height is kept, as y and h are not
    // given.
    ExpectProbes(PaintFromXml<FilledDrawable>(R"(<v bg-color="white" bg-x="50" bg-w="25"/>)", "bg-"),
                 {{40, 50, black}, {60, 50, juce::Colours::white}, {80, 50, black}}, "bounds");
}

TEST(FilledDrawablePixelTest, LinearGradientsWithSizeAndMirror)
{
    // With a size of 0.5 the first half stays at the first stop and the whole blend runs through
    // the second: row 45 is still black, row 75 is halfway and row 99 is almost white.
    const juce::Image half = PaintFromXml<FilledDrawable>(
        R"(<v gradient="1" gradient-color="0,black;1,white" gradient-size="0.5"/>)", "");
    ExpectProbes(half, {{50, 10, juce::Colours::black}, {50, 45, juce::Colours::black}}, "first half");
    EXPECT_GT(half.getPixelAt(50, 75).getBrightness(), 0.3f);
    EXPECT_GT(half.getPixelAt(50, 99).getBrightness(), 0.95f);

    // Without a gradient-size, the mirrored fill keeps its ends in the order of the stops, black
    // at the top and white at the bottom.
    const juce::Image mirrored = PaintFromXml<FilledDrawable>(
        R"(<v gradient="1" gradient-color="0,black;1,white" mirror-gradient="1"/>)", "");
    EXPECT_LT(mirrored.getPixelAt(50, 0).getBrightness(), 0.05f);
    EXPECT_GT(mirrored.getPixelAt(50, 99).getBrightness(), 0.95f);

    // The flag alone shades the plain colour: darker at the start, lighter at the end.
    const juce::Image shaded = PaintFromXml<FilledDrawable>(R"(<v color="ff808080" gradient="1"/>)", "");
    EXPECT_LT(shaded.getPixelAt(50, 1).getBrightness(), shaded.getPixelAt(50, 98).getBrightness());
}

// The direction gives the centre (0.5, 0.5) and the end point (0.5, 0) as fractions of the area,
// so position 0 points up and grows clockwise. Stops 0.0001 apart make hard borders between the
// quarters: (90, 52) lies about 93 degrees round, position 0.26, just past the border at 0.25, and
// is green.
TEST(FilledDrawablePixelTest, AngularGradientAtItsQuarterPoints)
{
    // Stops chosen so that each quarter of the turn has its own colour.
    const juce::Image image = PaintFromXml<FilledDrawable>(
        R"(<v gradient="1" gradient-type="angular" gradient-direction="0.5,0.5,0.5,0"
              gradient-color="0,ff0000ff;0.2499,ff0000ff;0.25,ff00ff00;0.4999,ff00ff00;0.5,ffff0000;0.7499,ffff0000;0.75,ffffffff;1,ffffffff"/>)",
        "");
    // Just clockwise of each ray from the centre.
    ExpectProbes(image,
                 {{52, 10, juce::Colour(0xFF0000FFu)},
                  {90, 52, juce::Colour(0xFF00FF00u)},
                  {48, 90, juce::Colour(0xFFFF0000u)},
                  {10, 48, juce::Colour(0xFFFFFFFFu)}},
                 "angular");
}

TEST(FilledDrawablePixelTest, AngularGradientStaysInsideTheShape)
{
    // Both stops are white, so the angle plays no part and only the shape decides which pixels
    // change.
    auto doc = ParseXml(R"(<v gradient="1" gradient-type="angular" gradient-color="0,white;1,white"/>)");
    FilledDrawable drawable;
    drawable.SetArea({0, 0, 100, 100});
    drawable.InitFromXML(doc->mRoot, nullptr, BasicShared(), "", false);
    juce::Image image = BlackImage(100, 100);
    juce::Graphics g(image);
    Shape ellipse;
    ellipse.type = Shape::Ellipse;
    ellipse.rectangle = {0, 0, 100, 100};
    drawable.FillShape(g, ellipse);
    // (2, 2) is inside the ellipse's bounding box but about 67 pixels from its centre, beyond the
    // radius of 50. It would turn white if the gradient's picture were drawn without the shape.
    ExpectProbes(image, {{50, 50, juce::Colours::white}, {2, 2, juce::Colours::black}}, "ellipse");
}

TEST(StrokeDrawablePixelTest, ThicknessDashAndTransparency)
{
    const juce::Colour white = juce::Colours::white;
    const juce::Colour black = juce::Colours::black;
    const juce::Image solid =
        PaintFromXml<StrokeDrawable>(R"(<v border-thickness="4" border-color="white" border-x="10" border-y="10" border-w="80" border-h="80"/>)", "border-");
    // The outline runs from 10 to 90 both ways. (10, 50), (11, 50) and (50, 89) lie on its edges,
    // (50, 50) shows that the inside is not filled, and (4, 50) that the stroke does not spread
    // outwards.
    ExpectProbes(solid, {{10, 50, white}, {11, 50, white}, {50, 89, white}, {50, 50, black}, {4, 50, black}}, "solid");

    // A thickness of exactly 0 draws nothing, whereas a very small one is raised to a visible
    // width, as ThinStrokeIsDrawnOneTenthWide shows.
    const juce::Image none = PaintFromXml<StrokeDrawable>(R"(<v thickness="0" color="white"/>)", "");
    ExpectProbes(none, {{0, 50, black}, {50, 0, black}}, "zero thickness");

    const juce::Image dashed = PaintFromXml<StrokeDrawable>(
        R"(<v thickness="4" color="white" dash-length="10" x="0" y="10" w="100" h="80"/>)", "");
    // Along the top edge: 10 on, 10 off from the top-left corner.
    ExpectProbes(dashed, {{5, 10, white}, {15, 10, black}, {25, 10, white}}, "dashed");

    const juce::Image transparent = PaintFromXml<StrokeDrawable>(R"(<v thickness="4" color="00ffffff"/>)", "");
    ExpectProbes(transparent, {{0, 50, black}}, "transparent");
}

TEST(StrokeDrawablePixelTest, DashesFarShorterThanTheOutlineStrokeSolid)
{
    // The toolkit dashes one dash at a time in float: 0.001 on a 100-pixel box is 360000
    // dashes, and 0.0009 stops advancing once the walk passes 16384 pixels of a long outline.
    struct Case
    {
        const char* xml;
        Probe probe;
    };
    // In the first row the outline is 2 * (100 + 80) = 360 pixels long. In the second it is 80000,
    // well past 16384, where neighbouring floats are about 0.00195 apart: adding 0.0009, less than
    // half of that, rounds back to the same position. Both rows have to come back as an unbroken
    // line.
    const Case cases[] = {
        {R"(<v thickness="4" color="white" dash-length="0.001" x="0" y="10" w="100" h="80"/>)",
         {50, 10, juce::Colours::white}},
        {R"(<v thickness="4" color="white" dash-length="0.0009" x="10" y="10" w="20000" h="20000"/>)",
         {10, 50, juce::Colours::white}},
    };
    for (const Case& c : cases)
        ExpectProbes(PaintFromXml<StrokeDrawable>(c.xml, ""), {c.probe}, c.xml);
}

TEST(ADrawablePixelTest, TextFarOutsideTheIntRangeIsNotDrawn)
{
    // The software renderer places each glyph at whole pixels; a glyph laid out 10^30 pixels
    // away made it write outside the image.
    const std::string big = "1000000000000000000000000000000";
    // The rows push the text off to the right, the left and the top, then move the whole drawable.
    // 10^30 is still a finite float, so a test for infinity would not catch it. 3000000000 is just
    // an ordinary float too, but exceeds the largest int, 2147483647.
    const std::string texts[] = {
        R"(text-x=")" + big + R"(" text-w=")" + big + R"(" text-multiline="1" text-ellipsize="1")",
        R"(text-x="-)" + big + R"(" text-w=")" + big + R"(" text-multiline="1")",
        R"(text-y="-)" + big + R"(" text-h=")" + big + R"(" text-glow="1")",
        R"(x=")" + big + R"(" w="50")",
        R"(x="3000000000" w="50")",
    };
    for (const std::string& text : texts)
    {
        const juce::Image image =
            PaintFromXml<ADrawable>(R"(<v text="Hello world" text-color="white" )" + text + "/>", "");
        // Reaching this probe matters as much as its colour, since it means that painting returned
        // without writing outside the image.
        ExpectProbes(image, {{50, 50, juce::Colours::black}}, text.c_str());
    }
}

TEST(StrokeDrawablePixelTest, ThinStrokeIsDrawnOneTenthWide)
{
    StrokeDrawable stroke;
    stroke.SetArea({0, 0, 20, 20});
    stroke.SetColour(juce::Colours::white);
    stroke.SetThickness(0.05f);
    juce::Image image = BlackImage(20, 20);
    juce::Graphics g(image);
    stroke.Paint(g);
    // 0.1 of a pixel covers about a tenth of the edge pixels.
    const float brightness = image.getPixelAt(0, 10).getBrightness();
    EXPECT_GT(brightness, 0.02f);
    EXPECT_LT(brightness, 0.2f);
}

TEST(DrawableLinePixelTest, LineStretchesWithTheArea)
{
    auto doc = ParseXml(R"(<line x1="0" y1="10" x2="100" y2="10" line-thickness="2" line-color="white"/>)");
    DrawableLine line;
    line.SetArea({0, 0, 100, 20});
    line.InitFromXML(doc->mRoot, nullptr, BasicShared(), "", false);
    // Doubling the area after the attributes were read has to move the line from y 10 to y 20 and
    // its end from x 100 to x 200.
    line.SetArea({0, 0, 200, 40});
    juce::Image image = BlackImage(200, 40);
    juce::Graphics g(image);
    line.Paint(g);
    // A width of 2 around y 20 covers rows 19 and 20. Column 150 lies beyond the line's first end,
    // and row 10 is where it would still be if it had not been stretched downwards.
    ExpectProbes(image, {{150, 20, juce::Colours::white}, {150, 19, juce::Colours::white}, {150, 10, juce::Colours::black}},
                 "line");
}

} // namespace
