/*
 * Checks level meters, a peak text and a clip light by building them from XML snippets over a
 * model, changing parameters as the host would and reading the components' fields. Ticks are
 * driven by direct calls to timerCallback(), with no message loop running, so each expected value
 * belongs to a known number of ticks. Times given in milliseconds become ticks of 40 ms, cut to
 * whole ticks. Levels are drawn on the decibel-based scale of VuMeterScale, which is checked first
 * on its own and whose values the zone tests rely on. The last tests feed extreme and non-numeric
 * attributes and inputs, and look for bounded fields and painting that completes.
 */
#include "tests/jucecorvelllib/DeclarativeUI/InternalParamIds.h"
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/meters/VuMeter.h"
#include "jucecorvelllib/src/widgets/meters/SoftVuMeter.h"
#include "jucecorvelllib/src/widgets/meters/VuMeterClip.h"
#include "jucecorvelllib/src/widgets/meters/VuMeterPeakDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

/** Meters built from snippets in a 200 x 200 view, over a model whose parameter 3 is the
    level, 4 a second level and 5 a four-item reset mode. */
class VuMeterTest : public testing::Test
{
protected:
    VuMeterTest()
    {
        mRoot.setSize(200, 200);
        mModel.mParameters[3].mName = "Level";
        mModel.mParameters[4].mName = "Level 2";
        mModel.mParameters[5].mName = "Reset";
        // Tests set this parameter by normalised value, so with four items "fast" is 0, "hold"
        // 1/3, "medium" 2/3 and "slow" 1. Adding or removing an item would shift these values
        // throughout the tests.
        mModel.mParameters[5].mItems = { "fast", "hold", "medium", "slow" };
    }

    // Replaces whatever was built before: the old builder goes first, then the root's children,
    // then a new builder works on the same root and model. Parameter values survive, since mModel
    // is not reset. A failed build comes back in the result, so tests of bad XML call this
    // directly.
    ViewBuildResult Build(const std::string& components)
    {
        mBuilder.reset();
        mRoot.removeAllChildren();
        mBuilder = std::make_unique<ModelBuilder<BasicUIBuilder>>(&mRoot, mModel);
        const auto path = mFolder / "view.xml";
        WriteFile(path, R"(<rootnode><components x="0" y="0" w="200" h="200">)" + components + "</components></rootnode>");
        return TryBuildUI(*mBuilder, path.string());
    }

    // Finds the component by the title "M", so a snippet passed here must use that title. It
    // returns a reference and so cannot use ASSERT macros, which need a void function; a failed
    // build throws instead, and the test fails with the build error. The reference comes from the
    // current builder and must not be used after the next Build or BuildOne.
    template <typename T>
    T& BuildOne(const std::string& xml)
    {
        const ViewBuildResult built = Build(xml);
        if (built.Failed())
            throw std::runtime_error(built.mError);
        return FindBuilt<T>(*mBuilder, "M");
    }

    /** The host moves a parameter; the meter hears of it as from any other road. */
    void Set(std::int32_t paramId, float value) { mModel.HostChange(paramId, value); }

    // Members are destroyed in reverse order, so this order matters: the builder goes before the
    // root and model it was given, and JUCE stays initialised until the components and their
    // timers are gone.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = MakeTempFolder("vumeter");
    FeatureParameterModel mModel;
    ViewComp mRoot { "View" };
    std::unique_ptr<ModelBuilder<BasicUIBuilder>> mBuilder;
};

TEST(VuMeterScaleTest, MapsAmplitudesToDisplayPositions)
{
    struct Case
    {
        float mAmplitude;
        float mPosition;
    };
    // The scale is made of straight pieces in decibels. The top one covers 0.5 in 20 dB, or 0.025
    // per dB: amplitude 0.1 is -20 dB and gives 1 - 20 * 0.025 = 0.5. Amplitude 2 is +6.0206 dB
    // and gives 1.150515, so the scale does not stop at 1. From about -70 dB down, and for
    // negative input, the position is 0.
    const std::vector<Case> cases {
        { 1.0f, 1.0f },       { 0.1f, 0.5f },          { 0.031622775f, 0.3f }, { 0.01f, 0.15f },
        { 0.0031622776f, 0.075f }, { 0.001f, 0.05f }, { 0.00031622776f, 0.0f }, { 0.0001f, 0.0f },
        { 0.0f, 0.0f },       { -1.0f, 0.0f },         { 2.0f, 1.150515f },
    };
    for (const Case& test : cases)
        EXPECT_NEAR(VuMeterScale(test.mAmplitude), test.mPosition, 1e-5f) << test.mAmplitude;
    // Compared exactly: a NaN must come out as plain 0, or it would spread into the levels and
    // positions worked out from it.
    EXPECT_EQ(VuMeterScale(std::nanf("")), 0.0f);
    // Continuous at each break: just above and at the break agree.
    for (const float x : { 0.1f, 0.031622775f, 0.01f, 0.0031622776f, 0.001f })
        EXPECT_NEAR(VuMeterScale(x * 1.0001f), VuMeterScale(x), 1e-4f) << x;
}

