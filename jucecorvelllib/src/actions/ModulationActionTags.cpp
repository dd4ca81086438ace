/*
 * Supplies the action factory with one row that maps the tag "modulationmanager" to
 * ModulationManager::Create, as a view over a constant table.
 */
#include "jucecorvelllib/src/actions/ModulationActionTags.h"

#include "jucecorvelllib/src/actions/ModulationManager.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ActionTag;

constexpr std::array kModulationActions {
    ActionTag {"modulationmanager", &ModulationManager::Create},
};
} // namespace

std::span<const DeclarativeUI::ActionTag> ModulationActionTags()
{
    // The span owns nothing; the array has static storage, so the view stays valid after the
    // return.
    return kModulationActions;
}

} // namespace Corvell::JuceCorvellLib
