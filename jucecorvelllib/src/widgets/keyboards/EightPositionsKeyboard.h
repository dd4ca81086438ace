#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonControlled.h"
#include "jucecorvelllib/src/widgets/keyboards/IKeyboard.h"
#include "jucecorvelllib/src/widgets/keyboards/KeyboardSupport.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** A key part whose picture depends on its own state and on its left neighbours: position
    p = pressed + 2 × black key below pressed + 4 × previous white key pressed. */
class EightPositionsKeyboardKey : public ButtonControlled
{
public:
    /** Throws when the parameter is discrete or has no controller. */
    EightPositionsKeyboardKey(const std::string& name, std::int32_t note,
                              DeclarativeUI::IParameterControllerGenerator* generator, std::int32_t paramIndex);

    std::int32_t GetNote() const noexcept { return mNote; }
    std::int32_t GetPosition() const noexcept { return mPosition; }
    /** The position of the current state and flags. */
    std::int32_t ComputePosition() const noexcept;
    /** Stores the position and reloads its picture when it changed or none is loaded. */
    void UpdatePosition();
    void SetLeftWhiteKeyPressed(bool pressed) noexcept { mLeftWhiteKeyPressed = pressed; }
    void SetLeftBlackKeyPressed(bool pressed) noexcept { mLeftBlackKeyPressed = pressed; }
    void AddPositionPath(const std::string& path) { mPositionPaths.push_back(path); }

    /** The picture path of `position` with the current size put in; empty (and logged) when
        there is none. */
    std::string GetKeyPositionImagePath(std::int32_t position) const;
    void ReloadPositionImage();
    const juce::Image& GetCurrentImage() const noexcept { return mCurrentImage; }

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    bool hitTest(int x, int y) override;
    void PaintComponent(juce::Graphics& g) override;

private:
    std::int32_t mNote = 0;
    std::int32_t mPosition = 0;
    bool mLeftWhiteKeyPressed = false;
    bool mLeftBlackKeyPressed = false;
    std::vector<std::string> mPositionPaths;
    juce::Image mCurrentImage;
};

/** A keyboard of photographed keys: every key folder "key_<note>" holds one picture per
    position ("pos_<N>_x_<x>", white keys also "lower_pos_<N>_x_<x>"). The keys sit in an inner
    component scaled as a whole to the keyboard's width; each note is bound to its own
    parameter (velocity/127 while pressed, 0 on release).
    @code
    <eight-positions-keyboard param="Key0" img-path="kbd8/__SIZE__" midi-first="48" nb-keys="25"
                              black-key-height="60"/>
    @endcode
    Message thread only. */
class EightPositionsKeyboard : public DeclarativeUI::SmartComponent,
                               public DeclarativeUI::ISmartComponentListener,
                               public IKeyboard
{
public:
    static constexpr std::int32_t kPositions = 8;

    struct PositionKeyInfo
    {
        std::array<std::string, kPositions> mLowerPaths;
        std::array<std::string, kPositions> mUpperPaths;
        std::array<std::int32_t, kPositions> mPositionX {};
        std::array<std::int32_t, kPositions> mPositionWidth {};
        std::array<std::int32_t, kPositions> mLowerHeight {};
        std::array<std::int32_t, kPositions> mUpperHeight {};
        EightPositionsKeyboardKey* mLowerKey = nullptr;
        EightPositionsKeyboardKey* mUpperKey = nullptr;
    };
    using PressState = KeyPressState;
    struct Settings
    {
        std::int32_t mFirstParamIndex = -1;
        std::int32_t mMidiFirst = 0;
        std::int32_t mNbKeys = 0;
        float mScaleKeysPosX = 1.0f;
        bool mTransparency = false;
        bool mHasBlackKeyHeight = false;
        std::int32_t mBlackKeyHeight = 0;
    };

    /** The creator of "eight-positions-keyboard"; throws on missing attributes, malformed
        picture names and a folder that does not hold exactly the configured notes. */
    static std::unique_ptr<EightPositionsKeyboard> Create(const XmlNode& element, const std::string& title,
                                                          DeclarativeUI::SShared& shared);

    /** Scans `folder` (absolute; empty: nothing found). */
    EightPositionsKeyboard(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                           const Settings& settings, const std::string& folder);
    ~EightPositionsKeyboard() override;

    void NoteOnMouse(std::int32_t keyNum, std::int32_t velocity, std::int32_t parentKey);
    void NoteOffMouse(std::int32_t parentKey);

    // --- IKeyboard ---
    /** Black rule: y / height / black key ratio. */
    std::int32_t GetVelocityFromPosition(bool isBlack, bool useWhiteRule, std::int32_t y,
                                         std::int32_t height) const override;

    // --- ISmartComponentListener ---
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseUp(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentStateChanged(DeclarativeUI::SmartComponent* component) override;

    // --- SmartComponent ---
    void UpdateAfterChildrenLoading() override;
    void InitAsynchronouslyAtTheEnd() override;
    void UpdateChildrenBounds() override;

    const std::map<std::int32_t, PositionKeyInfo>& GetKeysInfos() const noexcept { return mKeysInfos; }
    EightPositionsKeyboardKey* GetUpperKey(std::int32_t note) const;
    EightPositionsKeyboardKey* GetLowerKey(std::int32_t note) const;
    float GetKeysScale() const noexcept { return mKeysScale; }
    std::int32_t GetKeysWidth() const noexcept { return mKeysWidth; }
    float GetBlackKeyRatio() const noexcept { return mBlackKeyRatio; }
    DeclarativeUI::SmartComponent& GetTransformed() noexcept { return mTransformed; }

private:
    void FillMapKeysInfos(const std::string& folder);
    void Layout();
    void UpdateNotePosition(std::int32_t note);
    void SetNeighbourFlag(std::int32_t note, bool black, bool pressed);
    void MeasureBlackKeyRatio(const EightPositionsKeyboardKey& key);
    void RemoveKeyListeners();

    DeclarativeUI::IParameterControllerGenerator* mGenerator = nullptr;
    std::map<std::int32_t, PositionKeyInfo> mKeysInfos;
    std::unordered_map<std::int32_t, PressState> mPressedNotes;
    Settings mSettings;
    float mKeysScale = 1.0f;
    std::int32_t mKeysWidth = -1;
    DeclarativeUI::SmartComponent mTransformed;
    float mBlackKeyRatio = 1.0f;
    bool mHasBlackKeyRatio = false;
};

} // namespace Corvell::JuceCorvellLib
