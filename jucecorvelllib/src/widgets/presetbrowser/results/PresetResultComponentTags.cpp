#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetResultComponentTags.h"

namespace Corvell::JuceCorvellLib
{

std::span<const DeclarativeUI::ComponentTag> PresetResultComponentTags()
{
    return {};
}

} // namespace Corvell::JuceCorvellLib
