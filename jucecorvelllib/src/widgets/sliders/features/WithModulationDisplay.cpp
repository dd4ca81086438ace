#include "jucecorvelllib/src/widgets/sliders/features/WithModulationDisplay.h"

#include "basictools/stlutils/CException.h"

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kSource = "jucecorvelllib/src/widgets/sliders/features/WithModulationDisplay";
} // namespace

void WithModulationDisplay::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                                        const DeclarativeUI::ParametersAttributes& parameters)
{
    WithFeedback::InitFromXML(node, title, shared, parameters);
    mModAmountParamIdx = FindTitle(parameters, "mod-amount");
    if (mModAmountParamIdx == -1)
        throw CException("(" + title + ") : WithModulationDisplay requires a multiple-param with title \"mod-amount\" ",
                         kSource, __LINE__);
    mModActivatedParamIdx = FindTitle(parameters, "mod-activated");
}

void WithModulationDisplay::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    WithFeedback::DescribeAttributes(table);
}

} // namespace Corvell::JuceCorvellLib
