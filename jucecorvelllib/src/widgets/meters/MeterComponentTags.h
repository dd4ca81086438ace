#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The meter tags: the VU meters, their clip light and peak text, the status and progress
    bars, and the log view "logger_output". */
std::span<const DeclarativeUI::ComponentTag> MeterComponentTags();

} // namespace Corvell::JuceCorvellLib
