/*
 * Checks a scrolling feedback trace from its XML attributes to its painted pixels. A block is
 * stored as bytes in the model and announced with HostChange; the tracer then decodes it, appends
 * it to a history of segments, trims that to its size and turns it into points on request. A
 * segment is written { run, value }, the number of samples it covers and the value at its end, and
 * a leading run of 0 holds the start value. The fixture serves tests with one tracer, while tables
 * of cases build a new view for each row.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/displays/StreamTracerTestSupport.h"

#include "jucecorvelllib/src/widgets/displays/FeedbackTracer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using Segment = FeedbackTracer::Segment;
using Segments = std::vector<Segment>;

constexpr std::int32_t kData = 1;
constexpr std::int32_t kOther = 2;
constexpr std::int32_t kPlain = 3;

// Packs the samples as raw bytes, four to a float, the layout the tracer reads when its data type
// is float. The guard keeps a possibly null pointer of an empty vector away from memcpy.
std::vector<std::uint8_t> FloatBytes(const std::vector<float>& samples)
{
    std::vector<std::uint8_t> bytes(samples.size() * sizeof(float));
    if (!bytes.empty())
        std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

// Counts up by one from first, so Ramp(0, 15) followed by Ramp(15, 10) makes one unbroken line
// from 0 to 24.
std::vector<float> Ramp(int first, int count)
{
    std::vector<float> samples;
    for (int i = first; i < first + count; ++i)
        samples.push_back(static_cast<float>(i));
    return samples;
}

// Copies the history into a vector, so that a whole list can be compared with == and stays as it
// was when more blocks arrive.
Segments History(const FeedbackTracer& tracer)
{
    return {tracer.GetHistory().begin(), tracer.GetHistory().end()};
}

/** Tracers of 100 x 60 over data parameter 1 (64 bytes), 2 (another data parameter) and the
    plain parameter 3. */
class FeedbackTracerTest : public ::testing::Test
{
protected:
    // The data must be in the model before Build, because without an attribute the history size is
    // taken from its length when the view is built.
    FeedbackTracerTest()
    {
        mView.mModel.mParameters[kData].mName = "Feedback";
        mView.mModel.mExtras[kData].mData = std::vector<std::uint8_t>(64, 0);
        mView.mModel.mParameters[kOther].mName = "Other";
        mView.mModel.mExtras[kOther].mData = std::vector<std::uint8_t>(8, 0);
        mView.mModel.mParameters[kPlain].mName = "Plain";
    }

    // The function returns a value, which rules out the ASSERT macros, so a failed build is
    // recorded here and the code goes on to look up the tracer. The attributes are added to the
    // same tag and must not repeat title, param or the bounds.
    FeedbackTracer& Build(const std::string& attributes, std::int32_t param = kData)
    {
        const auto built = mView.Build("<feedbacktracer title=\"T\" param=\"" + std::to_string(param)
                                           + "\" x=\"0\" y=\"0\" w=\"100\" h=\"60\" " + attributes + "/>",
                                       "");
        EXPECT_FALSE(built.Failed()) << built.mError;
        return mView.Find<FeedbackTracer>("T");
    }

    /** The engine sends a block: the parameter's data changes and its views are told. */
    void Send(const std::vector<std::uint8_t>& bytes, std::int32_t param = kData)
    {
        // The bytes must be in place before HostChange, since the tracer reads them while it is
        // being told. In the other order it would append the previous block again.
        mView.mModel.mExtras[param].mData = bytes;
        mView.mModel.HostChange(param, 0.0f);
    }

    // Comes before the view so that JUCE is running before the first component exists and until
    // the last one is gone.
    juce::ScopedJuceInitialiser_GUI mJuce;
    StreamView mView;
};

