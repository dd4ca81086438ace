/*
 * Builds a Spectrum from XML snippets and checks its fields, grid, levels and painted labels
 * against worked values. A fixture writes the snippet to a file, lets a builder create the
 * component over a model, and publishes sample streams on that model, which binds them to the
 * spectrum. Samples then go from the stream's ring through ProcessStreams into the levels per
 * column that the tests read. The tests depend on that order: build first, then publish or set a
 * sample rate, then feed, because window, hop and column edges are checked once a rate is known.
 * Some tests skip the stream and call SetSampleRate themselves, as the layout needs no samples.
 */
#include "SpectrumTestSupport.h"

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/displays/Spectrum/Spectrum.h"
#include "wrapperlib/src/CorvellProcessor/ProcessDataManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;
using Corvell::WrapperLib::FeedbackStream;

// At this rate a 10 ms hop is exactly 480 samples, which keeps the expected hops and fill
// positions whole numbers.
constexpr float kRate = 48000.0f;

// The phase is computed in double from the index and not summed step by step, so long runs gather
// no drift. At 48 kHz a 1 kHz sine repeats every 48 samples; amplitude 1 is the signal the tests
// expect to read as about 0 dB.
std::vector<float> Sine(float frequency, float rate, std::size_t count, float amplitude = 1.0f)
{
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = amplitude * static_cast<float>(std::sin(2.0 * juce::MathConstants<double>::pi * frequency * static_cast<double>(i) / rate));
    return samples;
}

// Gives the first of equal maxima, and 0 for an empty vector, so a caller that indexes with the
// result needs at least one level.
std::size_t PeakBin(const std::vector<float>& levels)
{
    return static_cast<std::size_t>(std::max_element(levels.begin(), levels.end()) - levels.begin());
}

/** Spectra built from snippets in a 400 x 200 view, over a model whose parameters 3 and 4 are
    stream data parameters and 5 a plain value; the engine's rings stand behind readers. */
class SpectrumTest : public testing::Test
{
protected:
    SpectrumTest()
    {
        // The root has the same 400 x 200 size as the components node written by Build, so a
        // spectrum without padding gets 400 columns, one per pixel.
        mRoot.setSize(400, 200);
        mModel.mParameters[3].mName = "Out Stream";
        mModel.mParameters[4].mName = "Side Stream";
        mModel.mParameters[5].mName = "Level";
        // Parameter 5 is left out of this list on purpose: it has a name but counts as a plain
        // value, which the bad-node test uses to provoke the "Level param must be a stream data"
        // text.
        mModel.mDataIds = { 3, 4 };
        mStream.SetSampleRate(kRate);
        mSecondStream.SetSampleRate(kRate);
    }

    // Replaces whatever the last call built. The old builder and the root's children go first, so
    // a Spectrum reference from an earlier call must not be used after the next one. Failures come
    // back in the result, which lets a test compare the error text.
    ViewBuildResult Build(const std::string& components)
    {
        mBuilder.reset();
        mRoot.removeAllChildren();
        mBuilder = std::make_unique<ModelBuilder<BasicUIBuilder>>(&mRoot, mModel);
        const auto path = mFolder / "view.xml";
        WriteFile(path, R"(<rootnode><components x="0" y="0" w="400" h="200">)" + components + "</components></rootnode>");
        return TryBuildUI(*mBuilder, path.string());
    }

    // For snippets that are expected to build. Child nodes, if given, go between an opening and a
    // closing tag; otherwise the tag closes itself. The title "M" is the key FindBuilt looks up
    // afterwards, so attributes must not set another title.
    Spectrum& BuildOne(const std::string& attributes, const std::string& children = {})
    {
        const ViewBuildResult built = Build(R"(<spectrum title="M" x="0" y="0" w="400" h="200" )" + attributes
                                            + (children.empty() ? "/>" : ">" + children + "</spectrum>"));
        // A reference cannot report failure and gtest's ASSERT macros need a void function, so a
        // failed build throws; gtest then fails the test and shows the builder's message.
        if (built.Failed())
            throw std::runtime_error(built.mError);
        return FindBuilt<Spectrum>(*mBuilder, "M");
    }

    /** The engine writes `samples` in pieces the ring holds; the spectrum drains after each. */
    static void Feed(FeedbackStream& stream, Spectrum& spectrum, const std::vector<float>& samples)
    {
        std::size_t position = 0;
        while (position < samples.size())
        {
            // Write returns how many samples it took, which may be fewer than offered. The loop
            // moves on only as draining makes room, so the spectrum must already be bound to this
            // same stream before Feed is called.
            position += stream.Write(samples.data() + position, static_cast<std::uint32_t>(samples.size() - position));
            spectrum.ProcessStreams();
        }
    }

    // Declared first so that JUCE is initialised before the components below are constructed and
    // shut down after they are destroyed.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = MakeTempFolder("spectrum");
    StreamParameterModel mModel;
    FeedbackStream mStream;
    FeedbackStream mSecondStream;
    ViewComp mRoot { "View" };
    // Declared last and so destroyed first, while the root, the model and the streams it was built
    // over still exist.
    std::unique_ptr<ModelBuilder<BasicUIBuilder>> mBuilder;
};

TEST(FastLog10Test, StaysCloseToTheLogarithm)
{
    // The tolerance is in decades. An axis from 20 Hz to 20 kHz puts 3 decades on 399 columns, 133
    // per decade, so an error of 0.002 moves a point by about 0.27 of a column, within the half
    // column the grid test allows. 0.3 covers the negative results below 1.
    for (const float v : { 1.0f, 1.5f, 2.0f, 20.0f, 441.0f, 1000.0f, 20000.0f, 0.3f })
        EXPECT_NEAR(FastLog10(v), std::log10(v), 0.002f) << v;
}

