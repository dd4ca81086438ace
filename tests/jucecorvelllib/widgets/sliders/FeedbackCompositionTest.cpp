/*
 * Checks sliders that combine a feedback display, magnetic zones, hiding at the default value and
 * a colour that varies with the value. Most tests walk a table of rows: a row's attributes become
 * an XML string, the bench builds the slider, and HostChange plays the part of the host. The
 * results are then read from the feedback's statistics and history, from the slider's colours and
 * alpha, or from pixels of a snapshot. Rows of one test share a single model, so whatever a row
 * depends on is set again before its slider is created. Feedback tests that count samples first
 * clear the history, because creating a slider may already have added some.
 */
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderImageFolder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"

#include "jucecorvelllib/src/widgets/sliders/features/WithFeedback.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithHideOnDefaultValue.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithVaryingColor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using namespace KeystrandTest;

// Maps the full range onto itself, so magnetic types can be held to the same expected numbers as
// the plain ones.
constexpr const char* kOneZone = R"(<zone from="0" to="1" val-from="0" val-to="1"/>)";

/** A probe of a feedback drawing: R the opaque red feedback colour, F a faint red over the
    view, N the view's own `plain` colour alone. */
void ExpectProbe(juce::Colour pixel, char kind, juce::Colour plain, const std::string& label)
{
    const bool red = pixel == juce::Colour(0xFFFF0000);
    // Faint is judged by red standing more than 40 above green, not by an exact colour, so the
    // strength of the blending may vary. A grey such as 0xFF303030 has equal channels and never
    // qualifies.
    const bool faint = !red && pixel.getRed() > pixel.getGreen() + 40;
    EXPECT_EQ(red, kind == 'R') << label << ": " << pixel.toString();
    EXPECT_EQ(faint, kind == 'F') << label << ": " << pixel.toString();
    if (kind == 'N')
    {
        EXPECT_EQ(pixel, plain) << label;
    }
}

/** Main parameter 1 (default 0.2), feedback 2, assigned 3. */
class FeedbackCompositionTest : public testing::Test
{
protected:
    std::unique_ptr<ISlider> CreateFeedback(const std::string& attributes, const std::string& type = "feedback",
                                            const std::string& view = "softbar", bool assigned = false)
    {
        std::string xml = "<" + view + R"( type=")" + type + R"(" param="1" )" + attributes + ">";
        xml += R"(<multiple_params param="2" title="feedback"/>)";
        if (assigned)
            xml += R"(<multiple_params param="3" title="assigned"/>)";
        // A rfind that may only match at position 0 is a starts-with test. It catches each
        // magnetic type used here, and those get the zone as a child element.
        if (type.rfind("magnetic", 0) == 0)
            xml += kOneZone;
        return mBench.Create(xml + "</" + view + ">");
    }
    // The cast is to a reference, so a slider without feedback throws std::bad_cast and fails the
    // test instead of yielding a null pointer.
    static JCL::WithFeedback& Feedback(ISlider& slider) { return dynamic_cast<JCL::WithFeedback&>(slider); }
    /** Hides and shows the feedback, which forgets what the creation's refresh brought. */
    static void ForgetHistory(ISlider& slider)
    {
        // The order matters: 0 drops the samples and 1 leaves the feedback shown, ready to record
        // the next host change.
        const auto showHide = GetSlotOf<void(int)>(slider, "ShowHideFeedback");
        showHide(0);
        showHide(1);
    }

    /** Parameter 2 becomes a data parameter of `count` floats 0, 1/16, 2/16, ... */
    void SetFloatBlock(std::size_t count)
    {
        std::vector<float> floats(count);
        // Sixteenths are exact in a float and tell the position of a sample: 4/16 can only have
        // come from index 4, byte offset 16.
        for (std::size_t i = 0; i < count; ++i)
            floats[i] = static_cast<float>(i) / 16.0f;
        std::vector<std::uint8_t> bytes(count * sizeof(float));
        std::memcpy(bytes.data(), floats.data(), bytes.size());
        mBench.mModel.mExtras[2].mData = bytes;
    }

    FeatureBench mBench;
};

