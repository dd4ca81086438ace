/*
 * Image meters are built here from a one-element XML view over generated pictures, then judged by
 * their state and by single pixels of a snapshot. A test moves parameter 3 through the model and
 * calls the timer callback or the view update itself, so no message loop has to run. The fixture
 * writes its pictures before a view is built, because a missing one fails the build. Two tags
 * share the fixture: the image meter is set up to follow the level at once, while the
 * self-contained meter keeps its default timing and is ticked several times before it is probed.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderImageFolder.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/meters/VuMeter.h"
#include "jucecorvelllib/src/widgets/meters/ImageVuMeter.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

/** Image meters over parameter 3 in a resources folder holding a four-frame strip
    "images/level.qstr" (8 x 100 frames in StripColour(1..4)), a blue "images/bar.png" and a
    red "images/peak.png". */
class ImageVuMeterTest : public testing::Test
{
protected:
    ImageVuMeterTest()
    {
        mRoot.setSize(200, 200);
        mModel.mParameters[3].mName = "Level";
        mImages.WriteStrip("images/level.qstr", 4, 8, 100);
        mImages.WriteImage("images/bar.png", SliderImageFolder::Solid(kBar, 8, 100));
        mImages.WriteImage("images/peak.png", SliderImageFolder::Solid(kPeak, 8, 100));
    }

    /** Builds meter "M" over parameter 3, 8 x 100; `tag` "imagevumeter" follows the level at once. */
    ViewBuildResult Build(const std::string& attributes, const std::string& tag = "imagevumeter")
    {
        // A test may build repeatedly: the previous builder and the root's children go first, so
        // the lookup of "M" meets the newest meter alone.
        mBuilder.reset();
        mRoot.removeAllChildren();
        mBuilder = std::make_unique<ModelBuilder<BasicUIBuilder>>(&mRoot, mModel);
        const auto path = mImages.mRoot / "view.xml";
        // These attributes make the level equal the parameter value with no fall time, so one tick
        // is enough. The "vumeter" tag gets none of them, which is why its tests run 12 or 20
        // ticks.
        const std::string timing = tag == "imagevumeter" ? R"(vu-mapping="param" release-time="0" )" : "";
        WriteFile(path, R"(<rootnode><components x="0" y="0" w="200" h="200"><)" + tag + R"( title="M" param="3" )"
                            + timing + R"(x="0" y="0" w="8" h="100" )" + attributes + "/></components></rootnode>");
        return TryBuildUI(*mBuilder, path.string());
    }

    // Throws on a failed build because the ASSERT macros need a function returning void;
    // GoogleTest reports the exception as a failure of the test. The next Build replaces the
    // builder, so fetch the meter again after it.
    ImageVuMeter& BuildOne(const std::string& attributes)
    {
        const ViewBuildResult built = Build(attributes);
        if (built.Failed())
            throw std::runtime_error(built.mError);
        return FindBuilt<ImageVuMeter>(*mBuilder, "M");
    }

    /** The host moves the level, then the meter ticks once. */
    void Tick(ImageVuMeter& meter, float level)
    {
        mModel.HostChange(3, level);
        meter.timerCallback();
    }

    static juce::Colour Probe(juce::Component& meter, int x, int y)
    {
        // The snapshot holds the meter without its parent, so x and y are the meter's own
        // coordinates and an unpainted pixel stays transparent.
        return meter.createComponentSnapshot(meter.getLocalBounds()).getPixelAt(x, y);
    }

    // Both colours are initialised before the constructor body runs, which already paints the bar
    // and peak pictures with them.
    const juce::Colour kBar { 0xff0000ffu };
    const juce::Colour kPeak { 0xffff0000u };

    // Declaration order matters: JUCE starts before the components are made and shuts down after
    // them. The builder, which refers to the root and the model, is destroyed first.
    juce::ScopedJuceInitialiser_GUI mJuce;
    SliderImageFolder mImages;
    FeatureParameterModel mModel;
    ViewComp mRoot { "View" };
    std::unique_ptr<ModelBuilder<BasicUIBuilder>> mBuilder;
};

