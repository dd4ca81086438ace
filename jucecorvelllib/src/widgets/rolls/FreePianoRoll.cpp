/*
 * Shows and edits a list of notes with free start and length on a grid of steps and rows, stored
 * as one binary block in a parameter. Hovering picks the edit mode from the pointer's place, and
 * the mouse handlers then act on that mode. mNotes is the committed list; resizing and moving
 * rebuild mDragNotes from it on each drag event, and releasing the mouse copies the result back
 * and writes the parameter. Notes are deleted by giving them a start of MarkedStart(), after which
 * RemoveMarkedNotes sorts them to the end and shortens the list. Listeners are told of the list
 * being shown, and painting draws the working copy while a drag is active.
 */
#include "jucecorvelllib/src/widgets/rolls/FreePianoRoll.h"

#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include "basictools/stlutils/CException.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace Corvell::JuceCorvellLib
{

// Each row ties an attribute name to the field it fills. An attribute that is not found leaves its
// field as it was, so the value held before the call serves as the default.
void FreeRollColours::Read(const XmlNode& node, const XmlNode* style, const DeclarativeUI::SShared& shared)
{
    const std::array<std::pair<const char*, std::uint32_t*>, 8> rows {{
        {"bg-dark", &mBgDark},
        {"bg-light", &mBgLight},
        {"col-inactive-color", &mInactive},
        {"lines-color", &mLines},
        {"notes-color", &mNotes},
        {"edited-note-color", &mEditedNote},
        {"track-length-color", &mTrackLength},
        {"playback-line-color", &mPlaybackLine},
    }};
    for (const auto& [name, colour] : rows)
        if (const XmlAttribute* attribute = FindAttributeNode(name, &node, style))
            *colour = AColour::ColourFromAttribute(attribute, shared);
}

// Fades a colour with velocity while hue and alpha stay put. Saturation is scaled by satScale * v
// + satOffset and brightness by 0.4 * v + 0.6, both capped at 1. With the roll's 0.8 and 0.2, v =
// 0.5 gives 60% of the base saturation and 80% of its brightness, and v = 1 gives the base colour
// back.
juce::Colour FreeRollVelocityColour(std::uint32_t base, float v, float satScale, float satOffset)
{
    const juce::Colour notes(base);
    const juce::Colour a = juce::Colour::fromHSV(notes.getHue(),
                                                 std::min(1.0f, (satScale * v + satOffset) * notes.getSaturation()),
                                                 notes.getBrightness(), notes.getFloatAlpha());
    return juce::Colour::fromHSV(a.getHue(), a.getSaturation(), std::min(1.0f, (0.4f * v + 0.6f) * a.getBrightness()),
                                 a.getFloatAlpha());
}

// Turns the hue by half a circle and wraps it into 0 to 1: 0.7 becomes 1.2 and then 0.2.
juce::Colour FreeRollHueShifted(juce::Colour colour)
{
    return juce::Colour::fromHSV(std::fmod(colour.getHue() + 0.5f, 1.0f), colour.getSaturation(),
                                 colour.getBrightness(), colour.getFloatAlpha());
}

// Cuts a box down to the view plus a small margin, so far-off notes don't reach the renderer with
// huge coordinates. The margin puts the cut edges outside the view, where their outline is not
// seen: in a view 320 wide, a box from -500 to 1000 becomes -4 to 324. A box with an infinite or
// NaN value, or one wholly outside, comes back empty, and callers skip it.
juce::Rectangle<float> FreeRollVisiblePart(juce::Rectangle<float> box, float width, float height)
{
    if (!box.isFinite())
        return {};
    constexpr float margin = 4.0f;
    return box.getIntersection(juce::Rectangle<float>(-margin, -margin, width + 2.0f * margin, height + 2.0f * margin));
}

void PaintFreeRollTrackLength(juce::Graphics& g, const FreeRollColours& colours, std::uint32_t trackLength,
                              float stepW, float scale, float width, float height)
{
    float x = static_cast<float>(trackLength) * stepW;
    // A line on the right edge would fall outside the component.
    if (x == width)
        x = width - 2.0f * scale;
    if (height > 0.0f)
    {
        g.setColour(juce::Colour(colours.mTrackLength));
        g.fillRect(std::trunc(x), 0.0f, 1.0f, height);
    }
    // The steps after the track's end are covered from one pixel right of the line. With 16 steps
    // of 10 pixels in a width of 320, the line is at 160 and the cover runs from 161 to 320.
    g.setColour(juce::Colour(colours.mInactive));
    g.fillRect(x + 1.0f, 0.0f, width - x - 1.0f, height);
}

namespace
{

constexpr float kMinLength = 0.1f;

// Rows sit in a byte: only the low 8 bits of a row number are compared.
bool SameRow(const FreeRollNote& note, std::int64_t row)
{
    return note.mRow == static_cast<std::uint8_t>(row & 0xFF);
}

} // namespace

template <std::uint32_t N>
const std::vector<std::string>& FreePianoRoll<N>::Roles()
{
    static const std::vector<std::string> roles {"IsRunning", "PositionPointerCurrentStep", "PositionPointerInStep",
                                                 "Data", "TrackLength"};
    return roles;
}

// Builds the roll from its element and style. The role names and the parameter names and ids go in
// together as one declaration, and the constructor needs them at once because it checks the data
// parameter. Colours are read afterwards, on the finished object.
template <std::uint32_t N>
std::unique_ptr<FreePianoRoll<N>> FreePianoRoll<N>::Create(const XmlNode& element, const std::string& title,
                                                           DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    // A negative count would wrap into billions of rows or steps.
    const int rows = std::max(0, Corvell::JuceCorvellLib::GetAttribute<int>("rows-count", &element, style, 128, shared.mNumericConstants, INT_MAX));
    const int steps =
        std::max(0, Corvell::JuceCorvellLib::GetAttribute<int>("track-max-length", &element, style, 32, shared.mNumericConstants, INT_MAX));
    auto roll = std::make_unique<FreePianoRoll>(
        title, shared.mParameterControllerGenerator,
        DeclarativeUI::ParamListDeclaration {Roles(), parameters.mNames, parameters.mIds},
        static_cast<std::uint32_t>(rows), static_cast<std::uint32_t>(steps));
    roll->ReadColourAttributes(element, style, shared);
    return roll;
}

template <std::uint32_t N>
FreePianoRoll<N>::FreePianoRoll(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                const DeclarativeUI::ParamListDeclaration& declaration, std::uint32_t rows,
                                std::uint32_t steps)
    : SmartComponent(name), IViewControlledWithParamList(generator, this, declaration), mRowsCount(rows),
      mTrackMaxLength(steps)
{
    DeclarativeUI::IParameterController& data = GetParameterControllerAt(kDataRole);
    // The parameter must hold exactly one Block, because WriteNotes sends and UpdateViewFromModel
    // copies in the whole struct byte for byte. A parameter without a byte value, or with another
    // size, stops construction here.
    const auto* block = dynamic_cast<const DeclarativeUI::IDataParameterController*>(&data);
    if (block == nullptr || block->GetValueBytes().size() != sizeof(Block))
        throw CException("data param must be size of " + std::to_string(sizeof(Block)) + " because you have specified "
                             + std::to_string(N) + " notes, you can change it with the attribute 'nb-notes'.",
                         "Corvell::JuceCorvellLib::FreePianoRoll::FreePianoRoll", __LINE__);
}

template <std::uint32_t N>
FreePianoRoll<N>::~FreePianoRoll() = default;

template <std::uint32_t N>
void FreePianoRoll<N>::ReadColourAttributes(const XmlNode& node, const XmlNode* style,
                                            const DeclarativeUI::SShared& shared)
{
    mColours.Read(node, style, shared);
    // Without keyboard focus, keyPressed would not be called for Delete and Ctrl+A.
    setWantsKeyboardFocus(true);
}

// Listeners are held as plain pointers and not owned: one must leave before it is destroyed.
// Adding the same one twice means two calls per change, while RemoveListener drops every entry for
// it.
template <std::uint32_t N>
void FreePianoRoll<N>::AddListener(Listener* listener)
{
    mListeners.push_back(listener);
}

template <std::uint32_t N>
void FreePianoRoll<N>::RemoveListener(Listener* listener)
{
    std::erase(mListeners, listener);
}

template <std::uint32_t N>
void FreePianoRoll<N>::NotifyListeners(const Block& block)
{
    // A listener may leave while it is told.
    const std::vector<Listener*> listeners = mListeners;
    for (Listener* listener : listeners)
        if (std::find(mListeners.begin(), mListeners.end(), listener) != mListeners.end())
            listener->NotesChanged(&block);
}

// Converts pixels to steps across and rows counted up from the bottom edge, so row 0 is the
// lowest. At 320 by 1280 pixels with 32 steps and 128 rows, the point (45, 1275) becomes 4.5 steps
// and 0.5 rows. The result is not clamped, so a drag outside the component gives values beyond the
// grid. An empty component gives 0.
template <std::uint32_t N>
typename FreePianoRoll<N>::GridPoint FreePianoRoll<N>::ToGrid(const juce::MouseEvent& event) const
{
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    const float xs = w > 0.0f ? static_cast<float>(mTrackMaxLength) * event.position.x / w : 0.0f;
    const float ys = h > 0.0f ? static_cast<float>(mRowsCount) * (h - event.position.y) / h : 0.0f;
    return {xs, ys};
}

// Finds the note under the pointer and chooses the edit mode for the next press. x is in pixels
// from the left and yb in pixels from the bottom, unlike JUCE's own y. Where notes overlap, the
// first in the list wins.
template <std::uint32_t N>
void FreePianoRoll<N>::UpdateHover(float x, float yb)
{
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    if (mRowsCount == 0 || w <= 0.0f || h <= 0.0f)
        return;
    const float stepW = w / static_cast<float>(mTrackMaxLength);
    const float xs = static_cast<float>(mTrackMaxLength) * x / w;
    const auto row = static_cast<std::int64_t>(std::floor(static_cast<float>(mRowsCount) * yb / h));
    mHoveredNote = kNoNote;
    for (std::uint32_t i = 0; i < mNotes.LiveCount(); ++i)
    {
        const FreeRollNote& note = mNotes.mNotes[i];
        if (SameRow(note, row) && note.mStart <= xs && xs < note.mStart + note.mLength)
        {
            mHoveredNote = i;
            break;
        }
    }
    // The track length line can be grabbed within a quarter step on either side and takes
    // precedence over a note below it. With steps 10 pixels wide and a length of 16, that is
    // between 157.5 and 162.5. mHoveredNote stays set even then.
    const float line = static_cast<float>(mTrackLength) * stepW;
    if (HasTrackLengthRole() && line - 0.25f * stepW < x && x < line + 0.25f * stepW)
    {
        mEditMode = kModeTrackLength;
        return;
    }
    if (mHoveredNote != kNoNote)
    {
        const FreeRollNote& note = mNotes.mNotes[mHoveredNote];
        // A note of no length would divide by zero below; the mode is left as it was.
        if (note.mLength == 0.0f)
            return;
        // The first 30% of a note resizes its start, the middle moves it and the last 30% resizes
        // its end. For a note from 4 to 6, the pointer at 4.5 gives 0.25 (start), 5 gives 0.5
        // (move) and 5.6 gives 0.8 (end).
        const float rel = (xs - note.mStart) / note.mLength;
        mEditMode = rel < 0.3f ? kModeResizeStart : rel < 0.7f ? kModeMove : kModeResizeEnd;
        return;
    }
    if (mEditMode != kModeRubberBand)
        mEditMode = kModeNone;
}

// Drops n notes that the caller has already marked. Marked starts sort behind the real ones, so
// lowering the count by n cuts off just those; n must therefore equal the number of marks. With n
// = 0 it only puts the list in order of start.
template <std::uint32_t N>
void FreePianoRoll<N>::RemoveMarkedNotes(std::uint32_t n)
{
    const std::uint32_t live = mNotes.LiveCount();
    if (n <= live)
    {
        std::sort(mNotes.mNotes.begin(), mNotes.mNotes.begin() + live,
                  [](const FreeRollNote& a, const FreeRollNote& b) { return a.mStart < b.mStart; });
        mNotes.mCount = live - n;
    }
    // Sorting changes the indices, so a remembered hover index could now name another note.
    mHoveredNote = kNoNote;
    mPressPosition = {0.0f, 0.0f};
}

template <std::uint32_t N>
std::uint32_t FreePianoRoll<N>::CountMarked(const Block& block) const noexcept
{
    std::uint32_t marked = 0;
    for (std::uint32_t i = 0; i < block.LiveCount(); ++i)
        if (block.mNotes[i].mStart >= MarkedStart())
            ++marked;
    return marked;
}

// Settles collisions between the note at index a and the others in its row, in the working copy
// only. An unselected note gives way to the edited one, whereas against another selected note the
// edited one gives way. Since each drag event starts again from mNotes, a neighbour that was cut
// or marked returns to its former shape when the edit moves off it.
template <std::uint32_t N>
void FreePianoRoll<N>::ResolveOverlaps(std::uint32_t a)
{
    FreeRollNote& edited = mDragNotes.mNotes[a];
    for (std::uint32_t i = 0; i < mDragNotes.LiveCount(); ++i)
    {
        if (i == a)
            continue;
        FreeRollNote& other = mDragNotes.mNotes[i];
        // For whole row numbers this pair of tests holds only when both rows are equal.
        const bool sameRow = edited.mRow < other.mRow + 1 && other.mRow < edited.mRow + 1;
        const bool overlap = edited.mStart < other.mStart + other.mLength && other.mStart < edited.mStart + edited.mLength;
        if (!sameRow || !overlap || edited.mLength <= 0.0f || other.mLength <= 0.0f)
            continue;
        if (other.IsSelected())
        {
            // The edited note ends where a later selected note starts; against an earlier one it
            // keeps its end and starts where the other stops.
            if (other.mStart > edited.mStart)
                edited.mLength = other.mStart - edited.mStart;
            else
            {
                const float end = edited.mStart + edited.mLength;
                edited.mStart = other.mStart + other.mLength;
                edited.mLength = end - edited.mStart;
            }
        }
        else if (edited.mStart < other.mStart + kMinLength)
            other.mStart = MarkedStart();
        else
            other.mLength = edited.mStart - other.mStart;
    }
}

// Sends the whole block, including the records past the live count, because the parameter's size
// is fixed.
template <std::uint32_t N>
void FreePianoRoll<N>::WriteNotes()
{
    GetParameterControllerAt(kDataRole).SetValueData(mNotes.Bytes(), sizeof(Block), false);
}

// Replaces the selection with the notes touched by a rectangle given in steps and rows, y counted
// up from the bottom. A note covers its row number up to the next one. The overlap must be more
// than zero both ways, so a note that only meets the edge is not selected, and a rectangle without
// width or height selects nothing.
template <std::uint32_t N>
void FreePianoRoll<N>::SelectNotesInRectangle(float x, float y, float w, float h)
{
    for (std::uint32_t i = 0; i < mNotes.LiveCount(); ++i)
    {
        FreeRollNote& note = mNotes.mNotes[i];
        const float row = note.mRow;
        const bool hit = std::min(note.mStart + note.mLength, x + w) - std::max(note.mStart, x) > 0.0f
                      && std::min(y + h, row + 1.0f) - std::max(y, row) > 0.0f;
        if (hit)
            note.mFlags |= FreeRollNote::kSelected;
        else
            note.mFlags &= static_cast<std::uint8_t>(~FreeRollNote::kSelected);
    }
    repaint();
}

template <std::uint32_t N>
void FreePianoRoll<N>::ClearSelection()
{
    for (std::uint32_t i = 0; i < mNotes.LiveCount(); ++i)
        mNotes.mNotes[i].mFlags &= static_cast<std::uint8_t>(~FreeRollNote::kSelected);
}

template <std::uint32_t N>
void FreePianoRoll<N>::Select(std::uint32_t index)
{
    mNotes.mNotes[index].mFlags |= FreeRollNote::kSelected;
}

template <std::uint32_t N>
void FreePianoRoll<N>::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    // JUCE measures y from the top, UpdateHover from the bottom.
    UpdateHover(event.position.x, static_cast<float>(getHeight()) - event.position.y);
    const GridPoint p = ToGrid(event);
    mPressPosition = {p.mX, p.mY};
    mErasedInPress = false;
    for (std::uint32_t i = 0; i < mNotes.LiveCount(); ++i)
        mNotes.mNotes[i].mFlags &= static_cast<std::uint8_t>(~(FreeRollNote::kHighlighted | FreeRollNote::kHovered));
    if (mEditMode != kModeNone && mHoveredNote != kNoNote)
    {
        // Pressing a note that is already selected keeps the selection, so a whole group can be
        // dragged by one of its notes. Pressing any other note selects it alone.
        if (!mNotes.mNotes[mHoveredNote].IsSelected())
        {
            ClearSelection();
            Select(mHoveredNote);
        }
        mDragActive = true;
        // Painting switches to the working copy as soon as mDragActive is set, so the copy must be
        // filled even before the first drag event.
        mDragNotes = mNotes;
    }
    else if (mEditMode == kModeNone)
        ClearSelection();
    NotifyListeners(mNotes);
    repaint();
}

