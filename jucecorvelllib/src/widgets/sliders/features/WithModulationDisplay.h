#pragma once

#include "jucecorvelllib/src/widgets/sliders/features/WithFeedback.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The display of a modulation amount (title "mod-amount", required; "mod-activated" optional),
    over the feedback display it derives from.
    This is its least form: it takes its place in the compositions (construction, its
    parameter titles, its attribute entry point) and has no say yet in any composed
    operation. */
class WithModulationDisplay : public WithFeedback
{
public:
    /** Finds its parameters by title; a missing required title throws CException. */
    void InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                     const DeclarativeUI::ParametersAttributes& parameters);
    /** Its entries, after those of WithFeedback. */
    static void DescribeAttributes(DeclarativeUI::AttributesTable& table);

    /** List indices of its parameters; -1 when absent. */
    std::int32_t mModAmountParamIdx = -1;
    std::int32_t mModActivatedParamIdx = -1;
};

} // namespace Corvell::JuceCorvellLib
