// The function editor's mouse and keyboard editing: clicks, drags, the lasso, the drawing
// tool, the context menus and the callbacks of its points, tension handles and pins.
#include "jucecorvelllib/src/widgets/editors/functions/FunctionEditor.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/widgets/editors/functions/FunctionEditorNames.h"
#include "jucecorvelllib/src/widgets/files/VaroFileBrowser.h"
#include "jucecorvelllib/src/widgets/tools/CopyBlockComponent.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace Names = FunctionEditorNames;

namespace
{
// Tolerance on the normalised x axis: DrawAt treats a point this close to a cell's edge as
// standing on the edge and keeps it.
constexpr float kSameX = 1e-6f;
} // namespace

bool FunctionEditor::IsSelected(const DraggablePoint* point) const
{
    return std::find(mSelectedPoints.begin(), mSelectedPoints.end(), point) != mSelectedPoints.end();
}

bool FunctionEditor::IsSelected(const BendableSegment* segment) const
{
    return std::find(mSelectedSegments.begin(), mSelectedSegments.end(), segment) != mSelectedSegments.end();
}

bool FunctionEditor::SnapWanted(const juce::MouseEvent& event) const
{
    const DeclarativeUI::IParameterController* snap = RoleController(Names::kRoleSnapToGrid);
    if (snap == nullptr)
        return false;
    // The comparison works as an exclusive-or: Shift turns snapping off when the parameter is on,
    // and on when it is off. With the role unbound, Shift has no effect.
    return (snap->GetValue() >= 0.5f) != event.mods.isShiftDown();
}

// --- background ---

void FunctionEditor::mouseDown(const juce::MouseEvent& event)
{
    if (!isEnabled() || mMenuOpen)
        return;
    SmartComponent::mouseDown(event);
    // A Ctrl press is left to the lasso, which mouseDrag spans from the press position. It must
    // return before the selection is cleared and before a point is added.
    if (event.mods.isCtrlDown())
        return;
    if (event.mods.isRightButtonDown())
    {
        ShowBackgroundMenu();
        return;
    }
    // The first click after a selection only clears it. mClickCleared then keeps DrawAt from
    // painting during the rest of this gesture, and the null mDraggedPoint keeps mouseDrag from
    // moving a point.
    if (!mSelectedPoints.empty())
    {
        ClearSelection();
        mDraggedPoint = nullptr;
        mClickCleared = true;
        return;
    }
    if (mDrawMode != 0)
    {
        DrawAt(event);
        return;
    }
    AddPointAt(event.position.x, event.position.y, false);
    DraggablePoint* point = mDraggedPoint;
    if (point == nullptr)
        return;
    // The new point takes the press, so that the rest of the drag moves it.
    point->mouseDown(event.getEventRelativeTo(point));
    const juce::Colour colour = point->mColour;
    point->mFill = true;
    point->mFillColour = colour;
    point->SetPressedLook(true);
    mFunction.MovePoint(point, event.position.x, event.position.y, !mFunction.mSnap);
    StoreFunction();
}

void FunctionEditor::mouseDrag(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown() || mMenuOpen)
        return;
    // Ctrl comes before the drawing tool and the dragged point, so the lasso works in every draw
    // mode. The rectangle is made from two opposite corners, so the drag may go in any direction.
    if (event.mods.isCtrlDown())
    {
        mLasso = juce::Rectangle<int>(event.getMouseDownPosition(), event.getPosition());
        SelectInLasso();
        PublishFrame(false);
        repaint();
        return;
    }
    if (mDrawMode != 0)
        DrawAt(event);
    else if (mDraggedPoint != nullptr)
        mDraggedPoint->mouseDrag(event.getEventRelativeTo(mDraggedPoint));
}

