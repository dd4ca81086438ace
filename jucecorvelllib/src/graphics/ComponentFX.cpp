/*
 * Draws drop and inner shadows for a component, configured by numbered XML attributes.
 * ComponentFXStack::Create reads "fx1", "fx2" and so on and has the matching class build each
 * effect from attributes under that prefix. When painting, RenderToCachedImage either calls the
 * effect's PaintEffect directly or keeps its output in an image that is reused while the area
 * stays the same. The effects take shape, scale and bounds from the host at the time of use, and
 * they listen to its component to drop outdated images.
 */
#include "jucecorvelllib/src/graphics/ComponentFX.h"

#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/BlurRadius.h"

#include "basictools/stlutils/CException.h"

#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{

// A shape as a shadow draws it: the fast forms for rectangles and ellipses when allowed.
void DrawShadowOfShape(const ShadowEffect& shadow, juce::Graphics& g, const Shape& shape, float scale,
                       bool allowApproximation)
{
    if (allowApproximation && shape.type == Shape::Rectangle)
        shadow.DrawForRectangle(g, shape.rectangle, scale);
    else if (allowApproximation && shape.type == Shape::Ellipse)
        shadow.DrawForEllipse(g, shape.rectangle, scale);
    else
        shadow.Draw(g, shape.ToPath(), scale);
}

// Gives the attribute readers a known starting point: black, with the inner flag already set for
// the kind being read.
ShadowEffect FreshShadow(bool inner)
{
    ShadowEffect shadow;
    shadow.colour = juce::Colours::black;
    shadow.inner = inner;
    return shadow;
}

/** The enabled inner shadow read under `prefix`, with the effect's paint stage and
    approximation flag from the "inner-shadow-..." attributes of the same prefix. */
ShadowEffect ReadInnerShadowFX(IComponentFX& effect, bool& allowApproximation, const std::string& prefix,
                               const XmlNode* node, const XmlNode* fallback, const BasicShared& shared)
{
    ShadowEffect shadow = FreshShadow(true);
    ShadowEffect::ReadInnerShadow(shadow, node, fallback, shared, prefix);
    // Set after reading, so that the presence of the effect and its kind decide these two flags
    // whatever the reader left in them.
    shadow.enabled = true;
    shadow.inner = true;
    const auto& constants = shared.mNumericConstants;
    // With the prefix "fx1-" the attribute is "fx1-inner-shadow-over-children". It selects stage
    // 2, otherwise the stage is 1; drop shadows use stage 0.
    effect.mPaintStage =
        GetBoolAttributeOrDefault(prefix + "inner-shadow-over-children", node, fallback, false, constants) ? 2 : 1;
    allowApproximation =
        GetBoolAttributeOrDefault(prefix + "inner-shadow-allow-approximation", node, fallback, true, constants);
    return shadow;
}

} // namespace

IComponentFX::IComponentFX(ComponentFXHost& host) : mHost(host)
{
    mHost.GetFXComponent().addComponentListener(this);
}

// Unregisters from the same component, so the host and its component must outlive the effect.
IComponentFX::~IComponentFX()
{
    mHost.GetFXComponent().removeComponentListener(this);
}

// A pure move drops the image too, although its size still fits.
void IComponentFX::componentMovedOrResized(juce::Component&, bool wasMoved, bool wasResized)
{
    if (wasMoved || wasResized)
        mCachedImage = {};
}

void IComponentFX::SetEnabled(bool enabled)
{
    // Only the change from off to on drops the image, so that an effect switched on again is
    // painted anew; enabling one that is already on keeps its image.
    if (enabled && !mEnabled)
        mCachedImage = {};
    mEnabled = enabled;
}

// Drops the image even when the setting stays the same, so this call can also be used to force a
// repaint of the effect.
void IComponentFX::SetUseCache(bool useCache)
{
    mUseCache = useCache;
    mCachedImage = {};
}

