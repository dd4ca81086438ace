#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "talvor/src/gui/NamedParamsComponent.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::Talvor
{

/** The panel that places the layer parts, bound to the organisation and the four parts' routings. */
class LayerPartsOrganizer : public NamedParamsComponent
{
public:
    /** The parameter names, in binding order. */
    static const std::vector<std::string>& ParamNames();

    static std::unique_ptr<LayerPartsOrganizer> Create(const XmlNode& element, const std::string& title, DeclarativeUI::SShared& shared);

    LayerPartsOrganizer(const std::string& title, const DeclarativeUI::ParametersAttributes& parameters);
};

} // namespace Corvell::JuceCorvellLib::Talvor
