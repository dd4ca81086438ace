/*
 * Draws a curve stored as a block of floats in a parameter, optionally with a fading trail behind
 * a moving cursor and traces of recent voice positions. The constructor binds parameters to roles
 * by name, and UpdateAfterChildrenLoading then measures the data blocks and builds the first
 * picture. From there UpdateViewFromModel turns controller data into paths and a gradient, which
 * PaintComponent only strokes. The sizes measured at loading are the reference for later reads, so
 * a curve whose length has changed is rejected rather than drawn.
 */
#include "jucecorvelllib/src/widgets/editors/curves/CurveSmallView.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/editors/curves/CurveData.h"
#include "jucecorvelllib/src/widgets/editors/curves/CurveEditorNames.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace Names = CurveEditorNames;

namespace
{
constexpr float kLightening = 0.71428573f;
constexpr float kTraceFade = 0.8f;
constexpr float kTraceThickness = 1.5f;
constexpr float kHeadRadius = 8.0f;
// Trail stops are thinned along a steadily ageing run: at most one every this many positions.
constexpr std::int32_t kTrailStopSpacing = 10;

// Moves each channel 5/7 of its distance from white, truncated: 0 becomes 72, 64 becomes 118 and
// 255 stays 255. Alpha is kept.
juce::Colour LightColourOf(juce::Colour colour)
{
    const auto lighten = [](std::uint8_t c) {
        return static_cast<std::uint8_t>(255.0f - (255.0f - static_cast<float>(c)) * kLightening);
    };
    return juce::Colour(lighten(colour.getRed()), lighten(colour.getGreen()), lighten(colour.getBlue()),
                        colour.getAlpha());
}

// Maps an age to opacity in a straight line: 0 gives 255, 20 gives 204, and 100 or more gives 0.
// The early returns keep the result within a byte.
std::uint8_t TrailAlpha(std::int32_t age)
{
    const float fraction = static_cast<float>(age) * 0.01f;
    if (fraction >= 1.0f)
        return 0;
    if (fraction <= 0.0f)
        return 255;
    return static_cast<std::uint8_t>(std::lround(255.0f - 2.55f * static_cast<float>(age)));
}

// Turns the discrete choice into a number of steps. Index 0 and any index outside the table give
// 0, which DisplayIndex takes as no quantization.
std::int32_t QuantizationStepsOf(std::int32_t index)
{
    switch (index)
    {
    case 1: return 16;
    case 2: return 12;
    case 3: return 8;
    case 4: return 6;
    case 5: return 4;
    case 6: return 3;
    case 7: return 2;
    default: return 0;
    }
}
} // namespace

CurveSmallViewAttributes CurveSmallView::GetCurveSmallViewAttribute(const XmlNode& element,
                                                                    DeclarativeUI::SShared& shared)
{
    CurveSmallViewAttributes attributes;
    // When neither the element nor its style has a colour, the defaults of the attributes struct
    // stand.
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    if (const XmlAttribute* colour = FindAttributeNode(Names::kColor, &element, style))
    {
        attributes.mColourText.assign(colour->value(), colour->value_size());
        attributes.mColour = AColour::ColourFromAttribute(colour, shared);
    }
    return attributes;
}

std::unique_ptr<CurveSmallView> CurveSmallView::Create(const XmlNode& element, const std::string& title,
                                                       DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, Names::kParam);
    const CurveSmallViewAttributes attributes = GetCurveSmallViewAttribute(element, shared);
    // The view cannot draw yet: its curve size is read later, in UpdateAfterChildrenLoading.
    auto view = std::make_unique<CurveSmallView>(title, parameters.mIds, parameters.mNames,
                                                 juce::Colour(attributes.mColour), shared.mParameterControllerGenerator);
    DeclarativeUI::ApplyParametersAttributes(*view, *view, shared.mParamTooltipManager, parameters);
    return view;
}

