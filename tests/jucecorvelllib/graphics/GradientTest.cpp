/*
 * Covers a gradient from its text form to the fill it produces: parsing and formatting of colour
 * stops, directions, reading from XML with prefixes and styles, the points and colours of the
 * resulting fill, and comparison. Most tests walk a table of inputs and stream the input into the
 * failure message. The parsing tests call static functions, while the fill and comparison tests
 * set the fields of a gradient directly.
 */
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "jucecorvelllib/src/graphics/Gradient.h"

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

TEST(GradientColoursTest, StopListsAsWritten)
{
    struct Case
    {
        const char* text;
        std::vector<float> positions;
    };
    // Empty segments are skipped, and a colour without a position gets 1.0. Stops keep their
    // written order, so 0.7 stays ahead of 0.3. Positions may be expressions: with HALF at 0.5,
    // HALF-0.5 is 0 and HALF*2 is 1. The commas inside mix() do not split the stop.
    const Case cases[] = {
        {"", {}},
        {"red", {1.0f}},
        {"0,black;1,white", {0.0f, 1.0f}},
        {";0,black;;1,mix(black,white,0.5);", {0.0f, 1.0f}},
        {"0,red;0.7,green;0.3,blue;1,white", {0.0f, 0.7f, 0.3f, 1.0f}},
        {"HALF-0.5,red;HALF*2,white", {0.0f, 1.0f}},
    };
    BasicShared shared;
    shared.mNumericConstants["HALF"] = 0.5;
    for (const Case& c : cases)
    {
        const auto stops = Gradient::ParseGradientColors(c.text, &shared);
        // Must be fatal, because the loop below indexes the expected positions with the index of
        // the parsed stops.
        ASSERT_EQ(stops.size(), c.positions.size()) << c.text;
        for (std::size_t i = 0; i < stops.size(); ++i)
            EXPECT_FLOAT_EQ(stops[i].position, c.positions[i]) << c.text;
    }
}

TEST(GradientColoursTest, MalformedListsThrowTheirMessages)
{
    const std::string atLeastTwo = "gradient-color attribute malformed. You must define at least 2 positions & colors. "
                                   "First position must be 0.0 and last one must be 1.0.";
    struct Case
    {
        const char* text;
        std::string message;
    };
    // The semicolon decides how the text is read. "0,red;" is a list with a single stop and so too
    // short, while "0,red" without one is taken whole as a colour, which is why its message quotes
    // the position too.
    const Case cases[] = {
        {"0,red;", atLeastTwo},
        {"0.5,red;1,white", atLeastTwo},
        {"0,red;0.9,white", atLeastTwo},
        {"0,red;white", "Bad syntax for gradient-color attribute. Expected \"rel_pos,color;rel_pos,color;...\""},
        {"0,red", "Attribute color malformed 0,red"},
        {"0,red;1,notacolour", "Attribute color malformed notacolour"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThrownText([&] { Gradient::ParseGradientColors(c.text, nullptr); }), c.message) << c.text;
}

TEST(GradientColoursTest, ListsOfMoreThan1024PositionsAreRefused)
{
    // Every fill hands the stops to the toolkit one by one, each after a walk over the others.
    const auto list = [](int count) {
        // The two end stops are fixed and the loop adds count - 2 between them, so list(1024) is 1
        // + 1022 + 1 positions.
        std::string text = "0,black;";
        for (int i = 2; i < count; ++i)
            text += "0.5,red;";
        return text + "1,white";
    };
    EXPECT_EQ(Gradient::ParseGradientColors(list(1024), nullptr).size(), 1024u);
    EXPECT_EQ(ThrownText([&] { Gradient::ParseGradientColors(list(1025), nullptr); }),
              "gradient-color attribute has 1025 positions, more than 1024.");
    Gradient gradient;
    gradient.stops = Gradient::ParseGradientColors(list(1024), nullptr);
    gradient.mirror = true;
    // The limit holds for the parsed list and not for the fill: mirroring doubles 1024 accepted
    // stops to 2048 entries.
    EXPECT_EQ(gradient.CreateFill({0, 0, 100, 100}, juce::Colours::grey).colours.getNumColours(), 2048);
}

TEST(GradientColoursTest, FormatReadsBack)
{
    Gradient g;
    EXPECT_EQ(g.FormatGradientColors(), "");
    g.stops = {{0.0f, juce::Colour(0xFF000000u)}, {1.0f, juce::Colour(0xFFFFFFFFu)}};
    EXPECT_EQ(g.FormatGradientColors(), "0.000000,FF000000;1.000000,FFFFFFFF");
    const auto back = Gradient::ParseGradientColors(g.FormatGradientColors(), nullptr);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].colour, juce::Colour(0xFFFFFFFFu));
    // A lone stop is written without its position, which is the form the parser reads back as a
    // single colour at 1.0.
    g.stops = {{1.0f, juce::Colour(0xFFFF0000u)}};
    EXPECT_EQ(g.FormatGradientColors(), "FFFF0000");
}

