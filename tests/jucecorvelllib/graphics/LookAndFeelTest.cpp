/*
 * Checks the look and feel from its XML settings down to the pixels it draws. The base class tests
 * load small documents into fresh objects and read back constants, strings, copied colours and
 * error texts. The ALookAndFeel tests work on a singleton, so each of them ends by destroying it
 * to keep its settings out of the next one. The drawing tests paint over black, where the
 * brightness of a pixel shows how much paint reached it.
 */
#include "DrawableTestSupport.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/ALookAndFeel.h"
#include "jucecorvelllib/src/graphics/LookAndFeelTables.h"

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

// Defaults are read before loading, so the change from 5 to 3 is known to come from the document.
// The item height is not in the document and has to keep its 32. The mere presence of the
// user_togglebutton element turns the default toggle button off.
TEST(BaseLookAndFeelTest, FileSetsRegisteredConstantsOnly)
{
    auto doc = ParseXml(R"(<lookandfeel><constants name="combo-roundedcorner" value="3"/>
                           <string name="popupmenu-tick-icon" value="*"/><user_togglebutton/></lookandfeel>)");
    BaseLookAndFeel lookAndFeel("test");
    EXPECT_FLOAT_EQ(lookAndFeel.GetConstant("combo-roundedcorner"), 5.0f);
    EXPECT_TRUE(lookAndFeel.IsUsingDefaultToggleButton());
    EXPECT_TRUE(lookAndFeel.InitFromXML(doc->mRoot));
    EXPECT_FLOAT_EQ(lookAndFeel.GetConstant("combo-roundedcorner"), 3.0f);
    EXPECT_FLOAT_EQ(lookAndFeel.GetConstant("popupmenu-item-height"), 32.0f);
    EXPECT_EQ(lookAndFeel.GetStringConstant("popupmenu-tick-icon"), "*");
    EXPECT_FALSE(lookAndFeel.IsUsingDefaultToggleButton());
}

// Each case gets a new object, so nothing set before one failure can affect the next. The root
// element is named l here and lookandfeel elsewhere: loading does not depend on that name. A
// number has to be the whole text, so 3px is refused rather than read as 3.
TEST(BaseLookAndFeelTest, RefusedFiles)
{
    struct Case
    {
        const char* xml;
        const char* message;
    };
    const Case cases[] = {
        {R"(<l><constants name="knob-size" value="3"/></l>)", "Attribute knob-size not initialized on lookandfeel CTOR"},
        {R"(<l><string name="title" value="x"/></l>)", "Attribute title not initialized on lookandfeel <string>"},
        {R"(<l><colours/></l>)", "[XML] Invalid Node in LookAndFeel: colours"},
        {R"(<l><constants name="combo-roundedcorner" value="3px"/></l>)",
         "Attribute combo-roundedcorner has no decimal value: 3px"},
        {R"(<l><constants value="3"/></l>)", "[XML] Missing attribute name in LookAndFeel node constants"},
    };
    for (const Case& c : cases)
    {
        auto doc = ParseXml(c.xml);
        BaseLookAndFeel lookAndFeel("test");
        EXPECT_EQ(ThrownText([&] { lookAndFeel.InitFromXML(doc->mRoot); }), c.message) << c.xml;
    }
}

// A copy from another BaseLookAndFeel takes its constants too, so the padding is 7. A plain JUCE
// look and feel has no such constants, so that copy keeps the default of 2 and takes only colours.
TEST(BaseLookAndFeelTest, CopyTakesColoursAndConstants)
{
    BaseLookAndFeel source("source");
    auto doc = ParseXml(R"(<l><constants name="combo-txt-padding" value="7"/></l>)");
    source.InitFromXML(doc->mRoot);
    source.setColour(0x1000700, juce::Colours::orange);
    juce::LookAndFeel_V4 plain;
    const BaseLookAndFeel fromBase("copy", source);
    const BaseLookAndFeel fromPlain("copy", plain);
    EXPECT_EQ(fromBase.findColour(0x1000700), juce::Colours::orange);
    EXPECT_FLOAT_EQ(fromBase.GetConstant("combo-txt-padding"), 7.0f);
    EXPECT_EQ(fromPlain.findColour(0x1000700), plain.findColour(0x1000700));
    EXPECT_FLOAT_EQ(fromPlain.GetConstant("combo-txt-padding"), 2.0f);
    // Every id in the table must be set on the copy itself; findColour alone would not tell a
    // copied colour from a fallback.
    for (const int id : kLookAndFeelCopiedColourIds)
        EXPECT_TRUE(fromPlain.isColourSpecified(id)) << std::hex << id;
}

