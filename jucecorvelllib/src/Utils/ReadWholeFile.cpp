#include "jucecorvelllib/src/Utils/ReadWholeFile.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/xml_tools/ReadFileBytes.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace Corvell::JuceCorvellLib::Utils
{

namespace
{
constexpr std::string_view kLogCategory = "sample";
} // namespace

void ReadWholeFile(const std::string& path, std::string& out)
{
    const std::filesystem::path file = Utf8ToPath(path);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (error || !std::filesystem::exists(status))
        return;
    std::string bytes;
    // A short read keeps only what arrived: zeros in place of the missing bytes would be taken
    // for sample data.
    if (xml_tools::ReadFileBytes(file, bytes, kLogCategory) == xml_tools::FileReadResult::kNotReadable)
        CLog::Log(kLogCategory, kLogError, "Error reading: ", path);
    out = std::move(bytes);
}

} // namespace Corvell::JuceCorvellLib::Utils
