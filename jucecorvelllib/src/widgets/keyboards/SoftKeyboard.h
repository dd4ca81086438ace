#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/keyboards/IKeyboard.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** A piano keyboard drawn from four pictures, one bound parameter per key: a press writes
    velocity/127, a release 0, and a key shows pressed while its parameter is above 0.
    @code
    <soft-keyboard param="Key0" multi-param="..." nb-keys="25" first-midi-note="48"
                   white-margin="1" white-pressed="kbd/wp.png" white-released="kbd/wr.png"
                   black-pressed="kbd/bp.png" black-released="kbd/br.png"/>
    @endcode
    Drawn key i shows note first + offset + i; the key index of the mouse handlers and of
    the parameter list is offset + i. Slot "SetStartNoteOffset"(int). Message thread only. */
class SoftKeyboard : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled, public IKeyboard
{
public:
    struct KeyRect
    {
        std::int32_t mX0 = 0;
        std::int32_t mX1 = 0;
    };

    /** The creator of "soft-keyboard"; throws on missing or faulty attributes and on a
        picture that cannot be loaded. */
    static std::unique_ptr<SoftKeyboard> Create(const XmlNode& element, const std::string& title,
                                                DeclarativeUI::SShared& shared);

    SoftKeyboard(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                 const std::vector<std::int32_t>& paramIds, const std::string& whitePressed,
                 const std::string& whiteReleased, const std::string& blackPressed, const std::string& blackReleased,
                 std::int32_t firstMidiNote, std::int32_t firstActiveMidiNote, std::int32_t nbKeys,
                 std::int32_t whiteMargin, std::int32_t startNoteOffset);
    ~SoftKeyboard() override;

    // --- juce::Component ---
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

    // --- SmartComponent ---
    void UpdateAfterChildrenLoading() override;
    void PaintComponent(juce::Graphics& g) override;
    void UpdateChildrenBounds() override;

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;

    // --- IKeyboard ---
    /** Black rule: y / black key height. */
    std::int32_t GetVelocityFromPosition(bool isBlack, bool useWhiteRule, std::int32_t y,
                                         std::int32_t height) const override;

    /** Scrolls the drawn range; re-reads the bound parameters when a key was shown pressed. */
    /** Offsets beyond kMaxStartNoteOffset either way are taken as that bound. */
    void SetStartNoteOffset(std::int32_t offset);
    static constexpr std::int32_t kMaxStartNoteOffset = 1 << 16;
    static std::int32_t BoundedStartNoteOffset(std::int32_t offset) noexcept;

    /** The key index under a point in component pixels, or -1. */
    std::int32_t KeyIndexAt(juce::Point<int> position) const;
    /** Whether drawn key i is shown pressed (false out of range). */
    bool IsKeyShownPressed(std::int32_t drawnIndex) const;
    /** The horizontal extent of drawn key i ({0, 0} out of range). */
    KeyRect GetKeyRect(std::int32_t drawnIndex) const;
    /** The MIDI note drawn key i shows. */
    std::int32_t NoteOfDrawnKey(std::int32_t drawnIndex) const noexcept;

    std::int32_t GetNbDrawnKeys() const noexcept { return static_cast<std::int32_t>(mPressed.size()); }
    std::int32_t GetNbWhiteKeys() const noexcept { return mNbWhiteKeys; }
    std::int32_t GetNbBlackKeys() const noexcept { return mNbBlackKeys; }
    std::int32_t GetNbHandledKeys() const noexcept { return static_cast<std::int32_t>(mParamIds.size()); }
    std::int32_t GetBlackKeyHeight() const noexcept { return mBlackKeyHeight; }
    std::int32_t GetStartNoteOffset() const noexcept { return mStartNoteOffset; }
    std::int32_t GetFirstMidiNote() const noexcept { return mFirstMidiNote; }
    std::int32_t GetFirstActiveMidiNote() const noexcept { return mFirstActiveMidiNote; }
    const std::vector<std::int32_t>& GetParamIds() const noexcept { return mParamIds; }

    /** On by default; off draws every key by rescaling its picture (the reference look). */
    void SetScaledPictureCacheEnabled(bool enabled);

protected:
    /** Key rects from the width, the height and the released pictures, then a repaint. */
    void Layout();

private:
    bool IsKeyUsable(std::int32_t keyIndex) const noexcept;
    void SendVelocity(std::int32_t keyIndex, std::int32_t velocity);

    /** One picture rescaled to the key sizes it was drawn at, for one key height. */
    struct ScaledPicture
    {
        juce::Image mSource;
        std::int32_t mHeight = 0;
        std::map<std::int32_t, juce::Image> mByWidth;
    };
    void DrawKey(juce::Graphics& g, ScaledPicture& cache, const juce::Image& picture, const KeyRect& rect,
                 std::int32_t height, bool cached) const;

    float mInvInitialWidth = 1.0f;
    std::vector<std::int32_t> mParamIds;
    std::int32_t mFirstMidiNote = 0;
    std::int32_t mFirstActiveMidiNote = 0;
    std::int32_t mStartNoteOffset = 0;
    std::int32_t mWhiteMargin = 0;
    std::int32_t mNbWhiteKeys = 0;
    std::int32_t mNbBlackKeys = 0;
    std::vector<bool> mPressed;
    std::vector<KeyRect> mKeyRects;
    std::int32_t mBlackKeyHeight = 0;
    std::map<std::int32_t, std::int32_t> mHeldKeys;
    bool mCacheEnabled = true;
    // White pressed, white released, black pressed, black released.
    mutable ScaledPicture mScaled[4];
};

} // namespace Corvell::JuceCorvellLib
