/*
 * Feeds mouse input and host parameter changes to the drawing and regenerating envelope editor,
 * then compares point counts, parameter values, undo steps, pixels and cursors with worked
 * figures. A bench is built from a tag, a list of points and optional XML attributes. Input goes
 * in through the bench or its model, and the envelope is read back from the parameters, where the
 * editor keeps it. Benches are never shared between tests, so no envelope carries over, but the
 * icon font is one shared instance that the cursor tests have to drop themselves.
 */
#include "tests/jucecorvelllib/widgets/editors/envelopes/LoopEnvelopeBench.h"
#include "tests/support/ScopedResourcesFolder.h"

#include "jucecorvelllib/src/graphics/AFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::AFont;
using Corvell::JuceCorvellLib::BasicMultiPointEnvelopEditor;
using Corvell::JuceCorvellLib::LoopableMultipointEnvelopEditor;
using Corvell::JuceCorvellLib::MsegRegenDrawingFeature;
using B = LoopEnvelopeBench;
using M = juce::ModifierKeys;
using Drawing = MsegRegenDrawingFeature<BasicMultiPointEnvelopEditor>;

// The icon font is borrowed from the velocity editor's fixtures, so a change to that font can move
// the pen and eraser probes below.
const std::filesystem::path kIconFontFolder =
    std::filesystem::path(KEYSTRAND_SOURCE_DIR) / "tests/jucecorvelllib/widgets/editors/velocity/fixtures";
constexpr const char* kTag = "regen-drawing_multisegment";
// Pairs are (x, level), both from 0 to 1. On the 300 pixel wide editor the first point sits at (0,
// 112) and the middle one at (150, 82).
const std::vector<std::pair<float, float>> kThreePoints = {{0.0f, 0.2f}, {0.5f, 0.5f}, {1.0f, 0.8f}};

// Where the fixture font's pen and eraser cover their images.
const juce::Point<int> kPenProbe {5, 27};
const juce::Point<int> kEraserProbe {8, 26};

/** The image as rows of '#' (opaque) and '.', for a failure message. */
std::string Picture(const juce::Image& image)
{
    std::string text;
    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
            text += image.getPixelAt(x, y).getAlpha() > 128 ? '#' : '.';
        text += '\n';
    }
    return text;
}

// Turns a pixel row into the level stored for it. The curve area is 100 pixels high from y 32, so
// y 50 gives 0.82 and y 70 gives 0.62; rows outside that area hold at 1 or 0.
float Level(int y)
{
    return std::clamp(1.0f - static_cast<float>(y - 32) / 100.0f, 0.0f, 1.0f);
}

class DrawingBench : public LoopEnvelopeBench
{
public:
    // The tool parameter is a single 0 to 1 value split into five equal bands, for tools 0 to 4.
    // Aiming at the middle of a band, such as 0.3 for tool 1, keeps float rounding from landing on
    // a neighbouring tool.
    void SelectTool(int tool) { mView.mModel.HostChange(kDrawingToolId, (static_cast<float>(tool) + 0.5f) / 5.0f); }
    // Reads the first slots by index straight from the model, so it shows what was written to the
    // parameters and not what the widgets display.
    std::vector<float> Levels(int count)
    {
        std::vector<float> levels;
        for (int i = 0; i < count; ++i)
            levels.push_back(Value(YId(i)));
        return levels;
    }
};

