// The mouse and keyboard editing of the piano roll and the grid operations it calls. The
// operations change the roll's own grids; a finished gesture writes them with WriteModel.
#include "jucecorvelllib/src/widgets/rolls/PianoRoll/PianoRoll.h"

#include "basictools/log/CLog.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Corvell::JuceCorvellLib
{

namespace
{

// Cuts toward zero: 3.9 gives 3, and -0.5 gives 0 rather than -1.
std::int32_t Trunc(float value)
{
    return static_cast<std::int32_t>(value);
}

// Bounds that may cross (a selection that cannot move at all) keep the lower one.
template <typename T>
T Limit(T value, T low, T high)
{
    // The max is applied last, so the low bound wins when the bounds cross; std::clamp is
    // undefined in that case.
    return std::max(low, std::min(high, value));
}

} // namespace

//==============================================================================
// Geometry

PianoRollCell PianoRoll::CellAt(float x, float y) const
{
    // The point is first limited to the component, so a drag beyond the left or top edge stays on
    // cell 0. With 16 steps over 160 pixels, x = 25 gives 2.5 and so step 2, while x = 160 gives
    // 16, one past the last step. Callers must cap that or leave it to PianoRollGrid::Contains to
    // reject.
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    PianoRollCell cell {0, 0};
    // A roll not laid out yet has no cells to divide into.
    if (h > 0.0f)
        cell.mRow = Trunc(Limit(y, 0.0f, h) / h * static_cast<float>(mRowsCount));
    if (w > 0.0f)
        cell.mStep = Trunc(Limit(x, 0.0f, w) / w * static_cast<float>(mStepsCount));
    return cell;
}

std::pair<float, float> PianoRoll::CellAtHalfSteps(float x, float y) const
{
    const PianoRollCell cell = CellAt(x, y);
    const auto w = static_cast<float>(getWidth());
    if (!mLengthInHalfSteps || w <= 0.0f)
        return {static_cast<float>(cell.mRow), static_cast<float>(cell.mStep)};
    // Doubling before the cut and halving after it rounds down to a half step: 16 steps over 160
    // pixels and x = 27 give 5.4, then 5, then 2.5. The row stays whole.
    const float step =
        static_cast<float>(Trunc(static_cast<float>(mStepsCount) * (Limit(x, 0.0f, w) / w) * 2.0f)) * 0.5f;
    return {static_cast<float>(cell.mRow), step};
}

// Walks left from the cell to the nearest note long enough to reach it. A note of length c at step
// k covers the steps where c > step - k: length 3 at step 4 covers 4, 5 and 6, but 7 fails because
// 3 > 3 is false. Notes too short to reach are passed over, and -1 means no note or a cell outside
// the grid.
std::int32_t PianoRoll::FindNoteStart(std::int32_t row, std::int32_t step) const
{
    if (!mStateGrid.Contains(row, step))
        return -1;
    for (std::int32_t k = step; k >= 0; --k)
    {
        const float c = mStateGrid.At(row, k);
        if (c != 0.0f && c > static_cast<float>(step - k))
            return k;
    }
    return -1;
}

// Same walk with a fractional position, so the free half of a cell counts as empty. Length 2.5 at
// step 4 covers 6.0 (2.5 > 2) but not 6.5 (2.5 > 2.5 fails), whereas FindNoteStart takes all of
// step 6 as covered.
std::int32_t PianoRoll::FindNoteStartHalfSteps(float row, float step) const
{
    if (row < 0.0f || step < 0.0f)
        return -1;
    const std::int32_t r = Trunc(row);
    const std::int32_t n = Trunc(step);
    if (!mStateGrid.Contains(r, n))
        return -1;
    for (std::int32_t k = n; k >= 0; --k)
    {
        const float c = mStateGrid.At(r, k);
        if (c != 0.0f && c > step - static_cast<float>(k))
            return k;
    }
    return -1;
}

// A longer note that merely passes through the column is not counted, so the polyphony limit built
// on this restricts note starts, not notes that sound together.
std::int32_t PianoRoll::CountColumn(std::int32_t step) const
{
    std::int32_t count = 0;
    if (step < 0 || step >= mStateGrid.mSteps)
        return 0;
    for (std::int32_t r = 0; r < mStateGrid.mRows; ++r)
        if (mStateGrid.At(r, step) > 0.0f)
            ++count;
    return count;
}

//==============================================================================
// Grid operations

void PianoRoll::ClearCells(std::int32_t row, std::int32_t from, std::int32_t to)
{
    // Both ends are inclusive and cut to the grid, and an empty range such as start + 1 > last
    // does nothing. The parameter grids are indexed after checking the state grid alone, so a
    // bound parameter grid must have the same rows and steps.
    for (std::int32_t s = std::max(from, 0); s <= to && s < mStateGrid.mSteps; ++s)
    {
        if (!mStateGrid.Contains(row, s))
            continue;
        mStateGrid.At(row, s) = 0.0f;
        if (HasParam1())
            mParam1Grid.At(row, s) = mParam1DefaultValue;
        if (HasParam2())
            mParam2Grid.At(row, s) = mParam2DefaultValue;
    }
}

void PianoRoll::FollowMovedNote(std::int32_t row, std::int32_t newStep)
{
    // The comparison has to come before mHoveredNote is overwritten: the selection follows only
    // when the note that moved was the selected one.
    if (mHoveredNote == mSelectedNote)
        mSelectedNote = {row, newStep};
    mHoveredNote = {row, newStep};
}

bool PianoRoll::AddNote(std::int32_t row, std::int32_t step)
{
    if (!mStateGrid.Contains(row, step))
        return false;
    // A cell already covered by a note counts as done: the existing note stays as it is and the
    // answer is still true.
    if (FindNoteStart(row, step) >= 0)
        return true;
    float carried = mParam2DefaultValue;
    if (!mFreeDraw)
    {
        // A limit at or above the row count can never be reached, so the column is counted only
        // for a smaller one.
        if (mMaxStepsPerColumn < static_cast<std::int32_t>(mRowsCount) && CountColumn(step) >= mMaxStepsPerColumn)
            return false;
    }
    else
    {
        // Drawing keeps one note per column: the velocity of the note it replaces goes on.
        for (std::int32_t i = 0; i < mStateGrid.mRows; ++i)
            if (mStateGrid.At(i, step) > 0.0f)
            {
                // Should several rows start a note in this column, the value from the highest row
                // index is the one carried over.
                if (HasParam2())
                    carried = mParam2Grid.At(i, step);
                mStateGrid.At(i, step) = 0.0f;
            }
    }
    mStateGrid.At(row, step) = 1.0f;
    if (HasParam1())
    {
        const std::int32_t scale = GetMaxParam1Value();
        // Free drawing derives the first parameter from the row: with a scale of 127, row 32 gives
        // about 0.25. A scale of 0 would divide by zero and gives 0 instead.
        mParam1Grid.At(row, step) =
            mFreeDraw ? (scale == 0 ? 0.0f : static_cast<float>(row) / static_cast<float>(scale)) : mParam1DefaultValue;
    }
    // With the reset turned off the new note takes over whatever value the cell still holds.
    if (HasParam2() && mResetParam2)
        mParam2Grid.At(row, step) = carried;
    mOriginalLength = mEditedLength = 1.0f;
    return true;
}

// Works from any cell a note covers, not just its start. An empty cell inside the grid changes no
// cells but still answers true, so true does not prove that a note was removed.
bool PianoRoll::DeleteNote(std::int32_t row, std::int32_t step, bool updateSelection)
{
    if (!mStateGrid.Contains(row, step))
        return false;
    const std::int32_t k = FindNoteStart(row, step);
    if (k >= 0)
    {
        // With step editing off the note itself stays, and only its parameters return to their
        // defaults.
        if (mStepEditEnabled)
            mStateGrid.At(row, k) = 0.0f;
        if (HasParam1())
            mParam1Grid.At(row, k) = mParam1DefaultValue;
        if (HasParam2() && mResetParam2)
        {
            // Free drawing keeps one note start per column, so the second parameter is reset for
            // the whole column.
            if (mFreeDraw)
                for (std::int32_t i = 0; i < mParam2Grid.mRows; ++i)
                    mParam2Grid.At(i, k) = mParam2DefaultValue;
            else
                mParam2Grid.At(row, k) = mParam2DefaultValue;
        }
    }
    // keyPressed passes false while it loops over mSelection, because erasing from the vector here
    // would invalidate that loop.
    if (!updateSelection)
        return true;
    if (mMultiSelect && !mSelection.empty())
    {
        const PianoRollCell removed {row, k};
        mSelection.erase(std::remove(mSelection.begin(), mSelection.end(), removed), mSelection.end());
        return true;
    }
    ClearEditedNote();
    return true;
}

// Drags the left edge of a note while its end stays put. A note of length 4 at step 2 covers 2 to
// 5: moved to step 4 it gets length 2, moved to step 0 it gets length 6, and both still end on
// step 5.
bool PianoRoll::MoveNoteStart(std::int32_t row, std::int32_t start, std::int32_t newStart)
{
    if (!mStateGrid.Contains(row, start) || !mStateGrid.Contains(row, newStart) || start == newStart
        || FindNoteStart(row, start) < 0)
        return false;
    const float length = mStateGrid.At(row, start);
    if (mMaxStepsPerColumn < static_cast<std::int32_t>(mRowsCount) && CountColumn(newStart) >= mMaxStepsPerColumn)
    {
        // The target column is full: the pending drag is cancelled by restoring the length and
        // zeroing the offsets, and true asks for the repaint that shows the note unchanged.
        mEditedLength = mOriginalLength;
        mDragStepOffset = mDragEndOffset = 0;
        return true;
    }
    const auto copyParameters = [&] {
        if (HasParam1())
            mParam1Grid.At(row, newStart) = mParam1Grid.At(row, start);
        if (HasParam2())
            mParam2Grid.At(row, newStart) = mParam2Grid.At(row, start);
    };
    if (newStart > start)
    {
        // A new start at or beyond the old end would leave no length, so the note is left alone.
        const float shorter = length - static_cast<float>(newStart - start);
        if (shorter <= 0.0f)
            return true;
        mStateGrid.At(row, newStart) = shorter;
        // The parameters must be copied before ClearCells, which resets them on the old start
        // cell. The same order holds in the branch below.
        copyParameters();
        ClearCells(row, start, newStart - 1);
    }
    else
    {
        // A note that reaches over the new start from the left is shortened to end before it.
        // Notes starting between the new start and the old one are swallowed by the ClearCells
        // below.
        CutNoteBefore(row, newStart, -1);
        mStateGrid.At(row, newStart) = static_cast<float>(start - newStart) + length;
        copyParameters();
        ClearCells(row, newStart + 1, start);
    }
    FollowMovedNote(row, newStart);
    return true;
}

// Shortens the note covering `position` so that it ends just before it: length 5 at step 2 with
// position 4 becomes length 2. A note starting at `except` is left alone.
void PianoRoll::CutNoteBefore(std::int32_t row, std::int32_t position, std::int32_t except)
{
    const std::int32_t k = FindNoteStart(row, position);
    if (k < 0 || k == except)
        return;
    // A note starting exactly at the position would get length 0 and vanish; it is left for the
    // caller to overwrite.
    if (except == -1 && k == position)
        return;
    mStateGrid.At(row, k) = static_cast<float>(position - k);
}

// `last` is the last covered step, inclusive: start 4 and last 6 give length 3. Notes starting
// inside the new range are removed, and past the start cell the parameters in that range return to
// their defaults.
bool PianoRoll::ResizeNote(std::int32_t row, std::int32_t start, std::int32_t last)
{
    if (!mStateGrid.Contains(row, start) || !mStateGrid.Contains(row, last) || last < start
        || FindNoteStart(row, start) < 0)
        return false;
    ClearCells(row, start + 1, last);
    mStateGrid.At(row, start) = static_cast<float>(last - start + 1);
    return true;
}

bool PianoRoll::ResizeNoteHalfSteps(std::int32_t row, std::int32_t start, float last)
{
    // `last` is start + length - 1, so the shortest note, half a step long, has last = start -
    // 0.5. The negated comparison also turns away NaN.
    if (!mStateGrid.Contains(row, start) || !(last < static_cast<float>(mStepsCount))
        || last < static_cast<float>(start) - 0.5f || FindNoteStart(row, start) < 0)
        return false;
    // Rounding up clears the half-covered cell too: start 4 and last 5.5 make length 2.5, which
    // reaches into step 6.
    ClearCells(row, start + 1, static_cast<std::int32_t>(std::ceil(last)));
    mStateGrid.At(row, start) = last - static_cast<float>(start) + 1.0f;
    return true;
}

bool PianoRoll::MoveNote(std::int32_t row, std::int32_t start, std::int32_t newRow, std::int32_t newStart, bool copy,
                         float length)
{
    if (!mStateGrid.Contains(row, start) || !mStateGrid.Contains(newRow, newStart)
        || (row == newRow && start == newStart))
        return false;
    // A note changing only its row already counts in its column, so it must not be held against
    // the limit there.
    const std::int32_t staysInColumn = newStart == start ? 1 : 0;
    if (mMaxStepsPerColumn < static_cast<std::int32_t>(mRowsCount)
        && CountColumn(newStart) - staysInColumn >= mMaxStepsPerColumn)
    {
        // Zeroing the offsets drops the rest of the drag. MouseUpByMode therefore works from its
        // own copies when it moves a selection.
        mDragStepOffset = mDragEndOffset = 0;
        return true;
    }
    if (FindNoteStart(row, start) < 0)
        return true;
    // A length of 0 means the stored one. Selection moves pass the length recorded before the
    // first move, since an earlier move may have altered this cell. A length of 2.5 occupies three
    // cells.
    const float value = length != 0.0f ? length : mStateGrid.At(row, start);
    const auto covered = static_cast<std::int32_t>(std::ceil(value));
    // A note that would run past the last step is not moved at all: with 16 steps, length 3 at
    // step 14 would end on step 16, past 15.
    if (newStart + covered - 1 > static_cast<std::int32_t>(mStepsCount) - 1)
        return true;
    // The note lying over the target cell is cut to end before it: one starting at 5 keeps length
    // 2 when the new start is 7. One starting exactly there gets length 0, which removes it.
    const std::int32_t target = FindNoteStart(newRow, newStart);
    if (target >= 0 && !(newRow == row && target == start))
        mStateGrid.At(newRow, target) = static_cast<float>(newStart - target);
    // Both values are read before any cell is written, because the new range may overlap the old
    // one.
    const float param1 = HasParam1() ? mParam1Grid.At(row, start) : 0.0f;
    const float param2 = HasParam2() ? mParam2Grid.At(row, start) : 0.0f;
    mStateGrid.At(newRow, newStart) = value;
    if (!copy)
        mStateGrid.At(row, start) = 0.0f;
    // The parameters are repeated over all covered cells, and other note starts inside the range
    // are removed so that the moved note is not split.
    for (std::int32_t s = newStart; s < newStart + covered; ++s)
    {
        if (HasParam1())
            mParam1Grid.At(newRow, s) = param1;
        if (HasParam2())
            mParam2Grid.At(newRow, s) = param2;
        if (s > newStart)
            mStateGrid.At(newRow, s) = 0.0f;
    }
    FollowMovedNote(newRow, newStart);
    return true;
}

bool PianoRoll::SetTrackLength(std::int32_t row, float length)
{
    if (row < 0 || row >= static_cast<std::int32_t>(mTrackLengths.size())
        || length > static_cast<float>(mStepsCount))
        return false;
    // Without polyrhythm the rows share a single length, so a drag on one row sets them all.
    if (mPolyrhythm)
        mTrackLengths[static_cast<std::size_t>(row)] = length;
    else
        std::fill(mTrackLengths.begin(), mTrackLengths.end(), length);
    CLog::Log("gui", kLogDebug, "[PianoRoll Row ", row, "]: Moving Track Length to ", length);
    return true;
}

namespace
{

// `delta` is the whole distance since the press, not the step since the last event, so it is added
// to the value found when the drag began. From 0.5, a delta of -0.2 gives 0.3 and a following
// -0.25 gives 0.25; adding to the current value would accumulate.
bool SetParamOfNote(PianoRollGrid& grid, const PianoRollGrid& state, float& dragStart, std::int32_t row,
                    std::int32_t start, float delta)
{
    if (!grid.Contains(row, start) || !state.Contains(row, start))
        return false;
    // -1 means no drag has begun. It cannot be mistaken for a value written here, as those lie in
    // 0..1, and mouseUp restores it for the next gesture.
    if (dragStart == -1.0f)
        dragStart = grid.At(row, start);
    const float value = Limit(dragStart + delta, 0.0f, 1.0f);
    // An empty cell has length 0, so the loop writes nothing, although the answer is still true.
    const std::int32_t end = start + Trunc(state.At(row, start));
    for (std::int32_t s = start; s < end && s < grid.mSteps; ++s)
        grid.At(row, s) = value;
    return true;
}

} // namespace

bool PianoRoll::SetParam1OfNote(std::int32_t row, std::int32_t start, float delta)
{
    if (!SetParamOfNote(mParam1Grid, mStateGrid, mParam1DragStart, row, start, delta))
        return false;
    repaint();
    return true;
}

bool PianoRoll::SetParam2OfNote(std::int32_t row, std::int32_t start, float delta)
{
    if (!SetParamOfNote(mParam2Grid, mStateGrid, mParam2DragStart, row, start, delta))
        return false;
    repaint();
    return true;
}

void PianoRoll::SelectNotesInRect(std::int32_t step, std::int32_t row, std::int32_t stepCount, std::int32_t rowCount)
{
    mOriginalLength = mEditedLength;
    mSelection.clear();
    // The 64-bit counters keep start plus count from overflowing. Columns form the outer loop, so
    // notes found further left come first, and mouseUp makes the first entry the edited note.
    for (std::int64_t i = step; i < static_cast<std::int64_t>(step) + stepCount; ++i)
        for (std::int64_t j = row; j < static_cast<std::int64_t>(row) + rowCount; ++j)
        {
            // Any covered cell finds its note, so one that only reaches into the rectangle is
            // selected as well. A note spanning several columns is met once per column, hence the
            // search for duplicates. Cells outside the grid give -1.
            const std::int32_t k = FindNoteStart(static_cast<std::int32_t>(j), static_cast<std::int32_t>(i));
            const PianoRollCell note {static_cast<std::int32_t>(j), k};
            if (k != -1 && std::find(mSelection.begin(), mSelection.end(), note) == mSelection.end())
                mSelection.push_back(note);
        }
    repaint();
}

//==============================================================================
// Drag mode

void PianoRoll::UpdateDragMode(float x, float y)
{
    if (mRowsCount == 0)
        return;
    const float stepW = StepWidth();
    const float rowH = RowHeight();
    const float third = stepW / 3.0f;
    const PianoRollCell cell = CellAt(x, y);
    const std::int32_t r = cell.mRow;
    const std::int32_t s = cell.mStep;
    std::int32_t k = -1;
    if (mLengthInHalfSteps)
    {
        const auto [rowF, stepF] = CellAtHalfSteps(x, y);
        k = FindNoteStartHalfSteps(rowF, stepF);
    }
    else
        k = FindNoteStart(r, s);
    // Over a note the hover is the note's start, elsewhere the bare cell, so moving along one note
    // does not count as a new hover.
    mHoveredNote = {r, k >= 0 ? k : s};

    if (IsRoleBound(mTrackLengthRole) && r >= 0 && r < static_cast<std::int32_t>(mTrackLengths.size()))
    {
        // The handle extends a third of a step to each side of the track end: with 30-pixel steps
        // and length 8 it spans 230 to 250, both exclusive.
        const float length = mTrackLengths[static_cast<std::size_t>(r)];
        if (length * stepW - third < x && x < (length + 1.0f / 3.0f) * stepW)
        {
            mDragMode = DragMode::TrackLength;
            return;
        }
    }
    if (k < 0)
    {
        // An empty cell means None, which mouseUp takes as a click that adds a note. A lasso is
        // kept, because it normally passes over empty cells; mouseUp ends it.
        if (mDragMode != DragMode::Lasso)
            mDragMode = DragMode::None;
        return;
    }
    const bool shift = IsShiftDown();
    // Without step editing the whole note acts as a parameter handle, and Shift picks the second
    // parameter where there is one.
    if (!mStepEditEnabled)
    {
        if (!mDragTopStepEnabled)
            mDragMode = DragMode::None;
        else if (HasParam2() && shift)
            mDragMode = DragMode::Param2;
        else
            mDragMode = HasParam1() ? DragMode::Param1 : DragMode::None;
        return;
    }
    const float length = mStateGrid.At(r, k);
    // Start 4 and length 3 give last step 6 and a right edge at 7 steps; in half-step mode length
    // 2.5 gives 5.5 and an edge at 6.5.
    const float last = static_cast<float>(k) + length - 1.0f;
    const float right = mLengthInHalfSteps ? (last + 1.0f) * stepW : static_cast<float>(Trunc(last) + 1) * stepW;
    // A half-step note is three sixths of a step wide, so two edge zones of a third each would
    // overlap. A sixth at each end leaves the middle sixth free.
    const float zone = mLengthInHalfSteps && length < 1.0f ? stepW / 6.0f : third;
    if (mNotesResizingEnabled)
    {
        const float left = static_cast<float>(s) * stepW;
        if (s == k && left < x && x < left + zone)
        {
            mDragMode = DragMode::ResizeStart;
            return;
        }
        // With last = 5.5 the edge lies in the middle of step 6, which differs from it by exactly
        // 0.5 and so must pass.
        const bool onLast = mLengthInHalfSteps ? std::abs(static_cast<float>(s) - last) <= 0.5f : s == Trunc(last);
        if (onLast && right - zone < x && x < right)
        {
            mDragMode = DragMode::ResizeEnd;
            return;
        }
    }
    const float top = static_cast<float>(r) * rowH;
    // The top quarter of a note's row serves the parameters; with neither parameter grid bound it
    // moves the note like the rest of the body.
    if (mDragTopStepEnabled && mParamIds.size() >= 5 && top <= y && y < top + 0.25f * rowH)
    {
        if (!HasParam1() && !HasParam2())
            mDragMode = DragMode::Move;
        else if (HasParam2() && shift)
            mDragMode = DragMode::Param2;
        else if (HasParam1())
            mDragMode = DragMode::Param1;
        return;
    }
    mDragMode = DragMode::Move;
}

//==============================================================================
// Mouse and keys

void PianoRoll::mouseMove(const juce::MouseEvent& event)
{
    SmartComponent::mouseMove(event);
    // Kept before UpdateDragMode overwrites the hover, so that listeners are told only when it
    // changes.
    const PianoRollCell previous = mHoveredNote;
    UpdateDragMode(event.position.x, event.position.y);
    mHoveredAtMove = mHoveredNote;
    switch (mDragMode)
    {
    case DragMode::ResizeStart:
        setMouseCursor(mNotesResizingEnabled ? juce::MouseCursor::LeftEdgeResizeCursor
                                             : juce::MouseCursor::NormalCursor);
        break;
    case DragMode::ResizeEnd:
        setMouseCursor(mNotesResizingEnabled ? juce::MouseCursor::RightEdgeResizeCursor
                                             : juce::MouseCursor::NormalCursor);
        break;
    case DragMode::Move:
        setMouseCursor(juce::MouseCursor::UpDownLeftRightResizeCursor);
        break;
    case DragMode::TrackLength:
        setMouseCursor(juce::MouseCursor::LeftRightResizeCursor);
        break;
    case DragMode::Param1:
    case DragMode::Param2:
        setMouseCursor(juce::MouseCursor::UpDownResizeCursor);
        break;
    default:
        setMouseCursor(juce::MouseCursor::NormalCursor);
        break;
    }
    if (mDragMode != DragMode::None && mHoveredNote != previous)
        NotifyEditedNote();
}

void PianoRoll::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    // Clearing first matters for the early return below: a press beside the selection then leaves
    // (-1, -1) as the edited note, AddNote rejects that on release, and the click only drops the
    // selection.
    ClearEditedNote();
    mPressScreenPosition = getScreenPosition();
    const PianoRollCell cell = CellAt(event.position.x, event.position.y);
    if (!mSelection.empty())
    {
        const bool onSelected = std::any_of(mSelection.begin(), mSelection.end(), [&](const PianoRollCell& note) {
            if (note.mRow != cell.mRow || !mStateGrid.Contains(note.mRow, note.mStep))
                return false;
            const float length = mStateGrid.At(note.mRow, note.mStep);
            return note.mStep <= cell.mStep && static_cast<float>(cell.mStep) < static_cast<float>(note.mStep) + length;
        });
        if (!onSelected)
        {
            mSelection.clear();
            repaint();
            return;
        }
    }
    // The edited step becomes the start of the note under the pointer, or the pressed cell itself
    // when it is empty, in which case its length is 0.
    std::int32_t start = cell.mStep;
    if (mLengthInHalfSteps)
    {
        const auto [rowF, stepF] = CellAtHalfSteps(event.position.x, event.position.y);
        const std::int32_t k = FindNoteStartHalfSteps(rowF, stepF);
        start = k >= 0 ? k : Trunc(stepF);
    }
    else if (const std::int32_t k = FindNoteStart(cell.mRow, cell.mStep); k >= 0)
        start = k;
    mEditedRow = cell.mRow;
    mEditedStep = start;
    mOriginalLength = mEditedLength = mStateGrid.Contains(cell.mRow, start) ? mStateGrid.At(cell.mRow, start) : 0.0f;
    repaint();
}

