// What a memory holds of a long file: "max-duration" 0 reads the whole file only up to the
// memory's limit, since the read runs on the message thread inside a parameter notification.

#include "tests/jucecorvelllib/Samples/AudioFixtures.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/Samples/MultiSampleMemory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::MultiSampleMemory;
namespace fs = std::filesystem;

TEST(MultiSampleMemoryLimitTest, TheWholeFileIsHeldUpToTheLimit)
{
    const fs::path folder = MakeTempFolder("memory-limit");
    struct Case
    {
        const char* mName;
        std::uint64_t mMaxDurationMs;
        std::int64_t mFrames;
        int mRate;
        std::uint64_t mHeld;
    };
    // At 1 kHz a frame is a millisecond, so ten minutes are 600000 frames.
    const Case cases[] = {
        {"a short file whole", 0, 5000, 1000, 5000},
        {"a file longer than the limit", 0, MultiSampleMemory::kWholeFileLimitMs + 1000, 1000,
         MultiSampleMemory::kWholeFileLimitMs},
        {"a longer maximum duration is kept", MultiSampleMemory::kWholeFileLimitMs + 500,
         MultiSampleMemory::kWholeFileLimitMs + 1000, 1000, MultiSampleMemory::kWholeFileLimitMs + 500},
        {"the default holds its first minute", MultiSampleMemory::kDefaultMaxDurationMs, 90000, 1000, 60000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        const fs::path file = folder / (std::string(c.mName) + ".wav");
        ASSERT_TRUE(WriteAudioFixture(file, kWavFloat, 1, c.mFrames, c.mRate));
        MultiSampleMemory::Binding binding;
        binding.mMaxDurationMs = c.mMaxDurationMs;
        binding.mRoots = {folder};
        MultiSampleMemory memory(std::move(binding));
        MultiSampleMemory::SampleData sample;
        std::string error;
        ASSERT_TRUE(memory.LoadSample(file.string(), sample, error)) << error;
        EXPECT_EQ(sample.mFrames, c.mHeld);
        ASSERT_EQ(sample.mLeft.size(), c.mHeld);
        EXPECT_FLOAT_EQ(sample.mLeft.back(), FixtureSample(static_cast<std::int64_t>(c.mHeld) - 1, 0));
    }
}

} // namespace
