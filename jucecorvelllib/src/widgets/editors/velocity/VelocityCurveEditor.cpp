/*
 * Stores a velocity curve in parameters on a 1/127 grid and redraws it when they change from
 * outside. Edits pass through the base curve first, then WriteCurveToParameters and WriteCurve,
 * inside a gesture held by mBinding from press to release. UpdateViewFromModel goes the other way,
 * telling from the id whether to start a line, move a point or rebuild the curve. Points are
 * measured by their centres over the full width and height, and both directions must use that same
 * scale.
 */
#include "jucecorvelllib/src/widgets/editors/velocity/VelocityCurveEditor.h"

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
/** The float nearest 1/127: the written values are the 128 grid steps. */
constexpr float kStep = 1.0f / 127.0f;

// Rounds to the nearest step, halves away from zero: 0.5 becomes 63.5, then 64, and is stored as
// 64 / 127, about 0.504.
float OnGrid(float ratio)
{
    return std::roundf(ratio * 127.0f) * kStep;
}
} // namespace

std::unique_ptr<VelocityCurveEditor> VelocityCurveEditor::Create(const XmlNode& node, const std::string& name,
                                                                 DeclarativeUI::SShared& shared)
{
    // The parameter ids have to be known before construction, because the constructor validates
    // them and throws for a malformed list. The remaining parameter attributes are applied once
    // the editor exists.
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(node, name, shared, "param");
    const CurveEditorAttributes attributes = CurveEditorAttributes::Read(node);
    auto editor = std::make_unique<VelocityCurveEditor>(name, parameters.mGenerator, parameters.mIds,
                                                        attributes.mSeqXAxisConstraint, attributes.mFirstXAxisFixed,
                                                        attributes.mLastXAxisFixed, attributes.mGapSize);
    DeclarativeUI::ApplyParametersAttributes(*editor, *editor, shared.mParamTooltipManager, parameters);
    return editor;
}

VelocityCurveEditor::VelocityCurveEditor(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                         const std::vector<std::int32_t>& paramIds, bool seqXAxisConstraint,
                                         bool firstXAxisFixed, bool lastXAxisFixed, int gapSize)
    : VelocityCurveEditorBase(name, generator, paramIds, seqXAxisConstraint, firstXAxisFixed, lastXAxisFixed, gapSize)
{
}

void VelocityCurveEditor::WriteCurve()
{
    const std::size_t maximum = GetMaxPoints();
    const std::size_t count = GetNbPoints();
    // The count is a fraction of the maximum, so 3 points out of 4 write 0.75; a maximum of 0
    // writes 0.
    VelocityCurveBinding::Write(*this, VelocityCurveBinding::kCountEntry,
                                maximum == 0 ? 0.0f : static_cast<float>(count) / static_cast<float>(maximum));
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    for (std::size_t k = 0; k < std::min(count, mBinding.GetNbPairs()); ++k)
    {
        // In a 200 by 100 component, a centre at (50, 25) gives x 0.25 and y 0.75, stored as 32 /
        // 127 and 95 / 127. A component with no size yet writes 0 for both.
        const juce::Point<int> centre = GetPointCentre(k);
        const float x = width > 0.0f ? static_cast<float>(centre.x) / width : 0.0f;
        const float y = height > 0.0f ? 1.0f - static_cast<float>(centre.y) / height : 0.0f;
        VelocityCurveBinding::Write(*this, VelocityCurveBinding::PointEntry(k), OnGrid(x));
        VelocityCurveBinding::Write(*this, VelocityCurveBinding::PointEntry(k, true), OnGrid(y));
    }
}

void VelocityCurveEditor::mouseDown(const juce::MouseEvent& event)
{
    BasicCurveEditor::mouseDown(event);
    if (!event.mods.isLeftButtonDown())
        return;
    // Opening the gesture here, before the write, keeps it open after WriteCurveToParameters
    // returns, so a drag that follows belongs to the same gesture until mouseUp.
    mBinding.BeginGesture(*this);
    WriteCurveToParameters();
}

void VelocityCurveEditor::mouseUp(const juce::MouseEvent& event)
{
    BasicCurveEditor::mouseUp(event);
    mBinding.EndGesture();
}

void VelocityCurveEditor::PointDragged(DraggablePoint* point, int index, juce::Point<int> position,
                                       const juce::MouseEvent& event)
{
    // The base moves the point first, because the write takes its values from the points' centres.
    BasicCurveEditor::PointDragged(point, index, position, event);
    WriteCurveToParameters();
}

void VelocityCurveEditor::PointMouseDown(DraggablePoint* point, int index, juce::Point<int> position,
                                         const juce::MouseEvent& event)
{
    // The gesture must be open before the base acts on the press, so that both belong to it. A
    // left press then waits for PointMouseUp to close it, while a right press writes and closes at
    // once.
    mBinding.BeginGesture(*this);
    BasicCurveEditor::PointMouseDown(point, index, position, event);
    if (!event.mods.isRightButtonDown())
        return;
    WriteCurveToParameters();
    // A removed point sees no release: its gesture ends here.
    mBinding.EndGesture();
}

