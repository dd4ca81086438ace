/*
 * Pairs the panel's XML tag with its factory function in a constant table and hands that table out
 * as a read-only view.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/PresetBrowserComponentTags.h"

#include "jucecorvelllib/src/widgets/presetbrowser/PresetBrowser.h"
#include "jucecorvelllib/src/widgets/presetbrowser/PresetBrowserNames.h"

namespace Corvell::JuceCorvellLib
{

namespace
{
const DeclarativeUI::ComponentTag kTags[] = {
    { PresetBrowserNames::kTag, &PresetBrowser::Create },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> PresetBrowserComponentTags()
{
    // The span only points at kTags, which stays valid after the return because it has static
    // storage duration.
    return kTags;
}

} // namespace Corvell::JuceCorvellLib
