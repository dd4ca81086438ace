/*
 * Keeps a list of slot panels in display order and ties that order to one byte-string parameter.
 * MoveSlot changes the list, ApplyOrder turns list positions into flex order, and WriteOrder sends
 * the bytes to the parameter; UpdateViewFromModel goes the other way. Moves made during a drag are
 * shown at once but only flagged, and dragOperationEnded writes them as a single edit. The list
 * holds plain pointers to child components, so the deletion, removal and release hooks all pass
 * through ForgetSlot.
 */
#include "jucecorvelllib/src/widgets/lists/DraggableSlotContainer.h"
#include "jucecorvelllib/src/widgets/lists/DraggableSlot.h"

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

// Null for a deleted source and for one that is not a slot, so callers test the result before
// using it.
DraggableSlot* SlotOf(const juce::DragAndDropTarget::SourceDetails& details)
{
    return dynamic_cast<DraggableSlot*>(details.sourceComponent.get());
}

} // namespace

//==============================================================================
// DraggableSlotContainer

std::unique_ptr<DraggableSlotContainer> DraggableSlotContainer::Create(const XmlNode& element,
                                                                       const std::string& title,
                                                                       DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const bool horizontal =
        GetBoolAttributeOrDefault("horizontal-container", &element, style, true, shared.mNumericConstants);
    auto container = std::make_unique<DraggableSlotContainer>(title, parameters.mGenerator, parameters.mId);
    container->InitFromXML(element, shared, style, horizontal);
    return container;
}

DraggableSlotContainer::DraggableSlotContainer(const std::string& name,
                                               DeclarativeUI::IParameterControllerGenerator* generator,
                                               std::int32_t paramId)
    : Flex(name), IViewControlled(generator, std::vector<std::int32_t> {}, this)
{
    // Without a generator or a bound id no controller is set up; dragging still reorders the
    // panels, and WriteOrder returns early.
    if (generator != nullptr && DeclarativeUI::IsBoundParamId(paramId))
        Init({paramId});
    RegisterSignal<void(int)>("DraggableItemIndexChanged", &mIndexChanged);
}

DraggableSlotContainer::~DraggableSlotContainer()
{
    // The slots can outlive this body, since base class destructors run after it. With the owner
    // cleared, a late mouse or drop event on a slot finds null instead of a destroyed container.
    for (DraggableSlot* slot : mSlots)
        slot->SetOwner(nullptr);
}

void DraggableSlotContainer::UpdateAfterChildrenLoading()
{
    Flex::UpdateAfterChildrenLoading();
    // The list is rebuilt from scratch, so a repeated call does not enter a slot twice.
    mSlots.clear();
    for (std::size_t k = 0; k < GetOwnedChildCount(); ++k)
        if (auto* slot = dynamic_cast<DraggableSlot*>(GetOwnedChild(static_cast<int>(k))))
        {
            // Stored orders name slots by index: a second slot of an index could never be placed.
            for (const DraggableSlot* other : mSlots)
                if (other->GetSlotIndex() == slot->GetSlotIndex())
                    CORVELL_THROW("[DraggableSlotContainer] " + getName().toStdString() + ": slot-index "
                                  + std::to_string(slot->GetSlotIndex()) + " given to both "
                                  + other->getName().toStdString() + " and " + slot->getName().toStdString());
            slot->SetOwner(this);
            mSlots.push_back(slot);
        }
    mOrder = SlotIndexesInListOrder();
}

std::vector<std::uint8_t> DraggableSlotContainer::SlotIndexesInListOrder() const
{
    std::vector<std::uint8_t> indexes;
    indexes.reserve(mSlots.size());
    for (const DraggableSlot* slot : mSlots)
        indexes.push_back(slot->GetSlotIndex());
    return indexes;
}

