// The stand-in engine's output level: after every block it publishes the block's peak,
// which rises with a note, falls back to 0 in silence and stays within 0..1.

#include "platform/engine/ProcessorInterface.h"
#include "tests/platform/engine/StandinProcessorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace
{

using namespace Corvell::Processor;
using KeystrandTest::Midi;

// Each test gets its own processor from the base SetUp; this class adds the level's id and a way
// to pick the level out of the output list.
class StandinOutputLevel : public KeystrandTest::StandinProcessorTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns only from that function. Without this wrapper
        // the lookup below would go on to use a processor that may be null.
        ASSERT_NO_FATAL_FAILURE (StandinProcessorTest::SetUp());
        mLevelId = FindId ("Output Level");
        ASSERT_NE (mLevelId, -1);
    }

    /** The published level, if it is in the output list exactly once. */
    std::optional<float> PublishedLevel()
    {
        ParameterPacket* list = nullptr;
        uint32_t count = 0;
        EXPECT_TRUE (mProcessor->GetOutputParameters (list, count));
        std::optional<float> level;
        // The scan runs to the end instead of stopping at the first hit, so a second entry with
        // the same id is noticed.
        for (uint32_t i = 0; i < count; ++i)
            if (list[i].id == mLevelId)
            {
                EXPECT_FALSE (level.has_value()) << "published twice";
                level = list[i].value;
            }
        return level;
    }

    int32_t mLevelId = -1;
};

TEST_F (StandinOutputLevel, NothingIsPublishedBeforeTheFirstBlock)
{
    EXPECT_FALSE (PublishedLevel().has_value());
}

TEST_F (StandinOutputLevel, TheLevelIsTheBlocksPeakAndFallsToZeroInSilence)
{
    ASSERT_EQ (Block(), 0.0f);
    EXPECT_EQ (PublishedLevel(), std::nullopt) << "a quiet instance sends nothing";

    const float peak = Block ({ Midi (0x90, 60, 127) });
    ASSERT_GT (peak, 0.0f);
    // Compared without a tolerance: the published number must be the very float that Block finds
    // as the largest absolute sample.
    EXPECT_EQ (PublishedLevel(), std::optional<float> (peak)) << "the peak of the block just rendered";
    float value = 0.0f;
    ASSERT_TRUE (mProcessor->GetParameterValue (mLevelId, value));
    EXPECT_EQ (value, peak);

    Block ({ Midi (0x80, 60, 0) });
    // FadesOut stops at the first block whose peak is exactly 0, so the list read next belongs to
    // the block in which the level changed to 0.
    ASSERT_TRUE (FadesOut());
    EXPECT_EQ (PublishedLevel(), std::optional<float> (0.0f)) << "the fall to silence is sent once";
    ASSERT_EQ (Block(), 0.0f);
    EXPECT_EQ (PublishedLevel(), std::nullopt) << "and not again";
}

TEST_F (StandinOutputLevel, TheLevelGoesWithTheKeyOutputsAndStaysAtMost1)
{
    // A loud chord: the sum may pass full scale, the meter's value does not.
    ASSERT_TRUE (mProcessor->SetParameterValue (FindId ("Volume"), 1.0f));
    std::vector<MIDIPacket> chord;
    for (const uint8_t note : { 48, 52, 55, 60, 64, 67, 72, 76 })
        chord.push_back (Midi (0x90, note, 127));
    Block (chord);

    ParameterPacket* list = nullptr;
    uint32_t count = 0;
    ASSERT_TRUE (mProcessor->GetOutputParameters (list, count));
    // Eight notes, each with a key in 36..96, give eight entries; the level makes nine, so it is
    // expected at index 8.
    ASSERT_EQ (count, chord.size() + 1) << "each key, then the level";
    for (uint32_t i = 0; i + 1 < count; ++i)
        EXPECT_NE (list[i].id, mLevelId);
    EXPECT_EQ (list[count - 1].id, mLevelId);
    EXPECT_GT (list[count - 1].value, 0.0f);
    EXPECT_LE (list[count - 1].value, 1.0f);
}

} // namespace
