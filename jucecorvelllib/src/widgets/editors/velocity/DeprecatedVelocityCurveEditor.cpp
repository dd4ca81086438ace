/*
 * Keeps a point curve and a list of plug-in parameters in step, in both directions. On an edit,
 * the mouse and point handlers call the base curve, then WriteCurveToParameters, which reaches
 * WriteCurve and reads the points back as 0..1 ratios. On an outside change, UpdateViewFromModel
 * turns the parameter's value into a point move, a new number of points or a played-velocity line.
 * Both directions share mBinding, which holds the parameter ids, the open gesture and the fading
 * lines that PaintComponent draws.
 */
#include "jucecorvelllib/src/widgets/editors/velocity/DeprecatedVelocityCurveEditor.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/editors/velocity/CurveEditorAttributes.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{
// Gives 0 for a zero or negative range, as when the component is no larger than a point, so no
// division by zero reaches a parameter.
float Ratio(float value, float range)
{
    return range > 0.0f ? value / range : 0.0f;
}
} // namespace

std::unique_ptr<DeprecatedVelocityCurveEditor> DeprecatedVelocityCurveEditor::Create(const XmlNode& node,
                                                                                     const std::string& name,
                                                                                     DeclarativeUI::SShared& shared)
{
    // The ids must be read before the editor is built, because its constructor checks the list and
    // throws when it is malformed.
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(node, name, shared, "param");
    const CurveEditorAttributes attributes = CurveEditorAttributes::Read(node);
    auto editor = std::make_unique<DeprecatedVelocityCurveEditor>(
        name, parameters.mGenerator, parameters.mIds, attributes.mSeqXAxisConstraint, attributes.mFirstXAxisFixed,
        attributes.mLastXAxisFixed, attributes.mGapSize);
    DeclarativeUI::ApplyParametersAttributes(*editor, *editor, shared.mParamTooltipManager, parameters);
    return editor;
}

DeprecatedVelocityCurveEditor::DeprecatedVelocityCurveEditor(const std::string& name,
                                                             DeclarativeUI::IParameterControllerGenerator* generator,
                                                             const std::vector<std::int32_t>& paramIds,
                                                             bool seqXAxisConstraint, bool firstXAxisFixed,
                                                             bool lastXAxisFixed, int gapSize)
    : VelocityCurveEditorBase(name, generator, paramIds, seqXAxisConstraint, firstXAxisFixed, lastXAxisFixed, gapSize)
{
}

void DeprecatedVelocityCurveEditor::WriteCurve()
{
    // The count is stored relative to the bound pairs: 4 points with 8 pairs write 0.5. With no
    // pairs it writes 0 instead of dividing by zero.
    const std::size_t pairs = mBinding.GetNbPairs();
    const std::size_t count = GetNbPoints();
    VelocityCurveBinding::Write(*this, VelocityCurveBinding::kCountEntry,
                                pairs == 0 ? 0.0f : static_cast<float>(count) / static_cast<float>(pairs));
    // A point's position is its top-left corner, so it can travel only the component's size less
    // the point's own. With width 206 and point size 6, a point at x 50 gives 50 / 200 = 0.25.
    const int size = GetScaledPointSize();
    const auto freeWidth = static_cast<float>(getWidth() - size);
    const auto freeHeight = static_cast<float>(getHeight() - size);
    for (std::size_t k = 0; k < std::min(count, pairs); ++k)
    {
        const DeprecatedBasicPoint* point = GetPoint(k);
        VelocityCurveBinding::Write(*this, VelocityCurveBinding::PointEntry(k),
                                    Ratio(static_cast<float>(point->getX()), freeWidth));
        // Pixels grow downwards but the parameter grows upwards, so a point at the top (y 0)
        // writes 1.
        VelocityCurveBinding::Write(*this, VelocityCurveBinding::PointEntry(k, true),
                                    1.0f - Ratio(static_cast<float>(point->getY()), freeHeight));
    }
}

void DeprecatedVelocityCurveEditor::mouseDown(const juce::MouseEvent& event)
{
    DeprecatedBasicCurveEditor::mouseDown(event);
    if (!event.mods.isLeftButtonDown())
        return;
    // The gesture opens before the write, so WriteCurveToParameters joins it and leaves it open
    // for the rest of the press; mouseUp closes it.
    mBinding.BeginGesture(*this);
    WriteCurveToParameters();
}

void DeprecatedVelocityCurveEditor::mouseUp(const juce::MouseEvent& event)
{
    DeprecatedBasicCurveEditor::mouseUp(event);
    mBinding.EndGesture();
}

// The write reads the points' positions, so it must follow the base call. During a press it joins
// the open gesture; otherwise WriteCurveToParameters opens and closes one of its own.
void DeprecatedVelocityCurveEditor::MovePoint(int index, int x, int y)
{
    DeprecatedBasicCurveEditor::MovePoint(index, x, y);
    WriteCurveToParameters();
}