void FunctionEditor::mouseUp(const juce::MouseEvent& event)
{
    // Ends the gesture that cleared the selection, so the next press can draw again.
    mClickCleared = false;
    if (DraggablePoint* point = mDraggedPoint)
    {
        const juce::MouseEvent up = event.getEventRelativeTo(point);
        point->mouseUp(up);
        // The editor holds the press, so the point learns where the mouse is from the event.
        if (!point->getLocalBounds().contains(up.getPosition()))
            point->SetPressedLook(false);
        point->mFillColour = juce::Colour(mUnselectedFillPointColour);
        point->repaint();
    }
    mLasso = {};
    // Ends the stroke: the next press starts at its own cell instead of filling the gap from the
    // last painted one.
    mLastDrawnCellValid = false;
    PublishFrame(false);
    repaint();
}

bool FunctionEditor::keyPressed(const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    // Without selected points the key counts as not handled and passes on to the parent
    // components.
    if ((code == juce::KeyPress::backspaceKey || code == juce::KeyPress::deleteKey) && !mSelectedPoints.empty())
    {
        DeleteSelectedPoints();
        return true;
    }
    return false;
}

// Rebuilds the selection from nothing on each lasso move, so a handle that the rectangle no longer
// covers is dropped again. A handle is judged by the centre of its bounds, and a hidden tension
// handle is never picked.
void FunctionEditor::SelectInLasso()
{
    for (DraggablePoint* point : mSelectedPoints)
        point->mHighlighted = false;
    for (BendableSegment* segment : mSelectedSegments)
        SetSelectedLook(*segment, false);
    mSelectedPoints.clear();
    mSelectedSegments.clear();
    // Left and top edges inside, right and bottom outside.
    for (FunctionPoint& element : mFunction)
    {
        if (DraggablePoint* point = element.mPoint.get(); point != nullptr && mLasso.contains(point->getBounds().getCentre()))
        {
            point->mHighlighted = true;
            point->repaint();
            mSelectedPoints.push_back(point);
        }
        if (BendableSegment* segment = element.mSegment.get(); segment != nullptr && segment->isVisible()
                                                               && mLasso.contains(segment->getBounds().getCentre()))
        {
            SetSelectedLook(*segment, true);
            mSelectedSegments.push_back(segment);
        }
    }
}

void FunctionEditor::DrawAt(const juce::MouseEvent& event)
{
    if (mClickCleared)
        return;
    // A grid of zero counts as one cell, which keeps the divisions below valid.
    const auto cells = static_cast<std::int32_t>(std::max<int>(mGridXShown, 1));
    const float m = mMargin;
    const float w = std::max(mWidth - 2.0f * m, 1.0f);
    const float h = std::max(mHeight - 2.0f * m, 1.0f);
    const float u = std::clamp((event.position.x - m) / w, 0.0f, 1.0f);
    // With 16 cells, u = 0.5 gives cell 8; u = 1 would give 16 and is clamped to 15, so the right
    // border belongs to the last cell.
    const std::int32_t cell = std::clamp(static_cast<std::int32_t>(std::floor(static_cast<float>(cells) * u)), 0, cells - 1);
    // Draw modes 2 and 3 select shapes 1 and 2; every other nonzero mode draws shape 0.
    const std::int32_t shape = mDrawMode == 2 ? 1 : (mDrawMode == 3 ? 2 : 0);
    // Screen y grows downwards, so the value is inverted: the top margin line gives 1 and the
    // bottom one 0.
    const float level = std::clamp(1.0f - (event.position.y - m) / h, 0.0f, 1.0f);
    const auto edge = [cells](std::int32_t k) { return static_cast<float>(k) / static_cast<float>(cells); };
    // Drawing a cell needs room for four more points. With a limit of 32, a function of 28 points
    // can still take one, and one of 29 counts as full.
    const auto full = [this] { return mFunction.size() + 4 > mPointsLimit; };

    // Staying in the cell painted last, or having no room left, adds no points: only the level of
    // what already lies between the cell's edges is changed.
    if ((mLastDrawnCellValid && mLastDrawnCell == cell) || full())
    {
        mFunction.SetShapeLevel(edge(cell), edge(cell + 1), level, shape);
        StoreFunction();
        MarkCurveDirty();
        return;
    }
    std::int32_t first = cell;
    // Starts next to the cell painted last, in the direction of the stroke: from 3 to 7 it paints
    // 4 to 7, from 7 to 3 it paints 3 to 6. The skipped cells all get the level of the present
    // mouse position.
    if (mLastDrawnCellValid)
        first = mLastDrawnCell < cell ? mLastDrawnCell + 1 : mLastDrawnCell - 1;
    const std::int32_t from = std::min(first, cell);
    const std::int32_t to = std::max(first, cell);
    // While this is set, the editor's UpdateSegment neither stores the function nor marks the
    // curve. The whole stroke is stored once after the loop.
    mBatch = true;
    for (std::int32_t k = from; k <= to; ++k)
    {
        // A fast stroke over many cells stops at the point limit like a single cell does.
        if (full())
            break;
        const float x0 = edge(k);
        const float x1 = edge(k + 1);
        const auto handles = mFunction.DrawShape(x0, x1, level, shape, this, this);
        AddHandles(handles, false);
        if (!handles.empty())
            mDraggedPoint = handles.back().point;
        // Clears the points strictly between the cell's edges. It runs backwards because removing
        // a point shifts the indices after it, and those have been visited already.
        for (auto i = static_cast<std::int32_t>(mFunction.size()) - 1; i >= 0; --i)
        {
            const float x = mFunction[static_cast<std::size_t>(i)].mX;
            if (x > x0 + kSameX && x < x1 - kSameX)
                DeletePoint(i);
        }
        for (std::size_t s = 0; s < mFunction.size(); ++s)
            mFunction.UpdateSegment(static_cast<std::int32_t>(s));
    }
    mBatch = false;
    RecolourPoints();
    StoreFunction();
    mLastDrawnCell = cell;
    mLastDrawnCellValid = true;
    MarkCurveDirty();
}

