/*
 * Maps two markup tags to the functions that create their components, for a builder to look up.
 * Both creators take the preset manager from the builder in the creation context and pass it on as
 * a plain pointer, so the components do not own it.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/menus/PresetMenuComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/widgets/presetbrowser/menus/PresetLoaderComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/menus/PresetMultiLoaderComponent.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;

std::unique_ptr<DeclarativeUI::SmartComponent> CreatePresetLoader(const ComponentCreation& creation)
{
    return PresetLoaderComponent::Create(creation.mElement, creation.mTitle, creation.mShared,
                                         creation.mBuilder.GetPresetManager());
}

// The voices are found among the children once they are built.
std::unique_ptr<DeclarativeUI::SmartComponent> CreatePresetMultiLoader(const ComponentCreation& creation)
{
    MultiLoaderConfig config = MultiLoaderConfig::Read(creation.mElement, creation.mShared);
    return std::make_unique<PresetMultiLoaderComponent>(creation.mTitle, creation.mBuilder.GetPresetManager(),
                                                        std::move(config), creation.mShared.mBuilderIndex);
}

constexpr std::array kPresetMenuTags {
    ComponentTag { "presetloader", &CreatePresetLoader },
    ComponentTag { PresetMultiLoaderComponent::kTag, &CreatePresetMultiLoader },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> PresetMenuComponentTags()
{
    // The span views a constant array with static storage, so it stays valid for the whole run and
    // callers may keep it without copying.
    return kPresetMenuTags;
}

} // namespace Corvell::JuceCorvellLib
