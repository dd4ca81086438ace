#include "jucecorvelllib/src/widgets/sliders/features/WithParamConstrainer.h"

#include "basictools/stlutils/CException.h"

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kSource = "jucecorvelllib/src/widgets/sliders/features/WithParamConstrainer";
} // namespace

void WithParamConstrainer::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                                       const DeclarativeUI::ParametersAttributes& parameters)
{
    (void) node;
    (void) shared;
    mUpperParamIdx = FindTitle(parameters, "constrain-upper");
    mLowerParamIdx = FindTitle(parameters, "constrain-lower");
    if (mUpperParamIdx == -1 && mLowerParamIdx == -1)
        throw CException("(" + title
                             + ") WithParamConstrainer requires at least a multiple-param with title "
                               "\"constrain-upper\" or \"constrain-lower\"",
                         kSource, __LINE__);
}

void WithParamConstrainer::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    (void) table;
}

} // namespace Corvell::JuceCorvellLib
