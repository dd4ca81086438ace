#pragma once

#include "basictools/math/mapping/PotardMappingHolder.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <boost/signals2/signal.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** The answer of a drag step: the new normalized value (exactly -1 means no opinion) and
    whether the drag re-anchors at it. */
struct DragStepResult
{
    float value = -1.0f;
    bool reanchor = false;
};

/** A span of values with the opacity at each end, for range displays. */
struct SliderValueRange
{
    float min = 0.0f;
    float max = 0.0f;
    float value = 0.0f;
    float alphaAtMin = 1.0f;
    float alphaAtMax = 1.0f;
};

/** The attributes every slider view shares, read from the XML "slider" node (and its
    predefined style) by ISlider::InitFromXML and copied by the view's constructor. The
    defaults are those of a node that gives none of them. */
struct ISliderAttribute
{
    /** Where a release puts the pointer after an unbounded drag ("drag-release-pos"). */
    enum DragReleasePos : std::int32_t
    {
        kReleaseAtClick = 0,
        kReleaseAtMiddle = 1,
        kReleaseAtValue = 2,
        kReleaseClipToBounds = 3
    };

    ISliderAttribute() = default;
    virtual ~ISliderAttribute() = default;
    ISliderAttribute(const ISliderAttribute&) = default;
    ISliderAttribute& operator=(const ISliderAttribute&) = default;

    /** "horizontal": drags and values run along x; otherwise along y, upwards. */
    bool mHorizontal = false;
    /** "reverse": a bound value v is shown as 1 - v. */
    bool mReverse = false;
    /** "sensitivity": normalized change per pixel of a plain drag. */
    float mSensitivity = 0.004f;
    /** "fine-sensitivity": per pixel while fine-tuning (Ctrl or the right button). */
    float mFineSensitivity = 0.00025f;
    /** "fine-tune": Ctrl or the right button drags at the fine sensitivity. */
    bool mFineTune = true;
    /** "pixels-per-step": a stepped parameter moves one step per that many pixels (0: off). */
    float mPixelsPerStep = 0.0f;
    /** "follow-mouse": one pixel of the slider's length per pixel of drag. */
    bool mFollowMouse = false;
    /** "value-wrap": the shown parameter wraps around instead of stopping at the ends. */
    bool mValueWrap = false;
    /** "use-wheel": the wheel moves the value; off, wheel turns go to the parent. */
    bool mUseWheel = true;
    /** "discrete-wheel": a wheel turn moves whole steps instead of replaying a drag. */
    bool mDiscreteWheel = false;
    /** "wheel-nb-items-offset": items per discrete wheel step of a stepped parameter. */
    std::int32_t mWheelNbItemsOffset = 1;
    /** "discrete-wheel-step-mapped": plain units per discrete wheel step of a continuous one. */
    float mDiscreteWheelStepMapped = 1.0f;
    /** "unbounded-drag": the pointer is hidden and unlimited while dragging. */
    bool mUnboundedDrag = false;
    /** "drag-release-pos": "click", "middle", "value" or "clip-to-bounds". */
    std::int32_t mDragReleasePos = kReleaseAtClick;
    /** Set when "mapping", "mapping-min" or "mapping-max" is given; mMapping is then the
        slider's own value mapping. */
    bool mHasMapping = false;
    MappingTools::PotardMappingHolder mMapping;
    /** "slider-tooltip": off, the slider gives no parameter information. */
    bool mSliderTooltip = true;
    /** "show-standard-tooltip": the value text of the tooltip, "@" standing for the value. */
    std::string mTooltipTemplate;
    /** "custom-reset-value", as shown: what a double click resets to. */
    bool mHasCustomResetValue = false;
    float mCustomResetValue = 0.0f;
    /** "automatic-reset-ms": after a release the value glides back to its default in that
        time; -1 none. */
    std::int32_t mAutomaticResetMs = -1;
    /** "hover-animation". */
    bool mHoverAnimation = false;
    /** "move-in-parent": the slider moves inside its parent with its value. */
    bool mMoveInParent = false;
    /** "discrete-value-offset": added to a stepped parameter's displayed index. */
    std::int32_t mDiscreteValueOffset = 0;
};