// Feeds 0.2, 0.8 and 0.5 and compares the extremes, the mean and the two alphas with worked
// values.
TEST_F(FeedbackCompositionTest, HistoryStatisticsOfAPlainParameter)
{
    struct Row
    {
        const char* attributes;
        const char* type;
        JCL::FeedbackStats stats;
    };
    // An alpha falls with the age of its sample, by one part of the history size per step. In a
    // history of 4, 0.2 is two steps old and gets 1 - 2/4 = 0.5, and 0.8 is one step old and gets
    // 0.75. A window of 2 averages only the newest two, (0.8 + 0.5) / 2 = 0.65, and leaves the
    // extremes alone. Reversing mirrors the values after the extremes are found, so min becomes
    // 0.8 and max 0.2.
    const Row rows[] = {
        {R"(feedback-history-size="4")", "feedback", {0.2f, 0.8f, 0.5f, 0.5f, 0.75f}},
        {R"(feedback-history-size="4" feedback-smooth-window="2")", "feedback", {0.2f, 0.8f, 0.65f, 0.5f, 0.75f}},
        // A window larger than the samples averages them all.
        {R"(feedback-history-size="4" feedback-smooth-window="5")", "feedback", {0.2f, 0.8f, 0.5f, 0.5f, 0.75f}},
        {R"(feedback-history-size="4" feedback-reverse="1")", "feedback", {0.8f, 0.2f, 0.5f, 0.5f, 0.75f}},
        {R"(feedback-history-size="4")", "magneticfeedback", {0.2f, 0.8f, 0.5f, 0.5f, 0.75f}},
        {R"(feedback-history-size="4")", "magnetichiddenandvaryingfeedback", {0.2f, 0.8f, 0.5f, 0.5f, 0.75f}},
        // The oldest sample goes: 0.8, 0.5 remain in a history of 2.
        {R"(feedback-history-size="2")", "feedback", {0.5f, 0.8f, 0.65f, 1.0f, 0.5f}},
    };
    for (const Row& row : rows)
    {
        const auto slider = CreateFeedback(row.attributes, row.type);
        ForgetHistory(*slider);
        const JCL::WithFeedback& feedback = Feedback(*slider);
        // -1 lies outside the 0 to 1 range and marks statistics without a sample.
        EXPECT_EQ(feedback.GetStats().value, -1.0f) << "no sample yet: " << row.attributes;
        for (const float value : {0.2f, 0.8f, 0.5f})
            mBench.mModel.HostChange(2, value);
        const JCL::FeedbackStats& stats = feedback.GetStats();
        const std::string label = std::string(row.type) + " " + row.attributes;
        EXPECT_NEAR(stats.min, row.stats.min, 1e-6f) << label;
        EXPECT_NEAR(stats.max, row.stats.max, 1e-6f) << label;
        EXPECT_NEAR(stats.value, row.stats.value, 1e-6f) << label;
        EXPECT_NEAR(stats.alphaAtMin, row.stats.alphaAtMin, 1e-6f) << label;
        EXPECT_NEAR(stats.alphaAtMax, row.stats.alphaAtMax, 1e-6f) << label;
    }
}

TEST_F(FeedbackCompositionTest, WithoutHistoryTheValueIsKeptAsTheMean)
{
    const auto plain = CreateFeedback("");
    mBench.mModel.HostChange(2, 0.3f);
    EXPECT_FLOAT_EQ(Feedback(*plain).GetStats().value, 0.3f);
    // The two reversals cancel out: 0.3 becomes 0.7 and then 0.3 again. The value is still offered
    // through the statistics although no history is kept.
    const auto mirrored = CreateFeedback(R"(reverse="1" feedback-reverse="1")");
    mBench.mModel.HostChange(2, 0.3f);
    EXPECT_FLOAT_EQ(Feedback(*mirrored).GetStats().value, 0.3f) << "mirrored twice";
    EXPECT_TRUE(Feedback(*mirrored).GetHistory().empty());
}

TEST_F(FeedbackCompositionTest, DataBlocksAreReadAsSamples)
{
    struct Row
    {
        const char* attributes;
        std::size_t samples;
        std::int64_t historySize;
        float first;
    };
    // Without a history attribute, the history size is the number of bytes after the offset, not
    // the number of samples: 64 - 16 = 48, even where a data size of 8 yields just two floats.
    // Sixteen floats in a history of 5 leave indices 11 to 15, so the first is 11/16. Read as
    // bytes from offset 60, the block gives the four bytes of the last float, 15/16, whose lowest
    // byte is 0 on a little-endian machine.
    const Row rows[] = {
        // 64 bytes from offset 16: 48 bytes, 12 floats, a history of 48.
        {R"(feedback-data-offset="16")", 12, 48, 4.0f / 16.0f},
        {R"(feedback-data-offset="16" feedback-data-size="8")", 2, 48, 4.0f / 16.0f},
        {R"(feedback-data-size="8" feedback-history-size="3")", 2, 3, 0.0f},
        // A block longer than the history keeps its newest samples.
        {R"(feedback-history-size="5")", 5, 5, 11.0f / 16.0f},
        {R"(feedback-data-type="byte" feedback-data-offset="60")", 4, 4, 0.0f},
    };
    for (const Row& row : rows)
    {
        SetFloatBlock(16);
        const auto slider = CreateFeedback(row.attributes);
        ForgetHistory(*slider);
        // The value sent does not matter here. The change only prompts the feedback to read the
        // block, as a first sample of 4/16 after sending 0 shows.
        mBench.mModel.HostChange(2, 0.0f);
        const JCL::WithFeedback& feedback = Feedback(*slider);
        EXPECT_EQ(feedback.mHistorySize, row.historySize) << row.attributes;
        // An assertion rather than an expectation, because front() on an empty history would be
        // undefined.
        ASSERT_EQ(feedback.GetHistory().size(), row.samples) << row.attributes;
        EXPECT_FLOAT_EQ(feedback.GetHistory().front(), row.first) << row.attributes;
    }
}