// Turns a raw horizontal drag into a snapped one. Up to one step of travel the drag stays free;
// once it goes further, snapping stays on until the mouse is released, even if the pointer comes
// back. While Alt is held, mNoSnap passes the distance through unchanged.
template <std::uint32_t N>
float FreePianoRoll<N>::SnapDelta(float dx)
{
    if (!mSnapArmed)
    {
        if (std::abs(dx) <= 1.0f)
            return dx;
        mSnapArmed = true;
    }
    if (mNoSnap || mHoveredNote == kNoNote)
        return dx;
    const FreeRollNote& note = mNotes.mNotes[mHoveredNote];
    // The edge being edited is the one that snaps. It is read from the committed list, so it stays
    // the same throughout the drag.
    const float anchor = mEditMode == kModeResizeEnd ? note.mStart + note.mLength : note.mStart;
    const float m = std::fmod(anchor, 1.0f);
    // o is how far dx lies above the whole number below it. fmod keeps the sign of dx, so negative
    // values are lifted by one: -1.3 gives 0.7, matching a floor of -2.
    float o = std::fmod(dx, 1.0f);
    if (dx < 0.0f)
        o += 1.0f;
    // The edge may stop at a whole distance, keeping its offset within the step, or on a grid
    // line. From 2.25, t is 0.375: a dx of 1.3 becomes 1 (edge at 3.25), 1.5 becomes 1.75 (edge at
    // 4) and 1.9 becomes 2 (edge at 4.25). An edge already on the grid simply rounds to the
    // nearest step.
    const float t = (1.0f - m) / 2.0f;
    if (o < t)
        return std::floor(dx);
    if (o < t + 0.5f)
        return std::floor(dx) + (1.0f - m);
    return std::ceil(dx);
}

