#pragma once

#include "jucecorvelllib/src/graphics/Gradient.h"

#include <juce_opengl/juce_opengl.h>

namespace Corvell::JuceCorvellLib
{

/** An angular gradient drawn by a component's OpenGL render hook: the fill's image from the
    AngularGradientCache, loaded into a texture only when the fill or the size changes, and
    drawn as one textured quad. The component owns it like its other OpenGL resources.
    @code
    // render hook, projection set to the component (y downwards); `fill` copied under the lock
    mAngular.Draw(fill, getLocalBounds());
    // context closing
    mAngular.Release();
    @endcode
    Render thread, with the context current; Release before the context goes.
*/
class AngularGradientTexture
{
public:
    AngularGradientTexture() = default;
    ~AngularGradientTexture();

    AngularGradientTexture(const AngularGradientTexture&) = delete;
    AngularGradientTexture& operator=(const AngularGradientTexture&) = delete;

    /** Draws the fill of `area` (the fill's coordinates, which are the current GL ones) over
        the area, blended as premultiplied colour. */
    void Draw(const GradientFill& fill, juce::Rectangle<int> area);
    /** Deletes the texture. */
    void Release();

    GLuint GetTextureId() const noexcept { return mTexture; }
    /** How many images were loaded into the texture. */
    int GetUploadCount() const noexcept { return mUploads; }

private:
    void Upload(const juce::Image& image);

    GLuint mTexture = 0;
    juce::Image mLoaded;
    int mUploads = 0;
};

} // namespace Corvell::JuceCorvellLib
