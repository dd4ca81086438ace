/*
 * Keeps a multi-point envelope in tables of X, Y, randomness and tension, and mirrors it in child
 * widgets, one per point and one handle per segment between two points. A press on the editor's
 * own surface inserts a point and forwards the drag to its widget, whose callbacks move, send or
 * delete the point. An edit goes from pixel through clamping into the tables, then to the widgets
 * and the Send methods; SetNumberOfPoints and ReadPointsFromModel bring values the other way.
 * SetAttributes sizes the tables, so it has to run before CreatePointWidgets.
 */
#include "jucecorvelllib/src/widgets/editors/envelopes/IMultiPointEnvelopeEditor.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"

#include <algorithm>
#include <limits>
#include <set>

namespace Corvell::JuceCorvellLib
{

namespace
{
std::string ChildName(const char* prefix, int index)
{
    return prefix + std::to_string(index);
}

// A negative index would wrap to a huge value here, so the range has to be checked before the
// call.
std::size_t At(int index)
{
    return static_cast<std::size_t>(index);
}
} // namespace

IMultiPointEnvelopeEditor::IMultiPointEnvelopeEditor(const std::string& name) : SmartComponent(name)
{
    RegisterSignal<void(int)>("PointMoved", &mPointMoved);
}

IMultiPointEnvelopeEditor::~IMultiPointEnvelopeEditor()
{
    ClearWidgets();
}

// The vectors own the widgets while JUCE's child list only refers to them, so each widget is
// detached from the editor first and destroyed afterwards by clearing its vector.
void IMultiPointEnvelopeEditor::ClearWidgets()
{
    for (auto& point : mPointWidgets)
        removeChildComponent(point.get());
    for (auto& marker : mRandomnessMarkers)
        removeChildComponent(marker.get());
    for (auto& handle : mSegmentHandles)
        removeChildComponent(handle.get());
    mPointWidgets.clear();
    mRandomnessMarkers.clear();
    mSegmentHandles.clear();
}

bool IMultiPointEnvelopeEditor::ElementReader::Bool(std::string_view name, bool fallback) const
{
    return GetBoolAttributeOrDefault(name, &mElement, mStyle, fallback, mShared.mNumericConstants);
}

float IMultiPointEnvelopeEditor::ElementReader::Float(std::string_view name, float fallback) const
{
    return JuceCorvellLib::GetAttribute<float>(name, &mElement, mStyle, fallback, mShared.mNumericConstants,
                                               std::numeric_limits<float>::max());
}

int IMultiPointEnvelopeEditor::ElementReader::Int(std::string_view name, int fallback) const
{
    return JuceCorvellLib::GetAttribute<int>(name, &mElement, mStyle, fallback, mShared.mNumericConstants,
                                             std::numeric_limits<int>::max());
}

// The fallback applies when the lookup over the element and its style finds no attribute; a
// written colour goes through AColour with the shared state.
juce::Colour IMultiPointEnvelopeEditor::ElementReader::Colour(std::string_view name, juce::Colour fallback) const
{
    const XmlAttribute* written = FindAttributeNode(name, &mElement, mStyle);
    return written != nullptr ? juce::Colour(AColour::ColourFromAttribute(written, mShared)) : fallback;
}

void IMultiPointEnvelopeEditor::SetAttributes(const DeclarativeUI::ParametersAttributes& parameters,
                                              const XmlNode& element, DeclarativeUI::SShared& shared)
{
    DraggablePoint::GetPointAttribute(this, element, shared);
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const ElementReader read { element, style, shared };

    const XmlAttribute* segmentColour = FindAttributeNode("segment-color", &element, style);
    RequireAttribute(segmentColour, __FILE__, __LINE__, "segment-color", "");
    mSegmentColour = juce::Colour(AColour::ColourFromAttribute(segmentColour, shared));
    mBipolarLineColour = read.Colour("bipolar-line-color", mSegmentColour);
    mSegmentThickness = read.Float("segment-thickness", 3.0f);
    mAlphaMultiplier = read.Float("alpha-multiplier", 1.0f);
    // Scales the member in place instead of computing from a fixed base, so a second call of
    // SetAttributes would multiply the alpha again.
    mFillAlpha *= mAlphaMultiplier;

    mMaxPoints = JuceCorvellLib::GetRequiredAttribute<int>("max-points", &element, style, shared.mNumericConstants, "",
                                                           std::numeric_limits<int>::max());
    // Every point is bound to one parameter at least: more points than that is a typo, and
    // would size the value tables after it.
    if (mMaxPoints > static_cast<int>(parameters.mIds.size()))
        CORVELL_THROW(getName().toStdString() + " : " + std::to_string(mMaxPoints) + " points need more than the "
                      + std::to_string(parameters.mIds.size()) + " bound parameters");
    // The tables get their full length here and are not resized by insertions or deletions;
    // mPointCount says how many entries are in use. There is one segment fewer than points, and
    // 0.5 is the normalised value that TensionOf turns into zero tension.
    mPointX.assign(At(std::max(mMaxPoints, 0)), 0.0f);
    mPointY.assign(At(std::max(mMaxPoints, 0)), 0.0f);
    mPointRandomX.assign(At(std::max(mMaxPoints, 0)), 0.0f);
    mPointRandomY.assign(At(std::max(mMaxPoints, 0)), 0.0f);
    mSegmentTension.assign(At(std::max(mMaxPoints - 1, 0)), 0.5f);
    mPointWidgets.reserve(At(std::max(mMaxPoints, 0)));

    mMinPoints = read.Int("min-points", 2);
    mMaxTension = read.Float("max-tension", 10.0f);
    mConstrainedLastPoint = read.Bool("constrained-last-point", true);
    mDrawAlpha = read.Bool("draw-alpha", true);
    if (mDrawAlpha)
        mPrettyAlpha = read.Bool("pretty-alpha", false);
    mDrawGlow = read.Bool("draw-glow", true);
    mFillBottom = read.Bool("fill-bottom", true);
    mBipolar = read.Bool("bipolar", false);
    mWidgetsScale = read.Float("widgets-scale", 1.0f);
    mSetValueOnMouseUp = read.Bool("set-value-on-mouse-up", false);
    mHasLevel = !read.Bool("without-level", false);
    mUsingRates = read.Bool("using-rates", false);
    mInvertedRates = read.Bool("inverted-rates", false);
    mXRelative = read.Bool("x-relative", false);
    mForceRelativeMove = read.Bool("force-relative-move", false);
}

// Worked out on demand from the current scale and cut to whole pixels, so widgets that already
// exist take a new scale when ResizeChildren runs.
int IMultiPointEnvelopeEditor::PointSide() const
{
    return static_cast<int>(GetScaleFactor() * mWidgetsScale * static_cast<float>(kPointSide));
}

int IMultiPointEnvelopeEditor::HandleWidth() const
{
    return static_cast<int>(GetScaleFactor() * mWidgetsScale * static_cast<float>(kHandleWidth));
}

int IMultiPointEnvelopeEditor::HandleHeight() const
{
    return static_cast<int>(GetScaleFactor() * mWidgetsScale * static_cast<float>(kHandleHeight));
}

// Returns null for an index out of range, which lets callers pass -1 for "no point", as the mouse
// methods do with mDraggedPoint.
DraggablePoint* IMultiPointEnvelopeEditor::GetPointWidget(int index) const
{
    return index >= 0 && index < static_cast<int>(mPointWidgets.size()) ? mPointWidgets[At(index)].get() : nullptr;
}

IMultiPointEnvelopeEditor::BendableSegment* IMultiPointEnvelopeEditor::GetSegmentHandle(int index) const
{
    return index >= 0 && index < static_cast<int>(mSegmentHandles.size()) ? mSegmentHandles[At(index)].get()
                                                                          : nullptr;
}

// Reads where the widget is now and not what the tables say. During a move it therefore gives the
// old position until PlacePoint has run. The index is not checked, so the point's widget must
// exist.
juce::Point<int> IMultiPointEnvelopeEditor::PointCentre(int index) const
{
    const DraggablePoint* point = mPointWidgets[At(index)].get();
    const int half = point->getWidth() / 2;
    return { point->getX() + half, point->getY() + half };
}

// Maps the normalised range 0 to 1 onto -mMaxTension to +mMaxTension. With a maximum of 10, 0
// gives -10, 0.5 gives 0 and 0.75 gives 5. TensionFromHandle is the inverse.
float IMultiPointEnvelopeEditor::TensionOf(float normalised) const
{
    return 2.0f * mMaxTension * normalised - mMaxTension;
}

// Appends the widget, so its place in the vector is the point's index; callers have to add widgets
// in index order. A randomness marker is made only while mShowRandomness is set, which is why
// other methods check that flag and the marker count before they index the markers.
void IMultiPointEnvelopeEditor::AddPointWidget(int index, juce::Point<int> centre)
{
    const int side = PointSide();
    auto point = std::make_unique<DraggablePoint>(ChildName("Point ", index), this, index, centre);
    point->setSize(side, side);
    point->SetCentre(static_cast<float>(centre.x), static_cast<float>(centre.y));
    addAndMakeVisible(*point);
    mPointWidgets.push_back(std::move(point));
    if (mShowRandomness)
    {
        auto marker = std::make_unique<RandomnessMarker>(ChildName("RandMarker ", index), index, centre);
        marker->setSize(getWidth() / 4, getHeight() / 2);
        marker->mPointSize = static_cast<float>(side);
        marker->mColour = mSegmentColour;
        addAndMakeVisible(*marker);
        mRandomnessMarkers.push_back(std::move(marker));
    }
}

void IMultiPointEnvelopeEditor::AddSegmentHandle(int index)
{
    auto handle = CreateSegment(ChildName("Segment ", index), index);
    handle->setSize(HandleWidth(), HandleHeight());
    addAndMakeVisible(*handle);
    // Behind its siblings, the handle leaves the mouse to a point wherever the two overlap.
    handle->toBack();
    mSegmentHandles.push_back(std::move(handle));
}

// Finds the last point whose centre is at or left of x, relying on the centres rising with the
// index. For centres 0, 100 and 200, both x = 100 and x = 150 give 1, and x = 500 gives 2. The
// result is -1 when there are no points or x lies left of the first one.
int IMultiPointEnvelopeEditor::GetPointIndexAt(int x) const
{
    if (mPointCount == 0 || mPointWidgets.empty())
        return -1;
    for (int i = 0; i < mPointCount && i < static_cast<int>(mPointWidgets.size()); ++i)
        if (PointCentre(i).x > x)
            return i - 1;
    return mPointCount - 1;
}

// Returns the index of the new point, or -1 when max-points is reached. With `notify` false the
// bound parameters are left alone, which SetNumberOfPoints relies on because there the parameters
// are the source.
int IMultiPointEnvelopeEditor::InsertPoint(int x, int y, float tensionBefore, float tensionAfter, bool notify)
{
    if (mPointCount >= mMaxPoints)
        return -1;
    if (!mHasLevel)
        y = getHeight() / 2;
    // The neighbour is looked up before the count grows and a widget is appended, as the new
    // widget would otherwise take part in the search.
    const int d = GetPointIndexAt(x);
    const int added = d + 1;

    ++mPointCount;
    const int last = mPointCount - 1;
    // Widgets are appended and carry display state only: the values shift below.
    AddPointWidget(last, {x, y});
    if (last >= 1)
        AddSegmentHandle(last - 1);

    // Runs from the end down so that no entry is overwritten before it is copied. With four points
    // and an insertion after point 1, d is 1 and last is 4: points 3 and 2 move to 4 and 3, and
    // tensions 2 and 1 move to 3 and 2. Slot 2 is then free for the new point, and tensions 1 and
    // 2 are set below for the two halves of the split segment.
    for (int i = last; i >= d + 2; --i)
    {
        mPointX[At(i)] = mPointX[At(i - 1)];
        mPointY[At(i)] = mPointY[At(i - 1)];
        mPointRandomX[At(i)] = mPointRandomX[At(i - 1)];
        mPointRandomY[At(i)] = mPointRandomY[At(i - 1)];
        if (i >= 2)
            mSegmentTension[At(i - 1)] = mHasTension ? mSegmentTension[At(i - 2)] : 0.5f;
    }
    mPointX[At(added)] = PixelToPointX(x, d);
    mPointY[At(added)] = std::clamp(PixelToPointY(y), 0.0f, 1.0f);
    mPointRandomX[At(added)] = 0.0f;
    mPointRandomY[At(added)] = 0.0f;
    if (mShowRandomness && added < static_cast<int>(mRandomnessMarkers.size()))
    {
        mRandomnessMarkers[At(added)]->mRandomX = 0.0f;
        mRandomnessMarkers[At(added)]->mRandomY = 0.0f;
    }
    // Durations keep the following point where it was; rates take the remainder.
    if (mXRelative && added < last)
    {
        // A step of 0.4 split at 0.1 leaves 0.3 for the following point. As rates, which count
        // down from 1, the same split is 0.6 and 0.9, and the following point gets 1 - 0.9 + 0.6 =
        // 0.7.
        if (mUsingRates)
            mPointX[At(added + 1)] = std::clamp(1.0f - mPointX[At(added)] + mPointX[At(added + 1)], 0.0f, 1.0f);
        else
            mPointX[At(added + 1)] -= mPointX[At(added)];
    }
    if (d >= 0)
        mSegmentTension[At(d)] = tensionBefore;
    if (added < mPointCount - 1)
        mSegmentTension[At(added)] = tensionAfter;

    // Listeners hear of the point once the tables hold it, but before the widgets are placed and
    // the parameters written.
    for (EnvelopeListener* listener : mEnvelopeListeners)
        listener->OnPointAdded(added);
    PlacePointsFrom(std::max(d, 0));
    PlaceSegmentHandlesFrom(std::max(d, 0));
    if (notify)
        AddPoint(added);
    return added;
}

// Refuses without a result when min-points is reached, when the index is out of range, when the
// last point may not go or when a listener objects. A caller that needs to know compares
// mPointCount before and after, as SetNumberOfPoints does.
void IMultiPointEnvelopeEditor::DeletePoint(int index, bool notify)
{
    if (mPointCount <= mMinPoints)
        return;
    const int last = mPointCount - 1;
    if (index < 0 || index > last)
        return;
    if (index == last && (mConstrainedLastPoint || !CanDeleteLastPoint()))
        return;
    for (EnvelopeListener* listener : mEnvelopeListeners)
        if (!listener->CanRemovePoint(index))
            return;

    // The next point takes over the deleted one's step.
    if (mXRelative && index < last)
    {
        // Undoes the split made by InsertPoint: steps 0.1 and 0.3 join to 0.4, and rates 0.9 and
        // 0.7 join to 0.7 - (1 - 0.9) = 0.6. This has to happen before the shift below overwrites
        // the deleted entry.
        if (mUsingRates)
            mPointX[At(index + 1)] = std::clamp(mPointX[At(index + 1)] - (1.0f - mPointX[At(index)]), 0.0f, 1.0f);
        else
            mPointX[At(index + 1)] += mPointX[At(index)];
    }
    for (int i = index; i <= mPointCount - 2; ++i)
    {
        mPointX[At(i)] = mPointX[At(i + 1)];
        mPointY[At(i)] = mPointY[At(i + 1)];
        mPointRandomX[At(i)] = mPointRandomX[At(i + 1)];
        mPointRandomY[At(i)] = mPointRandomY[At(i + 1)];
    }
    // The segment that began at the deleted point disappears and the later ones move down. When
    // the last point goes the loop does nothing, since the final segment just falls out of use.
    for (int i = index; i <= mPointCount - 3; ++i)
        mSegmentTension[At(i)] = mSegmentTension[At(i + 1)];

    // Whichever point is deleted, it is the last widget that goes, because the values have moved
    // down to the earlier ones. A drag held by that last widget has to end with it.
    if (mDraggedPoint == last)
        mDraggedPoint = -1;
    removeChildComponent(mPointWidgets.back().get());
    mPointWidgets.pop_back();
    if (!mSegmentHandles.empty())
    {
        removeChildComponent(mSegmentHandles.back().get());
        mSegmentHandles.pop_back();
    }
    if (mShowRandomness && !mRandomnessMarkers.empty())
    {
        removeChildComponent(mRandomnessMarkers.back().get());
        mRandomnessMarkers.pop_back();
    }
    --mPointCount;
    if (mSelectedPoint >= mPointCount)
        mSelectedPoint = std::max(0, mPointCount - 1);

    if (index > 0)
        PlacePointsFrom(index - 1);
    PlaceSegmentHandlesFrom(index - 1);
    SelectPoint(index - 1, true);
    if (notify)
        RemovePoint(index);
}

// Clamps the pixel position, converts it to values, places the widget and then treats the later
// points. `moveFollowers` carries those along; otherwise they keep their places. An index out of
// range is ignored.
void IMultiPointEnvelopeEditor::MovePoint(int x, int y, int index, bool notify, bool moveFollowers)
{
    if (index < 0 || index >= mPointCount)
        return;
    const int last = mPointCount - 1;
    const bool followers = mForceRelativeMove || moveFollowers;
    const bool allowPastNext = followers && (mXRelative || (!mUsingRates && !mConstrainedLastPoint));
    // The clamp measures against widget centres, so it has to come before any widget is placed
    // again.
    const int px = ClampPointX(index, x, allowPastNext);
    const float old = mPointX[At(index)];
    const float v = PixelToPointX(px, index - 1);
    // Absolute positions must not fall below the previous point's. Rates and relative steps
    // describe a distance from that point, so they take the value as it is.
    if (mUsingRates || mXRelative || index == 0)
        mPointX[At(index)] = v;
    else
        mPointX[At(index)] = std::max(v, mPointX[At(index - 1)]);
    const float delta = v - old;

    if (!followers && mXRelative && index < last)
    {
        // The next point gives up what this one gained and stays where it is: steps 0.2 and 0.5
        // become 0.3 and 0.4. It is sent whatever `notify` says, because the release in
        // PointMouseUp sends just the dragged point.
        mPointX[At(index + 1)] -= delta;
        SendPoint(index + 1);
    }
    mPointY[At(index)] = mHasLevel ? std::clamp(PixelToPointY(SnapPointY(index, y)), 0.0f, 1.0f) : 0.5f;
    PlacePoint(index);
    OnPointChanged(index);

    if (followers)
    {
        // Later steps are measured from their predecessor, so changing this one shifts them all on
        // screen. Only this point's parameter has a new value, and the others need placing but no
        // sending.
        if (mXRelative)
        {
            PlacePointsFrom(index);
            PlaceSegmentHandlesFrom(index);
            for (int i = index; i <= last; ++i)
                OnPointChanged(i);
            if (notify)
                SendPoint(index);
            return;
        }
        if (!mUsingRates && !mConstrainedLastPoint && index > 0 && PointCentre(index - 1).x < PointCentre(index).x)
        {
            for (int i = index + 1; i <= last; ++i)
            {
                // Each follower moves by the same amount, held between its predecessor and 1.
                // Moving a point from 0.3 to 0.5 takes followers at 0.5 and 0.9 to 0.7 and 1.0.
                // The loop runs upwards because each lower limit is the predecessor's new value.
                mPointX[At(i)] = std::min(std::max(mPointX[At(i)] + delta, mPointX[At(i - 1)]), 1.0f);
                SendPoint(i);
                OnPointChanged(i);
            }
            PlacePointsFrom(index);
            PlaceSegmentHandlesFrom(index);
        }
    }
    if (notify)
        SendPoint(index);
}

// Keeps a point between its left neighbour and a right limit that depends on the mode. The first
// point is fixed at 0. Other results come from the widgets' present centres, so the caller must
// not have placed them for the new position yet.
int IMultiPointEnvelopeEditor::ClampPointX(int index, int x, bool allowPastNext)
{
    const int last = mPointCount - 1;
    if (index <= 0)
        return 0;
    const int width = getWidth();
    int bound = width;
    if (index == last)
    {
        // The constrained last point is drawn on the right edge whatever the mouse does.
        if (mConstrainedLastPoint)
            return width;
    }
    else if (allowPastNext && mXRelative)
        bound = PointCentre(index).x + width - PointCentre(last).x;
    else if (allowPastNext)
        bound = PointCentre(last).x >= width ? PointCentre(index + 1).x : width;
    else
        bound = PointCentre(index + 1).x;
    if (x >= bound)
        return bound;
    return std::max(x, PointCentre(index - 1).x);
}

void IMultiPointEnvelopeEditor::TensionFromHandle(int index)
{
    if (index < 0 || index >= static_cast<int>(mSegmentHandles.size()) || index >= static_cast<int>(mSegmentTension.size()))
        return;
    // With a maximum of 10, a handle tension of 5 gives (10 + 5) / 20 = 0.75. A maximum of 0 would
    // divide by zero, so it yields the middle value.
    mSegmentTension[At(index)] =
        mMaxTension != 0.0f ? (mMaxTension + mSegmentHandles[At(index)]->GetTension()) / (2.0f * mMaxTension) : 0.5f;
}

// Brings the widget, its marker and the path in line with the tables, without writing a parameter.
// The first point is drawn at the left edge and a constrained last one at the right edge, whatever
// their X values say.
void IMultiPointEnvelopeEditor::PlacePoint(int index)
{
    if (index < 0 || index >= mPointCount || index >= static_cast<int>(mPointWidgets.size()))
        return;
    const int y = PointYToPixel(index);
    int x = PointXToPixel(index);
    if (index == 0)
        x = 0;
    else if (index == mPointCount - 1 && mConstrainedLastPoint)
        x = getWidth();
    DraggablePoint* point = mPointWidgets[At(index)].get();
    point->SetCentre(static_cast<float>(x), static_cast<float>(y));
    mPointMoved(index);
    for (EnvelopeListener* listener : mEnvelopeListeners)
        listener->OnPointPlaced(point, index);
    if (mShowRandomness && index < static_cast<int>(mRandomnessMarkers.size()))
    {
        RandomnessMarker& marker = *mRandomnessMarkers[At(index)];
        marker.setTopLeftPosition(x - marker.getWidth() / 2, y - marker.getHeight() / 2);
        marker.mRandomX = mPointRandomX[At(index)];
        marker.mRandomY = mPointRandomY[At(index)];
        marker.repaint();
    }
    RebuildPath();
}

void IMultiPointEnvelopeEditor::PlacePointsFrom(int index)
{
    for (int i = std::max(index, 0); i < mPointCount; ++i)
        PlacePoint(i);
}

void IMultiPointEnvelopeEditor::OnPointChanged(int index)
{
    // PlacePoint fires the same signal, so one MovePoint can reach the "PointMoved" slots more
    // than once, and they have to accept repeats.
    mPointMoved(index);
}

// Sends what an insertion or deletion at `index` may have changed. For index 2 of five points that
// is tension 1, whose segment now ends at a different point, then points 2 and 3 with their
// tensions and randomness, and finally point 4, which starts no segment.
void IMultiPointEnvelopeEditor::SendPointsFrom(int index)
{
    if (index > 0)
        SendTension(index - 1);
    for (int i = std::max(index, 0); i <= mPointCount - 2; ++i)
    {
        SendPoint(i);
        SendTension(i);
        SendRandomness(i);
    }
    if (mPointCount > 0)
    {
        SendPoint(mPointCount - 1);
        SendRandomness(mPointCount - 1);
    }
}

void IMultiPointEnvelopeEditor::AddPoint(int index)
{
    // The marker for the added point goes out first, then the new count, then the values from that
    // index on. RemovePoint keeps the same order.
    SendAddedPoint(index);
    SendPointCount();
    SendPointsFrom(index);
}

void IMultiPointEnvelopeEditor::RemovePoint(int index)
{
    SendRemovedPoint(index);
    SendPointCount();
    SendPointsFrom(index);
}

// Moves the circle and the marker highlight from the old selection to the new one. An index out of
// range changes nothing, so the -1 of a refused insertion keeps the current selection. The flag is
// not used here but is there for overriding editors.
void IMultiPointEnvelopeEditor::SelectPoint(int index, bool)
{
    if (index < 0 || index >= mPointCount || index >= static_cast<int>(mPointWidgets.size()))
        return;
    if (DraggablePoint* previous = GetPointWidget(mSelectedPoint); previous != nullptr && previous->mCircled)
    {
        previous->mCircled = false;
        previous->repaint();
    }
    if (mShowRandomness && mSelectedPoint < static_cast<int>(mRandomnessMarkers.size())
        && mRandomnessMarkers[At(mSelectedPoint)]->mHighlighted)
    {
        mRandomnessMarkers[At(mSelectedPoint)]->mHighlighted = false;
        mRandomnessMarkers[At(mSelectedPoint)]->repaint();
    }
    mSelectedPoint = index;
    mPointWidgets[At(index)]->mCircled = true;
    mPointWidgets[At(index)]->repaint();
    if (mShowRandomness && index < static_cast<int>(mRandomnessMarkers.size()))
    {
        mRandomnessMarkers[At(index)]->mHighlighted = true;
        mRandomnessMarkers[At(index)]->repaint();
    }
}

void IMultiPointEnvelopeEditor::SetBipolar(bool bipolar)
{
    if (bipolar == mBipolar)
        return;
    mBipolar = bipolar;
    RebuildPath();
}

// Follows a point count that comes from the parameters, so nothing is sent back through AddPoint
// or RemovePoint. The count is first limited to 0 to max-points.
void IMultiPointEnvelopeEditor::SetNumberOfPoints(int count)
{
    count = std::clamp(count, 0, mMaxPoints);
    if (count == mPointCount)
        return;
    const int side = PointSide();
    // Half a point is kept free above and below so that points at the extremes stay fully visible.
    // With a height of 120 and a side of 10, the offset is 5 and 110 pixels are usable: Y = 1
    // lands at 5 and Y = 0 at 115.
    const int usable = getHeight() - 2 * (side / 2);
    const int offset = side / 2;
    const float width = static_cast<float>(getWidth());

    if (count > mPointCount)
    {
        float carried = mPointCount == 0 ? 0.5f : GetModelTension(mPointCount - 1);
        for (int t = mPointCount; t < count; ++t)
        {
            const float after = t < mMaxPoints - 1 ? GetModelTension(t) : 0.5f;
            InsertPoint(static_cast<int>(GetModelPointX(t) * width),
                        static_cast<int>((1.0f - GetModelPointY(t)) * static_cast<float>(usable)
                                         + static_cast<float>(offset)),
                        carried, after, false);
            carried = after;
        }
    }
    else
    {
        // The last point stays.
        for (int i = mPointCount - 2; mPointCount > count && i >= 0; --i)
        {
            const int before = mPointCount;
            DeletePoint(i, false);
            // A refusal, by min-points or by a listener, ends the reduction. Going on would delete
            // earlier points in place of the refused one, so the count may stay above the one
            // asked for.
            if (mPointCount == before)
                break;
        }
    }
    // Reads every value again, which replaces the whole-pixel positions and shifted neighbours
    // that the insertions and deletions left in the tables.
    ReadPointsFromModel();
}

void IMultiPointEnvelopeEditor::ReadPointsFromModel()
{
    const int side = PointSide();
    const int usable = getHeight() - 2 * (side / 2);
    const int offset = side / 2;
    const float width = static_cast<float>(getWidth());
    for (int i = 0; i < mPointCount; ++i)
    {
        // A constrained last point holds X = 1 whatever its parameter says.
        mPointX[At(i)] = i == mPointCount - 1 && mConstrainedLastPoint ? 1.0f : GetModelPointX(i);
        mPointY[At(i)] = GetModelPointY(i);
        mPointRandomX[At(i)] = GetModelRandX(i);
        mPointRandomY[At(i)] = GetModelRandY(i);
        if (mShowRandomness && i < static_cast<int>(mRandomnessMarkers.size()))
        {
            mRandomnessMarkers[At(i)]->mRandomX = mPointRandomX[At(i)];
            mRandomnessMarkers[At(i)]->mRandomY = mPointRandomY[At(i)];
        }
        mPointWidgets[At(i)]->SetCentre(width * mPointX[At(i)],
                                        (1.0f - mPointY[At(i)]) * static_cast<float>(usable) + static_cast<float>(offset));
        if (i < mPointCount - 1)
            mSegmentTension[At(i)] = GetModelTension(i);
    }
    for (int i = 0; i < mPointCount - 1 && i < static_cast<int>(mSegmentHandles.size()); ++i)
        mSegmentHandles[At(i)]->SetTension(TensionOf(mSegmentTension[At(i)]));
    PlacePointsFrom(0);
    PlaceSegmentHandlesFrom(0);
}

// Rebuilds the widgets from scratch, with at least min-points and at most max-points of them. They
// start at the origin, and the tables are filled before the final placement puts each one where
// its values say.
void IMultiPointEnvelopeEditor::CreatePointWidgets(bool sendLastPoint)
{
    mPointCount = std::clamp(std::max(GetModelPointCount(), mMinPoints), 0, mMaxPoints);
    ClearWidgets();
    // The old widgets are gone, so a drag still under way must not carry on with a new widget of
    // the same index.
    mDraggedPoint = -1;
    for (int i = 0; i < mPointCount; ++i)
    {
        AddPointWidget(i, {0, 0});
        if (mShowRandomness)
        {
            mPointRandomX[At(i)] = GetModelRandX(i);
            mPointRandomY[At(i)] = GetModelRandY(i);
            mRandomnessMarkers[At(i)]->mRandomX = mPointRandomX[At(i)];
            mRandomnessMarkers[At(i)]->mRandomY = mPointRandomY[At(i)];
        }
        mPointY[At(i)] = GetModelPointY(i);
        mPointX[At(i)] = i == mPointCount - 1 && mConstrainedLastPoint ? 1.0f : GetModelPointX(i);
    }
    for (int i = 0; i < mPointCount - 1; ++i)
    {
        AddSegmentHandle(i);
        mSegmentHandles.back()->SetTension(0.0f);
        mSegmentTension[At(i)] = GetModelTension(i);
    }
    if (sendLastPoint && mConstrainedLastPoint && mPointCount > 0)
        SendPoint(mPointCount - 1);
    mSelectedPoint = 0;
    SelectPoint(0, true);
    PlacePointsFrom(0);
    PlaceSegmentHandlesFrom(0);
}

std::unique_ptr<IMultiPointEnvelopeEditor::BendableSegment> IMultiPointEnvelopeEditor::CreateSegment(const std::string& name,
                                                                                                       int index)
{
    return std::make_unique<BendableSegment>(name, this, index);
}

// Besides switching the children, the flag stops mouseDown from inserting points while the editor
// is only displaying.
void IMultiPointEnvelopeEditor::SetEditable(bool editable)
{
    mEditable = editable;
    const auto apply = [editable](juce::Component& child) {
        child.setEnabled(editable);
        child.setVisible(editable);
    };
    for (auto& point : mPointWidgets)
        apply(*point);
    for (auto& handle : mSegmentHandles)
        apply(*handle);
    if (mShowRandomness)
        for (auto& marker : mRandomnessMarkers)
            apply(*marker);
}

void IMultiPointEnvelopeEditor::UpdateAfterChildrenLoading()
{
    // The children are built now that the attributes are known; `false` keeps this first build
    // from sending the last point to its parameter.
    mInitialHeight = getHeight();
    CreatePointWidgets(false);
}

void IMultiPointEnvelopeEditor::ResizeChildren()
{
    const int side = PointSide();
    for (auto& point : mPointWidgets)
        point->setSize(side, side);
    for (auto& handle : mSegmentHandles)
        handle->setSize(HandleWidth(), HandleHeight());
    if (mShowRandomness)
        for (auto& marker : mRandomnessMarkers)
        {
            marker->setSize(getWidth() / 4, getHeight() / 2);
            marker->mPointSize = static_cast<float>(side);
        }
}

void IMultiPointEnvelopeEditor::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    // Sizes change before positions, because PlacePoint centres a marker using its current width
    // and height.
    ResizeChildren();
    PlacePointsFrom(0);
    PlaceSegmentHandlesFrom(0);
}

