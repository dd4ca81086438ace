#pragma once

#include "jucecorvelllib/src/Utils/PathUtils.h"

#include <string>

namespace Corvell::JuceCorvellLib::Utils
{

/** The raw bytes of the file at `path` (UTF-8) into `out`, for readers of binary files such as
    samples. A missing file leaves `out` as it was and logs nothing. Otherwise `out` holds
    exactly the bytes that arrived: empty for a file that cannot be read or is 2 GiB or larger,
    the part read before a short read stopped. Problems are logged in category "sample".
    @code
    std::string bytes;
    Utils::ReadWholeFile(ToGenericPath(file), bytes);
    @endcode
    Any thread; never throws for a file-system problem. */
void ReadWholeFile(const std::string& path, std::string& out);

} // namespace Corvell::JuceCorvellLib::Utils
