/*
 * Checks how colour texts become 32-bit ARGB values, and which colours a default window
 * description picks up. ParseColourValue handles plain digits and toolkit names and reports
 * failure through its return value. ParseColour adds named constants, an alpha suffix and mix() on
 * top, resolves names through the BasicShared it is given, and throws on bad text.
 * ColourFromAttribute reaches the same forms from an XML attribute. The window defaults instead
 * look their title colours up by name in the AColour instance.
 */
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "jucecorvelllib/src/graphics/AColour.h"

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

TEST(ParseColourValueTest, HexDigitsAndToolkitNames)
{
    struct Case
    {
        const char* text;
        bool ok;
        std::uint32_t colour;
    };
    // Six digits get an opaque alpha, so "FF8800" becomes 0xFFFF8800, while eight digits carry
    // their own alpha first. Other lengths, such as 5 or 7, are refused. Names match in either
    // case, and the rows with bytes above 0x7F check that non-ASCII text is refused as well.
    const Case cases[] = {
        { "FF8800", true, 0xFFFF8800u },     { "#ff8800", true, 0xFFFF8800u }, { "0x80112233", true, 0x80112233u },
        { "0X00ffffff", true, 0x00FFFFFFu }, { "white", true, 0xFFFFFFFFu },   { "Red", true, 0xFFFF0000u },
        { "12345", false, 0u },              { "#1234567", false, 0u },        { "notacolour", false, 0u },
        { "#GG0000", false, 0u },            { "", false, 0u },                { "whit e\xff\xff\xff", false, 0u },
        { "r\xc3", false, 0u },
    };
    for (const Case& c : cases)
    {
        // The marker value shows that a failed parse leaves the caller's variable as it was.
        std::uint32_t colour = 0xDEADBEEFu;
        EXPECT_EQ(AColour::ParseColourValue(c.text, colour), c.ok) << c.text;
        EXPECT_EQ(colour, c.ok ? c.colour : 0xDEADBEEFu) << c.text;
    }
}

class ParseColourTest : public testing::Test
{
protected:
    // The constants are filled in before each test, one map for colours and one for numbers,
    // because the texts below use both kinds: "panel-bg" as a colour and HALF as an alpha or mix
    // amount.
    void SetUp() override
    {
        mShared.mColourConstants["panel-bg"] = 0xFF204060u;
        mShared.mNumericConstants["HALF"] = 0.5;
    }

    BasicShared mShared;
};

TEST_F(ParseColourTest, ReadsEveryForm)
{
    struct Case
    {
        const char* text;
        std::uint32_t colour;
    };
    // Blanks around the text and around mix arguments are ignored. An alpha of 0 keeps the colour
    // channels, so "panel-bg/0" is 0x00204060. A mix amount of 0 gives the first colour and 1 the
    // second, including its alpha: "mix(black/0,black,1)" is opaque.
    const Case cases[] = {
        { "panel-bg", 0xFF204060u },
        { " #00FF00 ", 0xFF00FF00u },
        { "black", 0xFF000000u },
        { "panel-bg/0", 0x00204060u },
        { "#FFFFFF/1", 0xFFFFFFFFu },
        { "mix(#000000,#FFFFFF,0)", 0xFF000000u },
        { "mix(#000000,#FFFFFF,1)", 0xFFFFFFFFu },
        { "mix(panel-bg, panel-bg, HALF)", 0xFF204060u },
        { "mix(black/0,black,1)", 0xFF000000u },
    };
    for (const Case& c : cases)
        EXPECT_EQ(AColour::ParseColour(mShared, c.text), c.colour) << c.text;
}

TEST_F(ParseColourTest, AlphaAndMixGiveIntermediateValues)
{
    const std::uint32_t half = AColour::ParseColour(mShared, "white/HALF");
    EXPECT_EQ(half & 0x00FFFFFFu, 0x00FFFFFFu);
    // Half of 255 is 127.5, which no byte can hold; the tolerance of 1 accepts both 127 and 128,
    // so the test does not depend on the rounding direction.
    EXPECT_NEAR(static_cast<double>(half >> 24), 127.5, 1.0);
    const std::uint32_t grey = AColour::ParseColour(mShared, "mix(#000000,#FFFFFF,HALF)");
    EXPECT_NEAR(static_cast<double>((grey >> 8) & 0xFF), 127.5, 1.0);
    EXPECT_EQ(grey >> 24, 0xFFu);
}

TEST_F(ParseColourTest, RefusesMalformedText)
{
    struct Case
    {
        const char* text;
        std::string expected;
    };
    // The message depends on the shape of the text: a bare word such as "panel" is reported as an
    // unknown constant, while "#12" is malformed. A text of blanks counts as empty. Alpha and mix
    // amounts above 1 are refused rather than clamped, and mix needs its third argument.
    const Case cases[] = {
        { "", "Attribute color empty" },
        { "   ", "Attribute color empty" },
        { "panel", "panel is not a valid color constant name." },
        { "#12", "Attribute color malformed #12" },
        { "mix(#000000,#FFFFFF)", "Attribute color malformed mix(#000000,#FFFFFF)" },
        { "white/2", "Attribute color malformed white/2" },
        { "mix(white,black,1.5)", "Attribute color malformed mix(white,black,1.5)" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThrownText([&] { AColour::ParseColour(mShared, c.text); }), c.expected) << c.text;
}

TEST_F(ParseColourTest, AttributeReaderNeedsAnAttribute)
{
    auto document = ParseXml(R"(<fill color="panel-bg"/>)");
    EXPECT_EQ(AColour::ColourFromAttribute(document->mRoot->first_attribute("color"), mShared), 0xFF204060u);
    // A null attribute raises its own message, so callers have to test for a missing attribute
    // first.
    EXPECT_EQ(ThrownText([&] { AColour::ColourFromAttribute(nullptr, mShared); }),
              "Attribute color empty - should be tested before calling function");
}

} // namespace

#include "jucecorvelllib/src/graphics/AWindowAttributes.h"

namespace
{

TEST(AWindowAttributesTest, DefaultsTakeTheNamedTitleColours)
{
    using namespace Corvell::JuceCorvellLib;
    const AWindowAttributes attributes;
    EXPECT_TRUE(attributes.mTitle.empty());
    EXPECT_EQ(attributes.mTitleHeight, 26);
    EXPECT_TRUE(attributes.mShowCloseButton);
    EXPECT_EQ(attributes.mCloseButtonHoverColour, 0x00FFFFFFu);
    EXPECT_FLOAT_EQ(attributes.mTitleTextX, -1.0f);
    EXPECT_EQ(attributes.mCloseButtonSize, 0);
    const AColour* colours = AColour::GetInstance();
    EXPECT_EQ(attributes.mTitleBackgroundColour, colours->GetColour("window-title-bg"));
    EXPECT_EQ(attributes.mTitleTextColour, colours->GetColour("window-title-text"));
    EXPECT_EQ(attributes.mTitleSeparatorColour, colours->GetColour("window-title-text-inactive"));
    // The comparisons above would also pass if all the names resolved to one and the same colour;
    // this line rules that out for background and text.
    EXPECT_NE(attributes.mTitleBackgroundColour, attributes.mTitleTextColour);
}

} // namespace
