/*
 * Tests the editors that list, one row per entry, the destinations a modulation source reaches. A
 * test assembles XML with Row, Rows, Matrix or Slots, builds it through the fixture, sets
 * parameter values in the model, and calls ShowFor, which attaches an owner and refreshes. It then
 * compares the rows, parameter bindings, signals or recorded display calls with expected text. In
 * the matrix layout every pair of source and destination has its own amount parameter, while in
 * the slot layout a second parameter per slot selects the source. The model outlives a build, so
 * values set for one case are still there in the next.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonControlled.h"
#include "jucecorvelllib/src/widgets/modulation/DestinationEditors.h"
#include "jucecorvelllib/src/widgets/modulation/SourceEditorBase.h"
#include "jucecorvelllib/src/widgets/sliders/views/SoftBar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;
using ::testing::HasSubstr;
using Lines = std::vector<std::string>;

// These three first ids are repeated as literals in kMatrixParams, so a change here needs the same
// change there.
constexpr std::int32_t kFirstAmount = 100;    // matrix: 100 + s + 3 d
constexpr std::int32_t kFirstActivated = 200;
constexpr std::int32_t kFirstSourceActivated = 300;
constexpr std::int32_t kNbSrc = 3;
constexpr std::int32_t kNbDest = 4;

// The source runs fastest: Amount(2, 0) is 102, Amount(0, 1) is 103, and the last of the twelve
// ids is Amount(2, 3) = 100 + 2 + 9 = 111.
std::int32_t Amount(std::int32_t source, std::int32_t dest)
{
    return kFirstAmount + source + kNbSrc * dest;
}

/** A matrix editor whose display of modulation on destination widgets is recorded. */
class RecordingMatrixEditor : public DestinationEditorWithMatrix
{
public:
    using DestinationEditorWithMatrix::DestinationEditorWithMatrix;

    // Show and hide calls share one list, so a test can check their relative order as well as
    // their arguments.
    Lines mCalls;
    std::vector<juce::Colour> mColours {juce::Colour(0xff112233), juce::Colour(0xff445566)};

protected:
    bool HasSourceDisplay() const noexcept override { return true; }
    void ShowSourceOnDest(std::int32_t dest, std::int32_t source, std::int32_t amountParamId) override
    {
        mCalls.push_back("show(" + std::to_string(dest) + "," + std::to_string(source) + ","
                         + std::to_string(amountParamId) + ")");
    }
    void HideSourceOnDest(std::int32_t dest) override { mCalls.push_back("hide(" + std::to_string(dest) + ")"); }
    // There are two colours for the three sources of the test matrix, so source 2 has none. The
    // sidechain test uses that gap to check that a missing colour leaves the old one in place.
    std::optional<juce::Colour> SourceColour(std::int32_t source) const override
    {
        if (source < 0 || static_cast<std::size_t>(source) >= mColours.size())
            return std::nullopt;
        return mColours[static_cast<std::size_t>(source)];
    }
};

// Adds the tag "recording-destination-editor" to those ActionsBuilder knows, so that a view can
// contain a RecordingMatrixEditor; other tags are passed on unchanged.
class EditorsBuilder : public ActionsBuilder
{
public:
    using ActionsBuilder::ActionsBuilder;

    std::unique_ptr<SmartComponent> CreateProductComponent(const XmlNode& element, const std::string& title,
                                                           bool& buildChildren) override
    {
        // The name is compared with its explicit length, so the comparison does not depend on a
        // terminating zero in the parsed text.
        if (std::string_view(element.name(), element.name_size()) == "recording-destination-editor")
            return std::make_unique<RecordingMatrixEditor>(element, title, GetShared(),
                                                           ReadModulationEditorParams(element, title, GetShared()));
        return ActionsBuilder::CreateProductComponent(element, title, buildChildren);
    }
};

class FakeOwner : public IModulationEditor::OwnerComp
{
public:
    bool IsOwnerHovered() const override { return true; }
    std::int32_t GetOwnerIndex() const override { return 0; }
    // Empty on purpose for these tests: the position checks use the area that ShowFor hands to
    // SetOwner.
    juce::Rectangle<int> GetOwnerArea() const override { return {}; }
};

/** One row "<editor> Dest <a> ..." with the roles asked for. */
std::string Row(const std::string& editor, int a, bool offOn = false, bool sidechain = false)
{
    // Parts are recognised by their titles, so the exact words and spaces matter. Rows count from
    // 1 and are stacked 20 pixels apart, which puts row 3 at y = 40. Parameter ids 1 to 4 are the
    // bindings from the XML; a test that still reads 2 from an OffOn button knows that the refresh
    // left that button alone.
    const std::string name = editor + " Dest " + std::to_string(a) + " ";
    std::string xml = "<smartcomponent title=\"" + name + "Container\" x=\"0\" y=\"" + std::to_string(20 * (a - 1))
                      + "\" w=\"120\" h=\"20\"><smartcomponent title=\"" + name
                      + "Text\" x=\"0\" y=\"0\" w=\"40\" h=\"20\"/><softbar title=\"" + name
                      + "Amount\" param=\"1\" x=\"40\" y=\"0\" w=\"40\" h=\"20\"/>";
    if (offOn)
        xml += "<buttoncontrolled title=\"" + name + "OffOn\" param=\"2\" x=\"80\" y=\"0\" w=\"10\" h=\"10\"/>";
    if (sidechain)
        xml += "<buttoncontrolled title=\"" + name + "Sidechain Source\" param=\"3\" x=\"90\" y=\"0\" w=\"10\" h=\"10\"/>"
               "<softbar title=\"" + name + "Sidechain Amount\" param=\"4\" x=\"100\" y=\"0\" w=\"10\" h=\"10\"/>"
               "<smartcomponent title=\"" + name + "Sidechain Amount Border\" x=\"100\" y=\"0\" w=\"10\" h=\"10\"/>";
    return xml + "</smartcomponent>";
}

