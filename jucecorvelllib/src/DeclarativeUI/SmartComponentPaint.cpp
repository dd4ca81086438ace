/*
 * Paints a component and works out what must be repainted. paint() takes a pending snapshot, draws
 * the frozen image or the live content, then the stage-0 effects of the children; the toolkit
 * paints the children next and calls paintOverChildren() for the overlay and stage 2. paint()
 * leaves mAncestorFrozen behind for paintOverChildren(), so the two rely on that order. Areas that
 * opaque children cover are left out of the component's own painting, which CoversBoundsOpaquely()
 * permits only for classes whose painting is known.
 */
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/DeclarativeUI/PlainPaintingTypes.h"

#include "jucecorvelllib/src/graphics/CorvellImageManager.h"

#include <algorithm>
#include <cmath>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

// The result is in the parent's coordinates, like getBounds(); painting code subtracts
// getPosition() to get local ones. Disabled effects do not widen it.
juce::Rectangle<int> SmartComponent::GetPaintBounds() const
{
    juce::Rectangle<int> area = getBounds();
    if (mEffects != nullptr)
        for (const auto& effect : *mEffects)
            if (effect != nullptr && effect->IsEnabled())
                area = area.getUnion(effect->GetEffectBounds());
    return area;
}

std::optional<juce::Path> SmartComponent::GetChildrenClipPath() const
{
    // No value means no clipping at all, unlike an empty path, which would clip everything away.
    if (!mClipChildren)
        return std::nullopt;
    return (mClipInsideBorders ? GetInnerShape() : GetShape()).ToPath();
}

void SmartComponent::SaveAndExcludeRegion(juce::Graphics& g, bool& saved) const
{
    saved = false;
    // The negated test also turns away NaN, for which both comparisons are false.
    if (!(mExcludedW > 0.0f && mExcludedH > 0.0f))
        return;
    if (!std::isfinite(mExcludedX) || !std::isfinite(mExcludedY) || !std::isfinite(mExcludedW)
        || !std::isfinite(mExcludedH))
        return;
    // The fractions come from the XML and may lie far outside: only the part over the component
    // is excluded, so no pixel coordinate leaves the int range.
    const float W = static_cast<float>(getWidth());
    const float H = static_cast<float>(getHeight());
    // With a width of 200, mExcludedX 0.25 and mExcludedW 0.5 give left 50 and right 150. With
    // mExcludedX -0.25 they are -50 and 50, and clamping leaves 0 to 50.
    const double left = std::trunc(W * mExcludedX);
    const double top = std::trunc(H * mExcludedY);
    const double right = left + std::trunc(W * mExcludedW);
    const double bottom = top + std::trunc(H * mExcludedH);
    // Finite fractions can still overflow to infinity when multiplied, and opposite infinities add
    // up to NaN, which std::clamp would let through to the int cast.
    if (std::isnan(right) || std::isnan(bottom))
        return;
    const auto inside = [](double value, float size) {
        return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(size)));
    };
    const int x0 = inside(left, W);
    const int y0 = inside(top, H);
    const int x1 = inside(right, W);
    const int y1 = inside(bottom, H);
    g.saveState();
    // The caller must restore g's state exactly when this is set.
    saved = true;
    g.excludeClipRegion({x0, y0, x1 - x0, y1 - y0});
}

// Stage 0 lies under the component, stage 1 over its own content but under its children, and stage
// 2 over the children.
void SmartComponent::PaintEffectsOfStage(juce::Graphics& g, int stage, const juce::Rectangle<int>& area)
{
    if (mEffects == nullptr)
        return;
    for (auto& effect : *mEffects)
        if (effect != nullptr && effect->mPaintStage == stage)
            effect->RenderToCachedImage(g, area);
}

void SmartComponent::RepaintWithEffects()
{
    const juce::Rectangle<int> area = GetPaintBounds();
    // Effects may reach outside the component, so the parent is repainted. The union with the
    // previous area wipes what an effect that moved or shrank has left behind.
    if (auto* parent = getParentComponent())
        parent->repaint(area.getUnion(mEffectArea));
    else
        repaint();
    mEffectArea = area;
}

void SmartComponent::RepaintEffectArea()
{
    if (mEffects != nullptr && !mEffects->empty())
        RepaintWithEffects();
}

void SmartComponent::RepaintArea(SmartComponent* child, int x, int y, int w, int h)
{
    const juce::Rectangle<int> area(x, y, w, h);
    // An empty area ends here, without an OpenGL repaint either.
    if (area.isEmpty())
        return;
    repaint(area);
    // The GL pass draws from its own frames: a moved child would stay where it was.
    if (UsesOpenGL() || (child != nullptr && child->UsesOpenGL()))
        TriggerOpenGLRepaint();
}

