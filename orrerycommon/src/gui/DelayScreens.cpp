/*
 * Draws three effect displays: stereo delay echoes as bars, pitch-shifted echoes as dots on a
 * grid, and a reverb tail as a filled curve. Parameter changes enter through each screen's
 * UpdateViewFromModel, which writes mState and then asks for a rebuild or just a new frame. The
 * two delay screens share TempoDelayScreen, where free and synced times both end up as one echo
 * count from TempoSync::EchoCount. BuildGeometry and the draw methods mostly read mRenderState;
 * values that need no rebuild, the low-pass and the pitch offset, are read from mState under
 * StateLock() at each frame.
 */
#include "orrerycommon/src/gui/DelayScreens.h"

#include "orrerycommon/src/gui/FXScreenCreation.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/Utils/InterpolateCurve.h"
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib::OrreryCommon
{

using namespace juce::gl;

namespace
{
// A tempo-sync role's change; answers whether the echoes move.
bool ApplyTempoSync(TempoSync& sync, int role, float value)
{
    // Normalised synced times are spread over divisions minus 2, which makes both modes agree in
    // EchoCount. With 10 divisions, value 0.5 is stored as 4 when synced and gives 10 - 4 = 6
    // echoes; free, it gives 0.5 * 8 + 2 = 6.
    const auto range = static_cast<float>(sync.mDivisions - 2);
    switch (role)
    {
        case kDelayTimeView:
            // While synced, the time view carries the synced time, so the free time keeps its last
            // value.
            if (sync.mSynced)
                sync.mSyncedTime = range * value;
            else
                sync.mTime = value;
            return true;
        case kDelayTimeSyncView:
            // Stored in free mode too, so the synced time is already there when sync is switched
            // on.
            sync.mSyncedTime = range * value;
            return true;
        case kDelaySync:
        {
            const bool synced = value > 0.0f;
            const bool changed = synced != sync.mSynced;
            sync.mSynced = synced;
            // Repeating the same sync state moves nothing, so just a flip is reported.
            return changed;
        }
        default:
            return false;
    }
}
} // namespace

// Time 0 gives as many echoes as there are divisions and time 1 gives 2. The result may be
// fractional, which lets the echoes slide smoothly while the time is dragged.
float TempoSync::EchoCount() const noexcept
{
    const auto divisions = static_cast<float>(mDivisions);
    const float count = mSynced ? divisions - mSyncedTime : (1.0f - mTime) * (divisions - 2.0f) + 2.0f;
    // Values outside 0 .. 1 would leave fewer than two echoes and no spacing between them.
    return std::isfinite(count) ? std::max(count, 2.0f) : 2.0f;
}

// --- TempoDelayScreen ---

juce::Point<float> TempoDelayScreen::ComputePadding(float width, float height) const
{
    (void) width;
    return {0.0f, height * 0.1f};
}

int TempoDelayScreen::GetHorizontalDragParamIndex() const
{
    // The mode is looked up under the lock at each call, so the answer follows the sync switch.
    return ReadLocked(Sync().mSynced) ? kDelayTimeSyncControl : kDelayTimeControl;
}

// Reaches the state through the virtual Sync(), which is pure in this class. It may therefore be
// called from the constructor body of a derived screen, where mState exists and the override is in
// force, but not from a constructor of TempoDelayScreen.
void TempoDelayScreen::ReadDivisions(int fallback)
{
    // The divisions are the control's item count plus one. Without a discrete control (or one
    // of a single item, which would leave no echo spacing) the fallback.
    int divisions = fallback;
    if (DeclarativeUI::IsBoundParamId(mParamIds[kDelayTimeSyncControl]))
    {
        const std::int32_t items = GetParameterControllerAt(kDelayTimeSyncControl).GetNbDiscreteValues();
        // Nine items give 10 divisions. Counts below 1 are refused, which keeps the result at 2 or
        // more, as TempoSync requires.
        if (items >= 1)
            divisions = static_cast<int>(items) + 1;
    }
    MutableSync().mDivisions = divisions;
}

bool TempoDelayScreen::UpdateTempoSync(std::int32_t paramId)
{
    bool moved = false;
    ForEachRole(paramId, {kDelayTimeView, kDelayTimeSyncView, kDelaySync}, [&](int role, float value) {
        // The call stands to the left of the || on purpose: the other way round, a change already
        // noted would short-circuit it and the next role's value would not be stored.
        moved = ApplyTempoSync(MutableSync(), role, value) || moved;
    });
    return moved;
}

// --- DelayScreen ---

const std::vector<std::string>& DelayScreen::DeclaredNames()
{
    // Positions 0 to 4 must match DelayRole and the rest DelayScreen::Role, since those values
    // index the bound parameters.
    static const std::vector<std::string> names {"TimeView",     "TimeSyncView",    "TimeControl",
                                                 "TimeSyncControl", "Sync",         "FeedbackView",
                                                 "FeedbackControl", "LPFreq",       "StereoSpread"};
    return names;
}

std::unique_ptr<DelayScreen> DelayScreen::Create(const XmlNode& element, const std::string& title,
                                                 DeclarativeUI::SShared& shared)
{
    return CreateFXScreen<DelayScreen>(element, title, shared);
}

DelayScreen::DelayScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                         const std::vector<std::int32_t>& boundIds)
    : WithDisplayState(name, generator, DeclaredNames(), boundIds)
{
    // A continuous synced time has no divisions of its own.
    ReadDivisions(kDefaultDivisions);
}