template <std::uint32_t N>
bool FreePianoRoll<N>::DragResizeStart(float dx)
{
    for (std::uint32_t i = 0; i < mDragNotes.LiveCount(); ++i)
    {
        FreeRollNote& note = mDragNotes.mNotes[i];
        if (!note.IsSelected())
            continue;
        // The note's end stays fixed, so what the start gains the length loses. The shift is
        // limited to leave the minimum length and not to pass step 0: for a note at 2 with length
        // 1, a dx of 1.5 is cut to 0.9, leaving 0.1 at 2.9.
        const float d = note.mLength - dx < kMinLength ? note.mLength - kMinLength
                      : note.mStart + dx < 0.0f        ? -note.mStart
                                                       : dx;
        note.mStart += d;
        note.mLength -= d;
        ResolveOverlaps(i);
    }
    return true;
}

template <std::uint32_t N>
bool FreePianoRoll<N>::DragResizeEnd(float dx)
{
    const auto steps = static_cast<float>(mTrackMaxLength);
    // The index is unsigned, so it is tested before it is lowered; a plain i >= 0 test would never
    // end the loop.
    for (std::uint32_t i = mDragNotes.LiveCount(); i-- > 0;)
    {
        FreeRollNote& note = mDragNotes.mNotes[i];
        if (!note.IsSelected())
            continue;
        // The length stays between the minimum and the end of the grid. With 32 steps, a note at
        // 30 with length 1 and a dx of 3 is held to length 2.
        note.mLength = note.mLength + dx < kMinLength ? kMinLength : std::min(note.mLength + dx, steps - note.mStart);
        ResolveOverlaps(i);
    }
    return true;
}

