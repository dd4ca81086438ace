#include "jucecorvelllib/src/widgets/sliders/features/WithSecondaryParam.h"

#include "basictools/stlutils/CException.h"

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kSource = "jucecorvelllib/src/widgets/sliders/features/WithSecondaryParam";
} // namespace

void WithSecondaryParam::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                                     const DeclarativeUI::ParametersAttributes& parameters)
{
    (void) node;
    (void) shared;
    mSecondaryParamIdx = FindTitle(parameters, "secondary");
    if (mSecondaryParamIdx == -1)
        throw CException("(" + title + ") WithSecondaryParam requires a multiple-param with title \"secondary\" ",
                         kSource, __LINE__);
}

void WithSecondaryParam::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    (void) table;
}

} // namespace Corvell::JuceCorvellLib
