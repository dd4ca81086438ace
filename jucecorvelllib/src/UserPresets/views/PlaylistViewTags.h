#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The tags of the playlist, live playlist, tag and playlists-menu views. */
std::span<const DeclarativeUI::ComponentTag> PlaylistViewTags();

} // namespace Corvell::JuceCorvellLib
