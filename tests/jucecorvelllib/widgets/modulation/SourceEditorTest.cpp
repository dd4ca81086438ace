/*
 * Builds modulation source editors from XML view text against a fake parameter model and checks
 * what they show, where they sit and which parameters they write. A typical test builds an editor
 * through the fixture, sets amount parameters in the model, calls Refresh and reads the knobs
 * back, so a change to the model shows in the editor after that call. The fixture's fake owner
 * stands for the destination being edited, and its area and index reach the editor through
 * SetOwner. Hover and close behaviour runs on timers, so those tests also run the message loop for
 * longer than the delay under test. The model outlives a single build, and loops that build
 * several editors have to put its amounts back themselves.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/BuildOutcomes.h"
#include "tests/jucecorvelllib/DeclarativeUI/ComponentsViewBuild.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/modulation/ModulationTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RunMessages.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/widgets/modulation/ModulationDragDestComponent.h"
#include "jucecorvelllib/src/widgets/modulation/SourceEditorBase.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithModulationDisplay.h"
#include "jucecorvelllib/src/widgets/sliders/views/SoftKnob.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

// Takes its argument by value, so the caller's list stays intact. It serves the hover test after a
// timed wait, where the edited reports are not what is being checked.
std::vector<std::string> WithoutEdited(std::vector<std::string> lines)
{
    std::erase_if(lines, [](const std::string& line) { return line.starts_with("SrcIsEdited"); });
    return lines;
}

// Each role names the first parameter of a block, and the editor finds the others by offset: the
// activated switch of source 2 on destination 0 is 200 + 2 = 202. Tests that leave these roles out
// have an editor with amounts alone.
const std::string kMatrixRoles = R"(<multiple_params param="200" title="first-activated"/>)"
                                 R"(<multiple_params param="300" title="first-sidechain"/>)"
                                 R"(<multiple_params param="400" title="first-sidechain-amount"/>)";

// One opaque colour per source, each different, so a test can tell from a border which source a
// knob stands for: ff400000 is entry 3, hence source 3.
constexpr const char* kColours = "ff100000,ff200000,ff300000,ff400000,ff500000,ff600000,ff700000,ff800000";

/** The editor's knobs "Ed Amount 1..8" and, when asked, "Ed Sidechain 1..8". */
std::string Knobs(const char* kind, int count)
{
    std::string xml;
    // Titles count from 1 while the editor's knob lists count from 0, so "Ed Amount 1" is
    // GetAmountKnobs()[0]. Parameter 1 and position 0, 0 are starting values: a refresh binds a
    // shown knob to its assignment's amount and lays it out.
    for (int i = 1; i <= count; ++i)
        xml += std::string(R"(<softknob param="1" x="0" y="0" w="20" h="20" title="Ed )") + kind + " "
               + std::to_string(i) + R"("/>)";
    return xml;
}

/** Eight sources, two destinations, knobs of 20 with gaps of 2 and a margin of 4; the matrix's
    amounts are 100 + s + 8 d, its activated switches 200 + s + 8 d, its sidechain choices
    300 + s + 8 d and their amounts 400 + s + 8 d. */
class SourceEditorTest : public ComponentsViewTest<BasicUIBuilder>
{
protected:
    // Fills the model for the matrix layout before a test builds anything. Tests with another
    // layout must overwrite these parameters first, as the slot test does.
    SourceEditorTest() : ComponentsViewTest("sourceeditor")
    {
        // The parent's size is part of the expected numbers: the placement test relies on the
        // right edge at 400 and the bottom at 300.
        mRoot.setSize(400, 300);
        mOwner.mIndex = 0;
        mOwner.mArea = {150, 20, 100, 20};
        mModel.mParameters[1].mValue = 0.0f;
        // 8 sources times 2 destinations give 16 amounts, ids 100 to 115; the other three blocks
        // follow at steps of 100.
        for (std::int32_t id = 100; id < 116; ++id)
        {
            // 0.5 is the middle of the amount's range and means no assignment. Values on either
            // side of it, such as 0.75 or 0.25, make the source count as assigned.
            mModel.mParameters[id].mValue = 0.5f;
            mModel.mParameters[id + 100].mValue = 1.0f;
            // "None" comes first, so a choice is one more than its source: value 0.5 of these nine
            // gives int(4.5) = 4, which is "S3", source 3.
            mModel.mParameters[id + 200].mItems = {"None", "S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7"};
            mModel.mParameters[id + 300].mValue = 0.5f;
        }
        // Selections for the page, read by an editor whose children declare the current-mod-src
        // and current-mod-dest roles. With three choices, 0.5 selects entry 1 and 0.9 selects
        // entry 2.
        mModel.mParameters[600].mItems = {"None", "S0", "S1"};
        mModel.mParameters[700].mItems = {"None", "D0", "D1"};
    }