// Moves the selected notes as one block. The first pass finds the range of shifts that keeps every
// selected note inside the grid, and one common shift is then applied, so the notes keep their
// distances to each other.
template <std::uint32_t N>
bool FreePianoRoll<N>::DragMove(float dx, float dy)
{
    const auto steps = static_cast<float>(mTrackMaxLength);
    float lowX = -std::numeric_limits<float>::max();
    float highX = std::numeric_limits<float>::max();
    std::int64_t lowY = std::numeric_limits<std::int64_t>::min();
    std::int64_t highY = std::numeric_limits<std::int64_t>::max();
    for (std::uint32_t i = 0; i < mDragNotes.LiveCount(); ++i)
    {
        const FreeRollNote& note = mDragNotes.mNotes[i];
        if (!note.IsSelected())
            continue;
        lowX = std::max(lowX, -note.mStart);
        highX = std::min(highX, steps - (note.mStart + note.mLength));
        // With selected notes in rows 3 and 10 of 128, the shift may run from -3 to 117.
        lowY = std::max(lowY, -static_cast<std::int64_t>(note.mRow));
        highY = std::min(highY, static_cast<std::int64_t>(mRowsCount) - 1 - note.mRow);
    }
    dx = dx < lowX ? lowX : std::min(dx, highX);
    // Only whole rows count, and truncation treats up and down alike: 0.9 or -0.9 rows move
    // nothing.
    auto rows = static_cast<std::int64_t>(std::trunc(dy));
    rows = rows < lowY ? lowY : std::min(rows, highY);
    for (std::uint32_t i = 0; i < mDragNotes.LiveCount(); ++i)
    {
        FreeRollNote& note = mDragNotes.mNotes[i];
        if (!note.IsSelected())
            continue;
        note.mRow = static_cast<std::uint8_t>(note.mRow + rows);
        note.mStart += dx;
    }
    // Collisions are settled only after every selected note has moved; otherwise a moved note
    // could collide with the old place of one still to be moved.
    for (std::uint32_t i = 0; i < mDragNotes.LiveCount(); ++i)
        if (mDragNotes.mNotes[i].IsSelected())
            ResolveOverlaps(i);
    return true;
}