void PianoRoll::mouseDrag(const juce::MouseEvent& event)
{
    SmartComponent::mouseDrag(event);
    // A roll that scrolled under the pointer still edits the cell the pointer is on.
    const juce::Point<float> moved = (getScreenPosition() - mPressScreenPosition).toFloat();
    const juce::Point<float> position = event.position - moved;
    const PianoRollCell cell = CellAt(position.x, position.y);
    const float halfStep = CellAtHalfSteps(event.position.x, event.position.y).second;
    // Dragging with the right button erases the notes the pointer passes. Only the roll's own
    // grids change here; mouseUp writes them out.
    if (event.mods.isRightButtonDown())
    {
        if (DeleteNote(cell.mRow, cell.mStep, true))
            repaint();
        return;
    }
    // Dragging something other than the selected note gives up the selection. The comparison uses
    // the hover from the last mouse move before the press.
    if (mSelectedNote != mHoveredAtMove)
        mSelectedNote = {};
    MouseDragByMode(event, cell, halfStep);
}

// Resize and move drags only set the offsets and mEditedLength; the grids stay unchanged until
// MouseUpByMode applies them. Track length, parameter and drawing drags change their values at
// once.
void PianoRoll::MouseDragByMode(const juce::MouseEvent& event, PianoRollCell cell, float halfStep)
{
    const auto rows = static_cast<std::int32_t>(mRowsCount);
    const auto steps = static_cast<std::int32_t>(mStepsCount);
    const bool withSelection = mMultiSelect && !mSelection.empty();
    const auto lengthOf = [this](const PianoRollCell& note) {
        return mStateGrid.Contains(note.mRow, note.mStep) ? mStateGrid.At(note.mRow, note.mStep) : 0.0f;
    };
    bool repaintAfter = true;
    switch (mDragMode)
    {
    case DragMode::ResizeStart:
    {
        if (!mNotesResizingEnabled)
            return;
        std::int32_t dx = cell.mStep - mEditedStep;
        if (withSelection)
        {
            for (const PianoRollCell& note : mSelection)
            {
                // Each note tightens the shared offset so that none falls below one step or starts
                // before step 0. With lengths 4 and 2, an offset of 3 suits the first note but is
                // cut to 1 by the second.
                const float length = lengthOf(note);
                if (length - static_cast<float>(dx) < 1.0f)
                    dx = Trunc(length - 1.0f);
                else if (note.mStep + dx < 0)
                    dx = -note.mStep;
            }
            mDragStepOffset = dx;
            mEditedLength = mOriginalLength - static_cast<float>(dx);
        }
        else if (!mLengthInHalfSteps)
        {
            if (mOriginalLength - static_cast<float>(dx) < 1.0f)
                dx = Trunc(mOriginalLength) - 1;
            mDragStepOffset = dx;
            mEditedLength = std::max(mOriginalLength - static_cast<float>(dx), 1.0f);
        }
        else
        {
            // Length 2.5 dragged by 3 is held at an offset of 2, leaving 0.5. A whole length of 2
            // is held at 1, leaving a full step, so the fraction of a note survives this drag.
            if (mOriginalLength - static_cast<float>(dx) < 0.5f)
                dx = static_cast<std::int32_t>(std::ceil(mOriginalLength)) - 1;
            const float least = mOriginalLength != std::trunc(mOriginalLength) ? 0.5f : 1.0f;
            mDragStepOffset = dx;
            mEditedLength = std::max(mOriginalLength - static_cast<float>(dx), least);
        }
        break;
    }
    case DragMode::ResizeEnd:
    {
        if (!mNotesResizingEnabled)
            return;
        float most = static_cast<float>(steps - mEditedStep - 1);
        // The largest allowed shrink leaves one step: length 3 gives -2.
        float least = 1.0f - mOriginalLength;
        if (withSelection)
        {
            // Starting from the extremes lets the first note set both bounds; the others can only
            // narrow them.
            most = std::numeric_limits<float>::max();
            least = std::numeric_limits<float>::lowest();
            for (const PianoRollCell& note : mSelection)
            {
                most = std::min(most, static_cast<float>(steps - note.mStep - 1));
                least = std::max(least, 1.0f - lengthOf(note));
            }
        }
        if (!mLengthInHalfSteps)
        {
            // The pointer's step is compared with the note's last step: start 4 and length 3 end
            // on 6, so a pointer on 8 adds 2 and makes length 5.
            const std::int32_t d = Limit(cell.mStep - (mEditedStep + Trunc(mOriginalLength) - 1), Trunc(least),
                                         Trunc(most));
            mDragEndOffset = d;
            mEditedLength = mOriginalLength + static_cast<float>(d);
        }
        else
        {
            // The last half step of a note begins at start + length - 0.5: for start 4 and length
            // 2.5 that is 6.0, so a pointer on 7.0 adds 1 and makes 3.5. Lowering the bound by 0.5
            // allows a half-step note.
            const float d = Limit(halfStep - (static_cast<float>(mEditedStep) + mOriginalLength - 0.5f), least - 0.5f,
                                  most);
            // Loses the half step; the release therefore works from mEditedLength, which keeps it.
            mDragEndOffset = Trunc(d);
            mEditedLength = mOriginalLength + d;
        }
        break;
    }
    case DragMode::Move:
    {
        // Offsets are counted from the pressed cell, so a note gripped in its middle does not jump
        // to the pointer.
        const juce::Point<float> press = event.mouseDownPosition.roundToInt().toFloat();
        const PianoRollCell pressed = CellAt(press.x, press.y);
        std::int32_t stepOffset = cell.mStep - pressed.mStep;
        std::int32_t rowOffset = cell.mRow - pressed.mRow;
        if (!withSelection)
            stepOffset = Limit(stepOffset, -mEditedStep,
                               Trunc(static_cast<float>(steps) - (static_cast<float>(mEditedStep) + mOriginalLength)));
        else
        {
            // A selection moves as a block, so the note closest to each border limits all of them:
            // with starts at 2 and 5 the block goes left by 2 at most.
            std::int32_t minStart = mEditedStep;
            std::int32_t minRow = mEditedRow;
            std::int32_t stepRoom = Trunc(static_cast<float>(steps) - (static_cast<float>(mEditedStep) + mOriginalLength));
            std::int32_t rowRoom = rows - mEditedRow - 1;
            for (const PianoRollCell& note : mSelection)
            {
                minStart = std::min(minStart, note.mStep);
                minRow = std::min(minRow, note.mRow);
                stepRoom = std::min(stepRoom, Trunc(static_cast<float>(steps) - (static_cast<float>(note.mStep) + lengthOf(note))));
                rowRoom = std::min(rowRoom, rows - note.mRow - 1);
            }
            stepOffset = Limit(stepOffset, -minStart, stepRoom);
            rowOffset = Limit(rowOffset, -minRow, rowRoom);
        }
        mDragStepOffset = stepOffset;
        mDragRowOffset = rowOffset;
        break;
    }
    case DragMode::TrackLength:
    {
        const auto w = static_cast<float>(getWidth());
        repaintAfter = false;
        if (w > 0.0f)
        {
            // Adding half a step before the cut snaps to the nearest step line: with 10-pixel
            // steps, x = 74 gives 7 and x = 76 gives 8.
            const float x = Limit(event.position.x + StepWidth() / 2.0f, 0.0f, w);
            repaintAfter = SetTrackLength(mEditedRow, static_cast<float>(Trunc(x / w * static_cast<float>(steps))));
        }
        break;
    }
    case DragMode::Param1:
    case DragMode::Param2:
    {
        // The screen's y grows downwards, hence the minus below: 50 pixels up at a sensitivity of
        // 0.004 add 0.2.
        const auto dy = static_cast<float>(std::lround(event.position.y - event.mouseDownPosition.y));
        if (mDragMode == DragMode::Param1)
        {
            SetParam1OfNote(mEditedRow, mEditedStep, -dy * mParam1Sensitivity);
            repaintAfter = !mStepEditEnabled;
        }
        else
        {
            SetParam2OfNote(mEditedRow, mEditedStep, -dy * mParam2Sensitivity);
            repaintAfter = false;
        }
        break;
    }
    default:
        // Movement within the hovered cell does not start a lasso. Without free drawing the mode
        // goes to None, so a slightly shaky click still adds its note on release.
        if (!mMultiSelect || cell == mHoveredNote)
        {
            if (!mFreeDraw)
            {
                mDragMode = DragMode::None;
                repaintAfter = false;
                break;
            }
            mDragMode = DragMode::FreeDraw;
            // CellAt returns the row or step count on the far edges, which AddNote would reject.
            const PianoRollCell drawn {std::min(cell.mRow, rows - 1), std::min(cell.mStep, steps - 1)};
            AddNote(drawn.mRow, drawn.mStep);
            mEditedRow = drawn.mRow;
            mEditedStep = drawn.mStep;
            // Drawn notes reach the parameters during the drag, while the other modes wait for
            // mouseUp.
            WriteModel();
        }
        else
        {
            mDragMode = DragMode::Lasso;
            const std::int32_t r = std::min(cell.mRow, rows - 1);
            const std::int32_t s = std::min(cell.mStep, steps - 1);
            // The hovered cell is the fixed corner of the lasso, and both corners are included:
            // hover on step 6 and pointer on step 3 give first step 3 and four steps.
            const PianoRollCell hovered = mHoveredNote;
            mLassoRect = {std::min(s, hovered.mStep), std::min(r, hovered.mRow), std::abs(hovered.mStep - s) + 1,
                          std::abs(hovered.mRow - r) + 1};
            SelectNotesInRect(mLassoRect.mStep, mLassoRect.mRow, mLassoRect.mStepCount, mLassoRect.mRowCount);
        }
        break;
    }
    NotifyEditedNote();
    if (repaintAfter)
        repaint();
}