TEST_F(ImageVuMeterTest, TheStripShowsTheFrameOfEachLevel)
{
    ImageVuMeter& meter = BuildOne(R"(fg-image="images/level.qstr" image-nb="4" peak-image="images/peak.png" peak-hold-time="0")");
    struct Case
    {
        float mLevel;
        int mFrame;
    };
    // With four frames the cases fit floor(level * 4) + 1, capped at 4: 0.3 gives 1.2 and so frame
    // 2, and 1.0 would give 5 but stays at 4. The closing 0.1 after 1.0 checks that the frame
    // drops within a single tick.
    const std::vector<Case> cases { { 0.0f, 1 }, { 0.3f, 2 }, { 0.6f, 3 }, { 0.99f, 4 }, { 1.0f, 4 }, { 0.1f, 1 } };
    for (const Case& c : cases)
    {
        Tick(meter, c.mLevel);
        EXPECT_EQ(meter.mFrame, c.mFrame) << c.mLevel;
        // A strip frame covers the whole meter: its colour shows at the top as at the bottom.
        EXPECT_EQ(Probe(meter, 4, 2), SliderImageFolder::StripColour(c.mFrame)) << c.mLevel;
        EXPECT_EQ(Probe(meter, 4, 97), SliderImageFolder::StripColour(c.mFrame)) << c.mLevel;
    }
}

TEST_F(ImageVuMeterTest, TheHeldPeakFillsItsSegmentSlotAboveTheLevel)
{
    ImageVuMeter& meter = BuildOne(R"(fg-image="images/level.qstr" image-nb="4" peak-image="images/peak.png" peak-hold-time="400")");
    ASSERT_TRUE(meter.mShowPeak) << "a hold time alone shows the peak";
    Tick(meter, 1.0f);
    // Four frames leave three peak segments, numbered 0 to 2 from the bottom, so 2 is the topmost.
    EXPECT_EQ(meter.mPeakIndex, 2);
    EXPECT_TRUE(meter.GetPeakBounds().isEmpty()) << "the level's own frame covers the peak";
    Tick(meter, 0.0f);
    EXPECT_EQ(meter.mFrame, 1);
    // The top one of three slots in 100 px is 33.3 px high and takes up 34 whole pixels. The probe
    // at y 10 lies inside it, the one at y 80 well below.
    EXPECT_EQ(meter.GetPeakBounds(), juce::Rectangle<int>(0, 0, 8, 34));
    EXPECT_EQ(Probe(meter, 4, 10), kPeak);
    EXPECT_EQ(Probe(meter, 4, 80), SliderImageFolder::StripColour(1));

    // After the hold the peak falls frame by frame to the level and leaves the top slot.
    for (int tick = 0; tick < 40; ++tick)
        Tick(meter, 0.0f);
    // An index of -1 stands for no peak segment. The loop above does not sleep, so the hold has to
    // run out by the number of ticks, not by the clock.
    EXPECT_EQ(meter.mPeakIndex, -1);
    EXPECT_TRUE(meter.GetPeakBounds().isEmpty());
    EXPECT_EQ(Probe(meter, 4, 10), SliderImageFolder::StripColour(1));
}

TEST_F(ImageVuMeterTest, APeakStripIsCutIntoOverlappingSegmentsDrawnWhereThePeakIs)
{
    mImages.WriteStrip("images/peaks.qstr", 4, 8, 100);
    ImageVuMeter& meter = BuildOne(
        R"(fg-image="images/level.qstr" image-nb="4" peak-image="images/peaks.qstr" peak-image-overlap="10" peak-hold-time="400")");
    // Three pictures of 100 px overlapping by 10 share 280 px, the top segment first.
    const std::vector<VuMeterPeakSegment>& segments = meter.mPeakImages.mSegments;
    // One segment fewer than there are frames: the strip has four pictures but only three are cut
    // into segments.
    ASSERT_EQ(segments.size(), 3u);
    // The total is 3 * 100 - 2 * 10 = 280, and each segment starts 100 - 10 = 90 px from its
    // neighbour. Offsets count from the top edge, so segment 0 lies lowest, at 180, and segment 2
    // begins at 0.
    const std::vector<std::pair<float, float>> places { { 180.0f, 100.0f }, { 90.0f, 100.0f }, { 0.0f, 100.0f } };
    for (std::size_t j = 0; j < places.size(); ++j)
    {
        EXPECT_FLOAT_EQ(segments[j].mOffset, places[j].first / 280.0f) << "segment " << j;
        EXPECT_FLOAT_EQ(segments[j].mSize, places[j].second / 280.0f) << "segment " << j;
    }

    Tick(meter, 1.0f);
    Tick(meter, 0.0f);
    ASSERT_EQ(meter.mPeakIndex, 2);
    // Segment 2 is the strip's third picture, over the top 36 px.
    EXPECT_EQ(Probe(meter, 4, 2), SliderImageFolder::StripColour(3));
    // Segment 2 ends at 100 / 280 of the height, about 35.7 px, so y 34 is still inside. At y 60,
    // where segment 1 would lie, the level's own frame has to show.
    EXPECT_EQ(Probe(meter, 4, 34), SliderImageFolder::StripColour(3));
    EXPECT_EQ(Probe(meter, 4, 60), SliderImageFolder::StripColour(1));
}

