#pragma once

#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"

#include <functional>
#include <memory>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SmartComponentRenderState;
}

/** What a glowing OpenGL component keeps between frames: the two frame buffers of the blur
    passes (rebuilt when the area's size changes), the area of the last glow, and the blur's
    settings. Create, use and release it with the component's context current. */
struct GlowShaderState
{
    std::unique_ptr<juce::OpenGLFrameBuffer> mFirstPass;
    std::unique_ptr<juce::OpenGLFrameBuffer> mSecondPass;
    juce::Rectangle<float> mLastArea;
    float mSigma = 4.0f;
    float mGlowMultiplier = 1.0f;
};

namespace OpenGLHelpers
{
/** Draws what `draw` draws, blurred: into the first buffer, a vertical pass of
    "common/ConvoBlurY" into the second, then a horizontal pass of "common/ConvoBlurX" into the
    caller's target at `area`. A missing shader still draws the quads, without uniforms.
    Render thread. With a null render state only the callback is released. */
void ApplyGlowShader(GlowShaderState& glow, DeclarativeUI::SmartComponentRenderState* state,
                     juce::Rectangle<float> area, std::function<void()> draw);
} // namespace OpenGLHelpers

} // namespace Corvell::JuceCorvellLib
