#pragma once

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

/** How a parent re-places an owned child when the parent is resized. */
enum class ChildResizeMode : std::int32_t
{
    None = 0,
    Proportional = 1,
    ViewScale = 2,
    DesktopScale = 3
};

/** What the flex container reads of each item ("flex", "flex-order", margins, limits). */
struct FlexItemAttributes
{
    std::int32_t mAlignSelf = 0;
    std::int32_t mFlexOrder = 0;
    std::int32_t mFlex = -1;
    std::int32_t mMinWidth = 0;
    std::int32_t mMaxWidth = -1;
    std::int32_t mMinHeight = 0;
    std::int32_t mMaxHeight = -1;
    std::int32_t mMarginLeft = -1;
    std::int32_t mMarginRight = -1;
    std::int32_t mMarginTop = -1;
    std::int32_t mMarginBottom = -1;
    bool mForceScaleResize = true;
};

/** What a component needs of the view render state it is attached to. The render-state code
    implements it; the GUI scale is the holder's (drawables read it the same way). */
class IViewRenderState : public GuiScaleHolder
{
public:
    /** The scale of the display the view is on (1 on an ordinary screen). */
    virtual float GetDisplayScale() const = 0;
    /** `component` draws with OpenGL from now on. */
    virtual void RegisterOpenGLComponent(SmartComponent& component) = 0;
    /** `component` goes away; the render state forgets it. */
    virtual void UnregisterOpenGLComponent(SmartComponent& component) = 0;
    /** Asks for a new OpenGL frame. */
    virtual void TriggerOpenGLRepaint() = 0;
};

/** The keyboard-navigation layer a component belongs to, as Tab and shortcut keys see it.
    The UI actions' layer code implements it. */
class IAccessibilityLayer
{
public:
    virtual ~IAccessibilityLayer() = default;
    /** The member after (or before) the layer's current one, which it becomes; null at the end. */
    virtual SmartComponent* StepMember(bool forwards) = 0;
    /** Makes `member` the layer's current member. */
    virtual void SetCurrentMember(SmartComponent* member) = 0;
    /** The component the key press (in the layer's text form) is a shortcut of, or null. */
    virtual SmartComponent* FindShortcut(const juce::KeyPress& key) = 0;
    /** The first focusable component of the manager's current layer, or null. */
    virtual SmartComponent* GetFirstFocusableOfCurrentLayer() = 0;
};

/** What controllers, UI actions, containers and editors implement to hear about a component.
    Both sides keep their sets consistent: whichever of listener and component goes first,
    the other is left without a reference to it. Message thread only. */
class ISmartComponentListener
{
public:
    explicit ISmartComponentListener(std::string name = {});
    virtual ~ISmartComponentListener();
    ISmartComponentListener(const ISmartComponentListener&) = delete;
    ISmartComponentListener& operator=(const ISmartComponentListener&) = delete;

    virtual void onSmartComponentClicked(SmartComponent*, const juce::MouseEvent&) {}
    virtual void onSmartComponentDoubleClicked(SmartComponent*, const juce::MouseEvent&) {}
    virtual void onSmartComponentMouseEnter(SmartComponent*, const juce::MouseEvent&) {}
    virtual void onSmartComponentMouseExit(SmartComponent*, const juce::MouseEvent&) {}
    virtual void onSmartComponentMouseDown(SmartComponent*, const juce::MouseEvent&) {}
    virtual void onSmartComponentMouseUp(SmartComponent*, const juce::MouseEvent&) {}
    virtual void onSmartComponentMouseDrag(SmartComponent*, const juce::MouseEvent&) {}
    virtual void onSmartComponentMouseMove(SmartComponent*, const juce::MouseEvent&) {}
    virtual void onSmartComponentFocusGained(SmartComponent*) {}
    virtual void onSmartComponentFocusLost(SmartComponent*) {}
    /** Buttons: the on/off state changed. */
    virtual void onSmartComponentStateChanged(SmartComponent*) {}
    /** Text boxes: the text was set or reverted. */
    virtual void onSmartComponentTextChanged(SmartComponent*) {}
    /** Text boxes: editing ended, `validated` on Return or focus loss, not on Escape. */
    virtual void onSmartComponentEditingEnded(SmartComponent*, bool /*validated*/) {}
    /** Return on a component whose Return does not simulate a click. */
    virtual void onSmartComponentReturnKey(SmartComponent*) {}
    virtual bool onSmartComponentEscapeKey(SmartComponent*) { return false; }
    virtual bool onSmartComponentArrowKey(SmartComponent*, bool /*up*/) { return false; }
    virtual void onSmartComponentResized(SmartComponent*) {}
    virtual void onSmartComponentNotified(SmartComponent*) {}
    virtual void onSmartComponentMoved(SmartComponent*) {}
    /** Every listener must allow a visibility change for it to happen. */
    virtual bool onSmartComponentVisibilityChanging(SmartComponent*, bool /*visible*/) { return true; }
    virtual void onSmartComponentShown(SmartComponent*, bool /*shown*/) {}
    virtual void onSmartComponentDeleted(SmartComponent*) {}
    /** The builder calls it once the whole GUI is built. */
    virtual void onAllGUILoaded() {}

