/*
 * Ties the tag "expression" to a function that builds an Expression from the node, its title and
 * the shared state.
 */
#include "jucecorvelllib/src/actions/ExpressionActionTags.h"

#include "jucecorvelllib/src/actions/Expression.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
std::unique_ptr<DeclarativeUI::ISmartComponentListener> CreateExpression(const DeclarativeUI::ActionCreation& creation)
{
    return Expression::Create(creation.mElement, creation.mTitle, creation.mShared);
}

constexpr std::array kExpressionActions {
    DeclarativeUI::ActionTag { "expression", &CreateExpression },
};
} // namespace

std::span<const DeclarativeUI::ActionTag> ExpressionActionTags()
{
    // The span stays valid because it views a namespace-scope array.
    return kExpressionActions;
}

} // namespace Corvell::JuceCorvellLib
