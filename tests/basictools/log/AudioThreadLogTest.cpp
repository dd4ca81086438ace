/*
 * Exercises the audio-thread log from both ends: writers format values into records of limited
 * length kept in a ring, and a reader takes them out with Pop, Drain or DrainToLog. The fixture
 * gives a test its own log, so a ring filled or a drop counted in one test can't reach another.
 * The last test works on the process-wide log, which takes messages while a CLog is active, and
 * compares its lines with those of a direct CLog call.
 */
#include "basictools/log/AudioThreadLog.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

using Corvell::AudioThreadLog;
using Record = AudioThreadLog::Record;

/** A log of its own for each test: the process log is shared by the whole program. */
class AudioThreadLogTest : public testing::Test
{
protected:
    std::vector<Record> DrainAll()
    {
        std::vector<Record> records;
        // push_back copies the record, so a test can look at it after Drain has returned.
        mLog->Drain([&](const Record& record) { records.push_back(record); });
        return records;
    }

    std::unique_ptr<AudioThreadLog> mLog = std::make_unique<AudioThreadLog>();
};

// The fold inserts the values from left to right into one fresh stream, so its defaults apply:
// 1.0f / 3.0f gives 0.333333 and true gives 1. This is the reference the log's own formatting is
// held to.
template <typename... Args>
std::string StreamText(const Args&... values)
{
    std::ostringstream stream;
    ((stream << values), ...);
    return stream.str();
}

TEST_F(AudioThreadLogTest, WritesValuesAsTheStreamDoes)
{
    // Each row is the same values written both ways: the texts the audio paths used to give
    // CLog must reach it unchanged.
    const std::string name = "Reverb Mix";
    const std::string_view view = "view";
    struct Row
    {
        const char* what;
        std::string expected;
        bool written;
        std::string text;
    };
    // Each row gets a log of its own, so Pop finds that row's record or nothing. A refused write
    // leaves the text empty, and `written` tells that apart from the row whose expected text is
    // empty.
    auto row = [&](const char* what, std::string expected, auto... values) {
        AudioThreadLog log;
        const bool written = log.Write("process", Corvell::kLogError, values...);
        Record record;
        std::string text;
        if (log.Pop(record))
            text = std::string(record.Text());
        return Row { what, std::move(expected), written, std::move(text) };
    };
    // The rows pick values where a hand-written formatter can differ from a stream: uint8_t('A')
    // is the letter and not 65, -0.0f keeps its sign, 123456789.0 turns into 1.23457e+08, and the
    // smallest int64_t has no positive counterpart to negate into.
    const Row rows[] = {
        row("text and integers", StreamText("too many param messages, param ", 42, " slot ", -3),
            "too many param messages, param ", 42, " slot ", -3),
        row("std::string and view", StreamText("can't forward parameter ", name, " ", view),
            "can't forward parameter ", name, " ", view),
        row("unsigned and wide integers", StreamText(uint32_t(4096), " ", int64_t(-9000000000LL), " ", size_t(7)),
            uint32_t(4096), " ", int64_t(-9000000000LL), " ", size_t(7)),
        row("extreme integers", StreamText(std::numeric_limits<int64_t>::min(), " ", std::numeric_limits<uint64_t>::max()),
            std::numeric_limits<int64_t>::min(), " ", std::numeric_limits<uint64_t>::max()),
        row("bytes are characters", StreamText(uint8_t('A'), char('b'), static_cast<signed char>('c')),
            uint8_t('A'), char('b'), static_cast<signed char>('c')),
        row("booleans", StreamText(true, false), true, false),
        row("floats, six digits", StreamText(0.1f, " ", 1.0f / 3.0f, " ", 48000.0f, " ", -0.0f),
            0.1f, " ", 1.0f / 3.0f, " ", 48000.0f, " ", -0.0f),
        row("doubles, exponents", StreamText(1e-5, " ", 123456789.0, " ", 2.5e300),
            1e-5, " ", 123456789.0, " ", 2.5e300),
        row("infinity", StreamText(std::numeric_limits<float>::infinity()), std::numeric_limits<float>::infinity()),
        row("nothing but the category", ""),
    };
    for (const Row& r : rows)
    {
        EXPECT_TRUE(r.written) << r.what;
        EXPECT_EQ(r.text, r.expected) << r.what;
    }
}

