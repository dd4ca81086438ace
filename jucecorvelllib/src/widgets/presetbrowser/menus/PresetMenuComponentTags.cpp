#include "jucecorvelllib/src/widgets/presetbrowser/menus/PresetMenuComponentTags.h"

namespace Corvell::JuceCorvellLib
{

std::span<const DeclarativeUI::ComponentTag> PresetMenuComponentTags()
{
    return {};
}

} // namespace Corvell::JuceCorvellLib
