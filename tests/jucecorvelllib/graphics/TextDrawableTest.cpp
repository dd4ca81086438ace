/*
 * Covers a text drawable from its attributes to its pixels. The first tests turn justification
 * words into JUCE flags, then whole XML elements are read and either the getters or the thrown
 * message compared. Later tests change values through setters and the attribute table, watching
 * the font scale, the letter case and the repaint requests. The last two paint on a black image
 * and count bright pixels, so they need a visible colour to be set before Paint.
 */
#include "DrawableTestSupport.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "jucecorvelllib/src/graphics/TextDrawable.h"

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

TEST(TextJustificationTest, WordsAndNumbers)
{
    struct Case
    {
        const char* text;
        int flags;
    };
    // The results are sums of JUCE's flags: left 1, right 2, centred 4, top 8, bottom 16,
    // vertically centred 32, justified 64. A direction left out is centred, so "l" is 1 + 32 = 33
    // and "t" is 8 + 4 = 12, while "rt" is 2 + 8 = 10. Numbers are taken as the flags themselves,
    // in decimal or hexadecimal, and " 12x" shows that a leading blank and trailing text are
    // ignored.
    const Case cases[] = {{"c", 36}, {"cc", 36}, {"l", 33}, {"rt", 10}, {"jb", 80},  {"t", 12},
                          {"36", 36}, {"0x21", 33}, {"0", 0},  {"LB", 17}, {" 12x", 12}};
    for (const Case& c : cases)
        EXPECT_EQ(TextDrawable::GetJustificationFromAttribute(c.text, "lbl"), c.flags) << c.text;
}

TEST(TextJustificationTest, RefusedTextsNameTheDrawable)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    // Length is judged before the letters: "lrt" also holds two horizontal flags, yet it gets the
    // general message, as the empty text does.
    const Case cases[] = {
        {"lr", "2 horizontal flags in justification type for drawable lbl: \"lr\"."},
        {"tb", "2 vertical flags in justification type for drawable lbl: \"tb\"."},
        {"lrt", "Bad justification type for drawable lbl: \"lrt\"."},
        {"", "Bad justification type for drawable lbl: \"\"."},
        {"x", "Unknown justification flag 'x' for drawable lbl: \"x\"."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThrownText([&] { TextDrawable::GetJustificationFromAttribute(c.text, "lbl"); }), c.message)
            << c.text;
}

TEST(TextDrawableXmlTest, SettingsFromAttributes)
{
    auto doc = ParseXml(R"(<v text="Hi ${who}" text-fontsize="20" text-color="white" text-justify="l"
                             text-rotate="90" text-rotate-style="left" text-multiline="1" text-fitted="0"
                             text-uppercase="true" text-glow="1"/>)");
    // The ${who} reference needs both the reference syntax switched on and the constant defined
    // before InitFromXML runs.
    BasicShared shared;
    shared.mReferenceSyntax = true;
    shared.mTextConstants["who"] = "there";
    TextDrawable text;
    text.InitFromXML(doc->mRoot, nullptr, shared, "", false);
    // The stored text keeps its case, and only the display text is converted. The 90 degrees come
    // back in radians, about pi / 2.
    EXPECT_EQ(text.GetText(), "Hi there");
    EXPECT_EQ(text.GetDisplayText(), "HI THERE");
    EXPECT_FLOAT_EQ(text.GetFontSize(), 20.0f);
    EXPECT_EQ(text.GetJustification(), 33);
    EXPECT_FLOAT_EQ(text.GetRotationAngle(), 1.5707965f);
    EXPECT_EQ(text.GetRotationType(), 1);
    EXPECT_EQ(text.GetLayoutMode(), TextDrawable::kMultiLine);
    EXPECT_EQ(text.GetCaseOption(), TextDrawable::kUpperCase);
    EXPECT_TRUE(text.GetGlow());
}

TEST(TextDrawableXmlTest, ExclusivePairsAndBadValuesThrow)
{
    struct Case
    {
        const char* xml;
        const char* message;
    };
    // A pair clashes only when both switches are on; the test above has text-fitted="0" beside
    // text-multiline="1" and is accepted. In the last message the caret stands under the position
    // after "1+", where the expression breaks off.
    const Case cases[] = {
        {R"(<v text-multiline="1" text-fitted="true"/>)",
         "[TextDrawable] Attributes text-multiline and text-fitted are exclusive."},
        {R"(<v text-uppercase="1" text-lowercase="1"/>)",
         "[TextDrawable] Attributes text-uppercase and text-lowercase are exclusive."},
        {R"(<v text-rotate-style="middle"/>)", "[TextDrawable] Invalid rotation type attribute: middle"},
        {R"(<v text-color="nocolour"/>)", "nocolour is not a valid color constant name."},
        {R"(<v text-fontsize="1+"/>)", "Unexpected end in expression:\n1+\n  ^\n"},
    };
    for (const Case& c : cases)
    {
        auto doc = ParseXml(c.xml);
        TextDrawable text;
        const std::string message = ThrownText([&] { text.InitFromXML(doc->mRoot, nullptr, BasicShared(), "", false); });
        EXPECT_EQ(message, c.message) << c.xml;
    }
    auto fittedOff = ParseXml(R"(<v text-fitted="0"/>)");
    TextDrawable text;
    text.InitFromXML(fittedOff->mRoot, nullptr, BasicShared(), "", false);
    EXPECT_EQ(text.GetLayoutMode(), TextDrawable::kSingleLine);
}

