/*
 * Checks the sample marker view at two levels. The static zero-crossing search is run on
 * hand-built sample data, with positions and results given as fractions of the sample length. The
 * view is then built from XML over a test model and dragged with synthetic mouse events, and the
 * result is read from both the model's parameter and the marker itself. MarkerView must have its
 * parameters and sample memory in place before Built parses the XML. The last test checks the
 * error texts for unusable attributes.
 */
#include "tests/tincto_shared/gui/TinctoViewSupport.h"

#include "tincto_shared/gui/ZeqSampleMarker.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using TinctoShared::ZeqSampleMarker;
using SampleData = MultiSampleMemory::SampleData;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

SampleData Mono(std::vector<float> samples)
{
    SampleData sample;
    sample.mChannels = 1;
    // The frame count has to be taken before the next line moves the vector away, since a
    // moved-from vector no longer has a dependable size.
    sample.mFrames = samples.size();
    sample.mLeft = std::move(samples);
    return sample;
}

// The frame count comes from the left channel through Mono, so both vectors should be given the
// same length.
SampleData Stereo(std::vector<float> left, std::vector<float> right)
{
    SampleData sample = Mono(std::move(left));
    sample.mChannels = 2;
    sample.mRight = std::move(right);
    return sample;
}

TEST(ZeqSampleMarkerSnapTest, FindsTheNearestZeroCrossing)
{
    struct Row
    {
        const char* what;
        SampleData sample;
        float position;
        float expected;
    };
    // Positions are fractions of the frame count. With 8 frames, 0.5 starts the search at frame 4,
    // and a sign change from 1 to -1 between frames 5 and 6 lies at 5.5, giving 5.5 / 8. Unequal
    // values shift the zero: 3 to -1 after frame 2 crosses three quarters of the way, at 2.75.
    // Where no usable crossing exists the expected value is the input position, clamped to the
    // valid range.
    const Row rows[] = {
        {"a sample starting at 0 snaps a drag near the start to frame 0", Mono({0, 0.5f, 0.5f, 0.5f}), 0.1f, 0.0f},
        {"a constant sample has no crossing: the position stays", Mono({0.5f, 0.5f, 0.5f, 0.5f}), 0.3f, 0.3f},
        {"forwards to the crossing between 5 and 6", Mono({1, 1, 1, 1, 1, 1, -1, -1}), 0.5f, 5.5f / 8.0f},
        {"backwards when that is nearer", Mono({-1, 1, 1, 1, 1, 1, 1, 1}), 0.25f, 0.5f / 8.0f},
        {"at equal distance forwards wins", Mono({1, -1, 1}), 0.5f, 1.5f / 3.0f},
        {"interpolated between the two frames", Mono({1, 1, 3, -1}), 0.5f, 2.75f / 4.0f},
        {"the very end searches from the last frame", Mono({1, 1, 1, -1}), 1.0f, 2.5f / 4.0f},
        {"below 0 is clamped first", Mono({1, 1, 1, 1}), -0.5f, 0.0f},
        {"a one-frame sample has no pair", Mono({0.3f}), 0.7f, 0.7f},
        {"a frame that is not a number is no crossing", Mono({1, kNaN, 1, 1, -1}), 0.2f, 3.5f / 5.0f},
        {"nor is an infinite one", Mono({kInf, -1, 1, 1}), 0.0f, 1.5f / 4.0f},
        {"nor does it cross with the other channel", Stereo({1, -1, -1, -1}, {kNaN, 1, -1, -1}), 0.0f, 0.0f},
        {"stereo channels crossing together take the left's zero", Stereo({1, 1, -1, -1}, {1, 3, -1, -1}), 0.0f,
         1.5f / 4.0f},
        {"stereo crossing at different frames: no snap", Stereo({1, -1, -1, -1, -1, -1}, {1, 1, 1, 1, -1, -1}), 0.0f,
         0.0f},
        {"one channel crossing where the other is all but silent", Stereo({1, -1, -1, -1}, {0.0005f, 0.0005f, 1, 1}),
         0.9f, 0.5f / 4.0f},
        {"one channel crossing where the other is not quite silent", Stereo({1, -1, -1, -1}, {0.002f, 0.002f, 1, 1}),
         0.9f, 0.9f},
        {"frames beyond the data are not read", [] {
             // Three values are stored but 1000 frames are claimed. The expected 1.5 / 3 shows
             // that the position is scaled by the stored length, as 1.5 / 1000 would be the result
             // with the claimed one.
             SampleData sample = Mono({1, 1, -1});
             sample.mFrames = 1000;
             return sample;
         }(), 0.0f, 1.5f / 3.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        EXPECT_NEAR(ZeqSampleMarker::FindZeroCrossing(row.sample, row.position), row.expected, 1e-6f);
    }
}

// Has to equal the w attribute in the XML of Built, because the drag test turns fractions into
// pixels with it.
constexpr int kWidth = 200;
// The order of these elements matters: the snap parameter comes third, which is why the drag test
// expects snap index 2, counted from 0.
const std::string kParams = R"(<multiple_params param="1" title="Sample Start"/>)"
                            R"(<multiple_params param="2" title="Sample End"/><multiple_params param="3" title="ZC Snap"/>)";

class MarkerView : public TinctoView
{
public:
    MarkerView()
    {
        mModel.mParameters[1] = {};
        mModel.mParameters[1].mName = "Start";
        mModel.mParameters[1].mValue = 0.2f;
        mModel.mParameters[2].mName = "End";
        mModel.mParameters[2].mValue = 0.8f;
        mModel.mParameters[3].mName = "Snap";
        auto memory = std::make_unique<MultiSampleMemory>(0, 2);
        // One crossing, between frames 70 and 71 of 100.
        std::vector<float> samples(100, 1.0f);
        // The values go from 1 to -1, so the zero is half way, at frame 70.5, which is position
        // 0.705.
        std::fill(samples.begin() + 71, samples.end(), -1.0f);
        memory->SetSampleData(0, Mono(samples));
        // Ownership of the memory passes to the builder here, before any Build call, so that
        // memory-index 0 can be resolved when the XML is read.
        mBuilder.AddMultiSampleMemory(std::move(memory));
    }

    ZeqSampleMarker& Built(const std::string& slot)
    {
        const ViewBuildResult built
            = Build(R"(<zeq-samplemarker title="M" memory-index="0" listen-slot=")" + slot
                        + R"(" x="0" y="0" w="200" h="100">)" + kParams + "</zeq-samplemarker>",
                    "");
        // EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand
        // in a function that returns a reference.
        EXPECT_FALSE(built.Failed()) << built.mError;
        return Find<ZeqSampleMarker>("M");
    }
};

