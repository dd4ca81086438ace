#pragma once

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

class IViewControlled;
class SmartComponent;

/** What the parameter binding needs of the view's parameter tooltip manager: it keeps the
    bound components it shows tooltips for. Registering also makes the manager hear the
    component's mouse (the manager adds itself as the component's listener). GUI thread only.
*/
class ParamTooltipManager
{
public:
    virtual ~ParamTooltipManager() = default;

    virtual bool IsRegistered(const SmartComponent& component) const = 0;
    /** Records the pair; `component` and `view` outlive their registration. */
    virtual void Register(SmartComponent& component, IViewControlled& view) = 0;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