TEST(GradientDirectionTest, KeywordsAndCoordinates)
{
    using D = std::array<float, 4>;
    struct Case
    {
        const char* text;
        D expected;
    };
    // Values are the start point and then the end point, as fractions with y growing downwards:
    // "up" starts at (0,1) and ends at (0,0). Empty fields are skipped, so ",0,,1,0,1," still
    // yields four numbers.
    const Case cases[] = {
        {"up", {0, 1, 0, 0}},       {"down", {0, 0, 0, 1}},          {"left", {1, 0, 0, 0}},
        {"right", {0, 0, 1, 0}},    {"0, 0.5, 1, 0.5", {0, 0.5f, 1, 0.5f}}, {",0,,1,0,1,", {0, 1, 0, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Gradient::ParseGradientDirection(c.text, "k"), c.expected) << c.text;
    EXPECT_EQ(ThrownText([] { Gradient::ParseGradientDirection("0,0,1", "knob7"); }),
              "[Gradient] GradientDirection must explicit x0, y0, x1 & y1 coordinates for component knob7");
    // Here the count is right but the last field is no number, so only the exception type is
    // checked.
    EXPECT_THROW(Gradient::ParseGradientDirection("0,0,1,x", "k"), Corvell::CException);
}

TEST(GradientXmlTest, AttributesReadWithPrefixAndDefaults)
{
    BasicShared shared;
    auto none = ParseXml(R"(<v color="red"/>)");
    EXPECT_FALSE(Gradient::HasGradientAttributes(none->mRoot, nullptr, ""));
    EXPECT_FALSE(Gradient::ReadOptionalGradient(none->mRoot, nullptr, shared, "").has_value());

    // One prefixed attribute is enough to make a gradient; the rest keeps its defaults, a linear
    // gradient with y1 at 1 and no stops.
    auto mirrorOnly = ParseXml(R"(<v bg-mirror-gradient="1"/>)");
    const auto g = Gradient::ReadOptionalGradient(mirrorOnly->mRoot, nullptr, shared, "bg-");
    ASSERT_TRUE(g.has_value());
    EXPECT_TRUE(g->mirror);
    EXPECT_EQ(g->type, GradientType::linear);
    EXPECT_FLOAT_EQ(g->y1, 1.0f);
    EXPECT_TRUE(g->stops.empty());

    // Node and style are merged: the stops come from the node, the type and size from the style.
    auto style = ParseXml(R"(<s radial-gradient="true" gradient-size="0.5"/>)");
    auto node = ParseXml(R"(<v gradient-color="0,black;1,white"/>)");
    Gradient radial;
    radial.InitFromXML(node->mRoot, style->mRoot, shared, "k", "");
    EXPECT_EQ(radial.type, GradientType::radial);
    EXPECT_FLOAT_EQ(radial.size, 0.5f);
    EXPECT_EQ(radial.stops.size(), 2u);

    auto angular = ParseXml(R"(<v gradient-type="angular"/>)");
    EXPECT_EQ(Gradient::ReadOptionalGradient(angular->mRoot, nullptr, shared, "")->type, GradientType::angular);
    // Type names are matched with their letter case, so "Linear" is refused.
    auto capital = ParseXml(R"(<v gradient-type="Linear"/>)");
    EXPECT_EQ(ThrownText([&] { Gradient::ReadOptionalGradient(capital->mRoot, nullptr, shared, ""); }),
              "Unknown gradient-type value. Authorized values are: linear, radial & angular.");
}

TEST(GradientFillTest, EntriesAndPointsForARectangle)
{
    const juce::Rectangle<float> r(0, 0, 100, 100);
    Gradient plain;
    // A base brightness of 0.5 makes the expected shades easy to see: without stops the fill runs
    // from 0.45 to 0.55, a little darker to a little lighter than the base colour.
    const juce::Colour grey = juce::Colour::fromHSV(0.0f, 0.0f, 0.5f, 1.0f);
    const GradientFill shaded = plain.CreateFill(r, grey);
    EXPECT_NEAR(shaded.colours.getColour(0).getBrightness(), 0.45f, 0.01f);
    EXPECT_NEAR(shaded.colours.getColour(1).getBrightness(), 0.55f, 0.01f);
    EXPECT_EQ(shaded.colours.point1, juce::Point<float>(0, 0));
    EXPECT_EQ(shaded.colours.point2, juce::Point<float>(0, 100));

    Gradient half;
    // Size shortens the line from its start while the end stays put: with the end at y = 100, half
    // of the length puts the start at y = 50.
    half.size = 0.5f;
    EXPECT_EQ(half.CreateFill(r, grey).colours.point1, juce::Point<float>(0, 50));

    Gradient mirrored;
    // The start is reflected to the far side, so the line runs from y = -100 to 100 and the old
    // start at y = 0 becomes position 0.5. The first stop therefore sits in the middle and the
    // last one at both ends, and the rectangle itself still shows black to white.
    mirrored.mirror = true;
    mirrored.stops = {{0.0f, juce::Colours::black}, {1.0f, juce::Colours::white}};
    const GradientFill m = mirrored.CreateFill(r, grey);
    EXPECT_EQ(m.colours.point1, juce::Point<float>(0, -100));
    EXPECT_EQ(m.colours.getColourAtPosition(0.5), juce::Colours::black);
    EXPECT_EQ(m.colours.getColourAtPosition(0.0), juce::Colours::white);
    EXPECT_EQ(m.colours.getColourAtPosition(1.0), juce::Colours::white);

    Gradient single;
    // With a single stop, the colour passed to the call is the start of the fill and the stop is
    // its end.
    single.stops = {{1.0f, juce::Colours::red}};
    const GradientFill s = single.CreateFill(r, juce::Colours::blue);
    EXPECT_EQ(s.colours.getColour(0), juce::Colours::blue);
    EXPECT_EQ(s.colours.getColour(1), juce::Colours::red);
}

TEST(GradientFillTest, AngularPositionRunsClockwiseFromTheEndPoint)
{
    const juce::Point<float> centre(50, 50);
    const juce::Point<float> up(50, 0);
    struct Case
    {
        juce::Point<float> pixel;
        float position;
    };
    // The end point is straight above the centre, so a pixel above is at 0, one to the right at a
    // quarter turn, one below at a half and one to the left at three quarters. Distance from the
    // centre plays no part.
    const Case cases[] = {{{50, 10}, 0.0f}, {{90, 50}, 0.25f}, {{50, 90}, 0.5f}, {{10, 50}, 0.75f}};
    for (const Case& c : cases)
        EXPECT_NEAR(Gradient::AngularPosition(centre, up, c.pixel), c.position, 1e-5f) << c.pixel.toString();
    // Zero turns with the end point: measured from the right, the pixel below is a quarter turn
    // on.
    EXPECT_NEAR(Gradient::AngularPosition(centre, {100, 50}, {50, 90}), 0.25f, 1e-5f);
}

TEST(GradientCompareTest, DiffersOnGeometryAndStops)
{
    Gradient held;
    Gradient three;
    three.stops = {{0, juce::Colours::red}, {0.5f, juce::Colours::green}, {1, juce::Colours::blue}};
    // The order of the operands matters. A left side without stops does not count the stops of the
    // right side as a difference, while three stops on the left against none do differ.
    EXPECT_FALSE(held != three);
    EXPECT_TRUE(three != held);
    Gradient moved;
    moved.x1 = 1.0f;
    EXPECT_TRUE(held != moved);
    Gradient oneA;
    oneA.stops = {{1, juce::Colours::red}};
    Gradient oneB;
    // With one stop on each side the position is ignored, 1 against 0.3 here, and just the colour
    // decides.
    oneB.stops = {{0.3f, juce::Colours::red}};
    EXPECT_FALSE(oneA != oneB);
    oneB.stops[0].colour = juce::Colours::blue;
    EXPECT_TRUE(oneA != oneB);
    EXPECT_TRUE(oneA != three);
}

} // namespace
