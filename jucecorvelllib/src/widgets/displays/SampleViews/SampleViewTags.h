#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The sample display tags: "samplewaveformviewer", "sampleviewer" and "samplemarker". */
std::span<const DeclarativeUI::ComponentTag> SampleViewTags();

} // namespace Corvell::JuceCorvellLib