TEST_F(FeedbackCompositionTest, SamplesThatAreNoNumbersAreLeftOut)
{
    // The two bad samples sit between the good ones, so the test also shows that reading goes on
    // after them. Had NaN entered the sum, the mean would be NaN instead of (0.25 + 0.75) / 2 =
    // 0.5.
    const float floats[] = {0.25f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            0.75f};
    std::vector<std::uint8_t> bytes(sizeof(floats));
    std::memcpy(bytes.data(), floats, bytes.size());
    mBench.mModel.mExtras[2].mData = bytes;
    const auto slider = CreateFeedback(R"(feedback-history-size="8")");
    ForgetHistory(*slider);
    mBench.mModel.HostChange(2, 0.0f);
    const JCL::WithFeedback& feedback = Feedback(*slider);
    EXPECT_EQ(feedback.GetHistory(), (std::vector<float> {0.25f, 0.75f}));
    EXPECT_FLOAT_EQ(feedback.GetStats().value, 0.5f);
    EXPECT_FLOAT_EQ(feedback.GetStats().min, 0.25f);
    EXPECT_FLOAT_EQ(feedback.GetStats().max, 0.75f);
}

// The settings are checked while the slider is being created, so the exception is expected from
// CreateFeedback itself, before any host change.
TEST_F(FeedbackCompositionTest, BadSettingsAreRefusedWithTheirMessages)
{
    struct Row
    {
        const char* attributes;
        const char* type;
        std::size_t floats;
        const char* text;
    };
    // A data size of 6 fails for floats of 4 bytes but passes for single bytes. With a block of 64
    // bytes, 60 + 8 = 68 runs past the end, while 56 + 8 = 64 ends exactly on it and is accepted.
    // The last row breaks two rules at once and pins which is reported: the alpha range, not the
    // data size.
    const Row rows[] = {
        {R"(feedback-data-size="6")", "feedback", 0,
         "s: feedback-data-size must be a multiple of 4 for float data-type. Got 6 bytes."},
        {R"(feedback-data-size="6" feedback-data-type="byte")", "feedback", 0, ""},
        {R"(feedback-data-type="int")", "feedback", 0, "s: feedback-data-type unknown: int"},
        {R"(feedback-data-offset="60" feedback-data-size="8")", "feedback", 16,
         "s: bad data size. Param has size 64, feedback-data-offset is 60, feedback-data-size is 8(total: 68)."},
        {R"(feedback-data-offset="56" feedback-data-size="8")", "feedback", 16, ""},
        {R"(min-alpha="1.2")", "magnetichiddenandvaryingfeedback", 0, "(s) WithVaryingColor: Invalid min alpha"},
        {R"(min-alpha="0.5" max-alpha="0.4")", "magnetichiddenandvaryingfeedback", 0,
         "(s) WithVaryingColor: Invalid max alpha"},
        {R"(alpha-origin="-0.1")", "magnetichiddenandvaryingfeedback", 0,
         "(s) WithVaryingColor: Invalid alpha origin"},
        {R"(feedback-data-size="6" min-alpha="2")", "magnetichiddenandvaryingfeedback", 0,
         "(s) WithVaryingColor: Invalid min alpha"},
    };
    for (const Row& row : rows)
    {
        // Removes the block of the row before. A row with 0 floats is meant to run on a plain
        // parameter, where offset and size have no block to be measured against.
        mBench.mModel.mExtras[2].mData.reset();
        if (row.floats > 0)
            SetFloatBlock(row.floats);
        // A text that starts with its terminator marks settings that must build without an
        // exception. Otherwise the whole message has to match, including the slider's title s.
        if (*row.text == '\0')
            EXPECT_NO_THROW(CreateFeedback(row.attributes, row.type)) << row.attributes;
        else
            EXPECT_EQ(ThrownText([&] { CreateFeedback(row.attributes, row.type); }), row.text) << row.attributes;
    }
}

TEST_F(FeedbackCompositionTest, CountsFromTheXmlAreBounded)
{
    struct Row
    {
        const char* attributes;
        std::int64_t historySize, dataOffset, dataSize;
        bool logged;
    };
    // Values out of range are pulled to the nearest bound instead of being refused: -1 becomes 0,
    // and two billion becomes the class's own limit. The other settings of the same slider keep
    // what the XML gave them.
    const Row rows[] = {
        {R"(feedback-history-size="32")", 32, 0, 0, false},
        {R"(feedback-history-size="2000000000")", JCL::WithFeedback::kMaxHistorySize, 0, 0, true},
        {R"(feedback-history-size="-1")", 0, 0, 0, true},
        {R"(feedback-data-size="-4" feedback-history-size="8")", 8, 0, 0, true},
        {R"(feedback-data-size="2000000000" feedback-history-size="8")", 8, 0, JCL::WithFeedback::kMaxDataBytes,
         true},
        {R"(feedback-data-offset="-16" feedback-history-size="8")", 8, 0, 0, true},
    };
    for (const Row& row : rows)
    {
        // Opened before the slider is created, since the message is written during creation, and
        // anew for each row so that exactly one message can be expected.
        LogCapture log({"gui error"});
        const auto slider = CreateFeedback(row.attributes);
        const JCL::WithFeedback& feedback = Feedback(*slider);
        EXPECT_EQ(feedback.mHistorySize, row.historySize) << row.attributes;
        EXPECT_EQ(feedback.mDataOffset, row.dataOffset) << row.attributes;
        EXPECT_EQ(feedback.mDataSize, row.dataSize) << row.attributes;
        EXPECT_EQ(log.Count("is out of range") == 1, row.logged) << row.attributes << log.AllLines();
        // Samples keep coming without the history outgrowing its bound.
        for (int i = 0; i < 40; ++i)
            mBench.mModel.HostChange(2, 0.01f * static_cast<float>(i));
        EXPECT_LE(static_cast<std::int64_t>(feedback.GetHistory().size()), row.historySize) << row.attributes;
    }
}

