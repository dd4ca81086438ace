#pragma once

#include "jucecorvelllib/src/widgets/sliders/features/WithFader.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** A fader with a random range around its value (titles "rand-amount", "deviation", "rand-
    lock", optional).
    This is its least form: it takes its place in the compositions (construction, its
    parameter titles, its attribute entry point) and has no say yet in any composed
    operation. */
class WithFaderRandom : public WithFader
{
public:
    /** Finds its parameters by title; a missing required title throws CException. */
    void InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                     const DeclarativeUI::ParametersAttributes& parameters);
    /** It adds no entries, not even those of WithFader. */
    static void DescribeAttributes(DeclarativeUI::AttributesTable& table);

    /** List indices of its parameters; -1 when absent. */
    std::int32_t mRandAmountParamIdx = -1;
    std::int32_t mDeviationParamIdx = -1;
    std::int32_t mRandLockParamIdx = -1;
};

} // namespace Corvell::JuceCorvellLib