void SmartComponent::RepaintInParent()
{
    juce::Component* parent = getParentComponent();
    SmartComponent* ancestor = nullptr;
    for (juce::Component* up = parent; up != nullptr && ancestor == nullptr; up = up->getParentComponent())
        ancestor = dynamic_cast<SmartComponent*>(up);
    if (ancestor == nullptr)
    {
        repaint();
        return;
    }
    // The bounds are relative to the direct parent, which may be a plain component below the
    // ancestor, so they are converted first.
    const juce::Rectangle<int> area = ancestor->getLocalArea(parent, getBounds());
    ancestor->RepaintArea(this, area.getX(), area.getY(), area.getWidth(), area.getHeight());
}

// Uses the toolkit's slot for cached images only to clip: it stores no pixels and paints the
// component with its children afresh each time. A clip set in paint() would not reach the
// children.
class SmartComponent::ClipHook : public juce::CachedComponentImage
{
public:
    explicit ClipHook(SmartComponent& owner) : mOwner(owner) {}

    void paint(juce::Graphics& g) override
    {
        juce::Graphics::ScopedSaveState state(g);
        if (auto path = mOwner.GetChildrenClipPath())
            g.reduceClipRegion(*path);
        // This call does not consult the cached image, so it does not lead back into this hook.
        mOwner.paintEntireComponent(g, false);
    }
    // True lets the toolkit go on with its ordinary repaint; false would stop it here, though
    // nothing is cached.
    bool invalidateAll() override { return true; }
    bool invalidate(const juce::Rectangle<int>&) override { return true; }
    void releaseResources() override {}

private:
    SmartComponent& mOwner;
};

void SmartComponent::SetClipChildren(bool clip, bool insideBorders)
{
    mClipChildren = clip;
    mClipInsideBorders = insideBorders;
    // The toolkit owns the hook and deletes it when replaced or with the component.
    const bool installed = dynamic_cast<ClipHook*>(getCachedComponentImage()) != nullptr;
    // A change of insideBorders alone keeps the hook, which asks for the path at each paint.
    // Switching off leaves a cached image of another kind in place.
    if (clip && !installed)
        setCachedComponentImage(new ClipHook(*this));
    else if (!clip && installed)
        setCachedComponentImage(nullptr);
    repaint();
}

namespace
{

// One switch for all components of the process, not one for each view.
bool gSkipsPaintingUnderOpaqueChildren = true;

/** Excludes from g's clip the parts of `clip` (in `parent`'s coordinates, at `offset` in g's)
    that visible children cover opaquely, looking into plain children as the toolkit does for
    its opaque flag; saves g's state before the first change and sets `saved`. */
void ExcludeAreasCoveredByChildren(const juce::Component& parent, juce::Graphics& g, juce::Rectangle<int> clip,
                                   juce::Point<int> offset, bool& saved)
{
    for (int i = parent.getNumChildComponents(); --i >= 0;)
    {
        const juce::Component* child = parent.getChildComponent(i);
        // The bounds of a transformed child do not tell which area it covers, and a translucent
        // child lets what is under it show.
        if (!child->isVisible() || child->isTransformed() || child->getAlpha() < 1.0f)
            continue;
        const juce::Rectangle<int> covered = clip.getIntersection(child->getBounds());
        if (covered.isEmpty())
            continue;
        const auto* smart = dynamic_cast<const SmartComponent*>(child);
        if (smart != nullptr && smart->CoversBoundsOpaquely())
        {
            // The flag is shared by the whole recursion, so one restoreState() in paint() undoes
            // all exclusions.
            if (!saved)
                g.saveState();
            saved = true;
            g.excludeClipRegion(covered + offset);
        }
        // A child that paints through a hook or a snapshot may not paint its children whole.
        else if (smart != nullptr && !smart->mFrozen && child->getCachedComponentImage() == nullptr)
        {
            // Goes on in the child's coordinates: with the child at (10, 20), a grandchild at (5,
            // 5) is tested there and excluded at (15, 25) in g.
            ExcludeAreasCoveredByChildren(*child, g, covered - child->getPosition(), offset + child->getPosition(),
                                          saved);
        }
    }
}

} // namespace

void SmartComponent::SetSkipsPaintingUnderOpaqueChildren(bool skips) noexcept
{
    gSkipsPaintingUnderOpaqueChildren = skips;
}

namespace
{
std::vector<std::type_index>& PlainPaintingTypes()
{
    // Built on first use, so a registration made during the static initialisation of another
    // source finds it ready.
    static std::vector<std::type_index> types;
    return types;
}
} // namespace

