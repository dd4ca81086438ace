/*
 * Tests how a sample record is turned into bytes and back, what a reader gets from damaged bytes,
 * how a manager tells its listeners about its destruction, and the text for each status code. The
 * round trip comes first; later tests build archives byte by byte, so that the stored layout is
 * pinned independently of the code that writes it. Data that cannot be read gives an empty record,
 * with state and slot at -1, instead of an exception.
 */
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
    // The path of 300 characters is cut to 255, which leaves one zero byte in the 256-byte field.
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
    // Empty data and data that starts with a zero byte count as "no sample" and stay silent;
    // anything else unreadable is logged. A whole archive of a.wav has 290 bytes, so 100 bytes end
    // inside the path field and size minus one loses only part of the slot.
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
    // The listeners are declared outside the inner block so that they outlive the manager, whose
    // destructor calls them. The address is saved as an interface pointer because the manager is
    // gone when it is compared.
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

namespace
{
/** A record as the portable binary archive lays it out, with the header bytes given. */
std::string ArchiveBytes(const std::string& header, const std::string& path, const std::string& tail)
{
    // Integers are stored as a size byte followed by that many value bytes: 01 16 announces a
    // signature of 22 characters, the length of "serialization::archive".
    std::string bytes = std::string("\x01\x16", 2) + "serialization::archive" + header;
    std::string pathBytes = path;
    pathBytes.resize(256, '\0');
    return bytes + pathBytes + tail;
}
} // namespace

TEST(AudioSample, WritesThePortableBinaryArchiveLayout)
{
    // Library version 18, flags 0, not tracked, class version 0; length 5, state 0, slot -1.
    const std::string expected =
        ArchiveBytes(std::string("\x01\x12\x00\x00\x00", 5), "a.wav", std::string("\x01\x05\x00\xff\x01", 5));
    EXPECT_EQ(ISamplesManager::SerializeSamples(SamplesTest::MakeRecord("a.wav", -1, 0)), expected);
}

TEST(AudioSample, ReadsArchivesOfOtherLibraryVersionsAndRefusesForeignLayouts)
{
    const std::string tail("\x01\x05\x00\x01\x03", 5); // length 5, state 0, slot 3
    struct Case
    {
        const char* name;
        std::string data;
        bool readable;
    };
    // A different library version or tracking flag does not change how the record is read. The
    // last case stores 02 00 01, a two-byte little-endian 256, which is one more than the longest
    // path length of 255. The huge signature size has to be refused by its value, since no such
    // number of bytes follows.
    const Case cases[] = {
        { "library version 17", ArchiveBytes(std::string("\x01\x11\x00\x00\x00", 5), "a.wav", tail), true },
        { "tracked flag set", ArchiveBytes(std::string("\x01\x12\x00\x01\x00", 5), "a.wav", tail), true },
        { "big-endian integers", ArchiveBytes(std::string("\x01\x12\x40\x00\x00", 5), "a.wav", tail), false },
        { "other signature", std::string("\x01\x05hello", 7) + std::string(300, '\0'), false },
        { "huge signature size", std::string("\x08\xff\xff\xff\xff\xff\xff\xff\x7f", 9), false },
        { "length beyond the field", ArchiveBytes(std::string("\x01\x12\x00\x00\x00", 5), "a.wav",
                                                  std::string("\x02\x00\x01\x00\x01\x03", 6)),
          false },
    };
    KeystrandTest::LogCapture log({ "parameters error" });
    for (const Case& c : cases)
    {
        log.Clear();
        const auto read = ISamplesManager::DeserializeSamples(c.data);
        EXPECT_EQ(read.GetPathText(), c.readable ? "a.wav" : "") << c.name;
        EXPECT_EQ(read.mFolderSlot, c.readable ? 3 : -1) << c.name;
        EXPECT_EQ(log.Count("[AudioSample]: Unable to deserialize"), c.readable ? 0u : 1u) << c.name;
    }
}
