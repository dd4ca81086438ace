#include "talvor/src/gui/sliders/WithTalvorModulation.h"

namespace Corvell::JuceCorvellLib::Talvor
{

void WithTalvorModulation::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                                       const DeclarativeUI::ParametersAttributes& parameters)
{
    WithModulationDisplay::InitFromXML(node, title, shared, parameters);
}

void WithTalvorModulation::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    (void) table;
}

} // namespace Corvell::JuceCorvellLib::Talvor
