#pragma once

#include "jucecorvelllib/src/widgets/sliders/SliderFeature.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** Drag steps snapped to a number of evenly spaced plain values ("steps"; fewer than 2:
    continuous). The grid starts at plain 0, not at the range's low end. The slot
    "SetNbDiscretizationSteps" (int) changes the number.
    Message thread only. */
class WithDiscretization : public SliderFeature
{
public:
    /** Reads "steps" and registers its slot. */
    void InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                     const DeclarativeUI::ParametersAttributes& parameters);
    /** Adds "steps". */
    static void DescribeAttributes(DeclarativeUI::AttributesTable& table);

    /** The drag value snapped to the grid of the current parameter's mapping; reanchors when
        the snapped value differs from the start. A mapping without extent gives no grid. */
    DragStepResult ValueAfterDragStep(float startValue, float delta);

    int mNbSteps = -1;
};

} // namespace Corvell::JuceCorvellLib
