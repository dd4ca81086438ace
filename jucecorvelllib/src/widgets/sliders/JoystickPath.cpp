/*
 * Turns mouse actions on a pad into parameter writes, and parameter changes into point positions,
 * path length and a moving cursor. A flat table of ids ties the two together: slots 0 to 4N-1 hold
 * X, Y and two rates per point, and eight single entries follow. Mouse handlers, reset and random
 * generation change values through Write, which, for notified writes, hands the id on to
 * UpdateViewFromModel; that method refreshes the cached state and components that PaintComponent
 * draws from. Create must construct the path before it applies the remaining attributes, and
 * ReadModel fills the cached state once children are loaded.
 */
#include "jucecorvelllib/src/widgets/sliders/JoystickPath.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"

#include "basictools/log/CLog.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

namespace Names = JoystickPathNames;

namespace
{
// Pixels at scale 1; GetPointSize multiplies it by the view's scale.
constexpr int kConstructionPointSize = 80;
constexpr std::uint32_t kPointColour = 0xffd3d3d3u;
constexpr float kPointBorderThickness = 1.0f;
// Centre cross: light grey at alpha 89 of 255.
constexpr std::uint32_t kCrossColour = 0x59d3d3d3u;
constexpr float kLineThickness = 4.0f;
// Measured in normalised units on each axis, not in pixels, so the snapping area grows with the
// pad.
constexpr float kSnapDistance = 0.05f;

// Reduces the layout to the ids the base class is given: unbound entries are dropped and an id
// used by several slots appears once, at its first place in the layout.
std::vector<std::int32_t> BoundIds(const std::vector<std::int32_t>& layout)
{
    std::vector<std::int32_t> ids;
    std::set<std::int32_t> seen;
    for (const std::int32_t id : layout)
        if (DeclarativeUI::IsBoundParamId(id) && seen.insert(id).second)
            ids.push_back(id);
    return ids;
}
} // namespace

std::unique_ptr<JoystickPath> JoystickPath::Create(const XmlNode& element, const std::string& title,
                                                   DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const auto& constants = shared.mNumericConstants;
    int nbPoints = JuceCorvellLib::GetAttribute<int>(Names::kNbPoints, &element, style, 0, constants, kMaxPoints);
    if (nbPoints < 2)
    {
        // One point makes no path, and the random path takes its length modulo N - 1.
        CORVELL_LOG_ERROR("gui", "[JoystickPath] ", title, ": ", Names::kNbPoints, " is ", nbPoints,
                          ", at least 2 are needed; 2 are used");
        nbPoints = 2;
    }
    auto path = std::make_unique<JoystickPath>(title, shared.mParameterControllerGenerator, nbPoints,
                                               DeclarativeUI::ReadParametersAttributes(element, title, shared, "param"));
    // Read after the points are built: they keep the look they were built with, and the
    // point image below comes from it.
    DraggablePoint::GetPointAttribute(path.get(), element, shared);
    // With nb-points 8, a min-points of 12 becomes 8 and a min-points of 0 becomes 1. The clamp
    // needs nbPoints to be at least 1, which the correction above ensures.
    const int minPoints = JuceCorvellLib::GetAttribute<int>(Names::kMinPoints, &element, style, 1, constants, kMaxPoints);
    // The path never has fewer than one point nor more than N.
    path->mMinPoints = std::clamp(minPoints, 1, nbPoints);
    const int imageIndex = JuceCorvellLib::GetAttribute<int>(Names::kPointImageIndex, &element, style, -1, constants, kMaxPoints);
    // Index -1, or one past the last point, leaves all points without the image.
    if (imageIndex >= 0 && imageIndex < nbPoints)
    {
        DraggablePoint& point = *path->mPoints[static_cast<std::size_t>(imageIndex)];
        point.mDisplayImage = true;
        if (!path->mPointAttributes.imagePath.empty())
            point.SetBackgroundImage("bg-image", path->mPointAttributes.imagePath, true);
    }
    if (const XmlAttribute* colour = FindAttributeNode(Names::kSegmentColor, &element, style))
        path->mSegmentColour = juce::Colour(AColour::ColourFromAttribute(colour, shared));
    return path;
}

