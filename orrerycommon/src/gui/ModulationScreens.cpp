/*
 * Draws three effect pictures with OpenGL: a sine wave shown twice, the same pair with faint
 * copies around the second wave, and a fan for the stereo width. A parameter change runs through
 * UpdateViewFromModel, which stores the value and marks the geometry dirty; TakeRenderState then
 * copies the shared fields into the mRender ones that building and drawing read. The wave screens
 * keep their curve until a resize and move it with matrix translations, while the fan is computed
 * again from its angle in BuildGeometry. The wave's DrawBackground leaves a matrix pushed, so
 * DrawFill or DrawOverlay has to follow it.
 */
#include "orrerycommon/src/gui/ModulationScreens.h"

#include "orrerycommon/src/gui/FXScreenCreation.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Corvell::JuceCorvellLib::OrreryCommon
{

using namespace juce::gl;

namespace
{
constexpr float kTwoPi = 6.2831853f;
constexpr float kHalfPi = 1.5707964f;

// The minimum distance of the two copies and the widest one, for a view `width` wide.
float MinimumGap(float width) noexcept
{
    return width * 0.05f;
}
float WaveGap(float width) noexcept
{
    return width * 0.3f;
}

} // namespace

// --- FlangerScreen ---

const std::vector<std::string>& FlangerScreen::DeclaredNames()
{
    // The position of each name is its Role value, so this list and the enum must change together.
    static const std::vector<std::string> names {"DelayView", "DelayControl", "FeedbackView", "FeedbackControl"};
    return names;
}

std::unique_ptr<FlangerScreen> FlangerScreen::Create(const XmlNode& element, const std::string& title,
                                                     DeclarativeUI::SShared& shared)
{
    return CreateFXScreen<FlangerScreen>(element, title, shared);
}

FlangerScreen::FlangerScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                             const std::vector<std::int32_t>& boundIds)
    : FlangerScreen(name, generator, DeclaredNames(), boundIds)
{
}

FlangerScreen::FlangerScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                             const std::vector<std::string>& declaredNames, const std::vector<std::int32_t>& boundIds)
    : IFXScreen(name, generator, declaredNames, boundIds)
{
}

// Places the pair so that it stays centred: the two offsets add up to WaveGap, which leaves the
// same margin on the left and right. For width 100 the wave is 70 long; delay 0 gives 12.5 and
// 17.5, delay 0.5 gives 6.25 and 23.75, and delay 1 gives 0 and 30, where the second copy ends at
// the right edge.
FlangerScreen::Offsets FlangerScreen::CopyOffsets(float delay, float width) noexcept
{
    const float m = MinimumGap(width);
    const float spread = WaveGap(width) - m;
    const float first = spread * (1.0f - delay) * 0.5f;
    return {first, first + spread * delay + m};
}

IFXScreen::CurveGeometry FlangerScreen::BuildWave(float width, float innerHeight, float paddingY, float thickness)
{
    CurveGeometry geometry;
    const float length = width - WaveGap(width);
    // The period spans the length: nothing to draw without one.
    if (!(length > 0.0f))
        return geometry;
    // One point for each whole pixel including both ends: length 70 gives 71 points, x from 0 to
    // 70. A positive length yields at least one point, which the front() call below depends on.
    const auto count = static_cast<std::size_t>(length + 1.0f);
    geometry.mPoints.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        const auto x = static_cast<float>(i);
        // The sine is shifted from -1 .. 1 to 0 .. 1 before scaling, so y stays between paddingY
        // and paddingY + innerHeight.
        geometry.mPoints.emplace_back(x, (std::sin(kTwoPi * x / length) + 1.0f) * 0.5f * innerHeight + paddingY);
    }
    // A stroke needs a segment; a view so narrow that it has one point gets no stroke vertices.
    if (geometry.mPoints.size() >= 2)
        OpenGLHelpers::BuildStrokeVertices(geometry.mPoints, geometry.mStroke, thickness);
    const float centre = paddingY + innerHeight / 2.0f;
    // The extra points lead from the curve's end back along the centre line to its start, so the
    // filled area lies between wave and centre. The first point is itself at centre height, since
    // the sine of 0 is 0.
    AppendFill(geometry, {length, centre, 0.0f, centre, 0.0f, geometry.mPoints.front().y});
    return geometry;
}