TEST(ZeqSampleMarkerDragTest, ADraggedMarkerLandsOnTheCrossingWhileSnapIsOn)
{
    struct Row
    {
        const char* what;
        const char* slot;
        float snap;
        float expected;
    };
    // Every row drags to 0.6. Just the row with snap on and the filled slot 0 ends at 0.705; the
    // others stay at 0.6 because snap is off or the slot expression gives no single sample to
    // search.
    const Row rows[] = {
        {"snap off", "0", 0.0f, 0.6f},
        {"snap on", "0", 1.0f, 0.705f},
        {"snap at the middle is still off", "0", 0.5f, 0.6f},
        {"snap on over an empty slot", "1", 1.0f, 0.6f},
        {"snap on over a slot the memory does not have", "5", 1.0f, 0.6f},
        {"snap on over every slot", "all", 1.0f, 0.6f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // A new view per row puts the start marker back at 0.2, where the fixed press position
        // expects its handle.
        MarkerView view;
        ZeqSampleMarker& marker = view.Built(row.slot);
        EXPECT_EQ(marker.GetSnapIndex(), 2);
        view.mModel.HostChange(3, row.snap);
        EXPECT_EQ(marker.IsSnapping(), row.snap > 0.5f);
        EXPECT_NEAR(marker.GetPosition(SampleMarker::kSampleEnd), 0.8f, 1e-6f) << "the snap is no marker";
        // The start marker's handle sits at x 41 on 200 pixels; drag it to 0.6.
        marker.mouseMove(MouseAt(marker, 41.0f, 5.0f));
        marker.mouseDown(MouseAt(marker, 41.0f, 5.0f));
        marker.mouseDrag(MouseAt(marker, 0.6f * kWidth, 5.0f));
        marker.mouseUp(MouseAt(marker, 0.6f * kWidth, 5.0f));
        EXPECT_NEAR(view.mModel.mParameters[1].mValue, row.expected, 1e-5f);
        EXPECT_NEAR(marker.GetPosition(SampleMarker::kSampleStart), row.expected, 1e-5f);
    }
}

TEST(ZeqSampleMarkerBuildTest, NeedsItsSlotAndMemoryAttributes)
{
    struct Row
    {
        const char* what;
        const char* attributes;
        const char* error;
    };
    // Each attribute string replaces the whole memory and slot part of the tag, so a row must
    // supply whatever it does not mean to leave out.
    const Row rows[] = {
        {"no listen-slot", R"(memory-index="0")", "Attribute (listen-slot) required not defined"},
        {"no memory-index", R"(listen-slot="0")", "Attribute (memory-index) required not defined"},
        {"a bad slot expression", R"(memory-index="0" listen-slot="1 +")", "Unexpected end in expression"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        MarkerView view;
        const ViewBuildResult built = view.Build(std::string(R"(<zeq-samplemarker title="M" )") + row.attributes
                                                     + R"( x="0" y="0" w="200" h="100">)" + kParams
                                                     + "</zeq-samplemarker>",
                                                 "");
        // The error text is worth comparing after a failed build alone, so a build that succeeds
        // ends the test here.
        ASSERT_TRUE(built.Failed());
        EXPECT_NE(built.mError.find(row.error), std::string::npos) << built.mError;
    }
}

} // namespace
