/*
 * Lets the mouse draw on a curve stored as bytes in a parameter, and keeps undo and redo histories
 * of whole curves. A press opens a host gesture, drags run the selected tool, and the release
 * commits the result and closes the gesture. Tools 0 and 6 write the curve during the drag, while
 * 1 to 5 fill mScratch, which is shown as a preview and merged at the release. UpdateViewFromModel
 * is the common refresh: it rebuilds the paths and records a history state unless mLiveWriting or
 * mHistoryStepPending holds that back.
 */
#include "jucecorvelllib/src/widgets/editors/curves/CurveEditor.h"

#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/ALookAndFeel.h"
#include "jucecorvelllib/src/widgets/editors/curves/CurveData.h"
#include "jucecorvelllib/src/widgets/editors/curves/CurveEditorNames.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>

namespace Corvell::JuceCorvellLib
{

namespace Names = CurveEditorNames;

namespace
{
constexpr float kGlowPerSize = 50.0f;
constexpr float kLineThickness = 3.0f;
constexpr float kTraceThickness = 6.0f;
constexpr float kFillAlpha = 0.3f;
// The integer type matters: juce::Colour::withAlpha reads a std::uint8_t as 0 to 255, but a float
// as a fraction.
constexpr std::uint8_t kDisabledAlpha = 13;
constexpr float kFullTurn = 6.2831855f;
constexpr std::int32_t kLastTool = 7;

// The fallback covers a missing attribute only; text that is no number reads as 0. The value is
// copied by its size because atof needs a terminating zero.
float ReadFloat(std::string_view name, const XmlNode& element, const XmlNode* style, float fallback)
{
    const XmlAttribute* attribute = FindAttributeNode(name, &element, style);
    if (attribute == nullptr)
        return fallback;
    const std::string text(attribute->value(), attribute->value_size());
    return static_cast<float>(std::atof(text.c_str()));
}

// Clamped first, as a cast of a value outside 0 to 255 would wrap. The default fill of 0.3 gives
// 76.5, rounded to 77.
std::uint8_t AlphaOfFraction(float a)
{
    if (a >= 1.0f)
        return 255;
    if (a <= 0.0f)
        return 0;
    return static_cast<std::uint8_t>(std::lround(a * 255.0f));
}
} // namespace

CurveEditorAttributes CurveEditor::GetCurveEditorAttribute(const XmlNode& element, DeclarativeUI::SShared& shared)
{
    CurveEditorAttributes attributes;
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    if (const XmlAttribute* colour = FindAttributeNode(Names::kColor, &element, style))
        attributes.mColour = AColour::ColourFromAttribute(colour, shared);
    attributes.mGlowSize = ReadFloat(Names::kGlowSize, element, style, attributes.mGlowSize);
    attributes.mAlphaValue = ReadFloat(Names::kAlphaValue, element, style, attributes.mAlphaValue);
    return attributes;
}

std::unique_ptr<CurveEditor> CurveEditor::Create(const XmlNode& element, const std::string& title,
                                                 DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, Names::kParam);
    const CurveEditorAttributes attributes = GetCurveEditorAttribute(element, shared);
    auto editor = std::make_unique<CurveEditor>(title, parameters.mIds, parameters.mNames, attributes,
                                                shared.mParameterControllerGenerator);
    DeclarativeUI::ApplyParametersAttributes(*editor, *editor, shared.mParamTooltipManager, parameters);
    return editor;
}

CurveEditor::CurveEditor(const std::string& name, const std::vector<std::int32_t>& paramIds,
                         const std::vector<std::string>& roleNames, const CurveEditorAttributes& attributes,
                         DeclarativeUI::IParameterControllerGenerator* generator)
    : CurveSmallView(name, paramIds, roleNames, juce::Colour(attributes.mColour), generator),
      mGlowSize(attributes.mGlowSize),
      mAlphaValue(attributes.mAlphaValue)
{
    RegisterSlot<void(int)>(Names::kSetActive, std::function<void(int)>([this](int tool) { mTool = tool; }));
    RegisterSlot<void()>(Names::kUndo, std::function<void()>([this] { Undo(); }));
    RegisterSlot<void()>(Names::kRedo, std::function<void()>([this] { Redo(); }));
}