    // Extra attributes land inside the opening tag and children before the closing one. The
    // first-amount role is built in, so callers add just the optional roles and the knobs.
    static std::string Matrix(const std::string& attributes, const std::string& children)
    {
        return R"(<source-editor-with-matrix title="Ed" x="0" y="0" w="200" h="200" nb-src="8" nb-dest="2" )"
               R"(knob-size="20" space-between-knobs="2" margin="4" src-colors=")"
               + std::string(kColours) + "\" " + attributes + ">" + R"(<multiple_params param="100" title="first-amount"/>)"
               + children + "</source-editor-with-matrix>";
    }

    // Builds the editor and attaches the fake owner. The owner's area and index are read here, so
    // a test must set mOwner before this call or call SetOwner again afterwards.
    SourceEditorWithMatrix& BuildMatrix(const std::string& attributes, const std::string& children = Knobs("Amount", 8))
    {
        const ViewBuildResult built = Build(Matrix(attributes, children));
        // Throws because the ASSERT macros of GoogleTest need a function returning void, and this
        // one returns a reference. GoogleTest reports the exception as a failure of the running
        // test.
        if (built.Failed())
            throw std::runtime_error(built.mError);
        auto& editor = FindBuilt<SourceEditorWithMatrix>(*mBuilder, "Ed");
        editor.SetOwner(&mOwner, mOwner.GetOwnerArea(), mOwner.GetOwnerIndex());
        return editor;
    }

    /** Sources 0 .. n-1 modulate destination 0. */
    void AssignFirst(int n)
    {
        // Raises the first n amounts and leaves the others alone, so a smaller n after a larger
        // one removes nothing. Destination 0 adds no offset: source s is parameter 100 + s.
        for (int s = 0; s < n; ++s)
            mModel.mParameters[100 + s].mValue = 0.75f;
    }

    // Positions come in the order of the knob list, relative to the editor, so a comparison checks
    // both the number of visible knobs and the order in which they are filled.
    static std::vector<std::pair<int, int>> ShownPositions(const SourceEditorBase& editor)
    {
        std::vector<std::pair<int, int>> positions;
        for (SoftKnob* knob : editor.GetAmountKnobs())
            if (knob->isVisible())
                positions.emplace_back(knob->getX(), knob->getY());
        return positions;
    }

    // Dimming shows in the border colour's alpha: 255 is full colour, kDimmedAlpha a dimmed knob.
    static std::uint8_t Alpha(SoftKnob& knob) { return knob.GetBorderPart().GetColour().getAlpha(); }

    FakeModulationOwner mOwner;
};

// Each case pairs a view with a piece of the expected error; the empty text stands for a view that
// must build. The limits are tried on both sides, so a changed range or message shows up here.
TEST_F(SourceEditorTest, TheTagsBuildTheirEditorsOrSayWhatIsWrong)
{
    // With src-limit 3 the destination's amounts take 100 to 102, which is why its source choices
    // start at 103.
    const std::string slotParams = R"(<multiple_params param="100" title="dest0-amount-first"/>)"
                                   R"(<multiple_params param="103" title="dest0-src-first"/>)";
    // The tag is left open so that a case can add attributes before closing it. The colour list
    // mixes a name and a hex value, with a space after the comma.
    const std::string slots = R"(<source-editor-with-slots title="Ed" x="0" y="0" w="200" h="200" nb-src="2" )"
                              R"(nb-dest="1" src-limit="3" src-colors="red, ff00ff00" )";
    // Numbers may be expressions: "1-2" is evaluated to -1 and then refused by the range check.
    // Index 8 is refused because eight sources end at 7.
    const BuildOutcome cases[] = {
        {slots + ">" + slotParams + Knobs("Amount", 3) + "</source-editor-with-slots>", ""},
        {Matrix("", Knobs("Amount", 2)), ""},
        {Matrix(R"(src-tooltips="a,b,c,d,e,f,g,h" src-bipolar="0, 7" src-displayed="7,0")", ""), ""},
        {slots + R"(max-knob-per-row="0">)" + slotParams + "</source-editor-with-slots>",
         "[SourceEditorBase] Ed: attribute max-knob-per-row must lie in 1 to 255, not 0"},
        {Matrix(R"(max-knob-per-row="1-2")", ""), "max-knob-per-row must lie in 1 to 255, not -1"},
        {Matrix(R"(max-knob-per-row="256")", ""), "max-knob-per-row"},
        {R"(<source-editor-with-matrix title="Ed" nb-src="8" nb-dest="2" src-colors="red,blue">)"
         R"(<multiple_params param="100" title="first-amount"/></source-editor-with-matrix>)",
         "[SourceEditorBase] must define a color for each source through the attribute src-colors"},
        {Matrix(R"(src-tooltips="a,b")", ""), "Ed: src-tooltips lists 2 texts for 8 sources"},
        {Matrix(R"(src-bipolar="3,8")", ""), "[SourceEditorBase] source index 8 out of range"},
        {R"(<source-editor-with-matrix title="Ed" nb-src="1" nb-dest="2" src-colors="nocolour">)"
         R"(<multiple_params param="100" title="first-amount"/></source-editor-with-matrix>)",
         "nocolour"},
        {R"(<source-editor-with-matrix title="Ed" nb-src="1" nb-dest="2" src-colors="red"/>)",
         "Missing required parameter"},
        {slots + R"(>)" + R"(<multiple_params param="100" title="dest0-amount-first"/></source-editor-with-slots>)",
         "[ModulationSlotsParamController] Must declare"},
    };
    ExpectBuildOutcomes(cases, [this](const std::string& xml) { return Build(xml); });
}