DraggablePoint* IMultiPointEnvelopeEditor::GetPoint(int index)
{
    // Point 0 yields null here, unlike in GetPointWidget, so callers get only points after the
    // first.
    return index > 0 && index < mPointCount ? GetPointWidget(index) : nullptr;
}

void IMultiPointEnvelopeEditor::NotifyListenersOfDrag(const juce::MouseEvent& event)
{
    // Works on a copy, so a listener may add or remove listeners while it is called. The check
    // against the live set skips one that was removed by an earlier call in the same round.
    const auto listeners = GetListeners();
    for (auto* listener : listeners)
        if (GetListeners().count(listener) != 0)
            listener->onSmartComponentMouseDrag(this, event);
}

void IMultiPointEnvelopeEditor::NotifyListenersOfMouseUp(const juce::MouseEvent& event)
{
    const auto listeners = GetListeners();
    for (auto* listener : listeners)
        if (GetListeners().count(listener) != 0)
            listener->onSmartComponentMouseUp(this, event);
}

void IMultiPointEnvelopeEditor::PointMouseEnter(DraggablePoint*, int index, const juce::MouseEvent&)
{
    // Hovering selects a point temporarily and PointMouseExit restores the earlier choice. A press
    // overwrites the remembered index, so a clicked point stays selected after the mouse leaves.
    mRestoreSelection = mSelectedPoint;
    SelectPoint(index, true);
}

