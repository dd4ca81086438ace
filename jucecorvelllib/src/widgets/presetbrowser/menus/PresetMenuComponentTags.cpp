#include "jucecorvelllib/src/widgets/presetbrowser/menus/PresetMenuComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/widgets/presetbrowser/menus/PresetLoaderComponent.h"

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

constexpr std::array kPresetMenuTags {
    ComponentTag { "presetloader", &CreatePresetLoader },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> PresetMenuComponentTags()
{
    return kPresetMenuTags;
}

} // namespace Corvell::JuceCorvellLib