// Sets the track length to the step line nearest the pointer. Returns false when the result is out
// of range or unchanged, so the parameter is not written again for each small movement.
template <std::uint32_t N>
bool FreePianoRoll<N>::DragTrackLength(float xs)
{
    const float c = std::round(xs);
    // The track length is a parameter index + 1: below one step it has no value to send.
    if (c < 1.0f || c > static_cast<float>(mTrackMaxLength) || static_cast<std::uint32_t>(c) == mTrackLength)
        return false;
    mTrackLength = static_cast<std::uint32_t>(c);
    if (HasTrackLengthRole())
    {
        // The parameter runs from 0 to 1 over the lengths 1 to mTrackMaxLength: 16 of 32 steps
        // sends 15 / 31. With a single possible length the divisor would be zero, so 0 is sent.
        const float value = mTrackMaxLength == 1 ? 0.0f : (c - 1.0f) / static_cast<float>(mTrackMaxLength - 1);
        GetParameterControllerAt(kTrackLengthRole).SetValue(value, false);
    }
    return true;
}

template <std::uint32_t N>
void FreePianoRoll<N>::mouseDrag(const juce::MouseEvent& event)
{
    SmartComponent::mouseDrag(event);
    mNoSnap = event.mods.isAltDown();
    const GridPoint p = ToGrid(event);
    float dx = p.mX - mPressPosition[0];
    const float dy = p.mY - mPressPosition[1];
    // Distances are measured from the press, not from the last event, so each event must start
    // again from the committed list; applying them to the previous result would add them up.
    mDragNotes = mNotes;
    const bool noteMode = mEditMode == kModeResizeStart || mEditMode == kModeResizeEnd || mEditMode == kModeMove;
    if (noteMode)
        dx = SnapDelta(dx);
    bool changed = false;
    if (event.mods.isRightButtonDown())
    {
        if (mHoveredNote != kNoNote)
        {
            // Erasing works on the committed list itself. RemoveMarkedNotes also clears the hover,
            // so the following drag events of this press don't erase whichever note took over the
            // index.
            mNotes.mNotes[mHoveredNote].mStart = MarkedStart();
            RemoveMarkedNotes(1);
            mDragNotes = mNotes;
            mErasedInPress = true;
            changed = true;
        }
    }
    // Without a hovered note (removed by the right button) the note modes have nothing to edit.
    else if (noteMode && mHoveredNote == kNoNote)
    {
    }
    else if (noteMode)
    {
        // A list that came from the parameter meanwhile ended the drawn drag: this event resumes it.
        mDragActive = true;
        if (mEditMode == kModeResizeStart)
            changed = DragResizeStart(dx);
        else if (mEditMode == kModeResizeEnd)
            changed = DragResizeEnd(dx);
        else
            changed = DragMove(dx, dy);
    }
    else if (mEditMode == kModeTrackLength)
        changed = DragTrackLength(p.mX);
    else
    {
        mEditMode = kModeRubberBand;
        // Stored as left, bottom, width and height in grid units, whichever way the pointer was
        // dragged.
        mRubberBand = {std::min(mPressPosition[0], p.mX), std::min(mPressPosition[1], p.mY),
                       std::abs(mPressPosition[0] - p.mX), std::abs(mPressPosition[1] - p.mY)};
        SelectNotesInRectangle(mRubberBand[0], mRubberBand[1], mRubberBand[2], mRubberBand[3]);
        // The selection was made on the committed list: the working copy shows it too.
        mDragNotes = mNotes;
        changed = true;
    }
    // Listeners follow the edit through the working copy before anything is written to the
    // parameter.
    NotifyListeners(mDragNotes);
    if (changed)
        repaint();
}

