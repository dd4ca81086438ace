/*
 * Gives a panel the mouse and drop handling that lets the user drag it to a new place among its
 * siblings. A press on the panel body, or a drag on one of its named handles, leads to StartDrag,
 * which hands the gesture to the owning container. A slot that the dragged one enters asks its own
 * container to move it, so the order changes while the drag is still running. Until a container
 * has set itself as owner, a slot neither starts drags nor reacts to them.
 */
#include "jucecorvelllib/src/widgets/lists/DraggableSlot.h"

#include "jucecorvelllib/src/widgets/lists/DraggableSlotContainer.h"

#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::SmartComponent;

namespace
{
// Null when the source is not a slot or has been deleted during the drag: the details hold it by
// weak reference, and casting a null pointer gives null.
DraggableSlot* SlotOf(const juce::DragAndDropTarget::SourceDetails& details)
{
    return dynamic_cast<DraggableSlot*>(details.sourceComponent.get());
}
} // namespace

std::unique_ptr<DraggableSlot> DraggableSlot::Create(const XmlNode& element, const std::string& title,
                                                     DeclarativeUI::SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const int index = GetRequiredAttribute<int>("slot-index", &element, nullptr, shared.mNumericConstants, "",
                                                std::numeric_limits<int>::max());
    // Stored as a byte: a wider value would alias another slot's index.
    if (index < 0 || index > 255)
        CORVELL_THROW("[DraggableSlot] " + title + ": slot-index " + std::to_string(index) + " out of range 0..255");
    std::vector<std::string> names = SplitNameList(shared.GetOptionalStringAttribute("drag-handles", &element, style, ""));
    return std::make_unique<DraggableSlot>(title, static_cast<std::uint8_t>(index), std::move(names), &shared);
}

DraggableSlot::DraggableSlot(const std::string& name, std::uint8_t slotIndex, std::vector<std::string> dragHandleNames,
                             DeclarativeUI::SShared* shared)
    : SmartComponentMouseGroup(name),
      ISmartComponentListener(name + "_Listener"),
      mSlotIndex(slotIndex),
      mShared(shared),
      mDragHandleNames(std::move(dragHandleNames))
{
}

DraggableSlot::~DraggableSlot() = default;

void DraggableSlot::UpdateAfterChildrenLoading()
{
    SmartComponentMouseGroup::UpdateAfterChildrenLoading();
    mDragHandles.clear();
    if (mShared == nullptr)
        return;
    for (const std::string& name : mDragHandleNames)
    {
        SmartComponent* handle = mShared->FindComponent(name);
        if (handle == nullptr)
            CORVELL_THROW("[DraggableSlot] component " + name + " not found");
        mDragHandles.push_back(handle);
        handle->AddListener(this);
    }
    // Optional, unlike the handles: for a slot named "Delay" this looks for
    // "Delay_Drag_and_Drop_Style", and null simply means the snapshot is taken without it.
    mDragAndDropStyle = mShared->FindComponent(getName().toStdString() + "_Drag_and_Drop_Style");
    if (mDragAndDropStyle != nullptr)
        mDragAndDropStyle->AddListener(this);
}

bool DraggableSlot::IsDragHandle(const SmartComponent* component) const
{
    return component != nullptr && std::find(mDragHandles.begin(), mDragHandles.end(), component) != mDragHandles.end();
}

void DraggableSlot::StartDrag()
{
    // Drag callbacks repeat for as long as the mouse moves; the flag lets the first one start the
    // drag and turns the rest into no-ops until a release or the end of the drag clears it.
    if (mDragging || mOwner == nullptr)
        return;
    // The empty image leaves the picture to the container, which sets a snapshot of the slot in
    // dragOperationStarted.
    mOwner->startDragging(juce::var(), this, juce::ScaledImage(), false);
    mDragging = true;
}

// Slots of other containers are accepted here too; it is MoveSlot that turns them away.
bool DraggableSlot::isInterestedInDragSource(const SourceDetails& details)
{
    return SlotOf(details) != nullptr;
}

void DraggableSlot::itemDragEnter(const SourceDetails& details)
{
    if (DraggableSlot* source = SlotOf(details); source != nullptr && mOwner != nullptr)
        mOwner->MoveSlot(source, this);
}

// Nothing is left to do on release: itemDragEnter has already moved the slot, and the container
// writes the order in dragOperationEnded.
void DraggableSlot::itemDropped(const SourceDetails&)
{
}

void DraggableSlot::mouseDown(const juce::MouseEvent&)
{
    // Once handles are resolved, a press on the body must not start a drag.
    if (!mDragHandles.empty() || mDragging || mOwner == nullptr)
        return;
    StartDrag();
    setMouseCursor(juce::MouseCursor::DraggingHandCursor);
}

void DraggableSlot::mouseUp(const juce::MouseEvent&)
{
    setMouseCursor(juce::MouseCursor::NormalCursor);
    mDragging = false;
}

void DraggableSlot::onSmartComponentMouseEnter(SmartComponent* handle, const juce::MouseEvent&)
{
    if (IsDragHandle(handle))
        handle->setMouseCursor(juce::MouseCursor::DraggingHandCursor);
}

void DraggableSlot::onSmartComponentMouseExit(SmartComponent* handle, const juce::MouseEvent&)
{
    if (IsDragHandle(handle))
        handle->setMouseCursor(juce::MouseCursor::NormalCursor);
}

void DraggableSlot::onSmartComponentMouseUp(SmartComponent* handle, const juce::MouseEvent&)
{
    // The slot also listens to its style component, whose mouse events must not be taken for those
    // of a handle.
    if (!IsDragHandle(handle))
        return;
    setMouseCursor(juce::MouseCursor::NormalCursor);
    mDragging = false;
}

void DraggableSlot::onSmartComponentMouseDrag(SmartComponent* handle, const juce::MouseEvent&)
{
    if (!IsDragHandle(handle))
        return;
    setMouseCursor(juce::MouseCursor::DraggingHandCursor);
    StartDrag();
}

void DraggableSlot::onSmartComponentDeleted(SmartComponent* handle)
{
    // Only addresses are compared, so nothing is read from the dying component. When the last
    // handle goes, the list is empty and mouseDown lets the body start drags.
    std::erase(mDragHandles, handle);
    if (handle == mDragAndDropStyle)
        mDragAndDropStyle = nullptr;
}

} // namespace Corvell::JuceCorvellLib
