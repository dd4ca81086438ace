/*
 * Puts a switch parameter behind one end of a slider's travel: OnMouseEvent carries out the drag
 * itself and flips the switch once the pointer goes far enough past that end. Distances are
 * measured from mReferencePosition, mSwitchOn decides how a move is read, and mPaintMode tells the
 * view which state to draw. A press opens the switch parameter's gesture and the release closes
 * it, with FinishPendingPress for a press that got no release. Changes from outside arrive in
 * OnParamValueChanged, which updates the display state without writing a value.
 */
#include "jucecorvelllib/src/widgets/sliders/features/WithSwitch.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kSource = "jucecorvelllib/src/widgets/sliders/features/WithSwitch";
constexpr float kDefaultSensitivity = 0.15f;
} // namespace

void WithSwitch::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                             const DeclarativeUI::ParametersAttributes& parameters)
{
    ISlider& owner = GetSlider();
    SliderViewAttributes read(node, shared, title);
    const XmlNode* style = read.GetStyle();
    if (FindAttributeNode("switch-img", &node, style) != nullptr)
    {
        const std::string image = read.RequiredText("switch-img");
        if (!owner.SetBackgroundImage("switch-img", image, true))
            throw CException("Can't find switch image " + image + " for component " + title, kSource, __LINE__);
    }
    const bool hasMin = FindAttributeNode("switch-on-min", &node, style) != nullptr;
    const bool hasMax = FindAttributeNode("switch-on-max", &node, style) != nullptr;
    if (hasMin && hasMax)
        throw CException("Can't have both switch-on-min & switch-on-max in Switch Slider " + title, kSource,
                         __LINE__);
    if (hasMin)
        read.Flag("switch-on-min", mOnAtMinimum);
    else if (hasMax)
    {
        // The same setting seen from the other end: switch-on-max true stores mOnAtMinimum as
        // false, and false stores it as true.
        bool onMax = !mOnAtMinimum;
        read.Flag("switch-on-max", onMax);
        mOnAtMinimum = !onMax;
    }
    float onValue = 1.0f;
    read.Number("switch-on-state", onValue);
    SetOnValue(onValue);
    mSwitchSensitivity = kDefaultSensitivity;
    read.Number("switch-sensitivity", mSwitchSensitivity);

    // The index must be set before the closing OnParamValueChanged call, which returns while it is
    // -1; that call also compares with the mOnValue set above.
    mSwitchParamIdx = FindTitle(parameters, "Switch");
    if (mSwitchParamIdx == -1)
        throw CException("Can't find switch parameter for component " + title, kSource, __LINE__);
    read.Text("tooltip-on", mOnText);
    read.Text("tooltip-off", mOffText);
    // An editor opened with the switch on shows it on.
    OnParamValueChanged(SwitchParamId());
}

// Keeps the two values apart: on 1 gives off 0, and an on value other than 1 gives off 1, so a
// switch that is on at 0 is off at 1.
void WithSwitch::SetOnValue(float onValue)
{
    mOnValue = onValue;
    mOffValue = onValue != 1.0f ? 1.0f : 0.0f;
}

void WithSwitch::SetSwitchOnState(float value)
{
    SetOnValue(value != 0.0f ? 1.0f : 0.0f);
}

void WithSwitch::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    table.AddNamedImage("switch-img");
    table.AddMember<&WithSwitch::mSwitchSensitivity>("switch-sensitivity", 0.0f);
    table.AddMember<&WithSwitch::mOnAtMinimum>("switch-on-min", true);
    table.AddAccessors("switch-on-state", 1.0f, &WithSwitch::GetSwitchOnState, &WithSwitch::SetSwitchOnState);
    table.AddMember<&WithSwitch::mOnText>("tooltip-on", std::string());
    table.AddMember<&WithSwitch::mOffText>("tooltip-off", std::string());
}

std::int32_t WithSwitch::SwitchParamId() const
{
    return GetSlider().GetParamIdFromIdx(mSwitchParamIdx);
}

float WithSwitch::AxisOf(const juce::MouseEvent& event) const
{
    const juce::Point<float> screen = event.getScreenPosition().toFloat();
    return GetSlider().mHorizontal ? screen.x : screen.y;
}

// Flips the switch and makes the present position the new reference, so the way back is measured
// from the flip and not from an earlier point of the drag.
void WithSwitch::Switch(const juce::MouseEvent& event, bool on)
{
    ISlider& owner = GetSlider();
    mReferencePosition = AxisOf(event);
    mSwitchOn = on;
    owner.SetParamValue(on ? mOnValue : mOffValue, SwitchParamId(), true, false);
    owner.mPaintMode = on ? 1 : 0;
}

