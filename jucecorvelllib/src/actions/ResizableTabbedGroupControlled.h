#pragma once

#include "jucecorvelllib/src/actions/ResizableTabbedGroupBase.h"
#include "jucecorvelllib/src/actions/TabbedGroupControlled.h"

namespace Corvell::JuceCorvellLib
{

/** The parameter-driven "resizable_tabbed_group": its base component is set only through
    SetBaseComponent, and then follows the page the parameter shows. */
class ResizableTabbedGroupControlled : public TabbedGroupControlled, public ResizableTabbedGroupBase
{
public:
    using TabbedGroupControlled::TabbedGroupControlled;

    void UpdateViewFromModel(std::int32_t paramId) override;
};

} // namespace Corvell::JuceCorvellLib