CurveEditor::~CurveEditor()
{
    // The slots capture `this`, so they end first. An editor destroyed in mid-drag gets no
    // release, so an open gesture is closed here.
    EndSlotLifetime();
    if (mGestureOpen)
        if (DeclarativeUI::IParameterController* curve = RoleController(mCurveIndex))
            curve->EndGesture();
}

// Maps pixels to -1 to 1 on both axes, with y pointing up: in a 200 by 100 editor, (150, 25)
// becomes (0.5, 0.5). Positions outside the editor are clamped, and a zero size counts as 1 to
// avoid dividing by zero.
CurveEditor::Point CurveEditor::CurveCoordinates(const juce::MouseEvent& event) const
{
    const auto width = static_cast<float>(std::max(getWidth(), 1));
    const auto height = static_cast<float>(std::max(getHeight(), 1));
    return {std::clamp(2.0f * event.position.x / width - 1.0f, -1.0f, 1.0f),
            std::clamp(1.0f - 2.0f * event.position.y / height, -1.0f, 1.0f)};
}

std::int32_t CurveEditor::PositionOf(float x) const
{
    // With mHalfRange at 64, -1 gives index 0, 0 gives 64 and 0.5 gives 96.
    return static_cast<std::int32_t>(std::roundf((x + 1.0f) * mHalfRange));
}

void CurveEditor::UpdateAfterChildrenLoading()
{
    CurveSmallView::UpdateAfterChildrenLoading();
    mLoaded = true;
}

void CurveEditor::UpdateViewFromModel(std::int32_t)
{
    UpdateQuantization();
    BuildEditorPaths();
    UpdateRemanence();
    // Freehand steps are left out so that the whole stroke becomes one state at the release, and a
    // restored state must not be recorded as a new edit.
    if (!mLiveWriting && !mHistoryStepPending)
        PushHistoryState();
    mHistoryStepPending = false;
    repaint();
}

void CurveEditor::UpdateChildrenBounds()
{
    CurveSmallView::UpdateChildrenBounds();
    // A layout can come before loading has finished. Later ones rebuild the paths, which are in
    // pixels, without touching the history.
    if (!mLoaded)
        return;
    UpdateQuantization();
    UpdateRemanence();
    BuildEditorPaths();
}

// Draws the curve up to the selection, the scratch values inside it and the curve again after it.
// `last` carries the height across the joints, so the parts meet. With the selection collapsed to
// 0, j equals i and the two curve parts join without a gap.
void CurveEditor::BuildEditorPaths()
{
    const std::int32_t j = PositionOf(mSelection.x0);
    const std::int32_t i = PositionOf(mSelection.x1);
    mCurvePath.clear();
    mFillPath.clear();
    mPreviewPath.clear();
    const std::vector<float> curve = ReadCurve();
    if (curve.empty())
        return;
    const std::int32_t n = mCurveSize;
    mScratch.resize(static_cast<std::size_t>(n), 0.0f);
    const float o = static_cast<float>(getWidth()) / static_cast<float>(n);
    const float middle = std::trunc(static_cast<float>(getHeight()) / 2.0f);
    const auto scratchY = [this, n](std::int32_t m) {
        const std::int32_t shown = std::clamp(DisplayIndex(m), 0, n - 1);
        return ValueY(mScratch[static_cast<std::size_t>(shown)]);
    };

    float last = ValueY(curve[0]);
    mCurvePath.startNewSubPath(0.0f, last);
    // The fill starts and ends on the middle line, so it covers the area between that line and the
    // curve.
    mFillPath.startNewSubPath(0.0f, middle);
    for (std::int32_t k = 0; k <= j && k < n; ++k)
    {
        last = CurveY(curve, k);
        mCurvePath.lineTo(static_cast<float>(k) * o, last);
        mFillPath.lineTo(static_cast<float>(k) * o, last);
    }
    mPreviewPath.startNewSubPath(static_cast<float>(j) * o, last);
    // Tool 7 keeps showing the scratch values after the release has switched the preview off.
    if (mPreviewActive || mTool == kLastTool)
        for (std::int32_t m = j + 1; m <= i && m >= 0 && m < n; ++m)
        {
            last = scratchY(m);
            mPreviewPath.lineTo(static_cast<float>(m) * o, last);
            mFillPath.lineTo(static_cast<float>(m) * o, last);
        }
    mCurvePath.startNewSubPath(static_cast<float>(i) * o, last);
    for (std::int32_t m = i + 1; m > 0 && m < n; ++m)
    {
        const float y = CurveY(curve, m);
        mCurvePath.lineTo(static_cast<float>(m) * o, y);
        mFillPath.lineTo(static_cast<float>(m) * o, y);
    }
    mFillPath.lineTo(static_cast<float>(getWidth()), middle);
}

