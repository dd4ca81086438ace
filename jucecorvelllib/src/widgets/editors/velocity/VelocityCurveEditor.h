#pragma once

#include "jucecorvelllib/src/widgets/editors/velocity/BasicCurveEditor.h"
#include "jucecorvelllib/src/widgets/editors/velocity/VelocityCurveEditorBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The piano's velocity response curve (tag "velocitycurveeditor"): the basic curve whose
    points are kept in parameters on a grid of 128 steps, with a fading line at each velocity
    just played.

    The "param" list: 128 played-velocity parameters, the point count (a discrete parameter of
    point pairs + 1 values), then x0, y0, x1, y1, ... (input and output velocity / 127). Every
    edit writes the whole curve, in one gesture per press; an outside change moves the points
    or rebuilds them. Message thread only. */
class VelocityCurveEditor : public VelocityCurveEditorBase<BasicCurveEditor>
{
public:
    static std::unique_ptr<VelocityCurveEditor> Create(const XmlNode& node, const std::string& name,
                                                       DeclarativeUI::SShared& shared);

    /** Throws CException for a list too short for the played velocities and the count, or an
        odd number of point parameters. */
    VelocityCurveEditor(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                        const std::vector<std::int32_t>& paramIds, bool seqXAxisConstraint, bool firstXAxisFixed,
                        bool lastXAxisFixed, int gapSize);

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void PaintComponent(juce::Graphics& g) override;
    void PointDragged(DraggablePoint* point, int index, juce::Point<int> position, const juce::MouseEvent& event) override;
    void PointMouseDown(DraggablePoint* point, int index, juce::Point<int> position,
                        const juce::MouseEvent& event) override;
    void PointMouseUp(DraggablePoint* point, int index, juce::Point<int> position, const juce::MouseEvent& event) override;
    void UpdateViewFromModel(std::int32_t paramId) override;

    /** The remaining life (0..20) of played velocity `index`'s line. */
    int GetLineLife(std::size_t index) const { return mBinding.GetLineLife(index); }
    /** One tick of the fade, as the timer gives it. */
    void TickLines() { timerCallback(); }

private:
    /** The count as points / maximum points, then every point on the 128-step grid. */
    void WriteCurve() override;
};

} // namespace Corvell::JuceCorvellLib
