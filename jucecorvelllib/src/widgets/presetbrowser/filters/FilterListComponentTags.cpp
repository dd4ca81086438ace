#include "jucecorvelllib/src/widgets/presetbrowser/filters/FilterListComponentTags.h"

namespace Corvell::JuceCorvellLib
{

std::span<const DeclarativeUI::ComponentTag> FilterListComponentTags()
{
    return {};
}

} // namespace Corvell::JuceCorvellLib