TEST_F(FeedbackTracerTest, AttributesTakeTheirDefaultsAndTheHistorySizeFromTheData)
{
    const FeedbackTracer& plain = Build("");
    EXPECT_EQ(plain.GetFeedbackColour(), juce::Colour(0xFFFF0000));
    EXPECT_FALSE(plain.IsBipolar());
    EXPECT_FALSE(plain.IsByteData()) << "float without the attribute";
    // The length counts bytes even for float data: 64 bytes hold only 16 floats, yet the history
    // has room for 64 samples.
    EXPECT_EQ(plain.GetHistorySize(), 64u) << "the data's length in bytes";
    EXPECT_EQ(plain.GetHorizontalGrid(), 1u);
    EXPECT_EQ(plain.GetVerticalGrid(), 1u);
    // Relative to the width at load: 1 / 100.
    EXPECT_FLOAT_EQ(plain.GetLineThickness(), 0.01f);

    StreamView view;
    view.mModel.mExtras[kData].mData = std::vector<std::uint8_t>(64, 0);
    // The history attribute takes precedence over the 64 bytes of data, and both grid values are
    // the largest that are accepted. With the relative flag at 0 the thickness stays at 3 and is
    // not divided by the width.
    const auto built = view.Build(
        "<feedbacktracer title=\"U\" param=\"1\" x=\"0\" y=\"0\" w=\"100\" h=\"60\" feedback-color=\"FF00FF00\" "
        "bipolar=\"true\" feedback-data-type=\"byte\" feedback-history-size=\"300\" horizontal-grid=\"254\" "
        "vertical-grid=\"255\" line-thickness=\"3\" line-thickness-relative-to-width=\"0\"/>",
        "");
    ASSERT_FALSE(built.Failed()) << built.mError;
    const auto& set = view.Find<FeedbackTracer>("U");
    EXPECT_EQ(set.GetFeedbackColour(), juce::Colour(0xFF00FF00));
    EXPECT_TRUE(set.IsBipolar());
    EXPECT_TRUE(set.IsByteData());
    EXPECT_EQ(set.GetHistorySize(), 300u);
    EXPECT_EQ(set.GetHorizontalGrid(), 254u);
    EXPECT_EQ(set.GetVerticalGrid(), 255u);
    EXPECT_FLOAT_EQ(set.GetLineThickness(), 3.0f);
}

TEST_F(FeedbackTracerTest, AGridOfNoDivisionsPaintsOnlyTheFrame)
{
    FeedbackTracer& tracer = Build("horizontal-grid=\"0\" vertical-grid=\"0\" graduation-color=\"FF00FF00\"");
    const juce::Image image = tracer.createComponentSnapshot(tracer.getLocalBounds());
    // Column 1 lies on the left side of the frame, which is painted even with no divisions.
    EXPECT_EQ(image.getPixelAt(1, 37).getARGB(), 0xFF00FF00u);
    // Between the reference lines (rows 30 and 44 here) nothing.
    EXPECT_EQ(image.getPixelAt(50, 37).getAlpha(), 0);
}

TEST_F(FeedbackTracerTest, BadAttributesStopTheBuildWithTheirText)
{
    struct Row
    {
        const char* attributes;
        const char* error;
    };
    // The type names are matched with their case, so "Float" is refused. The two grid limits
    // differ by one: 254 horizontally and 255 vertically, and each row goes one past its limit.
    const Row rows[] = {
        {"feedback-data-type=\"double\"", "T: feedback-data-type unknown: double"},
        {"feedback-data-type=\"Float\"", "T: feedback-data-type unknown: Float"},
        // The grid's counters are 8 bits wide.
        {"horizontal-grid=\"255\"", "attribute horizontal-grid too big: 255 (max 254)"},
        {"vertical-grid=\"256\"", "attribute vertical-grid too big: 256 (max 255)"},
        {"feedback-history-size=\"100000000\"", "attribute feedback-history-size too big: 100000000"},
        {"pulse=\"maybe\"", "Invalid argument for attribute pulse"},
    };
    for (const Row& row : rows)
    {
        StreamView view;
        view.mModel.mExtras[kData].mData = std::vector<std::uint8_t>(64, 0);
        const auto built = view.Build(std::string("<feedbacktracer title=\"T\" param=\"1\" x=\"0\" y=\"0\" w=\"10\" h=\"10\" ")
                                          + row.attributes + "/>",
                                      "");
        ASSERT_TRUE(built.Failed()) << row.attributes;
        // The message is searched for the expected text, so the builder may put more around it.
        EXPECT_NE(built.mError.find(row.error), std::string::npos) << built.mError;
    }
}

