/*
 * Layers an image into a composite drawable and builds child drawables from XML elements. Reading
 * XML stores only a resolved image name; painting looks that name up in the shared image manager
 * and asks for a load on a miss. Both steps use the process-wide manager, so they belong on the
 * GUI thread.
 */
#include "jucecorvelllib/src/graphics/DrawableImage.h"

#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"

#include "basictools/stlutils/CException.h"

namespace Corvell::JuceCorvellLib
{

// The call order is the stacking order: border, text and foreground are drawn over the image, the
// background under it.
void DrawableImage::Paint(juce::Graphics& g)
{
    PaintBackground(g);
    PaintImage(g);
    PaintBorder(g);
    PaintText(g);
    PaintForeground(g);
}

void DrawableImage::PaintImage(juce::Graphics& g)
{
    if (mImageName.empty())
        return;
    CorvellImageManager* images = CorvellImageManager::GetInstance();
    juce::Image image = images->FindCachedImage(mImageName);
    // SetImageName loads nothing, so the first paint may miss. A file that cannot be loaded leaves
    // no cache entry and is tried again at the next paint.
    if (!image.isValid())
    {
        images->ReloadImage(mImageName);
        image = images->FindCachedImage(mImageName);
        if (!image.isValid())
            return;
    }
    juce::Graphics::ScopedSaveState state(g);
    if (GetRoundedCorners() != 0 && GetRoundedCornersSize() > 0.0f)
        g.reduceClipRegion(GetShape().ToPath());
    const juce::Rectangle<float> bounds = GetBounds();
    // Width and height scale separately: a 200x100 image in 120x40 bounds is scaled by 0.6 and
    // 0.4.
    const juce::AffineTransform placement = juce::RectanglePlacement(juce::RectanglePlacement::stretchToFit)
                                                .getTransformToFit(image.getBounds().toFloat(), bounds);
    // Images are drawn with the current opacity, which earlier painting may have lowered.
    g.setOpacity(1.0f);
    g.drawImageTransformed(image, placement, false);
}

void DrawableImage::InitFromXML(const XmlNode* node, const XmlNode* fallback, const BasicShared& context,
                                const std::string& prefix, bool readBounds)
{
    ADrawable::InitFromXML(node, fallback, context, prefix, readBounds);
    const XmlAttribute* attribute = FindAttributeNode("bg-image", node, fallback);
    if (attribute == nullptr)
        return;
    const std::string reference =
        context.ReplaceConstants(std::string_view(attribute->value(), attribute->value_size()));
    if (reference.empty())
    {
        mImageName.clear();
        return;
    }
    std::string resolved;
    // A reference whose file does not exist keeps the previous name; only an empty reference
    // clears it.
    if (CorvellImageManager::GetInstance()->GetImage(reference, resolved, false, true))
        mImageName = resolved;
}

std::unique_ptr<IDrawable> CreateChildDrawable(const XmlNode& element, const XmlNode* fallback,
                                               const BasicShared& context, const juce::Rectangle<float>& area,
                                               IDrawable::RepaintHandler* handler)
{
    const std::string type(element.name(), element.name_size());
    const std::string title = context.GetRequiredStringAttribute("title", &element, nullptr, "");
    std::unique_ptr<IDrawable> drawable;
    if (type == "drawable")
        drawable = std::make_unique<ADrawable>(title);
    else if (type == "line")
        drawable = std::make_unique<DrawableLine>(title);
    else if (type == "drawable-image")
        drawable = std::make_unique<DrawableImage>(title);
    else
        CORVELL_THROW("Unknown drawable type : " + type + " for drawable " + title);
    // The area is set before the XML is read, because the bounds are read within it.
    drawable->SetArea(area);
    drawable->InitFromXML(&element, fallback, context, {}, true);
    drawable->SetRepaintHandler(handler);
    return drawable;
}

} // namespace Corvell::JuceCorvellLib
