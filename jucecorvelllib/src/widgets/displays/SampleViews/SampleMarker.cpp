/*
 * Draws the start and end markers of a sample and of its loop over a zoomable view and lets the
 * user drag them, writing the results to parameters. Positions are fractions of the sample, which
 * PositionToX() and XToPosition() translate through the current zoom. The handle triangles are
 * cached in component coordinates for hit testing and drawing, so a change of position, zoom, size
 * or shape has to rebuild them. Mouse moves choose the hovered marker, and a drag moves that one
 * and pushes others along. Model changes enter through UpdateViewFromModel(), which clamps them
 * with SetMarkerValue() and uses mUpdateLocked against recursion.
 */
#include "jucecorvelllib/src/widgets/displays/SampleViews/SampleMarker.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/AttributesHolder.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentRenderState.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewOpenGLRendering.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"

#include <juce_opengl/juce_opengl.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

using namespace juce::gl;

namespace
{
constexpr const char* kMinLoopFramesKey = "min-loop-w";
constexpr const char* kMinLoopMsKey = "min-loop-w-in-ms";
constexpr const char* kSampleMarkerColourKey = "sample-marker-color";
constexpr const char* kLoopMarkerColourKey = "loop-marker-color";
constexpr const char* kMarkerHoverColourKey = "marker-hover-color";
constexpr const char* kLoopFillColourKey = "loop-fill-color";
// Transparent white stands for "no colour chosen". Tests against it compare the whole ARGB value,
// so a transparent black counts as a choice.
const juce::Colour kNone {0x00FFFFFF};

// The index in this table is the role number, so the order has to follow the role constants that
// index mRoles.
constexpr std::array<const char*, SampleMarker::kRoleCount> kRoleTitles {
    "Sample Start", "Sample End", "Loop Start", "Loop End", "Loop Active", "Tune Position", "Feedback"};

// Computes the barycentric weights a, b and c of p; the point is inside when none is negative, so
// edges and corners count. For the corners (100, 15), (115, 7.5), (100, 0) and p = (105, 7.5), d
// is -225 and all three weights are 1/3.
bool Contains(const SampleMarker::Triangle& t, juce::Point<float> p)
{
    const float d = (t[1].y - t[2].y) * (t[0].x - t[2].x) + (t[2].x - t[1].x) * (t[0].y - t[2].y);
    // d is twice the signed area. A flat triangle, as with a zero height or height ratio, contains
    // no point and would divide by zero below.
    if (d == 0.0f)
        return false;
    const float a = ((t[1].y - t[2].y) * (p.x - t[2].x) + (t[2].x - t[1].x) * (p.y - t[2].y)) / d;
    const float b = ((t[2].y - t[0].y) * (p.x - t[2].x) + (t[0].x - t[2].x) * (p.y - t[2].y)) / d;
    const float c = 1.0f - a - b;
    return a >= 0.0f && b >= 0.0f && c >= 0.0f;
}

// The std::uint8_t parameter selects JUCE's 0 to 255 overload of withAlpha(); the float overload
// expects 0 to 1.
void SetColourWithAlpha(juce::Colour colour, std::uint8_t alpha)
{
    OpenGLHelpers::SetColour(colour.withAlpha(alpha));
}

juce::Colour ReadColour(const char* key, const XmlNode& element, const XmlNode* style,
                        const DeclarativeUI::SShared& shared, juce::Colour fallback)
{
    const XmlAttribute* attribute = FindAttributeNode(key, &element, style);
    return attribute != nullptr ? juce::Colour(AColour::ColourFromAttribute(attribute, shared)) : fallback;
}
} // namespace

// The constructor pairs titles[i] with ids[i], so both lists are taken from the same read and keep
// their order. Throws when the node yields no parameter at all.
std::vector<std::int32_t> SampleMarker::ReadMarkerParamIds(const XmlNode& element, const std::string& title,
                                                           DeclarativeUI::SShared& shared,
                                                           std::vector<std::string>& titles)
{
    DeclarativeUI::ParametersAttributes parameters
        = DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    std::vector<std::int32_t> ids = parameters.mIds;
    // A lone "param" is a list of one, without a title and so without a role.
    if (ids.empty() && !parameters.mName.empty())
        ids.push_back(parameters.mId);
    if (ids.empty())
        CORVELL_THROW("Missing parameters for component '" + title + "' ");
    titles = std::move(parameters.mNames);
    return ids;
}

std::unique_ptr<SampleMarker> SampleMarker::Create(const XmlNode& element, const std::string& title,
                                                   DeclarativeUI::SShared& shared)
{
    std::vector<std::string> titles;
    const std::vector<std::int32_t> ids = ReadMarkerParamIds(element, title, shared, titles);
    auto marker = std::make_unique<SampleMarker>(title, shared.mParameterControllerGenerator, ids, titles);
    // Has to precede the first model update, which already uses the handle ratio, the handle shape
    // and the loop hiding read here.
    marker->InitFromXML(element, shared);
    // The markers start where their parameters are.
    marker->UpdateViewFromModelAll();
    return marker;
}

