#include "talvor/src/gui/LayerPartsOrganizer.h"

namespace Corvell::JuceCorvellLib::Talvor
{

const std::vector<std::string>& LayerPartsOrganizer::ParamNames()
{
    static const std::vector<std::string> kNames {"layer-part-organization", "multisample1-routing", "multisample2-routing", "synth1-routing", "synth2-routing"};
    return kNames;
}

std::unique_ptr<LayerPartsOrganizer> LayerPartsOrganizer::Create(const XmlNode& element, const std::string& title, DeclarativeUI::SShared& shared)
{
    auto created = std::make_unique<LayerPartsOrganizer>(title, DeclarativeUI::ReadParametersAttributes(element, title, shared, "param"));
    return created;
}

LayerPartsOrganizer::LayerPartsOrganizer(const std::string& title, const DeclarativeUI::ParametersAttributes& parameters)
    : NamedParamsComponent(title, ParamNames(), parameters)
{
}

} // namespace Corvell::JuceCorvellLib::Talvor
