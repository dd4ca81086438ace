#pragma once

#include "jucecorvelllib/src/widgets/sliders/SliderFeature.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** Keeps drags between two other bound parameters (titles "constrain-upper" and
    "constrain-lower", at least one): below the upper one's value less
    "constrain-upper-margin", above the lower one's plus "constrain-lower-margin", in the
    slider's shown (reverse-corrected) values. When the bounds cross, the lower one wins.
    The bounds follow their parameters' notifications and, from the editor's opening on,
    every refresh of the slider, so the first drag is already bounded. The constraint
    parameters themselves are never bounded.
    Message thread only. */
class WithParamConstrainer : public SliderFeature
{
public:
    /** Finds its parameters by title and reads the margins; a missing title throws CException. */
    void InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                     const DeclarativeUI::ParametersAttributes& parameters);
    /** Adds the two margins. */
    static void DescribeAttributes(DeclarativeUI::AttributesTable& table);

    /** A constraint parameter's change moves its bound; any later refresh takes both. */
    void OnParamValueChanged(std::int32_t paramId);
    /** The plain step held inside the bounds; no answer for a constraint parameter. */
    DragStepResult ValueAfterDragStep(float startValue, float delta, int paramId);

    float mUpperMargin = 0.0f;
    float mLowerMargin = 0.0f;
    /** List indices of its parameters; -1 when absent. */
    std::int32_t mUpperParamIdx = -1;
    std::int32_t mLowerParamIdx = -1;
    /** The bounds in shown values; open until their parameter is read. */
    float mUpperLimit = 1.0f;
    float mLowerLimit = 0.0f;

private:
    std::int32_t IdAt(std::int32_t index) const;
    /** `bound` := the shown value at list `index` plus `margin`. */
    void ReadBound(std::int32_t index, float margin, float& bound) const;
    bool IsConstraint(std::int32_t paramId) const;

    /** The creator's refresh is over: the next ones (the editor's opening first) read the
        bounds whatever parameter they are for. */
    bool mCreatorRefreshDone = false;
};

} // namespace Corvell::JuceCorvellLib