TEST_F(SpectrumTest, TheTagIsRegisteredAndTheDefaultsHold)
{
    ASSERT_NE(FindComponentTag("spectrum"), nullptr);
    Spectrum& spectrum = BuildOne(R"(param="3")");
    ASSERT_EQ(spectrum.mStreams.size(), 1u);
    EXPECT_EQ(spectrum.mStreams[0].mParamId, 3);
    // 1 is the logarithmic axis; frequency-axis="lin" gives 0.
    EXPECT_EQ(spectrum.mFrequencyAxis, 1);
    EXPECT_EQ(spectrum.mDisplayMode, SpectrumDisplayMode::kCurve);
    EXPECT_EQ(spectrum.mDbLinesInterval, 12);
    EXPECT_EQ(spectrum.mBaseFftLength, 16384u);
    EXPECT_FLOAT_EQ(spectrum.mMinDb, -160.0f);
    EXPECT_FLOAT_EQ(spectrum.mMaxDb, 0.0f);
    EXPECT_FLOAT_EQ(spectrum.mMinFrequency, 1.0f);
    EXPECT_FLOAT_EQ(spectrum.mMaxFrequency, 22050.0f);
    EXPECT_FLOAT_EQ(spectrum.mTimeAvgMs, 70.0f);
    EXPECT_EQ(spectrum.mPullPeriodMs, 10);
    EXPECT_FLOAT_EQ(spectrum.mCurveThickness, 4.0f);
    EXPECT_FLOAT_EQ(spectrum.mTiltCentreFrequency, 1000.0f);
    EXPECT_EQ(spectrum.mColours[0], juce::Colour(0xFFFFE4C4u));
    EXPECT_EQ(spectrum.mOutlineColours[0], juce::Colour(0xFFFFE4C4u));
    EXPECT_EQ(spectrum.mGridColour, juce::Colour(0xFF4F4F4Fu));
    EXPECT_EQ(spectrum.mGridHighlightColour, juce::Colour(0xFF717171u));
    EXPECT_EQ(spectrum.mBoldLinesColour, juce::Colour(0xFF717171u));
    EXPECT_TRUE(spectrum.mDisplayed[0]);
    EXPECT_TRUE(spectrum.mClipCurveInBounds);
    EXPECT_TRUE(spectrum.mFrequencyLabelsOnTop);
    EXPECT_FALSE(spectrum.mFlipCurve);
    EXPECT_FALSE(spectrum.mStreams[0].mHasData);
    EXPECT_EQ(spectrum.mSampleRate, 0.0f) << "no stream published yet";
    // The column count comes from the width alone, so it is set even though no sample rate is
    // known yet.
    EXPECT_EQ(spectrum.mBinCount, 400u);
}

TEST_F(SpectrumTest, AttributesAreReadWithTheirRules)
{
    // Several attributes here are meant to lose: auto-scale overrides min-db and max-db, and the
    // two frequencies lie outside the permitted 1 to 22050 Hz and are pulled back to its ends. The
    // bold line and amplitude label colours are not given, to show where they come from.
    Spectrum& spectrum = BuildOne(R"(param="3" db-auto-scale="1" min-db="-50" max-db="-10" min-frequency="0.5" )"
                                  R"(max-frequency="30000" frequency-axis="lin" display-mode="plain-curve-outlined" )"
                                  R"(spectrum-color="ff102030" grid-highlight-color="ff00ff00" padding-ratio="0.25" )"
                                  R"(flip-curve="1" db-lines-interval="6" tilt-amount="3")");
    // The empty range is stored upside down, with the minimum at the largest float and the maximum
    // at the lowest, so the first level met replaces both ends.
    EXPECT_EQ(spectrum.mMinDb, FLT_MAX) << "auto-scale starts from an empty range";
    EXPECT_EQ(spectrum.mMaxDb, -FLT_MAX);
    EXPECT_FLOAT_EQ(spectrum.mMinFrequency, 1.0f);
    EXPECT_FLOAT_EQ(spectrum.mMaxFrequency, 22050.0f);
    EXPECT_EQ(spectrum.mFrequencyAxis, 0);
    EXPECT_EQ(spectrum.mDisplayMode, SpectrumDisplayMode::kPlainCurveOutlined);
    EXPECT_EQ(spectrum.mColours[0], juce::Colour(0xFF102030u));
    EXPECT_EQ(spectrum.mBoldLinesColour, juce::Colour(0xFF00FF00u)) << "follows the highlight colour";
    EXPECT_EQ(spectrum.mAmplitudeLabelsColour, juce::Colour(0xFF00FF00u));
    // 0.25 of 400 is 100 columns on either side, which leaves 200.
    EXPECT_EQ(spectrum.mBinCount, 200u) << "the padding takes a quarter of the width on each side";
    EXPECT_TRUE(spectrum.mFlipCurve);
    EXPECT_EQ(spectrum.mDbLinesInterval, 6);
    EXPECT_FLOAT_EQ(spectrum.mTiltAmount, 3.0f);

    const std::vector<std::pair<std::string, SpectrumDisplayMode>> modes {
        { "curve", SpectrumDisplayMode::kCurve },
        { "gradient", SpectrumDisplayMode::kGradient },
        { "plain-curve", SpectrumDisplayMode::kPlainCurve },
        { "curve-gradient", SpectrumDisplayMode::kCurveGradient },
        { "plain-curve-outlined", SpectrumDisplayMode::kPlainCurveOutlined },
    };
    // Each pass rebuilds the view, so the reference is read inside the expression and not kept for
    // the next word.
    for (const auto& [word, mode] : modes)
        EXPECT_EQ(BuildOne(R"(param="3" display-mode=")" + word + R"(")").mDisplayMode, mode) << word;
}

TEST_F(SpectrumTest, SeveralStreamsTakeNumberedColours)
{
    // With more than one stream the colour keys are numbered from 1 while the vectors count from
    // 0: spectrum-color-1 fills mColours[0]. display-spectrum has no number here and still applies
    // to both streams.
    Spectrum& spectrum = BuildOne(R"(spectrum-color="ff000001" spectrum-color-1="ff0000aa" spectrum-color-2="ff0000bb" )"
                                  R"(spectrum-outline-color-2="ff0000cc" display-spectrum="0")",
                                  R"(<multiple_params param="3"/><multiple_params param="4"/>)");
    ASSERT_EQ(spectrum.mStreams.size(), 2u);
    EXPECT_EQ(spectrum.mStreams[1].mParamId, 4);
    EXPECT_EQ(spectrum.mColours[0], juce::Colour(0xFF0000AAu)) << "the unnumbered key is not read";
    EXPECT_EQ(spectrum.mColours[1], juce::Colour(0xFF0000BBu));
    // spectrum-outline-color-1 is not given, so the first outline keeps its default; it does not
    // take over the fill colour set by spectrum-color-1.
    EXPECT_EQ(spectrum.mOutlineColours[0], juce::Colour(0xFFFFE4C4u));
    EXPECT_EQ(spectrum.mOutlineColours[1], juce::Colour(0xFF0000CCu));
    EXPECT_FALSE(spectrum.mDisplayed[0]);
    EXPECT_FALSE(spectrum.mDisplayed[1]);
}

