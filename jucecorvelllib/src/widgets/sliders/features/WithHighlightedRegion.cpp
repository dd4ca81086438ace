#include "jucecorvelllib/src/widgets/sliders/features/WithHighlightedRegion.h"

#include "basictools/stlutils/CException.h"

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kSource = "jucecorvelllib/src/widgets/sliders/features/WithHighlightedRegion";
} // namespace

void WithHighlightedRegion::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                                        const DeclarativeUI::ParametersAttributes& parameters)
{
    (void) node;
    (void) shared;
    mRegionParamIdx = FindTitle(parameters, "highlighted-region");
    if (mRegionParamIdx == -1)
        throw CException("WithHighlightedRegion: Can't find highlighted-region parameter for component " + title,
                         kSource, __LINE__);
    mHighlightOnParamIdx = FindTitle(parameters, "highlight-on");
    mHighlightEditParamIdx = FindTitle(parameters, "highlight-edit");
    mHighlightHoverParamIdx = FindTitle(parameters, "highlight-hover");
}

void WithHighlightedRegion::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    (void) table;
}

} // namespace Corvell::JuceCorvellLib
