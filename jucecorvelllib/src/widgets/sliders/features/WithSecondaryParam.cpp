/*
 * Turns Shift or right-button presses on a slider into edits of a second parameter by redirecting
 * the parameter reference that OnMouseEvent gets. mSecondaryDragActive spans press to release and
 * steers both that redirection and the flag in the tooltip record. With both parameters shown,
 * OnParamValueChanged repaints the marker that Paint draws; otherwise the slider is switched to
 * the second parameter for the drag and back at the release. InitFromXML must have found the
 * parameter's list index first.
 */
#include "jucecorvelllib/src/widgets/sliders/features/WithSecondaryParam.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/MidiLearnOverlay.h"
#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kSource = "jucecorvelllib/src/widgets/sliders/features/WithSecondaryParam";

bool WantsSecondary(const juce::MouseEvent& event)
{
    return event.mods.isShiftDown() || event.mods.isRightButtonDown();
}
} // namespace

void WithSecondaryParam::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                                     const DeclarativeUI::ParametersAttributes& parameters)
{
    mSecondaryParamIdx = FindTitle(parameters, "secondary");
    if (mSecondaryParamIdx == -1)
        throw CException("(" + title + ") WithSecondaryParam requires a multiple-param with title \"secondary\" ",
                         kSource, __LINE__);
    const SliderViewAttributes read(node, shared, title);
    read.Flag("hide-secondary-tooltip", mHideSecondaryTooltip);
    read.Flag("show-both-params", mShowBothParams);
    read.Colour("secondary-color", mSecondaryColour);
}

void WithSecondaryParam::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    using DeclarativeUI::AttributeValue;
    table.AddMember<&WithSecondaryParam::mShowBothParams>("show-both-params", AttributeValue(false));
    table.AddMember<&WithSecondaryParam::mSecondaryColour>("secondary-color", AttributeValue(juce::Colour(0xFFFFFFFF)));
    table.AddMember<&WithSecondaryParam::mHideSecondaryTooltip>("hide-secondary-tooltip", AttributeValue(false));
}

std::int32_t WithSecondaryParam::GetSecondaryParamId() const
{
    return GetSlider().GetParamIdFromIdx(mSecondaryParamIdx);
}

void WithSecondaryParam::OnParamValueChanged(std::int32_t paramId)
{
    // -1 is turned away by itself, so it cannot match a secondary id that is also -1.
    if (!mShowBothParams || paramId == -1 || paramId != GetSecondaryParamId())
        return;
    ISlider& slider = GetSlider();
    const float value = slider.GetShownValueOf(paramId);
    if (value == mLastSecondaryValue)
        return;
    // Needs the old and the new value, so it has to run before mLastSecondaryValue is overwritten.
    slider.RepaintValueMarker(mLastSecondaryValue, value);
    mLastSecondaryValue = value;
}

void WithSecondaryParam::UpdateParamList(std::vector<DeclarativeUI::ParamInfoRecord>& list)
{
    if (mHideSecondaryTooltip)
        return;
    DeclarativeUI::ParamInfoRecord record = ParamRecordOf(GetSlider(), GetSecondaryParamId());
    record.mFlag = mSecondaryDragActive ? 1 : 0;
    list.push_back(std::move(record));
}

bool WithSecondaryParam::OnMouseEvent(int kind, const juce::MouseEvent& event, int& paramRef)
{
    ISlider& slider = GetSlider();
    const std::int32_t secondary = GetSecondaryParamId();
    if (paramRef != slider.GetMainParamId() && paramRef != secondary)
        return false;
    // Kept from before the release clears the flag: the release itself must still go to the
    // secondary parameter that got the press.
    const bool active = mSecondaryDragActive;
    if (kind == ISlider::kMousePress && WantsSecondary(event))
    {
        mSecondaryDragActive = true;
        // Takes a list index, not a parameter id; the release goes back to index 0.
        if (!mShowBothParams)
            slider.SetShownParam(static_cast<std::size_t>(mSecondaryParamIdx));
    }
    else if (kind == ISlider::kMouseRelease)
    {
        mSecondaryDragActive = false;
        if (!mShowBothParams && slider.GetShownParamIdx() != 0)
            slider.SetShownParam(0);
    }
    const bool endsWithKeys =
        (kind == ISlider::kMouseRelease || kind == ISlider::kMouseDoubleClick) && WantsSecondary(event);
    // Moves of an active drag stay redirected even when Shift is let go halfway. A release or
    // double click with Shift or the right button goes to the secondary parameter without an
    // active drag too.
    if (mSecondaryDragActive || (kind == ISlider::kMouseRelease && active) || endsWithKeys)
        paramRef = secondary;
    return false;
}

float WithSecondaryParam::GetDragSensitivity(const juce::MouseEvent& event, int paramId)
{
    // The secondary parameter moves at the slider's mSensitivity, whether or not the Shift that
    // started the drag is still down; with Ctrl, or for another parameter, the answer is
    // kOwnSensitivity.
    if (paramId == -1 || paramId != GetSecondaryParamId() || event.mods.isCtrlDown())
        return ISlider::kOwnSensitivity;
    return GetSlider().mSensitivity;
}

void WithSecondaryParam::Paint(juce::Graphics& g)
{
    if (!mShowBothParams)
        return;
    ISlider& slider = GetSlider();
    const std::int32_t secondary = GetSecondaryParamId();
    const juce::Colour overlay = DeclarativeUI::GetMidiLearnOverlayColour(&slider.GetMidiAssignable(secondary));
    slider.PaintValueMarker(g, slider.GetShownValueOf(secondary), mSecondaryColour, overlay, secondary);
}

} // namespace Corvell::JuceCorvellLib
