#pragma once

/** The root of a generation-3 controller's screen tree: the browser's six states, the part
    colours and the global colour with which the device tints its screen and LEDs.
    @code
    MX3Browser browser("browser", manager);  // the manager's browser root from now on
    browser.EnterKeyboardSettings();         // state 4: the device turns the part 1 colour
    @endcode
    A global colour is sent (message type 0) only when it changes. State changes asked for
    while one is applied are queued by the base. Message thread only. */

#include "wrapperlib/src/Midi/Controllers/MidiControllerBrowser.h"

#include <cstdint>
#include <string>

namespace Corvell::WrapperLib
{

class MX3Browser : public MidiControllerBrowser
{
public:
    enum State : int
    {
        kBrowsingPresets = 0,
        kBrowsingFilters = 1,
        kAddingOrReplacingPart = 2,
        kRemovingPart2 = 3,
        kKeyboardSettings = 4,
        kEditPreset = 5,
        kStateCount = 6
    };

    static constexpr std::uint32_t kDefaultColor = 0xFF00BCFAu;
    static constexpr std::uint32_t kPart1Color = 0xFFFF792Fu;
    static constexpr std::uint32_t kPart2Color = 0xFF2AFF86u;
    static constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
    static constexpr int kFilterCategoryCount = 6;

    MX3Browser(std::string name, IControllerTreeHost& manager);
    ~MX3Browser() override;

    /** Removes part 2 on the encoder's release in state 3; redisplays on a soft connect. */
    bool HandleEvent(const HWControllerEvent& event) override;

    int GetState() const override { return mState; }
    /** States outside 0 to 5 are logged and refused. */
    void SetState(int state, bool restoring) override;
    int GetStateCount() const override { return kStateCount; }
    /** Tints the device for the controlled part and tells the screens. */
    void SetControlledSlot(int slot) override;
    std::uint32_t GetSlotColor(int slot) const override;
    void EnterBrowsingPresets() override;
    void EnterAddingOrReplacingPart() override;
    void EnterRemovingPart2() override;
    void EnterKeyboardSettings() override;
    void EnterEditPreset() override;
    void SetHotswappedSlot(int slot) override;
    /** False while a change to a state other than 0 is applied. */
    bool CanDisplay() const override;
    void OnExitState(int oldState, int newState, bool restoring) override;
    void OnEnterState(int newState) override;
    void ResetKeyboardSettingsColor() override;

    /** Sends the colour of the current state when it differs from the last one sent. */
    void UpdateGlobalColor();
    /** The part shortcut of the device held (1) or released (0). */
    void PartShortcutPressed(int part, int pressed);

    std::uint32_t GetLastGlobalColor() const noexcept { return mLastGlobalColor; }
    int GetFilterCategory() const noexcept { return mFilterCategory; }

    /** "ff00bcfa": lowercase hexadecimal without leading zeros. */
    static std::string ColourText(std::uint32_t colour);

private:
    static constexpr int kNoTransition = kStateCount;

    void RegisterMX3Slots();
    void SetFilterCategory(int category);

    int mState = kBrowsingPresets;
    int mTargetState = kNoTransition;
    int mFilterCategory = 0;
    std::uint32_t mBrowsingColor = kWhite;
    std::uint32_t mKeyboardSettingsColor = kPart1Color;
    std::uint32_t mEditPresetColor = kPart1Color;
    std::uint32_t mLastGlobalColor = kDefaultColor;
};

} // namespace Corvell::WrapperLib