// Fills the table by matching parameter titles to roles. With N = 8, a "First Point X" parameter
// of id 100 puts 100 to 107 in slots 0 to 7, and "Last Active Point Index" goes to slot 32; the
// table has 40 entries. If two parameters match the same role, the later one overwrites the
// earlier.
std::vector<std::int32_t> JoystickPath::BuildParamLayout(int nbPoints,
                                                         const DeclarativeUI::ParametersAttributes& parameters)
{
    // A negative count would wrap to a huge size in the unsigned conversion below.
    const int n = std::max(nbPoints, 0);
    std::vector<std::int32_t> layout(static_cast<std::size_t>(4 * n + kSingleCount), -1);
    // Ids and names are paired by index, so reading stops at the shorter list.
    for (std::size_t k = 0; k < parameters.mIds.size() && k < parameters.mNames.size(); ++k)
    {
        const std::int32_t id = parameters.mIds[k];
        if (!DeclarativeUI::IsBoundParamId(id))
            continue;
        const std::string& title = parameters.mNames[k];
        for (const Names::RoleSlot& slot : Names::kRoleSlots)
        {
            // A substring match that respects case: extra words around the role in the title do no
            // harm.
            if (title.find(slot.mRole) == std::string::npos)
                continue;
            // A block relies on the host giving the N parameters consecutive ids, since just the
            // first one is named.
            if (slot.mBlock)
                for (int j = 0; j < n; ++j)
                    layout[static_cast<std::size_t>(slot.mPosition * n + j)] = id + j;
            else
                layout[static_cast<std::size_t>(4 * n + slot.mPosition)] = id;
            break;
        }
    }
    // The first 2N slots are the X and Y blocks. Rates, count, edited point and proxies may stay
    // at -1, which is why later accesses to them test IsSlotBound.
    for (int j = 0; j < 2 * n; ++j)
        if (!DeclarativeUI::IsBoundParamId(layout[static_cast<std::size_t>(j)]))
            throw std::logic_error(std::string(Names::kMissingXYError));
    if (!DeclarativeUI::IsBoundParamId(layout[static_cast<std::size_t>(4 * n + kFeedbackNextPoint)])
        || !DeclarativeUI::IsBoundParamId(layout[static_cast<std::size_t>(4 * n + kFeedbackPosition)]))
        throw std::logic_error(std::string(Names::kMissingFeedbackError));
    return layout;
}

// The layout is built twice because the base class needs its ids before mParamIds exists. A
// missing mandatory parameter therefore throws before any point is created.
JoystickPath::JoystickPath(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                           int nbPoints, const DeclarativeUI::ParametersAttributes& parameters)
    : SmartComponent(title), IViewControlled(generator, BoundIds(BuildParamLayout(nbPoints, parameters)), this),
      mNbPoints(nbPoints), mParamIds(BuildParamLayout(nbPoints, parameters)), mRandom(std::random_device {}())
{
    // Set before the loop, because the points take their look when they are built.
    mPointAttributes.colour = juce::Colour(kPointColour);
    mPointAttributes.borderThickness = kPointBorderThickness;
    for (int i = 0; i < mNbPoints; ++i)
    {
        auto point = std::make_unique<DraggablePoint>(std::to_string(i), this, i, juce::Point<int>());
        point->setSize(kConstructionPointSize, kConstructionPointSize);
        point->setVisible(false);
        // The parent gets a raw pointer while mPoints keeps ownership. A point's place in mPoints
        // equals the index it reports in its callbacks.
        addChildComponent(point.get());
        mPoints.push_back(std::move(point));
    }
    RegisterSlot<void()>(std::string(Names::kResetPathSlot), std::function<void()>([this] { ResetPath(); }));
    RegisterSlot<void()>(std::string(Names::kGenerateRandomPathSlot),
                         std::function<void()>([this] { GenerateRandomPath(); }));
}

