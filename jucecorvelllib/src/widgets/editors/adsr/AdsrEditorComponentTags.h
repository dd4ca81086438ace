#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The ADSR editor group's tags: "adsrenvelope" and "voicemodulator". */
std::span<const DeclarativeUI::ComponentTag> AdsrEditorComponentTags();

} // namespace Corvell::JuceCorvellLib