// Switching regeneration on fixes a start level and a random offset for each point, and the amount
// then scales that offset. The expected values repeat the draws with a default-constructed
// generator, so they hold only while the editor uses the same generator, the same range and one
// draw per point in index order.
TEST(MsegRegenDrawingFeatureTest, RegenerationMorphsEachLevelTowardsAFixedSeedTarget)
{
    struct Case
    {
        const char* tag;
        const char* attributes;
        bool hiddenAtSwitch;
    };
    const Case cases[] = {
        {kTag, "", false},
        {"regen-drawing_loopablemultisegment", "", false},
        // The last point keeps the first one's level.
        {kTag, R"(link-first-last="1")", false},
        // Switched on while hidden: no snapshot, so the amount moves nothing.
        {kTag, "", true},
    };
    for (const Case& c : cases)
    {
        DrawingBench bench;
        ASSERT_FALSE(bench.Build(c.tag, kThreePoints, c.attributes).Failed()) << c.attributes;
        const std::string label = std::string(c.tag) + " " + c.attributes + (c.hiddenAtSwitch ? " hidden" : "");
        const std::vector<float> before = bench.Levels(3);
        // The editor is hidden only while the switch changes. Showing it again before the amount
        // moves proves that a late show does not take the snapshot after all.
        bench.mEditor->setVisible(!c.hiddenAtSwitch);
        bench.mView.mModel.HostChange(B::kRegenOnId, 1.0f);
        bench.mEditor->setVisible(true);
        EXPECT_EQ(bench.Levels(3), before) << label << ": amount 0 changes nothing";

        bench.mView.mModel.HostChange(B::kRegenAmountId, 1.0f);
        std::vector<float> expected = before;
        if (!c.hiddenAtSwitch)
        {
            std::mt19937 random;
            std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
            for (float& level : expected)
                level = std::clamp(level + spread(random), 0.0f, 1.0f);
            // The link is applied after the draws: the last point's own draw is thrown away and
            // the first point's clamped level is copied over it.
            if (std::string(c.attributes).find("link") != std::string::npos)
                expected[2] = expected[0];
        }
        const std::vector<float> after = bench.Levels(3);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(after[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)], 1e-5f)
                << label << " point " << i;
        if (!c.hiddenAtSwitch)
        {
            EXPECT_NE(after, before) << label;
        }

        // Half way back: between the snapshot and the target.
        bench.mView.mModel.HostChange(B::kRegenAmountId, 0.5f);
        if (!c.hiddenAtSwitch && std::string(c.attributes).empty())
        {
            // The generator starts afresh so that the same offsets come out again. The offset is
            // scaled before the clamp: from 0.8, an offset of 0.6 at half amount gives 1.0 (1.1
            // clamped), where going half way to a clamped target would give 0.9.
            std::mt19937 random;
            std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
            for (int i = 0; i < 3; ++i)
            {
                const float start = before[static_cast<std::size_t>(i)];
                EXPECT_NEAR(bench.Value(B::YId(i)), std::clamp(start + 0.5f * spread(random), 0.0f, 1.0f), 1e-5f)
                    << label << " point " << i;
            }
        }
    }
}

TEST(MsegRegenDrawingFeatureTest, AMorphLeavesPointsAddedSinceTheSnapshotAlone)
{
    DrawingBench bench;
    ASSERT_FALSE(bench.Build(kTag, kThreePoints).Failed());
    bench.mView.mModel.HostChange(B::kRegenOnId, 1.0f);
    // The click lands between the points at 0 and 150, so the new point takes index 1 and the old
    // last point moves up to index 3 with its level of 0.8.
    bench.Click(75.0f, 82.0f);
    ASSERT_EQ(bench.mEditor->GetPointCount(), 4);
    ASSERT_NEAR(bench.Value(B::YId(3)), 0.8f, 1e-6f);

    bench.mView.mModel.HostChange(B::kRegenAmountId, 1.0f);
    // The snapshot covered three points; the fourth has no start or target to morph by.
    EXPECT_NEAR(bench.Value(B::YId(3)), 0.8f, 1e-6f);
    // Indexes 0 to 2 do morph, and index 1 now holds the clicked point, so only the range of their
    // levels is checked.
    for (int i = 0; i < 4; ++i)
    {
        const float level = bench.Value(B::YId(i));
        EXPECT_TRUE(level >= 0.0f && level <= 1.0f) << i << " " << level;
    }
}