// Places the bars so that the one at index n - 1 would end exactly at the right edge. For width
// 100, 10 divisions and 10 echoes, a bar is 4 wide, the spacing is 60 / 9 + 4 = 10.67 and the last
// bar runs from 96 to 100.
DelayScreen::Taps DelayScreen::BuildTaps(const State& state, float width, float innerHeight, float paddingY)
{
    Taps taps;
    if (!(width > 0.0f))
        return taps;
    // Bars take 40 percent of the width when there are as many echoes as divisions. The lower
    // bound of 2 keeps the divisor above zero.
    const float w = width * 0.4f / static_cast<float>(std::max(state.mSync.mDivisions, 2));
    taps.mBarWidth = w;
    const float n = state.mSync.EchoCount();
    const float spacing = (width - n * w) / (n - 1.0f) + w;
    const float f = state.mFeedback;
    const float s = state.mSpread;
    // Rounding up adds a bar for a fractional count. With 9.5 echoes in the example above it
    // starts at about 101.6, beyond the edge, and slides in from the right as the count nears 10.
    const int count = static_cast<int>(std::ceil(n));
    taps.mTaps.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const float x = static_cast<float>(i) * spacing;
        // The heights run from half the inner height at the left edge to the feedback times the
        // margin at the right one. The bend goes from -15 without feedback to -2 at full feedback.
        const float height = Utils::InterpolateCurve(0.0f, innerHeight / 2.0f, width, f * paddingY, x, 13.0f * f - 15.0f);
        // Spread 0 leaves both halves equal, and spread 1 removes one half of each bar. A height
        // of 20 with spread 0.25 is narrowed to 15.
        const float narrowed = height * (1.0f - s);
        // The spread takes from the left and the right half in turn.
        if (i % 2 == 0)
            taps.mTaps.push_back({x, narrowed, height});
        else
            taps.mTaps.push_back({x, height, narrowed});
    }
    return taps;
}

// A cubic ease that stays near full strength for tall bars and drops quickly for short ones. Half
// of innerHeight gives 1, a quarter gives 1 - 0.125 = 0.875, and zero height gives 0.
float DelayScreen::BarStrength(float height, float innerHeight) noexcept
{
    if (!(innerHeight > 0.0f))
        return 0.0f;
    const float u = 2.0f * height / innerHeight - 1.0f;
    return std::max(u * u * u + 1.0f, 0.0f);
}

