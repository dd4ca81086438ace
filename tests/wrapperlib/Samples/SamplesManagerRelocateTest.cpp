/*
 * Tests how SamplesManager keeps its list of missing samples and how RelocateSample gives one of
 * them a new file. The fake host stands for the owner of the parameters: a test stores a record
 * through it as an outside change, the manager checks the file and updates its list, and
 * relocation writes its results back to the host.
 */
#include "wrapperlib/src/Samples/SamplesManager.h"

#include "tests/wrapperlib/Samples/SamplesTestSupport.h"
#include "tests/wrapperlib/Samples/StubSamplesManager.h"

#include <gtest/gtest.h>

using namespace Corvell::WrapperLib;
using Corvell::JuceCorvellLib::ISamplesManager;
namespace fs = std::filesystem;

namespace
{
constexpr int32_t kSampleA = 10;
constexpr int32_t kSampleB = 11;
// The manager pairs its two identifier lists by position, so 20 is the path parameter of sample
// 10.
constexpr int32_t kPathA = 20;

class SamplesManagerRelocateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mRoot = fs::canonical(KeystrandTest::MakeTempFolder("samples-relocate"));
        mUser = mRoot / "Samples";
        fs::create_directories(mUser);
        mManager = std::make_unique<SamplesManager>(std::vector<int32_t>{ kSampleA, kSampleB },
                                                    std::vector<int32_t>{ 20, 21 }, mUser.generic_string(), &mHost,
                                                    &mHost, 82);
    }

    void Report(int32_t id, const std::string& relative)
    {
        mHost.SetFromOutside(id, ISamplesManager::SerializeSamples(SamplesTest::MakeRecord(relative, 0)));
    }

    fs::path mRoot;
    fs::path mUser;
    SamplesTest::FakeHost mHost;
    // Declared after mHost so that it is destroyed first; it holds pointers to the host.
    std::unique_ptr<SamplesManager> mManager;
};
} // namespace

// The list keeps the order in which samples went missing, not the order of identifiers: 11 is
// reported first and stays ahead of 10.
TEST_F(SamplesManagerRelocateTest, MissingListFollowsTheReportedStatus)
{
    SamplesTest::WriteFile(mUser / "here.wav");
    SamplesTest::WriteFile(mUser / "here.txt");
    Report(kSampleB, "gone.wav");
    Report(kSampleA, "gone.wav");
    EXPECT_EQ(mManager->GetMissingSampleIndices(), (std::vector<int32_t>{ kSampleB, kSampleA }));
    Report(kSampleA, "gone.wav"); // listed once
    EXPECT_EQ(mManager->GetMissingSampleIndices(), (std::vector<int32_t>{ kSampleB, kSampleA }));

    // Found again, a wrong extension and an empty record all leave the list.
    Report(kSampleB, "here.wav");
    EXPECT_EQ(mManager->GetMissingSampleIndices(), (std::vector<int32_t>{ kSampleA }));
    Report(kSampleA, "here.txt");
    EXPECT_TRUE(mManager->GetMissingSampleIndices().empty());
    // Puts the sample back on the list, so that the empty record has something to remove.
    Report(kSampleA, "gone.wav");
    mHost.SetFromOutside(kSampleA, ISamplesManager::SerializeSamples(ISamplesManager::AudioSample()));
    EXPECT_TRUE(mManager->GetMissingSampleIndices().empty());
}

TEST_F(SamplesManagerRelocateTest, RelocateStatuses)
{
    const fs::path found = mRoot / "elsewhere" / "found.wav";
    SamplesTest::WriteFile(found);
    Report(kSampleA, "gone.wav");

    struct Case
    {
        const char* mName;
        int32_t mIndex;
        std::string mPath;
        int32_t mStatus;
    };
    // Sample B was never reported missing, so even an existing file is refused for it. The long
    // path has 1 + 259 = 260 bytes. A failed attempt keeps sample A on the list, which is why the
    // cases can share one manager.
    const std::vector<Case> cases = {
        { "not missing", kSampleB, found.generic_string(), kSampleUnknownParam },
        { "empty path", kSampleA, "", kSampleEmptyPath },
        { "260 bytes", kSampleA, "/" + std::string(259, 'a'), kSamplePathTooLong },
        { "absent file", kSampleA, (mRoot / "nope.wav").generic_string(), kSampleFileMissing },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(mManager->RelocateSample(c.mPath, c.mIndex, true), c.mStatus) << c.mName;
        EXPECT_EQ(mManager->GetMissingSampleIndices(), (std::vector<int32_t>{ kSampleA })) << c.mName;
    }

    // Success takes the sample off the list and writes both parameters: the plain path and the
    // serialized record.
    EXPECT_EQ(mManager->RelocateSample(found.generic_string(), kSampleA, true), kSampleOk);
    EXPECT_TRUE(mManager->GetMissingSampleIndices().empty());
    EXPECT_EQ(mHost.Data(kPathA), found.generic_string());
    EXPECT_EQ(ISamplesManager::DeserializeSamples(mHost.Data(kSampleA)).GetPathText(), found.generic_string());
}

// Without replacement only the path parameter receives the new file; the record still names
// gone.wav.
TEST_F(SamplesManagerRelocateTest, RelocateWithoutReplaceKeepsTheStoredRecord)
{
    const fs::path found = mRoot / "found.wav";
    SamplesTest::WriteFile(found);
    Report(kSampleA, "gone.wav");
    const std::string stored = mHost.Data(kSampleA);
    EXPECT_EQ(mManager->RelocateSample(found.generic_string(), kSampleA, false), kSampleOk);
    EXPECT_EQ(mHost.Data(kSampleA), stored);
    EXPECT_EQ(mHost.Data(kPathA), found.generic_string());
}

// A manager without tracking reports an empty list and answers a relocation with status 1 instead
// of success.
TEST(SamplesManagerInterface, ManagerThatTracksNothingHasNothingToRelocate)
{
    KeystrandTest::StubSamplesManager stub;
    EXPECT_TRUE(stub.GetMissingSampleIndices().empty());
    EXPECT_EQ(stub.RelocateSample("/a.wav", 0, true), 1);
}