// The count is the number of rows the editor can fill and is independent of nb-dest. With fewer
// rows than modulated destinations, the later destinations are not shown.
std::string Rows(const std::string& editor, int count, bool offOn = false, bool sidechain = false)
{
    std::string xml;
    for (int a = 1; a <= count; ++a)
        xml += Row(editor, a, offOn, sidechain);
    return xml;
}

// The title gives the role of a parameter and the id is the first of a block: amounts from 100,
// activation per source and destination from 200, activation per source from 300.
const std::string kMatrixParams = "<multiple_params param=\"100\" title=\"first-amount\"/>"
                                  "<multiple_params param=\"200\" title=\"first-activated\"/>"
                                  "<multiple_params param=\"300\" title=\"first-source-activated\"/>";

/** A matrix editor "DE" (3 sources, 4 destinations) with `inner` as its children. */
std::string Matrix(const std::string& inner, const std::string& attributes = "",
                   const std::string& tag = "destination-editor-with-matrix")
{
    // The four names match nb-dest, without which the build fails. The placement test depends on
    // the 120 x 80 size. The tag can be replaced to get the recording editor with the same layout.
    return "<" + tag + " title=\"DE\" nb-src=\"3\" nb-dest=\"4\" dest-names=\"P0,P1,P2,P3\" x=\"0\" y=\"0\" "
           "w=\"120\" h=\"80\" " + attributes + ">" + kMatrixParams + inner + "</" + tag + ">";
}

/** Views of destination editors in a 400 x 300 root; every matrix amount starts neutral. */
class DestinationEditorView : public ::testing::Test
{
protected:
    DestinationEditorView()
    {
        mRoot.setSize(400, 300);
        // An amount of 0.5 means no modulation, so nothing is listed until a test moves a value
        // away from it. The range 100 to 159 covers the twelve matrix amounts 100 to 111 but not
        // the low ids of the slot layout, which its test sets itself.
        for (std::int32_t id = 100; id < 160; ++id)
            mModel.mParameters[id].mValue = 0.5f;
    }

    // Replaces the whole view, so references obtained from Editor() before this call must be
    // fetched again. Parameter values are not reset, which lets a test prepare the model before it
    // builds.
    ViewBuildResult Build(const std::string& components)
    {
        const auto path = mFolder / "view.xml";
        WriteFile(path, "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">" + components
                            + "</components></rootnode>");
        mBuilder.reset();
        mRoot.removeAllChildren();
        mBuilder = std::make_unique<EditorsBuilder>(&mRoot, mModel);
        return TryBuildUI(*mBuilder, path.string());
    }

    template <typename T = DestinationEditorBase>
    T& Editor(const std::string& title = "DE")
    {
        return FindBuilt<T>(*mBuilder, title);
    }

    /** Opens the editor of `editor` for source `source` below an owner at `area`. */
    void ShowFor(DestinationEditorBase& editor, std::int32_t source, juce::Rectangle<int> area = {10, 100, 30, 20})
    {
        // The source index arrives with SetOwner, so this has to come before Refresh, which fills
        // the rows for that source. The default area ends at y = 120.
        editor.SetOwner(&mOwner, area, source);
        editor.Refresh();
    }

    // Reads the first binding, so the view must have at least one.
    static std::int32_t BoundId(const IViewControlled& view) { return view.GetBoundParameters().front().mParamId; }