TEST_F(VuMeterTest, TheTagsAreRegisteredAndTheAttributesBecomeTicks)
{
    for (const char* tag : { "vumeter", "softvumeter", "vumeterclip", "vumeterpeak" })
        EXPECT_NE(FindComponentTag(tag), nullptr) << tag;

    // 399 ms is 9.975 ticks and is cut to 9. The peak attributes are given but show-peak is not,
    // so cursor size and peak time keep their defaults of 3 pixels and 10 ticks.
    auto& plain = BuildOne<VuMeter>(R"(<vumeter title="M" param="3" x="0" y="0" w="10" h="100" time-to-zero="399"
                                        peak-cursor-size="7" time-show-peak="2000"/>)");
    EXPECT_EQ(plain.mTimeToZeroTicks, 9);
    EXPECT_TRUE(plain.mVertical);
    EXPECT_TRUE(plain.mGoBackToZero);
    EXPECT_EQ(plain.mPeakCursorSize, 3) << "read only with show-peak on the node";
    EXPECT_EQ(plain.mTimeShowPeakTicks, 10);
    EXPECT_TRUE(plain.isTimerRunning());

    auto& peak = BuildOne<VuMeter>(R"(<vumeter title="M" param="3" x="0" y="0" w="100" h="10" horizontal="1"
                                       show-peak="1" peak-cursor-size="7" time-show-peak="2000" go-back-to-zero="0"/>)");
    EXPECT_FALSE(peak.mVertical);
    EXPECT_EQ(peak.mPeakCursorSize, 7);
    EXPECT_EQ(peak.mTimeShowPeakTicks, 50);
    // The fraction is taken along the meter's length, which for a horizontal one is the width: 7
    // of 100 pixels.
    EXPECT_FLOAT_EQ(peak.mPeakCursorFraction, 0.07f);

    auto& soft = BuildOne<SoftVuMeter>(R"(<softvumeter title="M" param="3" x="0" y="0" w="10" h="100"
                                           release-time="399" vu-mapping="param"/>)");
    EXPECT_EQ(soft.mReleaseTicks, 9);
    EXPECT_EQ(soft.mPeakReleaseTicks, 9) << "defaults to the release time";
    EXPECT_EQ(soft.mPeakHoldTicks, 10);
    EXPECT_EQ(soft.mMapping, IVuMeter::kParam);
    EXPECT_FALSE(soft.mShowPeak) << "no cursor size";

    // An unknown mapping name must stop the build with an error naming the attribute and the
    // component, not fall back to a default mapping.
    const ViewBuildResult bad = Build(R"(<softvumeter title="M" param="3" x="0" y="0" w="10" h="100" vu-mapping="rms"/>)");
    EXPECT_NE(bad.mError.find("vu-mappingargument for component Mis not a valid vu-meter mapping."), std::string::npos)
        << bad.mError;
    // A zone needs its colour; a threshold alone is not enough.
    const ViewBuildResult noColour = Build(R"(<softvumeter title="M" param="3" x="0" y="0" w="10" h="100">
                                                <optionalcolor threshold="-6"/></softvumeter>)");
    EXPECT_TRUE(noColour.Failed());
}

