#include "jucecorvelllib/src/widgets/WidgetComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/widgets/CableManager.h"
#include "jucecorvelllib/src/widgets/DraggableSlots.h"
#include "jucecorvelllib/src/widgets/Scales.h"
#include "jucecorvelllib/src/widgets/EditableButton.h"
#include "jucecorvelllib/src/widgets/WindowResizerButton.h"
#include "jucecorvelllib/src/widgets/WindowResizerButtonControlled.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::SmartComponent;

// The builder re-applies every resizer's growth after a resolution change.
template <typename T>
std::unique_ptr<SmartComponent> CreateWindowResizer(const ComponentCreation& creation)
{
    auto button = T::Create(creation.mElement, creation.mTitle, creation.mShared);
    creation.mBuilder.AddWindowResizer(*button, *button);
    return button;
}

std::unique_ptr<SmartComponent> CreateEditableButton(const ComponentCreation& creation)
{
    return EditableButton::Create(creation.mElement, creation.mTitle, creation.mShared);
}

template <typename T>
std::unique_ptr<SmartComponent> CreateFromElement(const ComponentCreation& creation)
{
    return T::Create(creation.mElement, creation.mTitle, creation.mShared);
}

constexpr std::array kWidgetTags {
    ComponentTag { "editablebutton", &CreateEditableButton },
    ComponentTag { "cablemanager", &CreateFromElement<CableManager> },
    ComponentTag { "draggable_slot_container", &CreateFromElement<DraggableSlotContainer> },
    ComponentTag { "draggable_slot", &CreateFromElement<DraggableSlot> },
    ComponentTag { "scales", &CreateFromElement<Scales> },
    ComponentTag { "windowresizerbutton", &CreateWindowResizer<DeclarativeUI::WindowResizerButton> },
    ComponentTag { "windowresizerbuttoncontrolled", &CreateWindowResizer<DeclarativeUI::WindowResizerButtonControlled> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> WidgetComponentTags()
{
    return kWidgetTags;
}

} // namespace Corvell::JuceCorvellLib