// Reads the parsed fields directly, first with the optional attributes absent and then with lists
// that hold spaces, an expression and an index out of range.
TEST_F(SourceEditorTest, TheAttributesAreReadWithTheirListsAndDefaults)
{
    auto& plain = BuildMatrix("", "");
    EXPECT_EQ(plain.mKnobSize, 20);
    EXPECT_EQ(plain.mMaxKnobPerRow, 5);
    EXPECT_EQ(plain.mSrcDisplayed, (std::vector<std::uint8_t> {0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(plain.mSrcTooltips.empty());
    EXPECT_EQ(plain.mSrcColors[7], juce::Colour(0xff800000));
    // Without a background the grid has no background margin.
    EXPECT_EQ(plain.mBgMargin, 0);

    // Must exist before the build, since the warning about entry 9 is logged while the attributes
    // are read.
    LogCapture log({"gui warning"});
    auto& listed = BuildMatrix(R"(src-displayed="6, 1+1, 9" src-bipolar="2" src-tooltips="a, b,c,d,e,f,g,h")", "");
    // The listed order is kept, 1+1 is evaluated to 2, and 9 is dropped with a warning while the
    // build goes on. An invalid src-bipolar index, by contrast, fails the build.
    EXPECT_EQ(listed.mSrcDisplayed, (std::vector<std::uint8_t> {6, 2}));
    EXPECT_EQ(log.Count("src-displayed entry 9 is not a source"), 1u) << log.AllLines();
    EXPECT_EQ(listed.mSrcTooltips[1], "b");
    EXPECT_TRUE(listed.IsSourceBipolar(2));
    EXPECT_FALSE(listed.IsSourceBipolar(1));
    // Asking about a source past the last answers false, so callers need no range check of their
    // own.
    EXPECT_FALSE(listed.IsSourceBipolar(8));
}

// A column step is knob 20 plus gap 2, and the first knob starts at margin 4 plus gap 2. A grid of
// n columns is therefore 10 + 22 n wide: 76 for three, 98 for four. Rows follow the same sum.
TEST_F(SourceEditorTest, KnobsFillRowsAndAShortLastRowOfThreeOrFourIsCentred)
{
    // Columns at 6 + 22 k, rows at 6 + 22 r.
    struct Case
    {
        int mAssigned;
        int mPerRow;
        std::vector<std::pair<int, int>> mPositions;
        juce::Rectangle<int> mBounds;
    };
    // The bounds follow from the owner at 150, 20, 100, 20: its centre is x = 200, so a width of
    // 76 starts at 200 - 38 = 162. The top is 39, one pixel above the owner's bottom edge at 40,
    // so the two overlap.
    const Case cases[] = {
        // Seven in rows of three: the seventh in the middle (W 76: (76 - 20) / 2).
        {7, 3, {{6, 6}, {28, 6}, {50, 6}, {6, 28}, {28, 28}, {50, 28}, {28, 50}}, {162, 39, 76, 76}},
        // Five in rows of three: the last two half a step either side of the middle.
        {5, 3, {{6, 6}, {28, 6}, {50, 6}, {17, 28}, {39, 28}}, {162, 39, 76, 54}},
        // Six in rows of four: the last two in the middle columns.
        {6, 4, {{6, 6}, {28, 6}, {50, 6}, {72, 6}, {28, 28}, {50, 28}}, {151, 39, 98, 54}},
        // Five in rows of four: the fifth centred between the columns (W 98).
        {5, 4, {{6, 6}, {28, 6}, {50, 6}, {72, 6}, {39, 28}}, {151, 39, 98, 54}},
        {7, 4, {{6, 6}, {28, 6}, {50, 6}, {72, 6}, {17, 28}, {39, 28}, {61, 28}}, {151, 39, 98, 54}},
        {8, 4, {{6, 6}, {28, 6}, {50, 6}, {72, 6}, {6, 28}, {28, 28}, {50, 28}, {72, 28}}, {151, 39, 98, 54}},
        // Fewer than a row: no centring.
        {2, 5, {{6, 6}, {28, 6}}, {173, 39, 54, 32}},
        // Rows of two are never centred.
        {3, 2, {{6, 6}, {28, 6}, {6, 28}}, {173, 39, 54, 54}},
        {1, 1, {{6, 6}}, {184, 39, 32, 32}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mAssigned) + " per " + std::to_string(c.mPerRow));
        // The row length is an attribute read at build time, so each case needs a new editor.
        auto& editor = BuildMatrix("max-knob-per-row=\"" + std::to_string(c.mPerRow) + "\"");
        AssignFirst(c.mAssigned);
        editor.Refresh();
        EXPECT_EQ(ShownPositions(editor), c.mPositions);
        EXPECT_EQ(editor.getBounds(), c.mBounds);
        EXPECT_TRUE(editor.isVisible());
        for (int i = 0; i < c.mAssigned; ++i)
            EXPECT_EQ(editor.GetAmountKnobs()[i]->GetParamIdFromIdx(0), 100 + i) << i;
        // The model keeps its values across builds. Without this reset the seven assignments of
        // the first case would still be there when the second expects five.
        for (int s = 0; s < 8; ++s)
            mModel.mParameters[100 + s].mValue = 0.5f;
    }
}

// Puts the largest int into one size at a time and checks that the layout still has positive
// dimensions and no negative positions.
TEST_F(SourceEditorTest, SizesUpToTheIntLimitLayOutWithinTheLargestLength)
{
    // Each size, times the scale, fits no int; the grid's sums then wrapped to negative places.
    const std::string background = R"(<smartcomponent title="Ed Background" x="0" y="0" w="5" h="5"/>)";
    struct Case
    {
        const char* mFrom;
        const char* mTo;
        int mKnobSize;
    };
    // The last case keeps the margin of 4 and adds a background margin through the same
    // replacement. A huge knob size is cut to kMaxLayoutPixels, while the other three cases leave
    // the knob at 20.
    const Case cases[] = {
        {R"(knob-size="20")", R"(knob-size="2147483647")", Utils::kMaxLayoutPixels},
        {R"(space-between-knobs="2")", R"(space-between-knobs="2147483647")", 20},
        {R"(margin="4")", R"(margin="2147483647")", 20},
        {R"(margin="4")", R"(margin="4" bg-margin="2147483647")", 20},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mTo);
        // Seven knobs in rows of three give two full rows and a centred last one, so the huge size
        // passes through the column, row and centring sums.
        std::string xml = Matrix(R"(max-knob-per-row="3")", Knobs("Amount", 8) + background);
        // Swaps the size inside the finished text because Matrix already writes these attributes.
        // If its wording changes, find returns npos and replace throws, so the case cannot pass by
        // testing the ordinary sizes.
        xml.replace(xml.find(c.mFrom), std::string_view(c.mFrom).size(), c.mTo);
        const ViewBuildResult built = Build(xml);
        ASSERT_FALSE(built.Failed()) << built.mError;
        auto& editor = FindBuilt<SourceEditorWithMatrix>(*mBuilder, "Ed");
        editor.SetOwner(&mOwner, mOwner.GetOwnerArea(), mOwner.GetOwnerIndex());
        AssignFirst(7);
        editor.Refresh();
        ASSERT_TRUE(editor.isVisible());
        EXPECT_GT(editor.getWidth(), 0);
        EXPECT_GT(editor.getHeight(), 0);
        const SmartComponent* bg = editor.FindChildComponent("Ed Background", true);
        ASSERT_NE(bg, nullptr);
        EXPECT_GE(bg->getX(), 0);
        EXPECT_GE(bg->getY(), 0);
        // The background's right edge must stay inside the editor, which ties the two sums
        // together: both have to be limited in a way that agrees.
        EXPECT_LE(bg->getRight(), editor.getWidth());
        for (SoftKnob* knob : editor.GetAmountKnobs())
            if (knob->isVisible())
            {
                EXPECT_GE(knob->getX(), 0) << knob->getName();
                EXPECT_GE(knob->getY(), 0) << knob->getName();
                EXPECT_EQ(knob->getWidth(), c.mKnobSize) << knob->getName();
            }
    }
}

// Tries the preferred place below the owner, then the bottom, left and right edges of the 400 x
// 300 parent, with and without a background margin.
TEST_F(SourceEditorTest, TheEditorSitsBelowTheOwnerUnlessItWouldLeaveTheParent)
{
    const std::string background = R"(<smartcomponent title="Ed Background" x="0" y="0" w="5" h="5" border="1" )"
                                   R"(border-thickness="0.05" rounded-corners-size="3"/>)";
    struct Case
    {
        const char* mName;
        juce::Rectangle<int> mOwner;
        bool mBackground;
        juce::Rectangle<int> mBounds;
    };
    // Two knobs: W 54, H 32; with the background margin of 15 the editor is 84 x 62.
    const Case cases[] = {
        {"centred below", {150, 20, 100, 20}, false, {173, 39, 54, 32}},
        {"with background margin", {150, 20, 100, 20}, true, {158, 24, 84, 62}},
        {"bottom: above the owner", {150, 260, 100, 20}, true, {158, 199, 84, 62}},
        {"bottom without margin", {150, 260, 100, 30}, false, {173, 229, 54, 32}},
        {"left edge: clamped to 0", {0, 20, 20, 20}, true, {0, 24, 84, 62}},
        {"right edge: kept inside", {380, 20, 20, 20}, true, {316, 24, 84, 62}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Set before BuildMatrix, which hands the area to the editor.
        mOwner.mArea = c.mOwner;
        auto& editor = BuildMatrix("", Knobs("Amount", 8) + (c.mBackground ? background : ""));
        AssignFirst(2);
        editor.Refresh();
        EXPECT_EQ(editor.getBounds(), c.mBounds);
        // Leaving here also skips the reset below. That does no harm, since each case assigns the
        // same two sources.
        if (!c.mBackground)
            continue;
        SmartComponent* bg = editor.FindChildComponent("Ed Background", true);
        ASSERT_NE(bg, nullptr);
        // The background covers the grid without its margin: 84 - 2 * 15 = 54 wide and 62 - 2 * 15
        // = 32 high. The size 5 x 5 in the XML is replaced by the layout.
        EXPECT_EQ(bg->getBounds(), juce::Rectangle<int>(15, 15, 54, 32));
        // A hairline is raised to a tenth of a pixel.
        EXPECT_FLOAT_EQ(bg->GetBorderPart().GetThickness(), 0.1f);
        EXPECT_FLOAT_EQ(bg->GetRoundedCornersSize(), 3.0f);
        for (int s = 0; s < 2; ++s)
            mModel.mParameters[100 + s].mValue = 0.5f;
    }
}

// Takes the assignments away step by step, from three to two to none, and checks that knobs shown
// earlier are hidden again and that the empty editor closes.
TEST_F(SourceEditorTest, NothingToShowClosesAndSurplusKnobsHide)
{
    auto& editor = BuildMatrix("", kMatrixRoles + Knobs("Amount", 8) + Knobs("Sidechain", 8));
    AssignFirst(3);
    mModel.mParameters[301].mValue = 0.5f; // sidechain of source 1: choice 4, source 3
    editor.Refresh();
    ASSERT_TRUE(editor.isVisible());
    EXPECT_EQ(ShownPositions(editor).size(), 3u);
    // Only the assignment with a sidechain shows its sidechain knob, stacked on the amount knob.
    const auto& sidechains = editor.GetSidechainKnobs();
    EXPECT_FALSE(sidechains[0]->isVisible());
    ASSERT_TRUE(sidechains[1]->isVisible());
    EXPECT_EQ(sidechains[1]->getBounds(), editor.GetAmountKnobs()[1]->getBounds());
    // The sidechain knob edits the amount of the sidechain, 400 + 1, and not the choice at 301.
    // Its colour is that of the sidechain's source 3, not of source 1, which it modulates.
    EXPECT_EQ(sidechains[1]->GetParamIdFromIdx(0), 401);
    EXPECT_EQ(sidechains[1]->GetBorderPart().GetColour(), juce::Colour(0xff400000));
    for (std::size_t i = 3; i < 8; ++i)
        EXPECT_FALSE(sidechains[i]->isVisible()) << i;

    // One assignment fewer: its knob goes.
    mModel.mParameters[102].mValue = 0.5f;
    editor.Refresh();
    EXPECT_EQ(ShownPositions(editor).size(), 2u);

    for (int s = 0; s < 2; ++s)
        mModel.mParameters[100 + s].mValue = 0.5f;
    editor.Refresh();
    EXPECT_FALSE(editor.isVisible());
}

// Shown knobs follow the order of src-displayed, not the source index, so the first knob belongs
// to source 5 and must write parameter 105.
TEST_F(SourceEditorTest, TurningAKnobEditsItsAssignmentsAmount)
{
    auto& editor = BuildMatrix(R"(src-displayed="5,2")");
    mModel.mParameters[102].mValue = 0.75f;
    // An amount below the middle is an assignment too.
    mModel.mParameters[105].mValue = 0.25f;
    editor.Refresh();
    SoftKnob& first = *editor.GetAmountKnobs()[0];
    ASSERT_EQ(first.GetParamIdFromIdx(0), 105);
    mModel.mEvents.clear();
    first.SetMainParamValue(0.9f);
    EXPECT_FLOAT_EQ(mModel.mParameters[105].mValue, 0.9f);
    EXPECT_FLOAT_EQ(mModel.mParameters[102].mValue, 0.75f);
}

// While a drag hovers over the destination its assignment is tentative. The editor then dims the
// others so that the new one stands out.
TEST_F(SourceEditorTest, DuringADragOnlyTheTentativeKnobKeepsItsFullColour)
{
    auto& editor = BuildMatrix("", kMatrixRoles + Knobs("Amount", 8));
    AssignFirst(3);
    // Takes the id of the amount parameter, not a source index: 101 is source 1 on destination 0.
    // The colours change at the following Refresh.
    editor.SetPendingAssignment(101);
    editor.Refresh();
    const auto& shown = editor.GetShownAssignments();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ((std::vector<bool> {shown[0].mPending, shown[1].mPending, shown[2].mPending}),
              (std::vector<bool> {false, true, false}));
    const auto& knobs = editor.GetAmountKnobs();
    EXPECT_EQ(Alpha(*knobs[0]), SourceEditorBase::kDimmedAlpha);
    EXPECT_EQ(knobs[1]->GetBorderPart().GetColour(), juce::Colour(0xff200000));
    EXPECT_EQ(Alpha(*knobs[2]), SourceEditorBase::kDimmedAlpha);

    // The drag left: all back to full colour, except a deactivated assignment.
    editor.SetPendingAssignment(std::nullopt);
    // 202 is the activated switch of source 2 on destination 0. The assignment keeps its amount
    // and its knob, so it is dimmed instead of hidden.
    mModel.mParameters[202].mValue = 0.0f;
    editor.Refresh();
    EXPECT_EQ(Alpha(*knobs[0]), 255);
    EXPECT_EQ(Alpha(*knobs[1]), 255);
    EXPECT_EQ(Alpha(*knobs[2]), SourceEditorBase::kDimmedAlpha);
}

// A source or destination selected on the page locks the editor. The lock holds while either of
// the two is selected and ends when both are back at "None".
TEST_F(SourceEditorTest, SelectingASourceOrDestinationOnThePageKeepsTheMatrixEditorClosed)
{
    auto& editor = BuildMatrix("", Knobs("Amount", 8) + R"(<multiple_params param="600" title="current-mod-src"/>)"
                                       R"(<multiple_params param="700" title="current-mod-dest"/>)");
    // "current-mod-dest" has three values: two destinations.
    EXPECT_EQ(editor.IModulationEditor::mNbDest, 2u);
    AssignFirst(2);
    editor.Refresh();
    ASSERT_TRUE(editor.isVisible());

    struct Step
    {
        std::int32_t mParam;
        float mValue;
        bool mLocked;
    };
    // In order: source entry 1, then destination entry 2, then the source back to "None" with the
    // destination still selected, and at last both at "None", which lifts the lock.
    const Step steps[] = {{600, 0.5f, true}, {700, 0.9f, true}, {600, 0.0f, true}, {700, 0.0f, false}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(std::to_string(step.mParam) + " " + std::to_string(step.mValue));
        mModel.HostChange(step.mParam, step.mValue);
        EXPECT_EQ(editor.IsSelectionLocked(), step.mLocked);
        // In the first step this shows that the change closes an open editor. Later steps start
        // hidden, so it shows that a change does not open the editor by itself, even the one that
        // lifts the lock.
        EXPECT_FALSE(editor.isVisible());
        editor.Refresh();
        EXPECT_EQ(editor.isVisible(), !step.mLocked);
        editor.setVisible(false);
    }
}

// Follows the signals through a whole hover: refresh, knob enter and exit, group enter and exit.
// The recorder keeps them in order, so the order of emission is checked as well.
TEST_F(SourceEditorTest, HoveringAKnobTellsThePageWhichSourceItIs)
{
    auto& editor = BuildMatrix(R"(src-limit="3")");
    mModel.mParameters[101].mValue = 0.75f;
    mModel.mParameters[102].mValue = 0.75f;
    SignalRecorder signals(editor, {"SrcAssignedToCurrentDst", "OneAmountIsHovered", "SrcIsEdited",
                                    "EditedModAmountId", "EditedModAmountDestId", "EditedModAmountSrc"});
    mOwner.mIndex = 0;
    editor.Refresh();
    // The first number is the state and the second the source, one report for each of the eight
    // sources. Sources 1 and 2 are assigned, hence the two ones.
    EXPECT_EQ(signals.Take(), (std::vector<std::string> {"SrcIsEdited(0,0)", "SrcIsEdited(1,1)", "SrcIsEdited(1,2)",
                                                        "SrcIsEdited(0,3)", "SrcIsEdited(0,4)", "SrcIsEdited(0,5)",
                                                        "SrcIsEdited(0,6)", "SrcIsEdited(0,7)"}));

    // Knobs are filled from the assigned sources 1 and 2, so the second knob stands for source 2
    // and amount 102.
    SoftKnob& second = *editor.GetAmountKnobs()[1];
    editor.onSmartComponentMouseEnter(&second, MouseAt(second, 2, 2));
    // Source 1 is assigned as well but is reported as 0: while a knob is hovered, the hovered
    // source alone gets a 1.
    EXPECT_EQ(signals.Take(),
              (std::vector<std::string> {"SrcAssignedToCurrentDst(0,0)", "SrcAssignedToCurrentDst(0,1)",
                                         "SrcAssignedToCurrentDst(1,2)", "OneAmountIsHovered(1)",
                                         "EditedModAmountId(102,0)", "EditedModAmountDestId(1,0)",
                                         "EditedModAmountSrc(2)"}));
    EXPECT_TRUE(editor.isTimerRunning(SourceEditorBase::kShowOnOwnerTimer));
    editor.onSmartComponentMouseExit(&second, MouseAt(second, 30, 2));
    // Leaving the knob takes back the destination id at once. OneAmountIsHovered stays at 1 until
    // the pointer has left the whole editor.
    EXPECT_EQ(signals.Take(), (std::vector<std::string> {"EditedModAmountDestId(0,0)"}));
    EXPECT_FALSE(editor.isTimerRunning(SourceEditorBase::kShowOnOwnerTimer));

    // A knob beyond the shown assignments is not one of them.
    SoftKnob& spare = *editor.GetAmountKnobs()[2];
    editor.onSmartComponentMouseEnter(&spare, MouseAt(spare, 2, 2));
    EXPECT_TRUE(signals.Take().empty());

    // Entering the editor reports the hovered source 100 ms later; leaving it ends the hover.
    editor.MouseEnteredGroup(MouseAt(editor, 2, 2));
    RunMessagesFor(150);
    EXPECT_EQ(WithoutEdited(signals.Take()), (std::vector<std::string> {"SrcAssignedToCurrentDst(0,0)", "SrcAssignedToCurrentDst(0,1)",
                                                        "SrcAssignedToCurrentDst(1,2)", "OneAmountIsHovered(1)"}));
    // Cleared before the exit, so that neither the editor nor its owner is hovered when the close
    // timer runs.
    mOwner.mHovered = false;
    editor.MouseExitedGroup(MouseAt(editor, -100, -100));
    EXPECT_TRUE(editor.isTimerRunning(IModulationEditor::kCloseTimer));
    RunMessagesFor(150);
    // Closed after 50 ms: no source is edited any more; the hover ends at 100 ms.
    EXPECT_EQ(signals.Take(), (std::vector<std::string> {"SrcIsEdited(0,0)", "SrcIsEdited(0,1)", "SrcIsEdited(0,2)",
                                                        "SrcIsEdited(0,3)", "SrcIsEdited(0,4)", "SrcIsEdited(0,5)",
                                                        "SrcIsEdited(0,6)", "SrcIsEdited(0,7)", "OneAmountIsHovered(0)"}));
    EXPECT_FALSE(editor.isVisible());
}

// Calls the slots through the functions the builder connects by name. Each gets a valid source and
// the index 8 just past the last; the colour slot gets a negative one too.
TEST_F(SourceEditorTest, TheColourTooltipAndBipolarSlotsChangeOnlyKnownSources)
{
    auto& editor = BuildMatrix(R"(src-tooltips="LFO 1,LFO 2,c,d,e,f,g,h")");
    AssignFirst(2);
    const auto setColour = GetSlotOf<void(const std::string&, int)>(editor, "SetSrcColor");
    const auto setTooltip = GetSlotOf<void(const std::string&, int)>(editor, "SetSrcTooltip");
    const auto setBipolar = GetSlotOf<void(int, int)>(editor, "SetSrcIsBipolar");
    // A lookup with another name or signature gives an empty function, and calling that would
    // throw, so the test stops here first.
    ASSERT_TRUE(setColour && setTooltip && setBipolar);

    setColour("ff00ff00", 1);
    setColour("ff0000ff", 8);
    setColour("ff0000ff", -1);
    setTooltip("Env", 0);
    setTooltip("Env", 8);
    setBipolar(1, 1);
    setBipolar(8, 1);
    editor.Refresh();
    EXPECT_EQ(editor.mSrcColors[1], juce::Colour(0xff00ff00));
    // The call with index 8 must not spill over to the last source, and further down the tooltip
    // list must not grow past eight.
    EXPECT_EQ(editor.mSrcColors[7], juce::Colour(0xff800000));
    EXPECT_EQ(editor.GetAmountKnobs()[1]->GetBorderPart().GetColour(), juce::Colour(0xff00ff00));
    // The source's text is followed by ": @" in the knob's template, and a text set later reaches
    // the knob at the next Refresh.
    EXPECT_EQ(editor.GetAmountKnobs()[0]->mTooltipTemplate, "Env: @");
    EXPECT_EQ(editor.GetAmountKnobs()[1]->mTooltipTemplate, "LFO 2: @");
    EXPECT_EQ(editor.mSrcTooltips.size(), 8u);
    EXPECT_TRUE(editor.IsSourceBipolar(1));
    setBipolar(1, 0);
    EXPECT_FALSE(editor.IsSourceBipolar(1));

    // A malformed colour is logged and gives the library's default colour.
    LogCapture log({"gui error"});
    setColour("not a colour", 1);
    EXPECT_EQ(editor.mSrcColors[1], juce::Colour()) << "the library's default colour";
    EXPECT_EQ(log.Count("malformed"), 1u) << log.AllLines();
}

// An observer belongs to one source and receives the destination index. Drops of a source without
// an observer, or with an index outside 0 to 7, are ignored.
TEST_F(SourceEditorTest, DropObserversHearTheirSourceOnly)
{
    auto& editor = BuildMatrix("");
    std::vector<std::pair<int, int>> heard;
    // The observer refers to the local list, so no drop may be notified once this scope has ended.
    editor.SetDropObserver(3, [&](std::int32_t dest) { heard.emplace_back(3, dest); });
    editor.NotifyDrop(3, 1);
    editor.NotifyDrop(2, 1);
    editor.NotifyDrop(8, 1);
    editor.NotifyDrop(-1, 1);
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>> {{3, 1}}));
}