    /** Drops `component` from the set; nothing for null or while this listener is destroyed. */
    void ForgetComponent(SmartComponent* component);

    const std::string& GetListenerName() const noexcept { return mListenerName; }
    void SetListenerName(std::string name) { mListenerName = std::move(name); }
    /** The components this listener is registered on. */
    const std::unordered_set<SmartComponent*>& GetListenedComponents() const noexcept { return mComponents; }

private:
    friend class SmartComponent;

    std::string mListenerName;
    bool mBeingDestroyed = false;
    std::unordered_set<SmartComponent*> mComponents;
};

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
    virtual void RenderOpenGLTree(juce::Point<int> offset);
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
    /** Sets the area (0, 0, width, height) on the own drawable and the extra drawables. */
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
    virtual void SetUrl(const std::string& address);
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
    /** Takes the stored image's size where the width or height is not positive. */
    virtual void OnBackgroundImage(const std::string& value);
    virtual std::pair<std::int32_t, std::int32_t> GetPopupPosition() const { return mPopupPosition; }
    virtual void SetAccessibilityTexts(const std::string& title, const std::string& description,
                                       const std::string& help, bool notify);
    /** The widget's own attributes, at the end of the common attribute reading. */
    virtual void ReadWidgetAttributes(const XmlNode* /*node*/, const XmlNode* /*style*/, SShared& /*shared*/) {}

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
    void RecordBoundsInParent();
    const std::string& GetLastAddedChildName() const noexcept { return mLastAddedChildName; }
    ChildResizeMode GetChildResizeMode() const noexcept { return mChildResizeMode; }
    void SetChildResizeMode(ChildResizeMode mode) noexcept { mChildResizeMode = mode; }

    // --- named images ---
    bool SetNamedImageFromPath(const std::string& role, const std::string& path, bool required);
    bool LoadNamedImage(const std::string& role, const std::string& path);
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
    void AddExtraDrawable(std::unique_ptr<IDrawable> drawable);
    const std::vector<std::unique_ptr<IDrawable>>& GetExtraDrawables() const noexcept { return mExtraDrawables; }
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

    /** The attribute name of a slot name's CamelCase rest: BgImageMarginX -> bg-image-margin-x. */
    static std::string AttributeNameFromSlotName(const std::string& text);

    /** The accessibility handler: role unspecified, one press action sending Return. */
    class SmartComponentAH : public juce::AccessibilityHandler
    {
    public:
        explicit SmartComponentAH(SmartComponent& component);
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
    std::pair<std::int32_t, std::int32_t> mPopupPosition { kPositionNotSet, kPositionNotSet };
    std::int32_t mTooltipOffsetX = 0, mTooltipOffsetXLeft = 0, mTooltipOffsetY = 0;
    bool mTooltipOnLeft = false;
    std::int32_t mTooltipDelayMs = 350;
    juce::Component* mTooltipContainer = nullptr;
    bool mTooltipOnlyParamName = false;
    std::string mTooltip;
    bool mClickOnMouseDown = false;

protected:
    /** Emit the base signal `name` when somebody asked for it; no effect otherwise. */
    void EmitSignal(const std::string& name) const;
    void EmitSignal(const std::string& name, int value) const;
    void EmitSignal(const std::string& name, const std::string& value) const;
    /** The nearest SmartComponent among the toolkit parents, or null. */
    SmartComponent* FindSmartParent() const;
    /** The component's own mouse-down handling without the toolkit (Return, "SimulateMouseDown"). */
    void HandleMouseDown(const juce::MouseEvent& event);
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
    std::unique_ptr<BaseLookAndFeel> mOwnLookAndFeel;
    std::vector<std::unique_ptr<IDrawable>> mExtraDrawables;
    std::vector<OwnedChildEntry> mOwnedChildren;
    std::set<ISmartComponentListener*> mListeners;
    // Last: destroyed first, so no signal outlives what its slots read.
    std::unique_ptr<SignalSet> mSignals;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
