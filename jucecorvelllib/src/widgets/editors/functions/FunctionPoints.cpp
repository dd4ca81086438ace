/*
 * Keeps a vector of breakpoints ordered by x and derives from it both the positions of the
 * on-screen handles and the vertex list of the curve. Single insertions meet in InsertElement,
 * while BuildFromData appends stored records directly. The binary searches for a place or a level
 * depend on x never decreasing along the vector, so edits either keep that order or restore it.
 * After elements change places, their indices and mNext links are renewed and the affected segment
 * handles placed again. UpdateSegment and BuildCurveVertices share Evaluate, which keeps a tension
 * handle on the drawn line. Vector elements may change address during an edit, but the handles
 * they own do not.
 */
#include "jucecorvelllib/src/widgets/editors/functions/FunctionPoints.h"

#include "jucecorvelllib/src/Utils/InterpolateCurve.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Corvell::JuceCorvellLib
{

namespace
{
// Positions closer than this count as equal for the drawing tool.
constexpr float kShapeEpsilon = 1e-6f;
// 1 / (e^1.5 - 1): maps the cosine mode's tension onto an exponent of 1 to M + 1.
constexpr double kCosineExponentScale = 0.28721693;
// Below this a segment is drawn as a straight line of two vertices.
constexpr float kStraightTension = 0.0001f;

bool Same(float a, float b) noexcept
{
    return std::fabs(a - b) <= kShapeEpsilon;
}

// NaN has to be tested first: its comparisons are all false, so std::clamp would hand it back
// unchanged.
float Unit(float value) noexcept
{
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

// Unlike std::clamp, this stays defined when low exceeds high, and then gives low. A NaN value
// also ends as low, because of the order of the arguments to min and max.
float Between(float value, float low, float high) noexcept
{
    return std::max(low, std::min(value, high));
}
} // namespace

void FunctionPoints::Init(float width, float height, float margin)
{
    ScreenProperty::Init(width, height, margin);
    // Taken after the base call so that the distances follow the new size. A usable area of 640 by
    // 480 pixels gives 10 pixels across and 20 down.
    mSnapDistanceX = UsableWidth() / 64.0f;
    mSnapDistanceY = UsableHeight() / 24.0f;
}

// Both modes take the two ends in whatever y direction the caller uses. UpdateSegment passes
// pixels counted from the top, BuildCurveVertices pixels counted from the bottom.
float FunctionPoints::Evaluate(float x0, float y0, float x1, float y1, float x, float tension) const
{
    // A vertical step has no width to divide by, so the start level is returned. Callers that need
    // another level for a step handle it before calling.
    if (x0 == x1)
        return y0;
    if (!mCosineMode)
        return Utils::InterpolateCurve(x0, y0, x1, y1, x, tension);

    // Clamping t to 0..1 keeps the base of pow below from going negative, which would give NaN for
    // a fractional exponent.
    const double t = std::clamp(static_cast<double>((x - x0) / (x1 - x0)), 0.0, 1.0);
    const double m = mMaxTension;
    // Zero tension gives an exponent of 1, a plain raised cosine that passes the middle at half
    // height. At |tension| = m, expm1(1.5) is about 3.4817, which the scale turns into 1, so the
    // exponent is m + 1. A maximum of zero or less skips the division and keeps the exponent at 1.
    const double power = m > 0.0 ? std::expm1(1.5 * std::fabs(tension) / m) * m * kCosineExponentScale + 1.0 : 1.0;
    // Negative tension uses the same formula seen from the other end: t becomes 1 - t and the
    // result is taken from 1. Opposite tensions therefore bend the segment point-symmetrically
    // about its middle.
    const double g = tension >= 0.0f ? (1.0 - std::cos(juce::MathConstants<double>::pi * std::pow(t, power))) / 2.0
                                     : 1.0 - (1.0 - std::cos(juce::MathConstants<double>::pi * std::pow(1.0 - t, power))) / 2.0;
    return static_cast<float>((1.0 - g) * y0 + g * y1);
}

juce::Point<float> FunctionPoints::Snap(float sx, float sy, bool bypass) const
{
    if (!mSnap || bypass)
        return { sx, sy };
    // The nearest grid line along one axis, when it is close enough.
    const auto snapAxis = [this](float value, std::uint32_t divisions, float extent, float distance) {
        // No divisions or no usable extent means there are no grid lines on this axis, and the
        // early return avoids dividing by zero below.
        if (divisions == 0 || !(extent > 0.0f))
            return value;
        const float cells = static_cast<float>(divisions);
        const float line = std::round((value - mMargin) * cells / extent) * extent / cells + mMargin;
        return std::fabs(line - value) <= distance ? line : value;
    };
    return { snapAxis(sx, mGridX, UsableWidth(), mSnapDistanceX), snapAxis(sy, mGridY, UsableHeight(), mSnapDistanceY) };
}

// The scaled size is rounded to whole pixels, with halves going away from zero, and a negative
// product becomes 0.
int FunctionPoints::PointSide() const
{
    return std::max(0, static_cast<int>(std::lround(static_cast<float>(mPointSize) * mScale)));
}

int FunctionPoints::HandleSide() const
{
    return std::max(0, static_cast<int>(std::lround(static_cast<float>(mHandleSize) * mScale)));
}

// The limit is made positive first, because std::clamp needs its lower bound not to exceed its
// upper one. NaN counts as straight.
float FunctionPoints::ClampTension(float tension) const noexcept
{
    const float limit = std::fabs(mMaxTension);
    return std::isnan(tension) ? 0.0f : std::clamp(tension, -limit, limit);
}

// Sets the owner before anything else, since the element's pixel positions follow that geometry
// and callers place it straight afterwards. The stored pointer to this list stays good because the
// list can be neither copied nor moved. The handles are sized here but not yet positioned.
void FunctionPoints::CreateHandles(FunctionPoint& element, int index, DraggablePoint::Owner* pointOwner,
                                   BendableSegment::Owner* segmentOwner) const
{
    element.mOwner = this;
    element.mPoint = std::make_unique<DraggablePoint>("Point", pointOwner, index, juce::Point<int>());
    element.mPoint->setSize(PointSide(), PointSide());
    element.mSegment = std::make_unique<BendableSegment>("Segment", segmentOwner, index);
    element.mSegment->setSize(HandleSide(), HandleSide());
    element.mIndex = index;
}

// The index must lie in 0..size() and must keep x in order; InsertAt and InsertAtScreen find it by
// search. The element is completed before it enters the vector, then linked, numbered and its
// neighbouring segments placed. Either x and y or sx and sy are used, depending on fromScreen.
FunctionHandles FunctionPoints::InsertElement(int index, float x, float y, bool fromScreen, float sx, float sy,
                                              DraggablePoint::Owner* pointOwner,
                                              BendableSegment::Owner* segmentOwner, float tension)
{
    FunctionPoint element;
    CreateHandles(element, index, pointOwner, segmentOwner);
    if (fromScreen)
        element.SetScreenPosition(sx, sy);
    else
        element.SetPosition(x, y);
    element.SetTension(tension, mMaxTension);

    // The insertion may reallocate or shift elements, so earlier FunctionPoint pointers and
    // references are void afterwards, and mLastInserted is taken from the new place. The mNext
    // links survive because they point at heap-allocated handles, not at elements.
    FunctionPoint& added = *insert(begin() + index, std::move(element));
    mLastInserted = &added;
    const int count = static_cast<int>(size());
    (*this)[static_cast<size_t>(index == 0 ? count - 1 : index - 1)].mNext = added.mPoint.get();
    // The modulo closes the ring: a new last point links to the first, and a sole point links to
    // itself.
    added.mNext = (*this)[static_cast<size_t>((index + 1) % count)].mPoint.get();

    Renumber(std::max(index - 1, 0));
    if (index == 0)
    {
        UpdateSegment(0);
        // Segment 1 does not exist when this is the first point of all; UpdateSegment ignores the
        // index then.
        UpdateSegment(1);
        // The wrapping segment ends at the new first point.
        UpdateSegment(count - 1);
    }
    else
    {
        UpdateSegment(index - 1);
        UpdateSegment(index);
    }
    UpdateEndSegments();
    return { added.mPoint.get(), added.mSegment.get() };
}

// The position is clamped before it is snapped, and the search uses the snapped x. Searching with
// the raw x could put the point on the wrong side of a neighbour lying between the two.
FunctionHandles FunctionPoints::InsertAtScreen(float sx, float sy, DraggablePoint::Owner* pointOwner,
                                               BendableSegment::Owner* segmentOwner, bool bypassSnap)
{
    const juce::Point<float> at = Snap(Between(sx, mMargin, mWidth - mMargin), Between(sy, mMargin, mHeight - mMargin),
                                       bypassSnap);
    const auto after = std::partition_point(begin(), end(), [&at](const FunctionPoint& p) { return p.mScreenX <= at.x; });
    return InsertElement(static_cast<int>(after - begin()), 0.0f, 0.0f, true, at.x, at.y, pointOwner, segmentOwner,
                         0.0f);
}

// With points at 0, 0.5, 0.5 and 1, a new point at 0.5 gets index 1 when beforeEqual is set and
// index 3 otherwise. The order among equal x matters, since it decides which level a vertical step
// leaves from and which it reaches.
FunctionHandles FunctionPoints::InsertAt(float x, float y, DraggablePoint::Owner* pointOwner,
                                         BendableSegment::Owner* segmentOwner, float tension, bool beforeEqual)
{
    const float nx = Unit(x);
    const float ny = Unit(y);
    const auto at = beforeEqual
                        ? std::partition_point(begin(), end(), [nx](const FunctionPoint& p) { return p.mX < nx; })
                        : std::partition_point(begin(), end(), [nx](const FunctionPoint& p) { return p.mX <= nx; });
    return InsertElement(static_cast<int>(at - begin()), nx, ny, false, 0.0f, 0.0f, pointOwner, segmentOwner,
                         tension);
}

// Records are appended in the order given and are not sorted, so their x values must not decrease
// for the later searches to work. A count of zero or less, or null records, changes nothing.
std::vector<FunctionHandles> FunctionPoints::BuildFromData(int count, const FunctionPointData* records,
                                                           DraggablePoint::Owner* pointOwner,
                                                           BendableSegment::Owner* segmentOwner)
{
    std::vector<FunctionHandles> created;
    if (count <= 0 || records == nullptr)
        return created;
    created.reserve(static_cast<size_t>(count));
    reserve(size() + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const FunctionPointData& record = records[i];
        const int index = static_cast<int>(size());
        FunctionPoint element;
        CreateHandles(element, index, pointOwner, segmentOwner);
        element.SetPosition(Unit(record.x), Unit(record.y));
        // A stored curve that is not a number is read as a straight segment.
        const float curve = std::isnan(record.curve) ? 0.5f : Unit(record.curve);
        element.SetTension(FunctionPoint::TensionFromCurve(curve), mMaxTension);
        // SetTension may have limited the tension and derived the curve from the limited value, so
        // the recorded one is put back. With a maximum of 500, a curve of 0.9 asks for tension
        // 800, is held at 500 (curve 0.75) and still keeps 0.9 here.
        element.mCurve = curve;
        push_back(std::move(element));
        if (index > 0)
            (*this)[static_cast<size_t>(index - 1)].mNext = back().mPoint.get();
        created.push_back({ back().mPoint.get(), back().mSegment.get() });
    }
    back().mNext = front().mPoint.get();
    UpdateAllSegments();
    UpdateEndSegments();
    return created;
}

void FunctionPoints::Remove(int index)
{
    const int count = static_cast<int>(size());
    if (index < 0 || index >= count)
        return;
    if (!mEdgeContinuity && (index == 0 || index == count - 1))
        return;
    // Erasing destroys the element's two handles, so raw pointers to them must not be used
    // afterwards. Later elements move down one place, which is why mLastInserted is dropped.
    erase(begin() + index);
    mLastInserted = nullptr;
    const int remaining = count - 1;
    // With nothing left there is no neighbour to link, and the modulo operations below would
    // divide by zero.
    if (remaining == 0)
        return;

    const bool wasLast = index == remaining;
    const int previous = index == 0 ? remaining - 1 : index - 1;
    (*this)[static_cast<size_t>(previous)].mNext = (*this)[static_cast<size_t>(wasLast ? 0 : index)].mPoint.get();
    Renumber(wasLast ? 0 : index);
    // These are the segments before and after the gap, around the ring. Removing index 3 of 4
    // leaves 3 points and refreshes segments 2 and 0; removing index 0 refreshes 2 and 0 as well.
    UpdateSegment((remaining + index - 1) % remaining);
    UpdateSegment((remaining + index) % remaining);
    UpdateEndSegments();
}

void FunctionPoints::MovePoint(DraggablePoint* pointHandle, float sx, float sy, bool bypassSnap)
{
    if (pointHandle == nullptr)
        return;
    const int count = static_cast<int>(size());
    int i = pointHandle->mIndex;
    // The handle's own index is a shortcut, trusted only if that element really owns the handle.
    // Otherwise the list is searched by pointer, and a handle that is not found moves nothing.
    if (i < 0 || i >= count || (*this)[static_cast<size_t>(i)].mPoint.get() != pointHandle)
    {
        const auto found = std::find_if(begin(), end(), [pointHandle](const FunctionPoint& p) {
            return p.mPoint.get() == pointHandle;
        });
        if (found == end())
            return;
        i = static_cast<int>(found - begin());
    }

    const juce::Point<float> at = Snap(sx, sy, bypassSnap);
    const bool first = i == 0;
    const bool last = i == count - 1;
    const float left = mMargin;
    const float right = mWidth - mMargin;

    // The neighbours' exact screen positions bound the move, so points may share an x but never
    // pass each other, and the vector needs no sorting after a drag. In a one-shot function with
    // several points, the first is held at the left margin and the last at the right, leaving only
    // y to change.
    float lower = left;
    if (!first && (!last || mEdgeContinuity))
        lower = (*this)[static_cast<size_t>(i - 1)].mScreenX;
    else if (last && !mEdgeContinuity)
        lower = right;

    float upper = right;
    if (!last && (!first || mEdgeContinuity))
        upper = (*this)[static_cast<size_t>(i + 1)].mScreenX;
    else if (first && !mEdgeContinuity)
        upper = left;

    const float x = at.x > upper ? upper : std::max(at.x, lower);
    const float y = Between(at.y, mMargin, mHeight - mMargin);
    (*this)[static_cast<size_t>(i)].SetScreenPosition(x, y);
    UpdateSegment(first ? count - 1 : i - 1);
    UpdateSegment(i);
}

void FunctionPoints::UpdateSegment(int index)
{
    const int count = static_cast<int>(size());
    if (index < 0 || index >= count)
        return;
    const FunctionPoint& element = (*this)[static_cast<size_t>(index)];
    const bool last = index == count - 1;
    const juce::Point<int> next = (*this)[static_cast<size_t>((index + 1) % count)].HandleCentre();

    const float a = element.mScreenX;
    // The last segment ends at the first point one usable width further on, so c can lie beyond
    // the right margin.
    const float c = last ? UsableWidth() + front().mScreenX : static_cast<float>(next.x);
    const float h = element.mScreenY;
    const float l = static_cast<float>(next.y);
    const float middle = (a + c) / 2.0f;
    // Evaluate would return the start level for a vertical step; the handle belongs halfway up it
    // instead.
    const float y = a == c ? (h + l) / 2.0f : Evaluate(a, h, c, l, middle, ClampTension(element.GetTension()));

    // The wrapping segment's handle is drawn inside the usable width.
    float x = middle;
    // With width 660, margin 10 and usable width 640, a last point at 630 and a first at 50 give c
    // = 690 and a middle of 660. That is past 650, so the handle appears at 20, on the part of the
    // segment drawn at the left.
    if (x < mMargin)
        x += UsableWidth();
    else if (x > mWidth - mMargin)
        x -= UsableWidth();
    // The next point's centre is rounded, so it can fall just left of the margin. With a margin of
    // 10.4 and both points on it, the middle is 10.2, and the shift above would throw the handle
    // to the right edge.
    if (std::fabs(a - mMargin) <= 1.0f && std::fabs(c - mMargin) <= 1.0f)
        x = mMargin;

    if (BendableSegment* handle = element.mSegment.get())
    {
        handle->setSize(HandleSide(), HandleSide());
        handle->setCentrePosition(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
        handle->repaint();
    }
}

void FunctionPoints::UpdateEndSegments()
{
    if (empty())
        return;
    const bool shown = size() >= 2 && mEdgeContinuity;
    if (BendableSegment* handle = back().mSegment.get())
        handle->setVisible(shown);
    // The handle before the last is shown again too, because it may have been the last one, and
    // hidden, while the list held a single point.
    if (shown)
        if (BendableSegment* handle = (*this)[size() - 2].mSegment.get())
            handle->setVisible(true);
}

void FunctionPoints::Clear()
{
    clear();
    mLastInserted = nullptr;
}

std::vector<FunctionHandles> FunctionPoints::Duplicate(DraggablePoint::Owner* pointOwner,
                                                       BendableSegment::Owner* segmentOwner)
{
    std::vector<FunctionHandles> created;
    const int count = static_cast<int>(size());
    if (count == 0)
        return created;
    // All originals are halved before any segment is placed, since placing segment i also reads
    // point i + 1. Points at 0, 0.5 and 1 become 0, 0.25 and 0.5, and the copies then go to 0.5,
    // 0.75 and 1.
    for (FunctionPoint& element : *this)
        element.SetPosition(element.mX / 2.0f, element.mY);
    const float lastX = back().mX;
    // Every copy lies at or after the last original, so the originals keep their indices.
    for (int i = 0; i < count; ++i)
    {
        UpdateSegment(i);
        const FunctionPoint& original = (*this)[static_cast<size_t>(i)];
        // Position, level and tension are copied out before InsertAt, which may reallocate the
        // vector and leave `original` dangling.
        const float x = std::max(original.mX + 0.5f, lastX);
        const float y = original.mY;
        const float tension = original.GetTension();
        created.push_back(InsertAt(x, y, pointOwner, segmentOwner, tension, false));
    }
    UpdateSegment(static_cast<int>(size()) - 1);
    UpdateEndSegments();
    return created;
}

// Needs at least one point, and ignores tension. With (0.2, 0) and (0.8, 1), x = 0.9 lies between
// 0.8 and 1.2 and gives 1 - 0.1 / 0.4 = 0.75.
float FunctionPoints::LevelAt(float x) const
{
    const auto after = std::partition_point(begin(), end(), [x](const FunctionPoint& p) { return p.mX <= x; });
    // Across the period boundary the missing neighbour is the other end, one period away.
    const float x0 = after == begin() ? back().mX - 1.0f : std::prev(after)->mX;
    const float y0 = after == begin() ? back().mY : std::prev(after)->mY;
    const float x1 = after == end() ? front().mX + 1.0f : after->mX;
    const float y1 = after == end() ? front().mY : after->mY;
    // This happens, for instance, at x = 1 with points at 0 and 1: the next point, one period on,
    // is also at 1, and the last point's level is used.
    if (x1 == x0)
        return y0;
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

std::vector<FunctionHandles> FunctionPoints::DrawShape(float x0, float x1, float y, int shape,
                                                       DraggablePoint::Owner* pointOwner,
                                                       BendableSegment::Owner* segmentOwner)
{
    std::vector<FunctionHandles> created;
    const float start = shape == kRising ? 0.0f : y;
    const float end = shape == kFalling ? 0.0f : y;
    if (size() <= 1)
    {
        // The level is read before Clear destroys the only point. The four insertions, each after
        // its equals, then form a step at x0 and another at x1 in drawing order.
        const float level = empty() ? 0.0f : front().mY;
        Clear();
        for (const auto& [px, py] : { std::pair { x0, level }, { x0, start }, { x1, end }, { x1, level } })
            created.push_back(InsertAt(px, py, pointOwner, segmentOwner, 0.0f, false));
        return created;
    }

    std::vector<ShapePoint> targets;
    const auto add = [&targets](ShapePoint target) {
        const bool known = std::any_of(targets.begin(), targets.end(), [&target](const ShapePoint& t) {
            return t.rightEdge == target.rightEdge && Same(t.x, target.x) && Same(t.y, target.y);
        });
        if (!known)
            targets.push_back(target);
    };
    // The old edge levels are collected before anything is inserted, because insertion would
    // change what LevelAt reads. They also come first in the list so that the shape's own points
    // land on the inner side: after the old one at x0, before it at x1.
    add({ x0, LevelAt(x0), false });
    add({ x1, LevelAt(x1), true });
    add({ x0, start, false });
    add({ x1, end, true });
    for (const ShapePoint& target : targets)
        InsertShapePoints(target, pointOwner, segmentOwner, created);
    return created;
}

void FunctionPoints::InsertShapePoints(const ShapePoint& target, DraggablePoint::Owner* pointOwner,
                                       BendableSegment::Owner* segmentOwner, std::vector<FunctionHandles>& created)
{
    const int count = static_cast<int>(size());
    if (target.rightEdge)
    {
        // Finds the first point at the right edge, within the tolerance. If a second one shares
        // that x, the step already exists, and only its inner point, r, is given the new level.
        const int r = static_cast<int>(std::partition_point(begin(), end(), [&target](const FunctionPoint& p) {
                                           return p.mX < target.x - kShapeEpsilon;
                                       }) - begin());
        if (r + 1 < count && Same((*this)[static_cast<size_t>(r)].mX, target.x)
            && Same((*this)[static_cast<size_t>(r + 1)].mX, target.x))
            return SetLevel(r, target.y);
        if (r == count - 1 && Same(back().mX, target.x) && Same(back().mY, target.y))
            return;
        created.push_back(InsertAt(target.x, target.y, pointOwner, segmentOwner, 0.0f, true));
        return;
    }
    // The mirror of the right edge: s is the last point at or before x0, which is the inner one of
    // an existing step. It is -1 when there is no such point, and then both tests fail and a point
    // is inserted.
    const int s = static_cast<int>(std::partition_point(begin(), end(), [&target](const FunctionPoint& p) {
                                       return p.mX <= target.x + kShapeEpsilon;
                                   }) - begin()) - 1;
    if (s >= 1 && Same((*this)[static_cast<size_t>(s)].mX, target.x)
        && Same((*this)[static_cast<size_t>(s - 1)].mX, target.x))
        return SetLevel(s, target.y);
    if (s == 0 && Same(front().mX, target.x) && Same(front().mY, target.y))
        return;
    created.push_back(InsertAt(target.x, target.y, pointOwner, segmentOwner, 0.0f, false));
}

void FunctionPoints::SetLevel(int index, float level)
{
    FunctionPoint& point = (*this)[static_cast<size_t>(index)];
    point.SetPosition(point.mX, level);
    UpdateSegment(index);
    UpdateSegment(index == 0 ? static_cast<int>(size()) - 1 : index - 1);
}

// Finds the inner points that DrawShape left, using the same tolerance: the last one at x0 and the
// first one at x1. A rising shape starts at 0 and a falling one ends at 0, so that edge is left
// alone.
void FunctionPoints::SetShapeLevel(float x0, float x1, float y, int shape)
{
    const int count = static_cast<int>(size());
    if (shape != kRising)
    {
        const int after = static_cast<int>(std::partition_point(begin(), end(), [x0](const FunctionPoint& p) {
                                                return p.mX <= x0 + kShapeEpsilon;
                                            }) - begin());
        if (after < count && after != 0)
            SetLevel(after - 1, y);
    }
    if (shape != kFalling)
    {
        const int at = static_cast<int>(std::partition_point(begin(), end(), [x1](const FunctionPoint& p) {
                                             return p.mX < x1 - kShapeEpsilon;
                                         }) - begin());
        if (at < count)
            SetLevel(at, y);
    }
}

int FunctionPoints::Shift(bool left)
{
    if (empty() || !mEdgeContinuity)
        return 0;
    // The step is one grid cell from 4 divisions upwards; 3 divisions move by a sixth, fewer by a
    // quarter.
    const float divisions = mGridX >= 4 ? static_cast<float>(mGridX) : mGridX == 3 ? 6.0f : 4.0f;
    const float step = (left ? -1.0f : 1.0f) / divisions;

    const size_t count = size();
    std::vector<bool> wasAtEnd(count);
    int wrapped = 0;
    for (size_t i = 0; i < count; ++i)
    {
        FunctionPoint& point = (*this)[i];
        // Recorded before the position is overwritten, because the sort below needs to know which
        // points stood at the end of the period.
        wasAtEnd[i] = point.mX >= 1.0f;
        float x = point.mX + step;
        if (x > 1.0f)
        {
            x -= 1.0f;
            ++wrapped;
        }
        else if (x < 0.0f)
        {
            x += 1.0f;
            --wrapped;
        }
        point.SetPosition(x, point.mY);
    }

    // A point that wrapped from the end goes before one already at its new x.
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), size_t { 0 });
    // Moving right by a quarter takes points at 1 and at 0 both to 0.25. The one from 1 must come
    // first, as it closed the period that the other one opens. Indices are sorted rather than
    // elements, so that wasAtEnd still matches.
    std::stable_sort(order.begin(), order.end(), [this, &wasAtEnd](size_t a, size_t b) {
        const float xa = (*this)[a].mX;
        const float xb = (*this)[b].mX;
        return xa < xb || (xa == xb && wasAtEnd[a] && !wasAtEnd[b]);
    });
    std::vector<FunctionPoint> sorted;
    sorted.reserve(count);
    for (size_t i : order)
        sorted.push_back(std::move((*this)[i]));
    // Only the vector part is replaced; the class itself cannot be assigned. The elements take
    // their handles along, so handle addresses held elsewhere stay good while element addresses do
    // not.
    static_cast<std::vector<FunctionPoint>&>(*this) = std::move(sorted);
    mLastInserted = nullptr;

    Renumber(0);
    Relink();
    UpdateAllSegments();
    UpdateEndSegments();
    return wrapped;
}

void FunctionPoints::FlipHorizontal()
{
    const size_t count = size();
    if (count == 0)
        return;
    // Tensions are saved first because the last loop overwrites them in a different order from the
    // one it reads them in.
    std::vector<float> tensions(count);
    for (size_t i = 0; i < count; ++i)
    {
        FunctionPoint& point = (*this)[i];
        tensions[i] = point.GetTension();
        point.SetPosition(1.0f - point.mX, point.mY);
    }
    // Mirroring x makes the list descend; reversing it restores the order and also swaps points
    // that share an x, as a mirrored step requires.
    std::reverse(begin(), end());
    mLastInserted = nullptr;
    Renumber(0);
    // New segment i runs from old point n-1-i back to old point n-2-i: the old segment
    // n-2-i reversed, so its bend changes sign. The wrapping segment is the old one.
    for (size_t i = 0; i < count; ++i)
    {
        // With 3 points, new segment 0 takes the negated tension of old segment 1, new segment 1
        // that of old 0, and the wrapping segment 2 that of old 2.
        const size_t next = (i + 1) % count;
        (*this)[i].SetTension(-tensions[count - 1 - next], mMaxTension);
    }
    Relink();
    UpdateAllSegments();
}

void FunctionPoints::Renumber(int from)
{
    for (size_t i = static_cast<size_t>(std::max(from, 0)); i < size(); ++i)
        (*this)[i].SetIndex(static_cast<std::int32_t>(i));
}

void FunctionPoints::Relink()
{
    for (size_t i = 0; i < size(); ++i)
        (*this)[i].mNext = (*this)[(i + 1) % size()].mPoint.get();
}

void FunctionPoints::UpdateAllSegments()
{
    for (int i = 0; i < static_cast<int>(size()); ++i)
        UpdateSegment(i);
}

void FunctionPoints::BuildCurveVertices(float width, float height, float margin, float maximumTension,
                                        std::vector<float>& out) const
{
    out.clear();
    // The target size may differ from the one the model was set up with, so handle centres are
    // scaled; an unset model size means no scaling.
    const float scaleX = mWidth > 0.0f ? width / mWidth : 1.0f;
    const float scaleY = mHeight > 0.0f ? height / mHeight : 1.0f;
    const float m = margin * scaleX;
    const float right = width - m;
    const float period = width - 2.0f * m;
    const float limit = std::fabs(maximumTension);
    const auto add = [&out](float x, float y) {
        out.push_back(x);
        out.push_back(y);
    };
    const auto inside = [m, height](float y) { return Between(y, m, height - m); };
    // Handle centres, scaled, with y measured from the bottom.
    const auto centre = [&](const FunctionPoint& point) {
        const juce::Point<int> c = point.HandleCentre();
        return juce::Point<float>(static_cast<float>(c.x) * scaleX, height - static_cast<float>(c.y) * scaleY);
    };
    const auto tensionOf = [limit](const FunctionPoint& point) {
        const float t = point.GetTension();
        return std::isnan(t) ? 0.0f : std::clamp(t, -limit, limit);
    };

    // An empty function draws a level line at half height, and a single point a level line through
    // that point.
    if (size() < 2)
    {
        const float level = empty() ? height / 2.0f : centre(front()).y;
        add(m, level);
        add(right, level);
        return;
    }

    const juce::Point<float> first = centre(front());
    if (mEdgeContinuity)
    {
        // The wrapping segment, from the last point one period earlier to the first point.
        const juce::Point<float> last = centre(back());
        // With width 660, margin 10, the last point at 570 and the first at 50, the segment runs
        // from -70 to 50 and is drawn from x = 10. Its other part, from 570 to the right edge at
        // 650, comes from the loop below.
        const float from = last.x - period;
        const float t = tensionOf(back());
        add(m, inside(Evaluate(from, last.y, first.x, first.y, m, t)));
        for (float x = std::floor(m) + 1.0f; x < first.x; x += 1.0f)
            add(x, Evaluate(from, last.y, first.x, first.y, x, t));
    }
    add(first.x, first.y);

    for (size_t i = 0; i < size(); ++i)
    {
        const bool isLast = i + 1 == size();
        const juce::Point<float> from = centre((*this)[i]);
        const juce::Point<float> to = isLast ? juce::Point<float>(first.x + period, first.y) : centre((*this)[i + 1]);
        const float l = from.x;
        const float r = isLast ? right : to.x;
        if (l < 0.0f || r < 0.0f)
            break;
        // A last point on the right edge leaves no room for a visible tail.
        if (isLast && l >= right)
            break;
        if (l == r)
        {
            // The segment's start is already in the list, so one more vertex at the same x draws
            // the vertical step.
            add(r, to.y);
            continue;
        }
        const float t = tensionOf((*this)[i]);
        // Cosine mode is sampled even at zero tension, because its untensioned segment is an
        // S-shaped curve and not a line.
        if (mCosineMode || std::fabs(t) >= kStraightTension)
        {
            for (float x = l + 1.0f; x <= r; x += 1.0f)
                add(x, inside(Evaluate(l, from.y, to.x, to.y, x, t)));
            // The wrapping segment is cut at the right edge; the rest of it was drawn first.
            if (to.x <= r)
                add(to.x, to.y);
        }
        else
        {
            add(l, from.y);
            // The level is evaluated at r rather than taken from the end point, because the
            // wrapping segment is cut at the right edge before it reaches that point.
            add(r, Evaluate(l, from.y, to.x, to.y, r, t));
        }
    }
}

} // namespace Corvell::JuceCorvellLib