TEST_F(FeedbackCompositionTest, TheAssignedParameterSwitchesTheFeedback)
{
    struct Row
    {
        const char* attributes;
        float assigned;
        std::vector<std::uint8_t> data;
        bool shown, visible;
    };
    // The feedback shows when the assigned value is above one half: 0.5 is not enough, 0.51 is.
    // Reversed, 0.4 counts as 0.6 and shows it. When the parameter is read as data, the first byte
    // decides and the value is ignored: {1, 0} shows the feedback at 0.0, {0, 1} hides it at 1.0,
    // and without a block it stays hidden even at 1.0.
    const Row rows[] = {
        {"", 0.5f, {}, false, true},
        {"", 0.51f, {}, true, true},
        {R"(reverse="1")", 0.4f, {}, true, true},
        {R"(hide-slider-if-not-assigned="1")", 0.0f, {}, false, false},
        {R"(hide-slider-if-not-assigned="1")", 1.0f, {}, true, true},
        {R"(use-assign-param-as-data="1")", 0.0f, {1, 0}, true, true},
        {R"(use-assign-param-as-data="1")", 1.0f, {0, 1}, false, true},
        {R"(use-assign-param-as-data="1")", 1.0f, {}, false, true},
    };
    for (const Row& row : rows)
    {
        mBench.mModel.mExtras[3].mData.reset();
        if (!row.data.empty())
            mBench.mModel.mExtras[3].mData = row.data;
        const std::string attributes = std::string(R"(feedback-history-size="4" )") + row.attributes;
        const auto slider = CreateFeedback(attributes, "feedback", "softbar", true);
        // JUCE components start out invisible, so this is set first to make the later check depend
        // on the assigned parameter alone.
        slider->setVisible(true);
        ForgetHistory(*slider);
        mBench.mModel.HostChange(2, 0.3f);
        // Proves that a sample was there before parameter 3 changes. Otherwise an empty history
        // afterwards would say nothing about hiding.
        ASSERT_FALSE(Feedback(*slider).GetHistory().empty()) << row.attributes;
        mBench.mModel.HostChange(3, row.assigned);
        const JCL::WithFeedback& feedback = Feedback(*slider);
        EXPECT_EQ(feedback.IsFeedbackShown(), row.shown) << row.attributes << " " << row.assigned;
        EXPECT_EQ(slider->isVisible(), row.visible) << row.attributes << " " << row.assigned;
        // Hiding forgets the history.
        EXPECT_EQ(feedback.GetHistory().empty(), !row.shown) << row.attributes;
        EXPECT_EQ(feedback.GetStats().value == -1.0f, !row.shown) << row.attributes;
    }
}

TEST_F(FeedbackCompositionTest, TheFeedbackIsDrawnOverTheBar)
{
    // A 40 x 200 bar with its own value at 0: only the feedback shows.
    struct Row
    {
        const char* attributes;
        // The probes at y 190, 100 and 20. On a bar 200 high they stand for the values 0.05, 0.5
        // and 0.9.
        bool lowRed, middleRed, highRed;
    };
    // A span to 0.7 fills from the bottom up to y 60, so it covers the low and middle probes.
    // Reversed it ends at 0.3, y 140, and covers only the low one.
    const Row rows[] = {
        {R"(feedback-display-span="1")", true, true, false},
        {R"(feedback-display-span="1" feedback-reverse="1")", true, false, false},
        // A marker at 0.7 only.
        {"", false, false, false},
        {R"(feedback-display-span="1" feedback-history-size="4")", true, true, false},
    };
    for (const Row& row : rows)
    {
        mBench.mModel.mParameters[1].mValue = 0.0f;
        // The parameter already holds 0.7 before creation, because this test does not clear the
        // history. A sample taken during creation is then also 0.7 and leaves the mean unchanged.
        mBench.mModel.mParameters[2].mValue = 0.7f;
        const auto slider = CreateFeedback(std::string(R"(feedback-color="ffff0000" )") + row.attributes);
        mBench.mModel.HostChange(2, 0.7f);
        const juce::Image image = slider->createComponentSnapshot(slider->getLocalBounds(), false, 1.0f);
        const auto red = [&](int y) { return image.getPixelAt(20, y) == juce::Colour(0xFFFF0000); };
        EXPECT_EQ(red(190), row.lowRed) << row.attributes;
        EXPECT_EQ(red(100), row.middleRed) << row.attributes;
        EXPECT_EQ(red(20), row.highRed) << row.attributes;
    }
}