// mRoles maps a role to the position of its parameter in the bound list, not to the parameter's
// id: the titles "Loop Start", "Sample End" give role kLoopStart the index 0 and kSampleEnd the
// index 1. A parameter with any other title stays without a role, and of two with the same title
// the later one wins.
SampleMarker::SampleMarker(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                           const std::vector<std::int32_t>& paramIds, const std::vector<std::string>& titles)
    : SmartComponent(name), IViewControlled(generator, paramIds, this)
{
    RegisterOpenGLUse();
    for (std::size_t i = 0; i < titles.size() && i < paramIds.size(); ++i)
        for (std::size_t role = 0; role < kRoleTitles.size(); ++role)
            if (titles[i] == kRoleTitles[role])
                mRoles[role] = static_cast<std::int32_t>(i);
    mMarkerColours = {mSampleMarkerColour, mSampleMarkerColour, mLoopMarkerColour, mLoopMarkerColour};
    CreateSignal("OptimalZoom");
}

SampleMarker::~SampleMarker()
{
    // A component destroyed in the middle of a drag still has gestures open; they are ended here,
    // while the base class that holds the controllers still exists.
    EndDragGestures();
}

void SampleMarker::InitFromXML(const XmlNode& element, DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const bool hasFrames = FindAttributeNode(kMinLoopFramesKey, &element, style) != nullptr;
    const bool hasMs = FindAttributeNode(kMinLoopMsKey, &element, style) != nullptr;
    if (hasFrames && hasMs)
        CORVELL_THROW(std::string("[SampleMarker] Attributes ") + kMinLoopFramesKey + " and " + kMinLoopMsKey
                      + " are exclusive for component " + getName().toStdString());
    const auto& constants = shared.mNumericConstants;
    // INT_MAX is not a float: a clamp to it still converts 2^31, so the truncation saturates.
    mMinLoopFrames = XMLUtilsInternal::TruncateToInt32(
        JuceCorvellLib::GetAttribute<float>(kMinLoopFramesKey, &element, style, 0.0f, constants, FLT_MAX));
    // The slot that later reports the sample length decides which minimum counts: SampleLength
    // uses the frames, SampleLengthAndSR the milliseconds. Until then neither value has entered
    // mMinLoopLength.
    mMinLoopMs = JuceCorvellLib::GetAttribute<float>(kMinLoopMsKey, &element, style, 1.0f, constants, FLT_MAX);
    mMarkerHeightRatio = JuceCorvellLib::GetAttribute<float>("marker-height-ratio", &element, style, 0.15f, constants, FLT_MAX);
    SetSampleMarkerColour(ReadColour(kSampleMarkerColourKey, element, style, shared, juce::Colour(0xFFFFFFFF)));
    SetLoopMarkerColour(ReadColour(kLoopMarkerColourKey, element, style, shared, juce::Colour(0xFFFFFFFF)));
    mFillOutside = GetBoolAttributeOrDefault("fill-outside-markers", &element, style, true, constants);
    mHideLoopWhenInactive
        = GetBoolAttributeOrDefault("hide-loop-markers-when-unactive", &element, style, false, constants);
    // Assigned directly, since this colour has no per-marker copies to keep in step, unlike the
    // two set through their setters above.
    mMarkerHoverColour = ReadColour(kMarkerHoverColourKey, element, style, shared, kNone);
    mPreserveLoopSize = GetBoolAttributeOrDefault("preserve-loop-size", &element, style, false, constants);
    mBottomLine = GetBoolAttributeOrDefault("with-bottom-line", &element, style, false, constants);
    mLoopFillColour = ReadColour(kLoopFillColourKey, element, style, shared, kNone);
    // Any text other than "full" or "half" leaves the current shape as it is.
    const std::string shape = shared.GetOptionalStringAttribute("loop-markers-shape", &element, style, "half");
    if (shape == "full")
        mFullLoopHandles = true;
    else if (shape == "half")
        mFullLoopHandles = false;
    // The height ratio and the shape both enter the corners of the handles, so the cached
    // triangles are out of date at this point.
    RebuildHandles();
}

// The table is built once, by the first call, and then shared by all instances; it starts as a
// copy of the base class's table. The defaults given here repeat the fallbacks in InitFromXML(),
// so change both together.
const DeclarativeUI::AttributesTable& SampleMarker::GetAttributesTable() const
{
    static const DeclarativeUI::AttributesTable table = [this] {
        using M = SampleMarker;
        DeclarativeUI::AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName("samplemarker");
        t.AddAccessors(kSampleMarkerColourKey, juce::Colour(0xFFFFFFFF), &M::GetSampleMarkerColour,
                       &M::SetSampleMarkerColour);
        t.AddAccessors(kLoopMarkerColourKey, juce::Colour(0xFFFFFFFF), &M::GetLoopMarkerColour,
                       &M::SetLoopMarkerColour);
        t.AddAccessors(kMarkerHoverColourKey, kNone, &M::GetMarkerHoverColour, &M::SetMarkerHoverColour);
        t.AddAccessors(kLoopFillColourKey, kNone, &M::GetLoopFillColour, &M::SetLoopFillColour);
        return t;
    }();
    return table;
}

