/*
 * Turns the threshold, ratio and make-up switch of a compressor into a stroked transfer curve over
 * a fading fill. Parameter changes reach UpdateViewFromModel, which stores them in mState under
 * StateLock() and then calls Refresh. Drawing works on copies: TakeRenderState fetches the fill
 * strength along with the display state, BuildGeometry feeds mRenderState and the current frame to
 * BuildCurve, and DrawFill paints with the copied strength. The curve itself comes from
 * OutputLevel, a pure function of the state and one input level.
 */
#include "orrerycommon/src/gui/CompressorScreen.h"

#include "orrerycommon/src/gui/FXScreenCreation.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Corvell::JuceCorvellLib::OrreryCommon
{

using namespace juce::gl;

const std::vector<std::string>& CompressorScreen::DeclaredNames()
{
    // The order is that of the Role enum, whose values index mParamIds: a name moved here without
    // its role would bind the wrong parameter.
    static const std::vector<std::string> names {"ThresholdView", "ThresholdControl", "RatioView", "RatioControl",
                                                 "MakeUp"};
    return names;
}

std::unique_ptr<CompressorScreen> CompressorScreen::Create(const XmlNode& element, const std::string& title,
                                                           DeclarativeUI::SShared& shared)
{
    return CreateFXScreen<CompressorScreen>(element, title, shared);
}

CompressorScreen::CompressorScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                   const std::vector<std::int32_t>& boundIds)
    : WithDisplayState(name, generator, DeclaredNames(), boundIds)
{
}

void CompressorScreen::ReadScreenAttributes(const XmlNode& element, DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const float amount = JuceCorvellLib::GetAttribute<float>("pretty-alpha-amount", &element, style, kDefaultAlphaAmount,
                                             shared.mNumericConstants, FLT_MAX);
    {
        // The attribute has been parsed by now, so the lock covers just the assignment.
        const std::lock_guard<std::mutex> lock(StateLock());
        mAlphaAmount = amount;
    }
    // These defaults go in before the base class reads the element, so that a padding set there
    // would replace them.
    SetPaddingRatios(kDefaultPaddingRatioX, kDefaultPaddingRatioY);
    IFXScreen::ReadScreenAttributes(element, shared);
}

// Below the threshold the output equals the input; above it the excess is divided by the ratio.
// With threshold 0.5 and ratio 4, input 1 gives 0.5 / 4 + 0.5 = 0.625. Make-up lifts the whole
// curve by half of the missing 0.375, so the same input then shows 0.8125.
float CompressorScreen::OutputLevel(const State& state, float s) noexcept
{
    // A ratio that is not positive has no curve: it is shown as no compression.
    const float r = state.mRatio > 0.0f && std::isfinite(state.mRatio) ? state.mRatio : 1.0f;
    const float t = state.mThreshold;
    // Half of the reduction at full level, given back by the make-up gain.
    const float offset = state.mMakeUp ? 0.5f * (1.0f - (1.0f - t) / r - t) : 0.0f;
    const float output = s > t ? (s - t) / r + t : s;
    return offset + output;
}

CompressorScreen::Geometry CompressorScreen::BuildCurve(const State& state, float innerWidth, float innerHeight,
                                                        float paddingY, float scale)
{
    Geometry geometry;
    // Written as a negation so that a NaN width is turned away too, before the cast to int and the
    // division below.
    if (!(innerWidth > 0.0f))
        return geometry;
    const int count = static_cast<int>(innerWidth);
    geometry.mPoints.reserve(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i <= count; ++i)
    {
        const auto x = static_cast<float>(i);
        geometry.mPoints.emplace_back(x, OutputLevel(state, x / innerWidth) * innerHeight + paddingY);
    }
    // A view narrower than one pixel yields a single point, which makes no line to stroke.
    if (geometry.mPoints.size() >= 2)
        OpenGLHelpers::BuildStrokeVertices(geometry.mPoints, geometry.mStroke, 2.0f * scale);
    const float first = geometry.mPoints.front().y;
    // The corners are x, y pairs that close the outline below the curve: bottom right, bottom
    // left, then back up to the first point.
    AppendFill(geometry, {innerWidth, paddingY, 0.0f, paddingY, 0.0f, first});
    return geometry;
}

float CompressorScreen::RatioFor(float value) const
{
    // The ratio's display range is the controlling parameter's; without one, the view's own.
    const int source = DeclarativeUI::IsBoundParamId(mParamIds[kRatioControl]) ? kRatioControl : kRatioView;
    const MappingTools::PotardMappingHolder mapping = GetParameterControllerAt(source).GetMapping();
    return mapping.Map(value);
}

void CompressorScreen::UpdateViewFromModel(std::int32_t paramId)
{
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return;
    // One parameter may stand for several roles: each of them follows.
    bool dirty = false;
    bool frame = false;
    if (paramId == mParamIds[kThresholdView])
    {
        // The controller is asked before the lock is taken, so the lock is held just for the
        // write.
        const float threshold = GetParameterControllerAt(kThresholdView).GetValue();
        const std::lock_guard<std::mutex> lock(StateLock());
        mState.mThreshold = threshold;
        dirty = true;
    }
    if (paramId == mParamIds[kRatioView])
    {
        float ratio = RatioFor(GetParameterControllerAt(kRatioView).GetValue());
        if (!(ratio > 0.0f) || !std::isfinite(ratio))
        {
            CORVELL_LOG_ERROR("gui", getName().toStdString(), ": a compressor ratio of ", ratio,
                              " is shown as 1");
            ratio = 1.0f;
        }
        const std::lock_guard<std::mutex> lock(StateLock());
        mState.mRatio = ratio;
        dirty = true;
    }
    if (paramId == mParamIds[kMakeUp])
    {
        const bool makeUp = GetParameterControllerAt(kMakeUp).GetValue() > 0.5f;
        const std::lock_guard<std::mutex> lock(StateLock());
        // An unchanged switch leaves the curve as it is and asks for a frame alone.
        if (makeUp != mState.mMakeUp)
        {
            mState.mMakeUp = makeUp;
            dirty = true;
        }
        frame = true;
    }
    Refresh(dirty, frame);
}

// The base class call comes first. mAlphaAmount is guarded by StateLock() and no lock is taken
// here, so the caller has to hold it.
void CompressorScreen::TakeRenderState()
{
    WithDisplayState::TakeRenderState();
    mRenderAlphaAmount = mAlphaAmount;
}

void CompressorScreen::BuildGeometry()
{
    const Frame& frame = GetFrame();
    Geometry geometry = BuildCurve(mRenderState, frame.mInnerWidth, frame.mInnerHeight, frame.mPaddingY, frame.mScale);
    // An empty result replaces the earlier vertices as well, so a view that loses its width keeps
    // no old curve.
    mStroke = std::move(geometry.mStroke);
    mFill = std::move(geometry.mFill);
}

void CompressorScreen::DrawFill()
{
    if (mRenderAlphaAmount > 0.0f)
        DrawRisingGradient(mRenderAlphaAmount);
}

} // namespace Corvell::JuceCorvellLib::OrreryCommon
