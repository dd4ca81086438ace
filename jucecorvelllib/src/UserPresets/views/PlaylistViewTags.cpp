/*
 * Gives the GUI builder one table that pairs each playlist view tag with the function that makes
 * its component. PlaylistViewTags hands the table out as a span; a creator then unpacks the
 * ComponentCreation it is given and forwards the element, title, shared state and the builder's
 * preset manager to the view's own Create. No state is kept here beyond the constant table.
 */
#include "jucecorvelllib/src/UserPresets/views/PlaylistViewTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/UserPresets/views/NewPlaylistButton.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistComponent.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistLiveComponent.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistLivePanel.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistsMenu.h"
#include "jucecorvelllib/src/UserPresets/views/TagsListComponent.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;

// The five creators share this form because a table entry needs a plain function with one fixed
// signature, while these views also need the preset manager, which is taken from the builder at
// creation time.
std::unique_ptr<DeclarativeUI::SmartComponent> CreatePlaylistComponent(const ComponentCreation& creation)
{
    return PlaylistComponent::Create(creation.mElement, creation.mTitle, creation.mShared,
                                     creation.mBuilder.GetPresetManager());
}

std::unique_ptr<DeclarativeUI::SmartComponent> CreatePlaylistsMenu(const ComponentCreation& creation)
{
    return PlaylistsMenu::Create(creation.mElement, creation.mTitle, creation.mShared,
                                 creation.mBuilder.GetPresetManager());
}

std::unique_ptr<DeclarativeUI::SmartComponent> CreateLivePlaylistPanel(const ComponentCreation& creation)
{
    return PlaylistLivePanel::Create(creation.mElement, creation.mTitle, creation.mShared,
                                     creation.mBuilder.GetPresetManager());
}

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

// The array length is deduced, so a new view needs just one more line here. PlaylistLiveComponent
// takes the generic creator, as it is made without a preset manager.
constexpr std::array kPlaylistViewTags {
    ComponentTag { PlaylistComponent::kTag, &CreatePlaylistComponent },
    ComponentTag { "playlistsmenu", &CreatePlaylistsMenu },
    ComponentTag { PlaylistLivePanel::kTag, &CreateLivePlaylistPanel },
    ComponentTag { PlaylistLiveComponent::kTag, &DeclarativeUI::CreateFromElement<PlaylistLiveComponent> },
    ComponentTag { TagsListComponent::kTag, &CreateTagsList },
    ComponentTag { NewPlaylistButton::kTag, &CreateNewPlaylistButton },
};
} // namespace

// The span refers to a table with static storage, so callers may keep it for the life of the
// program.
std::span<const DeclarativeUI::ComponentTag> PlaylistViewTags()
{
    return kPlaylistViewTags;
}

} // namespace Corvell::JuceCorvellLib
