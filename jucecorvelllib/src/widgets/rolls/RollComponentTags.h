#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The roll tags: the free and float-parameter piano and velocity rolls, and the time rulers
    "timeruler" and "syncedtimeruler". */
std::span<const DeclarativeUI::ComponentTag> RollComponentTags();

} // namespace Corvell::JuceCorvellLib
