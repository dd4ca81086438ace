/*
 * Adds a loop start and a loop end, held as point indices, to the basic multi-point editor. Both
 * live twice: in the bound parameters, as fractions of the highest possible index, and in
 * mLoopStart and mLoopEnd, which place the pins. Pin drags, double-clicks and point edits change
 * the fields and write the parameters, while UpdateViewFromModel goes the other way and corrects a
 * loop that is out of range or order. SetAttributes has to find the parameter positions first;
 * UpdateAfterChildrenLoading then attaches the pins and reads the initial loop.
 */
#include "jucecorvelllib/src/widgets/editors/envelopes/LoopableMultipointEnvelopEditor.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/editors/envelopes/EnvelopeEditorCreation.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{
// A negative index would wrap to a huge unsigned value, so callers check the range before they
// convert.
std::size_t At(int index)
{
    return static_cast<std::size_t>(index);
}
} // namespace

std::unique_ptr<DeclarativeUI::SmartComponent> LoopableMultipointEnvelopEditor::Create(
    const DeclarativeUI::ComponentCreation& creation)
{
    return CreateBoundEnvelopeEditor<LoopableMultipointEnvelopEditor>(creation);
}

// The numbers 0 and 1 tell the pins apart: PinDragged takes 0 for the loop start and anything else
// for the loop end.
LoopableMultipointEnvelopEditor::LoopableMultipointEnvelopEditor(const std::string& name,
                                                                 DeclarativeUI::IParameterControllerGenerator* generator,
                                                                 const std::vector<std::int32_t>& paramIds)
    : BasicMultiPointEnvelopEditor(name, generator, paramIds),
      mStartPin(name + "StartPin", 0, this),
      mEndPin(name + "EndPin", 1, this)
{
}

LoopableMultipointEnvelopEditor::~LoopableMultipointEnvelopEditor()
{
    // The pins are members and are destroyed before the base class, so they leave its child list
    // while both sides still exist.
    removeChildComponent(&mStartPin);
    removeChildComponent(&mEndPin);
}

void LoopableMultipointEnvelopEditor::SetAttributes(const DeclarativeUI::ParametersAttributes& parameters,
                                                    const XmlNode& element, DeclarativeUI::SShared& shared)
{
    BasicMultiPointEnvelopEditor::SetAttributes(parameters, element, shared);
    const std::vector<std::string>& names = GetParamNames();
    const int bound = static_cast<int>(GetBoundParameters().size());
    // A name counts only if a bound parameter stands at the same position. Titles match by
    // substring, so a longer title still finds its role; if two match the same role, the later one
    // wins.
    for (int position = 0; position < static_cast<int>(names.size()) && position < bound; ++position)
    {
        const std::string& name = names[At(position)];
        if (name.find(EnvelopeEditorNames::kSustainPoint) != std::string::npos)
            mSustainPosition = position;
        else if (name.find(EnvelopeEditorNames::kLoopStart) != std::string::npos)
            mLoopStartPosition = position;
        else if (name.find(EnvelopeEditorNames::kDisplaySustainPoint) != std::string::npos)
            mDisplayPosition = position;
    }
    ReadLooperPinAttributes(element, shared.GetPredefinedStyle(&element), shared);
}

// --- loop indices ---

bool LoopableMultipointEnvelopEditor::IsExistingPoint(int index) const
{
    // Both limits are tested because callers go on to index mPointWidgets, whose size is not
    // assumed to equal mPointCount.
    return index >= 0 && index < mPointCount && index < static_cast<int>(mPointWidgets.size());
}

void LoopableMultipointEnvelopEditor::WriteLoopIndex(int position, int index)
{
    // The index is scaled by the point limit, not the current count, so its stored value stays the
    // same when points come and go. With mMaxPoints 4, index 2 is written as 2 / 3. A limit of 1
    // would divide by zero and writes 0 instead.
    WriteAt(position, mMaxPoints > 1 ? static_cast<float>(index) / static_cast<float>(mMaxPoints - 1) : 0.0f);
}

void LoopableMultipointEnvelopEditor::PlaceStartPin()
{
    const int side = static_cast<int>(static_cast<float>(getHeight()) * mPinSize);
    // The start pin's left edge stands on its point, so the pin reaches into the loop.
    const int left = IsExistingPoint(mLoopStart) ? PointCentre(mLoopStart).x : -1;
    mStartPin.setBounds(left, 0, side, side);
}

