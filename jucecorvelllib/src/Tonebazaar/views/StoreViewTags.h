#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The tags of the store's page, pack tiles, pack viewer and result list. */
std::span<const DeclarativeUI::ComponentTag> StoreViewTags();

} // namespace Corvell::JuceCorvellLib
