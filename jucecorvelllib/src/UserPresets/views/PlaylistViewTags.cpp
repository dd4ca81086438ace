#include "jucecorvelllib/src/UserPresets/views/PlaylistViewTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistLiveComponent.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistLivePanel.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;

// Live playlist panel
std::unique_ptr<DeclarativeUI::SmartComponent> CreateLivePlaylistPanel(const ComponentCreation& creation)
{
    return PlaylistLivePanel::Create(creation.mElement, creation.mTitle, creation.mShared,
                                     creation.mBuilder.GetPresetManager());
}
// End of the live playlist panel

constexpr std::array kPlaylistViewTags {
    // Live playlist panel
    ComponentTag { PlaylistLivePanel::kTag, &CreateLivePlaylistPanel },
    ComponentTag { PlaylistLiveComponent::kTag, &DeclarativeUI::CreateFromElement<PlaylistLiveComponent> },
    // End of the live playlist panel
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> PlaylistViewTags()
{
    return kPlaylistViewTags;
}

} // namespace Corvell::JuceCorvellLib
