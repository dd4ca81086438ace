/*
 * Creates the knob backdrop in two steps, construction with the ids read from XML and then
 * InitFromXML, and gives its base a fixed list of parameter names.
 */
#include "talvor/src/gui/ModKnobBg.h"

#include "talvor/src/controller/TalvorConstants.h"

namespace Corvell::JuceCorvellLib::Talvor
{

const std::vector<std::string>& ModKnobBg::ParamNames()
{
    // Copied once from the constant table; later calls return the same vector.
    static const std::vector<std::string> kNames(Corvell::Talvor::kModKnobBgParams.begin(), Corvell::Talvor::kModKnobBgParams.end());
    return kNames;
}

std::unique_ptr<ModKnobBg> ModKnobBg::Create(const XmlNode& element, const std::string& title, DeclarativeUI::SShared& shared)
{
    auto created = std::make_unique<ModKnobBg>(title, DeclarativeUI::ReadParametersAttributes(element, title, shared, "param"));
    created->InitFromXML(element, shared);
    return created;
}

// ParamNames is static, so calling it before the base exists is fine.
ModKnobBg::ModKnobBg(const std::string& title, const DeclarativeUI::ParametersAttributes& parameters)
    : NamedParamsComponent(title, ParamNames(), parameters)
{
}

void ModKnobBg::InitFromXML(const XmlNode& element, DeclarativeUI::SShared& shared)
{
    (void) element;
    (void) shared;
}

} // namespace Corvell::JuceCorvellLib::Talvor