/** The base of the slider views: a SmartComponent bound to one or more parameters, showing
    the normalized value of the parameter at the shown index (mirrored when reversed).

    The pointer handlers turn presses, drags, double clicks and wheel turns into value
    changes of a bound parameter, one gesture per drag. At fixed points they ask the input
    hooks (OnMouseEvent, OnMouseWheel, GetDragSensitivity, ValueAfterDragStep) whether a
    feature takes the event, which parameter it acts on, how sensitive the drag is and where
    a drag step lands; the compositions answer them from their views and features.
    @code
    ISliderAttribute attributes;
    ISlider::InitFromXML(node, shared, attributes);
    SoftKnob knob(title, attributes, shared.mParameterControllerGenerator, {mainId});
    @endcode
    Sensitivity answers of exactly 1000 or -1000 stand for the slider's own sensitivity
    (negated for -1000); a drag-step value of exactly -1 for no opinion. Views repaint in
    OnShownValueChanged. Message thread only.
*/
class ISlider : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled, public ISliderAttribute
{
public:
    /** Mouse event kinds of OnMouseEvent. */
    enum MouseKind : int
    {
        kMousePress = 0,
        kMouseRelease = 1,
        kMouseDrag = 2,
        kMouseDoubleClick = 3,
        kMouseWheelDrag = 4,
        kMouseEnterExit = 5,
        kMouseMove = 6
    };

    /** The view's XML name, which also names the attribute table. */
    static constexpr std::string_view kViewName = "slider";
    /** The "no opinion" answer of GetDragSensitivity. */
    static constexpr float kOwnSensitivity = 1000.0f;
    /** The "no opinion" value of a DragStepResult. */
    static constexpr float kNoDragValue = -1.0f;
    /** Pixels of drag one wheel unit is replayed as. */
    static constexpr float kWheelPixelsPerUnit = 20.0f;
    /** How far (pixels) the pointer must have moved for a "value" release placement. */
    static constexpr int kReleaseAtValueMinDistance = 4;
    /** The cursor size at the reference height that a "value" release placement aims at. */
    static constexpr float kReleaseCursorSize = 8.0f;
    /** Longest interval of the automatic-reset timer. */
    static constexpr int kResetTimerMs = 10;

    /** Copies the attributes, binds the ids and reads the main parameter at once; throws
        when the main parameter has no controller. */
    ISlider(const std::string& title, const ISliderAttribute& attributes,
            DeclarativeUI::IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds);
    /** The same with default attributes. */
    ISlider(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
            const std::vector<std::int32_t>& paramIds);
    ~ISlider() override;

    /** Fills `attributes` from the node and its predefined style; bad values throw CException. */
    static void InitFromXML(const XmlNode& node, DeclarativeUI::SShared& shared, ISliderAttribute& attributes);

