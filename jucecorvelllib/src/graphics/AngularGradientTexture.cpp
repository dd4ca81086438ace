/*
 * Draws an angular gradient as one textured quad with fixed-function OpenGL. Draw fetches the
 * image from the shared cache, has Upload load it if the texture holds another one, and then
 * paints the quad with its GL state saved and restored. The texture name is created by the first
 * upload and lives until Release, after which a later Draw starts afresh.
 */
#include "jucecorvelllib/src/graphics/AngularGradientTexture.h"

#include "jucecorvelllib/src/graphics/AngularGradientCache.h"

namespace Corvell::JuceCorvellLib
{

using namespace juce::gl;

AngularGradientTexture::~AngularGradientTexture()
{
    // Without a current context the name cannot be deleted; the owner releases it first.
    jassert(mTexture == 0);
}

void AngularGradientTexture::Upload(const juce::Image& image)
{
    if (mTexture == 0)
    {
        glGenTextures(1, &mTexture);
        glBindTexture(GL_TEXTURE_2D, mTexture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    else
        glBindTexture(GL_TEXTURE_2D, mTexture);
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    // The image's rows may be padded; its pixels are premultiplied BGRA in memory.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The row length is counted in pixels, not bytes: a stride of 416 bytes with 4-byte pixels
    // gives 104, even if the image is only 101 wide.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pixels.lineStride / pixels.pixelStride);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.getWidth(), image.getHeight(), 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 pixels.data);
    // Reset so that later uploads in this context do not inherit this image's row length.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Holding the image keeps its pixel data alive, so the pointer comparison in Draw cannot match
    // a new image that reuses a freed address.
    mLoaded = image;
    ++mUploads;
}

void AngularGradientTexture::Draw(const GradientFill& fill, juce::Rectangle<int> area)
{
    const juce::Image image = AngularGradientCache::GetInstance()->Get(fill, area);
    if (!image.isValid())
        return;
    // Compares the identity of the pixel data, not its contents; an equal fill rendered again
    // after eviction from the cache is therefore uploaded again.
    if (mTexture == 0 || image.getPixelData() != mLoaded.getPixelData())
        Upload(image);

    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    // Replace mode takes the texel as it is, so the current GL colour does not tint the gradient.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_BLEND);
    // The source factor is one because the texels already carry their alpha; multiplying by it
    // again would darken translucent parts.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const auto x0 = static_cast<float>(area.getX());
    const auto y0 = static_cast<float>(area.getY());
    const auto x1 = static_cast<float>(area.getRight());
    const auto y1 = static_cast<float>(area.getBottom());
    // Texture row 0 is the image's top row.
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(x0, y0);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(x1, y0);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(x1, y1);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(x0, y1);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glPopAttrib();
}

void AngularGradientTexture::Release()
{
    if (mTexture != 0)
        glDeleteTextures(1, &mTexture);
    mTexture = 0;
    mLoaded = {};
}

} // namespace Corvell::JuceCorvellLib
