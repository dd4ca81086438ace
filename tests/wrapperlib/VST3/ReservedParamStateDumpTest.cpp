// Debug copies of host states: written to the log folder only while "state" logs at debug.

#include "wrapperlib/src/VST3/BaseController.h"

#include "basictools/resources/Paths.h"
#include "tests/support/LogCapture.h"

#include "public.sdk/source/common/memorystream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Steinberg;
namespace WL = Corvell::WrapperLib;
namespace fs = std::filesystem;

namespace
{

// Checks the debug dumps of host state by running them under a chosen log level and then looking
// into the real log folder. LogFolder finds that folder, StreamOf prepares an input stream and
// ReadFile fetches the result. The log capture has to exist before a dump is made, because the
// level it sets decides whether a file is written at all.
fs::path LogFolder()
{
    std::string folder;
    EXPECT_TRUE(Corvell::GetKnownFolderPath(Corvell::KnownFolder::Logs, folder));
    return Corvell::Utf8ToPath(folder);
}

// A file that cannot be opened reads as an empty string, so a missing dump shows up as a mismatch
// with the expected text.
std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Writing leaves the position at the end, so it is moved explicitly to where the dump should
// begin. The cast is there because write takes a non-const buffer, and owned adopts the first
// reference without adding another.
IPtr<MemoryStream> StreamOf(const std::string& bytes, int64 position)
{
    auto stream = owned(new MemoryStream());
    int32 written = 0;
    stream->write(const_cast<char*>(bytes.data()), static_cast<int32>(bytes.size()), &written);
    stream->seek(position, IBStream::kIBSeekSet, nullptr);
    return stream;
}

TEST(ReservedParamStateDump, StreamRestIsCopiedAndThePositionKept)
{
    KeystrandTest::LogCapture log({ "state debug" });
    // "header" is six bytes long, so from position 6 only "PAYLOAD" remains to be copied.
    auto stream = StreamOf("headerPAYLOAD", 6);
    WL::BaseController::DumpStateStream(stream, "dump_stream_test.bin");

    EXPECT_EQ(ReadFile(LogFolder() / "dump_stream_test.bin"), "PAYLOAD");
    int64 position = -1;
    stream->tell(&position);
    EXPECT_EQ(position, 6);
    EXPECT_FALSE(fs::exists(fs::current_path() / "dump_stream_test.bin"));
}

TEST(ReservedParamStateDump, ArchiveIsWrittenAsText)
{
    KeystrandTest::LogCapture log({ "state debug" });
    Corvell::JuceCorvellLib::PresetData record;
    record.mId.mName = "Dumped";
    record.mParameters["Volume"] = 0.5f;
    WL::BaseController::DumpStateArchive(record, "dump_archive_test.bin");

    // Read back through the archive's own reader, so the test depends on the content and not on
    // the exact text layout.
    std::ifstream file(LogFolder() / "dump_archive_test.bin", std::ios::binary);
    Corvell::JuceCorvellLib::PresetData read;
    Corvell::JuceCorvellLib::PresetData::FromTextArchive(read, file);
    EXPECT_EQ(read.mId.mName, "Dumped");
    EXPECT_EQ(read.mParameters["Volume"], 0.5f);
}

TEST(ReservedParamStateDump, NothingIsWrittenBelowDebugLevel)
{
    KeystrandTest::LogCapture log({ "state info" });
    auto stream = StreamOf("PAYLOAD", 0);
    WL::BaseController::DumpStateStream(stream, "dump_quiet_test.bin");
    WL::BaseController::DumpStateArchive(Corvell::JuceCorvellLib::PresetData(), "dump_quiet_archive_test.bin");
    EXPECT_FALSE(fs::exists(LogFolder() / "dump_quiet_test.bin"));
    EXPECT_FALSE(fs::exists(LogFolder() / "dump_quiet_archive_test.bin"));
}

TEST(ReservedParamStateDump, EmptyStreamIsReportedAndNamesCannotLeaveTheFolder)
{
    KeystrandTest::LogCapture log({ "state debug" });
    auto empty = owned(new MemoryStream());
    WL::BaseController::DumpStateStream(empty, "dump_empty_test.bin");
    // A stream with nothing to copy counts as an error and is logged.
    EXPECT_TRUE(log.HasLine("state", "error", "Error when writing file to stream"));

    auto stream = StreamOf("PAYLOAD", 0);
    WL::BaseController::DumpStateStream(stream, "../dump_escape_test.bin");
    // A null stream must neither crash nor leave a file behind.
    WL::BaseController::DumpStateStream(nullptr, "dump_null_test.bin");
    EXPECT_FALSE(fs::exists(LogFolder().parent_path() / "dump_escape_test.bin"));
    EXPECT_FALSE(fs::exists(LogFolder() / "dump_null_test.bin"));
}

} // namespace
