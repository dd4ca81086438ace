/*
 * Creates the drag-target component for an element, picking the base class of the template from
 * the "view" string, and instantiates the supported variants.
 */
#include "jucecorvelllib/src/widgets/modulation/ModulationDragTarget.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <limits>

namespace Corvell::JuceCorvellLib
{

// These pair with the extern template declarations in the header, which keep other units from
// instantiating the class themselves. Another view type needs a line here, one in the header and a
// branch in Create.
template class ModulationDragTargetT<Button>;
template class ModulationDragTargetT<DeclarativeUI::SmartComponent>;
template class ModulationDragTargetT<DeclarativeUI::SmartComponentMouseGroup>;

std::unique_ptr<DeclarativeUI::SmartComponent> ModulationDragTarget::Create(const XmlNode& element,
                                                                            const std::string& title,
                                                                            DeclarativeUI::SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const int delayMs = GetAttribute<int>("timer-delay", &element, style, kDefaultDelayMs, shared.mNumericConstants,
                                          std::numeric_limits<int>::max());
    const std::string view = shared.GetOptionalStringAttribute("view", &element, style, "button");
    if (view == "smartcomponent")
        return std::make_unique<ModulationDragTargetT<DeclarativeUI::SmartComponent>>(delayMs, title);
    if (view == "smartcomponentmousegroup")
        return std::make_unique<ModulationDragTargetT<DeclarativeUI::SmartComponentMouseGroup>>(delayMs, title);
    if (view == "button")
    {
        // The constructor already needs the latching flag, so the toggle attributes are read
        // before the button exists and applied in full once it does.
        const ToggleAttributes toggle = Button::GetToggleAttribute(element, shared);
        auto button = std::make_unique<ModulationDragTargetT<Button>>(delayMs, title, toggle.mLatching);
        button->SetToggleAttributes(toggle);
        return button;
    }
    CORVELL_THROW("[ModulationDragTarget] Unsupported view: " + view
                  + ". You might need to implement it in ModulationDragTarget file first.");
}

} // namespace Corvell::JuceCorvellLib
