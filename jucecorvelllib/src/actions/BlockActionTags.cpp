/*
 * Lists the element names of the parameter block actions, each with the Create function that
 * builds its action.
 */
#include "jucecorvelllib/src/actions/BlockActionTags.h"

#include "jucecorvelllib/src/actions/ParamBlockModifier.h"
#include "jucecorvelllib/src/actions/ParamBlockSelector.h"
#include "jucecorvelllib/src/actions/ParamCopier.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ActionTag;

// Static storage keeps the returned span valid; the Create functions fit the row type directly,
// without wrappers.
constexpr std::array kBlockActions {
    ActionTag { "param_block_selector", &ParamBlockSelector::Create },
    ActionTag { "param_block_modifier", &ParamBlockModifier::Create },
    ActionTag { "param_copier", &ParamCopier::Create },
};
} // namespace

std::span<const DeclarativeUI::ActionTag> BlockActionTags()
{
    return kBlockActions;
}

} // namespace Corvell::JuceCorvellLib
