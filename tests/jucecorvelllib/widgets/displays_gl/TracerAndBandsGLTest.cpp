/*
 * Draws the circular band viewer and the stream tracer into a 64 px pbuffer with a cleared,
 * transparent background and checks single pixels. For bands, a test builds the viewer, may change
 * its parameters, then renders. For streams, AddStream binds a ring to a parameter, and DrawTracer
 * builds the widget, writes a constant level to the rings, drains them and draws. A constant level
 * gives a flat shape, so one column is enough to check heights. Rows count from the bottom.
 */
#include "tests/jucecorvelllib/graphics_gl/PbufferTest.h"
#include "tests/jucecorvelllib/widgets/displays/StreamTracerTestSupport.h"

#include "jucecorvelllib/src/widgets/displays/CircularBandsViewer.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using namespace juce::gl;
using Corvell::WrapperLib::FeedbackStream;

/** Widgets of the pbuffer's size drawn into it over a cleared, transparent frame. */
class DrawnWidgetTest : public PbufferTest
{
protected:
    void SetUp() override
    {
        PbufferTest::SetUp();
        if (IsSkipped())
            return;
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        // The stencil is cleared with the colour, so that no earlier mask can limit what a test
        // draws.
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        // With an identity modelview matrix no transform set earlier can shift the pixels that are
        // checked.
        glLoadIdentity();
    }

    /** A 64 px band viewer "C" of four bands over parameters 1 to 4. */
    CircularBandsViewer& BuildBands(const std::string& attributes)
    {
        std::string params;
        for (int i = 0; i < 4; ++i)
        {
            // Parameter ids start at 1 and band titles at 0: parameter 1 is tied to Band0 and
            // parameter 4 to Band3. The model's names are set before the build.
            mView.mModel.mParameters[i + 1].mName = "B" + std::to_string(i);
            params += "<multiple_params param=\"" + std::to_string(i + 1) + "\" title=\"Band" + std::to_string(i) + "\"/>";
        }
        const auto built = mView.Build("<circular-bands-view title=\"C\" nb-bands=\"4\" x=\"0\" y=\"0\" w=\"64\" h=\"64\" "
                                           + attributes + ">" + params + "</circular-bands-view>",
                                       "");
        EXPECT_FALSE(built.Failed()) << built.mError;
        return mView.Find<CircularBandsViewer>("C");
    }

    /** Gives `view` the ring under `id`, at 640 Hz: 0.1 s is the tracer's 64 columns. */
    static void AddStream(StreamView& view, std::int32_t id, FeedbackStream& ring)
    {
        ring.SetSampleRate(640.0f);
        view.mModel.AddStream(id, &ring);
    }

    /** The 64 px tracer "T" of 0.1 s without padding, built in `view` over `params`; each ring
        is fed 64 samples of its level, then the tracer drains them and draws one frame. */
    static StreamFeedbackTracer& DrawTracer(StreamView& view, const std::string& attributes, const std::string& params,
                                            std::initializer_list<std::pair<FeedbackStream*, float>> feeds)
    {
        const auto built = view.Build("<streamfeedbacktracer title=\"T\" nb-seconds-shown=\"0.1\" y-relative-padding=\"0\" "
                                          "x=\"0\" y=\"0\" w=\"64\" h=\"64\" " + attributes + ">" + params
                                          + "</streamfeedbacktracer>",
                                      "");
        EXPECT_FALSE(built.Failed()) << built.mError;
        auto& tracer = view.Find<StreamFeedbackTracer>("T");
        for (const auto& [ring, level] : feeds)
        {
            const std::vector<float> samples(64, level);
            // Write returns the number of samples taken. Anything below 64 would leave columns
            // without data and make the later pixel checks misleading.
            EXPECT_EQ(ring->Write(samples.data(), 64), 64u);
        }
        // The streams are drained before the frame is drawn; the other way round, the frame would
        // not contain the samples just written.
        tracer.ProcessStreams();
        tracer.DrawFrame();
        // The view owns the widget, so the reference is valid only while `view` lives.
        return tracer;
    }

