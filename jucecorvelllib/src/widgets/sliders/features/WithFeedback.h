#pragma once

#include "jucecorvelllib/src/widgets/sliders/SliderFeature.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The display of a feedback parameter (titles "feedback" and "assigned", both optional).
    This is its least form: it takes its place in the compositions (construction, its
    parameter titles, its attribute entry point) and has no say yet in any composed
    operation. */
class WithFeedback : public SliderFeature
{
public:
    /** Finds its parameters by title; a missing required title throws CException. */
    void InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                     const DeclarativeUI::ParametersAttributes& parameters);
    /** Adds its attribute entries to a composition's table. */
    static void DescribeAttributes(DeclarativeUI::AttributesTable& table);

    /** List indices of its parameters; -1 when absent. */
    std::int32_t mFeedbackParamIdx = -1;
    std::int32_t mAssignedParamIdx = -1;
};

} // namespace Corvell::JuceCorvellLib
