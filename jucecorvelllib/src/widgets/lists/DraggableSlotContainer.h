#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentMouseGroup.h"
#include "jucecorvelllib/src/widgets/layout/Flex.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class DraggableSlot;

/** A row or column of panels the user reorders by drag and drop ("draggable_slot_container").
    The order is kept in one data parameter as a byte string, byte i being the slot index of
    the slot shown at position i, so that presets store it:
    @code
    <draggable_slot_container param="FxOrder" horizontal-container="1">
      <draggable_slot title="Delay" slot-index="0" drag-handles="DelayGrip"> ... </draggable_slot>
      <draggable_slot title="Reverb" slot-index="1"> ... </draggable_slot>
    </draggable_slot_container>
    @endcode
    The order changes as soon as the dragged slot enters another one; the parameter is
    written once, when the drag ends. A stored order that does not name every slot exactly
    once (an older preset, a damaged one) is repaired to all slots by ascending index, and
    the repair is written back so the host keeps it.
    Signal "DraggableItemIndexChanged"(int): the dragged slot's final position.
    GUI thread only.
*/
class DraggableSlotContainer : public DeclarativeUI::Flex,
                               public DeclarativeUI::IViewControlled,
                               public juce::DragAndDropContainer
{
public:
    static std::unique_ptr<DraggableSlotContainer> Create(const XmlNode& element, const std::string& title,
                                                          DeclarativeUI::SShared& shared);

    DraggableSlotContainer(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                           std::int32_t paramId);
    ~DraggableSlotContainer() override;

    /** Takes the direct DraggableSlot children, in child order, as the displayed order. */
    void UpdateAfterChildrenLoading() override;

    /** Puts `moved` right after `target` when it stood before it, else right before it.
        Both must be slots of this container; anything else is refused. Outside a drag the
        new order is written at once. */
    void MoveSlot(DraggableSlot* moved, DraggableSlot* target);
    /** Flex order = list position for every slot, then a relayout. */
    void ApplyOrder();

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;

    // --- juce::DragAndDropContainer ---
    void dragOperationStarted(const juce::DragAndDropTarget::SourceDetails& details) override;
    void dragOperationEnded(const juce::DragAndDropTarget::SourceDetails& details) override;

    // --- listeners ---
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* child) override;
    void RemoveChild(DeclarativeUI::SmartComponent* child) override;
    std::unique_ptr<DeclarativeUI::SmartComponent> ReleaseChild(const std::string& name) override;

    const std::vector<DraggableSlot*>& GetSlots() const noexcept { return mSlots; }
    const std::vector<std::uint8_t>& GetOrderBytes() const noexcept { return mOrder; }

private:
    void ForgetSlot(const DeclarativeUI::SmartComponent* child);
    std::vector<std::uint8_t> SlotIndexesInListOrder() const;
    /** True when the bytes name every slot exactly once (bytes naming no slot are allowed). */
    bool IsCompleteOrder(const std::vector<std::uint8_t>& bytes) const;
    void WriteOrder(bool notify);

    std::vector<DraggableSlot*> mSlots;
    std::vector<std::uint8_t> mOrder;
    boost::signals2::signal<void(int)> mIndexChanged;
    DraggableSlot* mDragSource = nullptr;
    bool mOrderChangedByDrag = false;
    bool mWriting = false;
};

} // namespace Corvell::JuceCorvellLib