bool WithSwitch::OnMouseEvent(int kind, const juce::MouseEvent& event, int& paramRef)
{
    ISlider& owner = GetSlider();
    const std::int32_t switchId = SwitchParamId();
    // -1 stands for the slider's current parameter. An event for the switch parameter itself is
    // left alone, since the cases below compare the value with the end of the travel.
    const std::int32_t paramId = paramRef == -1 ? owner.GetCurrentParamId() : paramRef;
    if (paramId == switchId)
        return false;
    const float v = owner.GetShownValueOf(paramId);
    switch (kind)
    {
    case ISlider::kMousePress:
        mReferencePosition = AxisOf(event);
        // A press without a release leaves the gesture open; it is closed before the next one
        // begins, so begins and ends stay paired.
        if (mGestureOpen)
            owner.GetParameterController(switchId).EndGesture();
        owner.GetParameterController(switchId).BeginGesture();
        mGestureOpen = true;
        return false;
    case ISlider::kMouseRelease:
        if (!event.mouseWasDraggedSinceMouseDown())
        {
            mSwitchOn = false;
            // Comes before EndGesture, so that the click's write falls inside the gesture opened
            // at the press.
            owner.SetParamValue(mOffValue, switchId, true, false);
            owner.mPaintMode = 0;
        }
        owner.GetParameterController(switchId).EndGesture();
        mGestureOpen = false;
        return false;
    case ISlider::kMouseDrag:
    {
        const juce::Point<float> screen = event.getScreenPosition().toFloat();
        // Right and up count as positive; screen y grows downwards, hence the swapped order.
        const float d = owner.mHorizontal ? screen.x - mReferencePosition : mReferencePosition - screen.y;
        const float delta = owner.GetSensitivity(event, paramId) * d;
        const float t = std::clamp(owner.ValueAfterDragStep(v, delta, paramId).value, 0.0f, 1.0f);
        if (!mSwitchOn)
        {
            // With the switch at the minimum, a sensitivity of 0.15 and a plain step, value 0.1
            // and delta -0.3 give t = 0, which is written first. From then on t and v are both 0,
            // and a delta of -0.16 flips the switch.
            if (t != EndValue() || v != EndValue())
                owner.SetParamValue(t, paramId, true, false);
            else if (std::abs(delta) > mSwitchSensitivity)
                Switch(event, true);
            // The reference moves only with the value. At the end it stays put, so small moves
            // past the end add up until they exceed the sensitivity.
            if (t != v)
                mReferencePosition = AxisOf(event);
        }
        else
        {
            // Turned so that moving back into the range is positive: with the switch at the
            // maximum, delta -0.2 gives 0.2 and switches off at a sensitivity of 0.15. The main
            // value is not written in this step.
            const float e = mOnAtMinimum ? delta : -delta;
            if (e > mSwitchSensitivity)
                Switch(event, false);
        }
        owner.repaint();
        return true;
    }
    case ISlider::kMouseDoubleClick:
        if (mSwitchOn)
        {
            mSwitchOn = false;
            owner.SetParamValue(mOffValue, switchId, true, false);
        }
        return false;
    case ISlider::kMouseWheelDrag:
    {
        const float w = owner.GetDragDistance(event);
        // A wheel step at the end flips the switch at once; the sensitivity applies to drags only.
        if (!mSwitchOn && mOnAtMinimum && v == 0.0f && w <= 0.0f)
        {
            Switch(event, true);
            return true;
        }
        if (!mSwitchOn && !mOnAtMinimum && v == 1.0f && w > 0.0f)
        {
            Switch(event, true);
            return true;
        }
        if (mSwitchOn && v != EndValue())
        {
            Switch(event, false);
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

void WithSwitch::OnParamValueChanged(std::int32_t paramId)
{
    if (mSwitchParamIdx == -1 || paramId != SwitchParamId())
        return;
    ISlider& owner = GetSlider();
    // Only the view follows a switch change: the main value stays where the host or the preset
    // put it, so the plug-in's state is the same with or without an editor.
    mSwitchOn = owner.GetShownValueOf(paramId) == mOnValue;
    owner.mPaintMode = mSwitchOn ? 1 : 0;
    owner.repaint();
}

void WithSwitch::FinishPendingPress()
{
    if (!mGestureOpen)
        return;
    // Cleared first, so a call that comes back here from EndGesture finds nothing left to end.
    mGestureOpen = false;
    GetSlider().GetParameterController(SwitchParamId()).EndGesture();
}

void WithSwitch::Paint(juce::Graphics& g)
{
    if (!mSwitchOn)
        return;
    ISlider& owner = GetSlider();
    const juce::Image image = owner.GetNamedImage("switch-img");
    // The image is optional; without it nothing is drawn here even though the switch is on.
    if (!image.isValid())
        return;
    g.drawImage(image, owner.getLocalBounds().toFloat());
}

void WithSwitch::UpdateParamList(std::vector<DeclarativeUI::ParamInfoRecord>& entries)
{
    if (!mOnText.empty() && !mOffText.empty())
        return;
    const ISlider& owner = GetSlider();
    const std::int32_t switchId = SwitchParamId();
    const float s = owner.GetShownValueOf(switchId);
    const std::string* text = nullptr;
    if (s != 0.0f && !mOnText.empty())
        text = &mOnText;
    else if (s == 0.0f && !mOffText.empty())
        text = &mOffText;
    if (text == nullptr)
        return;
    DeclarativeUI::ParamInfoRecord record;
    record.mParamId = switchId;
    record.mTitle = owner.GetParamName(switchId);
    record.mText = *text;
    record.mColour = 0x00FFFFFF;
    record.mFlag = 0;
    entries.assign(1, record);
}

} // namespace Corvell::JuceCorvellLib
