#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The new sample browser's tags: "newsamplelist", "samplefolderexplorer" and "newsamplebrowser". */
std::span<const DeclarativeUI::ComponentTag> NewSampleBrowserTags();

} // namespace Corvell::JuceCorvellLib
