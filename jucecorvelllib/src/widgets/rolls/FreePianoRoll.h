#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** One note of a free roll, as stored in the "Data" block (12 bytes, little-endian). */
struct FreeRollNote
{
    /** In steps from the left edge; S + 1 marks a note for removal. */
    float mStart = 0.0f;
    float mLength = 0.0f;
    /** 0 is the bottom row. */
    std::uint8_t mRow = 0;
    /** 1 to 127. */
    std::uint8_t mVelocity = 0;
    /** Never written by the rolls. */
    std::uint8_t mReserved = 0;
    std::uint8_t mFlags = 0;

    static constexpr std::uint8_t kSelected = 1;
    static constexpr std::uint8_t kHighlighted = 2;
    static constexpr std::uint8_t kHovered = 4;

    bool IsSelected() const noexcept { return (mFlags & kSelected) != 0; }
};
static_assert(sizeof(FreeRollNote) == 12);

/** The byte image of a roll's "Data" parameter: a count and `N` records, always copied whole.
    Records past the count keep whatever they held. */
template <std::uint32_t N>
struct BasicFreeRollNoteBlock
{
    std::uint32_t mCount = 0;
    std::array<FreeRollNote, N> mNotes {};

    /** The count as far as the records go: a block from outside may claim more. */
    std::uint32_t LiveCount() const noexcept { return std::min(mCount, N); }
    const std::uint8_t* Bytes() const noexcept { return reinterpret_cast<const std::uint8_t*>(this); }
};

using FreeRollNoteBlock = BasicFreeRollNoteBlock<1024>;
static_assert(sizeof(FreeRollNoteBlock) == 12292);

/** Follows a piano roll's note list (a velocity lane): `block` is the committed list or,
    during a drag, the working copy. */
template <std::uint32_t N>
class FreePianoRollListener
{
public:
    virtual ~FreePianoRollListener() = default;
    virtual void NotesChanged(const BasicFreeRollNoteBlock<N>* block) = 0;
};

/** The eight colours of the free rolls ("bg-dark", "bg-light", "col-inactive-color",
    "lines-color", "notes-color", "edited-note-color", "track-length-color",
    "playback-line-color"), ARGB. */
struct FreeRollColours
{
    std::uint32_t mBgDark = 0xFF4C4C4C;
    std::uint32_t mBgLight = 0xFF545454;
    std::uint32_t mInactive = 0xFF404040;
    std::uint32_t mLines = 0xFF404040;
    std::uint32_t mNotes = 0xFF202020;
    std::uint32_t mEditedNote = 0xFFFFFFFF;
    std::uint32_t mTrackLength = 0xFFFFFFFF;
    std::uint32_t mPlaybackLine = 0xFFFF4040;

    /** Each attribute found on the element, then on the style, replaces its colour. */
    void Read(const XmlNode& node, const XmlNode* style, const DeclarativeUI::SShared& shared);
};

/** The colour of a velocity fraction `v` over `base`: saturation scaled by
    (satScale·v + satOffset), then brightness by (0.4·v + 0.6), each at most 1. */
juce::Colour FreeRollVelocityColour(std::uint32_t base, float v, float satScale, float satOffset);
/** The same colour with its hue turned by a half. */
juce::Colour FreeRollHueShifted(juce::Colour colour);
/** The part of a box that can show in a component of the given size, with a margin that keeps
    an outline's edges off screen; empty when the box is not finite. Notes come from the host's
    block as they are, and the software renderer fails on coordinates far outside its image. */
juce::Rectangle<float> FreeRollVisiblePart(juce::Rectangle<float> box, float width, float height);
/** The track length line and the inactive area right of it, shared by both rolls. */
void PaintFreeRollTrackLength(juce::Graphics& g, const FreeRollColours& colours, std::uint32_t trackLength,
                              float stepW, float scale, float width, float height);

/** A piano-roll grid of R rows by S steps whose notes start and last any fraction of a step
    ("freepianoroll"). Notes are created by double click, edited by dragging (start, end, move,
    rubber band, track length handle), Delete and Ctrl+A. The committed list is written to
    the "Data" data parameter (12292 bytes) at the end of each edit:
    @code
    <freepianoroll rows-count="24" track-max-length="16">
      <multiple_params param="SeqData" title="Data"/>
      <multiple_params param="SeqLength" title="TrackLength"/>
    </freepianoroll>
    @endcode
    Velocity lanes listen through FreePianoRollListener and edit through the public members.
    GUI thread only. */
