// The desktop's user-dirs.dirs file, as the desktop folder lookup reads it.

#include "platform/win/UserDirs.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > Corvell::Platform::kMaxUserDirsFileSize)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto folder = Corvell::Platform::ParseUserDirsEntry(text, "XDG_DESKTOP_DIR", "/home/u"))
        if (folder->empty() || folder->front() != '/')
            std::abort();
    return 0;
}
