/*
 * Checks how a tracer turns samples from ring buffers into the outline it draws, and which
 * attributes it accepts. Feed writes samples into a ring, ProcessStreams moves them in whole
 * columns into histories of fixed length, and BuildAllGeometry turns the pending columns into
 * points and vertices; tests of the drawn shape make the calls in that order. The sample rate
 * comes from the rings and sets the length of the histories, so rings normally get their rate
 * before the tracer is built. Most shapes are read from the points directly, without painting.
 */
#include "tests/jucecorvelllib/widgets/displays/StreamTracerTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using Corvell::WrapperLib::FeedbackStream;
using Points = std::vector<juce::Point<float>>;

// These ids must agree with the param="1" and param="2" written out in the XML strings.
constexpr std::int32_t kAudioParam = 1;
constexpr std::int32_t kValueParam = 2;

/** The tracer "T" built alone into `view`. */
StreamFeedbackTracer& BuildIn(StreamView& view, const std::string& xml)
{
    // The lookup goes by title, so the XML passed in has to name the tracer T.
    const auto built = view.Build(xml, "");
    EXPECT_FALSE(built.Failed()) << built.mError;
    return view.Find<StreamFeedbackTracer>("T");
}

/** A tracer of 0.2 s over 10 columns: at 100 Hz its histories hold 20 samples, 2 per column. */
class TracerTest : public ::testing::Test
{
protected:
    // The rates are set before any tracer is built, since a tracer that finds no positive rate
    // gets histories of length 0. Parameter 3 is a stream parameter without a ring, and parameter
    // 4 is no stream at all.
    TracerTest()
    {
        mAudio.SetSampleRate(100.0f);
        mValue.SetSampleRate(100.0f);
        mView.mModel.AddStream(kAudioParam, &mAudio);
        mView.mModel.AddStream(kValueParam, &mValue);
        mView.mModel.AddStream(3, nullptr);
        mView.mModel.mParameters[4].mName = "Plain";
    }

    // Both parameters are always bound, so the attributes must ask for one audio and one value
    // stream; a title without a matching stream fails the build. The audio stream comes first in
    // GetStreams, the value stream second.
    StreamFeedbackTracer& Build(const std::string& attributes, int width = 10, int height = 100)
    {
        const auto built = mView.Build(
            "<streamfeedbacktracer title=\"T\" x=\"0\" y=\"0\" w=\"" + std::to_string(width) + "\" h=\""
                + std::to_string(height) + "\" nb-seconds-shown=\"0.2\" " + attributes + ">"
                + "<multiple_params param=\"1\" title=\"AudioStream0\"/><multiple_params param=\"2\" title=\"ValStream0\"/>"
                + "</streamfeedbacktracer>",
            "");
        EXPECT_FALSE(built.Failed()) << built.mError;
        return mView.Find<StreamFeedbackTracer>("T");
    }

    // Checks that the ring took all the samples, as a short write would make later counts
    // misleading. It returns void because a fatal assertion needs that, and such a failure ends
    // only this helper, not the calling test.
    static void Feed(FeedbackStream& ring, const std::vector<float>& samples)
    {
        ASSERT_EQ(ring.Write(samples.data(), static_cast<std::uint32_t>(samples.size())), samples.size());
    }

    // First among the members, so JUCE outlives the view and its components.
    juce::ScopedJuceInitialiser_GUI mJuce;
    FeedbackStream mAudio;
    FeedbackStream mValue;
    StreamView mView;
};

const char* kOneOfEach = "nb-audio-streams=\"1\" nb-val-streams=\"1\" y-relative-padding=\"0\"";