CurveSmallView::CurveSmallView(const std::string& name, const std::vector<std::int32_t>& paramIds,
                               const std::vector<std::string>& roleNames, juce::Colour colour,
                               DeclarativeUI::IParameterControllerGenerator* generator)
    : SmartComponent(name),
      IViewControlled(generator, paramIds, this),
      mColour(colour),
      mLightColour(LightColourOf(colour))
{
    // Ids and role names are paired by position. If a role occurs twice the last one wins, and an
    // id without a name matches no role and is logged.
    for (std::size_t k = 0; k < paramIds.size(); ++k)
    {
        const std::string role = k < roleNames.size() ? roleNames[k] : std::string();
        const std::int32_t id = paramIds[k];
        const auto index = static_cast<std::int32_t>(k);
        const auto keep = [&](std::int32_t& idMember, std::int32_t& indexMember) {
            idMember = id;
            // The index is the position in paramIds, the same list the base class received, so
            // RoleController can look the controller up by it. An unbound id gets -1 and its role
            // counts as absent.
            indexMember = DeclarativeUI::IsBoundParamId(id) ? index : -1;
        };
        if (role == Names::kRoleCurve)
            keep(mCurveParamId, mCurveIndex);
        else if (role == Names::kRoleTracking)
            keep(mTrackingParamId, mTrackingIndex);
        else if (role == Names::kRoleRemanence)
            keep(mRemanenceParamId, mRemanenceIndex);
        else if (role == Names::kRoleQuantization)
            keep(mQuantizationParamId, mQuantizationIndex);
        else if (role == Names::kRoleActive)
            keep(mActiveParamId, mActiveIndex);
        else
            CLog::Log("parameters", kLogError, "Invalid param name for curve view");
    }
}

CurveSmallView::~CurveSmallView()
{
    // Runs in the destructor body, while the members that slots may use still exist.
    EndSlotLifetime();
}

// Null means the role is not bound, so callers test the result before using it.
DeclarativeUI::IParameterController* CurveSmallView::RoleController(std::int32_t index) const
{
    return index >= 0 ? &GetParameterControllerAt(index) : nullptr;
}

// Splits one value into direction and position: an offset of +100 means forward, -100 backward and
// none no direction, around a cursor in [-1, 1]. With 5 positions halfRange is 2, so 100.5 becomes
// forward, 0.5, and (0.5 + 1) * 2 = position 3. A value that is not finite leaves the position at
// its initial value.
CurveSmallView::TrackingState CurveSmallView::DecodeTracking(float value, float halfRange, std::int32_t curveSize)
{
    TrackingState state;
    if (value > 50.0f)
    {
        state.mDirection = 1;
        value -= 100.0f;
    }
    else if (value < -50.0f)
    {
        state.mDirection = -1;
        value += 100.0f;
    }
    // A cursor outside the curve stands at its nearest end: the ages hold N positions only.
    const float position = std::roundf((value + 1.0f) * halfRange);
    if (curveSize > 0 && std::isfinite(position))
        state.mPosition = static_cast<std::int32_t>(std::clamp(position, 0.0f, static_cast<float>(curveSize - 1)));
    return state;
}

std::optional<std::int32_t> CurveSmallView::RemanencePosition(float sample, std::int32_t curveSize)
{
    // Samples outside the curve (the engine's "no position" −1 included) name nothing to draw.
    if (!(sample > -1.0f) || !(sample < static_cast<float>(curveSize)))
        return std::nullopt;
    return static_cast<std::int32_t>(sample);
}

// Returns either the whole curve of mCurveSize samples or an empty vector, so callers need only
// test for empty before indexing up to mCurveSize. A missing block or a changed length is logged.
std::vector<float> CurveSmallView::ReadCurve() const
{
    const DeclarativeUI::IParameterController* controller = RoleController(mCurveIndex);
    if (controller == nullptr)
        return {};
    const std::optional<std::vector<std::uint8_t>> bytes = CurveData::BytesOf(*controller);
    if (!bytes)
    {
        CLog::Log("parameters", kLogError, "Data not found for parameter");
        return {};
    }
    // The first test catches blocks without a single float, which would otherwise match an
    // mCurveSize of 0.
    if (bytes->size() <= 3 || static_cast<std::int64_t>(bytes->size() / 4) != mCurveSize)
    {
        CLog::Log("parameters", kLogError, "Data number incorrect", controller->GetName());
        return {};
    }
    return CurveData::DecodeFloats(*bytes, static_cast<std::size_t>(mCurveSize));
}

// Performs a full read, so each call decodes the curve and logs when it fails.
bool CurveSmallView::IsCurveParamDataValid() const
{
    return !ReadCurve().empty();
}

// Maps a position to the first one of its quantization cell, giving a stepped curve. With 16 steps
// a cell is 48 / 16 = 3 positions wide, so 7 shows the sample at 6. The table's step counts all
// divide 48, so cells are whole numbers.
std::int32_t CurveSmallView::DisplayIndex(std::int32_t i) const
{
    if (mQuantizationSteps <= 0)
        return i;
    const float c = 48.0f / static_cast<float>(mQuantizationSteps);
    const auto g = std::max(1, static_cast<std::int32_t>(c));
    return static_cast<std::int32_t>(static_cast<float>(i / g) * c);
}