TEST(TextDrawableValuesTest, FontSizeFollowsTheGuiScale)
{
    GuiScaleHolder scale;
    scale.mScaleFactor = 2.0f;
    TextDrawable text;
    text.SetScaleHolder(&scale);
    // At scale 2 the default size reads 28, so it is 14 unscaled. SetFontSize takes a final size
    // and 20 stays 20, whereas a size from XML is multiplied, 20 becoming 40.
    EXPECT_FLOAT_EQ(text.GetFontSize(), 28.0f);
    text.SetFontSize(20.0f);
    EXPECT_FLOAT_EQ(text.GetFontSize(), 20.0f);
    auto doc = ParseXml(R"(<v text-fontsize="20"/>)");
    text.InitFromXML(doc->mRoot, nullptr, BasicShared(), "", false);
    EXPECT_FLOAT_EQ(text.GetFontSize(), 40.0f);
}

TEST(TextDrawableValuesTest, CaseLeavesMultiByteLettersAlone)
{
    TextDrawable text;
    // The bytes C3 A9 are one accented letter in UTF-8. Case changes touch ASCII letters only,
    // since altering single bytes of such a sequence would break it.
    text.SetText("\xC3\xA9t\xC3\xA9 Ab");
    text.SetCaseOption(TextDrawable::kUpperCase);
    EXPECT_EQ(text.GetDisplayText(), "\xC3\xA9T\xC3\xA9 AB");
    text.SetCaseOption(TextDrawable::kLowerCase);
    EXPECT_EQ(text.GetDisplayText(), "\xC3\xA9t\xC3\xA9 ab");
}

TEST(TextDrawableValuesTest, TableFlagsSwitchModes)
{
    TextDrawable text;
    const auto& table = text.GetAttributesTable();
    table.GetEntry("text-fitted").setter(text, AttributeValue(true));
    EXPECT_EQ(text.GetLayoutMode(), TextDrawable::kFitted);
    // Switching multi-line off returns to single line even though fitted was the active mode.
    table.GetEntry("text-multiline").setter(text, AttributeValue(false));
    EXPECT_EQ(text.GetLayoutMode(), TextDrawable::kSingleLine);
    EXPECT_EQ(table.GetEntry("text-justify").parser("rt", "x").ToInt(), 10);
    // The handler is attached after the mode changes, so it counts the two SetText calls alone;
    // the second sets the same text and asks for no repaint.
    RecordingRepaintHandler handler;
    text.SetRepaintHandler(&handler);
    text.SetText("a");
    text.SetText("a");
    EXPECT_EQ(handler.requests.size(), 1u);
}

TEST(TextDrawablePixelTest, DrawsInsideItsRectangleOnlyWhenVisible)
{
    // Counts pixels brighter than half; the area's right and bottom edges are exclusive.
    const auto whitePixels = [](const juce::Image& image, juce::Rectangle<int> area) {
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += image.getPixelAt(x, y).getBrightness() > 0.5f ? 1 : 0;
        return count;
    };
    TextDrawable text;
    text.SetArea({0, 0, 200, 40});
    text.SetText("MMMM");
    text.SetFontSize(24.0f);
    text.SetJustification(juce::Justification::centredLeft);
    juce::Image invisible = BlackImage(200, 40);
    {
        // The inner scope ends the Graphics object, and with it the drawing, before the pixels are
        // read.
        juce::Graphics g(invisible);
        text.Paint(g);
    }
    EXPECT_EQ(whitePixels(invisible, invisible.getBounds()), 0) << "default colour is transparent";

    text.SetColour(juce::Colours::white);
    juce::Image image = BlackImage(200, 40);
    {
        juce::Graphics g(image);
        text.Paint(g);
    }
    // Left-justified, the four letters must fit the first 100 columns; the strip from column 120
    // shows that nothing spills to the right.
    EXPECT_GT(whitePixels(image, {0, 0, 100, 40}), 20);
    EXPECT_EQ(whitePixels(image, {120, 0, 80, 40}), 0);
    EXPECT_TRUE(text.GetTextBounds("", false).isEmpty());
    EXPECT_GT(text.GetTextBounds("M\xff\xfeM", false).getWidth(), 0.0f) << "bytes that are not UTF-8";
    EXPECT_GT(text.GetTextBounds("MMMM", false).getWidth(), 20.0f);
}

TEST(TextDrawablePixelTest, GlowOfAnOutsizedRectangleKeepsItsBlurSmall)
{
    // The glow's radius is half the rectangle's height; a million-pixel rectangle asked the
    // blur for an image a million pixels wide.
    TextDrawable text;
    text.SetArea({0, 0, 200, 40});
    // The rectangle runs from -500000 to 500000, so its vertical centre is row 0 of the image and
    // only the lower half of the centred text can be seen.
    text.SetBounds({0.0f, -500000.0f, 200.0f, 1000000.0f});
    text.SetText("MMMM");
    text.SetFontSize(24.0f);
    text.SetJustification(juce::Justification::centredLeft);
    text.SetColour(juce::Colours::white);
    text.SetGlow(true);
    juce::Image image = BlackImage(200, 40);
    {
        juce::Graphics g(image);
        text.Paint(g);
    }
    int lit = 0;
    // Row 2 cuts through that visible half, and the glow must not keep the letters from being
    // drawn.
    for (int x = 0; x < 100; ++x)
        lit += image.getPixelAt(x, 2).getBrightness() > 0.5f ? 1 : 0;
    EXPECT_GT(lit, 5) << "the text's lower half shows at the top";
}

} // namespace