TEST_F(ImageVuMeterTest, AnOverlapAsLongAsTheSegmentsLeavesThemEmptyAndFinite)
{
    mImages.WriteStrip("images/peaks.qstr", 4, 8, 100);
    ImageVuMeter& meter = BuildOne(
        R"(fg-image="images/level.qstr" image-nb="4" peak-image="images/peaks.qstr" peak-image-overlap="150" peak-hold-time="400")");
    // Here the shared length is 3 * 100 - 2 * 150 = 0, and dividing by it would give NaN or
    // infinity. NaN equals nothing, so comparing with 0 catches that too.
    for (const VuMeterPeakSegment& segment : meter.mPeakImages.mSegments)
    {
        EXPECT_EQ(segment.mOffset, 0.0f);
        EXPECT_EQ(segment.mSize, 0.0f);
    }
    Tick(meter, 1.0f);
    Tick(meter, 0.0f);
    EXPECT_EQ(Probe(meter, 4, 2), SliderImageFolder::StripColour(1)) << "an empty segment draws nothing";
}

TEST_F(ImageVuMeterTest, TheSelfContainedMeterTakesItsPeakFromTheLastPictureOfItsStrip)
{
    const ViewBuildResult built = Build(R"(fg-image="images/level.qstr" image-nb="4" show-peak="1" bg-color="ff00ff00")", "vumeter");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& meter = FindBuilt<VuMeter>(*mBuilder, "M");
    // This meter cuts no segments: its peak picture is frame 4 of the strip that also shows the
    // level.
    EXPECT_EQ(meter.mPeakImages.mStripFrame, 4);
    EXPECT_TRUE(meter.mPeakImages.mSegments.empty());
    mModel.HostChange(3, 1.0f);
    meter.UpdateViewFromModel(3);
    mModel.HostChange(3, 0.0f);
    // The level needs some updates to sink below the peak, while too many would let the peak come
    // down as well. Twelve leave a gap between the two.
    for (int tick = 0; tick < 12; ++tick)
        meter.UpdateViewFromModel(3);
    // The tag's default timing decides where the peak stands by now, so the slot is worked out
    // from the meter's current state instead of fixed numbers.
    const juce::Rectangle<int> slot = VuMeterPeakBounds(8, 100, 4, meter.mFrame, meter.mPeakIndex, meter.mPeakLevel,
                                                        meter.mLevel, meter.mPeakCursorFraction, true, true);
    // An empty slot has no meaningful centre to probe, hence the ASSERT before the pixel check.
    ASSERT_FALSE(slot.isEmpty()) << "peak " << meter.mPeakLevel << " level " << meter.mLevel;
    EXPECT_EQ(Probe(meter, 4, slot.getCentreY()), SliderImageFolder::StripColour(4));
}

TEST_F(ImageVuMeterTest, ASingleImageIsRevealedUpToTheLevel)
{
    ImageVuMeter& meter = BuildOne(R"(fg-image="images/bar.png" peak-hold-time="0")");
    EXPECT_EQ(meter.mImageCount, 0);
    struct Case
    {
        float mLevel;
        int mY;
        bool mShown;
    };
    // The picture is uncovered from the bottom: level 0.5 shows rows 50 to 99, so y 75 is blue and
    // y 25 is not. At 0.9 just the top 10 rows stay hidden, which leaves y 15 visible.
    const std::vector<Case> cases { { 0.5f, 75, true }, { 0.5f, 25, false }, { 0.9f, 15, true }, { 0.0f, 98, false } };
    for (const Case& c : cases)
    {
        Tick(meter, c.mLevel);
        EXPECT_EQ(Probe(meter, 4, c.mY) == kBar, c.mShown) << c.mLevel << " at y " << c.mY;
    }
}

TEST_F(ImageVuMeterTest, InvertedSingleImageGrowsFromTheTop)
{
    ImageVuMeter& meter = BuildOne(R"(fg-image="images/bar.png" invert="1" peak-hold-time="0")");
    Tick(meter, 0.3f);
    // Level 0.3 uncovers the top 30 of 100 rows, so y 10 is inside and y 60 outside.
    EXPECT_EQ(Probe(meter, 4, 10), kBar);
    EXPECT_NE(Probe(meter, 4, 60), kBar);
}

