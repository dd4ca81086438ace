#include "jucecorvelllib/src/UserPresets/views/PlaylistViewTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/UserPresets/views/NewPlaylistButton.h"
#include "jucecorvelllib/src/UserPresets/views/TagsListComponent.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;

// Tags list and new-playlist button.
std::unique_ptr<DeclarativeUI::SmartComponent> CreateTagsList(const ComponentCreation& creation)
{
    return TagsListComponent::Create(creation.mElement, creation.mTitle, creation.mShared,
                                     creation.mBuilder.GetPresetManager());
}

std::unique_ptr<DeclarativeUI::SmartComponent> CreateNewPlaylistButton(const ComponentCreation& creation)
{
    return NewPlaylistButton::Create(creation.mElement, creation.mTitle, creation.mShared,
                                     creation.mBuilder.GetPresetManager());
}

constexpr std::array kPlaylistViewTags {
    // Tags list and new-playlist button.
    ComponentTag { TagsListComponent::kTag, &CreateTagsList },
    ComponentTag { NewPlaylistButton::kTag, &CreateNewPlaylistButton },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> PlaylistViewTags()
{
    return kPlaylistViewTags;
}

} // namespace Corvell::JuceCorvellLib