TEST_F(SpectrumTest, BadNodesFailWithTheirTexts)
{
    // One attribute string with the message it must provoke. The text is searched for inside the
    // error, so the builder may put its own words around it.
    struct Case
    {
        std::string mAttributes;
        std::string mText;
    };
    const std::vector<Case> cases {
        { "", "M: Stream parameter ID is mandatory." },
        { R"(param="3" alpha-mapping-order="0")", "M: Exponential mapping can't have 0 order (not defined)" },
        { R"(param="5")", "Spectrum : Level param must be a stream data." },
        { R"(param="3" window-size-samples="1000")", "M: Parameter window-size-samples must be a power of two." },
        // 0 has no bit set and would pass a bit test, but leaves no window to divide by.
        { R"(param="3" window-size-samples="0")", "M: Parameter window-size-samples must be a power of two." },
        { R"(param="3" window-size-samples="1")", "M: Parameter window-size-samples must be a power of two." },
        { R"(param="3" window-size-samples="-4")", "M: Parameter window-size-samples must be a power of two." },
        { R"(param="3" hop-size-ms="10" overlap-factor="2")", "M: hop-size and overlap-factor are exclusive." },
        { R"(param="3" frequency-axis="exp")", "M: Parameter frequency-axis has unknown value: exp. Can only be log or lin" },
        { R"(param="3" display-mode="bars")",
          "M: Parameter display-mode has unknown value: bars. Can only be curve, curve-gradient, plain-curve, gradient "
          "or plain-curve-outlined" },
        { R"(param="3" db-lines-interval="0")", "M: Attribute db-lines-interval has value 0, it should be greater than 0" },
    };
    for (const Case& test : cases)
    {
        const ViewBuildResult built = Build(R"(<spectrum title="M" x="0" y="0" w="40" h="20" )" + test.mAttributes + "/>");
        EXPECT_TRUE(built.Failed()) << test.mAttributes;
        EXPECT_NE(built.mError.find(test.mText), std::string::npos) << test.mAttributes << ": " << built.mError;
    }
    // The counterpart of the "exclusive" case above: an overlap-factor of -1 counts as not given,
    // so it may stand beside a hop time.
    const ViewBuildResult fine = Build(R"(<spectrum title="M" x="0" y="0" w="40" h="20" param="3" window-size-samples="2048" hop-size-ms="10" overlap-factor="-1"/>)");
    EXPECT_FALSE(fine.Failed()) << fine.mError;
}

TEST_F(SpectrumTest, ASineAtOneKilohertzPeaksAtItsColumn)
{
    // The frequency fed in and the level expected at its column. In the tilted case 5 kHz lies
    // log2(5) = 2.32 octaves above the 1 kHz centre, and 2.32 x 3 dB gives 6.97 dB.
    struct Case
    {
        std::string mAttributes;
        float mFrequency;
        float mExpectedDb;
    };
    const std::vector<Case> cases {
        { R"(min-frequency="20" max-frequency="20000" hop-size-ms="10")", 1000.0f, 0.0f },
        { R"(frequency-axis="lin" max-frequency="20000" hop-size-ms="10")", 1000.0f, 0.0f },
        // Tilted by 3 dB per octave around 1 kHz: unchanged there, +7 dB at 5 kHz.
        { R"(min-frequency="20" max-frequency="20000" hop-size-ms="10" tilt-amount="3")", 1000.0f, 0.0f },
        { R"(min-frequency="20" max-frequency="20000" hop-size-ms="10" tilt-amount="3")", 5000.0f, 6.97f },
        // Without a hop time the smoothing counts in the half-window hop.
        { R"(min-frequency="20" max-frequency="20000")", 1000.0f, 0.0f },
        { R"(min-frequency="20" max-frequency="20000" overlap-factor="4")", 1000.0f, 0.0f },
    };
    for (const Case& test : cases)
    {
        // Every case gets a new stream, so no samples are left over from the one before.
        FeedbackStream stream;
        stream.SetSampleRate(kRate);
        Spectrum& spectrum = BuildOne(R"(param="3" )" + test.mAttributes);
        mModel.Publish(3, &stream);
        ASSERT_EQ(spectrum.mSampleRate, kRate) << "binding takes the stream's rate";
        // 96000 samples are two seconds, long against the default 70 ms averaging, so the smoothed
        // level has settled when it is read. With the default window of 16384 and its half-window
        // hop of 8192 this still gives 10 frames.
        Feed(stream, spectrum, Sine(test.mFrequency, kRate, 96000));
        const auto& levels = spectrum.mStreams[0].mLevelDb;
        const std::size_t peak = PeakBin(levels);
        EXPECT_NEAR(static_cast<float>(peak), spectrum.FrequencyToX(test.mFrequency), 1.0f) << test.mAttributes;
        EXPECT_NEAR(levels[peak], test.mExpectedDb, 1.5f) << test.mAttributes;
        // Column 40 lies near 40 Hz on the logarithmic axis and near 2 kHz on the linear one, well
        // away from either sine.
        EXPECT_LT(levels[spectrum.mBinCount / 10], levels[peak] - 40.0f) << "far from the sine: " << test.mAttributes;
        EXPECT_TRUE(spectrum.mStreams[0].mHasData);
        // The stream dies at the end of this pass, so the model must not keep its address.
        mModel.mStreams.erase(3);
    }
}

