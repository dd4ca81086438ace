/*
 * Ties three XML tag names to the functions that build their components. Each function unpacks a
 * ComponentCreation and forwards its element, title, shared state and the builder's preset manager
 * to the static Create of one class, handing the new component to the caller.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/popups/PresetPopupComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/widgets/presetbrowser/popups/BrowserCombobox.h"
#include "jucecorvelllib/src/widgets/presetbrowser/popups/PresetInfoViewer.h"
#include "jucecorvelllib/src/widgets/presetbrowser/popups/PresetSavePopup.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;

std::unique_ptr<DeclarativeUI::SmartComponent> CreateBrowserCombobox(const ComponentCreation& creation)
{
    return BrowserCombobox::Create(creation.mElement, creation.mTitle, creation.mShared,
                                   creation.mBuilder.GetPresetManager());
}

std::unique_ptr<DeclarativeUI::SmartComponent> CreatePresetSavePopup(const ComponentCreation& creation)
{
    return PresetSavePopup::Create(creation.mElement, creation.mTitle, creation.mShared,
                                   creation.mBuilder.GetPresetManager());
}

std::unique_ptr<DeclarativeUI::SmartComponent> CreatePresetInfoViewer(const ComponentCreation& creation)
{
    // The title arrives as the component's name. Create throws std::runtime_error when there is no
    // browser controller, and nothing here catches it, so it reaches whoever asked for the
    // component.
    return PresetInfoViewer::Create(creation.mElement, creation.mTitle, creation.mShared,
                                    creation.mBuilder.GetPresetManager());
}

constexpr std::array kPresetPopupTags {
    ComponentTag { "browsercombobox", &CreateBrowserCombobox },
    ComponentTag { "preset-save-popup", &CreatePresetSavePopup },
    ComponentTag { "preset-viewer", &CreatePresetInfoViewer },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> PresetPopupComponentTags()
{
    // The span points into an array with static storage, so callers may keep it.
    return kPresetPopupTags;
}

} // namespace Corvell::JuceCorvellLib