    /** "text=id" for every open row, "-" for a closed one. */
    static std::string ShownRows(const DestinationEditorBase& editor)
    {
        // With destinations 0 and 2 fed by source 1 in a three-row editor, the result is "P0=101
        // P2=107 -". The id after the equals sign is the one the amount bar is bound to, so one
        // string checks the order, the names and the bindings together.
        std::string text;
        for (const DestinationEditorBase::DestinationRow& row : editor.GetRows())
        {
            if (!text.empty())
                text += " ";
            text += row.mContainer->isVisible()
                        ? row.mText->GetText() + "=" + std::to_string(BoundId(*row.mAmount))
                        : "-";
        }
        return text;
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = MakeTempFolder("destination-editor");
    FeatureParameterModel mModel;
    ViewComp mRoot {"View"};
    std::unique_ptr<EditorsBuilder> mBuilder;
    FakeOwner mOwner;
};

TEST_F(DestinationEditorView, ConfigurationErrorsAbortTheBuild)
{
    struct Case
    {
        std::string mXml;
        const char* mError;
    };
    // Too few names, 2 of 4, are reported with both counts; a missing dest-names attribute, or
    // three names for two destinations, gives the shorter message. The slot editor accepts two
    // sets of ids. With 3 sources and 2 destinations these are 2 x 2 = 4 for amounts and sources,
    // or 3 + 3 x 2 = 9 when the activation parameters are added, so a single id is refused.
    const Case cases[] {
        {"<destination-editor-with-matrix title=\"DE\" nb-src=\"3\" nb-dest=\"4\" dest-names=\"a,b\">" + kMatrixParams
             + "</destination-editor-with-matrix>",
         "[SegmentsDestinationQuickEditPopup] dest-names: Must declare 4 destination names. Only 2 destination "
         "names are declared"},
        {"<destination-editor-with-matrix title=\"DE\" nb-src=\"3\" nb-dest=\"4\" x=\"0\" y=\"0\" w=\"9\" h=\"9\">"
             + kMatrixParams
             + "</destination-editor-with-matrix>",
         "[DestinationEditorBase] wrong number of destination names defined"},
        {"<destination-editor-with-matrix title=\"DE\" nb-src=\"3\" nb-dest=\"2\" dest-names=\"a,b,c\" x=\"0\" y=\"0\" "
         "w=\"9\" h=\"9\">" + kMatrixParams
             + "</destination-editor-with-matrix>",
         "[DestinationEditorBase] wrong number of destination names defined"},
        {Matrix("<smartcomponent title=\"DE Dest 1 Container\" x=\"0\" y=\"0\" w=\"9\" h=\"9\">"
                "<smartcomponent title=\"DE Dest 1 Text\" x=\"0\" y=\"0\" w=\"9\" h=\"9\"/></smartcomponent>"),
         "[DestinationEditorBase] must define a Text component and an Amount Slider"},
        // An amount that is not a bar does not count.
        {Matrix("<smartcomponent title=\"DE Dest 1 Container\" x=\"0\" y=\"0\" w=\"9\" h=\"9\">"
                "<smartcomponent title=\"DE Dest 1 Text\" x=\"0\" y=\"0\" w=\"9\" h=\"9\"/>"
                "<smartcomponent title=\"DE Dest 1 Amount\" x=\"0\" y=\"0\" w=\"9\" h=\"9\"/></smartcomponent>"),
         "[DestinationEditorBase] must define a Text component and an Amount Slider"},
        {"<destination-editor-with-slots title=\"DE\" nb-src=\"3\" nb-dest=\"2\" dest-names=\"a,b\">"
         "<multiple_params param=\"1\" title=\"dest0-amount-first\"/></destination-editor-with-slots>",
         "[ModulationSlotsParamController] Must declare 4 or  9 param ids"},
        {"<destination-editor-with-matrix title=\"DE\" nb-dest=\"4\" dest-names=\"a,b,c,d\"/>",
         "DE: Attribute (nb-src) required not defined"},
    };
    // The XML is printed on a mismatch because the cases have no names of their own.
    for (const Case& c : cases)
        EXPECT_THAT(Build(c.mXml).mError, HasSubstr(c.mError)) << c.mXml;
}

TEST_F(DestinationEditorView, GroupsFromListsRangesParentsAndLoops)
{
    struct Case
    {
        const char* mContent;
        /** Destination to its groups, in insertion order. */
        std::map<std::int32_t, std::vector<int>> mGroups;
        std::vector<int> mIds;
    };
    // A group without an id takes the number after the previous group: 0 at the start, 11 after
    // 10, 6 after 5. Lists may hold expressions, so "0, 1+1" means destinations 0 and 2. Ranges
    // and loops include their end: 1 to 3 covers three destinations, and i from 0 to 2 creates
    // groups 20, 21 and 22. In the parent case destination 1 is already in group 5 and gains 6,
    // while destination 2 enters 6 first and then 5.
    const Case cases[] {
        {"<dest-group dests=\"0\"/><dest-group dests=\"1\"/><dest-group dests=\"2\"/>", {{0, {0}}, {1, {1}}, {2, {2}}},
         {0, 1, 2}},
        {"<dest-group id=\"10\" dests=\"0\"/><dest-group dests=\"0, 1+1\"/>", {{0, {10, 11}}, {2, {11}}}, {10, 11}},
        // A range whose end is not past its start adds nothing and ends the numbered ranges.
        {"<dest-group dest-from=\"3\" dest-to=\"3\" dest-from2=\"0\" dest-to2=\"1\"/>", {}, {0}},
        {"<dest-group dest-from=\"1\" dest-to=\"3\" dest-from2=\"0\" dest-to2=\"1\"/>",
         {{0, {0}}, {1, {0}}, {2, {0}}, {3, {0}}}, {0}},
        {"<dest-group dest-from=\"0\" dest-to=\"1\" dest-from2=\"2\" dest-to2=\"2\" dest-from3=\"2\" dest-to3=\"3\"/>",
         {{0, {0}}, {1, {0}}}, {0}},
        // The parent receives the destinations too, once.
        {"<dest-group id=\"5\" dests=\"1\"/><dest-group dests=\"1,2,2\" parent=\"5\"/>", {{1, {5, 6}}, {2, {6, 5}}},
         {5, 6}},
        {"<for src=\"i\" from=\"0\" to=\"2\"><dest-group id=\"20+i\" dests=\"i\"/></for>",
         {{0, {20}}, {1, {21}}, {2, {22}}}, {20, 21, 22}},
        // A huge range only walks the destinations there are.
        {"<dest-group dest-from=\"2\" dest-to=\"2000000000\"/>", {{2, {0}}, {3, {0}}}, {0}},
    };
    for (const Case& c : cases)
    {
        ASSERT_FALSE(Build(Matrix(std::string("<content>") + c.mContent + "</content>")).Failed()) << c.mContent;
        const DestGroup& groups = Editor().GetDestGroups();
        // Runs past both ends of the four destinations, so -1, 4 and 5 check that an index outside
        // the range yields an empty list.
        for (std::int32_t d = -1; d < 6; ++d)
        {
            const auto expected = c.mGroups.find(d);
            const std::vector<std::uint8_t>& actual = groups.GetGroupsOfDest(d);
            // The ids are bytes; copying them to int makes them comparable with the expected
            // values and prints them as numbers instead of characters on failure.
            EXPECT_EQ(std::vector<int>(actual.begin(), actual.end()),
                      expected == c.mGroups.end() ? std::vector<int> {} : expected->second)
                << c.mContent << " dest " << d;
        }
        const auto& ids = groups.GetGroupIds();
        EXPECT_EQ(std::vector<int>(ids.begin(), ids.end()), c.mIds) << c.mContent;
    }
}

TEST_F(DestinationEditorView, GroupNamesAndBadDestsText)
{
    ASSERT_FALSE(Build(Matrix("<content><dest-group name=\"Filter\" dests=\"1\"/></content>")).Failed());
    // An assertion, not an expectation, because the next line dereferences the pointer.
    ASSERT_NE(Editor().GetDestGroups().GetGroupName(0), nullptr);
    EXPECT_EQ(*Editor().GetDestGroups().GetGroupName(0), "Filter");
    // One unreadable item fails the whole build even though the item before it is valid, and the
    // error quotes the offending text.
    EXPECT_THAT(Build(Matrix("<content><dest-group dests=\"1,nope\"/></content>")).mError, HasSubstr("nope"));
}

TEST_F(DestinationEditorView, MatrixRefreshFillsTheRowsInDestinationOrder)
{
    struct Case
    {
        int mRows;
        std::int32_t mSource;
        std::set<std::int32_t> mModulated;
        const char* mShown;
    };
    // In the first case source 1 feeds destinations 0 and 2, giving ids 100 + 1 + 0 = 101 and 100
    // + 1 + 6 = 107, and the third row stays closed. In the second, source 2 reaches four
    // destinations but two rows exist, so 102 and 105 are shown.
    const Case cases[] {
        {3, 1, {2, 0}, "P0=101 P2=107 -"},
        // More destinations than rows: the first ones.
        {2, 2, {0, 1, 2, 3}, "P0=102 P1=105"},
        {2, 0, {3}, "P3=109 -"},
    };
    for (const Case& c : cases)
    {
        ASSERT_FALSE(Build(Matrix(Rows("DE", c.mRows))).Failed());
        for (const std::int32_t d : c.mModulated)
            mModel.mParameters[Amount(c.mSource, d)].mValue = 0.7f;
        // Another source's assignments are not listed.
        mModel.mParameters[Amount((c.mSource + 1) % kNbSrc, 1)].mValue = 0.2f;
        ShowFor(Editor(), c.mSource);
        EXPECT_EQ(ShownRows(Editor()), c.mShown) << c.mSource;
        EXPECT_TRUE(Editor().isVisible());
        // Needed because the model survives the next Build. Without it the third case, for source
        // 0, would also list P1=103, which the second case set to 0.2 as the assignment of another
        // source.
        for (std::int32_t id = 100; id < 160; ++id)
            mModel.mParameters[id].mValue = 0.5f;
    }
}

TEST_F(DestinationEditorView, NothingModulatedClosesTheEditor)
{
    ASSERT_FALSE(Build(Matrix(Rows("DE", 2))).Failed());
    mModel.mParameters[Amount(1, 1)].mValue = 0.6f;
    ShowFor(Editor(), 1);
    // Confirms that the editor was open, so that the final check proves the refresh closed it.
    ASSERT_TRUE(Editor().isVisible());
    mModel.mParameters[Amount(1, 1)].mValue = 0.5f;
    // Refreshes without a new SetOwner: the editor still has its owner and source 1, and the
    // neutral amount alone makes it close.
    Editor().Refresh();
    EXPECT_FALSE(Editor().isVisible());
    EXPECT_TRUE(Editor().GetDisplayedEntries().empty());
}

TEST_F(DestinationEditorView, OnOffButtonsFollowTheActivatedParameters)
{
    ASSERT_FALSE(Build(Matrix(Rows("DE", 2, true) + "<buttoncontrolled title=\"DE OffOn\" param=\"2\" x=\"0\" "
                              "y=\"70\" w=\"10\" h=\"10\"/>"))
                     .Failed());
    mModel.mParameters[Amount(2, 3)].mValue = 0.9f;
    ShowFor(Editor(), 2);
    ASSERT_NE(Editor().GetGlobalOffOn(), nullptr);
    // The global button follows the source as a whole: 300 + 2 = 302.
    EXPECT_EQ(BoundId(*Editor().GetGlobalOffOn()), kFirstSourceActivated + 2);
    // Destination 3 is the only one modulated, so it takes the first row. Its activation id uses
    // the same layout as the amounts: 200 + 2 + 3 x 3 = 211.
    EXPECT_EQ(BoundId(*Editor().GetRows()[0].mOffOn), kFirstActivated + 2 + kNbSrc * 3);
    // The second row shows nothing, so its button keeps its binding.
    EXPECT_EQ(BoundId(*Editor().GetRows()[1].mOffOn), 2);
}

TEST_F(DestinationEditorView, PlacedBelowTheOwnerAndInsideTheParent)
{
    struct Case
    {
        const char* mOffset;
        juce::Rectangle<int> mOwner;
        juce::Point<int> mPosition;
    };
    // The expected x is the owner's x plus the offset, limited to 0 and 400 - 120 = 280; y is the
    // bottom of the owner. An offset of -30 from x = 10 gives -20 and becomes 0, while 250 + 100 =
    // 350 becomes 280.
    const Case cases[] {
        {"0", {10, 100, 30, 20}, {10, 120}},
        {"15", {10, 100, 30, 20}, {25, 120}},
        {"-30", {10, 40, 30, 20}, {0, 60}},
        // Editor 120 wide in a 400 wide parent.
        {"0", {350, 0, 30, 20}, {280, 20}},
        {"100", {250, 0, 30, 20}, {280, 20}},
        // The largest offset still keeps the editor inside, instead of wrapping to the left.
        {"2147483647", {250, 0, 30, 20}, {280, 20}},
    };
    for (const Case& c : cases)
    {
        ASSERT_FALSE(Build(Matrix(Rows("DE", 1), std::string("offset-x-from-source=\"") + c.mOffset + "\"")).Failed());
        mModel.mParameters[Amount(0, 0)].mValue = 0.6f;
        ShowFor(Editor(), 0, c.mOwner);
        EXPECT_EQ(Editor().getPosition(), c.mPosition) << c.mOffset << " " << c.mOwner.toString();
        // Limiting the position must not shrink the editor, so the size from the XML is checked
        // for every case.
        EXPECT_EQ(Editor().getWidth(), 120);
        EXPECT_EQ(Editor().getHeight(), 80);
    }
}

TEST_F(DestinationEditorView, HideDestKeepsDestinationsOutOfTheList)
{
    // Four rows for four destinations, so a destination missing from the text has been hidden and
    // not merely cut off for lack of rows.
    ASSERT_FALSE(Build(Matrix(Rows("DE", 4), "allow-hiding-dests=\"1\"")).Failed());
    auto& editor = Editor<DestinationEditorWithMatrix>();
    ASSERT_TRUE(editor.HasSlot("HideDest"));
    for (std::int32_t d = 0; d < kNbDest; ++d)
        mModel.mParameters[Amount(0, d)].mValue = 0.75f;
    struct Step
    {
        std::int32_t mDest;
        std::int32_t mHidden;
        const char* mShown;
    };
    // The steps build on each other, since hidden destinations stay hidden until shown again. 256
    // has a low byte of 0 and shows destination 1, 257 has a low byte of 1 and hides it, and the
    // last two steps must leave that result untouched.
    const Step steps[] {
        {2, 1, "P0=100 P1=103 P3=109 -"},
        {2, 0, "P0=100 P1=103 P2=106 P3=109"},
        // Only the low byte counts.
        {1, 256, "P0=100 P1=103 P2=106 P3=109"},
        {1, 257, "P0=100 P2=106 P3=109 -"},
        // Outside nb-dest: ignored.
        {4, 1, "P0=100 P2=106 P3=109 -"},
        {-1, 1, "P0=100 P2=106 P3=109 -"},
    };
    for (const Step& step : steps)
    {
        editor.HideDest(step.mDest, step.mHidden);
        // The list is read after a new refresh, so the test does not depend on HideDest updating
        // the open rows by itself.
        ShowFor(editor, 0);
        EXPECT_EQ(ShownRows(editor), step.mShown) << step.mDest << "," << step.mHidden;
    }

    // Without allow-hiding-dests the slot is not offered and no destination is marked as hidden.
    ASSERT_FALSE(Build(Matrix(Rows("DE", 1))).Failed());
    EXPECT_FALSE(Editor().HasSlot("HideDest"));
    EXPECT_TRUE(Editor<DestinationEditorWithMatrix>().GetHiddenDests().empty());
}

TEST_F(DestinationEditorView, MatrixNamesComeFromTheDestNamesParameter)
{
    // Set before Build, because the item texts are taken as destination names while the view is
    // built. They replace the P0 to P3 that Matrix puts in the attribute.
    mModel.mParameters[400].mItems = {"Pitch", "Cutoff", "Pan", "Width"};
    ASSERT_FALSE(Build(Matrix(Rows("DE", 2) + "<multiple_params param=\"400\" title=\"dest-names\"/>")).Failed());
    EXPECT_EQ(Editor().GetDestNames(), (std::vector<std::string> {"Pitch", "Cutoff", "Pan", "Width"}));
    mModel.mParameters[Amount(1, 2)].mValue = 0.3f;
    ShowFor(Editor(), 1);
    EXPECT_EQ(ShownRows(Editor()), "Pan=107 -");

    // Three items for four destinations.
    mModel.mParameters[400].mItems = {"Pitch", "Cutoff", "Pan"};
    // The item count is held to the same rule as the attribute: it has to equal nb-dest, and the
    // mismatch is a build error even though the attribute itself lists four names.
    EXPECT_THAT(Build(Matrix(Rows("DE", 2) + "<multiple_params param=\"400\" title=\"dest-names\"/>")).mError,
                HasSubstr("[DestinationEditorBase] wrong number of destination names defined"));
}

TEST_F(DestinationEditorView, SetDestNameReplacesANameAndRefusesOthers)
{
    ASSERT_FALSE(Build(Matrix(Rows("DE", 1))).Failed());
    RegistryEntry entry;
    // Checks that the method can also be reached as a slot by name; the calls below go to it
    // directly.
    ASSERT_TRUE(Editor().GetSlot("SetDestName", entry));
    mModel.mParameters[Amount(0, 3)].mValue = 0.6f;
    // The name comes first and the index second. Index 3 has amount id 109, so the row reads
    // "Drive=109" after the refresh.
    Editor().SetDestName("Drive", 3);
    ShowFor(Editor(), 0);
    EXPECT_EQ(ShownRows(Editor()), "Drive=109");

    // The nearest invalid indices on both sides of 0 to 3.
    for (const std::int32_t dest : {4, -1})
    {
        // A new capture for each index, so the count of one refers to this call alone.
        LogCapture log({"gui error"});
        Editor().SetDestName("X", dest);
        EXPECT_EQ(log.Count("[SegmentsDestinationQuickEditPopup] Slot SetDestNameused with an invalid index "
                            + std::to_string(dest)),
                  1u)
            << log.AllLines();
        EXPECT_EQ(Editor().GetDestNames(), (std::vector<std::string> {"P0", "P1", "P2", "Drive"}));
    }
}

/** Slot layout: 2 sources, 3 destinations, 2 slots; amounts 10, 12, 14 and sources 20, 22, 24
    for slot 0 (slot 1 one id above); the activated form adds 30, 31 and bypasses 40, 42, 44. */
std::string Slots(bool activated, int rows)
{
    std::string xml = "<destination-editor-with-slots title=\"DS\" nb-src=\"2\" nb-dest=\"3\" src-limit=\"2\" "
                      "dest-names=\"A,B,C\" x=\"0\" y=\"0\" w=\"120\" h=\"80\">";
    // These are the ids that separate the two accepted forms. The plain form declares 2 x 3 = 6
    // ids, and the activated form 2 + 3 x 3 = 11.
    if (activated)
        xml += "<multiple_params param=\"30\" title=\"src0-activated\"/>"
               "<multiple_params param=\"31\" title=\"src1-activated\"/>";
    for (int d = 0; d < 3; ++d)
    {
        const std::string prefix = "dest" + std::to_string(d) + "-";
        xml += "<multiple_params param=\"" + std::to_string(10 + 2 * d) + "\" title=\"" + prefix + "amount-first\"/>"
               "<multiple_params param=\"" + std::to_string(20 + 2 * d) + "\" title=\"" + prefix + "src-first\"/>";
        if (activated)
            xml += "<multiple_params param=\"" + std::to_string(40 + 2 * d) + "\" title=\"" + prefix
                   + "activated-first\"/>";
    }
    // The rows have OffOn buttons in both forms, so that the plain form can show that a button
    // without an activation parameter keeps id 2.
    return xml + Rows("DS", rows, true) + "<buttoncontrolled title=\"DS OffOn\" param=\"2\" x=\"0\" y=\"70\" "
                                          "w=\"10\" h=\"10\"/></destination-editor-with-slots>";
}

TEST_F(DestinationEditorView, SlotLayoutListsEverySlotOfTheSource)
{
    for (const bool activated : {false, true})
    {
        ASSERT_FALSE(Build(Slots(activated, 3)).Failed());
        // The fixture presets only ids from 100 up, so the six slot amounts are made neutral here.
        // This also clears what the first pass of the loop left behind.
        for (std::int32_t id = 10; id < 16; ++id)
            mModel.mParameters[id].mValue = 0.5f;
        // The first item means that the slot has no source, so item 1 stands for source 0 and item
        // 2 for source 1. The value 0.9 used below selects "s1" and 0.5 selects "s0".
        for (std::int32_t id = 20; id < 26; ++id)
            mModel.mParameters[id].mItems = {"none", "s0", "s1"};
        // Source 1 feeds destination 1 from both slots and destination 2 from slot 1;
        // source 0 takes slot 0 of destination 2.
        const std::pair<std::int32_t, float> values[] {{12, 0.6f}, {22, 0.9f}, {13, 0.4f}, {23, 0.9f},
                                                         {15, 0.8f}, {25, 0.9f}, {14, 0.3f}, {24, 0.5f}};
        // An amount and its source selector lie ten ids apart: 12 goes with 22 for slot 0 of
        // destination 1, and 13 with 23 for slot 1.
        for (const auto& [id, value] : values)
            mModel.mParameters[id].mValue = value;
        auto& editor = Editor<DestinationEditorWithSlots>("DS");
        ShowFor(editor, 1);
        // One row per slot and not per destination, so B appears twice. Slot 14 has an amount of
        // 0.3 but belongs to source 0 and is left out; destination A has neutral amounts.
        EXPECT_EQ(ShownRows(editor), "B=12 B=13 C=15") << activated;
        const DestinationEditorBase::DestinationRow& first = editor.GetRows()[0];
        // The first row is slot 0 of destination 1, hence 40 + 2 x 1 = 42. In the plain form there
        // is nothing to bind and the id from the XML remains.
        EXPECT_EQ(BoundId(*first.mOffOn), activated ? 42 : 2) << activated;
        EXPECT_EQ(BoundId(*editor.GetGlobalOffOn()), activated ? 31 : 2) << activated;
    }
}

/** Groups: 0 holds destination 1, 1 holds 1 and 3, 2 holds 0. Source 2 modulates 1 and 3. */
class DestinationEditorSignals : public DestinationEditorView
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(Build(Matrix("<content><dest-group dests=\"1\"/><dest-group dests=\"1,3\"/>"
                                  "<dest-group dests=\"0\"/></content>" + Rows("DE", 3),
                                  "", "recording-destination-editor"))
                         .Failed());
        // One amount lies above neutral and one below, so both directions count as modulation. The
        // ids are 105 and 111.
        mModel.mParameters[Amount(2, 1)].mValue = 0.7f;
        mModel.mParameters[Amount(2, 3)].mValue = 0.1f;
        // Attached to the editor of this build and before it is shown, so the signals of the first
        // refresh are recorded. A test that builds again would need a new recorder.
        mSignals = std::make_unique<SignalRecorder>(
            Editor(), Lines {"DestIsEdited", "DestSwitchModId", "GrouptIsEdited", "AmountIsHovered"});
    }

    RecordingMatrixEditor& Recording() { return Editor<RecordingMatrixEditor>(); }
    // Empties the list as it returns it, so each comparison covers just the calls made since the
    // previous one.
    Lines TakeCalls() { return std::exchange(Recording().mCalls, {}); }

    // Belongs to the derived fixture, so it is destroyed before the view and the editor it is
    // attached to.
    std::unique_ptr<SignalRecorder> mSignals;
};

