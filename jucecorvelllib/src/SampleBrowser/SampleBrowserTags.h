#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The tags of the sample browser, its lists and the sample loader. */
std::span<const DeclarativeUI::ComponentTag> SampleBrowserTags();

} // namespace Corvell::JuceCorvellLib
