#include "wrapperlib/src/Samples/ISamplesManager.h"

#include "tests/support/LogCapture.h"
#include "tests/wrapperlib/Samples/SamplesTestSupport.h"
#include "tests/wrapperlib/Samples/StubSamplesManager.h"

#include <gtest/gtest.h>

using Corvell::JuceCorvellLib::ISamplesManager;

TEST(AudioSample, SerializesAndReadsBack)
{
    const std::vector<ISamplesManager::AudioSample> records = {
        SamplesTest::MakeRecord("a/b.wav", 1),
        SamplesTest::MakeRecord("/full/path.wav", -1),
        SamplesTest::MakeRecord(std::string(300, 'x'), 15, 0),
        SamplesTest::MakeRecord("", -1, -1),
    };
    for (const auto& record : records)
    {
        const auto read = ISamplesManager::DeserializeSamples(ISamplesManager::SerializeSamples(record));
        EXPECT_EQ(read.GetPathText(), record.GetPathText());
        EXPECT_EQ(read.mPathLength, record.mPathLength);
        EXPECT_EQ(read.mState, record.mState);
        EXPECT_EQ(read.mFolderSlot, record.mFolderSlot);
    }
    EXPECT_EQ(records[2].mPathLength, 255u);
}

TEST(AudioSample, UnreadableDataGivesEmptyRecord)
{
    KeystrandTest::LogCapture log({ "parameters error" });
    const std::string good = ISamplesManager::SerializeSamples(SamplesTest::MakeRecord("a.wav", 0));
    struct Case
    {
        std::string mData;
        bool mLogged;
    };
    const std::vector<Case> cases = {
        { "", false },
        { std::string("\0abc", 4), false },
        { good.substr(0, 100), true },
        { good.substr(0, good.size() - 1), true },
        { "\x05garbage", true },
    };
    for (const Case& c : cases)
    {
        log.Clear();
        const auto read = ISamplesManager::DeserializeSamples(c.mData);
        EXPECT_EQ(read.GetPathText(), "");
        EXPECT_EQ(read.mState, -1);
        EXPECT_EQ(read.mFolderSlot, -1);
        EXPECT_EQ(log.Count("[AudioSample]: Unable to deserialize audio sample data"), c.mLogged ? 1u : 0u)
            << log.AllLines();
    }
}

namespace
{
using EmptyManager = KeystrandTest::StubSamplesManager;
} // namespace

TEST(ISamplesManager, TellsRemainingListenersOnDestruction)
{
    SamplesTest::RecordingListener kept;
    SamplesTest::RecordingListener removed;
    ISamplesManager* address = nullptr;
    {
        EmptyManager manager;
        address = &manager;
        manager.AddListener(&kept);
        manager.AddListener(&kept);
        manager.AddListener(&removed);
        manager.RemoveListener(&removed);
    }
    EXPECT_EQ(kept.mDeleted, address);
    EXPECT_EQ(removed.mDeleted, nullptr);
}

TEST(SampleStatusText, NamesEveryStatusCode)
{
    const std::pair<int32_t, const char*> cases[] = {
        { 0, "Success" },
        { 1, "Internal error" },
        { 2, "Indexer not found" },
        { 3, "Path not found in indexer" },
        { 4, "Path doesn't exist on filesystem" },
        { 5, "Invalid folder path format" },
        { 6, "File not found on filesystem" },
        { 7, "Invalid filename format" },
        { 8, "Invalid node dependency" },
        { 9, "Empty sample" },
        { 10, "Path to sample file is too long" },
        { 11, "" },
        { -1, "" },
        { INT32_MIN, "" },
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(Corvell::JuceCorvellLib::SampleStatusText(code), text) << code;
}
