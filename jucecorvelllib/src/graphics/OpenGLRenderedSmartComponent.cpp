#include "jucecorvelllib/src/graphics/OpenGLRenderedSmartComponent.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewOpenGLRendering.h"

namespace Corvell::JuceCorvellLib
{

using namespace juce::gl;

OpenGLRenderedSmartComponent::OpenGLRenderedSmartComponent(const std::string& name) : SmartComponent(name)
{
    RegisterOpenGLUse();
}

// A texture still alive here belongs to a running context, which frees it with itself: it can
// only be deleted on the render thread (the root view releases a subtree's textures there).
OpenGLRenderedSmartComponent::~OpenGLRenderedSmartComponent() = default;

std::unique_ptr<OpenGLRenderedSmartComponent> OpenGLRenderedSmartComponent::Create(const std::string& title)
{
    return std::make_unique<OpenGLRenderedSmartComponent>(title);
}

void OpenGLRenderedSmartComponent::InvalidateCachedTexture()
{
    mTextureValid.store(false);
    TriggerOpenGLRepaint();
    if (!mDrawnByOpenGL.load())
        repaint();
}

void OpenGLRenderedSmartComponent::OnOpenGLContextCreated()
{
    if (mTexture == 0)
        glGenTextures(1, &mTexture);
    mTextureWidth = 0;
    mTextureHeight = 0;
    mTextureValid.store(false);
    SmartComponent::OnOpenGLContextCreated();
}

void OpenGLRenderedSmartComponent::OnOpenGLContextClosing()
{
    SmartComponent::OnOpenGLContextClosing();
    if (mTexture != 0)
        glDeleteTextures(1, &mTexture);
    mTexture = 0;
    mTextureValid.store(false);
    // The software painting takes the content back; the message thread is waiting for this
    // call or locked out, so the pointer is made safely here.
    if (mDrawnByOpenGL.exchange(false))
        juce::MessageManager::callAsync([component = SafePointer<juce::Component>(this)] {
            if (component != nullptr)
                component->repaint();
        });
}

void OpenGLRenderedSmartComponent::RenderOpenGL()
{
    const DeclarativeUI::SmartComponentRenderState* state = DeclarativeUI::FindViewRenderState(*this);
    if (mTexture == 0 || state == nullptr || IsShownAboveOthers())
        return;
    // The viewport is the component's area in pixels: the texture matches it one to one.
    const juce::Rectangle<int> viewport = state->GetViewport();
    if (viewport.isEmpty() || getWidth() <= 0 || getHeight() <= 0)
        return;
    if (!mTextureValid.load() || viewport.getWidth() != mTextureWidth || viewport.getHeight() != mTextureHeight)
        UploadContent(viewport.getWidth(), viewport.getHeight());

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, 1.0, 1.0, 0.0, -1.0, 1.0); // y downwards: the image's first row is the top
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); // the toolkit's images are premultiplied
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(1.0f, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(1.0f, 1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(0.0f, 1.0f);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glPopAttrib();
    mDrawnByOpenGL.store(true);
}

void OpenGLRenderedSmartComponent::UploadContent(int width, int height)
{
    juce::Image image(juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    {
        juce::Graphics g(image);
        g.addTransform(juce::AffineTransform::scale(static_cast<float>(width) / static_cast<float>(getWidth()),
                                                    static_cast<float>(height) / static_cast<float>(getHeight())));
        PaintCachedContent(g);
    }
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pixels.lineStride / pixels.pixelStride);
    // In memory an ARGB pixel of the toolkit is B, G, R, A.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    mTextureWidth = width;
    mTextureHeight = height;
    mTextureValid.store(true);
}

void OpenGLRenderedSmartComponent::PaintComponent(juce::Graphics& g)
{
    // While OpenGL draws the texture, painting the content here too would draw it twice.
    if (!mDrawnByOpenGL.load())
        PaintCachedContent(g);
}

void OpenGLRenderedSmartComponent::PaintCachedContent(juce::Graphics& g)
{
    SmartComponent::PaintComponent(g);
}

void OpenGLRenderedSmartComponent::resized()
{
    SmartComponent::resized();
    InvalidateCachedTexture();
}

void OpenGLRenderedSmartComponent::OnAttributeFieldChanged()
{
    SmartComponent::OnAttributeFieldChanged();
    InvalidateCachedTexture();
}

} // namespace Corvell::JuceCorvellLib