void CurveEditor::mouseDown(const juce::MouseEvent& event)
{
    const Point at = CurveCoordinates(event);
    mLastMouse = at;
    mPressPoint = at;
    // A new press starts a fresh exponential instead of bending the previous one further.
    if (mTool == kLastTool)
        mTool = 2;
    // Drags and releases skip invalid data, so only a press on valid data may open the
    // gesture: the release must be able to close it.
    DeclarativeUI::IParameterController* curve = RoleController(mCurveIndex);
    if (curve != nullptr && !mGestureOpen && IsCurveParamDataValid())
    {
        mGestureOpen = true;
        curve->BeginGesture();
    }
}

void CurveEditor::mouseDrag(const juce::MouseEvent& event)
{
    if (!IsCurveParamDataValid())
        return;
    const Point at = CurveCoordinates(event);
    mSelection = {mPressPoint.x, at.x, mPressPoint.y, at.y};
    // A drag to the left is turned round so that x0 is the lower end; the heights swap too, so
    // each stays with its own x.
    if (mSelection.x0 > mSelection.x1)
    {
        std::swap(mSelection.x0, mSelection.x1);
        std::swap(mSelection.y0, mSelection.y1);
    }
    ApplyTool(at.x, at.y);
    UpdateViewFromModel(-1);
    repaint();
}

void CurveEditor::mouseUp(const juce::MouseEvent& event)
{
    if (IsCurveParamDataValid())
    {
        mLastSelection = {mSelection.x0, mSelection.x1};
        mReleasePoint = CurveCoordinates(event);
        std::vector<float> curve = ReadCurve();
        // The first selected position keeps its curve value, as in the preview. Tools 0 and 6
        // collapse the selection to 0, so nothing is copied for them.
        const std::int32_t last = std::min(PositionOf(mSelection.x1), static_cast<std::int32_t>(mScratch.size()) - 1);
        for (std::int32_t p = PositionOf(mSelection.x0) + 1; p <= last; ++p)
            curve[static_cast<std::size_t>(p)] = mScratch[static_cast<std::size_t>(p)];
        // After an exponential, tool 7 takes over, using the selection and release point stored
        // above.
        if (mTool == 2)
            mTool = kLastTool;
        mSelection.x0 = 0.0f;
        mSelection.x1 = 0.0f;
        mPressPoint = {};
        mPreviewActive = false;
        WriteCurve(curve, false);
        PushHistoryState();
    }
    // Done even when the data is no longer valid, or later refreshes would stay out of the history
    // and the gesture would remain open.
    mLiveWriting = false;
    if (mGestureOpen)
    {
        mGestureOpen = false;
        if (DeclarativeUI::IParameterController* curve = RoleController(mCurveIndex))
            curve->EndGesture();
    }
}

// Fills the positions between two points given in any order. Equal x values return early, as the
// slope would divide by zero. With mHalfRange at 64, a line from (-1, 0) to (0, 1) rises by 1/64
// per position and reaches 0.5 at index 32.
void CurveEditor::DrawLine(std::vector<float>& buffer, Point a, Point b) const
{
    if (a.x == b.x)
        return;
    const Point left = a.x < b.x ? a : b;
    const Point right = a.x < b.x ? b : a;
    const float f = (left.x + 1.0f) * mHalfRange;
    const float e = (right.x + 1.0f) * mHalfRange;
    const auto first = static_cast<std::int32_t>(std::roundf(f));
    const auto end = std::min(static_cast<std::int32_t>(std::roundf(e)), static_cast<std::int32_t>(buffer.size()) - 1);
    const float step = (right.y - left.y) / (e - f);
    float value = left.y;
    for (std::int32_t p = std::max(first, 0); p <= end; ++p)
    {
        buffer[static_cast<std::size_t>(p)] = value;
        value += step;
    }
}