// The colour is kept twice: once for the getter and once per marker in the table that
// RenderMarkers() indexes. Assigning only one of them would make the reported and the drawn colour
// differ.
void SampleMarker::SetSampleMarkerColour(juce::Colour colour)
{
    mSampleMarkerColour = colour;
    mMarkerColours[kSampleStart] = mMarkerColours[kSampleEnd] = colour;
    TriggerOpenGLRepaint();
}

void SampleMarker::SetLoopMarkerColour(juce::Colour colour)
{
    mLoopMarkerColour = colour;
    mMarkerColours[kLoopStart] = mMarkerColours[kLoopEnd] = colour;
    TriggerOpenGLRepaint();
}

void SampleMarker::SetMarkerHoverColour(juce::Colour colour)
{
    mMarkerHoverColour = colour;
    TriggerOpenGLRepaint();
}

void SampleMarker::SetLoopFillColour(juce::Colour colour)
{
    mLoopFillColour = colour;
    TriggerOpenGLRepaint();
}

bool SampleMarker::CreateSignal(const std::string& name)
{
    return CreateOwnSignal(name, "OptimalZoom", mOptimalZoom) || SmartComponent::CreateSignal(name);
}

// Registers a slot under the requested name and returns true; a name not listed here goes to the
// base class, whose answer is passed on.
bool SampleMarker::CreateSlot(const std::string& name)
{
    using VoidSlot = std::function<void()>;
    // The marker number is captured by value, because the slot runs long after this call has
    // returned.
    const auto hover = [this](int marker) { return VoidSlot([this, marker] { SetHovered(marker); }); };
    if (name == "DeactivateConstraints")
        RegisterSlot<void()>(name, VoidSlot([this] { mConstraintsOff = true; }));
    else if (name == "ActivateConstraints")
        RegisterSlot<void()>(name, VoidSlot([this] { mConstraintsOff = false; }));
    else if (name == "MarkerChanged")
        RegisterSlot<void(int, float)>(name, std::function<void(int, float)>([this](int id, float value) {
                                           // Not forced, so the parameter is written only if the
                                           // constraints alter the incoming value. After
                                           // DeactivateConstraints the call has no effect at all.
                                           SetMarkerValue(id, value, false);
                                           TriggerOpenGLRepaint();
                                       }));
    else if (name == "TrimStartHover")
        RegisterSlot<void()>(name, hover(kSampleStart));
    else if (name == "TrimEndHover")
        RegisterSlot<void()>(name, hover(kSampleEnd));
    else if (name == "LoopStartHover")
        RegisterSlot<void()>(name, hover(kLoopStart));
    else if (name == "LoopEndHover")
        RegisterSlot<void()>(name, hover(kLoopEnd));
    else if (name == "NoHover")
        RegisterSlot<void()>(name, hover(kNoMarker));
    else if (name == "LockUpdate")
        RegisterSlot<void(int)>(name, std::function<void(int)>([this](int value) { mUpdateLocked = value != 0; }));
    else if (name == "SampleLength")
        RegisterSlot<void(int)>(name, std::function<void(int)>([this](int frames) { SetMinLoopFromFrames(frames); }));
    else if (name == "SampleLengthAndSR")
        RegisterSlot<void(double, double)>(name, std::function<void(double, double)>([this](double frames, double rate) {
                                               SetMinLoopFromFramesAndRate(frames, rate);
                                           }));
    else if (name == "SendOptimalZoom")
        RegisterSlot<void()>(name, VoidSlot([this] {
                                 // Sends length first and start second, the order in which NewZoom
                                 // takes them: sample markers at 0.25 and 0.75 send 0.5 and 0.25,
                                 // a view that just holds the sample range.
                                 if (mOptimalZoom)
                                     (*mOptimalZoom)(mPositions[kSampleEnd] - mPositions[kSampleStart],
                                                     mPositions[kSampleStart]);
                             }));
    else if (name == "NewZoom")
        RegisterSlot<void(double, double)>(
            name, std::function<void(double, double)>([this](double length, double start) { NewZoom(length, start); }));
    else
        return SmartComponent::CreateSlot(name);
    return true;
}

// Turns the minimum loop into a fraction of the sample, the unit of the marker positions: 441
// frames of 44100 give 0.01. A sample shorter than the minimum gives 1, and a length below one
// frame gives 0, which means no minimum and avoids the division.
void SampleMarker::SetMinLoopFromFrames(int frames)
{
    mMinLoopLength = frames >= 1 ? std::min(1.0f, static_cast<float>(mMinLoopFrames) / static_cast<float>(frames)) : 0.0f;
}