template <std::uint32_t N>
void FreePianoRoll<N>::mouseUp(const juce::MouseEvent& event)
{
    SmartComponent::mouseUp(event);
    mSnapArmed = false;
    mDragActive = false;
    const GridPoint p = ToGrid(event);
    const float dx = p.mX - mPressPosition[0];
    // Makes the working copy the committed list, drops the marked notes and writes the parameter,
    // in that order: writing first would store the marked notes too.
    const auto commit = [this] {
        mNotes = mDragNotes;
        // Notes covered by the edit leave the list, or they fill it unseen past the grid.
        RemoveMarkedNotes(CountMarked(mNotes));
        WriteNotes();
    };
    // A note erased by the right button is saved whatever the rest of the press did.
    if (std::exchange(mErasedInPress, false))
        commit();
    else if (mEditMode == kModeResizeStart || mEditMode == kModeResizeEnd)
    {
        // A click without horizontal travel changes nothing and so doesn't write the parameter.
        if (dx != 0.0f)
            commit();
    }
    else if (mEditMode == kModeMove)
    {
        // The vertical test truncates just as DragMove does, so a drag of less than one row with
        // no sideways travel is not saved.
        if (dx != 0.0f || std::trunc(p.mY - mPressPosition[1]) != 0.0f)
            commit();
    }
    repaint();
    NotifyListeners(mNotes);
    if (mEditMode == kModeRubberBand)
        mEditMode = kModeNone;
}

template <std::uint32_t N>
void FreePianoRoll<N>::mouseMove(const juce::MouseEvent& event)
{
    SmartComponent::mouseMove(event);
    // UpdateHover overwrites the index, and the old one is needed to take the hover flag off its
    // note.
    const std::uint32_t previous = mHoveredNote;
    UpdateHover(event.position.x, static_cast<float>(getHeight()) - event.position.y);
    switch (mEditMode)
    {
    case kModeResizeStart: setMouseCursor(juce::MouseCursor::LeftEdgeResizeCursor); break;
    case kModeResizeEnd: setMouseCursor(juce::MouseCursor::RightEdgeResizeCursor); break;
    case kModeMove: setMouseCursor(juce::MouseCursor::UpDownLeftRightResizeCursor); break;
    case kModeTrackLength: setMouseCursor(juce::MouseCursor::LeftRightResizeCursor); break;
    default: setMouseCursor(juce::MouseCursor::NormalCursor); break;
    }
    if (previous == mHoveredNote)
        return;
    if (previous < mNotes.LiveCount())
        mNotes.mNotes[previous].mFlags &= static_cast<std::uint8_t>(~FreeRollNote::kHovered);
    if (mHoveredNote != kNoNote)
        mNotes.mNotes[mHoveredNote].mFlags |= FreeRollNote::kHovered;
    NotifyListeners(mNotes);
}