// --- menus ---

void FunctionEditor::ShowBackgroundMenu()
{
    juce::PopupMenu menu;
    if (mSelectedPoints.empty())
    {
        menu.addItem(kResetItem, std::string(Names::kMenuReset));
        menu.addItem(kDuplicateItem, std::string(Names::kMenuDuplicate));
        menu.addItem(kHorizontalFlipItem, std::string(Names::kMenuHorizontalFlip));
        menu.addItem(kVerticalFlipItem, std::string(Names::kMenuVerticalFlip));
        if (mVaroFileBrowser != nullptr)
        {
            // The item's action runs after this method has returned, when the browser may be gone;
            // the safe pointer is null then.
            juce::Component::SafePointer<VaroFileBrowser> browser(mVaroFileBrowser);
            menu.addItem(std::string(Names::kMenuSaveAs), [browser] {
                if (browser != nullptr)
                    browser->OpenSaveAsPopup(".xml");
            });
        }
        if (mCopyBlockSelector != nullptr)
        {
            juce::PopupMenu copies;
            // The copy targets are numbered from kCopyToFirstItem, and OnBackgroundMenuItem passes
            // the same base to PerformCopy. Both must agree, and the fixed items must stay below
            // that base.
            mCopyBlockSelector->FillMenu(copies, kCopyToFirstItem, "");
            menu.addSubMenu(std::string(Names::kMenuCopyTo), copies);
        }
    }
    else
        menu.addItem(kDeleteSelectedItem, std::string(Names::kMenuDeleteSelected));
    // Blocks presses and drags until the callback clears it, so the callback has to run however
    // the menu is closed. It clears the flag before acting on the item.
    mMenuOpen = true;
    juce::Component::SafePointer<FunctionEditor> self(this);
    DeclarativeUI::MenuRunner::Show(std::move(menu), juce::PopupMenu::Options().withTargetComponent(this),
                                    [self](int item) {
                                        if (self == nullptr)
                                            return;
                                        self->mMenuOpen = false;
                                        self->OnBackgroundMenuItem(item);
                                    });
}

