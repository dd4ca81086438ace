#pragma once

#include "jucecorvelllib/src/widgets/sliders/features/WithModulationDisplay.h"

#include <string>

namespace Corvell::JuceCorvellLib::Talvor
{

/** The product's modulation display: the modulation display with the product's own span
    outline and colours while a modulation is shown.
    This is its least form: it takes its place in the product's compositions (construction,
    the modulation display's parameter titles) and has no say yet in any composed operation. */
class WithTalvorModulation : public WithModulationDisplay
{
public:
    /** The modulation display's reader. */
    void InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                     const DeclarativeUI::ParametersAttributes& parameters);
    /** It adds no entries, not even those of the modulation display. */
    static void DescribeAttributes(DeclarativeUI::AttributesTable& table);
};

} // namespace Corvell::JuceCorvellLib::Talvor
