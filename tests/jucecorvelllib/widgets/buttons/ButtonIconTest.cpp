/*
 * Checks how an older-style Button reads, lays out and paints its icon and its switch handle.
 * Attribute text goes through the static readers of Button into settings structs, which are
 * applied to a button; after sizing, the tests read the bounds back as fractions of the button or
 * take a snapshot and look for pixels of a known colour. The fixture provides a glyph of known
 * width once for the suite, and the layout numbers depend on it. Load keeps the order of icon
 * settings, size and final update, while one test leaves the size until last on purpose.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"

#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
namespace fs = std::filesystem;

// Positions are kept as fractions of the button and multiplied back to pixels here, so they can be
// off by float rounding.
constexpr float kTolerance = 1e-3f;
const fs::path kStandInFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/** The icon font file is not shipped: DejaVu Sans stands in under its file name, in the
    "fonts/" folder of a resources folder of our own. The glyph "M" is sized 19.9 pixels wide,
    so the layout rounds it up to a 20-pixel glyph. */
class ButtonIconTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A missing font cannot fail the suite at this point: the setup just leaves, and SetUp
        // then skips each test before its body runs.
        if (!fs::exists(kStandInFont))
            return;
        const fs::path root = MakeTempFolder("iconfont");
        fs::create_directories(root / "fonts");
        // Overwriting lets the copy succeed even if a file of that name is already in the folder.
        fs::copy_file(kStandInFont, root / "fonts" / "fontawesome-webfont.ttf", fs::copy_options::overwrite_existing);
        auto* resources = Corvell::Resources::GetInstance();
        // The resources object is shared, so the folder in force is remembered before the
        // temporary one is added and put back once the font has been fetched. The fetch has to
        // happen between the two, while the copied file can be found.
        const std::string saved = resources->GetResourcesFolder();
        resources->AddNewResourcesPath(root.string() + "/");
        const juce::Font font = AFont::GetInstance()->GetFont("fontawesome-webfont.ttf");
        resources->SetResourcesFolder(saved);
        // Text width grows in proportion to font height, so one measurement at height 100 gives
        // the size wanted. If "M" measured 80 there, the size would be 19.9 * 100 / 80 = 24.875.
        // Aiming at 19.9 and not at 20 keeps a small rounding error from pushing the rounded-up
        // width to 21.
        sGlyphFontSize = 19.9f * 100.0f / font.withHeight(100.0f).getStringWidthFloat("M");
    }

    void SetUp() override
    {
        if (!fs::exists(kStandInFont))
            GTEST_SKIP() << "fonts-dejavu-core is not installed";
    }

    // Wraps the attributes in a button element and runs the static icon reader on it, with no
    // button involved. Errors thrown by the reader pass through, which the refusal test relies on.
    static IconAttributes Read(const std::string& attributes)
    {
        const auto document = ParseXml("<button " + attributes + "/>");
        return Button::GetIconAttribute(*document->mRoot, Shared());
    }

    // The reader fills in a struct that starts with its defaults, so a setting it chooses not to
    // read shows up as an untouched default.
    static SwitchAttributes ReadSwitch(const std::string& attributes)
    {
        const auto document = ParseXml("<button " + attributes + "/>");
        SwitchAttributes settings;
        Button::GetSwitchAttribute(*document->mRoot, Shared(), settings);
        return settings;
    }

    /** A button loaded as the builder loads it: icon settings first, then the size, then the
        relative form. The icon is the 20-pixel glyph "M" unless `attributes` says otherwise. */
    std::unique_ptr<Button> Load(const std::string& attributes, const std::string& text, int width, int height,
                                 float fontSize = sGlyphFontSize)
    {
        auto button = std::make_unique<Button>("b", true);
        button->SetButtonText(text);
        button->ApplyIconAttributes(
            Read("icon-text=\"M\" icon-fontsize=\"" + std::to_string(fontSize) + "\" " + attributes));
        // The size comes before the final update because the pixel settings are turned into
        // fractions of it; 20 pixels on a width of 100 become 0.2.
        button->setSize(width, height);
        button->UpdateAfterChildrenLoading();
        return button;
    }

    static SShared& Shared()
    {
        static SShared shared;
        return shared;
    }

    // Font height at which "M" is 19.9 pixels wide, set once by SetUpTestSuite. The starting value
    // of 20 only remains when the font is absent, and then the tests are skipped.
    static inline float sGlyphFontSize = 20.0f;
};

