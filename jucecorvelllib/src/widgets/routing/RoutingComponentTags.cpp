/*
 * Maps the XML tags of the routing widgets to the functions that create them. Each entry pairs a
 * tag with CreateFromElement instantiated for one widget class, and RoutingComponentTags hands the
 * whole table out as a read-only view. Nothing is registered or created here; that is left to
 * whoever reads the table.
 */
#include "jucecorvelllib/src/widgets/routing/RoutingComponentTags.h"

#include "jucecorvelllib/src/widgets/routing/CableInput.h"
#include "jucecorvelllib/src/widgets/routing/CableManager.h"
#include "jucecorvelllib/src/widgets/routing/CableOutput.h"
#include "jucecorvelllib/src/widgets/routing/EffectPedals.h"
#include "jucecorvelllib/src/widgets/routing/ModuleManager.h"
#include "jucecorvelllib/src/widgets/routing/StackableCableInput.h"
#include "jucecorvelllib/src/widgets/routing/StackableCableOutput.h"
#include "jucecorvelllib/src/widgets/routing/StompCable.h"
#include "jucecorvelllib/src/widgets/routing/Stomps.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

// The array takes its length from the entries, so a new widget needs only its header above and one
// line here.
constexpr std::array kRoutingTags {
    // The patch bay and its jacks.
    ComponentTag { "cablemanager", &CreateFromElement<CableManager> },
    ComponentTag { "cableinput", &CreateFromElement<CableInput> },
    ComponentTag { "cableoutput", &CreateFromElement<CableOutput> },
    ComponentTag { "stackable_cableinput", &CreateFromElement<StackableCableInput> },
    ComponentTag { "stackable_cableoutput", &CreateFromElement<StackableCableOutput> },

    // The effect chains: stomp rows, their cables, module slots, pedal boards.
    ComponentTag { "stomps", &CreateFromElement<Stomps> },
    ComponentTag { "stomp-cable", &CreateFromElement<StompCable> },
    ComponentTag { "modulemanager", &CreateFromElement<ModuleManager> },
    ComponentTag { "effect-pedals", &CreateFromElement<EffectPedals> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> RoutingComponentTags()
{
    // The span refers to the table without copying it, and stays valid because the table lives as
    // long as the program.
    return kRoutingTags;
}

} // namespace Corvell::JuceCorvellLib
