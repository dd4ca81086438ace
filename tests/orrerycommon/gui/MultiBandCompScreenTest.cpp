/*
 * Tests the multiband compressor screen in two stages. The geometry tests call its static
 * functions directly with tables of rows: sizes, switches and thresholds go in, and handles,
 * zones, scale lines, hit items or drag values come out. The screen tests build the real component
 * from XML through MultiBandView, drive it with host changes and synthetic mouse events, and read
 * back handles, parameter values, recorded gestures, pointer calls and pixels. Both stages place
 * thresholds with ThresholdAt, so one set of scale positions serves them all. Mouse tests send a
 * mouseMove before a press or double click, because those act on the hovered item.
 */
#include "tests/orrerycommon/gui/OrreryViewSupport.h"

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include "orrerycommon/src/gui/IFXScreen.h"
#include "orrerycommon/src/gui/MultiBandCompScreen.h"

#include "basictools/stlutils/CException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using Corvell::MappingTools::kMappingLinear;
using Corvell::MappingTools::PotardMappingHolder;
using OrreryCommon::MultiBandCompScreen;
using Rect = juce::Rectangle<float>;

// The index tables below rely on below being side 0 and above side 1: the low band's above handle
// is item 2 and the space beyond it item 3.
constexpr int kBelow = MultiBandCompScreen::kBelow;
constexpr int kAbove = MultiBandCompScreen::kAbove;

// Thresholds over -60 .. 0: the scale runs from -65 to 5, 70 units.
const PotardMappingHolder kThreshold(-60.0f, 0.0f, kMappingLinear, 1.0f);
// The scale overhangs the threshold range by 5 units at each end, so a height on screen and a
// parameter value are different fractions. The level -44 lies at 21 / 70 = 0.3 of the scale but at
// 16 / 60 = 0.267 of the threshold range.
const PotardMappingHolder kScale(-65.0f, 5.0f, kMappingLinear, 1.0f);

/** The normalised threshold whose level sits at `u` of the scale. */
float ThresholdAt(float u)
{
    // Goes through the level: u = 0.9 maps to -65 + 63 = -2, which is 58 / 60 = 0.967 of the
    // threshold range. Keep u between 5 / 70 and 65 / 70, since outside these the level is no
    // longer one a threshold can have.
    return kThreshold.Unmap(kScale.Map(u));
}

void ExpectRect(const Rect& actual, const Rect& expected)
{
    // The fields are compared one by one because the layout is float arithmetic. A hidden handle
    // is expected as a default rectangle, so it has to be near 0 in position as well as in size.
    EXPECT_NEAR(actual.getX(), expected.getX(), 1e-3f);
    EXPECT_NEAR(actual.getY(), expected.getY(), 1e-3f);
    EXPECT_NEAR(actual.getWidth(), expected.getWidth(), 1e-3f);
    EXPECT_NEAR(actual.getHeight(), expected.getHeight(), 1e-3f);
}

TEST(MultiBandCompGeometryTest, DeclaresItsParametersInBandSideKindOrder)
{
    const auto& names = MultiBandCompScreen::DeclaredNames();
    // Fatal on purpose: the rows below index into names, and a shorter list would be read out of
    // bounds.
    ASSERT_EQ(names.size(), 15u);
    // An item's index is band * 4 + side * 2 + kind, with kind 0 for the threshold and 1 for the
    // ratio. The mid band's above ratio is thus 4 + 2 + 1 = 7, and the two switches and the mode
    // follow the twelve band items as 12, 13 and 14.
    const std::pair<int, const char*> rows[] = {
        {MultiBandCompScreen::ItemIndex(0, kBelow, 0), "low-below-thresh"},
        {MultiBandCompScreen::ItemIndex(0, kBelow, 1), "low-below-ratio"},
        {MultiBandCompScreen::ItemIndex(0, kAbove, 0), "low-above-thresh"},
        {MultiBandCompScreen::ItemIndex(1, kAbove, 1), "mid-above-ratio"},
        {MultiBandCompScreen::ItemIndex(2, kBelow, 0), "high-below-thresh"},
        {MultiBandCompScreen::ItemIndex(2, kAbove, 1), "high-above-ratio"},
        {MultiBandCompScreen::kLowOnOff, "low-onoff"},
        {MultiBandCompScreen::kHighOnOff, "high-onoff"},
        {MultiBandCompScreen::kMode, "mode"},
    };
    for (const auto& [index, name] : rows)
        EXPECT_EQ(names[static_cast<std::size_t>(index)], name) << index;
}

