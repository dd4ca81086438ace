#pragma once

#include "jucecorvelllib/src/graphics/ADrawable.h"
#include "jucecorvelllib/src/graphics/ShadowEffect.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** What an effect needs of the component it decorates: the component (for its bounds and its
    listeners), its GUI scale and its composite drawable's shapes. The editor's component base,
    DeclarativeUI::SmartComponent, is the host; tests may use a plain one.

    Painting hooks the toolkit lacks are built without changing the toolkit. A component paints
    its stage-1 effects after itself and its stage-2 effects over its children; the stage-0
    effects (drop shadows, which reach outside the bounds where the toolkit clips a child) are
    painted by a SmartComponent parent after its own painting, under its children, and by the
    component itself when the parent is a plain component. Repaints of effect changes cover the
    bounds united with the effects' bounds. A clip of the children to the outline is a
    juce::CachedComponentImage of the component's own; the frozen state paints the snapshot.
*/
class ComponentFXHost
{
public:
    virtual ~ComponentFXHost() = default;
    virtual juce::Component& GetFXComponent() = 0;
    virtual float GetFXScaleFactor() const = 0;
    virtual const ADrawable& GetFXDrawable() const = 0;
};

/** One effect of a component, drawn at one of three stages of its painting:
    0 before the component, 1 after it and before its children, 2 over the children. */
class IComponentFX : public juce::ComponentListener
{
public:
    explicit IComponentFX(ComponentFXHost& host);
    ~IComponentFX() override;

    void componentMovedOrResized(juce::Component& component, bool wasMoved, bool wasResized) override;

    /** The area, in the parent's coordinates, that the effect paints into. */
    virtual juce::Rectangle<int> GetEffectBounds() const = 0;
    virtual void PaintEffect(juce::Graphics& g, const juce::Rectangle<int>& area) = 0;
    /** Draws the effect, through the cached image when `useCache` is set; `area` is in the
        component's coordinates and covers everything it and its effects paint. */
    void RenderToCachedImage(juce::Graphics& g, const juce::Rectangle<int>& area);

    void SetEnabled(bool enabled);
    bool IsEnabled() const noexcept { return mEnabled; }
    void SetUseCache(bool useCache);
    bool HasCachedImage() const noexcept { return mCachedImage.isValid(); }

    int mPaintStage = 0;

protected:
    ComponentFXHost& mHost;

private:
    bool mEnabled = true;
    bool mUseCache = true;
    juce::Image mCachedImage;
    /** The area the cached image was rendered for: another effect turned on or off changes it. */
    juce::Rectangle<int> mCachedArea;
};

class ComponentDropShadow : public IComponentFX
{
public:
    using IComponentFX::IComponentFX;
    static std::unique_ptr<IComponentFX> Create(ComponentFXHost& host, const std::string& prefix,
                                                const XmlNode* node, const XmlNode* fallback,
                                                const BasicShared& shared);
    juce::Rectangle<int> GetEffectBounds() const override;
    void PaintEffect(juce::Graphics& g, const juce::Rectangle<int>& area) override;

    ShadowEffect mShadow;
    bool mAllowApproximation = true;
};

class ComponentInnerShadow : public IComponentFX
{
public:
    using IComponentFX::IComponentFX;
    static std::unique_ptr<IComponentFX> Create(ComponentFXHost& host, const std::string& prefix,
                                                const XmlNode* node, const XmlNode* fallback,
                                                const BasicShared& shared);
    juce::Rectangle<int> GetEffectBounds() const override;
    void PaintEffect(juce::Graphics& g, const juce::Rectangle<int>& area) override;

    ShadowEffect mShadow;
    bool mAllowApproximation = true;
};

/** An inner shadow of the background shape, and the same shadow cast outwards from the inner
    edge of the border onto the border. */
class ComponentDualInnerShadow : public IComponentFX
{
public:
    using IComponentFX::IComponentFX;
    static std::unique_ptr<IComponentFX> Create(ComponentFXHost& host, const std::string& prefix,
                                                const XmlNode* node, const XmlNode* fallback,
                                                const BasicShared& shared);
    juce::Rectangle<int> GetEffectBounds() const override;
    void PaintEffect(juce::Graphics& g, const juce::Rectangle<int>& area) override;

    ShadowEffect mBorderShadow;
    ShadowEffect mInnerShadow;
    bool mAllowApproximation = true;
};

using ComponentFXList = std::vector<std::unique_ptr<IComponentFX>>;

/** The effects "fx1", "fx2", ... of a component node ("drop-shadow", "inner-shadow" or
    "dual-inner-shadow"), up to the first absent number; null without "fx1". */
struct ComponentFXStack
{
    static std::unique_ptr<ComponentFXList> Create(ComponentFXHost& host, const XmlNode* node,
                                                   const XmlNode* fallback, const BasicShared& shared);
};

} // namespace Corvell::JuceCorvellLib
