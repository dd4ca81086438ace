/*
 * Ties two component tag strings to the preset toolbars they create. Each table row pairs a tag
 * with a function that unpacks a ComponentCreation into the arguments of the matching toolbar's
 * Create, and the accessor hands the table out as a span.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/PresetToolbarComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/BrowserToolbarPreset.h"
#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/SimpleBrowserToolbarPreset.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;

// --- preset toolbar rows ---
std::unique_ptr<DeclarativeUI::SmartComponent> CreateBrowserToolbarPreset(const ComponentCreation& creation)
{
    return BrowserToolbarPreset::Create(creation.mElement, creation.mTitle, creation.mBuilder.GetPresetManager(),
                                        creation.mShared, &creation.mBuilder);
}

std::unique_ptr<DeclarativeUI::SmartComponent> CreateSimpleBrowserToolbarPreset(const ComponentCreation& creation)
{
    return SimpleBrowserToolbarPreset::Create(creation.mElement, creation.mTitle,
                                              creation.mBuilder.GetPresetManager(), creation.mShared,
                                              &creation.mBuilder);
}

// A new toolbar tag needs a row here and a creation function of the same signature; the array
// takes its size from the rows.
constexpr std::array kPresetToolbarTags {
    ComponentTag { "browser_toolbar_preset", &CreateBrowserToolbarPreset },
    ComponentTag { "simple_browser_toolbar_preset", &CreateSimpleBrowserToolbarPreset },
};
// --- end of preset toolbar rows ---
} // namespace

std::span<const DeclarativeUI::ComponentTag> PresetToolbarComponentTags()
{
    // The span owns nothing; it stays valid because the table has static storage.
    return kPresetToolbarTags;
}

} // namespace Corvell::JuceCorvellLib