// 300 x 100: columns of 100, margins of 20, handles 8 high; a threshold at the scale's middle
// centres its handle at y = 50.
TEST(MultiBandCompGeometryTest, HandlesFollowTheBandsTheModeAndTheThresholds)
{
    struct Row
    {
        const char* what;
        float width, height, low, high, mode, threshold;
        // By handle index (band·2 + side); an empty rectangle is hidden.
        std::array<Rect, 6> handles;
    };
    // With the threshold at y = 50 an 8 high handle starts at 46. The margin of 20 is split over
    // both sides, so the low column 0 .. 100 gives x = 10 and a width of 80.
    const Rect lowB {10, 46, 80, 8}, midB {110, 46, 80, 8}, highB {210, 46, 80, 8};
    const Rect none;
    // A band that is off gives its column to the middle one, and the margin is taken once from the
    // joined width: 200 - 20 = 180 with one band off, 300 - 20 = 280 with both. A mode of 0.5
    // already counts as on.
    const Row rows[] = {
        {"every band", 300, 100, 1, 1, 0, 0.5f, {lowB, lowB, midB, midB, highB, highB}},
        {"low band off: the middle reaches the left edge", 300, 100, 0, 1, 0, 0.5f,
         {none, none, Rect {10, 46, 180, 8}, Rect {10, 46, 180, 8}, highB, highB}},
        {"high band off: the middle reaches the right edge", 300, 100, 1, 0, 0, 0.5f,
         {lowB, lowB, Rect {110, 46, 180, 8}, Rect {110, 46, 180, 8}, none, none}},
        {"both off: the middle takes the whole width", 300, 100, 0, 0, 0, 0.5f,
         {none, none, Rect {10, 46, 280, 8}, Rect {10, 46, 280, 8}, none, none}},
        {"mode on hides the below side", 300, 100, 1, 1, 0.5f, 0.5f, {none, lowB, none, midB, none, highB}},
        {"a threshold at 90 % of the scale", 300, 100, 1, 1, 0, ThresholdAt(0.9f),
         {Rect {10, 6, 80, 8}, Rect {10, 6, 80, 8}, Rect {110, 6, 80, 8}, Rect {110, 6, 80, 8}, Rect {210, 6, 80, 8},
          Rect {210, 6, 80, 8}}},
        {"no width", 0, 100, 1, 1, 0, 0.5f, {}},
        {"no height", 300, 0, 1, 1, 0, 0.5f, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        MultiBandCompScreen::LayoutInput input;
        input.mWidth = row.width;
        input.mHeight = row.height;
        input.mLowOn = row.low;
        input.mHighOn = row.high;
        input.mMode = row.mode;
        // All six thresholds get the same value, so the two handles of a band coincide in these
        // rows.
        input.mThresholds.fill(row.threshold);
        const auto handles = MultiBandCompScreen::ComputeHandles(input, kThreshold, kScale);
        for (std::size_t k = 0; k < handles.size(); ++k)
        {
            SCOPED_TRACE("handle " + std::to_string(k));
            ExpectRect(handles[k], row.handles[k]);
        }
    }
}

TEST(MultiBandCompGeometryTest, ZonesSqueezeTheScaleBeyondTheThresholdByTheRatio)
{
    struct Row
    {
        const char* what;
        int side;
        float centre, height, ratio, lo, hi;
    };
    // The handle's centre gives the level at which a zone starts, and the ratio says how much of
    // the rest of the scale it covers. At y = 50 of 100 the level is -30, with 35 units on either
    // side: half of them above ends at -30 + 17.5 = -12.5, half below at -30 - 17.5 = -47.5. With
    // no height the level is taken as -65, and half of the 70 units above it ends at -30.
    const Row rows[] = {
        {"above, half", kAbove, 50, 100, 0.5f, -30, -12.5f},
        {"above, full", kAbove, 50, 100, 1.0f, -30, 5},
        {"above, none", kAbove, 50, 100, 0.0f, -30, -30},
        {"below, half", kBelow, 50, 100, 0.5f, -47.5f, -30},
        {"below, full", kBelow, 50, 100, 1.0f, -65, -30},
        {"no height gives the scale's bottom, not a division by zero", kAbove, 0, 0, 0.5f, -65, -30},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        const auto [lo, hi] = MultiBandCompScreen::ZoneRange(row.side, row.centre, row.height, row.ratio, kScale);
        EXPECT_NEAR(lo, row.lo, 1e-3f);
        EXPECT_NEAR(hi, row.hi, 1e-3f);
    }
}

TEST(MultiBandCompGeometryTest, ScaleLinesEveryTenUnitsOrAFillWhenTheyWouldTouch)
{
    struct Row
    {
        const char* what;
        Rect area;
        float lo, hi, thickness;
        bool filled;
        float blend;
        std::vector<float> lines;
    };
    // Works out the expected heights independently of the screen: the first multiple of ten at or
    // above lo, then steps of ten, with hi at the top. For -15 .. -5 in an area from y = 20, 30
    // high, that is the single level -10 in the middle, at 35. The loop needs a range near 0,
    // where adding 10 changes a float.
    const auto linesOf = [](float lo, float hi, float y, float h) {
        std::vector<float> ys;
        for (float level = std::ceil(lo / 10.0f) * 10.0f; level <= hi; level += 10.0f)
            ys.push_back((1.0f - (level - lo) / (hi - lo)) * h + y);
        return ys;
    };
    // Filling depends on the tens in the range against the line heights that fit. 200 units are 20
    // tens: at thickness 4, 60 pixels hold 15 lines, too few, and the blend is (1 - 15 / 20) to
    // the fifth power. At thickness 2 they hold 30, so the lines are drawn. Empty areas, empty
    // ranges and zero thickness give neither lines nor a fill.
    const Row rows[] = {
        {"the whole scale", {0, 0, 300, 100}, -65, 5, 2, false, 0, linesOf(-65, 5, 0, 100)},
        {"an offset zone", {10, 20, 80, 30}, -15, -5, 2, false, 0, {35.0f}},
        {"200 units in 60 pixels, thickness 4: filled", {0, 0, 10, 60}, 0, 200, 4, true, std::pow(0.25f, 5.0f), {}},
        {"200 units in 60 pixels, thickness 2: 21 lines 3 pixels apart", {0, 0, 10, 60}, 0, 200, 2, false, 0,
         linesOf(0, 200, 0, 60)},
        {"a zone squeezed to nothing", {0, 0, 10, 60}, -30, -30, 2, false, 0, {}},
        {"no height", {0, 0, 10, 0}, -65, 5, 2, false, 0, {}},
        {"no width", {0, 0, 0, 60}, -65, 5, 2, false, 0, {}},
        {"no thickness", {0, 0, 10, 60}, -65, 5, 0, false, 0, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        const auto plan =
            MultiBandCompScreen::PlanScale(row.area, PotardMappingHolder(row.lo, row.hi, kMappingLinear, 1.0f), row.thickness);
        EXPECT_EQ(plan.mFilled, row.filled);
        EXPECT_NEAR(plan.mBlend, row.blend, 1e-6f);
        // Must stop the test on a mismatch, as the loop below indexes both lists by the expected
        // count.
        ASSERT_EQ(plan.mLines.size(), row.lines.size());
        for (std::size_t k = 0; k < row.lines.size(); ++k)
            EXPECT_NEAR(plan.mLines[k], row.lines[k], 1e-3f);
    }
}

// Far from 0 a float level no longer moves by 10: the lines are still counted in tens, one per
// ten units of the range, and end.
TEST(MultiBandCompGeometryTest, ScaleLinesOfARangeFarFromZeroStillEnd)
{
    const float lo = 1.0e9f;
    const float hi = lo + 100.0f; // 1e9 + 128 in float
    // Floats near 1e9 are 64 apart, so lo + 10 rounds back to lo and a loop that steps the level
    // by ten would not end. That is also why linesOf is not used for the expectation here.
    const auto plan = MultiBandCompScreen::PlanScale(Rect(0, 0, 10, 60), PotardMappingHolder(lo, hi, kMappingLinear, 1.0f), 2.0f);
    EXPECT_FALSE(plan.mFilled);
    // The range is 128 units wide in float, which holds 12 whole tens; with the line at the start
    // that makes 13. At thickness 2, 60 pixels have room for 30 lines, so there is no fill.
    ASSERT_EQ(plan.mLines.size(), 13u);
    for (const float y : plan.mLines)
    {
        EXPECT_TRUE(std::isfinite(y));
        EXPECT_GE(y, 0.0f);
        EXPECT_LE(y, 60.0f);
    }
}

TEST(MultiBandCompGeometryTest, APointHoversAHandleOrTheZoneBeyondIt)
{
    // The switches and the mode keep their defaults. The rows need those to mean that both outer
    // bands are shown and the mode is off, because they hit handles in all three columns and on
    // the below side.
    MultiBandCompScreen::LayoutInput input;
    input.mWidth = 300;
    input.mHeight = 100;
    // Below thresholds centred at y = 70, above ones at y = 30, in every band.
    for (int band = 0; band < 3; ++band)
    {
        input.mThresholds[static_cast<std::size_t>(MultiBandCompScreen::HandleIndex(band, kBelow))] = ThresholdAt(0.3f);
        input.mThresholds[static_cast<std::size_t>(MultiBandCompScreen::HandleIndex(band, kAbove))] = ThresholdAt(0.7f);
    }
    const auto handles = MultiBandCompScreen::ComputeHandles(input, kThreshold, kScale);
    struct Row
    {
        float x, y;
        int item;
    };
    // The below handles span y 66 .. 74 and the above ones 26 .. 34. A point on a handle gives the
    // threshold's item, and one beyond it, towards the bottom for below and the top for above,
    // gives the ratio's, one higher. Between the handles and in the side margins the result is 12,
    // the "no item" value.
    const Row rows[] = {
        {50, 70, 0},  {50, 95, 1},  {50, 30, 2},   {50, 5, 3},    {150, 70, 4}, {150, 99, 5},
        {250, 27, 10}, {250, 1, 11}, {50, 50, 12}, {5, 95, 12}, {95, 5, 12},
    };
    for (const Row& row : rows)
        EXPECT_EQ(MultiBandCompScreen::HitItem(handles, {row.x, row.y}), row.item) << row.x << "," << row.y;
    EXPECT_EQ(MultiBandCompScreen::HitItem({}, {50, 50}), MultiBandCompScreen::kNoItem) << "hidden handles catch nothing";
}

TEST(MultiBandCompGeometryTest, DragsCoverTheHeightForThresholdsAndFixedPixelsForRatios)
{
    struct Row
    {
        const char* what;
        float start, delta;
        bool threshold;
        float height;
        bool fine;
        float value;
    };
    // Upward movement is a negative delta and raises the value. A threshold moves by delta /
    // height, so -20 of 200 adds 0.1. A ratio ignores the height: 60 pixels down take off 60 / 600
    // = 0.1, or 60 / 6000 = 0.01 in fine mode. With height 0 there is nothing to divide by, and
    // the start value is kept.
    const Row rows[] = {
        {"threshold: the height is the whole range", 0.5f, -20, true, 200, false, 0.6f},
        {"ratio: 600 pixels", 0.5f, 60, false, 200, false, 0.4f},
        {"ratio, right button: 6000 pixels", 0.5f, 60, false, 200, true, 0.49f},
        {"clamped at 1", 0.9f, -100, true, 100, false, 1.0f},
        {"clamped at 0", 0.1f, 1000, false, 100, false, 0.0f},
        {"no height keeps the value", 0.3f, 10, true, 0, false, 0.3f},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(MultiBandCompScreen::DragValue(row.start, row.delta, row.threshold, row.height, row.fine), row.value,
                    1e-5f)
            << row.what;
}

//==============================================================================
// The built screen: item k is bound to parameter k + 1.

class MultiBandView : public OrreryView
{
public:
    MultiBandView()
    {
        const auto& names = MultiBandCompScreen::DeclaredNames();
        // The model's parameter ids start at 1 while items start at 0, hence k + 1 here and in
        // Value().
        for (int k = 0; k < 15; ++k)
        {
            TestParameter& parameter = mModel.mParameters[k + 1];
            parameter.mName = names[static_cast<std::size_t>(k)];
            if (k < 12)
            {
                // Within the twelve band items even ones are thresholds and odd ones ratios. (k /
                // 2) % 2 is the side, so below thresholds start at 0.3 of the scale and above ones
                // at 0.7, at y = 70 and 30 on a screen 100 high.
                const bool threshold = k % 2 == 0;
                mModel.mExtras[k + 1].mMapping = threshold ? kThreshold : PotardMappingHolder(0.0f, 1.0f, kMappingLinear, 1.0f);
                parameter.mValue = threshold ? ThresholdAt((k / 2) % 2 == 0 ? 0.3f : 0.7f) : 0.5f;
                parameter.mDefault = threshold ? ThresholdAt(0.5f) : 0.25f;
            }
        }
        // Items 12 and 13 are the band switches. They are set to 1 so that all three bands are
        // shown from the start.
        mModel.mParameters[13].mValue = 1.0f;
        mModel.mParameters[14].mValue = 1.0f;
    }

    // The position of a child decides which item it binds, so a count below 15 leaves the last
    // items unbound.
    static std::string AllParams(int count = 15)
    {
        std::string text;
        for (int k = 1; k <= count; ++k)
            text += R"(<multiple_params param=")" + std::to_string(k) + R"("/>)";
        return text;
    }

    // Hands the build result back unchecked, for tests that expect the build to fail.
    ViewBuildResult TryBuilt(const std::string& attributes, const std::string& children)
    {
        return Build(R"(<multibandcompscreen title="M" x="0" y="0" w="300" h="100" )" + attributes + ">" + children
                         + "</multibandcompscreen>",
                     "");
    }

    MultiBandCompScreen& Built(const std::string& attributes = "", const std::string& children = AllParams())
    {
        // A non-fatal check, since gtest's ASSERT macros need a function returning void and this
        // one returns the screen.
        const ViewBuildResult built = TryBuilt(attributes, children);
        EXPECT_FALSE(built.Failed()) << built.mError;
        // Drops what the build itself recorded, so that a test sees just the events it causes.
        mModel.mEvents.clear();
        return Find<MultiBandCompScreen>("M");
    }

    float Value(int item) { return mModel.mParameters[item + 1].mValue; }

    // Records pointer calls as text in mCalls. Ratio drags are expected to leave entries there,
    // threshold drags none.
    PointerRecorder mPointer;
};

juce::MouseEvent MouseWith(juce::Component& component, float x, float y, juce::ModifierKeys mods)
{
    const juce::MouseEvent plain = MouseAt(component, x, y);
    // The modifiers of a juce::MouseEvent are const, so changing the button means building a new
    // event from the fields of the plain one. The last two arguments are a single click and no
    // drag.
    return juce::MouseEvent(plain.source, plain.position, mods, plain.pressure, plain.orientation, plain.rotation,
                            plain.tiltX, plain.tiltY, &component, &component, plain.eventTime, plain.mouseDownPosition,
                            plain.mouseDownTime, 1, false);
}

TEST(MultiBandCompScreenTest, TheFactoryBuildsItAndNeedsTheMappingSources)
{
    MultiBandView view;
    MultiBandCompScreen& screen = view.Built(R"(alpha-color="FF112233")");
    EXPECT_EQ(screen.GetAlphaColour(), 0xFF112233u);
    EXPECT_EQ(screen.GetParamIdFromIdx(MultiBandCompScreen::kMode), 15);
    EXPECT_FALSE(screen.GetHandles()[0].isEmpty()) << "laid out once sized";

    struct Row
    {
        const char* what;
        std::string children;
        const char* message;
    };
    // The first four items, the low band's thresholds and ratios, are mandatory, and the message
    // names the first one missing. An id of -1 holds its place in the order without binding
    // anything, so the children after it keep their items.
    const Row rows[] = {
        {"no parameters", "", "parameter low-below-thresh must be bound."},
        {"no low-above-ratio", MultiBandView::AllParams(3), "parameter low-above-ratio must be bound."},
        {"low-below-ratio unbound",
         R"(<multiple_params param="1"/><multiple_params param="-1"/><multiple_params param="3"/><multiple_params param="4"/>)",
         "parameter low-below-ratio must be bound."},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        MultiBandView bad;
        const ViewBuildResult built = bad.TryBuilt("", row.children);
        ASSERT_TRUE(built.Failed());
        EXPECT_NE(built.mError.find(row.message), std::string::npos) << built.mError;
    }
    // The mapping sources alone are enough: every other item reads 0 and nothing divides by zero.
    MultiBandView few;
    MultiBandCompScreen& partial = few.Built("", MultiBandView::AllParams(4));
    // A screen of no size puts zero width and height into the layout, the painting and the drag
    // arithmetic below.
    partial.setSize(0, 0);
    EXPECT_TRUE(partial.GetHandles()[0].isEmpty());
    EXPECT_NO_THROW(PaintOverBlack(partial));
    partial.mouseMove(MouseAt(partial, 0.0f, 0.0f));
    partial.mouseDown(MouseAt(partial, 0.0f, 0.0f));
    partial.mouseDrag(MouseAt(partial, 0.0f, 50.0f));
    partial.mouseUp(MouseAt(partial, 0.0f, 50.0f));
    EXPECT_TRUE(few.mModel.mEvents.empty());

    // The factory answers the tag, and a bare element is a configuration error.
    auto document = ParseXml("<multibandcompscreen/>");
    EXPECT_THROW(OrreryCommon::IFXScreen::CreateScreen(*document->mRoot, "S", view.mBuilder.GetShared()),
                 Corvell::CException);
}

// No item is hovered over the empty space between handles: a press there edits nothing, even
// though the "no item" marker is the index of the first switch.
TEST(MultiBandCompScreenTest, APressAwayFromTheHandlesEditsNothing)
{
    MultiBandView view;
    MultiBandCompScreen& screen = view.Built();
    screen.mouseMove(MouseAt(screen, 50.0f, 50.0f));
    ASSERT_EQ(screen.GetHoveredItem(), MultiBandCompScreen::kNoItem);
    // y = 50 lies between the low band's handles, which end at 34 and begin at 66. The drag then
    // enters the below zone, but the item is the one hovered at the press, so there is still
    // nothing to edit.
    screen.mouseDown(MouseAt(screen, 50.0f, 50.0f));
    screen.mouseDrag(MouseAt(screen, 50.0f, 90.0f));
    screen.mouseUp(MouseAt(screen, 50.0f, 90.0f));
    // This point is inside the below zone, yet no mouseMove has been sent there. The hovered item
    // decides, not the position of the double click.
    screen.mouseDoubleClick(MouseAt(screen, 50.0f, 90.0f));
    EXPECT_TRUE(view.mModel.mEvents.empty());
    EXPECT_FLOAT_EQ(view.mModel.mParameters[13].mValue, 1.0f);
}

TEST(MultiBandCompScreenTest, ASetAlphaColorSlotTakesHexadecimalTextOnly)
{
    MultiBandView view;
    MultiBandCompScreen& screen = view.Built();
    DeclarativeUI::RegistryEntry entry;
    ASSERT_TRUE(screen.GetSlot("SetAlphaColor", entry));
    // any_cast matches the stored type exactly and throws on a difference, so this signature has
    // to be the one the slot was registered with.
    const auto slot = boost::any_cast<std::function<void(const std::string&)>>(entry.value);
    slot("FF445566");
    EXPECT_EQ(screen.GetAlphaColour(), 0xFF445566u);
    EXPECT_NO_THROW(slot("not a colour"));
    // Valid hexadecimal digits, but ten of them are too many for a 32-bit colour. Such a value has
    // to be refused, not cut down to its low digits.
    EXPECT_NO_THROW(slot("1FFFFFFFFF"));
    EXPECT_EQ(screen.GetAlphaColour(), 0xFF445566u) << "bad text keeps the colour";
}

TEST(MultiBandCompScreenTest, ParameterChangesMoveTheHandlesOfShownBandsOnly)
{
    MultiBandView view;
    MultiBandCompScreen& screen = view.Built();
    // Reads the handles anew at each call, so a check after a HostChange sees the layout as it
    // then is.
    const auto handle = [&screen](int band, int side) {
        return screen.GetHandles()[static_cast<std::size_t>(MultiBandCompScreen::HandleIndex(band, side))];
    };
    EXPECT_NEAR(handle(0, kBelow).getCentreY(), 70.0f, 1e-3f);
    view.mModel.HostChange(1, ThresholdAt(0.6f));
    EXPECT_NEAR(handle(0, kBelow).getCentreY(), 40.0f, 1e-3f) << "a threshold moves its handle";

    view.mModel.HostChange(13, 0.0f);
    EXPECT_TRUE(handle(0, kBelow).isEmpty()) << "low band off";
    EXPECT_TRUE(handle(0, kAbove).isEmpty());
    ExpectRect(handle(1, kBelow), {10, 66, 180, 8});
    view.mModel.HostChange(1, ThresholdAt(0.9f));
    EXPECT_TRUE(handle(0, kBelow).isEmpty()) << "a hidden band's threshold changes nothing";
    // The threshold was changed to 0.9 of the scale while its band was hidden, so turning the band
    // on has to lay out from the current parameter: y = 100 - 90 = 10. That is above the above
    // threshold at 0.7, as a host change does not reorder the pair.
    view.mModel.HostChange(13, 1.0f);
    EXPECT_NEAR(handle(0, kBelow).getCentreY(), 10.0f, 1e-3f) << "shown again, where the parameter now is";

    view.mModel.HostChange(15, 1.0f);
    for (int band = 0; band < 3; ++band)
    {
        EXPECT_TRUE(handle(band, kBelow).isEmpty()) << "mode hides the below side";
        EXPECT_FALSE(handle(band, kAbove).isEmpty());
    }
}

TEST(MultiBandCompScreenTest, ThresholdDragsKeepTheBandsThresholdsOrdered)
{
    const float below = ThresholdAt(0.3f);
    const float above = ThresholdAt(0.7f);
    struct Row
    {
        const char* what;
        float pressY, dragY;
        // The low band's below and above thresholds afterwards.
        float below, above;
        std::vector<std::string> events;
    };
    // Dragging by 60 of 100 pixels moves a value by 0.6. The below threshold goes from 0.267 to
    // 0.867, past the above one at 0.733, which is set to the same value. The pushed parameter
    // gets its own begin and end inside the dragged one's gesture.
    const Row rows[] = {
        {"the below handle moves by the height", 70, 80, below - 0.1f, above, {"begin 1", "perform 1", "end 1"}},
        {"pushed above the above threshold, it takes it along", 70, 10, below + 0.6f, below + 0.6f,
         {"begin 1", "perform 1", "begin 3", "perform 3", "end 3", "end 1"}},
        {"the above handle pushes the below one down", 30, 90, above - 0.6f, above - 0.6f,
         {"begin 3", "perform 3", "begin 1", "perform 1", "end 1", "end 3"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        MultiBandView view;
        MultiBandCompScreen& screen = view.Built();
        screen.mouseMove(MouseAt(screen, 50.0f, row.pressY));
        screen.mouseDown(MouseAt(screen, 50.0f, row.pressY));
        screen.mouseDrag(MouseAt(screen, 50.0f, row.dragY));
        screen.mouseUp(MouseAt(screen, 50.0f, row.dragY));
        EXPECT_NEAR(view.Value(0), row.below, 1e-5f);
        EXPECT_NEAR(view.Value(2), row.above, 1e-5f);
        std::vector<std::string> kinds;
        // Cuts the value off a perform event and keeps its parameter id. "perform " is 8
        // characters long, so the search from index 8 finds the space after the id.
        for (const std::string& event : view.mModel.mEvents)
            kinds.push_back(event.rfind("perform", 0) == 0 ? event.substr(0, event.find(' ', 8)) : event);
        EXPECT_EQ(kinds, row.events);
        EXPECT_TRUE(view.mPointer.mCalls.empty()) << "thresholds keep the pointer bounded";
    }
}

TEST(MultiBandCompScreenTest, RatioDragsAreIncrementalAndTheRightButtonIsTenTimesFiner)
{
    struct Row
    {
        const char* what;
        juce::ModifierKeys mods;
        float value;
    };
    const Row rows[] = {
        {"left button", juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), 0.5f + 90.0f / 600.0f},
        {"right button", juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier), 0.5f + 90.0f / 6000.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        MultiBandView view;
        MultiBandCompScreen& screen = view.Built();
        // The zone above the mid band's above handle.
        screen.mouseMove(MouseAt(screen, 150.0f, 5.0f));
        EXPECT_EQ(screen.GetHoveredItem(), MultiBandCompScreen::ItemIndex(1, kAbove, 1));
        screen.mouseDown(MouseWith(screen, 150.0f, 5.0f, row.mods));
        // Three steps of 30 pixels, ending far above the component. Each must count from the
        // previous position: 90 pixels in all, so 0.65 for the left button and 0.515 for the
        // right. Adding up distances from the press would count 30 + 60 + 90 = 180.
        for (const float y : {-25.0f, -55.0f, -85.0f})
            screen.mouseDrag(MouseWith(screen, 150.0f, y, row.mods));
        screen.mouseUp(MouseWith(screen, 150.0f, -85.0f, row.mods));
        EXPECT_NEAR(view.Value(MultiBandCompScreen::ItemIndex(1, kAbove, 1)), row.value, 1e-5f);
        EXPECT_EQ(view.mPointer.mCalls, (std::vector<std::string> {"unbounded on", "unbounded off", "move 150,5"}))
            << "unbounded while dragging, back to the press at the end";
        EXPECT_EQ(std::count(view.mModel.mEvents.begin(), view.mModel.mEvents.end(), "begin 8"), 1) << "one gesture";
    }
}

TEST(MultiBandCompScreenTest, ADoubleClickResetsTheHoveredItem)
{
    MultiBandView view;
    MultiBandCompScreen& screen = view.Built();
    // The above threshold sits at 0.7 of the scale; its default, 0.5, is above the below one (0.3).
    screen.mouseMove(MouseAt(screen, 250.0f, 30.0f));
    // Item 10 is the high band's above threshold, whose handle is centred at y = 30. The reset
    // puts it at 0.5, still over the below one, which therefore stays at 0.3.
    screen.mouseDoubleClick(MouseAt(screen, 250.0f, 30.0f));
    EXPECT_NEAR(view.Value(10), ThresholdAt(0.5f), 1e-5f);
    EXPECT_NEAR(view.Value(8), ThresholdAt(0.3f), 1e-5f);
    // Raise the below threshold, then reset the above one under it: the below one follows.
    view.mModel.HostChange(9, ThresholdAt(0.6f));
    // The above handle is now centred at y = 20, so the pointer has to move there before the next
    // double click. Resetting to 0.5 would pass under the below threshold at 0.6, which is pulled
    // down to 0.5 too.
    view.mModel.HostChange(11, ThresholdAt(0.8f));
    screen.mouseMove(MouseAt(screen, 250.0f, 20.0f));
    ASSERT_EQ(screen.GetHoveredItem(), 10);
    screen.mouseDoubleClick(MouseAt(screen, 250.0f, 20.0f));
    EXPECT_NEAR(view.Value(10), ThresholdAt(0.5f), 1e-5f);
    EXPECT_NEAR(view.Value(8), ThresholdAt(0.5f), 1e-5f) << "kept ordered";
    screen.mouseMove(MouseAt(screen, 250.0f, 99.0f));
    screen.mouseDoubleClick(MouseAt(screen, 250.0f, 99.0f));
    EXPECT_FLOAT_EQ(view.Value(9), 0.25f) << "a ratio returns to its default";
}

TEST(MultiBandCompScreenTest, TooltipsAndCursorFollowTheHoveredItem)
{
    MultiBandView view;
    MultiBandCompScreen& screen = view.Built();
    struct Row
    {
        float x, y;
        int item;
        juce::MouseCursor::StandardCursorType cursor;
        std::vector<std::string> texts;
    };
    // Thresholds: -44 at 0.3 of the scale; ratios at 0.5 through a 0 .. 1 mapping.
    const Row rows[] = {
        {50, 70, 0, juce::MouseCursor::UpDownResizeCursor, {"-44.0"}},
        {50, 95, 1, juce::MouseCursor::DraggingHandCursor, {"0.500"}},
        {50, 50, 12, juce::MouseCursor::NormalCursor, {}},
        {150, 5, 7, juce::MouseCursor::DraggingHandCursor, {"0.500"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.item);
        screen.mouseMove(MouseAt(screen, row.x, row.y));
        EXPECT_EQ(screen.GetHoveredItem(), row.item);
        EXPECT_TRUE(screen.getMouseCursor() == juce::MouseCursor(row.cursor));
        EXPECT_EQ(screen.mTooltipEnabled, row.item != MultiBandCompScreen::kNoItem);
        // Starts with one stale record, which shows that GetParamInfo replaces the list's content:
        // with nothing hovered it has to come back empty.
        std::vector<DeclarativeUI::ParamInfoRecord> list {DeclarativeUI::ParamInfoRecord {}};
        screen.GetParamInfo(list);
        std::vector<std::string> texts;
        for (const auto& record : list)
            texts.push_back(record.mText);
        EXPECT_EQ(texts, row.texts);
        if (row.item != MultiBandCompScreen::kNoItem)
        {
            ASSERT_EQ(list.size(), 1u);
            EXPECT_EQ(list.front().mParamId, row.item + 1);
        }
    }
    view.mModel.mParameters[1].mDescription = "Lower threshold";
    std::vector<DeclarativeUI::ParamInfoRecord> description;
    screen.mouseMove(MouseAt(screen, 50.0f, 50.0f));
    screen.GetParamDescriptionInfo(description);
    EXPECT_TRUE(description.empty()) << "nothing hovered";
    screen.mouseMove(MouseAt(screen, 50.0f, 70.0f));
    EXPECT_EQ(screen.GetTooltipParamId(), 1);
    screen.GetParamDescriptionInfo(description);
    ASSERT_EQ(description.size(), 1u);
    EXPECT_EQ(description.front().mText, "Lower threshold");
}

// Software render over black with green scale lines and a white foreground.
TEST(MultiBandCompScreenTest, PaintsTheScaleAndTheSqueezedZones)
{
    MultiBandView view;
    // Low band: above ratio 0.5 squeezes -16 .. 5 into -16 .. -5.5; the below ratio 0 leaves its zone empty.
    view.mModel.mParameters[2].mValue = 0.0f;
    MultiBandCompScreen& screen =
        view.Built(R"(border-color="FF00FF00" fg-color="FFFFFFFF")");
    const juce::Image image = PaintOverBlack(screen);
    // Bound to this first image; the later render is read through its own image.
    const auto at = [&image](int x, int y) { return ColourText(image.getPixelAt(x, y)); };
    const std::string line = ColourText(juce::Colour(0xFF00FF00));
    const std::string black = ColourText(juce::Colours::black);
    // The scale line of -60 is at y = 92.86 and the one of -10 at 21.43.
    EXPECT_EQ(at(5, 92), line) << "in the margin the whole scale shows";
    EXPECT_EQ(at(5, 86), black) << "between lines";
    EXPECT_EQ(at(5, 21), line);
    EXPECT_EQ(at(50, 21), black) << "the above zone hides the whole scale";
    // The zone fills y 0 .. 30 with the 10.5 units from -16 to -5.5. The level -10 is 6 units up,
    // so its line lies at (1 - 6 / 10.5) * 30 = 12.86. Unsqueezed, with 21 units, it would be at
    // (1 - 6 / 21) * 30 = 21.43, the same as in the margin.
    EXPECT_EQ(at(50, 12), line) << "and shows its own: -10 at 12.86";
    EXPECT_EQ(at(50, 92), black) << "the empty below zone shows no line";
    EXPECT_EQ(at(11, 10), ColourText(juce::Colours::white)) << "the zone's outline";

    // A ratio of 1 leaves the zone's scale as it is outside: -10 is back at 21.43.
    view.mModel.HostChange(4, 1.0f);
    const juce::Image after = PaintOverBlack(screen);
    EXPECT_EQ(ColourText(after.getPixelAt(50, 21)), line);
    EXPECT_EQ(ColourText(after.getPixelAt(50, 12)), black);
}

TEST(MultiBandCompScreenTest, ADenseScaleIsFilledWithTheBlendedColour)
{
    MultiBandView view;
    // Thresholds over -1000 .. 0: 101 lines would have to share 50 line heights.
    for (int k = 0; k < 12; k += 2)
        view.mModel.mExtras[k + 1].mMapping = PotardMappingHolder(-1000.0f, 0.0f, kMappingLinear, 1.0f);
    view.mModel.mParameters[15].mValue = 1.0f;
    MultiBandCompScreen& screen = view.Built(R"(border-color="FF000000" alpha-color="FFFFFFFF")");
    // With the 5 units of overhang at each end the range is 1010 units, or 101 tens, against 50
    // lines of 2 pixels in a height of 100. The blend is about 0.033, a small step from the border
    // colour towards the alpha colour.
    const float blend = std::pow(1.0f - 50.0f / 101.0f, 5.0f);
    const juce::Colour expected = juce::Colours::black.interpolatedWith(juce::Colours::white, blend);
    EXPECT_EQ(ColourText(PaintOverBlack(screen).getPixelAt(5, 50)), ColourText(expected));
}

} // namespace
