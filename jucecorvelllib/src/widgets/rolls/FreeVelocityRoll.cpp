/*
 * Shows the velocity of each note as a bar on a step axis and lets the mouse change it. mNotes
 * holds the settled list, mDragNotes the working copy, and mDragActive picks the one that is
 * painted. Lists come in from the linked piano roll through NotesChanged. Hovering and dragging
 * mirror the working copy into that roll, and the release makes it the settled list and has the
 * roll write its parameter. A different list that comes in during a press cancels this path, so
 * the release then writes nothing. Without a linked roll the lane still edits, but only its own
 * copy.
 */
#include "jucecorvelllib/src/widgets/rolls/FreeVelocityRoll.h"

#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace Corvell::JuceCorvellLib
{

namespace
{

// Serves as a fraction of the height for drawing and hit tests, and also as a width in steps for
// the rubber band.
constexpr float kBarHead = 0.05f;
constexpr std::uint8_t kHoverFlags = FreeRollNote::kHighlighted | FreeRollNote::kHovered;

// Top of a bar, as a fraction of the height from the top.
float BarTop(const FreeRollNote& note)
{
    return 0.95f - (static_cast<float>(note.mVelocity) - 1.0f) * 0.95f / 127.0f;
}

template <typename Block>
void ClearFlags(Block& block, std::uint8_t flags)
{
    for (std::uint32_t i = 0; i < block.LiveCount(); ++i)
        block.mNotes[i].mFlags &= static_cast<std::uint8_t>(~flags);
}

/** The same notes, whatever their selection and hover flags. */
template <typename Block>
bool SameNotes(const Block& a, const Block& b)
{
    if (a.LiveCount() != b.LiveCount())
        return false;
    for (std::uint32_t i = 0; i < a.LiveCount(); ++i)
    {
        const FreeRollNote& x = a.mNotes[i];
        const FreeRollNote& y = b.mNotes[i];
        if (x.mStart != y.mStart || x.mLength != y.mLength || x.mRow != y.mRow || x.mVelocity != y.mVelocity
            || x.mReserved != y.mReserved)
            return false;
    }
    return true;
}

} // namespace

template <std::uint32_t N>
const std::vector<std::string>& FreeVelocityRoll<N>::Roles()
{
    // The position in this list is the role index that UpdateViewFromModel compares against, so
    // the order must not change.
    static const std::vector<std::string> roles {"IsRunning", "PositionPointerCurrentStep", "PositionPointerInStep",
                                                 "TrackLength"};
    return roles;
}

template <std::uint32_t N>
std::unique_ptr<FreeVelocityRoll<N>> FreeVelocityRoll<N>::Create(const XmlNode& element, const std::string& title,
                                                                 DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    // A negative count is raised to 0 before the cast to unsigned, which would otherwise turn -1
    // into more than four billion steps.
    const int steps =
        std::max(0, Corvell::JuceCorvellLib::GetAttribute<int>("track-max-length", &element, style, 32, shared.mNumericConstants, INT_MAX));
    const std::string pianoRoll = shared.GetOptionalStringAttribute("free-piano-roll", &element, nullptr, "");
    auto roll = std::make_unique<FreeVelocityRoll>(
        title, shared.mParameterControllerGenerator,
        DeclarativeUI::ParamListDeclaration {Roles(), parameters.mNames, parameters.mIds}, pianoRoll,
        static_cast<std::uint32_t>(steps));
    roll->ReadColourAttributes(element, style, shared);
    return roll;
}

template <std::uint32_t N>
FreeVelocityRoll<N>::FreeVelocityRoll(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                      const DeclarativeUI::ParamListDeclaration& declaration,
                                      const std::string& pianoRollName, std::uint32_t steps)
    : SmartComponent(name), IViewControlledWithParamList(generator, this, declaration), mTrackMaxLength(steps),
      mPianoRollName(pianoRollName)
{
}

template <std::uint32_t N>
FreeVelocityRoll<N>::~FreeVelocityRoll()
{
    // Unregisters from the roll, whose listener list holds plain pointers and would otherwise keep
    // one to a destroyed lane.
    if (mPianoRoll != nullptr)
        mPianoRoll->RemoveListener(this);
}

template <std::uint32_t N>
void FreeVelocityRoll<N>::ReadColourAttributes(const XmlNode& node, const XmlNode* style,
                                               const DeclarativeUI::SShared& shared)
{
    mColours.Read(node, style, shared);
}

// Links the lane to its piano roll by name, which works only once the roll exists. A name that
// finds nothing, or a component of another type, leaves the current link as it is. Finding the
// same roll again returns early, so the lane is not registered twice.
template <std::uint32_t N>
void FreeVelocityRoll<N>::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    auto* roll = dynamic_cast<PianoRoll*>(shared.FindComponent(mPianoRollName));
    if (roll == nullptr || roll == mPianoRoll.getComponent())
        return;
    if (mPianoRoll != nullptr)
        mPianoRoll->RemoveListener(this);
    roll->AddListener(this);
    mPianoRoll = roll;
}

