/*
 * Exercises one row of toggling cells and the highlight that draws a grid and a cross over several
 * such rows. A row shows a parameter as a bit mask: a click goes from the x position to a column,
 * then to a bit, then to a parameter write inside a gesture, which the tests read back from the
 * shared model. Parameter values and images have to be in place before a line is created, and
 * lines have to be placed in the highlight before it is told that its children are loaded. After
 * that, mouse events sent to a line reach the highlight around it.
 */
#include "tests/jucecorvelllib/widgets/editors/EditorTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/widgets/editors/screens/MatrixHighlight.h"
#include "jucecorvelllib/src/widgets/editors/screens/MatrixLine.h"

#include "basictools/math/mapping/PotardMappingKinds.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::MatrixHighlight;
using Corvell::JuceCorvellLib::MatrixLine;

// Two opaque colours that share no channel but alpha, so one pixel tells which image was drawn and
// alpha 0 means that no image was.
const juce::Colour kOn(0xFF00FF00);
const juce::Colour kOff(0xFFFF0000);

/** Lines 160 x 20 of eight cells 20 pixels apart on parameters 1 and 2, whose plain values
    run from 0 to 255. */
class MatrixLineTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        // The images come first because creating a line fails when one cannot be found. Their 20 x
        // 20 pixels are the size of a cell: 160 / 8.
        WriteImage("matrix/cellOn.png", SolidFrame(kOn, 20, 20));
        WriteImage("matrix/cellOff.png", SolidFrame(kOff, 20, 20));
        for (const int id : {1, 2})
            mModel.mMappings[id] =
                Corvell::MappingTools::PotardMappingHolder(0.0f, 255.0f, Corvell::MappingTools::kMappingLinear, 1.0f);
    }
    // The parameter is set before the line is built. It holds the mask divided by 255, the top of
    // the plain range: 0x20 is 32, so 32 / 255 = 0.1255.
    std::unique_ptr<MatrixLine> MakeLine(std::int32_t mask, const std::string& attributes = R"(mask="0xF0")", int id = 1)
    {
        mModel.mParameters[id].mValue = static_cast<float>(mask) / 255.0f;
        return BuildLine("<matrixline param=\"" + std::to_string(id) + "\" nb-column=\"8\" img-path=\"matrix/cell\" "
                                     + attributes + "/>",
                                 160, 20);
    }
    /** As the builder makes it, without a MIDI configuration. */
    std::unique_ptr<MatrixLine> BuildLine(const std::string& xml, int width, int height)
    {
        // The parsed tree is kept by the fixture, so the nodes handed to Create outlive a line
        // that is local to a test.
        mDocuments.push_back(ParseXml(xml));
        auto line = MatrixLine::Create(*mDocuments.back()->mRoot, "Editor", nullptr, mShared);
        // The size is given before the two updates, so that the cells are laid out over the real
        // width.
        line->setBounds(0, 0, width, height);
        line->UpdateAfterChildrenLoading();
        line->UpdateChildrenBounds();
        return line;
    }
    std::string LineError(const std::string& xml)
    {
        // The document is parsed outside the lambda, so the text returned comes from Create and
        // not from the parsing.
        mDocuments.push_back(ParseXml(xml));
        const XmlNode& root = *mDocuments.back()->mRoot;
        return ThrownText([&] { MatrixLine::Create(root, "Editor", nullptr, mShared); });
    }
    void Click(MatrixLine& line, float x)
    {
        line.mouseDown(Mouse(line, x, 10.0f));
        line.mouseUp(Mouse(line, x, 10.0f));
    }
    // Rounds instead of truncating: 32 / 255 * 255 in floats may come out just under 32, and
    // cutting it to 31 would change six bits at once.
    std::int32_t Mask(int id) { return static_cast<std::int32_t>(std::lround(Value(id) * 255.0f)); }
};

TEST_F(MatrixLineTest, OnlyTheMaskedCellsAreDrawnInTheirState)
{
    const auto line = MakeLine(0x20);
    // Mask 0xF0 keeps cells 4 to 7 and the value 0x20 sets bit 5. Cell 5 starts at x 100, cell 4
    // at 80 and cell 1 at 20, so each pixel read below is 5 inside its cell.
    const juce::Image image = line->createComponentSnapshot(line->getLocalBounds(), false, 1.0f);
    EXPECT_EQ(image.getPixelAt(105, 10), kOn) << "cell 5 is on";
    EXPECT_EQ(image.getPixelAt(85, 10), kOff) << "cell 4 is off";
    EXPECT_EQ(image.getPixelAt(25, 10).getAlpha(), 0) << "cell 1 is not in the mask";
}

