/*
 * Exercises the draggable point of the curve editors in three parts: the mouse reports it sends to
 * its owner, its look in pixels, and the reading of its attributes from XML. A point only reports
 * where it was dragged; moving it is left to the owner, so its centre stays put between drags
 * here. For the look, attributes are first read into the owner, then a point is made for that
 * owner and painted over black, with a simulated hover instead of a real mouse. Timer callbacks
 * are called by hand, so the hover animation runs without a message loop.
 */
#include "tests/jucecorvelllib/widgets/editors/points/PointsTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

namespace
{

using namespace KeystrandTest;
using M = juce::ModifierKeys;

/** An owner with one 26 px point of index 0 centred at (50, 50). */
struct PointFixture : testing::Test
{
    PointFixture()
    {
        // JUCE components start invisible, and getComponentAt finds nothing in an invisible owner.
        // The owner is 200 by 100: the drag test clamps to that corner, and the centre (100,25)
        // normalises to (0.5,0.25).
        mOwner.setVisible(true);
        mOwner.addAndMakeVisible(mPoint);
    }

    /** Press in the point's middle and drag by (dx, dy): the last report. */
    std::string DragBy(float dx, float dy, M mods = M::leftButtonModifier)
    {
        mPoint.mouseDown(Mouse(mPoint, 13.0f, 13.0f, mods));
        mPoint.mouseDrag(Mouse(mPoint, 13.0f + dx, 13.0f + dy, mods, {13.0f, 13.0f}));
        // mCalls keeps growing over the cases, so the last entry is the drag just made, not the
        // press before it.
        return mOwner.mCalls.back();
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    RecordingOwner mOwner;
    DraggablePoint mPoint { "pt", &mOwner, 0, {50, 50} };
};

TEST_F(PointFixture, DragReportsTheCentrePlusTheMouseOffsetClampedToTheOwner)
{
    const M ctrl(M::leftButtonModifier | M::ctrlModifier);
    struct Case
    {
        float dx, dy;
        M mods;
        const char* report;
    };
    // With ctrl the offset is divided by 4 and cut towards zero, unlike the rounding of a plain
    // drag: 7 / 4 = 1.75 moves by 1, and -3 / 4 moves by 0, where rounding down would give -1.
    // Clamping applies to the resulting centre, in an owner of 200 by 100.
    const Case cases[] = {
        { 10.0f, -5.0f, M::leftButtonModifier, "dragged 0 (60,45)" },
        { 500.0f, 500.0f, M::leftButtonModifier, "dragged 0 (200,100)" },
        { -500.0f, -500.0f, M::leftButtonModifier, "dragged 0 (0,0)" },
        // Offsets round half to even.
        { 2.5f, 3.5f, M::leftButtonModifier, "dragged 0 (52,54)" },
        // Quarter speed: below 4 pixels nothing moves.
        { 3.0f, -3.0f, ctrl, "dragged 0 (50,50)" },
        { 4.0f, -4.0f, ctrl, "dragged 0 (51,49)" },
        { 7.0f, 40.0f, ctrl, "dragged 0 (51,60)" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DragBy(c.dx, c.dy, c.mods), c.report) << c.dx << "," << c.dy;
}

TEST_F(PointFixture, PressClampsItsReportButDragsFromTheUnclampedCentre)
{
    // The centre lies 6 px left of the owner. The press reports x 0, yet a drag of 10 px gives -6
    // + 10 = 4; starting from the clamped value it would give 10.
    mPoint.SetCentre(-6.0f, 50.0f);
    mPoint.mouseDown(Mouse(mPoint, 13.0f, 13.0f));
    mPoint.mouseDrag(Mouse(mPoint, 23.0f, 13.0f, M::leftButtonModifier, {13.0f, 13.0f}));
    mPoint.mouseUp(Mouse(mPoint, 23.0f, 13.0f, M(), {13.0f, 13.0f}));
    // The point does not move itself: release reports where it still is.
    EXPECT_EQ(mOwner.mCalls, (std::vector<std::string> { "down 0 (0,50)", "dragged 0 (4,50)", "up 0 (0,50)" }));
}

TEST_F(PointFixture, DoubleClickEnterAndExitReachTheOwner)
{
    RecordingListener listener;
    mPoint.AddListener(&listener);
    mPoint.mouseDoubleClick(Mouse(mPoint, 13.0f, 13.0f));
    mPoint.mouseEnter(Mouse(mPoint, 13.0f, 13.0f));
    mPoint.mouseExit(Mouse(mPoint, 40.0f, 13.0f));
    EXPECT_EQ(mOwner.mCalls, (std::vector<std::string> { "double 0", "enter 0", "exit 0" }));
    // The double-click is the owner's alone: the point's own listeners do not hear it.
    for (const std::string& call : listener.Take())
        EXPECT_EQ(call.find("double"), std::string::npos) << call;
    // The listener is a local and dies before the fixture's point, so it has to be removed or the
    // point would keep a dangling pointer.
    mPoint.RemoveListener(&listener);
}

TEST_F(PointFixture, CentreSettersKeepTheNormalisedPosition)
{
    mPoint.SetCentre(100.0f, 25.0f);
    // The top left is the centre less half of 26 px: 100 - 13 = 87 and 25 - 13 = 12.
    EXPECT_EQ(mPoint.getBounds(), juce::Rectangle<int>(87, 12, 26, 26));
    EXPECT_FLOAT_EQ(mPoint.mNormalisedX, 0.5f);
    EXPECT_FLOAT_EQ(mPoint.mNormalisedY, 0.25f);
    // Setting one coordinate leaves the other alone: x becomes 150 / 200 = 0.75 here while y stays
    // at 0.25 until SetCentreY.
    mPoint.SetCentreX(150);
    EXPECT_FLOAT_EQ(mPoint.mNormalisedX, 0.75f);
    mPoint.SetCentreY(50);
    EXPECT_FLOAT_EQ(mPoint.mNormalisedY, 0.5f);
    EXPECT_EQ(mPoint.getBounds(), juce::Rectangle<int>(137, 37, 26, 26));

    // An owner without a size keeps the last normalised position.
    mOwner.setSize(0, 0);
    // There is no width or height to divide by now, so the values from before, 0.75 and 0.5, have
    // to survive the call.
    mPoint.SetCentre(10.0f, 10.0f);
    EXPECT_FLOAT_EQ(mPoint.mNormalisedX, 0.75f);
    EXPECT_FLOAT_EQ(mPoint.mNormalisedY, 0.5f);
}

TEST_F(PointFixture, DisabledPointLetsTheClickReachTheEditor)
{
    const juce::Point<int> centre(50, 50);
    EXPECT_EQ(mOwner.getComponentAt(centre), &mPoint);
    mPoint.setEnabled(false);
    EXPECT_EQ(mOwner.getComponentAt(centre), &mOwner);
    mPoint.setEnabled(true);
    // The point itself is enabled again, so a failing hit test can come from its owner's state
    // alone: in JUCE a component counts as disabled when a parent is.
    mOwner.setEnabled(false);
    EXPECT_FALSE(mPoint.hitTest(13, 13));
}

TEST_F(PointFixture, HoverGrowsToSixTenthsOfTheHeightThenShrinksToFourTenths)
{
    struct Case
    {
        int size;
        bool leave;
        float largest, last;
    };
    // At 26 px the diameter grows to 0.6 × 26 = 15.6 and rests at 0.4 × 26 = 10.4. The case that
    // does not leave ends grown and stays last: JUCE ignores a setSize to the same size, so
    // another 26 px case after it would start at 15.6 and fail the first check.
    const Case cases[] = {
        { 26, true, 15.6f, 10.4f },
        { 64, true, 38.4f, 25.6f },
        { 26, false, 15.6f, 15.6f },
    };
    for (const Case& c : cases)
    {
        mPoint.setSize(c.size, c.size);
        EXPECT_FLOAT_EQ(mPoint.mDiameter, 0.4f * static_cast<float>(c.size));
        mPoint.mouseEnter(Mouse(mPoint, 1.0f, 1.0f));
        // The exit arrives before the first timer tick, yet the full hover size is still expected:
        // a quick pass of the mouse grows the point completely before it shrinks.
        if (c.leave)
            mPoint.mouseExit(Mouse(mPoint, 100.0f, 1.0f));
        float largest = 0.0f;
        // The limit of 100 ticks turns an animation that does not stop into a failed check below
        // instead of an endless loop.
        for (int tick = 0; tick < 100 && mPoint.isTimerRunning(); ++tick)
        {
            mPoint.timerCallback();
            largest = std::max(largest, mPoint.mDiameter);
        }
        EXPECT_FALSE(mPoint.isTimerRunning()) << c.size;
        EXPECT_FLOAT_EQ(largest, c.largest) << c.size;
        EXPECT_FLOAT_EQ(mPoint.mDiameter, c.last) << c.size;
    }
}

/** Points drawn from an editor element's point attributes, alone over black. */
struct PointLookFixture : testing::Test
{
    /** A fresh point after reading `attributes` into the owner. */
    std::unique_ptr<DraggablePoint> PointWith(const std::string& attributes, bool hovered = false)
    {
        const auto document = ParseXml("<editor " + attributes + "/>");
        // Reading keeps some fields the element does not mention, such as the point colour, so the
        // record is emptied first. Otherwise one case's attributes would show up in the next.
        mOwner.mPointAttributes = {};
        DraggablePoint::GetPointAttribute(&mOwner, *document->mRoot, mShared);
        // Made after the attributes were read into the owner, and not added to it as a child: it
        // gets painted by itself.
        auto point = std::make_unique<DraggablePoint>("pt", &mOwner, 0, juce::Point<int>(50, 50));
        point->mSimulatedHover = hovered;
        return point;
    }

    juce::Colour Centre(const std::string& attributes, bool hovered = false)
    {
        auto point = PointWith(attributes, hovered);
        return PaintOverBlack(*point).getPixelAt(13, 13);
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    SliderImageFolder mImages;
    SShared mShared;
    RecordingOwner mOwner;
};

TEST_F(PointLookFixture, FillStrengthFollowsFillAndHover)
{
    struct Case
    {
        const char* attributes;
        bool hovered;
        juce::uint32 centre;
    };
    // The fill takes pt-fill-color, or the point colour without one. Its strength scales the
    // channels over black: 0.3 × 255 = 76 (4C) and 0.6 × 255 = 153 (99). With pt-fill="1" it is
    // opaque, so the plain colour shows.
    const Case cases[] = {
        // Without "pt-fill": 0.3 of the point colour, 0.6 under the mouse.
        { R"(pt-color="FFFFFFFF")", false, 0xFF4C4C4C },
        { R"(pt-color="FFFFFFFF")", true, 0xFF999999 },
        { R"(pt-color="FFFFFFFF" pt-fill="1")", false, 0xFFFFFFFF },
        { R"(pt-color="FFFFFFFF" pt-fill-color="FFFF0000" pt-fill="1")", false, 0xFFFF0000 },
        { R"(pt-color="FFFFFFFF" pt-fill-color="FFFF0000")", false, 0xFF4C0000 },
        // A dot needs its colour.
        { R"(pt-color="FFFFFFFF" pt-fill="1" pt-dot-size="0.5")", false, 0xFFFFFFFF },
        { R"(pt-color="FFFFFFFF" pt-fill="1" pt-dot-size="0.5" pt-dot-color="FF0000FF")", false, 0xFF0000FF },
    };
    for (const Case& c : cases)
    {
        // The software renderer may round a translucent fill one step down.
        const juce::Colour seen = Centre(c.attributes, c.hovered);
        const juce::Colour expected(c.centre);
        EXPECT_LE(std::abs(seen.getRed() - expected.getRed()), 1) << c.attributes << " " << ColourText(seen);
        EXPECT_LE(std::abs(seen.getGreen() - expected.getGreen()), 1) << c.attributes << " " << ColourText(seen);
        EXPECT_LE(std::abs(seen.getBlue() - expected.getBlue()), 1) << c.attributes << " " << ColourText(seen);
    }
}

TEST_F(PointLookFixture, OutlineRingAndShapeFollowTheAttributes)
{
    struct Probe
    {
        const char* attributes;
        int x, y;
        juce::uint32 colour;
        // Largest difference allowed in a channel. It is 100 for the circle's corner, which the
        // edge may partly cover, and 0 where nothing at all may be drawn.
        int tolerance;
    };
    // The point is 26 px with its middle at 13. The ring is 0.9 × 26 = 23.4 px across, so its left
    // edge lies at 13 - 11.7 = 1.3 and x 1 hits it. At 0.6 strength white becomes 99 and the green
    // ring 009900. The last probe checks that no ring appears without circled-pt.
    const Probe probes[] = {
        // The outline (2 px wide on the 10.4 px diameter) crosses x 7; the circle leaves the
        // corner of its square mostly empty.
        { R"(pt-color="FFFFFFFF")", 7, 13, 0xFFFFFFFF, 8 },
        { R"(pt-color="FFFFFFFF")", 8, 8, 0xFF000000, 100 },
        // A square's outline covers that corner.
        { R"(pt-color="FFFFFFFF" pt-shape="square")", 8, 8, 0xFFFFFFFF, 8 },
        // An unknown shape keeps the circle.
        { R"(pt-color="FFFFFFFF" pt-shape="triangle")", 8, 8, 0xFF000000, 100 },
        // The ring: 0.9 of the height, at 0.6 of the colour's strength.
        { R"(pt-color="FFFFFFFF" circled-pt="1")", 1, 13, 0xFF999999, 12 },
        { R"(pt-color="FFFFFFFF" circled-pt="1" circled-pt-color="FF00FF00")", 1, 13, 0xFF009900, 12 },
        { R"(pt-color="FFFFFFFF")", 1, 13, 0xFF000000, 0 },
    };
    for (const Probe& p : probes)
    {
        auto point = PointWith(p.attributes);
        const juce::Colour seen = PaintOverBlack(*point).getPixelAt(p.x, p.y);
        const juce::Colour expected(p.colour);
        // The worst channel decides, so a wrong hue fails even when the other two channels match.
        const int distance = std::max({ std::abs(seen.getRed() - expected.getRed()),
                                        std::abs(seen.getGreen() - expected.getGreen()),
                                        std::abs(seen.getBlue() - expected.getBlue()) });
        EXPECT_LE(distance, p.tolerance) << p.attributes << " at " << p.x << "," << p.y << ": " << ColourText(seen);
    }
}

TEST_F(PointLookFixture, APressedLookIsTheHoverLookUntilItEndsOrTheMouseLeaves)
{
    // An editor that keeps the press itself (and forwards it) shows its new point pressed.
    // At rest the 10.4 px circle leaves x 5 dark; pressed it has the 15.6 px hover size, whose
    // outline crosses x 5, and the hover fill.
    struct Case
    {
        const char* name;
        std::function<void(DraggablePoint&)> act;
        bool grown;
        juce::uint32 centre;
    };
    // Runs the size animation to its end by hand, with a limit on the ticks, so the picture is
    // taken at the final size.
    const auto settle = [](DraggablePoint& point) {
        for (int tick = 0; tick < 100 && point.isTimerRunning(); ++tick)
            point.timerCallback();
    };
    // The "pressed" case is painted without a single timer tick, so SetPressedLook(true) has to
    // take the hover size at once. The two cases that end the press are settled first, because
    // going back to the rest size may take ticks.
    const Case cases[] = {
        { "at rest", [](DraggablePoint&) {}, false, 0xFF4C4C4C },
        { "pressed", [](DraggablePoint& p) { p.SetPressedLook(true); }, true, 0xFF999999 },
        { "pressed, then ended",
          [&](DraggablePoint& p) {
              p.SetPressedLook(true);
              p.SetPressedLook(false);
              settle(p);
          },
          false, 0xFF4C4C4C },
        { "pressed, then the mouse left",
          [&](DraggablePoint& p) {
              p.SetPressedLook(true);
              // Leaving ends the pressed look by itself; no SetPressedLook(false) follows.
              p.mouseExit(Mouse(p, 100.0f, 1.0f));
              settle(p);
          },
          false, 0xFF4C4C4C },
    };
    for (const Case& c : cases)
    {
        auto point = PointWith(R"(pt-color="FFFFFFFF")");
        point->setSize(26, 26);
        c.act(*point);
        const juce::Image image = PaintOverBlack(*point);
        // The left edge is at 13 - 7.8 = 5.2 when grown and at 13 - 5.2 = 7.8 at rest, so the
        // pixel at x 5 is either outline or black, and 128 splits the two.
        EXPECT_EQ(image.getPixelAt(5, 13).getRed() > 128, c.grown) << c.name << " " << ColourText(image.getPixelAt(5, 13));
        EXPECT_LE(std::abs(image.getPixelAt(13, 13).getRed() - juce::Colour(c.centre).getRed()), 1)
            << c.name << " " << ColourText(image.getPixelAt(13, 13));
        // The case's name doubles as the expected answer: rename "pressed" above and this check
        // has to change with it.
        EXPECT_EQ(point->HasPressedLook(), std::string(c.name) == "pressed") << c.name;
    }
}

TEST_F(PointLookFixture, OnHoverPointIsInvisibleUntilTheMouseIsOverIt)
{
    // An opaque white fill and a red shadow give each probe a clear reading: the centre is bright
    // and the pixel below the point reddish when shown. Without hover both must stay dark, so the
    // shadow has to vanish together with the point.
    const std::string attributes = R"(pt-color="FFFFFFFF" pt-fill="1" display-pt-on-hover="1" display-pt-shadow="1"
        pt-shadow-color="FFFF0000" pt-shadow-size="1.2")";
    for (const bool hovered : { false, true })
    {
        const juce::Image image = PaintOverBlack(*PointWith(attributes, hovered));
        // The centre, and the shadow just outside the outline.
        EXPECT_EQ(image.getPixelAt(13, 13).getBrightness() > 0.5f, hovered);
        EXPECT_EQ(image.getPixelAt(13, 21).getRed() > 20, hovered) << ColourText(image.getPixelAt(13, 21));
    }
}

TEST_F(PointLookFixture, SquareShowsItsImageWhereCircleNeedsTheDisplayFlag)
{
    // The image is as large as the point and of one colour, so the centre can be compared exactly
    // with lime. The file has to exist before a point that names it is painted.
    mImages.WriteImage("images/pt.png", SliderImageFolder::Solid(juce::Colours::lime, 26, 26));
    struct Case
    {
        const char* attributes;
        bool image;
    };
    // A square shows its image as soon as pt-img names one. A circle ignores the same attribute
    // until diplay-pt-img is set as well.
    const Case cases[] = {
        { R"(pt-shape="square" pt-img="images/pt.png")", true },
        { R"(pt-shape="circle" pt-img="images/pt.png")", false },
        { R"(pt-shape="circle" pt-img="images/pt.png" diplay-pt-img="1")", true },
    };
    for (const Case& c : cases)
    {
        const juce::Colour centre = Centre(std::string(R"(pt-color="FFFFFFFF" )") + c.attributes);
        EXPECT_EQ(centre == juce::Colours::lime, c.image) << c.attributes << " " << ColourText(centre);
    }
}

TEST(DraggablePointAttributesTest, ElementThenStyleWithDefaultsWhenAbsent)
{
    SShared shared;
    // An attribute's value may be the name of a text constant: pt-shape="SHAPE_NAME" has to read
    // as "square".
    shared.mTextConstants["SHAPE_NAME"] = "square";
    // Each seeded value differs from what an absent attribute would produce, so the cases can tell
    // a field that was kept from one that was reset.
    DraggablePointAttributes seeded;
    seeded.colour = juce::Colour(0xFF123456);
    seeded.fillColour = juce::Colour(0xFF654321);
    seeded.shadowSize = 7.0f;
    seeded.circleColour = juce::Colour(0xFF0000FF);
    seeded.shape = DraggablePointAttributes::kSquare;

    struct Case
    {
        const char* element;
        DraggablePointAttributes expected;
    };
    DraggablePointAttributes absent = seeded;
    absent.shape = DraggablePointAttributes::kCircle;
    absent.shadowSize = 1.5f;
    absent.circleColour = juce::Colour(DraggablePointAttributes::kPointColourStandIn);
    DraggablePointAttributes square = absent;
    square.shape = DraggablePointAttributes::kSquare;
    DraggablePointAttributes written = absent;
    written.colour = juce::Colour(0xFFFF0000);
    written.fill = true;
    written.displayImage = true;
    written.borderThickness = 3.5f;
    written.dotSize = 0.25f;
    written.dotColour = juce::Colour(0x80FFFFFF);
    written.shadowX = -0.5f;

    const Case cases[] = {
        { "<e/>", absent },
        { R"(<e pt-shape="SHAPE_NAME"/>)", square },
        // Another word keeps the shape the record had.
        { R"(<e pt-shape="Square"/>)", square },
        { R"(<e pt-color="FFFF0000" pt-fill="1" diplay-pt-img="true" pt-border-thickness="3.5" pt-dot-size="0.25"
              pt-dot-color="80FFFFFF" pt-shadow-x="-0.5"/>)", written },
    };
    for (const Case& c : cases)
    {
        // A fresh copy for each case, since Read changes the record it is called on and the
        // expected values assume the seeded start.
        DraggablePointAttributes read = seeded;
        const auto document = ParseXml(c.element);
        read.Read(*document->mRoot, nullptr, shared);
        EXPECT_TRUE(read == c.expected) << c.element;
    }

    // What the element lacks comes from its style.
    const auto element = ParseXml(R"(<e pt-border-thickness="4"/>)");
    // The thickness is in both, and the element's 4 has to win over the style's 1. Fill and shape
    // are in the style alone and have to come through from there.
    const auto style = ParseXml(R"(<style pt-border-thickness="1" pt-fill="1" pt-shape="square"/>)");
    DraggablePointAttributes read;
    read.Read(*element->mRoot, style->mRoot, shared);
    EXPECT_FLOAT_EQ(read.borderThickness, 4.0f);
    EXPECT_TRUE(read.fill);
    EXPECT_EQ(read.shape, DraggablePointAttributes::kSquare);
}

} // namespace