TEST_F(DestinationEditorSignals, ShowHoverAndHideInOrder)
{
    ShowFor(Editor(), 2);
    // The first argument is the new state, or the amount id for DestSwitchModId; the second is a
    // destination or a group. Destination 1 is in groups 0 and 1 and destination 3 in group 1, so
    // group 1 is announced twice.
    EXPECT_EQ(mSignals->Take(),
              (Lines {"DestIsEdited(1,1)", "DestSwitchModId(105,1)", "GrouptIsEdited(1,0)", "GrouptIsEdited(1,1)",
                      "DestIsEdited(1,3)", "DestSwitchModId(111,3)", "GrouptIsEdited(1,1)", "AmountIsHovered(0,1)",
                      "AmountIsHovered(0,3)"}));
    EXPECT_EQ(TakeCalls(), (Lines {"show(1,2,105)", "show(3,2,111)"}));

    // The second row shows destination 3, because destinations fill the rows in order and 0 and 2
    // are not modulated.
    SoftBar& second = *Editor().GetRows()[1].mAmount;
    Editor().onSmartComponentMouseEnter(&second, MouseAt(second, 2, 2));
    // Every group is switched off before the groups of the hovered destination are switched on, so
    // group 0, which belongs to destination 1 alone, ends up off.
    EXPECT_EQ(mSignals->Take(), (Lines {"GrouptIsEdited(0,0)", "GrouptIsEdited(0,1)", "GrouptIsEdited(0,2)",
                                        "AmountIsHovered(1,3)", "GrouptIsEdited(1,1)"}));
    EXPECT_EQ(TakeCalls(), (Lines {"hide(1)", "show(3,2,111)"}));
    // x = 200 lies outside the 40 pixel wide bar. Leaving it ends the hover and hides the source
    // on both destinations, yet group 1 is announced as on again.
    Editor().onSmartComponentMouseExit(&second, MouseAt(second, 200, 2));
    EXPECT_EQ(mSignals->Take(), (Lines {"GrouptIsEdited(0,0)", "GrouptIsEdited(0,1)", "GrouptIsEdited(0,2)",
                                        "AmountIsHovered(0,3)", "GrouptIsEdited(1,1)"}));
    EXPECT_EQ(TakeCalls(), (Lines {"hide(1)", "hide(3)"}));
    // A row that shows nothing is not a destination.
    SoftBar& third = *Editor().GetRows()[2].mAmount;
    // With no destination behind the third row, the groups are cleared and both displays hidden,
    // but no AmountIsHovered is sent.
    Editor().onSmartComponentMouseEnter(&third, MouseAt(third, 2, 2));
    EXPECT_EQ(mSignals->Take(), (Lines {"GrouptIsEdited(0,0)", "GrouptIsEdited(0,1)", "GrouptIsEdited(0,2)"}));
    EXPECT_EQ(TakeCalls(), (Lines {"hide(1)", "hide(3)"}));

    Editor().CloseComponent();
    // Closing resets all four destinations and all three groups, whether they were shown or not,
    // while AmountIsHovered and the hide calls cover only the two displayed destinations.
    EXPECT_EQ(mSignals->Take(),
              (Lines {"DestIsEdited(0,0)", "DestIsEdited(0,1)", "DestIsEdited(0,2)", "DestIsEdited(0,3)",
                      "GrouptIsEdited(0,0)", "GrouptIsEdited(0,1)", "GrouptIsEdited(0,2)", "AmountIsHovered(0,1)",
                      "AmountIsHovered(0,3)"}));
    EXPECT_EQ(TakeCalls(), (Lines {"hide(1)", "hide(3)"}));
    EXPECT_FALSE(Editor().isVisible());
}