TEST_F(MatrixLineTest, AClickFlipsTheBitOfAMaskedCellInOneGesture)
{
    struct Case
    {
        float x;
        std::int32_t mask;
    };
    // Cell i spans 20 i ... 20 i + 19; the column taken is trunc((5 + x) / 20).
    const Case cases[] {{105.0f, 0x20 ^ 0x20}, {85.0f, 0x20 | 0x10}, {150.0f, 0x20 | 0x80}, {25.0f, 0x20}, {-30.0f, 0x20}};
    // Traced: 105 gives 110 / 20, column 5, whose set bit is cleared; 85 gives column 4 and 0x30;
    // 150 gives column 7 and 0xA0. Column 1, from x 25, is outside the mask, and -30 gives -25 /
    // 20, cut to -1, which is no column.
    for (const Case& c : cases)
    {
        // A new line for each case puts the parameter back to 0x20, so no case depends on the
        // click before it.
        const auto line = MakeLine(0x20);
        // Drops what building the line may have recorded, so that the events checked below come
        // from the click.
        mModel.mEvents.clear();
        Click(*line, c.x);
        EXPECT_EQ(Mask(1), c.mask) << c.x;
        ExpectGesturesBalanced(mModel.mEvents);
        // A click that flips a bit writes once; a refused one must not write the old value again.
        EXPECT_EQ(Writes().size(), c.mask != 0x20 ? 1u : 0u) << c.x;
    }
}

TEST_F(MatrixLineTest, ADisabledLineIgnoresTheMouse)
{
    const auto line = MakeLine(0x20);
    // At x 85 an enabled line would flip cell 4, as the click test shows, so an empty list of
    // writes is due to the disabling.
    line->setEnabled(false);
    mModel.mEvents.clear();
    Click(*line, 85.0f);
    EXPECT_TRUE(Writes().empty());
}

TEST_F(MatrixLineTest, AMaskOfZeroIsLoggedAndLeavesEveryCellOut)
{
    // The capture starts before the line is made, because the warning is given while the mask
    // attribute is read.
    LogCapture log({"description warning"});
    // 0x100 is bit 8, while eight columns hold bits 0 to 7. Cutting the mask to the columns leaves
    // 0, and the warning quotes the text as it was written.
    const auto line = MakeLine(0xFF, R"(mask="0x100")");
    EXPECT_EQ(line->GetMask(), 0) << "bit 8 is beyond eight columns";
    EXPECT_TRUE(log.HasLine("description", "warning", "unknown mask :0x100")) << log.AllLines();
    mModel.mEvents.clear();
    Click(*line, 85.0f);
    EXPECT_TRUE(Writes().empty());

    // Without the attribute every cell is out too, and there is nothing to warn about.
    EXPECT_EQ(MakeLine(0xFF, "")->GetMask(), 0);
    // Still one after the second line, so a missing attribute is told apart from one that comes to
    // 0.
    EXPECT_EQ(log.Count("unknown mask"), 1u) << log.AllLines();
}