TEST_F(SpectrumTest, TheWindowFollowsTheRateAndTheHopFollowsItsRule)
{
    // The rate to set, with the window length and hop that must follow from it. All cases ask for
    // 4096 samples. Where the window follows the rate it stays at 4096 up to 48 kHz, doubles at
    // 88.2 and 96 kHz and quadruples at 192 kHz.
    struct Case
    {
        std::string mAttributes;
        float mRate;
        std::uint64_t mLength;
        std::uint64_t mHop;
    };
    // The hop is half the window by default, the hop time in samples if one is given (10 ms x 48 =
    // 480), or the window divided by the overlap factor (4096 / 4 = 1024). Whatever the rule, it
    // must end up between 1 and the window length.
    const std::vector<Case> cases {
        { R"(window-size-follows-sample-rate="1")", 22050.0f, 4096, 2048 },
        { R"(window-size-follows-sample-rate="1")", 44100.0f, 4096, 2048 },
        { R"(window-size-follows-sample-rate="1")", 48000.0f, 4096, 2048 },
        { R"(window-size-follows-sample-rate="1")", 88200.0f, 8192, 4096 },
        { R"(window-size-follows-sample-rate="1")", 96000.0f, 8192, 4096 },
        { R"(window-size-follows-sample-rate="1")", 192000.0f, 16384, 8192 },
        { "", 192000.0f, 4096, 2048 },
        { R"(hop-size-ms="10")", 48000.0f, 4096, 480 },
        { R"(hop-size-ms="1000")", 48000.0f, 4096, 4096 },
        // A hop time no count holds is capped at the window too, not converted first.
        { R"(hop-size-ms="1000000000000000000000000000000")", 48000.0f, 4096, 4096 },
        { R"(overlap-factor="4")", 48000.0f, 4096, 1024 },
        // Below 1 the hop would pass the window and the tail size wrap around.
        { R"(overlap-factor="0.5")", 48000.0f, 4096, 4096 },
        { R"(overlap-factor="0")", 48000.0f, 4096, 4096 },
        // So many frames per window that the hop would be 0 and one frame repeat for ever.
        { R"(overlap-factor="100000")", 48000.0f, 4096, 1 },
    };
    for (const Case& test : cases)
    {
        Spectrum& spectrum = BuildOne(R"(param="3" window-size-samples="4096" )" + test.mAttributes);
        // Sets the rate without a stream; it is enough to rebuild the window, the buffers and the
        // transform.
        spectrum.SetSampleRate(test.mRate);
        const std::string label = test.mAttributes + " at " + std::to_string(test.mRate);
        EXPECT_EQ(spectrum.mFftLength, test.mLength) << label;
        EXPECT_EQ(spectrum.mHop, test.mHop) << label;
        // The tail is what two neighbouring frames share: 4096 - 480 = 3616 samples for a 10 ms
        // hop, and none when the hop equals the window. The sizes are unsigned, so this holds only
        // while the hop does not exceed the length.
        EXPECT_EQ(spectrum.mStreams[0].mOverlapTail.size(), test.mLength - test.mHop) << label;
        EXPECT_EQ(spectrum.mStreams[0].mFrameBuffer.size(), 2 * test.mLength) << label;
        ASSERT_NE(spectrum.mFft, nullptr);
        EXPECT_EQ(spectrum.mFft->GetLength(), test.mLength) << label;
        // A transform of N real samples has N / 2 + 1 distinct bins, from 0 Hz up to and including
        // half the rate: 2049 for 4096.
        EXPECT_EQ(spectrum.mMagnitude.size(), test.mLength / 2 + 1) << label;
    }
}

TEST_F(SpectrumTest, TheSmoothingCoefficientIsAOnePoleOfTheHopPeriod)
{
    struct Case
    {
        std::string mAttributes;
        float mAlpha;
    };
    // The coefficient is 1 - exp(-2.2 / n), where n is the averaging time counted in hops. 70 ms
    // over 10 ms hops gives n = 7 and a coefficient of about 0.27. An averaging time of 0 must
    // give exactly 1, so that a new frame replaces the old value, without dividing by n.
    const std::vector<Case> cases {
        { R"(hop-size-ms="10")", 1.0f - std::exp(-2.2f / 7.0f) },
        { R"(hop-size-ms="10" time-avg-ms="0")", 1.0f },
        // The hop from the window (4096 / 2 samples at 48 kHz, 42.67 ms), not a hop time of -1.
        { "", 1.0f - std::exp(-2.2f / (70.0f / (2048.0f / 48.0f))) },
        { R"(overlap-factor="8")", 1.0f - std::exp(-2.2f / (70.0f / (512.0f / 48.0f))) },
    };
    for (const Case& test : cases)
    {
        Spectrum& spectrum = BuildOne(R"(param="3" window-size-samples="4096" )" + test.mAttributes);
        spectrum.SetSampleRate(kRate);
        EXPECT_NEAR(spectrum.mAlpha, test.mAlpha, 1e-5f) << test.mAttributes;
    }
}

TEST_F(SpectrumTest, TheLogGridHasItsMinorLinesAndLabels)
{
    Spectrum& spectrum = BuildOne(R"(param="3" min-frequency="20" max-frequency="20000")");
    spectrum.SetSampleRate(kRate);
    std::vector<float> expected;
    // Lines stand at whole multiples of each decade. The 10 Hz decade starts at 30, since 20 Hz is
    // the left edge, and the last one ends at 50 kHz; 100 Hz, 1 kHz and 10 kHz are left to the
    // labels. That makes 7 + 8 + 8 + 4 = 27.
    for (float decade = 10.0f; decade <= 10000.0f; decade *= 10.0f)
        for (int digit = (decade == 10.0f ? 3 : 2); digit <= (decade == 10000.0f ? 5 : 9); ++digit)
            expected.push_back(static_cast<float>(digit) * decade);
    ASSERT_EQ(expected.size(), 27u);
    ASSERT_EQ(spectrum.mGridX.size(), 27u);
    ASSERT_EQ(spectrum.mGridShort.size(), 27u);
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        // Both sides use the cubic logarithm, the grid per bound and the axis per ratio.
        EXPECT_NEAR(spectrum.mGridX[i], spectrum.FrequencyToX(expected[i]), 0.5f) << expected[i];
        // Recovers the leading digit: 900 / 10^2 = 9. The added 0.5 makes the cast round, so a
        // quotient of 8.9999 does not become 8.
        const auto digit = static_cast<int>(expected[i] / std::pow(10.0f, std::floor(std::log10(expected[i]) + 1e-4f)) + 0.5f);
        // The marked lines are the 8 and 9 of the decades below 10 kHz: 80, 90, 800, 900, 8000 and
        // 9000 Hz.
        EXPECT_EQ(spectrum.mGridShort[i], digit >= 8 && expected[i] < 10000.0f ? 1.0f : 0.0f) << expected[i];
    }
    EXPECT_GT(spectrum.mGridX.back(), static_cast<float>(spectrum.mBinCount)) << "50 kHz lies past the display";
    EXPECT_EQ(spectrum.mLabelText, (std::vector<std::string> { "100Hz", "1kHz", "10kHz" }));
    ASSERT_EQ(spectrum.mLabelX.size(), 3u);
    EXPECT_NEAR(spectrum.mLabelX[1], spectrum.FrequencyToX(1000.0f), 0.5f);
    EXPECT_NEAR(spectrum.FrequencyToX(20.0f), 0.0f, 0.01f);
    // The first and last columns sit on the range's ends, so 400 columns span 399 steps.
    EXPECT_NEAR(spectrum.FrequencyToX(20000.0f), 399.0f, 0.05f);
}

