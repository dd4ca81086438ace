#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>
#include <string_view>

namespace Corvell::JuceCorvellLib::TinctoShared
{

/** The shared screens' tags; the product's builder creates them. */
std::span<const DeclarativeUI::ComponentTag> TinctoSharedComponentTags();

/** The row of `tag`, by its text; none for a tag that is not a shared screen's. */
const DeclarativeUI::ComponentTag* FindTinctoSharedComponentTag(std::string_view tag);

} // namespace Corvell::JuceCorvellLib::TinctoShared