// Each tick takes the larger of input and level and then subtracts one fall step. The default fall
// takes 10 ticks, so a steady 1.0 gives 1.0 - 0.1 = 0.9 on each tick, not a slow decline.
TEST_F(VuMeterTest, AConstantInputStaysOneFallStepBelowAndSilenceFallsToZero)
{
    Set(3, 1.0f);
    auto& meter = BuildOne<VuMeter>(R"(<vumeter title="M" param="3" x="0" y="0" w="10" h="100"/>)");
    for (int tick = 0; tick < 5; ++tick)
    {
        meter.timerCallback();
        EXPECT_NEAR(meter.mLevel, 0.9f, 1e-6f) << "tick " << tick;
    }
    // This meter also runs a tick when the parameter changes, so the level is already one step
    // lower before the first timerCallback() of the loop.
    Set(3, 0.0f);
    std::vector<float> levels;
    for (int tick = 0; tick < 12; ++tick)
    {
        meter.timerCallback();
        levels.push_back(meter.mLevel);
    }
    // The notification itself ran the first fall tick (0.8).
    const std::vector<float> expected { 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(levels[i], expected[i], 1e-5f) << "tick " << i;

    // Under one tick of fall time the level never leaves 0.
    Set(3, 1.0f);
    // 20 ms is less than one 40 ms tick and becomes 0 ticks. A full-scale input then still reads
    // 0, since the fall takes away the whole level within the tick that raised it.
    auto& instant = BuildOne<VuMeter>(R"(<vumeter title="M" param="3" x="0" y="0" w="10" h="100" time-to-zero="20"/>)");
    for (int tick = 0; tick < 3; ++tick)
    {
        instant.timerCallback();
        EXPECT_EQ(instant.mLevel, 0.0f);
    }
}

TEST_F(VuMeterTest, ThePeakIsHeldThenFallsAndTheSharedStepStaysFinite)
{
    // In ticks this is a peak hold of 200 / 40 = 5 and a fall to zero of 400 / 40 = 10.
    auto& meter = BuildOne<VuMeter>(R"(<vumeter title="M" param="3" x="0" y="0" w="10" h="100" show-peak="1"
                                        time-show-peak="200" time-to-zero="400"/>)");
    // An idle first tick: the peak countdown is 0 and the fall step used to become 0 / 0.
    meter.timerCallback();
    EXPECT_TRUE(std::isfinite(meter.mFallStep));
    Set(3, 1.0f);
    EXPECT_NEAR(meter.mPeakLevel, 1.0f, 1e-6f) << "the notification ran a tick";
    Set(3, 0.0f);
    std::vector<float> peaks;
    for (int tick = 0; tick < 40; ++tick)
    {
        // Finiteness is asserted, not just expected, because one NaN or infinite step would carry
        // into the later levels and peaks and bury the tick where it began.
        meter.timerCallback();
        ASSERT_TRUE(std::isfinite(meter.mFallStep)) << "tick " << tick;
        ASSERT_TRUE(std::isfinite(meter.mLevel)) << "tick " << tick;
        EXPECT_GE(meter.mLevel, 0.0f);
        peaks.push_back(meter.mPeakLevel);
    }
    // Both Set calls above ran a tick, so peaks[0] and peaks[1] are the third and fourth ticks
    // since the rise. The fifth, peaks[2], uses up the 5-tick hold and already shows a lower peak.
    EXPECT_FLOAT_EQ(peaks[0], 1.0f) << "held";
    EXPECT_FLOAT_EQ(peaks[1], 1.0f) << "held";
    EXPECT_LT(peaks[2], 1.0f) << "falling after the hold";
    for (std::size_t i = 1; i < peaks.size(); ++i)
        EXPECT_LE(peaks[i], peaks[i - 1]) << "tick " << i;
    EXPECT_LT(peaks.back(), 0.001f);
    EXPECT_LT(meter.mLevel, 0.001f);
}

TEST_F(VuMeterTest, TheSoftMetersLevelFallsOverTheReleaseAndItsPeakHoldsThenFalls)
{
    struct Case
    {
        const char* mAttributes;
        // One expected level per tick; the length also sets how many ticks are run.
        std::vector<float> mLevels; // after the input drops from 1 to 0
        // Either empty, meaning the peak is not checked, or as long as mLevels, because both are
        // read with the same index.
        std::vector<float> mPeaks;
    };
    // A release of 400 ms is 10 ticks, so the level loses 0.1 per tick. A peak hold of 80 ms is 2
    // ticks: 1.0 twice, then 0.9, 0.8, 0.7 at the release time it takes over by default. With a
    // peak release of 0, the peak drops straight onto the level after the hold, which is 0.7 by
    // the third tick.
    const std::vector<Case> cases {
        { R"(release-time="0")", { 0.0f, 0.0f }, {} },
        { R"(release-time="400")", { 0.9f, 0.8f, 0.7f, 0.6f }, {} },
        { R"(release-time="400" peak-hold-time="80" peak-cursor-size="2")", { 0.9f, 0.8f, 0.7f, 0.6f, 0.5f },
          { 1.0f, 1.0f, 0.9f, 0.8f, 0.7f } },
        { R"(release-time="400" peak-hold-time="80" peak-release-time="0" peak-cursor-size="2")", { 0.9f, 0.8f, 0.7f },
          { 1.0f, 1.0f, 0.7f } },
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mAttributes);
        // The parameter lives in mModel and outlasts the rebuild, so it is put back to silence for
        // the new meter.
        Set(3, 0.0f);
        auto& meter = BuildOne<SoftVuMeter>(std::string(R"(<softvumeter title="M" param="3" x="0" y="0" w="10" h="100" )")
                                            + test.mAttributes + "/>");
        Set(3, 1.0f);
        meter.timerCallback();
        ASSERT_FLOAT_EQ(meter.mLevel, 1.0f) << "instant rise";
        // Unlike the plain meter, this one does not move on the notification. The level is still
        // 1.0 here and the first timerCallback() below brings it to 0.9.
        Set(3, 0.0f);
        for (std::size_t i = 0; i < test.mLevels.size(); ++i)
        {
            meter.timerCallback();
            EXPECT_NEAR(meter.mLevel, test.mLevels[i], 1e-5f) << "tick " << i;
            if (!test.mPeaks.empty())
            {
                EXPECT_NEAR(meter.mPeakLevel, test.mPeaks[i], 1e-5f) << "tick " << i;
            }
        }
    }
}