TEST_F(MatrixLineTest, TheColumnCountAndTheImagesAreChecked)
{
    struct Case
    {
        const char* attributes;
        const char* text;
    };
    // The first two cases lie just outside the allowed range. With img-path alone the On image is
    // the first one missed. In the last case matrix/cellOff.png exists, so the error shows that
    // img-off takes its place.
    const Case cases[] {
        {R"(nb-column="25")", "matrixline Editor: nb-column must be between 1 and 24, not 25"},
        {R"(nb-column="0")", "matrixline Editor: nb-column must be between 1 and 24, not 0"},
        {R"(img-path="nowhere/cell")", "Can't find image nowhere/cellOn.png for matrixline Editor"},
        {R"(img-path="matrix/cell" img-off="nowhere/off.png")", "Can't find image nowhere/off.png for matrixline Editor"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineError(std::string(R"(<matrixline param="1" mask="1" )") + c.attributes + "/>"), c.text)
            << c.attributes;
    // One column has no pitch: its click still lands on cell 0.
    mModel.mParameters[1].mValue = 0.0f;
    // Has no img-path, so a line can be created without images, and its cell still takes clicks.
    const auto single = BuildLine(R"(<matrixline param="1" nb-column="1" mask="1"/>)", 20, 20);
    Click(*single, 10.0f);
    EXPECT_EQ(Mask(1), 1);
}

TEST_F(MatrixLineTest, TheColumnCountIsTheElementsOwn)
{
    // The style stays in scope for the whole test, since the line is built from the root node
    // registered under its title.
    const auto style = ParseXml(R"(<predefined-style title="s" nb-column="4"/>)");
    mShared.mPredefinedStyles["s"] = style->mRoot;
    // If the style's four columns were taken, the mask would be cut to 0x0F.
    const auto line = BuildLine(R"(<matrixline param="1" predefined-style="s" mask="0xFF"/>)", 160, 20);
    EXPECT_EQ(line->GetMask(), 0xFF) << "24 columns keep all eight bits";
}

/** A highlight 400 high (lines 2 pixels thick) over two lines at y 0 and 20: column centres
    at 10 + 20 i. */
class MatrixHighlightTest : public MatrixLineTest
{
protected:
    // The base set-up runs first: MakeLine needs its images and its mappings of parameters 1 and
    // 2, which the two rows use as row + 1.
    void SetUp() override
    {
        MatrixLineTest::SetUp();
        mHighlight = Build<MatrixHighlight>(R"(<matrixhighlight columns="8" color="FF0000FF" hl-color="FFFFFF00"/>)", 160, 400);
        for (int row = 0; row < 2; ++row)
        {
            mLines.push_back(MakeLine(0xFF, R"(mask="0xFF")", row + 1));
            mHighlight->addAndMakeVisible(*mLines.back());
            // BuildLine left both lines at y 0. Positions are relative to the parent, so they are
            // set once the line is a child, and the cells are laid out again.
            mLines.back()->setBounds(0, 20 * row, 160, 20);
            mLines.back()->UpdateChildrenBounds();
            mLines.back()->UpdateAfterChildrenLoading();
        }
        // Comes last: the grid is taken from the lines, which must already be children with their
        // final places.
        mHighlight->UpdateAfterChildrenLoading();
    }
    // A juce component takes itself out of its parent when it is destroyed, so the lines go while
    // the highlight still exists.
    void TearDown() override
    {
        mLines.clear();
        mHighlight.reset();
    }
    // Paints the highlight anew on each call, so the pixel shows its state at that moment, visible
    // children included.
    juce::Colour PixelAt(int x, int y)
    {
        return mHighlight->createComponentSnapshot(mHighlight->getLocalBounds(), false, 1.0f).getPixelAt(x, y);
    }
    std::unique_ptr<MatrixHighlight> mHighlight;
    std::vector<std::unique_ptr<MatrixLine>> mLines;
};

TEST_F(MatrixHighlightTest, TheGridFollowsTheLinesCells)
{
    // A column is the middle of a cell, 20 i + 10, while a row is the top edge of its line.
    EXPECT_EQ(mHighlight->GetColumnX(), (std::vector<int> {10, 30, 50, 70, 90, 110, 130, 150}));
    EXPECT_EQ(mHighlight->GetRowY(), (std::vector<int> {0, 20}));
}

TEST_F(MatrixHighlightTest, TheCrossFollowsThePointerOverTheLinesWhileHovered)
{
    MatrixLine& second = *mLines[1];
    // Positions are local to the line. x 52 is in cell 2, which spans 40 to 59, and the row shown
    // is the line's own y, not the y of the pointer.
    second.mouseEnter(Mouse(second, 52.0f, 10.0f));
    EXPECT_TRUE(mHighlight->IsHighlightHovered());
    second.mouseMove(Mouse(second, 52.0f, 10.0f));
    EXPECT_EQ(mHighlight->GetShownColumn(), 2);
    EXPECT_EQ(mHighlight->GetShownRowY(), 20);
    // x 128 lies in cell 6, 120 to 139. The move alone, with no enter on the first line, is enough
    // to take the cross there.
    mLines[0]->mouseMove(Mouse(*mLines[0], 128.0f, 10.0f));
    EXPECT_EQ(mHighlight->GetShownColumn(), 6);
    EXPECT_EQ(mHighlight->GetShownRowY(), 0);
    // The lines paint over the cross; the highlight's own pixels show it where no cell is.
    mLines[0]->setVisible(false);
    mLines[1]->setVisible(false);
    // x 130 is the centre of column 6, so the upright of the cross runs through this pixel. The
    // cross is yellow and the grid blue, which is why red and green tell them apart.
    const juce::Colour lit = PixelAt(130, 25);
    EXPECT_GT(lit.getRed(), 200);
    EXPECT_GT(lit.getGreen(), 200) << lit.toString();
    second.mouseExit(Mouse(second, 52.0f, 10.0f));
    EXPECT_FALSE(mHighlight->IsHighlightHovered());
    EXPECT_LT(PixelAt(130, 25).getGreen(), 100) << "only the grid is left";
}

TEST_F(MatrixHighlightTest, ItsColumnsAndColoursAreTheElementsOwn)
{
    // The element repeats columns with another number but leaves both colours to the style, so the
    // two halves of the test show that neither is taken from there.
    const auto style = ParseXml(R"(<predefined-style title="s" columns="4" color="FF0000FF" hl-color="FFFFFF00"/>)");
    mShared.mPredefinedStyles["s"] = style->mRoot;
    auto highlight = Build<MatrixHighlight>(R"(<matrixhighlight predefined-style="s" columns="8"/>)", 160, 400);
    auto line = MakeLine(0xFF, R"(mask="0xFF")");
    highlight->addAndMakeVisible(*line);
    line->setBounds(0, 0, 160, 20);
    line->UpdateAfterChildrenLoading();
    highlight->UpdateAfterChildrenLoading();
    EXPECT_EQ(highlight->GetColumnX().size(), 8u);
    // Puts the cross on column 2, so that its absence from the picture is due to the colour and
    // not to a pointer that never came.
    line->mouseEnter(Mouse(*line, 52.0f, 10.0f));
    line->mouseMove(Mouse(*line, 52.0f, 10.0f));
    line->setVisible(false);
    // Both colours stay transparent: neither the grid nor the cross shows.
    const juce::Image image = highlight->createComponentSnapshot(highlight->getLocalBounds(), false, 1.0f);
    // Each x is read in the rows sampled, so an upright of the grid or of the cross could not fall
    // between two samples.
    for (int y = 0; y < 400; y += 5)
        for (int x = 0; x < 160; ++x)
            ASSERT_EQ(image.getPixelAt(x, y).getAlpha(), 0) << x << ", " << y;
    // The highlight does not own this line. It is taken out while both exist, and each pointer
    // then deletes its own component.
    highlight->removeChildComponent(line.get());
}

TEST_F(MatrixHighlightTest, TooFewOrTooManyColumnsAreHandled)
{
    // With 0 columns there is no column to find, and with 1 there is no distance between two
    // columns. Moving the pointer and painting must cope with both.
    for (const char* columns : {"0", "1"})
    {
        auto highlight = Build<MatrixHighlight>(std::string(R"(<matrixhighlight columns=")") + columns + "\"/>", 160, 40);
        auto line = MakeLine(1, R"(mask="1")");
        highlight->addAndMakeVisible(*line);
        line->setBounds(0, 0, 160, 20);
        line->UpdateAfterChildrenLoading();
        highlight->UpdateAfterChildrenLoading();
        EXPECT_EQ(highlight->GetColumnX().size(), std::string(columns) == "1" ? 1u : 0u) << columns;
        EXPECT_NO_THROW(line->mouseMove(Mouse(*line, 15.0f, 10.0f)));
        EXPECT_NO_THROW(highlight->createComponentSnapshot(highlight->getLocalBounds(), false, 1.0f));
        highlight->removeChildComponent(line.get());
    }
    // Unlike a line, which needs at least one column, the highlight accepts 0; the upper limit of
    // 24 is the same.
    EXPECT_EQ(CreationError<MatrixHighlight>(R"(<matrixhighlight columns="25"/>)"),
              "matrixhighlight Editor: columns must be between 0 and 24, not 25");
}

} // namespace
