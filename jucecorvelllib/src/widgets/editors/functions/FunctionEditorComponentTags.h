#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The function editor tag: "paramdata-functioneditor". */
std::span<const DeclarativeUI::ComponentTag> FunctionEditorComponentTags();

} // namespace Corvell::JuceCorvellLib