JoystickPath::~JoystickPath()
{
    EndSlotLifetime();
    // A view destroyed in mid-drag would otherwise leave two BeginGesture calls without their
    // EndGesture.
    EndDragGestures();
}

bool JoystickPath::IsSlotBound(std::size_t slot) const
{
    return slot < mParamIds.size() && DeclarativeUI::IsBoundParamId(mParamIds[slot]);
}

// An unbound slot reads as 0, so callers may ask for optional rates without testing first.
float JoystickPath::ValueAt(std::size_t slot) const
{
    return IsSlotBound(slot) ? GetParameterController(mParamIds[slot]).GetValue() : 0.0f;
}

// With N = 8, index 2 gives 2/7 and index 7 gives 1. A single point gives 0 instead of a division
// by zero.
float JoystickPath::IndexValue(int index) const noexcept
{
    return mNbPoints > 1 ? static_cast<float>(index) / static_cast<float>(mNbPoints - 1) : 0.0f;
}

void JoystickPath::Write(std::size_t slot, float value, bool notify)
{
    if (!IsSlotBound(slot))
        return;
    const std::int32_t id = mParamIds[slot];
    {
        // The dragged point's X and Y already have a gesture open from PointMouseDown, so a second
        // one must not be nested in it. This scope also destroys the local gesture before
        // UpdateViewFromModel runs, keeping any writes made there out of it.
        const bool inDrag = mDragPoint >= 0 && (slot == XSlot(mDragPoint) || slot == YSlot(mDragPoint));
        std::optional<DeclarativeUI::ParamGesture> gesture;
        if (notify && !inDrag)
            gesture.emplace(GetParameterController(id));
        SetParamValueById(id, value, notify);
    }
    // The controller tells every view but the writer: the path follows its own notified
    // writes as it follows the host's.
    if (notify)
        UpdateViewFromModel(id);
}

// The comparison is exact, which suits values copied from one slot to another. Example: the host
// changes proxy X, the edited point's X is written and followed, and the mirror back to the proxy
// finds the same value and stops.
void JoystickPath::Mirror(std::size_t slot, float value, bool notify)
{
    // Two views of the same parameters mirror each other's mirrors: a value already there
    // ends the round.
    if (IsSlotBound(slot) && ValueAt(slot) != value)
        Write(slot, value, notify);
}

void JoystickPath::ClampToUnit(float& x, float& y) const
{
    x = std::clamp(x, 0.0f, 1.0f);
    y = std::clamp(y, 0.0f, 1.0f);
}

int JoystickPath::GetPointSize() const
{
    return static_cast<int>(static_cast<float>(kConstructionPointSize) * mScale);
}

// The inverse of PlacePoint. Centres can travel over the pad's size less one point: on a 480 pixel
// square pad with 80 pixel points, centre (240, 40) gives x = 200/400 = 0.5 and y = 0, inverted to
// 1. Clicks closer to the border than half a point are clamped.
juce::Point<float> JoystickPath::PositionOf(juce::Point<int> centre) const
{
    const float half = 0.5f * static_cast<float>(GetPointSize());
    // A pad no larger than a point still maps onto 0..1 instead of dividing by zero.
    const float spanX = std::max(static_cast<float>(getWidth() - GetPointSize()), 1.0f);
    const float spanY = std::max(static_cast<float>(getHeight() - GetPointSize()), 1.0f);
    float x = (static_cast<float>(centre.x) - half) / spanX;
    float y = (static_cast<float>(centre.y) - half) / spanY;
    if (mInvertY)
        y = 1.0f - y;
    ClampToUnit(x, y);
    return {x, y};
}

