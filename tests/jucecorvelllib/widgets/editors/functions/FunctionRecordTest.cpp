// The stored function record read from outside bytes and written back.
#include "tests/jucecorvelllib/widgets/editors/functions/FunctionEditorTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::FunctionPointData;
using Corvell::JuceCorvellLib::FunctionRecord;

// Turns the record's points into StoredPoint so that a whole list can be compared with one
// EXPECT_EQ. `repaired` is handed on by address, so the caller sees what the record's own Read
// reported.
std::vector<StoredPoint> Read(const std::vector<std::uint8_t>& bytes, bool& repaired)
{
    std::vector<StoredPoint> points;
    const FunctionRecord record = FunctionRecord::Read(bytes, &repaired);
    for (const FunctionPointData& point : record.GetPoints())
        points.push_back({point.x, point.y, point.curve});
    return points;
}

/** `count` points rising evenly in x. */
std::vector<StoredPoint> Spread(int count)
{
    // Dividing by `count` keeps x below 1: 72 points run from 0 to 71/72. Being in range and in
    // order, they come back without a repair.
    std::vector<StoredPoint> points;
    for (int i = 0; i < count; ++i)
        points.push_back({static_cast<float>(i) / static_cast<float>(count), 0.5f, 0.5f});
    return points;
}


TEST(FunctionRecordTest, ReadingKeepsToWhatTheBytesHoldAndRepairsTheRest)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* mName;
        std::vector<std::uint8_t> mBytes;
        std::vector<StoredPoint> mPoints;
        bool mRepaired;
    };
    // Two outcomes are kept apart. A count larger than the data is cut without counting as a
    // repair: 4 + 12 + 6 bytes hold one whole entry and half of another, so a count of 2 yields
    // one point. Bad values do set the flag: NaN becomes 0, infinity becomes 1, and an x of 0.25
    // after 0.5 is raised to 0.5, not sorted in front of it.
    const Case cases[] = {
        {"a whole record", RecordBytes({{0.0f, 0.5f, 0.5f}, {0.5f, 1.0f, 0.0f}}), {{0.0f, 0.5f, 0.5f}, {0.5f, 1.0f, 0.0f}}, false},
        {"no bytes", {}, {}, false},
        {"a count past the entries", RecordBytes({{0.1f, 0.2f, 0.3f}}, 4 + 12 + 6, 2), {{0.1f, 0.2f, 0.3f}}, false},
        {"a count past 72", RecordBytes(Spread(72), 2000, 100), Spread(72), false},
        {"not numbers", RecordBytes({{nan, nan, nan}}), {{0.0f, 0.0f, 0.0f}}, true},
        {"out of range", RecordBytes({{-1.0f, 2.0f, inf}}), {{0.0f, 1.0f, 1.0f}}, true},
        {"out of order", RecordBytes({{0.5f, 0.0f, 0.5f}, {0.25f, 0.0f, 0.5f}}), {{0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Starts as the opposite of the expected answer, so a Read that leaves the flag untouched
        // fails in every case.
        bool repaired = !c.mRepaired;
        std::vector<StoredPoint> points = Read(c.mBytes, repaired);
        EXPECT_EQ(points, c.mPoints);
        EXPECT_EQ(repaired, c.mRepaired);
    }
}

TEST(FunctionRecordTest, WritingFillsTheParameterWithZerosAfterThePoints)
{
    FunctionRecord record;
    const std::vector<FunctionPointData> points {{0.0f, 0.25f, 0.5f}, {0.5f, 0.75f, 1.0f}};
    record.SetPoints(points);
    // A size of 10 ends inside the first entry, 6 bytes after the 4-byte count; 1200 goes past the
    // 868 bytes of a full record.
    for (const std::size_t size : {std::size_t {0}, std::size_t {10}, FunctionRecord::kSize, std::size_t {1200}})
    {
        SCOPED_TRACE(size);
        EXPECT_EQ(record.Write(size), RecordBytes({{0.0f, 0.25f, 0.5f}, {0.5f, 0.75f, 1.0f}}, size));
    }
    // More points than the record holds: the first 72.
    std::vector<FunctionPointData> many(80, FunctionPointData {0.5f, 0.5f, 0.5f});
    record.SetPoints(many);
    EXPECT_EQ(record.GetCount(), FunctionRecord::kMaxPoints);
}

} // namespace