void FlangerScreen::ReadScreenAttributes(const XmlNode& element, DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const float thickness = JuceCorvellLib::GetAttribute<float>("line-thickness", &element, style,
                                                                kDefaultLineThickness, shared.mNumericConstants,
                                                                FLT_MAX);
    {
        // The lock covers the store and nothing else; it is released before the base class reads
        // its own attributes.
        const std::lock_guard<std::mutex> lock(StateLock());
        mLineThickness = thickness;
    }
    IFXScreen::ReadScreenAttributes(element, shared);
}

juce::Point<float> FlangerScreen::ComputePadding(float width, float height) const
{
    (void) width;
    return {0.0f, height * 0.1f};
}

void FlangerScreen::UpdateChildrenBounds()
{
    // Set before the base call, so that whatever the base call sets off already finds the rebuild
    // requested.
    mRebuild = true;
    IFXScreen::UpdateChildrenBounds();
}

void FlangerScreen::UpdateViewFromModel(std::int32_t paramId)
{
    // The unbound id is rejected first, because roles without a parameter would otherwise match
    // it.
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return;
    bool dirty = false;
    // One parameter may be bound to both views, in which case the lambda runs for each role. The
    // control roles are left out, as they carry no picture of their own.
    ForEachRole(paramId, {kDelayView, kFeedbackView}, [&](int role, float value) {
        (role == kDelayView ? mDelay : mFeedback) = value;
        dirty = true;
    });
    if (dirty)
        MarkGeometryDirty();
}

float FlangerScreen::GetDelay() const
{
    return ReadLocked(mDelay);
}

float FlangerScreen::GetFeedback() const
{
    return ReadLocked(mFeedback);
}

// Moves the values shared with the model side into the render copies in one step, so that a frame
// is drawn from one consistent set. It takes no lock itself.
void FlangerScreen::TakeRenderState()
{
    mRenderDelay = mDelay;
    mRenderFeedback = mFeedback;
    mRenderLineThickness = mLineThickness;
}

void FlangerScreen::BuildGeometry()
{
    // The exchange tests and clears the flag in one atomic step, so a resize that arrives during
    // the build sets it again and is not lost. When only delay or feedback changed, the flag is
    // false and the old stroke and fill stay in use.
    if (!mRebuild.exchange(false))
        return;
    const Frame& frame = GetFrame();
    CurveGeometry geometry
        = BuildWave(frame.mWidth, frame.mInnerHeight, frame.mPaddingY, RenderThickness() * frame.mScale);
    mStroke = std::move(geometry.mStroke);
    mFill = std::move(geometry.mFill);
}

void FlangerScreen::DrawBackground()
{
    const Frame& frame = GetFrame();
    const float centre = frame.mPaddingY + frame.mInnerHeight / 2.0f;
    DrawBand(0.0f, frame.mInnerWidth, centre - 1.0f, 1.0f);
    // The fill's stencil and gradient lie under the second copy; DrawFill or DrawOverlay pops.
    glPushMatrix();
    mFillMatrixPushed = true;
    glTranslatef(CopyOffsets(RenderDelay(), frame.mWidth).mSecond, 0.0f, 0.0f);
}

// May be called more than once per frame: the flag makes sure that the one push of DrawBackground
// is matched by one pop. A pop too many would take away a matrix that belongs to the caller.
void FlangerScreen::PopFillMatrix()
{
    if (!mFillMatrixPushed)
        return;
    glPopMatrix();
    mFillMatrixPushed = false;
}

void FlangerScreen::DrawFill()
{
    // With RenderFillAlpha of the flanger, feedback 0 gives an alpha of 0.1 and feedback 1 gives
    // 0.4. The gradient has to be drawn before the pop, while the second copy's translation still
    // applies.
    DrawMirroredGradient(RenderFillAlpha());
    PopFillMatrix();
}