TEST_F(FeedbackCompositionTest, MarkersAndHistoriesOnTheBar)
{
    // Probes down the middle of the 40 x 200 bar, whose own value is 0.
    struct Row
    {
        const char* attributes;
        std::vector<float> values;
        std::vector<std::pair<int, char>> probes;
    };
    // A value v lies at y = 200 × (1 - v). The samples 0.2 and 0.8 give a faint band from y 160 to
    // 40 with a solid marker at their mean, y 100, so 140 and 60 are faint while 20 and 190 are
    // outside. Reversed, 0.1 and 0.3 become 0.9 and 0.7: a band from y 20 to 60 with the marker at
    // 40.
    const Row rows[] = {
        {"", {0.5f}, {{100, 'R'}, {150, 'N'}, {50, 'N'}}},
        {R"(feedback-reverse="1")", {0.25f}, {{50, 'R'}, {150, 'N'}}},
        // Span 0.2 to 0.8, mean 0.5.
        {R"(feedback-history-size="4")", {0.2f, 0.8f}, {{100, 'R'}, {140, 'F'}, {60, 'F'}, {20, 'N'}, {190, 'N'}}},
        {R"(feedback-history-size="4" feedback-reverse="1")", {0.1f, 0.3f},
         {{40, 'R'}, {30, 'F'}, {50, 'F'}, {100, 'N'}}},
    };
    const juce::Colour bar(0xFF303030);
    for (const Row& row : rows)
    {
        mBench.mModel.mParameters[1].mValue = 0.0f;
        const auto slider = CreateFeedback(std::string(R"(feedback-color="ffff0000" )") + row.attributes);
        // Without this, a sample from creation would shift the mean and with it the marker.
        ForgetHistory(*slider);
        for (const float value : row.values)
            mBench.mModel.HostChange(2, value);
        const juce::Image image = slider->createComponentSnapshot(slider->getLocalBounds(), false, 1.0f);
        for (const auto& [y, kind] : row.probes)
            ExpectProbe(image.getPixelAt(20, y), kind, bar, std::string(row.attributes) + " y " + std::to_string(y));
    }
}

TEST_F(FeedbackCompositionTest, MarkersAndHistoriesOnTheKnobRing)
{
    // A 100 x 100 knob whose ring runs from -135 to +135 degrees; its own value is 0.
    struct Row
    {
        const char* view;
        const char* attributes;
        std::vector<float> values;
        std::vector<std::pair<float, char>> probes;
    };
    // A value v sits at -135 + 270 × v degrees, so 0.5 is at the top and a reversed 0.25 is at
    // 67.5. The full value is probed at 134, just inside the end of the ring. In span display the
    // ring is solid from the start up to the mean, with no faint band: 20 degrees lies between the
    // two extremes and still shows the plain track.
    const Row rows[] = {
        {"softknob", "", {0.5f}, {{0.0f, 'R'}, {20.0f, 'N'}, {-20.0f, 'N'}}},
        {"softknob", "", {1.0f}, {{134.0f, 'R'}, {100.0f, 'N'}}},
        // Span 0.2 to 0.8 (-81 to +81 degrees), mean 0.5.
        {"softknob", R"(feedback-history-size="4")", {0.2f, 0.8f}, {{0.0f, 'R'}, {45.0f, 'F'}, {-45.0f, 'F'}, {100.0f, 'N'}}},
        {"softknob", R"(feedback-display-span="1" feedback-history-size="4")", {0.2f, 0.8f},
         {{-100.0f, 'R'}, {-10.0f, 'R'}, {20.0f, 'N'}}},
        {"softknob", R"(feedback-reverse="1")", {0.25f}, {{67.5f, 'R'}, {-67.5f, 'N'}}},
    };
    const juce::Colour track(0xFF404040);
    for (const Row& row : rows)
    {
        mBench.mModel.mParameters[1].mValue = 0.0f;
        const auto slider = CreateFeedback(std::string(R"(feedback-color="ffff0000" ring-width="10" ring-color="ff404040" )")
                                               + row.attributes,
                                           "feedback", row.view);
        // Replaces the 40 x 200 bounds given by the bench. It has to come before the snapshot, as
        // the probe angles assume a square knob.
        slider->setBounds(0, 0, 100, 100);
        ForgetHistory(*slider);
        for (const float value : row.values)
            mBench.mModel.HostChange(2, value);
        const juce::Image image = slider->createComponentSnapshot(slider->getLocalBounds(), false, 1.0f);
        for (const auto& [degrees, kind] : row.probes)
            ExpectProbe(RingPixel(image, degrees), kind, track,
                        std::string(row.view) + " " + row.attributes + " at " + std::to_string(degrees));
    }
}

