#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The file widget tags: "file_navigator" and "varo_file_browser". */
std::span<const DeclarativeUI::ComponentTag> FileWidgetTags();

} // namespace Corvell::JuceCorvellLib
