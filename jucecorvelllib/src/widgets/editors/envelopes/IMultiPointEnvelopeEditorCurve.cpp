// The drawing half of the multi-point envelope editor: the curve path, the tension handles
// on it and the editor's paint stage.

#include "jucecorvelllib/src/widgets/editors/envelopes/IMultiPointEnvelopeEditor.h"

#include "jucecorvelllib/src/Utils/InterpolateCurve.h"
#include "jucecorvelllib/src/graphics/ALookAndFeel.h"
#include "jucecorvelllib/src/widgets/sliders/SliderPointer.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace Corvell::JuceCorvellLib
{

namespace
{
// The path reaches past both edges so that its stroke ends outside the editor.
constexpr float kOverhang = 5.0f;
// Below this a tension draws straight.
constexpr float kStraightTension = 0.0001f;
// On the 0 to 255 alpha scale this is a fifth of full opacity; it applies when the centre line
// borrows the border colour.
constexpr std::uint8_t kBipolarLineAlpha = 51;
constexpr std::uint8_t kIdleHandleAlpha = 128;
// Scales each channel's distance from 255, so white stays white and a channel at 0 becomes 72 (255
// - 182.14, truncated).
constexpr float kHandleLighter = 0.71428573f;
// A fraction of the handle's width, not of its height: at the default width of 26 the gap between
// the arrows is 8 pixels.
constexpr float kHandleArrowGap = 0.30769232f;

// The index must not be negative: the cast would turn -1 into a huge subscript. Callers check the
// range first.
std::size_t At(int index)
{
    return static_cast<std::size_t>(index);
}

// Coordinates are compared exactly, without tolerance, so the smallest shift of a point counts as
// a change.
bool SamePath(const juce::Path& a, const juce::Path& b)
{
    if (a.isUsingNonZeroWinding() != b.isUsingNonZeroWinding())
        return false;
    juce::Path::Iterator left(a);
    juce::Path::Iterator right(b);
    for (;;)
    {
        // Both iterators advance before either result is tested, so paths of different length are
        // told apart when the shorter one runs out.
        const bool moreLeft = left.next();
        const bool moreRight = right.next();
        if (moreLeft != moreRight)
            return false;
        if (!moreLeft)
            return true;
        if (left.elementType != right.elementType || left.x1 != right.x1 || left.y1 != right.y1
            || left.x2 != right.x2 || left.y2 != right.y2 || left.x3 != right.x3 || left.y3 != right.y3)
            return false;
    }
}
} // namespace

// The scale pivots on the middle when bipolar, else on the bottom edge. With a height of 100 and a
// scale of 0.5, a centre at y 20 is drawn at 35 when bipolar and at 60 otherwise. A unipolar scale
// of -1 mirrors it to 80.
float IMultiPointEnvelopeEditor::CurveY(float y) const
{
    const float h = static_cast<float>(getHeight());
    if (mBipolar)
        return (y - h / 2.0f) * mYScale + h / 2.0f;
    if (mYScale >= 0.0f)
        return (y - h) * mYScale + h;
    return y * mYScale + h;
}

// Puts the handle's centre on the drawn curve, halfway in x between the two points, and reloads
// its tension from the stored normalised value. A tension set on the handle alone is therefore
// overwritten here.
void IMultiPointEnvelopeEditor::PlaceSegmentHandle(int index)
{
    // Segment i joins points i and i + 1, so four points give the valid indexes 0 to 2.
    if (index < 0 || index + 1 >= mPointCount)
    {
        // A developer's trace of a handle asked for past the points, not a user error.
        std::cout << "out of bounds dragging" << std::endl;
        return;
    }
    // The point count can exceed the widgets that exist; such a segment is skipped silently.
    if (index >= static_cast<int>(mSegmentHandles.size()) || index + 1 >= static_cast<int>(mPointWidgets.size()))
        return;
    const juce::Point<int> start = PointCentre(index);
    const juce::Point<int> end = PointCentre(index + 1);
    const float mid = static_cast<float>(start.x + end.x) * 0.5f;
    const int left = static_cast<int>(mid - static_cast<float>(HandleWidth()) * 0.5f);
    const float t = TensionOf(mSegmentTension[At(index)]);
    const float ys = CurveY(static_cast<float>(start.y));
    const float ye = CurveY(static_cast<float>(end.y));
    const float cy = t != 0.0f ? Utils::InterpolateCurve(static_cast<float>(start.x), ys, static_cast<float>(end.x), ye, mid, t)
                               : (ys + ye) * 0.5f;
    BendableSegment& handle = *mSegmentHandles[At(index)];
    handle.setTopLeftPosition(left, static_cast<int>(cy - static_cast<float>(HandleHeight()) * 0.5f));
    // Must come before RebuildPath, which takes the tension from the handle and not from
    // mSegmentTension.
    handle.SetTension(t);
    RebuildPath();
}

void IMultiPointEnvelopeEditor::PlaceSegmentHandlesFrom(int index)
{
    // Also guarantees at least one segment below, which keeps the modulo from dividing by zero.
    if (index + 1 >= mPointCount)
        return;
    const int segments = mPointCount - 1;
    // One step past the handles: the first segment is placed again at the end.
    for (int k = index; k <= static_cast<int>(mSegmentHandles.size()); ++k)
        PlaceSegmentHandle(((k % segments) + segments) % segments);
}

// Builds an outline that starts and ends on the base line, so filling it covers the area between
// curve and base. It is left unclosed: the fill joins the two ends by itself, while the stroke
// gets no line along the base.
void IMultiPointEnvelopeEditor::RebuildPath()
{
    if (mPointCount == 0 || mPointWidgets.empty())
        return;
    const float h = static_cast<float>(getHeight());
    const float w = static_cast<float>(getWidth());
    // The level the fill grows from: the middle when bipolar, else the bottom edge or half a
    // point's side above it.
    const float base = mBipolar ? h / 2.0f : (mFillBottom ? h : h - static_cast<float>(PointSide() / 2));

    juce::Path path;
    const juce::Point<int> first = PointCentre(0);
    path.startNewSubPath(-kOverhang, base);
    path.lineTo(-kOverhang, CurveY(static_cast<float>(first.y)));
    path.lineTo(static_cast<float>(first.x), CurveY(static_cast<float>(first.y)));
    int reached = 0;
    for (int k = 0; k + 1 < mPointCount && k + 1 < static_cast<int>(mPointWidgets.size()); ++k)
    {
        // A segment that has no handle yet is drawn straight.
        const float t = k < static_cast<int>(mSegmentHandles.size())
                            ? std::clamp(mSegmentHandles[At(k)]->GetTension(), -mMaxTension, mMaxTension)
                            : 0.0f;
        const juce::Point<int> start = PointCentre(k);
        const juce::Point<int> end = PointCentre(k + 1);
        reached = k + 1;
        // A centre left of the editor ends the curve early; the tail then takes its level from the
        // point recorded in `reached`.
        if (start.x < 0 || end.x < 0)
            break;
        const float ys = CurveY(static_cast<float>(start.y));
        const float ye = CurveY(static_cast<float>(end.y));
        // One value per pixel, drawn one pixel to its right.
        if (start.x != end.x && std::abs(t) >= kStraightTension)
            for (int x = start.x; x < end.x; ++x)
                path.lineTo(static_cast<float>(x + 1),
                            Utils::InterpolateCurve(static_cast<float>(start.x), ys, static_cast<float>(end.x), ye,
                                             static_cast<float>(x), t));
        // With points at x 10 and 13 the samples taken at 10, 11 and 12 land on 11, 12 and 13, so
        // the last one falls short of the end value. This line closes that gap, and it is the
        // whole segment when the tension is straight or both points share an x.
        path.lineTo(static_cast<float>(end.x), ye);
    }
    const float lastY = CurveY(static_cast<float>(PointCentre(reached).y));
    path.lineTo(w + kOverhang, lastY);
    path.lineTo(w + kOverhang, base);

    // An unchanged curve costs no repaint.
    if (SamePath(path, mCurvePath))
        return;
    mCurvePath = std::move(path);
    ++mPathChanges;
    repaint();
}

// Copies the part of the path between the clip's edges, cutting the crossing segments there by
// linear interpolation. It relies on x never decreasing along the path, since it stops at the
// first element beyond the right edge, and it handles straight lines but no curve elements. The
// clip must already include the stroke's margin, because the joining edges added outside it would
// otherwise show.
juce::Path IMultiPointEnvelopeEditor::BuildClippedPath(const juce::Rectangle<int>& clip, const juce::Path& path) const
{
    const float h = static_cast<float>(getHeight());
    const float left = static_cast<float>(clip.getX());
    const float right = static_cast<float>(clip.getRight());
    const float base = mBipolar ? h / 2.0f : (mFillBottom ? h : h - static_cast<float>(PointSide() / 2));
    juce::Path out;
    out.startNewSubPath(mBipolar ? left - kOverhang : -kOverhang, base);
    bool open = true;
    float px = 0.0f;
    float py = 0.0f;
    float lastY = base;
    // Height at x on the line from the previous point: from (90, 40) to (110, 60), x 100 gives 50.
    // A vertical step returns the previous height instead of dividing by zero.
    const auto valueAt = [&](float x, float toX, float toY) {
        return toX == px ? py : py + (toY - py) * (x - px) / (toX - px);
    };
    juce::Path::Iterator it(path);
    while (it.next())
    {
        if (it.elementType == juce::Path::Iterator::startNewSubPath)
        {
            if (it.x1 > right)
                break;
            px = it.x1;
            py = it.y1;
            if (it.x1 >= left)
            {
                out.startNewSubPath(it.x1, it.y1);
                open = true;
                lastY = it.y1;
            }
        }
        else if (it.elementType == juce::Path::Iterator::lineTo)
        {
            if (it.x1 > right)
            {
                if (open)
                {
                    // A single segment may span the whole clip, in which case it enters at the
                    // left edge and leaves at the right one within this branch.
                    if (left > px)
                        out.lineTo(left, valueAt(left, it.x1, it.y1));
                    lastY = valueAt(right, it.x1, it.y1);
                    out.lineTo(right, lastY);
                }
                break;
            }
            if (it.x1 >= left)
            {
                if (!open)
                {
                    out.startNewSubPath(left, valueAt(left, it.x1, it.y1));
                    open = true;
                }
                else if (left > px)
                    out.lineTo(left, valueAt(left, it.x1, it.y1));
                out.lineTo(it.x1, it.y1);
                lastY = it.y1;
            }
            // Recorded for skipped points too, because the next visible segment needs its true
            // start to find its height at the left edge.
            px = it.x1;
            py = it.y1;
        }
        else if (it.elementType == juce::Path::Iterator::closePath && open)
        {
            out.closeSubPath();
            open = false;
        }
    }
    if (open)
    {
        // Carries the last height past the right edge and drops to the base, so the cut piece
        // fills like the whole curve.
        out.lineTo(right + kOverhang, lastY);
        out.lineTo(right + kOverhang, base);
    }
    return out;
}

void IMultiPointEnvelopeEditor::PaintComponent(juce::Graphics& g)
{
    PaintEnvelope(g);
}

void IMultiPointEnvelopeEditor::PaintEnvelope(juce::Graphics& g)
{
    if (mPointWidgets.empty())
        return;
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    if (mBipolar)
    {
        const juce::Colour line =
            mPrettyAlpha ? GetBorderPart().GetColour().withAlpha(kBipolarLineAlpha) : mBipolarLineColour;
        if (w > 0.0f)
        {
            g.setColour(line);
            g.fillRect(juce::Rectangle<float>(0.0f, h / 2.0f, w, 1.0f));
        }
    }
    // Strokes grow with the editor: a thickness of 3 at half the initial height gives a line of
    // 1.5 and a glow of 12. An unset initial height leaves them unscaled.
    const float ratio = mInitialHeight > 0 ? h / static_cast<float>(mInitialHeight) : 1.0f;
    const float glowWidth = mSegmentThickness * 8.0f * ratio;
    const float lineWidth = mSegmentThickness * ratio;
    const int margin = static_cast<int>(std::ceil(mDrawGlow ? glowWidth : lineWidth));
    // Widened by the stroke, since a curve just outside the area being repainted can still reach
    // into it with its width or glow.
    const juce::Rectangle<int> clip = g.getClipBounds().expanded(margin);

    // Zoomed inside a viewport only part of the curve shows: stroke and fill that part only.
    const bool clipped = !clip.contains(mCurvePath.getBounds().getSmallestIntegerContainer());
    const juce::Path drawn = clipped ? BuildClippedPath(clip, mCurvePath) : mCurvePath;

    if (mDrawGlow)
        ALookAndFeel::GetInstance()->DrawGlowingPath(g, drawn, lineWidth, glowWidth, mSegmentColour);
    else
    {
        g.setColour(mSegmentColour);
        g.strokePath(drawn, juce::PathStrokeType(lineWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    if (!mDrawAlpha || clip.isEmpty() || drawn.isEmpty())
        return;
    // The clamp keeps the product within a byte; 0.3 becomes 77.
    const auto alpha = static_cast<std::uint8_t>(std::lround(std::clamp(mFillAlpha, 0.0f, 1.0f) * 255.0f));
    if (mPrettyAlpha)
    {
        // Unipolar fills fade from the top to nothing at nine tenths of the height. Bipolar ones
        // are strongest at both edges and clear in the middle.
        const float reach = mBipolar ? 1.0f : 0.9f;
        juce::ColourGradient gradient(mSegmentColour.withAlpha(alpha), 0.0f, 0.0f,
                                      mSegmentColour.withAlpha(mBipolar ? alpha : std::uint8_t { 0 }), 0.0f, h * reach,
                                      false);
        if (mBipolar)
            gradient.addColour(0.5, mSegmentColour.withAlpha(std::uint8_t { 0 }));
        g.setGradientFill(gradient);
    }
    else
        g.setColour(mSegmentColour.withAlpha(alpha));
    g.fillPath(drawn);
}

// --- the tension handle ---

IMultiPointEnvelopeEditor::BendableSegment::BendableSegment(std::string name, IMultiPointEnvelopeEditor* editor,
                                                            int index)
    : SmartComponent(name), mEditor(editor), mIndex(index)
{
    setMouseCursor(juce::MouseCursor::UpDownResizeCursor);
    setBounds(0, 0, kHandleWidth, kHandleHeight);
}

void IMultiPointEnvelopeEditor::BendableSegment::SetTension(float tension)
{
    // The absolute value keeps the bounds in the order std::clamp requires, even for a negative
    // maximum. The editor pointer is used unchecked, so the editor must outlive its handles.
    const float maximum = mEditor->mMaxTension;
    mTension = std::clamp(tension, -std::abs(maximum), std::abs(maximum));
}

void IMultiPointEnvelopeEditor::BendableSegment::mouseEnter(const juce::MouseEvent&)
{
    repaint();
}

void IMultiPointEnvelopeEditor::BendableSegment::mouseExit(const juce::MouseEvent&)
{
    repaint();
}

void IMultiPointEnvelopeEditor::BendableSegment::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    // Opens the press that mouseUp closes, so every tension sent by the drag lies between the two
    // calls.
    mEditor->PressBegan();
    SliderPointer::Get().SetUnboundedMovement(event, true);
    // Restarts the baseline; an offset left from an earlier drag would make the first step jump.
    mLastDragOffset = std::nearbyint(event.position.y - event.mouseDownPosition.y);
}

void IMultiPointEnvelopeEditor::BendableSegment::mouseDrag(const juce::MouseEvent& event)
{
    SmartComponent::mouseDrag(event);
    const float offset = std::nearbyint(event.position.y - event.mouseDownPosition.y);
    const bool fine = event.mods.isCtrlDown() || event.mods.isRightButtonDown();
    // Movement since the last event, positive upwards: 50 pixels make 1, or 500 in fine mode.
    float delta = (mLastDragOffset - offset) / (fine ? 500.0f : 50.0f);
    const DraggablePoint* start = mEditor->GetPointWidget(mIndex);
    const DraggablePoint* end = mEditor->GetPointWidget(mIndex + 1);
    // A start point higher on screen than the end reverses the drag's effect on the tension.
    if (start != nullptr && end != nullptr && start->getY() < end->getY())
        delta = -delta;
    // Stepping from event to event means travel beyond the tension limit is not stored up, so
    // turning back acts at once.
    mLastDragOffset = offset;
    const float t = mTension;
    // Steps are even in log(1 + |t|): with a delta of -1, a tension of 0 goes to 1.72 and then to
    // 6.39. Choosing the branch by sign keeps the argument of log1p from going negative, and a
    // step may still cross zero.
    SetTension(t >= 0.0f ? std::expm1(std::log1p(t) - delta) : -std::expm1(std::log1p(-t) + delta));
    // Has to precede PlaceSegmentHandle, which reads the stored tension back into the handle.
    mEditor->TensionFromHandle(mIndex);
    mEditor->PlaceSegmentHandle(mIndex);
    if (!mEditor->mSetValueOnMouseUp)
        mEditor->SendTension(mIndex);
}

void IMultiPointEnvelopeEditor::BendableSegment::mouseUp(const juce::MouseEvent& event)
{
    SmartComponent::mouseUp(event);
    SliderPointer::Get().SetUnboundedMovement(event, false);
    // The handle has moved with the curve during the drag, so the pointer is put on its present
    // centre.
    SliderPointer::Get().SetScreenPosition(event, getScreenBounds().getCentre().toFloat());
    // Deferred mode sends one value here in place of one per drag step, still ahead of PressEnded.
    if (mEditor->mSetValueOnMouseUp)
        mEditor->SendTension(mIndex);
    mEditor->PressEnded();
}

void IMultiPointEnvelopeEditor::BendableSegment::mouseDoubleClick(const juce::MouseEvent&)
{
    SetTension(0.0f);
    mEditor->TensionFromHandle(mIndex);
    mEditor->PlaceSegmentHandle(mIndex);
    // Sent at once, whatever mSetValueOnMouseUp says.
    mEditor->SendTension(mIndex);
    mEditor->RebuildPath();
}

void IMultiPointEnvelopeEditor::BendableSegment::PaintComponent(juce::Graphics& g)
{
    juce::Colour c = mEditor->mSegmentColour;
    // The button test keeps the handle at full strength during a drag that has left its bounds.
    if (!IsHovered() && !isMouseButtonDown(false))
        c = c.withAlpha(kIdleHandleAlpha);
    const auto lighter = [](std::uint8_t v) {
        return static_cast<std::uint8_t>(255.0f - static_cast<float>(255 - v) * kHandleLighter);
    };
    g.setColour(juce::Colour(lighter(c.getRed()), lighter(c.getGreen()), lighter(c.getBlue()), c.getAlpha()));
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    const float m = w * kHandleArrowGap;
    // The height left after the gap is split between the arrows: at 26 by 38 each is 15 pixels
    // tall.
    const float o = (h - m) / 2.0f;
    juce::Path arrows;
    arrows.addTriangle(0.5f * w, 0.0f, 0.8f * w, o, 0.2f * w, o);
    arrows.addTriangle(0.2f * w, o + m, 0.8f * w, o + m, 0.5f * w, h);
    g.fillPath(arrows);
}

} // namespace Corvell::JuceCorvellLib
