#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The search bars and the suggestions dialog. */
std::span<const DeclarativeUI::ComponentTag> SearchBarComponentTags();

} // namespace Corvell::JuceCorvellLib
