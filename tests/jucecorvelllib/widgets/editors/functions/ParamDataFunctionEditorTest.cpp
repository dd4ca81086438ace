// The function editor stored in a data parameter: what its creator refuses, the record an
// edit writes (byte for byte), and how a change from outside rebuilds the points.
#include "tests/jucecorvelllib/widgets/editors/functions/FunctionEditorTestSupport.h"

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"

#include <fstream>

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::FunctionRecord;
using Corvell::JuceCorvellLib::ParamDataFunctionEditor;

TEST_F(FunctionEditorTest, BooleanAttributesTakeTheBooleanWords)
{
    using Corvell::JuceCorvellLib::FunctionEditorAttributes;
    // One word is put into all three attributes at once, so each pass checks that they agree on
    // its meaning.
    struct Case
    {
        const char* mText;
        bool mValue;
    };
    const Case cases[] = {{"true", true}, {"false", false}, {"1", true}, {"0", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mText);
        const std::string text(c.mText);
        const FunctionEditorAttributes a = FunctionEditorAttributes::Read(
            Xml("<paramdata-functioneditor edge-continuity=\"" + text + "\" stereo-feedback=\"" + text
                + "\" is-sample-path=\"" + text + "\"/>"),
            mShared);
        EXPECT_EQ(a.mEdgeContinuity, c.mValue);
        EXPECT_EQ(a.mStereoFeedback, c.mValue);
        EXPECT_EQ(a.mIsSamplePath, c.mValue);
    }
    // Other words are refused with an error instead of being read as false; the wording of that
    // error is left open here.
    EXPECT_NE(ThrownText([&] { FunctionEditorAttributes::Read(Xml(R"(<paramdata-functioneditor edge-continuity="yes"/>)"), mShared); }),
              "");
}

