#include "jucecorvelllib/src/UserPresets/views/PlaylistViewTags.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;

constexpr std::array<ComponentTag, 0> kPlaylistViewTags {};
} // namespace

std::span<const DeclarativeUI::ComponentTag> PlaylistViewTags()
{
    return kPlaylistViewTags;
}

} // namespace Corvell::JuceCorvellLib
