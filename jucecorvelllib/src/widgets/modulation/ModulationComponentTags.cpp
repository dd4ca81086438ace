#include "jucecorvelllib/src/widgets/modulation/ModulationComponentTags.h"

#include "jucecorvelllib/src/widgets/modulation/DestinationEditors.h"
#include "jucecorvelllib/src/widgets/modulation/SourceEditorBase.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

constexpr std::array kModulationComponentTags {
    // Source editors: the knobs are their children.
    ComponentTag {"source-editor-with-slots", &DeclarativeUI::CreateFromElement<SourceEditorWithSlots>},
    ComponentTag {"source-editor-with-matrix", &DeclarativeUI::CreateFromElement<SourceEditorWithMatrix>},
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