void LoopableMultipointEnvelopEditor::PlaceEndPin()
{
    const int side = static_cast<int>(static_cast<float>(getHeight()) * mPinSize);
    const int right = IsExistingPoint(mLoopEnd) ? PointCentre(mLoopEnd).x : -1;
    // The end pin's right edge stands on its point, mirroring the start pin: a centre at 80 and a
    // side of 12 give x = 68. Without a point the right edge is -1, which puts the whole pin
    // outside the editor.
    mEndPin.setBounds(right - side, 0, side, side);
}

void LoopableMultipointEnvelopEditor::MarkSustainPoint()
{
    for (int i = 0; i < static_cast<int>(mPointWidgets.size()); ++i)
    {
        DraggablePoint& point = *mPointWidgets[At(i)];
        const bool marked = i == mLoopEnd;
        // Only points whose mark changes are repainted, normally the old and the new loop end.
        if (point.mDisplayImage != marked)
        {
            point.mDisplayImage = marked;
            point.repaint();
        }
    }
}

// An inactive pin also stops intercepting clicks and goes behind its siblings, so the points
// beneath it get the mouse. Passing false to toFront leaves the keyboard focus where it is.
void LoopableMultipointEnvelopEditor::SetPinActive(LooperPin& pin, bool active)
{
    if (active)
        pin.toFront(false);
    else
        pin.toBack();
    pin.setVisible(active);
    pin.setEnabled(active);
    pin.setInterceptsMouseClicks(active, active);
}

void LoopableMultipointEnvelopEditor::SetLoopVisible(bool shown)
{
    mLoopShown = shown;
    const bool editing = GetStatus() == 3;
    // Pins and the sustain image exclude each other: the end point shows its image just while the
    // pins are off.
    if (IsExistingPoint(mLoopEnd) && editing)
    {
        DraggablePoint& end = *mPointWidgets[At(mLoopEnd)];
        end.mDisplayImage = !shown;
        end.repaint();
    }
    if (shown)
    {
        // The pins are placed in every mode but activated only in mode 3. SetStatus calls this
        // method again on entering that mode, which is when they appear.
        PlaceStartPin();
        PlaceEndPin();
        if (editing)
        {
            SetPinActive(mStartPin, true);
            SetPinActive(mEndPin, true);
        }
    }
    else
    {
        SetPinActive(mStartPin, false);
        SetPinActive(mEndPin, false);
    }
    repaint();
}

void LoopableMultipointEnvelopEditor::SetLoopEnd(int index, bool notify)
{
    // The loop end can't be point 0, and the upper limit is one lower when the loop may not use
    // the last point: with 5 points it is 4 or 3.
    if (index < 1 || index > LastLoopEnd())
        return;
    if (mLoopStart >= index && mLoopStart > 0)
    {
        // An end set at or before the start pushes the start down to the point before it: start 3
        // and new end 2 give start 1. The start is written even without notify, as the caller only
        // knows about the end.
        mLoopStart = index - 1;
        WriteLoopIndex(mLoopStartPosition, mLoopStart);
        PlaceStartPin();
    }
    mLoopEnd = index;
    if (!mLoopShown)
        MarkSustainPoint();
    if (notify)
        WriteLoopIndex(mSustainPosition, mLoopEnd);
    repaint();
}

// Reads both indices again and accepts, shifts or pulls back the new end. Without pins SetLoopEnd
// does the checks; with pins the branches below do.
void LoopableMultipointEnvelopEditor::LoopEndChanged()
{
    mLoopStart = DiscreteIndexAt(mLoopStartPosition);
    const int a = DiscreteIndexAt(mSustainPosition);
    const int last = mPointCount - 1;
    if (!mLoopShown)
    {
        // The last point is refused here and the correction written back: with 5 points, 4 becomes
        // 3.
        if (!mLoopOnLastPoint && a == last)
            SetLoopEnd(a - 1, true);
        else
            SetLoopEnd(a, false);
    }
    else if (a == mLoopEnd)
        return;
    else if (mLoopStart >= a && (mLoopStart >= 0 || !mSupportEmptyLoop))
    {
        if (mLoopStart < 1 && !mSupportEmptyLoop)
        {
            mLoopEnd = mLoopStart + 1;
            WriteLoopIndex(mSustainPosition, mLoopEnd);
        }
        else
        {
            // The new end wins and the start gives way. With a gap of 1, start 3 and end 2 become
            // start 1 and end 2; with empty loops allowed both become 2.
            mLoopEnd = a;
            mLoopStart = a - LoopGap();
            WriteLoopIndex(mLoopStartPosition, mLoopStart);
            PlaceStartPin();
        }
    }
    else if (a > LastLoopEnd())
    {
        mLoopEnd = LastLoopEnd();
        WriteLoopIndex(mSustainPosition, mLoopEnd);
        CLog::Log("gui", kLogWarning, std::string(EnvelopeEditorNames::kLoopEndPulledBack), mLoopEnd);
    }
    else
        mLoopEnd = a;
    // The loop start was read again above.
    PlaceStartPin();
    PlaceEndPin();
    repaint();
}