// On an empty place this adds a one-step note at the start of the step; on a note it deletes that
// note.
template <std::uint32_t N>
void FreePianoRoll<N>::mouseDoubleClick(const juce::MouseEvent& event)
{
    UpdateHover(event.position.x, static_cast<float>(getHeight()) - event.position.y);
    if (mHoveredNote == kNoNote)
    {
        const GridPoint p = ToGrid(event);
        const float cell = std::floor(p.mX);
        const auto row = static_cast<std::int64_t>(std::trunc(p.mY));
        std::uint32_t marked = 0;
        for (std::uint32_t i = 0; i < mNotes.LiveCount(); ++i)
        {
            FreeRollNote& note = mNotes.mNotes[i];
            // Notes in this row that start within the same step are replaced, even if the pointer
            // missed them. With a note at 4.5 of length 0.25, a double click at 4.2 removes it and
            // adds one from 4 to 5.
            if (std::floor(note.mStart) == cell && SameRow(note, row))
            {
                note.mStart = MarkedStart();
                ++marked;
            }
        }
        if (marked > 0)
            RemoveMarkedNotes(marked);
        // A full list takes no further note; writing past the last record would leave the array.
        if (mNotes.mCount < N)
        {
            FreeRollNote& added = mNotes.mNotes[mNotes.mCount];
            added.mStart = cell;
            added.mLength = 1.0f;
            added.mRow = static_cast<std::uint8_t>(row & 0xFF);
            added.mVelocity = 100;
            added.mFlags = 0;
            ++mNotes.mCount;
        }
        // The new note was appended at the end; removing none just sorts it into place.
        RemoveMarkedNotes(0);
    }
    else
    {
        mNotes.mNotes[mHoveredNote].mStart = MarkedStart();
        RemoveMarkedNotes(1);
    }
    WriteNotes();
    NotifyListeners(mNotes);
    repaint();
}

template <std::uint32_t N>
bool FreePianoRoll<N>::keyPressed(const juce::KeyPress& key)
{
    if (key.getKeyCode() == juce::KeyPress::deleteKey)
    {
        std::uint32_t marked = 0;
        for (std::uint32_t i = 0; i < mNotes.LiveCount(); ++i)
            if (mNotes.mNotes[i].IsSelected())
            {
                mNotes.mNotes[i].mStart = MarkedStart();
                ++marked;
            }
        RemoveMarkedNotes(marked);
        // A velocity lane's hover copy no longer shows the list.
        mDragActive = false;
        WriteNotes();
        NotifyListeners(mNotes);
    }
    else if ((key.getKeyCode() == 'A' || key.getKeyCode() == 'a') && key.getModifiers().isCtrlDown())
    {
        // A rectangle over the whole grid selects every note that lies in it; the selection is not
        // written to the parameter here.
        SelectNotesInRectangle(0.0f, 0.0f, static_cast<float>(mTrackMaxLength) + 1.0f, static_cast<float>(mRowsCount));
        NotifyListeners(mNotes);
    }
    repaint();
    // Returning false tells JUCE the key was not consumed, so it goes on to the parent components.
    return false;
}

template <std::uint32_t N>
juce::Colour FreePianoRoll<N>::GetVelocityColour(float v) const
{
    return FreeRollVelocityColour(mColours.mNotes, v, 0.8f, 0.2f);
}

// Brings a parameter change into the view. A data block of the wrong size leaves the current notes
// in place, and a track length index of 15 means 16 steps.
template <std::uint32_t N>
void FreePianoRoll<N>::UpdateViewFromModel(std::int32_t paramId)
{
    const std::int32_t role = GetParamIdxFromId(paramId);
    if (role == kDataRole)
    {
        const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(&GetParameterControllerAt(role));
        const std::vector<std::uint8_t> bytes = data != nullptr ? data->GetValueBytes() : std::vector<std::uint8_t> {};
        if (bytes.size() == sizeof(Block))
        {
            std::memcpy(&mNotes, bytes.data(), sizeof(Block));
            // A count beyond the records is taken as a full list.
            mNotes.mCount = mNotes.LiveCount();
        }
        // A preset or an undo replaces whatever copy a gesture was showing.
        mDragActive = false;
        // The indices and the press point belonged to the replaced list.
        mHoveredNote = kNoNote;
        mPressPosition = {0.0f, 0.0f};
    }
    else if (role == kTrackLengthRole)
        mTrackLength = static_cast<std::uint32_t>(GetParameterControllerAt(role).GetDiscreteIndex() + 1);
    NotifyListeners(mNotes);
    repaint();
}

