#pragma once

#include "jucecorvelllib/src/actions/ResizableTabbedGroupBase.h"
#include "jucecorvelllib/src/actions/TabbedGroup.h"

namespace Corvell::JuceCorvellLib
{

/** The action of "resizable_tabbed_group" without a parameter: a tabbed group whose base
    component follows the size of the page shown (each page holds one component). */
class ResizableTabbedGroup : public TabbedGroup, public ResizableTabbedGroupBase
{
public:
    using TabbedGroup::TabbedGroup;

    void SetPage(std::int32_t index, bool byClick) override;
    void SetToggled(bool on) override;
};

} // namespace Corvell::JuceCorvellLib
