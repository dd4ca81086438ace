#include "jucecorvelllib/src/widgets/routing/RoutingComponentTags.h"

#include "jucecorvelllib/src/widgets/routing/CableManager.h"
#include "jucecorvelllib/src/widgets/routing/EffectPedals.h"
#include "jucecorvelllib/src/widgets/routing/ModuleManager.h"
#include "jucecorvelllib/src/widgets/routing/StompCable.h"
#include "jucecorvelllib/src/widgets/routing/Stomps.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

constexpr std::array kRoutingTags {
    ComponentTag { "cablemanager", &CreateFromElement<CableManager> },

    // The effect chains: stomp rows, their cables, module slots, pedal boards.
    ComponentTag { "stomps", &CreateFromElement<Stomps> },
    ComponentTag { "stomp-cable", &CreateFromElement<StompCable> },
    ComponentTag { "modulemanager", &CreateFromElement<ModuleManager> },
    ComponentTag { "effect-pedals", &CreateFromElement<EffectPedals> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> RoutingComponentTags()
{
    return kRoutingTags;
}

} // namespace Corvell::JuceCorvellLib
