#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonControlled.h"
#include "jucecorvelllib/src/widgets/keyboards/IKeyboard.h"
#include "jucecorvelllib/src/widgets/keyboards/KeyboardSupport.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** One key of the image keyboard: a toggle bound to the key's parameter whose presses go to
    the keyboard (its listener) instead of toggling the button. */
class KeyboardKey : public ButtonControlled
{
public:
    /** Throws when the parameter is discrete or has no controller. */
    KeyboardKey(const std::string& name, std::int32_t note, DeclarativeUI::IParameterControllerGenerator* generator,
                std::int32_t paramIndex);

    std::int32_t GetNote() const noexcept { return mNote; }

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    std::int32_t mNote = 0;
};

/** A piano keyboard made of one picture pair per note, read from a folder of files named
    "key_up|down_<note>_bounds_<x>_<xend>[_top|_bottom]". Each key is bound to its own
    parameter (first parameter + ordinal): a press writes velocity/127 inside one gesture, a
    release 0, and a key shows pressed while its parameter is above 0.
    @code
    <keyboard param="Key0" img-path="kbd/__SIZE__" midi-first="48" nb-keys="25"
              adjust-spacing="1" minimal-spacing="2" drag-margin="10"/>
    @endcode
    Message thread only. */
class Keyboard : public DeclarativeUI::SmartComponent, public DeclarativeUI::ISmartComponentListener, public IKeyboard
{
public:
    struct KeyInfo
    {
        std::string mDownImage;
        std::string mDownBottomImage;
        std::int32_t mDownPosX = 0;
        std::string mUpImage;
        std::string mUpBottomImage;
        std::int32_t mUpPosX = 0;
        KeyboardKey* mKey = nullptr;
        KeyboardKey* mBottomKey = nullptr;
        std::int32_t mPressedX = 0;
        std::int32_t mReleasedX = 0;
        std::int32_t mPressedWidth = 0;
        std::int32_t mPressedHeight = 0;
        std::int32_t mReleasedWidth = 0;
        std::int32_t mReleasedHeight = 0;
    };
    using PressState = KeyPressState;
    struct Settings
    {
        std::int32_t mFirstParamIndex = -1;
        std::int32_t mMidiFirst = 0;
        std::int32_t mNbKeys = 0;
        float mScaleKeysPosX = 1.0f;
        bool mTransparency = false;
        bool mAdjustSpacing = false;
        std::int32_t mMinimalSpacing = 0;
        std::int32_t mDragMargin = 10;
    };

    /** The creator of "keyboard"; throws on missing or faulty attributes and on a picture
        folder that does not hold exactly the configured notes. */
    static std::unique_ptr<Keyboard> Create(const XmlNode& element, const std::string& title,
                                            DeclarativeUI::SShared& shared);

    /** Scans `folder` (absolute); key pictures are named `prefix` + "/" + file name. */
    Keyboard(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator, const Settings& settings,
             const std::string& folder, const std::string& prefix);
    ~Keyboard() override;

    void NoteOnMouse(std::int32_t keyNum, std::int32_t velocity, std::int32_t parentKey);
    void NoteOffMouse(std::int32_t parentKey);

    // --- IKeyboard ---
    /** Black rule: 2 × y / height. */
    std::int32_t GetVelocityFromPosition(bool isBlack, bool useWhiteRule, std::int32_t y,
                                         std::int32_t height) const override;

    // --- ISmartComponentListener ---
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseUp(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    /** A key's toggle state changed: it takes the size of the picture it now shows. */
    void onSmartComponentStateChanged(DeclarativeUI::SmartComponent* component) override;

    // --- SmartComponent ---
    /** Deletes the owned children and builds and places the keys. */
    void InitAsynchronouslyAtTheEnd() override;
    void UpdateChildrenBounds() override;

    const std::map<std::int32_t, KeyInfo>& GetKeysInfos() const noexcept { return mKeysInfos; }
    const std::map<std::int32_t, PressState>& GetPressedNotes() const noexcept { return mPressedNotes; }
    bool HasTopBottom() const noexcept { return mHasTopBottom; }
    std::int32_t GetXOffset() const noexcept { return mXOffset; }
    /** The top key of `note`, or null. */
    KeyboardKey* GetKey(std::int32_t note) const;

private:
    void FillMapKeysInfos(const std::string& folder, const std::string& prefix);
    void ApplyGeometry(const KeyInfo& info, bool pressed);
    void BringToFront(std::int32_t note, bool bottom);
    void RemoveKeyListeners();

    DeclarativeUI::IParameterControllerGenerator* mGenerator = nullptr;
    std::map<std::int32_t, KeyInfo> mKeysInfos;
    std::map<std::int32_t, PressState> mPressedNotes;
    Settings mSettings;
    std::int32_t mXOffset = 0;
    bool mHasTopBottom = false;
};

} // namespace Corvell::JuceCorvellLib