template <std::uint32_t N>
void FreeVelocityRoll<N>::UpdateViewFromModel(std::int32_t paramId)
{
    if (GetParamIdxFromId(paramId) == kTrackLengthRole)
        mTrackLength = static_cast<std::uint32_t>(GetParameterControllerAt(kTrackLengthRole).GetDiscreteIndex() + 1);
    // The index counts from 0 and the length from 1: index 15 means 16 steps.
    repaint();
}

template <std::uint32_t N>
void FreeVelocityRoll<N>::NotesChanged(const Block* block)
{
    if (mPressed)
    {
        // Any change of the roll's parameters (the track length, the play position) sends its
        // notes: the same list keeps the press's selection and drag.
        if (block == nullptr || SameNotes(*block, mNotes))
            return;
        // A new list (a preset, an undo, the host) ends the press: the release keeps it as it came.
        mPressSuperseded = true;
        mRubberBandActive = false;
    }
    mDragActive = false;
    if (block != nullptr)
        mNotes = *block;
    repaint();
}

template <std::uint32_t N>
void FreeVelocityRoll<N>::mouseExit(const juce::MouseEvent&)
{
    // The hover copy pushed to the piano roll would stay on show until some later release.
    if (mPressed)
        return;
    // Also drops the working copy, so both components go back to painting their settled notes.
    ClearFlags(mNotes, kHoverFlags);
    mDragActive = false;
    if (mPianoRoll != nullptr && mPianoRoll->mDragActive)
    {
        mPianoRoll->mDragActive = false;
        mPianoRoll->repaint();
    }
    repaint();
}

template <std::uint32_t N>
float FreeVelocityRoll<N>::StepWidth() const
{
    return mTrackMaxLength > 0 ? static_cast<float>(getWidth()) / static_cast<float>(mTrackMaxLength) : 0.0f;
}

// Finds the bar under a point in pixels, or returns -1. The target is as tall as the head but as
// long as the whole note: at height 200, velocity 64 is hit from about y 95.7 to 105.7. Selected
// notes are tried first, so where bars coincide, as in a chord of equal velocities, the press
// keeps hold of the selection; they are also painted over the unselected ones.
template <std::uint32_t N>
std::int32_t FreeVelocityRoll<N>::NoteAtPosition(float x, float y) const
{
    const auto h = static_cast<float>(getHeight());
    const float stepW = StepWidth();
    const auto hit = [&](const FreeRollNote& note) {
        const float top = BarTop(note) * h;
        return top <= y && y <= top + kBarHead * h && note.mStart * stepW <= x && x < (note.mStart + note.mLength) * stepW;
    };
    for (const bool selected : {true, false})
        for (std::uint32_t i = 0; i < mNotes.LiveCount(); ++i)
            if (mNotes.mNotes[i].IsSelected() == selected && hit(mNotes.mNotes[i]))
                return static_cast<std::int32_t>(i);
    return -1;
}