struct LayoutCase
{
    const char* name;
    const char* attributes;
    const char* text;
    int width;
    // Icon rectangle and text rectangle in pixels of a 30-pixel-high button.
    juce::Rectangle<float> icon;
    // The width may be negative. In a 30-pixel button the text would start at 33, and the layout
    // then reports 30 - 33 = -3 instead of cutting it to zero.
    juce::Rectangle<float> textArea;
};

TEST_F(ButtonIconTest, LaysOutIconAndTextInEachArrangement)
{
    // The usual margin is 8 pixels and the icon rectangle includes the one before the glyph: 8 +
    // 20 = 28, the text starts at 28 + 8 = 36 and 64 pixels are left. With the text first, the
    // icon starts at 100 - 8 - 20 = 72 and the text ends 8 before it. In the 30-pixel button the
    // glyph is centred at (30 - 20) / 2 = 5 and ends at 25. An explicit x alone lets the icon run
    // to the right edge and leaves the text the whole button.
    const std::vector<LayoutCase> cases = {
        {"icon first", "", "Play", 100, {0, 0, 28, 30}, {36, 0, 64, 30}},
        {"text before icon", "text-before-icon=\"1\"", "Play", 100, {72, 0, 20, 30}, {0, 0, 64, 30}},
        {"text margin after", "text-margin-after=\"6\"", "Play", 100, {0, 0, 28, 30}, {36, 0, 58, 30}},
        {"common margin ignores the text margin", "icon-margin=\"4\" text-margin-after=\"6\"", "Play", 100,
         {0, 0, 24, 30}, {28, 0, 72, 30}},
        {"too narrow for the margin: centred", "", "Play", 30, {0, 0, 25, 30}, {33, 0, -3, 30}},
        {"no text: centred", "", "", 100, {40, 0, 20, 30}, {0, 0, 100, 30}},
        {"no text, margin before", "icon-margin-before=\"10\"", "", 100, {10, 0, 20, 30}, {0, 0, 100, 30}},
        {"vertical", "vertical-icon=\"1\"", "Play", 100, {40, 3, 20, 15}, {0, 13.5f, 100, 15}},
        {"vertical, text first", "vertical-icon=\"1\" text-before-icon=\"1\"", "Play", 100, {40, 13.5f, 20, 15},
         {0, 3, 100, 15}},
        {"explicit x only", "icon-x=\"10\"", "Play", 100, {10, 0, 90, 30}, {0, 0, 100, 30}},
        {"explicit rectangle", "icon-x=\"10\" icon-y=\"6\" icon-w=\"20\" icon-h=\"12\"", "Play", 100,
         {10, 6, 20, 12}, {0, 0, 100, 30}},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        const auto button = Load(row.attributes, row.text, row.width, 30);
        const IconAttributes& icon = button->GetIconAttributes();
        const float w = static_cast<float>(row.width);
        EXPECT_NEAR(icon.mX * w, row.icon.getX(), kTolerance);
        EXPECT_NEAR(icon.mY * 30.0f, row.icon.getY(), kTolerance);
        EXPECT_NEAR(icon.mWidth * w, row.icon.getWidth(), kTolerance);
        EXPECT_NEAR(icon.mHeight * 30.0f, row.icon.getHeight(), kTolerance);
        const juce::Rectangle<float> text = button->GetTextPart().GetBounds();
        EXPECT_NEAR(text.getX(), row.textArea.getX(), kTolerance);
        EXPECT_NEAR(text.getY(), row.textArea.getY(), kTolerance);
        EXPECT_NEAR(text.getWidth(), row.textArea.getWidth(), kTolerance);
        EXPECT_NEAR(text.getHeight(), row.textArea.getHeight(), kTolerance);
        // The hover look has a text part of its own, which must be moved together with the normal
        // one or the text would jump under the mouse.
        EXPECT_EQ(button->GetHoverDrawable().GetTextPart().GetBounds(), text);
    }
}