    // --- own virtual operations, in this order ---
    /** Shows the bound parameter at `index` and refreshes from it. */
    virtual void SetShownParam(std::size_t index);
    /** The value is drawn from the middle of the range rather than from its start. */
    virtual bool IsBipolar() const { return false; }
    /** A cursor of size `size` at normalized value `value` along the slider. */
    virtual juce::Rectangle<float> GetValueRect(float value, float size) const;
    /** Drawing services for features; empty here. */
    virtual void PaintValueSpan(juce::Graphics& g, float start, float length, juce::Colour colour,
                                juce::Colour overlayColour, bool flag);
    virtual void PaintHighlightedRegion(juce::Graphics& g, float min, float max, juce::Colour colour,
                                        juce::Colour overlayColour, bool showExtremities, bool hover);
    virtual void PaintValueMarker(juce::Graphics& g, float value, juce::Colour colour, juce::Colour overlayColour,
                                  std::int32_t paramId);
    /** The view repaints what shows a marker moving from one value to another. */
    virtual void RepaintValueMarker(float oldValue, float newValue);
    /** The view repaints what shows a value changing from one value to another. */
    virtual void RepaintValueChange(float oldValue, float newValue);
    /** Paints the marker of the range's value. */
    virtual void PaintValueRange(juce::Graphics& g, const SliderValueRange& range, juce::Colour colour,
                                 juce::Colour overlayColour, std::int32_t paramId);
    /** The view's own attributes; none here. */
    virtual void InitFromXML(const XmlNode& node, DeclarativeUI::SShared& shared);
    using SmartComponent::InitFromXML;
    /** Input hooks: true consumes the event; `paramRef` may be pointed at another bound
        parameter. */
    virtual bool OnMouseEvent(int kind, const juce::MouseEvent& event, int& paramRef);
    virtual bool OnMouseWheel(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel, int& paramRef);
    /** Whether a composition offers mouse events to its features. */
    virtual bool LetFeaturesHandleMouse() { return true; }
    /** Per-pixel sensitivity of a drag of `paramId`; kOwnSensitivity for no opinion. */
    virtual float GetDragSensitivity(const juce::MouseEvent& event, int paramId);
    /** Where a drag step from `startValue` by `delta` lands: {start + delta, false}. */
    virtual DragStepResult ValueAfterDragStep(float startValue, float delta, int paramId);
    /** Writes a value as the slider shows it to bound parameter `paramId`; answers the value
        written, as shown. `useOwnMapping` takes the slider's mapping when it has one; `fine`
        rounds at the fine-tune precision. */
    virtual float SetParamValue(float value, std::int32_t paramId, bool useOwnMapping, bool fine);
    /** The mouse is over the part of the view that shows the value. */
    virtual bool IsValueAreaHovered() const;

    /** SetParamValue on the main parameter with the slider's own mapping, not fine. */
    float SetMainParamValue(float value);
    /** Opens the gesture of a press on `paramId` and records the drag's start. */
    void BeginParamChange(const juce::MouseEvent& event, std::int32_t paramId, float startValue);
    /** Closes the gesture that the press opened, if one is open. */
    void EndParamChange();
    /** Opens the press's gesture on that parameter unless it is already open on it. */
    void OpenParamGesture(DeclarativeUI::IParameterController& controller);
    /** The sensitivity a drag uses: the hook's answer, or the slider's own for ±1000. */
    float GetSensitivity(const juce::MouseEvent& event, std::int32_t paramId);
    /** Pixels from the drag's reference towards higher values. */
    float GetDragDistance(const juce::MouseEvent& event) const;
    /** One drag step; answers the value applied. */
    float MouseDrag(const juce::MouseEvent& event, std::int32_t paramId, float currentValue, float sensitivity,
                    bool set, bool restart);
    /** The mapped value of a continuous parameter, or the step index plus the offset. */
    float GetDisplayValue(std::int32_t paramId) const;
    /** The parameter's value as text. */
    std::string FormatValueText(std::int32_t paramId, bool useMapping, bool withUnit, int precision) const;

    /** The bound value of `paramId` as the slider shows it. */
    float GetShownValueOf(std::int32_t paramId) const;
    /** The id of the current parameter (the binding's current entry). */
    std::int32_t GetCurrentParamId() const;
    /** The id of the parameter at the shown index. */
    std::int32_t GetShownParamId() const;
    /** The id of the main parameter (entry 0). */
    std::int32_t GetMainParamId() const;
    /** The mapping a write to `paramId` uses. */
    const MappingTools::PotardMappingHolder& GetMappingFor(std::int32_t paramId, bool useOwnMapping) const;
    /** Current height over the height at children-loaded time; 1 before it was recorded. */
    float GetReferenceScale() const noexcept;