void DelayScreen::UpdateViewFromModel(std::int32_t paramId)
{
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return;
    bool dirty = UpdateTempoSync(paramId);
    bool frame = false;
    // The control roles are missing from both lists because they are drag targets: the picture
    // follows the view roles.
    ForEachRole(paramId, {kFeedbackView, kStereoSpread, kLowPass}, [&](int role, float value) {
        // One parameter may fill several of these roles, and then the callback has to store each
        // value by its own role.
        if (role == kFeedbackView)
            mState.mFeedback = value;
        else if (role == kStereoSpread)
            mState.mSpread = value;
        else
            mState.mLowPass = value;
        // The low-pass only tints the bars.
        (role == kLowPass ? frame : dirty) = true;
    });
    Refresh(dirty, frame);
}

void DelayScreen::BuildGeometry()
{
    const Frame& frame = GetFrame();
    mTaps = BuildTaps(mRenderState, frame.mWidth, frame.mInnerHeight, frame.mPaddingY);
}

void DelayScreen::DrawBackground()
{
    const Frame& frame = GetFrame();
    const float centre = frame.mPaddingY + frame.mInnerHeight / 2.0f;
    // mInnerWidth can stand for the right edge here because ComputePadding leaves no side margin.
    DrawBand(frame.mPaddingX, frame.mInnerWidth, centre - 1.0f, 1.0f);
}

void DelayScreen::DrawOverlay()
{
    const Frame& frame = GetFrame();
    if (!(frame.mInnerHeight > 0.0f))
        return;
    // The low-pass value is read at each frame: it needs no rebuild.
    float lowPass = 0.0f;
    {
        // The lock is held for the copy alone and released before any drawing.
        const std::lock_guard<std::mutex> lock(StateLock());
        lowPass = mState.mLowPass;
    }
    const float a = static_cast<float>(AlphaByte(0.2f + 0.3f * lowPass));
    const float centre = frame.mPaddingY + frame.mInnerHeight / 2.0f;
    const float w = mTaps.mBarWidth;
    // (2 - s) * s rises faster than s itself: strength 0.5 gives 0.75 of the base alpha and
    // strength 1 all of it. The clamp keeps the rounded value within a byte before the cast.
    const auto shade = [a](float strength) {
        return static_cast<std::uint8_t>(std::clamp(std::lround((2.0f - strength) * strength * a), 0L, 255L));
    };
    for (const Tap& tap : mTaps.mTaps)
    {
        const float left = BarStrength(tap.mLeft, frame.mInnerHeight);
        const float right = BarStrength(tap.mRight, frame.mInnerHeight);
        // Three vertex pairs make two quads that share the centre line. The colour set before a
        // pair holds for both its vertices, so the fill fades from each outer end to nothing at
        // the centre.
        glBegin(GL_QUAD_STRIP);
        OpenGLHelpers::SetColour(frame.mFill.withAlpha(shade(left)));
        glVertex2f(tap.mX, centre + tap.mLeft);
        glVertex2f(tap.mX + w, centre + tap.mLeft);
        // The cast selects the byte overload of withAlpha; a plain 0 would convert equally well to
        // the float one and be ambiguous.
        OpenGLHelpers::SetColour(frame.mFill.withAlpha(static_cast<std::uint8_t>(0)));
        glVertex2f(tap.mX, centre);
        glVertex2f(tap.mX + w, centre);
        OpenGLHelpers::SetColour(frame.mFill.withAlpha(shade(right)));
        glVertex2f(tap.mX, centre - tap.mRight);
        glVertex2f(tap.mX + w, centre - tap.mRight);
        glEnd();
        OpenGLHelpers::SetColour(frame.mForeground.withAlpha(AlphaByte(left)));
        // The cap is 2 high and starts 1 lower, so it straddles the end of the bar.
        DrawBand(tap.mX, tap.mX + w, centre + tap.mLeft - 1.0f, 2.0f);
        OpenGLHelpers::SetColour(frame.mForeground.withAlpha(AlphaByte(right)));
        DrawBand(tap.mX, tap.mX + w, centre - tap.mRight - 1.0f, 2.0f);
    }
}

// --- PitchShiftDelayScreen ---

const std::vector<std::string>& PitchShiftDelayScreen::DeclaredNames()
{
    static const std::vector<std::string> names {"TimeView", "TimeSyncView", "TimeControl", "TimeSyncControl",
                                                 "Sync",     "Feedback",     "PitchShift",  "PitchShiftControl",
                                                 "Offset"};
    return names;
}