    // Declared before the view, so JUCE is initialised before widgets exist and shut down after
    // they are gone.
    juce::ScopedJuceInitialiser_GUI mJuce;
    StreamView mView;
};

/** Param element `id` under `title`. */
std::string Param(int id, const char* title)
{
    return "<multiple_params param=\"" + std::to_string(id) + "\" title=\"" + title + "\"/>";
}

TEST_F(DrawnWidgetTest, FullBandsStrokeTheRimAndFillTheCentreFaintly)
{
    auto& viewer = BuildBands("curve-color=\"FF00FF00\"");
    // The changes are sent after the build, so the viewer has to take them up and then report
    // itself clean once it has rendered.
    for (int id = 1; id <= 4; ++id)
        mView.mModel.HostChange(id, 1.0f);
    viewer.RenderOpenGL();
    EXPECT_FALSE(viewer.IsDirty());
    // The rim at 0.46 x 64 from the centre, straight up (y up): the stroke at full alpha.
    const float rim = 0.46f * 64.0f;
    // 0.46 x 64 = 29.44, and 32 + 29.44 = 61.44 rounds to row 61.
    EXPECT_EQ(PixelFromBottom(32, static_cast<int>(std::lround(32.0f + rim))).getGreen(), 255);
    // The fill: 0.1 of the colour at the centre, growing towards 0.8 at half the side (here
    // 20 px out: 0.1 + 0.7 x 20 / 32 of it).
    const int centre = PixelFromBottom(32, 32).getGreen();
    // A tenth of 255 is about 25, so the limits accept some variation but neither an empty centre
    // nor a strong fill.
    EXPECT_GT(centre, 15);
    EXPECT_LT(centre, 40);
    // 0.1 + 0.7 x 20 / 32 = 0.5375, and 0.5375 x 255 is about 137.
    EXPECT_NEAR(PixelFromBottom(52, 32).getGreen(), 137, 12);
    // Outside the curve nothing is drawn.
    EXPECT_EQ(PixelFromBottom(1, 1).getGreen(), 0);
}

TEST_F(DrawnWidgetTest, EmptyBandsDrawNothingVisible)
{
    // No change is sent, so the bands keep the values they were built with. The centre, a point
    // just above it and one further out must all stay dark.
    BuildBands("").RenderOpenGL();
    for (const auto& [x, y] : std::vector<std::pair<int, int>> {{32, 32}, {32, 34}, {20, 20}})
        EXPECT_EQ(PixelFromBottom(x, y).getRed(), 0) << x << "," << y;
}

TEST_F(DrawnWidgetTest, TheTracerFillsItsAudioEnvelopeAndStrokesItsValueLine)
{
    FeedbackStream audio;
    FeedbackStream value;
    AddStream(mView, 1, audio);
    AddStream(mView, 2, value);
    // The envelope's outline is fully transparent, so the red pixels come from the fill alone.
    // Level 0.5 fills up to row 32, which puts row 16 inside and row 40 outside; the value 0.75
    // puts its line at row 48.
    DrawTracer(mView,
               "nb-audio-streams=\"1\" nb-val-streams=\"1\" AudioStream0-color=\"FFFF0000\" AudioStream0-plain=\"1\" "
               "AudioStream0-line-color=\"00000000\" ValStream0-color=\"FF00FF00\"",
               Param(1, "AudioStream0") + Param(2, "ValStream0"), {{&audio, 0.5f}, {&value, 0.75f}});
    EXPECT_EQ(PixelFromBottom(30, 16), juce::Colour(0xFFFF0000)) << "inside the envelope";
    EXPECT_EQ(PixelFromBottom(30, 40).getRed(), 0) << "above the envelope";
    EXPECT_EQ(PixelFromBottom(30, 48).getGreen(), 255) << "the value line at 0.75 of the height";
    EXPECT_EQ(PixelFromBottom(30, 56).getGreen(), 0);
}

