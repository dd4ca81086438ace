// Host executable file names, as a host installs itself, matched against the host types.

#include "wrapperlib/src/VST3/HostType.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Corvell::WrapperLib;
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    const int32_t type = HostTypeFromExecutableName(name);
    if (type < kHostTypeUnknown || type > kLastHostType)
        std::abort();
    return 0;
}
