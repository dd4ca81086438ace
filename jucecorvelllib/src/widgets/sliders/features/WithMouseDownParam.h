#pragma once

#include "jucecorvelllib/src/widgets/sliders/SliderFeature.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** A press sets the second bound parameter (title "mouse-down-param", required) to 1, the
    release to 0.
    This is its least form: it takes its place in the compositions (construction, its
    parameter titles, its attribute entry point) and has no say yet in any composed
    operation. */
class WithMouseDownParam : public SliderFeature
{
public:
    /** Finds its parameters by title; a missing required title throws CException. */
    void InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                     const DeclarativeUI::ParametersAttributes& parameters);

    /** List indices of its parameters; -1 when absent. */
    std::int32_t mMouseDownParamIdx = -1;
};

} // namespace Corvell::JuceCorvellLib