// Heights at a cell edge are worked out in whole pixels. The segment from (0, 112) to (110, 50)
// reaches 112 - 62 * 75 / 110 = 69.7 at x 75, which rounds to 70 and gives level 0.62.
TEST(MsegRegenDrawingFeatureTest, EachToolPaintsTheCellAsFourPoints)
{
    struct Case
    {
        int tool;
        // Levels of the two inner points, left then right. Tool 1 draws a flat run at the pressed
        // level, 2 a rise from the bottom, 3 a fall to it and 4 a flat run along it.
        float a, b;
    };
    // Pressed at y 50 (level 0.82); the bottom is level 0.
    const Case cases[] = {{1, 0.82f, 0.82f}, {2, 0.0f, 0.82f}, {3, 0.82f, 0.0f}, {4, 0.0f, 0.0f}};
    for (const Case& c : cases)
    {
        DrawingBench bench;
        ASSERT_FALSE(bench.Build(kTag, kThreePoints).Failed());
        bench.SelectTool(c.tool);
        // Cell 1 of 4 spans pixels 75 to 150; the press adds a point at 110 first, as a press
        // on the background does, and the cell gets two more.
        bench.Click(110.0f, 50.0f);
        // Three points at the start, one from the press and two to fill the cell make six. The
        // existing point at 150 counts as one of the cell's four.
        ASSERT_EQ(bench.mEditor->GetPointCount(), 6) << c.tool;
        // Two points share each edge, so the painted shape joins the curve by a vertical jump: the
        // outer point of a pair holds the curve's level and the inner one the painted level.
        const float xs[] = {0.25f, 0.25f, 0.5f, 0.5f};
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(bench.Value(B::XId(1 + k)), xs[k], 1e-6f) << c.tool << " cell point " << k;
        // The outer points continue the curve: at 75 on the segment from (0, 112) to the
        // pressed (110, 50), at 150 on the point there.
        EXPECT_NEAR(bench.Value(B::YId(1)), Level(70), 1e-6f) << c.tool;
        EXPECT_NEAR(bench.Value(B::YId(2)), c.a, 1e-6f) << c.tool;
        EXPECT_NEAR(bench.Value(B::YId(3)), c.b, 1e-6f) << c.tool;
        EXPECT_NEAR(bench.Value(B::YId(4)), 0.5f, 1e-6f) << c.tool;
        EXPECT_NEAR(bench.Value(B::YId(5)), 0.8f, 1e-6f) << c.tool;
    }
}

TEST(MsegRegenDrawingFeatureTest, ADragPaintsEachCellItCrossesInsteadOfMovingThePressedPoint)
{
    DrawingBench bench;
    ASSERT_FALSE(bench.Build(kTag, kThreePoints).Failed());
    bench.SelectTool(1);
    bench.Press(110.0f, 50.0f);
    // The last pair given to Drag is where the button went down, so it stays (110, 50) for the
    // whole gesture.
    bench.Drag(120.0f, 50.0f, {110.0f, 50.0f});
    ASSERT_EQ(bench.mEditor->GetPointCount(), 6) << "the same cell again adds nothing";
    bench.Drag(190.0f, 50.0f, {110.0f, 50.0f});
    bench.Release(190.0f, 50.0f, {110.0f, 50.0f});
    // Cell 2 (150 to 225) shares the point at 150 with cell 1; one flat run at 50 from 75 to
    // 225, then down to the curve's value at 225 on the segment from (150, 82) to (300, 51).
    ASSERT_EQ(bench.mEditor->GetPointCount(), 8);
    // Points 1 to 7; point 0 is not checked. The second cell needs only two new points because the
    // pair at 150 serves both cells, and the outer point of that pair is lifted from 0.5 to the
    // painted 0.82.
    const std::pair<float, float> points[] = {{0.25f, Level(70)}, {0.25f, 0.82f}, {0.5f, 0.82f}, {0.5f, 0.82f},
                                              {0.75f, 0.82f}, {0.75f, Level(67)}, {1.0f, 0.8f}};
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_NEAR(bench.Value(B::XId(i + 1)), points[i].first, 1e-6f) << "point " << i + 1;
        EXPECT_NEAR(bench.Value(B::YId(i + 1)), points[i].second, 1e-6f) << "point " << i + 1;
    }
}

