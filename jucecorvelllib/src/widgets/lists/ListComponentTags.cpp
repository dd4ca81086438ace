/*
 * Maps the four list tag names to the functions that create their widgets. The table is a
 * compile-time constant and is handed out as a view, without a copy.
 */
#include "jucecorvelllib/src/widgets/lists/ListComponentTags.h"

#include "jucecorvelllib/src/widgets/lists/DraggableSlot.h"
#include "jucecorvelllib/src/widgets/lists/DraggableSlotContainer.h"
#include "jucecorvelllib/src/widgets/lists/DynaList.h"
#include "jucecorvelllib/src/widgets/lists/SCList.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

constexpr std::array kListTags {
    ComponentTag { "sclist", &CreateFromElement<SCList> },
    ComponentTag { "dynalist", &CreateFromElement<DynaList> },
    ComponentTag { "draggable_slot_container", &CreateFromElement<DraggableSlotContainer> },
    ComponentTag { "draggable_slot", &CreateFromElement<DraggableSlot> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> ListComponentTags()
{
    // The array has static storage, so the returned span stays valid for the whole run.
    return kListTags;
}

} // namespace Corvell::JuceCorvellLib