// Converts a sample to a whole pixel row, with 1 at the top and -1 at the bottom: at height 100,
// 0.5 lands on 25. Values beyond the range are held at the edges.
float CurveSmallView::ValueY(float v) const
{
    const auto height = static_cast<float>(getHeight());
    // NaN would pass through both the comparison and std::min below and end up in the path; it is
    // drawn on the middle line instead.
    if (!std::isfinite(v))
        v = 0.0f;
    const float y = std::trunc((1.0f - v) * height * 0.5f);
    if (y < 1.0f)
        return 0.0f;
    return std::min(y, height);
}

// The curve must not be empty, or the clamp would have an upper bound of -1. Clamping after
// quantization keeps the index inside curves of any length.
float CurveSmallView::CurveY(const std::vector<float>& curve, std::int32_t i) const
{
    const std::int32_t shown = std::clamp(DisplayIndex(i), 0, static_cast<std::int32_t>(curve.size()) - 1);
    return ValueY(curve[static_cast<std::size_t>(shown)]);
}

// Current height relative to the height at loading: 300 against 200 gives 1.5. A zero height at
// loading gives 1 instead of a division by zero.
float CurveSmallView::HeightScale() const
{
    return mRefHeight > 0 ? static_cast<float>(getHeight()) / static_cast<float>(mRefHeight) : 1.0f;
}

void CurveSmallView::UpdateQuantization()
{
    if (const DeclarativeUI::IParameterController* controller = RoleController(mQuantizationIndex))
        mQuantizationSteps = QuantizationStepsOf(controller->GetDiscreteIndex());
}

void CurveSmallView::UpdateAfterChildrenLoading()
{
    // The steps below depend on their order: ReadCurve compares against mCurveSize, and the trail
    // needs one age per position, so both must be set before the first UpdateViewFromModel.
    SmartComponent::UpdateAfterChildrenLoading();
    const DeclarativeUI::IParameterController* curve = RoleController(mCurveIndex);
    if (curve == nullptr)
        CORVELL_THROW("Not curve param id for curve-small-view " + getName().toStdString());
    const auto curveBytes = CurveData::BytesOf(*curve);
    mCurveSize = curveBytes ? static_cast<std::int32_t>(curveBytes->size() / 4) : 0;
    // Scales a cursor in [-1, 1] to positions 0 to N - 1, as DecodeTracking needs.
    mHalfRange = static_cast<float>(mCurveSize - 1) * 0.5f;
    if (const DeclarativeUI::IParameterController* remanence = RoleController(mRemanenceIndex))
    {
        const auto bytes = CurveData::BytesOf(*remanence);
        // The factor is 1/128, so 1280 bytes give a length of 10 samples per voice.
        mRemanenceLength = bytes ? static_cast<std::int32_t>(static_cast<double>(bytes->size()) * 0.0078125) : 0;
    }
    if (RoleController(mTrackingIndex) != nullptr)
    {
        mTrailAges.assign(static_cast<std::size_t>(std::max(mCurveSize, 0)), 0);
        mTrailPosition = 0;
    }
    mRefHeight = getHeight();
    // The first picture: parameter changes redraw it from then on.
    UpdateViewFromModel(mCurveParamId);
}

// The parameter id is ignored: a change of any role rebuilds the whole picture. With tracking
// bound and active, each call that finds a valid curve also ages the trail by one step, so the
// trail's length is counted in updates, not in time.
void CurveSmallView::UpdateViewFromModel(std::int32_t)
{
    // Must come before the path is built, because CurveY reads the step count.
    UpdateQuantization();
    mCurvePath.clear();
    const std::vector<float> curve = ReadCurve();
    if (!curve.empty())
    {
        mCurvePath.startNewSubPath(0.0f, CurveY(curve, 0));
        for (std::int32_t i = 0; i < mCurveSize; ++i)
            mCurvePath.lineTo(static_cast<float>(i), CurveY(curve, i));
        // The path is built with x in positions and stretched afterwards. At width 200 with 100
        // positions each is 2 pixels wide, so the last point lies at 198. A non-empty curve
        // guarantees that mCurveSize is not 0.
        mCurvePath.applyTransform(
            juce::AffineTransform::scale(static_cast<float>(getWidth()) / static_cast<float>(mCurveSize), 1.0f));
        UpdateRemanence();
        UpdateTrailGradient();
    }
    repaint();
}

