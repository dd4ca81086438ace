#include "jucecorvelllib/src/widgets/routing/RoutingComponentTags.h"

#include "jucecorvelllib/src/widgets/routing/CableManager.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

constexpr std::array kRoutingTags {
    ComponentTag { "cablemanager", &CreateFromElement<CableManager> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> RoutingComponentTags()
{
    return kRoutingTags;
}

} // namespace Corvell::JuceCorvellLib