void VelocityCurveEditor::PointMouseUp(DraggablePoint* point, int index, juce::Point<int> position,
                                       const juce::MouseEvent& event)
{
    (void) point;
    (void) index;
    (void) position;
    (void) event;
    // Does nothing when the gesture is already closed, as after a right press.
    mBinding.EndGesture();
}

void VelocityCurveEditor::UpdateViewFromModel(std::int32_t paramId)
{
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return;
    // The index found doubles as the list entry, since played velocities come first. A value of 0,
    // or one above 1, starts no line and stops the update.
    if (const std::int32_t k = mBinding.FindPlayedVelocity(paramId); k >= 0)
    {
        if (!mBinding.MarkPlayed(k, VelocityCurveBinding::Value(*this, k)))
            return;
        startTimer(VelocityCurveBinding::kLineTickMs);
    }
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    if (const std::int32_t j = mBinding.FindPointParameter(paramId); j >= 0)
    {
        const auto t = static_cast<std::size_t>(j / 2);
        // The list can hold more pairs than the curve shows; changes to the unused ones are
        // ignored.
        if (t >= GetNbPoints())
            return;
        float x = VelocityCurveBinding::Value(*this, VelocityCurveBinding::PointEntry(t));
        const float y = VelocityCurveBinding::Value(*this, VelocityCurveBinding::PointEntry(t, true));
        // The first and last points are held at the left and right edges whatever their x
        // parameter says, so the curve spans the full width.
        if (t == 0)
            x = 0.0f;
        else if (t + 1 == GetNbPoints())
            x = 1.0f;
        // Cuts to whole pixels, as the rebuild below does. In a 200 by 100 component, 32 / 127
        // gives 50.39 and so 50, and a y of 95 / 127 gives 25.2 and so 25: the pixels those values
        // were written from.
        const juce::Point<int> target(static_cast<int>(x * width), static_cast<int>((1.0f - y) * height));
        // A target equal to the current centre leaves the curve as it is and skips the path
        // update.
        if (GetPointCentre(t) == target)
            return;
        GetPoint(t)->SetCentre(static_cast<float>(target.x), static_cast<float>(target.y));
        UpdateCurvePaths();
    }
    const DeclarativeUI::IParameterController* count =
        VelocityCurveBinding::Controller(*this, VelocityCurveBinding::kCountEntry);
    if (mBinding.IsPointCount(paramId) && count != nullptr)
    {
        // A count parameter of more values than point pairs cannot ask for pairs that are not bound.
        const auto wanted = std::min(static_cast<std::size_t>(std::max(0, count->GetDiscreteIndex())),
                                     std::min(GetMaxPoints(), mBinding.GetNbPairs()));
        // A matching count returns early, so the existing points survive. Fewer than two points
        // would not make a curve.
        if (wanted == GetNbPoints() || wanted < 2)
            return;
        DeleteAllPoints();
        for (std::size_t k = 0; k < wanted; ++k)
        {
            // Each new point takes its place from its own parameters, so a change of the count
            // alone restores a full curve, without waiting for an update of each coordinate.
            const float x = VelocityCurveBinding::Value(*this, VelocityCurveBinding::PointEntry(k));
            const float y = VelocityCurveBinding::Value(*this, VelocityCurveBinding::PointEntry(k, true));
            AddPoint(std::trunc(x * width), std::trunc((1.0f - y) * height));
        }
        // Runs after the loop, once the full set of points exists.
        ConstrainAllPoints();
    }
}

void VelocityCurveEditor::PaintComponent(juce::Graphics& g)
{
    BasicCurveEditor::PaintComponent(g);
    // PaintLine needs a segment to meet, so with fewer than two points only the base curve is
    // painted.
    if (GetNbPoints() < 2)
        return;
    const int size = GetScaledPointSize();
    std::vector<juce::Point<float>> centres;
    for (std::size_t k = 0; k < GetNbPoints(); ++k)
        centres.push_back(GetPointCentre(k).toFloat());
    // Lines whose life has reached 0 are skipped. The rest are drawn after the base curve, so they
    // lie over it.
    for (std::size_t k = 0; k < kNbPlayedVelocities; ++k)
        if (const int life = mBinding.GetLineLife(k); life > 0)
            VelocityCurveBinding::PaintLine(
                g, centres,
                static_cast<int>(static_cast<float>(getWidth() - size) * mBinding.GetLinePosition(k)
                                 + static_cast<float>(size / 2)),
                getHeight(), life);
}

} // namespace Corvell::JuceCorvellLib