TEST_F(FeedbackTracerTest, DataBlocksAreFloatsOrBytes)
{
    // Bytes are divided by 255, so 51 becomes 0.2.
    const std::vector<float> bytes = FeedbackTracer::DecodeSamples({0, 255, 51}, true);
    ASSERT_EQ(bytes.size(), 3u);
    EXPECT_EQ(bytes[0], 0.0f);
    EXPECT_FLOAT_EQ(bytes[1], 1.0f);
    EXPECT_FLOAT_EQ(bytes[2], 0.2f);
    // Floats pass through unscaled and unclamped, as -1.5 shows.
    std::vector<std::uint8_t> floats = FloatBytes({0.25f, -1.5f});
    floats.push_back(7); // not a whole float: ignored
    EXPECT_EQ(FeedbackTracer::DecodeSamples(floats, false), (std::vector<float> {0.25f, -1.5f}));
    // Three bytes do not make up one float, so nothing is decoded.
    EXPECT_TRUE(FeedbackTracer::DecodeSamples({1, 2, 3}, false).empty());
}

TEST_F(FeedbackTracerTest, TheHistoryIsStoredAsSegmentsOfAtMostEightSamples)
{
    struct Row
    {
        const char* name;
        std::vector<float> samples;
        Segments segments;
    };
    // The runs add up to the number of samples: for the ramp 1 + 8 + 8 + 8 = 25, with the eights
    // ending at the values 8, 16 and 24. In the constant the first sample joins the following run,
    // giving 8 + 8 + 4 = 20.
    const Row rows[] = {
        {"a ramp", Ramp(0, 25), {{0, 0}, {1, 0}, {8, 8}, {8, 16}, {8, 24}}},
        {"a constant", std::vector<float>(20, 0.5f), {{0, 0.5f}, {8, 0.5f}, {8, 0.5f}, {4, 0.5f}}},
        // A change of slope beyond 8 % starts a segment.
        {"a corner", {0, 1, 2, 3, 3, 3}, {{0, 0}, {1, 0}, {3, 3}, {1, 3}, {1, 3}}},
    };
    for (const Row& row : rows)
    {
        // A new view gives each row an empty history, and a size of 100 leaves room for all
        // samples so that no trimming disturbs the segments.
        StreamView view;
        view.mModel.mExtras[kData].mData = std::vector<std::uint8_t>(64, 0);
        ASSERT_FALSE(view.Build("<feedbacktracer title=\"T\" param=\"1\" feedback-history-size=\"100\" x=\"0\" y=\"0\" "
                                "w=\"100\" h=\"60\"/>",
                                "")
                         .Failed());
        auto& tracer = view.Find<FeedbackTracer>("T");
        // Same order as in Send, which cannot be used here because it works on the fixture's own
        // view.
        view.mModel.mExtras[kData].mData = FloatBytes(row.samples);
        view.mModel.HostChange(kData, 0.0f);
        EXPECT_EQ(History(tracer), row.segments) << row.name;
        EXPECT_EQ(tracer.GetReceivedCount(), row.samples.size()) << row.name;
    }
}

