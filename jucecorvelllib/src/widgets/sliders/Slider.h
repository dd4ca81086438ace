#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/pads/IStepSlider.h"

#include "basictools/math/mapping/PotardMappingHolder.h"

#include <boost/signals2/signal.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

class MidiConfigManager;

/** The older, self-contained slider of the GUI XML ("knob" and "fader"): one parameter, nine
    looks chosen by "style", a drag over the whole range in 250 pixels (4000 with Ctrl or the
    right button), an optional return to the default after release and a ghost value.
    @code
    <knob param="Cutoff" image="images/knob_64.qstr" automatic-reset-ms="100"/>
    <fader param="Level" style="kVerticalFader" image="images/cursor.png" fader-cursor-size="20"/>
    @endcode
    The image strip's frames are numbered from 1. A press opens the parameter's gesture and the
    release closes it; an automatic reset is a gesture of its own. Message thread only.
*/
class Slider : public DeclarativeUI::SmartComponent,
               public DeclarativeUI::IViewControlled,
               public juce::TextEditor::Listener,
               public IStepSlider
{
public:
    enum Style : std::int32_t
    {
        kRotaryKnob = 0,
        kVerticalFader,
        kVerticalBar,
        kVerticalFaderAndBar,
        kHorizontalFader,
        kHorizontalBar,
        kHorizontalFaderAndBar,
        kDraggableText,
        kDraggableIcon
    };

    /** The "style" texts, by style number. */
    static constexpr std::array<std::string_view, 9> kStyleNames {
        "kRotaryKnob",      "kVerticalFader",   "kVerticalBar",           "kVerticalFaderAndBar", "kHorizontalFader",
        "kHorizontalBar",   "kHorizontalFaderAndBar", "kDraggableText", "kDraggableIcon"};
    static constexpr float kDefaultSensitivity = 250.0f;
    static constexpr float kFineSensitivity = 4000.0f;
    /** The colour value that means "not set". */
    static constexpr std::uint32_t kNoColour = 0x00FFFFFF;

    /** What the XML says, read by InitFromXML and taken by the constructor. */
    struct Settings
    {
        std::string mImagePath;
        std::int32_t mImageNb = 0;
        std::int32_t mStyle = kRotaryKnob;
        MappingTools::PotardMappingHolder mMapping;
        std::int32_t mPrecision = -1;
        std::int32_t mFinePrecision = -1;
        std::int32_t mResetMs = -1;
        std::int32_t mFaderCursorSize = 0;
        bool mReverse = false;
        bool mMappingGiven = false;
        std::int32_t mDiscreteValueOffset = 0;
        float mOrigin = 0.0f;
        bool mFineTune = true;
        bool mFollowMouse = false;
        bool mUnboundedDrag = true;
        bool mCircular = false;
        bool mShowGhost = false;
        float mInnerWidth = 1.0f;
        std::int32_t mShiftPx = 0;
        std::int32_t mCroppingMin = 0;
        std::int32_t mCroppingMax = 0;
    };

    /** Steps the value back to the default after a release. */
    class TimerReset : public juce::Timer
    {
    public:
        ~TimerReset() override { stopTimer(); }
        void timerCallback() override;

        Slider* mSlider = nullptr;
        std::int32_t mResetMs = 0;
        std::int32_t mStepsLeft = 0;
        float mStartValue = 0.0f;
    };

    /** Reads the slider attributes of `element`, then of `style`; throws CException on a
        malformed or missing one. */
    static Settings InitFromXML(const XmlNode& element, const XmlNode* style, DeclarativeUI::SShared& shared);
    /** The creator of "knob" and "fader". `midi` may be null. */
    static std::unique_ptr<Slider> Create(const XmlNode& element, const std::string& title, MidiConfigManager* midi,
                                          DeclarativeUI::SShared& shared);

    Slider(const std::string& title, const Settings& settings,
           DeclarativeUI::IParameterControllerGenerator* generator, std::int32_t paramId);
    ~Slider() override;

    /** Writes a shown value (reversed, snapped or rounded at the mapping's precision) to the
        parameter. Every value change of the slider ends here. */
    virtual void SetParamValue(float value);
    /** Pixels of drag for the whole range. */
    virtual float GetDragSensitivity(const juce::MouseEvent& event);
    /** The display value: snapped to the discrete values, then reversed. */
    float QuantizeNormalizedValue(float value) const;
    /** The mapped value text of the parameter (-1: the current one), or the discrete index
        plus the offset. */
    std::string GetValueText(std::int32_t paramId) const;
    /** Shows a second value (negative: none) when "show-ghost" is on. */
    void SetGhostValue(std::int32_t paramId, float value);
    /** The cursor rectangle of `image` at shown value `value`, for the cursor styles. */
    juce::Rectangle<int> GetCursorBounds(const juce::Image& image, float value) const;
    /** Shows (or hides) the inline editor of the draggable text. */
    void ShowTextEditor(bool show);

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;
    /** The ghost value a change notification carries. */
    void OnValueNotification(std::int32_t paramId, float value) override;

    // --- juce::Component ---
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    bool hitTest(int x, int y) override;
    void inputAttemptWhenModal() override;

    // --- SmartComponent ---
    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    void PaintComponent(juce::Graphics& g) override;
    void FitSizeToImage(const std::string& name) override;
    bool CreateSignal(const std::string& name) override;
    using IViewControlled::CreateSignal;

    // --- IStepSlider (a step of a sequencer) ---
    void SetStepValue(float value) override { SetParamValue(value); }
    float GetStepValue() const override { return QuantizeNormalizedValue(CurrentValue()); }
    DeclarativeUI::IParameterController* GetStepController() override;
    /** Off: the sequencer edits the value and a drag of the slider does not. */
    void SetDragEditing(bool enabled) override { mDragSuspended = !enabled; }
    bool IsGestureOpen() const override { return mGestureStarted; }
    void SetGestureOpen(bool open) override { mGestureStarted = open; }

    // --- juce::TextEditor::Listener ---
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;

    std::int32_t GetStyle() const noexcept { return mStyle; }
    bool IsReversed() const noexcept { return mReverse; }
    std::int32_t GetImageNb() const noexcept { return mImageNb; }
    std::int32_t GetImageIndex() const noexcept { return mImageIndex; }
    std::int32_t GetGhostImageIndex() const noexcept { return mGhostImageIndex; }
    float GetGhostValue() const noexcept { return mGhostValue; }
    std::int32_t GetNbDiscretizationSteps() const noexcept { return mNbDiscretizationSteps; }
    const MappingTools::PotardMappingHolder& GetMapping() const noexcept { return mMapping; }
    juce::TextEditor* GetTextEditor() const noexcept { return mTextEditor.get(); }
    const TimerReset& GetTimerReset() const noexcept { return mTimerReset; }

    /** Switches the unbounded drag off or on again. */
    void SetUnboundedDrag(bool unbounded) noexcept { mUnboundedDrag = unbounded; }
    bool IsUnboundedDrag() const noexcept { return mUnboundedDrag; }

    bool mTypeValue = false;
    /** While set, a drag does not change the value (another component leads the gesture). */
    bool mDragSuspended = false;
    /** While set, a press moves the value to the pointer only outside half the cursor; clear,
        a fader press always takes the value under the pointer. */
    bool mJumpOnlyOutsideHandle = true;
    std::uint32_t mFocusedBgColour = kNoColour;
    std::uint32_t mFocusedBorderColour = kNoColour;

protected:
    /** What every creator of the family reads first: the predefined style, the parameter
        attributes ("param") and the settings. */
    struct Reading
    {
        const XmlNode* mStyle = nullptr;
        DeclarativeUI::ParametersAttributes mParameters;
        Settings mSettings;
    };
    static Reading ReadElement(const XmlNode& element, const std::string& title, DeclarativeUI::SShared& shared);
    /** Registers "image": a single picture or a strip, by the frame count; throws "Can't find
        image ..." or "Can't find image strip ..." + " for " + kind + " " + title, from `source`. */
    void RegisterImage(const Settings& settings, const std::string& title, std::string_view kind,
                       const char* source);
    /** The binding steps every creator of the family ends with. */
    void BindFromXml(const XmlNode& element, const std::string& title,
                     const DeclarativeUI::ParametersAttributes& parameters, MidiConfigManager* midi,
                     DeclarativeUI::SShared& shared);
    /** SetParamValue of a value that is not mirrored. */
    void WriteParamValue(float value);
    /** The "hover-color"; transparent when none is set. */
    juce::Colour HoverColour() const;
    /** Height now over the height when the children were loaded; 1 before that. */
    float ReferenceScale() const noexcept;
    /** The normalized value of the current parameter. */
    float CurrentValue() const;
    /** One of the parameter's learn modes is on: presses, drags and double clicks are ignored. */
    bool IsInLearnMode();
    /** Frame `frame` (from 1) of the strip stored under `name`; null when there is none. */
    juce::Image StripFrame(const std::string& name, std::int32_t frame) const;
    /** Sets the learn overlay colour on `g` and answers true when the overlay is to be drawn. */
    bool PaintMidiLearnOverlay(juce::Graphics& g);
    void PaintImageStrip(juce::Graphics& g, const std::string& name, float value);
    void PaintCursor(juce::Graphics& g, float value);
    void PaintVerticalBar(juce::Graphics& g, float value);
    void PaintHorizontalBar(juce::Graphics& g, float value);
    void PaintDraggableText(juce::Graphics& g);
    void PaintDraggableIcon(juce::Graphics& g, float value);
    /** Takes the count of discrete values of the current parameter. */
    void ReadDiscreteValues();

    bool mMoved = false;
    std::int32_t mImageNb = 0;
    std::int32_t mNbDiscreteValues = -1;
    std::int32_t mNbDiscretizationSteps = -1;
    float mGuiOldValueNormalized = 0.0f;
    float mLastMouseX = 0.0f;
    float mLastMouseY = 0.0f;
    std::int32_t mStyle = kRotaryKnob;
    bool mReverse = false;
    bool mCircular = false;
    std::int32_t mFaderCursorSize = 0;
    MappingTools::PotardMappingHolder mMapping;
    float mFineRemainder = 0.0f;
    bool mFineDragActive = false;
    bool mFineTune = true;
    bool mFollowMouse = false;
    TimerReset mTimerReset;
    std::int32_t mDiscreteValueOffset = 0;
    float mOrigin = 0.0f;
    std::int32_t mImageIndex = 1;
    std::int32_t mCroppingMin = 0;
    std::int32_t mCroppingMax = 0;
    std::unique_ptr<boost::signals2::signal<void(double, double)>> mValueScaledChanged;
    std::unique_ptr<juce::TextEditor> mTextEditor;
    bool mShowGhost = false;
    float mGhostValue = -1.0f;
    std::int32_t mGhostImageIndex = 1;
    float mInnerWidth = 1.0f;
    std::int32_t mShiftPx = 0;
    std::int32_t mReferenceHeight = 0;
    bool mUnboundedDrag = true;
    bool mGestureStarted = false;

private:
    friend class TimerReset;

    /** The fine remainder of a mapped value: rounded at the fine precision minus rounded at
        the precision. */
    float FineRemainder(float mapped) const;
    void RegisterSlots();
    void StartAutomaticReset();
    void PlacePointerAfterDrag(const juce::MouseEvent& event, float value);
};

} // namespace Corvell::JuceCorvellLib