// Registering a type promises that it fills its background as SmartComponent does, since
// CoversBoundsOpaquely() then trusts its drawable. A repeated registration changes nothing.
void RegisterPlainPaintingType(const std::type_info& type)
{
    auto& types = PlainPaintingTypes();
    if (std::find(types.begin(), types.end(), std::type_index(type)) == types.end())
        types.emplace_back(type);
}

bool IsPlainPaintingType(const std::type_info& type)
{
    const auto& types = PlainPaintingTypes();
    return std::find(types.begin(), types.end(), std::type_index(type)) != types.end();
}

// Leans towards false: a wrong false costs some overdrawing, a wrong true leaves a hole that
// nobody paints. Types are compared exactly, so a class derived from a registered one needs its
// own registration.
bool SmartComponent::CoversBoundsOpaquely() const
{
    // Widgets paint their own way; only this class's painting is known here.
    if (typeid(*this) != typeid(SmartComponent) && !IsPlainPaintingType(typeid(*this)))
        return false;
    // In each of these states some pixels within the bounds may stay unpainted, translucent or
    // drawn from another source than the background.
    if (!isVisible() || isTransformed() || getAlpha() < 1.0f || mFrozen || mAnimationFrame.isValid()
        || (mExcludedW > 0.0f && mExcludedH > 0.0f) || getCachedComponentImage() != nullptr || UsesOpenGL())
        return false;
    const ADrawable& drawable = GetCurrentDrawable();
    const FilledDrawable& background = drawable.GetBackground();
    // A gradient counts as not opaque without a look at its colours.
    if (background.GetUseGradient() || !background.GetColour().isOpaque())
        return false;
    const Shape shape = drawable.BuildShape();
    // Only a plain rectangle that equals the bounds will do; rounded corners or an inset would
    // leave pixels uncovered.
    return shape.type == Shape::Rectangle && shape.rectangle == getLocalBounds().toFloat();
}

void SmartComponent::paint(juce::Graphics& g)
{
    // A snapshot asked for (a resize drag freezing its view) is taken as the component is next
    // painted; the capture paints it live, with the request already cleared.
    if (mSnapshotPending)
        UpdateSnapshot();
    const juce::Rectangle<int> area = GetPaintBounds() - getPosition();
    bool saved = false;
    SaveAndExcludeRegion(g, saved);
    auto* parent = FindSmartParent();
    mAncestorFrozen = parent != nullptr && parent->IsFrozen();
    if (mFrozen)
    {
        // Stretched to the present size, which may differ from the size at capture.
        g.drawImage(mSnapshotImage, getLocalBounds().toFloat());
    }
    else if (!mAncestorFrozen)
    {
        // Live again, so the old snapshot's memory can go.
        mSnapshotImage = {};
        // A smart parent has already drawn these effects in the loop at the end of its own
        // paint(); drawing them here too would double them.
        if (dynamic_cast<SmartComponent*>(getParentComponent()) == nullptr)
            PaintEffectsOfStage(g, 0, area);
        // What opaque children cover, they paint over whole: it is left out.
        bool excluded = false;
        if (gSkipsPaintingUnderOpaqueChildren)
            ExcludeAreasCoveredByChildren(*this, g, g.getClipBounds(), {}, excluded);
        // When opaque children cover the whole clip, nothing of the component's own content would
        // show, so it is skipped.
        if (!excluded || !g.isClipEmpty())
        {
            PaintBeforeComponent(g);
            PaintComponent(g);
            PaintEffectsOfStage(g, 1, area);
        }
        // Saved states nest, so this one is undone before the one from SaveAndExcludeRegion().
        if (excluded)
            g.restoreState();
    }
    if (saved)
        g.restoreState();

    // Children's stage-0 effects (drop shadows) may reach outside their bounds, where the
    // toolkit would clip them: the parent draws them under the children.
    if (mFrozen || mAncestorFrozen)
        return;
    for (int i = 0; i < getNumChildComponents(); ++i)
    {
        auto* child = dynamic_cast<SmartComponent*>(getChildComponent(i));
        if (child == nullptr || !child->isVisible() || child->mEffects == nullptr || child->mFrozen)
            continue;
        juce::Graphics::ScopedSaveState state(g);
        // The origin moves to the child because its effects expect an area in the child's own
        // coordinates.
        g.setOrigin(child->getPosition());
        child->PaintEffectsOfStage(g, 0, child->GetPaintBounds() - child->getPosition());
    }
}