// The same fraction from milliseconds: 10 ms at a rate of 44100 are 441 frames, which in a sample
// of 88200 frames give 0.005.
void SampleMarker::SetMinLoopFromFramesAndRate(double frames, double rate)
{
    mMinLoopLength = frames >= 1.0
        ? std::min(1.0f, mMinLoopMs * 0.001f * static_cast<float>(rate) / static_cast<float>(frames))
        : 0.0f;
}

// The view fields are stored before OnZoomChanged() runs, so that it already sees the new zoom;
// the handles follow last, because their x comes from PositionToX().
void SampleMarker::NewZoom(double length, double start)
{
    mViewLength = static_cast<float>(length);
    mViewStart = static_cast<float>(start);
    OnZoomChanged(length, start);
    RebuildHandles();
}

// mHovered is more than a highlight: mouseDown(), mouseDrag() and mouseDoubleClick() act on the
// marker it names.
void SampleMarker::SetHovered(int marker)
{
    mHovered = marker;
    TriggerOpenGLRepaint();
}

// With a view from 0.25 of length 0.5, a drawing width of 200 and no margin, position 0.5 lands at
// x = 100. Positions outside the view are not clipped: 0 gives -100, and callers have to cope with
// that.
float SampleMarker::PositionToX(float position) const noexcept
{
    // A zero view length shows nothing; every marker then sits at the left margin.
    if (mViewLength == 0.0f)
        return mLeftMargin;
    return (position - mViewStart) / mViewLength * mDrawingWidth + mLeftMargin;
}

// The inverse of PositionToX(): in the same example x = 100 leads back to 0.5. Before a layout has
// given a drawing width, the start of the view is returned instead of dividing by zero. The result
// may lie outside 0 to 1.
float SampleMarker::XToPosition(float x) const noexcept
{
    if (mDrawingWidth == 0.0f)
        return mViewStart;
    return (x - mLeftMargin) / mDrawingWidth * mViewLength + mViewStart;
}

// No margin by default. UpdateChildrenBounds() takes the value off both sides of the width,
// although only the left one is reported.
void SampleMarker::ComputeMargins(float /*width*/, float /*height*/, float& leftMargin) const
{
    leftMargin = 0.0f;
}

// Applied to the mouse position during a drag, ahead of the limits that the other markers set.
float SampleMarker::ConstrainPosition(float position) const
{
    return std::clamp(position, 0.0f, 1.0f);
}

// Recomputes one triangle without asking for a repaint, which is left to the callers. With a
// height of 100 and a ratio of 0.15, a sample start at x = 200 gets (200, 15), (215, 7.5), (200,
// 0) at the top, pointing inwards. Loop handles sit at the bottom between y = 85 and 100; their
// tip is at y = 100 for half handles and at 92.5 for full ones.
void SampleMarker::RebuildHandle(int marker)
{
    const auto h = static_cast<float>(getHeight());
    const float r = mMarkerHeightRatio;
    const float e = r * h;
    const float x = PositionToX(mPositions[static_cast<std::size_t>(marker)]);
    const float tipY = mFullLoopHandles ? (1.0f - r / 2.0f) * h : h;
    Triangle& t = mHandles[static_cast<std::size_t>(marker)];
    switch (marker)
    {
    case kSampleStart: t = {{{x, e}, {x + e, e / 2.0f}, {x, 0.0f}}}; break;
    case kSampleEnd: t = {{{x, e}, {x - e, e / 2.0f}, {x, 0.0f}}}; break;
    case kLoopStart: t = {{{x, (1.0f - r) * h}, {x, h}, {x + r * h, tipY}}}; break;
    default: t = {{{x, (1.0f - r) * h}, {x, h}, {x - r * h, tipY}}}; break;
    }
}

void SampleMarker::RebuildHandles()
{
    for (int marker = 0; marker < 4; ++marker)
        RebuildHandle(marker);
    TriggerOpenGLRepaint();
}

void SampleMarker::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    const auto width = static_cast<float>(getWidth());
    // The order matters: the width needs the margin, and the handles need both through
    // PositionToX().
    ComputeMargins(width, static_cast<float>(getHeight()), mLeftMargin);
    mDrawingWidth = width - 2.0f * mLeftMargin;
    RebuildHandles();
}