std::unique_ptr<PitchShiftDelayScreen> PitchShiftDelayScreen::Create(const XmlNode& element,
                                                                     const std::string& title,
                                                                     DeclarativeUI::SShared& shared)
{
    return CreateFXScreen<PitchShiftDelayScreen>(element, title, shared);
}

PitchShiftDelayScreen::PitchShiftDelayScreen(const std::string& name,
                                             DeclarativeUI::IParameterControllerGenerator* generator,
                                             const std::vector<std::int32_t>& boundIds)
    : WithDisplayState(name, generator, DeclaredNames(), boundIds)
{
    // With the default of 2 divisions the range of the synced time is 0, so without a discrete
    // control both modes show exactly 2 echoes at any time between 0 and 1.
    ReadDivisions(kDefaultDivisions);
}

// Sets the start of the echo path, its slope and the line spacing from the pitch. At 0.5 the path
// is level in the middle. At 0.75 it starts at a quarter of the height and rises by half of it,
// ending at three quarters, so it crosses the middle halfway for any pitch.
PitchShiftDelayScreen::Grid PitchShiftDelayScreen::BuildGrid(float pitch, float innerWidth, float innerHeight,
                                                             float paddingY, float radius)
{
    Grid grid;
    grid.mBaseY = (1.0f - pitch) * innerHeight + paddingY;
    // The margin of 2.5 radii holds the larger first dot, 1.5 radii, on the left and an ordinary
    // dot, 1 radius, on the right. BuildEchoes uses the same run, and the two must stay equal for
    // the slope to fit.
    const float run = innerWidth - 2.5f * radius;
    grid.mSlope = run > 0.0f ? 2.0f * innerHeight * (pitch - 0.5f) / run : 0.0f;
    // The spacing is widest at pitch 0.5, half the height, and shrinks evenly to about one
    // eleventh at 0 and at 1. Both branches meet at 0.5, so the grid does not jump there.
    const float q = pitch < 0.5f ? 0.8181819f * pitch + 0.09090909f : 0.9090909f - 0.8181819f * pitch;
    const float spacing = innerHeight * q;
    // A pitch outside 0 .. 1 or a flat view has no spacing: the base line alone.
    if (!(spacing > 0.0f) || !std::isfinite(spacing))
        return grid;
    // Bounds both loops when a spacing barely above 0 would otherwise yield a huge number of
    // lines.
    constexpr int kMaxLines = 1000;
    // Rounding must not drop the lines that fall on the edges.
    constexpr float kEdge = 1e-3f;
    for (int j = 1; j < kMaxLines; ++j)
    {
        const float y = grid.mBaseY - static_cast<float>(j) * spacing;
        // With height 100, margin 10 and pitch 0.5, the base is 60 and the spacing 50: the line at
        // 10 is kept and the next, at -40, ends the loop.
        if (y < paddingY - 1.0f - kEdge)
            break;
        grid.mLines.push_back(y);
    }
    for (int j = 1; j < kMaxLines; ++j)
    {
        const float y = grid.mBaseY + static_cast<float>(j) * spacing;
        if (y > paddingY + innerHeight + kEdge)
            break;
        grid.mLines.push_back(y);
    }
    return grid;
}

