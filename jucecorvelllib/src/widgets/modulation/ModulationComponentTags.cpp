#include "jucecorvelllib/src/widgets/modulation/ModulationComponentTags.h"

#include "jucecorvelllib/src/widgets/modulation/SourceEditorBase.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;

constexpr std::array kModulationComponentTags {
    // Source editors: the knobs are their children.
    ComponentTag {"source-editor-with-slots", &DeclarativeUI::CreateFromElement<SourceEditorWithSlots>},
    ComponentTag {"source-editor-with-matrix", &DeclarativeUI::CreateFromElement<SourceEditorWithMatrix>},
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> ModulationComponentTags()
{
    return kModulationComponentTags;
}

} // namespace Corvell::JuceCorvellLib