void SmartComponent::paintOverChildren(juce::Graphics& g)
{
    if (mFrozen)
        return;
    bool saved = false;
    SaveAndExcludeRegion(g, saved);
    if (!mAncestorFrozen)
        PaintOverlay(g);
    if (saved)
        g.restoreState();
    // Drawn after the restore, so the excluded region does not cut stage-2 effects as it does the
    // component's stage 1.
    if (mEffects != nullptr && !mAncestorFrozen)
        PaintEffectsOfStage(g, 2, GetPaintBounds() - getPosition());
}

void SmartComponent::PaintComponent(juce::Graphics& g)
{
    const int W = getWidth();
    const int H = getHeight();
    // An animation frame replaces everything below, text and border included.
    if (mAnimationFrame.isValid())
    {
        g.drawImage(mAnimationFrame, juce::Rectangle<float>(0.0f, 0.0f, static_cast<float>(W), static_cast<float>(H)));
        return;
    }
    ADrawable& D = GetCurrentDrawable();
    D.PaintBackground(g);

    const float s = GetScaleFactor();
    // The margin is taken off both sides: at scale 1.5 a margin of 4 gives mx 12, so a width of
    // 100 leaves 76 for the image. Margins wider than the component give an empty area, not a
    // negative one.
    const float mx = 2.0f * s * mBgImageMarginX;
    const float my = 2.0f * s * mBgImageMarginY;
    const juce::Rectangle<float> imageArea(mx, my, std::max(static_cast<float>(W) - 2.0f * mx, 0.0f),
                                           std::max(static_cast<float>(H) - 2.0f * my, 0.0f));
    const std::string role = GetCurrentBackgroundImageName();
    const std::string path = GetNamedImagePath(role);
    const bool roundedOutline = D.GetRoundedCornersSize() > 0.0f;
    // The length check keeps size() - 4 from wrapping round. The comparison is case-sensitive, so
    // "a.SVG" takes the bitmap branch.
    if (path.size() > 3 && path.compare(path.size() - 4, 4, ".svg") == 0)
    {
        const juce::Colour colour = D.GetTextPart().GetColour();
        if (const juce::Drawable* svg = CorvellImageManager::GetInstance()->GetDrawable(path))
        {
            // The drawable is handed out as const, so recolouring works on a copy. Only parts in
            // opaque black take the text colour.
            auto copy = svg->createCopy();
            g.setColour(colour);
            copy->replaceColour(juce::Colour(0xFF000000), colour);
            copy->drawWithin(g, imageArea, juce::RectanglePlacement::centred, 1.0f);
        }
    }
    else
    {
        const juce::Image image = GetNamedImage(role);
        if (image.isValid())
        {
            // The image follows the rounded corners only on request; the noise further down does
            // so without asking mBgImageCorners.
            const bool clip = mBgImageCorners && D.GetRoundedCorners() != 0 && roundedOutline;
            if (clip)
            {
                g.saveState();
                g.reduceClipRegion(GetShape().ToPath());
            }
            g.drawImage(image, imageArea);
            if (clip)
                g.restoreState();
        }
    }
    if (mNoise)
    {
        const juce::Image noise = GetNamedImage("bg-noise-texture");
        if (noise.isValid())
        {
            const bool clip = D.GetRoundedCorners() != 0 && roundedOutline;
            if (clip)
            {
                g.saveState();
                g.reduceClipRegion(GetShape().ToPath());
            }
            g.setTiledImageFill(noise, 0, 0, mNoiseAlpha);
            g.fillRect(0, 0, W, H);
            if (clip)
                g.restoreState();
        }
    }
    // The border comes after image and noise so that neither covers its inner edge; text, extra
    // drawables and foreground follow on top.
    D.PaintBorder(g);
    if ((mDebugFlags & kDebugOutline) != 0 && getName() != "RootWindow")
    {
        g.drawRect(0, 0, W, H, 1);
        g.drawText(getName(), 0, 0, W, H, juce::Justification::centred);
    }
    D.PaintText(g);
    for (auto& drawable : mExtraDrawables)
        drawable->Paint(g);
    D.PaintForeground(g);
}

void SmartComponent::PaintDisabledOverlay(juce::Graphics& g)
{
    // Fully transparent white stands for no disabled colour and skips the fill.
    if (IsEffectivelyEnabled() || mDisabledColour == juce::Colour(0x00FFFFFF))
        return;
    FillWithColour(g, mDisabledColour);
}

void SmartComponent::PaintOverlay(juce::Graphics& g)
{
    if (!mHighlighted)
        return;
    const juce::Path outline = GetShape().ToPath();
    // The fill is see-through, at 0x33 of 0xFF or 20 percent, so the content stays readable under
    // the highlight.
    g.setColour(juce::Colour(0x33FF0000));
    g.fillPath(outline);
    g.setColour(juce::Colour(0xFFFF0000));
    g.strokePath(outline, juce::PathStrokeType(3.0f));
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
