#pragma once

#include <algorithm>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The path text the file widgets store and emit: every backslash turned into "/". */
inline std::string GenericPathText(std::string text)
{
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

} // namespace Corvell::JuceCorvellLib
