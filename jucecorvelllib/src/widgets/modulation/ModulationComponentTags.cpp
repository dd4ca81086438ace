/*
 * Lists the tags of the modulation routing widgets, each paired with a function that builds the
 * widget for an element with that tag. The array is a compile-time constant, and the one function
 * exported from here hands out a view of it. Two kinds of creator are used: one builds the widget
 * from its element, the other needs nothing but the title.
 */
#include "jucecorvelllib/src/widgets/modulation/ModulationComponentTags.h"

#include "jucecorvelllib/src/widgets/modulation/DestinationEditors.h"
#include "jucecorvelllib/src/widgets/modulation/DraggableModulationContainer.h"
#include "jucecorvelllib/src/widgets/modulation/ModulationDragDestComponent.h"
#include "jucecorvelllib/src/widgets/modulation/ModulationDragSource.h"
#include "jucecorvelllib/src/widgets/modulation/ModulationDragSourceDisplay.h"
#include "jucecorvelllib/src/widgets/modulation/ModulationDragTarget.h"
#include "jucecorvelllib/src/widgets/modulation/SourceEditorBase.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

// The drag pieces built from the title alone.
template <typename T>
std::unique_ptr<DeclarativeUI::SmartComponent> CreateFromTitle(const ComponentCreation& creation)
{
    // Attributes written on such an element are not passed to T here; a widget that needs them at
    // creation has to be listed with CreateFromElement instead.
    return T::Create(creation.mTitle);
}

constexpr std::array kModulationComponentTags {
    // Source editors: the knobs are their children.
    ComponentTag {"source-editor-with-slots", &DeclarativeUI::CreateFromElement<SourceEditorWithSlots>},
    ComponentTag {"source-editor-with-matrix", &DeclarativeUI::CreateFromElement<SourceEditorWithMatrix>},
    // Destination editors: their rows are built as children.
    ComponentTag {"destination-editor-with-slots", &CreateFromElement<DestinationEditorWithSlots>},
    ComponentTag {"destination-editor-with-matrix", &CreateFromElement<DestinationEditorWithMatrix>},
    // Drag and drop of sources onto destinations.
    ComponentTag {"modulation_drag_source", &DeclarativeUI::CreateFromElement<ModulationDragSource>},
    ComponentTag {"modulation_drag_source_display", &CreateFromTitle<ModulationDragSourceDisplay>},
    ComponentTag {"modulation_drag_dest", &DeclarativeUI::CreateFromElement<ModulationDragDestComponent>},
    ComponentTag {"modulation-drag-target", &DeclarativeUI::CreateFromElement<ModulationDragTarget>},
    ComponentTag {"draggable_modulation_container", &CreateFromTitle<DraggableModulationContainer>},
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> ModulationComponentTags()
{
    // The span refers to the array itself, which has static storage, so it stays valid for the
    // whole run.
    return kModulationComponentTags;
}

} // namespace Corvell::JuceCorvellLib
