#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The preset result list, its header and the preset drop target. */
std::span<const DeclarativeUI::ComponentTag> PresetResultComponentTags();

} // namespace Corvell::JuceCorvellLib
