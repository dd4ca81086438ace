/*
 * Maps the two dispatcher tags to their Create functions in a constant table, handing each the
 * element, title and shared state of the creation request.
 */
#include "jucecorvelllib/src/actions/DispatcherActionTags.h"

#include "jucecorvelllib/src/actions/DataDispatcher.h"
#include "jucecorvelllib/src/actions/SignalDispatcher.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ActionCreation;
using DeclarativeUI::ActionTag;

constexpr std::array kDispatcherActions {
    ActionTag { "signal_dispatcher",
                [](const ActionCreation& c) -> std::unique_ptr<DeclarativeUI::ISmartComponentListener> {
                    return SignalDispatcher::Create(c.mElement, c.mTitle, c.mShared);
                } },
    ActionTag { "data_dispatcher",
                [](const ActionCreation& c) -> std::unique_ptr<DeclarativeUI::ISmartComponentListener> {
                    return DataDispatcher::Create(c.mElement, c.mTitle, c.mShared);
                } },
};
} // namespace

std::span<const DeclarativeUI::ActionTag> DispatcherActionTags()
{
    // The span points into a table with static storage, so callers may keep it for the whole run.
    return kDispatcherActions;
}

} // namespace Corvell::JuceCorvellLib