// The end cells have no curve beyond their outer edge to continue. In the first cell, point 0 is
// the outer point and drops from 0.2 to 0; in the last, the final point keeps 0.8 while the paint
// ends at 0.82 in the point before it.
TEST(MsegRegenDrawingFeatureTest, TheFirstCellStartsAtTheBottomAndTheLastKeepsItsEnd)
{
    {
        DrawingBench bench;
        ASSERT_FALSE(bench.Build(kTag, kThreePoints).Failed());
        bench.SelectTool(1);
        bench.Click(30.0f, 50.0f);
        EXPECT_NEAR(bench.Value(B::YId(0)), 0.0f, 1e-6f);
        EXPECT_NEAR(bench.Value(B::XId(3)), 0.25f, 1e-6f) << "the cell's right edge";
    }
    {
        DrawingBench bench;
        ASSERT_FALSE(bench.Build(kTag, kThreePoints).Failed());
        bench.SelectTool(1);
        bench.Click(260.0f, 50.0f);
        ASSERT_EQ(bench.mEditor->GetPointCount(), 6);
        // Cell 3 runs from 225 to 300, so its left pair starts at index 2, after the points at 0
        // and 150.
        EXPECT_NEAR(bench.Value(B::XId(2)), 0.75f, 1e-6f);
        EXPECT_NEAR(bench.Value(B::YId(4)), 0.82f, 1e-6f);
        EXPECT_NEAR(bench.Value(B::YId(5)), 0.8f, 1e-6f) << "the last point stays";
    }
}

// The press takes the eighth and last slot, then the cell's six points are cut to four, which
// leaves 8 - 2 = 6 in all.
TEST(MsegRegenDrawingFeatureTest, ACrowdedCellKeepsFourPointsWithItsRightmost)
{
    DrawingBench bench;
    ASSERT_FALSE(bench.Build(kTag,
                             {{0.0f, 0.2f}, {0.3f, 0.5f}, {0.34f, 0.5f}, {0.37f, 0.5f}, {0.4f, 0.5f}, {0.5f, 0.75f},
                              {1.0f, 0.8f}})
                     .Failed());
    bench.SelectTool(1);
    // Five points in the cell and the one the press adds.
    bench.Click(135.0f, 50.0f);
    ASSERT_EQ(bench.mEditor->GetPointCount(), 6);
    EXPECT_NEAR(bench.Value(B::XId(4)), 0.5f, 1e-6f);
    EXPECT_NEAR(bench.Value(B::YId(4)), 0.75f, 1e-6f) << "the rightmost point survives";
    EXPECT_NEAR(bench.Value(B::XId(5)), 1.0f, 1e-6f);
}

// Painting a cell is all or nothing. With all eight slots taken, neither the press nor the drag
// may leave a moved point, a new level or an undo step behind.
TEST(MsegRegenDrawingFeatureTest, AFullEditorLeavesACellItCannotFillAlone)
{
    DrawingBench bench;
    ASSERT_FALSE(bench.Build(kTag,
                             {{0.0f, 0.2f}, {0.5f, 0.5f}, {0.55f, 0.4f}, {0.6f, 0.3f}, {0.65f, 0.6f}, {0.7f, 0.7f},
                              {0.8f, 0.1f}, {1.0f, 0.8f}})
                     .Failed());
    bench.SelectTool(1);
    std::vector<float> xs;
    for (int i = 0; i < B::kMaxPoints; ++i)
        xs.push_back(bench.Value(B::XId(i)));
    // Levels are compared exactly at the end, so even a rewrite with a slightly rounded value
    // would show.
    const std::vector<float> levels = bench.Levels(B::kMaxPoints);

    // Cell 1 holds one point and the editor cannot add the three it lacks.
    bench.Press(110.0f, 50.0f);
    bench.Drag(120.0f, 60.0f, {110.0f, 50.0f});
    bench.Release(120.0f, 60.0f, {110.0f, 50.0f});
    EXPECT_EQ(bench.mEditor->GetPointCount(), B::kMaxPoints);
    for (int i = 0; i < B::kMaxPoints; ++i)
        EXPECT_NEAR(bench.Value(B::XId(i)), xs[static_cast<std::size_t>(i)], 1e-6f) << "point " << i;
    EXPECT_EQ(bench.Levels(B::kMaxPoints), levels);
    EXPECT_TRUE(bench.TakeUndoSteps().empty());
}