// The first half reads a tracer given only its stream counts and padding, the second one that sets
// nearly everything, with values chosen to differ from the defaults.
TEST_F(TracerTest, AttributesGiveTheirDefaultsAndTheirValues)
{
    const StreamFeedbackTracer& plain = Build(kOneOfEach);
    EXPECT_FALSE(plain.IsBipolar());
    EXPECT_EQ(plain.GetGridColour(), juce::Colour(0xFFFFE4C4));
    EXPECT_FLOAT_EQ(plain.GetGridThickness(), 1.0f);
    EXPECT_TRUE(plain.GetXGrid().empty());
    const auto& audio = plain.GetStreams()[0];
    const auto& value = plain.GetStreams()[1];
    EXPECT_EQ(audio.mColour, juce::Colour(0xFFFFE4C4));
    EXPECT_EQ(audio.mLineColour, juce::Colour(0xFFFFFFFF));
    EXPECT_FLOAT_EQ(audio.mLineThickness, 2.0f);
    EXPECT_EQ(value.mColour, juce::Colour(0xFFFF0000));
    EXPECT_FLOAT_EQ(value.mGradientAlpha, 0.7f);
    EXPECT_EQ(value.mComputing, StreamFeedbackTracer::ComputingType::kMiddle);
    EXPECT_TRUE(audio.mShown && value.mShown);

    // A separate view, because the fixture's own already holds the plain tracer. It shares the
    // fixture's rings, which is harmless here as no samples are moved.
    StreamView second;
    second.mModel.AddStream(1, &mAudio);
    second.mModel.AddStream(2, &mValue);
    const auto built = second.Build(
        "<streamfeedbacktracer title=\"U\" x=\"0\" y=\"0\" w=\"10\" h=\"10\" nb-audio-streams=\"1\" nb-val-streams=\"1\" bipolar=\"2-1\""
        " y-relative-padding=\"0.25\" AudioStream0-color=\"FF112233\" AudioStream0-plain=\"1\" AudioStream0-mirror=\"true\""
        " AudioStream0-line-color=\"00000000\" AudioStream0-default=\"0.5\" ValStream0-invert=\"1\""
        " ValStream0-gradient=\"1\" ValStream0-gradient-alpha=\"0.3\" ValStream0-value-computing-type=\"max\""
        " grid-lines-color=\"FF00FF00\" grid-lines-thickness=\"3\" x-grid-lines=\"1, 2\" y-grid-lines=\"0.5\">"
        "<multiple_params param=\"1\" title=\"AudioStream0\"/><multiple_params param=\"2\" title=\"ValStream0\"/>"
        "</streamfeedbacktracer>",
        "");
    ASSERT_FALSE(built.Failed()) << built.mError;
    const auto& set = second.Find<StreamFeedbackTracer>("U");
    // The attribute was "2-1": it is evaluated as an expression, and the result 1 counts as true.
    EXPECT_TRUE(set.IsBipolar());
    EXPECT_FLOAT_EQ(set.GetMarginRatio(), 0.25f);
    EXPECT_EQ(set.GetStreams()[0].mColour, juce::Colour(0xFF112233));
    EXPECT_TRUE(set.GetStreams()[0].mPlain && set.GetStreams()[0].mMirrored);
    EXPECT_FLOAT_EQ(set.GetStreams()[0].mDefault, 0.5f);
    EXPECT_TRUE(set.GetStreams()[1].mInverted && set.GetStreams()[1].mGradient);
    EXPECT_FLOAT_EQ(set.GetStreams()[1].mGradientAlpha, 0.3f);
    EXPECT_EQ(set.GetStreams()[1].mComputing, StreamFeedbackTracer::ComputingType::kMax);
    EXPECT_EQ(set.GetXGrid(), (std::vector<float> {1.0f, 2.0f}));
    EXPECT_EQ(set.GetGridColour(), juce::Colour(0xFF00FF00));
}