TEST_F(VuMeterTest, TheSoftMeterDrawsItsZonesUpToTheLevel)
{
    const std::string xml = R"(<softvumeter title="M" param="3" x="0" y="0" w="10" h="100" release-time="0"
        peak-hold-time="400" peak-cursor-size="2" fg-color="ff00ff00" bg-color="ff000000">
        <optionalcolor threshold="-20" color="ffffff00"/>
        <optionalcolor threshold="-8" color="ffff8000"/>
        <optionalclippingcolor threshold="0" color="ffff0000"/></softvumeter>)";
    auto& meter = BuildOne<SoftVuMeter>(xml);
    ASSERT_EQ(meter.mZones.size(), 2u);
    // Thresholds are given in decibels and stored as display positions: -20 dB is 0.5, -8 dB is 1
    // - 8 * 0.025 = 0.8, and 0 dB is 1.
    EXPECT_NEAR(meter.mZones[0].mThreshold, 0.5f, 1e-5f);
    EXPECT_NEAR(meter.mZones[1].mThreshold, 0.8f, 1e-5f);
    EXPECT_NEAR(meter.mClipZone.mThreshold, 1.0f, 1e-5f);

    struct Case
    {
        float mAmplitude;
        std::vector<std::array<float, 2>> mSegments;
        std::vector<juce::uint32> mColours;
    };
    // Amplitude 0.63095734 is -4 dB, position 0.9, so the bar crosses both thresholds and ends
    // inside the third segment. At 1.0 the clip threshold is reached and the whole bar takes the
    // clipping colour, yet it is still cut at the same thresholds. A release time of 0 lets the
    // second case drop at once from 0.9 to 0.3.
    const std::vector<Case> cases {
        { 0.63095734f, { { 0.0f, 0.5f }, { 0.5f, 0.8f }, { 0.8f, 0.9f } }, { 0xff00ff00, 0xffffff00, 0xffff8000 } },
        { 0.031622775f, { { 0.0f, 0.3f } }, { 0xff00ff00 } },
        { 1.0f, { { 0.0f, 0.5f }, { 0.5f, 0.8f }, { 0.8f, 1.0f } }, { 0xffff0000, 0xffff0000, 0xffff0000 } },
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mAmplitude);
        Set(3, test.mAmplitude);
        meter.timerCallback();
        const auto segments = meter.GetSegments();
        ASSERT_EQ(segments.size(), test.mSegments.size());
        for (std::size_t i = 0; i < segments.size(); ++i)
        {
            EXPECT_NEAR(segments[i].mFrom, test.mSegments[i][0], 1e-4f) << i;
            EXPECT_NEAR(segments[i].mTo, test.mSegments[i][1], 1e-4f) << i;
            EXPECT_EQ(segments[i].mZone.mColour.getARGB(), test.mColours[i]) << i;
        }
    }
    // Holds because the last case left the input at 1.0; reordering the cases would change this
    // check and the next one. The cursor keeps its zone colour even while the bar is in the
    // clipping colour.
    EXPECT_TRUE(meter.IsClipping());
    EXPECT_EQ(meter.GetPeakCursorColour().getARGB(), 0xffff8000u) << "the highest zone below the peak";

    // A software render: the bar's zones bottom up, the background above the level.
    auto& fresh = BuildOne<SoftVuMeter>(xml);
    Set(3, 0.63095734f); // display position 0.9
    fresh.timerCallback();
    const juce::Image image = fresh.createComponentSnapshot(fresh.getLocalBounds());
    // Row y of 100 stands for position 1 - y / 100, so the rows 95, 35, 15 and 3 are about 0.05,
    // 0.65, 0.85 and 0.97: one in each segment and one above the level of 0.9.
    EXPECT_EQ(image.getPixelAt(5, 95).getARGB(), 0xff00ff00u);
    EXPECT_EQ(image.getPixelAt(5, 35).getARGB(), 0xffffff00u);
    EXPECT_EQ(image.getPixelAt(5, 15).getARGB(), 0xffff8000u);
    EXPECT_EQ(image.getPixelAt(5, 3).getARGB(), 0xff000000u);
}

