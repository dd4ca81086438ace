#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <boost/signals2/signal.hpp>

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The look and layout of a keyboard selector, read from its node. */
struct KeyboardSelectorAttributes
{
    std::uint8_t mNbKeys = 0;
    std::uint8_t mFirstKey = 0;
    float mBlackHeight = 0.5f;
    float mBlackWidth = 0.7f;
    std::int32_t mBlackHReduc = 1;
    bool mFillBlackNotes = true;
    bool mBlackActiveContour = true;
    juce::Colour mWhiteInactive;
    juce::Colour mWhiteActive;
    juce::Colour mBlackInactive;
    juce::Colour mBlackActive;
    juce::Colour mWhitePressedActive;
    juce::Colour mWhitePressedInactive;
    juce::Colour mBlackPressedActive;
    juce::Colour mBlackPressedInactive;
    juce::Colour mRootInactive;
    juce::Colour mRootActive;
    /** 0 means no separator colour of its own. */
    juce::Colour mCBorderColour;
    juce::Colour mFadingColour {0x00FFFFFFu};
    juce::Colour mFadingBarColour {0x00FFFFFFu};
    bool mIsRealKbd = false;
    bool mDontDisplayIfAllRangeAvailable = false;
    bool mSelectorMouseInteraction = true;
    bool mConstantSpacedNotes = false;
};