std::vector<PitchShiftDelayScreen::Echo> PitchShiftDelayScreen::BuildEchoes(float echoCount, float feedbackComplement,
                                                                             const Grid& grid, float innerWidth,
                                                                             float radius)
{
    std::vector<Echo> echoes;
    // At least 2 echoes, so the division by n - 1 below cannot hit zero.
    const float n = std::max(echoCount, 2.0f);
    const float run = innerWidth - 2.5f * radius;
    const int count = static_cast<int>(std::ceil(n));
    for (int i = 0; i < count; ++i)
    {
        const float u = static_cast<float>(i) / (n - 1.0f);
        // A fractional count rounds up to one echo past the end of the path. For 2.5 echoes u is
        // 0, 0.67 and 1.33, and the third is dropped.
        if (u > 1.0f)
            break;
        Echo echo;
        echo.mCentre = {u * run + 1.5f * radius, u * run * grid.mSlope + grid.mBaseY};
        echo.mRadius = i == 0 ? 1.5f * radius : radius;
        // The last echo loses up to 90 percent of its opacity. With no feedback the complement is
        // 1 and the alpha falls from 255 to 26 at u = 1; with full feedback the dots stay opaque.
        // The two outer branches keep odd inputs from overflowing the byte.
        const float fade = 0.9f * u * feedbackComplement;
        if (fade >= 1.0f)
            echo.mAlpha = 0;
        else if (fade <= 0.0f)
            echo.mAlpha = 255;
        else
            echo.mAlpha = static_cast<std::uint8_t>(std::lround(255.0f - 229.5f * u * feedbackComplement));
        echoes.push_back(echo);
    }
    return echoes;
}

void PitchShiftDelayScreen::UpdateViewFromModel(std::int32_t paramId)
{
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return;
    bool dirty = UpdateTempoSync(paramId);
    bool frame = false;
    ForEachRole(paramId, {kFeedback, kPitchShift, kOffset}, [&](int role, float value) {
        if (role == kFeedback)
            mState.mFeedbackComplement = 1.0f - value;
        else if (role == kPitchShift)
            mState.mPitch = value;
        else
            mState.mOffset = std::fabs(2.0f * value - 1.0f);
        // The offset only widens the halos.
        (role == kOffset ? frame : dirty) = true;
    });
    Refresh(dirty, frame);
}

void PitchShiftDelayScreen::BuildGeometry()
{
    // Just the echo count is kept here, as the grid and the dots are computed while drawing.
    mRenderEchoCount = mRenderState.mSync.EchoCount();
}

void PitchShiftDelayScreen::DrawBackground()
{
    const Frame& frame = GetFrame();
    const float radius = DotRadius(frame.mWidth);
    // DrawOverlay takes the base line and the slope from mGrid, so this method has to run before
    // it in a frame.
    mGrid = BuildGrid(mRenderState.mPitch, frame.mInnerWidth, frame.mInnerHeight, frame.mPaddingY, radius);
    const float right = frame.mPaddingX + frame.mInnerWidth;
    DrawBand(frame.mPaddingX, right, mGrid.mBaseY - 1.0f, 2.0f);
    for (const float y : mGrid.mLines)
        DrawBand(frame.mPaddingX, right, y - 1.0f, 1.0f);
}

void PitchShiftDelayScreen::DrawOverlay()
{
    const Frame& frame = GetFrame();
    const float radius = DotRadius(frame.mWidth);
    float offset = 0.0f;
    {
        // The offset is read at each frame: it needs no rebuild.
        const std::lock_guard<std::mutex> lock(StateLock());
        offset = mState.mOffset;
    }
    const std::vector<Echo> echoes
        = BuildEchoes(mRenderEchoCount, mRenderState.mFeedbackComplement, mGrid, frame.mInnerWidth, radius);
    for (const Echo& echo : echoes)
    {
        // The halo is drawn before its dot so that the dot lies on top. Its extent grows with the
        // offset from 0 to four dot radii.
        OpenGLHelpers::DrawFilledCircle(echo.mCentre, radius, 4.0f * radius * offset,
                                        frame.mFill.withAlpha(static_cast<std::uint8_t>(64)));
        OpenGLHelpers::DrawFilledCircle(echo.mCentre, echo.mRadius, echo.mRadius,
                                        frame.mForeground.withAlpha(echo.mAlpha));
    }
}

// --- ReverbScreen ---

const std::vector<std::string>& ReverbScreen::DeclaredNames()
{
    static const std::vector<std::string> names {"Size", "DecayView", "DecayControl", "Damping"};
    return names;
}