// Each row breaks one rule of the build and names a part of the message that must come back.
// Padding applies at both edges, so 0.5 would leave 1 - 2 x 0.5 = 0 of the height to draw in,
// which is why that bound is excluded.
TEST_F(TracerTest, CreationErrorsNameTheirCause)
{
    struct Row
    {
        const char* attributes;
        const char* params;
        const char* error;
    };
    // A missing count and a count of 0 end in the same error. The ValStream0 row fails because
    // only an audio stream was asked for, so its title matches nothing, and the grid row shows
    // that the message quotes the one bad list item.
    const Row rows[] = {
        {"", "", "T: You must specify at least one stream"},
        {"nb-audio-streams=\"0\" nb-val-streams=\"0\"", "", "T: You must specify at least one stream"},
        {"nb-audio-streams=\"1\" y-relative-padding=\"0.5\"", "<multiple_params param=\"1\" title=\"AudioStream0\"/>",
         "StreamFeedbackTracer: y-relative-padding attribute's value must be 0 <= x < 0.5, but is 0.5"},
        {"nb-val-streams=\"1\" ValStream0-value-computing-type=\"avg\"",
         "<multiple_params param=\"2\" title=\"ValStream0\"/>",
         "StreamFeedbackTracer: Attribute ValStream0-value-computing-type - value 'avg' not expected."},
        {"nb-val-streams=\"1\" x-grid-lines=\"1, 2 +\"", "<multiple_params param=\"2\" title=\"ValStream0\"/>",
         "Cannot convert 2 + to float in attribute x-grid-lines"},
        {"nb-audio-streams=\"1\"", "<multiple_params param=\"4\" title=\"AudioStream0\"/>",
         "StreamFeedbackTracer : Plain param must be a stream data."},
        {"nb-audio-streams=\"1\"", "<multiple_params param=\"1\" title=\"ValStream0\"/>", "T : unsupported parameter ValStream0"},
        // A count from outside input cannot ask for an unbounded number of histories.
        {"nb-val-streams=\"100000\"", "", "attribute nb-val-streams too big: 100000 (max 256)"},
    };
    for (const Row& row : rows)
    {
        StreamView view;
        view.mModel.AddStream(1, &mAudio);
        view.mModel.AddStream(2, &mValue);
        view.mModel.mParameters[4].mName = "Plain";
        const auto built = view.Build(std::string("<streamfeedbacktracer title=\"T\" x=\"0\" y=\"0\" w=\"10\" h=\"10\" ") + row.attributes
                                          + ">" + row.params + "</streamfeedbacktracer>",
                                      "");
        // Fatal, because the error text below only means something when the build did fail.
        ASSERT_TRUE(built.Failed()) << row.attributes;
        EXPECT_NE(built.mError.find(row.error), std::string::npos) << built.mError;
    }
}

// Bipolar values -1 to 1 map to y = 50 + 50 v. Column 1 holds -0.1 and 0.1 and so spans 45 to 55.
// Column 0 holds two zeros, and its lower edge is pushed from 50 down to 48 so that the trace
// keeps a visible thickness in silence.
TEST_F(TracerTest, AudioColumnsTakeTheirUpperAndLowerEdges)
{
    StreamFeedbackTracer& tracer = Build("nb-audio-streams=\"1\" nb-val-streams=\"1\" bipolar=\"1\" y-relative-padding=\"0\"");
    ASSERT_EQ(tracer.GetStreams()[0].mCapacity, 20u);
    // Column c holds (-0.1 c, 0.1 c): upper 50 + 5 c, lower 50 - 5 c, kept 2 below the upper.
    std::vector<float> samples;
    for (int c = 0; c < 10; ++c)
        samples.insert(samples.end(), {-0.1f * c, 0.1f * c});
    Feed(mAudio, samples);
    Feed(mValue, samples);
    tracer.ProcessStreams();
    // 20 samples at 2 per column make 10 columns. They stay pending until the geometry is built,
    // which then sets the count back to 0.
    EXPECT_EQ(tracer.GetPendingColumns(), 10u);
    tracer.BuildAllGeometry();
    EXPECT_EQ(tracer.GetPendingColumns(), 0u);
    // The points run along the upper edge from left to right and return along the lower edge. The
    // lower point of column c is therefore at 19 - c, for example 19 for column 0 and 10 for
    // column 9.
    const Points& points = tracer.GetStreams()[0].mPoints;
    ASSERT_EQ(points.size(), 20u);
    for (int c = 0; c < 10; ++c)
    {
        const float upper = 50.0f + 5.0f * c;
        EXPECT_FLOAT_EQ(points[c].x, c);
        EXPECT_NEAR(points[c].y, upper, 1e-4) << c;
        EXPECT_FLOAT_EQ(points[19 - c].x, c);
        EXPECT_NEAR(points[19 - c].y, std::min(50.0f - 5.0f * c, upper - 2.0f), 1e-4) << c;
    }
    // The closed outline: every point, then the first again.
    const auto& vertices = tracer.GetStreams()[0].mVertices;
    // 20 points and the repeated first one make 21 pairs of x and y, that is 42 floats.
    ASSERT_EQ(vertices.size(), 42u);
    EXPECT_FLOAT_EQ(vertices[40], points[0].x);
    EXPECT_FLOAT_EQ(vertices[41], points[0].y);
    // The value stream takes the column's middle: 0 everywhere, the centre line.
    for (const auto& p : tracer.GetStreams()[1].mPoints)
        EXPECT_NEAR(p.y, 50.0f, 1e-4);
}