// Uses the same span and half-size as PositionOf, so both must change together. On a 480 pixel
// wide pad with 80 pixel points, x = 0.25 puts the centre at 400 * 0.25 + 40 = 140. Hidden points
// are placed too, so they are in position when shown.
void JoystickPath::PlacePoint(int index)
{
    if (index < 0 || index >= mNbPoints)
        return;
    float x = ValueAt(XSlot(index));
    float y = ValueAt(YSlot(index));
    ClampToUnit(x, y);
    if (mInvertY)
        y = 1.0f - y;
    const int size = GetPointSize();
    const float half = 0.5f * static_cast<float>(size);
    DraggablePoint& point = *mPoints[static_cast<std::size_t>(index)];
    point.setSize(size, size);
    point.SetCentre(static_cast<float>(getWidth() - size) * x + half, static_cast<float>(getHeight() - size) * y + half);
}

// Read from the component rather than the parameters, so lines meet the points where they stand.
// The width serves for both axes because PlacePoint makes points square. An index out of range
// throws std::out_of_range.
juce::Point<int> JoystickPath::GetPointCentre(int index) const
{
    const DraggablePoint& point = *mPoints.at(static_cast<std::size_t>(index));
    return point.getPosition() + juce::Point<int>(point.getWidth() / 2, point.getWidth() / 2);
}

// mLastActivePoint is an index, not a count: a value of 2 shows points 0, 1 and 2.
void JoystickPath::ShowActivePoints()
{
    for (int i = 0; i < mNbPoints; ++i)
        mPoints[static_cast<std::size_t>(i)]->setVisible(i <= mLastActivePoint);
}

void JoystickPath::SetEditedFlag(int index, bool edited)
{
    if (index < 0 || index >= mNbPoints)
        return;
    DraggablePoint& point = *mPoints[static_cast<std::size_t>(index)];
    point.mCircled = edited;
    point.repaint();
}

void JoystickPath::PointDragged(DraggablePoint*, int index, juce::Point<int> centre, const juce::MouseEvent& event)
{
    if (index < 0 || index >= mNbPoints)
        return;
    juce::Point<float> position = PositionOf(centre);
    // Both axes must be within the distance. With point 0 at (0.5, 0.5), a drag to (0.53, 0.46)
    // lands on it, while (0.53, 0.40) stays where it is. Point 0 is left out because it would be
    // compared with its own position and small moves would be pulled back.
    if (!event.mods.isShiftDown() && index != 0)
    {
        const float x0 = ValueAt(XSlot(0));
        const float y0 = ValueAt(YSlot(0));
        if (std::abs(position.x - x0) < kSnapDistance && std::abs(position.y - y0) < kSnapDistance)
            position = {x0, y0};
    }
    // The component is not moved here: each write comes back through UpdateViewFromModel, whose
    // PlacePoint puts it at the clamped or snapped position.
    Write(XSlot(index), position.x, true);
    Write(YSlot(index), position.y, true);
}

void JoystickPath::PointMouseDown(DraggablePoint*, int index, juce::Point<int>, const juce::MouseEvent& event)
{
    // A right click on any point shortens the path from its end; the point under the mouse is not
    // singled out.
    if (event.mods.isRightButtonDown())
    {
        if (mLastActivePoint > mMinPoints - 1)
            RemoveLastPoint();
        return;
    }
    if (!event.mods.isLeftButtonDown() || index < 0 || index >= mNbPoints)
        return;
    Write(SingleSlot(kEditedPoint), IndexValue(index), true);
    // One gesture for each axis for the whole drag.
    EndDragGestures();
    // From here on Write treats this point's X and Y as part of the drag. Both ids can be used
    // without a test because BuildParamLayout rejects a layout with an unbound X or Y.
    mDragPoint = index;
    GetParameterController(mParamIds[XSlot(index)]).BeginGesture();
    GetParameterController(mParamIds[YSlot(index)]).BeginGesture();
}

void JoystickPath::PointMouseUp(DraggablePoint*, int, juce::Point<int>, const juce::MouseEvent&)
{
    EndDragGestures();
}

void JoystickPath::EndDragGestures()
{
    if (mDragPoint < 0)
        return;
    // The drag is marked as over before the controllers are called, so a call that re-enters here
    // returns at once. Calling this with no drag open does nothing.
    const int point = mDragPoint;
    mDragPoint = -1;
    GetParameterController(mParamIds[XSlot(point)]).EndGesture();
    GetParameterController(mParamIds[YSlot(point)]).EndGesture();
}