// With slots A, B, C, moving A onto C gives B, C, A, because A stood before its target and goes
// after it. Moving C onto A gives C, A, B. A slot dragged over its neighbour therefore changes
// places with it in either direction.
void DraggableSlotContainer::MoveSlot(DraggableSlot* moved, DraggableSlot* target)
{
    if (moved == target)
        return;
    const auto from = std::find(mSlots.begin(), mSlots.end(), moved);
    const auto to = std::find(mSlots.begin(), mSlots.end(), target);
    // A slot of another container would be copied in here and stay in its own list as well.
    if (moved == nullptr || target == nullptr || from == mSlots.end() || to == mSlots.end())
    {
        CORVELL_LOG_WARNING("gui", "[DraggableSlotContainer] ", getName().toStdString(),
                            ": slot from another container ignored");
        return;
    }
    // The direction has to be taken before the erase, which invalidates both iterators and may
    // shift the target; that is why the target is searched for again below.
    const bool wasBefore = from < to;
    mSlots.erase(from);
    auto targetPosition = std::find(mSlots.begin(), mSlots.end(), target);
    mSlots.insert(wasBefore ? targetPosition + 1 : targetPosition, moved);
    ApplyOrder();
    mOrder = SlotIndexesInListOrder();
    // During a drag the order may change at every slot crossed: the host gets one edit, at the end.
    if (mDragSource != nullptr)
        mOrderChangedByDrag = true;
    else
        WriteOrder(false);
}

void DraggableSlotContainer::ApplyOrder()
{
    // Only the flex order changes; the child components keep their own sequence. The positions
    // must be set before UpdateItems lays the panels out from them.
    for (std::size_t k = 0; k < mSlots.size(); ++k)
        mSlots[k]->mFlexItem.mFlexOrder = static_cast<int>(k);
    StopAnimation();
    UpdateItems();
}

void DraggableSlotContainer::WriteOrder(bool notify)
{
    if (!HasController())
        return;
    const std::int32_t paramId = GetParamIdFromIdx(std::size_t {0});
    // Setting the parameter can call UpdateViewFromModel back on this same object; the flag makes
    // it ignore that call. The inner block ends the gesture while the flag is still set.
    mWriting = true;
    {
        DeclarativeUI::ParamGesture gesture(GetParameterController(paramId));
        SetParamData(paramId, mOrder.data(), mOrder.size(), notify);
    }
    mWriting = false;
}

// With slots 0, 1 and 2, the bytes 2,0,1 pass, and so do 2,7,0,1, as 7 names no slot. 2,0 fails
// because slot 1 is missing, and 2,0,0 fails at the repeated byte. An empty string passes only
// when there are no slots.
bool DraggableSlotContainer::IsCompleteOrder(const std::vector<std::uint8_t>& bytes) const
{
    std::vector<bool> seen(256, false);
    for (std::uint8_t byte : bytes)
    {
        if (seen[byte])
            return false;
        seen[byte] = true;
    }
    return std::all_of(mSlots.begin(), mSlots.end(), [&](const DraggableSlot* slot) { return seen[slot->GetSlotIndex()]; });
}

void DraggableSlotContainer::UpdateViewFromModel(std::int32_t paramId)
{
    // The echo of our own write shows what the list already shows.
    if (mWriting || !HasController())
        return;
    // A controller that carries no byte data leaves this empty, which is then handled like any
    // other incomplete order.
    std::vector<std::uint8_t> bytes;
    if (auto* data = dynamic_cast<DeclarativeUI::IDataParameterController*>(&GetParameterController(paramId)))
        bytes = data->GetValueBytes();

    if (!IsCompleteOrder(bytes))
    {
        // A short or empty order (an older preset) would drop the slots it does not name.
        CORVELL_LOG_WARNING("gui", "[DraggableSlotContainer] ", getName().toStdString(),
                            ": stored slot order invalid, reset to the default order");
        // Slot indexes are unique within the container, so ascending index gives one definite
        // order, whatever the list looked like before.
        std::stable_sort(mSlots.begin(), mSlots.end(), [](const DraggableSlot* a, const DraggableSlot* b) {
            return a->GetSlotIndex() < b->GetSlotIndex();
        });
        mOrder = SlotIndexesInListOrder();
        ApplyOrder();
        WriteOrder(true);
        return;
    }

    // The stored bytes are kept as they came, including any that name no slot; the next MoveSlot
    // rebuilds them from the list and drops the extras.
    mOrder = bytes;
    std::vector<DraggableSlot*> list;
    for (std::uint8_t byte : bytes)
    {
        const auto found = std::find_if(mSlots.begin(), mSlots.end(),
                                        [byte](const DraggableSlot* slot) { return slot->GetSlotIndex() == byte; });
        if (found != mSlots.end())
            list.push_back(*found);
    }
    // The new list cannot lose a slot here, because IsCompleteOrder has confirmed that each one is
    // named exactly once.
    mSlots = std::move(list);
    ApplyOrder();
}