void FunctionEditor::OnBackgroundMenuItem(int item)
{
    switch (item)
    {
    case kResetItem:
        Reset(true);
        // Sent after the reset, so that the connected slots meet the function in its new state.
        if (mResetSignal != nullptr)
            (*mResetSignal)();
        break;
    case kDuplicateItem: DuplicateFunction(); break;
    case kHorizontalFlipItem: FlipHorizontal(); break;
    case kVerticalFlipItem: FlipVertical(); break;
    case kDeleteSelectedItem: DeleteSelectedPoints(); break;
    default:
        // With four blocks the ids 6 to 9 are copy targets. The 0 of a dismissed menu also arrives
        // here and does nothing.
        if (mCopyBlockSelector != nullptr && item >= kCopyToFirstItem
            && item < kCopyToFirstItem + mCopyBlockSelector->GetBlockCount())
            mCopyBlockSelector->PerformCopy(item, kCopyToFirstItem);
        break;
    }
}

void FunctionEditor::ShowPointMenu(DraggablePoint& point, std::int32_t index)
{
    juce::PopupMenu menu;
    const auto count = static_cast<std::int32_t>(mFunction.size());
    if (!IsSelected(&point))
    {
        // Without edge continuity the first and the last point get no delete item: of four points,
        // only 1 and 2 have one.
        if (mEdgeContinuity || (index != 0 && index != count - 1))
            menu.addItem(kDeletePointItem, std::string(Names::kMenuDeletePoint));
        if (mFunctionMode == kEnvelopeMode)
            menu.addItem(kSetSustainItem, std::string(Names::kMenuSetSustain));
        if (mFunctionMode == kLoopableEnvelopeMode)
        {
            // The offers keep the loop start at or before the sustain point. With the loop start
            // at 1 and the sustain point at 3, points 0 to 3 can become the start, points from 1
            // on the end, and 1 to 3 offer both.
            if (index <= mSustainIndex)
                menu.addItem(kSetLoopStartItem, std::string(Names::kMenuSetLoopStart));
            if (index >= mLoopStartIndex)
                menu.addItem(kSetSustainItem, std::string(Names::kMenuSetLoopEnd));
        }
    }
    else
        menu.addItem(kDeleteSelectedPointsItem, std::string(Names::kMenuDeleteSelected));
    mMenuOpen = true;
    juce::Component::SafePointer<FunctionEditor> self(this);
    DeclarativeUI::MenuRunner::Show(std::move(menu), juce::PopupMenu::Options().withTargetComponent(&point),
                                    [self, index](int item) {
                                        if (self == nullptr)
                                            return;
                                        self->mMenuOpen = false;
                                        self->OnPointMenuItem(item, index);
                                    });
}

void FunctionEditor::OnPointMenuItem(int item, std::int32_t index)
{
    switch (item)
    {
    case kSetSustainItem: SetSustainIndex(index); break;
    case kSetLoopStartItem: SetLoopStartIndex(index); break;
    case kDeletePointItem: DeletePoint(index); break;
    case kDeleteSelectedPointsItem: DeleteSelectedPoints(); break;
    default: break;
    }
}

// --- points ---

void FunctionEditor::PointMouseDown(DraggablePoint* point, int index, juce::Point<int>, const juce::MouseEvent& event)
{
    // A right press leaves the selection alone, because ShowPointMenu picks its items by whether
    // this point is selected.
    if (event.mods.isRightButtonDown())
    {
        if (!mMenuOpen)
            ShowPointMenu(*point, index);
        return;
    }
    bool deselected = false;
    // Ctrl toggles the point in the selection. A plain press on an unselected point clears the
    // selection, while one on a selected point keeps it, so that the whole group can be dragged.
    if (event.mods.isCtrlDown())
    {
        deselected = IsSelected(point);
        if (deselected)
        {
            std::erase(mSelectedPoints, point);
            point->mHighlighted = false;
        }
        else
        {
            mSelectedPoints.push_back(point);
            point->mHighlighted = true;
        }
    }
    else if (!IsSelected(point))
        ClearSelection();
    // After the selection changed, which recolours every point; a point just taken out of the
    // selection keeps the unselected fill.
    point->mFill = true;
    point->mFillColour = deselected ? juce::Colour(mUnselectedFillPointColour) : point->mColour;
    // Each selected point notes its own centre as the start of the drag, since PointDragged passes
    // the drag on to the whole group.
    for (DraggablePoint* selected : mSelectedPoints)
    {
        selected->mDragStart = selected->getBounds().getCentre();
        selected->mFillColour = selected->mColour;
        selected->repaint();
    }
    point->repaint();
}