TEST_F(FeedbackTracerTest, TrimmingTheFrontCutsIntoTheSegmentItEndsIn)
{
    FeedbackTracer& tracer = Build("feedback-history-size=\"20\"");
    Send(FloatBytes(Ramp(0, 15)));
    // 1 + 8 + 6 = 15 samples; the last segment is not yet full and can still grow when the ramp
    // continues.
    ASSERT_EQ(History(tracer), (Segments {{0, 0}, {1, 0}, {8, 8}, {6, 14}}));
    // Five too many: the first segments go and the oldest sample is now 4, inside the 8-run.
    Send(FloatBytes(Ramp(15, 10)));
    EXPECT_EQ(tracer.GetReceivedCount(), 20u);
    // Of the five samples dropped, one is the { 1, 0 } segment and four come from { 8, 8 }. The
    // cut lies halfway along that run from 0 to 8, so the start value becomes 4 and a run of 4
    // remains. The old { 6, 14 } has grown to { 8, 16 }, and 4 + 8 + 8 = 20.
    EXPECT_EQ(History(tracer), (Segments {{0, 4}, {4, 8}, {8, 16}, {8, 24}}));
    float runs = 0.0f;
    for (const Segment& s : tracer.GetHistory())
        runs += s.run;
    EXPECT_FLOAT_EQ(runs, 20.0f) << "the history spans the width exactly";

    // The points: the oldest at x0 = 0, each segment's value at the end of its run, y upwards.
    const std::vector<juce::Point<float>> points = tracer.BuildPoints();
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points.front().x, 0.0f);
    // There is one point more than there are segments, so point 2 ends the second segment, { 4, 8
    // }: 4 of 20 samples across 100 pixels is 20.
    EXPECT_FLOAT_EQ(points[2].x, 4.0f * 100.0f / 20.0f);
    EXPECT_FLOAT_EQ(points.back().x, 100.0f);
}

TEST_F(FeedbackTracerTest, ANoisyHistoryStillReachesTheRightEdge)
{
    FeedbackTracer& tracer = Build("feedback-history-size=\"4096\"");
    std::vector<float> noise;
    // Jumping between two values changes the slope at each sample, so no two can share a segment.
    // The count equals the history size, so the noise fits without trimming.
    for (int i = 0; i < 4096; ++i)
        noise.push_back(i % 2 == 0 ? 0.1f : 0.9f);
    tracer.Append(noise);
    ASSERT_GT(tracer.GetHistory().size(), FeedbackTracer::kMaxPoints) << "every sample is a segment of its own";
    float runs = 0.0f;
    for (const Segment& s : tracer.GetHistory())
        runs += s.run;
    const std::vector<juce::Point<float>> points = tracer.BuildPoints();
    // More segments than kMaxPoints have to be thinned out. The thinning must keep both ends,
    // otherwise the line would stop short of the right edge.
    EXPECT_EQ(points.size(), FeedbackTracer::kMaxPoints);
    EXPECT_EQ(points.front().x, 0.0f);
    EXPECT_FLOAT_EQ(points.back().x, 100.0f * runs / 4096.0f) << "the newest sample is drawn at the right edge";
    EXPECT_GT(points.back().x, 99.0f);
    // Strictly rising x values show that the thinning neither repeats a point nor steps back.
    for (std::size_t k = 1; k < points.size(); ++k)
        ASSERT_LT(points[k - 1].x, points[k].x) << "point " << k;
}

TEST_F(FeedbackTracerTest, AHistorySizeOfZeroKeepsAndDrawsNothing)
{
    FeedbackTracer& tracer = Build("", kPlain);
    EXPECT_EQ(tracer.GetHistorySize(), 0u) << "no attribute and no data";
    // A size of 0 leaves no width per sample to scale by, so the samples are dropped and the point
    // list is empty.
    tracer.Append({0.1f, 0.2f, 0.3f});
    EXPECT_TRUE(tracer.GetHistory().empty());
    EXPECT_TRUE(tracer.BuildPoints().empty());
}

