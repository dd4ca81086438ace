#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{
class Button;
class ISlider;
class SoftBar;
namespace DeclarativeUI
{
class SShared;
}
} // namespace Corvell::JuceCorvellLib

namespace Corvell::JuceCorvellLib::TinctoShared
{

/** The editor of a step sequence: a row of step bars declared as children, a background
    button behind each, an end bar that shows and sets the sequence length, and the playing
    step lit.
    @code
    <zeq_seq title="Seq" max-steps="8" bar-color="66FFFFFF" x="0" y="0" w="160" h="60">
      <multiple_params param="LengthA"/><multiple_params param="LengthB"/>
      <multiple_params param="LengthSelect"/><multiple_params param="CurrentStep"/>
      <button title="Seq_Step1_Bg" x="0" y="0" w="20" h="60" bg-color="FF304050"/>
      <softbar title="Seq_Step1" param="Step1" x="0" y="0" w="20" h="60"/>
      ...
    </zeq_seq>
    @endcode
    Parameters, in order: length A, length B, the switch between them (B from 0.5 up), the
    playing step and an optional fifth, all stepped; the lengths and the playing step have
    "max-steps" states. A drag across the steps paints their values, a shift-drag moves all
    steps together, Ctrl or the right button drags one step finely (not with five parameters),
    and dragging the end bar snaps to step edges and writes the selected length.
    Slots: "Reset"() puts every step at its reset value, "DisableSeq"(int) greys the sequence
    out while above 0. Message thread only. */
class ZeqSequencer : public DeclarativeUI::SmartComponent,
                     public DeclarativeUI::IViewControlled,
                     public DeclarativeUI::ISmartComponentListener
{
public:
    enum ParamPosition : std::size_t
    {
        kLengthA = 0,
        kLengthB = 1,
        kLengthSelector = 2,
        kCurrentStep = 3,
        kOptional = 4
    };

    /** The end bar: a thin line with a small flag at its top, in the fill colour. */
    class SeqBar : public DeclarativeUI::SmartComponent
    {
    public:
        explicit SeqBar(const std::string& name);
        void mouseEnter(const juce::MouseEvent& event) override;
        void PaintComponent(juce::Graphics& g) override;
        /** The outline the bar fills for its size. */
        juce::Path BuildPath() const;

        bool mHandle = false;
    };

    static constexpr const char* kMaxStepsKey = "max-steps";
    static constexpr const char* kBarColourKey = "bar-color";
    static constexpr const char* kBarHandleKey = "bar-handle";
    static constexpr std::uint32_t kDefaultBarColour = 0x66FFFFFF;
    static constexpr bool kDefaultBarHandle = false;
    /** The bar's width at GUI scale 1. */
    static constexpr int kBarWidth = 16;
    /** An inactive step's colour is the active one darkened by this factor. */
    static constexpr float kInactiveFactor = 0.8333333f;
    /** Every other group of four steps moves towards white by this factor. */
    static constexpr float kGroupLightFactor = 0.952381f;

    /** Reads "param" and "max-steps", then "bar-color" and "bar-handle"; throws CException
        for a faulty element or parameters. */
    static std::unique_ptr<ZeqSequencer> Create(const XmlNode& element, const std::string& title,
                                                DeclarativeUI::SShared& shared);
    /** Checks the parameters; throws CException when they are not 4 or 5 stepped ones or a
        length or the playing step does not have `maxSteps` states. */
    ZeqSequencer(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                 const std::vector<std::int32_t>& paramIds, int maxSteps);
    ~ZeqSequencer() override;

    void SetBarColour(juce::Colour colour);
    void SetBarHandle(bool handle) { mBarHandle = handle; }

    /** Re-applies the length, the step colours and the bar position. */
    void UpdateSteps();
    /** Lights the step `index` (0-based). */
    void SetCurrentStep(int index);

    // --- SmartComponent ---
    /** The table "zeq_seq": the component's rows, "bar-color" and "bar-handle". */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;
    /** Finds the steps and their backgrounds by name and makes the bar; throws CException for
        a missing step or background. */
    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;

    // --- ISmartComponentListener ---
    void onSmartComponentMouseDown(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseUp(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    int GetMaxSteps() const noexcept { return mMaxSteps; }
    int GetLastActiveStep() const noexcept { return mLastActiveStep; }
    int GetCurrentStep() const noexcept { return mCurrentStep; }
    bool IsLengthBSelected() const noexcept { return mSelectorB; }
    bool IsDisabled() const noexcept { return mDisabled; }
    juce::Colour GetActiveColour() const noexcept { return mActiveColour; }
    juce::Colour GetInactiveColour() const noexcept { return mInactiveColour; }
    juce::Colour GetBarColour() const { return mBarColour; }
    bool GetBarHandle() const { return mBarHandle; }
    SeqBar* GetBar() const noexcept { return mBar.get(); }
    const std::vector<SoftBar*>& GetSteps() const noexcept { return mSteps; }
    const std::vector<Button*>& GetBackgrounds() const noexcept { return mBackgrounds; }

    /** The colour of a step: `base` moved towards white in the groups 4-7, 12-15, ... */
    static juce::Colour GroupShade(juce::Colour base, int step);
    /** `colour` darkened to its inactive twin. */
    static juce::Colour InactiveOf(juce::Colour colour);

private:
    void Reset();
    void Disable(int value);
    void CreateBar();
    void ForgetParts();
    std::int32_t SelectedLengthId() const;
    int StepIndexOf(const DeclarativeUI::SmartComponent* component) const;
    /** The step whose area holds `point` (sequencer coordinates); -1 none. */
    int StepAt(juce::Point<int> point) const;
    /** The right edge of step `index` in sequencer coordinates. */
    juce::Point<int> StepRightEdge(int index) const;
    /** The step's shown value (reversed where the step is). */
    static float ShownValue(const SoftBar& step);
    /** Writes `value` (as shown) to the step in a gesture that the mouse-up closes. */
    void WriteStep(SoftBar& step, float value);
    bool IsSpecial(const juce::MouseEvent& event) const noexcept;
    void DragBar(const juce::MouseEvent& event);
    void EndBarGesture();
    void ShiftDrag(int dragged);
    void RecordShiftStartValues();
    void PaintDrag(int dragged, const juce::MouseEvent& event);

    std::unique_ptr<SeqBar> mBar;
    std::vector<Button*> mBackgrounds;
    std::vector<SoftBar*> mSteps;
    std::vector<std::int32_t> mIds;
    int mMaxSteps = 0;
    bool mSelectorB = false;
    int mLastActiveStep = 0;
    int mCurrentStep = 0;
    juce::Colour mInactiveColour;
    juce::Colour mActiveColour;
    juce::Colour mBarColour {kDefaultBarColour};
    bool mBarHandle = kDefaultBarHandle;
    std::vector<float> mShiftStartValues;
    bool mShiftDragging = false;
    /** The start values were taken by the press and no drag event came since. */
    bool mStartValuesFresh = false;
    /** The length whose gesture a bar drag holds open; -1 none. */
    std::int32_t mBarGestureId = -1;
    int mLastPaintedStep = -1;
    bool mFiveParams = false;
    bool mDisabled = false;
};

} // namespace Corvell::JuceCorvellLib::TinctoShared
