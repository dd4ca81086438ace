#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The equaliser display tags: "eq_spectrum". */
std::span<const DeclarativeUI::ComponentTag> EqSpectrumComponentTags();

} // namespace Corvell::JuceCorvellLib
