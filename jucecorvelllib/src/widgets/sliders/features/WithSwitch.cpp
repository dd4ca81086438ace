#include "jucecorvelllib/src/widgets/sliders/features/WithSwitch.h"

#include "basictools/stlutils/CException.h"

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kSource = "jucecorvelllib/src/widgets/sliders/features/WithSwitch";
} // namespace

void WithSwitch::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                             const DeclarativeUI::ParametersAttributes& parameters)
{
    (void) node;
    (void) shared;
    mSwitchParamIdx = FindTitle(parameters, "Switch");
    if (mSwitchParamIdx == -1)
        throw CException("Can't find switch parameter for component " + title, kSource, __LINE__);
}

void WithSwitch::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    (void) table;
}

} // namespace Corvell::JuceCorvellLib
