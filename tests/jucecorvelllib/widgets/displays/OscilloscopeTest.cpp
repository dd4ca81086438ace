#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/displays/StreamTracerTestSupport.h"

#include "jucecorvelllib/src/widgets/displays/Oscilloscope.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using Corvell::WrapperLib::FeedbackStream;

constexpr std::int32_t kStreamParam = 1;
constexpr std::int32_t kFrequencyParam = 2;
constexpr std::int32_t kPlainParam = 3;
constexpr std::int64_t kMs = 1000000;

const char* kTwoParams = "<multiple_params param=\"1\"/><multiple_params param=\"2\"/>";

/** A scope said to be on screen, with a hand-stepped clock. */
class ShownScope : public Oscilloscope
{
public:
    ShownScope(DeclarativeUI::IParameterControllerGenerator* generator)
        : Oscilloscope("Scope", generator, {kStreamParam, kFrequencyParam})
    {
        SetClock([this] { return mTime; });
    }

    bool mShown = true;
    std::int64_t mTime = 0;

protected:
    bool IsTraceShown() const override { return mShown; }
};

/** 0.5 sin(2 pi (i + 0.5) / period): rising through 0 half way between samples. */
std::vector<float> Sine(int count, int period, int first = 0)
{
    std::vector<float> samples;
    for (int i = first; i < first + count; ++i)
        samples.push_back(0.5f * std::sin(2.0f * juce::MathConstants<float>::pi * (static_cast<float>(i) + 0.5f)
                                          / static_cast<float>(period)));
    return samples;
}

/** A 1 kHz ring on parameter 1, four note frequencies on parameter 2 (16 bytes). */
class OscilloscopeTest : public ::testing::Test
{
protected:
    OscilloscopeTest()
    {
        mRing.SetSampleRate(1000.0f);
        mView.mModel.AddStream(kStreamParam, &mRing);
        mView.mModel.mParameters[kFrequencyParam].mName = "Frequencies";
        mView.mModel.mExtras[kFrequencyParam].mData = std::vector<std::uint8_t>(16, 0);
        mView.mModel.mParameters[kPlainParam].mName = "Plain";
    }

    void SetFrequencies(std::vector<float> frequencies)
    {
        frequencies.resize(4, 0.0f);
        std::vector<std::uint8_t> bytes(16);
        std::memcpy(bytes.data(), frequencies.data(), bytes.size());
        mView.mModel.mExtras[kFrequencyParam].mData = bytes;
    }

    /** A shown scope of 100 x 60 bound to the ring. */
    std::unique_ptr<ShownScope> MakeShown()
    {
        auto scope = std::make_unique<ShownScope>(&mView.mModel);
        scope->setSize(100, 60);
        scope->UpdateAfterChildrenLoading();
        scope->UpdateViewFromModel(kStreamParam);
        return scope;
    }