// Tries the handles first, in marker order, and then the lines. In the upper half only the sample
// markers' lines can be grabbed, in the lower half only the loop's, so overlapping lines stay
// reachable.
int SampleMarker::HitTest(juce::Point<float> point) const
{
    int hit = kNoMarker;
    for (int marker = 0; marker < 4 && hit == kNoMarker; ++marker)
        if (Contains(mHandles[static_cast<std::size_t>(marker)], point))
            hit = marker;
    if (hit == kNoMarker)
    {
        const auto h = static_cast<float>(getHeight());
        const float tolerance = h * mMarkerHeightRatio;
        const std::array<int, 2> candidates = point.y > h / 2.0f ? std::array<int, 2> {kLoopStart, kLoopEnd}
                                                                 : std::array<int, 2> {kSampleStart, kSampleEnd};
        // The first candidate within the tolerance wins, not the nearest. At a height of 100 and a
        // ratio of 0.15 the tolerance is 15, so with lines at 50 and 60 a point at x = 58 picks
        // the start marker.
        for (const int marker : candidates)
            if (std::abs(PositionToX(mPositions[static_cast<std::size_t>(marker)]) - point.x) < tolerance)
            {
                hit = marker;
                break;
            }
    }
    // Stacked markers: grab the one that can still move right.
    const float start = PositionToX(mPositions[kSampleStart]);
    // The sample start gives way only when it is drawn at exactly x = 0 with the end at most 1.5
    // units to its right. The loop start gives way when it is that close to the sample start and
    // the loop end that close to it.
    if (hit == kSampleStart && PositionToX(mPositions[kSampleEnd]) - start <= 1.5f && start == 0.0f)
        hit = kSampleEnd;
    else if (hit == kLoopStart && PositionToX(mPositions[kLoopStart]) - start <= 1.5f
             && PositionToX(mPositions[kLoopEnd]) - PositionToX(mPositions[kLoopStart]) <= 1.5f)
        hit = kLoopEnd;
    return hit;
}

void SampleMarker::mouseMove(const juce::MouseEvent& event)
{
    SmartComponent::mouseMove(event);
    // JUCE sends mouseDrag instead of mouseMove while a button is down, so the marker found here
    // stays the grabbed one even when the pointer leaves its handle.
    mHovered = HitTest(event.position);
    setMouseCursor(mHovered != kNoMarker ? juce::MouseCursor::LeftRightResizeCursor : juce::MouseCursor::NormalCursor);
    TriggerOpenGLRepaint();
}

void SampleMarker::mouseExit(const juce::MouseEvent& event)
{
    SmartComponent::mouseExit(event);
    setMouseCursor(juce::MouseCursor::NormalCursor);
    mHovered = kNoMarker;
    TriggerOpenGLRepaint();
}

// Translates a role to the id of its parameter, or to -1 when no parameter has taken the role.
std::int32_t SampleMarker::RoleParamId(int role) const
{
    const std::int32_t index = mRoles[static_cast<std::size_t>(role)];
    return index < 0 ? -1 : GetParamIdFromIdx(index);
}

// Unbound roles are skipped explicitly: RoleParamId() gives -1 for them, so a caller passing -1
// would otherwise match the first unbound role.
int SampleMarker::RoleOfParam(std::int32_t paramId) const
{
    // The role table keeps the later parameter of one title; an id bound twice is the one
    // at that position.
    for (int role = 0; role < kRoleCount; ++role)
        if (mRoles[static_cast<std::size_t>(role)] >= 0 && RoleParamId(role) == paramId)
            return role;
    return -1;
}

// The role must be bound; callers check that first. A controller that can't be read is logged and
// counts as 0, so a view update goes on with the remaining markers.
float SampleMarker::ReadRole(int role) const
{
    const std::int32_t index = mRoles[static_cast<std::size_t>(role)];
    try
    {
        return GetParameterControllerAt(index).GetValue();
    }
    catch (const std::exception& exception)
    {
        CLog::Log("internal", kLogError, "[SampleMarker] ", getName().toStdString(), ": ", exception.what());
        return 0.0f;
    }
}

// Opens a gesture for all four markers, not just the grabbed one, because a drag may push the
// others and their writes belong to the same user action. Gestures left from an earlier drag are
// ended first.
void SampleMarker::BeginDragGestures()
{
    EndDragGestures();
    for (int role = kSampleStart; role <= kLoopEnd; ++role)
    {
        const std::int32_t index = mRoles[static_cast<std::size_t>(role)];
        if (index < 0 || std::find(mDragGestures.begin(), mDragGestures.end(), index) != mDragGestures.end())
            continue;
        try
        {
            GetParameterControllerAt(index).BeginGesture();
            // Recorded only once BeginGesture() has returned, so EndDragGestures() never ends a
            // gesture that failed to begin.
            mDragGestures.push_back(index);
        }
        catch (const std::exception&)
        {
            // An unbound entry has no gesture; its marker is written by nobody.
        }
    }
}

void SampleMarker::EndDragGestures()
{
    // The list is emptied before any controller is called: a nested or repeated call finds nothing
    // to end, and no gesture is ended twice.
    const std::vector<std::int32_t> open = std::move(mDragGestures);
    mDragGestures.clear();
    for (const std::int32_t index : open)
    {
        // Caught for each entry, so that one failing controller doesn't leave the gestures after
        // it open.
        try
        {
            GetParameterControllerAt(index).EndGesture();
        }
        catch (const std::exception&)
        {
        }
    }
}

