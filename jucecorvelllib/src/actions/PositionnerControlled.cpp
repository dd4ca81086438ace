/*
 * Applies the layout whose list index equals the current value index of a discrete parameter.
 * Parameter changes, resizes and the end of GUI loading all lead to UpdateViewFromModel, which
 * reads the value afresh and passes it to UseLayout.
 */
#include "jucecorvelllib/src/actions/PositionnerControlled.h"

#include "basictools/stlutils/CException.h"

namespace Corvell::JuceCorvellLib
{

PositionnerControlled::PositionnerControlled(const std::string& title,
                                             DeclarativeUI::IParameterControllerGenerator* generator,
                                             std::int32_t paramId, std::vector<PositionnerLayout> layouts,
                                             std::vector<std::string> layoutList,
                                             DeclarativeUI::SmartComponent* parent)
    : Positionner(title, std::move(layouts), std::move(layoutList), parent), IViewControlled(generator, paramId, nullptr)
{
    // A parameter name that did not resolve binds nothing: it has no values either.
    const std::int32_t n = HasController() ? GetParameterController(-1).GetNbDiscreteValues() : 0;
    if (n < 1)
        CORVELL_THROW("[Positionner] " + mTitle + " : associated parameter should be discrete");
    // The base has taken over the moved list, so its size is read through the getter. A parameter
    // with three values needs three entries; value index 2 then applies the third.
    if (static_cast<std::size_t>(n) != GetLayoutList().size())
        CORVELL_THROW("[Positionner] " + mTitle + " : expected " + std::to_string(n) + " layouts children");
}

PositionnerControlled::~PositionnerControlled()
{
    // Also called in the base destructor, but this part of the object is destroyed before that one
    // runs.
    EndSlotLifetime();
}

void PositionnerControlled::UpdateViewFromModel(std::int32_t)
{
    if (HasController())
        UseLayout(GetParameterController(-1).GetDiscreteIndex());
}

void PositionnerControlled::onSmartComponentResized(DeclarativeUI::SmartComponent*)
{
    // Positions are fractions, so the pixels have to be worked out again for the new size.
    UpdateViewFromModel(-1);
}

void PositionnerControlled::onAllGUILoaded()
{
    UpdateViewFromModel(-1);
}

bool PositionnerControlled::CreateSlot(const std::string& name)
{
    // Goes straight to Slots, past Positionner::CreateSlot, which is where "UseLayout" would be
    // registered.
    return Slots::CreateSlot(name);
}

} // namespace Corvell::JuceCorvellLib
