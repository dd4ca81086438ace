#include "jucecorvelllib/src/widgets/sliders/features/WithFaderRandom.h"

namespace Corvell::JuceCorvellLib
{

void WithFaderRandom::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                                  const DeclarativeUI::ParametersAttributes& parameters)
{
    mRandAmountParamIdx = FindTitle(parameters, "rand-amount");
    mDeviationParamIdx = FindTitle(parameters, "deviation");
    mRandLockParamIdx = FindTitle(parameters, "rand-lock");
    WithFader::InitFromXML(node, title, shared, parameters);
}

void WithFaderRandom::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    (void) table;
}

} // namespace Corvell::JuceCorvellLib
