#include "jucecorvelllib/src/widgets/sliders/features/WithMouseDownParam.h"

#include "basictools/stlutils/CException.h"

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kSource = "jucecorvelllib/src/widgets/sliders/features/WithMouseDownParam";
} // namespace

void WithMouseDownParam::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                                     const DeclarativeUI::ParametersAttributes& parameters)
{
    (void) node;
    (void) shared;
    mMouseDownParamIdx = FindTitle(parameters, "mouse-down-param");
    if (mMouseDownParamIdx == -1)
        throw CException("(" + title + ") WithMouseDownParam requires a multiple-param with title "
                                                 "\"mouse-down-param\" ",
                         kSource, __LINE__);
}

} // namespace Corvell::JuceCorvellLib
