#pragma once

#include "jucecorvelllib/src/actions/ResizableTabbedGroupBase.h"
#include "jucecorvelllib/src/actions/TabbedGroupControlled.h"

namespace Corvell::JuceCorvellLib
{

/** The parameter-driven "resizable_tabbed_group": its base component (from the XML or
    SetBaseComponent) follows the page the parameter shows, and the page on screen when it
    is resized. */
class ResizableTabbedGroupControlled : public TabbedGroupControlled, public ResizableTabbedGroupBase
{
public:
    using TabbedGroupControlled::TabbedGroupControlled;

    /** Also listens to the base component, so that its deletion is heard. */
    void SetBaseComponent(DeclarativeUI::SmartComponent* component, std::int32_t width, std::int32_t height) override;
    void UpdateViewFromModel(std::int32_t paramId) override;
    void onSmartComponentResized(DeclarativeUI::SmartComponent* component) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;
};

} // namespace Corvell::JuceCorvellLib
