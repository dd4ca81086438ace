#include "tests/jucecorvelllib/widgets/editors/curves/CurveTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/widgets/editors/envelopes/NoteCurveEditor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::NoteCurveData;
using Corvell::JuceCorvellLib::NoteCurveEditor;
using M = juce::ModifierKeys;

// Notes 0..127 are parameters 1..128, the curve 129, the sampled curve 130.
constexpr std::int32_t kCurveId = 129;
constexpr std::int32_t kSampledId = 130;
// 254 pixels wide, so note n sits at x = 2n; points are 64 px, so Y runs from 32 to 132.
constexpr int kWidth = 254;
constexpr int kHeight = 164;
constexpr float kTop = 32.0f;
constexpr float kTravel = 100.0f;
constexpr juce::uint32 kSegmentColour = 0xFFFF8800;

struct Point
{
    float x, y;
};

std::vector<std::uint8_t> Block(std::int32_t count, const std::vector<Point>& points, const std::vector<float>& tensions = {})
{
    NoteCurveData data;
    data.mCount = count;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        data.mX[i] = points[i].x;
        data.mY[i] = points[i].y;
    }
    std::copy(tensions.begin(), tensions.end(), data.mTension.begin());
    const auto bytes = data.Encode();
    return {bytes.begin(), bytes.end()};
}

std::int32_t StoredCount(const std::vector<std::uint8_t>& bytes)
{
    return NoteCurveData::Read(bytes.data(), bytes.size()).mData.mCount;
}

std::string Params(int count)
{
    std::string text;
    for (int id = 1; id <= count; ++id)
        text += R"(<multiple_params param=")" + std::to_string(id) + R"("/>)";
    return text;
}

class NoteCurveEditorTest : public CurveWidgetTest
{
protected:
    NoteCurveEditorTest()
    {
        for (std::int32_t id = 1; id <= NoteCurveEditor::kNoteCount; ++id)
            AddValue(id, 0.0f);
        SetBytes(kCurveId, Block(2, {{0.0f, 0.5f}, {1.0f, 0.5f}}));
        SetFloats(kSampledId, std::vector<float>(NoteCurveEditor::kNoteCount, 0.0f));
    }

    std::unique_ptr<NoteCurveEditor> Make(const std::string& attributes = "", int params = 130)
    {
        auto editor = NoteCurveEditor::Create(
            Xml(R"(<notecurveeditor max-points="8" segment-color="FFFF8800" )" + attributes + ">" + Params(params)
                + "</notecurveeditor>"),
            "Notes", mShared);
        editor->setBounds(0, 0, kWidth, kHeight);
        editor->UpdateAfterChildrenLoading();
        TakeEvents();
        return editor;
    }

    /** Where point i is drawn. */
    static juce::Point<int> Centre(const NoteCurveEditor& editor, int i)
    {
        return editor.GetPointWidget(i)->getBounds().getCentre();
    }
    std::size_t DataWrites(std::int32_t id)
    {
        const std::vector<std::string> events = TakeEvents();
        return static_cast<std::size_t>(std::count_if(events.begin(), events.end(), [id](const std::string& e) {
            return e.rfind("data " + std::to_string(id) + " ", 0) == 0;
        }));
    }
};