TEST_F(FeedbackCompositionTest, HiddenFeedbackDrawsNothing)
{
    mBench.mModel.mParameters[1].mValue = 0.0f;
    const auto slider = CreateFeedback(R"(feedback-color="ffff0000" feedback-display-span="1")");
    mBench.mModel.HostChange(2, 0.9f);
    // Hidden only after the change to 0.9, whose span would otherwise cover the probe at y 100,
    // the middle of the bar.
    GetSlotOf<void(int)>(*slider, "ShowHideFeedback")(0);
    const juce::Image image = slider->createComponentSnapshot(slider->getLocalBounds(), false, 1.0f);
    EXPECT_NE(image.getPixelAt(20, 100), juce::Colour(0xFFFF0000));
}

TEST_F(FeedbackCompositionTest, HidingTheMainValueLeavesTheFeedbackAlone)
{
    // The bar's own value 1 in its value colour, the feedback a marker at 0.5.
    struct Row
    {
        const char* attributes;
        bool assigned;
        std::uint32_t top;
    };
    // The probe at y 20 stands for 0.9, well above the marker, so it shows the bar's own value or,
    // when that is hidden, the bare bar. Hiding the main value takes effect only while the
    // feedback is shown.
    const Row rows[] = {
        {"", true, 0xFFE0A020},
        {R"(feedback-hide-main-param="1")", true, 0xFF303030},
        // Without the feedback shown the main value comes back.
        {R"(feedback-hide-main-param="1")", false, 0xFFE0A020},
    };
    for (const Row& row : rows)
    {
        mBench.mModel.mParameters[1].mValue = 1.0f;
        const auto slider = CreateFeedback(std::string(R"(feedback-color="ffff0000" )") + row.attributes,
                                           "magneticfeedback", "softbar", true);
        // Sent before the sample, so the feedback is already switched on or off when 0.5 arrives.
        mBench.mModel.HostChange(3, row.assigned ? 1.0f : 0.0f);
        mBench.mModel.HostChange(2, 0.5f);
        const juce::Image image = slider->createComponentSnapshot(slider->getLocalBounds(), false, 1.0f);
        EXPECT_EQ(image.getPixelAt(20, 20).getARGB(), row.top) << row.attributes << " " << row.assigned;
        EXPECT_EQ(image.getPixelAt(20, 100) == juce::Colour(0xFFFF0000), row.assigned) << row.attributes;
    }
}

TEST_F(FeedbackCompositionTest, ADisabledSliderShowsItsOwnValueInPlaceOfTheFeedback)
{
    mBench.mModel.mParameters[1].mValue = 0.3f;
    const auto slider = CreateFeedback(R"(feedback-color="ffff0000" feedback-display-span="1")");
    mBench.mModel.HostChange(2, 0.9f);
    // Takes a new snapshot on each call, so that the same probe can be compared before and after
    // the slider is disabled.
    const auto redAt = [&](int y) {
        const juce::Image image = slider->createComponentSnapshot(slider->getLocalBounds(), false, 1.0f);
        return image.getPixelAt(20, y) == juce::Colour(0xFFFF0000);
    };
    EXPECT_TRUE(redAt(40)) << "the feedback reaches 0.8";
    slider->setEnabled(false);
    // The span keeps the feedback colour when disabled and only its length changes: at 0.3 it ends
    // at y 140, which still covers y 190 but no longer y 40.
    EXPECT_TRUE(redAt(190));
    EXPECT_FALSE(redAt(40)) << "the span stops at the slider's own 0.3";
}

/** Main parameter 1 at `value` (default 0.2) for the hidden-and-varying compositions. */
class HiddenAndVaryingTest : public testing::Test
{
protected:
    std::unique_ptr<ISlider> Create(const std::string& view, const std::string& type, const std::string& attributes,
                                    float value)
    {
        // Set before the slider is built, so the value is already in the model when the slider
        // first reads it.
        mBench.mModel.mParameters[1].mValue = value;
        std::string xml = "<" + view + R"( type=")" + type + R"(" param="1" )" + attributes + ">";
        if (type.rfind("magnetic", 0) == 0)
            xml += kOneZone;
        return mBench.Create(xml + "</" + view + ">");
    }

    FeatureBench mBench;
};

// No host change is sent here: hiding and colouring must already be right from the value found at
// creation.
TEST_F(HiddenAndVaryingTest, RightAfterCreationTheSliderIsHiddenAndColoured)
{
    struct Row
    {
        const char* view;
        const char* type;
        float value;
        float alpha;
        int backgroundAlpha;
    };
    // The component alpha is 0 only at the default 0.2. The background alpha grows from 0.5 at the
    // middle to 1 at both ends: 0.2 is 0.3 from the middle, six tenths of the way, so 0.5 + 0.5 ×
    // 0.6 = 0.8, which is 204 of 255.
    const Row rows[] = {
        {"softknob", "hiddenandvarying", 0.2f, 0.0f, 204},
        {"softknob", "hiddenandvarying", 0.5f, 1.0f, 128},
        {"textslider", "hiddenandvarying", 0.2f, 0.0f, 204},
        {"slider", "magnetichiddenandvarying", 0.2f, 0.0f, 204},
        {"softbar", "magnetichiddenandvaryingfeedback", 0.2f, 0.0f, 204},
        {"softbar", "magnetichiddenandvaryingfeedback", 1.0f, 1.0f, 255},
        {"slidingknob", "hiddenandvarying", 0.0f, 1.0f, 255},
    };
    for (const Row& row : rows)
    {
        const auto slider = Create(row.view, row.type, R"(hide-component-mode="1")", row.value);
        const std::string label = std::string(row.view) + " " + row.type + " " + std::to_string(row.value);
        EXPECT_EQ(slider->getAlpha(), row.alpha) << label;
        EXPECT_EQ(slider->GetBackground().GetColour().getAlpha(), row.backgroundAlpha) << label;
    }
}