// Rebuilds the traces from a block holding n samples per voice, newest first. Trace l joins sample
// l - 1 to sample l for all voices together, so everything in one trace has the same age and can
// be painted with one alpha. Trace 0 stays empty.
void CurveSmallView::UpdateRemanence()
{
    const DeclarativeUI::IParameterController* controller = RoleController(mRemanenceIndex);
    if (controller == nullptr)
        return;
    // Cleared before the data checks, so that a failed read leaves no old traces on screen.
    for (juce::Path& trace : mRemanenceTraces)
        trace.clear();
    mRemanenceHeads.clear();
    const std::int32_t n = mRemanenceLength;
    if (n <= 0)
        return;
    const auto bytes = CurveData::BytesOf(*controller);
    const auto needed = static_cast<std::size_t>(kRemanenceVoices) * static_cast<std::size_t>(n) * 4u;
    // A block that shrank since loading is as good as missing: its samples are not all there.
    if (!bytes || bytes->size() < needed)
    {
        CLog::Log("parameters", kLogError, "Data not found for parameter", " CurveSmallView::UpdateRemanence ",
                  __LINE__);
        return;
    }
    const std::vector<float> curve = ReadCurve();
    if (curve.empty())
        return;
    const std::vector<float> samples = CurveData::DecodeFloats(*bytes, needed / 4u);
    mRemanenceTraces.assign(static_cast<std::size_t>(n), juce::Path());
    const float e = static_cast<float>(getWidth()) / static_cast<float>(mCurveSize);
    const float s = HeightScale();
    for (std::int32_t j = 0; j < kRemanenceVoices; ++j)
    {
        const auto sample = [&](std::int32_t l) { return samples[static_cast<std::size_t>(j * n + l)]; };
        const std::optional<std::int32_t> latest = RemanencePosition(sample(0), mCurveSize);
        // A voice whose newest position is invalid or 0 gets neither head nor trace.
        if (!latest || *latest == 0)
            continue;
        std::int32_t k = *latest;
        // Heads are placed in pixels right away, unlike the traces, which stay in positions until
        // the scaling at the end. Scaling an ellipse that way would distort it.
        mRemanenceHeads.addEllipse(static_cast<float>(k) * e - kHeadRadius * s, CurveY(curve, k) - kHeadRadius * s,
                                   2.0f * kHeadRadius * s, 2.0f * kHeadRadius * s);
        for (std::int32_t l = 1; l < n; ++l)
        {
            // The first invalid sample ends the voice's history; anything older is not drawn.
            const std::optional<std::int32_t> older = RemanencePosition(sample(l), mCurveSize);
            if (!older)
                break;
            const std::int32_t t = *older;
            juce::Path& trace = mRemanenceTraces[static_cast<std::size_t>(l)];
            // An older position above the newer one means the voice jumped back, so no line is
            // drawn across the gap. For samples 20, 15, 90, trace 1 follows the curve from 20 down
            // to 15 and trace 2 only starts a subpath at 90.
            if (t > k)
            {
                trace.startNewSubPath(static_cast<float>(t), CurveY(curve, t));
            }
            else
            {
                trace.startNewSubPath(static_cast<float>(k), CurveY(curve, k));
                for (std::int32_t m = k; m >= t; --m)
                    trace.lineTo(static_cast<float>(m), CurveY(curve, m));
            }
            k = t;
        }
    }
    for (juce::Path& trace : mRemanenceTraces)
        trace.applyTransform(juce::AffineTransform::scale(e, 1.0f));
}

// Ages every position by one, then resets to 0 those the cursor has swept since the last call. The
// direction tells a short move from a wrap: forward from 90 to 5 among 100 positions resets 90 to
// 99 and 0 to 4.
void CurveSmallView::UpdateTrailAges()
{
    const DeclarativeUI::IParameterController* controller = RoleController(mTrackingIndex);
    if (controller == nullptr || mTrailAges.empty())
        return;
    for (std::int32_t& age : mTrailAges)
        age = std::min(age + 1, kTrailMaxAge);
    const TrackingState state = DecodeTracking(controller->GetValue(), mHalfRange, mCurveSize);
    const std::int32_t p = state.mPosition;
    const std::int32_t p0 = std::clamp(mTrailPosition, 0, static_cast<std::int32_t>(mTrailAges.size()) - 1);
    // Both ends are included, and a range whose end lies before its start resets nothing, so wraps
    // touching position 0 need no special case.
    const auto clear = [this](std::int32_t from, std::int32_t to) {
        for (std::int32_t i = from; i <= to; ++i)
            mTrailAges[static_cast<std::size_t>(i)] = 0;
    };
    const std::int32_t last = static_cast<std::int32_t>(mTrailAges.size()) - 1;
    // Without a direction there is no trail, so all positions count as fresh.
    if (state.mDirection == 0)
        clear(0, last);
    else if (p == p0)
        clear(p0, p0);
    else if (p > p0)
    {
        if (state.mDirection > 0)
            clear(p0, p);
        else
        {
            clear(0, p0 - 1);
            clear(p, last);
        }
    }
    else
    {
        if (state.mDirection < 0)
            clear(p, p0);
        else
        {
            clear(p0, last);
            clear(0, p - 1);
        }
    }
    mTrailPosition = p;
    mTrailDirection = state.mDirection;
}