TEST_F(FunctionEditorTest, TheCreatorRefusesWhatCannotWork)
{
    // The roles below refer to these parameters by index, so both must be there before an editor
    // is created. 20 carries the grid texts, the last of them no number; 21 stands in wherever a
    // plain value parameter is needed.
    AddValue(20, 0.0f, {"1", "2", "x4"});
    AddValue(21, 0.5f);
    struct Case
    {
        const char* mName;
        std::string mAttributes;
        std::string mRoles;
        std::string mError; // empty: built
    };
    const std::string data = Role(kData, "function-data");
    // The two stereo cases fix the order of the checks: with both roles absent the phase is
    // reported, and once it is given the segment index is. The limits 72 and 73 lie on either side
    // of what a record can store.
    const Case cases[] = {
        {"defaults", "", data, ""},
        {"empty feedback type", R"(feedback-type="")", data, ""},
        {"known feedback type", R"(feedback-type="vertical-bar")", data, ""},
        {"unknown feedback type", R"(feedback-type="radar")", data, "[FunctionEditor] Unknown feedback type radar"},
        {"stereo without its roles", R"(stereo-feedback="1")", data,
         "Mandatory param feedback-phase-additional not found "},
        {"stereo without its second index", R"(stereo-feedback="1")", data + Role(21, "feedback-phase-additional"),
         "Mandatory param feedback-next-segment-index-additional not found "},
        {"all the record holds", R"(points-limit="72")", data, ""},
        {"more than the record holds", R"(points-limit="73")", data,
         "[FunctionEditor] points-limit 73 is above the 72 points a function can store"},
        {"grid texts that are no numbers", "", data + Role(20, "horizontal-grid"),
         "[FunctionEditor] F: the grid value \"x4\" of horizontal-grid is no integer of 1 to 255"},
        {"no function", "", "", "F: Missing required parameter 13."},
        {"function in a plain parameter", "", Role(21, "function-data"),
         "[FunctionEditor] F: function-data needs to be a data parameter"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        const XmlNode& node = Xml("<paramdata-functioneditor " + c.mAttributes + ">" + c.mRoles + "</paramdata-functioneditor>");
        // An empty expected text means creation must succeed. Otherwise the thrown text is
        // compared in full, so a changed message has to be changed here too.
        if (c.mError.empty())
            EXPECT_NE(ParamDataFunctionEditor::Create(node, "F", mShared), nullptr);
        else
            EXPECT_EQ(ThrownText([&] { ParamDataFunctionEditor::Create(node, "F", mShared); }), c.mError);
    }
}

TEST_F(FunctionEditorTest, TheBuilderMakesItFromItsTagAndItShowsTheStoredFunction)
{
    // Stored before the build, because the editor is expected to show these points without any
    // later change notice.
    SetBytes(kData, RecordBytes({{0.0f, 0.0f, 0.5f}, {0.5f, 1.0f, 0.5f}}));
    ViewComp root("View");
    root.setSize(400, 300);
    ModelBuilder<BasicUIBuilder> builder(&root, mModel);
    const auto path = MakeTempFolder("functioneditorbuild") / "view.xml";
    // The stream is a temporary that ends with this statement, which flushes and closes the file
    // before the builder reads it.
    std::ofstream(path) << (R"(<rootnode><components x="0" y="0" w="400" h="300">)"
                            R"(<paramdata-functioneditor title="W" x="0" y="0" w="216" h="116" point-size="16">)"
                            + Role(kData, "function-data") + "</paramdata-functioneditor></components></rootnode>");
    const ViewBuildResult built = TryBuildUI(builder, path.string());
    ASSERT_FALSE(built.Failed()) << built.mError;
    // Looked up by the title given in the XML; the cast yields null if the tag produced another
    // kind of component.
    auto* editor = dynamic_cast<ParamDataFunctionEditor*>(builder.FindComponent("W"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetFunction().size(), 2u);
    // Two points with two handles each, one for the point and one for its tension.
    EXPECT_EQ(editor->GetPointContainer().getNumChildComponents(), 4);
}

TEST_F(FunctionEditorTest, AClickWritesTheWholeRecordAtOnce)
{
    SetBytes(kData, RecordBytes({{0.0f, 0.25f, 0.5f}, {0.5f, 1.0f, 0.0f}}));
    auto editor = Make();
    // Pixel position for x 0.75, y 0.5. Press and release use the same spot, so this is a click
    // without a drag, and the new point lands exactly there.
    const juce::Point<float> at = At(0.75f, 0.5f);
    editor->mouseDown(Mouse(*editor, at.x, at.y));
    editor->mouseUp(Mouse(*editor, at.x, at.y));

    // The new point is stored with a curve of 0.5, a straight segment, and the two older points
    // keep their values.
    EXPECT_EQ(Bytes(kData), RecordBytes({{0.0f, 0.25f, 0.5f}, {0.5f, 1.0f, 0.0f}, {0.75f, 0.5f, 0.5f}}))
        << "count 3, three 12-byte entries, 816 zero bytes";
    for (const std::string& event : TakeEvents())
    {
        if (event.rfind("data ", 0) == 0)
        {
            EXPECT_NE(event.find(" quiet"), std::string::npos) << "the editor's own writes do not come back to it";
        }
    }
}

TEST_F(FunctionEditorTest, TheRecordFitsTheParameterItIsWrittenTo)
{
    const std::vector<StoredPoint> points {{0.0f, 0.5f, 0.5f}, {0.5f, 0.0f, 1.0f}};
    // What FlipVertical makes of `points`: y becomes 1 - y, so 0 turns into 1 and 0.5 stays, while
    // x and the curve are left alone.
    const std::vector<StoredPoint> flipped {{0.0f, 0.5f, 0.5f}, {0.5f, 1.0f, 1.0f}};
    struct Case
    {
        const char* mName;
        std::int32_t mDeclared; // the parameter's size; 0 when the controller does not tell
        std::size_t mHeld;      // the size of the value it holds
        std::vector<StoredPoint> mWritten;
        std::size_t mWrittenSize;
    };
    // A held value of 20 bytes has room for the count and one 12-byte entry, with 4 bytes over.
    // The second point is therefore gone before the flip, and only the first is written, in a
    // record of full size.
    const Case cases[] = {
        {"as large as the record", 868, FunctionRecord::kSize, flipped, FunctionRecord::kSize},
        {"larger: zeros after the record", 1000, 1000, flipped, 1000},
        // A shorter value (an older preset) gives what it holds; the edit goes out whole.
        {"a shorter value", 868, 20, {flipped[0]}, FunctionRecord::kSize},
        {"a shorter value, size untold", 0, 20, {flipped[0]}, FunctionRecord::kSize},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        SetBytes(kData, RecordBytes(points, c.mHeld));
        mModel.mParameters[kData].mMaxTextLength = c.mDeclared;
        auto editor = Make();
        editor->FlipVertical();
        const std::vector<std::uint8_t> written = Bytes(kData);
        // The size is settled first; a mismatch ends the test here, before the byte comparison.
        ASSERT_EQ(written.size(), c.mWrittenSize);
        EXPECT_EQ(written, RecordBytes(c.mWritten, c.mWrittenSize));
    }

    // A fixed parameter smaller than the record would refuse every edit: no editor is built on it.
    SetBytes(kData, RecordBytes(points, 20));
    // Here the declared size is what counts: the same 20 held bytes are accepted above when 868 is
    // declared or nothing is told.
    mModel.mParameters[kData].mMaxTextLength = 20;
    EXPECT_EQ(ThrownText([&] { Make(); }), "[FunctionEditor] F: function-data holds 20 bytes, a function needs 868");
}

TEST_F(FunctionEditorTest, AfterABlockResetEditsReachTheParameter)
{
    // A reset block leaves the parameter empty: the default function is written back whole
    // and the next edit lands in the parameter, not in a value of no bytes.
    mModel.mParameters[kData].mMaxTextLength = static_cast<std::int32_t>(FunctionRecord::kSize);
    SetBytes(kData, RecordBytes({{0.0f, 0.25f, 0.5f}, {0.5f, 1.0f, 0.0f}}));
    auto editor = Make(R"(reset-value="0.25")");
    // Replaces the stored bytes; the HostChange that follows is what makes the editor read them
    // again.
    SetBytes(kData, {});
    mModel.HostChange(kData, 0.0f);
    // Must hold before the flip, whose result is worked out from this default: y goes from 0.25 to
    // 0.75, x and curve stay at 0.5.
    ASSERT_EQ(Bytes(kData), RecordBytes({{0.5f, 0.25f, 0.5f}}));

    editor->FlipVertical();
    EXPECT_EQ(Bytes(kData), RecordBytes({{0.5f, 0.75f, 0.5f}}));
}

TEST_F(FunctionEditorTest, AnEmptyRecordGetsTheDefaultFunctionWrittenBack)
{
    struct Case
    {
        const char* mName;
        std::string mAttributes;
        std::vector<StoredPoint> mDefault;
    };
    // The reset value becomes the y of each default point. Edge continuity is on unless switched
    // off, so the first case gets a single point at x 0.5 and the second gets one at x 0 and one
    // at x 1.
    const Case cases[] = {
        {"periodic: one point in the middle", R"(reset-value="0.25")", {{0.5f, 0.25f, 0.5f}}},
        {"one-shot: both ends", R"(edge-continuity="0" reset-value="1")", {{0.0f, 1.0f, 0.5f}, {1.0f, 1.0f, 0.5f}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // The editor starts with a point that matches neither default, so the result can only come
        // from the later change.
        SetBytes(kData, RecordBytes({{0.2f, 0.2f, 0.5f}}));
        auto editor = Make(c.mAttributes);
        // A record of full length whose count is 0, unlike a value with no bytes at all; both lead
        // to the default function.
        SetBytes(kData, RecordBytes({}, FunctionRecord::kSize, 0));
        mModel.HostChange(kData, 0.0f);

        EXPECT_EQ(Bytes(kData), RecordBytes(c.mDefault));
        // The editor must show the default as well as store it. The size check also guards the
        // access to the first point below.
        ASSERT_EQ(Points(*editor).size(), c.mDefault.size());
        EXPECT_FLOAT_EQ(Points(*editor)[0].y, c.mDefault[0].y);
    }
}

TEST_F(FunctionEditorTest, AnOutsideChangeRebuildsEveryPoint)
{
    // Starts with one point, so the change to three has to replace that point and add others.
    SetBytes(kData, RecordBytes({{0.5f, 0.5f, 0.5f}}));
    auto editor = Make();
    // A preset's record: a curve of 0 and 1 are the tension limits, 0.5 straight.
    SetBytes(kData, RecordBytes({{0.0f, 0.0f, 0.0f}, {0.25f, 1.0f, 1.0f}, {0.5f, 0.5f, 0.5f}}));
    mModel.HostChange(kData, 0.0f);

    const auto& function = editor->GetFunction();
    ASSERT_EQ(function.size(), 3u);
    // Stored curves become tensions here: 0 gives -1000, 1 gives 1000 and 0.5 gives 0.
    EXPECT_FLOAT_EQ(function[0].GetTension(), -1000.0f);
    EXPECT_FLOAT_EQ(function[1].GetTension(), 1000.0f);
    EXPECT_FLOAT_EQ(function[2].GetTension(), 0.0f);
    EXPECT_FLOAT_EQ(function[1].mX, 0.25f);
    // Three points with two handles each. Handles left over from the earlier single point would
    // raise the number.
    EXPECT_EQ(editor->GetPointContainer().getNumChildComponents(), 6) << "every point and tension handle is shown";
    EXPECT_TRUE(GestureEvents(TakeEvents()).empty()) << "reading writes nothing";

    // Another role changes no point.
    AddValue(kSnap, 1.0f);
    // A second editor on the same function parameter, this time with the snap role attached, so
    // that a change of that role reaches it.
    auto withSnap = Make("", Role(kSnap, "snap-to-grid"));
    const std::vector<StoredPoint> before = Points(*withSnap);
    mModel.HostChange(kSnap, 0.0f);
    EXPECT_EQ(Points(*withSnap).size(), before.size());
}

TEST_F(FunctionEditorTest, AShortOrOversizedRecordYieldsOnlyWhatItHolds)
{
    struct Case
    {
        const char* mName;
        std::vector<std::uint8_t> mBytes;
        std::size_t mPoints;
    };
    // 72 points with x from 0 to 71/72, enough to fill a record completely.
    std::vector<StoredPoint> many;
    for (int i = 0; i < 72; ++i)
        many.push_back({static_cast<float>(i) / 72.0f, 0.5f, 0.5f});
    // The first value is 28 bytes long, the count and two entries, so a count of 9 gives 2 points.
    // Three bytes are too few even for the count; that value is taken as empty and the periodic
    // default supplies the one point.
    const Case cases[] = {
        {"count beyond the entries held", RecordBytes({{0.1f, 0.1f}, {0.2f, 0.2f}}, 4 + 2 * 12, 9), 2},
        {"count beyond 72", RecordBytes(many, FunctionRecord::kSize, 500), 72},
        {"fewer than four bytes", std::vector<std::uint8_t>(3, 0xFF), 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        SetBytes(kData, c.mBytes);
        // The limit is set to the record's own maximum, so that all 72 points may appear. No
        // change notice is sent: the points come from the read done while the editor is made.
        auto editor = Make(R"(points-limit="72")");
        EXPECT_EQ(editor->GetFunction().size(), c.mPoints);
    }
}

} // namespace
