#include "jucecorvelllib/src/widgets/modulation/ModulationComponentTags.h"

#include "jucecorvelllib/src/widgets/modulation/DestinationEditors.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

constexpr std::array kModulationComponentTags {
    // Destination editors: their rows are built as children.
    ComponentTag {"destination-editor-with-slots", &CreateFromElement<DestinationEditorWithSlots>},
    ComponentTag {"destination-editor-with-matrix", &CreateFromElement<DestinationEditorWithMatrix>},
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> ModulationComponentTags()
{
    return kModulationComponentTags;
}

} // namespace Corvell::JuceCorvellLib