TEST_F(SourceEditorTest, TheMatrixEditorAssignsAndRemovesThroughTheAmounts)
{
    auto& editor = BuildMatrix("");
    // Returns the id of the amount it wrote, 100 + 3 + 8 * 1 = 111. An unknown source yields no
    // value instead of an id.
    EXPECT_EQ(editor.AssignSource(3, 1), std::optional<std::int32_t>(111));
    EXPECT_FLOAT_EQ(mModel.mParameters[111].mValue, 0.625f);
    EXPECT_EQ(editor.AssignSource(8, 1), std::nullopt);
    mOwner.mIndex = 1;
    // The fixture attached the owner as destination 0, and the editor lists the assignments of the
    // owner's destination, so it has to be attached again as destination 1.
    editor.SetOwner(&mOwner, mOwner.mArea, 1);
    editor.RefreshAssignments();
    ASSERT_EQ(editor.GetShownAssignments().size(), 1u);
    EXPECT_EQ(editor.GetShownAssignments()[0].mSource, 3);
    // Takes the amount id that AssignSource returned and puts the parameter back to the middle,
    // which ends the assignment.
    editor.RemoveAssignment(111);
    EXPECT_FLOAT_EQ(mModel.mParameters[111].mValue, 0.5f);
}

TEST_F(SourceEditorTest, HoveredKnobsAndDestinationEditorsShowTheSourceOnTheDestinationsOwnSliders)
{
    // Parameter 4 is the modulation amount the destination's own slider is declared with; the
    // hover must replace it by the amount of the hovered assignment.
    mModel.mParameters[4].mValue = 0.5f;
    // Editor and destination are built in one view because the destination finds its editor by the
    // name in source-editor-name.
    const ViewBuildResult built = Build(
        Matrix(R"(src-bipolar="1")", Knobs("Amount", 8))
        + R"(<modulation_drag_dest title="Dst" x="200" y="200" w="40" h="40" dest-index="0" source-editor-name="Ed">)"
          R"(<softknob type="modulation" title="Cut" param="1" x="0" y="0" w="40" h="40">)"
          R"(<multiple_params param="4" title="mod-amount"/></softknob></modulation_drag_dest>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& editor = FindBuilt<SourceEditorWithMatrix>(*mBuilder, "Ed");
    auto& dest = FindBuilt<ModulationDragDestComponent>(*mBuilder, "Dst");
    ASSERT_NE(editor.GetDropDestinations(0), nullptr);
    EXPECT_EQ(editor.GetDropDestinations(0)->size(), 1u);
    // A destination index nobody registered gives a null pointer, not an empty list, so callers
    // must check it.
    EXPECT_EQ(editor.GetDropDestinations(1), nullptr);
    ASSERT_EQ(dest.GetModulationDisplays().size(), 1u);
    WithModulationDisplay& display = *dest.GetModulationDisplays()[0];

    AssignFirst(2);
    // The real destination is the owner here, since the fake one has no sliders to show anything
    // on.
    editor.SetOwner(&dest, dest.GetOwnerArea(), 0);
    editor.Refresh();
    SoftKnob& second = *editor.GetAmountKnobs()[1];
    editor.onSmartComponentMouseEnter(&second, MouseAt(second, 2, 2));
    // Entering the knob just starts the timer; the slider changes once it has run out.
    EXPECT_FALSE(display.IsModulationShown());
    RunMessagesFor(150);
    EXPECT_TRUE(display.IsModulationShown());
    EXPECT_EQ(display.GetModAmountParamId(), 101);
    // src-bipolar lists source indexes, so "1" marks source 1 as bipolar and is not a switch for
    // the whole editor.
    EXPECT_TRUE(display.IsAmountBipolar());
    EXPECT_EQ(display.mModColour, juce::Colour(0xff200000));
    editor.onSmartComponentMouseExit(&second, MouseAt(second, 30, 2));
    // Hiding has no delay, unlike showing.
    EXPECT_FALSE(display.IsModulationShown());

    // What a destination editor asks for: source 0 through amount 100 on destination 0.
    editor.ShowSourceOnDest(0, 0, 100);
    EXPECT_TRUE(display.IsModulationShown());
    EXPECT_EQ(display.GetModAmountParamId(), 100);
    EXPECT_FALSE(display.IsAmountBipolar());
    EXPECT_EQ(display.mModColour, juce::Colour(0xff100000));
    editor.HideSourceOnDest(0);
    EXPECT_FALSE(display.IsModulationShown());
    // 108 is source 0 on destination 1, which has no component in this view. The request must have
    // no effect on the slider of destination 0.
    editor.ShowSourceOnDest(1, 0, 108);
    EXPECT_FALSE(display.IsModulationShown());
}

/** Slot layout, 4 sources, 2 destinations, 3 slots: destination 0's amounts 100..102 and
    source choices 103..105. */
TEST_F(SourceEditorTest, TheSlotEditorShowsAndWritesTheSlotsOfTheOwnersDestination)
{
    // The fixture filled these ids for the matrix layout. They are emptied first because the slot
    // layout uses 103 to 105 and 109 to 111 as choices, not as amounts.
    for (std::int32_t id = 100; id < 112; ++id)
        mModel.mParameters[id] = {};
    for (std::int32_t id : {103, 104, 105, 109, 110, 111})
        mModel.mParameters[id].mItems = {"None", "S0", "S1", "S2", "S3"};
    for (std::int32_t id : {100, 101, 102, 106, 107, 108})
        mModel.mParameters[id].mValue = 0.5f;
    const ViewBuildResult built = Build(
        R"(<source-editor-with-slots title="Ed" x="0" y="0" w="200" h="200" nb-src="4" nb-dest="2" src-limit="3" )"
        R"(knob-size="20" space-between-knobs="2" margin="4" src-colors="ff100000,ff200000,ff300000,ff400000">)"
        R"(<multiple_params param="100" title="dest0-amount-first"/><multiple_params param="103" title="dest0-src-first"/>)"
        R"(<multiple_params param="106" title="dest1-amount-first"/><multiple_params param="109" title="dest1-src-first"/>)"
        + Knobs("Amount", 3) + "</source-editor-with-slots>");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& editor = FindBuilt<SourceEditorWithSlots>(*mBuilder, "Ed");
    editor.SetOwner(&mOwner, mOwner.mArea, 0);

    // A drag of source 2 over destination 0 takes the first free slot.
    const std::optional<std::int32_t> amount = editor.AssignSource(2, 0);
    // An ASSERT, because the value is dereferenced further down.
    ASSERT_EQ(amount, std::optional<std::int32_t>(100));
    // Choice 3 of five: source 2.
    EXPECT_EQ(static_cast<int>(5.0f * mModel.mParameters[103].mValue), 3);
    EXPECT_FLOAT_EQ(mModel.mParameters[100].mValue, 0.625f);
    // Marks the new slot as tentative, the state it has while the drag is still over the
    // destination.
    editor.SetPendingAssignment(amount);
    editor.Refresh();
    ASSERT_TRUE(editor.isVisible());
    ASSERT_EQ(ShownPositions(editor).size(), 1u);
    EXPECT_EQ(editor.GetAmountKnobs()[0]->GetParamIdFromIdx(0), 100);
    EXPECT_EQ(editor.GetAmountKnobs()[0]->GetBorderPart().GetColour(), juce::Colour(0xff300000));

    // The drag left: the slot is free again and the editor has nothing to show.
    editor.RemoveAssignment(*amount);
    // The mark is cleared along with the assignment, so that no pending id refers to a slot that
    // is free again.
    editor.SetPendingAssignment(std::nullopt);
    editor.Refresh();
    EXPECT_FALSE(editor.isVisible());
}

} // namespace
