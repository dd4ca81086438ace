/*
 * Turns the device's button events into toggle changes and named signals, and offers slots through
 * which the state, active text and active colour can be set. A press is reported and starts the
 * long-press timer; the toggle or pulse comes with the release, unless a long press has claimed
 * it. HandleEvent and the timer share mLongPressFired, so the order in which it is read and reset
 * decides what a release does.
 */
#include "wrapperlib/src/Midi/Controllers/SysexButton.h"

#include "basictools/log/CLog.h"
#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"

#include <limits>
#include <string_view>

#include <functional>
#include <utility>

namespace Corvell::WrapperLib
{

SysexButton::SysexButton(std::string name, std::optional<std::uint32_t> index)
    : SysexComponent(std::move(name)), mIndex(index.value_or(0)), mHasIndex(index.has_value())
{
    // Ends the recursion of Display at the button; DispatchEvent does not look at this flag, so
    // children would still be offered events.
    mDisplaysChildren = false;

    RegisterSignal<void()>("ToggleOn", &mToggleOn);
    RegisterSignal<void()>("ToggleOff", &mToggleOff);
    RegisterSignal<void(int)>("ToggleStatus", &mToggleStatus);
    RegisterSignal<void(int)>("ButtonPressed", &mButtonPressed);
    RegisterSignal<void()>("ButtonLongPressed", &mButtonLongPressed);

    // Both numbers count as true only above 0: Press(1, 0) switches on without signals, Press(0,
    // 1) switches off and reports it.
    RegisterSlot<void(int, int)>("Press", std::function<void(int, int)>([this](int state, int notify) {
        SetState(state > 0, notify > 0);
    }));
    RegisterSlot<void(const std::string&)>("SetTextActive", std::function<void(const std::string&)>([this](const std::string& text) {
        mActiveText = text;
        Display(true);
    }));
    RegisterSlot<void(const std::string&)>("SetColorActive", std::function<void(const std::string&)>([this](const std::string& text) {
        if (text.empty())
        {
            mHasActiveColour = false;
            return;
        }
        // Text that fails to parse leaves the former colour and flag as they were.
        mActiveColour = ParseColourText(text);
        mHasActiveColour = true;
    }));
}

SysexButton::~SysexButton()
{
    // Needed here although the base does the same: once the base destructor runs, this class's
    // signals and active text are already gone.
    EndSlotLifetime();
    DestroyChildren();
}

void SysexButton::timerCallback(int timerId)
{
    if (timerId == kLongPressTimerId)
    {
        // A juce timer repeats until stopped, so without this a held button would report a long
        // press every 500 ms.
        stopTimer(kLongPressTimerId);
        OnLongPress();
        mButtonLongPressed();
    }
    SysexComponent::timerCallback(timerId);
}

bool SysexButton::HandleEvent(const HWControllerEvent& event)
{
    // Negative event indexes are refused before the cast, which would turn -1 into 4294967295, an
    // index ReadAttributes accepts.
    if (event.mKind != HWControllerEvent::kButtonLed || !mHasIndex || event.mIndex < 0
        || static_cast<std::uint32_t>(event.mIndex) != mIndex)
        return false;

    const bool pressed = event.mFlag != 0;
    // Read before the reset below. With mActionOnLongPress, a release after the timer has fired
    // skips the toggle but still emits ButtonPressed with 0.
    const bool suppressed = mLongPressFired && mActionOnLongPress;
    if (!pressed && !suppressed)
    {
        if (mMonostable)
        {
            // From off, this emits ToggleStatus 1, then 0, and ends off; a button already switched
            // on through Press reports only the second half.
            SetState(true, true);
            SetState(false, true);
        }
        else
        {
            SetState(!mOn, true);
        }
    }
    mButtonPressed(pressed ? 1 : 0);
    mLongPressFired = false;
    if (pressed)
        startTimer(kLongPressTimerId, kLongPressMs);
    else if (isTimerRunning(kLongPressTimerId))
        stopTimer(kLongPressTimerId);
    return true;
}

void SysexButton::SetState(bool on, bool notify)
{
    if (on == mOn)
        return;
    // Stored before the signals, so receivers see the new state and one that requests it again is
    // stopped by the check above.
    mOn = on;
    if (notify)
    {
        mToggleStatus(on ? 1 : 0);
        if (on)
            mToggleOn();
        else
            mToggleOff();
    }
    CORVELL_LOG("controllers", kLogInfo, "SysexButton ", mName, on ? " on" : " off");
    Display(true);
}

void SysexButton::ReadAttributes(const JuceCorvellLib::XmlNode& node, const JuceCorvellLib::BasicShared& shared)
{
    using namespace JuceCorvellLib;
    if (const XmlAttribute* index = FindAttributeNode("index", &node, nullptr))
    {
        const double value = ArithmeticExpression::EvaluateOrThrow(
            std::string_view(index->value(), index->value_size()), shared.mNumericConstants);
        // Checked before the cast: device indexes are unsigned 32-bit, and NaN is no index.
        if (!(value >= 0.0 && value <= static_cast<double>(std::numeric_limits<std::uint32_t>::max())))
            CORVELL_THROW("[SYXML] SysexButton " + mName + ": index out of range: " + std::to_string(value));
        // The cast drops fractions: 2.7 gives index 2, while -1 and 4294967296 have thrown above.
        mIndex = static_cast<std::uint32_t>(value);
        mHasIndex = true;
    }
    // Falls back to mText, and the colour below to mColour, so those must be set before this runs
    // to serve as defaults.
    mActiveText = shared.GetOptionalStringAttribute("text-active", &node, nullptr, mText);
    if (const XmlAttribute* colour = FindAttributeNode("color-active", &node, nullptr))
    {
        mActiveColour = AColour::ColourFromAttribute(colour, shared);
        mHasActiveColour = true;
    }
    else if (mHasColour)
    {
        mActiveColour = mColour;
        mHasActiveColour = true;
    }
    mMonostable = GetBoolAttributeOrDefault("monostable", &node, nullptr, mMonostable, shared.mNumericConstants);
    mActionOnLongPress = GetBoolAttributeOrDefault("action-on-long-press", &node, nullptr, mActionOnLongPress,
                                                   shared.mNumericConstants);
}

void SysexButton::OnLongPress()
{
    mLongPressFired = true;
}

} // namespace Corvell::WrapperLib
