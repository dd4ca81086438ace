#include "jucecorvelllib/src/widgets/presetbrowser/popups/PresetPopupComponentTags.h"

namespace Corvell::JuceCorvellLib
{

std::span<const DeclarativeUI::ComponentTag> PresetPopupComponentTags()
{
    return {};
}

} // namespace Corvell::JuceCorvellLib