TEST_F(ButtonIconTest, IconFollowsTheWidthWithinItsFontLimits)
{
    const auto button = Load("", "Play", 100, 30);
    EXPECT_NEAR(button->GetIconAttributes().mFont.getHeight(), sGlyphFontSize, kTolerance);
    button->setSize(200, 30);
    // The font is kept as a fraction of the width, so doubling the width doubles it although the
    // height stays at 30. The margins stay at 8 pixels: 8 + 40 + 8 = 56 for the start of the text.
    EXPECT_NEAR(button->GetIconAttributes().mFont.getHeight(), 2.0f * sGlyphFontSize, kTolerance);
    EXPECT_NEAR(button->GetTextPart().GetBounds().getX(), 56.0f, kTolerance);

    // Both ends of the font range are reached through the width. A size of 5 at width 100 would be
    // 0.05 at width 1 and is raised to 0.1; a size of 200 would be 12000 at width 6000 and is held
    // at 10000.
    const auto tiny = Load("", "", 100, 30, 5.0f);
    tiny->setSize(1, 30);
    EXPECT_FLOAT_EQ(tiny->GetIconAttributes().mFont.getHeight(), 0.1f);
    const auto huge = Load("", "", 100, 30, 200.0f);
    huge->setSize(6000, 30);
    EXPECT_FLOAT_EQ(huge->GetIconAttributes().mFont.getHeight(), 10000.0f);
}

// Flex and percentage layouts load their children at size 0; the pixels wait for a size.
TEST_F(ButtonIconTest, ButtonLoadedWithoutSizeTakesItsIconSizesOnceItHasOne)
{
    auto button = std::make_unique<Button>("b", true);
    button->SetButtonText("Play");
    button->ApplyIconAttributes(Read("icon-text=\"M\" icon-fontsize=\"20\" icon-x=\"10\" icon-y=\"6\""));
    button->UpdateAfterChildrenLoading();
    button->setSize(100, 30);
    const IconAttributes& icon = button->GetIconAttributes();
    // The first real size turns the waiting pixels into fractions: 20 / 100 for the font, 10 / 100
    // for x and 6 / 30 for y. Width and height were not given, so they take the rest, 0.9 and 0.8.
    EXPECT_FLOAT_EQ(icon.mFontSize, 0.2f);
    EXPECT_FLOAT_EQ(icon.mFont.getHeight(), 20.0f);
    EXPECT_FLOAT_EQ(icon.mX, 0.1f);
    EXPECT_FLOAT_EQ(icon.mWidth, 0.9f);
    EXPECT_FLOAT_EQ(icon.mY, 0.2f);
    EXPECT_FLOAT_EQ(icon.mHeight, 0.8f);
    // By now the values are fractions, so this second size scales them and does not convert the
    // pixels again: 0.2 * 200 = 40.
    button->setSize(200, 60);
    EXPECT_FLOAT_EQ(button->GetIconAttributes().mFont.getHeight(), 40.0f);
}

