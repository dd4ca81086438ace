/*
 * Ties the element names of three display widgets to the functions that create them, for a UI
 * builder to look up by tag.
 */
#include "jucecorvelllib/src/widgets/DisplayComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/widgets/Glower.h"
#include "jucecorvelllib/src/widgets/ParamTextDisplay.h"
#include "jucecorvelllib/src/widgets/Shadower.h"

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

// The span points into a table with static storage, so it stays valid after the call.
std::span<const DeclarativeUI::ComponentTag> DisplayComponentTags()
{
    return kDisplayTags;
}

} // namespace Corvell::JuceCorvellLib