TEST_F(HiddenAndVaryingTest, HostChangesHideAndRecolour)
{
    const auto slider = Create("softknob", "hiddenandvarying", R"(hide-component-mode="1")", 0.5f);
    mBench.mModel.HostChange(1, 0.2f);
    EXPECT_EQ(slider->getAlpha(), 0.0f);
    // One hundredth away from the default is enough to show the slider again.
    mBench.mModel.HostChange(1, 0.21f);
    EXPECT_EQ(slider->getAlpha(), 1.0f);
    mBench.mModel.HostChange(1, 1.0f);
    EXPECT_EQ(slider->GetBackground().GetColour().getAlpha(), 255);
}

TEST_F(HiddenAndVaryingTest, ColourFollowsTheValue)
{
    struct Row
    {
        const char* attributes;
        float value;
        std::uint32_t argb;
    };
    // Naming a colour selects colour mode, which blends the four channels alike. With only the
    // positive colour given, neutral is transparent white, 0x00FFFFFF, and halfway to 0xFF00FF00
    // gives 0x7F7FFF7F. A reversed 0.25 is taken as 0.75 and gives the same. In alpha mode only
    // the alpha moves: from 0 at the origin 0 to 1 at the top, 0.25 gives 0x40.
    const Row rows[] = {
        // Colour mode: neutral at the middle, halfway to the end colour at 0.25 from it.
        {R"(positive-color="ff00ff00" neutral-color="ff000000" negative-color="ffff0000")", 0.5f, 0xFF000000},
        {R"(positive-color="ff00ff00" neutral-color="ff000000" negative-color="ffff0000")", 0.75f, 0xFF007F00},
        {R"(positive-color="ff00ff00" neutral-color="ff000000" negative-color="ffff0000")", 0.0f, 0xFFFF0000},
        {R"(positive-color="ff00ff00")", 0.75f, 0x7F7FFF7F},
        {R"(positive-color="ff00ff00" reverse="1")", 0.25f, 0x7F7FFF7F},
        // A parameter holding plain values beyond 0..1 gets no further than the end colours.
        {R"(positive-color="ff00ff00" neutral-color="ff000000" negative-color="ffff0000")", 3.0f, 0xFF00FF00},
        {R"(positive-color="ff00ff00" neutral-color="ff000000" negative-color="ffff0000")", -2.0f, 0xFFFF0000},
        // Alpha mode over the default background (no colour of its own yet).
        {"", 0.5f, 0x80000000},
        {R"(min-alpha="0" max-alpha="1" alpha-origin="0")", 0.25f, 0x40000000},
        // One alpha for min, max and origin alike: no 0 / 0 at the origin.
        {R"(min-alpha="0.5" max-alpha="0.5" alpha-origin="0.5")", 0.5f, 0x80000000},
        {R"(min-alpha="0.5" max-alpha="0.5" alpha-origin="0.5")", 0.9f, 0x80000000},
        {R"(min-alpha="0" max-alpha="0" alpha-origin="0")", 0.0f, 0x00000000},
    };
    for (const Row& row : rows)
    {
        const auto slider = Create("softknob", "hiddenandvarying", row.attributes, row.value);
        EXPECT_EQ(slider->GetBackground().GetColour().getARGB(), row.argb)
            << row.attributes << " at " << row.value << ": "
            << slider->GetBackground().GetColour().toString();
    }
}

