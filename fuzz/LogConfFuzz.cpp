// The log configuration file: the log's own lines, then the performance logger's "PERF_" lines.

#include "fuzz/support/FuzzHost.h"

#include "basictools/log/CLog.h"
#include "basictools/perf/PerfLoggerConf.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto path = KeystrandFuzz::WriteInputFile("log.conf", {});
    const std::string bytes = KeystrandFuzz::Bytes(data, size);
    KeystrandFuzz::WriteInputFile("log.conf", bytes);
    (void) Corvell::CLog::ParseConfigFile(path.string());

    std::istringstream in(bytes);
    Corvell::PerfLoggerConf::FileValues values;
    Corvell::PerfLoggerConf::ReadConfFile(in, values);
    Corvell::PerfLoggerConf conf;
    std::ostringstream messages;
    conf.ReadSettings(values, {}, messages);
    return 0;
}