// Writes the parameter only; position and handle are the caller's business. An unbound marker is
// ignored, and a failing controller is logged without interrupting the drag or update in progress.
void SampleMarker::WriteMarker(int marker, float value, bool echo)
{
    const std::int32_t index = mRoles[static_cast<std::size_t>(marker)];
    if (index < 0)
        return;
    try
    {
        DeclarativeUI::IParameterController& controller = GetParameterControllerAt(index);
        if (std::find(mDragGestures.begin(), mDragGestures.end(), index) != mDragGestures.end())
            controller.SetValue(value, echo);
        else
        {
            // Outside a drag no gesture is open for this parameter, so one is opened around this
            // single write and ends with the scope.
            DeclarativeUI::ParamGesture gesture(controller);
            controller.SetValue(value, echo);
        }
    }
    catch (const std::exception& exception)
    {
        CLog::Log("internal", kLogError, "[SampleMarker] ", getName().toStdString(), ": ", exception.what());
    }
}

// Moves a marker that another one displaces: parameter, position and handle together. With
// markPending the displacement is remembered if the loop is inactive, so that
// UpdateViewFromModel() can reset the loop when it is switched on; if the loop is active, an older
// reminder is cleared.
void SampleMarker::Push(int marker, float value, bool markPending)
{
    WriteMarker(marker, value, false);
    mPositions[static_cast<std::size_t>(marker)] = value;
    RebuildHandle(marker);
    if (markPending)
        mLoopResetPending = !mLoopActive;
}

void SampleMarker::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    if (mHovered != kNoMarker)
        BeginDragGestures();
}

void SampleMarker::mouseUp(const juce::MouseEvent& event)
{
    EndDragGestures();
    SmartComponent::mouseUp(event);
}

// Moves the hovered marker to the pointer within the limits of its neighbours and pushes loop
// markers that are in the way. With end = 0.8, a minimum loop of 0.1 and the sample start dragged
// to 0.9, it stops at 0.7; a loop from 0.2 to 0.5 is then pushed to 0.7 and 0.8.
void SampleMarker::mouseDrag(const juce::MouseEvent& event)
{
    SmartComponent::mouseDrag(event);
    if (mHovered == kNoMarker)
        return;
    const float v = ConstrainPosition(XToPosition(event.position.x));
    const float m = mMinLoopLength;
    // References, not copies: Push() changes mPositions, and the later steps of each case have to
    // see the pushed values.
    float& start = mPositions[kSampleStart];
    float& end = mPositions[kSampleEnd];
    float& loopStart = mPositions[kLoopStart];
    float& loopEnd = mPositions[kLoopEnd];
    float moved = v;
    switch (mHovered)
    {
    case kSampleStart:
    {
        const float ceiling = end - m >= 1.0f ? 1.0f : end - m;
        moved = v < 0.0f ? 0.0f : std::min(v, ceiling);
        if (loopStart < moved)
            Push(kLoopStart, moved, true);
        if (loopEnd < moved + m)
            Push(kLoopEnd, moved + m, true);
        // Runs after the loop start may have been pushed and puts the loop end the saved length
        // behind it, but not past the sample end.
        if (mPreserveLoopSize)
            Push(kLoopEnd, std::min(loopStart + mSavedLoopLength, end), false);
        break;
    }
    case kSampleEnd:
    {
        // The mirror image of the sample start: with start = 0.25 and a minimum of 0.25, a drag to
        // 0.3 stops at 0.5, and the loop is pushed to fit between 0.25 and 0.5.
        const float floor = std::max(0.0f, start + m);
        moved = v < floor ? floor : std::min(v, 1.0f);
        if (loopStart > moved - m)
            Push(kLoopStart, moved - m, true);
        if (loopEnd > moved)
            Push(kLoopEnd, moved, true);
        break;
    }
    case kLoopStart:
    {
        const float f = std::max(start, v);
        // The loop end moves first, because the limit below is taken from it; with the old end, a
        // drag to the right would stop there instead of carrying the loop along.
        if (mPreserveLoopSize)
            Push(kLoopEnd, std::min(f + mSavedLoopLength, end), false);
        moved = std::min(f, std::max(0.0f, loopEnd - m));
        break;
    }
    // The minimum length is applied last, so it prevails over the sample end if the two conflict.
    default: moved = std::max(std::min(end, v), std::min(1.0f, loopStart + m)); break;
    }
    mPositions[static_cast<std::size_t>(mHovered)] = moved;
    RebuildHandle(mHovered);
    WriteMarker(mHovered, moved, false);
    // Renewed after every step, with the minimum loop as its lower bound. A loop squeezed against
    // the sample end therefore goes on with its shorter length.
    mSavedLoopLength = std::max(loopEnd - loopStart, m);
    TriggerOpenGLRepaint();
}

void SampleMarker::mouseDoubleClick(const juce::MouseEvent& event)
{
    SmartComponent::mouseDoubleClick(event);
    if (mHovered == kNoMarker || mRoles[static_cast<std::size_t>(mHovered)] < 0)
        return;
    float defaultValue = 0.0f;
    try
    {
        defaultValue = GetParameterControllerAt(mRoles[static_cast<std::size_t>(mHovered)]).GetDefaultValue();
    }
    catch (const std::exception&)
    {
        return;
    }
    // Forced, since the default often passes the constraints unchanged and would then not be
    // written to the parameter. The constraints still apply, as does the switch that turns them
    // off.
    SetMarkerValue(RoleParamId(mHovered), defaultValue, true);
}