// A partial update must give the same trace as a full one. The sine gives the columns different
// heights, so a shift by the wrong number of columns would show.
TEST_F(TracerTest, PendingColumnsScrollTheRestOfTheTrace)
{
    StreamFeedbackTracer& tracer = Build("nb-audio-streams=\"1\" nb-val-streams=\"1\" bipolar=\"1\" y-relative-padding=\"0\"");
    std::vector<float> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(std::sin(0.7f * i));
    Feed(mAudio, first);
    Feed(mValue, first);
    tracer.ProcessStreams();
    tracer.BuildAllGeometry();
    const Points before = tracer.GetStreams()[0].mPoints;

    // Five new samples: two whole columns are taken, one sample waits.
    const std::vector<float> more {0.9f, -0.8f, 0.3f, -0.2f, 0.6f};
    Feed(mAudio, more);
    Feed(mValue, more);
    tracer.ProcessStreams();
    // Five samples fill two columns of 2. The fifth stays in the ring rather than forming half a
    // column, and will be paired with the next sample to arrive.
    EXPECT_EQ(tracer.GetPendingColumns(), 2u);
    EXPECT_EQ(mAudio.GetAvailable(), 1u);
    tracer.BuildAllGeometry();
    // Copied, because the rebuild further down overwrites the tracer's points.
    const Points scrolled = tracer.GetStreams()[0].mPoints;
    // Only columns 0 to 7 come from the old trace; 8 and 9 hold new samples and are covered by the
    // comparison with the rebuilt trace. On the lower edge the old column c + 2 is at index 17 -
    // c, so the offset runs the other way. Heights are compared exactly because scrolling must not
    // alter them.
    for (int c = 0; c < 8; ++c)
    {
        EXPECT_EQ(scrolled[c], before[c + 2].translated(-2.0f, 0.0f)) << c;
        EXPECT_EQ(scrolled[19 - c], before[19 - c - 2].translated(-2.0f, 0.0f)) << c;
    }
    // The shifted trace is the trace of the whole history built afresh.
    mAudio.DropQueued();
    mValue.DropQueued();
    // The one sample left in each ring is dropped before this point. Read ahead of the others it
    // would shift the pairs by one and change the columns.
    tracer.ResetBuffers(100.0f);
    // The four new samples pushed out the four oldest, so the history is first[4] to first[19]
    // followed by more[0] to more[3], again 20 samples.
    std::vector<float> all(first.begin() + 4, first.end());
    all.insert(all.end(), more.begin(), more.begin() + 4);
    Feed(mAudio, all);
    Feed(mValue, all);
    tracer.ProcessStreams();
    tracer.BuildAllGeometry();
    for (std::size_t i = 0; i < scrolled.size(); ++i)
        EXPECT_NEAR(tracer.GetStreams()[0].mPoints[i].y, scrolled[i].y, 1e-4) << i;
}

