#include "jucecorvelllib/src/widgets/sliders/features/WithFeedback.h"

#include "basictools/stlutils/CException.h"

namespace Corvell::JuceCorvellLib
{

void WithFeedback::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                               const DeclarativeUI::ParametersAttributes& parameters)
{
    (void) node;
    (void) shared;
    mFeedbackParamIdx = FindTitle(parameters, "feedback");
    mAssignedParamIdx = FindTitle(parameters, "assigned");
    (void) title;
}

void WithFeedback::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    (void) table;
}

} // namespace Corvell::JuceCorvellLib
