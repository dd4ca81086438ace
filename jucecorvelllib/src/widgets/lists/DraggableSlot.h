#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentMouseGroup.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class DraggableSlotContainer;

/** A panel of a DraggableSlotContainer ("draggable_slot"), dragged by its body or, when it
    names "drag-handles", only by those components. It is a drop target for the other slots:
    entering it moves the dragged slot next to it. While its snapshot is taken for the drag
    image, the component "<slot name>_Drag_and_Drop_Style" is shown.
    GUI thread only.
*/
class DraggableSlot : public juce::DragAndDropTarget,
                      public DeclarativeUI::SmartComponentMouseGroup,
                      public DeclarativeUI::ISmartComponentListener
{
public:
    /** Throws on a missing "slot-index" and on one outside 0..255 (a byte each). */
    static std::unique_ptr<DraggableSlot> Create(const XmlNode& element, const std::string& title,
                                                 DeclarativeUI::SShared& shared);

    DraggableSlot(const std::string& name, std::uint8_t slotIndex, std::vector<std::string> dragHandleNames,
                  DeclarativeUI::SShared* shared);
    ~DraggableSlot() override;

    /** Resolves the drag handles by name (a missing one throws) and the style component. */
    void UpdateAfterChildrenLoading() override;

    // --- juce::DragAndDropTarget ---
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragEnter(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;
    bool shouldDrawDragImageWhenOver() override { return true; }

    // --- juce::Component: the slot's own press and release are the drag's ---
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

    // --- the drag handles ---
    void onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* handle, const juce::MouseEvent& event) override;
    void onSmartComponentMouseExit(DeclarativeUI::SmartComponent* handle, const juce::MouseEvent& event) override;
    void onSmartComponentMouseUp(DeclarativeUI::SmartComponent* handle, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* handle, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* handle) override;

    std::uint8_t GetSlotIndex() const noexcept { return mSlotIndex; }
    bool IsDragging() const noexcept { return mDragging; }
    void SetDragging(bool dragging) noexcept { mDragging = dragging; }
    DraggableSlotContainer* GetOwner() const noexcept { return mOwner; }
    void SetOwner(DraggableSlotContainer* owner) noexcept { mOwner = owner; }
    const std::vector<DeclarativeUI::SmartComponent*>& GetDragHandles() const noexcept { return mDragHandles; }
    DeclarativeUI::SmartComponent* GetDragAndDropStyle() const noexcept { return mDragAndDropStyle; }

private:
    bool IsDragHandle(const DeclarativeUI::SmartComponent* component) const;
    void StartDrag();

    std::uint8_t mSlotIndex;
    bool mDragging = false;
    DraggableSlotContainer* mOwner = nullptr;
    /** For the name lookups of UpdateAfterChildrenLoading only. */
    DeclarativeUI::SShared* mShared;
    std::vector<std::string> mDragHandleNames;
    std::vector<DeclarativeUI::SmartComponent*> mDragHandles;
    DeclarativeUI::SmartComponent* mDragAndDropStyle = nullptr;
};

} // namespace Corvell::JuceCorvellLib