// The column (0.2, 0.6) has its middle at 0.4, so y = 40. Inversion comes before the choice of the
// value: the inverted samples are 0.8 and 0.4 with a maximum of 0.8, hence 80. Inverting after the
// maximum would give 1 - 0.6 = 0.4, hence 40.
TEST_F(TracerTest, ValueStreamsComputeTheirColumnValue)
{
    struct Row
    {
        const char* attributes;
        float expected; // of the column (0.2, 0.6), height 100
    };
    const Row rows[] = {
        {"", 40.0f},
        {"ValStream0-value-computing-type=\"min\"", 20.0f},
        {"ValStream0-value-computing-type=\"max\"", 60.0f},
        {"ValStream0-invert=\"1\"", 60.0f},
        {"ValStream0-invert=\"1\" ValStream0-value-computing-type=\"max\"", 80.0f},
    };
    for (const Row& row : rows)
    {
        StreamView view;
        FeedbackStream ring;
        ring.SetSampleRate(100.0f);
        view.mModel.AddStream(2, &ring);
        auto& tracer = BuildIn(view, std::string("<streamfeedbacktracer title=\"T\" x=\"0\" y=\"0\" w=\"10\" h=\"100\" nb-seconds-shown=\"0.2\""
                                            " nb-val-streams=\"1\" y-relative-padding=\"0\" ")
                                    + row.attributes + "><multiple_params param=\"2\" title=\"ValStream0\"/></streamfeedbacktracer>");
        std::vector<float> samples;
        for (int c = 0; c < 10; ++c)
            samples.insert(samples.end(), {0.2f, 0.6f});
        Feed(ring, samples);
        tracer.ProcessStreams();
        tracer.BuildAllGeometry();
        // A value stream has one point per column, and since the columns are all alike, one from
        // the middle stands for the rest.
        EXPECT_NEAR(tracer.GetStreams()[0].mPoints[5].y, row.expected, 1e-3) << row.attributes;
    }
}

// A constant input of 0.25 must give 1 - 0.25 = 0.75, so y = 75 in every column, including the
// first and the last.
TEST_F(TracerTest, AnInvertedStreamDrawsOneMinusItsValue)
{
    StreamView view;
    FeedbackStream ring;
    ring.SetSampleRate(100.0f);
    view.mModel.AddStream(2, &ring);
    auto& tracer = BuildIn(view, "<streamfeedbacktracer title=\"T\" x=\"0\" y=\"0\" w=\"10\" h=\"100\" nb-seconds-shown=\"0.2\" nb-val-streams=\"1\""
                            " y-relative-padding=\"0\" ValStream0-invert=\"1\"><multiple_params param=\"2\" title=\"ValStream0\"/>"
                            "</streamfeedbacktracer>");
    Feed(ring, std::vector<float>(20, 0.25f));
    tracer.ProcessStreams();
    tracer.BuildAllGeometry();
    for (const auto& p : tracer.GetStreams()[0].mPoints)
        EXPECT_FLOAT_EQ(p.y, 75.0f);
}

