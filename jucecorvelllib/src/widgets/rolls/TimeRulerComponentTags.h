#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The time ruler tags: "timeruler" and "syncedtimeruler". */
std::span<const DeclarativeUI::ComponentTag> TimeRulerComponentTags();

} // namespace Corvell::JuceCorvellLib