// The colour is stored in AColour before the look and feel loads, because its named colours are
// carried over to JUCE colour ids by then. One name can feed several ids: combobox-text reaches
// all three checked here.
TEST(ALookAndFeelTest, NamedColoursGoOntoTheirColourIds)
{
    AColour::GetInstance()->SetColour("combobox-text", 0xFF123456u);
    ALookAndFeel* lookAndFeel = ALookAndFeel::GetInstance();
    auto doc = ParseXml("<lookandfeel/>");
    EXPECT_TRUE(lookAndFeel->InitFromXML(doc->mRoot));
    for (const int id : {0x1000A00, 0x1000D00, 0x1000E00})
        EXPECT_EQ(lookAndFeel->findColour(id), juce::Colour(0xFF123456u)) << std::hex << id;
    EXPECT_EQ(lookAndFeel->findColour(kPopupMenuSeparatorColourId),
              juce::Colour(AColour::GetInstance()->GetColour("popupmenu-separator-color")));
    // Fonts that are not in the resources fall back instead of throwing.
    EXPECT_FLOAT_EQ(lookAndFeel->GetIconFont().getHeight(), 15.0f);
    // Destroying the look and feel takes the AColour singleton with it, so the colour set above
    // does not outlive this test.
    ALookAndFeel::DestroyInstance();
    EXPECT_FALSE(AColour::IsCreated());
}

// With a radius of 10, the pixel at 0,0 lies outside the rounded shape, about 13 px from the
// corner's centre. An alpha of 0.99 is enough to count as see-through and leaves that pixel black,
// while the opaque ground fills it.
TEST(ALookAndFeelTest, PopupMenuBackgroundUsesItsCornerConstantWhereTheGroundIsSeeThrough)
{
    ALookAndFeel* lookAndFeel = ALookAndFeel::GetInstance();
    auto doc = ParseXml(R"(<l><constants name="popupmenu-rounded-corner-size" value="10"/></l>)");
    lookAndFeel->InitFromXML(doc->mRoot);
    // The toolkit paints an opaque menu's window white before its ground: its corners stay the ground's.
    const struct
    {
        juce::Colour ground;
        juce::Colour corner;
    } cases[] = { { juce::Colours::white.withAlpha(0.99f), juce::Colours::black },
                  { juce::Colour(0xFF1B2430), juce::Colour(0xFF1B2430) } };
    for (const auto& c : cases)
    {
        lookAndFeel->setColour(juce::PopupMenu::backgroundColourId, c.ground);
        // The inner block ends the Graphics object before the pixels are read, so drawing is
        // finished by then.
        juce::Image image = BlackImage(60, 40);
        {
            juce::Graphics g(image);
            lookAndFeel->drawPopupMenuBackground(g, 60, 40);
        }
        EXPECT_TRUE(Near(image.getPixelAt(30, 20), juce::Colours::black.overlaidWith(c.ground))) << c.ground.toString();
        EXPECT_TRUE(Near(image.getPixelAt(0, 0), c.corner)) << c.ground.toString();
    }
    ALookAndFeel::DestroyInstance();
}

} // namespace

namespace
{

/** A 100 px horizontal line at y 50 drawn glowing (thickness 2, glow 40) over black. */
juce::Image GlowingLine(juce::Colour colour)
{
    juce::Image image(juce::Image::ARGB, 200, 100, true);
    juce::Graphics g(image);
    g.fillAll(juce::Colours::black);
    juce::Path line;
    line.startNewSubPath(50.0f, 50.0f);
    line.lineTo(150.0f, 50.0f);
    BaseLookAndFeel("test").DrawGlowingPath(g, line, 2.0f, 40.0f, colour);
    return image;
}

// The expected greys come from laying the covering strokes over each other. At y 55 the pixel
// centre is 5.5 px from the line, inside all four half widths (20, 16, 13, 8): 5, then about 15,
// 29 and 52. At y 60 the narrowest stroke no longer reaches, which leaves 29; at y 64 two strokes
// give 15, at y 68 one gives 5, and at y 72 none is left.
TEST(BaseLookAndFeelTest, GlowIsFourStrokesFadingOutwardsUnderAButtEndedLine)
{
    struct Probe
    {
        juce::uint32 colour;
        int x, y;
        int grey;
    };
    const Probe probes[] = {
        // White: strokes 40, 32, 26 and 16 px wide at alphas 5, 10, 15 and 26, each added on top.
        { 0xFFFFFFFF, 100, 49, 255 },
        { 0xFFFFFFFF, 100, 55, 52 },
        { 0xFFFFFFFF, 100, 60, 29 },
        { 0xFFFFFFFF, 100, 64, 15 },
        { 0xFFFFFFFF, 100, 68, 5 },
        { 0xFFFFFFFF, 100, 72, 0 },
        // The glow's ends are round, the line's are cut off square.
        { 0xFFFFFFFF, 152, 50, 52 },
        { 0xFFFFFFFF, 160, 50, 29 },
        // Half-transparent: alphas 3, 5, 8 and 13.
        { 0x80FFFFFF, 100, 68, 3 },
        { 0x80FFFFFF, 100, 55, 28 },
    };
    // Green stands for the grey level, since the line is white and the ground black. The tolerance
    // of 4 allows for rounding in the blends yet still tells one stroke (5) from none (0).
    for (const Probe& p : probes)
        EXPECT_NEAR(GlowingLine(juce::Colour(p.colour)).getPixelAt(p.x, p.y).getGreen(), p.grey, 4)
            << std::hex << p.colour << std::dec << " at " << p.x << "," << p.y;
}

} // namespace
