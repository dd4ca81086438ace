#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The combo box tags: "combobox" and "combobox-custom". */
std::span<const DeclarativeUI::ComponentTag> ComboboxComponentTags();

} // namespace Corvell::JuceCorvellLib