template <std::uint32_t N>
void FreePianoRoll<N>::PaintComponent(juce::Graphics& g)
{
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    const auto steps = static_cast<float>(mTrackMaxLength);
    const float stepW = steps > 0.0f ? w / steps : 0.0f;
    const float rowH = mRowsCount > 0 ? h / static_cast<float>(mRowsCount) : 0.0f;
    const float scale = GetScaleFactor();

    // The background alternates its colour every four steps: 32 steps give 8 bands.
    const std::uint32_t groups = mTrackMaxLength / 4;
    if (groups > 0)
    {
        const float groupW = w / static_cast<float>(groups);
        for (std::uint32_t l = 0; l < groups; ++l)
            for (std::uint32_t i = 0; i < mRowsCount; ++i)
            {
                juce::Colour colour((l % 2 == 0) ? mColours.mBgDark : mColours.mBgLight);
                // Darkens the rows of the black keys. i counts from the top, so with 128 rows i =
                // 1 is row 126; its key is 10, which is darkened, and 126 % 12 = 6 is indeed F
                // sharp in MIDI numbering.
                const std::uint32_t key = (i + 9) % 12;
                if (key == 1 || key == 3 || key == 6 || key == 8 || key == 10)
                    colour = juce::Colour(static_cast<std::uint8_t>(colour.getRed() * 0.8333333f),
                                          static_cast<std::uint8_t>(colour.getGreen() * 0.8333333f),
                                          static_cast<std::uint8_t>(colour.getBlue() * 0.8333333f), colour.getAlpha());
                g.setColour(colour);
                g.fillRect(static_cast<float>(l) * groupW, static_cast<float>(i) * rowH, groupW, rowH);
            }
    }

    g.setColour(juce::Colour(mColours.mLines));
    // Lines are placed on whole pixels, which keeps them one pixel wide and sharp.
    if (h > 0.0f)
        for (std::uint32_t i = 0; i < mTrackMaxLength; ++i)
            g.fillRect(std::trunc(static_cast<float>(i) * stepW + 0.5f), 0.0f, 1.0f, h);
    if (w > 0.0f)
        for (std::uint32_t i = 0; i < mRowsCount; ++i)
            g.fillRect(0.0f, std::trunc(static_cast<float>(i) * rowH + 0.5f), w, 1.0f);

    const Block& shown = mDragActive ? mDragNotes : mNotes;
    if (mDragActive && mHoveredNote < shown.LiveCount())
    {
        const FreeRollNote& note = shown.mNotes[mHoveredNote];
        // A guide over the full height marks the edge being edited, and is twice as wide while
        // snapping is in effect.
        const float x0 = mEditMode == kModeResizeEnd ? note.mStart + note.mLength : note.mStart;
        const float k = mSnapArmed && !mNoSnap ? 4.0f : 2.0f;
        const juce::Rectangle<float> marker = FreeRollVisiblePart({x0 * stepW, 0.0f, k * scale, h}, w, h);
        g.setColour(juce::Colour(0xFF000000));
        if (!marker.isEmpty())
            g.drawRect(marker, 1.0f);
    }

    for (std::uint32_t i = 0; i < shown.LiveCount(); ++i)
    {
        const FreeRollNote& note = shown.mNotes[i];
        // Rows count from the bottom but pixels from the top, hence the subtraction. The 0.99 and
        // 0.98 leave a hundredth of a row free above and below each note.
        const juce::Rectangle<float> box = FreeRollVisiblePart(
            {note.mStart * stepW, (static_cast<float>(mRowsCount) - static_cast<float>(note.mRow) - 0.99f) * rowH,
             (std::max(note.mLength, kMinLength) - 0.02f) * stepW, 0.98f * rowH},
            w, h);
        if (box.isEmpty())
            continue;
        // Velocity is scaled from 0 to 127 down to 0 to 1, so the 100 of a new note gives about
        // 0.79.
        juce::Colour colour = GetVelocityColour(static_cast<float>(note.mVelocity) / 127.0f);
        if ((note.mFlags & FreeRollNote::kHighlighted) != 0)
            colour = FreeRollHueShifted(colour);
        g.setColour(colour);
        g.fillRect(box);
        g.setColour(juce::Colour(note.IsSelected() ? mColours.mEditedNote : 0xFF000000));
        g.drawRect(box, 1.0f);
    }

    PaintFreeRollTrackLength(g, mColours, mTrackLength, stepW, scale, w, h);

    if (mEditMode == kModeRubberBand)
    {
        g.setColour(juce::Colour(0xFFFFFFFF));
        // The band's y is its lower edge in rows, so its height is subtracted as well to reach the
        // top edge in pixels.
        g.drawRect(juce::Rectangle<float>(mRubberBand[0] * stepW,
                                          (static_cast<float>(mRowsCount) - mRubberBand[1] - mRubberBand[3]) * rowH,
                                          mRubberBand[2] * stepW, mRubberBand[3] * rowH),
                   2.0f);
    }
}

// The member templates are defined in this source file, so other sources can link only against the
// sizes instantiated here. Another note count needs its own line.
template class FreePianoRoll<1024>;

} // namespace Corvell::JuceCorvellLib