void FunctionEditor::PointDragged(DraggablePoint* point, int, juce::Point<int> position, const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown() || mMenuOpen)
        return;
    // Asked again on every move, so pressing or releasing Shift takes effect in the middle of a
    // drag.
    mFunction.mSnap = SnapWanted(event);
    mFunction.MovePoint(point, static_cast<float>(position.x), static_cast<float>(position.y), event.mods.isCtrlDown());
    // The forwarded drags come back into this method for the other points. The flag stops those
    // calls from forwarding again, which would never end. The loop runs over a copy of the
    // selection, so a change to the list cannot disturb it.
    if (!mForwarding)
    {
        mForwarding = true;
        for (DraggablePoint* other : std::vector<DraggablePoint*>(mSelectedPoints))
            if (other != point)
                other->mouseDrag(event.getEventRelativeTo(other));
        mForwarding = false;
    }
    // The pins stand at their points, so they have to follow a moved one.
    PlacePins();
    StoreFunction();
    MarkCurveDirty();
}

void FunctionEditor::PointMouseUp(DraggablePoint* point, int, juce::Point<int>, const juce::MouseEvent&)
{
    for (DraggablePoint* selected : mSelectedPoints)
    {
        selected->mFill = true;
        selected->mFillColour = juce::Colour(mUnselectedFillPointColour);
        selected->repaint();
    }
    point->mFillColour = juce::Colour(mUnselectedFillPointColour);
    point->repaint();
    const DeclarativeUI::IParameterController* snap = RoleController(Names::kRoleSnapToGrid);
    // Returns to the snapping set by the parameter, dropping what Shift changed during the drag.
    mFunction.mSnap = snap != nullptr && snap->GetValue() >= 0.5f;
}

void FunctionEditor::PointDoubleClicked(DraggablePoint* point, int index, const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        return;
    // Asked before the deletion, since the point must not be used after it.
    const bool selected = IsSelected(point);
    DeletePoint(index);
    if (!selected)
        ClearSelection();
}

void FunctionEditor::PointMouseEnter(DraggablePoint* point, int, const juce::MouseEvent&)
{
    point->mHighlighted = true;
    point->repaint();
}

void FunctionEditor::PointMouseExit(DraggablePoint* point, int, const juce::MouseEvent&)
{
    // A selected point stays highlighted when the mouse leaves it, because the highlight also
    // marks the selection.
    if (IsSelected(point))
        return;
    point->mHighlighted = false;
    point->repaint();
}

// --- tension handles ---

int FunctionEditor::GetPointY(int pointIndex)
{
    const auto count = static_cast<int>(mFunction.size());
    if (count == 0)
        return 0;
    // Wraps the index in both directions: with four points, 4 gives point 0 and -1 gives point 3.
    // The added count is needed because the remainder of a negative number is not positive in C++.
    const int k = (pointIndex % count + count) % count;
    return static_cast<int>(mFunction[static_cast<std::size_t>(k)].mScreenY);
}

void FunctionEditor::TensionResetStored(int segmentIndex)
{
    if (segmentIndex < 0 || static_cast<std::size_t>(segmentIndex) >= mFunction.size())
        return;
    FunctionPoint& element = mFunction[static_cast<std::size_t>(segmentIndex)];
    element.SetTension(element.GetTension(), mMaxTension);
}

void FunctionEditor::UpdateSegment(int segmentIndex)
{
    mFunction.UpdateSegment(segmentIndex);
    if (mBatch)
        return;
    StoreFunction();
    MarkCurveDirty();
}

