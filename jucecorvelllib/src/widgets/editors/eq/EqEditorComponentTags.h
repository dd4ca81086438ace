#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The EQ editors' tags: "param-eq" (the earlier product's editor for "Brevik" in a secondary
    builder, the current one otherwise) and "multibandeq". */
std::span<const DeclarativeUI::ComponentTag> EqEditorComponentTags();

} // namespace Corvell::JuceCorvellLib
