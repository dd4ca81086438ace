/*
 * Picks a button's look by fixed priority: disabled wins over hovered, hovered over plain, and the
 * toggle state chooses the active variant of each.
 */
#include "jucecorvelllib/src/widgets/ibutton/ButtonFeature.h"

#include "jucecorvelllib/src/widgets/ibutton/IButton.h"

namespace Corvell::JuceCorvellLib
{

ButtonFeature::StateLook ButtonFeature::CurrentLook(const IButton& button)
{
    const bool active = button.GetToggleState();
    if (!button.IsEffectivelyEnabled())
        return active ? kDisableActiveLook : kDisableLook;
    if (button.IsHovered())
        return active ? kHoverActiveLook : kHoverLook;
    return active ? kActiveLook : kBaseLook;
}

} // namespace Corvell::JuceCorvellLib