// Shows the working copy in the piano roll by setting its public members. It neither touches the
// roll's settled notes nor writes the parameter; only mouseUp does. Clearing the hovered index
// keeps the roll from pointing at a note of its own earlier hover.
template <std::uint32_t N>
void FreeVelocityRoll<N>::PushToPianoRoll()
{
    if (mPianoRoll == nullptr)
        return;
    mPianoRoll->mDragNotes = mDragNotes;
    mPianoRoll->mDragActive = true;
    mPianoRoll->mHoveredNote = PianoRoll::kNoNote;
    mPianoRoll->mPressPosition = {0.0f, 0.0f};
    mPianoRoll->repaint();
}

template <std::uint32_t N>
void FreeVelocityRoll<N>::mouseMove(const juce::MouseEvent& event)
{
    ClearFlags(mNotes, kHoverFlags);
    const std::int32_t hit = NoteAtPosition(event.position.x, event.position.y);
    if (hit >= 0)
        mNotes.mNotes[static_cast<std::uint32_t>(hit)].mFlags |= kHoverFlags;
    // Hovering uses the same working copy as a drag, so mDragActive alone does not mean that a
    // button is down; mPressed does.
    mDragNotes = mNotes;
    PushToPianoRoll();
    mDragActive = true;
    repaint();
}

template <std::uint32_t N>
void FreeVelocityRoll<N>::mouseDown(const juce::MouseEvent& event)
{
    const std::int32_t hit = NoteAtPosition(event.position.x, event.position.y);
    mDragActive = true;
    mPressed = true;
    mPressSuperseded = false;
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    // Kept in steps and as a fraction of the height from the top, the units the rubber band is
    // measured in. An empty component gives 0 instead of a division by zero.
    mPressPosition = {w > 0.0f ? event.position.x / w * static_cast<float>(mTrackMaxLength) : 0.0f,
                      h > 0.0f ? event.position.y / h : 0.0f};
    // A press on empty space drops the selection and starts a rubber band. On a selected note it
    // keeps the selection, so the whole group is dragged. On an unselected note it selects that
    // one alone.
    if (hit < 0)
    {
        ClearFlags(mNotes, 0xFF);
        mRubberBandActive = true;
    }
    else if (mNotes.mNotes[static_cast<std::uint32_t>(hit)].IsSelected())
        ClearFlags(mNotes, kHoverFlags);
    else
    {
        ClearFlags(mNotes, 0xFF);
        mNotes.mNotes[static_cast<std::uint32_t>(hit)].mFlags |= FreeRollNote::kSelected;
    }
    // From here until the release mNotes stays as the starting point, which mouseDrag measures
    // from and NotesChanged compares with.
    mDragNotes = mNotes;
    PushToPianoRoll();
    repaint();
}