    void Feed(const std::vector<float>& samples)
    {
        ASSERT_EQ(mRing.Write(samples.data(), static_cast<std::uint32_t>(samples.size())), samples.size());
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    FeedbackStream mRing;
    StreamView mView;
};

TEST_F(OscilloscopeTest, TheTagBuildsABoundScopeThatLooksForItsStream)
{
    const auto built = mView.Build(std::string("<oscilloscope title=\"S\" zoom=\"2.5\" x=\"0\" y=\"0\" w=\"100\" h=\"60\">")
                                       + kTwoParams + "</oscilloscope>",
                                   "");
    ASSERT_FALSE(built.Failed()) << built.mError;
    Oscilloscope& scope = mView.Find<Oscilloscope>("S");
    EXPECT_FLOAT_EQ(scope.GetZoom(), 2.5f);
    EXPECT_EQ(scope.GetDisplay().size(), 100u);
    EXPECT_TRUE(scope.IsLookingForStream());
    EXPECT_FALSE(scope.HasStream());
    EXPECT_FLOAT_EQ(scope.GetPeriod(), 0.02f);
    EXPECT_EQ(scope.GetPeriodSamples(), 882);

    // The lookup finds the ring and its rate; the data timer takes over.
    scope.UpdateViewFromModel(kStreamParam);
    EXPECT_TRUE(scope.HasStream());
    EXPECT_TRUE(scope.isTimerRunning());
    EXPECT_FLOAT_EQ(scope.GetSampleRate(), 1000.0f);
    EXPECT_EQ(scope.GetPeriodSamples(), 20);
}

TEST_F(OscilloscopeTest, ARebindingSlotSwitchesToTheOtherStream)
{
    FeedbackStream other;
    other.SetSampleRate(2000.0f);
    mView.mModel.AddStream(4, &other);
    auto scope = MakeShown();
    ASSERT_FLOAT_EQ(scope->GetSampleRate(), 1000.0f);
    const auto rebind = GetSlotOf<void(int, int)>(*scope, "SetParamIdForIndex");
    ASSERT_TRUE(rebind);
    rebind(0, 4);
    EXPECT_FLOAT_EQ(scope->GetSampleRate(), 2000.0f);
    EXPECT_EQ(scope->GetPeriodSamples(), 40);
    const std::vector<float> block(60, 0.5f);
    ASSERT_EQ(other.Write(block.data(), 60), 60u);
    scope->mTime += 30 * kMs;
    scope->timerCallback();
    EXPECT_EQ(scope->GetSampleCount(), 60u) << "read from the new ring";
}

TEST_F(OscilloscopeTest, TheFrequenciesMustBeADataParameter)
{
    const char* error = "[Oscilloscope] Paremeter used for frequencies data is not a data.";
    for (const std::string& params : {std::string("<multiple_params param=\"1\"/><multiple_params param=\"3\"/>"),
                                     std::string("<multiple_params param=\"1\"/>"), std::string()})
    {
        StreamView view;
        view.mModel.AddStream(kStreamParam, &mRing);
        view.mModel.mParameters[kPlainParam].mName = "Plain";
        const auto built = view.Build("<oscilloscope title=\"S\" x=\"0\" y=\"0\" w=\"10\" h=\"10\">" + params
                                          + "</oscilloscope>",
                                      "");
        ASSERT_TRUE(built.Failed()) << params;
        EXPECT_NE(built.mError.find(error), std::string::npos) << built.mError;
    }
}

TEST_F(OscilloscopeTest, ThePeriodHoldsEveryNoteAndStaysWithoutOne)
{
    struct Row
    {
        const char* name;
        std::vector<float> frequencies;
        float period;
        int samples; // at 1 kHz
    };
    const Row rows[] = {
        {"no frequency", {}, 0.02f, 20},
        {"only zeros and negatives", {0.0f, -50.0f}, 0.02f, 20},
        {"one note", {250.0f}, 0.004f, 4},
        // The 5 ms period divides the 10 ms one and goes.
        {"an octave", {100.0f, 200.0f}, 0.01f, 10},
        // 100 ms is longer than the longest period shown.
        {"below 12.5 Hz", {10.0f}, 0.08f, 80},
        // 10 ms and 6.67 ms: half a period apart, nine of the shorter are added.
        {"a fifth", {100.0f, 150.0f}, 0.01f + 9.0f / 150.0f, 70},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto scope = MakeShown();
        SetFrequencies(row.frequencies);
        mView.mModel.HostChange(kFrequencyParam, 0.0f);
        scope->ComputePeriod();
        EXPECT_NEAR(scope->GetPeriod(), row.period, 1e-6f);
        EXPECT_EQ(scope->GetPeriodSamples(), row.samples);
    }
}

TEST_F(OscilloscopeTest, TheTriggerIsTheFirstCrossingOfTheMiddleLevel)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const std::vector<float> sine = Sine(100, 20);
    struct Row
    {
        const char* name;
        std::vector<float> samples;
        std::int64_t searchStart;
        float trigger;
    };
    const Row rows[] = {
        // Rising through 0 half way between samples 19 and 20, then 39 and 40, ...
        {"sine from the start", sine, 0, 19.5f},
        {"sine from a later start", sine, 25, 39.5f},
        {"past the last crossing: only index 0 is tried", sine, 95, 0.0f},
        // Only positive: the middle of 0.2 .. 0.6 is 0.4, crossed between 1 and 2 at 1.5.
        {"one-sided signal", {0.2f, 0.3f, 0.5f, 0.6f}, 0, 1.5f},
        // Only negative: the level (-0.4) is below 0 and the crossing falling, found between
        // samples 1 and 2 and not before sample 1.
        {"negative signal", {-0.2f, -0.3f, -0.5f, -0.6f}, 0, 1.5f},
        {"constant", std::vector<float>(50, 0.7f), 0, 0.0f},
        {"silence", std::vector<float>(50, 0.0f), 0, 0.0f},
        {"one sample", {0.3f}, 0, 0.0f},
        // The middle level of a block that holds +inf is +inf: no position can be taken.
        {"positive block with an infinite sample", {0.1f, 0.2f, kInf, kInf}, 0, 0.0f},
        {"negative block with an infinite sample", {-0.1f, -0.2f, -kInf, -kInf}, 0, 0.0f},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(Oscilloscope::FindTrigger(row.samples, row.searchStart), row.trigger, 1e-4f) << row.name;
}

TEST_F(OscilloscopeTest, ResamplingFollowsALineAndEndsAtThePeriod)
{
    std::vector<float> ramp;
    for (int i = 0; i < 40; ++i)
        ramp.push_back(static_cast<float>(i));
    std::vector<float> display(20);
    // 10 samples over 20 columns from 2.5: the polynomial keeps a line a line.
    Oscilloscope::Resample(ramp, 2.5f, 10, 2.5f, display);
    for (int c = 0; c < 17; ++c)
        EXPECT_NEAR(display[static_cast<std::size_t>(c)], 2.5f + 0.5f * static_cast<float>(c), 1e-4f) << c;
    // From sample 12.5 on the samples count as 0: column 18 (at 11.5) leans on sample 13.
    EXPECT_GT(std::fabs(display[18] - 11.5f), 0.5f);

    // Fewer samples than the period reads as zeros past the end, never beyond it.
    std::vector<float> wide(8);
    Oscilloscope::Resample({1.0f, 1.0f, 1.0f}, 0.0f, 8, 0.0f, wide);
    EXPECT_EQ(wide.back(), 0.0f);
}

TEST_F(OscilloscopeTest, AShownScopeTracesOnePeriodFromTheTrigger)
{
    auto scope = MakeShown();
    Feed(Sine(100, 20));
    scope->mTime += 100 * kMs;
    scope->timerCallback();
    EXPECT_EQ(scope->GetSampleCount(), 100u);
    EXPECT_NEAR(scope->GetTriggerPosition(), 19.5f, 1e-3f);
    const std::vector<float>& display = scope->GetDisplay();
    ASSERT_EQ(display.size(), 100u);
    for (int c = 0; c < 90; ++c)
        EXPECT_NEAR(display[static_cast<std::size_t>(c)],
                    0.5f * std::sin(2.0f * juce::MathConstants<float>::pi * static_cast<float>(c) / 100.0f), 0.01f)
            << c;

    // The next tick first drops what was shown: the trigger and a period, or what was read.
    scope->mTime += 20 * kMs;
    scope->timerCallback();
    EXPECT_EQ(scope->GetSampleCount(), 0u);
}

TEST_F(OscilloscopeTest, HiddenOrSilentBlocksLeaveTheTraceAsItWas)
{
    auto scope = MakeShown();
    scope->mShown = false;
    Feed(Sine(100, 20));
    scope->mTime += 100 * kMs;
    scope->timerCallback();
    EXPECT_EQ(scope->GetDisplay(), std::vector<float>(100, 0.0f)) << "not on screen: nothing traced";
    EXPECT_EQ(scope->GetSampleCount(), 100u) << "but the ring was read";

    scope->mShown = true;
    Feed(Sine(100, 20));
    scope->mTime += 100 * kMs;
    scope->timerCallback();
    EXPECT_NE(scope->GetDisplay(), std::vector<float>(100, 0.0f)) << "shown: traced";

    // The first silent block after sound is drawn: the line goes flat.
    Feed(std::vector<float>(100, 0.0f));
    scope->mTime += 100 * kMs;
    scope->timerCallback();
    EXPECT_EQ(scope->GetDisplay(), std::vector<float>(100, 0.0f));
}

TEST_F(OscilloscopeTest, APauseLongerThanTwoSecondsNeitherStallsNorSkewsTheReading)
{
    auto scope = MakeShown();
    Feed(std::vector<float>(150, 0.25f));
    // 3 s: past what 32 bits of nanoseconds hold.
    scope->mTime += 3000 * kMs;
    scope->timerCallback();
    EXPECT_EQ(scope->GetSampleCount(), 150u) << "the pause reads what the ring holds";
    EXPECT_EQ(mRing.GetAvailable(), 0u);

    // The next 20 ms ask for 20 samples again, not for the pause's worth.
    Feed(std::vector<float>(50, 0.25f));
    scope->mTime += 20 * kMs;
    scope->timerCallback();
    EXPECT_EQ(mRing.GetAvailable(), 30u);
}

TEST_F(OscilloscopeTest, ARingWrittenFromAnotherThreadIsReadWithoutWaiting)
{
    auto scope = MakeShown();
    std::atomic<bool> stop {false};
    std::thread engine([&] {
        const std::vector<float> block = Sine(20, 20);
        // Whole periods only, so that the ring holds one continuous sine.
        while (!stop.load())
            if (mRing.GetFreeSpace() < 20 || mRing.Write(block.data(), 20) != 20)
                std::this_thread::yield();
    });
    for (int tick = 0; tick < 200; ++tick)
    {
        // The test waits for the engine; the scope itself takes what there is.
        while (mRing.GetAvailable() < 20)
            std::this_thread::yield();
        scope->mTime += 20 * kMs;
        scope->timerCallback();
    }
    stop.store(true);
    engine.join();
    // Whole periods of the sine were written: the trace is the sine from its rising crossing.
    const std::vector<float>& display = scope->GetDisplay();
    EXPECT_NEAR(display[25], 0.5f, 0.02f);
    EXPECT_NEAR(display[75], -0.5f, 0.02f);
}

TEST_F(OscilloscopeTest, PaintDrawsTheTraceAndTheTwoTextLines)
{
    auto scope = MakeShown();
    Feed(Sine(100, 20));
    scope->mTime += 100 * kMs;
    scope->timerCallback();
    const juce::Image image = scope->createComponentSnapshot(scope->getLocalBounds());
    // Around the crest (columns 22 to 28) the line lies at 30 - trunc(30 x 0.49..) = 16, around
    // the trough at 44; the stroke is 2 pixels high.
    const auto isTrace = [](juce::Colour c) {
        return c.getAlpha() > 200 && c.getGreen() > 0xC0 && c.getRed() < 0x50;
    };
    EXPECT_TRUE(isTrace(image.getPixelAt(23, 16)));
    EXPECT_TRUE(isTrace(image.getPixelAt(73, 44)));
    EXPECT_EQ(image.getPixelAt(23, 44).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(23, 25).getAlpha(), 0);
    // The texts, in the grey the scope starts with, in their two boxes.
    const auto hasText = [&image](int top) {
        for (int y = top; y < top + 14; ++y)
            for (int x = 10; x < 110; ++x)
                if (const juce::Colour c = image.getPixelAt(x, y);
                    c.getAlpha() > 200 && std::abs(c.getRed() - 0xAA) < 4 && std::abs(c.getBlue() - 0xAA) < 4)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasText(10));
    EXPECT_TRUE(hasText(40));
}

} // namespace