TEST_F(SpectrumTest, TheLinearGridHasFourLabelsAndSixteenLines)
{
    Spectrum& spectrum = BuildOne(R"(param="3" frequency-axis="lin" max-frequency="20000")");
    spectrum.SetSampleRate(kRate);
    EXPECT_EQ(spectrum.mLabelText, (std::vector<std::string> { "5kHz", "10kHz", "15kHz", "20kHz" }));
    std::vector<float> expected;
    // A line per kilohertz between the edges, except the multiples of 5 that carry labels: 19 - 3
    // = 16.
    for (int k = 1; k < 20; ++k)
        if (k % 5 != 0)
            expected.push_back(static_cast<float>(k) * 1000.0f);
    ASSERT_EQ(spectrum.mGridX.size(), 16u);
    // The linear grid spreads the range over the full 400 columns, counted from the 1 Hz minimum.
    // 5 kHz lands at 4999 x 0.020001, about 99.99, and the 20 kHz label at 400.
    const float pixelsPerHertz = 400.0f / (20000.0f - 1.0f);
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(spectrum.mGridX[i], (expected[i] - 1.0f) * pixelsPerHertz, 0.01f) << expected[i];
        EXPECT_EQ(spectrum.mGridShort[i], 0.0f);
    }
    ASSERT_EQ(spectrum.mLabelX.size(), 4u);
    EXPECT_NEAR(spectrum.mLabelX[3], (20000.0f - 1.0f) * pixelsPerHertz, 0.01f);
}

TEST_F(SpectrumTest, BinEdgesStayInsideTheTransformAndNarrowLinearDisplaysStayFinite)
{
    struct Case
    {
        std::string mAttributes;
        int mWidth;
    };
    const std::vector<Case> cases {
        { R"(min-frequency="20")", 400 },
        { R"(frequency-axis="lin")", 400 },
        { R"(frequency-axis="lin" max-frequency="1000")", 50 },
        // One column on a linear axis: no spacing between columns to halve.
        { R"(frequency-axis="lin")", 1 },
        { R"(min-frequency="20")", 1 },
        { R"(frequency-axis="lin")", 0 },
    };
    for (const Case& test : cases)
    {
        Spectrum& spectrum = BuildOne(R"(param="3" window-size-samples="4096" )" + test.mAttributes);
        // The width is changed after the build and before the rate is set, so the edges checked
        // below belong to the new width.
        spectrum.setSize(test.mWidth, 50);
        spectrum.SetSampleRate(kRate);
        const std::string label = test.mAttributes + " w " + std::to_string(test.mWidth);
        ASSERT_EQ(spectrum.mBinCount, static_cast<std::uint64_t>(test.mWidth)) << label;
        // n columns have n + 1 borders, so a display of no width still holds one edge.
        ASSERT_EQ(spectrum.mBinEdges.size(), spectrum.mBinCount + 1) << label;
        // The bound lies below half the rate, 24000 Hz, by mBinWidth rounded up to a whole number;
        // the half added in the comparison leaves room for float rounding.
        const float limit = kRate / 2.0f - std::ceil(spectrum.mBinWidth);
        for (std::size_t i = 0; i < spectrum.mBinEdges.size(); ++i)
        {
            EXPECT_TRUE(std::isfinite(spectrum.mBinEdges[i])) << label << " edge " << i;
            EXPECT_GE(spectrum.mBinEdges[i], 0.0f) << label;
            EXPECT_LE(spectrum.mBinEdges[i], limit + 0.5f) << label;
        }
        // With fewer than two columns every frequency sits in the first one.
        const float x = spectrum.FrequencyToX(1000.0f);
        EXPECT_TRUE(std::isfinite(x)) << label;
        if (spectrum.mBinCount < 2)
            EXPECT_EQ(x, 0.0f) << label;
        else
            EXPECT_LT(x, static_cast<float>(spectrum.mBinCount)) << label;
        // One stream serves all the cases. Moving its rate away and back makes this a real change
        // of rate, which setting the old value again would not be.
        mStream.SetSampleRate(1.0f);
        mStream.SetSampleRate(kRate);
        mModel.Publish(3, &mStream);
        // 9000 samples fill the 4096 window and then move it on twice by 2048, so the levels come
        // from three frames.
        Feed(mStream, spectrum, Sine(1000.0f, kRate, 9000));
        for (const float level : spectrum.mStreams[0].mLevelDb)
            EXPECT_TRUE(std::isfinite(level)) << label;
    }
}