TEST_F(DestinationEditorSignals, DestinationsDroppedByARefreshStopShowingTheSource)
{
    ShowFor(Editor(), 2);
    // Discards the calls of the opening, so the next check sees the refresh alone.
    TakeCalls();
    mModel.mParameters[Amount(2, 3)].mValue = 0.5f;
    Editor().Refresh();
    // The dropped destination is hidden before the remaining one is shown again. Destination 1 is
    // not hidden in between.
    EXPECT_EQ(TakeCalls(), (Lines {"hide(3)", "show(1,2,105)"}));
    // The last one goes: closing still hides it.
    mModel.mParameters[Amount(2, 1)].mValue = 0.5f;
    Editor().Refresh();
    EXPECT_EQ(TakeCalls(), (Lines {"hide(1)"}));
    EXPECT_FALSE(Editor().isVisible());
}

TEST_F(DestinationEditorView, SidechainAmountFollowsItsSourceAndTakesItsColour)
{
    // Uses the recording editor because its two fixed colours make the expected bar colours known.
    ASSERT_FALSE(Build(Matrix(Rows("DE", 1, false, true), "", "recording-destination-editor")).Failed());
    mModel.mParameters[Amount(0, 0)].mValue = 0.6f;
    mModel.mParameters[3].mItems = {"none", "s0", "s1", "s2"};
    auto& editor = Editor<RecordingMatrixEditor>();
    ShowFor(editor, 0);
    const DestinationEditorBase::DestinationRow& row = editor.GetRows()[0];
    // The matrix layout has no sidechain: unbound, and nothing to show.
    EXPECT_EQ(row.mSidechainSourceView->GetBoundParameters().front().mController, nullptr);
    EXPECT_FALSE(row.mSidechainAmount->isVisible());
    EXPECT_FALSE(row.mSidechainAmountBorder->isVisible());

    // Binds the sidechain source to parameter 3 by hand, since the refresh has left it without a
    // controller.
    row.mSidechainSourceView->SetParamIdForIndex(0, 3);
    struct Case
    {
        float mSource;
        bool mShown;
        juce::Colour mColour;
    };
    // Kept to prove, after the loop, that the bar did not start with the colour it ends with.
    const juce::Colour before = row.mSidechainAmount->mBarValueColour;
    // The cases depend on their order, because a colour stays until another replaces it: the third
    // and fourth expect what the second has set. Item 0 is "none" and hides the amount; item n
    // stands for source n - 1.
    const Case cases[] {
        {0.6f, true, juce::Colour(0xff445566)}, // index 2: colour 1
        {0.3f, true, juce::Colour(0xff112233)}, // index 1: colour 0
        {0.9f, true, juce::Colour(0xff112233)}, // index 3: no colour 2, unchanged
        {0.0f, false, juce::Colour(0xff112233)},
    };
    for (const Case& c : cases)
    {
        mModel.mParameters[3].mValue = c.mSource;
        // The mouse event on the source control makes the editor read the selector again; changing
        // the model value is not enough on its own in this test.
        editor.onSmartComponentMouseDrag(row.mSidechainSource, MouseAt(*row.mSidechainSource, 1, 1));
        EXPECT_EQ(row.mSidechainAmount->isVisible(), c.mShown) << c.mSource;
        EXPECT_EQ(row.mSidechainAmountBorder->isVisible(), c.mShown) << c.mSource;
        EXPECT_EQ(row.mSidechainAmount->mBarValueColour, c.mColour) << c.mSource;
        EXPECT_EQ(row.mSidechainAmountBorder->GetBorderPart().GetColour(), c.mColour) << c.mSource;
    }
    EXPECT_NE(before, juce::Colour(0xff112233));
    // A bar's own drag is not a sidechain edit.
    mModel.mParameters[3].mValue = 0.6f;
    // The last case left the amount hidden while the parameter now selects a source. An event from
    // the amount bar must not reveal it, whereas the same event from the sidechain source does.
    editor.onSmartComponentDoubleClicked(row.mAmount, MouseAt(*row.mAmount, 1, 1));
    EXPECT_FALSE(row.mSidechainAmount->isVisible());
    editor.onSmartComponentDoubleClicked(row.mSidechainSource, MouseAt(*row.mSidechainSource, 1, 1));
    EXPECT_TRUE(row.mSidechainAmount->isVisible());
}

