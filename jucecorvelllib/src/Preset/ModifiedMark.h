#pragma once

#include <string>

namespace Corvell::JuceCorvellLib
{

/** Shown right after the current preset's name while it has unsaved changes
    (IPresetManager::GetModifiedMarker hands it out). */
extern const std::string kModifiedMark;

} // namespace Corvell::JuceCorvellLib