void DeprecatedVelocityCurveEditor::PointPressed(int index, const juce::MouseEvent& event)
{
    // Opened before the base handles the press, so that writes made while it does share this
    // gesture. A left press leaves it open for PointReleased.
    mBinding.BeginGesture(*this);
    DeprecatedBasicCurveEditor::PointPressed(index, event);
    if (!event.mods.isRightButtonDown())
        return;
    WriteCurveToParameters();
    // A removed point sees no release: its gesture ends here.
    mBinding.EndGesture();
}

// Closing is harmless when mouseUp has already done it, since ending an empty gesture does
// nothing.
void DeprecatedVelocityCurveEditor::PointReleased(int index, const juce::MouseEvent& event)
{
    DeprecatedBasicCurveEditor::PointReleased(index, event);
    mBinding.EndGesture();
}

void DeprecatedVelocityCurveEditor::UpdateViewFromModel(std::int32_t paramId)
{
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return;
    // Played velocities take entries 0..127 of the list, so the index found is also the entry to
    // read. A value outside (0, 1] starts no line and ends the update here.
    if (const std::int32_t k = mBinding.FindPlayedVelocity(paramId); k >= 0)
    {
        if (!mBinding.MarkPlayed(k, VelocityCurveBinding::Value(*this, k)))
            return;
        startTimer(VelocityCurveBinding::kLineTickMs);
    }
    if (const std::int32_t j = mBinding.FindPointParameter(paramId); j >= 0)
    {
        // Point parameters alternate x and y, so j / 2 is the point: j = 5 is y of point 2. Either
        // coordinate changing re-reads both. Parameters of points beyond the current count are
        // ignored.
        const auto p = static_cast<std::size_t>(j / 2);
        if (p >= GetNbPoints())
            return;
        const float x = VelocityCurveBinding::Value(*this, VelocityCurveBinding::PointEntry(p));
        const float y = VelocityCurveBinding::Value(*this, VelocityCurveBinding::PointEntry(p, true));
        const int size = GetScaledPointSize();
        // The inverse of WriteCurve, cut to whole pixels: x 0.25 with width 206 and point size 6
        // gives 50. The same free width and height must be used in both places, or points would
        // shift on each round trip.
        const int px = static_cast<int>(static_cast<float>(getWidth() - size) * x);
        const int py = static_cast<int>(static_cast<float>(getHeight() - size) * (1.0f - y));
        DeprecatedBasicPoint* point = GetPoint(p);
        // An unchanged pixel position skips the path update.
        if (point->getPosition() == juce::Point<int>(px, py))
            return;
        point->setTopLeftPosition(px, py);
        UpdatePoints();
    }
    const DeclarativeUI::IParameterController* count =
        VelocityCurveBinding::Controller(*this, VelocityCurveBinding::kCountEntry);
    if (mBinding.IsPointCount(paramId) && count != nullptr)
    {
        // A count parameter of more values than point pairs cannot ask for pairs that are not bound.
        const auto wanted = std::min(static_cast<std::size_t>(std::max(0, count->GetDiscreteIndex())), GetMaxPoints());
        // Nothing is rebuilt when the number already matches, and a curve of fewer than two points
        // is refused.
        if (wanted == GetNbPoints() || wanted < 2)
            return;
        ResetPoints();
        // Starts at 2 because ResetPoints is counted on for the first two points. Coordinates are
        // not read here: the loading refresh sends the count first and then each point id, which
        // places the points.
        for (std::size_t k = 2; k < wanted; ++k)
            AddPoint(1.0f, 1.0f);
        RebuildPath();
    }
}

void DeprecatedVelocityCurveEditor::PaintComponent(juce::Graphics& g)
{
    DeprecatedBasicCurveEditor::PaintComponent(g);
    if (GetNbPoints() < 2)
        return;
    const int size = GetScaledPointSize();
    std::vector<juce::Point<float>> centres;
    // Half a point size turns the top-left corner into the centre, where the lines meet the curve.
    for (std::size_t k = 0; k < GetNbPoints(); ++k)
        centres.push_back(GetPoint(k)->getPosition().toFloat() + juce::Point<float>(0.5f, 0.5f) * static_cast<float>(size));
    // The line's x uses the same free width and half-point offset as the centres, so a velocity
    // lines up with a point of equal x: 0.5 with width 206 and size 6 gives 100 + 3 = 103.
    for (std::size_t k = 0; k < kNbPlayedVelocities; ++k)
        if (const int life = mBinding.GetLineLife(k); life > 0)
            VelocityCurveBinding::PaintLine(
                g, centres,
                static_cast<int>(static_cast<float>(getWidth() - size) * mBinding.GetLinePosition(k)
                                 + static_cast<float>(size / 2)),
                getHeight(), life);
}

} // namespace Corvell::JuceCorvellLib
