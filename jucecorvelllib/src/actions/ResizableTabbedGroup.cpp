/*
 * Keeps a base component as large as the page shown: the tabbed group switches first, then the new
 * page's component is passed to FitToComponent.
 */
#include "jucecorvelllib/src/actions/ResizableTabbedGroup.h"

namespace Corvell::JuceCorvellLib
{

void ResizableTabbedGroup::SetBaseComponent(DeclarativeUI::SmartComponent* component, std::int32_t width,
                                            std::int32_t height)
{
    ResizableTabbedGroupBase::SetBaseComponent(component, width, height);
    Listen(component);
}

void ResizableTabbedGroup::SetPage(std::int32_t index, bool byClick)
{
    // With exactly one page the fit is left to SetToggled, which can also choose the off
    // component.
    TabbedGroup::SetPage(index, byClick);
    if (GetPages().size() != 1)
        FitToComponent(PageComponent(*this, index));
}

void ResizableTabbedGroup::SetToggled(bool on)
{
    TabbedGroup::SetToggled(on);
    FitToComponent(on ? PageComponent(*this, 0) : GetOffComponent());
}

void ResizableTabbedGroup::onAllGUILoaded()
{
    CheckOneComponentPerPage(*this, "ResizableTabbedGroup");
}

void ResizableTabbedGroup::onSmartComponentResized(DeclarativeUI::SmartComponent* component)
{
    RefitOnResize(*this, component);
}

// The base component belongs to no page, so its deletion ends here and is not passed to
// TabbedGroup.
void ResizableTabbedGroup::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    if (!ForgetBaseComponent(component))
        TabbedGroup::onSmartComponentDeleted(component);
}

} // namespace Corvell::JuceCorvellLib
