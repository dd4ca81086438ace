#include "jucecorvelllib/src/widgets/modulation/ModulationComponentTags.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;

constexpr std::array<ComponentTag, 0> kModulationComponentTags {};
} // namespace

std::span<const DeclarativeUI::ComponentTag> ModulationComponentTags()
{
    return kModulationComponentTags;
}

} // namespace Corvell::JuceCorvellLib
