/*
 * Tests the fader part of a slider and its random variant, from reading the XML through mouse
 * handling and hit testing to the drawn pixels. Most tests run a table of attribute strings: each
 * row is put into a slider element, the slider is built on the shared bench, and one result is
 * compared. The geometry is the same nearly throughout: a 40 x 200 slider whose 10 px cursor
 * covers y 95 to 105 at the value 0.5. Parameter values live in the bench's model and outlast a
 * slider, so tests that change them set them again first. The last part derives its fixture from
 * the fader's.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/FeatureTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/Preset/BasicParametersDescriptors.h"
#include "jucecorvelllib/src/graphics/ALookAndFeel.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithFader.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithFaderRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using JCL::WithFader;
using JCL::WithFaderRandom;
using namespace KeystrandTest;

// Opaque colours as getARGB returns them, so that pixels can be compared exactly. The tables use 0
// for a pixel on which nothing was drawn.
constexpr juce::uint32 kRed = 0xFFFF0000;
constexpr juce::uint32 kBlue = 0xFF0000FF;
constexpr juce::uint32 kGreen = 0xFF00FF00;

// Writes the images that the attributes name. The cursor and its hover image have the same size
// and differ in colour, so a pixel tells which one was drawn; the wide one is 30 instead of 20
// across to provoke a size mismatch, and the corrupt one exists but cannot be decoded.
class FaderFeatureTest : public FeatureFixture
{
protected:
    FaderFeatureTest()
    {
        WriteImage("cursor.png", juce::Colour(kBlue), 20, 60);
        WriteImage("cursor_hover.png", juce::Colour(kGreen), 20, 60);
        WriteImage("wide.png", juce::Colour(kGreen), 30, 60);
        WriteFile(mFolder / "corrupt.png", "not an image");
    }

    // The fader is one part of the composed slider, so this casts across from the slider's
    // interface. A slider built without that part makes the cast throw and the test fail.
    static WithFader& Fader(ISlider& slider) { return dynamic_cast<WithFader&>(slider); }
};

TEST_F(FaderFeatureTest, ConfigurationErrorsHaveTheirTexts)
{
    struct Row
    {
        const char* attributes;
        const char* text;
    };
    // A size of 0 counts as no size. Shape names are case-sensitive: "Circle" is refused here
    // while "circle" is accepted. The corrupt file passes the check for existence and fails only
    // when its size is needed, which gives it a text different from that of a missing file.
    const Row rows[] = {
        {"", "Fader s needs a fader-image or a fader-size"},
        {R"(fader-size="0")", "Fader s needs a fader-image or a fader-size"},
        {R"(fader-size="10" fader-shape="Circle")", "s: Fader shape Circle doesn't exist."},
        {R"(fader-image="missing.png")", "Fader image missing.png doesn't exist."},
        {R"(fader-size="10" fader-image-hover="cursor_hover.png")",
         "Fader s needs a fader-image to have a fader-image-hover"},
        {R"(fader-size="10" fader-image-disabled="cursor_hover.png")",
         "Fader s needs a fader-image to have a fader-image-disabled"},
        {R"(fader-image="cursor.png" fader-image-hover="missing.png")", "Fader hover image missing.png doesn't exists."},
        {R"(fader-image="cursor.png" fader-image-disabled="missing.png")",
         "Fader disabled image missing.png doesn't exist."},
        {R"(fader-image="cursor.png" fader-image-hover="wide.png")",
         "The sizes of images fader-image and fader-image-hover do not match"},
        {R"(fader-image="cursor.png" fader-image-disabled="wide.png")",
         "The sizes of images fader-image and fader-image-disabled do not match"},
        {R"(fader-image="corrupt.png")", "Can't get size of image: corrupt.png"},
        {R"(fader-size="10" fader-with-text="1" fader-with-static-text="1")",
         "s: cannot have both fader-with-text and fader-with-static-text."},
    };
    for (const Row& row : rows)
    {
        const std::string xml = std::string(R"(<slider type="fader" param="1" )") + row.attributes + "/>";
        EXPECT_EQ(ThrownText([&] { Create(xml); }), row.text) << row.attributes;
    }
    // The two text flags are compared once every attribute up to the padding is read.
    const std::string later = ThrownText([&] {
        // This XML has two errors, the clashing flags and the unreadable hit test value. The
        // message shows which of them is met first.
        Create(R"(<slider type="fader" param="1" fader-size="10" fader-with-text="1" fader-with-static-text="1"
            enable-hit-test="maybe"/>)");
    });
    EXPECT_NE(later.find("enable-hit-test"), std::string::npos) << later;
}

TEST_F(FaderFeatureTest, ReadsItsAttributes)
{
    struct Row
    {
        const char* attributes;
        float size;
        bool glow;
        float glowSize;
    };
    // A glow size switches the glow on by itself, an explicit fader-glow of 0 overrules that, and
    // fader-glow of 1 without a size uses 17. The 20 x 60 image gives a cursor length of 60 on a
    // vertical fader and 20 on a horizontal one.
    const Row rows[] = {
        // The cursor takes the image's length along the travel axis.
        {R"(fader-image="cursor.png")", 60.0f, false, 17.0f},
        {R"(fader-image="cursor.png" horizontal="1")", 20.0f, false, 17.0f},
        // With a size of its own the images' sizes are not compared.
        {R"(fader-size="12" fader-image="cursor.png" fader-image-hover="wide.png")", 12.0f, false, 17.0f},
        {R"(fader-size="10" fader-glow-size="5")", 10.0f, true, 5.0f},
        {R"(fader-size="10" fader-glow-size="5" fader-glow="0")", 10.0f, false, 5.0f},
        {R"(fader-size="10" fader-glow="1")", 10.0f, true, 17.0f},
    };
    for (const Row& row : rows)
    {
        const auto slider = Create(std::string(R"(<slider type="fader" param="1" )") + row.attributes + "/>");
        const WithFader& fader = Fader(*slider);
        EXPECT_FLOAT_EQ(fader.mFaderSize, row.size) << row.attributes;
        EXPECT_EQ(fader.mGlow, row.glow) << row.attributes;
        EXPECT_FLOAT_EQ(fader.mGlowSize, row.glowSize) << row.attributes;
    }

    const auto plain = Create(R"(<slider type="fader" param="1" fader-size="10" fader-color="#FFFF0000"
        fader-padding-width="-3" fader-padding-height="4" fader-shape="moustache-box"/>)");
    const WithFader& fader = Fader(*plain);
    EXPECT_EQ(fader.mFaderHoverColour.getARGB(), kRed) << "the hover colour follows the fader colour";
    // A negative padding is raised to 0: -3 would otherwise push the cursor's sides outside the
    // slider.
    EXPECT_EQ(fader.mPaddingWidth, 0);
    EXPECT_EQ(fader.mPaddingHeight, 4);
    EXPECT_EQ(fader.mFaderShape, WithFader::kMoustacheBox);
    EXPECT_TRUE(fader.mArrowNextIcon.empty()) << "glyphs are read only with the arrows on";
    EXPECT_FLOAT_EQ(fader.mArrowsSize, 15.0f);
}

// The placement is where the mouse pointer reappears after a drag. Without an attribute the fader
// picks the value, or the middle when an automatic reset is set. Forcing takes effect only
// together with an explicit drag-release-pos, which is why the last row expects false.
TEST_F(FaderFeatureTest, SetsTheReleasePlacementUnlessTheXmlDoes)
{
    struct Row
    {
        const char* attributes;
        std::int32_t placement;
        bool forced;
    };
    const Row rows[] = {
        {"", JCL::ISliderAttribute::kReleaseAtValue, false},
        {R"(automatic-reset-ms="100")", JCL::ISliderAttribute::kReleaseAtMiddle, false},
        {R"(drag-release-pos="click" fader-force-drag-release-pos="1")", JCL::ISliderAttribute::kReleaseAtClick, true},
        {R"(fader-force-drag-release-pos="1")", JCL::ISliderAttribute::kReleaseAtValue, false},
    };
    for (const Row& row : rows)
    {
        const auto slider =
            Create(std::string(R"(<slider type="fader" param="1" fader-size="10" )") + row.attributes + "/>");
        EXPECT_EQ(slider->mDragReleasePos, row.placement) << row.attributes;
        EXPECT_EQ(Fader(*slider).mForceDragReleasePos, row.forced) << row.attributes;
    }

    // A forced placement holds from the press to the release.
    const auto forced = Create(R"(<slider type="fader" param="1" fader-size="10" drag-release-pos="click"
        fader-force-drag-release-pos="1" jump-to-mouse="0"/>)");
    // The XML asks for the click position. The press replaces it with the value position for the
    // length of the gesture, and the release puts the click position back, so a press has to be
    // followed by its release.
    forced->mouseDown(At(*forced, 20, 100, LeftButton()));
    EXPECT_EQ(forced->mDragReleasePos, JCL::ISliderAttribute::kReleaseAtValue);
    forced->mouseUp(At(*forced, 20, 100));
    EXPECT_EQ(forced->mDragReleasePos, JCL::ISliderAttribute::kReleaseAtClick);
}

TEST_F(FaderFeatureTest, DescribesItsAttributesAndTheRandomFaderNone)
{
    const auto slider = Create(R"(<slider type="fader" param="1" fader-size="10" fader-image="cursor.png"/>)");
    const auto& table = slider->GetAttributesTable();
    EXPECT_EQ(table.GetEntry("fader-image").getter(*slider).ToString(), slider->GetNamedImagePath("fader-image"));
    // The table's default of -1 differs from the 15 that a slider reads when the attribute is not
    // given, so the table entry cannot be taken for the effective size.
    EXPECT_EQ(table.GetEntry("fader-arrows-size").defaultValue.ToFloat(), -1.0f);
    EXPECT_EQ(table.GetEntry("fader-glow-size").defaultValue.ToFloat(), 17.0f);
    EXPECT_EQ(table.FindEntry("fader-hover-color"), nullptr);
    // The tracking attribute has no entry here although it is read from the XML, as the tooltip
    // test shows.
    EXPECT_EQ(table.FindEntry("fader-tooltip-tracking"), nullptr);

    // Setters write the composed object's fader part.
    table.GetEntry("fader-size").setter(*slider, JCL::DeclarativeUI::AttributeValue(25.0f));
    EXPECT_FLOAT_EQ(Fader(*slider).mFaderSize, 25.0f);
    // The slot takes a double while the field is a float; the signature asked for has to match the
    // slot's own.
    auto setSize = GetSlotOf<void(double)>(*slider, "SetFaderSize");
    ASSERT_TRUE(setSize);
    setSize(30.0);
    EXPECT_FLOAT_EQ(Fader(*slider).mFaderSize, 30.0f);
    auto setColour = GetSlotOf<void(const std::string&)>(*slider, "SetFaderColor");
    ASSERT_TRUE(setColour) << "the feature's own colour slot keeps its name";
    const auto& shape = table.GetEntry("fader-shape");
    // The parser's second argument is the component's name, which turns up at the front of its
    // error text.
    EXPECT_EQ(shape.parser("circle", "s").ToInt(), WithFader::kCircle);
    EXPECT_EQ(ThrownText([&] { shape.parser("Circle", "s"); }), "s: Fader shape Circle doesn't exist.");

    const auto random = Create(R"(<slider type="randomfader" param="1" fader-size="10"/>)");
    for (const auto& [name, entry] : random->GetAttributesTable().GetEntries())
        EXPECT_EQ(name.rfind("fader-", 0), std::string::npos) << name;
    EXPECT_EQ(random->GetAttributesTable().FindEntry("jump-to-mouse"), nullptr);
}

// The slots run on one slider in table order, so the state left by each accepted row is what the
// following rows start from. A refused argument must add a line to the log, must not throw and
// must leave the old value in place.
TEST_F(FaderFeatureTest, ColourAndImageSlotsLogBadArgumentsInsteadOfThrowing)
{
    LogCapture log({"gui error"});
    const auto slider = Create(R"(<slider type="fader" param="1" fader-image="cursor.png" fader-color="#FF0000FF"/>)");
    struct Row
    {
        const char* slot;
        const char* argument;
        bool accepted;
    };
    // Colours are hexadecimal texts here, without the leading sign used in the XML. Nine digits
    // exceed 32 bits and the long row of nines exceeds 64, so both are refused instead of being
    // cut down to some other colour.
    const Row rows[] = {
        {"SetFaderColor", "80FF0000", true},
        {"SetFaderColor", "not a colour", false},
        {"SetFaderColor", "1FFFFFFFF", false},
        {"SetFaderColor", "99999999999999999999999", false},
        {"SetFaderHoverColor", "", false},
        {"SetFaderBorderColor", "FF00FF00", true},
        {"SetFaderHoverBorderColor", "zz", false},
        {"SetFaderImage", "missing.png", false},
        {"SetFaderImageHover", "missing.png", false},
        {"SetFaderImageDisabled", "wide.png", true},
        {"SetFaderImageHover", "cursor_hover.png", true},
    };
    for (const Row& row : rows)
    {
        auto slot = GetSlotOf<void(const std::string&)>(*slider, row.slot);
        ASSERT_TRUE(slot) << row.slot;
        const std::size_t before = log.Count("| gui ");
        EXPECT_NO_THROW(slot(row.argument)) << row.slot << " " << row.argument;
        // Accepted means that the number of logged lines has not changed across the call;
        // comparing counts keeps lines of earlier rows out of it.
        EXPECT_EQ(log.Count("| gui ") == before, row.accepted) << row.slot << " " << row.argument << log.AllLines();
    }
    // The first row set this colour and the three after it were refused, so it must still be there
    // at the end.
    EXPECT_EQ(Fader(*slider).mFaderColour.getARGB(), 0x80FF0000u) << "a bad text leaves the colour";
    EXPECT_EQ(Fader(*slider).mBorderColour.getARGB(), 0xFF00FF00u);
    EXPECT_TRUE(slider->GetNamedImage("fader-image-hover").isValid());
    // The wide image is 30 across against 20 for the cursor. The same pair in the XML makes the
    // creation throw.
    EXPECT_TRUE(slider->GetNamedImage("fader-image-disabled").isValid()) << "slots do not compare sizes";
    EXPECT_TRUE(log.Count("Slot SetFaderColor of component s failed") >= 1u) << log.AllLines();
}

TEST_F(FaderFeatureTest, AClickOutsideTheCursorJumpsThere)
{
    struct Row
    {
        const char* attributes;
        float y;
        float shown;
    };
    // At y 50 the jump goes to 1 - 50 / 200 = 0.75. The reversed fader expects the same number
    // because the shown value is compared, which follows the position on screen. At y 88 the plain
    // cursor is missed and the value becomes 1 - 88 / 200 = 0.56, while a widened hit box catches
    // the press and leaves 0.5.
    const Row rows[] = {
        {"", 50.0f, 0.75f},
        {R"(reverse="1")", 50.0f, 0.75f},
        // On the cursor (at 0.5 it covers 95 to 105, widened by the hit box) nothing jumps.
        {"", 100.0f, 0.5f},
        {R"(fader-hit-box-expand="20")", 88.0f, 0.5f},
        {"", 88.0f, 1.0f - 88.0f / 200.0f},
        {R"(jump-to-mouse="0")", 50.0f, 0.5f},
    };
    for (const Row& row : rows)
    {
        // A jump writes the parameter, so each row has to start from 0.5 again.
        mBench.mModel.mParameters[1].mValue = 0.5f;
        const auto slider =
            Create(std::string(R"(<slider type="fader" param="1" fader-size="10" )") + row.attributes + "/>");
        slider->mouseDown(At(*slider, 20, row.y, LeftButton()));
        EXPECT_NEAR(slider->GetShownValueOf(1), row.shown, 1e-5f) << row.attributes << " at " << row.y;
        slider->mouseUp(At(*slider, 20, row.y));
    }

    // A slider without a size has nowhere to jump to.
    mBench.mModel.mParameters[1].mValue = 0.5f;
    const auto empty = Create(R"(<slider type="fader" param="1" fader-size="10"/>)");
    // With a height of 0 there is no fraction to compute for the click, so the press must leave
    // the parameter as it was.
    empty->setBounds(0, 0, 0, 0);
    empty->mouseDown(At(*empty, 0, 0, LeftButton()));
    EXPECT_FLOAT_EQ(mBench.mModel.mParameters[1].mValue, 0.5f);
}

// The fader sets a sensitivity only for a plain left drag on a discrete parameter of a vertical
// slider: 0.5 / 200 = 0.0025. In the other cases it returns the marker value that leaves the
// choice to the slider, and the rows change one condition at a time to show that each of them is
// needed.
TEST_F(FaderFeatureTest, DiscreteVerticalFadersDragHalfTheHeightPerStep)
{
    // A list of items makes parameter 2 discrete; parameter 1 has none and stays continuous.
    mBench.mModel.mParameters[2].mItems = {"a", "b", "c", "d", "e"};
    struct Row
    {
        const char* attributes;
        int param;
        juce::ModifierKeys mods;
        float expected;
    };
    const float own = ISlider::kOwnSensitivity;
    const Row rows[] = {
        {"", 2, LeftButton(), 0.5f / 200.0f},
        {"", 2, LeftButton().withFlags(juce::ModifierKeys::ctrlModifier), own},
        {"", 2, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier), own},
        {"", 1, LeftButton(), own},
        {R"(horizontal="1")", 2, LeftButton(), own},
        {R"(follow-mouse="1")", 2, LeftButton(), own},
    };
    for (const Row& row : rows)
    {
        const auto slider = Create(std::string("<slider type=\"fader\" param=\"") + std::to_string(row.param)
                                   + R"(" fader-size="10" )" + row.attributes + "/>");
        EXPECT_FLOAT_EQ(Fader(*slider).GetDragSensitivity(At(*slider, 0, 0, row.mods), row.param), row.expected)
            << row.attributes << " param " << row.param;
    }
    const auto flat = Create(R"(<slider type="fader" param="2" fader-size="10"/>)");
    flat->setBounds(0, 0, 40, 0);
    // The height is the divisor, so a flat slider has to be caught before the division. The marker
    // is a fixed value, hence the exact comparison.
    EXPECT_EQ(Fader(*flat).GetDragSensitivity(At(*flat, 0, 0, LeftButton()), 2), own) << "no height, no opinion";
}

TEST_F(FaderFeatureTest, HitTestIsLimitedToAVisibleCursor)
{
    struct Row
    {
        const char* attributes;
        int y;
        bool hit;
    };
    // The cursor covers y 95 up to but not including 105, so 95 hits and 105 misses. A cursor with
    // neither colour nor image is invisible and cannot be hit at all. Without enable-hit-test the
    // whole slider reacts, as y 10 shows.
    const Row rows[] = {
        {R"(enable-hit-test="1")", 100, false},
        {R"(enable-hit-test="1" fader-color="#FFFF0000")", 100, true},
        {R"(enable-hit-test="1" fader-color="#FFFF0000")", 95, true},
        {R"(enable-hit-test="1" fader-color="#FFFF0000")", 105, false},
        {R"(enable-hit-test="1" fader-color="#FFFF0000")", 10, false},
        {R"(enable-hit-test="1" fader-image="cursor.png" fader-size="10")", 100, true},
        {R"(enable-hit-test="1" fader-color="#FFFF0000" fader-hit-box-expand="20")", 86, true},
        {R"(fader-color="#FFFF0000")", 10, true},
    };
    for (const Row& row : rows)
    {
        const auto slider =
            Create(std::string(R"(<slider type="fader" param="1" fader-size="10" )") + row.attributes + "/>");
        EXPECT_EQ(slider->hitTest(20, row.y), row.hit) << row.attributes << " at " << row.y;
    }
    // The cursor is hit where it is drawn, at the shown parameter, not at the current one.
    mBench.mModel.mParameters[1].mValue = 0.5f;
    mBench.mModel.mParameters[2].mValue = 1.0f;
    const auto second = Create(R"(<slider type="fader" param="1" fader-size="10" enable-hit-test="1"
        fader-color="#FFFF0000"><multiple_params param="1" title="a"/><multiple_params param="2" title="b"/></slider>)");
    // The argument is an index into the bound parameters, not an id: 1 selects parameter 2. Its
    // value of 1 puts the cursor at y 0 to 10, so 5 hits, and 100, where the first parameter's
    // cursor would be, misses.
    second->SetShownParam(1);
    EXPECT_TRUE(second->hitTest(20, 5)) << "the second parameter's cursor at the top";
    EXPECT_FALSE(second->hitTest(20, 100));

    // Without alpha hit testing ("alpha-hit-test" 0) the component is hit everywhere.
    const auto unlimited = Create(R"(<slider type="fader" param="1" fader-size="10" enable-hit-test="1"/>)");
    unlimited->mSkipAlphaHitTest = true;
    EXPECT_TRUE(unlimited->hitTest(20, 10));
}

TEST_F(FaderFeatureTest, ViewsWithoutAReferenceHeightKeepAFiniteCursor)
{
    // Nothing recorded a reference height: the cursor is drawn at its own size.
    const auto slider = Create(R"(<textslider type="fader" param="1" fader-size="10" fader-color="#FFFF0000"
        enable-hit-test="1" fader-tooltip-tracking="1"/>)");
    // The cursor is scaled by the slider's height over this one, so 0 has to be handled apart from
    // the division.
    slider->mReferenceHeight = 0;
    EXPECT_TRUE(slider->hitTest(20, 100));
    EXPECT_FALSE(slider->hitTest(20, 10));
    EXPECT_EQ(slider->GetPopupPosition(), std::make_pair(40, 100));

    // A recorded one scales it.
    slider->mReferenceHeight = 100;
    // The scale is now 200 / 100 = 2. The cursor grows from 10 to 20 around the same centre and
    // covers y 90 to 110: the popup stays at 100, while y 92, outside the unscaled cursor, becomes
    // a hit.
    EXPECT_EQ(slider->GetPopupPosition(), std::make_pair(40, 100));
    EXPECT_TRUE(slider->hitTest(20, 92)) << "20 long at twice the height";
}

TEST_F(FaderFeatureTest, TooltipAnchorFollowsTheCursorOnlyWhenTracking)
{
    const auto plain = Create(R"(<slider type="fader" param="1" fader-size="10"/>)");
    EXPECT_TRUE(JCL::SliderFeature::IsNoAnchor(Fader(*plain).GetTooltipAnchor()));
    const auto tracking =
        Create(R"(<slider type="fader" param="1" fader-size="10" fader-tooltip-tracking="1" fader-padding-width="4"/>)");
    // The change comes after the slider was built, so the anchor must follow the current value. At
    // 1 the cursor covers y 0 to 10 with its centre at 5, and the right edge is 40 - 4 = 36
    // because of the padding.
    mBench.mModel.HostChange(1, 1.0f);
    EXPECT_EQ(Fader(*tracking).GetTooltipAnchor(), juce::Point<int>(36, 5));
}

TEST_F(FaderFeatureTest, DrawsTheCursor)
{
    struct Row
    {
        const char* attributes;
        int x, y;
        juce::uint32 colour;
    };
    // A padding of 5 leaves x 5 to 35, so 2 is empty and 6 is filled. The circle is 10 across and
    // centred on (20, 100), so it spans x 15 to 25 and leaves x 2 empty. A border 2 px thick
    // covers x 1.
    const Row rows[] = {
        {R"(fader-color="#FFFF0000")", 20, 100, kRed},
        {R"(fader-color="#FFFF0000")", 20, 90, 0},
        // Padding insets the rectangle.
        {R"(fader-color="#FFFF0000" fader-padding-width="5")", 2, 100, 0},
        {R"(fader-color="#FFFF0000" fader-padding-width="5")", 6, 100, kRed},
        // A circle of the fader size around the cursor's centre.
        {R"(fader-color="#FFFF0000" fader-shape="circle")", 20, 100, kRed},
        {R"(fader-color="#FFFF0000" fader-shape="circle")", 2, 100, 0},
        // The image wins over the shape.
        {R"(fader-color="#FFFF0000" fader-image="cursor.png")", 20, 100, kBlue},
        {R"(fader-color="#FFFF0000" fader-border-thickness="2" fader-border-color="#FF00FF00")", 1, 100, kGreen},
        // No colour, no image: nothing.
        {"", 20, 100, 0},
    };
    for (const Row& row : rows)
    {
        const auto slider =
            Create(std::string(R"(<slider type="fader" param="1" fader-size="10" )") + row.attributes + "/>");
        EXPECT_EQ(PixelAt(*slider, row.x, row.y).getARGB(), row.colour) << row.attributes << " at " << row.y;
    }

    // A cursor beyond any screen is not drawn.
    const auto huge = Create(R"(<slider type="fader" param="1" fader-size="99999999999" fader-color="#FFFF0000"/>)");
    EXPECT_EQ(PixelAt(*huge, 20, 100).getARGB(), 0u);

    const auto disabled = Create(R"(<slider type="fader" param="1" fader-image="cursor.png"
        fader-image-disabled="cursor_hover.png" fader-size="10"/>)");
    // The disabled image is the green file and the normal one the blue file, so the colour tells
    // which was chosen.
    disabled->setEnabled(false);
    EXPECT_EQ(PixelAt(*disabled, 20, 100).getARGB(), kGreen);
}

TEST_F(FaderFeatureTest, GlowAndShadowReachBeyondTheCursor)
{
    struct Row
    {
        const char* attributes;
        bool outside;
    };
    // A shadow needs a size and a colour that is not fully transparent. The text 0/0 is an
    // expression whose result is not a number, and it must not spoil the rest of the drawing.
    const Row rows[] = {
        {"", false},
        {R"(fader-glow-size="5")", true},
        {R"(fader-glow-size="5" fader-glow="0")", false},
        {R"(fader-shadow-size="4" fader-shadow-y="-2")", true},
        {R"(fader-shadow-size="4" fader-shadow-color="#00000000")", false},
        {R"(fader-shape="circle" fader-shadow-size="4")", true},
        // An offset that is no number casts the shadow in place.
        {R"(fader-shadow-size="4" fader-shadow-x="0/0" fader-shadow-y="-2")", true},
        // A glow size that is no number draws no glow, and the cursor still.
        {R"(fader-glow-size="0/0")", false},
    };
    for (const Row& row : rows)
    {
        const auto slider = Create(std::string(R"(<slider type="fader" param="1" fader-size="10" fader-color="#FFFF0000" )")
                                   + row.attributes + "/>");
        // Two pixels above the cursor's top edge (95).
        EXPECT_EQ(PixelAt(*slider, 20, 93).getAlpha() != 0, row.outside) << row.attributes;
        // Whatever is drawn around the cursor, its middle has to keep the pure fader colour: glow
        // and shadow lie beneath the fill.
        EXPECT_EQ(PixelAt(*slider, 20, 100).getARGB(), kRed) << row.attributes;
    }
    // Shadow sizes beyond any screen are bounded, not converted out of range.
    const auto huge = Create(R"(<slider type="fader" param="1" fader-size="10" fader-color="#FFFF0000"
        fader-corners-size="2" fader-shadow-size="99999999999" fader-shadow-x="-99999999999"/>)");
    EXPECT_EQ(PixelAt(*huge, 20, 100).getARGB(), kRed);
}

TEST_F(FaderFeatureTest, TheGlowIsTheLookAndFeelsGlowingPathAroundTheCursor)
{
    const auto slider =
        Create(R"(<slider type="fader" param="1" fader-size="10" fader-color="#FFFF0000" fader-glow-size="5"/>)");
    // No clipping and a scale of 1 make one image pixel equal one slider pixel, so the result can
    // be compared with an image painted by hand.
    const juce::Image drawn = slider->createComponentSnapshot(slider->getLocalBounds(), false, 1.0f);

    // The same glow, 1 pixel stroke and fill around the 40 x 10 cursor at the middle of 200.
    juce::Image expected(juce::Image::ARGB, drawn.getWidth(), drawn.getHeight(), true);
    {
        // The inner scope ends the Graphics object before the pixels are read. The glow is drawn
        // first and the fill second; the other way round the glow would lie over the cursor's
        // edges.
        juce::Graphics g(expected);
        juce::Path cursor;
        cursor.addRectangle(0.0f, 95.0f, 40.0f, 10.0f);
        JCL::ALookAndFeel::GetInstance()->DrawGlowingPath(g, cursor, 1.0f, 5.0f, juce::Colour(kRed));
        g.setColour(juce::Colour(kRed));
        g.fillPath(cursor);
    }
    // Differences are counted first, so a mismatch gives one failure instead of one for each
    // pixel.
    int differing = 0;
    for (int y = 0; y < drawn.getHeight(); ++y)
        for (int x = 0; x < drawn.getWidth(); ++x)
            differing += drawn.getPixelAt(x, y) != expected.getPixelAt(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

TEST_F(FaderFeatureTest, DrawsArrowsBesideTheCursor)
{
    // The element is left open so that each use can add its own attributes and close it. There is
    // no fader colour, hence no visible cursor, and what is counted can come only from the arrows.
    const std::string arrows = R"(<slider type="fader" param="1" fader-size="10" fader-arrows-font="<Sans-Serif>"
        fader-arrow-next-icon="#" fader-arrow-prev-icon="#" fader-arrows-size="12" fader-arrows-color="#FF00FF00" )";
    // Counts the pixels with some green in the rows from top up to but not including bottom. Exact
    // positions would depend on the font, so the tests ask only whether something was drawn in a
    // strip. The strips 80 to 95 and 105 to 120 adjoin the cursor on both sides.
    const auto countGreen = [](juce::Component& slider, int top, int bottom) {
        const juce::Image image = slider.createComponentSnapshot(slider.getLocalBounds(), false, 1.0f);
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                count += image.getPixelAt(x, y).getGreen() > 0 ? 1 : 0;
        return count;
    };
    const auto shown = Create(arrows + R"(fader-display-arrows="1"/>)");
    EXPECT_EQ(Fader(*shown).mArrowNextIcon, "#");
    EXPECT_GT(countGreen(*shown, 80, 95), 0) << "the next glyph above the cursor";
    EXPECT_GT(countGreen(*shown, 105, 120), 0) << "the previous glyph below it";
    const auto hoverOnly = Create(arrows + R"(fader-display-arrows-hover-only="1"/>)");
    EXPECT_EQ(countGreen(*hoverOnly, 80, 120), 0) << "not hovered";

    // The default glyphs come from the product's icon font.
    const auto defaults = Create(R"(<slider type="fader" param="1" fader-size="10" fader-arrows-font="<Sans-Serif>"
        fader-display-arrows="1"/>)");
    EXPECT_EQ(Fader(*defaults).mArrowNextIcon, "\xEF\x81\xB7");
    EXPECT_EQ(Fader(*defaults).mArrowPrevIcon, "\xEF\x81\xB8");
    // A face neither installed nor shipped draws the arrows in the default font.
    const auto missing = Create(R"(<slider type="fader" param="1" fader-size="10" fader-arrows-font="NoSuchFace.ttf"
        fader-display-arrows="1"/>)");
    EXPECT_GT(countGreen(*missing, 80, 120), 0) << "the arrows are still drawn";
}

TEST_F(FaderFeatureTest, TheBuilderMakesFadersAndStopsAtTheirErrors)
{
    {
        // Parameter 11 is described before a view is built, because the sliders in both layouts
        // refer to it by this id.
        JCL::BasicParameterDescriptor descriptor;
        descriptor.mName = "Fader11";
        JCL::BasicParametersDescriptors::GetInstance()->SetDescriptor(11, descriptor);
    }
    ViewFixture view;
    const auto built = view.Build(R"(<rootnode><components x="0" y="0" w="400" h="300">
        <slider title="f" type="fader" param="11" fader-size="10" fader-color="#FFFF0000" enable-hit-test="1"
        alpha-hit-test="0" x="0" y="0" w="20" h="100"/>
        <slider title="g" type="fader" param="11" fader-size="10" fader-color="#FFFF0000" enable-hit-test="1"
        x="30" y="0" w="20" h="100"/></components></rootnode>)");
    ASSERT_TRUE(built.mError.empty()) << built.mError;
    auto* unlimited = dynamic_cast<ISlider*>(view.mBuilder->FindComponent("f"));
    auto* limited = dynamic_cast<ISlider*>(view.mBuilder->FindComponent("g"));
    ASSERT_NE(unlimited, nullptr);
    ASSERT_NE(limited, nullptr);
    // The test does not set the value of parameter 11, so the cursor's place is asked from the
    // slider and not assumed.
    const juce::Point<int> cursor =
        limited->GetValueRect(limited->GetShownValueOf(limited->GetShownParamId()), 10.0f).getCentre().toInt();
    // Picks a point at the far end of the 100 px slider. A 10 px cursor with its centre above 50
    // ends by about 55, well short of 95; one centred at 50 or below starts at 45 or later, well
    // clear of 2.
    const int away = cursor.y < 50 ? 95 : 2;
    EXPECT_TRUE(unlimited->hitTest(10, away));
    EXPECT_FALSE(limited->hitTest(10, away));
    EXPECT_TRUE(limited->hitTest(cursor.x, cursor.y));

    ViewFixture bad;
    // The builder reports the slider's exception as its error text, possibly with more around it,
    // so the message is searched for and not compared whole.
    const auto failed = bad.Build(R"(<rootnode><components x="0" y="0" w="400" h="300">
        <slider title="h" type="fader" param="11" x="0" y="0" w="20" h="100"/></components></rootnode>)");
    EXPECT_NE(failed.mError.find("Fader h needs a fader-image or a fader-size"), std::string::npos) << failed.mError;
}

//==============================================================================
// The random fader

class RandomFaderTest : public FaderFeatureTest
{
protected:
    static WithFaderRandom& Random(ISlider& slider) { return dynamic_cast<WithFaderRandom&>(slider); }

    // The extra parameters get their roles from their titles, not from their ids. The slider's own
    // parameter has index 0, so rand-amount is index 1, deviation 2 and rand-lock 3.
    std::unique_ptr<ISlider> CreateRandom(const std::string& attributes)
    {
        return Create(R"(<slider type="randomfader" param="1" fader-size="10" fader-color="#FFFF0000" )" + attributes
                      + R"(><multiple_params param="2" title="rand-amount"/>
            <multiple_params param="3" title="deviation"/><multiple_params param="4" title="rand-lock"/></slider>)");
    }
};

TEST_F(RandomFaderTest, FollowsItsParameters)
{
    const auto slider = CreateRandom(R"(rand-default-value="0.3")");
    WithFaderRandom& random = Random(*slider);
    EXPECT_EQ(random.mRandAmountParamIdx, 1);
    EXPECT_FLOAT_EQ(random.mAmount, 0.3f) << "the amount parameter counts once it changes";

    struct Row
    {
        int param;
        float value;
        float amount, deviation;
        bool locked;
    };
    // The rows build on each other. The deviation is spread from 0..1 to -1..1: 2 * 0.75 - 1 =
    // 0.5. The lock needs more than a half, so 0.5 leaves it open and 0.51 closes it. A change of
    // the main parameter touches none of the three.
    const Row rows[] = {
        {2, 0.2f, 0.2f, 0.0f, false},
        {3, 0.75f, 0.2f, 0.5f, false},
        {4, 0.5f, 0.2f, 0.5f, false},
        {4, 0.51f, 0.2f, 0.5f, true},
        {1, 0.9f, 0.2f, 0.5f, true},
    };
    for (const Row& row : rows)
    {
        mBench.mModel.HostChange(row.param, row.value);
        EXPECT_FLOAT_EQ(random.mAmount, row.amount) << row.param << " " << row.value;
        EXPECT_FLOAT_EQ(random.mDeviation, row.deviation) << row.param << " " << row.value;
        EXPECT_EQ(random.mLocked, row.locked) << row.param << " " << row.value;
    }

    const auto alone = Create(R"(<slider type="randomfader" param="1" fader-size="10" rand-default-value="0.3"/>)");
    // Without an amount parameter the index is -1, and the default from the XML stays in force.
    EXPECT_EQ(Random(*alone).mRandAmountParamIdx, -1);
    EXPECT_FLOAT_EQ(Random(*alone).mAmount, 0.3f);
}

TEST_F(RandomFaderTest, OffsetsTheMarker)
{
    struct Row
    {
        bool triangle, scaled;
        float amount, deviation, value, offset;
    };
    // Without the triangle the offset is the deviation itself, 0.5, and scaling multiplies it by
    // the amount: 0.5 * 0.2 = 0.1. The triangle at 0.5 with amount 0.4 reaches 0.2 to either side
    // at a deviation of 1 or -1; scaled, that is 0.2 * 0.4 = 0.08.
    const Row rows[] = {
        {false, true, 0.2f, 0.5f, 0.5f, 0.1f},
        {false, false, 0.2f, 0.5f, 0.5f, 0.5f},
        {true, false, 0.4f, 0.0f, 0.5f, 0.0f},
        {true, false, 0.4f, 1.0f, 0.5f, 0.2f},
        {true, false, 0.4f, -1.0f, 0.5f, -0.2f},
        {true, true, 0.4f, 1.0f, 0.5f, 0.08f},
        // At an end the triangle is one-sided and never reaches past it.
        {true, false, 0.4f, -1.0f, 0.0f, 0.0f},
        {true, false, 0.4f, 1.0f, 1.0f, 0.0f},
    };
    const auto slider = CreateRandom("");
    WithFaderRandom& random = Random(*slider);
    for (const Row& row : rows)
    {
        // One slider serves the whole table, so each row has to write all four fields, or a value
        // of the row before would leak in.
        random.mTriangleRandom = row.triangle;
        random.mScaledRandomAmount = row.scaled;
        random.mAmount = row.amount;
        random.mDeviation = row.deviation;
        const float offset = random.RandomOffset(row.value);
        EXPECT_TRUE(std::isfinite(offset));
        EXPECT_NEAR(offset, row.offset, 1e-5f) << row.triangle << row.scaled << " " << row.deviation;
    }
}

TEST_F(RandomFaderTest, DrawsTheBandAndTheMarker)
{
    mBench.mModel.mParameters[1].mValue = 0.9f;
    mBench.mModel.mParameters[2].mValue = 0.2f;
    mBench.mModel.mParameters[3].mValue = 0.5f;
    mBench.mModel.mParameters[4].mValue = 0.0f;
    // The amount comes from rand-default-value, since the amount parameter counts only after a
    // change. The band's lower end is 0.9 - 0.2 = 0.7; the upper one would be 1.1 and stops at the
    // top. A 10 px cursor on 200 px has 190 px of travel, so 0.7 starts at y 0.3 * 190 = 57 and
    // 0.9 at 19.
    const auto slider = CreateRandom(R"(rand-color="#FF0000FF" scaled-rand-amount="0" rand-default-value="0.2")");
    // The band runs from 0.7 (y 57 to 67) to the top; the cursor sits at 0.9 (y 19 to 29).
    EXPECT_EQ(PixelAt(*slider, 20, 62).getARGB(), kBlue);
    EXPECT_EQ(PixelAt(*slider, 20, 1).getARGB(), kBlue);
    EXPECT_EQ(PixelAt(*slider, 20, 24).getARGB(), kRed);
    EXPECT_EQ(PixelAt(*slider, 20, 80).getARGB(), 0u);

    // The change is sent through the model so that the slider is told of it; the constructor
    // values above were written without any notice.
    mBench.mModel.HostChange(4, 1.0f);
    EXPECT_EQ(PixelAt(*slider, 20, 62).getARGB(), 0u) << "locked: only the fader";
}

} // namespace