// Places a marker at a value that comes from outside a drag: the model, a slot or a double-click.
// Ids without a marker role are ignored. The limits resemble those of mouseDrag(), but pushes here
// leave the pending loop reset alone.
void SampleMarker::SetMarkerValue(std::int32_t paramId, float x, bool forced)
{
    if (mConstraintsOff)
        return;
    const int marker = RoleOfParam(paramId);
    if (marker < kSampleStart || marker > kLoopEnd)
        return;
    const float m = mMinLoopLength;
    // Copies, unlike in mouseDrag(): each case compares with the positions as they were before its
    // own pushes.
    const float start = mPositions[kSampleStart];
    const float end = mPositions[kSampleEnd];
    const float loopStart = mPositions[kLoopStart];
    const float loopEnd = mPositions[kLoopEnd];
    float moved = x;
    switch (marker)
    {
    case kSampleStart:
    {
        // With end = 1, a minimum of 0.25 and x = 0.9 the start stops at 0.75; a loop start at 0.5
        // is pushed to 0.75, while a loop end at 0.8 stays.
        moved = x < 0.0f ? 0.0f : std::min(x, std::max(0.0f, end - m));
        if (std::max(moved, loopStart) != loopStart)
            Push(kLoopStart, std::max(moved, loopStart), false);
        if (std::max(moved, loopEnd) != loopEnd)
            Push(kLoopEnd, std::max(moved, loopEnd), false);
        break;
    }
    case kSampleEnd:
    {
        const float floor = std::min(start + m, 1.0f);
        moved = x < floor ? floor : std::min(x, 1.0f);
        if (std::min(moved, loopEnd) != loopEnd)
            Push(kLoopEnd, std::min(moved, loopEnd), false);
        if (std::min(moved, loopStart) != loopStart)
            Push(kLoopStart, std::min(moved, loopStart), false);
        break;
    }
    // The sample bounds are applied last here, so they prevail over the minimum length: a loop end
    // set to 0.9 with the sample end at 0.7 becomes 0.7.
    case kLoopStart: moved = std::max(std::min(x, loopEnd - m), start); break;
    default: moved = std::min(std::max(x, loopStart + m), end); break;
    }
    mPositions[static_cast<std::size_t>(marker)] = moved;
    RebuildHandle(marker);
    // A value that passed unchanged is already what the sender holds; writing it back would only
    // cause another round of updates.
    if (forced || moved != x)
        WriteMarker(marker, moved, false);
    TriggerOpenGLRepaint();
}

// Loop state, feedback and tune position are handled alone. Any other id, even one without a role,
// re-reads all bound markers, but only a marker's own id goes on to the constraints.
void SampleMarker::UpdateViewFromModel(std::int32_t paramId)
{
    const int role = RoleOfParam(paramId);
    if (role == kLoopActive)
    {
        const bool wasActive = mLoopActive;
        mLoopActive = ReadRole(kLoopActive) > 0.0f;
        // Fires once, on the change from inactive to active, if a drag displaced the hidden loop
        // meanwhile. The loop then spans the sample range: with sample markers at 0.2 and 0.9 it
        // is written as 0.2 and 0.9.
        if (mHideLoopWhenInactive && mLoopResetPending && mLoopActive && !wasActive)
        {
            mLoopResetPending = false;
            WriteMarker(kLoopStart, mPositions[kSampleStart], true);
            WriteMarker(kLoopEnd, mPositions[kSampleEnd], true);
        }
        TriggerOpenGLRepaint();
        return;
    }
    if (role == kFeedback)
    {
        mFeedbackPosition = ReadRole(kFeedback);
        TriggerOpenGLRepaint();
        return;
    }
    if (role == kTunePosition)
    {
        mTunePosition = ReadRole(kTunePosition);
        TriggerOpenGLRepaint();
        return;
    }
    for (int marker = kSampleStart; marker <= kLoopEnd; ++marker)
        if (mRoles[static_cast<std::size_t>(marker)] >= 0)
        {
            mPositions[static_cast<std::size_t>(marker)] = ReadRole(marker);
            RebuildHandle(marker);
        }
    // Positions have been taken over by now; a locked view just doesn't correct them. The same
    // flag, set below, stops a nested call that the writes of SetMarkerValue() may trigger.
    if (mUpdateLocked)
        return;
    mUpdateLocked = true;
    if (role >= kSampleStart && role <= kLoopEnd)
        SetMarkerValue(paramId, mPositions[static_cast<std::size_t>(role)], false);
    mUpdateLocked = false;
    // Follows changes from the model too, so the next drag with a preserved loop size starts from
    // the current length.
    mSavedLoopLength = std::max(mPositions[kLoopEnd] - mPositions[kLoopStart], mMinLoopLength);
    TriggerOpenGLRepaint();
}

