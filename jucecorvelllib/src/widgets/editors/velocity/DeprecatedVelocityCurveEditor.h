#pragma once

#include "jucecorvelllib/src/widgets/editors/velocity/DeprecatedBasicCurveEditor.h"
#include "jucecorvelllib/src/widgets/editors/velocity/VelocityCurveEditorBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The earlier product's velocity curve: the point curve whose points are kept in plug-in
    parameters (a point count, then x and y of each point, y upwards), with a fading line
    under the curve for each velocity just played.

    The parameter list ("param" lists of the node) is: 128 played-velocity parameters, the
    point count, then x0, y0, x1, y1, ... Every edit writes the whole curve, inside one gesture
    per press; every outside change moves or rebuilds the points.
    @code
    <velocitycurveeditor title="Vel" firstxaxisfixed="1" lastxaxisfixed="1" gap-size="6">
      <multiple_params param="..."/> ...
    </velocitycurveeditor>
    @endcode
    Message thread only. */
class DeprecatedVelocityCurveEditor : public VelocityCurveEditorBase<DeprecatedBasicCurveEditor>
{
public:
    static std::unique_ptr<DeprecatedVelocityCurveEditor> Create(const XmlNode& node, const std::string& name,
                                                                 DeclarativeUI::SShared& shared);

    /** Throws CException for a list too short for the played velocities and the count, or an
        odd number of point parameters. */
    DeprecatedVelocityCurveEditor(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                  const std::vector<std::int32_t>& paramIds, bool seqXAxisConstraint,
                                  bool firstXAxisFixed, bool lastXAxisFixed, int gapSize);

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void PaintComponent(juce::Graphics& g) override;
    void MovePoint(int index, int x, int y) override;
    void PointPressed(int index, const juce::MouseEvent& event) override;
    void PointReleased(int index, const juce::MouseEvent& event) override;
    void UpdateViewFromModel(std::int32_t paramId) override;

    /** The fade level (0..20) of played velocity `index`. */
    int GetMarkerLevel(std::size_t index) const { return mBinding.GetLineLife(index); }
    /** One tick of the fade, as the timer gives it. */
    void TickMarkers() { timerCallback(); }

private:
    /** The count as points / pairs, then every point's x and y (0..1, y upwards). */
    void WriteCurve() override;
};

} // namespace Corvell::JuceCorvellLib