TEST_F(NoteCurveEditorTest, TheElementBuildsOrSaysWhatIsWrong)
{
    struct Case
    {
        std::string mAttributes;
        int mParams;
        std::string mError; // empty: built
    };
    const std::vector<Case> cases {
        {"", 130, ""},
        {R"(send-to-processor="0")", 129, ""},
        {R"(send-to-processor="0.9")", 129, ""},
        {"", 129, "Note curve editor - Wrong number of parameters"},
        {R"(send-to-processor="1")", 129, "Note curve editor - Wrong number of parameters"},
        {"", 12, "Note curve editor - Wrong number of parameters"},
        {"", 0, "Note curve editor - Wrong number of parameters"},
        {R"(max-points="32")", 130, ""},
        // The block holds 32 points.
        {R"(max-points="33")", 130, "Note curve editor - max-points 33 is above 32"},
        // A stored block of one point reads back as corrupted; below that there is no curve.
        {R"(max-points="2")", 130, ""},
        {R"(max-points="1")", 130, "Note curve editor - max-points 1 is below 2"},
        {R"(max-points="-4")", 130, "Note curve editor - max-points -4 is below 2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mAttributes + " with " + std::to_string(c.mParams) + " parameters");
        const std::string xml = R"(<notecurveeditor title="N" segment-color="red" )"
                                + (c.mAttributes.find("max-points") == std::string::npos ? std::string(R"(max-points="8" )")
                                                                                          : std::string())
                                + c.mAttributes + ">" + Params(c.mParams) + "</notecurveeditor>";
        const XmlNode& node = Xml(xml);
        if (c.mError.empty())
        {
            EXPECT_NO_THROW(NoteCurveEditor::Create(node, "N", mShared));
            continue;
        }
        const std::string message = ThrownMessage([&] { NoteCurveEditor::Create(node, "N", mShared); });
        EXPECT_NE(message.find(c.mError), std::string::npos) << message;
    }
    EXPECT_NE(Corvell::JuceCorvellLib::DeclarativeUI::FindComponentTag("notecurveeditor"), nullptr);
}

TEST_F(NoteCurveEditorTest, TheStoredCurvePlacesPointsAndHandles)
{
    SetBytes(kCurveId, Block(3, {{0.0f, 1.0f}, {0.5f, 0.25f}, {1.0f, 0.0f}}, {5.0f, -2.5f}));
    const auto editor = Make(R"(max-tension="10")");
    ASSERT_EQ(editor->GetPointCount(), 3);
    EXPECT_EQ(Centre(*editor, 0), juce::Point<int>(0, 132));
    EXPECT_EQ(Centre(*editor, 1), juce::Point<int>(127, 57));
    // The last point sits on the right edge.
    EXPECT_EQ(Centre(*editor, 2), juce::Point<int>(kWidth, 32));
    EXPECT_FLOAT_EQ(editor->GetSegmentHandle(0)->GetTension(), 5.0f);
    EXPECT_FLOAT_EQ(editor->GetSegmentHandle(1)->GetTension(), -2.5f);

    // A host or preset change of the block moves them.
    SetBytes(kCurveId, Block(2, {{0.0f, 0.0f}, {1.0f, 1.0f}}));
    editor->UpdateViewFromModel(kCurveId);
    ASSERT_EQ(editor->GetPointCount(), 2);
    EXPECT_EQ(Centre(*editor, 1), juce::Point<int>(kWidth, 132));
}

TEST_F(NoteCurveEditorTest, ABadCurveBlockIsLoggedAndRepairedThroughTheController)
{
    const std::vector<std::uint8_t> sound = Block(3, {{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}});
    std::vector<std::uint8_t> truncated = sound;
    truncated.resize(8);
    struct Case
    {
        const char* mLabel;
        std::vector<std::uint8_t> mBytes;
        int mPoints;
        bool mLogged;
        /** The count the parameter holds afterwards; none: it was not written. */
        std::optional<std::int32_t> mStored;
    };
    const std::vector<Case> cases {
        {"sound", sound, 3, false, std::nullopt},
        {"one point", Block(1, {{0.0f, 0.5f}}), 2, true, 2},
        {"no point", Block(0, {}), 2, true, 2},
        {"negative count", Block(-7, {}), 2, true, 2},
        {"more than the block holds", Block(40, {}), 8, true, 8},
        // Shorter than a block: what is there is read, the rest is 0, and the stored bytes stay.
        {"truncated", truncated, 3, true, std::nullopt},
        {"empty", {}, 2, true, std::nullopt},
    };
    const auto editor = Make();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mLabel);
        LogCapture log({"preset error"});
        SetBytes(kCurveId, c.mBytes);
        editor->UpdateViewFromModel(kCurveId);
        EXPECT_EQ(editor->GetPointCount(), c.mPoints);
        EXPECT_EQ(log.Count("Note curve editor : corrupted preset data"), c.mLogged ? 1u : 0u);
        if (c.mLogged)
        {
            EXPECT_EQ(log.Count("[ConsumeGuiData] "), 1u);
        }
        EXPECT_EQ(DataWrites(kCurveId), c.mStored ? 1u : 0u);
        if (c.mStored)
        {
            EXPECT_EQ(StoredCount(Bytes(kCurveId)), *c.mStored);
        }
        else
        {
            EXPECT_EQ(Bytes(kCurveId), c.mBytes);
        }
    }
}

