#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::Talvor
{

/** A component whose parameters are bound by the names its class declares, each from the
    node's titled "multiple_params"; a name the node leaves out stays unbound. */
class NamedParamsComponent : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlledWithParamList
{
public:
    NamedParamsComponent(const std::string& title, const std::vector<std::string>& declaredNames,
                         const DeclarativeUI::ParametersAttributes& parameters)
        : SmartComponent(title),
          IViewControlledWithParamList(parameters.mGenerator, this,
                                       DeclarativeUI::ParamListDeclaration {declaredNames, parameters.mNames, parameters.mIds})
    {
    }

    void UpdateViewFromModel(std::int32_t) override { repaint(); }
};

} // namespace Corvell::JuceCorvellLib::Talvor
