#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ChildResizeMode.h"
#include "jucecorvelllib/src/DeclarativeUI/FlexItemAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/IAccessibilityLayer.h"
#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewRenderState.h"
#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"
#include "jucecorvelllib/src/graphics/ADrawable.h"
#include "jucecorvelllib/src/graphics/BaseLookAndFeel.h"
#include "jucecorvelllib/src/graphics/ComponentFX.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

class SmartComponent;
class SShared;
class IRegisterSignalSlotListener;

/** The base of every editor component built from the GUI XML.

    One object is a toolkit component, its own (normal-state) drawable, the repaint handler of
    its drawables, the host of its effects and a registry of named slots and signals. Signals
    and slots exist only once somebody asks for them by name:
    @code
    RegistryEntry entry;
    if (panel.GetSignal("MouseHover", entry)) // created now, emitted from then on
        ...
    @endcode
    Painting order: stage-0 effects, PaintBeforeComponent, PaintComponent (background, image,
    noise, border, debug outline, text, extra drawables, foreground fill), stage-1 effects,
    the children, PaintOverlay, stage-2 effects. Message thread only.
*/
class SmartComponent : public juce::Component,
                       public ADrawable,
                       public IDrawable::RepaintHandler,
                       public Slots,
                       public Signals,
                       public ComponentFXHost
{
public:
    /** A child this component owns and re-places when it is resized. */
    struct OwnedChildEntry
    {
        std::string mName;
        std::unique_ptr<SmartComponent> mChild;
        double mRelX = 0, mRelY = 0, mRelW = 0, mRelH = 0;
        double mUnscaledX = 0, mUnscaledY = 0, mUnscaledW = 0, mUnscaledH = 0;
    };

    /** An image role ("bg-image", "bg-image-hover", "disable-bg-image", "bg-noise-texture",
        "image", widgets' own) and the path the image manager resolved, or "NO_IMAGE". */
    struct NamedImage
    {
        std::string mRole;
        std::string mPath;
    };

    static constexpr const char* kNoImage = "NO_IMAGE";
    static constexpr std::int32_t kPositionNotSet = std::numeric_limits<std::int32_t>::max();
    static constexpr std::uint32_t kDebugOutline = 1;

    explicit SmartComponent(const std::string& name = {});
    ~SmartComponent() override;

    // --- juce::Component ---
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    /** Listeners may refuse the change; the visibility signals are emitted all the same. */
    void setVisible(bool visible) override;
    /** True while this component or a SmartComponent ancestor paints from a snapshot. */
    virtual bool IsFrozen() const;
    /** The bounds united with the effects' extents, in the parent's coordinates. */
    virtual juce::Rectangle<int> GetPaintBounds() const;
    /** With "clip-children": the current drawable's outline (inner with "clip-inside-borders"). */
    virtual std::optional<juce::Path> GetChildrenClipPath() const;
    void enablementChanged() override;
    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    /** True when this component's own painting covers its whole bounds with one opaque colour
        before anything else: this class's own painting (not a widget's) of a plain colour
        rectangle over the bounds, whole (no excluded region, snapshot, animation frame, clip
        hook, transform or transparency) and in software. A parent leaves what such children
        cover out of its own painting, which they paint over anyway. */
    bool CoversBoundsOpaquely() const;
    /** Off, every component paints its whole area again, under its opaque children too (for
        comparing the drawn pictures). On by default; message thread. */
    static void SetSkipsPaintingUnderOpaqueChildren(bool skips) noexcept;
    /** Captures a pending snapshot, else passes the call to the visible children. */
    virtual void UpdateSnapshot();
    bool keyPressed(const juce::KeyPress& key) override;
    void focusGained(FocusChangeType cause) override;
    void focusLost(FocusChangeType cause) override;
    void resized() override;
    void moved() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    // --- ADrawable ---
    const AttributesTable& GetAttributesTable() const override;
    void OnAttributeFieldChanged() override { repaint(); }
    /** Stores the render state in every drawable of the component (also the scale holder). */
    virtual void SetRenderState(IViewRenderState* state);
    IViewRenderState* GetRenderState() const noexcept { return mRenderState; }
    /** Outline queries follow the hover and disabled appearance. */
    Shape GetShape() const override;
    Shape GetInnerShape() const override;
    /** Sets the own text; a changed text emits "TextChanged"/"TextChangedVoid" and refits. */
    virtual void SetText(const std::string& text);

    // --- IDrawable::RepaintHandler ---
    /** Repaints the drawable's bounds when it is shown (the current drawable, one of its parts or
        an extra drawable); other drawables are ignored. */
    void RepaintDrawable(IDrawable& drawable) override;

    // --- registries ---
    bool CreateSlot(const std::string& name) override;
    bool CreateSignal(const std::string& name) override;
    /** "SetAttributeInt"/"...Double"/"...Str"/"...Color", and "Set" + attribute in CamelCase. */
    bool CreateAttributeSlot(const std::string& name);

    // --- ComponentFXHost ---
    juce::Component& GetFXComponent() override { return *this; }
    float GetFXScaleFactor() const override { return GetScaleFactor(); }
    const ADrawable& GetFXDrawable() const override { return GetCurrentDrawable(); }

    // --- own virtual operations ---
    /** Renders the OpenGL parts of this subtree (see RenderOpenGLViewTree). */
    void RenderOpenGLTree(juce::Point<int> offset);
    virtual void UpdateAfterChildrenLoading() {}
    virtual void InitAfterAllGUILoaded(SShared& /*shared*/) {}
    virtual void InitAsynchronouslyAtTheEnd() {}
    virtual void PaintComponent(juce::Graphics& g);
    /** Widgets call it at the end of their painting; the base painting does not. */
    virtual void PaintDisabledOverlay(juce::Graphics& g);
    virtual void PaintOverlay(juce::Graphics& g);
    virtual void PaintBeforeComponent(juce::Graphics& /*g*/) {}
    virtual void RenderOpenGL() {}
    virtual void OnOpenGLContextCreated();
    virtual void OnOpenGLContextClosing();
    virtual bool UsesOpenGL() const { return mUsesOpenGL; }
    /** Attaches to the render state of the nearest SmartComponent ancestor. */
    virtual void AttachRenderState();
    virtual void RegisterOpenGLUse();
    /** Sets the area (0, 0, width, height) on the own, hover, disabled and extra drawables. */
    virtual void UpdateDrawableArea();
    virtual void UpdateChildrenBounds();
    virtual void RefreshLayout();
    virtual void SetSizeKeepPosition(int width, int height);
    virtual void SetHeight(int height);
    virtual void SetWidth(int width);
    virtual int GetMaxHeight() const;
    /** The GUI scale of the render state; 1 without one. */
    virtual float GetScaleFactor() const;
    virtual juce::Rectangle<int> GetScaledBounds() const;
    virtual void UpdateOnColorChanged() {}
    virtual void OpenComponent() { setVisible(true); }
    virtual void CloseComponent() { setVisible(false); }
    /** Below 1 closes, else opens. */
    virtual void OpenOrClose(int value);
    /** Below 1 opens, else closes. */
    virtual void CloseOrOpen(int value);
    /** Disabled drawable when disabled, hover drawable when hovered, else the own drawable. */
    virtual const ADrawable& GetCurrentDrawable() const;
    ADrawable& GetCurrentDrawable();
    virtual std::string GetCurrentBackgroundImageName() const;
    /** Stores the "url" address opened by presses; sets the pointing-hand cursor. */
    virtual void SetUrl(const std::string& address);
    /** What opens a "url" address on a user's press (the system browser by default); null
        restores the default. Tests put a recorder here, so no browser starts. */
    using LinkOpener = std::function<void(const std::string& address)>;
    static void SetLinkOpener(LinkOpener opener);
    virtual bool GetShouldSaveBounds() const { return mSaveBounds; }
    virtual void SetShouldSaveBounds(bool save) { mSaveBounds = save; }
    virtual void PropagateShownState(bool shown);
    /** `alpha` in 0..1. */
    virtual void SetAlpha(float alpha, bool alsoChildren);
    virtual void SetReturnKeySimulatesClick(bool simulates) { mReturnSimulatesClick = simulates; }
    /** The mouse is over the component (children not included) or hover is simulated. */
    virtual bool IsHovered() const;
    virtual void AddOwnedChild(std::unique_ptr<SmartComponent> child);
    /** Forgets the child without deleting it. */
    virtual void RemoveChild(SmartComponent* child);
    /** Hands the first child of that name to the caller. */
    virtual std::unique_ptr<SmartComponent> ReleaseChild(const std::string& name);
    virtual void DeleteChild(SmartComponent* child);
    virtual void DeleteAllChildren();
    virtual bool NeedsOpenGL() const;
    /** The attribute reader's hook for the background image; the base calls the base
        FitSizeToImage, whatever a widget made of that. */
    virtual void OnBackgroundImage(const std::string& value);
    /** Takes the size of the named image where the width or height is not positive, keeping
        the position; nothing when the name holds no image. */
    virtual void FitSizeToImage(const std::string& name);
    virtual std::pair<std::int32_t, std::int32_t> GetPopupPosition() const { return mPopupPosition; }
    virtual void SetAccessibilityTexts(const std::string& title, const std::string& description,
                                       const std::string& help, bool notify);
    /** The widget's own attributes, at the end of the common attribute reading. */
    virtual void ReadWidgetAttributes(const XmlNode* /*node*/, const XmlNode* /*style*/, SShared& /*shared*/) {}
    /** Reads the common attributes of `node` into `component` (see CommonComponentAttributes.h). */
    static void GetSmartComponentAttribute(const XmlNode* node, SmartComponent& component, SShared& shared);

    // --- listeners ---
    void AddListener(ISmartComponentListener* listener);
    void RemoveListener(ISmartComponentListener* listener);
    const std::set<ISmartComponentListener*>& GetListeners() const noexcept { return mListeners; }
    void LogMouseEvent(const std::string& eventName, const juce::MouseEvent& event) const;

    // --- owned children ---
    SmartComponent* FindChildComponent(const std::string& name, bool recursive) const;
    std::size_t GetOwnedChildCount() const noexcept { return mOwnedChildren.size(); }
    /** Null for an index out of range (a negative one included). */
    SmartComponent* GetOwnedChild(int index) const noexcept;
    const OwnedChildEntry* FindOwnedChildEntry(const SmartComponent* child) const noexcept;
    void RecordChildBounds(SmartComponent* child, int x, int y, int width, int height);
    /** Records one new length of `child` (its height when `vertical`), leaving the other
        dimension and the position as they were recorded. */
    void RecordChildLength(SmartComponent* child, bool vertical, int length);
    void RecordBoundsInParent();
    const std::string& GetLastAddedChildName() const noexcept { return mLastAddedChildName; }
    ChildResizeMode GetChildResizeMode() const noexcept { return mChildResizeMode; }
    void SetChildResizeMode(ChildResizeMode mode) noexcept { mChildResizeMode = mode; }

    // --- named images ---
    bool SetNamedImageFromPath(const std::string& role, const std::string& path, bool required);
    bool LoadNamedImage(const std::string& role, const std::string& path);
    /** Stores `path` under `name`, replacing an earlier one: "NO_IMAGE" as it is, any other
        path as the image manager resolves it. With `check`, a path whose image is not found
        stores nothing and answers false; without, it is stored all the same. An empty path
        stores nothing and answers false. */
    bool SetBackgroundImage(const std::string& name, const std::string& path, bool check);
    void SetNamedImage(const std::string& role, const std::string& path);
    void RemoveNamedImage(const std::string& role);
    /** Empty when the role is missing or "NO_IMAGE". */
    juce::Image GetNamedImage(const std::string& role) const;
    /** The stored path of the role, or empty. */
    std::string GetNamedImagePath(const std::string& role) const;
    bool HasNamedImage(const std::string& role) const;
    bool SetBackgroundAndHoverImages(const std::string& path);
    std::string GetBackgroundImagePath() const { return GetNamedImagePath("bg-image"); }
    const std::vector<NamedImage>& GetNamedImages() const noexcept { return mNamedImages; }

    // --- text, geometry ---
    void FitHeightToText(int extra);
    void FitWidthToText();
    void SetRotation(float degrees);
    float GetRotation() const noexcept { return mRotation; }
    std::string DescribeGeometry(int x, int y) const;
    void TriggerOpenGLRepaint();
    juce::Image CreateSnapshotImage();

    // --- state drawables, effects, extra drawables ---
    ADrawable& GetHoverDrawable() noexcept { return mHoverDrawable; }
    ADrawable& GetDisabledDrawable() noexcept { return mDisabledDrawable; }
    const ADrawable& GetHoverDrawable() const noexcept { return mHoverDrawable; }
    const ADrawable& GetDisabledDrawable() const noexcept { return mDisabledDrawable; }
    /** Takes the effects; their host must be this component. */
    void SetEffects(std::unique_ptr<ComponentFXList> effects);
    ComponentFXList* GetEffects() const noexcept { return mEffects.get(); }
    /** Repaints GetPaintBounds through the parent, so effects outside the bounds follow. */
    void RepaintWithEffects();
    /** RepaintWithEffects for a component that has effects; others need no more than the
        toolkit's own repaint. */
    void RepaintEffectArea();
    /** Repaints (x, y, w, h) of this component, in its own (scaled) pixels, after `child` (may
        be none) moved or resized there: a buffered image drops that area and the OpenGL pass
        is asked for a frame. */
    void RepaintArea(SmartComponent* child, int x, int y, int w, int h);
    /** Has the nearest SmartComponent ancestor repaint this component's bounds; without one
        the component repaints itself. */
    void RepaintInParent();
    /** Draws the enabled effects of `stage` for `area` (component coordinates). A component
        whose toolkit parent is a SmartComponent has its stage-0 effects drawn by that parent,
        after the parent's own painting, so they may reach outside its bounds. */
    void PaintEffectsOfStage(juce::Graphics& g, int stage, const juce::Rectangle<int>& area);
    /** "clip-children" and "clip-inside-borders": the children's painting is clipped to the
        outline (the toolkit clips through a painting hook installed on the component, which
        clips the component's own painting to the same outline). */
    void SetClipChildren(bool clip, bool insideBorders);
    void AddExtraDrawable(std::unique_ptr<IDrawable> drawable);
    const std::vector<std::unique_ptr<IDrawable>>& GetExtraDrawables() const noexcept { return mExtraDrawables; }
    /** Hands the extra drawables over to the caller; the component no longer draws them. */
    std::vector<std::unique_ptr<IDrawable>> TakeExtraDrawables();
    void SetOwnLookAndFeel(std::unique_ptr<BaseLookAndFeel> lookAndFeel);
    BaseLookAndFeel* GetOwnLookAndFeel() const noexcept { return mOwnLookAndFeel.get(); }
    /** A new drawable of the same concrete class (DrawableImage, ADrawable, DrawableLine);
        null for null; any other class throws CException. */
    static std::unique_ptr<IDrawable> CopyDrawable(const IDrawable* drawable);

    /** The toolkit's repaint-on-mouse-activity setting, which it does not report back. */
    void SetRepaintsOnMouseActivity(bool repaints);
    bool IsRepaintingOnMouseActivity() const noexcept { return mRepaintsOnMouseActivity; }

    /** The enabled flag and that of every ancestor. */
    bool IsEffectivelyEnabled() const;

    // --- hooks and links set by the builder and the bindings ---
    void SetBindingHook(IRegisterSignalSlotListener* hook) noexcept { mBindingHook = hook; }
    IRegisterSignalSlotListener* GetBindingHook() const noexcept { return mBindingHook; }
    void SetAccessibilityLayer(IAccessibilityLayer* layer) noexcept { mAccessibilityLayer = layer; }
    IAccessibilityLayer* GetAccessibilityLayer() const noexcept { return mAccessibilityLayer; }
    void SetDebugFlags(std::uint32_t flags) noexcept { mDebugFlags = flags; }
    std::uint32_t GetDebugFlags() const noexcept { return mDebugFlags; }
    /** Set while the builder's global listener (the widget inspector) watches the component:
        Alt-clicks then belong to the inspector. */
    void SetAttachedToGlobalListener(bool attached) noexcept { mAttachedToGlobalListener = attached; }
    bool IsAttachedToGlobalListener() const noexcept { return mAttachedToGlobalListener; }

    /** The attribute name of a slot name's CamelCase rest: BgImageMarginX -> bg-image-margin-x. */
    static std::string AttributeNameFromSlotName(const std::string& text);

    /** The accessibility handler: role unspecified, one press action sending Return. */
    class SmartComponentAH : public juce::AccessibilityHandler
    {
    public:
        explicit SmartComponentAH(SmartComponent& component);
        /** The same handler announcing a widget's own role. */
        SmartComponentAH(SmartComponent& component, juce::AccessibilityRole role);
        virtual void Press();

    private:
        SmartComponent& mComponent;
    };

    // Plain settings the attribute table, the builder and widgets read and write.
    bool mHighlighted = false;
    FlexItemAttributes mFlexItem;
    float mExcludedX = 0, mExcludedY = 0, mExcludedW = 0, mExcludedH = 0;
    std::int32_t mDeclaredX = 0, mDeclaredY = 0, mDeclaredW = 0, mDeclaredH = 0;
    bool mFrozen = false;
    bool mSnapshotPending = false;
    bool mAncestorFrozen = false;
    juce::Image mSnapshotImage;
    juce::Image mAnimationFrame;
    juce::Colour mDisabledColour { 0xD4555555 };
    juce::Colour mOpenGLOverlayColour { 0x00FFFFFF };
    std::string mUrl;
    bool mNoise = false;
    float mNoiseAlpha = 1.0f;
    bool mCheckBounds = true;
    bool mUsesOpenGL = false;
    bool mSimulatedHover = false;
    bool mRequestedVisibility = true;
    bool mSkipAlphaHitTest = false;
    float mAlphaHitThreshold = 64.0f / 255.0f;
    bool mBgImageCorners = false;
    float mBgImageMarginX = 0, mBgImageMarginY = 0;
    bool mClipChildren = false;
    bool mClipInsideBorders = false;
    bool mFitHeightToText = false;
    bool mFitWidthToText = false;
    bool mDebugSelected = false;
    bool mAttachedToGlobalListener = false;
    std::pair<std::int32_t, std::int32_t> mPopupPosition { kPositionNotSet, kPositionNotSet };
    std::int32_t mTooltipOffsetX = 0, mTooltipOffsetXLeft = 0, mTooltipOffsetY = 0;
    bool mTooltipOnLeft = false;
    std::int32_t mTooltipDelayMs = 350;
    juce::Component* mTooltipContainer = nullptr;
    bool mTooltipOnlyParamName = false;
    std::string mTooltip;
    bool mClickOnMouseDown = false;

protected:
    /** For derived classes' CreateSignal: when `name` is `expected`, registers the signal of
        `storage` (created when there is none yet) and answers true. */
    template <typename Sig>
    bool CreateOwnSignal(const std::string& name, const char* expected,
                         std::unique_ptr<boost::signals2::signal<Sig>>& storage)
    {
        if (name != expected)
            return false;
        RegisterOwnedSignal<Sig>(name, storage);
        return true;
    }

    /** Emit the base signal `name` when somebody asked for it; no effect otherwise. */
    void EmitSignal(const std::string& name) const;
    void EmitSignal(const std::string& name, int value) const;
    void EmitSignal(const std::string& name, const std::string& value) const;
    /** The nearest SmartComponent among the toolkit parents, or null. */
    SmartComponent* FindSmartParent() const;
    /** The component's own mouse-down handling; `userPress` is false for presses simulated by
        a slot, which never open the "url" address. */
    void HandleMouseDown(const juce::MouseEvent& event, bool userPress);
    void HandleMouseUp(const juce::MouseEvent& event);

private:
    struct SignalSet;

    bool IsDisabledForEvents() const;
    void SaveAndExcludeRegion(juce::Graphics& g, bool& saved) const;
    void WriteAttribute(const std::string& slotName, const std::string& attribute, const AttributeValue& value);
    template <typename Sig>
    void RegisterOwnSlot(const std::string& name, std::function<Sig> body);
    SmartComponent* FindChildComponentNoLog(const std::string& name, bool recursive) const;
    bool IsShownDrawable(const IDrawable& drawable) const;
    SmartComponent* NextFocusable(bool forwards);

    class ClipHook;
    float mRotation = 0;
    bool mRepaintsOnMouseActivity = false;
    bool mSaveBounds = true;
    bool mReturnSimulatesClick = true;
    ChildResizeMode mChildResizeMode = ChildResizeMode::Proportional;
    std::string mLastAddedChildName;
    std::uint32_t mDebugFlags = 0;
    IAccessibilityLayer* mAccessibilityLayer = nullptr;
    IRegisterSignalSlotListener* mBindingHook = nullptr;
    IViewRenderState* mRenderState = nullptr;

    ADrawable mHoverDrawable;
    ADrawable mDisabledDrawable;
    std::vector<NamedImage> mNamedImages;
    std::unique_ptr<ComponentFXList> mEffects;
    /** The parent area the effects were last repainted over: a change repaints it too, or a
        shadow switched off, shrunk, moved or hidden stays on screen. */
    juce::Rectangle<int> mEffectArea;
    std::unique_ptr<BaseLookAndFeel> mOwnLookAndFeel;
    std::vector<std::unique_ptr<IDrawable>> mExtraDrawables;
    std::vector<OwnedChildEntry> mOwnedChildren;
    std::set<ISmartComponentListener*> mListeners;
    // Last: destroyed first, so no signal outlives what its slots read.
    std::unique_ptr<SignalSet> mSignals;
};

/** The colour a slot received as text; a malformed text is logged (naming the slot and the
    component) and gives nothing. */
std::optional<juce::Colour> ColourFromSlotText(const std::string& text, const std::string& slot,
                                              const std::string& component);

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
