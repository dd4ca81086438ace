/*
 * Supplies the table that pairs XML tag names with the functions creating the matching UI actions.
 * Most rows point at the action class's own Create, while the plain and resizable tabbed groups
 * share one template that picks between a button-driven and a parameter-driven class. That
 * template reads the group's attributes first and then hands the group to the builder.
 */
#include "jucecorvelllib/src/actions/UIActionTags.h"

#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/actions/ComponentFlasher.h"
#include "jucecorvelllib/src/actions/CopySelector.h"
#include "jucecorvelllib/src/actions/EnvelopePanelManager.h"
#include "jucecorvelllib/src/actions/EnvelopeTabbedGroup.h"
#include "jucecorvelllib/src/actions/GroupDispatcher.h"
#include "jucecorvelllib/src/actions/MsegPanelManager.h"
#include "jucecorvelllib/src/actions/MultiEnvAutoZoom.h"
#include "jucecorvelllib/src/actions/ResizableTabbedGroup.h"
#include "jucecorvelllib/src/actions/ResizableTabbedGroupControlled.h"
#include "jucecorvelllib/src/actions/SlidingTabbedGroupControlled.h"
#include "jucecorvelllib/src/actions/TabbedGroup.h"
#include "jucecorvelllib/src/actions/TabbedGroupControlled.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ActionCreation;
using DeclarativeUI::ActionTag;

// A "default" child naming a parameter makes the parameter-driven class.
template <typename Plain, typename Controlled>
std::unique_ptr<DeclarativeUI::ISmartComponentListener> CreateTabbedGroup(const ActionCreation& creation)
{
    // Just the first "default" child is examined; a "param" on a later one does not select the
    // parameter-driven class.
    const XmlNode* defaults = XMLUtilsInternal::FirstChildElement(&creation.mElement, "default");
    std::unique_ptr<TabbedGroup> group;
    if (defaults != nullptr && XMLUtilsInternal::OwnAttribute(defaults, "param") != nullptr)
    {
        const DeclarativeUI::ParametersAttributes parameters =
            DeclarativeUI::ReadParametersAttributes(*defaults, creation.mTitle, creation.mShared, "param");
        auto controlled = std::make_unique<Controlled>(creation.mTitle, &creation.mBuilder, parameters.mId);
        controlled->InitFromXML(creation.mElement, creation.mTitle, creation.mShared);
        // Read as for the button-driven group: otherwise nothing would ever give it a base.
        if constexpr (std::is_base_of_v<ResizableTabbedGroupBase, Controlled>)
            controlled->SetResizeAttributes(creation.mElement, creation.mShared);
        group = std::move(controlled);
    }
    else
    {
        auto plain = std::make_unique<Plain>(creation.mTitle);
        plain->InitFromXML(creation.mElement, creation.mTitle, creation.mShared);
        // Has to be a compile-time test, as classes without the resizable base need not have this
        // member. It also has to come before the move below, after which the object is known only
        // as a TabbedGroup.
        if constexpr (std::is_base_of_v<ResizableTabbedGroupBase, Plain>)
            plain->SetResizeAttributes(creation.mElement, creation.mShared);
        group = std::move(plain);
    }
    // Runs after InitFromXML because the builder works with the attributes read there;
    // AcceptsPageSelection, for one, reports the flag set by "set-active-on-show".
    creation.mBuilder.BuildGroupController(*group, creation.mElement, creation.mTitle);
    return group;
}

// A new tag needs a row here; the array size follows from the initialisers. For the shared
// template, the first argument is the class used without a parameter and the second the one used
// with it.
constexpr std::array kUIActions {
    ActionTag { "tabbed_group", &CreateTabbedGroup<TabbedGroup, TabbedGroupControlled> },
    ActionTag { "resizable_tabbed_group", &CreateTabbedGroup<ResizableTabbedGroup, ResizableTabbedGroupControlled> },
    ActionTag { "sliding_tabbed_group", &SlidingTabbedGroupControlled::Create },
    ActionTag { "component-flasher", &ComponentFlasher::Create },
    // Envelope panels, copy and group actions.
    ActionTag { "envelopepanelmanager", &EnvelopePanelManager::Create },
    ActionTag { "msegpanelmanager", &MsegPanelManager::Create },
    ActionTag { "env_tabbed_group", &EnvelopeTabbedGroup::Create },
    ActionTag { "multienvautozoom", &MultiEnvAutoZoom::Create },
    ActionTag { "copyselector", &CopySelector::Create },
    ActionTag { "group_dispatcher", &GroupDispatcher::Create },
};
} // namespace

std::span<const DeclarativeUI::ActionTag> UIActionTags()
{
    // The span refers to an array with static storage, so callers may keep it for the whole run.
    return kUIActions;
}

} // namespace Corvell::JuceCorvellLib