TEST(NoteCurveDataTest, ReadsNoByteBeyondTheGivenLength)
{
    // The bytes after the given length are not the block's: they must read as 0.
    std::vector<std::uint8_t> buffer(NoteCurveData::kSize, 0x3F);
    const std::vector<std::uint8_t> head = Block(3, {{0.25f, 0.75f}});
    std::copy_n(head.begin(), 8, buffer.begin());
    const NoteCurveData::ReadResult read = NoteCurveData::Read(buffer.data(), 8);
    EXPECT_FALSE(read.mComplete);
    EXPECT_EQ(read.mData.mCount, 3);
    EXPECT_FLOAT_EQ(read.mData.mX[0], 0.25f);
    EXPECT_FLOAT_EQ(read.mData.mX[1], 0.0f);
    EXPECT_FLOAT_EQ(read.mData.mY[0], 0.0f);
    EXPECT_FLOAT_EQ(read.mData.mTension[30], 0.0f);

    // A whole block round-trips; values that are no number or off the travel are held in.
    NoteCurveData data;
    data.mCount = 4;
    data.mX = {0.0f, 0.3f, std::nanf(""), 7.0f};
    data.mY = {-1.0f, 0.5f, INFINITY, 1.0f};
    data.mTension[0] = -3.5f;
    const auto bytes = data.Encode();
    ASSERT_EQ(bytes.size(), 384u);
    const NoteCurveData back = NoteCurveData::Read(bytes.data(), bytes.size()).mData;
    EXPECT_EQ(back.mCount, 4);
    EXPECT_EQ((std::vector<float> {back.mX[0], back.mX[1], back.mX[2], back.mX[3]}),
              (std::vector<float> {0.0f, 0.3f, 0.0f, 1.0f}));
    EXPECT_EQ((std::vector<float> {back.mY[0], back.mY[1], back.mY[2], back.mY[3]}),
              (std::vector<float> {0.0f, 0.5f, 0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(back.mTension[0], -3.5f);
    // Little-endian count first, X from byte 4, Y from 132, tensions from 260.
    EXPECT_EQ(bytes[0], 4);
    EXPECT_EQ(bytes[260 + 3], 0xC0); // -3.5f is 0xC0600000
}

TEST_F(NoteCurveEditorTest, EveryDragStepWritesTheWholeCurveAndItsNotes)
{
    const auto editor = Make(R"(set-value-on-mouse-up="1")");
    // A press on the background inserts a point in the middle and drags it.
    editor->mouseDown(Mouse(*editor, 127.0f, 82.0f));
    ASSERT_EQ(editor->GetPointCount(), 3);
    EXPECT_GE(DataWrites(kCurveId), 1u);
    for (const float y : {72.0f, 62.0f})
    {
        editor->mouseDrag(Mouse(*editor, 127.0f, y, M::leftButtonModifier, {127.0f, 82.0f}));
        EXPECT_EQ(DataWrites(kCurveId), 1u) << y;
    }
    editor->mouseUp(Mouse(*editor, 127.0f, 62.0f, M(), {127.0f, 82.0f}));

    const NoteCurveData stored = NoteCurveData::Read(Bytes(kCurveId).data(), Bytes(kCurveId).size()).mData;
    EXPECT_EQ(stored.mCount, 3);
    EXPECT_NEAR(stored.mX[1], 0.5f, 1e-6f);
    EXPECT_NEAR(stored.mY[1], (62.0f - kTop) / kTravel, 1e-6f);
    EXPECT_EQ(stored.mX[3], 0.0f);
    // The sampled curve peaks at the dragged point: note 64 is at x 128, next to it.
    const std::vector<float> sampled = Floats(kSampledId);
    ASSERT_EQ(sampled.size(), 128u);
    EXPECT_NEAR(sampled[63], 1.0f - 62.0f / kHeight, 0.01f);
    EXPECT_GT(sampled[63], sampled[20]);
}

TEST_F(NoteCurveEditorTest, DraggingTheLastPointLeftKeepsTheCurveToTheLastNote)
{
    const auto editor = Make();
    auto* point = editor->GetPointWidget(1);
    const float c = static_cast<float>(point->getWidth()) / 2.0f;
    point->mouseDown(Mouse(*point, c, c));
    point->mouseDrag(Mouse(*point, c - 120.0f, c, M::leftButtonModifier, {c, c}));
    point->mouseUp(Mouse(*point, c - 120.0f, c, M(), {c, c}));

    const NoteCurveData stored = NoteCurveData::Read(Bytes(kCurveId).data(), Bytes(kCurveId).size()).mData;
    EXPECT_EQ(stored.mX[1], 1.0f);
    EXPECT_EQ(point->getBounds().getCentreX(), kWidth);
    const std::vector<float> sampled = Floats(kSampledId);
    ASSERT_EQ(sampled.size(), 128u);
    EXPECT_NEAR(sampled[127], sampled[0], 1e-6f);
}

TEST_F(NoteCurveEditorTest, TheSampledCurveFollowsThePointsAtEveryNote)
{
    const float s = 64.0f;
    const float low = s / (2.0f * kHeight);
    struct Case
    {
        const char* mLabel;
        std::vector<std::uint8_t> mBlock;
        std::string mAttributes;
        std::vector<std::pair<int, float>> mNotes; // note, expected value
    };
    // A bent rising segment: the expm1 form over the segment, from its start.
    const auto bent = [&](int note, float t) {
        const float x = 2.0f * static_cast<float>(note);
        const float y0 = 132.0f, y1 = 32.0f;
        const float y = y0 + (y1 - y0) * std::expm1(t * x / kWidth) / std::expm1(t);
        return 1.0f - y / kHeight;
    };
    const std::vector<Case> cases {
        {"rising line", Block(2, {{0.0f, 1.0f}, {1.0f, 0.0f}}), "",
         {{0, low}, {127, 1.0f - low}, {64, low + (1.0f - 2.0f * low) * 128.0f / kWidth}}},
        {"bent", Block(2, {{0.0f, 1.0f}, {1.0f, 0.0f}}, {-4.0f}), R"(max-tension="10")",
         {{0, low}, {32, bent(32, -4.0f)}, {64, bent(64, -4.0f)}, {127, 1.0f - low}}},
        // Past the last point the curve holds its level.
        {"short span", Block(2, {{0.0f, 1.0f}, {0.5f, 0.0f}}), R"(constrained-last-point="0")",
         {{0, low}, {63, low + (1.0f - 2.0f * low) * 126.0f / 127.0f}, {100, 1.0f - low}, {127, 1.0f - low}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mLabel);
        SetBytes(kCurveId, c.mBlock);
        const auto editor = Make(c.mAttributes);
        const auto curve = editor->SampleProcessorCurve();
        for (const auto& [note, value] : c.mNotes)
            EXPECT_NEAR(curve[static_cast<std::size_t>(note)], value, 0.004f) << "note " << note;
    }
}

TEST_F(NoteCurveEditorTest, ANotesActivityFlaresAColumnThatFades)
{
    // The curve lies at the bottom, away from the probes near the top.
    SetBytes(kCurveId, Block(2, {{0.0f, 1.0f}, {1.0f, 1.0f}}));
    const auto editor = Make();
    const int x = 2 * 61; // note 61, between two octave lines
    const auto alphaAt = [&](int px, int py) {
        const juce::Image image = PaintStage(*editor);
        return image.getPixelAt(px, py).getRed();
    };
    ASSERT_EQ(alphaAt(x, 10), 0);

    struct Case
    {
        float mValue;
        int mMinRed, mMaxRed; // at (x, 10)
    };
    // A full value lights the column's whole height; any other only its fading gradient.
    for (const Case& c : {Case {1.0f, 250, 255}, Case {0.5f, 5, 30}})
    {
        SCOPED_TRACE(c.mValue);
        mModel.HostChange(62, c.mValue);
        EXPECT_TRUE(editor->isTimerRunning());
        const int red = alphaAt(x, 10);
        EXPECT_GE(red, c.mMinRed);
        EXPECT_LE(red, c.mMaxRed);
        // The outer columns are faint: ((5 - 4) x 20)^2 / 10000 of the colour.
        if (c.mValue == 1.0f)
        {
            EXPECT_NEAR(alphaAt(x + 4, 10), 10, 2);
        }
        for (int tick = 0; tick < NoteCurveEditor::kFadeSteps; ++tick)
            editor->timerCallback();
        EXPECT_FALSE(editor->isTimerRunning());
        EXPECT_EQ(alphaAt(x, 10), 0);
    }

    // Back to 0 lights nothing.
    mModel.HostChange(62, 0.0f);
    EXPECT_FALSE(editor->isTimerRunning());
}

TEST_F(NoteCurveEditorTest, TheOctaveGridIsDashedAtEveryC)
{
    SetBytes(kCurveId, Block(2, {{0.0f, 1.0f}, {1.0f, 1.0f}}));
    const auto editor = Make();
    const juce::Image image = PaintStage(*editor);
    const auto lit = [&](int x, int y) { return IsLit(image, x - 1, y) || IsLit(image, x, y); };
    for (int octave = 1; octave <= 10; ++octave)
    {
        const int x = kWidth * 12 * octave / 127;
        EXPECT_TRUE(lit(x, 1)) << "octave " << octave;
        EXPECT_FALSE(lit(x, 3)) << "octave " << octave << ": a gap";
    }
    // Half the segment colour's alpha over black, spread over the two columns the line straddles.
    const int red = image.getPixelAt(23, 1).getRed() + image.getPixelAt(24, 1).getRed();
    EXPECT_NEAR(red, juce::Colour(kSegmentColour).getRed() / 2, 8);
    EXPECT_FALSE(lit(kWidth / 2 + 7, 1));
}

} // namespace