TEST_F(ButtonIconTest, ReaderTakesDefaultsMarginsAndRotation)
{
    const IconAttributes defaults = Read("");
    EXPECT_TRUE(defaults.mIsIcon);
    EXPECT_EQ(defaults.mFontName, "fontawesome-webfont.ttf");
    EXPECT_EQ(defaults.mFontSize, 0.0f);
    EXPECT_TRUE(defaults.mAutomaticLayout);
    EXPECT_TRUE(defaults.mMarginsRelative);
    // A margin of -1 means that none was given, which keeps it apart from a real margin of 0.
    EXPECT_EQ(defaults.mMarginBefore, -1.0f);

    const IconAttributes margins = Read("icon-font=\"Other.ttf\" icon-margin-after=\"3\" text-margin-after=\"5\"");
    EXPECT_EQ(margins.mFontName, "Other.ttf");
    // One margin given in pixels is enough to turn the relative margins off, while the side that
    // was not given stays at -1.
    EXPECT_FALSE(margins.mMarginsRelative);
    EXPECT_EQ(margins.mMarginBefore, -1.0f);
    EXPECT_EQ(margins.mMarginAfter, 3.0f);
    EXPECT_EQ(margins.mTextMarginAfter, 5.0f);

    EXPECT_FLOAT_EQ(Read("icon-rotation=\"90\"").mRotation, 1.5707964f);
    // A full turn is kept as 2 pi and not folded back to 0, and negative angles keep their sign.
    // 360 is still accepted; the refusal test shows that 361 is not.
    EXPECT_FLOAT_EQ(Read("icon-rotation=\"360\"").mRotation, 6.2831855f);
    EXPECT_LT(Read("icon-rotation=\"-30\"").mRotation, 0.0f);
}

TEST_F(ButtonIconTest, ReadersRefuseIncompatibleOrBadValues)
{
    // The whole message is compared, so rewording an error in the readers means changing it here
    // as well.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"icon-x=\"1\" vertical-icon=\"1\"",
         "button: icon-[x/y/w/h] incompatible with icon-margin, vertical-icon and text-before-icon."},
        {"icon-h=\"4\" icon-margin-before=\"1\"",
         "button: icon-[x/y/w/h] incompatible with icon-margin, vertical-icon and text-before-icon."},
        {"icon-margin=\"2\" icon-margin-after=\"3\"",
         "button: Can't set icon-margin if icon-margin-before or icon-margin-after is set."},
        {"icon-rotation=\"361\"", "attribute icon-rotation too big: 361.000000 (max 360.000000)"},
    };
    for (const auto& [attributes, message] : cases)
        EXPECT_EQ(ThrownText([&] { Read(attributes); }), message) << attributes;

    EXPECT_EQ(ThrownText([] { ReadSwitch("switch=\"1\" switch-position=\"x\""); }),
              "Unknown Corner flag 'x' for drawable button: \"x\".");
    EXPECT_EQ(ThrownText([] { ReadSwitch("switch=\"1\" switch-position-active=\"tlb\""); }),
              "Bad corner flag for drawable button: \"tlb\".");
}

TEST_F(ButtonIconTest, SwitchReaderReadsDependentSettingsOnlyWhenTheyApply)
{
    EXPECT_FALSE(ReadSwitch("switch-w=\"20\"").mEnabled);
    // Without switch="1" the other switch settings are not even read, so the width stays 0
    // although 20 was given.
    EXPECT_EQ(ReadSwitch("switch=\"0\" switch-w=\"20\"").mWidth, 0.0f);

    // The shadow colour and offset count only when a shadow radius is given, and the border colour
    // only with a border thickness. Both are missing here, so the given colours must be ignored.
    const SwitchAttributes unread = ReadSwitch(
        "switch=\"1\" switch-shadow-color=\"ffff0000\" switch-shadow-x=\"3\" switch-border-color=\"ff00ff00\"");
    EXPECT_EQ(unread.mShadowColour.getARGB(), 0x80000000u);
    EXPECT_EQ(unread.mShadowX, 0.0f);
    EXPECT_EQ(unread.mBorderColour.getARGB(), Button::kUnsetColour);

    const SwitchAttributes read = ReadSwitch(
        "switch=\"1\" switch-w=\"20\" switch-h=\"10\" switch-color=\"ff112233\" switch-inactive-color=\"ff445566\""
        " switch-position=\"t\" switch-position-active=\"b\" switch-shadow-radius=\"4\""
        " switch-shadow-color=\"ffff0000\" switch-shadow-y=\"2\" switch-border-thickness=\"1\""
        " switch-border-color=\"ff00ff00\"");
    EXPECT_TRUE(read.mEnabled);
    EXPECT_EQ(read.mHeight, 10.0f);
    EXPECT_EQ(read.mColour.getARGB(), 0xFF112233u);
    EXPECT_TRUE(read.mHasInactiveColour);
    EXPECT_EQ(read.mInactiveColour.getARGB(), 0xFF445566u);
    EXPECT_EQ(read.mPosition, 1);
    EXPECT_EQ(read.mActivePosition, 2);
    EXPECT_EQ(read.mShadowColour.getARGB(), 0xFFFF0000u);
    EXPECT_EQ(read.mShadowY, 2.0f);
    EXPECT_EQ(read.mBorderColour.getARGB(), 0xFF00FF00u);
}