    /** The value the slider shows; -1 before a parameter was read. */
    float GetShownValue() const noexcept { return mLastShownValue; }
    std::size_t GetShownParamIdx() const noexcept { return mShownParamIdx; }
    bool IsDragging() const noexcept { return mDragging; }
    float GetGhostValue() const noexcept { return mGhostValue; }
    int GetReferenceHeight() const noexcept { return mReferenceHeight; }

    // --- IViewControlled ---
    /** Shows the value of the shown parameter when it changed, emitting "ParameterValueChanged". */
    void UpdateViewFromModel(std::int32_t paramId) override;
    /** The ghost value of a change notification; stored, no repaint. */
    void OnValueNotification(std::int32_t paramId, float value) override;
    void GetParamInfo(std::vector<DeclarativeUI::ParamInfoRecord>& list) const override;
    /** A rebinding of the shown index takes the new parameter's mapping. */
    void OnParamIdChanged(std::int32_t index, std::int32_t paramId) override;

    // --- SmartComponent ---
    /** The slider's table "slider": the component's rows and the slider attributes. */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;
    bool CreateSignal(const std::string& name) override;
    using IViewControlled::CreateSignal;
    /** The slider's own paint stage draws nothing; the views draw. */
    void PaintComponent(juce::Graphics& g) override;
    void UpdateAfterChildrenLoading() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

    /** Orientation and state the views, features and compositions read and write. */
    std::size_t mShownParamIdx = 0;
    std::int32_t mActiveParamId = -1;
    float mLastShownValue = -1.0f;
    int mReferenceHeight = 0;
    bool mDragging = false;
    /** While set, a drag does not change the value (another component leads the gesture). */
    bool mDragSuspended = false;
    float mGhostValue = -1.0f;
    /** 0 normal, 1 the view's own drawing is left out, 2 a feedback or modulation display. */
    int mPaintMode = 0;

protected:
    /** The shown value changed; the base repaints. */
    virtual void OnShownValueChanged() { repaint(); }

private:
    class ResetTimer;

    void Construct();
    float AxisOf(juce::Point<float> point) const noexcept;
    float OwnSensitivity(const juce::MouseEvent& event, std::int32_t paramId) const;
    bool IsInLearnState(std::int32_t paramId);
    DeclarativeUI::IParameterController* FindController(std::int32_t paramId) const;
    void PlacePointerAfterDrag(const juce::MouseEvent& event);
    void StartAutomaticReset();
    void ApplyWheel(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel);
    void ReplayWheelAsDrag(const juce::MouseEvent& event, float wheelDelta);
    void EmitValueScaled(std::int32_t paramId, float mappedValue);

    // The drag.
    std::int32_t mDragParamId = -1;
    float mDragStartValue = 0.0f;
    float mDragRefLocal = 0.0f;
    float mDragRefScreen = 0.0f;
    float mLastScreenAxis = 0.0f;
    float mDragSensitivity = 0.0f;
    bool mRelative = false;
    bool mWheelReplay = false;
    bool mMovedSinceDown = false;
    juce::Point<float> mPressLocal;
    juce::Point<float> mPressScreen;
    float mFineRemainder = 0.0f;
    /** The parameter whose gesture the press opened; -1 none. */
    std::int32_t mGestureParamId = -1;
    /** The press hooks are running: a write they make opens the press's gesture first. */
    bool mInPressHooks = false;

    // The wheel.
    float mWheelAccumulator = 0.0f;
    juce::Time mLastWheelTime;
    float mLastWheelDelta = 0.0f;

    std::unique_ptr<ResetTimer> mResetTimer;
    std::unique_ptr<boost::signals2::signal<void(int)>> mMouseWheelMoveSignal;
    std::unique_ptr<boost::signals2::signal<void(double, double)>> mValueScaledChangedSignal;
};

} // namespace Corvell::JuceCorvellLib