TEST_F(AudioThreadLogTest, KeepsCategoryAndLevel)
{
    ASSERT_TRUE(mLog->Write("midi", Corvell::kLogNotice, "send note OFF"));
    // An empty category is allowed and comes back empty.
    ASSERT_TRUE(mLog->Write("", Corvell::kLogError, "queue is full"));
    const auto records = DrainAll();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Category(), "midi");
    EXPECT_EQ(records[0].level, Corvell::kLogNotice);
    EXPECT_EQ(records[1].Category(), "");
    EXPECT_EQ(records[1].level, Corvell::kLogError);
}

TEST_F(AudioThreadLogTest, CutsTextsLongerThanARecord)
{
    // The text alone is longer than a record, so the number written after it adds nothing.
    const std::string longText(AudioThreadLog::kMaxText + 50, 'x');
    const std::string longCategory(AudioThreadLog::kMaxCategory + 5, 'c');
    ASSERT_TRUE(mLog->Write(longCategory, Corvell::kLogError, longText, 12345));
    // Two characters of room are left for 12345, so the record ends in "12".
    ASSERT_TRUE(mLog->Write("process", Corvell::kLogError, std::string(AudioThreadLog::kMaxText - 2, 'y'), 12345));
    const auto records = DrainAll();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Text(), longText.substr(0, AudioThreadLog::kMaxText));
    EXPECT_EQ(records[0].Category(), longCategory.substr(0, AudioThreadLog::kMaxCategory));
    EXPECT_EQ(records[1].Text(), std::string(AudioThreadLog::kMaxText - 2, 'y') + "12") << "a number is cut too";
    // The text has kMaxText characters here, so the terminator needs room for one more than the
    // limit.
    EXPECT_EQ(records[1].text[records[1].textLength], '\0');
}

TEST_F(AudioThreadLogTest, DrainsInWritingOrderAcrossTheRingsEnd)
{
    // Three rounds of most of the ring move the positions past its end and around again.
    int next = 0;
    for (int round = 0; round < 3; ++round)
    {
        // Ten below the capacity, so no write is refused as long as the drain before it freed the
        // slots.
        const int count = static_cast<int>(AudioThreadLog::kCapacity) - 10;
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(mLog->Write("process", Corvell::kLogInfo, "message ", next + i));
        const auto records = DrainAll();
        ASSERT_EQ(records.size(), static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(records[static_cast<size_t>(i)].Text(), "message " + std::to_string(next + i));
        // The numbers go on from round to round, so a stale record of an earlier round can't pass
        // for a current one.
        next += count;
    }
    Record none;
    EXPECT_FALSE(mLog->Pop(none));
}

TEST_F(AudioThreadLogTest, FullRingDropsAndCountsUntilDrained)
{
    // Exactly kCapacity writes succeed: no slot is held back to tell a full ring from an empty
    // one.
    for (size_t i = 0; i < AudioThreadLog::kCapacity; ++i)
        ASSERT_TRUE(mLog->Write("process", Corvell::kLogError, "kept ", i));
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(mLog->Write("process", Corvell::kLogError, "dropped ", i));
    EXPECT_EQ(mLog->TakeDropped(), 5u);
    EXPECT_EQ(mLog->TakeDropped(), 0u) << "taking the count resets it";

    const auto records = DrainAll();
    ASSERT_EQ(records.size(), AudioThreadLog::kCapacity);
    EXPECT_EQ(records.front().Text(), "kept 0") << "the oldest messages stay, the newest are dropped";
    EXPECT_EQ(records.back().Text(), "kept " + std::to_string(AudioThreadLog::kCapacity - 1));
    // Draining frees the slots, and writing works again without any reset.
    EXPECT_TRUE(mLog->Write("process", Corvell::kLogError, "room again"));
}

TEST_F(AudioThreadLogTest, RefusesWithoutCountingWhileNotAccepting)
{
    // A refusal in this state is not a loss, so it must not show up in the drop count.
    mLog->SetAccepting(false);
    EXPECT_FALSE(mLog->Write("process", Corvell::kLogError, "not taken"));
    mLog->SetAccepting(true);
    EXPECT_TRUE(mLog->Write("process", Corvell::kLogError, "taken"));
    EXPECT_EQ(mLog->TakeDropped(), 0u);
    const auto records = DrainAll();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Text(), "taken");
}

