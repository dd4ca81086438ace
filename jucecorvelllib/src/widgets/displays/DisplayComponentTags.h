#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The display tags: the shadow and glow wrappers, the parameter text, the stream tracer, the
    circular bands and the highlights. */
std::span<const DeclarativeUI::ComponentTag> DisplayComponentTags();

} // namespace Corvell::JuceCorvellLib
