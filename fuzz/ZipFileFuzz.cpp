// Zip archives: the central directory and every entry's data.

#include "fuzz/support/FuzzHost.h"

#include "ziptool/src/ZipFile.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    KeystrandFuzz::StartProcess();
    std::istringstream in(KeystrandFuzz::Bytes(data, size));
    try
    {
        Corvell::zip::ZipFile zip;
        zip.ReadCentralDirectory(in);
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