TEST_F(SpectrumTest, SilenceDecaysAndFramesAreCountedPerStream)
{
    // The window is 1024 samples and the hop 480. The fill positions at the end of the test rest
    // on these two numbers.
    Spectrum& spectrum = BuildOne(R"(window-size-samples="1024" hop-size-ms="10")",
                                  R"(<multiple_params param="3"/><multiple_params param="4"/>)");
    mModel.Publish(3, &mStream);
    EXPECT_EQ(spectrum.mStreams[1].mStream, nullptr) << "the second stream is not published yet";
    mModel.Publish(4, &mSecondStream);
    ASSERT_EQ(spectrum.mStreams[1].mStream, &mSecondStream);

    EXPECT_FALSE(spectrum.ProcessStreams()) << "nothing queued";
    Feed(mStream, spectrum, Sine(1000.0f, kRate, 4800));
    EXPECT_TRUE(spectrum.mStreams[0].mHasData);
    EXPECT_FALSE(spectrum.mStreams[1].mHasData) << "the second stream saw nothing";
    // The column is fixed while the sine is loud, so the later comparison reads the same bin and
    // not a new maximum.
    const std::size_t peak = PeakBin(spectrum.mStreams[0].mLevelDb);
    const float loud = spectrum.mStreams[0].mLevelDb[peak];

    Feed(mStream, spectrum, std::vector<float>(4800, 0.0f));
    EXPECT_LT(spectrum.mStreams[0].mLevelDb[peak], loud - 10.0f) << "silent frames let the bins decay";

    // Leftover samples that do not fill a window stay for the next tick.
    mSecondStream.Write(std::vector<float>(1000, 0.5f).data(), 1000);
    // ProcessStreams reports whether a frame was transformed, not whether samples were read: these
    // 1000 are taken from the ring but fall short of the 1024 the window needs.
    EXPECT_FALSE(spectrum.ProcessStreams());
    EXPECT_EQ(spectrum.mStreams[1].mFillPosition, 1000u);
    mSecondStream.Write(std::vector<float>(100, 0.5f).data(), 100);
    EXPECT_TRUE(spectrum.ProcessStreams());
    // 1100 samples complete one frame, after which one hop is dropped. The remaining 620 are the
    // 544 samples shared with the next frame plus the 76 that arrived beyond the window.
    EXPECT_EQ(spectrum.mStreams[1].mFillPosition, 1100u - 480u);
}

TEST_F(SpectrumTest, SlotsActOnTheirStreamAndRefuseOtherIndices)
{
    Spectrum& spectrum = BuildOne(R"(window-size-samples="1024" hop-size-ms="10")",
                                  R"(<multiple_params param="3"/><multiple_params param="4"/>)");
    mModel.Publish(3, &mStream);
    mModel.Publish(4, &mSecondStream);
    Feed(mStream, spectrum, Sine(1000.0f, kRate, 4800));
    // A copy, so that a reset of the smoothing by a later slot call would show as a difference.
    const std::vector<float> smoothed = spectrum.mStreams[0].mSmoothed;

    // Without an index the slot recolours both streams; the variants with an index count from 1,
    // so 2 reaches mColours[1].
    GetSlotOf<void(const std::string&)>(spectrum, "SetSpectrumColor")("ff112233");
    EXPECT_EQ(spectrum.mColours[0], juce::Colour(0xFF112233u));
    EXPECT_EQ(spectrum.mColours[1], juce::Colour(0xFF112233u));
    GetSlotOf<void(const std::string&, int)>(spectrum, "SetSpectrumColorForIndex")("ff445566", 2);
    EXPECT_EQ(spectrum.mColours[1], juce::Colour(0xFF445566u));
    GetSlotOf<void(const std::string&, int)>(spectrum, "SetSpectrumOutlineColorForIndex")("ff778899", 1);
    EXPECT_EQ(spectrum.mOutlineColours[0], juce::Colour(0xFF778899u));
    GetSlotOf<void(int, int)>(spectrum, "SetdBScale")(-90, 6);
    EXPECT_FLOAT_EQ(spectrum.mMinDb, -90.0f);
    EXPECT_FLOAT_EQ(spectrum.mMaxDb, 6.0f);

    const auto display = GetSlotOf<void(int, int)>(spectrum, "DisplaySpectrum");
    // Showing a stream that is already shown must do nothing. Only the change from hidden to shown
    // clears the smoothing, so that the curve does not return with levels from before it was
    // hidden.
    display(1, 1);
    EXPECT_EQ(spectrum.mStreams[0].mSmoothed, smoothed) << "a shown stream keeps its smoothing";
    display(1, 0);
    EXPECT_FALSE(spectrum.mDisplayed[0]);
    display(1, 1);
    EXPECT_TRUE(spectrum.mDisplayed[0]);
    EXPECT_EQ(*std::max_element(spectrum.mStreams[0].mSmoothed.begin(), spectrum.mStreams[0].mSmoothed.end()), 0.0f)
        << "a stream shown again starts from silence";

    // Indices outside 1..2 name no stream: nothing changes.
    const auto colours = spectrum.mColours;
    // 0 and 3 border the valid range on either side; -1 and 1000 would land outside the vectors if
    // they were used after subtracting 1.
    for (const int index : { 0, 3, -1, 1000 })
    {
        GetSlotOf<void(const std::string&, int)>(spectrum, "SetSpectrumColorForIndex")("ff000000", index);
        GetSlotOf<void(const std::string&, int)>(spectrum, "SetSpectrumOutlineColorForIndex")("ff000000", index);
        display(index, 0);
        display(index, 1);
    }
    EXPECT_EQ(spectrum.mColours, colours);
    EXPECT_EQ(spectrum.mDisplayed, (std::vector<bool> { true, true }));
}

TEST_F(SpectrumTest, AutoScaleTracksTheDrawnRangeUntilAClick)
{
    Spectrum& spectrum = BuildOne(R"(param="3" window-size-samples="1024" hop-size-ms="10" db-auto-scale="1")");
    // The upside-down empty range cannot serve as a scale, so the grid falls back to fixed ends
    // until there are levels.
    EXPECT_FLOAT_EQ(spectrum.GetGridRange().mTop, -180.0f) << "no data yet";
    EXPECT_FLOAT_EQ(spectrum.GetGridRange().mBottom, -220.0f);
    mModel.Publish(3, &mStream);
    Feed(mStream, spectrum, Sine(1000.0f, kRate, 4800));
    // Called directly because nothing is on screen to draw the curve. The range is read after this
    // step, since it follows what is drawn and not merely what was fed.
    spectrum.BuildCurve(0);
    EXPECT_NEAR(spectrum.mMaxDb, 0.0f, 1.5f) << "the loudest bin";
    EXPECT_GE(spectrum.mMinDb, -280.0f) << "clamped at the bottom";
    EXPECT_LT(spectrum.mMinDb, -60.0f);

    const juce::MouseEvent click = MouseAt(spectrum, 10.0f, 10.0f);
    spectrum.mouseDown(click);
    // The click restores the empty range, so the next curve sets the scale afresh instead of
    // widening the old one.
    EXPECT_EQ(spectrum.mMinDb, FLT_MAX);
    EXPECT_EQ(spectrum.mMaxDb, -FLT_MAX);

    Spectrum& fixed = BuildOne(R"(param="3" min-db="-100")");
    fixed.mouseDown(click);
    EXPECT_FLOAT_EQ(fixed.mMinDb, -100.0f) << "without auto-scale a click changes nothing";
}

