// The log configuration file.

#include "fuzz/support/FuzzHost.h"

#include "basictools/log/CLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto path = KeystrandFuzz::WriteInputFile("log.conf", {});
    KeystrandFuzz::WriteInputFile("log.conf", KeystrandFuzz::Bytes(data, size));
    (void) Corvell::CLog::ParseConfigFile(path.string());
    return 0;
}
