#pragma once

#include "jucecorvelllib/src/widgets/sliders/SliderFeature.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** Keeps a parameter the sum of two others (titles "sum-base" and "sum-offset", required; "sum-
    result" optional).
    This is its least form: it takes its place in the compositions (construction, its
    parameter titles, its attribute entry point) and has no say yet in any composed
    operation. */
class WithParamSum : public SliderFeature
{
public:
    /** Finds its parameters by title; a missing required title throws CException. */
    void InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                     const DeclarativeUI::ParametersAttributes& parameters);

    /** List indices of its parameters; -1 when absent. */
    std::int32_t mSumResultParamIdx = -1;
    std::int32_t mSumBaseParamIdx = -1;
    std::int32_t mSumOffsetParamIdx = -1;
};

} // namespace Corvell::JuceCorvellLib
