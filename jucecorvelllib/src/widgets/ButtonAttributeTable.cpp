/*
 * Answers a button's attribute-table and slot requests entirely from SmartComponent, so buttons
 * gain no attributes or slots of their own here.
 */
#include "jucecorvelllib/src/widgets/Button.h"

#include "jucecorvelllib/src/DeclarativeUI/AttributesHolder.h"

namespace Corvell::JuceCorvellLib
{

const DeclarativeUI::AttributesTable& Button::GetAttributesTable() const
{
    return SmartComponent::GetAttributesTable();
}

bool Button::CreateSlot(const std::string& name)
{
    return SmartComponent::CreateSlot(name);
}

} // namespace Corvell::JuceCorvellLib
