#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchBarComponentTags.h"

namespace Corvell::JuceCorvellLib
{

std::span<const DeclarativeUI::ComponentTag> SearchBarComponentTags()
{
    return {};
}

} // namespace Corvell::JuceCorvellLib