TEST_F(DrawnWidgetTest, ABipolarMirroredEnvelopeIsDrawnOnBothSidesOfTheCentre)
{
    struct Row
    {
        const char* mirror;
        bool below;
    };
    for (const Row row : {Row {"0", false}, Row {"1", true}})
    {
        // Each row needs a cleared frame, or the pixels of the previous one would still be there.
        // The view is new as well, so that no widget or parameter carries over.
        glClear(GL_COLOR_BUFFER_BIT);
        StreamView view;
        FeedbackStream audio;
        AddStream(view, 1, audio);
        // 0.5 everywhere: the envelope spans the centre (32) to 32 + 0.5 x 32, y up.
        DrawTracer(view,
                   std::string("nb-audio-streams=\"1\" bipolar=\"1\" AudioStream0-color=\"FFFF0000\" AudioStream0-plain=\"1\" "
                               "AudioStream0-line-color=\"00000000\" AudioStream0-mirror=\"")
                       + row.mirror + "\"",
                   Param(1, "AudioStream0"), {{&audio, 0.5f}});
        // The envelope covers rows 32 to 48, so 40 is lit and 56 is dark. Its mirror covers 16 to
        // 32, so row 24 is lit only with mirroring, and row 8 stays dark either way.
        EXPECT_EQ(PixelFromBottom(30, 40).getRed(), 255) << row.mirror;
        EXPECT_EQ(PixelFromBottom(30, 56).getRed(), 0) << row.mirror;
        EXPECT_EQ(PixelFromBottom(30, 24).getRed(), row.below ? 255 : 0) << row.mirror;
        EXPECT_EQ(PixelFromBottom(30, 8).getRed(), 0) << row.mirror;
    }
}

TEST_F(DrawnWidgetTest, AMirroredEnvelopeIsDrawnAgainBeforeTheNextStreamCoversIt)
{
    FeedbackStream first;
    FeedbackStream second;
    AddStream(mView, 1, first);
    // The second stream uses id 3 to show that the title ties a parameter to its stream, not the
    // order of the ids.
    AddStream(mView, 3, second);
    // The red envelope fills 0..32 (y up) and, mirrored, 32..64; the blue one 0..48 over both.
    DrawTracer(mView,
               "nb-audio-streams=\"2\" AudioStream0-color=\"FFFF0000\" AudioStream0-plain=\"1\" "
               "AudioStream0-line-color=\"00000000\" AudioStream0-mirror=\"1\" AudioStream1-color=\"FF0000FF\" "
               "AudioStream1-plain=\"1\" AudioStream1-line-color=\"00000000\"",
               Param(1, "AudioStream0") + Param(3, "AudioStream1"), {{&first, 0.5f}, {&second, 0.75f}});
    EXPECT_EQ(PixelFromBottom(30, 16), juce::Colour(0xFF0000FF));
    // Row 40 belongs both to the red mirror and to the blue envelope, so its colour shows the
    // drawing order. Row 56 lies above the blue top at 48, which leaves the red mirror visible and
    // proves that it was drawn.
    EXPECT_EQ(PixelFromBottom(30, 40), juce::Colour(0xFF0000FF)) << "the mirror lies under the next stream";
    EXPECT_EQ(PixelFromBottom(30, 56), juce::Colour(0xFFFF0000));
}

TEST_F(DrawnWidgetTest, AValueGradientFadesUpFromTheBaseAndAnAlphaThatIsNoNumberDrawsNone)
{
    struct Row
    {
        const char* alpha;
        bool filled;
    };
    // The text 0/0 stands for an alpha that is not a number. It must leave out the gradient
    // without losing the line.
    for (const Row row : {Row {"0.7", true}, Row {"0/0", false}})
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        StreamView view;
        FeedbackStream value;
        AddStream(view, 2, value);
        DrawTracer(view,
                   std::string("nb-val-streams=\"1\" ValStream0-color=\"FF00FF00\" ValStream0-gradient=\"1\" "
                               "ValStream0-gradient-alpha=\"")
                       + row.alpha + "\"",
                   Param(2, "ValStream0"), {{&value, 0.75f}});
        EXPECT_EQ(PixelFromBottom(30, 48).getGreen(), 255) << row.alpha << ": the line";
        // Row 20 is far below the line at row 48, so green above 40 there can only come from the
        // gradient.
        EXPECT_EQ(PixelFromBottom(30, 20).getGreen() > 40, row.filled) << row.alpha << ": under the line";
    }
}

} // namespace