/** The bounding box of the pixels of `colour` in `image`; empty when none. */
juce::Rectangle<int> AreaOf(const juce::Image& image, juce::Colour colour)
{
    // Only exact matches count. Edge pixels blended with the background are left out, so the box
    // can be slightly smaller than the shape that was drawn.
    juce::Rectangle<int> area;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y) == colour)
                area = area.isEmpty() ? juce::Rectangle<int>(x, y, 1, 1)
                                      : area.getUnion(juce::Rectangle<int>(x, y, 1, 1));
    return area;
}

struct SwitchCase
{
    const char* attributes;
    bool on;
    juce::Rectangle<int> handle;
};

TEST_F(ButtonIconTest, SwitchHandleSitsAtTheSideOfItsState)
{
    const juce::Colour red(0xFFFF0000);
    // On a button of 60 by 30 the 20-pixel handle has a gap of (30 - 20) / 2 = 5, so it rests at x
    // = 5 when off and at 60 - 5 - 20 = 35 when on. "tl" drops the gap and sits in the corner,
    // while "b" alone keeps the handle on the left even when on.
    const std::vector<SwitchCase> cases = {
        {"", false, {5, 5, 20, 20}},
        {"", true, {35, 5, 20, 20}},
        {"switch-position=\"tl\"", false, {0, 0, 20, 20}},
        {"switch-position-active=\"b\"", true, {5, 5, 20, 20}},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(std::string(row.attributes) + (row.on ? " on" : " off"));
        Button button("b", true);
        button.setSize(60, 30);
        button.SetSwitchAttributes(
            ReadSwitch(std::string("switch=\"1\" switch-w=\"20\" switch-h=\"20\" switch-color=\"ffff0000\" ")
                       + row.attributes));
        button.SetToggleState(row.on);
        // Scale 1 makes one image pixel equal one unit of the button, so the box can be compared
        // with the table directly.
        const juce::Image picture = button.createComponentSnapshot(button.getLocalBounds(), false, 1.0f);
        EXPECT_EQ(AreaOf(picture, red), row.handle);
    }
}

TEST_F(ButtonIconTest, SwitchHandleDrawsItsInactiveColourShadowAndBorder)
{
    Button button("b", true);
    button.setSize(60, 30);
    button.SetSwitchAttributes(ReadSwitch(
        "switch=\"1\" switch-w=\"20\" switch-h=\"20\" switch-color=\"ffff0000\" switch-inactive-color=\"ff0000ff\""
        " switch-shadow-radius=\"3\" switch-shadow-x=\"4\" switch-shadow-y=\"4\" switch-shadow-color=\"ff000000\""
        " switch-border-thickness=\"2\" switch-border-color=\"ff00ff00\""));
    // The handle covers 5 to 25 on both axes, so (15, 15) is its middle and (5, 15) lies in the
    // 2-pixel border. Its shadow is moved by 4 to about 9 to 29 and blurred by 3, which reaches
    // (27, 27) but not (2, 2).
    juce::Image off = button.createComponentSnapshot(button.getLocalBounds(), false, 1.0f);
    EXPECT_EQ(off.getPixelAt(15, 15), juce::Colour(0xFF0000FF));
    EXPECT_EQ(off.getPixelAt(5, 15), juce::Colour(0xFF00FF00)) << "border on the handle's edge";
    EXPECT_GT(off.getPixelAt(27, 27).getAlpha(), 0) << "shadow below right of the handle";
    EXPECT_EQ(off.getPixelAt(2, 2).getAlpha(), 0) << "nothing above left of it";
    button.SetToggleState(true);
    const juce::Image on = button.createComponentSnapshot(button.getLocalBounds(), false, 1.0f);
    // The handle has moved to 35 to 55, with its middle at 45. The inactive colour applies only
    // while off, so the normal red must be back.
    EXPECT_EQ(on.getPixelAt(45, 15), juce::Colour(0xFFFF0000));
}

