#include "jucecorvelllib/src/widgets/displays/DisplayComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/widgets/displays/Glower.h"
#include "jucecorvelllib/src/widgets/displays/ParamTextDisplay.h"
#include "jucecorvelllib/src/widgets/displays/Shadower.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

constexpr std::array kDisplayTags {
    ComponentTag { "shadower", &CreateFromElement<Shadower> },
    ComponentTag { "glower", &CreateFromElement<Glower> },
    ComponentTag { "paramtext", &CreateFromElement<ParamTextDisplay> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> DisplayComponentTags()
{
    return kDisplayTags;
}

} // namespace Corvell::JuceCorvellLib