void IMultiPointEnvelopeEditor::PointMouseExit(DraggablePoint*, int, const juce::MouseEvent&)
{
    SelectPoint(mRestoreSelection, true);
}

void IMultiPointEnvelopeEditor::PointMouseDown(DraggablePoint*, int index, juce::Point<int>,
                                               const juce::MouseEvent& event)
{
    PressBegan();
    mRestoreSelection = index;
    // A right press only arms the deletion, which PointMouseUp carries out. The first point cannot
    // be armed.
    if (index > 0 && index < mPointCount && event.mods.isRightButtonDown())
        mDeletePending = true;
}

void IMultiPointEnvelopeEditor::PointDragged(DraggablePoint*, int index, juce::Point<int> position,
                                             const juce::MouseEvent& event)
{
    // With set-value-on-mouse-up the dragged point's own value waits for the release. Shift takes
    // the later points along.
    MovePoint(position.x, position.y, index, !mSetValueOnMouseUp, event.mods.isShiftDown());
    SetLastDrag(PointXToPixel(index), index, event);
    NotifyListenersOfDrag(event);
}

void IMultiPointEnvelopeEditor::PointMouseUp(DraggablePoint*, int index, juce::Point<int>,
                                             const juce::MouseEvent& event)
{
    if (mSetValueOnMouseUp)
        SendPoint(index);
    if (mDeletePending)
    {
        mDeletePending = false;
        DeletePoint(index, true);
    }
    // The press closes after the last send and a pending deletion, so that their writes still
    // belong to it.
    PressEnded();
    NotifyListenersOfMouseUp(event);
}