TEST_F(VuMeterTest, TheThresholdSlotsMoveAZoneAndIgnoreOtherIndices)
{
    auto& meter = BuildOne<SoftVuMeter>(R"(<softvumeter title="M" param="3" x="0" y="0" w="10" h="100">
        <optionalcolor threshold="-20" color="ffffff00"/></softvumeter>)");
    // The value comes first and the zone index second. This setter takes decibels, the one below
    // an amplitude, and both store a display position: -8 dB gives 0.8 and amplitude 0.1 gives
    // 0.5.
    meter.SetZoneThresholdDb(-8.0, 0);
    EXPECT_NEAR(meter.mZones[0].mThreshold, 0.8f, 1e-5f);
    meter.SetZoneThreshold(0.1, 0);
    EXPECT_NEAR(meter.mZones[0].mThreshold, 0.5f, 1e-5f);
    // There is one zone, so index 1 is just past the end and -1 just before the start. Both calls
    // must leave zone 0 where it was.
    meter.SetZoneThreshold(1.0, 1);
    meter.SetZoneThresholdDb(0.0, -1);
    EXPECT_NEAR(meter.mZones[0].mThreshold, 0.5f, 1e-5f);
}

TEST_F(VuMeterTest, TheSoftMetersLookIsReadAndWrittenByNameAtRunTime)
{
    auto& meter = BuildOne<SoftVuMeter>(R"(<softvumeter title="M" param="3" x="0" y="0" w="10" h="100" release-time="0"
        glow-alpha="0.5" fg-color="ff00ff00" bg-color="ff000000"/>)");
    const auto& table = meter.GetAttributesTable();
    EXPECT_EQ(table.GetName(), "softvumeter");
    EXPECT_NO_THROW(table.GetEntry("bg-color")) << "the component's own rows stay";
    struct Case
    {
        const char* mName;
        float mValue;
    };
    for (const Case& c : { Case { "backlight", 0.0f }, Case { "glow", 0.0f }, Case { "glow-alpha", 0.5f },
                           Case { "separation-thickness", 1.0f } })
        EXPECT_FLOAT_EQ(table.GetEntry(c.mName).getter(meter).ToFloat(), c.mValue) << c.mName;

    Set(3, 1.0f);
    meter.timerCallback();
    // Paints the meter anew on each call, so it shows attributes set since the last one. The pixel
    // is in the leftmost column near the bottom, which the bar covers as long as it has the full
    // width.
    const auto edge = [&] { return meter.createComponentSnapshot(meter.getLocalBounds()).getPixelAt(0, 95).getARGB(); };
    EXPECT_EQ(edge(), 0xff00ff00u);
    // A glow narrows the bar: its edge columns hold the faded glow, no longer the plain colour.
    table.GetEntry("glow").setter(meter, 0.3);
    EXPECT_FLOAT_EQ(meter.mGlow, 0.3f);
    EXPECT_NE(edge(), 0xff00ff00u);
}

