/*
 * Chooses which of a feature's state looks fits the button at this moment, and converts a side
 * attribute's text to the integer kept in the attributes table.
 */
#include "jucecorvelllib/src/widgets/buttons/ButtonFeature.h"

#include "jucecorvelllib/src/graphics/ADrawable.h"
#include "jucecorvelllib/src/widgets/buttons/IButton.h"

#include <cstdint>

namespace Corvell::JuceCorvellLib
{

ButtonFeature::StateLook ButtonFeature::CurrentLook(const IButton& button)
{
    const bool active = button.GetToggleState();
    // Disabled outranks hovered: a toggled-on, disabled button under the mouse gets
    // kDisableActiveLook.
    if (!button.IsEffectivelyEnabled())
        return active ? kDisableActiveLook : kDisableLook;
    if (button.IsHovered())
        return active ? kHoverActiveLook : kHoverLook;
    return active ? kActiveLook : kBaseLook;
}

DeclarativeUI::AttributeValue ButtonFeature::ParseSide(const std::string& text, const std::string& holderName)
{
    return DeclarativeUI::AttributeValue(
        static_cast<std::int64_t>(ADrawable::GetSidesFromAttribute(text, holderName, 1)));
}

} // namespace Corvell::JuceCorvellLib
