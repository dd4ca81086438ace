#include "jucecorvelllib/src/widgets/sliders/features/WithParamSum.h"

#include "basictools/stlutils/CException.h"

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kSource = "jucecorvelllib/src/widgets/sliders/features/WithParamSum";
} // namespace

void WithParamSum::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                               const DeclarativeUI::ParametersAttributes& parameters)
{
    (void) node;
    (void) shared;
    mSumResultParamIdx = FindTitle(parameters, "sum-result");
    mSumBaseParamIdx = FindTitle(parameters, "sum-base");
    mSumOffsetParamIdx = FindTitle(parameters, "sum-offset");
    if (mSumBaseParamIdx == -1 || mSumOffsetParamIdx == -1)
        throw CException("(" + title + ") WithParamSum misses multiple-param with title \"sum-base\" or \"sum-offset\"",
                         kSource, __LINE__);
}

} // namespace Corvell::JuceCorvellLib