void DraggableSlotContainer::dragOperationStarted(const juce::DragAndDropTarget::SourceDetails& details)
{
    DraggableSlot* source = SlotOf(details);
    if (source == nullptr)
        return;
    // From here until the drag ends, MoveSlot only flags changes instead of writing them.
    mDragSource = source;
    mOrderChangedByDrag = false;
    SmartComponent* style = source->GetDragAndDropStyle();
    // The style component has to be open while the snapshot is taken, so that it appears in the
    // drag image, and is closed again right after.
    if (style != nullptr)
        style->OpenComponent();
    const juce::Image image = source->CreateSnapshotImage();
    // Without a running drag the toolkit has no drag image to replace.
    if (isDragAndDropActive() && image.isValid())
        setCurrentDragImage(juce::ScaledImage(image));
    if (style != nullptr)
        style->CloseComponent();
    // The source is closed only after its snapshot exists; the drag image stands in for it until
    // dragOperationEnded opens it again.
    source->CloseComponent();
    for (DraggableSlot* slot : mSlots)
    {
        slot->mSnapshotPending = true;
        slot->UpdateSnapshot();
        slot->repaint();
    }
}

void DraggableSlotContainer::dragOperationEnded(const juce::DragAndDropTarget::SourceDetails& details)
{
    if (DraggableSlot* source = SlotOf(details))
    {
        source->setMouseCursor(juce::MouseCursor::NormalCursor);
        // The release may reach no component while the source is hidden.
        source->SetDragging(false);
        source->OpenComponent();
        // The flag is copied and the drag state reset before the write, so code reached from
        // WriteOrder already sees the drag as over.
        const bool changed = mOrderChangedByDrag;
        mDragSource = nullptr;
        mOrderChangedByDrag = false;
        if (changed)
            WriteOrder(false);
        // The signal is sent after the write and also when the slot ended where it began, so
        // listeners cannot take it as proof of a change.
        const auto found = std::find(mSlots.begin(), mSlots.end(), source);
        if (found != mSlots.end())
            mIndexChanged(static_cast<int>(found - mSlots.begin()));
    }
    // Runs whatever the source was, so the snapshots prepared at the start of the drag do not stay
    // on the slots.
    for (DraggableSlot* slot : mSlots)
    {
        slot->mSnapshotPending = false;
        slot->mFrozen = false;
        slot->mSnapshotImage = {};
        slot->repaint();
    }
}

// Finds the slot by address and never casts the child down, so it also works for a child that is
// being deleted. Null or a child that is no slot matches nothing. The order bytes follow the
// shorter list, but the parameter is not written.
void DraggableSlotContainer::ForgetSlot(const SmartComponent* child)
{
    const auto found = std::find_if(mSlots.begin(), mSlots.end(),
                                    [child](const DraggableSlot* slot) { return static_cast<const SmartComponent*>(slot) == child; });
    if (found == mSlots.end())
        return;
    if (*found == mDragSource)
        mDragSource = nullptr;
    mSlots.erase(found);
    mOrder = SlotIndexesInListOrder();
}

void DraggableSlotContainer::onSmartComponentDeleted(SmartComponent* child)
{
    ForgetSlot(child);
    Flex::onSmartComponentDeleted(child);
}

// The owner link and the list entry are cleared before the base class call, while the child
// pointer is certainly still usable.
void DraggableSlotContainer::RemoveChild(SmartComponent* child)
{
    if (auto* slot = dynamic_cast<DraggableSlot*>(child); slot != nullptr && slot->GetOwner() == this)
        slot->SetOwner(nullptr);
    ForgetSlot(child);
    Flex::RemoveChild(child);
}

// The child is given by name, so it is known only once the base class has handed it over. An
// unknown name that yields null passes harmlessly through the cast and ForgetSlot.
std::unique_ptr<SmartComponent> DraggableSlotContainer::ReleaseChild(const std::string& name)
{
    std::unique_ptr<SmartComponent> child = Flex::ReleaseChild(name);
    if (auto* slot = dynamic_cast<DraggableSlot*>(child.get()); slot != nullptr && slot->GetOwner() == this)
        slot->SetOwner(nullptr);
    ForgetSlot(child.get());
    return child;
}

} // namespace Corvell::JuceCorvellLib
