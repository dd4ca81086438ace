#pragma once

/** The GUI library's names for the path conversions: UTF-8 text, as paths travel through XML,
    presets and settings, to a file-system path and back with forward slashes.
    @code
    const std::filesystem::path file = Utils::Utf8ToPath(text);
    const std::string stored = Utils::ToGenericPath(file);
    @endcode */

#include "basictools/resources/Paths.h"

namespace Corvell::JuceCorvellLib::Utils
{

using ::Corvell::ToGenericPath;
using ::Corvell::Utf8ToPath;

} // namespace Corvell::JuceCorvellLib::Utils
