/*
 * Resizes the base component after the parameter has switched the page, so the fit follows the
 * model rather than a click.
 */
#include "jucecorvelllib/src/actions/ResizableTabbedGroupControlled.h"

namespace Corvell::JuceCorvellLib
{

void ResizableTabbedGroupControlled::SetBaseComponent(DeclarativeUI::SmartComponent* component, std::int32_t width,
                                                      std::int32_t height)
{
    ResizableTabbedGroupBase::SetBaseComponent(component, width, height);
    Listen(component);
}

void ResizableTabbedGroupControlled::UpdateViewFromModel(std::int32_t paramId)
{
    TabbedGroupControlled::UpdateViewFromModel(paramId);
    // With a single page the parameter acts as a switch: 1 or more fits page 0, less fits the off
    // component. With several pages it is the page index, and an index outside fits to no
    // component.
    const std::int32_t index = GetParamIndex();
    if (GetPages().size() == 1)
        FitToComponent(index >= 1 ? PageComponent(*this, 0) : GetOffComponent());
    else
        FitToComponent(PageComponent(*this, index));
}

void ResizableTabbedGroupControlled::onSmartComponentResized(DeclarativeUI::SmartComponent* component)
{
    RefitOnResize(*this, component);
}

void ResizableTabbedGroupControlled::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    if (!ForgetBaseComponent(component))
        TabbedGroup::onSmartComponentDeleted(component);
}

} // namespace Corvell::JuceCorvellLib