// --- pins ---

void LoopableMultipointEnvelopEditor::PinPressed(int pin)
{
    // The first pin pressed owns the drag until it is released; a second pin can't take it over.
    // PressBegan runs for either, matched by PressEnded in PinReleased.
    if (mDraggedPin < 0)
        mDraggedPin = pin;
    PressBegan();
}

int LoopableMultipointEnvelopEditor::PinReleased(int pin)
{
    // Returns the pin that was being dragged before this release, which may be the other one; in
    // that case its drag goes on.
    const int dragged = mDraggedPin;
    if (pin == mDraggedPin)
        mDraggedPin = -1;
    PressEnded();
    return dragged;
}

void LoopableMultipointEnvelopEditor::PinDragged(int pin, juce::Point<int> position)
{
    if (pin != mDraggedPin || mPointCount == 0 || mPointWidgets.empty())
        return;
    // Pins snap to the nearest point by horizontal distance alone. The strict comparison keeps the
    // lower index on a tie: with points at 0, 100 and 200, x = 150 picks index 1.
    int nearest = 0;
    int distance = std::abs(PointCentre(0).x - position.x);
    for (int i = 1; i < mPointCount && i < static_cast<int>(mPointWidgets.size()); ++i)
        if (const int d = std::abs(PointCentre(i).x - position.x); d < distance)
        {
            nearest = i;
            distance = d;
        }
    if (nearest == (pin == 0 ? mLoopStart : mLoopEnd))
        return;
    if (pin == 0)
    {
        // A pin can't cross its partner: with the end at 3 and a gap of 1, dragging the start to
        // point 4 leaves it at 2.
        mLoopStart = std::min(nearest, mLoopEnd - LoopGap());
        WriteLoopIndex(mLoopStartPosition, mLoopStart);
        PlaceStartPin();
    }
    else
    {
        mLoopEnd = std::min(std::max(nearest, mLoopStart + LoopGap()), LastLoopEnd());
        WriteLoopIndex(mSustainPosition, mLoopEnd);
        PlaceEndPin();
    }
    repaint();
}

// --- editing ---

int LoopableMultipointEnvelopEditor::InsertPoint(int x, int y, float tensionBefore, float tensionAfter, bool notify)
{
    // Refusing a full editor here keeps an empty undo step from being opened.
    if (mPointCount >= mMaxPoints)
        return -1;
    int k = -1;
    // The loop moves with its points in the insertion's own undo step.
    const auto insert = [&] {
        k = BasicMultiPointEnvelopEditor::InsertPoint(x, y, tensionBefore, tensionAfter, notify);
        const int last = mPointCount - 1;
        if (mHasLevel && IsZeroingLastY() && isShowing() && notify && last >= 0)
        {
            mPointY[At(last)] = 0.0f;
            SendPoint(last);
            PlacePoint(last);
        }
        if (!mPointWidgets.empty() && mPointWidgets.back()->mColour == juce::Colour(0x00FFFFFFu))
            mPointWidgets.back()->mColour = GetEditColour();
        SetEditable(GetStatus() == 3);
        if (k < 0 || !notify)
            return;
        // A loop index at or above the new point moves up by one: inserting at 2 turns loop 1 to 3
        // into 1 to 4. The end goes first, so that the start never catches up with it in between.
        if (mLoopEnd >= k)
        {
            WriteLoopIndex(mSustainPosition, mLoopEnd + 1);
            if (mLoopShown)
            {
                ++mLoopEnd;
                PlaceEndPin();
            }
            else
                SetLoopEnd(mLoopEnd + 1, false);
        }
        if (mLoopStart >= k)
        {
            ++mLoopStart;
            WriteLoopIndex(mLoopStartPosition, mLoopStart);
            PlaceStartPin();
        }
    };
    if (notify)
        RunInTransaction(EnvelopeEditorNames::kAddingPoint, insert);
    else
        insert();
    return k;
}