void PianoRoll::mouseUp(const juce::MouseEvent& event)
{
    SmartComponent::mouseUp(event);
    // The lengths are recorded before MouseUpByMode, because changing one selected note can cut or
    // clear another. Entry i belongs to mSelection[i], so the selection must keep its order until
    // they are used.
    std::vector<float> lengths;
    if (mMultiSelect)
        for (const PianoRollCell& note : mSelection)
            lengths.push_back(mStateGrid.Contains(note.mRow, note.mStep) ? mStateGrid.At(note.mRow, note.mStep) : 0.0f);
    bool changed = MouseUpByMode(event, lengths);

    if (event.mods.isRightButtonDown() || event.mods.isPopupMenu())
    {
        if (mStepEditEnabled)
            changed = DeleteNote(mEditedRow, mEditedStep, true) || changed;
    }
    else if (event.mods.isLeftButtonDown() || !event.mods.isAnyMouseButtonDown())
    {
        // None is left only when the press hit no handle and no drag took over, so it marks a
        // plain click on a free cell.
        if (mStepEditEnabled && mDragMode == DragMode::None)
            changed = AddNote(mEditedRow, mEditedStep) || changed;
        if (mEditSelects)
        {
            const std::int32_t k = FindNoteStart(mEditedRow, mEditedStep);
            mSelectedNote = k >= 0 ? PianoRollCell {mEditedRow, k} : PianoRollCell {};
        }
    }
    if (!mShowSelectedStep)
        ClearEditedNote();
    if (mMultiSelect)
    {
        // Unset cells are removed first, so that the edited note below comes from a real entry.
        mSelection.erase(std::remove(mSelection.begin(), mSelection.end(), PianoRollCell {}), mSelection.end());
        if (!mSelection.empty())
        {
            const PianoRollCell first = mSelection.front();
            mDragStepOffset = mDragEndOffset = mDragRowOffset = 0;
            mEditedRow = first.mRow;
            mEditedStep = first.mStep;
            mOriginalLength = mEditedLength = mStateGrid.Contains(first.mRow, first.mStep)
                                                  ? mStateGrid.At(first.mRow, first.mStep)
                                                  : 0.0f;
        }
    }
    // Makes the next parameter drag read its starting value afresh.
    mParam1DragStart = mParam2DragStart = -1.0f;
    mHoveredNote = {};
    if (mDragMode == DragMode::Lasso)
        mDragMode = DragMode::None;
    WriteModel();
    NotifyEditedNote();
    if (changed || !mStepEditEnabled)
        repaint();
}