TEST_F(FeedbackTracerTest, HidingClearsAndShowingAgainStartsAtTheRightEdge)
{
    FeedbackTracer& tracer = Build("feedback-history-size=\"20\"");
    const auto show = GetSlotOf<void(int)>(tracer, "ShowFeedback");
    // A slot that is not found ends the test here, before it is called.
    ASSERT_TRUE(show);
    Send(FloatBytes(Ramp(0, 20)));
    show(0);
    EXPECT_TRUE(tracer.GetHistory().empty());
    EXPECT_EQ(tracer.GetReceivedCount(), 0u);
    // These five samples must not reappear after show(1), or the trace below would begin further
    // left than 50.
    Send(FloatBytes(Ramp(0, 5)));
    EXPECT_TRUE(tracer.GetHistory().empty()) << "hidden: nothing kept";
    show(1);
    Send(FloatBytes(Ramp(0, 10)));
    // A sample is 100 / 20 = 5 pixels wide and the newest one sits at the right edge, so ten
    // samples begin at 100 - 10 * 5 = 50.
    EXPECT_EQ(tracer.BuildPoints().front().x, 50.0f) << "10 of 20 samples: from the middle on";
}

TEST_F(FeedbackTracerTest, RebindingTheParameterStartsAFreshHistory)
{
    FeedbackTracer& tracer = Build("feedback-history-size=\"20\"");
    Send(FloatBytes(Ramp(0, 8)));
    ASSERT_FALSE(tracer.GetHistory().empty());
    // The slot rebinds, then reads the new parameter: its two floats alone make the history.
    const auto rebind = GetSlotOf<void(int, int)>(tracer, "SetParamIdForIndex");
    ASSERT_TRUE(rebind);
    // The eight zero bytes of kOther decode to two floats of 0, which form one run of 2 after the
    // start value. Any of the eight ramp samples left over would raise the count above 2.
    rebind(0, kOther);
    EXPECT_EQ(tracer.GetReceivedCount(), 2u);
    EXPECT_EQ(History(tracer), (Segments {{0, 0}, {2, 0}}));
}

TEST_F(FeedbackTracerTest, SlotsSetTheColourAndThePolarity)
{
    FeedbackTracer& tracer = Build("");
    const auto colour = GetSlotOf<void(const std::string&)>(tracer, "SetFeedbackColor");
    const auto bipolar = GetSlotOf<void(int)>(tracer, "SetBipolar");
    const auto unipolar = GetSlotOf<void(int)>(tracer, "SetUnipolar");
    ASSERT_TRUE(colour && bipolar && unipolar);
    colour("FF0000FF");
    EXPECT_EQ(tracer.GetFeedbackColour(), juce::Colour(0xFF0000FF));
    // Text that cannot be read as a colour gives a fully transparent one; the blue set before is
    // not kept.
    colour("not a colour");
    EXPECT_EQ(tracer.GetFeedbackColour(), juce::Colour(0x00FFFFFF));
    bipolar(1);
    EXPECT_TRUE(tracer.IsBipolar());
    unipolar(1);
    EXPECT_FALSE(tracer.IsBipolar());
    // Both slots work on one flag in opposite senses, so switching unipolar off switches bipolar
    // on.
    unipolar(0);
    EXPECT_TRUE(tracer.IsBipolar());
}

TEST_F(FeedbackTracerTest, AFullFlatHistoryIsDrawnOnce)
{
    FeedbackTracer& tracer = Build("feedback-history-size=\"16\"");
    // Only differences from this count are compared, so frames requested while building do not
    // matter.
    const std::uint64_t before = tracer.GetFramesRequested();
    // Sixteen samples fill the history, and the next eight scroll an already flat line.
    Send(FloatBytes(std::vector<float>(16, 0.5f)));
    Send(FloatBytes(std::vector<float>(8, 0.5f)));
    const std::uint64_t drawn = tracer.GetFramesRequested();
    EXPECT_GT(drawn, before);
    // Scrolling a full history of equal values gives the same picture, so no frame is requested.
    // The 0.75 below breaks the flat line and must request exactly one.
    Send(FloatBytes(std::vector<float>(8, 0.5f)));
    EXPECT_EQ(tracer.GetFramesRequested(), drawn) << "the same flat line again";
    Send(FloatBytes(std::vector<float>(8, 0.75f)));
    EXPECT_EQ(tracer.GetFramesRequested(), drawn + 1);
}

