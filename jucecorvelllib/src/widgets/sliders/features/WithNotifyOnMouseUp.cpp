#include "jucecorvelllib/src/widgets/sliders/features/WithNotifyOnMouseUp.h"

#include "basictools/stlutils/CException.h"

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kSource = "jucecorvelllib/src/widgets/sliders/features/WithNotifyOnMouseUp";
} // namespace

void WithNotifyOnMouseUp::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                                      const DeclarativeUI::ParametersAttributes& parameters)
{
    (void) node;
    (void) shared;
    mSecondaryParamIdx = FindTitle(parameters, "secondary");
    if (mSecondaryParamIdx == -1)
        throw CException("(" + title + ") WithNotifyOnMouseUp requires a multiple-param with title \"secondary\" ",
                         kSource, __LINE__);
}

} // namespace Corvell::JuceCorvellLib
