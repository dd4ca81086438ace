#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/actions/Positionner.h"

#include <cstdint>

namespace Corvell::JuceCorvellLib
{

/** The positioner driven by a discrete parameter: value index i applies layout entry i, on
    every parameter change, once the GUI is loaded and whenever the parent is resized. It has
    no "UseLayout" slot. */
class PositionnerControlled : public Positionner, public DeclarativeUI::IViewControlled
{
public:
    /** Throws unless the parameter is discrete with as many values as list entries. */
    PositionnerControlled(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                          std::int32_t paramId, std::vector<PositionnerLayout> layouts,
                          std::vector<std::string> layoutList, DeclarativeUI::SmartComponent* parent);
    ~PositionnerControlled() override;

    void UpdateViewFromModel(std::int32_t paramId) override;
    void onSmartComponentResized(DeclarativeUI::SmartComponent* component) override;
    void onAllGUILoaded() override;
    bool CreateSlot(const std::string& name) override;
    using IViewControlled::CreateSlot;
};

} // namespace Corvell::JuceCorvellLib