void FunctionEditor::SegmentDragged(BendableSegment* segment, int index, juce::Point<int>, const juce::MouseEvent& event)
{
    // The distance from the press in whole pixels, not from the previous move; the same offset
    // goes to every selected handle.
    const float offset = std::nearbyint(event.position.y - event.mouseDownPosition.y);
    const bool fine = event.mods.isCtrlDown() || event.mods.isRightButtonDown();
    segment->DragTension(offset, fine);
    // The other selected handles run through this same method with their own index, so each one is
    // also stored and updated. The flag keeps these nested calls from forwarding in turn.
    if (!mForwarding)
    {
        mForwarding = true;
        for (BendableSegment* other : std::vector<BendableSegment*>(mSelectedSegments))
            if (other != segment)
                SegmentDragged(other, other->mIndex, {}, event);
        mForwarding = false;
    }
    TensionResetStored(index);
    UpdateSegment(index);
}

void FunctionEditor::SegmentMouseDown(BendableSegment* segment, int, juce::Point<int>, const juce::MouseEvent& event)
{
    if (event.mods.isCtrlDown())
    {
        const bool selected = IsSelected(segment);
        if (selected)
            std::erase(mSelectedSegments, segment);
        else
            mSelectedSegments.push_back(segment);
        SetSelectedLook(*segment, !selected);
    }
    else if (!IsSelected(segment))
        ClearSelection();
    // Gives all selected handles the same starting offset, as SegmentDragged later hands them one
    // common offset.
    const float offset = std::nearbyint(event.position.y - event.mouseDownPosition.y);
    for (BendableSegment* selected : mSelectedSegments)
        selected->mLastDragOffsetY = offset;
}

// --- pins ---

void FunctionEditor::PinPressed(int pin)
{
    // The first pin pressed holds the drag until its own release. Until then a press on the other
    // pin is ignored, and so are its drags.
    if (mDraggedPin < 0)
        mDraggedPin = pin;
}

int FunctionEditor::PinReleased(int pin)
{
    if (mDraggedPin != pin)
        return -1;
    mDraggedPin = -1;
    return pin;
}

void FunctionEditor::PinDragged(int pin, juce::Point<int> position)
{
    if (pin != mDraggedPin || mFunction.empty())
        return;
    // The start pin stands right of its point, the end pin left of it.
    const float x = static_cast<float>(pin == kLoopEndPin ? position.x + mEndPin.getWidth() : position.x);
    const auto count = static_cast<std::int32_t>(mFunction.size());
    // Relies on the points being ordered by screen x; right of them all, the last one is taken.
    // With points at 0, 100 and 200, an x of 140 stops at 200 and steps back to 100, which is
    // nearer. At 150 the distances are equal and the right one stays.
    std::int32_t nearest = count - 1;
    for (std::int32_t k = 0; k < count; ++k)
        if (mFunction[static_cast<std::size_t>(k)].mScreenX >= x)
        {
            nearest = k;
            if (k > 0 && x - mFunction[static_cast<std::size_t>(k - 1)].mScreenX < mFunction[static_cast<std::size_t>(k)].mScreenX - x)
                nearest = k - 1;
            break;
        }
    const std::int32_t current = pin == kLoopStartPin ? mLoopStartIndex : mSustainIndex;
    if (nearest == current)
        return;
    // The smallest distance in points between the pins. With the sustain point at 3, a start pin
    // dragged to point 5 ends at 2, or at 3 when empty loops are supported.
    const std::int32_t e = mSupportEmptyLoop ? 0 : 1;
    if (pin == kLoopStartPin)
        SetLoopStartIndex(std::min(mSustainIndex - e, nearest));
    else
    {
        // Holds the end pin off the last point unless the loop may end there: of five points the
        // highest index is 3, otherwise 4. This upper bound is applied last, so it wins over the
        // distance from the loop start.
        const std::int32_t f = mLoopOnLastPoint ? 0 : 1;
        SetSustainIndex(std::min(count - 1 - f, std::max(nearest, mLoopStartIndex + e)));
    }
}

} // namespace Corvell::JuceCorvellLib