void JoystickPath::PointDoubleClicked(DraggablePoint*, int index, const juce::MouseEvent&)
{
    if (index != 0)
        return;
    // Closing any open drag first lets the two writes below carry gestures of their own.
    EndDragGestures();
    Write(XSlot(0), 0.5f, true);
    Write(YSlot(0), 0.5f, true);
}

void JoystickPath::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    // Handles clicks on the pad itself. A left click with all N points in use adds nothing, and a
    // right click stops at mMinPoints.
    if (event.mods.isRightButtonDown())
    {
        if (mLastActivePoint > mMinPoints - 1)
            RemoveLastPoint();
    }
    else if (event.mods.isLeftButtonDown() && mLastActivePoint < mNbPoints - 1)
    {
        AppendPoint(event.getPosition());
    }
}

// Needs a free point, which mouseDown checks. The index is raised before the first write, since
// UpdateViewFromModel would pull an edited point beyond mLastActivePoint back. It is also copied,
// because following the count write assigns mLastActivePoint again from the parameter.
void JoystickPath::AppendPoint(juce::Point<int> at)
{
    ++mLastActivePoint;
    const int added = mLastActivePoint;
    Write(SingleSlot(kEditedPoint), IndexValue(added), true);
    Write(SingleSlot(kLastActivePoint), IndexValue(added), true);
    const juce::Point<float> position = PositionOf(at);
    Write(XSlot(added), position.x, true);
    Write(YSlot(added), position.y, true);
}

// Callers must check mMinPoints first. The removed point's own X, Y and rates are not written;
// just the count and the edited point change, the latter to the new end of the path.
void JoystickPath::RemoveLastPoint()
{
    --mLastActivePoint;
    Write(SingleSlot(kLastActivePoint), IndexValue(mLastActivePoint), true);
    Write(SingleSlot(kEditedPoint), IndexValue(mLastActivePoint), true);
}

// Shortens the path to its minimum and resets the rates of all N points, leaving X and Y alone.
void JoystickPath::ResetPath()
{
    Write(SingleSlot(kLastActivePoint), IndexValue(mMinPoints - 1), true);
    const auto resetBlock = [this](std::size_t (JoystickPath::*slotOf)(int) const noexcept) {
        if (!IsSlotBound((this->*slotOf)(0)))
            return;
        // The first point's default serves for its whole block. The writes are not notified, so no
        // gesture is opened for them.
        const float value = GetParameterController(mParamIds[(this->*slotOf)(0)]).GetDefaultValue();
        for (int i = 0; i < mNbPoints; ++i)
            Write((this->*slotOf)(i), value, false);
    };
    resetBlock(&JoystickPath::RateUnSyncedSlot);
    resetBlock(&JoystickPath::RateSyncedSlot);
}

void JoystickPath::GenerateRandomPath()
{
    if (mNbPoints < 2)
        return;
    // With N = 8 the remainder is 0 to 6, so the last index is 1 to 7 and the path has 2 to 8
    // points. The test above keeps the divisor from being zero.
    const std::uint32_t k = NextRandom() % static_cast<std::uint32_t>(mNbPoints - 1);
    const int last = static_cast<int>(k) + 1;
    Write(SingleSlot(kLastActivePoint), IndexValue(last), true);
    // NextRandom yields 0 to 32767, so both 0 and 1 can occur.
    const auto next = [this] { return static_cast<float>(NextRandom()) / 32767.0f; };
    // Point 0 keeps its place and rates.
    for (int i = 1; i <= last; ++i)
    {
        Write(XSlot(i), next(), true);
        Write(YSlot(i), next(), true);
        // One draw feeds both rates, so they agree. It is taken even if the rates are unbound, so
        // a given seed yields the same positions either way.
        const float rate = next();
        Write(RateSyncedSlot(i), rate, true);
        Write(RateUnSyncedSlot(i), rate, true);
    }
}