TEST(MsegRegenDrawingFeatureTest, ARightDragErasesEveryPointButTheFirstHighestFirst)
{
    DrawingBench bench;
    // Fill, glow and grid are turned off so that the probed pixel, low in the image, shows nothing
    // but the band over black.
    ASSERT_FALSE(bench.Build(kTag, {{0.0f, 0.2f}, {0.25f, 0.4f}, {0.5f, 0.6f}, {0.75f, 0.4f}, {1.0f, 0.8f}},
                             R"(draw-alpha="0" draw-glow="0" display-grid="0" cursor-color="FF00FF00")")
                     .Failed());
    bench.Press(0.0f, 150.0f, M::rightButtonModifier);
    bench.Drag(300.0f, 150.0f, {0.0f, 150.0f}, M::rightButtonModifier);
    // The band takes its width from the drag and always covers the editor's full height here,
    // although the mouse stays on one row.
    EXPECT_EQ(bench.As<Drawing>().GetEraseBand(), juce::Rectangle<int>(0, 0, 300, 164));
    const juce::Image band = PaintOverBlack(*bench.mEditor);
    // 38 of 255 is about 0.15 of the cursor colour's green. No red means that the band does not
    // use the segment colour.
    EXPECT_NEAR(band.getPixelAt(150, 150).getGreen(), 38, 1) << ColourText(band.getPixelAt(150, 150));
    EXPECT_EQ(band.getPixelAt(150, 150).getRed(), 0);

    bench.Release(300.0f, 150.0f, {0.0f, 150.0f});
    // The constrained last point refuses; the others go from the highest index down.
    EXPECT_EQ(bench.mEditor->GetPointCount(), 2);
    std::vector<std::string> removed;
    // A removal is reported as (index + 1) / 7, where 7 is the slot count less one: indexes 3, 2
    // and 1 give 4/7, 3/7 and 2/7. Going downwards matters because a removal moves every later
    // point down one index.
    for (const std::string& event : bench.mView.mModel.mEvents)
        if (event.starts_with("quiet " + std::to_string(B::kRemovedId)))
            removed.push_back(event.substr(event.rfind(' ') + 1));
    EXPECT_EQ(removed, (std::vector<std::string> {std::to_string(4.0f / 7.0f), std::to_string(3.0f / 7.0f),
                                                  std::to_string(2.0f / 7.0f)}));
    EXPECT_EQ(bench.TakeUndoSteps(), (std::vector<std::string>(3, "Env : Removing Point")));
    EXPECT_EQ(bench.As<Drawing>().GetEraseBand().getWidth(), 0);
    EXPECT_EQ(PaintOverBlack(*bench.mEditor).getPixelAt(150, 150).getGreen(), 0) << "the band is gone";
}

TEST(MsegRegenDrawingFeatureTest, ARightClickWithoutDragShowsTheEraserAndDeletesNothing)
{
    // The font is a shared instance. Dropping it first makes the editor load it from the fixture
    // folder, and dropping it at the end keeps the fixture glyphs out of later tests.
    AFont::DestroyInstance();
    ScopedResourcesFolder fonts(kIconFontFolder);
    DrawingBench bench;
    ASSERT_FALSE(bench.Build(kTag, kThreePoints).Failed());
    const juce::MouseCursor cross(juce::MouseCursor::CrosshairCursor);
    bench.Press(150.0f, 120.0f, M::rightButtonModifier);
    EXPECT_NE(bench.mEditor->getMouseCursor(), cross);
    bench.Release(150.0f, 120.0f, {150.0f, 120.0f});
    EXPECT_EQ(bench.mEditor->GetPointCount(), 3);
    EXPECT_EQ(bench.mEditor->getMouseCursor(), cross);
    EXPECT_TRUE(bench.TakeUndoSteps().empty());
    AFont::DestroyInstance();
}

