#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <juce_opengl/juce_opengl.h>

#include <atomic>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** A SmartComponent whose content is drawn into a cached OpenGL texture (XML tag
    "opengl-smartcomponent"), the base of overlays and editors that draw through OpenGL.

    The texture is made when the view's OpenGL context starts (OnOpenGLContextCreated) and
    deleted when it stops (OnOpenGLContextClosing), both on the render thread with the context
    current. While it exists, each frame draws it over the component; the content is painted
    into it again only after InvalidateCachedTexture, a resize or an attribute change. The
    software painting then leaves the content to OpenGL. Without OpenGL (no context, a display
    without GLX, a snapshot in software) the component paints its content as any other. The
    view's window lays its painted components over its OpenGL frame: what must show above
    painted components (an overlay's darkening, a popup's panel, a tooltip) is painted, not
    drawn here; such a class answers true to IsShownAboveOthers.

    Derived classes paint their content in PaintCachedContent, and draw with OpenGL calls of
    their own in RenderOpenGL after calling this class's.
    @code
    class Overlay : public OpenGLRenderedSmartComponent
    {
        void PaintCachedContent (juce::Graphics& g) override { g.fillAll (juce::Colours::black.withAlpha (0.5f)); }
    };
    overlay.InvalidateCachedTexture();   // after a change of what it shows
    @endcode
*/
class OpenGLRenderedSmartComponent : public DeclarativeUI::SmartComponent
{
public:
    explicit OpenGLRenderedSmartComponent(const std::string& name);
    ~OpenGLRenderedSmartComponent() override;

    static std::unique_ptr<OpenGLRenderedSmartComponent> Create(const std::string& title);

    /** The next frame paints the content into the texture again. Message thread. */
    void InvalidateCachedTexture();

    /** The texture's name; 0 while no context runs. Render thread, or a thread that locked it out. */
    GLuint GetCachedTexture() const noexcept { return mTexture; }
    /** Whether the texture holds the current content. */
    bool IsCachedTextureValid() const noexcept { return mTextureValid.load(); }
    /** Whether OpenGL draws the content, so that the software painting leaves it out. */
    bool IsContentDrawnByOpenGL() const noexcept { return mDrawnByOpenGL.load(); }

    // Render thread, context current
    void OnOpenGLContextCreated() override;
    void OnOpenGLContextClosing() override;
    /** Paints the content into the texture when it is stale, then draws the texture over the
        component's viewport. */
    void RenderOpenGL() override;

    void PaintComponent(juce::Graphics& g) override;
    void resized() override;
    void OnAttributeFieldChanged() override;

protected:
    /** What the texture holds: the component's own painting (its drawables), by default. */
    virtual void PaintCachedContent(juce::Graphics& g);
    /** True for a popup or overlay shown above other components: its content is always painted
        and never drawn in the OpenGL frame, which lies under every painted component. */
    virtual bool IsShownAboveOthers() const { return false; }

private:
    void UploadContent(int width, int height);

    GLuint mTexture = 0;
    int mTextureWidth = 0;
    int mTextureHeight = 0;
    std::atomic<bool> mTextureValid {false};
    std::atomic<bool> mDrawnByOpenGL {false};
};

} // namespace Corvell::JuceCorvellLib