void LoopableMultipointEnvelopEditor::DeletePoint(int index, bool notify)
{
    const auto remove = [&] {
        const int before = mPointCount;
        BasicMultiPointEnvelopEditor::DeletePoint(index, notify);
        // The count shows whether the base class really removed the point. Silent deletions leave
        // the loop alone.
        if (index <= 0 || !notify || mPointCount == before)
            return;
        // Deleting the start point itself moves the start to the previous point. The start goes
        // down before the end, so the two do not meet on the way.
        if (mLoopStart >= index)
        {
            --mLoopStart;
            WriteLoopIndex(mLoopStartPosition, mLoopStart);
            PlaceStartPin();
        }
        if (mLoopEnd < index)
            return;
        // When the end directly follows the start, lowering it would close the loop. It keeps its
        // number and so names the next point: loop 1 to 2 with point 2 deleted stays 1 to 2.
        if (mLoopEnd != mLoopStart + 1)
        {
            WriteLoopIndex(mSustainPosition, mLoopEnd - 1);
            if (mLoopShown)
            {
                --mLoopEnd;
                PlaceEndPin();
            }
            else
                SetLoopEnd(mLoopEnd - 1, false);
            return;
        }
        if (before != mLoopEnd + 1)
            return;
        if (mLoopShown)
        {
            // The old end was the last point, so nothing follows it and the loop moves back by
            // one: with 4 points, loop 2 to 3 becomes 1 to 2.
            mLoopEnd = mLoopStart;
            --mLoopStart;
            PlaceStartPin();
            PlaceEndPin();
            WriteLoopIndex(mSustainPosition, mLoopEnd);
        }
        WriteLoopIndex(mLoopStartPosition, mLoopStart);
    };
    // Only a deletion that can happen opens an undo step.
    const int last = mPointCount - 1;
    const bool deletable = index > 0 && index <= last && mPointCount > mMinPoints
                           && !(index == last && (mConstrainedLastPoint || !CanDeleteLastPoint()));
    if (notify && deletable)
        RunInTransaction(EnvelopeEditorNames::kRemovingPoint, remove);
    else
        remove();
}

void LoopableMultipointEnvelopEditor::SetNumberOfPoints(int count)
{
    count = std::clamp(count, 0, mMaxPoints);
    if (count == mPointCount)
        return;
    if (count > mPointCount)
    {
        while (mPointCount < count && !mPointWidgets.empty())
        {
            // New points are stacked on the last one without notification, which leaves the loop
            // and its parameters untouched.
            const juce::Point<int> end = PointCentre(mPointCount - 1);
            if (InsertPoint(end.x, end.y, 0.5f, 0.5f, false) < 0)
                break;
        }
        // The new points take the model's values, or the next edit writes them stacked.
        ReadPointsFromModel();
        return;
    }
    // The removed points' values move into the slot that stays at the end.
    const int start = mPointCount;
    // Removes the last but one point each round, so the final point survives and inherits its
    // values. Going from 5 to 3, slot 4 takes point 3's values and 3 is deleted, then slot 3 takes
    // point 2's and 2 is deleted. A refused deletion leaves the count too high and ends the loop.
    for (int i = 1; i <= start - count; ++i)
    {
        const int k = start - i - 1;
        if (k < 0 || mPointCount != start - i + 1)
            break;
        if (mXRelative)
            mPointX[At(k + 1)] = mUsingRates ? 1.0f : 0.0f;
        else
            mPointX[At(start - i)] = mPointX[At(k)];
        mPointY[At(start - i)] = mPointY[At(k)];
        DeletePoint(k, false);
    }
}

void LoopableMultipointEnvelopEditor::OnPointChanged(int index)
{
    BasicMultiPointEnvelopEditor::OnPointChanged(index);
    if (index == mLoopStart)
        PlaceStartPin();
    else if (index == mLoopEnd)
        PlaceEndPin();
    else
        return;
    repaint();
}