// Finds the slot an id belongs to and updates what depends on it. It may write other parameters,
// which calls it again for their ids; Mirror's equality test and mClampingEditedPoint keep that
// from going on without end.
void JoystickPath::UpdateViewFromModel(std::int32_t paramId)
{
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return;
    const auto found = std::find(mParamIds.begin(), mParamIds.end(), paramId);
    if (found == mParamIds.end())
    {
        repaint();
        return;
    }
    const auto slot = static_cast<std::size_t>(found - mParamIds.begin());
    const auto n = static_cast<std::size_t>(mNbPoints);
    const auto discrete = [this, paramId] { return GetParameterController(paramId).GetDiscreteIndex(); };
    if (slot == SingleSlot(kLastActivePoint))
    {
        // A count parameter of more values than points must not show points that do not exist.
        mLastActivePoint = std::min(std::max(mMinPoints - 1, discrete()), mNbPoints - 1);
        ShowActivePoints();
        // A path of one point has point 0 as its edited point; once there are more, an edited
        // point of 0 moves on to point 1.
        if (IsSlotBound(SingleSlot(kEditedPoint)))
        {
            if (mLastActivePoint == 0)
                Write(SingleSlot(kEditedPoint), 0.0f, true);
            else if (mEditedPoint == 0)
                Write(SingleSlot(kEditedPoint), IndexValue(1), true);
        }
    }
    else if (slot == SingleSlot(kEditedPoint))
    {
        const int index = discrete();
        // With the last active index at 2, a request for 5 is written back as 2. The nested call
        // made by that write does the selection, so this one returns without touching
        // mEditedPoint.
        if ((mLastActivePoint > 0 && index > mLastActivePoint) || (mLastActivePoint == 0 && index != 0))
        {
            // Pulled back once: a parameter of other steps than the path's may not land on it.
            if (!mClampingEditedPoint)
            {
                mClampingEditedPoint = true;
                Write(slot, IndexValue(std::clamp(index, 0, mLastActivePoint)), true);
                mClampingEditedPoint = false;
            }
            return;
        }
        if (index != mEditedPoint && index >= 0 && index < mNbPoints)
        {
            // The ring is taken off the old point before the index changes, as the old index is
            // lost afterwards.
            SetEditedFlag(mEditedPoint, false);
            mEditedPoint = index;
            SetEditedFlag(mEditedPoint, true);
            // The proxies take over the newly edited point's values. Not notifying keeps these
            // copies from being followed as if the user had edited the proxies.
            const std::pair<Single, std::size_t> proxies[] = {
                {kEditedX, XSlot(index)},
                {kEditedY, YSlot(index)},
                {kEditedRateSynced, RateSyncedSlot(index)},
                {kEditedRateUnSynced, RateUnSyncedSlot(index)},
            };
            for (const auto& [proxy, source] : proxies)
                Mirror(SingleSlot(proxy), ValueAt(source), false);
        }
    }
    else if (slot >= SingleSlot(kEditedX) && slot <= SingleSlot(kEditedRateUnSynced))
    {
        // The four proxies stand in the same order as the four blocks. With N = 8 and point 3
        // edited, the synced rate proxy is slot 38, block 2, and its target is slot 2 * 8 + 3 =
        // 19.
        const std::size_t block = slot - SingleSlot(kEditedX);
        Mirror(block * n + static_cast<std::size_t>(mEditedPoint), GetParameterController(paramId).GetValue(), true);
    }
    else if (slot == SingleSlot(kFeedbackNextPoint))
    {
        mFeedbackNextPoint = discrete();
    }
    else if (slot == SingleSlot(kFeedbackPosition))
    {
        mFeedbackPosition = GetParameterController(paramId).GetValue();
    }
    else if (slot < 2 * n)
    {
        // With N = 8, slot 11 is the Y of point 3: the remainder gives the point and the quotient
        // the block.
        const int point = static_cast<int>(slot % n);
        PlacePoint(point);
        const Single proxy = slot < n ? kEditedX : kEditedY;
        if (point == mEditedPoint)
            Mirror(SingleSlot(proxy), GetParameterController(paramId).GetValue(), false);
    }
    else if (slot < 4 * n)
    {
        // Rates have no place on the pad, so just the proxy needs to follow.
        const int point = static_cast<int>(slot % n);
        const Single proxy = slot < 3 * n ? kEditedRateSynced : kEditedRateUnSynced;
        if (point == mEditedPoint)
            Mirror(SingleSlot(proxy), GetParameterController(paramId).GetValue(), false);
    }
    RepaintWithEffects();
}

