#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The multi-column browser tags: the file browser, its list columns, their row template and separators. */
std::span<const DeclarativeUI::ComponentTag> MCBComponentTags();

} // namespace Corvell::JuceCorvellLib
