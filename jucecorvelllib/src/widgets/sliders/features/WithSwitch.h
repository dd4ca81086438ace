#pragma once

#include "jucecorvelllib/src/widgets/sliders/SliderFeature.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A slider with a built-in on/off switch bound to the parameter titled "Switch" (required).
    Dragging past the end of the range ("switch-on-min", or the maximum with "switch-on-max")
    by more than "switch-sensitivity" turns it on: the switch parameter takes its on value and
    "switch-img" replaces the view's drawing. Dragging back, a double click or a plain click
    turns it off. A switch change from the host or a preset only changes what is shown; it
    never writes the main parameter, so the plug-in's state does not depend on an open editor.
    Message thread only. */
class WithSwitch : public SliderFeature
{
public:
    /** Reads the attributes and finds the switch parameter; configuration errors throw CException. */
    void InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                     const DeclarativeUI::ParametersAttributes& parameters);
    /** Adds its attribute entries to a composition's table. */
    static void DescribeAttributes(DeclarativeUI::AttributesTable& table);

    bool OnMouseEvent(int kind, const juce::MouseEvent& event, int& paramRef);
    void OnParamValueChanged(std::int32_t paramId);
    void Paint(juce::Graphics& g);
    void UpdateParamList(std::vector<DeclarativeUI::ParamInfoRecord>& entries);
    /** Ends the switch parameter's gesture of a press that saw no release. */
    void FinishPendingPress();

    /** The attribute row of "switch-on-state": any non-zero value is stored as 1. */
    float GetSwitchOnState() const { return mOnValue; }
    void SetSwitchOnState(float value);

    /** List index of the switch parameter; -1 before InitFromXML. */
    std::int32_t mSwitchParamIdx = -1;
    bool mSwitchOn = false;
    bool mOnAtMinimum = true;
    float mOnValue = 1.0f;
    float mOffValue = 0.0f;
    std::string mOnText;
    std::string mOffText;
    float mSwitchSensitivity = 0.0f;
    /** Screen position along the travel axis of the last value change or flip. */
    float mReferencePosition = 0.0f;
    /** A press opened the switch parameter's gesture and no release closed it yet. */
    bool mGestureOpen = false;

private:
    std::int32_t SwitchParamId() const;
    float EndValue() const noexcept { return mOnAtMinimum ? 0.0f : 1.0f; }
    float AxisOf(const juce::MouseEvent& event) const;
    void Switch(const juce::MouseEvent& event, bool on);
    void SetOnValue(float onValue);
};

} // namespace Corvell::JuceCorvellLib
