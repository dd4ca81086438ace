/*
 * Ties each of the two drop-down tag names to a function that builds the matching widget. Both
 * functions just forward the element, title and shared state of the creation request to the static
 * Create of their class, so attribute reading and its failures stay in the widgets.
 */
#include "jucecorvelllib/src/widgets/localpresets/LocalPresetComboTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/widgets/localpresets/LocalPresetComboNames.h"
#include "jucecorvelllib/src/widgets/localpresets/LocalPresetComboboxBrowser.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;

std::unique_ptr<DeclarativeUI::SmartComponent> CreateLocalPresetCombo(const ComponentCreation& creation)
{
    return LocalPresetComboboxBrowser::Create(creation.mElement, creation.mTitle, creation.mShared);
}

std::unique_ptr<DeclarativeUI::SmartComponent> CreateLocalPresetComboControlled(const ComponentCreation& creation)
{
    return LocalPresetComboboxBrowserControlled::Create(creation.mElement, creation.mTitle, creation.mShared);
}

constexpr std::array kLocalPresetComboTags {
    ComponentTag { LocalPresetComboNames::kTag, &CreateLocalPresetCombo },
    ComponentTag { LocalPresetComboNames::kControlledTag, &CreateLocalPresetComboControlled },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> LocalPresetComboTags()
{
    // The span points into a constexpr array with static storage duration, so it stays valid for
    // the whole run.
    return kLocalPresetComboTags;
}

} // namespace Corvell::JuceCorvellLib