TEST_F(FeedbackTracerTest, TheGridAndReferenceLinesArePaintedAtTheirRows)
{
    // T = 4 pixels: inner height 52, bands 2 high, rows round(4 + offset - 1).
    struct Row
    {
        const char* name;
        const char* attributes;
        bool hidden;
        std::vector<int> referenceRows;
        int centreRow;
        int referenceAlpha;
        int centreAlpha;
    };
    // The inner height is 60 - 2 * 4 = 52, and a quarter of it is 13, so the lines fall on rows 3,
    // 16, 29, 42 and 55. The centre line takes row 55 when unipolar and row 29 when bipolar, and
    // the reference lines take the other four. Hidden, the alphas are about 0.1 * 255 = 26 and 0.5
    // * 255 = 128.
    const Row rows[] = {
        {"unipolar: 0.5 at the bottom, 1 at the top", "", false, {42, 29, 16, 3}, 55, 255, 255},
        {"bipolar: 0 at the bottom, the centre in the middle", "bipolar=\"1\"", false, {55, 42, 16, 3}, 29, 255, 255},
        // (Row 16 lies over an inner grid row, which does not fade.)
        {"hidden: faint lines", "", true, {42, 29, 3}, 55, 26, 128},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        StreamView view;
        view.mModel.mExtras[kData].mData = std::vector<std::uint8_t>(64, 0);
        ASSERT_FALSE(view.Build(std::string("<feedbacktracer title=\"T\" param=\"1\" x=\"0\" y=\"0\" w=\"100\" h=\"60\" "
                                            "line-thickness=\"4\" line-thickness-relative-to-width=\"0\" "
                                            "graduation-color=\"FF00FF00\" center-color=\"FFFF0000\" vertical-grid=\"4\" ")
                                    + row.attributes + "/>",
                                "")
                         .Failed());
        auto& tracer = view.Find<FeedbackTracer>("T");
        // Hiding goes through the slot after the build, and it must happen before the snapshot is
        // taken.
        if (row.hidden)
            GetSlotOf<void(int)>(tracer, "ShowFeedback")(0);
        const juce::Image image = tracer.createComponentSnapshot(tracer.getLocalBounds());
        for (const int y : row.referenceRows)
        {
            // JUCE keeps such pixels premultiplied by alpha, so at an alpha of 26 full green may
            // come back a little below 255.
            EXPECT_GE(image.getPixelAt(50, y).getGreen(), 240) << y;
            EXPECT_NEAR(image.getPixelAt(50, y).getAlpha(), row.referenceAlpha, 1) << y;
        }
        // The centre line has its own colour, so red here shows that it and not a green reference
        // line was painted on this row.
        EXPECT_GE(image.getPixelAt(50, row.centreRow).getRed(), 240);
        EXPECT_NEAR(image.getPixelAt(50, row.centreRow).getAlpha(), row.centreAlpha, 1);
        // The frame at full colour (one division each way), the inner grid rows at 0.35.
        EXPECT_EQ(image.getPixelAt(1, 35).getARGB(), 0xFF00FF00u);
        EXPECT_EQ(image.getPixelAt(50, 1).getARGB(), 0xFF00FF00u);
        // Four vertical divisions of 60 rows put an inner grid row at 45, and 0.35 * 255 is about
        // 89.
        EXPECT_NEAR(image.getPixelAt(50, 45).getAlpha(), 89, 1);
        EXPECT_EQ(image.getPixelAt(50, 10).getAlpha(), 0) << "nothing between the lines";
    }
}

} // namespace
