#pragma once

#include "jucecorvelllib/src/widgets/sliders/features/ModulationManagerDest.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithFeedback.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The display of a modulation amount (title "mod-amount", required; "mod-activated" optional),
    over the feedback display it derives from, and the editing of that amount.

    While the modulation mode is on (the modulation manager or the slot "ShowHideModulation")
    the slider draws the span the amount modulates around its value, and a press whose held
    keys and buttons include all of "mod-amount-click" edits the amount instead of the value,
    unless they also include all of "mod-base-click" and that set is at least as large. With
    the defaults a plain press edits the amount and a Shift press the value:
    @code
    <softknob type="modulation" param="1" mod-dead-zone="0.05">
      <multiple_params param="4" title="mod-amount"/>
    </softknob>
    @endcode
    Its slots "SetModColor", "SetModHoverColor" (hexadecimal ARGB text), "SetAmountUnipolar",
    "SetAmountBipolar" (no argument), "SetAmountPolarity" and "ShowHideModulation" (int)
    recolour and switch it; the signal "HasModulation" (int 0/1) tells whether an active,
    non-zero amount is shown. Message thread only. */
class WithModulationDisplay : public WithFeedback, public ModulationManagerDest
{
public:
    /** Per pixel of an amount drag. */
    static constexpr float kAmountSensitivity = 1.0f / 375.0f;

    /** Finds its parameters by title and reads its attributes; a missing required title or a
        bad attribute throws CException. Ends by setting the modulation mode from
        "mod-assign-always-on" (a derived mix-in's override runs). */
    void InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                     const DeclarativeUI::ParametersAttributes& parameters);
    /** Its entries, after those of WithFeedback. */
    static void DescribeAttributes(DeclarativeUI::AttributesTable& table);

    // --- composed operations ---
    void OnParamValueChanged(std::int32_t paramId);
    void UpdateParamList(std::vector<DeclarativeUI::ParamInfoRecord>& list);
    bool OnMouseEvent(int kind, const juce::MouseEvent& event, int& paramRef);
    float GetDragSensitivity(const juce::MouseEvent& event, int paramId);
    DragStepResult ValueAfterDragStep(float startValue, float delta, int paramId);
    void Paint(juce::Graphics& g);

    // --- ModulationManagerDest ---
    std::int32_t GetAmountParamIndex() const override { return mModAmountParamIdx; }
    std::int32_t GetActivatedParamIndex() const override { return mModActivatedParamIdx; }
    /** The main entry: the slider edits the destination's own value. */
    std::int32_t GetDestParamIndex() const override { return 0; }
    void SetDestIndex(std::int32_t index) override { mDestinationIndex = index; }
    /** On a change: updates the paint mode, emits "HasModulation" and repaints. */
    void ShowModulation(bool on) override;

    /** Sets the amount's polarity; repaints when that changes what a shown display draws. */
    void SetAmountBipolar(bool bipolar);
    bool IsAmountBipolar() const noexcept { return mAmountBipolar; }
    bool IsModulationShown() const noexcept { return mModulationShown; }
    std::int32_t GetDestinationIndex() const noexcept { return mDestinationIndex; }
    /** The "mod-amount" value as the slider shows it. */
    float GetAmountValue() const;
    std::int32_t GetModAmountParamId() const;

    /** Reads a set of keys and buttons written as names joined by "+" ("shift", "ctrl",
        "alt", "cmd", "left", "right", "middle"; any case; empty: none) into JUCE modifier
        flags; an unknown name throws CException. */
    static int ParseModifierSet(const std::string& text, const std::string& componentName,
                                const std::string& attribute);

    /** List indices of its parameters; -1 when absent. */
    std::int32_t mModAmountParamIdx = -1;
    std::int32_t mModActivatedParamIdx = -1;
    juce::Colour mModColour {0xFFE88723};
    juce::Colour mModInactiveColour {0xFFA0A0A0};
    juce::Colour mModNoAmountColour {0xFFA0A0A0};
    juce::Colour mModHoverColour {0x00FFFFFF};
    int mModAmountClick = 0;
    int mModBaseClick = juce::ModifierKeys::shiftModifier;
    bool mModReverse = false;
    float mModRangeMultiplier = 1.0f;
    float mModDeadZone = 0.075f;
    bool mShowEmptyAmount = false;
    bool mUseDestIndexAsFeedbackOffset = false;
    bool mModAssignAlwaysOn = false;

protected:
    int WantedPaintMode() const override;

private:
    /** Stores a colour slot's colour; repaints when a shown non-zero amount uses it. */
    void SetColourFromSlot(juce::Colour& field, const std::string& text);
    bool IsActivated() const;
    juce::Colour SpanColour(float depth) const;

    bool mAmountBipolar = true;
    bool mModulationShown = false;
    std::int32_t mDestinationIndex = -1;
    float mLastAmount = kNeutralAmount;
    bool mLastActivated = true;
    boost::signals2::signal<void(int)> mHasModulationSignal;
};

} // namespace Corvell::JuceCorvellLib