// Paints the effect over the area, which is in the coordinates of g. In cached mode PaintEffect
// runs only when there is no image for this exact area. The image is matched by area alone, so a
// change of shadow, shape or scale that leaves the area as it was does not renew it by itself.
void IComponentFX::RenderToCachedImage(juce::Graphics& g, const juce::Rectangle<int>& area)
{
    if (!mEnabled)
        return;
    if (!mUseCache)
    {
        PaintEffect(g, area);
        return;
    }
    if (mCachedImage.isValid() && area != mCachedArea)
        mCachedImage = {};
    // An empty area makes no image, and then nothing is drawn below.
    if (!mCachedImage.isValid() && !area.isEmpty())
    {
        mCachedArea = area;
        mCachedImage = juce::Image(juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
        juce::Graphics image(mCachedImage);
        // Shifts the drawing so that the effect can use the same coordinates as in the direct
        // path: for an area at (30, 20), the point (30, 20) lands on pixel (0, 0). Drawing the
        // image at the area's position undoes the shift.
        image.setOrigin(-area.getPosition());
        PaintEffect(image, area);
    }
    if (mCachedImage.isValid())
        g.drawImageAt(mCachedImage, area.getX(), area.getY());
}

std::unique_ptr<IComponentFX> ComponentDropShadow::Create(ComponentFXHost& host, const std::string& prefix,
                                                          const XmlNode* node, const XmlNode* fallback,
                                                          const BasicShared& shared)
{
    auto effect = std::make_unique<ComponentDropShadow>(host);
    effect->mShadow = FreshShadow(false);
    // The shadow is read first; the flags set after it override whatever the reader did to them.
    ShadowEffect::ReadDropShadow(effect->mShadow, node, fallback, shared, prefix);
    effect->mShadow.enabled = true;
    effect->mShadow.inner = false;
    effect->mPaintStage = 0;
    effect->mAllowApproximation = GetBoolAttributeOrDefault(prefix + "drop-shadow-allow-approximation", node,
                                                            fallback, true, shared.mNumericConstants);
    return effect;
}

// The component's bounds moved by the scaled offset and grown by the scaled radius on each side.
// With scale 2, radius 5 and offset (1, 3), bounds at (100, 50) sized 40 x 20 give a margin of 10
// and the area (92, 46) sized 60 x 40.
juce::Rectangle<int> ComponentDropShadow::GetEffectBounds() const
{
    const float s = mHost.GetFXScaleFactor();
    const juce::Rectangle<int> b = mHost.GetFXComponent().getBounds();
    // Held like the drawn radius and offset, so the painted area stays inside int.
    const int d = BlurRadius(std::round(static_cast<double>(s) * mShadow.radius));
    return {b.getX() + Utils::LayoutPixels(static_cast<double>(s) * mShadow.offset.x) - d,
            b.getY() + Utils::LayoutPixels(static_cast<double>(s) * mShadow.offset.y) - d,
            std::max(0, b.getWidth() + 2 * d), std::max(0, b.getHeight() + 2 * d)};
}

// The area is not needed here: position and size come from the host's shape, and the caller has
// already set the origin.
void ComponentDropShadow::PaintEffect(juce::Graphics& g, const juce::Rectangle<int>&)
{
    DrawShadowOfShape(mShadow, g, mHost.GetFXDrawable().GetShape(), mHost.GetFXScaleFactor(), mAllowApproximation);
}

std::unique_ptr<IComponentFX> ComponentInnerShadow::Create(ComponentFXHost& host, const std::string& prefix,
                                                           const XmlNode* node, const XmlNode* fallback,
                                                           const BasicShared& shared)
{
    auto effect = std::make_unique<ComponentInnerShadow>(host);
    effect->mShadow = ReadInnerShadowFX(*effect, effect->mAllowApproximation, prefix, node, fallback, shared);
    return effect;
}

juce::Rectangle<int> ComponentInnerShadow::GetEffectBounds() const
{
    return mHost.GetFXComponent().getBounds();
}

// Uses the drawable's inner shape, where the drop shadow uses its outer one.
void ComponentInnerShadow::PaintEffect(juce::Graphics& g, const juce::Rectangle<int>&)
{
    DrawShadowOfShape(mShadow, g, mHost.GetFXDrawable().GetInnerShape(), mHost.GetFXScaleFactor(),
                      mAllowApproximation);
}

std::unique_ptr<IComponentFX> ComponentDualInnerShadow::Create(ComponentFXHost& host, const std::string& prefix,
                                                               const XmlNode* node, const XmlNode* fallback,
                                                               const BasicShared& shared)
{
    auto effect = std::make_unique<ComponentDualInnerShadow>(host);
    // The extra "dual-" goes into every attribute name, so effect 2 reads
    // "fx2-dual-inner-shadow-over-children" and the like.
    effect->mInnerShadow =
        ReadInnerShadowFX(*effect, effect->mAllowApproximation, prefix + "dual-", node, fallback, shared);
    // Copied after reading, so both shadows share colour, radius and offset and differ only in the
    // inner flag.
    effect->mBorderShadow = effect->mInnerShadow;
    effect->mBorderShadow.inner = false;
    return effect;
}

juce::Rectangle<int> ComponentDualInnerShadow::GetEffectBounds() const
{
    return mHost.GetFXComponent().getBounds();
}

void ComponentDualInnerShadow::PaintEffect(juce::Graphics& g, const juce::Rectangle<int>&)
{
    const float scale = mHost.GetFXScaleFactor();
    const ADrawable& drawable = mHost.GetFXDrawable();
    // The inner shadow follows the outer shape and the border shadow the inner shape. The second
    // call paints over the first where they overlap.
    DrawShadowOfShape(mInnerShadow, g, drawable.GetShape(), scale, mAllowApproximation);
    DrawShadowOfShape(mBorderShadow, g, drawable.GetInnerShape(), scale, mAllowApproximation);
}

// Returns the effects in the order of their numbers, or null when there is none, so callers must
// test the result. An unknown kind throws, and the effects built up to then are released with the
// list.
std::unique_ptr<ComponentFXList> ComponentFXStack::Create(ComponentFXHost& host, const XmlNode* node,
                                                          const XmlNode* fallback, const BasicShared& shared)
{
    std::unique_ptr<ComponentFXList> list;
    const auto& constants = shared.mNumericConstants;
    for (int number = 1;; ++number)
    {
        const std::string name = "fx" + std::to_string(number);
        const XmlAttribute* attribute = FindAttributeNode(name, node, fallback);
        // Numbering has to be gapless from 1: with "fx1" and "fx3" present, the search ends at the
        // absent "fx2" and the third is never read.
        if (attribute == nullptr)
            break;
        const std::string kind =
            shared.ReplaceConstants(std::string_view(attribute->value(), attribute->value_size()));
        // The test follows the replacement of constants, so a constant that expands to nothing
        // ends the list here, along with any higher numbers.
        if (kind.empty())
            break;
        const std::string prefix = name + "-";
        std::unique_ptr<IComponentFX> effect;
        if (kind == "drop-shadow")
            effect = ComponentDropShadow::Create(host, prefix, node, fallback, shared);
        else if (kind == "inner-shadow")
            effect = ComponentInnerShadow::Create(host, prefix, node, fallback, shared);
        else if (kind == "dual-inner-shadow")
            effect = ComponentDualInnerShadow::Create(host, prefix, node, fallback, shared);
        else
            CORVELL_THROW("[ComponentFXStack] Unknown fx type : " + kind);
        if (effect == nullptr)
            CORVELL_THROW("[ComponentFXStack] Error when creating fx : " + kind);
        // Both settings default to true, so an effect that names only its kind is on and cached.
        effect->SetUseCache(GetBoolAttributeOrDefault(prefix + "use-cache", node, fallback, true, constants));
        effect->SetEnabled(GetBoolAttributeOrDefault(prefix + "on", node, fallback, true, constants));
        // The list is created with the first effect, which is what keeps the result null for a
        // component without any.
        if (list == nullptr)
            list = std::make_unique<ComponentFXList>();
        list->push_back(std::move(effect));
    }
    return list;
}

} // namespace Corvell::JuceCorvellLib