template <std::uint32_t N>
void FreeVelocityRoll<N>::mouseDrag(const juce::MouseEvent& event)
{
    if (mPressSuperseded)
        return;
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    if (mRubberBandActive)
    {
        const float cx = w > 0.0f ? event.position.x / w * static_cast<float>(mTrackMaxLength) : 0.0f;
        const float cy = h > 0.0f ? event.position.y / h : 0.0f;
        // The smaller corner and absolute sizes give a valid rectangle whichever way the mouse is
        // dragged.
        mRubberBand = {std::min(mPressPosition[0], cx), std::min(mPressPosition[1], cy),
                       std::abs(mPressPosition[0] - cx), std::abs(mPressPosition[1] - cy)};
        const auto [rx, ry, rw, rh] = mRubberBand;
        for (std::uint32_t i = 0; i < mDragNotes.LiveCount(); ++i)
        {
            FreeRollNote& note = mDragNotes.mNotes[i];
            const float top = BarTop(note);
            // Tests a small box at the note's start, not its tail. The overlap must be above zero
            // in both directions, so a band without width or height selects nothing. Notes that
            // miss are deselected, since the band can shrink again.
            const bool hit = std::min(rx + rw, note.mStart + kBarHead) - std::max(rx, note.mStart) > 0.0f
                          && std::min(ry + rh, top + kBarHead) - std::max(ry, top) > 0.0f;
            if (hit)
                note.mFlags |= FreeRollNote::kSelected;
            else
                note.mFlags &= static_cast<std::uint8_t>(~FreeRollNote::kSelected);
        }
    }
    else
    {
        // Starts over from the press state on each event, so offsets do not add up and clamping
        // loses nothing: a note at 120 dragged by 10 stops at 127, and moving back to an offset of
        // 2 gives 122.
        mDragNotes = mNotes;
        // An empty lane has no height to measure a drag against.
        const float rows = h > 0.0f ? -std::round(event.position.y - event.mouseDownPosition.y) * (kVelocityPerHeight / h)
                                    : 0.0f;
        // Upward movement is positive, and truncation ignores a fraction below one velocity unit
        // in either direction. All selected notes get the same offset, each clamped on its own to
        // 1 to 127.
        const auto k = static_cast<int>(std::trunc(rows));
        for (std::uint32_t i = 0; i < mDragNotes.LiveCount(); ++i)
        {
            FreeRollNote& note = mDragNotes.mNotes[i];
            if (note.IsSelected())
                note.mVelocity = static_cast<std::uint8_t>(std::clamp(static_cast<int>(note.mVelocity) + k, 1, 127));
        }
    }
    PushToPianoRoll();
    repaint();
}

template <std::uint32_t N>
void FreeVelocityRoll<N>::mouseUp(const juce::MouseEvent&)
{
    // Cleared before WriteNotes, so a NotesChanged call that comes during the write is taken as an
    // ordinary update and not as one that interrupts a press.
    mPressed = false;
    const bool superseded = std::exchange(mPressSuperseded, false);
    // After a superseded press mDragActive is false, unless a later event set it, so the list that
    // came in is kept and the old working copy is not put back.
    if (mDragActive)
        mNotes = mDragNotes;
    mRubberBandActive = false;
    if (mPianoRoll != nullptr)
    {
        mPianoRoll->mDragActive = false;
        if (!superseded)
        {
            // The roll writes its own mNotes, so it must receive the list first. A plain click
            // writes too, which stores the changed selection flags.
            mPianoRoll->mNotes = mNotes;
            mPianoRoll->WriteNotes();
        }
        mPianoRoll->mHoveredNote = PianoRoll::kNoNote;
        mPianoRoll->mPressPosition = {0.0f, 0.0f};
        mPianoRoll->repaint();
    }
    mDragActive = false;
    repaint();
}

template <std::uint32_t N>
juce::Colour FreeVelocityRoll<N>::GetVelocityColour(float v) const
{
    // At v = 0 the base colour keeps 0.3 of its saturation and 0.6 of its brightness; both factors
    // reach 1 at v = 1.
    return FreeRollVelocityColour(mColours.mNotes, v, 0.7f, 0.3f);
}

