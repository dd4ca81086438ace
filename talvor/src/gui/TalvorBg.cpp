/*
 * Creates the background component from its XML node: Create reads the node's parameter
 * attributes, and the constructor pairs them with the fixed name list before registering the type
 * as plain painting.
 */
#include "talvor/src/gui/TalvorBg.h"

#include "talvor/src/controller/TalvorConstants.h"

#include "jucecorvelllib/src/DeclarativeUI/PlainPaintingTypes.h"

namespace Corvell::JuceCorvellLib::Talvor
{

const std::vector<std::string>& TalvorBg::ParamNames()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> kNames(Corvell::Talvor::kTalvorBgParams.begin(), Corvell::Talvor::kTalvorBgParams.end());
    return kNames;
}

std::unique_ptr<TalvorBg> TalvorBg::Create(const XmlNode& element, const std::string& title, DeclarativeUI::SShared& shared)
{
    auto created = std::make_unique<TalvorBg>(title, DeclarativeUI::ReadParametersAttributes(element, title, shared, "param"));
    return created;
}

TalvorBg::TalvorBg(const std::string& title, const DeclarativeUI::ParametersAttributes& parameters)
    : NamedParamsComponent(title, ParamNames(), parameters)
{
    // It draws what its node describes and nothing of its own.
    DeclarativeUI::RegisterPlainPaintingType(typeid(TalvorBg));
}

} // namespace Corvell::JuceCorvellLib::Talvor