// Turns the offsets gathered during the drag into grid operations. It must run before mouseUp
// resets those offsets.
bool PianoRoll::MouseUpByMode(const juce::MouseEvent& event, const std::vector<float>& selectedLengths)
{
    const auto rows = static_cast<std::int32_t>(mRowsCount);
    const bool withSelection = mMultiSelect && !mSelection.empty();
    bool changed = false;
    switch (mDragMode)
    {
    case DragMode::ResizeStart:
        if (!mNotesResizingEnabled)
            break;
        if (withSelection)
            for (PianoRollCell& note : mSelection)
            {
                // The call stands to the left of the || so that an earlier success never skips it;
                // the other loops here do the same.
                changed = MoveNoteStart(note.mRow, note.mStep, note.mStep + mDragStepOffset) || changed;
                note.mStep += mDragStepOffset;
            }
        else
            changed = MoveNoteStart(mEditedRow, mEditedStep, mEditedStep + mDragStepOffset);
        break;
    case DragMode::ResizeEnd:
        if (!mNotesResizingEnabled)
            break;
        if (!withSelection)
            changed = mLengthInHalfSteps
                          ? ResizeNoteHalfSteps(mEditedRow, mEditedStep,
                                                static_cast<float>(mEditedStep) + mEditedLength - 1.0f)
                          : ResizeNote(mEditedRow, mEditedStep, mEditedStep + Trunc(mEditedLength) - 1);
        else
        {
            // Every selected note grows or shrinks by the same amount, taken from the edited note,
            // and keeps its own length as the base.
            const float delta = mEditedLength - mOriginalLength;
            for (std::size_t i = 0; i < mSelection.size(); ++i)
            {
                const PianoRollCell note = mSelection[i];
                const float length = selectedLengths[i];
                changed = (mLengthInHalfSteps
                               ? ResizeNoteHalfSteps(note.mRow, note.mStep,
                                                     static_cast<float>(note.mStep) + delta + length - 1.0f)
                               : ResizeNote(note.mRow, note.mStep, note.mStep + Trunc(delta + length) - 1))
                          || changed;
            }
        }
        break;
    case DragMode::Move:
    {
        const bool copy = event.mods.isAltDown();
        if (!withSelection)
        {
            changed = MoveNote(mEditedRow, mEditedStep, std::min(rows - 1, mEditedRow + mDragRowOffset),
                               mEditedStep + mDragStepOffset, copy, 0.0f);
            break;
        }
        // The notes ahead in the direction of the move go first, so that no moved note lands
        // on a selected one that has not moved yet and cuts it.
        std::vector<std::size_t> order(mSelection.size());
        std::iota(order.begin(), order.end(), std::size_t {0});
        // Multiplying by -1 reverses the sort for a positive offset: moving right by 2, a note at
        // step 5 goes before one at step 3. Rows are compared before steps.
        const std::int32_t rowSign = mDragRowOffset > 0 ? -1 : 1;
        const std::int32_t stepSign = mDragStepOffset > 0 ? -1 : 1;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const PianoRollCell& na = mSelection[a];
            const PianoRollCell& nb = mSelection[b];
            if (na.mRow != nb.mRow)
                return na.mRow * rowSign < nb.mRow * rowSign;
            return na.mStep * stepSign < nb.mStep * stepSign;
        });
        // Copied because MoveNote zeroes the member offsets when a column is full, which would
        // leave the remaining notes with no movement.
        const std::int32_t stepOffset = mDragStepOffset;
        const std::int32_t rowOffset = mDragRowOffset;
        for (const std::size_t i : order)
        {
            PianoRollCell& note = mSelection[i];
            const PianoRollCell moved {std::min(rows - 1, note.mRow + rowOffset), note.mStep + stepOffset};
            changed = MoveNote(note.mRow, note.mStep, moved.mRow, moved.mStep, copy, selectedLengths[i]) || changed;
            note = moved;
        }
        break;
    }
    case DragMode::Lasso:
        repaint();
        break;
    default:
        break;
    }
    return changed;
}

bool PianoRoll::keyPressed(const juce::KeyPress& key)
{
    if (mDelKeyEnabled && key.getKeyCode() == juce::KeyPress::deleteKey)
    {
        if (!mSelection.empty())
        {
            // Passing false leaves mSelection untouched during the loop; it is cleared in one go
            // afterwards.
            for (const PianoRollCell& note : mSelection)
                DeleteNote(note.mRow, note.mStep, false);
            mSelection.clear();
            ClearEditedNote();
        }
        else if (mEditedRow != -1 || mEditedStep != -1)
            DeleteNote(mEditedRow, mEditedStep, true);
        else
            return false;
        WriteModel();
        repaint();
        return true;
    }
    // The key code is accepted in either case. Selecting changes no grid, so nothing is written to
    // the parameters.
    if (mSelectAllEnabled && (key.getKeyCode() == 'A' || key.getKeyCode() == 'a')
        && key.getModifiers().isCtrlDown())
        SelectNotesInRect(0, 0, static_cast<std::int32_t>(mStepsCount), static_cast<std::int32_t>(mRowsCount));
    return false;
}

} // namespace Corvell::JuceCorvellLib
