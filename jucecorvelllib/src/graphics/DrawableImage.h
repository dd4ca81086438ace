#pragma once

#include "jucecorvelllib/src/graphics/ADrawable.h"

#include <memory>
#include <string>
#include <utility>

namespace Corvell::JuceCorvellLib
{

/** A composite drawable that also shows an image of the image manager, stretched to its
    bounds and cut by its rounded shape.
    @code
    // <graphics><drawable-image title="logo" bg-image="images/logo.png" x="10" w="120" h="40"/></graphics>
    @endcode
    The image name is the drawable's own; it is not inherited.
*/
class DrawableImage : public ADrawable
{
public:
    using ADrawable::ADrawable;

    void Paint(juce::Graphics& g) override;
    void InitFromXML(const XmlNode* node, const XmlNode* fallback, const BasicShared& context,
                     const std::string& prefix, bool readBounds) override;

    void PaintImage(juce::Graphics& g);
    const std::string& GetImageName() const noexcept { return mImageName; }
    /** A file path or an image manager name; empty shows no image. */
    void SetImageName(std::string name)
    {
        if (name == mImageName)
            return;
        mImageName = std::move(name);
        RequestRepaint();
    }

private:
    std::string mImageName;
};

/** One child drawable of a component's "graphics" element ("drawable", "line" or
    "drawable-image", named by its required "title" with the constants put in), laid out in
    `area` and read with read bounds set; other element names throw "Unknown drawable type : "
    + element + " for drawable " + title. The component then becomes its repaint handler. */
std::unique_ptr<IDrawable> CreateChildDrawable(const XmlNode& element, const XmlNode* fallback,
                                               const BasicShared& context, const juce::Rectangle<float>& area,
                                               IDrawable::RepaintHandler* handler);

} // namespace Corvell::JuceCorvellLib