void FlangerScreen::DrawOverlay()
{
    // Without a fill polygon DrawFill never ran: the stack must still come back level.
    PopFillMatrix();
    DrawStroke();
}

void FlangerScreen::DrawStroke()
{
    if (mStroke.empty())
        return;
    const Frame& frame = GetFrame();
    const Offsets offsets = CopyOffsets(RenderDelay(), frame.mWidth);
    glPushMatrix();
    glTranslatef(offsets.mFirst, 0.0f, 0.0f);
    // The qualified call draws the plain stroke of the base class; an unqualified one would call
    // this override again.
    IFXScreen::DrawStroke();
    // Translations accumulate, so only the difference to the first copy is added. At width 100 and
    // delay 0.5 that is 23.75 - 6.25 = 17.5.
    glTranslatef(offsets.mSecond - offsets.mFirst, 0.0f, 0.0f);
    IFXScreen::DrawStroke();
    // Runs while the second copy's translation is in effect, so a subclass can give its offsets
    // relative to that copy.
    DrawAroundSecondCopy();
    glPopMatrix();
}

// --- WisteriaChorusScreen ---

const std::vector<std::string>& WisteriaChorusScreen::DeclaredNames()
{
    static const std::vector<std::string> names {"RateHzView",        "RateSyncedView", "RateHzControl",
                                                 "RateSyncedControl", "Sync",           "DepthView",
                                                 "DepthControl"};
    return names;
}

std::unique_ptr<WisteriaChorusScreen> WisteriaChorusScreen::Create(const XmlNode& element, const std::string& title,
                                                                   DeclarativeUI::SShared& shared)
{
    return CreateFXScreen<WisteriaChorusScreen>(element, title, shared);
}

// Hands its own seven names to the protected base constructor; the public one would declare the
// flanger's four.
WisteriaChorusScreen::WisteriaChorusScreen(const std::string& name,
                                           DeclarativeUI::IParameterControllerGenerator* generator,
                                           const std::vector<std::int32_t>& boundIds)
    : FlangerScreen(name, generator, DeclaredNames(), boundIds)
{
}

std::vector<WisteriaChorusScreen::FaintCopy> WisteriaChorusScreen::FaintCopies(const State& state, float width,
                                                                              std::uint8_t depthAlpha)
{
    std::vector<FaintCopy> copies;
    // At full depth the outermost copy lies 0.7 of the wave gap away: for width 100 the step is
    // 4.2 and the fifth copy is at 21. At depth 0 the copies coincide with the second wave.
    const float step = state.mDepth * (WaveGap(width) * 0.7f) / 5.0f;
    for (const float side : {-1.0f, 1.0f})
        for (int k = 1; k <= kFaintCopiesPerSide; ++k)
        {
            // Strength grows outwards with the rate. For a depth alpha of 128 and rate 1, the
            // nearest copy gets 0.36 * 128, rounded to 46, and the fifth gets the full 128. At
            // rate 0 each copy gets 0.2 * 128, rounded to 26.
            const float strength = (0.8f * state.mRate * static_cast<float>(k) / 5.0f + 0.2f)
                                   * static_cast<float>(depthAlpha);
            const long alpha = std::clamp(std::lround(strength), 0L, 255L);
            copies.push_back({side * static_cast<float>(k) * step, static_cast<std::uint8_t>(alpha)});
        }
    return copies;
}

void WisteriaChorusScreen::ReadScreenAttributes(const XmlNode& element, DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    if (const XmlAttribute* colour = FindAttributeNode("depth-color", &element, style))
    {
        const std::uint32_t argb = AColour::ColourFromAttribute(colour, shared);
        // Released at the end of this block, because the base call below takes the same
        // non-recursive mutex. Without a depth-color attribute the present colour stays.
        const std::lock_guard<std::mutex> lock(StateLock());
        mDepthColour = argb;
    }
    FlangerScreen::ReadScreenAttributes(element, shared);
}