// Applies the same limits as UpdateViewFromModel but keeps the corrected values in the view,
// leaving the parameters as they are.
void JoystickPath::ReadModel()
{
    const auto discrete = [this](std::size_t slot) {
        return IsSlotBound(slot) ? GetParameterController(mParamIds[slot]).GetDiscreteIndex() : 0;
    };
    // An unbound count reads as 0 and so yields the minimum number of points.
    mLastActivePoint = std::min(std::max(mMinPoints - 1, discrete(SingleSlot(kLastActivePoint))), mNbPoints - 1);
    SetEditedFlag(mEditedPoint, false);
    mEditedPoint = std::clamp(discrete(SingleSlot(kEditedPoint)), 0, mLastActivePoint);
    // Without an edited-point parameter no point is ringed.
    SetEditedFlag(mEditedPoint, IsSlotBound(SingleSlot(kEditedPoint)));
    mFeedbackNextPoint = discrete(SingleSlot(kFeedbackNextPoint));
    mFeedbackPosition = ValueAt(SingleSlot(kFeedbackPosition));
    ShowActivePoints();
    for (int i = 0; i < mNbPoints; ++i)
        PlacePoint(i);
}

void JoystickPath::UpdateAfterChildrenLoading()
{
    ReadModel();
    RepaintWithEffects();
}

void JoystickPath::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    // Must precede PlacePoint, which sizes the points from mScale.
    mScale = GetScaleFactor();
    for (int i = 0; i < mNbPoints; ++i)
        PlacePoint(i);
    repaint();
}

void JoystickPath::PaintComponent(juce::Graphics& g)
{
    SmartComponent::PaintComponent(g);
    const float t = mScale;
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    if (mDrawCross)
    {
        g.setColour(juce::Colour(kCrossColour));
        g.drawLine(w / 2.0f, 0.0f, w / 2.0f, h, kLineThickness * t);
        g.drawLine(0.0f, h / 2.0f, w, h / 2.0f, kLineThickness * t);
    }
    g.setColour(mSegmentColour);
    // A last index of 3 draws three segments; a path of one point draws none.
    for (int i = 0; i < mLastActivePoint && i + 1 < mNbPoints; ++i)
    {
        const juce::Point<float> from = GetPointCentre(i).toFloat();
        const juce::Point<float> to = GetPointCentre(i + 1).toFloat();
        g.drawLine({from, to}, kLineThickness * t);
    }
    // The engine may report a point past the path's last one: nothing to draw it between.
    const bool atStart = mFeedbackNextPoint == 0 || (mFeedbackNextPoint == 1 && mFeedbackPosition == 0.0f);
    if (!atStart && mFeedbackNextPoint > 0 && mFeedbackNextPoint < mNbPoints)
    {
        const juce::Point<float> from = GetPointCentre(mFeedbackNextPoint - 1).toFloat();
        const juce::Point<float> to = GetPointCentre(mFeedbackNextPoint).toFloat();
        // The feedback index names the point being approached. With index 3, position 0.25, point
        // 2 at (100, 100) and point 3 at (200, 140), the cursor is centred on (125, 110).
        const juce::Point<float> at = from + (to - from) * mFeedbackPosition;
        const float diameter = mCursorSize * t;
        g.fillEllipse(at.x - diameter / 2.0f, at.y - diameter / 2.0f, diameter, diameter);
    }
}

} // namespace Corvell::JuceCorvellLib
