/*
 * Ties XML tag names to functions that create the positioners, the mouse-routing actions and the
 * drag auto-scroll. A creator unpacks the ActionCreation it is given and hands the element, title
 * and shared state to the static Create of its action type.
 */
#include "jucecorvelllib/src/actions/PositionActionTags.h"

#include "jucecorvelllib/src/actions/ClickAndDragSelector.h"
#include "jucecorvelllib/src/actions/MouseBoundsScroll.h"
#include "jucecorvelllib/src/actions/MouseDispatcher.h"
#include "jucecorvelllib/src/actions/Positionner.h"
#include "jucecorvelllib/src/actions/RelativePositionner.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ActionCreation;
using DeclarativeUI::ActionTag;

// One template serves the whole table because these action types share the same Create arguments;
// the owning pointer each returns converts to one of the listener base.
template <typename Action>
std::unique_ptr<DeclarativeUI::ISmartComponentListener> CreateAction(const ActionCreation& creation)
{
    return Action::Create(creation.mElement, creation.mTitle, creation.mShared);
}

constexpr std::array kPositionActions {
    ActionTag { "positionner", &CreateAction<Positionner> },
    ActionTag { "relative-positionner", &CreateAction<RelativePositionner> },
    ActionTag { "mouse_dispatcher", &CreateAction<MouseDispatcher> },
    ActionTag { "click_and_drag_selector", &CreateAction<ClickAndDragSelector> },
    ActionTag { "mouseboundsscroll", &CreateAction<MouseBoundsScroll> },
};
} // namespace

// The span refers to a table with static storage, so callers may keep it.
std::span<const DeclarativeUI::ActionTag> PositionActionTags()
{
    return kPositionActions;
}

} // namespace Corvell::JuceCorvellLib
