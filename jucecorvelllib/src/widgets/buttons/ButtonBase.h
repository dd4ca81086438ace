#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

namespace Corvell::JuceCorvellLib
{

/** What both button families ("button" and "ibutton") share: a component with a toggle
    state. Tab groups, control groups and listeners drive buttons through it without
    knowing which family a button belongs to.
    Message thread only.
*/
class ButtonBase : public DeclarativeUI::SmartComponent
{
public:
    using DeclarativeUI::SmartComponent::SmartComponent;

    virtual bool GetToggleState() const = 0;
    virtual void SetToggleState(bool state) = 0;
};

} // namespace Corvell::JuceCorvellLib
