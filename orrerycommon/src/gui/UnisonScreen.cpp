/*
 * Draws a row of vertical bars whose number, width of spread and height profile follow the voices,
 * detune and blend parameters. UpdateViewFromModel stores each changed value in mState under the
 * state lock and marks the geometry dirty. BuildGeometry turns mRenderState and the current frame
 * into mBars, and DrawOverlay paints those bars as vertical gradients, so it depends on an earlier
 * build.
 */
#include "orrerycommon/src/gui/UnisonScreen.h"

#include "orrerycommon/src/gui/FXScreenCreation.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib::OrreryCommon
{

using namespace juce::gl;

// The order must match the Role enum, since roles are used as positions in mParamIds.
const std::vector<std::string>& UnisonScreen::DeclaredNames()
{
    static const std::vector<std::string> names {"VoicesView", "VoicesControl", "DetuneView", "DetuneControl",
                                                 "BlendView"};
    return names;
}

std::unique_ptr<UnisonScreen> UnisonScreen::Create(const XmlNode& element, const std::string& title,
                                                   DeclarativeUI::SShared& shared)
{
    return CreateFXScreen<UnisonScreen>(element, title, shared, [](const std::vector<std::int32_t>& ids) {
        if (ids.size() != kParameterCount)
            throw CException("UnisonScreen now needs 5 params : Voice View, VoicesControl, DetuneView,  DetuneControl, "
                             "BlendView (in this order)",
                             "orrerycommon/src/gui/UnisonScreen.cpp", 116);
    });
}

UnisonScreen::UnisonScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                           const std::vector<std::int32_t>& boundIds)
    : WithDisplayState(name, generator, DeclaredNames(), boundIds)
{
}

UnisonScreen::Bars UnisonScreen::BuildBars(const State& state, float width, float height, float paddingX,
                                           float paddingY, float previousBarWidth, float scale)
{
    Bars bars;
    bars.mBarWidth = 3.0f * scale;
    const float w = width - 2.0f * paddingX;
    // Even without detune the row keeps 15% of the inner width; the square root makes small
    // detunes widen it quickly. A detune of 0.25 gives 0.85 * 0.5 + 0.15 = 0.575 of w.
    const float spread = (0.85f * std::sqrt(std::max(state.mDetune, 0.0f)) + 0.15f) * w;
    const float top = height - paddingY;
    // Bars are placed by their left edge, so the row is one bar width wider than spread.
    const float x0 = paddingX + (w - spread - previousBarWidth) / 2.0f;
    // The count is odd, so there is always a true centre bar: 2 voices give 5 bars, 0 voices give
    // 1.
    const int count = std::max(static_cast<int>(2.0f * static_cast<float>(state.mVoices) + 1.0f), 1);
    const int centre = count / 2;
    const float blend = state.mBlend;
    // A lone bar (no voice read yet) stands in the middle.
    const auto position = [count](int i) {
        return count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.5f;
    };
    // At blend 0 the height grows with the square of the position, reaching full height at 0.5,
    // where the centre bar stands. Five bars get 0.2, 0.4, 1, 0.4 and 0.2 of top; at blend 1 all
    // reach top.
    const auto outerTop = [&](int i) {
        const float t = position(i);
        return ((3.2f * t * t + 0.2f) * (1.0f - blend) + blend) * top;
    };
    bars.mBars.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        // The right half reuses the left half's heights by mirrored index, which keeps the row
        // symmetrical.
        const float barTop = i == centre ? top : i < centre ? outerTop(i) : outerTop(count - 1 - i);
        bars.mBars.push_back({x0 + position(i) * spread, barTop});
    }
    return bars;
}

std::uint8_t UnisonScreen::FootAlpha(float paddingY, float innerHeight) noexcept
{
    // The negated test also turns away NaN, and it prevents a division by zero.
    if (!(innerHeight > 0.0f))
        return 0;
    const float u = 2.0f * paddingY / innerHeight - 1.0f;
    const float g = std::max(1.0f - u * u * u * u, 0.0f);
    // Padding 8 with inner height 84 gives u = -0.81, g = 0.57 and an alpha of 188.
    return static_cast<std::uint8_t>(std::clamp(std::lround((2.0f - g) * g * 230.0f), 0L, 255L));
}

juce::Point<float> UnisonScreen::ComputePadding(float width, float height) const
{
    return {width * 0.06f, height * 0.08f};
}

void UnisonScreen::UpdateViewFromModel(std::int32_t paramId)
{
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return;
    bool dirty = false;
    if (paramId == mParamIds[kVoicesView])
    {
        const int voices = GetParameterControllerAt(kVoicesView).GetDiscreteIndex() + 1;
        const std::lock_guard<std::mutex> lock(StateLock());
        mState.mVoices = voices;
        dirty = true;
    }
    // These are separate tests, not else-if, so one parameter bound to several roles updates them
    // all.
    if (paramId == mParamIds[kDetuneView])
    {
        const float detune = GetParameterControllerAt(kDetuneView).GetValue();
        const std::lock_guard<std::mutex> lock(StateLock());
        mState.mDetune = detune;
        dirty = true;
    }
    if (paramId == mParamIds[kBlendView])
    {
        const float blend = GetParameterControllerAt(kBlendView).GetValue();
        const std::lock_guard<std::mutex> lock(StateLock());
        mState.mBlend = blend;
        dirty = true;
    }
    if (dirty)
        MarkGeometryDirty();
}

void UnisonScreen::BuildGeometry()
{
    const Frame& frame = GetFrame();
    // The old bar width is read before the assignment replaces mBars; the first build therefore
    // uses kInitialBarWidth.
    mBars = BuildBars(mRenderState, frame.mWidth, frame.mHeight, frame.mPaddingX, frame.mPaddingY, mBars.mBarWidth,
                      frame.mScale);
}

void UnisonScreen::DrawOverlay()
{
    const Frame& frame = GetFrame();
    const juce::Colour foot = frame.mForeground.withAlpha(FootAlpha(frame.mPaddingY, frame.mInnerHeight));
    // The cast selects the 0 to 255 overload of withAlpha instead of the float one.
    const juce::Colour head = frame.mForeground.withAlpha(static_cast<std::uint8_t>(38));
    const float w = mBars.mBarWidth;
    for (const Bar& bar : mBars.mBars)
    {
        glBegin(GL_QUAD_STRIP);
        OpenGLHelpers::SetColour(foot);
        glVertex2f(bar.mX, frame.mPaddingY);
        glVertex2f(bar.mX + w, frame.mPaddingY);
        OpenGLHelpers::SetColour(head);
        glVertex2f(bar.mX, bar.mTop);
        glVertex2f(bar.mX + w, bar.mTop);
        glEnd();
    }
}

} // namespace Corvell::JuceCorvellLib::OrreryCommon
