/*
 * Looks up the creator of a UI action by its tag text. The tables listed here each give a span of
 * rows, and the first lookup gathers them into one map from tag to row. Later lookups read that
 * map without changing it. A caller takes the row it gets back and calls the creator with an
 * ActionCreation.
 */
#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"

#include "jucecorvelllib/src/actions/AnimationActionTags.h"
#include "jucecorvelllib/src/actions/BlockActionTags.h"
#include "jucecorvelllib/src/actions/DispatcherActionTags.h"
#include "jucecorvelllib/src/actions/ExpressionActionTags.h"
#include "jucecorvelllib/src/actions/LayoutActionTags.h"
#include "jucecorvelllib/src/actions/ModulationActionTags.h"
#include "jucecorvelllib/src/actions/PositionActionTags.h"
#include "jucecorvelllib/src/actions/PresetActionTags.h"
#include "jucecorvelllib/src/actions/UIActionTags.h"
#include "jucecorvelllib/src/actions/ValueActionTags.h"
#include "jucecorvelllib/src/tutorials/TutorialAction.h"

#include <array>
#include <unordered_map>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

namespace
{

// The actions the builder completes itself.
constexpr std::array kDeclarativeUIActions {
    ActionTag { "param_changed_notifier", &CreateParamChangedNotifier },
    ActionTag { "discrete_signal_converter", [](const ActionCreation& c) { return ConnectDiscreteConverter(c, false); } },
    ActionTag { "discrete_constant_converter", [](const ActionCreation& c) { return ConnectDiscreteConverter(c, false); } },
    ActionTag { "discrete_param_converter", [](const ActionCreation& c) { return ConnectDiscreteConverter(c, true); } },
};

// Every subsystem's table.
constexpr std::array kTables {
    &DeclarativeUIActionTags,
    &UIActionTags,
    &ExpressionActionTags,
    &PresetActionTags,
    &LayoutActionTags,
    &AnimationActionTags,
    &DispatcherActionTags,
    &PositionActionTags,
    &ValueActionTags,
    &BlockActionTags,
    &ModulationActionTags,
    &TutorialActionTags,
};

// Keyed by the tag text: a colliding hash cannot select another action's creator.
const std::unordered_map<std::string_view, const ActionTag*>& ActionMap()
{
    // Built once, on the first call; C++ guarantees that initialisation of a local static is
    // thread-safe. Keys and values both point into the tables, so the rows and their tag text must
    // live as long as the program, as a constexpr array does.
    static const auto map = [] {
        std::unordered_map<std::string_view, const ActionTag*> tags;
        for (const auto table : kTables)
            for (const ActionTag& row : table())
                tags.emplace(row.mTag, &row);
        // emplace keeps the row already present, so if two tables hold the same tag, the one
        // earlier in kTables wins.
        return tags;
    }();
    return map;
}

} // namespace

std::span<const ActionTag> DeclarativeUIActionTags()
{
    return kDeclarativeUIActions;
}

const ActionTag* FindActionTag(std::string_view tag)
{
    // No action has an empty tag, so this answers without building the map.
    if (tag.empty())
        return nullptr;
    const auto& map = ActionMap();
    const auto found = map.find(tag);
    return found != map.end() ? found->second : nullptr;
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