// Samples queued while hidden belong to a time that was not shown. Showing again refills the
// histories with the default and marks the streams for a resync; the next ProcessStreams then
// empties the rings instead of reading them.
TEST_F(TracerTest, ShownAgainTheTracesRestartAndQueuedSamplesAreDropped)
{
    StreamFeedbackTracer& tracer = Build("nb-audio-streams=\"1\" nb-val-streams=\"1\" y-relative-padding=\"0\" "
                                         "AudioStream0-default=\"0.5\"");
    Feed(mAudio, std::vector<float>(20, 0.9f));
    Feed(mValue, std::vector<float>(20, 0.9f));
    tracer.ProcessStreams();
    tracer.PropagateShownState(true);
    tracer.PropagateShownState(false);
    // Samples queued while hidden.
    Feed(mAudio, std::vector<float>(6, 0.1f));
    Feed(mValue, std::vector<float>(6, 0.1f));
    tracer.PropagateShownState(true);
    EXPECT_TRUE(tracer.IsResyncPending());
    // All 10 columns are pending, since the refilled history makes the whole trace out of date and
    // not just its newest part.
    EXPECT_EQ(tracer.GetPendingColumns(), 10u);
    const auto& audio = tracer.GetStreams()[0];
    // Oldest() points to the start of the history in time order, with mCapacity samples readable
    // from there. The default 0.5 differs from both 0.9 and 0.1, so a leftover from either feed
    // would show.
    EXPECT_EQ(std::vector<float>(audio.Oldest(), audio.Oldest() + audio.mCapacity), std::vector<float>(20, 0.5f));
    tracer.ProcessStreams();
    EXPECT_FALSE(tracer.IsResyncPending());
    EXPECT_EQ(mAudio.GetAvailable(), 0u);
    EXPECT_EQ(std::vector<float>(audio.Oldest(), audio.Oldest() + audio.mCapacity), std::vector<float>(20, 0.5f))
        << "the dropped samples never reach the history";
}

// The tracer has one rate for all its streams. When the value ring changes to 200 Hz, the audio
// history grows to 0.2 x 200 = 40 samples as well, although its own ring still says 100.
TEST_F(TracerTest, ARateChangeRebuildsEveryHistory)
{
    StreamFeedbackTracer& tracer = Build(kOneOfEach);
    EXPECT_FLOAT_EQ(tracer.GetSampleRate(), 100.0f);
    Feed(mAudio, std::vector<float>(20, 0.9f));
    Feed(mValue, std::vector<float>(20, 0.9f));
    tracer.ProcessStreams();
    mValue.SetSampleRate(200.0f);
    // Setting the rate on the ring is not enough here; this call is what makes the tracer look at
    // the parameter again.
    tracer.UpdateViewFromModel(kValueParam);
    EXPECT_FLOAT_EQ(tracer.GetSampleRate(), 200.0f);
    // The 0.9 samples are gone: histories are refilled with the default 0 and not resampled to the
    // new rate.
    for (const auto& stream : tracer.GetStreams())
    {
        ASSERT_EQ(stream.mCapacity, 40u);
        EXPECT_EQ(std::vector<float>(stream.Oldest(), stream.Oldest() + 40), std::vector<float>(40, 0.0f));
    }
}

// With half a sample per column there is no whole column to wait for, so samples are taken as they
// come and the full width is marked pending.
TEST_F(TracerTest, AHistoryShorterThanTheWidthTakesEverySample)
{
    // 20 samples over 40 columns: less than one sample per column.
    StreamFeedbackTracer& tracer = Build(kOneOfEach, 40, 100);
    Feed(mAudio, {0.5f, 0.5f, 0.5f});
    Feed(mValue, {0.5f, 0.5f, 0.5f});
    tracer.ProcessStreams();
    EXPECT_EQ(mAudio.GetAvailable(), 0u);
    EXPECT_EQ(tracer.GetPendingColumns(), 40u);
    tracer.BuildAllGeometry();
    // The newest columns interpolate between the newest samples.
    EXPECT_NEAR(tracer.GetStreams()[1].mPoints[38].y, 50.0f, 1.0f);
}