// Turns the ages into a horizontal gradient. While inactive it returns early, so the ages stand
// still, and PaintComponent leaves the line out.
void CurveSmallView::UpdateTrailGradient()
{
    if (RoleController(mTrackingIndex) == nullptr)
        return;
    if (const DeclarativeUI::IParameterController* active = RoleController(mActiveIndex))
        mActive = active->GetValue() > 0.0f;
    if (!mActive)
        return;
    // Must run before mTrailDirection is tested, since it sets the direction.
    UpdateTrailAges();
    const auto width = static_cast<float>(getWidth());
    if (mTrailDirection == 0 || mTrailAges.empty())
    {
        // Like a cursor that has just passed everywhere: fully opaque.
        const juce::Colour opaque = mColour.withAlpha(TrailAlpha(0));
        mTrailGradient = juce::ColourGradient(opaque, 0.0f, 0.0f, opaque, width, 0.0f, false);
        return;
    }
    const auto n = static_cast<std::int32_t>(mTrailAges.size());
    const auto age = [this](std::int32_t i) { return mTrailAges[static_cast<std::size_t>(i)]; };
    const auto colourOf = [this](std::int32_t a) { return mColour.withAlpha(TrailAlpha(a)); };
    // Matches the path's scale of width / N per position, so each colour stop falls on its own
    // curve point.
    const auto proportion = [n](std::int32_t i) { return static_cast<double>(i) / static_cast<double>(n); };
    mTrailGradient = juce::ColourGradient(colourOf(age(0)), 0.0f, 0.0f, colourOf(age(n - 1)), width, 0.0f, false);
    bool fading = false;
    std::int32_t run = 0;
    // The cursor is where fresh positions meet old ones; a run of steadily ageing positions
    // keeps a stop every few positions.
    const auto step = [&](std::int32_t here, std::int32_t next) {
        if (!fading && age(next) < age(here))
        {
            mTrailGradient.addColour(proportion(here), colourOf(age(here)));
            fading = true;
            run = 0;
        }
        else if (run > kTrailStopSpacing && age(next) < age(here))
        {
            mTrailGradient.addColour(proportion(here), colourOf(age(next)));
            run = 0;
        }
        if (age(next) > age(here))
        {
            mTrailGradient.addColour(proportion(here), colourOf(age(here)));
            mTrailGradient.addColour(proportion(next), colourOf(age(next)));
            fading = false;
            run = 0;
        }
        ++run;
    };
    // Going backward the freshest position is at the low end, so the walk is reversed.
    // ColourGradient keeps its stops sorted, whatever order they are added in.
    if (mTrailDirection > 0)
        for (std::int32_t i = 0; i + 1 < n; ++i)
            step(i, i + 1);
    else
        for (std::int32_t m = n - 1; m >= 1; --m)
            step(m, m - 1);
}

void CurveSmallView::PaintRemanenceTraces(juce::Graphics& g, float thickness) const
{
    const juce::PathStrokeType stroke(thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    float alpha = 255.0f;
    for (const juce::Path& trace : mRemanenceTraces)
    {
        // The cast selects the withAlpha overload taking 0 to 255; a float would be read as 0 to
        // 1. Successive traces get 255, 204, 163, 130 and so on, and since trace 0 is empty, the
        // newest visible one has 204.
        g.setColour(mLightColour.withAlpha(static_cast<std::uint8_t>(alpha)));
        g.strokePath(trace, stroke);
        alpha = std::round(alpha * kTraceFade);
    }
}

void CurveSmallView::PaintComponent(juce::Graphics& g)
{
    // Traces are painted first so that the curve lies over them.
    if (RoleController(mRemanenceIndex) != nullptr)
        PaintRemanenceTraces(g, kTraceThickness);
    if (RoleController(mTrackingIndex) == nullptr)
    {
        g.setColour(mColour);
        g.strokePath(mCurvePath, juce::PathStrokeType(1.0f));
    }
    else if (mActive)
    {
        g.setGradientFill(mTrailGradient);
        g.strokePath(mCurvePath, juce::PathStrokeType(1.0f));
    }
}

} // namespace Corvell::JuceCorvellLib