int WisteriaChorusScreen::GetHorizontalDragParamIndex() const
{
    // Dragging edits the rate that is in use, so the target changes with the sync mode.
    return ReadLocked(mState.mSynced) ? kRateSyncedControl : kRateHzControl;
}

void WisteriaChorusScreen::UpdateViewFromModel(std::int32_t paramId)
{
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return;
    bool dirty = false;
    if (IsRole(kSync, paramId))
    {
        const bool synced = GetParameterControllerAt(kSync).GetDiscreteIndex() > 0;
        bool changed = false;
        {
            // Held for the compare and store alone; the reads of the controllers and of mState
            // further down happen outside it.
            const std::lock_guard<std::mutex> lock(StateLock());
            changed = synced != mState.mSynced;
            mState.mSynced = synced;
        }
        // The rate shown is the one of the mode now active.
        const int active = synced ? kRateSyncedView : kRateHzView;
        // The active rate may have changed while its mode was off, and those updates were ignored,
        // so it is fetched here. If that view is unbound, the old rate stays.
        if (changed && DeclarativeUI::IsBoundParamId(mParamIds[static_cast<std::size_t>(active)]))
        {
            const float rate = GetParameterControllerAt(active).GetValue();
            const std::lock_guard<std::mutex> lock(StateLock());
            mState.mRate = rate;
        }
        dirty = dirty || changed;
    }
    // Read again after the sync step, so the newly active mode counts. A change of the inactive
    // rate matches no role and triggers no redraw.
    const int rateView = ReadLocked(mState.mSynced) ? kRateSyncedView : kRateHzView;
    ForEachRole(paramId, {rateView, kDepthView}, [&](int role, float value) {
        (role == kDepthView ? mState.mDepth : mState.mRate) = value;
        dirty = true;
    });
    if (dirty)
        MarkGeometryDirty();
}

WisteriaChorusScreen::State WisteriaChorusScreen::GetState() const
{
    return ReadLocked(mState);
}

std::uint32_t WisteriaChorusScreen::GetDepthColour() const
{
    return ReadLocked(mDepthColour);
}

void WisteriaChorusScreen::TakeRenderState()
{
    FlangerScreen::TakeRenderState();
    mRenderState = mState;
    mRenderDepthColour = mDepthColour;
}

void WisteriaChorusScreen::DrawAroundSecondCopy()
{
    const juce::Colour depth(mRenderDepthColour);
    for (const FaintCopy& copy : FaintCopies(mRenderState, GetFrame().mWidth, depth.getAlpha()))
    {
        // Each copy has its own push and pop, so the offsets do not add up from one copy to the
        // next.
        glPushMatrix();
        glTranslatef(copy.mOffset, 0.0f, 0.0f);
        OpenGLHelpers::SetColour(depth.withAlpha(copy.mAlpha));
        DrawStrip(mStroke);
        glPopMatrix();
    }
}

// --- StereoPanScreen ---

const std::vector<std::string>& StereoPanScreen::DeclaredNames()
{
    static const std::vector<std::string> names {"View", "Control"};
    return names;
}

std::unique_ptr<StereoPanScreen> StereoPanScreen::Create(const XmlNode& element, const std::string& title,
                                                         DeclarativeUI::SShared& shared)
{
    return CreateFXScreen<StereoPanScreen>(element, title, shared);
}

StereoPanScreen::StereoPanScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                 const std::vector<std::int32_t>& boundIds)
    : IFXScreen(name, generator, DeclaredNames(), boundIds)
{
}

float StereoPanScreen::HalfAngle(float value) noexcept
{
    // The constant term keeps the fan from closing entirely at 0. A value of 0.5 gives about 0.793
    // radians, a little over 45 degrees to each side.
    return 1.5550884f * value + 0.015707964f;
}