template <std::uint32_t N>
class FreePianoRoll : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlledWithParamList
{
public:
    using Block = BasicFreeRollNoteBlock<N>;
    using Listener = FreePianoRollListener<N>;

    static constexpr std::uint32_t kNoNote = 0xFFFFFFFFu;
    static constexpr std::int32_t kDataRole = 3;
    static constexpr std::int32_t kTrackLengthRole = 4;

    enum EditMode : int
    {
        kModeNone = 0,
        kModeResizeStart = 1,
        kModeResizeEnd = 2,
        kModeMove = 3,
        kModeTrackLength = 4,
        kModeRubberBand = 5,
    };

    static const std::vector<std::string>& Roles();
    static std::unique_ptr<FreePianoRoll> Create(const XmlNode& element, const std::string& title,
                                                 DeclarativeUI::SShared& shared);

    /** Throws when "Data" is unbound or not a block of sizeof(Block) bytes. */
    FreePianoRoll(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                  const DeclarativeUI::ParamListDeclaration& declaration, std::uint32_t rows, std::uint32_t steps);
    ~FreePianoRoll() override;

    void mouseMove(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    /** Delete and Ctrl+A; never consumes the key. */
    bool keyPressed(const juce::KeyPress& key) override;
    void PaintComponent(juce::Graphics& g) override;
    void UpdateViewFromModel(std::int32_t paramId) override;

    virtual juce::Colour GetVelocityColour(float v) const;

    /** `x` in pixels, `yb` in pixels up from the bottom edge; on mNotes. */
    void UpdateHover(float x, float yb);
    /** Sorts the live notes by start and drops the last `n` (the marked ones). */
    void RemoveMarkedNotes(std::uint32_t n);
    /** Makes the notes of mDragNotes around note `a` give way to it. */
    void ResolveOverlaps(std::uint32_t a);
    /** mNotes to the "Data" parameter. */
    void WriteNotes();
    /** Selects the notes of mNotes that the rectangle (steps, rows from the bottom) meets. */
    void SelectNotesInRectangle(float x, float y, float w, float h);
    void ReadColourAttributes(const XmlNode& node, const XmlNode* style, const DeclarativeUI::SShared& shared);

    void AddListener(Listener* listener);
    void RemoveListener(Listener* listener);
    bool HasTrackLengthRole() const noexcept
    {
        return mParamIds.size() > kTrackLengthRole && DeclarativeUI::IsBoundParamId(mParamIds[kTrackLengthRole]);
    }

    std::uint32_t mRowsCount;
    std::uint32_t mTrackMaxLength;
    Block mNotes;
    Block mDragNotes;
    bool mDragActive = false;
    std::uint32_t mHoveredNote = kNoNote;
    std::array<float, 2> mPressPosition {};
    std::vector<Listener*> mListeners;
    int mEditMode = kModeNone;
    std::array<float, 4> mRubberBand {};
    std::uint32_t mTrackLength = 0;
    bool mSnapArmed = false;
    bool mNoSnap = false;
    FreeRollColours mColours;

private:
    struct GridPoint
    {
        float mX;
        float mY;
    };
    /** The event's point in steps and rows from the bottom; 0 on an empty component. */
    GridPoint ToGrid(const juce::MouseEvent& event) const;
    float SnapDelta(float dx);
    void NotifyListeners(const Block& block);
    void ClearSelection();
    void Select(std::uint32_t index);
    float MarkedStart() const noexcept { return static_cast<float>(mTrackMaxLength) + 1.0f; }
    /** The live notes of `block` at or past the removal mark. */
    std::uint32_t CountMarked(const Block& block) const noexcept;
    bool DragResizeStart(float dx);
    bool DragResizeEnd(float dx);
    bool DragMove(float dx, float dy);
    bool DragTrackLength(float xs);

    /** The right button removed a note during the current press. */
    bool mErasedInPress = false;
};

extern template class FreePianoRoll<1024>;

} // namespace Corvell::JuceCorvellLib
