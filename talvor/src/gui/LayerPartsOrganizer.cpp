/*
 * Builds the panel's fixed name list from the shared constants and passes it, with the ids read
 * from the node's "param" attribute, to the NamedParamsComponent base.
 */
#include "talvor/src/gui/LayerPartsOrganizer.h"

#include "talvor/src/controller/TalvorConstants.h"

namespace Corvell::JuceCorvellLib::Talvor
{

const std::vector<std::string>& LayerPartsOrganizer::ParamNames()
{
    // Filled on the first call and kept for the process, so the returned reference stays valid.
    static const std::vector<std::string> kNames(Corvell::Talvor::kLayerPartsOrganizerParams.begin(), Corvell::Talvor::kLayerPartsOrganizerParams.end());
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