IFXScreen::CurveGeometry StereoPanScreen::BuildFan(float halfAngle, float width, float paddingY, float innerWidth,
                                        float innerHeight, float scale)
{
    CurveGeometry geometry;
    // A non-finite angle has to stop here, since rounding it to a segment count below would have
    // no defined result.
    if (!(innerWidth > 0.0f) || !std::isfinite(halfAngle))
        return geometry;
    // At least one segment, so that a view too narrow for the angle still has its step.
    const int segments = std::max(1, static_cast<int>(std::lround(std::sin(halfAngle) * innerWidth)));
    const float step = 2.0f * halfAngle / static_cast<float>(segments);
    const float centreX = width / 2.0f;
    geometry.mPoints.reserve(static_cast<std::size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i)
    {
        // The sweep is centred on the vertical and runs from right to left, with both end angles
        // included.
        const float phi = kHalfPi - halfAngle + static_cast<float>(i) * step;
        geometry.mPoints.emplace_back(centreX + innerWidth / 2.0f * std::cos(phi), paddingY + innerHeight * std::sin(phi));
    }
    OpenGLHelpers::BuildStrokeVertices(geometry.mPoints, geometry.mStroke, 2.0f * scale);
    // The apex and a repeat of the first arc point close the fill outline.
    AppendFill(geometry, {centreX, paddingY, geometry.mPoints.front().x, geometry.mPoints.front().y});
    return geometry;
}

juce::Point<float> StereoPanScreen::ComputePadding(float width, float height) const
{
    return {width * 0.08f, height * 0.2f};
}

void StereoPanScreen::UpdateViewFromModel(std::int32_t paramId)
{
    if (!DeclarativeUI::IsBoundParamId(paramId) || !IsRole(kView, paramId))
        return;
    // The controller is read before the lock is taken, so the mutex guards just the store.
    const float angle = HalfAngle(GetParameterControllerAt(kView).GetValue());
    {
        const std::lock_guard<std::mutex> lock(StateLock());
        mHalfAngle = angle;
    }
    MarkGeometryDirty();
}

float StereoPanScreen::GetHalfAngle() const
{
    return ReadLocked(mHalfAngle);
}

void StereoPanScreen::TakeRenderState()
{
    mRenderHalfAngle = mHalfAngle;
}

void StereoPanScreen::BuildGeometry()
{
    const Frame& frame = GetFrame();
    CurveGeometry geometry = BuildFan(mRenderHalfAngle, frame.mWidth, frame.mPaddingY, frame.mInnerWidth,
                                      frame.mInnerHeight, frame.mScale);
    mStroke = std::move(geometry.mStroke);
    mFill = std::move(geometry.mFill);
    // The points are kept because DrawFill needs them as fan vertices. If BuildFan returned early,
    // all three members become empty.
    mArc = std::move(geometry.mPoints);
}

void StereoPanScreen::DrawBackground()
{
    const Frame& frame = GetFrame();
    const float x = frame.mPaddingX + frame.mInnerWidth / 2.0f;
    glBegin(GL_QUADS);
    glVertex2f(x - 1.0f, 0.0f);
    glVertex2f(x, 0.0f);
    glVertex2f(x, frame.mHeight);
    glVertex2f(x - 1.0f, frame.mHeight);
    glEnd();
}

void StereoPanScreen::DrawFill()
{
    const Frame& frame = GetFrame();
    // The alpha runs from 0 at the apex to 76 of 255 at the arc, interpolated by OpenGL across
    // each triangle. The apex must be the same point that BuildFan uses, or fill and stroke would
    // not meet.
    glBegin(GL_TRIANGLE_FAN);
    OpenGLHelpers::SetColour(frame.mFill.withAlpha(static_cast<std::uint8_t>(0)));
    glVertex2f(frame.mWidth / 2.0f, frame.mPaddingY);
    OpenGLHelpers::SetColour(frame.mFill.withAlpha(static_cast<std::uint8_t>(76)));
    for (const juce::Point<float>& point : mArc)
        glVertex2f(point.x, point.y);
    glEnd();
}

} // namespace Corvell::JuceCorvellLib::OrreryCommon