TEST_F(AudioThreadLogTest, WritersOnManyThreadsLoseNothingUncounted)
{
    // Four writers and a reader at once: every message arrives once, in its writer's order,
    // or is counted as dropped.
    constexpr int kWriters = 4;
    constexpr int kPerWriter = 5000;
    std::atomic<int> running { kWriters };
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            // A refused Write needs no handling here: it turns up in TakeDropped and so in the sum
            // at the end.
            for (int i = 0; i < kPerWriter; ++i)
                mLog->Write("process", Corvell::kLogError, w, ":", i);
            // Comes after this writer's last Write, so once the reader sees 0 nothing more is
            // added to the ring.
            running.fetch_sub(1);
        });

    // -1 lies below the first index, so message 0 counts as in order.
    std::vector<int> lastSeen(kWriters, -1);
    size_t received = 0;
    bool ordered = true;
    // A text such as "2:417" splits into writer 2 and index 417. The index must be strictly
    // greater than the last one seen, which rejects repeats and swaps but allows the gaps that
    // drops leave. It runs on the test's thread alone, so its variables need no lock.
    auto take = [&](const Record& record) {
        const std::string text(record.Text());
        const int writer = std::stoi(text.substr(0, text.find(':')));
        const int index = std::stoi(text.substr(text.find(':') + 1));
        ordered = ordered && index > lastSeen[static_cast<size_t>(writer)];
        lastSeen[static_cast<size_t>(writer)] = index;
        ++received;
    };
    while (running.load() > 0)
        mLog->Drain(take);
    for (auto& writer : writers)
        writer.join();
    // Messages written after the loop's last pass are still in the ring; without this drain the
    // sum would fall short.
    mLog->Drain(take);

    EXPECT_TRUE(ordered);
    // The total is 4 * 5000 = 20000. An uncounted loss makes the sum smaller, a message delivered
    // twice makes it larger.
    EXPECT_EQ(received + mLog->TakeDropped(), size_t(kWriters) * kPerWriter);
    // If all messages were dropped, both checks above would still pass.
    EXPECT_GT(received, 0u);
}

TEST(AudioThreadProcessLogTest, DrainWritesEachRecordToTheLogAsCLogWouldHave)
{
    KeystrandTest::LogCapture capture({ "midi notice", "process warning" });
    AudioThreadLog& log = AudioThreadLog::GetProcessLog();
    EXPECT_TRUE(log.IsAccepting()) << "an active log takes the audio thread's messages";
    // The process log may carry a count from earlier use, so it is cleared before the test relies
    // on it.
    log.TakeDropped();

    AudioThreadLog::Log("midi", Corvell::kLogNotice, "Receive Pitchbend event : ignored");
    AudioThreadLog::LogError("process", "Trying to send param id -1 to engine");
    AudioThreadLog::Log("midi", Corvell::kLogDebug, "filtered out by the category's level");
    // The count is of records taken from the ring, not of lines written: the debug message is
    // among the three and is held back by its category's level during the drain.
    EXPECT_EQ(log.DrainToLog(), 3u) << "all three wait in the ring for the drain";

    // The same message given to CLog directly gives the same line.
    Corvell::CLog::Log("midi", Corvell::kLogNotice, "Receive Pitchbend event : ignored");
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 3u) << capture.AllLines();
    // The time and thread columns differ; from the category on the lines are the same.
    auto withoutTime = [](const std::string& line) {
        size_t position = 0;
        // The loop has to stop at npos, because npos + 1 wraps to 0 and the search would start
        // again at the front.
        for (int column = 0; column < 3 && position != std::string::npos; ++column)
            position = line.find('|', position + 1);
        return position == std::string::npos ? line : line.substr(position);
    };
    EXPECT_EQ(withoutTime(lines[0]), withoutTime(lines[2]));
    EXPECT_TRUE(capture.HasLine("process", "error", "Trying to send param id -1 to engine"));
    EXPECT_EQ(capture.Count("filtered out"), 0u);

    // A full ring is reported once, at the drain after the loss.
    for (size_t i = 0; i <= AudioThreadLog::kCapacity + 2; ++i)
        AudioThreadLog::LogError("process", "burst ", i);
    // The loop made kCapacity + 3 writes into an empty ring, so three were refused.
    log.DrainToLog();
    EXPECT_TRUE(capture.HasLine("process", "warning", "Audio thread log full: 3 messages dropped")) << capture.AllLines();
    // The first drain took the count, so this one has no loss to report.
    log.DrainToLog();
    EXPECT_EQ(capture.Count("messages dropped"), 1u);

    // Without an active log nothing is taken: the writer stops before it formats.
    capture.Stop();
    EXPECT_FALSE(log.IsAccepting());
    EXPECT_FALSE(log.Write("process", Corvell::kLogError, "nobody reads this"));
    EXPECT_EQ(log.TakeDropped(), 0u);
}

} // namespace