TEST(VuMeterPeakTextTest, ShowsTheLevelInDecibels)
{
    struct Case
    {
        float mValue;
        bool mDb;
        std::string mText;
    };
    // The text is 20 * log10 of the value to one decimal: 0.5 is -6.02 and reads "-6.0". Figures
    // end in a newline, the two words do not. "CLIP" stands for exactly 1.0; 2.0 gives a figure
    // again.
    const std::vector<Case> cases {
        { 0.5f, true, "-6.0 dB\n" }, { 0.5f, false, "-6.0\n" }, { 1.0f, true, "CLIP" },
        { 0.0f, true, "-inf" },      { 0.1f, true, "-20.0 dB\n" }, { 2.0f, true, "6.0 dB\n" },
    };
    for (const Case& test : cases)
        EXPECT_EQ(VuMeterPeakDisplay::LevelText(test.mValue, test.mDb), test.mText) << test.mValue;
}

TEST_F(VuMeterTest, ThePeakTextChangesAtMostOncePerResetPeriod)
{
    // The tag's own param is the reset mode, and the multiple_params children are the levels, kept
    // in the order given.
    auto& display = BuildOne<VuMeterPeakDisplay>(
        R"(<vumeterpeak title="M" param="5" x="0" y="0" w="60" h="20"><multiple_params param="3"/><multiple_params param="4"/></vumeterpeak>)");
    EXPECT_EQ(display.GetText(), "-inf");
    ASSERT_EQ(display.mLevelParamIds, (std::vector<std::int32_t> { 3, 4 }));
    EXPECT_EQ(display.mResetModeParamId, 5);
    Set(5, 2.0f / 3.0f); // "medium"
    EXPECT_TRUE(display.mAutoReset);
    Set(3, 0.5f);
    EXPECT_EQ(display.GetText(), "-inf") << "below the top the text waits for the timer";
    EXPECT_TRUE(display.isTimerRunning());
    Set(4, 0.25f);
    // The text takes the maximum over the levels since it last changed, so the later 0.25 does not
    // replace 0.5. The timer has stopped after this one call.
    display.timerCallback();
    EXPECT_EQ(display.GetText(), "-6.0 dB\n") << "the highest level";
    EXPECT_FALSE(display.isTimerRunning());
    Set(4, 1.0f);
    EXPECT_EQ(display.GetText(), "CLIP") << "the top shows at once";
}

TEST_F(VuMeterTest, TheClipLightLatchesPerResetMode)
{
    struct Case
    {
        float mResetMode; // normalised over four items
        bool mLitAfterTimer;
    };
    // The modes are "fast", "hold" and "slow". Only "hold" keeps the light on after the peak has
    // gone down.
    const std::vector<Case> cases { { 0.0f, false }, { 1.0f / 3.0f, true }, { 1.0f, false } };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mResetMode);
        Set(3, 0.0f);
        Set(5, 0.0f);
        // Here the titles of the children tell the peak from the reset mode, not their order or
        // the tag's own param.
        auto& clip = BuildOne<VuMeterClip>(
            R"(<vumeterclip title="M" x="0" y="0" w="20" h="20"><multiple_params param="3" title="Peak"/>
                 <multiple_params param="5" title="Reset Mode"/></vumeterclip>)");
        ASSERT_EQ(clip.mPeakParamId, 3);
        ASSERT_EQ(clip.mResetModeParamId, 5);
        Set(5, test.mResetMode);
        Set(3, 1.0f);
        EXPECT_TRUE(clip.mClipped);
        EXPECT_TRUE(clip.GetToggleState());
        // Dropping below the top must not put the light out by itself. In the timed modes a timer
        // is running by now and its callback clears the light; in "hold" there is none.
        Set(3, 0.2f);
        EXPECT_EQ(clip.isTimerRunning(), !test.mLitAfterTimer);
        if (clip.isTimerRunning())
            clip.timerCallback();
        EXPECT_EQ(clip.mClipped, test.mLitAfterTimer);
        // In the timed modes the light is already out, so this click is a real test only for
        // "hold".
        clip.mouseDown(MouseAt(clip, 5.0f, 5.0f));
        EXPECT_FALSE(clip.mClipped) << "a click always clears it";
        EXPECT_FALSE(clip.GetToggleState());
    }
}