// Rises from 0 at s0 to `height` at s1; a larger mCurvature moves more of the rise to the start.
// With a curvature of 1, the midpoint is at about 0.62 of the height. Both positions must be valid
// indices of mScratch, and mCurvature must not be 0, which would give 0/0.
void CurveEditor::Exponential(std::int32_t s0, std::int32_t s1, float height)
{
    if (s1 <= s0)
        return;
    const float k = mCurvature;
    const float span = static_cast<float>(s1 - s0);
    for (std::int32_t p = s0; p <= s1; ++p)
        mScratch[static_cast<std::size_t>(p)] =
            (1.0f - std::exp(k * static_cast<float>(s0 - p) / span)) / (1.0f - std::exp(-k)) * height;
}

void CurveEditor::ApplyTool(float x, float y)
{
    if (mTool < 0 || mTool > kLastTool)
        return;
    std::vector<float> curve = ReadCurve();
    if (curve.empty())
        return;
    // Sized before the switch because the tools below index it by curve position.
    mScratch.resize(curve.size(), 0.0f);
    const std::int32_t s0 = PositionOf(mSelection.x0);
    const std::int32_t s1 = PositionOf(mSelection.x1);
    switch (mTool)
    {
    case 0:
        mSelection.x0 = 0.0f;
        mSelection.x1 = 0.0f;
        // Joining the last mouse position to this one leaves no gaps when the mouse moves fast.
        DrawLine(curve, mLastMouse, {x, y});
        mLastMouse = {x, y};
        WriteCurve(curve, false);
        mLiveWriting = true;
        break;
    case 1:
        mPreviewActive = true;
        DrawLine(mScratch, {mSelection.x0, mSelection.y0}, {mSelection.x1, mSelection.y1});
        break;
    case 2:
        mPreviewActive = true;
        Exponential(s0, s1, y);
        break;
    case 3:
    {
        mPreviewActive = true;
        // One full sine period spans the selection: over 100 positions, the 25th reaches y. A
        // selection of one position gets a step of 0.
        const float step = s1 > s0 ? kFullTurn / static_cast<float>(s1 - s0) : 0.0f;
        float h = 0.0f;
        for (std::int32_t p = s0; p <= s1; ++p)
        {
            mScratch[static_cast<std::size_t>(p)] = std::sin(h) * y;
            h += step;
        }
        break;
    }
    case 4:
        mPreviewActive = true;
        for (std::int32_t p = s0; p <= s1; ++p)
        {
            // Read as signed, the seed spans about ±2^31, so the noise reaches about ±0.21 times
            // y. It is added to the stored curve, not to the scratch, so it does not build up from
            // one drag event to the next.
            const auto seed = static_cast<std::int32_t>(mNoiseSeed);
            mScratch[static_cast<std::size_t>(p)] =
                curve[static_cast<std::size_t>(p)] + static_cast<float>(seed) * 1e-10f * y;
            mNoiseSeed = mNoiseSeed * 196314165u + 907633515u;
        }
        break;
    case 5:
        mPreviewActive = true;
        for (std::int32_t p = s0; p <= s1; ++p)
            mScratch[static_cast<std::size_t>(p)] =
                static_cast<float>(p) < static_cast<float>(s0) + static_cast<float>(s1 - s0) * 0.5f ? -y : y;
        break;
    case 6:
        mSelection.x0 = 0.0f;
        mSelection.x1 = 0.0f;
        DrawLine(curve, {mLastMouse.x, 0.0f}, {x, 0.0f});
        mLastMouse = {x, y};
        // The controller hands out a copy of the block: the erased curve goes back at once,
        // so the step's own refresh sees it and records it.
        WriteCurve(curve, false);
        break;
    // The range check above leaves only tool 7 here. It redraws the last exponential over its
    // stored selection, with the height setting the curvature: y from -1 to 1 gives 0 to 25, and
    // 0.001 stands in for 0.
    default:
    {
        mSelection.x0 = mLastSelection[0];
        mSelection.x1 = mLastSelection[1];
        const float k = (y + 1.0f) * 12.5f;
        mCurvature = k > 0.0f ? k : 0.001f;
        Exponential(PositionOf(mSelection.x0), PositionOf(mSelection.x1), mReleasePoint.y);
        break;
    }
    }
}

