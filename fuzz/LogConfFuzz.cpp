// The log configuration file: the log's own lines, then the performance logger's "PERF_" lines;
// and the rotation's index file, which any program of the user can rewrite, read as a rotated
// log opens.

#include "fuzz/support/FuzzHost.h"

#include "basictools/log/CLog.h"
#include "basictools/perf/PerfLoggerConf.h"

#include <fstream>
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

    static const auto folder = KeystrandFuzz::FreshFolder("log-rotation");
    std::ofstream(folder / "run_N.log", std::ios::binary | std::ios::trunc) << bytes;
    {
        Corvell::CLog log;
        std::string output = (folder / "run.log").string();
        log.OpenOutputFile(output, false, 3);
    }
    return 0;
}
