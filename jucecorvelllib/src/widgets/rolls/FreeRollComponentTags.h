#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The free roll tags: "freepianoroll" and "freevelocityroll". */
std::span<const DeclarativeUI::ComponentTag> FreeRollComponentTags();

} // namespace Corvell::JuceCorvellLib