TEST_F(VuMeterTest, TheClipLightAndPeakTextFollowInternalParametersAndIgnoreTheUnboundId)
{
    const std::int32_t peak = InternalParamId(3);
    const std::int32_t reset = InternalParamId(5);
    // The internal reset parameter needs the same four items, or 1/3 and 2/3 would not select
    // "hold" and "medium".
    mModel.mParameters[reset].mItems = mModel.mParameters[5].mItems;
    struct Case
    {
        std::int32_t mPeak;
        std::int32_t mReset;
    };
    const std::vector<Case> cases {{peak, reset}, {-1, -1}};
    for (const Case& test : cases)
    {
        const bool bound = test.mPeak != -1;
        SCOPED_TRACE(bound ? "internal ids" : "unbound");
        auto& clip
            = BuildOne<VuMeterClip>(R"(<vumeterclip title="M" x="0" y="0" w="20" h="20"><multiple_params param=")"
                                    + ParamText(test.mPeak) + R"(" title="Peak"/><multiple_params param=")"
                                    + ParamText(test.mReset) + R"(" title="Reset Mode"/></vumeterclip>)");
        if (!bound)
        {
            // Both stored ids are -1 here, so a bare comparison of ids would match this update and
            // read a parameter that does not exist.
            clip.UpdateViewFromModel(-1);
            EXPECT_FALSE(clip.mClipped);
            continue;
        }
        Set(reset, 1.0f / 3.0f); // "hold"
        Set(peak, 1.0f);
        EXPECT_TRUE(clip.mClipped);
        Set(peak, 0.2f);
        EXPECT_FALSE(clip.isTimerRunning()) << "held by the internal reset mode";
        EXPECT_TRUE(clip.mClipped);

        auto& display = BuildOne<VuMeterPeakDisplay>(R"(<vumeterpeak title="M" param=")" + ParamText(reset)
                                                     + R"(" x="0" y="0" w="60" h="20"><multiple_params param=")"
                                                     + ParamText(peak) + R"("/></vumeterpeak>)");
        Set(reset, 2.0f / 3.0f); // "medium"
        EXPECT_TRUE(display.mAutoReset);
    }
}

TEST_F(VuMeterTest, HugeSizesAndTimesStayInsideTheIntegers)
{
    constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
    auto& plain = BuildOne<VuMeter>(R"(<vumeter title="M" param="3" x="0" y="0" w="10" h="100" show-peak="1"
                                        peak-cursor-size="2147483647" edge-size="2147483647" time-to-zero="-1000000000000"
                                        time-show-peak="-1000000000000"/>)");
    EXPECT_EQ(plain.mPeakCursorSize, kMaxInt);
    EXPECT_EQ(plain.mEdgeSize, kMaxInt);
    EXPECT_FLOAT_EQ(plain.mPeakCursorFraction, 1.0f) << "a cursor longer than the meter covers it";
    // The time is -25000000000 ticks, far outside 32 bits, and is held at -(2147483647 / 40) =
    // -53687091.
    EXPECT_EQ(plain.mTimeToZeroTicks, -(kMaxInt / 40));
    EXPECT_EQ(plain.mTimeShowPeakTicks, -(kMaxInt / 40));
    plain.setVisible(true);
    // Nothing is asserted in this loop: ticking and painting at full, half and zero level have to
    // get through the extreme sizes and the negative tick counts.
    for (const float value : {1.0f, 0.5f, 0.0f})
    {
        Set(3, value);
        plain.timerCallback();
        (void) plain.createComponentSnapshot(plain.getLocalBounds());
    }

    auto& soft = BuildOne<SoftVuMeter>(R"(<softvumeter title="M" param="3" x="0" y="0" w="10" h="100"
                                           release-time="-1000000000000" peak-cursor-size="50000000"/>)");
    // The soft meter's bound is another 40 times smaller: 2147483647 / 40 / 40 is 1342177 once cut
    // to a whole number.
    EXPECT_EQ(soft.mReleaseTicks, -1342177);
    EXPECT_EQ(soft.mPeakReleaseTicks, -1342177) << "defaults to the release time";
    EXPECT_FLOAT_EQ(soft.mPeakCursorFraction, 1.0f);

    auto& clip = BuildOne<VuMeterClip>(
        R"(<vumeterclip title="M" x="0" y="0" w="20" h="20" reset-time="2147483647"><multiple_params param="3" title="Peak"/>
             <multiple_params param="5" title="Reset Mode"/></vumeterclip>)");
    EXPECT_EQ(clip.mResetTimeMs, kMaxInt);
}