// The length of the histories is computed from an attribute, so values that are not finite or far
// too large must not reach the allocation. The bound is 60 s x 192000 Hz = 11520000 samples,
// whatever rate the ring has.
TEST_F(TracerTest, SecondsShownThatAreNoNumberOrHugeGiveNoHistoryOrABoundedOne)
{
    struct Row
    {
        const char* seconds;
        std::size_t capacity;
        std::uint32_t leftQueued;
    };
    // 0/0 is evaluated to a value that is no number. In the huge case one of the 10 columns takes
    // 1152000 samples, so the 20 that are fed stay in the ring.
    const Row rows[] = {
        // No history: what arrives is dropped, nothing is drawn.
        {"0/0", 0u, 0u},
        // A minute at 192 kHz at most; 20 samples are less than one of its columns and wait.
        {"340000000000000000000000000000000000000", 11520000u, 20u},
    };
    for (const Row& row : rows)
    {
        FeedbackStream ring;
        ring.SetSampleRate(100.0f);
        StreamView view;
        view.mModel.AddStream(2, &ring);
        auto& tracer = BuildIn(view, std::string("<streamfeedbacktracer title=\"T\" x=\"0\" y=\"0\" w=\"10\" h=\"100\" nb-seconds-shown=\"")
                                         + row.seconds + "\" nb-val-streams=\"1\"><multiple_params param=\"2\" title=\"ValStream0\"/>"
                                         "</streamfeedbacktracer>");
        EXPECT_EQ(tracer.GetStreams()[0].mCapacity, row.capacity) << row.seconds;
        Feed(ring, std::vector<float>(20, 0.5f));
        tracer.ProcessStreams();
        EXPECT_EQ(ring.GetAvailable(), row.leftQueued) << row.seconds;
        tracer.BuildAllGeometry();
        // Only a missing history leaves the outline empty; the bounded one is drawn from its
        // default values although no sample has reached it.
        EXPECT_EQ(tracer.GetStreams()[0].mVertices.empty(), row.capacity == 0) << row.seconds;
    }
}

// Without a history the samples have nowhere to go, so they are drained and lost rather than left
// to fill the ring.
TEST_F(TracerTest, SamplesBeforeAPositiveRateAreNotKept)
{
    FeedbackStream late;
    StreamView view;
    view.mModel.AddStream(2, &late);
    auto& tracer = BuildIn(view, "<streamfeedbacktracer title=\"T\" x=\"0\" y=\"0\" w=\"10\" h=\"100\" nb-seconds-shown=\"0.2\" nb-val-streams=\"1\">"
                            "<multiple_params param=\"2\" title=\"ValStream0\"/></streamfeedbacktracer>");
    EXPECT_FLOAT_EQ(tracer.GetSampleRate(), 0.0f);
    // The ring gets a rate the tracer has not heard of yet.
    late.SetSampleRate(100.0f);
    Feed(late, std::vector<float>(20, 0.7f));
    // Processing does not pick up the ring's new rate by itself: the tracer has not been told of a
    // change, so its capacity stays 0.
    tracer.ProcessStreams();
    EXPECT_EQ(late.GetAvailable(), 0u);
    EXPECT_EQ(tracer.GetStreams()[0].mCapacity, 0u);
    tracer.BuildAllGeometry();
    EXPECT_TRUE(tracer.GetStreams()[0].mVertices.empty());
}

TEST_F(TracerTest, SlotsShowStreamsAndClearTheHistories)
{
    StreamFeedbackTracer& tracer = Build(kOneOfEach);
    Feed(mAudio, std::vector<float>(20, 0.9f));
    Feed(mValue, std::vector<float>(20, 0.9f));
    tracer.ProcessStreams();
    // The arguments are the stream's index and whether it is shown. Index 1 hides the value
    // stream; 2 and -1 lie outside the two streams and must change nothing.
    GetSlotOf<void(int, int)>(tracer, "ShowStream")(1, 0);
    GetSlotOf<void(int, int)>(tracer, "ShowStream")(2, 0);
    GetSlotOf<void(int, int)>(tracer, "ShowStream")(-1, 0);
    EXPECT_TRUE(tracer.GetStreams()[0].mShown);
    EXPECT_FALSE(tracer.GetStreams()[1].mShown);
    // Building first brings the pending count to 0, so the 10 read after the clear can only come
    // from the clear itself.
    tracer.BuildAllGeometry();
    GetSlotOf<void()>(tracer, "ClearDisplayBuffers")();
    EXPECT_EQ(tracer.GetPendingColumns(), 10u);
    const auto& value = tracer.GetStreams()[1];
    EXPECT_EQ(std::vector<float>(value.Oldest(), value.Oldest() + 20), std::vector<float>(20, 0.0f));
}