void IMultiPointEnvelopeEditor::PointDoubleClicked(DraggablePoint*, int index, const juce::MouseEvent&)
{
    if (index < 0 || index >= mPointCount)
        return;
    // Resets the level to its rest position: the middle for a bipolar envelope or one without
    // levels, otherwise the bottom.
    mPointY[At(index)] = mBipolar || !mHasLevel ? 0.5f : 0.0f;
    SendPoint(index);
    PlacePoint(index);
    OnPointChanged(index);
}

void IMultiPointEnvelopeEditor::mouseDown(const juce::MouseEvent& event)
{
    if (!IsEffectivelyEnabled())
        return;
    // Opened before the insertion so that the new point's writes and the drag that follows share
    // one press. The early return below leaves it open, and mouseUp closes it.
    PressBegan();
    SmartComponent::mouseDown(event);
    if (!mEditable || !event.mods.isLeftButtonDown() || mPointCount >= mMaxPoints)
        return;
    const int i = GetPointIndexAt(event.x);
    // The segment being split hands its tension to the left half, while the right half starts at
    // 0.5.
    const float before = i >= 0 && i < mPointCount - 1 ? mSegmentTension[At(i)] : 0.5f;
    mDraggedPoint = InsertPoint(event.x, event.y, before, 0.5f, true);
    SelectPoint(mDraggedPoint, true);
    // JUCE keeps sending a drag to the component that was pressed, which is this editor. The
    // events are passed on in the new widget's coordinates so that it behaves as if it had been
    // pressed itself.
    if (DraggablePoint* point = GetPointWidget(mDraggedPoint))
        point->mouseDown(event.getEventRelativeTo(point));
}

void IMultiPointEnvelopeEditor::mouseDrag(const juce::MouseEvent& event)
{
    if (!IsEffectivelyEnabled())
        return;
    SmartComponent::mouseDrag(event);
    // When the press inserted nothing, mDraggedPoint is -1, the lookup gives null and no point
    // moves.
    if (DraggablePoint* point = GetPointWidget(mDraggedPoint))
        point->mouseDrag(event.getEventRelativeTo(point));
}

void IMultiPointEnvelopeEditor::mouseUp(const juce::MouseEvent& event)
{
    if (IsEffectivelyEnabled())
    {
        SmartComponent::mouseUp(event);
        if (mEditable)
        {
            if (DraggablePoint* point = GetPointWidget(mDraggedPoint))
                point->mouseUp(event.getEventRelativeTo(point));
            // Cleared after the release has been forwarded, since the lookup above still needs the
            // index.
            mDraggedPoint = -1;
        }
    }
    // Even when the editor was disabled during the press, so that the host's edit closes.
    PressEnded();
}

} // namespace Corvell::JuceCorvellLib
