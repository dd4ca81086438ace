#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/PresetToolbarComponentTags.h"

namespace Corvell::JuceCorvellLib
{

std::span<const DeclarativeUI::ComponentTag> PresetToolbarComponentTags()
{
    return {};
}

} // namespace Corvell::JuceCorvellLib
