#pragma once

/** A device button in a controller screen tree: takes the button events of its index, keeps a
    toggle state (or pulses it, when monostable), and reports presses and long presses.
    @code
    auto button = std::make_unique<SysexButton>("like", 2u);
    SignalConnector(button.get(), &screen).Connect("ToggleOn", "SetText('liked')");
    @endcode
    Timer 1 measures the long press (500 ms); timer 0 is the display refresh of the base.
    A button draws no children. Message thread only. */

#include "jucecorvelllib/src/Utils/BasicShared.h"
#include "wrapperlib/src/Midi/Controllers/SysexComponent.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Corvell::WrapperLib
{

class SysexButton : public SysexComponent
{
public:
    static constexpr int kLongPressTimerId = 1;
    static constexpr int kLongPressMs = 500;

    /** A button without an index takes no events. */
    SysexButton(std::string name, std::optional<std::uint32_t> index = std::nullopt);
    ~SysexButton() override;

    void timerCallback(int timerId) override;
    bool HandleEvent(const HWControllerEvent& event) override;

    /** Stores the toggle state; with `notify` emits ToggleStatus then ToggleOn or ToggleOff;
        redisplays. Nothing happens when the state does not change. */
    virtual void SetState(bool on, bool notify);
    /** Reads `index`, `text-active`, `color-active`, `monostable` and `action-on-long-press`
        of the screen description node with the build's constants; the defaults of the last two
        keep the current values. Fails on a negative or too big index. */
    virtual void ReadAttributes(const JuceCorvellLib::XmlNode& node, const JuceCorvellLib::BasicShared& shared);
    /** Marks the long press as fired. */
    virtual void OnLongPress();

    bool IsOn() const noexcept { return mOn; }
    bool HasIndex() const noexcept { return mHasIndex; }
    std::uint32_t GetIndex() const noexcept { return mIndex; }
    void SetMonostable(bool monostable) noexcept { mMonostable = monostable; }
    void SetActionOnLongPress(bool action) noexcept { mActionOnLongPress = action; }
    const std::string& GetActiveText() const noexcept { return mActiveText; }
    void SetActiveText(const std::string& text) { mActiveText = text; }
    bool HasActiveColour() const noexcept { return mHasActiveColour; }
    std::uint32_t GetActiveColour() const noexcept { return mActiveColour; }

protected:
    std::uint32_t mIndex = 0;
    bool mHasIndex = false;
    std::string mActiveText;
    std::uint32_t mActiveColour = 0;
    bool mHasActiveColour = false;
    bool mOn = false;
    bool mMonostable = false;
    bool mLongPressFired = false;
    bool mActionOnLongPress = false;

    boost::signals2::signal<void()> mToggleOn;
    boost::signals2::signal<void()> mToggleOff;
    boost::signals2::signal<void(int)> mToggleStatus;
    boost::signals2::signal<void(int)> mButtonPressed;
    boost::signals2::signal<void()> mButtonLongPressed;
};

} // namespace Corvell::WrapperLib