TEST_F(SpectrumTest, TheDbLineWalkStepsDownFromTheTop)
{
    struct Case
    {
        float mMin;
        float mMax;
        int mInterval;
        std::vector<int> mLines;
    };
    // The walk starts at the top divided by the interval, truncated, times the interval: a top of
    // 10 with interval 12 starts at 0. It ends before reaching the bottom, so -60 is no line in a
    // range that ends there. The last case is limited to the grid's own range first; otherwise 100
    // and -300 would be lines too.
    const std::vector<Case> cases {
        { -60.0f, 0.0f, 12, { 0, -12, -24, -36, -48 } },
        { -50.0f, 10.0f, 12, { 0, -12, -24, -36, -48 } },
        // Truncation toward zero starts a negative top at 0.
        { -30.0f, -5.0f, 12, { 0, -12, -24 } },
        { -400.0f, 100.0f, 100, { 0, -100, -200 } },
    };
    Spectrum& spectrum = BuildOne(R"(param="3")");
    for (const Case& test : cases)
    {
        // The range and interval are written straight into the fields, so one built spectrum
        // serves all the cases.
        spectrum.mMinDb = test.mMin;
        spectrum.mMaxDb = test.mMax;
        spectrum.mDbLinesInterval = test.mInterval;
        std::vector<int> lines;
        spectrum.ForEachDbLine(spectrum.GetGridRange(), [&](int v, int, int) { lines.push_back(v); });
        EXPECT_EQ(lines, test.mLines) << test.mMin << ".." << test.mMax;
    }
}

TEST_F(SpectrumTest, AWindowTooLongForATransformLeavesTheDisplayEmpty)
{
    struct Case
    {
        std::string mAttributes;
        float mRate;
        std::string mLogged;
    };
    // Both lengths are powers of two and so pass the attribute check. The refusal comes later,
    // once a sample rate is known and the transform is to be made.
    const std::vector<Case> cases {
        { R"(window-size-samples="33554432")", kRate, "no transform of length 33554432" },
        // 2^62 quadrupled at 192 kHz is past every 64-bit count: no length, not a wrapped one.
        { R"(window-size-samples="4611686018427387904" window-size-follows-sample-rate="1")", 192000.0f,
          "no transform of length 0" },
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mAttributes);
        // The capture must exist before the spectrum is built and bound, or the logged refusal
        // would be missed.
        LogCapture log({ "gui error" });
        Spectrum& spectrum = BuildOne(R"(param="3" hop-size-ms="10" )" + test.mAttributes);
        mStream.SetSampleRate(test.mRate);
        mModel.Publish(3, &mStream);
        // A length of 0 marks that there is no transform; the empty buffers below go with it.
        EXPECT_EQ(spectrum.mFftLength, 0u);
        EXPECT_TRUE(spectrum.mStreams[0].mFrameBuffer.empty()) << "no buffers for a transform that was refused";
        EXPECT_TRUE(spectrum.mStreams[0].mOverlapTail.empty());
        EXPECT_TRUE(spectrum.mWindow.empty());
        EXPECT_GE(log.Count(test.mLogged), 1u);
        mStream.Write(Sine(1000.0f, kRate, 4800).data(), 4800);
        // A hop time is set and samples are queued, yet with no window there is no frame to cut.
        // The call must return false and not go on taking frames of length 0.
        EXPECT_FALSE(spectrum.ProcessStreams());
    }
}

TEST_F(SpectrumTest, OutsizedOrNoNumberAttributesNeitherWrapNorExhaustMemory)
{
    struct Case
    {
        std::string mAttributes;
        std::uint64_t mBins;
    };
    // Each attribute yields an infinite, huge or undefined number somewhere in the layout. 0/0 is
    // no number, so comparisons with it are false and plain clamping may let it through. As a
    // padding it must give 0 columns, while in the other attributes the column count stays at 400.
    const std::vector<Case> cases {
        // A far negative padding asks for more bins than memory holds: they stop at the layout limit.
        { R"(padding-ratio="-1000000000000000000000000000000")", 1u << 20 },
        { R"(padding-ratio="0/0")", 0 },
        // A range of no width sets the frequency labels at infinity.
        { R"(min-frequency="22050")", 400 },
        { R"(min-frequency="1000000000000000000000000000000")", 400 },
        { R"(min-frequency="0/0")", 400 },
        { R"(max-frequency="0/0")", 400 },
        { R"(max-frequency="-1000000000000000000000000000000" frequency-axis="lin")", 400 },
        { R"(min-db="0/0" max-db="0/0")", 400 },
        { R"(max-db="-1000000000000000000000000000000")", 400 },
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mAttributes);
        Spectrum& spectrum = BuildOne(R"(param="3" window-size-samples="4096" )" + test.mAttributes);
        EXPECT_EQ(spectrum.mBinCount, test.mBins);
        mStream.SetSampleRate(1.0f);
        mStream.SetSampleRate(kRate);
        mModel.Publish(3, &mStream);
        EXPECT_EQ(spectrum.mBinEdges.size(), test.mBins + 1);
        EXPECT_LE(spectrum.mGridX.size(), 28u);
        Feed(mStream, spectrum, Sine(1000.0f, kRate, 9000));
        // Only NaN is ruled out here, while the bin edge test above demands finite levels. ASSERT
        // ends the test at the first bad one, as there may be over a million columns to report.
        for (const float level : spectrum.mStreams[0].mLevelDb)
            ASSERT_FALSE(std::isnan(level));
        // The snapshot runs the software painting, so odd label positions and ranges pass through
        // the drawing code as well. The image keeps the component's width even when there are 2^20
        // columns.
        const juce::Image image = spectrum.createComponentSnapshot(spectrum.getLocalBounds());
        EXPECT_EQ(image.getWidth(), 400);
        int lines = 0;
        spectrum.ForEachDbLine(spectrum.GetGridRange(), [&lines](int, int, int) { ++lines; });
        // The grid is held between 36 and -280 dB. At the default interval of 12 that is 316 / 12
        // = 26 steps and so at most 27 lines, however far apart the requested ends are.
        EXPECT_LE(lines, (36 + 280) / 12 + 1);
    }
}