void LoopableMultipointEnvelopEditor::SetStatus(int mode)
{
    BasicMultiPointEnvelopEditor::SetStatus(mode);
    if (mode == 3)
    {
        SetLoopVisible(mLoopShown);
        SendLastPointPosition();
        return;
    }
    // mLoopShown keeps its value, so returning to mode 3 brings the pins back.
    SetPinActive(mStartPin, false);
    SetPinActive(mEndPin, false);
}

void LoopableMultipointEnvelopEditor::PointDoubleClicked(DraggablePoint*, int index, const juce::MouseEvent&)
{
    // Without pins a double-click picks the sustain point rather than resetting the level.
    if (mLoopShown)
        return;
    // A double-click on point 0 has no effect, because SetLoopEnd rejects it.
    SetLoopEnd(index, true);
    repaint();
}

// --- children and painting ---

void LoopableMultipointEnvelopEditor::UpdateAfterChildrenLoading()
{
    BasicMultiPointEnvelopEditor::UpdateAfterChildrenLoading();
    for (auto& point : mPointWidgets)
        if (point->mColour == juce::Colour(0x00FFFFFFu))
            point->mColour = GetEditColour();
    for (LooperPin* pin : { &mStartPin, &mEndPin })
    {
        const int side = static_cast<int>(static_cast<float>(getHeight()) * mPinSize);
        pin->setSize(side, side);
        // This call makes the pin visible, so SetPinActive has to come after it.
        addAndMakeVisible(*pin);
        // Without a display parameter the loop stays hidden, and so do its pins.
        SetPinActive(*pin, mLoopShown && GetStatus() == 3);
    }
    // The display parameter is read first because LoopEndChanged chooses its branch by mLoopShown.
    for (const int position : { mDisplayPosition, mSustainPosition, mLoopStartPosition })
        if (position >= 0)
            UpdateViewFromModel(GetParamIdFromIdx(position));
}

void LoopableMultipointEnvelopEditor::UpdateChildrenBounds()
{
    BasicMultiPointEnvelopEditor::UpdateChildrenBounds();
    // The pins follow the base class because they are placed from the point centres.
    PlaceStartPin();
    PlaceEndPin();
    repaint();
}

void LoopableMultipointEnvelopEditor::PaintOverlay(juce::Graphics& g)
{
    if (!mLoopShown || !mStartPin.isVisible() || !mEndPin.isVisible())
        return;
    BasicMultiPointEnvelopEditor::PaintOverlay(g);
    DrawLoop(mStartPin, mEndPin, g, getHeight(), 0);
}

// --- changes from the model ---

void LoopableMultipointEnvelopEditor::UpdateViewFromModel(std::int32_t paramId)
{
    const int position = GetParamIdxFromId(paramId);
    if (position < 0)
        return;
    if (position == mSustainPosition)
    {
        LoopEndChanged();
        return;
    }
    if (position == mLoopStartPosition)
    {
        const int d = DiscreteIndexAt(mLoopStartPosition);
        mLoopEnd = DiscreteIndexAt(mSustainPosition);
        if (d == mLoopStart)
            return;
        const bool endAllowed = mLoopEnd <= LastLoopEnd();
        if ((d < mLoopEnd || (mSupportEmptyLoop && d <= mLoopEnd)) && endAllowed)
            mLoopStart = d;
        else if (endAllowed)
        {
            // The end follows the start, but never past the last point it may take.
            mLoopEnd = std::min(d + LoopGap(), LastLoopEnd());
            mLoopStart = std::max(mLoopEnd - LoopGap(), 0);
            WriteLoopIndex(mSustainPosition, mLoopEnd);
            if (mLoopStart != d)
                WriteLoopIndex(mLoopStartPosition, mLoopStart);
            PlaceEndPin();
        }
        else
        {
            mLoopStart = mLoopEnd - LoopGap();
            WriteLoopIndex(mLoopStartPosition, mLoopStart);
        }
        PlaceStartPin();
        repaint();
        return;
    }
    if (position == mDisplayPosition)
    {
        SetLoopVisible(ValueAt(position) > 0.0f);
        return;
    }
    BasicMultiPointEnvelopEditor::UpdateViewFromModel(paramId);
}

} // namespace Corvell::JuceCorvellLib