TEST_F(ButtonIconTest, IconPaintsInTheTextColourAtItsLayoutPlace)
{
    const auto button = Load("", "", 100, 30);
    button->GetTextPart().SetColour(juce::Colour(0xFFFFFF00));
    // The qualified name calls the ADrawable version of the setter, whatever Button itself
    // declares under that name. The opaque black gives the yellow glyph a known ground.
    button->ADrawable::SetBackgroundColour(juce::Colour(0xFF000000));
    const juce::Image picture = button->createComponentSnapshot(button->getLocalBounds(), false, 1.0f);
    const juce::Rectangle<int> glyph = AreaOf(picture, juce::Colour(0xFFFFFF00));
    ASSERT_FALSE(glyph.isEmpty());
    // A 20-pixel glyph centred in 100 pixels lies between 40 and 60.
    EXPECT_GE(glyph.getX(), 40);
    EXPECT_LE(glyph.getRight(), 60);

    button->setEnabled(false);
    const juce::Image disabled = button->createComponentSnapshot(button->getLocalBounds(), false, 1.0f);
    EXPECT_TRUE(AreaOf(disabled, juce::Colour(0xFFFFFF00)).isEmpty()) << "the disabled colour lies over it";
}

TEST_F(ButtonIconTest, IconTurnsGlowsAndTakesTheHoverColour)
{
    const juce::Colour yellow(0xFFFFFF00);
    // Makes a new button for each picture, so a glow or hover colour set for one cannot reach the
    // next. The prepare step runs after loading and after the yellow is set, just before the
    // snapshot, so its changes have the last word.
    auto paint = [&](const std::string& attributes, const std::function<void(Button&)>& prepare) {
        auto button = std::make_unique<Button>("b", true);
        button->ApplyIconAttributes(Read("icon-text=\"-\" icon-fontsize=\"40\" icon-x=\"0\" icon-y=\"0\" "
                                         "icon-w=\"60\" icon-h=\"60\" " + attributes));
        button->setSize(60, 60);
        button->UpdateAfterChildrenLoading();
        button->GetTextPart().SetColour(yellow);
        prepare(*button);
        return button->createComponentSnapshot(button->getLocalBounds(), false, 1.0f);
    };
    auto nothing = [](Button&) {};

    const juce::Image plain = paint("", nothing);
    const juce::Rectangle<int> flat = AreaOf(plain, yellow);
    ASSERT_FALSE(flat.isEmpty());
    EXPECT_GT(flat.getWidth(), flat.getHeight()) << "a dash lies flat";
    const juce::Rectangle<int> turned = AreaOf(paint("icon-rotation=\"90\"", nothing), yellow);
    EXPECT_GT(turned.getHeight(), turned.getWidth()) << "a quarter turn stands it up";
    // The dash turns about the middle of its 60-pixel area, so it must still be centred near 30;
    // turning about a corner would carry it away.
    EXPECT_NEAR(turned.getCentreX(), 30, 4);

    const juce::Image glowing = paint("", [](Button& b) { b.GetTextPart().SetGlow(true); });
    EXPECT_FALSE(AreaOf(glowing, yellow).isEmpty());
    // On the icon button's black background, a few pixels above the dash.
    const juce::Point<int> above(flat.getCentreX(), flat.getY() - 6);
    // Red is the channel to watch: black has 0 and yellow has 255. The point is black in the plain
    // picture, so a value between the two after adding the glow can only come from the halo.
    EXPECT_EQ(plain.getPixelAt(above.x, above.y).getRed(), 0);
    const juce::Colour halo = glowing.getPixelAt(above.x, above.y);
    EXPECT_GT(halo.getRed(), 0) << "the glow reaches past the glyph";
    EXPECT_LT(halo.getRed(), 255);

    const juce::Image hovered = paint("", [](Button& b) {
        b.SetHoverTextColour(juce::Colour(0xFF00FFFF));
        b.mSimulatedHover = true;
    });
    // No yellow may be left: the hover colour replaces the text colour of the icon and is not
    // drawn beside it.
    EXPECT_TRUE(AreaOf(hovered, yellow).isEmpty());
    EXPECT_FALSE(AreaOf(hovered, juce::Colour(0xFF00FFFF)).isEmpty());
}

