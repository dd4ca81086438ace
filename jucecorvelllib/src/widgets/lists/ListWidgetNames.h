#pragma once

// The names the component list and the dynamic list exchange with the GUI XML and the
// signal/slot layer. The widgets read these constants, never literals of their own.

#include <array>
#include <string>

namespace Corvell::JuceCorvellLib
{

namespace SCListNames
{
inline const std::string kTag = "sclist";
inline const std::string kFitOnChildResize = "fit-on-child-resize";
inline const std::string kAllowEmptySelection = "allow-empty-selection";
inline const std::string kAllowMultipleSelection = "allow-multiple-selection";
inline const std::string kMultiSelectOrder = "multi-select-order";
inline const std::string kActiveColor = "active-color";
/** Items are the children named list + "_" + kItem + "_" + n, n counted from 1. */
inline const std::string kItem = "Item";
/** An item's child item + "_" + kClean reports a click of its own. */
inline const std::string kClean = "Clean";
inline const std::string kLastActive = "SCList_LastActive";
inline const std::string kCleanItem = "SCList_CleanItem";
inline const std::string kUpdateLastActive = "SCList_UpdateLastActive";
} // namespace SCListNames

namespace DynaListNames
{
inline const std::string kTag = "dynalist";
inline const std::string kTemplateComp = "template-comp";
inline const std::string kPadding = "padding";
inline const std::string kInitialNbElem = "initial-nb-elem";
inline const std::string kDisplay = "display";
/** The values of kDisplay, by index; other texts count as the first. */
inline const std::array<std::string, 2> kDisplayValues { "vertical", "grid" };
inline const std::string kSignals = "signals";
inline const std::string kConnect = "connect";
inline const std::string kSrc = "src";
inline const std::string kSignal = "signal";
inline const std::string kDest = "dest";
inline const std::string kSlot = "slot";
inline const std::string kResize = "Resize";
inline const std::string kEmplaceBack = "EmplaceBack";
inline const std::string kDeleteBack = "DeleteBack";
} // namespace DynaListNames

} // namespace Corvell::JuceCorvellLib