TEST(MsegRegenDrawingFeatureTest, CursorsAreTheIconGlyphsInTheCursorColourOrTheCross)
{
    // A cursor holds its window system's handle: each one lives inside its bench's toolkit.
    {
        AFont::DestroyInstance();
        ScopedResourcesFolder fonts(kIconFontFolder);
        DrawingBench bench;
        const juce::MouseCursor cross(juce::MouseCursor::CrosshairCursor);
        ASSERT_FALSE(bench.Build(kTag, kThreePoints, R"(cursor-color="FF00FF00")").Failed());
        const Drawing& editor = bench.As<Drawing>();
        const juce::Image& pen = editor.GetPenImage();
        const juce::Image& eraser = editor.GetEraserImage();
        ASSERT_TRUE(pen.isValid());
        ASSERT_TRUE(eraser.isValid());
        EXPECT_EQ(pen.getWidth(), 30);
        EXPECT_EQ(pen.getHeight(), 30);
        EXPECT_TRUE(pen.hasAlphaChannel());
        // The pen rises from its tip at the bottom left; the eraser is a block on the baseline.
        int lit = 0, differing = 0;
        // Both images are scanned together. The second count rises where only one of the two is
        // solid, so the same glyph used for both tools would fail. Soft edge pixels are left out
        // of the colour check.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
            {
                const juce::Colour p = pen.getPixelAt(x, y);
                lit += p.getAlpha() > 128 ? 1 : 0;
                if (p.getAlpha() > 128)
                {
                    EXPECT_EQ(p.withAlpha(std::uint8_t {255}), juce::Colour(0xFF00FF00u)) << x << "," << y;
                }
                differing += (p.getAlpha() > 128) != (eraser.getPixelAt(x, y).getAlpha() > 128) ? 1 : 0;
            }
        EXPECT_GT(lit, 20);
        EXPECT_GT(differing, 20);
        EXPECT_GT(pen.getPixelAt(kPenProbe.x, kPenProbe.y).getAlpha(), 200) << Picture(pen);
        EXPECT_EQ(pen.getPixelAt(2, 2).getAlpha(), 0) << Picture(pen);
        EXPECT_GT(eraser.getPixelAt(kEraserProbe.x, kEraserProbe.y).getAlpha(), 200) << Picture(eraser);
        EXPECT_EQ(eraser.getPixelAt(28, 2).getAlpha(), 0) << Picture(eraser);

        // A tool change from the host is enough to swap the cursor; no mouse event is needed.
        bench.SelectTool(1);
        EXPECT_NE(bench.mEditor->getMouseCursor(), cross);
        bench.SelectTool(0);
        EXPECT_EQ(bench.mEditor->getMouseCursor(), cross);
        AFont::DestroyInstance();
    }
    {
        // Without the icon font the tools keep the standard cross.
        DrawingBench bench;
        const juce::MouseCursor cross(juce::MouseCursor::CrosshairCursor);
        ASSERT_FALSE(bench.Build(kTag, kThreePoints).Failed());
        // This holds because the block above dropped the shared font; a surviving instance would
        // still supply the glyphs. The tool is selected all the same, and only its cursor falls
        // back.
        EXPECT_FALSE(bench.As<Drawing>().GetPenImage().isValid());
        bench.SelectTool(1);
        EXPECT_EQ(bench.As<Drawing>().GetDrawingTool(), 1);
        EXPECT_EQ(bench.mEditor->getMouseCursor(), cross);
    }
}

} // namespace