TEST_F(ImageVuMeterTest, MissingImagesFailTheBuildWithTheirTexts)
{
    struct Case
    {
        const char* mAttributes;
        const char* mText;
    };
    // Both tags report under the word "vumeter", so one table serves them both.
    const std::vector<Case> cases {
        { R"(fg-image="images/missing.png")", "Can't find image images/missing.png for vumeter M" },
        { R"(fg-image="images/missing.qstr" image-nb="4")", "Can't find image strip images/missing.qstr for vumeter M" },
        // Without a peak image a strip's peak is looked for beside it, numbered with the frame count.
        { R"(fg-image="images/level.qstr" image-nb="4")", "Can't find image images/level4.qstr for vumeter M" },
        { R"(fg-image="images/bar.png" peak-image="images/nopeak.png")", "Can't find image images/nopeak.png for vumeter M" },
    };
    for (const char* tag : { "imagevumeter", "vumeter" })
        for (const Case& c : cases)
        {
            // The self-contained meter takes a ".qstr" strip's peak from the strip's last frame.
            if (std::string(tag) == "vumeter" && std::string(c.mText).find("level4") != std::string::npos)
                continue;
            const ViewBuildResult built = Build(c.mAttributes, tag);
            ASSERT_TRUE(built.Failed()) << tag << " " << c.mAttributes;
            EXPECT_NE(built.mError.find(c.mText), std::string::npos) << built.mError;
        }
    // The case skipped in the loop is checked the other way round: for this tag the same
    // attributes have to build.
    EXPECT_FALSE(Build(R"(fg-image="images/level.qstr" image-nb="4")", "vumeter").Failed());
}

TEST_F(ImageVuMeterTest, AFrameCountFarPastThePeakStripFailsAtItsFirstMissingPicture)
{
    // The count is the XML's: the segments are only made for pictures the strip has.
    mImages.WriteStrip("images/peaks.qstr", 4, 8, 100);
    for (const char* tag : { "imagevumeter", "vumeter" })
    {
        // The count is the largest 32-bit int. Storage or a loop sized by it before the pictures
        // are looked up would exhaust memory or time instead of ending in this error.
        const ViewBuildResult built =
            Build(R"(fg-image="images/level.qstr" image-nb="2147483647" peak-image="images/peaks.qstr")", tag);
        ASSERT_TRUE(built.Failed()) << tag;
        EXPECT_NE(built.mError.find("Can't find image images/peaks.qstr for vumeter M"), std::string::npos)
            << tag << ": " << built.mError;
    }
}

TEST_F(ImageVuMeterTest, TheSelfContainedMeterShowsItsStripFrameAndItsImage)
{
    struct Case
    {
        const char* mAttributes;
        float mLevel;
        int mY;
        juce::Colour mColour;
    };
    // The green background of the last case sets an uncovered meter apart from one filled by the
    // blue picture.
    const std::vector<Case> cases {
        { R"(fg-image="images/level.qstr" image-nb="4" use-param-mapping="1")", 1.0f, 2, SliderImageFolder::StripColour(4) },
        { R"(fg-image="images/level.qstr" image-nb="4" use-param-mapping="1")", 0.0f, 97, SliderImageFolder::StripColour(1) },
        { R"(fg-image="images/bar.png" use-param-mapping="1" bg-color="ff00ff00")", 1.0f, 50, kBar },
    };
    for (const Case& c : cases)
    {
        const ViewBuildResult built = Build(c.mAttributes, "vumeter");
        ASSERT_FALSE(built.Failed()) << built.mError;
        auto& meter = FindBuilt<VuMeter>(*mBuilder, "M");
        // The model outlives the rebuilds and still holds the previous case's level, so the level
        // is set after each build and then given 20 ticks to settle.
        mModel.HostChange(3, c.mLevel);
        for (int tick = 0; tick < 20; ++tick)
            meter.timerCallback();
        EXPECT_EQ(Probe(meter, 4, c.mY), c.mColour) << c.mAttributes << " at " << c.mLevel;
    }
}

TEST_F(ImageVuMeterTest, WithoutImagesNothingIsDrawnAndNothingThrows)
{
    ImageVuMeter& meter = BuildOne(R"(peak-hold-time="400" image-nb="-2")");
    Tick(meter, 0.7f);
    // NaN makes every ordered comparison false, so it can slip past a simple range check on its
    // way to a frame number. The negative frame count above must do no harm either.
    Tick(meter, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Probe(meter, 4, 50).getAlpha(), 0);
}

} // namespace