// Reading one stream while another has no ring would let their traces drift apart in time, so a
// tick reads nothing until all are bound. The interval is in milliseconds.
TEST_F(TracerTest, TheTimerWaitsForEveryStream)
{
    StreamView view;
    view.mModel.AddStream(1, &mAudio);
    view.mModel.AddStream(3, nullptr);
    auto& tracer = BuildIn(view, "<streamfeedbacktracer title=\"T\" x=\"0\" y=\"0\" w=\"10\" h=\"100\" nb-audio-streams=\"2\">"
                            "<multiple_params param=\"1\" title=\"AudioStream0\"/><multiple_params param=\"3\" title=\"AudioStream1\"/>"
                            "</streamfeedbacktracer>");
    EXPECT_FALSE(tracer.AllStreamsBound());
    EXPECT_EQ(tracer.getTimerInterval(), 100);
    Feed(mAudio, std::vector<float>(20, 0.9f));
    tracer.timerCallback();
    EXPECT_EQ(tracer.getTimerInterval(), 100);
    EXPECT_EQ(mAudio.GetAvailable(), 20u) << "nothing is read while a stream is unbound";
    FeedbackStream second;
    second.SetSampleRate(100.0f);
    // The ring is put into the model first and the tracer told afterwards, as the update looks the
    // stream up again.
    view.mModel.mRings[3] = &second;
    tracer.UpdateViewFromModel(3);
    EXPECT_TRUE(tracer.AllStreamsBound());
    tracer.timerCallback();
    // Not on screen: polled slowly, nothing drained.
    EXPECT_EQ(tracer.getTimerInterval(), 100);
    EXPECT_EQ(mAudio.GetAvailable(), 20u);
}

// 300 pixels for 3 s are 100 pixels a second, so the lines for 1 and 2 s start at x = 100 and 200.
// A thickness of 2 covers columns 100 and 101 and leaves 102 alone.
TEST_F(TracerTest, GridLinesArePaintedAtTheirTimesAndValues)
{
    StreamView view;
    view.mModel.AddStream(2, &mValue);
    auto& tracer = BuildIn(view, "<streamfeedbacktracer title=\"T\" x=\"0\" y=\"0\" w=\"300\" h=\"100\" nb-seconds-shown=\"3\" nb-val-streams=\"1\""
                            " y-relative-padding=\"0.1\" grid-lines-color=\"FF00FF00\" grid-lines-thickness=\"2\""
                            " x-grid-lines=\"1, 2\" y-grid-lines=\"0.5\"><multiple_params param=\"2\" title=\"ValStream0\"/>"
                            "</streamfeedbacktracer>");
    // No samples are fed, and the vertical lines are probed at y = 20, away from the horizontal
    // line, which in turn is probed at x = 50, away from the vertical ones.
    const juce::Image picture = tracer.createComponentSnapshot(tracer.getLocalBounds(), false, 1.0f);
    const juce::Colour green(0xFF00FF00);
    EXPECT_EQ(picture.getPixelAt(100, 20), green);
    EXPECT_EQ(picture.getPixelAt(101, 20), green);
    EXPECT_EQ(picture.getPixelAt(200, 20), green);
    EXPECT_NE(picture.getPixelAt(150, 20), green);
    EXPECT_NE(picture.getPixelAt(102, 20), green);
    // 0.5 of a drawing height of 80 below a margin of 10: y = 50.
    EXPECT_EQ(picture.getPixelAt(50, 50), green);
    EXPECT_NE(picture.getPixelAt(50, 53), green);
}

} // namespace