TEST_F(VuMeterTest, TimesAndSizesThatAreNotNumbersOrOutOfRangeSaturate)
{
    // An attribute of 0/0 evaluates to no number and is stored as 0. The edge size is one more
    // than the largest 32-bit integer and must stop at that integer, not wrap to a negative one.
    auto& plain = BuildOne<VuMeter>(R"(<vumeter title="M" param="3" x="0" y="0" w="10" h="100" time-to-zero="0/0"
                                        show-peak="1" peak-cursor-size="0/0" time-show-peak="-300000000000000" edge-size="2147483648"
                                        peak-image-overlap="0/0"/>)");
    EXPECT_EQ(plain.mTimeToZeroTicks, 0);
    EXPECT_EQ(plain.mPeakCursorSize, 0);
    EXPECT_EQ(plain.mTimeShowPeakTicks, -(std::numeric_limits<std::int32_t>::max() / 40)) << "bounded below as above";
    EXPECT_EQ(plain.mEdgeSize, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(plain.mPeakOverlap, 0);

    auto& soft = BuildOne<SoftVuMeter>(R"(<softvumeter title="M" param="3" x="0" y="0" w="10" h="100"
                                           release-time="0/0" peak-hold-time="-300000000000000" peak-cursor-size="0/0"/>)");
    EXPECT_EQ(soft.mReleaseTicks, 0);
    EXPECT_EQ(soft.mPeakHoldTicks, -1342177) << "bounded below as above";
    EXPECT_EQ(soft.mPeakCursorSize, 0);
    EXPECT_FALSE(soft.mShowPeak);
}

TEST_F(VuMeterTest, OddAttributesBuildAndPaintWithoutFaults)
{
    // The odd values are chosen against the meter's size and the tick length: a fall time under
    // one tick, a peak time of -40 ms, an edge far wider than the 8 pixels, meters one pixel
    // across, a negative separation, and a zone threshold well above the scale.
    const std::vector<std::string> cases {
        R"(<vumeter title="M" param="3" show-peak="1" time-to-zero="20" time-show-peak="-40" edge-color="FFFFFFFF"
             edge-size="1000000000" x="0" y="0" w="8" h="100"/>)",
        R"(<vumeter title="M" param="3" horizontal="1" invert="1" use-param-mapping="1" x="0" y="0" w="100" h="1"/>)",
        R"(<softvumeter title="M" param="3" release-time="0" peak-hold-time="400" peak-cursor-size="2" glow="0.6"
             backlight="3" separation-thickness="-2" rounded-corners-size="3" x="0" y="0" w="8" h="100">
             <optionalcolor threshold="-20" color="FFFFFF00" gradient-color="FF000000"/>
             <optionalcolor threshold="100000" color="FFFF8000"/><optionalclippingcolor color="FFFF0000"/></softvumeter>)",
        R"(<softvumeter title="M" param="3" horizontal="1" invert="1" x="0" y="0" w="1" h="10"/>)",
        // A glow far past the meter's half narrows the peak cursor past any int.
        R"(<softvumeter title="M" param="3" release-time="0" peak-hold-time="400" peak-cursor-size="2" glow="100000000000"
             x="0" y="0" w="8" h="100"/>)",
        R"(<softvumeter title="M" param="3" horizontal="1" release-time="0" peak-hold-time="400" peak-cursor-size="2"
             glow="-100000000000" x="0" y="0" w="100" h="8"/>)",
    };
    for (const std::string& xml : cases)
    {
        SCOPED_TRACE(xml);
        const ViewBuildResult built = Build(xml);
        ASSERT_FALSE(built.Failed()) << built.mError;
        auto& meter = *mBuilder->FindComponent("M");
        meter.setVisible(true);
        // The inputs go from full to above range, to silence and then NaN. NaN comes last, so the
        // finite checks after the loop see what it left behind.
        for (const float value : { 1.0f, 2.0f, 0.0f, std::nanf("") })
        {
            Set(3, value);
            if (auto* timer = dynamic_cast<juce::Timer*>(&meter))
                timer->timerCallback();
            // A component without area has nothing to render into, so it is ticked but not
            // painted.
            if (meter.getWidth() > 0 && meter.getHeight() > 0)
                (void) meter.createComponentSnapshot(meter.getLocalBounds());
        }
        if (auto* plain = dynamic_cast<VuMeter*>(&meter))
        {
            EXPECT_TRUE(std::isfinite(plain->mLevel));
            EXPECT_TRUE(std::isfinite(plain->mFallStep));
        }
    }
}

} // namespace