TEST_F(SpectrumTest, TheTimerDrainsOnlyWhenShownAndEveryStreamIsBound)
{
    Spectrum& spectrum = BuildOne(R"(window-size-samples="1024" hop-size-ms="10")",
                                  R"(<multiple_params param="3"/><multiple_params param="4"/>)");
    mModel.Publish(3, &mStream);
    EXPECT_TRUE(spectrum.isTimerRunning());
    // More than one window's worth, so a drain would show: three frames would use 3 x 480 samples
    // and leave a fill position of 560, not 0.
    mStream.Write(Sine(1000.0f, kRate, 2000).data(), 2000);
    // Called by hand, as the test runs no message loop that would fire the timer.
    spectrum.timerCallback();
    EXPECT_EQ(spectrum.mStreams[0].mFillPosition, 0u) << "not on screen";
    EXPECT_FALSE(spectrum.isShowing());
    // The stream is taken out of the model before the change is announced, so the spectrum hears
    // of parameter 4 when there is no stream behind it.
    mModel.mStreams.erase(4);
    mModel.HostChange(4, 0.0f);
    EXPECT_FALSE(spectrum.isTimerRunning()) << "a parameter without a stream stops the analysis";
}

TEST_F(SpectrumTest, ARebindAtAnotherRateRebuildsTheWindow)
{
    Spectrum& spectrum = BuildOne(R"(param="3" window-size-samples="2048" window-size-follows-sample-rate="1")");
    mModel.Publish(3, &mStream);
    EXPECT_EQ(spectrum.mFftLength, 2048u);
    // Kept as a value, because the edges are computed again at the new rate.
    const float edge = spectrum.mBinEdges.back();
    FeedbackStream fast;
    fast.SetSampleRate(96000.0f);
    mModel.Publish(3, &fast);
    EXPECT_EQ(spectrum.mSampleRate, 96000.0f);
    // 96 kHz is twice the base range, so the 2048 window doubles.
    EXPECT_EQ(spectrum.mFftLength, 4096u);
    EXPECT_EQ(spectrum.mStreams[0].mStream, &fast);
    // Half the rate is 24000 Hz before and 48000 Hz after. Both lie above 22050, so the frequency
    // limit and not the rate decides the last edge.
    EXPECT_FLOAT_EQ(spectrum.mBinEdges.back(), edge) << "the top edge stays at the 22050 Hz cap";
}

TEST_F(SpectrumTest, LabelsArePaintedInSoftwareWhereTheyBelong)
{
    // Which of the three label groups must leave pixels in the image. Gradient mode drops the dB
    // labels by itself, without the attribute that hides them.
    struct Case
    {
        std::string mAttributes;
        bool mTopLabels;
        bool mBottomLabels;
        bool mDbLabels;
    };
    const std::vector<Case> cases {
        { "", true, false, true },
        { R"(frequency-labels-on-top="0")", false, true, true },
        { R"(display-frequency-labels="0" display-amplitude-labels="0")", false, false, false },
        { R"(display-mode="gradient")", true, false, false },
    };
    // Counts the pixels in an area that satisfy a colour test. The test is a plain function
    // pointer, so the lambdas passed in must not capture anything.
    const auto count = [](const juce::Image& image, juce::Rectangle<int> area, bool (*match)(juce::Colour)) {
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                n += match(image.getPixelAt(x, y)) ? 1 : 0;
        return n;
    };
    // The thresholds accept the blended edge pixels of text while keeping the two colours apart.
    // Frequency labels take the green highlight colour and dB labels the blue one, so a hit tells
    // which group was painted.
    const auto green = [](juce::Colour c) { return c.getGreen() > 100 && c.getRed() < 60 && c.getBlue() < 60; };
    const auto blue = [](juce::Colour c) { return c.getBlue() > 100 && c.getRed() < 60 && c.getGreen() < 60; };
    for (const Case& test : cases)
    {
        Spectrum& spectrum = BuildOne(R"(param="3" min-frequency="20" max-frequency="20000" )"
                                      R"(grid-highlight-color="ff00ff00" amplitude-labels-color="ff0000ff" )" + test.mAttributes);
        spectrum.SetSampleRate(kRate);
        const juce::Image image = spectrum.createComponentSnapshot(spectrum.getLocalBounds());
        // Label 1 is "1kHz", near column 226 on this axis, far enough from both sides for a 40
        // pixel wide search area.
        const int label = static_cast<int>(spectrum.mLabelX[1]);
        const juce::Rectangle<int> top(label - 20, 0, 40, 14);
        const juce::Rectangle<int> bottom(label - 20, 200 - 14, 40, 14);
        // The left margin where the dB labels stand; it starts at 20 to stay clear of the
        // frequency labels along the top.
        const juce::Rectangle<int> strip(0, 20, 42, 170);
        // Compares presence with expectation in both directions, so a label painted where it
        // should be absent fails as well.
        EXPECT_EQ(count(image, top, green) > 0, test.mTopLabels) << test.mAttributes;
        EXPECT_EQ(count(image, bottom, green) > 0, test.mBottomLabels) << test.mAttributes;
        EXPECT_EQ(count(image, strip, blue) > 0, test.mDbLabels) << test.mAttributes;
        EXPECT_EQ(count(image, { 100, 60, 300, 80 }, green) + count(image, { 100, 60, 300, 80 }, blue), 0)
            << "nothing in the middle: the curves are OpenGL's";
    }
}

} // namespace
