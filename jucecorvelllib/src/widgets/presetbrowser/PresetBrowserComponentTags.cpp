#include "jucecorvelllib/src/widgets/presetbrowser/PresetBrowserComponentTags.h"

namespace Corvell::JuceCorvellLib
{

std::span<const DeclarativeUI::ComponentTag> PresetBrowserComponentTags()
{
    return {};
}

} // namespace Corvell::JuceCorvellLib