std::unique_ptr<ReverbScreen> ReverbScreen::Create(const XmlNode& element, const std::string& title,
                                                   DeclarativeUI::SShared& shared)
{
    return CreateFXScreen<ReverbScreen>(element, title, shared, [](const std::vector<std::int32_t>& ids) {
        // Entries are counted, not distinct parameters, so one parameter listed for both decay
        // roles counts twice. The exact count ensures that each Role index has an entry.
        if (ids.size() != kParameterCount)
            throw CException("[ReverbScreen] reverbscreen should declare 4 parameter (no more no less). If there is "
                             "no decay modulation feedback, the same paramter can be used for eDecayView and "
                             "eDecayCont",
                             "Corvell::JuceCorvellLib::OrreryCommon::ReverbScreen::Create", 121);
    });
}

ReverbScreen::ReverbScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                           const std::vector<std::int32_t>& boundIds)
    : WithDisplayState(name, generator, DeclaredNames(), boundIds)
{
}

// Starts on the base line, rises to full height within one pixel and then decays to zero at the
// tail's length. The bend, -2 at size 1 and -12 at size 0, shapes the fall between those ends.
IFXScreen::CurveGeometry ReverbScreen::BuildTail(const State& state, float paddingX, float paddingY, float innerWidth,
                                      float innerHeight, float scale)
{
    CurveGeometry geometry;
    // The tail is spread over the width: none without one.
    if (!(innerWidth > 0.0f))
        return geometry;
    const int columns = static_cast<int>(innerWidth);
    // The tail fills 30 percent of the width at decay 0 and all of it at decay 1; a decay of 0.5
    // ends it at 0.65.
    const float length = 0.3f + 0.7f * state.mDecay;
    const float curvature = -2.0f - 10.0f * (1.0f - state.mSize);
    geometry.mPoints.reserve(static_cast<std::size_t>(columns) + 2);
    geometry.mPoints.emplace_back(paddingX, paddingY);
    // The x position runs one pixel ahead of the envelope position, which leaves the first column
    // for the rise. An inner width of 100 gives 101 envelope points plus the starting one, hence
    // the reserve of columns + 2.
    for (int i = 1; i <= columns + 1; ++i)
    {
        const float e = static_cast<float>(i - 1) / innerWidth;
        // Past its length the tail is held at zero instead of being interpolated beyond the
        // curve's end point.
        const float h = e > length ? 0.0f : Utils::InterpolateCurve(0.0f, 1.0f, length, 0.0f, e, curvature);
        geometry.mPoints.emplace_back(paddingX + static_cast<float>(i), h * innerHeight + paddingY);
    }
    // Even the narrowest view has two points here, the start and the peak, so there is always a
    // line to stroke.
    OpenGLHelpers::BuildStrokeVertices(geometry.mPoints, geometry.mStroke, 2.0f * scale);
    AppendFill(geometry, {paddingX + innerWidth, paddingY, paddingX, paddingY});
    return geometry;
}

juce::Point<float> ReverbScreen::ComputePadding(float width, float height) const
{
    return {width * 0.08f, height * 0.15f};
}

void ReverbScreen::UpdateViewFromModel(std::int32_t paramId)
{
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return;
    bool dirty = false;
    ForEachRole(paramId, {kSize, kDecayView, kDamping}, [&](int role, float value) {
        (role == kSize ? mState.mSize : role == kDecayView ? mState.mDecay : mState.mDamping) = value;
        // Damping affects just the fill, but DrawFill reads it from mRenderState, so it is marked
        // like the other two.
        dirty = true;
    });
    if (dirty)
        MarkGeometryDirty();
}

void ReverbScreen::BuildGeometry()
{
    const Frame& frame = GetFrame();
    CurveGeometry geometry = BuildTail(mRenderState, frame.mPaddingX, frame.mPaddingY, frame.mInnerWidth,
                                       frame.mInnerHeight, frame.mScale);
    mStroke = std::move(geometry.mStroke);
    mFill = std::move(geometry.mFill);
}

void ReverbScreen::DrawFill()
{
    // The gradient strength goes from 0.1 without damping to 0.4 at full damping, so the fill
    // stays visible throughout.
    DrawRisingGradient(0.1f + 0.3f * mRenderState.mDamping);
}

} // namespace Corvell::JuceCorvellLib::OrreryCommon
