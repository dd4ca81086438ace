#include "jucecorvelllib/src/UserPresets/views/PlaylistViewTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistComponent.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistsMenu.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;

// The playlist view
std::unique_ptr<DeclarativeUI::SmartComponent> CreatePlaylistComponent(const ComponentCreation& creation)
{
    return PlaylistComponent::Create(creation.mElement, creation.mTitle, creation.mShared,
                                     creation.mBuilder.GetPresetManager());
}

// Playlists menu
std::unique_ptr<DeclarativeUI::SmartComponent> CreatePlaylistsMenu(const ComponentCreation& creation)
{
    return PlaylistsMenu::Create(creation.mElement, creation.mTitle, creation.mShared,
                                 creation.mBuilder.GetPresetManager());
}

constexpr std::array kPlaylistViewTags {
    ComponentTag { PlaylistComponent::kTag, &CreatePlaylistComponent },
    // Playlists menu
    ComponentTag { "playlistsmenu", &CreatePlaylistsMenu },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> PlaylistViewTags()
{
    return kPlaylistViewTags;
}

} // namespace Corvell::JuceCorvellLib