// Goes through a view file with a background colour, unlike the tests that create the slider
// directly over the default background.
TEST_F(HiddenAndVaryingTest, BuiltFromAViewTheAlphaVariesOverTheOwnColour)
{
    struct Row
    {
        const char* attributes;
        float value;
        std::uint32_t argb;
        float alpha;
    };
    // Alpha mode keeps the RGB of 102030 and replaces its alpha: 0.8 at the value 0.2 is 0xCC.
    // Colour mode replaces the whole colour. The second alpha is that of the component, which
    // drops to 0 only at the default and only in the mode that hides it.
    const Row rows[] = {
        {R"(hide-component-mode="1")", 0.2f, 0xCC102030, 0.0f},
        {R"(hide-component-mode="1")", 0.5f, 0x80102030, 1.0f},
        {R"(min-alpha="0.5" max-alpha="0.5" alpha-origin="0.5")", 0.5f, 0x80102030, 1.0f},
        {R"(positive-color="ff00ff00")", 1.0f, 0xFF00FF00, 1.0f},
    };
    const auto folder = MakeTempFolder("hidden-and-varying");
    int index = 0;
    for (const Row& row : rows)
    {
        mBench.mModel.mParameters[1].mValue = row.value;
        // A title of its own for each row, because the rows share one builder and the slider is
        // looked up by title.
        const std::string title = "k" + std::to_string(index++);
        WriteFile(folder / "view.xml", R"(<rootnode><components x="0" y="0" w="200" h="200"><softknob title=")"
                                           + title + R"(" type="hiddenandvarying" param="1" bg-color="ff102030" )"
                                           + row.attributes
                                           + R"( x="0" y="0" w="40" h="40"/></components></rootnode>)");
        const ViewBuildResult built = TryBuildUI(mBench.mBuilder, (folder / "view.xml").string());
        // Stops the test with the build error, before a lookup in a view that was not built.
        ASSERT_FALSE(built.Failed()) << built.mError;
        auto* slider = dynamic_cast<ISlider*>(mBench.mBuilder.FindComponent(title));
        ASSERT_NE(slider, nullptr) << row.attributes;
        EXPECT_EQ(slider->GetBackground().GetColour().getARGB(), row.argb)
            << row.attributes << " at " << row.value << ": " << slider->GetBackground().GetColour().toString();
        EXPECT_EQ(slider->getAlpha(), row.alpha) << row.attributes << " at " << row.value;
    }
}

TEST_F(HiddenAndVaryingTest, TheCoverShowsAtTheDefaultOnly)
{
    struct Row
    {
        const char* type;
        const char* attributes;
        float value;
        bool covered;
    };
    const Row rows[] = {
        {"hiddenandvarying", "", 0.25f, true},
        {"hiddenandvarying", "", 0.3f, false},
        {"magnetichiddenandvarying", "", 0.25f, true},
        // The shown value is compared with the default: 1 - 0.75 is 0.25.
        {"hiddenandvarying", R"(reverse="1")", 0.75f, true},
        {"hiddenandvarying", R"(reverse="1")", 0.25f, false},
        {"hiddenandvarying", R"(hide-component-mode="1")", 0.3f, false},
    };
    // Moves the default from 0.2 to 0.25. That number and 1 - 0.75 are both exact in floating
    // point, so the reversed row meets the default precisely.
    mBench.mModel.mParameters[1].mDefault = 0.25f;
    for (const Row& row : rows)
    {
        const auto slider = Create("slider", row.type, std::string(R"(hidding-color="ff00ff00" )") + row.attributes,
                                   row.value);
        const juce::Image image = slider->createComponentSnapshot(slider->getLocalBounds(), false, 1.0f);
        // The middle of the slider must show the cover colour exactly. In component mode no cover
        // is expected at 0.3, where the slider is away from its default.
        EXPECT_EQ(image.getPixelAt(20, 100) == juce::Colour(0xFF00FF00), row.covered)
            << row.type << " " << row.attributes << " at " << row.value;
    }
}

TEST_F(HiddenAndVaryingTest, DescribesItsAttributes)
{
    // kind: c colour (ARGB), f float, i integer.
    struct Row
    {
        const char* name;
        // Selects the conversion used to read the value. A double holds 32-bit colours and the
        // floats chosen here exactly, so one column serves the three kinds.
        char kind;
        double expected;
    };
    // Some rows repeat what the XML sets and others pin defaults: max-alpha, alpha-origin, the
    // neutral and negative colours and the feedback colour are not given below. The data type is
    // written as the word byte but read back as the integer 1.
    const Row rows[] = {
        {"hidding-color", 'c', 0xFF010203u},  {"min-alpha", 'f', 0.25},          {"max-alpha", 'f', 1.0},
        {"alpha-origin", 'f', 0.5},           {"positive-color", 'c', 0xFF00FF00u}, {"neutral-color", 'c', 0x00FFFFFFu},
        {"negative-color", 'c', 0x00FFFFFFu}, {"feedback-history-size", 'i', 7},   {"feedback-data-type", 'i', 1},
        {"feedback-color", 'c', 0xFFFF0000u},
    };
    const auto slider = Create("softbar", "magnetichiddenandvaryingfeedback",
                               R"(hidding-color="ff010203" min-alpha="0.25" positive-color="ff00ff00" )"
                               R"(feedback-history-size="7" feedback-data-type="byte")",
                               0.5f);
    const auto& table = slider->GetAttributesTable();
    for (const Row& row : rows)
    {
        // Checked first and fatally, so that the getter below is not fetched for a name missing
        // from the table.
        ASSERT_EQ(table.GetEntries().count(row.name), 1u) << row.name;
        const auto value = table.GetEntry(row.name).getter(*slider);
        const double read = row.kind == 'c'   ? static_cast<double>(value.ToColour().getARGB())
                            : row.kind == 'f' ? static_cast<double>(value.ToFloat())
                                              : static_cast<double>(value.ToInt64());
        EXPECT_DOUBLE_EQ(read, row.expected) << row.name;
    }
    // This attribute takes effect when the slider is created, yet the table has no entry for it,
    // so code that walks the table will not find it.
    EXPECT_EQ(table.GetEntries().count("hide-component-mode"), 0u) << "read, not described";
}

} // namespace