/** A drawn keyboard ("keyboardselector") on which the mouse picks an active zone of notes,
    fade-in and fade-out widths at its two ends and a root note, each a parameter:
    @code
    <keyboardselector title="Zone" nb-keys="88" first-key="21" white-inactive="FF808080"
                      white-active="FFFFFFFF" black-inactive="FF202020" black-active="FF000000">
      <multiple_params param="ZoneLo" title="FirstNote"/>
      <multiple_params param="ZoneHi" title="LastNote"/>
    </keyboardselector>
    @endcode
    A note n is written as n / 127 and read back as trunc(value × 128). With "is-real-kbd" the
    drawing is a playable keyboard over one parameter per key ("NotePressed" and the ids after
    it). Signals "ActiveZoneDragged"(first, last) and "RootNoteDragged"(note); slots
    "SetActiveZone", "SetActiveNote", "SetBlackActiveColor", "SetWhiteActiveColor" and
    "SetAllPressedColor". GUI thread only.
*/
class KeyboardSelector : public DeclarativeUI::SmartComponent,
                         public DeclarativeUI::IViewControlledWithParamList,
                         public KeyboardSelectorAttributes
{
public:
    enum Slot : std::int32_t
    {
        FirstNote = 0,
        LastNote,
        RootNote,
        LowFading,
        HighFading,
        NotePressed,
        kSlotCount
    };

    enum Interaction : std::int32_t
    {
        ZoneStart = 0,
        ZoneEnd = 1,
        RootMarker = 2,
        FadeIn = 3,
        FadeOut = 4,
        ZoneMove = 7
    };

    static constexpr std::uint8_t kNoNote = 255;
    static constexpr float kFadeBarFraction = 0.2f;

    static const std::vector<std::string>& DeclaredParamNames();
    static bool IsWhite(int note) noexcept;
    /** The white notes among start … start + count − 1. */
    static int CountWhiteKeys(int start, int count) noexcept;

    /** Reads the node (then its style); throws CException on a bad or missing attribute. */
    static KeyboardSelectorAttributes ReadSettings(const XmlNode& element, const std::string& name,
                                                   DeclarativeUI::SShared& shared);
    /** The creator of "keyboardselector". */
    static std::unique_ptr<KeyboardSelector> Create(const XmlNode& element, const std::string& title,
                                                    DeclarativeUI::SShared& shared);

    KeyboardSelector(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                     const DeclarativeUI::ParamListDeclaration& declaration,
                     const KeyboardSelectorAttributes& attributes);
    ~KeyboardSelector() override;

    void UpdateViewFromModel(std::int32_t paramId) override;

    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void UpdateChildrenBounds() override;
    void PaintComponent(juce::Graphics& g) override;

    void mouseMove(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

    virtual void ComputeKeyRects();
    virtual void ComputeRootMarker();
    virtual void PaintWhiteKeys(juce::Graphics& g);
    virtual void PaintBlackKeys(juce::Graphics& g);
    virtual void PaintRootMarker(juce::Graphics& g);
    virtual void PaintFading(juce::Graphics& g);

    /** The displayed key under x (only x counts). */
    int GetKeyAt(float x) const;
    void SetZone(int first, int last);
    void SetNoteParam(Slot slot, int note, bool dragging);
    void PressKeyAt(float x);
    void HandleMouse(const juce::MouseEvent& event, bool dragging);

    bool IsBound(Slot slot) const noexcept
    {
        return DeclarativeUI::IsBoundParamId(mParamIds[static_cast<std::size_t>(slot)]);
    }
    int LastKey() const noexcept { return mFirstKey + mNbKeys - 1; }

    std::uint8_t GetZoneFirst() const noexcept { return mZoneFirst; }
    std::uint8_t GetZoneLast() const noexcept { return mZoneLast; }
    std::uint8_t GetLowFadeNote() const noexcept { return mLowFadeNote; }
    std::uint8_t GetHighFadeNote() const noexcept { return mHighFadeNote; }
    std::uint8_t GetRootNote() const noexcept { return mRootNote; }
    std::uint8_t GetWhiteCount() const noexcept { return mWhiteCount; }
    Interaction GetInteraction() const noexcept { return mInteraction; }
    float GetFadeBarFraction() const noexcept { return mFadeBarFraction; }
    bool IsPressed(int note) const { return note >= 0 && note < 128 && mPressedNotes.test(static_cast<std::size_t>(note)); }
    std::uint8_t GetPressedKey() const noexcept { return mPressedKey; }
    const std::array<juce::Rectangle<int>, 128>& GetKeyRects() const noexcept { return mKeyRects; }
    juce::Rectangle<int> GetRootMarkerRect() const noexcept { return mRootMarker; }

private:
    DeclarativeUI::IParameterController& SlotController(Slot slot) const;
    /** The controller of displayed key `note` in playable mode. */
    DeclarativeUI::IParameterController& KeyController(int note) const;
    /** trunc(value × 128) of the slot, within 0..127. */
    int SlotNote(Slot slot) const;
    void WriteQuiet(Slot slot, float value);
    void SetKeyValue(int note, float value);
    void RegisterSignalsAndSlots();
    bool IsInZone(int note) const noexcept { return note >= mZoneFirst && note <= mZoneLast; }
    void PaintBlackKey(juce::Graphics& g, int note, bool inside);
    void PaintContour(juce::Graphics& g, int note, bool active, bool lowerSide);
    /** Index of `note` among the white keys from first-key. */
    int WhiteIndex(int note) const noexcept;

    std::uint8_t mZoneFirst = 0;
    std::uint8_t mZoneLast = 127;
    std::uint8_t mLowFadeNote = 0;
    std::uint8_t mHighFadeNote = 127;
    std::uint8_t mRootNote = kNoNote;
    std::uint8_t mWhiteCount = 0;
    Interaction mInteraction = ZoneStart;
    bool mZoneMoveActive = false;
    std::uint8_t mLastDragNote = 0;
    float mFadeBarFraction = 0.0f;
    std::bitset<128> mPressedNotes;
    std::uint8_t mPressedKey = kNoNote;
    std::array<juce::Rectangle<int>, 128> mKeyRects {};
    juce::Rectangle<int> mRootMarker;
    std::int32_t mUpdatingParam = -1;

    std::unique_ptr<boost::signals2::signal<void(int, int)>> mActiveZoneDragged;
    std::unique_ptr<boost::signals2::signal<void(int)>> mRootNoteDragged;
};

} // namespace Corvell::JuceCorvellLib