void SampleMarker::RenderOpenGL()
{
    const int width = getWidth();
    const int height = getHeight();
    if (width <= 0 || height <= 0)
        return;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Top and bottom are swapped, so y grows downwards as in component coordinates, and the cached
    // triangles can be drawn as they are. Equal planes are an error for glOrtho, hence the return
    // on an empty size above.
    glOrtho(0.0, width, height, 0.0, -width, 0.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The saved groups cover the blend switch, the blend function and the current colour, all of
    // which are changed before glPopAttrib().
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The two hooks draw beneath and above the markers, with the projection and blending already
    // set.
    BeforeRenderMarkers(width, height);
    RenderMarkers(width, height);
    AfterRenderMarkers(width, height);
    glPopAttrib();
}

void SampleMarker::RenderMarkers(int width, int height)
{
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    float devicePixel = 1.0f;
    if (const DeclarativeUI::SmartComponentRenderState* state = DeclarativeUI::FindViewRenderState(*this))
        if (juce::OpenGLContext* context = state->GetOpenGLContext())
            if (context->getRenderingScale() > 0.0)
                devicePixel = 1.0f / static_cast<float>(context->getRenderingScale());
    // The line width follows the scale factor but never drops below one physical pixel: a factor
    // of 0.25 at rendering scale 1 gives max(0.5, 1) = 1.
    const float t = std::max(2.0f * GetScaleFactor(), devicePixel);
    const float xStart = PositionToX(mPositions[kSampleStart]);
    const float xEnd = PositionToX(mPositions[kSampleEnd]);
    const float xLoopStart = PositionToX(mPositions[kLoopStart]);
    const float xLoopEnd = PositionToX(mPositions[kLoopEnd]);

    if (mFillOutside)
    {
        juce::Colour fill = GetCurrentDrawable().GetForeground().GetColour();
        // An unset fill reads as transparent; either way none was chosen.
        if (fill.getAlpha() == 0)
            fill = juce::Colour(0xFFD3D3D3).withAlpha(static_cast<std::uint8_t>(51));
        OpenGLHelpers::SetColour(fill);
        glRectf(0.0f, 0.0f, xStart, h);
        glRectf(xEnd, 0.0f, w, h);
    }
    const bool loopVisible = mLoopActive || !mHideLoopWhenInactive;
    // The fill is skipped without a chosen colour or when the loop lies wholly outside the view.
    if (loopVisible && mLoopFillColour != kNone && xLoopEnd >= 0.0f && xLoopStart <= w)
    {
        OpenGLHelpers::SetColour(mLoopFillColour);
        glRectf(xLoopStart, 0.0f, xLoopEnd, h);
    }
    for (int marker = 0; marker < 4; ++marker)
    {
        // Both loop markers come after the sample markers, so the first hidden one ends the loop.
        if (marker >= kLoopStart && !loopVisible)
            break;
        juce::Colour colour = mMarkerColours[static_cast<std::size_t>(marker)];
        // Without a hover colour the marker's own colour is mixed halfway with white.
        if (marker == mHovered)
            colour = mMarkerHoverColour != kNone ? mMarkerHoverColour : colour.interpolatedWith(juce::Colours::white, 0.5f);
        // Applied after the hover colour, so a hovered marker of an inactive loop is dimmed as
        // well. The alpha is replaced by 102 of 255, or 40 %, whatever it was before.
        if (marker >= kLoopStart && !mLoopActive)
            colour = colour.withAlpha(static_cast<std::uint8_t>(102));
        OpenGLHelpers::SetColour(colour);
        const float x = PositionToX(mPositions[static_cast<std::size_t>(marker)]);
        glRectf(x - t / 2.0f, 0.0f, x + t / 2.0f, h);
        const Triangle& handle = mHandles[static_cast<std::size_t>(marker)];
        glBegin(GL_TRIANGLES);
        for (const juce::Point<float>& point : handle)
            glVertex2f(point.x, point.y);
        glEnd();
    }
    if (mBottomLine && xEnd >= 0.0f && xStart <= w)
    {
        OpenGLHelpers::SetColour(mMarkerColours[kSampleStart]);
        glRectf(xStart, h, xEnd, h - t);
    }
    // Drawn only if a parameter has taken the role; otherwise there is no position to show.
    if (mRoles[kTunePosition] >= 0)
    {
        SetColourWithAlpha(juce::Colours::white, 102);
        const float x = PositionToX(mTunePosition);
        glRectf(x - t / 2.0f, 0.0f, x + t / 2.0f, h);
    }
    // A feedback value of exactly 0 or 1 draws nothing, so the line shows only strictly between
    // the ends of the sample.
    if (mFeedbackPosition != 0.0f && mFeedbackPosition != 1.0f)
    {
        SetColourWithAlpha(mMarkerColours[kSampleStart], 204);
        const float x = PositionToX(mFeedbackPosition);
        glRectf(x - t / 2.0f, 0.0f, x + t / 2.0f, h);
    }
}

} // namespace Corvell::JuceCorvellLib