// Draws the head as a circle and the rest of the note as a line one pixel high. The outline is
// drawn last, over the start of the tail. Both parts are checked for visibility, because notes can
// lie far outside the component.
template <std::uint32_t N>
void FreeVelocityRoll<N>::DrawVelocityBar(float start, float length, float v, float stepW, juce::Graphics& g,
                                          bool selected, bool hovered) const
{
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    const float d = kBarHead * h;
    const float x = start * stepW;
    const float y = (1.0f - v) * 0.95f * h;
    juce::Colour colour = GetVelocityColour(v);
    if (hovered)
        colour = FreeRollHueShifted(colour);
    const juce::Rectangle<float> head(x, y, d, d);
    const bool headShows = !FreeRollVisiblePart(head, w, h).isEmpty();
    g.setColour(colour);
    if (headShows)
        g.fillEllipse(head);
    const juce::Colour line = selected ? juce::Colour(mColours.mEditedNote) : !hovered ? juce::Colour(0xFF000000) : colour;
    g.setColour(line);
    // The 0.02 step taken off leaves a gap before a note that follows directly. With 40 pixels per
    // step and a height of 200, a note of one step gives 39.2; the head takes 10 and the tail
    // 29.2. A note no longer than its head gets no tail.
    const float l = (length - 0.02f) * stepW;
    if (l > d)
    {
        const juce::Rectangle<float> tail = FreeRollVisiblePart({x + d, std::trunc(y + d / 2.0f), l - d, 1.0f}, w, h);
        if (!tail.isEmpty())
            g.fillRect(tail);
    }
    if (headShows)
        g.drawEllipse(head, 1.0f);
}

template <std::uint32_t N>
void FreeVelocityRoll<N>::PaintComponent(juce::Graphics& g)
{
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    const float stepW = StepWidth();

    const std::uint32_t groups = mTrackMaxLength / 4;
    if (groups > 0)
    {
        // Dividing the width by the number of groups covers it fully even when the steps are no
        // multiple of 4: 18 steps make 4 wider groups.
        const float groupW = w / static_cast<float>(groups);
        g.setColour(juce::Colour(mColours.mBgDark));
        for (std::uint32_t l = 0; l < groups; ++l)
            g.fillRect(static_cast<float>(l) * groupW, 0.0f, groupW, h);
    }
    if (h > 0.0f)
    {
        g.setColour(juce::Colour(mColours.mLines));
        // Adding 0.5 before truncation rounds to a whole pixel, which keeps the lines sharp.
        for (std::uint32_t i = 0; i < mTrackMaxLength; ++i)
            g.fillRect(std::trunc(static_cast<float>(i) * stepW + 0.5f), 0.0f, 1.0f, h);
    }

    // Three passes set the stacking order: unselected bars, then selected, then hovered on top.
    // The conditions exclude each other, so no note is drawn twice.
    const Block& shown = mDragActive ? mDragNotes : mNotes;
    const auto pass = [&](auto wanted, auto selectedOf, bool hovered) {
        for (std::uint32_t i = 0; i < shown.LiveCount(); ++i)
        {
            const FreeRollNote& note = shown.mNotes[i];
            if (wanted(note))
                DrawVelocityBar(note.mStart, note.mLength, (static_cast<float>(note.mVelocity) - 1.0f) / 127.0f, stepW,
                                g, selectedOf(note), hovered);
        }
    };
    const auto isHovered = [](const FreeRollNote& note) { return (note.mFlags & FreeRollNote::kHovered) != 0; };
    pass([&](const FreeRollNote& n) { return !n.IsSelected() && !isHovered(n); }, [](const FreeRollNote&) { return false; },
         false);
    pass([&](const FreeRollNote& n) { return n.IsSelected() && !isHovered(n); }, [](const FreeRollNote&) { return true; },
         false);
    pass(isHovered, [](const FreeRollNote& n) { return n.IsSelected(); }, true);

    // Painted after the bars, so the inactive area lies over notes past the track length.
    PaintFreeRollTrackLength(g, mColours, mTrackLength, stepW, GetScaleFactor(), w, h);

    if (mRubberBandActive)
    {
        g.setColour(juce::Colour(0xFFFFFFFF));
        g.drawRect(juce::Rectangle<float>(mRubberBand[0] * stepW, mRubberBand[1] * h, mRubberBand[2] * stepW,
                                          mRubberBand[3] * h),
                   2.0f);
    }
}

// The member definitions are in this source file, so another note capacity needs its own
// instantiation here to link.
template class FreeVelocityRoll<1024>;

} // namespace Corvell::JuceCorvellLib
