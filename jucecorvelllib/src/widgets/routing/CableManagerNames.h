/*
 * Gathers the strings used to read a patch bay from XML, name its jacks and cables, connect its
 * slots and signal, and word its menu entries and errors. The one entry with structure is the
 * physics table, which ties an attribute name to a CablePhysics member, so code holding a
 * CablePhysics can set a field by name without a branch per attribute.
 */
#pragma once

#include "jucecorvelllib/src/widgets/routing/CablePhysics.h"

#include <array>
#include <string_view>

namespace Corvell::JuceCorvellLib::CableManagerNames
{

inline constexpr std::string_view kTag = "cablemanager";

inline constexpr std::string_view kNbInputs = "nb-inputs";
inline constexpr std::string_view kNbOutputs = "nb-outputs";
inline constexpr std::string_view kNoneIndex = "none-index";
inline constexpr std::string_view kBypassIndex = "bypass-index";
inline constexpr std::string_view kFingerActive = "finger_active";

/** A physics attribute of the patch bay and the field it sets. */
struct PhysicsAttribute
{
    // A view does not own its text, so an entry must refer to storage that outlives the table, as
    // the string literals below do.
    std::string_view mName;
    // Applied to an object as physics.*mField. Its type admits double members alone, so the bool
    // mFingerActive cannot be listed in the table.
    double CablePhysics::*mField;
};

/** The decimal physics attributes; "finger_active" is an integer of its own. */
inline constexpr std::array<PhysicsAttribute, 9> kPhysicsAttributes {{
    {"gravity", &CablePhysics::mGravity},
    {"spring_damping", &CablePhysics::mSpringDamping},
    {"air_damping", &CablePhysics::mAirDamping},
    {"spring_strength", &CablePhysics::mSpringStrength},
    {"delta_time", &CablePhysics::mTimeStep},
    {"finger_size", &CablePhysics::mFingerSize},
    {"finger_strength", &CablePhysics::mFingerStrength},
    {"cable_tension", &CablePhysics::mCableTension},
    {"mass", &CablePhysics::mMass},
}};

inline constexpr std::string_view kInputSubMenu = "input-submenu";
inline constexpr std::string_view kOutputSubMenu = "output-submenu";
inline constexpr std::string_view kSubMenuTitle = "title";
inline constexpr std::string_view kDisplayOrder = "display-order";

/** The jacks are "<manager> In <i>" and "<manager> Out <j>", counted from 1. */
inline constexpr std::string_view kInputJack = " In ";
// The spaces on both sides are part of the jack's name: manager "Bay" and output 2 give "Bay Out
// 2".
inline constexpr std::string_view kOutputJack = " Out ";
inline constexpr std::string_view kCable = "Cable Input ";
inline constexpr std::string_view kDraggedCable = "Current Cable";

inline constexpr std::string_view kSetInputMenuItemEnabledSlot = "SetInputMenuItemEnabled";
inline constexpr std::string_view kSetInputSubMenuEnabledSlot = "SetInputSubMenuEnabled";
inline constexpr std::string_view kSetOutputMenuItemEnabledSlot = "SetOutputMenuItemEnabled";
inline constexpr std::string_view kSetOutputSubMenuEnabledSlot = "SetOutputSubMenuEnabled";
inline constexpr std::string_view kComponentDraggedYSignal = "ComponentDraggedY";

inline constexpr std::string_view kRemoveConnections = "Remove Connections";
inline constexpr std::string_view kRemoveConnection = "Remove Connection";
inline constexpr std::string_view kBypassDefaultConnection = "Bypass Default Connection";

inline constexpr std::string_view kCountMismatch =
    "Cable Manager - The number of cable inputs does not match the number of parameters";
// Ends in a colon and a space, so the name that was not found can be appended directly.
inline constexpr std::string_view kInputNotFound = "Cable Manager - Cable input not found: ";
inline constexpr std::string_view kOutputNotFound = "Cable Manager - Cable output not found: ";

} // namespace Corvell::JuceCorvellLib::CableManagerNames