void CurveEditor::WriteCurve(const std::vector<float>& curve, bool notify)
{
    DeclarativeUI::IParameterController* controller = RoleController(mCurveIndex);
    if (controller == nullptr)
        return;
    const std::vector<std::uint8_t> bytes = CurveData::EncodeFloats(curve);
    controller->SetValueData(bytes.data(), bytes.size(), notify);
}

void CurveEditor::PushHistoryState()
{
    std::vector<float> state = ReadCurve();
    if (state.empty())
        return;
    // Refreshes that change nothing, such as those during a preview drag, add no state and so keep
    // the redo history.
    if (!mUndoHistory.empty() && mUndoHistory.back() == state)
        return;
    mUndoHistory.push_back(std::move(state));
    mRedoHistory.clear();
    // Each state is a whole curve: an unbounded history grows with every eraser step.
    while (mUndoHistory.size() > kMaxHistoryStates)
        mUndoHistory.pop_front();
}

// The flag goes up before the write because a notified controller may refresh the view from within
// it; that refresh clears the flag.
void CurveEditor::RestoreState(const std::vector<float>& state)
{
    mHistoryStepPending = true;
    if (DeclarativeUI::IParameterController* controller = RoleController(mCurveIndex))
    {
        DeclarativeUI::ParamGesture gesture(*controller);
        WriteCurve(state, true);
    }
    // A controller that does not call back still gets the refresh, without a new state.
    if (mHistoryStepPending)
        UpdateViewFromModel(mCurveParamId);
}

void CurveEditor::Undo()
{
    // The newest state is the curve as it stands, so a step back needs two. A curve whose size has
    // changed, or that can no longer be read, refuses the step.
    if (mUndoHistory.size() < 2 || ReadCurve().size() != mUndoHistory.back().size())
        return;
    mRedoHistory.push_back(std::move(mUndoHistory.back()));
    mUndoHistory.pop_back();
    // From states A, B, C, C moves to the redo history and B is written back.
    RestoreState(mUndoHistory.back());
}

void CurveEditor::Redo()
{
    if (mRedoHistory.empty() || ReadCurve().size() != mRedoHistory.back().size())
        return;
    // The state returns to the undo history first, so that its back is again the current curve.
    mUndoHistory.push_back(std::move(mRedoHistory.back()));
    mRedoHistory.pop_back();
    RestoreState(mUndoHistory.back());
}

void CurveEditor::Glow(juce::Graphics& g, const juce::Path& path, float thickness, float glow, juce::Colour colour) const
{
    ALookAndFeel::GetInstance()->DrawGlowingPath(g, path, thickness, glow, colour);
}

void CurveEditor::PaintComponent(juce::Graphics& g)
{
    const float s = HeightScale();
    const float glow = kGlowPerSize * mGlowSize * s;
    const juce::PathStrokeType traceStroke(kTraceThickness * s, juce::PathStrokeType::mitered,
                                           juce::PathStrokeType::butt);
    if (!isEnabled())
    {
        // A disabled editor gets a faint curve and fill only, without glow, preview or remanence.
        const juce::Colour faint = mColour.withAlpha(kDisabledAlpha);
        g.setColour(faint);
        g.strokePath(mCurvePath, traceStroke);
        g.fillPath(mFillPath);
        return;
    }
    Glow(g, mCurvePath, kLineThickness * s, glow, mColour);
    if (!g.getClipBounds().isEmpty() && !mFillPath.isEmpty())
    {
        g.setColour(mColour.withAlpha(AlphaOfFraction(kFillAlpha * mAlphaValue)));
        g.fillPath(mFillPath);
    }
    Glow(g, mPreviewPath, kLineThickness * s, glow, mPreviewColour);
    g.setColour(mLightColour);
    g.fillPath(mRemanenceHeads);
    Glow(g, mRemanenceHeads, kLineThickness * s, glow, mLightColour);
    PaintRemanenceTraces(g, kTraceThickness * s);
}

} // namespace Corvell::JuceCorvellLib