TEST_F(ButtonIconTest, IconButtonLookAndFontNameChange)
{
    Button button("b", true);
    // Applying icon settings also gives the button its icon look, even before it has a size or has
    // been through the final update.
    button.ApplyIconAttributes(Read("icon-text=\"M\""));
    EXPECT_EQ(button.GetRoundedCorners(), ADrawable::kAllSides);
    EXPECT_EQ(button.GetBackground().GetColour().getARGB(), 0xFF000000u);
    EXPECT_EQ(button.mDisabledColour.getARGB(), 0x80FFFFFFu);
    EXPECT_EQ(button.GetHoverBackgroundColour().getARGB(), 0x44FFFFFFu);

    button.SetFontName("NoSuchIcons.ttf");
    // The new name is stored although its font cannot be loaded, so the name and the font in the
    // settings may disagree from here on.
    EXPECT_EQ(button.GetIconAttributes().mFontName, "NoSuchIcons.ttf");
    EXPECT_EQ(AFont::GetInstance()->GetFontName(button.GetIconAttributes().mFont), "fontawesome-webfont.ttf")
        << "a font that cannot load leaves the one that was there";
}

TEST_F(ButtonIconTest, BuilderLoadsTheIconButtonTagWithItsLayout)
{
    // Declared before the view, so it is destroyed after it and JUCE is still running while the
    // components are taken down.
    juce::ScopedJuceInitialiser_GUI juceGui;
    ViewFixture view;
    // The size goes into the XML as text with six decimals, far finer than the tolerance of the
    // checks.
    const std::string fontSize = std::to_string(sGlyphFontSize);
    const auto built = view.Build(R"(<rootnode><components>
        <icon-button title="sized" x="0" y="0" w="100" h="30" text="Play" icon-text="M" icon-fontsize=")"
                                  + fontSize + R"("/>
        <button title="plain" x="0" y="40" w="100" h="30" is-icon="1" icon-text="M" icon-x="10"/>
        </components></rootnode>)");
    ASSERT_FALSE(built.Failed()) << built.mError;

    auto* sized = dynamic_cast<Button*>(view.mBuilder->FindComponent("sized"));
    ASSERT_NE(sized, nullptr);
    EXPECT_NEAR(sized->GetIconAttributes().mWidth * 100.0f, 28.0f, kTolerance) << "glyph from 8 to 28";
    EXPECT_NEAR(sized->GetTextPart().GetBounds().getX(), 36.0f, kTolerance);

    // A plain button element with is-icon="1" must get the same treatment as the icon-button
    // element. Its x of 10 becomes 10 / 100 and the width takes the other 0.9.
    auto* plain = dynamic_cast<Button*>(view.mBuilder->FindComponent("plain"));
    ASSERT_NE(plain, nullptr);
    EXPECT_FLOAT_EQ(plain->GetIconAttributes().mX, 0.1f);
    EXPECT_FLOAT_EQ(plain->GetIconAttributes().mWidth, 0.9f);
}

} // namespace
