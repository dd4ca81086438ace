#include "wrapperlib/src/Midi/Controllers/SysexButton.h"

#include "basictools/log/CLog.h"

#include <functional>
#include <utility>

namespace Corvell::WrapperLib
{

SysexButton::SysexButton(std::string name, std::optional<std::uint32_t> index)
    : SysexComponent(std::move(name)), mIndex(index.value_or(0)), mHasIndex(index.has_value())
{
    mDisplaysChildren = false;

    RegisterSignal<void()>("ToggleOn", &mToggleOn);
    RegisterSignal<void()>("ToggleOff", &mToggleOff);
    RegisterSignal<void(int)>("ToggleStatus", &mToggleStatus);
    RegisterSignal<void(int)>("ButtonPressed", &mButtonPressed);
    RegisterSignal<void()>("ButtonLongPressed", &mButtonLongPressed);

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
        mActiveColour = ParseColourText(text);
        mHasActiveColour = true;
    }));
}

SysexButton::~SysexButton()
{
    EndSlotLifetime();
    DestroyChildren();
}

void SysexButton::timerCallback(int timerId)
{
    if (timerId == kLongPressTimerId)
    {
        stopTimer(kLongPressTimerId);
        OnLongPress();
        mButtonLongPressed();
    }
    SysexComponent::timerCallback(timerId);
}

bool SysexButton::HandleEvent(const ControllerEvent& event)
{
    if (event.kind != kEventButton || !mHasIndex || event.buttonIndex < 0
        || static_cast<std::uint32_t>(event.buttonIndex) != mIndex)
        return false;

    const bool pressed = event.pressed != 0;
    const bool suppressed = mLongPressFired && mActionOnLongPress;
    if (!pressed && !suppressed)
    {
        if (mMonostable)
        {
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

void SysexButton::OnLongPress()
{
    mLongPressFired = true;
}

} // namespace Corvell::WrapperLib