TEST_F(DestinationEditorView, FindsItsSourceEditorByNameOnly)
{
    const std::string sourceEditor =
        "<source-editor-with-slots title=\"SE\" nb-src=\"3\" nb-dest=\"4\" src-colors=\"ffff0000,ff00ff00,ff0000ff\" "
        "x=\"0\" y=\"150\" w=\"100\" h=\"100\">";
    // Two ids for each of the four destinations, 500 to 503 and 510 to 513, which is the plain
    // slot form without activation. They stay clear of the matrix ids, so the two editors share no
    // parameter.
    std::string params;
    for (int d = 0; d < 4; ++d)
        params += "<multiple_params param=\"" + std::to_string(500 + d) + "\" title=\"dest" + std::to_string(d)
                  + "-amount-first\"/><multiple_params param=\"" + std::to_string(510 + d) + "\" title=\"dest"
                  + std::to_string(d) + "-src-first\"/>";
    const std::string source = sourceEditor + params + "</source-editor-with-slots>";
    struct Case
    {
        const char* mName;
        bool mFound;
    };
    // "nobody" matches no component, and "Other" exists but is a plain smartcomponent, so the name
    // must lead to a component of the right kind.
    for (const Case& c : {Case {"SE", true}, Case {"nobody", false}, Case {"Other", false}, Case {"", false}})
    {
        const auto built = Build(source + "<smartcomponent title=\"Other\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/>"
                                 + Matrix(Rows("DE", 1, false, true), std::string("source-editor-name=\"") + c.mName
                                                                          + "\""));
        // A source editor that cannot be found is not a build error; the editor is built without
        // one.
        ASSERT_FALSE(built.Failed()) << built.mError;
        EXPECT_EQ(Editor().GetSourceEditor() != nullptr, c.mFound) << c.mName;
    }
    // The real editor's colours reach the sidechain bar.
    mModel.mParameters[Amount(1, 0)].mValue = 0.6f;
    mModel.mParameters[3].mItems = {"none", "s0", "s1", "s2"};
    // With four items 0.9 selects "s2", which is source 2, so the bar is expected to take the
    // third entry of src-colors.
    mModel.mParameters[3].mValue = 0.9f;
    ASSERT_FALSE(Build(source + Matrix(Rows("DE", 1, false, true), "source-editor-name=\"SE\"")).Failed());
    ShowFor(Editor(), 1);
    const DestinationEditorBase::DestinationRow& row = Editor().GetRows()[0];
    row.mSidechainSourceView->SetParamIdForIndex(0, 3);
    // As in the previous test, the binding is made by hand and the drag applies the colour, but
    // this time it comes from the source editor found by name and not from an override.
    Editor().onSmartComponentMouseDrag(row.mSidechainSource, MouseAt(*row.mSidechainSource, 1, 1));
    EXPECT_EQ(row.mSidechainAmount->mBarValueColour, juce::Colour(0xff0000ff));
}

} // namespace
