/*
 * Blurs whatever a callback draws by passing it through two off-screen buffers and then onto the
 * caller's target. The callback fills the first buffer, the vertical pass reads that into the
 * second, and the horizontal pass reads the second onto the screen area. The buffers live in the
 * glow state and are reused between frames until the size changes. The OpenGL context has to be
 * current throughout.
 */
#include "jucecorvelllib/src/graphics/GlowShaderState.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponentRenderState.h"

namespace Corvell::JuceCorvellLib::OpenGLHelpers
{

using namespace juce::gl;

namespace
{
// The quad is drawn in white so that vertex colour does not tint the texture. Texture row 0 lies
// at y, and rows advance as y grows.
void TexturedQuad(GLuint texture, float x, float y, float w, float h)
{
    glEnable(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(x, y);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(x, y + h);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(x + w, y + h);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(x + w, y);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

/** Sets the blur uniforms on the program the state made current, when there is one. */
void SetBlurUniforms(DeclarativeUI::SmartComponentRenderState& state, const char* sizeName, float size,
                     const GlowShaderState& glow)
{
    // Call this after UseShaderProgram: the lookup goes by the current program's name, and OpenGL
    // writes uniforms to the program in use.
    juce::OpenGLShaderProgram* program = state.GetShaderProgram(state.GetCurrentShaderProgramName());
    if (program == nullptr)
        return;
    program->setUniform(sizeName, size);
    // Unit 0 matches the GL_TEXTURE0 unit that TexturedQuad binds to.
    program->setUniform("sourceTexture", 0);
    // The blur width follows the display: sigma 4 at a scale of 2 becomes 8.
    program->setUniform("sigma", state.GetDisplayScale() * glow.mSigma);
    program->setUniform("glowMultiplier", glow.mGlowMultiplier);
}

std::unique_ptr<juce::OpenGLFrameBuffer> MakeBuffer(juce::OpenGLContext& context, float w, float h)
{
    auto buffer = std::make_unique<juce::OpenGLFrameBuffer>();
    // Fractions are cut off, so a width of 100.7 gives a buffer 100 pixels wide.
    buffer->initialise(context, static_cast<int>(w), static_cast<int>(h));
    return buffer;
}
} // namespace

void ApplyGlowShader(GlowShaderState& glow, DeclarativeUI::SmartComponentRenderState* state,
                     juce::Rectangle<float> area, std::function<void()> draw)
{
    if (state == nullptr || state->GetOpenGLContext() == nullptr)
        return;
    const float w = area.getWidth();
    const float h = area.getHeight();
    // Only the size matters; a component that merely moves keeps its buffers.
    if (w != glow.mLastArea.getWidth() || h != glow.mLastArea.getHeight())
    {
        glow.mFirstPass.reset();
        glow.mSecondPass.reset();
    }
    juce::OpenGLContext& context = *state->GetOpenGLContext();
    if (glow.mFirstPass == nullptr)
        glow.mFirstPass = MakeBuffer(context, w, h);
    RenderToFrameBuffer(glow.mFirstPass.get(), std::move(draw), juce::Colours::transparentBlack);

    if (glow.mSecondPass == nullptr)
        glow.mSecondPass = MakeBuffer(context, w, h);
    RenderToFrameBuffer(
        glow.mSecondPass.get(),
        [&glow, state, w, h] {
            // The frame buffer pass starts from an identity model-view; the projection is the
            // caller's, which the tree walk resets to identity for OpenGL components.
            glMatrixMode(GL_MODELVIEW);
            // Maps buffer coordinates 0..w and 0..h onto the whole target, so the quad at the
            // origin covers it.
            glOrtho(0, w, 0, h, -1, 1);
            state->UseShaderProgram("common/ConvoBlurY");
            SetBlurUniforms(*state, "height", h, glow);
            TexturedQuad(glow.mFirstPass->getTextureID(), 0.0f, 0.0f, w, h);
            // Leaves the default program active, so later drawing is not blurred.
            state->UseShaderProgram("common/Default");
        },
        juce::Colours::transparentBlack);

    state->UseShaderProgram("common/ConvoBlurX");
    SetBlurUniforms(*state, "width", w, glow);
    TexturedQuad(glow.mSecondPass->getTextureID(), area.getX(), area.getY(), w, h);
    state->UseShaderProgram("common/Default");
    glow.mLastArea = area;
}

} // namespace Corvell::JuceCorvellLib::OpenGLHelpers
